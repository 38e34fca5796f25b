/*
 * Builds the blocked-collection list from its one required member, an array of texts.
 */
#include "src/shared/Core/FilteredCollectionID.hpp"

namespace tovix {

FilteredCollectionID FilteredCollectionID::decode(const platform::json::Decoder& d) {
    return FilteredCollectionID(d.required<std::vector<std::string>>("collectionIds"));
}

} // namespace tovix
