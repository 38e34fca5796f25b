#pragma once
// Subjects (PassthroughSubject, CurrentValueSubject), the published property and the observed
// property. All are handles: copies share one subject, like references to one object.
//
// Delivery is synchronous on the sending thread, never under a lock. Subscribers may be added
// or cancelled during a delivery: one added then gets only later values, one cancelled gets
// nothing more. A send made from inside a delivery of the same subject on the same thread
// (re-entrant) is delivered after the current one has reached every subscriber, so every
// subscriber sees the values in the order they were sent.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/reactive/Publisher.hpp"

namespace platform::reactive {

namespace detail {

// Per-thread record of the subjects being delivered, with the re-entrant sends waiting for them.
struct DeliveryFrame {
    const void* owner;
    std::vector<std::function<void()>> pending;
};
inline thread_local std::vector<DeliveryFrame*> deliveryFrames;

// Runs fn now, or, when already delivering for owner on this thread, after that delivery.
template <typename Fn> void deliverInOrder(const void* owner, Fn&& fn) {
    for (DeliveryFrame* f : deliveryFrames) {
        if (f->owner == owner) {
            f->pending.emplace_back(std::forward<Fn>(fn));
            return;
        }
    }
    DeliveryFrame frame{owner, {}};
    deliveryFrames.push_back(&frame);
    struct Pop {
        ~Pop() { deliveryFrames.pop_back(); }
    } pop;
    fn();
    for (std::size_t i = 0; i < frame.pending.size(); ++i) {
        auto next = std::move(frame.pending[i]);
        next();
    }
}

// The subscriber list of a subject: copy-on-write, so a delivery walks a stable snapshot.
template <typename O, typename F>
class Broadcast : public PublisherImpl<O, F>, public std::enable_shared_from_this<Broadcast<O, F>> {
public:
    struct Conduit final : Subscription {
        Conduit(std::weak_ptr<Broadcast> o, SubscriberPtr<O, F> d)
            : owner(std::move(o)), down(std::move(d)) {}
        void cancel() override {
            if (!active.exchange(false))
                return;
            if (auto o = owner.lock())
                o->detach(this);
        }
        std::weak_ptr<Broadcast> owner;
        const SubscriberPtr<O, F> down;
        std::atomic<bool> active{true};
    };
    using List = std::vector<std::shared_ptr<Conduit>>;

    void subscribe(const SubscriberPtr<O, F>& s) const override { const_cast<Broadcast*>(this)->attach(s); }

    void attach(const SubscriberPtr<O, F>& s) {
        auto conduit = std::make_shared<Conduit>(this->weak_from_this(), s);
        if (auto c = completion()) {
            s->receiveSubscription(conduit);
            if (conduit->active.exchange(false))
                s->receiveCompletion(*c);
            return;
        }
        s->receiveSubscription(conduit);
        if (!conduit->active.load())
            return;
        // Joining is an ordered step too: a subscriber that arrives during a delivery joins
        // after it, and starts from the value stored by then.
        auto self = this->shared_from_this();
        deliverInOrder(this, [self, conduit] {
            std::optional<Completion<F>> ended;
            std::shared_ptr<const List> old;
            {
                std::lock_guard lock(self->mutex_);
                if (!conduit->active.load())
                    return;
                if (self->completion_) {
                    ended = self->completion_;
                } else {
                    auto next = std::make_shared<List>(*self->list_);
                    next->push_back(conduit);
                    old = std::exchange(self->list_, std::move(next));
                }
            }
            if (ended) {
                if (conduit->active.exchange(false))
                    conduit->down->receiveCompletion(*ended);
                return;
            }
            self->welcome(*conduit->down);
        });
    }

    // Sends a value to every current subscriber (in order with re-entrant sends). `before` and
    // `after` run around the delivery, inside the same ordered step.
    template <typename Before, typename After> void sendValue(const O& v, Before before, After after) {
        auto self = this->shared_from_this();
        deliverInOrder(this, [self, v, before = std::move(before), after = std::move(after)]() mutable {
            if (self->ended_.load(std::memory_order_acquire))
                return;
            before();
            auto list = self->snapshot();
            for (const auto& c : *list)
                if (c->active.load(std::memory_order_acquire))
                    c->down->receiveValue(v);
            after();
        });
    }
    void sendValue(const O& v) {
        sendValue(
            v, [] {}, [] {});
    }
    void sendCompletion(const Completion<F>& c) {
        auto self = this->shared_from_this();
        deliverInOrder(this, [self, c] {
            std::shared_ptr<const List> list;
            {
                std::lock_guard lock(self->mutex_);
                if (self->completion_)
                    return;
                self->completion_ = c;
                self->ended_.store(true, std::memory_order_release);
                list = std::exchange(self->list_, std::make_shared<const List>());
            }
            for (const auto& conduit : *list)
                if (conduit->active.exchange(false))
                    conduit->down->receiveCompletion(c);
        });
    }

