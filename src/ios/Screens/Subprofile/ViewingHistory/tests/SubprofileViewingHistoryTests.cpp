// One sub-profile's viewing history: the grid metrics as a table, the view model and its cards,
// the header and the empty view, the top alignment of a row, the screen (states, confirmation,
// cards, when the metrics are recomputed, closing) and the coordinator over a recording
// user-data facade (load, clear, no user manager, a released coordinator), plus the two
// requests the real facade sends to a loopback user-data service.
#include "src/shared/Core/tests/ImmediateUserState.hpp"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/tovix/tests/support/BlankCollectionItem.hpp"
#include "src/ios/Screens/Subprofile/Components/tests/SubprofileScreenTestSupport.hpp"
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryCoordinator.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"

namespace subprofile_viewing_history_tests {
namespace {

using namespace tovix;
using platform::ui::AlertActionStyle;
using platform::ui::AlertController;
using platform::ui::ContentSizeCategory;
using platform::ui::EnvironmentPreset;
using platform::ui::Size;
using platform::ui::TraitCollection;
using platform::ui::UserInterfaceSizeClass;

// A history entry: a title, a subtitle and a thumbnail, each optional.
class Entry final : public restkittest::BlankCollectionItem {
public:
    Entry(std::optional<std::string> title, std::optional<std::string> subtitle,
          std::optional<std::string> thumbnail)
        : title_(std::move(title)), subtitle_(std::move(subtitle)), thumbnail_(std::move(thumbnail)) {}
    // title and displayTitle give the same text, so a test sees the same string whichever of the
    // two the code under test reads.
    std::optional<std::string> title() const override { return title_; }
    std::optional<std::string> displayTitle() const override { return title_; }
    std::optional<std::string> thumbnail() const override { return thumbnail_; }
    std::optional<std::string> displaySubtitle() const override { return subtitle_; }

private:
    std::optional<std::string> title_, subtitle_, thumbnail_;
};

// The title also names the picture: entry("River") has a thumbnail ending in /i/River.jpg. The /i/
// part matters to the card test, which looks for its absence after resizing.
restkit::MixedItem entry(const std::string& title) {
    return std::make_shared<Entry>(title, "Series 1 Episode 1", "https://img.test/i/" + title + ".jpg");
}

// `screen` in a full-screen navigation controller presented over a new base screen in a new key
// window, each step settled.
template <class Settle>
void presentOverBase(const std::shared_ptr<platform::ui::ViewController>& screen,
                     std::shared_ptr<platform::ui::ViewController>& base,
                     std::shared_ptr<platform::ui::Window>& window,
                     std::shared_ptr<platform::ui::NavigationController>& navigation, Settle settle) {
    // base, window and navigation are out-parameters, so the caller's members own them after this
    // returns. base is what presents the screen, which lets tests detect closing by
    // base->presentedViewController() becoming null.
    base = platform::ui::ViewController::create();
    window = platform::ui::Window::create();
    window->setRootViewController(base);
    window->makeKeyAndVisible();
    // Settling here puts the window and base on screen before base is asked to present anything.
    settle();
    navigation = platform::ui::NavigationController::create(screen);
    navigation->modalPresentationStyle = platform::ui::ModalPresentationStyle::fullScreen;
    base->present(navigation, false);
    settle();
}

// ---- metrics

struct LayoutCase {
    // The name becomes the test's suffix. The size class, text size, device and width are the
    // inputs; the item size and what follows it are the expected metrics.
    std::string name;
    UserInterfaceSizeClass sizeClass;
    ContentSizeCategory text;
    EnvironmentPreset device;
    double width;
    Size itemSize;
    double inset;
    bool vertical;
    double emptyTopInset;
    double emptySpacing;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. A failure then prints the row's name instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}
class SubprofileHistoryLayout : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SubprofileHistoryLayout, FitsTheColumnsToTheWidth) {
    const auto& c = GetParam();
    // The device goes into the shared environment before the layout is built, because the layout's
    // own arguments carry only the traits and the width.
    platform::ui::Environment::setShared(platform::ui::Environment::create(c.device));
    TraitCollection traits;
    traits.horizontalSizeClass = c.sizeClass;
    traits.preferredContentSizeCategory = c.text;
    const SubprofileViewingHistoryLayout layout(traits, c.width);
    EXPECT_EQ(layout.itemSize, c.itemSize);
    // The inset may be the result of a division, so this comparison tolerates a few units of
    // floating-point rounding, unlike the exact ones around it.
    EXPECT_DOUBLE_EQ(layout.horizontalInset, c.inset);
    EXPECT_EQ(layout.isVerticalCellLayout, c.vertical);
    // This width is expected to be 343 in every row, whatever the size class or screen width, so
    // it is a constant here and not a column of the table.
    EXPECT_EQ(layout.emptyViewWidth, 343);
    EXPECT_EQ(layout.emptyViewTopInset, c.emptyTopInset);
    EXPECT_EQ(layout.emptyViewSpacing, c.emptySpacing);
}

constexpr auto compact = UserInterfaceSizeClass::compact;
constexpr auto regular = UserInterfaceSizeClass::regular;
constexpr auto normalText = ContentSizeCategory::large;
constexpr auto largeText = ContentSizeCategory::accessibilityLarge;
// The widths and insets can be checked by hand. A single column fills what the insets leave: 320 -
// 2 * 16 = 288, 560 - 2 * 16 = 528 and 600 - 2 * 80 = 440. The two rows with 160-point cards leave
// 576 points between the insets: 600 - 2 * 12 and 1024 - 2 * 224. Compact width with normal text
// is the one combination expected to use the horizontal cell.
INSTANTIATE_TEST_SUITE_P(
    Table, SubprofileHistoryLayout,
    ::testing::Values(
        LayoutCase{"Compact320", compact, normalText, EnvironmentPreset::phonePortrait, 320, {288, 90}, 16, false, 28, 48},
        LayoutCase{"Compact375", compact, normalText, EnvironmentPreset::phonePortrait, 375, {343, 90}, 16, false, 28, 48},
        LayoutCase{"CompactLargeText", compact, largeText, EnvironmentPreset::phonePortrait, 375, {343, 90}, 16, true, 28,
                   48},
        LayoutCase{"Regular600", regular, normalText, EnvironmentPreset::phonePortrait, 600, {160, 170}, 12, true, 40, 80},
        LayoutCase{"Regular560", regular, normalText, EnvironmentPreset::phonePortrait, 560, {528, 170}, 16, true, 40, 80},
        LayoutCase{"RegularLargeText", regular, largeText, EnvironmentPreset::phonePortrait, 600, {440, 170}, 80, true,
                   40, 80},
        LayoutCase{"RegularLandscape", regular, normalText, EnvironmentPreset::tablet, 1024, {160, 170}, 224, true, 64,
                   80}),
    [](const auto& info) { return info.param.name; });

// ---- view model

TEST(SubprofileHistoryViewModel, AnEmptyHistoryKeepsItsName) {
    // The name has to survive without entries, since it is stored apart from them.
    const SubprofileViewingHistoryViewModel named({}, std::string("Bo"));
    EXPECT_EQ(named.numberOfItems(), 0u);
    EXPECT_TRUE(named.isEmpty());
    EXPECT_EQ(named.displayName(), "Bo");
    // A missing name stays missing and is not turned into an empty string; the screen decides how
    // to word its message without one.
    EXPECT_FALSE(SubprofileViewingHistoryViewModel({}, std::nullopt).displayName());
}

// Two entries make 0 and 1 the valid indices. The test takes the nearest invalid index on each
// side, -1 and 2, and then the last valid one, so an off-by-one in the range check shows up.
TEST(SubprofileHistoryViewModel, CardsOutsideTheEntriesAreNone) {
    const SubprofileViewingHistoryViewModel model({entry("A"), entry("B")}, std::string("Bo"));
    EXPECT_EQ(model.numberOfItems(), 2u);
    EXPECT_FALSE(model.isEmpty());
    EXPECT_FALSE(model.cardDataSource(-1, false));
    EXPECT_FALSE(model.cardDataSource(2, false));
    EXPECT_TRUE(model.cardDataSource(1, false));
}

TEST(SubprofileHistoryViewModel, ACardShowsTheTextsInWhiteOnAsManyLinesAsTheyNeed) {
    const SubprofileViewingHistoryViewModel model({entry("River")}, std::nullopt);
    auto card = model.cardDataSource(0, true);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isVerticalLayout());
    EXPECT_EQ(card->primaryTextStyleItem()->text, "River");
    EXPECT_EQ(card->primaryTextStyleItem()->style, plume::PlumeTextStyleName::bodyBold);
    EXPECT_EQ(card->primaryTextStyleItem()->color, platform::ui::Color::white());
    EXPECT_EQ(card->secondaryTextStyleItem()->text, "Series 1 Episode 1");
    EXPECT_EQ(card->secondaryTextStyleItem()->style, plume::PlumeTextStyleName::utility);
    // Zero lines means no limit, as for a UIKit label, so long titles wrap instead of being cut.
    EXPECT_EQ(card->primaryTextNumberOfLines(), 0);
    EXPECT_EQ(card->secondaryTextNumberOfLines(), 0);
    EXPECT_TRUE(card->ignoreTopReservedPaddingForStatus());
    EXPECT_TRUE(card->hideLabelStackTopSpacer());
    EXPECT_EQ(card->theme().value(), VelkBrandThemeCase::defaultTheme);
    ASSERT_TRUE(card->imagePath());
    // The entry's own thumbnail contains /i/, so its absence shows that the card holds the path
    // rewritten by the resizing step and not the original. The path is printed when this fails.
    EXPECT_EQ(card->imagePath()->find("/i/"), std::string::npos) << *card->imagePath();
    // The card does not override the progress, so this checks the default it inherits: no progress
    // is reported for a history entry.
    EXPECT_FALSE(card->progressPercentage());
    // The orientation belongs to the request and not to the view model: the same entry gave a
    // vertical card above and gives a horizontal one here.
    EXPECT_FALSE(model.cardDataSource(0, false)->isVerticalLayout());
}

// An entry without content still gets a card, so the number of cards matches the number of items.
// The two texts fall back to empty strings, while the image path stays absent.
TEST(SubprofileHistoryViewModel, AnEntryWithoutTextsOrPictureGetsEmptyTextsAndNoImage) {
    const SubprofileViewingHistoryViewModel model({std::make_shared<Entry>(std::nullopt, std::nullopt, std::nullopt)},
                                                  std::nullopt);
    auto card = model.cardDataSource(0, false);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->primaryTextStyleItem()->text, "");
    EXPECT_EQ(card->secondaryTextStyleItem()->text, "");
    EXPECT_FALSE(card->imagePath());
}

