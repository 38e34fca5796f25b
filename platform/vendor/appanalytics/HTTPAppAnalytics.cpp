#include "platform/vendor/appanalytics/HTTPAppAnalytics.hpp"

#include "platform/core/Url.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/json/Encoder.hpp"
#include "platform/net/URLSession.hpp"

namespace platform::appanalytics {

namespace {

const std::shared_ptr<net::URLSession>& session() {
    // Never destroyed: a hit may still be in flight while the process exits.
    static auto* s = new std::shared_ptr<net::URLSession>(
        net::URLSession::create(net::URLSessionConfiguration::ephemeral()));
    return *s;
}

std::string withoutTrailingSlashes(std::string base) {
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

} // namespace

HTTPAppAnalytics::HTTPAppAnalytics(AppAnalyticsSettings settings)
    : settings_(std::move(settings)), instanceID_(makeUuidString()) {}

std::shared_ptr<HTTPAppAnalytics> HTTPAppAnalytics::create(AppAnalyticsSettings settings) {
    return std::shared_ptr<HTTPAppAnalytics>(new HTTPAppAnalytics(std::move(settings)));
}

std::string HTTPAppAnalytics::configureBody(const std::string& instanceID, std::uint64_t sequence) {
    AnyMap body{{"instance", instanceID}, {"seq", AnyValue(sequence)}};
    return json::jsonString(body).value_or("{}");
}

std::string HTTPAppAnalytics::eventBody(const std::string& instanceID, std::uint64_t sequence,
                                        const std::string& name, const EventParameters& parameters) {
    AnyMap params;
    for (const auto& [key, value] : parameters)
        params.set(key, value);
    AnyMap body{{"instance", instanceID}, {"seq", AnyValue(sequence)}, {"name", name}, {"params", params}};
    // Text that is not UTF-8 has no JSON form: such an event is sent without it rather
    // than lost silently at the collector.
    if (auto text = json::jsonString(body))
        return *text;
    AnyMap refused{{"instance", instanceID}, {"seq", AnyValue(sequence)}, {"invalid", "not UTF-8"}};
    return json::jsonString(refused).value_or("{}");
}

void HTTPAppAnalytics::configure() {
    enqueue("/configure", [&](std::uint64_t sequence) { return configureBody(instanceID_, sequence); });
}

void HTTPAppAnalytics::logEvent(const std::string& name, const EventParameters& parameters) {
    enqueue("/event",
            [&](std::uint64_t sequence) { return eventBody(instanceID_, sequence, name, parameters); });
}

void HTTPAppAnalytics::enqueue(std::string path, const std::function<std::string(std::uint64_t)>& body) {
    {
        // Numbered and queued at once, so sequence numbers follow the queue.
        std::lock_guard lock(mutex_);
        pending_.push_back({std::move(path), body(nextSequence_++)});
        if (sending_)
            return;
        sending_ = true;
    }
    sendNext();
}

// One hit in flight at a time, so the collector receives them in call order.
void HTTPAppAnalytics::sendNext() {
    while (true) {
        Hit hit;
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) {
                sending_ = false;
                return;
            }
            hit = std::move(pending_.front());
            pending_.pop_front();
        }
        auto url = Url::parse(withoutTrailingSlashes(settings_.collectorBaseURL) + hit.path);
        if (!url)
            continue; // a base URL that is no URL sends nothing
        net::URLRequest request(*url, net::CachePolicy::reloadIgnoringLocalCacheData,
                                settings_.requestTimeout);
        request.httpMethod = "POST";
        request.setValue("application/json", "Content-Type");
        request.httpBody = Data::fromString(hit.body);
        // The completion keeps the client alive until its queue is drained.
        session()->startDataTask(std::move(request), [self = shared_from_this()](
                                                         Result<net::DataTaskOutput>) { self->sendNext(); });
        return;
    }
}

} // namespace platform::appanalytics
