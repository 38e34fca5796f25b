/*
 * Maps each listed accessibility setting to its short name and to the name of the notification for
 * its change. Both lookups scan the same constant table, so a setting is described in one row;
 * nothing here reads a setting's value or posts a notification.
 */
#include "platform/ui/AccessibilitySettings.hpp"

namespace platform::ui {

namespace {
struct Row {
    AccessibilitySetting setting;
    std::string_view name;
    std::string_view notification;
};
// Notification names are spelled out because they do not follow from the setting's name:
// reduceMotionEnabled drops "Enabled" for "StatusDidChange", while audioDescriptionPreferred ends
// in "PreferenceDidChange".
constexpr Row rows[] = {
    {AccessibilitySetting::voiceOverRunning, "voiceOverRunning", "AccessibilityVoiceOverStatusDidChange"},
    {AccessibilitySetting::switchControlRunning, "switchControlRunning",
     "AccessibilitySwitchControlStatusDidChange"},
    {AccessibilitySetting::assistiveTouchRunning, "assistiveTouchRunning",
     "AccessibilityAssistiveTouchStatusDidChange"},
    {AccessibilitySetting::guidedAccessEnabled, "guidedAccessEnabled",
     "AccessibilityGuidedAccessStatusDidChange"},
    {AccessibilitySetting::boldTextEnabled, "boldTextEnabled", "AccessibilityBoldTextStatusDidChange"},
    {AccessibilitySetting::reduceMotionEnabled, "reduceMotionEnabled",
     "AccessibilityReduceMotionStatusDidChange"},
    {AccessibilitySetting::videoAutoplayEnabled, "videoAutoplayEnabled",
     "AccessibilityVideoAutoplayStatusDidChange"},
    {AccessibilitySetting::closedCaptioningEnabled, "closedCaptioningEnabled",
     "AccessibilityClosedCaptioningStatusDidChange"},
    {AccessibilitySetting::audioDescriptionPreferred, "audioDescriptionPreferred",
     "AccessibilityAudioDescriptionPreferenceDidChange"},
};
} // namespace

// A setting without a row gives an empty view. The views point at string literals, so callers may
// keep them.
std::string_view name(AccessibilitySetting setting) {
    for (auto& r : rows)
        if (r.setting == setting)
            return r.name;
    return {};
}

// Fails the same way as name(): check for an empty view before using the result as a notification
// name.
std::string_view notificationName(AccessibilitySetting setting) {
    for (auto& r : rows)
        if (r.setting == setting)
            return r.notification;
    return {};
}

} // namespace platform::ui
