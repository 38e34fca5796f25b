/*
 * Builds the transport's failures and presents them as a platform error: code, description, log
 * message and user info. The five cases live in one variant, and the presenting methods visit it,
 * so each method picks its answer by the case held. The request accessors feed the message and the
 * user info, both of which also start from errorCode(). For a failed request the code, the
 * description and extra user info come from the carried error, whose failing URL is redacted
 * before its entries are merged.
 */
#include "restkit/src/Core/NetworkError.hpp"

#include "platform/net/URLError.hpp"
#include "restkit/src/Core/Redaction.hpp"
#include "restkit/src/Core/RestKitSettings.hpp"

namespace restkit {

// gcc 12 at -O2 reports a false -Wfree-nonheap-object for the moved-from request's body
// freed after the case is moved into the error.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
#endif

NetworkError NetworkError::internalSDKError(std::string message) {
    return NetworkError(InternalSDKError{std::move(message)});
}
NetworkError NetworkError::httpError(URLRequest request, std::shared_ptr<const HTTPURLResponse> response,
                                     std::optional<platform::Data> data) {
    return NetworkError(HttpError{std::move(request), std::move(response), std::move(data)});
}
NetworkError NetworkError::notAHTTPResponse(URLRequest request, std::shared_ptr<const URLResponse> response,
                                            std::string message) {
    return NetworkError(NotAHTTPResponse{std::move(request), std::move(response), std::move(message)});
}
NetworkError NetworkError::dataNotFoundInResponse(URLRequest request,
                                                  std::shared_ptr<const HTTPURLResponse> response,
                                                  std::string message) {
    return NetworkError(DataNotFoundInResponse{std::move(request), std::move(response), std::move(message)});
}
NetworkError NetworkError::requestFailed(URLRequest request, std::shared_ptr<const URLResponse> response,
                                         platform::Error error) {
    return NetworkError(RequestFailed{std::move(request), std::move(response), std::move(error)});
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

const NetworkError::URLRequest* NetworkError::request() const {
    return std::visit(
        [](const auto& c) -> const URLRequest* {
            // Asks at compile time whether the case has a request member, so a new case with one
            // is picked up without a change here; InternalSDKError falls to the null branch. The
            // pointer aims into this error and is valid only as long as the error lives.
            if constexpr (requires { c.request; })
                return &c.request;
            else
                return nullptr;
        },
        case_);
}

std::shared_ptr<const NetworkError::HTTPURLResponse> NetworkError::response() const {
    if (auto h = asHttpError())
        return h->response;
    if (auto d = asDataNotFoundInResponse())
        return d->response;
    // NotAHTTPResponse and RequestFailed may hold a response too, but typed as a plain
    // URLResponse, so it is not offered here; callers reach it through the case itself.
    return nullptr;
}

std::optional<std::string> NetworkError::requestHost() const {
    const URLRequest* r = request();
    // Absent both when the case has no request and when the request has no URL, so a caller cannot
    // tell the two apart from this result.
    if (!r || !r->url)
        return std::nullopt;
    return r->url->host();
}

std::optional<std::string> NetworkError::requestPath() const {
    const URLRequest* r = request();
    if (!r || !r->url)
        return std::nullopt;
    return r->url->path();
}

std::optional<std::string> NetworkError::requestQuery() const {
    const URLRequest* r = request();
    if (!r || !r->url)
        return std::nullopt;
    return r->url->query();
}

std::string NetworkError::localizedDescription() const {
    // One overload for each alternative: adding a case to the variant stops this from compiling
    // until its text is chosen.
    struct Visitor {
        std::string operator()(const InternalSDKError& c) const { return c.message; }
        std::string operator()(const HttpError& c) const {
            return "Got response " + std::to_string(c.response ? c.response->statusCode() : 0);
        }
        std::string operator()(const NotAHTTPResponse& c) const { return c.message; }
        // The stored message is not used for this case; the text is fixed.
        std::string operator()(const DataNotFoundInResponse&) const {
            return "Data returned is nil and no error returned";
        }
        std::string operator()(const RequestFailed& c) const { return c.error.localizedDescription(); }
    };
    return std::visit(Visitor{}, case_);
}

// The number alone does not identify the case. An HTTP failure gives its status, such as 404, or 0
// without a response, and a failed request gives the carried error's own code, which may equal one
// of the fixed values 1, 3 and 4.
std::int64_t NetworkError::errorCode() const {
    struct Visitor {
        std::int64_t operator()(const InternalSDKError&) const { return 1; }
        std::int64_t operator()(const HttpError& c) const {
            return c.response ? c.response->statusCode() : 0;
        }
        std::int64_t operator()(const NotAHTTPResponse&) const { return 3; }
        std::int64_t operator()(const DataNotFoundInResponse&) const { return 4; }
        std::int64_t operator()(const RequestFailed& c) const { return underlyingNSError(c.error).code(); }
    };
    return std::visit(Visitor{}, case_);
}

// An HTTP failure with status 404 gives "HttpCode: 404" and nothing more. A non-HTTP response to a
// URL with path /items gives "Error: 3, /items : (message)", and an internal error, having no
// path, gives "Error: 1 : (message)".
std::string NetworkError::errorMessage() const {
    const std::string code = std::to_string(errorCode());
    if (isHttpError())
        return "HttpCode: " + code;
    if (auto path = requestPath())
        return "Error: " + code + ", " + *path + " : (" + localizedDescription() + ")";
    return "Error: " + code + " : (" + localizedDescription() + ")";
}

std::string NetworkError::errorDomain() {
    return RestKitSettings::networkErrorDomain();
}

namespace {

// A failing URL carried in an underlying error's user info holds the same query.
void redactFailingURL(platform::AnyMap& info) {
    // The failing URL may be present as text, as a URL object or as both under separate keys, so
    // each form is handled on its own.
    if (const platform::AnyValue* text = info.find(platform::net::kErrorFailingURLStringKey))
        if (auto s = text->asString())
            info.set(platform::net::kErrorFailingURLStringKey, redactedURLString(*s));
    if (const platform::AnyValue* url = info.find(platform::net::kErrorFailingURLKey))
        if (const platform::Url* u = url->asPtr<platform::Url>()) {
            // If the redacted text no longer parses as a URL, the entry is removed, since keeping
            // the old object would leave the unredacted query in the map.
            if (auto redacted = platform::Url::parse(redactedURLString(u->absoluteString())))
                info.set(platform::net::kErrorFailingURLKey, platform::AnyValue::box(*redacted));
            else
                info.erase(platform::net::kErrorFailingURLKey);
        }
}

} // namespace

platform::AnyMap NetworkError::errorUserInfo() const {
    const std::string code = std::to_string(errorCode());
    const URLRequest* r = request();
    const std::optional<platform::Url> url = r ? r->url : std::nullopt;

    // The code is stored under both "error_code" and "status_code", whatever the case, so
    // "status_code" holds an HTTP status only for an HTTP failure; a non-HTTP response puts 3
    // there.
    const std::pair<const char*, std::string> entries[] = {
        {"error_code", code},
        {"domain", errorDomain()},
        {"url", url ? redactedURLString(url->absoluteString()) : std::string()},
        {"status_code", code},
        {"url_host", url ? url->host().value_or("") : std::string()},
        {"url_path", url ? url->path() : std::string()},
        {"url_query", url ? redactedQuery(url->query().value_or("")) : std::string()},
        {"http_method", r ? r->httpMethod : std::string()},
    };
    platform::AnyMap info;
    // Empty values are left out, so a missing key means either no request, no URL or an empty
    // part. An internal error ends with just the two code entries and the domain, if that is not
    // empty.
    for (const auto& [key, value] : entries)
        if (!value.empty())
            info.set(key, value);

    if (auto failed = asRequestFailed()) {
        // Works on a copy of the carried error's entries; redaction has to come before the merge
        // below, which copies the values as they are.
        platform::AnyMap underlying = underlyingErrorUserinfo(failed->error);
        redactFailingURL(underlying);
        // The entries set above win over equal keys of the carried error, so its own "url" or
        // "domain" cannot replace them.
        for (const auto& [key, value] : underlying)
            if (!info.contains(key))
                info.set(key, value);
    }
    return info;
}

platform::Error underlyingNSError(const platform::Error& error) {
    // Every error of the platform already is an error object with domain, code and user info.
    return error;
}

platform::AnyMap underlyingErrorUserinfo(const platform::Error& error) {
    return underlyingNSError(error).userInfo();
}

} // namespace restkit
