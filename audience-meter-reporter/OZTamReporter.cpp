/*
 * Feeds media events to an audience-meter service. report lets only the media family through, and
 * handleMediaEvent picks a handler by event name and holds mutex_ while it runs, so handlers rely
 * on the lock and do not take it themselves. They share the seeking flag, the completed flag and
 * one pending completion. That completion is posted to the main queue and carried out either there
 * or when the next item arrives, whichever comes first. The media position is kept apart from the
 * lock so that it can be read at any moment.
 */
#include "audience-meter-reporter/OZTamReporter.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/core/Environment.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace analytics {

namespace {

namespace meter = platform::audiencemeter;

// Halves away from zero.
double wholeSeconds(double seconds) {
    return std::round(seconds);
}

// Console lines name a media event by its case name, as the vocabulary spells it in code.
std::string_view caseName(Event::media event) {
    // An event missing from this table gets an empty name, and its console line would then show
    // the prefix alone. A new media case therefore needs an entry and a matching array size.
    static constexpr std::array<std::pair<Event::media, std::string_view>, 21> names{{
        {Event::media::playerLoaded, "playerLoaded"},
        {Event::media::read, "read"},
        {Event::media::played, "played"},
        {Event::media::ping, "ping"},
        {Event::media::progress, "progress"},
        {Event::media::paused, "paused"},
        {Event::media::stopped, "stopped"},
        {Event::media::playbackResumed, "playbackResumed"},
        {Event::media::share, "share"},
        {Event::media::seeked, "seeked"},
        {Event::media::muted, "muted"},
        {Event::media::airplayTurnedOn, "airplayTurnedOn"},
        {Event::media::airplayTurnedOff, "airplayTurnedOff"},
        {Event::media::captionsTurnedOn, "captionsTurnedOn"},
        {Event::media::captionsTurnedOff, "captionsTurnedOff"},
        {Event::media::watch, "watch"},
        {Event::media::listen, "listen"},
        {Event::media::complete, "complete"},
        {Event::media::progressPercentage, "progressPercentage"},
        {Event::media::add, "add"},
        {Event::media::remove, "remove"},
    }};
    for (const auto& [value, name] : names)
        if (value == event)
            return name;
    return {};
}

void consoleLine(std::string_view prefix, std::string_view name) {
    // A string_view need not end in a null character, so the length is passed as the precision,
    // which printf takes as an int.
    std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(prefix.size()), prefix.data(), static_cast<int>(name.size()),
                name.data());
    std::fflush(stderr);
}

} // namespace

std::shared_ptr<OZTamReporter> OZTamReporter::create(std::string publisherId, std::string vendorVersion,
                                                     bool ozTamProdService, bool ozTamLogVerbose,
                                                     std::string appUserID, bool enableIDFA) {
    // publisherId is copied here because the same string is moved into the service options just
    // below. Shared ownership matters too: weak_from_this yields a usable pointer only for an
    // object held by a shared_ptr.
    auto reporter =
        std::shared_ptr<OZTamReporter>(new OZTamReporter(publisherId, std::move(appUserID), enableIDFA));
    reporter->ozTamService_ = meter::MeterService::create(meter::ServiceOptions{
        std::move(publisherId), std::move(vendorVersion), ozTamProdService, ozTamLogVerbose});
    return reporter;
}

OZTamReporter::OZTamReporter(std::string publisherId, std::string appUserID, bool enableIDFA)
    : publisherID_(std::move(publisherId)), appUserID_(std::move(appUserID)), enableIDFA_(enableIDFA) {}

bool OZTamReporter::valid(const std::string&) const {
    return true;
}

double OZTamReporter::getMediaPosition() {
    // Reads the position without mutex_, so it can be called while a handler holds the lock.
    return currentMediaPosition_.load();
}

bool OZTamReporter::isSeeking() const {
    std::lock_guard lock(mutex_);
    return isSeeking_;
}

bool OZTamReporter::isItemCompleted() const {
    std::lock_guard lock(mutex_);
    return itemCompleted_;
}

void OZTamReporter::report(const std::string& event, const ContextDictionary& context) {
    if (!valid(event))
        return;
    // A family that is missing or not a text drops the event silently, as does any family other
    // than media.
    const auto* familyName = context[std::string(Event::eventFamilyNameKey)].stringPtr();
    if (!familyName)
        return;
    auto family = eventFamily(*familyName);
    if (!family || *family != Event::family::media)
        return;
    handleMediaEvent(event, context);
}

