// Rail analytics: the rail impression and the referrer of each card.
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Protocols/CollectionItemAnalytics.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

namespace {

// What the rail impression and the card referrer have in common. The two pointers borrow from the
// view model's section list, so an identity must be used up before the sections are replaced.
struct RailIdentity {
    analytics::ContentSource contentSource;
    std::string collectionId;
    std::string moduleId;
    std::string moduleLabel;
    std::string variant;
    const restkit::RecommendationModuleV3* module = nullptr;
    const restkit::MixedCollection* collection = nullptr;
    std::size_t listPosition = 0;
    std::string uri;
};

// Steps shared by the impression and the referrer; none as soon as one value is missing.
std::optional<RailIdentity> identity(const VelkAggregationViewModelProvider& vm, std::size_t section,
                                     const std::optional<std::string>& uri) {
    auto& list = vm.sections();
    if (section >= list.size())
        return std::nullopt;
    auto rail = list[section].asRailCollection();
    // Both the rail's context and the page's uri are required: a rail without a context, or a page
    // without a uri, reports nothing.
    if (!rail || !rail->context || !uri)
        return std::nullopt;
    // The position counts rails only, not table sections: with heading, rail, heading, rail, the
    // rail in section 3 has position 1.
    auto position = vm.indexOfCollection(section);
    auto moduleId = rail->context->asModuleId();
    if (!position || !moduleId)
        return std::nullopt;
    RailIdentity id;
    id.collection = &rail->collection;
    id.listPosition = *position;
    id.uri = *uri;
    id.moduleId = *moduleId;
    // A plain collection is identified by its own id and title and has an empty variant. The
    // module pointer stays null, which later tells the callers that there are no recipe ids to
    // look up.
    if (auto c = rail->context->asCollectionContext()) {
        if (!c->id)
            return std::nullopt;
        id.contentSource = analytics::ContentSource::tovix;
        id.collectionId = *c->id;
        id.moduleLabel = rail->collection.title;
        id.variant = "";
    } else {
        // A recommendation rail takes its id, label and variant from the module that produced it,
        // not from the collection shown.
        auto& module = rail->context->asRecsContext()->module;
        if (!module)
            return std::nullopt;
        id.module = &*module;
        id.contentSource = analytics::ContentSource::recommendation;
        id.collectionId = module->moduleid;
        id.moduleLabel = module->label;
        id.variant = module->variantid;
    }
    return id;
}

// Only a view model that also implements AnalyticsGTM can name its page. For the others this is
// null, and the public methods below then give no event and no referrer.
const AnalyticsGTM* screenDescription(const VelkAggregationViewModelProvider& vm) {
    return dynamic_cast<const AnalyticsGTM*>(&vm);
}

} // namespace

// Emits nothing when the context can't be built, so a caller may ask for any section, headings
// included.
void VelkAggregationViewModelProvider::sendCollectionViewEvent(std::size_t section) const {
    if (auto context = collectionViewEventContext(section))
        emitCollectionShown(*context);
}

std::optional<analytics::CollectionEventContext>
VelkAggregationViewModelProvider::collectionViewEventContext(std::size_t section) const {
    if (auto gtm = screenDescription(*this))
        return analyticsCollectionViewEventContext(section, gtm->uri());
    return std::nullopt;
}

std::optional<analytics::LinkReferrer> VelkAggregationViewModelProvider::linkReferrer(const IndexPath& indexPath) const {
    if (auto gtm = screenDescription(*this))
        return analyticsLinkReferrer(indexPath, gtm->uri());
    return std::nullopt;
}

std::optional<analytics::CollectionEventContext>
VelkAggregationViewModelProvider::analyticsCollectionViewEventContext(std::size_t section,
                                                                      const std::optional<std::string>& uri) const {
    // Fails as a whole: one missing value in the identity means no event, not an event with gaps.
    auto id = identity(*this, section, uri);
    if (!id)
        return std::nullopt;
    std::vector<analytics::CollectionItem> items;
    // The items come straight from the collection, not from railItems, so the view-all card is not
    // among them.
    auto described = asContentIdMediaType(id->collection->items());
    for (std::size_t k = 0; k < described.size(); ++k) {
        // Recipes are matched to items by index. An item past the end of the recommendations, or
        // in a rail without a module, is sent with an empty recipe.
        std::string recipe;
        if (id->module && k < id->module->recommendations.size())
            recipe = id->module->recommendations[k].recipeid;
        items.emplace_back(described[k].first, recipe, described[k].second, analytics::ContentSource::tovix);
    }
    return analytics::CollectionEventContext(id->contentSource, id->collectionId, id->variant, id->moduleId,
                                             id->moduleLabel, id->uri, static_cast<std::int64_t>(id->listPosition),
                                             std::move(items), std::nullopt, std::nullopt,
                                             SubprofilesManager::shared()->userConsent());
}

std::optional<analytics::LinkReferrer>
VelkAggregationViewModelProvider::analyticsLinkReferrer(const IndexPath& indexPath,
                                                        const std::optional<std::string>& uri) const {
    auto id = identity(*this, indexPath.section, uri);
    if (!id)
        return std::nullopt;
    // Three outcomes: an empty recipe for a plain collection, the recommendation's recipe id when
    // the index is in range, and none past the end. With 10 recommendations, item 9 has a recipe
    // id and item 10 has none.
    std::optional<std::string> recipe = std::string();
    if (id->module)
        recipe = indexPath.item < id->module->recommendations.size()
                     ? std::optional<std::string>(id->module->recommendations[indexPath.item].recipeid)
                     : std::nullopt;
    // Two positions travel in the referrer: the card's index within its rail, and the rail's
    // position among the page's rails.
    return analytics::LinkReferrer(analytics::MediaType::Collection, id->collectionId, id->contentSource,
                                   static_cast<std::int64_t>(indexPath.item), id->moduleLabel, id->moduleId, id->uri,
                                   recipe, id->variant, static_cast<std::int64_t>(id->listPosition), std::nullopt);
}

} // namespace tovix
