// The collection page and the watchlist page: the requests, the joined load (collection, then its
// alert unless dismissed), the outcome table of one cycle (each row one join or none), the
// watchlist's reload after a closed child page (success, then a failure that keeps the list),
// the watchlist tap event, the screen's sections, screen views and alert actions, and the hero
// row on a fixture.
#include "src/ios/Screens/Channel/tests/BrowseTestSupport.hpp"

#include <atomic>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/ui/NavigationController.hpp"
#include "restkit/src/Core/JSONDecoder.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Screens/Category/VelkCategoryViewModel.hpp"
#include "src/ios/Screens/Collection/VelkCollectionCoordinator.hpp"
#include "src/ios/Screens/Collection/VelkCollectionHeroCell.hpp"
#include "src/ios/Screens/Home/tests/HomeTestSupport.hpp"
#include "src/ios/Screens/Show/VelkShowCoordinator.hpp"
#include "src/ios/Screens/Show/VelkShowViewController.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"
#include "src/shared/Core/tests/CoreScopes.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"

namespace collection_page_tests {
namespace {

using namespace tovix;
using browsetest::BrowseTest;
using Items = VelkQuilloInteractable::Items;
using WatchlistAnswer = platform::Result<Items, VelkQuilloInteractError>;

// Succeeds with no user. The completion is queued on the main queue, so it does not run inside the
// `updateUserState` call, and a test has to run the main loop before it sees the result.
struct ImmediateUserState : VelkUserStateUpdating {
    void updateUserState(Completion completion) override {
        platform::dispatch::DispatchQueue::main()->async([completion] {
            completion(platform::Result<std::shared_ptr<const profiles::ProfilesUser>, platform::Error>::success(nullptr));
        });
    }
};

// The viewer's watchlist, answered by the test (on a service thread, as the facade does).
class ScriptedWatchlist final : public VelkQuilloInteractable {
public:
    // Used in order, one for each request; the last one repeats. It must be filled before the
    // watchlist loads, because `at` throws on an empty list.
    std::vector<WatchlistAnswer> answers;
    int calls = 0;
    std::shared_ptr<const VelkQuilloUser> user() const override { return nullptr; }
    void listWatchlistEntries(Completion<Items> completion) override {
        // The index stops at the last answer: with two answers, calls 0 and 1 take one each and
        // call 2 gets the second again. `calls` still goes up, so it counts requests, not answers
        // used.
        const auto answer = answers.at(std::min<std::size_t>(calls++, answers.size() - 1));
        // The thread is detached, so it holds its own copies of the answer and the completion and
        // does not depend on this object still being there.
        std::thread([completion, answer] { completion(answer); }).detach();
    }
};

// A viewer who is always logged in. The same facade is handed out each time, so its call count
// runs on across reloads of one page.
class WatchlistManager final : public VelkAggregationUserManaging {
public:
    std::shared_ptr<ScriptedWatchlist> facade = std::make_shared<ScriptedWatchlist>();
    void isUserLoggedIn(std::function<void(bool)> completion) override { completion(true); }
    std::optional<std::string> gigyaIdentifier() const override { return "viewer"; }
    std::shared_ptr<VelkQuilloInteractable> quillo() override { return facade; }
};

// Builds a collection body by hand, with shows numbered from 200 and slugs "item-0", "item-1" and
// so on. Banner, highlight item and alert are left out unless asked for, so a test can choose
// which sections the page gets.
std::string collectionJson(const std::string& id, std::optional<std::string> alertId, bool banner, bool highlight,
                           int items = 3) {
    std::string list;
    for (int i = 0; i < items; ++i)
        list += (i ? "," : "") + hometest::showJson(200 + i, "item-" + std::to_string(i));
    std::string json = R"({"id":")" + id + R"(","title":"Picked","description":"A few picks","type":"standard",)" +
                       R"("collectionLink":{"href":"/collection/)" + id + R"(","title":"See all"},"items":[)" + list + "]";
    if (banner)
        json += R"(,"banner":{"large":"http://img/l.png","small":"http://img/s.png","altText":"Promo","link":"/show/item-0"})";
    // The self link "/show/hero" is what `isHeroCell` matches on, and no item in the list has it.
    // There is no subtitle, which the hero row test relies on.
    if (highlight)
        json += R"(,"_embedded":{"highlightItem":{"_entity":"show","id":300,"slug":"hero","type":"series","title":"Hero",)"
                R"("displayTitle":"Hero","description":"The hero's story","thumbnail":"http://img/hero.png",)"
                R"("_links":{"self":{"href":"/show/hero"}}}})";
    // The links object stays open here because the alert belongs inside it, next to the self link.
    // The two braces at the end close the links and then the collection.
    json += R"(,"_links":{"self":{"href":"/collection/)" + id + R"("})";
    if (alertId)
        json += R"(,"alert":{"id":")" + *alertId + R"("})";
    return json + "}}";
}

// A fixture that does not decode is reported together with its text, so a slip in the hand-built
// JSON can be read from the failure.
restkit::MixedCollection decodeCollection(const std::string& json) {
    auto decoded = restkit::JSONDecoder::create()->decode<restkit::MixedCollection>(platform::Data::fromString(json));
    EXPECT_TRUE(decoded) << json;
    return decoded.value();
}

// Puts a real coordinator, page and navigation stack in a window. A test calls `make`, starts the
// coordinator itself, waits with `waitShown`, and then reads the result through `shown`, `alert`
// and `kinds`. The gap between `make` and `start` lets a test look at the page before anything is
// loaded.
class CollectionPage : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // Dismissals live in the process's shared storage; every case starts with none.
        VelkLocalStorage::shared()->standard()->removeObject("dismissedProductAlertIds");
        userState_.emplace(coretest::scopedUserState(std::make_shared<ImmediateUserState>()));
        registerVelkCollectionHeroCellLayout();
    }
    std::optional<coretest::ScopedUserState> userState_;
    void TearDown() override {
        // Undone in the reverse order of the setup: the coordinator goes while the scripted user
        // state is still installed, and the base class closes down last.
        coordinator.reset();
        userState_.reset();
        VelkLocalStorage::shared()->standard()->removeObject("dismissedProductAlertIds");
        BrowseTest::TearDown();
    }
    // The page becomes visible as the window's root before any load. The environment's closure
    // captures the fixture, so a watchlist page asks the scripted `watchlist` above. A second call
    // replaces the coordinator, the stack and the root.
    std::shared_ptr<VelkCollectionCoordinator> make(const std::string& id) {
        VelkCollectionCoordinator::Environment environment;
        environment.userManager = [this]() -> std::shared_ptr<VelkAggregationUserManaging> { return watchlist; };
        coordinator = VelkCollectionCoordinator::create(VelkScreenType::collection(id), environment);
        nav = VelkNavigationController::create(coordinator->vc());
        window->setRootViewController(nav);
        return coordinator;
    }
    // The placeholder is told apart by identity and reported as null, so tests can read null as
    // "nothing loaded".
    std::shared_ptr<VelkCollectionViewModel> shown() const {
        auto vm = coordinator->vc()->viewModel();
        return vm == VelkCollectionViewModel::empty() ? nullptr : vm;
    }
    // A failure alert ends the wait as well as a loaded page does, so true means only that the
    // load has settled; the caller still has to check which way. The idle run lets work queued by
    // that last step finish before the test looks.
    bool waitShown() {
        bool done = runUntil([&] { return shown() != nullptr || alert() != nullptr; });
        runUntilIdle();
        return done;
    }
    // The alert may be presented on the page or on the navigation controller around it, so both
    // are asked.
    std::shared_ptr<platform::ui::AlertController> alert() const {
        auto on = shownAlert(coordinator->vc());
        return on ? on : shownAlert(nav);
    }
    // A failed ASSERT in here leaves only this helper; the calling test goes on.
    void expectFailureAlert() {
        auto failure = alert();
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->title(), "Something went wrong");
        EXPECT_EQ(failure->message, "Please try again later");
        ASSERT_EQ(failure->actions().size(), 1u);
        EXPECT_EQ(failure->actions()[0]->title(), "OK");
    }
    // The section kinds of the shown page, in order.
    std::vector<std::string> kinds() const {
        // Stays empty while nothing is loaded, since the loop needs a view model.
        std::vector<std::string> out;
        auto vm = shown();
        for (std::size_t s = 0; vm && s < vm->sectionsCount(); ++s) {
            const auto& section = vm->sections()[s];
            // A single-item section is the hero only when its self link matches the highlight
            // item; otherwise it shows up as "other". The item count is part of the text, so one
            // comparison covers both the order of the sections and the size of the list.
            out.push_back(section.asProductAlert()           ? "alert"
                          : section.asBanner()               ? "banner"
                          : section.asHeading()              ? "heading"
                          : vm->isHeroCell(s)                ? "hero"
                          : section.asItemsOnlyCollection() ? "items(" + std::to_string(section.asItemsOnlyCollection()->items.size()) + ")"
                                                             : "other");
        }
        return out;
    }
    // A running total for the whole test, so expectations go 0, 1, 2 rather than starting again at
    // each step.
    std::size_t screenViews() const {
        auto names = posted.names();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), "Screen.Viewed"));
    }

    std::shared_ptr<WatchlistManager> watchlist = std::make_shared<WatchlistManager>();
    std::shared_ptr<VelkCollectionCoordinator> coordinator;
    std::shared_ptr<platform::ui::NavigationController> nav;
    analytics::events_test::PostedEvents posted;
};

