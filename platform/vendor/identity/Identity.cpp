/*
 * Keeps one account session in the secure store and sends named account methods as form posts,
 * signed when a session is held. AccountRequest::send and logout both end in Identity::send, which
 * builds the body, posts it and turns the JSON answer into a response, an error or both. A refusal
 * as unauthorized leaves the session stored but marks it, which is what isSessionValid reports.
 * initialize must come before the first send, since the API key and the default host are read from
 * what it stored. One mutex guards those values and another the process-wide base address.
 */
#include "platform/vendor/identity/Identity.hpp"

#include <cmath>

#include "platform/core/Clock.hpp"
#include "platform/core/Url.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/store/SecureStore.hpp"

namespace platform::identity {

namespace {

constexpr const char* kTokenKey = "identity.sessionToken";
constexpr const char* kSecretKey = "identity.sessionSecret";
// Only the presence of this key is tested; the value stored under it is not read.
constexpr const char* kRefusedKey = "identity.sessionRefused";

// A function-local static is built on first use, so the setting can be reached even while other
// static objects are being initialised.
std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
std::optional<std::string>& baseURLSetting() {
    static std::optional<std::string> url;
    return url;
}

// The order of the tests decides the form: booleans come before numbers so that true is sent as
// "true". A value that reaches the double branch gets six decimals, so 0.5 becomes "0.500000".
// What fits none of the scalar readings is sent as its debug text.
std::string formValue(const AnyValue& value) {
    if (auto s = value.stringPtr())
        return *s;
    if (auto b = value.asBool())
        return *b ? "true" : "false";
    if (auto i = value.asInt())
        return std::to_string(*i);
    if (auto d = value.asDouble())
        return std::to_string(*d);
    return value.debugDescription();
}

// Name and value are both encoded, so a "&" or "=" inside them cannot split the field: the value
// "a&b" goes out as "a%26b".
void appendField(std::string& body, const std::string& name, const std::string& value) {
    if (!body.empty())
        body += '&';
    body += percentEncode(name, UrlCharacterSet::unreserved);
    body += '=';
    body += percentEncode(value, UrlCharacterSet::unreserved);
}

} // namespace

std::optional<AnyValue> IdentityResponse::value(const std::string& key) const {
    if (auto v = json_.find(key))
        return *v;
    return std::nullopt;
}

void AccountRequest::send(Handler handler) {
    // The request holds the library weakly; the lock keeps it alive for the length of this call.
    // If it is gone, the handler runs at once on the caller's thread.
    auto owner = owner_.lock();
    if (!owner) {
        handler(std::nullopt, Error(IdentityError(kConnectionFailed, "The identity library is gone.")));
        return;
    }
    owner->send(method_, parameters, std::move(handler));
}

std::shared_ptr<Identity> Identity::shared() {
    static auto instance = create(store::SecureStore::standard());
    return instance;
}

std::shared_ptr<Identity> Identity::create(std::shared_ptr<store::SecureStore> secrets) {
    // The constructor is private, so std::make_shared cannot be used. The object must be owned by
    // a shared_ptr, because request, logout and send rely on weak_from_this or shared_from_this.
    return std::shared_ptr<Identity>(new Identity(std::move(secrets)));
}

Identity::Identity(std::shared_ptr<store::SecureStore> secrets)
    : secrets_(std::move(secrets)),
      session_(net::URLSession::create(net::URLSessionConfiguration::ephemeral())) {}

void Identity::setServiceBaseURL(std::optional<std::string> url) {
    std::lock_guard lock(settingsMutex());
    baseURLSetting() = std::move(url);
}

std::optional<std::string> Identity::serviceBaseURL() {
    std::lock_guard lock(settingsMutex());
    return baseURLSetting();
}

void Identity::initialize(std::string apiKey, std::string domain) {
    std::lock_guard lock(mutex_);
    apiKey_ = std::move(apiKey);
    domain_ = std::move(domain);
    initialized_ = true;
}

bool Identity::isInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

bool Identity::isSessionValid() const {
    if (!secrets_)
        return false;
    return secrets_->contains(kTokenKey) && secrets_->contains(kSecretKey) &&
           !secrets_->contains(kRefusedKey);
}

// Ignores the refusal mark, so a refused session is still returned here and still signs calls
// until it is replaced or cleared.
std::optional<IdentitySession> Identity::session() const {
    if (!secrets_)
        return std::nullopt;
    auto token = secrets_->string(kTokenKey);
    auto secret = secrets_->string(kSecretKey);
    if (!token || !secret)
        return std::nullopt;
    return IdentitySession{*token, *secret};
}

bool Identity::setSession(IdentitySession session) {
    if (!secrets_)
        return false;
    // The old refusal mark goes first, or the new session would read as refused. Each step runs
    // only if the one before it succeeded, and the token is written last.
    if (secrets_->remove(kRefusedKey) && secrets_->set(session.secret, kSecretKey) &&
        secrets_->set(session.token, kTokenKey))
        return true;
    // Half a session (a new secret beside an old token) must not be sent.
    clearSessions();
    return false;
}

void Identity::clearSessions() {
    if (!secrets_)
        return;
    secrets_->remove(kTokenKey);
    secrets_->remove(kSecretKey);
    secrets_->remove(kRefusedKey);
}

void Identity::markSessionRefused(const std::string& token) {
    // An answer can arrive after the session was replaced. If a call went out with token A and B
    // has been stored since, the refusal of A must not mark B.
    if (secrets_ && secrets_->string(kTokenKey) == token)
        secrets_->set(std::string("1"), kRefusedKey);
}

std::shared_ptr<AccountRequest> Identity::request(const std::string& method) {
    return std::shared_ptr<AccountRequest>(new AccountRequest(weak_from_this(), method));
}

void Identity::logout(AccountRequest::Handler handler) {
    // A strong reference, so the library lives until the answer and the session is cleared even if
    // the caller let go of it. Clearing waits for the answer and comes before the handler, which
    // therefore finds no session.
    auto self = shared_from_this();
    send("accounts.logout", {}, [self, handler = std::move(handler)](auto response, auto error) {
        self->clearSessions();
        handler(std::move(response), std::move(error));
    });
}

void Identity::send(const std::string& method, const AnyMap& parameters, AccountRequest::Handler handler) {
    std::string apiKey;
    std::string domain;
    {
        // Copied under the lock and used after it, so the lock is not held during the network call
        // or a handler.
        std::lock_guard lock(mutex_);
        apiKey = apiKey_;
        domain = domain_;
    }
    auto base = serviceBaseURL().value_or("https://accounts." + domain);
    // Drops every trailing slash, so that exactly one stands between the base and the method name.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    auto url = Url::parse(base + "/" + percentEncode(method, UrlCharacterSet::pathSegment));
    if (!url) {
        handler(std::nullopt,
                Error(IdentityError(kConnectionFailed, "The identity service address is not valid.")));
        return;
    }

    std::string body;
    // A caller's own "apiKey" parameter takes precedence; the loop below adds it, so the field is
    // not sent twice.
    if (!parameters.contains("apiKey"))
        appendField(body, "apiKey", apiKey);
    for (const auto& [name, value] : parameters)
        appendField(body, name, formValue(value));
    // Read once per call, so the token that is sent, the one that is signed and the one that may
    // later be marked refused are the same.
    auto current = session();
    std::string token;
    if (current) {
        // The secret never travels: it signs the call instead.
        token = current->token;
        // Whole seconds, rounded down: 1700000000.9 is sent as "1700000000".
        auto timestamp = std::to_string(
            static_cast<std::int64_t>(std::floor(Clock::shared()->now().timeIntervalSince1970())));
        auto nonce = makeUuidString();
        // The signed text is method, timestamp, nonce and token, in that order with a newline
        // between them, keyed by the secret and written as hex. The service has to rebuild the
        // same text, which is why the timestamp and nonce also travel as fields; a change of order
        // or separator breaks every signed call.
        auto signature = crypto::hexEncode(
            crypto::hmacSha256(current->secret, method + "\n" + timestamp + "\n" + nonce + "\n" + token));
        appendField(body, "oauth_token", token);
        appendField(body, "timestamp", timestamp);
        appendField(body, "nonce", nonce);
        appendField(body, "sig", signature);
    }

    net::URLRequest request(*url);
    request.httpMethod = "POST";
    request.setValue("application/x-www-form-urlencoded", "Content-Type");
    request.setValue("application/json", "Accept");
    request.httpBody = Data::fromString(body);

    // Weak, so a call in flight does not keep the library alive; without it only the refusal mark
    // is skipped.
    std::weak_ptr<Identity> weak = weak_from_this();
    session_->startDataTask(std::move(request), [weak, token, handler = std::move(handler)](
                                                    Result<net::DataTaskOutput> result) {
        if (!result) {
            handler(std::nullopt,
                    Error(IdentityError(kConnectionFailed, result.error().localizedDescription())));
            return;
        }
        auto text = result.value().data.toString();
        auto parsed = json::parseAnyValue(text);
        // Points into parsed, so it is valid only while parsed lives; the response below takes its
        // own copy.
        const AnyMap* object = parsed ? parsed.value().mapPtr() : nullptr;
        if (!object) {
            handler(std::nullopt,
                    Error(IdentityError(kConnectionFailed, "The identity service answer is not valid.")));
            return;
        }
        IdentityResponse response(*object, text);
        // A missing code, or one that does not read as an integer, counts as 0 and so as success.
        // The HTTP status is not consulted.
        auto code = response.value("errorCode").value_or(AnyValue(0)).asInt().value_or(0);
        if (code == 0) {
            handler(std::move(response), std::nullopt);
            return;
        }
        auto message =
            response.value("errorMessage").value_or(AnyValue()).asString().value_or("Identity service error");
        // An empty token means the call went out unsigned, so its refusal says nothing about a
        // stored session. The mark is set before the handler runs, so a handler that asks
        // isSessionValid already sees the refusal.
        if (code == kUnauthorized && !token.empty())
            if (auto self = weak.lock())
                self->markSessionRefused(token);
        // The handler gets the response along with the error, so it can read further fields of a
        // failed answer.
        handler(std::move(response), Error(IdentityError(code, message)));
    });
}

} // namespace platform::identity
