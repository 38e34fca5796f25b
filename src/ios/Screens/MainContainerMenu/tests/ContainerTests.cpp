// The slide-out container in the headless tree: the layers and their stacking, opening and
// closing, drags, the dimmer, rows and their links, expand and collapse with the delayed
// scroll, the social row, the cast inset and orientations.
#include <gtest/gtest.h>

#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Screens/MainContainerMenu/Cells/VelkMainMenuCells.hpp"
#include "src/ios/Screens/MainContainerMenu/VelkMainMenuViewController.hpp"
#include "src/ios/Screens/MainContainerMenu/tests/MenuTestSupport.hpp"
#include "src/ios/Screens/Player/Chromecast/tests/ScopedCastManager.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"
#include "src/shared/Routing/tests/RoutingTestSupport.hpp"

namespace {

using namespace tovix;
using namespace menutest;
namespace ui = platform::ui;
using ui::IndexPath;

// Keeps the path of each link the menu hands out, in order. Tests compare the whole list, or its
// size to prove that a step sent nothing more.
class RecordingMenuDelegate : public VelkMainMenuViewControllerDelegate {
public:
    void didSelectMenuItem(const VelkLink& link) override { paths.push_back(link.path); }
    std::vector<std::string> paths;
};

// Takes part in the menu's side of casting alone: it remembers the host the menu registers and can
// move its inset. The other calls do nothing or answer with fixed values.
class RecordingCastManager : public VelkCastManaging {
public:
    void setHomeScreenTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>&) override {}
    // The latest registration replaces the one before; the counter shows that one took place at
    // all.
    void setMenuTableView(const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& host) override {
        menuHost = host;
        ++menuRegistrations;
    }
    void setSearchFilterEmbeddedChromeCastMiniplayer(
        const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>&) override {}
    bool isMiniMediaControlsContainerHidden() const override { return true; }
    double miniMediaControlsMinHeight() const override { return 64; }
    bool isCasting() const override { return false; }
    void play(const std::shared_ptr<VelkPlayerViewModel>&, std::optional<restkit::PlaylistItem::ItemType>,
              std::uint64_t) override {}
    // The manager's show or hide of its mini controls.
    void showMiniControls(bool shouldAppear) {
        // With no host registered, or one already destroyed, the lock gives null and nothing
        // happens. The 64 is the height that miniMediaControlsMinHeight reports.
        if (auto host = menuHost.lock())
            host->activateConstraintForTableView(shouldAppear ? 64 : 0);
    }
    // Weak, so that remembering the host does not keep it alive.
    std::weak_ptr<VelkEmbbededChromeCastMiniplayer> menuHost;
    int menuRegistrations = 0;
};

