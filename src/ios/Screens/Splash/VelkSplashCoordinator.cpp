/*
 * Switches the splash screen between its contacting and failed states and passes on its two
 * buttons' taps. The coordinator owns the view controller, which holds the coordinator only weakly
 * as its delegate, so a tap that outlives the coordinator does nothing. RETRY travels on to the
 * coordinator's own delegate, while CONTACT US is handled here by routing to a link and keeping
 * the page's coordinator as a child. The layout has to be registered before the view loads,
 * because the state changes reach outlets that only the layout connects.
 */
#include "src/ios/Screens/Splash/VelkSplashCoordinator.hpp"

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/WebView/VelkWebExternalCoordinator.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

namespace ui = platform::ui;

namespace {

// Names the missing outlet in the fatal message instead of letting a null pointer be dereferenced
// later. The returned reference is valid only while the outlet member still holds the view.
template <class T> T& outlet(const std::shared_ptr<T>& value, const char* name) {
    if (!value)
        platform::fatal(std::string("The layout file 'VelkSplashViewController' left the outlet ") + name +
                        " unconnected.");
    return *value;
}

} // namespace

// ---- screen

void VelkSplashViewController::loadView() {
    setView(ui::LayoutFactories::loadView(*this));
}

void VelkSplashViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    // Without a navigation controller at load time the step is skipped, and nothing in this class
    // repeats it later, so the screen must be in its navigation stack before its view loads.
    if (auto nav = navigationController())
        nav->setNavigationBarHidden(true, false);
    // The layout creates this view visible, so without this line RETRY and CONTACT US would show
    // before any failure.
    outlet(networkErrorView, "networkErrorView").setHidden(true);
    outlet(errorIcon, "errorIcon").setImage(plume::PlumeImageAsset::Error::vector().image());
    auto me = std::static_pointer_cast<VelkSplashViewController>(shared_from_this());
    configureButton(
        outlet(tryAgainButton, "tryAgainButton"), ButtonItem("RETRY", std::nullopt, std::nullopt),
        TargetEvent::make(me, "handleTryAgainTapWithSender:", &VelkSplashViewController::handleTryAgainTap),
        ui::Color::black());
    configureButton(
        outlet(contactUsButton, "contactUsButton"), ButtonItem("CONTACT US", std::nullopt, std::nullopt),
        TargetEvent::make(me, "handleContactUsTapWithSender:", &VelkSplashViewController::handleContactUsTap),
        UIColor::tovixTovixPrimary());
}

// The flag runs against the name: true hides the view, and false, the default, shows it.
void VelkSplashViewController::showNetworkErrorView(bool isHidden) {
    ui::requireMainThread("VelkSplashViewController", "showNetworkErrorView");
    auto& errorView = outlet(networkErrorView, "networkErrorView");
    errorView.setHidden(isHidden);
    if (isHidden)
        return;
    // Set outside the animation so that each fade starts at 0. After an earlier failure alpha is
    // still 1, and animating from 1 to 1 would show no fade.
    errorView.setAlpha(0);
    // Captured weakly so that a pending animation neither keeps the screen alive nor touches it
    // once it is gone.
    std::weak_ptr<VelkSplashViewController> weak =
        std::static_pointer_cast<VelkSplashViewController>(shared_from_this());
    ui::ViewAnimation::animate(errorFadeDuration, [weak] {
        if (auto me = weak.lock())
            me->networkErrorView->setAlpha(1);
    });
}

// Here too true means hidden. Only visibility changes; the spinning itself was started by the
// layout.
void VelkSplashViewController::showActivitySpinner(bool isHidden) {
    outlet(activityIndicatorView, "activityIndicatorView").setHidden(isHidden);
}

void VelkSplashViewController::updateStatusText(const std::string& text) {
    outlet(statusLabel, "statusLabel").setText(text);
}

void VelkSplashViewController::handleTryAgainTap(const Sender&) {
    if (auto d = delegate.lock())
        d->didRequestTryAgain();
}

void VelkSplashViewController::handleContactUsTap(const Sender&) {
    if (auto d = delegate.lock())
        d->didRequestContactUs();
}

// ---- coordinator

VelkSplashCoordinator::VelkSplashCoordinator(VelkScreenType screenType)
    : config(VelkConfig::shared()), vc_(VelkSplashViewController::create()),
      screenType_(std::move(screenType)) {}

