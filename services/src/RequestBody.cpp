#include "services/src/RequestBody.hpp"

#include <algorithm>

#include "services/src/Responses.hpp"

namespace services {

httplib::Server::HandlerWithContentReader withBody(httplib::Server::Handler handler) {
    return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                          const httplib::ContentReader& reader) {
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
        // A declared length beyond the cap is refused by the library before reading.
        tooLarge = tooLarge || res.status == 413;
        if (tooLarge || !read) {
            fail(res, tooLarge ? 413 : 400,
                 tooLarge ? "the request body is larger than " + std::to_string(kMaxRequestBody) + " bytes"
                          : "the request body could not be read");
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
    // Content-Length is checked before reading; a body without one (chunked) on a method that
    // takes none is refused unread.
    server.set_payload_max_length(kMaxRequestBody);
}

bool refusedBodilessTransfer(const httplib::Request& req, httplib::Response& res) {
    static const std::string withBodies[] = {"POST", "PUT", "PATCH", "DELETE"};
    bool takesBody =
        std::find(std::begin(withBodies), std::end(withBodies), req.method) != std::end(withBodies);
    if (takesBody || !req.has_header("Transfer-Encoding"))
        return false;
    fail(res, 413, "a " + req.method + " request carries no body");
    res.set_header("Connection", "close");
    return true;
}

} // namespace services
