#include "platform/net/URLSession.hpp"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/core/Fatal.hpp"
// The session's own delivery queue runs its blocks as that queue, so the debug check for
// blocking waits and isCurrent() see it as dispatch's own queues are seen.
#include "platform/dispatch/Internal.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/net/CurlLibrary.hpp"
#include "platform/net/HTTPCacheRules.hpp"
#include "platform/net/Reachability.hpp"
#include "platform/net/URLError.hpp"

namespace platform::net {

// ---------------------------------------------------------------------------
// Task state shared by the task object, the engine and the delivery block.

struct TaskCore {
    std::uint64_t id = 0;
    URLRequest originalRequest;
    // What goes on the wire when it is not the original: the original plus the conditional
    // fields of a revalidation.
    std::optional<URLRequest> sentRequest;
    URLSession::CompletionHandler completion;
    std::shared_ptr<URLSession::Engine> engine;

    // Set by whoever hands the task its answer first (engine, cache or cancel).
    std::atomic<bool> claimed{false};
    // Set by a publisher's cancel: the handler is not called at all.
    std::atomic<bool> silenced{false};

    std::optional<CachedURLResponse> revalidating;
    bool storeAnswer = false;

    // When it began to wait on its answer (resumed), until the answer is in hand; under
    // waitingMutex().
    std::optional<std::chrono::steady_clock::time_point> waitingSince;

