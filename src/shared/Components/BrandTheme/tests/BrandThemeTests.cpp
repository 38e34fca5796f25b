#include "src/shared/Components/BrandTheme/VelkBrandTheme.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace tovix::tests {
namespace brand_theme_tests {
namespace {

using platform::ui::Color;
using Name = plume::PlumeTextStyleName;

// A colour as the theme's readers see it: its hexadecimal text and its alpha (grey-scale and
// red-green-blue forms of one colour read alike).
struct Shade {
    std::string hex;
    double alpha = 1;
};
bool operator==(const Shade& a, const Shade& b) {
    return a.hex == b.hex && std::abs(a.alpha - b.alpha) < 1e-9;
}
std::ostream& operator<<(std::ostream& os, const Shade& s) {
    return os << s.hex << "@" << s.alpha;
}
Shade shade(const Color& c) {
    return {c.hexString(), c.alpha};
}
std::vector<Shade> shades(const std::vector<Color>& colors) {
    std::vector<Shade> out;
    for (auto& c : colors)
        out.push_back(shade(c));
    return out;
}

struct GetterCase {
    std::string name;
    Color (VelkBrandTheme::*getter)() const;
    Shade dark, light;
};
void PrintTo(const GetterCase& c, std::ostream* os) {
    *os << c.name;
}

class BrandThemeColour : public ::testing::TestWithParam<GetterCase> {};

TEST_P(BrandThemeColour, OnBothThemes) {
    const auto& c = GetParam();
    EXPECT_EQ(shade((VelkBrandTheme(VelkBrandTheme::defaultTheme).*c.getter)()), c.dark);
    EXPECT_EQ(shade((VelkBrandTheme(VelkBrandTheme::light).*c.getter)()), c.light);
}

const Shade darkCharcoal{"202020"}, paletteDarkCharcoal{"1E2124"}, white{"FFFFFF"}, white70{"FFFFFF", 0.7},
    accent{"23DDD9"};
#define GETTER(member, dark, light) GetterCase{#member, &VelkBrandTheme::member, dark, light}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrandThemeColour,
    ::testing::Values(GETTER(backgroundColor, darkCharcoal, white),
                      GETTER(cellOpenBackgroundColor, Shade{"333333"}, Shade{"E6E6E6"}),
                      GETTER(primaryTextColor, white, paletteDarkCharcoal),
                      GETTER(secondaryTextColor, white70, Shade{"161616"}), GETTER(accentColor, accent, accent),
                      GETTER(accentAlternateColor, accent, Shade{"008481"}),
                      GETTER(statusTextColor, Shade{"000000"}, white),
                      GETTER(cellHighlightBackgroundColor, Shade{"646464"}, Shade{"F5F5F5"}),
                      GETTER(popoverViewBackgroundColor, Shade{"000000"}, Shade{"F5F5F5"}),
                      GETTER(imageBackgroundColor, Shade{"161616"}, Shade{"F5F5F5"}),
                      GETTER(primaryTextColorWithTumboDarkGrey, white, Shade{"4D4D4D"}),
                      GETTER(secondaryTextColorWithTumboDarkGrey, white70, Shade{"4D4D4D"}),
                      GETTER(secondaryTextColorWithDarkCharcoal, white70, paletteDarkCharcoal),
                      GETTER(popOverDropDownButtonBackgroundColor, (Shade{"FFFFFF", 0.1}), Shade{"E6E6E6"}),
                      GETTER(popOverDropDownButtonBorderColor, (Shade{"FFFFFF", 0.2}), Shade{"E6E6E6"}),
                      GETTER(popOverDropDownChevronColor, accent, paletteDarkCharcoal)),
    [](const auto& info) { return info.param.name; });
#undef GETTER

TEST(BrandTheme, GradientGettersGiveThePresetsInOrder) {
    const VelkBrandTheme dark = VelkBrandTheme::defaultTheme, light = VelkBrandTheme::light;
    EXPECT_EQ(shades(dark.cellBackgroundDarkenColor()),
              (std::vector<Shade>{darkCharcoal, darkCharcoal, darkCharcoal, {"000000", 0.7}}));
    EXPECT_EQ(shades(light.cellBackgroundDarkenColor()), (std::vector<Shade>{white, white, {"FFFFFF", 0.7}}));
    EXPECT_EQ(shades(dark.cellCollapsedGradientColors()), (std::vector<Shade>{{"202020", 0.0}, darkCharcoal}));
    EXPECT_EQ(shades(light.cellCollapsedGradientColors()),
              (std::vector<Shade>{{"FFFFFF", 0.0}, {"FFFFFF", 0.8}, white}));
}

TEST(BrandTheme, DerivedGettersFollowTheirBaseOnTheDefaultTheme) {
    const VelkBrandTheme dark = VelkBrandTheme::defaultTheme;
    EXPECT_EQ(dark.primaryTextColorWithTumboDarkGrey(), dark.primaryTextColor());
    EXPECT_EQ(dark.secondaryTextColorWithTumboDarkGrey(), dark.secondaryTextColor());
    EXPECT_EQ(dark.secondaryTextColorWithDarkCharcoal(), dark.secondaryTextColor());
    EXPECT_EQ(dark.popOverDropDownChevronColor(), dark.accentColor());
    EXPECT_EQ(dark.accentColor(), VelkBrandTheme(VelkBrandTheme::light).accentColor());
}

TEST(BrandTheme, ComparesAndHashesByCase) {
    std::unordered_set<VelkBrandTheme> themes{VelkBrandTheme::defaultTheme, VelkBrandTheme::light,
                                              VelkBrandTheme::light};
    EXPECT_EQ(themes.size(), 2u);
    EXPECT_NE(VelkBrandTheme(VelkBrandTheme::defaultTheme), VelkBrandTheme(VelkBrandTheme::light));
}

struct NameCase {
    std::string text;
    VelkBrandThemeCase theme;
};
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class BrandThemeFromText : public ::testing::TestWithParam<NameCase> {};

TEST_P(BrandThemeFromText, LightInAnyCaseElseTheDefault) {
    EXPECT_EQ(toVelkBrandTheme(GetParam().text), VelkBrandTheme(GetParam().theme));
}

INSTANTIATE_TEST_SUITE_P(Cases, BrandThemeFromText,
                         ::testing::Values(NameCase{"light", VelkBrandTheme::light},
                                           NameCase{"LIGHT", VelkBrandTheme::light},
                                           NameCase{"LiGhT", VelkBrandTheme::light},
                                           NameCase{"", VelkBrandTheme::defaultTheme},
                                           NameCase{"dark", VelkBrandTheme::defaultTheme},
                                           NameCase{"lighter", VelkBrandTheme::defaultTheme},
                                           NameCase{" light", VelkBrandTheme::defaultTheme},
                                           NameCase{"light\n", VelkBrandTheme::defaultTheme}),
                         [](const auto& info) { return "text" + std::to_string(info.index); });

// The heading table, the same for both themes.
struct StyleCase {
    std::string name;
    VelkTovixHeadingStyle style;
    std::optional<bool> isRegularWidth;
    Name expected;
};
void PrintTo(const StyleCase& c, std::ostream* os) {
    *os << c.name;
}

class BrandThemeTitleStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(BrandThemeTitleStyle, ByHeadingAndWidth) {
    for (auto theme : {VelkBrandTheme::defaultTheme, VelkBrandTheme::light})
        EXPECT_EQ(VelkBrandTheme(theme).titleStyle(GetParam().style, GetParam().isRegularWidth),
                  GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrandThemeTitleStyle,
    ::testing::Values(StyleCase{"Heading1Regular", VelkTovixHeadingStyle::Heading1, true, Name::headlineXLarge},
                      StyleCase{"Heading1Compact", VelkTovixHeadingStyle::Heading1, false, Name::headlineLarge},
                      StyleCase{"Heading2Regular", VelkTovixHeadingStyle::Heading2, true, Name::headlineLarge},
                      StyleCase{"Heading2Compact", VelkTovixHeadingStyle::Heading2, false, Name::headlineSmall}),
    [](const auto& info) { return info.param.name; });

// A delegate that keeps a window, or none.
class WindowDelegate : public platform::ui::ApplicationDelegate {
public:
    std::shared_ptr<platform::ui::Window> kept;
    std::shared_ptr<platform::ui::Window> window() const override { return kept; }
};

class BrandThemeWindowWidth : public platform::ui::tests::UiTest {
protected:
    static std::pair<Name, Name> styles() {
        const VelkBrandTheme theme = VelkBrandTheme::light;
        return {theme.titleStyle(VelkTovixHeadingStyle::Heading1), theme.titleStyle(VelkTovixHeadingStyle::Heading2)};
    }
    void useDelegate(std::optional<platform::ui::EnvironmentPreset> windowPreset) {
        auto delegate = std::make_shared<WindowDelegate>();
        if (windowPreset) {
            useEnvironment(*windowPreset);
            delegate->kept = platform::ui::Window::create();
        }
        platform::ui::Application::shared()->setDelegate(delegate);
    }
    const std::pair<Name, Name> regular{Name::headlineXLarge, Name::headlineLarge};
    const std::pair<Name, Name> compact{Name::headlineLarge, Name::headlineSmall};
};

TEST_F(BrandThemeWindowWidth, NoDelegateCountsAsCompact) {
    EXPECT_EQ(styles(), compact);
}

TEST_F(BrandThemeWindowWidth, ADelegateWithoutAWindowCountsAsCompact) {
    useEnvironment(platform::ui::EnvironmentPreset::tablet);
    useDelegate(std::nullopt);
    EXPECT_EQ(styles(), compact);
}

TEST_F(BrandThemeWindowWidth, ARegularWindowGivesTheLargerStyles) {
    useDelegate(platform::ui::EnvironmentPreset::tablet);
    EXPECT_EQ(styles(), regular);
    // A given width wins over the window.
    EXPECT_EQ(VelkBrandTheme(VelkBrandTheme::defaultTheme).titleStyle(VelkTovixHeadingStyle::Heading2, false),
              Name::headlineSmall);
}

TEST_F(BrandThemeWindowWidth, ACompactWindowGivesTheSmallerStyles) {
    useDelegate(platform::ui::EnvironmentPreset::tabletSplitView);
    EXPECT_EQ(styles(), compact);
    platform::ui::Environment::shared()->applyPreset(platform::ui::EnvironmentPreset::tablet);
    runUntilIdle();
    EXPECT_EQ(styles(), regular); // read at each call
}

} // namespace
} // namespace brand_theme_tests
} // namespace tovix::tests
