/*
 * Runs the root of the app's navigation: it chooses the first screen from the login state, answers
 * account, sub-profile and device notifications, and carries incoming deep links to the main menu.
 * create() builds the object and then wires its subscriptions, because those need a shared owner.
 * A deep link goes through setDeepLinkURL, which resolves it into a pending link and publishes
 * deepLinkURL; one subscription then shows the who's watching picker or opens the sub-profile
 * gate, and another performs the link once URL, front view and gate agree. A log-out clears that
 * shared link state and raises a counter, so answers still on their way are dropped. Reconsent is
 * presented when no link is pending and no modal is up.
 */
#include "src/ios/Application/Core/AppCoordinator.hpp"
#include "platform/dispatch/Reply.hpp"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <utility>

#include "analytics/src/GA/FirebaseReporter.hpp"
#include "analytics/src/IPSOS/IPSOSReporter.hpp"
#include "analytics/src/SnowPlow/SnowPlowReporter.hpp"
#include "analytics/src/Tealium/TealiumReporter.hpp"
#include "analytics/src/Tealium/TealiumSettings.hpp"
#include "platform/core/Date.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/reactive/NotificationPublisher.hpp"
#include "platform/reactive/TimerPublisher.hpp"
#include "platform/ui/Environment.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/ios/Application/Core/ExperimentAnalytics.hpp"
#include "src/ios/Application/Core/VelkAppStartupHooks.hpp"
#include "src/ios/Application/Core/VelkReachability.hpp"
#include "src/ios/Application/Core/VelkSearchCoordinating.hpp"
#include "src/ios/Application/Core/VelkShowCoordinating.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkDeferredDeepLinkManager.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Routing/SubprofileRouting.hpp"
#include "src/shared/Routing/VelkLocalPlayerScreen.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

