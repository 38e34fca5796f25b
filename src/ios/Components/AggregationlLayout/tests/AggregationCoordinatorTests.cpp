// The rails coordinator's defaults: appearances, the watchlist button, the two shared loads and
// their join, and the watchlist publisher. The user-data facade answers from a thread of its
// own, as the service client does; the product alert is loaded from a loopback server.
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"

#include <thread>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "restkit/src/Core/NetworkActivityCounter.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationCoordinator.hpp"
#include "src/ios/Application/Core/VelkShowCoordinating.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkSearchNavItemDisplaying.hpp"
#include "src/ios/Screens/Channel/VelkChannelContentProviderProtocolError.hpp"
#include "platform/store/UserDefaults.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;
using Error = VelkQuilloInteractError;

// The user-data facade: records each call and keeps its answer until the test sends it, from
// another thread.
class FacadeProbe : public VelkQuilloInteractable {
public:
    // Written at the moment of the call, before any answer, so a test can check which requests
    // went out while they are still pending.
    std::vector<std::string> calls;
    // Each entry already holds its own outcome. Changing fail or progress afterwards affects only
    // later calls, so a test must set them before it triggers the load.
    std::vector<std::function<void()>> answers;
    bool fail = false;
    std::optional<VelkProgressValuesModel> progress;

    std::shared_ptr<const VelkQuilloUser> user() const override { return nullptr; }
    void addWatchlistShow(std::int64_t id, Completion<bool> c) override {
        calls.push_back("add " + std::to_string(id));
        keep(std::move(c), true);
    }
    void removeWatchlistShow(std::int64_t id, Completion<bool> c) override {
        calls.push_back("remove " + std::to_string(id));
        keep(std::move(c), true);
    }
    void listRecentVideoEntries(std::uint64_t limit, std::optional<bool> done, Completion<VelkProgressValuesModel> c) override {
        // Only an explicit false is written as "not done"; both an absent filter and true read as
        // "any".
        calls.push_back("recent " + std::to_string(limit) + (done == false ? " not done" : " any"));
        bool f = fail;
        // With no progress set, a success still carries a model, though an empty one, so success
        // and failure stay distinguishable.
        auto value = progress.value_or(VelkProgressValuesModel({}, std::nullopt));
        answers.push_back([c, f, value] {
            c(f ? platform::Result<VelkProgressValuesModel, Error>::failure(Error::general("down"))
                : platform::Result<VelkProgressValuesModel, Error>::success(value));
        });
    }
    void listWatchlistEntries(Completion<Items> c) override {
        calls.push_back("watchlist");
        bool f = fail;
        answers.push_back([c, f] {
            c(f ? platform::Result<Items, Error>::failure(Error::general("down"))
                : platform::Result<Items, Error>::success(items(2, "w")));
        });
    }
    // Sends the kept answers from a thread of the "service", in order.
    void answerFromServiceThread() {
        // The answers are taken out before they run, so a request made in reply to one of them
        // waits for the next call of this method. The clear puts the moved-from vector into a
        // known empty state.
        auto pending = std::move(answers);
        answers.clear();
        // Joining the thread means every answer has run when this method returns. Whatever those
        // answers posted to the main queue has not, which is why the coordinator's cases call
        // runUntilIdle or runUntil afterwards.
        std::thread([pending] {
            for (auto& a : pending)
                a();
        }).join();
    }

private:
    // Shared by adding and removing: it copies the fail flag now and keeps a closure that later
    // reports either the failure or the given value.
    template <class C> void keep(C c, bool ok) {
        bool f = fail;
        answers.push_back([c, ok, f] {
            c(f ? platform::Result<bool, Error>::failure(Error::general("down")) : platform::Result<bool, Error>::success(ok));
        });
    }
};

