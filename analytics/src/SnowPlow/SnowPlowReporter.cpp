/*
 * Turns an application event, given as a name and a context dictionary, into tracker calls. The
 * family is read from the context, the context is stored in the shared holder, and the family's
 * handler then decodes the name, pulls typed values out of mapper_ and calls velkTracker_. Screen
 * views and the media reports also write a text record through reportToDebug before the tracker is
 * checked, so that record appears even when velkTracker_ is null. Playback progress goes through
 * progressCache_ under progressMutex_, and a played event empties that cache before it is
 * reported. Names or contexts that cannot be decoded end the path early without a tracker call.
 */
#include "analytics/src/SnowPlow/SnowPlowReporter.hpp"

#include <iostream>
#include <map>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/SnowPlow/SnowPlowSettings.hpp"
#include "analytics/src/SnowPlow/SnowPlowTestDescription.hpp"
#include "platform/core/Date.hpp"
#include "platform/core/Format.hpp"

namespace analytics {

using namespace platform::tracker;

namespace {

// Gives the number behind an enumerator as text, so one whose value is 2 becomes "2". Renumbering
// an enum therefore changes the text in the debug records.
template <typename E> std::string code(E e) {
    return std::to_string(static_cast<std::underlying_type_t<E>>(e));
}

// A null pointer becomes an empty optional, which reportToDebug later leaves out of the record.
// The overload below does the same for render contexts.
std::optional<std::string> describedOrNil(const std::shared_ptr<VelkTrackerLinkReferrer>& r) {
    return r ? std::optional<std::string>(testDescription(*r)) : std::nullopt;
}
std::optional<std::string> describedOrNil(const std::shared_ptr<VelkTrackerRenderContext>& c) {
    return c ? std::optional<std::string>(testDescription(*c)) : std::nullopt;
}

// Filled by position in braces by the callers. eventName, contentID and contentSource are all
// strings, so swapping two of them still compiles; keep the order in step with every braced use.
struct MediaParameters {
    std::string eventName;
    VelkContentType contentType;
    std::string contentID;
    std::string contentSource;
    double value;
    std::shared_ptr<VelkTrackerLinkReferrer> linkReferrer;
    std::shared_ptr<VelkTrackerRenderContext> renderContext;
    AccountId accountId;
    VelkConsentStatus consentStatus;
};

// Gives the media reports one set of debug keys. Enums go in as their numbers, and absent
// referrers or render contexts stay as empty optionals so that they can be dropped later.
std::vector<std::pair<std::string, std::optional<std::string>>>
mediaEventParameters(const MediaParameters& p) {
    return {{"eventName", p.eventName},
            {"contentType", code(p.contentType)},
            {"contentID", p.contentID},
            {"contentSource", p.contentSource},
            {"value", platform::doubleDescription(p.value)},
            {"linkReferrer", describedOrNil(p.linkReferrer)},
            {"renderContext", describedOrNil(p.renderContext)},
            {"velkaccountid", p.accountId},
            {"consentStatus", code(p.consentStatus)}};
}

} // namespace

// get_if yields null when the other alternative is held, so an error result gives an empty
// optional here instead of throwing. asError mirrors this, and exactly one of the two returns
// text.
std::optional<std::string> SnowPlowIdResult::asId() const {
    if (const auto* i = std::get_if<Id>(&v_))
        return i->text;
    return std::nullopt;
}

std::optional<std::string> SnowPlowIdResult::asError() const {
    if (const auto* f = std::get_if<Failure>(&v_))
        return f->text;
    return std::nullopt;
}

SnowPlowReporter::SnowPlowReporter() {
    // The settings are read once, at construction, so a later change to them does not reach this
    // reporter's tracker. The result may be null, which is why each use of velkTracker_ is
    // guarded.
    const auto settings = SnowPlowSettings::current();
    velkTracker_ = VelkTracker::initWithCollectorURL(settings.collectorEndpoint, AppInfo::appID(), false,
                                                     settings.trackerNamespace);
}

// Accepts every name, so the check at the top of report lets everything through. Unknown names are
// turned away later, where a handler decodes them with fromRawValue.
bool SnowPlowReporter::valid(const std::string&) const {
    return true;
}

void SnowPlowReporter::report(const std::string& event, const ContextDictionary& context) {
    if (!valid(event))
        return;
    std::optional<Event::family> family;
    // The family comes from the context and not from the event name. A missing or non-string entry
    // leaves family empty, just as a string that eventFamily does not know does, and both end in
    // the error below.
    if (const auto* name = context[std::string(Event::eventFamilyNameKey)].stringPtr())
        family = eventFamily(*name);
    if (!family) {
        std::cerr << "Failed to decode event family, Unsupported event family" << std::endl;
        return;
    }
    // Stored before the dispatch, so the context is kept even when the handler then drops the
    // event or the family has no handler. An event with an undecodable family returns above and
    // leaves the stored context untouched.
    AnalyticsLastContextHolder::sharedInstance()->setReportedContext(
        AnalyticsLastContextHolder::Reporter::snowplow, context);
    // There is no default case, so a compiler that warns about unhandled enumerators will point
    // here when a family is added.
    switch (*family) {
    case Event::family::app:
        handleAppEvent(event, context);
        break;
    case Event::family::screen:
        handleScreenEvent(event, context);
        break;
    case Event::family::user:
        handleUserEvent(event, context);
        break;
    case Event::family::media:
        handleMediaEvent(event, context);
        break;
    case Event::family::article:
        handleArticleEvent(event, context);
        break;
    case Event::family::liveBlog:
        handleLiveBlogEvent(event, context);
        break;
    case Event::family::search:
        handleSearchEvent(event, context);
        break;
    case Event::family::collection:
        handleCollectionEvent(event, context);
        break;
    case Event::family::module:
        handleModuleEvent(event, context);
        break;
    case Event::family::experiment:
        handleExperimentEvent(event, context);
        break;
    case Event::family::subjectPreferences:
        handleSubjectPreferences(event, context);
        break;
    case Event::family::sdkCacheControl:
        handleSDKCacheControl(event, context);
        break;
    // These families have their context stored above, but nothing is sent to the tracker for them.
    case Event::family::systemLog:
    case Event::family::pushNotification:
    case Event::family::localNotification:
        break;
    }
}

// Collects the identity, consent and experiment values that most tracker calls need, afresh for
// each event. Only the account type has a fallback here: a context without one is reported as
// unknown. The braces fill Viewer by position, so the order must follow its fields.
SnowPlowReporter::Viewer SnowPlowReporter::viewerFields(const ContextDictionary& context) const {
    return Viewer{mapper_.userId(context), mapper_.accountType(context).value_or(VelkAccountType::unknown),
                  mapper_.subprofileInfo(context), mapper_.consentStatus(context),
                  mapper_.generateExperimentContexts(context)};
}

// Converts the pairs to a map and stores it under the event name. An empty optional is skipped, so
// the key is missing from the record rather than present with a blank value. An empty string, by
// contrast, is kept.
void SnowPlowReporter::reportToDebug(const std::string& event, const DebugParameters& parameters) const {
    platform::AnyMap values;
    for (const auto& [key, value] : parameters)
        if (value)
            values.set(key, *value);
    AnalyticsLastContextHolder::sharedInstance()->setLastReportedValue(
        AnalyticsLastContextHolder::Reporter::snowplow, {event, std::move(values)});
}

// App family.

void SnowPlowReporter::handleAppEvent(const std::string& name, const ContextDictionary& contextInfo) {
    auto event = fromRawValue<Event::app>(name);
    // The raw name must match an app event exactly as fromRawValue knows it; otherwise it is
    // logged and dropped.
    if (!event) {
        std::cerr << "unknown event " << name << std::endl;
        return;
    }
    switch (*event) {
    case Event::app::launched:
        reportAppLaunch(contextInfo);
        break;
    case Event::app::unstructured:
        reportUnstructuredEvent(contextInfo);
        break;
    // Known events that are deliberately not tracked. Listing them keeps them apart from unknown
    // names, which are logged above.
    case Event::app::linkOut:
    case Event::app::backgroundFetch:
    case Event::app::goneBackground:
        break;
    }
}

void SnowPlowReporter::reportAppLaunch(const ContextDictionary& contextInfo) {
    auto details = mapper_.launchDetails(contextInfo);
    auto v = viewerFields(contextInfo);
    if (velkTracker_)
        velkTracker_->trackAppLaunchWithSource(details.source, details.info, v.accountId, v.accountType,
                                               v.subprofileInfo, v.consentStatus, v.productExperiments);
}

void SnowPlowReporter::reportUnstructuredEvent(const ContextDictionary& context) {
    auto label = mapper_.ueLabel(context);
    auto action = mapper_.ueAction(context);
    // Both texts are required, as the call below dereferences them. Unlike the other reports here,
    // this one sends no account or consent values, so viewerFields is not called.
    if (!label || !action)
        return;
    if (velkTracker_)
        velkTracker_->trackUnstructuredEvent(*label, *action);
}

// Screen family.

void SnowPlowReporter::handleScreenEvent(const std::string& name, const ContextDictionary& contextInfo) {
    auto event = fromRawValue<Event::screen>(name);
    if (!event) {
        std::cerr << "Unknown screen event " << name << std::endl;
        return;
    }
    // Any decoded screen event other than viewed is taken as an item tap, so a new enumerator
    // would land in that branch unless it gets a test of its own.
    if (*event == Event::screen::viewed)
        reportScreenView(contextInfo);
    else
        reportScreenItemTapped(contextInfo);
}

// Chooses between four tracker calls, by whether the content source is custom or predefined and
// whether a full referrer pair exists. The debug record is written once, before that choice, and
// holds the same screen name and source in all four cases.
void SnowPlowReporter::reportScreenView(const ContextDictionary& contextInfo) {
    const auto screenName = mapper_.screenName(contextInfo);
    const auto source = mapper_.contentSource(contextInfo);
    auto linkReferer = mapper_.linkReferrer(contextInfo);
    std::shared_ptr<VelkTrackerRenderContext> renderContext;
    if (linkReferer)
        renderContext = mapper_.renderContext(contextInfo);
    // The referrer and the render context are used together or not at all. A referrer without a
    // render context takes the plain form, and the render context is not even looked up when there
    // is no referrer.
    const bool referrerForm = linkReferer && renderContext;
    if (!referrerForm) {
        // Cleared before the debug record is built, so that the record does not show a referrer
        // which the plain tracker call leaves out.
        linkReferer = nullptr;
        renderContext = nullptr;
    }
    auto v = viewerFields(contextInfo);
    auto mediaMetaData = mapper_.mediaMetaDataForEvent(contextInfo);
    auto tracksPreference = mapper_.userTracksPreference(contextInfo);

    const auto custom = source.asCustom();
    // Relies on the source being either custom or predefined: when asCustom is empty, asPredefined
    // is dereferenced without a check, here and in the tracker calls below. Custom text is used as
    // it is, a predefined source as its number.
    const auto sourceText = custom ? *custom : code(*source.asPredefined());
    reportToDebug(std::string(rawValue(Event::screen::viewed)),
                  {{"contentID", screenName},
                   {"contentSource", sourceText},
                   {"velkaccountid", v.accountId},
                   {"consentStatus", code(v.consentStatus)},
                   {"linkReferrer", describedOrNil(linkReferer)},
                   {"renderContext", describedOrNil(renderContext)}});
    if (!velkTracker_)
        return;
    if (referrerForm) {
        if (custom)
            velkTracker_->trackViewEvent(VelkContentType::screen, screenName, *custom, linkReferer,
                                         renderContext, v.accountId, v.accountType, v.subprofileInfo,
                                         v.consentStatus, v.productExperiments);
        else
            velkTracker_->trackViewEvent(VelkContentType::screen, screenName, *source.asPredefined(),
                                         linkReferer, renderContext, v.accountId, v.accountType,
                                         v.subprofileInfo, v.consentStatus, v.productExperiments,
                                         mediaMetaData, tracksPreference);
    } else if (custom) {
        // For a custom source the media metadata and tracks preference go out as empty records;
        // the values mapped above are sent only with a predefined source.
        velkTracker_->trackViewEvent(VelkContentType::screen, screenName, *custom, v.accountId, v.accountType,
                                     v.subprofileInfo, v.consentStatus, v.productExperiments,
                                     Record<VelkMediaMetadataInfo>{}, Record<VelkUserTracksPreference>{});
    } else {
        velkTracker_->trackViewEvent(VelkContentType::screen, screenName, *source.asPredefined(), v.accountId,
                                     v.accountType, v.subprofileInfo, v.consentStatus, v.productExperiments,
                                     mediaMetaData, tracksPreference);
    }
}

void SnowPlowReporter::reportScreenItemTapped(const ContextDictionary& contextInfo) {
    auto details = mapper_.screenItemDetails(contextInfo);
    auto v = viewerFields(contextInfo);
    // The screen and the item are joined into one content id, so name "home" and item "play" give
    // "home/play". No debug record is written for taps.
    if (velkTracker_)
        velkTracker_->trackViewEvent(VelkContentType::screen, details.name + "/" + details.itemName,
                                     VelkContentSource::zinnet, v.accountId, v.accountType, v.subprofileInfo,
                                     v.consentStatus, v.productExperiments, Record<VelkMediaMetadataInfo>{},
                                     Record<VelkUserTracksPreference>{});
}

// Media family.

namespace {
// The media events reported under the pipeline's name of the same meaning.
SnowplowEvent::Media plainMediaEvent(Event::media event) {
    using M = SnowplowEvent::Media;
    // Built once, on first use, and only read afterwards. Only these seven events have an entry,
    // and at() throws std::out_of_range for any other, so an event added to the shared group in
    // handleMediaEvent needs an entry here too.
    static const std::map<Event::media, M> kNames = {
        {Event::media::ping, M::ping},         {Event::media::stopped, M::stop},
        {Event::media::complete, M::complete}, {Event::media::watch, M::watch},
        {Event::media::listen, M::listen},     {Event::media::add, M::add},
        {Event::media::remove, M::remove},
    };
    return kNames.at(event);
}
} // namespace

void SnowPlowReporter::handleMediaEvent(const std::string& name, const ContextDictionary& contextInfo) {
    auto event = fromRawValue<Event::media>(name);
    if (!event) {
        std::cerr << "Unknown MediaEvent " << name << std::endl;
        return;
    }
    using M = SnowplowEvent::Media;
    switch (*event) {
    case Event::media::played:
        // Must come before the report and applies to prerolls as well. Marks left by the previous
        // playback would otherwise count as already reported for the new one.
        clearProgressCache();
        reportMediaEvent(mapper_.isPlaybackItemPreroll(contextInfo) ? M::preroll : M::play, contextInfo);
        break;
    case Event::media::ping:
    case Event::media::stopped:
    case Event::media::complete:
    case Event::media::watch:
    case Event::media::listen:
    case Event::media::add:
    case Event::media::remove:
        // The mapped name is what gets sent, so an application "stopped" event goes out under the
        // pipeline's stop name.
        reportMediaEvent(plainMediaEvent(*event), contextInfo);
        break;
    case Event::media::share:
        reportMediaShare(contextInfo);
        break;
    case Event::media::progress:
    case Event::media::progressPercentage:
        // Progress of a preroll is dropped before it reaches the cache, so it cannot use up marks
        // that belong to the main item.
        if (!mapper_.isPlaybackItemPreroll(contextInfo))
            reportMediaProgress(contextInfo);
        break;
    case Event::media::playerLoaded:
    case Event::media::read:
    case Event::media::paused:
    case Event::media::playbackResumed:
    case Event::media::seeked:
    case Event::media::muted:
    case Event::media::airplayTurnedOn:
    case Event::media::airplayTurnedOff:
    case Event::media::captionsTurnedOn:
    case Event::media::captionsTurnedOff:
        break;
    }
}

// Common path for play, preroll and the events in plainMediaEvent. Without play details nothing is
// recorded or sent. The event kind is also passed to the mapper, so the details may depend on it.
void SnowPlowReporter::reportMediaEvent(SnowplowEvent::Media snowplowEvent,
                                        const ContextDictionary& contextInfo) {
    auto details = mapper_.mediaPlayDetails(snowplowEvent, contextInfo);
    if (!details)
        return;
    auto renderContext = mapper_.renderContext(contextInfo);
    auto linkReferrer = mapper_.linkReferrer(contextInfo);
    auto v = viewerFields(contextInfo);
    auto tracksPreference = mapper_.userTracksPreference(contextInfo);
    auto mediaMetaData = mapper_.mediaMetaDataForEvent(contextInfo);
    auto mediaContext = mapper_.mediaContextInfo(contextInfo);
    const std::string eventName(rawValue(snowplowEvent));
    reportToDebug(eventName, mediaEventParameters({eventName, details->type, details->id,
                                                   code(details->source), details->value, linkReferrer,
                                                   renderContext, v.accountId, v.consentStatus}));
    if (velkTracker_)
        velkTracker_->trackMediaEvent(eventName, details->type, details->id, details->source, details->value,
                                      linkReferrer, renderContext, v.accountId, v.accountType,
                                      v.subprofileInfo, v.consentStatus, v.productExperiments, mediaMetaData,
                                      tracksPreference, mediaContext);
}

void SnowPlowReporter::reportMediaShare(const ContextDictionary& contextInfo) {
    auto details = mapper_.mediaPlayDetails(SnowplowEvent::Media::share, contextInfo);
    if (!details)
        return;
    auto sharedTo = mapper_.mediaShareInfo(contextInfo);
    auto v = viewerFields(contextInfo);
    // The "%f" format gives six decimals, so 1.5 becomes "1.500000". The same text goes to the
    // debug record and the tracker, which takes the value as a string in this call.
    auto valueText = platform::stringWithFormat("%f", details->value);
    const std::string eventName(rawValue(SnowplowEvent::Media::share));
    reportToDebug(eventName, {{"eventName", eventName},
                              {"context", details->id},
                              {"value", valueText},
                              {"sharedTo", sharedTo},
                              {"contentSource", code(details->source)},
                              {"velkaccountid", v.accountId},
                              {"consentStatus", code(v.consentStatus)}});
    if (velkTracker_)
        velkTracker_->trackSharedEvent(details->type, details->id, valueText, sharedTo, details->source,
                                       v.accountId, v.accountType, v.subprofileInfo, v.consentStatus,
                                       v.productExperiments);
}

void SnowPlowReporter::reportMediaProgress(const ContextDictionary& contextInfo) {
    auto stream = mapper_.mediaStreamType(contextInfo);
    if (!stream)
        return;
    // Live streams are marked by elapsed seconds alone, while other streams use the share of their
    // total duration. Without a stream type, nothing is reported.
    if (*stream == StreamType::live)
        handleProgressEvent(contextInfo);
    else
        handleProgressPercentEvent(contextInfo);
}

// Reports elapsed-time progress. It serves live streams and also the opening seconds of other
// streams, which handleProgressPercentEvent passes on. The cache decides whether this position
// yields a mark; when it does not, the event ends without a debug record or a tracker call.
void SnowPlowReporter::handleProgressEvent(const ContextDictionary& contextInfo) {
    auto details = mapper_.mediaPlayDetails(SnowplowEvent::Media::progress, contextInfo);
    if (!details)
        return;
    auto elapsed = mapper_.elapsedSeconds(contextInfo);
    if (!elapsed)
        return;
    std::optional<double> mark;
    {
        // The inner block ends the lock before any reporting starts. std::mutex is not recursive,
        // so a tracker callback that led back to clearProgressCache on this thread would hang if
        // the lock were still held.
        std::lock_guard lock(progressMutex_);
        mark = progressCache_.progressAmount(*elapsed).asInterval();
    }
    if (!mark)
        return;
    auto v = viewerFields(contextInfo);
    auto linkReferrer = mapper_.linkReferrer(contextInfo);
    const std::string eventName(rawValue(SnowplowEvent::Media::progress));
    reportToDebug(eventName, mediaEventParameters({eventName, details->type, details->id,
                                                   code(details->source), details->value, linkReferrer,
                                                   nullptr, v.accountId, v.consentStatus}));
    if (velkTracker_)
        velkTracker_->trackMediaEvent(eventName, details->type, details->id, details->source, *mark,
                                      linkReferrer, Record<VelkTrackerRenderContext>{}, v.accountId,
                                      v.accountType, v.subprofileInfo, v.consentStatus, v.productExperiments,
                                      Record<VelkMediaMetadataInfo>{}, Record<VelkUserTracksPreference>{},
                                      Record<VelkMediaContextInfo>{});
}

void SnowPlowReporter::handleProgressPercentEvent(const ContextDictionary& contextInfo) {
    auto details = mapper_.mediaPlayDetails(SnowplowEvent::Media::progressPercentage, contextInfo);
    if (!details)
        return;
    auto elapsed = mapper_.elapsedSeconds(contextInfo);
    if (!elapsed)
        return;
    // Below 31 the event is handed to the elapsed-seconds path, and from 31 on it is measured in
    // percent: 30 goes there, 31 stays here. The hand-over happens before progressMutex_ is taken,
    // because handleProgressEvent locks it itself. It also needs no total duration.
    if (*elapsed < 31) {
        handleProgressEvent(contextInfo);
        return;
    }
    auto total = mapper_.totalMediaDuration(contextInfo);
    // The percentage cannot be worked out without a duration, so from 31 on such an event is
    // dropped, although earlier positions were still reported.
    if (!total)
        return;
    std::optional<double> mark;
    {
        std::lock_guard lock(progressMutex_);
        // Same cache and same lock as the elapsed-seconds marks, so one clear resets both kinds.
        mark = progressCache_.progressPercent(*elapsed, *total).asInterval();
    }
    if (!mark)
        return;
    auto v = viewerFields(contextInfo);
    auto linkReferrer = mapper_.linkReferrer(contextInfo);
    const std::string eventName(rawValue(SnowplowEvent::Media::progressPercentage));
    reportToDebug(eventName,
                  mediaEventParameters({eventName, details->type, details->id, code(details->source), *mark,
                                        linkReferrer, nullptr, v.accountId, v.consentStatus}));
    if (velkTracker_)
        velkTracker_->trackMediaEvent(eventName, details->type, details->id, details->source, *mark,
                                      linkReferrer, Record<VelkTrackerRenderContext>{}, v.accountId,
                                      v.accountType, v.subprofileInfo, v.consentStatus, v.productExperiments,
                                      Record<VelkMediaMetadataInfo>{}, Record<VelkUserTracksPreference>{},
                                      Record<VelkMediaContextInfo>{});
}

void SnowPlowReporter::handleSDKCacheControl(const std::string& name, const ContextDictionary&) {
    // An unknown name decodes to an empty optional, which never equals an enumerator, so it does
    // nothing here and is not logged.
    if (fromRawValue<Event::sdkCacheControl>(name) == Event::sdkCacheControl::MediaProgressCache)
        clearProgressCache();
}

void SnowPlowReporter::clearProgressCache() {
    // Callers must not already hold progressMutex_.
    std::lock_guard lock(progressMutex_);
    progressCache_.clear();
}

// Ids.

std::optional<std::string> SnowPlowReporter::userIdOrNil() {
    return VelkTracker::getUserUUID();
}

// Wraps the optional so that callers get either an id or the fixed noIdMessage text, and never an
// empty result.
SnowPlowIdResult SnowPlowReporter::userId() {
    if (auto id = userIdOrNil())
        return SnowPlowIdResult::id(*id);
    return SnowPlowIdResult::error(std::string(noIdMessage));
}

// A null tracker and a tracker without a session id end in the same error, so a caller cannot tell
// them apart.
SnowPlowIdResult SnowPlowReporter::sessionUserId() const {
    if (velkTracker_)
        if (auto id = velkTracker_->getSessionUserId())
            return SnowPlowIdResult::id(*id);
    return SnowPlowIdResult::error(std::string(noIdMessage));
}

SnowPlowIdResult SnowPlowReporter::sessionUserIdWithTS() const {
    auto session = sessionUserId();
    auto id = session.asId();
    // Passes the error on unchanged, so no timestamp is ever attached to an error text.
    if (!id)
        return session;
    // The cast cuts off the fraction of a millisecond: 12.3456 seconds gives 12345, and a session
    // id "abc" then becomes "abc.12345". The clock is read on each call, so two calls in one
    // session usually differ.
    const auto millis = static_cast<std::int64_t>(platform::Date::now().timeIntervalSince1970() * 1000.0);
    return SnowPlowIdResult::id(*id + "." + std::to_string(millis));
}

} // namespace analytics
