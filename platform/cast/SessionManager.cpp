/*
 * Runs one cast session at a time, held in current_. startSession creates it and schedules
 * connectionDue, which either fails it or gives it a media client and connects the device; a
 * requested end and a dropped device both lead to finish. State changes take effect at once while
 * listeners hear of them in later turns, so a listener may find the manager already further on.
 * The context is notified after current_ and the session's state are updated, so it reads the new
 * values.
 */
#include "platform/cast/SessionManager.hpp"

#include <algorithm>

#include "platform/cast/CastContext.hpp"
#include "platform/cast/CastError.hpp"
#include "platform/cast/MainThread.hpp"
#include "platform/cast/RemoteMediaClient.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/dispatch/Dispatch.hpp"

namespace platform::cast {

SessionManager::SessionManager(std::weak_ptr<CastContext> context) : context_(std::move(context)) {}

// False while a session is still connecting, although current_ is set then.
bool SessionManager::hasConnectedSession() const {
    return current_ && current_->connectionState() == ConnectionState::connected;
}

ConnectionState SessionManager::connectionState() const {
    return current_ ? current_->connectionState() : ConnectionState::disconnected;
}

void SessionManager::addListener(std::weak_ptr<SessionManagerListener> listener) {
    detail::requireMainThread("SessionManager.addListener");
    auto strong = listener.lock();
    if (!strong)
        return;
    for (const auto& l : listeners_)
        if (l.lock() == strong)
            return;
    listeners_.push_back(std::move(listener));
}

void SessionManager::removeListener(const std::shared_ptr<SessionManagerListener>& listener) {
    detail::requireMainThread("SessionManager.removeListener");
    std::erase_if(listeners_, [&](const std::weak_ptr<SessionManagerListener>& l) {
        auto p = l.lock();
        return !p || p == listener;
    });
}

// Each event is its own later main turn, in the order the events happened; the listeners are
// those registered when it is delivered.
template <typename Call> void SessionManager::tell(Call call) {
    std::weak_ptr<SessionManager> weak = weak_from_this();
    dispatch::DispatchQueue::main()->async([weak, call = std::move(call)] {
        auto self = weak.lock();
        if (!self)
            return;
        // Collected before the calls, so a callback may add or remove listeners without disturbing
        // the loop; one removed during the round still hears this event.
        std::vector<std::shared_ptr<SessionManagerListener>> live;
        for (const auto& l : self->listeners_)
            if (auto p = l.lock())
                live.push_back(std::move(p));
        for (const auto& l : live)
            call(*l, self);
    });
}

bool SessionManager::startSession(const std::shared_ptr<SimulatedReceiver>& device) {
    detail::requireMainThread("SessionManager.startSession");
    auto context = context_.lock();
    // A session that is still connecting also blocks a new one. A true result means only that the
    // attempt began; listeners learn how it went.
    if (current_ || !device || !context || !context->offers(device))
        return false;
    auto session = std::make_shared<CastSession>(device, "session-" + std::to_string(nextSessionNumber_++));
    current_ = session;
    context->stateMayHaveChanged();
    tell([session](SessionManagerListener& l, const SessionManagerListener::Manager& m) {
        l.sessionManagerWillStartSession(m, session);
    });
    std::weak_ptr<SessionManager> weak = weak_from_this();
    // The timer keeps the session alive, so its address cannot be reused and comparing it with
    // current_ is reliable. If A is started and ended and then B started, A's timer finds B in
    // current_ and does nothing.
    dispatch::DispatchQueue::main()->asyncAfter(device->connectionDelay(), [weak, session] {
        if (auto self = weak.lock())
            self->connectionDue(session);
    });
    return true;
}

void SessionManager::connectionDue(const std::shared_ptr<CastSession>& session) {
    if (current_ != session || session->state_ != ConnectionState::connecting)
        return; // ended while connecting
    auto context = context_.lock();
    // The device's own failure takes precedence. The offer is checked again because the device or
    // the context may have gone during the delay; past this check context is non-null, which the
    // code below relies on.
    std::optional<Error> failure = session->device_->takeConnectionFailure();
    if (!failure && (!context || !context->offers(session->device_)))
        failure = CastError(CastErrorCode::deviceUnavailable);
    if (failure) {
        // finish is not used here: there is no client or device connection to close yet, and
        // listeners must hear of a failed start, not an end.
        session->state_ = ConnectionState::disconnected;
        current_.reset();
        if (context)
            context->stateMayHaveChanged();
        tell([session, e = *failure](SessionManagerListener& l, const SessionManagerListener::Manager& m) {
            l.sessionManagerDidFailToStartSession(m, session, e);
            l.sessionManagerDidFailToStartCastSession(m, session, e);
        });
        return;
    }
    session->client_ = std::make_shared<RemoteMediaClient>(session->device_);
    std::weak_ptr<SessionManager> weak = weak_from_this();
    // Held weakly so that the callback given to the device does not keep alive the session, which
    // itself holds the device.
    std::weak_ptr<CastSession> weakSession = session;
    session->device_->connect(context->options().discoveryCriteria.applicationID, session->client_,
                              [weak, weakSession] {
                                  auto self = weak.lock();
                                  auto s = weakSession.lock();
                                  if (self && s)
                                      self->deviceDropped(s);
                              });
    session->state_ = ConnectionState::connected;
    context->stateMayHaveChanged();
    tell([session](SessionManagerListener& l, const SessionManagerListener::Manager& m) {
        l.sessionManagerDidStartSession(m, session);
        l.sessionManagerDidStartCastSession(m, session);
    });
    // Comes after tell, so anything the context posts to the main queue from here lands behind the
    // start event.
    context->sessionsChanged();
}

bool SessionManager::endSessionAndStopCasting(bool stopCasting) {
    detail::requireMainThread("SessionManager.endSession");
    if (!current_)
        return false;
    // A separate copy is needed: finish takes a reference and resets current_, which would empty
    // the session before its end event captured it.
    auto session = current_;
    // Posted ahead of the end event from finish, so it is heard first, but by then the session is
    // already disconnected.
    tell([session](SessionManagerListener& l, const SessionManagerListener::Manager& m) {
        l.sessionManagerWillEndSession(m, session);
    });
    // Must precede endConnection and detach, as it reads the position from a device that is still
    // connected. There is no client while connecting.
    if (session->client_)
        session->client_->keepFinalPosition();
    // A session ended while connecting has no device connection to close; its pending timer later
    // finds it is not current.
    if (session->state_ == ConnectionState::connected)
        session->device_->endConnection(stopCasting);
    finish(session, std::nullopt);
    return true;
}

void SessionManager::deviceDropped(const std::shared_ptr<CastSession>& session) {
    // A drop reported for a session that has already ended changes nothing.
    if (current_ != session)
        return;
    if (session->client_)
        session->client_->keepFinalPosition();
    tell([session](SessionManagerListener& l, const SessionManagerListener::Manager& m) {
        l.sessionManagerWillEndSession(m, session);
    });
    // endConnection is not called, since the device itself let go; the error tells listeners this
    // end from a requested one, which carries none.
    finish(session, CastError(CastErrorCode::disconnected));
}

// The shared last step of both ways to end. The client is detached before the context and the
// listeners are told, so new requests from them fail with sessionEnded.
void SessionManager::finish(const std::shared_ptr<CastSession>& session, std::optional<Error> error) {
    session->state_ = ConnectionState::disconnected;
    if (session->client_)
        session->client_->detach();
    current_.reset();
    auto context = context_.lock();
    if (context)
        context->stateMayHaveChanged();
    tell([session, error](SessionManagerListener& l, const SessionManagerListener::Manager& m) {
        l.sessionManagerDidEndSession(m, session, error);
        l.sessionManagerDidEndCastSession(m, session, error);
    });
    if (context)
        context->sessionsChanged();
}

} // namespace platform::cast
