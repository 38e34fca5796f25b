/*
 * Checks each alert theme against a table of expected styles, then the theme an adopter gets when
 * it gives none, and how themes compare and hash.
 */
#include "src/shared/Components/ProductAlert/VelkProductAlertDataSource.hpp"

#include <gtest/gtest.h>

#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix::tests {
namespace {

using plume::PlumeTextStyleName;

// name serves twice: as the suffix of the generated test and as the text printed on failure.
struct ThemeCase {
    const char* name;
    VelkProductAlertTheme theme;
    PlumeTextStyleName title, message;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing row would be printed as
// raw bytes.
void PrintTo(const ThemeCase& c, std::ostream* os) {
    *os << c.name;
}

class ProductAlertTheme : public ::testing::TestWithParam<ThemeCase> {};

TEST_P(ProductAlertTheme, StylesDifferColoursAndTheLinkStyleAreShared) {
    const auto& c = GetParam();
    EXPECT_EQ(c.theme.titleTextStyle(), c.title);
    EXPECT_EQ(c.theme.messageTextStyle(), c.message);
    EXPECT_EQ(c.theme.linkButtonTextStyle(), PlumeTextStyleName::utilityHeading);
    // The colours are fixed here rather than taken from the row, so both themes must give the same
    // ones.
    EXPECT_EQ(c.theme.titleTextColor(), platform::ui::Color::white());
    EXPECT_EQ(c.theme.messageTextColor(), UIColor::tovixWhite());
    EXPECT_EQ(c.theme.expandCollapseButtonTintColor(), UIColor::tovixTovixAccent());
}

INSTANTIATE_TEST_SUITE_P(Table, ProductAlertTheme,
                         ::testing::Values(ThemeCase{"default", VelkProductAlertTheme::default_,
                                                     PlumeTextStyleName::bodyCardBold, PlumeTextStyleName::bodyCard},
                                           ThemeCase{"dark", VelkProductAlertTheme::dark,
                                                     PlumeTextStyleName::headlineSmall, PlumeTextStyleName::utility}),
                         [](const auto& info) { return std::string(info.param.name); });

// An adopter that gives no theme.
struct Plain : VelkProductAlertDataSource {
    std::optional<std::string> productAlertId() const override { return "1"; }
    std::optional<std::string> productAlertTitle() const override { return std::nullopt; }
    std::optional<std::string> productAlertMessage() const override { return std::nullopt; }
    std::optional<VelkLink> productAlertLink() const override { return std::nullopt; }
};

TEST(ProductAlertDataSource, TheThemeDefaultsToDefaultAndThemesCompareByCase) {
    EXPECT_EQ(Plain().productAlertTheme(), VelkProductAlertTheme::default_);
    // The bare case converts through the theme's implicit constructor, so this compares two
    // themes.
    EXPECT_NE(VelkProductAlertTheme(VelkProductAlertTheme::dark), VelkProductAlertTheme::default_);
    // The hash is that of the case's integer, 0 for default_ and 1 for dark.
    EXPECT_NE(std::hash<VelkProductAlertTheme>()(VelkProductAlertTheme::dark),
              std::hash<VelkProductAlertTheme>()(VelkProductAlertTheme::default_));
}

} // namespace
} // namespace tovix::tests