TEST_F(CollectionPage, RoutingMakesTheCoordinatorOfACollectionOnly) {
    VelkCollectionCoordinator::installMaker();
    auto made = VelkScreenType::collection("402").instantiateCoordinator();
    EXPECT_NE(std::dynamic_pointer_cast<VelkCollectionCoordinator>(made), nullptr);
    // A screen of another kind gives null, not a coordinator that could never load.
    EXPECT_EQ(VelkCollectionCoordinator::create(VelkScreenType::channel("tovix1")), nullptr);
    runUntilIdle();
    EXPECT_TRUE(served("collection/").empty()) << "nothing is sent before start";
}

TEST_F(CollectionPage, TheSampleCollectionLoadsWithItsAlertBannerHeadingAndEightEpisodes) {
    make("402")->start();
    // The spinner is checked straight after `start`, before the main loop runs, and again once the
    // load has settled.
    EXPECT_TRUE(coordinator->vc()->spinnerView()->isAnimating());
    ASSERT_TRUE(waitShown());
    EXPECT_FALSE(coordinator->vc()->spinnerView()->isAnimating());
    auto paths = served("collection/");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_NE(paths[0].find("v2/collection/402"), std::string::npos) << paths[0];
    // Without an embedded highlight item there is no hero among the sections below.
    EXPECT_EQ(paths[0].find("embed"), std::string::npos) << "no highlight item asked for: " << paths[0];
    EXPECT_EQ(served("alert/7").size(), 1u);
    // The alert arrives after the sections were built and goes in at the front, which moves the
    // others down by one. That is why the heading is asked for as section 2 here, though it was
    // built as section 1.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"alert", "banner", "heading", "items(8)"}));
    auto vm = shown();
    EXPECT_EQ(vm->headingViewTitle(2), "Latest in Drama");
    EXPECT_EQ(vm->headingViewButtonLink(2)->title, "See all");
    EXPECT_EQ(vm->screenType(), "Collection");
    EXPECT_EQ(vm->contentType(), "collection");
    EXPECT_EQ(vm->uri(), "tovix://collection/402");
    EXPECT_EQ(vm->canonicalUrl(), VelkConfig::shared()->analyticsBaseUri + "/collection/402");

    // The table: the alert, the banner and the heading rows, then one card per episode.
    auto table = coordinator->vc()->tableView();
    // `forRow` takes the row first and the section second, so these are the first rows of sections
    // 0 to 3.
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkProductAlertTableCell>(table->cellForRow(IndexPath::forRow(0, 0))));
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkBannerTableCell>(table->cellForRow(IndexPath::forRow(0, 1))));
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkHeadingTableCell>(table->cellForRow(IndexPath::forRow(0, 2))));
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkCardTableCell>(table->cellForRow(IndexPath::forRow(0, 3))));
    EXPECT_EQ(table->numberOfRows(3), 8u);
}

