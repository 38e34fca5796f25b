/*
 * Sets the picker up as an accessibility button and counts the taps that reach it.
 */
#include "platform/ui/RoutePickerView.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<RoutePickerView> RoutePickerView::create(Rect frame) {
    return std::make_shared<RoutePickerView>(frame);
}

RoutePickerView::RoutePickerView(Rect frame) : View(frame) {
    setAccessibilityTraits(AccessibilityTraits::button());
}

bool RoutePickerView::tap() {
    requireMainThread(kindName(), "tap");
    if (!receivesTouches())
        return false;
    // A refused tap has already returned, so it leaves the count unchanged.
    ++presentations_;
    return true;
}

} // namespace platform::ui
