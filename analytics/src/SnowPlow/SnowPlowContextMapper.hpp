/*
 * Offers the translation from the core's analytics values to the tracker's at two levels: free
 * functions convert one value already in hand, and the mapper class finds values in a context and
 * applies those functions. Absence shows in the return type: an empty optional, a null shared
 * pointer, or a plain value with a fallback. Callers have to test the first two before use.
 */
#pragma once
// Reads what the event tracker wants out of an analytics context: plain values, the
// tracker's codes and its record objects. Stateless: any thread, any number at once.
// A key that is missing, or holds a value of another kind, gives the absent answer or
// the stated default; the context is never changed.
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/Event.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/MediaType.hpp"
#include "analytics/src/Core/StreamType.hpp"
#include "analytics/src/SnowPlow/SnowPlowCollectionEventContext.hpp"
#include "analytics/src/SnowPlow/SnowplowEvent.hpp"
#include "platform/vendor/tracker/VelkTracker.hpp"

namespace analytics {

// A tracker content source, or free text.
class SnowplowContentSource {
public:
    // The constructor is private, so an object is made through one of these two factories, and the
    // call shows which kind it holds.
    static SnowplowContentSource predefined(platform::tracker::VelkContentSource source) {
        return SnowplowContentSource(source);
    }
    // Accepts any text, even empty. custom("") is still custom and differs from
    // predefined(unknown).
    static SnowplowContentSource custom(std::string text) { return SnowplowContentSource(std::move(text)); }
    bool isPredefined() const { return std::holds_alternative<platform::tracker::VelkContentSource>(v_); }
    // Empty when the object holds text; isPredefined tells beforehand which accessor will answer.
    std::optional<platform::tracker::VelkContentSource> asPredefined() const;
    std::optional<std::string> asCustom() const;
    // Compares the kind first, then the content, so custom("youtube") does not equal
    // predefined(VelkContentSource::youtube).
    bool operator==(const SnowplowContentSource&) const = default;

private:
    explicit SnowplowContentSource(std::variant<platform::tracker::VelkContentSource, std::string> v)
        : v_(std::move(v)) {}
    // Holds a code or a text, not both. No member function edits it in place; only assigning a
    // whole object replaces it.
    std::variant<platform::tracker::VelkContentSource, std::string> v_;
};

// The core's kinds in the tracker's codes.
platform::tracker::VelkContentSource velkContentSource(ContentSource source);
// Many to one: video, episode and inline video share a code, so do not use the result to get the
// core kind back.
platform::tracker::VelkContentType velkContentType(MediaType type);
platform::tracker::VelkContentType velkContentType(ModuleType type);
// Passes the referrer's media or module kind on to the matching overload above.
platform::tracker::VelkContentType velkContentType(const LinkReferrerContentType& type);

// New tracker records of the core's values.
std::shared_ptr<platform::tracker::VelkTrackerRenderContext>
snowPlowRenderContext(const RenderContext& context);
// Always returns a record. The mapper's linkReferrer is the one that can answer null, when the
// context has no referrer.
std::shared_ptr<platform::tracker::VelkTrackerLinkReferrer>
snowPlowLinkReferrer(const LinkReferrer& referrer);

// Has no data members, so one mapper can serve many contexts and a copy behaves the same as the
// original.
class SnowPlowContextMapper {
public:
    // The fallback source can stand beside real info, when the launch method is text that is not
    // recognised.
    struct LaunchDetails {
        platform::tracker::VelkAppLaunchSource source;
        std::string info;
        bool operator==(const LaunchDetails&) const = default;
    };
    // Both names come from the context, or both are "__"; the two are not mixed.
    struct ScreenItemDetails {
        std::string name;
        std::string itemName;
        bool operator==(const ScreenItemDetails&) const = default;
    };
    struct MediaPlayDetails {
        platform::tracker::VelkContentType type;
        std::string id;
        platform::tracker::VelkContentSource source;
        // Elapsed seconds, or 0 for play and preroll. For other events 0 can also mean that no
        // elapsed time was found.
        double value;
        bool operator==(const MediaPlayDetails&) const = default;
    };
    // The id is one found in the context; linkReferrer may be null. There is no operator==, and a
    // defaulted one would compare the record pointers, not their contents.
    struct ArticleInfo {
        std::string id;
        std::shared_ptr<platform::tracker::VelkTrackerLinkReferrer> linkReferrer;
    };

    SnowPlowContextMapper() = default;

