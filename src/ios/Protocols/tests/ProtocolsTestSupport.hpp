/*
 * Supplies test doubles that store what the mix-ins send them, so that a test can press a button
 * and then compare the stored calls. A test installs the delegate on the application and the user
 * manager through installShared, and the mix-ins find both from there. The fixture removes the
 * user manager again after the test.
 */
#pragma once
// The adopters the mix-in suites use: a themed screen and a themed view, a recording root
// coordinator and user manager, and the application delegate that provides the coordinator.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Protocols/VelkUserManagerInterface.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"

namespace protocolstest {

// Instances are held by shared_ptr because the tests hand the screen to navigation controllers and
// compare it with the pointer that the user manager receives.
struct ThemedScreen : platform::ui::ViewController, tovix::VelkUIConfigurable, tovix::VelkThemeable {
    static std::shared_ptr<ThemedScreen> create() { return std::make_shared<ThemedScreen>(); }
};

// Has no view base, so it shows what the mix-ins can do without a screen.
struct ThemedCell : tovix::VelkUIConfigurable, tovix::VelkThemeable {};

// Menu and search requests are appended in call order. The two presentation overrides record
// nothing, so a test cannot observe them through calls.
struct RecordingCoordinator : tovix::VelkRootCoordinator {
    void presentPlayer(const tovix::VelkLink&) override {}
    void presentSubprofileInitialScreen() override {}
    void requestShowMenu() override { calls.push_back("menu"); }
    void requestShowSearch() override { calls.push_back("search"); }
    std::vector<std::string> calls;
};

struct RecordingUserManager : tovix::VelkUserManagerInterface {
    std::shared_ptr<platform::ui::Image> currentLoginIconImage() const override { return icon; }
    void addLoginIconObject(const std::shared_ptr<platform::ui::AccessibilityElement>& object) override {
        objects.push_back(object);
    }
    void presentUserMenuOrLogin(const std::shared_ptr<platform::ui::ViewController>& withVC,
                                const std::shared_ptr<tovix::VelkRootCoordinator>& appCoordinator,
                                bool skipUserMenu) override {
        presented.push_back({withVC, appCoordinator, skipUserMenu});
    }
    // The field order matches the braced list in presentUserMenuOrLogin, so change both together.
    struct Presentation {
        std::shared_ptr<platform::ui::ViewController> withVC;
        std::shared_ptr<tovix::VelkRootCoordinator> coordinator;
        bool skipUserMenu;
    };
    // An image object to compare by pointer, which keeps a button that has taken the manager's
    // icon distinct from one with no image.
    std::shared_ptr<platform::ui::Image> icon = platform::ui::Image::empty();
    // Weak, so recording a button does not keep it alive. An entry locks to null once its button
    // is gone.
    std::vector<std::weak_ptr<platform::ui::AccessibilityElement>> objects;
    std::vector<Presentation> presented;
};

// Both pointers start null and are read on each call, so a test may fill them in after installing
// the delegate.
struct CoordinatorDelegate : platform::ui::ApplicationDelegate, tovix::VelkRootCoordinatorProvider {
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    std::shared_ptr<tovix::VelkRootCoordinator> coordinator() const override { return coordinator_; }
    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<tovix::VelkRootCoordinator> coordinator_;
};

class ProtocolsTest : public platform::ui::tests::UiTest {
protected:
    // Runs even when an assertion ended the test early. Without the reset, a recording manager
    // would reach later tests, and HeaderItemsSpeakAsTabled relies on there being none.
    void TearDown() override {
        tovix::VelkUserManagerInterface::installShared(std::shared_ptr<tovix::VelkUserManagerInterface>());
        UiTest::TearDown();
    }
};

} // namespace protocolstest
