// The carousel's taps, selections and swipes: the intents it hands its delegate, the watchlist
// exchange and its custom events.
#include <map>
#include <string>

#include "platform/dispatch/Dispatch.hpp"
#include "src/ios/Application/Core/ExperimentAnalytics.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailView.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkParallaxHeaderController.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

using UE = UnstructuredEventContextConstants;

// Passes on the intent alone; unlike the information button, it sends no card event here.
void VelkFeaturedRailView::didTapPlayButton(const VelkLink& link) {
    if (auto d = delegate())
        d->didUserInteraction(UserInteraction::play(link));
}

void VelkFeaturedRailView::didTapInfoButton(const VelkLink& link) {
    // The callback brings a link but no position, so the event is reported for the current card.
    // It goes out even when there is no delegate.
    emitUnstructuredEvent(UE::EventName::cardTap, currentIndexPath());
    if (auto d = delegate())
        d->didUserInteraction(UserInteraction::info(link));
}

void VelkFeaturedRailView::didSelectItem(platform::ui::CollectionView&, const IndexPath& indexPath) {
    auto agg = viewModel_.aggViewModel();
    // A card without a link, or a rail without its aggregation model, ends here with neither an
    // event nor an intent. Otherwise the event carries the position that was selected, not the
    // current one.
    auto link = agg ? agg->cardLink(indexPath) : std::nullopt;
    if (!link)
        return;
    emitUnstructuredEvent(UE::EventName::cardTap, indexPath);
    // Selecting a card is the same intent as its information button.
    if (auto d = delegate())
        d->didUserInteraction(UserInteraction::info(*link));
}

void VelkFeaturedRailView::scrollViewDidEndDecelerating(platform::ui::ScrollView&) {
    // The swipe has come to rest, so the position read next is that of the card it landed on.
    isUserInitiatedScrolling_ = false;
    emitUnstructuredEvent(UE::EventName::cardView, currentIndexPath());
}

namespace {
// What a watchlist completion needs on the main queue; the cell is let go there.
struct PendingWatchlistChange {
    // Weak, so a slow watchlist request does not keep the rail alive; the cell is held strongly
    // until the completion has run.
    std::weak_ptr<VelkFeaturedRailView> view;
    std::shared_ptr<VelkFeaturedRailViewCell> cell;
    // The position at the time of the tap, compared with the cell's position later because cells
    // are reused while scrolling.
    IndexPath indexPath;
    bool wasAdded = false;
};
} // namespace

// Notes the state before the change, blocks further taps, and hands the delegate a completion that
// updates the button. The new state is shown on success, not in advance.
void VelkFeaturedRailView::didTapAddToWatchlistButton(const std::shared_ptr<VelkFeaturedRailViewCell>& cell) {
    auto indexPath = cell ? collectionView_->indexPath(*cell) : std::nullopt;
    if (!indexPath)
        return;
    auto link = cell->addToWatchlistButton->link();
    if (!link)
        return;
    auto show = viewModel_.showIdAndTitle(*link);
    // Read before the request starts: it decides whether the add event is sent, tells the delegate
    // which way to switch, and gives the completion the state to invert.
    bool wasAdded = viewModel_.isAddedWatchlist(*indexPath);
    cell->addToWatchlistButton->setUserInteractionEnabled(false);
    if (!wasAdded)
        emitUnstructuredEvent(UE::EventName::addToWatchlistTapped, currentIndexPath());
    auto d = delegate();
    if (!d)
        return;
    // Shared between the copies of the completion, so they have one cell reference between them.
    // The first run moves it out, and a second call finds null and does nothing.
    auto pending = std::make_shared<PendingWatchlistChange>(PendingWatchlistChange{self(), cell, *indexPath, wasAdded});
    auto completion = [pending](bool success) {
        // The completion may be called on another thread. The views are touched, and this
        // reference to the cell is let go, on the main queue.
        platform::dispatch::DispatchQueue::main()->async([pending, success] {
            auto cell = std::move(pending->cell);
            if (!cell)
                return;
            if (auto view = pending->view.lock()) {
                auto now = view->collectionView_->indexPath(*cell);
                // If the cell tapped at item 2 now shows item 5, or shows no item, its button must
                // not take on item 2's state. Nothing is remembered in that case, nor after a
                // failure.
                if (success && now && *now == pending->indexPath) {
                    view->viewModel_.rememberWatchlistState(pending->indexPath, !pending->wasAdded);
                    view->viewModel_.configureAddToWatchlistButton(*cell, pending->indexPath, !pending->wasAdded);
                }
            }
            // Outside the checks above, so touches come back after a failure, after the cell was
            // reused, and when the rail is gone.
            cell->addToWatchlistButton->setUserInteractionEnabled(true);
        });
    };
    d->didUserInteraction(UserInteraction::watchlist(
        VelkWatchListInfo{*link, show.showId, show.showTitle, wasAdded, std::move(completion)}));
}

