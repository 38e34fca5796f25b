/*
 * Checks the values that the theme, text-size and device mix-ins work out from stored preferences
 * and from the current environment. Most tests change the environment, window or delegate while
 * one object stays alive, and then read it again to show that nothing is cached. Scaling is tested
 * in two parts: first the step for each category under a large explicit limit, then the default
 * limit taken from the key window. Device readings are tested both without a window and with one,
 * because the fallback differs between phone and tablet.
 */
#include <gtest/gtest.h>

#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Protocols/TextSizeScaling.hpp"
#include "src/ios/Protocols/VelkDeviceAccessible.hpp"
#include "src/ios/Protocols/tests/ProtocolsTestSupport.hpp"

namespace tovix {
namespace {

namespace ui = platform::ui;
using protocolstest::ProtocolsTest;
using C = ui::ContentSizeCategory;

struct PlainThemed : VelkThemeable {};
// Overrides the getter and stores nothing through the setter, so theme() gives light only if it
// goes through the virtual preferredTheme().
struct OwnField : VelkThemeable {
    std::optional<VelkBrandTheme> preferredTheme() const override { return VelkBrandTheme::light; }
};

TEST_F(ProtocolsTest, ThemeIsTheStoredPreferenceElseTheDefault) {
    PlainThemed object;
    EXPECT_FALSE(object.preferredTheme());
    EXPECT_EQ(object.theme(), VelkBrandTheme::defaultTheme);
    object.setPreferredTheme(VelkBrandTheme::light);
    EXPECT_EQ(object.preferredTheme(), VelkBrandTheme::light);
    EXPECT_EQ(object.theme(), VelkBrandTheme::light);
    // Setting no value removes the preference, so theme() falls back to the default again and does
    // not keep light.
    object.setPreferredTheme(std::nullopt);
    EXPECT_FALSE(object.preferredTheme());
    EXPECT_EQ(object.theme(), VelkBrandTheme::defaultTheme);
    // A conformer's own field is read through the object.
    EXPECT_EQ(OwnField().theme(), VelkBrandTheme::light);
}

TEST_F(ProtocolsTest, TextSizeIsTheApplicationsReadAnew) {
    PlainThemed object;
    // The category is changed on the environment after the object was built, and the object is
    // never told, so it has to look the value up on each read.
    ui::Environment::shared()->setPreferredContentSizeCategory(C::large);
    EXPECT_EQ(object.preferredContentSizeCategory(), C::large);
    EXPECT_FALSE(object.isAccessibilityCategory());
    ui::Environment::shared()->setPreferredContentSizeCategory(C::accessibilityMedium);
    EXPECT_TRUE(object.isAccessibilityCategory());
}

struct StepCase {
    C category;
    double step;
};
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << ui::name(c.category);
}
class ScaleStepTable : public ::testing::TestWithParam<StepCase> {};
TEST_P(ScaleStepTable, StepAndScaledValueUnderAGenerousCap) {
    EXPECT_EQ(scaleStep(GetParam().category), GetParam().step);
    ui::TraitCollection traits;
    traits.preferredContentSizeCategory = GetParam().category;
    // Each step adds 20 percent of the base value: extraLarge (step 1) turns 100 into 120, and
    // step 8 turns it into 260. That is far below the limit of 1000 passed here, so the limit does
    // not affect the result. The comparison allows for rounding because 0.2 has no exact binary
    // form.
    EXPECT_FLOAT_EQ(scale(traits, 100, 1000), static_cast<float>(100 * (1 + 0.2 * GetParam().step)));
}
// Sizes up to large, and the unspecified one, share step 0, so text is never scaled below its base
// value. From extraLarge on, the step rises by one per category.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaleStepTable,
    ::testing::Values(StepCase{C::unspecified, 0}, StepCase{C::extraSmall, 0}, StepCase{C::small, 0},
                      StepCase{C::medium, 0}, StepCase{C::large, 0}, StepCase{C::extraLarge, 1},
                      StepCase{C::extraExtraLarge, 2}, StepCase{C::extraExtraExtraLarge, 3},
                      StepCase{C::accessibilityMedium, 4}, StepCase{C::accessibilityLarge, 5},
                      StepCase{C::accessibilityExtraLarge, 6}, StepCase{C::accessibilityExtraExtraLarge, 7},
                      StepCase{C::accessibilityExtraExtraExtraLarge, 8}),
    [](const auto& info) { return std::string(ui::name(info.param.category)); });

