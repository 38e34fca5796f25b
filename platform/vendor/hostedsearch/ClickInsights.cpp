/*
 * Sends click events to the insights service and defines the HTTP helpers that the search client
 * uses as well. A registration holds the credentials, and the latest one is kept as the shared
 * instance beside an optional base address, both behind one mutex. An event passes through address
 * building, JSON encoding and the common session, and its outcome is discarded. Reading an answer
 * into content or an error is here for the search side.
 */
#include "platform/vendor/hostedsearch/ClickInsights.hpp"

#include <mutex>

#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"
#include "platform/net/URLResponse.hpp"
#include "platform/vendor/hostedsearch/HostedSearch.hpp"
#include "platform/vendor/hostedsearch/Wire.hpp"

namespace platform::hostedsearch {

namespace {

// Guards both statics below; their accessors hand out bare references and take no lock themselves.
std::mutex& stateMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<ClickInsights>& sharedInstance() {
    static std::shared_ptr<ClickInsights> instance;
    return instance;
}
std::optional<std::string>& insightsBaseURLSetting() {
    static std::optional<std::string> url;
    return url;
}

} // namespace

namespace wire {

const std::shared_ptr<net::URLSession>& session() {
    // Never destroyed: its transfer thread may still run while the process exits.
    static auto* s = new std::shared_ptr<net::URLSession>(
        net::URLSession::create(net::URLSessionConfiguration::ephemeral()));
    return *s;
}

std::optional<Url> endpoint(std::string base, const std::string& path) {
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return Url::parse(base + path);
}

std::optional<net::URLRequest> request(const Url& url, const std::string& method, const std::string& appID,
                                       const std::string& apiKey, const AnyMap& body) {
    // A body that cannot be written is never replaced by another ("{}" would drop filters).
    auto text = json::jsonString(body);
    // The caller decides what absence means: a search reports it to its handler, a click event is
    // dropped.
    if (!text)
        return std::nullopt;
    net::URLRequest r(url);
    r.httpMethod = method;
    r.cachePolicy = net::CachePolicy::reloadIgnoringLocalCacheData;
    r.setValue("application/json", "Content-Type");
    r.setValue("application/json", "Accept");
    r.setValue(appID, kAppIDHeader);
    r.setValue(apiKey, kAPIKeyHeader);
    r.httpBody = Data::fromString(*text);
    return r;
}

// Exactly one half of the pair is set on every path. A failed transfer is checked first, then the
// status, then the shape of the body.
std::pair<std::optional<AnyMap>, std::optional<Error>> readAnswer(const Result<net::DataTaskOutput>& result) {
    if (!result)
        return {std::nullopt,
                Error(HostedSearchError(kConnectionFailed, result.error().localizedDescription()))};
    const auto& output = result.value();
    // Parsed before the status is looked at, because a refusal may carry its reason in the body.
    // The object pointer refers into this result, so it is valid just as long as the result lives.
    auto parsed = json::parseAnyValue(output.data.toString());
    const AnyMap* object = parsed ? parsed.value().mapPtr() : nullptr;
    // A response that is not HTTP has no status and counts as a success, leaving the body to
    // decide.
    int status = 200;
    if (auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(output.response))
        status = http->statusCode();
    if (status < 200 || status > 299) {
        // A 404 whose body has a text "message" yields code 404 with that text; otherwise the
        // message is "The search service answered 404."
        std::string message = "The search service answered " + std::to_string(status) + ".";
        if (object)
            if (auto m = (*object)["message"].stringPtr())
                message = *m;
        return {std::nullopt, Error(HostedSearchError(status, message))};
    }
    // A success status is not enough: a 200 with a JSON array or unreadable text ends here.
    if (!object)
        return {std::nullopt,
                Error(HostedSearchError(kInvalidAnswer, "The search service answer is not valid."))};
    return {*object, std::nullopt};
}

} // namespace wire

std::shared_ptr<ClickInsights> ClickInsights::register_(std::string appID, std::string apiKey,
                                                        std::optional<std::string> userToken) {
    // The constructor is private and std::make_shared could not reach it, hence the plain new.
    auto instance = std::shared_ptr<ClickInsights>(
        new ClickInsights(std::move(appID), std::move(apiKey), std::move(userToken)));
    std::lock_guard lock(stateMutex());
    sharedInstance() = instance;
    return instance;
}

std::shared_ptr<ClickInsights> ClickInsights::shared() {
    std::lock_guard lock(stateMutex());
    // Returns a shared owner, so a registration in use survives a later reset() or replacement.
    return sharedInstance();
}

void ClickInsights::reset() {
    std::lock_guard lock(stateMutex());
    sharedInstance().reset();
}

void ClickInsights::setServiceBaseURL(std::optional<std::string> url) {
    std::lock_guard lock(stateMutex());
    insightsBaseURLSetting() = std::move(url);
}

std::optional<std::string> ClickInsights::serviceBaseURL() {
    std::lock_guard lock(stateMutex());
    return insightsBaseURLSetting();
}

void ClickInsights::clickedAfterSearch(const std::string& eventName, const std::string& indexName,
                                       const std::string& objectID, std::int64_t position,
                                       const std::string& queryID,
                                       std::optional<std::string> userToken) const {
    // The address is read anew for each event, so a changed setting applies from the next one on.
    auto url = wire::endpoint(serviceBaseURL().value_or("https://insights.search.velk.example"), "/1/events");
    if (!url)
        return;
    // Object ids and positions are lists that belong together by place; a single click fills one
    // entry in both.
    AnyMap event{{"eventType", "click"},
                 {"eventName", eventName},
                 {"index", indexName},
                 {"objectIDs", AnyList{AnyValue(objectID)}},
                 {"positions", AnyList{AnyValue(position)}},
                 {"queryID", queryID}};
    // The token passed with the call goes before the registration's. With neither, the key is left
    // out instead of being sent as null.
    if (auto token = userToken ? userToken : userToken_)
        event.set("userToken", *token);
    AnyMap body{{"events", AnyList{AnyValue(event)}}};
    // Fire and forget: delivery failures stay here, and so does an event that cannot be written.
    auto request = wire::request(*url, "POST", appID_, apiKey_, body);
    if (!request)
        return;
    wire::session()->startDataTask(std::move(*request), [](Result<net::DataTaskOutput>) {});
}

} // namespace platform::hostedsearch
