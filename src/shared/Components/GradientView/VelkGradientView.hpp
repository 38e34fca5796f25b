#pragma once
// A plain view whose own layer is a gradient layer: a list of colours along a direction,
// linear or radial, over a clear background. Each write of the colours or the direction
// repaints at once (no layout pass); the layer follows the view's bounds by itself. Stop
// locations are never set, so the colours are evenly spaced from the start to the end point.
// Main thread only; the presets are plain values (a new list on every read).
#include <memory>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"
#include "src/shared/Components/GradientView/VelkGradientDirection.hpp"

namespace tovix {

class VelkGradientView : public platform::ui::View {
public:
    using Colors = std::vector<platform::ui::Color>;

    // init(frame:colors:): the colours are stored, then painted once.
    static std::shared_ptr<VelkGradientView> create(platform::ui::Rect frame = {},
                                                    Colors colors = tovixDarkCharcoalGradientColors());
    // init(coder:): a layout file's gradient always starts with the dark-charcoal fade.
    static std::shared_ptr<VelkGradientView> decode(const platform::ui::Coder& coder);
    explicit VelkGradientView(platform::ui::Rect frame = {}); // through create() or decode()
    const char* kindName() const override { return "VelkGradientView"; }

    const Colors& colors() const { return colors_; }
    virtual void setColors(Colors colors);
    const VelkGradientDirection& direction() const { return direction_; }
    virtual void setDirection(VelkGradientDirection direction);

    // The presets, first colour to last.
    static Colors blackGradientColors();
    static Colors blackGradientColorsReversed();
    static Colors tovixDarkCharcoalGradientColors();
    static Colors tovixWhiteGradientColors();
    static Colors tovixBlackDarkCharcoalGradientColors();
    static Colors tovixWhiteSolidColors();

    struct Points {
        platform::ui::Point start, end;
    };
    // Where a direction starts and ends in the layer's unit space ((0, 0) top left):
    // bottomRightToLeft starts at the top-right corner.
    static Points points(const VelkGradientDirection& direction);

    // The view's own layer.
    std::shared_ptr<platform::ui::GradientLayer> gradientLayer() const;
    // Pushes the colours, the two points and the type into the layer.
    void updateGradient();

protected:
    std::shared_ptr<platform::ui::Layer> makeLayer() const override;

private:
    void commonInit();
    Colors colors_;
    VelkGradientDirection direction_ = VelkGradientDirection::bottom();
};

} // namespace tovix
