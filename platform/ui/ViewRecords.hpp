#pragma once
// Toolkit records and queries kept beside the view types rather than in them: hit-testing,
// the scroll indicators' style and flashes, and a layer's rasterisation scale. The records
// ride on the view's attached values. Main thread only.
#include <memory>

#include "platform/ui/Geometry.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

// The deepest view under the point (in the view's bounds) that takes touches: later subviews
// first, as they lie on top; the view itself when no subview does; none when the point lies
// outside, or the view is hidden, at alpha 0.01 or below, or takes no interaction.
std::shared_ptr<View> hitTest(const std::shared_ptr<View>& view, Point point);

// The colour of a scroll view's indicators: the platform's default, black or white.
enum class ScrollIndicatorStyle { default_, black, white };
ScrollIndicatorStyle indicatorStyle(const ScrollView& scrollView);
void setIndicatorStyle(ScrollView& scrollView, ScrollIndicatorStyle style);
// Shows the indicators briefly: counted.
void flashScrollIndicators(ScrollView& scrollView);
int scrollIndicatorFlashCount(const ScrollView& scrollView);

// The scale a view's rasterised layer is drawn at (1 by default, as on the platform).
double rasterizationScale(const View& view);
void setRasterizationScale(View& view, double scale);

} // namespace platform::ui
