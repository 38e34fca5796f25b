#pragma once
// Reads the values the audience-meter reporter needs out of a media context. A missing
// key and a value of another kind read alike, as absent; enumeration keys hold the
// values themselves, so their raw texts read as absent too.
#include <optional>
#include <string>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/ConnectionType.hpp"
#include "analytics/src/Core/Event.hpp"
#include "analytics/src/Core/StreamType.hpp"

namespace analytics {

struct OZTamContextMapper {
    std::optional<std::string> mediaId(const ContextDictionary& context) const;
    // "" when absent.
    std::string url(const ContextDictionary& context) const;
    std::optional<std::string> episodeName(const ContextDictionary& context) const;
    std::optional<std::string> showName(const ContextDictionary& context) const;
    std::optional<std::string> showHouseNumber(const ContextDictionary& context) const;
    std::optional<std::string> classification(const ContextDictionary& context) const;
    std::optional<std::string> channel(const ContextDictionary& context) const;
    // Seconds, narrowed to single precision as the meter takes it.
    std::optional<float> totalDuration(const ContextDictionary& context) const;
    // "MediaElapsedSeconds", else "MediaTime" read as a decimal number.
    std::optional<double> elapsed(const ContextDictionary& context) const;
    // Past 98 % of the total duration (strictly); absent without both values.
    std::optional<bool> endOfMedia(const ContextDictionary& context) const;
    // "live", "vod", or "" when absent.
    std::string streamType(const ContextDictionary& context) const;
    std::optional<StreamType> mediaStreamType(const ContextDictionary& context) const;
    std::optional<Event::playbackTypeItem> playItem(const ContextDictionary& context) const;
    std::optional<ConnectionType> connectionType(const ContextDictionary& context) const;
    std::optional<Event::seekActionAttribute> seekActionType(const ContextDictionary& context) const;
};

} // namespace analytics
