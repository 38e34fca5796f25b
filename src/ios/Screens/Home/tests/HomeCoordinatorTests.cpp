// The home coordinator: creation, the full load (the login check, the loads in their order, the
// alert started from the page, one join on main), what each load's outcome does to the next view
// model, the refreshes of appearances, the failure alert, the sub-profile prompt. Loads answer
// from the local services, or from subjects the test drives from a thread of its own.
#include "src/ios/Screens/Home/tests/HomeTestSupport.hpp"

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/shared/Core/CategoryIDs.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/UnstructuredEventsSwitch.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"

namespace home_coordinator_tests {
namespace {

using namespace tovix;
using namespace hometest;
using platform::reactive::Completion;
using testing::ScriptedResponse;
using tovix::aggtest::collection;
using tovix::aggtest::items;

// Looked up and dereferenced while the program starts, so the home category must have a module id.
// The expected call lists append it to "recommendations ".
const std::string kHomeModule(*recommendationsModuleId(CategoryIDs::home));

// Goes through the JSON decoder instead of a constructor. saved(3) decodes oid "o3", slug
// "live-3", key "HN3" and the unquoted number 3 as order. The value() call relies on the text
// decoding, so a new required field of the model has to be added here too.
restkit::SavedData saved(std::int64_t order) {
    auto body = R"({"oid":"o)" + std::to_string(order) + R"(","slug":"live-)" + std::to_string(order) +
                R"(","namespace":"livestream","key":"HN)" + std::to_string(order) + R"(","order":)" +
                std::to_string(order) + "}";
    return platform::json::decode<restkit::SavedData>(std::string_view(body)).value();
}
// Reduces a list to its order numbers, keeping the sequence, so that comparing two results checks
// the sorting as well as the content.
std::vector<std::int64_t> orders(const std::vector<restkit::SavedData>& list) {
    std::vector<std::int64_t> out;
    for (const auto& s : list)
        out.push_back(s.order());
    return out;
}

// The order of the enumerators is the index into the table in name(), so a new load needs its text
// at the same position there.
enum class Load { page, continueWatching, watchlist, liveStreams, recommendations, segments, alert };
// answer() tells apart just failure and finishWithoutValue and sends a value for the rest. The
// last three are conditions of the run, not answers: startAllBut() arranges noRequest and
// noUserManager before the start, and the released tests drop the coordinator themselves.
enum class Outcome { value, failure, finishWithoutValue, noRequest, noUserManager, released };

const char* name(Load l) {
    static const char* names[] = {"page", "continueWatching", "watchlist", "liveStreams",
                                  "recommendations", "segments", "alert"};
    // The cast is not range-checked: the table must hold one text for each enumerator of Load.
    return names[static_cast<int>(l)];
}

class HomeCoordinator : public HomeTest {
protected:
    using LiveStreams = PassthroughSubject<std::vector<restkit::SavedData>, VelkQuilloInteractError>;

