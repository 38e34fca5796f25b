#include "src/shared/AlgoliaSearch/ParentFilter.hpp"

#include "src/shared/AlgoliaSearch/SubprofileChannelsInterface.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFacet.hpp"

namespace tovix {

std::optional<std::string> ParentFilter::parentalFilterQuery() const {
    auto source = SubprofileChannelsInterface::shared();
    auto ids = source->parentalFilterChannelIds();
    auto group = VelkAlgoliaSearchFacet("tags", ids.value_or(std::vector<std::string>{})).asFilterQuery();
    if (group || source->isActiveSubprofileChild() != true)
        return group;
    // A child without one usable channel must not see the whole catalogue.
    if (auto fallback = VelkAlgoliaSearchFacet("tags", source->childChannelIds()).asFilterQuery())
        return fallback;
    return VelkAlgoliaSearchFacet("tags", {kNoChannelTag}).asFilterQuery();
}

} // namespace tovix
