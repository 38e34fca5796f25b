#pragma once
// The remote value that lists blocked collections: {"collectionIds": [text, ...]}. Decoded
// only; members other than "collectionIds" are ignored. Immutable once made.
#include <ostream>
#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"

namespace tovix {

struct FilteredCollectionID {
    std::vector<std::string> collectionIds;

    explicit FilteredCollectionID(std::vector<std::string> collectionIds)
        : collectionIds(std::move(collectionIds)) {}

    // The value must be an object whose "collectionIds" is present and an array of texts; a
    // missing member, a null or any other shape throws the decoding error unchanged.
    static FilteredCollectionID decode(const platform::json::Decoder& d);

    bool operator==(const FilteredCollectionID&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const FilteredCollectionID& value) {
    os << "FilteredCollectionID[";
    for (std::size_t i = 0; i < value.collectionIds.size(); ++i)
        os << (i ? ", " : "") << value.collectionIds[i];
    return os << "]";
}

} // namespace tovix