namespace tovix {

using platform::dispatch::DispatchQueue;
using platform::dispatch::observer;
using platform::notifications::Notification;
using platform::notifications::NotificationCenter;
using platform::ui::AccessibilitySetting;

namespace {

// Observations that must outlive any one coordinator (the remote flag is stored for the next
// launch even when the coordinator has gone).
std::vector<platform::notifications::NotificationToken>& processObservations() {
    // A function-local static is built on first use and lives until the process ends, so tokens
    // stored here are not released with the coordinator that added them, unlike those in
    // observations_.
    static std::vector<platform::notifications::NotificationToken> tokens;
    return tokens;
}

// A search link needs no picker: subscribeForPresentingWWS opens the sub-profile gate for it
// straight away.
bool shouldSkipWWS(const VelkScreenType& screenType) { return screenType.is(VelkScreenType::Case::search); }

const VelkCoordinator::ErrorMessage loadingError{"Loading Error", "Something went wrong loading selection."};

} // namespace

// A null argument falls back to the shared instance, or to a new default provider for the login
// state. Use this rather than make_shared on the class: an object built directly has no analytics,
// observers or deep-link handling until finishConstruction() has run.
std::shared_ptr<AppCoordinator> AppCoordinator::create(std::shared_ptr<VelkLocalStorage> localStorage,
                                                       std::shared_ptr<SubprofilesManager> subprofilesManager,
                                                       std::shared_ptr<VelkConfig> velkConfig,
                                                       std::shared_ptr<UserLoggedInStateProvider> provider) {
    if (!localStorage)
        localStorage = VelkLocalStorage::shared();
    if (!subprofilesManager)
        subprofilesManager = SubprofilesManager::shared();
    if (!velkConfig)
        velkConfig = VelkConfig::shared();
    if (!provider)
        provider = std::make_shared<DefaultUserLoggedInStateProvider>();
    auto coordinator = std::make_shared<AppCoordinator>(std::move(localStorage), std::move(subprofilesManager),
                                                        std::move(velkConfig), std::move(provider));
    // This cannot move into the constructor: the steps it runs call shared_from_this(), which
    // throws std::bad_weak_ptr until a shared_ptr owns the object.
    coordinator->finishConstruction();
    return coordinator;
}

// Steps 1 to 17: state, the main menu, log shipping.
AppCoordinator::AppCoordinator(std::shared_ptr<VelkLocalStorage> localStorage,
                               std::shared_ptr<SubprofilesManager> subprofilesManager,
                               std::shared_ptr<VelkConfig> velkConfig, std::shared_ptr<UserLoggedInStateProvider> provider)
    : localStorage_(std::move(localStorage)), subprofilesManager_(std::move(subprofilesManager)),
      velkConfig_(std::move(velkConfig)) {
    // finishConstruction() and rootViewController() use the menu coordinator without a null check,
    // so it has to be set here, before either can run.
    mainMenuCoordinator_ = VelkMainMenuCoordinating::make();
    // The one gate of the app's sub-profile manager, handed down the coordinator tree.
    setChildGate(ChildGate::of(subprofilesManager_));
    mainMenuCoordinator_->setChildGate(childGate());
    appCoordinatorProvider_ = std::move(provider);
    // Reads the member velkConfig_, since the parameter of the same purpose has already been moved
    // from. The reporter must exist before initializeAnalytics() puts it in the listener's list.
    systemMonitorReporter_ = analytics::SystemMonitorReporter::create(
        velkConfig_->systemMonitorToken, analytics::SystemMonitorReporter::App::tovix,
        analytics::SystemMonitorReporter::Environment::debug);
    // The remote flag has not been fetched yet at this point, so the value stored after an earlier
    // fetch decides. The handler in observeRemoteConfigFetch() corrects it later: stored true and
    // fetched false means logs start here and are suspended then.
    if (localStorage_->lastKnownSystemMonitorEnabled())
        systemMonitorReporter_->startSendingLogs();
}

AppCoordinator::~AppCoordinator() = default;

// Steps 19 to 32.
void AppCoordinator::finishConstruction() {
    // The factory is handed the menu's root view controller, so this step relies on the
    // constructor having made the menu coordinator. Without a factory the shared cast manager is
    // set to null explicitly.
    if (const auto& castFactory = VelkAppStartupHooks::castManagerFactory())
        VelkCastManaging::setShared(castFactory(rootViewController()));
    else
        VelkCastManaging::setShared(nullptr);
    localStorage_->setSettingsScreenVersion(VelkConfig::settingsAppVersion());
    VelkUIConfigurable().configureAppWideUIAppearance();
    if (const auto& registerDefaults = VelkAppStartupHooks::settingsDefaultsRegistration())
        registerDefaults();
    (void)VelkReachability::shared();
    // Firebase has to be configured before its services are used, and initializeAnalytics()
    // creates a Firebase reporter, so these two calls keep this order.
    VelkFirebaseRemoteConfig::configFirebaseApp(VelkConfig::shared());
    initializeAnalytics();
    setupNotification();
    observeRemoteConfigFetch();
    subscribeMainMenuFetch();
    subscribeForPresentingWWS();
    subscribeForPerformingDeepLink();
    subscribeForReconsentState();
    subscribeForPresentingReconsent();
}

VelkCoordinator::ControllerPtr AppCoordinator::rootViewController() const {
    return mainMenuCoordinator_->rootViewController();
}

// Hands the link to the menu's frontViewLink value; nothing is routed here. The picker, the login
// prompt, landing screens and ordinary deep links go through this one setter.
void AppCoordinator::setFrontViewLink(const VelkLink& link) { mainMenuCoordinator_->frontViewLink().set(link); }

// ---------------------------------------------------------------- start and initial screen

void AppCoordinator::start() {
    // The device's caption and audio-description settings are copied into local storage first, so
    // the stored preferences are up to date before a screen is chosen.
    syncWithSystemClosedCaptionSettings();
    syncWithSystemAudioDescriptionSettings();
    presentAppInitialScreen();
}

void AppCoordinator::presentAppInitialScreen() {
    // Without a user manager no first screen is set, and the front view link stays as it was.
    auto userManager = appCoordinatorProvider_->userManager();
    if (!userManager)
        return;
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    // The answer may come after the coordinator has gone, so the callback holds it weakly. A
    // signed-in viewer gets the who's watching picker, anyone else the login prompt.
    userManager->isUserLoggedIn([weak](bool signedIn) {
        observer(weak, [signedIn](AppCoordinator& self) {
            auto screen = signedIn ? VelkScreenType::subprofileWhosWatching(true) : VelkScreenType::loginUplift();
            self.setFrontViewLink(screen.toLink());
        })();
    });
}

// ---------------------------------------------------------------- analytics and monitoring

void AppCoordinator::initializeAnalytics() {
    std::vector<std::shared_ptr<analytics::Reporter>> reporters;
    reporters.push_back(analytics::FirebaseReporter::create(false, false));
    reporters.push_back(analytics::TealiumReporter::applicationReporter(analytics::TealiumSettings::current()));
    reporters.push_back(std::make_shared<analytics::SnowPlowReporter>());
    // The same object that the constructor and the remote-config handler start and suspend.
    // Sharing it lets those switches take effect on the reporter the listener holds, without
    // rebuilding the list.
    reporters.push_back(systemMonitorReporter_);
    // The survey reporter is optional: when forStartUp() gives null it is left out, so the
    // listener is not handed a null entry.
    if (auto survey = analytics::IPSOSReporter::forStartUp(velkConfig_->isIPSOSEnabled()))
        reporters.push_back(std::move(survey));
    analyticsEventListener_ = analytics::EventListener::create(std::move(reporters), nullptr);
}

void AppCoordinator::observeRemoteConfigFetch() {
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    // The token vector is shared by the whole process, so a static mutex guards the push_back in
    // case coordinators are set up on different threads.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    processObservations().push_back(
        NotificationCenter::defaultCenter()->addObserver(NotificationNames::RemoteConfigFetched, [weak](const Notification&) {
            // The configuration and storage come from the shared instances and not from members,
            // because this handler can run after its coordinator has been destroyed.
            auto config = VelkConfig::shared();
            const bool enabled = config->systemMonitorEnabled();
            // Switching the running reporter needs a live coordinator; storing the flag below does
            // not, and happens in both cases.
            if (auto self = weak.lock()) {
                if (enabled)
                    self->systemMonitorReporter_->startSendingLogs();
                else
                    self->systemMonitorReporter_->suspendSendingLogs();
            }
            VelkLocalStorage::shared()->setLastKnownSystemMonitorEnabled(config->systemMonitorEnabled());
        }));
}

// ---------------------------------------------------------------- notifications

