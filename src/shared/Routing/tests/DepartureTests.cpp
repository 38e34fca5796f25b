/*
 * Checks what happens after view controllers leave a navigation stack: screens that listen are
 * told once, and coordinators whose screens are gone drop out of the tree. The fixture puts three
 * screens on a stack and hangs coordinators for two of them under a root that the application
 * delegate exposes. A test changes the stack, lets the queued work run, then compares the shared
 * log and looks at weak pointers to the coordinators. The report arrives neither inside the stack
 * change nor at the end of the transition, so runUntilIdle has to come before the final checks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Application.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"

using namespace routingtest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using tovix::VelkNavigationController;
using ControllerPtr = std::shared_ptr<platform::ui::ViewController>;

namespace {

// A screen that hears its departures ("told <name>").
class DismissableScreen : public platform::ui::ViewController, public tovix::VelkViewControllerDismissable {
public:
    DismissableScreen(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>& controller) override {
        // A report about some other controller gets a longer entry, so it fails the exact
        // comparison with "told C" instead of passing unnoticed.
        log_->push_back("told " + name_ + (controller.get() == this ? "" : " about another"));
    }
    std::string describe() const override { return name_; }

private:
    std::string name_;
    std::shared_ptr<Log> log_;
};

// Does not implement the dismissal interface, so its departure leaves no log entry and shows only
// through its coordinator.
class PlainScreen : public platform::ui::ViewController {
public:
    explicit PlainScreen(std::string name) : name_(std::move(name)) {}
    std::string describe() const override { return name_; }

private:
    std::string name_;
};

// The app's root coordinator: a coordinator at the top of the tree.
class TreeRoot : public TestConfigured<tovix::VelkCoordinator>,
                 public tovix::VelkCoordinatorDismissable,
                 public tovix::VelkRootCoordinator {
public:
    ControllerPtr rootViewController() const override { return root_; }
    void start() override {}
    void presentPlayer(const tovix::VelkLink&) override {}
    void presentSubprofileInitialScreen() override {}
    void requestShowMenu() override {}
    void requestShowSearch() override {}

private:
    // This controller is not on the navigation stack, so no stack change in these tests makes the
    // root itself a departed coordinator.
    ControllerPtr root_ = platform::ui::ViewController::create();
};

// A stack A (dismissable), B (plain), C (dismissable) on screen; B's coordinator is a child of
// the root, C's a child of B's (as when C was opened from B).
class Departures : public platform::ui::tests::UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        // The coordinator tree is reached through the application delegate; with the delegate
        // cleared, the screens are still told but no coordinator is dropped.
        platform::ui::Application::shared()->setDelegate(std::make_shared<AppDelegateStandIn>(root));
        nav = VelkNavigationController::create(a);
        window = platform::ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        nav->pushViewController(b, false);
        nav->pushViewController(c, false);
        // These local shared pointers end with SetUp. From then on the root owns B's coordinator,
        // which owns C's, so dropping B's takes C's with it.
        auto bc = std::make_shared<RecordingScreenCoordinator>(tovix::VelkScreenType::home(), nullptr, b);
        auto cc = std::make_shared<RecordingScreenCoordinator>(tovix::VelkScreenType::show({"x"}), nullptr, c);
        root->add(bc);
        bc->add(cc);
        bCoordinator = bc;
        cCoordinator = cc;
        runUntilIdle();
    }

    // Declared before the screens because their initialisers copy this pointer. A and C share one
    // log, so it also records the order in which they are told.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<TreeRoot> root = std::make_shared<TreeRoot>();
    std::shared_ptr<DismissableScreen> a = std::make_shared<DismissableScreen>("A", log);
    std::shared_ptr<PlainScreen> b = std::make_shared<PlainScreen>("B");
    std::shared_ptr<DismissableScreen> c = std::make_shared<DismissableScreen>("C", log);
    std::shared_ptr<VelkNavigationController> nav;
    std::shared_ptr<platform::ui::Window> window;
    // Weak on purpose: a strong reference here would keep a coordinator alive after the tree let
    // it go, and the checks for dropped coordinators would fail.
    std::weak_ptr<tovix::VelkCoordinator> bCoordinator, cCoordinator;
};

// One stack operation with the exact log it must produce, in order, and whether each coordinator
// is still alive afterwards.
struct DepartureCase {
    std::string name;
    std::function<void(Departures&)> operation;
    std::vector<std::string> told;
    bool keepsB, keepsC;
};
void PrintTo(const DepartureCase& c, std::ostream* os) {
    *os << c.name;
}

class DepartureTable : public Departures, public ::testing::WithParamInterface<DepartureCase> {};

TEST_P(DepartureTable, EachControllerThatLeftIsToldOnceAfterTheTransition) {
    const auto& row = GetParam();
    row.operation(*this);
    EXPECT_THAT(*log, IsEmpty()) << "nothing is told inside the stack change";
    // Ends the animation of the rows that ask for one. Even then the log must stay empty until the
    // next turn of the loop.
    nav->finishTransition();
    EXPECT_THAT(*log, IsEmpty()) << "the report comes in a turn of its own";
    runUntilIdle();
    EXPECT_EQ(*log, row.told);
    EXPECT_EQ(bool(bCoordinator.lock()), row.keepsB);
    EXPECT_EQ(bool(cCoordinator.lock()), row.keepsC);
    // Pushing E gives the stack another change to process; a departure that was not cleared after
    // its report would show up here as a second entry.
    nav->pushViewController(std::make_shared<PlainScreen>("E"), false);
    runUntilIdle();
    EXPECT_EQ(*log, row.told) << "a later stack change tells nobody again";
}

// Every row starts from A, B, C. For popToRoot, B and C leave but only C can log, giving "told C"
// with both coordinators gone. For replacedStack all three leave, giving "told A" then "told C".
// For replacedBelowTheTop B leaves, yet its coordinator stays, since C is still on the stack and
// its coordinator hangs below B's.
INSTANTIATE_TEST_SUITE_P(
    StackOperations, DepartureTable,
    ::testing::Values(
        DepartureCase{"pop", [](Departures& t) { t.nav->popViewController(true); }, {"told C"}, true, false},
        DepartureCase{"backButton", [](Departures& t) { t.nav->tapBackButton(); }, {"told C"}, true, false},
        DepartureCase{"popToRoot",
                      [](Departures& t) { t.nav->popToRootViewController(true); },
                      {"told C"},
                      false,
                      false},
        DepartureCase{"popToAController",
                      [](Departures& t) { t.nav->popToViewController(t.b, false); },
                      {"told C"},
                      true,
                      false},
        DepartureCase{"replacedStack",
                      [](Departures& t) {
                          t.nav->setViewControllers({std::make_shared<PlainScreen>("D")}, false);
                      },
                      {"told A", "told C"},
                      false,
                      false},
        DepartureCase{"replacedBelowTheTop",
                      [](Departures& t) { t.nav->setViewControllers({t.a, t.c}, false); },
                      {},
                      true,
                      true},
        DepartureCase{"push",
                      [](Departures& t) { t.nav->pushViewController(std::make_shared<PlainScreen>("D"), true); },
                      {},
                      true,
                      true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Departures, AControllerBackOnAStackBeforeTheReportKeepsItsCoordinator) {
    // C is popped and pushed again before the loop runs. The departure is still reported, but by
    // then C is on a stack again, so its coordinator must survive.
    nav->popViewController(false);
    nav->pushViewController(c, false);
    runUntilIdle();
    EXPECT_THAT(*log, ElementsAre("told C")) << "it did leave once";
    EXPECT_TRUE(cCoordinator.lock());
}

TEST_F(Departures, ASecondPopDuringTheFirstTellsEachOnce) {
    nav->popViewController(true);
    // This pop arrives while the first is still animating. Both must take effect, leaving only A,
    // with C reported once and not once for each pop.
    nav->popViewController(true);
    runUntilIdle();
    EXPECT_THAT(*log, ElementsAre("told C"));
    EXPECT_FALSE(bCoordinator.lock());
    EXPECT_THAT(nav->viewControllers(), ElementsAre(a));
}

TEST_F(Departures, AScreenThatReportsItsOwnModalDismissalIsNotToldAgain) {
    // A separate log keeps the modal's entries apart from those of the screens on the main stack.
    auto log2 = std::make_shared<Log>();
    auto modalRoot = std::make_shared<DismissableScreen>("M", log2);
    {
        auto modal = VelkNavigationController::create(modalRoot);
        c->present(modal, false);
        runUntilIdle();
    }
    // The completion block makes the report itself, as a screen with its own dismissal handling
    // would. One entry in the log means the automatic report did not add another.
    modalRoot->navigationController()->dismiss(false,
                                               [modalRoot] { modalRoot->didDismissViewController(modalRoot); });
    runUntilIdle();
    EXPECT_THAT(*log2, ElementsAre("told M"));
}

TEST_F(Departures, WithoutACoordinatorTreeOnlyTheScreensAreTold) {
    platform::ui::Application::shared()->setDelegate(nullptr);
    nav->popToRootViewController(false);
    runUntilIdle();
    EXPECT_THAT(*log, ElementsAre("told C"));
    // The fixture's root still owns B's coordinator, so it stays alive although B has left the
    // stack.
    EXPECT_TRUE(bCoordinator.lock()) << "nothing drops what it cannot find";
}

} // namespace
