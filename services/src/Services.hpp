#pragma once
// The local services on 127.0.0.1: the catalogue (from a sample catalogue on disk), generated
// images, remote configuration and the analytics collectors. Tests start them in-process on
// port 0; the velk-services program and the app's main job do the same on a chosen port.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/ConnectedSockets.hpp"
#include "services/src/CatalogueService.hpp"
#include "services/src/HttpForward.hpp"
#include "services/src/Collectors.hpp"
#include "services/src/IdentityService.hpp"
#include "services/src/PlaybackService.hpp"
#include "services/src/SearchService.hpp"
#include "services/src/StateFolder.hpp"
#include "services/src/StaticContentService.hpp"
#include "services/src/UserDataService.hpp"

namespace services {

class LocalServer;

struct RequestTiming {
    std::string method;
    // The path only, as logged.
    std::string path;
    int status = 0;
    std::chrono::nanoseconds handling{0};
};

// Requests of one route held back, as behind a slow back end: those whose path begins with
// pathPrefix ("/v2/remap/") wait `hold` before they are handled (after any set latency).
struct HeldRoute {
    std::string pathPrefix;
    std::chrono::milliseconds hold{0};
};

// What a faulty route answers instead of its own answer, as a failing back end or network would.
enum class Fault {
    // 500 with the services' JSON refusal.
    serverError,
    // 200 with an HTML page: a body that is not the route's JSON.
    notJSON,
    // No answer: the connection is reset once the request is in.
    reset,
};
// "500", "garbage", "reset" (the program's --fault values); none for another text.
std::optional<Fault> faultNamed(const std::string& name);

// Requests whose path begins with pathPrefix ("/identity/accounts.logout") get the fault, every
// time, after any set latency and hold; the route's own work is not done.
struct FaultyRoute {
    std::string pathPrefix;
    Fault fault = Fault::serverError;
};

struct Options {
    // 0 picks a free port.
    int port = 0;
    // The sample catalogue and the other served files.
    std::filesystem::path dataDir = VELK_SERVICES_DATA_DIR;
    // Where state is kept between runs; none is defaultStateFolder("velk-services").
    std::filesystem::path stateDir;
    // Largest size of the state database in 4 KiB pages; 0 leaves it to the disk.
    std::int64_t maxStatePages = 0;
    // Called at named points inside user-data writes (tests stop the process there).
    std::function<void(const char*)> faultPoint;
    // Signs the user ids and identity tokens the identity service hands out.
    std::string identityKey = "local-identity-signing-key";
    // Shared with the app: signs playback-token requests (27 ASCII letters).
    std::string signingKey = "VelkLocalPlaybackSigningKey";
    // How long a user-data access token lasts, in seconds.
    double userDataTokenLife = 3600;
    // Every request waits this long before it is handled, as over a real network; each
    // request waits on its own, so requests in parallel are not queued behind each other.
    std::chrono::milliseconds latency{0};
    // Routes whose answers are held longer (the first matching entry holds); stop() ends the
    // holds at once.
    std::vector<HeldRoute> held;
    // Routes that fail (the first matching entry holds).
    std::vector<FaultyRoute> faulty;
    // How long an idle connection stays open for its next request, in seconds (it holds a
    // worker meanwhile); stop() does not wait for it.
    int keepAlive = 1;
    // Requests served at once: slow clients beside each other do not keep the others waiting.
    int workerThreads = 32;
    // Seconds a client has to send a whole request header.
    double headerDeadline = 10;
    // The catalogue's service messages ("v2/messages"); false answers none, for scripted roads
    // that do not answer the alert a rails screen shows.
    bool serviceMessages = true;
    // False: the catalogue and the search answer a child's request as an adult's, every
    // channel's entries included (the "channel" query and the search's tag filter are not
    // applied), as a back end that answers more than it was asked for. Tests of the app's own
    // narrowing.
    bool channelFilter = true;
    // The window of latest hits each analytics collector keeps, in hits and in bytes (targets
    // and bodies); the oldest go first, counted in the read-back's "Dropped-Hits" header.
    std::size_t collectorHitLimit = 1000;
    std::size_t collectorByteLimit = 256 * 1024;
    // The latest answered search queries and click events kept for read-back, the same way.
    std::size_t searchLogLimit = 1000;
    // One line per request; none logs nothing.
    std::function<void(const std::string&)> log;
    // Told of each request once its answer is written, with the time the services spent on it:
    // from its header read (after the set latency) to its answer sent. For measuring; called
    // on the worker that served it.
    std::function<void(const RequestTiming&)> timing;
};

class Services {
public:
    explicit Services(Options options);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Binds to 127.0.0.1 and serves on a thread of its own; false with a reason when it cannot
    // (the state folder is in use by another owner, of this process or another; the state
    // database cannot be opened or written; the port is taken). The state folder is taken when
    // the services are made (a folder in use is then neither read nor written) and given up by
    // stop(); a start after a stop takes it again.
    bool start(std::string* error = nullptr);
    void stop();

    int port() const { return port_; }
    // "http://127.0.0.1:<port>", no trailing "/".
    std::string baseURL() const;

    const Collectors& collectors() const { return collectors_; }
    const SearchService& search() const { return *search_; }
    // The token signer and streams (tests mint tokens with it).
    const PlaybackService& playback() const { return *playback_; }
    // The identity service (tests count the sessions it holds).
    const IdentityService& identity() const { return *identity_; }

    // Requests now waiting out the hold of their route whose client still waits for the answer:
    // one that gave up (a cancelled request closes its connection) no longer counts, though its
    // worker waits the hold out.
    std::size_t heldNow();
    // Ends the holds now being waited out (later requests are held again): a test releases a
    // held answer when its case is ready for it instead of waiting the hold out.
    void releaseHeld();

private:
    void routes();
    // Waits out the hold of the first held route matching path, for the request on the
    // connection between the two ports; stop() ends the wait.
    void holdIfHeld(const std::string& path, int serverPort, int clientPort);
    // Gives the fault of the first faulty route matching path, if any; true when it did.
    bool answeredByFault(const std::string& path, httplib::Response& res) const;

    // Takes the state folder; the refusal's reason when another owner holds it or its lock
    // cannot be taken, else empty.
    std::string takeStateFolder();

    Options options_;
    std::filesystem::path stateFolder_;
    // Taken before anything reads the folder, held until stop(): one owner at a time.
    FolderLock stateLock_;
    std::string stateInUse_;
    std::unique_ptr<LocalServer> server_;
    std::thread thread_;
    // The server makes its workers once it listens: start() returns when they are there, so
    // that making them does not run beside the first requests.
    std::atomic<bool> workersMade_{false};
    int port_ = 0;
    Collectors collectors_;
    std::unique_ptr<CatalogueService> catalogue_;
    std::unique_ptr<IdentityService> identity_;
    std::unique_ptr<PlaybackService> playback_;
    std::unique_ptr<UserDataService> userData_;
    std::unique_ptr<SearchService> search_;
    std::unique_ptr<StaticContentService> staticContent_;
    std::mutex holdMutex_;
    std::condition_variable holdEnded_;
    // The connections of the requests now held; a release forgets them at once.
    std::map<std::uint64_t, platform::HeldConnection> held_;
    std::uint64_t nextHeld_ = 0;
    std::size_t releases_ = 0;
    bool stopping_ = false;
};

} // namespace services