// Signed in means that identifier is set. The state is read when the question is asked, but the
// answer arrives through the main queue, so a test has to drain that queue before looking at its
// effects.
struct UserManagerProbe : VelkAggregationUserManaging {
    std::optional<std::string> identifier;
    std::shared_ptr<FacadeProbe> facade = std::make_shared<FacadeProbe>();
    int checks = 0;
    void isUserLoggedIn(std::function<void(bool)> completion) override {
        ++checks;
        bool signedIn = identifier.has_value();
        platform::dispatch::DispatchQueue::main()->async([completion, signedIn] { completion(signedIn); });
    }
    std::optional<std::string> gigyaIdentifier() const override { return identifier; }
    std::shared_ptr<VelkQuilloInteractable> quillo() override { return facade; }
};

// Implements the coordinator's storage and hooks with plain members and counters, while the
// behaviour under test, such as the two fetches, viewDidAppear and the watchlist button, is
// inherited. The setters and hooks that matter check that they run on the main thread, because the
// facade answers from another one.
class RailsCoordinatorProbe : public VelkAggregationCoordinator {
public:
    std::shared_ptr<UserManagerProbe> manager = std::make_shared<UserManagerProbe>();
    bool withManager = true;
    // Left empty, a reload passes no alert id, so that only the continue watching load takes part
    // in the join.
    std::optional<std::string> alertToLoad;
    int userLoads = 0, updates = 0;
    // Reloads, toasts and a test's own completion entries share this one list, which makes their
    // relative order checkable.
    std::vector<std::string> log;
    std::vector<std::tuple<std::string, double, platform::toast::ToastPosition>> toasts;

    std::shared_ptr<restkit::Resource<restkit::ProductAlert>> alertLoader() const override { return loader_; }
    void setAlertLoader(std::shared_ptr<restkit::Resource<restkit::ProductAlert>> l) override { loader_ = std::move(l); }
    std::optional<restkit::ProductAlert> alertModel() const override { return alert_; }
    void setAlertModel(std::optional<restkit::ProductAlert> a) override {
        EXPECT_TRUE(platform::dispatch::isMainThread());
        alert_ = std::move(a);
    }
    std::shared_ptr<const VelkProgressValuesModel> progressValuesModel() const override { return progress_; }
    void setProgressValuesModel(std::shared_ptr<const VelkProgressValuesModel> m) override {
        EXPECT_TRUE(platform::dispatch::isMainThread());
        progress_ = std::move(m);
        ++progressWrites;
    }
    std::optional<restkit::MixedCollection> watchlistCollection() const override { return std::nullopt; }
    void setWatchlistCollection(std::optional<restkit::MixedCollection>) override {}
    bool shouldDisplaySearchNavItem() const override { return search; }
    void setShouldDisplaySearchNavItem(bool) override {}
    bool search = true;
    std::optional<VelkScreenType> type;
    std::shared_ptr<platform::dispatch::DispatchGroup> dispatchGroup() const override { return join.group(); }
    std::optional<restkit::MixedCollection> recommendationsModel() const override { return std::nullopt; }
    std::optional<restkit::RecommendationModuleV3> recommendationsModule() const override { return std::nullopt; }
    std::shared_ptr<VelkCoordinatorDismissable> delegate() const override { return nullptr; }
    std::shared_ptr<AggregationViewController> vc() const override { return vc_; }
    VelkScreenType screenType() const override { return type.value_or(VelkScreenType::home()); }
    void performNetworkApiCalls() override { performUserDependentNetworkApiCalls(); }
    // The order matters: a new join is taken first, both loads are given it, and only then is the
    // notification added, so it cannot fire before the loads had their chance to enter. Each
    // reload takes its join from the same reply_, and OlderBatchAnswersWriteNothing checks that
    // answers to an earlier join are then ignored.
    void performUserDependentNetworkApiCalls() override {
        EXPECT_TRUE(platform::dispatch::isMainThread());
        ++userLoads;
        log.push_back("reload");
        join = reply_.join();
        fetchContinueWatchingEndpoint(join);
        fetchProductAlertEndpoint(join, alertToLoad);
        // Held weakly so that a pending join does not keep the coordinator alive. The cast gives
        // the callback the probe's own type.
        std::weak_ptr<RailsCoordinatorProbe> weak = std::static_pointer_cast<RailsCoordinatorProbe>(aggregationSelf());
        join.notify(weak, [](RailsCoordinatorProbe& self) { self.updateViewModel(); });
    }
    void updateViewModel() override { ++updates; }
    void didSelectSwitchSubprofile() override {}
    void fetchRecommendations() override {}
    void fetchWatchlistEndpoint() override {}
    std::shared_ptr<VelkAggregationUserManaging> aggregationUserManager() const override {
        return withManager ? manager : nullptr;
    }
    void showToast(const std::string& message, double duration, platform::toast::ToastPosition position) override {
        EXPECT_TRUE(platform::dispatch::isMainThread());
        log.push_back("toast");
        toasts.emplace_back(message, duration, position);
    }
    std::shared_ptr<MessageDisplayUserManager> userManager() const override { return nullptr; }

