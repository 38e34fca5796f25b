/*
 * Stores a screen's bounds and scale, and derives its pixel size from them on each call.
 */
#include "platform/ui/Screen.hpp"

#include <algorithm>

#include "platform/ui/Environment.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<Screen> Screen::create(Rect bounds, double scale) {
    return std::make_shared<Screen>(bounds, scale);
}

std::shared_ptr<Screen> Screen::main() {
    return Environment::shared()->mainScreen();
}

Rect Screen::nativeBounds() const {
    // Ordering the sides makes the result the same in both orientations: 844 by 390 points at
    // scale 3 gives 1170 by 2532 pixels.
    const double w = std::min(bounds_.width(), bounds_.height()) * scale_;
    const double h = std::max(bounds_.width(), bounds_.height()) * scale_;
    return {0, 0, w, h};
}

void Screen::setBounds(Rect bounds) {
    requireMainThread("Screen", "setBounds");
    bounds_ = bounds;
}

void Screen::setScale(double scale) {
    requireMainThread("Screen", "setScale");
    scale_ = scale;
}

} // namespace platform::ui
