/*
 * Runs the picker as a chain of asynchronous steps. An appearance starts loadSubprofiles, whose
 * list either becomes the screen's view model or, when checkForSingleProfileUser says so, goes
 * straight to didSelectSubprofile, the method that taps use too. A choice outside edit mode ends
 * in dismiss and handBack. Loading and segment fetching each have their own token, so one can be
 * replaced without touching the other, and their callbacks hold the coordinator weakly. The flags
 * listed_, handedBack_ and didCheckViewCountSingleProfileUser_ only ever go from false to true.
 */
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileWhosWatchingCoordinator.hpp"

#include <utility>

#include "platform/core/Clock.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Application.hpp"
#include "src/ios/Extensions/DefaultUnstructuredEventEmitter.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Subprofiles/EditedSubprofile.hpp"

namespace tovix {

using platform::dispatch::DispatchQueue;
using platform::ui::AlertAction;
using platform::ui::AlertActionStyle;

std::shared_ptr<SubprofileWhosWatchingCoordinator>
SubprofileWhosWatchingCoordinator::create(const VelkScreenType& screenType,
                                          std::shared_ptr<const ConditionalUnstructuredEventEmitter> emitter,
                                          std::shared_ptr<SegmentedSubprofileProviderProtocol> provider) {
    // The case is tested first, so a flag carried by another screen type is not mistaken for this
    // one's.
    const bool* flag =
        screenType.is(VelkScreenType::Case::subprofileWhosWatching) ? screenType.asFlag() : nullptr;
    if (!flag) {
        return nullptr;
    }
    auto coordinator = std::make_shared<SubprofileWhosWatchingCoordinator>(
        Token{}, screenType, *flag, emitter ? std::move(emitter) : DefaultUnstructuredEventEmitter::create(),
        provider ? std::move(provider) : SubprofilesManager::shared());
    // Wiring waits until a shared_ptr owns the coordinator, because self() can't work inside the
    // constructor.
    coordinator->subprofileWhosWatchingViewController_->delegate = coordinator;
    coordinator->observeForeground();
    return coordinator;
}

// The coordinator owns the registration's token, so a strong capture in the callback could keep
// the coordinator alive through itself.
void SubprofileWhosWatchingCoordinator::observeForeground() {
    std::weak_ptr<SubprofileWhosWatchingCoordinator> weak = self();
    foregroundObserver_ = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        std::string(platform::ui::Application::willEnterForegroundNotification),
        [weak](const platform::notifications::Notification&) {
            if (auto self = weak.lock())
                self->reloadIfEmpty();
        });
}

// isViewLoaded is tested before view(), because asking a view controller for its view loads it. No
// window means the screen is not displayed, for instance under a pushed edit screen; its next
// appearance loads anyway.
void SubprofileWhosWatchingCoordinator::reloadIfEmpty() {
    const auto& screen = subprofileWhosWatchingViewController_;
    // An alert still over the picker retries with its own "Ok".
    if (listed_ || !screen->isViewLoaded() || !screen->view()->window() || screen->presentedViewController())
        return;
    loadSubprofiles();
}

// The maker passes only the screen type, so a picker opened through routing gets the default
// emitter and provider.
void SubprofileWhosWatchingCoordinator::installMaker() {
    VelkCoordinatorMakers::install(
        VelkScreenType::Case::subprofileWhosWatching,
        [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
            return create(screenType);
        });
}

SubprofileWhosWatchingCoordinator::SubprofileWhosWatchingCoordinator(
    Token, VelkScreenType screenType, bool shouldCheck,
    std::shared_ptr<const ConditionalUnstructuredEventEmitter> emitter,
    std::shared_ptr<SegmentedSubprofileProviderProtocol> provider)
    : screenType_(std::move(screenType)),
      subprofileWhosWatchingViewController_(SubprofileWhosWatchingViewController::create()),
      shouldCheckViewCountSingleProfileUser_(shouldCheck), unstructuredEventEmitter_(std::move(emitter)),
      segmentedSubprofileProvider_(std::move(provider)) {}

std::shared_ptr<SubprofileWhosWatchingCoordinator> SubprofileWhosWatchingCoordinator::self() {
    return std::static_pointer_cast<SubprofileWhosWatchingCoordinator>(shared_from_this());
}

void SubprofileWhosWatchingCoordinator::didDismissViewController(
    const std::shared_ptr<platform::ui::ViewController>&) {
    handBack();
}

