/*
 * Gives context entries their key texts and packs a loosely described media item into one
 * dictionary. The enums name the keys in code, while the raw-value tables after the class hold the
 * texts that are written. MediaEventContext gathers the item's fields and turns them into entries
 * on request. Playback routes are a separate value with its own equality and hash, able to carry a
 * name outside the known cases.
 */
#pragma once
// The media family: its key vocabulary (shared far beyond media), the playback-route
// kinds, and the small context value of loose media events.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/MediaType.hpp"
#include "analytics/src/Core/RawValue.hpp"
#include "analytics/src/Core/ShareEventContext.hpp"

namespace analytics {

// The fields are public and can be changed after construction; eventContext() builds a new
// dictionary from their current values on each call.
class MediaEventContext : public virtual AnalyticEventContextProtocol {
public:
    // Context keys. Several texts differ from their case names ("href", "TotalTime",
    // "MediaRoute", "PlaybackItemKey", "dataLayerData", "DisplayMode").
    enum class InfoKey {
        MediaSource,
        MediaId,
        MediaType,
        // This key, the episode and show keys below and Value have texts that begin in lower case,
        // such as "showName" and "value". Code that spells a key by hand must match that.
        Href,
        EpisodeHouseNumber,
        EpisodeName,
        ShowName,
        ShowHouseNumber,
        Value,
        MediaElapsedSeconds,
        MediaTotalTime,
        MediaPlaybackRoute,
        PlaybackItemTypeKey,
        ChannelName,
        ContentSeekActionType,
        ContentSeekDirection,
        Categories,
        Classification,
        ConnectionType,
        RenderContext,
        // Written as "dataLayerData", the same text as the dataLayerData constant below; the two
        // must change together.
        DataLayerContext,
        ShareContext,
        LinkReferrer,
        StreamType,
        ProgramName,
        ProgramID,
        SeriesID,
        Language,
        CanonicalUrl,
        CaptionsAvailable,
        CaptionsDisplayed,
        AutoPlay,
        Source,
        URI,
        TitleTitle,
        PrerollTitle,
        ContentType,
        // Separate from MediaId: the texts are "Id" and "MediaId", so one dictionary can hold
        // both.
        Id,
        VideoType,
        RouteType,
        AudioDescAvailable,
        AudioDescTrackEnabled,
        AudioDescriptionEnabled,
        MediaTime,
        MediaProgressType,
        MediaDisplayMode,
    };
    // The GfK keys nested in InfoKey (beside it: an enum cannot hold a type).
    enum class InfoKeyGFK { ContentID, MediaID };
    // Kept apart from InfoKey as a type, but not as text: Source is "Source" in both enums, so in
    // one dictionary they address the same entry.
    enum class EventKey {
        Source,
        Trigger,
        ScreenType,
        SearchIndex,
        SearchPage,
        Query,
        ElapsedPercentage,
        ElapsedSeconds
    };
    enum class UserKey { CaptionsEnabled, CastEnabled };
    enum class ApplicationKey { Environment };

    static constexpr std::string_view dataLayerData = "dataLayerData";
    // Repeats the text of InfoKey::ShareContext, under which eventContext() stores the share
    // context; changing one alone would separate writer and reader.
    static constexpr std::string_view ShareContextKey = "ShareContext";

    // The known places media plays; `none` is the device's own screen.
    enum class PlayBackRoute { airplay, chromeCast, carPlay, none };

    // A known route, or one named by its text.
    class MediaPlaybackRoute {
    public:
        static MediaPlaybackRoute known(PlayBackRoute route) { return MediaPlaybackRoute(route); }
        // The name is not looked up among the known routes: unknown("Airplay") stays unknown and
        // does not equal known(PlayBackRoute::airplay).
        static MediaPlaybackRoute unknown(std::string name) { return MediaPlaybackRoute(std::move(name)); }

