/*
 * Runs a category page: loads its data, joins the answers and shows either the page or an error
 * alert. performNetworkApiCalls starts the category and recommendation requests on one join; the
 * category's answer may add a product alert request to it, and when the join ends, showPage reads
 * what the answers stored in load_. Only a failed category load raises the error alert; without
 * recommendations the page still appears. Callbacks that answer later hold the coordinator weakly,
 * so they do nothing once it is gone.
 */
#include "src/ios/Screens/Category/VelkCategoryCoordinator.hpp"

#include <iostream>

#include "platform/ui/AlertController.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/ios/Application/Core/VelkShowCoordinating.hpp"
#include "src/ios/Screens/Category/VelkCategoryViewModel.hpp"
#include "src/ios/Screens/Channel/VelkChannelContentProviderProtocolError.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace tovix {

namespace {
using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;
} // namespace

std::shared_ptr<VelkCategoryCoordinator>
VelkCategoryCoordinator::create(const VelkScreenType& screenType,
                                std::shared_ptr<RecommendationsServiceProtocol> recommendationsService,
                                Environment environment) {
    // The constructor dereferences asId() without asking again, so this check has to come before
    // it; a screen of another kind or without an id gives null.
    if (!screenType.is(VelkScreenType::Case::category) || !screenType.asId())
        return nullptr;
    auto coordinator = std::make_shared<VelkCategoryCoordinator>(Token{}, screenType, std::move(recommendationsService),
                                                                 std::move(environment));
    // Done here and not in the constructor, since a weak pointer to the coordinator can be made
    // only once a shared pointer owns it. The coordinator holds the controller, so a strong link
    // back would form a cycle.
    coordinator->vc_->setDelegate(std::weak_ptr<AggregationViewControllerDelegate>(coordinator));
    coordinator->vc_->setScreenItem(screenType.asId()->id);
    return coordinator;
}

// A null from create passes straight through the maker when the screen type is unsuitable, so
// whoever calls the maker has to expect it.
void VelkCategoryCoordinator::installMaker() {
    VelkCoordinatorMakers::installCategory(
        [](const VelkScreenType& screenType,
           std::shared_ptr<RecommendationsService> service) -> std::shared_ptr<VelkScreenCoordinator> {
            return create(screenType, std::move(service));
        });
}

VelkCategoryCoordinator::VelkCategoryCoordinator(Token, VelkScreenType screenType,
                                                 std::shared_ptr<RecommendationsServiceProtocol> recommendationsService,
                                                 Environment environment)
    : vc_(AggregationViewController::create(false)), screenType_(std::move(screenType)),
      recommendationsService_(std::move(recommendationsService)), environment_(std::move(environment)) {
    // Reads the member, because the parameter has been moved from by now. The loader may come out
    // empty, which fetchCategoryEndpoint handles.
    categoryLoader_ = restkit::Endpoint::Category(screenType_.asId()->id, TovixAPIContext());
}

std::shared_ptr<VelkCategoryCoordinator> VelkCategoryCoordinator::self() {
    return std::dynamic_pointer_cast<VelkCategoryCoordinator>(shared_from_this());
}

std::weak_ptr<VelkCategoryCoordinator> VelkCategoryCoordinator::weakSelf() {
    return self();
}

// A userManager function in the environment takes precedence over the shared manager.
// viewDidAppear checks the result for null.
std::shared_ptr<VelkAggregationUserManaging> VelkCategoryCoordinator::aggregationUserManager() const {
    return environment_.userManager ? environment_.userManager() : VelkAggregationUserManaging::shared();
}

void VelkCategoryCoordinator::setShouldDisplaySearchNavItem(bool value) {
    // Kept as well as passed on, because didSelectNavigationLink later copies it to show pages
    // opened from here.
    shouldDisplaySearchNavItem_ = value;
    vc_->setShouldDisplaySearchNavItem(value);
}

void VelkCategoryCoordinator::performNetworkApiCalls() {
    // A start while the page is still loading would refuse its own request: the running
    // load stays the one that ends the spinner.
    if (categoryLoader_ && categoryLoader_->isBusy())
        return;
    vc_->showSpinner(true);
    // Clears what the last load left, so an old error, alert or set of recommendations cannot
    // appear with the new page.
    load_ = {};
    auto join = reply_.join();
    fetchCategoryEndpoint(join);
    fetchCategoryRecommendation(join);
    join.notify(weakSelf(), [](VelkCategoryCoordinator& self) { self.showPage(); });
}

void VelkCategoryCoordinator::fetchCategoryEndpoint(const platform::dispatch::Join& join) {
    if (!categoryLoader_) {
        // No request can be built for the id: a failed load, so the join still ends.
        load_.error = platform::Error(VelkChannelContentProviderProtocolError::unableToCreateEndpointResource());
        return;
    }
    using Answer = platform::Result<restkit::Category, restkit::LoaderError>;
    categoryLoader_->load(join.part(weakSelf(), [join](VelkCategoryCoordinator& self, const Answer& result) {
        if (!result) {
            self.load_.error = platform::Error(result.error());
            return;
        }
        self.load_.categoryModel = result.value();
        // Joined before the page leaves, so the join waits for the alert too.
        self.fetchProductAlertEndpoint(join, result.value().alertId);
    }));
}

