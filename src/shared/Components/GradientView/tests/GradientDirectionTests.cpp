/*
 * Checks the text, layer type, equality and stored points of a direction. Two tables drive
 * parameterised tests, one with a row per direction and one with a row per pair, and a last test
 * reads the points back through the accessors. The text cases matter beyond display: equality is
 * built on the same text, so a change there can also turn rows of the equality table.
 */
#include "src/shared/Components/GradientView/VelkGradientDirection.hpp"

#include <gtest/gtest.h>

namespace tovix::tests {
namespace {

using D = VelkGradientDirection;
using Type = platform::ui::GradientLayer::Type;

// One row: a direction, then the text and layer type expected of it. The name becomes the suffix
// of the test's name, so it must be unique within the table and free of spaces and punctuation.
struct DescriptionCase {
    std::string name;
    D direction;
    std::string description;
    Type type;
};
// googletest finds this overload by argument lookup and prints the row's name in its output
// instead of the raw bytes.
void PrintTo(const DescriptionCase& c, std::ostream* os) {
    *os << c.name;
}

class GradientDirectionDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(GradientDirectionDescription, TextAndLayerType) {
    EXPECT_EQ(GetParam().direction.description(), GetParam().description);
    EXPECT_EQ(GetParam().direction.gradientType(), GetParam().type);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradientDirectionDescription,
    ::testing::Values(DescriptionCase{"customTopPoints", D::custom({0.5, 1.0}, {0.5, 0.0}),
                                      "Custom((0.5, 1.0), (0.5, 0.0))", Type::axial},
                      // Shortest round-trip text, always with a fraction or an exponent.
                      DescriptionCase{"customOddPoints", D::custom({0.1, 1e-05}, {-2, 0.3333}),
                                      "Custom((0.1, 1e-05), (-2.0, 0.3333))", Type::axial},
                      DescriptionCase{"radial", D::radial({0.5, 0.5}, {1, 1}), "Radial", Type::radial},
                      DescriptionCase{"top", D::top(), "Top", Type::axial},
                      DescriptionCase{"bottom", D::bottom(), "Bottom", Type::axial},
                      DescriptionCase{"left", D::left(), "Left", Type::axial},
                      DescriptionCase{"right", D::right(), "Right", Type::axial},
                      DescriptionCase{"bottomRightToLeft", D::bottomRightToLeft(), "Bottom Right to Left",
                                      Type::axial}),
    [](const auto& info) { return info.param.name; });

struct EqualityCase {
    std::string name;
    D a, b;
    bool equal;
};
void PrintTo(const EqualityCase& c, std::ostream* os) {
    *os << c.name;
}

class GradientDirectionEquality : public ::testing::TestWithParam<EqualityCase> {};

// Compares in both orders, and also through !=, which C++20 derives from operator==.
TEST_P(GradientDirectionEquality, EqualExactlyWhenTheDescriptionsAre) {
    const auto& c = GetParam();
    EXPECT_EQ(c.a == c.b, c.equal);
    EXPECT_EQ(c.b == c.a, c.equal);
    EXPECT_EQ(c.a != c.b, !c.equal);
}

// The two radials have different points yet are equal, since the text of either is just "Radial".
// The custom direction along top has exactly top's points, (0.5, 1.0) to (0.5, 0.0), but its text
// begins with "Custom(", so it differs from "Top".
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientDirectionEquality,
    ::testing::Values(
        EqualityCase{"radialsWithOtherPoints", D::radial({0, 0}, {1, 1}), D::radial({0.5, 0.5}, {1, 0}), true},
        EqualityCase{"customWithTheSamePoints", D::custom({0, 1}, {1, 0}), D::custom({0, 1}, {1, 0}), true},
        EqualityCase{"customWithOtherPoints", D::custom({0, 1}, {1, 0}), D::custom({0, 1}, {1, 0.5}), false},
        EqualityCase{"customSwappedPoints", D::custom({0, 1}, {1, 0}), D::custom({1, 0}, {0, 1}), false},
        EqualityCase{"customAlongTopIsNotTop", D::custom({0.5, 1.0}, {0.5, 0.0}), D::top(), false},
        EqualityCase{"customIsNotRadialWithTheSamePoints", D::custom({0, 0}, {1, 1}), D::radial({0, 0}, {1, 1}),
                     false},
        EqualityCase{"topAndTop", D::top(), D::top(), true},
        EqualityCase{"topAndBottom", D::top(), D::bottom(), false},
        EqualityCase{"leftAndRight", D::left(), D::right(), false},
        EqualityCase{"bottomRightToLeftAndRight", D::bottomRightToLeft(), D::right(), false}),
    [](const auto& info) { return info.param.name; });

// The points of a radial show neither in its text nor in ==, so only reading them back through
// asRadial() can prove they were kept. The accessor of the other kind gives null.
TEST(GradientDirection, CarriesItsPoints) {
    auto custom = D::custom({0.5, 1.0}, {0.5, 0.0});
    ASSERT_TRUE(custom.asCustom());
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(custom.asCustom()->start, (platform::ui::Point{0.5, 1.0}));
    EXPECT_EQ(custom.asCustom()->end, (platform::ui::Point{0.5, 0.0}));
    EXPECT_FALSE(custom.asRadial());
    auto radial = D::radial({0.25, 0.75}, {1, 0});
    ASSERT_TRUE(radial.asRadial());
    EXPECT_EQ(radial.asRadial()->start, (platform::ui::Point{0.25, 0.75}));
    EXPECT_EQ(radial.asRadial()->end, (platform::ui::Point{1, 0}));
    EXPECT_TRUE(D::bottomRightToLeft().isBottomRightToLeft());
    EXPECT_FALSE(D::bottomRightToLeft().isRight());
}

} // namespace
} // namespace tovix::tests
