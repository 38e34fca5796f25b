// The player view model's analytics side: the quality-of-service context and the media
// analytics context of each media event, the kinds items report as, and the
// audio-description preference event.
#include <cassert>

#include "analytics/src/Core/ConnectionType.hpp"
#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/StreamType.hpp"
#include "platform/core/RawValue.hpp"
#include "src/ios/Application/Core/VelkReachability.hpp"
#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"
#include "src/shared/Core/AnalyticsEventContext/MediaEventInfo.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

using analytics::Event;
using InfoKey = analytics::MediaEventContext::InfoKey;
using UserKey = analytics::MediaEventContext::UserKey;
using PlaybackRoute = analytics::MediaEventContext::PlayBackRoute;
using MediaPlaybackRoute = analytics::MediaEventContext::MediaPlaybackRoute;

namespace {

std::string key(InfoKey k) {
    return std::string(platform::rawValue(k));
}

// Development builds stop here: every pair this view model makes carries a MediaEventInfo.
#define VELK_ASSERT_MEDIA_EVENT_INFO() assert(false && "Velk Analytics data should MediaEventInfo")

} // namespace

// ---- quality-of-service context

std::string VelkPlayerViewModel::title() const {
    // Joins display title and subtitle with one space, skipping a missing part: "Harbour Lights"
    // and "Episode 1" give "Harbour Lights Episode 1". The space goes in only once something
    // stands before it, so a missing title leaves no leading space, and with both missing the
    // result is an empty string.
    std::string out;
    for (const auto& part : {model_.displayTitle(), model_.displaySubtitle()}) {
        if (!part)
            continue;
        if (!out.empty())
            out += " ";
        out += *part;
    }
    return out;
}

bool VelkPlayerViewModel::isLive() const { return isLiveStream(); }

std::optional<std::string> VelkPlayerViewModel::program() const { return model_.displayTitle(); }

// The source depends on the kind of playback: a live stream gives the series title, a recorded
// video the series name of its analytics block, or the block's video type when that name is
// missing. Without an analytics block there is no value.
std::optional<std::string> VelkPlayerViewModel::season() const {
    if (isLiveStream())
        return model_.seriesTitle();
    const auto& analytics = model_.analytics();
    if (!analytics)
        return std::nullopt;
    if (analytics->dataLayerdSeriesName)
        return analytics->dataLayerdSeriesName;
    return analytics->dataLayerVideoType;
}

std::string VelkPlayerViewModel::subtitle() const { return localStorage->closedCaptions() ? "English" : "Off"; }

// Version "4.2" with build "317" becomes "4.2 (317)".
std::string VelkPlayerViewModel::appVersion() const {
    return VelkConfig::appVersion() + " (" + VelkConfig::appBuildNumber() + ")";
}

// Describes the first playlist item, so a video that opens with a preroll reports the preroll's
// type here. The explicit 64-bit zero picks the overload by position, not the one by URL that
// isMainPlaylist uses.
std::optional<std::string> VelkPlayerViewModel::initialContentType() const {
    if (auto type = playlistItemType(std::int64_t{0}))
        return std::string(platform::rawValue(*type));
    return std::nullopt;
}

// ---- media analytics context

bool VelkPlayerViewModel::apiCaptionsAvailable() const { return model_.captionsAvailable(); }

// Needs both the viewer's setting and a video that has captions; the setting alone would report
// captions on a video without them.
bool VelkPlayerViewModel::captionsEnabled() const { return localStorage->closedCaptions() && apiCaptionsAvailable(); }

bool VelkPlayerViewModel::audioDescriptionTrackEnabled() const {
    return localStorage->audioDescriptionTrack() && model_.audioDescriptionAvailable();
}

// An enumeration value outside the listed cases falls through to the last return and counts as no
// external route. The switch has no default, so a compiler can warn when a cast type is added and
// not mapped here.
MediaPlaybackRoute VelkPlayerViewModel::mapToPlaybackRoute(analytics::CastType castType) {
    switch (castType) {
    case analytics::CastType::false_:
        return MediaPlaybackRoute::known(PlaybackRoute::none);
    case analytics::CastType::airplay:
        return MediaPlaybackRoute::known(PlaybackRoute::airplay);
    case analytics::CastType::chromecast:
        return MediaPlaybackRoute::known(PlaybackRoute::chromeCast);
    case analytics::CastType::carplay:
        return MediaPlaybackRoute::known(PlaybackRoute::carPlay);
    }
    return MediaPlaybackRoute::known(PlaybackRoute::none);
}

