/*
 * Sets up the sending side of casting and then reacts to events. create() builds the manager in
 * two steps, the second of which wires it to the cast context, the notification centre, the output
 * volume and the settings. Cast-state changes and the mini controller's delegate call lead to
 * showMiniControls(), which docks the controls when needed, shows or hides them and passes the
 * resulting bottom inset to the registered screens. Failed and ended sessions become alerts in a
 * later main turn. The callbacks hold the manager weakly, so wiring can only start once a shared
 * pointer owns it.
 */
#include "src/ios/Screens/Player/Chromecast/VelkCastManager.hpp"
#include <utility>

#include "platform/dispatch/Reply.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/cast/CastError.hpp"
#include "platform/cast/SimulatedReceiver.hpp"
#include "platform/cast/UIStyle.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/shared/Core/VelkConfig.hpp"

namespace tovix {

namespace cast = platform::cast;
namespace ui = platform::ui;

std::shared_ptr<VelkCastManager>
VelkCastManager::create(std::shared_ptr<ui::ViewController> hostViewController,
                        std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter,
                        std::shared_ptr<cast::CastContext> castContext,
                        std::shared_ptr<const VelkConfigProvider> velkConfig,
                        std::shared_ptr<VelkLocalStorage> localstorage) {
    ui::requireMainThread("VelkCastManager", "create");
    if (!hostViewController)
        platform::fatal("VelkCastManager: a host view controller is required");
    if (!notificationCenter)
        notificationCenter = platform::notifications::NotificationCenter::defaultCenter();
    if (!velkConfig)
        velkConfig = VelkConfig::shared();
    if (!localstorage)
        localstorage = VelkLocalStorage::shared();
    // The constructor is protected, which rules out std::make_shared here.
    std::shared_ptr<VelkCastManager> manager(
        new VelkCastManager(std::move(hostViewController), std::move(notificationCenter),
                            std::move(velkConfig), std::move(localstorage)));
    // Kept out of the constructor because weakSelf() is empty until a shared pointer owns the
    // object; listeners registered there would never reach the manager.
    manager->setUp(std::move(castContext));
    return manager;
}

// Step 1 of the set-up: the container, empty host slots and the stored arguments.
VelkCastManager::VelkCastManager(
    std::shared_ptr<ui::ViewController> hostViewController,
    std::shared_ptr<platform::notifications::NotificationCenter> notificationCenter,
    std::shared_ptr<const VelkConfigProvider> velkConfig, std::shared_ptr<VelkLocalStorage> localstorage)
    : notificationCenter_(std::move(notificationCenter)), miniMediaControlsContainer_(ui::View::create()),
      vc_(std::move(hostViewController)), localstorage_(std::move(localstorage)),
      velkConfig_(std::move(velkConfig)) {}

// By the time this runs the weak pointers in the callbacks have expired, so a late event does
// nothing; what is left is to end the registrations. The volume observer is optional and may be
// empty.
VelkCastManager::~VelkCastManager() {
    castStateToken_.remove();
    captionsObservation_.invalidate();
    audioDescriptionObservation_.invalidate();
    if (volumeObserver_)
        volumeObserver_->cancel();
}

void VelkCastManager::setUp(std::shared_ptr<cast::CastContext> injectedContext) {
    // The library takes its options once per process; a later manager (a new root) finds it set up.
    cast::CastOptions options(cast::DiscoveryCriteria(localstorage_->chromecastAppId()));
    // When the shared context already exists, the options built above go unused, so a changed
    // application id has no effect on it.
    if (!cast::CastContext::isSharedInstanceInitialized())
        cast::CastContext::setSharedInstance(options);
    castContext_ = injectedContext ? std::move(injectedContext) : cast::CastContext::sharedInstance();

    // The three objects below come from the context, so castContext_ has to be set first, and the
    // styling, delegate and observers after them rely on these members.
    expandedControls_ = castContext_->defaultMediaControlsViewController();
    miniMediaControls_ = castContext_->createMiniMediaControlsViewController();
    volumeController_ = cast::DeviceVolumeController::create(castContext_);

    miniMediaControls_->setDelegate(weakSelf());
    styleCastControllers();
    castContext_->sessionManager()->addListener(weakSelf());

    std::weak_ptr<VelkCastManager> weak = weakSelf();
    // The filter limits this to notifications posted by our own context, so another context's
    // state changes do not move these controls.
    castStateToken_ = notificationCenter_->addObserver(
        cast::kCastStateDidChangeNotification, platform::notifications::ObjectFilter(castContext_), nullptr,
        [weak](const platform::notifications::Notification&) {
            if (auto self = weak.lock())
                self->castDeviceDidChange();
        });
    // The subscription's callback uses volumeController_ without a check, so the controller must
    // exist by now.
    addOutputVolumeChangeObserver();
    addClosedCaptionSettingChangeObserver();
    addAudioDescrptionsAvaliabilityChangeObserver();

    castContext_->setUseDefaultExpandedMediaControls(true);
    expandedControls_->setHideStreamPositionControlsForLiveContent(true);
    // Docks the container and leaves it hidden, so the first real appearance only has to unhide
    // it.
    showMiniControls(false);
}

std::shared_ptr<cast::SessionManager> VelkCastManager::castSession() const {
    return castContext_->sessionManager();
}

// Null without a current session, so callers have to check the result before using it.
std::shared_ptr<cast::RemoteMediaClient> VelkCastManager::currentClient() const {
    auto session = castSession()->currentSession();
    return session ? session->remoteMediaClient() : nullptr;
}

bool VelkCastManager::isCasting() const {
    return castSession()->hasConnectedCastSession();
}

// ---- styling

void VelkCastManager::styleCastControllers() {
    const auto theme = this->theme();
    miniMediaControlsContainer_->setBackgroundColor(UIColor::tovixDarkGrey());

    // These have to stay references: they write into the library's shared style, and a copy would
    // leave the controls unchanged. Being shared, the style applies to the whole process and not
    // just to this manager.
    auto& mediaControl = cast::UIStyle::sharedInstance().castViews.mediaControl;
    auto& expanded = mediaControl.expandedController;
    expanded.headingTextColor = ui::Color::white();
    expanded.captionTextColor = UIColor::tovixWhite70();
    expanded.captionTextShadowColor = ui::Color::clear();
    expanded.closedCaptionsImage = UIImage::icon(VelkIconAsset::subtitles);
    expanded.playImage = plume::PlumeImageAsset::PlayFilled::_32().image();
    expanded.pauseImage = plume::PlumeImageAsset::Pause::_32().image();
    expanded.sliderProgressColor = theme.accentColor();

    auto& tracks = mediaControl.trackSelector;
    tracks.subtitlesTrackImage = plume::PlumeImageAsset::ClosedCaptions::_32().image();
    tracks.audioTrackImage = plume::PlumeImageAsset::Audio::_32().image();
    tracks.headingTextColor = ui::Color::white();

    auto& mini = mediaControl.miniController;
    mini.backgroundColor = UIColor::tovixDarkGrey();
    mini.headingTextColor = theme.primaryTextColor();
    mini.captionTextColor = UIColor::tovixWhite70();
    mini.captionTextShadowColor = ui::Color::clear();
    mini.sliderProgressColor = theme.accentColor();
    // The library's own mini-controller images are kept and only recoloured; an image that is not
    // set stays unset.
    if (mini.playImage)
        mini.playImage = tint(mini.playImage, ui::Color::white());
    if (mini.pauseImage)
        mini.pauseImage = tint(mini.pauseImage, ui::Color::white());
    if (mini.stopImage)
        mini.stopImage = tint(mini.stopImage, ui::Color::white());
}

// ---- the docked mini controller

void VelkCastManager::configureMiniControlsIfNeeded() {
    ui::requireMainThread("VelkCastManager", "configureMiniControlsIfNeeded");
    const auto& miniView = miniMediaControls_->view();
    // The container's superview doubles as the "already docked" mark, which lets callers run this
    // as often as they like without adding views or constraints twice.
    if (!miniView || miniMediaControlsContainer_->superview())
        return;
    const auto& hostView = vc_->view();
    if (!hostView)
        platform::fatal("VelkCastManager: the host view controller has no view");
    // Both views go into the host's tree before any constraint is activated, since constraints
    // need a common ancestor. This also sets the superview that the guard above tests.
    hostView->addSubview(miniMediaControlsContainer_);
    miniMediaControlsContainer_->addSubview(miniView);
    vc_->addChild(miniMediaControls_);
    miniMediaControls_->didMove(vc_);

    // The container reaches below the safe area so that its colour fills the strip under the controls.
    miniMediaControlsContainer_->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The container has no height of its own: its top follows the mini view and its bottom the
    // host's edge. With a minimum height of 64 and a safe-area strip of 34, for example, it
    // becomes 98 high while the controls keep their 64.
    ui::LayoutConstraint::activate({
        miniMediaControlsContainer_->leadingAnchor().constraintEqualTo(hostView->leadingAnchor()),
        miniMediaControlsContainer_->trailingAnchor().constraintEqualTo(hostView->trailingAnchor()),
        miniMediaControlsContainer_->topAnchor().constraintEqualTo(miniView->topAnchor()),
        miniMediaControlsContainer_->bottomAnchor().constraintEqualTo(hostView->bottomAnchor()),
    });
    miniView->setTranslatesAutoresizingMaskIntoConstraints(false);
    auto height = miniView->heightAnchor().constraintEqualToConstant(miniMediaControls_->minHeight());
    // Below required priority, so in a conflict the layout gives up this height rather than one of
    // the required edges.
    height->setPriority(ui::layoutPriorityDefaultHigh);
    ui::LayoutConstraint::activate({
        miniView->leadingAnchor().constraintEqualTo(miniMediaControlsContainer_->leadingAnchor()),
        miniView->trailingAnchor().constraintEqualTo(miniMediaControlsContainer_->trailingAnchor()),
        height,
        miniView->bottomAnchor().constraintEqualTo(hostView->safeAreaLayoutGuide()->bottomAnchor()),
    });
    // showMiniControls() calls back into this method, but the container has a superview by now, so
    // the nested call returns at the guard. Moved above addSubview(), this would recurse without
    // end.
    showMiniControls(false);
}

void VelkCastManager::showMiniControls(bool shouldAppear) {
    ui::requireMainThread("VelkCastManager", "showMiniControls");
    configureMiniControlsIfNeeded();
    // Repeated on each call, so subviews added since the last one lose their shadow too.
    for (const auto& subview : miniMediaControls_->view()->subviews())
        subview->layer()->setShadowColor(ui::Color::clear());
    // A request to appear counts only while the mini controller is active; otherwise the container
    // is hidden and the inset becomes 0, just as for a request to hide.
    const bool shown = shouldAppear && miniMediaControls_->active();
    if (shown) {
        vc_->view()->bringSubviewToFront(miniMediaControlsContainer_);
        miniMediaControlsContainer_->setHidden(false);
    } else {
        miniMediaControlsContainer_->setHidden(true);
    }
    const double inset = shown ? miniMediaControls_->minHeight() : 0;
    // The screens are held weakly, so one that has gone is skipped. A hidden controller still
    // sends its 0, which is how a screen gives the space back.
    if (auto home = homeTableView())
        home->activateConstraintForTableView(inset);
    if (auto menu = menuTableView())
        menu->activateConstraintForTableView(inset);
    // Has to follow the setHidden() calls above, because it works out its inset from the
    // container's hidden state.
    setSearchFilterInset();
}

void VelkCastManager::setSearchFilterInset() {
    // This host gets extra padding on top of the controls: a minimum height of 64 gives 64 + 16 =
    // 80 when shown, and 0 with no padding when hidden.
    const double inset = miniMediaControlsContainer_->isHidden()
                             ? 0
                             : miniMediaControls_->minHeight() + searchFilterBottomInsetPadding_;
    if (auto host = searchFilterEmbeddedChromeCastMiniplayer())
        host->activateConstraintForTableView(inset);
}

bool VelkCastManager::isMiniMediaControlsContainerHidden() const {
    return miniMediaControlsContainer_->isHidden();
}

double VelkCastManager::miniMediaControlsMinHeight() const {
    return miniMediaControls_->minHeight();
}

void VelkCastManager::setHomeScreenTableView(
    const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& viewController) {
    setHomeTableView(viewController);
}

void VelkCastManager::setMenuTableView(
    const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& viewController) {
    setMenuTableViewHost(viewController);
}

void VelkCastManager::setSearchFilterEmbeddedChromeCastMiniplayer(
    const std::shared_ptr<VelkEmbbededChromeCastMiniplayer>& embeddedViewModel) {
    setSearchFilterHost(embeddedViewModel);
    setSearchFilterInset();
}

void VelkCastManager::miniMediaControlsViewControllerShouldAppear(
    const std::shared_ptr<cast::MiniMediaControlsViewController>&, bool shouldAppear) {
    showMiniControls(shouldAppear);
}

// ---- cast state and sessions

void VelkCastManager::castDeviceDidChange() {
    // Runs for every state but "no devices", so the hint waits until there is a device to cast to.
    if (castContext_->castState() != cast::CastState::noDevicesAvailable)
        castContext_->presentCastInstructionsViewControllerOnce();
    configureMiniControlsIfNeeded();
    // Only the two states without a connection change the controls here. Connecting leaves them as
    // they are, and connected just posts; showing them is left to
    // miniMediaControlsViewControllerShouldAppear().
    switch (castContext_->castState()) {
    case cast::CastState::noDevicesAvailable:
    case cast::CastState::notConnected:
        showMiniControls(false);
        break;
    case cast::CastState::connecting:
        break;
    case cast::CastState::connected:
        notificationCenter_->post(castDidConnectNotification);
        break;
    }
    // Asks the session manager rather than the state handled above. A connection can therefore
    // post two notifications, did-connect first and in-progress second.
    notifyWhenCastInProgress();
}

void VelkCastManager::notifyWhenCastInProgress() {
    if (castSession()->hasConnectedCastSession())
        notificationCenter_->post(castInProgressNotification);
}

void VelkCastManager::sessionManagerDidFailToStartSession(const Manager&, const Session&,
                                                          const platform::Error& error) {
    // each() wraps the handler so that it runs in a later main turn and is dropped if the manager
    // has gone; the trailing call passes it the error.
    platform::dispatch::each(weakSelf(), [](VelkCastManager& self, const platform::Error& e) {
        self.displayErrorMessage(e, std::string(castingErrorTitle));
    })(error);
}

void VelkCastManager::sessionManagerDidEndSession(const Manager&, const Session& session,
                                                  const std::optional<platform::Error>& error) {
    // The device dropped the session (an error), rather than the viewer ending it: say so, or the
    // controls would just vanish, and offer to go on here. The receiver's last position is
    // already in the history.
    std::optional<std::string> lostDevice;
    // All three are needed: no error means the viewer ended the session, and without a device
    // there is no name for the title. In either case lostDevice stays empty and no alert follows.
    if (error && session && session->device())
        lostDevice = session->device()->friendlyName();
    // Taken out and cleared at each session end, even when it is not offered, so a position from
    // this session cannot turn up in the alert of a later one.
    std::optional<LocalResume> resume = std::exchange(endedResume_, std::nullopt);
    if (!lostDevice)
        resume.reset();
    platform::dispatch::each(weakSelf(), [](VelkCastManager& self, const std::optional<std::string>& lost,
                                            const std::optional<LocalResume>& resume) {
        // The alert comes once the controls are gone: their presenter is the alert's.
        auto tell = platform::dispatch::each(self.weakSelf(), [lost, resume](VelkCastManager& me) {
            // The step runs after a normal end as well, where the controls are dismissed but there
            // is nothing to report.
            if (!lost)
                return;
            Actions actions;
            if (resume) {
                // The alert's button can outlive the manager, so it holds it weakly and carries
                // its own copy of the resume data.
                std::weak_ptr<VelkCastManager> weak = me.weakSelf();
                actions = std::vector<std::shared_ptr<platform::ui::AlertAction>>{
                    platform::ui::AlertAction::create(std::string(resumeHereTitle),
                                                      platform::ui::AlertActionStyle::default_,
                                                      [weak, offer = *resume](platform::ui::AlertAction&) {
                                                          if (auto manager = weak.lock())
                                                              manager->openLocalPlayer(offer);
                                                      }),
                    platform::ui::AlertAction::create(std::string("OK"), platform::ui::AlertActionStyle::cancel)};
            }
            me.displayAlertMessage("Connection to " + *lost + " lost", std::string(castLostMessage), nullptr,
                                   nullptr, nullptr, platform::ui::AlertControllerStyle::alert, std::move(actions));
        });
        const auto& controls = self.expandedControls_;
        if (controls->isBeingDismissed())
            return;
        // With the controls on screen, the alert step is the completion of their dismissal, so it
        // does not start from a controller that is still leaving. Otherwise there is nothing to
        // wait for and it is called directly.
        if (controls->presentingViewController()) {
            controls->dismiss(true, tell);
        } else {
            controls->dismiss(true);
            tell();
        }
    })(lostDevice, resume);
}

// ---- device volume

void VelkCastManager::addOutputVolumeChangeObserver() {
    // The manager owns this subscription, so a strong capture would form a cycle and the
    // destructor, which cancels it, would never run.
    std::weak_ptr<VelkCastManager> weak = weakSelf();
    setVolumeObserver(
        platform::media::AudioSession::sharedInstance()->outputVolumePublisher().sink([weak](float volume) {
            if (auto self = weak.lock())
                self->volumeController_->setVolume(volume);
        }));
}

} // namespace tovix