TEST_F(CollectionPage, ADismissedAlertIsNotAskedForAgain) {
    // This is the id the sample collection links to. It has to be stored before `start`, because
    // the load consults the dismissals before it asks for the alert.
    VelkLocalStorage::shared()->addDismissedAlertId("7");
    make("402")->start();
    ASSERT_TRUE(waitShown());
    EXPECT_TRUE(served("alert/").empty());
    EXPECT_EQ(kinds(), (std::vector<std::string>{"banner", "heading", "items(8)"}));
}

// What happens to the one load of a row: answered, refused with a 500, no server, an unusable base
// address, started twice, or its coordinator released midway.
enum class Outcome { value, failure, offline, noResource, busy, released };
// The two flags are the expected end state, a page shown and an alert shown. Only the released row
// expects neither, and it returns before they are compared.
struct Row {
    const char* name;
    Outcome outcome;
    bool viewModel;
    bool failureAlert;
};
// Lets the test framework print a row by its name in failure messages instead of as raw bytes.
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }
class CollectionPageOutcome : public CollectionPage, public ::testing::WithParamInterface<Row> {};

TEST_P(CollectionPageOutcome, OneCycleEndsItsJoinOnce) {
    const auto row = GetParam();
    // The server is set up first, then spoiled where the row asks for it, and only then is the
    // page made, so each load meets its condition from the start.
    catalogueOnLoopback();
    if (row.outcome == Outcome::offline)
        loopback.stop();
    // This text is not a usable address, so the load has to fail without the server's help and
    // still show the usual alert.
    if (row.outcome == Outcome::noResource)
        VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>("not a host:x"), "tovix-api-base-url");
    // The 500 is the only thing that separates the failure row from the others here. The good
    // answer names no alert, so the cycle has a single request and its outcome depends on that
    // request alone.
    loopback.handleUnmatched([&](const testing::RecordedRequest&) {
        if (row.outcome == Outcome::failure)
            return testing::ScriptedResponse::text(500, "{}");
        return testing::ScriptedResponse::text(200, collectionJson("9", std::nullopt, false, false));
    });
    make("9");
    // A weak reference, so that after the reset it shows whether the running load or the page
    // still keeps the coordinator alive.
    std::weak_ptr<VelkCollectionCoordinator> weak = coordinator;
    auto vc = coordinator->vc();
    coordinator->start();
    if (row.outcome == Outcome::busy)
        coordinator->start(); // the running load keeps the resource busy: this one counts as finished
    if (row.outcome == Outcome::released) {
        coordinator.reset();
        // The request still reaches the server after the coordinator is gone, so its answer comes
        // back with no one to receive it. That must neither raise an alert nor have kept the
        // coordinator alive.
        ASSERT_TRUE(loopback.waitForRequests(1));
        runUntilIdle();
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(shownAlert(nav), nullptr);
        return;
    }
    // The spinner is the sign that the cycle has ended, whatever came of it. In the busy row it
    // must stop even though `start` was called twice.
    ASSERT_TRUE(runUntil([&] { return !vc->spinnerView()->isAnimating(); })) << "the cycle ends";
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(shown() != nullptr, row.viewModel);
    EXPECT_EQ(alert() != nullptr, row.failureAlert);
    if (row.failureAlert)
        expectFailureAlert();
}

