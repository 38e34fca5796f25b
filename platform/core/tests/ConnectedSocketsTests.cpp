#include <gtest/gtest.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/core/ConnectedSockets.hpp"

namespace {

int portOf(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

int peerPortOf(int fd) {
    sockaddr_in a{};
    socklen_t len = sizeof a;
    getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len);
    return ntohs(a.sin_port);
}

sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    return a;
}

int connectTo(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in to = loopback(port);
    return connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 ? fd : -1;
}

// A listener on 127.0.0.1 whose accepted connections hold answers, as a local server's do.
class HeldConnections : public ::testing::Test {
protected:
    void SetUp() override {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in any = loopback(0);
        ASSERT_EQ(bind(listener_, reinterpret_cast<const sockaddr*>(&any), sizeof any), 0);
        ASSERT_EQ(listen(listener_, 4), 0);
        port_ = portOf(listener_);
    }
    void TearDown() override {
        for (int fd : open_)
            close(fd);
        close(listener_);
    }
    // The server's end of the next connection, held on as a hold begins.
    platform::HeldConnection accepted() {
        const int fd = accept(listener_, nullptr, nullptr);
        open_.push_back(fd);
        return platform::holdingOn(port_, peerPortOf(fd));
    }
    std::size_t waiting(const platform::HeldConnection& held) { return platform::clientsStillWaiting({held}); }

    int listener_ = -1;
    int port_ = 0;
    std::vector<int> open_;
};

// A client of this process waits while its end is open; one that closed it (a cancelled
// request) no longer does, though the server's end is still open.
TEST_F(HeldConnections, AClientOfThisProcessWaitsWhileItsEndIsOpen) {
    const int client = connectTo(port_);
    ASSERT_GE(client, 0);
    const auto held = accepted();
    EXPECT_TRUE(held.clientHere);
    const int other = connectTo(port_);
    ASSERT_GE(other, 0);
    const auto stillHeld = accepted();
    EXPECT_EQ(platform::clientsStillWaiting({held, stillHeld}), 2u);
    close(client);
    EXPECT_EQ(platform::clientsStillWaiting({held, stillHeld}), 1u) << "the closed client still counts";
    EXPECT_EQ(waiting(stillHeld), 1u);
    close(other);
    EXPECT_EQ(platform::clientsStillWaiting({held, stillHeld}), 0u);
}

// A client of another process is seen only through the server's end: it waits until it hangs
// up. The child connects, says so, and closes when the pipe from the test closes.
TEST_F(HeldConnections, AClientOfAnotherProcessWaitsUntilItHangsUp) {
    int connected[2], hangUp[2];
    ASSERT_EQ(pipe(connected), 0);
    ASSERT_EQ(pipe(hangUp), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(connected[0]);
        close(hangUp[1]);
        const int fd = connectTo(port_);
        const char ok = fd >= 0 ? 'y' : 'n';
        char ignored;
        if (write(connected[1], &ok, 1) == 1)
            while (read(hangUp[0], &ignored, 1) > 0) {
            }
        _exit(fd >= 0 ? 0 : 1);
    }
    close(connected[1]);
    close(hangUp[0]);
    char ok = 'n';
    ASSERT_EQ(read(connected[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    const auto held = accepted();
    EXPECT_FALSE(held.clientHere);
    EXPECT_EQ(waiting(held), 1u) << "the client elsewhere still waits";
    close(hangUp[1]);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
    close(connected[0]);
    // Its end closed with it; the hang-up reaches the server's end as the child goes.
    pollfd end{open_.back(), POLLRDHUP, 0};
    ASSERT_EQ(poll(&end, 1, 10000), 1);
    EXPECT_EQ(waiting(held), 0u) << "the client elsewhere hung up";
}

// Unknown ports count: nothing says their client gave up.
TEST_F(HeldConnections, UnknownPortsCount) {
    EXPECT_EQ(waiting(platform::holdingOn(-1, -1)), 1u);
    EXPECT_EQ(waiting(platform::holdingOn(port_, -1)), 1u);
    EXPECT_EQ(platform::clientsStillWaiting({}), 0u);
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
