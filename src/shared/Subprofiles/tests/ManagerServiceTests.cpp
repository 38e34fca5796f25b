// The manager against a loopback server playing the user-data and catalogue services:
// the cache window, the first sub-profile, create / update / delete with their
// announcements and module events, and the eligibility checks that ask the catalogue.
#include <gtest/gtest.h>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/Core/UserEventContext.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "src/shared/Core/Profiles.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"
#include "src/shared/Subprofiles/ChildChannels.hpp"
#include "src/shared/Subprofiles/EditedSubprofile.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "src/shared/Subprofiles/tests/SubprofileServiceTestSupport.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

using namespace tovix;
using subprofiletest::answer;
using subprofiletest::child;
using subprofiletest::json;
using subprofiletest::profile;
using subprofiletest::record;
using testing::ScriptedResponse;

// All four methods use this one path: GET lists, POST creates, PATCH updates and DELETE removes.
// That is why the tests count requests by method as well as by path.
constexpr const char* kDatasetPath = "/v2/dataset/profile";
constexpr double kNow = 1'767'225'600.0;

// One record serves both kinds of notification, so a single list keeps their relative order.
// Sub-profile announcements fill only uid, and module events fill only element and action. An
// announcement whose object is no sub-profile leaves uid empty too, which is how "nobody is active
// now" shows up.
struct Event {
    std::string name;
    std::optional<std::string> uid;
    std::optional<std::string> element; // module events: the interacted element's uri
    std::optional<std::string> action;
};

class ManagerServiceTest : public coretest::CoreTest {
protected:
    // The base set-up runs first, then the services are pointed at the loopback server and the
    // user signed in, all before a test body can make a request. The observers come last and
    // capture this, so their tokens are kept in the fixture and dropped in TearDown.
    void SetUp() override {
        CoreTest::SetUp();
        subprofiletest::pointServicesAt(server);
        subprofiletest::signIn(platform::Date(kNow + 3600));
        auto center = platform::notifications::NotificationCenter::defaultCenter();
        // The three announcements share one handler and are told apart by the name stored with
        // each event. Tests can therefore compare the exact sequence and not just the presence of
        // a name.
        for (const char* name : {SubprofileNotifications::ActiveSubprofileChanged,
                                 SubprofileNotifications::ReassignedActiveSubprofile,
                                 SubprofileNotifications::EditedActiveSubprofile})
            tokens.push_back(
                center->addObserver(name, [this](const platform::notifications::Notification& n) {
                    auto s = n.object.asPtr<restkit::Subprofile>();
                    events.push_back({n.name, s ? std::optional(s->uid()) : std::nullopt, {}, {}});
                }));
        // Module events carry their data in userInfo instead of the object, so this handler reads
        // the element and the action by key and leaves uid empty.
        tokens.push_back(
            center->addObserver("Module.Interact", [this](const platform::notifications::Notification& n) {
                events.push_back(
                    {n.name, std::nullopt,
                     n.userInfo[std::string(analytics::UserEventContext::Key::eventValue)].asString(),
                     n.userInfo[std::string(analytics::ModuleEventContext::InteractedElementActionNameKey)]
                         .asString()});
            }));
    }
    // The tokens go first, because the observers write into events through this. The base class is
    // torn down last, mirroring the order in SetUp.
    void TearDown() override {
        tokens.clear();
        server.releaseDelayed();
        subprofiletest::forgetServices();
        CoreTest::TearDown();
    }

