// The channel page: the provider's requests (made at subscription, none for an unknown
// channel's recommendations), the coordinator's joined first load against the local services
// (adult and child rails, analytics), the outcome table of the page's load (each row one join
// or none), the refresh of a later appearance and a dismissed alert that stays away.
#include "src/ios/Screens/Channel/tests/BrowseTestSupport.hpp"

#include "platform/reactive/Operators.hpp"
#include "platform/reactive/Sources.hpp"
#include "platform/reactive/Subjects.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Screens/Channel/VelkChannelCoordinator.hpp"
#include "src/ios/Screens/Channel/VelkChannelViewModel.hpp"
#include "src/ios/Screens/Home/tests/HomeTestSupport.hpp"

namespace channel_page_tests {
namespace {

using namespace tovix;
using browsetest::BrowseTest;
using platform::reactive::Completion;
using platform::reactive::PassthroughSubject;

// Without an alert id the coordinator makes no alert request, so only the tests that pass one
// exercise that load.
restkit::Category hometest_page(std::optional<std::string> alertId = std::nullopt) {
    return hometest::page("Tovix One", std::move(alertId));
}

// Every load recorded; a set subject answers in place of the services.
class ScriptedProvider final : public VelkChannelContentProviderProtocol {
public:
    std::shared_ptr<VelkAggregationUserManaging> manager;
    // Set a subject before the coordinator fetches, because the publisher is chosen during that
    // call, and send only after it has subscribed, because a passthrough subject does not replay
    // values.
    std::optional<PassthroughSubject<restkit::Category, platform::Error>> page;
    std::optional<PassthroughSubject<restkit::MixedCollection, platform::Error>> watchlist;
    std::optional<PassthroughSubject<RecommendationsLoad, platform::Error>> rail;
    // Mutable because the provider's fetch methods are const.
    mutable std::vector<std::string> calls;

    std::shared_ptr<VelkAggregationUserManaging> userManager() const override { return manager; }
    // The call is noted when the publisher is asked for, not when a request goes out, so the list
    // shows which loads the coordinator began and in what order.
    PagePublisher fetchChannelContent(const std::string& id) const override {
        calls.push_back("page " + id);
        return page ? page->eraseToAnyPublisher() : VelkChannelContentProviderProtocol::fetchChannelContent(id);
    }
    platform::reactive::AnyPublisher<restkit::MixedCollection, platform::Error> fetchWatchlistCollection() const override {
        calls.push_back("watchlist");
        return watchlist ? watchlist->eraseToAnyPublisher() : VelkChannelContentProviderProtocol::fetchWatchlistCollection();
    }
    RecommendationPublisher fetchRecommendation(const std::string& id) const override {
        calls.push_back("recommendations " + id);
        return rail ? rail->eraseToAnyPublisher() : VelkChannelContentProviderProtocol::fetchRecommendation(id);
    }
};

// Puts a channel coordinator into a real window and navigation controller, with the scripted
// provider between it and the local services. A test sets the provider's subjects, calls make,
// starts the coordinator, then waits with settle before reading shown, headings or alert.
class ChannelPage : public BrowseTest {
protected:
    void SetUp() override {
        BrowseTest::SetUp();
        // The provider and the coordinator's environment use the same manager, so the watchlist
        // and continue watching belong to one viewer.
        provider->manager = manager;
    }
    void TearDown() override {
        // Released before the base stops the services, so the page is gone by the time its
        // surroundings are taken down.
        coordinator.reset();
        BrowseTest::TearDown();
    }
    // Builds the coordinator and puts its screen on display, but does not start it. The child flag
    // replaces the sub-profile manager's answer, so no active sub-profile has to be set up.
    std::shared_ptr<VelkChannelCoordinator> make(const std::string& id, bool child = false) {
        VelkChannelCoordinator::Environment environment;
        environment.userManager = [this]() -> std::shared_ptr<VelkAggregationUserManaging> { return manager; };
        environment.isKidsSubProfile = [child] { return child; };
        coordinator = VelkChannelCoordinator::create(VelkScreenType::channel(id), provider, environment);
        nav = platform::ui::NavigationController::create(coordinator->vc());
        window->setRootViewController(nav);
        return coordinator;
    }
    // Waits until the batch's join has run.
    bool settle() {
        // This holds at once when no batch is running, so the load has to be started before settle
        // is called. The idle run after it lets work queued by the closing block finish.
        bool done = runUntil([&] { return coordinator->loadingState() == NetworkLoadingState::notLoading; });
        runUntilIdle();
        return done;
    }
    // Null before the first batch has ended with a page, which is how the outcome tests tell that
    // no view model was made.
    std::shared_ptr<VelkChannelViewModel> shown() const {
        return std::dynamic_pointer_cast<VelkChannelViewModel>(coordinator->vc()->viewModel());
    }
    std::vector<std::string> headings() const {
        auto vm = shown();
        return vm ? browsetest::headingTitles(*vm, *vm) : std::vector<std::string>{};
    }
    // The alert may be presented by the screen itself or by the navigation controller around it,
    // so both are looked at.
    std::shared_ptr<platform::ui::AlertController> alert() const {
        auto on = shownAlert(coordinator->vc());
        return on ? on : shownAlert(nav);
    }

