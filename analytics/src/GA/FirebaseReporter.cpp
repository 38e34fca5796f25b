/*
 * Takes analytics events by name and context and turns the supported ones into named events with
 * text parameters for the app-analytics client. report reads the family from the context and picks
 * a handler; the handler decodes the name within that family, gathers parameters through the
 * mapper or from JSON text in the context, and ends in send, which writes the debug history and
 * then logs. Names that do not decode, and events without a counterpart, end without a log call.
 * Media playback carries state from one call to the next: a played event empties the progress
 * cache, and later progress events consult it to decide whether anything is due.
 */
#include "analytics/src/GA/FirebaseReporter.hpp"

#include <cmath>

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/SystemLog.hpp"
#include "analytics/src/Core/UserEventContext.hpp"
#include "analytics/src/GA/FirebaseConsole.hpp"
#include "platform/core/Format.hpp"
#include "platform/json/Decoder.hpp"

namespace analytics {

namespace {

// Parameter key shared by screen views and searches. Both handlers fill it with an empty text when
// the context has no screen name, so the key is present before the common parameters are added.
constexpr std::string_view screenNameKey = "screenname";

// The debug history takes a platform::AnyMap, so the text parameters are converted entry by entry
// before they are recorded.
platform::AnyMap widened(const FirebaseContextMapper::Parameters& parameters) {
    platform::AnyMap out;
    for (const auto& [name, value] : parameters)
        out.set(name, value);
    return out;
}

void unknownEvent(std::string_view prefix, const std::string& name) {
    firebaseConsoleLine(std::string(prefix) + name);
}

} // namespace

// Goes through the raw-value table instead of the enumerator's spelling: register_ carries an
// underscore because register is a C++ keyword, yet it yields "register".
std::string eventName(FirebaseReporter::ReservedGA360EventNames name) {
    return rawString(name);
}

FirebaseReporter::FirebaseReporter(bool useDefaultConfig, bool appCampaignEventsEnabled,
                                   std::shared_ptr<platform::appanalytics::AppAnalytics> client)
    : mapper_(), appCampaignEventsEnabled_(appCampaignEventsEnabled), client_(std::move(client)) {
    // The parameter named client hides the method of the same name here, so this-> is needed to
    // reach the method and its fallback. client_ is already initialised at this point, so a
    // supplied client is the one configured, otherwise the shared one.
    if (useDefaultConfig)
        this->client()->configure();
}

ProgressCache FirebaseReporter::progressCache() const {
    // The returned copy is built before the guard is destroyed, so a caller cannot get a cache
    // that is half updated by a progress event.
    std::lock_guard lock(progressMutex_);
    return progressCache_;
}

std::shared_ptr<platform::appanalytics::AppAnalytics> FirebaseReporter::client() const {
    // The shared client is looked up on every call and not stored, so client_ stays null for a
    // reporter built without one.
    return client_ ? client_ : platform::appanalytics::AppAnalytics::shared();
}

void FirebaseReporter::send(const std::string& name, const Parameters& parameters,
                            const std::optional<std::string>& recordedName) {
    // An empty recordedName skips the last-reported entry but not the log call. The recorded name
    // may differ from the logged one, as it does for app launches.
    if (recordedName)
        AnalyticsLastContextHolder::sharedInstance()->setLastReportedValue(
            AnalyticsLastContextHolder::Reporter::firebase, {*recordedName, widened(parameters)});
    client()->logEvent(name, parameters);
}

void FirebaseReporter::report(const std::string& event, const ContextDictionary& context) {
    if (!valid(event))
        return;
    // A family stored as something other than text counts as missing, and the event is dropped
    // before it reaches the debug history.
    const auto* familyName = context[std::string(Event::eventFamilyNameKey)].stringPtr();
    const auto family = familyName ? eventFamily(*familyName) : std::nullopt;
    if (!family) {
        firebaseConsoleLine("Failed to decode event family, Unsupported event family");
        return;
    }
    // Recorded before the handler runs, so the history also holds contexts of events that are
    // dropped later, such as those of the experiment family or with an undecodable name.
    AnalyticsLastContextHolder::sharedInstance()->setReportedContext(
        AnalyticsLastContextHolder::Reporter::firebase, context);
    switch (*family) {
    case Event::family::app:
        return handleAppEvent(event, context);
    case Event::family::screen:
        return handleScreenEvent(event, context);
    case Event::family::user:
        return handleUserEvent(event, context);
    case Event::family::media:
        return handleMediaEvent(event, context);
    case Event::family::article:
        return handleArticleEvent(event, context);
    case Event::family::systemLog:
        return handleStatusEvent(event, context);
    case Event::family::search:
        return handleSearchEvent(event, context);
    case Event::family::module:
        return handleModuleEvent(event, context);
    case Event::family::experiment:
        return;
    case Event::family::sdkCacheControl:
        return handleSDKCacheControl(event, context);
    case Event::family::subjectPreferences:
        return handleSubjectPreferences(event, context);
    case Event::family::liveBlog:
    case Event::family::collection:
    case Event::family::pushNotification:
    case Event::family::localNotification:
        return;
    }
}

// ---- app ----

void FirebaseReporter::handleAppEvent(const std::string& name, const ContextDictionary& contextInfo) {
    const auto event = fromRawValue<Event::app>(name);
    if (!event)
        return unknownEvent("unknow event ", name);
    if (*event == Event::app::launched)
        reportAppLaunch(name, contextInfo);
    else if (*event == Event::app::unstructured)
        reportUnstructuredEvent(name, contextInfo);
}

void FirebaseReporter::reportAppLaunch(const std::string& eventName, const ContextDictionary& context) {
    if (!appCampaignEventsEnabled_)
        return;
    // Logged as "campaign_details" but recorded under the incoming event name, so the history
    // entry can be matched to the event that was reported. A launch for which the mapper finds no
    // campaign sends nothing.
    if (auto campaign = mapper_.launchEventParameters(context))
        send("campaign_details", *campaign, eventName);
}

void FirebaseReporter::reportUnstructuredEvent(const std::string&, const ContextDictionary& context) {
    const auto label = mapper_.unstructuredEventLabel(context);
    if (!label)
        return;
    // The label itself becomes the event name. Passing nullopt keeps this event out of the
    // last-reported values.
    send(*label, mapper_.unstructuredEventParmaters(context), std::nullopt);
}

// ---- screen and search ----

void FirebaseReporter::handleScreenEvent(const std::string& name, const ContextDictionary& contextInfo) {
    const auto event = fromRawValue<Event::screen>(name);
    if (!event)
        return unknownEvent("Unknown screen event ", name);
    if (*event == Event::screen::viewed)
        send("screenview", screenEventMetadata(contextInfo));
}

FirebaseReporter::Parameters FirebaseReporter::screenEventMetadata(const ContextDictionary& context) const {
    Parameters start{{std::string(screenNameKey), mapper_.screenName(context).value_or("")}};
    auto parameters = mapper_.add(context, std::move(start), true);
    // Metadata is applied last, so its text members replace common parameters with the same key.
    // Numbers, flags and nested values are skipped: {"screenname":"Home","n":3} sets screenname to
    // Home and adds no n.
    if (auto metaData = mapper_.screenEventMetaData(context))
        for (const auto& [key, value] : *metaData)
            if (const auto* s = value.stringPtr())
                parameters[key] = *s;
    return parameters;
}

void FirebaseReporter::handleSearchEvent(const std::string& name, const ContextDictionary& contextInfo) {
    const auto event = fromRawValue<Event::search>(name);
    if (!event)
        return unknownEvent("Unknown search event ", name);
    Parameters start{{std::string(screenNameKey), mapper_.screenName(contextInfo).value_or("")}};
    send("search", mapper_.add(contextInfo, std::move(start)));
}

// ---- media ----

FirebaseReporter::Parameters FirebaseReporter::mediaEventMetadata(const ContextDictionary& context) const {
    // A data layer that parses to an object replaces the mapper's parameters entirely; the two are
    // not combined. Even an empty object counts, and the event then goes out without parameters.
    // The mapper is used when the text is missing or does not hold an object.
    if (auto dataLayer = mapper_.dataLayerMediaEventData(context)) {
        Parameters parameters;
        for (const auto& [key, value] : *dataLayer)
            if (const auto* s = value.stringPtr())
                parameters[key] = *s;
        return parameters;
    }
    return mapper_.mediaEventParameters(context);
}

void FirebaseReporter::handleMediaEvent(const std::string& name, const ContextDictionary& contextInfo) {
    const auto event = fromRawValue<Event::media>(name);
    if (!event)
        return unknownEvent("Unknown MediaEvent ", name);
    switch (*event) {
    case Event::media::paused:
        return send("pause", mediaEventMetadata(contextInfo));
    case Event::media::complete:
        return send("complete", mediaEventMetadata(contextInfo));
    // The inner braces end the lock before reportMediaPlayed runs, because that call may send. The
    // cache is emptied for every played event, before the position or item type is looked at.
    case Event::media::played: {
        std::lock_guard lock(progressMutex_);
        progressCache_.clear();
    }
        return reportMediaPlayed(contextInfo);
    case Event::media::progress:
    case Event::media::progressPercentage:
        return reportMediaProgress(contextInfo);
    default:
        return;
    }
}

void FirebaseReporter::reportMediaPlayed(const ContextDictionary& context) {
    const auto position = mapper_.elapsedSeconds(context);
    const auto item = mapper_.playItem(context);
    if (!position || !item)
        return;
    // Only the start of a playback; a resumed one plays on from a later position.
    if (std::floor(*position) != 0)
        return;
    switch (*item) {
    case Event::playbackTypeItem::preroll:
        return send("preroll", mediaEventMetadata(context));
    case Event::playbackTypeItem::feature:
    case Event::playbackTypeItem::trailer:
        return send("play", mediaEventMetadata(context));
    case Event::playbackTypeItem::classification:
        return;
    }
}

void FirebaseReporter::reportMediaProgress(const ContextDictionary& context) {
    const auto stream = mapper_.mediaStreamType(context);
    const auto item = mapper_.playItem(context);
    // Comparing the optional directly covers two cases, since a missing item type is also unequal
    // to feature. Prerolls and trailers therefore send no progress.
    if (!stream || item != Event::playbackTypeItem::feature)
        return;
    if (*stream == StreamType::live)
        handleProgressEvent(context);
    else
        handleProgressPercent(context);
}

void FirebaseReporter::handleProgressEvent(const ContextDictionary& context) {
    const auto position = mapper_.elapsedSeconds(context);
    if (!position)
        return;
    bool reached;
    {
        std::lock_guard lock(progressMutex_);
        // Asking the cache and noting the answer happen under one lock, so two concurrent events
        // cannot interleave between them. Only the resulting flag leaves the block, and the send
        // follows after release.
        reached = progressCache_.progressAmount(std::round(*position)).isInterval();
    }
    if (reached)
        send("progress", mediaEventMetadata(context));
}

void FirebaseReporter::handleProgressPercent(const ContextDictionary& context) {
    const auto position = mapper_.elapsedSeconds(context);
    if (!position)
        return;
    const double rounded = std::round(*position);
    // The early part of an on-demand playback is reported by elapsed seconds, as for a live
    // stream, and needs no duration. The choice uses the rounded value: 30.4 becomes 30 and goes
    // this way, while 30.5 becomes 31 and goes on to percentages.
    if (rounded < 31)
        return handleProgressEvent(context);
    const auto duration = mapper_.totalDuration(context);
    if (!duration)
        return;
    std::optional<double> percent;
    {
        std::lock_guard lock(progressMutex_);
        percent = progressCache_.progressPercent(rounded, std::round(*duration)).asInterval();
    }
    // No value means this position has no percentage to report, which ends the event quietly.
    if (!percent)
        return;
    auto parameters = mediaEventMetadata(context);
    // Set after the metadata is gathered, so it replaces a data-layer entry with the same key. The
    // format drops decimals: 25.0 becomes "25".
    parameters["e_elapsedpercentage"] = platform::stringWithFormat("%0.0f", *percent);
    send("progressPercentage", parameters);
}

void FirebaseReporter::handleSDKCacheControl(const std::string& name, const ContextDictionary&) {
    // An undecodable name gives an empty optional, which is unequal to the enumerator, so it is
    // ignored without a console line.
    if (fromRawValue<Event::sdkCacheControl>(name) == Event::sdkCacheControl::MediaProgressCache) {
        std::lock_guard lock(progressMutex_);
        progressCache_.clear();
    }
}

// ---- article ----

void FirebaseReporter::handleArticleEvent(const std::string& name, const ContextDictionary& contextInfo) {
    const auto event = fromRawValue<Event::Article>(name);
    if (!event)
        return unknownEvent("Unknown article event ", name);
    switch (*event) {
    case Event::Article::view:
        return send("screenview", mapper_.articleEventParameters(contextInfo));
    case Event::Article::read:
        return send("read", mapper_.articleEventParameters(contextInfo));
    case Event::Article::share:
        return send("share", mapper_.articleEventParameters(contextInfo));
    default:
        return;
    }
}

// ---- user ----

FirebaseReporter::Parameters FirebaseReporter::eventParameter(const ContextDictionary& from) {
    Parameters parameters;
    const auto* text = from[std::string(UserEventContext::dataLayerKey)].stringPtr();
    if (!text)
        return parameters;
    auto parsed = platform::json::parseAnyValue(*text);
    if (!parsed)
        return parameters;
    // The pointer refers into parsed, which must stay alive for the whole loop.
    if (const auto* object = parsed.value().mapPtr())
        for (const auto& [key, value] : *object)
            if (const auto* s = value.stringPtr())
                parameters[key] = *s;
    return parameters;
}

void FirebaseReporter::reportUserEvent(const std::string& reportedName, const Parameters& parameters) {
    send(reportedName, parameters);
}

void FirebaseReporter::handleUserEvent(const std::string& name, const ContextDictionary& contextInfo) {
    const auto event = fromRawValue<Event::user>(name);
    if (!event)
        return unknownEvent("Unknown user event ", name);
    switch (*event) {
    case Event::user::liked:
    case Event::user::disliked:
    case Event::user::enabled:
    case Event::user::disabled:
    case Event::user::clicked:
        // These five actions share one event name and the name that came in is not passed on, so
        // just the data-layer text can tell them apart. With no usable data layer the event is
        // still sent, without parameters.
        return reportUserEvent("interact", eventParameter(contextInfo));
    case Event::user::linkedDevice:
        return reportUserEvent("login", mapper_.add(contextInfo, {}));
    case Event::user::unlinkedDevice:
        return reportUserEvent("logout", mapper_.add(contextInfo, {}));
    case Event::user::acceptedReconsent:
    case Event::user::rejectedReconsent: {
        auto parameters = mapper_.add(contextInfo, {});
        // Written after the common parameters so that it holds even if they contain the same key.
        parameters["e_action"] = *event == Event::user::acceptedReconsent ? "accept" : "reject";
        return reportUserEvent("interact", parameters);
    }
    case Event::user::modify:
        return reportUserEvent("modify", mapper_.userEventParameters(*event, contextInfo));
    default:
        return;
    }
}

// ---- system log ----

void FirebaseReporter::handleStatusEvent(const std::string& name, const ContextDictionary& contextInfo) {
    const auto record = SystemLogContext::from(contextInfo);
    if (!record)
        return;
    // The delivered name decides whether anything is sent, while the name logged below comes from
    // the decoded record.
    if (fromRawValue<Event::systemLog>(name) != Event::systemLog::InAppMessagingAcknowledged)
        return;
    send(rawString(record->event), {{"INFO", record->info}});
}

// ---- module and subject preferences ----

FirebaseReporter::Parameters FirebaseReporter::merge(Parameters first, const Parameters& with) {
    // For example, {a:1} merged with {a:2, b:3} gives {a:1, b:3}.
    first.insert(with.begin(), with.end()); // keeps the first map's entry on a shared key
    return first;
}

void FirebaseReporter::handleModuleEvent(const std::string& name, const ContextDictionary& context) {
    const auto event = fromRawValue<Event::module>(name);
    if (!event) {
        reportContractBreach("Unable to construct the module event", __FILE__, __LINE__);
        return;
    }
    // The order of arguments matters: event-specific values win over common ones. Handing the
    // module parameters to add instead would reverse that, because add writes the common values
    // over what it is given.
    const auto parameters = merge(mapper_.moduleEventParameters(*event, context), mapper_.add(context, {}));
    send(*event == Event::module::view ? "moduleView" : "interact", parameters);
}

void FirebaseReporter::handleSubjectPreferences(const std::string& name,
                                                const ContextDictionary& contextInfo) {
    const auto event = fromRawValue<Event::subjectPreferences>(name);
    if (!event) {
        reportContractBreach("Unable to construct the subject preferences event", __FILE__, __LINE__);
        return;
    }
    // Same precedence as for modules: the preference values stay and the common parameters fill in
    // the remaining keys.
    const auto parameters =
        merge(mapper_.subjectPreferencesParameters(*event, contextInfo), mapper_.add(contextInfo, {}));
    send(std::string(actionName(*event)), parameters);
}

} // namespace analytics
