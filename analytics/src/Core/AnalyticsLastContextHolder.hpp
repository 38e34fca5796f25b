#pragma once
// A process-wide debugging record of the analytics pipeline: the last emitted and
// dispatched contexts, and per reporter the last context received and the last
// event sent. Reached from emitting threads and the dispatcher's queue at once:
// every member is guarded by one lock, and the change callback runs after it is
// released, on the writing thread.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

class AnalyticsLastContextHolder {
public:
    enum class Reporter { flurry, facebook, firebase, snowplow, tealium, GFK };

    struct ReportedValue {
        std::string event;
        platform::AnyMap context;
        bool operator==(const ReportedValue&) const = default;
    };
    using ReportedValues = std::map<Reporter, ReportedValue>;

    struct HistoryChange {
        double timeStamp; // seconds since 1970
        ReportedValues reportedContexts;
    };
    using EventHistoryModified = std::function<void(const HistoryChange&)>;

    AnalyticsLastContextHolder() = default;
    virtual ~AnalyticsLastContextHolder() = default;

    static const std::shared_ptr<AnalyticsLastContextHolder>& sharedInstance();

    // At most one observer: installing another replaces it, an empty one stops notifications.
    EventHistoryModified eventHistoryModified() const;
    void setEventHistoryModified(EventHistoryModified callback);

    std::optional<ContextDictionary> lastEmittedContext() const;
    void setLastEmittedContext(std::optional<ContextDictionary> context);
    std::optional<ContextDictionary> lastListenedContext() const;
    void setLastListenedContext(std::optional<ContextDictionary> context);

    std::map<Reporter, ContextDictionary> reportedContexts() const;
    void setReportedContexts(std::map<Reporter, ContextDictionary> contexts);
    void setReportedContext(Reporter reporter, ContextDictionary context);

    ReportedValues lastReportedValues() const;
    // Every write, whole or per reporter, tells the observer.
    void setLastReportedValues(ReportedValues values);
    void setLastReportedValue(Reporter reporter, ReportedValue value);
    ReportedValues lastReportedParams() const { return lastReportedValues(); }

    virtual void updateLastEmittedContext(const ContextDictionary& context);
    virtual void updateLastListenedContext(const ContextDictionary& context);
    // True when both are present and equal as dictionaries.
    virtual bool matchListenContextToEmittedContext() const;

    // Pretty-printed JSON of the sent events for the debug overlay.
    std::string lastSentAnalyticsData() const;
    // The same, with the time stamp given (seconds since 1970).
    static std::string renderSentAnalyticsData(const ReportedValues& values, double timeStamp);

private:
    void notifyHistoryModified(ReportedValues values) const;

    mutable std::mutex mutex_;
    EventHistoryModified eventHistoryModified_;
    std::optional<ContextDictionary> lastEmittedContext_;
    std::optional<ContextDictionary> lastListenedContext_;
    std::map<Reporter, ContextDictionary> reportedContexts_;
    ReportedValues lastReportedValues_;
};

VELK_RAW_VALUES(AnalyticsLastContextHolder::Reporter,
                {AnalyticsLastContextHolder::Reporter::flurry, "Flurry"},
                {AnalyticsLastContextHolder::Reporter::facebook, "Facebook"},
                {AnalyticsLastContextHolder::Reporter::firebase, "Firebase (GA)"},
                {AnalyticsLastContextHolder::Reporter::snowplow, "Snowplow"},
                {AnalyticsLastContextHolder::Reporter::tealium, "Tealium"},
                {AnalyticsLastContextHolder::Reporter::GFK, "GFK"});

} // namespace analytics
