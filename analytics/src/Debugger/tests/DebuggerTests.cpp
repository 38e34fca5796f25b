// The analytics debug overlay on the headless toolkit: its text from the shared holder, the
// refresh through the holder's one observer slot, its layout records and the toggle.
#include <functional>
#include <string>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/ExperimentsRegistar.hpp"
#include "analytics/src/Debugger/AnalyticsDebugViewController.hpp"
#include "analytics/src/Debugger/AnalyticsDebugger.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/Window.hpp"
#include "testing/MainQueuePump.hpp"

using namespace analytics;
using namespace platform::ui;
using Holder = AnalyticsLastContextHolder;

namespace {

// Gives each case an empty holder and a fresh Application. Both are shared across the process, as
// is the debugger, so whatever one case leaves behind would show up in the next.
class DebugOverlay : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        Application::resetShared();
        reset();
    }
    void TearDown() override {
        // The debugger's text view outlives the case. If it stayed attached, the next case's first
        // toggle would hide it instead of showing it.
        AnalyticsDebugger::sharedInstance().hideAnalyticsInfo();
        reset();
        Application::resetShared();
        MainQueueTest::TearDown();
    }
    static void reset() {
        // The observer is cleared before the values, so emptying them cannot reach a controller
        // from an earlier case.
        Holder::sharedInstance()->setEventHistoryModified(nullptr);
        Holder::sharedInstance()->setLastReportedValues({});
    }
    // Records an event straight in the holder, on the calling thread, without going through an
    // emitter or a listener.
    static void report(const std::string& event) {
        Holder::sharedInstance()->setLastReportedValue(Holder::Reporter::tealium, {event, {{"screenType", "Home"}}});
    }
    static bool shows(const std::shared_ptr<TextView>& view, const std::string& text) {
        return view->text().find(text) != std::string::npos;
    }
};

} // namespace

TEST_F(DebugOverlay, BeforeAnyEventBothPresentersShowNoEntries) {
    auto controller = AnalyticsDebugViewController::create(true);
    EXPECT_TRUE(shows(controller->debugStreamTextView(), "\"eventEntries\": []"))
        << controller->debugStreamTextView()->text();
    // Only the key is checked here, not the empty list: the debugger keeps the text from its first
    // use, which may have been in an earlier case that had reported an event.
    EXPECT_TRUE(shows(AnalyticsDebugger::sharedInstance().textView(), "\"eventEntries\""));
}

TEST_F(DebugOverlay, AnEventFromAWorkerRefreshesOnMainAndOnlyTheLatestControllerFollows) {
    auto first = AnalyticsDebugViewController::create(true);
    auto second = AnalyticsDebugViewController::create(false);
    // Joining the worker means the report is complete, while the main queue has not been pumped
    // yet. The next check therefore shows that the text was not changed directly from the worker.
    std::thread([] { report("Screen.Viewed"); }).join();
    EXPECT_FALSE(shows(second->debugStreamTextView(), "Screen.Viewed")) << "refreshed off the main queue";
    // runUntil pumps the main queue, which lets the block queued by the observer run.
    ASSERT_TRUE(runUntil([&] { return shows(second->debugStreamTextView(), "Screen.Viewed"); }));
    EXPECT_FALSE(shows(first->debugStreamTextView(), "Screen.Viewed")) << "the second took the observer slot";

    // A released controller: the observer still runs and changes nothing.
    second.reset();
    // The observer is still in the slot, but its weak pointer no longer locks. The first
    // controller does not get the slot back, so its text stays as it was made.
    report("Media.Played");
    runUntilIdle();
    EXPECT_FALSE(shows(first->debugStreamTextView(), "Media.Played"));
}

namespace {

// A back-end that notes what it sent in the holder, as every real reporter does.
class NotingReporter final : public Reporter {
public:
    // Copies the context values that read as text and drops the others, then stores the result
    // under the snowplow entry. That write to the holder is what triggers the overlay's observer.
    void report(const std::string& event, const ContextDictionary& context) override {
        platform::AnyMap sent;
        for (const auto& [key, value] : context)
            if (auto text = value.asString())
                sent.set(key, platform::AnyValue(*text));
        Holder::sharedInstance()->setLastReportedValue(Holder::Reporter::snowplow, {event, std::move(sent)});
    }
    bool valid(const std::string&) const override { return true; }
};

} // namespace

