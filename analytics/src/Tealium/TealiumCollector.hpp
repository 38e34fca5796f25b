#pragma once
// The receiver of finished tag-collector records, and its one conformer that posts
// each record as one JSON object to the collect endpoint. Fire and forget: the
// answer is never read, nothing is retried, queued or stored.
#include <memory>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Url.hpp"
#include "platform/net/URLSession.hpp"

namespace analytics {

// One flat record: text keys, JSON-serialisable values.
using TealiumEventRecord = platform::AnyMap;

class TealiumCollector {
public:
    virtual ~TealiumCollector() = default;
    // Returns at once; raises nothing and reports nothing back.
    virtual void collectEvent(const TealiumEventRecord& event) = 0;
};

class TealiumRESTCollector : public TealiumCollector {
public:
    // The collect endpoint of the installed settings, built on first use and then kept
    // for the life of the process. A setting that makes no URL falls back to the
    // built-in default host.
    static const platform::Url& defaultCollectionEndpointURL();

    // A null session stands for the shared one.
    explicit TealiumRESTCollector(
        platform::Url collectionEndpointURL = defaultCollectionEndpointURL(),
        std::shared_ptr<platform::net::URLSession> urlSession = platform::net::URLSession::shared());

    // POST with "Content-Type: application/json" and the record as compact JSON.
    // A record with no JSON form is dropped with one line on the standard output.
    void collectEvent(const TealiumEventRecord& event) override;

    const platform::Url& collectionEndpointURL() const { return collectionEndpointURL_; }
    const std::shared_ptr<platform::net::URLSession>& urlSession() const { return urlSession_; }

private:
    const platform::Url collectionEndpointURL_;
    const std::shared_ptr<platform::net::URLSession> urlSession_;
};

} // namespace analytics
