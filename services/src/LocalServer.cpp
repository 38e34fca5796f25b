#include "services/src/LocalServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace services {

namespace {

using Clock = std::chrono::steady_clock;

// Set while the request this worker serves is handled (a handler's reset; an answer that says
// "Connection: close"); cleared at each request's start.
thread_local bool resetting = false;
thread_local bool closing = false;

// The connection's socket, read through a buffer; while a header is being read, every wait is
// cut short at the header's deadline.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(int sock, std::chrono::milliseconds readTimeout, std::chrono::milliseconds writeTimeout,
                   std::chrono::milliseconds headerDeadline)
        : sock_(sock), readTimeout_(readTimeout), writeTimeout_(writeTimeout),
          headerDeadline_(headerDeadline) {}

    // A new request begins: its header must be in before the deadline.
    void beginRequest() {
        inHeader_ = true;
        sawLineEnd_ = false;
        deadline_ = Clock::now() + headerDeadline_;
        inRequestLine_ = true;
        requestLine_.clear();
        spaces_ = 0;
        sawQuery_ = false;
        rewritten_ = false;
    }
    // A "?" inside a query is part of it, but the library refuses a target holding two: it was
    // handed "&" instead, and the target and its query items are put back here as sent.
    void restoreTarget(httplib::Request& req) const {
        if (!rewritten_)
            return;
        const auto begin = requestLine_.find(' ') + 1;
        auto target = requestLine_.substr(begin, requestLine_.find(' ', begin) - begin);
        target = target.substr(0, target.find('#'));
        req.target = target;
        req.params.clear();
        httplib::detail::parse_query_text(target.substr(target.find('?') + 1), req.params);
    }
    bool hasBuffered() const { return offset_ < length_; }

    bool is_readable() const override {
        auto wait = readTimeout_;
        if (inHeader_) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
            if (left.count() <= 0)
                return false;
            wait = std::min(wait, left);
        }
        return waitFor(POLLIN, wait);
    }
    bool is_writable() const override { return waitFor(POLLOUT, writeTimeout_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!hasBuffered()) {
            if (!is_readable())
                return -1;
            ssize_t n;
            do {
                n = ::recv(sock_, buffer_, sizeof buffer_, 0);
            } while (n < 0 && errno == EINTR);
            if (n <= 0)
                return n;
            offset_ = 0;
            length_ = static_cast<std::size_t>(n);
        }
        auto n = std::min(size, length_ - offset_);
        std::memcpy(ptr, buffer_ + offset_, n);
        offset_ += n;
        noteRequestLine(ptr, n);
        noteHeader(ptr, n);
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override {
        // Not a byte of a reset request's answer goes out.
        if (resetting || !is_writable())
            return -1;
        ssize_t n;
        do {
            n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
        } while (n < 0 && errno == EINTR);
        return n;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        address(::getpeername, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        address(::getsockname, ip, port);
    }
    socket_t socket() const override { return sock_; }

private:
    bool waitFor(short events, std::chrono::milliseconds wait) const {
        pollfd p{sock_, events, 0};
        int n;
        do {
            n = ::poll(&p, 1, static_cast<int>(wait.count()));
        } while (n < 0 && errno == EINTR);
        return n > 0 && !(p.revents & POLLNVAL);
    }
    void noteRequestLine(char* p, std::size_t n) {
        for (std::size_t i = 0; inRequestLine_ && i < n; ++i) {
            if (p[i] == '\n') {
                inRequestLine_ = false;
                break;
            }
            // Longer than the library takes (it answers 414 then).
            if (requestLine_.size() < kMaxRequestLine)
                requestLine_ += p[i];
            if (p[i] == ' ') {
                ++spaces_;
            } else if (p[i] == '?' && spaces_ == 1) {
                if (sawQuery_) {
                    p[i] = '&';
                    rewritten_ = true;
                }
                sawQuery_ = true;
            }
        }
    }
    // The header ends at its first empty line.
    void noteHeader(const char* p, std::size_t n) {
        for (std::size_t i = 0; inHeader_ && i < n; ++i) {
            if (p[i] == '\n') {
                if (sawLineEnd_)
                    inHeader_ = false;
                sawLineEnd_ = true;
            } else if (p[i] != '\r') {
                sawLineEnd_ = false;
            }
        }
    }
    template <typename Query> static void lookUp(int sock, Query query, std::string& ip, int& port) {
        sockaddr_storage addr{};
        socklen_t len = sizeof addr;
        if (query(sock, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
            return;
        char text[INET6_ADDRSTRLEN] = {};
        if (addr.ss_family == AF_INET) {
            auto* a = reinterpret_cast<sockaddr_in*>(&addr);
            ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
            port = ntohs(a->sin_port);
        } else if (addr.ss_family == AF_INET6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
            ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
            port = ntohs(a->sin6_port);
        }
        ip = text;
    }
    template <typename Query> void address(Query query, std::string& ip, int& port) const {
        lookUp(sock_, query, ip, port);
    }

    int sock_;
    std::chrono::milliseconds readTimeout_, writeTimeout_, headerDeadline_;
    bool inHeader_ = false;
    bool sawLineEnd_ = false;
    Clock::time_point deadline_{};
    static constexpr std::size_t kMaxRequestLine = 16 * 1024;
    bool inRequestLine_ = false;
    std::string requestLine_;
    int spaces_ = 0;
    bool sawQuery_ = false;
    bool rewritten_ = false;
    char buffer_[4096];
    std::size_t offset_ = 0, length_ = 0;
};

std::chrono::milliseconds millis(time_t sec, time_t usec) {
    return std::chrono::milliseconds(sec * 1000 + usec / 1000);
}

// An answer that says the connection ends does end it, whether a handler, the error handler or
// the library said so; the library's own Keep-Alive line beside it would say otherwise.
void closeIfSaid(httplib::Response& res) {
    bool close = false;
    const auto said = res.headers.equal_range("Connection");
    for (auto it = said.first; it != said.second; ++it)
        close = close || ::strcasecmp(it->second.c_str(), "close") == 0;
    if (!close)
        return;
    closing = true;
    res.headers.erase("Connection");
    res.headers.erase("Keep-Alive");
    res.set_header("Connection", "close");
}

// What the client goes on sending once its answer is out: a refused body, a request after it.
// Closing with those unread would send an RST, which can drop the answer before the client reads
// it. The answer ends with a FIN instead, and what arrives is read and dropped until the client
// hangs up, falls quiet, or sends more than any body the services read.
constexpr std::size_t kLingerBytes = 8 * 1024 * 1024;
constexpr auto kLingerQuiet = std::chrono::milliseconds(250);
constexpr auto kLingerLongest = std::chrono::seconds(1);

void lingerAndClose(socket_t sock, const std::atomic<socket_t>& serverSocket) {
    ::shutdown(sock, SHUT_WR);
    const auto until = Clock::now() + kLingerLongest;
    auto quietUntil = Clock::now() + kLingerQuiet;
    std::size_t dropped = 0;
    char buffer[16 * 1024];
    while (dropped < kLingerBytes && serverSocket != INVALID_SOCKET && Clock::now() < std::min(until, quietUntil)) {
        pollfd p{sock, POLLIN, 0};
        // In slices, to see the server stop.
        const int n = ::poll(&p, 1, 50);
        if (n < 0 && errno != EINTR)
            break;
        if (n <= 0)
            continue;
        const auto got = ::recv(sock, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        dropped += static_cast<std::size_t>(got);
        quietUntil = Clock::now() + kLingerQuiet;
    }
    ::close(sock);
}

} // namespace

LocalServer::LocalServer() {
    Server::set_post_routing_handler([](const httplib::Request&, httplib::Response& res) { closeIfSaid(res); });
}

LocalServer& LocalServer::set_post_routing_handler(Handler handler) {
    Server::set_post_routing_handler([handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        handler(req, res);
        closeIfSaid(res);
    });
    return *this;
}

void LocalServer::resetThisConnection() {
    resetting = true;
}

bool LocalServer::resettingThisConnection() {
    return resetting;
}

bool LocalServer::process_and_close_socket(socket_t sock) {
    DeadlineStream stream(sock, millis(read_timeout_sec_, read_timeout_usec_),
                          millis(write_timeout_sec_, write_timeout_usec_), headerDeadline_);
    // Waits for the next request of a kept-alive connection, looking up now and then whether
    // the server is stopping.
    auto nextRequest = [&] {
        if (stream.hasBuffered())
            return true;
        const auto until = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (svr_sock_ != INVALID_SOCKET && Clock::now() < until) {
            pollfd p{sock, POLLIN, 0};
            int n = ::poll(&p, 1, 50);
            if (n > 0)
                return !(p.revents & POLLNVAL);
            if (n < 0 && errno != EINTR)
                return false;
        }
        return false;
    };
    bool ret = false;
    for (auto count = keep_alive_max_count_; svr_sock_ != INVALID_SOCKET && count > 0 && nextRequest();
         --count) {
        stream.beginRequest();
        resetting = false;
        closing = false;
        bool closed = false;
        ret = process_request(stream, count == 1, closed,
                              [&stream](httplib::Request& req) { stream.restoreTarget(req); });
        if (!ret || closed || resetting || closing)
            break;
    }
    const bool lingering = closing;
    closing = false;
    if (resetting) {
        // A zero linger makes the close send an RST; no FIN goes before it.
        resetting = false;
        linger reset{1, 0};
        ::setsockopt(sock, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(sock);
        return false;
    }
    if (lingering) {
        lingerAndClose(sock, svr_sock_);
        return ret;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ret;
}

} // namespace services
