/*
 * Builds the app-launch event, sends events through the emit primitive and supplies facts about
 * the application. Launch options and a URL are first reduced to a launch context, whose
 * dictionary then goes through the virtual emit, so a subclass that overrides emit also receives
 * launch events. The application facts come from a replaceable process-wide source guarded by a
 * mutex, and its callbacks run after the lock is released.
 */
#include "analytics/src/Core/AnalyticsEmitter.hpp"

#include <mutex>

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/ValueHelpers.hpp"

namespace analytics {

ContextDictionary AppLaunchEventContext::eventContext() const {
    ContextDictionary out = customParameters;
    out.set(std::string(Event::eventFamilyNameKey), rawValue(Event::family::app));
    out.set(std::string(launchMethodKey), rawValue(launchMethod));
    out.set(std::string(launchInfoKey), launchInfo);
    // The data layer travels as JSON text. If it cannot be converted, the entry is left out and
    // the event is still built.
    if (dataLayerContext)
        if (auto json = jsonString(*dataLayerContext))
            out.set(rawString(InfoKey::DataLayerContext), *json);
    return out;
}

void AnalyticsEmitter::emit(const std::string& eventName, const ContextDictionary& eventContextInfo) const {
    emitAnalyticsEvent(eventName, eventContextInfo);
}

// Picks the launch method by priority: a link in the options, then a source application, then the
// separate URL, and otherwise the app icon. A remote notification overrides them all.
AppLaunchEventContext launchEventContext(const std::optional<platform::AnyMap>& launchOptions,
                                         const std::optional<platform::Url>& url) {
    AppLaunchMethod method = AppLaunchMethod::appIcon;
    std::string info = "user";
    ContextDictionary custom;
    // A named local copy, because the string pointers taken below point into it and must stay
    // valid.
    const platform::AnyMap options = launchOptions.value_or(platform::AnyMap{});

    if (const auto* link = options[std::string(LaunchOptionsKey::url)].stringPtr()) {
        method = AppLaunchMethod::deeplink;
        info = *link;
        // A link that does not parse still counts as a deeplink; only the campaign parameters are
        // lost.
        if (auto components = platform::UrlComponents::parse(*link))
            if (auto items = components->queryItems())
                for (auto key : {AppLaunchKeys::utmSrc, AppLaunchKeys::utmCampaign}) {
                    // Only the first item of the name counts, with or without a value.
                    for (const auto& item : *items)
                        if (item.name == rawValue(key)) {
                            if (item.value)
                                custom.set(rawString(key), *item.value);
                            // Leaves the loop even when the item has no value:
                            // "utm_src=a&utm_src=b" records "a", while "utm_src&utm_src=b" records
                            // nothing.
                            break;
                        }
                }
    } else if (const auto* source = options[std::string(LaunchOptionsKey::sourceApplication)].stringPtr()) {
        method = AppLaunchMethod::deeplink;
        info = *source;
    } else if (url) {
        method = AppLaunchMethod::deeplink;
        info = url->absoluteString();
    }
    // Runs after the chain above, replacing the method and clearing the info. Campaign parameters
    // already collected from a link remain.
    if (options.contains(std::string(LaunchOptionsKey::remoteNotification))) {
        method = AppLaunchMethod::pushNotification;
        info.clear();
    }
    return AppLaunchEventContext(method, std::move(info), std::nullopt, std::move(custom));
}

void AnalyticsEmitter::emitLaunchEvent(const std::optional<platform::AnyMap>& launchOptions,
                                       const std::optional<platform::Url>& url) const {
    emitLaunchEvent(launchEventContext(launchOptions, url));
}

void AnalyticsEmitter::emitLaunchEvent(const AppLaunchEventContext& context) const {
    emit(rawString(Event::app::launched), context.contextInfo());
}

namespace {
// A function-local static is built on first use, so it is ready even for callers that run during
// static initialisation.
std::mutex& sourceMutex() {
    static std::mutex m;
    return m;
}
// Returns a bare reference, so callers must hold sourceMutex() while using it.
AppInfo::Source& installedSource() {
    static AppInfo::Source s;
    return s;
}
// Returns a copy so that the callbacks can run without the lock; a callback may then call
// setSource without deadlock.
AppInfo::Source currentSource() {
    std::lock_guard lock(sourceMutex());
    return installedSource();
}
std::string infoText(const char* key) {
    const auto s = currentSource();
    // Calling an empty std::function throws, so an uninstalled source is tested for first.
    if (!s.infoDictionary)
        return "-";
    const auto dict = s.infoDictionary();
    if (!dict)
        return "-";
    // A value that is present but not text also reads as "-".
    if (const auto* text = (*dict)[key].stringPtr())
        return *text;
    return "-";
}
} // namespace

void AppInfo::setSource(Source s) {
    std::lock_guard lock(sourceMutex());
    installedSource() = std::move(s);
}

AppInfo::Source AppInfo::source() {
    return currentSource();
}

std::string AppInfo::appID() {
    const auto s = currentSource();
    if (s.bundleIdentifier)
        if (auto id = s.bundleIdentifier())
            return *id;
    return "-";
}

std::string AppInfo::appVersionNumber() {
    return infoText("CFBundleShortVersionString");
}
std::string AppInfo::appBuildNumber() {
    return infoText("CFBundleVersion");
}
std::string AppInfo::appVersion() {
    // Version "2.1" with build "45" gives "2.1_45"; with both missing the result is "-_-".
    return appVersionNumber() + "_" + appBuildNumber();
}
std::string AppInfo::timeZone() {
    return currentTimeZoneFormatted();
}

} // namespace analytics
