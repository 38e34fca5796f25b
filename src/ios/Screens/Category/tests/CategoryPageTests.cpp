// The category page: its request, the joined load of the page, its alert (started from the
// page's answer, skipped once dismissed) and the recommendations (none without a service),
// the outcome table of the page's load (each row one join), the view model's sections and
// analytics, and a dismissal seen by a second open page.
#include "src/ios/Screens/Channel/tests/BrowseTestSupport.hpp"

#include "platform/ui/NavigationController.hpp"
#include "src/ios/Screens/Category/VelkCategoryCoordinator.hpp"
#include "src/ios/Screens/Category/VelkCategoryViewModel.hpp"
#include "src/ios/Screens/Home/tests/HomeTestSupport.hpp"
#include "src/shared/Routing/VelkCoordinatorMakers.hpp"

namespace category_page_tests {
namespace {

using namespace tovix;
using browsetest::BrowseTest;

// A recommendations service answering from the test, on the main queue.
class ScriptedRecommendations final : public RecommendationsServiceProtocol {
public:
    // Completions wait here until answer() is called, so a test decides when the recommendations
    // leave the join.
    std::vector<Completion> held;
    void loadRecommendations(Completion completion) override { held.push_back(std::move(completion)); }
    std::optional<platform::reactive::AnyPublisher<restkit::Show, platform::Error>> loadFirstRecommendation() override {
        return std::nullopt;
    }
    // Each completion is copied into its own main-queue task, because held is cleared before those
    // tasks run. Nothing is delivered inside this call; the test has to run the main queue
    // afterwards.
    void answer(bool ok) {
        for (auto& c : held)
            platform::dispatch::DispatchQueue::main()->async([c, ok] {
                if (ok)
                    c(platform::Result<RecommendationsLoad>::success(
                        RecommendationsLoad{std::nullopt, tovix::aggtest::collection("Picked for you", tovix::aggtest::items(2, "r"))}));
                else
                    c(platform::Result<RecommendationsLoad>::failure(platform::Error(RecommendationsError::noRecommendations())));
            });
        held.clear();
    }
};

// Puts a real coordinator on screen and watches it from outside. make() has to come first, because
// shown(), alert() and headings() all read through the coordinator it stores; a second make()
// replaces the first page.
class CategoryPage : public BrowseTest {
protected:
    void TearDown() override {
        // Released before the base fixture is torn down, because the coordinator's environment
        // holds a closure over this fixture.
        coordinator.reset();
        BrowseTest::TearDown();
    }
    std::shared_ptr<VelkCategoryCoordinator> make(const std::string& id,
                                                  std::shared_ptr<RecommendationsServiceProtocol> recs = nullptr) {
        VelkCategoryCoordinator::Environment environment;
        environment.userManager = [this]() -> std::shared_ptr<VelkAggregationUserManaging> { return manager; };
        coordinator = VelkCategoryCoordinator::create(VelkScreenType::category(id), std::move(recs), environment);
        nav = platform::ui::NavigationController::create(coordinator->vc());
        window->setRootViewController(nav);
        return coordinator;
    }
    std::shared_ptr<VelkCategoryViewModel> shown() const {
        // Null until the joined load has given the screen its view model, which is how the tests
        // tell a waiting page from a finished one.
        return std::dynamic_pointer_cast<VelkCategoryViewModel>(coordinator->vc()->viewModel());
    }
    bool waitShown() {
        // Either outcome ends the wait, so a failed load does not run into the time-out. The idle
        // run after it lets work already queued settle before the test looks at the page.
        bool done = runUntil([&] { return shown() != nullptr || alert() != nullptr; });
        runUntilIdle();
        return done;
    }
    std::shared_ptr<platform::ui::AlertController> alert() const {
        // The alert may be presented by the page or by the navigation controller around it, so
        // both are asked, the page first.
        auto on = shownAlert(coordinator->vc());
        return on ? on : shownAlert(nav);
    }
    std::vector<std::string> headings() const {
        auto vm = shown();
        return vm ? browsetest::headingTitles(*vm, *vm) : std::vector<std::string>{};
    }

