/*
 * Keeps one reusable query object, fills its fixed fields at construction and its per-search
 * fields in search(), then hands it to the index. The answer passes through outcome(), which turns
 * raw content or an error into a typed result before the caller's completion sees it. Filter text
 * is rebuilt for each search from the context's current App. The unfinished operation is held
 * weakly, so this class can cancel it without keeping it alive.
 */
#include "core-search/CoreSearch.hpp"

#include "core-search/NetworkActivityIndicator.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/vendor/hostedsearch/ClickInsights.hpp"

namespace coresearch {

using platform::AnyList;
using platform::AnyMap;
using platform::AnyValue;
namespace hs = platform::hostedsearch;

namespace {
constexpr std::uint64_t kDefaultHitsPerPage = 20;
}

// The initialisers depend on the member order: the context must be set before the client reads it,
// and the client before it gives out the index.
CoreSearch::CoreSearch(std::shared_ptr<const CoreSearchContextProtocol> context)
    : context_(std::move(context)),
      client_(std::make_shared<hs::Client>(context_->instanceID(), context_->apiKey())),
      index_(client_->index(context_->indexName())) {
    query_.analytics = true;
    query_.clickAnalytics = true;
    query_.facets = context_->facets();
    query_.analyticsTags = context_->analyticsTags();
    query_.hitsPerPage = kDefaultHitsPerPage;
    // Registration has to precede sendClikedEvent, which reports through the shared instance and
    // does nothing when there is none.
    hs::ClickInsights::register_(context_->instanceID(), context_->apiKey(), context_->userToken());
    auto attributes = context_->attributesToFetch();
    // An empty list sends no settings request at all, so the index keeps the settings it has.
    if (!attributes.empty()) {
        AnyList list;
        for (auto& a : attributes)
            list.emplace_back(std::move(a));
        // The outcome, a refusal included, changes nothing here.
        index_->setSettings(AnyMap{{"attributesToRetrieve", std::move(list)}});
    }
}

void CoreSearch::search(const std::string& text, bool analyticsEnabled, std::uint64_t page,
                        std::uint64_t itemsPerPage, CoreSearchCompletion completion) {
    // The lock yields null once the operation is gone, so only a live and unfinished request is
    // cancelled.
    if (auto pending = pendingRequest_.lock(); pending && !pending->isFinished())
        pending->cancel();
    query_.analytics = analyticsEnabled;
    // For example, 0 becomes 20 while 50 stays 50; the default is reapplied here because the query
    // still holds the previous search's value.
    query_.hitsPerPage = itemsPerPage == 0 ? kDefaultHitsPerPage : itemsPerPage;
    query_.page = page;
    NetworkActivityIndicator::setVisible(true);
    query_.filters = filter();
    query_.query = text;
    // The handler holds the completion only, never the core.
    pendingRequest_ = index_->search(query_, [completion = std::move(completion)](
                                                 std::optional<AnyMap> content,
                                                 std::optional<platform::Error> error) {
        completion(outcome(std::move(content), std::move(error)));
        // Queued rather than run inline, so the flag goes off only after the completion has
        // returned.
        platform::dispatch::DispatchQueue::main()->async([] { NetworkActivityIndicator::setVisible(false); });
    });
}

// Content wins when both arguments are present. A missing or malformed field never turns content
// into a failure; it only leaves that part of the result empty.
CoreSearchOutcome CoreSearch::outcome(std::optional<AnyMap> content, std::optional<platform::Error> error) {
    if (content) {
        CoreSearchResult result;
        if (auto hits = (*content)["hits"].listPtr()) {
            std::vector<AnyMap> maps;
            // All or nothing: hits holding one map and the number 3 give empty results, not one
            // entry, so positions in the list cannot shift unnoticed.
            bool allMaps = true;
            for (const auto& hit : *hits) {
                if (auto m = hit.mapPtr())
                    maps.push_back(*m);
                else {
                    allMaps = false;
                    break;
                }
            }
            if (allMaps)
                result.results = std::move(maps);
        }
        if (auto id = (*content)["queryID"].stringPtr())
            result.queryId = *id;
        // The page must be read before the next statement moves the content away.
        result.page = CoreSearchPage::fromDict(*content);
        result.rawDictionary = std::move(*content);
        return CoreSearchOutcome::success(std::move(result));
    }
    if (error)
        return CoreSearchOutcome::failure(CoreSearchError::serverError(std::move(*error)));
    return CoreSearchOutcome::failure(CoreSearchError::general("empty response"));
}

void CoreSearch::cancelAnyPendingRequest() {
    if (auto pending = pendingRequest_.lock())
        pending->cancel();
    // Runs even when nothing is pending, because a cancelled search does not reach the handler
    // that would turn the flag off.
    NetworkActivityIndicator::setVisible(false);
}

void CoreSearch::sendClikedEvent(const std::string& eventName, const AnyMap& algoliaHit,
                                 std::int64_t atPosition, const std::string& searchQueryId) {
    auto objectID = algoliaHit["objectID"].stringPtr();
    // A hit whose objectID is missing or is a number, such as 12, is dropped silently.
    if (!objectID)
        return;
    if (auto insights = hs::ClickInsights::shared())
        insights->clickedAfterSearch(eventName, context_->indexName(), *objectID, atPosition, searchQueryId);
}

std::shared_ptr<const FilterProtocol> CoreSearch::searchFilterProvider() const {
    return context_->app().filter();
}

std::shared_ptr<const ParentalFilterProvider> CoreSearch::parentalFilterProvider() const {
    return context_->app().parentalFilter();
}

std::string CoreSearch::filter() const {
    auto provider = searchFilterProvider();
    // A missing provider and a provider without a query both end up as an empty string.
    auto query = provider ? provider->filterQuery() : std::nullopt;
    return addParentalFilterQuery(query.value_or(""));
}

std::string CoreSearch::addParentalFilterQuery(const std::string& filter) const {
    auto provider = parentalFilterProvider();
    auto parental = provider ? provider->parentalFilterQuery() : std::nullopt;
    if (!parental)
        return filter;
    // Without an application filter the parental group stands alone: " AND (...)" is malformed.
    if (filter.empty())
        return *parental;
    // "F" and "P" give "F AND P"; neither side is trimmed or wrapped in parentheses.
    return filter + " AND " + *parental;
}

} // namespace coresearch
