// Icons and labels, the log-in and log-out confirmations, the user menu and the account
// pages, in the headless UI tree.
#include <gtest/gtest.h>

#include "platform/ui/AccessibilityBus.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/ImageView.hpp"
#include "platform/ui/LayoutConstraint.hpp"
#include "platform/ui/PopoverPresentationController.hpp"
#include "platform/vendor/imagecache/WebImage.hpp"
#include "platform/vendor/toast/Toast.hpp"
#include "src/ios/Application/Core/tests/UserManagerTestSupport.hpp"

namespace usermanagertest {
namespace {

using profiles::ScreenSet;
using N = tovix::VelkUserManagerNotifications;
namespace ui = platform::ui;

// Adds to the manager fixture what the screen tests share. The toast manager and the accessibility
// bus are process-wide, so SetUp empties both; otherwise a toast or announcement from an earlier
// test could satisfy or break a check here.
class UserManagerScreens : public UserManagerTest {
protected:
    void SetUp() override {
        UserManagerTest::SetUp();
        platform::toast::ToastManager::shared() = platform::toast::ToastManager{};
        ui::AccessibilityBus::shared().clear();
    }
    // Null while nothing is presented and also when the presented controller is not an alert, so
    // tests can poll it until the menu appears.
    std::shared_ptr<ui::AlertController> menu() const {
        return std::dynamic_pointer_cast<ui::AlertController>(root_->presentedViewController());
    }
    // The assertions here leave only this helper, not the calling test, which goes on to its own
    // checks. The queue is drained so that the effects of the action are visible on return.
    void tap(const std::string& title) {
        auto sheet = menu();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(sheet->tapAction(title)) << title;
        runUntilIdle();
    }
    // The session is stored before the manager is made, and the refresh then brings the manager to
    // the logged-in state. No log-in was started through the manager, so this leaves no toast and
    // no subscription change behind.
    void loggedIn() {
        signIn();
        makeManager();
        ASSERT_TRUE(refresh());
    }
};

// ---- confirmations

TEST_F(UserManagerScreens, ALogInTheViewerStartedIsConfirmedOnceWithToastAnnouncementAndNotification) {
    showRoot();
    // Made with no session stored, so the manager begins logged out and the later update is a real
    // change of state.
    makeManager();
    auto posted = countPosts(N::VelkProfilesAccountLoggedIn);
    manager_->presentUserLogIn(root_);
    ASSERT_TRUE(runUntil([&] { return probe_->pages().size() == 1; }));
    EXPECT_EQ(probe_->pages()[0].screen, ScreenSet::login);
    EXPECT_TRUE(manager_->isLoginInitiated());
    // The hand-back: the component posts the update after storing the session.
    signIn();
    // The session and the account answer must be in place before this post, because the validation
    // it sets off has to find them.
    center_->post(N::VelkProfilesAccountUpdate);
    ASSERT_TRUE(runUntil([&] { return manager_->isLoggedInLastKnown(); }));
    runUntilIdle();
    auto toast = platform::toast::shownToast(*root_->view());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), std::optional<std::string>("You have logged in"));
    EXPECT_EQ(toast->position(), platform::toast::ToastPosition::top);
    // Exact equality works because the clock is manual: no time passes between showing the toast
    // and this line, so its expiry is still the full 4 seconds away.
    EXPECT_DOUBLE_EQ(*toast->expiry(), platform::Clock::shared()->monotonicNow() + 4.0);
    EXPECT_EQ(posted->load(), 1);
    EXPECT_FALSE(manager_->isLoginInitiated());
    EXPECT_EQ(subscriptions_->currentSubscription(),
              (platform::subscriber::Subscription{platform::Date::distantFuture(),
                                                  platform::subscriber::AccessLevel::freeWithAccount}));
    // The spoken announcement is delayed: nothing is on the bus when the toast appears, and
    // exactly one post is there after the clock moves 2 seconds.
    EXPECT_TRUE(ui::AccessibilityBus::shared().announcements().empty());
    advance(2);
    const auto posts = ui::AccessibilityBus::shared().posts(ui::AccessibilityNotification::announcement);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].text, "You have logged in");
    EXPECT_TRUE(posts[0].queuesBehindSpeech);

    // The next validation of the same account confirms nothing.
    setLastCheck(61);
    // The last check was moved 61 seconds back so that this refresh is due. Both counts staying at
    // 1 shows that the confirmation belongs to the change of state and not to each validation.
    ASSERT_TRUE(refresh());
    EXPECT_EQ(posted->load(), 1);
    EXPECT_EQ(subscriptions_->changes().size(), 1u);
}

