#pragma once
// Stand-in of the identity provider's account library. It keeps one identity session
// (token and secret) in the secure store, valid or not, and sends named account
// methods ("accounts.getAccountInfo", ...) to the identity service over HTTP. The wire
// format is ours and is described in docs/identity.md.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Error.hpp"

namespace platform::net {
class URLSession;
}
namespace platform::store {
class SecureStore;
}

namespace platform::identity {

// The library's error codes, as the service and the library report them.
inline constexpr std::int64_t kConnectionFailed = 500026;
inline constexpr std::int64_t kUnauthorized = 403005;
inline constexpr std::int64_t kReconsentRequired = 206001;

// An error of the library: the service's "errorCode" with its message, or a local one.
class IdentityError : public ErrorBase {
public:
    IdentityError(std::int64_t code, std::string message) : code_(code), message_(std::move(message)) {}
    std::string domain() const override { return "platform.identity"; }
    std::int64_t code() const override { return code_; }
    std::string localizedDescription() const override { return message_; }

private:
    std::int64_t code_;
    std::string message_;
};

// An answer of the service: its JSON object and the text it came as.
class IdentityResponse {
public:
    IdentityResponse(AnyMap json, std::string jsonText)
        : json_(std::move(json)), text_(std::move(jsonText)) {}
    const AnyMap& json() const { return json_; }
    const std::string& jsonText() const { return text_; }
    // The value under key; absent when missing.
    std::optional<AnyValue> value(const std::string& key) const;

private:
    AnyMap json_;
    std::string text_;
};

struct IdentitySession {
    std::string token;
    std::string secret;
};

class Identity;

// One call of a named account method; the library adds the API key and the session.
class AccountRequest {
public:
    using Handler = std::function<void(std::optional<IdentityResponse>, std::optional<Error>)>;

    const std::string& method() const { return method_; }
    AnyMap parameters;
    // The handler runs once, on the library's delivery thread: with the response when the
    // service answered a JSON object, and with an error when its "errorCode" is not 0 or
    // when no answer came (kConnectionFailed).
    void send(Handler handler);

private:
    friend class Identity;
    AccountRequest(std::weak_ptr<Identity> owner, std::string method)
        : owner_(std::move(owner)), method_(std::move(method)) {}
    std::weak_ptr<Identity> owner_;
    std::string method_;
};

class Identity : public std::enable_shared_from_this<Identity> {
public:
    // The process-wide library, over the standard secure store.
    static std::shared_ptr<Identity> shared();
    // A library of its own over the given secure store (tests).
    static std::shared_ptr<Identity> create(std::shared_ptr<store::SecureStore> secrets);

    // Where account methods go. Default: "https://accounts." followed by the data-centre
    // domain given at initialisation. A setting; the local services and the tests set it.
    static void setServiceBaseURL(std::optional<std::string> url);
    static std::optional<std::string> serviceBaseURL();

    void initialize(std::string apiKey, std::string domain);
    bool isInitialized() const;

    // A session is held and was not refused by the service since it was set.
    bool isSessionValid() const;
    std::optional<IdentitySession> session() const;
    // False when the secure store could not keep it (a full disk): no session is then held.
    bool setSession(IdentitySession session);
    void clearSessions();

    std::shared_ptr<AccountRequest> request(const std::string& method);
    // Sends "accounts.logout" and ends the session whatever the answer; the handler as for
    // AccountRequest::send.
    void logout(AccountRequest::Handler handler);

private:
    friend class AccountRequest;
    explicit Identity(std::shared_ptr<store::SecureStore> secrets);
    void send(const std::string& method, const AnyMap& parameters, AccountRequest::Handler handler);
    void markSessionRefused(const std::string& token);

    std::shared_ptr<store::SecureStore> secrets_;
    std::shared_ptr<net::URLSession> session_;
    mutable std::mutex mutex_;
    std::string apiKey_;
    std::string domain_;
    bool initialized_ = false;
};

} // namespace platform::identity
