/*
 * Keeps the signed-in account and the identity derived from it, and brings icons, shortcuts,
 * subscription and toasts into line when the account changes. A refresh is queued, takes the
 * single semaphore permit, and either answers from the snapshot or validates the account with the
 * profiles service; that result passes through setProfilesUser and updateLocalUserState.
 * stateMutex_ guards the snapshot. Setting the last check time far back forces the next refresh to
 * validate. The login and logout flags, set as an account page opens, decide whether the following
 * change counts as the user's own.
 */
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "platform/dispatch/Reply.hpp"

#include <algorithm>
#include <iostream>

#include "analytics/src/SystemMonitorErrorAdaptor/SystemMonitorErrorAdaptor.hpp"
#include "platform/reactive/Sources.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "profile-component/ProfilesService.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "src/ios/Application/Core/DRAVOSegmentationService.hpp"
#include "src/ios/Application/Core/QuilloSubprofileUser.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"
#include "src/ios/Extensions/Toastable.hpp"
#include "src/ios/Extensions/UIApplicationExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/VelkProfilesContextConfig.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Extensions/UserEventContext.hpp"
#include "src/shared/Routing/VelkCoordinator.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {
namespace {

using platform::Date;
using platform::dispatch::DispatchQueue;
using profiles::ProfilesError;
using profiles::ScreenSet;
using N = VelkUserManagerNotifications;
namespace ui = platform::ui;

// Names the profiles button's size constraints, made once per button.
constexpr const char* kLoginIconSideIdentifier = "loginIconSide";

// What a profiles button shows.
struct ProfileIconImage {
    std::shared_ptr<ui::Image> local;  // set: show this image
    std::optional<std::string> path;   // set: load the avatar over the placeholder
    std::shared_ptr<ui::Image> placeHolder;
};

std::shared_ptr<ui::Image> profileGrayImage() {
    return solidImage(ui::Color::gray(), ui::Size{VelkUserManager::iconSide, VelkUserManager::iconSide});
}

} // namespace

// ---------------------------------------------------------------- making

namespace {

// Made at most once until reset: a failed making is not tried again at every call.
struct SharedUserManager {
    std::mutex mutex;
    bool tried = false;
    std::shared_ptr<VelkUserManager> manager;
};

SharedUserManager& sharedUserManager() {
    static SharedUserManager slot;
    return slot;
}

} // namespace

// Lets the next shared() call make a new manager. The old one is moved into a variable that
// outlives the lock, so if this was its last owner its destructor runs after the mutex is free.
void VelkUserManager::resetShared() {
    std::shared_ptr<VelkUserManager> dropped;
    {
        auto& slot = sharedUserManager();
        std::lock_guard lock(slot.mutex);
        dropped = std::move(slot.manager);
        slot.tried = false;
    }
}

// The lock is held through the whole making, so a second thread waits and then gets the finished
// instance. Code run on the same thread during the making must not call shared() again, as a
// std::mutex cannot be locked twice by one thread.
std::shared_ptr<VelkUserManager> VelkUserManager::shared() {
    auto& slot = sharedUserManager();
    std::lock_guard lock(slot.mutex);
    if (slot.tried)
        return slot.manager;
    // Set before the attempt, so when the profiles service cannot be made the early return below
    // leaves a null manager, and each later call returns that null until resetShared().
    slot.tried = true;
    auto& instance = slot.manager;
    [&instance] {
        auto context = std::make_shared<VelkProfilesContextConfig>(VelkLocalStorage::shared()->environment());
        auto made = profiles::ProfilesService::initSharedInstance(context);
        if (!made) {
            std::cerr << made.error().localizedDescription() << std::endl;
            return;
        }
        instance = makeWithoutAccount(made.value(), Environment{});
        std::weak_ptr<VelkUserManager> weak = instance;
        // Named before the cached account is taken: taking it reads the shared sub-profile
        // manager, which would otherwise be made without an account source (a relaunch's
        // who's watching then saw no account type and offered no new profile).
        SubprofilesManager::setSharedDefaults(instance, nullptr);
        instance->takeCachedAccount();
        // Without a user-state refresh no screen view is ever emitted.
        VelkUserStateUpdating::setShared(instance->userStateUpdater());
        MessageDisplayUserManager::setShared(instance);
        // The process-wide lookups hold the manager weakly: they do not keep it alive after a
        // reset, and they answer nothing once it is gone.
        Profiles::setUserIdLookup([weak]() -> std::optional<std::string> {
            auto self = weak.lock();
            return self ? self->gigyaIdentifier() : std::nullopt;
        });
        Profiles::setSubprofileIdLookup([weak]() -> std::optional<std::string> {
            auto self = weak.lock();
            if (!self)
                return std::nullopt;
            std::lock_guard lock(self->stateMutex_);
            return self->snapshot_.subprofileUid;
        });
        SegmentedSubprofileProviderProtocol::setSegmentsLoader([](const std::string& subprofileId) {
            return DRAVOSegmentationService().loadDRAVOSegment(subprofileId);
        });
        // The sub-profile manager and the header bar live on the main queue.
        platform::dispatch::observer(weak, [](VelkUserManager& manager) {
            auto self = manager.weakSelf().lock();
            SubprofilesManager::shared()->setUserUpdater(self);
            VelkUserManagerInterface::installShared(std::static_pointer_cast<VelkUserManagerInterface>(self));
        })();
    }();
    return instance;
}