void AppCoordinator::setupNotification() {
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    // The tokens go into observations_, which ties these handlers to the coordinator's lifetime.
    // The handlers hold it weakly, so the subscriptions do not keep it alive.
    auto center = NotificationCenter::defaultCenter();

    // 1: an account update while nobody is active shows the picker to a signed-in viewer.
    // The login state is asked on a later main turn, never inline: the user manager hears the
    // same post after this coordinator and only then marks its state for validation, so an
    // inline question would be answered from the state before the log-in.
    observations_.push_back(center->addObserver(
        VelkUserManagerNotifications::VelkProfilesAccountUpdate, [weak](const Notification&) {
            platform::dispatch::each(weak, [weak](AppCoordinator& self) {
                auto userManager = self.appCoordinatorProvider_->userManager();
                if (!userManager)
                    return;
                // Taken before the login question is asked, so the picker depends on whether a
                // sub-profile was active at that moment, even if one is chosen while the answer is
                // on its way. A signed-in viewer with an active sub-profile skips the picker but
                // still reaches checkReconsent().
                const bool pickerDue = !self.subprofilesManager_->activeSubprofile();
                userManager->isUserLoggedIn([weak, pickerDue](bool signedIn) {
                    observer(weak, [signedIn, pickerDue](AppCoordinator& self) {
                        if (!signedIn)
                            return;
                        if (pickerDue)
                            self.setFrontViewLink(VelkScreenType::subprofileWhosWatching(true).toLink());
                        // A sign-in is no activation: ask for the consent state of the new account.
                        self.checkReconsent();
                    })();
                });
            })();
        }));
    // 2 and 3: any log-out shows the login prompt.
    for (const char* name : {VelkUserManagerNotifications::VelkProfilesAccountLoggedOut,
                             VelkUserManagerNotifications::VelkProfilesAccountUnexpectedLoggedOut}) {
        // Expected and unexpected log-outs share one handler, so both leave the same state: no
        // links of the old account and the login prompt in front.
        observations_.push_back(center->addObserver(name, [weak](const Notification&) {
            observer(weak, [](AppCoordinator& self) {
                self.forgetTheAccountsLinks();
                self.setFrontViewLink(VelkScreenType::loginUplift().toLink());
            })();
        }));
    }
    // 4: a chosen sub-profile starts the main menu and opens the deep-link gate.
    observations_.push_back(center->addObserver(SubprofileNotifications::ActiveSubprofileChanged, [weak](const Notification&) {
        observer(weak, [](AppCoordinator& self) {
            // A change that leaves no active sub-profile is ignored: the menu is not started and
            // the gate keeps its value.
            if (!self.subprofilesManager_->activeSubprofile())
                return;
            // The menu starts before the gate opens, because setting the gate can release a
            // waiting deep link, which is then routed through the menu.
            self.mainMenuCoordinator_->start();
            self.didSelectSubprofileForDeepLink.set(true);
        })();
    }));
    // 5: a reassigned sub-profile opens the gate.
    observations_.push_back(
        center->addObserver(SubprofileNotifications::ReassignedActiveSubprofile, [weak](const Notification&) {
            // Unlike the handler for a chosen sub-profile, this one leaves the menu alone and does
            // not check that a sub-profile is active.
            observer(weak, [](AppCoordinator& self) { self.didSelectSubprofileForDeepLink.set(true); })();
        }));
    // 6 and 7: the device's caption and audio-description settings.
    auto deviceCenter = platform::ui::Environment::shared()->notificationCenter();
    // The device settings are observed on the environment's own notification center, not on the
    // default one used above. The handlers ask the environment for the current value and ignore
    // the notification's content.
    observations_.push_back(deviceCenter->addObserver(
        std::string(platform::ui::notificationName(AccessibilitySetting::closedCaptioningEnabled)),
        [weak](const Notification&) {
            observer(weak, [](AppCoordinator& self) { self.syncWithSystemClosedCaptioningStatusDidChange(); })();
        }));
    observations_.push_back(deviceCenter->addObserver(
        std::string(platform::ui::notificationName(AccessibilitySetting::audioDescriptionPreferred)),
        [weak](const Notification&) {
            observer(weak, [](AppCoordinator& self) { self.handleAudibleMediaSettingsChangedNotification(); })();
        }));
}

// Links, quick actions and the link kept to reopen once the menu has loaded belong to the
// account that was signed in when they came: none of them reaches the next account.
void AppCoordinator::forgetTheAccountsLinks() {
    // Each pending link records the counter value of its time. A link that came at 0 still carries
    // 0 after a log-out has raised the counter to 1, so openDeepLink() finds the two unequal and
    // discards the late eligibility answer.
    ++accountLinks_;
    // With arriving_ empty, a resolver answer still on its way fails the comparison in
    // setDeepLinkURL() and is not applied.
    arriving_.reset();
    pendingLink_.reset();
    lastEligibleDeepLink.reset();
    launchOptions.reset();
    // The gate closes before the URL is cleared, so neither of the two published steps forms a
    // combination that would perform the old link.
    didSelectSubprofileForDeepLink.set(false);
    deepLinkURL.set(std::nullopt);
    VelkDeferredDeepLinkManager::shared()->clear();
}

bool AppCoordinator::isSystemAudioDescriptionEnabled() const {
    return platform::ui::Environment::shared()->isOn(AccessibilitySetting::audioDescriptionPreferred);
}

void AppCoordinator::syncWithSystemClosedCaptionSettings() {
    // At start the system setting can turn captions on but not off: when it is off, the viewer's
    // stored choice stays. A change while the app runs is mirrored in both directions by
    // syncWithSystemClosedCaptioningStatusDidChange().
    if (platform::ui::Environment::shared()->isOn(AccessibilitySetting::closedCaptioningEnabled))
        localStorage_->setClosedCaptions(true);
}

