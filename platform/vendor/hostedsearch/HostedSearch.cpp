/*
 * Turns searches and settings changes on a named index into HTTP requests and brings their outcome
 * back to the main queue. A client and the indexes it makes share one set of credentials, and both
 * index calls end in the same send routine. That routine returns an operation at once, which the
 * caller may use to cancel. Failures found before sending take the same delivery route as answers
 * from the service, so handlers see one pattern.
 */
#include "platform/vendor/hostedsearch/HostedSearch.hpp"

#include <mutex>

#include "platform/core/Text.hpp"
#include "platform/core/Url.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/vendor/hostedsearch/Wire.hpp"

namespace platform::hostedsearch {

namespace {

// Guards the base address, which is shared by all clients in the process.
std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
std::optional<std::string>& baseURLSetting() {
    static std::optional<std::string> url;
    return url;
}

AnyList textList(const std::vector<std::string>& texts) {
    AnyList list;
    for (const auto& t : texts)
        list.emplace_back(t);
    return list;
}

} // namespace

// Held by shared pointer in the client and its indexes, so an index keeps working after its client
// is gone.
struct Transport {
    std::string appID;
    std::string apiKey;
};

// A field that is not set leaves its key out, so a query with just text and page 0 gives two
// entries; page 0 counts as set.
AnyMap Query::parameters() const {
    AnyMap p;
    if (query)
        p.set("query", *query);
    if (page)
        p.set("page", *page);
    if (hitsPerPage)
        p.set("hitsPerPage", *hitsPerPage);
    if (filters)
        p.set("filters", *filters);
    if (facets)
        p.set("facets", textList(*facets));
    if (analytics)
        p.set("analytics", *analytics);
    if (clickAnalytics)
        p.set("clickAnalytics", *clickAnalytics);
    if (analyticsTags)
        p.set("analyticsTags", textList(*analyticsTags));
    return p;
}

void Operation::cancel() {
    // A second cancel, or one after the handler has returned, does nothing.
    if (finished_ || cancelled_)
        return;
    cancelled_ = true;
    // Stopping the transfer is not what silences the handler; the cancelled flag does that when
    // delivery reaches main. A cancel made on main before that point therefore suppresses the
    // handler even if the answer has already arrived.
    if (auto stop = std::move(stop_))
        stop();
}

Client::Client(std::string appID, std::string apiKey)
    : transport_(std::make_shared<Transport>(Transport{std::move(appID), std::move(apiKey)})) {}

const std::string& Client::appID() const {
    return transport_->appID;
}

std::shared_ptr<Index> Client::index(const std::string& name) const {
    return std::shared_ptr<Index>(new Index(transport_, name));
}

void Client::setServiceBaseURL(std::optional<std::string> url) {
    std::lock_guard lock(settingsMutex());
    baseURLSetting() = std::move(url);
}

std::optional<std::string> Client::serviceBaseURL() {
    std::lock_guard lock(settingsMutex());
    return baseURLSetting();
}

std::shared_ptr<Operation> Index::search(const Query& query, CompletionHandler completion) {
    return send("POST", "/query", query.parameters(), std::move(completion));
}

std::shared_ptr<Operation> Index::setSettings(const AnyMap& settings, CompletionHandler completion) {
    return send("PUT", "/settings", settings, std::move(completion));
}

std::shared_ptr<Operation> Index::send(const std::string& method, const std::string& path, const AnyMap& body,
                                       CompletionHandler completion) {
    auto operation = std::make_shared<Operation>();
    // Good for one call, since it moves the completion out; every path below uses it once.
    auto deliver = [operation, completion = std::move(completion)](std::optional<AnyMap> content,
                                                                   std::optional<Error> error) mutable {
        // The operation rides along until its handler has run on main, then goes.
        dispatch::DispatchQueue::main()->async([operation, completion = std::move(completion),
                                                content = std::move(content), error = std::move(error)] {
            // Checked as late as possible, to catch a cancel made while this block was waiting in
            // the queue.
            if (operation->cancelled_)
                return;
            // Cleared before the handler runs, so a cancel() from inside the handler finds nothing
            // to stop.
            operation->stop_ = nullptr;
            if (completion)
                completion(content, error);
            operation->finished_ = true;
        });
    };

    auto base = Client::serviceBaseURL().value_or("https://" + lowercased(transport_->appID) +
                                                  ".search.velk.example");
    // The index name is encoded as one path segment, so a space in it becomes "%20" and the
    // address still parses.
    auto url =
        wire::endpoint(base, "/1/indexes/" + percentEncode(name_, UrlCharacterSet::pathSegment) + path);
    if (!url) {
        // Queued on main like an answer, not called from here, and the caller still gets an
        // operation it can cancel.
        deliver(std::nullopt,
                Error(HostedSearchError(kInvalidAddress, "The search service address is not valid.")));
        return operation;
    }
    auto request = wire::request(*url, method, transport_->appID, transport_->apiKey, body);
    if (!request) {
        deliver(std::nullopt,
                Error(HostedSearchError(kInvalidBody, "The search request cannot be written as JSON.")));
        return operation;
    }
    operation->stop_ = wire::session()->startDataTask(
        std::move(*request), [deliver = std::move(deliver)](Result<net::DataTaskOutput> result) mutable {
            // The answer is decoded in the session's callback, so main is left with the handler
            // alone.
            auto [content, error] = wire::readAnswer(result);
            deliver(std::move(content), std::move(error));
        });
    return operation;
}

} // namespace platform::hostedsearch
