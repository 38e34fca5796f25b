/*
 * Wraps the declarative settings content in a controller, dresses its bar when the view loads and
 * reports both ways of closing to the delegate. Nothing here takes the sheet down: the close
 * button and the swipe-down meet in tellDelegateOfDismissal(), and the rest is the delegate's
 * work. create() is the way in, because self() needs a shared_ptr owner, and viewDidLoad() already
 * hands self() out as button target and presentation delegate. A small analytics model, made
 * afresh at each appearance, supplies the screen view's title and addresses.
 */
#include "src/ios/Screens/Settings/VelkSettingsViewController.hpp"

#include "platform/ui/MainThread.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Protocols/ScreenTargets.hpp"
#include "src/ios/Extensions/DurationFormatting.hpp"
#include "src/ios/Protocols/TextSizeScaling.hpp"
#include "src/shared/Extensions/ScreenViewAfterUserStateUpdate.hpp"
#include "src/shared/LocalizableStrings/LocalizedStrings.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace tovix {

namespace {

// The settings screen as analytics knows it.
class VelkSettingsAnalyticsModel final : public AnalyticsGTM {
public:
    std::shared_ptr<const VelkConfig> config = VelkConfig::shared();

    std::string href_() const { return VelkScreenType::settings().toLink().path; }
    // The slash goes because canonicalUrl() adds its own: "/settings" becomes "settings" and then
    // base + "/settings", not base + "//settings".
    std::string path() const { return dropLeadingSlash(href_()); }
    std::optional<std::string> gTitle() const override { return screenType(); }
    std::optional<std::string> canonicalUrl() const override { return config->analyticsBaseUri + "/" + path(); }
    std::optional<std::string> uri() const override { return uriFormat(AnalyticsURISchemeType::app, path()); }
    std::optional<std::string> screenType() const override { return std::string("Settings"); }
    std::optional<std::string> href() const override { return href_(); }
    std::shared_ptr<const VelkConfig> velkConfig() const override { return config; }
};

} // namespace

std::shared_ptr<VelkSettingsViewController> VelkSettingsViewController::create(VelkSettingsView rootView) {
    platform::ui::requireMainThread("VelkSettingsViewController", "init");
    // Plain new, since make_shared cannot reach the private constructor.
    std::shared_ptr<VelkSettingsViewController> controller(new VelkSettingsViewController());
    controller->setRoot(std::move(rootView));
    return controller;
}

std::shared_ptr<VelkSettingsViewController> VelkSettingsViewController::self() {
    return std::static_pointer_cast<VelkSettingsViewController>(shared_from_this());
}

void VelkSettingsViewController::viewDidLoad() {
    HostingController::viewDidLoad();
    configureHeaderNavigationItem(navigationItemTargetEvents(self()), false, true, std::nullopt);
    auto& item = navigationItem();
    if (item.titleView)
        item.titleView->setTintColor(platform::ui::Color::white());
    item.title = localizedString("settings.navigation.title", std::nullopt);
    // Assigned, not appended, so the close button ends up as the sole item on the left whatever
    // the header configuration did.
    item.leftBarButtonItems = {configureCloseNavButton(
        TargetEvent::make(self(), "handleCloseButtonTap", &VelkSettingsViewController::handleCloseButtonTap))};
    // The header configuration put the search and profiles items there.
    item.rightBarButtonItems.clear();
    // What is presented is the enclosing navigation controller, so the swipe-down is announced by
    // its presentation controller, not this one's. Without this line
    // presentationControllerDidDismiss() would not hear of it.
    if (auto nav = navigationController())
        nav->presentationController()->setDelegate(
            std::static_pointer_cast<platform::ui::AdaptivePresentationControllerDelegate>(self()));
}

void VelkSettingsViewController::viewWillAppear(bool animated) {
    HostingController::viewWillAppear(animated);
    updateNavigationAppearance(false);
}

void VelkSettingsViewController::viewDidAppear(bool animated) {
    HostingController::viewDidAppear(animated);
    emitScreenViewEventAfterUpdatingUserState(self(), std::make_shared<VelkSettingsAnalyticsModel>());
}

void VelkSettingsViewController::traitCollectionDidChange(const std::optional<platform::ui::TraitCollection>& previous) {
    HostingController::traitCollectionDidChange(previous);
    if (!isPad())
        return;
    const auto traits = traitCollection();
    // One text size above the default multiplies by 1.2, giving 648 × 744 before the cap.
    setPreferredContentSize({scale(traits, 540), scale(traits, 620)});
}

void VelkSettingsViewController::handleCloseButtonTap(const Sender&) {
    tellDelegateOfDismissal();
}

void VelkSettingsViewController::presentationControllerDidDismiss(platform::ui::PresentationController&) {
    tellDelegateOfDismissal();
}

void VelkSettingsViewController::tellDelegateOfDismissal() {
    // The locked pointer and self() keep delegate and controller alive through the call, even if
    // the delegate lets go of its coordinator or of this screen meanwhile.
    if (auto d = delegate.lock())
        d->didDismissViewController(self());
}

} // namespace tovix
