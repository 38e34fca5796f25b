#pragma once
// A request sent to the receiver (a queue load, a track change, a play or pause). It finishes
// once, in a later main turn: completed, failed with an error, or aborted (the session ended or
// the request was cancelled). The delegate is held weakly and hears the outcome.
// Main thread only.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Error.hpp"

namespace platform::cast {

class Request;
namespace detail {
struct Access;
}

enum class RequestAbortReason : std::int64_t { replaced = 1, cancelled = 2 };

class RequestDelegate {
public:
    virtual ~RequestDelegate() = default;
    virtual void requestDidComplete(const std::shared_ptr<Request>& request) { (void)request; }
    virtual void requestDidFailWithError(const std::shared_ptr<Request>& request, const Error& error) {
        (void)request;
        (void)error;
    }
    virtual void requestDidAbort(const std::shared_ptr<Request>& request, RequestAbortReason reason) {
        (void)request;
        (void)reason;
    }
};

class Request : public std::enable_shared_from_this<Request> {
public:
    enum class Outcome { pending, completed, failed, aborted };

    explicit Request(std::int64_t requestID) : requestID_(requestID) {}

    std::int64_t requestID() const { return requestID_; }
    bool inProgress() const { return outcome_ == Outcome::pending; }
    Outcome outcome() const { return outcome_; }
    const std::optional<Error>& error() const { return error_; }

    void setDelegate(std::weak_ptr<RequestDelegate> delegate);
    std::shared_ptr<RequestDelegate> delegate() const { return delegate_.lock(); }

    // Aborts a request still in progress (reason cancelled); the receiver then ignores it.
    void cancel();

private:
    friend struct detail::Access;
    friend class SimulatedReceiver;
    void complete();
    void fail(const Error& error);
    void abort(RequestAbortReason reason);

    std::int64_t requestID_;
    Outcome outcome_ = Outcome::pending;
    std::optional<Error> error_;
    std::weak_ptr<RequestDelegate> delegate_;
};

} // namespace platform::cast