    std::shared_ptr<VelkCategoryCoordinator> coordinator;
    std::shared_ptr<platform::ui::NavigationController> nav;
};

TEST_F(CategoryPage, RoutingMakesTheCoordinatorOfACategoryOnly) {
    VelkCategoryCoordinator::installMaker();
    auto made = VelkScreenType::category("drama").instantiateCoordinator();
    EXPECT_NE(std::dynamic_pointer_cast<VelkCategoryCoordinator>(made), nullptr);
    // A channel destination gives no coordinator, even when create is called directly and not
    // through the maker.
    EXPECT_EQ(VelkCategoryCoordinator::create(VelkScreenType::channel("tovix1"), nullptr), nullptr);
    // An empty maker replaces the installed one, so the registration does not carry over into
    // other tests.
    VelkCoordinatorMakers::installCategory({});
    runUntilIdle();
    EXPECT_TRUE(served("category/").empty()) << "nothing is sent before start";
}

TEST_F(CategoryPage, ThePageLoadsFromTheServicesWithItsTitleFirstAndItsAnalytics) {
    make("drama")->start();
    // Checked before the main queue runs again, so start() itself has to switch the spinner on.
    EXPECT_TRUE(coordinator->vc()->spinnerView()->isAnimating());
    ASSERT_TRUE(waitShown());
    EXPECT_FALSE(coordinator->vc()->spinnerView()->isAnimating());
    auto paths = served("category/");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_NE(paths[0].find("v2/category/drama"), std::string::npos) << paths[0];
    EXPECT_EQ(headings(), (std::vector<std::string>{"Drama", "Drama shows", "Latest in Drama"}));
    auto vm = shown();
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkLargeTitleHeadingDatasource>(vm->headingViewDataSource(0)));
    EXPECT_EQ(vm->uri(), "tovix://category/drama");
    EXPECT_EQ(vm->href(), "/category/drama");
    EXPECT_EQ(vm->screenType(), "Category");
    EXPECT_FALSE(coordinator->vc()->isExtendedContentArea());
    // The view model has several bases, so the pointer is converted to its AnalyticsGTM part
    // before the addresses are compared.
    EXPECT_EQ(coordinator->vc()->analyticsModel().get(), static_cast<const AnalyticsGTM*>(vm.get()));
}

TEST_F(CategoryPage, ThePagesAlertComesFirstAndADismissedOneIsNotAskedAgain) {
    catalogueOnLoopback();
    // Atomic because the loopback handler counts while it serves requests, which need not happen
    // on the test's thread.
    std::atomic<int> alerts{0};
    // Requests for alert 7 get the alert; everything else that reaches this handler gets a page
    // naming "7" as its alert. The alert can therefore be requested only after the page's answer
    // has been read.
    loopback.handleUnmatched([&](const testing::RecordedRequest& r) {
        if (r.path.find("alert/7") != std::string::npos) {
            ++alerts;
            return testing::ScriptedResponse::text(200, R"({"id":"7","title":"Returns","message":"Soon","status":"info"})");
        }
        return testing::ScriptedResponse::text(200, hometest::pageJson("Drama", std::string("7")));
    });
    make("drama")->start();
    ASSERT_TRUE(waitShown());
    ASSERT_TRUE(shown());
    EXPECT_EQ(shown()->indexOfProductAlertSection(), std::optional<std::size_t>(0));
    EXPECT_EQ(alerts.load(), 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkLargeTitleHeadingDatasource>(shown()->headingViewDataSource(1)))
        << "the title below the alert is still the large heading";

    // The second page names the same alert, but its id is now stored as dismissed. The counter
    // staying at 1 shows that no request was sent, not merely that the alert was hidden.
    VelkLocalStorage::shared()->addDismissedAlertId("7");
    make("drama")->start();
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(alerts.load(), 1);
    EXPECT_FALSE(shown()->indexOfProductAlertSection().has_value());
}

TEST_F(CategoryPage, RecommendationsJoinThePageAndAFailureOnlyDropsTheRail) {
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "answered" : "failed");
        auto recs = std::make_shared<ScriptedRecommendations>();
        make("drama", recs)->start();
        // Both loads must be under way before either is finished, which shows that the
        // recommendations do not wait for the page's answer.
        ASSERT_TRUE(runUntil([&] { return !served("category/").empty() && !recs->held.empty(); }));
        runUntilIdle();
        EXPECT_EQ(shown(), nullptr) << "the join waits for the recommendations";
        recs->answer(ok);
        ASSERT_TRUE(waitShown());
        auto titles = headings();
        // One comparison covers both passes: the rail's title must be there when the service
        // answered and absent when it failed, while the page is shown each time.
        EXPECT_EQ(std::find(titles.begin(), titles.end(), "Picked for you") != titles.end(), ok);
    }
}

