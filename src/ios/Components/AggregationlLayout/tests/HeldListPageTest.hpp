#pragma once
// What the list-page coordinator suites share: a user manager over a facade that holds every
// request until the test answers, the key window the app delegate hands out, and a fixture that
// answers the user state at once and lets go of the window, the delegate and the state at the end.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Core/tests/CoreScopes.hpp"
#include "src/shared/Core/tests/ImmediateUserState.hpp"

namespace tovix::aggtest {

// Signed in unless the test says otherwise; the facade is the test's.
template <class Facade>
struct HeldManager final : VelkAggregationUserManaging {
    std::shared_ptr<Facade> facade = std::make_shared<Facade>();
    bool loggedIn = true;
    void isUserLoggedIn(std::function<void(bool)> completion) override { completion(loggedIn); }
    std::optional<std::string> gigyaIdentifier() const override { return std::nullopt; }
    std::shared_ptr<VelkQuilloInteractable> quillo() override { return facade; }
};

class KeptWindow final : public platform::ui::ApplicationDelegate {
public:
    std::shared_ptr<platform::ui::Window> window() const override { return kept; }
    std::shared_ptr<platform::ui::Window> kept;
};

class HeldListPageTest : public AggregationTest {
protected:
    void SetUp() override {
        AggregationTest::SetUp();
        userState_.emplace(coretest::scopedUserState(std::make_shared<testsupport::ImmediateUserState>()));
    }
    // A conformer lets go of its held answers and its page first.
    void TearDown() override {
        if (window)
            window->setRootViewController(nullptr);
        window.reset();
        runUntilIdle();
        platform::ui::Application::shared()->setDelegate(nullptr);
        userState_.reset();
        AggregationTest::TearDown();
    }
    std::optional<coretest::ScopedUserState> userState_;
    // The window becomes the one the app delegate hands out.
    void keepWindow() {
        delegate->kept = window;
        platform::ui::Application::shared()->setDelegate(delegate);
        runUntilIdle();
    }
    std::size_t screenViews() const {
        auto names = posted.names();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), "Screen.Viewed"));
    }

    std::shared_ptr<platform::notifications::NotificationCenter> center = platform::notifications::NotificationCenter::create();
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<KeptWindow> delegate = std::make_shared<KeptWindow>();
    analytics::events_test::PostedEvents posted;
};

} // namespace tovix::aggtest
