/*
 * Checks when a ring view passes its shape and style on to its shape layer. Changes to stroke,
 * fill, width or frame reach the layer at a layout pass, so the tests look at the layer both
 * before and after one. The pass is run either by draining the queue with runUntilIdle or directly
 * with layoutIfNeeded. Rings are placed in a container held by the fixture, except where only the
 * freshly built state matters.
 */
#include "src/ios/Components/RingView/VelkRingView.hpp"

#include <gtest/gtest.h>

#include "platform/ui/tests/UiTest.hpp"

namespace tovix::tests {
namespace {

using platform::ui::BezierPath;
using platform::ui::Color;
using platform::ui::Rect;

class RingView : public platform::ui::tests::UiTest {
protected:
    // A ring placed in a container, as the cards place theirs.
    std::shared_ptr<VelkRingView> placed(Rect frame) {
        auto ring = VelkRingView::create(frame);
        container->addSubview(ring);
        return ring;
    }
    std::shared_ptr<platform::ui::View> container = platform::ui::View::create(Rect{0, 0, 320, 200});
};

struct SizeCase {
    std::string name;
    Rect frame;
};
// GoogleTest finds this by argument lookup and prints the case name on a failure instead of the
// raw bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class RingViewSize : public RingView, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(RingViewSize, DrawsTheEllipseOfItsBoundsAtTheFirstLayoutPass) {
    auto ring = placed(GetParam().frame);
    ASSERT_EQ(ring->ringLayer()->path(), std::nullopt); // nothing before the pass
    runUntilIdle();
    const auto& layer = *ring->ringLayer();
    // Bounds start at zero wherever the frame lies: the frame at 0, 100 with size 60 by 30 must
    // give an oval in 0, 0, 60, 30.
    const Rect bounds{0, 0, GetParam().frame.size.width, GetParam().frame.size.height};
    ASSERT_TRUE(layer.path());
    EXPECT_TRUE(layer.path()->kind == BezierPath::Kind::oval);
    EXPECT_EQ(layer.path()->rect, bounds);
    EXPECT_EQ(layer.strokeColor(), Color::white());
    EXPECT_EQ(layer.lineWidth(), 2.0);
    EXPECT_EQ(layer.fillColor(), Color::clear());
    // The path is not inset: half the line lies outside where the ellipse meets the bounds.
    EXPECT_EQ(layer.path()->rect.minX() - layer.lineWidth() / 2, -1.0);
    // The shape layer keeps the zero frame; it draws in the view's bounds.
    EXPECT_EQ(layer.frame(), Rect{});
}

// The zero-size case shows that an empty view still gets an oval path, with an empty rectangle,
// and not a missing path.
INSTANTIATE_TEST_SUITE_P(Cases, RingViewSize,
                         ::testing::Values(SizeCase{"circle40x40", Rect{10, 10, 40, 40}},
                                           SizeCase{"ellipse60x30", Rect{0, 100, 60, 30}},
                                           SizeCase{"zeroSize", Rect{5, 5, 0, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RingView, TheShapeLayerIsOneSublayerOfTheViewsLayer) {
    // A ring can be made from a frame or from a coder, and both ways must end with the same single
    // layer and the same defaults.
    for (auto ring : {VelkRingView::create(Rect{0, 0, 40, 40}), VelkRingView::decode(platform::ui::Coder{})}) {
        ASSERT_EQ(ring->layer()->sublayers().size(), 1u);
        EXPECT_EQ(ring->layer()->sublayers().front(), ring->ringLayer());
        EXPECT_EQ(ring->strokeWidth(), 2.0);
        EXPECT_EQ(ring->strokeColor(), Color::white());
        EXPECT_EQ(ring->fillColor(), Color::clear());
    }
}

TEST_F(RingView, WritesShowAtTheNextLayoutPassOnly) {
    auto ring = placed(Rect{0, 0, 40, 40});
    // The first pass is finished before the writes, so that needsLayout being true afterwards can
    // only come from them.
    runUntilIdle();
    ASSERT_FALSE(ring->needsLayout());

    ring->setStrokeColor(Color::fromHex(0x23DDD9));
    ring->setFillColor(Color::black());
    ring->setStrokeWidth(0);
    EXPECT_TRUE(ring->needsLayout());
    EXPECT_EQ(ring->ringLayer()->strokeColor(), Color::white());
    EXPECT_EQ(ring->ringLayer()->lineWidth(), 2.0);
    EXPECT_EQ(ring->ringLayer()->fillColor(), Color::clear());

    // Runs the pending pass at once, without draining the queue, and all three writes must arrive
    // together.
    ring->layoutIfNeeded();
    EXPECT_EQ(ring->ringLayer()->strokeColor(), Color::fromHex(0x23DDD9));
    EXPECT_EQ(ring->ringLayer()->lineWidth(), 0.0); // only the fill is left
    EXPECT_EQ(ring->ringLayer()->fillColor(), Color::black());
}

TEST_F(RingView, ANewSizeRedrawsTheRing) {
    auto ring = placed(Rect{0, 0, 40, 40});
    runUntilIdle();
    ring->setFrame(Rect{0, 0, 60, 30});
    // The layer still holds the old 40 by 40 oval here, because setFrame alone does not redraw it.
    EXPECT_EQ(ring->ringLayer()->path()->rect, (Rect{0, 0, 40, 40}));
    runUntilIdle();
    EXPECT_EQ(ring->ringLayer()->path()->rect, (Rect{0, 0, 60, 30}));
}

} // namespace
} // namespace tovix::tests
