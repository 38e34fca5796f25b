// The rails screen in the headless tree under the pump: set-up, rows, taps, collapse, every
// dismissal path, the featured-rail header, impressions, screen views, rotation, the cast host.
#include "src/shared/Core/tests/ImmediateUserState.hpp"
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/vendor/imagecache/RecordingImageDownloader.hpp"
#include "platform/vendor/imagecache/tests/ScopedImageDownloader.hpp"
#include "src/ios/Components/AggregationlLayout/AggregationViewController.hpp"
#include "src/ios/Components/AggregationlLayout/VelkSubprofilePromptCellFactory.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingView.hpp"
#include "src/ios/Components/PosterView/PosterView.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"
#include "src/ios/Screens/Player/Chromecast/tests/ScopedCastManager.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardView_ios.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Core/tests/CoreScopes.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;
using S = AggregationViewSection;

// Stands in for the screen's coordinator. Links are kept as bare paths in arrival order, so one
// vector comparison checks both which taps navigated and in what sequence.
struct RecordingDelegate : AggregationViewControllerDelegate {
    std::vector<std::string> links;
    int appearances = 0, alertDeletions = 0, switches = 0;
    std::vector<VelkWatchlistAction> watchlist;
    void didSelectNavigationLink(const VelkLink& link) override { links.push_back(link.path); }
    void didTapWatchlistButton(const VelkLink&, std::optional<std::uint64_t>, std::optional<std::string>,
                               VelkWatchlistAction action, std::function<void(bool)> completion) override {
        // The action is recorded before the completion runs, and the completion is answered with
        // true within the same call, so a test can read the outcome right after the tap. The check
        // is needed because a watchlist request may carry an empty function, and calling an empty
        // std::function throws.
        watchlist.push_back(action);
        if (completion)
            completion(true);
    }
    void viewDidAppear() override { ++appearances; }
    void deleteProductAlertModel() override { ++alertDeletions; }
    void didSelectSwitchSubprofile() override { ++switches; }
};

// Cast manager whose answers a test sets through hidden and height before the screen is shown;
// playback and the other two hosts are ignored.
struct RecordingCastManager : VelkCastManaging {
    // Held weakly so that recording a host adds no owner. A strong pointer here would keep the
    // screen alive and defeat the lifetime check at the end of the cast test.
    std::vector<std::weak_ptr<VelkEmbbededChromeCastMiniplayer>> homes;
    bool hidden = true;
    double height = 64;
    void setHomeScreenTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& vc) override {
        homes.push_back(vc);
    }
    void setMenuTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>&) override {}
    void setSearchFilterEmbeddedChromeCastMiniplayer(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>&) override {}
    bool isMiniMediaControlsContainerHidden() const override { return hidden; }
    double miniMediaControlsMinHeight() const override { return height; }
    bool isCasting() const override { return false; }
    void play(const std::shared_ptr<VelkPlayerViewModel>&, std::optional<restkit::PlaylistItem::ItemType>,
              std::uint64_t) override {}
};

using tovix::testsupport::ImmediateUserState;

// The carousel and header controller as the screen drives them.
struct RecordingRail : VelkFeaturedRailHeader {
    std::shared_ptr<platform::ui::View> railView = platform::ui::View::create();
    int modelChanges = 0;
    // Stays empty until the screen calls the setter, so "was told false" can be told apart from
    // "was told nothing".
    std::optional<bool> alertAvailable;
    // One entry per call, in order, so a test sees repeated or missing visibility changes and not
    // just the last state.
    std::vector<bool> visibility;
    std::weak_ptr<VelkFeaturedRailViewDelegate> delegate;
    std::shared_ptr<platform::ui::View> view() const override { return railView; }
    void setViewModel(const std::shared_ptr<const VelkAggregationViewModelProvider>&) override { ++modelChanges; }
    void setDelegate(std::weak_ptr<VelkFeaturedRailViewDelegate> d) override { delegate = std::move(d); }
    void setIsProductAlertAvailable(bool available) override { alertAvailable = available; }
    void setIsContainerViewVisible(bool visible) override { visibility.push_back(visible); }
};
// Notes what the screen asks of the header controller without doing any layout. The alert is
// filled in by the maker below, not by a call from the screen.
struct RecordingHeaderController : VelkFeaturedRailHeaderController {
    // Width and scroll-to-top flag of each layout request, oldest first: front() is the request
    // for a new header, back() the latest one, such as after a rotation.
    std::vector<std::pair<double, bool>> layouts;
    int refreshes = 0;
    std::shared_ptr<VelkProductAlertView> alert;
    void updateLayout(double width, bool shouldScrollToTop) override { layouts.emplace_back(width, shouldScrollToTop); }
    void refreshView() override { ++refreshes; }
};

