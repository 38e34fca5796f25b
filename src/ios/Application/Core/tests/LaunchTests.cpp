// The launch order, step by step, as the platform drives the delegate.
#include <gtest/gtest.h>

#include <ostream>

#include "analytics/src/GA/FirebaseReporter.hpp"
#include "analytics/src/SnowPlow/SnowPlowReporter.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorReporter.hpp"
#include "analytics/src/Tealium/TealiumReporter.hpp"
#include "platform/reactive/Reactive.hpp"
#include "src/ios/Application/Core/VelkAppStartupHooks.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Application/Core/tests/AppTestSupport.hpp"
#include "src/shared/AnalyticsCompliance/TrackerIdentifierOverrides.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Messages/MessageDisplayable.hpp"

namespace apptest {
namespace {

using tovix::VelkScreenType;

struct LaunchCase {
    const char* name;
    bool signedIn;
    bool underTestRunner;
    bool withQuickAction;
};
// GoogleTest finds this by its name and prints the case's name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class LaunchTest : public AppTest, public ::testing::WithParamInterface<LaunchCase> {};

std::string whosWatching() { return VelkScreenType::subprofileWhosWatching(true).toLink().path; }
std::string loginPrompt() { return VelkScreenType::loginUplift().toLink().path; }

TEST_P(LaunchTest, RunsEachStepInOrder) {
    const auto& c = GetParam();
    // Built under the test runner: outside it, configuring the remote-configuration vendor needs
    // the options file of the app's bundle. Launching then runs as the app, or not.
    coretest::setRunningTests(true);
    // The sign-in state is set before the delegate exists, so that construction and launch both
    // see the same answer.
    provider_->manager->signedIn = c.signedIn;
    auto center = platform::notifications::NotificationCenter::defaultCenter();
    tokens_.push_back(center->addObserver("App.Launched", [](const platform::notifications::Notification&) {
        journal().add("App.Launched");
    }));
    // The host is declared outside the factory because the factory runs while the delegate is
    // being constructed, and the check on it comes afterwards.
    std::shared_ptr<platform::ui::ViewController> castHost;
    castManagerFactory_->set(
        [&castHost](const std::shared_ptr<platform::ui::ViewController>& host) -> std::shared_ptr<tovix::VelkCastManaging> {
            castHost = host;
            journal().add("castManager.made");
            return nullptr;
        });

    // Constructing the delegate already does the whole of step (1). The journal is read below
    // before the platform has been asked to launch anything.
    auto delegate = std::make_shared<tovix::AppDelegate>(provider_);
    auto coordinator = delegate->appCoordinator();
    std::vector<std::string> deepLinks;
    // Empty values are skipped, so the publisher's starting state and a later clearing of the link
    // leave no line in the journal.
    auto sink = coordinator->deepLinkURL.publisher().sink([](const std::optional<platform::Url>& url) {
        if (url)
            journal().add("deepLinkURL " + url->absoluteString());
    });
    platform::ui::Application::shared()->setDelegate(delegate);

    // (1) Construction: the main menu made (not started), the cast manager over its root, the
    // settings defaults; nothing on screen yet.
    EXPECT_EQ(journal().lines(), (std::vector<std::string>{"mainMenu.made", "castManager.made", "settingsDefaults"}));
    // The cast manager must be given the very controller that later becomes the window's root, not
    // another one made for the purpose.
    EXPECT_EQ(castHost, coordinator->rootViewController());
    EXPECT_EQ(menu().starts, 0);
    EXPECT_EQ(tovix::VelkLocalStorage::shared()->settingsScreenVersion(), tovix::VelkConfig::settingsAppVersion());
    EXPECT_FALSE(delegate->velkRemoteConfigurable()) << "no provider under the test runner";
    auto reporters = coordinator->analyticsEventListener()->reporters();
    // This is an assertion, not an expectation, because the lines below index the list and would
    // read past its end if it were shorter. The order of the reporters is checked as well as their
    // kinds.
    ASSERT_EQ(reporters.size(), 4u) << "the survey reporter only with isIPSOSEnabled";
    EXPECT_TRUE(std::dynamic_pointer_cast<analytics::FirebaseReporter>(reporters[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<analytics::TealiumReporter>(reporters[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<analytics::SnowPlowReporter>(reporters[2]));
    // Identity is compared here, not type: the coordinator's own handle and the entry in the list
    // must be one object, so that switching log shipping on the handle affects the reporter that
    // receives events.
    EXPECT_EQ(reporters[3], coordinator->systemMonitorReporter());

    // (2) Launch finished.
    coretest::setRunningTests(c.underTestRunner);
    // The entries of construction have been checked, so they are cleared and the list compared
    // below holds what launching adds.
    journal().clear();
    platform::ui::LaunchOptions options;
    if (c.withQuickAction) {
        auto item = std::make_shared<platform::ui::ApplicationShortcutItem>();
        // The quick action carries its target in the "path" entry of its user info. That text is
        // expected to come out unchanged as the deep link.
        item->type = "com.velk.tovix.shortcutItem.player.vod";
        item->userInfo.set("path", "tovix://show/abc?play=1");
        options.shortcutItem = item;
    }
    platform::ui::Application::shared()->launch(options);
    runUntilIdle();

    // The expected journal is built up in launch order. SignedInWithQuickAction gives three lines:
    // the notification, the link, then the front view. UnderTheTestRunner gives none.
    std::vector<std::string> expected;
    if (!c.underTestRunner) {
        expected.push_back("App.Launched");
        if (c.withQuickAction)
            expected.push_back("deepLinkURL tovix://show/abc?play=1");
        // The front view depends on the sign-in alone. A quick action adds its deep link before
        // this line but does not take the place of the picker or the login prompt.
        expected.push_back("frontViewLink " + (c.signedIn ? whosWatching() : loginPrompt()));
    }
    EXPECT_EQ(journal().lines(), expected);
    // Under the test runner the launch leaves the window without a root and the coordinator
    // without a window, so no screen is built behind the tests.
    if (c.underTestRunner) {
        EXPECT_EQ(delegate->window()->rootViewController(), nullptr);
        EXPECT_EQ(coordinator->window, nullptr);
    } else {
        EXPECT_EQ(delegate->window()->rootViewController(), coordinator->rootViewController());
        EXPECT_TRUE(delegate->window()->isKeyWindow());
        EXPECT_EQ(coordinator->window, delegate->window());
    }
    // The main menu waits for a chosen sub-profile.
    EXPECT_EQ(menu().starts, 0);
    // This part runs in the test-runner case too: starting the menu hangs on the active
    // sub-profile, not on the launch having put up a window.
    tovix::SubprofilesManager::shared()->setActiveSubprofile(subprofiletest::profile("p-1"));
    runUntilIdle();
    EXPECT_EQ(menu().starts, 1);
    // Clearing the sub-profile is a change as well, so an observer that reacted to every change
    // without looking at the value would start the menu a second time here.
    tovix::SubprofilesManager::shared()->setActiveSubprofile(std::nullopt);
    runUntilIdle();
    EXPECT_EQ(menu().starts, 1) << "no start without an active sub-profile";
    // The application object is shared by the whole process, so the delegate of this case is taken
    // off it before the next case runs.
    platform::ui::Application::shared()->setDelegate(nullptr);
}

// The last argument names the cases after their name field, as in
// Launch/LaunchTest.RunsEachStepInOrder/SignedOut. The names must therefore be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Launch, LaunchTest,
                         ::testing::Values(LaunchCase{"SignedIn", true, false, false},
                                           LaunchCase{"SignedOut", false, false, false},
                                           LaunchCase{"SignedInWithQuickAction", true, false, true},
                                           LaunchCase{"UnderTheTestRunner", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A log-in hand-back posts the account update; the user manager, registered after the root
// coordinator, learns of the log-in in its own observer of the same post. The coordinator's
// question must see that: the picker shows exactly when the viewer is signed in and nobody is
// active yet.
struct AccountUpdateCase {
    const char* name;
    // This is the state the later observer writes during the post, not the state before it.
    bool signedInByTheLaterObserver;
    bool someoneActive;
    // This is the complete list of front-view links expected. An empty list means that the post
    // must not change the front view.
    std::vector<std::string> links;
};
void PrintTo(const AccountUpdateCase& c, std::ostream* os) { *os << c.name; }

class AccountUpdateTest : public AppTest, public ::testing::WithParamInterface<AccountUpdateCase> {};

TEST_P(AccountUpdateTest, ShowsThePickerFromTheStateAfterEveryObserverHeardThePost) {
    const auto& c = GetParam();
    // The coordinator is made before the observer below is added, and that order is the point of
    // the test: the coordinator hears the post first, while the sign-in state is still the old
    // one.
    auto coordinator = makeCoordinator();
    if (c.someoneActive)
        choose(subprofiletest::profile("p-1"));
    auto center = platform::notifications::NotificationCenter::defaultCenter();
    // This observer stands in for the user manager. It changes the sign-in state in the middle of
    // the post, after the coordinator's own observer was registered.
    tokens_.push_back(center->addObserver(tovix::VelkUserManagerNotifications::VelkProfilesAccountUpdate,
                                          [this, &c](const platform::notifications::Notification&) {
                                              provider_->manager->signedIn = c.signedInByTheLaterObserver;
                                          }));
    // The queue is pumped after the post so that a question the coordinator put off can be
    // answered. One asked straight from its own observer would miss the state written by the later
    // observer.
    center->post(tovix::VelkUserManagerNotifications::VelkProfilesAccountUpdate);
    runUntilIdle();
    EXPECT_EQ(menu().links(), c.links);
}

// The third case differs from the first only in the active sub-profile, which shows that being
// signed in is not enough to bring up the picker.
INSTANTIATE_TEST_SUITE_P(
    Launch, AccountUpdateTest,
    ::testing::Values(AccountUpdateCase{"SignedInNobodyActive", true, false, {whosWatching()}},
                      AccountUpdateCase{"SignedOut", false, false, {}},
                      AccountUpdateCase{"SignedInSomeoneActive", true, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Log shipping: on from construction exactly when the last run's remote flag said so.
TEST_F(AppTest, LogShippingFollowsTheStoredFlag) {
    // Both values are stored explicitly, so neither outcome leans on a default. The coordinator is
    // made after the store, since the flag is looked at during construction.
    for (bool stored : {false, true}) {
        storage_->setLastKnownSystemMonitorEnabled(stored);
        auto coordinator = makeCoordinator();
        EXPECT_EQ(coordinator->systemMonitorReporter()->shouldSendEvent(), stored) << "stored " << stored;
    }
}

TEST_F(AppTest, EveryConstructionReplacesTheCastManagerWithOneOverItsRoot) {
    // Only the host matters in this double. The other members are there to satisfy the interface
    // and do nothing or give fixed answers.
    struct Cast final : tovix::VelkCastManaging {
        explicit Cast(std::shared_ptr<platform::ui::ViewController> h) : host(std::move(h)) {}
        void setHomeScreenTableView(const std::shared_ptr<tovix::VelkEmbbededChromeCastMiniplayer>&) override {}
        void setMenuTableView(const std::shared_ptr<tovix::VelkEmbbededChromeCastMiniplayer>&) override {}
        void setSearchFilterEmbeddedChromeCastMiniplayer(
            const std::shared_ptr<tovix::VelkEmbbededChromeCastMiniplayer>&) override {}
        bool isMiniMediaControlsContainerHidden() const override { return true; }
        double miniMediaControlsMinHeight() const override { return 0; }
        bool isCasting() const override { return false; }
        void play(const std::shared_ptr<tovix::VelkPlayerViewModel>&,
                  std::optional<restkit::PlaylistItem::ItemType>, std::uint64_t) override {}
        std::shared_ptr<platform::ui::ViewController> host;
    };
    castManagerFactory_->set(
        [](const std::shared_ptr<platform::ui::ViewController>& host) { return std::make_shared<Cast>(host); });
    auto first = makeCoordinator();
    // The first coordinator stays alive while the second is made, so the two roots are sure to be
    // different objects and the comparisons below mean something.
    auto second = makeCoordinator();
    auto cast = std::dynamic_pointer_cast<Cast>(tovix::VelkCastManaging::shared());
    ASSERT_TRUE(cast);
    EXPECT_EQ(cast->host, second->rootViewController());
    EXPECT_NE(cast->host, first->rootViewController());
    // Without a factory there is no new manager to install. The construction must still clear the
    // shared one, or it would go on using the second coordinator's root as its host.
    castManagerFactory_->set(nullptr);
    auto third = makeCoordinator();
    EXPECT_EQ(tovix::VelkCastManaging::shared(), nullptr) << "no manager hosted by an older root stays";
}

TEST_F(AppTest, RemoteFetchSwitchesLogShippingAndStoresTheFlagEvenWithoutTheCoordinator) {
    auto coordinator = makeCoordinator();
    auto center = platform::notifications::NotificationCenter::defaultCenter();
    // The flag is set to true first, so finding it false afterwards proves that the fetch wrote
    // it. The check follows the post with no pumping in between, so the handling happens within
    // the post.
    tovix::VelkLocalStorage::shared()->setLastKnownSystemMonitorEnabled(true);
    center->post(tovix::NotificationNames::RemoteConfigFetched);
    // No remote value under the test runner: the flag reads false.
    EXPECT_FALSE(coordinator->systemMonitorReporter()->shouldSendEvent());
    EXPECT_FALSE(tovix::VelkLocalStorage::shared()->lastKnownSystemMonitorEnabled());
    // The flag is raised again before the second round, or the false left by the first would make
    // the last check pass with nothing done.
    tovix::VelkLocalStorage::shared()->setLastKnownSystemMonitorEnabled(true);
    // With the coordinator gone there is no reporter of its to switch, yet the flag for the next
    // run must still be stored.
    coordinator.reset();
    center->post(tovix::NotificationNames::RemoteConfigFetched);
    EXPECT_FALSE(tovix::VelkLocalStorage::shared()->lastKnownSystemMonitorEnabled());
}

} // namespace
} // namespace apptest

namespace apptest {
namespace {

// The app's sub-profile manager reads the account (its display name for the first sub-profile,
// its type) from the user manager, though the delegate asks for the sub-profile manager first.
class AppStart : public AppTest {};

TEST_F(AppStart, TheSharedSubprofileManagerReadsTheAccountFromTheUserManager) {
    // No account source but the one the app itself names.
    tovix::SubprofilesManager::setSharedDefaults(nullptr, nullptr);
    // No provider is passed in, unlike in the launch test, so the delegate has to name its own
    // account source. The sub-profile manager is asked about it before the test touches the user
    // manager.
    auto delegate = std::make_shared<tovix::AppDelegate>();
    auto provider = tovix::SubprofilesManager::shared()->gigyaUserContextProvider();
    ASSERT_FALSE(std::dynamic_pointer_cast<const subprofiletest::FixedAccount>(provider))
        << "the fixture's shared managers start from none, whatever an earlier case made";
    ASSERT_TRUE(provider);
    auto manager = tovix::VelkUserManager::shared();
    // Both sides are brought to the same interface type before the addresses are compared. An
    // object with several base classes can have a different address for each of them, so comparing
    // unlike pointers could fail for one and the same object.
    EXPECT_EQ(provider.get(), std::static_pointer_cast<const tovix::GigyaUserContextProvider>(manager).get());
    // Every other face the shared manager installs when it is made.
    runUntilIdle();
    EXPECT_EQ(tovix::MessageDisplayUserManager::shared().get(),
              std::static_pointer_cast<tovix::MessageDisplayUserManager>(manager).get())
        << "the service messages' rule reads the user manager";
    EXPECT_EQ(tovix::VelkUserManagerInterface::shared().get(),
              std::static_pointer_cast<tovix::VelkUserManagerInterface>(manager).get())
        << "the header bar's profiles button reads the user manager";
    // The refresh is reached through its shared interface, as a screen view would reach it, and
    // must be installed without the test doing so.
    auto refresh = tovix::VelkUserStateUpdating::shared();
    ASSERT_TRUE(refresh) << "without the user-state refresh no screen view is emitted";
    bool answered = false;
    refresh->updateUserState([&](auto) {
        EXPECT_TRUE(platform::dispatch::isMainThread());
        answered = true;
    });
    // The answer may come later, so the queue is run until it has. Checking the result matters: if
    // the callback were not called, the expectation inside it would be skipped without a failure.
    EXPECT_TRUE(runUntil([&] { return answered; }));
}

} // namespace
} // namespace apptest