// ---- header and empty view

struct Taps : SubprofileViewingHistoryHeaderViewDelegate, SubprofileViewingHistoryEmptyViewDelegate {
    // One object serves both views, with a counter for each, so a tap that reached the wrong
    // delegate method would show in the other count.
    int clear = 0, back = 0;
    void didTapClearButton() override { ++clear; }
    void didTapEmptyViewCTAButton() override { ++back; }
};

TEST(SubprofileHistoryViews, TheHeaderAndTheEmptyViewTellTheirDelegateOnly) {
    auto header = SubprofileViewingHistoryHeaderView::create();
    auto empty = SubprofileViewingHistoryEmptyView::create();
    EXPECT_EQ(SubprofileViewingHistoryHeaderView::reuseIdentifier(), "SubprofileViewingHistoryHeaderView_Id");
    EXPECT_EQ(header->titleLabel()->text(), "Viewing history");
    EXPECT_EQ(header->button()->accessibilityLabel(), "CLEAR VIEWING HISTORY");
    EXPECT_EQ(empty->titleLabel()->text(), "Viewing history");
    EXPECT_EQ(empty->descriptionLabel()->text(), "Your viewing history is empty");
    EXPECT_EQ(empty->button()->accessibilityLabel(), "BACK TO EDIT PROFILE");
    // These taps happen while no delegate is set. They must do no harm, and the final counts of 1
    // show that they are not delivered later, once a delegate is there.
    header->button()->tap();
    empty->button()->tap();
    auto taps = std::make_shared<Taps>();
    header->delegate = taps;
    empty->delegate = taps;
    header->button()->tap();
    empty->button()->tap();
    EXPECT_EQ(taps->clear, 1);
    EXPECT_EQ(taps->back, 1);
}

