#pragma once
// The process-wide keeper of the viewer's account state, over the account login component:
// whether someone is signed in (re-validated at most once per login-check period), whether
// consent must be given again, the identity of every user-data call, the login icons, the
// account pages and the user menu.
//
// Threads: refreshes may be asked on any thread; they run one at a time on the serial queue
// "VelkUserManager.queue" and answer on the main queue. The account user and the identity
// are written on the main queue and read anywhere through a locked snapshot. Icons, pages,
// the menu, toasts and routing are touched on the main queue only.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/SnowPlow/SnowPlowReporter.hpp"
#include "platform/core/Date.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Publisher.hpp"
#include "platform/ui/Image.hpp"
#include "platform/vendor/subscriber/SubscriberRegistration.hpp"
#include "profile-component/ProfilesServiceProtocol.hpp"
#include "src/ios/Application/Core/GigyaUser.hpp"
#include "src/ios/Extensions/UIApplicationProtocol.hpp"
#include "src/ios/Extensions/VelkAlertDisplayable.hpp"
#include "src/ios/Protocols/VelkUserManagerInterface.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Core/WeakArray.hpp"
#include "src/shared/Messages/MessageDisplayable.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"
#include "src/shared/Subprofiles/GigyaUserContextProvider.hpp"
#include "src/shared/Subprofiles/ReconsentCheckMemory.hpp"

