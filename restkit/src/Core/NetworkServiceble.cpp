/*
 * Sends a request through a session and turns the outcome into data or a NetworkError, offered
 * both as a callback and as publishers. Both routes pass a received response through validate(),
 * which decides on success and does the logging. The callback route holds the service weakly and
 * reports a lost reference if it is gone, while a publisher keeps the service alive. Each route
 * also raises the shared activity count and lowers it again; the publishers use two small
 * flag-guarded helpers so that overlapping endings lower it once per subscription.
 */
#include "restkit/src/Core/NetworkServiceble.hpp"

#include <atomic>

#include "restkit/src/Core/NetworkActivityCounter.hpp"
#include "restkit/src/Core/NetworkURLSession.hpp"

namespace restkit {

using platform::Data;
using platform::Error;
using platform::Result;
using platform::net::HTTPURLResponse;
using platform::net::URLRequest;

// Inside the parentheses the names mean the parameters, not the members, so the null test looks at
// the session passed in. Objects should come from create(): without a shared owner the callback
// fetch finds no service to lock, and the publisher fetch throws from shared_from_this().
NetworkServiceble::NetworkServiceble(URLRequest urlRequest, std::shared_ptr<NetworkSession> session,
                                     ErrorLogger logError)
    : urlRequest(std::move(urlRequest)),
      session(session ? std::move(session) : NetworkURLSession::sharedInstance().urlSesion),
      logError(std::move(logError)) {}

std::shared_ptr<NetworkServiceble> NetworkServiceble::create(URLRequest urlRequest,
                                                             std::shared_ptr<NetworkSession> session,
                                                             ErrorLogger logError) {
    return std::make_shared<NetworkServiceble>(std::move(urlRequest), std::move(session),
                                               std::move(logError));
}

std::shared_ptr<NetworkServiceble> NetworkServiceble::create(const platform::Url& url,
                                                             std::shared_ptr<NetworkSession> session,
                                                             ErrorLogger logError) {
    URLRequest request(url, platform::net::CachePolicy::useProtocolCachePolicy, 60.0);
    return create(std::move(request), std::move(session), std::move(logError));
}

// The order of the checks sets which failure is reported: a transport error wins over any
// response, and a bad status wins over a missing body, so a 404 without data is an httpError and
// not dataNotFoundInResponse.
Result<Data, Error> NetworkServiceble::validate(const std::optional<Data>& data,
                                                const URLResponsePtr& response,
                                                const std::optional<Error>& error,
                                                const URLRequest& request) const {
    auto fail = [this](NetworkError e, bool logged) {
        Error err(std::move(e));
        if (logged && logError)
            logError(err);
        return Result<Data, Error>::failure(std::move(err));
    };
    if (error)
        return fail(NetworkError::requestFailed(request, response, *error), true);
    auto http = std::dynamic_pointer_cast<const HTTPURLResponse>(response);
    // Statuses up to 399 pass, so a 304 with data is a success and 400 is the first failure. A
    // null or non-HTTP response leaves the cast null and falls through to the last return.
    if (http && http->statusCode() > 399)
        return fail(NetworkError::httpError(request, http, data), true);
    // Tests that data is present, not that it has bytes: an empty but present body succeeds.
    if (http && data)
        return Result<Data, Error>::success(*data);
    if (http)
        return fail(NetworkError::dataNotFoundInResponse(request, http, ""), true);
    // The one failure that is not passed to logError.
    return fail(NetworkError::notAHTTPResponse(request, response, kNotAHTTPResponseMessage), false);
}

void NetworkServiceble::fetch(Completion completion) {
    NetworkActivityCounter::increase();
    // Held weakly so a pending request does not keep the service alive; the caller must hold it
    // until the answer comes, or the completion gets an internalSDKError even if data arrived.
    std::weak_ptr<NetworkServiceble> weak = weak_from_this();
    session->loadData(urlRequest, [weak, completion = std::move(completion)](std::optional<Data> data,
                                                                             URLResponsePtr response,
                                                                             std::optional<Error> error) {
        std::shared_ptr<NetworkServiceble> self = weak.lock();
        if (!self) {
            completion(
                Result<Data, Error>::failure(Error(NetworkError::internalSDKError(kLostReferenceMessage))));
        } else {
            auto result = self->validate(data, response, error, self->urlRequest);
            // Gives up the temporary ownership before the caller's code runs, so the completion is
            // not run with the service kept alive from here.
            self.reset();
            completion(std::move(result));
        }
        // Lowered after the completion returns, so the request still counts while the caller
        // handles it. The balance relies on the session calling this handler exactly once per
        // load.
        NetworkActivityCounter::decrease();
    });
}

} // namespace restkit

