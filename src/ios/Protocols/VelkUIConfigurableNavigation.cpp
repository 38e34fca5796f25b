// The header bar, the close button, the bar's look, the app-wide appearance and the cast button.
#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Extensions/UIFontExtensions.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"
#include "src/ios/Protocols/VelkUserManagerInterface.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace tovix {
namespace {

namespace ui = platform::ui;
using Ids = AccessibilityIds::GlobalUIElements;

// The event is set on the bar item itself, unlike the search and profiles buttons, where an inner
// button takes the tap.
std::shared_ptr<ui::BarButtonItem> configureMenuButton(const TargetEvent& event) {
    auto item = ui::BarButtonItem::withImage(UIImage::icon(VelkIconAsset::drawer), ui::BarButtonItemStyle::plain);
    setTargetEvent(item, event);
    item->setAccessibilityLabel("show menu");
    item->setAccessibilityHint("double tap to display menu options");
    item->setAccessibilityIdentifier(std::string(Ids::mainMenuButton));
    item->setElementKey(std::string(Ids::mainMenuButton));
    return item;
}

// The image is 24 high at the top of a container 34 high, which leaves 10 points free below it and
// so raises the logo within the bar.
std::shared_ptr<ui::View> configureHeaderLogoView() {
    auto image = ui::ImageView::create(UIImage::withAsset(VelkImageAsset::LogoHeader));
    // Decoration only: a screen reader passes over the logo.
    image->setIsAccessibilityElement(false);
    image->setContentMode(ui::ContentMode::scaleAspectFit);
    image->setFrame({0, 0, 98, 24});
    image->setAccessibilityIdentifier(std::string(Ids::tovixLogoImage));
    auto container = ui::View::create({0, 0, 98, 34});
    container->addSubview(image);
    return container;
}

std::shared_ptr<ui::Label> configureLabel(const std::string& title) {
    auto label = ui::Label::create();
    label->setAttributedText(
        attributedString(title, plume::VelkFontName::sansBold, UIColor::channelHeaderText(), 20, std::nullopt, 0,
                         ui::TextAlignment::natural, ui::LineBreakMode::byWordWrapping));
    return label;
}

// A real button wrapped as a custom view. Target, label and identifier therefore go on the button,
// as the bar item merely carries it.
std::shared_ptr<ui::BarButtonItem> configureSearchButton(const TargetEvent& event) {
    auto button = ui::Button::create(ui::ButtonType::custom);
    button->setImage(UIImage::icon(VelkIconAsset::search), ui::ControlState::normal());
    registerTargetEvent(*button, event, ui::ControlEvents::primaryActionTriggered());
    button->setAccessibilityLabel("search");
    button->setAccessibilityHint("double tap to display search screen");
    button->setAccessibilityIdentifier(std::string(Ids::searchButton));
    button->setElementKey(std::string(Ids::searchButton));
    return ui::BarButtonItem::withCustomView(button);
}

// Works without a user manager too: the button then has no image and is registered nowhere, but
// still sends its event.
std::shared_ptr<ui::BarButtonItem> configureProfilesButton(const TargetEvent& event) {
    auto manager = VelkUserManagerInterface::shared();
    auto button = ui::Button::create(ui::ButtonType::custom);
    button->setImage(manager ? manager->currentLoginIconImage() : nullptr, ui::ControlState::normal());
    auto item = ui::BarButtonItem::withCustomView(button);
    registerTargetEvent(*button, event, ui::ControlEvents::primaryActionTriggered());
    button->setAccessibilityIdentifier(std::string(Ids::loginButton));
    button->setElementKey(std::string(Ids::loginButton));
    // Hands the button over so that the manager can change its icon when the login state does. The
    // header is built anew on each configuration, so each new button has to be registered.
    if (manager)
        manager->addLoginIconObject(button);
    return item;
}

// An empty view of zero size, used to stand between two bar items.
std::shared_ptr<ui::BarButtonItem> barButtonSpacer() {
    auto view = ui::View::create();
    // Needed before the constraints below: otherwise the view's frame would be turned into
    // constraints of its own that compete with them.
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate(
        {view->widthAnchor().constraintEqualToConstant(0), view->heightAnchor().constraintEqualToConstant(0)});
    return ui::BarButtonItem::withCustomView(view);
}

// No active subprofile counts as not a child, so the header shows its title in that case.
bool activeSubprofileIsChild() {
    const auto& active = SubprofilesManager::shared()->activeSubprofile();
    return active && active->isChild();
}

} // namespace

// Casts sideways from this interface to the view controller that the same object must also be. An
// adopter that is none ends in platform::fatal, with the name of the operation in the message, so
// callers may use the reference without a check.
ui::ViewController& VelkUIConfigurable::screen(const char* operation) {
    auto* controller = dynamic_cast<ui::ViewController*>(this);
    if (!controller)
        platform::fatal(std::string("VelkUIConfigurable.") + operation + " needs an adopter that is a view controller");
    return *controller;
}

// The counterpart of screen for the theme: the adopter must also derive from VelkThemeable. The
// reference is to the adopter itself and lives no longer than it does, which is why configureBadge
// guards its use in a callback.
const VelkThemeable& VelkUIConfigurable::themeable(const char* operation) const {
    auto* themed = dynamic_cast<const VelkThemeable*>(this);
    if (!themed)
        platform::fatal(std::string("VelkUIConfigurable.") + operation + " needs an adopter that is VelkThemeable");
    return *themed;
}

