#pragma once
// A closed ring: the outline of the ellipse that fits the bounds, stroked in one colour and
// optionally filled, drawn by a shape layer under the view's own layer. The stroke is centred
// on the ellipse, so half of it lies outside the bounds where the ellipse touches them.
//
// The shape layer takes the geometry and colours at layout passes only: a write of the width
// or a colour marks the view for layout, and the next pass shows it. Main thread only.
#include <memory>

#include "platform/ui/Layer.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewController.hpp"

namespace tovix {

class VelkRingView : public platform::ui::View {
public:
    // init(frame:)
    static std::shared_ptr<VelkRingView> create(platform::ui::Rect frame = {});
    // init(coder:): a layout file's ring.
    static std::shared_ptr<VelkRingView> decode(const platform::ui::Coder& coder);
    explicit VelkRingView(platform::ui::Rect frame = {});
    const char* kindName() const override { return "VelkRingView"; }

    const std::shared_ptr<platform::ui::ShapeLayer>& ringLayer() const { return ringLayer_; }

    double strokeWidth() const { return strokeWidth_; }
    virtual void setStrokeWidth(double width);
    const platform::ui::Color& strokeColor() const { return strokeColor_; }
    virtual void setStrokeColor(platform::ui::Color color);
    const platform::ui::Color& fillColor() const { return fillColor_; }
    virtual void setFillColor(platform::ui::Color color);

    // Adds the shape layer under the view's layer; each creation runs it once.
    virtual void configureCommonUI();
    // Pushes the ellipse of the bounds, the stroke colour, the width and the fill to the layer.
    virtual void refresh();
    void layoutSubviews() override;

private:
    const std::shared_ptr<platform::ui::ShapeLayer> ringLayer_ = platform::ui::ShapeLayer::create();
    double strokeWidth_ = 2.0;
    platform::ui::Color strokeColor_ = platform::ui::Color::white();
    platform::ui::Color fillColor_ = platform::ui::Color::clear();
};

} // namespace tovix