TEST_F(ProtocolsTest, ScaleCapsAtEightTenthsOfTheKeyWindowAndZeroWithoutOne) {
    ui::TraitCollection traits;
    traits.preferredContentSizeCategory = C::accessibilityLarge;
    // The default limit depends on the key window, so without one the result is 0 and not the
    // unscaled 100. This check has to come before the window is created.
    EXPECT_EQ(scale(traits, 100), 0.0f); // no key window
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    runUntilIdle();
    double width = window->frame().size.width;
    // accessibilityLarge is step 5, a factor of 2, so 100 becomes 200 unless 0.8 of the width is
    // smaller: a window 200 wide would give 160. The width is read from the window, so the check
    // holds for any preset.
    EXPECT_FLOAT_EQ(scale(traits, 100), static_cast<float>(std::min(200.0, 0.8 * width)));
    // The doubled value of 10 stays under the limit on any window at least 25 wide.
    EXPECT_FLOAT_EQ(scale(traits, 10), 20.0f);
}

TEST_F(ProtocolsTest, ForceRefreshRebuildsTheStyledTextAndKeepsNoTextAsNone) {
    auto label = plume::PlumeTextStyledLabel::create();
    label->setPlumeTextStyleName(plume::PlumeTextStyleName::button);
    // Refreshing a label that has no text must leave it without text, and not with an empty
    // string.
    forceRefresh(*label);
    EXPECT_FALSE(label->text());
    label->setText(std::string("Watch"));
    (void)label->attributedText();
    // The count is taken after the styled text has been read once, so the initial build is already
    // included and the increase of one below comes from forceRefresh.
    int builds = label->buildCount();
    forceRefresh(*label);
    (void)label->attributedText();
    EXPECT_EQ(label->text(), std::optional<std::string>("Watch"));
    EXPECT_EQ(label->buildCount(), builds + 1);
}

struct Device : VelkDeviceAccessible {};

// One of landscape and portrait is true in each row, so the two readings must stay opposites even
// when the orientation is unknown.
struct OrientationCase {
    const char* name;
    ui::EnvironmentPreset preset;
    bool keyWindow;
    bool landscape, portrait;
};
void PrintTo(const OrientationCase& c, std::ostream* os) {
    *os << c.name;
}
class Orientation : public ProtocolsTest, public ::testing::WithParamInterface<OrientationCase> {};
TEST_P(Orientation, UnknownCountsByIdiom) {
    // The preset is applied before the window is created, so the window comes up in that
    // environment.
    useEnvironment(GetParam().preset);
    if (GetParam().keyWindow) {
        auto window = ui::Window::create();
        window->makeKeyAndVisible();
        runUntilIdle();
    }
    Device device;
    EXPECT_EQ(device.isLandscape(), GetParam().landscape);
    EXPECT_EQ(device.isPortrait(), GetParam().portrait);
}
// The two tablet rows use the same preset and differ only in the window. Without one the tablet
// counts as landscape, and with one the actual portrait shape decides. A phone without a window
// counts as portrait.
INSTANTIATE_TEST_SUITE_P(Table, Orientation,
                         ::testing::Values(
                             OrientationCase{"phoneNoWindow", ui::EnvironmentPreset::phonePortrait, false, false, true},
                             OrientationCase{"tabletNoWindow", ui::EnvironmentPreset::tablet, false, true, false},
                             OrientationCase{"phonePortrait", ui::EnvironmentPreset::phonePortrait, true, false, true},
                             OrientationCase{"tabletPortrait", ui::EnvironmentPreset::tablet, true, false, true},
                             OrientationCase{"phoneLandscape", ui::EnvironmentPreset::phoneLandscape, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtocolsTest, DeviceReadingsFollowTheDelegatesWindowAndTheKeyWindow) {
    Device device;
    EXPECT_TRUE(device.isPhone());
    EXPECT_FALSE(device.isPad());
    EXPECT_FALSE(device.hasNotch());
    EXPECT_FALSE(device.isRegularWidth());
    // With no delegate window the width reads as 0, while the screen width below comes from the
    // main screen and needs no window.
    EXPECT_EQ(device.windowWidth(), 0);
    EXPECT_EQ(device.screenCount(), 1u);
    EXPECT_EQ(device.deviceScreenWidth(), ui::Environment::shared()->mainScreen()->bounds().size.width);

    auto delegate = std::make_shared<protocolstest::CoordinatorDelegate>();
    ui::Application::shared()->setDelegate(delegate);
    // The window is given to the delegate after the delegate was installed, and it is also made
    // key, so readings that use either route find the same window.
    delegate->window_ = ui::Window::create();
    delegate->window_->makeKeyAndVisible();
    runUntilIdle();
    EXPECT_EQ(device.windowWidth(), delegate->window_->frame().size.width);
    // The notch is judged by a bottom safe-area inset above 0, so the expected value follows the
    // window and not a fixed device.
    EXPECT_EQ(device.hasNotch(), delegate->window_->safeAreaInsets().bottom > 0);
    // The same device object and window are kept while the preset changes, so isPad() can turn
    // true only if the idiom is looked up again.
    ui::Environment::shared()->applyPreset(ui::EnvironmentPreset::tablet);
    runUntilIdle();
    EXPECT_TRUE(device.isPad()); // read anew
    EXPECT_EQ(device.isRegularWidth(), delegate->window_->traitCollection().isRegularWidth());
}

} // namespace
} // namespace tovix