    std::shared_ptr<ScriptedProvider> provider = std::make_shared<ScriptedProvider>();
    std::shared_ptr<VelkChannelCoordinator> coordinator;
    std::shared_ptr<platform::ui::NavigationController> nav;
};

TEST_F(ChannelPage, TheProviderSendsThePageRequestOnlyWhenSubscribed) {
    VelkDefaultChannelContentProvider plain;
    // Holding a publisher must not send anything: the idle run and the empty request list below
    // show it before sink is called.
    auto publisher = plain.fetchChannelContent("tovix1");
    runUntilIdle();
    EXPECT_TRUE(served("channel/").empty());
    std::optional<std::string> title;
    auto sub = publisher.sink([](const auto&) {}, [&](const restkit::Category& c) { title = c.title; });
    // The request is noted before its answer goes out; the wait is for the title.
    ASSERT_TRUE(runUntil([&] { return title.has_value() && !served("channel/").empty(); }));
    EXPECT_EQ(*title, "Tovix One");
    auto paths = served("channel/");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_NE(paths[0].find("v2/channel/tovix1"), std::string::npos) << paths[0];
}

TEST_F(ChannelPage, AnUnknownChannelsRecommendationsFailAtOnceWithoutARequest) {
    VelkDefaultChannelContentProvider plain;
    std::optional<platform::Error> failure;
    auto sub = plain.fetchRecommendation("tovix1").sink(
        [&](const Completion<platform::Error>& c) {
            if (c.isFailure())
                failure = c.error();
        },
        [](const RecommendationsLoad&) {});
    // Checked before the main loop gets a turn, so the failure must have been delivered inside the
    // sink call itself.
    ASSERT_TRUE(failure.has_value()) << "failed inside the subscription";
    ASSERT_NE(failure->as<VelkChannelContentProviderProtocolError>(), nullptr);
    runUntilIdle();
    EXPECT_TRUE(served("recs").empty());
}

TEST_F(ChannelPage, AKnownChannelsRecommendationsAskTheServiceOncePerSubscription) {
    VelkDefaultChannelContentProvider plain;
    // One publisher is subscribed to twice and two requests are expected, so the work belongs to
    // the subscription and its result is not shared.
    auto publisher = plain.fetchRecommendation("velk4kids");
    int answers = 0;
    // The first closure receives the completion, so the count rises on a finish and on a failure
    // alike; the test is about requests, not about what they return.
    auto a = publisher.sink([&](const auto&) { ++answers; }, [](const RecommendationsLoad&) {});
    auto b = publisher.sink([&](const auto&) { ++answers; }, [](const RecommendationsLoad&) {});
    ASSERT_TRUE(runUntil([&] { return answers == 2; }));
    auto recs = served("cmWR8X8BVrmWvJyx2xJF");
    EXPECT_EQ(recs.size(), 2u);
}

TEST_F(ChannelPage, OnlyAChannelDestinationMakesACoordinator) {
    EXPECT_EQ(VelkChannelCoordinator::create(VelkScreenType::category("drama")), nullptr);
    // No provider is passed, so the default one is used, and creating the coordinator with it must
    // not reach the services.
    EXPECT_NE(VelkChannelCoordinator::create(VelkScreenType::channel("tovix1")), nullptr);
    EXPECT_TRUE(served("channel/").empty()) << "nothing is sent before start";
}

// Runs the whole first load against the local services. The spinner is checked right after start,
// before the main loop can deliver an answer, and again once the batch has closed.
TEST_F(ChannelPage, AnAdultsFirstLoadShowsThePagesRailsWithoutTheViewersRails) {
    make("tovix1")->start();
    EXPECT_TRUE(coordinator->vc()->spinnerView()->isAnimating());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(coordinator->vc()->spinnerView()->isAnimating());
    EXPECT_EQ(headings(), (std::vector<std::string>{"Shows on Tovix One", "Latest episodes", "Live now"}));
    auto vm = shown();
    ASSERT_TRUE(vm);
    EXPECT_FALSE(vm->isKidsSubProfile());
    EXPECT_FALSE(vm->continueWatchingSectionIndex().has_value());
    EXPECT_EQ(vm->uri(), "tovix://channel/tovix1");
    EXPECT_EQ(vm->screenType(), "Channel");
    EXPECT_EQ(vm->gTitle(), "Tovix One");
    // The view model has several bases, so it is cast to the analytics base before the addresses
    // are compared; equality means the screen holds the same object in both roles.
    EXPECT_EQ(coordinator->vc()->analyticsModel().get(), static_cast<const AnalyticsGTM*>(vm.get()));
    // The order is that of the fetch calls in performNetworkApiCalls. Continue watching goes
    // through the user manager, not the provider, so it is looked for in the manager's own log
    // below.
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"page tovix1", "watchlist", "recommendations tovix1"}));
    auto userCalls = manager->facade->log->calls();
    EXPECT_EQ(std::find(userCalls.begin(), userCalls.end(), "continue watching"), userCalls.end())
        << "no continue watching for an adult";
}

