/*
 * Turns a trait collection, a container width and the current window state into the fixed numbers
 * a sub-profile screen is laid out with. The size class picks a column width and a field width,
 * and the insets come from centring the field in the column and the column in the container. The
 * text size then decides between a grid and a single column of wide rows. A built layout does not
 * follow later changes, so a new width, text size or orientation needs a new one.
 */
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"

#include "src/ios/Extensions/UIApplicationExtensions.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"

namespace tovix {

using platform::ui::ContentSizeCategory;
using platform::ui::InterfaceOrientation;
using platform::ui::UserInterfaceSizeClass;

namespace {
double contentWidth(UserInterfaceSizeClass sizeClass) {
    return sizeClass == UserInterfaceSizeClass::regular ? 540 : 428;
}

// Outside the regular class the field is as wide as the column, so the field and button insets
// come out as 0.
double inputFieldWidth(UserInterfaceSizeClass sizeClass) {
    if (sizeClass != UserInterfaceSizeClass::regular) {
        return contentWidth(sizeClass);
    }
    auto orientation = interfaceOrientation();
    bool landscape = orientation == InterfaceOrientation::landscapeLeft ||
                     orientation == InterfaceOrientation::landscapeRight;
    return landscape ? 432 : 343;
}

// The device mix-in's own answers, as the shared configuration gives them.
struct DeviceTraits final : VelkDeviceAccessible {};
} // namespace

SubprofileLayout::SubprofileLayout(const platform::ui::TraitCollection& traitCollection,
                                   double containerViewWidth) {
    const auto sizeClass = traitCollection.horizontalSizeClass;
    const double w = containerViewWidth;
    const double c = contentWidth(sizeClass);
    const double f = inputFieldWidth(sizeClass);
    const bool compact =
        sizeClass == UserInterfaceSizeClass::compact || sizeClass == UserInterfaceSizeClass::unspecified;
    const bool largeText =
        traitCollection.preferredContentSizeCategory > ContentSizeCategory::extraExtraExtraLarge;
    const bool portrait = DeviceTraits{}.isPortrait();

    // An 820-point container around a 540 column leaves 140 a side; a container no wider than the
    // column gets the fixed 16.
    contentInset = c >= w ? 16 : (w - c) / 2;
    inputFieldInset = (c - f) / 2;
    buttonInset = (c - f) / 2;
    buttonWidth = f;
    auto window = keyWindow();
    // The safe area supplies part of the 40 points: 34 of it leaves 6, and without a key window
    // all 40 stay.
    contentBottomInset = 40 - (window ? window->safeAreaInsets().bottom : 0);
    isCompactSizeClass = compact;
    titleTextStyle = plume::PlumeTextStyleName::headlineLarge;
    ctaButtonSpacing = compact ? 16 : 40;
    avatarImageSize = compact ? platform::ui::Size{80, 80} : platform::ui::Size{100, 100};
    titleLabelBottomSpacing = compact ? 27 : (portrait ? 92 : 55);
    // Reads contentInset and avatarImageSize, so both must be set first; at 820 wide the
    // large-text row is 820 - 2 * 140 = 540.
    itemSize = largeText ? platform::ui::Size{w - 2 * contentInset, 0}
                         : platform::ui::Size{avatarImageSize.width + 24, compact ? 150.0 : 250.0};
    itemHorizontalSpacing = compact ? 24 : 10;
    itemVerticalSpacing = largeText ? 36 : 24;
    itemViewLayout = largeText ? ItemViewLayout::horizontal : ItemViewLayout::vertical;
    numberOfItemColumn = largeText ? 1 : (compact ? 2 : 5);
}

std::ostream& operator<<(std::ostream& os, SubprofileLayout::ItemViewLayout layout) {
    return os << (layout == SubprofileLayout::ItemViewLayout::vertical ? "vertical" : "horizontal");
}

} // namespace tovix