    mutable std::mutex mutex;
    URLSessionDataTask::State state = URLSessionDataTask::State::suspended;
    std::shared_ptr<const URLResponse> response;
    std::optional<Error> error;
};

namespace {

// Tasks started in any session whose completion has not finished running, and blocks waiting
// on a session's own queue (the device shell waits for none before it calls the app idle).
std::atomic<std::size_t> tasksInFlight{0};

// Woken when the last task in flight ends. Never destroyed: tasks end while statics go.
std::mutex& inFlightMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::condition_variable& noneInFlight() {
    static auto* ended = new std::condition_variable;
    return *ended;
}

void leaveInFlight() {
    if (tasksInFlight.fetch_sub(1) == 1) {
        // Under the lock, so a waiter that just found some in flight is already waiting.
        std::lock_guard lock(inFlightMutex());
        noneInFlight().notify_all();
    }
}

// The real times at which the tasks now waiting on their answers were resumed (the device
// shell stops waiting on an answer held longer than its bound). Never destroyed, as the engines.
std::mutex& waitingMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::multiset<std::chrono::steady_clock::time_point>& waitingTimes() {
    static auto* times = new std::multiset<std::chrono::steady_clock::time_point>;
    return *times;
}

void beginWaiting(TaskCore& core) {
    std::lock_guard lock(waitingMutex());
    if (core.waitingSince)
        return;
    core.waitingSince = std::chrono::steady_clock::now();
    waitingTimes().insert(*core.waitingSince);
}

void endWaiting(TaskCore& core) {
    std::lock_guard lock(waitingMutex());
    if (!core.waitingSince)
        return;
    if (auto at = waitingTimes().find(*core.waitingSince); at != waitingTimes().end())
        waitingTimes().erase(at);
    core.waitingSince.reset();
}

// Every session's engine, for the drain at the end of the process. Never destroyed: transfer
// threads may still look at it while the process exits.
std::mutex& enginesMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::vector<std::weak_ptr<URLSession::Engine>>& allEngines() {
    static auto* engines = new std::vector<std::weak_ptr<URLSession::Engine>>;
    return *engines;
}

URLError::Code mapCurlError(CURLcode code) {
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return URLError::timedOut;
    case CURLE_COULDNT_CONNECT:
        return URLError::cannotConnectToHost;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return URLError::cannotFindHost;
    case CURLE_URL_MALFORMAT:
        return URLError::badURL;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return URLError::unsupportedURL;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_HTTP3:
        return URLError::networkConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS:
        return URLError::httpTooManyRedirects;
    case CURLE_WEIRD_SERVER_REPLY:
        return URLError::cannotParseResponse;
    case CURLE_BAD_CONTENT_ENCODING:
        return URLError::cannotDecodeContentData;
    case CURLE_FILESIZE_EXCEEDED:
        return URLError::dataLengthExceedsMaximum;
    case CURLE_LOGIN_DENIED:
        return URLError::userAuthenticationRequired;
    case CURLE_PEER_FAILED_VERIFICATION:
        return URLError::serverCertificateUntrusted;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return URLError::secureConnectionFailed;
    case CURLE_ABORTED_BY_CALLBACK:
        return URLError::cancelled;
    default:
        return URLError::unknown;
    }
}

bool isSafeMethod(const std::string& m) {
    return m == "GET" || m == "HEAD" || m == "OPTIONS" || m == "TRACE";
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

// Wakes the engine's poll from other threads; outlives the multi handle.
struct Waker {
    std::mutex mutex;
    CURLM* multi = nullptr;
    const CurlFunctions* curl = nullptr;
    void wake() {
        std::lock_guard lock(mutex);
        if (multi)
            curl->multi_wakeup(multi);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The engine: one multi handle, one thread.

struct URLSession::Engine : std::enable_shared_from_this<URLSession::Engine> {
    struct Transfer {
        Engine* engine = nullptr;
        std::shared_ptr<TaskCore> core;
        CURL* easy = nullptr;
        // A GET without a body: its handle can carry the next such request without a reset.
        bool plainGet = false;
        curl_slist* headerList = nullptr;
        std::string url;
        std::string body;
        Data received;
        int status = 0;
        std::string version = "HTTP/1.1";
        HTTPHeaderFields headers;
        std::string lastHeaderName;
        TimeInterval started = 0;
        TimeInterval lastActivity = 0;
        curl_off_t seenDown = 0, seenUp = 0;
        TimeInterval idleTimeout = 0;
        TimeInterval resourceTimeout = 0;
        char errorBuffer[CURL_ERROR_SIZE] = {0};
    };

    enum class CommandKind { add, cancel };
    struct Command {
        CommandKind kind;
        std::shared_ptr<TaskCore> core;
        // A cancel counted in flight until it has been carried out.
        bool inFlight = false;
    };

    URLSessionConfiguration config;
    std::shared_ptr<dispatch::DispatchQueue> queue;
    // The queue is the session's own: its blocks run on this engine's thread.
    const bool ownQueue;
    std::shared_ptr<Waker> waker = std::make_shared<Waker>();

    // One lock for what other threads hand the engine; the engine takes it once per turn.
    std::mutex mutex;
    std::vector<Command> commands;
    std::deque<dispatch::Block> blocks; // for the own queue
    bool finishing = false;
    bool cancelAll = false;
    bool cancelRunning = false; // once, for the drain at the end of the process
    bool stopped = false;
    bool threadStarted = false;
    // The engine is about to wait for the network (or waits): a hand-over must wake it, once.
    bool polling = false;
    bool woken = false;
    std::atomic<bool> finishingFlag{false};
    std::atomic<std::size_t> running{0};

    // Set by the engine's thread once libcurl is open, under `mutex`: other threads read them
    // under it to wake the thread. Without libcurl they stay null and every task fails.
    const CurlFunctions* curl = nullptr;
    CURLM* multi = nullptr;
    // Wakes the thread while it waits without libcurl.
    std::condition_variable withoutLibrary;

    // Engine thread only.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
    struct IdleHandle {
        CURL* easy;
        // Last used for a plain GET, so set up as the next plain GET needs but for its own fields.
        bool plainGet;
    };
    std::vector<IdleHandle> idleHandles;
    std::weak_ptr<Clock> watchedClock;
    int clockListener = 0;
    // The clock port as read at the start of the turn.
    std::shared_ptr<Clock> clock;
    // Answers for the own queue found during this turn, run at its end.
    struct Answer {
        std::shared_ptr<TaskCore> core;
        std::optional<Data> data;
        std::shared_ptr<const URLResponse> response;
        std::optional<Error> error;
    };
    std::vector<Answer> ready;
    // What a turn took over from other threads. Held here, not on the thread's stack: the engine
    // thread is detached and may still run as the process exits, and what it holds must stay
    // reachable from the engine for the leak check at exit.
    std::vector<Command> turnCommands;
    std::deque<dispatch::Block> turnBlocks;

    Engine(URLSessionConfiguration c, std::shared_ptr<dispatch::DispatchQueue> q, bool own)
        : config(std::move(c)), queue(std::move(q)), ownQueue(own) {}

    // Engine thread: the multi handle, once libcurl is open (the thread waits for it there).
    bool openMulti() {
        const CurlLibrary& library = CurlLibrary::shared();
        if (!library.usable())
            return false;
        const CurlFunctions* functions = &library.functions();
        CURLM* made = functions->multi_init();
        functions->multi_setopt(made, CURLMOPT_MAX_HOST_CONNECTIONS, config.httpMaximumConnectionsPerHost);
        // libcurl keeps four idle connections per transfer it holds; a finished transfer leaves the
        // multi handle before the next one joins, so that bound would close kept connections
        // between requests and every burst would connect again.
        functions->multi_setopt(made, CURLMOPT_MAXCONNECTS, std::max(16L, 4 * config.httpMaximumConnectionsPerHost));
        functions->multi_setopt(made, CURLMOPT_PIPELINING, static_cast<long>(CURLPIPE_MULTIPLEX));
        {
            std::lock_guard lock(mutex);
            curl = functions;
            multi = made;
        }
        std::lock_guard lock(waker->mutex);
        waker->curl = functions;
        waker->multi = made;
        return true;
    }

    // ---- any thread -------------------------------------------------------

    bool onEngineThread() const;

    // Hands the task its answer on the delivery queue, once. Found by the engine for its own
    // queue, the answer runs at the end of the engine's turn, on its thread.
    void deliver(const std::shared_ptr<TaskCore>& core, std::optional<Data> data,
                 std::shared_ptr<const URLResponse> response, std::optional<Error> error) {
        if (core->claimed.exchange(true))
            return;
        endWaiting(*core);
        running.fetch_sub(1);
        Answer answer{core, std::move(data), std::move(response), std::move(error)};
        if (ownQueue && onEngineThread())
            ready.push_back(std::move(answer));
        else
            queue->async([answer = std::move(answer)]() mutable { complete(answer); });
    }

    // Runs on the delivery queue.
    static void complete(Answer& a) {
        URLSession::CompletionHandler completion;
        {
            std::lock_guard lock(a.core->mutex);
            a.core->state = URLSessionDataTask::State::completed;
            a.core->response = a.response;
            a.core->error = a.error;
            completion = std::move(a.core->completion);
            a.core->completion = nullptr;
            a.core->engine.reset();
        }
        if (completion && !a.core->silenced.load())
            completion(std::move(a.data), std::move(a.response), std::move(a.error));
        completion = nullptr;
        leaveInFlight();
    }

    void fail(const std::shared_ptr<TaskCore>& core, URLError error) {
        deliver(core, std::nullopt, nullptr, Error(std::move(error)));
    }

    // Lock held. Called from the engine's own thread it needs no wake: the engine looks
    // at its hand-overs before it waits.
    void wakeLocked() {
        if (polling && !woken && !onEngineThread()) {
            woken = true;
            wakeThreadLocked();
        }
    }

    // Lock held. Before the thread has its multi handle it has not waited yet: it looks at its
    // hand-overs first.
    void wakeThreadLocked() {
        if (multi)
            curl->multi_wakeup(multi);
        else
            withoutLibrary.notify_all();
    }

    // A block of the own queue; false once the engine has ended (the queue then runs it elsewhere).
    bool post(dispatch::Block& block) {
        std::lock_guard lock(mutex);
        if (stopped)
            return false;
        blocks.push_back(std::move(block));
        ensureThreadLocked();
        wakeLocked();
        return true;
    }

    static bool wellFormed(const HTTPHeaderFields& fields) {
        auto clean = [](const std::string& text) {
            return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
        };
        for (const auto& [name, value] : fields)
            if (!clean(name) || !clean(value))
                return false;
        return true;
    }

    // The task is counted as running by now.
    void start(const std::shared_ptr<TaskCore>& core) {
        const URLRequest& req = core->originalRequest;
        if (!req.url) {
            fail(core, URLError(URLError::badURL));
            return;
        }
        const Url& url = *req.url;
        const std::string scheme = url.scheme().value_or("");
        if (scheme != "http" && scheme != "https") {
            fail(core, URLError(scheme.empty() ? URLError::badURL : URLError::unsupportedURL, url));
            return;
        }
        if (const auto host = url.host(); !host || host->empty()) {
            fail(core, URLError(URLError::badURL, url));
            return;
        }
        // A line break or NUL in a header field would let a value add fields of its own.
        if (!wellFormed(req.allHTTPHeaderFields) || !wellFormed(config.httpAdditionalHeaders)) {
            fail(core, URLError(URLError::badURL, url));
            return;
        }
        if (!NetworkConditions::isReachable()) {
            fail(core, URLError(URLError::notConnectedToInternet, url));
            return;
        }
        // Tasks of an invalidated session end at once, cancelled.
        if (finishingFlag.load() || applyCache(core)) {
            if (!core->claimed.load())
                fail(core, URLError(URLError::cancelled, url));
            return;
        }
        {
            std::lock_guard lock(mutex);
            if (!stopped && !finishing) {
                commands.push_back({CommandKind::add, core, false});
                ensureThreadLocked();
                wakeLocked();
                return;
            }
        }
        fail(core, URLError(URLError::cancelled, url));
    }

    // Answers from the cache where the policy allows; true when the task is answered.
    bool applyCache(const std::shared_ptr<TaskCore>& core) {
        const URLRequest& req = core->originalRequest;
        const auto& cache = config.urlCache;
        if (!cache || req.httpMethod != "GET")
            return false;
        CachePolicy policy = req.cachePolicy == CachePolicy::useProtocolCachePolicy
                                 ? config.requestCachePolicy
                                 : req.cachePolicy;
        const cache::CacheControl reqCC = cache::CacheControl::of(req.allHTTPHeaderFields);
        if (reqCC.noStore)
            return false;
        core->storeAnswer = true;
        // A caller that validates by itself handles its 304 itself.
        if (req.value("If-None-Match") || req.value("If-Modified-Since") || req.value("Range"))
            return false;
        if (policy == CachePolicy::reloadIgnoringLocalCacheData)
            return false;
        auto entry = cache->cachedResponse(req);
        if (policy == CachePolicy::returnCacheDataElseLoad ||
            policy == CachePolicy::returnCacheDataDontLoad) {
            if (entry) {
                deliver(core, entry->data, entry->response, std::nullopt);
                return true;
            }
            if (policy == CachePolicy::returnCacheDataDontLoad) {
                fail(core, URLError(URLError::resourceUnavailable, *req.url));
                return true;
            }
            return false;
        }
        if (!entry)
            return false;
        const auto& resHeaders = entry->response->allHeaderFields();
        const cache::CacheControl resCC = cache::CacheControl::of(resHeaders);
        const TimeInterval age = entry->currentAge();
        bool fresh = age < entry->freshnessLifetime();
        if (reqCC.maxAge && age > static_cast<TimeInterval>(*reqCC.maxAge))
            fresh = false;
        if (fresh && !reqCC.noCache && !resCC.noCache) {
            deliver(core, entry->data, entry->response, std::nullopt);
            return true;
        }
        if (cache::hasValidators(resHeaders)) {
            core->sentRequest = req;
            if (auto etag = resHeaders.value("ETag"))
                core->sentRequest->setValue(*etag, "If-None-Match");
            if (auto lm = resHeaders.value("Last-Modified"))
                core->sentRequest->setValue(*lm, "If-Modified-Since");
            core->revalidating = std::move(entry);
        }
        return false;
    }

    void cancel(const std::shared_ptr<TaskCore>& core) {
        const std::optional<Url> url = core->originalRequest.url;
        if (core->claimed.load())
            return;
        {
            std::lock_guard lock(core->mutex);
            if (core->state == URLSessionDataTask::State::suspended) {
                running.fetch_add(1); // a suspended task still gets its cancelled answer
                tasksInFlight.fetch_add(1);
            }
            if (core->state != URLSessionDataTask::State::completed)
                core->state = URLSessionDataTask::State::canceling;
        }
        // The task stays in flight until the engine has let go of its transfer (its connection
        // closed), counted before the cancelled answer can run: a waiter that sees none in
        // flight finds the server's end of it closed too.
        bool letGoCounted = false;
        {
            std::lock_guard lock(mutex);
            if (!stopped && threadStarted) {
                tasksInFlight.fetch_add(1);
                letGoCounted = true;
            }
        }
        fail(core, URLError(URLError::cancelled, url));
        {
            std::lock_guard lock(mutex);
            if (!stopped) {
                commands.push_back({CommandKind::cancel, core, letGoCounted});
                wakeLocked();
                return;
            }
        }
        if (letGoCounted)
            leaveInFlight();
    }

    void finishTasks(bool cancelRunning) {
        std::lock_guard lock(mutex);
        finishing = true;
        finishingFlag.store(true);
        cancelAll = cancelAll || cancelRunning;
        if (!threadStarted)
            stopped = true;
        woken = true;
        wakeThreadLocked();
    }

    // Cancels the transfers running now, on the engine's next turn; the session stays open.
    void cancelRunningTasks() {
        std::lock_guard lock(mutex);
        if (!threadStarted || stopped)
            return;
        cancelRunning = true;
        woken = true;
        wakeThreadLocked();
    }

    // Withdraws a cancel the drain asked for and the thread has not taken yet: once the drain
    // has ended, a task started afterwards must not be caught by it.
    void withdrawRunningCancel() {
        std::lock_guard lock(mutex);
        cancelRunning = false;
    }

    void ensureThreadLocked() {
        if (threadStarted)
            return;
        threadStarted = true;
        // The thread keeps the engine alive until it has finished its transfers.
        std::thread([self = shared_from_this()] { self->run(); }).detach();
    }

    ~Engine() {
        {
            std::lock_guard lock(waker->mutex);
            waker->multi = nullptr;
        }
        for (auto& [easy, t] : transfers) {
            curl->multi_remove_handle(multi, easy);
            curl->slist_free_all(t->headerList);
            curl->easy_cleanup(easy);
        }
        for (const IdleHandle& idle : idleHandles)
            curl->easy_cleanup(idle.easy);
        if (multi)
            curl->multi_cleanup(multi);
    }

    // ---- engine thread ----------------------------------------------------

    void run();
    // Without libcurl: every task fails, the own queue's blocks still run.
    void runWithoutLibrary();

    // Runs blocks of the own queue as that queue.
    void runBlocks(std::deque<dispatch::Block>& posted) {
        if (posted.empty() && ready.empty())
            return;
        dispatch::detail::CurrentQueueScope scope(queue.get());
        for (auto& block : posted) {
            block();
            block = nullptr;
        }
        posted.clear();
        // Answers run one by one; one may hand the engine more (a new task, a cancel).
        for (std::size_t i = 0; i < ready.size(); ++i) {
            Answer answer = std::move(ready[i]);
            complete(answer);
        }
        ready.clear();
    }

    void watchClock() {
        clock = Clock::shared();
        if (clock == watchedClock.lock())
            return;
        unwatchClock();
        watchedClock = clock;
        if (auto manual = std::dynamic_pointer_cast<ManualClock>(clock))
            clockListener = manual->addListener([w = waker] { w->wake(); });
    }

    void unwatchClock() {
        if (clockListener)
            if (auto manual = std::dynamic_pointer_cast<ManualClock>(watchedClock.lock()))
                manual->removeListener(clockListener);
        clockListener = 0;
        watchedClock.reset();
    }

    int pollTimeoutMs() {
        long curlTimeout = -1;
        curl->multi_timeout(multi, &curlTimeout);
        long ms = curlTimeout < 0 ? 1000 : std::min(curlTimeout, 1000L);
        if (!clock->isManual() && !transfers.empty()) {
            const TimeInterval now = clock->monotonicNow();
            for (auto& [easy, t] : transfers) {
                TimeInterval due = 1e18;
                if (t->idleTimeout > 0)
                    due = std::min(due, t->lastActivity + t->idleTimeout);
                if (t->resourceTimeout > 0)
                    due = std::min(due, t->started + t->resourceTimeout);
                const long left = static_cast<long>(std::ceil(std::max(0.0, due - now) * 1000.0));
                ms = std::min(ms, left);
            }
        }
        return static_cast<int>(std::max(0L, ms));
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t len = size * n;
        std::string_view line(data, len);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new answer (after a redirect or an interim 1xx) replaces the fields.
            t->headers = HTTPHeaderFields();
            t->lastHeaderName.clear();
            const std::size_t sp = line.find(' ');
            t->version = std::string(trimmed(line.substr(0, sp)));
            if (sp != std::string_view::npos)
                t->status = std::atoi(std::string(line.substr(sp + 1, 3)).c_str());
            return len;
        }
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            if (!t->lastHeaderName.empty()) {
                auto v = t->headers.value(t->lastHeaderName).value_or("");
                v += ' ';
                v += trimmed(line);
                t->headers.setValue(std::move(v), t->lastHeaderName);
            }
            return len;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return len;
        const std::string_view name = trimmed(line.substr(0, colon));
        const std::string_view value = trimmed(line.substr(colon + 1));
        t->headers.addValue(value, name, ", ");
        t->lastHeaderName.assign(name);
        return len;
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        t->received.append(data, size * n);
        return size * n;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow) {
        auto* t = static_cast<Transfer*>(user);
        if (dlnow != t->seenDown || ulnow != t->seenUp) {
            t->seenDown = dlnow;
            t->seenUp = ulnow;
            t->lastActivity = t->engine->clock->monotonicNow();
        }
        return 0;
    }

    // A kept handle, reset unless it and the request are both plain GETs: those differ only in
    // the fields add() sets for every request. Otherwise a new one.
    std::pair<CURL*, bool> takeHandle(bool plainGet) {
        if (!idleHandles.empty()) {
            const IdleHandle idle = idleHandles.back();
            idleHandles.pop_back();
            if (plainGet && idle.plainGet)
                return {idle.easy, true};
            curl->easy_reset(idle.easy);
            return {idle.easy, false};
        }
        return {curl->easy_init(), false};
    }

    void add(const std::shared_ptr<TaskCore>& core) {
        if (core->claimed.load())
            return; // cancelled before it reached the wire
        auto t = std::make_unique<Transfer>();
        t->engine = this;
        t->core = core;
        const URLRequest& req = core->sentRequest ? *core->sentRequest : core->originalRequest;
        t->url = req.urlString();
        t->plainGet = (req.httpMethod.empty() || req.httpMethod == "GET") && !req.httpBody;
        const auto [e, setUp] = takeHandle(t->plainGet);
        t->easy = e;
        curl->easy_setopt(e, CURLOPT_URL, t->url.c_str());
        curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl->easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl->easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        if (!setUp) {
            curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            // Paths go out exactly as built: no dot-segment squashing.
            curl->easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
            curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl->easy_setopt(e, CURLOPT_MAXREDIRS, 16L);
            curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            // Every encoding curl can decode is offered and decoded.
            curl->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
            curl->easy_setopt(e, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
            curl->easy_setopt(e, CURLOPT_TCP_KEEPALIVE, 1L);
            curl->easy_setopt(e, CURLOPT_HEADERFUNCTION, &Engine::onHeader);
            curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Engine::onBody);
            curl->easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Engine::onProgress);
            curl->easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        }

        const std::string method = req.httpMethod.empty() ? std::string("GET") : req.httpMethod;
        if (req.httpBody)
            t->body = std::string(req.httpBody->view());
        // Whether libcurl sends the request with a body (maybe empty), and so would add a form
        // content type of its own.
        bool sendsBody = false;
        if (method == "HEAD") {
            curl->easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (method == "POST") {
            curl->easy_setopt(e, CURLOPT_POST, 1L);
            curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
            curl->easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
            sendsBody = true;
        } else {
            // PUT and PATCH carry "Content-Length: 0" when they have no body, as user agents
            // should; without it a server may wait for a body until the connection closes.
            if (req.httpBody || method == "PUT" || method == "PATCH") {
                curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
                curl->easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
                sendsBody = true;
            }
            if (method != "GET" || req.httpBody)
                curl->easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
            else
                curl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }

        HTTPHeaderFields fields = req.allHTTPHeaderFields;
        for (const auto& [name, value] : config.httpAdditionalHeaders)
            if (!fields.contains(name))
                fields.setValue(value, name);
        auto append = [&](const std::string& line) {
            t->headerList = curl->slist_append(t->headerList, line.c_str());
        };
        for (const auto& [name, value] : fields)
            append(value.empty() ? name + ";" : name + ": " + value);
        // No fields the caller did not ask for: no form content type, no 100-continue round trip
        // (libcurl asks for one only before a body).
        if (sendsBody && !fields.contains("Content-Type"))
            append("Content-Type:");
        if (sendsBody && !fields.contains("Expect"))
            append("Expect:");
        curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

        const TimeInterval now = clock->monotonicNow();
        t->started = now;
        t->lastActivity = now;
        t->idleTimeout = req.timeoutInterval.value_or(config.timeoutIntervalForRequest);
        t->resourceTimeout = config.timeoutIntervalForResource;
        {
            std::lock_guard lock(core->mutex);
            if (core->state == URLSessionDataTask::State::suspended)
                core->state = URLSessionDataTask::State::running;
        }
        curl->multi_add_handle(multi, e);
        transfers.emplace(e, std::move(t));
    }

    void recycle(CURL* easy) {
        auto it = transfers.find(easy);
        if (it == transfers.end())
            return;
        curl->multi_remove_handle(multi, easy);
        // The list goes with the transfer; a handle kept without a reset must not point at it.
        curl->easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
        curl->slist_free_all(it->second->headerList);
        const bool plainGet = it->second->plainGet;
        transfers.erase(it);
        if (idleHandles.size() < 32)
            idleHandles.push_back({easy, plainGet});
        else
            curl->easy_cleanup(easy);
    }

    void drop(const std::shared_ptr<TaskCore>& core) {
        for (auto& [easy, t] : transfers)
            if (t->core == core) {
                recycle(easy);
                return;
            }
    }

    void checkDeadlines() {
        if (transfers.empty())
            return;
        const TimeInterval now = clock->monotonicNow();
        std::vector<CURL*> late;
        for (auto& [easy, t] : transfers) {
            const bool idle = t->idleTimeout > 0 && now - t->lastActivity >= t->idleTimeout;
            const bool whole = t->resourceTimeout > 0 && now - t->started >= t->resourceTimeout;
            if (idle || whole)
                late.push_back(easy);
        }
        for (CURL* easy : late) {
            auto core = transfers[easy]->core;
            recycle(easy);
            fail(core, URLError(URLError::timedOut, core->originalRequest.url));
        }
    }

    void finish(CURL* easy, CURLcode result) {
        auto it = transfers.find(easy);
        if (it == transfers.end())
            return;
        Transfer& t = *it->second;
        auto core = t.core;
        if (result != CURLE_OK) {
            const URLError::Code code = mapCurlError(result);
            recycle(easy);
            fail(core, URLError(code, core->originalRequest.url));
            return;
        }
        long status = 0;
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        char* effective = nullptr;
        curl->easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
        // Unredirected, the answer's address is the request's own (no need to parse it again).
        const std::optional<Url>& asked = (core->sentRequest ? *core->sentRequest : core->originalRequest).url;
        std::optional<Url> url;
        if (effective && asked && !asked->baseUrl() && asked->relativeString() == effective)
            url = asked;
        else if (effective)
            url = Url::parse(effective);
        if (!url)
            url = core->originalRequest.url;
        auto response = std::make_shared<const HTTPURLResponse>(std::move(url), static_cast<int>(status),
                                                                std::move(t.headers), std::move(t.version));
        Data body = std::move(t.received);
        recycle(easy);

        const URLRequest& req = core->originalRequest;
        const auto& cache = config.urlCache;
        if (cache) {
            if (core->revalidating && status == 304) {
                if (auto updated = cache->updateCachedResponse(req, *response)) {
                    deliver(core, updated->data, updated->response, std::nullopt);
                    return;
                }
                // The entry went away meanwhile: hand back what the server sent.
            } else if (core->storeAnswer) {
                if (!cache->storeCachedResponse(req, response, body))
                    cache->removeCachedResponse(req);
            }
            if (!isSafeMethod(req.httpMethod) && status < 400) {
                URLRequest get = req;
                get.httpMethod = "GET";
                cache->removeCachedResponse(get);
            }
        }
        deliver(core, std::move(body), std::move(response), std::nullopt);
    }
};

namespace {
// The engine whose thread this is.
thread_local const URLSession::Engine* currentEngine = nullptr;
} // namespace

bool URLSession::Engine::onEngineThread() const {
    return currentEngine == this;
}

void URLSession::Engine::run() {
    currentEngine = this;
    pthread_setname_np(pthread_self(), "URLSession");
    if (!openMulti()) {
        runWithoutLibrary();
        currentEngine = nullptr;
        return;
    }
    auto& batch = turnCommands;
    auto& posted = turnBlocks;
    for (;;) {
        watchClock();
        bool cancelEverything;
        {
            std::lock_guard lock(mutex);
            batch.swap(commands);
            posted.swap(blocks);
            cancelEverything = cancelAll || cancelRunning;
            cancelRunning = false;
            polling = false;
            woken = false;
        }
        for (auto& c : batch) {
            if (c.kind == CommandKind::add) {
                add(c.core);
            } else {
                drop(c.core);
                if (c.inFlight)
                    leaveInFlight();
            }
        }
        batch.clear();
        if (cancelEverything)
            for (auto& [easy, t] : transfers)
                cancel(t->core);
        int stillRunning = 0;
        curl->multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            finish(msg->easy_handle, msg->data.result);
        }
        checkDeadlines();
        // Blocks handed over before this turn, then this turn's answers.
        runBlocks(posted);
        {
            std::lock_guard lock(mutex);
            if (!commands.empty() || !blocks.empty())
                continue;
            if (finishing && transfers.empty()) {
                stopped = true;
                break;
            }
            polling = true;
        }
        curl->multi_poll(multi, nullptr, 0, pollTimeoutMs(), nullptr);
    }
    unwatchClock();
    clock.reset();
    currentEngine = nullptr;
}

void URLSession::Engine::runWithoutLibrary() {
    auto& batch = turnCommands;
    auto& posted = turnBlocks;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            polling = true;
            withoutLibrary.wait(lock, [&] { return !commands.empty() || !blocks.empty() || finishing; });
            polling = false;
            woken = false;
            batch.swap(commands);
            posted.swap(blocks);
            if (batch.empty() && posted.empty()) {
                stopped = true;
                break;
            }
        }
        for (auto& c : batch)
            if (c.kind == CommandKind::add)
                fail(c.core, URLError(URLError::cannotLoadFromNetwork, c.core->originalRequest.url));
            else if (c.inFlight)
                leaveInFlight();
        batch.clear();
        runBlocks(posted);
    }
}