void VelkCategoryCoordinator::fetchProductAlertEndpoint(const platform::dispatch::Join& join,
                                                        const std::optional<std::string>& alertId) {
    // With no alert id, or one already dismissed, no part is joined, so the page does not wait for
    // an alert.
    if (!alertId || VelkLocalStorage::shared()->hasDismissedAlertId(*alertId))
        return;
    auto made = restkit::Endpoint::ProductAlert(*alertId, TovixAPIContext());
    // Stored in load_ so that the loader lives on after this function returns, while its request
    // is running.
    load_.alertLoader = made ? std::make_shared<restkit::Resource<restkit::ProductAlert>>(*made) : nullptr;
    // A part dropped unanswered (no resource) leaves at once: the page shows without the alert.
    auto part = shownAlertPart(childGate(), join, weakSelf(),
                               [](VelkCategoryCoordinator& self, const restkit::ProductAlert& alert) {
                                   self.load_.alertModel = alert;
                               });
    if (load_.alertLoader)
        load_.alertLoader->load(std::move(part));
}

void VelkCategoryCoordinator::fetchCategoryRecommendation(const platform::dispatch::Join& join) {
    if (!recommendationsService_)
        return;
    recommendationsService_->loadRecommendations(
        join.part(weakSelf(), [](VelkCategoryCoordinator& self, const platform::Result<RecommendationsLoad>& result) {
            if (!result) {
                // A failure is only logged and load_.error is left alone, so it does not lead to
                // the error alert.
                std::cerr << "Error loading recommendations: " << result.error().localizedDescription() << std::endl;
                return;
            }
            self.load_.recommendationsModel = result.value().collection;
            self.load_.recommendationModule = result.value().module;
        }));
}

void VelkCategoryCoordinator::showPage() {
    vc_->showSpinner(false);
    if (load_.categoryModel) {
        // A child is shown only its channels' entries, whatever the services answered.
        const auto channels = childGate()->channels();
        auto page = *shownCopy(load_.categoryModel, channels);
        auto recommendations = shownCopy(load_.recommendationsModel, channels);
        auto viewModel = VelkCategoryViewModel::create(page, VelkConfig::shared(), recommendations,
                                                       load_.recommendationModule);
        // Set before the controller receives the view model, so the alert is already in place when
        // the page is first shown.
        viewModel->updateProductAlert(load_.alertModel, 0);
        vc_->setViewModel(viewModel);
        vc_->setAnalyticsModel(viewModel);
        return;
    }
    // Reached only without a category. load_.error then holds either the loader's error or the one
    // for an id that gave no request.
    if (load_.error)
        displayErrorMessage(*load_.error, std::string(GenericError::title), std::string(GenericError::message), vc_,
                            Actions(std::vector<std::shared_ptr<AlertAction>>{okDismissAction()}));
}

std::shared_ptr<AlertAction> VelkCategoryCoordinator::okDismissAction() {
    auto weak = weakSelf();
    return AlertAction::create("OK", AlertActionStyle::default_, [weak](AlertAction&) {
        if (auto self = weak.lock())
            self->navigateToPreviousScreenOrAppInitialScreen();
    });
}

void VelkCategoryCoordinator::didSelectNavigationLink(const VelkLink& link) {
    auto weak = weakSelf();
    performStandardNavigationRouting(link, true, VelkRoutingPresentType::navPush(),
                                     [weak](std::shared_ptr<VelkCoordinator> created) {
                                         auto self = weak.lock();
                                         auto page = std::dynamic_pointer_cast<VelkSearchNavItemDisplaying>(created);
                                         // Only a new page that is a show and can display the
                                         // search item takes over this page's setting; for others
                                         // one of the casts gives null and they keep their own. A
                                         // null created fails the same casts.
                                         if (self && page && std::dynamic_pointer_cast<VelkShowCoordinating>(created))
                                             page->setShouldDisplaySearchNavItem(self->shouldDisplaySearchNavItem_);
                                     });
}

void VelkCategoryCoordinator::handleMessageActionLink(const VelkLink& link) {
    performStandardNavigationRouting(link);
}

void VelkCategoryCoordinator::viewDidAppear() {
    auto manager = aggregationUserManager();
    if (!manager)
        return;
    auto weak = weakSelf();
    // The answer itself is not used: messages are loaded for logged-in and logged-out users alike,
    // but not before the manager has replied.
    manager->isUserLoggedIn([weak](bool) {
        if (auto self = weak.lock())
            self->loadMessagesAndDisplay();
    });
}

} // namespace tovix
