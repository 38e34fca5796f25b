#pragma once
// The cues of a WebVTT subtitle segment, as the simulated player draws them over the video
// when a legible option is selected. Times take both standard forms ("hh:mm:ss.ttt" with one
// or more hour digits, and "mm:ss.ttt"); a cue whose timing line is malformed is skipped with
// its text, the rest of the file still counts. Notes, styles and regions are passed over.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::media {

struct TextCue {
    double start = 0;
    double end = 0;
    std::string text; // lines joined by "\n", markup left as written
};

struct WebVttCues {
    // Texts above this size are refused rather than read.
    static constexpr std::size_t kMaxTextSize = 4 * 1024 * 1024;

    // None when the text is no WebVTT file (no "WEBVTT" header, or too long).
    static std::optional<std::vector<TextCue>> parse(std::string_view text);
    // One timestamp in seconds, or none when it is malformed.
    static std::optional<double> parseTime(std::string_view text);
};

} // namespace platform::media