namespace {

// A session's own delivery queue: a serial queue whose blocks the session's transfer thread
// runs between its turns on the network, so an answer reaches its completion without a hop to
// another thread. Once the session has ended, blocks still handed to it run on a plain serial
// queue of the same name (the engine ran every earlier block before it ended).
class OwnDeliveryQueue final : public dispatch::DispatchQueue,
                               public std::enable_shared_from_this<OwnDeliveryQueue> {
public:
    explicit OwnDeliveryQueue(std::string label)
        : label_(label), afterwards_(dispatch::DispatchQueue::create(std::move(label))) {
        afterwards_->forbidBlockingWaits();
    }

    void attach(const std::shared_ptr<URLSession::Engine>& engine) { engine_ = engine; }

    std::string label() const override { return label_; }
    bool isCurrent() const override {
        return dispatch::detail::isRunningQueue(this) || afterwards_->isCurrent();
    }

    void async(dispatch::Block block) override {
        // Work in flight until it has run, as dispatch counts the blocks of its own queues: the
        // device shell calls the app idle only when there is none.
        tasksInFlight.fetch_add(1);
        dispatch::Block counted = [block = std::move(block)] {
            block();
            leaveInFlight();
        };
        if (auto engine = engine_.lock(); engine && engine->post(counted))
            return;
        afterwards_->async(std::move(counted));
    }

    void sync(dispatch::Block block) override {
        if (isCurrent())
            fatal("DispatchQueue.sync onto the current serial queue \"" + label_ + "\"");
        dispatch::detail::blockUntilRun([this](dispatch::Block b) { async(std::move(b)); }, std::move(block));
    }

    void asyncAfter(TimeInterval delay, dispatch::Block block) override {
        dispatch::detail::scheduleAfter(delay, shared_from_this(), std::move(block));
    }

private:
    const std::string label_;
    const std::shared_ptr<dispatch::DispatchQueue> afterwards_;
    std::weak_ptr<URLSession::Engine> engine_;
};

} // namespace

