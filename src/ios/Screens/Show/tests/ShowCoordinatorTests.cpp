// The show coordinator on the local services (catalogue, recommendations, user data) and on a
// loopback server for failures, overlaps and shows the sample catalogue lacks, with a recording
// show screen and recording destination coordinators: what each screen type loads, the joined
// loads and the render, the failure and blocked alerts, the automatic player, refreshes, series
// picks, and the watchlist, share and buy intents with their events.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/ui/ActivityViewController.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/PopoverPresentationController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Screens/ContinueWatching/VelkWatchlistAction.hpp"
#include "src/ios/Screens/Player/tests/PlayerServicesSupport.hpp"
#include "src/ios/Screens/Show/VelkShowCoordinator.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowViewModel.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/Quiet.hpp"
#include "testing/ScopedValue.hpp"
#include "platform/ui/tests/ShownAlert.hpp"

namespace {

using namespace tovix;
using testing::ScriptedResponse;

// The show screen as the coordinator drives it; it counts the redraws its model's updates ask.
class RecordingShowScreen final : public platform::ui::ViewController, public VelkShowViewControlling {
public:
    // Follows the empty starting model as well, so updates it sends before the first
    // setViewModel() are counted too. The call sits in the constructor's body because it needs
    // both model and updates to be initialised.
    RecordingShowScreen() { follow(); }
    std::shared_ptr<platform::ui::ViewController> asViewController() override { return shared_from_this(); }
    // Keeps each call in order: true shows the spinner, false hides it. The tests read the number
    // of false entries as the number of loads that have ended.
    void showSpinner(bool show) override { spinner.push_back(show); }
    std::shared_ptr<VelkShowViewModel> viewModel() const override { return model; }
    // A render is a new model handed to the screen, and it moves the subscription to that model.
    // Updates of the model already shown count in the two refresh counters instead, which lets a
    // test tell a redraw from a full render.
    void setViewModel(std::shared_ptr<VelkShowViewModel> viewModel) override {
        model = std::move(viewModel);
        follow();
        ++renders;
    }
    bool shouldDisplaySearchNavItem() const override { return search; }
    void setShouldDisplaySearchNavItem(bool value) override { search = value; }