// Gives the services left empty in the environment the app's own ones, so a caller replaces only
// what it passes. The semaphore has one permit, which limits account checks to one at a time
// unless a check outlasts the wait limit. Nothing here may use weakSelf(), since no shared_ptr
// owns the object yet; observers and the cached account are therefore handled after construction.
VelkUserManager::VelkUserManager(std::shared_ptr<profiles::ProfilesServiceProtocol> profiles, Environment environment)
    : profiles_(std::move(profiles)), env_(std::move(environment)), loggedInIconImage_(UIImage::icon(VelkIconAsset::accountCircleFilled)),
     
      loggedOutIconImage_(UIImage::icon(VelkIconAsset::accountCircle)),
      queue_(DispatchQueue::create(queueLabel)), semaphore_(platform::dispatch::DispatchSemaphore::create(1)) {
    if (!env_.notificationCenter)
        env_.notificationCenter = platform::notifications::NotificationCenter::defaultCenter();
    if (!env_.postingCenter)
        env_.postingCenter = platform::notifications::NotificationCenter::defaultCenter();
    if (!env_.localStorage)
        env_.localStorage = VelkLocalStorage::shared();
    if (!env_.uiApplication)
        env_.uiApplication = std::make_shared<PlatformApplication>();
    if (!env_.subscriptionCenter)
        env_.subscriptionCenter = platform::subscriber::SubscriptionRegistrationCenter::defaultCenter();
    if (!env_.snowPlowReporter)
        env_.snowPlowReporter = std::make_shared<analytics::SnowPlowReporter>();
    if (!env_.subprofiles)
        env_.subprofiles = [] { return SubprofilesManager::shared(); };
}

std::shared_ptr<VelkUserManager> VelkUserManager::create(std::shared_ptr<profiles::ProfilesServiceProtocol> profiles) {
    return create(std::move(profiles), Environment{});
}

std::shared_ptr<VelkUserManager> VelkUserManager::create(std::shared_ptr<profiles::ProfilesServiceProtocol> profiles,
                                                         Environment environment) {
    auto manager = makeWithoutAccount(std::move(profiles), std::move(environment));
    manager->takeCachedAccount();
    return manager;
}

// Writes the snapshot directly, without the logout comparison of setProfilesUser, and then derives
// the local state from it, so icons and identity are set before any network answer. When nothing
// is cached the state stays as it was and nothing is repainted.
void VelkUserManager::takeCachedAccount() {
    // The last archived account, without a network call; the first refresh validates it.
    auto cached = profiles_->getLastCachedAccountInfo();
    if (!cached)
        return;
    {
        std::lock_guard lock(stateMutex_);
        snapshot_.profilesUser = cached.value();
    }
    updateLocalUserState();
}

// Registers the observers after construction because they need a weak pointer to an owned object.
// They hold the manager weakly, so the notification centre does not extend its life. Both
// notification names lead to didUpdateProfilesState, which makes no difference between them.
std::shared_ptr<VelkUserManager> VelkUserManager::makeWithoutAccount(std::shared_ptr<profiles::ProfilesServiceProtocol> profiles,
                                                                     Environment environment) {
    auto manager = std::make_shared<VelkUserManager>(std::move(profiles), std::move(environment));
    std::weak_ptr<VelkUserManager> weak = manager;
    for (const char* name : {N::VelkProfilesAccountLoggedOut, N::VelkProfilesAccountUpdate})
        manager->observers_.push_back(
            manager->env_.notificationCenter->addObserver(name, [weak](const platform::notifications::Notification& n) {
                if (auto self = weak.lock())
                    self->didUpdateProfilesState(n);
            }));
    return manager;
}

VelkUserManager::~VelkUserManager() = default;

// The shared-from-this base comes through VelkQuilloInteractable, hence the cast down. It needs a
// live shared_ptr owner and so must not be called in the constructor or destructor.
std::weak_ptr<VelkUserManager> VelkUserManager::weakSelf() {
    return std::static_pointer_cast<VelkUserManager>(VelkQuilloInteractable::shared_from_this());
}

