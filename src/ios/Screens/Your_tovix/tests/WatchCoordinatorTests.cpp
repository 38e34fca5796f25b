// The watch page's coordinator over a user manager whose facade holds every answer until the
// test gives it: each tab's answers (a table), a signed-out viewer and a missing user manager,
// a held answer overtaken by a tab change, the clear flow, the account notifications, the
// return from a screen it opened, and a coordinator released before its answer.
#include "src/ios/Components/AggregationlLayout/tests/HeldListPageTest.hpp"

#include "platform/ui/AlertController.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Application/Core/VelkUserManager.hpp"
#include "src/ios/Screens/Your_tovix/VelkWatchCoordinator.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkViewingHistoryViewModel.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchlistViewModel.hpp"
#include "src/shared/Core/VelkUserStateUpdating.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;
using Error = VelkQuilloInteractError;
using Items = VelkQuilloInteractable::Items;
using platform::ui::AlertController;

// Every list and clear request, held until the test answers it.
struct HeldLists final : VelkQuilloInteractable {
    // One held request. The tab name is set by the facade method that was called, not by the
    // caller. Limit and subprofileId mean something for history only, as a watchlist load records
    // 0 and none.
    struct Load {
        std::string tab; // "watchlist" or "history"
        std::uint64_t limit = 0;
        std::optional<std::string> subprofileId;
        Completion<Items> completion;
    };
    // Requests in the order they were made. Tests use the index as the request's number: load 0 is
    // the one open() causes. Answering does not remove an entry, so size() counts the requests
    // made so far and indexes stay stable until TearDown.
    std::vector<Load> loads;
    // Runs parallel to clears: the same index in both vectors is the same clear request.
    std::vector<std::optional<restkit::Subprofile>> clearedFor;
    std::vector<Completion<bool>> clears;

    // No user object is offered here; tests choose the signed-in state through manager->loggedIn
    // instead.
    std::shared_ptr<const VelkQuilloUser> user() const override { return nullptr; }
    void listWatchlistEntries(Completion<Items> completion) override {
        // The completion is stored and not called, so the request stays open until a test calls
        // answer() with this entry's index.
        loads.push_back({"watchlist", 0, std::nullopt, std::move(completion)});
    }
    void listViewingHistory(std::uint64_t limit, const std::optional<std::string>& subprofileId,
                            Completion<Items> completion) override {
        loads.push_back({"history", limit, subprofileId, std::move(completion)});
    }
    void clearAllVideoProgress(const std::optional<restkit::Subprofile>& subprofile, Completion<bool> completion) override {
        // Both vectors must grow in the same call, or clearedFor[i] would no longer describe
        // clears[i].
        clearedFor.push_back(subprofile);
        clears.push_back(std::move(completion));
    }
};

// A screen the page opened: only its identity matters.
class OpenedScreen final : public VelkScreenCoordinator {
public:
    ControllerPtr rootViewController() const override { return controller_; }
    ControllerPtr viewController() const override { return controller_; }
    VelkScreenType screenType() const override { return VelkScreenType::search(); }
    void start() override {}

private:
    // Made once per screen, so both getters return the same pointer for as long as the screen
    // lives.
    ControllerPtr controller_ = platform::ui::ViewController::create();
};

// Fixture that drives the page one answer at a time. open() builds the coordinator, puts its page
// in a window and starts it, which leaves load 0 held in the facade. answer() then completes a
// chosen load, and the test reads the result from vc. Each step ends with runUntilIdle(), so
// queued work has finished before anything is checked.
class WatchCoordinatorTest : public HeldListPageTest {
protected:
    void SetUp() override {
        // The base set-up goes first and both layouts are registered here, before a test body can
        // call open() and create the page.
        HeldListPageTest::SetUp();
        registerVelkWatchViewControllerLayout();
        registerVelkSignUpPromptViewLayout();
    }
    void TearDown() override {
        // Held completions keep the user-manager provider, which keeps the facade.
        facade().loads.clear();
        // Clear completions are held in the same way as list completions, so they have to be
        // dropped as well.
        facade().clears.clear();
        // The coordinator and page go before the base class tears down what it set up for them.
        coordinator.reset();
        vc.reset();
        HeldListPageTest::TearDown();
    }

