#pragma once
// The process's connected sockets, read from /proc/self/fd: the local servers find the
// connections they accepted by their ports, since their libraries do not hand them the socket.
#include <cstddef>
#include <vector>

namespace platform {

struct ConnectedSocket {
    int fd;
    int localPort;
    int peerPort;
};

// Listening sockets (no peer) are left out; empty when /proc cannot be read.
std::vector<ConnectedSocket> connectedSockets();

// The connection a local server holds an answer on, by its ports as the server sees them (-1:
// not known), and whether the client's end was in this process when the hold began.
struct HeldConnection {
    int serverPort = -1;
    int clientPort = -1;
    bool clientHere = false;
};

// Notes where the client of the connection between the two ports is, as a hold begins.
HeldConnection holdingOn(int serverPort, int clientPort);

// How many of `held` still have their client waiting for the answer. A client of this process
// waits while its end of the connection is open: a cancelled request has closed it. A client of
// another process is seen only through the server's end: it waits until it hangs up. Unknown
// ports count, since nothing says their client gave up.
std::size_t clientsStillWaiting(const std::vector<HeldConnection>& held);

} // namespace platform
