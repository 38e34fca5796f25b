/*
 * Turns links into buttons and re-dresses existing ones. toButton and configure both end in
 * applyConfiguration, which starts the image load, adapts the layout to large text, then sets the
 * spoken label, the caption and the link. The caption draw reads the style and theme held at that
 * moment, so both have to be in place before the text is assigned. The setters for link, style and
 * theme store their value after the main-thread check and draw nothing.
 */
#include "src/shared/Routing/VelkLinkButton.hpp"

#include <iostream>

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/UIImageLoading.hpp"

namespace tovix {

using platform::ui::ControlState;

std::shared_ptr<VelkLinkButton> VelkLinkButton::create(std::optional<VelkLink> link,
                                                       std::optional<VelkBrandTheme> theme,
                                                       std::optional<plume::PlumeTextStyleName> textStyle) {
    return std::make_shared<VelkLinkButton>(std::move(link), theme, textStyle);
}

std::shared_ptr<VelkLinkButton> VelkLinkButton::decode(const platform::ui::Coder&) {
    return create();
}

VelkLinkButton::VelkLinkButton(std::optional<VelkLink> link, std::optional<VelkBrandTheme> theme,
                               std::optional<plume::PlumeTextStyleName> textStyle)
    : platform::ui::Button(platform::ui::ButtonType::custom, platform::ui::Rect{}), link_(std::move(link)),
      styleName_(textStyle), preferredTheme_(theme) {}

// Changes the stored link alone: caption, image and spoken label stay those of the earlier link
// until configure applies the new one.
void VelkLinkButton::setLink(std::optional<VelkLink> link) {
    platform::ui::requireMainThread(kindName(), "setLink");
    link_ = std::move(link);
}

void VelkLinkButton::setPlumeTextStyleName(std::optional<plume::PlumeTextStyleName> style) {
    platform::ui::requireMainThread(kindName(), "setPlumeTextStyleName");
    styleName_ = style;
}

void VelkLinkButton::setPreferredTheme(std::optional<VelkBrandTheme> theme) {
    platform::ui::requireMainThread(kindName(), "setPreferredTheme");
    preferredTheme_ = theme;
}

// The text is stored before the redraw because refreshAccentColorText reads it back through
// accentLinkText().
void VelkLinkButton::setAccentLinkText(std::string text) {
    platform::ui::requireMainThread(kindName(), "setAccentLinkText");
    accentLinkText_ = std::move(text);
    refreshAccentColorText();
}

void VelkLinkButton::refreshAccentColorText() {
    // Counted on entry, so a call that ends below without styled text counts as well.
    ++captionDraws_;
    auto style = plumeTextStyleName().value_or(plume::PlumeTextStyleName::headlineXSmall);
    auto color = theme().accentAlternateColor();
    auto styled = plume::attributedString(
        accentLinkText(), platform::ui::Application::shared()->preferredContentSizeCategory(), style, color);
    // Tint and title change together after this test, so an old caption is not left with the new
    // colour.
    if (!styled)
        return;
    setTintColor(color);
    setAttributedTitle(std::move(styled), ControlState::normal());
}

namespace {

void applyConfiguration(const VelkLink& link, const std::shared_ptr<VelkLinkButton>& button) {
    if (link.imageResource) {
        // The steps below do not wait for the load; its completion touches nothing but the image.
        UIImage::loadImagePath(link.imageResource, [button](const LoadImageResult& result) {
            if (result.isSuccess()) {
                button->setImage(result.value(), ControlState::normal());
            } else {
                // A failed load clears the icon, so the picture of an earlier link does not stay
                // beside the new caption.
                button->setImage(nullptr, ControlState::normal());
                std::cerr << result.error().localizedDescription() << '\n';
            }
        });
    }
    if (const auto& imageView = button->imageView()) {
        if (platform::ui::isAccessibilityCategory(
                platform::ui::Application::shared()->preferredContentSizeCategory())) {
            platform::ui::LayoutConstraint::activate({imageView->widthAnchor().constraintEqualToConstant(50),
                                                      imageView->heightAnchor().constraintEqualToConstant(50)});
            button->setImageEdgeInsets({0, -20, 40, 0});
            button->setContentMode(platform::ui::ContentMode::scaleAspectFit);
            button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
            button->titleLabel()->setNumberOfLines(3);
            button->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::leading);
        }
    }
    // Without spoken text the title serves as the label. When both are absent an empty optional is
    // passed on, so the label of an earlier link is not kept on a reused button.
    if (link.accessibilityText)
        button->setAccessibilityLabel(link.accessibilityText);
    else
        button->setAccessibilityLabel(link.title);
    // An absent title becomes empty text and still goes through the redraw.
    button->setAccentLinkText(link.title.value_or(""));
    button->setLink(link);
}

} // namespace

// Style and theme go in at creation, so the first caption draw, made by applyConfiguration,
// already uses them. The link is set there a second time, which matters for configure, whose
// button may still hold another link.
std::shared_ptr<VelkLinkButton> toButton(const VelkLink& link, VelkBrandTheme theme, const TargetEvent& event,
                                         std::optional<plume::PlumeTextStyleName> textStyle) {
    auto button = VelkLinkButton::create(link, theme, textStyle);
    registerTargetEvent(*button, event, platform::ui::ControlEvents::touchUpInside());
    applyConfiguration(link, button);
    return button;
}

void configure(const VelkLink& link, const std::shared_ptr<VelkLinkButton>& button) {
    applyConfiguration(link, button);
}

} // namespace tovix