// Row names become part of the test names, so they must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Rows, CollectionPageOutcome,
                         ::testing::Values(Row{"value", Outcome::value, true, false},
                                           Row{"failure", Outcome::failure, false, true},
                                           Row{"offline", Outcome::offline, false, true},
                                           Row{"noResource", Outcome::noResource, false, true},
                                           Row{"busy", Outcome::busy, true, false},
                                           Row{"released", Outcome::released, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectionPage, TheWatchlistIsBuiltFromTheViewersListInAnyLetterCaseWithoutAnAlert) {
    watchlist->facade->answers = {WatchlistAnswer::success(aggtest::items(2, "w"))};
    // The mixed case is deliberate: the id must still be recognised as the watchlist, and the href
    // checked below is lower case whatever was passed in.
    make("WatchList")->start();
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(watchlist->facade->calls, 1);
    // The list comes from the facade, so neither the collection nor an alert may be requested from
    // the server.
    EXPECT_TRUE(served("collection/").empty());
    EXPECT_TRUE(served("alert/").empty());
    EXPECT_EQ(kinds(), (std::vector<std::string>{"heading", "items(2)"}));
    auto vm = shown();
    EXPECT_EQ(vm->gTitle(), VelkConfig::shared()->watchListExperimentOne().title());
    EXPECT_EQ(vm->href(), "/collection/watchlist");
    // The watchlist has no id, so the private path is absent and both addresses built on it are
    // absent too.
    EXPECT_EQ(vm->id(), std::nullopt);
    EXPECT_EQ(vm->uri(), std::nullopt);
    EXPECT_EQ(vm->canonicalUrl(), std::nullopt);
}

TEST_F(CollectionPage, AWatchlistWithNoOneToAskIsAFailedLoad) {
    // `quillo` returns null, so there is no facade to ask for the list. The page is put together
    // by hand because `make` would wire in the fixture's logged-in viewer.
    struct NoFacade final : VelkAggregationUserManaging {
        void isUserLoggedIn(std::function<void(bool)> completion) override { completion(false); }
        std::optional<std::string> gigyaIdentifier() const override { return std::nullopt; }
        std::shared_ptr<VelkQuilloInteractable> quillo() override { return nullptr; }
    };
    VelkCollectionCoordinator::Environment environment;
    environment.userManager = [] { return std::make_shared<NoFacade>(); };
    coordinator = VelkCollectionCoordinator::create(VelkScreenType::collection("watchlist"), environment);
    nav = VelkNavigationController::create(coordinator->vc());
    window->setRootViewController(nav);
    coordinator->start();
    ASSERT_TRUE(waitShown());
    EXPECT_FALSE(coordinator->vc()->spinnerView()->isAnimating());
    EXPECT_EQ(shown(), nullptr);
    expectFailureAlert();
}

TEST_F(CollectionPage, AClosedChildPageReloadsTheWatchlistAndAFailedReloadKeepsTheListAndSaysSo) {
    // One answer for each of the three loads: two items at the start, one item after the child
    // closes, then a failure. The differing sizes show which load the page is displaying.
    watchlist->facade->answers = {WatchlistAnswer::success(aggtest::items(2, "w")),
                                  WatchlistAnswer::success(aggtest::items(1, "w")),
                                  WatchlistAnswer::failure(VelkQuilloInteractError::general("down"))};
    make("watchlist")->start();
    ASSERT_TRUE(waitShown());
    ASSERT_EQ(kinds(), (std::vector<std::string>{"heading", "items(2)"}));

    // A page opened from here, pushed and popped: the departure report closes it.
    auto child = VelkCollectionCoordinator::create(VelkScreenType::collection("9"));
    // Both calls are needed: the first makes the child one of this coordinator's own, the second
    // has its closing reported back here.
    coordinator->add(child);
    coordinator->setAsDismissalDelegate(child);
    nav->pushViewController(child->vc(), false);
    runUntilIdle();
    std::weak_ptr<VelkCollectionCoordinator> closed = child;
    // The test gives up its own reference before the pop. From then on the child expires only if
    // the parent and the navigation stack let go of it too.
    child.reset();
    nav->popViewController(false);
    EXPECT_TRUE(runUntil([&] { return closed.expired(); })) << "the popped page's coordinator is released";
    // The call count goes up as soon as the list is requested, before any answer, so the wait also
    // needs a shown page.
    EXPECT_TRUE(runUntil([&] { return watchlist->facade->calls == 2 && shown() != nullptr; }));
    runUntilIdle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"heading", "items(1)"})) << "a new cycle";

    // Reports a closed page directly, without pushing one, which starts the third load. The two
    // checks after it come before the main loop runs again, so they see the page emptied and not
    // yet restored.
    coordinator->didRequestDismiss(nullptr);
    EXPECT_EQ(shown(), nullptr) << "the page empties at once";
    EXPECT_TRUE(coordinator->vc()->spinnerView()->isAnimating());
    ASSERT_TRUE(runUntil([&] { return alert() != nullptr; }));
    runUntilIdle();
    expectFailureAlert();
    // One item, so what stays is the second load's list and not the two items of the first.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"heading", "items(1)"})) << "the list last loaded stays";
}

