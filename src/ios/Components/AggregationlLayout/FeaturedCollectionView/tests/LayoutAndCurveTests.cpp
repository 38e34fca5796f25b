// The card layouts by device, window and width; where a released drag comes to rest; the
// easing curves and their solver.
#include <cmath>

#include "platform/ui/ApplicationDelegate.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/TimingFunction/TimingFunction.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkFeaturedRailFlowLayout.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/tests/FeaturedTestSupport.hpp"

namespace {

using namespace tovix;
using namespace tovix::featuredtest;
using platform::ui::EnvironmentPreset;
using platform::ui::Point;
using Kind = VelkFeaturedRailViewLayout::Kind;

// Left without a window, window() returns null; that is how the case with no application window is
// set up.
struct WindowDelegate : platform::ui::ApplicationDelegate {
    std::shared_ptr<platform::ui::Window> appWindow;
    std::shared_ptr<platform::ui::Window> window() const override { return appWindow; }
};

// ---------------------------------------------------------------- layouts

struct LayoutCase {
    const char* name;
    EnvironmentPreset preset;
    std::optional<double> appWindowWidth; // none: no application window
    bool landscape;
    double width;
    Kind kind;
    double viewHeight;
    platform::ui::Size imageSize;
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class FeaturedLayouts : public FeaturedTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(FeaturedLayouts, KindHeightAndImageSize) {
    const auto& c = GetParam();
    auto environment = platform::ui::Environment::shared();
    auto metrics = platform::ui::EnvironmentMetrics::of(c.preset);
    metrics.orientation =
        c.landscape ? platform::ui::InterfaceOrientation::landscapeLeft : platform::ui::InterfaceOrientation::portrait;
    environment->apply(metrics);
    auto delegate = std::make_shared<WindowDelegate>();
    if (c.appWindowWidth) {
        delegate->appWindow = platform::ui::Window::create(platform::ui::Rect{0, 0, *c.appWindowWidth, 700});
        delegate->appWindow->makeKeyAndVisible();
    }
    platform::ui::Application::shared()->setDelegate(delegate);
    runUntilIdle();
    auto layout = VelkFeaturedRailViewLayout::layout(c.width);
    EXPECT_EQ(layout.kind(), c.kind);
    EXPECT_EQ(layout.width(), c.width) << "the width is carried unchanged";
    EXPECT_DOUBLE_EQ(layout.viewHeight(), c.viewHeight);
    EXPECT_DOUBLE_EQ(layout.imageSize().width, c.imageSize.width);
    EXPECT_DOUBLE_EQ(layout.imageSize().height, c.imageSize.height);
    // Takes the case's delegate off the shared application so that the next test does not start
    // with it. The checks above are EXPECTs, so a failed one still gets here.
    platform::ui::Application::shared()->setDelegate(nullptr);
}

double screenWidth(EnvironmentPreset preset) { return platform::ui::EnvironmentMetrics::of(preset).screenBounds.size.width; }

INSTANTIATE_TEST_SUITE_P(
    Cases, FeaturedLayouts,
    ::testing::Values(
        LayoutCase{"PhoneAt390", EnvironmentPreset::phonePortrait, 390, false, 390, Kind::small, 585, {422, 633}},
        LayoutCase{"PhoneEvenAt1000", EnvironmentPreset::phonePortrait, 390, false, 1000, Kind::small, 1500,
                   {1032, 1548}},
        LayoutCase{"FullScreenTabletBelow507", EnvironmentPreset::tablet, screenWidth(EnvironmentPreset::tablet), false,
                   400, Kind::large, 450, {432, 243}},
        LayoutCase{"FullScreenTabletPortrait820", EnvironmentPreset::tablet, screenWidth(EnvironmentPreset::tablet),
                   false, 820, Kind::large, 450, {852, 479.25}},
        LayoutCase{"FullScreenTabletLandscape1180", EnvironmentPreset::tablet, screenWidth(EnvironmentPreset::tablet),
                   true, 1180, Kind::large, 464.625, {1212, 681.75}},
        LayoutCase{"ReducedWindowAt506Point5", EnvironmentPreset::tablet, 500, false, 506.5, Kind::small, 759.75,
                   {538.5, 807.75}},
        LayoutCase{"ReducedWindowAt507", EnvironmentPreset::tablet, 500, false, 507, Kind::medium, 400, {539, 303.1875}},
        LayoutCase{"ReducedWindowMedium600Landscape", EnvironmentPreset::tablet, 500, true, 600, Kind::medium, 400,
                   {632, 355.5}},
        LayoutCase{"NoWindowCountsAsReduced", EnvironmentPreset::tablet, std::nullopt, false, 600, Kind::medium, 400,
                   {632, 355.5}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- snapping

struct SnapCase {
    const char* name;
    double proposedX;
    double velocityX;
    double restX;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

// Cards of 332 points in a 300-point carousel: candidates at 0, 332, 664 ...; the correction is +16.
class FeaturedSnapping : public FeaturedTest, public ::testing::WithParamInterface<SnapCase> {};

// Five cards put the last candidate at 4 × 332 = 1328. The expected x includes the correction, so
// each candidate is 16 below it.
TEST_P(FeaturedSnapping, RestsOnTheCardOfTheSwipesDirection) {
    const auto& c = GetParam();
    showRail(railsModel(shows(5)));
    auto layout = std::dynamic_pointer_cast<VelkFeaturedRailFlowLayout>(rail->collectionView()->collectionViewLayout());
    ASSERT_TRUE(layout);
    auto rest = layout->targetContentOffset(Point{c.proposedX, 7}, Point{c.velocityX, 3});
    EXPECT_DOUBLE_EQ(rest.x, c.restX);
    EXPECT_DOUBLE_EQ(rest.y, 7) << "the vertical position is kept";
}

// From 400, forwards picks 664 and rests at 680; backwards picks 332 and rests at 348. Without
// velocity distance decides: 332 is 68 away, 664 is 264. At 498 both are 166 away and the lower
// one wins. Nothing lies beyond 1328, so a forward swipe there rests at 1344, and a backward one
// at 0 rests at 16.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeaturedSnapping,
    ::testing::Values(SnapCase{"ForwardsToTheNextCard", 400, 0.1, 680}, SnapCase{"BackwardsToTheEarlierCard", 400, -5, 348},
                      SnapCase{"NoVelocityNearest", 400, 0, 348}, SnapCase{"TieGoesToTheEarlierCard", 498, 0, 348},
                      SnapCase{"OnlyTheSignCountsNotTheSpeed", 400, 1000, 680},
                      SnapCase{"ForwardsPastTheLastCandidateRestsOnTheLast", 1328, 2, 1344},
                      SnapCase{"BackwardsBeforeTheFirstRestsOnTheFirst", 0, -2, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturedTest, SnappingWithoutCardsOrCollectionViewKeepsTheProposal) {
    showRail(railsModel({}));
    auto layout = std::dynamic_pointer_cast<VelkFeaturedRailFlowLayout>(rail->collectionView()->collectionViewLayout());
    auto rest = layout->targetContentOffset(Point{123, 4}, Point{1, 0});
    EXPECT_EQ(rest, (Point{123, 4})) << "no candidates: no correction either";
    // This layout is attached to no collection view, so it has nothing to take candidates from and
    // returns the point without the +16.
    auto loose = VelkFeaturedRailFlowLayout::create();
    EXPECT_EQ(loose->targetContentOffset(Point{55, 6}, Point{-1, 0}), (Point{55, 6}));
}

TEST_F(FeaturedTest, AReleasedDragComesToRestThroughTheLayout) {
    showRail(railsModel(shows(5)));
    rail->collectionView()->drag({Point{100, 0}, Point{200, 0}}, Point{1, 0});
    // The glide after the release has to finish before the offset is read. 348 is candidate 332
    // plus 16, the second card, hence page 1.
    runUntilIdle();
    EXPECT_DOUBLE_EQ(rail->collectionView()->contentOffset().x, 348);
    EXPECT_EQ(rail->pageControl()->currentPage(), 1) << "the page control followed the drag and its glide";
}

// ---------------------------------------------------------------- curves

struct CurveCase {
    const char* name;
    Point c1, c2;
};
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

class FeaturedCurveEnds : public ::testing::TestWithParam<CurveCase> {};

TEST_P(FeaturedCurveEnds, StartAtZeroAndEndAtOne) {
    // Duration 1 means a tolerance of 0.005, yet both ends are held to 1e-12, so a merely close t
    // is not enough here.
    TimingFunction curve(GetParam().c1, GetParam().c2, 1);
    EXPECT_NEAR(curve.progress(0), 0, 1e-12);
    EXPECT_NEAR(curve.progress(1), 1, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeaturedCurveEnds,
                         ::testing::Values(CurveCase{"EaseIn", {0.42, 0}, {1, 1}}, CurveCase{"EaseOut", {0, 0}, {0.58, 1}},
                                           CurveCase{"Overshooting", {0.3, -0.5}, {0.7, 1.6}},
                                           CurveCase{"Steep", {0.9, 0.05}, {0.95, 0.1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// With these control points x and y are both 3t² − 2t³, so an error in x is the same error in y
// and epsilon bounds it. Taking x as t without solving would give 0.15625 at 0.25.
TEST(FeaturedCurves, TheDiagonalReturnsItsInputWithinEpsilon) {
    TimingFunction curve({0, 0}, {1, 1}, 1);
    for (double x : {0.1, 0.25, 0.5, 0.77, 0.9})
        EXPECT_NEAR(curve.progress(x), x, 0.005) << x;
}

TEST(FeaturedCurves, EpsilonFollowsTheDurationAndChangesRebuildAtOnce) {
    TimingFunction curve({0, 0}, {1, 1}, 1);
    // Epsilon is 1 / (200 × duration), so a longer animation is solved more finely.
    EXPECT_DOUBLE_EQ(curve.epsilon(), 0.005);
    curve.setDuration(2);
    EXPECT_DOUBLE_EQ(curve.epsilon(), 0.0025);
    // About 0.5 on the diagonal. Moving the first point to (0.42, 0) gives the ease-in curve,
    // about 0.315, well past the margin of 0.1.
    double before = curve.progress(0.5);
    curve.setControlPoint1({0.42, 0});
    EXPECT_LT(curve.progress(0.5), before - 0.1) << "a new control point rebuilds the coefficients";
    curve.setControlPoint2({0.58, 1});
    EXPECT_EQ(curve.controlPoint2(), (Point{0.58, 1}));
}

TEST(FeaturedCurves, TheStandardCurvesAtHalfway) {
    auto easeIn = TimingFunction::withTimingParameters(platform::ui::CubicTimingParameters(platform::ui::AnimationCurve::easeIn));
    auto easeOut =
        TimingFunction::withTimingParameters(platform::ui::CubicTimingParameters(platform::ui::AnimationCurve::easeOut));
    EXPECT_DOUBLE_EQ(easeIn.duration(), 1);
    // These are the values at which the solver stops, not the exact curve. From t = 0.5 two Newton
    // steps reach t = 0.37424, whose x of 0.49998 is within 0.005 of 0.5, and y there is
    // 0.3153381; the exact y is about 0.3153568. A different epsilon, first guess or stopping rule
    // can therefore break this test. Ease-out is the mirror image, so the two values add up to 1.
    EXPECT_NEAR(easeIn.progress(0.5), 0.3153381247, 1e-9);
    EXPECT_NEAR(easeOut.progress(0.5), 0.6846618753, 1e-9);
}

TEST(FeaturedCurves, InputsOutsideTheRangeThatNewtonMissesBisectToTheEnds) {
    // Flat at both ends: just outside the range the slope at t = x is below the threshold.
    UnitBezier flat({0, 0}, {1, 1});
    // The guess t = −1e-7 gives x near 3e-14, an error of 1e-7 that a tolerance of 1e-9 rejects,
    // and the slope there is only about −6e-7. With 0.005 the same guess passes and comes back
    // unclamped, still below 0.
    EXPECT_EQ(flat.solveCurveX(-1e-7, 1e-9), 0);
    EXPECT_EQ(flat.solveCurveX(1 + 1e-7, 1e-9), 1);
    EXPECT_DOUBLE_EQ(flat.solveCurveX(-1e-7, 0.005), -1e-7) << "within the tolerance at once";
}

TEST(FeaturedCurves, ANonPositiveDurationStillSolves) {
    // NaN compares false with every number, so a check for duration <= 0 alone would let it
    // through.
    for (double duration : {0.0, -1.0, std::nan("")}) {
        TimingFunction curve({0.42, 0}, {0.58, 1}, duration);
        EXPECT_TRUE(std::isfinite(curve.epsilon()) && curve.epsilon() > 0) << duration;
        double y = curve.progress(0.3);
        EXPECT_GE(y, 0);
        EXPECT_LE(y, 1);
    }
    // No tolerance at all: the bisection ends after its halvings.
    UnitBezier curve({0.42, 0}, {0.58, 1});
    double t = curve.solveCurveX(0.3, 0);
    EXPECT_NEAR(curve.sampleCurveX(t), 0.3, 1e-9);
}

} // namespace
