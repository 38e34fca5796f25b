#pragma once
// The search core: turns a request for one page of hits for a text into one query
// against one index of the hosted search engine, and reports click-after-search events.
// Main thread only; a new search cancels the unfinished one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core-search/ClickInsightsProvider.hpp"
#include "core-search/CoreSearchContextProtocol.hpp"
#include "core-search/CoreSearchError.hpp"
#include "core-search/CoreSearchPage.hpp"
#include "platform/core/AnyValue.hpp"
#include "platform/core/Result.hpp"
#include "platform/vendor/hostedsearch/HostedSearch.hpp"

namespace coresearch {

struct CoreSearchResult {
    std::vector<platform::AnyMap> results;
    std::optional<std::string> queryId;
    std::optional<CoreSearchPage> page;
    platform::AnyMap rawDictionary;
};

using CoreSearchOutcome = platform::Result<CoreSearchResult, CoreSearchError>;
using CoreSearchCompletion = std::function<void(CoreSearchOutcome)>;

class CoreSearch : public ClickInsightsProvider {
public:
    // Builds client, index and query, registers for click insights and sends the
    // attributes to fetch as the index setting "attributesToRetrieve" (when there are any).
    explicit CoreSearch(std::shared_ptr<const CoreSearchContextProtocol> context);
    template <typename Context> static std::shared_ptr<CoreSearch> withContext(Context context) {
        return std::make_shared<CoreSearch>(std::make_shared<const Context>(std::move(context)));
    }

    // Returns at once; the completion runs at most once, later, on the main queue, and
    // never for a search that was cancelled. Items per page 0 asks for 20.
    void search(const std::string& text, bool analyticsEnabled, std::uint64_t page,
                std::uint64_t itemsPerPage, CoreSearchCompletion completion);
    void cancelAnyPendingRequest();
    void sendClikedEvent(const std::string& eventName, const platform::AnyMap& algoliaHit,
                         std::int64_t atPosition, const std::string& searchQueryId) override;

    // The filter the next query carries.
    std::string filter() const;
    std::string addParentalFilterQuery(const std::string& filter) const;
    std::shared_ptr<const FilterProtocol> searchFilterProvider() const;
    std::shared_ptr<const ParentalFilterProvider> parentalFilterProvider() const;

    const CoreSearchContextProtocol& context() const { return *context_; }
    // What the next search starts from (tests).
    const platform::hostedsearch::Query& query() const { return query_; }
    bool hasPendingRequest() const { return !pendingRequest_.expired(); }

    // How a response handler's arguments become the outcome.
    static CoreSearchOutcome outcome(std::optional<platform::AnyMap> content,
                                     std::optional<platform::Error> error);

private:
    std::shared_ptr<const CoreSearchContextProtocol> context_;
    std::shared_ptr<platform::hostedsearch::Client> client_;
    std::shared_ptr<platform::hostedsearch::Index> index_;
    platform::hostedsearch::Query query_;
    std::weak_ptr<platform::hostedsearch::Operation> pendingRequest_;
};

} // namespace coresearch
