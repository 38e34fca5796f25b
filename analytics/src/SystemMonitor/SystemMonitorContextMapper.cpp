#include "analytics/src/SystemMonitor/SystemMonitorContextMapper.hpp"

#include "analytics/src/Core/SystemLog.hpp"
#include "analytics/src/SystemMonitor/BundleReadouts.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorAccessibilityInfo.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorApplicationInfo.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorBatteryInfo.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorDeviceInfo.hpp"

namespace analytics {

namespace {
using Key = SystemLogEventContextProtocol::AnalyticsContextKey;
using Value = SystemMonitorContextMapper::Constants::AttributeValue;

std::string s(std::string_view v) {
    return std::string(v);
}

std::string textOr(const ContextDictionary& context, std::string_view key, std::string_view fallback) {
    if (auto text = contextString(context, s(key)))
        return *text;
    return s(fallback);
}
} // namespace

std::optional<TextMap> contextTextMap(const ContextDictionary& context, const std::string& key) {
    const auto* value = context.find(key);
    const auto* map = value ? value->mapPtr() : nullptr;
    if (!map)
        return std::nullopt;
    TextMap out;
    for (const auto& [k, v] : *map) {
        const auto* text = v.stringPtr();
        if (!text)
            return std::nullopt;
        out[k] = *text;
    }
    return out;
}

TextMap SystemMonitorContextMapper::globalOpsMandatoryTags() const {
    auto bundle = platform::bundle::Bundle::main();
    std::string build = bundle ? versionNumberAndBuildForOpsMandatoryTag(*bundle)
                               : s(kUnknownInfoValue) + "(" + kUnknownInfoValue + ")";
    return TextMap{
        {s(MandatoryTagName::Business::product), s(Value::product)},
        {s(MandatoryTagName::Business::application), serviceName(app)},
        {s(MandatoryTagName::Business::owner), s(Value::team)},
        {s(MandatoryTagName::Ops::environment), name(environment)},
        {s(MandatoryTagName::Ops::build), std::move(build)},
    };
}

void SystemMonitorContextMapper::setupCommonAttributes(platform::remotelog::Logger& toLogger) const {
    toLogger.addAttribute(s(Attributes::device), platform::json::toJson(SystemMonitorDeviceInfo()));
    toLogger.addAttribute(s(Attributes::application), platform::json::toJson(SystemMonitorApplicationInfo()));
}

void SystemMonitorContextMapper::setupGlobalTags(platform::remotelog::Logger& toLogger) const {
    for (const auto& [key, value] : globalOpsMandatoryTags())
        toLogger.addTag(key, value);
}

platform::remotelog::Attributes SystemMonitorContextMapper::commonAttributes() const {
    return platform::remotelog::Attributes{
        {s(Attributes::battery), platform::json::toJson(SystemMonitorBatteryInfo())},
        {s(Attributes::accessibility), platform::json::toJson(SystemMonitorAccessibilityInfo())},
    };
}

TextMap SystemMonitorContextMapper::generateErrorInfo(const ContextDictionary& context) const {
    TextMap out{
        {s(ErrorInfoDictionaryKeys::ErrorCode), textOr(context, Key::ErrorCode, Value::unknownErrorCode)},
        {s(ErrorInfoDictionaryKeys::description),
         textOr(context, Key::Description, Value::unknownDescription)},
        {s(ErrorInfoDictionaryKeys::domain), textOr(context, Key::Domain, Value::unknownDomain)},
    };
    if (auto info = contextTextMap(context, s(Key::Info)))
        for (const auto& [k, v] : *info)
            out[k] = v; // the error's own user info wins
    return out;
}

SystemMonitorEventInfo SystemMonitorContextMapper::generateEventInfo(const ContextDictionary& context) const {
    // The event name carries the error code, not the analytics event's name.
    return SystemMonitorEventInfo(textOr(context, Key::ErrorCode, Value::unknownErrorCode),
                                  s(Value::eventSource),
                                  textOr(context, Key::Description, Value::unknownDescription));
}

TextMap SystemMonitorContextMapper::additionalAppSuppliedTags(const ContextDictionary& context) const {
    return contextTextMap(context, s(Key::AdditionalTags)).value_or(TextMap{});
}

platform::remotelog::Attributes
SystemMonitorContextMapper::generateLogwellAttributes(const ContextDictionary& context) const {
    auto attributes = commonAttributes();
    attributes[s(Attributes::Info)] = platform::json::toJson(generateErrorInfo(context));
    attributes[s(Attributes::event)] = platform::json::toJson(generateEventInfo(context));
    if (auto tags = additionalAppSuppliedTags(context); !tags.empty())
        attributes[s(Attributes::additionalTags)] = platform::json::toJson(tags);
    return attributes;
}

std::string
SystemMonitorContextMapper::generateLogwellInfoOrErrorMessage(const ContextDictionary& context) const {
    for (auto key : {Key::ErrorMessage, Key::ErrorCode, Key::Description})
        if (auto text = contextString(context, s(key)))
            return *text;
    return s(Value::unknownApplicationError);
}

std::optional<std::string> SystemMonitorContextMapper::errorType(const ContextDictionary& context) const {
    return contextString(context, s(Key::ErrorType));
}

} // namespace analytics
