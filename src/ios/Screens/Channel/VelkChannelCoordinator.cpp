/*
 * Runs a channel screen's loads and turns what they answer into view models. A batch opens a join
 * on reply_, parks it in join_ just while the fetch methods run so that each can add its part,
 * then takes it out again and registers the closing block. The fetch methods write their answers
 * into load_, which the first load and the later refreshes share. updateViewModel filters copies
 * of that state for a child and hands the result to the screen. loadingState_ keeps two batches
 * from overlapping.
 */
#include "src/ios/Screens/Channel/VelkChannelCoordinator.hpp"

#include <algorithm>
#include <iostream>

#include "platform/reactive/Operators.hpp"
#include "platform/ui/AlertController.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/ios/Screens/Channel/VelkChannelViewModel.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

namespace {
using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;
} // namespace

std::shared_ptr<VelkChannelCoordinator>
VelkChannelCoordinator::create(const VelkScreenType& screenType,
                               std::shared_ptr<const VelkChannelContentProviderProtocol> channelContentProvider,
                               Environment environment) {
    // The id is checked along with the case because the constructor and setScreenItem dereference
    // asId() without looking.
    if (!screenType.is(VelkScreenType::Case::channel) || !screenType.asId())
        return nullptr;
    if (!channelContentProvider)
        channelContentProvider = std::make_shared<VelkDefaultChannelContentProvider>();
    auto coordinator = std::make_shared<VelkChannelCoordinator>(Token{}, screenType, std::move(channelContentProvider),
                                                                std::move(environment));
    // The delegate is a weak pointer to the coordinator itself, so it can be set only once
    // make_shared has returned, not in the constructor.
    coordinator->vc_->setDelegate(std::weak_ptr<AggregationViewControllerDelegate>(coordinator));
    coordinator->vc_->setScreenItem(screenType.asId()->id);
    return coordinator;
}

void VelkChannelCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::channel,
                                   [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
                                       // Only the destination is passed on, so a routed page runs
                                       // with the default provider and an empty environment.
                                       return create(screenType);
                                   });
}

// channelId_ is read from the member screenType_, not from the parameter, which has been moved
// from by then. This relies on screenType_ being declared before channelId_ in the class.
VelkChannelCoordinator::VelkChannelCoordinator(Token, VelkScreenType screenType,
                                               std::shared_ptr<const VelkChannelContentProviderProtocol> provider,
                                               Environment environment)
    : dispatchGroup_(platform::dispatch::DispatchGroup::create()), vc_(AggregationViewController::create(true)),
      screenType_(std::move(screenType)), channelId_(screenType_.asId()->id),
      channelContentProvider_(std::move(provider)), environment_(std::move(environment)) {}

std::shared_ptr<VelkChannelCoordinator> VelkChannelCoordinator::self() {
    return std::static_pointer_cast<VelkChannelCoordinator>(aggregationSelf());
}

// Joins and the alert's action get this instead of a strong pointer, so a pending load does not
// keep a closed page alive.
std::weak_ptr<VelkChannelCoordinator> VelkChannelCoordinator::weakSelf() {
    return self();
}

// The environment's function wins whenever it is set, even if it returns null; the base class is
// asked only when there is no function.
std::shared_ptr<VelkAggregationUserManaging> VelkChannelCoordinator::aggregationUserManager() const {
    return environment_.userManager ? environment_.userManager() : VelkAggregationCoordinator::aggregationUserManager();
}

void VelkChannelCoordinator::setShouldDisplaySearchNavItem(bool value) {
    shouldDisplaySearchNavItem_ = value;
    vc_->setShouldDisplaySearchNavItem(value);
}

// Asked afresh on each call, so a batch follows the sub-profile active at that moment. Without an
// active sub-profile the page counts as an adult's.
bool VelkChannelCoordinator::isKidsSubProfile() const {
    if (environment_.isKidsSubProfile)
        return environment_.isKidsSubProfile();
    const auto& active = SubprofilesManager::shared()->activeSubprofile();
    return active && active->isChild();
}