    // The page on the given tab in a navigation controller of the key window, started.
    void open(VelkWatchListType tab, bool withManager = true, bool tablet = false) {
        VelkWatchCoordinator::Environment environment;
        // The provider captures its own shared_ptr copy and not the fixture, so whoever keeps the
        // provider also keeps the manager and its facade. TearDown breaks that cycle by emptying
        // the facade's vectors.
        auto held = manager;
        // The two lambdas have different types, so each is wrapped in UserManagerProvider to give
        // the conditional one type. Without a manager the provider still exists and returns null
        // when asked.
        environment.userManager = withManager ? VelkWatchCoordinator::UserManagerProvider([held] { return held; })
                                              : VelkWatchCoordinator::UserManagerProvider([] { return nullptr; });
        // The fixture's own center, so that a test's post reaches this coordinator.
        environment.notificationCenter = center;
        coordinator = VelkWatchCoordinator::create(VelkScreenType::watchlist(tab), environment);
        // Stops open() before the next line would dereference a null coordinator.
        ASSERT_TRUE(coordinator);
        vc = coordinator->vc();
        navigation = platform::ui::NavigationController::create(vc);
        if (tablet) {
            // The preset has to be applied before the window is made, because the window's frame
            // is read from the environment's metrics on the next line.
            platform::ui::Environment::shared()->applyPreset(platform::ui::EnvironmentPreset::tablet);
            window = platform::ui::Window::create(platform::ui::Environment::shared()->metrics().windowFrame);
            window->makeKeyAndVisible();
        } else {
            // A 375 wide window gives the compact layout that the button width test relies on.
            window = keyWindow(375);
        }
        window->setRootViewController(navigation);
        keepWindow();
        // Started only once the page sits in the window. The load this causes is recorded by the
        // time runUntilIdle() returns, so a test can index loads[0] straight after open().
        coordinator->start();
        runUntilIdle();
    }
    HeldLists& facade() { return *manager->facade; }
    // Two entries on the tab, then the clear button's question.
    void askToClear(VelkWatchListType tab) {
        open(tab);
        answerItems(0, 2);
        coordinator->didSelectClearContinueWatchingHistory();
        runUntilIdle();
    }
    // Completes one held load and lets its effects run. at() throws for a load that was never
    // requested, so a missing request fails the test at this point. The entry stays in the vector,
    // which keeps later indexes valid.
    void answer(std::size_t load, platform::Result<Items, Error> result) {
        facade().loads.at(load).completion(std::move(result));
        runUntilIdle();
    }
    // A count of 0 is a successful answer with an empty list, which the page treats differently
    // from a failure.
    void answerItems(std::size_t load, int count) { answer(load, platform::Result<Items, Error>::success(items(count))); }
    void answerError(std::size_t load, Error error) { answer(load, platform::Result<Items, Error>::failure(error)); }
    // Null both when nothing is presented and when what is presented is not an alert, so tests can
    // use the result as a yes or no.
    std::shared_ptr<AlertController> alert() const {
        return std::dynamic_pointer_cast<AlertController>(navigation->presentedViewController());
    }
    bool spinning() const { return vc->activityIndicatorView()->isAnimating(); }
    bool promptShown() const { return !vc->signUpPromptContainer()->isHidden(); }

    // GoogleTest builds a new fixture object for each test, so loads and the signed-in flag do not
    // carry over.
    std::shared_ptr<HeldManager<HeldLists>> manager = std::make_shared<HeldManager<HeldLists>>();
    std::shared_ptr<VelkWatchCoordinator> coordinator;
    // Held apart from the coordinator, so a test can release the coordinator and still inspect the
    // page.
    std::shared_ptr<VelkWatchViewController> vc;
    std::shared_ptr<platform::ui::NavigationController> navigation;
};

TEST_F(WatchCoordinatorTest, OnlyTheWatchlistScreenTypeMakesACoordinatorOpenOnItsTab) {
    // create() answers null for a screen type it does not serve, and does so without a user
    // manager in play.
    EXPECT_FALSE(VelkWatchCoordinator::create(VelkScreenType::continueWatching()));
    EXPECT_FALSE(VelkWatchCoordinator::create(VelkScreenType::search()));
    open(VelkWatchListType::viewingHistory);
    EXPECT_EQ(coordinator->initialType(), VelkWatchListType::viewingHistory);
    EXPECT_EQ(vc->type(), VelkWatchListType::viewingHistory);
    ASSERT_EQ(facade().loads.size(), 1u) << "start selects the tab, whose call-back loads it";
    EXPECT_EQ(facade().loads[0].tab, "history");
    // The history request asks for at most 60 entries; a watchlist load would show 0 here.
    EXPECT_EQ(facade().loads[0].limit, 60u);
    EXPECT_FALSE(facade().loads[0].subprofileId) << "the current profile's uid";
    // The answer is still held, so the spinner must be running.
    EXPECT_TRUE(spinning());
}