    // Counts every write, including one of null, so a test can tell a repeated write from none at
    // all.
    int progressWrites = 0;

private:
    // Must be declared before join, whose initialiser calls it; members are initialised in the
    // order of declaration.
    platform::dispatch::Reply reply_;

public:
    // The join of the latest reload (a fresh one before the first).
    platform::dispatch::Join join = reply_.join();

private:
    std::shared_ptr<restkit::Resource<restkit::ProductAlert>> loader_;
    std::optional<restkit::ProductAlert> alert_;
    std::shared_ptr<const VelkProgressValuesModel> progress_;
    std::shared_ptr<AggregationViewController> vc_ = AggregationViewController::create(true);
};

class RailsCoordinator : public AggregationTest {
protected:
    // The loads go to the loopback server: the scheme is set to plain http and the server's port
    // is written into the app group store. This relies on server being a member, already listening
    // on a known port when SetUp runs. TearDown removes the stored address again.
    void SetUp() override {
        AggregationTest::SetUp();
        auto settings = coretest::testSettings();
        settings.serviceScheme = "http";
        VelkDeploymentSettings::setCurrent(settings);
        VelkLocalStorage::shared()->appGroup()->set(
            std::optional<std::string>("127.0.0.1:" + std::to_string(server.port())), "tovix-api-base-url");
        // The activity count is the process's: an earlier case's change may have been left on
        // the main queue it dropped. This case's requests are over when it is back here.
        activityBefore_ = restkit::NetworkActivityCounter::currentCount();
    }
    void TearDown() override {
        // The coordinator goes first, while the stores and queues the base class set up are still
        // in place.
        coordinator.reset();
        VelkLocalStorage::shared()->appGroup()->removeObject("tovix-api-base-url");
        AggregationTest::TearDown();
    }
    // The first drain lets queued work start its requests, the wait lasts until the activity count
    // is back at this case's baseline, and the second drain runs what the finished requests left
    // on the main queue.
    void settleNetwork() {
        runUntilIdle();
        ASSERT_TRUE(runUntil([this] { return restkit::NetworkActivityCounter::currentCount() == activityBefore_; }));
        runUntilIdle();
    }
    long activityBefore_ = 0;
    // Counts by event name only, so other events posted in the same case do not disturb the
    // expected number.
    std::size_t moduleEvents() {
        std::size_t n = 0;
        for (auto& p : posted.all())
            n += p.name == "Module.Interact";
        return n;
    }

    testing::LoopbackServer server;
    std::shared_ptr<RailsCoordinatorProbe> coordinator = std::make_shared<RailsCoordinatorProbe>();
    analytics::events_test::PostedEvents posted;
};