void OZTamReporter::handleMediaEvent(const std::string& name, const ContextDictionary& contextInfo) {
    auto event = fromRawValue<Event::media>(name);
    if (!event) {
        consoleLine("Unknown MediaEvent ", name);
        return;
    }
    // Held for the whole handler, the service calls included, so events are handled one at a time.
    // Code running inside a handler must not call report, isSeeking or isItemCompleted, which lock
    // the same mutex.
    std::lock_guard lock(mutex_);
    switch (*event) {
    case Event::media::playerLoaded:
        reportPlayerLoaded(contextInfo);
        break;
    case Event::media::played:
        reportMediaPlayed(contextInfo);
        break;
    case Event::media::progress:
        reportMediaProgress(contextInfo);
        break;
    case Event::media::paused:
        reportPlayerPaused(contextInfo);
        break;
    case Event::media::playbackResumed:
        reportPlaybackResumed(contextInfo);
        break;
    case Event::media::seeked:
        reportMediaSeek(contextInfo);
        break;
    case Event::media::stopped:
    // Both events only stop the service. Its complete() is driven by progress past the end, not by
    // the event named complete, and a completion already queued stays queued.
    case Event::media::complete:
        reportPlayStopped(contextInfo);
        break;
    // The ignored events are listed without a default label, so a compiler can warn when a media
    // case is added and not handled here.
    case Event::media::read:
    case Event::media::ping:
    case Event::media::share:
    case Event::media::muted:
    case Event::media::airplayTurnedOn:
    case Event::media::airplayTurnedOff:
    case Event::media::captionsTurnedOn:
    case Event::media::captionsTurnedOff:
    case Event::media::watch:
    case Event::media::listen:
    case Event::media::progressPercentage:
    case Event::media::add:
    case Event::media::remove:
        consoleLine("OzTam Not handling ", caseName(*event));
        break;
    }
}

void OZTamReporter::reportPlayerLoaded(const ContextDictionary& contextInfo) {
    // A new load starts a new item: it may be completed again. A completion still waiting
    // belongs to the item before and must not land on this one.
    completePendingItem();
    // Happens before the checks below, so a load without an id or duration still allows the next
    // completion although it starts no session.
    itemCompleted_ = false;
    auto mediaId = mapper.mediaId(contextInfo);
    if (!mediaId)
        return;
    auto streamType = mapper.streamType(contextInfo);
    auto totalDuration = mapper.totalDuration(contextInfo);
    if (!totalDuration)
        return;
    auto url = mapper.url(contextInfo);
    // Only the id and the duration are required. The url and the stream type may be empty strings
    // here.
    if (ozTamService_)
        ozTamService_->startSession(*mediaId, url, *totalDuration, streamType);
}

void OZTamReporter::reportMediaPlayed(const ContextDictionary& contextInfo) {
    auto playItem = mapper.playItem(contextInfo);
    auto mediaId = mapper.mediaId(contextInfo);
    auto streamType = mapper.streamType(contextInfo);
    auto episodeName = mapper.episodeName(contextInfo);
    auto channel = mapper.channel(contextInfo);
    auto totalDuration = mapper.totalDuration(contextInfo);
    // Without the values it needs the event does nothing at all: the item playing stays as it is.
    if (!playItem || !mediaId || !episodeName || !channel || !totalDuration)
        return;
    // The player announces the next item: it has not been completed yet, and a completion
    // still waiting belongs to the item before.
    completePendingItem();
    itemCompleted_ = false;
    auto url = mapper.url(contextInfo);
    auto properties = playbackProperties(contextInfo, *mediaId, *channel, *episodeName);
    auto elapsed = mapper.elapsed(contextInfo);
    // Stored before beginPlayback, so a position read from then on belongs to the new item. An
    // elapsed 42.5 is stored as 43, and an absent one as 0.
    currentMediaPosition_.store(elapsed ? wholeSeconds(*elapsed) : 0);
    if (!ozTamService_)
        return;
    // Features and trailers both begin playback, while a preroll is announced as an ad. At the end
    // the split is different: trailers are completed as ads, together with prerolls.
    switch (*playItem) {
    case Event::playbackTypeItem::preroll:
        ozTamService_->adBegins();
        break;
    case Event::playbackTypeItem::classification:
        break;
    case Event::playbackTypeItem::feature:
    case Event::playbackTypeItem::trailer:
        ozTamService_->beginPlayback(publisherID_, *mediaId, url, *totalDuration, weak_from_this(),
                                     properties, streamType);
        break;
    }
}

void OZTamReporter::reportMediaProgress(const ContextDictionary& contextInfo) {
    auto playItem = mapper.playItem(contextInfo);
    auto elapsed = mapper.elapsed(contextInfo);
    if (!playItem || !elapsed)
        return;
    // Stored ahead of the stream checks, so live items and items far from their end keep the
    // position current as well.
    currentMediaPosition_.store(wholeSeconds(*elapsed));
    auto streamType = mapper.mediaStreamType(contextInfo);
    // An item without a stream type is treated like a live one: its progress never completes it.
    if (!streamType || *streamType == StreamType::live)
        return;
    auto endOfMedia = mapper.endOfMedia(contextInfo);
    if (!endOfMedia || !*endOfMedia)
        return;
    // Every progress event past the end would complete the item again.
    if (itemCompleted_)
        return;
    switch (*playItem) {
    case Event::playbackTypeItem::classification:
        break;
    case Event::playbackTypeItem::feature:
        // Set when the completion is scheduled, not when it is carried out, so further progress
        // events cannot queue a second one. isItemCompleted may thus be true before the service
        // has been told.
        itemCompleted_ = true;
        scheduleCompletion();
        break;
    case Event::playbackTypeItem::preroll:
    case Event::playbackTypeItem::trailer:
        // Ads are completed at once, without the queue. The flag is set even when there is no
        // service.
        itemCompleted_ = true;
        if (ozTamService_)
            ozTamService_->adComplete();
        break;
    }
}

