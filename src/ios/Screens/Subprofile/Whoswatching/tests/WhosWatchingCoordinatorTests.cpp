// The picker's coordinator against a loopback server playing the user-data service, with the
// shared sub-profile manager, the manual clock and the main-queue pump; the audience segments
// come from subjects the test answers; routing reaches recording coordinator makers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/UserEventContext.hpp"
#include "platform/core/Clock.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/reactive/Subjects.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "src/ios/Screens/Subprofile/Components/tests/SubprofileScreenTestSupport.hpp"
#include "src/ios/Screens/Subprofile/Whoswatching/SubprofileWhosWatchingCoordinator.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

namespace tovix::tests {
namespace {

using platform::reactive::PassthroughSubject;
using subprofiletest::json;
using testing::ScriptedResponse;

constexpr const char* kDatasetPath = "/v2/dataset/profile";
// In seconds, the unit the manual clock is advanced by.
constexpr double kDay = 86'400;

// One sub-profile as the scripted service reports it, with just the fields that the cases vary;
// answer() fills in the rest.
struct Record {
    std::string uid;
    std::string name;
    bool child = false;
};

// Builds the JSON by joining text without escaping, so uids and names must not contain quotes or
// backslashes. The creation day follows the position, the first record on day 1 and the second on
// day 2. A zero is written before the day, so more than nine records would give malformed dates.
std::string answer(const std::vector<Record>& records) {
    std::string body = R"({"meta":{"count":)" + std::to_string(records.size()) + R"(},"data":[)";
    for (std::size_t i = 0; i < records.size(); ++i) {
        body += std::string(i ? "," : "") + R"({"uid":")" + records[i].uid +
                R"(","namespace":"profile","dataset":{"displayName":")" + records[i].name +
                R"(","isChild":)" + (records[i].child ? "true" : "false") + R"(},"created":"2024-01-0)" +
                std::to_string(i + 1) + R"(T00:00:00Z"})";
    }
    return body + "]}";
}

// Initialising this variable registers the environment before the tests run. GoogleTest takes
// ownership of it, so nothing here deletes it, and the variable is never read.
[[maybe_unused]] auto* const sharedManagerDefaults =
    ::testing::AddGlobalTestEnvironment(new subprofiletest::SharedManagerDefaults);

// Keeps the reported labels in order and checks on each call that no dimensions and no prefix were
// asked for, so a case has only the labels to compare. The list is mutable because the interface's
// method is const.
class RecordingEmitter final : public ConditionalUnstructuredEventEmitter {
public:
    void emitUnstructuredEventIfEnabled(const VelkConfigProvider&, std::string_view label,
                                        std::optional<std::map<std::string, std::string>> dimensions,
                                        bool shouldAddPrefixToLabel) const override {
        labels.emplace_back(label);
        EXPECT_FALSE(dimensions);
        EXPECT_FALSE(shouldAddPrefixToLabel);
    }
    mutable std::vector<std::string> labels;
};

// Plays the coordinator above the picker. It keeps each coordinator that asks to be dismissed, and
// answerSegments takes the first entry as the sign that a choice is complete.
class RecordingParent final : public VelkCoordinatorDismissable {
public:
    void didRequestDismiss(const std::shared_ptr<VelkCoordinator>& coordinator) override {
        dismissed.push_back(coordinator);
    }
    std::vector<std::shared_ptr<VelkCoordinator>> dismissed;
};

// A notification reduced to what the cases compare: element is filled for reported taps, uid for
// changes of the active sub-profile. The defaulted equality covers all three fields, so a whole
// list can be compared at once, order included.
struct Event {
    std::string name;
    std::optional<std::string> element, uid;
    bool operator==(const Event&) const = default;
};
// Used by GoogleTest when a comparison fails; a dash stands for a field that is not set.
std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << e.name << " " << e.element.value_or("-") << " " << e.uid.value_or("-");
}

