/*
 * Turns meter operations into numbered JSON POSTs and sends those of one service object one at a
 * time. The public methods gather their arguments and call State::send, which asks for the
 * playback position, builds the request and queues it. State::start hands a request to the shared
 * session, and its completion takes the next one from the outbox, so the chain runs on until the
 * outbox is empty. The service object and the running transfer share ownership of the state, so
 * queued hits still leave after the service object is gone.
 */
#include "platform/vendor/audiencemeter/HttpMeterService.hpp"

#include <charconv>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/Url.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/net/URLRequest.hpp"
#include "platform/net/URLSession.hpp"

namespace platform::audiencemeter {

namespace {

using Json = nlohmann::ordered_json;

// Made at the first hit and shared by all service objects; the one-at-a-time order is kept by each
// State, not here.
const std::shared_ptr<net::URLSession>& session() {
    // Never destroyed: its transfer thread may still run while the process exits.
    static auto* s = new std::shared_ptr<net::URLSession>(
        net::URLSession::create(net::URLSessionConfiguration::ephemeral()));
    return *s;
}

// A float as the double of its shortest text, so 0.1f goes out as 0.1.
double widened(float f) {
    // fmt writes the fewest digits that still read back as the same float. A plain conversion of
    // 0.1f would give 0.10000000149011612.
    auto text = fmt::format("{}", f);
    // This value stays if from_chars can read no number.
    double d = f;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

} // namespace

// options, sessionId and base are written only while the service object is constructed and are
// then read without the lock. The mutex guards the members declared after it.
struct HttpMeterService::State : std::enable_shared_from_this<State> {
    ServiceOptions options;
    std::string sessionId;
    std::string base;

    std::mutex mutex;
    std::weak_ptr<MediaPositionSource> callback;
    std::int64_t sequence = 0;
    std::deque<net::URLRequest> outbox;
    // True from the moment a request is taken from the outbox until its completion runs.
    bool inFlight = false;

    void send(const std::string& operation, Json arguments) {
        // The position is asked before the lock: the callback may be slow or reach back here.
        std::weak_ptr<MediaPositionSource> source;
        {
            std::lock_guard lock(mutex);
            source = callback;
        }
        // Stays empty before the first beginPlayback or once the callback's owner has let it go,
        // and the hit then has no position key. The locked pointer keeps the callback object alive
        // during the call.
        std::optional<double> position;
        if (auto s = source.lock())
            position = s->getMediaPosition();

        // Parsed before the number is drawn, so an operation dropped for a bad URL leaves no gap
        // in the sequence.
        auto url = Url::parse(base + "/collect/audiencemeter/" + operation);
        if (!url)
            return;
        // The number is drawn and the request queued under one lock, so sequence order and outbox
        // order agree even with several callers. A unique_lock, because it has to be released
        // before start.
        std::unique_lock lock(mutex);
        Json hit = Json::object();
        hit["session"] = sessionId;
        hit["sequence"] = ++sequence;
        hit["operation"] = operation;
        hit["publisherId"] = options.publisherId;
        hit["vendorVersion"] = options.vendorVersion;
        hit["production"] = options.productionService;
        if (position)
            hit["position"] = *position;
        hit["arguments"] = std::move(arguments);
        if (options.logVerbose)
            std::fprintf(stderr, "AudienceMeter: %s #%lld\n", operation.c_str(),
                         static_cast<long long>(sequence));
        net::URLRequest request(*url);
        request.httpMethod = "POST";
        request.cachePolicy = net::CachePolicy::reloadIgnoringLocalCacheData;
        request.setValue("application/json", "Content-Type");
        // Text that is not UTF-8 goes out with the bad bytes replaced, never as an exception.
        request.httpBody = Data::fromString(hit.dump(-1, ' ', false, Json::error_handler_t::replace));
        outbox.push_back(std::move(request));
        // Gives nothing while another hit is on the wire; the completion of that hit then reaches
        // this one in its turn.
        auto next = takeNextLocked();
        lock.unlock();
        start(std::move(next));
    }