    // Plain reads.
    std::optional<std::string> moduleLabel(const ContextDictionary& contextInfo) const;
    std::optional<std::string> moduleProperty(const ContextDictionary& contextInfo) const;
    // The sub-category key.
    std::optional<std::string> moduleCategory(const ContextDictionary& contextInfo) const;
    std::optional<std::string> moduleAction(const ContextDictionary& contextInfo) const;
    std::optional<double> moduleValue(const ContextDictionary& contextInfo) const;
    std::optional<std::string> searchLabel(const ContextDictionary& contextInfo) const;
    std::optional<std::string> searchProperty(const ContextDictionary& contextInfo) const;
    std::optional<std::string> userId(const ContextDictionary& from) const;
    std::optional<std::string> userEventValue(const ContextDictionary& contextInfo) const;
    std::optional<std::string> ueLabel(const ContextDictionary& contextInfo) const;
    std::optional<std::string> ueAction(const ContextDictionary& contextInfo) const;
    std::optional<double> totalMediaDuration(const ContextDictionary& mediaEventContext) const;
    // Gives the core's own stream type, not a tracker code. mediaContextInfo is where it becomes
    // text.
    std::optional<StreamType> mediaStreamType(const ContextDictionary& mediaEventContext) const;

    // Reads with a default.
    std::string liveBlogId(const ContextDictionary& contextInfo) const;
    std::string liveBlogMinute(const ContextDictionary& contextInfo) const;
    std::string experimentId(const ContextDictionary& contextInfo) const;
    std::string variantId(const ContextDictionary& contextInfo) const;
    std::string mediaShareInfo(const ContextDictionary& from) const;
    std::string articleShareInfo(const ContextDictionary& from) const;
    // False also when the context names no item type.
    bool isPlaybackItemPreroll(const ContextDictionary& context) const;
    // "__" when there is none (a caller's fault, reported in development builds).
    std::string screenName(const ContextDictionary& contextInfo) const;

    // Composite answers.
    LaunchDetails launchDetails(const ContextDictionary& contextInfo) const;
    // Shares the "__" placeholder and the report with screenName, but needs the tapped item's name
    // as well.
    ScreenItemDetails screenItemDetails(const ContextDictionary& contextInfo) const;
    SnowplowContentSource contentSource(const ContextDictionary& contextInfo) const;
    // Empty unless media type, id and source are all present. The event decides only whether the
    // elapsed time is used.
    std::optional<MediaPlayDetails> mediaPlayDetails(SnowplowEvent::Media snowplowMediaEvent,
                                                     const ContextDictionary& contextInfo) const;
    // Tries two keys, media first. mediaPlayDetails uses it too.
    std::optional<double> elapsedSeconds(const ContextDictionary& mediaEventContext) const;
    std::string category(std::optional<Event::user> event, const ContextDictionary& contextInfo) const;
    // Works as a pair with category: pass the same event to both, or the event value may be sent
    // twice or not at all.
    std::optional<std::string> userElementProperty(std::optional<Event::user> event,
                                                   const ContextDictionary& contextInfo) const;
    // Needs no context. An event without a verb gives a placeholder text, not an empty string.
    std::string userAction(Event::user event) const;
    platform::tracker::VelkConsentStatus consentStatus(const ContextDictionary& from) const;
    // Empty when the context has no account type, where consentStatus would answer with a default.
    std::optional<platform::tracker::VelkAccountType> accountType(const ContextDictionary& from) const;

    // Record builders: each call makes new records.
    std::shared_ptr<platform::tracker::VelkTrackerRenderContext>
    renderContext(const ContextDictionary& from) const;
    // Null when the context has no referrer; also fills ArticleInfo.
    std::shared_ptr<platform::tracker::VelkTrackerLinkReferrer>
    linkReferrer(const ContextDictionary& from) const;
    std::optional<ArticleInfo> articleInfo(const ContextDictionary& contextInfo) const;
    // Empty when the context holds no collection. Otherwise its collection record is set, while
    // its referrer may be null.
    std::optional<SnowPlowCollectionEventContext> collectionEventContext(const ContextDictionary& from) const;
    // Only with consent 2 (authenticated) and a sub-profile id.
    std::shared_ptr<platform::tracker::VelkSubprofileInfo>
    subprofileInfo(const ContextDictionary& from) const;
    // Absent for a missing or empty list, never an empty list.
    platform::tracker::VelkProductExperiments
    generateExperimentContexts(const ContextDictionary& fromContext) const;
    // Null without the audio description text; otherwise the list has at least one piece, which
    // may be empty.
    std::shared_ptr<platform::tracker::VelkMediaMetadataInfo>
    mediaMetaDataForEvent(const ContextDictionary& fromContext) const;
    // Null means the setting is not in the context; a setting that is off still gives a record.
    std::shared_ptr<platform::tracker::VelkUserTracksPreference>
    userTracksPreference(const ContextDictionary& fromContext) const;
    // Null unless the track flag, media type and stream type are all present.
    std::shared_ptr<platform::tracker::VelkMediaContextInfo>
    mediaContextInfo(const ContextDictionary& fromContext) const;
};

} // namespace analytics
