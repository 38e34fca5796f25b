/*
 * Picks a card layout from the device and its window, then derives the carousel's height and
 * picture size from the width by factors that depend on the kind and, for medium and large, on the
 * orientation.
 */
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailViewLayout.hpp"

#include <algorithm>
#include <ostream>

#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailView.hpp"

namespace tovix {

namespace {
// layout() is static and has no object to ask, so one shared instance answers its device
// questions.
struct DeviceAccessible : VelkDeviceAccessible {};

const DeviceAccessible& deviceAccessible() {
    static const DeviceAccessible shared;
    return shared;
}

constexpr double mediumFromWidth = 507;
} // namespace

VelkFeaturedRailViewLayout VelkFeaturedRailViewLayout::layout(double width) {
    const auto& device = deviceAccessible();
    if (!device.isPad())
        return small(width);
    if (device.windowWidth() == device.deviceScreenWidth())
        return large(width);
    return width < mediumFromWidth ? small(width) : medium(width);
}

double VelkFeaturedRailViewLayout::viewHeightRatio() const {
    if (kind_ == Kind::small)
        return 1.0;
    return isLandscape() ? 0.7 : 0.8;
}

double VelkFeaturedRailViewLayout::minimumHeight() const {
    switch (kind_) {
    case Kind::small:
        return 0;
    case Kind::medium:
        return 400;
    case Kind::large:
        break;
    }
    return isLandscape() ? 0 : 450;
}

double VelkFeaturedRailViewLayout::viewHeight() const {
    // A medium width of 600 in portrait gives 600 × 0.5625 × 0.8 = 270, so the floor of 400 wins;
    // a large 1024 gives 460.8, above its floor of 450.
    return std::max(width_ * imageRatio() * viewHeightRatio(), minimumHeight());
}

platform::ui::Size VelkFeaturedRailViewLayout::imageSize() const {
    double width = width_ + VelkFeaturedRailView::itemOverflowWidth;
    return {width, width * imageRatio()};
}

void PrintTo(const VelkFeaturedRailViewLayout& layout, std::ostream* os) {
    // Indexed by the enumerator's value, so the order must follow Kind.
    const char* names[] = {"small", "medium", "large"};
    *os << names[static_cast<int>(layout.kind())] << "(" << layout.width() << ")";
}

} // namespace tovix
