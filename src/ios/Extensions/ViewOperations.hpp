#pragma once
// Operations the toolkit's views lack: bringing a subview of a scroll view to the top or
// bottom of the visible area, a short horizontal shake, and one value of any type carried
// by a control (the link a play button stands for). Main thread only.
#include <optional>

#include "platform/core/AnyValue.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/View.hpp"

namespace tovix {

enum class ScrollPosition { top, bottom };

// Scrolls vertically, animated, so that the subview's top (or its bottom) meets the visible
// area's top (bottom), moved by padding, within the content; nothing when the content fits.
void scrollTo(platform::ui::ScrollView& scrollView, const platform::ui::View& view,
              ScrollPosition scrollPosition = ScrollPosition::top, double padding = 0);

// count repetitions of moving by translation and back, each way lasting duration / count
// seconds, under the layer key "shake" (a running shake is replaced). count must be positive.
void shake(platform::ui::View& view, float count = 3, double duration = 0.3, float translation = -6);

// The value attached to the control, or none; writing none removes it.
std::optional<platform::AnyValue> userInfo(const platform::ui::Control& control);
void setUserInfo(platform::ui::Control& control, std::optional<platform::AnyValue> value);

} // namespace tovix
