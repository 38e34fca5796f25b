/*
 * Keeps one process-wide list of calls and one of observers with their delegates, both behind a
 * single mutex. A raised change updates the calls and copies the registrations under the lock,
 * then posts the delivery to each registration's queue after releasing it. An observer must be
 * owned by a shared pointer, as create provides, because its registration holds it weakly.
 */
#include "platform/media/CallObserver.hpp"

#include <algorithm>
#include <mutex>

namespace platform::media {

namespace {

struct Registration {
    std::weak_ptr<CallObserver> observer;
    std::weak_ptr<CallObserverDelegate> delegate;
    std::shared_ptr<dispatch::DispatchQueue> queue;
};

struct Registry {
    std::mutex mutex;
    // The raw address serves only as an identity to compare; it is never dereferenced.
    std::vector<std::pair<const CallObserver*, Registration>> entries;
    std::vector<Call> calls;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

std::shared_ptr<CallObserver> CallObserver::create() {
    return std::make_shared<CallObserver>();
}

// Removes the entry by address, so a new observer placed at the same address cannot inherit the
// old registration.
CallObserver::~CallObserver() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries.erase(
        std::remove_if(r.entries.begin(), r.entries.end(), [this](const auto& e) { return e.first == this; }),
        r.entries.end());
}

void CallObserver::setDelegate(std::weak_ptr<CallObserverDelegate> delegate,
                               std::shared_ptr<dispatch::DispatchQueue> queue) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // A null queue means the main queue.
    Registration reg{weak_from_this(), std::move(delegate), queue ? queue : dispatch::DispatchQueue::main()};
    // An observer has at most one entry: a second call replaces its delegate and queue.
    for (auto& e : r.entries)
        if (e.first == this) {
            e.second = std::move(reg);
            return;
        }
    r.entries.emplace_back(this, std::move(reg));
}

std::vector<Call> CallObserver::calls() const {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.calls;
}

void CallObserver::raiseCallChanged(const Call& call) {
    auto& r = registry();
    std::vector<Registration> targets;
    {
        std::lock_guard lock(r.mutex);
        auto it =
            std::find_if(r.calls.begin(), r.calls.end(), [&](const Call& c) { return c.uuid == call.uuid; });
        // An ended call leaves the list; one that was not listed is still reported to the
        // delegates.
        if (call.hasEnded) {
            if (it != r.calls.end())
                r.calls.erase(it);
        } else if (it != r.calls.end()) {
            *it = call;
        } else {
            r.calls.push_back(call);
        }
        for (const auto& e : r.entries)
            targets.push_back(e.second);
    }
    for (const auto& t : targets)
        t.queue->async([t, call] {
            // Both stay locked for the length of the call, so neither can be destroyed during it.
            // If either is already gone, the change is dropped.
            auto observer = t.observer.lock();
            auto delegate = t.delegate.lock();
            if (observer && delegate)
                delegate->callObserverCallChanged(*observer, call);
        });
}

void CallObserver::raiseEndedCall(const std::string& uuid) {
    raiseCallChanged(Call{uuid, false, false, true, true});
}

} // namespace platform::media
