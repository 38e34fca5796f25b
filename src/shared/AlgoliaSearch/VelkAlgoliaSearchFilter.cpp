/*
 * Joins the positive groups with AND and puts a NOT before each negated term, as in
 * (playable:"true") AND NOT docType:"Program". A facet without usable terms adds nothing, not even
 * a joining word.
 */
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFilter.hpp"

namespace tovix {

std::optional<std::string> VelkAlgoliaSearchFilter::filterQuery() const {
    std::string positive;
    for (const auto& facet : facets)
        if (auto q = facet.asFilterQuery())
            positive += (positive.empty() ? "" : " AND ") + *q;
    std::string negative;
    for (const auto& facet : negateFacets)
        if (auto q = facet.asNegateFilterString())
            negative += (negative.empty() ? "" : " AND NOT ") + *q;
    if (!negative.empty())
        positive += " AND NOT " + negative;
    return positive;
}

} // namespace tovix