// The identifier is unset here, so the check answers false and the reload still happens. With no
// user manager there is nobody to ask, and the count stays at 1.
TEST_F(RailsCoordinator, AppearanceReloadsUserRailsWhateverTheAnswer) {
    coordinator->viewDidAppear();
    EXPECT_EQ(coordinator->userLoads, 0) << "the answer comes on the main queue";
    runUntilIdle();
    EXPECT_EQ(coordinator->manager->checks, 1);
    EXPECT_EQ(coordinator->userLoads, 1) << "a signed-out viewer reloads too";
    coordinator->withManager = false;
    coordinator->viewDidAppear();
    runUntilIdle();
    EXPECT_EQ(coordinator->userLoads, 1);
}

TEST_F(RailsCoordinator, ContinueWatchingAsksForEightNotDoneAndJoins) {
    // Set before the reload because the facade copies the value when it is called, not when it
    // answers.
    coordinator->manager->facade->progress = VelkProgressValuesModel({{"H1", {10, false}}}, items(1));
    coordinator->performUserDependentNetworkApiCalls();
    EXPECT_EQ(coordinator->manager->facade->calls, (std::vector<std::string>{"recent 8 not done"}));
    // Draining the queue while the answer is still kept shows that the join is really held open by
    // the load, and is not just late.
    runUntilIdle();
    EXPECT_EQ(coordinator->updates, 0) << "the join waits for the load";
    coordinator->manager->facade->answerFromServiceThread();
    runUntilIdle();
    ASSERT_TRUE(coordinator->progressValuesModel());
    EXPECT_EQ(coordinator->progressValuesModel()->progressValues().size(), 1u);
    EXPECT_EQ(coordinator->updates, 1);
}

TEST_F(RailsCoordinator, ContinueWatchingFailureClearsTheModel) {
    // A model is put in place first; otherwise the null at the end would prove nothing about the
    // failure having cleared it.
    coordinator->setProgressValuesModel(std::make_shared<VelkProgressValuesModel>(ProgressValues{}, std::nullopt));
    coordinator->manager->facade->fail = true;
    coordinator->performUserDependentNetworkApiCalls();
    coordinator->manager->facade->answerFromServiceThread();
    runUntilIdle();
    EXPECT_FALSE(coordinator->progressValuesModel());
    EXPECT_EQ(coordinator->updates, 1);
}

// Two reloads leave two kept answers, and both are sent. Only the second belongs to the current
// join, so the write count rises by one and not by two.
TEST_F(RailsCoordinator, OlderBatchAnswersWriteNothing) {
    coordinator->performUserDependentNetworkApiCalls();
    coordinator->performUserDependentNetworkApiCalls();
    // Read after both reloads, so that only writes caused by the answers are counted.
    auto writesBefore = coordinator->progressWrites;
    coordinator->manager->facade->answerFromServiceThread();
    runUntilIdle();
    EXPECT_EQ(coordinator->progressWrites, writesBefore + 1) << "only the newest batch writes";
    EXPECT_GE(coordinator->updates, 1) << "and the join still finishes";
}

// Calls the fetch directly instead of reloading, so the only notification on the group is the
// test's own. The coordinator is released while the answer is pending; if the answer then skipped
// leaving the group, notified would stay false.
TEST_F(RailsCoordinator, ReleasedCoordinatorStillLeavesTheGroup) {
    // Group and facade are copied out here because both are reached through the coordinator, which
    // is gone by the time they are used.
    auto group = coordinator->dispatchGroup();
    auto facade = coordinator->manager->facade;
    coordinator->fetchContinueWatchingEndpoint(coordinator->join);
    bool notified = false;
    group->notify(platform::dispatch::DispatchQueue::main(), [&notified] { notified = true; });
    coordinator.reset();
    facade->answerFromServiceThread();
    runUntilIdle();
    EXPECT_TRUE(notified);
}

