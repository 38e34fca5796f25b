#pragma once
// The process's connected sockets, read from /proc/self/fd: the local servers find the
// connections they accepted by their ports, since their libraries do not hand them the socket.
#include <vector>

namespace platform {

struct ConnectedSocket {
    int fd;
    int localPort;
    int peerPort;
};

// Listening sockets (no peer) are left out; empty when /proc cannot be read.
std::vector<ConnectedSocket> connectedSockets();

} // namespace platform