void AppCoordinator::syncWithSystemAudioDescriptionSettings() {
    // Compares the system setting with the one last seen, so that switching it off between two
    // runs can be told from it having been off before. Last seen on and now off turns the track
    // off; off both times leaves the viewer's own choice; on now turns the track on whatever was
    // stored.
    const bool system = isSystemAudioDescriptionEnabled();
    const bool lastKnown = localStorage_->lastKnownAudioDescriptionSystemSetting();
    if (system)
        localStorage_->setAudioDescriptionTrack(true);
    else if (lastKnown)
        localStorage_->setAudioDescriptionTrack(false);
    // Recorded after the comparison has used the old value. Without it, one switch-off would count
    // as new at the next start and override the viewer's choice again.
    localStorage_->setLastKnownAudioDescriptionSystemSetting(system);
}

void AppCoordinator::syncWithSystemClosedCaptioningStatusDidChange() {
    // Follows the system in both directions, so switching captions off on the device also clears a
    // choice stored in the app.
    localStorage_->setClosedCaptions(
        platform::ui::Environment::shared()->isOn(AccessibilitySetting::closedCaptioningEnabled));
}

void AppCoordinator::handleAudibleMediaSettingsChangedNotification() {
    const bool system = isSystemAudioDescriptionEnabled();
    // The track takes the system value whether it is on or off. Recording that value as last known
    // stops the next start from treating the same change as new.
    localStorage_->setAudioDescriptionTrack(system);
    localStorage_->setLastKnownAudioDescriptionSystemSetting(system);
}

void AppCoordinator::fetchServerTime() {
    // Nothing is stored when the endpoint cannot be built or the load fails, so an earlier offset
    // stays in use.
    TovixAPIContext context;
    auto resource = restkit::Endpoint::Time(context);
    if (!resource)
        return;
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    resource->load([weak](platform::Result<double, restkit::LoaderError> result) {
        if (!result)
            return;
        // Server time minus device time, in seconds: server 1000 and device 990 give +10, the
        // amount to add to the device clock. The device clock is read when the answer is handled,
        // so the answer's travel time is part of the offset.
        const double offset = result.value() - platform::Date::now().timeIntervalSince1970();
        if (auto self = weak.lock())
            self->localStorage_->setServerTimeOffset(offset);
    });
}

// ---------------------------------------------------------------- landing and who's watching

void AppCoordinator::subscribeMainMenuFetch() {
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    // Once the menu has finished loading, this shows either the deep link kept for reopening or
    // the sub-profile's landing screen. The 0.25 second debounce turns a burst of finished signals
    // into one navigation.
    cancellables_.push_back(
        mainMenuCoordinator_->currentFrontView()
            .publisher()
            .filter([](const VelkFrontViewType& v) { return v == VelkFrontViewType::mainMenuFetchFinished(); })
            .debounce(0.25, DispatchQueue::main())
            .compactMap([weak](const VelkFrontViewType&) -> std::optional<VelkLink> {
                auto self = weak.lock();
                if (!self)
                    return std::nullopt;
                // A kept deep link wins over the landing screen. With neither, compactMap drops
                // the event, so there is no navigation, no home screen event and no experiment
                // activation.
                if (self->lastEligibleDeepLink)
                    return self->lastEligibleDeepLink;
                auto landing = self->subprofilesManager_->landingScreenForActiveSubprofile();
                if (!landing)
                    return std::nullopt;
                return toScreenType(*landing).toLink();
            })
            .sink([weak](const VelkLink& link) {
                if (auto self = weak.lock()) {
                    // The kept link is used once: after the reset, the next finished menu load
                    // goes to the landing screen.
                    self->setFrontViewLink(link);
                    self->lastEligibleDeepLink.reset();
                    self->emitHomeScreenEvent();
                }
                // The landing screen is asked for again because the link shown may be a deep link.
                // The experiment gets the landing screen's type, or an empty value when there is
                // no landing screen or the coordinator has gone.
                std::optional<VelkScreenType> landingType;
                if (auto self = weak.lock())
                    if (auto landing = self->subprofilesManager_->landingScreenForActiveSubprofile())
                        landingType = toScreenType(*landing);
                ExperimentAnalytics::shared().activateExperiment(landingType);
                if (auto self = weak.lock())
                    ExperimentAnalytics::shared().createAndActivateExperiment(
                        ExperimentID::watchlistExperimentOne, self->velkConfig_->watchListExperimentOne().variant());
            }));
}

void AppCoordinator::emitHomeScreenEvent() {
    // Runs after a reopened deep link as well as after a landing screen. If the active sub-profile
    // has no home screen module ID, no event is emitted.
    auto module = subprofilesManager_->homeScreenUEtModuleIDForActiveSubprofile();
    if (!module)
        return;
    emitUnstructuredEventIfEnabled(*velkConfig_, "ue_screen_viewed",
                                   std::map<std::string, std::string>{{"homescreen", *module}}, false);
}

bool AppCoordinator::isZinnetITMSource(const platform::Url& url) const {
    // A URL that cannot be split into components, or one without query items, does not count as
    // coming from the campaign.
    auto components = platform::UrlComponents::fromUrl(url, true);
    if (!components)
        return false;
    auto items = components->queryItems();
    if (!items || items->empty())
        return false;
    for (const auto& item : *items) {
        // The first item with the configured name decides. If the name occurs twice and only the
        // second value matches, the result is false, as it is when the first has no value.
        if (item.name != velkConfig_->itmSouce)
            continue;
        return item.value && *item.value == velkConfig_->zinnetSource;
    }
    return false;
}

