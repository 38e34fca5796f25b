// The A–Z coordinator over real HTTP: the request of each list for an adult, a child and an
// empty filter (a loopback server), the alert only after the index and never once dismissed,
// the "Content loaded" announcement at 3.0 and 3.1 s of the clock, a list switched while a
// load runs, a failed and an empty list, an answer after the coordinator is gone, the local
// services' sample index (adult and child), and the audio-description help.
#include "src/ios/Screens/ShowIndexAZ/tests/ShowIndexAZTestSupport.hpp"

#include "platform/browser/InAppBrowser.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "services/src/Services.hpp"
#include "src/ios/Screens/Home/tests/HomeServicesSupport.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZCoordinator.hpp"
#include "src/ios/Screens/WebView/VelkWebExternalCoordinator.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/SubprofileRouting.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/Quiet.hpp"

namespace show_index_az_coordinator_tests {
namespace {

using namespace tovix;
namespace ui = platform::ui;
using Type = VelkShowIndexAZType;

// One group with one linked show, and an alert link with id 7. Answering with this index makes the
// coordinator go on to ask for /v2/alert/7, unless that alert has been dismissed.
const char* kIndex = R"({"items":[{"name":"B","items":[{"_entity":"show","title":"Big Night",
    "_links":{"deeplink":{"href":"tovix://show/big-night"}}}]}],"_links":{"alert":{"id":"7"}}})";
// There is no alert link here, so a load answered with this index ends after one request. The
// group "D" has no shows but still counts as a section.
const char* kCaptionedIndex = R"({"items":[{"name":"C","items":[{"_entity":"show","title":"Captioned",
    "_links":{"deeplink":{"href":"tovix://show/captioned"}}}]},{"name":"D","items":[]}]})";
const char* kAlert = R"({"id":"7","title":"Harbour Lights returns","message":"Every Sunday.","status":"info"})";

// Runs a real coordinator and its screen against a scripted loopback server. A test sets up its
// routes first, then calls make() and start(), and waits with settle() before it checks the screen
// or the recorded requests.
class AZCoordinator : public showindexaztest::AZTest {
protected:
    // The base fixture is set up first, then its settings are adjusted: the scheme becomes http,
    // which the loopback server speaks, and the stored host becomes its port. The dismissed alerts
    // and the recorded announcements live in shared objects and are cleared so that no test sees
    // those of an earlier one.
    void SetUp() override {
        AZTest::SetUp();
        auto settings = coretest::testSettings();
        settings.serviceScheme = "http";
        VelkDeploymentSettings::setCurrent(settings);
        catalogueAt("127.0.0.1:" + std::to_string(loopback.port()));
        VelkLocalStorage::shared()->standard()->removeObject("dismissedProductAlertIds");
        ui::AccessibilityBus::shared().clear();
    }
    // Held answers are let go before the coordinator is dropped. The stored host and the
    // coordinator makers are shared across tests and are put back before the base fixture ends.
    void TearDown() override {
        loopback.releaseDelayed();
        coordinator.reset();
        VelkLocalStorage::shared()->appGroup()->removeObject("tovix-api-base-url");
        VelkCoordinatorMakers::reset();
        AZTest::TearDown();
    }
    // Stores the host, without a scheme, that the catalogue requests go to. The fixtures on the
    // local services call it a second time to lead the requests away from the loopback server.
    void catalogueAt(const std::string& host) {
        VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>(host), "tovix-api-base-url");
    }
    // Builds the coordinator and shows its page but does not start it, so a test can look at the
    // state before any request. The filter and the help address are captured by value, so they
    // stay the same for the life of that coordinator. A second call replaces the one before.
    std::shared_ptr<VelkShowIndexAZCoordinator> make(Type type, std::optional<std::string> filter = std::nullopt,
                                                     std::optional<platform::Url> help = std::nullopt) {
        VelkShowIndexAZCoordinator::Environment environment;
        environment.parentalFilterChannelId = [filter] { return filter; };
        environment.audioDescriptionSupportURL = [help] { return help; };
        coordinator = VelkShowIndexAZCoordinator::create(VelkScreenType::showIndexAZ(type), environment);
        nav = show(coordinator->vc());
        return coordinator;
    }
    // Waits (real time, bounded) for an answer to reach the screen.
    bool settle(const std::function<bool()>& done) {
        // The result is kept before the queue is drained, so work that follows the awaited moment
        // is done too when the test makes its checks. A false result means the wait ran out.
        bool ok = runUntil(done);
        runUntilIdle();
        return ok;
    }
    // True only once a list with at least one section is on the screen. Tests of a failed or an
    // empty list have to wait for something else.
    bool modelArrived() const { return coordinator->vc()->viewModel()->sections() > 0; }
    // The targets come in the order the server recorded them, so comparing the whole list checks
    // the sequence and also that nothing else was asked.
    std::vector<std::string> targets() const {
        std::vector<std::string> out;
        for (const auto& r : loopback.requests())
            out.push_back(r.target);
        return out;
    }

    testing::LoopbackServer loopback;
    std::shared_ptr<VelkShowIndexAZCoordinator> coordinator;
    std::shared_ptr<ui::NavigationController> nav;
};