void VelkChannelCoordinator::performNetworkApiCalls() {
    if (loadingState_ != NetworkLoadingState::notLoading)
        return;
    loadingState_ = NetworkLoadingState::loading;
    vc_->showSpinner(true);
    // Clearing the state first lets the closing block read a missing channelModel as a failure of
    // this batch; a page left from an earlier load would hide it.
    load_ = {};
    join_ = reply_.join();
    fetchChannelEndpoint();
    fetchUserDependentLoads();
    auto join = *join_;
    // Outside a batch join_ must be empty: a fetch method called then, several being public,
    // returns without sending anything.
    join_.reset();
    join.notify(weakSelf(), [](VelkChannelCoordinator& self) {
        self.loadingState_ = NetworkLoadingState::notLoading;
        self.vc_->showSpinner(false);
        if (self.load_.channelModel)
            self.updateViewModel();
        else
            self.showLoadFailure();
    });
}

// Refreshes on top of the existing load_ instead of clearing it. The closing block has no failure
// branch because the page was checked on entry and none of these loads touches it.
void VelkChannelCoordinator::performUserDependentNetworkApiCalls() {
    if (!load_.channelModel)
        return;
    if (loadingState_ != NetworkLoadingState::notLoading)
        return;
    loadingState_ = NetworkLoadingState::loading;
    join_ = reply_.join();
    fetchUserDependentLoads();
    auto join = *join_;
    join_.reset();
    join.notify(weakSelf(), [](VelkChannelCoordinator& self) {
        self.loadingState_ = NetworkLoadingState::notLoading;
        self.updateViewModel();
    });
}

void VelkChannelCoordinator::fetchUserDependentLoads() {
    if (isKidsSubProfile())
        fetchChildContinueWatching();
    fetchWatchlistEndpoint();
    fetchRecommendations();
}

void VelkChannelCoordinator::fetchChannelEndpoint() {
    if (!join_)
        return;
    // The value handler runs after join_ has been cleared, so it carries its own copy of the join
    // to let the alert's load enter the same batch.
    auto join = *join_;
    channelCancellable_ = join.sink(
        channelContentProvider_->fetchChannelContent(channelId_), weakSelf(),
        [join](VelkChannelCoordinator& self, const restkit::Category& page) {
            self.load_.channelModel = page;
            // Joined before the page leaves, so the batch waits for the alert too.
            self.join_ = join;
            self.fetchChannelProductAlert(page.alertId);
            // Emptied again at once, so that join_ is set only while fetch methods are being
            // called.
            self.join_.reset();
        },
        [](VelkChannelCoordinator&, const platform::Error&) {});
}

// A page without an alert id, or with one the viewer has dismissed, costs no request and adds no
// part to the batch.
void VelkChannelCoordinator::fetchChannelProductAlert(const std::optional<std::string>& alertId) {
    if (!join_ || !alertId || VelkLocalStorage::shared()->hasDismissedAlertId(*alertId))
        return;
    auto made = restkit::Endpoint::ProductAlert(*alertId, TovixAPIContext());
    load_.alertLoader = made ? std::make_shared<restkit::Resource<restkit::ProductAlert>>(*made) : nullptr;
    // A part dropped unanswered (no resource, a busy loader) leaves at once.
    auto part = shownAlertPart(childGate(), *join_, weakSelf(),
                               [](VelkChannelCoordinator& self, const restkit::ProductAlert& alert) {
                                   self.load_.alertModel = alert;
                               });
    if (load_.alertLoader)
        load_.alertLoader->load(std::move(part));
}

