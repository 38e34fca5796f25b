/*
 * Runs a stored cancel action at most once, on an explicit cancel() or when the shared state is
 * destroyed; a subscription is wrapped as such an action, and a null one gives an inactive
 * cancellable.
 */
#include "platform/reactive/Cancellable.hpp"

namespace platform::reactive {

AnyCancellable::AnyCancellable(std::function<void()> cancel) : state_(std::make_shared<State>()) {
    state_->action = std::move(cancel);
}

AnyCancellable::AnyCancellable(SubscriptionPtr subscription)
    : AnyCancellable(subscription ? std::function<void()>([s = std::move(subscription)] { s->cancel(); })
                                  : std::function<void()>()) {}

void AnyCancellable::cancel() const {
    if (state_)
        state_->cancel();
}

bool AnyCancellable::isActive() const {
    if (!state_)
        return false;
    std::lock_guard lock(state_->mutex);
    return static_cast<bool>(state_->action);
}

void AnyCancellable::store(std::unordered_set<AnyCancellable>& in) const {
    in.insert(*this);
}

AnyCancellable::State::~State() {
    cancel();
}

void AnyCancellable::State::cancel() {
    std::function<void()> a;
    {
        std::lock_guard lock(mutex);
        // Swapping under the lock lets one caller take the action; later or concurrent calls find
        // it empty.
        a.swap(action);
    }
    if (a)
        a();
}

} // namespace platform::reactive
