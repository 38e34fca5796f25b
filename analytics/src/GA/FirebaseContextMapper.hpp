#pragma once
// Turns an analytics context into the text parameters of an app-analytics event: which
// context key feeds which parameter, how each value becomes text, the parameters every
// event carries and the consent and profile facts that may be sent. Stateless: every
// operation depends only on its arguments and the application facts.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/Event.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/StreamType.hpp"

namespace analytics {

class FirebaseContextMapper {
public:
    using Parameters = std::map<std::string, std::string>;

    FirebaseContextMapper() = default;

    // Context readers. A value of another kind than expected reads as absent.
    std::optional<std::string> screenName(const ContextDictionary& contextInfo) const;
    std::optional<std::string> categories(const ContextDictionary& context) const;
    std::optional<std::string> classification(const ContextDictionary& context) const;
    std::optional<std::string> showName(const ContextDictionary& context) const;
    std::optional<std::string> mediaId(const ContextDictionary& context) const;
    // The media type's raw value.
    std::optional<std::string> mediaType(const ContextDictionary& context) const;
    // "ContentType", else "DocumentContentType".
    std::optional<std::string> contentType(const ContextDictionary& context) const;
    std::optional<StreamType> mediaStreamType(const ContextDictionary& context) const;
    // "live" or "ondemand".
    std::optional<std::string> streamType(const ContextDictionary& context) const;
    std::optional<std::string> episodeName(const ContextDictionary& context) const;
    std::optional<std::string> channel(const ContextDictionary& context) const;
    // A `ContentSource` under "MediaSource", else a `ContentSourceType` under "screenContentSource".
    std::optional<std::string> contentSource(const ContextDictionary& context) const;
    // "Id", else "ArticleId".
    std::optional<std::string> id(const ContextDictionary& context) const;
    // "TitleTitle", else "ArticleTitle".
    std::optional<std::string> titleTitle(const ContextDictionary& context) const;
    std::optional<std::string> prerollTitle(const ContextDictionary& context) const;
    std::optional<std::string> URI(const ContextDictionary& context) const;
    std::optional<std::string> programName(const ContextDictionary& context) const;
    std::optional<std::string> programID(const ContextDictionary& context) const;
    std::optional<std::string> videoType(const ContextDictionary& context) const;
    std::optional<std::string> seriesID(const ContextDictionary& context) const;
    std::optional<std::string> language(const ContextDictionary& context) const;
    // "CanonicalUrl", else "ArticleURL".
    std::optional<std::string> canonicalUrl(const ContextDictionary& context) const;
    std::optional<bool> captionsAvailable(const ContextDictionary& context) const;
    std::optional<bool> captionsDisplayed(const ContextDictionary& context) const;
    std::optional<bool> autoPlay(const ContextDictionary& context) const;
    // "Source", else "UserEventElement".
    std::optional<std::string> source(const ContextDictionary& context) const;
    // "UserEventValue".
    std::optional<std::string> target(const ContextDictionary& context) const;
    std::optional<std::string> trigger(const ContextDictionary& context) const;
    std::optional<std::string> query(const ContextDictionary& context) const;
    std::optional<std::string> searchIndex(const ContextDictionary& context) const;
    std::optional<std::string> searchPage(const ContextDictionary& context) const;
    std::optional<std::string> screenType(const ContextDictionary& context) const;
    std::optional<bool> captionsEnabled(const ContextDictionary& context) const;
    // The cast type's name.
    std::optional<std::string> castEnabled(const ContextDictionary& context) const;
    std::optional<std::string> audioDescriptionsAvailable(const ContextDictionary& context) const;
    std::optional<bool> audioDescriptionsTrackEnabled(const ContextDictionary& context) const;
    std::optional<bool> audioDescriptionEnabled(const ContextDictionary& context) const;
    std::optional<std::string> environment(const ContextDictionary& context) const;
    // The account type's raw value, "unknown" without one.
    std::string accountType(const ContextDictionary& context) const;
    // The consent status's raw value, "guest" without one.
    std::string consentStatus(const ContextDictionary& context) const;
    // "true" only for `authenticated`.
    std::string isConsented(const ContextDictionary& context) const;
    std::optional<Event::playbackTypeItem> playItem(const ContextDictionary& context) const;
    std::optional<MediaEventContext::MediaPlaybackRoute>
    mediaRouteMode(const ContextDictionary& context) const;
    std::optional<double> totalDuration(const ContextDictionary& context) const;
    // "MediaElapsedSeconds", else "ElapsedSeconds".
    std::optional<double> elapsedSeconds(const ContextDictionary& context) const;
    std::optional<std::string> interactElementActionName(const ContextDictionary& context) const;