// Fixture that shows the screen in a real window and navigation controller, with images, user
// state and cast manager replaced by test objects. Tests call show() or one of its wrappers, hand
// over a view model, run the pump, and then read the table, the delegate and the posted names.
class RailsScreen : public AggregationTest {
protected:
    void SetUp() override {
        AggregationTest::SetUp();
        // Every test starts in portrait, whatever an earlier one applied to the shared
        // environment; the rotation tests measure their change from here.
        useEnvironment(platform::ui::EnvironmentPreset::phonePortrait);
        // TearDown resets the layout factories, so the layouts have to be registered again for
        // each test, before a screen creates its cells.
        registerVelkHeadingViewLayout();
        registerVelkCardViewLayout();
        registerPosterViewLayout();
        registerViewAllCardViewLayout();
        registerVelkProductAlertViewLayout();
        imagesScope_.emplace(platform::imagecache::tests::scopedImageDownloader(images));
        userState_.emplace(coretest::scopedUserState(userState));
        // Tests begin with a null cast manager; the cast test sets its own before it shows the
        // screen.
        cast_.emplace(casttest::scopedCastManager(nullptr));
    }
    void TearDown() override {
        // The maker's lambdas capture this fixture, so it has to be taken out before the fixture
        // is destroyed. Left in place, a later test's screen would call into a dead object.
        setFeaturedRailHeaderMaker(std::nullopt);
        // The scopes end in the reverse of the order in which SetUp opened them.
        cast_.reset();
        userState_.reset();
        imagesScope_.reset();
        platform::ui::LayoutFactories::reset();
        AggregationTest::TearDown();
    }
    // Optional because the scopes open in SetUp, not at construction, and have to end at a fixed
    // point of TearDown, before the base class tears down.
    std::optional<platform::imagecache::tests::ScopedImageDownloader> imagesScope_;
    std::optional<coretest::ScopedUserState> userState_;
    std::optional<casttest::ScopedCastManager> cast_;
    // Makes the screen build recording headers. The sizes of rails and headers then count how
    // often a header was built, which is how the tests tell a rebuild from an update. It has to
    // run before the view model that turns the featured rail on is set.
    void installHeaderMaker() {
        VelkFeaturedRailHeaderMaker maker;
        maker.makeRailView = [this](const std::shared_ptr<const VelkAggregationViewModelProvider>&) {
            auto rail = std::make_shared<RecordingRail>();
            rails.push_back(rail);
            return rail;
        };
        maker.makeHeaderController = [this](const std::shared_ptr<platform::ui::TableView>& table,
                                            const std::shared_ptr<VelkFeaturedRailHeader>& rail,
                                            const std::shared_ptr<VelkProductAlertView>& alertView, double) {
            auto header = std::make_shared<RecordingHeaderController>();
            header->alert = alertView;
            // The maker puts the rail's view into the table itself, so a non-null tableHeaderView
            // means that a header was made and has not been removed since.
            table->setTableHeaderView(rail->view());
            headers.push_back(header);
            return header;
        };
        setFeaturedRailHeaderMaker(maker);
    }
    // The screen shown in a navigation controller of the key window.
    std::shared_ptr<AggregationViewController> show(bool extended = false) {
        vc = AggregationViewController::create(extended);
        vc->setDelegate(delegate);
        nav = platform::ui::NavigationController::create(vc);
        window = platform::ui::Window::create(platform::ui::Environment::shared()->metrics().windowFrame);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Lets the first appearance finish before the caller sets a view model. Tests that count
        // appearances or header visibility depend on this order.
        runUntilIdle();
        return vc;
    }
    // Sample page whose section numbers the tests use throughout: 0 the alert, 1 the heading, 2
    // the rail of twelve, 3 the watchlist of two, 4 the banner. Each call builds new objects with
    // the same content, so setting a second page() stands for a reload in which nothing changed.
    std::shared_ptr<ScreenViewModel> page() {
        auto vm = viewModel<ScreenViewModel>(
            {S::productAlert(alert("alert-1")), S::heading(VelkLink::withTitle("/collection/r", "Rail")),
             rail(collection("Rail", items(12), "r", MixedCollectionType::standard, "/collection/r")),
             rail(collection("Watchlist", items(2, "w"), "watchlist")),
             S::banner(restkit::Banner("/l.png", "/s.png", "Promo", "/promo"))});
        vm->headings = true;
        restkit::MixedCollection model("Page", std::nullopt, {});
        model.banner = restkit::Banner("/l.png", "/s.png", "Promo", "/promo");
        vm->model = aggregationModel(model);
        return vm;
    }
    // First row of a section. Fetch the cell again after a reload instead of keeping the old
    // pointer, since the table may show another cell by then.
    std::shared_ptr<platform::ui::TableViewCell> rowCell(std::size_t section) {
        return vc->tableView()->cellForRow(IndexPath::forRow(0, section));
    }
    // The rail of a row, laid out so that its visible cards exist.
    std::shared_ptr<platform::ui::CollectionView> railOf(std::size_t section) {
        auto cell = std::dynamic_pointer_cast<VelkAggregationTableCell>(rowCell(section));
        // Null when the row is not a rail or has no collection view yet, so callers assert the
        // result before they use it.
        if (!cell || !cell->collectionView)
            return nullptr;
        cell->collectionView->layoutIfNeeded();
        return cell->collectionView;
    }
    // The extended screen with the recording header, given the sample page with its featured rail.
    std::shared_ptr<ScreenViewModel> showFeaturedPage() {
        // The maker has to be in place before the view model arrives, because the header is built
        // inside setViewModel. The pump is not run after that call; tests that need the laid-out
        // table run it themselves.
        installHeaderMaker();
        show(true);
        auto vm = page();
        vm->featuredRail = true;
        vc->setViewModel(vm);
        return vm;
    }
    // The screen shown with the sample page's view model.
    void showPage() {
        show();
        vc->setViewModel(page());
        runUntilIdle();
    }
    std::vector<std::string> namesPosted() {
        std::vector<std::string> out;
        for (auto& p : posted.all())
            out.push_back(p.name);
        return out;
    }
    // Counts exact matches among all posted names. Analytics events and notification-center posts
    // are both looked up this way, so the same helper serves "Screen.Viewed" and the alert's
    // dismissal notification.
    std::size_t count(const std::string& name) {
        auto names = namesPosted();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }

    // These test objects are created with the fixture, before SetUp, which hands them to the
    // scopes. The fixture keeps owning them, so they can still be read after the screen is gone.
    std::shared_ptr<platform::imagecache::RecordingImageDownloader> images =
        platform::imagecache::RecordingImageDownloader::create();
    std::shared_ptr<ImmediateUserState> userState = std::make_shared<ImmediateUserState>();
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::vector<std::shared_ptr<RecordingRail>> rails;
    std::vector<std::shared_ptr<RecordingHeaderController>> headers;
    std::shared_ptr<AggregationViewController> vc;
    std::shared_ptr<platform::ui::NavigationController> nav;
    std::shared_ptr<platform::ui::Window> window;
    analytics::events_test::PostedEvents posted;
};

