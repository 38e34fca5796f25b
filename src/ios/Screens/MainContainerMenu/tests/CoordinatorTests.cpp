// The main-menu coordinator against a loopback navigation endpoint: the request, the retry
// cycle with its splash calls, RETRY and start() after exhaustion, both fetch mends, the
// parental-filter strip, the front-view journal and routing, and the navigation event.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/vendor/remoteconfig/RemoteConfigOptions.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Application/Core/tests/ScopedAppHooks.hpp"
#include "src/ios/Screens/MainContainerMenu/VelkMainMenuCoordinator.hpp"
#include "src/ios/Screens/MainContainerMenu/tests/MenuTestSupport.hpp"
#include "src/ios/Screens/VelkApps/VelkMoreAppsCoordinator.hpp"
#include "src/ios/Screens/WebView/VelkWebExternalCoordinator.hpp"
#include "src/shared/Core/HostBoundContext.hpp"
#include "src/shared/Routing/SubprofileRouting.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/tests/RoutingTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/Quiet.hpp"
#include "platform/vendor/remoteconfig/tests/ScopedRemoteConfigApp.hpp"

namespace {

using namespace tovix;
using namespace menutest;
namespace ui = platform::ui;

// The filter the request reads: a child of the given channels (joined with ","), nobody
// without them.
class FixedChannels : public VelkParentalFilterChannelIdProvider {
public:
    // Tests change this after the fixture has handed the provider to the coordinator, and the next
    // start() builds its request from the new value. An empty string differs from no value: it
    // stands for a child with no channel at all.
    std::optional<std::string> ids;
    std::optional<bool> isActiveSubprofileChild() const override {
        return ids ? std::optional<bool>(true) : std::nullopt;
    }
    std::optional<std::vector<std::string>> parentalFilterChannelIds() const override {
        if (!ids)
            return std::nullopt;
        std::vector<std::string> list;
        // For "velk3,velk4kids" the comma is at 5, so "velk3" is taken and the scan resumes at 6.
        // No further comma is found, so the end becomes the size, 15, "velk4kids" is taken, and 16
        // ends the loop. Without the min, npos + 1 would wrap to 0 and the loop would start over
        // for good.
        for (std::size_t at = 0; at < ids->size();) {
            const auto end = std::min(ids->find(',', at), ids->size());
            // Empty pieces are dropped, so an empty string gives an empty list and not a list
            // holding one empty id.
            if (end > at)
                list.push_back(ids->substr(at, end - at));
            at = end + 1;
        }
        return list;
    }
};

// A catalogue context at a base address, or with none (no request can be built).
class MenuContext final : public HostBoundContext<restkit::Context> {
public:
    explicit MenuContext(std::optional<std::string> base) : base_(std::move(base)) {}
    // With no base this returns no URL, which is how a test makes building the request fail
    // without the server being involved.
    std::optional<restkit::URL> validBaseURL() const override {
        return base_ ? platform::Url::parse(*base_ + "/") : std::nullopt;
    }

private:
    std::optional<std::string> base_;
};

// The splash coordinator routing makes, noting each status call with the requests sent so far.
struct SplashJournal {
    // Entries read "name@count", where the count is what the server had received when the call was
    // made. "commenced@1" therefore comes before the second request arrives.
    std::vector<std::string> calls;
    // Not owned. The recording splash dereferences it without a check, so it must be set before a
    // splash receives a status call; SetUp does that before any start().
    const testing::LoopbackServer* server = nullptr;
};
class RecordingSplash : public VelkSplashCoordinator {
public:
    RecordingSplash(std::shared_ptr<SplashJournal> journal)
        : VelkSplashCoordinator(VelkScreenType::splash()), journal_(std::move(journal)) {}
    // The entry is written before the base class runs, so the count is the one at the moment of
    // the call. The base call stays because the tests also check the real splash view.
    void commencedServerContact() override {
        journal_->calls.push_back("commenced@" + std::to_string(journal_->server->requestCount()));
        VelkSplashCoordinator::commencedServerContact();
    }
    void failedServerContact() override {
        journal_->calls.push_back("failed@" + std::to_string(journal_->server->requestCount()));
        VelkSplashCoordinator::failedServerContact();
    }

private:
    std::shared_ptr<SplashJournal> journal_;
};

// The application's delegate with the app's one window, where routing alerts go.
class WindowDelegate : public ui::ApplicationDelegate {
public:
    explicit WindowDelegate(std::shared_ptr<ui::Window> window) : window_(std::move(window)) {}
    std::shared_ptr<ui::Window> window() const override { return window_; }

private:
    std::shared_ptr<ui::Window> window_;
};

// Turns percent escapes back into characters so that queries can be compared as plain text. In
// "a%2Cb" the escape at index 1 gives a comma, and the index skips the two hex digits to reach
// "b". A "%" with fewer than two characters after it is copied as it is, and so is "+".
std::string decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// The parental-filter id appears at three depths: as a top-level entry, as a child of one, and one
// level deeper. Only the middle one is expected to be stripped, so this one menu shows both what
// goes and what must stay.
const char* kMenu = R"({"items":[
  {"id":"channels","title":"Channels","items":[
     {"id":"velk1","title":"Velk 1","path":"/channel/velk1","images":[{"name":"logoUrl","url":"http://img/1.png"}]},
     {"id":"parental-filter","title":"Filter","path":"/filter"},
     {"id":"velk3","title":"Velk 3","path":"/channel/velk3","items":[{"id":"parental-filter","title":"Deep"}]}]},
  {"id":"parental-filter","title":"Top filter","path":"/top"},
  {"id":"settings","title":"Settings","path":"/settings"}]})";
