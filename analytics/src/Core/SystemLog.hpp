#pragma once
// System-log events: operational conditions reported through the analytics road.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "platform/core/Error.hpp"

namespace analytics {

using TextDictionary = std::map<std::string, std::string>;

class SystemLogContext : public virtual AnalyticEventContextProtocol {
public:
    static constexpr std::string_view eventKey = "EventKey";
    static constexpr std::string_view infoKey = "InfoKey";

    SystemLogContext(Event::systemLog event, std::string info) : info(std::move(info)), event(event) {}
    // Rebuilt from a received context: "EventKey" and "InfoKey" must both be texts,
    // the event text one of the family's raw values.
    static std::optional<SystemLogContext> from(const ContextDictionary& context);

    Event::family eventFamily() const override { return Event::family::systemLog; }
    ContextDictionary eventContext() const override;

    std::string info;
    Event::systemLog event;
};

class SystemLogErrorType {
public:
    enum class PreDefined { profile, network, generic };
    // True exactly when the name is none of the predefined raw values.
    static bool isErrorNameAllowed(std::string_view name);

    explicit SystemLogErrorType(PreDefined predefined);
    // None for a predefined name; any other text, the empty one included, is accepted.
    static std::optional<SystemLogErrorType> customName(std::string name);

    const std::string& errorTypeName() const { return errorTypeName_; }
    bool operator==(const SystemLogErrorType&) const = default;

private:
    explicit SystemLogErrorType(std::string name) : errorTypeName_(std::move(name)) {}
    std::string errorTypeName_;
};

VELK_RAW_VALUES(SystemLogErrorType::PreDefined, {SystemLogErrorType::PreDefined::profile, "profile"},
                {SystemLogErrorType::PreDefined::network, "network"},
                {SystemLogErrorType::PreDefined::generic, "generic"});

class SystemLogEventContextProtocol;

class SystemLogEventEmitter : public virtual AnalyticsEmitter {
public:
    // Emits under the argument's name; the context keeps its own event under "EventKey".
    void emitSystemLogEvent(Event::systemLog event, const SystemLogContext& eventContextInfo) const;
    void emitSystemLogEvent(Event::systemLog event,
                            const SystemLogEventContextProtocol& eventContextInfo) const;
};

class SystemLogEventContextProtocol : public virtual SystemLogEventEmitter {
public:
    struct AnalyticsContextKey {
        static constexpr std::string_view ErrorMessage = "ErrorMessage";
        static constexpr std::string_view AdditionalTags = "AdditionalTags";
        static constexpr std::string_view Description = "Description";
        static constexpr std::string_view Info = "Info";
        static constexpr std::string_view ErrorCode = "ErrorCode";
        static constexpr std::string_view Domain = "Domain";
        static constexpr std::string_view ErrorType = "ErrorType";
    };

    virtual std::string errorMessage() const = 0;
    virtual TextDictionary additionalTags() const = 0;
    virtual TextDictionary info() const = 0;
    virtual std::string errorCode() const = 0;
    virtual std::string description() const = 0;
    virtual std::string domain() const = 0;
    virtual SystemLogErrorType errorType() const = 0;
    // Default: eight entries, always all present.
    virtual ContextDictionary analyticsContext() const;

    void reportToSystemMonitor(Event::systemLog event) const { emitSystemLogEvent(event, *this); }
};

class SystemLogEventContext : public SystemLogEventContextProtocol {
public:
    using AnalyticsContextKey = SystemLogEventContextProtocol::AnalyticsContextKey;

    SystemLogEventContext(SystemLogErrorType errorType, std::string errorMessage, std::string errorCode,
                          std::string domain, std::string description, TextDictionary info,
                          TextDictionary additionalTags);
    // From an error: its user info (texts kept, others "_"), its code as decimal text,
    // its domain and description; the message defaults to its localised description.
    SystemLogEventContext(const platform::Error& error, SystemLogErrorType errorType,
                          std::optional<std::string> errorMessage = std::nullopt,
                          TextDictionary andAdditionalTags = {});

    std::string errorMessage() const override { return errorMessage_; }
    TextDictionary additionalTags() const override { return additionalTags_; }
    TextDictionary info() const override { return info_; }
    std::string errorCode() const override { return errorCode_; }
    std::string description() const override { return description_; }
    std::string domain() const override { return domain_; }
    SystemLogErrorType errorType() const override { return errorType_; }

private:
    TextDictionary info_;
    std::string errorCode_;
    std::string domain_;
    std::string description_;
    std::string errorMessage_;
    TextDictionary additionalTags_;
    SystemLogErrorType errorType_;
};

// The error's user-info entries: texts unchanged, any other value "_".
TextDictionary hashedUserInfo(const platform::Error& error);
// The platform error object's description text.
std::string errorObjectDescription(const platform::Error& error);
// Already the platform's error object here.
inline const platform::Error& systemLogReportable(const platform::Error& error) {
    return error;
}

} // namespace analytics
