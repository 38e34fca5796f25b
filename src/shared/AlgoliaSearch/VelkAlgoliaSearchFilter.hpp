#pragma once
// The application filter of one kind of search: facets a hit must match, facets it must not.
#include <optional>
#include <string>
#include <vector>

#include "core-search/App.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFacet.hpp"

namespace tovix {

class VelkAlgoliaSearchFilter : public coresearch::FilterProtocol {
public:
    VelkAlgoliaSearchFilter(std::vector<VelkAlgoliaSearchFacet> facets,
                            std::vector<VelkAlgoliaSearchFacet> negateFacets = {})
        : facets(std::move(facets)), negateFacets(std::move(negateFacets)) {}

    // Always present, possibly empty.
    std::optional<std::string> filterQuery() const override;

    std::vector<VelkAlgoliaSearchFacet> facets;
    std::vector<VelkAlgoliaSearchFacet> negateFacets;
};

} // namespace tovix