void VelkChannelCoordinator::fetchChildContinueWatching() {
    auto manager = aggregationUserManager();
    auto quillo = manager ? manager->quillo() : nullptr;
    if (!join_ || !quillo)
        return;
    // A negative setting is raised to 0 before the conversion: -1 would otherwise become
    // 18446744073709551615 as an unsigned 64-bit limit.
    auto limit = static_cast<std::uint64_t>(std::max(0, velkConfig()->apiCollectionTruncationSize));
    using Answer = platform::Result<VelkProgressValuesModel, VelkQuilloInteractError>;
    quillo->listRecentVideoEntries(limit, false, join_->part(weakSelf(), [](VelkChannelCoordinator& self, const Answer& r) {
        // A failed answer clears the progress model instead of keeping the one from an earlier
        // batch.
        self.load_.progressValuesModel = r ? std::make_shared<VelkProgressValuesModel>(r.value()) : nullptr;
    }));
}

void VelkChannelCoordinator::fetchWatchlistEndpoint() {
    if (!join_)
        return;
    // A failure empties the watchlist, so its rail goes with the next view model, unlike the
    // recommendations, which survive a failed reload.
    watchlistCancellable_ = join_->sink(
        channelContentProvider_->fetchWatchlistCollection(), weakSelf(),
        [](VelkChannelCoordinator& self, const restkit::MixedCollection& watchlist) {
            self.load_.watchlistCollection = watchlist;
        },
        [](VelkChannelCoordinator& self, const platform::Error&) { self.load_.watchlistCollection.reset(); });
}

void VelkChannelCoordinator::fetchRecommendations() {
    if (!join_)
        return;
    recsCancellable_ = join_->sink(
        channelContentProvider_->fetchRecommendation(channelId_), weakSelf(),
        [](VelkChannelCoordinator& self, const RecommendationsLoad& rail) {
            // Module and collection are replaced together, so the rail is not built from a module
            // and a collection of different answers.
            self.load_.recommendationsModule = rail.module;
            self.load_.recommendationsModel = rail.collection;
        },
        [](VelkChannelCoordinator&, const platform::Error& error) {
            // Rails loaded earlier stay.
            std::cerr << "Error loading recommendations: " << error.localizedDescription() << std::endl;
        });
}

void VelkChannelCoordinator::updateViewModel() {
    if (!load_.channelModel)
        return;
    // A child is shown only its channels' entries, whatever the services answered.
    const auto channels = childGate()->channels();
    // load_ keeps the unfiltered answers and only the copies are narrowed, so a later call filters
    // again by the channels allowed then. The dereference relies on the page check above.
    auto page = *shownCopy(load_.channelModel, channels);
    auto watchlist = shownCopy(load_.watchlistCollection, channels);
    auto recommendations = shownCopy(load_.recommendationsModel, channels);
    auto viewModel = VelkChannelViewModel::create({
        .model = page,
        .channelId = channelId_,
        .productAlert = load_.alertModel,
        .continueWatchingModel = load_.progressValuesModel,
        .watchlistCollection = watchlist,
        .recommendations = recommendations,
        .recommendationModule = load_.recommendationsModule,
        .isKidsSubProfile = isKidsSubProfile(),
    });
    // One object serves as both the rails view model and the screen's analytics model, so the two
    // describe the same batch.
    vc_->setViewModel(viewModel);
    vc_->setAnalyticsModel(viewModel);
}

void VelkChannelCoordinator::showLoadFailure() {
    displayAlertMessage(std::string(GenericError::title), std::string(GenericError::message), vc_, nullptr, nullptr,
                        platform::ui::AlertControllerStyle::alert,
                        Actions(std::vector<std::shared_ptr<AlertAction>>{okDismissAction()}));
}

std::shared_ptr<AlertAction> VelkChannelCoordinator::okDismissAction() {
    // The action holds the coordinator weakly: a tap after the page has been released does
    // nothing.
    auto weak = weakSelf();
    return AlertAction::create("OK", AlertActionStyle::default_, [weak](AlertAction&) {
        if (auto self = weak.lock())
            self->navigateToPreviousScreenOrAppInitialScreen();
    });
}

} // namespace tovix