TEST_F(AZCoordinator, OnlyTheIndexDestinationMakesACoordinatorAndNothingIsSentBeforeStart) {
    // A destination other than the index yields null instead of a coordinator.
    EXPECT_EQ(VelkShowIndexAZCoordinator::create(VelkScreenType::category("drama")), nullptr);
    make(Type::closedCaptions);
    EXPECT_EQ(coordinator->vc()->showIndexType(), Type::closedCaptions);
    EXPECT_EQ(coordinator->vc()->delegate(), coordinator);
    // Draining the queue first gives a request sent too early the chance to be recorded before the
    // count is checked.
    runUntilIdle();
    EXPECT_EQ(loopback.requestCount(), 0u);
}

// ---- the request of each list

struct RequestCase {
    // Serves as the suffix of the test's name and as the text printed on a failure, so it has to
    // be unique and made of letters and digits.
    std::string name;
    Type list;
    std::optional<std::string> filter;
    // The exact path with its query as the server receives it; the comma between two channels is
    // expected unescaped.
    std::string target;
};
// GoogleTest finds this function by its name and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class Requests : public AZCoordinator, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(Requests, EachListAsksItsPathWithTheChildsChannelsOnly) {
    const auto& c = GetParam();
    // Every path gets the same answer, so a request to a wrong path still brings a list, and the
    // mistake shows in the compared targets instead of as a wait that runs out. The index used has
    // no alert, hence exactly one expected target.
    loopback.handleUnmatched([](const testing::RecordedRequest&) { return testing::ScriptedResponse::text(200, kCaptionedIndex); });
    make(c.list, c.filter)->start();
    ASSERT_TRUE(settle([&] { return modelArrived(); }));
    EXPECT_EQ(targets(), (std::vector<std::string>{c.target}));
}

// Three lists, each with no filter, a filled one and an empty one. The empty filter must give the
// same target as no filter, without a bare "channel=" at the end.
INSTANTIATE_TEST_SUITE_P(
    ShowIndexAZ, Requests,
    ::testing::Values(RequestCase{"AllProgramsAdult", Type::allPrograms, std::nullopt, "/v2/shows"},
                      RequestCase{"AllProgramsChild", Type::allPrograms, "velk4kids,tovix1", "/v2/shows?channel=velk4kids,tovix1"},
                      RequestCase{"AllProgramsEmptyFilter", Type::allPrograms, "", "/v2/shows"},
                      RequestCase{"ClosedCaptionsAdult", Type::closedCaptions, std::nullopt, "/v2/shows/cc"},
                      RequestCase{"ClosedCaptionsChild", Type::closedCaptions, "velk4kids", "/v2/shows/cc?channel=velk4kids"},
                      RequestCase{"ClosedCaptionsEmptyFilter", Type::closedCaptions, "", "/v2/shows/cc"},
                      RequestCase{"AudioDescriptionsAdult", Type::audioDescriptions, std::nullopt, "/v2/shows/ad"},
                      RequestCase{"AudioDescriptionsChild", Type::audioDescriptions, "velk4kids,tovix1",
                                  "/v2/shows/ad?channel=velk4kids,tovix1"},
                      RequestCase{"AudioDescriptionsEmptyFilter", Type::audioDescriptions, "", "/v2/shows/ad"}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return info.param.name; });

// ---- the alert

