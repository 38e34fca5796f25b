#pragma once
// Requests with a body are read through a cap: a body larger than kMaxRequestBody, counted
// after any Content-Encoding is undone and whatever the framing, is refused with 413, so one
// request cannot make the services hold unbounded memory.
#include <cstddef>
#include <string>

#include <httplib.h>

namespace services {

inline constexpr std::size_t kMaxRequestBody = 4 * 1024 * 1024;

// handler, given the request with its body read (at most kMaxRequestBody bytes).
httplib::Server::HandlerWithContentReader withBody(httplib::Server::Handler handler);

// Registers handler for a method that carries a body (POST, PUT, PATCH, DELETE).
void onBody(httplib::Server& server, const std::string& method, const std::string& pattern,
            httplib::Server::Handler handler);

// Refuses the bodies no route reads (a chunked GET, a body to an unknown path) through the same cap;
// registered after every route.
void refuseUnreadBodies(httplib::Server& server);

// A body sent chunked on a method that takes none is refused unread: true when it answered.
// The server keeps one pre-routing handler, so the services' own handler calls this first.
bool refusedBodilessTransfer(const httplib::Request& req, httplib::Response& res);

} // namespace services
