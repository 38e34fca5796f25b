/*
 * Runs a collection screen in load cycles. Each cycle clears the old alert and error, takes parts
 * of one join for its requests, and draws the page when the join is done. The answers meet in
 * load_, from which showPage builds a view model, an error message, or both. The alert request
 * starts inside the collection's answer, so those two run one after the other. create has to
 * finish before start, because it connects the delegate and the screen item.
 */
#include "src/ios/Screens/Collection/VelkCollectionCoordinator.hpp"

#include "platform/core/Text.hpp"
#include "platform/ui/AlertController.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/ios/Application/Core/ExperimentAnalytics.hpp"
#include "src/ios/Screens/Channel/VelkChannelContentProviderProtocolError.hpp"
#include "src/ios/Screens/Collection/VelkCollectionHeroCell.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Protocols/VelkQuilloInteractable.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace tovix {

namespace {
using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;
using Watchlist = platform::Result<VelkQuilloInteractable::Items, VelkQuilloInteractError>;
} // namespace

std::shared_ptr<VelkCollectionCoordinator> VelkCollectionCoordinator::create(const VelkScreenType& screenType,
                                                                             Environment environment) {
    const auto* id = screenType.asId();
    if (!screenType.is(VelkScreenType::Case::collection) || !id)
        return nullptr;
    auto coordinator =
        std::make_shared<VelkCollectionCoordinator>(Token{}, screenType, id->id, std::move(environment));
    // Set here and not in the constructor, since a weak_ptr to the object can be taken only once a
    // shared_ptr owns it. The link is weak because the coordinator holds vc_ strongly, and a
    // strong link back would keep both alive.
    coordinator->vc_->delegate = std::weak_ptr<VelkCollectionViewControllerDelegate>(coordinator);
    coordinator->vc_->setScreenItem(id->id);
    return coordinator;
}

void VelkCollectionCoordinator::installMaker() {
    // Registered along with the maker, so the hero cell's layout is known before routing makes a
    // page through it.
    registerVelkCollectionHeroCellLayout();
    VelkCoordinatorMakers::install(VelkScreenType::Case::collection,
                                   [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return create(screenType);
                                   });
}

VelkCollectionCoordinator::VelkCollectionCoordinator(Token, VelkScreenType screenType, std::string collectionId,
                                                     Environment environment)
    : vc_(VelkCollectionViewController::create()), screenType_(std::move(screenType)),
      collectionId_(std::move(collectionId)), environment_(std::move(environment)) {}

// shared_from_this gives a base type, hence the cast back down. This and weakSelf need a
// shared_ptr to own the object already, so neither may be called from the constructor.
std::shared_ptr<VelkCollectionCoordinator> VelkCollectionCoordinator::self() {
    return std::dynamic_pointer_cast<VelkCollectionCoordinator>(shared_from_this());
}

std::weak_ptr<VelkCollectionCoordinator> VelkCollectionCoordinator::weakSelf() { return self(); }

std::shared_ptr<VelkAggregationUserManaging> VelkCollectionCoordinator::userManager() const {
    return environment_.userManager ? environment_.userManager() : VelkAggregationUserManaging::shared();
}

// The id "WatchList" is lowercased to "watchlist" and matches, while "watchlist2" does not.
bool VelkCollectionCoordinator::isWatchlistPage() const {
    return platform::lowercased(collectionId_) == watchlistCollectionId;
}

// ---------------------------------------------------------------- one load cycle

void VelkCollectionCoordinator::performNetworkApiCalls() {
    vc_->showSpinner(true);
    // collectionModel is not cleared with these two: showPage would then have nothing to put back
    // after a failed reload.
    load_.alertModel.reset();
    load_.error.reset();
    // A new join: the answers of an older cycle still running write nothing.
    auto join = reply_.join();
    if (isWatchlistPage())
        fetchWatchlistEndpoint(join);
    else
        fetchCollectionEndpoint(join);
    // Asked for after the fetch, which has by then taken its part of the join. A fetch that gave
    // up early took none, so nothing holds the join back and showPage reports the error left in
    // load_.
    join.notify(weakSelf(), [](VelkCollectionCoordinator& self) { self.showPage(); });
}

void VelkCollectionCoordinator::fetchWatchlistEndpoint(const platform::dispatch::Join& join) {
    auto manager = userManager();
    auto quillo = manager ? manager->quillo() : nullptr;
    if (!quillo) {
        // No one to ask for the list: a failed load, as for a request that cannot be built.
        load_.error = platform::Error(VelkChannelContentProviderProtocolError::unableToCreateEndpointResource());
        return;
    }
    quillo->listWatchlistEntries(join.part(weakSelf(), [](VelkCollectionCoordinator& self, const Watchlist& result) {
        if (!result) {
            self.load_.error = platform::Error(result.error());
            return;
        }
        // The answer holds only the entries, so the title and path are supplied here.
        // didSelectNavigationLink compares this title with the same configuration value, so the
        // two must change together.
        self.load_.collectionModel = restkit::MixedCollection(VelkConfig::shared()->watchListExperimentOne().title(),
                                                              std::string("/collection/") + watchlistCollectionId,
                                                              result.value());
    }));
}

