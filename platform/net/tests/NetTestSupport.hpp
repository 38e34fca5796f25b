/*
 * Runs one data task against a session and hands its completion back to the test thread as a plain
 * value. The completion handler fills a shared record under a mutex and fulfils a promise; the
 * test blocks on the matching future, then copies the record out under the same mutex. One-shot
 * helpers build the request, the session and the whole start-then-wait sequence on top of that.
 */
#pragma once
// Waiting for a session's answer in tests: a bounded wait on the real completion.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include "platform/net/URLError.hpp"
#include "platform/net/URLSession.hpp"
#include "testing/LoopbackServer.hpp"

namespace nettest {

using namespace platform;
using namespace platform::net;

struct Outcome {
    std::optional<Data> data;
    std::shared_ptr<const URLResponse> response;
    std::optional<Error> error;
    bool onDelegateQueue = false;
    int calls = 0;

    // Null both when there is no response and when the response is not an HTTP one, so status()
    // gives -1 in either case.
    const HTTPURLResponse* http() const { return dynamic_cast<const HTTPURLResponse*>(response.get()); }
    int status() const { return http() ? http()->statusCode() : -1; }
    std::string body() const { return data ? data->toString() : std::string("<absent>"); }
    std::int64_t errorCode() const { return error ? error->code() : 0; }
};

// Starts the task and waits (bounded) for its completion.
class Waiter {
public:
    explicit Waiter(std::shared_ptr<URLSession> session) : session_(std::move(session)) {}

    std::shared_ptr<URLSessionDataTask> start(URLRequest request) {
        // The handler holds the record and the queue by shared pointer and never touches the
        // Waiter, so a completion that arrives after a timed-out wait still has somewhere to
        // write.
        auto state = state_;
        auto queue = session_->delegateQueue();
        task_ = session_->dataTask(std::move(request),
                                   [state, queue](std::optional<Data> d, std::shared_ptr<const URLResponse> r,
                                                  std::optional<Error> e) {
                                       std::lock_guard lock(state->mutex);
                                       state->outcome.data = std::move(d);
                                       state->outcome.response = std::move(r);
                                       state->outcome.error = std::move(e);
                                       state->outcome.onDelegateQueue = queue->isCurrent();
                                       // A promise can be fulfilled only once and a second
                                       // set_value would throw; later calls are just counted, so a
                                       // test can detect a repeated completion.
                                       if (++state->outcome.calls == 1)
                                           state->done.set_value();
                                   });
        task_->resume();
        return task_;
    }

    Outcome wait(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
        if (state_->future.wait_for(bound) != std::future_status::ready) {
            // This failure does not stop the test: the caller goes on with an empty Outcome, whose
            // calls is 0 and whose errorCode() is 0.
            ADD_FAILURE() << "no completion";
            return {};
        }
        std::lock_guard lock(state_->mutex);
        return state_->outcome;
    }

    bool finished() const {
        return state_->future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    int calls() const {
        std::lock_guard lock(state_->mutex);
        return state_->outcome.calls;
    }

private:
    struct State {
        std::mutex mutex;
        Outcome outcome;
        std::promise<void> done;
        // Must stay declared after the promise, because members are initialised in declaration
        // order and this one is taken from it.
        std::shared_future<void> future = done.get_future().share();
    };
    std::shared_ptr<URLSession> session_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::shared_ptr<URLSessionDataTask> task_;
};

inline Outcome fetch(const std::shared_ptr<URLSession>& session, URLRequest request) {
    Waiter w(session);
    w.start(std::move(request));
    return w.wait();
}

inline URLRequest requestFor(const std::string& url) {
    // An unparsable URL fails the test but still yields a default request, so callers need no
    // check of their own.
    auto r = URLRequest::fromString(url);
    EXPECT_TRUE(r.has_value()) << url;
    return r.value_or(URLRequest());
}

// A session of its own with a cache of its own.
inline std::shared_ptr<URLSession> freshSession(bool withCache = true) {
    auto config = URLSessionConfiguration::default_();
    // Replaces the shared cache of the default configuration, so answers stored by one test cannot
    // reach another.
    config.urlCache = withCache ? std::make_shared<URLCache>() : nullptr;
    return URLSession::create(config);
}

} // namespace nettest