TEST_F(RailsScreen, StartsEmptyWithSpinnerStopped) {
    show();
    // Before the first page the screen holds an empty view model, not a null one, so the table can
    // ask for its sections at once and gets zero.
    EXPECT_TRUE(std::dynamic_pointer_cast<EmptyAggregationViewModel>(vc->viewModel()));
    EXPECT_EQ(vc->tableView()->numberOfSections(), 0u);
    EXPECT_FALSE(vc->spinnerView()->isAnimating());
    EXPECT_TRUE(vc->spinnerView()->isHidden());
    // Without an argument the spinner is shown. Animation and visibility change together, so both
    // are checked on the way in.
    vc->showSpinner();
    EXPECT_TRUE(vc->spinnerView()->isAnimating());
    EXPECT_FALSE(vc->spinnerView()->isHidden());
    vc->showSpinner(false);
    EXPECT_TRUE(vc->spinnerView()->isHidden());
    EXPECT_EQ(vc->collectionViewDataSourceDelegate(), vc);
    EXPECT_EQ(vc->tableView()->separatorStyle, platform::ui::TableViewSeparatorStyle::none);
    EXPECT_EQ(vc->tableView()->estimatedRowHeight, 100);
}

TEST_F(RailsScreen, RowsCellsAndIdentifiers) {
    show();
    auto vm = page();
    vc->setViewModel(vm);
    runUntilIdle();
    auto& table = *vc->tableView();
    // One table section per entry of the page's section list, in the same order.
    ASSERT_EQ(table.numberOfSections(), 5u);
    EXPECT_EQ(table.numberOfRows(0), 1u) << "the alert has a row while the featured rail is off";
    EXPECT_EQ(table.numberOfRows(1), 1u);
    EXPECT_EQ(table.numberOfRows(2), 1u) << "a rail is one row";
    auto heading = std::dynamic_pointer_cast<VelkHeadingTableCell>(rowCell(1));
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->accessibilityIdentifier(), "AggregationRailHeader_1");
    EXPECT_FALSE(heading->isAccessibilityElement());
    auto banner = std::dynamic_pointer_cast<VelkBannerTableCell>(rowCell(4));
    ASSERT_TRUE(banner);
    ASSERT_TRUE(banner->link());
    EXPECT_EQ(banner->link()->path, "/promo");
    EXPECT_EQ(banner->preferredBottomMargin, 24.0f);
    EXPECT_EQ(banner->accessibilityIdentifier(), "AggregationBannerCell");
    auto railRow = std::dynamic_pointer_cast<VelkAggregationTableCell>(rowCell(2));
    ASSERT_TRUE(railRow);
    // The identifier is built from the section and then the row: section 2, row 0 gives "_2_0".
    // The heading above carries just its section, 1.
    EXPECT_EQ(railRow->accessibilityIdentifier(), "AggregationRailCard_2_0");
    // A rail's collection view numbers its cards within its own section 0, so the table section it
    // belongs to is carried in its tag, here 2.
    EXPECT_EQ(railRow->collectionView->tag(), 2);
    EXPECT_FALSE(railRow->isAccessibilityElement());
}

TEST_F(RailsScreen, RailAsksAboutItsOwnSection) {
    showPage();
    auto rail = railOf(2);
    ASSERT_TRUE(rail);
    // The view-all card is counted as an item after the twelve cards, so item index 12 is that
    // card and not a thirteenth entry of the collection.
    EXPECT_EQ(rail->numberOfItems(0), 13u) << "twelve cards and the view-all card";
    auto card = std::dynamic_pointer_cast<VelkCardCollectionCell>(rail->cellForItem(IndexPath::forItem(0, 0)));
    ASSERT_TRUE(card);
    // The 2 is the table section and the 0 the card, although the card was fetched with section 0.
    // If the rail used its own section number, cards of different rails would share identifiers.
    EXPECT_EQ(card->accessibilityIdentifier(), "AggregationRailCard_2_0");
}

TEST_F(RailsScreen, CardTapNavigatesAndEmitsNothingWithoutActiveSubprofile) {
    showPage();
    auto rail = railOf(3);
    ASSERT_TRUE(rail);
    rail->tapItem(IndexPath::forItem(1, 0));
    ASSERT_EQ(delegate->links.size(), 1u);
    EXPECT_EQ(delegate->links[0], "tovix://show/w1?");
    EXPECT_EQ(count("App.unstructured"), 0u);
}

TEST_F(RailsScreen, UnstructuredCardEventsNeedTheHomeScreenValueAndTheFlag) {
    using UE = UnstructuredEventContextConstants;
    showPage();
    auto manager = SubprofilesManager::shared();
    manager->setActiveSubprofileWithSegment(SubprofileUserWithSegment(std::nullopt, subprofiletest::child("k", "velk3")));
    // Guards the test's meaning: without a home-screen value no event would be sent for any flag,
    // and the check with the flag off would pass for the wrong reason.
    ASSERT_TRUE(manager->homeScreenUEtModuleIDForActiveSubprofile());
    auto flagOn = configWithRemoteValues({{"emitUnstructuredEventEnabled", "true"}});
    auto flagOff = configWithRemoteValues({{"emitUnstructuredEventEnabled", "false"}});
    // Compared with a baseline, so events posted while the page was being shown do not matter.
    auto before = count("App.unstructured");
    // Here the index path means card 0 of table section 3, the watchlist, unlike the paths inside
    // a rail, whose section is 0. The manager and the configuration are passed in, so one test can
    // try both flag values.
    vc->emitUnstructuredEvent(UE::EventName::cardTap, IndexPath::forItem(0, 3), manager, flagOff.get());
    EXPECT_EQ(count("App.unstructured"), before) << "the remote flag is off";
    vc->emitUnstructuredEvent(UE::EventName::cardTap, IndexPath::forItem(0, 3), manager, flagOn.get());
    vc->emitUnstructuredEvent(UE::EventName::watchlistTap, IndexPath::forItem(0, 3), manager, flagOn.get());
    // A card tap and a watchlist tap send one event each, hence two more than before.
    EXPECT_EQ(count("App.unstructured"), before + 2);
    // With no active subprofile the home-screen value is gone, so even the enabled flag sends
    // nothing. It also leaves the shared manager without a child when the test ends.
    manager->setActiveSubprofileWithSegment(std::nullopt);
    vc->emitUnstructuredEvent(UE::EventName::cardTap, IndexPath::forItem(0, 3), manager, flagOn.get());
    EXPECT_EQ(count("App.unstructured"), before + 2) << "no home-screen value, no event";
}