// This menu and the adult one differ in the id of the first child, which is how a test tells whose
// answer filled the shared holder.
const char* kChildMenu = R"({"items":[{"id":"channels","title":"Channels","items":[
     {"id":"velk4kids","title":"Velk 4 Kids","path":"/channel/velk4kids"}]}]})";
const char* kAdultMenu = R"({"items":[{"id":"channels","title":"Channels","items":[
     {"id":"velk1","title":"Velk 1","path":"/channel/velk1"}]}]})";

// Wires a real coordinator to a loopback server, a real window and a recording splash. Tests
// script the server's answers, call start() or write a link, pump the queue, then compare the
// splash calls, the front-view values and the request count. A route has to be set before the
// start() that is to use it.
class CoordinatorTest : public ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        config = routing_.emplace().config();
        // Resolution reads the remote fallback map: an app with nothing fetched.
        remoteConfigApp_.emplace(platform::remoteconfig::tests::scopedRemoteConfigApp({"velk-app-shell-tests", std::nullopt}));
        // The holder is one shared object, so entries left by an earlier case would otherwise
        // still be there when this one looks for its own menu.
        VelkMainMenuItemHolder::shared()->items.clear();
        // The factory the app shell installs goes when the case ends.
        mainMenuFactory_.emplace(apptest::scopedMainMenuFactory(nullptr));
        installAppShell();
        journal->server = &server;
        // Installed after the app shell so that routing finds this maker for the splash and the
        // tests get a splash that keeps a journal.
        VelkCoordinatorMakers::install(
            VelkScreenType::Case::splash,
            [this](const VelkScreenType& s) -> std::shared_ptr<VelkScreenCoordinator> {
                if (!s.is(VelkScreenType::Case::splash))
                    return nullptr;
                auto made = std::make_shared<RecordingSplash>(journal);
                // The view reports to the coordinator that made it, so a tap on RETRY in a test
                // travels through the splash to the main-menu coordinator.
                made->splashViewController()->delegate =
                    std::shared_ptr<VelkSplashViewControllerDelegate>(made);
                // This keeps a strong reference for the life of the fixture, so a splash survives
                // being dropped from the coordinator's children.
                splashes.push_back(made);
                return made;
            });
        coordinator = VelkMainMenuCoordinator::create(config, nullptr, channels);
        coordinator->setMenuContext(std::make_shared<MenuContext>(server.baseURL()));
        window->setRootViewController(coordinator->rootViewController());
        window->makeKeyAndVisible();
        ui::Application::shared()->setDelegate(std::make_shared<WindowDelegate>(window));
        // Subscribed before anything is started, so each journal opens with empty() and the cases
        // can compare the whole sequence from the first value.
        front = coordinator->currentFrontView().publisher().sink(
            [this](const VelkFrontViewType& value) { journalOfFront.push_back(value); });
        runUntilIdle();
    }
    // The subscription goes first because its closure writes into this fixture. The coordinator
    // goes next, and the queue is drained while the makers, layouts and configuration are still in
    // place for work already queued. Only then are those removed, with the routing configuration,
    // set up first, released last.
    void TearDown() override {
        front.cancel();
        coordinator.reset();
        runUntilIdle();
        VelkCoordinatorMakers::reset();
        ui::LayoutFactories::reset();
        remoteConfigApp_.reset();
        mainMenuFactory_.reset();
        routing_.reset();
        UiTest::TearDown();
    }
    std::optional<apptest::ScopedMainMenuFactory> mainMenuFactory_;
    std::optional<routingtest::RoutingConfigScope> routing_;
    std::optional<platform::remoteconfig::tests::ScopedRemoteConfigApp> remoteConfigApp_;
    // Pumps the main queue until the condition holds (the loopback answers take real time).
    bool until(const std::function<bool()>& condition) {
        return runUntil(condition, std::chrono::seconds(10));
    }
    // Pumps until the main queue and the transfers are quiet: every answer handled, retries too.
    void settle() { ASSERT_TRUE(testing::runUntilQuiet()); }
    // Looks at the first child only. The result is null when there are no children or when the
    // first one is another kind of screen, so callers check it or wait for it.
    std::shared_ptr<RecordingSplash> splash() const {
        auto children = coordinator->childCoordinators();
        return children.empty() ? nullptr : std::dynamic_pointer_cast<RecordingSplash>(children.front());
    }
    std::vector<std::string> channelQueries() const {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            out.push_back(decoded(r.query.value_or("")));
        return out;
    }
    // Null while the front's stack is empty, which the link tests use to show that nothing has
    // been routed yet.
    std::shared_ptr<ui::ViewController> topOfFront() const {
        return coordinator->mainMenuVC()->navController()->topViewController();
    }

    // Declared before the journal, which points at it, so it is destroyed after the journal
    // member.
    testing::LoopbackServer server;
    std::shared_ptr<const VelkConfig> config;
    std::shared_ptr<FixedChannels> channels = std::make_shared<FixedChannels>();
    std::shared_ptr<SplashJournal> journal = std::make_shared<SplashJournal>();
    std::vector<std::shared_ptr<RecordingSplash>> splashes;
    std::shared_ptr<ui::Window> window = ui::Window::create();
    std::shared_ptr<VelkMainMenuCoordinator> coordinator;
    platform::reactive::AnyCancellable front;
    // Declared after the subscription that fills it and therefore destroyed before it, which is
    // one more reason why TearDown cancels the subscription explicitly.
    std::vector<VelkFrontViewType> journalOfFront;
};

