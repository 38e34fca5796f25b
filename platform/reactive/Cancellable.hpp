#pragma once
// Subscriptions and the cancellable that ends one when the last reference to it goes.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_set>
#include <vector>

namespace platform::reactive {

// What a publisher hands its subscriber: the way to stop the flow. Cancelling twice is harmless.
class Subscription {
public:
    virtual ~Subscription() = default;
    virtual void cancel() = 0;
};
using SubscriptionPtr = std::shared_ptr<Subscription>;

// Cancels its subscription when cancel() is called or when the last copy is destroyed.
// Copies share one subscription, so a cancellable can sit in a vector or a set, and
// assigning a new one over a stored one cancels the old subscription.
class AnyCancellable {
public:
    AnyCancellable() = default;
    explicit AnyCancellable(std::function<void()> cancel);
    explicit AnyCancellable(SubscriptionPtr subscription);

    // Runs the cancel action once, outside any lock, then drops it (and what it holds).
    void cancel() const;
    // False for a default-made cancellable or one already cancelled.
    bool isActive() const;

    void store(std::vector<AnyCancellable>& in) const { in.push_back(*this); }
    void store(std::set<AnyCancellable>& in) const { in.insert(*this); }
    void store(std::unordered_set<AnyCancellable>& in) const;

    friend bool operator==(const AnyCancellable& a, const AnyCancellable& b) { return a.state_ == b.state_; }
    friend bool operator<(const AnyCancellable& a, const AnyCancellable& b) {
        return std::less<const void*>{}(a.state_.get(), b.state_.get());
    }
    std::size_t hashValue() const { return std::hash<const void*>{}(state_.get()); }

private:
    struct State {
        ~State();
        void cancel();
        mutable std::mutex mutex;
        std::function<void()> action;
    };
    std::shared_ptr<State> state_;
};

} // namespace platform::reactive

template <> struct std::hash<platform::reactive::AnyCancellable> {
    std::size_t operator()(const platform::reactive::AnyCancellable& c) const { return c.hashValue(); }
};
