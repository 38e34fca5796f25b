/*
 * Keeps a progress fraction and prints it as a rounded whole percentage, so 0.756 reads as 76%;
 * the view takes no touches.
 */
#include "platform/ui/ProgressView.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<ProgressView> ProgressView::create(ProgressViewStyle style) {
    return std::make_shared<ProgressView>(style);
}

ProgressView::ProgressView(ProgressViewStyle style) : View(Rect{}) {
    progressViewStyle_ = style;
    setUserInteractionEnabled(false);
}

std::string ProgressView::describe() const {
    return View::describe() + " progress " + std::to_string(static_cast<int>(std::lround(progress_ * 100))) +
           "%";
}

void ProgressView::setProgress(float progress, bool animated) {
    requireMainThread(kindName(), "setProgress");
    // A value that is not a number reads as empty.
    progress_ = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    lastAnimated_ = animated;
}

} // namespace platform::ui