// Sets defaults for navigation bars inside VelkNavigationController and for bar buttons inside
// search bars, leaving others alone. Such defaults reach views as they enter a window, so this
// belongs before the first screen appears. The properties are named by strings, so the compiler
// does not notice a misspelt one.
void VelkUIConfigurable::configureAppWideUIAppearance() const {
    auto& app = *ui::Application::shared();
    auto& bars = app.appearance("NavigationBar", "VelkNavigationController");
    bars.set("tintColor", platform::AnyValue::box(ui::Color::white()));
    bars.set("barTintColor", platform::AnyValue::box(UIColor::tovixDarkGrey()));
    bars.set("isTranslucent", platform::AnyValue(false));
    app.appearance("BarButtonItem", "SearchBar").set("tintColor", platform::AnyValue::box(ui::Color::white()));
}

std::shared_ptr<ui::CastButton> VelkUIConfigurable::createChromeCastButton() const {
    auto button = ui::CastButton::create();
    button->setTintColor(ui::Color::white());
    auto inactive = UIImage::icon(VelkIconAsset::chromecast);
    auto active = UIImage::icon(VelkIconAsset::chromecastConnected);
    // The list reuses the two icons already loaded as the steps shown while connecting.
    button->setInactiveIcon(inactive, active, {inactive, active});
    // Each label belongs to one connection state, so the spoken text follows the state without
    // further calls.
    button->setAccessibilityLabel("connected to tovix on chromecast", ui::CastButtonState::connected);
    button->setAccessibilityLabel("connecting to chromecast", ui::CastButtonState::connecting);
    button->setAccessibilityLabel("chromecast not available", ui::CastButtonState::noDevicesAvailable);
    return button;
}

// Makes a new cast button on each call, as a view can sit in only one bar at a time.
std::shared_ptr<ui::BarButtonItem> VelkUIConfigurable::createChromeCastNavBarButton() const {
    return ui::BarButtonItem::withCustomView(createChromeCastButton());
}

// Builds the bar's items from scratch on each call and replaces the former ones. The adopter must
// be a view controller; it need not sit in a navigation controller, in which case it is treated
// like a root screen.
void VelkUIConfigurable::configureHeaderNavigationItem(const HeaderTargetEvents& events, bool shouldDisplayLogo,
                                                       bool shouldDisplaySearch,
                                                       const std::optional<std::string>& title) {
    auto& controller = screen("configureHeaderNavigationItem");
    ui::requireMainThread("VelkUIConfigurable", "configureHeaderNavigationItem");
    auto navigation = controller.navigationController();
    if (navigation)
        navigation->setNavigationBarHidden(false, false);

    // True for a screen that was pushed and is now on top. Its left items are left alone, because
    // setting them would take the place of the back button. With one controller in the stack, or
    // without a navigation controller, the menu, logo and title are set.
    bool pushedOnTop = navigation && navigation->viewControllers().size() > 1 &&
                       navigation->topViewController().get() == &controller;
    if (!pushedOnTop) {
        std::vector<std::shared_ptr<ui::BarButtonItem>> left{configureMenuButton(events.menu)};
        if (shouldDisplayLogo)
            left.push_back(ui::BarButtonItem::withCustomView(configureHeaderLogoView()));
        // The title is left out while a child subprofile is active; menu and logo do not depend on
        // it.
        if (title && !activeSubprofileIsChild())
            left.push_back(ui::BarButtonItem::withCustomView(configureLabel(*title)));
        controller.navigationItem().setLeftBarButtonItems(std::move(left));
    }

    // The first item of this list sits at the right edge and the others follow inwards, so
    // profiles is outermost.
    std::vector<std::shared_ptr<ui::BarButtonItem>> right{configureProfilesButton(events.profiles), barButtonSpacer(),
                                                           createChromeCastNavBarButton()};
    // Goes in after the profiles button: [profiles, spacer, cast] becomes [profiles, spacer,
    // search, spacer, cast], which keeps a spacer between each two buttons.
    if (shouldDisplaySearch)
        right.insert(right.begin() + 1, {barButtonSpacer(), configureSearchButton(events.search)});
    controller.navigationItem().setRightBarButtonItems(std::move(right));
}

std::shared_ptr<ui::BarButtonItem> VelkUIConfigurable::configureCloseNavButton(const TargetEvent& event) const {
    auto item = ui::BarButtonItem::withImage(plume::PlumeImageAsset::Close::_24().image(), ui::BarButtonItemStyle::plain);
    setTargetEvent(item, event);
    item->setAccessibilityLabel("close");
    return item;
}

// Switches the bar between transparent and opaque. The bar belongs to the navigation controller,
// so the change also shows on the other screens that share it. Without a navigation controller
// nothing happens.
void VelkUIConfigurable::updateNavigationAppearance(bool isTransparent) {
    auto navigation = screen("updateNavigationAppearance").navigationController();
    if (!navigation)
        return;
    auto& bar = *navigation->navigationBar();
    if (isTransparent) {
        // Empty images, not null: null would bring back the bar's default background and its
        // hairline shadow.
        bar.backgroundImage = ui::Image::empty();
        bar.shadowImage = ui::Image::empty();
        bar.isTranslucent = true;
        auto appearance = ui::NavigationBarAppearance::transparent();
        bar.standardAppearance = appearance;
        // The same look is given for the scroll edge, so the bar does not change when the content
        // reaches its top.
        bar.scrollEdgeAppearance = appearance;
    } else {
        // Null drops the empty images that the transparent look may have left, so that the
        // background colour below is not replaced by them.
        bar.backgroundImage = nullptr;
        bar.shadowImage = nullptr;
        auto appearance = ui::NavigationBarAppearance::opaque();
        appearance.backgroundColor = UIColor::fromHexString("#242424");
        appearance.titleColor = ui::Color::white();
        bar.standardAppearance = appearance;
        bar.scrollEdgeAppearance = appearance;
    }
}

} // namespace tovix
