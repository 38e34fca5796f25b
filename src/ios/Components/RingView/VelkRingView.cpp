/*
 * Keeps the ring's shape layer in step with the view's stored width and colours. The setters check
 * the thread, store the value and ask for layout; the layout pass then calls refresh(), which
 * copies the bounds and all three stored values together. Several writes before one pass therefore
 * show up at once.
 */
#include "src/ios/Components/RingView/VelkRingView.hpp"

#include "platform/ui/MainThread.hpp"

namespace tovix {

using platform::ui::BezierPath;

VelkRingView::VelkRingView(platform::ui::Rect frame) : View(frame) {}

std::shared_ptr<VelkRingView> VelkRingView::create(platform::ui::Rect frame) {
    // The constructor does not attach the shape layer, so a view built without this function has
    // no ring in its layer tree until configureCommonUI() runs.
    auto view = std::make_shared<VelkRingView>(frame);
    view->configureCommonUI();
    return view;
}

std::shared_ptr<VelkRingView> VelkRingView::decode(const platform::ui::Coder&) {
    // A layout file gives the frame itself once the view is placed.
    return create();
}

void VelkRingView::setStrokeWidth(double width) {
    platform::ui::requireMainThread(kindName(), "setStrokeWidth");
    strokeWidth_ = width;
    setNeedsLayout();
}

void VelkRingView::setStrokeColor(platform::ui::Color color) {
    platform::ui::requireMainThread(kindName(), "setStrokeColor");
    strokeColor_ = color;
    setNeedsLayout();
}

void VelkRingView::setFillColor(platform::ui::Color color) {
    platform::ui::requireMainThread(kindName(), "setFillColor");
    fillColor_ = color;
    setNeedsLayout();
}

void VelkRingView::configureCommonUI() {
    layer()->addSublayer(ringLayer_);
}

void VelkRingView::refresh() {
    // The whole oval of the bounds, not inset by the stroke.
    BezierPath oval;
    oval.kind = BezierPath::Kind::oval;
    oval.rect = bounds();
    ringLayer_->setPath(oval);
    ringLayer_->setStrokeColor(strokeColor_);
    ringLayer_->setLineWidth(strokeWidth_);
    ringLayer_->setFillColor(fillColor_);
}

void VelkRingView::layoutSubviews() {
    refresh();
    View::layoutSubviews();
}

} // namespace tovix
