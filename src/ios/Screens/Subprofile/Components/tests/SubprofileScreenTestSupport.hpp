#pragma once
// The sub-profile screens' suites: a coordinator that records the screen a maker was asked for,
// the generic alert, and a screen's coordinator on the loopback user-data service (each case
// starts with no application, no environment and the shared account as made, the app led to
// `server` and signed in for long; pushOverRoot shows the screen as routing would).
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Subprofiles/tests/SubprofileServiceTestSupport.hpp"

namespace subprofiletest {

// A coordinator a maker made: the screen type it was asked for.
class RecordedCoordinator final : public tovix::VelkScreenCoordinator {
public:
    explicit RecordedCoordinator(tovix::VelkScreenType type) : type_(std::move(type)) {}
    ControllerPtr rootViewController() const override { return controller_; }
    ControllerPtr viewController() const override { return controller_; }
    tovix::VelkScreenType screenType() const override { return type_; }
    void start() override {}

private:
    tovix::VelkScreenType type_;
    ControllerPtr controller_ = platform::ui::ViewController::create();
};

// The makers start afresh; each of `cases` makes a RecordedCoordinator and appends its type to
// `routed`.
inline void recordRoutes(std::initializer_list<tovix::VelkScreenType::Case> cases,
                         std::vector<tovix::VelkScreenType>& routed) {
    tovix::VelkCoordinatorMakers::reset();
    for (auto c : cases) {
        tovix::VelkCoordinatorMakers::install(
            c, [&routed](const tovix::VelkScreenType& type) -> std::shared_ptr<tovix::VelkScreenCoordinator> {
                routed.push_back(type);
                return std::make_shared<RecordedCoordinator>(type);
            });
    }
}

// The generic failure alert: "Something went wrong", "Please try again later" and one "Ok".
inline void expectGenericAlert(const platform::ui::AlertController& alert) {
    EXPECT_EQ(alert.title(), "Something went wrong");
    EXPECT_EQ(alert.message, "Please try again later");
    ASSERT_EQ(alert.actions().size(), 1u);
    EXPECT_EQ(alert.actions()[0]->title(), "Ok");
}

class SubprofileScreenTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        platform::ui::Application::resetShared();
        platform::ui::Environment::setShared(nullptr);
        *sharedAccount() = FixedAccount{};
        pointServicesAt(server);
        signInForLong();
    }
    // After the suite let go of its coordinator and window.
    void TearDown() override {
        forgetServices();
        platform::ui::Application::resetShared();
        platform::ui::Environment::setShared(nullptr);
        CoreTest::TearDown();
    }

    // A root screen in a key window's navigation controller, settled.
    void showRoot() {
        root = platform::ui::ViewController::create();
        navigation = tovix::VelkNavigationController::create(root);
        window = platform::ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        runUntilIdle();
    }
    // `screen` pushed without animation over the root screen, settled.
    void pushOverRoot(const std::shared_ptr<platform::ui::ViewController>& screen) {
        showRoot();
        navigation->pushViewController(screen, false);
        runUntilIdle();
    }
    bool atRoot() const { return navigation->topViewController() == root; }

    testing::LoopbackServer server;
    std::shared_ptr<platform::ui::ViewController> root;
    std::shared_ptr<tovix::VelkNavigationController> navigation;
    std::shared_ptr<platform::ui::Window> window;
    std::vector<tovix::VelkScreenType> routed;
};

} // namespace subprofiletest