// ---- one answer per row, on either tab

enum class Answer { items, empty, notLoggedIn, notFound, other, noUserManager, released };
// What the page should end up showing. The emptyWatchlist and noHistory cases are view models
// built for an answer with no entries, while placeholder is one of the shared empty() instances
// shown before or instead of an answer.
enum class Shown { watchlistItems, emptyWatchlist, historyItems, noHistory, placeholder };
// One case of the table: tab and answer are the input, and the remaining fields are the expected
// state of the page afterwards.
struct TabRow {
    std::string name;
    VelkWatchListType tab;
    Answer answer;
    Shown shown;
    bool prompt;
    bool alert;
    bool spinner;
};
// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of its
// raw bytes.
void PrintTo(const TabRow& row, std::ostream* os) { *os << row.name; }

// Adds only the parameter interface, because the fixture already derives from the GoogleTest base
// and TestWithParam would bring in a second one.
class WatchCoordinatorTabs : public WatchCoordinatorTest, public ::testing::WithParamInterface<TabRow> {};

TEST_P(WatchCoordinatorTabs, SetViewModelPromptAlertAndSpinner) {
    const auto& row = GetParam();
    // Must be set before open(), since the first load starts there. The row without a user manager
    // leaves this true, so its prompt comes from the null manager alone.
    manager->loggedIn = row.answer != Answer::notLoggedIn;
    open(row.tab, row.answer != Answer::noUserManager);
    switch (row.answer) {
    case Answer::items: answerItems(0, 3); break;
    case Answer::empty: answerItems(0, 0); break;
    case Answer::notLoggedIn: answerError(0, Error::userNotLoggedIn()); break;
    // This error counts as an empty list: the table expects the same result as for an empty
    // answer, with no alert.
    case Answer::notFound: answerError(0, Error::quilloTovixModelsNotFound()); break;
    case Answer::other: answerError(0, Error::general("refused")); break;
    // With no manager there is no facade to ask, so no load exists to answer and the prompt has to
    // come from starting the page.
    case Answer::noUserManager: EXPECT_TRUE(facade().loads.empty()); break;
    case Answer::released: {
        // The weak pointer shows that the fixture held the last strong reference, so the held
        // completion does not keep the coordinator alive. Its late answer then changes nothing,
        // and the spinner keeps running because the coordinator is no longer there to stop it.
        std::weak_ptr<VelkWatchCoordinator> weak = coordinator;
        coordinator.reset();
        EXPECT_TRUE(weak.expired());
        answerItems(0, 3);
        break;
    }
    }
    auto vm = vc->viewModel();
    // At most one of the two casts succeeds, and which one does tells the tab whose view model is
    // shown.
    auto history = std::dynamic_pointer_cast<VelkViewingHistoryViewModel>(vm);
    auto watchlist = std::dynamic_pointer_cast<VelkWatchlistViewModel>(vm);
    switch (row.shown) {
    case Shown::watchlistItems:
        ASSERT_TRUE(watchlist);
        EXPECT_EQ(watchlist->visibleCards(0), 3);
        break;
    case Shown::emptyWatchlist:
        ASSERT_TRUE(watchlist);
        // The placeholder has no entries either, but it does not ask for the panel, so an empty
        // answer must bring a view model of its own.
        EXPECT_NE(vm, VelkWatchlistViewModel::empty());
        EXPECT_TRUE(watchlist->displayEmptyMessage());
        EXPECT_FALSE(vc->emptyWatchlistView()->isHidden()) << "signed in, nothing saved: the panel";
        break;
    case Shown::historyItems:
        ASSERT_TRUE(history);
        // With items, section 0 is the clear row and the cards follow in section 1, hence
        // visibleCards(1).
        EXPECT_TRUE(history->isClearHistory(0));
        EXPECT_EQ(history->visibleCards(1), 3);
        break;
    case Shown::noHistory:
        ASSERT_TRUE(history);
        EXPECT_NE(vm, VelkViewingHistoryViewModel::empty());
        EXPECT_TRUE(history->isBasicTitleCell(0));
        EXPECT_FALSE(history->isClearHistory(0));
        break;
    case Shown::placeholder:
        // Either tab's placeholder passes here; the tests on tab changes check for the exact one.
        EXPECT_TRUE(vm == VelkWatchlistViewModel::empty() || vm == VelkViewingHistoryViewModel::empty());
        break;
    }
    EXPECT_EQ(promptShown(), row.prompt);
    EXPECT_EQ(spinning(), row.spinner);
    // Fatal on a mismatch, because the lines below dereference the alert.
    ASSERT_EQ(alert() != nullptr, row.alert);
    if (row.alert) {
        EXPECT_EQ(alert()->title(), "Error");
        EXPECT_EQ(alert()->message, "Unable to perform your watchlist request at the moment.");
        ASSERT_EQ(alert()->actions().size(), 1u);
        EXPECT_EQ(alert()->actions()[0]->title(), "OK");
        EXPECT_EQ(alert()->actions()[0]->style(), platform::ui::AlertActionStyle::default_);
    }
    EXPECT_TRUE(vc->watchlistBadge()->isHidden()) << "the page's badge stays hidden";
}

