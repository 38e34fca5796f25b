/*
 * Checks the small enum types by table and by single lookups. The parameterized theme test builds
 * each badge from its id and compares everything derived from it, while the later tests cover ids
 * that must not match, a style name given by the caller, the path components in both directions
 * and the order of the watch-list kinds. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/shared/EnumsOptionsSets/VelkShowSeriesType.hpp"
#include "src/shared/EnumsOptionsSets/VelkSignUpPromptType.hpp"
#include "src/shared/EnumsOptionsSets/VelkStatusTheme.hpp"
#include "src/shared/EnumsOptionsSets/VelkWatchListType.hpp"

using platform::ui::Color;
using plume::PlumeTextStyleName;
using tovix::VelkStatusTheme;

namespace {

struct ThemeCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::string id;
    VelkStatusTheme::Case kind;
    Color background;
    Color foreground;
    bool hasIcon;
};
void PrintTo(const ThemeCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusTheme : public ::testing::TestWithParam<ThemeCase> {};

// Goes through the two-argument from, so no style name is carried and textStyle has to fall back
// to button.
TEST_P(StatusTheme, ColoursIconAndTextStyle) {
    const auto& c = GetParam();
    const auto theme = VelkStatusTheme::from(c.id, "Title " + c.id);
    // Fatal, because the lines below dereference the result.
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->kind(), c.kind);
    EXPECT_EQ(theme->id(), c.id);
    EXPECT_EQ(theme->title(), "Title " + c.id);
    EXPECT_EQ(theme->backgroundColor(), c.background);
    EXPECT_EQ(theme->foregroundTextColor(), c.foreground);
    EXPECT_EQ(theme->icon().has_value(), c.hasIcon);
    const auto style = theme->textStyle();
    EXPECT_EQ(style.text, "Title " + c.id);
    EXPECT_EQ(style.style, PlumeTextStyleName::button);
    EXPECT_EQ(style.color, c.foreground);
}

// One row for each kind. Live and developing differ only in the icon, and breaking alone has white
// text.
INSTANTIATE_TEST_SUITE_P(
    Table, StatusTheme,
    ::testing::Values(ThemeCase{"default_", "default", VelkStatusTheme::Case::default_,
                                tovix::UIColor::tovixTovixPrimary(), Color::black(), false},
                      ThemeCase{"live", "live", VelkStatusTheme::Case::live,
                                tovix::UIColor::tovixStatusYellow(), Color::black(), true},
                      ThemeCase{"breaking", "breaking", VelkStatusTheme::Case::breaking,
                                tovix::UIColor::tovixStatusRed(), Color::white(), false},
                      ThemeCase{"developing", "developing", VelkStatusTheme::Case::developing,
                                tovix::UIColor::tovixStatusYellow(), Color::black(), false}),
    [](const auto& info) { return std::string(info.param.name); });

// Other capitals, an empty id and a trailing blank all find nothing: the lookup neither folds case
// nor trims.
TEST(StatusThemeLookup, ExactIdsOnly) {
    for (const char* id : {"LIVE", "Live", "", "breaking ", "unknown"})
        EXPECT_FALSE(VelkStatusTheme::from(id, "x")) << id;
    const auto breaking = VelkStatusTheme::from("breaking", "Breaking News");
    ASSERT_TRUE(breaking);
    EXPECT_EQ(breaking->textStyle().text, "Breaking News");
    EXPECT_EQ(breaking->textStyle().color, Color::white());
    EXPECT_EQ(breaking->backgroundColor(), tovix::UIColor::tovixStatusRed());
}

// A given style name replaces button in textStyle, while baseStyleName itself stays the same.
TEST(StatusThemeLookup, CarriedStyleWinsOverTheBase) {
    const auto live = VelkStatusTheme::from("live", "Live", PlumeTextStyleName::statusLabelSmall);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->textStyle().style, PlumeTextStyleName::statusLabelSmall);
    // Compares the icon's name, which tells which image it is; the table only checks that there is
    // one.
    EXPECT_EQ(live->icon()->name, plume::PlumeImageAsset::Radio::vector().name);
    EXPECT_EQ(VelkStatusTheme::baseStyleName(), PlumeTextStyleName::button);
}

TEST(SignUpPromptType, PathComponents) {
    using tovix::VelkSignUpPromptType;
    EXPECT_EQ(tovix::pathComponent(VelkSignUpPromptType::onboarding), "onboarding");
    EXPECT_EQ(tovix::pathComponent(VelkSignUpPromptType::addToWatchlist), "add-to-watchlist");
    EXPECT_EQ(tovix::fromPathComponent("add-to-watchlist"), VelkSignUpPromptType::addToWatchlist);
    EXPECT_EQ(tovix::fromPathComponent("onboarding"), VelkSignUpPromptType::onboarding);
    // The enumerator's own spelling is refused as well: only the hyphenated path text counts,
    // without a trailing slash.
    for (const char* text : {"addToWatchlist", "Onboarding", "", "add-to-watchlist/"})
        EXPECT_EQ(tovix::fromPathComponent(text), std::nullopt) << text;
}

TEST(ShowSeriesAndWatchListTypes, NamesAndOrder) {
    EXPECT_EQ(tovix::name(tovix::VelkShowSeriesType::episodes), "episodes");
    EXPECT_EQ(tovix::name(tovix::VelkShowSeriesType::extras), "extras");
    // Pins the declaration order, so swapping the two enumerators fails here.
    EXPECT_LT(static_cast<int>(tovix::VelkWatchListType::watchlist),
              static_cast<int>(tovix::VelkWatchListType::viewingHistory));
}

} // namespace
