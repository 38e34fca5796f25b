#pragma once
// Whether the device's connection is Wi-Fi right now. The one instance watches the network from
// its first use (the root coordinator touches it at start-up) for the life of the process;
// playback reads `isUsingWiFi` for the cellular-data warning and the connection type. The
// monitor reports on the main queue; reads are safe from any thread.
#include <atomic>
#include <memory>

#include "platform/net/Reachability.hpp"

namespace tovix {

class VelkReachability : public std::enable_shared_from_this<VelkReachability> {
public:
    // Made on first use, safely from any thread.
    static std::shared_ptr<VelkReachability> shared();
    // A new service watching the network (tests; the app uses `shared()`).
    static std::shared_ptr<VelkReachability> make();

    bool isUsingWiFi() const { return isUsingWiFi_.load(); }
    void setIsUsingWiFi(bool value) { isUsingWiFi_.store(value); }

    // The monitor; none when it could not be made.
    const std::shared_ptr<platform::net::Reachability>& reachability() const { return reachability_; }

    VelkReachability() = default;

private:
    void start();

    std::shared_ptr<platform::net::Reachability> reachability_;
    std::atomic<bool> isUsingWiFi_{false};
};

} // namespace tovix