// A show page opened from the watchlist, as a tap routes it, and popped by the viewer: its
// coordinator is released and the watchlist starts a new cycle.
TEST_F(CollectionPage, APoppedShowPageIsReleasedAndTheWatchlistReloads) {
    // The makers must be installed before the tap, since following the link to "/show/..." has to
    // find a coordinator for a show.
    VelkShowCoordinator::installCoordinatorMaker();
    installVelkShowViewController();
    watchlist->facade->answers = {WatchlistAnswer::success(aggtest::items(2, "w")),
                                  WatchlistAnswer::success(aggtest::items(1, "w"))};
    make("watchlist")->start();
    ASSERT_TRUE(waitShown());
    coordinator->didSelectNavigationLink(VelkLink::withTitle("/show/harbour-lights", "Harbour Lights"));
    runUntilIdle();
    ASSERT_EQ(coordinator->childCoordinators().size(), 1u);
    // Held weakly so the test does not itself keep the show page's coordinator alive after the
    // pop.
    std::weak_ptr<VelkCoordinator> show = coordinator->childCoordinators()[0];
    ASSERT_TRUE(std::dynamic_pointer_cast<VelkShowCoordinator>(show.lock()));
    ASSERT_EQ(nav->viewControllers().size(), 2u) << "the show page is pushed";
    // The pop comes only once the show page has sent its request, so what gets released is a page
    // that has really begun its work.
    ASSERT_TRUE(runUntil([&] { return !served("harbour-lights").empty(); })) << "the show page loads";
    runUntilIdle();

    nav->popViewController(false);
    EXPECT_TRUE(runUntil([&] { return show.expired(); })) << "the popped show page's coordinator is released";
    EXPECT_TRUE(coordinator->childCoordinators().empty());
    EXPECT_TRUE(runUntil([&] { return watchlist->facade->calls == 2 && shown() != nullptr; }));
    runUntilIdle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"heading", "items(1)"})) << "a new cycle";
}

