/*
 * Builds the analytics description of one playback moment from a video, the configuration and the
 * player's state. The cast-type constructor maps its argument to a playback route and delegates to
 * the route constructor, which fills the fields. That one reads the analytics texts through a
 * lambda that yields an empty optional when the video has no analytics block, then lets small
 * helpers choose between such a text, a value from the model and a default. The helpers hold no
 * state.
 */
#include "src/shared/Core/AnalyticsEventContext/MediaEventInfo.hpp"

#include "src/shared/Core/AudioDescriptionAvailableType.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

using analytics::ContentType;
using analytics::PredefinedContentType;
using analytics::StreamType;
using PlayBackRoute = analytics::MediaEventContext::PlayBackRoute;
using MediaPlaybackRoute = analytics::MediaEventContextProtocol::MediaPlaybackRoute;

namespace {

// Nothing below trims or tests texts for emptiness: an empty value is a value.

ContentType contenType(const std::optional<std::string>& text) {
    // A missing text means video; a text that names no predefined type is kept word for word as a
    // custom type.
    if (!text)
        return ContentType::predefined(PredefinedContentType::video);
    if (auto predefined = platform::fromRawValue<PredefinedContentType>(*text))
        return ContentType::predefined(*predefined);
    return ContentType::custom(*text);
}

// The analytics text wins; otherwise the number is written in decimal, 42 as "42", and with
// neither the id stays unset.
std::optional<std::string> programIdOf(const std::optional<std::string>& analyticsValue,
                                       std::optional<std::uint64_t> modelValue) {
    if (analyticsValue)
        return analyticsValue;
    if (modelValue)
        return std::to_string(*modelValue);
    return std::nullopt;
}

StreamType streamtype(const std::optional<std::string>& text, bool isLiveStream) {
    // A text that is present decides alone: "Live" gives vod even when isLiveStream is true, since
    // only the exact "live" matches.
    if (text)
        return *text == "live" ? StreamType::live : StreamType::vod;
    return isLiveStream ? StreamType::live : StreamType::vod;
}

std::optional<bool> captionsDisplayed(bool captionsEnabled, std::optional<bool> captionsAvailable) {
    if (!captionsAvailable)
        return std::nullopt;
    // Displayed needs both: enabled captions on a video that has none give false.
    return captionsEnabled ? *captionsAvailable : false;
}

MediaPlaybackRoute mapToPlaybackRoute(analytics::CastType castType) {
    switch (castType) {
    case analytics::CastType::false_:
        return MediaPlaybackRoute::known(PlayBackRoute::none);
    case analytics::CastType::airplay:
        return MediaPlaybackRoute::known(PlayBackRoute::airplay);
    case analytics::CastType::chromecast:
        return MediaPlaybackRoute::known(PlayBackRoute::chromeCast);
    case analytics::CastType::carplay:
        return MediaPlaybackRoute::known(PlayBackRoute::carPlay);
    }
    // The switch has no default, so a compiler can warn about an unhandled cast type; a value
    // outside the listed ones ends here as no route.
    return MediaPlaybackRoute::known(PlayBackRoute::none);
}

// Other spellings such as "True" or "1" count as unknown, which lets the caller fall back.
std::optional<bool> exactBool(const std::optional<std::string>& text) {
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

template <typename T> std::optional<T> orElse(const std::optional<T>& first, const std::optional<T>& second) {
    return first ? first : second;
}

} // namespace

MediaEventInfo::MediaEventInfo(
    const restkit::Video& model, const VelkConfig& velkConfig, const std::string& mediaTitle,
    analytics::Event::playbackTypeItem forPlaybackItemType, std::optional<double> currentTime,
    double durationTime, analytics::CastType castType, std::optional<analytics::LinkReferrer> linkReferrer,
    bool isLiveStream, bool captionsEnabled, bool triggeredByAutoplay,
    std::optional<bool> audioDescriptionTrackEnabled, std::optional<bool> audioDescriptionEnabled)
    : MediaEventInfo(model, velkConfig, mediaTitle, forPlaybackItemType, currentTime, durationTime,
                     mapToPlaybackRoute(castType), std::move(linkReferrer), isLiveStream, captionsEnabled,
                     triggeredByAutoplay, audioDescriptionTrackEnabled, audioDescriptionEnabled) {}

MediaEventInfo::MediaEventInfo(const restkit::Video& model, const VelkConfig& velkConfig,
                               const std::string& mediaTitle,
                               analytics::Event::playbackTypeItem forPlaybackItemType,
                               std::optional<double> currentTime, double durationTime,
                               MediaPlaybackRoute playbackRoute,
                               std::optional<analytics::LinkReferrer> linkReferrer, bool isLiveStream,
                               bool captionsEnabled, bool triggeredByAutoplay,
                               std::optional<bool> audioDescriptionTrackEnabled,
                               std::optional<bool> audioDescriptionEnabled)
    : fields() {
    // Static because the lambda returns a reference to it; the stated return type avoids copying a
    // string for each read.
    static const restkit::VideoAnalytics::Text none;
    const auto& block = model.analytics();
    auto value = [&](restkit::VideoAnalytics::Text restkit::VideoAnalytics::*member)
        -> const restkit::VideoAnalytics::Text& { return block ? (*block).*member : none; };
    using VA = restkit::VideoAnalytics;

    Fields& f = fields;
    // An unknown time is reported as 0, the same as the very start.
    f.elapsedSeconds = currentTime.value_or(0);
    f.streamType = streamtype(value(&VA::dataLayerStreamType), isLiveStream);
    f.playlistType = forPlaybackItemType;
    f.mediaDuration = durationTime;
    f.mediaType = analytics::MediaType::Video;
    f.appEnvironment = velkConfig.isProduction() ? "production" : "non production";
    f.contentType = contenType(value(&VA::dataLayerContentType));
    f.contentHref = value(&VA::oztamUrl);
    f.contentSource = analytics::ContentSource::tovix;
    f.largeContentTitle = value(&VA::dataLayerTitleTitle);
    f.contentId = value(&VA::dataLayerId);
    f.documentURI = value(&VA::dataLayerUri);
    f.programName = orElse(value(&VA::dataLayerProgramName), model.seriesTitle());
    f.seriesName = value(&VA::dataLayerdSeriesName);
    // mediaTitle is wrapped because orElse deduces one T from two optionals and would not accept a
    // plain string. As the title is a required argument, the episode name is set whatever the
    // analytics say.
    f.episodeName = orElse(value(&VA::dataLayerEpisodeName), std::optional(mediaTitle));
    f.classification = orElse(value(&VA::dataLayerClassification), value(&VA::oztamClassification));
    f.documentURL =
        orElse(value(&VA::dataLayerCanonicalUrl), std::optional(velkConfig.analyticsBaseUri + "/player"));
    f.programId = programIdOf(value(&VA::dataLayerProgramId), model.showId());
    f.seriesId = orElse(value(&VA::dataLayerSeriesId), value(&VA::oztamSeriesId));
    f.episodeId = value(&VA::dataLayerEpisodeId);
    // Must come before captionDisplayed, which reads f.captionAvailable. "false" here overrides a
    // model that says true; only a missing or unknown text takes the model's answer.
    f.captionAvailable = exactBool(value(&VA::dataLayerCaptionAvailable)).value_or(model.captionsAvailable());
    f.captionsEnabled = captionsEnabled;
    f.captionDisplayed = captionsDisplayed(captionsEnabled, f.captionAvailable);
    f.languauge = value(&VA::dataLayerLanguage).value_or("en-AU");
    f.category = value(&VA::dataLayerCategories);
    f.userConsent = SubprofilesManager::shared()->userConsent();
    f.mediaPlaybackRoute = std::move(playbackRoute);
    f.linkReferrer = std::move(linkReferrer);
    f.trigger = triggeredByAutoplay ? "autoplay" : "manual";
    f.screenType = "Show";
    // The event carries the raw text of the enum, copied into a string the object owns.
    f.audioDescriptionAvailable = std::string(
        platform::rawValue(model.audioDescriptionAvailable() ? AudioDescriptionAvailableType::availableEnglish
                                                             : AudioDescriptionAvailableType::notAvailable));
    f.audioDescriptionTrackEnabled = audioDescriptionTrackEnabled;
    f.audioDescriptionEnabled = audioDescriptionEnabled;
}

} // namespace tovix
