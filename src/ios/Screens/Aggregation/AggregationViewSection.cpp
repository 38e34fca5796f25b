/*
 * Works out the module id a rail reports, when two page sections count as the same, and what a
 * category page gives to section building. Equality looks at one identifying value per section, so
 * two sections can compare equal while their other content differs.
 */
#include "src/ios/Screens/Aggregation/AggregationViewSection.hpp"

#include "src/ios/Screens/Aggregation/VelkAggregationModelProvider.hpp"

namespace tovix {

std::optional<std::string> CollectionAnalyticsContext::asModuleId() const {
    if (auto c = asCollectionContext())
        return c->id ? std::optional<std::string>("collection-" + *c->id) : std::nullopt;
    auto r = asRecsContext();
    // r is not null here: the variant has two cases and the other one has returned above. The
    // module inside can still be absent.
    return r->module ? std::optional<std::string>(r->module->moduleid) : std::nullopt;
}

namespace {
// A null item reads as having no link, the same as an item without one.
std::optional<std::string> selfHrefOf(const restkit::MixedItem& item) {
    return item ? item->selfHref() : std::nullopt;
}
} // namespace

bool AggregationViewSection::operator==(const AggregationViewSection& other) const {
    // Must come first: once the tags match, the as...() calls on other below cannot return null.
    if (tag() != other.tag())
        return false;
    if (auto a = asProductAlert())
        return a->alert.id == other.asProductAlert()->alert.id;
    if (auto r = asRailCollection())
        return r->collection.collectionId == other.asRailCollection()->collection.collectionId;
    if (auto i = asItemsOnlyCollection()) {
        auto& mine = i->items;
        auto& theirs = other.asItemsOnlyCollection()->items;
        auto first = [](const std::vector<restkit::MixedItem>& list) {
            // front() is not allowed on an empty list, so such a list gives no link; two empty
            // lists therefore match.
            return list.empty() ? std::nullopt : selfHrefOf(list.front());
        };
        return first(mine) == first(theirs);
    }
    if (auto h = asHeading())
        return h->link == other.asHeading()->link;
    if (auto b = asBanner())
        return b->banner.linkHref == other.asBanner()->banner.linkHref;
    if (auto it = asItem())
        return selfHrefOf(it->item) == selfHrefOf(other.asItem()->item);
    if (auto c = asColour())
        return c->colour == other.asColour()->colour;
    // Only the prompt gets here, and it carries no data to compare.
    return true;
}

void PrintTo(const AggregationViewSection& section, std::ostream* os) {
    // Indexed by tag(), so the order must follow the variant's: tag 3 prints heading. A new case
    // needs its name at the same position.
    static const char* names[] = {"productAlert", "railCollection", "itemsOnlyCollection", "heading",
                                  "banner",       "item",           "colour",              "subprofilePrompt"};
    *os << names[section.tag()];
    if (auto r = section.asRailCollection())
        *os << "(" << r->collection.title << ")";
    else if (auto h = section.asHeading())
        *os << "(" << h->link.title.value_or("") << ")";
    else if (auto a = section.asProductAlert())
        *os << "(" << a->alert.id << ")";
}

std::optional<restkit::MixedCollection> CategoryAggregationModel::aggregationFeaturedCollection() const {
    return category.featuredCollection;
}
std::optional<std::vector<restkit::MixedCollection>> CategoryAggregationModel::aggregationCollections() const {
    if (category.collections.empty())
        return std::nullopt;
    return category.collections;
}
std::optional<restkit::Banner> CategoryAggregationModel::aggregationBanner() const { return category.banner; }

} // namespace tovix
