/*
 * Computes a fresh grid from the current bounds and breakpoint on each draw and fills its
 * rectangles. Nothing is cached, so a trait change needs only a redraw.
 */
#include "design-components/src/ios/PlumeGridDebugView.hpp"

#include "design-components/src/ios/PlumeGrid.hpp"
#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/MainThread.hpp"

namespace plume {

std::shared_ptr<PlumeGridDebugView> PlumeGridDebugView::create(platform::ui::Rect frame) {
    return std::make_shared<PlumeGridDebugView>(frame);
}

PlumeGridDebugView::PlumeGridDebugView(platform::ui::Rect frame)
    : View(frame), gutterAndPaddingColor(platform::ui::Color::grey(0.7, 0.5)),
      coloumColor(platform::ui::Color::grey(0.7, 0.5)), rowColor(platform::ui::Color::grey(0.7, 0.5)) {}

void PlumeGridDebugView::draw(const platform::ui::Rect& rect) {
    platform::ui::requireMainThread(kindName(), "draw");
    View::draw(rect);
    const auto b = bounds();
    // The casts drop fractions, so a view 375.5 wide is laid out as 375.
    const Screen over(static_cast<std::int64_t>(b.size.width), static_cast<std::int64_t>(b.size.height),
                      breakPoint(*this));
    const PlumeGrid grid(over, PlumeGridMetrics(32, 8));
    auto context = platform::ui::GraphicsContext::current();
    drawRects(grid.columnRectangles(), coloumColor, context.get());
    // Painted over the columns, so with the half-transparent colours a crossing is covered to
    // 0.75, darker than either alone.
    drawRects(grid.rowRectangles(), rowColor, context.get());
}

void PlumeGridDebugView::traitCollectionDidChange(const platform::ui::TraitCollection& previous) {
    View::traitCollectionDidChange(previous);
    // The breakpoint can change the column count even when the bounds stay the same.
    setNeedsDisplay();
}

void PlumeGridDebugView::drawRects(const std::vector<platform::ui::Rect>& rects,
                                   const platform::ui::Color& fillColour,
                                   platform::ui::GraphicsContext* context) {
    if (!context)
        return;
    context->setLineWidth(0);
    context->setFillColor(fillColour);
    // All rectangles go into one path, which is then filled once.
    context->addRects(rects);
    context->fillPath();
}

} // namespace plume
