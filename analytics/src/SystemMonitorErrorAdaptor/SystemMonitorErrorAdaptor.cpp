/*
 * Turns an error into a system-log event and, on request, a non-fatal record for the crash
 * reporter. Errors pass through logged(), whose wrapper redacts the URLs in the user info when it
 * is read. The context builders pair the wrapped error with an error type and, in one case, a
 * message and tags. The reportToSystemMonitor variants differ in what they gather and all end in
 * report(), which records first and emits second.
 */
#include "analytics/src/SystemMonitorErrorAdaptor/SystemMonitorErrorAdaptor.hpp"

#include <memory>

#include "platform/vendor/crashreporter/CrashReporter.hpp"
#include "restkit/src/Core/Redaction.hpp"

namespace analytics {

namespace {

// The error as it goes to a log: the same domain, code and description, with the URLs in
// its user info redacted as the REST kit redacts them (user info, key and token values).
class LoggedError final : public platform::ErrorBase {
public:
    explicit LoggedError(platform::Error error) : error_(std::move(error)) {}
    std::string domain() const override { return error_.domain(); }
    std::int64_t code() const override { return error_.code(); }
    // Redacts at each call and returns the result; the wrapped error keeps its user info as it
    // was.
    platform::AnyMap userInfo() const override { return restkit::redactedURLsIn(error_.userInfo()); }
    std::string localizedDescription() const override { return error_.localizedDescription(); }

private:
    platform::Error error_;
};

// systemLogReportable is applied before the wrapping, so the domain, code and description passed
// on are those of its result.
platform::Error logged(const platform::Error& error) {
    return platform::Error(std::make_shared<const LoggedError>(systemLogReportable(error)));
}

} // namespace

SystemLogEventContext systemLogContext(const platform::Error& error,
                                       const SystemLogErrorType& withErrorType) {
    return SystemLogEventContext(logged(error), withErrorType);
}

// Takes the message before the error type, while the event context's constructor takes them the
// other way round.
SystemLogEventContext makeSystemLogContext(const platform::Error& error, std::string withErrorMessage,
                                           const SystemLogErrorType& errorType,
                                           TextDictionary additionalTags) {
    return SystemLogEventContext(logged(error), errorType, std::move(withErrorMessage),
                                 std::move(additionalTags));
}

// Asks systemLogError() itself instead of taking the error from a context. A report that also
// records a non-fatal therefore asks the adopter twice, first for the context and then here, and
// both answers should describe the same error.
void SystemLogErrorReporting::reportNonFatalToCrashbox() const {
    // The error object as it is, its URLs redacted: nothing else is attached.
    platform::crashreporter::CrashReporter::sharedInstance()->record(logged(systemLogError()));
}

void SystemLogErrorReporting::report(Event::systemLog severity, const SystemLogEventContext& context,
                                     bool nonFatal) const {
    // Recording comes first, so the crash reporter has been given the error before the event goes
    // out.
    if (nonFatal)
        reportNonFatalToCrashbox();
    emitSystemLogEvent(severity, static_cast<const SystemLogEventContextProtocol&>(context));
}

// The non-fatal flag comes last here but second in the overload that takes a message.
void SystemLogErrorReporting::reportToSystemMonitor(Event::systemLog withSeverity,
                                                    const SystemLogErrorType& errorType,
                                                    bool andSendAsNonFatalToCrashbox) const {
    report(withSeverity, systemLogContext(systemLogError(), errorType), andSendAsNonFatalToCrashbox);
}

void SystemLogErrorReporting::reportToSystemMonitor(Event::systemLog withSeverity,
                                                    bool andSendAsNonFatalToCrashbox,
                                                    std::string errorMessage,
                                                    const SystemLogErrorType& errorType,
                                                    TextDictionary andAdditionalTags) const {
    report(withSeverity,
           makeSystemLogContext(systemLogError(), std::move(errorMessage), errorType,
                                std::move(andAdditionalTags)),
           andSendAsNonFatalToCrashbox);
}

void SystemLogErrorReporting::reportToSystemMonitorAndCrashbox(Event::systemLog withSeverity,
                                                               const SystemLogErrorType& andErrorType) const {
    report(withSeverity, systemLogContext(systemLogError(), andErrorType), true);
}

// Forwards to the message overload with the non-fatal flag fixed to true.
void SystemLogErrorReporting::reportToSystemMonitorAndCrashbox(Event::systemLog withSeverity,
                                                               std::string errorMessage,
                                                               const SystemLogErrorType& errorType,
                                                               TextDictionary andAdditionalTags) const {
    reportToSystemMonitor(withSeverity, true, std::move(errorMessage), errorType,
                          std::move(andAdditionalTags));
}

} // namespace analytics