    std::optional<Completion<F>> completion() const {
        std::lock_guard lock(mutex_);
        return completion_;
    }
    std::size_t subscriberCount() const {
        std::lock_guard lock(mutex_);
        return list_->size();
    }

protected:
    // What a new subscriber gets first (the current value, for the subjects that have one).
    virtual void welcome(Subscriber<O, F>&) {}

private:
    std::shared_ptr<const List> snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }
    void detach(Conduit* c) {
        std::shared_ptr<const List> old;
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<List>();
        next->reserve(list_->size());
        for (const auto& e : *list_)
            if (e.get() != c)
                next->push_back(e);
        old = std::exchange(list_, std::move(next));
        // old (and the conduit it may hold last) goes after the lock is released
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
    std::optional<Completion<F>> completion_;
    std::atomic<bool> ended_{false}; // completion_ is set: the cheap check on each send
};

// A broadcast that keeps a current value and hands it to each new subscriber.
template <typename O, typename F> class ValueBroadcast final : public Broadcast<O, F> {
public:
    explicit ValueBroadcast(O v) : value_(std::move(v)) {}
    O value() const {
        std::lock_guard lock(valueMutex_);
        return value_;
    }
    void store(const O& v) {
        std::lock_guard lock(valueMutex_);
        value_ = v;
    }

protected:
    void welcome(Subscriber<O, F>& s) override { s.receiveValue(value()); }

private:
    mutable std::mutex valueMutex_;
    O value_;
};

} // namespace detail

// Broadcasts each value sent to the subscribers present at that moment.
// A subscriber arriving after the completion gets the completion at once.
template <typename O, typename F = Never> class PassthroughSubject : public Publisher<O, F> {
public:
    PassthroughSubject() : PassthroughSubject(std::make_shared<detail::Broadcast<O, F>>()) {}

    void send(const O& value) const { state_->sendValue(value); }
    void send() const requires std::is_same_v<O, Unit> { state_->sendValue(Unit{}); }
    void send(const Completion<F>& completion) const { state_->sendCompletion(completion); }
    std::size_t subscriberCount() const { return state_->subscriberCount(); }

private:
    explicit PassthroughSubject(std::shared_ptr<detail::Broadcast<O, F>> s)
        : Publisher<O, F>(std::static_pointer_cast<const PublisherImpl<O, F>>(s)), state_(std::move(s)) {}
    std::shared_ptr<detail::Broadcast<O, F>> state_;
};

// Keeps the latest value: a new subscriber gets it at once, then every value sent. The stored
// value changes as the value is delivered (so a subscriber reading value() sees what it got).
template <typename O, typename F = Never> class CurrentValueSubject : public Publisher<O, F> {
public:
    explicit CurrentValueSubject(O initial)
        : CurrentValueSubject(std::make_shared<detail::ValueBroadcast<O, F>>(std::move(initial))) {}

    O value() const { return state_->value(); }
    void setValue(const O& v) const { send(v); }
    void send(const O& v) const {
        auto* s = state_.get();
        state_->sendValue(
            v, [s, v] { s->store(v); }, [] {});
    }
    void send(const Completion<F>& completion) const { state_->sendCompletion(completion); }
    std::size_t subscriberCount() const { return state_->subscriberCount(); }

private:
    explicit CurrentValueSubject(std::shared_ptr<detail::ValueBroadcast<O, F>> s)
        : Publisher<O, F>(std::static_pointer_cast<const PublisherImpl<O, F>>(s)), state_(std::move(s)) {}
    std::shared_ptr<detail::ValueBroadcast<O, F>> state_;
};

// A published property of an object. publisher() sends the current value on subscribe, then
// each assignment (equal values too), synchronously on the assigning thread and BEFORE the
// stored value changes: a subscriber works with the value it receives, not with get().
template <typename T> class Published {
public:
    explicit Published(T initial = T{})
        : state_(std::make_shared<detail::ValueBroadcast<T, Never>>(std::move(initial))) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    Published& operator=(const T& v) {
        set(v);
        return *this;
    }
    void set(const T& v) {
        auto* s = state_.get();
        state_->sendValue(
            v, [] {}, [s, v] { s->store(v); });
    }
    T get() const { return state_->value(); }
    operator T() const { return get(); }

    Publisher<T, Never> publisher() const {
        return Publisher<T, Never>(std::static_pointer_cast<const PublisherImpl<T, Never>>(state_));
    }
    std::size_t subscriberCount() const { return state_->subscriberCount(); }

private:
    std::shared_ptr<detail::ValueBroadcast<T, Never>> state_;
};

// An observed property (the platform objects' observable attributes): every write, equal or
// not, stores the value and then tells observers. publisher() delivers the value at
// subscription, then each change; publisherOfChanges() only the changes.
template <typename T> class ObservableProperty {
public:
    explicit ObservableProperty(T initial = T{})
        : state_(std::make_shared<detail::ValueBroadcast<T, Never>>(std::move(initial))),
          changes_(std::make_shared<detail::Broadcast<T, Never>>()) {}
    ObservableProperty(const ObservableProperty&) = delete;
    ObservableProperty& operator=(const ObservableProperty&) = delete;

    ObservableProperty& operator=(const T& v) {
        set(v);
        return *this;
    }
    void set(const T& v) {
        // One ordered step for both views, so a re-entrant write is seen after this one by all.
        auto* s = state_.get();
        auto changes = changes_;
        state_->sendValue(
            v, [s, v] { s->store(v); }, [changes, v] { changes->sendValue(v); });
    }
    T get() const { return state_->value(); }
    operator T() const { return get(); }

    Publisher<T, Never> publisher() const {
        return Publisher<T, Never>(std::static_pointer_cast<const PublisherImpl<T, Never>>(state_));
    }
    Publisher<T, Never> publisherOfChanges() const {
        return Publisher<T, Never>(std::static_pointer_cast<const PublisherImpl<T, Never>>(changes_));
    }

private:
    std::shared_ptr<detail::ValueBroadcast<T, Never>> state_;
    std::shared_ptr<detail::Broadcast<T, Never>> changes_;
};

} // namespace platform::reactive
