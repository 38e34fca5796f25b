#pragma once
// The drawing context of the headless toolkit: a recording. Fills, images and text runs
// are kept in order as operations that tests read; nothing is rasterised. An image
// context (beginImageContext ... imageFromCurrentImageContext) hands its recording on as
// an image of the context's size and scale, and drawing that image into another context
// records it there.
//
// The current context is a stack of the main thread: display(view) and beginImageContext
// push one, endImageContext and the end of display pop it. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Image.hpp"

namespace platform::ui {

class View;

struct DrawOperation {
    enum class Kind { fillRect, image, text };
    Kind kind = Kind::fillRect;
    // fillRect and image: the rectangle, in the context's points.
    Rect rect;
    // fillRect: the fill colour in effect (none when no fill colour was set: black).
    Color color = Color::black();
    // image: what was drawn.
    std::shared_ptr<const Image> image;
    // text: the run and the point of its line's top-left corner.
    AttributedString text;
    Point point;
    bool operator==(const DrawOperation&) const = default;
};

// What an image made by an image context carries.
struct Drawing {
    std::vector<DrawOperation> operations;
    bool operator==(const Drawing&) const = default;
};

class GraphicsContext {
public:
    GraphicsContext(Size size, double scale, bool opaque);

    Size size() const { return size_; }
    double scale() const { return scale_; }
    bool isOpaque() const { return opaque_; }

    // ---- the path and fill state
    void setFillColor(Color color) { fillColor_ = color; }
    const Color& fillColor() const { return fillColor_; }
    void setLineWidth(double width) { lineWidth_ = width; }
    double lineWidth() const { return lineWidth_; }
    void addRect(Rect rect) { path_.push_back(rect); }
    void addRects(const std::vector<Rect>& rects);
    const std::vector<Rect>& path() const { return path_; }
    // Fills the path (non-zero winding: every rectangle of it) in the fill colour, in path
    // order, and starts a new path.
    void fillPath();
    void fill(Rect rect);

    // ---- images and text
    void draw(const std::shared_ptr<const Image>& image, Rect rect);
    void drawText(const AttributedString& text, Point point);

    const std::vector<DrawOperation>& operations() const { return operations_; }

    // ---- the current context of the main thread
    static std::shared_ptr<GraphicsContext> current();
    static void push(std::shared_ptr<GraphicsContext> context);
    static void pop();

private:
    Size size_;
    double scale_;
    bool opaque_;
    Color fillColor_ = Color::black();
    double lineWidth_ = 1;
    std::vector<Rect> path_;
    std::vector<DrawOperation> operations_;
};

// The image-context calls: a context of size at scale (0: the main screen's scale) becomes
// current; the image of what was drawn so far (none without a current context); the end pops
// it (nothing to end is ignored).
void beginImageContext(Size size, bool opaque, double scale);
std::shared_ptr<Image> imageFromCurrentImageContext();
void endImageContext();

// The toolkit's drawing pass for one view: a context of the view's bounds size at its traits'
// display scale becomes current, the view's draw(rect) runs (rect: the bounds when none is
// given), and the recording is returned.
std::shared_ptr<GraphicsContext> display(View& view, std::optional<Rect> rect = std::nullopt);

} // namespace platform::ui
