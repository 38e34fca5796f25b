#pragma once
// The typed sections of a rails page, how a rail reports itself to analytics, and whether
// section building pulls the children's favourite collection up. Values: copied into and out
// of a view model's list; a section's position in the list is its table section.
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/ui/Color.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/tovix/Common/Banner.hpp"
#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

class CollectionAnalyticsContext {
public:
    struct CollectionContext {
        std::optional<std::string> id;
    };
    struct RecsContext {
        std::optional<restkit::RecommendationModuleV3> module;
    };

    static CollectionAnalyticsContext collectionContext(std::optional<std::string> id) {
        return CollectionAnalyticsContext(CollectionContext{std::move(id)});
    }
    static CollectionAnalyticsContext recsContext(std::optional<restkit::RecommendationModuleV3> module) {
        return CollectionAnalyticsContext(RecsContext{std::move(module)});
    }

    bool isCollectionContext() const { return std::holds_alternative<CollectionContext>(v_); }
    bool isRecsContext() const { return std::holds_alternative<RecsContext>(v_); }
    const CollectionContext* asCollectionContext() const { return std::get_if<CollectionContext>(&v_); }
    const RecsContext* asRecsContext() const { return std::get_if<RecsContext>(&v_); }

    // "collection-" + the id, or the module's id; none without either.
    std::optional<std::string> asModuleId() const;

private:
    explicit CollectionAnalyticsContext(std::variant<CollectionContext, RecsContext> v) : v_(std::move(v)) {}
    std::variant<CollectionContext, RecsContext> v_;
};

enum class RecsRailType { normal, tumboSegment };

class AggregationViewSection {
public:
    struct ProductAlert {
        restkit::ProductAlert alert;
    };
    struct RailCollection {
        restkit::MixedCollection collection;
        std::optional<CollectionAnalyticsContext> context;
        // True: the rail ends with a view-all card even when it does not look truncated.
        std::optional<bool> forceViewAll;
    };
    struct ItemsOnlyCollection {
        std::vector<restkit::MixedItem> items;
    };
    struct Heading {
        VelkLink link;
    };
    struct Banner {
        restkit::Banner banner;
    };
    struct Item {
        restkit::MixedItem item;
    };
    struct Colour {
        platform::ui::Color colour;
    };
    struct SubprofilePrompt {};

    static AggregationViewSection productAlert(restkit::ProductAlert alert) {
        return AggregationViewSection(ProductAlert{std::move(alert)});
    }
    static AggregationViewSection railCollection(restkit::MixedCollection collection,
                                                 std::optional<CollectionAnalyticsContext> context = std::nullopt,
                                                 std::optional<bool> forceViewAll = std::nullopt) {
        return AggregationViewSection(RailCollection{std::move(collection), std::move(context), forceViewAll});
    }
    static AggregationViewSection itemsOnlyCollection(std::vector<restkit::MixedItem> items) {
        return AggregationViewSection(ItemsOnlyCollection{std::move(items)});
    }
    static AggregationViewSection heading(VelkLink link) { return AggregationViewSection(Heading{std::move(link)}); }
    static AggregationViewSection banner(restkit::Banner banner) {
        return AggregationViewSection(Banner{std::move(banner)});
    }
    static AggregationViewSection item(restkit::MixedItem item) { return AggregationViewSection(Item{std::move(item)}); }
    static AggregationViewSection colour(platform::ui::Color colour) { return AggregationViewSection(Colour{colour}); }
    static AggregationViewSection subprofilePrompt() { return AggregationViewSection(SubprofilePrompt{}); }

    // The case's position in declaration order (0 productAlert ... 7 subprofilePrompt).
    std::size_t tag() const { return v_.index(); }
    const ProductAlert* asProductAlert() const { return std::get_if<ProductAlert>(&v_); }
    const RailCollection* asRailCollection() const { return std::get_if<RailCollection>(&v_); }
    const ItemsOnlyCollection* asItemsOnlyCollection() const { return std::get_if<ItemsOnlyCollection>(&v_); }
    const Heading* asHeading() const { return std::get_if<Heading>(&v_); }
    const Banner* asBanner() const { return std::get_if<Banner>(&v_); }
    const Item* asItem() const { return std::get_if<Item>(&v_); }
    const Colour* asColour() const { return std::get_if<Colour>(&v_); }
    bool isSubprofilePrompt() const { return std::holds_alternative<SubprofilePrompt>(v_); }

    // Different cases differ; within a case: alert id, collection id, first item's self link,
    // link, banner link, item's self link, colour; prompts are always equal.
    bool operator==(const AggregationViewSection& other) const;

private:
    using Value = std::variant<ProductAlert, RailCollection, ItemsOnlyCollection, Heading, Banner, Item, Colour,
                               SubprofilePrompt>;
    explicit AggregationViewSection(Value v) : v_(std::move(v)) {}
    Value v_;
};

void PrintTo(const AggregationViewSection& section, std::ostream* os);

} // namespace tovix