TEST(SubprofileHistoryViews, TheEmptyViewsSpacingsFollowTheLayout) {
    auto empty = SubprofileViewingHistoryEmptyView::create();
    // The two values differ so that swapping them would fail: 28 is expected after the title and
    // 48 after the description. They match the compact rows of the metrics table.
    empty->updateSpacing(28, 48);
    EXPECT_EQ(empty->stackView()->customSpacing(empty->titleLabel()), 28);
    EXPECT_EQ(empty->stackView()->customSpacing(empty->descriptionLabel()), 48);
}

// ---- top alignment

class SubprofileTopAlignment : public platform::ui::tests::UiTest {};

// Three cards in a row of 500 points, of heights 100, 60 and 80, under a 50-point header.
class MixedHeights final : public platform::ui::CollectionViewDataSource,
                           public platform::ui::CollectionViewDelegateFlowLayout {
public:
    // One section is enough, so the section argument is ignored.
    std::size_t numberOfItems(platform::ui::CollectionView&, std::size_t) override { return 3; }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(platform::ui::CollectionView& c,
                                                                  const platform::ui::IndexPath& ip) override {
        return c.dequeueReusableCell("card", ip);
    }
    std::optional<Size> sizeForItem(platform::ui::CollectionView&, platform::ui::CollectionViewLayout&,
                                    const platform::ui::IndexPath& ip) override {
        // Three cards of 150 and two gaps of 10 take 470 of the 500 points, so all three fit in
        // one row. Their different heights are what makes the alignment visible.
        return Size{150, ip.item == 0 ? 100.0 : ip.item == 1 ? 60.0 : 80.0};
    }
};

// A standard flow layout centres shorter cells in their row. Here the row is 100 high and starts
// at 50 under the header, so centring would put the tops at 50, 70 and 60. Top alignment must give
// 50 for all three, and must not move the header along with the cells.
TEST_F(SubprofileTopAlignment, CardsOfOneRowShareItsTopWhileTheHeaderStays) {
    auto layout = std::make_shared<TopAlignedCollectionViewFlowLayout>();
    layout->minimumInteritemSpacing = 10;
    layout->headerReferenceSize = {500, 50};
    auto grid = platform::ui::CollectionView::create({0, 0, 500, 800}, layout);
    grid->registerClass<platform::ui::CollectionViewCell>("card");
    auto source = std::make_shared<MixedHeights>();
    grid->setDataSource(source);
    grid->setDelegate(source);
    // The layout pass has to run first, so that the layout has asked the source for its counts and
    // sizes before its attributes are read.
    grid->layoutIfNeeded();
    auto attributes = layout->layoutAttributesForElements({0, 0, 500, 800});
    std::vector<double> tops;
    std::optional<platform::ui::Rect> header;
    // The attributes hold cells and the header together. They are separated by category, because
    // the header is expected at 0 and would spoil the list of cell tops.
    for (const auto& a : attributes) {
        if (a.representedElementCategory == platform::ui::CollectionElementCategory::cell)
            tops.push_back(a.frame.origin.y);
        else
            header = a.frame;
    }
    EXPECT_EQ(tops, (std::vector<double>{50, 50, 50}));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->origin.y, 0);
    EXPECT_EQ(header->size.height, 50);
}

