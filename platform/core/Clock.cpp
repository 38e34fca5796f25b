/*
 * Supplies time through one replaceable shared clock, read either from the system or from a clock
 * moved by hand. Date::now goes through the shared clock, so replacing it changes what every date
 * calculation here sees. One mutex guards the shared slot, and each manual clock guards its own
 * times and listeners with another.
 */
#include "platform/core/Clock.hpp"

#include <atomic>
#include <chrono>

namespace platform {

namespace {
std::mutex sharedMutex;
std::shared_ptr<Clock>& sharedSlot() {
    // Never destroyed: threads that outlive main (a session's transfer thread) still read it at exit.
    static auto* clock = new std::shared_ptr<Clock>(std::make_shared<RealClock>());
    return *clock;
}
} // namespace

std::shared_ptr<Clock> Clock::shared() {
    std::lock_guard lock(sharedMutex);
    return sharedSlot();
}

// Null puts a real clock back, so the slot is never empty. Callers that already hold the previous
// clock keep it alive and go on reading it.
void Clock::setShared(std::shared_ptr<Clock> clock) {
    std::lock_guard lock(sharedMutex);
    sharedSlot() = clock ? std::move(clock) : std::make_shared<RealClock>();
}

TimeInterval RealClock::monotonicNow() const {
    using namespace std::chrono;
    // The steady clock's starting point is unspecified, so only differences between two readings
    // mean anything.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Date RealClock::now() const {
    using namespace std::chrono;
    return Date(duration<double>(system_clock::now().time_since_epoch()).count());
}

ManualClock::ManualClock(Date start, TimeInterval monotonicStart) : monotonic_(monotonicStart), date_(start) {}

TimeInterval ManualClock::monotonicNow() const {
    std::lock_guard lock(mutex_);
    return monotonic_;
}

Date ManualClock::now() const {
    std::lock_guard lock(mutex_);
    return date_;
}

// Zero or negative seconds move neither time, yet the listeners are still called.
void ManualClock::advance(TimeInterval seconds) {
    std::vector<std::shared_ptr<Listener>> toCall;
    {
        std::lock_guard lock(mutex_);
        if (seconds > 0) {
            monotonic_ += seconds;
            date_ = date_.addingTimeInterval(seconds);
        }
        // The listeners are copied under the lock and called after it is released, so they can use
        // this clock themselves. One removed during the calls still runs this time, kept alive by
        // its shared pointer.
        for (auto& l : listeners_)
            toCall.push_back(l.second);
    }
    for (auto& l : toCall)
        (*l)();
}

// Moves the calendar date alone: monotonic time stays put and no listener is called.
void ManualClock::setDate(Date date) {
    std::lock_guard lock(mutex_);
    date_ = date;
}

int ManualClock::addListener(Listener listener) {
    std::lock_guard lock(mutex_);
    int id = nextId_++;
    listeners_.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void ManualClock::removeListener(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

Date Date::now() { return Clock::shared()->now(); }

TimeInterval Date::timeIntervalSinceNow() const { return s_ - Date::now().timeIntervalSince1970(); }

} // namespace platform