// The flag is set before the delegate is called, so a second call made from within
// didRequestDismiss returns at once.
void SubprofileWhosWatchingCoordinator::handBack() {
    if (std::exchange(handedBack_, true))
        return;
    if (auto d = delegate.lock()) {
        d->didRequestDismiss(self());
    }
}

// The cover goes up before the transition, hiding a list left from an earlier visit. The load
// itself waits for viewDidAppear, when the screen is in place to present an alert or be dismissed.
void SubprofileWhosWatchingCoordinator::viewWillAppear() {
    subprofileWhosWatchingViewController_->setLoadingIndicator(true);
}

void SubprofileWhosWatchingCoordinator::viewDidAppear() {
    loadSubprofiles();
}

// Also called by the alert's "Ok" and by reloadIfEmpty, which don't pass through viewWillAppear,
// so the cover is raised here again. The list comes from the shared manager, not from
// segmentedSubprofileProvider_: a provider given to create affects only the choice.
void SubprofileWhosWatchingCoordinator::loadSubprofiles() {
    subprofileWhosWatchingViewController_->setLoadingIndicator(true);
    std::weak_ptr<SubprofileWhosWatchingCoordinator> weak = self();
    // Replacing the token cancels a load still running.
    subprofileCancellable_.reset();
    subprofileCancellable_ =
        SubprofilesManager::shared()
            ->loadSubprofiles(std::nullopt, false, true)
            .receive(DispatchQueue::main())
            .sink(
                [weak](const platform::reactive::Completion<SubprofilesError>& completion) {
                    auto self = weak.lock();
                    // A successful completion needs nothing, as the value callback below has done
                    // the work.
                    if (!self || !completion.isFailure()) {
                        return;
                    }
                    const auto& screen = self->subprofileWhosWatchingViewController_;
                    screen->setLoadingIndicator(false);
                    auto retry = AlertAction::create("Ok", AlertActionStyle::cancel, [weak](AlertAction&) {
                        if (auto again = weak.lock()) {
                            again->loadSubprofiles();
                        }
                    });
                    self->displayAlertMessage(std::string(LoadSubprofilesError::title),
                                              std::string(LoadSubprofilesError::message), screen, nullptr,
                                              nullptr, platform::ui::AlertControllerStyle::alert,
                                              std::vector<std::shared_ptr<AlertAction>>{retry});
                },
                [weak](const std::vector<restkit::Subprofile>& list) {
                    auto self = weak.lock();
                    if (!self) {
                        return;
                    }
                    // True is returned only for a list of exactly one, so front() is valid. The
                    // cover stays up and listed_ stays false while the choice goes on.
                    if (self->checkForSingleProfileUser(list)) {
                        self->didSelectSubprofile(list.front(), false);
                        return;
                    }
                    // An empty list counts as listed too: a return to the foreground won't load
                    // again, but the next appearance will.
                    self->listed_ = true;
                    self->subprofileWhosWatchingViewController_->setLoadingIndicator(false);
                    self->subprofileWhosWatchingViewController_->setViewModel(
                        SubprofileWhosWatchingViewModel::withDefaultContext(list));
                });
}

// Decides whether the only sub-profile is chosen without showing the picker. With a threshold of
// 3, a stored count of 2 shows the picker and stores 3; the next coordinator finds 3 and starts
// skipping.
bool SubprofileWhosWatchingCoordinator::checkForSingleProfileUser(
    const std::vector<restkit::Subprofile>& subprofiles) {
    if (didCheckViewCountSingleProfileUser_) {
        return false;
    }
    // Set before the list is looked at, so the first list uses up the check whatever its size.
    // Later loads, such as after coming back from the edit screen, neither count as a view nor
    // choose by themselves.
    didCheckViewCountSingleProfileUser_ = true;
    const auto config = velkConfig();
    const auto threshold = config->singleSubProfileWhosWatchingViewThreshold();
    if (subprofiles.size() == 1 && shouldCheckViewCountSingleProfileUser_) {
        const auto count = localStorage->lastWhosWatchingViewCount();
        if (count >= threshold) {
            const auto now = platform::Clock::shared()->now();
            auto stamp = localStorage->lastWhosWatchingDismissTime();
            // The first skip stores the time, and later skips leave it alone, so the interval runs
            // from the first skip and not from the latest.
            if (!stamp) {
                localStorage->setLastWhosWatchingDismissTime(now);
                return true;
            }
            // With an interval of 7 days, a picker on day 5 is skipped and one on day 8 is shown.
            // Exactly 7 days still skips.
            if (now.timeIntervalSince(*stamp) > config->singleSubProfileWhosWatchingFrequence()) {
                localStorage->resetSingleSubprofileCheckPoint();
                // Written after the reset so that it survives it; the 1 stands for the showing
                // that is about to happen.
                localStorage->setLastWhosWatchingViewCount(1);
                return false;
            }
            return true;
        }
        localStorage->setLastWhosWatchingViewCount(count + 1);
    }
    // Several profiles start the rule over, even when shouldCheckViewCountSingleProfileUser_ is
    // false. An empty list leaves the stored values alone.
    if (subprofiles.size() > 1) {
        localStorage->resetSingleSubprofileCheckPoint();
    }
    return false;
}