    // Profile facts count only for an authenticated viewer with an active sub-profile.
    bool hasSubprofileInfo(const ContextDictionary& context) const;
    std::optional<std::string> subProfileId(const ContextDictionary& context) const;
    std::optional<std::string> subProfileName(const ContextDictionary& context) const;
    std::string subProfileType(const ContextDictionary& context) const;
    std::int64_t subProfileYOB(const ContextDictionary& context) const;
    std::int64_t totalSubProfileCount(const ContextDictionary& context) const;

    // Application facts.
    std::string generatorName() const;
    std::string generatorVersion() const;
    std::string platform() const;
    std::string timeZone() const;

    // The common parameters written over the given ones.
    Parameters add(const ContextDictionary& context, Parameters into, bool isScreenViewEvent = false) const;
    Parameters mediaEventParameters(const ContextDictionary& context) const;
    Parameters articleEventParameters(const ContextDictionary& context) const;
    Parameters moduleEventParameters(Event::module event, const ContextDictionary& context) const;
    Parameters subjectPreferencesParameters(Event::subjectPreferences event,
                                            const ContextDictionary& context) const;
    Parameters userEventParameters(Event::user event, const ContextDictionary& context) const;

    // The JSON object held as text under "metaData" / "dataLayerData"; none when the
    // text is missing, is no JSON or holds something other than an object.
    std::optional<platform::AnyMap> screenEventMetaData(const ContextDictionary& contextInfo) const;
    std::optional<platform::AnyMap> dataLayerMediaEventData(const ContextDictionary& contextInfo) const;

    // App family: labels, unstructured parameters, experiments and launch campaigns.

    // The cleaned label of an unstructured event; none without one or for a reserved name.
    std::optional<std::string> unstructuredEventLabel(const ContextDictionary& context) const;
    Parameters unstructuredEventParmaters(const ContextDictionary& context) const;
    // "ue_experiment_id" and "ue_variant_id" of the entered experiment.
    std::optional<Parameters> generateEnteredExperimentParameters(const ContextDictionary& context) const;
    // "source", "medium" and "campaign" of a launch through a deep link.
    std::optional<Parameters> launchEventParameters(const ContextDictionary& context) const;
    std::optional<std::string> experimentName(const ContextDictionary& context) const;
    std::optional<std::string> experimentConversionEventName(const ContextDictionary& context) const;
    // The title with "_viewed" or "_interacted", spaces turned into underscores.
    std::optional<std::string> moduleEventFirebaseObservableEventName(Event::module forEvent,
                                                                      const ContextDictionary& context) const;

private:
    void addLocationContext(const ContextDictionary& from, Parameters& to) const;
    std::optional<platform::AnyMap> deserializeMetaData(const std::string& key,
                                                        const ContextDictionary& contextInfo) const;
    std::optional<std::string> importance(const ContextDictionary& context) const;
    std::optional<std::string> infoSource(const ContextDictionary& context) const;
    std::optional<std::string> teaserTitle(const ContextDictionary& context) const;
    std::optional<std::string> shortTitle(const ContextDictionary& context) const;
    std::optional<std::string> eventContentType(const ContextDictionary& context) const;
    std::optional<Parameters> deepLinkURL(const std::string& fromLaunchInfo) const;
};

} // namespace analytics
