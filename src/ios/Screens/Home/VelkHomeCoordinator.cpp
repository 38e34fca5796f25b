/*
 * Loads the home page and the data around it, then turns each finished batch into a single view
 * model for the view controller. The login check comes first; startFullBatch then empties load_
 * and opens a new join, and the fetch methods write their answers into load_. When the last load
 * has left the join, updateViewModel reads load_ and shows the page or, without one, the stored
 * error. A refresh takes the same path but skips the page load and keeps load_. loadingState_
 * keeps batches from overlapping, and a batch's loads must enter join_ before its notify is
 * registered.
 */
#include "src/ios/Screens/Home/VelkHomeCoordinator.hpp"

#include <algorithm>
#include <type_traits>

#include "platform/reactive/Operators.hpp"
#include "src/ios/Application/Core/ExperimentAnalytics.hpp"
#include "src/ios/Extensions/UnstructuredEventContextConstants.hpp"
#include "src/ios/Screens/Home/VelkHomeViewModel.hpp"
#include "src/shared/Core/CategoryIDs.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"

namespace tovix {

std::shared_ptr<VelkHomeCoordinator>
VelkHomeCoordinator::create(const VelkScreenType& screenType,
                            std::shared_ptr<const VelkHomeContentProviderProtocol> homeContentProvider,
                            Environment environment) {
    if (!screenType.is(VelkScreenType::Case::home))
        return nullptr;
    if (!homeContentProvider)
        homeContentProvider = std::make_shared<VelkDefaultHomeContentProvider>();
    auto coordinator = std::make_shared<VelkHomeCoordinator>(Token{}, screenType, std::move(homeContentProvider),
                                                             std::move(environment));
    // Done here and not in the constructor, because a weak pointer to the coordinator can only be
    // made once make_shared has given it an owner.
    coordinator->vc_->setDelegate(std::weak_ptr<AggregationViewControllerDelegate>(coordinator));
    return coordinator;
}

void VelkHomeCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::home,
                                   [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
                                       // The maker passes the destination alone, so a routed
                                       // coordinator gets the default provider and an empty
                                       // Environment.
                                       return create(screenType);
                                   });
}

// Members are initialised in the order the class declares them, not the order written here. reply_
// must stay declared before join_, which is made from it, or join_ would be built from an
// unconstructed helper.
VelkHomeCoordinator::VelkHomeCoordinator(Token, VelkScreenType screenType,
                                         std::shared_ptr<const VelkHomeContentProviderProtocol> provider,
                                         Environment environment)
    : velkConfig_(VelkConfig::shared()), join_(reply_.join()), vc_(AggregationViewController::create(true)),
      screenType_(std::move(screenType)), localStorage_(VelkLocalStorage::shared()),
      environment_(std::move(environment)), homeContentProvider_(std::move(provider)),
      watchListExperimentOne_(VelkConfig::shared()->watchListExperimentOne()) {
    // The service exists only when no segments function was given. fetchDRAVOSegmentation tests
    // the same condition before it dereferences dravoService_, so the two checks must change
    // together.
    if (!environment_.segments)
        dravoService_.emplace();
    const auto* home = screenType_.asHome();
    categoryID_ = home ? home->categoryId : std::nullopt;
    // The destination's own module id wins, then the one configured for home, even when a category
    // page is shown. With neither, the id stays empty and fetchRecommendations asks for nothing.
    if (home && home->recsModuleId)
        recsModuleID_ = *home->recsModuleId;
    else if (auto id = recommendationsModuleId(CategoryIDs::home))
        recsModuleID_ = std::string(*id);
}

std::shared_ptr<VelkHomeCoordinator> VelkHomeCoordinator::self() {
    return std::static_pointer_cast<VelkHomeCoordinator>(aggregationSelf());
}

// Reply handlers are given this weak pointer, so a load still under way does not keep a closed
// screen's coordinator alive.
std::weak_ptr<VelkHomeCoordinator> VelkHomeCoordinator::weakSelf() {
    return self();
}

std::shared_ptr<platform::dispatch::DispatchGroup> VelkHomeCoordinator::dispatchGroup() const {
    return join_.group();
}

std::shared_ptr<VelkAggregationUserManaging> VelkHomeCoordinator::aggregationUserManager() const {
    return environment_.userManager ? environment_.userManager() : VelkAggregationCoordinator::aggregationUserManager();
}

