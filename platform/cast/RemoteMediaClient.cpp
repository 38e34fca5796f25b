/*
 * Turns each media call into a Request and a small work object, and posts both to the main queue,
 * where the receiver carries them out through detail::Access. The receiver's reports come back
 * through receiveStatus, which stores the snapshot and passes it to the listeners. connected_
 * gates both directions: detach clears it and nothing here sets it again. At a session's end
 * keepFinalPosition has to run before detach, because it does nothing once connected_ is false.
 */
#include "platform/cast/RemoteMediaClient.hpp"

#include <algorithm>

#include "platform/cast/CastError.hpp"
#include "platform/cast/Internal.hpp"
#include "platform/cast/MainThread.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace platform::cast {

RemoteMediaClient::RemoteMediaClient(std::weak_ptr<SimulatedReceiver> receiver)
    : receiver_(std::move(receiver)) {}

// Ids count up from 1 for each client. Requests that are finished or released leave pending_
// before the new one joins, so the list does not grow with every call. It holds them weakly; the
// posted task is what keeps a request alive until delivery.
std::shared_ptr<Request> RemoteMediaClient::newRequest() {
    auto request = std::make_shared<Request>(nextRequestID_++);
    std::erase_if(pending_, [](const std::weak_ptr<Request>& r) {
        auto p = r.lock();
        return !p || !p->inProgress();
    });
    pending_.push_back(request);
    return request;
}

namespace {

// Hands the request to the receiver in a later turn; a request the sender cancelled meanwhile,
// or one whose session ended, never reaches it.
template <typename Work>
void deliver(const std::shared_ptr<RemoteMediaClient>& client, const std::shared_ptr<Request>& request,
             std::weak_ptr<SimulatedReceiver> receiver, Work work) {
    // The client is held weakly, so a waiting task does not prolong its life. The request is held
    // strongly, so it is still settled when the caller drops the returned pointer.
    std::weak_ptr<RemoteMediaClient> weakClient = client;
    auto task = [weakClient, request, receiver, work = std::move(work)]() mutable {
        if (!request->inProgress())
            return;
        auto self = weakClient.lock();
        // Checked when the task runs, since the session may end after posting. The client comes
        // before the device, so an ended session gives sessionEnded even if the device is gone
        // too.
        if (!self || !self->connected()) {
            work.fail(*request, CastError(CastErrorCode::sessionEnded));
            return;
        }
        auto device = receiver.lock();
        if (!device || !device->isConnected()) {
            work.fail(*request, CastError(CastErrorCode::deviceUnavailable));
            return;
        }
        work(*device, request);
    };
    const auto device = receiver.lock();
    // The delay is read when sending. With the receiver gone it is 0, and the task is still posted
    // so that the request fails in a later turn and not inside this call.
    const TimeInterval delay = device ? device->responseDelay() : 0;
    if (delay > 0)
        dispatch::DispatchQueue::main()->asyncAfter(delay, std::move(task));
    else
        dispatch::DispatchQueue::main()->async(std::move(task));
}

} // namespace

std::shared_ptr<Request> RemoteMediaClient::queueLoad(std::vector<MediaQueueItem> items,
                                                      MediaQueueLoadOptions options) {
    detail::requireMainThread("RemoteMediaClient.queueLoad");
    auto request = newRequest();
    struct Work {
        std::vector<MediaQueueItem> items;
        MediaQueueLoadOptions options;
        void fail(Request& r, const Error& e) { detail::Access::fail(r, e); }
        void operator()(SimulatedReceiver& device, const std::shared_ptr<Request>& r) {
            // Moves the items and options out, so a Work can be run only once; the posted task
            // does just that.
            detail::Access::queueLoad(device, r, std::move(items), std::move(options));
        }
    };
    deliver(shared_from_this(), request, receiver_, Work{std::move(items), std::move(options)});
    return request;
}

std::shared_ptr<Request>
RemoteMediaClient::setActiveTrackIDs(std::optional<std::vector<std::int64_t>> activeTrackIDs) {
    detail::requireMainThread("RemoteMediaClient.setActiveTrackIDs");
    auto request = newRequest();
    struct Work {
        // None and an empty list are different values and reach the receiver as given.
        std::optional<std::vector<std::int64_t>> ids;
        void fail(Request& r, const Error& e) { detail::Access::fail(r, e); }
        void operator()(SimulatedReceiver& device, const std::shared_ptr<Request>& r) {
            detail::Access::activeTracks(device, r, std::move(ids));
        }
    };
    deliver(shared_from_this(), request, receiver_, Work{std::move(activeTrackIDs)});
    return request;
}