// ---- the request

struct RequestCase {
    const char* name;
    std::optional<std::string> ids;
    // The value expected for the query's channel parameter, after percent escapes have been
    // decoded.
    std::string channel;
};
// GoogleTest finds this function by argument type and prints the case's name in a failure instead
// of the object's bytes.
void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}
class MenuRequest : public CoordinatorTest, public ::testing::WithParamInterface<RequestCase> {};
TEST_P(MenuRequest, PathIncludeAndChannel) {
    channels->ids = GetParam().ids;
    server.route("GET", "/v3/navigation/mobile", testing::ScriptedResponse::text(200, kMenu));
    coordinator->start();
    // Three values mean the cycle is complete: empty, the splash, then the fetch finished. Waiting
    // for the last one makes the single-request check below meaningful.
    ASSERT_TRUE(until([&] { return journalOfFront.size() >= 3; }));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/v3/navigation/mobile");
    const auto query = decoded(requests[0].query.value_or(""));
    EXPECT_NE(query.find("include=personalize,a-z"), std::string::npos) << query;
    EXPECT_NE(query.find("channel=" + GetParam().channel), std::string::npos) << query;
}
// With no filter the channel is "0". The two ids are split by the provider and come back joined in
// the same order. The empty string reaches the coordinator as an empty list, which must give
// "none" and not fall back to "0".
INSTANTIATE_TEST_SUITE_P(Filters, MenuRequest,
                         ::testing::Values(RequestCase{"no_filter", std::nullopt, "0"},
                                           RequestCase{"child_two_channels", "velk3,velk4kids",
                                                       "velk3,velk4kids"},
                                           // Fails closed: a channel no entry has, not every channel.
                                           RequestCase{"child_without_a_channel", "", "none"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the cycle

TEST_F(CoordinatorTest, AServerThatAlwaysFailsGetsSixRequestsACycle) {
    server.route("GET", "/v3/navigation/mobile", testing::ScriptedResponse::text(500, "down"));
    coordinator->start();
    // Six calls are five announcements and one failure. The cycle is one request plus five
    // retries, and the first request has no splash to announce it to.
    ASSERT_TRUE(until([&] { return journal->calls.size() == 6; }));
    // Reaching the expected count does not prove that it stops there. Letting everything go quiet
    // first gives a seventh request the time to show up.
    settle();
    EXPECT_EQ(server.requestCount(), 6u);
    // The first request goes before the new splash exists.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"commenced@1", "commenced@2", "commenced@3",
                                                        "commenced@4", "commenced@5", "failed@6"}));
    EXPECT_EQ(coordinator->networkRetriesRemaining(), 0);
    auto screen = splash()->splashViewController();
    EXPECT_FALSE(screen->networkErrorView->isHidden());
    EXPECT_TRUE(screen->activityIndicatorView->isHidden());

    // RETRY: six more, every one announced (the splash is the first child now).
    journal->calls.clear();
    // The tap starts a fresh cycle of six. The splash already exists, so the first request is
    // announced too, which makes seven calls: six announcements, from 6 to 11 requests received,
    // and a failure at 12.
    EXPECT_TRUE(screen->tryAgainButton->tap());
    ASSERT_TRUE(until([&] { return journal->calls.size() == 7; }));
    settle();
    EXPECT_EQ(server.requestCount(), 12u);
    EXPECT_EQ(journal->calls,
              (std::vector<std::string>{"commenced@6", "commenced@7", "commenced@8", "commenced@9",
                                        "commenced@10", "commenced@11", "failed@12"}));
    // The second cycle adds nothing here: the splash already in front is reused and not routed
    // again.
    EXPECT_EQ(journalOfFront,
              (std::vector<VelkFrontViewType>{VelkFrontViewType::empty(),
                                              VelkFrontViewType::screen(VelkScreenType::splash())}));
}

