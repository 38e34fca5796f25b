/*
 * Turns subtitle text into timed cues, working on string views into the caller's text and copying
 * characters when a cue's lines are joined. parse checks the size and the header, splits the text
 * into lines, then walks the blocks between blank lines and hands both sides of the arrow to
 * parseTime. The take helpers eat from the front of the view they are given, so parseTime reads a
 * timestamp field by field and can tell at the end whether something was left over.
 */
#include "platform/media/WebVttCues.hpp"

#include <cctype>

namespace platform::media {
namespace {

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A run of digits at the front of s, taken off it; none when s starts with no digit or the run
// is longer than `maxDigits`.
std::optional<long long> takeDigits(std::string_view& s, std::size_t minDigits, std::size_t maxDigits) {
    std::size_t n = 0;
    while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n])))
        ++n;
    // s is still whole at this point, so a refused run consumes nothing. The 9 digits parseTime
    // allows at most keep the value below 1,000,000,000, and that many hours in seconds still fit
    // a long long.
    if (n < minDigits || n > maxDigits)
        return std::nullopt;
    long long value = 0;
    for (std::size_t i = 0; i < n; ++i)
        value = value * 10 + (s[i] - '0');
    s.remove_prefix(n);
    return value;
}

bool takeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c)
        return false;
    s.remove_prefix(1);
    return true;
}

// The views point into text, which has to outlive them. A closing newline adds no empty last line:
// "a\n\nb\n" gives a, an empty line and b.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

} // namespace

// "1:02:03.500" gives the fields 1, 2 and 3, so 3600 + 120 + 3 + 0.5 = 3723.5. Anything left after
// the three millisecond digits refuses the whole timestamp, as do minutes or seconds above 59.
std::optional<double> WebVttCues::parseTime(std::string_view text) {
    auto s = trimmed(text);
    // The first field is hours when three fields follow, else minutes.
    auto first = takeDigits(s, 1, 9);
    if (!first || !takeChar(s, ':'))
        return std::nullopt;
    auto second = takeDigits(s, 2, 2);
    if (!second)
        return std::nullopt;
    long long hours = 0, minutes = 0, secs = 0;
    if (takeChar(s, ':')) {
        auto third = takeDigits(s, 2, 2);
        if (!third)
            return std::nullopt;
        hours = *first;
        minutes = *second;
        secs = *third;
    } else {
        if (*first > 99)
            return std::nullopt; // minutes are two digits at most in the short form
        minutes = *first;
        secs = *second;
    }
    if (!takeChar(s, '.'))
        return std::nullopt;
    auto millis = takeDigits(s, 3, 3);
    if (!millis || !s.empty() || minutes > 59 || secs > 59)
        return std::nullopt;
    return static_cast<double>(hours * 3600 + minutes * 60 + secs) + static_cast<double>(*millis) / 1000.0;
}

std::optional<std::vector<TextCue>> WebVttCues::parse(std::string_view text) {
    if (text.size() > kMaxTextSize)
        return std::nullopt;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    auto lines = linesOf(text);
    if (lines.empty() || lines[0].substr(0, 6) != "WEBVTT" ||
        (lines[0].size() > 6 && lines[0][6] != ' ' && lines[0][6] != '\t'))
        return std::nullopt;

    std::vector<TextCue> cues;
    std::size_t i = 1;
    while (i < lines.size()) {
        // A block runs to the next blank line.
        while (i < lines.size() && trimmed(lines[i]).empty())
            ++i;
        std::size_t begin = i;
        while (i < lines.size() && !trimmed(lines[i]).empty())
            ++i;
        if (begin == i)
            break;
        std::size_t timing = begin;
        if (lines[timing].find("-->") == std::string_view::npos && timing + 1 < i)
            ++timing; // a cue identifier
        auto arrow = lines[timing].find("-->");
        if (arrow == std::string_view::npos)
            continue; // NOTE, STYLE, REGION or stray text
        auto startText = lines[timing].substr(0, arrow);
        // Trimmed before the search below, or the blank after the arrow would be found first and
        // the end time would come out empty.
        auto rest = trimmed(lines[timing].substr(arrow + 3));
        auto endText = rest.substr(0, rest.find_first_of(" \t")); // cue settings follow
        auto start = parseTime(startText);
        auto end = parseTime(endText);
        // A cue may end at the moment it starts. i is already past the block, so continue goes on
        // with the next one.
        if (!start || !end || *end < *start)
            continue;
        TextCue cue{*start, *end, {}};
        // A timing line with nothing under it still gives a cue, with empty text.
        for (std::size_t k = timing + 1; k < i; ++k) {
            if (!cue.text.empty())
                cue.text += '\n';
            cue.text += lines[k];
        }
        cues.push_back(std::move(cue));
    }
    return cues;
}

} // namespace platform::media