// ---- the screen

class SubprofileHistoryScreen : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Registered after the base set-up and before a test makes its screen, since these screens
        // fill their grid with VelkCardCollectionCell.
        registerVelkCardViewLayout();
    }
    void TearDown() override {
        // The window is let go before the base class tears down, while the environment it was
        // shown in is still set up.
        window.reset();
        UiTest::TearDown();
    }
    // The delegate is set before presentation, so callbacks during loading and appearing would be
    // recorded too. The user state updater is removed here; the test of the reported screen event
    // sets its own and does not use this helper.
    void show() {
        screen = SubprofileViewingHistoryViewController::create();
        screen->userStateUpdater = nullptr;
        screen->delegate = delegate;
        presentOverBase(screen, base, window, navigation, [this] { runUntilIdle(); });
    }
    // Null both when nothing is presented and when the presented controller is not an alert, so
    // EXPECT_FALSE(alert()) covers either case.
    std::shared_ptr<AlertController> alert() const {
        return std::dynamic_pointer_cast<AlertController>(screen->presentedViewController());
    }
    // Stands in for the coordinator. It counts clear requests and keeps the dismissed controllers
    // themselves, so that a test can check which one was reported and not just how many.
    struct Delegate : SubprofileViewingHistoryViewControllerDelegate {
        int clears = 0;
        std::vector<std::shared_ptr<platform::ui::ViewController>> dismissed;
        void didRequestClearViewingHistory() override { ++clears; }
        void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& c) override {
            dismissed.push_back(c);
        }
    };
    // The screen refers to its delegate weakly, as the lock() in a coordinator test below shows,
    // so the fixture must own it for as long as the screen is in use.
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
    std::shared_ptr<SubprofileViewingHistoryViewController> screen;
    std::shared_ptr<platform::ui::ViewController> base;
    std::shared_ptr<platform::ui::NavigationController> navigation;
    std::shared_ptr<platform::ui::Window> window;
};

// Until a view model arrives the screen cannot know whether the history is empty, so neither the
// grid nor the empty view is hidden. A tap on clear in this state must not bring up the
// confirmation.
TEST_F(SubprofileHistoryScreen, BeforeTheFirstViewModelNothingIsHiddenAndClearDoesNothing) {
    show();
    EXPECT_FALSE(screen->collectionView()->isHidden());
    EXPECT_FALSE(screen->emptyView()->isHidden());
    screen->didTapClearButton();
    runUntilIdle();
    EXPECT_FALSE(alert());
    auto close = screen->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->accessibilityLabel(), "close");
}

TEST_F(SubprofileHistoryScreen, EntriesShowAsStaticCardsUnderTheHeader) {
    show();
    screen->updateViewModel(std::make_shared<SubprofileViewingHistoryViewModel>(
        std::vector<restkit::MixedItem>{entry("River"), entry("Town")}, std::string("Bo")));
    runUntilIdle();
    EXPECT_FALSE(screen->collectionView()->isHidden());
    EXPECT_TRUE(screen->emptyView()->isHidden());
    EXPECT_FALSE(screen->collectionView()->allowsSelection);
    // One size is estimated for each entry, and its width comes from the computed metrics. The
    // height is not checked here, as it is left to the card's content.
    ASSERT_EQ(screen->estimatedCellSizes().size(), 2u);
    EXPECT_EQ(screen->estimatedCellSizes()[0].width, screen->layout().itemSize.width);
    auto cells = screen->collectionView()->visibleCells();
    ASSERT_EQ(cells.size(), 2u);
    for (const auto& cell : cells) {
        ASSERT_TRUE(std::dynamic_pointer_cast<VelkCardCollectionCell>(cell));
        // Assistive technology should announce a card as text and not as something to press, in
        // line with the selection being switched off above.
        EXPECT_EQ(cell->accessibilityTraits(), platform::ui::AccessibilityTraits::staticText());
    }
    ASSERT_TRUE(screen->headerView());
    // Disabling the screen has to reach the header, which carries the clear button. The
    // coordinator tests rely on this while a clear is running.
    screen->setUserInteractionEnabled(false);
    EXPECT_FALSE(screen->headerView()->isUserInteractionEnabled());
}

// The count is followed through the test: 1 after loading, still 1 after a plain layout pass, 2
// after a view model, and more than 2 after the device turns.
TEST_F(SubprofileHistoryScreen, TheMetricsAreRecomputedOnlyOnLoadViewModelAndTransitions) {
    show();
    const int loaded = screen->layoutRefreshCount();
    EXPECT_EQ(loaded, 1);
    // Marking the view first is necessary, because layoutIfNeeded does nothing on a view that
    // needs no layout.
    screen->view()->setNeedsLayout();
    screen->view()->layoutIfNeeded();
    EXPECT_EQ(screen->layoutRefreshCount(), loaded) << "an ordinary layout pass";
    screen->updateViewModel(std::make_shared<SubprofileViewingHistoryViewModel>(std::vector<restkit::MixedItem>{entry("A")},
                                                                                std::nullopt));
    EXPECT_EQ(screen->layoutRefreshCount(), loaded + 1);
    platform::ui::Environment::shared()->applyPreset(EnvironmentPreset::phoneLandscape);
    runUntilIdle();
    // Only an increase is required, which leaves open how many times a single transition refreshes
    // the metrics.
    EXPECT_GT(screen->layoutRefreshCount(), loaded + 1);
}