TEST_F(CoordinatorTest, StartAfterExhaustionSendsARequestAtOnce) {
    server.route("GET", "/v3/navigation/mobile", testing::ScriptedResponse::text(500, "down"));
    coordinator->start();
    ASSERT_TRUE(until([&] { return journal->calls.size() == 6; }));
    settle();
    ASSERT_EQ(server.requestCount(), 6u);
    // Replaces the failing answer for the same path, so the seventh request is the first one that
    // can succeed.
    server.route("GET", "/v3/navigation/mobile", testing::ScriptedResponse::text(200, kMenu));
    coordinator->start();
    EXPECT_TRUE(server.waitForRequests(7));
    ASSERT_TRUE(until([&] { return journalOfFront.back() == VelkFrontViewType::mainMenuFetchFinished(); }));
    // Exactly one more than the exhausted cycle's six: a used-up retry counter does not hold back
    // a new start(), and a success sends nothing further.
    EXPECT_EQ(server.requestCount(), 7u);
}

TEST_F(CoordinatorTest, AFailureThenASuccessFillsTheMenuAndKeepsTheCounter) {
    // The answers are served in order, one for each request: the first request fails and its retry
    // succeeds.
    server.routeSequence(
        "GET", "/v3/navigation/mobile",
        {testing::ScriptedResponse::text(500, "down"), testing::ScriptedResponse::text(200, kMenu)});
    coordinator->start();
    ASSERT_TRUE(until([&] { return journalOfFront.size() >= 3; }));
    settle();
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(journal->calls, std::vector<std::string>{"commenced@1"});
    // One failure takes one retry from the five, and the success that follows does not give it
    // back.
    EXPECT_EQ(coordinator->networkRetriesRemaining(), 4);
    EXPECT_EQ(journalOfFront,
              (std::vector<VelkFrontViewType>{VelkFrontViewType::empty(),
                                              VelkFrontViewType::screen(VelkScreenType::splash()),
                                              VelkFrontViewType::mainMenuFetchFinished()}));
    // The parental-filter children of top-level entries are gone; the rest stays as it came.
    const auto& items = VelkMainMenuItemHolder::shared()->items;
    ASSERT_EQ(items.size(), 3u);
    ASSERT_TRUE(items[0].items);
    ASSERT_EQ(items[0].items->size(), 2u);
    EXPECT_EQ((*items[0].items)[0].id, "velk1");
    EXPECT_EQ((*items[0].items)[1].id, "velk3");
    ASSERT_TRUE((*items[0].items)[1].items);
    // Stripping stops at the direct children of top-level entries, so the filter entry below
    // "velk3" survives, as does the top-level one checked next.
    EXPECT_EQ((*(*items[0].items)[1].items)[0].id, "parental-filter");
    EXPECT_EQ(items[1].id, "parental-filter");
    // An entry that came without children keeps no list at all, as opposed to an empty one.
    EXPECT_FALSE(items[2].items);
    // The container shows the new model.
    auto menu = coordinator->mainMenuVC();
    EXPECT_FALSE(menu->tableView->isHidden());
    EXPECT_EQ(menu->viewModel()->rowCount(1), 2u);
}