    // Every load answers from the test; the alert comes from the loopback server.
    void divertAll() {
        // The subjects have to exist before the screen starts, because the live-stream closure
        // below dereferences its subject when it is called. Reading it at that moment, not now,
        // lets a later batch get the subject that renewSubjects() put in place.
        renewSubjects();
        manager->facade->divertLivestreams = [this] { return live->eraseToAnyPublisher(); };
        // Continue watching answers through a callback, not a publisher. The callback is parked
        // here until answer() runs it, which keeps the load open for as long as the test wants.
        manager->facade->divertRecent = [this](ViewerFacade::Progress c) { recent.push_back(std::move(c)); };
        catalogueOnLoopback();
    }
    // A subject ends with its first batch: each batch gets new ones.
    void renewSubjects() {
        provider->pageSubject.emplace();
        provider->watchlistSubject.emplace();
        provider->railSubject.emplace();
        segmentsSubject.emplace();
        live.emplace();
    }
    // Answers one diverted load, from a thread of its own.
    void answer(Load load, Outcome outcome, std::optional<std::string> alertId = std::nullopt) {
        // These two flags decide the whole answer: failure sends an error completion,
        // finishWithoutValue a bare finish, and any other outcome a value followed by a finish.
        const bool fail = outcome == Outcome::failure;
        const bool end = outcome == Outcome::finishWithoutValue;
        const platform::Error down(VelkQuilloInteractError::general("down"));
        // The closure captures the locals above by reference, so it has to be done before answer()
        // returns.
        fromServiceThread([&] {
            switch (load) {
            case Load::page:
                // startAllBut() removes this subject for the row in which no page request is made.
                // There is then nothing to send to.
                if (!provider->pageSubject)
                    break;
                if (fail)
                    provider->pageSubject->send(Completion<platform::Error>::failure(down));
                else {
                    // The value goes first, since a subject delivers nothing after its completion.
                    // The alert id travels inside the page, and this is how a test makes the
                    // coordinator ask for an alert.
                    if (!end)
                        provider->pageSubject->send(page("Home", alertId));
                    provider->pageSubject->send(Completion<platform::Error>::finished());
                }
                break;
            case Load::continueWatching:
                // A callback has no way to finish without a value, so anything but failure counts
                // as success here. The success carries progress for one house number and one item,
                // enough for a continue-watching section to appear.
                for (auto& c : recent)
                    c(fail ? platform::Result<VelkProgressValuesModel, VelkQuilloInteractError>::failure(
                                 VelkQuilloInteractError::general("down"))
                           : platform::Result<VelkProgressValuesModel, VelkQuilloInteractError>::success(
                                 VelkProgressValuesModel({{"H1", {10, false}}}, items(1, "cw"))));
                // Each callback answers one load. Emptying the list keeps the answer to a later
                // batch from running the callbacks of an earlier one again.
                recent.clear();
                break;
            case Load::watchlist:
                if (fail)
                    provider->watchlistSubject->send(Completion<platform::Error>::failure(down));
                else {
                    // The three items sent here are the 3 that Shown expects in watchlistItems by
                    // default.
                    if (!end)
                        provider->watchlistSubject->send(collection("Watchlist", items(3, "w"), std::string("watchlist"),
                                                                    restkit::MixedCollectionType::standard, "/collection/watchlist"));
                    provider->watchlistSubject->send(Completion<platform::Error>::finished());
                }
                break;
            case Load::liveStreams:
                if (fail)
                    live->send(Completion<VelkQuilloInteractError>::failure(VelkQuilloInteractError::general("down")));
                else {
                    // Sent out of order on purpose: 3, 1, 2 must come back as 1, 2, 3 from
                    // sortedLiveStreamSavedData(), which an already sorted list could not show.
                    if (!end)
                        live->send({saved(3), saved(1), saved(2)});
                    live->send(Completion<VelkQuilloInteractError>::finished());
                }
                break;
            case Load::recommendations:
                if (fail)
                    provider->railSubject->send(Completion<platform::Error>::failure(down));
                else {
                    // The title "Recommended" is what hasRail() looks for, so the two have to
                    // change together.
                    if (!end)
                        provider->railSubject->send(VelkHomeRecommendation{std::nullopt, collection("Recommended", items(2, "r"))});
                    provider->railSubject->send(Completion<platform::Error>::finished());
                }
                break;
            case Load::segments:
                if (fail)
                    segmentsSubject->send(Completion<platform::Error>::failure(down));
                else {
                    if (!end) {
                        restkit::DRAVOSegmentsModel segments;
                        // This one audience is what the tests read back through
                        // isUserInKidSegment(); without a value from this load the flag is
                        // expected to be false.
                        segments.activeAudiences = {restkit::DRAVOActiveAudiences::tovixGenreFavourite180DTumbo};
                        segmentsSubject->send(segments);
                    }
                    segmentsSubject->send(Completion<platform::Error>::finished());
                }
                break;
            // Nothing to send: the alert's answer is a scripted response of the loopback server,
            // set up before the start.
            case Load::alert:
                break;
            }
        });
    }
    // The alert is not in the list, so passing Load::alert as the one to skip answers all six
    // diverted loads. The alert id is handed to each call, but the page is the one that uses it.
    void answerAllBut(Load skip, std::optional<std::string> alertId = std::nullopt) {
        for (auto load : {Load::page, Load::continueWatching, Load::watchlist, Load::liveStreams, Load::recommendations,
                          Load::segments})
            if (load != skip)
                answer(load, Outcome::value, alertId);
    }
    // Waits until every load that entered the group has left it.
    bool groupLeft(const std::shared_ptr<platform::dispatch::DispatchGroup>& group) {
        // The flag is shared with the notify block, which may still run after the wait has given
        // up and this function has returned.
        auto left = std::make_shared<bool>(false);
        group->notify(platform::dispatch::DispatchQueue::main(), [left] { *left = true; });
        bool done = runUntil([left] { return *left; });
        // Lets whatever the last leave put on the main queue run too, so that the caller's checks
        // see its effects.
        runUntilIdle();
        return done;
    }
    // Sections without a collection, such as the product alert, are skipped. A position in the
    // result is therefore not a section index.
    static std::vector<std::string> railTitles(const VelkHomeViewModel& vm) {
        std::vector<std::string> out;
        for (std::size_t s = 0; s < vm.sectionsCount(); ++s)
            if (auto c = vm.collection(s))
                out.push_back(c->title);
        return out;
    }
    // Looks at the view model on the screen at this moment and answers false when there is none,
    // so a true result also proves that a join has happened.
    bool hasRail(const std::string& title) const {
        auto vm = shownViewModel();
        if (!vm)
            return false;
        auto titles = railTitles(*vm);
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    }

    // Optional so that emplace() can swap in a fresh subject for the next batch.
    std::optional<LiveStreams> live;
    // Callbacks of continue-watching loads not answered yet, in the order they were asked for.
    std::vector<ViewerFacade::Progress> recent;
};

// ---- creation

TEST_F(HomeCoordinator, OnlyTheHomeDestinationMakesOne) {
    // Any destination but home must give no coordinator at all, so create() has to be checked for
    // null by its callers.
    EXPECT_FALSE(VelkHomeCoordinator::create(VelkScreenType::continueWatching(), provider));
    EXPECT_FALSE(VelkHomeCoordinator::create(VelkScreenType::subprofileWhosWatching(false), provider));
    auto plain = make();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->screenType(), VelkScreenType::home());
    EXPECT_FALSE(plain->categoryID());
    EXPECT_EQ(plain->recsModuleID(), kHomeModule) << "the home category's module";
    // The expected id above is itself looked up, so equality alone would also hold if both were
    // empty. The length rules that out.
    EXPECT_EQ(plain->recsModuleID().size(), 20u);
    EXPECT_EQ(plain->loadingState(), NetworkLoadingState::notLoading);
    EXPECT_FALSE(plain->shouldDisplaySearchNavItem());
    EXPECT_TRUE(plain->vc()->isExtendedContentArea());
    EXPECT_EQ(plain->vc()->delegate(), plain) << "the screen's delegate";
    EXPECT_EQ(plain->rootViewController(), plain->vc());
    EXPECT_EQ(plain->viewController(), plain->vc());
    auto segment = make(VelkScreenType::home(std::string("kids"), std::string("m-kids")));
    EXPECT_EQ(segment->categoryID(), "kids");
    EXPECT_EQ(segment->recsModuleID(), "m-kids");
    // An empty module id is kept as given and not replaced by the home category's module.
    // startAllBut() depends on this to get a load without a recommendations request.
    auto noModule = make(VelkScreenType::home(std::string("kids"), std::string("")));
    EXPECT_EQ(noModule->recsModuleID(), "");
    EXPECT_TRUE(VelkHomeCoordinator::create(VelkScreenType::home())->homeContentProvider())
        << "the production provider by default";
}

