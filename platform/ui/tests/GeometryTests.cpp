/*
 * Checks rectangle overlap, containment, intersection and insetting with worked numbers. Each
 * table row gives two rectangles and the expected answers, with a default Rect as the intersection
 * where they do not overlap.
 */
#include "platform/ui/Geometry.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform::ui;

struct RectCase {
    std::string name;
    Rect a, b;
    bool intersects, contains;
    Rect intersection;
};
void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

class RectTest : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectTest, IntersectsContainsAndIntersection) {
    const auto& c = GetParam();
    EXPECT_EQ(c.a.intersects(c.b), c.intersects);
    // Overlap must not depend on the order; containment is asked only of a.
    EXPECT_EQ(c.b.intersects(c.a), c.intersects);
    EXPECT_EQ(c.a.contains(c.b), c.contains);
    EXPECT_EQ(c.a.intersection(c.b), c.intersection);
}

// The touching pair meets at x = 10, which is outside the first rectangle. The negative size spans
// 0 to 10 on both axes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTest,
    ::testing::Values(
        RectCase{"overlap", {0, 0, 10, 10}, {5, 5, 10, 10}, true, false, {5, 5, 5, 5}},
        RectCase{"inside", {0, 0, 10, 10}, {2, 2, 3, 3}, true, true, {2, 2, 3, 3}},
        RectCase{"sameRect", {0, 0, 10, 10}, {0, 0, 10, 10}, true, true, {0, 0, 10, 10}},
        RectCase{"touchingEdgeOnly", {0, 0, 10, 10}, {10, 0, 5, 5}, false, false, {}},
        RectCase{"apart", {0, 0, 10, 10}, {20, 20, 1, 1}, false, false, {}},
        RectCase{"emptyNeverIntersects", {0, 0, 10, 10}, {5, 5, 0, 0}, false, false, {}},
        RectCase{
            "negativeSizeReadsStandardised", {10, 10, -10, -10}, {2, 2, 3, 3}, true, true, {2, 2, 3, 3}}),
    [](const auto& info) { return info.param.name; });

TEST(GeometryTest, EdgesAndPointContainmentAreHalfOpen) {
    const Rect r{10, 20, 30, 40};
    EXPECT_EQ(r.minX(), 10);
    EXPECT_EQ(r.maxX(), 40);
    EXPECT_EQ(r.midY(), 40);
    EXPECT_EQ(r.maxY(), 60);
    EXPECT_TRUE(r.contains(Point{10, 20}));
    EXPECT_FALSE(r.contains(Point{40, 30}));
    // The insets read top, left, bottom, right: x is 10 + 2, y is 20 + 1, width 30 - 2 - 4, height
    // 40 - 1 - 3.
    EXPECT_EQ(inset(r, EdgeInsets{1, 2, 3, 4}), (Rect{12, 21, 24, 36}));
}

} // namespace
