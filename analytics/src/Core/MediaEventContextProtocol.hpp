/*
 * Declares the questions a played item must or may answer, and derives its event dictionary from
 * the answers. The pure virtual getters have to be implemented; the others default to nullopt, so
 * an adopter overrides only what it knows. eventContext() calls these getters at the time it runs,
 * which means an override changes the posted entries without the dictionary code being touched. A
 * new getter has no effect on the dictionary until eventContext() reads it.
 */
#pragma once
// A full description of a played item; its default event context is the media
// dictionary the player posts.
#include <optional>
#include <string>

#include "analytics/src/Core/ConnectionType.hpp"
#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/Location.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/StreamType.hpp"
#include "analytics/src/Core/UserConsent.hpp"

namespace analytics {

// The virtual base means that a class reaching AnalyticEventContextProtocol by several paths holds
// it once.
class MediaEventContextProtocol : public virtual AnalyticEventContextProtocol {
public:
    using MediaPlaybackRoute = MediaEventContext::MediaPlaybackRoute;

    // Answered by every adopter.
    virtual double elapsedSeconds() const = 0;
    virtual analytics::StreamType streamType() const = 0;
    virtual Event::playbackTypeItem playlistType() const = 0;
    // Not optional, so an adopter without a known length answers 0, a negative number or NaN, and
    // the total time is then left out. An answer of 90.5 is written as it stands.
    virtual double mediaDuration() const = 0;
    virtual analytics::MediaType mediaType() const = 0;
    virtual std::string appEnvironment() const = 0;
    virtual std::optional<ContentType> contentType() const = 0;
    // Absent by default, which leaves the source entry out rather than writing a placeholder.
    virtual std::optional<ContentSource> contentSource() const { return std::nullopt; }
    virtual std::optional<std::string> largeContentTitle() const { return std::nullopt; }
    virtual std::optional<std::string> contentId() const { return std::nullopt; }
    virtual std::optional<std::string> documentURI() const { return std::nullopt; }
    virtual std::optional<std::string> programName() const { return std::nullopt; }
    virtual std::optional<std::string> seriesName() const { return std::nullopt; }
    virtual std::optional<std::string> episodeName() const { return std::nullopt; }
    virtual std::optional<std::string> classification() const { return std::nullopt; }
    virtual std::optional<std::string> documentURL() const { return std::nullopt; }
    virtual std::optional<std::string> programId() const { return std::nullopt; }
    virtual std::optional<std::string> seriesId() const { return std::nullopt; }
    // Posted under the MediaId key, not under one named after the episode.
    virtual std::optional<std::string> episodeId() const { return std::nullopt; }
    virtual std::optional<std::string> videoType() const { return std::nullopt; }
    virtual std::optional<bool> captionAvailable() const { return std::nullopt; }
    virtual std::optional<bool> captionsEnabled() const { return std::nullopt; }
    virtual std::optional<bool> captionDisplayed() const { return std::nullopt; }
    // Fills the Language entry. An override has to repeat this exact name to take effect.
    virtual std::optional<std::string> languauge() const { return std::nullopt; }
    virtual std::optional<std::string> category() const { return std::nullopt; }
    // Answered by every adopter.
    virtual std::optional<std::string> channel() const = 0;
    // Optional in type, yet its entry is written in any case: nullopt becomes "-", as it does for
    // the channel.
    virtual std::optional<std::string> contentHref() const = 0;
    virtual std::optional<std::string> trigger() const { return std::nullopt; }
    virtual std::optional<std::string> screenType() const { return std::nullopt; }
    virtual std::optional<std::string> prerollTitle() const { return std::nullopt; }
    // Not read by the default dictionary.
    virtual std::optional<std::string> userid() const { return std::nullopt; }
    // Passed to the consent step as it is, including when it is absent.
    virtual std::optional<UserConsent> userConsent() const { return std::nullopt; }
    virtual std::optional<RenderContext> renderContext() const { return std::nullopt; }
    // Answered by every adopter.
    virtual std::optional<ConnectionType> connectionType() const = 0;
    // One answer fills two entries, RouteType and MediaPlaybackRoute; nullopt drops both.
    virtual std::optional<MediaPlaybackRoute> mediaPlaybackRoute() const { return std::nullopt; }
    virtual std::optional<Event::seekActionAttribute> seekActionAttribute() const { return std::nullopt; }
    virtual std::optional<LinkReferrer> linkReferrer() const { return std::nullopt; }
    // Becomes a nested dictionary under a single key, so its own keys cannot overwrite the media
    // entries.
    virtual std::optional<ContextDictionary> dataLayerContext() const { return std::nullopt; }
    virtual std::optional<Location> preferredLocation() const { return std::nullopt; }
    virtual std::optional<Location> preferredWeatherLocation() const { return std::nullopt; }
    virtual std::optional<std::string> contentIDForGFK() const { return std::nullopt; }
    virtual std::optional<std::string> mediaIdForGFK() const { return std::nullopt; }
    // A text, not a truth value.
    virtual std::optional<std::string> audioDescriptionAvailable() const { return std::nullopt; }
    virtual std::optional<bool> audioDescriptionTrackEnabled() const { return std::nullopt; }
    virtual std::optional<bool> audioDescriptionEnabled() const { return std::nullopt; }

    // The default dictionary writes the media family itself and does not call this getter, so
    // overriding it alone leaves the family entry unchanged.
    Event::family eventFamily() const override { return Event::family::media; }
    // The media dictionary, built anew from the adopter's answers, with the consent.
    ContextDictionary eventContext() const override;
};

} // namespace analytics