TEST_F(HomeCoordinator, RoutingMakesOneForHomeOnceInstalled) {
    // The makers are shared by the whole process. Emptying them first proves that installMaker()
    // is what makes the routing work, and the reset at the end keeps the maker out of later tests.
    VelkCoordinatorMakers::reset();
    EXPECT_FALSE(VelkScreenType::home().instantiateCoordinator());
    VelkHomeCoordinator::installMaker();
    auto made = std::dynamic_pointer_cast<VelkHomeCoordinator>(VelkScreenType::home().instantiateCoordinator());
    ASSERT_TRUE(made);
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkDismissalDelegating>(made)) << "keeps a dismissal delegate";
    VelkCoordinatorMakers::reset();
}

// ---- the full load

TEST_F(HomeCoordinator, TheFullLoadWaitsForTheLoginCheckThenLoadsInOrderAndJoinsOnce) {
    // Holding the check keeps the coordinator in its loading state, which is when the second start
    // has to be ignored, and shows that no load begins before the check answers.
    manager->holdLoginChecks = true;
    make()->start();
    EXPECT_EQ(coordinator->loadingState(), NetworkLoadingState::loading);
    EXPECT_TRUE(coordinator->vc()->spinnerView()->isAnimating());
    coordinator->start();
    runUntilIdle();
    EXPECT_EQ(calls(), (std::vector<std::string>{"login check"})) << "a second start does nothing; loads wait";
    // Answers false on purpose: the loads must follow all the same.
    manager->releaseLoginChecks(false);
    runUntilIdle();
    // The whole list is compared, so a load that is missing, repeated or out of order fails here.
    // The alert leaves no entry in this log; its section in the view model is the evidence for it
    // further down.
    EXPECT_EQ(calls(), (std::vector<std::string>{"login check", "home page", "continue watching", "watchlist",
                                                 "live streams", "recommendations " + kHomeModule, "segments"}))
        << "the answer is not consulted";
    ASSERT_TRUE(settle());
    EXPECT_FALSE(coordinator->vc()->spinnerView()->isAnimating());
    auto vm = shownViewModel();
    ASSERT_TRUE(vm);
    EXPECT_EQ(std::dynamic_pointer_cast<const VelkHomeViewModel>(coordinator->vc()->analyticsModel()), vm)
        << "the same object describes the screen";
    // The sample home: its alert ("7"), its rails, the viewer's segments and recommendations.
    ASSERT_GT(vm->sectionsCount(), 0u);
    // The alert takes the first section, ahead of the rails, so the first rail title is not found
    // at section 0.
    EXPECT_TRUE(vm->sections()[0].asProductAlert()) << "the alert loaded from the page's value handler";
    EXPECT_TRUE(vm->isUserInKidSegment()) << "the sample viewer's segments list velk_main_127";
    auto titles = railTitles(*vm);
    EXPECT_EQ(titles.front(), "Featured");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "New this week"), titles.end());
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Recommended for you"), titles.end());
    // Gives a second join the chance to run. It would replace the view model, and the comparison
    // of pointers below would notice even if the content were equal.
    runUntilIdle();
    EXPECT_EQ(shownViewModel(), vm) << "one view model per batch";
}

TEST_F(HomeCoordinator, ACategoryDestinationLoadsThatPageInsteadOfHome) {
    make(VelkScreenType::home(std::string("drama"), std::string("m-drama")))->start();
    ASSERT_TRUE(settle());
    auto c = calls();
    // Entry 0 is the login check, so entry 1 is the page: "category drama" stands where the plain
    // home destination has "home page".
    EXPECT_EQ(c[1], "category drama");
    EXPECT_EQ(std::count(c.begin(), c.end(), "home page"), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), "recommendations m-drama"), 1);
    ASSERT_TRUE(shownViewModel());
    EXPECT_FALSE(shownViewModel()->sections().empty());
}

// ---- what each outcome leaves in the next view model

// What a shown view model holds of each load, and what the batch asked for; compared whole.
struct Shown {
    // The defaults describe a full load in which each load gave the value that answer() sends and
    // the page named no alert. A row of the table states just its differences from them.
    bool progress = true;
    bool continueWatchingSection = true;
    std::optional<std::size_t> watchlistItems = 3;
    // The sorted form of the 3, 1, 2 that answer() sends.
    std::vector<std::int64_t> liveStreams{1, 2, 3};
    bool recommendedRail = true;
    bool kidsSegment = true;
    bool alertSection = false;
    std::size_t loginChecks = 1;
    std::size_t continueWatchingCalls = 1;
    std::size_t liveStreamCalls = 1;
    std::size_t recommendationCalls = 1;
    // Counts every request the loopback server received, not just alert requests. With the other
    // loads diverted, an unexpected request of another kind also shows up here.
    std::size_t alertRequests = 0;
    // The defaulted comparison takes in each member, so a new field is compared without further
    // work. It still has to be filled in shown() and printed in PrintTo().
    bool operator==(const Shown&) const = default;
};
// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it must stay in
// the namespace of Shown.
void PrintTo(const Shown& v, std::ostream* os) {
    *os << "{progress " << v.progress << ", continue-watching section " << v.continueWatchingSection
        << ", watchlist items " << (v.watchlistItems ? std::to_string(*v.watchlistItems) : "none") << ", live streams";
    for (auto o : v.liveStreams)
        *os << " " << o;
    *os << ", recommended rail " << v.recommendedRail << ", kids segment " << v.kidsSegment << ", alert section "
        << v.alertSection << ", calls: login " << v.loginChecks << " continue " << v.continueWatchingCalls << " live "
        << v.liveStreamCalls << " recommendations " << v.recommendationCalls << ", alert requests " << v.alertRequests
        << "}";
}