// Puts a real menu controller in a window, with the cast manager and delegate recording what
// leaves it. Tests begin with a closed menu that has no view model; setItems() gives it rows and
// openMenu() opens it without animation.
class ContainerTest : public ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The scopes are held in optionals so that they begin here and end at a chosen point in
        // TearDown, rather than with the fixture object.
        routing_.emplace();
        // Layouts have to be registered before the window shows the menu and its view is needed.
        registerVelkMainMenuViewControllerLayout();
        registerVelkMainMenuCellLayouts();
        // The cast manager must be in place before the menu appears, because the menu registers
        // itself as host during this setup without any further call from a test.
        cast_.emplace(casttest::scopedCastManager(cast));
        subprofiles.adult();
        menu->setDelegate(delegate);
        window->setRootViewController(menu);
        window->makeKeyAndVisible();
        // Lets layout and queued work finish, so that tests start from a settled menu.
        runUntilIdle();
    }
    void TearDown() override {
        // The cast scope ends first and the queue is drained while the layouts and the routing
        // configuration still exist; these go afterwards.
        cast_.reset();
        runUntilIdle();
        ui::LayoutFactories::reset();
        routing_.reset();
        UiTest::TearDown();
    }
    std::optional<routingtest::RoutingConfigScope> routing_;
    std::optional<casttest::ScopedCastManager> cast_;
    // Replaces the whole view model and waits, so the table has its new sections by the time the
    // caller reads or taps rows.
    void setItems(const std::vector<Item>& items) {
        menu->setViewModel(VelkMainMenuViewModel::create(items, subprofiles.manager, subprofiles.config));
        runUntilIdle();
    }
    void openMenu() {
        menu->showMenu(false);
        runUntilIdle();
    }
    // The front layer carries a pan and a swipe recognizer, so the search goes by type and not by
    // position. It returns null if there is none.
    std::shared_ptr<ui::PanGestureRecognizer> pan() const {
        for (const auto& r : menu->frontView()->gestureRecognizers())
            if (auto p = std::dynamic_pointer_cast<ui::PanGestureRecognizer>(r))
                return p;
        return nullptr;
    }
    std::shared_ptr<ui::SwipeGestureRecognizer> swipe() const {
        for (const auto& r : menu->frontView()->gestureRecognizers())
            if (auto s = std::dynamic_pointer_cast<ui::SwipeGestureRecognizer>(r))
                return s;
        return nullptr;
    }
    // Looks at the first recognizer alone: null means that the dimmer has none or that the first
    // is not a tap.
    std::shared_ptr<ui::TapGestureRecognizer> dimmerTap() const {
        auto& list = menu->frontDimmedView()->gestureRecognizers();
        return list.empty() ? nullptr : std::dynamic_pointer_cast<ui::TapGestureRecognizer>(list.front());
    }
    // Makes numbered rows: children(3, "cat") gives "cat0" to "cat2", titled "cat 0" to "cat 2",
    // with the paths "/cat/0" to "/cat/2".
    std::vector<Item> children(std::size_t count, const std::string& prefix) {
        std::vector<Item> out;
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(titled(prefix + std::to_string(i), prefix + " " + std::to_string(i),
                                 "/" + prefix + "/" + std::to_string(i)));
        return out;
    }

    Subprofiles subprofiles;
    std::shared_ptr<RecordingCastManager> cast = std::make_shared<RecordingCastManager>();
    // Created with the fixture object, so before SetUp has run: creating the controller must not
    // depend on a registered layout.
    std::shared_ptr<VelkMainMenuViewController> menu = VelkMainMenuViewController::create();
    std::shared_ptr<RecordingMenuDelegate> delegate = std::make_shared<RecordingMenuDelegate>();
    std::shared_ptr<ui::Window> window = ui::Window::create();
};

TEST_F(ContainerTest, LayersStackTableThenNavigationDimmerAndCloseButton) {
    auto root = menu->view();
    ASSERT_EQ(root->subviews().size(), 2u);
    // Later subviews lie on top, so the table is always there underneath and is uncovered when the
    // front layer slides right.
    EXPECT_EQ(root->subviews()[0], menu->tableView);
    EXPECT_EQ(root->subviews()[1], menu->frontView());
    const auto& front = menu->frontView()->subviews();
    ASSERT_EQ(front.size(), 3u);
    EXPECT_EQ(front[0], menu->navController()->view());
    // The dimmer covers the navigation content and takes its touches, while the close button lies
    // above the dimmer and can still be tapped.
    EXPECT_EQ(front[1], menu->frontDimmedView());
    EXPECT_EQ(front[2], menu->closeButton());
    EXPECT_EQ(menu->navController()->parent(), menu);
    EXPECT_EQ(menu->frontDimmedView()->accessibilityIdentifier(), "Dimmer View");
    EXPECT_EQ(menu->frontDimmedView()->backgroundColor(), ui::Color::black());
    EXPECT_EQ(root->backgroundColor(), menu->backgroundColor());
    // Separators in the background colour cannot be seen against it.
    EXPECT_EQ(menu->tableView->separatorColor, menu->backgroundColor());
    EXPECT_DOUBLE_EQ(menu->tableView->estimatedRowHeight, 60);
    ASSERT_TRUE(menu->tableView->tableHeaderView());
    EXPECT_DOUBLE_EQ(menu->tableView->tableHeaderView()->frame().size.height, 20);
    EXPECT_EQ(menu->closeButton()->accessibilityLabel(), "Close menu");
    EXPECT_EQ(menu->closeButton()->accessibilityHint(), "Double tap to close menu options");
    EXPECT_EQ(menu->preferredStatusBarStyle(), ui::StatusBarStyle::lightContent);
}

