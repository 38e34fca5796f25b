#pragma once
// The HTTP server of the local services: the library's server, with a deadline for reading a
// whole request header, so that a client trickling its header byte by byte cannot hold a worker
// for ever, and idle kept-alive connections that end as soon as the server stops. An answer that
// says "Connection: close" ends its connection, whoever set the header; the client's last bytes
// are read and dropped meanwhile, so that the close does not reset the connection under an answer
// not yet read. A handler can also have its connection reset instead of answered, as a failing
// network does.
#include <chrono>

#include <httplib.h>

namespace services {

class LocalServer : public httplib::Server {
public:
    LocalServer();

    // The library keeps one post-routing handler: this one runs before the connection's own rule.
    LocalServer& set_post_routing_handler(Handler handler);

    // Time a client has, from its request's first byte, to send the whole header.
    void setHeaderDeadline(std::chrono::milliseconds deadline) { headerDeadline_ = deadline; }

    // Called from a handler: the request being served gets no answer, and its connection is
    // reset (an RST, not an orderly close) once the handler returns.
    static void resetThisConnection();
    // Whether the request being served on this worker is to be answered by a reset.
    static bool resettingThisConnection();

private:
    bool process_and_close_socket(socket_t sock) override;

    std::chrono::milliseconds headerDeadline_{10000};
};

} // namespace services
