/*
 * Holds the simulated connection of the process and passes its changes to the started monitors. A
 * monitor from create stays silent until startNotifier lists it in the registry; setConnection
 * then collects the live monitors and has each queue a block that picks and runs a callback. The
 * registry and each monitor have a mutex of their own, and where both are needed the registry's is
 * taken first. Keep that order, or two threads can deadlock.
 */
#include "platform/net/Reachability.hpp"

#include <algorithm>
#include <vector>

namespace platform::net {

namespace {
struct Registry {
    std::mutex mutex;
    ConnectionKind kind = ConnectionKind::wifi;
    bool creationFails = false;
    bool startFails = false;
    // Weak, so being listed does not keep a monitor alive; expired entries are swept out when the
    // connection changes or a monitor stops.
    std::vector<std::weak_ptr<Reachability>> monitors;
};
Registry& registry() {
    // Never deleted, so code still running while the process exits finds a valid mutex.
    static Registry* r = new Registry(); // lives for the process
    return *r;
}
} // namespace

const char* describe(ConnectionKind kind) {
    switch (kind) {
    case ConnectionKind::wifi:
        return "WiFi";
    case ConnectionKind::cellular:
        return "Cellular";
    case ConnectionKind::unavailable:
        return "No Connection";
    case ConnectionKind::none:
        return "None";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new kind is left out.
    return "unavailable";
}

ConnectionKind NetworkConditions::connection() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.kind;
}

void NetworkConditions::setConnection(ConnectionKind kind) {
    auto& r = registry();
    // Strong references gathered under the lock keep the monitors alive until they have been told,
    // after the lock is released.
    std::vector<std::shared_ptr<Reachability>> toTell;
    {
        std::lock_guard lock(r.mutex);
        // Setting the same kind again reports nothing.
        if (r.kind == kind)
            return;
        r.kind = kind;
        std::erase_if(r.monitors, [](const auto& w) { return w.expired(); });
        for (auto& w : r.monitors)
            if (auto m = w.lock())
                toTell.push_back(std::move(m));
    }
    for (auto& m : toTell)
        m->report(kind);
}

void NetworkConditions::setMonitorCreationFails(bool fails) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.creationFails = fails;
}

void NetworkConditions::setMonitorStartFails(bool fails) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.startFails = fails;
}

bool NetworkConditions::monitorCreationFails() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.creationFails;
}

bool NetworkConditions::monitorStartFails() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.startFails;
}

// The setters lock the non-recursive mutex themselves, so it must not be held here. Started
// monitors hear of the return to Wi-Fi if the kind was different.
void NetworkConditions::reset() {
    setMonitorCreationFails(false);
    setMonitorStartFails(false);
    setConnection(ConnectionKind::wifi);
}

std::string ReachabilityError::localizedDescription() const {
    return code_ == unableToCreate ? "Unable to create the network reachability monitor."
                                   : "Unable to start the network reachability notifier.";
}

Result<std::shared_ptr<Reachability>>
Reachability::create(std::shared_ptr<dispatch::DispatchQueue> reportingQueue) {
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        if (r.creationFails)
            return Result<std::shared_ptr<Reachability>>::failure(
                ReachabilityError(ReachabilityError::unableToCreate));
    }
    if (!reportingQueue)
        reportingQueue = dispatch::DispatchQueue::main();
    // The monitor must be owned by a shared_ptr: startNotifier and report use weak_from_this,
    // which is empty otherwise.
    return Result<std::shared_ptr<Reachability>>::success(
        std::make_shared<Reachability>(std::move(reportingQueue)));
}

Reachability::~Reachability() = default;

void Reachability::setWhenReachable(Callback callback) {
    std::lock_guard lock(mutex_);
    whenReachable_ = std::move(callback);
}

void Reachability::setWhenUnreachable(Callback callback) {
    std::lock_guard lock(mutex_);
    whenUnreachable_ = std::move(callback);
}

Result<Unit> Reachability::startNotifier() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.startFails)
        return Result<Unit>::failure(ReachabilityError(ReachabilityError::unableToStart));
    {
        std::lock_guard own(mutex_);
        // A second start succeeds but adds no second entry, which would deliver each change twice.
        if (running_)
            return Result<Unit>::success({});
        running_ = true;
    }
    // Only later changes are reported; the kind at the time of starting is not.
    r.monitors.push_back(weak_from_this());
    return Result<Unit>::success({});
}

void Reachability::stopNotifier() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    {
        std::lock_guard own(mutex_);
        // Blocks already queued check this flag when they run, so a change reported just before
        // the stop is dropped too, unless the monitor has been started again by then.
        running_ = false;
    }
    std::erase_if(r.monitors, [this](const auto& w) {
        auto m = w.lock();
        return !m || m.get() == this;
    });
}

bool Reachability::isNotifierRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void Reachability::report(ConnectionKind kind) {
    // The callbacks run on the reporting queue and read the kind there; the monitor
    // is held weakly, so a released monitor reports nothing.
    const bool reachable = net::isReachable(kind);
    queue_->async([weak = weak_from_this(), reachable] {
        auto self = weak.lock();
        if (!self)
            return;
        Callback cb;
        {
            std::lock_guard lock(self->mutex_);
            if (!self->running_)
                return;
            // The callback is copied and called after the lock is released, so it may replace the
            // callbacks or stop the monitor without deadlocking on mutex_.
            cb = reachable ? self->whenReachable_ : self->whenUnreachable_;
        }
        if (cb)
            cb(*self);
    });
}

} // namespace platform::net