TEST_F(AZCoordinator, TheAlertIsAskedOnlyOnceTheIndexAnsweredAndLandsWithIt) {
    auto held = testing::ScriptedResponse::text(200, kIndex);
    // The delay keeps the answer back on the server until releaseDelayed() lets it go, so the test
    // decides when the index arrives.
    held.delay = 30;
    loopback.route("GET", "/v2/shows", held);
    loopback.route("GET", "/v2/alert/7", testing::ScriptedResponse::text(200, kAlert));
    make(Type::allPrograms)->start();
    // The request must have reached the server before the check that it is alone; otherwise an
    // empty list would be compared.
    ASSERT_TRUE(loopback.waitForRequests(1));
    runUntilIdle();
    EXPECT_EQ(targets(), (std::vector<std::string>{"/v2/shows"})) << "nothing beside the index";
    loopback.releaseDelayed();
    ASSERT_TRUE(settle([&] { return modelArrived(); }));
    // The alert's request comes second because its id is only known from the index.
    EXPECT_EQ(targets(), (std::vector<std::string>{"/v2/shows", "/v2/alert/7"}));
    auto source = coordinator->vc()->viewModel()->productAlertDataSource();
    ASSERT_TRUE(source) << "index and banner together";
    EXPECT_EQ(source->productAlertTitle(), std::optional<std::string>("Harbour Lights returns"));
    EXPECT_FALSE(coordinator->vc()->alertView()->isHidden());
}

// Mended: a dismissed alert is not loaded again.
TEST_F(AZCoordinator, ADismissedAlertIsNotAskedFor) {
    // This is the id that kIndex links to. The alert has no route here, and a request for it would
    // show up as a second target.
    VelkLocalStorage::shared()->addDismissedAlertId("7");
    loopback.route("GET", "/v2/shows", testing::ScriptedResponse::text(200, kIndex));
    make(Type::allPrograms)->start();
    ASSERT_TRUE(settle([&] { return modelArrived(); }));
    EXPECT_EQ(targets(), (std::vector<std::string>{"/v2/shows"}));
    EXPECT_EQ(coordinator->vc()->viewModel()->productAlertDataSource(), nullptr);
    EXPECT_TRUE(coordinator->vc()->alertView()->isHidden());
}

TEST_F(AZCoordinator, AFailedAlertShowsTheIndexWithoutABanner) {
    loopback.route("GET", "/v2/shows", testing::ScriptedResponse::text(200, kIndex));
    // The failed alert must not hold the index back, and it must not open the error dialog that a
    // failed index brings.
    loopback.route("GET", "/v2/alert/7", testing::ScriptedResponse::text(500, "{}"));
    make(Type::allPrograms)->start();
    ASSERT_TRUE(settle([&] { return modelArrived(); }));
    EXPECT_EQ(coordinator->vc()->viewModel()->productAlertDataSource(), nullptr);
    EXPECT_EQ(shownAlert(), nullptr);
}

// ---- the announcement

struct AnnouncementCase {
    std::string name;
    // Time by which the fixture's clock is moved while the answer is held; the test does not
    // really wait that long.
    double seconds;
    std::vector<std::string> announcements;
};
void PrintTo(const AnnouncementCase& c, std::ostream* os) { *os << c.name; }

class Announcement : public AZCoordinator, public ::testing::WithParamInterface<AnnouncementCase> {};

TEST_P(Announcement, OnlyALoadSlowerThanThreeSecondsIsAnnounced) {
    auto held = testing::ScriptedResponse::text(200, kCaptionedIndex);
    held.delay = 30;
    loopback.route("GET", "/v2/shows", held);
    make(Type::allPrograms)->start();
    ASSERT_TRUE(loopback.waitForRequests(1));
    advance(GetParam().seconds);
    loopback.releaseDelayed();
    ASSERT_TRUE(settle([&] { return modelArrived(); }));
    // The whole list is compared, so a repeated announcement would fail as well. In the silent
    // case there are no posts and the loop below has nothing to check.
    EXPECT_EQ(ui::AccessibilityBus::shared().announcements(), GetParam().announcements);
    auto posts = ui::AccessibilityBus::shared().posts(ui::AccessibilityNotification::announcement);
    for (const auto& p : posts)
        EXPECT_TRUE(p.queuesBehindSpeech);
}

INSTANTIATE_TEST_SUITE_P(ShowIndexAZ, Announcement,
                         ::testing::Values(AnnouncementCase{"AtThreeSecondsNone", 3.0, {}},
                                           AnnouncementCase{"AtThreePointOneOne", 3.1, {"Content loaded"}}),
                         [](const ::testing::TestParamInfo<AnnouncementCase>& info) { return info.param.name; });

// ---- superseded and orphaned answers

