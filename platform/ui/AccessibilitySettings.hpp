#pragma once
// The viewer's accessibility settings the app reads, each with the notification the
// environment posts when it changes.
#include <array>
#include <string_view>

namespace platform::ui {

enum class AccessibilitySetting {
    voiceOverRunning,
    switchControlRunning,
    assistiveTouchRunning,
    guidedAccessEnabled,
    boldTextEnabled,
    reduceMotionEnabled,
    videoAutoplayEnabled,
    closedCaptioningEnabled,
    audioDescriptionPreferred,
};

inline constexpr std::array<AccessibilitySetting, 9> allAccessibilitySettings{
    AccessibilitySetting::voiceOverRunning,          AccessibilitySetting::switchControlRunning,
    AccessibilitySetting::assistiveTouchRunning,     AccessibilitySetting::guidedAccessEnabled,
    AccessibilitySetting::boldTextEnabled,           AccessibilitySetting::reduceMotionEnabled,
    AccessibilitySetting::videoAutoplayEnabled,      AccessibilitySetting::closedCaptioningEnabled,
    AccessibilitySetting::audioDescriptionPreferred,
};

// "voiceOverRunning" …, for test output.
std::string_view name(AccessibilitySetting setting);
// The notification posted when the setting changes (object: the environment).
std::string_view notificationName(AccessibilitySetting setting);
// The platform's default: video autoplay on, the others off.
constexpr bool defaultValue(AccessibilitySetting setting) {
    return setting == AccessibilitySetting::videoAutoplayEnabled;
}

} // namespace platform::ui