TEST_F(SubprofileHistoryScreen, AnEmptyHistoryShowsTheEmptyViewWhoseButtonClosesTheScreen) {
    show();
    screen->updateViewModel(std::make_shared<SubprofileViewingHistoryViewModel>(std::vector<restkit::MixedItem>{},
                                                                                std::string("Bo")));
    // These are checked without settling first, so the switch between grid and empty view has to
    // happen inside updateViewModel itself.
    EXPECT_TRUE(screen->collectionView()->isHidden());
    EXPECT_FALSE(screen->emptyView()->isHidden());
    screen->didTapClearButton();
    runUntilIdle();
    EXPECT_FALSE(alert()) << "nothing to clear";
    screen->emptyView()->button()->tap();
    // Closing is asynchronous, so the test waits until base presents nothing, then settles once
    // more so that the dismissal report can arrive.
    ASSERT_TRUE(runUntil([&] { return !base->presentedViewController(); }));
    runUntilIdle();
    ASSERT_EQ(delegate->dismissed.size(), 1u);
    // The report names the history screen and not the navigation controller around it, although it
    // is the latter that base presented.
    EXPECT_EQ(delegate->dismissed[0], screen);
}

struct ConfirmCase {
    // displayName goes into the view model, and message is the complete alert text expected for
    // it.
    std::string name;
    std::optional<std::string> displayName;
    std::string message;
};
void PrintTo(const ConfirmCase& c, std::ostream* os) {
    *os << c.name;
}
class SubprofileHistoryConfirmation : public SubprofileHistoryScreen, public ::testing::WithParamInterface<ConfirmCase> {};