void VelkFeaturedRailView::emitUnstructuredEvent(UE::EventName event, const IndexPath& indexPath,
                                                 const std::shared_ptr<SubprofilesManager>& subprofilesManager,
                                                 const VelkConfigProvider* velkConfig) const {
    // Without a home screen module ID for the active subprofile no event is sent, not even the
    // watchlist one, which does not carry that ID.
    auto home = subprofilesManager ? subprofilesManager->homeScreenUEtModuleIDForActiveSubprofile() : std::nullopt;
    if (!home)
        return;
    auto key = [](UE::ParametersKeys k) { return std::string(platform::rawValue(k)); };
    auto agg = viewModel_.aggViewModel();
    auto referrer = agg ? agg->linkReferrer(indexPath) : std::nullopt;
    std::map<std::string, std::string> parameters;
    // The watchlist event has its own set of parameters; the other events describe the card.
    // Values that are missing are left out of the map instead of being sent empty.
    if (event == UE::EventName::addToWatchlistTapped) {
        parameters[key(UE::ParametersKeys::originScreen)] = std::string(platform::rawValue(UE::ParametersValues::homeScreen));
        parameters[key(UE::ParametersKeys::experimentID)] = rawValue(ExperimentID::watchlistExperimentOne);
        if (referrer && referrer->moduleId())
            parameters[key(UE::ParametersKeys::moduleID)] = *referrer->moduleId();
    } else {
        parameters[key(UE::ParametersKeys::homescreen)] = *home;
        parameters[key(UE::ParametersKeys::cardType)] = std::string(platform::rawValue(UE::ParametersValues::featuredCard));
        auto slugAndEpisode = viewModel_.showSlugAndEpisodeID(indexPath);
        if (slugAndEpisode.slug)
            parameters[key(UE::ParametersKeys::showSlug)] = *slugAndEpisode.slug;
        if (slugAndEpisode.episodeId)
            parameters[key(UE::ParametersKeys::episodeID)] = *slugAndEpisode.episodeId;
        if (referrer) {
            if (referrer->moduleId())
                parameters[key(UE::ParametersKeys::moduleID)] = *referrer->moduleId();
            parameters[key(UE::ParametersKeys::cardPosition)] = std::to_string(referrer->itemPosition());
        }
    }
    auto config = VelkConfig::shared();
    // A provider passed by the caller takes precedence over the shared configuration.
    emitUnstructuredEventIfEnabled(velkConfig ? *velkConfig : static_cast<const VelkConfigProvider&>(*config),
                                   platform::rawValue(event), parameters, false);
}

// Registers two factories, so that code which builds the header can work with the general header
// types and need not know this rail or its controller.
void VelkFeaturedRailView::installHeaderMaker() {
    VelkFeaturedRailHeaderMaker maker;
    maker.makeRailView = [](const std::shared_ptr<const VelkAggregationViewModelProvider>& aggViewModel) {
        return std::static_pointer_cast<VelkFeaturedRailHeader>(create(VelkFeaturedRailViewModel(aggViewModel)));
    };
    maker.makeHeaderController = [](const std::shared_ptr<platform::ui::TableView>& tableView,
                                    const std::shared_ptr<VelkFeaturedRailHeader>& railView,
                                    const std::shared_ptr<VelkProductAlertView>& alertView,
                                    double topPadding) -> std::shared_ptr<VelkFeaturedRailHeaderController> {
        // The header arrives under its general type. One that is not this rail yields no
        // controller, so callers have to expect null.
        auto rail = std::dynamic_pointer_cast<VelkFeaturedRailView>(railView);
        if (!rail)
            return nullptr;
        return VelkParallaxHeaderController::create(
            tableView, rail, std::static_pointer_cast<platform::ui::View>(alertView), topPadding);
    };
    setFeaturedRailHeaderMaker(std::move(maker));
}

} // namespace tovix