// Builds the two halves of a media event: a dictionary of keyed values, passed through the
// sub-profiles manager, and a MediaEventInfo with the typed facts. addProgress then writes the
// elapsed time into both, so a value added to one half here does not reach the other by itself.
VelkMediaAnalyticsContext
VelkPlayerViewModel::analyticsContext(Event::playbackTypeItem forPlaybackItemType, std::optional<double> currentTime,
                                      double durationTime, analytics::CastType castType,
                                      std::optional<analytics::LinkReferrer> linkReferer) const {
    const auto& measured = model_.analytics();
    // Reads one text field of the video's analytics block through a member pointer. A missing
    // block and a missing field both give "", so the keys filled this way are present in the
    // dictionary even when nothing is known.
    auto field = [&](std::optional<std::string> restkit::VideoAnalytics::*member) -> std::string {
        return measured ? ((*measured).*member).value_or("") : std::string();
    };
    const auto route = mapToPlaybackRoute(castType);
    const bool wifi = VelkReachability::shared()->isUsingWiFi();

    analytics::ContextDictionary dict;
    dict.set(key(InfoKey::Href), field(&restkit::VideoAnalytics::oztamUrl));
    dict.set(key(InfoKey::EpisodeHouseNumber), field(&restkit::VideoAnalytics::oztamEpisodeId));
    dict.set(key(InfoKey::ShowName), field(&restkit::VideoAnalytics::oztamSeriesName));
    dict.set(key(InfoKey::PlaybackItemTypeKey), platform::AnyValue::box(forPlaybackItemType));
    dict.set(key(InfoKey::EpisodeName), mediaTitle());
    dict.set(key(InfoKey::MediaTotalTime), durationTime);
    dict.set(key(InfoKey::ChannelName), field(&restkit::VideoAnalytics::oztamChannel));
    dict.set(key(InfoKey::ShowHouseNumber), field(&restkit::VideoAnalytics::oztamSeriesId));
    dict.set(key(InfoKey::Classification), field(&restkit::VideoAnalytics::oztamClassification));
    dict.set(key(InfoKey::ProgramName), model_.seriesTitle().value_or(""));
    // The show id goes in as an unsigned number, but a video without one gets an empty string, so
    // a reader of this key has to expect either type.
    if (auto show = model_.showId())
        dict.set(key(InfoKey::ProgramID), platform::AnyValue(static_cast<std::uint64_t>(*show)));
    else
        dict.set(key(InfoKey::ProgramID), "");
    dict.set(key(InfoKey::SeriesID), field(&restkit::VideoAnalytics::oztamSeriesId));
    dict.set(key(InfoKey::MediaSource), platform::AnyValue::box(analytics::ContentSource::tovix));
    dict.set(key(InfoKey::URI), "tovix://video/" + videoHouseNumber());
    dict.set(key(InfoKey::Language), "en-AU");
    dict.set(key(InfoKey::CanonicalUrl), velkConfig_->analyticsBaseUri + "/player");
    dict.set(key(InfoKey::StreamType),
             platform::AnyValue::box(isLiveStream() ? analytics::StreamType::live : analytics::StreamType::vod));
    dict.set(key(InfoKey::CaptionsAvailable), apiCaptionsAvailable());
    // This key belongs to UserKey, which key() does not take, so its raw value is spelled out
    // here.
    dict.set(std::string(platform::rawValue(UserKey::CaptionsEnabled)), captionsEnabled());
    dict.set(key(InfoKey::MediaPlaybackRoute), platform::AnyValue::box(route));
    dict.set(key(InfoKey::ConnectionType),
             platform::AnyValue::box(wifi ? analytics::ConnectionType::WIFI : analytics::ConnectionType::CELL));
    dict.set(key(InfoKey::ContentType),
             analytics::ContentType::predefined(analytics::PredefinedContentType::video).value());
    // Unlike the text fields above, a missing referrer leaves the key out altogether instead of
    // storing an empty value.
    if (linkReferer)
        dict.set(key(InfoKey::LinkReferrer), platform::AnyValue::box(*linkReferer));

    // Runs after the other keys are set because the manager's result, not dict, goes into the
    // pair; a value put into dict below this line would be lost.
    auto withConsent = SubprofilesManager::shared()->addUserAnalyticContext(dict);

    auto info = std::make_shared<const MediaEventInfo>(
        model_, *velkConfig_, mediaTitle(), forPlaybackItemType, currentTime, durationTime, castType, linkReferer,
        isLiveStream(), captionsEnabled(), triggeredByAutoplay, audioDescriptionTrackEnabled(),
        localStorage->audioDescriptionTrack());

    VelkMediaAnalyticsContext pair{std::move(withConsent), std::move(info)};
    // The dereference holds because addProgress returns no value only when it is given none, and
    // here it is given a pair. A missing current time is reported as 0 seconds.
    return *addProgress(currentTime.value_or(0), std::move(pair));
}