void VelkHomeCoordinator::performNetworkApiCalls() {
    if (loadingState_ != NetworkLoadingState::notLoading)
        return;
    // Set before the login check and not when the loads start, so a second call or a refresh that
    // comes while the check is pending returns at its guard.
    loadingState_ = NetworkLoadingState::loading;
    vc_->showSpinner(true);
    auto manager = aggregationUserManager();
    if (!manager) {
        // Without an account component the viewer counts as signed out: the loads still run and
        // the join still ends the spinner.
        startFullBatch();
        return;
    }
    // The answer itself is ignored: signed in or out, the same batch starts. The check only delays
    // the loads until the login state has been determined.
    manager->isUserLoggedIn(reply_.latest(weakSelf(), [](VelkHomeCoordinator& self, bool) { self.startFullBatch(); }));
}

void VelkHomeCoordinator::startFullBatch() {
    // Clearing comes first so that a page or error from an earlier batch cannot outlive this one:
    // if the new page fails, homeModel is empty and updateViewModel reaches the error.
    load_ = {};
    join_ = reply_.join();
    if (categoryID_)
        fetchCategoryEndpoint(*categoryID_);
    else
        fetchHomeEndpoint();
    // The page load has already entered join_ here, so the notify registered inside this call
    // waits for it as well.
    fetchUserDependentLoadsAndJoin(true);
}

// The five loads that follow the viewer, then one join on main. A refresh leaves the spinner alone.
void VelkHomeCoordinator::fetchUserDependentLoadsAndJoin(bool hideSpinner) {
    fetchContinueWatchingEndpoint(join_);
    fetchWatchlistEndpoint();
    fetchLivestreamProgress();
    fetchRecommendations();
    fetchDRAVOSegmentation();
    // Registered last on purpose: a group with nothing in it notifies straight away, so
    // registering before the loads have entered could build the view model from an empty load_.
    // Failed loads leave the join too, so the state returns to notLoading after a failure.
    join_.notify(weakSelf(), [hideSpinner](VelkHomeCoordinator& self) {
        self.loadingState_ = NetworkLoadingState::notLoading;
        if (hideSpinner)
            self.vc_->showSpinner(false);
        self.updateViewModel();
    });
}

void VelkHomeCoordinator::performUserDependentNetworkApiCalls() {
    // A refresh has nothing to rebuild without a page. After a failed full load it therefore does
    // nothing, and only performNetworkApiCalls can try the page again.
    if (!load_.homeModel)
        return;
    if (loadingState_ != NetworkLoadingState::notLoading)
        return;
    loadingState_ = NetworkLoadingState::loading;
    // load_ is deliberately not emptied, since the page and its alert must survive. What a failed
    // load leaves behind depends on its handler: the watchlist is dropped, while the
    // recommendations keep their previous values.
    join_ = reply_.join();
    fetchUserDependentLoadsAndJoin(false);
}

void VelkHomeCoordinator::fetchPage(platform::reactive::AnyPublisher<restkit::Category, platform::Error> page) {
    homeContentProviderCancellable_ = join_.sink(
        std::move(page), weakSelf(),
        [join = join_](VelkHomeCoordinator& self, const restkit::Category& model) {
            self.load_.homeModel = model;
            // Started before the page leaves the join, so the join waits for the alert too.
            self.fetchProductAlertEndpoint(join, model.alertId);
        },
        [](VelkHomeCoordinator& self, const platform::Error& error) { self.load_.error = error; });
}

void VelkHomeCoordinator::fetchHomeEndpoint() {
    fetchPage(homeContentProvider_->fetchHomeContent());
}

void VelkHomeCoordinator::fetchCategoryEndpoint(const std::string& category) {
    fetchPage(homeContentProvider_->fetchCategoryContent(category));
}

void VelkHomeCoordinator::fetchWatchlistEndpoint() {
    watchlistCancellable_ = join_.sink(
        homeContentProvider_->fetchWatchlistCollection(), weakSelf(),
        [](VelkHomeCoordinator& self, const restkit::MixedCollection& watchlist) {
            self.load_.watchlistCollection = watchlist;
        },
        [](VelkHomeCoordinator& self, const platform::Error&) { self.load_.watchlistCollection.reset(); });
}

