#pragma once
// The HTTP session over libcurl. Each session drives one multi handle from one
// thread of its own, so connections (HTTP/1.1 keep-alive, HTTP/2 where offered)
// are reused across its requests; completions run on the session's one serial
// delivery queue. A session that makes its own delivery queue runs that queue's
// blocks on its transfer thread, between its turns on the network. Time-outs are
// measured on the clock port.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Clock.hpp"
#include "platform/core/Data.hpp"
#include "platform/core/Error.hpp"
#include "platform/core/Result.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/net/URLCache.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLResponse.hpp"

namespace platform::net {

struct URLSessionConfiguration {
    // Protocol cache rules, a 60-second request time-out, the shared cache.
    static URLSessionConfiguration default_();
    // As default_, without a cache.
    static URLSessionConfiguration ephemeral();

    // Used for requests whose own policy is the protocol's.
    CachePolicy requestCachePolicy = CachePolicy::useProtocolCachePolicy;
    // Longest wait for the next bytes, for requests without their own time-out.
    TimeInterval timeoutIntervalForRequest = 60;
    // Longest whole transfer, redirects included.
    TimeInterval timeoutIntervalForResource = 7 * 24 * 3600;
    // Sent with every request unless the request sets the same field.
    HTTPHeaderFields httpAdditionalHeaders;
    long httpMaximumConnectionsPerHost = 6;
    std::shared_ptr<URLCache> urlCache;
};

// What a data task answers: body bytes and the response, or an error.
struct DataTaskOutput {
    Data data;
    std::shared_ptr<const URLResponse> response;
};

class URLSession;
struct TaskCore;

class URLSessionDataTask {
public:
    enum class State { running, suspended, canceling, completed };

    // Starts the request (a task is created suspended). Later calls do nothing.
    void resume();
    // Ends the task: its completion gets the cancelled error (-999) unless it has
    // already been handed its answer.
    void cancel();
    State state() const;
    std::uint64_t taskIdentifier() const;
    const URLRequest& originalRequest() const;
    // The answer's response once received; null before or on failure.
    std::shared_ptr<const URLResponse> response() const;
    std::optional<Error> error() const;

    explicit URLSessionDataTask(std::shared_ptr<TaskCore> core) : core_(std::move(core)) {}

private:
    friend class URLSession;
    std::shared_ptr<TaskCore> core_;
};

class URLSession : public std::enable_shared_from_this<URLSession> {
public:
    // Body or absent, response or absent, error or absent.
    using CompletionHandler =
        std::function<void(std::optional<Data>, std::shared_ptr<const URLResponse>, std::optional<Error>)>;
    using ResultHandler = std::function<void(Result<DataTaskOutput>)>;
    using Cancel = std::function<void()>;

    // The process-wide session with the default configuration, made on first use.
    static std::shared_ptr<URLSession> shared();
    // A new session. Without a delivery queue the session makes its own serial one.
    static std::shared_ptr<URLSession>
    create(URLSessionConfiguration configuration,
           std::shared_ptr<dispatch::DispatchQueue> delegateQueue = nullptr);
    ~URLSession();

    const URLSessionConfiguration& configuration() const { return configuration_; }
    // The one serial queue every completion of this session runs on.
    const std::shared_ptr<dispatch::DispatchQueue>& delegateQueue() const { return delegateQueue_; }

    std::shared_ptr<URLSessionDataTask> dataTask(URLRequest request, CompletionHandler completion);
    // A plain GET of the URL under the session's configuration.
    std::shared_ptr<URLSessionDataTask> dataTask(const Url& url, CompletionHandler completion);

    // Starts the request at once; the handler gets the body and response, or the error.
    // After the returned function has run the handler is not called (unless it is
    // already running); the request in flight is stopped. For publishers.
    Cancel startDataTask(URLRequest request, ResultHandler handler);

    // No new tasks; the session ends once the running ones have completed.
    void finishTasksAndInvalidate();
    // No new tasks; running ones are cancelled.
    void invalidateAndCancel();
    bool isInvalidated() const { return invalidated_.load(); }

    // Number of tasks started and not yet completed.
    std::size_t runningTaskCount() const;
    // Tasks started in any session whose completion handler has not yet returned (answers
    // being delivered included), cancelled tasks whose transfer has not yet been let go (their
    // connection closed), and blocks handed to a session's own delivery queue that have not yet
    // run. Any thread.
    static std::size_t tasksInFlightEverywhere();
    // Blocks until no task is in flight (true) or `bound` seconds of real time passed (false).
    // Never on a queue a completion needs. Any other thread.
    static bool waitUntilNoTaskInFlight(TimeInterval bound);
    // Tasks of any session that have waited on their answer for more than `seconds` of real
    // time (from their resume to the answer's arrival; the handler's run not included): a
    // subset of those in flight. Any thread.
    static std::size_t tasksWaitingLongerThan(TimeInterval seconds);

    // For the end of the process, before its process-wide objects go: waits up to `grace`
    // seconds (real time) for the tasks in flight in every session to end by themselves, then
    // cancels every task still running (its completion gets the cancelled error, as with
    // cancel(); tasks started meanwhile are cancelled too) and waits up to `bound` seconds more
    // until no task is in flight and no block of dispatch's queues is waiting or running. So no
    // answer is decoded while the statics it reads are destroyed. True when everything ended in
    // time. Call it from a thread that no completion waits for (the main thread), never from a
    // delivery queue. Sessions stay usable afterwards.
    static bool drainEverywhere(TimeInterval grace, TimeInterval bound);
    // The same with the grace measured on `graceClock` (the real clock above): a test's manual
    // clock ends the grace when the test moves it on. `bound` stays real time.
    static bool drainEverywhere(TimeInterval grace, TimeInterval bound, const Clock& graceClock);

    struct Engine;

private:
    URLSession(URLSessionConfiguration configuration, std::shared_ptr<dispatch::DispatchQueue> delegateQueue);
    void start(const std::shared_ptr<TaskCore>& core);
    void cancelTask(const std::shared_ptr<TaskCore>& core);

    URLSessionConfiguration configuration_;
    std::shared_ptr<dispatch::DispatchQueue> delegateQueue_;
    std::atomic<bool> invalidated_{false};
    std::atomic<std::uint64_t> nextTaskId_{1};
    std::shared_ptr<Engine> engine_;
};

} // namespace platform::net
