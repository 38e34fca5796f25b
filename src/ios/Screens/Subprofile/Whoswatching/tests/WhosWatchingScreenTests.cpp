/*
 * Drives a real SubprofileWhosWatchingViewController inside a test window and checks what it
 * displays and what it reports back. A test normally calls show, which puts the screen on a
 * window, then setModel, which hands over a view model and runs a layout pass, and only then reads
 * tiles, labels or constraints. Taps and appearances end up as Intent values in a recording
 * delegate, so a test can compare the whole sequence at once. The fixture owns the delegate, the
 * screen and the window for the length of one test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"
#include "src/ios/Screens/Subprofile/Components/SubprofileComponents.hpp"
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileWhosWatchingViewController.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"

namespace tovix::tests {
namespace {

using platform::ui::EnvironmentPreset;
using platform::ui::LayoutAttribute;
using subprofiletest::profile;

struct Intent {
    // The defaults let a bare name such as {"create"} convert to a full Intent, which keeps both
    // the recorder and the expected lists short.
    Intent(std::string name, std::optional<std::string> uid = std::nullopt, bool editing = false)
        : name(std::move(name)), uid(std::move(uid)), editing(editing) {}
    std::string name;
    std::optional<std::string> uid;
    bool editing = false;
    // Compares name, uid and editing together, so a select of the right subprofile in the wrong
    // mode counts as a mismatch.
    bool operator==(const Intent&) const = default;
};
// GoogleTest uses this to print mismatches: a select of u0 in edit mode reads "select u0 editing",
// and an intent without a uid shows "-".
std::ostream& operator<<(std::ostream& os, const Intent& i) {
    return os << i.name << " " << i.uid.value_or("-") << (i.editing ? " editing" : "");
}

class RecordingDelegate final : public SubprofileWhosWatchingViewControllerDelegate {
public:
    // The controller argument is dropped, so a recorded dismissal says that it happened but not
    // for which controller.
    void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) override {
        intents.push_back({"dismissed"});
    }
    void didTapCreateSubprofile() override { intents.push_back({"create"}); }
    void didSelectSubprofile(const restkit::Subprofile& s, bool forEditting) override {
        intents.push_back({"select", s.uid(), forEditting});
    }
    void viewDidAppear() override { intents.push_back({"didAppear"}); }
    void viewWillAppear() override { intents.push_back({"willAppear"}); }
    void didTapPrivacyButton() override { intents.push_back({"privacy"}); }
    // Grows in call order and is not emptied by show or setModel, so a test that wants only its
    // own taps clears it first.
    std::vector<Intent> intents;
};

// A user record refresh that answers at once (with a failure: the screen view goes out anyway).
class ImmediateUserState final : public VelkUserStateUpdating {
public:
    // Runs the completion before returning, so the caller must cope with an answer that arrives
    // inside its own call.
    void updateUserState(Completion completion) override {
        ++refreshes;
        completion(platform::Result<std::shared_ptr<const profiles::ProfilesUser>, platform::Error>::failure(
            platform::Error::make("test", 1)));
    }
    int refreshes = 0;
};

// Uids and names follow the index: a count of 2 gives u0 named P0 and u1 named P1. Tests rely on
// this to know which uid a tile should report.
std::vector<restkit::Subprofile> subprofiles(std::size_t count) {
    std::vector<restkit::Subprofile> list;
    for (std::size_t i = 0; i < count; ++i) {
        list.push_back(profile("u" + std::to_string(i), {.displayName = "P" + std::to_string(i)}));
    }
    return list;
}

// There is no create flag on the model here. The choice goes in through the account type, and the
// grid and edit tests then look for the create tile accordingly.
SubprofileWhosWatchingViewModel model(std::size_t count, bool canCreate) {
    auto account = std::make_shared<subprofiletest::FixedAccount>();
    account->type = canCreate ? "Velk_Standard" : "Velk_Kid";
    return SubprofileWhosWatchingViewModel(subprofiles(count), account);
}

class WhosWatchingScreenTest : public platform::ui::tests::UiTest {
protected:
    // The delegate has to be set before the window becomes visible, because the first appearance
    // is reported while the screen is being shown. The updater is cleared so these tests run
    // without a user state refresh.
    void show(EnvironmentPreset preset = EnvironmentPreset::phonePortrait) {
        useEnvironment(preset);
        screen = SubprofileWhosWatchingViewController::create();
        screen->userStateUpdater = nullptr;
        screen->delegate = delegate;
        window = platform::ui::Window::create();
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        runUntilIdle();
    }
    void setModel(SubprofileWhosWatchingViewModel m) {
        screen->setViewModel(std::move(m));
        // The rows are rebuilt in a layout pass, so one is requested and the loop drained before
        // the caller looks at any tile.
        screen->view()->setNeedsLayout();
        runUntilIdle();
    }
    // The tiles of each row, in order.
    std::vector<std::vector<std::shared_ptr<platform::ui::View>>> rows() const {
        std::vector<std::vector<std::shared_ptr<platform::ui::View>>> out;
        for (const auto& row : screen->subprofileItemStackView()->arrangedSubviews()) {
            // The static cast holds only while each arranged subview of the outer stack is itself
            // a StackView, one per row.
            out.push_back(std::static_pointer_cast<platform::ui::StackView>(row)->arrangedSubviews());
        }
        return out;
    }
    // Finds a fixed size, meaning an active constraint with no second item. One that ties the view
    // to another view is skipped, and the first match wins. With no match the result is nullopt,
    // which compares unequal to any expected number, so a missing constraint fails the test.
    static std::optional<double> constant(const platform::ui::View& view, LayoutAttribute attribute) {
        for (const auto& c : view.builderConstraints()) {
            if (c->isActive() && c->firstAttribute() == attribute && c->secondItem().isEmpty()) {
                return c->constant();
            }
        }
        return std::nullopt;
    }

    // The screen refers to its delegate weakly, so this pointer is what keeps the recorder alive.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<SubprofileWhosWatchingViewController> screen;
    std::shared_ptr<platform::ui::Window> window;
};

TEST_F(WhosWatchingScreenTest, BeforeTheFirstModelTheScreenShowsItsFrame) {
    show();
    EXPECT_TRUE(screen->itemViews().empty());
    // The apostrophe is the curly U+2019, so a straight one in the title would fail this
    // comparison.
    EXPECT_EQ(screen->titleLabel()->text(), "Who\u2019s watching?");
    EXPECT_EQ(screen->editProfileButton()->titleLabel()->text(), "EDIT PROFILES");
    EXPECT_EQ(screen->viewPolicyButton()->titleLabel()->text(), "View Policy");
    EXPECT_EQ(screen->privacyLabel()->text(), std::string(subprofilePrivacyNotice));
    EXPECT_TRUE(
        screen->titleLabel()->accessibilityTraits().contains(platform::ui::AccessibilityTraits::header()));
    EXPECT_EQ(screen->view()->backgroundColor(),
              platform::ui::Color::rgb(0x1E / 255.0, 0x21 / 255.0, 0x24 / 255.0));
    EXPECT_EQ(screen->view()->subviews().back(), screen->loadingIndicator())
        << "the cover is above everything";
    EXPECT_EQ(delegate->intents, (std::vector<Intent>{{"willAppear"}, {"didAppear"}}));
}

// One grid layout to check. The rowSizes entries count the create tile too, so their sum is
// subprofiles plus one when canCreate is true.
struct GridCase {
    std::string name;
    EnvironmentPreset preset;
    std::size_t subprofiles;
    bool canCreate;
    std::vector<std::size_t> rowSizes;
    double tileWidth, tileMinHeight, itemSpacing, rowSpacing;
};
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class WhosWatchingGridTest : public WhosWatchingScreenTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(WhosWatchingGridTest, EachLayoutPassRebuildsTheRows) {
    const auto& c = GetParam();
    show(c.preset);
    setModel(model(c.subprofiles, c.canCreate));
    auto grid = rows();
    std::vector<std::size_t> sizes;
    for (const auto& row : grid) {
        sizes.push_back(row.size());
    }
    EXPECT_EQ(sizes, c.rowSizes);
    EXPECT_EQ(screen->subprofileItemStackView()->spacing(), c.rowSpacing);
    for (const auto& tile : screen->itemViews()) {
        EXPECT_EQ(constant(*tile, LayoutAttribute::width), c.tileWidth);
        EXPECT_EQ(constant(*tile, LayoutAttribute::height), c.tileMinHeight);
    }
    // The size check above does not stop the test, so this one must, before front and back are
    // called on what could be an empty list.
    ASSERT_FALSE(grid.empty());
    EXPECT_EQ(std::static_pointer_cast<platform::ui::StackView>(
                  screen->subprofileItemStackView()->arrangedSubviews().front())
                  ->spacing(),
              c.itemSpacing);
    if (c.canCreate) {
        EXPECT_EQ(grid.back().back(), screen->addItemView()) << "the create tile is last";
    }
}

// On the phone two tiles take 2 * 104 + 24 = 232 points, while three would need 360. Three
// subprofiles plus the create tile therefore give rows of 2 and 2, and five without it give 2, 2
// and 1. On the tablet five tiles take 5 * 124 + 4 * 10 = 660 and share one row.
INSTANTIATE_TEST_SUITE_P(
    Widths, WhosWatchingGridTest,
    ::testing::Values(
        GridCase{"PhoneThreeAndCreate", EnvironmentPreset::phonePortrait, 3, true, {2, 2}, 104, 150, 24, 24},
        GridCase{
            "PhoneFiveNoCreate", EnvironmentPreset::phonePortrait, 5, false, {2, 2, 1}, 104, 150, 24, 24},
        GridCase{"TabletFourAndCreate", EnvironmentPreset::tablet, 4, true, {5}, 124, 250, 10, 24}),
    [](const auto& info) { return info.param.name; });

TEST_F(WhosWatchingScreenTest, AccessibilityTextSizesGiveOneWideTilePerRow) {
    show();
    // Set before the model arrives, so the layout pass inside setModel already works with the
    // large text size.
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(
        platform::ui::ContentSizeCategory::accessibilityLarge);
    setModel(model(2, true));
    EXPECT_EQ(rows().size(), 3u);
    EXPECT_EQ(screen->subprofileItemStackView()->spacing(), 36);
    // The tile fills the 390 point width less 16 on each side, which is 358. Two subprofiles and
    // the create tile make the three rows.
    EXPECT_EQ(constant(*screen->itemViews().front(), LayoutAttribute::width), 390 - 2 * 16);
    EXPECT_EQ(std::static_pointer_cast<SubprofileItemView>(screen->itemViews().front())->stackView()->axis(),
              platform::ui::LayoutAxis::horizontal);
}

TEST_F(WhosWatchingScreenTest, TheCoverHidesEverythingUntilTheNextModel) {
    show();
    screen->setLoadingIndicator(true);
    EXPECT_TRUE(screen->loadingIndicator()->isAnimating());
    EXPECT_FALSE(screen->loadingIndicator()->isHidden());
    EXPECT_EQ(screen->loadingIndicator()->backgroundColor(), screen->view()->backgroundColor());
    setModel(model(1, true));
    EXPECT_FALSE(screen->loadingIndicator()->isAnimating());
    EXPECT_TRUE(screen->loadingIndicator()->isHidden());
}

TEST_F(WhosWatchingScreenTest, EditModeSurvivesANewModelAndScrollsToTheTop) {
    show();
    setModel(model(2, true));
    // The bus is shared, so earlier posts are dropped here to let the count below cover only the
    // tap on the edit button.
    platform::ui::AccessibilityBus::shared().clear();
    // Starts away from the top, since otherwise the zero offset checked later would prove nothing.
    screen->scrollView()->setContentOffset({0, 120}, false);
    ASSERT_TRUE(screen->editProfileButton()->tap());
    EXPECT_TRUE(screen->isEditing());
    EXPECT_EQ(screen->titleLabel()->text(), "Select profile to edit");
    // The button's new title and colours are read only after its pending layout has been applied.
    screen->editProfileButton()->layoutIfNeeded();
    EXPECT_EQ(screen->editProfileButton()->titleLabel()->text(), "DONE");
    EXPECT_EQ(screen->editProfileButton()->titleLabel()->textColor(), platform::ui::Color::black());
    EXPECT_EQ(screen->editProfileButton()->backgroundColor(), UIColor::tovixTovixPrimary());
    EXPECT_EQ(screen->scrollView()->contentOffset(), (platform::ui::Point{0, 0}));
    auto posts = platform::ui::AccessibilityBus::shared().posts(
        platform::ui::AccessibilityNotification::screenChanged);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].element.lock(), screen->titleLabel());
    EXPECT_TRUE(screen->addItemView()->isHidden());

    // The new model brings new tiles while editing is still on, so they must come up already
    // showing the edit overlay and hint.
    setModel(model(3, true));
    for (const auto& tile : screen->itemViews()) {
        // The cast picks out subprofile tiles and passes over any other kind of view in the list.
        if (auto item = std::dynamic_pointer_cast<SubprofileItemView>(tile)) {
            EXPECT_FALSE(item->editIconOverlay()->isHidden());
            EXPECT_EQ(item->accessibilityHint(), "Double tap to edit profile");
        }
    }
    EXPECT_TRUE(screen->addItemView()->isHidden()) << "the create tile stays hidden";
    ASSERT_TRUE(screen->itemViews().front()->tap());
    EXPECT_EQ(delegate->intents.back(), (Intent{"select", "u0", true}));

    ASSERT_TRUE(screen->editProfileButton()->tap());
    EXPECT_EQ(screen->titleLabel()->text(), "Who\u2019s watching?");
    EXPECT_FALSE(screen->addItemView()->isHidden());
}

TEST_F(WhosWatchingScreenTest, TapsReachTheDelegateWithTheTappedSubprofile) {
    show();
    setModel(model(3, true));
    // Drops the willAppear and didAppear entries that show left behind, so the list below holds
    // the three taps alone.
    delegate->intents.clear();
    screen->itemViews()[1]->tap();
    screen->addItemView()->tap();
    screen->viewPolicyButton()->tap();
    EXPECT_EQ(delegate->intents, (std::vector<Intent>{{"select", "u1", false}, {"create"}, {"privacy"}}));
}

TEST_F(WhosWatchingScreenTest, WithoutADelegateTapsAndAppearancesAreDropped) {
    show();
    setModel(model(2, true));
    // Releases the last strong reference to the recorder. The expired check confirms that the
    // screen did not keep it alive, and each call after it has to run with nobody to report to.
    delegate.reset();
    EXPECT_TRUE(screen->delegate.expired());
    screen->itemViews()[0]->tap();
    screen->addItemView()->tap();
    screen->viewPolicyButton()->tap();
    screen->viewWillAppear(false);
    screen->viewDidAppear(false);
    screen->didDismissViewController(screen);
    EXPECT_FALSE(screen->isEditing());
}

TEST_F(WhosWatchingScreenTest, ATileFromAnOldModelIsIgnored) {
    show();
    setModel(model(2, false));
    // Holding the tile keeps it alive after the second model replaces it. Both models contain u0,
    // so the tap must be dropped because the tile is old, not because its subprofile is gone.
    auto old = screen->itemViews()[0];
    setModel(model(1, false));
    delegate->intents.clear();
    old->tap();
    EXPECT_TRUE(delegate->intents.empty());
}

TEST_F(WhosWatchingScreenTest, EachAppearanceReportsTheSwitchProfileScreen) {
    // Sets the screen up by hand because show clears the updater, which this test needs in place
    // before the first appearance.
    useEnvironment(EnvironmentPreset::phonePortrait);
    std::vector<std::string> seen;
    // Registered before the window is shown, so the notification from the first appearance is
    // counted as well.
    auto token = platform::notifications::NotificationCenter::defaultCenter()->addObserver(
        "Screen.Viewed", [&](const platform::notifications::Notification& n) { seen.push_back(n.name); });
    auto updater = std::make_shared<ImmediateUserState>();
    screen = SubprofileWhosWatchingViewController::create();
    screen->userStateUpdater = updater;
    screen->delegate = delegate;
    window = platform::ui::Window::create();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    runUntilIdle();
    EXPECT_EQ(updater->refreshes, 1);
    EXPECT_EQ(seen.size(), 1u);
    // A second appearance without a new screen must report again, which takes the count from 1 to
    // 2 even though the refresh answers with a failure.
    screen->viewDidAppear(false);
    runUntilIdle();
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
} // namespace tovix::tests
