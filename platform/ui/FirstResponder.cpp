/*
 * Tracks the process's one first responder and tells observers when it changes. set() ignores an
 * unchanged view, stores the new one, drops observers whose token has died and calls the rest with
 * the old and new views.
 */
#include "platform/ui/FirstResponder.hpp"

#include <vector>

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

namespace {

struct State {
    // Weak, so holding the focus doesn't keep a view alive; current() gives null once the view is
    // destroyed.
    std::weak_ptr<View> current;
    struct Entry {
        std::weak_ptr<void> alive;
        FirstResponder::Observer call;
    };
    std::vector<Entry> observers;
};

State& state() {
    static auto* s = new State();
    return *s;
}

} // namespace

std::shared_ptr<View> FirstResponder::current() {
    return state().current.lock();
}

std::shared_ptr<void> FirstResponder::observe(Observer observer) {
    requireMainThread("FirstResponder", "observe");
    // Only the token's lifetime counts, not its value. The list holds it weakly, so releasing the
    // last copy ends the observation.
    auto token = std::make_shared<int>(0);
    state().observers.push_back({token, std::move(observer)});
    return token;
}

void FirstResponder::set(const std::shared_ptr<View>& view) {
    requireMainThread("FirstResponder", "set");
    auto old = state().current.lock();
    if (old == view)
        return;
    state().current = view;
    std::erase_if(state().observers, [](const State::Entry& e) { return e.alive.expired(); });
    // Copied so that a callback may call observe() or set() during the loop. Expiry is tested
    // again before each call, because an earlier callback may have released a later token.
    auto observers = state().observers;
    for (const auto& o : observers)
        if (!o.alive.expired())
            o.call(old, view);
}

void FirstResponder::resetForTesting() {
    state().current.reset();
}

} // namespace platform::ui
