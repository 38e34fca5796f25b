#include "services/src/Services.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <thread>

#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/core/ConnectedSockets.hpp"
#include "platform/core/Memory.hpp"
#include "platform/json/Encoder.hpp"
#include "services/src/ImageService.hpp"
#include "services/src/LocalServer.hpp"
#include "services/src/RequestBody.hpp"
#include "services/src/Responses.hpp"
#include "services/src/SafePath.hpp"

namespace services {

namespace {

// When the request this worker serves began to be handled; zero between requests.
thread_local std::chrono::steady_clock::time_point requestBegan;

int dimension(const httplib::Request& req, const char* name, int fallback) {
    if (!req.has_param(name))
        return fallback;
    try {
        std::size_t used = 0;
        auto text = req.get_param_value(name);
        int value = std::stoi(text, &used);
        return used == text.size() ? value : -1;
    } catch (...) {
        return -1;
    }
}

// A recommender never offers the item a page is about: the recommendations of the shows a
// request names in "content_ids" ("tovix:show:<id>") are left out of the module it answers.
// The show records below showDir give each show id its slug, which the recommendations name
// ("tovix:program:<slug>", "tovix://program/<slug>").
std::string withoutRequestedShows(const std::string& module, const std::string& requestBody,
                                  const std::filesystem::path& showDir) {
    using Json = nlohmann::ordered_json;
    auto request = Json::parse(requestBody, nullptr, false);
    if (!request.is_object() || !request.contains("content_ids") || !request["content_ids"].is_array())
        return module;
    std::set<std::string> ids;
    const std::string prefix = "tovix:show:";
    for (const auto& id : request["content_ids"])
        if (id.is_string() && id.get<std::string>().rfind(prefix, 0) == 0)
            ids.insert(id.get<std::string>().substr(prefix.size()));
    if (ids.empty())
        return module;
    std::set<std::string> slugs;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(showDir, ec)) {
        std::ifstream in(entry.path());
        auto show = Json::parse(in, nullptr, false);
        if (show.is_object() && show.contains("id") && show["id"].is_number_integer() &&
            ids.count(std::to_string(show["id"].get<long long>())))
            slugs.insert(entry.path().stem().string());
    }
    auto answer = Json::parse(module, nullptr, false);
    if (slugs.empty() || !answer.is_object() || !answer.contains("recommendations") ||
        !answer["recommendations"].is_array())
        return module;
    Json kept = Json::array();
    for (const auto& recommendation : answer["recommendations"]) {
        auto rid = recommendation.is_object() ? recommendation.value("rid", std::string()) : std::string();
        auto slug = rid.substr(rid.find_last_of(":/") == std::string::npos ? 0 : rid.find_last_of(":/") + 1);
        if (!slugs.count(slug))
            kept.push_back(recommendation);
    }
    answer["recommendations"] = std::move(kept);
    return answer.dump(1);
}

// The process's allocator policy, set before the services read anything or start a worker: each
// worker answering a large file (the A–Z index) frees blocks of its size, which glibc would keep,
// every worker's in its own arena (docs/services.md). Whatever process hosts the services (the
// program, the shell, a test) gets it; a process that set it already keeps its own.
Options withAllocatorPolicy(Options options) {
    platform::configureAllocator();
    return options;
}

// Ends the reading side of every connection this process accepted on `port`. A worker
// waiting for a kept-alive connection's next request wakes at once and closes it; an
// answer being written still goes out, and no new request starts once the server stops.
void endReadingOfAcceptedConnections(int port) {
    // The listening socket has no peer; the process's own clients have another local port.
    for (const auto& socket : platform::connectedSockets())
        if (socket.localPort == port)
            ::shutdown(socket.fd, SHUT_RD);
}

} // namespace

