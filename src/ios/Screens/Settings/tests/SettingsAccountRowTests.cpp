// The account row over the real user manager and account component, whose identity service is
// a loopback server: signed in it opens the account settings page without the user menu,
// signed out the login page, each over the settings screen.
#include <gtest/gtest.h>

#include "platform/ui/AlertController.hpp"
#include "src/ios/Application/Core/tests/UserManagerTestSupport.hpp"
#include "src/ios/Screens/Settings/VelkSettingsCoordinator.hpp"

namespace settings_account_row_tests {
namespace {

using profiles::ScreenSet;
using tovix::VelkSettingsCoordinator;

class SettingsAccountRow : public usermanagertest::UserManagerTest {
protected:
    std::shared_ptr<VelkSettingsCoordinator> present() {
        auto c = VelkSettingsCoordinator::create(tovix::VelkScreenType::settings());
        c->userManager = [manager = manager_] { return manager; };
        root_->present(c->rootViewController(), false);
        runUntilIdle();
        return c;
    }
    void tapAccount(const VelkSettingsCoordinator& c) {
        const auto* row = c.vc()->renderedTree()->findKind("Button");
        ASSERT_TRUE(row);
        ASSERT_TRUE(c.vc()->tap(row->path));
    }
};

struct AccountCase {
    const char* name;
    bool signedIn;
    ScreenSet page;
};

class AccountRowPage : public SettingsAccountRow, public ::testing::WithParamInterface<AccountCase> {};

TEST_P(AccountRowPage, OpensOverTheSettingsScreen) {
    showRoot();
    if (GetParam().signedIn)
        signIn();
    makeManager();
    if (GetParam().signedIn) {
        ASSERT_TRUE(refresh());
        answer("accounts.verifyLogin", 200, R"({"errorCode":0})");
    }
    auto c = present();
    tapAccount(*c);
    ASSERT_TRUE(runUntil([&] { return probe_->pages().size() == 1; }));
    runUntilIdle();
    EXPECT_EQ(probe_->pages()[0].screen, GetParam().page);
    EXPECT_EQ(probe_->pages()[0].over, c->vc());
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::ui::AlertController>(c->rootViewController()->presentedViewController()))
        << "no user menu";
}

INSTANTIATE_TEST_SUITE_P(Table, AccountRowPage,
                         ::testing::Values(AccountCase{"SignedInGetsTheAccountSettings", true, ScreenSet::settings},
                                           AccountCase{"SignedOutGetsTheLogin", false, ScreenSet::login}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace settings_account_row_tests