// The command travels as its enumerator's number (play 0, pause 1, stop 2, seek 3), so reordering
// the enum changes what is passed on. The position stays 0 except for seek.
std::shared_ptr<Request> RemoteMediaClient::send(Command command, double position) {
    auto request = newRequest();
    struct Work {
        int command;
        double position;
        void fail(Request& r, const Error& e) { detail::Access::fail(r, e); }
        void operator()(SimulatedReceiver& device, const std::shared_ptr<Request>& r) {
            detail::Access::command(device, r, command, position);
        }
    };
    deliver(shared_from_this(), request, receiver_, Work{static_cast<int>(command), position});
    return request;
}

std::shared_ptr<Request> RemoteMediaClient::play() {
    detail::requireMainThread("RemoteMediaClient.play");
    return send(Command::play);
}

std::shared_ptr<Request> RemoteMediaClient::pause() {
    detail::requireMainThread("RemoteMediaClient.pause");
    return send(Command::pause);
}

std::shared_ptr<Request> RemoteMediaClient::stop() {
    detail::requireMainThread("RemoteMediaClient.stop");
    return send(Command::stop);
}

std::shared_ptr<Request> RemoteMediaClient::seek(double position) {
    detail::requireMainThread("RemoteMediaClient.seek");
    return send(Command::seek, position);
}

// Asks the device while the session is connected, otherwise falls back on the last snapshot, or 0
// before the first. If the last report said 10 and the device stood at 14 when the session ended,
// keepFinalPosition stored 14 and this returns 14 from then on.
double RemoteMediaClient::approximateStreamPosition() const {
    if (auto device = receiver_.lock(); device && connected_ && device->isConnected())
        return device->streamPosition();
    return status_ ? status_->streamPosition : 0;
}

void RemoteMediaClient::addListener(std::weak_ptr<RemoteMediaClientListener> listener) {
    detail::requireMainThread("RemoteMediaClient.addListener");
    auto strong = listener.lock();
    if (!strong)
        return;
    for (const auto& l : listeners_)
        if (l.lock() == strong)
            return; // once each, however often the app registers
    listeners_.push_back(std::move(listener));
}

void RemoteMediaClient::removeListener(const std::shared_ptr<RemoteMediaClientListener>& listener) {
    detail::requireMainThread("RemoteMediaClient.removeListener");
    // Expired entries are swept out along the way, so passing null removes just those.
    std::erase_if(listeners_, [&](const std::weak_ptr<RemoteMediaClientListener>& l) {
        auto p = l.lock();
        return !p || p == listener;
    });
}

// The strong pointers keep every listener in the round alive until it ends, even if a callback
// releases one.
std::vector<std::shared_ptr<RemoteMediaClientListener>> RemoteMediaClient::liveListeners() {
    std::vector<std::shared_ptr<RemoteMediaClientListener>> live;
    for (const auto& l : listeners_)
        if (auto p = l.lock())
            live.push_back(std::move(p));
    return live;
}

void RemoteMediaClient::receiveStatus(std::shared_ptr<const MediaStatus> status, bool startedMediaSession,
                                      bool metadataChanged) {
    // A report that arrives after detach is dropped, which also protects the final position stored
    // in status_.
    if (!connected_)
        return;
    status_ = std::move(status);
    // Keeps the client alive through the callbacks, should one of them release the last other
    // reference.
    auto self = shared_from_this();
    // A listener added or removed by a callback takes effect with the next report.
    const auto listeners = liveListeners();
    if (startedMediaSession)
        for (const auto& l : listeners)
            l->remoteMediaClientDidStartMediaSession(self);
    // status has to be non-null here. Without media information the listeners are still told, with
    // no metadata.
    if (metadataChanged) {
        std::optional<MediaMetadata> metadata;
        if (status_->mediaInformation)
            metadata = status_->mediaInformation->metadata;
        for (const auto& l : listeners)
            l->remoteMediaClientDidUpdateMediaMetadata(self, metadata);
    }
    for (const auto& l : listeners)
        l->remoteMediaClientDidUpdateMediaStatus(self, status_);
}

void RemoteMediaClient::keepFinalPosition() {
    auto device = receiver_.lock();
    if (!device || !status_ || !connected_)
        return;
    // The snapshot is const and may be shared with callers of mediaStatus, so a changed copy
    // replaces it and the one they hold stays as it was.
    auto last = std::make_shared<MediaStatus>(*status_);
    last->streamPosition = device->streamPosition();
    status_ = std::move(last);
}

void RemoteMediaClient::detach() {
    // Cleared at once, so deliveries already queued find it false and fail with sessionEnded.
    // Requests still unsettled when the task below runs, such as those waiting out a response
    // delay, are aborted instead. Emptying pending_ leaves later requests out of that abort; they
    // fail through deliver.
    connected_ = false;
    // Told in a later turn, as every outcome; a request already on its way fails instead.
    dispatch::DispatchQueue::main()->async([pending = std::exchange(pending_, {})] {
        for (const auto& r : pending)
            if (auto p = r.lock())
                detail::Access::abort(*p, RequestAbortReason::replaced);
    });
}

} // namespace platform::cast