bool AppCoordinator::isZinnetDeeplink(const platform::Url& url) const {
    // The source parameter alone is not enough: a URL that resolves to no screen is not such a
    // deep link, whatever its query says.
    if (!resolveLinkToScreenType(VelkLink(url.absoluteString()), true, true))
        return false;
    return isZinnetITMSource(url);
}

bool AppCoordinator::canSkipWhoWatchingScreen(const std::optional<platform::Url>& url) const {
    // No URL gives false. A URL gives true unless it is a resolvable link carrying the campaign
    // source.
    return url && !isZinnetDeeplink(*url);
}

void AppCoordinator::dismissCurrentModalPresentation(std::function<void()> completion) {
    // The completion must be a callable function, because with no window, no root or nothing
    // presented it is called at once, before this method returns. Otherwise it is passed to the
    // dismissal, so callers cannot rely on either timing.
    std::shared_ptr<platform::ui::ViewController> root = window ? window->rootViewController() : nullptr;
    std::shared_ptr<platform::ui::ViewController> presented = root ? root->presentedViewController() : nullptr;
    if (!presented)
        return completion();
    // The local player has its own way out, which removes the player as well as its screen, so it
    // is not sent through the general dismissal below.
    if (auto player = std::dynamic_pointer_cast<VelkLocalPlayerScreen>(presented))
        return player->removePlayerAndDismiss(true, std::move(completion));
    // Dismissed from the root, so that what the screen presents (the picker's "Uh Oh!") goes with
    // it: the screen asked itself would take only that alert away and stay, and the screen that
    // follows could not be presented in its place.
    root->dismiss(true, std::move(completion));
}

void AppCoordinator::subscribeForPresentingWWS() {
    using platform::reactive::Just;
    using platform::reactive::Never;
    using platform::reactive::Publisher;
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    // Decides for a published URL whether the viewer must pick a sub-profile first. Clearing the
    // URL also publishes, and compactMap drops that empty value.
    cancellables_.push_back(
        deepLinkURL.publisher()
            .compactMap([](const std::optional<platform::Url>& url) { return url; })
            .filter([weak](const platform::Url& url) {
                auto self = weak.lock();
                if (!self)
                    return false;
                const auto& opening = self->pendingOpening(url);
                if (opening && !shouldSkipWWS(opening->screenType))
                    return true;
                // This filter also acts: a search link, or one that resolved to no screen, opens
                // the gate and ends here without a picker. The search link can then be performed,
                // while performDeepLink() returns early for the one without an opening.
                self->didSelectSubprofileForDeepLink.set(true);
                return false;
            })
            .flatMap([weak](const platform::Url& url) {
                // False is the fallback when there is no coordinator or no login publisher, and
                // the filter below then stops the link. With a publisher, each login state is
                // paired with this URL, so a link that came before sign-in can still lead to the
                // picker once the state becomes true.
                Publisher<bool, Never> signedIn = Just<bool>(false);
                if (auto self = weak.lock())
                    if (auto publisher = self->appCoordinatorProvider_->userLoginStatePublisher())
                        signedIn = *publisher;
                return signedIn.combineLatest(Just<platform::Url>(url));
            })
            .filter([](const std::tuple<bool, platform::Url>& pair) { return std::get<0>(pair); })
            .sink([weak](const std::tuple<bool, platform::Url>& pair) {
                auto url = std::get<1>(pair);
                observer(weak, [weak, url](AppCoordinator& self) {
                    // The campaign check of canSkipWhoWatchingScreen, on the link's kept opening.
                    const bool canBypass = !(self.pendingOpening(url) && self.isZinnetITMSource(url));
                    // The picker is routed from the completion, since it cannot be presented while
                    // the old modal is still in place. canBypass is worked out beforehand and
                    // captured by value: false for a resolved link with the campaign source, true
                    // otherwise.
                    self.dismissCurrentModalPresentation([weak, canBypass] {
                        auto self = weak.lock();
                        if (!self)
                            return;
                        auto link = self->appCoordinatorProvider_->subprofileWWSLink(canBypass);
                        self->performStandardNavigationRouting(
                            link, true,
                            VelkRoutingPresentType::modal(platform::ui::ModalPresentationStyle::fullScreen, true));
                    });
                })();
            }));
}

// ---------------------------------------------------------------- deep links

namespace {

// A deep link's eligibility as a check over its opening: the sub-profile manager's answer for
// the link, handled on a later main turn however it comes. The answer keeps the root
// coordinator until it is given.
class DeepLinkEligibility final : public VelkOpeningCheck {
public:
    // The coordinator is held weakly here, so a check that is stored but not running does not
    // extend its life.
    DeepLinkEligibility(std::shared_ptr<SubprofilesManager> manager, std::weak_ptr<const AppCoordinator> keep)
        : manager_(std::move(manager)), keep_(std::move(keep)) {}
    Decision check(const VelkOpening& opening, Answer answer) const override {
        // Only the manager's completion keeps it: the main-queue turn that handles the answer does not.
        manager_->eligibleToPlay(opening.link.path, [keep = keep_.lock(), answer](bool eligible) {
            // Even if the manager answers inside the call, the answer is given in a later main
            // turn, after check() has returned Decision::wait. The caller therefore sees one order
            // of events.
            DispatchQueue::main()->async([answer, eligible] { answer(eligible); });
        });
        return Decision::wait;
    }

private:
    std::shared_ptr<SubprofilesManager> manager_;
    // Locked when the check starts, which gives the manager's completion a strong reference. If
    // the coordinator has already gone, the lock is null and the answer is still delivered.
    std::weak_ptr<const AppCoordinator> keep_;
};

} // namespace

