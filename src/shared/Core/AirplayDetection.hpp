#pragma once
// Whether the device's audio currently goes to an AirPlay receiver: an output of the shared
// audio session's current route has the AirPlay port type (input ports never count).
// Main thread, like the player that asks.
namespace tovix {

struct AirplayDetection {
    AirplayDetection() = default;
    static bool isAirPlayActive();
};

} // namespace tovix