// Goes through the dialog twice on one screen. Cancel must leave the delegate untouched and the
// screen able to ask again; only Clear reports the request, and exactly once. The screen itself
// clears nothing, it just passes the decision on.
TEST_P(SubprofileHistoryConfirmation, AsksBeforeClearing) {
    show();
    screen->updateViewModel(std::make_shared<SubprofileViewingHistoryViewModel>(std::vector<restkit::MixedItem>{entry("A")},
                                                                                GetParam().displayName));
    screen->didTapClearButton();
    runUntilIdle();
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Clear viewing history");
    EXPECT_EQ(shown->message, GetParam().message);
    ASSERT_EQ(shown->actions().size(), 2u);
    // Order and style are both part of the expectation: Cancel comes first with the cancel style,
    // and Clear has the default style, not the destructive one.
    EXPECT_EQ(shown->actions()[0]->title(), "Cancel");
    EXPECT_EQ(shown->actions()[0]->style(), AlertActionStyle::cancel);
    EXPECT_EQ(shown->actions()[1]->title(), "Clear");
    EXPECT_EQ(shown->actions()[1]->style(), AlertActionStyle::default_);
    shown->tapAction("Cancel");
    runUntilIdle();
    EXPECT_EQ(delegate->clears, 0);
    screen->didTapClearButton();
    runUntilIdle();
    ASSERT_TRUE(alert());
    alert()->tapAction("Clear");
    runUntilIdle();
    EXPECT_EQ(delegate->clears, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SubprofileHistoryConfirmation,
    ::testing::Values(ConfirmCase{"Named", "Bo",
                                  "This will remove the continue watching items and viewing history associated with "
                                  "Bo\u2019s profile"},
                      ConfirmCase{"Nameless", std::nullopt,
                                  "This will remove the continue watching items and viewing history associated with "
                                  "\u2019s profile"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SubprofileHistoryScreen, EachAppearanceReportsClearViewingHistory) {
    // The recorder has to exist before the screen appears, or the event posted on appearance would
    // be missed.
    analytics::events_test::PostedEvents posted;
    screen = SubprofileViewingHistoryViewController::create();
    // This updater replaces the null one used by show(), which is why the test sets up its window
    // by hand.
    screen->userStateUpdater = std::make_shared<tovix::testsupport::ImmediateUserState>();
    window = platform::ui::Window::create();
    window->setRootViewController(platform::ui::NavigationController::create(screen));
    window->makeKeyAndVisible();
    runUntilIdle();
    std::vector<std::string> uris;
    // Other events may be posted as well, so the list is narrowed to screen views. A URI that is
    // not a string is recorded as "?", which makes the comparison below fail with a readable
    // value. One appearance must give exactly one entry.
    for (const auto& p : posted.all())
        if (p.name == "Screen.Viewed")
            uris.push_back(p.context.find("URI")->asString().value_or("?"));
    EXPECT_EQ(uris, std::vector<std::string>{"tovix://screen/clear-viewing-history"});
}

// ---- the coordinator over a recording facade

class RecordingFacade final : public VelkQuilloInteractable {
public:
    // These tests never need an account, because both requests are overridden below and answered
    // by hand.
    std::shared_ptr<const VelkQuilloUser> user() const override { return nullptr; }
    void listViewingHistory(std::uint64_t limit, const std::optional<std::string>& subprofileId,
                            Completion<Items> completion) override {
        // Each call is noted as one line of text, such as "list 100 bo-uid", with "-" for a
        // missing sub-profile. The completion is stored and not called, so a test can look at the
        // screen while the request is still pending.
        calls.push_back("list " + std::to_string(limit) + " " + subprofileId.value_or("-"));
        lists.push_back(std::move(completion));
    }
    void clearAllVideoProgress(const std::optional<restkit::Subprofile>& subprofile, Completion<bool> completion) override {
        calls.push_back("clear " + (subprofile ? subprofile->uid() : std::string("-")));
        clears.push_back(std::move(completion));
    }
    // The calls are kept in one list across both kinds of request, so comparing it checks their
    // order and also that nothing else was asked for.
    std::vector<std::string> calls;
    std::vector<Completion<Items>> lists;
    std::vector<Completion<bool>> clears;
};

using ItemsResult = platform::Result<VelkQuilloInteractable::Items, VelkQuilloInteractError>;
using BoolResult = platform::Result<bool, VelkQuilloInteractError>;

class SubprofileHistoryCoordinator : public SubprofileHistoryScreen {
protected:
    // Builds the coordinator, presents its screen and starts it, leaving the list request
    // unanswered. Presentation comes before start() because without a user manager the alert is
    // shown during the start, and needs a screen in a window to appear on.
    void start(bool withUserManager = true) {
        // The flag is shared with the supplier below, which reads it at each call. A test can
        // therefore take the user manager away after the coordinator has been made.
        hasUserManager = std::make_shared<bool>(withUserManager);
        coordinator = SubprofileViewingHistoryCoordinator::create(
            VelkScreenType::subprofileViewingHistory(bo),
            [facade = facade_, has = hasUserManager]() -> std::shared_ptr<VelkQuilloInteractable> {
                return *has ? facade : nullptr;
            });
        ASSERT_TRUE(coordinator);
        screen = coordinator->viewingHistoryViewController();
        screen->userStateUpdater = nullptr;
        presentOverBase(screen, base, window, navigation, [this] { runUntilIdle(); });
        coordinator->delegate = parent;
        coordinator->start();
        runUntilIdle();
    }
    void answerList(ItemsResult result) {
        // Calling back() on an empty vector is undefined, so a missing request ends the helper
        // here. A fatal assertion leaves only this function, though, and the calling test goes on.
        ASSERT_FALSE(facade_->lists.empty());
        facade_->lists.back()(std::move(result));
        runUntilIdle();
    }
    void answerClear(BoolResult result) {
        ASSERT_FALSE(facade_->clears.empty());
        facade_->clears.back()(std::move(result));
        runUntilIdle();
    }
    void loadTwo() {
        answerList(ItemsResult::success({entry("Quiz"), entry("Boats")}));
        // The header is there once the entries have been laid out. The clear tests dereference it
        // right after this call.
        ASSERT_TRUE(screen->headerView());
    }
    struct Parent : VelkCoordinatorDismissable {
        std::vector<std::shared_ptr<VelkCoordinator>> dismissed;
        void didRequestDismiss(const std::shared_ptr<VelkCoordinator>& c) override { dismissed.push_back(c); }
    };

    // The uid is what the requests must carry, and the display name is what the loaded view model
    // must show.
    const restkit::Subprofile bo = subprofiletest::profile("bo-uid", {.displayName = "Bo", .isChild = true});
    std::shared_ptr<RecordingFacade> facade_ = std::make_shared<RecordingFacade>();
    std::shared_ptr<bool> hasUserManager;
    std::shared_ptr<Parent> parent = std::make_shared<Parent>();
    std::shared_ptr<SubprofileViewingHistoryCoordinator> coordinator;
};

TEST_F(SubprofileHistoryCoordinator, OnlyTheHistoryScreenTypeMakesACoordinator) {
    // Another screen type yields null instead of a coordinator with nothing to show, even though
    // it carries the same sub-profile.
    EXPECT_FALSE(SubprofileViewingHistoryCoordinator::create(VelkScreenType::subprofileEdit(bo)));
    auto made = SubprofileViewingHistoryCoordinator::create(VelkScreenType::subprofileViewingHistory(bo));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->rootViewController(), made->viewingHistoryViewController());
    // The screen is connected to its coordinator on creation, before start(). The delegate is a
    // weak reference, so the two do not keep each other alive.
    EXPECT_EQ(made->viewingHistoryViewController()->delegate.lock(), made);
}

TEST_F(SubprofileHistoryCoordinator, LoadsTheLatestHundredOfTheSubprofileWhileSpinning) {
    start();
    // One request only, for up to 100 entries of this sub-profile. It is still unanswered at this
    // point, so the indicator must be running.
    EXPECT_EQ(facade_->calls, std::vector<std::string>{"list 100 bo-uid"});
    EXPECT_TRUE(screen->loadingIndicator()->isAnimating());
    loadTwo();
    EXPECT_FALSE(screen->loadingIndicator()->isAnimating());
    ASSERT_TRUE(screen->viewModel());
    EXPECT_EQ(screen->viewModel()->numberOfItems(), 2u);
    EXPECT_EQ(screen->viewModel()->displayName(), "Bo");
}

TEST_F(SubprofileHistoryCoordinator, AnEmptyHistoryShowsTheEmptyView) {
    start();
    // An empty list is a successful answer: it leads to the empty view and not to the failure
    // alert.
    answerList(ItemsResult::success({}));
    EXPECT_TRUE(screen->collectionView()->isHidden());
    EXPECT_FALSE(screen->emptyView()->isHidden());
}

struct LoadFailureCase {
    std::string name;
    // When false, the supplier returns null and the load fails without a request being made.
    bool withUserManager;
};
void PrintTo(const LoadFailureCase& c, std::ostream* os) {
    *os << c.name;
}
class SubprofileHistoryLoadFailure : public SubprofileHistoryCoordinator, public ::testing::WithParamInterface<LoadFailureCase> {};

// Both causes must end the same way for the user: the indicator stops, the generic alert appears,
// and Ok closes the screen.
TEST_P(SubprofileHistoryLoadFailure, ShowsTheGenericAlertWhoseOkClosesTheScreen) {
    start(GetParam().withUserManager);
    // Without a user manager there is no stored completion to answer; the failure has already been
    // shown by the time start() returns.
    if (GetParam().withUserManager)
        answerList(ItemsResult::failure(VelkQuilloInteractError::userNotLoggedIn()));
    EXPECT_FALSE(screen->loadingIndicator()->isAnimating());
    auto shown = alert();
    ASSERT_TRUE(shown);
    // The helper's fatal assertions would otherwise end just the helper; this wrapper stops the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(subprofiletest::expectGenericAlert(*shown));
    std::weak_ptr<SubprofileViewingHistoryCoordinator> weak = coordinator;
    // Drops the fixture's own reference while the alert is up. The coordinator has to live on
    // through the alert, because its Ok handler still has to close the screen and tell the parent.
    coordinator.reset();
    EXPECT_FALSE(weak.expired()) << "the alert keeps the coordinator until it is gone";
    shown->tapAction("Ok");
    ASSERT_TRUE(runUntil([&] { return !base->presentedViewController(); }));
    runUntilIdle();
    EXPECT_EQ(parent->dismissed.size(), 1u) << "the dismissal reaches the routing coordinator";
}

INSTANTIATE_TEST_SUITE_P(Table, SubprofileHistoryLoadFailure,
                         ::testing::Values(LoadFailureCase{"ServiceFailure", true},
                                           LoadFailureCase{"NoUserManager", false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SubprofileHistoryCoordinator, ASuccessfulClearShowsTheEmptyStateWithoutAReload) {
    start();
    loadTwo();
    // Called directly, as the screen does after the confirmation, so no dialog is involved here.
    coordinator->didRequestClearViewingHistory();
    EXPECT_TRUE(screen->loadingIndicator()->isAnimating());
    // While the clear is pending the header takes no touches, so the clear button cannot start a
    // second request. Both outcomes must switch it on again.
    EXPECT_FALSE(screen->headerView()->isUserInteractionEnabled());
    answerClear(BoolResult::success(true));
    EXPECT_FALSE(screen->loadingIndicator()->isAnimating());
    EXPECT_TRUE(screen->headerView()->isUserInteractionEnabled());
    EXPECT_TRUE(screen->viewModel()->isEmpty());
    EXPECT_FALSE(screen->emptyView()->isHidden());
    // There is no second "list" call, so the empty view model comes from the coordinator itself
    // and not from the service.
    EXPECT_EQ(facade_->calls, (std::vector<std::string>{"list 100 bo-uid", "clear bo-uid"}));
}

struct ClearFailureCase {
    std::string name;
    // The load always succeeds here; this says whether the user manager is still there when the
    // clear is requested.
    bool withUserManager;
};
void PrintTo(const ClearFailureCase& c, std::ostream* os) {
    *os << c.name;
}
class SubprofileHistoryClearFailure : public SubprofileHistoryCoordinator, public ::testing::WithParamInterface<ClearFailureCase> {};

TEST_P(SubprofileHistoryClearFailure, KeepsTheContentAndShowsTheAlertWithOk) {
    start();
    loadTwo();
    // Kept to compare by pointer later: after a failed clear the screen must hold the very same
    // view model, not an equal one made anew.
    auto shownModel = screen->viewModel();
    *hasUserManager = GetParam().withUserManager; // the user manager may go away after the load
    coordinator->didRequestClearViewingHistory();
    if (GetParam().withUserManager)
        answerClear(BoolResult::failure(VelkQuilloInteractError::general("down")));
    else
        runUntilIdle();
    // Without a user manager the facade must not be reached at all, so no clear is recorded;
    // otherwise there is exactly one.
    EXPECT_EQ(facade_->clears.size(), GetParam().withUserManager ? 1u : 0u);
    EXPECT_FALSE(screen->loadingIndicator()->isAnimating());
    EXPECT_TRUE(screen->headerView()->isUserInteractionEnabled());
    EXPECT_EQ(screen->viewModel(), shownModel);
    EXPECT_FALSE(screen->collectionView()->isHidden());
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title(), "Something went wrong");
    ASSERT_EQ(shown->actions().size(), 1u);
    // This alert spells its button "OK", while the one for a failed load is tapped as "Ok".
    // Actions are found by title, so the difference matters in tests.
    EXPECT_EQ(shown->actions()[0]->title(), "OK");
}

INSTANTIATE_TEST_SUITE_P(Table, SubprofileHistoryClearFailure,
                         ::testing::Values(ClearFailureCase{"ServiceFailure", true},
                                           ClearFailureCase{"NoUserManager", false}),
                         [](const auto& info) { return info.param.name; });

// Shows that a pending request does not keep the coordinator alive. The completion is copied out
// first, the last reference is dropped, and the answer then arrives with nobody left to use it: no
// view model is set and no alert appears.
TEST_F(SubprofileHistoryCoordinator, AReleasedCoordinatorIgnoresItsLateAnswer) {
    start();
    auto completion = facade_->lists.back();
    auto kept = screen;
    std::weak_ptr<SubprofileViewingHistoryCoordinator> weak = coordinator;
    coordinator.reset();
    // Immediate expiry means that neither the stored completion nor the screen holds a strong
    // reference, in contrast to the alert in the load failure test.
    EXPECT_TRUE(weak.expired());
    completion(ItemsResult::success({entry("Late")}));
    runUntilIdle();
    EXPECT_FALSE(kept->viewModel());
    EXPECT_FALSE(kept->presentedViewController());
}

TEST_F(SubprofileHistoryCoordinator, TheCloseButtonClosesAndReportsTheDismissal) {
    start();
    loadTwo();
    screen->navigationItem().leftBarButtonItem()->press();
    ASSERT_TRUE(runUntil([&] { return !base->presentedViewController(); }));
    runUntilIdle();
    ASSERT_EQ(parent->dismissed.size(), 1u);
    // The parent receives the coordinator and not the screen, so that it can tell which of its
    // children has finished.
    EXPECT_EQ(parent->dismissed[0], coordinator);
}

// ---- the real facade's two requests

class SignedIn final : public VelkQuilloInteractable {
public:
    // Only the user is supplied here. Listing and clearing are not overridden, so the base class's
    // own code builds and sends the requests.
    struct User : VelkQuilloUser {
        std::string userId() const override { return "acct"; }
    };
    std::shared_ptr<const VelkQuilloUser> user() const override { return std::make_shared<User>(); }
};

class SubprofileHistoryRequests : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The services are pointed at the local server before signing in, and after the base
        // set-up. TearDown undoes this in the opposite order.
        subprofiletest::pointServicesAt(server);
        subprofiletest::signInForLong();
    }
    void TearDown() override {
        subprofiletest::forgetServices();
        CoreTest::TearDown();
    }
    // As a member it is constructed before SetUp runs, so it is ready when the services are
    // pointed at it.
    testing::LoopbackServer server;
};

TEST_F(SubprofileHistoryRequests, TheHistoryIsReadAndClearedForTheSubprofilesUid) {
    // Both routes are in place before the coordinator starts. An empty history is enough, since
    // this test looks at the requests and not at the cards.
    server.route("GET", "/v2/history/video", subprofiletest::json(R"({"meta":{"count":0},"data":[]})"));
    server.route("DELETE", "/v2/history", subprofiletest::json(R"({"data":[]})"));
    auto facade = std::make_shared<SignedIn>();
    auto coordinator = SubprofileViewingHistoryCoordinator::create(
        VelkScreenType::subprofileViewingHistory(subprofiletest::profile("bo-uid", {.displayName = "Bo"})),
        [facade] { return facade; });
    coordinator->viewingHistoryViewController()->userStateUpdater = nullptr;
    // No window is needed here; loading the view is enough for the coordinator to have a screen to
    // update.
    coordinator->viewingHistoryViewController()->loadViewIfNeeded();
    coordinator->start();
    // A view model appears only after the first answer has been handled, so the clear below cannot
    // overtake the list request. The number of requests is printed if the wait runs out.
    ASSERT_TRUE(runUntil([&] { return coordinator->viewingHistoryViewController()->viewModel() != nullptr; }))
        << server.requestCount() << " requests";
    coordinator->didRequestClearViewingHistory();
    ASSERT_TRUE(runUntil([&] { return server.requestCount() == 2; }));
    // Waits for the answer to the clear to be handled before the test ends. The result is not
    // asserted, because the request itself is what counts here.
    runUntil([&] { return !coordinator->viewingHistoryViewController()->loadingIndicator()->isAnimating(); });
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/v2/history/video");
    // The whole query is compared, so the order of the parameters counts too. The limit of 100 is
    // the one the recording facade saw.
    EXPECT_EQ(requests[0].query.value_or(""), "UID=bo-uid&slug=watchlist&source=tovix&raw=1&limit=100");
    EXPECT_EQ(requests[1].method, "DELETE");
    EXPECT_EQ(requests[1].path, "/v2/history");
    // Query and body are joined before searching, so the test accepts the values in either place
    // and does not fix how the clear request carries them.
    EXPECT_THAT(requests[1].query.value_or("") + requests[1].body, ::testing::HasSubstr("bo-uid"));
    EXPECT_THAT(requests[1].query.value_or("") + requests[1].body, ::testing::HasSubstr("slug=watchlist"));
}

} // namespace
} // namespace subprofile_viewing_history_tests
