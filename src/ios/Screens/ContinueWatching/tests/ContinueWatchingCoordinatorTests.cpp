// The continue-watching page shown in a navigation controller of the key window, its coordinator
// over a user manager whose facade holds each request until the test answers: a signed-in
// appearance, signed out and without a user manager, failures before and after a list, the
// account notifications, logout with a held load, a released coordinator, screen views, and the
// cards in both layouts with a progress beyond the duration.
#include "src/ios/Components/AggregationlLayout/tests/HeldListPageTest.hpp"

#include "platform/ui/Environment.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationTableCell.hpp"
#include "src/ios/Screens/ContinueWatching/VelkContinueWatchingCoordinator.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;
using Error = VelkQuilloInteractError;
using Recent = platform::Result<VelkProgressValuesModel, Error>;

// Records the arguments of a request and keeps its completion uncalled, so a test decides when a
// load ends, how it ends, and whether it ends at all.
struct HeldRecent final : VelkQuilloInteractable {
    struct Load {
        std::uint64_t limit;
        std::optional<bool> done;
        Completion<VelkProgressValuesModel> completion;
    };
    std::vector<Load> loads;
    std::shared_ptr<const VelkQuilloUser> user() const override { return nullptr; }
    void listRecentVideoEntries(std::uint64_t limit, std::optional<bool> markedAsDone,
                                Completion<VelkProgressValuesModel> completion) override {
        // Loads stay in arrival order and are not removed when answered, so an index names the
        // same request for the whole test and the vector's size counts the requests sent so far.
        loads.push_back({limit, markedAsDone, std::move(completion)});
    }
};

// Three episodes of 1,800 s: the first watched 600 s, the second 2,000 s (beyond its end).
VelkProgressValuesModel threeInProgress() {
    std::vector<restkit::MixedItem> list;
    // The house number is what joins a card to its stored value: card e1 carries HN1 and so gets
    // the 2,000 s entry of the map below. A changed prefix on one side alone would leave the cards
    // without progress.
    for (int i = 0; i < 3; ++i) {
        auto card = item("e" + std::to_string(i));
        card->house = "HN" + std::to_string(i);
        card->seconds = 1800;
        list.push_back(card);
    }
    return VelkProgressValuesModel({{"HN0", {600, false}}, {"HN1", {2000, false}}, {"HN2", {120, false}}}, list);
}

// Holds the coordinator, its controller and the navigation stack around them. The manager exists
// as soon as the fixture does, so a test can change its sign-in state before open(), which builds
// the rest and lets the first appearance run.
class ContinueWatchingCoordinatorTest : public HeldListPageTest {
protected:
    void TearDown() override {
        // The held completions go first, with whatever they captured, so that no unanswered
        // request outlives the coordinator and controller released next. The base fixture's
        // teardown comes last.
        manager->facade->loads.clear();
        coordinator.reset();
        vc.reset();
        HeldListPageTest::TearDown();
    }

    // The page pushed over a root screen; its appearance starts the first load.
    void open(bool withManager = true) {
        VelkContinueWatchingCoordinator::Environment environment;
        // The provider captures its own shared pointer, not the fixture, so it stays valid for as
        // long as the coordinator keeps it.
        auto held = manager;
        // Without a manager the provider still exists but returns null, which is a different case
        // from a manager whose user is signed out.
        environment.userManager = withManager
                                      ? VelkContinueWatchingCoordinator::UserManagerProvider([held] { return held; })
                                      : VelkContinueWatchingCoordinator::UserManagerProvider([] { return nullptr; });
        // The same center that post() uses, so a notification posted by a test reaches this
        // coordinator.
        environment.notificationCenter = center;
        coordinator = VelkContinueWatchingCoordinator::create(VelkScreenType::continueWatching(), environment);
        // A fatal assertion in a helper leaves the helper, not the calling test; here it keeps the
        // lines below from using a null coordinator.
        ASSERT_TRUE(coordinator);
        vc = coordinator->vc();
        // The root gives the logout tests a screen to fall back to: a page that was itself the
        // bottom of the stack could not be popped.
        root = platform::ui::ViewController::create();
        navigation = platform::ui::NavigationController::create(root);
        window = platform::ui::Window::create(platform::ui::Environment::shared()->metrics().windowFrame);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        keepWindow();
        navigation->pushViewController(vc, false);
        runUntilIdle();
    }
    std::vector<HeldRecent::Load>& loads() { return manager->facade->loads; }
    void answer(std::size_t load, Recent result) {
        // The index is checked by at(), which throws when the expected request was never made. The
        // loop then runs until idle, so work the answer queued is done before the test looks at
        // the page.
        loads().at(load).completion(std::move(result));
        runUntilIdle();
    }
    bool spinning() const { return vc->spinnerView()->isAnimating(); }
    void post(const char* name) {
        center->post(std::string(name));
        runUntilIdle();
    }

