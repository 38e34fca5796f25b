#include "analytics/src/SystemMonitor/SystemMonitorReporter.hpp"

#include "analytics/src/SystemMonitor/SystemMonitorSettings.hpp"
#include "platform/bundle/Bundle.hpp"
#include "platform/vendor/remotelog/HTTPRemoteLogClient.hpp"

namespace analytics {

namespace remotelog = platform::remotelog;

namespace {
remotelog::LogLevel levelOf(Event::systemLog severity) {
    switch (severity) {
    case Event::systemLog::Error:
        return remotelog::LogLevel::error;
    case Event::systemLog::Info:
    case Event::systemLog::InAppMessagingAcknowledged:
        return remotelog::LogLevel::info;
    case Event::systemLog::IncorrectItemCount:
    case Event::systemLog::HeadlineTruncation:
    case Event::systemLog::NoLocationAvailable:
    case Event::systemLog::Warning:
        break;
    }
    return remotelog::LogLevel::warn;
}
} // namespace

SystemMonitorReporter::SystemMonitorReporter(App app, Environment environment) : mapper_{app, environment} {}

std::shared_ptr<SystemMonitorReporter>
SystemMonitorReporter::create(std::string clientToken, App app, Environment environment, bool printToConsole,
                              std::string printToConsolePrefix, bool /*enableHostNetworkTracing*/,
                              std::vector<std::string> traceHosts,
                              std::shared_ptr<remotelog::RemoteLogClient> client) {
    return make(std::move(clientToken), app, environment, printToConsole, std::move(printToConsolePrefix),
                SystemMonitorSettings::current().firstPartyHosts, std::move(traceHosts), std::move(client));
}

std::shared_ptr<SystemMonitorReporter>
SystemMonitorReporter::make(std::string clientToken, App app, Environment environment, bool printToConsole,
                            std::string printToConsolePrefix, const std::vector<std::string>& builtInHosts,
                            std::vector<std::string> traceHosts,
                            std::shared_ptr<remotelog::RemoteLogClient> client) {
    auto reporter = std::shared_ptr<SystemMonitorReporter>(new SystemMonitorReporter(app, environment));
    if (!client)
        client = remotelog::RemoteLogClient::shared();

    // Built-in hosts first, then the caller's; a set, so repeats collapse.
    std::set<std::string> hosts(builtInHosts.begin(), builtInHosts.end());
    hosts.insert(traceHosts.begin(), traceHosts.end());

    auto configuration = remotelog::Configuration::builderUsing(std::move(clientToken), name(environment))
                             .setServiceName(serviceName(app))
                             .trackURLSession(std::move(hosts))
                             .build();
    remotelog::AppContext appContext;
    if (auto bundle = platform::bundle::Bundle::main())
        appContext = remotelog::AppContext::make(*bundle);
    client->initialize(appContext, remotelog::TrackingConsent::granted, configuration);
    if (printToConsole)
        client->setVerbosityLevel(remotelog::LogLevel::debug);

    remotelog::LoggerConfiguration loggerConfiguration;
    loggerConfiguration.sendNetworkInfo = true;
    loggerConfiguration.printLogsToConsole = printToConsole;
    loggerConfiguration.consoleFormat = remotelog::ConsoleLogFormat::short_;
    loggerConfiguration.consolePrefix = std::move(printToConsolePrefix);
    reporter->logwellLogger_ = client->buildLogger(loggerConfiguration);
    if (reporter->logwellLogger_) {
        reporter->mapper_.setupCommonAttributes(*reporter->logwellLogger_);
        reporter->mapper_.setupGlobalTags(*reporter->logwellLogger_);
    }

    remotelog::TracerConfiguration tracerConfiguration;
    tracerConfiguration.serviceName = serviceName(app);
    tracerConfiguration.sendNetworkInfo = true;
    tracerConfiguration.bundleWithRUM = false;
    tracerConfiguration.samplingRate = 100;
    tracerConfiguration.globalTags = reporter->mapper_.globalOpsMandatoryTags();
    client->setGlobalTracer(client->initializeTracer(tracerConfiguration));
    return reporter;
}

std::shared_ptr<SystemMonitorReporter> SystemMonitorReporter::create(App app,
                                                                     const SystemMonitorSettings& settings) {
    return make(settings.clientToken, app, settings.environment, false, defaultPrintToConsolePrefix,
                settings.firstPartyHosts, {},
                std::make_shared<remotelog::HTTPRemoteLogClient>(settings.collectorBaseURL));
}

bool SystemMonitorReporter::valid(const std::string& /*event*/) const {
    return true;
}

std::optional<Event::family> SystemMonitorReporter::eventFamily(const std::string& rawValue) const {
    return Reporter::eventFamily(rawValue);
}

void SystemMonitorReporter::report(const std::string& event, const ContextDictionary& context) {
    if (!shouldSendEvent())
        return;
    if (!valid(event))
        return;
    const auto familyName = contextString(context, std::string(Event::eventFamilyNameKey));
    if (!familyName)
        return;
    const auto family = eventFamily(*familyName);
    if (!family)
        return;
    switch (*family) {
    case Event::family::screen:
        handleScreenEvent(event, context);
        break;
    case Event::family::systemLog:
        handleSystemLogEvent(event, context);
        break;
    default:
        break;
    }
}

void SystemMonitorReporter::handleScreenEvent(const std::string& eventName,
                                              const ContextDictionary& /*context*/) {
    if (!fromRawValue<Event::screen>(eventName))
        return;
    std::lock_guard lock(mutex_);
    breadCrumbs_.push_back(BreadCrumb{eventName, breadCrumbEventInfo});
}

void SystemMonitorReporter::handleSystemLogEvent(const std::string& eventName,
                                                 const ContextDictionary& context) {
    const auto severity = fromRawValue<Event::systemLog>(eventName);
    if (!severity)
        return;
    const auto type = mapper_.errorType(context);
    if (!type)
        return;
    {
        std::lock_guard lock(mutex_);
        if (!errorsAllowedToReport_.contains(*type))
            return;
    }
    // Built and logged outside the lock: the battery and accessibility facts are read here,
    // on the delivering thread, and the logger may take its time.
    if (!logwellLogger_)
        return; // a client that gave no logger: nothing to write to
    const auto attributes = mapper_.generateLogwellAttributes(context);
    const auto message = mapper_.generateLogwellInfoOrErrorMessage(context);
    logwellLogger_->log(levelOf(*severity), message, std::nullopt, attributes);
}

void SystemMonitorReporter::startSendingLogs() {
    std::lock_guard lock(mutex_);
    shouldSendEvent_ = true;
}

void SystemMonitorReporter::suspendSendingLogs() {
    std::lock_guard lock(mutex_);
    shouldSendEvent_ = false;
}

void SystemMonitorReporter::enableReporting(const SystemLogErrorType& ofError) {
    {
        std::lock_guard lock(mutex_);
        errorsAllowedToReport_.insert(ofError.errorTypeName());
    }
    startSendingLogs();
}

void SystemMonitorReporter::disableReporting(const SystemLogErrorType& ofError) {
    std::lock_guard lock(mutex_);
    errorsAllowedToReport_.erase(ofError.errorTypeName());
}

void SystemMonitorReporter::enableReporting(const std::vector<SystemLogErrorType>& ofErrors) {
    for (const auto& type : ofErrors)
        enableReporting(type);
}

void SystemMonitorReporter::disableReporting(const std::vector<SystemLogErrorType>& ofErrors) {
    for (const auto& type : ofErrors)
        disableReporting(type);
}

std::vector<SystemMonitorReporter::BreadCrumb> SystemMonitorReporter::breadCrumbs() const {
    std::lock_guard lock(mutex_);
    return breadCrumbs_;
}

bool SystemMonitorReporter::shouldSendEvent() const {
    std::lock_guard lock(mutex_);
    return shouldSendEvent_;
}

std::set<std::string> SystemMonitorReporter::errorsAllowedToReport() const {
    std::lock_guard lock(mutex_);
    return errorsAllowedToReport_;
}

} // namespace analytics