// ---------------------------------------------------------------- state

std::shared_ptr<const profiles::ProfilesUserProtocol> VelkUserManager::profilesUser() const {
    std::lock_guard lock(stateMutex_);
    return snapshot_.profilesUser;
}

// The logout test compares old and new under one lock, so only a step from a user to null is
// reported; null over null is not. The lock is released before updateLocalUserState, which takes
// stateMutex_ again, and the report goes last, when the account is already gone.
void VelkUserManager::setProfilesUser(std::shared_ptr<const profiles::ProfilesUserProtocol> user) {
    bool loggedOut = false;
    {
        std::lock_guard lock(stateMutex_);
        loggedOut = snapshot_.profilesUser && !user;
        snapshot_.profilesUser = std::move(user);
    }
    updateLocalUserState();
    if (loggedOut)
        reportLogout();
}

void VelkUserManager::reportLogout() const {
    // Sent once nobody is signed in, so it carries no account; the collectors read it as the
    // device leaving the account, whichever way the session ended.
    UserEventContext context(analytics::Event::user::unlinkedDevice, "logout", std::nullopt, std::nullopt);
    context.setContentCategory(analytics::UserEventContentCategory::deviceLinkUnlink());
    if (auto manager = subprofilesManager())
        context.setUserConsent(manager->userConsent());
    struct Emitter : analytics::UserEventEmitter {};
    Emitter().emitUserEvent(analytics::Event::user::unlinkedDevice, context, std::nullopt);
}

bool VelkUserManager::isLoggedInLastKnown() const {
    return profilesUser() != nullptr;
}

std::optional<std::string> VelkUserManager::gigyaIdentifier() const {
    if (auto user = profilesUser())
        return user->userId();
    return std::nullopt;
}

std::shared_ptr<const GigyaUser> VelkUserManager::gigyaUser() const {
    std::lock_guard lock(stateMutex_);
    return snapshot_.gigyaUser;
}

// A time in memory wins over the stored one, because it exists only when the settings failed to
// keep it. With neither, the distant past makes a check due at once.
Date VelkUserManager::lastLoginStatusCheckDate() const {
    {
        std::lock_guard lock(stateMutex_);
        if (lastLoginStatusCheck_)
            return *lastLoginStatusCheck_;
    }
    return env_.localStorage->lastLoginStatusCheckTime().value_or(Date::distantPast());
}

void VelkUserManager::setLastLoginStatusCheckDate(Date date) {
    // Keeps the write, the read-back and the fallback of one call together. Without it, if one
    // thread wrote 100 and another 200 before the first read back, the first would find 200, take
    // its own time for lost and keep 100 in memory over the stored 200.
    std::lock_guard write(checkTimeWriteMutex_);
    env_.localStorage->setLastLoginStatusCheckTime(date);
    // When the settings cannot keep it (a full disk) the time is kept here, so the check still
    // waits its period instead of every refresh validating again and again.
    const bool kept = env_.localStorage->lastLoginStatusCheckTime() == date;
    std::lock_guard lock(stateMutex_);
    lastLoginStatusCheck_ = kept ? std::nullopt : std::optional<Date>(date);
}

// In seconds. An environment value comes first, then 60 in a test run, then the configuration,
// which is asked at each call.
double VelkUserManager::loginCheckFrequency() const {
    if (env_.loginCheckFrequency)
        return *env_.loginCheckFrequency;
    if (isRunningTests())
        return 60;
    return VelkConfig::shared()->loginCheckFrequency();
}

std::shared_ptr<SubprofilesManager> VelkUserManager::subprofilesManager() const {
    return env_.subprofiles ? env_.subprofiles() : nullptr;
}

std::optional<restkit::Subprofile> VelkUserManager::activeSubprofile() const {
    auto manager = subprofilesManager();
    if (!manager || !manager->activeSubprofileWithSegment())
        return std::nullopt;
    return manager->activeSubprofileWithSegment()->subprofile;
}

// True when the new state is the one the user asked for through an account page: signed in after a
// login began, or signed out after a logout began. A refused session found by a refresh, with no
// logout begun, gives false, so the subscription stays and no toast appears.
bool VelkUserManager::changeMatchesIntent(bool isLoggedIn) const {
    return (isLoggedIn && isLoginInitiated_) || (!isLoggedIn && isLogoutInitiated_);
}

