#pragma once
// The root coordinator and the application delegate on the headless toolkit, with the manual
// clock and the main-queue pump: a recording main menu (installed through its factory), a
// recording user manager, recording start-up hooks and analytics reporters.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "analytics/src/Core/EventListener.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Application/Core/AppCoordinator.hpp"
#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Core/UserLoggedInStateProvider.hpp"
#include "src/ios/Application/Core/VelkMainMenuCoordinating.hpp"
#include "src/ios/Application/Core/tests/ScopedAppHooks.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScopedValue.hpp"

namespace apptest {

// What happened, in order, across the recorders of one test.
class Journal {
public:
    void add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

Journal& journal();

// The main menu as the root coordinator sees it; the test drives currentFrontView.
class RecordingMainMenu final : public tovix::VelkMainMenuCoordinating {
public:
    RecordingMainMenu();
    ControllerPtr rootViewController() const override { return root_; }
    void start() override {
        ++starts;
        journal().add("mainMenu.start");
    }
    platform::reactive::Published<std::optional<tovix::VelkLink>>& frontViewLink() override { return link_; }
    platform::reactive::Published<tovix::VelkFrontViewType>& currentFrontView() override { return front_; }
    void showMenu() override {
        ++menus;
        journal().add("mainMenu.showMenu");
    }
    // Every link written, in order (the initial none excluded).
    std::vector<std::string> links() const;

    int starts = 0;
    int menus = 0;

private:
    ControllerPtr root_;
    platform::reactive::Published<std::optional<tovix::VelkLink>> link_{std::nullopt};
    platform::reactive::Published<tovix::VelkFrontViewType> front_{tovix::VelkFrontViewType::empty()};
    platform::reactive::AnyCancellable sink_;
    std::vector<std::string> links_;
};

// The user manager face: answers from its fields; the reconsent answer comes on a thread of its own.
class RecordingUserManager final : public tovix::VelkAppUserManaging {
public:
    ~RecordingUserManager() override;
    void isUserLoggedIn(std::function<void(bool)> completion) override;
    platform::reactive::AnyPublisher<bool, platform::reactive::Never> isUserLoggedIn() override;
    void updateReconsentState(profiles::ReconsentCompletion completion) override;
    void presentUserReconsent(const std::shared_ptr<platform::ui::ViewController>& withVC) override;
    bool handle(const platform::Url& url, const profiles::OpenURLOptions& options,
                profiles::HandbackCompletion completion) override;
    // Waits for the reconsent threads.
    void join();

    std::atomic<bool> signedIn{false};
    std::optional<bool> reconsentAnswer; // none: the check fails
    bool handback = false;               // handle() answers this
    std::optional<profiles::ProfilesError> handbackError;
    std::vector<std::shared_ptr<platform::ui::ViewController>> reconsentPages;
    std::atomic<bool> reconsentAnsweredOffMain{false};
    int loginChecks = 0;

private:
    std::vector<std::thread> threads_;
};

class TestProvider final : public tovix::UserLoggedInStateProvider {
public:
    std::shared_ptr<tovix::VelkAppUserManaging> userManager() const override { return manager; }
    std::shared_ptr<RecordingUserManager> manager = std::make_shared<RecordingUserManager>();
};

class RecordingReporter final : public analytics::Reporter {
public:
    explicit RecordingReporter(std::string name) : name_(std::move(name)) {}
    void report(const std::string& event, const analytics::ContextDictionary& context) override;
    bool valid(const std::string&) const override { return true; }
    std::vector<std::string> events() const;
    std::vector<analytics::ContextDictionary> contexts(const std::string& event) const;

private:
    std::string name_;
    mutable std::mutex mutex_;
    std::vector<std::pair<std::string, analytics::ContextDictionary>> events_;
};

class AppTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A root coordinator over the test's stores and sub-profile manager.
    std::shared_ptr<tovix::AppCoordinator> makeCoordinator();
    RecordingMainMenu& menu() const { return *menus_.back(); }
    // Chooses (or clears) the active sub-profile and delivers its notification.
    void choose(std::optional<restkit::Subprofile> subprofile);
    void showFront(const tovix::VelkScreenType& screenType);
    // The app's reporter receiving every analytics event (added to the coordinator's listener).
    std::shared_ptr<RecordingReporter> listen(const std::shared_ptr<tovix::AppCoordinator>& coordinator);
    std::vector<std::string> launchEvents(const RecordingReporter& reporter) const;

    using SubprofileDefaults = std::pair<std::shared_ptr<const tovix::GigyaUserContextProvider>,
                                         std::shared_ptr<const tovix::VelkConfigProvider>>;
    using ScopedSubprofileDefaults = ::testing::ScopedValue<SubprofileDefaults>;
    std::optional<::testing::ScopedValue<tovix::VelkDeploymentSettings>> settings_;
    std::optional<coretest::ScopedEnvironment> environment_;
    std::optional<ScopedSubprofileDefaults> subprofileDefaults_;
    std::optional<ScopedSharedManagers> sharedManagers_;
    std::optional<ScopedMainMenuFactory> mainMenuFactory_;
    std::optional<ScopedCastManagerFactory> castManagerFactory_;
    std::optional<ScopedSettingsDefaultsRegistration> settingsDefaults_;
    coretest::TempFolder folder_;
    std::shared_ptr<tovix::VelkLocalStorage> storage_;
    std::shared_ptr<tovix::VelkConfig> config_;
    std::shared_ptr<tovix::SubprofilesManager> subprofiles_;
    std::shared_ptr<TestProvider> provider_ = std::make_shared<TestProvider>();
    std::vector<std::shared_ptr<RecordingMainMenu>> menus_;
    std::vector<platform::notifications::NotificationToken> tokens_;
    testing::LoopbackServer server_;
};

} // namespace apptest