void SubprofileWhosWatchingCoordinator::didSelectSubprofile(const restkit::Subprofile& subprofile,
                                                            bool forEditting) {
    // Editing leaves before the events and the fetch, so it neither reports a switch nor changes
    // the active sub-profile.
    if (forEditting) {
        performStandardNavigationRouting(VelkScreenType::subprofileEdit(subprofile).toLink(), true,
                                         VelkRoutingPresentType::navPush());
        return;
    }
    // Reported before the fetch, so a choice that a later one replaces has been reported as well.
    // A child's choice sends the second event in addition.
    emitSubprofileSwitchModuleEvent(subprofile);
    if (subprofile.isChild()) {
        unstructuredEventEmitter_->emitUnstructuredEventIfEnabled(*velkConfig(), childSubprofileTappedLabel,
                                                                  std::nullopt, false);
    }
    subprofileWhosWatchingViewController_->setLoadingIndicator(true);
    std::weak_ptr<SubprofileWhosWatchingCoordinator> weak = self();
    // Replacing the token cancels a fetch still running: only the last choice lands.
    cancellable_.reset();
    cancellable_ = segmentedSubprofileProvider_->fetchDRAVOSegmentationIfNeeded(subprofile)
                       .receive(DispatchQueue::main())
                       .sink([weak](const SubprofileUserWithSegment& value) {
                           auto self = weak.lock();
                           if (!self) {
                               return;
                           }
                           // The sub-profile becomes active before the dismissal, so the delegate
                           // told by handBack finds the new one in place. The completion holds
                           // self strongly, which keeps the coordinator alive until it has handed
                           // itself back.
                           self->segmentedSubprofileProvider_->setActiveSubprofileWithSegment(value);
                           self->dismiss(self->subprofileWhosWatchingViewController_, true,
                                         [self] { self->handBack(); });
                       });
}

void SubprofileWhosWatchingCoordinator::emitSubprofileSwitchModuleEvent(
    const restkit::Subprofile& subprofile) const {
    const auto manager = SubprofilesManager::shared();
    // The child test comes first, so a child is "kid" without the manager being asked; "adult" is
    // whoever is neither a child nor the main sub-profile.
    const std::string kind =
        subprofile.isChild() ? "kid" : (manager->isMainSubprofile(subprofile) ? "main profile" : "adult");
    analytics::ModuleEventContext::InteractArguments a{
        .interactedElement = analytics::InteractedElement::custom("button", kind, "switch"),
        .contentType = analytics::ContentType::predefined(analytics::PredefinedContentType::subprofile),
        .contentId = "select-subprofile",
        .userConsent = manager->userConsent(),
        .screenType = "subprofile",
        .campaignName = "subprofile",
        .humanReadableTitle = "Switch",
    };
    emitModuleEvent(analytics::Event::module::interact,
                    analytics::ModuleEventContext::interact(std::move(a)));
}

// The name screen is pushed over the picker, so coming back is a new appearance and loads the list
// again, picking up a profile created meanwhile.
void SubprofileWhosWatchingCoordinator::didTapCreateSubprofile() {
    auto edited = EditedSubprofile::create(std::nullopt);
    performStandardNavigationRouting(VelkScreenType::subprofileNameInput(edited).toLink(), true,
                                     VelkRoutingPresentType::navPush());
}

void SubprofileWhosWatchingCoordinator::didTapPrivacyButton() {
    performStandardNavigationRouting(privacyLink());
}

} // namespace tovix