TEST_F(RailsScreen, RowTapsFollowBannerThenCardThenPrompt) {
    show();
    auto vm = page();
    // The two sections are added before the view model is set, so the table loads seven: the
    // single card becomes section 5 and the prompt section 6.
    vm->sectionList.push_back(S::item(item("single")));
    vm->sectionList.push_back(S::subprofilePrompt());
    vc->setViewModel(vm);
    runUntilIdle();
    vc->tableView()->tapRow(IndexPath::forRow(0, 4));
    vc->tableView()->tapRow(IndexPath::forRow(0, 5));
    // The prompt is the last of seven sections, so it is brought on screen before the tap.
    vc->tableView()->scrollToRow(IndexPath::forRow(0, 6), platform::ui::TableViewScrollPosition::bottom, false);
    runUntilIdle();
    vc->tableView()->tapRow(IndexPath::forRow(0, 6));
    // Three taps give two links: the prompt's tap goes to the switch-subprofile call and adds no
    // link.
    EXPECT_EQ(delegate->links, (std::vector<std::string>{"/promo", "tovix://show/single?"}));
    EXPECT_EQ(delegate->switches, 1);
    EXPECT_TRUE(posted.all().empty() || count("App.unstructured") == 0) << "row taps emit no event";
}

TEST_F(RailsScreen, OneImpressionPerRailTitlePerAppearance) {
    showPage();
    auto rail = railOf(2);
    ASSERT_TRUE(rail);
    // Scrolling away and back shows cards again within the same appearance. The register already
    // holds "Rail", so the title is not reported a second time.
    rail->setContentOffset({200, 0});
    runUntilIdle();
    rail->setContentOffset({0, 0});
    runUntilIdle();
    EXPECT_TRUE(vc->collectionViewAnalyticsRegister().contains("Rail"));
    // Other rails of the page may have been reported too, so the test asks for at least one and
    // uses the number as a baseline.
    auto first = count("Collection.View");
    EXPECT_GE(first, 1u);
    auto other = platform::ui::ViewController::create();
    // Pushing another screen ends this appearance, which empties the register and so allows the
    // title to be reported once more.
    nav->pushViewController(other, false);
    runUntilIdle();
    EXPECT_FALSE(vc->collectionViewAnalyticsRegister().contains("Rail")) << "emptied when the screen disappears";
    nav->popViewController(false);
    runUntilIdle();
    // Coming back reports nothing by itself. It takes a card being shown after the return, which
    // the scroll to 1200 below brings about.
    EXPECT_EQ(count("Collection.View"), first);
    rail->setContentOffset({1200, 0});
    runUntilIdle();
    EXPECT_EQ(count("Collection.View"), first + 1) << "reported again once a card shows on the next appearance";
}

TEST_F(RailsScreen, AtMostOneScreenViewPerAppearance) {
    show();
    auto vm = page();
    vc->setViewModel(vm);
    runUntilIdle();
    // The view model alone is not enough: neither the user state refresh nor the screen event
    // happens until an analytics model is set as well.
    EXPECT_EQ(userState->refreshes, 0) << "no analytics model yet";
    // The same object serves as view model and analytics model. With the screen already visible,
    // setting it triggers the event at once rather than at the next appearance.
    vc->setAnalyticsModel(vm);
    runUntilIdle();
    EXPECT_EQ(userState->refreshes, 1);
    EXPECT_EQ(count("Screen.Viewed"), 1u);
    // Both setters are called again in the same appearance, as after a reload; the event already
    // sent for this appearance holds back a second one.
    vc->setViewModel(page());
    vc->setAnalyticsModel(vm);
    runUntilIdle();
    EXPECT_EQ(count("Screen.Viewed"), 1u) << "nothing more until the next appearance";
    // Covering and uncovering the screen starts a new appearance, which sends the second event
    // without either model being set again.
    nav->pushViewController(platform::ui::ViewController::create(), false);
    runUntilIdle();
    nav->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(count("Screen.Viewed"), 2u);
    EXPECT_EQ(delegate->appearances, 2);
}

TEST_F(RailsScreen, CollapseInARowRunsTheSetterStepsAndKeepsTheFlag) {
    show();
    auto vm = page();
    vc->setViewModel(vm);
    runUntilIdle();
    auto alertCell = std::dynamic_pointer_cast<VelkProductAlertTableCell>(rowCell(0));
    ASSERT_TRUE(alertCell);
    EXPECT_FALSE(alertCell->alertView()->isCollapsed());
    ASSERT_TRUE(alertCell->alertView()->expandCollapseButton());
    // In a row, a tap on the expanded alert goes through the view model: its collapsed flag is set
    // and the row's cell takes its state from there.
    alertCell->alertView()->expandCollapseButton()->tap();
    runUntilIdle();
    EXPECT_TRUE(vm->collapsed);
    // Fetched again because the row may have been reloaded. The new state has to show in the cell
    // now in the table, not just in the one that was tapped.
    auto again = std::dynamic_pointer_cast<VelkProductAlertTableCell>(rowCell(0));
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->alertView()->isCollapsed());
}

