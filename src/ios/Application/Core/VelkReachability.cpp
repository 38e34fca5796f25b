/*
 * Turns the network monitor's callbacks into one atomic Wi-Fi flag that callers read without
 * waiting.
 */
#include "src/ios/Application/Core/VelkReachability.hpp"

#include "platform/dispatch/Dispatch.hpp"

namespace tovix {

using platform::net::ConnectionKind;

std::shared_ptr<VelkReachability> VelkReachability::shared() {
    static std::shared_ptr<VelkReachability> instance = make();
    return instance;
}

std::shared_ptr<VelkReachability> VelkReachability::make() {
    auto service = std::make_shared<VelkReachability>();
    service->start();
    return service;
}

void VelkReachability::start() {
    // Failures are dropped: without a monitor the connection simply never counts as Wi-Fi.
    auto made = platform::net::Reachability::create(platform::dispatch::DispatchQueue::main());
    if (auto monitor = made.valuePtr())
        reachability_ = *monitor;
    isUsingWiFi_.store(false);
    if (!reachability_)
        return;
    // This object owns the monitor, so the callbacks hold the service weakly; a strong capture
    // would form a cycle.
    std::weak_ptr<VelkReachability> weak = weak_from_this();
    reachability_->setWhenReachable([weak](platform::net::Reachability& monitor) {
        std::weak_ptr<platform::net::Reachability> weakMonitor = monitor.shared_from_this();
        // The connection is read when this block runs, not when the callback fires, so a block
        // that runs after a further change sees the newer connection.
        platform::dispatch::DispatchQueue::main()->async([weak, weakMonitor] {
            auto self = weak.lock();
            auto monitor = weakMonitor.lock();
            if (self && monitor)
                self->setIsUsingWiFi(monitor->connection() == ConnectionKind::wifi);
        });
    });
    reachability_->setWhenUnreachable([weak](platform::net::Reachability&) {
        if (auto self = weak.lock())
            self->setIsUsingWiFi(false);
    });
    (void)reachability_->startNotifier();
    // Gives the flag a value at once instead of leaving it false until the first callback.
    isUsingWiFi_.store(reachability_->connection() == ConnectionKind::wifi);
}

} // namespace tovix