// One load's outcome, every other load answering with its value.
struct Row {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // nothing but letters, digits and underscores.
    const char* name;
    Load load;
    Outcome outcome;
};
struct ShownRow {
    Row row;
    // Whether the join still waits for the row's load once every other load has answered; none
    // where that depends on the loopback's timing (the alert) or no load of the row was made.
    std::optional<bool> joinWaits;
    Shown expected;
};
// Without this GoogleTest would describe the parameter by its raw bytes.
void PrintTo(const ShownRow& r, std::ostream* os) {
    *os << r.row.name;
}
struct FailedPageRow {
    Row row;
    // The join waits for the page once every other load has answered (a page asked for).
    bool joinWaits;
    // The generic error alert, or nothing (no page and no error).
    bool alerts;
};
void PrintTo(const FailedPageRow& r, std::ostream* os) {
    *os << r.row.name;
}
struct ReleasedRow {
    Row row;
    // The load's completion still runs and leaves the group; else the released handles cancelled
    // the subscription and no answer arrives at all.
    bool completionLeaves;
};
void PrintTo(const ReleasedRow& r, std::ostream* os) {
    *os << r.row.name;
}

// Shared by the three parameterized suites below. They differ in what they expect once
// startAllBut() has left a single load unanswered.
class LoadOutcome : public HomeCoordinator {
protected:
    // Sets the row's load up to end as asked, starts the screen and answers every other load;
    // returns the alert id the page names.
    std::optional<std::string> startAllBut(const Row& row) {
        divertAll();
        // Settled before the screen is made further down, like everything else in this function up
        // to the start.
        withManager = row.outcome != Outcome::noUserManager;
        // With an empty module id there is nothing to ask recommendations for, which is how the
        // row gets no request from that load.
        auto type = row.load == Load::recommendations && row.outcome == Outcome::noRequest
                        ? VelkScreenType::home(std::nullopt, std::string(""))
                        : VelkScreenType::home();
        if (row.load == Load::page && row.outcome == Outcome::noRequest) {
            // With no subject to stand in for the page and a base address that contains spaces, no
            // page request can be made. The load is then over without waiting for an answer.
            provider->pageSubject.reset();
            VelkLocalStorage::shared()->appGroup()->set(std::optional<std::string>("no host here"), "tovix-api-base-url");
        }
        std::optional<std::string> alertId;
        // In the row without a request the id stays empty, so the page names no alert and nothing
        // is asked of the server.
        if (row.load == Load::alert && row.outcome != Outcome::noRequest) {
            alertId = "a-1";
            auto response = row.outcome == Outcome::failure
                                ? ScriptedResponse::text(500, "{}")
                                : ScriptedResponse::text(200, R"({"id":"a-1","title":"Heads up","message":"New app"})");
            // Holds the response back until releaseDelayed(), so that the coordinator can be
            // dropped while the request is still under way.
            if (row.outcome == Outcome::released)
                response.delay = 30;
            loopback.route("GET", "/v2/alert/a-1", response);
        }
        make(type)->start();
        // The loads must have subscribed before anything is sent: a passthrough subject drops
        // values that arrive while nobody listens, and the join would then wait for good.
        runUntilIdle();
        // The row's own load stays open. For an alert row this sends the page with its alert id,
        // which starts the alert request.
        answerAllBut(row.load, alertId);
        runUntilIdle();
        return alertId;
    }
    // Matches at the start of the entry only, because recommendations are logged together with
    // their module id: "recommendations" counts "recommendations m-drama" as well.
    static std::size_t count(const std::vector<std::string>& c, const std::string& prefix) {
        return static_cast<std::size_t>(
            std::count_if(c.begin(), c.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
    }
    // Gathers the result for one comparison. The recommended rail is looked up through hasRail(),
    // which reads the screen and not the argument, so vm has to be the view model currently shown.
    Shown shown(const VelkHomeViewModel& vm) {
        // The log covers the whole test, so the counts are right for a single full load without a
        // refresh or a cleared log.
        auto c = calls();
        return Shown{
            .progress = static_cast<bool>(vm.progressValuesModel()),
            .continueWatchingSection = vm.continueWatchingSectionIndex().has_value(),
            .watchlistItems = vm.watchlistCollection() ? std::optional<std::size_t>(vm.watchlistCollection()->items().size())
                                                       : std::nullopt,
            .liveStreams = orders(vm.sortedLiveStreamSavedData()),
            .recommendedRail = hasRail("Recommended"),
            .kidsSegment = vm.isUserInKidSegment(),
            .alertSection = vm.indexOfProductAlertSection().has_value(),
            .loginChecks = count(c, "login check"),
            .continueWatchingCalls = count(c, "continue watching"),
            .liveStreamCalls = count(c, "live streams"),
            .recommendationCalls = count(c, "recommendations"),
            .alertRequests = loopback.requestCount(),
        };
    }
};

class LoadOutcomes : public LoadOutcome, public ::testing::WithParamInterface<ShownRow> {};

TEST_P(LoadOutcomes, TheNextViewModelShowsWhatEachLoadGave) {
    // The bindings refer into the parameter, which GoogleTest keeps alive for the length of the
    // test.
    const auto& [row, joinWaits, expected] = GetParam();
    auto alertId = startAllBut(row);
    if (joinWaits) {
        // Both checks describe the same moment: while the join waits, the state is loading and no
        // view model is shown; once it is through, the reverse holds for both.
        EXPECT_EQ(coordinator->loadingState() == NetworkLoadingState::loading, *joinWaits)
            << "the join waits for " << name(row.load);
        EXPECT_EQ(static_cast<bool>(shownViewModel()), !*joinWaits);
    }
    // For the row without a user manager this sends the page's value. For the one without a
    // recommendations request the value reaches no subscriber, and for the alert rows the call
    // sends nothing.
    answer(row.load, row.outcome, alertId);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(coordinator->vc()->spinnerView()->isAnimating());
    auto vm = shownViewModel();
    ASSERT_TRUE(vm);
    // A failed load other than the page costs its own content and no more: the user sees no error.
    EXPECT_FALSE(shownAlert());
    EXPECT_EQ(shown(*vm), expected);
    runUntilIdle();
    EXPECT_EQ(shownViewModel(), vm) << "exactly one join";
}

// Every load as its value gives (other rows change only what they name).
const Shown kAll{};

// Runs while the table below is being initialized, so kAll has to stay above the table; objects of
// one source file are initialized in the order of their definitions.
Shown with(std::function<void(Shown&)> change) {
    Shown s = kAll;
    change(s);
    return s;
}

// Rows with std::nullopt skip the check made before the last answer; their final view model is
// compared like that of the others.
const ShownRow kShownRows[] = {
    {{"PageValue", Load::page, Outcome::value}, true, kAll},
    {{"NoUserManager", Load::page, Outcome::noUserManager},
     std::nullopt,
     with([](Shown& s) {
         // Progress and live streams are reached through the user manager, so without one they are
         // not asked for and stay empty. The watchlist, the recommendations and the segments still
         // load, with no login check before them.
         s.progress = false;
         s.continueWatchingSection = false;
         s.liveStreams = {};
         s.loginChecks = 0;
         s.continueWatchingCalls = 0;
         s.liveStreamCalls = 0;
     })},
    {{"ContinueWatchingValue", Load::continueWatching, Outcome::value}, true, kAll},
    {{"ContinueWatchingFailure", Load::continueWatching, Outcome::failure},
     true,
     with([](Shown& s) {
         // One callback brings both the progress values and the items, so its failure takes away
         // the section along with the progress.
         s.progress = false;
         s.continueWatchingSection = false;
     })},
    {{"WatchlistValue", Load::watchlist, Outcome::value}, true, kAll},
    {{"WatchlistFailure", Load::watchlist, Outcome::failure}, true, with([](Shown& s) { s.watchlistItems.reset(); })},
    {{"WatchlistFinishWithoutValue", Load::watchlist, Outcome::finishWithoutValue},
     true,
     with([](Shown& s) { s.watchlistItems.reset(); })},
    {{"LiveStreamsValueSorted", Load::liveStreams, Outcome::value}, true, kAll},
    {{"LiveStreamsFailure", Load::liveStreams, Outcome::failure}, true, with([](Shown& s) { s.liveStreams = {}; })},
    {{"LiveStreamsFinishWithoutValue", Load::liveStreams, Outcome::finishWithoutValue},
     true,
     with([](Shown& s) { s.liveStreams = {}; })},
    {{"RecommendationsValue", Load::recommendations, Outcome::value}, true, kAll},
    {{"RecommendationsFailure", Load::recommendations, Outcome::failure},
     true,
     with([](Shown& s) { s.recommendedRail = false; })},
    {{"RecommendationsFinishWithoutValue", Load::recommendations, Outcome::finishWithoutValue},
     true,
     with([](Shown& s) { s.recommendedRail = false; })},
    {{"RecommendationsNoRequest", Load::recommendations, Outcome::noRequest},
     std::nullopt,
     with([](Shown& s) {
         // Here the call count drops to 0, unlike in the failure row, where the request is made
         // and just the rail is missing.
         s.recommendedRail = false;
         s.recommendationCalls = 0;
     })},
    {{"SegmentsValue", Load::segments, Outcome::value}, true, kAll},
    {{"SegmentsFailure", Load::segments, Outcome::failure}, true, with([](Shown& s) { s.kidsSegment = false; })},
    {{"SegmentsFinishWithoutValue", Load::segments, Outcome::finishWithoutValue},
     true,
     with([](Shown& s) { s.kidsSegment = false; })},
    {{"AlertValue", Load::alert, Outcome::value},
     std::nullopt,
     with([](Shown& s) {
         // The section and the request are checked apart: the failure row below expects the same
         // single request but no section.
         s.alertSection = true;
         s.alertRequests = 1;
     })},
    {{"AlertFailure", Load::alert, Outcome::failure}, std::nullopt, with([](Shown& s) { s.alertRequests = 1; })},
    {{"AlertNoRequest", Load::alert, Outcome::noRequest}, std::nullopt, kAll},
};
// The names in the rows replace GoogleTest's running numbers, so a row can be picked by a filter
// and a new row does not rename the others.
INSTANTIATE_TEST_SUITE_P(Home, LoadOutcomes, ::testing::ValuesIn(kShownRows),
                         [](const auto& info) { return std::string(info.param.row.name); });

// The page is the one load the screen cannot do without. These rows end without a view model
// although the other loads have all answered.
class FailedPages : public LoadOutcome, public ::testing::WithParamInterface<FailedPageRow> {};

TEST_P(FailedPages, EndInTheGenericAlertOrInNothing) {
    const auto& [row, joinWaits, alerts] = GetParam();
    startAllBut(row);
    // The row without a request is left out, since its load is already over and the join may have
    // run by now.
    if (joinWaits) {
        EXPECT_EQ(coordinator->loadingState(), NetworkLoadingState::loading) << "the join waits for the page";
    }
    EXPECT_FALSE(shownViewModel());
    answer(row.load, row.outcome);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(coordinator->vc()->spinnerView()->isAnimating());
    EXPECT_FALSE(shownViewModel());
    auto alert = shownAlert();
    // A failed page and one that could not be asked for both raise the alert. A page that finishes
    // without a value raises none, as there is no error to report.
    ASSERT_EQ(static_cast<bool>(alert), alerts);
    if (!alert)
        return;
    EXPECT_EQ(alert->title(), "Something went wrong");
    EXPECT_EQ(alert->message, "Please try again later");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "OK");
}

INSTANTIATE_TEST_SUITE_P(Home, FailedPages,
                         ::testing::Values(FailedPageRow{{"PageFailure", Load::page, Outcome::failure}, true, true},
                                           FailedPageRow{{"PageFinishWithoutValue", Load::page, Outcome::finishWithoutValue},
                                                         true, false},
                                           FailedPageRow{{"PageNoRequest", Load::page, Outcome::noRequest}, false, true}),
                         [](const auto& info) { return std::string(info.param.row.name); });

class ReleasedLoads : public LoadOutcome, public ::testing::WithParamInterface<ReleasedRow> {};

TEST_P(ReleasedLoads, WriteNothingAndStillLeaveTheGroup) {
    const auto& [row, completionLeaves] = GetParam();
    auto alertId = startAllBut(row);
    // The screen is kept by this pointer, so it can still be examined after its coordinator is
    // gone.
    auto vc = coordinator->vc();
    EXPECT_EQ(coordinator->loadingState(), NetworkLoadingState::loading) << "the join waits for " << name(row.load);
    EXPECT_FALSE(shownViewModel());
    // Makes sure that the request has reached the server. Otherwise the coordinator could go
    // before the load was truly under way, and the row would test something else.
    if (row.load == Load::alert) {
        ASSERT_TRUE(loopback.waitForRequests(1));
    }
    // Taken before the release, because the coordinator can no longer be asked for its group
    // afterwards.
    auto group = coordinator->dispatchGroup();
    // Drops the fixture's reference while the row's load is still open. Nothing else in the test
    // may hold the coordinator, or it would live on and complete the join.
    coordinator.reset();
    answer(row.load, Outcome::value, alertId);
    // Matters to the alert row, whose response has been held back until now; the other rows have
    // no delayed response.
    loopback.releaseDelayed();
    // In the cancelled rows no completion is expected, so there is no leave to wait for and
    // draining the main queue is enough.
    if (completionLeaves)
        EXPECT_TRUE(groupLeft(group)) << "a completion still leaves the group";
    else
        runUntilIdle();
    EXPECT_FALSE(std::dynamic_pointer_cast<VelkHomeViewModel>(vc->viewModel())) << "nothing reaches the screen";
    EXPECT_TRUE(vc->spinnerView()->isAnimating()) << "no join for a released coordinator";
    EXPECT_FALSE(shownAlert());
}

// The two rows with true are the loads that releasing the coordinator does not cancel: the parked
// continue-watching callback and the alert request. The others are subscriptions, which end with
// the handles the coordinator held.
INSTANTIATE_TEST_SUITE_P(
    Home, ReleasedLoads,
    ::testing::Values(ReleasedRow{{"PageReleased", Load::page, Outcome::released}, false},
                      ReleasedRow{{"ContinueWatchingReleased", Load::continueWatching, Outcome::released}, true},
                      ReleasedRow{{"WatchlistReleased", Load::watchlist, Outcome::released}, false},
                      ReleasedRow{{"LiveStreamsReleased", Load::liveStreams, Outcome::released}, false},
                      ReleasedRow{{"RecommendationsReleased", Load::recommendations, Outcome::released}, false},
                      ReleasedRow{{"SegmentsReleased", Load::segments, Outcome::released}, false},
                      ReleasedRow{{"AlertReleased", Load::alert, Outcome::released}, true}),
    [](const auto& info) { return std::string(info.param.row.name); });

// ---- refreshes

TEST_F(HomeCoordinator, AnAppearanceBeforeThePageStartsNoRefresh) {
    divertAll();
    make()->start();
    runUntilIdle();
    // The page has not answered yet, so the coordinator has nothing to refresh and the full load
    // is still open.
    coordinator->viewDidAppear();
    runUntilIdle();
    auto c = calls();
    EXPECT_EQ(std::count(c.begin(), c.end(), "continue watching"), 1) << "only the full load's";
    // One check from the start and one from the appearance make 2, while the loads themselves stay
    // at one call.
    EXPECT_EQ(std::count(c.begin(), c.end(), "login check"), 2) << "the appearance still asks";
}

TEST_F(HomeCoordinator, AnAppearanceAfterThePageReloadsTheFiveUserLoads) {
    make()->start();
    ASSERT_TRUE(settle());
    auto first = shownViewModel();
    ASSERT_TRUE(first);
    // The baseline: an equal count at the end shows that the refresh sent no request to the server
    // for the alert.
    auto alertRequests = loopback.requestCount();
    // Leaves just the refresh in the log, so that the list below can be compared whole.
    manager->facade->log->clear();
    manager->holdLoginChecks = true;
    coordinator->viewDidAppear();
    manager->releaseLoginChecks();
    runUntilIdle();
    EXPECT_EQ(calls(), (std::vector<std::string>{"login check", "continue watching", "watchlist", "live streams",
                                                 "recommendations " + kHomeModule, "segments"}))
        << "neither the page nor the alert";
    // Checked before settle(), while the batch may still be running. Afterwards a spinner at rest
    // would prove nothing.
    EXPECT_FALSE(coordinator->vc()->spinnerView()->isAnimating()) << "no spinner";
    ASSERT_TRUE(settle());
    auto second = shownViewModel();
    ASSERT_TRUE(second);
    // A refresh builds a new view model even when the loads bring the same data, so a change of
    // pointer marks a finished batch.
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->indexOfProductAlertSection()) << "the alert is kept from the full load";
    EXPECT_EQ(loopback.requestCount(), alertRequests);
}