// The link is resolved once, into its opening, before any step looks at it: a remap answer it
// needs is asked for without holding the main queue, and the later steps (who's watching,
// eligibility, the front view's routing) read the opening.
void AppCoordinator::setDeepLinkURL(std::optional<platform::Url> url, std::optional<platform::AnyMap> options) {
    // Clearing the link also empties arriving_, so a link still being resolved cannot come back
    // afterwards.
    if (!url) {
        arriving_.reset();
        return applyDeepLinkURL(std::nullopt, std::move(options), nullptr);
    }
    auto pending = std::make_shared<PendingLink>(PendingLink{VelkLink(url->absoluteString()), std::nullopt, accountLinks_});
    // Stored before the resolver is called, because it can answer inside that call and the
    // callback accepts only the link held here. If link B arrives while A is being resolved,
    // arriving_ points to B, and A's late answer is dropped.
    arriving_ = pending;
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    // The resolver answers on main: at once for a link that needs no remap answer (or has it
    // kept), so the link is applied before this returns; else in a later turn, and then only
    // while it is still the latest link of this account.
    resolveLinkToScreenTypeAsync(
        pending->link, true, true, [weak, url, options, pending](const std::optional<VelkScreenType>& screenType) {
            auto self = weak.lock();
            if (!self || self->arriving_ != pending)
                return;
            self->arriving_.reset();
            // A link that resolves to no screen is still applied, with an empty opening. The later
            // steps test for that, so the link is not resolved a second time.
            if (screenType)
                pending->opening = VelkOpening(pending->link, *screenType);
            self->applyDeepLinkURL(url, options, pending);
        });
}

void AppCoordinator::applyDeepLinkURL(std::optional<platform::Url> url, std::optional<platform::AnyMap> options,
                                      std::shared_ptr<PendingLink> pending) {
    // The order matters: setting deepLinkURL at the end runs the subscriptions, and they read the
    // pending link, the gate and the launch options.
    launchOptions = std::move(options);
    lastEligibleDeepLink.reset();
    // A sub-profile chosen for the previous link does not count for this one, so the gate closes
    // before the new URL is published.
    didSelectSubprofileForDeepLink.set(false);
    // When the link is cleared, a placeholder without an opening takes the old record's place, so
    // pendingLink_ is not null afterwards.
    pendingLink_ = pending ? std::move(pending) : std::make_shared<PendingLink>(PendingLink{VelkLink(""), std::nullopt, accountLinks_});
    deepLinkURL.set(std::move(url));
}

const std::optional<VelkOpening>& AppCoordinator::pendingOpening(const platform::Url& url) {
    VelkLink link(url.absoluteString());
    // The kept record is used as long as it belongs to this URL. A different one, such as a URL
    // set directly on deepLinkURL, is resolved synchronously here and becomes the pending link. A
    // failed resolution is kept too, as an empty opening.
    if (!pendingLink_ || !(pendingLink_->link == link)) {
        auto screenType = resolveLinkToScreenType(link, true, true);
        pendingLink_ = std::make_shared<PendingLink>(PendingLink{link, std::nullopt, accountLinks_});
        if (screenType)
            pendingLink_->opening = VelkOpening(link, *screenType);
    }
    // The reference points into the pending record, which the next link replaces. Read it at once,
    // and hold pendingLink_ itself when the value is needed later, as performDeepLink() does.
    return pendingLink_->opening;
}

void AppCoordinator::subscribeForPerformingDeepLink() {
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    // A link runs when three things hold, in whatever order they come: a URL is set, the front
    // view can perform links, and the gate is open. With a URL and a ready menu but a closed gate
    // nothing happens; opening the gate then releases the link.
    cancellables_.push_back(
        deepLinkURL.publisher()
            .combineLatest(mainMenuCoordinator_->currentFrontView().publisher(), didSelectSubprofileForDeepLink.publisher())
            .compactMap([](const std::tuple<std::optional<platform::Url>, VelkFrontViewType, bool>& values)
                            -> std::optional<platform::Url> {
                const auto& [url, frontView, selected] = values;
                if (url && frontView.isDeepLinkPerformable() && selected)
                    return url;
                return std::nullopt;
            })
            .sink([weak](const platform::Url& url) {
                if (auto self = weak.lock())
                    self->performDeepLink(url);
            }));
}

void AppCoordinator::performDeepLink(const platform::Url& url) {
    // A URL published without setDeepLinkURL is pending too: resolved here, once.
    if (!pendingOpening(url))
        return;
    // A copy of the shared pointer keeps this record alive if a newer link replaces pendingLink_
    // while the eligibility answer is on its way. The front view can change while the URL is still
    // set, which performs the same URL again, and the checking flag stops that second run.
    auto pending = pendingLink_;
    // A link whose eligibility answer is still pending is not opened twice.
    if (pending->checking)
        return;
    openDeepLink(pending);
    // Emitted once the check has been started, without waiting for its answer, so a link that
    // turns out not to be eligible is reported as well.
    emitLaunchEvent(launchOptions, std::nullopt);
}

