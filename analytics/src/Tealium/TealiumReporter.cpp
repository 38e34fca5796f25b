/*
 * Turns core events into collector records and sends them. report() notes the context, decodes the
 * event family and, under the lock, lets that family's handler change state and return an Outcome.
 * A handler never builds or sends: it returns a closure that holds its own copy of the context.
 * Once the lock is released, report() runs the closure on a copy of the mapper, and
 * reportTealiumEvent notes the record in the history before passing it to the collector. An empty
 * Outcome means the event is dropped without a diagnostic.
 */
#include "analytics/src/Tealium/TealiumReporter.hpp"

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/Diagnostics.hpp"

namespace analytics {

TealiumReporter::TealiumReporter(TealiumDataSource dataSource, bool sendUserID,
                                 std::optional<std::string> idfa, std::shared_ptr<TealiumCollector> collector)
    : mapper_(dataSource, sendUserID, std::move(idfa)), collector_(std::move(collector)) {}

TealiumReporter::TealiumReporter(TealiumDataSource dataSource, bool sendUserID,
                                 std::optional<std::string> idfa)
    : TealiumReporter(dataSource, sendUserID, std::move(idfa), std::make_shared<TealiumRESTCollector>()) {}

TealiumReporter::TealiumReporter(TealiumDataSource dataSource, bool sendUserID,
                                 std::optional<std::string> idfa, platform::Url collectionEndpointURL,
                                 std::shared_ptr<platform::net::URLSession> urlSession)
    : TealiumReporter(
          dataSource, sendUserID, std::move(idfa),
          std::make_shared<TealiumRESTCollector>(std::move(collectionEndpointURL), std::move(urlSession))) {}

// An endpoint that doesn't parse or has no host falls back to the REST collector's default
// endpoint rather than failing. Both paths pass true for sendUserID, which addIDFA events need in
// order to be accepted.
std::shared_ptr<TealiumReporter> TealiumReporter::applicationReporter(const TealiumSettings& settings) {
    auto endpoint = platform::Url::parse(settings.collectionEndpoint());
    if (!endpoint || !endpoint->host())
        return std::make_shared<TealiumReporter>(settings.dataSource, true, std::nullopt);
    return std::make_shared<TealiumReporter>(settings.dataSource, true, std::nullopt, *endpoint,
                                             platform::net::URLSession::shared());
}

// Accepts every event name; the choice of what is sent is made in report() and its handlers.
bool TealiumReporter::valid(const std::string&) const {
    return true;
}

// Returns by value, so the caller's copy doesn't follow later identifier changes. The mutex isn't
// recursive, so the handlers, which already hold it, must use mapper_ directly.
TealiumContextMapper TealiumReporter::mapper() const {
    std::lock_guard lock(mutex_);
    return mapper_;
}

void TealiumReporter::report(const std::string& event, const ContextDictionary& context) {
    // Done before anything is decoded, so the history holds the context even of events that are
    // dropped below.
    AnalyticsLastContextHolder::sharedInstance()->setReportedContext(
        AnalyticsLastContextHolder::Reporter::tealium, context);
    std::optional<Event::family> family;
    // A missing family, one that isn't a string and an unknown text all leave family empty and end
    // in the same diagnostic.
    if (const auto* text = context[std::string(Event::eventFamilyNameKey)].stringPtr())
        family = eventFamily(*text);
    if (!family) {
        reportContractBreach("Cannot decode eventFamily from Context", __FILE__, __LINE__);
        return;
    }
    // Both live outside the locked block because they carry the handler's decision past the
    // unlock.
    Outcome outcome;
    std::optional<TealiumContextMapper> builder;
    {
        std::lock_guard lock(mutex_);
        switch (*family) {
        case Event::family::screen:
            outcome = handleScreenEvent(event, context);
            break;
        case Event::family::article:
            outcome = handleArticleEvent(event, context);
            break;
        case Event::family::media:
            outcome = handleMediaEvent(event, context);
            break;
        case Event::family::user:
            outcome = handleUserEvent(event, context);
            break;
        case Event::family::sdkCacheControl:
            outcome = handleSDKCacheControl(event, context);
            break;
        default:
            // The other families are not this service's.
            break;
        }
        // Copied after the handler has run and under the same lock, so the record sees that
        // handler's identifier change and not one made by a later event. Outcomes with nothing to
        // build skip the copy.
        if (outcome.build)
            builder = mapper_;
    }
    // Built from the copy, outside the lock: the builders may report diagnostics.
    if (outcome.diagnostic)
        reportContractBreach(*outcome.diagnostic, __FILE__, __LINE__);
    // builder is set exactly when build is, so the dereference holds under this test.
    if (outcome.build)
        reportTealiumEvent(outcome.name, outcome.build(*builder));
}

// The handlers run under the lock; they change the state and say what to build.

TealiumReporter::Outcome TealiumReporter::handleScreenEvent(const std::string& event,
                                                            const ContextDictionary& context) {
    auto name = TealiumContextMapper::tealiumEventName(event, Event::family::screen);
    if (!name)
        return {};
    return {
        *name,
        [context, n = *name](const TealiumContextMapper& m) { return m.screenEventParameters(context, n); },
        {}};
}

TealiumReporter::Outcome TealiumReporter::handleArticleEvent(const std::string& event,
                                                             const ContextDictionary& context) {
    auto name = TealiumContextMapper::tealiumEventName(event, Event::family::article);
    if (!name)
        return {};
    // An article view goes out as a screen view: the screen handler looks up the name for
    // screen::viewed and builds a screen record from the article's context.
    if (*name == tealiumName(Event::Article::view))
        return handleScreenEvent(rawString(Event::screen::viewed), context);
    // Article reads have a collector name but aren't sent, which leaves shares as the article
    // events that get a record of their own.
    if (*name == tealiumName(Event::Article::read))
        return {};
    return {
        *name,
        [context, n = *name](const TealiumContextMapper& m) { return m.articleEventParameters(context, n); },
        {}};
}

TealiumReporter::Outcome TealiumReporter::handleMediaEvent(const std::string& event,
                                                           const ContextDictionary& context) {
    // The enum value is needed as well as the name, since the switch below chooses by event.
    auto media = fromRawValue<Event::media>(event);
    if (!media)
        return {};
    auto name = TealiumContextMapper::tealiumEventName(event, Event::family::media);
    if (!name)
        return {};
    switch (*media) {
    case Event::media::played:
        return handlePlayEvent(context, *name);
    case Event::media::add:
    case Event::media::remove:
        return handleAddOrRemoveEvent(context, *name);
    default:
        // Progress marks have collector names but are not sent to this service.
        return {};
    }
}

TealiumReporter::Outcome TealiumReporter::handlePlayEvent(const ContextDictionary& withContext,
                                                          const std::string& andTealiumEventName) {
    // Runs before the preroll test, so a preroll clears the cache too although its play sends
    // nothing.
    progressCache_.clear();
    if (mapper_.isPlaybackItemPreroll(withContext))
        return {};
    return {andTealiumEventName,
            [context = withContext, n = andTealiumEventName](const TealiumContextMapper& m) {
                return m.mediaEventParameters(context, n);
            },
            {}};
}

TealiumReporter::Outcome TealiumReporter::handleAddOrRemoveEvent(const ContextDictionary& from,
                                                                 const std::string& andTealiumEventName) {
    // Adds and removes differ only in the name they carry; the record is built the same way for
    // both.
    return {andTealiumEventName,
            [context = from, n = andTealiumEventName](const TealiumContextMapper& m) {
                return m.mediaEventParameters(context, n);
            },
            {}};
}

// Sends identifier changes, unlinking and the two reconsent answers. Only the identifier events
// change the mapper; the others just choose a record.
TealiumReporter::Outcome TealiumReporter::handleUserEvent(const std::string& event,
                                                          const ContextDictionary& context) {
    auto user = fromRawValue<Event::user>(event);
    if (!user)
        return {};
    auto name = TealiumContextMapper::tealiumEventName(event, Event::family::user);
    if (!name)
        return {};
    switch (*user) {
    case Event::user::addIDFA:
        // Here idfa() reads the identifier from the event's context, not the one stored in the
        // mapper.
        return updateIDFAndInforTealium(mapper_.idfa(context), context, *name);
    case Event::user::removeIDFA:
        return removeIDFAAndInformTealium(context, *name);
    case Event::user::unlinkedDevice:
    case Event::user::acceptedReconsent:
    case Event::user::rejectedReconsent:
        return {
            *name,
            [context, n = *name](const TealiumContextMapper& m) { return m.userEventParameters(context, n); },
            {}};
    // Has a collector name, but no record is sent for it.
    default: // linkedDevice
        return {};
    }
}

TealiumReporter::Outcome TealiumReporter::updateIDFAndInforTealium(std::optional<std::string> with,
                                                                   const ContextDictionary& usingContext,
                                                                   const std::string& andTealiumEventName) {
    // An add event without an identifier is handled as a removal: the stored one is cleared and a
    // removeIDFA record goes out.
    if (!with)
        return removeIDFAAndInformTealium(usingContext, andTealiumEventName);
    // Tested before the update, so a refused identifier is never stored. The Outcome has a
    // diagnostic and no build, so report() raises the breach after unlocking and sends nothing.
    if (!mapper_.sendUserID)
        return {{}, {}, std::string("Invalid config, sendUserId is set to false")};
    mapper_.updateIDFA(std::move(with));
    // Built after the update, so the record already carries the new identifier.
    return {andTealiumEventName,
            [context = usingContext](const TealiumContextMapper& m) {
                return m.updateADDorRemoveIDFAEventParameter(context, Event::user::addIDFA);
            },
            {}};
}

// Has no sendUserID test, unlike the add: clearing the identifier works whatever the switch says.
// As the copy of the mapper is taken later, the removal record is built with no identifier stored.
TealiumReporter::Outcome TealiumReporter::removeIDFAAndInformTealium(const ContextDictionary& usingContext,
                                                                     const std::string& andTealiumEventName) {
    mapper_.updateIDFA(std::nullopt);
    return {andTealiumEventName,
            [context = usingContext](const TealiumContextMapper& m) {
                return m.updateADDorRemoveIDFAEventParameter(context, Event::user::removeIDFA);
            },
            {}};
}

TealiumReporter::Outcome TealiumReporter::handleSDKCacheControl(const std::string& event,
                                                                const ContextDictionary&) {
    // An unknown event text gives an empty optional, which never equals the enum value, so it is
    // ignored.
    if (fromRawValue<Event::sdkCacheControl>(event) == Event::sdkCacheControl::MediaProgressCache)
        progressCache_.clear();
    return {};
}

// Called without the lock, which is fine for collector_ because the pointer is const. The event
// name noted in the history can differ from the record's own: an accepted reconsent is noted as
// "acceptedReconsent" while its record says "interact".
void TealiumReporter::reportTealiumEvent(const std::string& event, const TealiumEventRecord& parameters) {
    AnalyticsLastContextHolder::sharedInstance()->setLastReportedValue(
        AnalyticsLastContextHolder::Reporter::tealium, {event, parameters});
    if (collector_)
        collector_->collectEvent(parameters);
}

} // namespace analytics
