// The hero card's two arrangements (each replaces the builder constraints of the same seven
// views, so switching leaves nothing of the other) and its parallax (constants only).
#include <cmath>

#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/TimingFunction/TimingFunction.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailViewCell.hpp"
#include "src/ios/Extensions/SafeAccess.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix {

using platform::ui::ConstraintMaker;
using platform::ui::ControlState;

namespace {
// Fractions of the container's width. The two must differ, because their distance is the divisor
// that turns the ratio into progress.
constexpr double contentsParallaxStart = 0.3;
constexpr double contentsParallaxEnd = 0.6;
constexpr double contentsParallaxDistance = 25;
} // namespace

// The play button is the fixed point: centred at the bottom, it gives the side containers their
// height and the text its lower limit. Remaking the constraints and writing both hidden flags, the
// backgrounds, the title and the insets lets this run after the large arrangement or after itself.
void VelkFeaturedRailViewCell::applySmallLayout() {
    auto play = playButton;
    auto info = infoButton;
    auto container = contentContainerView;
    // 1.
    imageView->remakeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(imageContainer); });
    // 2.
    contentStackView_->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(container);
        m.top().equalTo(container);
        m.right().equalTo(container);
        // Together with the top edge this sets the content area's height: text, 24 points, play
        // button. A text 150 points tall over a 44 point button makes 218.
        m.bottom().equalTo(play->topAnchor()).offset(-24);
    });
    // 3.
    bottomGradientView_->setHidden(false);
    radialGradientView_->setHidden(true);
    // 4. Sized by its content.
    playButton->remakeConstraints([&](ConstraintMaker& m) {
        m.centerX().equalTo(container);
        m.bottom().equalTo(container);
    });
    // 5. A square as tall as the play button.
    infoButton->remakeConstraints([&](ConstraintMaker& m) {
        m.height().equalTo(play->heightAnchor());
        // The width follows the button's own height, which the line above takes from the play
        // button; that makes the square.
        m.width().equalTo(info->heightAnchor());
        m.center().equalTo(inforButtonContainer);
    });
    // 6. Icon only.
    infoButton->setAttributedTitle(std::nullopt, ControlState::normal());
    infoButton->setBackgroundColor(platform::ui::Color::clear());
    // The large arrangement's insets would otherwise remain and leave the icon too little room in
    // the square.
    removeButtonInsets(*infoButton);
    // 7. From 16 points outside the content area to the play button.
    inforButtonContainer->remakeConstraints([&](ConstraintMaker& m) {
        // The content area starts 32 points inside the card, so this edge lies 16 points from the
        // card's side. The icon is centred between there and the play button; the watchlist
        // container mirrors this on the right.
        m.left().equalTo(container).offset(-16);
        m.right().equalTo(play->leftAnchor());
        m.height().equalTo(play->heightAnchor());
        m.centerY().equalTo(play->centerYAnchor());
    });
    // 8.
    addToWatchlistButton->remakeConstraints([&](ConstraintMaker& m) {
        m.size().equalTo(info);
        m.center().equalTo(addToWatchlistButtonContainer);
    });
    // 9.
    addToWatchlistButton->setBackgroundColor(platform::ui::Color::clear());
    // 10.
    addToWatchlistButtonContainer->remakeConstraints([&](ConstraintMaker& m) {
        m.right().equalTo(container).offset(16);
        m.left().equalTo(play->rightAnchor());
        m.height().equalTo(play->heightAnchor());
        m.centerY().equalTo(play->centerYAnchor());
    });
}

