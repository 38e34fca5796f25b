#pragma once
// What a cast context searches for and how it is set up: the receiver application's id
// (the app passes it from its own settings) and the options built from it.
#include <string>

namespace platform::cast {

struct DiscoveryCriteria {
    explicit DiscoveryCriteria(std::string applicationID) : applicationID(std::move(applicationID)) {}
    // The receiver application launched on the device when a session starts.
    std::string applicationID;
    bool operator==(const DiscoveryCriteria&) const = default;
};

struct CastOptions {
    explicit CastOptions(DiscoveryCriteria criteria) : discoveryCriteria(std::move(criteria)) {}
    DiscoveryCriteria discoveryCriteria;
    // Records only: the stand-in has no physical buttons and nothing to resume.
    bool physicalVolumeButtonsWillControlDeviceVolume = true;
    bool suspendSessionsWhenBackgrounded = true;
    bool operator==(const CastOptions&) const = default;
};

} // namespace platform::cast