// ---------------------------------------------------------------------------

URLSessionConfiguration URLSessionConfiguration::default_() {
    URLSessionConfiguration c;
    c.urlCache = URLCache::shared();
    return c;
}

URLSessionConfiguration URLSessionConfiguration::ephemeral() {
    URLSessionConfiguration c;
    c.urlCache = nullptr;
    return c;
}

void URLSessionDataTask::resume() {
    std::shared_ptr<URLSession::Engine> engine;
    {
        std::lock_guard lock(core_->mutex);
        if (core_->state != State::suspended || core_->claimed.load() || !core_->engine)
            return;
        core_->state = State::running;
        engine = core_->engine;
        engine->running.fetch_add(1);
        tasksInFlight.fetch_add(1);
    }
    if (engine) {
        beginWaiting(*core_);
        engine->start(core_);
    }
}

void URLSessionDataTask::cancel() {
    std::shared_ptr<URLSession::Engine> engine;
    {
        std::lock_guard lock(core_->mutex);
        engine = core_->engine;
    }
    if (engine)
        engine->cancel(core_);
}

URLSessionDataTask::State URLSessionDataTask::state() const {
    std::lock_guard lock(core_->mutex);
    return core_->state;
}

std::uint64_t URLSessionDataTask::taskIdentifier() const {
    return core_->id;
}
const URLRequest& URLSessionDataTask::originalRequest() const {
    return core_->originalRequest;
}

