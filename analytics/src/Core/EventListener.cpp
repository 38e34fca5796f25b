/*
 * Listens for events at the notification centre and passes each one to a list of reporters. A
 * heard event runs on the listener's serial queue, where its context gains the experiment data,
 * goes to the reporters in list order and is then stored as the last listened context. The
 * reporter list is an immutable snapshot replaced under a mutex, so reporting never holds the
 * lock. Objects come from create(), which registers the observers after construction.
 */
#include "analytics/src/Core/EventListener.hpp"

#include <utility>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/ExperimentsRegistar.hpp"

namespace analytics {

using platform::notifications::Notification;
using platform::notifications::NotificationCenter;

EventListener::EventListener(std::vector<std::shared_ptr<Reporter>> reporters,
                             std::shared_ptr<ExperimentsSource> experiments)
    : reporters_(std::make_shared<const ReporterList>(std::move(reporters))),
      operationQue_(platform::dispatch::DispatchQueue::create(std::string(queueLabel),
                                                              platform::dispatch::QueueKind::serial)),
      experimentation_(experiments ? std::move(experiments) : ExperimentsRegistar::shared()) {}

EventListener::~EventListener() = default;

std::shared_ptr<EventListener> EventListener::create(std::vector<std::shared_ptr<Reporter>> reporters,
                                                     std::shared_ptr<ExperimentsSource> experiments) {
    auto listener =
        std::shared_ptr<EventListener>(new EventListener(std::move(reporters), std::move(experiments)));
    // Registration has to wait until the shared pointer exists: observe() calls weak_from_this(),
    // which would be empty inside the constructor, and the blocks would then do nothing.
    listener->startListening();
    return listener;
}

// Covers eleven families; live blog, cache control, push and local notification names are not in
// the list and need the overload that takes names.
std::vector<std::string> EventListener::observedEventNames() {
    std::vector<std::string> names;
    auto add = [&](std::vector<std::string> family) {
        names.insert(names.end(), family.begin(), family.end());
    };
    add(allEventNames<Event::app>());
    add(allEventNames<Event::Article>());
    add(allEventNames<Event::media>());
    add(allEventNames<Event::screen>());
    add(allEventNames<Event::user>());
    add(allEventNames<Event::systemLog>());
    add(allEventNames<Event::collection>());
    add(allEventNames<Event::module>());
    add(allEventNames<Event::search>());
    add(allEventNames<Event::experiment>());
    add(allEventNames<Event::subjectPreferences>());
    return names;
}

void EventListener::startListening() {
    startListening(observedEventNames());
}

// Registrations are added without a check for earlier ones, so a name given twice is registered
// twice.
void EventListener::startListening(const std::vector<std::string>& eventNames) {
    for (const auto& name : eventNames)
        observe(name);
}

void EventListener::observe(const std::string& eventName) {
    // A strong pointer in the block would keep the listener alive for as long as the block exists.
    std::weak_ptr<EventListener> weak = weak_from_this();
    // The centre runs the block on the serial queue and the post waits for it; a post
    // made on that queue (from inside a reporter) runs inline.
    notificationListeners_.push_back(NotificationCenter::defaultCenter()->addObserver(
        eventName, {}, operationQue_, [weak, eventName](const Notification& notification) {
            auto self = weak.lock();
            if (!self)
                return;
            self->reportEventToReportersIniOS(eventName, notification.userInfo);
        }));
}

void EventListener::addReporter(std::shared_ptr<Reporter> reporter) {
    std::lock_guard lock(reportersMutex_);
    // Copies the list and swaps in the longer one, so a snapshot already being walked stays
    // unchanged.
    auto next = std::make_shared<ReporterList>(*reporters_);
    next->push_back(std::move(reporter));
    reporters_ = std::move(next);
}

std::vector<std::shared_ptr<Reporter>> EventListener::reporters() const {
    std::lock_guard lock(reportersMutex_);
    return *reporters_;
}

void EventListener::flush() const {
    // Waiting on a serial queue from its own work would never end, so a call from inside a
    // reporter returns at once without waiting.
    if (operationQue_->isCurrent())
        return;
    // The empty block runs only after the work queued before it, so its return means that work is
    // done.
    operationQue_->sync([] {});
}

void EventListener::reportEventToReportersIniOS(const std::string& eventName,
                                                const ContextDictionary& context) {
    ContextDictionary enriched = experimentation_->addExperimentsContext(context);
    std::shared_ptr<const ReporterList> snapshot;
    {
        // Only the pointer is copied under the lock. A reporter may therefore call addReporter()
        // while reporting; the newcomer is first served by a later snapshot.
        std::lock_guard lock(reportersMutex_);
        snapshot = reporters_;
    }
    for (const auto& reporter : *snapshot)
        reporter->report(eventName, enriched);
    // The reporters are done with it: the enriched copy becomes the record.
    AnalyticsLastContextHolder::sharedInstance()->setLastListenedContext(std::move(enriched));
}

} // namespace analytics
