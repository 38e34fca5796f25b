#pragma once
// A design aid: paints the grid's columns, then its rows, in translucent grey over the view's
// bounds, with the view's own breakpoint (on a phone, the device width's). Main thread only.
#include <memory>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {
class GraphicsContext;
}

namespace plume {

class PlumeGridDebugView : public platform::ui::View {
public:
    static std::shared_ptr<PlumeGridDebugView> create(platform::ui::Rect frame = {});
    explicit PlumeGridDebugView(platform::ui::Rect frame = {});
    const char* kindName() const override { return "PlumeGridDebugView"; }

    // Grey of white level 0.7 at alpha 0.5, each.
    const platform::ui::Color gutterAndPaddingColor;
    const platform::ui::Color coloumColor;
    const platform::ui::Color rowColor;

    void draw(const platform::ui::Rect& rect) override;
    void traitCollectionDidChange(const platform::ui::TraitCollection& previous) override;

private:
    // Nothing without a context.
    static void drawRects(const std::vector<platform::ui::Rect>& rects, const platform::ui::Color& fillColour,
                          platform::ui::GraphicsContext* context);
};

} // namespace plume
