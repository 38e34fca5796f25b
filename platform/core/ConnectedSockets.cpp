#include "platform/core/ConnectedSockets.hpp"

#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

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

} // namespace

std::vector<ConnectedSocket> connectedSockets() {
    std::vector<ConnectedSocket> sockets;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir)
        return sockets;
    while (dirent* e = readdir(dir)) {
        const int fd = std::atoi(e->d_name);
        if (fd <= 2 || fd == dirfd(dir))
            continue;
        sockaddr_storage local{}, peer{};
        socklen_t ll = sizeof local, pl = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) == 0 &&
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) == 0)
            sockets.push_back({fd, portOf(local), portOf(peer)});
    }
    closedir(dir);
    return sockets;
}

} // namespace platform