// Holds a case's whole surroundings: the server, remote values, stored counts, open segment
// requests and everything the picker sent out. Much of what the picker uses is shared by the whole
// process, so SetUp and TearDown both reset it to keep one case from affecting the next.
class WhosWatchingCoordinatorTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        platform::ui::Application::resetShared();
        uiEnvironment_.emplace(platform::ui::tests::scopedEnvironment());
        // The account object is shared between cases, so its value is overwritten in place and
        // whoever already holds the pointer sees the reset as well.
        account = subprofiletest::sharedAccount();
        *account = subprofiletest::FixedAccount{};
        subprofiletest::pointServicesAt(server);
        subprofiletest::signInForLong();
        // A shared sub-profile manager of the case's own: none of an earlier case's cached
        // list, stamp (on another clock) or active sub-profile.
        SubprofilesManager::resetShared();

        coretest::setRunningTests(false);
        platform::remoteconfig::RemoteConfigOptions options;
        options.appId = "whoswatching";
        remote = platform::remoteconfig::RemoteConfig::create(
            options, nullptr, platform::store::UserDefaults::openFile(folder_.path() / "rc.sqlite"));
        VelkConfig::shared()->setVelkRemoteConfigurable(
            VelkFirebaseRemoteConfig::create(VelkConfig::shared(), remote));

        // Nothing is answered automatically: each request is stored with its subject, and the case
        // decides when and in what order to answer. Growth of this list is also how the cases
        // notice that a sub-profile was chosen, by a tap or by the picker itself.
        SegmentedSubprofileProviderProtocol::setSegmentsLoader([this](const std::string& id) {
            auto subject =
                std::make_shared<PassthroughSubject<restkit::DRAVOSegmentsModel, platform::Error>>();
            segmentRequests.emplace_back(id, subject);
            return platform::reactive::AnyPublisher<restkit::DRAVOSegmentsModel, platform::Error>(*subject);
        });
        subprofiletest::recordRoutes({VelkScreenType::Case::subprofileEdit,
                                      VelkScreenType::Case::subprofileNameInput,
                                      VelkScreenType::Case::webExternal},
                                     routed);

        auto center = platform::notifications::NotificationCenter::defaultCenter();
        // The observers write into this fixture, so their tokens are kept and are the first thing
        // TearDown drops.
        tokens.push_back(
            center->addObserver("Module.Interact", [this](const platform::notifications::Notification& n) {
                events.push_back(
                    {n.name, n.userInfo[std::string(analytics::UserEventContext::Key::eventValue)].asString(),
                     std::nullopt});
            }));
        // Changes of the active sub-profile go into the same list as the taps, which lets a case
        // check their order. A notification that carries no sub-profile is recorded without a uid.
        for (const char* name : {SubprofileNotifications::ActiveSubprofileChanged,
                                 SubprofileNotifications::ReassignedActiveSubprofile}) {
            tokens.push_back(
                center->addObserver(name, [this](const platform::notifications::Notification& n) {
                    auto s = n.object.asPtr<restkit::Subprofile>();
                    events.push_back({n.name, std::nullopt, s ? std::optional(s->uid()) : std::nullopt});
                }));
        }
        localStorage = storage();
    }
    // The observers go first, so clearing the active sub-profile below adds nothing to events. The
    // coordinators and the window go before the shared services they work with.
    void TearDown() override {
        tokens.clear();
        coordinators.clear();
        window.reset();
        // Cleared while the case's manager still exists, and the queue is then run dry so that
        // work posted by the change does not spill into the next case.
        SubprofilesManager::shared()->setActiveSubprofile(std::nullopt);
        runUntilIdle();
        SubprofilesManager::resetShared();
        SegmentedSubprofileProviderProtocol::setSegmentsLoader({});
        VelkCoordinatorMakers::reset();
        VelkConfig::shared()->setVelkRemoteConfigurable(nullptr);
        // A case may end with an answer still held back, so it is let go before the services are
        // forgotten.
        server.releaseDelayed();
        subprofiletest::forgetServices();
        platform::ui::Application::resetShared();
        uiEnvironment_.reset();
        CoreTest::TearDown();
    }
    std::optional<platform::ui::tests::ScopedEnvironment> uiEnvironment_;

    // Sets the entries as defaults, so they count without a fetch. Values go in as text, numbers
    // included.
    void remoteValues(const std::map<std::string, std::string>& entries) {
        platform::AnyMap map;
        for (const auto& [k, v] : entries)
            map.set(k, platform::AnyValue::box(platform::Data::fromString(v)));
        remote->setDefaults(map);
    }
    // Sets the answer for the loads that follow, so a case can call it midway to turn a failing
    // service into a working one.
    void serve(const std::vector<Record>& records) {
        server.route("GET", kDatasetPath, json(answer(records)));
    }
    void failLoads() { server.route("GET", kDatasetPath, ScriptedResponse::text(500, "down")); }
    // Counts the requests that reached the server, answered or not. The total covers the whole
    // case, so callers compare it with a count taken earlier.
    std::size_t loads() const {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            n += r.method == "GET" && r.path == kDatasetPath;
        return n;
    }

    // A coordinator whose screen is pushed over a base screen in a window, shown (it appears
    // and loads); waits for the load's answer.
    std::shared_ptr<SubprofileWhosWatchingCoordinator> launch(bool flag) {
        auto coordinator =
            SubprofileWhosWatchingCoordinator::create(VelkScreenType::subprofileWhosWatching(flag), emitter);
        coordinator->localStorage = localStorage;
        coordinator->delegate = parent;
        // Without an updater the screen sends no screen view and refreshes no user record, which
        // keeps that traffic out of the case.
        coordinator->subprofileWhosWatchingViewController()->userStateUpdater = nullptr;
        // The screen holds its delegate weakly, so the fixture has to keep the coordinator alive.
        coordinators.push_back(coordinator);
        base = platform::ui::ViewController::create();
        navigation = VelkNavigationController::create(base);
        window = platform::ui::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        runUntilIdle();
        // Both counts are taken just before the push, because a case may launch several times and
        // earlier requests must not satisfy the waits below.
        const auto before = loads();
        const auto fetches = segmentRequests.size();
        navigation->pushViewController(coordinator->subprofileWhosWatchingViewController(), false);
        // This only shows that the request arrived; the next wait is for what the picker does with
        // the answer.
        EXPECT_TRUE(runUntil([&] { return loads() > before; }));
        // The answer: a list shown, an alert, or an automatic choice.
        EXPECT_TRUE(runUntil(
            [&] { return shown(coordinator) || alert(coordinator) || segmentRequests.size() > fetches; }));
        runUntilSettled();
        return coordinator;
    }
    // Moves the manual clock by one second in all, 20 steps of 0.05, and runs the main queue after
    // each step, so that work started by one timer can set off the next.
    void runUntilSettled() {
        for (int i = 0; i < 20; ++i) {
            advance(0.05);
            runUntilIdle();
        }
    }
    // Either sign is enough. A lowered cover counts too, because an empty list without a create
    // tile leaves no tiles to look for.
    bool shown(const std::shared_ptr<SubprofileWhosWatchingCoordinator>& c) const {
        return !c->subprofileWhosWatchingViewController()->itemViews().empty() ||
               !c->subprofileWhosWatchingViewController()->loadingIndicator()->isAnimating();
    }
    // Null when nothing is presented and also when what is presented is not an alert.
    std::shared_ptr<platform::ui::AlertController>
    alert(const std::shared_ptr<SubprofileWhosWatchingCoordinator>& c) {
        return std::dynamic_pointer_cast<platform::ui::AlertController>(
            c->subprofileWhosWatchingViewController()->presentedViewController());
    }
    // Sends a value and then the completion, and waits until the picker has asked to be dismissed.
    // A failed ASSERT here leaves only this helper; the calling case carries on.
    void answerSegments(std::size_t index) {
        ASSERT_LT(index, segmentRequests.size());
        segmentRequests[index].second->send(restkit::DRAVOSegmentsModel{});
        segmentRequests[index].second->send(platform::reactive::Completion<platform::Error>::finished());
        ASSERT_TRUE(runUntil([&] { return !parent->dismissed.empty(); }, std::chrono::seconds(5)));
        runUntilSettled();
    }

    testing::LoopbackServer server;
    std::shared_ptr<subprofiletest::FixedAccount> account;
    std::shared_ptr<platform::remoteconfig::RemoteConfig> remote;
    std::shared_ptr<VelkLocalStorage> localStorage;
    std::shared_ptr<RecordingEmitter> emitter = std::make_shared<RecordingEmitter>();
    std::shared_ptr<RecordingParent> parent = std::make_shared<RecordingParent>();
    // In the order of the choices; each entry pairs the requested uid with the subject that
    // answers it.
    std::vector<std::pair<std::string,
                          std::shared_ptr<PassthroughSubject<restkit::DRAVOSegmentsModel, platform::Error>>>>
        segmentRequests;
    std::vector<VelkScreenType> routed;
    std::vector<platform::notifications::NotificationToken> tokens;
    std::vector<Event> events;
    std::vector<std::shared_ptr<SubprofileWhosWatchingCoordinator>> coordinators;
    std::shared_ptr<platform::ui::ViewController> base;
    std::shared_ptr<VelkNavigationController> navigation;
    std::shared_ptr<platform::ui::Window> window;
};