TEST_F(CollectionPage, AClosedChildOfAnotherCollectionChangesNothing) {
    make("402")->start();
    ASSERT_TRUE(waitShown());
    // The view model is kept to compare pointers. A reload of the same collection would give equal
    // sections but a new object, so comparing `kinds` would miss it.
    auto before = shown();
    coordinator->didRequestDismiss(nullptr);
    runUntilIdle();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(served("collection/").size(), 1u);
}

TEST_F(CollectionPage, ATapOnTheWatchlistSendsItsEventOnlyWhileTheFlagIsOn) {
    watchlist->facade->answers = {WatchlistAnswer::success(aggtest::items(2, "w"))};
    make("watchlist")->start();
    ASSERT_TRUE(waitShown());
    using UE = UnstructuredEventContextConstants;
    // The flag is read from the configuration passed with each call, so both states can be tried
    // on one page without touching the shared configuration.
    auto flagOn = configWithRemoteValues({{"emitUnstructuredEventEnabled", "true"}});
    auto flagOff = configWithRemoteValues({{"emitUnstructuredEventEnabled", "false"}});
    coordinator->emitUnstructuredEvent(UE::EventName::watchlistTap, flagOff.get());
    const auto before = posted.names();
    EXPECT_EQ(std::count(before.begin(), before.end(), "App.unstructured"), 0) << "the flag is off";
    // A card tap with the flag on must send nothing either. Of the three calls, only the last may
    // leave an event.
    coordinator->emitUnstructuredEvent(UE::EventName::cardTap, flagOn.get());
    coordinator->emitUnstructuredEvent(UE::EventName::watchlistTap, flagOn.get());
    std::vector<analytics::events_test::Posted> events;
    for (const auto& p : posted.all())
        if (p.name == "App.unstructured")
            events.push_back(p);
    ASSERT_EQ(events.size(), 1u) << "only the watchlist tap";
    // The event is printed and searched for its parts, so the check does not depend on the order
    // in which they are laid out.
    std::ostringstream text;
    analytics::events_test::PrintTo(events[0], &text);
    for (const char* part : {"ue_watchlist_tapped", "origin_screen", "collection_screen", "experiment_id",
                             "watchlist_experiment_one"})
        EXPECT_NE(text.str().find(part), std::string::npos) << part << " in " << text.str();
}

// ---- the screen

TEST_F(CollectionPage, OneScreenViewPerAppearanceAndNoneForTheEmptyPage) {
    // `make` already puts the page in the window, so it has appeared while still holding the
    // placeholder.
    make("402");
    runUntilIdle();
    EXPECT_EQ(screenViews(), 0u) << "appeared with nothing loaded";
    coordinator->start();
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(screenViews(), 1u) << "when the data arrives";
    // Hands the page the view model it already shows. The page has not gone away in between, so
    // the total stays at 1.
    coordinator->vc()->setViewModel(shown());
    runUntilIdle();
    EXPECT_EQ(screenViews(), 1u) << "a second view model in the same appearance sends none";
    // Covering the page and uncovering it again is what makes a new appearance. The data is still
    // there, so the second view needs no new load.
    nav->pushViewController(platform::ui::ViewController::create(), false);
    runUntilIdle();
    nav->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(screenViews(), 2u) << "appearing again, loaded: at once";
}

TEST_F(CollectionPage, TheAlertExpandsInPlaceAndItsDismissalIsSeenByAnotherPage) {
    // Another open page showing the same alert.
    auto other = AggregationViewController::create(false);
    auto otherModel = VelkCategoryViewModel::create(hometest::page("Drama"), VelkConfig::shared(), std::nullopt,
                                                    std::nullopt);
    make("402")->start();
    ASSERT_TRUE(waitShown());
    auto vm = shown();
    ASSERT_EQ(vm->indexOfProductAlertSection(), std::optional<std::size_t>(0));
    // The alert is taken from the loaded page's first section, so both pages hold the same one. It
    // must be in place before the view model is set on the other page.
    otherModel->updateProductAlert(vm->sections()[0].asProductAlert()->alert, 0);
    other->setViewModel(otherModel);
    ASSERT_TRUE(otherModel->indexOfProductAlertSection());

    EXPECT_TRUE(vm->isProductAlertCollapsed());
    // Expanding changes only the flag in the view model; the sections stay as they are.
    coordinator->vc()->handleExpandCollapseProductAlertButtonTapped({});
    EXPECT_FALSE(vm->isProductAlertCollapsed());
    EXPECT_EQ(screenViews(), 1u) << "expanding sends no screen view";

    coordinator->vc()->handleProductAlertDismiss({});
    runUntilIdle();
    // Four sections become three. The table's own count is checked separately below, because the
    // section has to go from both the model and the table.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"banner", "heading", "items(8)"}));
    EXPECT_EQ(coordinator->vc()->tableView()->numberOfSections(), 3u) << "the table agrees";
    // The stored id is what keeps a later load from asking for this alert again.
    EXPECT_TRUE(VelkLocalStorage::shared()->hasDismissedAlertId("7"));
    auto names = posted.names();
    EXPECT_NE(std::find(names.begin(), names.end(), "DidDismissProductAlert"), names.end());
    // Nothing in the test touches the other page after its setup, so its copy can only have gone
    // through the dismissal made here.
    EXPECT_FALSE(other->viewModel()->indexOfProductAlertSection()) << "the other page drops its copy";
    EXPECT_EQ(screenViews(), 1u);
}