// Brings what is derived from the account into line. The signed-in state is read once so that all
// steps agree. registSubscription must come before showLocalLoggedInOutNotification, because the
// latter clears the intent flags that both depend on; the other way round the subscription would
// be left unchanged.
void VelkUserManager::updateLocalUserState() {
    const bool loggedIn = isLoggedInLastKnown();
    if (changeMatchesIntent(loggedIn))
        registSubscription(loggedIn);
    {
        // The account user until the sub-profile manager sets the sub-profile again.
        std::lock_guard lock(stateMutex_);
        snapshot_.gigyaUser = GigyaUser::make(snapshot_.profilesUser);
    }
    updateIconUserLoginState();
    update3DTouchEntries(!loggedIn);
    showLocalLoggedInOutNotification(loggedIn);
}

// ---------------------------------------------------------------- refresh

void VelkUserManager::updateUserState(UserCompletion completion) {
    std::weak_ptr<VelkUserManager> weak = weakSelf();
    queue_->async([weak, completion = std::move(completion)] {
        if (auto self = weak.lock())
            self->runRefresh(completion);
    });
}

namespace {

// Adapts the manager to the shared updater interface and holds it weakly. When the manager is
// already gone the caller still gets an answer, a failure, on its own thread.
class UserStateUpdater final : public VelkUserStateUpdating {
public:
    explicit UserStateUpdater(std::weak_ptr<VelkUserManager> manager) : manager_(std::move(manager)) {}

    void updateUserState(Completion completion) override {
        auto manager = manager_.lock();
        if (!manager) {
            completion(platform::Result<std::shared_ptr<const profiles::ProfilesUser>, platform::Error>::failure(
                profiles::ProfilesError::general("no user manager")));
            return;
        }
        manager->updateUserState([completion = std::move(completion)](VelkUserManager::UserResult result) {
            using Answer = platform::Result<std::shared_ptr<const profiles::ProfilesUser>, platform::Error>;
            if (!result)
                return completion(Answer::failure(result.error()));
            completion(Answer::success(std::dynamic_pointer_cast<const profiles::ProfilesUser>(result.value())));
        });
    }

private:
    std::weak_ptr<VelkUserManager> manager_;
};

} // namespace

std::shared_ptr<VelkUserStateUpdating> VelkUserManager::userStateUpdater() {
    return std::make_shared<UserStateUpdater>(weakSelf());
}

// Runs on queue_ and ends in one of three ways: the wait for the permit times out, the last check
// is recent enough, or the account is validated. The first two answer from the snapshot and give
// the permit back here; the third keeps it until the service answers, so refreshes arriving
// meanwhile wait and then find a fresh check time.
void VelkUserManager::runRefresh(UserCompletion completion) {
    if (env_.willWaitForTurn)
        env_.willWaitForTurn();
    if (!semaphore_->wait(env_.validationWaitLimit)) {
        // The validation in flight never answered: take its permit over, so that one lost
        // callback does not hold every later refresh. Its late answer still applies.
        std::shared_ptr<Validation> stuck;
        {
            std::lock_guard lock(stateMutex_);
            stuck = inFlight_;
        }
        // Whichever side sets released first owns the permit. If this side is first, the late
        // callback sees true and does not signal, and the signal below takes the count from 0 to
        // 1. If the callback was first, its own signal makes the count 1, the wait takes it to 0,
        // and the signal below restores 1. Either way one permit exists afterwards.
        if (stuck && stuck->released.exchange(true)) {
            // It answered just now; its signal is on the way.
            semaphore_->wait();
        }
        answerFromState(std::move(completion));
        semaphore_->signal();
        return;
    }
    const double elapsed = Date::now().timeIntervalSince1970() - lastLoginStatusCheckDate().timeIntervalSince1970();
    // The period must be exceeded: with a frequency of 60, an elapsed time of 60 still answers
    // from the snapshot and 61 validates. A check time reset to zero or to the distant past makes
    // the elapsed time far larger than such a period and so forces a validation.
    if (!(elapsed > loginCheckFrequency())) {
        answerFromState(std::move(completion));
        semaphore_->signal();
        return;
    }
    auto validation = std::make_shared<Validation>();
    {
        std::lock_guard lock(stateMutex_);
        // Recorded before the call so that a refresh whose wait runs out can find this validation
        // and take its permit.
        inFlight_ = validation;
    }
    std::weak_ptr<VelkUserManager> weak = weakSelf();
    profiles_->validateUser(
        [weak, validation, semaphore = semaphore_, completion = std::move(completion)](UserResult result) {
            if (auto self = weak.lock()) {
                // Set before the handler is queued: refreshes waiting behind answer from it.
                self->setLastLoginStatusCheckDate(Date::now());
                platform::dispatch::each(weak, [completion](VelkUserManager& me, const UserResult& answer) {
                    if (answer)
                        me.handleValidated(answer.value(), completion);
                    else
                        me.handleFailure(answer.error(), completion);
                })(result);
            }
            // Runs even when the manager is gone, which is why the semaphore is captured by
            // itself. It comes after the result has been queued, so a waiting refresh queues its
            // answer behind the new state.
            if (!validation->released.exchange(true))
                semaphore->signal();
        });
}

