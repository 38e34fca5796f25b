/*
 * Small helpers for building views in code, independent of one another and without shared state.
 * Those that place views do it through constraints, so a view must already be in its hierarchy
 * when it is tied to another one.
 */
#include "src/ios/Extensions/ViewConveniences.hpp"

#include "design-components/src/VelkFontLoader/Language.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/core/Fatal.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/ControlEvents.hpp"
#include "platform/ui/Layer.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix {

std::shared_ptr<platform::ui::Button> pillButton(const std::string& title) {
    auto button = platform::ui::Button::create(platform::ui::ButtonType::custom);
    // The text size category is read once, here; a later change of the setting is not followed by
    // this code.
    auto styled = plume::attributedString(
        title, platform::ui::Application::shared()->preferredContentSizeCategory(),
        plume::PlumeTextStyleName::topic, UIColor::tovixWhite(), plume::Language::english(),
        platform::ui::TextAlignment::left, platform::ui::LineBreakMode::byTruncatingTail);
    button->setAttributedTitle(std::move(styled), platform::ui::ControlState::normal());
    // Half of the fixed height of 30, which makes the ends full half circles; change both
    // together.
    button->layer()->setCornerRadius(15);
    button->setClipsToBounds(true);
    button->setBackgroundColor(UIColor::tovixGrey());
    button->setContentEdgeInsets(platform::ui::EdgeInsets{0, 10, 0, 10});
    button->makeConstraints([](platform::ui::ConstraintMaker& make) { make.height().equalTo(30.0); });
    return button;
}

void underlineButtonTitle(platform::ui::Button& button, double lineHeight,
                          const platform::ui::Color& lineColor, double lineOffset) {
    auto line = platform::ui::View::create();
    // Added before the constraints are made, because they tie the line to views in the button's
    // hierarchy.
    button.addSubview(line);
    std::shared_ptr<platform::ui::View> reference = button.titleLabel();
    // shared_from_this needs the button to be owned by a shared_ptr already.
    if (!reference)
        reference = button.shared_from_this();
    line->makeConstraints([&](platform::ui::ConstraintMaker& make) {
        make.height().equalTo(lineHeight);
        make.leading().equalTo(reference->leadingAnchor());
        make.trailing().equalTo(reference->trailingAnchor());
        // A positive offset moves the line down: with 2, its bottom lies 2 points below the
        // reference's bottom.
        make.bottom().equalTo(reference->bottomAnchor()).offset(lineOffset);
    });
    line->setBackgroundColor(lineColor);
}

void snapToSuperView(platform::ui::View& view) {
    // Checked first because the edge constraints have nothing to refer to without a parent.
    if (!view.superview())
        platform::fatal("an attempt to snap to superview edges when superview is nil.");
    view.makeConstraints([](platform::ui::ConstraintMaker& make) { make.edges().equalToSuperview(); });
}

const std::shared_ptr<platform::ui::LayoutGuide>& safeArea(platform::ui::View& view) {
    return view.safeAreaLayoutGuide();
}

platform::ui::AttributedString toAttributedString(const std::vector<platform::ui::AttributedString>& parts) {
    platform::ui::AttributedString joined;
    for (const auto& part : parts)
        joined.append(part);
    return joined;
}

} // namespace tovix
