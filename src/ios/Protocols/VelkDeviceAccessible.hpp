#pragma once
// The device and layout an object runs on. Every member is read anew on each call, from the
// application, its windows and the device. Main thread only.
#include <cstddef>

namespace tovix {

class VelkDeviceAccessible {
public:
    virtual ~VelkDeviceAccessible() = default;

    // The device's interface idiom.
    virtual bool isPhone() const;
    virtual bool isPad() const;
    virtual bool isTV() const;
    // The key window's orientation; an unknown one counts as landscape on a tablet and as
    // portrait on a phone (neither on a TV).
    virtual bool isLandscape() const;
    virtual bool isPortrait() const;
    // The key window's bottom safe-area inset is above 0; false without a key window.
    virtual bool hasNotch() const;

    // The application delegate's window: its horizontal size class is regular (false without a
    // delegate or a window), its frame's width (0 without).
    bool isRegularWidth() const;
    double windowWidth() const;
    // The main screen's bounds' width.
    double deviceScreenWidth() const;
    std::size_t screenCount() const;
};

} // namespace tovix
