/*
 * Sets up gradient layers for two views in different ways. GradientView makes the gradient its own
 * backing layer through makeLayer and fills it once in its constructor. VerticalGradientView adds
 * a gradient sublayer, which starts without colours and gets its size from layoutSubviews.
 */
#include "design-components/src/common/GradientView.hpp"

#include "platform/ui/MainThread.hpp"

namespace plume {

using platform::ui::Color;
using platform::ui::GradientLayer;
using platform::ui::Point;

std::shared_ptr<GradientView> GradientView::create(platform::ui::Rect frame) {
    return std::make_shared<GradientView>(frame);
}

// gradientInfo is initialised before the body reads it. Virtual calls made from here reach this
// class's versions, not a subclass's.
GradientView::GradientView(platform::ui::Rect frame)
    : View(frame), gradientInfo{{Color::black().withAlphaComponent(0), 0.0},
                                {Color::black().withAlphaComponent(0.8), 0.8}} {
    setupGradient(gradientInfo, GradientDirection::topToBottom);
}

std::shared_ptr<platform::ui::Layer> GradientView::makeLayer() const {
    return GradientLayer::create();
}

void GradientView::setupGradient(const std::vector<GradientStop>& with, GradientDirection andDirection) {
    platform::ui::requireMainThread(kindName(), "setupGradient");
    auto gradient = std::dynamic_pointer_cast<GradientLayer>(layer());
    if (!gradient)
        return;
    // Splits the pairs into two parallel lists; entry i of one belongs to entry i of the other.
    std::vector<Color> colours;
    std::vector<double> locations;
    for (const auto& [colour, location] : with) {
        colours.push_back(colour);
        locations.push_back(location);
    }
    gradient->setColors(std::move(colours));
    gradient->setLocations(std::move(locations));
    switch (andDirection) {
    case GradientDirection::topToBottom:
        // From the top-left corner, not the top centre.
        gradient->setStartPoint(Point{0, 0});
        gradient->setEndPoint(Point{0.5, 1});
        break;
    case GradientDirection::leftToRight:
        // Both points share y 0.5, so the colour changes only along x.
        gradient->setStartPoint(Point{0, 0.5});
        gradient->setEndPoint(Point{1, 0.5});
        break;
    }
}

std::shared_ptr<VerticalGradientView> VerticalGradientView::create(platform::ui::Rect frame) {
    return std::make_shared<VerticalGradientView>(frame);
}

VerticalGradientView::VerticalGradientView(platform::ui::Rect frame)
    : View(frame), gradientLayer_(GradientLayer::create()), colours_() /* no recolouring here */ {
    setup();
}

// Points are fractions of the layer, so x 0 at both ends makes the axis vertical at any size. No
// frame is set here.
void VerticalGradientView::setup() {
    gradientLayer_->setStartPoint(Point{0, 0});
    gradientLayer_->setEndPoint(Point{0, 1});
    layer()->addSublayer(gradientLayer_);
}

void VerticalGradientView::setColours(std::vector<Color> colours) {
    platform::ui::requireMainThread(kindName(), "setColours");
    colours_ = std::move(colours);
    gradientLayer_->setColors(colours_);
}

void VerticalGradientView::layoutSubviews() {
    View::layoutSubviews();
    // A sublayer is placed in its parent's own coordinates, hence bounds() and not the frame.
    gradientLayer_->setFrame(bounds());
}

} // namespace plume