    // Each comparison adds 0 or 1, so the result is the number of recorded requests whose method
    // and path both match exactly. It covers the whole test so far, and tests therefore compare
    // running totals: 1, then 2, then 3.
    std::size_t requestsTo(const std::string& method, const std::string& path) const {
        std::size_t n = 0;
        for (auto& r : server.requests())
            n += r.method == method && r.path == path;
        return n;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& e : events)
            out.push_back(e.name);
        return out;
    }

    // Success without a value is a legal ending, so value and error may both be empty once done is
    // true. Check value or error explicitly; done only says that the publisher has completed,
    // whether in success or in failure.
    template <typename T> struct Outcome {
        std::optional<T> value;
        std::optional<SubprofilesError> error;
        bool done = false;
    };
    // Subscribes and pumps the main queue until the publisher completes. The callbacks share
    // ownership of the outcome, so a completion that comes after a timed-out wait still writes to
    // live memory. The wait is checked with EXPECT because a fatal gtest assertion cannot be used
    // in a function that returns a value.
    template <typename T> Outcome<T> await(SubprofilesManager::Publisher<T> publisher) {
        auto outcome = std::make_shared<Outcome<T>>();
        auto c = publisher.sink(
            [outcome](const platform::reactive::Completion<SubprofilesError>& completion) {
                if (completion.isFailure())
                    outcome->error = completion.error();
                outcome->done = true;
            },
            [outcome](const T& v) { outcome->value = v; });
        EXPECT_TRUE(runUntil([&] { return outcome->done; }));
        // Announcements are posted to the main queue and may still be waiting when the publisher
        // completes. Draining it here lets callers read events straight after await.
        runUntilIdle();
        return *outcome;
    }

    // Members are destroyed in reverse order, so the server outlives the manager that talks to it.
    // The account has to stand before the manager, whose initializer uses it.
    testing::LoopbackServer server;
    std::shared_ptr<subprofiletest::FixedAccount> account = std::make_shared<subprofiletest::FixedAccount>();
    // The manager is built along with the fixture, before SetUp runs. It gets no config provider
    // here, and it shares the account object, so a test can change the account afterwards and the
    // manager sees it.
    std::shared_ptr<SubprofilesManager> manager = SubprofilesManager::create(account, nullptr);
    std::vector<platform::notifications::NotificationToken> tokens;
    std::vector<Event> events;
};

TEST_F(ManagerServiceTest, LoadsSortAndTheCacheAnswersForFiveSeconds) {
    server.route("GET", kDatasetPath,
                 json(answer({record("late", "{}", "2025-05-01T00:00:00Z"), record("undated-1"),
                              record("early", "{}", "2024-01-01T00:00:00Z"), record("undated-2")})));
    auto first = await(manager->loadSubprofiles(std::nullopt));
    ASSERT_TRUE(first.value);
    std::vector<std::string> uids;
    for (auto& s : *first.value)
        uids.push_back(s.uid());
    // Dated sub-profiles come first, oldest first, and undated ones follow in the order the
    // service sent them. Here late (2025) and early (2024) swap places, while undated-1 stays
    // ahead of undated-2.
    EXPECT_EQ(uids, (std::vector<std::string>{"early", "late", "undated-1", "undated-2"}));
    EXPECT_EQ(requestsTo("GET", kDatasetPath), 1u);

    // At 4.9 seconds the cached list still answers. The further 0.1 makes its age 5.0, and that is
    // already too old, so the window excludes its upper end. The load at 4.9 does not restart the
    // window either, or the next one would still have been answered from the cache.
    advance(4.9);
    EXPECT_TRUE(await(manager->loadSubprofiles(std::nullopt)).value);
    EXPECT_EQ(requestsTo("GET", kDatasetPath), 1u);
    advance(0.1);
    EXPECT_TRUE(await(manager->loadSubprofiles(std::nullopt)).value);
    EXPECT_EQ(requestsTo("GET", kDatasetPath), 2u);
    // Without family data the service is always asked, and the cache is not filled.
    EXPECT_TRUE(await(manager->loadSubprofiles("late", true, false)).value);
    // The clock has not moved since the second request filled the cache, so an answer from the
    // cache would have left this count at 2.
    EXPECT_EQ(requestsTo("GET", kDatasetPath), 3u);
}