// A foreign screen type yields null, while the right one yields a coordinator already wired as its
// screen's delegate. The last part goes through the shared table of makers, which TearDown resets.
TEST_F(WhosWatchingCoordinatorTest, OnlyTheWhosWatchingScreenTypeMakesACoordinator) {
    EXPECT_FALSE(SubprofileWhosWatchingCoordinator::create(
        VelkScreenType::subprofileEdit(subprofiletest::profile("x"))));
    auto coordinator =
        SubprofileWhosWatchingCoordinator::create(VelkScreenType::subprofileWhosWatching(false));
    ASSERT_TRUE(coordinator);
    EXPECT_EQ(coordinator->rootViewController(), coordinator->subprofileWhosWatchingViewController());
    EXPECT_EQ(coordinator->subprofileWhosWatchingViewController()->delegate.lock(), coordinator);
    SubprofileWhosWatchingCoordinator::installMaker();
    const auto& maker = VelkCoordinatorMakers::maker(VelkScreenType::Case::subprofileWhosWatching);
    ASSERT_TRUE(maker);
    EXPECT_TRUE(std::dynamic_pointer_cast<SubprofileWhosWatchingCoordinator>(
        maker(VelkScreenType::subprofileWhosWatching(true))));
}

// ---- the single-profile rule over launches