// Covers the whole path: the emitter hands the event to the listener, the reporter notes it in the
// holder, the observer queues a block on main, and the block rereads the text.
TEST_F(DebugOverlay, AnEventThroughTheDispatcherReachesTheOverlayOnMain) {
    auto listener = EventListener::create({std::make_shared<NotingReporter>()}, std::make_shared<ExperimentsRegistar>());
    // Made before the event is emitted, so the event can reach the text only through a refresh and
    // not through the initial read in create.
    auto controller = AnalyticsDebugViewController::create(true);
    std::thread([] {
        AnalyticsEmitter::emitAnalyticsEvent("Screen.Viewed",
                                             {{"EventFamilyNameKey", "Screen"}, {"ScreenType", "Collection"}});
    }).join();
    // Without the flush, the next check could pass merely because the reporter had not run yet.
    listener->flush();
    EXPECT_FALSE(shows(controller->debugStreamTextView(), "Screen.Viewed")) << "not before the main queue runs";
    ASSERT_TRUE(runUntil([&] { return shows(controller->debugStreamTextView(), "Screen.Viewed"); }))
        << controller->debugStreamTextView()->text();
    // The screen type is a context value, so finding it shows that the context arrived along with
    // the event name.
    EXPECT_TRUE(shows(controller->debugStreamTextView(), "Collection"));
}

TEST_F(DebugOverlay, TheLayoutKeepsTheTextAboveTheButtonPlaceEvenWhenItIsHidden) {
    auto controller = AnalyticsDebugViewController::create(false);
    const auto& root = controller->view();
    EXPECT_TRUE(controller->closeButton()->isHidden());
    EXPECT_FALSE(root->isUserInteractionEnabled()) << "without a button every touch passes through";
    EXPECT_DOUBLE_EQ(root->alpha(), 0.5);
    auto text = LayoutConstraint::activeConstraintsOf(*controller->debugStreamTextView());
    auto button = LayoutConstraint::activeConstraintsOf(*controller->closeButton());
    double textBottom = 0, buttonHeight = 0, buttonBottom = 0;
    // Picks three constants out of the button's constraints: its height, its bottom against the
    // root, and the text's bottom, which is listed here too because its second item is the button.
    for (const auto& c : button) {
        if (c->firstAttribute() == LayoutAttribute::height)
            buttonHeight = c->constant();
        if (c->firstAttribute() == LayoutAttribute::bottom && c->secondItem().refersTo(*root))
            buttonBottom = c->constant();
        if (c->firstAttribute() == LayoutAttribute::bottom && c->firstItem().refersTo(*controller->debugStreamTextView()))
            textBottom = c->constant();
    }
    // With the constants -16, 44 and -16 this is 16 + 44 + 16 = 76, the distance from the text's
    // bottom to the root's bottom.
    EXPECT_EQ(-textBottom + buttonHeight - buttonBottom, 76) << "16 + 44 + 16 above the bottom";
    // One constraint for each edge: leading, trailing, top and bottom.
    EXPECT_EQ(text.size(), 4u);
    EXPECT_EQ(controller->debugStreamTextView()->accessibilityIdentifier(), "AnalyticsDebugTextView");
    EXPECT_EQ(controller->closeButton()->accessibilityIdentifier(), "AnalyticsDebugCloseButton");
    EXPECT_FALSE(controller->debugStreamTextView()->isEditable());
    EXPECT_TRUE(AnalyticsDebugViewController::create(true)->view()->isUserInteractionEnabled());
}

TEST_F(DebugOverlay, CloseCallsTheHandlerWhenThereIsOne) {
    auto parent = ViewController::create();
    auto controller = AnalyticsDebugViewController::add(parent, true);
    EXPECT_EQ(controller->parent(), parent);
    // The last subview is drawn on top, so this checks that the overlay lies in front of the
    // parent's content.
    EXPECT_EQ(parent->view()->subviews().back(), controller->view());
    controller->closeButton()->sendActions(ControlEvents::touchUpInside()); // no handler: nothing
    int closed = 0;
    controller->closeButtonHandler = [&closed] { ++closed; };
    controller->closeButton()->sendActions(ControlEvents::touchUpInside());
    EXPECT_EQ(closed, 1);
}

TEST_F(DebugOverlay, TheToggleShowsThenHidesAndKeepsItsFirstText) {
    auto& debugger = AnalyticsDebugger::sharedInstance();
    debugger.showOrHideAnalyticsView(nullptr);
    auto first = View::create();
    auto other = View::create();
    // Reading the text here makes the text view if no earlier case did, so the report below comes
    // after the text was taken. The final check compares with this copy, since a text from an
    // earlier case may already contain the same event name.
    const std::string before = debugger.textView()->text();
    report("Screen.Viewed");
    debugger.showOrHideAnalyticsView(first);
    EXPECT_EQ(debugger.textView()->superview(), first);
    EXPECT_FALSE(debugger.textView()->isUserInteractionEnabled());
    EXPECT_DOUBLE_EQ(debugger.textView()->layer()->opacity(), 0.5);
    // The toggle looks at whether the text has a superview, not at which one, so a different view
    // still means hide.
    debugger.showOrHideAnalyticsView(other);
    EXPECT_EQ(debugger.textView()->superview(), nullptr) << "another view hides it, it does not move";
    debugger.showOrHideAnalyticsView(other);
    EXPECT_EQ(debugger.textView()->superview(), other);
    EXPECT_EQ(debugger.textView()->text(), before) << "taken once, when first made";
}