std::shared_ptr<VelkSplashCoordinator> VelkSplashCoordinator::create(const VelkScreenType& screenType) {
    ui::requireMainThread("VelkSplashCoordinator", "init");
    if (!screenType.is(VelkScreenType::Case::splash))
        return nullptr;
    auto coordinator = std::make_shared<VelkSplashCoordinator>(screenType);
    // This cannot move into the constructor, because a weak pointer to the coordinator needs the
    // shared pointer that make_shared returns. The temporary shares that ownership, so the
    // delegate stays valid after this statement.
    coordinator->vc_->delegate = std::shared_ptr<VelkSplashViewControllerDelegate>(coordinator);
    return coordinator;
}

// Sets all three parts of the screen, so it serves both the first attempt and a retry after a
// failure.
void VelkSplashCoordinator::commencedServerContact() {
    ui::requireMainThread("VelkSplashCoordinator", "commencedServerContact");
    vc_->updateStatusText(contactingText);
    vc_->showActivitySpinner(false);
    vc_->showNetworkErrorView(true);
}

// Leaves the status text as it was.
void VelkSplashCoordinator::failedServerContact() {
    ui::requireMainThread("VelkSplashCoordinator", "failedServerContact");
    vc_->showNetworkErrorView(false);
    vc_->showActivitySpinner(true);
}

// Changes nothing on screen: the failed state stays until commencedServerContact is called.
void VelkSplashCoordinator::didRequestTryAgain() {
    if (auto d = delegate.lock())
        d->didRequestTryAgain();
}

void VelkSplashCoordinator::didRequestContactUs() {
    ui::requireMainThread("VelkSplashCoordinator", "didRequestContactUs");
    // The config is read at the tap, so one assigned after creation takes effect.
    const VelkLink link(config ? config->contactUsUrlString : std::string());
    std::weak_ptr<VelkSplashCoordinator> weak = std::static_pointer_cast<VelkSplashCoordinator>(shared_from_this());
    open(link, true, VelkRoutingPresentType::navReplace(false), [weak](const RoutingResult& result, const auto&) {
        auto me = weak.lock();
        auto made = result.valuePtr();
        if (!me || !made)
            return; // dropped silently
        // A coordinator of another type is neither kept nor started.
        if (auto web = std::dynamic_pointer_cast<VelkWebExternalCoordinator>(*made)) {
            // Kept as a child until its page is closed.
            me->add(web);
            // Connected before start so that the page already has someone to report its closing
            // to.
            web->delegate = me;
            web->start();
        }
    });
}

// ---- layout file and maker

void registerVelkSplashViewControllerLayout() {
    ui::LayoutFactories::registerNib("VelkSplashViewController", [](void* owner) {
        auto screen = static_cast<VelkSplashViewController*>(owner);
        auto root = ui::View::create({0, 0, 390, 844});
        root->setBackgroundColor(UIColor::tovixDarkGrey());
        auto status = ui::Label::create();
        status->setFrame({20, 420, 350, 24});
        status->setText("");
        status->setTextColor(ui::Color::white());
        auto spinner = ui::ActivityIndicatorView::create();
        // Centred on the 390 wide root: 180 + 30 / 2 = 195.
        spinner->setFrame({180, 380, 30, 30});
        spinner->startAnimating();
        // Its subviews are placed relative to it: CONTACT US at 120 lands at 460 + 120 = 580 on
        // the root and ends at 624, inside the view's lower edge of 660.
        auto errorView = ui::View::create({20, 460, 350, 200});
        auto icon = ui::ImageView::create();
        icon->setFrame({155, 0, 40, 40});
        auto retry = ui::Button::create();
        retry->setFrame({0, 60, 350, 44});
        retry->setBackgroundColor(ui::Color::white());
        auto contact = ui::Button::create();
        contact->setFrame({0, 120, 350, 44});
        root->addSubview(spinner);
        root->addSubview(status);
        root->addSubview(errorView);
        errorView->addSubview(icon);
        errorView->addSubview(retry);
        errorView->addSubview(contact);
        // A null owner still gets the view tree, only with no outlets connected.
        if (screen) {
            screen->activityIndicatorView = spinner;
            screen->statusLabel = status;
            screen->networkErrorView = errorView;
            screen->errorIcon = icon;
            screen->tryAgainButton = retry;
            screen->contactUsButton = contact;
        }
        return std::vector<std::shared_ptr<ui::View>>{root};
    });
}

void installVelkSplashCoordinatorMaker() {
    VelkCoordinatorMakers::install(
        VelkScreenType::Case::splash,
        [](const VelkScreenType& screenType) -> std::shared_ptr<VelkScreenCoordinator> {
            return VelkSplashCoordinator::create(screenType);
        });
}

} // namespace tovix