// Pins the ending for a caller whose manager disappears during a load: the publisher completes
// successfully but delivers nothing, so callers must not wait for a value. await cannot be used,
// since the manager has to be dropped between subscribing and pumping.
TEST_F(ManagerServiceTest, AListArrivingAfterTheManagerIsGoneFinishesWithoutAValue) {
    auto slow = json(answer({record("a")}));
    slow.delay = 0.2;
    server.route("GET", kDatasetPath, slow);
    auto publisher = manager->loadSubprofiles(std::nullopt);
    bool finished = false, failed = false, gotValue = false;
    auto c = publisher.sink(
        [&](const platform::reactive::Completion<SubprofilesError>& completion) {
            finished = true;
            failed = completion.isFailure();
        },
        [&](const std::vector<restkit::Subprofile>&) { gotValue = true; });
    // The reset has to come after the subscription and before the queue is pumped. The 0.2 second
    // delay keeps the response outstanding at this point, so it arrives with the manager already
    // released.
    manager.reset();
    ASSERT_TRUE(runUntil([&] { return finished; }));
    EXPECT_FALSE(failed);
    EXPECT_FALSE(gotValue);
}

// The clock stands still throughout, so the first list is still fresh when the second load is
// made. Only the write in between can explain the second GET.
TEST_F(ManagerServiceTest, AWriteSendsTheNextLoadToTheService) {
    server.route("GET", kDatasetPath, json(answer({record("a")})));
    server.route("POST", kDatasetPath, json(answer({record("b", R"({"displayName":"B","isChild":false})")})));
    ASSERT_TRUE(await(manager->loadSubprofiles(std::nullopt)).value);
    // The final false turns off auto-selection, which the other creation test leaves at its
    // default. The new sub-profile then affects the list but not who is active.
    auto created = await(manager->createSubprofile("B", false, std::nullopt, std::nullopt, std::nullopt,
                                                   std::nullopt, std::nullopt, false));
    ASSERT_TRUE(created.value);
    EXPECT_TRUE(manager->subprofileListHasChangedSinceLastLoad());
    // The created sub-profile is appended to the cached list at once, giving a then b, although
    // the next load will ask the service again. That load is also what clears the changed flag.
    ASSERT_EQ(manager->cachedSubprofiles()->size(), 2u);
    EXPECT_EQ(manager->cachedSubprofiles()->back().uid(), "b");
    EXPECT_TRUE(await(manager->loadSubprofiles(std::nullopt)).value);
    EXPECT_EQ(requestsTo("GET", kDatasetPath), 2u);
    EXPECT_FALSE(manager->subprofileListHasChangedSinceLastLoad());
}