Services::Services(Options options)
    : options_(withAllocatorPolicy(std::move(options))),
      stateFolder_(options_.stateDir.empty() ? defaultStateFolder("velk-services") : options_.stateDir),
      stateInUse_(takeStateFolder()), server_(std::make_unique<LocalServer>()),
      collectors_(options_.collectorHitLimit, options_.collectorByteLimit),
      catalogue_(std::make_unique<CatalogueService>(options_.dataDir)),
      // A folder in use is left alone: these keep nothing, and start() refuses.
      identity_(std::make_unique<IdentityService>(
          options_.dataDir / "identity" / "accounts.json", options_.identityKey,
          stateInUse_.empty() ? stateFolder_ : std::filesystem::path(),
          // What the state folder could not give is worth a line even where requests are not logged.
          [this](const std::string& line) {
              if (options_.log)
                  options_.log(line);
              else
                  std::cerr << "velk-services: " << line << "\n";
          })),
      playback_(std::make_unique<PlaybackService>(options_.signingKey, options_.dataDir / "catalogue")),
      userData_(std::make_unique<UserDataService>(
          stateInUse_.empty() ? stateFolder_ : std::filesystem::path(),
          UserDataService::Settings{options_.userDataTokenLife, options_.maxStatePages,
                                    [this](const std::string& uid) { return identity_->holds(uid); },
                                    options_.faultPoint})),
      search_(std::make_unique<SearchService>(options_.dataDir / "catalogue")),
      staticContent_(std::make_unique<StaticContentService>(options_.dataDir / "static")) {
    if (!options_.channelFilter)
        search_->ignoreChannelFilter();
    search_->keepLatest(options_.searchLogLimit);
    userData_->setBaseURL([this] { return baseURL(); });
    userData_->seedSubprofiles(options_.dataDir / "identity" / "subprofiles.json");
    userData_->seedHistory(options_.dataDir / "identity" / "history.json");
    routes();
}

Services::~Services() {
    stop();
}

std::string Services::baseURL() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::string Services::takeStateFolder() {
    std::string holder;
    switch (stateLock_.take(stateFolder_, &holder)) {
    case FolderLock::Taken::inUse:
        return "cannot use the state folder " + stateFolder_.string() + ": it is in use by " +
               (holder.empty() ? std::string("another process") : "process " + holder) +
               " (choose another folder with --state DIR)";
    case FolderLock::Taken::refused:
        // Without the lock a second owner could come in too, and one of them lose what it wrote.
        return stateLock_.refusal() + " (choose another folder with --state DIR)";
    case FolderLock::Taken::taken:
    case FolderLock::Taken::unlockable:
        break;
    }
    return {};
}

bool Services::start(std::string* error) {
    if (stateInUse_.empty() && !stateLock_.held())
        stateInUse_ = takeStateFolder();
    if (!stateInUse_.empty()) {
        if (error)
            *error = stateInUse_;
        return false;
    }
    if (!userData_->isOpen()) {
        if (error)
            *error = userData_->openError();
        return false;
    }
    {
        std::lock_guard lock(holdMutex_);
        stopping_ = false;
    }
    errno = 0;
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1;
    }
    if (port_ <= 0) {
        const int why = errno;
        if (error)
            *error = "cannot listen on 127.0.0.1:" + std::to_string(options_.port) +
                     (why == EADDRINUSE ? ": the port is in use"
                      : why             ? ": " + std::string(std::strerror(why))
                                        : "");
        port_ = 0;
        return false;
    }
    workersMade_ = false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((!server_->is_running() || !workersMade_) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return true;
}

void Services::stop() {
    {
        std::lock_guard lock(holdMutex_);
        stopping_ = true;
    }
    holdEnded_.notify_all();
    if (thread_.joinable()) {
        server_->stop();
        // Otherwise each kept-alive connection holds its worker until its time-out.
        endReadingOfAcceptedConnections(port_);
        thread_.join();
    }
    // Nothing is written once the server stopped: the folder is free for its next owner.
    stateLock_.release();
}

void Services::holdIfHeld(const std::string& path, int serverPort, int clientPort) {
    for (const auto& route : options_.held) {
        if (route.hold.count() <= 0 || path.rfind(route.pathPrefix, 0) != 0)
            continue;
        const auto connection = platform::holdingOn(serverPort, clientPort);
        std::unique_lock lock(holdMutex_);
        const std::size_t release = releases_;
        const std::uint64_t id = ++nextHeld_;
        held_[id] = connection;
        holdEnded_.wait_for(lock, route.hold, [&] { return stopping_ || releases_ != release; });
        // Already gone when a release ended the hold.
        held_.erase(id);
        return;
    }
}

