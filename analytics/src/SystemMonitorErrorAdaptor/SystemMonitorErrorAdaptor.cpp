#include "analytics/src/SystemMonitorErrorAdaptor/SystemMonitorErrorAdaptor.hpp"

#include "platform/vendor/crashreporter/CrashReporter.hpp"

namespace analytics {

SystemLogEventContext systemLogContext(const platform::Error& error,
                                       const SystemLogErrorType& withErrorType) {
    return SystemLogEventContext(systemLogReportable(error), withErrorType);
}

SystemLogEventContext makeSystemLogContext(const platform::Error& error, std::string withErrorMessage,
                                           const SystemLogErrorType& errorType,
                                           TextDictionary additionalTags) {
    return SystemLogEventContext(systemLogReportable(error), errorType, std::move(withErrorMessage),
                                 std::move(additionalTags));
}

void SystemLogErrorReporting::reportNonFatalToCrashbox() const {
    // The error object as it is: nothing else is attached.
    platform::crashreporter::CrashReporter::sharedInstance()->record(systemLogReportable(systemLogError()));
}

void SystemLogErrorReporting::report(Event::systemLog severity, const SystemLogEventContext& context,
                                     bool nonFatal) const {
    if (nonFatal)
        reportNonFatalToCrashbox();
    emitSystemLogEvent(severity, static_cast<const SystemLogEventContextProtocol&>(context));
}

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

void SystemLogErrorReporting::reportToSystemMonitorAndCrashbox(Event::systemLog withSeverity,
                                                               std::string errorMessage,
                                                               const SystemLogErrorType& errorType,
                                                               TextDictionary andAdditionalTags) const {
    report(withSeverity,
           makeSystemLogContext(systemLogError(), std::move(errorMessage), errorType,
                                std::move(andAdditionalTags)),
           true);
}

} // namespace analytics