namespace tovix {

class SubprofilesManager;

struct VelkUserManagerNotifications {
    static constexpr const char* VelkProfilesAccountLoggedIn = "VelkProfilesAccountLoggedIn";
    static constexpr const char* VelkProfilesAccountUnexpectedLoggedOut = "VelkProfilesAccountUnexpectedLoggedOut";
    // Posted by the account component; each forces the next refresh to validate.
    static constexpr const char* VelkProfilesAccountLoggedOut = "VelkProfilesAccountLoggedOut";
    static constexpr const char* VelkProfilesAccountUpdate = "VelkProfilesAccountUpdate";
};

class VelkUserManager final : public VelkAlertDisplayable,
                              public VelkQuilloInteractable,
                              public GigyaUserContextProvider,
                              public SubprofileUserUpdating,
                              public VelkUserManagerInterface,
                              public MessageDisplayUserManager {
public:
    using UserResult = profiles::UserResult;
    using UserCompletion = profiles::UserCompletion;

    // What the manager works with; the process-wide ones by default.
    struct Environment {
        std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter; // observed
        std::shared_ptr<platform::notifications::NotificationCenter> postingCenter;      // posted on
        std::shared_ptr<VelkLocalStorage> localStorage;
        std::shared_ptr<UIApplicationProtocol> uiApplication;
        std::shared_ptr<platform::subscriber::SubscriptionRegistrationCenter> subscriptionCenter;
        std::shared_ptr<analytics::SnowPlowReporter> snowPlowReporter;
        // The sub-profile manager whose active sub-profile shows on the icons and is
        // cleared by an unexpected log-out; SubprofilesManager::shared() by default.
        std::function<std::shared_ptr<SubprofilesManager>()> subprofiles;
        // None: VelkConfig's loginCheckFrequency (60 s under a test runner).
        std::optional<double> loginCheckFrequency;
        // The longest wait for a validation in flight, in clock seconds.
        double validationWaitLimit = 30;
        // Called on the queue just before a refresh waits for its turn (tests).
        std::function<void()> willWaitForTurn;
    };

    // The process-wide manager, made on first access; none for the whole process when the
    // account component cannot be made. Once made it is wired into the sub-profile manager,
    // the request contexts, the segments loader, the header bar, the screen views' user-state
    // refresh and the service messages' rule.
    static std::shared_ptr<VelkUserManager> shared();
    // Drops the process's manager: the next shared() makes (and wires) a new one (tests; what
    // making it installed stays until replaced, and the account component's shared instance
    // is the caller's to reset).
    static void resetShared();

    static std::shared_ptr<VelkUserManager> create(std::shared_ptr<profiles::ProfilesServiceProtocol> profiles);
    static std::shared_ptr<VelkUserManager> create(std::shared_ptr<profiles::ProfilesServiceProtocol> profiles,
                                                   Environment environment);
    ~VelkUserManager() override;

    const std::shared_ptr<profiles::ProfilesServiceProtocol>& profiles() const { return profiles_; }

    // ---- login state
    bool isLoggedInLastKnown() const override;
    bool isLoggedIn() const override { return isLoggedInLastKnown(); }
    std::optional<std::string> gigyaIdentifier() const;
    bool lastKnownNeedsReconsent() const override { return lastKnownNeedsReconsent_.load(); }

    // The completion always runs on the main queue.
    void updateUserState(UserCompletion completion);
    // This manager's refresh as the screen views wait for it; once the manager is gone a
    // refresh answers a failure at once.
    std::shared_ptr<VelkUserStateUpdating> userStateUpdater();
    void refreshUserLoginState();
    void isUserLoggedIn(std::function<void(bool)> completion);
    // Starts the check at once; replays its one value to every subscriber.
    platform::reactive::AnyPublisher<bool, platform::reactive::Never> isUserLoggedIn();
    // The completion runs on the account component's answering thread.
    void updateReconsentState(profiles::ReconsentCompletion completion);
    // Either observed notification: the next refresh validates.
    void didUpdateProfilesState(const platform::notifications::Notification& notification);

    // ---- icons and labels
    std::shared_ptr<platform::ui::Image> currentLoginIconImage() const override;
    std::string currentLoginButtonA11yLabel() const;
    void addLoginIconObject(const std::shared_ptr<platform::ui::AccessibilityElement>& object) override;

    // ---- account pages
    void presentUserMenuOrLogin(const std::shared_ptr<platform::ui::ViewController>& withVC,
                                const std::shared_ptr<VelkRootCoordinator>& appCoordinator,
                                bool skipUserMenu = false) override;
    void presentUserSignUp(const std::shared_ptr<platform::ui::ViewController>& withVC);
    void presentUserLogIn(const std::shared_ptr<platform::ui::ViewController>& withVC);
    void presentUserReconsent(const std::shared_ptr<platform::ui::ViewController>& withVC);

    // ---- identity and user-data
    std::shared_ptr<const VelkQuilloUser> user() const override { return gigyaUser(); }
    std::shared_ptr<const GigyaUser> gigyaUser() const;
    void updateUser(const std::optional<restkit::Subprofile>& subprofile) override;

    // ---- account context
    // A signed-out viewer has no account consent to wait for: a guest from the first event on.
    bool isConsentGranted() const override { return !isLoggedInLastKnown() || consent_.isConsentGranted(); }
    std::optional<std::string> displayName() const override;
    std::optional<std::string> uid() const override;
    std::optional<std::string> accountType() const override;
    std::optional<std::string> email() const override;

    // The event-pipeline session token for the account pages; empty without one.
    std::string getSPTken() const;

    // For tests: the intent flags.
    bool isLoginInitiated() const { return isLoginInitiated_; }
    bool isLogoutInitiated() const { return isLogoutInitiated_; }

    static constexpr const char* queueLabel = "VelkUserManager.queue";
    static constexpr const char* logoutReportMessage = "Logout: validate user call returned error";
    static constexpr double announcementDelay = 2.0;
    static constexpr double toastDuration = 4.0;
    static constexpr double iconSide = 24;

    VelkUserManager(std::shared_ptr<profiles::ProfilesServiceProtocol> profiles, Environment environment);

private:
    struct Snapshot {
        std::shared_ptr<const profiles::ProfilesUserProtocol> profilesUser;
        std::shared_ptr<const GigyaUser> gigyaUser;
        std::optional<std::string> subprofileUid;
    };
    // One validation in flight; whoever releases it first gives the permit back.
    struct Validation {
        std::atomic<bool> released{false};
    };

    static std::shared_ptr<VelkUserManager> makeWithoutAccount(std::shared_ptr<profiles::ProfilesServiceProtocol> profiles,
                                                               Environment environment);
    void takeCachedAccount();
    std::weak_ptr<VelkUserManager> weakSelf();
    std::shared_ptr<const profiles::ProfilesUserProtocol> profilesUser() const;
    void setProfilesUser(std::shared_ptr<const profiles::ProfilesUserProtocol> user); // main queue
    void updateLocalUserState();
    // "User.UnlinkedDevice", when the account user goes.
    void reportLogout() const;
    void runRefresh(UserCompletion completion);
    void answerFromState(UserCompletion completion);
    void handleValidated(std::shared_ptr<const profiles::ProfilesUserProtocol> user, UserCompletion completion);
    void handleFailure(const profiles::ProfilesError& error, UserCompletion completion);
    void reportUnintentionalLogoutIfApplicable(const profiles::ProfilesError& error) const;
    platform::Date lastLoginStatusCheckDate() const;
    void setLastLoginStatusCheckDate(platform::Date date);
    double loginCheckFrequency() const;
    std::shared_ptr<SubprofilesManager> subprofilesManager() const;
    std::optional<restkit::Subprofile> activeSubprofile() const;

    void updateIconUserLoginState();
    void update3DTouchEntries(bool isLoggedOut);
    void registSubscription(bool isLoggedIn);
    void showLocalLoggedInOutNotification(bool isLoggedIn);
    bool changeMatchesIntent(bool isLoggedIn) const;

    void presentUserMenu(const std::shared_ptr<platform::ui::ViewController>& vc,
                         const std::shared_ptr<VelkRootCoordinator>& appCoordinator);
    void performManageAccount(const std::shared_ptr<platform::ui::ViewController>& viewController);
    void switchProfile(const std::shared_ptr<platform::ui::ViewController>& viewController,
                       const std::shared_ptr<VelkRootCoordinator>& appCoordinator);
    void openPage(const std::shared_ptr<platform::ui::ViewController>& viewController, profiles::ScreenSet page);
    // The sign-up or log-in page, opened only while nobody is signed in.
    void presentSignedOutPage(const std::shared_ptr<platform::ui::ViewController>& withVC, profiles::ScreenSet page);

    std::shared_ptr<profiles::ProfilesServiceProtocol> profiles_;
    Environment env_;
    WeakArray<platform::ui::AccessibilityElement> weakLoginIconObjects_;
    std::shared_ptr<platform::ui::Image> loggedInIconImage_;
    std::shared_ptr<platform::ui::Image> loggedOutIconImage_;

    mutable std::mutex stateMutex_;
    Snapshot snapshot_;
    std::shared_ptr<Validation> inFlight_; // under stateMutex_
    // The last check time when the settings could not keep it (under stateMutex_).
    std::optional<platform::Date> lastLoginStatusCheck_;
    // One check-time write at a time (the main queue and a validation's answer both write it):
    // its read-back must see its own value, not the other's.
    std::mutex checkTimeWriteMutex_;

    std::atomic<bool> lastKnownNeedsReconsent_{false};
    ReconsentCheckMemory consent_;
    bool isLoginInitiated_ = false;
    bool isLogoutInitiated_ = false;
    std::shared_ptr<platform::dispatch::DispatchQueue> queue_;
    std::shared_ptr<platform::dispatch::DispatchSemaphore> semaphore_;
    std::vector<platform::notifications::NotificationToken> observers_;
};

} // namespace tovix
