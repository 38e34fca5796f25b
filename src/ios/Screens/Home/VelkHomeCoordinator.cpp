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

namespace {
using platform::dispatch::DispatchQueue;
using platform::reactive::AnyCancellable;
using platform::reactive::Completion;
} // namespace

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
    coordinator->vc_->setDelegate(std::weak_ptr<AggregationViewControllerDelegate>(coordinator));
    return coordinator;
}

void VelkHomeCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::home,
                                   [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return create(screenType);
                                   });
}

VelkHomeCoordinator::VelkHomeCoordinator(Token, VelkScreenType screenType,
                                         std::shared_ptr<const VelkHomeContentProviderProtocol> provider,
                                         Environment environment)
    : dispatchGroup_(platform::dispatch::DispatchGroup::create()), velkConfig_(VelkConfig::shared()),
      vc_(AggregationViewController::create(true)), screenType_(std::move(screenType)),
      localStorage_(VelkLocalStorage::shared()), environment_(std::move(environment)),
      homeContentProvider_(std::move(provider)), watchListExperimentOne_(VelkConfig::shared()->watchListExperimentOne()) {
    if (!environment_.segments)
        dravoService_.emplace();
    const auto* home = screenType_.asHome();
    categoryID_ = home ? home->categoryId : std::nullopt;
    if (home && home->recsModuleId)
        recsModuleID_ = *home->recsModuleId;
    else if (auto id = recommendationsModuleId(CategoryIDs::home))
        recsModuleID_ = std::string(*id);
}

std::shared_ptr<VelkHomeCoordinator> VelkHomeCoordinator::self() {
    return std::static_pointer_cast<VelkHomeCoordinator>(aggregationSelf());
}

std::shared_ptr<VelkAggregationUserManaging> VelkHomeCoordinator::aggregationUserManager() const {
    return environment_.userManager ? environment_.userManager() : VelkAggregationCoordinator::aggregationUserManager();
}

template <typename O, typename F>
AnyCancellable VelkHomeCoordinator::join(platform::reactive::AnyPublisher<O, F> publisher,
                                         std::function<void(VelkHomeCoordinator&, const O&)> onValue,
                                         std::function<void(VelkHomeCoordinator&, const F&)> onFailure) {
    auto group = dispatchGroup_;
    group->enter();
    std::weak_ptr<VelkHomeCoordinator> weak = self();
    const auto batch = loadBatch();
    // Read and written on main only.
    auto settled = std::make_shared<bool>(false);
    using Write = std::function<void(VelkHomeCoordinator&)>;
    auto settle = [weak, batch, group, settled](Write write) {
        DispatchQueue::main()->async([weak, batch, group, settled, write] {
            if (*settled)
                return;
            *settled = true;
            if (auto strong = weak.lock(); strong && strong->loadBatch() == batch && write)
                write(*strong);
            group->leave();
        });
    };
    return publisher.sink(
        [settle, onFailure](const Completion<F>& completion) {
            if constexpr (!std::is_same_v<F, platform::reactive::Never>) {
                if (completion.isFailure()) {
                    F error = completion.error();
                    settle([onFailure, error](VelkHomeCoordinator& c) {
                        if (onFailure)
                            onFailure(c, error);
                    });
                    return;
                }
            }
            // An end without a value writes nothing.
            settle(nullptr);
        },
        [settle, onValue](const O& value) {
            settle([onValue, value](VelkHomeCoordinator& c) {
                if (onValue)
                    onValue(c, value);
            });
        });
}

void VelkHomeCoordinator::performNetworkApiCalls() {
    if (loadingState_ != NetworkLoadingState::notLoading)
        return;
    loadingState_ = NetworkLoadingState::loading;
    vc_->showSpinner(true);
    std::weak_ptr<VelkHomeCoordinator> weak = self();
    auto manager = aggregationUserManager();
    if (!manager) {
        // Without an account component the viewer counts as signed out: the loads still run and
        // the join still ends the spinner.
        startFullBatch();
        return;
    }
    manager->isUserLoggedIn([weak](bool) {
        if (auto strong = weak.lock())
            strong->startFullBatch();
    });
}

void VelkHomeCoordinator::startFullBatch() {
    beginLoadBatch();
    if (categoryID_)
        fetchCategoryEndpoint(*categoryID_);
    else
        fetchHomeEndpoint();
    fetchUserDependentLoadsAndJoin(true);
}

// The five loads that follow the viewer, then one join on main. A refresh leaves the spinner alone.
void VelkHomeCoordinator::fetchUserDependentLoadsAndJoin(bool hideSpinner) {
    fetchContinueWatchingEndpoint();
    fetchWatchlistEndpoint();
    fetchLivestreamProgress();
    fetchRecommendations();
    fetchDRAVOSegmentation();
    std::weak_ptr<VelkHomeCoordinator> weak = self();
    dispatchGroup_->notify(DispatchQueue::main(), [weak, hideSpinner] {
        auto strong = weak.lock();
        if (!strong)
            return;
        strong->loadingState_ = NetworkLoadingState::notLoading;
        if (hideSpinner)
            strong->vc_->showSpinner(false);
        strong->updateViewModel();
    });
}

void VelkHomeCoordinator::performUserDependentNetworkApiCalls() {
    if (!homeModel_)
        return;
    if (loadingState_ != NetworkLoadingState::notLoading)
        return;
    loadingState_ = NetworkLoadingState::loading;
    beginLoadBatch();
    fetchUserDependentLoadsAndJoin(false);
}

