#pragma once
// A real HTTP server on 127.0.0.1 (a free port) for network tests: scripted answers
// per method and path, or a handler function; every request is recorded as received.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testing {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;
    // Path and query exactly as they came on the request line (still percent-encoded).
    std::string path;
    std::optional<std::string> query;
    std::string target;
    HeaderList headers;
    std::string body;
    std::string remoteAddress;
    int remotePort = 0;

    // The first value of the field, whatever its letter case.
    std::optional<std::string> header(const std::string& name) const;
    std::size_t headerCount(const std::string& name) const;
};

struct ScriptedResponse {
    enum class Drop {
        none,
        // The connection closes before any answer is written.
        beforeResponse,
        // Status and headers (with the full Content-Length) go out, then half the body,
        // then the connection closes.
        midBody,
    };

    int status = 200;
    HeaderList headers;
    std::string body;
    // Real seconds before answering, cut short by releaseDelayed()/stop(); long ones hold (Quiet.hpp).
    double delay = 0;
    Drop drop = Drop::none;

    static ScriptedResponse text(int status, std::string body, HeaderList headers = {});
    ScriptedResponse& header(std::string name, std::string value);
};

class LoopbackServer {
public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest&)>;

    // Listens at once; the answer to an unscripted request is 404 "Not Found".
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:<port>", no trailing "/".
    std::string baseURL() const;
    // baseURL() followed by the path (which starts with "/").
    std::string url(const std::string& path) const;

    // Scripts the answer for a method ("*" for any) and a path without query.
    // Later scripts for the same route replace earlier ones.
    void route(const std::string& method, const std::string& path, ScriptedResponse response);
    // Answers in turn; the last one repeats.
    void routeSequence(const std::string& method, const std::string& path,
                       std::vector<ScriptedResponse> responses);
    void handle(const std::string& method, const std::string& path, Handler handler);
    // For requests no route matches.
    void handleUnmatched(Handler handler);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // Waits (real time, bounded) until at least n requests have arrived.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds bound = std::chrono::seconds(10)) const;
    // Distinct client connections seen (by remote address and port).
    std::size_t connectionCount() const;
    void clearRequests();

    // Ends the scripted delays now being waited out.
    void releaseDelayed();
    void stop();

private:
    struct Route {
        std::vector<ScriptedResponse> responses;
        std::size_t next = 0;
        Handler handler;
    };
    // The scripted answer the route gives this request next (a sequence moves on), or none, with
    // the handler to ask instead (null: 404). Under mutex_.
    std::optional<ScriptedResponse> scriptedLocked(const RecordedRequest& request, Handler& handler);
    void serve(const void* request, void* response);
    bool waitOutDelay(double seconds, std::size_t generation);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::pair<std::string, std::string>, Route> routes_;
    Handler unmatched_;
    std::vector<RecordedRequest> requests_;
    std::set<std::pair<std::string, int>> connections_;
    std::size_t releaseGeneration_ = 0;
    bool stopping_ = false;
};

} // namespace testing