TEST_F(RailsScreen, OwnDismissStoresWithoutPostingAndTellsTheCoordinator) {
    show();
    auto vm = page();
    vc->setViewModel(vm);
    runUntilIdle();
    // Baseline for the check that the screen's own dismissal posts no notification; the screen
    // learns of dismissals made elsewhere through that same notification.
    auto postsBefore = count(VelkProductAlertDismissable::didDismissProductAlertNotification);
    auto alertCell = std::dynamic_pointer_cast<VelkProductAlertTableCell>(rowCell(0));
    ASSERT_TRUE(alertCell && alertCell->alertView()->dismissButton());
    alertCell->alertView()->dismissButton()->tap();
    runUntilIdle();
    EXPECT_FALSE(vm->productAlertId());
    // The alert's whole section goes, five down to four, so every later section moves up by one.
    // In the header case, by contrast, the section stays and has no rows.
    EXPECT_EQ(vc->tableView()->numberOfSections(), 4u);
    EXPECT_TRUE(VelkLocalStorage::shared()->hasDismissedAlertId("alert-1"));
    EXPECT_EQ(count(VelkProductAlertDismissable::didDismissProductAlertNotification), postsBefore);
    EXPECT_EQ(delegate->alertDeletions, 1) << "the coordinator drops its alert on every dismissal";
}

TEST_F(RailsScreen, DismissalPostedElsewhereRemovesOnlyTheSameAlert) {
    show();
    auto vm = page();
    vc->setViewModel(vm);
    runUntilIdle();
    auto center = platform::notifications::NotificationCenter::defaultCenter();
    platform::AnyMap other;
    other.set(VelkProductAlertDismissable::productAlertIdKey, platform::AnyValue(std::string("another")));
    // The notification carries the alert's id in its map. An id that differs from the one on the
    // page leaves the page as it is.
    center->post(VelkProductAlertDismissable::didDismissProductAlertNotification, platform::AnyValue{}, other);
    EXPECT_EQ(vm->productAlertId(), "alert-1");
    platform::AnyMap same;
    same.set(VelkProductAlertDismissable::productAlertIdKey, platform::AnyValue(std::string("alert-1")));
    center->post(VelkProductAlertDismissable::didDismissProductAlertNotification, platform::AnyValue{}, same);
    // Checked without running the pump: the alert is already gone when post returns.
    EXPECT_FALSE(vm->productAlertId());
    // Both posts are the test's own, one per id. Had the screen answered the matching one with a
    // post of its own, the count would be 3.
    EXPECT_EQ(count(VelkProductAlertDismissable::didDismissProductAlertNotification), 2u) << "no second post";
}

TEST_F(RailsScreen, DismissingAnAlertWithoutIdChangesNothing) {
    // A view model whose alert data source gives no id.
    struct NoIdSource : VelkProductAlertDataSource {
        std::optional<std::string> productAlertId() const override { return std::nullopt; }
        std::optional<std::string> productAlertTitle() const override { return "t"; }
        std::optional<std::string> productAlertMessage() const override { return "m"; }
        std::optional<VelkLink> productAlertLink() const override { return std::nullopt; }
    };
    // The section list still holds the alert "kept", while the data source the screen asks gives
    // no id. The two disagree on purpose, so the test can see that an absent id stops the
    // dismissal before the page, the storage or the delegate is touched.
    struct NoIdVM : ScreenViewModel {
        std::shared_ptr<VelkProductAlertDataSource> productAlertDataSource(std::size_t) const override {
            return std::make_shared<NoIdSource>();
        }
    };
    show();
    auto vm = viewModel<NoIdVM>({S::productAlert(alert("kept"))});
    vc->setViewModel(vm);
    runUntilIdle();
    // Calls the dismissal handler directly with an empty sender, so no alert button or cell is
    // involved.
    vc->handleProductAlertDismiss(Sender());
    EXPECT_EQ(vm->productAlertId(), "kept");
    EXPECT_FALSE(VelkLocalStorage::shared()->hasDismissedAlertId("kept"));
    EXPECT_EQ(delegate->alertDeletions, 0);
}

TEST_F(RailsScreen, NewViewModelKeepsOffsetsOnlyOfUnchangedSections) {
    show();
    vc->setViewModel(page());
    // Offsets are keyed by table section: 300 for the rail in section 2, 50 for the watchlist in
    // section 3.
    vc->setStoredOffsets({{2, 300}, {3, 50}});
    auto next = page();
    // Section 3 becomes another rail and loses its 50. Section 2 is a new object with equal
    // content, so it counts as unchanged and keeps its 300.
    next->sectionList[3] = rail(collection("Other", items(2), "other"));
    vc->setViewModel(next);
    EXPECT_EQ(vc->storedOffsets(), (std::map<std::int64_t, double>{{2, 300}}));
}

// A rail scrolled to 500, then the page rebuilt: what its place shows afterwards, as the viewer
// sees it (the rail's own offset once the reloaded table has laid out).
struct RebuiltOffsetCase {
    const char* name;
    // A function, so that the section is built inside the running test, after SetUp, and not when
    // the cases are registered.
    std::function<AggregationViewSection()> placed; // what the rebuilt page has at that place
    // kept means still at 500, zero means back at the start, and limited means at the furthest
    // offset the new rail allows.
    enum { kept, zero, limited } expected;
};
// Lets GoogleTest print a case by name; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const RebuiltOffsetCase& c, std::ostream* os) {
    *os << c.name;
}

class RailsScreenRebuiltOffsets : public RailsScreen, public ::testing::WithParamInterface<RebuiltOffsetCase> {};