    std::shared_ptr<HeldManager<HeldRecent>> manager = std::make_shared<HeldManager<HeldRecent>>();
    std::shared_ptr<VelkContinueWatchingCoordinator> coordinator;
    std::shared_ptr<VelkContinueWatchingViewController> vc;
    std::shared_ptr<platform::ui::ViewController> root;
    std::shared_ptr<platform::ui::NavigationController> navigation;
};

TEST_F(ContinueWatchingCoordinatorTest, OnlyItsScreenTypeMakesACoordinatorWhoseControllerMarksTheScreen) {
    // A screen type other than continue watching yields a null coordinator.
    EXPECT_FALSE(VelkContinueWatchingCoordinator::create(VelkScreenType::watchlist(VelkWatchListType::watchlist)));
    open();
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkContinueWatchingScreen>(coordinator->viewController()));
}

TEST_F(ContinueWatchingCoordinatorTest, ASignedInAppearanceLoadsTheLatestTwentyUnfinishedWhileSpinning) {
    open();
    ASSERT_EQ(loads().size(), 1u);
    EXPECT_EQ(loads()[0].limit, 20u);
    EXPECT_EQ(loads()[0].done, std::optional<bool>(false));
    EXPECT_TRUE(spinning());
    // The request is still held, so the page on screen is the empty one that was there before the
    // load.
    EXPECT_EQ(screenViews(), 0u) << "none for the shared empty page";
    answer(0, Recent::success(threeInProgress()));
    EXPECT_FALSE(spinning());
    ASSERT_NE(vc->viewModel(), VelkContinueWatchingViewModel::empty());
    // Section 0 is the heading and section 1 the cards, here e0 to e2.
    EXPECT_EQ(vc->viewModel()->visibleCards(1), 3);
    EXPECT_EQ(screenViews(), 1u);

    // Back on the page: the list shown goes out at once, the reload's answer sends no second one.
    navigation->pushViewController(platform::ui::ViewController::create(), false);
    // Running the loop between push and pop lets the page really disappear; otherwise the return
    // might not count as a new appearance.
    runUntilIdle();
    navigation->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(screenViews(), 2u);
    ASSERT_EQ(loads().size(), 2u) << "each appearance loads";
    answer(1, Recent::success(threeInProgress()));
    EXPECT_EQ(screenViews(), 2u);
}

struct NobodyRow {
    std::string name;
    bool withManager;
};
void PrintTo(const NobodyRow& row, std::ostream* os) { *os << row.name; }
// Runs the same expectations for two ways of having no viewer: a manager that reports nobody
// signed in, and no manager at all.
class ContinueWatchingNobody : public ContinueWatchingCoordinatorTest,
                               public ::testing::WithParamInterface<NobodyRow> {};

