#pragma once
// Builds the one flat record the tag collector receives for an event: the base
// record every record shares, the common content keys of screen, article and media
// records, and the per-family builders on top of them. A value type: every builder
// is a pure function of the three fields, the context, the application's identity
// (`AppInfo`) and the device's vendor identifier.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/StreamType.hpp"
#include "analytics/src/Tealium/TealiumCollector.hpp"
#include "analytics/src/Tealium/TealiumDataSource.hpp"
#include "analytics/src/Tealium/TealiumEventNames.hpp"

namespace analytics {

// Of two values for one key, the one already in the record.
platform::AnyValue keepCurrentKey(const platform::AnyValue& currentKey, const platform::AnyValue& newKey);

class TealiumContextMapper {
public:
    TealiumContextMapper(TealiumDataSource dataSource, bool sendUserID, std::optional<std::string> IDFA);

    TealiumDataSource dataSource;
    // Whether the signed-in account id may be sent at all.
    bool sendUserID;

    // Base and common records ----------------------------------------------------------
    TealiumEventRecord baseEventParameters(const ContextDictionary& from) const;
    // The collector's name of a core event of the screen, user, media, article or module
    // family; none for any other family, an unknown name or an event without one.
    static std::optional<std::string> tealiumEventName(const std::string& fromName, Event::family family);

    // Context readers (labels dropped; the article title reader keeps its context's name).
    std::optional<std::string> userID(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> id(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> uri(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> programID(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> programName(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> seriesID(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> seriesName(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> episodeID(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> episodeName(const ContextDictionary& fromMediaContext) const;
    // "live" or "ondemand".
    std::optional<std::string> streamType(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> contentSource(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> contentType(const ContextDictionary& fromMediaContext) const;
    // Split at ",", trimmed, blanks dropped; an empty result is none.
    std::optional<std::vector<std::string>> categories(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> title(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> titleFromArticleContext(const ContextDictionary& fromArticleContext) const;
    std::optional<std::string> canonicalURL(const ContextDictionary& fromMediaContext) const;
    std::optional<StreamType> mediaStreamType(const ContextDictionary& fromMediaContext) const;

    // Media records ---------------------------------------------------------------------
    TealiumEventRecord mediaEventParameters(const ContextDictionary& from,
                                            const std::string& tealiumEventName) const;
    TealiumEventRecord mediaPlayEventParameters(const ContextDictionary& from,
                                                const std::string& eventName) const;
    TealiumEventRecord mediaAddOrRemoveEventparameters(const ContextDictionary& from,
                                                       const std::string& eventName) const;
    TealiumEventRecord mediaProgressEventParameters(const ContextDictionary& from, double elapsedSeconds,
                                                    const std::string& tealiumEventName) const;
    TealiumEventRecord mediaProgressPercentEventParameters(const ContextDictionary& from,
                                                           double elapsedPercentage,
                                                           const std::string& tealiumEventName) const;
    bool isPlaybackItemPreroll(const ContextDictionary& context) const;

    std::optional<double> elapsedSeconds(const ContextDictionary& fromMediaContext) const;
    std::optional<double> duration(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> elapsedSecondsWithFormatting(const ContextDictionary& fromMediaContext) const;
    std::optional<std::int64_t> elapsedPercentage(const ContextDictionary& fromMediaContext) const;
    std::optional<std::string> prerollTitle(const ContextDictionary& fromMediaContext) const;

    // Screen, article, user, advertising-identifier and module records ------------------
    TealiumEventRecord screenEventParameters(const ContextDictionary& from,
                                             const std::string& eventName) const;
    TealiumEventRecord articleEventParameters(const ContextDictionary& from,
                                              const std::string& eventName) const;
    TealiumEventRecord userEventParameters(const ContextDictionary& from,
                                           const std::string& tealiumEventName) const;
    TealiumEventRecord updateADDorRemoveIDFAEventParameter(const ContextDictionary& from,
                                                           Event::user addOrRemoveIDFAUserEvent) const;
    TealiumEventRecord moduleEventParameters(const ContextDictionary& from,
                                             const std::string& eventName) const;

    // Replaces the stored advertising identifier; none clears it.
    void updateIDFA(std::optional<std::string> to);
    std::optional<std::string> idfa(const ContextDictionary& fromContext) const;

    std::optional<std::string> screenType(const ContextDictionary& fromScreenContext) const;
    // The "metaData" JSON object with its keys rewritten ("^e_" to "d_", then lower case).
    std::optional<TealiumEventRecord> metadataContext(const ContextDictionary& fromScreenContext) const;
    std::optional<std::string> language(const ContextDictionary& fromArticleContext) const;
    std::optional<std::string> infoSource(const ContextDictionary& fromArticleContext) const;
    std::optional<std::vector<std::string>> locations(const ContextDictionary& fromArticleContext) const;
    std::optional<std::vector<std::string>> subjects(const ContextDictionary& fromArticleContext) const;
    std::optional<std::string> socialNetwork(const ContextDictionary& fromArticleContext) const;
    std::optional<std::string> sharingTarget(const ContextDictionary& fromArticleContext) const;
    std::optional<std::string> accountType(const ContextDictionary& fromUserContext) const;
    std::optional<std::string> source(const ContextDictionary& fromUserContext) const;

    // Record editors: each adds its keys to a record being built.
    void setLanguage(const ContextDictionary& with, TealiumEventRecord& in) const;
    void setLocationsAndSubjects(const ContextDictionary& with, TealiumEventRecord& in) const;
    void setUserConsentStatus(const ContextDictionary& with, TealiumEventRecord& in) const;
    void addReadParameters(TealiumEventRecord& to, const ContextDictionary& from) const;
    void addShareParameters(TealiumEventRecord& to, const ContextDictionary& from) const;
    void setTealiumEventName(const std::string& name, TealiumEventRecord& in) const;
    void handleAddOrRemoveIDFAEventParameters(Event::user event, const ContextDictionary& with,
                                              TealiumEventRecord& in) const;
    void handleLinkEventParameters(const ContextDictionary& with, TealiumEventRecord& in) const;
    void handleUnlinkEventParameters(const ContextDictionary& with, TealiumEventRecord& in) const;
    void handleInteractEventParameters(Event::user event, const ContextDictionary& with,
                                       TealiumEventRecord& in) const;
    void handleReconsentEventParameters(Event::user event, const ContextDictionary& with,
                                        TealiumEventRecord& in) const;
    // "true" only for the `authenticated` consent, "false" otherwise.
    std::string consentStatus(const ContextDictionary& in) const;

private:
    TealiumEventRecord commonEventParameters(const ContextDictionary& from,
                                             const std::string& tealiumEventName) const;
    TealiumEventRecord mediaPrerollEventParameters(const ContextDictionary& from,
                                                   const std::string& tealiumEventName) const;
    void setInfoSource(const ContextDictionary& with, TealiumEventRecord& in) const;

    std::string platformID() const;
    std::string generatorName() const;
    std::string generatorVersion() const;
    std::string visitorID(const ContextDictionary& from) const;
    void addSubprofileParameter(const ContextDictionary& from, TealiumEventRecord& to) const;
    std::optional<std::string> traceID(const ContextDictionary& from) const;
    std::optional<std::string> subprofileId(const ContextDictionary& from) const;
    bool hasUserConsented(const ContextDictionary& in) const;
    bool shouldAddSubprofileInfo(const ContextDictionary& fromContext) const;

    std::optional<std::string> IDFA;
};

} // namespace analytics