TEST_P(RailsScreenRebuiltOffsets, ARailsOffsetFollowsWhatIsPlacedThere) {
    showPage();
    auto scrolled = railOf(2);
    ASSERT_TRUE(scrolled);
    scrolled->setContentOffset({500, 0});
    runUntilIdle();
    auto next = page();
    next->sectionList[2] = GetParam().placed();
    vc->setViewModel(next);
    runUntilIdle();
    // Looked up anew because the reload may have put another cell, with another collection view,
    // in this place.
    auto shown = railOf(2);
    ASSERT_TRUE(shown);
    // The furthest a rail can scroll is its content width less its visible width. For example,
    // content of 700 in a view of 390 stops at 310; content narrower than the view gives 0 rather
    // than a negative offset.
    const double widest = std::max(0.0, shown->contentSize().width - shown->bounds().size.width);
    switch (GetParam().expected) {
    case RebuiltOffsetCase::kept:
        EXPECT_EQ(shown->contentOffset().x, 500);
        break;
    case RebuiltOffsetCase::zero:
        EXPECT_EQ(shown->contentOffset().x, 0);
        break;
    case RebuiltOffsetCase::limited:
        // If the shorter rail could still reach 500, its limit would not come into play and the
        // case would prove no more than the kept one.
        ASSERT_LT(widest, 500) << "the shorter rail must end before 500";
        EXPECT_EQ(shown->contentOffset().x, widest);
        break;
    }
}

// OtherRail has as many cards as the original, so its offset is dropped for being a different rail
// and not for being shorter. SameRailShorter keeps the title, id and link with three cards: it is
// still the same rail, so its offset is limited instead of reset.
INSTANTIATE_TEST_SUITE_P(
    Table, RailsScreenRebuiltOffsets,
    ::testing::Values(
        RebuiltOffsetCase{"SameRail",
                          [] { return rail(collection("Rail", items(12), "r", MixedCollectionType::standard, "/collection/r")); },
                          RebuiltOffsetCase::kept},
        RebuiltOffsetCase{"OtherRail", [] { return rail(collection("Other", items(12, "o"), "other")); },
                          RebuiltOffsetCase::zero},
        RebuiltOffsetCase{"SameRailShorter",
                          [] { return rail(collection("Rail", items(3), "r", MixedCollectionType::standard, "/collection/r")); },
                          RebuiltOffsetCase::limited}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RailsScreen, PromptRowShowsThePromptWithoutIdentifier) {
    show();
    auto vm = viewModel<ScreenViewModel>({S::subprofilePrompt()});
    vc->setViewModel(vm);
    runUntilIdle();
    auto cell = rowCell(0);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(isSubprofilePromptTableCell(*cell));
    // Rails, headings and banners carry identifiers; the prompt's row is checked to have none.
    EXPECT_FALSE(cell->accessibilityIdentifier());
    EXPECT_FALSE(cell->isAccessibilityElement());
}

TEST_F(RailsScreen, LinkActionNeedsALink) {
    show();
    // A sender without a link gives false and reaches no delegate, which the single entry in links
    // confirms at the end.
    EXPECT_FALSE(vc->handleVelkLink(Sender()));
    // The link travels boxed inside the sender, and true means it was found there and passed on.
    EXPECT_TRUE(vc->handleVelkLink(Sender(platform::AnyValue::box(VelkLink::withTitle("/x", "X")))));
    EXPECT_EQ(delegate->links, (std::vector<std::string>{"/x"}));
}

// ---- the featured-rail header ----

TEST_F(RailsScreen, NoMakerNoHeaderRowsStillWork) {
    show(true);
    auto vm = page();
    vm->featuredRail = true;
    vc->setViewModel(vm);
    runUntilIdle();
    // The extended screen with its featured rail on but no maker installed gets no header, and the
    // ordinary rail in section 2 still has its row.
    EXPECT_FALSE(vc->featuredRailView());
    EXPECT_EQ(vc->tableView()->numberOfRows(2), 1u);
}

TEST_F(RailsScreen, HeaderShowsTheAlertAndHidesItsRows) {
    installHeaderMaker();
    show(true);
    auto vm = page();
    // The featured rail goes in at position 1, so the heading moves to section 2 and the ordinary
    // rail to section 3. That is why rows are expected in section 3 and none in 0 and 1.
    vm->sectionList.insert(vm->sectionList.begin() + 1,
                           rail(collection("Featured", items(2), "feat", MixedCollectionType::featured)));
    vm->featuredRail = true;
    vc->setViewModel(vm);
    runUntilIdle();
    ASSERT_EQ(rails.size(), 1u);
    EXPECT_EQ(rails[0]->alertAvailable, true);
    ASSERT_TRUE(vc->productAlertView());
    // An alert in the header starts collapsed, while the same alert in a row starts expanded.
    EXPECT_TRUE(vc->productAlertView()->isCollapsed());
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0]->alert, vc->productAlertView());
    ASSERT_FALSE(headers[0]->layouts.empty());
    EXPECT_TRUE(headers[0]->layouts.front().second) << "a new header scrolls to the top";
    // The header already shows the alert and the featured rail. Their sections stay in the table
    // with no rows, so the numbers of the sections after them do not change.
    EXPECT_EQ(vc->tableView()->numberOfRows(0), 0u);
    EXPECT_EQ(vc->tableView()->numberOfRows(1), 0u);
    EXPECT_EQ(vc->tableView()->numberOfRows(3), 1u);
    EXPECT_FALSE(rails[0]->delegate.expired());
}

TEST_F(RailsScreen, HeaderRebuildsOnANewAlertAndDropsWhenTheFlagGoesOff) {
    installHeaderMaker();
    show(true);
    auto first = page();
    first->featuredRail = true;
    // The header is built during this call, so its count can be checked without running the pump.
    vc->setViewModel(first);
    ASSERT_EQ(rails.size(), 1u);
    auto same = page();
    same->featuredRail = true;
    vc->setViewModel(same);
    EXPECT_EQ(rails.size(), 1u) << "the same alert keeps the header";
    // The existing rail is handed the new view model once. The first view model reached it through
    // the maker instead, so it is not counted here.
    EXPECT_EQ(rails[0]->modelChanges, 1);
    auto otherAlert = page();
    otherAlert->featuredRail = true;
    otherAlert->sectionList[0] = S::productAlert(alert("alert-2"));
    vc->setViewModel(otherAlert);
    EXPECT_EQ(rails.size(), 2u) << "a new alert id rebuilds the header";
    // This page leaves the featured-rail flag off, so the header view, its parallax controller and
    // the table's header view all have to go together.
    auto off = page();
    vc->setViewModel(off);
    EXPECT_FALSE(vc->featuredRailView());
    EXPECT_FALSE(vc->parallaxController());
    EXPECT_FALSE(vc->tableView()->tableHeaderView());
}

