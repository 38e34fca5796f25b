#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "platform/core/ConnectedSockets.hpp"

namespace {

int portOf(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

// Both ends of a loopback connection are listed with their ports; the listening socket is not.
TEST(ConnectedSockets, ListsBothEndsOfAConnectionAndNotTheListener) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    const int serverPort = portOf(listener);
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    any.sin_port = htons(static_cast<std::uint16_t>(serverPort));
    ASSERT_EQ(connect(client, reinterpret_cast<sockaddr*>(&any), sizeof any), 0);
    const int accepted = accept(listener, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    const int clientPort = portOf(client);

    const auto sockets = platform::connectedSockets();
    const auto has = [&](int fd, int local, int peer) {
        return std::any_of(sockets.begin(), sockets.end(), [&](const platform::ConnectedSocket& s) {
            return s.fd == fd && s.localPort == local && s.peerPort == peer;
        });
    };
    EXPECT_TRUE(has(client, clientPort, serverPort));
    EXPECT_TRUE(has(accepted, serverPort, clientPort));
    EXPECT_FALSE(std::any_of(sockets.begin(), sockets.end(), [&](const auto& s) { return s.fd == listener; }));
    for (int fd : {accepted, client, listener})
        close(fd);
}

} // namespace
