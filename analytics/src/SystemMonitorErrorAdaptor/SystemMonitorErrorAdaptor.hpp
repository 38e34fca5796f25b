#pragma once
// The error-to-log adaptor: one call through which an error reports itself, as a
// system-log event of a chosen severity (which the analytics listener carries to every
// reporter, the system monitor among them) and, on request, first as a non-fatal to the
// crash reporter's shared instance. Keeps no state and takes no lock; everything runs on
// the caller's thread and returns once the event's post has returned.
#include <optional>
#include <string>

#include "analytics/src/Core/SystemLog.hpp"
#include "platform/core/Error.hpp"

namespace analytics {

// Context builders on every error. The user info copied has its URLs redacted (user
// info, key and token query values), as does the error given to the crash reporter.
// No message (the localized description serves) and no tags.
SystemLogEventContext systemLogContext(const platform::Error& error, const SystemLogErrorType& withErrorType);
SystemLogEventContext makeSystemLogContext(const platform::Error& error, std::string withErrorMessage,
                                           const SystemLogErrorType& errorType,
                                           TextDictionary additionalTags);

// The adaptor's operations, for an error type that emits system-log events: the adopter
// says what it is as the platform's error object. Each event goes out through the
// adopter's own emitSystemLogEvent, so an adopter's emit override takes effect.
class SystemLogErrorReporting : public virtual SystemLogEventEmitter {
public:
    virtual platform::Error systemLogError() const = 0;

    void reportNonFatalToCrashbox() const;
    void reportToSystemMonitor(Event::systemLog withSeverity, const SystemLogErrorType& errorType,
                               bool andSendAsNonFatalToCrashbox) const;
    void reportToSystemMonitor(Event::systemLog withSeverity, bool andSendAsNonFatalToCrashbox,
                               std::string errorMessage, const SystemLogErrorType& errorType,
                               TextDictionary andAdditionalTags) const;
    void reportToSystemMonitorAndCrashbox(Event::systemLog withSeverity,
                                          const SystemLogErrorType& andErrorType) const;
    void reportToSystemMonitorAndCrashbox(Event::systemLog withSeverity, std::string errorMessage,
                                          const SystemLogErrorType& errorType,
                                          TextDictionary andAdditionalTags) const;

private:
    void report(Event::systemLog severity, const SystemLogEventContext& context, bool nonFatal) const;
};

// Any platform error object, made reportable.
class SystemLogReportableError final : public SystemLogErrorReporting {
public:
    explicit SystemLogReportableError(platform::Error error) : error_(std::move(error)) {}
    platform::Error systemLogError() const override { return error_; }

private:
    platform::Error error_;
};

} // namespace analytics
