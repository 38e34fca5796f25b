/*
 * Turns the device's accessibility switches into text and carries them to and from JSON. A fresh
 * object is gathered from the device facts, while a decoded one keeps the strings it was given and
 * does not ask the device; both go through the four-string constructor.
 */
#include "analytics/src/SystemMonitor/SystemMonitorAccessibilityInfo.hpp"

#include "platform/core/Environment.hpp"

namespace analytics {

namespace {
std::string text(bool on) {
    return on ? "true" : "false";
}
SystemMonitorAccessibilityInfo gathered() {
    // One snapshot, so the four switches belong to the same moment.
    const auto status = platform::DeviceFacts::current().accessibility;
    return SystemMonitorAccessibilityInfo(text(status.voiceOverRunning), text(status.assistiveTouchRunning),
                                          text(status.boldTextEnabled), text(status.guidedAccessEnabled));
}
} // namespace

// Initialised from the object gathered() returns. That helper has to use the four-string
// constructor, since calling this one would recurse without end.
SystemMonitorAccessibilityInfo::SystemMonitorAccessibilityInfo()
    : SystemMonitorAccessibilityInfo(gathered()) {}

// All four parameters have the same type, so the compiler does not notice a swap; gathered() and
// decode() must keep to this order.
SystemMonitorAccessibilityInfo::SystemMonitorAccessibilityInfo(std::string voiceover_running,
                                                               std::string assistive_touch_running,
                                                               std::string bold_text_enabled,
                                                               std::string guided_access_enabled)
    : voiceover_running_(std::move(voiceover_running)),
      assistive_touch_running_(std::move(assistive_touch_running)),
      bold_text_enabled_(std::move(bold_text_enabled)),
      guided_access_enabled_(std::move(guided_access_enabled)) {}

void SystemMonitorAccessibilityInfo::encode(platform::json::ObjectEncoder& e) const {
    e.encode("voiceover_running", voiceover_running_)
        .encode("assistive_touch_running", assistive_touch_running_)
        .encode("bold_text_enabled", bold_text_enabled_)
        .encode("guided_access_enabled", guided_access_enabled_);
}

// The keys must stay the same as those encode writes, or an encoded entry can't be read back.
SystemMonitorAccessibilityInfo SystemMonitorAccessibilityInfo::decode(const platform::json::Decoder& d) {
    return SystemMonitorAccessibilityInfo(
        d.required<std::string>("voiceover_running"), d.required<std::string>("assistive_touch_running"),
        d.required<std::string>("bold_text_enabled"), d.required<std::string>("guided_access_enabled"));
}

} // namespace analytics