TEST_F(AZCoordinator, OnlyTheListChosenLastReachesTheScreen) {
    auto held = testing::ScriptedResponse::text(200, kIndex);
    held.delay = 30;
    loopback.route("GET", "/v2/shows", held);
    loopback.route("GET", "/v2/shows/cc", testing::ScriptedResponse::text(200, kCaptionedIndex));
    loopback.route("GET", "/v2/alert/7", testing::ScriptedResponse::text(200, kAlert));
    make(Type::allPrograms)->start();
    ASSERT_TRUE(loopback.waitForRequests(1));
    // The second list is chosen while the answer to the first is still held. Its own answer is not
    // delayed, so it overtakes the first, which is then released on purpose as the late one.
    ASSERT_TRUE(coordinator->vc()->ccButton()->tap());
    ASSERT_TRUE(settle([&] { return modelArrived(); }));
    loopback.releaseDelayed();
    // The checks below are about something that must not happen, so the late answer first gets the
    // time to come in and be dropped.
    ASSERT_TRUE(testing::runUntilQuiet());
    const auto& vm = coordinator->vc()->viewModel();
    // kIndex would have brought the section "B", so "C" and "D" show that the late answer did not
    // replace the newer one.
    EXPECT_EQ(vm->sectionNames(), (std::vector<std::string>{"C", "D"}));
    EXPECT_EQ(vm->selectedIndexType(), Type::closedCaptions);
    EXPECT_EQ(vm->productAlertDataSource(), nullptr) << "the first list's alert never lands";
    for (const auto& t : targets())
        EXPECT_NE(t, "/v2/alert/7");
}

TEST_F(AZCoordinator, AnAnswerAfterTheCoordinatorIsGoneWritesNothing) {
    auto held = testing::ScriptedResponse::text(200, kIndex);
    held.delay = 30;
    loopback.route("GET", "/v2/shows", held);
    make(Type::allPrograms)->start();
    ASSERT_TRUE(loopback.waitForRequests(1));
    // This pointer keeps the page alive past its coordinator, so anything the late answer wrote to
    // it could still be seen.
    auto vc = coordinator->vc();
    coordinator.reset();
    loopback.releaseDelayed();
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_EQ(vc->viewModel()->sections(), 0u);
    // Still one request: kIndex names an alert, but with the coordinator gone nobody goes on to
    // ask for it.
    EXPECT_EQ(loopback.requestCount(), 1u);
    EXPECT_EQ(shownAlert(), nullptr);
}

// ---- failure and an empty list

TEST_F(AZCoordinator, AFailedIndexShowsOneAlertWhoseOKOnlyClosesIt) {
    loopback.route("GET", "/v2/shows", testing::ScriptedResponse::text(500, "{}"));
    make(Type::allPrograms)->start();
    // A failed load brings no sections, so the dialog itself is the sign that the answer has been
    // handled.
    ASSERT_TRUE(settle([&] { return shownAlert() != nullptr; }));
    auto alert = shownAlert();
    EXPECT_EQ(alert->title(), std::optional<std::string>("Something went wrong"));
    EXPECT_EQ(alert->message, std::optional<std::string>("Please try again later"));
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), std::optional<std::string>("OK"));
    auto& screen = *coordinator->vc();
    EXPECT_EQ(screen.viewModel()->sections(), 0u);
    EXPECT_FALSE(screen.activityIndicatorView()->isAnimating()) << "mended: the spinner stops";
    EXPECT_EQ(screen.tableView()->accessibilityLabel(), std::optional<std::string>(""));
    ASSERT_TRUE(alert->tapAction(0));
    runUntilIdle();
    EXPECT_EQ(shownAlert(), nullptr);
    EXPECT_EQ(nav->topViewController(), coordinator->vc()) << "the page stays";
    // Choosing a tab again retries.
    loopback.route("GET", "/v2/shows", testing::ScriptedResponse::text(200, kCaptionedIndex));
    // This tab is already the selected one, and tapping it has to start a new load all the same.
    // The route now answers 200, and the spinner is checked before settle() lets that answer in.
    ASSERT_TRUE(screen.allProgramsButton()->tap());
    EXPECT_TRUE(screen.activityIndicatorView()->isAnimating());
    ASSERT_TRUE(settle([&] { return modelArrived(); }));
    EXPECT_FALSE(screen.activityIndicatorView()->isAnimating());
}

