#pragma once
// What the app asks of the interface's orientation: a window scene's geometry update (from
// platform version 16 on) or the device's "orientation" value (before it). Nothing rotates by
// itself here: every request is recorded in order for tests and the device shell, which turn
// them into a width switch when they want one. Main thread only.
#include <optional>
#include <vector>

#include "platform/ui/ViewController.hpp"

namespace platform::ui {

struct OrientationRequest {
    enum class Kind { sceneGeometryUpdate, deviceOrientationValue };
    Kind kind = Kind::sceneGeometryUpdate;
    // The requested orientations of a geometry update.
    InterfaceOrientationMask orientations;
    // The raw device orientation of a value write (1 portrait, 3 landscape right).
    int deviceOrientation = 0;
    bool operator==(const OrientationRequest&) const = default;
};

class OrientationRequests {
public:
    static constexpr int portraitValue = 1;
    static constexpr int landscapeRightValue = 3;

    // A window scene's geometry update to the given orientations.
    static void requestGeometryUpdate(InterfaceOrientationMask orientations);
    // The device's "orientation" value.
    static void setDeviceOrientationValue(int value);
    // The last value written, if any.
    static std::optional<int> deviceOrientationValue();
    static std::vector<OrientationRequest> all();
    static void reset();
};

} // namespace platform::ui
