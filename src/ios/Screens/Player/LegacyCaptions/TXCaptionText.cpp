// The one WebVTT reader of the app, with the time and entity rules it shares with the
// legacy XML captions.
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionText.hpp"

#include <cstdint>
#include <limits>

namespace tovix::captiontext {
namespace {

// The integer the leading digits spell, saturating instead of overflowing.
std::int32_t leadingInteger(std::string_view field) {
    std::int64_t value = 0;
    for (char c : field) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

// 32-bit arithmetic that wraps as the device's does, without undefined behaviour.
std::int32_t wrap(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

bool isUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (n & 0x3F);
        }
        const std::uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

double timeInterval(const std::optional<std::string_view>& text) {
    if (!text || text->empty())
        return 0;
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text->size(); ++i) {
        if (i == text->size() || (*text)[i] == ':' || (*text)[i] == '.') {
            fields.push_back(text->substr(start, i - start));
            start = i + 1;
        }
    }
    if (fields.size() > 4)
        fields.resize(4);
    std::int32_t parts[4] = {0, 0, 0, 0};
    const std::size_t offset = 4 - fields.size();
    for (std::size_t i = 0; i < fields.size(); ++i)
        parts[offset + i] = leadingInteger(fields[i]);
    const std::int32_t whole =
        wrap(static_cast<std::int64_t>(wrap(std::int64_t{parts[0]} * 3600)) + wrap(std::int64_t{parts[1]} * 60) +
             parts[2]);
    return static_cast<double>(whole) + parts[3] / 100.0;
}

std::string htmlEntityDecode(std::string text) {
    replaceAll(text, "&quot;", "\"");
    replaceAll(text, "&apos;", "'");
    replaceAll(text, "&amp;", "&");
    replaceAll(text, "&lt;", "<");
    replaceAll(text, "&gt;", ">");
    return text;
}

std::vector<TXCaptionPtr> parseVtt(std::string_view data) {
    std::vector<TXCaptionPtr> captions;
    if (!isUtf8(data))
        return captions;
    if (data.substr(0, 3) == "\xEF\xBB\xBF")
        data.remove_prefix(3);
    enum class State { header, timing, text } state = State::header;
    std::string buffer;
    double start = 0;
    double end = 0;
    std::size_t from = 0;
    while (from <= data.size()) {
        std::size_t to = data.find('\n', from);
        if (to == std::string_view::npos)
            to = data.size();
        std::string_view line = data.substr(from, to - from);
        from = to + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        switch (state) {
        case State::header:
            if (line.substr(0, 6) == "WEBVTT")
                state = State::timing;
            break;
        case State::timing: {
            const auto arrow = line.find("--> ");
            if (arrow == std::string_view::npos)
                break;
            start = timeInterval(line.substr(0, 11));
            end = timeInterval(line.substr(arrow + 4, 11));
            state = State::text;
            break;
        }
        case State::text:
            if (!line.empty()) {
                if (!buffer.empty())
                    buffer += "\n";
                buffer += htmlEntityDecode(std::string(line));
            } else {
                captions.push_back(TXCaption::create(start, end, buffer));
                buffer.clear();
                state = State::timing;
            }
            break;
        }
    }
    return captions;
}

bool checkIfLive(const std::vector<TXCaptionPtr>& captions) {
    std::string previous;
    int hits = 0;
    const std::size_t count = captions.size() < 12 ? captions.size() : 12;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = captions[i]->text.value_or("");
        if (!previous.empty() && text.find(previous) != std::string::npos)
            ++hits;
        previous = text;
    }
    return hits > 3;
}

} // namespace tovix::captiontext