// One open of the pending link's one value: its eligibility first, then what it opens by its
// screen type; the front view routes the value it is handed (through the child's gate) without
// resolving the link again.
void AppCoordinator::openDeepLink(const std::shared_ptr<PendingLink>& pending) {
    // Set before the checks start and cleared when their answer is handled, so the same record can
    // be opened again later.
    pending->checking = true;
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    VelkOpeningChecks checks{std::make_shared<DeepLinkEligibility>(subprofilesManager_, weak)};
    // The callback holds the pending record strongly and the coordinator weakly: the record is
    // needed to compare accounts and links, while the coordinator may go away in the meantime.
    runOpeningChecks(*pending->opening, std::move(checks), [weak, pending](VelkOpening opening, bool eligible) {
        auto self = weak.lock();
        // Signed out while the answer was on its way: it runs nothing, the link went with the account.
        if (!self || pending->account != self->accountLinks_)
            return;
        pending->checking = false;
        if (eligible) {
            const bool player = opening.screenType.is(VelkScreenType::Case::player);
            // Kept with its opening, shown again once the menu has loaded, it is not resolved
            // again; but a player link read from outside is a show page to the front view.
            self->lastEligibleDeepLink = player ? opening.link : opening.carried();
            // A player link goes by way of its show page. Search is opened by this coordinator,
            // which becomes its dismiss delegate. Other screens go to the front view with the
            // opening already resolved.
            if (player)
                self->presentPlayer(opening.link);
            else if (opening.screenType.is(VelkScreenType::Case::search))
                self->requestShowSearch();
            else
                self->setFrontViewLink(opening.carried());
        }
        // Only the state of this link: a newer one that arrived meanwhile stays pending.
        if (self->pendingLink_ == pending) {
            // Runs for links that were not eligible too, so a refused link does not stay pending.
            // The empty URL also lets a waiting reconsent go ahead, since that needs deepLinkURL
            // to be empty.
            self->deepLinkURL.set(std::nullopt);
            self->didSelectSubprofileForDeepLink.set(false);
        }
    });
}

void AppCoordinator::presentPlayer(const VelkLink& given) {
    // The product's web address of an episode plays as its app link does: the show page and
    // the player are routed with the app link.
    VelkLink link = given;
    // Converts only http and https addresses on the product's host; other links keep their form.
    // The host is tested before it is dereferenced, which the order of the conditions ensures.
    if (auto web = platform::Url::parse(given.path); web && web->host() &&
        (web->scheme() == "https" || web->scheme() == "http") &&
        isProductHost(*web->host(), velkConfig_->tovixWebHost)) {
        // The leading slash is removed because the scheme prefix is joined directly to the path.
        // Path "/show/12" with query "t=5" becomes the prefix followed by "show/12?t=5".
        auto path = web->path();
        if (!path.empty() && path.front() == '/')
            path.erase(0, 1);
        const auto query = web->query();
        link = VelkLink(velkConfig_->tovixProtocolScheme() + path + (query ? "?" + *query : std::string()));
    }
    // The house number is asked as the link writes it (the action word is matched in any case).
    auto url = platform::Url::parse(link.path);
    if (!url)
        return;
    auto action = actionWithComponentsFrom(*url);
    if (!action)
        return;
    // A show link already names the page to open, so nothing has to be loaded first.
    if (action->action == "show") {
        presentShowScreenThenPlayer(link);
        return;
    }
    // Actions other than show and video open nothing here. The empty test must come before back(),
    // which is undefined on an empty vector; with components "a" and "42", the video "42" is
    // requested.
    if (action->action != "video" || action->components.empty())
        return;
    TovixAPIContext context;
    auto resource = restkit::Endpoint::Video(action->components.back(), context);
    if (!resource)
        return;
    // Held strongly, unlike in most callbacks here, so the coordinator stays alive until the video
    // has loaded and its show page has been requested.
    auto self = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    resource->load([self](platform::Result<restkit::Video, restkit::LoaderError> result) {
        if (!result)
            return;
        // The loaded video supplies the link that is opened. If the load fails or the video has no
        // such link, nothing is presented.
        auto href = result.value().deeplinkHref();
        if (!href)
            return;
        // Presenting touches the user interface, so it is moved to the main queue whichever thread
        // the load answers on.
        DispatchQueue::main()->async([self, href = *href] { self->presentShowScreenThenPlayer(VelkLink(href)); });
    });
}

void AppCoordinator::presentPlayerOverCurrentScreen(const VelkLink& link) {
    // Routes the link by itself, without first opening the show page as
    // presentShowScreenThenPlayer() does.
    performStandardNavigationRouting(link);
}

void AppCoordinator::presentShowScreenThenPlayer(const VelkLink& link) {
    // The menu and this coordinator are captured strongly, so both last until the routing has
    // answered. The same link serves twice: it opens the show page and is then given to that page
    // as the player link.
    auto menu = mainMenuCoordinator_;
    auto self = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    // Through the gate, as every routing: a child's show opens only inside its channels.
    menu->open(link, false, VelkRoutingPresentType::navReplace(false),
               [menu, self, link](const RoutingResult& result, const std::optional<VelkOpening>&) {
                   menu->processRoutingResult(
                       result, std::nullopt, [self, link](std::shared_ptr<VelkCoordinator> coordinator) {
                           // The routed coordinator must be both a show and a screen coordinator.
                           // If either cast fails, or the routing gave null, nothing is started.
                           auto show = std::dynamic_pointer_cast<VelkShowCoordinating>(coordinator);
                           auto screen = std::dynamic_pointer_cast<VelkScreenCoordinator>(coordinator);
                           if (!show || !screen)
                               return;
                           // The dismissal delegate and the player link are set before start(), so
                           // the screen has both when it begins.
                           self->mainMenuCoordinator_->setAsDismissalDelegate(screen);
                           show->setPresentPlayerLink(link);
                           screen->start();
                       });
               });
}

