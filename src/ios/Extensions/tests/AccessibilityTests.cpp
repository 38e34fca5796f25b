/*
 * Checks the accessibility helpers against the toolkit's headless application. Identifier strings
 * are compared with literal copies, screen-change posts are read back from the shared
 * AccessibilityBus, and settings are written to the shared Environment before the helpers read
 * them. Posts go through the main queue, so a test has to pump it with runUntilIdle or runUntil
 * before it looks at the bus. The identifier tests need no application and use plain GoogleTest
 * fixtures.
 */
#include <cctype>
#include <ostream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Label.hpp"
#include "src/ios/Extensions/AccessibilityIds.hpp"
#include "src/ios/Extensions/AccessibilitySupport.hpp"
#include "src/ios/Extensions/tests/AppAccessTestSupport.hpp"

using platform::ui::AccessibilityBus;
using platform::ui::AccessibilityNotification;
using platform::ui::ContentSizeCategory;
using tovix::AccessibilityIds;

namespace {
class Accessibility : public apptest::AppAccessTest {};

// member is the C++ name, used for failure output and the test name; value is what the code holds
// and expected is the literal it must equal.
struct IdCase {
    const char* member;
    std::string_view value;
    std::string_view expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// IdCase; a failure then prints the member's name.
void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.member;
}

class Identifiers : public ::testing::TestWithParam<IdCase> {};
} // namespace

TEST_P(Identifiers, AreExactLetterForLetter) {
    EXPECT_EQ(GetParam().value, GetParam().expected);
}

// Writes the member once and uses it twice, as text and as a value: ID(Player::closeButton,
// "closeButton") gives {"Player::closeButton", AccessibilityIds::Player::closeButton,
// "closeButton"}. Since #member keeps the spelling, a renamed member also renames its test.
#define ID(member, text)                                                                                     \
    IdCase {                                                                                                 \
#member, AccessibilityIds::member, text                                                              \
    }
INSTANTIATE_TEST_SUITE_P(
    Cases, Identifiers,
    ::testing::Values(
        ID(closeButton, "closeButton"), ID(TabSgmtCtlPrefix, "tab_segmented_control_"),
        ID(GlobalUIElements::tovixLogoImage, "tovixLogoImage"),
        ID(GlobalUIElements::mainMenuStandardCellIPrefix, "mainMenuItemCellPrefix_"),
        ID(GlobalUIElements::mainMenuHeadingCellPrefix, "mainMenuHeadingCellPrefix_"),
        ID(GlobalUIElements::loginButton, "loginButton"),
        ID(FeatureCard::pageControl, "featureCardPageControl"),
        ID(ProgramsAtoZ::showsAtoZIndexView, "showsAtoZIndexView"),
        ID(Yourtovix::recentlyViewed, "recentlyViewed"),
        ID(ParentalFilter::forgotYourPinButton, "forgottenYourPinButton"),
        ID(ParentalFilter::pinScreenTitle, "parentalFilterTitle"),
        ID(ParentalFilter::parentalFilterTitle, "parentalFilterTitle"),
        ID(ParentalFilter::filterInstruction, "filterInstructions"), ID(ParentalFilter::pin4, "pin4"),
        ID(ParentalFilter::forgottenPinTexts, "forgottenPinTexts"),
        ID(Settings::inAppSeetingsToggleSwitchPrefix, "inAppSeetingsToggleSwitchPrefix_"),
        ID(Show::videoCellPrefix, "videoCell_"), ID(Show::seriesHeaderPrefix, "seriesHeader_"),
        ID(Show::relatedShowPrefix, "relatedShow_"), ID(Search::textField, "search_textfield"),
        ID(Search::Result::prefix, "search_result_"),
        ID(Search::Result::categoryPrefix, "search_result_category_"),
        ID(Search::Empty::ctaTitle, "search_empty_cta_title"),
        ID(Search::EmptyWithFilter::ctaButton, "search_filter_empty_cta_button"),
        ID(Search::Error::button, "search_error_button"), ID(Browse::channelPrefix, "browse_channel_"),
        ID(Browse::categoryPrefix, "browse_category_"), ID(MainMenu::headingCellPrefix, "headingCell_"),
        ID(MainMenu::standardCellPrefix, "standardCell_"), ID(MainMenu::socialCell, "socialCell"),
        ID(Player::closeButton, "closeButton"), ID(Player::rewind15Button, "rewind15Button"),
        ID(Player::elapsedTime, "elapsedTime"), ID(Player::Autoplay::closeBtton, "autoPlayCloseButton"),
        ID(Player::Autoplay::playButton, "autoplayButton"),
        ID(Player::Autoplay::remainingTimeTitle, "remainingTimeTitle")),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, and the
        // names must differ within the suite. Erasing the colons turns Search::Result::prefix into
        // SearchResultprefix, and the scope that remains keeps Player::closeButton apart from the
        // top-level closeButton.
        std::string n = info.param.member;
        std::erase(n, ':');
        return n;
    });
#undef ID

TEST(IdentifiersTest, TheCastButtonIsFoundByItsClassName) {
    EXPECT_EQ(AccessibilityIds::GlobalUIElements::chromeCastButton, "CastButton");
}