constexpr auto W = VelkWatchListType::watchlist;
constexpr auto H = VelkWatchListType::viewingHistory;
// Seven answers on two tabs make 14 rows. Rows with the same answer expect the same prompt, alert
// and spinner on both tabs, and only the view model differs. The lambda turns each row's name into
// part of the test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, WatchCoordinatorTabs,
    ::testing::Values(
        TabRow{"WatchlistItems", W, Answer::items, Shown::watchlistItems, false, false, false},
        TabRow{"WatchlistEmpty", W, Answer::empty, Shown::emptyWatchlist, false, false, false},
        TabRow{"WatchlistNotLoggedIn", W, Answer::notLoggedIn, Shown::placeholder, true, false, false},
        TabRow{"WatchlistModelsNotFound", W, Answer::notFound, Shown::emptyWatchlist, false, false, false},
        TabRow{"WatchlistOtherFailure", W, Answer::other, Shown::placeholder, false, true, false},
        TabRow{"WatchlistNoUserManager", W, Answer::noUserManager, Shown::placeholder, true, false, false},
        TabRow{"WatchlistReleased", W, Answer::released, Shown::placeholder, false, false, true},
        TabRow{"HistoryItems", H, Answer::items, Shown::historyItems, false, false, false},
        TabRow{"HistoryEmpty", H, Answer::empty, Shown::noHistory, false, false, false},
        TabRow{"HistoryNotLoggedIn", H, Answer::notLoggedIn, Shown::placeholder, true, false, false},
        TabRow{"HistoryModelsNotFound", H, Answer::notFound, Shown::noHistory, false, false, false},
        TabRow{"HistoryOtherFailure", H, Answer::other, Shown::placeholder, false, true, false},
        TabRow{"HistoryNoUserManager", H, Answer::noUserManager, Shown::placeholder, true, false, false},
        TabRow{"HistoryReleased", H, Answer::released, Shown::placeholder, false, false, true}),
    [](const auto& info) { return info.param.name; });

// A slow watchlist answer must not land under the history tab: it changes nothing at all.
TEST_F(WatchCoordinatorTest, AHeldWatchlistAnswerAfterATabChangeIsDropped) {
    open(VelkWatchListType::watchlist);
    // Load 0 stays unanswered while the tab change starts load 1, so two loads are open at once.
    vc->setType(VelkWatchListType::viewingHistory);
    runUntilIdle();
    ASSERT_EQ(facade().loads.size(), 2u);
    EXPECT_EQ(facade().loads[1].tab, "history");
    // A failure makes the stronger probe: if it were taken as current, it would raise an alert and
    // stop the spinner.
    answerError(0, Error::general("late"));
    EXPECT_FALSE(alert()) << "no alert for a stale answer";
    EXPECT_TRUE(spinning()) << "the history load still runs";
    EXPECT_EQ(vc->viewModel(), VelkViewingHistoryViewModel::empty());
    answerItems(1, 2);
    auto history = std::dynamic_pointer_cast<VelkViewingHistoryViewModel>(vc->viewModel());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->visibleCards(1), 2);
    EXPECT_FALSE(spinning());
}