// ---- the mends

TEST_F(CoordinatorTest, ANewerCycleDropsTheLateAnswersAndRetriesOfAnOlderOne) {
    // Captured by reference in the server's handler, so the test must not return while an answer
    // is outstanding. The settle() before the last checks sees to that.
    std::atomic<int> adultRequests{0};
    server.handle("GET", "/v3/navigation/mobile", [&](const testing::RecordedRequest& r) {
        // The unfiltered request carries channel 0 and the child's request carries an id, so the
        // query alone tells which cycle is asking.
        if (decoded(r.query.value_or("")).find("channel=0") != std::string::npos) {
            ++adultRequests;
            auto late = testing::ScriptedResponse::text(200, kAdultMenu);
            late.delay = 30; // held until released
            return late;
        }
        return testing::ScriptedResponse::text(200, kChildMenu);
    });
    coordinator->start(); // the adult (nobody filtered)
    // The adult's request must have reached the server before the second start(), or there would
    // be no older answer in flight to arrive late.
    ASSERT_TRUE(server.waitForRequests(1));
    channels->ids = "velk4kids";
    coordinator->start(); // a child chosen meanwhile
    // The holder was emptied in SetUp, so the emptiness check has to come before the first entry
    // is read.
    ASSERT_TRUE(until([&] {
        return !VelkMainMenuItemHolder::shared()->items.empty() &&
               VelkMainMenuItemHolder::shared()->items[0].items->at(0).id == "velk4kids";
    }));
    // Released only once the child's menu is in place, so the late adult answer has a newer result
    // it could wrongly overwrite.
    server.releaseDelayed();
    settle();
    EXPECT_EQ(VelkMainMenuItemHolder::shared()->items[0].items->at(0).id, "velk4kids");
    // One finished value in total: the late answer neither replaces the menu nor announces another
    // fetch.
    EXPECT_EQ(
        std::count(journalOfFront.begin(), journalOfFront.end(), VelkFrontViewType::mainMenuFetchFinished()),
        1);
    EXPECT_EQ(adultRequests.load(), 1);
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(CoordinatorTest, AnOlderCycleThatFailsDoesNotRetry) {
    server.handle("GET", "/v3/navigation/mobile", [&](const testing::RecordedRequest& r) {
        if (decoded(r.query.value_or("")).find("channel=0") != std::string::npos) {
            auto late = testing::ScriptedResponse::text(500, "down");
            late.delay = 30; // held until released
            return late;
        }
        return testing::ScriptedResponse::text(200, kChildMenu);
    });
    // The same race as above, but the held answer is a 500, so what is tested is the old cycle's
    // retry and not its menu.
    coordinator->start();
    ASSERT_TRUE(server.waitForRequests(1));
    channels->ids = "velk4kids";
    coordinator->start();
    ASSERT_TRUE(until([&] { return journalOfFront.back() == VelkFrontViewType::mainMenuFetchFinished(); }));
    server.releaseDelayed();
    settle();
    EXPECT_EQ(server.requestCount(), 2u);
    // Still the full five: the old cycle's failure neither sends a request nor uses up a retry
    // belonging to the new cycle.
    EXPECT_EQ(coordinator->networkRetriesRemaining(), 5);
}

TEST_F(CoordinatorTest, NoRequestBuiltCountsAsAFailureAndEndsWithRetry) {
    coordinator->setMenuContext(std::make_shared<MenuContext>(std::nullopt));
    coordinator->start();
    // No transfer takes place, so draining the main queue is enough to run the whole cycle without
    // waiting in real time.
    runUntilIdle();
    EXPECT_EQ(server.requestCount(), 0u);
    ASSERT_TRUE(splash());
    // The same pattern as with a failing server, five announcements and then the failure, but with
    // a count of 0 throughout because no request went out. The cycle must still end on a splash
    // that offers RETRY.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"commenced@0", "commenced@0", "commenced@0",
                                                        "commenced@0", "commenced@0", "failed@0"}));
    auto screen = splash()->splashViewController();
    EXPECT_FALSE(screen->networkErrorView->isHidden());
    EXPECT_FALSE(screen->tryAgainButton->isHidden());
}