// Both calls must return before they enter the group or send anything: the request count stays 0,
// and a notification added afterwards fires with no answer from anyone.
TEST_F(RailsCoordinator, WithoutAlertIdOrWithADismissedOneTheGroupIsUntouched) {
    coordinator->fetchProductAlertEndpoint(coordinator->join, std::nullopt);
    VelkLocalStorage::shared()->addDismissedAlertId("seen-before");
    coordinator->fetchProductAlertEndpoint(coordinator->join, "seen-before");
    EXPECT_EQ(server.requestCount(), 0u);
    bool notified = false;
    coordinator->dispatchGroup()->notify(platform::dispatch::DispatchQueue::main(), [&notified] { notified = true; });
    runUntilIdle();
    EXPECT_TRUE(notified);
}

// Runs two reloads with the same alert id, first answered with 200 and then with 500. The second
// must complete its join, yet leave the alert of the first in place.
TEST_F(RailsCoordinator, ProductAlertLoadsAndAFailureKeepsThePrevious) {
    server.route("GET", "/v2/alert/a-1",
                 testing::ScriptedResponse::text(200, R"({"id":"a-1","title":"Heads up","message":"New app"})"));
    coordinator->alertToLoad = "a-1";
    coordinator->performUserDependentNetworkApiCalls();
    // The join also waits for the continue watching load, so without this answer updates would
    // stay at 0 however the alert request went.
    coordinator->manager->facade->answerFromServiceThread();
    // The alert comes over a real socket, so draining the queue once is not enough; the test has
    // to wait for the update itself.
    ASSERT_TRUE(runUntil([&] { return coordinator->updates == 1; }));
    ASSERT_TRUE(coordinator->alertModel());
    EXPECT_EQ(coordinator->alertModel()->id, "a-1");
    EXPECT_EQ(coordinator->updates, 1);
    server.route("GET", "/v2/alert/a-1", testing::ScriptedResponse::text(500, "{}"));
    coordinator->performUserDependentNetworkApiCalls();
    coordinator->manager->facade->answerFromServiceThread();
    EXPECT_TRUE(runUntil([&] { return coordinator->updates == 2; })) << "the group is left on failure too";
    // Waits for the request to be fully over, so that a late write clearing the alert would be
    // seen by the check below.
    settleNetwork();
    EXPECT_EQ(coordinator->alertModel()->id, "a-1");
}

// With no identifier set, the tap reports false and stops before both the module event and the
// facade request.
TEST_F(RailsCoordinator, WatchlistSignedOutAsksToSignUp) {
    std::optional<bool> outcome;
    coordinator->didTapWatchlistButton(VelkLink("/show/a"), 12, "A", VelkWatchlistAction::add,
                                       [&](bool ok) { outcome = ok; });
    runUntilIdle();
    EXPECT_EQ(outcome, false);
    EXPECT_TRUE(coordinator->manager->facade->calls.empty());
    EXPECT_EQ(moduleEvents(), 0u);
}

// The outcome is checked without draining the main queue, so this failure has to be reported
// before didTapWatchlistButton returns.
TEST_F(RailsCoordinator, WatchlistWithoutUserManagerFails) {
    coordinator->withManager = false;
    std::optional<bool> outcome;
    coordinator->didTapWatchlistButton(VelkLink("/show/a"), 12, "A", VelkWatchlistAction::add,
                                       [&](bool ok) { outcome = ok; });
    EXPECT_EQ(outcome, false);
}

