#include "analytics/src/Core/SystemLog.hpp"

namespace analytics {

namespace {
platform::AnyMap toAnyMap(const TextDictionary& d) {
    platform::AnyMap out;
    for (const auto& [k, v] : d)
        out.set(k, v);
    return out;
}
} // namespace

ContextDictionary SystemLogContext::eventContext() const {
    return ContextDictionary{{std::string(Event::eventFamilyNameKey), rawValue(Event::family::systemLog)},
                             {std::string(eventKey), rawValue(event)},
                             {std::string(infoKey), info}};
}

std::optional<SystemLogContext> SystemLogContext::from(const ContextDictionary& context) {
    const auto* eventText = context[std::string(eventKey)].stringPtr();
    if (!eventText)
        return std::nullopt;
    const auto* info = context[std::string(infoKey)].stringPtr();
    if (!info)
        return std::nullopt;
    const auto event = fromRawValue<Event::systemLog>(*eventText);
    if (!event)
        return std::nullopt;
    return SystemLogContext(*event, *info);
}

bool SystemLogErrorType::isErrorNameAllowed(std::string_view name) {
    return !fromRawValue<PreDefined>(name).has_value();
}

SystemLogErrorType::SystemLogErrorType(PreDefined predefined) : errorTypeName_(rawString(predefined)) {}

std::optional<SystemLogErrorType> SystemLogErrorType::customName(std::string name) {
    if (!isErrorNameAllowed(name))
        return std::nullopt;
    return SystemLogErrorType(std::move(name));
}

void SystemLogEventEmitter::emitSystemLogEvent(Event::systemLog event,
                                               const SystemLogContext& context) const {
    emit(rawString(event), context.contextInfo());
}

void SystemLogEventEmitter::emitSystemLogEvent(Event::systemLog event,
                                               const SystemLogEventContextProtocol& context) const {
    emit(rawString(event), context.analyticsContext());
}

ContextDictionary SystemLogEventContextProtocol::analyticsContext() const {
    using K = AnalyticsContextKey;
    return ContextDictionary{
        {std::string(Event::eventFamilyNameKey), rawValue(Event::family::systemLog)},
        {std::string(K::ErrorMessage), errorMessage()},
        {std::string(K::Info), toAnyMap(info())},
        {std::string(K::ErrorCode), errorCode()},
        {std::string(K::Description), description()},
        {std::string(K::AdditionalTags), toAnyMap(additionalTags())},
        {std::string(K::Domain), domain()},
        {std::string(K::ErrorType), errorType().errorTypeName()},
    };
}

SystemLogEventContext::SystemLogEventContext(SystemLogErrorType errorType, std::string errorMessage,
                                             std::string errorCode, std::string domain,
                                             std::string description, TextDictionary info,
                                             TextDictionary additionalTags)
    : info_(std::move(info)), errorCode_(std::move(errorCode)), domain_(std::move(domain)),
      description_(std::move(description)), errorMessage_(std::move(errorMessage)),
      additionalTags_(std::move(additionalTags)), errorType_(std::move(errorType)) {}

SystemLogEventContext::SystemLogEventContext(const platform::Error& error, SystemLogErrorType errorType,
                                             std::optional<std::string> errorMessage,
                                             TextDictionary andAdditionalTags)
    : info_(hashedUserInfo(systemLogReportable(error))), errorCode_(std::to_string(error.code())),
      domain_(error.domain()), description_(errorObjectDescription(error)),
      errorMessage_(errorMessage ? std::move(*errorMessage) : error.localizedDescription()),
      additionalTags_(std::move(andAdditionalTags)), errorType_(std::move(errorType)) {}

TextDictionary hashedUserInfo(const platform::Error& error) {
    TextDictionary out;
    for (const auto& [k, v] : error.userInfo())
        out[k] = v.isString() ? *v.stringPtr() : std::string("_");
    return out;
}

std::string errorObjectDescription(const platform::Error& error) {
    return "Error Domain=" + error.domain() + " Code=" + std::to_string(error.code()) + " \"" +
           error.bridgedDescription() + "\"";
}

} // namespace analytics