// The header's rail as the page gives it (after the child's gate narrowed it): an adult's header
// is drawn whatever its rail holds; a child's only with an entry left, else the page is drawn
// without a header and its alert is a row.
struct FeaturedHeaderRow {
    const char* name;
    bool child;
    // An empty list differs from none: the page then has a featured rail with nothing left in it.
    // Adults get a header in both cases, children in neither.
    std::optional<std::vector<std::string>> featuredChannels; // none: the page has no featured rail
    bool drawn;
};
void PrintTo(const FeaturedHeaderRow& row, std::ostream* os) {
    *os << row.name;
}

class FeaturedHeaderOfAPage : public RailsScreen, public ::testing::WithParamInterface<FeaturedHeaderRow> {
protected:
    void TearDown() override {
        // The manager is shared between tests, so an active child would carry over into the next
        // one. Clearing it here also covers a test body that stopped at a failed assertion.
        SubprofilesManager::shared()->setActiveSubprofileWithSegment(std::nullopt);
        RailsScreen::TearDown();
    }
};

TEST_P(FeaturedHeaderOfAPage, IsDrawnOnlyWithSomethingInIt) {
    const auto& row = GetParam();
    // The child is made active before the screen and its page exist, because the decision about
    // the header depends on who is active when the view model is set.
    if (row.child)
        SubprofilesManager::shared()->setActiveSubprofileWithSegment(
            SubprofileUserWithSegment(std::nullopt, subprofiletest::child("k", "velk3")));
    installHeaderMaker();
    show(true);
    auto vm = page();
    vm->featuredRail = true;
    // Without channels the sample page's own model stays, and that one has no featured rail at
    // all.
    if (row.featuredChannels) {
        std::vector<restkit::MixedItem> entries;
        for (const auto& channel : *row.featuredChannels) {
            auto entry = item("f-" + channel);
            entry->channelId = channel;
            entries.push_back(entry);
        }
        // The featured collection is given as the category's own rail, not as one of its sections,
        // so it bears on the header and adds no row to the table.
        restkit::Category featuredPage(
            std::nullopt, "Home", std::nullopt, std::nullopt, std::nullopt, restkit::Theme::default_, "/home",
            std::nullopt, collection("Featured", std::move(entries), "feat", MixedCollectionType::featured),
            {});
        vm->model = aggregationModel(featuredPage);
    }
    vc->setViewModel(vm);
    runUntilIdle();
    EXPECT_EQ(vc->featuredRailView() != nullptr, row.drawn);
    EXPECT_EQ(vc->tableView()->tableHeaderView() != nullptr, row.drawn);
    // With a header the alert's section has no rows; without one it has a single row. Checking
    // both sides makes sure the alert is shown in exactly one place.
    EXPECT_EQ(vc->tableView()->numberOfRows(0), row.drawn ? 0u : 1u) << "the alert is in the header or a row";
}