TEST_F(HomeCoordinator, AnAppearanceDuringARefreshStartsNothingNew) {
    divertAll();
    make()->start();
    runUntilIdle();
    answerAllBut(Load::alert);
    ASSERT_TRUE(settle());
    manager->facade->log->clear();
    // The subjects of the full load have completed, so the refresh would get no values from them.
    // The new ones must be in place before the appearance subscribes.
    renewSubjects();
    coordinator->viewDidAppear();
    runUntilIdle();
    // The second appearance comes while the watchlist and the other loads of the first are
    // unanswered, which is the case under test.
    coordinator->viewDidAppear();
    runUntilIdle();
    auto c = calls();
    // The watchlist is counted because each batch asks for it once, whereas a login check can
    // happen without any batch.
    EXPECT_EQ(std::count(c.begin(), c.end(), "watchlist"), 1) << "one batch";
    auto before = shownViewModel();
    // A refresh does not ask for the page, so just the five user loads need an answer.
    answerAllBut(Load::page);
    ASSERT_TRUE(settle());
    EXPECT_NE(shownViewModel(), before);
    auto after = shownViewModel();
    runUntilIdle();
    EXPECT_EQ(shownViewModel(), after) << "one view model for the batch";
}

// A failed watchlist clears it; failed recommendations keep the earlier rail; failed segments clear
// the flag; a failed continue watching clears it.
TEST_F(HomeCoordinator, RefreshFailuresClearOrKeepTheirFields) {
    divertAll();
    make()->start();
    runUntilIdle();
    answerAllBut(Load::alert);
    ASSERT_TRUE(settle());
    // The four checks that follow make sure that the full load really filled the fields. Otherwise
    // finding them empty after the refresh would prove nothing.
    auto first = shownViewModel();
    ASSERT_TRUE(first->watchlistCollection());
    ASSERT_TRUE(first->isUserInKidSegment());
    ASSERT_TRUE(first->progressValuesModel());
    ASSERT_TRUE(hasRail("Recommended"));
    renewSubjects();
    coordinator->viewDidAppear();
    runUntilIdle();
    // The five loads of a refresh, all failing in the same batch, so each field's rule is seen
    // next to the others.
    for (auto load : {Load::continueWatching, Load::watchlist, Load::liveStreams, Load::recommendations, Load::segments})
        answer(load, Outcome::failure);
    ASSERT_TRUE(settle());
    auto second = shownViewModel();
    ASSERT_NE(second, first);
    EXPECT_FALSE(second->watchlistCollection());
    EXPECT_TRUE(hasRail("Recommended")) << "the earlier rail stays";
    EXPECT_FALSE(second->isUserInKidSegment());
    EXPECT_FALSE(second->progressValuesModel());
    EXPECT_TRUE(second->sortedLiveStreamSavedData().empty());
}

