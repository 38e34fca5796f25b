#pragma once
// The grid metrics of the viewing-history screen, from its traits and the collection view's
// width: compact widths one column of horizontal cards 343 wide, regular widths three centred
// columns of vertical cards 160 wide, accessibility text sizes one column of vertical cards.
// Reads the device's orientation when made. Main thread only.
#include <ostream>

#include "platform/ui/Geometry.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace tovix {

struct SubprofileViewingHistoryLayout {
    bool isCompactSize = true;
    platform::ui::Size itemSize;
    double interItemSpacing = 0;
    double lineSpacing = 0;
    double horizontalInset = 0;
    bool isVerticalCellLayout = false;
    double emptyViewWidth = 343;
    double emptyViewSpacing = 0;
    double emptyViewTopInset = 0;

    SubprofileViewingHistoryLayout(const platform::ui::TraitCollection& traitCollection, double containerViewWidth);
    bool operator==(const SubprofileViewingHistoryLayout&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SubprofileViewingHistoryLayout& layout);

} // namespace tovix
