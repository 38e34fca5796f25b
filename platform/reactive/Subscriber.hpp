#pragma once
// The receiving end of a stream, and the small pieces every operator shares.
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/reactive/Cancellable.hpp"
#include "platform/reactive/Completion.hpp"

namespace platform::reactive {

// A publisher calls receiveSubscription once, then receiveValue (or receiveOwnedValue) any number
// of times, then receiveCompletion at most once, never two of them at the same time. Demand is
// unlimited.
template <typename O, typename F> class Subscriber {
public:
    virtual ~Subscriber() = default;
    virtual void receiveSubscription(SubscriptionPtr subscription) = 0;
    virtual void receiveValue(const O& value) = 0;
    // A value that only this subscription holds (a stage's own result, a decoded answer): a
    // subscriber that keeps it may take it. By default it is read as any other value.
    virtual void receiveOwnedValue(O&& value) { receiveValue(value); }
    virtual void receiveCompletion(const Completion<F>& completion) = 0;
};
template <typename O, typename F> using SubscriberPtr = std::shared_ptr<Subscriber<O, F>>;

namespace detail {

// The subscription an operator holds upstream. Cancel and release are safe from any thread;
// a subscription set after a cancel is cancelled at once.
class UpstreamLink {
public:
    void set(SubscriptionPtr s) {
        {
            std::lock_guard lock(mutex_);
            if (!closed_) {
                up_ = std::move(s);
                return;
            }
        }
        if (s)
            s->cancel();
    }
    void cancel() {
        SubscriptionPtr s;
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
            s.swap(up_);
        }
        if (s)
            s->cancel();
    }
    // The upstream has ended: let go of it without cancelling.
    void release() {
        SubscriptionPtr s;
        std::lock_guard lock(mutex_);
        closed_ = true;
        s.swap(up_);
        // s is destroyed after the lock is released (declared before the guard).
    }

private:
    std::mutex mutex_;
    SubscriptionPtr up_;
    bool closed_ = false;
};

// For sources with no state of their own to stop: just remembers the cancel.
class FlagSubscription final : public Subscription {
public:
    void cancel() override { cancelled_.store(true, std::memory_order_release); }
    bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> cancelled_{false};
};

// Runs blocks one at a time in the order pushed, on whichever thread finds it idle, never
// under a lock. push() may be called while holding another lock; drain() must not.
class Serializer {
public:
    void push(std::function<void()> block) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(block));
    }
    void drain() {
        {
            std::lock_guard lock(mutex_);
            if (running_)
                return;
            running_ = true;
        }
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard lock(mutex_);
                if (queue_.empty()) {
                    running_ = false;
                    return;
                }
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            next();
        }
    }
    void run(std::function<void()> block) {
        push(std::move(block));
        drain();
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;
};

// A failure seen through a wider failure type (only Never widens).
template <typename To, typename From> To widenError(const From& e) {
    if constexpr (std::is_same_v<To, From>) {
        return e;
    } else if constexpr (std::is_same_v<To, Error>) {
        return toError(e);
    } else {
        static_assert(isNever<From>, "a failure only widens from Never");
        __builtin_unreachable();
    }
}

template <typename To, typename From> Completion<To> convertCompletion(const Completion<From>& c) {
    if (c.isFinished())
        return Completion<To>::finished();
    if constexpr (std::is_same_v<To, From> || isNever<From> || std::is_same_v<To, Error>)
        return Completion<To>::failure(widenError<To>(c.error()));
    else
        __builtin_unreachable();
}

} // namespace detail

} // namespace platform::reactive