// Both loads are for the watchlist, so comparing tabs cannot tell them apart and the order of the
// requests must decide. Load 1 answers first with one entry, then load 0 with five; a check of the
// tab alone would end with five cards.
TEST_F(WatchCoordinatorTest, OfTwoLoadsOfOneTabOnlyTheNewerAnswers) {
    open(VelkWatchListType::watchlist);
    center->post(std::string(VelkUserManagerNotifications::VelkProfilesAccountUpdate));
    runUntilIdle();
    ASSERT_EQ(facade().loads.size(), 2u);
    answerItems(1, 1);
    answerItems(0, 5);
    auto watchlist = std::dynamic_pointer_cast<VelkWatchlistViewModel>(vc->viewModel());
    ASSERT_TRUE(watchlist);
    EXPECT_EQ(watchlist->visibleCards(0), 1) << "the older answer, arriving last, is dropped";
}

// Signing out takes two steps: the notification shows the prompt over the old list, and only the
// refused load swaps that list for the placeholder.
TEST_F(WatchCoordinatorTest, ASignedOutRefreshShowsThePromptWithoutClearingAndStillLoads) {
    open(VelkWatchListType::watchlist);
    answerItems(0, 2);
    auto shown = vc->viewModel();
    // Changed before the post, so that the refresh already finds the viewer signed out.
    manager->loggedIn = false;
    center->post(std::string(VelkUserManagerNotifications::VelkProfilesAccountLoggedOut));
    runUntilIdle();
    EXPECT_TRUE(promptShown());
    // Compares pointers: the very same view model must still be in place, not an equal one.
    EXPECT_EQ(vc->viewModel(), shown) << "the refresh itself clears nothing";
    ASSERT_EQ(facade().loads.size(), 2u) << "the tab is loaded even so";
    answerError(1, Error::userNotLoggedIn());
    EXPECT_EQ(vc->viewModel(), VelkWatchlistViewModel::empty()) << "the refusal clears it";
    EXPECT_FALSE(spinning());
}

TEST_F(WatchCoordinatorTest, EachAccountNotificationReloadsTheTabShown) {
    open(VelkWatchListType::viewingHistory);
    answerItems(0, 1);
    for (const char* name : {VelkUserManagerNotifications::VelkProfilesAccountUpdate,
                             VelkUserManagerNotifications::VelkProfilesAccountLoggedOut}) {
        center->post(std::string(name));
        runUntilIdle();
    }
    // One load from open() and one for each of the two notifications. The second is posted while
    // the first reload is still held, and it still makes a request of its own.
    ASSERT_EQ(facade().loads.size(), 3u);
    EXPECT_EQ(facade().loads[1].tab, "history");
    EXPECT_EQ(facade().loads[2].tab, "history");
}

TEST_F(WatchCoordinatorTest, BackFromAScreenItOpenedReloadsTheTabAndDropsItsCoordinator) {
    open(VelkWatchListType::watchlist);
    answerItems(0, 1);
    auto opened = std::make_shared<OpenedScreen>();
    // add() only registers the child and starts no load, so the second load below can come only
    // from the dismissal.
    coordinator->add(opened);
    ASSERT_EQ(coordinator->childCoordinators().size(), 1u);
    // One call has two effects, checked in turn: the child is dropped, and the tab shown is loaded
    // again.
    coordinator->didRequestDismiss(opened);
    runUntilIdle();
    EXPECT_TRUE(coordinator->childCoordinators().empty());
    ASSERT_EQ(facade().loads.size(), 2u);
    EXPECT_EQ(facade().loads[1].tab, "watchlist");
}

