#pragma once
// The one way an answer reaches a screen.
//
//   class Screen { platform::dispatch::Reply reply_; ... };
//   manager->load(reply_.latest(weakSelf(), [](Screen& self, const Result<X>& r) { ... }));
//
// Guarantees, each with its test (platform/dispatch/tests/ReplyTests.cpp):
// - A completion made by `latest(owner, handler)` may be called on any thread, any number of
//   times. Each call hops to the main queue (always later, never inline) and there runs
//   `handler(*owner, args...)` only while `owner` (held weakly) lives and only if no newer
//   completion of the same Reply was made since (nor `invalidate()` called). A stale or
//   orphaned answer runs nothing.
// - `join()` starts a new join on the same generation: it makes every earlier completion and
//   join of this Reply stale. A join's `part(owner, handler)` gives a completion that leaves
//   the join's group exactly once, whatever happens: on its first call (after its handler ran
//   on main, or was skipped as stale or orphaned); later calls do nothing; a part destroyed
//   without being called leaves at once (no request was built, the subscription was
//   cancelled). `sink(publisher, ...)` subscribes one part to a publisher: the first of value,
//   failure or finish leaves. `notify(owner, handler)` runs `handler(*owner)` on main once
//   every part has left, only while the owner lives and the join is still the latest.
// - `each(owner, handler)` is for answers to a viewer's own actions (a toggle, a tap), where a
//   later request must not drop an earlier answer: every call hops to main and runs
//   `handler(*owner, args...)`, in call order, only while the owner lives. It needs no Reply.
// - `each(owner, handler, whenGone)` is for an answer that must be given even without its owner
//   (a token refresh that ends in a failure): the same, but where the owner is gone by the
//   main turn, `whenGone()` runs there instead.
// - `observer(owner, handler)` is for changes reported where they happen (a player's rate, a
//   posted notification): a call on main runs `handler(*owner, args...)` at once, as the change
//   is reported; a call from another thread hops to main and runs it in a later turn (calls
//   from one thread in their order); only while the owner lives.
// - Owners are never kept alive by a completion, a part, a notify or an `each`.
// - A completion's arguments travel by move: an argument given as an rvalue is moved into the
//   hop (an lvalue is copied once), and `latest` and `part` hand it to the handler as an rvalue,
//   so a handler that keeps a whole answer (a decoded index) takes it without a copy.
#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/dispatch/Dispatch.hpp"

namespace platform::dispatch {

class Reply;

// Every answer, on main, while the owner lives (see the header's guarantees).
template <typename Owner, typename Handler>
auto each(std::weak_ptr<Owner> owner, Handler handler) {
    return [owner = std::move(owner), handler = std::move(handler)](auto&&... args) {
        DispatchQueue::main()->async([owner, handler, ... values = std::forward<decltype(args)>(args)] {
            if (auto strong = owner.lock())
                handler(*strong, values...);
        });
    };
}

// Every answer, on main: to the owner while it lives, else to `whenGone()`.
template <typename Owner, typename Handler, typename WhenGone>
auto each(std::weak_ptr<Owner> owner, Handler handler, WhenGone whenGone) {
    return [owner = std::move(owner), handler = std::move(handler),
            whenGone = std::move(whenGone)](auto&&... args) {
        DispatchQueue::main()->async(
            [owner, handler, whenGone, ... values = std::forward<decltype(args)>(args)] {
                if (auto strong = owner.lock())
                    handler(*strong, values...);
                else
                    whenGone();
            });
    };
}

// A change, on main at once where it is reported there, else in a later main turn; while the
// owner lives.
template <typename Owner, typename Handler>
auto observer(std::weak_ptr<Owner> owner, Handler handler) {
    return [owner = std::move(owner), handler = std::move(handler)](auto&&... args) {
        if (isMainThread()) {
            if (auto strong = owner.lock())
                handler(*strong, args...);
            return;
        }
        DispatchQueue::main()->async([owner, handler, ... values = std::forward<decltype(args)>(args)] {
            if (auto strong = owner.lock())
                handler(*strong, values...);
        });
    };
}

// One join: its own group, its generation at the time it began.
class Join {
public:
    // A completion that leaves this join's group exactly once (see the header's guarantees).
    template <typename Owner, typename Handler>
    auto part(std::weak_ptr<Owner> owner, Handler handler) const;

    // Subscribes one part: `onValue(owner, value)` for the first value, `onFailure(owner, error)`
    // for a failure, a finish without a value leaves with nothing written. Returns the
    // subscription; dropping it before an answer leaves the group too.
    template <typename Owner, typename Publisher, typename OnValue, typename OnFailure>
    auto sink(Publisher&& publisher, std::weak_ptr<Owner> owner, OnValue onValue, OnFailure onFailure) const;

    // Runs once every part has left (after the current turn when none was made).
    template <typename Owner, typename Handler>
    void notify(std::weak_ptr<Owner> owner, Handler handler) const;

    // True while no newer completion or join of the Reply was made.
    bool isCurrent() const { return generation_->load() == ticket_; }

