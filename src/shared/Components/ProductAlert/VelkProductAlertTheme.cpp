/*
 * Picks the text style and colour for each part of an alert from the one stored case; the style
 * getters that vary test for dark alone, so any other value takes the default look.
 */
#include "src/shared/Components/ProductAlert/VelkProductAlertTheme.hpp"

#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix {

using plume::PlumeTextStyleName;

PlumeTextStyleName VelkProductAlertTheme::titleTextStyle() const {
    return value_ == dark ? PlumeTextStyleName::headlineSmall : PlumeTextStyleName::bodyCardBold;
}
platform::ui::Color VelkProductAlertTheme::titleTextColor() const {
    return platform::ui::Color::white();
}
PlumeTextStyleName VelkProductAlertTheme::messageTextStyle() const {
    return value_ == dark ? PlumeTextStyleName::utility : PlumeTextStyleName::bodyCard;
}
platform::ui::Color VelkProductAlertTheme::messageTextColor() const {
    // A project colour, unlike the title's platform white, so changing one leaves the other as it
    // is.
    return UIColor::tovixWhite();
}
PlumeTextStyleName VelkProductAlertTheme::linkButtonTextStyle() const {
    return PlumeTextStyleName::utilityHeading;
}
platform::ui::Color VelkProductAlertTheme::expandCollapseButtonTintColor() const {
    return UIColor::tovixTovixAccent();
}

std::ostream& operator<<(std::ostream& os, const VelkProductAlertTheme& theme) {
    return os << (theme.value() == VelkProductAlertTheme::dark ? "dark" : "default");
}

} // namespace tovix