namespace restkit {
namespace {

// The count is raised when a publisher is made, as the indicator should show at once. The
// first subscription takes over that raise; later ones raise anew; a publisher never
// subscribed gives it back when it goes. Each subscription lowers it exactly once: on its
// value, its failure or its cancellation.
class ActivityRaise {
public:
    ActivityRaise() { NetworkActivityCounter::increase(); }
    ~ActivityRaise() {
        if (!claimed_.exchange(true))
            NetworkActivityCounter::decrease();
    }
    // The exchange returns the old flag, so just one caller sees false even when subscriptions
    // race. Making a publisher brings the count from 0 to 1, the first subscription leaves it at
    // 1, a second makes it 2, and their two endings return it to 0.
    void claimOrRaise() {
        if (claimed_.exchange(true))
            NetworkActivityCounter::increase();
    }

private:
    std::atomic<bool> claimed_{false};
};

class ActivityLower {
public:
    void operator()() {
        // A value is normally followed by a completion, and a cancellation may come as well; only
        // the first of them finds the flag clear.
        if (!done_.exchange(true))
            NetworkActivityCounter::decrease();
    }

private:
    std::atomic<bool> done_{false};
};

} // namespace

platform::reactive::AnyPublisher<DataAndResponse, Error>
NetworkServiceble::fetchWithURLResponse(const URLRequest& request) {
    using platform::reactive::AnyPublisher;
    using platform::reactive::Emitter;
    // Made here and not in the subscribe handler, so the count rises at once; the handler's shared
    // copy keeps it alive as long as the publisher can be subscribed to.
    auto raise = std::make_shared<ActivityRaise>();
    std::shared_ptr<NetworkServiceble> self = shared_from_this();
    return AnyPublisher<DataAndResponse, Error>::create(
        [self, request, raise](Emitter<DataAndResponse, Error> emitter) -> std::function<void()> {
            raise->claimOrRaise();
            auto lower = std::make_shared<ActivityLower>();
            auto upstream = self->session->loadDataPublisher(request).sink(
                [emitter, lower](const platform::reactive::Completion<Error>& completion) {
                    (*lower)();
                    emitter.send(completion); // ignored after a validation failure
                },
                [emitter, lower, self, request](const DataAndResponse& pair) {
                    (*lower)();
                    // No error is passed because session failures arrive through the completion
                    // handler above, which forwards them as they are, without validate's wrapping
                    // or logging.
                    auto checked = self->validate(pair.first, pair.second, std::nullopt, request);
                    if (checked.isSuccess())
                        emitter.send(pair);
                    else
                        emitter.fail(checked.error());
                });
            // Cancelling also releases the count when neither a value nor a completion has done
            // so.
            return [upstream, lower] {
                upstream.cancel();
                (*lower)();
            };
        });
}

platform::reactive::AnyPublisher<DataAndResponse, Error> NetworkServiceble::fetchWithURLResponse() {
    return fetchWithURLResponse(urlRequest);
}

// The status check has already run upstream, so dropping the response here loses no failure.
platform::reactive::AnyPublisher<Data, Error> NetworkServiceble::fetch() {
    return fetchWithURLResponse().map([](const DataAndResponse& pair) { return pair.first; });
}

} // namespace restkit
