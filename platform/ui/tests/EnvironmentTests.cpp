/*
 * Checks that the shared environment, its screen and its windows stay in step when a preset or a
 * single setting changes. A preset switch goes through a commit that resizes and lays out the
 * windows, then tells views about new traits, then observers; an installed driver can wrap that
 * commit. Settings and battery changes are checked through the notifications they post. The cases
 * that count posts install a notification center of their own before they change anything, so that
 * what they count comes from their own changes.
 */
#include "platform/ui/Environment.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/ConstraintMaker.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace {

using namespace platform::ui;
using platform::notifications::Notification;
using platform::notifications::NotificationCenter;
using SC = UserInterfaceSizeClass;
using Strings = std::vector<std::string>;

class UiEnvironmentTest : public platform::ui::tests::UiTest {};

// What one preset must give; width is the window's width in points, which in a split view can be
// less than the screen's.
struct PresetCase {
    EnvironmentPreset preset;
    double width;
    UserInterfaceIdiom idiom;
    SC horizontal, vertical;
    InterfaceOrientation orientation;
};
// Names the preset in failure output instead of printing the struct's bytes.
void PrintTo(const PresetCase& c, std::ostream* os) {
    *os << name(c.preset);
}

class PresetTest : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetTest, SwitchingGivesConsistentTraitsScreenAndWindow) {
    const auto& c = GetParam();
    auto env = Environment::shared();
    // Created before the switches, so the checks below show that an existing window is resized,
    // not just that a new one starts out right.
    auto window = Window::create();
    window->makeKeyAndVisible();
    // From every other preset, so that no value is left from the one before.
    for (auto from : {EnvironmentPreset::phonePortrait, EnvironmentPreset::tablet,
                      EnvironmentPreset::phoneLandscape, EnvironmentPreset::tabletSplitView}) {
        // The list includes the tested preset itself, so one round applies it twice in a row and
        // must read the same.
        env->applyPreset(from);
        env->applyPreset(c.preset);
        const TraitCollection t = env->traitCollection();
        EXPECT_EQ(env->preset(), c.preset);
        EXPECT_EQ(window->frame().width(), c.width);
        EXPECT_EQ(env->windowFrame(), window->frame());
        EXPECT_EQ(t.userInterfaceIdiom, c.idiom);
        EXPECT_EQ(t.horizontalSizeClass, c.horizontal);
        EXPECT_EQ(t.verticalSizeClass, c.vertical);
        EXPECT_EQ(t.displayScale, env->mainScreen()->scale());
        EXPECT_EQ(env->interfaceOrientation(), c.orientation);
        EXPECT_EQ(window->traitCollection(), t);
        EXPECT_EQ(View::create()->traitCollection(), t); // a view in no window reads the environment
        EXPECT_EQ(window->safeAreaInsets(), env->safeAreaInsets());
        // A tablet's width class follows the window: compact in the narrow side of a split.
        if (c.idiom == UserInterfaceIdiom::pad) {
            // Compares two truths, so it covers both sides: at 834 the class is regular and the
            // width is over the limit, at 320 neither holds.
            EXPECT_EQ(t.horizontalSizeClass == SC::regular, window->frame().width() >= 678);
        }
        // The screen is never narrower than the window; portrait screens are taller than wide.
        EXPECT_GE(env->mainScreen()->bounds().width(), window->frame().width());
        // Also an equality of truths: in landscape both sides must be false.
        EXPECT_EQ(env->mainScreen()->bounds().height() > env->mainScreen()->bounds().width(),
                  c.orientation == InterfaceOrientation::portrait);
        // Native bounds are in pixels and don't turn with the interface. Their width is the
        // screen's shorter side times the scale, and in landscape that shorter side is the height.
        EXPECT_EQ(env->mainScreen()->nativeBounds().width(),
                  std::min(env->mainScreen()->bounds().width(), env->mainScreen()->bounds().height()) *
                      env->mainScreen()->scale());
    }
    // The name must lead back to the same preset.
    EXPECT_EQ(environmentPresetNamed(name(c.preset)), c.preset);
}

