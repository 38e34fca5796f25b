#pragma once
// One timed caption cue: seconds from the start of the media and its text, lines separated
// by "\n". Shared by reference between the service, its timers and its delegate.
#include <memory>
#include <optional>
#include <string>

namespace tovix {

class TXCaption {
public:
    double startTime = 0;
    double endTime = 0;
    std::optional<std::string> text;

    static std::shared_ptr<TXCaption> create(double startTime = 0, double endTime = 0,
                                             std::optional<std::string> text = std::nullopt) {
        auto caption = std::make_shared<TXCaption>();
        caption->startTime = startTime;
        caption->endTime = endTime;
        caption->text = std::move(text);
        return caption;
    }
};

using TXCaptionPtr = std::shared_ptr<TXCaption>;

} // namespace tovix
