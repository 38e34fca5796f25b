// The one WebVTT reader of the app, with the time and entity rules it shares with the
// legacy XML captions.
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionText.hpp"

#include <cstdint>
#include <limits>
#include <utility>

namespace tovix::captiontext {
namespace {

// The integer the leading digits spell, saturating instead of overflowing.
std::int32_t leadingInteger(std::string_view field) {
    // 64 bits leave room for one digit past the limit, so checking after each digit is enough.
    // Reading stops at the first other character: "07ab" gives 7, while "" and "-5" give 0.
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
    // Going through unsigned keeps the low 32 bits: 2147483648 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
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
        // i + extra is the index of the sequence's last byte, so a character cut off by the end of
        // the text is refused before it is read.
        if (i + extra >= s.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + k]);
            if ((n & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (n & 0x3F);
        }
        // Each length has a smallest code point it may carry. The bytes C0 80 decode to 0, below
        // 0x80, and are refused as overlong; surrogates and values past 0x10FFFF fail too.
        const std::uint32_t minimum = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
        if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

// Splits at ':' and '.' and fills hours, minutes, seconds and hundredths from the right, so
// "02:03.50" gives 0, 2, 3, 50 and thus 123.5. Missing leading fields count as zero, as do absent
// and empty texts.
double timeInterval(const std::optional<std::string_view>& text) {
    if (!text || text->empty())
        return 0;
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // Runs one step past the last character so that the final field is closed as well; the size
    // test comes first and keeps the index in range.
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
    // The hours and minutes products wrap on their own before the sum does: 1000000 hours make
    // 3600000000, which wraps to -694967296.
    const std::int32_t whole =
        wrap(static_cast<std::int64_t>(wrap(std::int64_t{parts[0]} * 3600)) + wrap(std::int64_t{parts[1]} * 60) +
             parts[2]);
    return static_cast<double>(whole) + parts[3] / 100.0;
}

std::string htmlEntityDecode(std::string text) {
    // One pass: what an entity gives is never read again, so "&amp;lt;" stays "&lt;".
    static constexpr std::pair<std::string_view, char> entities[] = {
        {"&quot;", '"'}, {"&apos;", '\''}, {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string out;
    out.reserve(text.size());
    const std::string_view in(text);
    for (std::size_t i = 0; i < in.size();) {
        bool matched = false;
        // A '&' that begins none of the entities is copied as it stands. So is an entity cut off
        // by the end of the text, since substr stops there and the comparison fails.
        if (in[i] == '&')
            for (const auto& [entity, character] : entities)
                if (in.substr(i, entity.size()) == entity) {
                    out += character;
                    i += entity.size();
                    matched = true;
                    break;
                }
        if (!matched)
            out += in[i++];
    }
    return out;
}

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The digits at the front of `s`, consumed; none when there are none or more than nine.
std::optional<std::int64_t> digits(std::string_view& s, std::size_t* count) {
    std::size_t n = 0;
    std::int64_t value = 0;
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') {
        // Nine digits bound the value at 999999999; even as hours turned into milliseconds that is
        // about 3.6e15, well within 64 bits. A tenth digit refuses the number.
        if (n == 9)
            return std::nullopt;
        value = value * 10 + (s[n] - '0');
        ++n;
    }
    if (n == 0)
        return std::nullopt;
    s.remove_prefix(n);
    *count = n;
    return value;
}

// One timestamp at the front of `s`, consumed.
std::optional<double> takeTimestamp(std::string_view& s) {
    // On failure `s` may already be partly consumed, so a caller must give up on it rather than
    // try another reading.
    std::size_t n1 = 0, n2 = 0, n3 = 0, nf = 0;
    auto first = digits(s, &n1);
    if (!first || s.empty() || s.front() != ':')
        return std::nullopt;
    s.remove_prefix(1);
    auto second = digits(s, &n2);
    if (!second || n2 != 2)
        return std::nullopt;
    std::int64_t hours = 0, minutes = *first, seconds = *second;
    // Only a second colon tells the two forms apart: the first number is minutes until then, and
    // hours from here on. Hours may have one to nine digits.
    if (!s.empty() && s.front() == ':') {
        s.remove_prefix(1);
        auto third = digits(s, &n3);
        if (!third || n3 != 2)
            return std::nullopt;
        hours = *first;
        minutes = *second;
        seconds = *third;
    } else if (n1 != 2) {
        return std::nullopt; // minutes alone are two digits
    }
    if (s.empty() || s.front() != '.')
        return std::nullopt;
    s.remove_prefix(1);
    auto fraction = digits(s, &nf);
    if (!fraction || nf != 3 || minutes > 59 || seconds > 59)
        return std::nullopt;
    // Summed in whole milliseconds so that only one division rounds: "01:02:03.500" gives 3723500
    // and then 3723.5.
    const std::int64_t ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + *fraction;
    return static_cast<double>(ms) / 1000.0;
}

// "start --> end" with optional settings after the end; none when malformed.
std::optional<std::pair<double, double>> timingLine(std::string_view line) {
    auto start = takeTimestamp(line);
    // At least one blank must stand on each side of the arrow.
    if (!start || line.empty() || !isBlank(line.front()))
        return std::nullopt;
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    if (line.substr(0, 3) != "-->")
        return std::nullopt;
    line.remove_prefix(3);
    if (line.empty() || !isBlank(line.front()))
        return std::nullopt;
    while (!line.empty() && isBlank(line.front()))
        line.remove_prefix(1);
    auto end = takeTimestamp(line);
    // Whatever follows the end time must be set off by a blank and is then ignored: "00:01.000 -->
    // 00:03.500 align:start" gives 1 and 3.5.
    if (!end || (!line.empty() && !isBlank(line.front())))
        return std::nullopt;
    return std::pair{*start, *end};
}

} // namespace

std::optional<double> vttTimestamp(std::string_view text) {
    auto t = takeTimestamp(text);
    // The whole text must be the timestamp; a single character left over refuses it.
    if (!t || !text.empty())
        return std::nullopt;
    return t;
}

std::vector<TXCaptionPtr> parseVtt(std::string_view data) {
    std::vector<TXCaptionPtr> captions;
    // One malformed sequence anywhere refuses the whole file, not just its cue.
    if (!isUtf8(data))
        return captions;
    // The byte order mark has to go, or the first line would not begin with the signature.
    if (data.substr(0, 3) == "\xEF\xBB\xBF")
        data.remove_prefix(3);
    // Blocks apart by empty lines: the header's, then cues (an optional identifier line, the
    // timing line, the text) and others (notes, styles, regions), which are skipped.
    enum class State { before, header, between, identified, skipping, text } state = State::before;
    std::string buffer;
    std::pair<double, double> timing{0, 0};
    // A cue with no text lines is kept too, with an empty string as its text. Clearing the buffer
    // keeps this text out of the next cue.
    const auto finish = [&] {
        captions.push_back(TXCaption::create(timing.first, timing.second, buffer));
        buffer.clear();
    };
    const auto startCue = [&](std::string_view line) {
        if (auto t = timingLine(line)) {
            timing = *t;
            state = State::text;
        } else {
            state = State::skipping; // a malformed timing refuses its cue
        }
    };
    std::size_t from = 0;
    while (from < data.size()) {
        std::size_t to = data.find_first_of("\r\n", from);
        if (to == std::string_view::npos)
            to = data.size();
        const std::string_view line = data.substr(from, to - from);
        // A line ends at "\r\n", "\n" or "\r".
        from = to + (data.substr(to, 2) == "\r\n" ? 2 : 1);
        const bool empty = line.empty();
        const bool arrow = line.find("-->") != std::string_view::npos;
        switch (state) {
        case State::before:
            // Lines are passed over until one carries the signature, alone or followed by a blank;
            // "WEBVTTX" does not count. Without such a line there are no cues.
            if (line.substr(0, 6) == "WEBVTT" && (line.size() == 6 || isBlank(line[6])))
                state = State::header;
            break;
        case State::header:
            if (empty)
                state = State::between;
            else if (arrow)
                startCue(line); // a cue right under the header line
            break;
        case State::between:
            if (empty)
                break;
            // A first line without an arrow may be a cue's identifier or the opening of a note;
            // the line after it decides.
            if (arrow)
                startCue(line);
            else
                state = State::identified;
            break;
        case State::identified:
            if (empty)
                state = State::between;
            else if (arrow)
                startCue(line);
            else
                state = State::skipping;
            break;
        // Only an empty line leads out, so an arrow inside a skipped block starts no cue.
        case State::skipping:
            if (empty)
                state = State::between;
            break;
        case State::text:
            if (empty) {
                finish();
                state = State::between;
            } else if (arrow) {
                finish(); // a timing line ends the cue before it
                startCue(line);
            } else {
                if (!buffer.empty())
                    buffer += "\n";
                // Decoded after the arrow test, which sees the raw line: "--&gt;" in a cue stays
                // text and is not taken for a timing line.
                buffer += htmlEntityDecode(std::string(line));
            }
            break;
        }
    }
    if (state == State::text)
        finish(); // the end of the data ends the last cue
    return captions;
}

// Roll-up captions repeat what is on screen and add to it, so a hit is a cue whose text contains
// the whole of the one before. The texts "A", "A B", "A B C", "A B C D" and "A B C D E" give four
// hits and count as live; fewer than five cues cannot.
bool checkIfLive(const std::vector<TXCaptionPtr>& captions) {
    std::string previous;
    int hits = 0;
    const std::size_t count = captions.size() < 12 ? captions.size() : 12;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = captions[i]->text.value_or("");
        // An empty previous text is left out because it would be found in any string and count as
        // a hit.
        if (!previous.empty() && text.find(previous) != std::string::npos)
            ++hits;
        previous = text;
    }
    return hits > 3;
}

} // namespace tovix::captiontext