// The same change from logged out to logged in as in the test above, but without presentUserLogIn.
// With no log-in initiated, the manager must take over the new state silently.
TEST_F(UserManagerScreens, AStateChangeNobodyAskedForShowsNothing) {
    showRoot();
    makeManager();
    auto posted = countPosts(N::VelkProfilesAccountLoggedIn);
    signIn();
    ASSERT_TRUE(refresh());
    EXPECT_FALSE(platform::toast::shownToast(*root_->view()));
    EXPECT_EQ(posted->load(), 0);
    EXPECT_TRUE(subscriptions_->changes().empty());
}

TEST_F(UserManagerScreens, LogoutFromTheMenuClearsQuickActionsSubscriptionAndConfirms) {
    showRoot();
    loggedIn();
    // One item is put in place so that the clearing can be seen. The log-out is expected to leave
    // no value at all, which differs from an empty list.
    application_->items = std::vector<ui::ApplicationShortcutItem>{ui::ApplicationShortcutItem{}};
    // Registered after loggedIn(), so the single post counted at the end comes from the log-out,
    // which is expected under this same notification name.
    auto posted = countPosts(N::VelkProfilesAccountLoggedIn);
    manager_->presentUserMenuOrLogin(root_, nullptr);
    ASSERT_TRUE(runUntil([&] { return menu() != nullptr; }));
    tap("Logout");
    ASSERT_EQ(probe_->pages().size(), 1u);
    EXPECT_EQ(probe_->pages()[0].screen, ScreenSet::logout);
    EXPECT_TRUE(manager_->isLogoutInitiated());
    // The web log-out ends the session; the component posts the log-out.
    answerAccountError(403005, "Unauthorized user");
    // The error answer has to be routed before this post, since the validation that follows must
    // find the session gone.
    center_->post(N::VelkProfilesAccountLoggedOut);
    ASSERT_TRUE(runUntil([&] { return !manager_->isLoggedInLastKnown(); }));
    runUntilIdle();
    EXPECT_FALSE(application_->items);
    // Exactly one change, to no subscription. The silent log-in at the top of the test added none.
    EXPECT_EQ(subscriptions_->changes(), (std::vector<std::optional<platform::subscriber::Subscription>>{std::nullopt}));
    auto toast = platform::toast::shownToast(*root_->view());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->message(), std::optional<std::string>("You have logged out"));
    EXPECT_EQ(posted->load(), 1);
}

// ---- icons and labels

struct IconCase {
    const char* name;
    bool loggedIn;
    std::optional<std::string> subprofileName; // set: a sub-profile is active
    std::optional<std::string> avatar;
    // Marks an active sub-profile that has no name. It needs its own flag because an empty
    // subprofileName already means that no sub-profile is active.
    bool nameless;
    std::string label;
};
void PrintTo(const IconCase& c, std::ostream* os) {
    *os << c.name;
}

class LoginIcons : public UserManagerScreens, public ::testing::WithParamInterface<IconCase> {};

TEST_P(LoginIcons, ShowTheStateAndCarryTheLabel) {
    const auto& c = GetParam();
    // Set before the button is registered, because the avatar address carries a size in pixels: 24
    // points times 3 gives the 72 expected below.
    ui::Environment::shared()->mainScreen()->setScale(3);
    if (c.loggedIn)
        loggedIn();
    else
        makeManager();
    if (c.subprofileName || c.nameless) {
        // The sub-profile becomes active before any icon object is registered, so each object is
        // painted with the final state straight away.
        subprofiles_->setActiveSubprofileWithSegment(tovix::SubprofileUserWithSegment(
            std::nullopt, subprofile("p-1", c.nameless ? std::nullopt : c.subprofileName, c.avatar)));
        runUntilIdle();
    }
    auto imageView = ui::ImageView::create();
    auto item = std::make_shared<ui::BarButtonItem>();
    auto button = ui::Button::create();
    manager_->addLoginIconObject(imageView);
    manager_->addLoginIconObject(item);
    manager_->addLoginIconObject(button);

    EXPECT_EQ(manager_->currentLoginButtonA11yLabel(), c.label);
    EXPECT_EQ(button->accessibilityLabel(), c.label);
    const auto accountIcon = manager_->currentLoginIconImage();
    // The image view and the bar button item show the account icon in every row. Only the plain
    // button switches to an avatar or a placeholder.
    EXPECT_EQ(imageView->image(), accountIcon);
    EXPECT_EQ(item->image(), accountIcon);
    // Half of the 24-point side, which together with clipping makes the button round.
    EXPECT_EQ(button->layer()->cornerRadius(), 12);
    EXPECT_TRUE(button->clipsToBounds());
    const bool active = c.loggedIn && (c.subprofileName || c.nameless);
    if (active && c.avatar) {
        auto token = platform::imagecache::currentToken(*button);
        ASSERT_TRUE(token);
        // 24 points at scale 3.
        EXPECT_EQ(token->url().absoluteString(), "https://images.velk.example/72/sam.png");
        // An avatar is a photo, so it is exempt from inverted colours. The icons and the
        // placeholder are not, as the other branch checks.
        EXPECT_TRUE(button->imageView()->accessibilityIgnoresInvertColors());
    } else {
        EXPECT_FALSE(button->imageView()->accessibilityIgnoresInvertColors());
        if (!active) {
            EXPECT_EQ(button->image(ui::ControlState::normal()), accountIcon);
        } else {
            EXPECT_NE(button->image(ui::ControlState::normal()), accountIcon); // the grey circle
        }
    }
    // 24 by 24 once: a later repaint (another button registered) adds no more constraints.
    auto sides = [&] {
        // Reduces the constraints to attribute and constant pairs, so that the two snapshots
        // compare by value and a duplicate would show up as an extra entry.
        std::vector<std::pair<ui::LayoutAttribute, double>> out;
        for (const auto& c : button->constraints())
            out.emplace_back(c->firstAttribute(), c->constant());
        return out;
    };
    const auto once = sides();
    EXPECT_EQ(once, (std::vector<std::pair<ui::LayoutAttribute, double>>{{ui::LayoutAttribute::width, 24},
                                                                          {ui::LayoutAttribute::height, 24}}));
    manager_->addLoginIconObject(ui::ImageView::create());
    manager_->addLoginIconObject(ui::Button::create());
    EXPECT_EQ(sides(), once);
}