INSTANTIATE_TEST_SUITE_P(
    Presets, PresetTest,
    ::testing::Values(PresetCase{EnvironmentPreset::phonePortrait, 390, UserInterfaceIdiom::phone,
                                 SC::compact, SC::regular, InterfaceOrientation::portrait},
                      PresetCase{EnvironmentPreset::phoneLandscape, 844, UserInterfaceIdiom::phone,
                                 SC::compact, SC::compact, InterfaceOrientation::landscapeRight},
                      PresetCase{EnvironmentPreset::tablet, 834, UserInterfaceIdiom::pad, SC::regular,
                                 SC::regular, InterfaceOrientation::portrait},
                      PresetCase{EnvironmentPreset::tabletSplitView, 320, UserInterfaceIdiom::pad,
                                 SC::compact, SC::regular, InterfaceOrientation::portrait}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter's name, so
        // "tablet split view" becomes "tablet_split_view".
        std::string n(name(info.param.preset));
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(UiEnvironmentTest, DefaultWidthSwitchCommitsLaysOutThenTellsViewsThenObservers) {
    Strings log;
    // A local struct can't use the variables of the function around it, so the log is passed in as
    // a pointer.
    struct Probe : View {
        Strings* log = nullptr;
        void layoutSubviews() override {
            View::layoutSubviews();
            log->push_back("layout width " + std::to_string(static_cast<int>(bounds().width())));
        }
        // Called after the switch has taken effect: previous holds the old traits, while
        // traitCollection() already returns the new ones.
        void traitCollectionDidChange(const TraitCollection& previous) override {
            log->push_back(std::string("traits ") + (previous.isRegularWidth() ? "regular" : "compact") +
                           " -> " + (traitCollection().isRegularWidth() ? "regular" : "compact"));
        }
    };
    auto env = Environment::shared();
    // Starts from 834 points and a regular width, so that the switch to 320 changes both the size
    // and the class.
    env->applyPreset(EnvironmentPreset::tablet);
    auto window = Window::create();
    window->makeKeyAndVisible();
    auto probe = std::make_shared<Probe>();
    // Set before the view joins the window, because layoutSubviews() writes through the pointer
    // without checking it.
    probe->log = &log;
    window->addSubview(probe);
    // Pinned to all edges, the probe takes the window's width, which makes its layout entry show
    // the new size.
    probe->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // Lets the layout caused by the setup finish and then drops its entries, so the log holds the
    // switch alone.
    runUntilIdle();
    log.clear();
    // Reads the preset from the environment itself, which shows that it is already the new one
    // when observers are told.
    env->addObserver([&](const EnvironmentChange& change) {
        log.push_back("observer " + std::to_string(static_cast<int>(change.oldSize.width)) + " -> " +
                      std::to_string(static_cast<int>(change.newSize.width)) + " " +
                      std::string(env->preset() ? name(*env->preset()) : "none"));
    });
    // The queue isn't run again before the check, so layout, traits and observers must all be
    // done, in that order, by the time applyPreset() returns.
    env->applyPreset(EnvironmentPreset::tabletSplitView);
    EXPECT_EQ(log, (Strings{"layout width 320", "traits regular -> compact",
                            "observer 834 -> 320 tablet split view"}));
}

TEST_F(UiEnvironmentTest, AnInstalledDriverRunsAroundTheCommit) {
    Strings log;
    auto env = Environment::shared();
    auto window = Window::create();
    // The driver decides when the change takes effect. The change already describes the new traits
    // on entry, but the window keeps its old frame of 390 until commit() is called and has 834
    // right after it.
    env->setTransitionDriver([&](const EnvironmentChange& change, const Environment::Commit& commit) {
        log.push_back(std::string("before: window ") +
                      std::to_string(static_cast<int>(window->frame().width())) +
                      (change.newTraits.isRegularWidth() ? " to regular" : " to compact"));
        commit();
        commit(); // a second commit does nothing
        log.push_back("after: window " + std::to_string(static_cast<int>(window->frame().width())));
    });
    env->applyPreset(EnvironmentPreset::tablet);
    EXPECT_EQ(log, (Strings{"before: window 390 to regular", "after: window 834"}));
}

TEST_F(UiEnvironmentTest, ContentSizeChangePostsTheNewCategoryAndUpdatesTraits) {
    auto env = Environment::shared();
    auto center = NotificationCenter::create();
    env->setNotificationCenter(center);
    Strings posted;
    // A value that is missing or not a string is logged as "?", so the comparison below fails with
    // a readable entry.
    auto token = center->addObserver(
        std::string(Environment::contentSizeCategoryDidChangeNotification),
        [&](const Notification& n) { posted.push_back(n.userInfo["newValue"].asString().value_or("?")); });
    // Created before the change, so the last check shows that an existing window picks up the new
    // category.
    auto window = Window::create();
    EXPECT_EQ(env->preferredContentSizeCategory(), ContentSizeCategory::large);
    env->setPreferredContentSizeCategory(ContentSizeCategory::accessibilityLarge);
    env->setPreferredContentSizeCategory(ContentSizeCategory::accessibilityLarge); // unchanged: no post
    EXPECT_EQ(posted, (Strings{"accessibilityLarge"}));
    EXPECT_EQ(window->traitCollection().preferredContentSizeCategory,
              ContentSizeCategory::accessibilityLarge);
}

// Walks the list in its own order. Comparing neighbours is enough to show that it rises without
// duplicates, and each name must lead back to its category.
TEST_F(UiEnvironmentTest, ContentSizeCategoriesAreOrderedWithFiveAccessibilitySizes) {
    int accessibility = 0;
    for (std::size_t i = 0; i < allContentSizeCategories.size(); ++i) {
        const auto c = allContentSizeCategories[i];
        // The bool counts as 0 or 1, so the sum is the number of accessibility sizes.
        accessibility += isAccessibilityCategory(c);
        EXPECT_EQ(contentSizeCategoryNamed(name(c)), c);
        if (i > 0) {
            EXPECT_LT(compare(allContentSizeCategories[i - 1], c), 0);
        }
    }
    EXPECT_EQ(accessibility, 5);
    // The largest ordinary size is still not an accessibility size.
    EXPECT_FALSE(isAccessibilityCategory(ContentSizeCategory::extraExtraExtraLarge));
    // An unknown name gives no value; it doesn't fall back to a default category.
    EXPECT_EQ(contentSizeCategoryNamed("huge"), std::nullopt);
}

} // namespace

namespace platform::ui {
// Found by argument-dependent lookup, so a case prints as the setting's name; local to this file.
static void PrintTo(AccessibilitySetting setting, std::ostream* os) {
    *os << name(setting);
}
} // namespace platform::ui

namespace {

class AccessibilitySettingTest : public platform::ui::tests::UiTest,
                                 public ::testing::WithParamInterface<AccessibilitySetting> {};

TEST_P(AccessibilitySettingTest, EachChangePostsItsOwnNotificationOnce) {
    auto env = Environment::shared();
    auto center = NotificationCenter::create();
    env->setNotificationCenter(center);
    Strings posted;
    // No name means notifications of any name are logged, so a stray post for another setting
    // would fail the comparison too.
    auto token = center->addObserver(std::nullopt, [&](const Notification& n) { posted.push_back(n.name); });
    const auto setting = GetParam();
    EXPECT_EQ(env->isOn(setting), defaultValue(setting));
    // Setting the value it already has must stay silent. Only the flip on the next line may post,
    // which leaves exactly one name in the log.
    env->set(setting, defaultValue(setting)); // no change
    env->set(setting, !defaultValue(setting));
    EXPECT_EQ(env->isOn(setting), !defaultValue(setting));
    EXPECT_EQ(posted, (Strings{std::string(notificationName(setting))}));
    // Flipping one setting must leave the others at their defaults.
    for (auto other : allAccessibilitySettings)
        if (other != setting) {
            EXPECT_EQ(env->isOn(other), defaultValue(other)) << name(other);
        }
}

// Takes its cases from the list of settings, so a setting added there is tested without a change
// here.
INSTANTIATE_TEST_SUITE_P(Settings, AccessibilitySettingTest, ::testing::ValuesIn(allAccessibilitySettings),
                         [](const auto& info) { return std::string(name(info.param)); });

TEST_F(UiEnvironmentTest, BatteryReadsUnknownUntilMonitoringIsOn) {
    auto env = Environment::shared();
    auto center = NotificationCenter::create();
    env->setNotificationCenter(center);
    int posts = 0;
    auto token = center->addObserver(std::nullopt, [&](const Notification&) { ++posts; });
    // The values are kept although monitoring is off. Until it is turned on, readers get -1 and
    // unknown, and nothing is posted.
    env->setBattery(0.5f, platform::BatteryState::charging);
    EXPECT_EQ(env->batteryLevel(), -1.0f);
    EXPECT_EQ(env->batteryState(), platform::BatteryState::unknown);
    EXPECT_EQ(posts, 0);
    env->setBatteryMonitoringEnabled(true);
    // The level set earlier shows up without being set again.
    EXPECT_EQ(env->batteryLevel(), 0.5f);
    // Only the level differs, since the state was charging before. The total of one post also
    // shows that turning monitoring on posted nothing by itself.
    env->setBattery(0.4f, platform::BatteryState::charging);
    EXPECT_EQ(posts, 1); // the level only
}

} // namespace
