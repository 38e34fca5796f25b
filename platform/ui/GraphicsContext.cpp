/*
 * Records drawing calls as an ordered list of operations instead of painting pixels. Fills, images
 * and text append to the context they are called on, while one static stack decides which context
 * current() hands to drawing code. Image contexts and display() share that stack, so they nest,
 * and each push needs its own pop. A snapshot copies the list into a Drawing held by the new
 * image.
 */
#include "platform/ui/GraphicsContext.hpp"

#include <cmath>

#include "platform/ui/MainThread.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

namespace {
// The last entry is the current context; those below are outer ones, hidden until it is popped.
std::vector<std::shared_ptr<GraphicsContext>>& stack() {
    static std::vector<std::shared_ptr<GraphicsContext>> contexts;
    return contexts;
}
} // namespace

GraphicsContext::GraphicsContext(Size size, double scale, bool opaque)
    : size_(size), scale_(scale), opaque_(opaque) {}

void GraphicsContext::addRects(const std::vector<Rect>& rects) {
    path_.insert(path_.end(), rects.begin(), rects.end());
}

void GraphicsContext::fillPath() {
    for (const Rect& r : path_)
        fill(r);
    // Without this the next fillPath would record these rectangles again.
    path_.clear();
}

void GraphicsContext::fill(Rect rect) {
    DrawOperation op;
    op.kind = DrawOperation::Kind::fillRect;
    op.rect = rect;
    // Copied now, so a later setFillColor leaves recorded fills unchanged.
    op.color = fillColor_;
    operations_.push_back(std::move(op));
}

void GraphicsContext::draw(const std::shared_ptr<const Image>& image, Rect rect) {
    if (!image)
        return;
    DrawOperation op;
    op.kind = DrawOperation::Kind::image;
    op.rect = rect;
    op.image = image;
    operations_.push_back(std::move(op));
}

void GraphicsContext::drawText(const AttributedString& text, Point point) {
    DrawOperation op;
    op.kind = DrawOperation::Kind::text;
    op.text = text;
    op.point = point;
    operations_.push_back(std::move(op));
}

std::shared_ptr<GraphicsContext> GraphicsContext::current() {
    requireMainThread("GraphicsContext", "current");
    return stack().empty() ? nullptr : stack().back();
}

void GraphicsContext::push(std::shared_ptr<GraphicsContext> context) {
    requireMainThread("GraphicsContext", "push");
    stack().push_back(std::move(context));
}

void GraphicsContext::pop() {
    requireMainThread("GraphicsContext", "pop");
    if (!stack().empty())
        stack().pop_back();
}

void beginImageContext(Size size, bool opaque, double scale) {
    // Negative scales also take the screen's, not just 0.
    if (scale <= 0)
        scale = Screen::main()->scale();
    GraphicsContext::push(std::make_shared<GraphicsContext>(size, scale, opaque));
}

std::shared_ptr<Image> imageFromCurrentImageContext() {
    auto context = GraphicsContext::current();
    if (!context)
        return nullptr;
    auto drawing = std::make_shared<Drawing>();
    // A copy: later drawing extends the context, not this image, and the context stays current
    // until endImageContext.
    drawing->operations = context->operations();
    return Image::recorded(context->size(), context->scale(), std::move(drawing));
}

void endImageContext() {
    GraphicsContext::pop();
}

std::shared_ptr<GraphicsContext> display(View& view, std::optional<Rect> rect) {
    auto context = std::make_shared<GraphicsContext>(view.bounds().size, view.traitCollection().displayScale,
                                                     view.isOpaque());
    GraphicsContext::push(context);
    // The view's draw must pop whatever it pushes, since the pop below removes the top entry,
    // whichever context that is.
    view.draw(rect ? *rect : view.bounds());
    GraphicsContext::pop();
    return context;
}

} // namespace platform::ui
