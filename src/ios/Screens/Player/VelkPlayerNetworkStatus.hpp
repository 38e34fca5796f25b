#pragma once
// What the player's network gate reads of the network monitor: whether the device is on
// Wi-Fi now. The default reads the simulated connection of the platform; the app's network
// monitor can stand in its place. Main thread.
#include <memory>

namespace tovix {

class VelkPlayerNetworkStatus {
public:
    virtual ~VelkPlayerNetworkStatus() = default;
    virtual bool isUsingWiFi() const = 0;

    // The platform's current connection kind.
    static std::shared_ptr<VelkPlayerNetworkStatus> shared();
};

} // namespace tovix
