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
#include <cstdint>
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

// Per-thread chain of the subjects being delivered (innermost first), with the re-entrant sends
// waiting for each. Plain thread-locals, so the hot path reads them without an init guard.
struct DeliveryFrame {
    const void* owner;
    DeliveryFrame* outer;
    std::vector<std::function<void()>> pending;
    // Objects whose last reference went while a delivery ran (outermost frame only).
    std::vector<std::pair<void*, void (*)(void*)>> doomed;
};
inline thread_local DeliveryFrame* innermostFrame = nullptr;

inline DeliveryFrame* frameOf(const void* owner) {
    for (DeliveryFrame* f = innermostFrame; f; f = f->outer)
        if (f->owner == owner)
            return f;
    return nullptr;
}

// A delivery step for `owner` on this thread. The steps it queued run before it ends; objects
// dropped meanwhile are deleted once the outermost step on this thread has ended.
class DeliveryScope {
public:
    explicit DeliveryScope(const void* owner) : frame_{owner, innermostFrame, {}, {}} { innermostFrame = &frame_; }
    ~DeliveryScope() {
        innermostFrame = frame_.outer;
        if (frame_.outer)
            return;
        auto doomed = std::move(frame_.doomed);
        for (auto& [object, destroy] : doomed)
            destroy(object);
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
    void runPending() {
        for (std::size_t i = 0; i < frame_.pending.size(); ++i) {
            auto next = std::move(frame_.pending[i]);
            next();
        }
    }

private:
    DeliveryFrame frame_;
};

// Deletes now, or, while a delivery runs on this thread, after the outermost one: a sink may drop
// the last reference to the subject delivering to it, which still walks its subscribers.
inline void deleteAfterDeliveries(void* object, void (*destroy)(void*)) {
    DeliveryFrame* f = innermostFrame;
    if (!f) {
        destroy(object);
        return;
    }
    while (f->outer)
        f = f->outer;
    f->doomed.emplace_back(object, destroy);
}

// Runs fn now, or, when already delivering for owner on this thread, after that delivery.
template <typename Fn> void deliverInOrder(const void* owner, Fn&& fn) {
    if (DeliveryFrame* f = frameOf(owner)) {
        f->pending.emplace_back(std::forward<Fn>(fn));
        return;
    }
    DeliveryScope scope(owner);
    fn();
    scope.runPending();
}

// A number per thread, never reused (a thread-local's address may be, by a later thread).
inline std::uint64_t currentThreadNumber() {
    static std::atomic<std::uint64_t> next{0};
    thread_local std::uint64_t number = 0;
    if (number == 0)
        number = next.fetch_add(1, std::memory_order_relaxed) + 1;
    return number;
}

// The subscriber list of a subject: copy-on-write, so a delivery walks a stable snapshot.
// The first thread that sends keeps a snapshot of its own and takes a new one only after the list
// changed, so its sends take no lock and count no reference. A list it replaced on its own thread
// outside a delivery goes at once; one replaced from another thread goes at its next send.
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
        deliverInOrder(this, [this, conduit] {
            std::optional<Completion<F>> ended;
            std::shared_ptr<const List> old;
            {
                std::lock_guard lock(mutex_);
                if (!conduit->active.load())
                    return;
                if (completion_) {
                    ended = completion_;
                } else {
                    auto next = std::make_shared<List>(*list_);
                    next->push_back(conduit);
                    old = std::exchange(list_, std::move(next));
                    version_.store(version_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
                }
            }
            if (ended) {
                if (conduit->active.exchange(false))
                    conduit->down->receiveCompletion(*ended);
                return;
            }
            listChanged();
            welcome(*conduit->down);
        });
    }