void AppCoordinator::requestShowSearch() {
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    // Its screen type is known: the link is not resolved to find it.
    const auto search = VelkScreenType::search();
    open(VelkOpening(search.toLink(), search), true, VelkRoutingPresentType::navPush(),
         [weak](const RoutingResult& result, const std::optional<VelkOpening>&) {
             auto self = weak.lock();
             if (!self)
                 return;
             // A failed routing is given the loading error message, whereas the show page route
             // passes none.
             self->processRoutingResult(result, loadingError, [weak](std::shared_ptr<VelkCoordinator> coordinator) {
                 auto self = weak.lock();
                 // A dynamic cast of null yields null, so passing the test below also proves that
                 // coordinator is not null when start() is called. The dismiss delegate is set
                 // before that call.
                 auto search = std::dynamic_pointer_cast<VelkSearchCoordinating>(coordinator);
                 if (!self || !search)
                     return;
                 search->setDismissDelegate(self);
                 coordinator->start();
             });
         });
}

void AppCoordinator::requestShowMenu() { mainMenuCoordinator_->showMenu(); }

void AppCoordinator::presentSubprofileInitialScreen() {
    // Without a landing screen for the active sub-profile, the front view keeps its current link.
    if (auto landing = subprofilesManager_->landingScreenForActiveSubprofile())
        setFrontViewLink(toScreenType(*landing).toLink());
}

bool AppCoordinator::isSubprofileInitialScreen(const VelkScreenType& screenType) const {
    // False when there is no landing screen, so no screen type matches in that case.
    auto landing = subprofilesManager_->landingScreenForActiveSubprofile();
    return landing && toScreenType(*landing) == screenType;
}

// ---------------------------------------------------------------- reconsent

void AppCoordinator::checkReconsent() {
    // Called after a confirmed sign-in. A missing user manager or a failed answer leaves
    // isReconsentRequired as it was; only a successful answer sets it, to true or false.
    auto userManager = appCoordinatorProvider_->userManager();
    if (!userManager)
        return;
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    userManager->updateReconsentState([weak](profiles::ReconsentResult result) {
        if (!result)
            return;
        const bool required = result.value().reconsent;
        // The account component answers on its own thread; the flag drives screens.
        observer(weak, [required](AppCoordinator& self) { self.isReconsentRequired.set(required); })();
    });
}

void AppCoordinator::subscribeForReconsentState() {
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    // Repeated equal values are removed, so a second true does not replace the running timer.
    cancellables_.push_back(isReconsentRequired.publisher().removeDuplicates().sink([weak](bool required) {
        auto self = weak.lock();
        if (!self)
            return;
        if (required) {
            // While reconsent is required, the root view controller is checked once a second for a
            // presented modal. The result goes into isReconsentPresentable, and a missing root
            // counts as having nothing in the way.
            self->timerCancellable_ = platform::reactive::timerPublisher(1.0).sink([weak](const platform::Date&) {
                auto self = weak.lock();
                if (!self)
                    return;
                auto root = self->rootViewController();
                self->isReconsentPresentable.set(!root || !root->presentedViewController());
            });
        } else {
            // Once reconsent is no longer required the polling stops, so the presentable flag is
            // not updated again until the next requirement.
            self->timerCancellable_.cancel();
            self->timerCancellable_ = {};
        }
    }));
}

void AppCoordinator::subscribeForPresentingReconsent() {
    std::weak_ptr<AppCoordinator> weak = std::static_pointer_cast<AppCoordinator>(shared_from_this());
    auto performable = mainMenuCoordinator_->currentFrontView().publisher().map(
        [](const VelkFrontViewType& v) { return v.isDeepLinkPerformable(); });
    // True when no modal is in the way, the front view can perform links and no deep link is set.
    // With the first two true and a URL still set it is false, so the link goes first.
    auto quiet = isReconsentPresentable.publisher()
                     .combineLatest(performable, deepLinkURL.publisher())
                     .map([](const std::tuple<bool, bool, std::optional<platform::Url>>& v) {
                         return std::get<0>(v) && std::get<1>(v) && !std::get<2>(v);
                     });
    cancellables_.push_back(isReconsentRequired.publisher()
                                .combineLatest(quiet)
                                .filter([](const std::tuple<bool, bool>& v) { return std::get<0>(v) && std::get<1>(v); })
                                .sink([weak](const std::tuple<bool, bool>&) {
                                    auto self = weak.lock();
                                    if (!self)
                                        return;
                                    // Both flags are cleared before presenting. Lowering the
                                    // presentable flag first makes the quiet condition false while
                                    // reconsent is still required, so the filter does not pass
                                    // again. Clearing the requirement then stops the timer, and a
                                    // later requirement waits for a fresh tick.
                                    self->isReconsentPresentable.set(false);
                                    self->isReconsentRequired.set(false);
                                    if (auto userManager = self->appCoordinatorProvider_->userManager())
                                        userManager->presentUserReconsent(self->reConsentPresenter());
                                }));
}

} // namespace tovix