    std::vector<bool> spinner;
    // Starts as the empty model and not as null, so helpers such as rail() can read it before
    // anything has rendered.
    std::shared_ptr<VelkShowViewModel> model = VelkShowViewModel::empty();
    int renders = 0;
    int seriesRefreshes = 0;
    int summaryRefreshes = 0;
    bool search = true;

private:
    // Assigning updates replaces the earlier subscription, so only the current model is counted. A
    // null model leaves an empty subscription. The sink holds a bare this, which is why the
    // subscription is a member and lives no longer than the screen.
    void follow() {
        updates = model ? model->updates().sink([this](VelkShowViewModel::Update update) {
            // Every update other than summary counts as a series refresh, so a new kind of update
            // would land in seriesRefreshes.
            ++(update == VelkShowViewModel::Update::summary ? summaryRefreshes : seriesRefreshes);
        })
                        : platform::reactive::AnyCancellable{};
    }
    platform::reactive::AnyCancellable updates;
};

// Keeps the coordinators that asked to be dismissed as bare pointers. They own nothing and serve
// only to compare identity.
class Presenter final : public VelkCoordinatorDismissable {
public:
    void didRequestDismiss(const std::shared_ptr<VelkCoordinator>& coordinator) override {
        dismissed.push_back(coordinator.get());
    }
    std::vector<const VelkCoordinator*> dismissed;
};

using Shown = platform::ui::tests::ShownAlert;

// What a failed show load and a failed series load are both expected to put up. Alerts are
// compared whole, so a changed title, message or button fails these tests.
const Shown kGeneric{"Something went wrong", "Please try again later", {"OK"}};

// Builds the smallest show answer the tests need. The extra text is pasted between the title and
// the links, so it must be empty or end with its own comma: "\"id\":2," gives a show with the id
// 2. Without it the show has no id and no channel. Nothing is escaped.
std::string showJson(const std::string& slug, const std::string& extra = "") {
    return R"({"_entity":"show","slug":")" + slug + R"(","type":"series","title":"Loopback Show",)" + extra +
           R"("_links":{"self":{"href":"/show/)" + slug + R"("}}})";
}

// Requests go to the local services by default. The loopback server takes part only after a test
// points an address at it, so a test can fail one service and leave the others answering.
class ShowCoordinatorTest : public playertest::LocalServicesFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before anything here, and TearDown() ends with its
        // counterpart, so the local services are there for the whole life of the coordinator.
        LocalServicesFixture::SetUp();
        // The shared store outlives a test: no alert starts out dismissed.
        VelkLocalStorage::shared()->standard()->removeObject("dismissedProductAlertIds");
        // The settings are read, changed in one field and put back whole, so the other addresses
        // stay as they were.
        auto settings = VelkDeploymentSettings::current();
        settings.recommendationsBaseUrl = "http://" + host + "/recs/";
        VelkDeploymentSettings::setCurrent(settings);
        routingtest::installRecordingMakers(routed);
        // Installed after the recording makers, so this one answers for the player. It also keeps
        // the whole screen type, from which the tests read the house number that was asked for.
        VelkCoordinatorMakers::install(
            VelkScreenType::Case::player,
            [this](const VelkScreenType& s) -> std::shared_ptr<VelkScreenCoordinator> {
                players.push_back(s);
                return std::make_shared<routingtest::RecordingScreenCoordinator>(s, routed);
            });
        platform::ui::Environment::setShared(platform::ui::Environment::create());
        // The bottom of the navigation stack. A test knows that the show page was left when this
        // is the top controller again.
        base = platform::ui::ViewController::create();
        nav = VelkNavigationController::create(base);
        window = platform::ui::Window::create();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        appDelegate = std::make_shared<routingtest::AppDelegateStandIn>(
            std::make_shared<routingtest::RootStandIn>(routed));
        appDelegate->setWindow(window);
        platform::ui::Application::shared()->setDelegate(appDelegate);
        runUntilIdle();
    }
    void TearDown() override {
        // The coordinator and the screen go first, then the held answers are let out and the loop
        // is drained. Late answers thus arrive while the services still stand and find no page to
        // act on.
        coordinator.reset();
        screen.reset();
        loopback.releaseDelayed();
        runUntilIdle();
        VelkCoordinatorMakers::reset();
        VelkLocalStorage::shared()->standard()->removeObject("dismissedProductAlertIds");
        // The opened addresses and the delegate belong to the shared application. Without a reset
        // they would carry over, and the buy test, which expects exactly one opened address, would
        // count those of other tests.
        platform::ui::Application::resetShared();
        platform::ui::Environment::setShared(nullptr);
        LocalServicesFixture::TearDown();
    }

    // A coordinator for the screen type with its screen pushed; nothing started yet.
    void make(const VelkScreenType& type) {
        screen = std::make_shared<RecordingShowScreen>();
        // The notification centre is the fixture's own, so an account change posted by a test
        // reaches this coordinator without going through a shared centre.
        coordinator = VelkShowCoordinator::create(type, screen, center);
        ASSERT_TRUE(coordinator);
        coordinator->userManagerOverride = facade;
        // Null unless the test made a manager before calling make() or open(). These members are
        // set before start(), because the loads begin there.
        coordinator->subprofilesManager = subprofiles;
        coordinator->delegate = presenter;
        nav->pushViewController(screen, false);
        runUntilIdle();
    }
    // Made, started, and settled: the spinner hidden or an alert up.
    void open(const VelkScreenType& type) {
        make(type);
        coordinator->start();
        settle();
    }
    // The count covers the whole life of the screen, not the time since the last call. After
    // open() one hide is already there, so waiting for a second load takes settle(2); settle(1)
    // would return before that load had ended. An alert also ends the wait, which the page without
    // a slug needs, since it never touches the spinner.
    void settle(std::size_t hides = 1) {
        EXPECT_TRUE(runUntil([&] { return hidden() >= hides || alert(); }));
        runUntilIdle();
    }
    std::size_t hidden() const {
        return static_cast<std::size_t>(std::count(screen->spinner.begin(), screen->spinner.end(), false));
    }
    // Null when nothing is presented and also when the presented controller is not an alert.
    std::shared_ptr<platform::ui::AlertController> alert() const {
        return std::dynamic_pointer_cast<platform::ui::AlertController>(nav->presentedViewController());
    }
    std::optional<Shown> shown() const { return platform::ui::tests::shownAlert(nav); }
    void tap(const std::string& button) {
        auto a = alert();
        // A failed assertion leaves only this helper, not the test that called it, so the test
        // runs on to its next check.
        ASSERT_TRUE(a);
        EXPECT_TRUE(a->tapAction(button));
        runUntilIdle();
    }
    // The catalogue requests the services answered (paths below the catalogue), in order.
    std::vector<std::string> catalogue(std::size_t atLeast = 0) {
        auto pick = [](const std::vector<std::string>& lines) {
            std::vector<std::string> out;
            for (const auto& line : lines)
                if (line.find("/userdata/") == std::string::npos)
                    out.push_back(line);
            return out;
        };
        runUntil([&] {
            // The log is read under its mutex, held for one look at a time, so it is free again
            // when takeLog() is called below.
            std::lock_guard lock(logMutex);
            return pick(log).size() >= atLeast;
        });
        runUntilIdle();
        return pick(takeLog());
    }
    // A plain substring search, so a short text such as "recs" matches wherever it stands in a
    // line.
    static bool mentions(const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const auto& l) { return l.find(text) != std::string::npos; });
    }
    // Moves the catalogue alone. The recommendations have their own address in the deployment
    // settings and stay on the local services. Called after open(), it leaves the first load on
    // the sample catalogue and sends only later requests to the loopback server.
    void catalogueOnLoopback() {
        VelkLocalStorage::shared()->appGroup()->set(
            std::optional<std::string>("127.0.0.1:" + std::to_string(loopback.port())), "tovix-api-base-url");
    }
    // Gives an empty list both when the model has no related part and when that part has no shows;
    // a test cannot tell the two apart from here.
    std::vector<restkit::Show> rail() const {
        auto related = screen->model->relatedViewModel();
        return related && related->relatedShowItems() ? *related->relatedShowItems()
                                                      : std::vector<restkit::Show>{};
    }
    // The coordinator waits half a second after an account change before it reloads. Advancing by
    // just that much means the reload is due when this returns, and the caller then waits for it
    // with settle() or runUntil().
    void accountChanged() {
        center->post(VelkUserManagerNotifications::VelkProfilesAccountUpdate);
        advance(0.5);
    }

    std::shared_ptr<platform::notifications::NotificationCenter> center =
        platform::notifications::NotificationCenter::create();
    std::shared_ptr<routingtest::Log> routed = std::make_shared<routingtest::Log>();
    // The player screen types in the order they were asked for; its size is the number of times a
    // player was made.
    std::vector<VelkScreenType> players;
    std::shared_ptr<platform::ui::ViewController> base;
    std::shared_ptr<VelkNavigationController> nav;
    std::shared_ptr<platform::ui::Window> window;
    std::shared_ptr<routingtest::AppDelegateStandIn> appDelegate;
    std::shared_ptr<RecordingShowScreen> screen;
    std::shared_ptr<VelkShowCoordinator> coordinator;
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    // Left null by default. The child tests fill it before opening the page, and make() passes it
    // on.
    std::shared_ptr<SubprofilesManager> subprofiles;
    testing::LoopbackServer loopback;
    // Guards a result that a watchlist callback writes while the test is waiting for it.
    std::mutex mutex;
};

// ---- creation

TEST_F(ShowCoordinatorTest, OnlyAShowScreenTypeWithAScreenGivesACoordinator) {
    auto s = std::make_shared<RecordingShowScreen>();
    EXPECT_FALSE(VelkShowCoordinator::create(VelkScreenType::player("ZW1"), s));
    // With the screen maker taken away, create() has nothing to fall back on when the caller
    // passes no screen.
    VelkShowViewControlling::installMaker({});
    EXPECT_FALSE(VelkShowCoordinator::create(VelkScreenType::show({"harbour-lights"})))
        << "no screen to show";
    auto c = VelkShowCoordinator::create(VelkScreenType::show({"harbour-lights"}), s);
    ASSERT_TRUE(c);
    // The cast turns the coordinator's address into that of its delegate base. With several bases
    // the two can differ, so comparing the bare pointers would not do.
    EXPECT_EQ(s->delegate.lock().get(), static_cast<VelkShowViewControllerDelegate*>(c.get()));
    EXPECT_EQ(c->viewController(), s->asViewController());
    EXPECT_TRUE(s->spinner.empty()) << "nothing loads before start";
}