struct Launch {
    double day;                     // days after the first launch
    bool skipped;                   // the only sub-profile was chosen without the picker
    std::int64_t count;             // the stored count afterwards
    std::optional<double> stampDay; // the stored dismiss time afterwards
};
// A series of launches by one user: the remote values, the number of sub-profiles and the flag
// stay fixed, while the stored count and stamp carry over from launch to launch.
struct RuleCase {
    std::string name;
    // Empty leaves the defaults in force, which the first case below shows as two views and then
    // 90 days of skipping.
    std::map<std::string, std::string> remote;
    std::size_t subprofiles;
    // Passed on in the screen type; with false the rule stores nothing and the picker always
    // shows.
    bool flag;
    std::vector<Launch> launches;
};
// GoogleTest finds this by the argument's type; otherwise it would print the case as raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class SingleProfileRuleTest : public WhosWatchingCoordinatorTest,
                              public ::testing::WithParamInterface<RuleCase> {};

// Every launch gets a new coordinator over the same storage, as restarting the app would. After
// each one the test checks whether the picker was skipped, whether it has tiles, and the stored
// count and stamp.
TEST_P(SingleProfileRuleTest, LaunchesShowOrSkipThePicker) {
    const auto& c = GetParam();
    remoteValues(c.remote);
    std::vector<Record> records;
    for (std::size_t i = 0; i < c.subprofiles; ++i)
        records.push_back({"u" + std::to_string(i), "P" + std::to_string(i)});
    serve(records);
    // The first launch's time, so that a stored stamp can be read as days since then.
    const double start = platform::Clock::shared()->now().timeIntervalSince1970();
    double elapsed = 0;
    for (std::size_t i = 0; i < c.launches.size(); ++i) {
        const auto& l = c.launches[i];
        // Launch days count from the first launch, so only the difference is added: going from day
        // 2 to day 91 moves the clock by 89 days.
        advance(l.day * kDay - elapsed);
        elapsed = l.day * kDay;
        const auto requestsBefore = segmentRequests.size();
        auto coordinator = launch(c.flag);
        // Nobody taps in this test, so a new segment request can only come from the picker's own
        // choice.
        const bool skipped = segmentRequests.size() > requestsBefore;
        EXPECT_EQ(skipped, l.skipped) << "launch " << i + 1;
        EXPECT_EQ(coordinator->subprofileWhosWatchingViewController()->itemViews().empty(),
                  skipped || c.subprofiles == 0)
            << "launch " << i + 1;
        EXPECT_EQ(localStorage->lastWhosWatchingViewCount(), l.count) << "launch " << i + 1;
        auto stamp = localStorage->lastWhosWatchingDismissTime();
        if (l.stampDay) {
            ASSERT_TRUE(stamp) << "launch " << i + 1;
            // Ten minutes of slack is tiny against days but covers the second or so that the clock
            // moves while each launch settles.
            EXPECT_NEAR(stamp->timeIntervalSince1970() - start, *l.stampDay * kDay, 600)
                << "launch " << i + 1;
        } else {
            EXPECT_FALSE(stamp) << "launch " << i + 1;
        }
        // A second load by the same coordinator never skips and never writes.
        if (i + 1 == c.launches.size()) {
            const auto requests = segmentRequests.size();
            const auto count = localStorage->lastWhosWatchingViewCount();
            advance(10);
            // Asks for the second load directly, without pushing the screen again.
            coordinator->viewDidAppear();
            ASSERT_TRUE(runUntil([&] { return shown(coordinator); }));
            runUntilSettled();
            EXPECT_EQ(segmentRequests.size(), requests);
            EXPECT_EQ(localStorage->lastWhosWatchingViewCount(), count);
        }
    }
}

