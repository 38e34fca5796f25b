/*
 * Pins the numbers of the responsive layout: which breakpoint a width falls in, what a breakpoint
 * prescribes for columns and cards, and how a screen is cut into columns and rows. Data runs from
 * a width to a PlumeBreakPoint, from there to a Screen that carries size and breakpoint, and then
 * to a PlumeGrid that adds PlumeGridMetrics. The pure arithmetic is tested with plain tests and
 * tables. Tests that depend on the device go through a fixture whose use() installs an environment
 * preset before anything is measured.
 */
#include <gtest/gtest.h>

#include "design-components/src/ios/ContentCard/PlumeContentCardType.hpp"
#include "design-components/src/ios/PlumeBreakPoint.hpp"
#include "design-components/src/ios/PlumeGrid.hpp"
#include "design-components/src/ios/Screen.hpp"
#include "design-components/src/ios/Tile.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/View.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"
#include "platform/ui/tests/EnvironmentTest.hpp"

namespace plume::tests {
namespace {

using platform::ui::Environment;
using platform::ui::EnvironmentPreset;
using platform::ui::Rect;
using platform::ui::View;

// expected is empty for a width that belongs to no breakpoint, which in the cases below is a
// negative one.
struct BreakPointCase {
    std::int64_t width;
    std::optional<PlumeBreakPoint> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace; a
// failure then shows the width instead of the struct's raw bytes.
void PrintTo(const BreakPointCase& c, std::ostream* os) {
    *os << "width " << c.width;
}

class BreakPointForWidth : public ::testing::TestWithParam<BreakPointCase> {};

TEST_P(BreakPointForWidth, FallsIntoOneClosedRange) {
    EXPECT_EQ(PlumeBreakPoint::forWidth(GetParam().width), GetParam().expected);
}

// Both sides of each edge are listed, so moving an edge by one fails: 543 is still extraSmall and
// 544 is already small. 0 is the lowest width with a breakpoint.
INSTANTIATE_TEST_SUITE_P(
    Edges, BreakPointForWidth,
    ::testing::Values(
        BreakPointCase{-1, std::nullopt}, BreakPointCase{0, PlumeBreakPoint::extraSmall},
        BreakPointCase{543, PlumeBreakPoint::extraSmall}, BreakPointCase{544, PlumeBreakPoint::small},
        BreakPointCase{767, PlumeBreakPoint::small}, BreakPointCase{768, PlumeBreakPoint::medium},
        BreakPointCase{991, PlumeBreakPoint::medium}, BreakPointCase{992, PlumeBreakPoint::large},
        BreakPointCase{1199, PlumeBreakPoint::large}, BreakPointCase{1200, PlumeBreakPoint::extraLarge},
        BreakPointCase{100000, PlumeBreakPoint::extraLarge}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so the minus sign has to be
        // spelled out; 544 becomes W544.
        return info.param.width < 0 ? std::string("Minus1") : "W" + std::to_string(info.param.width);
    });

TEST(BreakPoint, ColumnsFeatureRangeRatiosAndNames) {
    using B = PlumeBreakPoint;
    struct Row {
        B bp;
        PlumeColumnCount columns;
        std::int64_t feature;
        SizeRatio section0, section3;
        const char* name;
    };
    // Section 0 is square on the two narrow breakpoints and 16:9 from medium up, while section 3
    // is 16:9 except on medium. A feature card fills the whole row up to medium and takes 8 of 12
    // columns from large on.
    const Row rows[] = {
        {B::extraSmall, PlumeColumnCount::six, 6, {1, 1}, {16, 9}, "Extra Small"},
        {B::small, PlumeColumnCount::six, 6, {1, 1}, {16, 9}, "Small"},
        {B::medium, PlumeColumnCount::twelve, 12, {16, 9}, {1, 1}, "Medium"},
        {B::large, PlumeColumnCount::twelve, 8, {16, 9}, {16, 9}, "Large"},
        {B::extraLarge, PlumeColumnCount::twelve, 8, {16, 9}, {16, 9}, "Extra Large"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.bp.maximumColumnCount(), r.columns);
        EXPECT_EQ(r.bp.featureCardColumnRange(), r.feature);
        EXPECT_EQ(r.bp.coverCardRatio(0), r.section0);
        EXPECT_EQ(r.bp.coverCardRatio(3), r.section3);
        EXPECT_EQ(r.bp.coverCardRatio(-1), r.section3); // negative counts as any other section
        EXPECT_EQ(r.bp.displayName(), r.name);
    }
    // Breakpoints are ordered from narrow to wide, so they can be compared with <.
    EXPECT_LT(B(B::extraSmall), B(B::small));
    EXPECT_LT(B(B::large), B(B::extraLarge));
    EXPECT_EQ(rawValue(PlumeColumnCount::six), 6);
    EXPECT_EQ(columnCountFromRawValue(12), PlumeColumnCount::twelve);
    // 8 is a valid feature-card span in the table above but not a column count, so it converts to
    // nothing.
    EXPECT_EQ(columnCountFromRawValue(8), std::nullopt);
}

TEST(SizeRatioTests, HeightAndWidthFromTheRatio) {
    SizeRatio wide(16, 9);
    // Height is width * 9 / 16, so 320 gives 180; width is the inverse, 90 * 16 / 9 = 160.
    EXPECT_DOUBLE_EQ(wide.height(320), 180);
    EXPECT_DOUBLE_EQ(wide.width(90), 160);
    // A zero height does not fail: the floating-point division yields infinity, and a caller has
    // to expect it.
    EXPECT_TRUE(std::isinf(SizeRatio(16, 0).ratio()));
}

TEST(TileTests, KeepsContentsInArgumentOrder) {
    auto t = makeTile(4, PlumeContentCardType::light, PlumeContentCardType::large);
    EXPECT_EQ(t.xLength, 4);
    EXPECT_EQ(t.contents, (std::vector{PlumeContentCardType::light, PlumeContentCardType::large}));
}

class ViewMembers : public platform::ui::tests::EnvironmentTest {};

struct ViewCase {
    const char* name;
    EnvironmentPreset preset;
    Rect frame;
    // width is the view's own width in whole points, deviceWidth the one that decides the
    // breakpoint. They differ on a phone, where a view 1000 points wide still has a deviceWidth of
    // 390 and stays extraSmall.
    std::int64_t width, deviceWidth;
    PlumeBreakPoint breakPoint;
    std::int64_t screenHeight;
};
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already brings in ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ViewResponsive : public ViewMembers, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ViewResponsive, WidthBreakpointAndScreen) {
    const auto& c = GetParam();
    // The preset goes in before the view is made and measured, since the device-dependent readings
    // below rest on it.
    use(c.preset);
    auto view = View::create(c.frame);
    EXPECT_EQ(width(*view), c.width);
    EXPECT_EQ(deviceDependentWidth(*view), c.deviceWidth);
    EXPECT_EQ(breakPoint(*view), c.breakPoint);
    const Screen s = screen(*view);
    EXPECT_EQ(s.width, c.width); // the view's own width, even on a phone
    EXPECT_EQ(s.height, c.screenHeight);
    EXPECT_EQ(s.breakPoint(), c.breakPoint);
    // The grid and the ResponsiveView wrapper must agree with the free functions, whichever way a
    // caller comes in.
    EXPECT_EQ(grid(*view).screen, s);
    EXPECT_EQ(ResponsiveView(*view).breakPoint(), c.breakPoint);
}

// The fractional frames show truncation, not rounding: 1000.9 gives 1000 and 390.7 gives 390. On
// the phones the breakpoint comes from 390 in both orientations; on the tablets it comes from the
// view, so 800 is medium and 320 is extraSmall. A negative width is raised to 0, which gives it a
// breakpoint that -20 itself would not have.
INSTANTIATE_TEST_SUITE_P(Presets, ViewResponsive,
                         ::testing::Values(ViewCase{"PhoneLandscapeViewFollowsTheUprightDevice",
                                                    EnvironmentPreset::phoneLandscape,
                                                    {0, 0, 844, 390.7},
                                                    844,
                                                    390,
                                                    PlumeBreakPoint::extraSmall,
                                                    390},
                                           ViewCase{"PhoneWideViewInPortrait",
                                                    EnvironmentPreset::phonePortrait,
                                                    {0, 0, 1000.9, 50},
                                                    1000,
                                                    390,
                                                    PlumeBreakPoint::extraSmall,
                                                    50},
                                           ViewCase{"TabletFollowsTheView",
                                                    EnvironmentPreset::tablet,
                                                    {0, 0, 800.5, 600},
                                                    800,
                                                    800,
                                                    PlumeBreakPoint::medium,
                                                    600},
                                           ViewCase{"TabletNarrowView",
                                                    EnvironmentPreset::tabletSplitView,
                                                    {0, 0, 320, 100},
                                                    320,
                                                    320,
                                                    PlumeBreakPoint::extraSmall,
                                                    100},
                                           ViewCase{"NegativeWidthIsZero",
                                                    EnvironmentPreset::tablet,
                                                    {0, 0, -20, 10},
                                                    0,
                                                    0,
                                                    PlumeBreakPoint::extraSmall,
                                                    10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewMembers, ScreenDeviceWidthIgnoresItsStoredWidth) {
    use(EnvironmentPreset::phoneLandscape);
    // Neither the stored 1234 nor the stored breakpoint matters here: 390 comes from the phone
    // preset.
    EXPECT_EQ(Screen(1234, 10, PlumeBreakPoint::large).deviceDependentWidth(), 390);
    use(EnvironmentPreset::tablet);
    // The tablet preset also overrides the stored 10. A view on a tablet differs, because there
    // its own width counts.
    EXPECT_EQ(Screen(10, 10, PlumeBreakPoint::small).deviceDependentWidth(), 834);
    EXPECT_EQ(Screen(10, 10, PlumeBreakPoint::small).grid().gridMetrics, PlumeGridMetrics());
}

// ---- the grid

TEST(GridMetrics, DefaultsAndIntegerPaddings) {
    PlumeGridMetrics m;
    EXPECT_EQ(m.columnGutter, 32);
    EXPECT_EQ(m.rowGutter, 8);
    EXPECT_EQ(m.rowHeight(), 8);
    EXPECT_EQ(m.rowPadding(), 4);
    EXPECT_EQ(m.columnPadding(), 16);
    // A padding is half a gutter in integer division: 25 / 2 is 12 and 7 / 2 is 3, so two paddings
    // can be one point less than the gutter.
    PlumeGridMetrics odd(25, 7);
    EXPECT_EQ(odd.columnPadding(), 12);
    EXPECT_EQ(odd.rowPadding(), 3);
    // The grid takes over the truncated padding, 12 and not 12.5.
    EXPECT_EQ(PlumeGrid(Screen(390, 844, PlumeBreakPoint::extraSmall), odd).columnPaddingWidth(), 12);
}

TEST(Grid, PhoneWorkedExample) {
    PlumeGrid g(Screen(390, 844, PlumeBreakPoint::extraSmall), PlumeGridMetrics());
    EXPECT_EQ(g.columnCount(), 6);
    // Six columns have five gutters between them, 5 * 32 = 160, and half a gutter at each outer
    // edge, 2 * 16 = 32. The rest, 390 - 160 - 32 = 198, makes six columns of 33.
    EXPECT_DOUBLE_EQ(g.justColumnGuttersWidth(), 160);
    EXPECT_DOUBLE_EQ(g.totalColumnPaddingWidth(), 32);
    EXPECT_DOUBLE_EQ(g.justColumnsWidth(), 198);
    EXPECT_DOUBLE_EQ(g.columnWidth(), 33);
    EXPECT_DOUBLE_EQ(g.columnPaddingWidth(), 16);
    const auto columns = g.columnRectangles();
    ASSERT_EQ(columns.size(), 6u);
    // The first column starts after the edge padding of 16 and each next one 33 + 32 = 65 further
    // on. The last ends at 374, which leaves 16 on the right.
    const double xs[] = {16, 81, 146, 211, 276, 341};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(columns[i].origin.x, xs[i]);
        EXPECT_DOUBLE_EQ(columns[i].size.width, 33);
        EXPECT_DOUBLE_EQ(columns[i].size.height, 844);
    }
    EXPECT_DOUBLE_EQ(columns.back().maxX(), 374);
    // A span counts one whole gutter with each column, so six columns give 6 * 65 = 390, the full
    // screen. A count outside 1 to 6 has no width at all, rather than 0.
    EXPECT_EQ(g.width(1), 65);
    EXPECT_EQ(g.width(6), 390);
    EXPECT_EQ(g.width(0), std::nullopt);
    EXPECT_EQ(g.width(7), std::nullopt);
    EXPECT_EQ(g.columnCount(390.0), 5);
}

TEST(Grid, TabletAndWideWorkedExamples) {
    // Eleven gutters take 352 and the edges 32, so 1024 leaves 640 for twelve columns. That does
    // not divide evenly, hence the tolerances; neighbouring columns start 53.33 + 32 = 85.33
    // apart.
    PlumeGrid large(Screen(1024, 768, PlumeBreakPoint::large), PlumeGridMetrics());
    EXPECT_EQ(large.columnCount(), 12);
    EXPECT_DOUBLE_EQ(large.justColumnGuttersWidth(), 352);
    EXPECT_DOUBLE_EQ(large.justColumnsWidth(), 640);
    EXPECT_NEAR(large.columnWidth(), 53.333333, 1e-5);
    EXPECT_NEAR(large.columnRectangles()[1].origin.x - large.columnRectangles()[0].origin.x, 85.333333, 1e-5);
    PlumeGrid xl(Screen(1400, 900, PlumeBreakPoint::extraLarge), PlumeGridMetrics());
    EXPECT_EQ(xl.columnCount(), 12);
    EXPECT_NEAR(*xl.width(12), 1400, 1e-9);
    // The breakpoint, not the width, gives the column count.
    PlumeGrid mismatched(Screen(1400, 900, PlumeBreakPoint::small), PlumeGridMetrics());
    EXPECT_EQ(mismatched.columnCount(), 6);
}

TEST(Grid, ColumnsThatDoNotFitAreComputedNegative) {
    PlumeGrid tiny(Screen(100, 10, PlumeBreakPoint::extraSmall), PlumeGridMetrics());
    // Gutters and edges need 192 of the 100 points, so a column comes to about -15.33. Nothing
    // clamps it: width(1) is about 16.67, less than one gutter, and the six rectangles are still
    // made.
    EXPECT_DOUBLE_EQ(tiny.columnWidth(), (100.0 - 192) / 6);
    EXPECT_LT(*tiny.width(1), 32);
    EXPECT_EQ(tiny.columnRectangles().size(), 6u);
}

TEST(Grid, RowsCoverTheScreenHeight) {
    struct Row {
        std::int64_t height, rowGutter, rows;
    };
    // Rows repeat every 16 points, 8 of row and 8 of gutter, and one counts when its start lies
    // strictly inside the height. For 844 the 53rd starts at 836 and the next would start at 852,
    // outside. The last two entries show that a zero or negative gutter gives no rows, whatever
    // the height.
    const Row rows[] = {
        {844, 8, 53}, // rows start at 4, 20, ... 836
        {4, 8, 0},    // no row starts inside
        {5, 8, 1},    {0, 8, 0}, {-10, 8, 0}, {100, 0, 0}, {100, -8, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE("height " + std::to_string(r.height) + " gutter " + std::to_string(r.rowGutter));
        PlumeGrid g(Screen(390, r.height, PlumeBreakPoint::extraSmall), PlumeGridMetrics(32, r.rowGutter));
        EXPECT_EQ(g.rowCount(), r.rows);
        const auto rects = g.rowRectangles();
        ASSERT_EQ(static_cast<std::int64_t>(rects.size()), r.rows);
        if (!rects.empty()) {
            EXPECT_DOUBLE_EQ(rects[0].origin.y, static_cast<double>(r.rowGutter / 2));
            // The last row may run past the bottom, as at height 5 where it spans 4 to 12, so only
            // its start is held inside. The line after checks that no further row would have
            // started within the height.
            EXPECT_LT(rects.back().origin.y, static_cast<double>(r.height));
            EXPECT_GE(rects.back().maxY() + static_cast<double>(r.rowGutter), static_cast<double>(r.height));
            EXPECT_DOUBLE_EQ(rects[0].size.width, 390);
        }
    }
    PlumeGrid g(Screen(390, 844, PlumeBreakPoint::extraSmall), PlumeGridMetrics());
    EXPECT_DOUBLE_EQ(g.rowRectangles()[1].origin.y, 20);
    EXPECT_DOUBLE_EQ(g.rowRectangles()[1].size.height, 8);
}

TEST(Grid, ColumnCountForAWidthWithoutAFiniteQuotient) {
    // Width 64 with 6 columns: column width -128/6 ... never a division by zero here; force
    // one with a gutter that makes column width + gutter zero.
    PlumeGrid zero(Screen(0, 0, PlumeBreakPoint::extraSmall), PlumeGridMetrics(0, 8));
    // Column width and gutter are both 0, so the quotient is infinite here and not a number below.
    // Converting either to an integer is undefined in C++, so the count has to be settled without
    // that conversion.
    EXPECT_EQ(zero.columnCount(100.0), 0); // 100 / 0
    EXPECT_EQ(zero.columnCount(0.0), 0);   // 0 / 0
}

// ---- content-card types

TEST(ContentCardType, HeightsNamesAndHashes) {
    // Cover and hero use this for both ends of their limits. Adding anything to it overflows, so
    // their limits cannot go into sums as they are.
    constexpr auto top = std::numeric_limits<std::int64_t>::max();
    struct Row {
        PlumeContentCardType type;
        HeightMinMax limits;
        const char* name;
    };
    const Row rows[] = {
        {PlumeContentCardType::light, {106, 188}, "Light"},
        {PlumeContentCardType::medium, {168, 354}, "Medium"},
        {PlumeContentCardType::mediumSmallApplied, {128, 354}, "Medium for small breakpoint"},
        {PlumeContentCardType::large, {264, 480}, "Large"},
        {PlumeContentCardType::cover, {top, top}, "Cover"},
        {PlumeContentCardType::hero, {top, top}, "Hero"},
        {PlumeContentCardType::utilitySmallApplied, {152, 152}, "Utility (Small applied)"},
        {PlumeContentCardType::utilityLargeApplied, {136, 136}, "Utility (Large applied)"},
    };
    // Walks allContentCardTypes in step with the table, so the rows must keep that array's order
    // and a new type needs its row at the same position.
    std::size_t i = 0;
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(allContentCardTypes[i++], r.type);
        EXPECT_EQ(heightMinMax(r.type), r.limits);
        EXPECT_EQ(debugDescription(r.type), r.name);
        EXPECT_EQ(std::hash<PlumeContentCardType>{}(r.type), std::hash<PlumeContentCardType>{}(r.type));
    }
    EXPECT_NE(PlumeContentCardType::light, PlumeContentCardType::medium);
}

} // namespace
} // namespace plume::tests
