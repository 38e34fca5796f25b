/*
 * Walks the process's open descriptors to collect its connected sockets, and matches their port
 * pairs to tell which held connections still have a client. holdingOn runs as a hold begins and
 * records whether the client's end is in this process; clientsStillWaiting later reads that flag
 * to choose which end to look for. No scan is kept between calls.
 */
#include "platform/core/ConnectedSockets.hpp"

#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

int portOf(const sockaddr_storage& a) {
    if (a.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
    if (a.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
    return -1;
}

// The peer closed its end (or shut down its writing): nothing more comes from it.
bool hungUp(int fd) {
    // The zero timeout makes this a look at the present state that does not block.
    pollfd p{fd, POLLRDHUP, 0};
    return ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

} // namespace

std::vector<ConnectedSocket> connectedSockets() {
    std::vector<ConnectedSocket> sockets;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return sockets;
    while (dirent* e = readdir(dir)) {
        const int fd = std::atoi(e->d_name);
        // Skips the standard streams, "." and ".." (atoi gives 0 for them) and the descriptor this
        // scan itself holds open.
        if (fd <= 2 || fd == dirfd(dir))
            continue;
        sockaddr_storage local{}, peer{};
        socklen_t ll = sizeof local, pl = sizeof peer;
        // Both calls must succeed: plain files fail the first, listening sockets have no peer and
        // fail the second.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) == 0 &&
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) == 0)
            sockets.push_back({fd, portOf(local), portOf(peer)});
    }
    closedir(dir);
    return sockets;
}

HeldConnection holdingOn(int serverPort, int clientPort) {
    HeldConnection held{serverPort, clientPort, false};
    if (serverPort < 0 || clientPort < 0)
        return held;
    const auto sockets = connectedSockets();
    held.clientHere = std::any_of(sockets.begin(), sockets.end(), [&](const ConnectedSocket& s) {
        return s.localPort == clientPort && s.peerPort == serverPort;
    });
    return held;
}

std::size_t clientsStillWaiting(const std::vector<HeldConnection>& held) {
    if (held.empty())
        return 0;
    const auto sockets = connectedSockets();
    const auto waits = [&](const HeldConnection& h) {
        if (h.serverPort < 0 || h.clientPort < 0)
            return true;
        return std::any_of(sockets.begin(), sockets.end(), [&](const ConnectedSocket& s) {
            if (h.clientHere)
                return s.localPort == h.clientPort && s.peerPort == h.serverPort;
            // The server's end has the ports the other way round from the client's.
            return s.localPort == h.serverPort && s.peerPort == h.clientPort && !hungUp(s.fd);
        });
    };
    return static_cast<std::size_t>(std::count_if(held.begin(), held.end(), waits));
}

} // namespace platform
