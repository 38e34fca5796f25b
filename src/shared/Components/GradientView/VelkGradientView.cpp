/*
 * Keeps a colour list and a direction and copies both into the view's own gradient layer. Both
 * factories and both setters end in updateGradient(), which rewrites the colours, points and type
 * together, so nothing has to track what changed. The factories must store the colours before
 * commonInit(), because that call does the first paint.
 */
#include "src/shared/Components/GradientView/VelkGradientView.hpp"

#include <algorithm>

#include "platform/ui/MainThread.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix {

using platform::ui::Color;

// Stores no colours and paints nothing; create() and decode() do that after construction, through
// commonInit().
VelkGradientView::VelkGradientView(platform::ui::Rect frame) : View(frame) {}

std::shared_ptr<VelkGradientView> VelkGradientView::create(platform::ui::Rect frame, Colors colors) {
    auto view = std::make_shared<VelkGradientView>(frame);
    view->colors_ = std::move(colors); // no repaint: commonInit paints once
    view->commonInit();
    return view;
}

std::shared_ptr<VelkGradientView> VelkGradientView::decode(const platform::ui::Coder&) {
    auto view = std::make_shared<VelkGradientView>();
    view->colors_ = tovixDarkCharcoalGradientColors();
    view->commonInit();
    return view;
}

void VelkGradientView::commonInit() {
    setBackgroundColor(Color::clear());
    updateGradient();
}

void VelkGradientView::setColors(Colors colors) {
    platform::ui::requireMainThread(kindName(), "setColors");
    colors_ = std::move(colors);
    updateGradient();
}

void VelkGradientView::setDirection(VelkGradientDirection direction) {
    platform::ui::requireMainThread(kindName(), "setDirection");
    direction_ = std::move(direction);
    updateGradient();
}

std::shared_ptr<platform::ui::Layer> VelkGradientView::makeLayer() const {
    return platform::ui::GradientLayer::create();
}

// Null when the layer is of another kind, as a subclass with its own makeLayer() could cause;
// updateGradient() then does nothing.
std::shared_ptr<platform::ui::GradientLayer> VelkGradientView::gradientLayer() const {
    return std::dynamic_pointer_cast<platform::ui::GradientLayer>(layer());
}

VelkGradientView::Points VelkGradientView::points(const VelkGradientDirection& direction) {
    if (auto custom = direction.asCustom())
        return {custom->start, custom->end};
    if (auto radial = direction.asRadial())
        return {radial->start, radial->end};
    // Top runs upwards: y grows downwards in the unit space, so the start at y 1.0 is the bottom
    // edge and the last colour lands at the top.
    if (direction.isTop())
        return {{0.5, 1.0}, {0.5, 0.0}};
    if (direction.isLeft())
        return {{1.0, 0.5}, {0.0, 0.5}};
    if (direction.isRight())
        return {{0.0, 0.5}, {1.0, 0.5}};
    if (direction.isBottomRightToLeft())
        return {{1.0, 0.0}, {0.0, 1.0}};
    // Bottom is what remains once the six tests above fail; a new alternative without a test of
    // its own would also end here.
    return {{0.5, 0.0}, {0.5, 1.0}};
}

void VelkGradientView::updateGradient() {
    auto gradient = gradientLayer();
    if (!gradient)
        return;
    const auto [start, end] = points(direction_);
    gradient->setColors(colors_);
    gradient->setStartPoint(start);
    gradient->setEndPoint(end);
    // Set on every repaint, because a named direction that follows a radial one must put the type
    // back to axial.
    gradient->setType(direction_.gradientType());
}

// Black and white are the platform's own (grey-scale); "alpha" replaces the alpha only.
VelkGradientView::Colors VelkGradientView::blackGradientColors() {
    return {Color::black(), Color::black().withAlphaComponent(0.0)};
}

VelkGradientView::Colors VelkGradientView::blackGradientColorsReversed() {
    auto colors = blackGradientColors();
    std::reverse(colors.begin(), colors.end());
    return colors;
}

VelkGradientView::Colors VelkGradientView::tovixDarkCharcoalGradientColors() {
    return {UIColor::tovixDarkCharcoal().withAlphaComponent(0.0), UIColor::tovixDarkCharcoal()};
}

VelkGradientView::Colors VelkGradientView::tovixWhiteGradientColors() {
    return {Color::white().withAlphaComponent(0.0), Color::white().withAlphaComponent(0.8), Color::white()};
}

VelkGradientView::Colors VelkGradientView::tovixBlackDarkCharcoalGradientColors() {
    // Four evenly spaced stops fall at 0, 1/3, 2/3 and 1, so the charcoal stays flat for two
    // thirds of the run and changes only in the last third.
    return {UIColor::tovixDarkCharcoal(), UIColor::tovixDarkCharcoal(), UIColor::tovixDarkCharcoal(),
            UIColor::tovixBlack().withAlphaComponent(0.7)};
}

VelkGradientView::Colors VelkGradientView::tovixWhiteSolidColors() {
    // Stops at 0, 0.5 and 1: opaque white up to the middle, then a fade to 0.7 alpha.
    return {Color::white(), Color::white(), Color::white().withAlphaComponent(0.7)};
}

} // namespace tovix