TEST_F(ShowCoordinatorTest, RoutingMakesTheShowPageWithTheInstalledScreen) {
    VelkShowCoordinator::installCoordinatorMaker();
    auto made = std::make_shared<RecordingShowScreen>();
    VelkShowViewControlling::installMaker([made] { return made; });
    auto c = VelkScreenType::show({"harbour-lights"}).instantiateCoordinator();
    ASSERT_TRUE(std::dynamic_pointer_cast<VelkShowCoordinator>(c));
    EXPECT_EQ(c->viewController(), made->asViewController());
    // The reset in TearDown() is for the coordinator makers; the screen maker is installed
    // separately and must be cleared here. Otherwise later tests would get this screen, which the
    // lambda keeps alive.
    VelkShowViewControlling::installMaker({});
}

// ---- what each screen type loads

struct TypeCase {
    std::string name;
    // The slug first, then optionally the word "series" or "video" with its value.
    std::vector<std::string> components;
    // Texts the show request's line carries, and texts it must not.
    std::vector<std::string> carries;
    std::vector<std::string> lacks;
};
// Google Test finds this overload by the argument's type and prints the name of the case where it
// would otherwise dump the bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowScreenTypes : public ShowCoordinatorTest, public ::testing::WithParamInterface<TypeCase> {};

// The server gives each request the same show, so the page renders for every type and the only
// thing that varies is the first request. Its target includes the query, where some of the
// expected texts may stand.
TEST_P(ShowScreenTypes, TheShowRequestFollowsTheComponents) {
    catalogueOnLoopback();
    loopback.handleUnmatched(
        [](const auto&) { return ScriptedResponse::text(200, showJson("harbour-lights")); });
    open(VelkScreenType::show(GetParam().components));
    ASSERT_TRUE(loopback.waitForRequests(1));
    const auto request = loopback.requests().front().target;
    for (const auto& text : GetParam().carries)
        EXPECT_NE(request.find(text), std::string::npos) << request << " lacks " << text;
    for (const auto& text : GetParam().lacks)
        EXPECT_EQ(request.find(text), std::string::npos) << request << " carries " << text;
    EXPECT_EQ(screen->renders, 1);
}

