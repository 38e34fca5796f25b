/*
 * Turns playlist text into an HlsPlaylist in one forward pass over its lines. Tag lines fill
 * playlist fields or leave a pending variant or duration, and the next URI line completes it into
 * a variant or segment. The small parsers return an empty optional on bad input, which the pass
 * turns into a failure with a message, so a caller gets either a whole playlist or none. Checks
 * that need the full text, such as leftovers and a mix of variants and segments, run after the
 * last line.
 */
#include "platform/media/HlsPlaylist.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>

namespace platform::media {

namespace {

using Attributes = std::map<std::string, std::string>;

// Bounds that keep a hostile playlist from costing more than a real one.
constexpr std::size_t kMaxLines = 500'000;
constexpr std::size_t kMaxAttributes = 64;

// Also drops a trailing '\r', so lines ending in CRLF read the same as those ending in LF.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// NAME=VALUE pairs separated by commas; quoted values may hold commas. Empty optional when
// the list is malformed (an unterminated quote, a pair without "=", too many pairs).
std::optional<Attributes> parseAttributes(std::string_view s) {
    Attributes out;
    std::size_t i = 0;
    // In A=1,B="x,y" the first round leaves i at 4, and the second takes x,y whole because the
    // closing quote, not a comma, ends the value.
    while (i < s.size()) {
        auto eq = s.find('=', i);
        if (eq == std::string_view::npos)
            return std::nullopt;
        auto name = trim(s.substr(i, eq - i));
        if (name.empty())
            return std::nullopt;
        std::size_t j = eq + 1;
        std::string value;
        if (j < s.size() && s[j] == '"') {
            auto close = s.find('"', j + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            value = std::string(s.substr(j + 1, close - j - 1));
            j = close + 1;
            j = j < s.size() && s[j] == ',' ? j + 1 : j;
            // After a closing quote only a comma or the end may follow. When a comma was skipped,
            // s[j - 1] is that comma; otherwise it is the quote, and the text after it is refused.
            if (j < s.size() && s[j - 1] != ',')
                return std::nullopt;
        } else {
            auto comma = s.find(',', j);
            auto end = comma == std::string_view::npos ? s.size() : comma;
            value = std::string(trim(s.substr(j, end - j)));
            j = comma == std::string_view::npos ? s.size() : comma + 1;
        }
        // Once 64 names are held a further pair fails, even one that repeats a name; below that a
        // repeated name overwrites the earlier value.
        if (out.size() >= kMaxAttributes)
            return std::nullopt;
        out[std::string(name)] = std::move(value);
        i = j;
    }
    return out;
}

std::optional<double> parseNumber(std::string_view s) {
    s = trim(s);
    if (s.empty() || s.size() > 32)
        return std::nullopt;
    std::string text(s);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    // The end check refuses trailing text such as 6s; strtod also reads inf and nan, which the
    // finite check refuses. Never returning a negative lets parse use -1 for no pending duration.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0)
        return std::nullopt;
    return v;
}

std::optional<std::int64_t> parseInteger(std::string_view s) {
    s = trim(s);
    // Eighteen digits reach at most 999999999999999999, which fits std::int64_t, so the loop below
    // cannot overflow. A sign is refused as a non-digit.
    if (s.empty() || s.size() > 18)
        return std::nullopt;
    std::int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<std::string> attribute(const Attributes& a, const char* name) {
    auto it = a.find(name);
    if (it == a.end())
        return std::nullopt;
    return it->second;
}

std::vector<std::string> splitCommas(const std::string& s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    // i may equal s.size() after a trailing comma; that last part is empty and dropped, so a,,b,
    // gives a and b.
    while (i <= s.size()) {
        auto comma = s.find(',', i);
        auto end = comma == std::string::npos ? s.size() : comma;
        auto part = trim(std::string_view(s).substr(i, end - i));
        if (!part.empty())
            out.emplace_back(part);
        if (comma == std::string::npos)
            break;
        i = comma + 1;
    }
    return out;
}

} // namespace

// Finite for a playlist as parse returned it, since parse refuses a sum that is not; no segments
// give 0.
double HlsPlaylist::totalDuration() const {
    double sum = 0;
    for (const auto& s : segments)
        sum += s.duration;
    return sum;
}

Result<HlsPlaylist, std::string> HlsPlaylist::parse(std::string_view text) {
    using R = Result<HlsPlaylist, std::string>;
    if (text.size() > kMaxTextSize)
        return R::failure("playlist too large");
    if (text.find('\0') != std::string_view::npos)
        return R::failure("playlist holds a NUL byte");
    // The UTF-8 byte order mark would otherwise sit before #EXTM3U and fail the header comparison.
    if (startsWith(text, "\xEF\xBB\xBF"))
        text.remove_prefix(3);

    HlsPlaylist p;
    bool sawHeader = false;
    bool sawSegmentTags = false;
    std::optional<HlsVariant> pendingVariant;
    // A duration waiting for its URI line; negative when none is.
    double pendingDuration = -1;
    std::size_t lines = 0;

    std::size_t pos = 0;
    // The last line may lack a newline: pos then goes one past the size, which ends the loop. For
    // the three characters a, newline, b it runs through 0, 2 and 4.
    while (pos <= text.size()) {
        auto nl = text.find('\n', pos);
        auto raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        if (++lines > kMaxLines)
            return R::failure("too many lines");
        auto line = trim(raw);
        if (line.empty())
            continue;
        // Blank lines may come before the header, but the first line with text must be exactly
        // #EXTM3U.
        if (!sawHeader) {
            if (line != "#EXTM3U")
                return R::failure("no #EXTM3U header");
            sawHeader = true;
            continue;
        }
        if (line[0] == '#') {
            if (startsWith(line, "#EXT-X-STREAM-INF:")) {
                auto attrs = parseAttributes(line.substr(18));
                if (!attrs)
                    return R::failure("bad EXT-X-STREAM-INF attributes");
                HlsVariant v;
                auto bw = attribute(*attrs, "BANDWIDTH");
                auto bandwidth = bw ? parseInteger(*bw) : std::nullopt;
                if (!bandwidth)
                    return R::failure("EXT-X-STREAM-INF without a BANDWIDTH");
                v.bandwidth = *bandwidth;
                v.resolution = attribute(*attrs, "RESOLUTION");
                v.audioGroup = attribute(*attrs, "AUDIO");
                v.subtitlesGroup = attribute(*attrs, "SUBTITLES");
                pendingVariant = std::move(v);
            } else if (startsWith(line, "#EXT-X-MEDIA:")) {
                // The colon in the matched prefix keeps EXT-X-MEDIA-SEQUENCE out of this branch;
                // 13 is the length of that prefix.
                auto attrs = parseAttributes(line.substr(13));
                if (!attrs)
                    return R::failure("bad EXT-X-MEDIA attributes");
                HlsRendition r;
                auto type = attribute(*attrs, "TYPE");
                auto group = attribute(*attrs, "GROUP-ID");
                auto name = attribute(*attrs, "NAME");
                if (!type || !group || !name)
                    return R::failure("EXT-X-MEDIA needs TYPE, GROUP-ID and NAME");
                r.type = *type;
                r.groupId = *group;
                r.name = *name;
                r.language = attribute(*attrs, "LANGUAGE");
                if (auto c = attribute(*attrs, "CHARACTERISTICS"))
                    r.characteristics = splitCommas(*c);
                r.isDefault = attribute(*attrs, "DEFAULT") == std::optional<std::string>("YES");
                r.autoselect = attribute(*attrs, "AUTOSELECT") == std::optional<std::string>("YES");
                r.uri = attribute(*attrs, "URI");
                p.renditions.push_back(std::move(r));
            } else if (startsWith(line, "#EXTINF:")) {
                auto rest = line.substr(8);
                auto comma = rest.find(',');
                auto d = parseNumber(rest.substr(0, comma));
                if (!d)
                    return R::failure("bad EXTINF duration");
                pendingDuration = *d;
                sawSegmentTags = true;
            } else if (startsWith(line, "#EXT-X-TARGETDURATION:")) {
                auto d = parseInteger(line.substr(22));
                if (!d)
                    return R::failure("bad EXT-X-TARGETDURATION");
                p.targetDuration = static_cast<double>(*d);
                sawSegmentTags = true;
            } else if (startsWith(line, "#EXT-X-MEDIA-SEQUENCE:")) {
                auto s = parseInteger(line.substr(22));
                if (!s)
                    return R::failure("bad EXT-X-MEDIA-SEQUENCE");
                // Segment numbers are computed from mediaSequence as segments are added, so a
                // later change would leave earlier ones numbered from the old value.
                if (!p.segments.empty())
                    return R::failure("EXT-X-MEDIA-SEQUENCE after the first segment");
                p.mediaSequence = *s;
            } else if (line == "#EXT-X-ENDLIST") {
                p.endList = true;
            }
            continue; // comments and tags this reader does not use
        }
        // A URI line.
        if (pendingVariant) {
            pendingVariant->uri = std::string(line);
            p.variants.push_back(std::move(*pendingVariant));
            pendingVariant.reset();
        } else if (pendingDuration >= 0) {
            HlsSegment s;
            s.duration = pendingDuration;
            s.uri = std::string(line);
            // With a media sequence of 10, the first three segments get 10, 11 and 12.
            s.sequence = p.mediaSequence + static_cast<std::int64_t>(p.segments.size());
            p.segments.push_back(std::move(s));
            pendingDuration = -1;
        } else {
            return R::failure("URI without EXTINF or EXT-X-STREAM-INF");
        }
    }
    if (!sawHeader)
        return R::failure("no #EXTM3U header");
    if (pendingVariant)
        return R::failure("EXT-X-STREAM-INF without a URI");
    if (pendingDuration >= 0)
        return R::failure("EXTINF without a URI");
    // A target duration alone counts as a segment tag, so a playlist with variants that carries
    // one is refused.
    if (!p.variants.empty() && sawSegmentTags)
        return R::failure("both variants and segments");
    p.kind = p.variants.empty() ? Kind::media : Kind::master;
    if (p.kind == Kind::media && p.segments.empty() && p.endList)
        return R::failure("a finished playlist without segments");
    // Each duration is finite, their sum need not be; every position and duration reads it.
    double total = 0;
    for (const auto& segment : p.segments)
        total += segment.duration;
    // Two durations of 1e308 each pass parseNumber, yet their sum overflows to infinity.
    if (!std::isfinite(total))
        return R::failure("segment durations without a finite sum");
    // A media playlist may be empty while not ended, but it needs a rendition or a non-zero target
    // duration: a header followed by a target duration of 6 passes, a header alone fails.
    if (p.kind == Kind::media && p.segments.empty() && p.renditions.empty() && p.targetDuration == 0)
        return R::failure("neither variants nor segments");
    return R::success(std::move(p));
}

} // namespace platform::media
