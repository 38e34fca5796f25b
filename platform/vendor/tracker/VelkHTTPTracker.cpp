/*
 * Sends tracked calls to an HTTP collector, one JSON document per POST. `create` checks and
 * normalises the URL, `deliver` stamps a call with user id and time, and the pipeline numbers it,
 * turns it into text and queues it. A single send runs at a time: its completion handler settles
 * the front document, then starts the next send or wakes the waiters. Queue, counters and the
 * in-flight flag share one mutex, which is released before a request starts.
 */
#include "platform/vendor/tracker/VelkHTTPTracker.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/core/Data.hpp"
#include "platform/core/Date.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLResponse.hpp"
#include "platform/net/URLSession.hpp"

namespace platform::tracker {

struct VelkHTTPTracker::Pipeline : std::enable_shared_from_this<Pipeline> {
    struct Pending {
        std::string body;
        int attempts = 0;
    };

    Url endpoint;
    HTTPTrackerOptions options;
    std::uint64_t nextSequence = 1;

    mutable std::mutex mutex;
    mutable std::condition_variable idle;
    std::deque<Pending> queue;
    // Whenever the lock is free, this equals "the queue is not empty". Whoever turns it from false
    // to true must call `sendFront`, or the queue stalls.
    bool inFlight = false;
    std::size_t delivered = 0;
    std::size_t dropped = 0;

    Pipeline(Url endpoint, HTTPTrackerOptions options) : endpoint(std::move(endpoint)), options(options) {}

    // The body is made under the lock with the next sequence number, so the wire order
    // is the order of the calls, whatever thread makes them.
    template <typename MakeBody> void enqueue(MakeBody makeBody) {
        // With a limit of 2 and [A, B] queued while A is in flight, C evicts B and leaves [A, C].
        // With a limit of 1, [A] in flight still accepts B, so the queue can hold one more than
        // the limit. An evicted document has used up its sequence number, which leaves a gap.
        bool start = false;
        {
            std::lock_guard lock(mutex);
            std::string body = makeBody(nextSequence++);
            // The front may be in flight: never drop it here.
            while (queue.size() >= options.queueLimit && queue.size() > (inFlight ? 1u : 0u)) {
                queue.erase(queue.begin() + (inFlight ? 1 : 0));
                ++dropped;
            }
            queue.push_back(Pending{std::move(body)});
            if (!inFlight) {
                inFlight = true;
                start = true;
            }
        }
        if (start)
            sendFront();
    }

    // Called with inFlight set and without the lock.
    void sendFront() {
        std::string body;
        {
            std::lock_guard lock(mutex);
            // Copied, not moved, because a retry needs the same body again. The front stays put
            // without the lock, since `enqueue` skips it and `finished` alone pops it.
            body = queue.front().body;
            ++queue.front().attempts;
        }
        net::URLRequest request(endpoint, net::CachePolicy::reloadIgnoringLocalCacheData);
        request.httpMethod = "POST";
        request.setValue("application/json; charset=utf-8", "Content-Type");
        request.httpBody = Data::fromString(body);
        net::URLSession::shared()->startDataTask(std::move(request), [self = shared_from_this()](
                                                                         Result<net::DataTaskOutput> result) {
            // No response at all counts as retryable. With one, 204 succeeds, 503 is retried, and
            // 302 or 404 is final; a response that is not HTTP gets status 0 and is retried.
            bool retry = true;
            bool success = false;
            if (result.isSuccess()) {
                auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(result.value().response);
                int status = http ? http->statusCode() : 0;
                success = status >= 200 && status < 300;
                retry = status >= 500 || status == 0;
            }
            self->finished(success, retry);
        });
    }

