/*
 * Turns a size class, a text size and a container width into one set of numbers for the grid and
 * the empty view. The constructor first picks the nominal card and gaps, then checks whether the
 * whole row fits the container, and only then fixes the card width and side inset. The values are
 * a snapshot, so a change of width, traits or orientation calls for a new object.
 */
#include "src/ios/Screens/Subprofile/ViewingHistory/SubprofileViewingHistoryLayout.hpp"

#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"

namespace tovix {

SubprofileViewingHistoryLayout::SubprofileViewingHistoryLayout(const platform::ui::TraitCollection& traitCollection,
                                                               double containerViewWidth) {
    isCompactSize = SubprofileLayout(traitCollection, containerViewWidth).isCompactSizeClass;
    const bool large = platform::ui::isAccessibilityCategory(traitCollection.preferredContentSizeCategory);
    double cardWidth = 0, cardHeight = 0;
    int columns = 1;
    if (isCompactSize) {
        cardWidth = 343;
        cardHeight = 90;
        interItemSpacing = 0;
        lineSpacing = 16;
        isVerticalCellLayout = large;
        emptyViewSpacing = 48;
        emptyViewTopInset = 28;
    } else {
        cardWidth = large ? 440 : 160;
        cardHeight = 170;
        columns = large ? 1 : 3;
        interItemSpacing = 48;
        lineSpacing = 40;
        isVerticalCellLayout = true;
        emptyViewSpacing = 80;
        emptyViewTopInset = VelkDeviceAccessible{}.isPortrait() ? 40 : 64;
    }
    // The width of a full row: three cards of 160 with two gaps of 48 make 576, so a container of
    // 768 leaves an inset of 96 on each side.
    const double total = cardWidth * columns + interItemSpacing * (columns - 1);
    // A row that does not fit becomes one card between insets of 16: a compact container of 320 is
    // narrower than 343 and gets a card of 288. The card height stays as chosen above.
    if (containerViewWidth < total) {
        horizontalInset = 16;
        cardWidth = containerViewWidth - 32;
    } else {
        horizontalInset = (containerViewWidth - total) / 2;
    }
    itemSize = {cardWidth, cardHeight};
    emptyViewWidth = 343;
}

std::ostream& operator<<(std::ostream& os, const SubprofileViewingHistoryLayout& l) {
    return os << "{compact " << l.isCompactSize << ", item " << l.itemSize.width << "x" << l.itemSize.height
              << ", inter " << l.interItemSpacing << ", line " << l.lineSpacing << ", inset " << l.horizontalInset
              << ", vertical " << l.isVerticalCellLayout << ", empty " << l.emptyViewWidth << "/"
              << l.emptyViewSpacing << "/" << l.emptyViewTopInset << "}";
}

} // namespace tovix
