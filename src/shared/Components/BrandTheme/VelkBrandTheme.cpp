#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"

#include "design-components/src/common/PlumePalette.hpp"
#include "platform/core/Text.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/Components/GradientView/VelkGradientView.hpp"

namespace tovix {

using platform::ui::Color;

namespace {
Color darkCharcoal() {
    return plume::PlumePalette(plume::PlumePalette::darkCharcoal).color();
}
} // namespace

Color VelkBrandTheme::backgroundColor() const {
    return value_ == light ? UIColor::tovixWhite() : UIColor::tovixDarkCharcoal();
}

Color VelkBrandTheme::cellOpenBackgroundColor() const {
    return value_ == light ? UIColor::tovixTumboLightGrey() : UIColor::tovixTovixLegacyGrey();
}

Color VelkBrandTheme::primaryTextColor() const {
    return value_ == light ? darkCharcoal() : UIColor::tovixWhite();
}

Color VelkBrandTheme::secondaryTextColor() const {
    return value_ == light ? UIColor::tovixDarkGrey() : UIColor::tovixWhite70();
}

Color VelkBrandTheme::accentColor() const {
    return UIColor::tovixTovixAccent();
}

Color VelkBrandTheme::accentAlternateColor() const {
    return value_ == light ? UIColor::tovixTovixPrimaryDark() : UIColor::tovixTovixAccent();
}

Color VelkBrandTheme::statusTextColor() const {
    return value_ == light ? UIColor::tovixWhite() : UIColor::tovixBlack();
}

std::vector<Color> VelkBrandTheme::cellBackgroundDarkenColor() const {
    return value_ == light ? VelkGradientView::tovixWhiteSolidColors()
                           : VelkGradientView::tovixBlackDarkCharcoalGradientColors();
}

std::vector<Color> VelkBrandTheme::cellCollapsedGradientColors() const {
    return value_ == light ? VelkGradientView::tovixWhiteGradientColors()
                           : VelkGradientView::tovixDarkCharcoalGradientColors();
}

Color VelkBrandTheme::cellHighlightBackgroundColor() const {
    return value_ == light ? UIColor::tovixLightGrey() : UIColor::tovixAaAccessibleGrey();
}

Color VelkBrandTheme::popoverViewBackgroundColor() const {
    return value_ == light ? UIColor::tovixLightGrey() : UIColor::tovixBlack();
}

Color VelkBrandTheme::imageBackgroundColor() const {
    return value_ == light ? UIColor::tovixLightGrey() : UIColor::tovixDarkGrey();
}

// The four below follow their base getters on the default theme.
Color VelkBrandTheme::primaryTextColorWithTumboDarkGrey() const {
    return value_ == light ? UIColor::tovixTumboDarkGrey() : primaryTextColor();
}

Color VelkBrandTheme::secondaryTextColorWithTumboDarkGrey() const {
    return value_ == light ? UIColor::tovixTumboDarkGrey() : secondaryTextColor();
}

Color VelkBrandTheme::secondaryTextColorWithDarkCharcoal() const {
    return value_ == light ? darkCharcoal() : secondaryTextColor();
}

Color VelkBrandTheme::popOverDropDownButtonBackgroundColor() const {
    return value_ == light ? UIColor::tovixTumboLightGrey() : UIColor::tovixWhite10();
}

Color VelkBrandTheme::popOverDropDownButtonBorderColor() const {
    return value_ == light ? UIColor::tovixTumboLightGrey() : UIColor::tovixWhite20();
}

Color VelkBrandTheme::popOverDropDownChevronColor() const {
    return value_ == light ? darkCharcoal() : accentColor();
}

plume::PlumeTextStyleName VelkBrandTheme::titleStyle(VelkTovixHeadingStyle for_,
                                                     std::optional<bool> isRegularWidth) const {
    bool regular = false;
    if (isRegularWidth) {
        regular = *isRegularWidth;
    } else if (auto delegate = platform::ui::Application::shared()->delegate()) {
        if (auto window = delegate->window())
            regular = window->traitCollection().horizontalSizeClass == platform::ui::UserInterfaceSizeClass::regular;
    }
    if (for_ == VelkTovixHeadingStyle::Heading1)
        return regular ? plume::PlumeTextStyleName::headlineXLarge : plume::PlumeTextStyleName::headlineLarge;
    return regular ? plume::PlumeTextStyleName::headlineLarge : plume::PlumeTextStyleName::headlineSmall;
}

VelkBrandTheme toVelkBrandTheme(std::string_view text) {
    return platform::lowercased(text) == "light" ? VelkBrandTheme::light : VelkBrandTheme::defaultTheme;
}

std::ostream& operator<<(std::ostream& os, const VelkBrandTheme& theme) {
    return os << (theme.value() == VelkBrandTheme::light ? "light" : "defaultTheme");
}

std::ostream& operator<<(std::ostream& os, VelkTovixHeadingStyle style) {
    return os << (style == VelkTovixHeadingStyle::Heading1 ? "Heading1" : "Heading2");
}

} // namespace tovix
