#pragma once
// The event attributes of one remote log entry: three texts as the caller gives them.
#include <string>

#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"

namespace analytics {

class SystemMonitorEventInfo {
public:
    SystemMonitorEventInfo(std::string eventName, std::string eventSource, std::string eventDescription)
        : event_name_(std::move(eventName)), event_source_(std::move(eventSource)),
          event_description_(std::move(eventDescription)) {}

    const std::string& event_name() const { return event_name_; }
    const std::string& event_source() const { return event_source_; }
    const std::string& event_description() const { return event_description_; }

    void encode(platform::json::ObjectEncoder& e) const {
        e.encode("event_name", event_name_)
            .encode("event_source", event_source_)
            .encode("event_description", event_description_);
    }
    static SystemMonitorEventInfo decode(const platform::json::Decoder& d) {
        return SystemMonitorEventInfo(d.required<std::string>("event_name"),
                                      d.required<std::string>("event_source"),
                                      d.required<std::string>("event_description"));
    }

private:
    std::string event_name_;
    std::string event_source_;
    std::string event_description_;
};

} // namespace analytics
