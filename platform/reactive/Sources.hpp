/*
 * Each source hands its subscriber a subscription first and checks it for cancellation before
 * every later signal, since the subscriber may cancel from inside any callback. Most of them do
 * all their work inside the subscribe call and keep no state between subscribers. Future is the
 * exception: it shares one locked state between its handles and its promise, and either replays a
 * stored result or parks the subscriber until one arrives. Deferred only forwards to whatever its
 * factory returns.
 */
#pragma once
// The simple sources: Just, Fail, Empty, Deferred and Future.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/reactive/Publisher.hpp"

namespace platform::reactive {

// Emits one value to each subscriber, then finishes.
template <typename O> class Just : public Publisher<O, Never> {
public:
    explicit Just(O value)
        : Publisher<O, Never>(
              Publisher<O, Never>::make([v = std::move(value)](const SubscriberPtr<O, Never>& s) {
                  auto sub = std::make_shared<detail::FlagSubscription>();
                  s->receiveSubscription(sub);
                  if (!sub->isCancelled())
                      s->receiveValue(v);
                  // Checked again because the subscriber may have cancelled while handling the
                  // value; it then gets no completion.
                  if (!sub->isCancelled())
                      s->receiveCompletion(Completion<Never>::finished());
              })) {}
};

// Fails each subscriber at once with the error.
template <typename O, typename F> class Fail : public Publisher<O, F> {
public:
    explicit Fail(F error)
        : Publisher<O, F>(Publisher<O, F>::make([e = std::move(error)](const SubscriberPtr<O, F>& s) {
              auto sub = std::make_shared<detail::FlagSubscription>();
              s->receiveSubscription(sub);
              if (!sub->isCancelled())
                  s->receiveCompletion(Completion<F>::failure(e));
          })) {}
};

// Emits nothing; finishes at once unless told to stay open.
template <typename O, typename F = Never> class Empty : public Publisher<O, F> {
public:
    // With false, a subscriber gets its subscription and then no further signal.
    explicit Empty(bool completeImmediately = true)
        : Publisher<O, F>(Publisher<O, F>::make([completeImmediately](const SubscriberPtr<O, F>& s) {
              auto sub = std::make_shared<detail::FlagSubscription>();
              s->receiveSubscription(sub);
              if (completeImmediately && !sub->isCancelled())
                  s->receiveCompletion(Completion<F>::finished());
          })) {}
};

// Makes its publisher anew for each subscription, when it subscribes.
template <typename O, typename F> class Deferred : public Publisher<O, F> {
public:
    // The factory is called through a non-mutable lambda, so it must be callable as const; it runs
    // once per subscriber.
    template <typename Fn>
    explicit Deferred(Fn factory)
        : Publisher<O, F>(Publisher<O, F>::make([factory = std::move(factory)](const SubscriberPtr<O, F>& s) {
              Publisher<O, F>(factory()).subscribe(s);
          })) {}
};
// Takes both types from the factory's return type without calling it: a factory returning
// Future<int, E> gives Deferred<int, E>.
template <typename Fn>
Deferred(Fn)
    -> Deferred<typename std::invoke_result_t<Fn&>::Output, typename std::invoke_result_t<Fn&>::Failure>;

// Runs its attempt at once, when made (not on subscription). The first result given to the
// promise is kept and replayed to every subscriber, earlier and later ones alike.
template <typename O, typename F> class Future : public Publisher<O, F> {
public:
    using Output = O;
    using Failure = F;
    using Promise = std::function<void(Result<O, F>)>;

    explicit Future(std::function<void(Promise)> attempt)
        : Future(std::make_shared<State>(), std::move(attempt)) {}

private:
    struct State final : PublisherImpl<O, F>, std::enable_shared_from_this<State> {
        // One parked subscriber. It refers back weakly because the state's waiting list owns it,
        // and a strong pointer would make a cycle.
        struct Waiting final : Subscription {
            Waiting(std::weak_ptr<State> s, SubscriberPtr<O, F> d)
                : state(std::move(s)), down(std::move(d)) {}
            void cancel() override {
                // The flag is set before the list is touched, so attach, which tests it under the
                // lock, either sees it or has already added the entry that remove then finds.
                if (cancelled.exchange(true))
                    return;
                if (auto s = state.lock())
                    s->remove(this);
            }
            std::weak_ptr<State> state;
            SubscriberPtr<O, F> down;
            std::atomic<bool> cancelled{false};
        };

        void subscribe(const SubscriberPtr<O, F>& s) const override { const_cast<State*>(this)->attach(s); }
        void attach(const SubscriberPtr<O, F>& s) {
            auto w = std::make_shared<Waiting>(this->weak_from_this(), s);
            s->receiveSubscription(w);
            std::optional<Result<O, F>> r;
            {
                std::lock_guard lock(mutex);
                if (w->cancelled.load())
                    return;
                if (result)
                    r = result;
                else
                    waiting.push_back(w);
            }
            // Delivered after the lock is released: a subscriber that cancels from its callback
            // re-enters remove, which takes the same non-recursive mutex.
            if (r)
                deliver(*w, *r);
        }
        void remove(Waiting* w) {
            // Declared before the lock so that it is destroyed after it: dropping the last
            // reference may run a subscriber's destructor, which must not happen with the mutex
            // held.
            std::vector<std::shared_ptr<Waiting>> gone;
            std::lock_guard lock(mutex);
            for (auto it = waiting.begin(); it != waiting.end(); ++it) {
                if (it->get() == w) {
                    gone.push_back(std::move(*it));
                    waiting.erase(it);
                    break;
                }
            }
        }
        void fulfil(Result<O, F> r) {
            std::vector<std::shared_ptr<Waiting>> subscribers;
            {
                std::lock_guard lock(mutex);
                if (result)
                    return; // a promise counts once
                result = r;
                // Storing the result and emptying the list under one lock means each subscriber is
                // served either here or by attach, never by both.
                subscribers.swap(waiting);
            }
            for (auto& w : subscribers)
                deliver(*w, r);
        }
        static void deliver(Waiting& w, const Result<O, F>& r) {
            if (w.cancelled.load())
                return;
            if (r.isSuccess()) {
                w.down->receiveValue(r.value());
                if (!w.cancelled.load())
                    w.down->receiveCompletion(Completion<F>::finished());
            } else {
                w.down->receiveCompletion(Completion<F>::failure(r.error()));
            }
        }

        std::mutex mutex;
        std::optional<Result<O, F>> result;
        std::vector<std::shared_ptr<Waiting>> waiting;
    };

    Future(std::shared_ptr<State> state, std::function<void(Promise)> attempt)
        : Publisher<O, F>(std::static_pointer_cast<const PublisherImpl<O, F>>(state)) {
        // The promise holds the state strongly, so it may be called after the Future is gone. If
        // the attempt calls it right away, no one is waiting yet and the result is just stored.
        attempt([state](Result<O, F> r) { state->fulfil(std::move(r)); });
    }
};

} // namespace platform::reactive
