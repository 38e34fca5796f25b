/*
 * Keeps one account's token state and lets callers that need a token share a single request for
 * it. refreshAuth() continues at once with a fresh stored token, joins the flight in progress or
 * starts one; land() settles that flight, stores its result if it is still the current one and
 * calls the waiters. Token, last error, account and flight share one mutex, which is released
 * before a continuation runs, since a continuation may call back into the client.
 */
#include "restkit/src/quillo/Quillo.hpp"

#include "platform/core/Clock.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/quillo/QuilloContextAuthDecorator.hpp"
#include "restkit/src/quillo/TokenURI.hpp"

namespace restkit {
namespace {

// A token is reused only while its expiry lies more than this far ahead.
constexpr platform::TimeInterval kMinSafeTimeUntilAuthExpires = 5.0;

// The comparison is strict: an expiry 6 seconds ahead is fresh, one exactly 5 seconds ahead is
// not, and a past expiry gives a negative interval and fails too.
bool isFresh(const std::optional<Auth>& auth) {
    return auth &&
           auth->expiry.timeIntervalSince(platform::Clock::shared()->now()) > kMinSafeTimeUntilAuthExpires;
}

} // namespace

// The one token request in flight and the operations waiting for its answer.
struct Quillo::Flight {
    std::string account;
    std::vector<TokenContinuation> waiters;
};

const std::shared_ptr<Quillo>& Quillo::shared() {
    // Never destroyed: answers may still arrive on the delivery queue while the process ends.
    static const auto* instance = [] {
        auto* client = new std::shared_ptr<Quillo>(new Quillo());
        std::weak_ptr<Quillo> weak = *client;
        (*client)->loggedOut_ = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
            std::string(kAccountLoggedOutNotification), [weak](const platform::notifications::Notification&) {
                if (auto c = weak.lock())
                    c->clearAuth();
            });
        return client;
    }();
    return *instance;
}

Quillo::Quillo() = default;
Quillo::~Quillo() = default;

std::optional<Auth> Quillo::auth() const {
    std::lock_guard lock(mutex_);
    return auth_;
}

std::optional<QuilloError> Quillo::authError() const {
    std::lock_guard lock(mutex_);
    return authError_;
}

void Quillo::setAuth(std::optional<Auth> auth) {
    std::lock_guard lock(mutex_);
    auth_ = std::move(auth);
    account_.reset();
}

void Quillo::setAuthError(std::optional<QuilloError> authError) {
    std::lock_guard lock(mutex_);
    authError_ = std::move(authError);
}

void Quillo::clearAuth() {
    // Dropping the last reference to a flight destroys its waiters and what they captured, which
    // must not happen with the mutex held. Waiters of a request under way are still answered,
    // because its callback holds the flight too.
    std::shared_ptr<Flight> superseded; // released after the lock
    std::lock_guard lock(mutex_);
    auth_.reset();
    authError_.reset();
    account_.reset();
    superseded.swap(flight_);
}

// The caller must hold mutex_. With A recorded, a call for B drops A's token, error and flight;
// with no account recorded, whatever is stored is kept and becomes the caller's.
void Quillo::adoptAccount(const std::string& account) {
    if (account_ && *account_ != account) {
        auth_.reset();
        authError_.reset();
        flight_.reset(); // its answer belongs to the other account
    }
    account_ = account;
}

void Quillo::storeAnsweredAuth(const Auth& auth, const std::string& account) {
    std::lock_guard lock(mutex_);
    if (account_ && *account_ != account)
        return; // the account changed while the request ran
    auth_ = auth;
    account_ = account;
}

void Quillo::Answering::storeAuth(const Auth& auth) const {
    if (auto c = client.lock())
        c->storeAnsweredAuth(auth, account);
}

void Quillo::refreshAuth(const QuilloContextPtr& context, const std::string& uid, TokenContinuation next) {
    const std::string account = context->accountId().value_or(uid);
    std::shared_ptr<Flight> flight;
    std::optional<std::string> refreshToken;
    std::optional<TokenOutcome> ready;
    {
        // Decision and registration share one lock, so two simultaneous callers for one account
        // cannot both start a request: the second finds flight_ set and queues.
        std::lock_guard lock(mutex_);
        adoptAccount(account);
        if (isFresh(auth_)) {
            ready.emplace(TokenOutcome{platform::Result<std::optional<Auth>, QuilloError>::success(auth_),
                                       auth_, authError_});
        } else if (flight_) {
            flight_->waiters.push_back(std::move(next));
            return;
        } else {
            flight_ = std::make_shared<Flight>(Flight{account, {}});
            flight_->waiters.push_back(std::move(next));
            flight = flight_;
            if (auth_)
                refreshToken = auth_->refreshToken;
        }
    }
    if (ready) {
        next(*ready);
        return;
    }

    // The refresh token, not the access token, is the bearer here. With no token stored it is
    // absent, and the decorator leaves the wrapped context's headers as they are.
    QuilloContextAuthDecorator decorator(context, refreshToken);
    TokenURI uri(uid, decorator.source());
    auto resource = Resource<TokenResponse>::create(uri, decorator);
    std::weak_ptr<Quillo> weak = weak_from_this();
    if (!resource) {
        // Landing without an answer clears flight_ and runs the waiters; a flight left in place
        // would make later callers queue behind a request that was never sent.
        land(weak, flight, std::nullopt);
        return;
    }
    resource->load(
        [weak, flight](platform::Result<TokenResponse, LoaderError> answer) { land(weak, flight, answer); });
}

void Quillo::land(const std::weak_ptr<Quillo>& weak, const std::shared_ptr<Flight>& flight,
                  const std::optional<platform::Result<TokenResponse, LoaderError>>& answer) {
    using Refreshed = platform::Result<std::optional<Auth>, QuilloError>;
    std::optional<TokenOutcome> outcome;
    std::vector<TokenContinuation> waiters;
    std::optional<Auth> answered;
    std::optional<QuilloError> failed;
    if (answer && answer->isSuccess())
        answered = answer->value().auth;
    else if (answer)
        failed = answer->error().is401Error() ? QuilloError::accountReconsentRequired()
                                              : QuilloError::noAuthToken(answer->error());

    auto client = weak.lock();
    std::shared_ptr<Flight> finished; // released after the lock
    if (client) {
        std::lock_guard lock(client->mutex_);
        // False once clearAuth() or a call for another account has dropped the flight.
        const bool current = client->flight_ == flight;
        if (current) {
            if (answered) {
                client->auth_ = answered;
                client->authError_.reset();
            } else if (failed) {
                // auth_ is left alone, so an older token stays in the outcome beside the new
                // error.
                client->authError_ = failed;
            }
            Refreshed refreshed =
                failed ? Refreshed::failure(*failed) : Refreshed::success(answer ? answered : client->auth_);
            outcome.emplace(TokenOutcome{refreshed, client->auth_, client->authError_});
            finished.swap(client->flight_);
        }
        // Taken under the same lock that clears flight_, so no caller can add a waiter after the
        // list has been emptied.
        waiters.swap(flight->waiters);
    } else {
        waiters.swap(flight->waiters);
    }
    if (!outcome) {
        // The client is gone, or the account changed or the token was cleared meanwhile:
        // nothing is stored, and the waiters see this answer alone.
        outcome.emplace(TokenOutcome{failed ? Refreshed::failure(*failed) : Refreshed::success(answered),
                                     answered, failed});
    }
    for (auto& waiter : waiters)
        waiter(*outcome);
}

} // namespace restkit