// Queued through the same helper as a validation's handler, so the answer reads the snapshot when
// its turn comes and not when the refresh decided. Having no user counts as a failure, which
// isUserLoggedIn turns into false.
void VelkUserManager::answerFromState(UserCompletion completion) {
    platform::dispatch::each(weakSelf(), [completion = std::move(completion)](VelkUserManager& self) {
        if (auto user = self.profilesUser())
            completion(UserResult::success(user));
        else
            completion(UserResult::failure(ProfilesError::invalidUser("")));
    })();
}

void VelkUserManager::handleValidated(std::shared_ptr<const profiles::ProfilesUserProtocol> user,
                                      UserCompletion completion) {
    setProfilesUser(user);
    if (completion)
        completion(UserResult::success(std::move(user)));
}

// Every failure of a validation, whatever its kind, ends the local session. The notification
// follows the clearing of account, sub-profile and authorisation, and its name is not one of the
// two observed by makeWithoutAccount, so it starts no further refresh here. The completion comes
// last.
void VelkUserManager::handleFailure(const ProfilesError& error, UserCompletion completion) {
    reportUnintentionalLogoutIfApplicable(error);
    setProfilesUser(nullptr);
    if (auto manager = subprofilesManager())
        manager->setActiveSubprofileWithSegment(std::nullopt);
    restkit::Quillo::shared()->clearAuth();
    env_.postingCenter->post(N::VelkProfilesAccountUnexpectedLoggedOut);
    if (completion)
        completion(UserResult::failure(error));
}

// For secretKeyNotSet only this report is left out; handleFailure clears the session all the same.
void VelkUserManager::reportUnintentionalLogoutIfApplicable(const ProfilesError& error) const {
    if (error.kind() == ProfilesError::Kind::secretKeyNotSet)
        return;
    analytics::SystemLogReportableError(platform::Error(error))
        .reportToSystemMonitorAndCrashbox(
            analytics::Event::systemLog::Error, logoutReportMessage,
            analytics::SystemLogErrorType(analytics::SystemLogErrorType::PreDefined::profile),
            {{"event", "Logout"}, {"sdk_call_context", "validateUser"}, {"user_logged_out", "true"}});
}

void VelkUserManager::refreshUserLoginState() {
    updateUserState([](UserResult) {});
}

// Any successful refresh counts as signed in, including one answered from the snapshot, so a true
// may be as old as the check period.
void VelkUserManager::isUserLoggedIn(std::function<void(bool)> completion) {
    updateUserState([completion = std::move(completion)](UserResult result) { completion(result.isSuccess()); });
}

platform::reactive::AnyPublisher<bool, platform::reactive::Never> VelkUserManager::isUserLoggedIn() {
    using R = platform::Result<bool, platform::reactive::Never>;
    std::weak_ptr<VelkUserManager> weak = weakSelf();
    return platform::reactive::Future<bool, platform::reactive::Never>([weak](auto promise) {
        auto self = weak.lock();
        if (!self) {
            promise(R::success(false));
            return;
        }
        self->isUserLoggedIn([promise](bool loggedIn) { promise(R::success(loggedIn)); });
    });
}

void VelkUserManager::updateReconsentState(profiles::ReconsentCompletion completion) {
    // Held strongly, unlike the weak captures elsewhere, so the consent answer is recorded even if
    // nobody else keeps the manager until the service replies.
    auto self = std::static_pointer_cast<VelkUserManager>(VelkQuilloInteractable::shared_from_this());
    profiles_->checkReconsent([self, completion = std::move(completion)](profiles::ReconsentResult result) {
        if (result) {
            self->lastKnownNeedsReconsent_ = result.value().reconsent;
            self->consent_.recordAnswer(result.value().reconsent);
        } else {
            // A failed check keeps the last known answer: it never switches tracking on.
            self->consent_.recordFailure();
            // A session the identity service refuses is over: validating now ends it as a
            // refused account check does (the local session cleared, the login prompt shown).
            if (result.error().kind() == profiles::ProfilesError::Kind::invalidUser)
                DispatchQueue::main()->async([weak = std::weak_ptr<VelkUserManager>(self)] {
                    if (auto manager = weak.lock()) {
                        // Without this reset a refresh within the check period would answer from
                        // the snapshot and leave the refused session in place.
                        manager->setLastLoginStatusCheckDate(Date(0));
                        manager->refreshUserLoginState();
                    }
                });
        }
        if (completion)
            completion(result);
    });
}