// Checks the whole sequence of a successful add: event and request during the tap, then
// completion, reload and toast after the answer, and the spoken announcement only once the toast's
// two seconds have passed.
TEST_F(RailsCoordinator, AddingSucceedsInOrderThenToastAndAnnouncement) {
    coordinator->manager->identifier = "gigya-1";
    // The bus is shared by the process, so posts from earlier cases have to go before this one
    // counts its own.
    platform::ui::AccessibilityBus::shared().clear();
    std::optional<bool> outcome;
    coordinator->didTapWatchlistButton(VelkLink("/show/a"), 12, "My Show", VelkWatchlistAction::add, [&](bool ok) {
        EXPECT_TRUE(platform::dispatch::isMainThread());
        coordinator->log.push_back("completion");
        outcome = ok;
    });
    EXPECT_EQ(moduleEvents(), 1u) << "the event goes before the request";
    EXPECT_EQ(coordinator->manager->facade->calls, (std::vector<std::string>{"add 12"}));
    coordinator->manager->facade->answerFromServiceThread();
    runUntilIdle();
    EXPECT_EQ(outcome, true);
    // An assertion that stops the case, because the next lines index the log and would read past
    // its end if it were shorter.
    ASSERT_GE(coordinator->log.size(), 3u);
    EXPECT_EQ(coordinator->log[0], "completion");
    EXPECT_EQ(coordinator->log[1], "reload");
    EXPECT_EQ(coordinator->log[2], "toast");
    ASSERT_EQ(coordinator->toasts.size(), 1u);
    auto experiment = VelkConfig::shared()->watchListExperimentOne();
    EXPECT_EQ(std::get<0>(coordinator->toasts[0]), experiment.addedNotificationText());
    EXPECT_EQ(std::get<1>(coordinator->toasts[0]), 2.0);
    EXPECT_EQ(std::get<2>(coordinator->toasts[0]), platform::toast::ToastPosition::bottom);
    // Together with the advance below, this pins the delay: nothing has been announced at time
    // zero, and exactly one announcement exists after 2.0 seconds.
    EXPECT_TRUE(platform::ui::AccessibilityBus::shared().announcements().empty());
    advance(2.0);
    runUntilIdle();
    auto posts = platform::ui::AccessibilityBus::shared().posts(platform::ui::AccessibilityNotification::announcement);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].text, experiment.addedNotificationA11yText());
    EXPECT_TRUE(posts[0].queuesBehindSpeech);
}

// A failed request reaches the caller's completion as false and nothing else: no toast and no
// reload. The module event was sent before the request, so it still counts.
TEST_F(RailsCoordinator, RemovingFailsQuietly) {
    coordinator->manager->identifier = "gigya-1";
    coordinator->manager->facade->fail = true;
    std::optional<bool> outcome;
    coordinator->didTapWatchlistButton(VelkLink("/show/a"), 7, std::nullopt, VelkWatchlistAction::remove,
                                       [&](bool ok) { outcome = ok; });
    EXPECT_EQ(coordinator->manager->facade->calls, (std::vector<std::string>{"remove 7"}));
    coordinator->manager->facade->answerFromServiceThread();
    runUntilIdle();
    EXPECT_EQ(outcome, false);
    EXPECT_TRUE(coordinator->toasts.empty());
    EXPECT_EQ(coordinator->userLoads, 0);
    EXPECT_EQ(moduleEvents(), 1u) << "the event already sent stays sent";
}

// The address the loads go to is in this process's own store: another process's suite that
// writes or removes it (in parallel, at its tear-down) cannot send this one's loads elsewhere.
TEST_F(RailsCoordinator, TheSharedStoresAreThoseOfTheProcesssOwnFolder) {
    const auto file = platform::store::UserDefaults::dataFolder() / ("suite-" + VelkLocalStorage::appGroupId() + ".sqlite");
    // Opens the file a second time by its path, so the comparison shows that the shared store's
    // value really lies in this folder and not just in the store object.
    auto own = platform::store::UserDefaults::openFile(file);
    ASSERT_TRUE(own) << file;
    EXPECT_EQ(own->string("tovix-api-base-url"), "127.0.0.1:" + std::to_string(server.port())) << file;
    EXPECT_EQ(VelkLocalStorage::shared()->appGroup()->string("tovix-api-base-url"),
              own->string("tovix-api-base-url"));
}

