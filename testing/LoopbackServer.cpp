#include "testing/LoopbackServer.hpp"

#include <httplib.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <vector>
#include <mutex>
#include <utility>
#include <cstdlib>
#include <stdexcept>

#include "platform/core/ConnectedSockets.hpp"
#include "testing/Quiet.hpp"
#include "testing/ProcessEnd.hpp"

// The server runs on the system's HTTP server library, which is not built with ThreadSanitizer:
// its copies between its own worker threads are reported without the locks that order them.
// Every suite that serves over a loopback server gets this. Only accesses the library's own
// intercepted calls make are hidden: races in our handlers, run under its frames, are reported.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}

namespace testing {

namespace {

// Every suite that serves over a loopback server ends as the app does.
[[maybe_unused]] const bool serverSuitesDrainAtEnd = drainAtProcessEnd();

bool sameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The server does not hand its handlers the socket, so find it by its two ports
// and shut it: the client sees the connection end with no answer.
// remotePort < 0: every connection accepted on localPort.
void shutDownConnection(int localPort, int remotePort) {
    for (const auto& socket : platform::connectedSockets())
        if (socket.localPort == localPort && (remotePort < 0 || socket.peerPort == remotePort)) {
            ::shutdown(socket.fd, SHUT_RDWR);
            if (remotePort >= 0)
                break;
        }
}

// Answers of every loopback server now held until the test releases them: a release stops
// counting its answers at once, before their threads wake.
struct Held {
    const void* server;
    platform::HeldConnection connection;
};
std::mutex heldByMutex;
std::map<std::uint64_t, Held> heldBy;
std::uint64_t nextHeld = 0;
// The connection the calling server thread answers (set by serve() for beginHeld()).
thread_local std::pair<int, int> answering{-1, -1};

std::uint64_t beginHeld(const void* server) {
    const auto connection = platform::holdingOn(answering.first, answering.second);
    std::lock_guard lock(heldByMutex);
    heldBy[++nextHeld] = {server, connection};
    return nextHeld;
}

void endHeld(std::uint64_t id) {
    std::lock_guard lock(heldByMutex);
    heldBy.erase(id);
}

void releaseHeld(const void* server) {
    std::lock_guard lock(heldByMutex);
    std::erase_if(heldBy, [server](const auto& entry) { return entry.second.server == server; });
}

// A held answer counts while its client still waits for it, as the local services count
// theirs: a task cancelled meanwhile has closed its end, and is no longer in flight either.
std::size_t heldNow() {
    std::vector<platform::HeldConnection> held;
    {
        std::lock_guard lock(heldByMutex);
        for (const auto& [id, h] : heldBy)
            held.push_back(h.connection);
    }
    return platform::clientsStillWaiting(held);
}
const HeldAnswers loopbackHeldAnswers([] { return heldNow(); });

} // namespace

std::optional<std::string> RecordedRequest::header(const std::string& name) const {
    for (const auto& [n, v] : headers)
        if (sameName(n, name))
            return v;
    return std::nullopt;
}

std::size_t RecordedRequest::headerCount(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& h : headers)
        n += sameName(h.first, name) ? 1 : 0;
    return n;
}

ScriptedResponse ScriptedResponse::text(int status, std::string body, HeaderList headers) {
    ScriptedResponse r;
    r.status = status;
    r.body = std::move(body);
    r.headers = std::move(headers);
    return r;
}

ScriptedResponse& ScriptedResponse::header(std::string name, std::string value) {
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    auto& s = *server_;
    // Connections stay open across requests, so clients can reuse them; a worker per
    // open connection, enough for the benchmarks' parallel clients.
    s.new_task_queue = [] { return new httplib::ThreadPool(64); };
    s.set_tcp_nodelay(true);
    s.set_keep_alive_max_count(1'000'000);
    s.set_keep_alive_timeout(30);
    s.set_read_timeout(30);
    s.set_write_timeout(30);
    const auto h = [this](const httplib::Request& req, httplib::Response& res) { serve(&req, &res); };
    s.Get(".*", h);
    s.Post(".*", h);
    s.Put(".*", h);
    s.Patch(".*", h);
    s.Delete(".*", h);
    s.Options(".*", h);
    port_ = s.bind_to_any_port("127.0.0.1");
    if (port_ <= 0)
        throw std::runtime_error("LoopbackServer: cannot bind 127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    stop();
}

std::string LoopbackServer::baseURL() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}
std::string LoopbackServer::url(const std::string& path) const {
    return baseURL() + path;
}

void LoopbackServer::route(const std::string& method, const std::string& path, ScriptedResponse response) {
    routeSequence(method, path, {std::move(response)});
}

void LoopbackServer::routeSequence(const std::string& method, const std::string& path,
                                   std::vector<ScriptedResponse> responses) {
    std::lock_guard lock(mutex_);
    routes_[{method, path}] = Route{std::move(responses), 0, nullptr};
}

