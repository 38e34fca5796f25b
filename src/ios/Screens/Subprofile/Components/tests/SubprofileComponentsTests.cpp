/*
 * Checks the numbers of SubprofileLayout against a table of size classes, widths and text sizes,
 * then the small shared parts of the sub-profile screens: the consent label, the policy button,
 * the links and one colour. The layout reads global window state as well as its arguments, so the
 * table test installs an environment and a key window before it builds one. The links test changes
 * the shared deployment settings and puts them back itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileLayout.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"

namespace tovix::tests {
namespace {

using platform::ui::ContentSizeCategory;
using platform::ui::EnvironmentPreset;
using platform::ui::TraitCollection;
using platform::ui::UserInterfaceSizeClass;
using Item = SubprofileLayout::ItemViewLayout;

// The metrics past the content's inset.
struct Grid {
    // The inset is compared with both inputFieldInset and buttonInset, which the layout derives by
    // the same formula.
    double inputFieldInset, buttonWidth, titleSpacing;
    platform::ui::Size itemSize;
    double horizontalSpacing, verticalSpacing;
    int columns;
    Item item;
    double avatar, ctaSpacing;
};
// A compact width's: a 428-point column of two.
const Grid kPhoneGrid{0, 428, 27, {104, 150}, 24, 24, 2, Item::vertical, 80, 16};

struct LayoutCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores, as GoogleTest requires.
    std::string name;
    EnvironmentPreset preset; // the key window's orientation and safe area
    // Size class, text size and width go to the layout directly and are not taken from the preset,
    // so a phone preset can serve a regular-width case.
    UserInterfaceSizeClass sizeClass;
    ContentSizeCategory category;
    double width;
    double contentInset;
    Grid grid;
};
// GoogleTest finds this overload by the argument's type and prints the case's name on a failure
// instead of the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class SubprofileLayoutTest : public platform::ui::tests::UiTest,
                             public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SubprofileLayoutTest, MetricsFollowSizeClassWidthAndTextSize) {
    const auto& c = GetParam();
    // The environment has to be in place before the window is made and the layout built, because
    // the expected title spacing and field width depend on its orientation.
    platform::ui::Environment::setShared(platform::ui::Environment::create(c.preset));
    auto window = platform::ui::Window::create();
    window->makeKeyAndVisible();
    TraitCollection traits;
    traits.horizontalSizeClass = c.sizeClass;
    traits.preferredContentSizeCategory = c.category;
    SubprofileLayout layout(traits, c.width);
    const auto& g = c.grid;
    EXPECT_DOUBLE_EQ(layout.contentInset, c.contentInset);
    EXPECT_DOUBLE_EQ(layout.inputFieldInset, g.inputFieldInset);
    EXPECT_DOUBLE_EQ(layout.buttonInset, g.inputFieldInset);
    EXPECT_DOUBLE_EQ(layout.buttonWidth, g.buttonWidth);
    EXPECT_DOUBLE_EQ(layout.titleLabelBottomSpacing, g.titleSpacing);
    EXPECT_EQ(layout.itemSize, g.itemSize);
    EXPECT_DOUBLE_EQ(layout.itemHorizontalSpacing, g.horizontalSpacing);
    EXPECT_DOUBLE_EQ(layout.itemVerticalSpacing, g.verticalSpacing);
    EXPECT_EQ(layout.numberOfItemColumn, g.columns);
    EXPECT_EQ(layout.itemViewLayout, g.item);
    EXPECT_EQ(layout.avatarImageSize, (platform::ui::Size{g.avatar, g.avatar}));
    EXPECT_DOUBLE_EQ(layout.ctaButtonSpacing, g.ctaSpacing);
    EXPECT_EQ(layout.titleTextStyle, plume::PlumeTextStyleName::headlineLarge);
}

constexpr auto compact = UserInterfaceSizeClass::compact;
constexpr auto regular = UserInterfaceSizeClass::regular;
constexpr auto large = ContentSizeCategory::large;
// The first text sizes past extraExtraExtraLarge are the accessibility ones, so this value takes
// the layout's large-text branch while large stays in the grid.
constexpr auto huge = ContentSizeCategory::accessibilityMedium;

// The insets follow from centring: (528 - 428) / 2 = 50, (820 - 540) / 2 = 140 and (1180 - 540) /
// 2 = 320. In regular widths the fields sit (540 - 343) / 2 = 98.5 in, or (540 - 432) / 2 = 54 in
// landscape. Item widths are the avatar plus 24, so 104 or 124. The 428 and extraExtraExtraLarge
// cases sit exactly on a limit and pin which side it belongs to.
INSTANTIATE_TEST_SUITE_P(
    Screens, SubprofileLayoutTest,
    ::testing::Values(LayoutCase{"PhoneTwoColumns", EnvironmentPreset::phonePortrait, compact, large, 390, 16,
                                 kPhoneGrid},
                      LayoutCase{"ContainerAsWideAsTheColumnKeeps16", EnvironmentPreset::phonePortrait,
                                 compact, large, 428, 16, kPhoneGrid},
                      LayoutCase{"WideCompactCentresTheColumn", EnvironmentPreset::phonePortrait, compact,
                                 large, 528, 50, kPhoneGrid},
                      LayoutCase{"NoSizeClassCountsAsCompact", EnvironmentPreset::phonePortrait,
                                 UserInterfaceSizeClass::unspecified, large, 390, 16, kPhoneGrid},
                      LayoutCase{"TabletPortraitFiveColumns", EnvironmentPreset::tablet, regular, large, 820,
                                 140, Grid{98.5, 343, 92, {124, 250}, 10, 24, 5, Item::vertical, 100, 40}},
                      LayoutCase{"TabletLandscape", EnvironmentPreset::phoneLandscape, regular, large, 1180,
                                 320, Grid{54, 432, 55, {124, 250}, 10, 24, 5, Item::vertical, 100, 40}},
                      LayoutCase{"AccessibilityTextOneWideRow", EnvironmentPreset::tablet, regular, huge, 820,
                                 140, Grid{98.5, 343, 92, {540, 0}, 10, 36, 1, Item::horizontal, 100, 40}},
                      LayoutCase{"ExtraExtraExtraLargeIsStillAGrid", EnvironmentPreset::phonePortrait,
                                 compact, ContentSizeCategory::extraExtraExtraLarge, 390, 16, kPhoneGrid}),
    [](const auto& info) { return info.param.name; });

class SubprofileComponentsTest : public platform::ui::tests::UiTest {};

// Neither the traits nor the width enter the bottom inset, so default traits are enough here.
TEST_F(SubprofileComponentsTest, TheBottomInsetLeavesTheSafeAreaOut) {
    TraitCollection traits;
    // Must run before the window below becomes key; with no key window nothing is taken off the
    // 40.
    EXPECT_DOUBLE_EQ(SubprofileLayout(traits, 390).contentBottomInset, 40) << "no key window";
    auto window = platform::ui::Window::create();
    window->makeKeyAndVisible();
    // The same arguments give 40 - 34 = 6 now, which also shows that the inset is read anew for
    // each layout.
    EXPECT_DOUBLE_EQ(SubprofileLayout(traits, 390).contentBottomInset, 6) << "34 of home indicator";
}

TEST_F(SubprofileComponentsTest, TheConsentNoticeIsANewLabelEachTime) {
    auto first = subprofilePrivacyLabel();
    auto second = subprofilePrivacyLabel();
    // Compares the pointers, not the texts: two calls must give two separate objects.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->text(), std::string(subprofilePrivacyNotice));
    EXPECT_EQ(first->numberOfLines(), 0);
    EXPECT_EQ(first->textAlignment(), platform::ui::TextAlignment::center);
    EXPECT_EQ(first->plumeTextStyleName(), plume::PlumeTextStyleName::utility);
    EXPECT_EQ(first->textColor(), platform::ui::Color::white().withAlphaComponent(0.6));
}

TEST_F(SubprofileComponentsTest, ThePrivacyButtonIsAnUnpaddedAccentLink) {
    auto button = initSubprofilePrivacyButton("View Policy");
    button->layoutIfNeeded();
    EXPECT_EQ(button->titleStyle(), plume::PlumeTextStyleName::utilityHeading);
    EXPECT_TRUE(button->paddingRule().isNone());
    EXPECT_EQ(button->titleLabel()->text(), "View Policy");
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::tovixTovixAccent());
}

// One data source is asked before and after the host changes, so the test fails if the links are
// fixed when the source is constructed.
TEST_F(SubprofileComponentsTest, LinksAndColours) {
    SubprofilePrivacyLinkDataSource links;
    EXPECT_EQ(links.privacyLink().path, "https://www.velk.example/privacy");
    EXPECT_EQ(links.supportLink().path, "http://www.velk.example/tovixsupport");
    auto settings = VelkDeploymentSettings::current();
    // A copy is edited so that the untouched settings remain at hand for the restore below.
    auto changed = settings;
    changed.makerWebHost = "maker.test";
    VelkDeploymentSettings::setCurrent(changed);
    EXPECT_EQ(links.privacyLink().path, "https://maker.test/privacy");
    // The settings are shared, so leaving the test host in place would reach later tests. The
    // checks above are EXPECT, not ASSERT, so a failed one still gets to this line.
    VelkDeploymentSettings::setCurrent(settings);
    EXPECT_EQ(UIColor::Subprofile::avatarDimmed(), UIColor::fromHexString("4D4A4A", 0.6));
}

} // namespace
} // namespace tovix::tests
