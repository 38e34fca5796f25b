#pragma once
// The values a video's measurement and analytics collectors report, passed through as the
// service sent them: the audience-meter block "oztam" and the tag-manager block "dataLayer".
#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Decoder.hpp"

namespace restkit {

struct VideoAnalytics {
    using Text = std::optional<std::string>;

    Text oztamPublisherId;
    Text oztamMediaId;
    Text oztamClassification;
    Text oztamSeriesName;
    Text oztamSeriesId;
    Text oztamEpisodeName;
    Text oztamEpisodeId;
    Text oztamChannel;
    Text oztamUrl;
    std::optional<std::uint64_t> oztamMediaDuration;
    Text oztamMediaType;
    Text dataLayerId;
    Text dataLayerContentType;
    Text dataLayerContentSource;
    Text dataLayerUri;
    Text dataLayerProgramName;
    Text dataLayerProgramId;
    Text dataLayerdSeriesName; // sic: the extra "d" is the field's name
    Text dataLayerSeriesId;
    Text dataLayerEpisodeName;
    Text dataLayerEpisodeId;
    Text dataLayerLanguage;
    Text dataLayerCanonicalUrl;
    Text dataLayerCategories;
    Text dataLayerClassification;
    Text dataLayerMediaDuration;
    Text dataLayerCaptionAvailable;
    Text dataLayerStreamType;
    Text dataLayerVideoType;
    Text dataLayerTitleTitle;

    VideoAnalytics(Text oztamPublisherId, Text oztamMediaId, Text oztamClassification, Text oztamSeriesName,
                   Text oztamSeriesId, Text oztamEpisodeName, Text oztamEpisodeId, Text oztamChannel,
                   Text oztamUrl, std::optional<std::uint64_t> oztamMediaDuration, Text oztamMediaType,
                   Text dataLayerId, Text dataLayerContentType, Text dataLayerContentSource,
                   Text dataLayerUri, Text dataLayerProgramName, Text dataLayerProgramId,
                   Text dataLayerdSeriesName, Text dataLayerSeriesId, Text dataLayerEpisodeName,
                   Text dataLayerEpisodeId, Text dataLayerLanguage, Text dataLayerCanonicalUrl,
                   Text dataLayerCategories, Text dataLayerClassification, Text dataLayerMediaDuration,
                   Text dataLayerCaptionAvailable, Text dataLayerStreamType, Text dataLayerVideoType,
                   Text dataLayerTitleTitle);

    // Fails only when the value is not an object; inside it, every unusable value (a
    // missing block, a null, a wrong type) leaves just that field absent.
    static VideoAnalytics decode(const platform::json::Decoder& d);
};

} // namespace restkit