TEST_F(HomeCoordinator, TheRemovedAlertStaysRemovedOnLaterRefreshes) {
    make()->start();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(shownViewModel()->indexOfProductAlertSection());
    // Removes the alert held by the coordinator, from which later view models would take it. Since
    // a refresh does not load the alert again, it cannot come back.
    coordinator->deleteProductAlertModel();
    EXPECT_FALSE(coordinator->alertModel());
    coordinator->viewDidAppear();
    runUntilIdle();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shownViewModel()->indexOfProductAlertSection());
}

// The journey of the device shell, in-process: home, a minute of an episode written through the
// facade (as the player does), the next appearance.
TEST_F(HomeCoordinator, AWatchedEpisodeLeadsContinueWatchingAfterTheNextAppearance) {
    make()->start();
    ASSERT_TRUE(settle());
    // Taken before anything is written, to show that the rail found later comes from the episode
    // watched in between.
    auto before = headings();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(std::count(before.begin(), before.end(), "Continue Watching"), 0) << "nothing watched yet";
    // Empty until the write has answered, then true or false for its result, so that a failed
    // write is told apart from one still pending.
    std::optional<bool> written;
    manager->facade->updateVideoProgress("ZW1001A001S00", 1001, 60, false, [&](auto result) {
        // The result is worked out at once and carried to the main queue, so written is changed
        // there, where runUntil() reads it. The reference to the local stays valid because the
        // test waits for this block before it goes on.
        platform::dispatch::DispatchQueue::main()->async([&written, ok = result && result.value()] { written = ok; });
    });
    ASSERT_TRUE(runUntil([&] { return written.has_value(); }));
    ASSERT_TRUE(*written);
    coordinator->viewDidAppear();
    runUntilIdle();
    ASSERT_TRUE(settle());
    auto after = headings();
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after[0], "Continue Watching") << "the first rail after the carousel";
    auto vm = shownViewModel();
    auto index = vm->continueWatchingSectionIndex();
    ASSERT_TRUE(index);
    auto rail = vm->collection(*index);
    ASSERT_TRUE(rail);
    ASSERT_FALSE(rail->items().empty());
    EXPECT_EQ(rail->items()[0]->houseNumber(), "ZW1001A001S00");
    // The 60 seconds written above have to come back for item 0 of the rail's own section, which
    // ties the progress to the episode and not just to the rail.
    EXPECT_EQ(vm->progressSeconds(IndexPath::forItem(0, *index)), std::optional<std::uint64_t>(60));
}

