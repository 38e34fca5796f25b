#pragma once
// The playback-token signer: builds the signed token request for a house number, sends it on
// a session of its own and hands back the token text.
//
// Threads: callable from any thread. Each request makes a fresh session (30-second request
// and resource time-outs) that invalidates itself after its one task; exactly one of the two
// callbacks runs, once, on that session's serial delivery queue (never the main queue).
// Keeps no state: neither tokens nor sessions are cached.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Date.hpp"
#include "platform/core/Error.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace tovix {

// Why a token request failed without a transport error of its own.
class TovixAuthError final : public platform::ErrorBase {
public:
    enum class Kind { invalidURL, badStatus, emptyBody, unreadableBody };

    static TovixAuthError invalidURL() { return TovixAuthError(Kind::invalidURL, 0); }
    static TovixAuthError badStatus(int status) { return TovixAuthError(Kind::badStatus, status); }
    static TovixAuthError emptyBody(int status) { return TovixAuthError(Kind::emptyBody, status); }
    static TovixAuthError unreadableBody(int status) { return TovixAuthError(Kind::unreadableBody, status); }

    Kind kind() const { return kind_; }
    // The token service's HTTP status; 0 when no request was made.
    int status() const { return status_; }

    static constexpr const char* errorDomain = "tovix.TovixAuthError";
    std::string domain() const override { return errorDomain; }
    std::int64_t code() const override { return static_cast<std::int64_t>(kind_); }
    platform::AnyMap userInfo() const override;
    // "The token request URL is not valid", "The token service answered with status 403",
    // "The token service answered with an empty token (status 200)", "The token service
    // answered with a token that is not UTF-8 text (status 200)".
    std::string localizedDescription() const override;

    bool operator==(const TovixAuthError& other) const {
        return kind_ == other.kind_ && status_ == other.status_;
    }

private:
    TovixAuthError(Kind kind, int status) : kind_(kind), status_(status) {}
    Kind kind_;
    int status_;
};

class TovixAuth {
public:
    using Success = std::function<void(std::string)>;
    using Failure = std::function<void(platform::Error)>;

    // The request and resource time-out of a token request, in seconds.
    static constexpr double TXRequestTimeoutSeconds = 30.0;
    static constexpr const char* failureConsoleLine = "failure getting token";
    static constexpr const char* missingURLMessage = "I need a real URL string here";

    // The one shared signer, made on first use (safe from any thread).
    static std::shared_ptr<TovixAuth> singleton();

    virtual ~TovixAuth() = default;

    // Signs "/auth/hls/sign?ts=<now + offset>&hn=<houseNumber>&d=<device>" with HMAC-SHA256
    // under the key and GETs baseUrl + that text + "&sig=" + the signature. The house
    // number is inserted as given: callers pass only checked ones.
    virtual void authTokenForHouseNumber(const std::string& houseNumber, const std::string& key,
                                         const std::string& baseUrl, double serverTimeOffset, Success success,
                                         Failure failure) const;

    // A plain GET whose body is the answer. A 2xx status with a non-empty UTF-8 body goes to
    // success; any other status, an empty or unreadable body, an unparsable URL and a
    // transport error go to failure. A missing URL text is a programming fault.
    virtual void getStringFromUrl(const std::optional<std::string>& urlString, Success success,
                                  Failure failure) const;

    // "ios-tv", "ios-tablet" or "ios-mobile", from the device's idiom, read on every call.
    virtual std::string getDeviceString() const;
    // The television idiom "ios-tv", the tablet "ios-tablet", every other "ios-mobile".
    static std::string deviceString(platform::ui::UserInterfaceIdiom idiom);

    // The parts of the request, for the request above and its tests.
    // "%lf" of the date's seconds since 1970 plus the offset: six digits after the point.
    static std::string timeStamp(platform::Date now, double serverTimeOffset);
    static std::string signedText(std::string_view ts, std::string_view houseNumber, std::string_view device);
    // 64 lower-case hexadecimal digits.
    static std::string signature(std::string_view key, std::string_view signedText);
};

} // namespace tovix