void OZTamReporter::scheduleCompletion() {
    completionPending_ = true;
    // The ticket ties the queued work to one completion. Say item A waits with ticket 1 during a
    // seek, and the next item completes A early and then schedules its own with ticket 2. When the
    // first work runs, 1 no longer equals 2 and the newer completion is left to its own turn.
    auto ticket = ++completionTicket_;
    // The queued work holds no ownership, so it neither prolongs the reporter's life nor does
    // anything once the reporter is gone.
    std::weak_ptr<OZTamReporter> weak = weak_from_this();
    auto work = [weak, ticket] {
        if (auto self = weak.lock())
            self->completeScheduled(ticket);
    };
    auto main = platform::dispatch::DispatchQueue::main();
    // The choice is made when the completion is scheduled. A seek that ends sooner does not
    // shorten the delay.
    if (isSeeking_)
        main->asyncAfter(completionDelayWhileSeeking, std::move(work));
    else
        main->async(std::move(work));
}

void OZTamReporter::completeScheduled(std::uint64_t ticket) {
    // Arrives from the main queue without the lock and so takes it here, unlike
    // completePendingItem, whose callers must already hold it.
    std::lock_guard lock(mutex_);
    if (ticket == completionTicket_)
        completePendingItem();
}

void OZTamReporter::completePendingItem() {
    if (!completionPending_)
        return;
    // Cleared before the service is told, so each scheduled completion reaches it at most once. If
    // the next item got here first, the queued work still finds its ticket valid but nothing
    // pending.
    completionPending_ = false;
    if (ozTamService_)
        ozTamService_->complete();
}

void OZTamReporter::reportMediaSeek(const ContextDictionary& contextInfo) {
    auto action = mapper.seekActionType(contextInfo);
    if (!action)
        return;
    // A seek keeps the position as given: 42.6 stays 42.6, where a played or progress event would
    // store 43.
    if (auto elapsed = mapper.elapsed(contextInfo))
        currentMediaPosition_.store(*elapsed);
    switch (*action) {
    case Event::seekActionAttribute::end:
        if (ozTamService_) {
            ozTamService_->seekComplete();
            ozTamService_->resumeProgress();
        }
        // Kept up to date even without a service, because scheduleCompletion reads it to choose
        // between posting at once and posting with a delay.
        isSeeking_ = false;
        break;
    case Event::seekActionAttribute::begin:
        if (ozTamService_)
            ozTamService_->seekBegins();
        isSeeking_ = true;
        break;
    }
}

void OZTamReporter::reportPlayerPaused(const ContextDictionary&) {
    if (ozTamService_)
        ozTamService_->haltProgress();
}

void OZTamReporter::reportPlaybackResumed(const ContextDictionary&) {
    if (ozTamService_)
        ozTamService_->resumeProgress();
}

void OZTamReporter::reportPlayStopped(const ContextDictionary&) {
    if (ozTamService_)
        ozTamService_->stop();
}

// The caller has already checked the three values passed in. The values read here are optional,
// and an absent one leaves its property unset instead of setting it to an empty text.
meter::Properties OZTamReporter::playbackProperties(const ContextDictionary& contextInfo,
                                                    const std::string& mediaId, const std::string& channel,
                                                    const std::string& episodeName) const {
    meter::Properties properties;
    properties.set(meter::PropertyKey::episodeId, mediaId);
    properties.set(meter::PropertyKey::channel, channel);
    properties.set(meter::PropertyKey::episodeName, episodeName);
    properties.set(meter::PropertyKey::usr1, appUserID_);
    if (auto seriesName = mapper.showName(contextInfo))
        properties.set(meter::PropertyKey::seriesName, *seriesName);
    if (auto classification = mapper.classification(contextInfo))
        properties.set(meter::PropertyKey::classification, *classification);
    if (auto seriesId = mapper.showHouseNumber(contextInfo))
        properties.set(meter::PropertyKey::seriesId, *seriesId);
    if (auto connection = mapper.connectionType(contextInfo))
        properties.set(meter::PropertyKey::connectionType, std::string(rawValue(*connection)));
    properties.set(meter::PropertyKey::deviceId, deviceId());
    return properties;
}

std::string OZTamReporter::deviceId() const {
    // With the identifier disabled the device is not asked at all, and a fixed text is sent in its
    // place.
    if (!enableIDFA_)
        return std::string(unusedDeviceId);
    // The platform's standard form; a device that reports none has the zero identifier.
    if (auto text = platform::DeviceFacts::current().advertisingIdentifier)
        if (auto id = platform::Uuid::parse(*text))
            return id->uuidString();
    // Also reached when the device reports a text that does not parse as a UUID, so malformed text
    // is never passed on.
    return "00000000-0000-0000-0000-000000000000";
}

} // namespace analytics
