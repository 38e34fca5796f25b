/*
 * Turns what a publisher emits into strings, so a test can compare a whole run with one list of
 * expected texts. record() builds a shared Recorder for the publisher's output and failure types,
 * subscribes it and hands it back, and the text() overloads choose the wording of values and
 * errors. The log, the subscription and its count share one mutex, so a test may read them while
 * another thread delivers.
 */
#pragma once
// Test support: a subscriber that writes what it gets as text, and a small typed failure.
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/reactive/Reactive.hpp"

namespace reactive_test {

using namespace platform::reactive;

struct Oops {
    int code = 0;
    bool operator==(const Oops&) const = default;
};

inline std::string text(int v) {
    return std::to_string(v);
}
inline std::string text(const std::string& v) {
    return v;
}
inline std::string text(const char* v) {
    return v;
}
inline std::string text(platform::Unit) {
    return "()";
}
inline std::string text(const Oops& e) {
    return "oops" + std::to_string(e.code);
}
inline std::string text(const platform::Error& e) {
    return e.domain() + ":" + std::to_string(e.code());
}
inline std::string text(const Never&) {
    return "never";
}
// The fold goes left to right, and first holds back the comma before the opening element: a tuple
// of 1 and 2 gives (1,2), an empty one ().
template <typename... Ts> std::string text(const std::tuple<Ts...>& t) {
    std::string out = "(";
    std::apply(
        [&](const auto&... v) {
            bool first = true;
            ((out += (first ? "" : ","), out += text(v), first = false), ...);
        },
        t);
    return out + ")";
}

// Records value texts, then "finished" or "failure:<error>". Thread-safe.
template <typename O, typename F> class Recorder final : public Subscriber<O, F> {
public:
    void receiveSubscription(SubscriptionPtr s) override {
        std::lock_guard lock(mutex_);
        subscription_ = std::move(s);
        ++subscriptions_;
    }
    void receiveValue(const O& v) override {
        std::lock_guard lock(mutex_);
        log_.push_back(text(v));
    }
    void receiveCompletion(const Completion<F>& c) override {
        std::lock_guard lock(mutex_);
        log_.push_back(c.isFinished() ? std::string("finished") : "failure:" + text(c.error()));
    }
    void cancel() {
        SubscriptionPtr s;
        {
            std::lock_guard lock(mutex_);
            s = subscription_.lock();
        }
        // Called after the lock is released, because a cancel that came back into this recorder
        // would block on the mutex. If the subscription has already gone, lock() gave null and
        // nothing happens.
        if (s)
            s->cancel();
    }
    std::vector<std::string> log() const {
        std::lock_guard lock(mutex_);
        return log_;
    }
    int subscriptions() const {
        std::lock_guard lock(mutex_);
        return subscriptions_;
    }

private:
    mutable std::mutex mutex_;
    std::weak_ptr<Subscription> subscription_; // weak: the source owns the chain
    std::vector<std::string> log_;
    int subscriptions_ = 0;
};

template <typename P> auto record(const P& p) {
    auto r = std::make_shared<Recorder<typename P::Output, typename P::Failure>>();
    p.subscribe(r);
    return r;
}

using Log = std::vector<std::string>;

} // namespace reactive_test