// How each case is produced: failure answers 500, offline stops the server, noResource stores a
// base address no request can be built from, busy starts twice, and released drops the coordinator
// while its request is open.
enum class Outcome { value, failure, offline, noResource, busy, released };
// The two flags are what the screen must end with. They are not read for the released row, which
// returns before the comparison.
struct Row {
    const char* name;
    Outcome outcome;
    bool viewModel;
    bool failureAlert;
};
// Makes the test framework print a row by its name instead of its raw bytes.
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.name;
}
class CategoryPageOutcome : public CategoryPage, public ::testing::WithParamInterface<Row> {};

TEST_P(CategoryPageOutcome, ThePagesLoadEndsTheJoinOnce) {
    const auto row = GetParam();
    catalogueOnLoopback();
    if (row.outcome == Outcome::offline)
        loopback.stop();
    if (row.outcome == Outcome::noResource)
        VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>("not a host:x"), "tovix-api-base-url");
    loopback.handleUnmatched([&](const testing::RecordedRequest&) {
        if (row.outcome == Outcome::failure)
            return testing::ScriptedResponse::text(500, "{}");
        return testing::ScriptedResponse::text(200, hometest::pageJson("Drama"));
    });
    make("drama");
    // The weak pointer shows whether a pending load keeps the coordinator alive, and vc keeps the
    // screen reachable after the coordinator is gone.
    std::weak_ptr<VelkCategoryCoordinator> weak = coordinator;
    auto vc = coordinator->vc();
    coordinator->start();
    if (row.outcome == Outcome::busy)
        coordinator->start(); // the page's resource is busy: this load counts as finished
    if (row.outcome == Outcome::released) {
        coordinator.reset();
        // The request has to reach the server first, so that an answer really does arrive for a
        // coordinator that no longer exists.
        ASSERT_TRUE(loopback.waitForRequests(1));
        runUntilIdle();
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(shownAlert(nav), nullptr);
        // The checks below read through the coordinator, which is null by now.
        return;
    }
    // The spinner stops when the join ends, so a load that never left its join would time out
    // here.
    ASSERT_TRUE(runUntil([&] { return !vc->spinnerView()->isAnimating(); }));
    ASSERT_TRUE(waitShown());
    EXPECT_EQ(shown() != nullptr, row.viewModel);
    auto failure = alert();
    EXPECT_EQ(failure != nullptr, row.failureAlert);
    if (failure) {
        EXPECT_EQ(failure->title(), "Something went wrong");
        EXPECT_EQ(failure->message, "Please try again later");
        ASSERT_EQ(failure->actions().size(), 1u);
        EXPECT_EQ(failure->actions()[0]->title(), "OK");
    }
}

// Row names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Rows, CategoryPageOutcome,
                         ::testing::Values(Row{"value", Outcome::value, true, false},
                                           Row{"failure", Outcome::failure, false, true},
                                           Row{"offline", Outcome::offline, false, true},
                                           Row{"noResource", Outcome::noResource, false, true},
                                           Row{"busy", Outcome::busy, true, false},
                                           Row{"released", Outcome::released, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CategoryPage, AnAppearanceAsksForMessagesAndReloadsNothing) {
    make("drama")->start();
    ASSERT_TRUE(waitShown());
    auto first = shown();
    // Read after the page has settled, so only the check made by the explicit appearance is
    // counted.
    const int before = manager->checks;
    coordinator->viewDidAppear();
    runUntilIdle();
    EXPECT_EQ(manager->checks, before + 1);
    EXPECT_EQ(served("category/").size(), 1u);
    // The same pointer as before: the view model was kept, not rebuilt with equal content.
    EXPECT_EQ(shown(), first);
}

TEST_F(CategoryPage, TheSearchSettingReachesTheScreenAtOnce) {
    make("drama");
    coordinator->setShouldDisplaySearchNavItem(false);
    EXPECT_FALSE(coordinator->vc()->shouldDisplaySearchNavItem());
}

TEST_F(CategoryPage, AnEmptyTitleKeepsItsSectionButHasNoTitleRow) {
    // Built directly from a page with an empty title, without a coordinator or any request.
    auto vm = VelkCategoryViewModel::create(hometest::page(""), VelkConfig::shared(), std::nullopt, std::nullopt);
    ASSERT_GE(vm->sectionsCount(), 2u);
    EXPECT_TRUE(vm->isHeadingCell(0));
    EXPECT_EQ(vm->headingViewDataSource(0), nullptr);
    // Section 0 is the title, 1 the featured rail and 2 the heading below it, so its top margin is
    // 16 and not 0.
    EXPECT_EQ(vm->headingViewTopMargin(2), 16) << "the heading right after the featured rail";
    EXPECT_EQ(vm->headingViewBottomMargin(2), 11);
}

} // namespace
} // namespace category_page_tests