std::shared_ptr<const URLResponse> URLSessionDataTask::response() const {
    std::lock_guard lock(core_->mutex);
    return core_->response;
}

std::optional<Error> URLSessionDataTask::error() const {
    std::lock_guard lock(core_->mutex);
    return core_->error;
}

URLSession::URLSession(URLSessionConfiguration configuration,
                       std::shared_ptr<dispatch::DispatchQueue> delegateQueue)
    : configuration_(std::move(configuration)), delegateQueue_(std::move(delegateQueue)) {
    std::shared_ptr<OwnDeliveryQueue> own;
    if (!delegateQueue_) {
        own = std::make_shared<OwnDeliveryQueue>("platform.net.URLSession.delegateQueue");
        delegateQueue_ = own;
    }
    // Completions must hand long work elsewhere: a blocked delivery queue stalls every answer
    // (and on the session's own queue, its transfers too).
    delegateQueue_->forbidBlockingWaits();
    engine_ = std::make_shared<Engine>(configuration_, delegateQueue_, own != nullptr);
    if (own)
        own->attach(engine_);
    std::lock_guard lock(enginesMutex());
    auto& engines = allEngines();
    engines.erase(std::remove_if(engines.begin(), engines.end(), [](const auto& e) { return e.expired(); }),
                  engines.end());
    engines.push_back(engine_);
}