// ---- the front view

TEST_F(CoordinatorTest, LinksAreRoutedInALaterTurnInOrderEqualOnesToo) {
    coordinator->frontViewLink() = VelkLink("/more-velk");
    EXPECT_FALSE(topOfFront()); // not yet
    runUntilIdle();
    auto first = topOfFront();
    ASSERT_TRUE(std::dynamic_pointer_cast<VelkMoreAppsViewController>(first));
    // Two equal links are written before the queue runs. Both must be routed, so equal values may
    // not be merged: together with the first link they give three velkApps entries in the journal.
    coordinator->frontViewLink() = VelkLink("/more-velk");
    coordinator->frontViewLink() = VelkLink("/more-velk");
    runUntilIdle();
    EXPECT_NE(topOfFront(), first);                         // rebuilt
    EXPECT_EQ(coordinator->childCoordinators().size(), 1u); // the replaced ones left with their stack
    EXPECT_EQ(journalOfFront,
              (std::vector<VelkFrontViewType>{VelkFrontViewType::empty(),
                                              VelkFrontViewType::screen(VelkScreenType::velkApps()),
                                              VelkFrontViewType::screen(VelkScreenType::velkApps()),
                                              VelkFrontViewType::screen(VelkScreenType::velkApps())}));
}

TEST_F(CoordinatorTest, AChosenEntryClosesTheMenuFirst) {
    coordinator->showMenu();
    // Lets the opening animation run, so that the offset checked next is above zero and the later
    // return to zero proves something.
    advance(0.3);
    ASSERT_GT(coordinator->mainMenuVC()->menuOffset(), 0);
    coordinator->didSelectMenuItem(VelkLink("/more-velk"));
    runUntilIdle();
    advance(0.3);
    EXPECT_DOUBLE_EQ(coordinator->mainMenuVC()->menuOffset(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkMoreAppsViewController>(topOfFront()));
}

TEST_F(CoordinatorTest, AnUnresolvableLinkShowsTheLoadingErrorAndChangesNothing) {
    coordinator->frontViewLink() = VelkLink("/more-velk");
    runUntilIdle();
    const auto before = journalOfFront;
    // Routing happens in a later turn, so the error capture can begin after this write without
    // missing the message.
    coordinator->frontViewLink() = VelkLink("/nowhere-at-all");
    ::testing::internal::CaptureStderr();
    // An unknown link waits for its remap answer (none here) without holding the main queue.
    runUntil([&] { return coordinator->mainMenuVC()->presentedViewController() != nullptr; });
    const auto printed = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(printed.find("routing failed: unable to resolve path /nowhere-at-all.\n"), std::string::npos)
        << printed;
    auto alert =
        std::dynamic_pointer_cast<ui::AlertController>(coordinator->mainMenuVC()->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Loading Error");
    EXPECT_EQ(alert->message,
              "Something went wrong loading selection.\nunable to resolve path /nowhere-at-all.");
    // A link that cannot be resolved adds no front-view value, and the screen already in front
    // keeps its coordinator.
    EXPECT_EQ(journalOfFront, before);
    EXPECT_EQ(coordinator->childCoordinators().size(), 1u);
}

TEST_F(CoordinatorTest, AWebPageIsPresentedOverTheFrontViewAndCountsAsTheFrontView) {
    coordinator->frontViewLink() = VelkLink("/more-velk");
    runUntilIdle();
    // A copy of the stack as it was before the web link, to show that presenting the browser
    // leaves the screens beneath it untouched.
    auto stack = coordinator->mainMenuVC()->navController()->viewControllers();
    coordinator->frontViewLink() = VelkLink("https://help.velk.example/page");
    runUntilIdle();
    auto browser = std::dynamic_pointer_cast<platform::browser::InAppBrowser>(
        coordinator->mainMenuVC()->presentedViewController());
    ASSERT_TRUE(browser);
    EXPECT_EQ(coordinator->mainMenuVC()->navController()->viewControllers(), stack);
    ASSERT_TRUE(journalOfFront.back().screenType());
    EXPECT_TRUE(journalOfFront.back().screenType()->is(VelkScreenType::Case::webExternal));
    // The screen beneath stays the first child and the web page is added after it, hence index 1
    // below.
    ASSERT_EQ(coordinator->childCoordinators().size(), 2u);
    auto web = std::dynamic_pointer_cast<VelkWebExternalCoordinator>(coordinator->childCoordinators()[1]);
    ASSERT_TRUE(web);
    // The delegate is held weakly, so it is locked first. The coordinator is cast to the same
    // interface so that both sides compare as one pointer type.
    EXPECT_EQ(web->delegate.lock(), std::dynamic_pointer_cast<VelkCoordinatorDismissable>(coordinator));
    // Dismissal is reported through that delegate, and the coordinator then drops the web child,
    // leaving the one beneath.
    browser->tapDismissButton();
    runUntilIdle();
    EXPECT_EQ(coordinator->childCoordinators().size(), 1u);
}

TEST_F(CoordinatorTest, TheSplashGetsThisCoordinatorAsItsDelegate) {
    server.route("GET", "/v3/navigation/mobile", testing::ScriptedResponse::text(500, "down"));
    coordinator->start();
    ASSERT_TRUE(until([&] { return splash() != nullptr; }));
    EXPECT_EQ(std::dynamic_pointer_cast<VelkMainMenuCoordinator>(splash()->delegate.lock()), coordinator);
    // Lets the failing cycle run out, so no retry is still pending when TearDown takes the
    // coordinator apart.
    ASSERT_TRUE(until([&] { return journal->calls.size() == 6; }));
    settle();
}

TEST_F(CoordinatorTest, TheAppShellInstallsTheMainMenuFactory) {
    // Uses the factory that SetUp's app-shell installation registered, not one made by this test.
    auto made = VelkMainMenuCoordinating::make();
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkMainMenuCoordinator>(made));
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkMainMenuViewController>(made->rootViewController()));
}