// In the first case the picker shows twice, with counts 1 and 2, and the third launch skips it and
// stores day 2. Day 91 is 89 days after that stamp, so it still skips and leaves the stamp alone.
// Day 93 is 91 days after it, so the picker shows, the stamp is cleared and the count starts over
// at 1. Day 95 is the third launch since then and skips again with a new stamp.
INSTANTIATE_TEST_SUITE_P(
    Launches, SingleProfileRuleTest,
    ::testing::Values(
        RuleCase{"DefaultsSkipFromTheThirdLaunchFor90Days",
                 {},
                 1,
                 true,
                 {{0, false, 1, std::nullopt},
                  {1, false, 2, std::nullopt},
                  {2, true, 2, 2},
                  {91, true, 2, 2},
                  {93, false, 1, std::nullopt},
                  {94, false, 2, std::nullopt},
                  {95, true, 2, 95}}},
        RuleCase{"ThresholdZeroIsTwoAndOneShowsOnce",
                 {{"singleSubProfileWhosWatchingViewThreshold", "1"}},
                 1,
                 true,
                 {{0, false, 1, std::nullopt}, {1, true, 1, 1}}},
        RuleCase{
            "ThresholdZeroBehavesAsTwo",
            {{"singleSubProfileWhosWatchingViewThreshold", "0"},
             {"singleSubProfileWhosWatchingFrequence", "0"}},
            1,
            true,
            {{0, false, 1, std::nullopt}, {1, false, 2, std::nullopt}, {2, true, 2, 2}, {91, true, 2, 2}}},
        RuleCase{"FlagFalseWritesNothing",
                 {},
                 1,
                 false,
                 {{0, false, 0, std::nullopt}, {1, false, 0, std::nullopt}}},
        RuleCase{"TwoSubprofilesClearTheCheckPoint", {}, 2, true, {{0, false, 0, std::nullopt}}}),
    [](const auto& info) { return info.param.name; });

// Only an elapsed time greater than the period resets; exactly the period still skips.
TEST_F(WhosWatchingCoordinatorTest, TheSkipPeriodEndsOnlyWhenExceeded) {
    // The period is set to 86400 seconds, one day. The first round uses a stamp exactly that old,
    // the second one half a second older.
    remoteValues({{"singleSubProfileWhosWatchingFrequence", "86400"}});
    serve({{"acct", "Fran"}});
    for (double beyond : {0.0, 0.5}) {
        localStorage->setLastWhosWatchingViewCount(2);
        // This needs the manual clock: with a running one, the stamp would already be older than
        // the period when the list arrives.
        const auto stamp = platform::Clock::shared()->now().addingTimeInterval(-86400 - beyond);
        localStorage->setLastWhosWatchingDismissTime(stamp);
        const auto fetches = segmentRequests.size();
        launch(true);
        if (beyond == 0) {
            EXPECT_EQ(segmentRequests.size(), fetches + 1) << "skipped";
            // A skip within a running period keeps the old stamp, so the period counts from the
            // first skip and repeated launches do not extend it.
            EXPECT_EQ(localStorage->lastWhosWatchingDismissTime(), stamp) << "nothing written";
            EXPECT_EQ(localStorage->lastWhosWatchingViewCount(), 2);
        } else {
            EXPECT_EQ(segmentRequests.size(), fetches) << "shown";
            EXPECT_FALSE(localStorage->lastWhosWatchingDismissTime());
            // The showing that ends the period is itself counted, hence 1 and not 0.
            EXPECT_EQ(localStorage->lastWhosWatchingViewCount(), 1);
        }
        advance(10);
    }
}