std::shared_ptr<URLSession> URLSession::create(URLSessionConfiguration configuration,
                                               std::shared_ptr<dispatch::DispatchQueue> delegateQueue) {
    return std::shared_ptr<URLSession>(new URLSession(std::move(configuration), std::move(delegateQueue)));
}

std::shared_ptr<URLSession> URLSession::shared() {
    // Lives for the whole process: never invalidated, never destroyed.
    static auto* session = new std::shared_ptr<URLSession>(create(URLSessionConfiguration::default_()));
    return *session;
}

URLSession::~URLSession() {
    // A session let go finishes what it started, then its thread ends.
    engine_->finishTasks(false);
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(URLRequest request, CompletionHandler completion) {
    auto core = std::make_shared<TaskCore>();
    core->id = nextTaskId_.fetch_add(1);
    core->originalRequest = std::move(request);
    core->completion = std::move(completion);
    core->engine = engine_;
    return std::make_shared<URLSessionDataTask>(core);
}

std::shared_ptr<URLSessionDataTask> URLSession::dataTask(const Url& url, CompletionHandler completion) {
    return dataTask(URLRequest(url), std::move(completion));
}

URLSession::Cancel URLSession::startDataTask(URLRequest request, ResultHandler handler) {
    auto task = dataTask(
        std::move(request),
        [handler = std::move(handler)](std::optional<Data> data, std::shared_ptr<const URLResponse> response,
                                       std::optional<Error> error) {
            if (error)
                handler(Result<DataTaskOutput>::failure(std::move(*error)));
            else
                handler(Result<DataTaskOutput>::success({data.value_or(Data()), std::move(response)}));
        });
    task->resume();
    return [task] {
        task->core_->silenced.store(true);
        task->cancel();
    };
}

void URLSession::start(const std::shared_ptr<TaskCore>& core) {
    engine_->start(core);
}
void URLSession::cancelTask(const std::shared_ptr<TaskCore>& core) {
    engine_->cancel(core);
}

void URLSession::finishTasksAndInvalidate() {
    invalidated_.store(true);
    engine_->finishTasks(false);
}

void URLSession::invalidateAndCancel() {
    invalidated_.store(true);
    engine_->finishTasks(true);
}

std::size_t URLSession::tasksInFlightEverywhere() {
    return tasksInFlight.load();
}

bool URLSession::waitUntilNoTaskInFlight(TimeInterval bound) {
    std::unique_lock lock(inFlightMutex());
    return noneInFlight().wait_for(lock, std::chrono::duration<double>(bound),
                                   [] { return tasksInFlight.load() == 0; });
}

std::size_t URLSession::tasksWaitingLongerThan(TimeInterval seconds) {
    using namespace std::chrono;
    const auto before = steady_clock::now() - duration_cast<steady_clock::duration>(duration<double>(seconds));
    std::lock_guard lock(waitingMutex());
    const auto& times = waitingTimes();
    return static_cast<std::size_t>(std::distance(times.begin(), times.lower_bound(before)));
}

bool URLSession::drainEverywhere(TimeInterval grace, TimeInterval bound) {
    static const auto* realClock = new RealClock; // still there while statics go
    return drainEverywhere(grace, bound, *realClock);
}

bool URLSession::drainEverywhere(TimeInterval grace, TimeInterval bound, const Clock& graceClock) {
    using namespace std::chrono;
    const auto quiet = [] { return tasksInFlight.load() == 0 && dispatch::diagnostics::busyBlocks() == 0; };
    const TimeInterval graceEnd = graceClock.monotonicNow() + grace;
    while (!quiet() && graceClock.monotonicNow() < graceEnd)
        std::this_thread::sleep_for(milliseconds(1));
    const auto end = steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(bound));
    const auto liveEngines = [] {
        std::vector<std::shared_ptr<Engine>> live;
        std::lock_guard lock(enginesMutex());
        for (const auto& weak : allEngines())
            if (auto engine = weak.lock())
                live.push_back(std::move(engine));
        return live;
    };
    const auto withdraw = [&] {
        for (const auto& engine : liveEngines())
            engine->withdrawRunningCancel();
    };
    for (;;) {
        if (quiet()) {
            withdraw();
            return true;
        }
        if (steady_clock::now() >= end) {
            withdraw();
            return false;
        }
        for (const auto& engine : liveEngines())
            engine->cancelRunningTasks();
        std::this_thread::sleep_for(milliseconds(1));
    }
}

std::size_t URLSession::runningTaskCount() const {
    return engine_->running.load();
}

} // namespace platform::net