void VelkHomeCoordinator::fetchHomeEndpoint() {
    homeContentProviderCancellable_ = join<restkit::Category, platform::Error>(
        homeContentProvider_->fetchHomeContent(),
        [](VelkHomeCoordinator& c, const restkit::Category& page) {
            c.homeModel_ = page;
            // Started before the page leaves the group, so the join waits for the alert too.
            c.fetchProductAlertEndpoint(page.alertId);
        },
        [](VelkHomeCoordinator& c, const platform::Error& error) { c.error_ = error; });
}

void VelkHomeCoordinator::fetchCategoryEndpoint(const std::string& category) {
    homeContentProviderCancellable_ = join<restkit::Category, platform::Error>(
        homeContentProvider_->fetchCategoryContent(category),
        [](VelkHomeCoordinator& c, const restkit::Category& page) {
            c.homeModel_ = page;
            c.fetchProductAlertEndpoint(page.alertId);
        },
        [](VelkHomeCoordinator& c, const platform::Error& error) { c.error_ = error; });
}

void VelkHomeCoordinator::fetchWatchlistEndpoint() {
    watchlistCancellable_ = join<restkit::MixedCollection, platform::Error>(
        homeContentProvider_->fetchWatchlistCollection(),
        [](VelkHomeCoordinator& c, const restkit::MixedCollection& watchlist) { c.watchlistCollection_ = watchlist; },
        [](VelkHomeCoordinator& c, const platform::Error&) { c.watchlistCollection_.reset(); });
}

void VelkHomeCoordinator::fetchLivestreamProgress() {
    using Saved = std::vector<restkit::SavedData>;
    auto manager = aggregationUserManager();
    auto quillo = manager ? manager->quillo() : nullptr;
    if (!quillo) {
        dispatchGroup_->enter();
        dispatchGroup_->leave();
        return;
    }
    livestreamCancellable_ = join<Saved, platform::reactive::Never>(
        quillo->listLivestreams().replaceError(Saved{}),
        [](VelkHomeCoordinator& c, const Saved& entries) {
            auto sorted = entries;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const restkit::SavedData& a, const restkit::SavedData& b) { return a.order() < b.order(); });
            c.sortedLivestreamsModel_ = std::move(sorted);
        },
        nullptr);
}

void VelkHomeCoordinator::fetchRecommendations() {
    if (recsModuleID_.empty())
        return;
    recsCancellable_ = join<VelkHomeRecommendation, platform::Error>(
        homeContentProvider_->fetchRecommendation(recsModuleID_),
        [](VelkHomeCoordinator& c, const VelkHomeRecommendation& rail) {
            c.recommendationsModule_ = rail.module;
            c.recommendationsModel_ = rail.collection;
        },
        nullptr);
}

void VelkHomeCoordinator::fetchDRAVOSegmentation() {
    auto publisher = environment_.segments ? environment_.segments() : dravoService_->loadDRAVOSegment(std::nullopt);
    cancellable_ = join<restkit::DRAVOSegmentsModel, platform::Error>(
        std::move(publisher),
        [](VelkHomeCoordinator& c, const restkit::DRAVOSegmentsModel& segments) {
            const auto& audiences = segments.activeAudiences;
            c.isUserInKidsSegment_ = std::find(audiences.begin(), audiences.end(),
                                               restkit::DRAVOActiveAudiences::tovixGenreFavourite180DTumbo) !=
                                     audiences.end();
        },
        [](VelkHomeCoordinator& c, const platform::Error&) { c.isUserInKidsSegment_ = false; });
}

void VelkHomeCoordinator::updateViewModel() {
    if (homeModel_) {
        // A child is shown only its channels' entries, whatever the services answered.
        const auto channels = shownChannelsOfActiveSubprofile();
        auto page = *homeModel_;
        keepShown(page, channels);
        auto watchlist = watchlistCollection_;
        if (watchlist)
            keepShown(*watchlist, channels);
        auto recommendations = recommendationsModel_;
        if (recommendations)
            keepShown(*recommendations, channels);
        auto viewModel = VelkHomeViewModel::create(page, alertModel_, progressValuesModel_, watchlist,
                                                   recommendations, recommendationsModule_, VelkConfig::shared(),
                                                   sortedLivestreamsModel_, isUserInKidsSegment_);
        vc_->setViewModel(viewModel);
        vc_->setAnalyticsModel(viewModel);
        return;
    }
    if (error_)
        displayErrorMessage(*error_, std::string(GenericError::title), std::string(GenericError::message), nullptr,
                            std::nullopt);
}

void VelkHomeCoordinator::didSelectSwitchSubprofile() {
    auto link = VelkScreenType::subprofileWhosWatching(false).toLink();
    performStandardNavigationRouting(
        link, true, VelkRoutingPresentType::modal(platform::ui::ModalPresentationStyle::fullScreen, true), {});
    emitSubprofilePrompTappedUnstructuredEvent();
}

void VelkHomeCoordinator::emitSubprofilePrompTappedUnstructuredEvent() const {
    std::map<std::string, std::string> dimensions{
        {std::string(platform::rawValue(UEParametersKeys::subprofilePromptTapped)), "true"},
        {std::string(platform::rawValue(UEParametersKeys::experimentID)),
         rawValue(ExperimentID::kidsSubProfileExperiment)},
    };
    emitUnstructuredEventIfEnabled(*velkConfig_, platform::rawValue(UEEventName::subprofilePromptTapped),
                                   std::move(dimensions), false);
}

} // namespace tovix