    void finished(bool success, bool retryable) {
        bool more = false;
        {
            std::lock_guard lock(mutex);
            auto& front = queue.front();
            // With `maxAttempts` 3, a document answered 500 stays at the front after attempts 1
            // and 2 and is counted as dropped after the third. Later documents wait meanwhile,
            // which keeps the order.
            if (success || !retryable || front.attempts >= options.maxAttempts) {
                ++(success ? delivered : dropped);
                queue.pop_front();
            }
            more = !queue.empty();
            inFlight = more;
        }
        if (more)
            sendFront();
        else
            idle.notify_all();
    }
};

std::shared_ptr<VelkHTTPTracker> VelkHTTPTracker::create(TrackerConfiguration configuration,
                                                         HTTPTrackerOptions options) {
    std::string base = configuration.collectorURL;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    auto url = Url::parse(base + "/event");
    if (!url)
        return nullptr;
    auto scheme = url->scheme();
    if (!scheme || (*scheme != "http" && *scheme != "https"))
        return nullptr;
    if (options.maxAttempts < 1)
        options.maxAttempts = 1;
    if (options.queueLimit < 1)
        options.queueLimit = 1;
    // The constructor is private, so `std::make_shared` could not reach it.
    return std::shared_ptr<VelkHTTPTracker>(
        new VelkHTTPTracker(std::move(configuration), std::move(*url), options));
}

VelkHTTPTracker::VelkHTTPTracker(TrackerConfiguration configuration, Url endpoint, HTTPTrackerOptions options)
    : configuration_(std::move(configuration)), sessionUserId_(Uuid::random().uuidString()),
      pipeline_(std::make_shared<Pipeline>(std::move(endpoint), options)) {}

// Documents still waiting go on being sent: the pipeline lives while a send is running.
VelkHTTPTracker::~VelkHTTPTracker() = default;

const Url& VelkHTTPTracker::endpoint() const {
    return pipeline_->endpoint;
}

std::optional<std::string> VelkHTTPTracker::getSessionUserId() {
    return sessionUserId_;
}

bool VelkHTTPTracker::waitUntilIdle(std::chrono::milliseconds bound) const {
    // Returns false when the bound runs out first. Calls made by other threads during the wait
    // prolong it.
    std::unique_lock lock(pipeline_->mutex);
    return pipeline_->idle.wait_for(lock, bound,
                                    [&] { return !pipeline_->inFlight && pipeline_->queue.empty(); });
}

std::size_t VelkHTTPTracker::deliveredCount() const {
    std::lock_guard lock(pipeline_->mutex);
    return pipeline_->delivered;
}

std::size_t VelkHTTPTracker::droppedCount() const {
    std::lock_guard lock(pipeline_->mutex);
    return pipeline_->dropped;
}

// Runs with the pipeline's mutex held when called through `deliver`, so it must not use the
// counters or `waitUntilIdle`, which lock the same mutex.
std::string VelkHTTPTracker::document(const TrackerCall& call, std::uint64_t sequence,
                                      const std::optional<std::string>& userUUID, Date createdAt) const {
    TrackerJson doc = TrackerJson::object();
    doc["namespace"] = configuration_.namespace_;
    doc["appId"] = configuration_.appId;
    doc["sessionUserId"] = sessionUserId_;
    doc["userUUID"] = toJson(userUUID);
    doc["sequence"] = sequence;
    doc["createdAt"] = createdAt.millisecondsSince1970();
    doc["operation"] = call.operation;
    // Replacement of invalid UTF-8 keeps a bad text from losing the whole event.
    constexpr auto replace = TrackerJson::error_handler_t::replace;
    // The key tells the reader which form was sent: base64 of the serialized arguments, or the
    // arguments as nested JSON.
    if (configuration_.base64Encoded)
        doc["argumentsBase64"] =
            crypto::base64Encode(Data::fromString(call.arguments.dump(-1, ' ', false, replace)));
    else
        doc["arguments"] = call.arguments;
    return doc.dump(-1, ' ', false, replace);
}

void VelkHTTPTracker::deliver(TrackerCall call) {
    // The user id lookup may be the application's: asked before the lock is taken.
    auto userUUID = getUserUUID();
    auto createdAt = Date::now();
    // Capturing by reference works because `enqueue` runs the lambda before it returns.
    pipeline_->enqueue([&](std::uint64_t sequence) { return document(call, sequence, userUUID, createdAt); });
}

} // namespace platform::tracker