bool Services::answeredByFault(const std::string& path, httplib::Response& res) const {
    for (const auto& route : options_.faulty) {
        if (path.rfind(route.pathPrefix, 0) != 0)
            continue;
        switch (route.fault) {
        case Fault::serverError:
            fail(res, 500, "a fault set for " + route.pathPrefix);
            break;
        case Fault::notJSON:
            res.status = 200;
            res.set_content("<html><body><h1>Service temporarily unavailable</h1></body></html>", "text/html");
            break;
        case Fault::reset:
            LocalServer::resetThisConnection();
            break;
        }
        // The request's body was not read: it must not be taken for the next request.
        res.set_header("Connection", "close");
        return true;
    }
    return false;
}

std::optional<Fault> faultNamed(const std::string& name) {
    if (name == "500")
        return Fault::serverError;
    if (name == "garbage")
        return Fault::notJSON;
    if (name == "reset")
        return Fault::reset;
    return std::nullopt;
}

std::size_t Services::heldNow() {
    std::vector<platform::HeldConnection> held;
    {
        std::lock_guard lock(holdMutex_);
        for (const auto& [id, connection] : held_)
            held.push_back(connection);
    }
    return platform::clientsStillWaiting(held);
}

void Services::releaseHeld() {
    {
        std::lock_guard lock(holdMutex_);
        ++releases_;
        held_.clear();
    }
    holdEnded_.notify_all();
}

