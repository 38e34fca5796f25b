#pragma once
// The accessibility switches of one remote log entry, each "true" or "false" as the
// device facts give it when built.
#include <string>

#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"

namespace analytics {

class SystemMonitorAccessibilityInfo {
public:
    // Reads the four switches now.
    SystemMonitorAccessibilityInfo();
    SystemMonitorAccessibilityInfo(std::string voiceover_running, std::string assistive_touch_running,
                                   std::string bold_text_enabled, std::string guided_access_enabled);

    const std::string& voiceover_running() const { return voiceover_running_; }
    const std::string& assistive_touch_running() const { return assistive_touch_running_; }
    const std::string& bold_text_enabled() const { return bold_text_enabled_; }
    const std::string& guided_access_enabled() const { return guided_access_enabled_; }

    void encode(platform::json::ObjectEncoder& e) const;
    static SystemMonitorAccessibilityInfo decode(const platform::json::Decoder& d);

private:
    std::string voiceover_running_;
    std::string assistive_touch_running_;
    std::string bold_text_enabled_;
    std::string guided_access_enabled_;
};

} // namespace analytics
