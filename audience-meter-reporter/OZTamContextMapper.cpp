/*
 * Turns an untyped media context into the typed values the audience meter needs. The methods keep
 * no state and read the dictionary afresh on each call, as text, as a number or as a boxed
 * enumeration value. Two answers are derived from others: streamType names the result of
 * mediaStreamType, and endOfMedia divides elapsed by the total. Absence is passed on as an empty
 * optional, except by url and streamType, which give an empty string.
 */
#include "audience-meter-reporter/OZTamContextMapper.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "analytics/src/Core/MediaEventContext.hpp"

namespace analytics {

namespace {

std::string key(MediaInfoKey k) {
    return std::string(rawValue(k));
}

std::optional<std::string> text(const ContextDictionary& context, MediaInfoKey k) {
    return contextString(context, key(k));
}

// A finite decimal number taking the whole text ("42.5", "-3", "1e2", "+7"); no spaces.
std::optional<double> decimalNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    // std::from_chars takes a leading minus but no plus, so the plus is skipped by hand: "+7" is
    // parsed as "7". A minus right after it is refused, or "+-7" would read as -7.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return std::nullopt;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Parsing stops at the first character that does not fit, so the end check is what refuses
    // "42.5s". The finite check is needed because "inf" and "nan" parse without an error; empty
    // text fails with one.
    if (ec != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> totalSeconds(const ContextDictionary& context) {
    return contextNumber(context, key(MediaInfoKey::MediaTotalTime));
}

} // namespace

std::optional<std::string> OZTamContextMapper::mediaId(const ContextDictionary& context) const {
    return text(context, MediaInfoKey::MediaId);
}

std::string OZTamContextMapper::url(const ContextDictionary& context) const {
    return text(context, MediaInfoKey::Href).value_or("");
}

std::optional<std::string> OZTamContextMapper::episodeName(const ContextDictionary& context) const {
    return text(context, MediaInfoKey::EpisodeName);
}

std::optional<std::string> OZTamContextMapper::showName(const ContextDictionary& context) const {
    return text(context, MediaInfoKey::ShowName);
}

std::optional<std::string> OZTamContextMapper::showHouseNumber(const ContextDictionary& context) const {
    return text(context, MediaInfoKey::ShowHouseNumber);
}

std::optional<std::string> OZTamContextMapper::classification(const ContextDictionary& context) const {
    return text(context, MediaInfoKey::Classification);
}

std::optional<std::string> OZTamContextMapper::channel(const ContextDictionary& context) const {
    return text(context, MediaInfoKey::ChannelName);
}

std::optional<float> OZTamContextMapper::totalDuration(const ContextDictionary& context) const {
    auto seconds = totalSeconds(context);
    if (!seconds)
        return std::nullopt;
    // Beyond the float range the narrowing gives an infinity, never undefined behaviour.
    constexpr double largest = std::numeric_limits<float>::max();
    // For example 1e39 exceeds the largest float, about 3.4e38, and becomes infinity. A NaN fails
    // both comparisons and passes through the cast as NaN.
    if (*seconds > largest)
        return std::numeric_limits<float>::infinity();
    if (*seconds < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float>(*seconds);
}

std::optional<double> OZTamContextMapper::elapsed(const ContextDictionary& context) const {
    // The number wins when both keys are present. A MediaTime that is not a plain decimal, such as
    // "1:30", gives an absent result and not zero.
    if (auto seconds = contextNumber(context, key(MediaInfoKey::MediaElapsedSeconds)))
        return seconds;
    if (auto time = text(context, MediaInfoKey::MediaTime))
        return decimalNumber(*time);
    return std::nullopt;
}

std::optional<bool> OZTamContextMapper::endOfMedia(const ContextDictionary& context) const {
    // Uses the total in double precision, not the narrowed totalDuration. With a total of 120, 118
    // seconds give about 0.983 and count as the end, while 117 give 0.975 and do not.
    auto done = elapsed(context);
    auto total = totalSeconds(context);
    if (!done || !total)
        return std::nullopt;
    // A zero total with time played counts as the end (an infinite ratio); 0 of 0 does not.
    return *done / *total > 0.98;
}

std::string OZTamContextMapper::streamType(const ContextDictionary& context) const {
    auto type = mediaStreamType(context);
    if (!type)
        return "";
    // Every stream type other than live is named "vod"; only a missing one gives the empty string.
    return *type == StreamType::live ? "live" : "vod";
}

std::optional<StreamType> OZTamContextMapper::mediaStreamType(const ContextDictionary& context) const {
    return contextValue<StreamType>(context, key(MediaInfoKey::StreamType));
}

std::optional<Event::playbackTypeItem> OZTamContextMapper::playItem(const ContextDictionary& context) const {
    return contextValue<Event::playbackTypeItem>(context, key(MediaInfoKey::PlaybackItemTypeKey));
}

std::optional<ConnectionType> OZTamContextMapper::connectionType(const ContextDictionary& context) const {
    return contextValue<ConnectionType>(context, key(MediaInfoKey::ConnectionType));
}

std::optional<Event::seekActionAttribute>
OZTamContextMapper::seekActionType(const ContextDictionary& context) const {
    return contextValue<Event::seekActionAttribute>(context, key(MediaInfoKey::ContentSeekActionType));
}

} // namespace analytics
