#pragma once
// Stand-in of the hosted search engine's client: a client from an application id and an
// API key, index handles by name, a query object, searches that answer once on the main
// queue, and index-settings updates. The wire format is ours (docs/search.md).
//
// The API key is a secret: it travels only in its request header and is never logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Error.hpp"

namespace platform::hostedsearch {

// Codes of local failures; an answer of the service carries its HTTP status instead.
inline constexpr std::int64_t kInvalidAddress = -1;
inline constexpr std::int64_t kConnectionFailed = -2;
inline constexpr std::int64_t kInvalidAnswer = -3;
// The query or settings hold what JSON cannot (text that is not UTF-8, a non-finite number):
// nothing is sent.
inline constexpr std::int64_t kInvalidBody = -4;

class HostedSearchError : public ErrorBase {
public:
    HostedSearchError(std::int64_t code, std::string message) : code_(code), message_(std::move(message)) {}
    std::string domain() const override { return "platform.hostedsearch"; }
    std::int64_t code() const override { return code_; }
    std::string localizedDescription() const override { return message_; }

private:
    std::int64_t code_;
    std::string message_;
};

// The search parameters; an unset one is not sent. A search copies the object, so later
// changes do not reach a request already issued.
struct Query {
    std::optional<std::string> query;
    std::optional<std::uint64_t> page;
    std::optional<std::uint64_t> hitsPerPage;
    std::optional<std::string> filters;
    std::optional<std::vector<std::string>> facets;
    std::optional<bool> analytics;
    std::optional<bool> clickAnalytics;
    std::optional<std::vector<std::string>> analyticsTags;

    // The request body: the set parameters, by the service's names, in this order.
    AnyMap parameters() const;
};

// One request. Its handler runs once on the main queue, unless cancel() came first;
// it reports itself finished only after the handler has run. Use on the main thread.
class Operation {
public:
    bool isFinished() const { return finished_; }
    bool isCancelled() const { return cancelled_; }
    void cancel();

private:
    friend class Index;
    std::function<void()> stop_;
    bool finished_ = false;
    bool cancelled_ = false;
};

// The response object, or an error.
using CompletionHandler = std::function<void(std::optional<AnyMap> content, std::optional<Error> error)>;

struct Transport;

class Index {
public:
    const std::string& name() const { return name_; }
    // Returns at once. The client keeps the operation until its handler has run (or it
    // was cancelled and the request ended), then lets it go.
    std::shared_ptr<Operation> search(const Query& query, CompletionHandler completion = {});
    std::shared_ptr<Operation> setSettings(const AnyMap& settings, CompletionHandler completion = {});

private:
    friend class Client;
    Index(std::shared_ptr<Transport> transport, std::string name)
        : transport_(std::move(transport)), name_(std::move(name)) {}
    std::shared_ptr<Operation> send(const std::string& method, const std::string& path, const AnyMap& body,
                                    CompletionHandler completion);
    std::shared_ptr<Transport> transport_;
    std::string name_;
};

class Client {
public:
    Client(std::string appID, std::string apiKey);
    const std::string& appID() const;
    std::shared_ptr<Index> index(const std::string& name) const;

    // Where the engine is reached. Default: "https://<application id in lower case>.search.velk.example".
    // A setting; the local services and the tests set it.
    static void setServiceBaseURL(std::optional<std::string> url);
    static std::optional<std::string> serviceBaseURL();

private:
    std::shared_ptr<Transport> transport_;
};

} // namespace platform::hostedsearch
