#pragma once
// The status tag the catalogue attaches to a video or a show: a display text and a colour theme.
#include <string>

#include "platform/core/RawValue.hpp"
#include "platform/json/Decoder.hpp"

namespace restkit {

enum class StatusTheme { default_, live };
VELK_RAW_VALUES(StatusTheme, {StatusTheme::default_, "default"}, {StatusTheme::live, "live"});

struct Status {
    std::string title;
    StatusTheme theme;

    Status(std::string title, StatusTheme theme) : title(std::move(title)), theme(theme) {}

    // "title" and "theme" required strings; a theme text that names no case ("breaking",
    // "Live") is the default theme, never a failure.
    static Status decode(const platform::json::Decoder& d);
};

} // namespace restkit