    // One hit on the wire at a time, so that they arrive in the order of the calls.
    std::optional<net::URLRequest> takeNextLocked() {
        // The caller must hold the mutex.
        if (inFlight || outbox.empty())
            return std::nullopt;
        // Whoever receives the request must pass it to start: only a completion clears this flag,
        // and until then nothing else leaves the outbox.
        inFlight = true;
        auto request = std::move(outbox.front());
        outbox.pop_front();
        return request;
    }

    // Outside the lock: a failure may be handed back at once.
    void start(std::optional<net::URLRequest> request) {
        if (!request)
            return;
        // The state outlives its service object until the outbox is empty.
        session()->startDataTask(std::move(*request),
                                 [self = shared_from_this()](Result<net::DataTaskOutput>) {
                                     // The result is ignored, so a failed hit moves the queue on
                                     // just like an answered one. With hits 1, 2 and 3 queued in
                                     // quick succession, 1 starts at once, the end of 1 starts 2,
                                     // and the end of 2 starts 3.
                                     std::optional<net::URLRequest> next;
                                     {
                                         std::lock_guard lock(self->mutex);
                                         self->inFlight = false;
                                         next = self->takeNextLocked();
                                     }
                                     self->start(std::move(next));
                                 });
    }
};

// Uses new because the constructor is private and make_shared could not reach it.
std::shared_ptr<HttpMeterService> HttpMeterService::create(const ServiceOptions& options) {
    return std::shared_ptr<HttpMeterService>(new HttpMeterService(options));
}

HttpMeterService::HttpMeterService(const ServiceOptions& options) : state_(std::make_shared<State>()) {
    state_->options = options;
    state_->sessionId = makeUuidString();
    // Read once, so a later setCollectorBaseURL affects only service objects made after it.
    state_->base = collectorBaseURL();
    while (!state_->base.empty() && state_->base.back() == '/')
        state_->base.pop_back();
}

HttpMeterService::~HttpMeterService() = default;

const std::string& HttpMeterService::sessionId() const {
    return state_->sessionId;
}

void HttpMeterService::startSession(const std::string& mediaId, const std::string& url, float mediaDuration,
                                    const std::string& mediaType) {
    // A braced list of pairs that each begin with a string becomes a JSON object, and ordered_json
    // keeps the keys in the order written here.
    state_->send("startSession", Json{{"mediaId", mediaId},
                                      {"url", url},
                                      {"mediaDuration", widened(mediaDuration)},
                                      {"mediaType", mediaType}});
}

void HttpMeterService::beginPlayback(const std::string& publisherId, const std::string& mediaId,
                                     const std::string& url, float mediaDuration,
                                     std::weak_ptr<MediaPositionSource> callback,
                                     const Properties& properties, const std::string& mediaType) {
    {
        // Stored before send, so that the beginPlayback hit already carries the position from the
        // new callback. The block ends before send, which locks the same mutex.
        std::lock_guard lock(state_->mutex);
        state_->callback = std::move(callback);
    }
    // Starts as an object so that empty properties go out as {} and not as null.
    Json props = Json::object();
    for (const auto& [key, value] : properties.entries())
        props[key] = value;
    state_->send("beginPlayback", Json{{"publisherId", publisherId},
                                       {"mediaId", mediaId},
                                       {"url", url},
                                       {"mediaDuration", widened(mediaDuration)},
                                       {"properties", std::move(props)},
                                       {"mediaType", mediaType}});
}

// Operations without arguments pass an empty object, which keeps the arguments key in every hit.
void HttpMeterService::adBegins() {
    state_->send("adBegins", Json::object());
}
void HttpMeterService::adComplete() {
    state_->send("adComplete", Json::object());
}
void HttpMeterService::complete() {
    state_->send("complete", Json::object());
}
void HttpMeterService::haltProgress() {
    state_->send("haltProgress", Json::object());
}
void HttpMeterService::resumeProgress() {
    state_->send("resumeProgress", Json::object());
}
void HttpMeterService::seekBegins() {
    state_->send("seekBegins", Json::object());
}
void HttpMeterService::seekComplete() {
    state_->send("seekComplete", Json::object());
}
void HttpMeterService::stop() {
    state_->send("stop", Json::object());
}

} // namespace platform::audiencemeter