// The last two rows matter most: a child whose rail was emptied and a child whose page has no rail
// both end with no header and the alert as a row, while the same pages give an adult a header.
INSTANTIATE_TEST_SUITE_P(
    Rows, FeaturedHeaderOfAPage,
    ::testing::Values(FeaturedHeaderRow{"AnAdultsRail", false, std::vector<std::string>{"tovix1"}, true},
                      FeaturedHeaderRow{"AnAdultsEmptyRail", false, std::vector<std::string>{}, true},
                      FeaturedHeaderRow{"AnAdultsPageWithoutTheRail", false, std::nullopt, true},
                      FeaturedHeaderRow{"AChildsRailWithItsChannel", true, std::vector<std::string>{"velk3"},
                                        true},
                      FeaturedHeaderRow{"AChildsEmptiedRail", true, std::vector<std::string>{}, false},
                      FeaturedHeaderRow{"AChildsPageWithoutTheRail", true, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RailsScreen, HeaderAlertCollapseAndDismiss) {
    auto vm = showFeaturedPage();
    runUntilIdle();
    ASSERT_TRUE(vc->productAlertView());
    // The header's alert starts collapsed, so one tap expands it and asks the header controller
    // for one refresh.
    vc->productAlertView()->expandCollapseButton()->tap();
    EXPECT_FALSE(vc->productAlertView()->isCollapsed());
    EXPECT_EQ(headers.back()->refreshes, 1);
    EXPECT_FALSE(vm->collapsed) << "the header keeps its own collapsed state";
    vc->productAlertView()->dismissButton()->tap();
    // Dismissing rebuilds the header instead of editing it, so the checks below read rails.back(),
    // the rail made after the dismissal, which is told that no alert is available.
    runUntilIdle();
    EXPECT_FALSE(vm->productAlertId());
    EXPECT_FALSE(vc->productAlertView()) << "rebuilt without the alert";
    EXPECT_EQ(rails.back()->alertAvailable, false);
    EXPECT_EQ(delegate->alertDeletions, 1);
    EXPECT_TRUE(VelkLocalStorage::shared()->hasDismissedAlertId("alert-1"));
}

TEST_F(RailsScreen, HeaderVisibilityFollowsAppearance) {
    auto vm = showFeaturedPage();
    nav->pushViewController(platform::ui::ViewController::create(), false);
    runUntilIdle();
    nav->popViewController(false);
    runUntilIdle();
    // The first appearance leaves no entry: show() completes it before the view model, and with it
    // the header, arrives. The push then gives false and the return gives true.
    EXPECT_EQ(rails[0]->visibility, (std::vector<bool>{false, true}));
}

TEST_F(RailsScreen, FeaturedRailButtonsReachTheDelegate) {
    show(true);
    // The interactions are sent to the screen directly, so no header maker is needed.
    vc->didUserInteraction(VelkFeaturedRailUserInteraction::play(VelkLink("/play")));
    vc->didUserInteraction(VelkFeaturedRailUserInteraction::info(VelkLink("/info")));
    std::optional<bool> outcome;
    // The flag tells whether the show is on the watchlist already: true asks for removal, false
    // for adding. That gives the order remove, add below.
    VelkWatchListInfo on{VelkLink("/show/a"), 5, "A", true, [&](bool ok) { outcome = ok; }};
    vc->didUserInteraction(VelkFeaturedRailUserInteraction::watchlist(on));
    // Leaves out the id, the name and the completion, so the call also covers a request with
    // nothing to answer.
    VelkWatchListInfo off{VelkLink("/show/b"), std::nullopt, std::nullopt, false, {}};
    vc->didUserInteraction(VelkFeaturedRailUserInteraction::watchlist(off));
    EXPECT_EQ(delegate->links, (std::vector<std::string>{"/play", "/info"}));
    EXPECT_EQ(delegate->watchlist, (std::vector<VelkWatchlistAction>{VelkWatchlistAction::remove, VelkWatchlistAction::add}));
    EXPECT_EQ(outcome, true) << "the header's completion is handed on unchanged";
}

// ---- size changes, channel title, cast host ----

TEST_F(RailsScreen, RotationRelaysTheHeaderWithoutScrolling) {
    auto vm = showFeaturedPage();
    runUntilIdle();
    // The count before the rotation lets the test insist on a new layout request; otherwise back()
    // might still be the one from set-up.
    auto before = headers.back()->layouts.size();
    platform::ui::Environment::shared()->applyPreset(platform::ui::EnvironmentPreset::phoneLandscape);
    runUntilIdle();
    auto& layouts = headers.back()->layouts;
    ASSERT_GT(layouts.size(), before);
    // Rotating lays the header out at the new window width but leaves the table where it was
    // scrolled, unlike a new header, whose first layout scrolls to the top.
    EXPECT_FALSE(layouts.back().second);
    EXPECT_EQ(layouts.back().first, platform::ui::EnvironmentMetrics::of(platform::ui::EnvironmentPreset::phoneLandscape).windowFrame.size.width);
}

// The view model never asks the application: the screen passes what it needs, anew as it changes.
TEST_F(RailsScreen, TheViewModelIsGivenTheWindowWidthAndTextSizeAsTheyChange) {
    using platform::ui::EnvironmentMetrics;
    using platform::ui::EnvironmentPreset;
    show(true);
    auto vm = page();
    vc->setViewModel(vm);
    runUntilIdle();
    EXPECT_EQ(vm->layoutInputs().keyWindowWidth, EnvironmentMetrics::of(EnvironmentPreset::phonePortrait).windowFrame.size.width);
    EXPECT_FALSE(vm->isAccessibilityCategory());
    EXPECT_TRUE(vm->layoutInputs() == currentAggregationLayoutInputs());

    // Text size and orientation change together, before one run of the pump, and both have to
    // reach the same view model without it being set again.
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(
        platform::ui::ContentSizeCategory::accessibilityLarge);
    platform::ui::Environment::shared()->applyPreset(EnvironmentPreset::phoneLandscape);
    runUntilIdle();
    EXPECT_EQ(vm->layoutInputs().keyWindowWidth, EnvironmentMetrics::of(EnvironmentPreset::phoneLandscape).windowFrame.size.width);
    EXPECT_TRUE(vm->isAccessibilityCategory());
    EXPECT_TRUE(vm->layoutInputs() == currentAggregationLayoutInputs());
}

TEST_F(RailsScreen, ChannelTitleUntilTheSearchSettingChanges) {
    show(true);
    auto vm = page();
    vm->category = "velk1";
    vc->setViewModel(vm);
    auto left = vc->navigationItem().leftBarButtonItems;
    // A copy of the items as they were before the setting changes; the second count is read from
    // the navigation item again.
    EXPECT_EQ(left.size(), 2u) << "menu and the channel title, no logo on an extended page";
    vc->setShouldDisplaySearchNavItem(false);
    EXPECT_EQ(vc->navigationItem().leftBarButtonItems.size(), 1u) << "the title is removed";
}

TEST_F(RailsScreen, CastHostIsRegisteredWeaklyAndInsetsTheTable) {
    auto manager = std::make_shared<RecordingCastManager>();
    manager->hidden = false;
    // Has to be set before the screen is shown, so that the screen finds a manager to register
    // with. With the controls not hidden, their minimum height counts towards the table's inset.
    VelkCastManaging::setShared(manager);
    show();
    ASSERT_FALSE(manager->homes.empty());
    EXPECT_EQ(manager->homes.back().lock(), vc);
    runUntilIdle();
    auto rootHeight = vc->view()->bounds().size.height;
    // The table ends 64 above the bottom, the height the manager reports: a root view 800 high
    // would give a table ending at 736.
    EXPECT_EQ(vc->tableView()->frame().maxY(), rootHeight - 64);
    // Passing 0 takes the inset away. The changed constraint shows in the frame once the layout
    // pass below has run.
    vc->activateConstraintForTableView(0);
    vc->view()->layoutIfNeeded();
    EXPECT_EQ(vc->tableView()->frame().maxY(), rootHeight);
    std::weak_ptr<AggregationViewController> weak = vc;
    // The window, the navigation controller and the fixture's own pointer are let go one after
    // another, and the pump then runs whatever work is still queued. Any owner left after that
    // would keep the weak pointer from expiring.
    window->setRootViewController(nullptr);
    nav.reset();
    vc.reset();
    runUntilIdle();
    EXPECT_TRUE(weak.expired()) << "the manager does not keep the screen alive";
}

} // namespace
