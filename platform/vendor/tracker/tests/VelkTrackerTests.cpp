/*
 * Checks the call recorder, the way trackers are created, the device id lookup and the HTTP
 * tracker. The recorder tests make operations and compare the stored calls, as text or as JSON
 * arguments. The HTTP tests post to a loopback server and read back what arrived; delivery runs
 * apart from the caller, so they wait for the tracker to be idle before they look at requests or
 * counters. Factory, lookup and clock are process-wide, so the tests replace them through scoped
 * objects that put the former ones back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/crypto/Crypto.hpp"
#include "platform/vendor/tracker/VelkHTTPTracker.hpp"
#include "platform/vendor/tracker/VelkTracker.hpp"
#include "platform/vendor/tracker/VelkTrackerRecorder.hpp"
#include "platform/vendor/tracker/tests/ScopedTracker.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScopedClock.hpp"

namespace platform::tracker {
namespace {

using Json = TrackerJson;

// Builds a new record on each call, so a test may change its own without touching another's.
// Position 0 is assigned on purpose: it must appear as 0, while the properties left alone, such as
// moduleId, must appear as null.
std::shared_ptr<VelkTrackerLinkReferrer> referrer() {
    auto r = std::make_shared<VelkTrackerLinkReferrer>();
    r->contentId = "home";
    r->contentSource = VelkContentSource::tovix;
    r->contentType = VelkContentType::collection;
    r->itemPosition = 0;
    r->moduleLabel = "Rail";
    r->listPosition = 4;
    return r;
}

// One case: an operation made on a tracker and the call it must record.
struct RecordedCase {
    const char* name;
    std::function<void(VelkTracker&)> make;
    const char* expected;
};

// The comparison is on whole texts, so a wrong label, a wrong code or two arguments in the wrong
// order each fail a case. The shared records below are captured by reference and outlive the cases
// that use them.
TEST(VelkTrackerRecorder, RecordsEachOperationWithItsArgumentsInOrder) {
    auto sub = std::make_shared<VelkSubprofileInfo>();
    sub->subprofileType = "kid";
    sub->subprofileId = "p1";
    sub->subprofileName = "Ann";
    // A negative number must pass through unchanged. The total count is left unassigned, so the
    // expected text shows null for it.
    sub->subprofileYearOfBirth = -1;
    auto experiment = std::make_shared<VelkProductExperiment>();
    experiment->experimentId = "e1";
    experiment->variantId = "v1";
    VelkProductExperiments experiments = std::vector{experiment};
    auto meta = std::make_shared<VelkMediaMetadataInfo>();
    // The empty second entry must stay in the list as an empty text, not be skipped or turned into
    // null.
    meta->audio = std::vector<std::string>{"en", ""};

    const std::vector<RecordedCase> cases = {
        {"launch",
         [&](VelkTracker& t) {
             // The codes are not consecutive: handOff is 6 although it is the fifth case listed,
             // so the expected source is 6 and not 4.
             t.trackAppLaunchWithSource(VelkAppLaunchSource::handOff, "x", "a1", VelkAccountType::kid, sub,
                                        VelkConsentStatus::authenticated, experiments);
         },
         R"(trackAppLaunchWithSource:contentID:velkaccountid:accountType:subprofileInfo:consentStatus:productExperiments: {"source":6,"contentID":"x","velkaccountid":"a1","accountType":1,"subprofileInfo":{"subprofileType":"kid","subprofileId":"p1","subprofileName":"Ann","subprofileYearOfBirth":-1,"totalSubprofileCount":null},"consentStatus":2,"productExperiments":[{"experimentId":"e1","variantId":"v1"}]})"},
        {"unstructured", [](VelkTracker& t) { t.trackUnstructuredEvent("l", "a"); },
         R"(trackUnstructuredEvent:action: {"label":"l","action":"a"})"},
        {"plain view",
         [&](VelkTracker& t) {
             // The enum as third argument picks the contentSource overload; the ten-argument forms
             // with a custom source take a string there. The bare nullptr becomes an empty record
             // and is written as null, just like the empty account id.
             t.trackViewEvent(VelkContentType::screen, "home", VelkContentSource::unknown, AccountId{},
                              VelkAccountType::unknown, nullptr, VelkConsentStatus::guest,
                              VelkProductExperiments{}, meta, Record<VelkUserTracksPreference>{});
         },
         R"(trackViewEvent:contentID:contentSource:velkaccountid:accountType:subprofileInfo:consentStatus:productExperiments:mediaMetaData:userTracksPref: {"contentType":8,"contentID":"home","contentSource":17,"velkaccountid":null,"accountType":2,"subprofileInfo":null,"consentStatus":0,"productExperiments":null,"mediaMetaData":{"audio":["en",""]},"userTracksPref":null})"},
        {"custom view",
         [](VelkTracker& t) {
             // Two overloads take ten arguments with a string source. The account id in fourth
             // place selects this one, and the explicitly typed empty values keep the choice
             // plain.
             t.trackViewEvent(VelkContentType::screen, "home", std::string("news"), AccountId{},
                              VelkAccountType::standard, nullptr, VelkConsentStatus::guest,
                              VelkProductExperiments{}, Record<VelkMediaMetadataInfo>{},
                              Record<VelkUserTracksPreference>{});
         },
         R"(trackViewEvent:contentID:customContentSource:velkaccountid:accountType:subprofileInfo:consentStatus:productExperiments:mediaMetaData:userTracksPref: {"contentType":8,"contentID":"home","customContentSource":"news","velkaccountid":null,"accountType":0,"subprofileInfo":null,"consentStatus":0,"productExperiments":null,"mediaMetaData":null,"userTracksPref":null})"},
        {"referrer view with custom source",
         [](VelkTracker& t) {
             // Same argument count as the case before, but a link referrer in fourth place selects
             // the overload with linkReferer and renderContext. Note the label's single r in the
             // middle, which belongs to the expected name.
             t.trackViewEvent(VelkContentType::screen, "s", std::string("c"), referrer(),
                              Record<VelkTrackerRenderContext>{}, AccountId{}, VelkAccountType::standard,
                              nullptr, VelkConsentStatus::guest, VelkProductExperiments{});
         },
         R"(trackViewEvent:contentID:customContentSource:linkReferer:renderContext:velkaccountid:accountType:subprofileInfo:consentStatus:productExperiments: {"contentType":8,"contentID":"s","customContentSource":"c","linkReferer":{"contentId":"home","contentSource":1,"contentType":9,"itemPosition":0,"moduleLabel":"Rail","moduleId":null,"moduleContext":null,"listPosition":4,"recipeId":null,"varientId":null,"modulepath":null},"renderContext":null,"velkaccountid":null,"accountType":0,"subprofileInfo":null,"consentStatus":0,"productExperiments":null})"},
        {"collection view with referrer",
         [&](VelkTracker& t) {
             // The five-argument overload spells its label linkReferrer, unlike the longer view
             // events, so this text guards a different key for the same kind of record.
             t.trackViewEvent(VelkContentType::collection, "c1", VelkContentSource::zinnet, referrer(),
                              experiments);
         },
         R"(trackViewEvent:contentID:contentSource:linkReferrer:productExperiments: {"contentType":9,"contentID":"c1","contentSource":2,"linkReferrer":{"contentId":"home","contentSource":1,"contentType":9,"itemPosition":0,"moduleLabel":"Rail","moduleId":null,"moduleContext":null,"listPosition":4,"recipeId":null,"varientId":null,"modulepath":null},"productExperiments":[{"experimentId":"e1","variantId":"v1"}]})"},
        {"media",
         [](VelkTracker& t) {
             auto context = std::make_shared<VelkMediaContextInfo>();
             context->audioDesCon = true;
             context->mediaType = "Video";
             context->playType = "live";
             // The value parameter is a double, so the integer 30 is converted and must be written
             // as 30.0. The context record goes last and appears as a nested object.
             t.trackMediaEvent("progress", VelkContentType::video, "m1", VelkContentSource::tovix, 30,
                               Record<VelkTrackerLinkReferrer>{}, Record<VelkTrackerRenderContext>{},
                               AccountId{}, VelkAccountType::unknown, nullptr,
                               VelkConsentStatus::authenticatedNoConsent, VelkProductExperiments{},
                               Record<VelkMediaMetadataInfo>{}, Record<VelkUserTracksPreference>{}, context);
         },
         R"(trackMediaEvent:contentType:contentID:contentSource:value:linkReferrer:renderContext:velkaccountid:accountType:subprofileInfo:consentStatus:productExperiments:mediaMetaData:userTracksPref:mediaContext: {"event":"progress","contentType":0,"contentID":"m1","contentSource":1,"value":30.0,"linkReferrer":null,"renderContext":null,"velkaccountid":null,"accountType":2,"subprofileInfo":null,"consentStatus":1,"productExperiments":null,"mediaMetaData":null,"userTracksPref":null,"mediaContext":{"audioDesCon":true,"mediaType":"Video","playType":"live"}})"},
        {"share with value",
         [](VelkTracker& t) {
             // The value is a text here, so it keeps its trailing zeros and its quotes in the
             // JSON. The overload without a value has one argument less, which is what tells the
             // two apart.
             t.trackSharedEvent(VelkContentType::video, "m1", "12.500000", "mail", VelkContentSource::tovix,
                                AccountId{"a"}, VelkAccountType::standard, nullptr,
                                VelkConsentStatus::authenticated, VelkProductExperiments{});
         },
         R"(trackSharedEvent:context:value:sharedTo:contentSource:velkaccountid:accountType:subprofileInfo:consentStatus:productExperiments: {"contentType":0,"context":"m1","value":"12.500000","sharedTo":"mail","contentSource":1,"velkaccountid":"a","accountType":0,"subprofileInfo":null,"consentStatus":2,"productExperiments":null})"},
        {"experiment",
         [](VelkTracker& t) {
             // This operation takes no list of experiments, so its expected text ends with the
             // consent status.
             t.trackExperimentEvent("v", "e", "0", AccountId{}, VelkAccountType::unknown, nullptr,
                                    VelkConsentStatus::guest);
         },
         R"(trackExperimentEvent:experimentID:value:velkaccountid:accountType:subprofileInfo:consentStatus: {"variantId":"v","experimentID":"e","value":"0","velkaccountid":null,"accountType":2,"subprofileInfo":null,"consentStatus":0})"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case means the list must hold exactly one text; an operation
        // that delivered twice or not at all would fail as well.
        VelkTrackerRecorder recorder;
        c.make(recorder);
        ASSERT_EQ(recorder.callTexts(), std::vector<std::string>{c.expected}) << c.name;
    }
}

// The recorder must hold the values from the moment of the call, not the shared pointer to the
// caller's record.
TEST(VelkTrackerRecorder, KeepsTheRecordAsItWasWhenCalled) {
    VelkTrackerRecorder recorder;
    auto r = referrer();
    recorder.trackPingEvent(VelkContentType::article, "a1", VelkContentSource::coremedia, "100", r,
                            AccountId{}, VelkAccountType::unknown, nullptr, VelkConsentStatus::guest,
                            VelkProductExperiments{});
    // Changes the very object that was passed in. Had the call kept a reference to it, the stored
    // id would now read "changed" instead of "home".
    r->contentId = "changed";
    EXPECT_EQ(recorder.calls().at(0).arguments["linkReferrer"]["contentId"], "home");
}

// Four threads make 200 calls each on one recorder, so 800 must be kept. The label carries the
// thread's number and the action its running count, which lets the check below sort out the mixed
// list.
TEST(VelkTrackerRecorder, KeepsEveryCallOfSeveralThreadsInEachThreadsOrder) {
    VelkTrackerRecorder recorder;
    constexpr int threads = 4, perThread = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                recorder.trackUnstructuredEvent(std::to_string(t), std::to_string(i));
        });
    // Joining first makes sure that all calls are in before the list is copied.
    for (auto& w : workers)
        w.join();
    auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), std::size_t(threads * perThread));
    // Holds the action expected next from each thread. Threads may interleave freely: the order
    // 0/0, 2/0, 0/1 passes, while 0/1 before 0/0 fails, since thread 0 must start with action 0.
    std::vector<int> next(threads, 0);
    for (const auto& call : calls) {
        int t = std::stoi(call.arguments["label"].get<std::string>());
        EXPECT_EQ(std::stoi(call.arguments["action"].get<std::string>()), next[t]++);
    }
}

TEST(VelkTrackerRecorder, AnswersTheSessionIdItWasGiven) {
    VelkTrackerRecorder recorder;
    EXPECT_EQ(recorder.getSessionUserId(), std::nullopt);
    recorder.setSessionUserId("s1");
    EXPECT_EQ(recorder.getSessionUserId(), "s1");
    // Both questions count, including the one answered with no id. Asking for the id is not a
    // tracking operation, so the list of calls stays empty.
    EXPECT_EQ(recorder.sessionUserIdRequests(), 2u);
    EXPECT_TRUE(recorder.calls().empty());
}

// No event is tracked here, so nothing needs to listen at the address.
TEST(VelkTrackerCreation, DefaultFactoryMakesAnHTTPTrackerForHTTPCollectorsOnly) {
    auto tracker =
        VelkTracker::initWithCollectorURL("http://127.0.0.1:9/collect/snowplow/", "app", false, "DEBUG");
    auto http = std::dynamic_pointer_cast<VelkHTTPTracker>(tracker);
    ASSERT_NE(http, nullptr);
    // The collector address ends in a slash, and the endpoint must not double it. The HTTP tests
    // below start from an address without that slash and expect the same path.
    EXPECT_EQ(http->endpoint().absoluteString(), "http://127.0.0.1:9/collect/snowplow/event");
    // The parentheses around the expected value are needed: the macro would otherwise split the
    // braced list at its commas.
    EXPECT_EQ(http->configuration(),
              (TrackerConfiguration{"http://127.0.0.1:9/collect/snowplow/", "app", false, "DEBUG"}));
    // A text that is no URL and a URL with another scheme both give null instead of a tracker that
    // could never send.
    EXPECT_EQ(VelkTracker::initWithCollectorURL("not a url", "app", false, "DEBUG"), nullptr);
    EXPECT_EQ(VelkTracker::initWithCollectorURL("ftp://host/x", "app", false, "DEBUG"), nullptr);
}

TEST(VelkTrackerCreation, RecordingFactoryMakesRecordersOrNoneAndRestoresTheDefault) {
    {
        ScopedRecordingTrackerFactory factory;
        // "c" would be refused by the HTTP factory; getting a tracker for it shows that the
        // recording factory is in charge and does not check the address.
        auto tracker = VelkTracker::initWithCollectorURL("c", "app", true, "N");
        ASSERT_EQ(factory.made().size(), 1u);
        EXPECT_EQ(tracker, factory.last());
        EXPECT_EQ(factory.last()->configuration(), (TrackerConfiguration{"c", "app", true, "N"}));
    }
    {
        ScopedRecordingTrackerFactory failing(true);
        EXPECT_EQ(VelkTracker::initWithCollectorURL("c", "app", false, "N"), nullptr);
        // A refused request leaves no recorder, but its configuration is still listed, so a test
        // can see that a tracker was asked for.
        EXPECT_EQ(failing.requested().size(), 1u);
    }
    // Both scopes have ended, and each gave back the factory it found, so an HTTP tracker is made
    // again.
    EXPECT_NE(std::dynamic_pointer_cast<VelkHTTPTracker>(
                  VelkTracker::initWithCollectorURL("http://127.0.0.1:9", "app", false, "N")),
              nullptr);
}

TEST(VelkTrackerUserUUID, StableByDefaultAndReplaceable) {
    // Starts from an empty lookup, whatever was installed before, so the default answers; the
    // scope puts the earlier lookup back at the end.
    auto lookup = tests::scopedUserUUIDLookup({});
    auto first = VelkTracker::getUserUUID();
    ASSERT_TRUE(first);
    // The usual text form of a UUID: 32 hexadecimal digits and 4 hyphens.
    EXPECT_EQ(first->size(), 36u);
    EXPECT_EQ(VelkTracker::getUserUUID(), first);
    lookup.set([] { return std::optional<std::string>("vendor-id"); });
    EXPECT_EQ(VelkTracker::getUserUUID(), "vendor-id");
    lookup.set({});
    // Taking the custom lookup away must bring back the same default id, not a newly drawn one.
    EXPECT_EQ(VelkTracker::getUserUUID(), first);
}

// The installed lookup reads back, so a scope puts back the app's own lookup, not the default.
TEST(VelkTrackerUserUUID, AScopedLookupGivesBackTheOneFromBefore) {
    auto app = tests::scopedUserUUID("app-id");
    ASSERT_TRUE(VelkTracker::userUUIDLookup());
    EXPECT_EQ(VelkTracker::userUUIDLookup()(), "app-id");
    {
        auto inner = tests::scopedUserUUID("test-id");
        EXPECT_EQ(VelkTracker::getUserUUID(), "test-id");
        // Replaces the value within the inner scope. When that scope ends it must still give back
        // the lookup it found at its start, the one answering "app-id".
        inner.set({});
        EXPECT_FALSE(VelkTracker::userUUIDLookup());
        EXPECT_NE(VelkTracker::getUserUUID(), "app-id");
    }
    EXPECT_EQ(VelkTracker::getUserUUID(), "app-id");
}

// Gives each HTTP test its own loopback server, a fixed clock and a fixed device id, so that a
// posted document can be compared as exact text. The test bodies hold their trackers as locals and
// let go of them before TearDown removes the hooks.
class HTTPTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The fraction is there to check milliseconds: 1700000000.123 seconds must be sent as
        // createdAt 1700000000123.
        clock = std::make_shared<ManualClock>(Date(1'700'000'000.123));
        sharedClock_.emplace(::testing::scopedClock(clock));
        userUUID_.emplace(tests::scopedUserUUID("device-1"));
    }
    void TearDown() override {
        // Takes the hooks away in the reverse of the order in which SetUp installed them.
        userUUID_.reset();
        sharedClock_.reset();
    }
    std::optional<::testing::ScopedClock> sharedClock_;
    std::optional<tests::ScopedUserUUIDLookup> userUUID_;
    // Makes a tracker for this test's server. The address has no closing slash; the tracker adds
    // "/event", the path on which the tests set their routes.
    std::shared_ptr<VelkHTTPTracker> make(bool base64 = false, HTTPTrackerOptions options = {}) {
        return VelkHTTPTracker::create({server.url("/collect/snowplow"), "app.id", base64, "DEBUG"}, options);
    }
    std::shared_ptr<ManualClock> clock;
    ::testing::LoopbackServer server;
};

TEST_F(HTTPTrackerTest, PostsEachCallAsOneJSONDocument) {
    server.route("POST", "/collect/snowplow/event", ::testing::ScriptedResponse::text(200, "ok"));
    auto tracker = make();
    tracker->trackUnstructuredEvent("label", "tap");
    tracker->trackPingEvent(VelkContentType::liveBlog, "b1", VelkContentSource::coremedia, "", nullptr,
                            AccountId{}, VelkAccountType::unknown, nullptr, VelkConsentStatus::guest,
                            VelkProductExperiments{});
    // The calls return before their posts are done, so the requests may be read only after this
    // wait has succeeded.
    ASSERT_TRUE(tracker->waitUntilIdle());
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/collect/snowplow/event");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/json; charset=utf-8");
    // The test cannot know this id beforehand, so it asks the tracker and builds it into the
    // expected body.
    auto session = *tracker->getSessionUserId();
    // Compared as text rather than parsed, so the order of the keys is checked along with their
    // values. Numbering starts at 1 for a new tracker.
    EXPECT_EQ(
        requests[0].body,
        R"({"namespace":"DEBUG","appId":"app.id","sessionUserId":")" + session +
            R"(","userUUID":"device-1","sequence":1,"createdAt":1700000000123,"operation":"trackUnstructuredEvent:action:","arguments":{"label":"label","action":"tap"}})");
    auto second = Json::parse(requests[1].body);
    EXPECT_EQ(second["sequence"], 2);
    EXPECT_EQ(second["arguments"]["contentType"], 10);
    // An empty text must arrive as an empty text, not as null or a missing key.
    EXPECT_EQ(second["arguments"]["value"], "");
    EXPECT_EQ(tracker->deliveredCount(), 2u);
}

TEST_F(HTTPTrackerTest, Base64FlagSendsTheArgumentsEncoded) {
    server.route("POST", "/collect/snowplow/event", ::testing::ScriptedResponse::text(200, "ok"));
    auto tracker = make(true);
    tracker->trackUnstructuredEvent("l", "a");
    ASSERT_TRUE(tracker->waitUntilIdle());
    auto doc = Json::parse(server.requests().at(0).body);
    // The encoded form takes the place of the plain one, so a document never carries both here.
    // The document around it stays ordinary JSON, which is why it can be parsed first.
    EXPECT_FALSE(doc.contains("arguments"));
    auto decoded = crypto::base64Decode(doc["argumentsBase64"].get<std::string>());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->toString(), R"({"label":"l","action":"a"})");
}

// A text that is not UTF-8 still goes out, its bad bytes replaced, in either form.
TEST_F(HTTPTrackerTest, TextThatIsNotUTF8IsSentWithReplacementCharacters) {
    server.route("POST", "/collect/snowplow/event", ::testing::ScriptedResponse::text(200, "ok"));
    // The byte 0xFF cannot occur in UTF-8. The literal is split because a hexadecimal escape takes
    // in as many digits as follow, and "b" is one of them.
    const std::string bad = std::string("a\xff") + "b";
    const std::string mended = std::string("a\xEF\xBF\xBD") + "b"; // U+FFFD in place of the byte
    // The plain form goes first and the encoded one second, which fixes requests[0] and
    // requests[1] below. Each round makes a new tracker, so its count of delivered events is 1
    // both times.
    for (bool base64 : {false, true}) {
        auto tracker = make(base64);
        tracker->trackUnstructuredEvent(bad, "tap");
        ASSERT_TRUE(tracker->waitUntilIdle());
        EXPECT_EQ(tracker->deliveredCount(), 1u) << base64;
    }
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(Json::parse(requests[0].body)["arguments"]["label"], mended);
    auto decoded = crypto::base64Decode(Json::parse(requests[1].body)["argumentsBase64"].get<std::string>());
    ASSERT_TRUE(decoded);
    // The replacement has to happen before the encoding, since the decoded bytes already hold the
    // mended text.
    EXPECT_EQ(decoded->toString(), R"({"label":")" + mended + R"(","action":"tap"})");

    // The recorder's text form must cope with the same bad byte, giving the replacement character.
    VelkTrackerRecorder recorder;
    recorder.trackUnstructuredEvent(bad, "tap");
    EXPECT_EQ(recorder.callTexts(), std::vector<std::string>{"trackUnstructuredEvent:action: {\"label\":\"" +
                                                             mended + "\",\"action\":\"tap\"}"});
}

TEST_F(HTTPTrackerTest, RetriesServerFailuresButNotRefusals) {
    // The answers are used up in order: the first event meets 503 and then 200, the second meets
    // 400.
    server.routeSequence("POST", "/collect/snowplow/event",
                         {::testing::ScriptedResponse::text(503, "busy"),
                          ::testing::ScriptedResponse::text(200, "ok"),
                          ::testing::ScriptedResponse::text(400, "bad")});
    auto tracker = make();
    tracker->trackUnstructuredEvent("first", "a");
    ASSERT_TRUE(tracker->waitUntilIdle());
    // Two requests but one delivery: the failed attempt and its repeat belong to the same event.
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(tracker->deliveredCount(), 1u);
    tracker->trackUnstructuredEvent("second", "a");
    ASSERT_TRUE(tracker->waitUntilIdle());
    // One request more than before, so the 400 was not tried again; the event counts as dropped at
    // once.
    EXPECT_EQ(server.requestCount(), 3u);
    EXPECT_EQ(tracker->droppedCount(), 1u);
}

TEST_F(HTTPTrackerTest, GivesUpAfterItsAttemptsWhenNoCollectorAnswers) {
    // The address is taken while the server still runs; after the stop nothing answers there.
    std::string deadURL = server.url("/collect/snowplow");
    server.stop();
    auto tracker = VelkHTTPTracker::create({deadURL, "app", false, "DEBUG"}, HTTPTrackerOptions{2, 10});
    tracker->trackUnstructuredEvent("l", "a");
    tracker->trackUnstructuredEvent("l", "b");
    // Idle must also be reached when sending fails. Both events are given up, so a failure of the
    // first does not hold up the second.
    ASSERT_TRUE(tracker->waitUntilIdle());
    EXPECT_EQ(tracker->droppedCount(), 2u);
    EXPECT_EQ(tracker->deliveredCount(), 0u);
}

TEST_F(HTTPTrackerTest, CallsFromSeveralThreadsArriveInCallOrderWithoutLoss) {
    server.route("POST", "/collect/snowplow/event", ::testing::ScriptedResponse::text(200, "ok"));
    auto tracker = make();
    constexpr int threads = 4, perThread = 15;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i)
                tracker->trackUnstructuredEvent(std::to_string(t), std::to_string(i));
        });
    for (auto& w : workers)
        w.join();
    // Sixty posts have to go through, hence the explicit, generous time limit.
    ASSERT_TRUE(tracker->waitUntilIdle(std::chrono::seconds(30)));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), std::size_t(threads * perThread));
    std::vector<int> next(threads, 0);
    for (std::size_t n = 0; n < requests.size(); ++n) {
        auto doc = Json::parse(requests[n].body);
        // The request at index n must carry sequence n + 1, so the numbers run from 1 to 60
        // without gaps, repeats or swaps across all threads.
        EXPECT_EQ(doc["sequence"], n + 1);
        int t = std::stoi(doc["arguments"]["label"].get<std::string>());
        // Within one label the actions must count up from 0, so numbering the calls may mix the
        // threads but must not reorder the calls of any one of them.
        EXPECT_EQ(std::stoi(doc["arguments"]["action"].get<std::string>()), next[t]++);
    }
}

} // namespace
} // namespace platform::tracker