// The question mark in slugOnly pins the end of the path: the query begins right after the slug,
// with no series part between. With "xyz" as the series number the value is dropped and the
// request is that of the plain show, whereas "3" must turn up in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowScreenTypes,
    ::testing::Values(
        TypeCase{"slugOnly", {"harbour-lights"}, {"show/harbour-lights?"}, {"/series", "video", "channel"}},
        TypeCase{"seriesThree",
                 {"harbour-lights", "series", "3"},
                 {"show/harbour-lights", "3"},
                 {"video", "channel"}},
        TypeCase{"seriesNotANumber",
                 {"harbour-lights", "series", "xyz"},
                 {"show/harbour-lights"},
                 {"xyz", "/series"}},
        TypeCase{"video", {"harbour-lights", "video", "ZW1001B001S00"}, {"ZW1001B001S00"}, {"/series"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShowCoordinatorTest, NoSlugAlertsWithTheLinkPathAndLoadsNothing) {
    open(VelkScreenType::show({}));
    EXPECT_EQ(shown(),
              (Shown{"", "Unable to load data:\n " + VelkScreenType::show({}).toLink().path, {"OK"}}));
    // No slug means no request, so the spinner is never shown. The wait inside open() ended
    // because of the alert.
    EXPECT_TRUE(screen->spinner.empty());
    EXPECT_TRUE(catalogue().empty());
    tap("OK");
    EXPECT_EQ(nav->topViewController(), base) << "OK leaves the page";
}

TEST_F(ShowCoordinatorTest, AChildsChannelsGoWithTheShowRequest) {
    subprofiles =
        SubprofilesManager::create(std::make_shared<subprofiletest::FixedAccount>(), VelkConfig::shared());
    subprofiles->setActiveSubprofileWithSegment(
        SubprofileUserWithSegment(restkit::DRAVOSegmentsModel{}, subprofiletest::child("k", "velk3")));
    // Without a channel id the comparison below would have nothing to look for, and reading the
    // empty optional would be undefined.
    ASSERT_TRUE(subprofiles->parentalFilterChannelId());
    catalogueOnLoopback();
    loopback.handleUnmatched(
        [](const auto&) { return ScriptedResponse::text(200, showJson("harbour-lights")); });
    open(VelkScreenType::show({"harbour-lights"}));
    ASSERT_TRUE(loopback.waitForRequests(1));
    const auto request = loopback.requests().front().target;
    EXPECT_NE(request.find("channel=" + *subprofiles->parentalFilterChannelId()), std::string::npos)
        << request;
}

// ---- the child's gate at the show page

struct GateCase {
    std::string name;
    // Decides which subprofile is active: one made by the child fixture, or one whose isChild is
    // false.
    bool child;
    std::string channel; // the show's; empty: it names none
    bool opens;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }
class ShowChildGate : public ShowCoordinatorTest, public ::testing::WithParamInterface<GateCase> {};

// A show outside Kit's channels (or naming none) is not opened: Kit lands on its landing screen,
// with no error; Fran opens every show.
TEST_P(ShowChildGate, AShowOpensOnlyInsideAChildsChannels) {
    subprofiles = SubprofilesManager::create(std::make_shared<subprofiletest::FixedAccount>(), VelkConfig::shared());
    subprofiles->setActiveSubprofileWithSegment(SubprofileUserWithSegment(
        restkit::DRAVOSegmentsModel{}, GetParam().child ? subprofiletest::child("k", "velk4kids")
                                                        : subprofiletest::profile("f", {.isChild = false})));
    catalogueOnLoopback();
    // Gives "channel":"tovix1", with its closing comma, as showJson() needs, or nothing at all, so
    // that the answer has no channel field.
    const auto extra = GetParam().channel.empty() ? std::string() : R"("channel":")" + GetParam().channel + R"(",)";
    loopback.handleUnmatched([extra](const auto&) { return ScriptedResponse::text(200, showJson("a-show", extra)); });
    // A refused show puts up no alert, so here the wait can end only by the spinner being hidden.
    // The refusal therefore has to hide it too.
    open(VelkScreenType::show({"a-show"}));
    EXPECT_EQ(screen->renders, GetParam().opens ? 1 : 0);
    // Exactly one move to the landing screen for a refused show, and none for an opened one; a
    // second move would fail the row.
    EXPECT_EQ(std::count(routed->begin(), routed->end(), "presentSubprofileInitialScreen"), GetParam().opens ? 0 : 1);
    EXPECT_FALSE(alert()) << "no error text";
}

// The first and last rows have the same show channel and differ only in the profile, so the
// outcome rests on the child's filter. A show that names no channel is refused for the child just
// like one with a foreign channel.
INSTANTIATE_TEST_SUITE_P(ShowCoordinator, ShowChildGate,
                         ::testing::Values(GateCase{"KitAGrownUpsShow", true, "tovix1", false},
                                           GateCase{"KitAChildrensShow", true, "velk4kids", true},
                                           GateCase{"KitAShowWithoutAChannel", true, "", false},
                                           GateCase{"FranAGrownUpsShow", false, "tovix1", true}),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return info.param.name; });

// ---- joins and render

TEST_F(ShowCoordinatorTest, TheShowItsAlertAndItsRecommendationsRenderTogether) {
    open(VelkScreenType::show({"harbour-lights"}));
    // One pair for the whole page: the show, its alert and its recommendations share a single
    // spinner, which is hidden when they have all been joined.
    EXPECT_EQ(screen->spinner, (std::vector<bool>{true, false}));
    ASSERT_EQ(screen->renders, 1);
    auto vm = screen->model;
    EXPECT_EQ(vm->summaryShowTitle(), "Harbour Lights");
    EXPECT_EQ(vm->productAlertId(), "7");
    EXPECT_FALSE(rail().empty()) << "the recommended shows are on the rail";
    EXPECT_EQ(vm->rowCount(VelkShowSectionType::moreLikeThis()), 1);
    // The recommendations address set in SetUp() is on the same host, so those requests stand in
    // the same log as the catalogue's.
    auto lines = catalogue(2);
    EXPECT_TRUE(mentions(lines, "alert/7"));
    EXPECT_TRUE(mentions(lines, "recs"));
}

TEST_F(ShowCoordinatorTest, ADismissedAlertIsNotLoaded) {
    // The same id that the undismissed case shows. It has to be stored before the page opens,
    // because the load decides from it whether to ask for the alert.
    VelkLocalStorage::shared()->addDismissedAlertId("7");
    open(VelkScreenType::show({"harbour-lights"}));
    ASSERT_EQ(screen->renders, 1);
    EXPECT_FALSE(screen->model->productAlertId());
    // Waits for one line first, so that the missing alert request is checked against a log which
    // already has the show's request.
    EXPECT_FALSE(mentions(catalogue(1), "alert/"));
}

TEST_F(ShowCoordinatorTest, AShowWithoutAnIdRendersWithoutRecommendations) {
    catalogueOnLoopback();
    loopback.handleUnmatched([](const auto&) { return ScriptedResponse::text(200, showJson("no-id")); });
    open(VelkScreenType::show({"no-id"}));
    ASSERT_EQ(screen->renders, 1);
    EXPECT_TRUE(rail().empty());
    // Recommendations still go to the local services here, so a request for them would show in
    // this log and not in the loopback count below.
    EXPECT_FALSE(mentions(catalogue(), "recs"));
    EXPECT_EQ(loopback.requestCount(), 1u) << "the show only";
}

struct FailureCase {
    std::string name;
    bool offline;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}
class ShowLoadFailure : public ShowCoordinatorTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShowLoadFailure, AlertsAndOKLeavesThePage) {
    if (GetParam().offline) {
        // An address at which the test's server does not listen, so the request fails without an
        // HTTP status, unlike the 500 of the other row.
        VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>("127.0.0.1:9"),
                                                    "tovix-api-base-url");
    } else {
        catalogueOnLoopback();
        loopback.handleUnmatched([](const auto&) { return ScriptedResponse::text(500, "{}"); });
    }
    open(VelkScreenType::show({"harbour-lights"}));
    EXPECT_EQ(shown(), kGeneric);
    EXPECT_EQ(screen->renders, 0);
    // A failure hides the spinner as well. The wait may have ended on the alert alone, so the pair
    // is checked on its own.
    EXPECT_EQ(screen->spinner, (std::vector<bool>{true, false}));
    tap("OK");
    EXPECT_EQ(nav->topViewController(), base);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowLoadFailure,
                         ::testing::Values(FailureCase{"serverError", false}, FailureCase{"offline", true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShowCoordinatorTest, AFailedRecommendationsLoadKeepsTheEarlierRail) {
    open(VelkScreenType::show({"harbour-lights"}));
    auto earlier = rail();
    ASSERT_FALSE(earlier.empty());
    // The first load filled the rail from the local services. Only the recommendations are now
    // sent to a server that fails, while the show itself still reloads, so the page renders a
    // second time with a rail it has to keep.
    loopback.handleUnmatched([](const auto&) { return ScriptedResponse::text(500, "{}"); });
    auto settings = VelkDeploymentSettings::current();
    settings.recommendationsBaseUrl = loopback.url("/recs/");
    VelkDeploymentSettings::setCurrent(settings);
    accountChanged();
    settle(2);
    ASSERT_EQ(screen->renders, 2);
    EXPECT_EQ(rail().size(), earlier.size());
    // Without this check an unchanged rail could also mean that no recommendations were requested
    // at all.
    EXPECT_GE(loopback.requestCount(), 1u) << "the recommendations were asked again";
}

TEST_F(ShowCoordinatorTest, ABlockedShowOnlyAlerts) {
    catalogueOnLoopback();
    loopback.handleUnmatched([](const auto&) {
        return ScriptedResponse::text(
            200, showJson("blocked",
                          R"("id":55,"data":{"blockout":{"title":"Unavailable","message":"Not here"}},)"));
    });
    // A signed-in viewer, a show with an id and play=1 give the page grounds for a watchlist
    // status and an automatic player. The checks below show that the block comes before both.
    facade->user_ = std::make_shared<playertest::Viewer>(playertest::kViewer);
    open(VelkScreenType::show({"blocked"}, std::string("play=1")));
    EXPECT_EQ(shown(), (Shown{"Unavailable", "Not here", {"OK"}}));
    EXPECT_EQ(screen->renders, 0);
    EXPECT_EQ(screen->summaryRefreshes, 0) << "no watchlist status";
    EXPECT_TRUE(players.empty());
    tap("OK");
    EXPECT_EQ(nav->topViewController(), base);
}

TEST_F(ShowCoordinatorTest, AnAccountChangeReloadsHalfASecondLater) {
    open(VelkScreenType::show({"harbour-lights"}));
    ASSERT_EQ(screen->renders, 1);
    // The logged-out notification, where accountChanged() posts the account update; both must lead
    // to a reload.
    center->post(VelkUserManagerNotifications::VelkProfilesAccountLoggedOut);
    advance(0.4);
    // The two entries are the first load's show and hide. The reload adds a third only once 0.4
    // and 0.1 seconds have made up the half second.
    EXPECT_EQ(screen->spinner.size(), 2u) << "not yet";
    advance(0.1);
    settle(2);
    EXPECT_EQ(screen->renders, 2);
    EXPECT_NE(screen->model, nullptr);
}

TEST_F(ShowCoordinatorTest, ARefreshDuringALoadRendersOnceFromTheNewerLoad) {
    catalogueOnLoopback();
    // The handler keeps its own hold on the counter, and it is atomic because the handler raises
    // it while the test reads it.
    auto shows = std::make_shared<std::atomic<int>>(0);
    loopback.handleUnmatched([shows](const testing::RecordedRequest& request) {
        if (request.path.find("show/slow") == std::string::npos)
            return ScriptedResponse::text(500, "{}");
        // The first load's answer waits; the refresh's comes at once.
        const int n = ++*shows;
        // The show's id is the number of the request, so the model tells which load it came from:
        // 1 for the held load, 2 for the refresh.
        auto answer = ScriptedResponse::text(200, showJson("slow", "\"id\":" + std::to_string(n) + ","));
        if (n == 1)
            answer.delay = 30;
        return answer;
    });
    // Uses make() and not open(), which would wait for the first load to end, and that load's
    // answer is being held.
    make(VelkScreenType::show({"slow"}));
    coordinator->start();
    // The first load's show request must be the held one: refresh only once the server has it.
    ASSERT_TRUE(runUntil([&] { return shows->load() >= 1; }, std::chrono::seconds(30)));
    accountChanged();
    // One hide is enough, although two loads were started: the replaced load does not hide the
    // spinner itself.
    settle();
    ASSERT_EQ(screen->renders, 1);
    EXPECT_EQ(screen->model->model()->showId(), 2u);
    loopback.releaseDelayed();
    ASSERT_TRUE(runUntil([&] { return loopback.requestCount() >= 2; }));
    // Gives the released answer time to arrive and be handled. Checked any earlier, the unchanged
    // render count would prove nothing.
    advance(1);
    runUntilIdle();
    EXPECT_EQ(screen->renders, 1) << "the superseded load renders nothing";
    EXPECT_EQ(screen->model->model()->showId(), 2u);
}

// ---- the automatic player

TEST_F(ShowCoordinatorTest, PlayOneOpensTheHighlightVideoOnceOnly) {
    open(VelkScreenType::show({"harbour-lights"}, std::string("play=1")));
    // A separate wait, because hiding the spinner does not yet mean that the player has been asked
    // for.
    ASSERT_TRUE(runUntil([&] { return !players.empty(); }));
    EXPECT_EQ(players.front().asPlayer()->houseNumber, "ZW1001B001S00")
        << "routing keeps the house number's case";
    runUntilIdle();
    EXPECT_TRUE(coordinator->autoPlayPerformed());
    // The reload has the same play=1 in its screen type, so only the remembered flag keeps the
    // player from opening again.
    accountChanged();
    settle(2);
    runUntilIdle();
    EXPECT_EQ(players.size(), 1u) << "a reload does not present the player again";
}

TEST_F(ShowCoordinatorTest, OtherPlayValuesPresentNothing) {
    // An explicit 0 and a missing query are both tried. The list of players is not cleared between
    // the rounds, since it must stay empty throughout.
    for (auto query : {std::optional<std::string>("play=0"), std::optional<std::string>()}) {
        open(VelkScreenType::show({"harbour-lights"}, query));
        runUntilIdle();
        EXPECT_TRUE(players.empty());
    }
}

TEST_F(ShowCoordinatorTest, AHandedOverPlayerLinkOpensItsVideoAndIsCleared) {
    // The word "video" in any case, as routing reads it.
    for (const char* path :
         {"/show/harbour-lights/video/ZW1001A001S00", "/show/harbour-lights/VIDEO/ZW1001A001S00"}) {
        SCOPED_TRACE(path);
        // Both rounds share one fixture. With the first player still in the list, the second wait
        // would end at once and check the wrong entry.
        players.clear();
        make(VelkScreenType::show({"harbour-lights"}));
        // Set before start(), as the load uses it when it completes. The video differs from the
        // highlight ZW1001B001S00, so the player can only have come from this link.
        coordinator->setPresentPlayerLink(VelkLink(path));
        coordinator->start();
        settle();
        ASSERT_TRUE(runUntil([&] { return !players.empty(); }));
        EXPECT_EQ(players.front().asPlayer()->houseNumber, "ZW1001A001S00");
        runUntilIdle();
        EXPECT_FALSE(coordinator->presentPlayerLink());
        EXPECT_TRUE(coordinator->autoPlayPerformed());
    }
}

TEST_F(ShowCoordinatorTest, AHandedOverLinkWithoutAVideoFallsBackToTheHighlightRule) {
    make(VelkScreenType::show({"harbour-lights"}, std::string("play=1")));
    // The link stops at the slug and names no video, so play=1 decides and the highlight is
    // opened, once.
    coordinator->setPresentPlayerLink(VelkLink("/show/harbour-lights"));
    coordinator->start();
    settle();
    ASSERT_TRUE(runUntil([&] { return !players.empty(); }));
    EXPECT_EQ(players.front().asPlayer()->houseNumber, "ZW1001B001S00");
    runUntilIdle();
    EXPECT_TRUE(coordinator->presentPlayerLink()) << "kept: the presentation did not come from it";
    EXPECT_EQ(players.size(), 1u);
}

// ---- series picks

TEST_F(ShowCoordinatorTest, APickedSeriesReplacesTheListedOne) {
    open(VelkScreenType::show({"harbour-lights"}));
    auto vm = screen->model;
    // The show is not loaded again: the pick fetches one series and puts it into the existing
    // model, which then sends a series update and no new render.
    coordinator->didSelectSeries(VelkLink("/series/harbour-lights/1"));
    EXPECT_EQ(screen->spinner.back(), true);
    // The first hide belongs to the page load, the second to this pick.
    settle(2);
    EXPECT_EQ(screen->seriesRefreshes, 1);
    EXPECT_EQ(screen->model, vm) << "the same view model";
    ASSERT_TRUE(vm->displayedSeries());
    EXPECT_EQ(vm->displayedSeries()->fields().seriesId, "1");
}

TEST_F(ShowCoordinatorTest, AFailedSeriesLoadAlertsAndLeaves) {
    open(VelkScreenType::show({"harbour-lights"}));
    // This series cannot be loaded from the sample catalogue. The page is already showing a valid
    // show, yet the failure still leads away from it once OK is tapped.
    coordinator->didSelectSeries(VelkLink("/series/harbour-lights/99"));
    settle(2);
    EXPECT_EQ(shown(), kGeneric);
    EXPECT_EQ(screen->seriesRefreshes, 0);
    tap("OK");
    EXPECT_EQ(nav->topViewController(), base);
}

TEST_F(ShowCoordinatorTest, OnlyTheLatestOfTwoPicksCountsWhateverTheOrderOfAnswers) {
    open(VelkScreenType::show({"harbour-lights"}));
    // The page itself loaded from the local services; from here on the picks go to the scripted
    // server, which holds the first answer and gives the second at once.
    catalogueOnLoopback();
    loopback.handleUnmatched([](const testing::RecordedRequest& request) {
        if (request.path.find("series/first") != std::string::npos) {
            auto answer = ScriptedResponse::text(200, R"({"id":"first","_links":{}})");
            answer.delay = 30;
            return answer;
        }
        if (request.path.find("series/second") != std::string::npos)
            return ScriptedResponse::text(200, R"({"id":"second","_links":{}})");
        return ScriptedResponse::text(500, "{}");
    });
    coordinator->didSelectSeries(VelkLink("/series/first"));
    // The server must have the first pick before the second is made, or the held answer might not
    // belong to the older request.
    ASSERT_TRUE(loopback.waitForRequests(1));
    coordinator->didSelectSeries(VelkLink("/series/second"));
    // One hide from the page load and one from the second pick. The first pick is still held and
    // contributes none.
    settle(2);
    EXPECT_EQ(screen->model->displayedSeries()->fields().seriesId, "second");
    loopback.releaseDelayed();
    ASSERT_TRUE(runUntil([&] { return loopback.requestCount() >= 2; }));
    // Lets the late first answer be handled, so that the checks below see whether it changed the
    // series, the spinner or the refresh count.
    advance(1);
    runUntilIdle();
    EXPECT_EQ(screen->model->displayedSeries()->fields().seriesId, "second");
    EXPECT_EQ(hidden(), 2u) << "the first answer hides nothing";
    EXPECT_EQ(screen->seriesRefreshes, 1);
    EXPECT_FALSE(alert());
}

// ---- navigation, share, buy

TEST_F(ShowCoordinatorTest, AnotherShowTakesThisPagesSearchItem) {
    VelkShowCoordinator::installCoordinatorMaker();
    // make() hands this page its own screen, so the maker serves the next page. It returns a new
    // screen each time, because two pages cannot share one.
    VelkShowViewControlling::installMaker([] { return std::make_shared<RecordingShowScreen>(); });
    open(VelkScreenType::show({"harbour-lights"}));
    coordinator->setShouldDisplaySearchNavItem(false);
    EXPECT_FALSE(screen->search);
    coordinator->didSelectNavigationLink(VelkLink("/show/river-town"));
    runUntilIdle();
    ASSERT_EQ(coordinator->childCoordinators().size(), 1u);
    auto next = std::dynamic_pointer_cast<VelkShowCoordinator>(coordinator->childCoordinators().front());
    ASSERT_TRUE(next);
    // The setting was changed on the first page only, so the next coordinator can have it only by
    // being given it during navigation.
    EXPECT_FALSE(next->shouldDisplaySearchNavItem());
    // The screen maker is not part of the reset in TearDown() and would otherwise stay installed
    // for later tests.
    VelkShowViewControlling::installMaker({});
}

TEST_F(ShowCoordinatorTest, TheShareSheetCarriesTheMessageAndTheAddress) {
    open(VelkScreenType::show({"harbour-lights"}));
    auto anchor = platform::ui::View::create();
    // The message travels as a boxed value in the link's user info, while the address is the link
    // itself. The view is what the sheet is anchored to.
    coordinator->didSelectShareAction(
        VelkLink("https://www.tovix.test/show/harbour-lights", std::nullopt, std::nullopt, std::nullopt,
                 platform::AnyValue::box(VelkShowShareInfo{"Watch this", "img"})),
        anchor);
    runUntilIdle();
    auto sheet =
        std::dynamic_pointer_cast<platform::ui::ActivityViewController>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->activityItems().size(), 2u);
    EXPECT_EQ(sheet->activityItems()[0].asString(), "Watch this");
    // A list comparison, so the order of the excluded types counts as well as their presence.
    EXPECT_EQ(
        sheet->excludedActivityTypes,
        (std::vector<std::string>{platform::ui::ActivityType::print, platform::ui::ActivityType::airDrop,
                                  platform::ui::ActivityType::assignToContact,
                                  platform::ui::ActivityType::saveToCameraRoll}));
    EXPECT_EQ(sheet->popoverPresentationController()->sourceView(), anchor);
}