    // The join's group, for a face that hands it out (a rails screen's group, a test that waits
    // on it); entering or leaving it by hand breaks the exactly-once rule.
    const std::shared_ptr<DispatchGroup>& group() const { return group_; }

private:
    friend class Reply;
    Join(std::shared_ptr<std::atomic<std::uint64_t>> generation, std::uint64_t ticket)
        : generation_(std::move(generation)), ticket_(ticket), group_(DispatchGroup::create()) {}

    // Leaves the group once: at the first settle, or when the last copy goes unsettled.
    class Token {
    public:
        explicit Token(std::shared_ptr<DispatchGroup> group) : group_(std::move(group)) { group_->enter(); }
        ~Token() { settle(); }
        Token(const Token&) = delete;
        Token& operator=(const Token&) = delete;
        // True for the caller that settled first.
        bool claim() { return !claimed_.exchange(true); }
        void settle() {
            if (!left_.exchange(true))
                group_->leave();
        }

    private:
        std::shared_ptr<DispatchGroup> group_;
        std::atomic<bool> claimed_{false};
        std::atomic<bool> left_{false};
    };

    std::shared_ptr<std::atomic<std::uint64_t>> generation_;
    std::uint64_t ticket_;
    std::shared_ptr<DispatchGroup> group_;
};

class Reply {
public:
    Reply() = default;
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;

    template <typename Owner, typename Handler>
    auto latest(std::weak_ptr<Owner> owner, Handler handler) {
        const auto ticket = ++*generation_;
        return [generation = generation_, ticket, owner = std::move(owner),
                handler = std::move(handler)](auto&&... args) {
            later(generation, ticket, owner, handler, std::forward<decltype(args)>(args)...);
        };
    }

    // A new join; earlier completions and joins of this Reply become stale.
    Join join() { return Join(generation_, ++*generation_); }

    // Makes every completion and join made so far stale (a released screen, a reset).
    void invalidate() { ++*generation_; }

private:
    using Generation = std::shared_ptr<std::atomic<std::uint64_t>>;

    // The one hop every form makes: to main, then only if still current and the owner lives.
    template <typename Owner, typename Handler, typename... Args>
    static void later(const Generation& generation, std::uint64_t ticket, const std::weak_ptr<Owner>& owner,
                      const Handler& handler, Args&&... args) {
        DispatchQueue::main()->async([generation, ticket, owner, handler,
                                      ... values = std::forward<Args>(args)]() mutable {
            if (generation->load() != ticket)
                return;
            if (auto strong = owner.lock())
                handler(*strong, std::move(values)...);
        });
    }

    Generation generation_ = std::make_shared<std::atomic<std::uint64_t>>(0);
};

template <typename Owner, typename Handler>
auto Join::part(std::weak_ptr<Owner> owner, Handler handler) const {
    auto token = std::make_shared<Token>(group_);
    return [generation = generation_, ticket = ticket_, token, owner = std::move(owner),
            handler = std::move(handler)](auto&&... args) {
        if (!token->claim())
            return;
        DispatchQueue::main()->async([generation, ticket, token, owner, handler,
                                      ... values = std::forward<decltype(args)>(args)]() mutable {
            if (generation->load() == ticket) {
                if (auto strong = owner.lock())
                    handler(*strong, std::move(values)...);
            }
            token->settle();
        });
    };
}

template <typename Owner, typename Publisher, typename OnValue, typename OnFailure>
auto Join::sink(Publisher&& publisher, std::weak_ptr<Owner> owner, OnValue onValue, OnFailure onFailure) const {
    auto token = std::make_shared<Token>(group_);
    auto settle = [generation = generation_, ticket = ticket_, token, owner](auto write) {
        if (!token->claim())
            return;
        DispatchQueue::main()->async([generation, ticket, token, owner, write] {
            if (generation->load() == ticket) {
                if (auto strong = owner.lock())
                    write(*strong);
            }
            token->settle();
        });
    };
    return std::forward<Publisher>(publisher).sink(
        [settle, onFailure](const auto& completion) {
            if (completion.isFailure()) {
                using Error = std::decay_t<decltype(completion.error())>;
                // A failure the caller does not handle (a stream that cannot fail) writes nothing.
                if constexpr (std::is_invocable_v<OnFailure&, Owner&, const Error&>) {
                    auto error = completion.error();
                    settle([onFailure, error](Owner& o) { onFailure(o, error); });
                    return;
                }
            }
            settle([](Owner&) {});
        },
        [settle, onValue](const auto& value) { settle([onValue, value](Owner& o) { onValue(o, value); }); });
}

template <typename Owner, typename Handler>
void Join::notify(std::weak_ptr<Owner> owner, Handler handler) const {
    group_->notify(DispatchQueue::main(),
                   [generation = generation_, ticket = ticket_, owner = std::move(owner), handler = std::move(handler)] {
                       if (generation->load() != ticket)
                           return;
                       if (auto strong = owner.lock())
                           handler(*strong);
                   });
}

} // namespace platform::dispatch
