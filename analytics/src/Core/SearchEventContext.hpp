#pragma once
// The search family: a query and its result page, posted as "Search.Queried".
#include <optional>
#include <string>
#include <string_view>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/UserConsent.hpp"

namespace analytics {

struct SearchEventContext : public virtual AnalyticEventContextProtocol {
    static constexpr std::string_view screenNameKey = "ScreenNameKey";
    static constexpr std::string_view eventLabelKey = "SearchLabelKey";
    static constexpr std::string_view eventPropertyKey = "SearchPropertyKey";
    // The key named like a field.
    struct Key {
        Key() = delete;
        static constexpr std::string_view contentSource = "screenContentSource";
    };

    // Note the order: `canonicalUrl` before `uri`. The time zone stays absent.
    SearchEventContext(std::string title, std::string canonicalUrl, std::string uri,
                       ContentSourceType contentSource, std::string contentType, std::string screenType,
                       std::string query, std::string page, std::string indexName, std::string platform,
                       std::string generatorName, std::string generatorVersion, std::string environment,
                       UserConsent userConsent)
        : title(std::move(title)), uri(std::move(uri)), canonicalUrl(std::move(canonicalUrl)),
          contentSource(std::move(contentSource)), contentType(std::move(contentType)),
          screenType(std::move(screenType)), query(std::move(query)), page(std::move(page)),
          indexName(std::move(indexName)), platform(std::move(platform)),
          generatorName(std::move(generatorName)), generatorVersion(std::move(generatorVersion)),
          environment(std::move(environment)), userConsent(std::move(userConsent)) {}
    // With a time zone, which is kept; no dictionary carries it.
    SearchEventContext(std::string title, std::string canonicalUrl, std::string uri,
                       ContentSourceType contentSource, std::string contentType, std::string screenType,
                       std::string query, std::string page, std::string indexName,
                       std::optional<std::string> timezone, std::string platform, std::string generatorName,
                       std::string generatorVersion, std::string environment, UserConsent userConsent)
        : SearchEventContext(std::move(title), std::move(canonicalUrl), std::move(uri),
                             std::move(contentSource), std::move(contentType), std::move(screenType),
                             std::move(query), std::move(page), std::move(indexName), std::move(platform),
                             std::move(generatorName), std::move(generatorVersion), std::move(environment),
                             std::move(userConsent)) {
        this->timezone = std::move(timezone);
    }

    Event::family eventFamily() const override { return Event::family::search; }
    // Eleven text entries (the source whole), then the consent.
    ContextDictionary eventContext() const override;

    std::string title;
    std::string uri;
    std::string canonicalUrl;
    ContentSourceType contentSource;
    std::string contentType;
    std::string screenType;
    std::string query;
    std::string page;
    std::string indexName;
    std::optional<std::string> timezone;
    std::string platform;
    std::string generatorName;
    std::string generatorVersion;
    std::string environment;
    UserConsent userConsent;
};

class SearchAnalyticsEmitter : public virtual AnalyticsEmitter {
public:
    virtual void emitSearchEvent(const ContextDictionary& eventItems) const;
};

} // namespace analytics
