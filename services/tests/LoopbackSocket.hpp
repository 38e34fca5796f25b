#pragma once
// A raw connection to the local services on 127.0.0.1, for the suites that send bytes as they
// are (framing, trickled headers). A receive waits at most `waitSeconds`: a safety net, so a
// case that waits on an answer fails with what it saw instead of hanging.
#include <cerrno>
#include <cstdint>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace servicestest {

// The connected socket, or -1 with errno as connect left it (the caller closes it either way
// when it is not -1).
inline int connectLoopback(int port, long waitSeconds) {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (waitSeconds > 0) {
        timeval wait{waitSeconds, 0};
        ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    }
    if (::connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(sock);
        errno = error;
        return -1;
    }
    return sock;
}

} // namespace servicestest