// With no id in the tap, the id has to come from the loaded show. The first show has none, so the
// tap fails without reaching the facade; the second has 99, which becomes the request "add 99".
TEST_F(RailsCoordinator, WithoutShowIdTheShowIsLoadedFirst) {
    server.route("GET", "/v2/show/known", testing::ScriptedResponse::text(200, R"({"id":99,"title":"Known","slug":"known","_links":{"self":{"href":"/show/known"}}})"));
    server.route("GET", "/v2/show/noid", testing::ScriptedResponse::text(200, R"({"title":"No id","slug":"noid","_links":{"self":{"href":"/show/noid"}}})"));
    coordinator->manager->identifier = "gigya-1";
    std::optional<bool> outcome;
    coordinator->didTapWatchlistButton(VelkLink("show/noid"), std::nullopt, "No id", VelkWatchlistAction::add,
                                       [&](bool ok) { outcome = ok; });
    ASSERT_TRUE(runUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome, false) << "a show without id";
    EXPECT_TRUE(coordinator->manager->facade->calls.empty());
    // Cleared so that the first tap's false cannot be mistaken for the result of the second.
    outcome.reset();
    coordinator->didTapWatchlistButton(VelkLink("show/known"), std::nullopt, "Known", VelkWatchlistAction::add,
                                       [&](bool ok) { outcome = ok; });
    // Waits for the facade call rather than for the outcome, since the kept answer is not sent in
    // this case and no outcome would come.
    ASSERT_TRUE(runUntil([&] { return !coordinator->manager->facade->calls.empty(); }));
    EXPECT_EQ(coordinator->manager->facade->calls, (std::vector<std::string>{"add 99"}));
}

// The title goes into the URI as it is, with its space unescaped, and a missing title leaves the
// part after "show/" empty. Adding uses a predefined label, so asCustom is empty there, while the
// label for removing is a custom one.
TEST_F(RailsCoordinator, WatchlistModuleEvents) {
    auto add = coordinator->watchlistModuleEvent(VelkWatchlistAction::add, "My Show");
    EXPECT_EQ(add.property(), "added");
    EXPECT_EQ(add.uri(), "tovix://show/My Show");
    EXPECT_EQ(add.humanReadableTitle(), "Add to watchlist");
    EXPECT_EQ(add.label().value(), "add_to_watch_list");
    EXPECT_FALSE(add.label().asCustom()) << "the predefined label";
    auto remove = coordinator->watchlistModuleEvent(VelkWatchlistAction::remove, std::nullopt);
    EXPECT_EQ(remove.property(), "removed");
    EXPECT_EQ(remove.uri(), "tovix://show/");
    EXPECT_EQ(remove.humanReadableTitle(), "Remove from watchlist");
    EXPECT_EQ(remove.label().asCustom(), "remove_from_watch_list");
    EXPECT_EQ(remove.screenType(), "show");
}

// ---- the watchlist publisher ----

struct Provider : VelkAggregationContentProviderProtocol {
    // Null until a test sets it, which is the state the failing half of the publisher case needs.
    std::shared_ptr<UserManagerProbe> manager;
    std::shared_ptr<VelkAggregationUserManaging> userManager() const override { return manager; }
};

// Covers the publisher without and with a user manager. The first fails with the channel
// provider's error; the second asks the facade only on subscription and wraps the two entries it
// returns in a collection with its own href and title.
TEST_F(RailsCoordinator, WatchlistCollectionPublisher) {
    Provider provider;
    std::optional<platform::Error> failure;
    auto none = provider.fetchWatchlistCollection().sink(
        [&](const platform::reactive::Completion<platform::Error>& c) {
            if (c.isFailure())
                failure = c.error();
        },
        [](const restkit::MixedCollection&) {});
    // Checked straight after subscribing, so the failure must be delivered inside the sink call.
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->is<VelkChannelContentProviderProtocolError>());

    provider.manager = std::make_shared<UserManagerProbe>();
    std::optional<restkit::MixedCollection> got;
    auto publisher = provider.fetchWatchlistCollection();
    EXPECT_TRUE(provider.manager->facade->calls.empty()) << "nothing until subscribed";
    auto token = publisher.sink([](const platform::reactive::Completion<platform::Error>&) {},
                                [&](const restkit::MixedCollection& c) { got = c; });
    provider.manager->facade->answerFromServiceThread();
    // No main queue drain is needed here: the value has already been delivered when the service
    // thread is joined.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->href, "/collection/watchlist");
    EXPECT_EQ(got->title, VelkConfig::shared()->watchListExperimentOne().title());
    EXPECT_EQ(got->items().size(), 2u);
}