        bool isKnown() const { return std::holds_alternative<PlayBackRoute>(v_); }
        // Gives nullopt for the other kind, so a caller can branch on the result without testing
        // isKnown() first.
        std::optional<PlayBackRoute> asKnown() const;
        std::optional<std::string> asUnknown() const;
        // The route's raw text, or the unknown route's text unchanged.
        std::string name() const;

        // Case position (0 known, 1 unknown), then the payload.
        std::int64_t hashValue() const;
        // Compares the kind, then the payload. This agrees with hashValue(), which mixes in the
        // same two parts, so equal routes have equal hashes.
        bool operator==(const MediaPlaybackRoute&) const = default;

    private:
        explicit MediaPlaybackRoute(std::variant<PlayBackRoute, std::string> v) : v_(std::move(v)) {}
        std::variant<PlayBackRoute, std::string> v_;
    };

    // The share context stands between two dictionaries of the same type: the first is merged
    // entry by entry, the last becomes a single JSON text. Passing them in the wrong places
    // compiles when the share context is nullopt.
    MediaEventContext(std::string id, analytics::MediaType type, ContentSource source,
                      std::optional<ContextDictionary> context,
                      std::optional<ShareEventContext> shareEventContext,
                      std::optional<ContextDictionary> dataLayerContext, double value = 0)
        : id(std::move(id)), type(type), source(source), context(std::move(context)),
          shareEventContext(std::move(shareEventContext)), dataLayerContext(std::move(dataLayerContext)),
          value(value) {}

    Event::family eventFamily() const override { return Event::family::media; }
    // The fixed entries, then `context` over them, the data layer as JSON text and the
    // share context whole.
    ContextDictionary eventContext() const override;