TEST_F(ChannelPage, AChildsPageAddsContinueWatchingAndTheWatchlistRails) {
    make("velk4kids", true)->start();
    ASSERT_TRUE(settle());
    // The manager's log shows that a child's load asks for continue watching, the request the
    // adult's load must leave out.
    auto calls = manager->facade->log->calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "continue watching"), calls.end());
    auto vm = shown();
    ASSERT_TRUE(vm);
    EXPECT_TRUE(vm->isKidsSubProfile());
    auto titles = headings();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "Shows on Tovix Kids");
}

// The page's sections for an adult and a child, as the engine builds them from what was loaded.
struct RailsRow {
    const char* name;
    bool child;
    bool alert;
    // Whether a progress model is handed in at all; the view model must keep it even for an adult,
    // who gets no continue watching rail.
    bool progress;
    // Zero still passes a watchlist collection, only an empty one, so the row tests an empty list
    // and not a missing one.
    int watchlistItems;
    std::vector<std::string> headings;
    // Counts all sections, not headings: the alert, the featured rail and each heading take a
    // place as well.
    std::optional<std::size_t> continueWatchingIndex;
};
// GoogleTest calls this to print a parameter, so a failing row shows its name.
void PrintTo(const RailsRow& r, std::ostream* os) {
    *os << r.name;
}
class ChannelRails : public ::testing::TestWithParam<RailsRow> {};