void Services::routes() {
    auto& s = *server_;
    // A port in use is refused: SO_REUSEPORT would let a second process listen beside the first
    // and take half its traffic.
    s.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const auto workers = static_cast<std::size_t>(std::max(1, options_.workerThreads));
    s.new_task_queue = [this, workers] {
        auto* pool = new httplib::ThreadPool(workers);
        workersMade_ = true;
        return pool;
    };
    s.setHeaderDeadline(std::chrono::milliseconds(static_cast<std::int64_t>(options_.headerDeadline * 1000)));
    s.set_tcp_nodelay(true);
    s.set_keep_alive_timeout(options_.keepAlive);
    // Answers go uncompressed: on loopback compressing costs far more than it saves (the
    // server would use Brotli at its highest quality for every answer). The request is
    // the server's own, so dropping the header here is sound.
    // The server keeps one pre-routing handler: it also plays the set latency and the holds.
    // It also notes when a request's handling begins, for the timing hook: a worker serves one
    // request at a time, from this handler to the logger once the answer is written.
    s.set_pre_routing_handler([this, latency = options_.latency, timed = static_cast<bool>(options_.timing)](
                                  const httplib::Request& req, httplib::Response& res) {
        const bool refused = refusedUnreadBody(req, res);
        if (!refused) {
            const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
            if (latency.count() > 0)
                std::this_thread::sleep_for(latency);
            holdIfHeld(req.path, req.local_port, req.remote_port);
        }
        if (timed)
            requestBegan = std::chrono::steady_clock::now();
        const bool faulted = !refused && answeredByFault(req.path, res);
        return refused || faulted ? httplib::Server::HandlerResponse::Handled
                                  : httplib::Server::HandlerResponse::Unhandled;
    });
    // The log line goes out just before the answer does: a client that asks again once answered
    // (on another connection, served by another worker) then finds its requests logged in the
    // order it made them. The path only: queries can carry tokens and signatures.
    s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (options_.log)
            options_.log(req.method + " " + req.path + " " +
                         (LocalServer::resettingThisConnection() ? std::string("reset") : std::to_string(res.status)));
    });
    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (options_.timing && requestBegan != std::chrono::steady_clock::time_point{}) {
            const auto handling = std::chrono::steady_clock::now() - requestBegan;
            requestBegan = {};
            options_.timing({req.method, req.path, res.status, handling});
        }
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        fail(res, 500, "internal error");
    });
    s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty())
            return;
        fail(res, res.status, res.status == 404 ? "no such endpoint: " + req.path : "request refused");
        // Refused by the library itself: what follows on the connection (a header it did not
        // read, a body) must not be taken for the next request.
        res.set_header("Connection", "close");
    });

    // The catalogue, the recommendations and the audience segments: one JSON file per
    // endpoint path below data/<service>. A folder's "_default.json" answers for any name in
    // it that has no file of its own (recommendation modules, segment look-ups).
    for (const std::string service : {"catalogue", "recs", "segments"}) {
        auto serve = [this, service](const httplib::Request& req, httplib::Response& res) {
            // The raw target, decoded once segment by segment: an encoded "/" stays inside its segment.
            auto raw = req.target.substr(0, req.target.find('?')).substr(service.size() + 2);
            if (service == "catalogue" && !options_.channelFilter && req.has_param("channel")) {
                httplib::Request unfiltered = req;
                unfiltered.params.erase("channel");
                if (catalogue_->answer(raw, unfiltered, res, baseURL()))
                    return;
            } else if (service == "catalogue" && catalogue_->answer(raw, req, res, baseURL())) {
                return;
            }
            if (service == "catalogue" && !options_.serviceMessages && raw == "v2/messages")
                return res.set_content("[]", "application/json");
            auto root = options_.dataDir / service;
            auto file = safeFileBelow(root, raw, ".json");
            if (!file)
                return fail(res, 400, "bad " + service + " path");
            auto body = readFile(*file);
            if (!body)
                body = readFile(file->parent_path() / "_default.json");
            if (!body)
                return fail(res, 404, "no such " + service + " entry: " + raw);
            if (service == "recs" && !req.body.empty())
                body = withoutRequestedShows(*body, req.body, options_.dataDir / "catalogue" / "v2" / "show");
            setJSON(res, withBaseURL(std::move(*body), baseURL()));
        };
        s.Get("/" + service + "/(.+)", serve);
        if (service == "catalogue") {
            // The catalogue also answers at the root of the host, as the app's catalogue
            // context names just a host (the token signer lives there too).
            auto atRoot = [serve](const httplib::Request& req, httplib::Response& res) {
                httplib::Request inner = req;
                inner.target = "/catalogue" + req.target;
                serve(inner, res);
            };
            s.Get(R"(/(v2|v3)/.+)", atRoot);
        }
        if (service != "catalogue")
            onBody(s, "POST", "/" + service + "/(.+)", serve);
    }

    // Generated images: /images/<name>?width=W&height=H (160 × 90 by default).
    s.Get(R"(/images/(.+))", [](const httplib::Request& req, httplib::Response& res) {
        auto png = solidPNG(dimension(req, "width", 160), dimension(req, "height", 90), req.matches[1].str());
        if (!png)
            return fail(res, 400, "width and height must be whole numbers from 1 to 2048");
        res.set_content(*png, "image/png");
    });

    identity_->mount(s);
    playback_->mount(s);
    userData_->mount(s);
    search_->mount(s, [this] { return baseURL(); });
    staticContent_->mount(s);

    s.Get("/remote-config", [this](const httplib::Request&, httplib::Response& res) {
        auto body = readFile(options_.dataDir / "remote-config.json");
        if (!body)
            return fail(res, 404, "no remote configuration");
        res.set_content(*body, "application/json");
    });

    // Analytics collectors accept every hit; /_hits/<collector> reads them back.
    auto collect = [this](const httplib::Request& req, httplib::Response& res) {
        collectors_.record(req.matches[1].str(),
                           {req.method, req.target, req.get_header_value("Content-Type"), req.body});
        res.status = 200;
        res.set_content("{}", "application/json");
    };
    s.Get(R"(/collect/([A-Za-z0-9_-]+)(/.*)?)", collect);
    onBody(s, "POST", R"(/collect/([A-Za-z0-9_-]+)(/.*)?)", collect);
    s.Get(R"(/_hits/([A-Za-z0-9_-]+))", [this](const httplib::Request& req, httplib::Response& res) {
        platform::AnyList list;
        // The body stays the list it always was; what the window let go of is told beside it.
        res.set_header("Dropped-Hits", std::to_string(collectors_.dropped(req.matches[1].str())));
        for (const auto& hit : collectors_.hits(req.matches[1].str())) {
            platform::AnyMap entry;
            entry.set("method", hit.method);
            entry.set("target", hit.target);
            entry.set("contentType", hit.contentType);
            entry.set("body", hit.body);
            list.push_back(entry);
        }
        res.set_content(platform::json::jsonString(platform::AnyValue(list)).value_or("[]"),
                        "application/json");
    });

    // Last: a body sent where no route reads one is still read through the cap.
    refuseUnreadBodies(s);
}

} // namespace services
