#pragma once
// The column grid over a screen: columns separated by gutters, half a gutter of padding at
// each outer edge. Everything is computed on demand from the screen and the metrics. Plain
// values: any thread.
#include <cstdint>
#include <optional>
#include <vector>

#include "design-components/src/ios/Screen.hpp"
#include "platform/ui/Geometry.hpp"

namespace plume {

struct PlumeGridMetrics {
    std::int64_t columnGutter = 32;
    std::int64_t rowGutter = 8;

    PlumeGridMetrics() = default;
    PlumeGridMetrics(std::int64_t columnGutter, std::int64_t rowGutter)
        : columnGutter(columnGutter), rowGutter(rowGutter) {}

    std::int64_t rowHeight() const { return rowGutter; }
    std::int64_t rowPadding() const { return rowGutter / 2; }
    std::int64_t columnPadding() const { return columnGutter / 2; }
    bool operator==(const PlumeGridMetrics&) const = default;
};

struct PlumeGrid {
    Screen screen;
    PlumeGridMetrics gridMetrics;

    PlumeGrid(Screen for_, PlumeGridMetrics with) : screen(for_), gridMetrics(with) {}

    // The breakpoint's column count (the screen's width plays no part): 6 or 12.
    std::int64_t columnCount() const;
    double columnGutterCount() const;
    double justColumnGuttersWidth() const;
    double totalColumnPaddingWidth() const;
    double justColumnsWidth() const;
    // Negative when the gutters and padding do not fit the width; computed all the same.
    double columnWidth() const;
    double columnPaddingWidth() const;
    double rowPaddingHeight() const;
    double totalRowPaddingHeight() const;
    double rowHeight() const;
    // Enough rows, at a pitch of row height plus row gutter from the row padding, to cover the
    // screen height; 0 when no row starts inside it or the pitch is not positive.
    std::int64_t rowCount() const;

    // (width - 2 gutters) / (column width + gutter), fraction dropped; 0 when the quotient is
    // not finite or out of range.
    std::int64_t columnCount(double forGivenWidth) const;
    // n columns, the n - 1 gutters between them and one gutter of padding; none outside
    // 1...columnCount.
    std::optional<double> width(std::int64_t forColumnSpread) const;
    std::vector<platform::ui::Rect> columnRectangles() const;
    std::vector<platform::ui::Rect> rowRectangles() const;
};

} // namespace plume
