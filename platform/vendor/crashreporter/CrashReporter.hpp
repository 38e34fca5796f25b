#pragma once
// Stand-in of the crash reporter: records non-fatal errors. The process-wide shared
// instance is what callers use; CrashReporterRecorder keeps every record (tests),
// HTTPCrashReporter posts each one as JSON to a collector (wire format in
// docs/analytics-systemmonitor.md).
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Error.hpp"
#include "platform/net/URLSession.hpp"

namespace platform::crashreporter {

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    // Records the error object (domain, code, user info) as a non-fatal.
    virtual void record(const Error& error) = 0;

    // The installed instance; until one is installed a recorder, so nothing recorded is lost.
    // Null restores that default.
    static std::shared_ptr<CrashReporter> sharedInstance();
    static void setShared(std::shared_ptr<CrashReporter> reporter);
    // What is installed now, made or set; null before the first use (no default is made).
    static std::shared_ptr<CrashReporter> installedReporter();
};

// One non-fatal as recorded: the error object's parts, taken when recorded.
struct NonFatalRecord {
    std::string domain;
    std::int64_t code = 0;
    AnyMap userInfo;
    bool operator==(const NonFatalRecord&) const = default;
};

class CrashReporterRecorder final : public CrashReporter {
public:
    void record(const Error& error) override;
    std::vector<NonFatalRecord> records() const;
    std::size_t count() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<NonFatalRecord> records_;
};

// Posts {"domain", "code", "userInfo"} to "<collector base URL>/nonfatals", fire and forget.
class HTTPCrashReporter final : public CrashReporter {
public:
    static constexpr const char* defaultCollectorBaseURL = "https://crashbox.velk.example/collect/crashbox";

    explicit HTTPCrashReporter(std::string collectorBaseURL,
                               std::shared_ptr<net::URLSession> session = nullptr);
    void record(const Error& error) override;
    // The JSON body of one record: user-info values without a JSON form are written as their description.
    static std::string body(const Error& error);

private:
    std::string endpoint_;
    std::shared_ptr<net::URLSession> session_;
};

} // namespace platform::crashreporter