TEST_F(WatchCoordinatorTest, ATabChangeArmsOneScreenViewForItsViewModel) {
    open(VelkWatchListType::watchlist);
    // Taken while load 0 is still held, so the difference below belongs to the answer and not to
    // opening the page.
    const auto atStart = screenViews();
    answerItems(0, 1);
    EXPECT_EQ(screenViews(), atStart + 1);
    // Setting the same type again counts as a tab change: it brings back the placeholder, starts
    // load 1 and lets one more screen view through. The count goes from +1 to +2 when load 1
    // answers, and stays at +2 after load 2, which a notification caused.
    vc->setType(VelkWatchListType::watchlist); // the tab shown, tapped again
    runUntilIdle();
    EXPECT_EQ(vc->viewModel(), VelkWatchlistViewModel::empty()) << "a re-tap shows the placeholder";
    EXPECT_TRUE(spinning());
    answerItems(1, 1);
    EXPECT_EQ(screenViews(), atStart + 2);
    center->post(std::string(VelkUserManagerNotifications::VelkProfilesAccountUpdate));
    runUntilIdle();
    answerItems(2, 1);
    EXPECT_EQ(screenViews(), atStart + 2) << "a reload without a tab change sends none";
}

// ---- clearing the history

TEST_F(WatchCoordinatorTest, ClearAsksFirstAndCancelSendsNothing) {
    askToClear(VelkWatchListType::viewingHistory);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Clear all viewing activity?");
    EXPECT_EQ(alert()->message,
              "This will remove your Viewing History and any current viewing progress associated with your account.");
    ASSERT_EQ(alert()->actions().size(), 2u);
    EXPECT_EQ(alert()->actions()[0]->title(), "Cancel");
    EXPECT_EQ(alert()->actions()[0]->style(), platform::ui::AlertActionStyle::cancel);
    EXPECT_EQ(alert()->actions()[1]->title(), "Continue");
    EXPECT_EQ(alert()->actions()[1]->style(), platform::ui::AlertActionStyle::default_);
    // The action is found by its title, so the button texts checked above are also what the clear
    // tests depend on.
    ASSERT_TRUE(alert()->tapAction("Cancel"));
    runUntilIdle();
    EXPECT_TRUE(facade().clears.empty());
    // Still only the load from open(): cancelling neither clears nor reloads.
    EXPECT_EQ(facade().loads.size(), 1u);
}

// The question appears on either tab, and the tab matters only once Continue is tapped. On the
// watchlist nothing is sent and nothing reloads.
TEST_F(WatchCoordinatorTest, ContinueOnTheWatchlistTabDoesNothing) {
    askToClear(VelkWatchListType::watchlist);
    ASSERT_TRUE(alert());
    ASSERT_TRUE(alert()->tapAction("Continue"));
    runUntilIdle();
    EXPECT_TRUE(facade().clears.empty());
    EXPECT_EQ(facade().loads.size(), 1u);
}

TEST_F(WatchCoordinatorTest, AClearAnsweringFalseStillReloadsTheHistory) {
    askToClear(VelkWatchListType::viewingHistory);
    ASSERT_TRUE(alert()->tapAction("Continue"));
    runUntilIdle();
    ASSERT_EQ(facade().clears.size(), 1u);
    EXPECT_FALSE(facade().clearedFor[0]) << "the current profile";
    // A success that carries false is still a success: the reload depends on the request having
    // been answered, not on the value.
    facade().clears[0](platform::Result<bool, Error>::success(false));
    runUntilIdle();
    ASSERT_EQ(facade().loads.size(), 2u);
    EXPECT_EQ(facade().loads[1].tab, "history");
    // The reloaded history is empty, so section 0 becomes the message row and the clear row is
    // gone.
    answerItems(1, 0);
    auto history = std::dynamic_pointer_cast<VelkViewingHistoryViewModel>(vc->viewModel());
    ASSERT_TRUE(history);
    EXPECT_FALSE(history->isClearHistory(0)) << "Your Viewing History is empty";
    EXPECT_FALSE(spinning());
}

TEST_F(WatchCoordinatorTest, AFailedClearShowsItsAlertAndReloadsNothing) {
    askToClear(VelkWatchListType::viewingHistory);
    ASSERT_TRUE(alert()->tapAction("Continue"));
    runUntilIdle();
    ASSERT_EQ(facade().clears.size(), 1u);
    // The question was dismissed by the tap, so the alert found below is a new one, told apart by
    // its title.
    facade().clears[0](platform::Result<bool, Error>::failure(Error::general("refused")));
    runUntilIdle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title(), "Error");
    EXPECT_EQ(alert()->message, "An error occured attempting to clear viewing history.");
    ASSERT_EQ(alert()->actions().size(), 1u);
    EXPECT_EQ(alert()->actions()[0]->title(), "OK");
    // After a failure the list on screen is still right, so no second load is made.
    EXPECT_EQ(facade().loads.size(), 1u);
    auto history = std::dynamic_pointer_cast<VelkViewingHistoryViewModel>(vc->viewModel());
    ASSERT_TRUE(history);
    EXPECT_EQ(history->visibleCards(1), 2) << "the list stays";
}

