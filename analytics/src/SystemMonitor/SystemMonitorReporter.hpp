#pragma once
// The analytics back end that ships operational errors to the remote log service:
// system-log events whose error type is enabled become log entries at the level of their
// severity; screen events become breadcrumbs kept in memory (never sent). Sending is off
// until startSendingLogs() or an enabling call.
//
// report() may be called from several threads at once: the switch, the set of enabled
// types and the trail are guarded by one mutex, which is never held while the logger is
// called, so an event emitted from inside a reporter (delivered inline) cannot deadlock.
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/SystemLog.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorApp.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorContextMapper.hpp"
#include "platform/vendor/remotelog/RemoteLog.hpp"

namespace analytics {

struct SystemMonitorSettings;

class SystemMonitorReporter final : public Reporter {
public:
    using App = SystemMonitorApp;
    using Environment = SystemMonitorEnvironment;

    struct BreadCrumb {
        std::string eventName;
        std::string eventInfo;
        bool operator==(const BreadCrumb&) const = default;
    };

    static constexpr const char* defaultPrintToConsolePrefix = "Logwell log: [iOS App]";
    static constexpr const char* breadCrumbEventInfo = "__";

    // Configures and starts the client (the shared one unless given), builds the logger with
    // the device and application attributes and the mandatory tags, and installs the tracer.
    // The built-in first-party hosts come from SystemMonitorSettings::current().
    // enableHostNetworkTracing is accepted and not read: the hosts are registered whatever it is.
    static std::shared_ptr<SystemMonitorReporter>
    create(std::string clientToken, App app, Environment environment, bool printToConsole = false,
           std::string printToConsolePrefix = defaultPrintToConsolePrefix,
           bool enableHostNetworkTracing = true, std::vector<std::string> traceHosts = {},
           std::shared_ptr<platform::remotelog::RemoteLogClient> client = nullptr);
    // The settings' token, environment and first-party hosts, sending to an HTTP client at the
    // settings' collector.
    static std::shared_ptr<SystemMonitorReporter> create(App app, const SystemMonitorSettings& settings);

    void report(const std::string& event, const ContextDictionary& context) override;
    bool valid(const std::string& event) const override;
    std::optional<Event::family> eventFamily(const std::string& rawValue) const override;

    void startSendingLogs();
    void suspendSendingLogs();
    // Enabling also turns sending on; disabling leaves the switch as it is.
    void enableReporting(const SystemLogErrorType& ofError);
    void disableReporting(const SystemLogErrorType& ofError);
    void enableReporting(const std::vector<SystemLogErrorType>& ofErrors);
    void disableReporting(const std::vector<SystemLogErrorType>& ofErrors);

    const SystemMonitorContextMapper& mapper() const { return mapper_; }
    const std::shared_ptr<platform::remotelog::Logger>& logwellLogger() const { return logwellLogger_; }
    // Copies, taken under the lock.
    std::vector<BreadCrumb> breadCrumbs() const;
    bool shouldSendEvent() const;
    std::set<std::string> errorsAllowedToReport() const;

private:
    SystemMonitorReporter(App app, Environment environment);
    static std::shared_ptr<SystemMonitorReporter>
    make(std::string clientToken, App app, Environment environment, bool printToConsole,
         std::string printToConsolePrefix, const std::vector<std::string>& builtInHosts,
         std::vector<std::string> traceHosts, std::shared_ptr<platform::remotelog::RemoteLogClient> client);
    void handleScreenEvent(const std::string& eventName, const ContextDictionary& context);
    void handleSystemLogEvent(const std::string& eventName, const ContextDictionary& context);

    SystemMonitorContextMapper mapper_;
    std::shared_ptr<platform::remotelog::Logger> logwellLogger_;

    mutable std::mutex mutex_; // the three below
    std::vector<BreadCrumb> breadCrumbs_;
    bool shouldSendEvent_ = false;
    std::set<std::string> errorsAllowedToReport_;
};

} // namespace analytics
