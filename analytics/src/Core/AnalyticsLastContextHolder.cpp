/*
 * Stores the latest contexts and sent events of the analytics pipeline and renders the sent ones
 * as JSON text. Getters copy under the mutex, so callers never hold references into guarded state.
 * Writes to the reported values also take a snapshot under the lock and pass it to the observer
 * once the lock is released. The mutex is not recursive, so no method may call a locking one while
 * holding it.
 */
#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"

#include <cstdio>

#include "analytics/src/Core/AnyJSON.hpp"
#include "platform/core/Clock.hpp"

namespace analytics {

namespace {
double nowSince1970() {
    return platform::Clock::shared()->now().timeIntervalSince1970();
}
} // namespace

const std::shared_ptr<AnalyticsLastContextHolder>& AnalyticsLastContextHolder::sharedInstance() {
    // Initialisation of a local static is thread-safe, so concurrent first calls share one
    // instance.
    static const auto instance = std::make_shared<AnalyticsLastContextHolder>();
    return instance;
}

AnalyticsLastContextHolder::EventHistoryModified AnalyticsLastContextHolder::eventHistoryModified() const {
    std::lock_guard lock(mutex_);
    // Hands out a copy, which lets notifyHistoryModified call it after unlocking even if another
    // thread replaces the observer meanwhile.
    return eventHistoryModified_;
}

void AnalyticsLastContextHolder::setEventHistoryModified(EventHistoryModified callback) {
    std::lock_guard lock(mutex_);
    eventHistoryModified_ = std::move(callback);
}

std::optional<ContextDictionary> AnalyticsLastContextHolder::lastEmittedContext() const {
    std::lock_guard lock(mutex_);
    return lastEmittedContext_;
}

void AnalyticsLastContextHolder::setLastEmittedContext(std::optional<ContextDictionary> context) {
    {
        std::lock_guard lock(mutex_);
        // Swapping moves the old value into the parameter, which outlives the lock scope, so the
        // lock is not held while a large dictionary is destroyed.
        lastEmittedContext_.swap(context);
    }
    // The previous record is freed here, outside the lock.
}

std::optional<ContextDictionary> AnalyticsLastContextHolder::lastListenedContext() const {
    std::lock_guard lock(mutex_);
    return lastListenedContext_;
}

void AnalyticsLastContextHolder::setLastListenedContext(std::optional<ContextDictionary> context) {
    {
        std::lock_guard lock(mutex_);
        lastListenedContext_.swap(context);
    }
    // The previous record is freed here, outside the lock.
}

std::map<AnalyticsLastContextHolder::Reporter, ContextDictionary>
AnalyticsLastContextHolder::reportedContexts() const {
    std::lock_guard lock(mutex_);
    return reportedContexts_;
}

void AnalyticsLastContextHolder::setReportedContexts(std::map<Reporter, ContextDictionary> contexts) {
    std::lock_guard lock(mutex_);
    reportedContexts_ = std::move(contexts);
}

// Replaces the reporter's earlier context or adds a first one. Unlike the reported values, these
// contexts do not notify the observer.
void AnalyticsLastContextHolder::setReportedContext(Reporter reporter, ContextDictionary context) {
    std::lock_guard lock(mutex_);
    reportedContexts_[reporter] = std::move(context);
}

AnalyticsLastContextHolder::ReportedValues AnalyticsLastContextHolder::lastReportedValues() const {
    std::lock_guard lock(mutex_);
    return lastReportedValues_;
}

void AnalyticsLastContextHolder::setLastReportedValues(ReportedValues values) {
    ReportedValues copy;
    {
        std::lock_guard lock(mutex_);
        lastReportedValues_ = std::move(values);
        // Copied in the same locked section as the write, so the observer gets the state this
        // write produced, not a later one. Since notification happens after unlocking, concurrent
        // writers may reach the observer in a different order from their writes.
        copy = lastReportedValues_;
    }
    notifyHistoryModified(std::move(copy));
}

void AnalyticsLastContextHolder::setLastReportedValue(Reporter reporter, ReportedValue value) {
    ReportedValues copy;
    {
        std::lock_guard lock(mutex_);
        // Keeps one event per reporter: a second event from the same reporter overwrites the
        // first, and the others stay as they were.
        lastReportedValues_[reporter] = std::move(value);
        copy = lastReportedValues_;
    }
    notifyHistoryModified(std::move(copy));
}

// Must be called without the lock, since it locks to fetch the observer. The observer may call
// back into this object.
void AnalyticsLastContextHolder::notifyHistoryModified(ReportedValues values) const {
    const double timeStamp = nowSince1970();
    // Read the observer under the lock, call it outside.
    EventHistoryModified callback = eventHistoryModified();
    if (callback)
        callback(HistoryChange{timeStamp, std::move(values)});
}

void AnalyticsLastContextHolder::updateLastEmittedContext(const ContextDictionary& context) {
    setLastEmittedContext(context);
}

void AnalyticsLastContextHolder::updateLastListenedContext(const ContextDictionary& context) {
    setLastListenedContext(context);
}

bool AnalyticsLastContextHolder::matchListenContextToEmittedContext() const {
    // One lock covers both reads, so the pair compared belongs to the same moment. Two absent
    // contexts do not match.
    std::lock_guard lock(mutex_);
    return lastEmittedContext_ && lastListenedContext_ && *lastEmittedContext_ == *lastListenedContext_;
}

std::string AnalyticsLastContextHolder::lastSentAnalyticsData() const {
    // Copy the map first; render without the lock.
    return renderSentAnalyticsData(lastReportedValues(), nowSince1970());
}

// Uses only its arguments, so it needs no lock and gives repeatable output for a fixed time stamp.
// Failures come back as a message in place of the JSON, so the result is not always parseable.
std::string AnalyticsLastContextHolder::renderSentAnalyticsData(const ReportedValues& values,
                                                                double timeStamp) {
    using J = nlohmann::ordered_json;
    char stamp[64];
    // Rounds to whole seconds and keeps the stamp as text: 1700000000.6 becomes "1700000001".
    std::snprintf(stamp, sizeof stamp, "%.0f", timeStamp);
    J entries = J::array();
    // The map is ordered by the enumeration, so entries follow the declaration order of Reporter
    // and not the order of sending.
    for (const auto& [reporter, value] : values) {
        auto parameters = toJSON(value.context);
        // One value that cannot be converted abandons the whole report, and the message names the
        // reporter it belongs to.
        if (!parameters)
            return "Error in pretty printing the data: the parameters of " + rawString(reporter) +
                   " hold a value with no JSON form";
        // An ordered object keeps its keys in insertion order, so these assignments fix the layout
        // of the output.
        J entry = J::object();
        entry["toolname"] = rawString(reporter);
        entry["eventName"] = value.event;
        entry["parameters"] = std::move(*parameters);
        entries.push_back(std::move(entry));
    }
    J top = J::object();
    top["timeStamp"] = stamp;
    top["eventEntries"] = std::move(entries);
    try {
        // Indents by two spaces, and throws if any string is not valid UTF-8.
        return top.dump(2);
    } catch (const nlohmann::json::exception&) {
        return "Error in Forming a string using utf8";
    }
}

} // namespace analytics