    // Sends a value to every current subscriber (in order with re-entrant sends). `before(v)` and
    // `after(v)` run around the delivery, inside the same ordered step.
    template <typename Before, typename After> void sendValue(const O& v, Before before, After after) {
        if (DeliveryFrame* f = frameOf(this)) {
            f->pending.emplace_back([this, v, before = std::move(before), after = std::move(after)]() mutable {
                deliver(v, before, after);
            });
            return;
        }
        DeliveryScope scope(this);
        deliver(v, before, after);
        scope.runPending();
    }
    void sendValue(const O& v) {
        sendValue(
            v, [](const O&) {}, [](const O&) {});
    }
    void sendCompletion(const Completion<F>& c) {
        deliverInOrder(this, [this, c] {
            std::shared_ptr<const List> list;
            {
                std::lock_guard lock(mutex_);
                if (completion_)
                    return;
                completion_ = c;
                ended_.store(true, std::memory_order_release);
                list = std::exchange(list_, std::make_shared<const List>());
                version_.store(version_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
            }
            listChanged();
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
    template <typename Before, typename After> void deliver(const O& v, Before& before, After& after) {
        const bool owned = ownedHere();
        if (owned && version_.load(std::memory_order_acquire) != sentVersion_)
            refreshSent();
        if (ended_.load(std::memory_order_acquire))
            return;
        before(v);
        if (owned) {
            walking_ = true;
            walk(*sent_, v);
            walking_ = false;
            // Let go at once of what was cancelled during the delivery.
            if (version_.load(std::memory_order_acquire) != sentVersion_)
                refreshSent();
        } else {
            walk(*snapshot(), v);
        }
        after(v);
    }
    static void walk(const List& list, const O& v) {
        for (const auto& c : list)
            if (c->active.load(std::memory_order_acquire))
                c->down->receiveValue(v);
    }
    // True on the thread that keeps its own snapshot (the first that sent).
    bool ownedHere() {
        const std::uint64_t me = currentThreadNumber();
        std::uint64_t o = owner_.load(std::memory_order_relaxed);
        if (o == me)
            return true;
        return o == 0 && owner_.compare_exchange_strong(o, me, std::memory_order_relaxed);
    }
    void refreshSent() {
        std::shared_ptr<const List> old;
        {
            std::lock_guard lock(mutex_);
            old = std::exchange(sent_, list_);
            sentVersion_ = version_.load(std::memory_order_relaxed);
        }
        // old (and the conduits it may hold last) goes after the lock is released
    }
    // After a change of the list: the sending thread drops its old snapshot unless it walks it.
    void listChanged() {
        if (owner_.load(std::memory_order_relaxed) == currentThreadNumber() && !walking_)
            refreshSent();
    }
    std::shared_ptr<const List> snapshot() const {
        std::lock_guard lock(mutex_);
        return list_;
    }
    void detach(Conduit* c) {
        {
            std::shared_ptr<const List> old;
            std::lock_guard lock(mutex_);
            auto next = std::make_shared<List>();
            next->reserve(list_->size());
            for (const auto& e : *list_)
                if (e.get() != c)
                    next->push_back(e);
            old = std::exchange(list_, std::move(next));
            version_.store(version_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
            // old (and the conduit it may hold last) goes after the lock is released
        }
        listChanged();
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
    std::optional<Completion<F>> completion_;
    std::atomic<bool> ended_{false};          // completion_ is set: the cheap check on each send
    std::atomic<std::uint64_t> version_{0};   // bumped with each new list_, under the lock
    std::atomic<std::uint64_t> owner_{0};     // the thread number of the first sender
    // Touched only by the owner's thread:
    std::shared_ptr<const List> sent_ = list_;
    std::uint64_t sentVersion_ = 0;
    bool walking_ = false;
};

// Made with a deleter that waits for the deliveries running on the releasing thread.
template <typename B, typename... Args> std::shared_ptr<B> makeBroadcast(Args&&... args) {
    return std::shared_ptr<B>(new B(std::forward<Args>(args)...), [](B* b) {
        deleteAfterDeliveries(b, [](void* p) { delete static_cast<B*>(p); });
    });
}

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
    PassthroughSubject() : PassthroughSubject(detail::makeBroadcast<detail::Broadcast<O, F>>()) {}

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
        : CurrentValueSubject(detail::makeBroadcast<detail::ValueBroadcast<O, F>>(std::move(initial))) {}

    O value() const { return state_->value(); }
    void setValue(const O& v) const { send(v); }
    void send(const O& v) const {
        auto* s = state_.get();
        state_->sendValue(
            v, [s](const O& x) { s->store(x); }, [](const O&) {});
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
        : state_(detail::makeBroadcast<detail::ValueBroadcast<T, Never>>(std::move(initial))) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    Published& operator=(const T& v) {
        set(v);
        return *this;
    }
    void set(const T& v) {
        auto* s = state_.get();
        state_->sendValue(
            v, [](const T&) {}, [s](const T& x) { s->store(x); });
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
        : state_(detail::makeBroadcast<detail::ValueBroadcast<T, Never>>(std::move(initial))),
          changes_(detail::makeBroadcast<detail::Broadcast<T, Never>>()) {}
    ObservableProperty(const ObservableProperty&) = delete;
    ObservableProperty& operator=(const ObservableProperty&) = delete;

    ObservableProperty& operator=(const T& v) {
        set(v);
        return *this;
    }
    void set(const T& v) {
        // One ordered step for both views, so a re-entrant write is seen after this one by all.
        auto* s = state_.get();
        auto* changes = changes_.get();
        state_->sendValue(
            v, [s](const T& x) { s->store(x); }, [changes](const T& x) { changes->sendValue(x); });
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
