/*
 * Reads playlist items and picks stream addresses from them. An item reads its streams, and these
 * read one record per format, each record checking first that it has an object. Once read, a
 * format is asked for the address of one level, or for the best match walking the levels from
 * either end.
 */
#include "restkit/src/tovix/Playlist/PlaylistItem.hpp"

namespace restkit {

namespace {

// A record read from null is a missing value, anything else but an object a type mismatch.
void requireObject(const platform::json::Decoder& d) {
    if (d.isObject())
        return;
    if (d.isNull())
        throw platform::Error(platform::json::DecodingError::valueNotFound(
            "Dictionary", d.codingPath(),
            "Cannot get keyed decoding container -- found null value instead."));
    // Reached for text, numbers, lists and the like; null has already left with its own error.
    d.failTypeMismatch("Dictionary");
}

} // namespace

StreamInfo StreamInfo::decode(const platform::json::Decoder& d) {
    requireObject(d);
    // After the check nothing here fails, so an empty object gives a record with no address at
    // all.
    return StreamInfo(d.lenient<bool>("protected", false), d.lenient<std::string>("sd"),
                      d.lenient<std::string>("sd-low"), d.lenient<std::string>("720"),
                      d.lenient<std::string>("1080"));
}

std::vector<StreamInfo::StreamLevel> StreamInfo::highToLow() {
    // The one place that states the quality order; the reverse list is derived from it, so a new
    // level must be added here.
    return {StreamLevel::hd1080, StreamLevel::hd720, StreamLevel::sd, StreamLevel::sdLow};
}

std::vector<StreamInfo::StreamLevel> StreamInfo::lowToHigh() {
    auto levels = highToLow();
    return {levels.rbegin(), levels.rend()};
}

// Returns a reference into this record, so it must not outlive the record.
const std::optional<std::string>& StreamInfo::url(StreamLevel level) const {
    switch (level) {
    case StreamLevel::sd:
        return sd;
    case StreamLevel::sdLow:
        return sdLow;
    case StreamLevel::hd720:
        return hd720;
    // Leaves the switch for the return below, which gives the function a value on each path.
    case StreamLevel::hd1080:
        break;
    }
    return hd1080;
}

std::optional<std::string> StreamInfo::url(bool preferHighest) const {
    // With only "sd" and "720" present, true passes over hd1080 and returns the "720" address;
    // false passes over sdLow and returns "sd".
    for (StreamLevel level : preferHighest ? highToLow() : lowToHigh())
        if (const auto& address = url(level))
            return address;
    return std::nullopt;
}

Streams Streams::decode(const platform::json::Decoder& d) {
    requireObject(d);
    auto mpegdash = d.optional<StreamInfo>("mpegdash");
    auto fairplay = d.optional<StreamInfo>("fairplay");
    // Being present is enough: an "hls" object without addresses is accepted, so callers must
    // still expect no address from it.
    auto hls = d.required<StreamInfo>("hls");
    auto hlsV4 = d.optional<StreamInfo>("hls-latest");
    return Streams(std::move(mpegdash), std::move(fairplay), std::move(hls), std::move(hlsV4));
}

PlaylistItem PlaylistItem::decode(const platform::json::Decoder& d) {
    requireObject(d);
    auto type = d.required<ItemType>("type");
    auto streams = d.required<Streams>("streams");
    auto title = d.lenient<std::string>("title");
    auto captions = d.lenientPath<std::string>({"captions", "src-vtt"});
    auto warning = d.lenient<std::string>("warning");
    return PlaylistItem(type, std::move(streams), std::move(title), std::move(captions), std::move(warning));
}

} // namespace restkit