std::optional<VelkMediaAnalyticsContext>
VelkPlayerViewModel::addProgress(std::optional<double> time, std::optional<VelkMediaAnalyticsContext> into) const {
    // No context in, no context out: the add functions share this rule, so they can be chained
    // without a check between them.
    if (!into)
        return std::nullopt;
    // The cast gives null for another context type and for an empty pointer alike. Where
    // assertions are compiled out, the pair then goes back unchanged, without the elapsed time in
    // either half.
    const auto* info = dynamic_cast<const MediaEventInfo*>(into->velkAnalyticsContext.get());
    if (!info) {
        VELK_ASSERT_MEDIA_EVENT_INFO();
        return into;
    }
    const double t = time.value_or(0);
    // The info is held as const and may be shared with a pair made earlier, so the change is made
    // on a copy that replaces the pointer. Writing through the old one would alter events already
    // built.
    auto copy = std::make_shared<MediaEventInfo>(*info);
    copy->fields.elapsedSeconds = t;
    into->velkAnalyticsContext = std::move(copy);
    into->default_.set(key(InfoKey::MediaElapsedSeconds), t);
    return into;
}

// Only the dictionary half takes the seek action, so no MediaEventInfo is needed and its type is
// not checked.
std::optional<VelkMediaAnalyticsContext>
VelkPlayerViewModel::add(Event::seekActionAttribute seekAction, std::optional<VelkMediaAnalyticsContext> into) const {
    if (!into)
        return std::nullopt;
    into->default_.set(key(InfoKey::ContentSeekActionType), platform::AnyValue::box(seekAction));
    return into;
}

// The reverse of the seek action: the title goes only into the typed half, and the dictionary
// stays as it was. A playlist without a preroll, or a preroll without a title, returns the pair
// untouched.
std::optional<VelkMediaAnalyticsContext>
VelkPlayerViewModel::addPrerollTitle(std::optional<VelkMediaAnalyticsContext> into) const {
    if (!into)
        return std::nullopt;
    const auto* info = dynamic_cast<const MediaEventInfo*>(into->velkAnalyticsContext.get());
    if (!info) {
        VELK_ASSERT_MEDIA_EVENT_INFO();
        return into;
    }
    auto preroll = findPlaylist(ItemType::preroll);
    if (!preroll || !preroll->title)
        return into;
    auto copy = std::make_shared<MediaEventInfo>(*info);
    copy->fields.prerollTitle = preroll->title;
    into->velkAnalyticsContext = std::move(copy);
    return into;
}

// Maps a playlist item to the kind it reports as. Programmes and live streams both count as the
// feature. Viewer advice has no kind, the same answer as for a missing type, so callers cannot
// tell these two apart.
std::optional<Event::playbackTypeItem> VelkPlayerViewModel::mediaPlaybackEventType(std::optional<ItemType> type) {
    if (!type)
        return std::nullopt;
    switch (*type) {
    case ItemType::program:
    case ItemType::livestream:
        return Event::playbackTypeItem::feature;
    case ItemType::rating:
        return Event::playbackTypeItem::classification;
    case ItemType::viewerAdvice:
        return std::nullopt;
    case ItemType::preroll:
        return Event::playbackTypeItem::preroll;
    case ItemType::trailer:
        return Event::playbackTypeItem::trailer;
    }
    return std::nullopt;
}

bool VelkPlayerViewModel::isMainPlaylist(std::optional<ItemType> type) {
    // An empty optional never equals a value, so a missing type and viewer advice both give false
    // without a separate check.
    return mediaPlaybackEventType(type) == Event::playbackTypeItem::feature;
}

bool VelkPlayerViewModel::isMainPlaylist(const platform::Url& url) const {
    return isMainPlaylist(playlistItemType(url));
}

// Progress belongs to the feature and the preroll; trailers, classifications and items without a
// kind get none.
bool VelkPlayerViewModel::isProgressAllowed(std::optional<ItemType> type) {
    const auto kind = mediaPlaybackEventType(type);
    return kind == Event::playbackTypeItem::feature || kind == Event::playbackTypeItem::preroll;
}

// Reports the stored preference by itself, "1" or "0", whether or not the current video has a
// described track. It is read at the time of the call, so a changed setting must be stored before
// this runs.
analytics::UserEventContext VelkPlayerViewModel::modifyEventAnalyticsContext() const {
    return analytics::UserEventContext(
        Event::user::modify, "audio-description", std::string("preferences"),
        localStorage->audioDescriptionTrack() ? "1" : "0", std::nullopt, std::nullopt, std::string("click"),
        std::string("user initiated"), std::string("app://player/audio-track"),
        std::string("tovix://preferences/audio-description"),
        analytics::ContentSourceType::predefined(analytics::ContentSource::tovix), std::string("user-preference"));
}

} // namespace tovix

#undef VELK_ASSERT_MEDIA_EVENT_INFO
