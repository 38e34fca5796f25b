// A request's body is read by the framing its header gives, or refused unread and its connection
// ended: no byte of a body is ever answered as a request of its own. Each case is sent on a
// kept-alive connection after a normal request, over a raw socket, so that what the server makes
// of every byte shows.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include "services/src/RequestBody.hpp"
#include "services/src/Services.hpp"
#include "services/tests/LoopbackSocket.hpp"
#include "testing/TempFolder.hpp"

namespace {

// One connection, its bytes sent as they are. Every wait on it ends at a safety net of 10 s,
// which fails the case with what it saw (a connection left open is not taken for a closed one).
class RawConnection {
public:
    explicit RawConnection(int port) : sock_(servicestest::connectLoopback(port, 10)) {}
    ~RawConnection() {
        if (sock_ >= 0)
            ::close(sock_);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return sock_ >= 0; }
    bool send(const std::string& bytes) {
        for (std::size_t sent = 0; sent < bytes.size();) {
            const auto n = ::send(sock_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    // Nothing more comes from this side.
    void endSending() { ::shutdown(sock_, SHUT_WR); }

    // The next answer whole, read by its Content-Length (an answer to HEAD has no body); none
    // when the connection ended or the safety net ran out first.
    std::optional<std::string> answer(bool toHead = false) {
        std::size_t headerEnd;
        while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!fill())
                return std::nullopt;
        headerEnd += 4;
        std::size_t length = 0;
        if (!toHead) {
            const std::string header = buffer_.substr(0, headerEnd);
            for (std::size_t at = header.find("\r\n"); at != std::string::npos; at = header.find("\r\n", at + 2))
                if (::strncasecmp(header.c_str() + at + 2, "Content-Length:", 15) == 0)
                    length = std::stoul(header.substr(at + 17));
        }
        while (buffer_.size() < headerEnd + length)
            if (!fill())
                return std::nullopt;
        auto whole = buffer_.substr(0, headerEnd + length);
        buffer_.erase(0, headerEnd + length);
        return whole;
    }

    // Whatever comes until the connection ends.
    struct End {
        std::string rest;
        // An orderly end (a FIN), not a reset or the safety net.
        bool closed = false;
        std::string how;
    };
    End readToEnd() {
        while (fill()) {
        }
        End end{buffer_, ended_ && error_ == 0,
                ended_ ? (error_ == 0 ? "closed" : std::string("ended: ") + std::strerror(error_))
                       : "still open after 10 s"};
        buffer_.clear();
        return end;
    }

private:
    // One read more; false once the connection ended or the safety net ran out.
    bool fill() {
        char chunk[4096];
        const auto n = ::recv(sock_, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            ended_ = true;
            error_ = n == 0 ? 0 : errno;
        }
        return false;
    }

    int sock_;
    std::string buffer_;
    bool ended_ = false;
    int error_ = 0;
};

std::string request(const std::string& method, const std::string& target, const std::string& headers = "",
                    const std::string& body = "") {
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n" + body;
}

// What a body carries: two whole requests to the collectors, which record every hit they are sent.
const std::string kEvent = R"({"event":"smuggled"})";
const std::string kCarried =
    request("POST", "/collect/appanalytics/smuggled",
            "Content-Type: application/json\r\nContent-Length: " + std::to_string(kEvent.size()) + "\r\n", kEvent) +
    request("GET", "/collect/snowplow/i?e=smuggled");

std::string chunked(const std::string& body) {
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", body.size());
    return size + body + "\r\n0\r\n\r\n";
}

std::string length(std::size_t n) {
    return "Content-Length: " + std::to_string(n) + "\r\n";
}

const std::string kChunks = "Transfer-Encoding: chunked\r\n";
const std::string kTarget = "/collect/appanalytics/page";

struct FramingCase {
    const char* name;
    std::string request;
    int status;
    // The connection ends with the answer; else the next request on it is answered.
    bool closes;
    bool toHead = false;
    // The client sends nothing more (what follows the header is shorter than its length).
    bool endsSending = false;
};

std::ostream& operator<<(std::ostream& out, const FramingCase& c) {
    return out << c.name;
}

// A body on a method that takes none is refused unread (413), chunks and a length together
// (400), as are the framings the library would read otherwise than its client sent them.
// DELETE takes a body: one of a length is read whole, and the connection serves on.
const FramingCase kCases[] = {
    {"GetChunked", request("GET", kTarget, kChunks, chunked(kCarried)), 413, true},
    {"GetWithALength", request("GET", kTarget, length(kCarried.size()), kCarried), 413, true},
    {"GetWithBoth", request("GET", kTarget, kChunks + length(chunked(kCarried).size()), chunked(kCarried)), 400, true},
    {"GetWithALengthLargerThanWhatFollows", request("GET", kTarget, length(kCarried.size() + 1000), kCarried), 413,
     true, false, true},
    {"HeadChunked", request("HEAD", kTarget, kChunks, chunked(kCarried)), 413, true, true},
    {"HeadWithALength", request("HEAD", kTarget, length(kCarried.size()), kCarried), 413, true, true},
    {"HeadWithBoth", request("HEAD", kTarget, kChunks + length(chunked(kCarried).size()), chunked(kCarried)), 400,
     true, true},
    {"HeadWithALengthLargerThanWhatFollows", request("HEAD", kTarget, length(kCarried.size() + 1000), kCarried),
     413, true, true, true},
    {"OptionsWithALength", request("OPTIONS", kTarget, length(kCarried.size()), kCarried), 413, true},
    // The library reads a DELETE's body by its length only.
    {"DeleteChunked", request("DELETE", kTarget, kChunks, chunked(kCarried)), 411, true},
    {"DeleteWithALength", request("DELETE", kTarget, length(kCarried.size()), kCarried), 404, false},
    {"DeleteWithBoth", request("DELETE", kTarget, kChunks + length(chunked(kCarried).size()), chunked(kCarried)),
     400, true},
    {"DeleteWithALengthLargerThanWhatFollows", request("DELETE", kTarget, length(kCarried.size() + 1000), kCarried),
     400, true, false, true},
    {"PostWithALengthThatIsNotANumber", request("POST", kTarget, "Content-Length: abc\r\n", kCarried), 400, true},
    {"PostWithTwoLengths", request("POST", kTarget, length(0) + length(kCarried.size()), kCarried), 400, true},
    {"PostWithACodingOtherThanChunked",
     request("POST", kTarget, "Transfer-Encoding: gzip, chunked\r\n", chunked(kCarried)), 501, true},
    {"PostWithALengthBeyondTheCap", request("POST", kTarget, length(services::kMaxRequestBody + 1), kCarried), 413,
     true},
    // Refused once the cap is passed: the rest of the chunk and the request after it stay unread.
    {"PostChunkedBeyondTheCap",
     request("POST", kTarget, kChunks, chunked(std::string(services::kMaxRequestBody + 1, 'x'))) + kCarried, 413,
     true},
    // Without a length or chunks a request has no body: the next request is not taken for one.
    {"PostWithoutALength", request("POST", "/nowhere"), 404, false},
};

class UnreadBody : public ::testing::TestWithParam<FramingCase> {
protected:
    void SetUp() override {
        services::Options options;
        options.stateDir = root_.path() / "state";
        // Far longer than the safety net: a connection left open fails the case instead of
        // ending at its idle time or its next header's deadline.
        options.keepAlive = 60;
        options.headerDeadline = 60;
        services_ = std::make_unique<services::Services>(options);
        ASSERT_TRUE(services_->start());
    }
    void TearDown() override { services_->stop(); }

    // What a collector recorded, read back on a connection of its own.
    std::string hitsOf(const std::string& collector) {
        httplib::Client fresh("127.0.0.1", services_->port());
        auto res = fresh.Get("/_hits/" + collector);
        return res ? res->body : "no answer";
    }

    ::testing::TempFolder root_{"unread-body"};
    std::unique_ptr<services::Services> services_;
};

TEST_P(UnreadBody, IsNeverTakenForARequest) {
    const auto& c = GetParam();
    const std::string normal = request("GET", "/remote-config");
    RawConnection connection(services_->port());
    ASSERT_TRUE(connection.connected());
    ASSERT_TRUE(connection.send(normal));
    const auto first = connection.answer();
    ASSERT_TRUE(first) << "no answer to the request before";
    ASSERT_EQ(first->substr(0, 12), "HTTP/1.1 200") << *first;

    ASSERT_TRUE(connection.send(c.request));
    if (c.endsSending)
        connection.endSending();
    const auto refused = connection.answer(c.toHead);
    ASSERT_TRUE(refused) << "no answer; the connection " << connection.readToEnd().how;
    EXPECT_EQ(refused->substr(0, 12), "HTTP/1.1 " + std::to_string(c.status)) << *refused;
    const bool saysClose = refused->find("\r\nConnection: close\r\n") != std::string::npos;
    EXPECT_EQ(saysClose, c.closes) << *refused;
    if (c.closes) {
        EXPECT_THAT(*refused, ::testing::Not(::testing::HasSubstr("Keep-Alive:")));
    } else {
        ASSERT_TRUE(connection.send(normal));
        const auto next = connection.answer();
        ASSERT_TRUE(next) << "no answer to the request after";
        EXPECT_EQ(next->substr(0, 12), "HTTP/1.1 200") << *next;
        connection.endSending();
    }
    const auto end = connection.readToEnd();
    EXPECT_EQ(end.rest, "") << "a second answer";
    EXPECT_TRUE(end.closed) << end.how;

    EXPECT_EQ(hitsOf("appanalytics"), "[]");
    EXPECT_EQ(hitsOf("snowplow"), "[]");
}

INSTANTIATE_TEST_SUITE_P(Framings, UnreadBody, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
