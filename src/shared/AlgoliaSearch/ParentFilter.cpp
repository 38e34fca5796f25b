#include "src/shared/AlgoliaSearch/ParentFilter.hpp"

#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchFacet.hpp"
#include "src/shared/Core/ShownChannels.hpp"

namespace tovix {

std::optional<std::string> ParentFilter::parentalFilterQuery() const {
    // The channels every catalogue request of the profile asks for, and the gate keeps.
    const auto channels = ShownChannelsSource::current();
    if (!channels)
        return std::nullopt;
    if (auto group = VelkAlgoliaSearchFacet("tags", *channels).asFilterQuery())
        return group;
    // A child without one usable channel must not see the whole catalogue.
    return VelkAlgoliaSearchFacet("tags", {kNoChannelTag}).asFilterQuery();
}

} // namespace tovix