// In the last row the label ends in "as " with a trailing space: the sub-profile is active, but
// there is no name to append.
INSTANTIATE_TEST_SUITE_P(
    Table, LoginIcons,
    ::testing::Values(IconCase{"LoggedOut", false, std::nullopt, std::nullopt, false, "my account. logged out"},
                      IconCase{"LoggedIn", true, std::nullopt, std::nullopt, false, "my account. logged in"},
                      IconCase{"SubprofileWithAvatar", true, "Sam", "https://images.velk.example/i/sam.png", false,
                               "my account. logged in as Sam"},
                      IconCase{"SubprofileWithoutAvatar", true, "Sam", std::nullopt, false,
                               "my account. logged in as Sam"},
                      IconCase{"SubprofileWithoutName", true, std::nullopt, std::nullopt, true,
                               "my account. logged in as "}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the user menu

struct MenuCase {
    const char* name;
    bool tablet;
    bool profilesButton; // a right bar button carrying the current label
};
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class UserMenu : public UserManagerScreens, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(UserMenu, HasFourActionsAndTheRightAnchor) {
    const auto& c = GetParam();
    // Applied before the window and the menu exist, because the sheet is anchored only on a
    // tablet.
    if (c.tablet)
        ui::Environment::shared()->applyPreset(ui::EnvironmentPreset::tablet);
    showRoot();
    loggedIn();
    // The unrelated item comes first in the bar, so the anchor is right only if the manager
    // searches for the matching item and does not just take the first.
    auto other = std::make_shared<ui::BarButtonItem>();
    auto profiles = std::make_shared<ui::BarButtonItem>();
    auto button = ui::Button::create();
    profiles->setCustomView(button);
    // Registering the button gives it the current log-in label, by which its bar item is
    // recognised. Without this, no item matches and the menu falls back to the root view.
    if (c.profilesButton)
        manager_->addLoginIconObject(button);
    root_->navigationItem().rightBarButtonItems = {other, profiles};
    manager_->presentUserMenuOrLogin(root_, nullptr);
    ASSERT_TRUE(runUntil([&] { return menu() != nullptr; }));
    auto sheet = menu();
    EXPECT_EQ(sheet->preferredStyle(), ui::AlertControllerStyle::actionSheet);
    EXPECT_FALSE(sheet->title());
    EXPECT_FALSE(sheet->message);
    std::vector<std::pair<std::string, ui::AlertActionStyle>> actions;
    for (const auto& a : sheet->actions())
        actions.emplace_back(a->title().value_or(""), a->style());
    EXPECT_EQ(actions, (std::vector<std::pair<std::string, ui::AlertActionStyle>>{
                           {"Switch profile", ui::AlertActionStyle::default_},
                           {"Manage Velk Account", ui::AlertActionStyle::default_},
                           {"Logout", ui::AlertActionStyle::destructive},
                           {"Cancel", ui::AlertActionStyle::cancel}}));
    auto popover = sheet->popoverPresentationController();
    if (!c.tablet) {
        // On a phone the sheet may or may not have a popover controller; either is accepted as
        // long as nothing is anchored.
        if (popover) {
            EXPECT_FALSE(popover->isAnchored());
        }
        return;
    }
    ASSERT_TRUE(popover);
    // The two anchors exclude each other: a matching bar item leaves the source view unset, and
    // the fallback to the root view leaves the bar item unset.
    if (c.profilesButton) {
        EXPECT_EQ(popover->barButtonItem, profiles);
        EXPECT_FALSE(popover->sourceView());
    } else {
        EXPECT_FALSE(popover->barButtonItem);
        EXPECT_EQ(popover->sourceView(), root_->view());
    }
    // The sheet goes as a viewer's cancel would take it, so nothing it holds outlives the case.
    root_->dismiss(false);
    runUntilIdle();
}

INSTANTIATE_TEST_SUITE_P(Table, UserMenu,
                         ::testing::Values(MenuCase{"Phone", false, true}, MenuCase{"TabletAtTheProfilesButton", true, true},
                                           MenuCase{"TabletWithoutMatchAtTheScreen", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- pages

struct ManageCase {
    const char* name;
    std::string verifyAnswer;
    ScreenSet page;
};
void PrintTo(const ManageCase& c, std::ostream* os) {
    *os << c.name;
}

class ManageAccount : public UserManagerScreens, public ::testing::WithParamInterface<ManageCase> {};

TEST_P(ManageAccount, OpensTheRightPageOnTheMainThreadAndForcesTheNextValidation) {
    showRoot();
    loggedIn();
    // Routed before the tap, because the menu action asks this endpoint whether a consent is
    // pending and picks the page from the answer.
    answer("accounts.verifyLogin", 200, GetParam().verifyAnswer);
    manager_->presentUserMenuOrLogin(root_, nullptr);
    ASSERT_TRUE(runUntil([&] { return menu() != nullptr; }));
    tap("Manage Velk Account");
    ASSERT_TRUE(runUntil([&] { return probe_->pages().size() == 1; }));
    const auto page = probe_->pages()[0];
    EXPECT_EQ(page.screen, GetParam().page);
    EXPECT_EQ(page.over, root_);
    EXPECT_TRUE(page.onMainThread);
    EXPECT_EQ(page.bar, ui::Color::black());
    EXPECT_EQ(page.control, ui::Color::white());
    // loggedIn() has only just validated, so the next refresh would not be due yet. Moving the
    // check time to the distant past makes it due, and changes made on the page are picked up.
    EXPECT_EQ(storage_->lastLoginStatusCheckTime(), platform::Date::distantPast());
    // Opening the account page counts as neither a log-in nor a log-out, so a later change of
    // state must not be confirmed as one.
    EXPECT_FALSE(manager_->isLoginInitiated());
    EXPECT_FALSE(manager_->isLogoutInitiated());
}

// Only the consent error leads to the reconsent page. An answer that cannot be parsed is treated
// like no pending consent and still opens the settings.
INSTANTIATE_TEST_SUITE_P(Table, ManageAccount,
                         ::testing::Values(ManageCase{"NoConsentPending", R"({"errorCode":0})", ScreenSet::settings},
                                           ManageCase{"ConsentPending", R"({"errorCode":206001})", ScreenSet::reconsent},
                                           ManageCase{"CheckFailed", "not json", ScreenSet::settings}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserManagerScreens, SignUpAndLogInOpenNothingForASignedInViewer) {
    showRoot();
    loggedIn();
    manager_->presentUserSignUp(root_);
    manager_->presentUserLogIn(root_);
    runUntilIdle();
    EXPECT_TRUE(probe_->pages().empty());
    EXPECT_FALSE(manager_->isLoginInitiated());
    // Unlike the two calls above, this one is meant for signed-in viewers. The page is checked
    // without running the queue, so it must be opened within the call itself.
    manager_->presentUserReconsent(root_);
    ASSERT_EQ(probe_->pages().size(), 1u);
    EXPECT_EQ(probe_->pages()[0].screen, ScreenSet::reconsent);
}

TEST_F(UserManagerScreens, ThePrivacyButtonOpensAccountSettingsWithoutTheMenu) {
    showRoot();
    loggedIn();
    answer("accounts.verifyLogin", 200, R"({"errorCode":0})");
    // Skipping the menu goes straight to the choice of page, and the answer routed above, with no
    // consent pending, leads to the settings.
    manager_->presentUserMenuOrLogin(root_, nullptr, /*skipUserMenu=*/true);
    ASSERT_TRUE(runUntil([&] { return probe_->pages().size() == 1; }));
    EXPECT_EQ(probe_->pages()[0].screen, ScreenSet::settings);
    EXPECT_FALSE(menu());
}

} // namespace
} // namespace usermanagertest