    std::string id;
    analytics::MediaType type;
    ContentSource source;
    // Its entries can override the fixed ones: with id "a" and a context holding "MediaId" = "b",
    // the result carries "b". Absent means nothing is merged.
    std::optional<ContextDictionary> context;
    // Boxed whole into the dictionary, not flattened, so a reader has to unbox a
    // ShareEventContext.
    std::optional<ShareEventContext> shareEventContext;
    std::optional<ContextDictionary> dataLayerContext;
    // Written even when it is 0, so a reader cannot tell a default from a measured zero.
    double value;
};

using MediaInfoKey = MediaEventContext::InfoKey;

// Stands outside the class, where the nested enum is already complete; the MediaInfoKey alias
// keeps the pairs short. A case added to the enum needs its pair here, and changing a text changes
// the key that readers of the dictionary must use.
VELK_RAW_VALUES(
    MediaEventContext::InfoKey, {MediaInfoKey::MediaSource, "MediaSource"},
    {MediaInfoKey::MediaId, "MediaId"}, {MediaInfoKey::MediaType, "MediaType"}, {MediaInfoKey::Href, "href"},
    {MediaInfoKey::EpisodeHouseNumber, "episodeHouseNumber"}, {MediaInfoKey::EpisodeName, "episodeName"},
    {MediaInfoKey::ShowName, "showName"}, {MediaInfoKey::ShowHouseNumber, "showHouseNumber"},
    {MediaInfoKey::Value, "value"}, {MediaInfoKey::MediaElapsedSeconds, "MediaElapsedSeconds"},
    {MediaInfoKey::MediaTotalTime, "TotalTime"}, {MediaInfoKey::MediaPlaybackRoute, "MediaRoute"},
    {MediaInfoKey::PlaybackItemTypeKey, "PlaybackItemKey"}, {MediaInfoKey::ChannelName, "ChannelName"},
    {MediaInfoKey::ContentSeekActionType, "ContentSeekActionType"},
    {MediaInfoKey::ContentSeekDirection, "ContentSeekDirection"}, {MediaInfoKey::Categories, "Categories"},
    {MediaInfoKey::Classification, "Classification"}, {MediaInfoKey::ConnectionType, "ConnectionType"},
    {MediaInfoKey::RenderContext, "RenderContext"}, {MediaInfoKey::DataLayerContext, "dataLayerData"},
    {MediaInfoKey::ShareContext, "ShareContext"}, {MediaInfoKey::LinkReferrer, "LinkReferrer"},
    {MediaInfoKey::StreamType, "StreamType"}, {MediaInfoKey::ProgramName, "ProgramName"},
    {MediaInfoKey::ProgramID, "ProgramID"}, {MediaInfoKey::SeriesID, "SeriesID"},
    {MediaInfoKey::Language, "Language"}, {MediaInfoKey::CanonicalUrl, "CanonicalUrl"},
    {MediaInfoKey::CaptionsAvailable, "CaptionsAvailable"},
    {MediaInfoKey::CaptionsDisplayed, "CaptionsDisplayed"}, {MediaInfoKey::AutoPlay, "AutoPlay"},
    {MediaInfoKey::Source, "Source"}, {MediaInfoKey::URI, "URI"}, {MediaInfoKey::TitleTitle, "TitleTitle"},
    {MediaInfoKey::PrerollTitle, "PrerollTitle"}, {MediaInfoKey::ContentType, "ContentType"},
    {MediaInfoKey::Id, "Id"}, {MediaInfoKey::VideoType, "VideoType"}, {MediaInfoKey::RouteType, "RouteType"},
    {MediaInfoKey::AudioDescAvailable, "AudioDescAvailable"},
    {MediaInfoKey::AudioDescTrackEnabled, "AudioDescTrackEnabled"},
    {MediaInfoKey::AudioDescriptionEnabled, "AudioDescriptionEnabled"},
    {MediaInfoKey::MediaTime, "MediaTime"}, {MediaInfoKey::MediaProgressType, "MediaProgressType"},
    {MediaInfoKey::MediaDisplayMode, "DisplayMode"});

// Both texts carry the "GFK" prefix that the case names lack. It keeps MediaID ("GFKMediaID")
// apart from the general "MediaId".
VELK_RAW_VALUES(MediaEventContext::InfoKeyGFK, {MediaEventContext::InfoKeyGFK::ContentID, "GFKContentID"},
                {MediaEventContext::InfoKeyGFK::MediaID, "GFKMediaID"});

VELK_RAW_VALUES(MediaEventContext::EventKey, {MediaEventContext::EventKey::Source, "Source"},
                {MediaEventContext::EventKey::Trigger, "Trigger"},
                {MediaEventContext::EventKey::ScreenType, "ScreenType"},
                {MediaEventContext::EventKey::SearchIndex, "SearchIndex"},
                {MediaEventContext::EventKey::SearchPage, "SearchPage"},
                {MediaEventContext::EventKey::Query, "Query"},
                {MediaEventContext::EventKey::ElapsedPercentage, "ElapsedPercentage"},
                {MediaEventContext::EventKey::ElapsedSeconds, "ElapsedSeconds"});

VELK_RAW_VALUES(MediaEventContext::UserKey, {MediaEventContext::UserKey::CaptionsEnabled, "CaptionsEnabled"},
                {MediaEventContext::UserKey::CastEnabled, "CastEnabled"});

VELK_RAW_VALUES(MediaEventContext::ApplicationKey,
                {MediaEventContext::ApplicationKey::Environment, "Environment"});

// These are the texts name() returns and hashValue() mixes in. Two do not follow their case names:
// carPlay is "Carplay", and none is "Mainscreen", so the device's own screen is reported by name
// and not as an empty text.
VELK_RAW_VALUES(MediaEventContext::PlayBackRoute, {MediaEventContext::PlayBackRoute::airplay, "Airplay"},
                {MediaEventContext::PlayBackRoute::chromeCast, "ChromeCast"},
                {MediaEventContext::PlayBackRoute::carPlay, "Carplay"},
                {MediaEventContext::PlayBackRoute::none, "Mainscreen"});

} // namespace analytics

// Lets routes serve as keys in unordered containers. It is specialised outside the analytics
// namespace because std::hash belongs to std.
template <> struct std::hash<analytics::MediaEventContext::MediaPlaybackRoute> {
    std::size_t operator()(const analytics::MediaEventContext::MediaPlaybackRoute& v) const {
        return static_cast<std::size_t>(v.hashValue());
    }
};