TEST_F(CollectionPage, TappingACardOpensItsLinkThroughTheDelegate) {
    // Records the tapped paths. It takes the place of the page's delegate, so a tap is noted here
    // and no further page has to open.
    struct Links final : VelkCollectionViewControllerDelegate {
        std::vector<std::string> paths;
        void didSelectNavigationLink(const VelkLink& link) override { paths.push_back(link.path); }
        void didDismissViewController(const std::shared_ptr<platform::ui::ViewController>&) override {}
    };
    make("402")->start();
    ASSERT_TRUE(waitShown());
    auto links = std::make_shared<Links>();
    coordinator->vc()->delegate = links;
    auto table = coordinator->vc()->tableView();
    // Row 0 of section 3 is the first episode card, after alert, banner and heading. The second
    // tap leaves nothing in the list, so exactly one path is expected.
    table->tapRow(IndexPath::forRow(0, 3));
    table->tapRow(IndexPath::forRow(0, 2)); // the heading row has no link
    ASSERT_EQ(links->paths.size(), 1u);
    EXPECT_NE(links->paths[0].find("harbour-lights"), std::string::npos) << links->paths[0];
    EXPECT_TRUE(table->indexPathsForSelectedRows().empty()) << "deselected";
}

// ---- the hero row, on a fixture (the app never embeds a highlight item)

TEST_F(CollectionPage, AHighlightItemIsTheHeroRowBetweenTheHeadingAndTheItems) {
    // Built directly from the fixture, so no alert is added: banner 0, heading 1, hero 2, items 3.
    auto vm = VelkCollectionViewModel::create(decodeCollection(collectionJson("5", std::nullopt, true, true)));
    EXPECT_EQ(vm->sectionsCount(), 4u);
    EXPECT_TRUE(vm->isHeroCell(2));
    // Section 9 is past the end and must answer false, not fail. Section 3 holds the items list
    // and is not the hero.
    for (std::size_t s : {0u, 1u, 3u, 9u})
        EXPECT_FALSE(vm->isHeroCell(s)) << s;
    EXPECT_EQ(vm->cellIdentifier(2), "VelkCollectionHeroCell_Id");
    EXPECT_EQ(vm->heroTitle(), "Hero");
    EXPECT_EQ(vm->heroImagePath(), "http://img/hero.png");
    EXPECT_EQ(vm->heroDescription(), std::nullopt) << "compact width";
    EXPECT_EQ(vm->aggregationItem(IndexPath::forRow(7, 2))->selfHref(), "/show/hero") << "whatever the row";

    // The coordinator is never started; it only provides a page in a window, which is then given
    // the fixture's view model.
    make("5");
    coordinator->vc()->setViewModel(vm);
    runUntilIdle();
    auto hero = std::dynamic_pointer_cast<VelkCollectionHeroCell>(
        coordinator->vc()->tableView()->cellForRow(IndexPath::forRow(0, 2)));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->elementKey(), "hero");
    EXPECT_EQ(hero->primaryLabel->text(), "Hero");
    EXPECT_FALSE(hero->primaryLabel->isHidden());
    // A missing text is both hidden and cleared, since a reused cell could otherwise keep the
    // words of an earlier row.
    EXPECT_TRUE(hero->secondaryLabel->isHidden()) << "no subtitle";
    EXPECT_EQ(hero->secondaryLabel->text(), "");
    EXPECT_TRUE(hero->descriptionLabel->isHidden()) << "compact width: no description";
    // With the description hidden its gap above closes to 0, while the title keeps its 8.
    EXPECT_EQ(hero->descriptionTopVertical->constant(), 0);
    EXPECT_EQ(hero->primaryTopVertical->constant(), 8);
    EXPECT_EQ(hero->overlayInnerTop->constant(), 8);
    EXPECT_EQ(hero->overlayInnerLeading->constant(), 24);
    EXPECT_EQ(hero->gradientView->colors(), VelkGradientView::blackGradientColors());
    EXPECT_EQ(hero->gradientView->direction(), VelkGradientDirection::custom({0, 1}, {1, 0}));
    EXPECT_TRUE(hero->statusContainer->isHidden()) << "no status";
}

