#pragma once
// The items of one watch-page tab (the watchlist or the viewing history). As a page model it
// gives no featured collection, no collections and no banner. Immutable once made.
#include <memory>
#include <optional>
#include <vector>

#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "src/ios/Screens/Aggregation/VelkAggregationModelProvider.hpp"

namespace tovix {

class VelkWatchModel : public VelkAggregationModelProvider {
public:
    explicit VelkWatchModel(std::vector<restkit::MixedItem> items) : items(std::move(items)) {}

    const std::vector<restkit::MixedItem> items;

    std::optional<restkit::MixedCollection> aggregationFeaturedCollection() const override { return std::nullopt; }
    std::optional<std::vector<restkit::MixedCollection>> aggregationCollections() const override {
        return std::nullopt;
    }
    std::optional<restkit::Banner> aggregationBanner() const override { return std::nullopt; }
};

} // namespace tovix