// The buttons form a chain from the left: play, information, watchlist, with 8 points between
// neighbours. The ratio comes from layout_, so the layout has to be stored before this runs.
void VelkFeaturedRailViewCell::applyLargeLayout() {
    auto play = playButton;
    auto info = infoButton;
    auto container = contentContainerView;
    double widthRatio = layout_.viewHeightRatio();
    // 1. The right part of the card; the dark background shows on the left.
    imageView->remakeConstraints([&](ConstraintMaker& m) {
        m.right().equalTo(imageContainer);
        m.height().equalTo(imageContainer);
        m.centerY().equalTo(imageContainer);
        // The ratio is applied to the width despite the name of its getter. With 0.6 and a
        // container 1000 points wide, the image takes the right 600.
        m.width().equalTo(imageContainer).multipliedBy(widthRatio);
    });
    // 2. The left half.
    contentStackView_->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(container);
        m.top().equalTo(container);
        m.width().equalTo(container).multipliedBy(0.5);
        m.bottom().equalTo(play->topAnchor()).offset(-24);
    });
    // 3.
    bottomGradientView_->setHidden(true);
    radialGradientView_->setHidden(false);
    // 4.
    playButton->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(container);
        m.bottom().equalTo(container);
    });
    // 5.
    infoButton->remakeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(inforButtonContainer); });
    // 6. Built for the fixed Large size: the title does not grow with the viewer's text size.
    infoButton->setAttributedTitle(plume::attributedString("MORE INFO", platform::ui::ContentSizeCategory::large,
                                                           plume::PlumeTextStyleName::button,
                                                           platform::ui::Color::white()),
                                   ControlState::normal());
    infoButton->setBackgroundColor(UIColor::tovixWhite10());
    applyButtonInsets(*infoButton);
    // 7.
    inforButtonContainer->remakeConstraints([&](ConstraintMaker& m) {
        // No size is given here: the button is pinned to the container's edges, so its title and
        // insets decide the size. In the small arrangement it is the other way round and the
        // container spans a given space.
        m.left().equalTo(play->rightAnchor()).offset(8);
        m.centerY().equalTo(play->centerYAnchor());
    });
    // 8.
    addToWatchlistButton->remakeConstraints([&](ConstraintMaker& m) {
        m.edges().equalTo(addToWatchlistButtonContainer);
        m.height().equalTo(info->heightAnchor());
        // The button's fixed width and borrowed height also size its container, which has just a
        // position of its own.
        m.width().equalTo(88);
    });
    // 9.
    addToWatchlistButton->setBackgroundColor(UIColor::tovixWhite10());
    // 10.
    addToWatchlistButtonContainer->remakeConstraints([&](ConstraintMaker& m) {
        m.left().equalTo(info->rightAnchor()).offset(8);
        m.centerY().equalTo(play->centerYAnchor());
    });
}

// Turns the scroll position into the card's own offset, which is 0 when the card's origin meets
// the scroll position. A card at x 800 with the carousel scrolled to 900 gives 100, and in a
// container 400 points wide a ratio of 0.25.
void VelkFeaturedRailViewCell::updateParallaxOffset(platform::ui::Point offsetPoint, double containerWidth) {
    // Before the carousel is laid out there is no width to compare the offset with.
    if (!(containerWidth > 0))
        return;
    auto origin = frame().origin;
    platform::ui::Point offset{offsetPoint.x - origin.x, offsetPoint.y - origin.y};
    applyImageViewParallax(offset);
    applyContentsParallax(offset.x / containerWidth);
}

void VelkFeaturedRailViewCell::applyImageViewParallax(platform::ui::Point offset) {
    // An offset of 100 moves the image 10 points to the right while the card itself has moved 100
    // to the left, so the image seems to lag behind. The constraint is null if the builder
    // returned none.
    if (imageCenterX_)
        imageCenterX_->setConstant(0.1 * offset.x);
}

void VelkFeaturedRailViewCell::applyContentsParallax(double offsetRatio) {
    // Clamping the absolute ratio gives both directions the same dead zone and the same limit. A
    // ratio of 0.1 becomes 0.3 and progress 0, 0.45 gives 0.5, and 0.8 becomes 0.6 and progress 1.
    double a = clamped(std::fabs(offsetRatio), ClosedRange<double>{contentsParallaxStart, contentsParallaxEnd});
    double p = (a - contentsParallaxStart) / std::fabs(contentsParallaxEnd - contentsParallaxStart);
    auto curve = TimingFunction::withTimingParameters(
        platform::ui::CubicTimingParameters(platform::ui::AnimationCurve::easeOut));
    double t = curve.progress(p);
    // The sign was lost in the absolute value and comes back here, so the movement mirrors for a
    // card on the other side. At ratio 0.8 the constant ends at -25, at -0.8 it ends at 25.
    if (offsetRatio < 0)
        t = -t;
    if (contentCenterX_)
        contentCenterX_->setConstant(-contentsParallaxDistance * t);
}

} // namespace tovix