// ---- the page failure

TEST_F(HomeCoordinator, APageFailureShowsOneAlertAndRefreshesDoNothing) {
    catalogueOnLoopback();
    // Set after the catalogue's routes, so that the home page is the one request that fails.
    loopback.route("GET", "/v2/home", ScriptedResponse::text(500, "{}"));
    make()->start();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(coordinator->vc()->spinnerView()->isAnimating());
    EXPECT_FALSE(shownViewModel());
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Something went wrong");
    EXPECT_EQ(alert->message, "Please try again later");
    // Clears the entries of the full load, so what follows is the appearance alone.
    manager->facade->log->clear();
    coordinator->viewDidAppear();
    runUntilIdle();
    EXPECT_EQ(calls(), (std::vector<std::string>{"login check"})) << "no page, no refresh";
    // Comparing the pointers tells the original alert from a second one with the same text.
    EXPECT_EQ(shownAlert(), alert) << "still the one alert";
}

// ---- the sub-profile prompt

struct AppearanceRecorder : platform::ui::ViewController {
    // One entry per appearance, holding its animated flag, so the length also tells how often the
    // screen appeared.
    std::vector<bool> appearances;
    void viewDidAppear(bool animated) override {
        ViewController::viewDidAppear(animated);
        appearances.push_back(animated);
    }
};