TEST_F(ShowCoordinatorTest, AShareOrBuyLinkWithoutItsDataDoesNothing) {
    open(VelkScreenType::show({"harbour-lights"}));
    coordinator->didSelectShareAction(VelkLink("https://www.tovix.test/show/x"), nullptr);
    // The reverse of the link before it: the share info is there but the address is empty. Sharing
    // needs both.
    coordinator->didSelectShareAction(VelkLink("", std::nullopt, std::nullopt, std::nullopt,
                                               platform::AnyValue::box(VelkShowShareInfo{"m", "i"})),
                                      nullptr);
    runUntilIdle();
    EXPECT_FALSE(screen->presentedViewController());
    coordinator->didSelectBuyAction(VelkLink("https://store.example/show/123"));
    coordinator->didSelectBuyAction(VelkLink(""));
    // Two buy links were selected and one address was opened, so the empty link did nothing.
    ASSERT_EQ(platform::ui::Application::shared()->openedExternalURLs().size(), 1u);
    EXPECT_EQ(platform::ui::Application::shared()->openedExternalURLs().front().url.absoluteString(),
              "https://store.example/show/123");
}

// ---- the watchlist

enum class Account { signedIn, signedOut, failing };

struct WatchCase {
    std::string name;
    // The action must be a boxed VelkWatchlistAction. A missing value, or one of another type,
    // means that nothing is asked and nothing is reported.
    std::optional<platform::AnyValue> userInfo;
    // The show's id as text; it has to be a whole number for a request to be made.
    std::string path;
    // Applied after the page has opened, so it affects the toggle and not the load.
    Account account;
    // What the page shows afterwards.
    bool onWatchlist;
    // Counted from the toggle on, without the refresh that the page's own status answer caused.
    int summaryRefreshes;
    std::optional<Shown> alert;
    bool signUpPrompt;
    // The module event's property ("added", "removed") or none, and whether the unstructured
    // event went out.
    std::optional<std::string> property;
    bool unstructured;
};
void PrintTo(const WatchCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowWatchlist : public ShowCoordinatorTest, public ::testing::WithParamInterface<WatchCase> {
protected:
    void SetUp() override {
        ShowCoordinatorTest::SetUp();
        coretest::setRunningTests(false);
        platform::remoteconfig::RemoteConfigOptions options;
        // The configuration client gets its own store file in the test's folder, so the values
        // come from the defaults set below and not from another test's store.
        options.appId = "show-watchlist";
        client = platform::remoteconfig::RemoteConfig::create(
            options, nullptr, platform::store::UserDefaults::openFile(folder_.path() / "rc.sqlite"));
        // Holds the replaced configuration and puts it back when reset. TearDown() does that
        // before the base fixture is taken down.
        remoteConfigurable.emplace(RemoteConfigurable::restoring(
            [](std::shared_ptr<VelkRemoteConfigurable> p) { VelkConfig::shared()->setVelkRemoteConfigurable(std::move(p)); },
            VelkFirebaseRemoteConfig::create(VelkConfig::shared(), client), nullptr));
        platform::AnyMap map;
        // The switch is boxed as the bytes of the text "true" and not as a bool, the form in which
        // this test hands it to the configuration. The rows that expect an unstructured event
        // depend on it.
        map.set("emitUnstructuredEventEnabled", platform::AnyValue::box(platform::Data::fromString("true")));
        client->setDefaults(map);
    }
    void TearDown() override {
        remoteConfigurable.reset();
        ShowCoordinatorTest::TearDown();
    }
    std::vector<analytics::events_test::Posted> events(const std::string& name) const {
        std::vector<analytics::events_test::Posted> out;
        for (const auto& p : posted.all())
            if (p.name == name)
                out.push_back(p);
        return out;
    }
    // Looks at the values only, so a text counts under whichever key it stands.
    static bool carries(const analytics::events_test::Posted& p, const std::string& text) {
        for (const auto& [key, value] : p.context)
            if (value.asString() == text)
                return true;
        return false;
    }
    using RemoteConfigurable = testing::ScopedValue<std::shared_ptr<VelkRemoteConfigurable>>;
    std::shared_ptr<platform::remoteconfig::RemoteConfig> client;
    std::optional<RemoteConfigurable> remoteConfigurable;
    analytics::events_test::PostedEvents posted;
};

TEST_P(ShowWatchlist, TheToggleAsksTheServiceAndReports) {
    const auto& c = GetParam();
    open(VelkScreenType::show({"harbour-lights"}));
    // The answer about the watchlist comes after the render. The toggle has to wait for it, or
    // that refresh could be counted as the toggle's own.
    ASSERT_TRUE(runUntil([&] { return screen->summaryRefreshes == 1; })) << "the render's watchlist status";
    const int before = screen->summaryRefreshes;
    if (c.account == Account::signedOut)
        facade->user_ = nullptr;
    if (c.account == Account::failing) {
        // The server that fails takes over only now, so the 500 meets the toggle and not the
        // page's load.
        loopback.handleUnmatched([](const auto&) { return ScriptedResponse::text(500, "{}"); });
        auto settings = VelkDeploymentSettings::current();
        settings.quilloTestHost = "127.0.0.1:" + std::to_string(loopback.port());
        VelkDeploymentSettings::setCurrent(settings);
        restkit::Quillo::shared()->clearAuth();
    }
    coordinator->didSelectWatchlistAction(
        VelkLink(c.path, std::nullopt, std::nullopt, std::nullopt, c.userInfo));
    // The events go out with the request, before its answer.
    auto interacts = events("Module.Interact");
    // Both events are read straight after the tap, without running the loop, so an event sent only
    // after the answer would be missing here.
    ASSERT_EQ(interacts.size(), c.property ? 1u : 0u);
    if (c.property) {
        EXPECT_TRUE(carries(interacts.front(), *c.property));
        // The address is built from the show's title with its space, not from the slug
        // harbour-lights.
        EXPECT_TRUE(carries(interacts.front(), "tovix://show/Harbour Lights"));
    }
    auto unstructured = events("App.unstructured");
    EXPECT_EQ(unstructured.size(), c.unstructured ? 1u : 0u);
    if (c.unstructured) {
        EXPECT_TRUE(carries(unstructured.front(), "ue_add_to_watchlist_tapped"));
    }
    // Every row compares once the answers are handled, also those that expect nothing.
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_EQ(screen->model->isOnWatchlist(), c.onWatchlist);
    EXPECT_EQ(screen->summaryRefreshes - before, c.summaryRefreshes);
    EXPECT_EQ(shown(), c.alert);
    // Being signed out leads to a prompt through routing and not to an alert, so it is looked up
    // in the routing log.
    EXPECT_EQ(std::find(routed->begin(), routed->end(), "start signUpPrompt") != routed->end(),
              c.signUpPrompt);
    if (c.alert) {
        tap("OK");
        // Unlike the alert of a failed load, this one does not take the page away.
        EXPECT_EQ(nav->topViewController(), screen) << "the page stays";
    }
}

const Shown kWatchlistError{
    "Error", "Sorry there was a problem performing your request.\nPlease try again later.", {"OK"}};

// Events report the tap and not its outcome: "added" goes out even when the viewer is signed out,
// the service fails or the path is "12a". Only adding sends the unstructured event. Removing a
// show that is not on the list still succeeds and refreshes once. "12a" makes no change and shows
// no alert.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowWatchlist,
    ::testing::Values(WatchCase{"add", platform::AnyValue::box(VelkWatchlistAction::add), "1001",
                                Account::signedIn, true, 1, std::nullopt, false, "added", true},
                      WatchCase{"remove", platform::AnyValue::box(VelkWatchlistAction::remove), "1001",
                                Account::signedIn, false, 1, std::nullopt, false, "removed", false},
                      WatchCase{"addSignedOut", platform::AnyValue::box(VelkWatchlistAction::add), "1001",
                                Account::signedOut, false, 0, std::nullopt, true, "added", true},
                      WatchCase{"otherFailure", platform::AnyValue::box(VelkWatchlistAction::add), "1001",
                                Account::failing, false, 0, kWatchlistError, false, "added", true},
                      WatchCase{"pathNotANumber", platform::AnyValue::box(VelkWatchlistAction::add), "12a",
                                Account::signedIn, false, 0, std::nullopt, false, "added", true},
                      WatchCase{"aBoolIsNoAction", platform::AnyValue(true), "1001", Account::signedIn, false,
                                0, std::nullopt, false, std::nullopt, false},
                      WatchCase{"noUserInfo", std::nullopt, "1001", Account::signedIn, false, 0, std::nullopt,
                                false, std::nullopt, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShowCoordinatorTest, TheRenderAsksWhetherTheShowIsOnTheWatchlist) {
    std::optional<bool> added;
    // Adds the show through the service before the page exists, so a true state on the page can
    // come only from the status request made after the render.
    facade->addWatchlistShow(1001, [&](auto r) {
        std::lock_guard lock(mutex);
        // A failed answer is stored as false. The wait below thus ends either way, and a failed
        // add shows up in the last check.
        added = r && r.value();
    });
    ASSERT_TRUE(runUntil([&] {
        std::lock_guard lock(mutex);
        return added.has_value();
    }));
    open(VelkScreenType::show({"harbour-lights"}));
    ASSERT_TRUE(runUntil([&] { return screen->summaryRefreshes == 1; }));
    EXPECT_TRUE(screen->model->isOnWatchlist());
}

TEST_F(ShowCoordinatorTest, AStatusAnswerOlderThanAToggleIsDropped) {
    open(VelkScreenType::show({"harbour-lights"}));
    ASSERT_TRUE(runUntil([&] { return screen->summaryRefreshes == 1; }));
    // A render asks again; a toggle before the answer makes that answer stale.
    accountChanged();
    // Waits for the render and not for the status answer, because the toggle has to be made while
    // that answer may still be on its way.
    ASSERT_TRUE(runUntil([&] { return screen->renders == 2; }));
    const int refreshes = screen->summaryRefreshes;
    coordinator->didSelectWatchlistAction(VelkLink("1001", std::nullopt, std::nullopt, std::nullopt,
                                                   platform::AnyValue::box(VelkWatchlistAction::add)));
    ASSERT_TRUE(runUntil([&] { return screen->model->isOnWatchlist(); }));
    runUntilIdle();
    // Leaves time for the older answer to arrive; it says the show is not on the list and would
    // undo the toggle if it were used.
    advance(1);
    runUntilIdle();
    EXPECT_TRUE(screen->model->isOnWatchlist()) << "the earlier 'not on the list' answer changed nothing";
    // The toggle accounts for one refresh. A second would mean that the stale answer had been
    // applied too.
    EXPECT_LE(screen->summaryRefreshes - refreshes, 1);
}

TEST_F(ShowCoordinatorTest, TheScreensDismissalHandsTheCoordinatorBack) {
    open(VelkScreenType::show({"harbour-lights"}));
    // Called directly, in place of a real dismissal of the screen. The coordinator must then name
    // itself to its delegate, which is how the presenter knows which one to let go.
    coordinator->didDismissViewController(screen);
    ASSERT_EQ(presenter->dismissed.size(), 1u);
    EXPECT_EQ(presenter->dismissed.front(), coordinator.get());
}

TEST_F(ShowCoordinatorTest, AReleasedCoordinatorDropsItsAnswers) {
    make(VelkScreenType::show({"harbour-lights"}));
    coordinator->start();
    std::weak_ptr<VelkShowCoordinator> weak = coordinator;
    // Gives up the test's hold while the requests are still out. The weak pointer then shows
    // whether any pending answer keeps the coordinator alive.
    coordinator.reset();
    // Waits until the services have answered at least one request, so that there is an answer to
    // drop.
    catalogue(1);
    advance(1);
    runUntilIdle();
    EXPECT_FALSE(weak.lock());
    // The screen outlives its coordinator here, so a render by a late answer would be visible in
    // the count.
    EXPECT_EQ(screen->renders, 0);
}

} // namespace
