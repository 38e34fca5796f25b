/*
 * Runs each load of the A–Z page as a chain on the main thread: fetch the index, filter it for a
 * child, fetch its alert if one is due, then hand the screen a finished model. load_ carries the
 * index and the start time from step to step, and reply_ ties every answer to the load that asked
 * for it. Each chain that isn't replaced by a newer load ends in showIndex() or showLoadFailure().
 * Only a missing index counts as failure; a missing alert still shows the page.
 */
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZCoordinator.hpp"

#include "platform/core/Clock.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/MainThread.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "src/ios/Screens/WebView/VelkWebExternalCoordinator.hpp"
#include "src/shared/Core/VelkConfig.hpp"
#include "src/shared/Core/TovixAPIContext.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {

using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;

std::shared_ptr<VelkShowIndexAZCoordinator> VelkShowIndexAZCoordinator::create(const VelkScreenType& screenType,
                                                                              Environment environment) {
    // The payload is tested as well as the case, because the constructor dereferences it.
    if (!screenType.is(VelkScreenType::Case::showIndexAZ) || !screenType.asShowIndexAZ())
        return nullptr;
    auto coordinator = std::make_shared<VelkShowIndexAZCoordinator>(Token{}, screenType, std::move(environment));
    // The delegate is set here, not in the constructor, because no weak pointer to the coordinator
    // can be had until make_shared has returned. It is weak since the coordinator owns the screen.
    coordinator->vc_->setDelegate(std::weak_ptr<VelkShowIndexAZViewControllerDelegate>(coordinator));
    return coordinator;
}

void VelkShowIndexAZCoordinator::installMaker() {
    // Registered ahead of the maker, so no route can reach create() before the screen's layout is
    // known.
    registerVelkShowIndexAZViewControllerLayout();
    VelkCoordinatorMakers::install(VelkScreenType::Case::showIndexAZ,
                                   [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return create(screenType);
                                   });
}

// Members are initialised in the order they are declared: vc_ reads screenType first, and only
// then is it moved into screenType_. Declaring screenType_ before vc_ would leave vc_ reading a
// moved-from value.
VelkShowIndexAZCoordinator::VelkShowIndexAZCoordinator(Token, VelkScreenType screenType, Environment environment)
    : vc_(VelkShowIndexAZViewController::create(*screenType.asShowIndexAZ())), screenType_(std::move(screenType)),
      environment_(std::move(environment)) {}

std::shared_ptr<VelkShowIndexAZCoordinator> VelkShowIndexAZCoordinator::self() {
    return std::static_pointer_cast<VelkShowIndexAZCoordinator>(shared_from_this());
}

std::optional<std::string> VelkShowIndexAZCoordinator::channelFilter() const {
    // A supplied function has the last word: if it answers none, the request goes out unfiltered
    // and the shared source is not asked.
    if (environment_.parentalFilterChannelId)
        return environment_.parentalFilterChannelId();
    return channelQuery(ShownChannelsSource::current());
}

void VelkShowIndexAZCoordinator::fetchSelectedEndpoint() {
    fetchAllShowsAZ(showType(vc_->showIndexType()));
}

void VelkShowIndexAZCoordinator::fetchAllShowsAZ(restkit::ShowsFilterType type) {
    platform::ui::requireMainThread("VelkShowIndexAZCoordinator", "fetchAllShowsAZ");
    // Cancelling stops the running requests, and invalidating reply_ also discards answers already
    // on their way to main. Both come before the new request, so an old list can't land over a new
    // one.
    for (const auto& running : cancellables_)
        running.cancel();
    cancellables_.clear();
    reply_.invalidate();
    load_ = {};
    // Monotonic time, so a change to the device's clock can't distort the measured wait. It is
    // taken before the request and covers the alert's fetch too.
    load_.startedAt = platform::Clock::shared()->monotonicNow();
    auto resource = restkit::Endpoint::ShowsList(channelFilter(), type, TovixAPIContext(std::nullopt));
    // No endpoint could be made, so no answer will come and the load must end here.
    if (!resource) {
        showLoadFailure();
        return;
    }
    // Never fails: a failed request or decoding publishes none.
    resource->optionalResourceLoader()
        .sink(reply_.latest(weakSelf(),
                            [](VelkShowIndexAZCoordinator& self, std::optional<restkit::ShowsIndex>&& index) {
                                self.didLoadIndex(std::move(index));
                            }))
        .store(cancellables_);
}

