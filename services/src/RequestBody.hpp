#pragma once
// Requests with a body are read through a cap: a body larger than kMaxRequestBody, counted
// after any Content-Encoding is undone and whatever the framing, is refused with 413, so one
// request cannot make the services hold unbounded memory. A body is read by the framing its
// header gives, or refused before any byte of it is read and its connection ended, so that no
// byte of a body is ever taken for a request of its own.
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

// Refuses, unread and with Connection: close, a body the library would not read as its client
// framed it: a body (chunked or of a length) on a method that takes none (413), a length and
// chunks together or a length that is not one plain number (400), a transfer coding other than
// chunked (501), chunks on a DELETE (411), a declared length beyond the cap (413). True when it
// answered. The server keeps
// one pre-routing handler, so the services' own handler calls this first.
bool refusedUnreadBody(const httplib::Request& req, httplib::Response& res);

} // namespace services
