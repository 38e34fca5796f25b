/*
 * Runs an operation from a small record of functions: how to build its URI, how to map its answer
 * and, optionally, what to check first. CompletionCall hands the result to a callback and
 * PublisherCall returns a publisher; both go through Quillo::refreshAuth() before they build the
 * authorised resource. The weak client and the account travel with the answer as
 * Quillo::Answering, so that a mapper can store a token without keeping the client alive.
 * completeFrom() bridges the two forms by feeding a publisher's result to a callback.
 */
#pragma once
// The two call patterns of the client's operations, for its own sources only.
//
// Completion form: uid check, the operation's own checks, the token step, the authorised
// request, the answer mapped to the operation's value. The completion is called exactly
// once: at once on the calling thread for a failure found before any request, otherwise
// on the REST core's delivery queue.
//
// Publisher form: the same steps; the token step starts when the operation is called, the
// operation's request when the publisher is subscribed.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/reactive/Sources.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/quillo/QuilloContextAuthDecorator.hpp"

namespace restkit {

using URIFactory =
    std::function<std::shared_ptr<const ResourceURI>(const std::string& uid, SourceSystem source)>;
using Precheck = std::function<std::optional<QuilloError>()>;

inline std::string noTokenText(const std::string& operation) {
    return "In Quillo." + operation + "(), no saved auth data and no authError found";
}

// Must derive the account exactly as refreshAuth() does: the result is later compared with the
// account recorded there, and a different string would make storeAnsweredAuth() discard the token.
inline std::string accountOf(const QuilloContext& context, const std::string& uid) {
    return context.accountId().value_or(uid);
}

// One mapper receives success and failure alike, so an operation can turn a particular failure
// into a success, which PublisherCall's separate mappers cannot do.
template <typename Response, typename Value> struct CompletionCall {
    using Mapper = std::function<platform::Result<Value, QuilloError>(
        const platform::Result<Response, LoaderError>&, const Quillo::Answering&)>;

    std::string noToken;
    URIFactory makeURI;
    Mapper map;
    Precheck precheck;

    void run(Quillo& client, const QuilloContextPtr& context, Quillo::Completion<Value> completion) const {
        using R = platform::Result<Value, QuilloError>;
        const auto uid = context->uid();
        if (!uid) {
            completion(R::failure(QuilloError::noUid()));
            return;
        }
        if (precheck) {
            if (auto refused = precheck()) {
                completion(R::failure(*refused));
                return;
            }
        }
        std::weak_ptr<Quillo> weak = client.weak_from_this();
        const std::string account = accountOf(*context, *uid);
        // The continuation may run after run() has returned, so it owns copies of this record, the
        // context and the completion instead of referring to them.
        client.refreshAuth(
            context, *uid,
            [weak, context, uid = *uid, account, self = *this,
             completion = std::move(completion)](const Quillo::TokenOutcome& token) {
                // Only the presence of a token counts here. After a failed refresh with an older
                // token still stored, the request goes out with that token; the refresh error is
                // reported only when there is none.
                if (!token.auth) {
                    completion(
                        R::failure(token.authError ? *token.authError : QuilloError::unknown(self.noToken)));
                    return;
                }
                auto decorator =
                    std::make_shared<QuilloContextAuthDecorator>(context, token.auth->accessToken);
                auto uri = self.makeURI(uid, decorator->source());
                auto resource = Resource<Response>::create(*uri, *decorator);
                if (!resource) {
                    completion(R::failure(QuilloError::unknown(Quillo::kUnableToAllocateDataLoader)));
                    return;
                }
                Quillo::Answering answering{weak, account};
                resource->load(
                    [map = self.map, answering, completion](platform::Result<Response, LoaderError> result) {
                        completion(map(result, answering));
                    });
            });
    }
};

// makeURI, mapValue and mapFailure must be set; precheck and wrapRefreshError may stay empty and
// are tested before use.
template <typename Response, typename Value> struct PublisherCall {
    using ValueMapper =
        std::function<platform::Result<Value, QuilloError>(const Response&, const Quillo::Answering&)>;
    using FailureMapper = std::function<QuilloError(const platform::Error&)>;

    std::string noToken;
    URIFactory makeURI;
    ValueMapper mapValue;
    FailureMapper mapFailure;
    Precheck precheck;
    // Take the stored token after the refresh, as the completion form does, rather than the
    // one the refresh gave.
    bool useStoredAuth = false;
    // Applied to a failed refresh before it fails the publisher; none keeps it.
    std::function<QuilloError(const QuilloError&)> wrapRefreshError;
    std::string noResource = Quillo::kUnableToAllocateDataLoader;

    Quillo::QuilloPublisher<Value> run(Quillo& client, const QuilloContextPtr& context) const {
        using namespace platform::reactive;
        const auto uid = context->uid();
        if (!uid)
            return Fail<Value, QuilloError>(QuilloError::noUid());
        if (precheck) {
            if (auto refused = precheck())
                return Fail<Value, QuilloError>(*refused);
        }
        std::weak_ptr<Quillo> weak = client.weak_from_this();
        const std::string account = accountOf(*context, *uid);
        // A refresh error travels inside the outcome, hence the failure type Never: the next step
        // decides whether it matters. Capturing client by reference relies on the future running
        // its body during this call.
        Future<Quillo::TokenOutcome, Never> token([&client, context, uid = *uid](auto promise) {
            client.refreshAuth(context, uid, [promise](const Quillo::TokenOutcome& outcome) {
                promise(platform::Result<Quillo::TokenOutcome, Never>::success(outcome));
            });
        });
        return token.flatMap([weak, context, uid = *uid, account, self = *this](
                                 const Quillo::TokenOutcome& outcome) -> Publisher<Value, QuilloError> {
            std::optional<Auth> auth;
            // With an expired token stored and a refresh answered by 401, this branch sends the
            // request with the expired token, while the next one fails the publisher with the
            // reconsent error.
            if (self.useStoredAuth) {
                auth = outcome.auth;
            } else if (outcome.refreshed.isFailure()) {
                const QuilloError& e = outcome.refreshed.error();
                return Fail<Value, QuilloError>(self.wrapRefreshError ? self.wrapRefreshError(e) : e);
            } else {
                auth = outcome.refreshed.value();
            }
            // A successful refresh can still carry no token, for instance when the token resource
            // could not be created and nothing was stored.
            if (!auth)
                return Fail<Value, QuilloError>(outcome.authError ? *outcome.authError
                                                                  : QuilloError::unknown(self.noToken));
            auto decorator = std::make_shared<QuilloContextAuthDecorator>(context, auth->accessToken);
            auto uri = self.makeURI(uid, decorator->source());
            auto resource = Resource<Response>::create(*uri, *decorator);
            if (!resource)
                return Fail<Value, QuilloError>(QuilloError::unknown(self.noResource));
            Quillo::Answering answering{weak, account};
            return resource->resourceLoader()
                .mapError(self.mapFailure)
                .flatMap([mapValue = self.mapValue,
                          answering](const Response& response) -> Publisher<Value, QuilloError> {
                    auto mapped = mapValue(response, answering);
                    if (mapped.isFailure())
                        return Fail<Value, QuilloError>(mapped.error());
                    return Just<Value>(mapped.value()).template setFailureType<QuilloError>();
                });
        });
    }
};

// Subscribes and calls the completion once with the publisher's one value or its failure.
template <typename Value>
void completeFrom(const Quillo::QuilloPublisher<Value>& publisher, Quillo::Completion<Value> completion) {
    using R = platform::Result<Value, QuilloError>;
    // Holds the subscription's handle past the return of completeFrom(). The callbacks own this
    // object and it owns the handle, so release() has to empty it once the publisher finishes.
    struct Keep {
        std::mutex mutex;
        std::optional<platform::reactive::AnyCancellable> cancellable;
        bool done = false;
        // Set by the first value: later values are ignored, and a normal finish then reports
        // nothing more.
        bool delivered = false;
    };
    auto keep = std::make_shared<Keep>();
    auto release = [keep] {
        // Declared before the lock, so the handle is destroyed with the mutex already free.
        std::optional<platform::reactive::AnyCancellable> dropped;
        std::lock_guard lock(keep->mutex);
        keep->done = true;
        dropped.swap(keep->cancellable);
    };
    auto cancellable = publisher.sink(
        [keep, release, completion](const platform::reactive::Completion<QuilloError>& c) {
            bool delivered;
            {
                std::lock_guard lock(keep->mutex);
                delivered = keep->delivered;
            }
            if (c.isFailure())
                completion(R::failure(c.error()));
            else if (!delivered)
                completion(R::failure(QuilloError::unknown(std::nullopt)));
            release();
        },
        [keep, completion](const Value& value) {
            {
                std::lock_guard lock(keep->mutex);
                if (keep->delivered)
                    return;
                keep->delivered = true;
            }
            completion(R::success(value));
        });
    // Locked only after sink() has returned, because a publisher that delivers inside sink() takes
    // the same mutex in its callbacks. If it has also finished there, done is set and the handle
    // is not stored, since no later release() would drop it.
    std::lock_guard lock(keep->mutex);
    if (!keep->done)
        keep->cancellable = cancellable;
}

} // namespace restkit
