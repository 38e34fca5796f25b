#pragma once
// The user manager over a real account component whose identity service is the loopback
// server, on the headless toolkit with the manual clock and the main-queue pump.
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/EventListener.hpp"
#include "platform/core/Environment.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/store/SecureStore.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "platform/vendor/identity/Identity.hpp"
#include "profile-component/ProfilesService.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ProcessWide.hpp"

namespace usermanagertest {

extern const char* kAccountAnswer;   // "u-1", Ann, standard
extern const char* kKidAccountAnswer; // "u-2", Kid, Velk_Kid

struct TestProfileContext : profiles::ProfileContext {
    std::string apiKey() const override { return "site-key"; }
    profiles::ProfileEndPoint endPoint() const override {
        return profiles::ProfileEndPoint::custom("https://login.example:8443");
    }
    profiles::SupportedApps fromApp() const override { return profiles::SupportedApps::tovix; }
};

// The real component, with the account pages recorded instead of opened and a switch that
// keeps the next validation's completion (an identity library that never answers).
class ProfilesProbe final : public profiles::ProfilesServiceProtocol {
public:
    explicit ProfilesProbe(std::shared_ptr<profiles::ProfilesService> real) : real_(std::move(real)) {}

    std::shared_ptr<const profiles::ProfileContext> context() const override { return real_->context(); }
    void validateUser(profiles::UserCompletion onCompletion) override;
    void getUserJWT(profiles::TokenCompletion onCompletion) override { real_->getUserJWT(std::move(onCompletion)); }
    platform::reactive::AnyPublisher<std::string, profiles::ProfilesError> getUserJWT() override {
        return real_->getUserJWT();
    }
    bool handle(const std::optional<platform::Url>& open, const profiles::OpenURLOptions& options,
                profiles::HandbackCompletion completion) override {
        return real_->handle(open, options, std::move(completion));
    }
    void presentSFWebViewController(const std::shared_ptr<platform::browser::Screen>& viewController,
                                    profiles::ScreenSet screen, const std::string& snowplowToken,
                                    std::optional<platform::browser::Color> barTintColor,
                                    std::optional<platform::browser::Color> controlTintColor) override;
    void checkReconsent(profiles::ReconsentCompletion completion) override {
        real_->checkReconsent(std::move(completion));
    }
    profiles::UserResult getLastCachedAccountInfo() override { return real_->getLastCachedAccountInfo(); }

    struct Page {
        profiles::ScreenSet screen;
        std::shared_ptr<platform::browser::Screen> over;
        bool onMainThread;
        std::optional<platform::browser::Color> bar, control;
    };
    std::vector<Page> pages() const;
    int validations() const { return validations_.load(); }
    // The next validation's completion is kept, not called.
    void holdNextValidation() { hold_ = true; }
    // Calls the kept completion now, with this answer.
    void answerHeld(profiles::UserResult result);

private:
    std::shared_ptr<profiles::ProfilesService> real_;
    mutable std::mutex mutex_;
    std::vector<Page> pages_;
    std::atomic<int> validations_{0};
    std::atomic<bool> hold_{false};
    profiles::UserCompletion held_;
};

class RecordingApplication final : public tovix::UIApplicationProtocol {
public:
    Items shortcutItems() const override { return items; }
    void setShortcutItems(Items value) override {
        items = std::move(value);
        ++writes;
    }
    Items items = std::vector<platform::ui::ApplicationShortcutItem>{};
    int writes = 0;
};

// Records what reaches the analytics reporters.
class RecordingReporter final : public analytics::Reporter {
public:
    void report(const std::string& event, const analytics::ContextDictionary& context) override {
        std::lock_guard lock(mutex);
        events.emplace_back(event, context);
    }
    bool valid(const std::string&) const override { return true; }
    std::vector<std::pair<std::string, analytics::ContextDictionary>> all() const {
        std::lock_guard lock(mutex);
        return events;
    }
    mutable std::mutex mutex;
    std::vector<std::pair<std::string, analytics::ContextDictionary>> events;
};

class WindowDelegate final : public platform::ui::ApplicationDelegate {
public:
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    std::shared_ptr<platform::ui::Window> window_;
};

class UserManagerTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The manager over the fixture's component (made anew, reading the cached account).
    void makeManager();
    // A stored session and an identity service that answers the account (or an error code).
    void signIn(const char* account = kAccountAnswer);
    void answerAccountError(int code, const std::string& message);
    void answer(const std::string& method, int status, const std::string& body) {
        server_.route("POST", "/" + method, ::testing::ScriptedResponse::text(status, body));
    }
    std::size_t requestsTo(const std::string& method) const;
    // Makes the next refresh due (or not) by moving the stored check time.
    void setLastCheck(double secondsAgo);
    // Runs one refresh to its main-queue answer.
    tovix::VelkUserManager::UserResult refresh();
    std::shared_ptr<std::atomic<int>> countPosts(const std::string& name);
    std::shared_ptr<platform::ui::ViewController> showRoot();
    restkit::Subprofile subprofile(const std::string& uid, std::optional<std::string> name,
                                   std::optional<std::string> avatar = std::nullopt) const;

    std::optional<::testing::ScopedProcessEnvironment> environment_;
    std::optional<::testing::ScopedAddress> identityURL_;
    std::filesystem::path folder_;
    ::testing::LoopbackServer server_;
    std::shared_ptr<platform::store::SecureStore> secrets_, librarySecrets_;
    std::shared_ptr<platform::store::UserDefaults> defaults_, storageDefaults_;
    std::shared_ptr<platform::identity::Identity> identity_;
    std::shared_ptr<platform::notifications::NotificationCenter> center_;
    std::shared_ptr<profiles::ProfilesService> service_;
    std::shared_ptr<ProfilesProbe> probe_;
    std::shared_ptr<tovix::VelkLocalStorage> storage_;
    std::shared_ptr<RecordingApplication> application_ = std::make_shared<RecordingApplication>();
    std::shared_ptr<platform::subscriber::SubscriptionRegistrationCenter> subscriptions_ =
        platform::subscriber::SubscriptionRegistrationCenter::create();
    std::shared_ptr<RecordingReporter> reporter_ = std::make_shared<RecordingReporter>();
    std::shared_ptr<analytics::EventListener> listener_;
    std::shared_ptr<tovix::VelkUserManager> manager_;
    std::shared_ptr<tovix::SubprofilesManager> subprofiles_;
    std::shared_ptr<WindowDelegate> delegate_ = std::make_shared<WindowDelegate>();
    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<platform::ui::ViewController> root_;
    std::vector<platform::notifications::NotificationToken> tokens_;
    // How many refreshes have come to wait for their turn.
    std::shared_ptr<std::atomic<int>> waits_ = std::make_shared<std::atomic<int>>(0);
};

} // namespace usermanagertest
