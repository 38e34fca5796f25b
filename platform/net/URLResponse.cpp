/*
 * Derives an answer's metadata from its header fields and puts status codes into words. Building
 * an HTTPURLResponse reads the type and charset through ContentType::parse and the length through
 * contentLength, hands the results to the URLResponse base and then keeps the fields themselves. A
 * missing or unreadable length becomes -1, while a missing type or charset stays absent.
 */
#include "platform/net/URLResponse.hpp"

#include <charconv>

#include "platform/net/HeaderText.hpp"

namespace platform::net {

// Cuts the value at semicolons: the first piece is the type, the rest are parameters, of which
// only charset is used. Text/HTML; Charset="UTF-8" gives text/html and utf-8.
ContentType ContentType::parse(std::string_view value) {
    ContentType out;
    std::size_t semi = value.find(';');
    std::string_view type = trimHeaderValue(value.substr(0, semi));
    if (!type.empty())
        out.mimeType = lowercasedHeaderValue(type);
    while (semi != std::string_view::npos) {
        value.remove_prefix(semi + 1);
        // Advanced before either continue below, so a skipped parameter cannot stall the loop;
        // npos here makes this the last pass.
        semi = value.find(';');
        std::string_view param = trimHeaderValue(value.substr(0, semi));
        std::size_t eq = param.find('=');
        if (eq == std::string_view::npos)
            continue;
        if (lowercasedHeaderValue(trimHeaderValue(param.substr(0, eq))) != "charset")
            continue;
        std::string_view v = trimHeaderValue(param.substr(eq + 1));
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
            v = v.substr(1, v.size() - 2);
        // An empty charset is ignored, and a later non-empty one replaces an earlier one.
        if (!v.empty())
            out.charset = lowercasedHeaderValue(v);
    }
    return out;
}

URLResponse::URLResponse(std::optional<Url> url, std::optional<std::string> mimeType,
                         std::int64_t expectedContentLength, std::optional<std::string> textEncodingName)
    : url_(std::move(url)), mimeType_(std::move(mimeType)), expectedContentLength_(expectedContentLength),
      textEncodingName_(std::move(textEncodingName)) {}

namespace {
std::int64_t contentLength(const HTTPHeaderFields& h) {
    auto v = h.value("Content-Length");
    if (!v)
        return -1;
    // from_chars does not skip leading blanks, so they must be trimmed first.
    std::string_view t = trimHeaderValue(*v);
    std::int64_t n = -1;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The number must fill the whole value: "12abc" stops early, "-5" is negative and a number too
    // large for 64 bits sets ec, so all three give -1.
    if (ec != std::errc() || p != t.data() + t.size() || n < 0)
        return -1;
    return n;
}
} // namespace

// The move in this call only binds a reference, so Content-Type can still be read from
// headerFields whichever argument is evaluated first. Taking the target's parameter by value would
// break that.
HTTPURLResponse::HTTPURLResponse(std::optional<Url> url, int statusCode, HTTPHeaderFields headerFields,
                                 std::string httpVersion)
    : HTTPURLResponse(std::move(url), statusCode, std::move(headerFields), std::move(httpVersion),
                      ContentType::parse(headerFields.value("Content-Type").value_or(""))) {}

// The base is initialised before the members, so contentLength reads the fields before headers_
// takes them over.
HTTPURLResponse::HTTPURLResponse(std::optional<Url> url, int statusCode, HTTPHeaderFields&& headerFields,
                                 std::string httpVersion, ContentType type)
    : URLResponse(std::move(url), std::move(type.mimeType), contentLength(headerFields), std::move(type.charset)),
      statusCode_(statusCode), headers_(std::move(headerFields)), httpVersion_(std::move(httpVersion)) {}

std::shared_ptr<const HTTPURLResponse> HTTPURLResponse::create(std::optional<Url> url, int statusCode,
                                                               HTTPHeaderFields headerFields) {
    // The version is left at the constructor's default, HTTP/1.1.
    return std::make_shared<HTTPURLResponse>(std::move(url), statusCode, std::move(headerFields));
}

// Codes with a wording of their own return from the switch; the others fall through to a general
// word for their hundred.
std::string HTTPURLResponse::localizedString(int statusCode) {
    switch (statusCode) {
    case 100:
        return "continue";
    case 101:
        return "switching protocols";
    case 200:
        return "no error";
    case 201:
        return "created";
    case 202:
        return "accepted";
    case 203:
        return "non-authoritative information";
    case 204:
        return "no content";
    case 205:
        return "reset content";
    case 206:
        return "partial content";
    case 300:
        return "multiple choices";
    case 301:
        return "moved permanently";
    case 302:
        return "found";
    case 303:
        return "see other";
    case 304:
        return "not modified";
    case 305:
        return "needs proxy";
    case 307:
        return "temporarily redirected";
    case 308:
        return "permanent redirect";
    case 400:
        return "bad request";
    case 401:
        return "unauthorized";
    case 402:
        return "payment required";
    case 403:
        return "forbidden";
    case 404:
        return "not found";
    case 405:
        return "method not allowed";
    case 406:
        return "unacceptable";
    case 407:
        return "proxy authentication required";
    case 408:
        return "request timed out";
    case 409:
        return "conflict";
    case 410:
        return "no longer exists";
    case 411:
        return "length required";
    case 412:
        return "precondition failed";
    case 413:
        return "request too large";
    case 414:
        return "requested URL too long";
    case 415:
        return "unsupported media type";
    case 416:
        return "requested range not satisfiable";
    case 417:
        return "expectation failed";
    case 429:
        return "too many requests";
    case 500:
        return "internal server error";
    case 501:
        return "unimplemented";
    case 502:
        return "bad gateway";
    case 503:
        return "service unavailable";
    case 504:
        return "gateway timed out";
    case 505:
        return "unsupported version";
    default:
        break;
    }
    // Reached only by codes not listed above: 299 gives "success", 306 "redirected" and 418
    // "client error".
    if (statusCode >= 100 && statusCode < 200)
        return "informational";
    if (statusCode >= 200 && statusCode < 300)
        return "success";
    if (statusCode >= 300 && statusCode < 400)
        return "redirected";
    if (statusCode >= 400 && statusCode < 500)
        return "client error";
    if (statusCode >= 500 && statusCode < 600)
        return "server error";
    // Anything outside 100 to 599, including 0 and negative numbers.
    return "unknown";
}

} // namespace platform::net