TEST_F(CollectionPage, AnEmptyCollectionHasAHeadingAndAnEmptyItemsSection) {
    // The link has an address but an empty title, and there is no description, banner or highlight
    // item. Only the two sections that are always built remain, heading 0 and items 1.
    auto vm = VelkCollectionViewModel::create(decodeCollection(
        R"({"id":"3","title":"Nothing","collectionLink":{"href":"/collection/3","title":""},"items":[],"_links":{"self":{"href":"/collection/3"}}})"));
    ASSERT_EQ(vm->sectionsCount(), 2u);
    EXPECT_TRUE(vm->sections()[0].asHeading());
    ASSERT_TRUE(vm->sections()[1].asItemsOnlyCollection());
    EXPECT_TRUE(vm->sections()[1].asItemsOnlyCollection()->items.empty());
    EXPECT_EQ(vm->headingViewButtonLink(0), std::nullopt) << "an empty link title gives no button";
    EXPECT_EQ(vm->headingViewDescriptionText(0), "") << "no description reads as the empty text";
    EXPECT_EQ(vm->headingViewTopMargin(0), 16);
    // 4 is the compact width's margin; at regular width it would be 12.
    EXPECT_EQ(vm->headingViewBottomMargin(0), 4);
    const auto& placeholder = VelkCollectionViewModel::empty();
    EXPECT_EQ(placeholder->sectionsCount(), 0u);
    // The placeholder has no heading section at all, so its title is absent, unlike the empty
    // description of a loaded collection above.
    EXPECT_EQ(placeholder->headingViewTitle(0), std::nullopt);
    EXPECT_EQ(placeholder->href(), std::nullopt);
}

// `link` is raw JSON placed as it stands after "collectionLink", so a row can also give a value
// that is not an object. The other two fields are what the heading's button should hold.
struct HeadingButtonRow {
    const char* name;
    const char* link;
    std::optional<std::string> path; // absent: no button
    std::optional<std::string> title;
};
void PrintTo(const HeadingButtonRow& r, std::ostream* os) {
    *os << r.name;
}
// Uses only the view model, so it needs none of the window, server or coordinator of the page
// fixture.
class CollectionHeadingButton : public testing::TestWithParam<HeadingButtonRow> {};

TEST_P(CollectionHeadingButton, ComesFromTheLinksTitle) {
    const auto& r = GetParam();
    auto vm = VelkCollectionViewModel::create(
        decodeCollection(std::string(R"({"id":"3","title":"Some","collectionLink":)") + r.link +
                         R"(,"items":[],"_links":{"self":{"href":"/collection/3"}}})"));
    // The collection has no banner, so its heading is section 0.
    auto button = vm->headingViewButtonLink(0);
    // Keeps two cases apart: no button compares as absent, while a button without an address
    // compares as "". In the TitleWithoutAddress row the path is therefore "" and not absent.
    EXPECT_EQ(button ? std::optional<std::string>(button->path) : std::nullopt, r.path);
    EXPECT_EQ(button ? button->title : std::nullopt, r.title);
}

// The title decides in each row: with one there is a button even if the address is missing or
// null, without one there is none. In the last row the link is a plain string, and the collection
// must still decode, just without a button.
INSTANTIATE_TEST_SUITE_P(
    Rows, CollectionHeadingButton,
    testing::Values(
        HeadingButtonRow{"TitleAndAddress", R"({"href":"/collection/3","title":"See all"})", "/collection/3",
                         "See all"},
        HeadingButtonRow{"TitleWithoutAddress", R"({"title":"See all"})", "", "See all"},
        HeadingButtonRow{"TitleWithNullAddress", R"({"href":null,"title":"See all"})", "", "See all"},
        HeadingButtonRow{"AddressWithoutTitle", R"({"href":"/collection/3"})", std::nullopt, std::nullopt},
        HeadingButtonRow{"EmptyTitle", R"({"href":"/collection/3","title":""})", std::nullopt, std::nullopt},
        HeadingButtonRow{"NotAnObject", R"("/collection/3")", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace collection_page_tests