// A 404 on the dataset means that the account has no sub-profiles yet, so the load goes on to
// fetch avatars and create the first one from the account's name. The caller sees an ordinary list
// of one and never the 404.
TEST_F(ManagerServiceTest, NoDatasetMakesTheFirstSubprofileWithTheFirstFreeAdultAvatar) {
    server.route("GET", kDatasetPath, ScriptedResponse::text(404, "none"));
    // Only the third avatar qualifies: the first is tagged with a children's channel, and the
    // second has an id that is no number. The order matters, because a manager that simply took
    // the first entry would pick kid.png.
    server.route("GET", "/v3/image/avatar/",
                 json(R"([{"id":"1","url":"https://img/kid.png","tags":["velk4kids"]},)"
                      R"({"id":"x","url":"https://img/bad.png","tags":[]},)"
                      R"({"id":"2","url":"https://img/adult.png","altText":"Koala","tags":[]}])"));
    server.route("POST", kDatasetPath, json(answer({record("acct", R"({"displayName":"Account Holder"})")})));
    auto loaded = await(manager->loadSubprofiles(std::nullopt));
    ASSERT_TRUE(loaded.value) << (loaded.error ? *loaded.error->errorDescription() : "");
    ASSERT_EQ(loaded.value->size(), 1u);
    // Creating the first sub-profile is part of loading, so it differs from a call to
    // createSubprofile: nobody becomes active, and the list does not count as changed. The only
    // notification is the module event.
    EXPECT_FALSE(manager->activeSubprofile());
    EXPECT_FALSE(manager->subprofileListHasChangedSinceLastLoad());
    ASSERT_EQ(requestsTo("POST", kDatasetPath), 1u);
    std::string body;
    for (auto& r : server.requests())
        if (r.method == "POST")
            body = r.body;
    // The body is percent-encoded, so the expected parts are too. For instance avatarId%22%3A2
    // stands for avatarId":2, which also shows that the id is sent as a number without quotes.
    for (const char* part :
         {"Account%20Holder", "avatarId%22%3A2", "Koala", "adult.png", "isChild%22%3Afalse"})
        EXPECT_NE(body.find(part), std::string::npos) << part << " in " << body;
    EXPECT_EQ(names(), (std::vector<std::string>{"Module.Interact"}));
}

// The account's name is needed for the first sub-profile. Without one the load ends in
// linkedAccountError before anything is posted, so no nameless sub-profile is stored.
TEST_F(ManagerServiceTest, NoDatasetAndNoAccountNameFails) {
    server.route("GET", kDatasetPath, ScriptedResponse::text(404, "none"));
    account->name.reset();
    auto loaded = await(manager->loadSubprofiles(std::nullopt));
    ASSERT_TRUE(loaded.error);
    EXPECT_TRUE(loaded.error->is(SubprofilesError::Kind::linkedAccountError));
    EXPECT_EQ(requestsTo("POST", kDatasetPath), 0u);
}

// Only a missing dataset leads to creation. A 500 is handed on as quilloError, and since nothing
// was loaded before, the cache stays unset, which is different from an empty list.
TEST_F(ManagerServiceTest, OtherServiceFailuresPassThroughAndKeepTheCache) {
    server.route("GET", kDatasetPath, ScriptedResponse::text(500, "down"));
    auto loaded = await(manager->loadSubprofiles(std::nullopt));
    ASSERT_TRUE(loaded.error);
    EXPECT_TRUE(loaded.error->is(SubprofilesError::Kind::quilloError));
    EXPECT_FALSE(manager->cachedSubprofiles());
}

// The first creation is held back for 0.2 seconds so that the second meets it in flight. The
// second must fail without a request of its own, and the first must still finish normally.
TEST_F(ManagerServiceTest, CreateWithAutoSelectMakesItActiveAndIsSingleFlight) {
    auto slow =
        json(answer({record("k", R"({"displayName":"K","isChild":true,"channelFilter":"velk4kids"})")}));
    slow.delay = 0.2;
    server.route("POST", kDatasetPath, slow);
    auto first =
        manager->createSubprofile("K", true, 2018, "velk4kids", std::nullopt, std::nullopt, std::nullopt);
    auto second =
        manager->createSubprofile("K", true, 2018, "velk4kids", std::nullopt, std::nullopt, std::nullopt);
    bool firstDone = false;
    std::optional<std::string> firstUid;
    // The first publisher is subscribed before the second is awaited, and c1 is held to the end of
    // the test. await pumps the same main queue, so the flags captured here may change during that
    // call.
    auto c1 = first.sink([&](const auto&) { firstDone = true; },
                         [&](const restkit::Subprofile& s) { firstUid = s.uid(); });
    auto refused = await(second);
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->errorDescription(),
              std::string("Unknown error: ") + SubprofilesError::kCreateInFlight);
    ASSERT_TRUE(runUntil([&] { return firstDone; }));
    runUntilIdle();
    EXPECT_EQ(firstUid, "k");
    EXPECT_EQ(requestsTo("POST", kDatasetPath), 1u);
    ASSERT_TRUE(manager->activeSubprofile());
    EXPECT_EQ(manager->parentalFilterChannelIds(), (std::vector<std::string>{"velk4kids"}));
    // The order is part of the contract: the module event for adding comes before the announcement
    // of the new active sub-profile.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Module.Interact");
    EXPECT_EQ(events[0].element, "app://subprofile/kid");
    EXPECT_EQ(events[0].action, "add");
    EXPECT_EQ(events[1].name, "ActiveSubprofileChanged");
    EXPECT_EQ(events[1].uid, "k");
}

// An update of the active sub-profile is announced as edited, then reported as a module event, and
// then announced as reassigned or changed. The channel filter decides the last one: velk4kids to
// velk4kids is a reassignment, velk4kids to velk3 a change.
TEST_F(ManagerServiceTest, UpdatingTheActiveSubprofile) {
    const auto stored = child("k", "velk4kids");
    manager->setActiveSubprofile(stored);
    runUntilIdle();
    events.clear();
    struct Case {
        const char* dataset;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases{
        {R"({"displayName":"New","isChild":true,"channelFilter":"velk4kids"})",
         {"EditedActiveSubprofile", "Module.Interact", "ReassignedActiveSubprofile"}},
        {R"({"displayName":"New","isChild":true,"channelFilter":"velk3"})",
         {"EditedActiveSubprofile", "Module.Interact", "ActiveSubprofileChanged"}},
    };
    // The cases build on each other. The second starts from the sub-profile the first one left
    // active, still with velk4kids, so reordering the cases would alter what is announced.
    for (const auto& c : cases) {
        events.clear();
        server.route("PATCH", kDatasetPath, json(answer({record("k", c.dataset)})));
        // The edit touches only the name. The new channel filter comes from the service's answer,
        // so the manager must adopt the returned sub-profile and not its own edited copy.
        auto edited = EditedSubprofile::create(*manager->activeSubprofile(), manager);
        edited->setSubprofileName("New");
        std::optional<platform::Result<restkit::Subprofile, restkit::QuilloError>> result;
        manager->updateSubprofile(edited, [&](auto r) { result = r; });
        ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
        runUntilIdle();
        ASSERT_TRUE(*result);
        EXPECT_EQ(names(), c.heard);
        EXPECT_EQ(manager->activeSubprofile()->displayName(), "New");
        EXPECT_TRUE(manager->subprofileListHasChangedSinceLastLoad());
    }
}

// With nothing to send, the completion runs before updateSubprofile returns, which is why the
// result is read without pumping the queue. Callers must be ready for a callback that arrives
// during the call.
TEST_F(ManagerServiceTest, UpdateWithoutChangesAnswersTheStoredSubprofile) {
    std::optional<platform::Result<restkit::Subprofile, restkit::QuilloError>> result;
    manager->updateSubprofile(EditedSubprofile::create(profile("a"), manager), [&](auto r) { result = r; });
    ASSERT_TRUE(result && *result);
    EXPECT_EQ(result->value().uid(), "a");
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_FALSE(manager->subprofileListHasChangedSinceLastLoad());
}

TEST_F(ManagerServiceTest, DeletingTheActiveSubprofileLeavesNobodyActive) {
    server.route("DELETE", "/v2/history", json(R"({"data":[]})"));
    server.route("DELETE", "/v2/saved/watchlist", json(R"({"data":[]})"));
    server.route("DELETE", kDatasetPath, json(R"({"data":[]})"));
    manager->setActiveSubprofile(child("k", "velk3"));
    runUntilIdle();
    events.clear();
    std::optional<platform::Result<platform::Unit, SubprofilesError>> result;
    // The sub-profile passed in is a separately built one with the same uid as the active one, so
    // the two are matched by what they hold and not by being the same object.
    manager->deleteSubprofile(child("k", "velk3"), [&](auto r) { result = r; });
    ASSERT_TRUE(runUntil([&] { return result.has_value(); }));
    runUntilIdle();
    ASSERT_TRUE(*result);
    EXPECT_FALSE(manager->activeSubprofile());
    EXPECT_FALSE(manager->parentalFilterChannelIds());
    // Removal is reported first, then the change of the active sub-profile. That second event has
    // no uid, because no other sub-profile steps in for the deleted one.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].element, "app://subprofile/kid");
    EXPECT_EQ(events[0].action, "remove");
    EXPECT_EQ(events[1].name, "ActiveSubprofileChanged");
    EXPECT_FALSE(events[1].uid);
}

// The refusal arrives during the call and before any request, so neither the dataset nor the
// user's stored lists are touched.
TEST_F(ManagerServiceTest, TheMainSubprofileIsNotDeletable) {
    std::optional<platform::Result<platform::Unit, SubprofilesError>> result;
    manager->deleteSubprofile(profile("acct"), [&](auto r) { result = r; });
    ASSERT_TRUE(result);
    ASSERT_FALSE(*result);
    EXPECT_TRUE(result->error().is(SubprofilesError::Kind::mainSubprofileNotDeletable));
    EXPECT_EQ(server.requestCount(), 0u);
}

// ---- eligibility through the catalogue

TEST_F(ManagerServiceTest, EpisodesAndShowsByTheirTags) {
    // Paths under play/ become a player with the rest as its id, so play/KID1 gives KID1.
    // Everything else is taken as a show whose id is the whole path.
    manager->setLinkResolver([](const std::string& path) -> std::optional<SubprofileLinkDestination> {
        SubprofileLinkDestination d;
        if (path.rfind("play/", 0) == 0) {
            d.kind = SubprofileLinkDestination::Kind::player;
            d.id = path.substr(5);
            return d;
        }
        d.kind = SubprofileLinkDestination::Kind::show;
        d.showId = path;
        d.series = "two";
        d.hasShowIds = true;
        return d;
    });
    server.route(
        "GET", "/v2/video/KID1",
        json(R"({"_entity":"video","id":"1","houseNumber":"KID1","tags":["velk4kids"],"_links":{}})"));
    // Both tags are pieces of velk4kids, but neither is the whole id. This catches matching by
    // substring, just as the empty tag in the next answer catches a blank that would be found in
    // any text.
    server.route(
        "GET", "/v2/video/lookalike",
        json(R"({"_entity":"video","id":"2","houseNumber":"x","tags":["kids","velk4"],"_links":{}})"));
    server.route("GET", "/v2/video/none",
                 json(R"({"_entity":"video","id":"3","houseNumber":"y","tags":[""],"_links":{}})"));
    server.route("GET", "/v2/show/bluey", json(R"({"id":"9","slug":"bluey","tags":["velk3"]})"));
    // With two channels allowed, the episode matches by the first and the show by the second, so
    // every entry of the filter has to be considered.
    manager->setActiveSubprofile(child("k", "velk4kids,velk3"));
    struct Case {
        std::string path;
        bool eligible;
    };
    const std::vector<Case> cases{{"play/KID1", true},
                                  {"play/lookalike", false},
                                  {"play/none", false},
                                  {"play/missing", false},
                                  {"bluey", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<bool> answer;
        int calls = 0;
        manager->eligibleToPlay(c.path, [&](bool a) {
            answer = a;
            ++calls;
        });
        ASSERT_TRUE(runUntil([&] { return answer.has_value(); }));
        runUntilIdle();
        // The queue is drained before counting so that a late second call would be caught. The
        // rule also covers play/missing, where no route exists and the answer must still come, as
        // false.
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(answer, c.eligible);
    }
    // The house number is asked in its own case; a series that is no number is left out.
    EXPECT_EQ(requestsTo("GET", "/v2/video/KID1"), 1u);
    EXPECT_EQ(requestsTo("GET", "/v2/show/bluey"), 1u);
}

// ---- the gate's links, by the catalogue's channel fields

// Where a link leads for Kit (velk4kids) and for Fran: a channel by its id, a show by its
// channel, a video by its own channel or else its show's, the pages that narrow their own
// lists as they are; what cannot be told (no answer, no channel, no destination) is outside.
TEST_F(ManagerServiceTest, TheGateTellsWhereALinkLeadsByTheCataloguesChannels) {
    using Kind = SubprofileLinkDestination::Kind;
    manager->setLinkResolver([](const std::string& path) -> std::optional<SubprofileLinkDestination> {
        SubprofileLinkDestination d;
        // Without a slash, find returns npos, and adding 1 wraps it to 0, so rest becomes the
        // whole path. That does no harm, as the branches for such paths do not use it.
        const auto rest = path.substr(path.find('/') + 1);
        if (path.rfind("channel/", 0) == 0) {
            d.kind = Kind::channel;
            d.id = rest;
        } else if (path.rfind("video/", 0) == 0) {
            d.kind = Kind::player;
            d.id = rest;
        } else if (path.rfind("show/", 0) == 0) {
            d.kind = Kind::show;
            d.showId = rest;
            d.hasShowIds = true;
        } else if (path == "category")
            d.listsPage = true;
        else if (path == "home")
            d.kind = Kind::home;
        else if (path != "web")
            return std::nullopt;
        // The path "web" arrives here with an untouched destination. It resolves, yet nothing says
        // where it leads, so a child is kept out just as for "nowhere", which has no destination
        // at all.
        return d;
    });
    // Channel and tags contradict each other on purpose in these two shows. The kids show counts
    // as inside despite its tag tovix1, and the adult show as outside despite velk4kids, so the
    // gate goes by the channel, whereas eligibleToPlay goes by the tags.
    server.route("GET", "/v2/show/kids", json(R"({"id":"1","slug":"kids","channel":"velk4kids","tags":["tovix1"]})"));
    server.route("GET", "/v2/show/adult", json(R"({"id":"2","slug":"adult","channel":"tovix1","tags":["velk4kids"]})"));
    server.route("GET", "/v2/show/nochannel", json(R"({"id":"3","slug":"nochannel"})"));
    server.route("GET", "/v2/video/KID1",
                 json(R"({"_entity":"video","id":"1","houseNumber":"KID1","channel":"velk4kids","_links":{}})"));
    server.route("GET", "/v2/video/ADULT1",
                 json(R"({"_entity":"video","id":"2","houseNumber":"ADULT1","channel":"tovix1","_links":{}})"));
    // This video has no channel, so the gate must follow its show link to /show/kids and use that
    // show's velk4kids. OFADULT takes the same route to tovix1 and is refused.
    server.route("GET", "/v2/video/OFKIDS",
                 json(R"({"_entity":"video","id":"3","houseNumber":"OFKIDS","_links":{"show":{"href":"/show/kids"}}})"));
    server.route("GET", "/v2/video/OFADULT",
                 json(R"({"_entity":"video","id":"4","houseNumber":"OFADULT","_links":{"show":{"href":"/show/adult"}}})"));
    struct Row {
        std::string link;
        bool kit;
    };
    const Row rows[] = {
        {"channel/velk4kids", true}, {"channel/tovix1", false},  {"show/kids", true},
        {"show/adult", false},       {"show/nochannel", false},  {"show/missing", false},
        {"video/KID1", true},        {"video/ADULT1", false},    {"video/OFKIDS", true},
        {"video/OFADULT", false},    {"category", true},         {"home", true},
        {"web", false},              {"nowhere", false},
    };
    for (const bool asKit : {true, false}) {
        manager->setActiveSubprofile(asKit ? child("k", "velk4kids") : profile("f", {.isChild = false}));
        for (const auto& row : rows) {
            SCOPED_TRACE(row.link + (asKit ? " as Kit" : " as Fran"));
            std::optional<bool> inside;
            int calls = 0;
            ChildGate::of(manager)->whenLinkLeadsInside(row.link, [&](bool answer) {
                inside = answer;
                ++calls;
            });
            ASSERT_TRUE(runUntil([&] { return inside.has_value(); }));
            runUntilIdle();
            EXPECT_EQ(calls, 1);
            // For Fran, who is no child, every row is inside, even those that have no destination
            // or no catalogue answer. Failing closed applies to children only.
            EXPECT_EQ(*inside, asKit ? row.kit : true);
        }
    }
}

} // namespace
