// Themed buttons from a ButtonItem.
#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Protocols/VelkThemeable.hpp"
#include "src/ios/Protocols/VelkUIConfigurable.hpp"

namespace tovix {

namespace ui = platform::ui;

// Shows the button when the description has a title that could be styled or an icon name, and
// hides it otherwise. The title, image, label and tap target are set on each call, so a reused
// button takes them from the new description.
void VelkUIConfigurable::configureButton(ui::Button& button, const std::optional<ButtonItem>& display,
                                         const TargetEvent& event, const std::optional<ui::Color>& textColor,
                                         const std::optional<ui::Color>& tintColor,
                                         const plume::PlumeTextStyleName& styleName) const {
    const auto& themed = themeable("configureButton");
    ui::requireMainThread("VelkUIConfigurable", "configureButton");
    bool hidden = true;
    // A caller's colour wins over the theme's; the tint below follows the same rule with another
    // theme colour.
    auto color = textColor.value_or(themed.theme().primaryTextColor());

    std::optional<ui::AttributedString> styled;
    if (display && display->title)
        styled = plume::attributedString(*display->title, themed.preferredContentSizeCategory(), styleName, color,
                                         std::nullopt, ui::TextAlignment::left, ui::LineBreakMode::byTruncatingTail);
    if (styled) {
        button.setAttributedTitle(std::move(styled), ui::ControlState::normal());
        hidden = false;
    } else {
        button.setTitle(std::string(), ui::ControlState::normal());
    }

    // The name is tried first as one of the app's own icons, then in the Plume library: "Search"
    // is found in the first step and "play/32" in the second. A name found in neither leaves the
    // image null, yet the button is still shown.
    if (display && display->iconName) {
        std::shared_ptr<ui::Image> image;
        if (auto icon = platform::fromRawValue<VelkIconAsset>(*display->iconName))
            image = UIImage::icon(*icon);
        else
            image = plume::PlumeImageAsset::getImage(*display->iconName).imageOrNil();
        button.setImage(std::move(image), ui::ControlState::normal());
        // Changed only together with an icon name, so a later description without one keeps the
        // tint the button has.
        button.setTintColor(tintColor.value_or(themed.theme().accentAlternateColor()));
        hidden = false;
    } else {
        button.setImage(nullptr, ui::ControlState::normal());
    }

    registerTargetEvent(button, event, ui::ControlEvents::touchUpInside());

    // The accessibility text wins over the title. With neither, the label becomes an empty string
    // rather than none.
    std::string spoken;
    if (display && display->accessibilityText)
        spoken = *display->accessibilityText;
    else if (display && display->title)
        spoken = *display->title;
    button.setAccessibilityLabel(spoken);

    button.titleLabel()->setTextAlignment(ui::TextAlignment::center);
    button.titleLabel()->setLineBreakMode(ui::LineBreakMode::byWordWrapping);
    button.setHidden(hidden);
}

} // namespace tovix
