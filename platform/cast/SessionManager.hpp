#pragma once
// Starts and ends sessions with cast devices and tells its listeners how they went.
//
// Threads: main only. Every listener call comes in a later main turn than the call (or the
// device's action) that caused it; listeners are held weakly, called in registration order.
// Starting: will-start at once (later turn), then after the device's connection delay either
// did-start and did-start-cast-session, or did-fail-to-start and did-fail-to-start-cast-session
// with the error. Ending: will-end, then did-end and did-end-cast-session, with no error when the
// sender ended it and with an error when the device dropped it.
#include <memory>
#include <optional>
#include <vector>

#include "platform/cast/CastSession.hpp"
#include "platform/core/Error.hpp"

namespace platform::cast {

class CastContext;
class SessionManager;

class SessionManagerListener {
public:
    virtual ~SessionManagerListener() = default;
    using Manager = std::shared_ptr<SessionManager>;
    using Session = std::shared_ptr<CastSession>;
    virtual void sessionManagerWillStartSession(const Manager& m, const Session& s) { (void)m, (void)s; }
    virtual void sessionManagerDidStartSession(const Manager& m, const Session& s) { (void)m, (void)s; }
    virtual void sessionManagerDidStartCastSession(const Manager& m, const Session& s) { (void)m, (void)s; }
    virtual void sessionManagerDidFailToStartSession(const Manager& m, const Session& s, const Error& e) {
        (void)m, (void)s, (void)e;
    }
    virtual void sessionManagerDidFailToStartCastSession(const Manager& m, const Session& s, const Error& e) {
        (void)m, (void)s, (void)e;
    }
    virtual void sessionManagerWillEndSession(const Manager& m, const Session& s) { (void)m, (void)s; }
    virtual void sessionManagerDidEndSession(const Manager& m, const Session& s,
                                             const std::optional<Error>& e) {
        (void)m, (void)s, (void)e;
    }
    virtual void sessionManagerDidEndCastSession(const Manager& m, const Session& s,
                                                 const std::optional<Error>& e) {
        (void)m, (void)s, (void)e;
    }
};

class SessionManager : public std::enable_shared_from_this<SessionManager> {
public:
    explicit SessionManager(std::weak_ptr<CastContext> context);

    // The session being started or connected; null when there is none.
    std::shared_ptr<CastSession> currentSession() const { return current_; }
    std::shared_ptr<CastSession> currentCastSession() const { return current_; }
    bool hasConnectedSession() const;
    bool hasConnectedCastSession() const { return hasConnectedSession(); }
    ConnectionState connectionState() const;

    void addListener(std::weak_ptr<SessionManagerListener> listener);
    void removeListener(const std::shared_ptr<SessionManagerListener>& listener);

    // The viewer picks a device of the context's list (tests, the shell, the cast dialog).
    // False, with nothing told, while a session exists or when the device is not offered.
    bool startSession(const std::shared_ptr<SimulatedReceiver>& device);
    // Ends the current session; stopping casting also stops the receiver's media.
    // False when there is no session.
    bool endSession() { return endSessionAndStopCasting(false); }
    bool endSessionAndStopCasting(bool stopCasting);

private:
    friend class CastContext;
    void connectionDue(const std::shared_ptr<CastSession>& session);
    void deviceDropped(const std::shared_ptr<CastSession>& session);
    void finish(const std::shared_ptr<CastSession>& session, std::optional<Error> error);
    template <typename Call> void tell(Call call);

    std::weak_ptr<CastContext> context_;
    std::shared_ptr<CastSession> current_;
    std::vector<std::weak_ptr<SessionManagerListener>> listeners_;
    int nextSessionNumber_ = 1;
};

} // namespace platform::cast
