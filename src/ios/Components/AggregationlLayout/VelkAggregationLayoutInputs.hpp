#pragma once
// What a rails page's view model is given of its screen: the width class, the text size and the
// two window widths its metrics are worked out from. The view controller reads them and passes
// them anew on a new view model, at layout and when its traits change; the view model never asks
// the application itself.
#include <optional>

#include "platform/ui/ContentSizeCategory.hpp"

namespace tovix {

struct VelkAggregationLayoutInputs {
    // The application window's horizontal size class is regular.
    bool isRegularWidth = false;
    // The application's text size.
    platform::ui::ContentSizeCategory contentSize = platform::ui::ContentSizeCategory::large;
    // The application window's frame width, 0 without one.
    double windowWidth = 0;
    // The key window's width; none without a key window.
    std::optional<double> keyWindowWidth{};
    bool operator==(const VelkAggregationLayoutInputs&) const = default;
};

// The inputs as the application and its windows give them now. Main thread only.
VelkAggregationLayoutInputs currentAggregationLayoutInputs();

} // namespace tovix
