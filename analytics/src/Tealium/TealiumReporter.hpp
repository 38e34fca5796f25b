#pragma once
// The tag-collector back-end: screen views, article shares, plays, adds and removes,
// and the account events, each as one record handed to the collector. It also keeps
// the device advertising identifier its records carry, set and cleared by two user
// events.
//
// Safe under concurrent calls: the stored identifier and the progress cache change
// under the reporter's own lock, and records are built from a copy of the mapper
// taken under it. The lock is never held while calling out (debug history, collector,
// diagnostics), so an event emitted from there comes back in without waiting.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Core/ProgressCache.hpp"
#include "analytics/src/Tealium/TealiumCollector.hpp"
#include "analytics/src/Tealium/TealiumContextMapper.hpp"
#include "analytics/src/Tealium/TealiumSettings.hpp"

namespace analytics {

class TealiumReporter : public Reporter {
public:
    // A null collector receives nothing: records are still built and noted in the history.
    TealiumReporter(TealiumDataSource dataSource, bool sendUserID, std::optional<std::string> idfa,
                    std::shared_ptr<TealiumCollector> collector);
    // With a REST collector for the default endpoint and the shared URL session.
    explicit TealiumReporter(TealiumDataSource dataSource, bool sendUserID = false,
                             std::optional<std::string> idfa = std::nullopt);
    // With a REST collector for the given endpoint and session.
    TealiumReporter(TealiumDataSource dataSource, bool sendUserID, std::optional<std::string> idfa,
                    platform::Url collectionEndpointURL,
                    std::shared_ptr<platform::net::URLSession> urlSession);

    // The application's reporter: the settings' data source and collect endpoint, the
    // account id allowed, no advertising identifier, the shared URL session.
    static std::shared_ptr<TealiumReporter> applicationReporter(const TealiumSettings& settings);

    void report(const std::string& event, const ContextDictionary& context) override;
    bool valid(const std::string& event) const override;

    // A copy of the record builder as it stands (data source, user-id switch, identifier).
    TealiumContextMapper mapper() const;
    const std::shared_ptr<TealiumCollector>& collector() const { return collector_; }

private:
    // What a handler decided under the lock: the record to build (from the mapper as the
    // handler left it) under its collector event name, or a diagnostic, or nothing.
    struct Outcome {
        std::string name;
        std::function<TealiumEventRecord(const TealiumContextMapper&)> build;
        std::optional<std::string> diagnostic;
    };

    Outcome handleScreenEvent(const std::string& event, const ContextDictionary& context);
    Outcome handleArticleEvent(const std::string& event, const ContextDictionary& context);
    Outcome handleMediaEvent(const std::string& event, const ContextDictionary& context);
    Outcome handleUserEvent(const std::string& event, const ContextDictionary& context);
    Outcome handleSDKCacheControl(const std::string& event, const ContextDictionary& context);
    Outcome handlePlayEvent(const ContextDictionary& withContext, const std::string& andTealiumEventName);
    Outcome handleAddOrRemoveEvent(const ContextDictionary& from, const std::string& andTealiumEventName);
    Outcome updateIDFAndInforTealium(std::optional<std::string> with, const ContextDictionary& usingContext,
                                     const std::string& andTealiumEventName);
    Outcome removeIDFAAndInformTealium(const ContextDictionary& usingContext,
                                       const std::string& andTealiumEventName);
    void reportTealiumEvent(const std::string& event, const TealiumEventRecord& parameters);

    mutable std::mutex mutex_;
    TealiumContextMapper mapper_;
    const std::shared_ptr<TealiumCollector> collector_;
    ProgressCache progressCache_;
};

} // namespace analytics