// A show page's coordinator as the rails screen sees it: the two faces it passes the search setting through.
class ShowPageProbe final : public VelkScreenCoordinator,
                            public VelkShowCoordinating,
                            public VelkSearchNavItemDisplaying {
public:
    explicit ShowPageProbe(VelkScreenType type) : type_(std::move(type)) {}
    ControllerPtr rootViewController() const override { return vc_; }
    ControllerPtr viewController() const override { return vc_; }
    VelkScreenType screenType() const override { return type_; }
    void start() override {}
    std::optional<VelkLink> presentPlayerLink() const override { return std::nullopt; }
    void setPresentPlayerLink(std::optional<VelkLink>) override {}
    bool shouldDisplaySearchNavItem() const override { return search; }
    void setShouldDisplaySearchNavItem(bool value) override { search = value; }
    // Starts as true, the opposite of what the test sets on the rails coordinator, so a false here
    // can only come from the setter.
    bool search = true;

private:
    VelkScreenType type_;
    std::shared_ptr<platform::ui::ViewController> vc_ = platform::ui::ViewController::create();
};

struct SearchPassCase {
    std::string name;
    VelkScreenType page;
    bool passed;
};
// Found by GoogleTest through the parameter's type; failures then show the case name instead of
// raw bytes.
void PrintTo(const SearchPassCase& c, std::ostream* os) {
    *os << c.name;
}

// Combines the coordinator fixture with the parameter, so each case gets a server and coordinator
// of its own.
class RailsSearchItem : public RailsCoordinator, public ::testing::WithParamInterface<SearchPassCase> {};

// Opens a show link from a rails page whose search item is switched off and looks at the show page
// that was made. From a channel page the false must arrive there; from home the show page keeps
// its own true.
TEST_P(RailsSearchItem, AChannelPagePassesItsSearchSettingToAShowPage) {
    std::vector<std::shared_ptr<ShowPageProbe>> made;
    // The maker captures made by reference, so it must not outlive this test body; the reset on
    // the last line removes it.
    VelkCoordinatorMakers::install(
        VelkScreenType::Case::show,
        [&made](const VelkScreenType& s) -> std::shared_ptr<VelkScreenCoordinator> {
            made.push_back(std::make_shared<ShowPageProbe>(s));
            return made.back();
        });
    auto nav = platform::ui::NavigationController::create(coordinator->vc());
    coordinator->type = GetParam().page;
    coordinator->search = false;
    coordinator->didSelectNavigationLink(VelkLink("/show/harbour-lights"));
    runUntilIdle();
    // Exactly one page must have been made, which also protects the front() call below.
    ASSERT_EQ(made.size(), 1u);
    // Passed means the probe took over false, hence the negation: channel expects false and home
    // expects true.
    EXPECT_EQ(made.front()->search, !GetParam().passed);
    VelkCoordinatorMakers::reset();
}

// The names become part of the test names, so they have to be unique and limited to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RailsSearchItem,
                         ::testing::Values(SearchPassCase{"channel", VelkScreenType::channel("tovix1"), true},
                                           SearchPassCase{"home", VelkScreenType::home(), false}),
                         [](const auto& info) { return info.param.name; });

} // namespace
