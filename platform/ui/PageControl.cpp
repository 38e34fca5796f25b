/*
 * Keeps the current page valid whenever the page count or the page changes. The setters only
 * store, while selectPage stands for a tap and sends an event.
 */
#include "platform/ui/PageControl.hpp"

#include <algorithm>
#include <string>

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<PageControl> PageControl::create(Rect frame) {
    return std::make_shared<PageControl>(frame);
}

PageControl::PageControl(Rect frame) : Control(frame) {
    setAccessibilityTraits(AccessibilityTraits::adjustable());
}

std::string PageControl::describe() const {
    // Pages count from 0 inside but from 1 in the text.
    return View::describe() + " page " + std::to_string(current_ + 1) + " of " + std::to_string(pages_);
}

void PageControl::setNumberOfPages(long pages) {
    requireMainThread(kindName(), "setNumberOfPages");
    pages_ = std::max(0L, pages);
    // Going from 5 pages to 3 moves current page 4 to 2. The inner max keeps the upper limit at 0
    // when there are no pages.
    current_ = std::clamp(current_, 0L, std::max(0L, pages_ - 1));
}

void PageControl::setCurrentPage(long page) {
    requireMainThread(kindName(), "setCurrentPage");
    current_ = std::clamp(page, 0L, std::max(0L, pages_ - 1));
}

bool PageControl::selectPage(long page) {
    requireMainThread(kindName(), "selectPage");
    if (!canReceiveTouch() || pages_ == 0)
        return false;
    // An action handler may drop the last outside reference, so the control holds itself until it
    // returns.
    auto keepAlive = shared_from_this();
    long target = std::clamp(page, 0L, pages_ - 1);
    if (target == current_)
        return true;
    current_ = target;
    sendActions(ControlEvents::valueChanged());
    return true;
}

} // namespace platform::ui