// Builds the view model straight from inputs, without coordinator or services, so each row
// controls exactly what was loaded.
TEST_P(ChannelRails, OnlyAChildsPageHoldsTheViewersRails) {
    const auto& row = GetParam();
    auto vm = VelkChannelViewModel::create({
        .model = hometest_page(),
        .channelId = "tovix1",
        .productAlert = row.alert ? std::optional<restkit::ProductAlert>(restkit::ProductAlert(
                                        "7", "Harbour Lights returns", "Every Sunday.", std::nullopt, std::nullopt))
                                  : std::nullopt,
        .continueWatchingModel = row.progress ? std::make_shared<VelkProgressValuesModel>(VelkProgressValuesModel(
                                                    {{"H1", {10, false}}}, aggtest::items(1, "cw")))
                                              : nullptr,
        .watchlistCollection = aggtest::collection("Watchlist", aggtest::items(row.watchlistItems, "w"),
                                                   std::string("watchlist"), restkit::MixedCollectionType::standard,
                                                   "/collection/watchlist"),
        .recommendations = std::nullopt,
        .recommendationModule = std::nullopt,
        .isKidsSubProfile = row.child,
    });
    EXPECT_EQ(browsetest::headingTitles(*vm, *vm), row.headings);
    EXPECT_EQ(vm->continueWatchingSectionIndex(), row.continueWatchingIndex);
    EXPECT_EQ(vm->progressValuesModel() != nullptr, row.progress) << "the progress bars' model is kept for everyone";
    EXPECT_EQ(vm->indexOfProductAlertSection(), row.alert ? std::optional<std::size_t>(0) : std::nullopt);
    // A heading right after the featured rail stands 16 points off it, any other none; all end 11 above their rail.
    const std::size_t firstHeading = row.alert ? 2 : 1;
    // Without an alert the featured rail is section 0 and the first heading section 1. An alert
    // takes section 0 and moves them to 1 and 2, so the heading expected to have the margin of 16
    // moves too.
    for (std::size_t s = 0; s < vm->sectionsCount(); ++s) {
        if (!vm->isHeadingCell(s))
            continue;
        EXPECT_EQ(vm->headingViewTopMargin(s), s == firstHeading ? 16 : 0) << "section " << s;
        EXPECT_EQ(vm->headingViewBottomMargin(s), 11) << "section " << s;
    }
}

