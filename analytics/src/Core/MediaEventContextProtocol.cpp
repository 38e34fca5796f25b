/*
 * Turns an adopter's answers into the media dictionary. A single pass asks the virtual getters in
 * turn and writes their answers into a local dictionary under the raw text of the matching key.
 * Plain answers are written as they come, apart from the duration, and absent optional ones leave
 * their key out, except the channel and the link, which fall back to "-". The finished dictionary
 * is then moved through the consent step, whose result is returned. Nothing is kept between calls.
 */
#include "analytics/src/Core/MediaEventContextProtocol.hpp"

#include "analytics/src/Core/UserEventContext.hpp"

namespace analytics {

ContextDictionary MediaEventContextProtocol::eventContext() const {
    using K = MediaEventContext::InfoKey;
    using EK = MediaEventContext::EventKey;
    using GFK = MediaEventContext::InfoKeyGFK;
    ContextDictionary out;
    // The key is generic because callers pass keys of several enums. Only an absent value is
    // skipped; a present but empty text is still written.
    auto text = [&](auto key, const std::optional<std::string>& v) {
        if (v)
            out.set(rawString(key), *v);
    };
    // Tests presence, not truth: an answer of false is written as false, and only nullopt leaves
    // the key out.
    auto flag = [&](auto key, const std::optional<bool>& v) {
        if (v)
            out.set(rawString(key), *v);
    };

    // Written as a constant, so an adopter that overrides eventFamily() still gets the media
    // family here.
    out.set(std::string(Event::eventFamilyNameKey), rawString(Event::family::media));
    out.set(rawString(K::MediaElapsedSeconds), elapsedSeconds());
    out.set(rawString(K::StreamType), enumValue(streamType()));
    out.set(rawString(K::PlaybackItemTypeKey), enumValue(playlistType()));
    // Zero, negative and NaN durations are left out.
    if (const double duration = mediaDuration(); duration > 0)
        out.set(rawString(K::MediaTotalTime), duration);
    out.set(rawString(K::MediaType), enumValue(mediaType()));
    if (auto source = contentSource())
        out.set(rawString(K::MediaSource), enumValue(*source));
    text(K::TitleTitle, largeContentTitle());
    text(K::PrerollTitle, prerollTitle());
    text(K::Id, contentId());
    text(K::URI, documentURI());
    text(K::ProgramName, programName());
    text(K::ShowName, seriesName());
    text(K::EpisodeName, episodeName());
    text(K::Classification, classification());
    text(K::CanonicalUrl, documentURL());
    text(K::ProgramID, programId());
    text(K::SeriesID, seriesId());
    // The episode's identifier is the one that goes under MediaId.
    text(K::MediaId, episodeId());
    text(K::VideoType, videoType());
    flag(K::CaptionsAvailable, captionAvailable());
    flag(MediaEventContext::UserKey::CaptionsEnabled, captionsEnabled());
    flag(K::CaptionsDisplayed, captionDisplayed());
    // The route is asked for again further down, for MediaPlaybackRoute, so an adopter should give
    // the same answer both times.
    if (auto route = mediaPlaybackRoute())
        out.set(rawString(K::RouteType), platform::AnyValue::box(*route));
    text(K::Categories, category());
    text(K::Language, languauge());
    if (auto connection = connectionType())
        out.set(rawString(K::ConnectionType), enumValue(*connection));
    // Unlike the optional texts above, the channel and the link keep their keys when absent, with
    // "-" as the value.
    out.set(rawString(K::ChannelName), channel().value_or("-"));
    out.set(rawString(K::Href), contentHref().value_or("-"));
    if (auto render = renderContext())
        out.set(rawString(K::RenderContext), platform::AnyValue::box(*render));
    // Nested as one value under its own key; its entries are not merged into this dictionary.
    if (auto dataLayer = dataLayerContext())
        out.set(rawString(K::DataLayerContext), *dataLayer);
    text(EK::Trigger, trigger());
    text(EK::ScreenType, screenType());
    if (auto seek = seekActionAttribute())
        out.set(rawString(K::ContentSeekActionType), enumValue(*seek));
    if (auto route = mediaPlaybackRoute())
        out.set(rawString(K::MediaPlaybackRoute), platform::AnyValue::box(*route));
    if (auto type = contentType())
        out.set(rawString(K::ContentType), type->value());
    if (auto referrer = linkReferrer())
        out.set(rawString(K::LinkReferrer), platform::AnyValue::box(*referrer));
    if (auto location = preferredLocation())
        out.set(std::string(UserEventContext::preferredLocationKey), platform::AnyValue::box(*location));
    if (auto location = preferredWeatherLocation())
        out.set(std::string(UserEventContext::preferredWeatherLocationKey),
                platform::AnyValue::box(*location));
    out.set(rawString(MediaEventContext::ApplicationKey::Environment), appEnvironment());
    text(GFK::ContentID, contentIDForGFK());
    text(GFK::MediaID, mediaIdForGFK());
    // Goes through the text helper because this answer is a string, while the two that follow are
    // booleans.
    text(K::AudioDescAvailable, audioDescriptionAvailable());
    flag(K::AudioDescTrackEnabled, audioDescriptionTrackEnabled());
    flag(K::AudioDescriptionEnabled, audioDescriptionEnabled());
    // The consent step has to stay last: it takes the dictionary by move, so nothing can be
    // written to it afterwards.
    return UserConsent::addUserContext(userConsent(), std::move(out));
}

} // namespace analytics
