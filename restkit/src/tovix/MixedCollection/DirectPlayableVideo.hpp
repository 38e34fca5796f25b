#pragma once
// The video that playing an entry starts: in answers, the "_links" → "highlightVideo"
// link object of a show, a series or a video.
#include <optional>
#include <string>

#include "platform/json/Decoder.hpp"

namespace restkit {

struct DirectPlayableVideo {
    std::optional<std::string> id;
    std::optional<std::string> href;
    std::optional<std::string> playTitle;

    DirectPlayableVideo(std::optional<std::string> id, std::optional<std::string> href,
                        std::optional<std::string> playTitle)
        : id(std::move(id)), href(std::move(href)), playTitle(std::move(playTitle)) {}

    // Must be an object; each field is a string or absent and never fails the read.
    static DirectPlayableVideo decode(const platform::json::Decoder& d);
};

} // namespace restkit
