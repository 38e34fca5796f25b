/*
 * Builds a text button and pins a thin line view inside its bottom edge, so the line follows the
 * button's width through layout.
 */
#include "src/ios/Protocols/VelkPaddedButtonUnderline.hpp"

#include "platform/ui/LayoutConstraint.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix {

std::shared_ptr<VelkPaddedButton> underline(const std::string& title) {
    auto button = VelkPaddedButton::create(plume::PlumeTextStyleName::button);
    button->setTitle(title, UIColor::tovixTovixPrimary());
    button->setPaddingRule(VelkPaddedButton::PaddingRule::none());
    auto line = platform::ui::View::create();
    // Otherwise the constraints generated from the autoresizing mask would conflict with the ones
    // below.
    line->setTranslatesAutoresizingMaskIntoConstraints(false);
    button->addSubview(line);
    // Activated after addSubview because constraints between two views need a common ancestor.
    platform::ui::LayoutConstraint::activate({
        line->heightAnchor().constraintEqualToConstant(1),
        line->leadingAnchor().constraintEqualTo(button->leadingAnchor()),
        line->trailingAnchor().constraintEqualTo(button->trailingAnchor()),
        line->bottomAnchor().constraintEqualTo(button->bottomAnchor()),
    });
    line->setBackgroundColor(UIColor::tovixTovixPrimary());
    return button;
}

} // namespace tovix
