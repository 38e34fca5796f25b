/*
 * Wires the settings screen together and closes it. Creation builds the view model, view and
 * controller, then subscribes to the account row's taps and to the login notifications. The close
 * request and a login change both end in didDismissViewController, which takes down the sheet and
 * then tells the delegate.
 */
#include "src/ios/Screens/Settings/VelkSettingsCoordinator.hpp"

#include "platform/dispatch/Dispatch.hpp"
#include "platform/reactive/NotificationPublisher.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingsBundleHelper.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace tovix {

std::shared_ptr<VelkSettingsCoordinator> VelkSettingsCoordinator::create(const VelkScreenType& screenType) {
    platform::ui::requireMainThread("VelkSettingsCoordinator", "init");
    auto viewModel = std::make_shared<VelkSettingsViewViewModel>(SettingsBundleHelper::readSettingsBundle());
    if (screenType.kind() != VelkScreenType::Case::settings)
        return nullptr;
    // The wiring follows construction because self() needs a shared pointer that already owns the
    // object. Calling the constructor directly gives a coordinator that reacts to nothing.
    auto coordinator = std::make_shared<VelkSettingsCoordinator>(screenType, std::move(viewModel));
    coordinator->vc_->delegate = coordinator;
    coordinator->observeLoginState();
    // The coordinator owns this subscription, so a closure holding a shared pointer to it would
    // keep both alive for good; the coordinator arrives with each tap instead.
    coordinator->settingsViewCancellable_ =
        coordinator->settingsViewModel_->buttonTapPublisher.withUnretained(coordinator).sink(
            [](const auto& pair) { std::get<0>(pair)->didTapPrivacyButton(); });
    return coordinator;
}

// Members are initialised in the order the class declares them: the view reads settingsViewModel_,
// since the parameter has been moved from, and the controller needs the view.
VelkSettingsCoordinator::VelkSettingsCoordinator(VelkScreenType screenType,
                                                 std::shared_ptr<VelkSettingsViewViewModel> viewModel)
    : screenType_(std::move(screenType)), settingsViewModel_(std::move(viewModel)),
      settingsView_(settingsViewModel_), vc_(VelkSettingsViewController::create(settingsView_)) {}

std::shared_ptr<VelkSettingsCoordinator> VelkSettingsCoordinator::self() {
    return std::static_pointer_cast<VelkSettingsCoordinator>(shared_from_this());
}

VelkCoordinator::ControllerPtr VelkSettingsCoordinator::rootViewController() const {
    // Kept because closing must reach the same controller that was presented; nav_ is mutable as
    // this getter is const.
    if (!nav_)
        nav_ = VelkNavigationController::create(vc_);
    return nav_;
}

void VelkSettingsCoordinator::observeLoginState() {
    // Posted on any thread (a logout from the identity logout's completion): close on main.
    for (const char* name : {VelkUserManagerNotifications::VelkProfilesAccountLoggedIn,
                             VelkUserManagerNotifications::VelkProfilesAccountLoggedOut})
        platform::reactive::notificationPublisher(name)
            .receive(platform::dispatch::DispatchQueue::main())
            .withUnretained(self())
            .sink([](const auto& pair) { std::get<0>(pair)->handleAccountLoginStateChange(); })
            .store(loginStateObservers_);
}

// The argument is a formality, as the callee ignores which controller it is given.
void VelkSettingsCoordinator::handleAccountLoginStateChange() {
    didDismissViewController(vc_);
}

void VelkSettingsCoordinator::didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) {
    platform::ui::requireMainThread("VelkSettingsCoordinator", "didDismissViewController");
    // Asked of the sheet's presenter, so that the sheet goes with what it shows on top (the
    // account pages' browser, which a log-out is still closing): asked of the sheet, that
    // would only dismiss the browser, and the sheet would stay without its coordinator.
    auto nav = rootViewController();
    if (auto presenter = nav->presentingViewController())
        presenter->dismiss(true);
    else
        nav->dismiss(true);
    // Told once the dismissal has been requested, without waiting for the animation. The pointer
    // from self() keeps this object alive through the call, even if the delegate drops its own.
    if (auto d = delegate.lock())
        d->didRequestDismiss(self());
}

void VelkSettingsCoordinator::didTapPrivacyButton() {
    platform::ui::requireMainThread("VelkSettingsCoordinator", "didTapPrivacyButton");
    // An unset provider and one that returns null both leave the tap without effect.
    auto manager = userManager ? userManager() : nullptr;
    if (manager)
        manager->presentUserMenuOrLogin(vc_, nullptr, true);
}

// The return type is spelled out because create returns the derived pointer. A type of another
// kind yields null.
void VelkSettingsCoordinator::installMaker() {
    VelkCoordinatorMakers::install(VelkScreenType::Case::settings,
                                   [](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                       return VelkSettingsCoordinator::create(type);
                                   });
}

} // namespace tovix
