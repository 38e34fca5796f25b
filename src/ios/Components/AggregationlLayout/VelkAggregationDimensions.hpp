/*
 * Plain value type that carries a rail's measurements from the screen to the table cell, which
 * copies them into its flow layout.
 */
#pragma once
// One rail's geometry: card size, the rail's insets, the gap between cards and the scroll axis.
#include <ostream>

#include "platform/ui/Geometry.hpp"

namespace tovix {

struct VelkAggregationDimensions {
    struct ItemSize {
        float w = 0;
        float h = 0;
        bool operator==(const ItemSize&) const = default;
    };

    ItemSize itemSize;
    float horzontalMargin = 0;
    float topMargin = 0;
    float bottomMargin = 0;
    float lineSpacing = 0;
    bool isHorizontalScroll = true;

    // Widens the stored floats to the doubles the layout takes.
    platform::ui::Size itemCGSize() const { return {static_cast<double>(itemSize.w), static_cast<double>(itemSize.h)}; }
    bool operator==(const VelkAggregationDimensions&) const = default;
};

// Meant for readable output: a 120 by 180 card with margin 16 and spacing 8 prints "{120x180
// margin 16 top 0 bottom 0 spacing 8 horizontal}".
inline std::ostream& operator<<(std::ostream& os, const VelkAggregationDimensions& d) {
    return os << "{" << d.itemSize.w << "x" << d.itemSize.h << " margin " << d.horzontalMargin << " top "
              << d.topMargin << " bottom " << d.bottomMargin << " spacing " << d.lineSpacing
              << (d.isHorizontalScroll ? " horizontal}" : " vertical}");
}

} // namespace tovix
