/*
 * Exercises the tiles of the profile picker and the rule for offering a "create" tile. The tile
 * tests build a view straight from a fixture profile, drive it through setters such as setEdit,
 * setImageSize and applyLayout, then read back its labels, constraints and layer. Layout numbers
 * are read from the constraints the views built, so no layout pass is run. The create rule is
 * checked on the view model alone, without views. Cases that differ only in data are
 * parameterised, and their case name becomes the test name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileItemViews.hpp"
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileWhosWatchingViewModel.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilityTraits;
using platform::ui::LayoutAttribute;
using platform::ui::LayoutAxis;
using platform::ui::TextAlignment;
using subprofiletest::profile;
using Item = SubprofileLayout::ItemViewLayout;

// Returns the constant of the first active constraint on the attribute that has no second item,
// which means a fixed size and not a relation to another view. Without a match it returns nullopt,
// which equals no number, so a missing constraint fails an EXPECT_EQ even where the expected value
// is 0.
std::optional<double> constant(const platform::ui::View& view, LayoutAttribute attribute) {
    for (const auto& c : view.builderConstraints()) {
        if (c->isActive() && c->firstAttribute() == attribute && c->secondItem().isEmpty()) {
            return c->constant();
        }
    }
    return std::nullopt;
}

struct LabelCase {
    std::string name;
    std::optional<std::string> displayName, avatarText;
    std::string label;
    // The tile's element key: its label as a key word.
    std::string key;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LabelCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.name;
}

class TileLabelTest : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(TileLabelTest, TheTileSpeaksItsNameAndAvatar) {
    const auto& c = GetParam();
    auto tile = SubprofileItemView::create(SubprofileItemViewModel(
        profile("u", {.displayName = c.displayName, .avatarAccessibilityText = c.avatarText})));
    EXPECT_EQ(tile->accessibilityLabel(), c.label);
    EXPECT_EQ(tile->elementKey(), c.key);
    EXPECT_TRUE(tile->isAccessibilityElement());
    EXPECT_TRUE(tile->accessibilityTraits().contains(AccessibilityTraits::button()));
    // Compares optionals, so the title has to be absent, not empty, when the profile has no name,
    // although the spoken label is then an empty string.
    EXPECT_EQ(tile->titleLabel()->text(), c.displayName);
}

// With both parts the label is the name, a comma without a space, then the avatar text plus "
// image". The key is that label in lower case with comma and spaces turned into hyphens:
// "Fran,Avatar 2 image" gives "fran-avatar-2-image". A missing part takes its comma with it, and
// with neither part no stray " image" remains.
INSTANTIATE_TEST_SUITE_P(
    Labels, TileLabelTest,
    ::testing::Values(LabelCase{"NameAndAvatar", "Fran", "Avatar 2", "Fran,Avatar 2 image", "fran-avatar-2-image"},
                      LabelCase{"NameOnly", "Fran", std::nullopt, "Fran", "fran"},
                      LabelCase{"AvatarOnly", std::nullopt, "Avatar 5", "Avatar 5 image", "avatar-5-image"},
                      LabelCase{"Neither", std::nullopt, std::nullopt, "", ""}),
    [](const auto& info) { return info.param.name; });

class TilesTest : public platform::ui::tests::UiTest {};

TEST_F(TilesTest, TheAvatarIsAskedAtOneHundredPointsTimesTheScale) {
    SubprofileItemViewModel model(
        profile("u", {.displayName = "Fran", .avatar = "https://images.velk.example/i/avatar-2.png"}));
    // An ASSERT, because the next lines dereference the URL and the test has to stop if there is
    // none.
    ASSERT_TRUE(model.avatarURL());
    // 100 points at a scale of 3 give 300. The fixture's own address does not contain "300", so
    // the text can only be found if the model put the size into the URL.
    EXPECT_NE(model.avatarURL()->absoluteString().find("300"), std::string::npos)
        << model.avatarURL()->absoluteString();
    EXPECT_FALSE(SubprofileItemViewModel(profile("u")).avatarURL()) << "no address, no URL";
}

TEST_F(TilesTest, EditModeShowsTheOverlayAndChangesTheHint) {
    auto tile = SubprofileItemView::create(SubprofileItemViewModel(profile("u", {.displayName = "Fran"})));
    // Has to run before any setEdit call, since it pins the state a new tile starts in: overlay
    // visible, although edit mode was never switched on.
    EXPECT_FALSE(tile->editIconOverlay()->isHidden()) << "shown until the first setEdit";
    EXPECT_EQ(tile->editIconOverlay()->backgroundColor(), UIColor::Subprofile::avatarDimmed());
    tile->setEdit(true);
    EXPECT_FALSE(tile->editIconOverlay()->isHidden());
    EXPECT_EQ(tile->accessibilityHint(), "Double tap to edit profile");
    tile->setEdit(false);
    EXPECT_TRUE(tile->editIconOverlay()->isHidden());
    EXPECT_EQ(tile->accessibilityHint(), "Double tap to select profile");
    EXPECT_EQ(constant(*tile->eidtIconImageView(), LayoutAttribute::width), 32);
    EXPECT_EQ(tile->titleLabel()->numberOfLines(), 3);
    EXPECT_FALSE(tile->stackView()->isUserInteractionEnabled());
    // The avatar keeps its real colours when the user turns on inverted colours.
    EXPECT_TRUE(tile->imageView()->accessibilityIgnoresInvertColors());
}

TEST_F(TilesTest, ImageSizeMakesACircle) {
    auto tile = SubprofileItemView::create(SubprofileItemViewModel(profile("u")));
    // The width constraint exists from the start with constant 0, so a tile takes its image size
    // only from setImageSize.
    EXPECT_EQ(constant(*tile->imageView(), LayoutAttribute::width), 0);
    // The second pass shows that a later size replaces the earlier one. The helper returns the
    // first active match, so an 80 constraint left active ahead of a new one would fail at 100.
    // The radius has to follow too: 80 gives 40 and 100 gives 50.
    for (double side : {80.0, 100.0}) {
        tile->setImageSize({side, side});
        EXPECT_EQ(constant(*tile->imageView(), LayoutAttribute::width), side);
        EXPECT_EQ(constant(*tile->imageView(), LayoutAttribute::height), side);
        EXPECT_EQ(tile->imageView()->layer()->cornerRadius(), side / 2);
    }
}

// One expected arrangement. createTile picks which of the two tile classes is built, so both are
// held to the same numbers for the same layout.
struct ArrangementCase {
    std::string name;
    bool createTile;
    Item layout;
    LayoutAxis axis;
    double spacing;
    TextAlignment alignment;
};
void PrintTo(const ArrangementCase& c, std::ostream* os) {
    *os << c.name;
}

class TileArrangementTest : public platform::ui::tests::UiTest,
                            public ::testing::WithParamInterface<ArrangementCase> {};

TEST_P(TileArrangementTest, TheLayoutSetsAxisSpacingAndAlignment) {
    const auto& c = GetParam();
    // Declared outside the branches because each tile is a local of its own branch. These pointers
    // keep the stack and the label alive for the checks after the tile has gone out of scope.
    std::shared_ptr<platform::ui::StackView> stack;
    std::shared_ptr<plume::PlumeTextStyledLabel> title;
    if (c.createTile) {
        auto tile = SubprofileCreateView::create();
        tile->applyLayout(c.layout);
        stack = tile->stackView();
        title = tile->titleLabel();
    } else {
        auto tile = SubprofileItemView::create(SubprofileItemViewModel(profile("u")));
        tile->applyLayout(c.layout);
        stack = tile->stackView();
        title = tile->titleLabel();
    }
    EXPECT_EQ(stack->axis(), c.axis);
    EXPECT_EQ(stack->spacing(), c.spacing);
    EXPECT_EQ(title->textAlignment(), c.alignment);
}

INSTANTIATE_TEST_SUITE_P(Arrangements, TileArrangementTest,
                         ::testing::Values(ArrangementCase{"ItemVertical", false, Item::vertical,
                                                           LayoutAxis::vertical, 8, TextAlignment::center},
                                           ArrangementCase{"ItemHorizontal", false, Item::horizontal,
                                                           LayoutAxis::horizontal, 24, TextAlignment::left},
                                           ArrangementCase{"CreateVertical", true, Item::vertical,
                                                           LayoutAxis::vertical, 8, TextAlignment::center},
                                           ArrangementCase{"CreateHorizontal", true, Item::horizontal,
                                                           LayoutAxis::horizontal, 24, TextAlignment::left}),
                         [](const auto& info) { return info.param.name; });

TEST_F(TilesTest, TheCreateTileIsARingWithAPlusOfSixtyTwoHundredths) {
    auto tile = SubprofileCreateView::create();
    EXPECT_EQ(tile->accessibilityLabel(), "Create a new profile");
    EXPECT_EQ(tile->accessibilityHint(), "Double tap to create profile");
    EXPECT_TRUE(tile->accessibilityTraits().contains(AccessibilityTraits::button()));
    // Zero lines means no limit, unlike the profile tile, which stops at three.
    EXPECT_EQ(tile->titleLabel()->numberOfLines(), 0);
    EXPECT_EQ(tile->ringView()->strokeColor(), platform::ui::Color::white());
    EXPECT_FALSE(tile->ringView()->isUserInteractionEnabled());
    tile->setImageSize({80, 80});
    EXPECT_EQ(constant(*tile->ringView(), LayoutAttribute::width), 80);
    // The profile tile rounds its image layer to half the side; here the radius stays 0 after
    // setImageSize.
    EXPECT_EQ(tile->ringView()->layer()->cornerRadius(), 0) << "the ring draws its own circle";
    bool found = false;
    // Searched by hand because the helper skips constraints that have a second item, and the plus
    // is sized relative to the ring. At a ring width of 80 the plus is 80 * 0.62 = 49.6 wide.
    for (const auto& c : tile->imageView()->builderConstraints()) {
        if (c->firstAttribute() == LayoutAttribute::width) {
            EXPECT_EQ(c->multiplier(), 0.62);
            EXPECT_TRUE(c->secondItem().refersTo(*tile->ringView()));
            found = true;
        }
    }
    // Without this flag the test would pass when the loop met no width constraint at all.
    EXPECT_TRUE(found);
}

TEST_F(TilesTest, ATapAnywhereReachesTheTile) {
    auto tile = SubprofileCreateView::create();
    int taps = 0;
    tile->addAction("count", platform::ui::ControlEvents::touchUpInside(), [&](auto&&...) { ++taps; });
    EXPECT_TRUE(tile->tap());
    EXPECT_EQ(taps, 1);
    // With interaction off, hit testing passes over the stack and its contents, so a touch on the
    // image or title lands on the tile itself.
    EXPECT_FALSE(tile->stackView()->isUserInteractionEnabled());
}

// hasAccount separates a null account from an account whose type is missing; accountType is
// ignored when it is false.
struct CreateCase {
    std::string name;
    std::optional<std::string> accountType;
    bool hasAccount;
    std::size_t subprofiles;
    bool offered;
};
void PrintTo(const CreateCase& c, std::ostream* os) {
    *os << c.name;
}

class CreateTileRuleTest : public ::testing::TestWithParam<CreateCase> {};

TEST_P(CreateTileRuleTest, OnlyAStandardAccountWithFewerThanFive) {
    const auto& c = GetParam();
    std::shared_ptr<subprofiletest::FixedAccount> account;
    if (c.hasAccount) {
        account = std::make_shared<subprofiletest::FixedAccount>();
        account->type = c.accountType;
    }
    std::vector<restkit::Subprofile> list;
    for (std::size_t i = 0; i < c.subprofiles; ++i) {
        // Each profile gets its own id, "u0", "u1" and so on, so the list holds no duplicates.
        list.push_back(profile("u" + std::to_string(i)));
    }
    SubprofileWhosWatchingViewModel model(list, account);
    EXPECT_EQ(model.canCreateNewSubprofile, c.offered);
    // The limit affects only the create tile: with five profiles all five still get an item.
    EXPECT_EQ(model.itemViewModels.size(), c.subprofiles);
}

// Four and five standing side by side fix the limit at its edge. The refused cases below them use
// a single profile, so the count cannot be what refuses them, only the account.
INSTANTIATE_TEST_SUITE_P(Accounts, CreateTileRuleTest,
                         ::testing::Values(CreateCase{"StandardWithFour", "Velk_Standard", true, 4, true},
                                           CreateCase{"StandardWithFive", "Velk_Standard", true, 5, false},
                                           CreateCase{"StandardWithNone", "Velk_Standard", true, 0, true},
                                           CreateCase{"KidAccount", "Velk_Kid", true, 1, false},
                                           CreateCase{"NoAccountType", std::nullopt, true, 1, false},
                                           CreateCase{"NoAccount", std::nullopt, false, 1, false}),
                         [](const auto& info) { return info.param.name; });

// A default-built model has neither list nor account, and has to offer nothing.
TEST(WhosWatchingEmptyModel, HasNoTilesAndNoCreateTile) {
    SubprofileWhosWatchingViewModel model;
    EXPECT_TRUE(model.itemViewModels.empty());
    EXPECT_FALSE(model.canCreateNewSubprofile);
}

using TilesDeathTest = TilesTest;

// The "threadsafe" style starts the test binary again for each death check instead of only
// forking. The expected message is a regular expression, hence the escaped parentheses.
TEST_F(TilesDeathTest, ArchivesAreRefused) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(SubprofileItemView::decode(platform::ui::Coder{}),
                 "init\\(coder:\\) has not been implemented");
    EXPECT_DEATH(SubprofileCreateView::decode(platform::ui::Coder{}),
                 "init\\(coder:\\) has not been implemented");
}

} // namespace
} // namespace tovix::tests