// Starts as a user whose picker was being skipped and who now has a second sub-profile. Clearing
// both values means that the rule starts afresh if only one is left later.
TEST_F(WhosWatchingCoordinatorTest, TwoSubprofilesClearAStoredCountAndStamp) {
    localStorage->setLastWhosWatchingViewCount(2);
    localStorage->setLastWhosWatchingDismissTime(platform::Clock::shared()->now());
    serve({{"acct", "Fran"}, {"kid", "Kit", true}});
    auto coordinator = launch(true);
    EXPECT_EQ(localStorage->lastWhosWatchingViewCount(), 0);
    EXPECT_FALSE(localStorage->lastWhosWatchingDismissTime());
    EXPECT_EQ(coordinator->subprofileWhosWatchingViewController()->itemViews().size(), 3u)
        << "two and create";
}

// ---- load failures

TEST_F(WhosWatchingCoordinatorTest, AFailedLoadShowsTheAlertAndOkLoadsAgain) {
    // The case makes three loads: the launch and the first Ok both fail, and the second Ok gets a
    // list.
    failLoads();
    auto coordinator = launch(false);
    const auto& screen = coordinator->subprofileWhosWatchingViewController();
    ASSERT_TRUE(runUntil([&] { return alert(coordinator) != nullptr; }));
    auto shownAlert = alert(coordinator);
    EXPECT_FALSE(screen->loadingIndicator()->isAnimating());
    EXPECT_EQ(shownAlert->title(), "Uh Oh!");
    EXPECT_EQ(
        shownAlert->message,
        "We are having trouble fetching your Velk tovix account and profiles.\n\nPlease try again later");
    ASSERT_EQ(shownAlert->actions().size(), 1u);
    EXPECT_EQ(shownAlert->actions()[0]->title(), "Ok");
    EXPECT_EQ(shownAlert->actions()[0]->style(), platform::ui::AlertActionStyle::cancel);

    // Ok: a new load, the cover up again while it runs; it fails again and the alert comes back.
    const auto before = loads();
    auto held = ScriptedResponse::text(500, "down");
    // Holds the answer back until releaseDelayed, so the raised cover can be observed; an
    // immediate failure could lower it again before the check.
    held.delay = 30;
    server.route("GET", kDatasetPath, held);
    ASSERT_TRUE(shownAlert->tapAction("Ok"));
    ASSERT_TRUE(runUntil([&] { return loads() > before; }));
    EXPECT_TRUE(screen->loadingIndicator()->isAnimating());
    server.releaseDelayed();
    // Waits for an alert other than the first one, as a mere check for an alert could be satisfied
    // by the one just tapped.
    ASSERT_TRUE(runUntil([&] {
        runUntilIdle();
        return alert(coordinator) != nullptr && alert(coordinator) != shownAlert;
    }));
    // Ok once more, now the service answers.
    serve({{"acct", "Fran"}});
    ASSERT_TRUE(alert(coordinator)->tapAction("Ok"));
    ASSERT_TRUE(runUntil([&] { return !screen->itemViews().empty(); }));
    EXPECT_FALSE(screen->loadingIndicator()->isAnimating());
}

// The alert gone some other way than its "Ok" leaves the picker empty: its next appearance loads
// again, and so does the app's return to the foreground (not while the alert still shows: its
// "Ok" retries); a picker that lists its profiles does not load on a return.
TEST_F(WhosWatchingCoordinatorTest, AnEmptyPickerLoadsAgainOnItsNextAppearanceAndOnTheAppsReturn) {
    failLoads();
    auto coordinator = launch(false);
    const auto& screen = coordinator->subprofileWhosWatchingViewController();
    ASSERT_TRUE(runUntil([&] { return alert(coordinator) != nullptr; }));
    const auto app = platform::ui::Application::shared();
    // Settling after the return gives an unwanted load time to reach the server, so an unchanged
    // count means that none was made.
    auto comeBack = [&] {
        app->enterBackground();
        app->enterForeground();
        runUntilSettled();
    };
    // The baseline for the next steps: the return from another page makes it one more, and the
    // app's return with no alert showing makes it two more.
    auto before = loads();
    comeBack();
    EXPECT_EQ(loads(), before) << "the alert still shows";

    // Gone without "Ok"; a page over the picker and back: it loads (and fails) again.
    auto goAway = [&] {
        screen->dismiss(false);
        runUntilSettled();
        ASSERT_FALSE(alert(coordinator));
        ASSERT_TRUE(screen->itemViews().empty());
    };
    goAway();
    // Any page will do: popping it makes the picker appear again, and that appearance is what
    // triggers the load.
    navigation->pushViewController(platform::ui::ViewController::create(), false);
    runUntilSettled();
    navigation->popViewController(false);
    ASSERT_TRUE(runUntil([&] { return alert(coordinator) != nullptr; }));
    EXPECT_EQ(loads(), before + 1);

    // Gone again; the services answer now, and the app's return fills the picker.
    goAway();
    serve({{"acct", "Fran"}, {"kid", "Kit"}});
    comeBack();
    ASSERT_TRUE(runUntil([&] { return !screen->itemViews().empty(); }));
    EXPECT_EQ(loads(), before + 2);

    before = loads();
    comeBack();
    EXPECT_EQ(loads(), before) << "a listed picker stays as it is";
}