TEST_F(ContainerTest, ClosedAtFirstWithTheTableHiddenUntilAModelArrives) {
    EXPECT_TRUE(menu->tableView->isHidden());
    EXPECT_DOUBLE_EQ(menu->menuOffset(), 0);
    EXPECT_DOUBLE_EQ(menu->frontView()->frame().origin.x, 0);
    EXPECT_DOUBLE_EQ(menu->frontDimmedView()->alpha(), 0);
    EXPECT_FALSE(menu->frontDimmedView()->isUserInteractionEnabled());
    EXPECT_TRUE(menu->closeButton()->isHidden());
    // While the menu is closed VoiceOver must not reach the covered table, just the navigation
    // content. Opening swaps the two.
    EXPECT_TRUE(menu->tableView->accessibilityElementsHidden());
    EXPECT_FALSE(menu->navController()->view()->accessibilityElementsHidden());
    // Even a model without items shows the table; what hides it is having no model.
    setItems({});
    EXPECT_FALSE(menu->tableView->isHidden());
}

TEST_F(ContainerTest, ShowMenuSlidesByTheTableWidthEvenWithoutAModel) {
    ui::ViewAnimation::clearRecords();
    menu->showMenu(true);
    // The offset and the layer's frame have their final values at once, before the clock moves;
    // the animation record holds the 0.3 seconds.
    EXPECT_DOUBLE_EQ(menu->menuOffset(), 300);
    EXPECT_DOUBLE_EQ(menu->frontView()->frame().origin.x, 300);
    EXPECT_DOUBLE_EQ(menu->frontDimmedView()->alpha(), 0.8);
    EXPECT_FALSE(menu->closeButton()->isHidden());
    ASSERT_EQ(ui::ViewAnimation::records().size(), 1u);
    EXPECT_DOUBLE_EQ(ui::ViewAnimation::records()[0].duration, 0.3);
    // The dimmer takes touches from the end of the opening animation.
    EXPECT_FALSE(menu->frontDimmedView()->isUserInteractionEnabled());
    // Moves the clock to the end of the animation, where its completion turns the dimmer's touches
    // on.
    advance(0.3);
    EXPECT_TRUE(menu->frontDimmedView()->isUserInteractionEnabled());
    EXPECT_FALSE(menu->tableView->accessibilityElementsHidden());
    EXPECT_TRUE(menu->navController()->view()->accessibilityElementsHidden());
    // The position is within the front layer, which itself starts at 300, so the button is at 304
    // in the container.
    EXPECT_DOUBLE_EQ(menu->closeButton()->frame().origin.x, 4); // beside the table, in the front layer
    EXPECT_DOUBLE_EQ(menu->closeButton()->frame().size.width, 106);
    // ... until the end of a closing one.
    menu->hideMenu(true);
    EXPECT_TRUE(menu->frontDimmedView()->isUserInteractionEnabled());
    advance(0.3);
    EXPECT_FALSE(menu->frontDimmedView()->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(menu->frontView()->frame().origin.x, 0);
}

// Hiding a menu that is already closed runs the closing path again, and that must not leave an
// invisible dimmer swallowing touches meant for the content.
TEST_F(ContainerTest, HidingWhileClosedKeepsTheDimmerOff) {
    menu->hideMenu(false);
    runUntilIdle();
    EXPECT_DOUBLE_EQ(menu->frontDimmedView()->alpha(), 0);
    EXPECT_FALSE(menu->frontDimmedView()->isUserInteractionEnabled());
    EXPECT_FALSE(menu->frontDimmedView()->receivesTouches());
}

// The menu is reopened before each way of closing, since otherwise an offset of 0 would prove
// nothing.
TEST_F(ContainerTest, DimmerTapCloseButtonAndLeftSwipeClose) {
    openMenu();
    ASSERT_TRUE(dimmerTap()->tap());
    runUntilIdle();
    EXPECT_DOUBLE_EQ(menu->menuOffset(), 0);

    openMenu();
    EXPECT_TRUE(menu->closeButton()->tap());
    runUntilIdle();
    EXPECT_DOUBLE_EQ(menu->menuOffset(), 0);

    openMenu();
    ASSERT_TRUE(swipe()->swipe(ui::SwipeDirection::left));
    runUntilIdle();
    EXPECT_DOUBLE_EQ(menu->menuOffset(), 0);

    // Also while closed: an animated close is asked for again.
    ui::ViewAnimation::clearRecords();
    ASSERT_TRUE(swipe()->swipe(ui::SwipeDirection::left));
    ASSERT_EQ(ui::ViewAnimation::records().size(), 1u);
    EXPECT_DOUBLE_EQ(ui::ViewAnimation::records()[0].duration, 0.3);
    // The recognizer takes left swipes; one to the right is refused.
    EXPECT_FALSE(swipe()->swipe(ui::SwipeDirection::right));
}

// With the menu closed, a drag to the right of 100 must not pull it open: the recognizer begins,
// but offset and dimmer stay at 0.
TEST_F(ContainerTest, APanWhileClosedDoesNothing) {
    ASSERT_TRUE(pan()->beginPan({200, 400}));
    pan()->movePan({100, 0});
    pan()->endPan();
    EXPECT_DOUBLE_EQ(menu->menuOffset(), 0);
    EXPECT_DOUBLE_EQ(menu->frontDimmedView()->alpha(), 0);
}

// One drag: where the finger ends up, whether the system cancels it, and the offsets expected
// during and after it. The name is used in the gtest name, so it has no spaces.
struct DragCase {
    const char* name;
    double to; // the finger's last x in the container
    bool cancel;
    double draggedOffset; // the offset while the finger is there
    bool opens;
};
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << c.name;
}
class Drags : public ContainerTest, public ::testing::WithParamInterface<DragCase> {};
// The offset is the finger's x in the container, held between 0 and the table's width of 300. On
// release the menu settles fully open or fully closed, depending on the side of the middle it was
// left on.
TEST_P(Drags, OffsetFollowsTheFingerAndTheReleaseSettles) {
    const auto& c = GetParam();
    openMenu();
    auto p = pan();
    // The finger starts on the front layer at x = 350 of the container (50 into the layer).
    ASSERT_TRUE(p->beginPan({50, 400}));
    EXPECT_DOUBLE_EQ(menu->menuOffset(), 300); // right of the edge: the offset stays at the width
    // movePan takes the distance moved, not a position. For a target of 150 it is -200 and the
    // offset becomes 150; for -40 it is -390 and the offset stops at 0; for 380 it is 30 and the
    // offset stops at 300.
    p->movePan({c.to - 350, 0});
    EXPECT_DOUBLE_EQ(menu->menuOffset(), c.draggedOffset);
    EXPECT_LE(menu->frontDimmedView()->alpha(), 0.8);
    // A cancelled drag settles by the same rule as a finished one, so the layer is never left
    // standing halfway.
    if (c.cancel)
        p->cancelPan();
    else
        p->endPan();
    runUntilIdle();
    advance(0.3);
    EXPECT_DOUBLE_EQ(menu->menuOffset(), c.opens ? 300 : 0);
    EXPECT_EQ(menu->closeButton()->isHidden(), !c.opens);
}
// Half of 300 is 150, and opening needs strictly more: 150 closes, 151 opens. Clamped offsets are
// judged the same way, so 0 closes and 300 opens.
INSTANTIATE_TEST_SUITE_P(Releases, Drags,
                         ::testing::Values(DragCase{"exactly_half_closes", 150, false, 150, false},
                                           DragCase{"just_over_half_opens", 151, false, 151, true},
                                           DragCase{"far_left_clamps_at_zero", -40, false, 0, false},
                                           DragCase{"far_right_clamps_at_width", 380, false, 300, true},
                                           DragCase{"cancelled_over_half_opens", 200, true, 200, true},
                                           DragCase{"cancelled_under_half_closes", 90, true, 90, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An offset of 0 in mid-drag looks like a closed menu, and a pan that begins on a closed menu is
// ignored. A drag that began while the menu was open must still be followed after touching 0.
TEST_F(ContainerTest, ADragPushedToZeroIsFollowedToItsEnd) {
    openMenu();
    auto p = pan();
    ASSERT_TRUE(p->beginPan({50, 400}));
    p->movePan({-400, 0}); // finger at -50: the layer at 0
    EXPECT_DOUBLE_EQ(menu->menuOffset(), 0);
    // Moves add up: 350 - 400 = -50, then -50 + 260 = 210. That is over 150, so the release opens
    // the menu.
    p->movePan({260, 0}); // back to 210
    EXPECT_DOUBLE_EQ(menu->menuOffset(), 210);
    p->endPan();
    advance(0.3);
    EXPECT_DOUBLE_EQ(menu->menuOffset(), 300);
    EXPECT_FALSE(menu->closeButton()->isHidden());
}

TEST_F(ContainerTest, DimmerFollowsTheLayerDuringADragAndNeverPassesPointEight) {
    openMenu();
    auto p = pan();
    ASSERT_TRUE(p->beginPan({50, 400}));
    p->movePan({-200, 0}); // finger at 150
    // Layout first brings the layer to the new offset; the move by zero that follows then runs the
    // drag handling again with the layer in its new place, without shifting the finger.
    menu->view()->layoutIfNeeded();
    p->movePan({0, 0});
    // The dimmer takes the open share of the width, 150 / 300 = 0.5. The limit of 0.8 cuts this
    // value off and does not scale it, which would give 0.4.
    EXPECT_DOUBLE_EQ(menu->frontDimmedView()->alpha(), 0.5);
    p->endPan();
    runUntilIdle();
}

// ---- rows

std::vector<Item> sampleMenu(const std::vector<Item>& channelKids, const std::vector<Item>& categoryKids) {
    // The social row is an item with links as its children. Facebook has a spoken text and
    // Instagram has none.
    auto social = item(
        "social", {.title = "Follow us",
                   .items = std::vector<Item>{item("facebook", {.title = "Facebook",
                                                                .accessibilityText = "our page",
                                                                .path = "https://fb.example/velk"}),
                                              titled("instagram", "Instagram", "https://ig.example/velk")}});
    // Every heading is a section of its own, and its children, if it has any, form the next one.
    // With children for both lists the headings are sections 0, 2, 4 and 5 and the rows of More
    // are section 6; with none they are 0, 1, 2 and 3, and those rows are section 4. Index paths
    // in the tests below depend on this.
    return {
        item("channels", {.title = "Channels", .items = channelKids}),
        item("categories", {.title = "Categories", .items = categoryKids}),
        titled("settings", "Settings", "/settings"),
        item("more", {.title = "More",
                      .items = std::vector<Item>{titled("apps", "More Velk apps", "/more-velk"), social}})};
}

TEST_F(ContainerTest, CellsCarryTheirIdentifiers) {
    setItems(sampleMenu({titled("a", "A", "/channel/a"), titled("b", "B", "/channel/b")}, {}));
    auto& t = *menu->tableView;
    ASSERT_TRUE(t.cellForRow(IndexPath::forRow(0, 0)));
    EXPECT_EQ(t.cellForRow(IndexPath::forRow(0, 0))->accessibilityIdentifier(), "headingCell_0_0");
    EXPECT_EQ(t.cellForRow(IndexPath::forRow(1, 1))->accessibilityIdentifier(), "standardCell_1_1");
    // Categories has no children here but is still a heading cell; it is section 2, after the
    // channels heading and the channel rows.
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkMainMenuHeadingCell>(t.cellForRow(IndexPath::forRow(0, 2))));
}

TEST_F(ContainerTest, RowsSendTheirLinksAndHeadingsToggle) {
    setItems(sampleMenu({titled("a", "A", "/channel/a")}, {titled("x", "X", "/category/x")}));
    auto& t = *menu->tableView;
    // No heading has to be tapped first, as the channel rows are expanded from the start; the
    // categories begin collapsed.
    t.tapRow(IndexPath::forRow(0, 1)); // a channel
    t.tapRow(IndexPath::forRow(0, 4)); // the childless settings heading
    EXPECT_EQ(delegate->paths, (std::vector<std::string>{"/channel/a", "/settings"}));
    // The selection is cleared after the tap, so no row stays marked.
    EXPECT_FALSE(t.indexPathForSelectedRow());

    // The categories heading (section 2) expands: rows inserted, nothing sent.
    EXPECT_EQ(t.numberOfRows(3), 0u);
    t.tapRow(IndexPath::forRow(0, 2));
    runUntilIdle();
    EXPECT_EQ(t.numberOfRows(3), 1u);
    auto heading = std::dynamic_pointer_cast<VelkMainMenuHeadingCell>(t.cellForRow(IndexPath::forRow(0, 2)));
    ASSERT_TRUE(heading);
    EXPECT_FALSE(heading->chevroniew->transform().isIdentity());
    EXPECT_EQ(heading->accessibilityHint(), "double tap to collapse");
    EXPECT_EQ(delegate->paths.size(), 2u);
    // And collapses again.
    t.tapRow(IndexPath::forRow(0, 2));
    runUntilIdle();
    EXPECT_EQ(t.numberOfRows(3), 0u);
    // This is the cell object fetched before collapsing, so the heading on screen must be updated
    // in place; swapping in another cell would leave this one turned.
    EXPECT_TRUE(heading->chevroniew->transform().isIdentity());
    EXPECT_EQ(heading->accessibilityHint(), "double tap to expand");
}

TEST_F(ContainerTest, ExpandingScrollsToTheLastNewRowOnlyWhenItIsHidden) {
    setItems(sampleMenu({titled("a", "A")}, children(20, "cat")));
    auto& t = *menu->tableView;
    const double start = t.contentOffset().y;
    t.tapRow(IndexPath::forRow(0, 2));
    // The scroll waits 0.3 seconds after the tap: at 0.29 the table has not moved, and 0.01 later
    // it has.
    advance(0.29);
    EXPECT_DOUBLE_EQ(t.contentOffset().y, start);
    advance(0.01);
    // A lower bound is enough, as the exact distance depends on the row heights.
    EXPECT_GT(t.contentOffset().y, start + 400);
    runUntilIdle();
    // The table returns cells for rows on screen, so getting one for row 19 shows that the last
    // new row has become visible.
    EXPECT_TRUE(t.cellForRow(IndexPath::forRow(19, 3)));

    // Collapsing never scrolls.
    const double offset = t.contentOffset().y;
    t.tapRow(IndexPath::forRow(0, 2));
    advance(1);
    // Not an equality: the content gets shorter on collapsing, and the table may have to move back
    // up to stay within it.
    EXPECT_LE(t.contentOffset().y, offset);
}

TEST_F(ContainerTest, ExpandingWithTheLastRowVisibleDoesNotScroll) {
    setItems(sampleMenu({titled("a", "A")}, children(3, "cat")));
    auto& t = *menu->tableView;
    const double start = t.contentOffset().y;
    // Three rows fit on the screen. Waiting a full second goes well past the 0.3 second delay, so
    // a late scroll would be noticed.
    t.tapRow(IndexPath::forRow(0, 2));
    advance(1);
    EXPECT_DOUBLE_EQ(t.contentOffset().y, start);
}

TEST_F(ContainerTest, TheSocialRowNeverHighlightsAndItsButtonsSendLinks) {
    setItems(sampleMenu({}, {}));
    auto& t = *menu->tableView;
    // Without children channels and categories are headings alone: more is section 3, its
    // rows section 4; the social row is its second child.
    t.tapRow(IndexPath::forRow(0, 3));
    runUntilIdle();
    const auto socialPath = IndexPath::forRow(1, 4);
    auto social = std::dynamic_pointer_cast<VelkMainMenuSocialCell>(t.cellForRow(socialPath));
    ASSERT_TRUE(social);
    EXPECT_EQ(social->accessibilityIdentifier(), "socialCell");
    // The social row itself does not react to touch, while the ordinary row beside it in the same
    // section still highlights.
    EXPECT_FALSE(menu->shouldHighlightRow(t, socialPath));
    EXPECT_TRUE(menu->shouldHighlightRow(t, IndexPath::forRow(0, 4)));
    // Tapping the row outside its buttons sends no link, since the row holds two and has none of
    // its own to choose.
    t.tapRow(socialPath);
    EXPECT_TRUE(delegate->paths.empty());

    auto button =
        std::dynamic_pointer_cast<VelkLinkButton>(social->socialStackView->arrangedSubviews().at(0));
    ASSERT_TRUE(button);
    ::testing::internal::CaptureStderr();
    // The tap also logs the title and path to stderr. The capture spans just this tap because the
    // text is compared exactly.
    EXPECT_TRUE(button->tap());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Facebook path: https://fb.example/velk\n");
    auto actions = social->accessibilityCustomActions();
    ASSERT_EQ(actions.size(), 2u);
    // The second action belongs to Instagram. It ends at the delegate like a button tap, so both
    // paths are in the list below.
    EXPECT_TRUE(actions[1]->perform());
    EXPECT_EQ(delegate->paths,
              (std::vector<std::string>{"https://fb.example/velk", "https://ig.example/velk"}));
    // The menu neither navigates nor closes by itself.
    EXPECT_TRUE(menu->navController()->viewControllers().empty());

    // A sender from which no link can be had, whether empty or a plain button that is no
    // VelkLinkButton, is answered with false, and the delegate hears nothing.
    EXPECT_FALSE(menu->handleVelkLink(Sender()));
    EXPECT_FALSE(menu->handleVelkLink(
        Sender(std::static_pointer_cast<ui::AccessibilityElement>(ui::Button::create()))));
    EXPECT_EQ(delegate->paths.size(), 2u);
}

TEST_F(ContainerTest, TheCastManagerHostsTheMenuAndMovesItsBottomInset) {
    // At least one, not exactly one: registering again is allowed.
    EXPECT_GE(cast->menuRegistrations, 1);
    ASSERT_TRUE(cast->menuHost.lock());
    auto inset = menu->tableView->contentInset();
    // An arbitrary top inset serves as a marker: the cast manager's changes must touch the bottom
    // edge and keep the others. The bottom goes to 64 and back to 0 while the top stays 7.
    inset.top = 7;
    menu->tableView->setContentInset(inset);
    cast->showMiniControls(true);
    EXPECT_DOUBLE_EQ(menu->tableView->contentInset().bottom, 64);
    EXPECT_DOUBLE_EQ(menu->tableView->contentInset().top, 7);
    cast->showMiniControls(false);
    EXPECT_DOUBLE_EQ(menu->tableView->contentInset().bottom, 0);
    EXPECT_DOUBLE_EQ(menu->tableView->contentInset().top, 7);
}

// A phone-sized environment is held to portrait. The mask is read again after the preset changes,
// so it must follow the current environment and not a value stored when the menu was created.
TEST_F(ContainerTest, OrientationsFollowTheWidthClass) {
    EXPECT_EQ(menu->supportedInterfaceOrientations(), ui::InterfaceOrientationMask::portrait());
    ui::Environment::shared()->applyPreset(ui::EnvironmentPreset::tablet);
    runUntilIdle();
    EXPECT_EQ(menu->supportedInterfaceOrientations(), ui::InterfaceOrientationMask::all());
}

} // namespace
