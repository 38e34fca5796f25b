/*
 * Puts a controller on screen in a phone-sized window and lets a test read back what that caused.
 * The show helper makes the controller the root of a navigation stack, lays it out and pumps the
 * main queue, which also delivers the queued user-state answer that screen views wait for. Posted
 * notifications collect in one recorder, from which the title and count helpers read. SetUp has to
 * run before any of this, and TearDown drains the queue first and then releases the recorder and
 * the scopes.
 */
#pragma once
// The A–Z suites' fixture: the manual clock and the main-queue pump, known deployment settings
// under the test runner, the layout files, a window that alerts without a presenter go to, a
// user-state refresh that answers at once (so screen views are emitted) and every posted
// notification recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZViewController.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Core/tests/CoreScopes.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"

namespace showindexaztest {

class WindowKeeper final : public platform::ui::ApplicationDelegate {
public:
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    // Null until SetUp stores the test window here.
    std::shared_ptr<platform::ui::Window> window_;
};

struct ImmediateUserState final : tovix::VelkUserStateUpdating {
    // Queued and not called in place, so the completion runs at the next pump, after the caller
    // has returned. The result is a success that carries a null user.
    void updateUserState(Completion completion) override {
        platform::dispatch::DispatchQueue::main()->async([completion] {
            completion(platform::Result<std::shared_ptr<const profiles::ProfilesUser>, platform::Error>::success(nullptr));
        });
    }
};

class AZTest : public platform::ui::tests::UiTest {
protected:
    // The core scope comes before the user-state scope placed on top of it, and the recorder comes
    // last, so nothing posted while the fixture is being built appears in a test's counts.
    void SetUp() override {
        UiTest::SetUp();
        coretest::sharedDataFolder();
        core_.emplace();
        tovix::registerVelkProductAlertViewLayout();
        tovix::registerVelkShowIndexAZViewControllerLayout();
        userState_.emplace(coretest::scopedUserState(std::make_shared<ImmediateUserState>()));
        window = platform::ui::Window::create(platform::ui::Rect{0, 0, 375, 800});
        window->makeKeyAndVisible();
        window->setRootViewController(platform::ui::ViewController::create());
        keeper_->window_ = window;
        platform::ui::Application::shared()->setDelegate(keeper_);
        posted = std::make_unique<analytics::events_test::PostedEvents>();
    }
    void TearDown() override {
        // Runs pending blocks while the recorder, the user state and the core they may use still
        // exist.
        runUntilIdle();
        posted.reset();
        userState_.reset();
        platform::ui::LayoutFactories::reset();
        core_.reset();
        UiTest::TearDown();
    }
    // Both scopes are optional so that they begin and end at fixed points in SetUp and TearDown,
    // not with the fixture object.
    std::optional<coretest::ScopedCore> core_;
    std::optional<coretest::ScopedUserState> userState_;

    // Shows the screen in a navigation controller at the window's root and lets it appear.
    std::shared_ptr<platform::ui::NavigationController> show(const std::shared_ptr<platform::ui::ViewController>& vc) {
        auto nav = platform::ui::NavigationController::create(vc);
        window->setRootViewController(nav);
        window->layoutIfNeeded();
        runUntilIdle();
        // A second layout pass, because the blocks just pumped may have changed the views.
        window->layoutIfNeeded();
        return nav;
    }

    // The titles of the screen views posted so far, in order.
    std::vector<std::string> screenViewTitles() const {
        std::vector<std::string> out;
        const auto key = analytics::rawString(analytics::MediaEventContext::InfoKey::TitleTitle);
        for (const auto& p : posted->all())
            if (p.name == "Screen.Viewed") {
                // A screen view without a title, or with one that is not a string, still gets an
                // entry, so the length of the list remains the number of screen views.
                const auto* title = p.context.find(key);
                out.push_back(title && title->asString() ? *title->asString() : std::string("<none>"));
            }
        return out;
    }
    std::size_t postsNamed(const std::string& name) const {
        // Held in a local so that begin and end belong to the same container.
        auto names = posted->names();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    // Null when the window has no root, when the root presents nothing, or when it presents
    // something other than an alert.
    std::shared_ptr<platform::ui::AlertController> shownAlert() const {
        auto root = window->rootViewController();
        return std::dynamic_pointer_cast<platform::ui::AlertController>(root ? root->presentedViewController() : nullptr);
    }

    std::shared_ptr<platform::ui::Window> window;
    std::unique_ptr<analytics::events_test::PostedEvents> posted;

private:
    std::shared_ptr<WindowKeeper> keeper_ = std::make_shared<WindowKeeper>();
};

} // namespace showindexaztest
