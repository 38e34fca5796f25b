#pragma once
// Raising analytics events. The emit primitive posts a notification named after the
// event, with the context as user info, on the caller's thread; the dispatcher
// delivers it before the post returns. Also the app-launch event and the static
// application facts the reporters send.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/RawValue.hpp"
#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"

namespace analytics {

enum class AppLaunchMethod { appIcon, pushNotification, widget, handOff, deeplink, localNotification };

VELK_RAW_VALUES(AppLaunchMethod, {AppLaunchMethod::appIcon, "appIcon"},
                {AppLaunchMethod::pushNotification, "pushNotification"}, {AppLaunchMethod::widget, "widget"},
                {AppLaunchMethod::handOff, "handoff"}, {AppLaunchMethod::deeplink, "deepLink"},
                {AppLaunchMethod::localNotification, "localNotification"});

// Campaign parameters taken from a launch link: query-item name and context key alike.
enum class AppLaunchKeys { utmSrc, utmCampaign };

VELK_RAW_VALUES(AppLaunchKeys, {AppLaunchKeys::utmSrc, "utm_src"},
                {AppLaunchKeys::utmCampaign, "utm_campaign"});

// The keys of the launch options the launch event consults.
struct LaunchOptionsKey {
    LaunchOptionsKey() = delete;
    static constexpr std::string_view url = "launchOptions.url";
    static constexpr std::string_view sourceApplication = "launchOptions.sourceApplication";
    static constexpr std::string_view remoteNotification = "launchOptions.remoteNotification";
};

class AppLaunchEventContext : public virtual AnalyticEventContextProtocol {
public:
    enum class InfoKey { DataLayerContext };

    static constexpr std::string_view launchMethodKey = "LaunchMethod";
    static constexpr std::string_view launchInfoKey = "LaunchInfo";

    AppLaunchEventContext(AppLaunchMethod launchMethod, std::string launchInfo,
                          std::optional<ContextDictionary> dataLayerContext,
                          ContextDictionary customParameters)
        : dataLayerContext(std::move(dataLayerContext)), launchMethod(launchMethod),
          launchInfo(std::move(launchInfo)), customParameters(std::move(customParameters)) {}

    Event::family eventFamily() const override { return Event::family::app; }
    // The custom parameters, then the fixed keys over them.
    ContextDictionary eventContext() const override;

    std::optional<ContextDictionary> dataLayerContext;
    AppLaunchMethod launchMethod;
    std::string launchInfo;
    ContextDictionary customParameters;
};

VELK_RAW_VALUES(AppLaunchEventContext::InfoKey,
                {AppLaunchEventContext::InfoKey::DataLayerContext, "dataLayerData"});

class AnalyticsEmitter {
public:
    virtual ~AnalyticsEmitter() = default;

    // Default: the emit primitive.
    virtual void emit(const std::string& eventName, const ContextDictionary& eventContextInfo) const;

    // Emits "App.Launched" once, the method chosen from the launch options and the URL.
    void emitLaunchEvent(const std::optional<platform::AnyMap>& launchOptions,
                         const std::optional<platform::Url>& url) const;
    void emitLaunchEvent(const AppLaunchEventContext& context) const;

    // Posts on the default notification centre (no object, the context as user info),
    // then records the context as the last emitted one.
    static void emitAnalyticsEvent(const std::string& eventName, const ContextDictionary& eventContextInfo);
};

// The context of the launch event for the given options and URL.
AppLaunchEventContext launchEventContext(const std::optional<platform::AnyMap>& launchOptions,
                                         const std::optional<platform::Url>& url);

// Static facts about the running application; computed on every access.
struct AppInfo {
    AppInfo() = delete;
    // The application's identifier, or "-".
    static std::string appID();
    // "<short version>_<build>", each "-" when missing.
    static std::string appVersion();
    static std::string timeZone();
    static std::string platform() { return "ios"; }

    // Where the facts come from: the bundle identifier and the information
    // dictionary ("CFBundleShortVersionString", "CFBundleVersion"). Until a source
    // is installed both read as missing.
    struct Source {
        std::function<std::optional<std::string>()> bundleIdentifier;
        std::function<std::optional<platform::AnyMap>()> infoDictionary;
    };
    static void setSource(Source source);
    // The installed source (tests put it back).
    static Source source();

private:
    static std::string appVersionNumber();
    static std::string appBuildNumber();
};

} // namespace analytics
