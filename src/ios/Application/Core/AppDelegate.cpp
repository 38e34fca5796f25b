/*
 * Connects the platform's application callbacks to a single AppCoordinator. Making the delegate
 * already builds the window and the coordinator; launch then puts the coordinator's root view
 * controller in the window, emits the launch event and starts it. Links arrive through shortcut
 * items, opened URLs and web browsing activities, and the accepted ones meet in setDeepLinkURL,
 * which passes them to the coordinator. An opened URL is first offered to the user manager as a
 * profile hand-back, and becomes a deep link only if that declines it.
 */
#include "src/ios/Application/Core/AppDelegate.hpp"
#include "platform/dispatch/Reply.hpp"

#include <algorithm>
#include <cctype>

#include "analytics/src/SystemMonitorErrorAdaptor/SystemMonitorErrorAdaptor.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/vendor/dynamiclinks/DynamicLinks.hpp"
#include "profile-component/ProfilesService.hpp"
#include "src/ios/Application/Core/AppLayouts.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/shared/AnalyticsCompliance/TrackerIdentifierOverrides.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Routing/SubprofileRouting.hpp"
#include "src/shared/Routing/VelkScreenTypeResolver.hpp"

namespace tovix {

using platform::dynamiclinks::DynamicLinks;

namespace {

// A log-in that could not be finished: the account page has closed, and the viewer learns why
// they are still signed out (a full disk has its own words). Runs on the main queue.
void tellLoginNotFinished(const profiles::ProfilesError& error) {
    // One error kind picks both the title and the message, so the two cannot disagree: storage
    // gives the full-disk pair, every other kind the general log-in pair.
    const bool full = error.kind() == profiles::ProfilesError::Kind::storage;
    struct Messages : VelkAlertDisplayable {};
    (void)Messages().displayAlertMessage(
        std::string(full ? VelkAlertDisplayable::storageFullTitle : VelkAlertDisplayable::loginFailedTitle),
        std::string(full ? VelkAlertDisplayable::loginNotSavedMessage : VelkAlertDisplayable::loginNotFinishedMessage),
        profiles::ProfilesService::getTopViewController());
}

// With no main screen to measure, the window is created without explicit bounds.
std::shared_ptr<platform::ui::Window> makeWindow() {
    auto screen = platform::ui::Environment::shared()->mainScreen();
    return screen ? platform::ui::Window::create(screen->bounds()) : platform::ui::Window::create();
}

// The order matters: constructing the coordinator is the program's start-up, so layouts, the
// account source and the link resolver must be in place before the last line.
std::shared_ptr<AppCoordinator> makeCoordinator(std::shared_ptr<UserLoggedInStateProvider> provider) {
    registerAppLayouts();
    // The user manager names itself the sub-profile manager's account source when it is made;
    // made later, the shared sub-profile manager would have no account (no display name for
    // the first sub-profile, no account type).
    VelkUserManager::shared();
    // Making the shared manager also makes it the one channel source of the catalogue requests,
    // the search and the gate (ShownChannelsSource).
    auto subprofiles = SubprofilesManager::shared();
    subprofiles->setLinkResolver(makeSubprofileLinkResolver());
    // The null arguments select the shared defaults, so the coordinator works with the same
    // sub-profile manager that was given its resolver above.
    return AppCoordinator::create(nullptr, nullptr, nullptr, std::move(provider));
}

} // namespace

// The identifier overrides go in before the delegate is made, because the delegate's constructor
// builds the coordinator and that sets up analytics. The delegate must be owned by a shared_ptr,
// since continueUserActivity calls weak_from_this.
std::shared_ptr<AppDelegate> AppDelegate::install() {
    installTrackerIdentifierOverrides();
    auto delegate = std::make_shared<AppDelegate>();
    platform::ui::Application::shared()->setDelegate(delegate);
    return delegate;
}

AppDelegate::AppDelegate() : AppDelegate(nullptr) {}

// A null provider is passed on as it is, and the coordinator then uses its default one.
AppDelegate::AppDelegate(std::shared_ptr<UserLoggedInStateProvider> provider)
    : window_(makeWindow()), coordinator_(makeCoordinator(std::move(provider))),
      velkRemoteConfigurable_(VelkConfig::shared()->velkRemoteConfigurable()) {}

// Absent options leave no key, so a launch with only a URL gives a map of one entry. The URL is
// recorded here as text, not opened.
platform::AnyMap AppDelegate::toAnyMap(const platform::ui::LaunchOptions& options) {
    platform::AnyMap map;
    if (options.url)
        map.set(std::string(analytics::LaunchOptionsKey::url), options.url->absoluteString());
    if (options.sourceApplication)
        map.set(std::string(analytics::LaunchOptionsKey::sourceApplication), *options.sourceApplication);
    if (options.shortcutItem)
        map.set("launchOptions.shortcutItem", options.shortcutItem->type);
    return map;
}

platform::AnyMap AppDelegate::toAnyMap(const platform::ui::OpenURLOptions& options) {
    platform::AnyMap map;
    if (options.sourceApplication)
        map.set(std::string(analytics::LaunchOptionsKey::sourceApplication), *options.sourceApplication);
    if (options.annotation)
        map.set("openURLOptions.annotation", *options.annotation);
    // Written unconditionally, so this map has at least one entry, unlike the one for launch
    // options.
    map.set("openURLOptions.openInPlace", options.openInPlace);
    return map;
}

// The link is the string under "path" in the item's user info. A missing key, a value that is not
// a string and an empty string all give none.
std::optional<platform::Url> AppDelegate::asURL(const platform::ui::ApplicationShortcutItem& item) {
    std::string path;
    if (const auto* value = item.userInfo.find("path"))
        if (const auto* text = value->stringPtr())
            path = *text;
    if (path.empty())
        return std::nullopt;
    return platform::Url::parse(path);
}

// Call on the main thread, where the coordinator's deep-link state lives.
void AppDelegate::setDeepLinkURL(std::optional<platform::Url> url, std::optional<platform::AnyMap> launchOptions) {
    coordinator_->setDeepLinkURL(std::move(url), std::move(launchOptions));
}

bool AppDelegate::didFinishLaunching(platform::ui::Application&, const platform::ui::LaunchOptions& options) {
    // Previews and tests stop before any window, launch event or start, though the coordinator has
    // already been constructed with the delegate.
    if (isPreview() || isRunningTests())
        return true;
    if (window_) {
        window_->setRootViewController(coordinator_->rootViewController());
        window_->makeKeyAndVisible();
    }
    coordinator_->window = window_;
    const auto launchOptions = toAnyMap(options);
    coordinator_->emitLaunchEvent(launchOptions, std::nullopt);
    coordinator_->start();
    // Published after start(), so the coordinator is already running when the link reaches it.
    if (options.shortcutItem)
        if (auto url = asURL(*options.shortcutItem))
            setDeepLinkURL(*url, launchOptions);
    return true;
}

void AppDelegate::didBecomeActive(platform::ui::Application&) {
    coordinator_->fetchServerTime();
    coordinator_->checkReconsent();
}

// Tries the profile hand-back, then unwraps a dynamic link, then checks the scheme. True means the
// URL was taken, even if a hand-back later fails; false leaves it with the platform.
bool AppDelegate::open(platform::ui::Application&, const platform::Url& url,
                       const platform::ui::OpenURLOptions& options) {
    const auto optionsMap = toAnyMap(options);
    if (auto userManager = coordinator_->appCoordinatorProvider()->userManager()) {
        using profiles::ProfilesService;
        using profiles::ScreenSet;
        // Worked out beforehand because the callback receives only the result, not the URL. A
        // storage failure alerts the viewer for any screen set; other failures do so only for a
        // log-in. For example, a hand-back from another screen set that fails for a different
        // reason is reported below without an alert.
        const bool login = ProfilesService::handbackScreenset(url) == ScreenSet::login;
        auto handled = userManager->handle(url, optionsMap, [login](profiles::HandbackResult result) {
            if (result)
                return;
            // A repeated hand-back is refused while the first goes on: that one tells how it ends.
            if (result.error().kind() == profiles::ProfilesError::Kind::storage ||
                (login && !(result.error() == ProfilesService::handbackUnderWay(ScreenSet::login))))
                tellLoginNotFinished(result.error());
            analytics::SystemLogReportableError(platform::Error(result.error()))
                .reportToSystemMonitorAndCrashbox(
                    analytics::Event::systemLog::Error, "Profile Deeplink: Deeplinking returned error",
                    analytics::SystemLogErrorType(analytics::SystemLogErrorType::PreDefined::profile),
                    {{"event", "Deeplinking"}, {"sdk_call_context", "handbackFromWebView"}, {"user_logged_out", "true"}});
        });
        if (handled)
            return true;
    }
    // A custom-scheme dynamic link is replaced by the URL it carries; otherwise the opened URL
    // goes on unchanged.
    auto target = url;
    if (auto link = DynamicLinks::shared().dynamicLinkFromCustomSchemeURL(url); link && link->url)
        target = *link->url;
    // The lower-case copy serves the scheme checks only; the target keeps its case. The unsigned
    // char parameter matters because tolower is undefined for negative values.
    std::string text = target.absoluteString();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    // Still on the dynamic-link scheme after unwrapping, so there is no app link to route. The
    // configured scheme must be lower case to match this text.
    if (text.starts_with(VelkConfig::shared()->dynamicLinkProtocolScheme()))
        return false;
    // A link of another scheme (file:, ftp:, javascript:, data:) names nothing of the app's:
    // refused, so the platform knows, and never resolved.
    if (!VelkScreenTypeResolver::pathStartsWithProtocolScheme(text, VelkConfig::shared()->validProtocolSchemes()))
        return false;
    setDeepLinkURL(target, optionsMap);
    return true;
}

bool AppDelegate::continueUserActivity(platform::ui::Application&, const platform::ui::UserActivity& activity,
                                       const std::function<void(const std::vector<std::shared_ptr<void>>&)>&) {
    if (activity.activityType != platform::ui::UserActivity::browsingWebType)
        return false;
    if (!activity.webpageURL)
        return false;
    // Held weakly, so a pending answer does not keep the delegate alive.
    std::weak_ptr<AppDelegate> weak = weak_from_this();
    const bool willHandle = DynamicLinks::shared().handleUniversalLink(
        *activity.webpageURL,
        // The resolver answers on its own thread; deep-link state lives on main.
        [open = platform::dispatch::each(weak, [](AppDelegate& self, const platform::Url& target) {
             self.setDeepLinkURL(target, std::nullopt);
         })](std::optional<platform::dynamiclinks::DynamicLink> link, std::optional<platform::Error> error) {
            // A failed or empty answer leaves the current deep-link state untouched.
            if (error || !link || !link->url)
                return;
            open(*link->url);
        });
    // Not a dynamic link, so the web address itself becomes the deep link. When one is being
    // resolved, the callback publishes instead.
    if (!willHandle)
        setDeepLinkURL(*activity.webpageURL, std::nullopt);
    return true;
}

void AppDelegate::performActionFor(platform::ui::Application&, const platform::ui::ApplicationShortcutItem& item,
                                   const std::function<void(bool)>& completion) {
    if (auto url = asURL(item))
        setDeepLinkURL(*url, std::nullopt);
    completion(true);
}

} // namespace tovix
