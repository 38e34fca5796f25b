#include "services/src/RequestBody.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include <strings.h>

#include "services/src/Responses.hpp"

namespace services {

namespace {

const std::string& tooLargeMessage() {
    static const std::string message =
        "the request body is larger than " + std::to_string(kMaxRequestBody) + " bytes";
    return message;
}

bool takesBody(const std::string& method) {
    static const std::string withBodies[] = {"POST", "PUT", "PATCH", "DELETE"};
    return std::find(std::begin(withBodies), std::end(withBodies), method) != std::end(withBodies);
}

// The one framing the library reads a body by besides a length: a single "chunked".
bool onlyChunked(const httplib::Request& req) {
    return req.get_header_value_count("Transfer-Encoding") == 1 &&
           ::strcasecmp(req.get_header_value("Transfer-Encoding").c_str(), "chunked") == 0;
}

// The declared length, when every Content-Length given is the same plain number: the library
// reads "abc" as 0 and "5x" as 5, which would leave the body on the connection. A number too
// large to hold is larger than any cap.
std::optional<std::uint64_t> declaredLength(const httplib::Request& req) {
    const auto count = req.get_header_value_count("Content-Length");
    const auto first = req.get_header_value("Content-Length");
    if (first.empty() || !std::all_of(first.begin(), first.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    for (std::size_t i = 1; i < count; ++i)
        if (req.get_header_value("Content-Length", i) != first)
            return std::nullopt;
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), length);
    return error == std::errc() ? length : std::numeric_limits<std::uint64_t>::max();
}

} // namespace

httplib::Server::HandlerWithContentReader withBody(httplib::Server::Handler handler) {
    return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                          const httplib::ContentReader& reader) {
        // Without a length or chunks a request has no body: the library would take everything
        // up to the connection's end, the next requests too, for this one's body.
        if (!req.has_header("Content-Length") && !req.has_header("Transfer-Encoding"))
            return handler(req, res);
        std::string body;
        bool tooLarge = false;
        // The reader hands over the decoded bytes: the cap holds for compressed bodies too.
        bool read = reader([&](const char* data, std::size_t length) {
            if (length > kMaxRequestBody - body.size()) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        // A declared length beyond the cap is refused before routing, and by the library too.
        tooLarge = tooLarge || res.status == 413;
        if (tooLarge || !read) {
            fail(res, tooLarge ? 413 : 400, tooLarge ? tooLargeMessage() : "the request body could not be read");
            // The rest of the body is still on the connection.
            res.set_header("Connection", "close");
            return;
        }
        httplib::Request inner = req;
        inner.body = std::move(body);
        handler(inner, res);
    };
}

void onBody(httplib::Server& server, const std::string& method, const std::string& pattern,
            httplib::Server::Handler handler) {
    auto h = withBody(std::move(handler));
    if (method == "POST")
        server.Post(pattern, std::move(h));
    else if (method == "PUT")
        server.Put(pattern, std::move(h));
    else if (method == "PATCH")
        server.Patch(pattern, std::move(h));
    else if (method == "DELETE")
        server.Delete(pattern, std::move(h));
}

void refuseUnreadBodies(httplib::Server& server) {
    for (const char* method : {"POST", "PUT", "PATCH", "DELETE"})
        onBody(server, method, R"([\s\S]*)", [](const httplib::Request& req, httplib::Response& res) {
            fail(res, 404, "no such endpoint: " + req.path);
        });
    server.set_payload_max_length(kMaxRequestBody);
}

bool refusedUnreadBody(const httplib::Request& req, httplib::Response& res) {
    const auto refuse = [&res](int status, const std::string& message) {
        fail(res, status, message);
        // Not a byte of the body was read: the connection ends with this answer.
        res.set_header("Connection", "close");
        return true;
    };
    const bool coded = req.has_header("Transfer-Encoding");
    const bool sized = req.has_header("Content-Length");
    if (coded && sized)
        return refuse(400, "a request carries both Transfer-Encoding and Content-Length");
    const auto length = sized ? declaredLength(req) : std::optional<std::uint64_t>(0);
    if (!length)
        return refuse(400, "the request's Content-Length is not one plain number");
    if (!takesBody(req.method)) {
        if (coded || *length > 0)
            return refuse(413, "a " + req.method + " request carries no body");
        return false;
    }
    if (coded && !onlyChunked(req))
        return refuse(501, "a body is read by its length or in chunks only");
    // The library reads a DELETE's body by its length only: its chunks would stay on the connection.
    if (coded && req.method == "DELETE")
        return refuse(411, "a DELETE request's body is read by its length only");
    if (*length > kMaxRequestBody)
        return refuse(413, tooLargeMessage());
    return false;
}

} // namespace services
