/*
 * Keeps the values of one media event in a public Fields struct and answers the analytics
 * interface from it. One constructor takes a ready Fields; the other two fill it from a video, the
 * configuration and the player's state. Each getter returns a copy of the field with the same name
 * and computes nothing, so a change to fields shows in the next call but not in values already
 * handed out. Fields that depend on each other are worked out at construction and not refreshed
 * afterwards.
 */
#pragma once
// The player's description of one playback moment for media events: the played video's
// analytics values passed through with their fallbacks, the configuration's environment
// and the player's state. A value: copies are changed freely (progress, preroll titles)
// and nothing observes them. Built on the caller's thread; reads the shared sub-profile
// manager's consent once, at construction.
#include <optional>
#include <string>

#include "analytics/src/Core/CastType.hpp"
#include "analytics/src/Core/MediaEventContextProtocol.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

class MediaEventInfo final : public analytics::MediaEventContextProtocol {
public:
    // Everything has a starting value, appEnvironment an empty string, so a caller can set only
    // the fields it knows. In the optional ones nullopt means not known or not given, which is
    // distinct from false or an empty text.
    struct Fields {
        // The builders write 0 when the player gives no time, so 0 does not prove that playback is
        // at its start.
        double elapsedSeconds = 0;
        analytics::StreamType streamType = analytics::StreamType::vod;
        analytics::Event::playbackTypeItem playlistType = analytics::Event::playbackTypeItem::feature;
        double mediaDuration = 0;
        analytics::MediaType mediaType = analytics::MediaType::Video;
        std::string appEnvironment;
        // Optional, yet set by both builders, which use the predefined video type when the
        // analytics give none.
        std::optional<analytics::ContentType> contentType = std::nullopt;
        // The builders leave channel, connectionType and prerollTitle unset, so a caller that
        // wants them fills them in afterwards.
        std::optional<std::string> channel = std::nullopt;
        std::optional<std::string> contentHref = std::nullopt;
        std::optional<analytics::ConnectionType> connectionType = std::nullopt;
        std::optional<analytics::ContentSource> contentSource = std::nullopt;
        std::optional<std::string> largeContentTitle = std::nullopt;
        std::optional<std::string> contentId = std::nullopt;
        std::optional<std::string> documentURI = std::nullopt;
        std::optional<std::string> programName = std::nullopt;
        std::optional<std::string> seriesName = std::nullopt;
        std::optional<std::string> episodeName = std::nullopt;
        std::optional<std::string> classification = std::nullopt;
        std::optional<std::string> documentURL = std::nullopt;
        // Text even though the video's show id is a number, because the analytics value that goes
        // first is text.
        std::optional<std::string> programId = std::nullopt;
        std::optional<std::string> seriesId = std::nullopt;
        std::optional<std::string> episodeId = std::nullopt;
        std::optional<bool> captionAvailable = std::nullopt;
        std::optional<bool> captionsEnabled = std::nullopt;
        // Worked out once from the two above: true needs captions both available and enabled.
        // Changing either on a copy does not update this, so set it along with them;
        // captionsEnabled switched to false leaves an old true here.
        std::optional<bool> captionDisplayed = std::nullopt;
        std::optional<std::string> languauge = std::nullopt; // sic: the core's requirement
        std::optional<std::string> category = std::nullopt;
        // A snapshot: consent changed later does not reach an existing object.
        std::optional<analytics::UserConsent> userConsent = std::nullopt;
        std::optional<MediaPlaybackRoute> mediaPlaybackRoute = std::nullopt;
        std::optional<analytics::LinkReferrer> linkReferrer = std::nullopt;
        std::optional<std::string> trigger = std::nullopt;
        std::optional<std::string> screenType = std::nullopt;
        std::optional<std::string> prerollTitle = std::nullopt;
        // A text, unlike the two flags below: the builders store the raw value of one of two
        // availability cases, chosen by the video's own flag.
        std::optional<std::string> audioDescriptionAvailable = std::nullopt;
        // This and the next flag are passed through from the player untouched, so nullopt survives
        // as unknown instead of turning into false.
        std::optional<bool> audioDescriptionTrackEnabled = std::nullopt;
        std::optional<bool> audioDescriptionEnabled = std::nullopt;
    };

