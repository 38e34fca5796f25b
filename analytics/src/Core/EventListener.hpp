#pragma once
// The analytics dispatcher: observes the event notifications of eleven families,
// adds the viewer's experiments to each context and hands the event to every
// reporter in registration order.
//
// Delivery runs on one serial queue, "Analytics.EventListener.Queue": reporters keep
// state without locks, so no two events reach them at once, and the events of one
// poster reach them in the order posted. A post waits until its event has been
// delivered; an event emitted from inside a reporter is delivered inline, since
// waiting on the queue that is delivering it would never end.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/Experiment.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/notifications/NotificationCenter.hpp"

namespace analytics {

// An adapter to one analytics back-end; it decides by itself what to do with an event.
class Reporter {
public:
    virtual ~Reporter() = default;
    virtual void report(const std::string& event, const ContextDictionary& context) = 0;
    virtual bool valid(const std::string& event) const = 0;
    // Default: the family whose raw value equals the text exactly.
    virtual std::optional<Event::family> eventFamily(const std::string& rawValue) const {
        return fromRawValue<Event::family>(rawValue);
    }
};

struct ReporterFactory {
    static std::vector<std::shared_ptr<Reporter>> reporters() { return {}; }
};

enum class GADirectSupportedApps { tovix };

VELK_RAW_VALUES(GADirectSupportedApps, {GADirectSupportedApps::tovix, "tovix"});

class EventListener : public std::enable_shared_from_this<EventListener> {
public:
    static constexpr std::string_view queueLabel = "Analytics.EventListener.Queue";

    // Already observing when it returns. Without an experiments source the
    // process-wide register is used.
    static std::shared_ptr<EventListener> create(std::vector<std::shared_ptr<Reporter>> reporters,
                                                 std::shared_ptr<ExperimentsSource> experiments);
    ~EventListener();

    // Receives every event whose delivery starts after the append.
    void addReporter(std::shared_ptr<Reporter> reporter);
    std::vector<std::shared_ptr<Reporter>> reporters() const;
    const std::shared_ptr<ExperimentsSource>& experimentation() const { return experimentation_; }
    const std::shared_ptr<platform::dispatch::DispatchQueue>& operationQue() const { return operationQue_; }
    // One per observed event name, in registration order.
    std::size_t notificationListenerCount() const { return notificationListeners_.size(); }
    // The observed event names, in registration order.
    static std::vector<std::string> observedEventNames();

    // Returns once every delivery started before the call has finished. Posts already
    // wait for their own delivery; this is the barrier for events posted elsewhere.
    void flush() const;

    // Enriches one event and hands it to the reporters, then records the context as
    // the last listened one.
    void reportEventToReportersIniOS(const std::string& eventName, const ContextDictionary& context);

private:
    EventListener(std::vector<std::shared_ptr<Reporter>> reporters,
                  std::shared_ptr<ExperimentsSource> experiments);
    void startListening();
    void startListening(const std::vector<std::string>& eventNames);
    void observe(const std::string& eventName);

    using ReporterList = std::vector<std::shared_ptr<Reporter>>;
    mutable std::mutex reportersMutex_;
    // Copy on write: a delivery works on the list it started with.
    std::shared_ptr<const ReporterList> reporters_;
    std::shared_ptr<platform::dispatch::DispatchQueue> operationQue_;
    std::vector<platform::notifications::NotificationToken> notificationListeners_;
    std::shared_ptr<ExperimentsSource> experimentation_;
};

} // namespace analytics
