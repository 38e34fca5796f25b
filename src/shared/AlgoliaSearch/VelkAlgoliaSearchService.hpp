#pragma once
// The app's one entry point to catalogue search: one kind of search (facets, negated
// facets, page size) with a factory from raw hits to the caller's models. Copies share
// one search core. Main thread only; a new search cancels the unfinished one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core-search/CoreSearch.hpp"
#include "src/shared/AlgoliaSearch/ParentFilter.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchContext.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFacet.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFilter.hpp"

namespace tovix {

template <typename Model> struct VelkAlgoliaSearchPage {
    std::vector<Model> models;
    std::optional<coresearch::CoreSearchPage> page;
};

template <typename Model> class VelkAlgoliaSearchService {
public:
    using ModelFactory = std::function<std::vector<Model>(const coresearch::CoreSearchResult&)>;
    using Outcome = platform::Result<VelkAlgoliaSearchPage<Model>, coresearch::CoreSearchError>;
    using Completion = std::function<void(Outcome)>;

    VelkAlgoliaSearchService(std::uint64_t itemsPerPage, std::vector<VelkAlgoliaSearchFacet> facets,
                             std::vector<VelkAlgoliaSearchFacet> negateFacets, ModelFactory modelFactory)
        : itemsPerPage_(itemsPerPage), modelFactory_(std::move(modelFactory)) {
        auto filter =
            std::make_shared<const VelkAlgoliaSearchFilter>(std::move(facets), std::move(negateFacets));
        auto parental = std::make_shared<const ParentFilter>();
        coreSearch_ = coresearch::CoreSearch::withContext(
            VelkAlgoliaSearchContext(coresearch::App::tovix(std::move(filter), std::move(parental))));
    }
    // Page size 50.
    VelkAlgoliaSearchService(std::vector<VelkAlgoliaSearchFacet> facets,
                             std::vector<VelkAlgoliaSearchFacet> negateFacets, ModelFactory modelFactory)
        : VelkAlgoliaSearchService(50, std::move(facets), std::move(negateFacets), std::move(modelFactory)) {}
    // Page size 50, no negated facets.
    VelkAlgoliaSearchService(std::vector<VelkAlgoliaSearchFacet> facets, ModelFactory modelFactory)
        : VelkAlgoliaSearchService(50, std::move(facets), {}, std::move(modelFactory)) {}

    void search(const std::string& text, std::uint64_t page, Completion completion) const {
        coreSearch_->cancelAnyPendingRequest();
        // The completion holds a copy of the service, so its core lives while the search is out.
        auto self = *this;
        coreSearch_->search(
            text, true, page, itemsPerPage_,
            [self, completion = std::move(completion)](coresearch::CoreSearchOutcome outcome) {
                if (outcome.isFailure()) {
                    completion(Outcome::failure(outcome.error()));
                    return;
                }
                const auto& result = outcome.value();
                completion(
                    Outcome::success(VelkAlgoliaSearchPage<Model>{self.modelFactory_(result), result.page}));
            });
    }

    void cancelRequest() const { coreSearch_->cancelAnyPendingRequest(); }

    void sendClickEvent(const std::string& eventName, const platform::AnyMap& rawDictionary,
                        std::int64_t position, const std::string& queryId) const {
        coreSearch_->sendClikedEvent(eventName, rawDictionary, position, queryId);
    }

    // The core this service and its copies share (tests).
    const std::shared_ptr<coresearch::CoreSearch>& coreSearch() const { return coreSearch_; }

private:
    std::uint64_t itemsPerPage_;
    std::shared_ptr<coresearch::CoreSearch> coreSearch_;
    ModelFactory modelFactory_;
};

} // namespace tovix
