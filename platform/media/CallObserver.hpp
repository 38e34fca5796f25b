#pragma once
// The system's phone-call observer. Tests and the shell raise call changes (an incoming
// call, its end); every live observer's delegate hears each one on the observer's queue
// (main when none), in a later turn.
#include <memory>
#include <string>
#include <vector>

#include "platform/dispatch/Dispatch.hpp"

namespace platform::media {

struct Call {
    std::string uuid;
    bool isOutgoing = false;
    bool isOnHold = false;
    bool hasConnected = false;
    bool hasEnded = false;
};

class CallObserver;

class CallObserverDelegate {
public:
    virtual ~CallObserverDelegate() = default;
    virtual void callObserverCallChanged(CallObserver& observer, const Call& call) = 0;
};

class CallObserver : public std::enable_shared_from_this<CallObserver> {
public:
    static std::shared_ptr<CallObserver> create();
    CallObserver() = default;
    ~CallObserver();

    // Held weakly.
    void setDelegate(std::weak_ptr<CallObserverDelegate> delegate,
                     std::shared_ptr<dispatch::DispatchQueue> queue = nullptr);
    // The calls not yet ended.
    std::vector<Call> calls() const;

    // For tests and the shell: a change of a call, told to every observer.
    static void raiseCallChanged(const Call& call);
    // A call that rings, connects and then ends: the changes of its end.
    static void raiseEndedCall(const std::string& uuid = "call-1");
};

} // namespace platform::media