// ---- the rows' intents

TEST_F(WatchCoordinatorTest, AWatchlistRowSendsItsLinkThenTheGatedEvent) {
    open(VelkWatchListType::watchlist);
    answerItems(0, 2);
    // Stands in for the page's delegate and records link paths only. The other two intents do
    // nothing.
    struct Intents final : VelkWatchViewControllerDelegate {
        std::vector<std::string> links;
        void didChangeListSelection() override {}
        void didSelectClearContinueWatchingHistory() override {}
        void didSelectNavigationLink(const VelkLink& link) override { links.push_back(link.path); }
    };
    // The page gets only a weak pointer, so this local must live to the end of the test or later
    // taps would reach nobody.
    auto intents = std::make_shared<Intents>();
    vc->setDelegate(std::weak_ptr<VelkWatchViewControllerDelegate>(intents));
    // Filters by event name, so other posts such as screen views do not disturb the counts. It
    // returns copies, and each call reflects the posts made so far.
    auto events = [&] {
        std::vector<analytics::events_test::Posted> out;
        for (const auto& p : posted.all())
            if (p.name == "App.unstructured")
                out.push_back(p);
        return out;
    };
    const auto before = events().size();
    vc->didSelectRow(*vc->tableView(), IndexPath::forRow(1, 0));
    runUntilIdle();
    EXPECT_EQ(intents->links, (std::vector<std::string>{"tovix://show/i1?"}));
    EXPECT_EQ(events().size(), before) << "the remote flag is off in tests";

    auto flagOn = configWithRemoteValues({{"emitUnstructuredEventEnabled", "true"}});
    // Called directly with a configuration that has the flag on, since the tap above used the
    // default one. This sends no link, so links still holds one entry.
    vc->emitUnstructuredEvent(UnstructuredEventContextConstants::EventName::watchlistTap, flagOn.get());
    runUntilIdle();
    auto after = events();
    ASSERT_EQ(after.size(), before + 1);
    // Refers into the named copy in after; a reference into a temporary events() result would
    // dangle.
    const auto& context = after.back().context;
    EXPECT_EQ(context["label"].asString(), std::optional<std::string>("ue_watchlist_tapped"));
    std::vector<std::string> values;
    // Flattens the context to key=value texts and leaves out values that are not strings.
    for (const auto& [key, value] : context)
        if (auto text = value.asString())
            values.push_back(key + "=" + *text);
    auto has = [&](const std::string& suffix) {
        return std::any_of(values.begin(), values.end(), [&](const std::string& v) {
            // Matches the end of the text, so a key may carry a prefix. The size check must come
            // first, or the unsigned subtraction would wrap around for a shorter text.
            return v.size() >= suffix.size() && v.compare(v.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    };
    EXPECT_TRUE(has("origin_screen=your_tovix")) << ::testing::PrintToString(values);
    EXPECT_TRUE(has("experiment_id=watchlist_experiment_one")) << ::testing::PrintToString(values);

    // A history row sends its link only.
    vc->setType(VelkWatchListType::viewingHistory);
    // The history view model is set by hand, because the delegate now in place ignores tab changes
    // and no load will be answered.
    vc->setViewModel(VelkViewingHistoryViewModel::create(std::make_shared<VelkWatchModel>(items(2))));
    runUntilIdle();
    // The cards are in section 1, since section 0 is the clear row. The total of two links below
    // is one from each tab.
    vc->didSelectRow(*vc->tableView(), IndexPath::forRow(0, 1));
    runUntilIdle();
    EXPECT_EQ(intents->links.size(), 2u);
    EXPECT_EQ(events().size(), before + 1) << "no event for a history row";
}

// ---- the controller on the headless tree

struct BadgeRow {
    std::string name;
    std::optional<std::int64_t> count;
    std::optional<std::string> text; // none: hidden
};
void PrintTo(const BadgeRow& row, std::ostream* os) { *os << row.name; }
class WatchBadge : public WatchCoordinatorTest, public ::testing::WithParamInterface<BadgeRow> {};

TEST_P(WatchBadge, HidesForNothingAndCapsAtNinetyNine) {
    const auto& row = GetParam();
    open(VelkWatchListType::watchlist);
    vc->refreshWatchlistBadge(7); // shown first, so that hiding is seen
    vc->refreshWatchlistBadge(row.count);
    // An expected text and a visible badge go together; with no text the label is not read at all.
    EXPECT_EQ(vc->watchlistBadge()->isHidden(), !row.text);
    if (row.text) {
        EXPECT_EQ(vc->watchlistBadgeLabel()->text(), row.text);
    }
}

// Covers both edges: no count, 0 and -3 hide the badge, 1 is the first number shown, 99 is shown
// as it is, and 100 becomes 99+.
INSTANTIATE_TEST_SUITE_P(Table, WatchBadge,
                         ::testing::Values(BadgeRow{"None", std::nullopt, std::nullopt},
                                           BadgeRow{"Zero", 0, std::nullopt}, BadgeRow{"Negative", -3, std::nullopt},
                                           BadgeRow{"One", 1, "1"}, BadgeRow{"NinetyNine", 99, "99"},
                                           BadgeRow{"AHundred", 100, "99+"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WatchCoordinatorTest, TheTabsSpeakTheirTitlesAndSetTheTablesInset) {
    open(VelkWatchListType::watchlist);
    // The watchlist's title comes from the configured experiment, so the expected label is built
    // from the same source; the history label is fixed text.
    const VelkWatchlistExperimentOne experiment(VelkConfig::shared()->watchListExperimentOne());
    EXPECT_EQ(vc->watchlistButton()->accessibilityLabel(), std::optional<std::string>(experiment.titleA11yText() + " tab"));
    EXPECT_EQ(vc->viewingHistoryButton()->accessibilityLabel(), std::optional<std::string>("viewing history tab"));
    answerItems(0, 1);
    vc->tableView()->reloadData();
    EXPECT_EQ(vc->tableView()->contentInset().top, 20);
    EXPECT_TRUE(vc->watchlistButton()->accessibilityTraits().contains(platform::ui::AccessibilityTraits::selected()));
    vc->setType(VelkWatchListType::viewingHistory);
    runUntilIdle();
    answerItems(1, 1);
    vc->tableView()->reloadData();
    // Both tabs share one table, so the inset of 20 set for the watchlist has to be taken back to
    // 0.
    EXPECT_EQ(vc->tableView()->contentInset().top, 0);
    EXPECT_TRUE(vc->viewingHistoryButton()->accessibilityTraits().contains(platform::ui::AccessibilityTraits::selected()));
    // Selecting one tab must also remove the trait from the other, or both would be spoken as
    // selected.
    EXPECT_FALSE(vc->watchlistButton()->accessibilityTraits().contains(platform::ui::AccessibilityTraits::selected()));
}

TEST_F(WatchCoordinatorTest, ThePromptIsForTheTabShownAndItsButtonsFitTheWidth) {
    manager->loggedIn = false;
    open(VelkWatchListType::viewingHistory);
    answerError(0, Error::userNotLoggedIn());
    EXPECT_TRUE(promptShown());
    EXPECT_EQ(vc->signUpPromptTitle(), std::optional<std::string>("Access your Viewing History"));
    EXPECT_EQ(vc->signUpPromptButtonWidth(), 208) << "compact";
    EXPECT_TRUE(vc->emptyWatchlistView()->isHidden()) << "no empty panel for a signed-out viewer";
    // Load 1 is left unanswered, so the new title comes from the tab change itself and not from a
    // second refusal.
    vc->setType(VelkWatchListType::watchlist);
    runUntilIdle();
    EXPECT_EQ(vc->signUpPromptTitle(), std::optional<std::string>("Access your Watchlist"));
}

TEST_F(WatchCoordinatorTest, ThePromptsButtonsAreWiderAtRegularWidth) {
    manager->loggedIn = false;
    open(VelkWatchListType::watchlist, true, true);
    // Checks the precondition first, so a wrong preset is not mistaken for a wrong width. Load 0
    // is still held: the button width of 300 does not wait for an answer.
    ASSERT_TRUE(vc->traitCollection().isRegularWidth());
    EXPECT_EQ(vc->signUpPromptButtonWidth(), 300);
}

} // namespace
