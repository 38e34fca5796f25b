/*
 * Moves the content by changing the bounds origin, and reports each move to the offset observers
 * first, then to the delegate. Drags, rectangle scrolling and animated changes go through the
 * one-argument setter unless a subclass overrides the animated form. The insets shape the minimum
 * and maximum offsets, which limit rectangle scrolling and proposed resting positions but not
 * offsets set directly.
 */
#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::shared_ptr<ScrollView> ScrollView::create(Rect frame) {
    return std::make_shared<ScrollView>(frame);
}

ScrollView::ScrollView(Rect frame) : View(frame) {}

std::string ScrollView::describe() const {
    std::ostringstream os;
    os << View::describe() << " offset " << contentOffset() << " content " << contentSize_;
    return os.str();
}

void ScrollView::setContentOffset(Point offset) {
    requireMainThread(kindName(), "setContentOffset");
    Point old = contentOffset();
    Rect b = bounds();
    b.origin = offset;
    setBounds(b);
    // A callback may drop the last outside reference to this view, so it holds itself until they
    // have run.
    auto keepAlive = shared_from_this();
    std::erase_if(observers_, [](const Observer& o) { return o.alive.expired(); });
    // The loop walks a copy because a callback may add an observer and reallocate the list; the
    // expiry test skips one that an earlier callback cancelled.
    auto observers = observers_;
    for (const auto& o : observers)
        if (!o.alive.expired())
            o.call(old, offset);
    if (old != offset)
        if (auto d = delegate())
            d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    setContentOffset(offset);
    if (!animated)
        return;
    // The weak reference lets the view be destroyed before the delay ends; the callback then does
    // nothing.
    std::weak_ptr<View> weak = shared_from_this();
    dispatch::DispatchQueue::main()->asyncAfter(0.3, [weak] {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock()))
            if (auto d = self->delegate())
                d->scrollViewDidEndScrollingAnimation(*self);
    });
}

void ScrollView::scrollRectToVisible(Rect rect, bool animated) {
    requireMainThread(kindName(), "scrollRectToVisible");
    Point offset = contentOffset();
    Size visible = bounds().size;
    // Works on one axis. With current 0 and window 100, a span at 150 of length 50 gives 100,
    // which lines up the far edges; one of length 150 cannot fit, so min picks its start, 150.
    auto fit = [](double current, double start, double length, double window) {
        if (start < current)
            return start;
        if (start + length > current + window)
            return std::min(start, start + length - window);
        return current;
    };
    Point target{fit(offset.x, rect.origin.x, rect.size.width, visible.width),
                 fit(offset.y, rect.origin.y, rect.size.height, visible.height)};
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    target = {std::clamp(target.x, lo.x, hi.x), std::clamp(target.y, lo.y, hi.y)};
    if (target != offset)
        setContentOffset(target, animated);
}

void ScrollView::setContentSize(Size size) {
    requireMainThread(kindName(), "setContentSize");
    contentSize_ = size;
}

void ScrollView::setContentInset(EdgeInsets inset) {
    requireMainThread(kindName(), "setContentInset");
    contentInset_ = inset;
}

EdgeInsets ScrollView::adjustedContentInset() const {
    EdgeInsets out = contentInset_;
    EdgeInsets safe = safeAreaInsets();
    bool vertical = true, horizontal = false;
    switch (contentInsetAdjustmentBehavior()) {
    case ContentInsetAdjustmentBehavior::never:
        return out;
    case ContentInsetAdjustmentBehavior::always:
        horizontal = true;
        break;
    case ContentInsetAdjustmentBehavior::scrollableAxes:
        // An axis counts as scrollable when the content overflows the bare bounds or bouncing is
        // forced; otherwise it gets no safe area.
        vertical = alwaysBounceVertical() || contentSize_.height > bounds().size.height;
        horizontal = alwaysBounceHorizontal() || contentSize_.width > bounds().size.width;
        break;
    case ContentInsetAdjustmentBehavior::automatic:
        break;
    }
    if (vertical) {
        out.top += safe.top;
        out.bottom += safe.bottom;
    }
    if (horizontal) {
        out.left += safe.left;
        out.right += safe.right;
    }
    return out;
}

Point ScrollView::minimumContentOffset() const {
    EdgeInsets a = adjustedContentInset();
    return {-a.left, -a.top};
}

Point ScrollView::maximumContentOffset() const {
    EdgeInsets a = adjustedContentInset();
    Point lo = minimumContentOffset();
    Size visible = bounds().size;
    // The max with lo keeps the range from inverting, which std::clamp requires: content 100 high
    // in a 500 high view, with only a top inset of 20, gives -20 for both ends.
    return {std::max(lo.x, contentSize_.width + a.right - visible.width),
            std::max(lo.y, contentSize_.height + a.bottom - visible.height)};
}

void ScrollView::setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) {
    requireMainThread(kindName(), "setDelegate");
    delegate_ = delegate;
}

ContentOffsetObservation ScrollView::observeContentOffset(std::function<void(Point, Point)> observer) {
    requireMainThread(kindName(), "observeContentOffset");
    // The list keeps just a weak reference, so releasing the returned observation expires the
    // entry, and the next set erases it.
    auto token = std::make_shared<int>(0);
    observers_.push_back({token, std::move(observer)});
    return ContentOffsetObservation(token);
}

Point ScrollView::restingOffset(Point proposed, Point) const {
    Point lo = minimumContentOffset(), hi = maximumContentOffset();
    Point p = proposed;
    if (isPagingEnabled()) {
        Size page = bounds().size;
        // Rounds to the nearest page: 500 with a width of 320 is 1.56 pages, so 640. Clamping
        // comes afterwards, so the range wins over a page boundary; the size test avoids dividing
        // by zero.
        if (page.width > 0)
            p.x = std::round(p.x / page.width) * page.width;
        if (page.height > 0)
            p.y = std::round(p.y / page.height) * page.height;
    }
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
}

bool ScrollView::drag(const std::vector<Point>& moves, Point velocity, std::optional<Point> resting) {
    requireMainThread(kindName(), "drag");
    if (!isScrollEnabled() || !isUserInteractionEnabled() || isHidden() || isBehind())
        return false;
    auto keepAlive = shared_from_this();
    tracking_ = dragging_ = true;
    if (auto d = delegate())
        d->scrollViewWillBeginDragging(*this);
    for (const auto& p : moves)
        setContentOffset(p);
    Point target = restingOffset(resting.value_or(contentOffset()), velocity);
    if (auto d = delegate())
        d->scrollViewWillEndDragging(*this, velocity, target);
    tracking_ = false;
    // Compared after the delegate may have changed target, so setting it to the current offset
    // there means no deceleration.
    const bool willDecelerate = target != contentOffset();
    dragging_ = false;
    if (auto d = delegate())
        d->scrollViewDidEndDragging(*this, willDecelerate);
    if (willDecelerate) {
        decelerating_ = true;
        if (auto d = delegate())
            d->scrollViewWillBeginDecelerating(*this);
        setContentOffset(target);
        decelerating_ = false;
        if (auto d = delegate())
            d->scrollViewDidEndDecelerating(*this);
    }
    return true;
}

} // namespace platform::ui