// ---- choices

struct ChoiceCase {
    std::string name;
    Record chosen;
    // The event value expected for the tap; it differs for the main profile, another adult and a
    // child.
    std::string element;
    // Whether the emitter should also get the separate label for a tapped child.
    bool childEvent;
};
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class ChoiceTest : public WhosWatchingCoordinatorTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Follows one choice through its stages. The tap reports the event, raises the cover and requests
// the segments, and the picker stays open until they arrive. Their answer then activates the
// sub-profile and closes the picker.
TEST_P(ChoiceTest, AChoiceReportsFetchesSegmentsActivatesAndCloses) {
    const auto& c = GetParam();
    serve({{"acct", "Fran"}, {"other", "Olly"}, {"kid", "Kit", true}});
    auto coordinator = launch(false);
    auto screen = coordinator->subprofileWhosWatchingViewController();
    ASSERT_EQ(screen->itemViews().size(), 4u);
    // Tiles keep the order served above, so acct is 0, other is 1 and kid is 2; the create tile is
    // the fourth.
    std::size_t index = c.chosen.uid == "acct" ? 0 : c.chosen.uid == "other" ? 1 : 2;
    // Drops whatever the launch recorded, so the comparison below starts with the tap.
    events.clear();
    ASSERT_TRUE(screen->itemViews()[index]->tap());
    EXPECT_EQ(events, (std::vector<Event>{{"Module.Interact", c.element, std::nullopt}}));
    EXPECT_EQ(emitter->labels, c.childEvent ? std::vector<std::string>{"ue_child_subprofile_tapped"}
                                            : std::vector<std::string>{});
    EXPECT_TRUE(screen->loadingIndicator()->isAnimating());
    ASSERT_EQ(segmentRequests.size(), 1u);
    EXPECT_EQ(segmentRequests[0].first, c.chosen.uid);
    EXPECT_TRUE(parent->dismissed.empty()) << "nothing before the segments";

    answerSegments(0);
    ASSERT_TRUE(SubprofilesManager::shared()->activeSubprofile());
    EXPECT_EQ(SubprofilesManager::shared()->activeSubprofile()->uid(), c.chosen.uid);
    EXPECT_EQ(events.back(), (Event{"ActiveSubprofileChanged", std::nullopt, c.chosen.uid}));
    ASSERT_EQ(parent->dismissed.size(), 1u);
    EXPECT_EQ(parent->dismissed[0], coordinator);
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<platform::ui::ViewController>>{base}))
        << "the screen was popped";
}

// The first two records are both adults yet expect different elements, so the child flag alone
// does not decide what is reported.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChoiceTest,
    ::testing::Values(
        ChoiceCase{"OwnProfileIsTheMainProfile", {"acct", "Fran"}, "app://button/main profile", false},
        ChoiceCase{"AnotherAdult", {"other", "Olly"}, "app://button/adult", false},
        ChoiceCase{"AChild", {"kid", "Kit", true}, "app://button/kid", true}),
    [](const auto& info) { return info.param.name; });

