/*
 * Settles a request once: complete, fail and abort return unless the outcome is still pending, so
 * the first wins and a completion after a cancel changes nothing. The outcome is stored before the
 * delegate is called, so a callback reads the final state. Requests must be owned by a shared_ptr,
 * as shared_from_this requires.
 */
#include "platform/cast/Request.hpp"

#include "platform/cast/MainThread.hpp"

namespace platform::cast {

void Request::setDelegate(std::weak_ptr<RequestDelegate> delegate) {
    detail::requireMainThread("Request.setDelegate");
    delegate_ = std::move(delegate);
}

void Request::cancel() {
    detail::requireMainThread("Request.cancel");
    // The delegate hears of the abort inside this call.
    abort(RequestAbortReason::cancelled);
}

void Request::complete() {
    if (!inProgress())
        return;
    outcome_ = Outcome::completed;
    if (auto d = delegate_.lock())
        d->requestDidComplete(shared_from_this());
}

void Request::fail(const Error& error) {
    if (!inProgress())
        return;
    outcome_ = Outcome::failed;
    error_ = error;
    if (auto d = delegate_.lock())
        d->requestDidFailWithError(shared_from_this(), error);
}

void Request::abort(RequestAbortReason reason) {
    if (!inProgress())
        return;
    outcome_ = Outcome::aborted;
    if (auto d = delegate_.lock())
        d->requestDidAbort(shared_from_this(), reason);
}

} // namespace platform::cast