// Continue watching sits at 2 because the featured rail is 0 and its heading 1; the alert row
// moves it to 3. The first row passes both the progress model and three watchlist items to an
// adult, so their absence comes from the child flag and not from missing data.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChannelRails,
    ::testing::Values(RailsRow{"AnAdultGetsNeitherRailEvenWithTheData", false, false, true, 3, {"First"}, std::nullopt},
                      RailsRow{"AChildGetsContinueWatchingThenTheWatchlist", true, false, true, 3,
                               {"Continue Watching", "Watchlist", "First"}, std::size_t(2)},
                      RailsRow{"AfterAnAlertAndTheFeaturedRailContinueWatchingIsSectionThree", true, true, true, 3,
                               {"Continue Watching", "Watchlist", "First"}, std::size_t(3)},
                      RailsRow{"AChildsEmptyWatchlistHasNoRail", true, false, true, 0, {"Continue Watching", "First"},
                               std::size_t(2)},
                      RailsRow{"AChildWithNothingWatchedHasNoContinueWatching", true, false, false, 2,
                               {"Watchlist", "First"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// How the page's load ends. A missing resource reaches the coordinator as an ordinary failure, so
// the test sends the same completion for both; released means the coordinator is dropped after the
// answers were sent but before the main thread handles them.
enum class Outcome { value, failure, finishOnly, noResource, released };
struct Row {
    const char* name;
    Outcome page;
    bool viewModel;
    bool failureAlert;
};
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.name;
}

// ChannelPage is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ChannelPageOutcome : public ChannelPage, public ::testing::WithParamInterface<Row> {};

// Each row ends in one join (view model or alert) or, for a released coordinator, none.
TEST_P(ChannelPageOutcome, ThePagesLoadEndsTheJoinOnce) {
    const auto row = GetParam();
    // All three loads are put on subjects before start, so none of them can finish until the test
    // sends its completion.
    provider->page.emplace();
    provider->watchlist.emplace();
    provider->rail.emplace();
    make("tovix1")->start();
    // Only a weak pointer and the screen are kept here, so that resetting the fixture's
    // coordinator really can release it.
    std::weak_ptr<VelkChannelCoordinator> weak = coordinator;
    auto vc = coordinator->vc();
    const platform::Error down(VelkChannelContentProviderProtocolError::unableToCreateEndpointResource());
    // Answers are sent from another thread, as a service would send them. Joining it before the
    // main loop runs means they are all sent, but not yet handled, when the released row drops its
    // coordinator.
    std::thread([&] {
        // The watchlist ends empty and the recommendations fail in every row, so the page alone
        // decides between view model and alert.
        provider->watchlist->send(Completion<platform::Error>::finished());
        provider->rail->send(Completion<platform::Error>::failure(down));
        switch (row.page) {
        case Outcome::value:
            provider->page->send(hometest_page());
            provider->page->send(Completion<platform::Error>::finished());
            break;
        case Outcome::failure:
        case Outcome::noResource:
            provider->page->send(Completion<platform::Error>::failure(down));
            break;
        case Outcome::finishOnly:
        case Outcome::released:
            provider->page->send(Completion<platform::Error>::finished());
            break;
        }
    }).join();
    if (row.page == Outcome::released)
        coordinator.reset();
    runUntilIdle();
    if (row.page == Outcome::released) {
        // Expiry shows that neither the queued answers nor the closing block holds the
        // coordinator. The navigation controller is still alive, so it can be asked whether an
        // alert was shown.
        EXPECT_TRUE(weak.expired());
        EXPECT_EQ(shownAlert(nav), nullptr);
        return;
    }
    // Both ways a batch can end, view model or alert, must free the loading state and stop the
    // spinner, or the page could not load again.
    EXPECT_EQ(coordinator->loadingState(), NetworkLoadingState::notLoading);
    EXPECT_FALSE(vc->spinnerView()->isAnimating());
    EXPECT_EQ(shown() != nullptr, row.viewModel);
    auto shownFailure = alert();
    EXPECT_EQ(shownFailure != nullptr, row.failureAlert);
    if (shownFailure) {
        EXPECT_EQ(shownFailure->title(), "Something went wrong");
        EXPECT_EQ(*shownFailure->message, "Please try again later");
        ASSERT_EQ(shownFailure->actions().size(), 1u);
        EXPECT_EQ(shownFailure->actions()[0]->title(), "OK");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ChannelPageOutcome,
                         ::testing::Values(Row{"value", Outcome::value, true, false},
                                           Row{"failure", Outcome::failure, false, true},
                                           Row{"finishOnly", Outcome::finishOnly, false, true},
                                           Row{"noResource", Outcome::noResource, false, true},
                                           Row{"released", Outcome::released, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChannelPage, StartingTwiceWhileLoadingSendsOneSetOfRequests) {
    make("tovix1");
    coordinator->start();
    coordinator->start();
    ASSERT_TRUE(settle());
    // Page, watchlist and recommendations make three; a second batch would have made six.
    EXPECT_EQ(provider->calls.size(), 3u);
}

TEST_F(ChannelPage, ALaterAppearanceReloadsOnlyTheViewersLoadsWithoutASpinner) {
    make("tovix1")->start();
    ASSERT_TRUE(settle());
    // Kept alive so that the later comparison is sound: a new view model cannot be given the
    // address of one that still exists.
    auto first = shown();
    // The first load was answered by the services; from here the record starts empty and the
    // subjects answer, so only the refresh is seen.
    provider->calls.clear();
    provider->watchlist.emplace();
    provider->rail.emplace();
    coordinator->performUserDependentNetworkApiCalls();
    EXPECT_FALSE(coordinator->vc()->spinnerView()->isAnimating());
    std::thread([&] {
        // The watchlist fails while the recommendations succeed, so the batch must still end in a
        // view model that shows the new rail.
        provider->watchlist->send(Completion<platform::Error>::failure(
            platform::Error(VelkChannelContentProviderProtocolError::unableToCreateEndpointResource())));
        provider->rail->send(RecommendationsLoad{std::nullopt, tovix::aggtest::collection("Picked", tovix::aggtest::items(2, "p"))});
        provider->rail->send(Completion<platform::Error>::finished());
    }).join();
    ASSERT_TRUE(settle());
    // No page entry: the refresh works on the page already held.
    EXPECT_EQ(provider->calls, (std::vector<std::string>{"watchlist", "recommendations tovix1"}));
    EXPECT_NE(shown(), first) << "a new view model per batch";
    auto titles = headings();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Picked"), titles.end());

    // A failing recommendations load keeps the earlier rail.
    provider->rail.emplace();
    // A subject that has completed delivers nothing more, so both are made anew before the next
    // batch subscribes.
    provider->watchlist.emplace();
    coordinator->performUserDependentNetworkApiCalls();
    std::thread([&] {
        provider->watchlist->send(Completion<platform::Error>::finished());
        provider->rail->send(Completion<platform::Error>::failure(
            platform::Error(VelkChannelContentProviderProtocolError::unableToCreateEndpointResource())));
    }).join();
    ASSERT_TRUE(settle());
    // "Picked" came from the previous batch, and the failure handler only logs, so the rail must
    // be in the rebuilt view model too.
    titles = headings();
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Picked"), titles.end());
}

TEST_F(ChannelPage, NoRefreshBeforeAPageHasLoaded) {
    provider->page.emplace();
    make("tovix1");
    // Called without start, so no page is held; the empty record shows the method returned before
    // it asked for any load.
    coordinator->performUserDependentNetworkApiCalls();
    EXPECT_TRUE(provider->calls.empty());
}

TEST_F(ChannelPage, ADismissedAlertStaysAwayOnTheNextViewModel) {
    // Holding the page back leaves time to redirect the catalogue to the loopback server; the
    // alert is requested only when the page arrives, so its request goes there.
    provider->page.emplace();
    make("tovix1")->start();
    catalogueOnLoopback();
    loopback.handleUnmatched([](const testing::RecordedRequest&) {
        return testing::ScriptedResponse::text(200, R"({"id":"7","title":"Returns","message":"Soon","status":"info"})");
    });
    std::thread([&] {
        // The id is what makes the coordinator request the alert; the loopback server replies with
        // an alert of the same id.
        provider->page->send(hometest_page(std::string("7")));
        provider->page->send(Completion<platform::Error>::finished());
    }).join();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(shown());
    EXPECT_TRUE(shown()->indexOfProductAlertSection().has_value()) << loopback.requestCount();
    coordinator->deleteProductAlertModel();
    // Rebuilds from what is already loaded, with no new request. The view model takes its alert
    // from load_, so the alert must have been removed there and not just from the sections on
    // screen.
    coordinator->updateViewModel();
    EXPECT_FALSE(shown()->indexOfProductAlertSection().has_value());
}

// The coordinator is never started, so the value can have reached the screen only through the
// setter and not through a finished load.
TEST_F(ChannelPage, TheSearchSettingReachesTheScreenAtOnce) {
    make("tovix1");
    coordinator->setShouldDisplaySearchNavItem(false);
    EXPECT_FALSE(coordinator->vc()->shouldDisplaySearchNavItem());
}

} // namespace
} // namespace channel_page_tests
