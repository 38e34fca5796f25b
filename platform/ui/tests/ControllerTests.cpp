/*
 * Drives view controllers through pushes, pops, tab switches, containment, presentations and width
 * changes, and compares the callbacks they receive with exact expected sequences. Recorders append
 * to one shared log; a typical test builds a screen, lets it settle, clears the log, acts, marks
 * the next main-queue turn and then checks the log. The fixture puts process-wide state
 * (application, environment, diagnostics) in place before a test and takes it away afterwards, so
 * its steps are ordered. Where many routes share one rule, a table of cases feeds a single test
 * body. Death tests cover the calls that must abort with a given message.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/ActivityViewController.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/PopoverPresentationController.hpp"
#include "platform/ui/PresentationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "testing/DebugChecks.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

using namespace platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

using Log = std::vector<std::string>;

// Records every callback as "<name>.<callback>" in one log shared by the controllers of a test.
class Recorder : public ViewController {
public:
    // With `layout` false the layout and trait-change callbacks stay out of the log, so the exact
    // lists of most tests need not mention them; the two width-switch tests pass true.
    Recorder(std::string name, std::shared_ptr<Log> log, bool layout = false)
        : name_(std::move(name)), log_(std::move(log)), layout_(layout) {}
    void viewDidLoad() override { add("viewDidLoad"); }
    void viewWillAppear(bool) override { add("viewWillAppear"); }
    void viewDidAppear(bool) override { add("viewDidAppear"); }
    void viewWillDisappear(bool) override { add("viewWillDisappear"); }
    void viewDidDisappear(bool) override { add("viewDidDisappear"); }
    // A null parent means the controller is leaving its container. The two cases get different
    // entries, so a removal cannot pass for an insertion in an expected list.
    void willMove(const std::shared_ptr<ViewController>& parent) override {
        add(parent ? "willMoveToParent" : "willMoveToNoParent");
    }
    void didMove(const std::shared_ptr<ViewController>& parent) override {
        add(parent ? "didMoveToParent" : "didMoveToNoParent");
    }
    void viewDidLayoutSubviews() override {
        if (layout_)
            add("viewDidLayoutSubviews");
    }
    void willTransition(const TraitCollection& traits,
                        const std::shared_ptr<TransitionCoordinator>& c) override {
        add("willTransitionToTraits");
        // Both closures hold a bare `this`, so the recorder must live until the transition has
        // completed, which the width test sees happen in a later main-queue turn.
        c->animateAlongsideTransition([this](const TransitionContext&) { add("alongside"); },
                                      [this](const TransitionContext&) { add("completion"); });
        // The base call comes after this recorder's own entry, so whatever the base class sets off
        // is logged behind it.
        ViewController::willTransition(traits, c);
    }
    void viewWillTransition(Size size, const std::shared_ptr<TransitionCoordinator>& c) override {
        // Cutting the width to a whole number makes the entry end in "800" where std::to_string of
        // the raw value would give "800.000000". The width test builds its expected entry through
        // the same int conversion.
        add("viewWillTransitionToSize " + std::to_string(int(size.width)));
        ViewController::viewWillTransition(size, c);
    }
    void traitCollectionDidChange(const std::optional<TraitCollection>&) override {
        if (layout_)
            add("traitCollectionDidChange");
    }
    // This name is also what the navigation delegate, the removal log and the refused-presentation
    // message show, so tests can match on "A" or "B" there too.
    std::string describe() const override { return name_; }
    void add(const std::string& what) { log_->push_back(name_ + "." + what); }

private:
    std::string name_;
    // Shared ownership keeps the log valid for a recorder that is released later than the test
    // that made it.
    std::shared_ptr<Log> log_;
    bool layout_;
};

// Gives each test a fresh application, a portrait phone environment, empty diagnostics, a log and
// a place to keep the window.
class ControllerTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        // The base set-up runs before everything else here and the base tear-down after everything
        // else, so the steps in between can count on the main-queue support being there.
        MainQueueTest::SetUp();
        Application::resetShared();
        environment_.emplace(tests::scopedEnvironment(EnvironmentPreset::phonePortrait));
        diagnostics::clear();
        // Messages are still collected while echo is off; the refused-presentation test reads them
        // back through diagnostics::all().
        diagnostics::setEcho(false);
    }
    void TearDown() override {
        diagnostics::setEcho(true);
        diagnostics::clear();
        // The application is reset while the scoped environment still exists, the reverse of the
        // order in SetUp.
        Application::resetShared();
        environment_.reset();
        MainQueueTest::TearDown();
    }
    // For a test that needs another device from the start: call it before show(). To change the
    // device under a screen that is already showing, tests use applyPreset on the shared
    // environment instead.
    void useEnvironment(EnvironmentPreset preset) { environment_->set(Environment::create(preset)); }
    // Optional, so that SetUp can build it and TearDown can end it at a chosen point, not when the
    // fixture itself is destroyed.
    std::optional<tests::ScopedEnvironment> environment_;
    std::shared_ptr<Recorder> make(const std::string& name, bool layout = false) {
        return std::make_shared<Recorder>(name, log_, layout);
    }
    // Shows `root` in a key window and lets its appearance finish; the log starts empty.
    void show(const std::shared_ptr<ViewController>& root) {
        window_ = Window::create();
        // Setting the root already loads its view, and makeKeyAndVisible starts its appearance, as
        // TheWindowsRootAppearsWhenTheWindowIsShown checks. settle() then drops those entries.
        window_->setRootViewController(root);
        window_->makeKeyAndVisible();
        settle();
    }
    // Lets what is under way finish; the log starts empty again.
    void settle() {
        // The queue has to run before the log is cleared. The other way round, the late
        // viewDidAppear of the set-up would land in the list that the test checks.
        runUntilIdle();
        log_->clear();
    }
    // Shows "A" and makes "B", to be presented over it in `style`.
    std::pair<std::shared_ptr<Recorder>, std::shared_ptr<Recorder>> showAWithB(ModalPresentationStyle style) {
        auto a = make("A");
        show(a);
        // B is made but not shown, so its view loads during the presentation and "B.viewDidLoad"
        // belongs to the expected list of a case that presents it without settling.
        auto b = make("B");
        b->modalPresentationStyle = style;
        return {a, b};
    }
    // Marks where a later main-queue turn starts, then runs the queue.
    void nextTurns() {
        // Entries before the marker were written inside the call under test, those after it by
        // work it left on the queue. For a push, "B.viewWillAppear" comes before the marker and
        // "A.viewDidDisappear" after it.
        log_->push_back("--- later turn");
        runUntilIdle();
    }

    std::shared_ptr<Log> log_ = std::make_shared<Log>();
    // The fixture's reference keeps the window alive after show() returns. It is let go when
    // show() runs again or when the fixture is destroyed, which is after TearDown.
    std::shared_ptr<Window> window_;
};

// The view is asked for three times, but the exact one-entry list at the end allows a single load.
// Making the controller must not load it either, which the first check covers.
TEST_F(ControllerTest, ViewLoadsOnceOnFirstUse) {
    auto a = make("A");
    EXPECT_FALSE(a->isViewLoaded());
    a->loadViewIfNeeded();
    (void)a->view();
    a->loadViewIfNeeded();
    EXPECT_TRUE(a->isViewLoaded());
    EXPECT_EQ(a->view()->owningViewController(), a);
    EXPECT_THAT(*log_, ElementsAre("A.viewDidLoad"));
}

TEST_F(ControllerTest, TheWindowsRootAppearsWhenTheWindowIsShown) {
    auto a = make("A");
    // The window is built by hand here because show() would clear the very entries this test is
    // about.
    auto window = Window::create();
    window->setRootViewController(a);
    EXPECT_THAT(*log_, ElementsAre("A.viewDidLoad"));
    window->makeKeyAndVisible();
    nextTurns();
    EXPECT_THAT(*log_, ElementsAre("A.viewDidLoad", "A.viewWillAppear", "--- later turn", "A.viewDidAppear"));
    EXPECT_EQ(a->view()->superview(), window);
}

// ---- appearance order: one table for push, pop, stack changes, present and dismiss

struct TransitionCase {
    // Printed on failure and also turned into the test's name, where characters other than letters
    // and digits become underscores. Names must still differ after that change, since GoogleTest
    // wants unique ones.
    std::string name;
    // Builds the screen, shows it, then acts; `c` is the test fixture's maker.
    std::function<void(ControllerTest&)> run;
    // The whole log, including the "--- later turn" markers, from the last time the case cleared
    // it.
    std::vector<std::string> expected;
};

// The using-declarations make the fixture's protected helpers public, because the lambdas in the
// table are not members and could not call them otherwise.
class AppearanceOrder : public ControllerTest, public ::testing::WithParamInterface<TransitionCase> {
public:
    using ControllerTest::make;
    using ControllerTest::nextTurns;
    using ControllerTest::settle;
    using ControllerTest::show;
    using ControllerTest::showAWithB;
    // Lets a case write its own entries, such as "completion", between the callbacks so that their
    // place in the order is checked as well.
    std::shared_ptr<Log>& log() { return log_; }
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(AppearanceOrder, CallbacksComeInThePlatformsOrderExactlyOnce) {
    // Each case ends by calling nextTurns(), so the delayed callbacks are already in the log when
    // it is compared. A missing, repeated, extra or misplaced entry fails the match.
    GetParam().run(*this);
    EXPECT_THAT(*log_, ::testing::ElementsAreArray(GetParam().expected));
}

AppearanceOrder& fixture(ControllerTest& t) {
    // The downcast holds because the table's functions are called from the AppearanceOrder test
    // body, with that fixture as the argument. They take the base type since TransitionCase is
    // declared before AppearanceOrder.
    return static_cast<AppearanceOrder&>(t);
}

INSTANTIATE_TEST_SUITE_P(
    Transitions, AppearanceOrder,
    ::testing::Values(
        TransitionCase{"push",
                       [](ControllerTest& t) {
                           auto& f = fixture(t);
                           auto a = f.make("A");
                           auto nav = NavigationController::create(a);
                           // A's own load and appearance are cleared here, so the list starts with
                           // the push.
                           f.show(nav);
                           nav->pushViewController(f.make("B"), true);
                           f.nextTurns();
                       },
                       {"B.willMoveToParent", "B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                        "--- later turn", "A.viewDidDisappear", "B.viewDidAppear", "B.didMoveToParent"}},
        TransitionCase{"pop",
                       [](ControllerTest& t) {
                           auto& f = fixture(t);
                           auto a = f.make("A");
                           auto nav = NavigationController::create(a);
                           f.show(nav);
                           // B is pushed without animation and settled first, which leaves the log
                           // holding the pop alone.
                           nav->pushViewController(f.make("B"), false);
                           f.settle();
                           nav->popViewController(true);
                           f.nextTurns();
                       },
                       {"B.willMoveToNoParent", "B.viewWillDisappear", "A.viewWillAppear", "--- later turn",
                        "B.viewDidDisappear", "A.viewDidAppear", "B.didMoveToNoParent"}},
        TransitionCase{
            "pop to root tells only the old top",
            [](ControllerTest& t) {
                auto& f = fixture(t);
                auto nav = NavigationController::create(f.make("A"));
                f.show(nav);
                // Reusing element 0 keeps A as the root while B and C go on top in one step. B is
                // covered by C from the start, so the pop sends it parent changes but no
                // disappearance.
                nav->setViewControllers({nav->viewControllers()[0], f.make("B"), f.make("C")}, false);
                f.settle();
                nav->popToRootViewController(false);
                f.nextTurns();
            },
            {"B.willMoveToNoParent", "C.willMoveToNoParent", "C.viewWillDisappear", "A.viewWillAppear",
             "--- later turn", "C.viewDidDisappear", "A.viewDidAppear", "B.didMoveToNoParent",
             "C.didMoveToNoParent"}},
        TransitionCase{"push on a navigation controller off screen tells no appearance",
                       [](ControllerTest& t) {
                           auto& f = fixture(t);
                           // show() is not called, so the log is never cleared and A's two parent
                           // callbacks from create() stay in the list. No view is loaded and no
                           // appearance is reported, yet B still gets its didMove in the later
                           // turn.
                           auto nav = NavigationController::create(f.make("A"));
                           nav->pushViewController(f.make("B"), false);
                           f.nextTurns();
                       },
                       {"A.willMoveToParent", "A.didMoveToParent", "B.willMoveToParent", "--- later turn",
                        "B.didMoveToParent"}},
        TransitionCase{"present full screen",
                       [](ControllerTest& t) {
                           auto& f = fixture(t);
                           auto [a, b] = f.showAWithB(ModalPresentationStyle::fullScreen);
                           // The completion writes to the same log, which pins it behind both the
                           // disappearance of A and the appearance of B.
                           a->present(b, true, [&f] { f.log()->push_back("completion"); });
                           f.nextTurns();
                       },
                       {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "--- later turn",
                        "A.viewDidDisappear", "B.viewDidAppear", "completion"}},
        TransitionCase{"dismiss full screen",
                       [](ControllerTest& t) {
                           auto& f = fixture(t);
                           auto [a, b] = f.showAWithB(ModalPresentationStyle::fullScreen);
                           a->present(b, false);
                           f.settle();
                           // The presented controller dismisses itself here; the over-full-screen
                           // case below dismisses through the presenter, so both ways in are
                           // covered.
                           b->dismiss(true, [&f] { f.log()->push_back("completion"); });
                           f.nextTurns();
                       },
                       {"B.viewWillDisappear", "A.viewWillAppear", "--- later turn", "B.viewDidDisappear",
                        "A.viewDidAppear", "completion"}},
        TransitionCase{"present and dismiss over full screen leave the presenter alone",
                       [](ControllerTest& t) {
                           auto& f = fixture(t);
                           // With this style A stays visible beneath B, so the expected list has
                           // no entry for A at all. It has two markers because nextTurns() runs
                           // once for the presentation and once for the dismissal.
                           auto [a, b] = f.showAWithB(ModalPresentationStyle::overFullScreen);
                           a->present(b, true);
                           f.nextTurns();
                           a->dismiss(true);
                           f.nextTurns();
                       },
                       {"B.viewDidLoad", "B.viewWillAppear", "--- later turn", "B.viewDidAppear",
                        "B.viewWillDisappear", "--- later turn", "B.viewDidDisappear"}},
        TransitionCase{"present from inside a navigation controller covers the container",
                       [](ControllerTest& t) {
                           auto& f = fixture(t);
                           auto a = f.make("A");
                           auto nav = NavigationController::create(a);
                           f.show(nav);
                           auto b = f.make("B");
                           b->modalPresentationStyle = ModalPresentationStyle::fullScreen;
                           // A is a child of the navigation controller, yet it is told that it
                           // disappears: the full-screen presentation covers the container and
                           // with it the controller on top. The container is no Recorder and adds
                           // no entries of its own.
                           a->present(b, false);
                           f.nextTurns();
                       },
                       {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "--- later turn",
                        "A.viewDidDisappear", "B.viewDidAppear"}},
        TransitionCase{"tab switch",
                       [](ControllerTest& t) {
                           auto& f = fixture(t);
                           auto tabs = TabBarController::create();
                           tabs->setViewControllers({f.make("A"), f.make("B")}, false);
                           f.show(tabs);
                           // Index 1 is B. Its "viewDidLoad" appears in the list although show()
                           // cleared the log, so a tab's view is loaded when the tab is first
                           // selected, not when the tabs are set.
                           tabs->tapTab(1);
                           f.nextTurns();
                       },
                       {"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear", "--- later turn",
                        "A.viewDidDisappear", "B.viewDidAppear"}}),
    [](const ::testing::TestParamInfo<TransitionCase>& info) {
        std::string name;
        // "pop to root tells only the old top" becomes "pop_to_root_tells_only_the_old_top". The
        // cast is needed because std::isalnum has undefined behaviour for a negative char.
        for (char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// ---- navigation

TEST_F(ControllerTest, NavigationBackPointersStackAndDelegate) {
    struct Delegate : NavigationControllerDelegate {
        std::vector<std::string> seen;
        void willShow(NavigationController&, ViewController& vc, bool) override {
            seen.push_back("will " + vc.describe());
        }
        void didShow(NavigationController&, ViewController& vc, bool) override {
            seen.push_back("did " + vc.describe());
        }
    };
    auto delegate = std::make_shared<Delegate>();
    auto a = make("A");
    auto b = make("B");
    auto nav = NavigationController::create(a);
    // The delegate is in place before the first show, so the list checked below also requires that
    // showing the root A is not reported.
    nav->setDelegate(delegate);
    show(nav);
    nav->pushViewController(b, true);
    // These three checks run before the queue does: the stack and the back pointer change inside
    // the push call, while the transition is still under way.
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(nav->visibleViewController(), b);
    runUntilIdle();
    EXPECT_THAT(delegate->seen, ElementsAre("will B", "did B"));
    EXPECT_THAT(nav->viewControllers(), ElementsAre(a, b));
    // The items are compared by address, so the bar must refer to the controllers' own items and
    // not to copies with equal contents.
    EXPECT_EQ(nav->navigationBar()->topItem(), &b->navigationItem());
    EXPECT_EQ(nav->navigationBar()->backItem(), &a->navigationItem());

    EXPECT_EQ(nav->popViewController(false), b);
    runUntilIdle();
    // The popped controller's back pointer is checked once the transition has ended.
    EXPECT_EQ(b->navigationController(), nullptr);
    // A is now the last controller on the stack. Popping it is refused with a null result and the
    // root stays.
    EXPECT_EQ(nav->popViewController(false), nullptr);

    nav->setNavigationBarHidden(true, true);
    EXPECT_TRUE(nav->isNavigationBarHidden());
}

TEST_F(ControllerTest, ASecondPushWhileOneIsInFlightFinishesTheFirst) {
    auto nav = NavigationController::create(make("A"));
    show(nav);
    nav->pushViewController(make("B"), true);
    // The second push first brings the first one to its end: A's viewDidDisappear and B's
    // viewDidAppear and didMove come before the marker, inside this call. C's own transition then
    // ends in the later turn as usual.
    nav->pushViewController(make("C"), true);
    nextTurns();
    EXPECT_THAT(*log_,
                ElementsAre("B.willMoveToParent", "B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                            "A.viewDidDisappear", "B.viewDidAppear", "B.didMoveToParent",
                            "C.willMoveToParent", "C.viewDidLoad", "B.viewWillDisappear", "C.viewWillAppear",
                            "--- later turn", "B.viewDidDisappear", "C.viewDidAppear", "C.didMoveToParent"));
}

// Records the controllers each stack change removed, once its transition has ended.
class RemovalRecorder : public NavigationController {
public:
    RemovalRecorder(std::shared_ptr<Log> log) : log_(std::move(log)) {}
    // Takes the list handed over by the navigation controller and writes it as one line, so a
    // change that removes B and C together reads "removed B C" and not two lines.
    void didRemoveViewControllers(const std::vector<std::shared_ptr<ViewController>>& removed) override {
        std::string line = "removed";
        for (const auto& vc : removed)
            line += " " + vc->describe() + (vc->parent() ? "(still a child)" : "");
        log_->push_back(line);
    }

private:
    std::shared_ptr<Log> log_;
};

TEST_F(ControllerTest, EachStackChangeHandsOverWhatItRemovedWhenItsTransitionEnds) {
    auto nav = std::make_shared<RemovalRecorder>(log_);
    auto a = make("A");
    auto b = make("B");
    auto c = make("C");
    // The subclass is made directly and not through create(), so its root is set as a stack of
    // one.
    nav->setViewControllers({a}, false);
    show(nav);
    // The recorders write to the same log, so this keeps just the "removed" lines and the turn
    // markers. It also clears the log, which means each check sees what happened since the
    // previous one.
    auto removals = [this] {
        std::vector<std::string> lines;
        for (const auto& l : *log_)
            if (l.rfind("removed", 0) == 0 || l[0] == '-')
                lines.push_back(l);
        log_->clear();
        return lines;
    };
    nav->setViewControllers({a, b, c}, false);
    nav->pushViewController(make("D"), false);
    runUntilIdle();
    EXPECT_THAT(removals(), ElementsAre()) << "pushes remove nothing";
    // The stack was A, B, C, D, so setting A, B, C again drops D alone.
    nav->setViewControllers({a, b, c}, false);
    runUntilIdle();
    EXPECT_THAT(removals(), ElementsAre("removed D"));
    nav->popViewController(true);
    EXPECT_THAT(removals(), ElementsAre()) << "not before the transition ends";
    // The pop of C is still in flight at this point. Tapping back ends it at once, giving "removed
    // C" before the marker, and starts the pop of B, which ends after it.
    nav->tapBackButton();
    nextTurns();
    EXPECT_THAT(removals(), ElementsAre("removed C", "--- later turn", "removed B"))
        << "a second pop finishes the first";
    // Only A was left on the stack; this puts B and C back so that both can go in a single pop to
    // the root.
    nav->setViewControllers({a, b, c}, false);
    runUntilIdle();
    log_->clear();
    nav->popToRootViewController(false);
    nextTurns();
    EXPECT_THAT(removals(), ElementsAre("--- later turn", "removed B C"));
    // None of the old stack is kept. A, the one controller left on it, is handed over even though
    // it was the root.
    nav->setViewControllers({make("E")}, false);
    runUntilIdle();
    EXPECT_THAT(removals(), ElementsAre("removed A"));
}

TEST_F(ControllerTest, NavigationItemsKeepTheirBarButtonItemsInOrder) {
    auto a = make("A");
    int taps = 0;
    auto target = std::make_shared<int>(0);
    auto share = BarButtonItem::withImage(nullptr);
    // The target is just some shared object to own the action; it stays in scope until after
    // press() below.
    share->setAction(target, "share", [&](BarButtonItem&) { ++taps; });
    auto space = BarButtonItem::fixedSpace(12);
    auto custom = BarButtonItem::withCustomView(View::create({0, 0, 30, 30}));
    a->navigationItem().setRightBarButtonItems(
        std::vector<std::shared_ptr<BarButtonItem>>{share, space, custom});
    EXPECT_THAT(a->navigationItem().rightBarButtonItems, ElementsAre(share, space, custom));
    // The singular getter gives the first item of the list, here `share`.
    EXPECT_EQ(a->navigationItem().rightBarButtonItem(), share);
    // Setting a single item replaces the list with one element, so the singular and plural forms
    // stay in step.
    a->navigationItem().setLeftBarButtonItem(custom);
    EXPECT_THAT(a->navigationItem().leftBarButtonItems, ElementsAre(custom));
    EXPECT_TRUE(a->navigationItem().rightBarButtonItem()->press());
    EXPECT_EQ(taps, 1);
    // The title set on the controller also reaches its navigation item and its tab bar item.
    a->setTitle("Home");
    EXPECT_EQ(a->navigationItem().title, "Home");
    EXPECT_EQ(a->tabBarItem.title, "Home");
}

// ---- the bar a leaving controller found

// Remembers whether the bar of its navigation controller was hidden when it last appeared.
class BarWatcher : public ViewController {
public:
    void viewWillAppear(bool animated) override {
        ViewController::viewWillAppear(animated);
        // Reads the bar at the moment of appearing, before the transition ends, so it shows
        // whether the bar was restored in time. The controller must be inside a navigation
        // controller, as the pointer is used directly.
        foundHidden = navigationController()->isNavigationBarHidden();
    }
    // Empty means the controller has not appeared since the value was last reset.
    std::optional<bool> foundHidden;
};

// The stack: A arrived with the bar shown, B arrived with it shown and hid it, C arrived with it
// hidden; C leaves the bar as the row says, then the row's door is taken. Rows say how the bar
// ends and what A found if it came back on top.
struct BarDoorCase {
    std::string name;
    // The state C puts the bar in after arriving. Choosing the opposite of the expected end state
    // shows that the bar really was given back.
    bool leftHidden;
    // Receives the navigation controller and the stack as {A, B, C}, so s[0] is A and s[2] is C.
    std::function<void(NavigationController&, const std::vector<std::shared_ptr<ViewController>>&)> door;
    bool hiddenAfter;
    // Empty when A must not come back on top.
    std::optional<bool> aFoundHidden;
};
void PrintTo(const BarDoorCase& c, std::ostream* os) {
    *os << c.name;
}
class BarDoors : public ControllerTest, public ::testing::WithParamInterface<BarDoorCase> {};

TEST_P(BarDoors, ALeavingControllerGivesTheBarBackAsItFoundIt) {
    const auto& c = GetParam();
    auto a = std::make_shared<BarWatcher>();
    auto b = make("B");
    auto top = make("C");
    auto nav = NavigationController::create(a);
    show(nav);
    nav->pushViewController(b, false);
    // B hides the bar after its push, so the state B found is "shown" and the state C will find is
    // "hidden".
    nav->setNavigationBarHidden(true, false);
    runUntilIdle();
    nav->pushViewController(top, false);
    // Set after C's push, so this counts as C's change and not as what C found.
    nav->setNavigationBarHidden(c.leftHidden, false);
    runUntilIdle();
    // Drops the value from A's first appearance; without this, a row that expects no return of A
    // would see the old one.
    a->foundHidden.reset();
    c.door(*nav, {a, b, top});
    runUntilIdle();
    EXPECT_EQ(nav->isNavigationBarHidden(), c.hiddenAfter);
    EXPECT_EQ(a->foundHidden, c.aFoundHidden);
}

// Two rows traced: for a plain pop, C found the bar hidden and showed it, so it must end hidden
// again. For a pop to the root, C leaves it hidden but B, which leaves as well, had found it
// shown, so it must end shown and A must already see it so. The names hold no spaces and serve as
// test names unchanged.
INSTANTIATE_TEST_SUITE_P(
    Doors, BarDoors,
    ::testing::Values(
        BarDoorCase{"PopGivesBackWhatCFound", false,
                    [](NavigationController& n, auto&) { n.popViewController(true); }, true, std::nullopt},
        BarDoorCase{"TheBackButtonToo", false, [](NavigationController& n, auto&) { n.tapBackButton(); },
                    true, std::nullopt},
        BarDoorCase{"PopToRootGivesBackWhatBFoundBeforeAAppears", true,
                    [](NavigationController& n, auto&) { n.popToRootViewController(true); }, false, false},
        BarDoorCase{"PopToAControllerToo", true,
                    [](NavigationController& n, const auto& s) { n.popToViewController(s[0], false); }, false,
                    false},
        BarDoorCase{"AStackCutToTheRootToo", true,
                    [](NavigationController& n, const auto& s) { n.setViewControllers({s[0]}, false); },
                    false, false},
        BarDoorCase{"ANewTopInPlaceOfCFindsWhatCFound", false,
                    [](NavigationController& n, const auto& s) {
                        // A and B stay and C alone is replaced. C left the bar shown but had found
                        // it hidden, so the new top starts with it hidden.
                        n.setViewControllers({s[0], s[1], ViewController::create()}, false);
                    },
                    true, std::nullopt},
        BarDoorCase{
            "AWholeNewStackFindsWhatAFound", true,
            [](NavigationController& n, auto&) { n.setViewControllers({ViewController::create()}, false); },
            false, std::nullopt},
        BarDoorCase{
            "APushLeavesTheBarAlone", true,
            [](NavigationController& n, auto&) { n.pushViewController(ViewController::create(), false); },
            true, std::nullopt},
        BarDoorCase{"DroppingAControllerBelowTheTopLeavesItAlone", true,
                    [](NavigationController& n, const auto& s) {
                        // B goes from underneath while C stays on top, so what B found is not
                        // restored and the bar keeps the state that C chose.
                        n.setViewControllers({s[0], s[2]}, false);
                    },
                    true, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// ---- containment

TEST_F(ControllerTest, AChildAddedToAnOnScreenParentAppearsWithItsView) {
    auto parent = make("P");
    show(parent);
    auto child = make("C");
    // addChild sends willMove itself, but didMove is left to the caller. Removal is the mirror
    // image: the caller sends willMove(nullptr) and removeFromParent sends didMove.
    parent->addChild(child);
    // The first call of view() loads the child, and adding it to a view that is on screen starts
    // its appearance, hence the order load, willAppear, didMove.
    parent->view()->addSubview(child->view());
    child->didMove(parent);
    nextTurns();
    EXPECT_EQ(child->parent(), parent);
    EXPECT_THAT(parent->children(), ElementsAre(child));
    EXPECT_THAT(*log_, ElementsAre("C.willMoveToParent", "C.viewDidLoad", "C.viewWillAppear",
                                   "C.didMoveToParent", "--- later turn", "C.viewDidAppear"));
    log_->clear();
    child->willMove(nullptr);
    // Taking the view out starts the disappearance, so it is logged between the two parent
    // callbacks.
    child->view()->removeFromSuperview();
    child->removeFromParent();
    nextTurns();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(parent->children().empty());
    EXPECT_THAT(*log_, ElementsAre("C.willMoveToNoParent", "C.viewWillDisappear", "C.didMoveToNoParent",
                                   "--- later turn", "C.viewDidDisappear"));
}

// ---- presentation

TEST_F(ControllerTest, ASecondPresentationIsRefusedAndItsCompletionNeverRuns) {
    auto a = make("A");
    show(a);
    auto b = make("B");
    auto c = make("C");
    bool first = false, second = false;
    a->present(b, true, [&] { first = true; });
    // A completion must not run inside the call to present().
    EXPECT_FALSE(first);
    a->present(c, true, [&] { second = true; });
    runUntilIdle();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(b->presentingViewController(), a);
    // The refused controller is left untouched; not even its view was loaded.
    EXPECT_FALSE(c->isViewLoaded());
    // Stops the test on a wrong count, because the next line indexes the first message.
    ASSERT_EQ(diagnostics::all().size(), 1u);
    EXPECT_THAT(diagnostics::all()[0], HasSubstr("Attempt to present C on A which is already presenting B"));

    // Also while the first is being dismissed.
    b->dismiss(true);
    // The flag stays set until the queue has run, and so long B still counts as presented. The
    // attempt below is therefore refused too and adds the second message.
    EXPECT_TRUE(b->isBeingDismissed());
    a->present(c, false, [&] { second = true; });
    runUntilIdle();
    EXPECT_FALSE(second);
    EXPECT_FALSE(b->isBeingDismissed());
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(diagnostics::all().size(), 2u);
}

TEST_F(ControllerTest, DismissWithNothingPresentedStillCompletesLater) {
    auto a = make("A");
    show(a);
    bool done = false;
    a->dismiss(true, [&] { done = true; });
    // Even with no work to do, the completion arrives in a later turn, so a caller sees the same
    // timing in both cases.
    EXPECT_FALSE(done);
    runUntilIdle();
    EXPECT_TRUE(done);
}

TEST_F(ControllerTest, ThePresentationDelegateHearsOnlyInteractiveDismissals) {
    struct Delegate : AdaptivePresentationControllerDelegate {
        std::vector<std::string> seen;
        // The answer to the "should dismiss" question; the test flips it between the two attempts.
        bool allow = true;
        bool presentationControllerShouldDismiss(PresentationController&) override { return allow; }
        void presentationControllerWillDismiss(PresentationController&) override { seen.push_back("will"); }
        void presentationControllerDidDismiss(PresentationController&) override { seen.push_back("did"); }
        void presentationControllerDidAttemptToDismiss(PresentationController&) override {
            seen.push_back("attempt");
        }
    };
    auto delegate = std::make_shared<Delegate>();
    auto a = make("A");
    show(a);
    auto sheet = make("S");
    sheet->presentationController()->setDelegate(delegate);
    a->present(sheet, true);
    runUntilIdle();
    delegate->allow = false;
    // The refusal yields "attempt" alone. The sheet stays up, which is why a second attempt can be
    // made on it.
    sheet->presentationController()->dismissInteractively();
    EXPECT_THAT(delegate->seen, ElementsAre("attempt"));
    delegate->allow = true;
    sheet->presentationController()->dismissInteractively();
    // "will" is sent inside the call and "did" once the queue has run.
    EXPECT_THAT(delegate->seen, ElementsAre("attempt", "will"));
    runUntilIdle();
    EXPECT_THAT(delegate->seen, ElementsAre("attempt", "will", "did"));
    EXPECT_EQ(a->presentedViewController(), nullptr);

    a->present(sheet, false);
    runUntilIdle();
    // The same sheet with the same delegate is closed from code this time, and the list must not
    // grow.
    a->dismiss(false);
    runUntilIdle();
    EXPECT_THAT(delegate->seen, ElementsAre("attempt", "will", "did"));
}

// ---- width switch

TEST_F(ControllerTest, AWidthSwitchRunsTheTransitionCallbacksInOrder) {
    auto a = make("A", true);
    show(a);
    // Changes the environment under a window that is already showing, which starts the transition
    // within this call.
    Environment::shared()->applyPreset(EnvironmentPreset::tablet);
    // Read back from the environment so that the test does not depend on the preset's exact size.
    const int width = int(Environment::shared()->windowFrame().size.width);
    nextTurns();
    EXPECT_THAT(*log_,
                ElementsAre("A.willTransitionToTraits", "A.viewWillTransitionToSize " + std::to_string(width),
                            "A.viewDidLayoutSubviews", "A.traitCollectionDidChange", "A.alongside",
                            "--- later turn", "A.completion"));
    EXPECT_TRUE(a->traitCollection().isRegularWidth());
    EXPECT_EQ(a->view()->frame().size.width, width);
}

TEST_F(ControllerTest, AWidthSwitchReachesChildrenAfterTheirParent) {
    auto a = make("A", true);
    auto nav = NavigationController::create(a);
    show(nav);
    Environment::shared()->applyPreset(EnvironmentPreset::tabletSplitView);
    runUntilIdle();
    ASSERT_FALSE(log_->empty());
    // The first entry and the arrival of the completion are checked here; what lies between them
    // is left open, unlike in the test above.
    EXPECT_EQ(log_->front(), "A.willTransitionToTraits");
    EXPECT_THAT(*log_, ::testing::Contains("A.completion"));
}

// ---- alerts, popovers, share sheet

TEST_F(ControllerTest, AnAlertKeepsItsActionsInOrderAndATapDismissesThenRunsTheHandler) {
    auto a = make("A");
    show(a);
    auto alert = AlertController::create("Delete?", "This cannot be undone", AlertControllerStyle::alert);
    std::vector<std::string> handled;
    alert->addAction(AlertAction::create("Cancel", AlertActionStyle::cancel,
                                         [&](AlertAction&) { handled.push_back("cancel"); }));
    alert->addAction(AlertAction::create("Delete", AlertActionStyle::destructive, [&](AlertAction&) {
        // By the time the handler runs, the alert must have no presenter. If it ran while the
        // alert was still up, the entry would read "delete while shown" and the check below would
        // fail.
        handled.push_back(alert->presentingViewController() ? "delete while shown" : "delete");
    }));
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[1]->title(), "Delete");
    a->present(alert, true);
    settle();
    // No action has this title, so the tap reports false and the alert stays up for the next one.
    EXPECT_FALSE(alert->tapAction("Keep"));
    EXPECT_TRUE(alert->tapAction("Delete"));
    // The tap only starts the dismissal; the handler waits for the queue.
    EXPECT_TRUE(handled.empty());
    runUntilIdle();
    EXPECT_THAT(handled, ElementsAre("delete"));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    // The presenter stayed on screen.
    EXPECT_TRUE(log_->empty());
}

using ControllerDeathTest = ControllerTest;

// GoogleTest runs suites whose names end in "DeathTest" before the others, which is what the alias
// for the fixture gives these tests.
TEST_F(ControllerDeathTest, ASecondCancelActionIsFatal) {
    // In this style the child process runs the test again from its start instead of forking in the
    // middle, which is more dependable when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto alert = AlertController::create("t", std::nullopt, AlertControllerStyle::alert);
    alert->addAction(AlertAction::create("Cancel", AlertActionStyle::cancel));
    alert->addAction(AlertAction::create("OK", AlertActionStyle::default_));
    // The limit concerns the style, not the title: "Close" differs from "Cancel" and is still
    // fatal. The abort happens when the action is added, before any presentation.
    EXPECT_DEATH(alert->addAction(AlertAction::create("Close", AlertActionStyle::cancel)),
                 HasSubstr("AlertController can only have one action with a style of cancel"));
}

TEST_F(ControllerDeathTest, AnUnanchoredActionSheetOnATabletIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    useEnvironment(EnvironmentPreset::tablet);
    auto a = make("A");
    show(a);
    auto sheet = AlertController::create(std::nullopt, std::nullopt, AlertControllerStyle::actionSheet);
    sheet->addAction(AlertAction::create("Share", AlertActionStyle::default_));
    // The sheet has been given neither a source view nor a bar button item, and the present() call
    // itself must abort.
    EXPECT_DEATH(a->present(sheet, true),
                 HasSubstr("An action sheet presented on a regular-width or tablet screen "
                           "needs an anchor"));
}

TEST_F(ControllerTest, AnAnchoredActionSheetOnATabletAndAnyOnAPhoneArePresented) {
    useEnvironment(EnvironmentPreset::tablet);
    auto a = make("A");
    show(a);
    auto sheet = AlertController::create(std::nullopt, std::nullopt, AlertControllerStyle::actionSheet);
    auto popover = sheet->popoverPresentationController();
    // Fatal on null because the pointer is used on the next line.
    ASSERT_TRUE(popover);
    popover->setSourceView(a->view());
    popover->sourceRect = {10, 10, 1, 1};
    a->present(sheet, true);
    runUntilIdle();
    EXPECT_EQ(a->presentedViewController(), sheet);
    EXPECT_EQ(sheet->popoverPresentationController()->sourceView(), a->view());

    // The first sheet has to be gone before the next presentation, since a second one on the same
    // presenter would be refused.
    a->dismiss(false);
    runUntilIdle();
    Environment::shared()->applyPreset(EnvironmentPreset::phonePortrait);
    runUntilIdle();
    auto phoneSheet = AlertController::create(std::nullopt, std::nullopt, AlertControllerStyle::actionSheet);
    // No anchor is set this time; on the phone the sheet must be presented without one.
    a->present(phoneSheet, false);
    runUntilIdle();
    EXPECT_EQ(a->presentedViewController(), phoneSheet);
}

TEST_F(ControllerTest, TheShareSheetRecordsItsItemsAndReportsTheActivityAfterClosing) {
    auto a = make("A");
    show(a);
    auto share =
        ActivityViewController::create({platform::AnyValue(std::string("https://video.example/e/1"))});
    share->excludedActivityTypes = {"airDrop", "print"};
    auto anchor = BarButtonItem::withSystemItem(BarButtonSystemItem::action);
    // A bar button item is the other kind of anchor, beside the source view used for the action
    // sheet above.
    share->popoverPresentationController()->barButtonItem = anchor;
    std::optional<std::string> picked;
    bool completed = false;
    // The handler writes to locals by reference, so it must have run before the test returns; the
    // runUntilIdle after finish() sees to that.
    share->completionWithItemsHandler = [&](std::optional<std::string> type, bool done,
                                            const std::vector<platform::AnyValue>&) {
        picked = type;
        completed = done;
    };
    a->present(share, true);
    runUntilIdle();
    ASSERT_EQ(share->activityItems().size(), 1u);
    EXPECT_EQ(share->activityItems()[0].asString(), "https://video.example/e/1");
    EXPECT_THAT(share->excludedActivityTypes, ElementsAre("airDrop", "print"));
    EXPECT_EQ(share->popoverPresentationController()->barButtonItem, anchor);
    // Stands for the user picking an activity: the type and the success flag go to the handler,
    // and the sheet must be closed afterwards.
    share->finish("copyToPasteboard", true);
    runUntilIdle();
    EXPECT_EQ(picked, "copyToPasteboard");
    EXPECT_TRUE(completed);
    EXPECT_EQ(a->presentedViewController(), nullptr);
}

// The screen's item names what it shows beside its class; it is no element key, so nothing
// drawn inside the screen takes it as a scope.
TEST_F(ControllerTest, AScreenItemNamesWhatTheScreenShowsAndKeysNoElement) {
    auto page = make("Show");
    EXPECT_EQ(page->screenItem(), "");
    page->setScreenItem("harbour-lights");
    EXPECT_EQ(page->screenItem(), "harbour-lights");
    // The item is set at this point, yet the view's element key must stay empty.
    EXPECT_EQ(page->view()->elementKey(), "");
    page->setScreenItem("river-town");
    EXPECT_EQ(page->screenItem(), "river-town") << "a page that shows another item names it";
    // An empty value takes the item away again.
    page->setScreenItem({});
    EXPECT_EQ(page->screenItem(), "");
}

TEST_F(ControllerDeathTest, SettingTheScreenItemOffTheMainThreadIsFatal) {
    // The thread check is one of the debug checks, so the test is skipped in a build without them.
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto page = make("Show");
    // The join keeps the statement waiting until the other thread has made the call, so the
    // process ends with the expected message and not with the termination that destroying a
    // joinable thread causes.
    EXPECT_DEATH(std::thread([&] { page->setScreenItem("harbour-lights"); }).join(),
                 HasSubstr("ViewController.setScreenItem called off the main thread"));
}

TEST_F(ControllerDeathTest, InitFromCoderIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The constructor itself must abort, so no controller can be built from a Coder.
    EXPECT_DEATH(ViewController{Coder{}}, HasSubstr("init(coder:) has not been implemented"));
}

} // namespace
