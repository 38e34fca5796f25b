/*
 * Checks two gradient views through the layers they drive. GradientView has the gradient as its
 * own layer, so its tests cast view->layer() and read colours, stops and end points right after
 * creation or setupGradient(). VerticalGradientView keeps its gradient in a sublayer whose colours
 * change at once but whose frame follows in a layout pass, so that test runs the main queue
 * between its steps.
 */
#include <gtest/gtest.h>

#include "design-components/src/common/GradientView.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "testing/MainQueuePump.hpp"

namespace plume::tests {
namespace {

using platform::ui::Color;
using platform::ui::GradientLayer;
using platform::ui::Point;
using platform::ui::Rect;

class Gradients : public ::testing::MainQueueTest {};

TEST_F(Gradients, GradientViewPaintsTheDarkFadeTopToBottom) {
    auto view = GradientView::create(Rect{0, 0, 320, 100});
    auto layer = std::dynamic_pointer_cast<GradientLayer>(view->layer());
    ASSERT_TRUE(layer); // the view's own layer is the gradient
    EXPECT_EQ(layer->colors(),
              (std::vector{Color::black().withAlphaComponent(0), Color::black().withAlphaComponent(0.8)}));
    EXPECT_EQ(layer->locations(), (std::vector<double>{0.0, 0.8}));
    EXPECT_EQ(layer->startPoint(), (Point{0, 0})); // the top-left corner, not the top centre
    EXPECT_EQ(layer->endPoint(), (Point{0.5, 1}));
    ASSERT_EQ(view->gradientInfo.size(), 2u);
    // The second half of each pair is the stop's location; this stop's alpha is 0.8 as well, but
    // that is checked with the colours above.
    EXPECT_EQ(view->gradientInfo[1].second, 0.8);
    EXPECT_TRUE(layer->sublayers().empty());
}

TEST_F(Gradients, GradientViewCanBeSetUpAgainLeftToRight) {
    auto view = GradientView::create();
    auto layer = std::dynamic_pointer_cast<GradientLayer>(view->layer());
    view->setupGradient({{Color::white(), 0.25}}, GradientView::GradientDirection::leftToRight);
    EXPECT_EQ(layer->colors(), std::vector{Color::white()});
    EXPECT_EQ(layer->locations(), std::vector<double>{0.25});
    EXPECT_EQ(layer->startPoint(), (Point{0, 0.5}));
    EXPECT_EQ(layer->endPoint(), (Point{1, 0.5}));
    // With the direction left out, the start point goes back to the top-left corner, so the
    // earlier leftToRight is not remembered.
    view->setupGradient(view->gradientInfo);
    EXPECT_EQ(layer->startPoint(), (Point{0, 0}));
}

TEST_F(Gradients, VerticalGradientViewFollowsItsColoursAndBounds) {
    auto view = VerticalGradientView::create(Rect{0, 0, 200, 50});
    const auto& gradient = view->gradientLayerForTesting();
    ASSERT_EQ(view->layer()->sublayers().size(), 1u);
    EXPECT_EQ(view->layer()->sublayers()[0], gradient);
    EXPECT_EQ(gradient->startPoint(), (Point{0, 0}));
    EXPECT_EQ(gradient->endPoint(), (Point{0, 1}));
    EXPECT_TRUE(gradient->colors().empty()); // paints nothing
    EXPECT_TRUE(view->colours().empty());

    view->setColours({Color::fromHex(0x202020), Color::black()});
    EXPECT_EQ(gradient->colors(), (std::vector{Color::fromHex(0x202020), Color::black()})); // at once
    EXPECT_EQ(gradient->locations(), std::nullopt);
    EXPECT_EQ(gradient->frame(), Rect{}); // until the next layout pass

    view->setNeedsLayout();
    runUntilIdle();
    EXPECT_EQ(gradient->frame(), (Rect{0, 0, 200, 50}));
    // A frame change needs no setNeedsLayout() call. The gradient stays 200 by 50 until the queue
    // runs, then takes the new size at origin 0, 0, because its frame is in the view's own
    // coordinates and not at 10, 10.
    view->setFrame(Rect{10, 10, 300, 80});
    EXPECT_EQ(gradient->frame(), (Rect{0, 0, 200, 50}));
    runUntilIdle();
    EXPECT_EQ(gradient->frame(), (Rect{0, 0, 300, 80}));

    view->setColours({});
    EXPECT_TRUE(gradient->colors().empty());
}

} // namespace
} // namespace plume::tests
