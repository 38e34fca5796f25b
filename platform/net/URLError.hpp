#pragma once
// Transport failures, as errors of the platform's URL-error domain.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Error.hpp"
#include "platform/core/Url.hpp"

namespace platform::net {

inline constexpr const char* kURLErrorDomain = "NSURLErrorDomain";
inline constexpr const char* kErrorFailingURLKey = "NSErrorFailingURLKey";
inline constexpr const char* kErrorFailingURLStringKey = "NSErrorFailingURLStringKey";

class URLError : public ErrorBase {
public:
    enum Code : std::int64_t {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        dnsLookupFailed = -1006,
        httpTooManyRedirects = -1007,
        resourceUnavailable = -1008,
        notConnectedToInternet = -1009,
        redirectToNonExistentLocation = -1010,
        badServerResponse = -1011,
        userCancelledAuthentication = -1012,
        userAuthenticationRequired = -1013,
        zeroByteResource = -1014,
        cannotDecodeRawData = -1015,
        cannotDecodeContentData = -1016,
        cannotParseResponse = -1017,
        fileDoesNotExist = -1100,
        fileIsDirectory = -1101,
        noPermissionsToReadFile = -1102,
        dataLengthExceedsMaximum = -1103,
        secureConnectionFailed = -1200,
        serverCertificateHasBadDate = -1201,
        serverCertificateUntrusted = -1202,
        serverCertificateHasUnknownRoot = -1203,
        serverCertificateNotYetValid = -1204,
        clientCertificateRejected = -1205,
        clientCertificateRequired = -1206,
        cannotLoadFromNetwork = -2000,
    };

    explicit URLError(Code code, std::optional<Url> failingURL = std::nullopt);
    // As above, with the failing URL as text when it is no URL (a bad URL).
    URLError(Code code, std::string failingURLString);

    std::string domain() const override { return kURLErrorDomain; }
    std::int64_t code() const override { return code_; }
    // The description, the failing URL and its text.
    AnyMap userInfo() const override;
    std::string localizedDescription() const override { return description(code_); }

    Code errorCode() const { return code_; }
    const std::optional<Url>& failingURL() const { return failingURL_; }
    const std::optional<std::string>& failingURLString() const { return failingURLString_; }

    // The platform's description of a code of this domain.
    static std::string description(std::int64_t code);

private:
    Code code_;
    std::optional<Url> failingURL_;
    std::optional<std::string> failingURLString_;
};

// True for an error of the URL-error domain with the given code.
bool isURLError(const Error& error, URLError::Code code);

} // namespace platform::net