// Both taps are reported and both request segments, but the second choice replaces the first one's
// subscription. Only the kid is activated, and the picker closes once.
TEST_F(WhosWatchingCoordinatorTest, ASecondChoiceBeforeTheSegmentsWins) {
    serve({{"acct", "Fran"}, {"kid", "Kit", true}});
    auto coordinator = launch(false);
    auto screen = coordinator->subprofileWhosWatchingViewController();
    events.clear();
    screen->itemViews()[0]->tap();
    screen->itemViews()[1]->tap();
    ASSERT_EQ(segmentRequests.size(), 2u);
    // The first fetch answers late: its subscription is gone.
    segmentRequests[0].second->send(restkit::DRAVOSegmentsModel{});
    // Gives a subscription that was wrongly kept the time to act before the check that nothing was
    // dismissed.
    runUntilSettled();
    EXPECT_TRUE(parent->dismissed.empty());
    answerSegments(1);
    std::vector<Event> expected{{"Module.Interact", "app://button/main profile", std::nullopt},
                                {"Module.Interact", "app://button/kid", std::nullopt},
                                {"ActiveSubprofileChanged", std::nullopt, "kid"}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(parent->dismissed.size(), 1u);
    EXPECT_EQ(SubprofilesManager::shared()->activeSubprofile()->uid(), "kid");
}

// A threshold of 1 together with a stored count of 1 makes the very first launch skip the picker.
TEST_F(WhosWatchingCoordinatorTest, ASkippedPickerChoosesAsATapDoes) {
    remoteValues({{"singleSubProfileWhosWatchingViewThreshold", "1"}});
    localStorage->setLastWhosWatchingViewCount(1);
    serve({{"acct", "Fran"}});
    launch(true);
    // The list is not cleared after the launch, unlike in the tap cases, because here the launch
    // itself produces the report.
    EXPECT_EQ(events, (std::vector<Event>{{"Module.Interact", "app://button/main profile", std::nullopt}}));
    ASSERT_EQ(segmentRequests.size(), 1u);
    answerSegments(0);
    EXPECT_EQ(SubprofilesManager::shared()->activeSubprofile()->uid(), "acct");
    EXPECT_EQ(parent->dismissed.size(), 1u);
}

// ---- routes

TEST_F(WhosWatchingCoordinatorTest, EditCreateAndPrivacyRoutes) {
    serve({{"acct", "Fran"}, {"kid", "Kit", true}});
    auto coordinator = launch(false);
    auto screen = coordinator->subprofileWhosWatchingViewController();
    events.clear();
    // Turns edit mode on, so the next tap opens the editor for that sub-profile and does not
    // choose it: no segments are requested and none becomes active.
    ASSERT_TRUE(screen->editProfileButton()->tap());
    ASSERT_TRUE(screen->itemViews()[1]->tap());
    ASSERT_EQ(routed.size(), 1u);
    EXPECT_TRUE(routed[0].is(VelkScreenType::Case::subprofileEdit));
    ASSERT_TRUE(routed[0].asSubprofile());
    EXPECT_EQ(routed[0].asSubprofile()->uid(), "kid");
    EXPECT_TRUE(events.empty()) << "an edit reports nothing";
    EXPECT_TRUE(segmentRequests.empty());
    EXPECT_FALSE(SubprofilesManager::shared()->activeSubprofile());

    // Called on the coordinator directly, as are the privacy steps below, so this covers the
    // routes and not the screen's buttons.
    coordinator->didTapCreateSubprofile();
    ASSERT_EQ(routed.size(), 2u);
    EXPECT_TRUE(routed[1].is(VelkScreenType::Case::subprofileNameInput));

    coordinator->didTapPrivacyButton();
    ASSERT_EQ(routed.size(), 3u);
    ASSERT_TRUE(routed[2].asWebExternal());
    EXPECT_EQ(routed[2].asWebExternal()->absoluteString(), coordinator->privacyLink().path);
}

TEST_F(WhosWatchingCoordinatorTest, AReleasedCoordinatorIgnoresALateList) {
    auto slow = json(answer({{"acct", "Fran"}}));
    // Leaves a gap between request and answer in which the coordinator can be released.
    slow.delay = 0.3;
    server.route("GET", kDatasetPath, slow);
    auto coordinator =
        SubprofileWhosWatchingCoordinator::create(VelkScreenType::subprofileWhosWatching(true), emitter);
    coordinator->localStorage = localStorage;
    // Starts the load without a window or a push, and the coordinator is not added to the
    // fixture's list, so the local pointer can be its last owner.
    coordinator->viewDidAppear();
    std::weak_ptr<SubprofileWhosWatchingCoordinator> weak = coordinator;
    coordinator.reset();
    // The load is still open here, so this also checks that a pending load does not keep the
    // coordinator alive.
    EXPECT_TRUE(weak.expired());
    // The request has to arrive before the answer is released, or there would be no late list to
    // ignore.
    ASSERT_TRUE(runUntil([&] { return loads() == 1; }));
    server.releaseDelayed();
    runUntilSettled();
    // With the flag true and a single sub-profile, a rule that ran would have stored 1, as the
    // first launch in the table above does.
    EXPECT_EQ(localStorage->lastWhosWatchingViewCount(), 0) << "the rule never ran";
}

} // namespace
} // namespace tovix::tests