void VelkHomeCoordinator::fetchLivestreamProgress() {
    using Saved = std::vector<restkit::SavedData>;
    auto manager = aggregationUserManager();
    auto quillo = manager ? manager->quillo() : nullptr;
    // Returning before the sink means nothing enters the join, so the batch does not wait for a
    // service that is not there.
    if (!quillo)
        return;
    livestreamCancellable_ = join_.sink(
        quillo->listLivestreams().replaceError(Saved{}), weakSelf(),
        [](VelkHomeCoordinator& self, const Saved& entries) {
            auto sorted = entries;
            // The stable sort keeps the service's order among equal keys: entries A, B, C with
            // orders 2, 1, 2 come out as B, A, C.
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const restkit::SavedData& a, const restkit::SavedData& b) { return a.order() < b.order(); });
            self.load_.sortedLivestreamsModel = std::move(sorted);
        },
        nullptr);
}

void VelkHomeCoordinator::fetchRecommendations() {
    if (recsModuleID_.empty())
        return;
    recsCancellable_ = join_.sink(
        homeContentProvider_->fetchRecommendation(recsModuleID_), weakSelf(),
        [](VelkHomeCoordinator& self, const VelkHomeRecommendation& rail) {
            // Module and collection are written together from one answer, so the rail's items and
            // its module belong to the same response.
            self.load_.recommendationsModule = rail.module;
            self.load_.recommendationsModel = rail.collection;
        },
        nullptr);
}

void VelkHomeCoordinator::fetchDRAVOSegmentation() {
    auto publisher = environment_.segments ? environment_.segments() : dravoService_->loadDRAVOSegment(std::nullopt);
    cancellable_ = join_.sink(
        std::move(publisher), weakSelf(),
        [](VelkHomeCoordinator& self, const restkit::DRAVOSegmentsModel& segments) {
            const auto& audiences = segments.activeAudiences;
            // Assigned on every answer and not only on a match, so a viewer who has left the
            // audience loses the flag at the next refresh.
            self.load_.isUserInKidsSegment =
                std::find(audiences.begin(), audiences.end(),
                          restkit::DRAVOActiveAudiences::tovixGenreFavourite180DTumbo) != audiences.end();
        },
        [](VelkHomeCoordinator& self, const platform::Error&) { self.load_.isUserInKidsSegment = false; });
}

void VelkHomeCoordinator::updateViewModel() {
    // A page takes precedence over a stored error. The channel filter is read anew at each update
    // and its results go into locals, while load_ keeps what the services answered.
    if (load_.homeModel) {
        // A child is shown only its channels' entries, whatever the services answered.
        const auto channels = childGate()->channels();
        auto page = *shownCopy(load_.homeModel, channels);
        auto watchlist = shownCopy(load_.watchlistCollection, channels);
        auto recommendations = shownCopy(load_.recommendationsModel, channels);
        auto viewModel = VelkHomeViewModel::create(VelkHomeViewModel::Inputs{
            .model = page,
            .productAlert = load_.alertModel,
            .continueWatchingModel = load_.progressValuesModel,
            .watchlistCollection = watchlist,
            .recommendationsCollection = recommendations,
            .recommendationModule = load_.recommendationsModule,
            .velkConfig = VelkConfig::shared(),
            .sortedLiveStreamSavedData = load_.sortedLivestreamsModel,
            .isUserInKidSegment = load_.isUserInKidsSegment,
        });
        vc_->setViewModel(viewModel);
        vc_->setAnalyticsModel(viewModel);
        return;
    }
    // Reached only without a page. If the page load ended with neither a value nor a failure, no
    // message appears and the screen keeps what it had.
    if (load_.error)
        displayErrorMessage(*load_.error, std::string(GenericError::title), std::string(GenericError::message), nullptr,
                            std::nullopt);
}

void VelkHomeCoordinator::didSelectSwitchSubprofile() {
    auto link = VelkScreenType::subprofileWhosWatching(false).toLink();
    performStandardNavigationRouting(
        link, true, VelkRoutingPresentType::modal(platform::ui::ModalPresentationStyle::fullScreen, true), {});
    emitSubprofilePrompTappedUnstructuredEvent();
}

void VelkHomeCoordinator::emitSubprofilePrompTappedUnstructuredEvent() const {
    // Both values are strings, the tap flag included, because the event's dimensions are a string
    // map.
    std::map<std::string, std::string> dimensions{
        {std::string(platform::rawValue(UEParametersKeys::subprofilePromptTapped)), "true"},
        {std::string(platform::rawValue(UEParametersKeys::experimentID)),
         rawValue(ExperimentID::kidsSubProfileExperiment)},
    };
    emitUnstructuredEventIfEnabled(*velkConfig_, platform::rawValue(UEEventName::subprofilePromptTapped),
                                   std::move(dimensions), false);
}

} // namespace tovix