void LoopbackServer::handle(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    routes_[{method, path}] = Route{{}, 0, std::move(handler)};
}

void LoopbackServer::handleUnmatched(Handler handler) {
    std::lock_guard lock(mutex_);
    unmatched_ = std::move(handler);
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LoopbackServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

bool LoopbackServer::waitForRequests(std::size_t n, std::chrono::milliseconds bound) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return requests_.size() >= n; });
}

std::size_t LoopbackServer::connectionCount() const {
    std::lock_guard lock(mutex_);
    return connections_.size();
}

void LoopbackServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
    connections_.clear();
}

void LoopbackServer::releaseDelayed() {
    std::lock_guard lock(mutex_);
    ++releaseGeneration_;
    releaseHeld(this);
    changed_.notify_all();
}

void LoopbackServer::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && !thread_.joinable())
            return;
        stopping_ = true;
        changed_.notify_all();
    }
    server_->stop();
    // Clients that keep their connections open (a process-wide session) would hold
    // the workers until the keep-alive time-out.
    shutDownConnection(port_, -1);
    if (thread_.joinable())
        thread_.join();
}

bool LoopbackServer::waitOutDelay(double seconds, std::size_t generation) {
    std::unique_lock lock(mutex_);
    // A release before the delay began ends it at once: nothing to count.
    const bool held = seconds >= heldAnswerDelay && releaseGeneration_ == generation;
    const std::uint64_t id = held ? beginHeld(this) : 0;
    changed_.wait_for(lock, std::chrono::duration<double>(seconds),
                      [&] { return stopping_ || releaseGeneration_ != generation; });
    if (held)
        endHeld(id);
    return !stopping_;
}

std::optional<ScriptedResponse> LoopbackServer::scriptedLocked(const RecordedRequest& request, Handler& handler) {
    auto it = routes_.find({request.method, request.path});
    if (it == routes_.end() && request.method == "HEAD")
        it = routes_.find({"GET", request.path});
    if (it == routes_.end())
        it = routes_.find({"*", request.path});
    if (it == routes_.end()) {
        handler = unmatched_;
        return std::nullopt;
    }
    Route& r = it->second;
    if (r.handler) {
        handler = r.handler;
        return std::nullopt;
    }
    if (r.responses.empty())
        return std::nullopt;
    ScriptedResponse out = r.responses[std::min(r.next, r.responses.size() - 1)];
    if (r.next < r.responses.size())
        ++r.next;
    return out;
}

void LoopbackServer::serve(const void* rawRequest, void* rawResponse) {
    const auto& req = *static_cast<const httplib::Request*>(rawRequest);
    auto& res = *static_cast<httplib::Response*>(rawResponse);

    RecordedRequest r;
    r.method = req.method;
    r.target = req.target;
    const std::size_t q = req.target.find('?');
    r.path = req.target.substr(0, q);
    if (q != std::string::npos)
        r.query = req.target.substr(q + 1);
    for (const auto& [n, v] : req.headers)
        r.headers.emplace_back(n, v);
    r.body = req.body;
    r.remoteAddress = req.remote_addr;
    r.remotePort = req.remote_port;
    std::size_t generation;
    std::optional<ScriptedResponse> scripted;
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        // A release from now on ends this request's delay, even before it starts.
        generation = releaseGeneration_;
        requests_.push_back(r);
        connections_.insert({r.remoteAddress, r.remotePort});
        // Taken with the record: a sequence answers in the order its requests were recorded, also
        // when a later request reaches another worker before this one goes on.
        scripted = scriptedLocked(r, handler);
        changed_.notify_all();
    }

    ScriptedResponse s = scripted ? std::move(*scripted)
                         : handler ? handler(r)
                                   : ScriptedResponse::text(404, "Not Found");
    answering = {req.local_port, req.remote_port};
    if (s.delay > 0 && !waitOutDelay(s.delay, generation)) {
        shutDownConnection(req.local_port, req.remote_port);
        return;
    }
    if (s.drop == ScriptedResponse::Drop::beforeResponse) {
        shutDownConnection(req.local_port, req.remote_port);
        res.status = 500;
        return;
    }
    res.status = s.status;
    for (const auto& [n, v] : s.headers)
        res.set_header(n.c_str(), v);
    if (s.drop == ScriptedResponse::Drop::midBody) {
        auto body = std::make_shared<std::string>(std::move(s.body));
        const std::string type = res.get_header_value("Content-Type");
        res.headers.erase("Content-Type");
        res.set_content_provider(body->size(), type.empty() ? "application/octet-stream" : type,
                                 [body](size_t offset, size_t, httplib::DataSink& sink) {
                                     if (offset == 0)
                                         sink.write(body->data(), body->size() / 2);
                                     return false; // ends the connection with the body short
                                 });
        return;
    }
    res.body = std::move(s.body);
}

} // namespace testing
