/*
 * Builds errors of the URL-error domain and turns their codes into text. The failing address is
 * held both parsed and as text: the text can exist without a parsed URL, but a parsed URL comes
 * with its text. userInfo gathers these with the description, which depends on the code alone.
 */
#include "platform/net/URLError.hpp"

namespace platform::net {

URLError::URLError(Code code, std::optional<Url> failingURL)
    : code_(code), failingURL_(std::move(failingURL)) {
    if (failingURL_)
        failingURLString_ = failingURL_->absoluteString();
}

// The text is parsed before it is moved from because failingURL_ is declared ahead of
// failingURLString_; swapping those members would parse a moved-from string. Text that does not
// parse leaves failingURL_ empty.
URLError::URLError(Code code, std::string failingURLString)
    : code_(code), failingURL_(Url::parse(failingURLString)), failingURLString_(std::move(failingURLString)) {
}

AnyMap URLError::userInfo() const {
    AnyMap info;
    info.set(kLocalizedDescriptionKey, description(code_));
    // An absent part leaves its key out of the map rather than storing an empty value.
    if (failingURL_)
        info.set(kErrorFailingURLKey, AnyValue::box(*failingURL_));
    if (failingURLString_)
        info.set(kErrorFailingURLStringKey, *failingURLString_);
    return info;
}

// Takes a plain integer, so numbers outside the enum are accepted and reach the default, as
// unknown (-1) does. For example, -1001 gives "The request timed out."
std::string URLError::description(std::int64_t code) {
    switch (code) {
    case cancelled:
        return "cancelled";
    case badURL:
        return "bad URL";
    case timedOut:
        return "The request timed out.";
    case unsupportedURL:
        return "unsupported URL";
    case cannotFindHost:
        return "A server with the specified hostname could not be found.";
    case cannotConnectToHost:
        return "Could not connect to the server.";
    case networkConnectionLost:
        return "The network connection was lost.";
    // Same text as cannotFindHost, so only the code tells the two apart.
    case dnsLookupFailed:
        return "A server with the specified hostname could not be found.";
    case httpTooManyRedirects:
        return "too many HTTP redirects";
    // The engine also uses this code when a cache-only request finds no matching entry.
    case resourceUnavailable:
        return "resource unavailable";
    case notConnectedToInternet:
        return "The Internet connection appears to be offline.";
    case redirectToNonExistentLocation:
        return "redirected to nowhere";
    case badServerResponse:
        return "bad server response";
    case userCancelledAuthentication:
        return "cancelled";
    case userAuthenticationRequired:
        return "The user needs to authenticate.";
    case zeroByteResource:
        return "zero byte resource";
    case cannotDecodeRawData:
        return "cannot decode raw data";
    case cannotDecodeContentData:
        return "cannot decode content data";
    case cannotParseResponse:
        return "cannot parse response";
    case fileDoesNotExist:
        return "The requested URL was not found on this server.";
    case fileIsDirectory:
        return "file is directory";
    case noPermissionsToReadFile:
        return "You do not have permission to access the requested resource.";
    case dataLengthExceedsMaximum:
        return "resource exceeds maximum size";
    case secureConnectionFailed:
        return "An SSL error has occurred and a secure connection to the server cannot be made.";
    case serverCertificateHasBadDate:
        return "The certificate for this server has expired.";
    // The engine maps libcurl's failed peer verification to this code, whatever the cause.
    case serverCertificateUntrusted:
        return "The certificate for this server is invalid.";
    case serverCertificateHasUnknownRoot:
        return "The certificate for this server was signed by an unknown certifying authority.";
    case serverCertificateNotYetValid:
        return "The certificate for this server is not yet valid.";
    case clientCertificateRejected:
        return "The server did not accept the certificate.";
    case clientCertificateRequired:
        return "The server requires a client certificate.";
    // What the engine gives its tasks when libcurl is not usable.
    case cannotLoadFromNetwork:
        return "cannot load from network";
    default:
        return "unknown error";
    }
}

// Both parts must match, since another domain may use the same number.
bool isURLError(const Error& error, URLError::Code code) {
    return error.domain() == kURLErrorDomain && error.code() == code;
}

} // namespace platform::net
