#pragma once
// What a system monitor log entry looks like: the logger-wide device and application
// attributes and mandatory tags, and per system-log event the entry's message, its
// attributes and the error type the reporter filters on. A value; every operation is a
// pure function of its inputs, the device facts and the main bundle, except the two that
// write to the logger.
#include <map>
#include <optional>
#include <string>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorApp.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorEventInfo.hpp"
#include "platform/vendor/remotelog/RemoteLog.hpp"

namespace analytics {

using TextMap = std::map<std::string, std::string>;

struct SystemMonitorContextMapper {
    struct Constants {
        Constants() = delete;
        struct AttributeValue {
            AttributeValue() = delete;
            static constexpr std::string_view team = "mobile-apps";
            static constexpr std::string_view product = "mobile-apps";
            static constexpr std::string_view eventSource = "iOS";
            static constexpr std::string_view unknownErrorCode = "Unknown Error code";
            static constexpr std::string_view unknownDomain = "Unknown domain";
            static constexpr std::string_view unknownDescription = "Unknown description";
            static constexpr std::string_view unknownApplicationError = "Unknown Application Error";
        };
    };
    struct Attributes {
        Attributes() = delete;
        static constexpr std::string_view Info = "error_info";
        static constexpr std::string_view battery = "battery_info";
        static constexpr std::string_view accessibility = "accessibility_info";
        static constexpr std::string_view device = "device_info";
        static constexpr std::string_view application = "application_info";
        static constexpr std::string_view event = "event_info";
        static constexpr std::string_view additionalTags = "additional_tags";
    };
    struct MandatoryTagName {
        MandatoryTagName() = delete;
        struct Business {
            Business() = delete;
            static constexpr std::string_view product = "product";
            static constexpr std::string_view application = "application";
            static constexpr std::string_view owner = "owner";
        };
        struct Ops {
            Ops() = delete;
            static constexpr std::string_view environment = "environment";
            static constexpr std::string_view build = "build";
        };
    };
    struct ErrorInfoDictionaryKeys {
        ErrorInfoDictionaryKeys() = delete;
        static constexpr std::string_view ErrorCode = "error_code";
        static constexpr std::string_view description = "description";
        static constexpr std::string_view domain = "domain";
    };

    SystemMonitorApp app;
    SystemMonitorEnvironment environment;

    // product, application, owner, environment, build; the main bundle is read on each call.
    TextMap globalOpsMandatoryTags() const;
    // "device_info" then "application_info", each built now.
    void setupCommonAttributes(platform::remotelog::Logger& toLogger) const;
    // One tag per mandatory tag, in the map's order.
    void setupGlobalTags(platform::remotelog::Logger& toLogger) const;
    // "battery_info" and "accessibility_info", built anew on every call.
    platform::remotelog::Attributes commonAttributes() const;

    platform::remotelog::Attributes
    generateLogwellAttributes(const ContextDictionary& fromAnalyticsContext) const;
    TextMap generateErrorInfo(const ContextDictionary& fromAnalyticsContext) const;
    SystemMonitorEventInfo generateEventInfo(const ContextDictionary& fromAnalyticsContext) const;
    TextMap additionalAppSuppliedTags(const ContextDictionary& fromAnalyticsContext) const;
    std::string generateLogwellInfoOrErrorMessage(const ContextDictionary& fromAnalyticsContext) const;
    std::optional<std::string> errorType(const ContextDictionary& fromAnalyticsContext) const;
};

// A context value read as a map of texts: absent unless it is a map whose values are all texts.
std::optional<TextMap> contextTextMap(const ContextDictionary& context, const std::string& key);

} // namespace analytics