TEST_F(AZCoordinator, AnEmptyListStopsTheSpinnerAndLeavesTheTableEmpty) {
    loopback.route("GET", "/v2/shows", testing::ScriptedResponse::text(200, R"({"items":[]})"));
    make(Type::allPrograms)->start();
    // The section count is 0 before and after this answer, so the wait looks at the spinner, which
    // stops once the load has ended.
    ASSERT_TRUE(settle([&] { return !coordinator->vc()->activityIndicatorView()->isAnimating(); }));
    EXPECT_EQ(coordinator->vc()->tableView()->numberOfSections(), 0u);
    EXPECT_EQ(coordinator->vc()->tableView()->accessibilityLabel(), std::optional<std::string>(""));
    EXPECT_EQ(shownAlert(), nullptr) << "an empty list is no failure";
}

// ---- the local services' sample index

class AZOnTheServices : public AZCoordinator {
protected:
    // The base fixture points the catalogue at the loopback server, so the host of the local
    // services can only be stored after it. The services keep their state in this test's own
    // temporary folder.
    void SetUp() override {
        AZCoordinator::SetUp();
        services::Options options;
        options.stateDir = folder_.path() / "services";
        local = std::make_unique<services::Services>(options);
        ASSERT_TRUE(local->start());
        catalogueAt("127.0.0.1:" + std::to_string(local->port()));
    }
    // Pending work is finished while the services still run; then they stop, and only after that
    // does the base fixture clean up.
    void TearDown() override {
        runUntilIdle();
        local.reset();
        AZCoordinator::TearDown();
    }
    // Declared before the services, the folder is destroyed after them, so their state directory
    // outlasts them.
    coretest::TempFolder folder_;
    std::unique_ptr<services::Services> local;
};

TEST_F(AZOnTheServices, AnAdultGetsTheWholeIndexWithItsBanner) {
    make(Type::allPrograms)->start();
    // Waits for the banner rather than for the sections, as the alert is the second answer of this
    // load.
    ASSERT_TRUE(settle([&] { return coordinator->vc()->viewModel()->productAlertDataSource() != nullptr; }));
    const auto& vm = coordinator->vc()->viewModel();
    EXPECT_EQ(vm->sectionNames(),
              (std::vector<std::string>{"B", "F", "G", "H", "L", "M", "N", "P", "Q", "R", "S", "Z"}));
    // Row 1 of section 10 is the second show under "S": counting from 0, "B" is section 0, "R" is
    // 9 and "S" is 10.
    EXPECT_EQ(vm->titleName(ui::IndexPath::forRow(1, 10)), "Small Wonders");
    EXPECT_EQ(vm->productAlertDataSource()->productAlertTitle(), std::optional<std::string>("Harbour Lights returns"));
}

TEST_F(AZOnTheServices, AChildsAudioDescriptionIndexHoldsOnlyItsChannels) {
    make(Type::audioDescriptions, "velk4kids")->start();
    ASSERT_TRUE(settle([&] { return coordinator->vc()->viewModel()->sections() > 0; }));
    // The leading empty name is the information section that the audio-description list always
    // puts before its letters.
    EXPECT_EQ(coordinator->vc()->viewModel()->sectionNames(), (std::vector<std::string>{"", "S"}));
}

// Services that answer Kit's index with every channel's shows (and the alert leading to Harbour
// Lights): Kit is shown only the children's programmes and no alert; Fran the whole index with it.
class AZEveryChannel : public AZCoordinator {
protected:
    void SetUp() override {
        AZCoordinator::SetUp();
        services::Options options;
        options.stateDir = folder_.path() / "services";
        // With the channel filter off, the services no longer narrow the list themselves, so the
        // narrowing seen below has to happen on the app's side.
        options.channelFilter = false;
        local = std::make_unique<services::Services>(options);
        ASSERT_TRUE(local->start());
        catalogueAt("127.0.0.1:" + std::to_string(local->port()));
        SubprofilesManager::shared()->setLinkResolver(makeSubprofileLinkResolver());
    }
    // The active subprofile and the link resolver sit in a shared manager and would otherwise
    // carry over into later tests. The queue is drained again after they change and before the
    // services stop.
    void TearDown() override {
        runUntilIdle();
        SubprofilesManager::shared()->setActiveSubprofile(std::nullopt);
        SubprofilesManager::shared()->setLinkResolver({});
        runUntilIdle();
        local.reset();
        AZCoordinator::TearDown();
    }
    coretest::TempFolder folder_;
    std::unique_ptr<services::Services> local;
};