TEST_F(DebugOverlay, TheTopControllerFollowsNavigationSelectionAndPresentation) {
    // SetUp has reset the Application, so no window is key at this point.
    EXPECT_EQ(AnalyticsDebugger::sharedInstance().appTopView(), nullptr) << "no key window";
    auto shown = ViewController::create();
    auto nav = NavigationController::create(shown);
    EXPECT_EQ(AnalyticsDebugger::topViewController(nav), shown);
    auto tabs = TabBarController::create();
    EXPECT_EQ(AnalyticsDebugger::topViewController(tabs), tabs) << "no selection, nothing presented";
    auto plain = ViewController::create();
    EXPECT_EQ(AnalyticsDebugger::topViewController(plain), plain);

    auto window = Window::create();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    EXPECT_EQ(AnalyticsDebugger::sharedInstance().appTopView(), shown->view());
}

// Each row builds a window's root (presenting over it when it says so) and names the screen
// whose view the overlay lands on.
using Tree = std::pair<std::shared_ptr<ViewController>, std::shared_ptr<ViewController>>;
// The tree is built by a function so that its controllers are made inside the running case, after
// SetUp, and not when the rows are registered.
struct TopRow {
    const char* name;
    std::function<Tree()> build;
    // When true, the expected screen is not part of the root's tree, and the case presents it over
    // the root.
    bool presentsExpected = false;
};
// GoogleTest finds this overload by its name and prints the row's name in its messages instead of
// the struct's raw bytes.
void PrintTo(const TopRow& r, std::ostream* os) { *os << r.name; }
class TopController : public DebugOverlay, public ::testing::WithParamInterface<TopRow> {};

TEST_P(TopController, TheOverlayLandsOnTheScreenTheViewerSees) {
    auto [root, expected] = GetParam().build();
    auto window = Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    runUntilIdle();
    if (GetParam().presentsExpected) {
        // Presented only after the root is in a visible window, without animation, and the queue
        // is drained again before the top view is read.
        root->present(expected, false);
        runUntilIdle();
    }
    EXPECT_EQ(AnalyticsDebugger::sharedInstance().appTopView(), expected->view());
}

// The root is itself the screen on top, so both halves of the pair are the same controller.
Tree plainScreen() {
    auto plain = ViewController::create();
    return {plain, plain};
}
// The pushed controller covers the first one, so the visible screen differs from the navigation
// controller's root.
Tree navigationShowingItsSecond() {
    auto second = ViewController::create();
    auto nav = NavigationController::create(ViewController::create());
    nav->pushViewController(second, false);
    return {nav, second};
}
// Two containers deep: index 1 selects the navigation controller, whose only screen is the
// expected one. The first tab is there so that always taking the first would fail.
Tree tabsWithTheSecondSelected() {
    auto shown = ViewController::create();
    auto tabs = TabBarController::create();
    tabs->setViewControllers({ViewController::create(), NavigationController::create(shown)}, false);
    tabs->setSelectedIndex(1);
    return {tabs, shown};
}
// With no tabs there is nothing to select, so the search ends at the tab bar controller itself.
Tree tabsWithNothing() {
    auto tabs = TabBarController::create();
    return {tabs, tabs};
}
// The second controller stands outside the navigation stack; the row's flag has the case present
// it.
Tree navigationUnderAModal() {
    return {NavigationController::create(ViewController::create()), ViewController::create()};
}

// The generator turns each row's name into part of the test's name, so names must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Rows, TopController,
                         ::testing::Values(TopRow{"APlainScreen", plainScreen},
                                           TopRow{"TheNavigationsVisibleScreen", navigationShowingItsSecond},
                                           TopRow{"TheSelectedTabsVisibleScreen", tabsWithTheSecondSelected},
                                           TopRow{"ATabBarWithNothingSelected", tabsWithNothing},
                                           TopRow{"AScreenPresentedOverANavigation", navigationUnderAModal, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A separate suite name is needed because GoogleTest does not allow TEST and TEST_F in one suite.
// The call ends the process, so EXPECT_DEATH runs it in a child process and matches the message in
// its error output.
TEST(DebugOverlayDeath, AnInterfaceFileIsRefused) {
    EXPECT_DEATH(AnalyticsDebugViewController::fromCoder(), "XIB not supported");
}
