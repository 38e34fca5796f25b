// Section building: a page model and the viewer's own lists become the ordered sections.
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

namespace tovix {

namespace {

// A collection without an href gets an empty path, so the heading keeps its title either way.
VelkLink headingLinkOf(const restkit::MixedCollection& collection) {
    return VelkLink::withTitle(collection.href.value_or(""), collection.title);
}

// Pushes the heading first and its rail right after it, so the two stay neighbours in the section
// order. It makes no check of its own for an empty collection; a caller that wants to leave one
// out must test before calling.
void appendRail(std::vector<AggregationViewSection>& list, const restkit::MixedCollection& collection) {
    list.push_back(AggregationViewSection::heading(headingLinkOf(collection)));
    list.push_back(AggregationViewSection::railCollection(
        collection, CollectionAnalyticsContext::collectionContext(collection.collectionId)));
}

} // namespace

// Builds the list strictly by pushing at the back, so the order of the blocks below is the order
// of the sections on the page. An absent input adds nothing and the later sections move up, which
// means a section's index depends on what came before it.
AggregationSectionsConfiguration VelkAggregationViewModelProvider::configureSections(
    const VelkAggregationModelProvider& model, const std::optional<restkit::ProductAlert>& productAlert,
    const std::shared_ptr<const VelkProgressValuesModel>& continueWatchingModel,
    const std::optional<restkit::MixedCollection>& watchlistCollection,
    const std::optional<restkit::MixedCollection>& recommendationsCollection,
    const std::optional<restkit::RecommendationModuleV3>& recommendationModule,
    RecsRailType recommendationRailType) const {
    AggregationSectionsConfiguration result;
    auto& list = result.sections;
    auto config = velkConfig();

    if (productAlert)
        list.push_back(AggregationViewSection::productAlert(*productAlert));

    // A child gets no blank strip where its channels left the featured rail empty.
    const auto channels = ChildGate::shared()->channels();
    // Unlike the other rails, the featured one is pushed without a heading section.
    if (auto featured = model.aggregationFeaturedCollection(); featured && isDrawn(*featured, channels))
        list.push_back(AggregationViewSection::railCollection(
            *featured, CollectionAnalyticsContext::collectionContext(featured->collectionId)));

    if (continueWatchingModel) {
        auto path = VelkScreenType::continueWatching().toLink().path;
        if (auto rail = continueWatchingModel->aggregationModel(VelkProgressValuesModel::continueWatchingTitle, path)) {
            // The clamp comes before the cast because a negative size turned into size_t would
            // become a huge number, and no progress list could ever reach it.
            auto n = static_cast<std::size_t>(std::max(0, config->apiCollectionTruncationSize));
            auto itemCount = continueWatchingModel->aggregationItems() ? continueWatchingModel->aggregationItems()->size() : 0;
            // View all is offered when the viewer has at least n progress values but fewer than n
            // items came back. With n = 8, 10 values and 5 items give true, while 10 values and 8
            // items give false. With n = 0 it is false, since no count is below zero.
            bool viewAll = continueWatchingModel->progressValues().size() >= n && itemCount < n;
            list.push_back(AggregationViewSection::heading(headingLinkOf(*rail)));
            list.push_back(AggregationViewSection::railCollection(
                *rail, CollectionAnalyticsContext::collectionContext("continue_watching"), viewAll));
            // Taken right after the push, so it points at the rail and not at its heading. It
            // stays valid because everything later is added behind it. When no rail is built the
            // field keeps its default.
            result.continueWatchingSectionIndex = list.size() - 1;
        }
    }

    if (watchlistCollection && !watchlistCollection->items().empty()) {
        list.push_back(AggregationViewSection::heading(headingLinkOf(*watchlistCollection)));
        list.push_back(AggregationViewSection::railCollection(
            *watchlistCollection, CollectionAnalyticsContext::collectionContext("watchlist")));
    }

    // A local copy, so that collections can be erased once placed; what is left at the end is what
    // still needs a rail.
    auto working = model.aggregationCollections().value_or(std::vector<restkit::MixedCollection>{});
    // The first collection goes above the favourite, the banner and the recommendations. Erasing
    // it keeps the closing loop from adding it twice.
    if (!working.empty()) {
        appendRail(list, working.front());
        working.erase(working.begin());
    }

    if (recommendationRailType == RecsRailType::tumboSegment) {
        auto favouriteId = config->tumboFavouriteCollectionID();
        // The search runs on what remains after the first collection was taken, so a favourite
        // that stood first is already placed and brings no prompt here.
        for (auto it = working.begin(); it != working.end(); ++it) {
            if (it->collectionId && *it->collectionId == favouriteId) {
                if (config->childSubprofilePromptEnabled())
                    list.push_back(AggregationViewSection::subprofilePrompt());
                appendRail(list, *it);
                // Erasing invalidates the iterator, so the loop must end right after it. The rail
                // has to be appended before, while the element still exists.
                working.erase(it);
                break;
            }
        }
    }

    if (auto banner = model.aggregationBanner())
        list.push_back(AggregationViewSection::banner(*banner));

    // This rail goes through the same channel test as the featured one, whereas the watchlist is
    // only tested for being empty.
    if (recommendationsCollection && isDrawn(*recommendationsCollection, channels)) {
        list.push_back(AggregationViewSection::heading(headingLinkOf(*recommendationsCollection)));
        list.push_back(AggregationViewSection::railCollection(
            *recommendationsCollection, CollectionAnalyticsContext::recsContext(recommendationModule)));
    }

    for (auto& rest : working)
        appendRail(list, rest);
    return result;
}

// Without child channels the answer is true as soon as the rail is enabled, even when there is no
// model yet. With channels it needs a featured collection that passes the same isDrawn test
// configureSections uses, so header and section agree.
bool VelkAggregationViewModelProvider::drawsFeaturedRailHeader() const {
    if (!isFeaturedRailEnabled())
        return false;
    const auto model = aggModel();
    const auto channels = ChildGate::shared()->channels();
    if (!channels)
        return true;
    const auto featured = model ? model->aggregationFeaturedCollection() : std::nullopt;
    return featured && isDrawn(*featured, channels);
}

// Section 0 must return early, as section - 1 would wrap round on the unsigned index. Otherwise a
// heading gets 16 only when the section directly above it is the featured rail.
float headingTopMarginAfterFeaturedRail(const VelkAggregationViewModelProvider& viewModel, std::size_t section) {
    if (section == 0)
        return 0;
    return viewModel.collectionType(section - 1) == restkit::MixedCollectionType::featured ? 16 : 0;
}

} // namespace tovix