TEST_F(Accessibility, TheScreenChangeIsPostedInALaterTurnAndMovesTheFocus) {
    auto view = platform::ui::View::create();
    auto label = platform::ui::Label::create();
    tovix::postAccessibilityScreenChangeNotificationFromMainThread(*view, label);
    // The bus is still empty after the call returns: the post waits on the main queue until it is
    // pumped.
    EXPECT_TRUE(AccessibilityBus::shared().posts().empty());
    runUntilIdle();
    const auto posts = AccessibilityBus::shared().posts(AccessibilityNotification::screenChanged);
    ASSERT_EQ(posts.size(), 1u);
    // A post holds its element weakly, so the test's own label pointer has to outlive this check.
    EXPECT_EQ(posts[0].element.lock(), label);
    EXPECT_EQ(AccessibilityBus::shared().focusedElement(), label);
}

TEST_F(Accessibility, TheScreenChangeAskedFromAnotherThreadIsPostedOnMain) {
    auto label = platform::ui::Label::create();
    auto view = platform::ui::View::create();
    // Joining first means the call has returned while the main queue was not being pumped; the
    // post can then only arrive through the runUntil below.
    std::thread([&] { tovix::postAccessibilityScreenChangeNotificationFromMainThread(*view, label); }).join();
    EXPECT_TRUE(runUntil([] { return !AccessibilityBus::shared().posts().empty(); }));
    EXPECT_EQ(AccessibilityBus::shared().focusedElement(), label);
}

namespace {
struct SizeCase {
    ContentSizeCategory category;
    bool aboveSmall;
};
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << platform::ui::name(c.category);
}
// Joins the application fixture with the parameter, because the category under test lives in the
// environment that the fixture makes fresh.
class LargerText : public Accessibility, public ::testing::WithParamInterface<SizeCase> {};
} // namespace

TEST_P(LargerText, CountsOnlyTheAccessibilitySizes) {
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(GetParam().category);
    auto view = platform::ui::View::create();
    EXPECT_EQ(tovix::isAccessibilityCategorySetAboveSmall(*view), GetParam().aboveSmall);
    const tovix::ViewAccessibilityEnvironment environment(view);
    // Asks again through a UIAccessibilityEnvironment reference, as a caller that knows only that
    // type would, and expects the same answer as from the free function.
    const tovix::UIAccessibilityEnvironment& asEnvironment = environment;
    EXPECT_EQ(asEnvironment.isAccessibilityCategorySetAboveSmall(), GetParam().aboveSmall);
}

// The cases sit on both sides of the boundary: extraExtraExtraLarge, large as it is, still counts
// as false, and accessibilityMedium is the first listed size that counts as true.
INSTANTIATE_TEST_SUITE_P(Cases, LargerText,
                         ::testing::Values(SizeCase{ContentSizeCategory::extraSmall, false},
                                           SizeCase{ContentSizeCategory::large, false},
                                           SizeCase{ContentSizeCategory::extraExtraExtraLarge, false},
                                           SizeCase{ContentSizeCategory::accessibilityMedium, true},
                                           SizeCase{ContentSizeCategory::accessibilityExtraExtraExtraLarge,
                                                    true}),
                         [](const auto& info) {
                             std::string n;
                             // Drops the characters GoogleTest refuses in a test name. The cast
                             // matters because std::isalnum is undefined for a negative char.
                             for (char c : platform::ui::name(info.param.category))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     n += c;
                             return n;
                         });

TEST_F(Accessibility, ACustomActionCarriesOneValueOfAnyType) {
    auto action = platform::ui::AccessibilityCustomAction::create(
        "Open", [](platform::ui::AccessibilityCustomAction&) { return true; });
    EXPECT_FALSE(tovix::userInfo(*action));
    // A type local to this test shows that the value need not be known to the helpers; its
    // defaulted == is what the comparison of the unboxed value uses.
    struct Item {
        std::string link;
        bool operator==(const Item&) const = default;
    };
    tovix::setUserInfo(*action, platform::AnyValue::box(Item{"/show/garden"}));
    ASSERT_TRUE(tovix::userInfo(*action));
    EXPECT_EQ(tovix::userInfo(*action)->as<Item>(), Item{"/show/garden"});
    // A second write replaces the first value, even one of another type.
    tovix::setUserInfo(*action, platform::AnyValue(std::string("other")));
    EXPECT_EQ(tovix::userInfo(*action), platform::AnyValue(std::string("other")));
    // The attached value is kept apart from the action's own userInfo, which must stay empty.
    EXPECT_TRUE(action->userInfo().empty());
    tovix::setUserInfo(*action, std::nullopt);
    EXPECT_FALSE(tovix::userInfo(*action));
}

TEST_F(Accessibility, TheDefaultProviderReadsTheSettingsAnew) {
    // One provider is asked before and after the settings change, so an implementation that read
    // them once at construction would fail the second half.
    const tovix::DefaultAccessibilityProvider provider;
    auto env = platform::ui::Environment::shared();
    EXPECT_FALSE(provider.isReduceMotionEnabled());
    EXPECT_TRUE(provider.isVideoAutoplayEnabled()); // the platform's default
    env->set(platform::ui::AccessibilitySetting::reduceMotionEnabled, true);
    env->set(platform::ui::AccessibilitySetting::videoAutoplayEnabled, false);
    EXPECT_TRUE(provider.isReduceMotionEnabled());
    EXPECT_FALSE(provider.isVideoAutoplayEnabled());
}
