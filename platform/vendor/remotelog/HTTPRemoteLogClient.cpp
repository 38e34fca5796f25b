/*
 * Writes log entries as JSON and posts them in batches to a collector. A logger builds an entry
 * and hands it to the uploader it shares with the client; the uploader queues it and, with a
 * configuration and granted consent, sends the whole queue as one array with at most one request
 * in flight. An accepted batch triggers the next send, while a refused one returns to the head of
 * the queue. One mutex guards the uploader's state and is released before each call to sendNext,
 * which locks it itself.
 */
#include "platform/vendor/remotelog/HTTPRemoteLogClient.hpp"

#include <condition_variable>
#include <deque>
#include <iostream>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/net/Reachability.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLResponse.hpp"

namespace platform::remotelog {

namespace {

// Changes ASCII letters only, whatever the locale; the bytes of other UTF-8 letters pass through
// untouched.
std::string upper(std::string_view text) {
    std::string out(text);
    for (auto& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string connectionText(net::ConnectionKind kind) {
    switch (kind) {
    case net::ConnectionKind::wifi:
        return "wifi";
    case net::ConnectionKind::cellular:
        return "cellular";
    case net::ConnectionKind::unavailable:
        return "unavailable";
    case net::ConnectionKind::none:
        break;
    }
    return "none";
}

// Made on first use, which C++ guarantees to happen once even when several threads log at the same
// time.
std::mutex& consoleMutex() {
    static std::mutex m;
    return m;
}

// The lock keeps lines of different threads from mixing. diagnose gets here with the uploader's
// mutex held, so code holding the console mutex must not take that one.
void printLine(const std::string& line) {
    std::lock_guard lock(consoleMutex());
    std::clog << line << '\n';
}

} // namespace

// The sending state shared by the client and its loggers. Shared ownership lets a logger go on
// queueing after the client is gone.
struct HTTPRemoteLogClient::Uploader : std::enable_shared_from_this<Uploader> {
    std::string endpoint;
    std::shared_ptr<net::URLSession> session;

    mutable std::mutex mutex; // everything below
    std::optional<Configuration> configuration;
    AppContext appContext;
    TrackingConsent consent = TrackingConsent::pending;
    std::optional<LogLevel> verbosity;
    std::deque<std::string> pending;
    bool inFlight = false;
    // Set when a batch comes back and cleared when the next one leaves. waitUntilIdle reads it so
    // as not to wait for a retry that nothing has started.
    bool lastRefused = false;
    mutable std::condition_variable changed;
    std::size_t dropped = 0;
    std::shared_ptr<Tracer> globalTracer;

    // Prints at debug verbosity only. It must not lock the mutex itself: its callers hold it, and
    // a std::mutex cannot be locked twice by one thread.
    void diagnose(const std::string& text) const {
        // Called with the mutex held; reads only the verbosity.
        if (verbosity && *verbosity == LogLevel::debug)
            printLine("[remotelog] " + text);
    }

    // Queues one written entry and sends when nothing is in flight.
    void enqueue(std::string entry) {
        {
            std::lock_guard lock(mutex);
            // Undecided consent passes this check: such entries are queued here and held back in
            // sendNext until consent is granted.
            if (!configuration || consent == TrackingConsent::notGranted) {
                ++dropped;
                diagnose("entry dropped: the client is not initialised or consent is not granted");
                return;
            }
            pending.push_back(std::move(entry));
            // A full queue loses its oldest entries, each counted as dropped, so the newest
            // survive.
            while (pending.size() > maximumPendingEntries) {
                pending.pop_front();
                ++dropped;
            }
        }
        sendNext();
    }

    void sendNext() {
        std::vector<std::string> batch;
        std::string token;
        {
            std::lock_guard lock(mutex);
            // Checked and changed under one lock, so of two threads arriving together only one
            // takes the queue. The other finds inFlight set, and its entry goes out after the
            // running upload succeeds.
            if (inFlight || pending.empty() || !configuration || consent != TrackingConsent::granted)
                return;
            batch.assign(pending.begin(), pending.end());
            pending.clear();
            inFlight = true;
            lastRefused = false;
            // Copied while the lock is held, because initialize may replace the configuration once
            // it is released.
            token = configuration->clientToken;
        }
        auto url = Url::parse(endpoint);
        if (!url) {
            std::lock_guard lock(mutex);
            // An unusable address would fail the same way each time, so the batch is counted as
            // dropped and not put back.
            dropped += batch.size();
            inFlight = false;
            diagnose("entries dropped: the collector URL is not valid");
            changed.notify_all();
            return;
        }
        std::string body = "[";
        // The entries are already JSON text, so joining them with commas inside brackets makes a
        // valid array: {"a":1} and {"b":2} become [{"a":1},{"b":2}].
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (i)
                body += ",";
            body += batch[i];
        }
        body += "]";
        net::URLRequest request(*url);
        request.httpMethod = "POST";
        request.cachePolicy = net::CachePolicy::reloadIgnoringLocalCacheData;
        request.setValue("application/json", "Content-Type");
        request.setValue(token, clientTokenHeader);
        request.httpBody = Data::fromString(body);
        // A weak reference keeps a running request from prolonging the uploader's life; if the
        // uploader has gone, the answer is ignored.
        std::weak_ptr<Uploader> weak = weak_from_this();
        session->startDataTask(std::move(request),
                               [weak, batch = std::move(batch)](Result<net::DataTaskOutput> result) mutable {
                                   if (auto self = weak.lock())
                                       self->finished(std::move(batch), result);
                               });
    }

    void finished(std::vector<std::string> batch, const Result<net::DataTaskOutput>& result) {
        // Stays 0 when the request failed or the response is not HTTP, which then counts as not
        // accepted.
        int status = 0;
        if (result)
            if (auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(result.value().response))
                status = http->statusCode();
        const bool taken = status >= 200 && status <= 299;
        {
            std::lock_guard lock(mutex);
            inFlight = false;
            if (taken) {
                diagnose("uploaded " + std::to_string(batch.size()) + " entries");
            } else {
                // Kept, in order, ahead of what came meanwhile; sent with the next entry or flush().
                diagnose(result ? "the collector answered " + std::to_string(status)
                                : "upload failed: " + result.error().localizedDescription());
                pending.insert(pending.begin(), batch.begin(), batch.end());
                // The queue may have grown during the upload, so the limit is applied again from
                // the oldest end. Were the limit 3, a returned batch a, b, c with d queued
                // meanwhile would keep b, c, d and count one drop.
                while (pending.size() > maximumPendingEntries) {
                    pending.pop_front();
                    ++dropped;
                }
                lastRefused = true;
                changed.notify_all();
                // Returns without sendNext, otherwise a collector that keeps refusing would be
                // asked again without pause.
                return;
            }
        }
        sendNext();
        // Waiters are told after sendNext, when inFlight already shows whether another batch has
        // left.
        std::lock_guard lock(mutex);
        changed.notify_all();
    }
};

namespace {

// Adds its own tags and attributes to each entry. Its mutex guards those two, and log never holds
// it together with the uploader's, so the two locks cannot deadlock.
class HTTPLogger final : public Logger {
public:
    HTTPLogger(std::shared_ptr<HTTPRemoteLogClient::Uploader> uploader, LoggerConfiguration configuration)
        : uploader_(std::move(uploader)), configuration_(std::move(configuration)) {}

