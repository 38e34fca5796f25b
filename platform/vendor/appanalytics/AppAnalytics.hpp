#pragma once
// Stand-in of the app-analytics client: configure the default application, and log
// named events with text parameters. Callers hold the interface; the process-wide
// client is what the app installs at start-up. Wire format in docs/analytics-firebase.md.
#include <map>
#include <memory>
#include <string>

namespace platform::appanalytics {

using EventParameters = std::map<std::string, std::string>;

class AppAnalytics {
public:
    virtual ~AppAnalytics() = default;

    // Sets up the default application. Returns at once; no result.
    virtual void configure() = 0;
    // Hands one event to the client. Returns at once; delivery happens elsewhere and
    // its failures are the client's own.
    virtual void logEvent(const std::string& name, const EventParameters& parameters) = 0;

    // The process-wide client; on first use an HTTP client with the current settings.
    static std::shared_ptr<AppAnalytics> shared();
    // Null goes back to the default on the next shared().
    static void setShared(std::shared_ptr<AppAnalytics> client);
    // What is installed now, made or set; null before the first use (no default is made).
    static std::shared_ptr<AppAnalytics> installedClient();
};

} // namespace platform::appanalytics
