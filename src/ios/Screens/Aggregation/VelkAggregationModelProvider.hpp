#pragma once
// The narrow face a page model offers to section building: its featured collection, its
// collections and its banner. Reads have no side effects. The catalogue's records cannot gain
// a base of the app's, so a category page, a collection page and a related-shows list are
// wrapped by value (aggregationModel(...)); the app's own page models adopt the face directly.
#include <memory>
#include <optional>
#include <vector>

#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/Common/Banner.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/Show/RelatedShowList.hpp"

namespace tovix {

class VelkAggregationModelProvider {
public:
    virtual ~VelkAggregationModelProvider() = default;
    virtual std::optional<restkit::MixedCollection> aggregationFeaturedCollection() const = 0;
    virtual std::optional<std::vector<restkit::MixedCollection>> aggregationCollections() const = 0;
    virtual std::optional<restkit::Banner> aggregationBanner() const = 0;
};

// A home, channel or category page: its featured collection (always), its collections when it
// holds at least one (else none), its banner.
class CategoryAggregationModel : public VelkAggregationModelProvider {
public:
    explicit CategoryAggregationModel(restkit::Category category) : category(std::move(category)) {}
    const restkit::Category category;
    std::optional<restkit::MixedCollection> aggregationFeaturedCollection() const override;
    std::optional<std::vector<restkit::MixedCollection>> aggregationCollections() const override;
    std::optional<restkit::Banner> aggregationBanner() const override;
};

// A collection page: only its banner.
class MixedCollectionAggregationModel : public VelkAggregationModelProvider {
public:
    explicit MixedCollectionAggregationModel(restkit::MixedCollection collection)
        : collection(std::move(collection)) {}
    const restkit::MixedCollection collection;
    std::optional<restkit::MixedCollection> aggregationFeaturedCollection() const override { return std::nullopt; }
    std::optional<std::vector<restkit::MixedCollection>> aggregationCollections() const override {
        return std::nullopt;
    }
    std::optional<restkit::Banner> aggregationBanner() const override { return collection.banner; }
};

// Related shows: nothing.
class RelatedShowListAggregationModel : public VelkAggregationModelProvider {
public:
    explicit RelatedShowListAggregationModel(restkit::RelatedShowList list) : list(std::move(list)) {}
    const restkit::RelatedShowList list;
    std::optional<restkit::MixedCollection> aggregationFeaturedCollection() const override { return std::nullopt; }
    std::optional<std::vector<restkit::MixedCollection>> aggregationCollections() const override {
        return std::nullopt;
    }
    std::optional<restkit::Banner> aggregationBanner() const override { return std::nullopt; }
};

inline std::shared_ptr<const VelkAggregationModelProvider> aggregationModel(restkit::Category category) {
    return std::make_shared<CategoryAggregationModel>(std::move(category));
}
inline std::shared_ptr<const VelkAggregationModelProvider> aggregationModel(restkit::MixedCollection collection) {
    return std::make_shared<MixedCollectionAggregationModel>(std::move(collection));
}
inline std::shared_ptr<const VelkAggregationModelProvider> aggregationModel(restkit::RelatedShowList list) {
    return std::make_shared<RelatedShowListAggregationModel>(std::move(list));
}

} // namespace tovix