    void addAttribute(const std::string& key, Encodable value) override {
        std::lock_guard lock(mutex_);
        attributes_[key] = std::move(value);
    }

    void addTag(const std::string& key, const std::string& value) override {
        std::lock_guard lock(mutex_);
        // A vector keeps the tags in the order they were first added; setting a known key changes
        // its value in place.
        for (auto& [k, v] : tags_)
            if (k == key) {
                v = value;
                return;
            }
        tags_.emplace_back(key, value);
    }

    void log(LogLevel level, const std::string& message, const std::optional<Error>& error,
             const Attributes& attributes) override {
        json::OrderedJson entry = json::OrderedJson::object();
        entry["date"] = Clock::shared()->now().millisecondsSince1970();
        entry["status"] = std::string(rawValue(level));
        entry["message"] = message;
        {
            // Read at the time of logging, so a queued entry keeps its service and environment
            // even if initialize is called again before it is sent.
            std::lock_guard lock(uploader_->mutex);
            if (uploader_->configuration) {
                entry["service"] = uploader_->configuration->serviceName.value_or("");
                entry["env"] = uploader_->configuration->environment;
            }
            json::OrderedJson application = json::OrderedJson::object();
            if (uploader_->appContext.bundleIdentifier)
                application["bundle_identifier"] = *uploader_->appContext.bundleIdentifier;
            if (uploader_->appContext.bundleVersion)
                application["version"] = *uploader_->appContext.bundleVersion;
            application["process_name"] = uploader_->appContext.processName;
            application["pid"] = uploader_->appContext.processIdentifier;
            entry["application"] = std::move(application);
        }
        if (configuration_.loggerName)
            entry["logger"] = *configuration_.loggerName;
        {
            std::lock_guard lock(mutex_);
            json::OrderedJson tags = json::OrderedJson::object();
            for (const auto& [k, v] : tags_)
                tags[k] = v;
            entry["tags"] = std::move(tags);
            json::OrderedJson all = json::OrderedJson::object();
            for (const auto& [k, v] : attributes_)
                all[k] = v;
            // Written after the logger's own attributes, so the call wins on a shared key: "user"
            // set to "a" on the logger and "b" in the call gives "b".
            for (const auto& [k, v] : attributes)
                all[k] = v;
            entry["attributes"] = std::move(all);
        }
        if (error)
            entry["error"] = json::OrderedJson{{"domain", error->domain()},
                                               {"code", error->code()},
                                               {"message", error->localizedDescription()}};
        if (configuration_.sendNetworkInfo) {
            const auto kind = net::NetworkConditions::connection();
            entry["network"] = json::OrderedJson{{"reachable", net::isReachable(kind)},
                                                 {"connection", connectionText(kind)}};
        }
        // Comes before queueing, so a line can appear on the console even if its entry is then
        // dropped for lack of consent.
        if (configuration_.printLogsToConsole) {
            if (configuration_.consoleFormat == ConsoleLogFormat::short_)
                printLine(configuration_.consolePrefix + " [" + upper(rawValue(level)) + "] " + message);
            else if (auto text = json::write(entry))
                printLine(configuration_.consolePrefix + " " + text.value());
        }
        auto text = json::write(entry);
        if (!text) {
            // Only text that is not UTF-8 gets here (a host name, say): sent with the bad
            // bytes replaced rather than not at all.
            uploader_->enqueue(entry.dump(-1, ' ', false, json::OrderedJson::error_handler_t::replace));
            return;
        }
        uploader_->enqueue(std::move(text).value());
    }

private:
    std::shared_ptr<HTTPRemoteLogClient::Uploader> uploader_;
    LoggerConfiguration configuration_;
    std::mutex mutex_;
    Attributes attributes_;
    std::vector<std::pair<std::string, std::string>> tags_;
};

} // namespace

HTTPRemoteLogClient::HTTPRemoteLogClient(std::string collectorBaseURL,
                                         std::shared_ptr<net::URLSession> session)
    : collectorBaseURL_(std::move(collectorBaseURL)), uploader_(std::make_shared<Uploader>()) {
    std::string base = collectorBaseURL_;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    uploader_->endpoint = base + "/logs";
    uploader_->session = session ? std::move(session) : net::URLSession::shared();
}

HTTPRemoteLogClient::~HTTPRemoteLogClient() = default;

void HTTPRemoteLogClient::initialize(const AppContext& appContext, TrackingConsent trackingConsent,
                                     const Configuration& configuration) {
    {
        // The three values change under one lock, so no entry or batch sees a mixture of old and
        // new.
        std::lock_guard lock(uploader_->mutex);
        uploader_->appContext = appContext;
        uploader_->consent = trackingConsent;
        uploader_->configuration = configuration;
        uploader_->diagnose("initialised for service \"" + configuration.serviceName.value_or("") +
                            "\" in \"" + configuration.environment + "\"");
    }
    // Entries held while consent was undecided leave now if it has been granted. The block above
    // has released the mutex that sendNext needs.
    uploader_->sendNext();
}

void HTTPRemoteLogClient::setVerbosityLevel(std::optional<LogLevel> level) {
    std::lock_guard lock(uploader_->mutex);
    uploader_->verbosity = level;
}

std::shared_ptr<Logger> HTTPRemoteLogClient::buildLogger(const LoggerConfiguration& configuration) {
    return std::make_shared<HTTPLogger>(uploader_, configuration);
}

std::shared_ptr<Tracer> HTTPRemoteLogClient::initializeTracer(const TracerConfiguration& configuration) {
    return std::make_shared<Tracer>(configuration);
}

void HTTPRemoteLogClient::setGlobalTracer(std::shared_ptr<Tracer> tracer) {
    std::lock_guard lock(uploader_->mutex);
    uploader_->globalTracer = std::move(tracer);
}

std::shared_ptr<Tracer> HTTPRemoteLogClient::globalTracer() const {
    std::lock_guard lock(uploader_->mutex);
    return uploader_->globalTracer;
}

// Starts an upload if one is possible and returns without waiting; this is also how a refused
// batch is retried without logging a new entry.
void HTTPRemoteLogClient::flush() {
    uploader_->sendNext();
}

// Returns true once nothing is in flight and nothing queued is about to be sent, or false if the
// bound passes first. Entries held back by missing consent or by a refusal count as idle, so true
// does not mean that the queue is empty.
bool HTTPRemoteLogClient::waitUntilIdle(std::chrono::milliseconds bound) const {
    std::unique_lock lock(uploader_->mutex);
    return uploader_->changed.wait_for(lock, bound, [this] {
        const auto& u = *uploader_;
        const bool sendable = !u.pending.empty() && u.configuration && u.consent == TrackingConsent::granted;
        return !u.inFlight && (!sendable || u.lastRefused);
    });
}

// Counts entries turned away at enqueue, pushed out by the limit or lost to an invalid collector
// address.
std::size_t HTTPRemoteLogClient::droppedEntryCount() const {
    std::lock_guard lock(uploader_->mutex);
    return uploader_->dropped;
}

// Leaves out the batch in flight: while three entries are being uploaded and none has followed,
// this is 0.
std::size_t HTTPRemoteLogClient::pendingEntryCount() const {
    std::lock_guard lock(uploader_->mutex);
    return uploader_->pending.size();
}

} // namespace platform::remotelog
