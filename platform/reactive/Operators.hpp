/*
 * Carries values, completions and cancellation through a chain of linked stages. Values and the
 * completion travel down from stage to stage, while cancel() travels up, and an atomic flag in
 * each stage lets the first terminal event win and drops what comes later. One-to-one stages share
 * the base `Node`; merging and combining stages instead guard their bookkeeping with a mutex and
 * pass output through a `Serializer`, since several upstreams may call in at once. The queue-based
 * stages hop to a `DispatchQueue` and check the flag again there, and the sink closes the chain by
 * calling plain handlers. A stage has to be owned by a shared_ptr before it is subscribed, because
 * it hands out shared pointers to itself.
 */
#pragma once
// The operator stages behind Publisher's members. Each stage is the subscriber of its upstream
// and the subscription of its downstream; it holds its downstream for its whole life and lets go
// of its upstream when cancelled or ended, so a cancelled chain is released from the source.
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/core/Date.hpp"
#include "platform/core/Result.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/reactive/Subscriber.hpp"

namespace platform::reactive {

// Declared only, because Publisher.hpp includes this header. The templates below need the full
// type when they are instantiated, and by then it has been defined.
template <typename O, typename F> class Publisher;

namespace detail {

// Base of the stages with one upstream and one downstream. A derived stage supplies receiveValue
// and has to test done() itself before passing anything down; the base handles linking, completion
// and cancelling.
template <typename In, typename InF, typename Out, typename OutF>
class Node : public Subscriber<In, InF>,
             public Subscription,
             public std::enable_shared_from_this<Node<In, InF, Out, OutF>> {
public:
    explicit Node(SubscriberPtr<Out, OutF> down) : down_(std::move(down)) {}

    // The link is stored before the downstream hears of the subscription, because the downstream
    // may call cancel() from inside that call and cancel() has to find the upstream. The
    // downstream is given this stage, not `s`, so that its cancel passes through here.
    void receiveSubscription(SubscriptionPtr s) override {
        up_.set(std::move(s));
        down_->receiveSubscription(this->shared_from_this());
    }
    void receiveCompletion(const Completion<InF>& c) override {
        // A completion is forwarded only if the failure type is unchanged, is Never, or turns into
        // Error. For other pairs the body is empty so that the class still compiles; stages such
        // as MapErrorNode and CatchNode override this method and do their own conversion.
        if constexpr (std::is_same_v<InF, OutF> || isNever<InF> || std::is_same_v<OutF, Error>)
            finish(convertCompletion<OutF>(c));
    }
    void cancel() override {
        done_.store(true, std::memory_order_release);
        up_.cancel();
    }

protected:
    bool done() const { return done_.load(std::memory_order_acquire); }
    // The exchange lets one caller through, so the downstream gets at most one completion and none
    // after a cancel. The upstream has already ended here, so its link is released, not cancelled.
    void finish(const Completion<OutF>& c) {
        if (done_.exchange(true))
            return;
        up_.release();
        down_->receiveCompletion(c);
    }
    // A failure decided by this stage: the upstream is stopped.
    void failHere(OutF e) {
        // Same gate as finish(), but the upstream is still running, so it is cancelled. That
        // happens before the failure goes down, and since the flag is already set, a completion
        // the upstream sends meanwhile is ignored.
        if (done_.exchange(true))
            return;
        up_.cancel();
        down_->receiveCompletion(Completion<OutF>::failure(std::move(e)));
    }
    // shared_from_this() yields a pointer to the base, so stages that capture themselves in a
    // closure cast it back. `Self` must be the real type of the object, as the cast is unchecked.
    template <typename Self> std::shared_ptr<Self> self() {
        return std::static_pointer_cast<Self>(this->shared_from_this());
    }

    SubscriberPtr<Out, OutF> down_;
    UpstreamLink up_;
    // Once true it stays true. Completion, own failure and cancel all set it, and it is what keeps
    // late values from going down.
    std::atomic<bool> done_{false};
};

template <typename In, typename F, typename Out, typename Fn>
class MapNode final : public Node<In, F, Out, F> {
public:
    MapNode(SubscriberPtr<Out, F> d, Fn f) : Node<In, F, Out, F>(std::move(d)), f_(std::move(f)) {}
    void receiveValue(const In& v) override {
        if (!this->done())
            this->down_->receiveValue(f_(v));
    }

private:
    Fn f_;
};

// Left undefined for anything but a Result, so a tryMap function that returns another type is
// rejected at compile time.
template <typename R> struct ResultParts;
template <typename T, typename E> struct ResultParts<Result<T, E>> {
    using Value = T;
    using Failure = E;
};

// Ends the stream on the first failed Result: values before it have gone down, the failure follows
// as an Error, and f_ is not called for later values.
template <typename In, typename F, typename Out, typename Fn>
class TryMapNode final : public Node<In, F, Out, Error> {
public:
    TryMapNode(SubscriberPtr<Out, Error> d, Fn f) : Node<In, F, Out, Error>(std::move(d)), f_(std::move(f)) {}
    void receiveValue(const In& v) override {
        if (this->done())
            return;
        auto r = f_(v);
        // `r` is local and not needed afterwards, so its value is moved out and handed down as an
        // owned one, which lets a sink with an rvalue handler keep it without a copy.
        if (r.isSuccess())
            this->down_->receiveOwnedValue(std::move(r).value());
        else
            this->failHere(toError(r.error()));
    }

private:
    Fn f_;
};

template <typename In, typename F, typename Out, typename Fn>
class CompactMapNode final : public Node<In, F, Out, F> {
public:
    CompactMapNode(SubscriberPtr<Out, F> d, Fn f) : Node<In, F, Out, F>(std::move(d)), f_(std::move(f)) {}
    void receiveValue(const In& v) override {
        if (this->done())
            return;
        std::optional<Out> r = f_(v);
        // An empty result is skipped and the stream goes on; for inputs "1", "x", "3" with a
        // parsing function, 1 and 3 go down.
        if (r)
            this->down_->receiveValue(*r);
    }

private:
    Fn f_;
};

template <typename O, typename F, typename Fn> class FilterNode final : public Node<O, F, O, F> {
public:
    FilterNode(SubscriberPtr<O, F> d, Fn f) : Node<O, F, O, F>(std::move(d)), f_(std::move(f)) {}
    void receiveValue(const O& v) override {
        // done() is tested first, so the predicate does not run for values that arrive after the
        // end.
        if (!this->done() && f_(v))
            this->down_->receiveValue(v);
    }

private:
    Fn f_;
};

template <typename O, typename F, typename G, typename Fn>
class MapErrorNode final : public Node<O, F, O, G> {
public:
    MapErrorNode(SubscriberPtr<O, G> d, Fn f) : Node<O, F, O, G>(std::move(d)), f_(std::move(f)) {}
    void receiveValue(const O& v) override {
        if (!this->done())
            this->down_->receiveValue(v);
    }
    void receiveCompletion(const Completion<F>& c) override {
        // The error function runs only while the stream is live, so a failure that arrives after a
        // cancel does not trigger its side effects.
        if (c.isFinished())
            this->finish(Completion<G>::finished());
        else if (!this->done())
            this->finish(Completion<G>::failure(f_(c.error())));
    }

private:
    Fn f_;
};

// Turns a failure into one last value and a normal finish: 1, 2, failure with a replacement of 0
// reaches the downstream as 1, 2, 0, finished.
template <typename O, typename F> class ReplaceErrorNode final : public Node<O, F, O, Never> {
public:
    ReplaceErrorNode(SubscriberPtr<O, Never> d, O v) : Node<O, F, O, Never>(std::move(d)), v_(std::move(v)) {}
    void receiveValue(const O& v) override {
        if (!this->done())
            this->down_->receiveValue(v);
    }
    // Passes ownership along. Without this override an owned value would not be handed on by this
    // stage as an rvalue.
    void receiveOwnedValue(O&& v) override {
        if (!this->done())
            this->down_->receiveOwnedValue(std::move(v));
    }
    void receiveCompletion(const Completion<F>& c) override {
        if (c.isFailure() && !this->done())
            this->down_->receiveValue(v_);
        // Runs for both outcomes. If the downstream cancelled while it handled the replacement
        // value, the flag is already set and no finish follows.
        this->finish(Completion<Never>::finished());
    }

private:
    O v_;
};

// Pass-through of values with a failure type change that cannot carry a failure (setFailureType).
template <typename O, typename F, typename G> class PassNode final : public Node<O, F, O, G> {
public:
    using Node<O, F, O, G>::Node;
    void receiveValue(const O& v) override {
        if (!this->done())
            this->down_->receiveValue(v);
    }
};

// Drops a value equal to the last one delivered, so only neighbours are compared: 1, 1, 2, 1
// becomes 1, 2, 1.
template <typename O, typename F, typename Eq> class RemoveDuplicatesNode final : public Node<O, F, O, F> {
public:
    RemoveDuplicatesNode(SubscriberPtr<O, F> d, Eq eq) : Node<O, F, O, F>(std::move(d)), eq_(std::move(eq)) {}
    void receiveValue(const O& v) override {
        if (this->done())
            return;
        // A dropped value does not become the new reference. With an `eq_` that accepts
        // differences up to 1, the input 0, 1, 2 delivers 0, drops 1, and delivers 2 because it is
        // compared with 0.
        if (last_ && eq_(*last_, v))
            return;
        // Stored before delivery, so a value sent from inside the downstream's handler is compared
        // with this one and not with its predecessor.
        last_ = v;
        this->down_->receiveValue(v);
    }

private:
    Eq eq_;
    std::optional<O> last_;
};

// Each handler may be left empty; the stage tests it before calling.
template <typename O, typename F> struct EventHandlers {
    std::function<void()> receiveSubscription;
    std::function<void(const O&)> receiveOutput;
    std::function<void(const Completion<F>&)> receiveCompletion;
    std::function<void()> receiveCancel;
};

template <typename O, typename F> class HandleEventsNode final : public Node<O, F, O, F> {
public:
    HandleEventsNode(SubscriberPtr<O, F> d, EventHandlers<O, F> h)
        : Node<O, F, O, F>(std::move(d)), h_(std::move(h)) {}
    void receiveSubscription(SubscriptionPtr s) override {
        // This handler runs before the upstream link is set and before the downstream is told, so
        // it precedes any value the downstream's subscription could set off.
        if (h_.receiveSubscription)
            h_.receiveSubscription();
        Node<O, F, O, F>::receiveSubscription(std::move(s));
    }
    void receiveValue(const O& v) override {
        if (this->done())
            return;
        if (h_.receiveOutput)
            h_.receiveOutput(v);
        this->down_->receiveValue(v);
    }
    void receiveCompletion(const Completion<F>& c) override {
        // Checked here as well as in finish(), because otherwise the handler would also run for a
        // completion that arrives after a cancel.
        if (this->done())
            return;
        if (h_.receiveCompletion)
            h_.receiveCompletion(c);
        this->finish(c);
    }
    void cancel() override {
        // The base cancel() is not used because the old flag value is needed: receiveCancel runs
        // at most once, and not if the stream had already ended.
        bool wasDone = this->done_.exchange(true);
        if (!wasDone && h_.receiveCancel)
            h_.receiveCancel();
        this->up_.cancel();
    }

private:
    EventHandlers<O, F> h_;
};

// On failure, switches to the publisher that f_ returns while the downstream keeps the
// subscription it already has. Two links exist for that reason: up_ for the original source and
// inner_ for the replacement.
template <typename O, typename F, typename G, typename Fn> class CatchNode final : public Node<O, F, O, G> {
public:
    CatchNode(SubscriberPtr<O, G> d, Fn f) : Node<O, F, O, G>(std::move(d)), f_(std::move(f)) {}
    void receiveValue(const O& v) override {
        if (!this->done())
            this->down_->receiveValue(v);
    }
    void receiveCompletion(const Completion<F>& c) override {
        if (c.isFinished()) {
            this->finish(Completion<G>::finished());
            return;
        }
        if (this->done())
            return;
        // Only the failed source is let go. done_ stays false, since setting it would block the
        // values of the replacement, which pass through the same gate.
        this->up_.release();
        Publisher<O, G> replacement = f_(c.error());
        replacement.subscribe(std::make_shared<Inner>(this->template self<CatchNode>()));
    }
    void cancel() override {
        // The base call sets done_ first, then both links are cancelled, as either source may be
        // the active one.
        Node<O, F, O, G>::cancel();
        inner_.cancel();
    }

private:
    // Feeds the replacement into the stage and keeps the stage alive meanwhile. It does not
    // announce a subscription downstream, and a failure of the replacement is passed on, not
    // caught again.
    struct Inner final : Subscriber<O, G> {
        explicit Inner(std::shared_ptr<CatchNode> n) : node(std::move(n)) {}
        void receiveSubscription(SubscriptionPtr s) override { node->inner_.set(std::move(s)); }
        void receiveValue(const O& v) override {
            if (!node->done())
                node->down_->receiveValue(v);
        }
        void receiveCompletion(const Completion<G>& c) override {
            node->inner_.release();
            node->finish(c);
        }
        std::shared_ptr<CatchNode> node;
    };
    Fn f_;
    UpstreamLink inner_;
};

// Merges one inner publisher per value. The stream finishes when the upstream has finished and
// active_ is 0: after two values and an upstream finish, active_ is 2, and the second inner finish
// brings it to 0 and ends the stream.
template <typename In, typename F, typename R, typename G, typename Fn>
class FlatMapNode final : public Subscriber<In, F>,
                          public Subscription,
                          public std::enable_shared_from_this<FlatMapNode<In, F, R, G, Fn>> {
public:
    using OutF = JoinFailureT<F, G>;
    FlatMapNode(SubscriberPtr<R, OutF> d, Fn f) : down_(std::move(d)), f_(std::move(f)) {}

    void receiveSubscription(SubscriptionPtr s) override {
        up_.set(std::move(s));
        down_->receiveSubscription(this->shared_from_this());
    }
    void receiveValue(const In& v) override {
        if (terminated_.load(std::memory_order_acquire))
            return;
        Publisher<R, G> inner = f_(v);
        std::uint64_t id;
        {
            std::lock_guard lock(mutex_);
            // Counted before subscribing, because an inner publisher may finish inside
            // subscribe(). Counting afterwards would let active_ be decremented first, breaking
            // the finish test.
            ++active_;
            id = nextId_++;
        }
        inner.subscribe(std::make_shared<Inner>(this->shared_from_this(), id));
    }
    void receiveCompletion(const Completion<F>& c) override {
        if (c.isFailure()) {
            // An outer failure ends the stream at once, even with inner publishers still running;
            // terminate() cancels them.
            terminate(Completion<OutF>::failure(widenError<OutF>(c.error())));
            return;
        }
        bool all;
        {
            std::lock_guard lock(mutex_);
            upstreamFinished_ = true;
            all = active_ == 0;
        }
        up_.release();
        if (all)
            terminate(Completion<OutF>::finished());
    }
    void cancel() override {
        // cancelled_ also silences what is already queued in out_, while terminated_ only refuses
        // new input. stopAll() must come after terminated_ is set, since addInner() relies on that
        // order.
        cancelled_.store(true, std::memory_order_release);
        terminated_.store(true, std::memory_order_release);
        stopAll();
    }

private:
    struct Inner final : Subscriber<R, G> {
        Inner(std::shared_ptr<FlatMapNode> n, std::uint64_t i) : node(std::move(n)), id(i) {}
        void receiveSubscription(SubscriptionPtr s) override { node->addInner(id, std::move(s)); }
        void receiveValue(const R& v) override { node->deliver(v); }
        void receiveCompletion(const Completion<G>& c) override {
            if (c.isFailure())
                node->terminate(Completion<OutF>::failure(widenError<OutF>(c.error())));
            else
                node->innerFinished(id);
        }
        std::shared_ptr<FlatMapNode> node;
        std::uint64_t id;
    };

    void addInner(std::uint64_t id, SubscriptionPtr s) {
        {
            std::lock_guard lock(mutex_);
            // Tested under the lock that stopAll() takes to empty the map. An inner subscription
            // is therefore either stored in time for stopAll() to cancel it, or sees the flag and
            // is cancelled below, outside the lock.
            if (!terminated_.load(std::memory_order_acquire)) {
                inners_.emplace(id, std::move(s));
                return;
            }
        }
        s->cancel();
    }
    void innerFinished(std::uint64_t id) {
        // Declared outside the locked block so that the subscription is destroyed after the mutex
        // is released; its destructor may run code that calls back into this node.
        SubscriptionPtr gone;
        bool all;
        {
            std::lock_guard lock(mutex_);
            auto it = inners_.find(id);
            if (it != inners_.end()) {
                gone = std::move(it->second);
                inners_.erase(it);
            }
            --active_;
            all = upstreamFinished_ && active_ == 0;
        }
        if (all)
            terminate(Completion<OutF>::finished());
    }
    void deliver(const R& v) {
        if (terminated_.load(std::memory_order_acquire))
            return;
        // Inner publishers may send from different threads, so delivery goes through the
        // serializer. The closure holds its own copy of the value and a reference to the node, and
        // it tests cancelled_, not terminated_, so that values queued before a finish still go
        // down.
        out_.run([self = this->shared_from_this(), v] {
            if (!self->cancelled_.load(std::memory_order_acquire))
                self->down_->receiveValue(v);
        });
    }
    void terminate(const Completion<OutF>& c) {
        if (terminated_.exchange(true))
            return;
        // A failure leaves other publishers running, so they are cancelled. On a normal finish the
        // inner ones are already done and only the upstream link is left to release.
        if (c.isFailure())
            stopAll();
        else
            up_.release();
        // The completion takes the same route as the values, so it cannot overtake those queued
        // before it.
        out_.run([self = this->shared_from_this(), c] {
            if (!self->cancelled_.load(std::memory_order_acquire))
                self->down_->receiveCompletion(c);
        });
    }
    void stopAll() {
        up_.cancel();
        std::unordered_map<std::uint64_t, SubscriptionPtr> inners;
        {
            std::lock_guard lock(mutex_);
            // Swapped out so that the cancels run without the lock; a cancel that led back into
            // this node would otherwise deadlock on the mutex.
            inners.swap(inners_);
        }
        for (auto& [id, s] : inners)
            s->cancel();
    }

    SubscriberPtr<R, OutF> down_;
    Fn f_;
    UpstreamLink up_;
    std::mutex mutex_;
    std::unordered_map<std::uint64_t, SubscriptionPtr> inners_;
    std::uint64_t nextId_ = 0;
    std::size_t active_ = 0;
    bool upstreamFinished_ = false;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> cancelled_{false};
    Serializer out_;
};

// combineLatest and zip of N upstreams with one failure type.
enum class Combining { latest, zip };

// Gives each upstream one slot: `latest` keeps an optional with its newest value, `zip` a deque of
// values not yet paired. Tuples are built under mutex_ and delivered through out_ outside it.
template <Combining Mode, typename F, typename... Os>
class CombineNode final : public Subscription,
                          public std::enable_shared_from_this<CombineNode<Mode, F, Os...>> {
public:
    static constexpr std::size_t N = sizeof...(Os);
    using Tuple = std::tuple<Os...>;
    using Slots = std::conditional_t<Mode == Combining::latest, std::tuple<std::optional<Os>...>,
                                     std::tuple<std::deque<Os>...>>;

    explicit CombineNode(SubscriberPtr<Tuple, F> d) : down_(std::move(d)) {}

    void start(const std::tuple<Publisher<Os, F>...>& ups) {
        // The downstream gets its subscription before any upstream is attached, so it can cancel
        // first; startOne() then sees terminated_ and attaches nothing.
        down_->receiveSubscription(this->shared_from_this());
        startEach(ups, std::index_sequence_for<Os...>{});
    }
    void cancel() override {
        cancelled_.store(true, std::memory_order_release);
        terminated_.store(true, std::memory_order_release);
        for (auto& u : ups_)
            u.cancel();
    }

private:
    // One subscriber per upstream; `I` picks its slot, its link and its finished flag. Each one
    // holds the node, so the node lives as long as an upstream keeps its side.
    template <std::size_t I> struct Side final : Subscriber<std::tuple_element_t<I, Tuple>, F> {
        explicit Side(std::shared_ptr<CombineNode> n) : node(std::move(n)) {}
        void receiveSubscription(SubscriptionPtr s) override { node->ups_[I].set(std::move(s)); }
        void receiveValue(const std::tuple_element_t<I, Tuple>& v) override { node->template value<I>(v); }
        void receiveCompletion(const Completion<F>& c) override { node->template completion<I>(c); }
        std::shared_ptr<CombineNode> node;
    };

    template <std::size_t... I>
    void startEach(const std::tuple<Publisher<Os, F>...>& ups, std::index_sequence<I...>) {
        (startOne<I>(std::get<I>(ups)), ...);
    }
    template <std::size_t I, typename P> void startOne(const P& p) {
        // Checked per upstream, because an earlier one may have failed, or in zip finished without
        // a value, during its own subscribe().
        if (terminated_.load(std::memory_order_acquire))
            return;
        p.subscribe(std::make_shared<Side<I>>(this->shared_from_this()));
    }

    template <std::size_t... I> bool allReady(std::index_sequence<I...>) const {
        if constexpr (Mode == Combining::latest)
            return (std::get<I>(slots_).has_value() && ...);
        else
            return (!std::get<I>(slots_).empty() && ...);
    }
    template <std::size_t... I> Tuple take(std::index_sequence<I...>) {
        // `latest` copies and keeps its slots for the next tuple: 1 from the first and 2 from the
        // second give (1, 2), then 3 from the first gives (3, 2). `zip` consumes the fronts.
        if constexpr (Mode == Combining::latest) {
            return Tuple(*std::get<I>(slots_)...);
        } else {
            Tuple t(std::move(std::get<I>(slots_).front())...);
            (std::get<I>(slots_).pop_front(), ...);
            return t;
        }
    }
    // True when some finished upstream has no value left, so no further pair can be made.
    template <std::size_t... I> bool zipExhausted(std::index_sequence<I...>) const {
        return ((finished_[I] && std::get<I>(slots_).empty()) || ...);
    }

    template <std::size_t I> void value(const std::tuple_element_t<I, Tuple>& v) {
        if (terminated_.load(std::memory_order_acquire))
            return;
        bool end = false;
        {
            std::lock_guard lock(mutex_);
            if constexpr (Mode == Combining::latest)
                std::get<I>(slots_) = v;
            else
                std::get<I>(slots_).push_back(v);
            // For zip one tuple per arrival is enough: at least one deque was empty before, and
            // taking the tuple empties it again. With [1, 2] and [], an arriving 7 makes (1, 7)
            // and leaves [2] and [].
            if (allReady(std::index_sequence_for<Os...>{})) {
                // Queued under the lock so that tuples reach downstream in the order they were made.
                out_.push([self = this->shared_from_this(), t = take(std::index_sequence_for<Os...>{})] {
                    if (!self->cancelled_.load(std::memory_order_acquire))
                        self->down_->receiveValue(t);
                });
            }
            if constexpr (Mode == Combining::zip)
                end = zipExhausted(std::index_sequence_for<Os...>{});
        }
        // Run without mutex_, because the downstream may send to one of the upstreams from its
        // handler and re-enter this method, which locks it.
        out_.drain();
        if (end)
            terminate(Completion<F>::finished());
    }
    template <std::size_t I> void completion(const Completion<F>& c) {
        if (c.isFailure()) {
            terminate(c);
            return;
        }
        bool end;
        {
            std::lock_guard lock(mutex_);
            finished_[I] = true;
            if constexpr (Mode == Combining::latest) {
                // `latest` ends only when all upstreams have finished; the last value of a
                // finished one stays in use until then.
                end = true;
                for (bool f : finished_)
                    end = end && f;
            } else {
                // A finished upstream with values left does not end zip yet; value() checks again
                // after each pair.
                end = std::get<I>(slots_).empty();
            }
        }
        ups_[I].release();
        if (end)
            terminate(c);
    }
    void terminate(const Completion<F>& c) {
        if (terminated_.exchange(true))
            return;
        // In zip the other upstreams may still be running and could no longer contribute, so they
        // are stopped on a normal finish too.
        for (auto& u : ups_)
            u.cancel();
        out_.run([self = this->shared_from_this(), c] {
            if (!self->cancelled_.load(std::memory_order_acquire))
                self->down_->receiveCompletion(c);
        });
    }

    SubscriberPtr<Tuple, F> down_;
    std::array<UpstreamLink, N> ups_;
    std::mutex mutex_;
    Slots slots_;
    std::array<bool, N> finished_{};
    std::atomic<bool> terminated_{false};
    std::atomic<bool> cancelled_{false};
    Serializer out_;
};

template <typename O, typename F> class ReceiveOnNode final : public Node<O, F, O, F> {
public:
    ReceiveOnNode(SubscriberPtr<O, F> d, std::shared_ptr<dispatch::DispatchQueue> q)
        : Node<O, F, O, F>(std::move(d)), queue_(std::move(q)) {}
    void receiveValue(const O& v) override {
        if (this->done())
            return;
        // The flag is tested again on the queue because a cancel may come between the hand-over
        // and the turn that delivers the value.
        queue_->async([self = this->template self<ReceiveOnNode>(), v] {
            if (!self->done())
                self->down_->receiveValue(v);
        });
    }
    void receiveCompletion(const Completion<F>& c) override {
        if (this->done())
            return;
        // finish() runs inside the queued block, not here. Setting done_ now would make the blocks
        // queued earlier drop their values.
        queue_->async([self = this->template self<ReceiveOnNode>(), c] { self->finish(c); });
    }

private:
    std::shared_ptr<dispatch::DispatchQueue> queue_;
};

// Each value replaces the pending one and starts a timer marked with a new generation. With a due
// time of 0.3, values at 0 and 0.2 start timers for 0.3 and 0.5; the first finds generation 2
// instead of 1 and does nothing, the second delivers.
template <typename O, typename F> class DebounceNode final : public Node<O, F, O, F> {
public:
    DebounceNode(SubscriberPtr<O, F> d, TimeInterval due, std::shared_ptr<dispatch::DispatchQueue> q)
        : Node<O, F, O, F>(std::move(d)), due_(due), queue_(std::move(q)) {}
    void receiveValue(const O& v) override {
        if (this->done())
            return;
        std::uint64_t gen;
        {
            std::lock_guard lock(mutex_);
            pending_ = v;
            gen = ++generation_;
        }
        queue_->asyncAfter(due_, [self = this->template self<DebounceNode>(), gen] { self->fire(gen); });
    }
    void receiveCompletion(const Completion<F>& c) override {
        if (this->done())
            return;
        std::optional<O> last;
        {
            std::lock_guard lock(mutex_);
            // Makes the timers still running stale, so none of them delivers after this point. On
            // a failure the pending value is discarded.
            ++generation_;
            if (c.isFinished())
                last = std::move(pending_);
            // Needed after the move as well, since a moved-from optional still counts as holding a
            // value.
            pending_.reset();
        }
        // A value still waiting when the upstream finishes is delivered, not lost.
        queue_->async([self = this->template self<DebounceNode>(), last = std::move(last), c] {
            if (last && !self->done())
                self->down_->receiveValue(*last);
            self->finish(c);
        });
    }

private:
    void fire(std::uint64_t gen) {
        std::optional<O> v;
        {
            std::lock_guard lock(mutex_);
            if (gen != generation_ || !pending_)
                return;
            // Taken under the lock, so a value goes out either here or with the completion, not
            // both. Delivery follows after the lock is released.
            v = std::move(pending_);
            pending_.reset();
        }
        if (!this->done())
            this->down_->receiveValue(*v);
    }

    TimeInterval due_;
    std::shared_ptr<dispatch::DispatchQueue> queue_;
    std::mutex mutex_;
    std::optional<O> pending_;
    std::uint64_t generation_ = 0;
};

// Pairs each value with a strong reference to the object, which keeps it alive while the
// downstream handles the tuple. Once the object is gone values are dropped, but the stream itself
// is not ended.
template <typename O, typename F, typename T>
class WithUnretainedNode final : public Node<O, F, std::tuple<std::shared_ptr<T>, O>, F> {
public:
    using Out = std::tuple<std::shared_ptr<T>, O>;
    WithUnretainedNode(SubscriberPtr<Out, F> d, std::weak_ptr<T> o)
        : Node<O, F, Out, F>(std::move(d)), object_(std::move(o)) {}
    void receiveValue(const O& v) override {
        if (this->done())
            return;
        if (auto strong = object_.lock())
            this->down_->receiveValue(Out(std::move(strong), v));
    }

private:
    std::weak_ptr<T> object_;
};

template <typename T, typename F, typename Fn>
class UnwrapNode final : public Node<std::optional<T>, F, T, Error> {
public:
    UnwrapNode(SubscriberPtr<T, Error> d, Fn f)
        : Node<std::optional<T>, F, T, Error>(std::move(d)), f_(std::move(f)) {}
    void receiveValue(const std::optional<T>& v) override {
        if (this->done())
            return;
        if (v)
            this->down_->receiveValue(*v);
        else
            this->failHere(toError(f_()));
    }

private:
    Fn f_;
};

// End of the chain: it has no downstream and calls the handlers directly. Either handler may be
// empty.
template <typename O, typename F> class SinkNode final : public Subscriber<O, F>, public Subscription {
public:
    // `owned`, when given, takes the values only this subscription holds; `v` reads the others.
    SinkNode(std::function<void(const Completion<F>&)> c, std::function<void(const O&)> v,
             std::function<void(O&&)> owned = nullptr)
        : onCompletion_(std::move(c)), onValue_(std::move(v)), onOwnedValue_(std::move(owned)) {}
    void receiveSubscription(SubscriptionPtr s) override { up_.set(std::move(s)); }
    void receiveValue(const O& v) override {
        if (!done_.load(std::memory_order_acquire) && onValue_)
            onValue_(v);
    }
    void receiveOwnedValue(O&& v) override {
        if (done_.load(std::memory_order_acquire))
            return;
        // Without an owning handler the value is lent to onValue_, so owned values are not lost.
        if (onOwnedValue_)
            onOwnedValue_(std::move(v));
        else if (onValue_)
            onValue_(v);
    }
    void receiveCompletion(const Completion<F>& c) override {
        if (done_.exchange(true))
            return;
        up_.release();
        // Moved to a local so that the handler and whatever it captured are destroyed when this
        // call returns, not when the sink is.
        auto handler = std::move(onCompletion_);
        onCompletion_ = nullptr;
        if (handler)
            handler(c);
    }
    void cancel() override {
        // The completion handler does not run on cancel, and the flag makes a completion that
        // arrives later return early.
        done_.store(true, std::memory_order_release);
        up_.cancel();
    }

private:
    std::function<void(const Completion<F>&)> onCompletion_;
    std::function<void(const O&)> onValue_;
    std::function<void(O&&)> onOwnedValue_;
    UpstreamLink up_;
    std::atomic<bool> done_{false};
};

} // namespace detail

} // namespace platform::reactive