void VelkShowIndexAZCoordinator::didLoadIndex(std::optional<restkit::ShowsIndex> index) {
    if (!index) {
        showLoadFailure();
        return;
    }
    // Stored before filtering, so the alert check and the model both work from the filtered index.
    load_.index = std::move(index);
    // A child is shown only its channels' shows, whatever the services answered.
    childGate()->keepShown(*load_.index);
    // The alert only once the index has answered, and never one the viewer dismissed.
    const auto& alertId = load_.index->alertId;
    if (alertId && !VelkLocalStorage::shared()->hasDismissedAlertId(*alertId)) {
        fetchProductAlert(*alertId);
        return;
    }
    showIndex(std::nullopt);
}

// alertId refers into load_.index, which showIndex() resets, so it must not be read after that
// call.
void VelkShowIndexAZCoordinator::fetchProductAlert(const std::string& alertId) {
    auto resource = restkit::Endpoint::ProductAlert(alertId, TovixAPIContext(std::nullopt));
    if (!resource) {
        showIndex(std::nullopt);
        return;
    }
    resource->optionalResourceLoader()
        .sink(reply_.latest(
            weakSelf(),
            [](VelkShowIndexAZCoordinator& self, const std::optional<restkit::ProductAlert>& alert) {
                // The gate decides which alert, if any, is shown, and may answer later. Its answer
                // is wrapped in latest() again, so a load begun in the meantime discards it.
                self.childGate()->whenAlertShown(
                    alert, self.reply_.latest(self.weakSelf(),
                                              [](VelkShowIndexAZCoordinator& self,
                                                 const std::optional<restkit::ProductAlert>& shown) {
                                                  self.showIndex(shown);
                                              }));
            }))
        .store(cancellables_);
}

void VelkShowIndexAZCoordinator::showIndex(const std::optional<restkit::ProductAlert>& alert) {
    auto viewModel = VelkShowIndexAZViewModel::create(load_.index, VelkConfig::shared(), vc_->showIndexType());
    // The model keeps the rows it needs; the whole records go back while the page shows.
    load_.index.reset();
    // The alert goes into the model before the screen receives it, so the page appears complete at
    // once.
    if (alert)
        viewModel->updateProductAlert(*alert);
    vc_->setViewModel(viewModel);
    // Strictly more than the threshold: a load begun at 100.0 and shown at 103.5 is announced, one
    // shown at 103.0 is not.
    if (platform::Clock::shared()->monotonicNow() - load_.startedAt > announcementThreshold)
        platform::ui::AccessibilityBus::shared().announce(contentLoadedAnnouncement, true);
}

void VelkShowIndexAZCoordinator::showLoadFailure() {
    // The screen is told that loading has ended first, as no model will follow to tell it.
    vc_->showLoadFinished();
    auto ok = AlertAction::create("OK", AlertActionStyle::default_, [](AlertAction&) {});
    displayAlertMessage(std::string(GenericError::title), std::string(GenericError::message), nullptr, nullptr, nullptr,
                        platform::ui::AlertControllerStyle::alert,
                        Actions(std::vector<std::shared_ptr<AlertAction>>{ok}));
}

void VelkShowIndexAZCoordinator::didSelectAudioDescriptionFAQ() {
    // As with the channel filter, a supplied function replaces the configured value entirely, so
    // its none means that nothing opens.
    const auto url = environment_.audioDescriptionSupportURL ? environment_.audioDescriptionSupportURL()
                                                             : velkConfig()->audioDescriptionSupportURL;
    if (!url)
        return;
    std::weak_ptr<VelkShowIndexAZCoordinator> weak = self();
    open(VelkScreenType::webExternal(*url).toLink(), true, VelkRoutingPresentType::navReplace(false),
         [weak](const RoutingResult& result, const auto&) {
             auto me = weak.lock();
             if (!me)
                 return;
             // The coordinator may go away before either callback runs, so each one locks the weak
             // pointer anew.
             me->processRoutingResult(result, std::nullopt, [weak](std::shared_ptr<VelkCoordinator> coordinator) {
                 auto me = weak.lock();
                 auto web = std::dynamic_pointer_cast<VelkWebExternalCoordinator>(coordinator);
                 // The cast gives null for any other kind of coordinator or for none, and then
                 // nothing is started.
                 if (!me || !web)
                     return;
                 // Set before start(), so the browser page can report its dismissal from the
                 // outset.
                 web->delegate = std::weak_ptr<VelkCoordinatorDismissable>(me);
                 web->start();
             });
         });
}

} // namespace tovix
