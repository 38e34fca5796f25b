#pragma once
// Publisher<Output, Failure>: a type-erased stream description. Nothing happens until a
// subscriber attaches, and each subscription does its work anew. Operators are members, so
// chains read left to right: `subject.map(f).filter(g).sink(h)`. AnyPublisher is the same type.
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/reactive/Operators.hpp"

namespace platform::reactive {

template <typename O, typename F> class PublisherImpl {
public:
    virtual ~PublisherImpl() = default;
    virtual void subscribe(const SubscriberPtr<O, F>& subscriber) const = 0;
};

// What the start function of Publisher::create sends through. Copies share one subscription;
// after a completion or a cancel everything sent is dropped. Callable from any thread, one at a time.
template <typename O, typename F> class Emitter {
public:
    void send(const O& value) const {
        if (auto s = state_->subscriber())
            s->receiveValue(value);
    }
    void send(const Completion<F>& c) const {
        if (auto s = state_->takeSubscriber())
            s->receiveCompletion(c);
    }
    void finish() const { send(Completion<F>::finished()); }
    void fail(F error) const { send(Completion<F>::failure(std::move(error))); }
    // True once cancelled or completed: nothing sent reaches anyone.
    bool isCancelled() const { return !state_->subscriber(); }

    struct State final : Subscription {
        explicit State(SubscriberPtr<O, F> s) : sub_(std::move(s)) {}
        SubscriberPtr<O, F> subscriber() const {
            std::lock_guard lock(mutex_);
            return sub_;
        }
        SubscriberPtr<O, F> takeSubscriber() {
            SubscriberPtr<O, F> s;
            std::function<void()> dropped;
            std::lock_guard lock(mutex_);
            s.swap(sub_);
            dropped.swap(onCancel_);
            return s;
        }
        // Keeps the cancel action; runs it at once when cancelled meanwhile.
        void setCancelAction(std::function<void()> a) {
            {
                std::lock_guard lock(mutex_);
                if (!cancelled_) {
                    if (sub_)
                        onCancel_ = std::move(a);
                    return;
                }
            }
            if (a)
                a();
        }
        void cancel() override {
            std::function<void()> a;
            SubscriberPtr<O, F> s;
            {
                std::lock_guard lock(mutex_);
                if (cancelled_)
                    return;
                cancelled_ = true;
                if (!sub_)
                    return; // already completed: nothing to stop
                a.swap(onCancel_);
                s.swap(sub_);
            }
            if (a)
                a();
        }

    private:
        mutable std::mutex mutex_;
        SubscriberPtr<O, F> sub_;
        std::function<void()> onCancel_;
        bool cancelled_ = false;
    };
    explicit Emitter(std::shared_ptr<State> s) : state_(std::move(s)) {}

private:
    std::shared_ptr<State> state_;
};

template <typename O, typename F> class Publisher {
public:
    using Output = O;
    using Failure = F;
    using Events = detail::EventHandlers<O, F>;

    // A publisher made without a source finishes at once.
    Publisher() = default;
    explicit Publisher(std::shared_ptr<const PublisherImpl<O, F>> impl) : impl_(std::move(impl)) {}

    // A publisher from a subscribe function: fn(const SubscriberPtr<O, F>&) runs per subscription.
    template <typename Fn> static Publisher make(Fn fn) {
        struct Impl final : PublisherImpl<O, F> {
            explicit Impl(Fn f) : fn(std::move(f)) {}
            void subscribe(const SubscriberPtr<O, F>& s) const override { fn(s); }
            Fn fn;
        };
        return Publisher(std::make_shared<const Impl>(std::move(fn)));
    }

    // A publisher from a start function, run once per subscription with an Emitter. It returns
    // the action that stops its work (an HTTP request, a timer), or an empty function. The action
    // runs when the subscription is cancelled before it completed, never after a completion.
    static Publisher create(std::function<std::function<void()>(Emitter<O, F>)> start) {
        return make([start = std::move(start)](const SubscriberPtr<O, F>& s) {
            auto state = std::make_shared<typename Emitter<O, F>::State>(s);
            s->receiveSubscription(state);
            if (!state->subscriber())
                return;
            state->setCancelAction(start(Emitter<O, F>(state)));
        });
    }

    void subscribe(const SubscriberPtr<O, F>& subscriber) const {
        if (impl_) {
            impl_->subscribe(subscriber);
            return;
        }
        auto s = std::make_shared<detail::FlagSubscription>();
        subscriber->receiveSubscription(s);
        if (!s->isCancelled())
            subscriber->receiveCompletion(Completion<F>::finished());
    }

    Publisher eraseToAnyPublisher() const { return *this; }

    // ---- transforming values

    template <typename Fn> auto map(Fn f) const {
        using R = std::decay_t<std::invoke_result_t<Fn&, const O&>>;
        return chain<R, F, detail::MapNode<O, F, R, Fn>>(std::move(f));
    }

    // f returns Result<R, E>; a failure ends the stream with it as a platform Error.
    template <typename Fn> auto tryMap(Fn f) const {
        using Res = std::decay_t<std::invoke_result_t<Fn&, const O&>>;
        using R = typename detail::ResultParts<Res>::Value;
        static_assert(detail::becomesError<F>,
                      "tryMap needs a failure type that is an Error, an ErrorBase or Never");
        return chain<R, Error, detail::TryMapNode<O, F, R, Fn>>(std::move(f));
    }

    // f returns std::optional<R>; absent results are dropped.
    template <typename Fn> auto compactMap(Fn f) const {
        using R = typename std::decay_t<std::invoke_result_t<Fn&, const O&>>::value_type;
        return chain<R, F, detail::CompactMapNode<O, F, R, Fn>>(std::move(f));
    }

    template <typename Fn> Publisher filter(Fn f) const {
        return chain<O, F, detail::FilterNode<O, F, Fn>>(std::move(f));
    }

    // f returns a publisher per value; all inner publishers run at once and their values are
    // merged. Finishes when the upstream and every inner publisher finished; the first failure,
    // outer or inner, ends the stream and cancels the rest.
    template <typename Fn> auto flatMap(Fn f) const {
        using P = std::decay_t<std::invoke_result_t<Fn&, const O&>>;
        using R = typename P::Output;
        using G = typename P::Failure;
        auto toPublisher = [f = std::move(f)](const O& v) mutable { return Publisher<R, G>(f(v)); };
        using Node = detail::FlatMapNode<O, F, R, G, decltype(toPublisher)>;
        return chain<R, typename Node::OutF, Node>(std::move(toPublisher));
    }

    template <typename Fn> auto withUnretained(const std::shared_ptr<Fn>& object) const {
        using Out = std::tuple<std::shared_ptr<Fn>, O>;
        return chain<Out, F, detail::WithUnretainedNode<O, F, Fn>>(std::weak_ptr<Fn>(object));
    }

    // On an optional output: present values pass unwrapped; the first absent one fails the
    // stream with makeError(), evaluated only then.
    template <typename Fn> auto unwrap(Fn makeError) const {
        using T = typename O::value_type;
        static_assert(detail::becomesError<F>,
                      "unwrap needs a failure type that is an Error, an ErrorBase or Never");
        return chain<T, Error, detail::UnwrapNode<T, F, Fn>>(std::move(makeError));
    }

    // ---- failures

    template <typename Fn> auto mapError(Fn f) const {
        using G = std::decay_t<std::invoke_result_t<Fn&, const F&>>;
        return chain<O, G, detail::MapErrorNode<O, F, G, Fn>>(std::move(f));
    }

    // On failure, continues with the publisher handler(error) returns.
    template <typename Fn> auto catch_(Fn handler) const {
        using P = std::decay_t<std::invoke_result_t<Fn&, const F&>>;
        using G = typename P::Failure;
        static_assert(std::is_same_v<typename P::Output, O>,
                      "catch_ must give a publisher of the same output");
        auto toPublisher = [h = std::move(handler)](const F& e) mutable { return Publisher<O, G>(h(e)); };
        return chain<O, G, detail::CatchNode<O, F, G, decltype(toPublisher)>>(std::move(toPublisher));
    }

    Publisher<O, Never> replaceError(O value) const {
        return chain<O, Never, detail::ReplaceErrorNode<O, F>>(std::move(value));
    }

    template <typename G> Publisher<O, G> setFailureType() const {
        static_assert(detail::isNever<F>, "setFailureType only applies to a publisher that cannot fail");
        return chain<O, G, detail::PassNode<O, F, G>>();
    }

    // ---- filtering

    Publisher removeDuplicates() const {
        return removeDuplicates([](const O& a, const O& b) { return a == b; });
    }
    template <typename Eq> Publisher removeDuplicates(Eq equal) const {
        return chain<O, F, detail::RemoveDuplicatesNode<O, F, Eq>>(std::move(equal));
    }

    // ---- combining

    // Emits the latest value of each once all have emitted, then on every new value of either.
    // Finishes when all have finished; the first failure ends it.
    template <typename P> auto combineLatest(const P& other) const {
        return combine<detail::Combining::latest>(other);
    }
    template <typename P, typename Q> auto combineLatest(const P& b, const Q& c) const {
        return combine<detail::Combining::latest>(b, c);
    }
    // Pairs the n-th values. Finishes once an upstream has finished and no value of it is left
    // to pair; the first failure ends it.
    template <typename P> auto zip(const P& other) const { return combine<detail::Combining::zip>(other); }
    template <typename P, typename Q> auto zip(const P& b, const Q& c) const {
        return combine<detail::Combining::zip>(b, c);
    }

    // ---- time and threads

    // Delivers a value once `dueTime` seconds of the clock port passed without a newer one, on
    // `queue`. A value still waiting when the upstream finishes is delivered before the finish.
    Publisher debounce(TimeInterval dueTime, std::shared_ptr<dispatch::DispatchQueue> queue) const {
        return chain<O, F, detail::DebounceNode<O, F>>(dueTime, std::move(queue));
    }
    // Delivers values and the completion on `queue`, always in a later turn. Use a serial queue:
    // on a concurrent one values may overtake each other.
    Publisher receive(std::shared_ptr<dispatch::DispatchQueue> queue) const {
        return chain<O, F, detail::ReceiveOnNode<O, F>>(std::move(queue));
    }

    // ---- side effects

    Publisher handleEvents(Events handlers) const {
        return chain<O, F, detail::HandleEventsNode<O, F>>(std::move(handlers));
    }

    // ---- subscribing

    AnyCancellable sink(std::function<void(const Completion<F>&)> receiveCompletion,
                        std::function<void(const O&)> receiveValue) const {
        auto node =
            std::make_shared<detail::SinkNode<O, F>>(std::move(receiveCompletion), std::move(receiveValue));
        subscribe(node);
        return AnyCancellable(std::static_pointer_cast<Subscription>(node));
    }
    AnyCancellable sink(std::function<void(const O&)> receiveValue) const requires detail::isNever<F> {
        return sink(nullptr, std::move(receiveValue));
    }
    // The same with any handler that takes an rvalue (by rvalue, by value, or forwarding it): a
    // value only this subscription holds, a decoded answer, is handed over as an rvalue instead
    // of lent, so that a handler that keeps it never copies it. Others are lent as above.
    template <typename Fn>
    AnyCancellable sink(Fn receiveValue) const
        requires(detail::isNever<F> && std::is_invocable_v<Fn&, O &&> &&
                 !std::is_same_v<std::decay_t<Fn>, std::function<void(const O&)>>) {
        auto handler = std::make_shared<Fn>(std::move(receiveValue));
        auto lent = [handler](const O& v) {
            if constexpr (std::is_invocable_v<Fn&, const O&>)
                (*handler)(v);
            else
                (*handler)(O(v));
        };
        auto node = std::make_shared<detail::SinkNode<O, F>>(nullptr, std::move(lent),
                                                             [handler](O&& v) { (*handler)(std::move(v)); });
        subscribe(node);
        return AnyCancellable(std::static_pointer_cast<Subscription>(node));
    }

    // Writes each value to object->*member (a plain field or a Published property); holds the object.
    template <typename Root, typename M>
    AnyCancellable assign(M Root::*member, std::shared_ptr<Root> object) const requires detail::isNever<F> {
        return sink([member, object = std::move(object)](const O& v) { (*object).*member = v; });
    }

    const std::shared_ptr<const PublisherImpl<O, F>>& impl() const { return impl_; }

private:
    template <typename R, typename G, typename N, typename... Args>
    Publisher<R, G> chain(Args... args) const {
        return Publisher<R, G>::make([up = *this, args...](const SubscriberPtr<R, G>& down) {
            up.subscribe(std::make_shared<N>(down, args...));
        });
    }

    template <detail::Combining Mode, typename... Ps> auto combine(const Ps&... others) const {
        using Tuple = std::tuple<O, typename Ps::Output...>;
        using Node = detail::CombineNode<Mode, F, O, typename Ps::Output...>;
        static_assert((std::is_same_v<typename Ps::Failure, F> && ...),
                      "combined publishers must have the same failure type");
        auto ups = std::make_tuple(*this, Publisher<typename Ps::Output, F>(others)...);
        return Publisher<Tuple, F>::make(
            [ups](const SubscriberPtr<Tuple, F>& down) { std::make_shared<Node>(down)->start(ups); });
    }

    std::shared_ptr<const PublisherImpl<O, F>> impl_;
};

template <typename O, typename F> using AnyPublisher = Publisher<O, F>;

// Any publisher type: Publisher itself or one of the sources and subjects built on it.
template <typename P>
concept PublisherType = requires {
    typename P::Output;
    typename P::Failure;
}
&&std::is_convertible_v<const P&, Publisher<typename P::Output, typename P::Failure>>;

} // namespace platform::reactive