// An account change reported from outside makes the recorded check time meaningless, so it is
// reset before the refresh reads it. The reconsent check needs no completion, as
// updateReconsentState accepts an empty one.
void VelkUserManager::didUpdateProfilesState(const platform::notifications::Notification&) {
    setLastLoginStatusCheckDate(Date(0));
    refreshUserLoginState();
    updateReconsentState({});
}

// ---------------------------------------------------------------- icons and entries

std::shared_ptr<ui::Image> VelkUserManager::currentLoginIconImage() const {
    return isLoggedInLastKnown() ? loggedInIconImage_ : loggedOutIconImage_;
}

// An active sub-profile takes precedence over the plain signed-in state. The text is more than
// speech: presentUserMenu finds the profiles button by comparing its label with this result, so a
// button must carry exactly this text. With nobody signed in and no active sub-profile it is "my
// account. logged out".
std::string VelkUserManager::currentLoginButtonA11yLabel() const {
    std::string state;
    if (auto active = activeSubprofile())
        state = "logged in as " + active->displayName().value_or("");
    else if (!isLoggedInLastKnown())
        state = "logged out";
    else
        state = "logged in";
    return "my account. " + state;
}

void VelkUserManager::addLoginIconObject(const std::shared_ptr<ui::AccessibilityElement>& object) {
    weakLoginIconObjects_.add(object);
    updateIconUserLoginState();
}

// Paints the registered objects from one reading of the state. Image views and bar items get the
// plain signed-in or signed-out icon. Buttons get the signed-out icon, the active sub-profile's
// avatar, plain grey when it has no avatar, or the signed-in icon when no sub-profile is active.
// The state is read through stateMutex_, so callers release that lock first.
void VelkUserManager::updateIconUserLoginState() {
    weakLoginIconObjects_.compact();
    const auto icon = currentLoginIconImage();
    ProfileIconImage profileIcon;
    if (!isLoggedInLastKnown())
        profileIcon.local = loggedOutIconImage_;
    else if (auto active = activeSubprofile()) {
        if (auto avatar = active->avatar()) {
            profileIcon.path = *avatar;
            profileIcon.placeHolder = profileGrayImage();
        } else {
            profileIcon.local = profileGrayImage();
        }
    } else {
        profileIcon.local = loggedInIconImage_;
    }
    const auto label = currentLoginButtonA11yLabel();
    for (const auto& object : weakLoginIconObjects_) {
        if (!object)
            continue;
        if (auto imageView = std::dynamic_pointer_cast<ui::ImageView>(object)) {
            imageView->setImage(icon);
        } else if (auto item = std::dynamic_pointer_cast<ui::BarButtonItem>(object)) {
            item->setImage(icon);
        } else if (auto button = std::dynamic_pointer_cast<ui::Button>(object)) {
            if (profileIcon.path) {
                auto address = resizedImagePath(*profileIcon.path, static_cast<int>(iconSide), true);
                platform::imagecache::setImage(button, platform::Url::parse(address), ui::ControlState::normal(),
                                               profileIcon.placeHolder);
                // Smart Invert would turn a photo into a negative, so an avatar opts out; the
                // local images take part in the inversion.
                button->imageView()->setAccessibilityIgnoresInvertColors(true);
            } else {
                button->setImage(profileIcon.local, ui::ControlState::normal());
                button->imageView()->setAccessibilityIgnoresInvertColors(false);
            }
            // Sized once: every repaint of every live button would otherwise add another pair,
            // and home's button lives the whole session.
            const auto& kept = button->constraints();
            if (std::none_of(kept.begin(), kept.end(),
                             [](const auto& c) { return c->identifier() == kLoginIconSideIdentifier; })) {
                for (auto side : {button->widthAnchor().constraintEqualToConstant(iconSide),
                                  button->heightAnchor().constraintEqualToConstant(iconSide)}) {
                    side->setIdentifier(kLoginIconSideIdentifier);
                    side->setActive(true);
                }
            }
            button->layer()->setCornerRadius(iconSide / 2);
            button->setClipsToBounds(true);
            button->setAccessibilityLabel(label);
        }
    }
}

void VelkUserManager::update3DTouchEntries(bool isLoggedOut) {
    if (isLoggedOut)
        env_.uiApplication->clearDynamicShortcutItems();
}

void VelkUserManager::registSubscription(bool isLoggedIn) {
    using platform::subscriber::Subscription;
    if (isLoggedIn)
        env_.subscriptionCenter->setCurrentSubscription(
            Subscription{Date::distantFuture(), platform::subscriber::AccessLevel::freeWithAccount});
    else
        env_.subscriptionCenter->setCurrentSubscription(std::nullopt);
}