class SubprofilePrompt : public HomeCoordinator {
protected:
    // The base set-up comes first, since the switch below keeps its file in the folder that
    // belongs to the base fixture.
    void SetUp() override {
        HomeCoordinator::SetUp();
        customEvents.install("home-prompt", folder_.path() / "rc.sqlite");
        VelkCoordinatorMakers::reset();
        // Puts a recording coordinator in place of the real picker. The closure captures the
        // fixture, so the maker has to be removed before the fixture goes.
        VelkCoordinatorMakers::install(VelkScreenType::Case::subprofileWhosWatching,
                                       [this](const VelkScreenType& type) -> std::shared_ptr<VelkScreenCoordinator> {
                                           // Each opening gets a new screen and a new coordinator,
                                           // and both are kept, so the sizes of the lists count
                                           // the openings.
                                           auto screen = std::make_shared<AppearanceRecorder>();
                                           screens.push_back(screen);
                                           auto made = std::make_shared<routingtest::RecordingScreenCoordinator>(type, log, screen);
                                           picked.push_back(made);
                                           return made;
                                       });
        // The home screen needs a window and a navigation controller around it before it can
        // present anything.
        nav = platform::ui::NavigationController::create(make()->vc());
        window->setRootViewController(nav);
        runUntilIdle();
    }
    void TearDown() override {
        // The makers go first because one of them refers to this fixture; the base fixture comes
        // last, as the switch was installed on top of it.
        VelkCoordinatorMakers::reset();
        customEvents.uninstall();
        HomeCoordinator::TearDown();
    }
    void flag(bool on) { customEvents.set(on); }
    // The presentation may be recorded on the home screen itself or on the navigation controller
    // that contains it, so both are looked at.
    std::shared_ptr<platform::ui::ViewController> presentedOverHome() const {
        auto over = coordinator->vc()->presentedViewController();
        return over ? over : nav->presentedViewController();
    }
    std::vector<analytics::events_test::Posted> events() const { return coretest::unstructuredEvents(posted); }
    std::shared_ptr<routingtest::Log> log = std::make_shared<routingtest::Log>();
    std::vector<std::shared_ptr<routingtest::RecordingScreenCoordinator>> picked;
    std::vector<std::shared_ptr<AppearanceRecorder>> screens;
    coretest::UnstructuredEventsSwitch customEvents;
    std::shared_ptr<platform::ui::NavigationController> nav;
    analytics::events_test::PostedEvents posted;
};

TEST_F(SubprofilePrompt, OpensWhosWatchingFullScreenInANavigationControllerAndReports) {
    flag(true);
    coordinator->didSelectSwitchSubprofile();
    runUntilIdle();
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0]->screenType(), VelkScreenType::subprofileWhosWatching(false));
    EXPECT_EQ(picked[0]->starts, 1);
    auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(presentedOverHome());
    ASSERT_TRUE(presented) << "inside a navigation controller of its own";
    EXPECT_EQ(presented->topViewController(), picked[0]->rootViewController());
    EXPECT_EQ(presented->modalPresentationStyle, platform::ui::ModalPresentationStyle::fullScreen);
    // The delegate is held weakly, so it has to be locked before it can be compared.
    EXPECT_EQ(picked[0]->delegate.lock(), coordinator) << "the home coordinator is its dismissal delegate";
    ASSERT_EQ(screens.size(), 1u);
    // A single entry shows that the screen appeared once, and its value true that the presentation
    // was animated.
    EXPECT_EQ(screens[0]->appearances, (std::vector<bool>{true})) << "animated";
    auto sent = events();
    ASSERT_EQ(sent.size(), 1u);
    // The context is compared as a whole, so a key added to the event fails the test just as a
    // missing one does.
    platform::AnyMap expected;
    expected.set("EventFamilyNameKey", "App");
    expected.set("label", "ue_subprof_prompt_tapped");
    expected.set("ue_subprof_prompt_tapped", "true");
    expected.set("ue_experiment_id", "kids_subprofile_awareness");
    EXPECT_EQ(sent[0].context, expected);
}

// The flag governs the reporting alone: opening the picker must not depend on it.
TEST_F(SubprofilePrompt, WithTheFlagOffThePickerStillOpensAndNothingIsSent) {
    flag(false);
    coordinator->didSelectSwitchSubprofile();
    runUntilIdle();
    EXPECT_EQ(picked.size(), 1u);
    EXPECT_TRUE(presentedOverHome());
    EXPECT_TRUE(events().empty());
}

} // namespace
} // namespace home_coordinator_tests