// ---- the navigation event

struct EventCase {
    const char* name;
    bool active;
    bool flag;
    // True only where a segmented profile is active and the flag is on; the other two cases each
    // lack one of these conditions.
    bool emits;
};
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}
class NavigationEvent : public CoordinatorTest, public ::testing::WithParamInterface<EventCase> {};
TEST_P(NavigationEvent, OnlyWithBothValuesAndTheFlagOn) {
    const auto& c = GetParam();
    Subprofiles subprofiles;
    subprofiles.manager->setLinkResolver(
        makeSubprofileLinkResolver(std::make_shared<routingtest::TestResolver>()));
    if (c.active)
        subprofiles.segmentHome("preschool", "mod-1");
    subprofiles.config->unstructuredEvents = c.flag;
    // The sources are handed over once the profile and the flag are set, and before the first
    // choice that should be reported.
    coordinator->setEventSources(subprofiles.manager, subprofiles.config);
    runUntilIdle();
    if (c.active) {
        EXPECT_EQ(subprofiles.manager->homeScreenUEtModuleIDForActiveSubprofile(), "preschool_home");
        EXPECT_EQ(navButtonUEForActiveSubprofile(*subprofiles.manager, *coordinator, VelkLink("/saved/watchlist")),
                  "watchlist");
    }
    analytics::events_test::PostedEvents posted;
    // The same row is chosen twice, and each choice must post its own event, so two are expected
    // and not one.
    coordinator->didSelectMenuItem(VelkLink("/saved/watchlist"));
    coordinator->didSelectMenuItem(VelkLink("/saved/watchlist")); // the same row again
    std::vector<analytics::events_test::Posted> events;
    // Other events may be posted along the way, so only those with this name are counted.
    for (const auto& p : posted.all())
        if (p.name == "App.unstructured")
            events.push_back(p);
    ASSERT_EQ(events.size(), c.emits ? 2u : 0u);
    if (c.emits) {
        EXPECT_EQ(events[0].context["label"].asString(), std::optional<std::string>("ue_nav_tapped"));
        EXPECT_EQ(events[0].context["ue_nav_button"].asString(), std::optional<std::string>("watchlist"));
        EXPECT_EQ(events[0].context["ue_homescreen"].asString(),
                  std::optional<std::string>("preschool_home"));
    }
    // The choice is written to the link at once, before the queue runs; only the routing waits for
    // a later turn.
    EXPECT_EQ(coordinator->frontViewLink().get(), std::optional<VelkLink>(VelkLink("/saved/watchlist")));
    ::testing::internal::CaptureStderr();
    // Runs the routing queued by both choices while the local subprofiles still exist, and keeps
    // whatever it prints out of the test log.
    runUntilIdle();
    ::testing::internal::GetCapturedStderr();
}
INSTANTIATE_TEST_SUITE_P(Cases, NavigationEvent,
                         ::testing::Values(EventCase{"segmented_child_flag_on", true, true, true},
                                           EventCase{"segmented_child_flag_off", true, false, false},
                                           EventCase{"nobody_active", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct NavValueCase {
    const char* name;
    std::string path;
    // The expected button value; none means that the destination has no value to report.
    std::optional<std::string> value;
};
void PrintTo(const NavValueCase& c, std::ostream* os) {
    *os << c.name;
}
class NavButtonValue : public CoordinatorTest, public ::testing::WithParamInterface<NavValueCase> {};
TEST_P(NavButtonValue, FromTheResolvedDestination) {
    Subprofiles subprofiles;
    // Checked before a profile is made active: even a path that gives a value below must give none
    // while nobody is active.
    EXPECT_EQ(navButtonUEForActiveSubprofile(*subprofiles.manager, *coordinator, VelkLink(GetParam().path)),
              std::nullopt)
        << "nobody active";
    subprofiles.segmentHome("preschool", "mod-1");
    EXPECT_EQ(navButtonUEForActiveSubprofile(*subprofiles.manager, *coordinator, VelkLink(GetParam().path)),
              GetParam().value);
    runUntilIdle();
}
// Home takes its value from the active segment, so "preschool" gives "preschool_home". The two
// watchlist paths lead to different values, and of the two channels only one has a value. A path
// that cannot be resolved gives none, just like a screen without a value.
INSTANTIATE_TEST_SUITE_P(Links, NavButtonValue,
                         ::testing::Values(NavValueCase{"home", "/home", "preschool_home"},
                                           NavValueCase{"watchlist", "/saved/watchlist", "watchlist"},
                                           NavValueCase{"viewing_history", "/user/watchlist/watched", "viewing_history"},
                                           NavValueCase{"kids_channel", "/channel/velk4kids", "tumbo_channel_page"},
                                           NavValueCase{"other_channel", "/channel/velk1", std::nullopt},
                                           NavValueCase{"more_apps", "/more-velk", std::nullopt},
                                           NavValueCase{"unresolvable", "/nowhere-at-all", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