void VelkUserManager::showLocalLoggedInOutNotification(bool isLoggedIn) {
    if (!changeMatchesIntent(isLoggedIn))
        return;
    // Both flags are cleared, so the message appears once: a later refresh with the same state no
    // longer matches. Clearing both also drops an older, abandoned intent of the other kind.
    isLoginInitiated_ = false;
    isLogoutInitiated_ = false;
    const std::string message = std::string("You have logged ") + (isLoggedIn ? "in" : "out");
    Toastable().showToast(message, toastDuration, platform::toast::ToastPosition::top);
    DispatchQueue::main()->asyncAfter(announcementDelay, [message] {
        ui::AccessibilityBus::shared().announce(message, /*queuesBehindSpeech=*/true);
    });
    env_.postingCenter->post(N::VelkProfilesAccountLoggedIn);
}

// ---------------------------------------------------------------- identity and context

void VelkUserManager::updateUser(const std::optional<restkit::Subprofile>& subprofile) {
    {
        std::lock_guard lock(stateMutex_);
        if (!subprofile) {
            snapshot_.gigyaUser = nullptr;
            snapshot_.subprofileUid = std::nullopt;
            return;
        }
        // From here gigyaUser() describes the sub-profile, while profilesUser() keeps the account,
        // so the signed-in state does not depend on which sub-profile is active. The next
        // updateLocalUserState puts the account user back.
        snapshot_.gigyaUser = GigyaUser::make(std::make_shared<QuilloSubprofileUser>(subprofile->uid()));
        snapshot_.subprofileUid = subprofile->uid();
    }
    updateIconUserLoginState();
}

std::optional<std::string> VelkUserManager::displayName() const {
    if (auto user = profilesUser())
        return user->userDisplayName();
    return std::nullopt;
}

std::optional<std::string> VelkUserManager::uid() const {
    return gigyaIdentifier();
}

std::optional<std::string> VelkUserManager::accountType() const {
    if (auto user = profilesUser())
        return std::string(platform::rawValue(user->accountType()));
    return std::nullopt;
}

std::optional<std::string> VelkUserManager::email() const {
    if (auto user = profilesUser())
        return user->userEmail();
    return std::nullopt;
}

std::string VelkUserManager::getSPTken() const {
    return env_.snowPlowReporter->sessionUserIdWithTS().asId().value_or("");
}

// ---------------------------------------------------------------- account pages

void VelkUserManager::openPage(const std::shared_ptr<ui::ViewController>& viewController, ScreenSet page) {
    // The one way to an account page, so each gets the same kind of session token, which is empty
    // when the reporter has no identifier.
    profiles_->presentSFWebViewController(viewController, page, getSPTken(), ui::Color::black(), ui::Color::white());
}

// Refreshes first, so the choice between menu, account management and login rests on a validated
// or recent state. The view controller and coordinator are held until the answer comes.
// skipUserMenu matters only for a signed-in user; anyone else gets the login page.
void VelkUserManager::presentUserMenuOrLogin(const std::shared_ptr<ui::ViewController>& withVC,
                                             const std::shared_ptr<VelkRootCoordinator>& appCoordinator,
                                             bool skipUserMenu) {
    std::weak_ptr<VelkUserManager> weak = weakSelf();
    isUserLoggedIn([weak, withVC, appCoordinator, skipUserMenu](bool loggedIn) {
        auto self = weak.lock();
        if (!self)
            return;
        if (loggedIn && skipUserMenu) {
            self->performManageAccount(withVC);
        } else if (loggedIn) {
            self->presentUserMenu(withVC, appCoordinator);
        } else {
            // Set before the page opens, so that when a later refresh finds a user,
            // updateLocalUserState treats it as the user's own login, registers the subscription
            // and shows the toast.
            self->isLoginInitiated_ = true;
            self->openPage(withVC, ScreenSet::login);
        }
    });
}