TEST_P(ContinueWatchingNobody, ShowsTheHeadingAloneWithNoSpinnerNoRequestNoScreenView) {
    // Must precede open(), whose appearance decides whether a request goes out. In the row without
    // a manager this flag is not reachable through the provider.
    manager->loggedIn = false;
    open(GetParam().withManager);
    EXPECT_TRUE(loads().empty());
    EXPECT_EQ(vc->viewModel(), VelkContinueWatchingViewModel::empty());
    EXPECT_FALSE(spinning());
    EXPECT_EQ(screenViews(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, ContinueWatchingNobody,
                         ::testing::Values(NobodyRow{"SignedOut", true}, NobodyRow{"NoUserManager", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ContinueWatchingCoordinatorTest, AFailureBeforeAnyListShowsTheHeadingAlone) {
    open();
    answer(0, Recent::failure(Error::general("refused")));
    // Pointer equality: the page must be the shared instance itself, not a new one that happens to
    // have just a heading.
    EXPECT_EQ(vc->viewModel(), VelkContinueWatchingViewModel::empty());
    EXPECT_FALSE(spinning());
}

TEST_F(ContinueWatchingCoordinatorTest, AFailedReloadKeepsTheListShown) {
    open();
    answer(0, Recent::success(threeInProgress()));
    // Kept to compare identity later: after the failed reload the controller must still hold this
    // very object, not a rebuilt page with the same cards.
    auto shown = vc->viewModel();
    post(VelkUserManagerNotifications::VelkProfilesAccountUpdate);
    ASSERT_EQ(loads().size(), 2u) << "an account update reloads";
    answer(1, Recent::failure(Error::general("refused")));
    EXPECT_EQ(vc->viewModel(), shown);
    EXPECT_FALSE(spinning());
}

TEST_F(ContinueWatchingCoordinatorTest, LogoutInstallsTheEmptyPagePopsItAndDropsTheHeldLoad) {
    open();
    ASSERT_EQ(loads().size(), 1u);
    // Posted while load 0 is unanswered, so the logout meets a spinning page with a request in
    // flight.
    post(VelkUserManagerNotifications::VelkProfilesAccountLoggedOut);
    EXPECT_EQ(vc->viewModel(), VelkContinueWatchingViewModel::empty());
    EXPECT_FALSE(spinning());
    EXPECT_EQ(navigation->topViewController(), root) << "popped while on top";
    // The held completion can still be called after the logout. Its three episodes belong to the
    // session that ended, so the late success must not replace the empty page.
    answer(0, Recent::success(threeInProgress()));
    EXPECT_EQ(vc->viewModel(), VelkContinueWatchingViewModel::empty()) << "the signed-out list stays away";
}

TEST_F(ContinueWatchingCoordinatorTest, LogoutUnderAnotherScreenDoesNotPop) {
    open();
    answer(0, Recent::success(threeInProgress()));
    // Covers the page, so it is in the stack but not on top when the logout arrives.
    auto above = platform::ui::ViewController::create();
    navigation->pushViewController(above, false);
    runUntilIdle();
    post(VelkUserManagerNotifications::VelkProfilesAccountLoggedOut);
    EXPECT_EQ(navigation->topViewController(), above);
    // Root, continue-watching page and the screen above it: nothing was removed. The covered page
    // still loses its list, as the next check shows.
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(vc->viewModel(), VelkContinueWatchingViewModel::empty());
}

TEST_F(ContinueWatchingCoordinatorTest, AReleasedCoordinatorChangesNothingSpinnerIncluded) {
    open();
    // Once the fixture's reference is dropped, an expired weak pointer proves that nothing else
    // owns the coordinator: not the controller, not the notification center, not the completion
    // held by the facade.
    std::weak_ptr<VelkContinueWatchingCoordinator> weak = coordinator;
    coordinator.reset();
    EXPECT_TRUE(weak.expired());
    // Answering now calls a completion whose coordinator is gone. It must do no harm and change
    // nothing, so the spinner started by the load keeps turning.
    answer(0, Recent::success(threeInProgress()));
    EXPECT_EQ(vc->viewModel(), VelkContinueWatchingViewModel::empty());
    EXPECT_TRUE(spinning());
}

// ---- the cards

TEST_F(ContinueWatchingCoordinatorTest, CompactWidthShowsOneCardRowPerEpisodeAndAFullBarBeyondTheEnd) {
    open();
    answer(0, Recent::success(threeInProgress()));
    // The test relies on the default environment being compact; this stops it early if that
    // changes, since the row counts below hold for that layout alone.
    ASSERT_FALSE(vc->viewModel()->isRegularWidth());
    auto& table = *vc->tableView();
    ASSERT_EQ(table.numberOfSections(), 2u);
    EXPECT_EQ(table.numberOfRows(0), 1u) << "the heading";
    ASSERT_EQ(table.numberOfRows(1), 3u);
    std::vector<float> bars;
    for (std::size_t row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<VelkCardTableCell>(table.cellForRow(IndexPath::forRow(row, 1)));
        ASSERT_TRUE(cell) << "row " << row;
        bars.push_back(cell->card()->resumeProgressView->progress());
    }
    // Episode e0 stands at 600 of 1,800 s, a third of the bar.
    EXPECT_FLOAT_EQ(bars[0], 600.0f / 1800.0f);
    EXPECT_FLOAT_EQ(bars[1], 1.0f) << "2,000 of 1,800 s fills the bar, no more";
    // The seconds keep the stored 2,000 although the bar stops at 1: the limit applies to the
    // drawing, not to the view model's values.
    EXPECT_EQ(vc->viewModel()->progressSeconds(IndexPath::forRow(1, 1)), std::optional<std::uint64_t>(2000));

    std::vector<std::string> links;
    struct Links final : VelkContinueWatchingViewControllerDelegate {
        std::vector<std::string>* out;
        void didSelectNavigationLink(const VelkLink& link) override { out->push_back(link.path); }
        void viewDidAppear() override {}
        void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) override {}
    };
    // The controller is given a weak pointer, so this local must own the recorder until the
    // selections are done.
    auto recorder = std::make_shared<Links>();
    recorder->out = &links;
    vc->setDelegate(std::weak_ptr<VelkContinueWatchingViewControllerDelegate>(recorder));
    // The first selection hits the heading in section 0, the second the third card in section 1.
    // One recorded link, that of e2, shows that the first was ignored.
    vc->didSelectRow(table, IndexPath::forRow(0, 0));
    vc->didSelectRow(table, IndexPath::forRow(2, 1));
    EXPECT_EQ(links, (std::vector<std::string>{"tovix://show/e2?play=1"})) << "the heading opens nothing";
}

TEST_F(ContinueWatchingCoordinatorTest, RegularWidthShowsTheCardsAsOneRailRow) {
    // Must come before open(), which takes the window's frame from the environment's metrics.
    platform::ui::Environment::shared()->applyPreset(platform::ui::EnvironmentPreset::tablet);
    open();
    answer(0, Recent::success(threeInProgress()));
    ASSERT_TRUE(vc->viewModel()->isRegularWidth());
    auto& table = *vc->tableView();
    ASSERT_EQ(table.numberOfSections(), 2u);
    // The three cards share a single table row here, where the compact layout gives each its own.
    ASSERT_EQ(table.numberOfRows(1), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkAggregationTableCell>(table.cellForRow(IndexPath::forRow(0, 1))));
}

} // namespace