TEST_F(AZEveryChannel, KitIsShownOnlyTheChildrensProgrammesAndNoAlertFranEverything) {
    struct Row {
        const char* name;
        std::optional<restkit::Subprofile> active;
        std::vector<std::string> sections;
        // Absent when no banner is expected.
        std::optional<std::string> alert;
    };
    const Row rows[] = {
        {"Kit", subprofiletest::child("k", "velk4kids"), {"P", "Q", "S"}, std::nullopt},
        {"Fran", subprofiletest::profile("f", {.isChild = false}),
         {"B", "F", "G", "H", "L", "M", "N", "P", "Q", "R", "S", "Z"}, "Harbour Lights returns"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The profile is made active before make(), as the filter is read from the manager once
        // per row and handed over as a fixed value.
        SubprofilesManager::shared()->setActiveSubprofile(row.active);
        make(Type::allPrograms, SubprofilesManager::shared()->parentalFilterChannelId())->start();
        ASSERT_TRUE(settle([&] { return coordinator->vc()->viewModel()->sections() > 0; }));
        const auto& vm = coordinator->vc()->viewModel();
        EXPECT_EQ(vm->sectionNames(), row.sections);
        const auto source = vm->productAlertDataSource();
        // A missing data source is turned into an absent title, so one comparison covers both the
        // row with a banner and the one without.
        EXPECT_EQ(source ? source->productAlertTitle() : std::nullopt, row.alert);
        // The coordinator is dropped and the queue drained before the next profile becomes active,
        // so nothing of one row's load runs on under the other.
        coordinator.reset();
        runUntilIdle();
    }
}

// ---- navigation and the help

TEST_F(AZCoordinator, AnUnroutableRowShowsTheLoadingError) {
    // The coordinator is not started, so the dialog below can only come from the selected link and
    // not from a failed load.
    make(Type::allPrograms);
    coordinator->didSelectNavigationLink(VelkLink("nowhere://at/all"));
    runUntilIdle();
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), std::optional<std::string>("Loading Error"));
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // opening of the message and leaves the rest free.
    EXPECT_EQ(alert->message->rfind("Something went wrong loading selection.", 0), 0u) << *alert->message;
}

TEST_F(AZCoordinator, WithoutAHelpAddressTheHelpDoesNothing) {
    // The maker is installed although nothing should open, so that the missing address is the only
    // reason why the help stays closed.
    installVelkWebExternalCoordinatorMaker();
    make(Type::audioDescriptions, std::nullopt, std::nullopt);
    coordinator->didSelectAudioDescriptionFAQ();
    runUntilIdle();
    EXPECT_EQ(coordinator->vc()->presentedViewController(), nullptr);
    EXPECT_TRUE(coordinator->childCoordinators().empty());
}

TEST_F(AZCoordinator, TheHelpOpensItsPageFullScreenUnderThisCoordinator) {
    installVelkWebExternalCoordinatorMaker();
    auto url = platform::Url::parse("https://help.tovix.test/hc/en-us/sections/accessibility");
    // The same call as in the test before but with an address, which here decides between opening
    // the page and doing nothing.
    make(Type::audioDescriptions, std::nullopt, url);
    coordinator->didSelectAudioDescriptionFAQ();
    runUntilIdle();
    auto browser = std::dynamic_pointer_cast<platform::browser::InAppBrowser>(coordinator->vc()->presentedViewController());
    ASSERT_TRUE(browser) << "the destination's own full-screen modal wins over the replacement";
    EXPECT_EQ(browser->url().absoluteString(), url->absoluteString());
    EXPECT_EQ(browser->modalPresentationStyle, ui::ModalPresentationStyle::fullScreen);
    // The help is held as a child of this coordinator, and its delegate leads back here as a weak
    // reference, so the two do not keep each other alive through it.
    ASSERT_EQ(coordinator->childCoordinators().size(), 1u);
    auto web = std::dynamic_pointer_cast<VelkWebExternalCoordinator>(coordinator->childCoordinators()[0]);
    ASSERT_TRUE(web);
    EXPECT_EQ(web->delegate.lock(), std::static_pointer_cast<VelkCoordinatorDismissable>(coordinator));
    // The browser is presented over the page and not pushed, so the navigation stack still ends
    // with the index.
    EXPECT_EQ(nav->topViewController(), coordinator->vc()) << "the index stays below";
}

} // namespace
} // namespace show_index_az_coordinator_tests