void VelkUserManager::presentUserMenu(const std::shared_ptr<ui::ViewController>& vc,
                                      const std::shared_ptr<VelkRootCoordinator>& appCoordinator) {
    std::weak_ptr<VelkUserManager> weak = weakSelf();
    // The sheet's actions keep its presenter weakly: the presenter holds the sheet while it shows.
    std::weak_ptr<ui::ViewController> weakVC = vc;
    std::vector<std::shared_ptr<ui::AlertAction>> actions{
        ui::AlertAction::create("Switch profile", ui::AlertActionStyle::default_,
                                [weak, weakVC, appCoordinator](ui::AlertAction&) {
                                    auto self = weak.lock();
                                    if (auto vc = weakVC.lock(); self && vc)
                                        self->switchProfile(vc, appCoordinator);
                                }),
        ui::AlertAction::create("Manage Velk Account", ui::AlertActionStyle::default_,
                                [weak, weakVC](ui::AlertAction&) {
                                    auto self = weak.lock();
                                    if (auto vc = weakVC.lock(); self && vc)
                                        self->performManageAccount(vc);
                                }),
        ui::AlertAction::create("Logout", ui::AlertActionStyle::destructive,
                                [weak, weakVC](ui::AlertAction&) {
                                    auto self = weak.lock();
                                    if (auto vc = weakVC.lock(); self && vc) {
                                        self->isLogoutInitiated_ = true;
                                        self->openPage(vc, ScreenSet::logout);
                                    }
                                }),
        ui::AlertAction::create("Cancel", ui::AlertActionStyle::cancel, {}),
    };
    std::shared_ptr<ui::BarButtonItem> anchor;
    std::shared_ptr<ui::View> sourceView;
    // At regular width the system shows an action sheet as a popover. At compact width neither
    // anchor nor source view is set, as the sheet rises from the bottom.
    if (isRegularWidth(*vc)) {
        const auto label = currentLoginButtonA11yLabel();
        for (const auto& item : vc->navigationItem().rightBarButtonItems) {
            auto button = item ? std::dynamic_pointer_cast<ui::Button>(item->customView()) : nullptr;
            if (button && button->accessibilityLabel() && *button->accessibilityLabel() == label)
                anchor = item;
        }
        // A popover needs an anchor: without the profiles button it points at the screen.
        if (!anchor)
            sourceView = vc->view();
    }
    displayAlertMessage(std::nullopt, std::nullopt, vc, sourceView, anchor, ui::AlertControllerStyle::actionSheet,
                        std::move(actions));
}

// Checks first whether consent must be renewed; a failed check counts as no and opens the
// settings.
void VelkUserManager::performManageAccount(const std::shared_ptr<ui::ViewController>& viewController) {
    // The page is user-interface work: on the main queue, whatever thread answered.
    profiles_->checkReconsent(platform::dispatch::each(
        weakSelf(), [viewController](VelkUserManager& self, const profiles::ReconsentResult& result) {
            const bool reconsent = result && result.value().reconsent;
            self.openPage(viewController, reconsent ? ScreenSet::reconsent : ScreenSet::settings);
            // The user may change or end the account on the page, so the next refresh must
            // validate instead of answering from the snapshot.
            self.setLastLoginStatusCheckDate(Date::distantPast());
        }));
}

void VelkUserManager::switchProfile(const std::shared_ptr<ui::ViewController>& viewController,
                                    const std::shared_ptr<VelkRootCoordinator>& appCoordinator) {
    std::weak_ptr<VelkUserManager> weak = weakSelf();
    profiles_->checkReconsent([weak, viewController, appCoordinator](profiles::ReconsentResult result) {
        DispatchQueue::main()->async([weak, viewController, appCoordinator, result] {
            if (auto self = weak.lock())
                if (result && result.value().reconsent)
                    self->openPage(viewController, ScreenSet::reconsent);
            // Gives null both for a missing coordinator and for one without routing, and the
            // picker is then not shown.
            auto* router = dynamic_cast<VelkCoordinatorDismissable*>(appCoordinator.get());
            if (!router)
                return;
            router->performStandardNavigationRouting(
                VelkScreenType::subprofileWhosWatching(false).toLink(), true,
                VelkRoutingPresentType::modal(ui::ModalPresentationStyle::fullScreen, true));
        });
    });
}

void VelkUserManager::presentUserSignUp(const std::shared_ptr<ui::ViewController>& withVC) {
    presentSignedOutPage(withVC, ScreenSet::signup);
}

void VelkUserManager::presentUserLogIn(const std::shared_ptr<ui::ViewController>& withVC) {
    presentSignedOutPage(withVC, ScreenSet::login);
}

// Shared by sign-up and login. It does nothing when the refresh finds a user, and sign-up sets the
// login flag too, because it ends in the same signed-in state.
void VelkUserManager::presentSignedOutPage(const std::shared_ptr<ui::ViewController>& withVC, ScreenSet page) {
    std::weak_ptr<VelkUserManager> weak = weakSelf();
    isUserLoggedIn([weak, withVC, page](bool loggedIn) {
        auto self = weak.lock();
        if (!self || loggedIn)
            return;
        self->isLoginInitiated_ = true;
        self->openPage(withVC, page);
    });
}

void VelkUserManager::presentUserReconsent(const std::shared_ptr<ui::ViewController>& withVC) {
    openPage(withVC, ScreenSet::reconsent);
}

} // namespace tovix