    // Stores the fields unchanged.
    explicit MediaEventInfo(Fields fields) : fields(std::move(fields)) {}
    // The player's builder: the cast type becomes its (always known) playback route.
    MediaEventInfo(const restkit::Video& model, const VelkConfig& velkConfig, const std::string& mediaTitle,
                   analytics::Event::playbackTypeItem forPlaybackItemType, std::optional<double> currentTime,
                   double durationTime, analytics::CastType castType,
                   std::optional<analytics::LinkReferrer> linkReferrer, bool isLiveStream,
                   bool captionsEnabled, bool triggeredByAutoplay,
                   std::optional<bool> audioDescriptionTrackEnabled,
                   std::optional<bool> audioDescriptionEnabled);
    // Takes a route directly; the seventh argument's type picks between this and the builder
    // above, which ends up here. The route is stored unchanged.
    MediaEventInfo(const restkit::Video& model, const VelkConfig& velkConfig, const std::string& mediaTitle,
                   analytics::Event::playbackTypeItem forPlaybackItemType, std::optional<double> currentTime,
                   double durationTime, MediaPlaybackRoute playbackRoute,
                   std::optional<analytics::LinkReferrer> linkReferrer, bool isLiveStream,
                   bool captionsEnabled, bool triggeredByAutoplay,
                   std::optional<bool> audioDescriptionTrackEnabled,
                   std::optional<bool> audioDescriptionEnabled);

    // Public and mutable so that a copy can be adjusted field by field; nothing checks that
    // related fields still agree.
    Fields fields;

    // The getters can share names with the fields because those live in the nested struct's scope.
    double elapsedSeconds() const override { return fields.elapsedSeconds; }
    analytics::StreamType streamType() const override { return fields.streamType; }
    analytics::Event::playbackTypeItem playlistType() const override { return fields.playlistType; }
    double mediaDuration() const override { return fields.mediaDuration; }
    analytics::MediaType mediaType() const override { return fields.mediaType; }
    std::string appEnvironment() const override { return fields.appEnvironment; }
    std::optional<analytics::ContentType> contentType() const override { return fields.contentType; }
    std::optional<analytics::ContentSource> contentSource() const override { return fields.contentSource; }
    std::optional<std::string> largeContentTitle() const override { return fields.largeContentTitle; }
    std::optional<std::string> contentId() const override { return fields.contentId; }
    std::optional<std::string> documentURI() const override { return fields.documentURI; }
    std::optional<std::string> programName() const override { return fields.programName; }
    std::optional<std::string> seriesName() const override { return fields.seriesName; }
    std::optional<std::string> episodeName() const override { return fields.episodeName; }
    std::optional<std::string> classification() const override { return fields.classification; }
    std::optional<std::string> documentURL() const override { return fields.documentURL; }
    std::optional<std::string> programId() const override { return fields.programId; }
    std::optional<std::string> seriesId() const override { return fields.seriesId; }
    std::optional<std::string> episodeId() const override { return fields.episodeId; }
    std::optional<bool> captionAvailable() const override { return fields.captionAvailable; }
    std::optional<bool> captionsEnabled() const override { return fields.captionsEnabled; }
    std::optional<bool> captionDisplayed() const override { return fields.captionDisplayed; }
    std::optional<std::string> languauge() const override { return fields.languauge; }
    std::optional<std::string> category() const override { return fields.category; }
    std::optional<std::string> channel() const override { return fields.channel; }
    std::optional<std::string> contentHref() const override { return fields.contentHref; }
    std::optional<std::string> trigger() const override { return fields.trigger; }
    std::optional<std::string> screenType() const override { return fields.screenType; }
    std::optional<std::string> prerollTitle() const override { return fields.prerollTitle; }
    std::optional<analytics::UserConsent> userConsent() const override { return fields.userConsent; }
    std::optional<analytics::ConnectionType> connectionType() const override { return fields.connectionType; }
    // Set by both builders; nullopt is possible only for an object made from Fields or changed
    // afterwards.
    std::optional<MediaPlaybackRoute> mediaPlaybackRoute() const override {
        return fields.mediaPlaybackRoute;
    }
    std::optional<analytics::LinkReferrer> linkReferrer() const override { return fields.linkReferrer; }
    std::optional<std::string> audioDescriptionAvailable() const override {
        return fields.audioDescriptionAvailable;
    }
    std::optional<bool> audioDescriptionTrackEnabled() const override {
        return fields.audioDescriptionTrackEnabled;
    }
    std::optional<bool> audioDescriptionEnabled() const override { return fields.audioDescriptionEnabled; }
};

} // namespace tovix