void VelkCollectionCoordinator::fetchCollectionEndpoint(const platform::dispatch::Join& join) {
    auto made = restkit::Endpoint::Collection(collectionId_, false, TovixAPIContext());
    load_.collectionLoader = made ? std::make_shared<restkit::Resource<restkit::MixedCollection>>(*made) : nullptr;
    if (!load_.collectionLoader) {
        // No request can be built for the id: a failed load, so the cycle still ends.
        load_.error = platform::Error(VelkChannelContentProviderProtocolError::unableToCreateEndpointResource());
        return;
    }
    using Answer = platform::Result<restkit::MixedCollection, restkit::LoaderError>;
    // The lambda copies the join because the alert's part is taken only when the collection
    // arrives, when this function's reference may be gone. A failure returns before the alert,
    // whose id comes from the collection.
    load_.collectionLoader->load(join.part(weakSelf(), [join](VelkCollectionCoordinator& self, const Answer& result) {
        if (!result) {
            self.load_.error = platform::Error(result.error());
            return;
        }
        self.load_.collectionModel = result.value();
        // Joined before the collection leaves, so the join waits for the alert too.
        self.fetchProductAlertEndpoint(join, result.value().alertId);
    }));
}

void VelkCollectionCoordinator::fetchProductAlertEndpoint(const platform::dispatch::Join& join,
                                                          const std::optional<std::string>& alertId) {
    // The id is read only once it is known to exist. Returning here takes no part, so the join
    // ends with the collection, and alertModel stays empty from the reset at the start of the
    // cycle.
    if (!alertId || VelkLocalStorage::shared()->hasDismissedAlertId(*alertId))
        return;
    // Nothing in this method sets load_.error, so an alert that cannot be requested brings up no
    // error message.
    auto made = restkit::Endpoint::ProductAlert(*alertId, TovixAPIContext());
    load_.alertLoader = made ? std::make_shared<restkit::Resource<restkit::ProductAlert>>(*made) : nullptr;
    // A part dropped unanswered (no resource) leaves at once: the page shows without the alert.
    auto part = shownAlertPart(childGate(), join, weakSelf(),
                               [](VelkCollectionCoordinator& self, const restkit::ProductAlert& alert) {
                                   self.load_.alertModel = alert;
                               });
    if (load_.alertLoader)
        load_.alertLoader->load(std::move(part));
}

void VelkCollectionCoordinator::showPage() {
    vc_->showSpinner(false);
    if (load_.collectionModel) {
        // A child is shown only its channels' entries, whatever the services answered.
        auto collection = *load_.collectionModel;
        // Filters a copy before the view model is built from it. load_.collectionModel keeps the
        // full answer, and each later showPage filters again.
        childGate()->keepShown(collection);
        auto viewModel = VelkCollectionViewModel::create(collection, VelkConfig::shared());
        viewModel->updateProductAlert(load_.alertModel, 0);
        vc_->setViewModel(viewModel);
    }
    // A failed reload keeps the list last loaded on screen and still says so.
    if (load_.error)
        displayErrorMessage(*load_.error, std::string(GenericError::title), std::string(GenericError::message), vc_,
                            Actions(std::vector<std::shared_ptr<AlertAction>>{okDismissAction()}));
}

std::shared_ptr<AlertAction> VelkCollectionCoordinator::okDismissAction() {
    // The alert's button may outlive the page, so it holds the coordinator weakly and does nothing
    // once that is gone.
    auto weak = weakSelf();
    return AlertAction::create("OK", AlertActionStyle::default_, [weak](AlertAction&) {
        if (auto self = weak.lock())
            self->navigateToPreviousScreenOrAppInitialScreen();
    });
}

// ---------------------------------------------------------------- the screen's events

void VelkCollectionCoordinator::didSelectNavigationLink(const VelkLink& link) {
    performStandardNavigationRouting(link);
    if (load_.collectionModel && load_.collectionModel->title == VelkConfig::shared()->watchListExperimentOne().title())
        emitUnstructuredEvent(UnstructuredEventContextConstants::EventName::watchlistTap);
}

// Hands over the coordinator itself, so the delegate can tell which page closed; a delegate of
// this class then removes it in didRequestDismiss.
void VelkCollectionCoordinator::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    if (auto d = VelkDismissalDelegating::delegate.lock())
        d->didRequestDismiss(self());
}

void VelkCollectionCoordinator::didRequestDismiss(const std::shared_ptr<VelkCoordinator>& coordinator) {
    remove(coordinator);
    if (!isWatchlistPage())
        return;
    // Empties the screen but not load_, so showPage can bring the old entries back if the new
    // cycle fails.
    vc_->setViewModel(VelkCollectionViewModel::empty());
    performNetworkApiCalls();
}

// An event other than watchlistTap returns at once, so sending a new one takes a change to this
// test and dimensions that suit it.
void VelkCollectionCoordinator::emitUnstructuredEvent(UnstructuredEventContextConstants::EventName event,
                                                      const VelkConfigProvider* velkConfig) const {
    if (event != UnstructuredEventContextConstants::EventName::watchlistTap)
        return;
    using Keys = UnstructuredEventContextConstants::ParametersKeys;
    using Values = UnstructuredEventContextConstants::ParametersValues;
    std::map<std::string, std::string> dimensions{
        {std::string(platform::rawValue(Keys::originScreen)), std::string(platform::rawValue(Values::collectionScreen))},
        {std::string(platform::rawValue(Keys::experimentID)),
         std::string(tovix::rawValue(ExperimentID::watchlistExperimentOne))},
    };
    const VelkConfigProvider& config = velkConfig ? *velkConfig : *VelkConfig::shared();
    emitUnstructuredEventIfEnabled(config, platform::rawValue(event), dimensions, false);
}

} // namespace tovix
