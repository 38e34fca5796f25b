/*
 * Reads a video's two measurement blocks, "oztam" and "dataLayer", out of one JSON object into a
 * flat record of optional fields. decode looks each block up once, reads its keys leniently and
 * hands the results to the constructor, which moves them into the fields. Nearly all parameters
 * share the type Text, so their order is what ties a key to its field: the compiler accepts two
 * swapped arguments without a word.
 */
#include "restkit/src/tovix/Video/VideoAnalytics.hpp"

namespace restkit {

// The parameters carry the fields' names, so in each initializer the name outside the parentheses
// is the field and the one inside is the parameter. Code added to the body would see the
// parameters, whose text has already been moved out.
VideoAnalytics::VideoAnalytics(Text oztamPublisherId, Text oztamMediaId, Text oztamClassification,
                               Text oztamSeriesName, Text oztamSeriesId, Text oztamEpisodeName,
                               Text oztamEpisodeId, Text oztamChannel, Text oztamUrl,
                               std::optional<std::uint64_t> oztamMediaDuration, Text oztamMediaType,
                               Text dataLayerId, Text dataLayerContentType, Text dataLayerContentSource,
                               Text dataLayerUri, Text dataLayerProgramName, Text dataLayerProgramId,
                               Text dataLayerdSeriesName, Text dataLayerSeriesId, Text dataLayerEpisodeName,
                               Text dataLayerEpisodeId, Text dataLayerLanguage, Text dataLayerCanonicalUrl,
                               Text dataLayerCategories, Text dataLayerClassification,
                               Text dataLayerMediaDuration, Text dataLayerCaptionAvailable,
                               Text dataLayerStreamType, Text dataLayerVideoType, Text dataLayerTitleTitle)
    : oztamPublisherId(std::move(oztamPublisherId)), oztamMediaId(std::move(oztamMediaId)),
      oztamClassification(std::move(oztamClassification)), oztamSeriesName(std::move(oztamSeriesName)),
      oztamSeriesId(std::move(oztamSeriesId)), oztamEpisodeName(std::move(oztamEpisodeName)),
      oztamEpisodeId(std::move(oztamEpisodeId)), oztamChannel(std::move(oztamChannel)),
      oztamUrl(std::move(oztamUrl)), oztamMediaDuration(oztamMediaDuration),
      oztamMediaType(std::move(oztamMediaType)), dataLayerId(std::move(dataLayerId)),
      dataLayerContentType(std::move(dataLayerContentType)),
      dataLayerContentSource(std::move(dataLayerContentSource)), dataLayerUri(std::move(dataLayerUri)),
      dataLayerProgramName(std::move(dataLayerProgramName)),
      dataLayerProgramId(std::move(dataLayerProgramId)),
      dataLayerdSeriesName(std::move(dataLayerdSeriesName)), dataLayerSeriesId(std::move(dataLayerSeriesId)),
      dataLayerEpisodeName(std::move(dataLayerEpisodeName)),
      dataLayerEpisodeId(std::move(dataLayerEpisodeId)), dataLayerLanguage(std::move(dataLayerLanguage)),
      dataLayerCanonicalUrl(std::move(dataLayerCanonicalUrl)),
      dataLayerCategories(std::move(dataLayerCategories)),
      dataLayerClassification(std::move(dataLayerClassification)),
      dataLayerMediaDuration(std::move(dataLayerMediaDuration)),
      dataLayerCaptionAvailable(std::move(dataLayerCaptionAvailable)),
      dataLayerStreamType(std::move(dataLayerStreamType)), dataLayerVideoType(std::move(dataLayerVideoType)),
      dataLayerTitleTitle(std::move(dataLayerTitleTitle)) {}

VideoAnalytics VideoAnalytics::decode(const platform::json::Decoder& d) {
    if (!d.isObject())
        d.failTypeMismatch("Dictionary");
    // A block that is missing or not an object leaves all of its fields absent.
    auto block = [&](std::string_view key) -> std::optional<platform::json::Decoder> {
        // Two checks are needed: b says whether the key was found, isObject whether its value can
        // hold fields. With {"oztam":5} the first passes and the second does not, so the block
        // counts as missing.
        auto b = d.find(key);
        if (b && b->isObject())
            return b;
        return std::nullopt;
    };
    const auto oz = block("oztam");
    const auto dl = block("dataLayer");
    // The block is tested before it is dereferenced, so a missing block gives an absent field
    // instead of undefined behaviour.
    auto text = [](const std::optional<platform::json::Decoder>& b, std::string_view key) -> Text {
        return b ? b->lenient<std::string>(key) : std::nullopt;
    };
    // The arguments must follow the constructor's parameter order. Key and field names do not
    // always match: "d_captionsAvailable" fills dataLayerCaptionAvailable. "mediaDuration" is read
    // as an unsigned integer, "d_mediaDuration" as text.
    return VideoAnalytics(
        text(oz, "publisherId"), text(oz, "mediaId"), text(oz, "classification"), text(oz, "seriesName"),
        text(oz, "seriesId"), text(oz, "episodeName"), text(oz, "episodeId"), text(oz, "channel"),
        text(oz, "url"), oz ? oz->lenient<std::uint64_t>("mediaDuration") : std::nullopt,
        text(oz, "mediaType"), text(dl, "d_id"), text(dl, "d_contentType"), text(dl, "d_contentSource"),
        text(dl, "d_uri"), text(dl, "d_program_name"), text(dl, "d_program_id"), text(dl, "d_series_name"),
        text(dl, "d_series_id"), text(dl, "d_episode_name"), text(dl, "d_episode_id"), text(dl, "d_language"),
        text(dl, "d_canonicalUrl"), text(dl, "d_categories"), text(dl, "d_classification"),
        text(dl, "d_mediaDuration"), text(dl, "d_captionsAvailable"), text(dl, "d_streamType"),
        text(dl, "d_videoType"), text(dl, "d_title_title"));
}

} // namespace restkit
