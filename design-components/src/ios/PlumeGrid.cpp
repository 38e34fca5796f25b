/*
 * Derives column and row geometry from a screen and its gutters. The column width is what remains
 * after gutters and padding, split evenly; spans and rectangles are then built from it. With 6
 * columns, a gutter of 32 and a width of 672, that is 672 - (160 + 32) = 480, or 80 per column.
 */
#include "design-components/src/ios/PlumeGrid.hpp"

#include <cmath>

namespace plume {

std::int64_t PlumeGrid::columnCount() const {
    return rawValue(screen.breakPoint().maximumColumnCount());
}

double PlumeGrid::columnGutterCount() const {
    return static_cast<double>(columnCount() - 1);
}

double PlumeGrid::justColumnGuttersWidth() const {
    return static_cast<double>(gridMetrics.columnGutter) * columnGutterCount();
}

double PlumeGrid::totalColumnPaddingWidth() const {
    return static_cast<double>(gridMetrics.columnGutter);
}

double PlumeGrid::justColumnsWidth() const {
    return static_cast<double>(screen.width) - (justColumnGuttersWidth() + totalColumnPaddingWidth());
}

double PlumeGrid::columnWidth() const {
    return justColumnsWidth() / static_cast<double>(columnCount());
}

// The halving is done in integers: a gutter of 33 gives 16 per side, while totalColumnPaddingWidth
// gives 33.
double PlumeGrid::columnPaddingWidth() const {
    return static_cast<double>(gridMetrics.columnGutter / 2);
}

double PlumeGrid::rowPaddingHeight() const {
    return static_cast<double>(gridMetrics.rowGutter / 2);
}

double PlumeGrid::totalRowPaddingHeight() const {
    return static_cast<double>(gridMetrics.rowGutter);
}

double PlumeGrid::rowHeight() const {
    return static_cast<double>(gridMetrics.rowHeight());
}

std::int64_t PlumeGrid::rowCount() const {
    // Row i starts at padding + i x pitch; count the rows that start above the bottom edge.
    const double pitch = rowHeight() + static_cast<double>(gridMetrics.rowGutter);
    // With a row gutter of 8 the pitch is 16 and the padding 4, so a height of 100 gives 96 / 16 =
    // 6 rows, starting at 4 through 84.
    const double room = static_cast<double>(screen.height) - rowPaddingHeight();
    if (!(pitch > 0) || !(room > 0))
        return 0;
    return static_cast<std::int64_t>(std::ceil(room / pitch));
}

std::int64_t PlumeGrid::columnCount(double forGivenWidth) const {
    const double g = static_cast<double>(gridMetrics.columnGutter);
    const double quotient = (forGivenWidth - g - g) / (columnWidth() + g);
    // Converting an infinite or too large double to a 64-bit integer is undefined, and the limit
    // lies just under that type's maximum.
    if (!std::isfinite(quotient) || std::fabs(quotient) >= 9.2e18)
        return 0;
    return static_cast<std::int64_t>(quotient);
}

std::optional<double> PlumeGrid::width(std::int64_t n) const {
    if (n <= 0 || n > columnCount())
        return std::nullopt;
    const double g = static_cast<double>(gridMetrics.columnGutter);
    return columnWidth() * static_cast<double>(n) + (static_cast<double>(n - 1) * g) + g;
}

std::vector<platform::ui::Rect> PlumeGrid::columnRectangles() const {
    std::vector<platform::ui::Rect> rects;
    const double g = static_cast<double>(gridMetrics.columnGutter);
    for (std::int64_t i = 0; i < columnCount(); ++i) {
        // In the 672 wide example the columns start at 16, 128 and so on up to 576, and the last
        // ends at 656, 16 short of the edge.
        const double x =
            static_cast<double>(i) * columnWidth() + columnPaddingWidth() + static_cast<double>(i) * g;
        rects.push_back({x, 0, columnWidth(), static_cast<double>(screen.height)});
    }
    return rects;
}

std::vector<platform::ui::Rect> PlumeGrid::rowRectangles() const {
    std::vector<platform::ui::Rect> rects;
    const double r = static_cast<double>(gridMetrics.rowGutter);
    const std::int64_t count = rowCount();
    // The last row can reach past the bottom: at a height of 90 it runs from 84 to 92.
    for (std::int64_t i = 0; i < count; ++i) {
        const double y =
            static_cast<double>(i) * rowHeight() + rowPaddingHeight() + static_cast<double>(i) * r;
        rects.push_back({0, y, static_cast<double>(screen.width), rowHeight()});
    }
    return rects;
}

} // namespace plume
