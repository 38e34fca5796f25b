// The collect requests against a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include <algorithm>

#include "analytics/src/Tealium/TealiumCollector.hpp"
#include "analytics/src/Tealium/TealiumReporter.hpp"
#include "analytics/src/Tealium/tests/TealiumTestSupport.hpp"
#include "testing/LoopbackServer.hpp"

using namespace analytics;
using namespace analytics::tealium_test;
using platform::AnyList;
using platform::AnyValue;

namespace {

// Gives each test its own server and its own session, with POST /event already answered. Members
// are destroyed in reverse order, so the fixture lets go of the session before the server goes
// down.
class TealiumRESTCollectorTest : public TealiumEnvironment {
protected:
    void SetUp() override {
        TealiumEnvironment::SetUp();
        server.route("POST", "/event", ::testing::ScriptedResponse::text(200, ""));
    }
    platform::Url endpoint(const std::string& path = "/event") const {
        return *platform::Url::parse(server.url(path));
    }

    ::testing::LoopbackServer server;
    // Not the shared session, so a test may invalidate it without affecting the others.
    std::shared_ptr<platform::net::URLSession> session =
        platform::net::URLSession::create(platform::net::URLSessionConfiguration::ephemeral());
};

} // namespace

TEST_F(TealiumRESTCollectorTest, PostsTheRecordAsCompactJSON) {
    TealiumRESTCollector collector(endpoint(), session);
    EXPECT_EQ(collector.collectionEndpointURL().absoluteString(), server.url("/event"));
    // Mixes strings, a list and a number. The bytes C3 A9 are é in UTF-8 and must arrive
    // unescaped, whereas the quotes around Nord must arrive with backslashes.
    collector.collectEvent({{"tealium_event", "screenview"},
                            {"d_uri", "velk://show/harbour-lights"},
                            {"d_categories", AnyList{"drama", "crime"}},
                            {"d_title_title", "Caf\xC3\xA9 \"Nord\""},
                            {"n", 1.5}});
    // The request may arrive after collectEvent has returned, and at(0) below needs one to be
    // there.
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/event");
    EXPECT_EQ(request.query, std::nullopt);
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.headerCount("Content-Type"), 1u);
    EXPECT_EQ(request.header("Authorization"), std::nullopt);
    EXPECT_EQ(request.header("Cookie"), std::nullopt);
    // Compact, UTF-8, slashes not escaped, members in the order the record was built.
    EXPECT_EQ(request.body, R"({"tealium_event":"screenview","d_uri":"velk://show/harbour-lights",)"
                            R"("d_categories":["drama","crime"],"d_title_title":"Café \"Nord\"","n":1.5})");
}

TEST_F(TealiumRESTCollectorTest, ReporterRecordOnTheWireByteForByte) {
    // With the flag true and both an account and a sub-profile id in the event, the visitor id is
    // made of velk, the profile, userid and the two ids: velk:sandbox:userid:acc-1:sp-2.
    TealiumReporter reporter(TealiumDataSource::tovixSandbox, true, std::nullopt, endpoint(), session);
    reporter.report("User.UnlinkedDevice", {{"EventFamilyNameKey", "User"},
                                            {"TraceID", "trace-9"},
                                            {"consented", consent(ConsentStatus::authenticated)},
                                            {"accountId", "acc-1"},
                                            {"subProfileType", "kid"},
                                            {"subProfileId", "sp-2"}});
    ASSERT_TRUE(server.waitForRequests(1));
    // Compares text rather than parsed JSON, so member order counts too. The x delimiter in the
    // raw strings is needed because the closing parenthesis and quote after "Sandbox Environment"
    // would end a plain raw literal early.
    EXPECT_EQ(
        server.requests().at(0).body,
        std::string(
            R"x({"tealium_account":"velk","tealium_profile":"sandbox","tealium_datasource":"tvx1s8",)x"
            R"x("a_brand":"Tovix (Sandbox Environment)","a_platform":"ios",)x"
            R"x("a_product":"Tovix (Sandbox Environment) iOS","u_platformid":")x") +
            kVendorID +
            R"x(","a_generatorname":"com.velk.tovix","a_generatorversion":"7.2.0_4031",)x"
            R"x("tealium_visitor_id":"velk:sandbox:userid:acc-1:sp-2","u_sp_id":"sp-2","u_sp_type":"kid",)x"
            R"x("tealium_trace_id":"trace-9","tealium_event":"logout","u_consentstatus":"false"})x");
}

TEST_F(TealiumRESTCollectorTest, ScreenViewThroughTheReporterParsesToTheRecord) {
    TealiumReporter reporter(TealiumDataSource::brelo, false, std::string("AD-5"), endpoint(), session);
    // metaData is itself JSON text: its e_slot of 3 comes out as the number 3 in d_slot. No title
    // id is given, so d_id is "unknown", and Drive appears as both the title and the service name.
    reporter.report("Screen.Viewed", {{"EventFamilyNameKey", "Screen"},
                                      {"ScreenNameKey", "live"},
                                      {"TitleTitle", "Drive"},
                                      {"metaData", R"({"e_slot":3})"}});
    ASSERT_TRUE(server.waitForRequests(1));
    // Parsed objects compare without regard to member order, so this test checks content alone.
    auto body = nlohmann::json::parse(server.requests().at(0).body);
    EXPECT_EQ(body,
              with(base(std::string("velk:main:platformid:") + kVendorID), {{"tealium_profile", "main"},
                                                                            {"tealium_datasource", "brl6m8"},
                                                                            {"a_brand", "Brelo"},
                                                                            {"a_product", "Brelo iOS"},
                                                                            {"u_advertisingid", "AD-5"},
                                                                            {"tealium_event", "screenview"},
                                                                            {"d_id", "unknown"},
                                                                            {"d_title_title", "Drive"},
                                                                            {"e_screentype", "live"},
                                                                            {"d_service_name", "Drive"},
                                                                            {"d_slot", 3}}));
}

TEST_F(TealiumRESTCollectorTest, RecordWithNoJSONFormIsDroppedWithOneLine) {
    TealiumRESTCollector collector(endpoint(), session);
    ::testing::internal::CaptureStderr();
    // A boxed enum case has no JSON form, and one such member costs the whole record,
    // tealium_event included. Sending it twice shows that each failure is logged, not just the
    // first.
    collector.collectEvent({{"tealium_event", "screenview"}, {"bad", AnyValue::box(Event::screen::viewed)}});
    collector.collectEvent({{"tealium_event", "screenview"}, {"bad", AnyValue::box(Event::screen::viewed)}});
    // Capture ends straight after the calls, so the message has to be written before collectEvent
    // returns.
    const std::string out = ::testing::internal::GetCapturedStderr();
    const std::string prefix = "[Tealium] Failed to convert event data to JSON ";
    ASSERT_EQ(out.rfind(prefix, 0), 0u) << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2);
    EXPECT_NE(out.find("\n" + prefix), std::string::npos);

    // Nothing went out for them: the next good record is the first request.
    collector.collectEvent({{"tealium_event", "play"}});
    ASSERT_TRUE(server.waitForRequests(1));
    session->finishTasksAndInvalidate();
    // An exact count, since waiting for one request does not by itself rule out that a dropped
    // record was sent as well.
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests().at(0).body, R"({"tealium_event":"play"})");
}

// Text that is not UTF-8 is no reason to lose the record: the bad bytes go out as U+FFFD.
TEST_F(TealiumRESTCollectorTest, TextThatIsNotUTF8IsSentWithTheBadBytesReplaced) {
    struct Case {
        const char* name;
        TealiumEventRecord record;
        std::string body;
    };
    // A byte that cannot be part of a valid sequence becomes EF BF BD, which is U+FFFD in UTF-8.
    // FF and FE never occur in UTF-8, so two bytes give two replacements; C3 at the end lacks its
    // second byte and gives one; 80 is a continuation byte with no lead byte. Keys get the same
    // treatment as values.
    const std::vector<Case> cases = {
        {"two bad bytes",
         {{"tealium_event", "screenview"}, {"bad", "\xFF\xFE"}},
         "{\"tealium_event\":\"screenview\",\"bad\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}"},
        {"cut sequence in a list",
         {{"tealium_event", "play"}, {"d_list", AnyList{"ok", "Caf\xC3"}}},
         "{\"tealium_event\":\"play\",\"d_list\":[\"ok\",\"Caf\xEF\xBF\xBD\"]}"},
        {"bad key",
         {{"tealium_event", "play"}, {"k\x80", "v"}},
         "{\"tealium_event\":\"play\",\"k\xEF\xBF\xBD\":\"v\"}"},
    };
    TealiumRESTCollector collector(endpoint(), session);
    ::testing::internal::CaptureStderr();
    for (const auto& c : cases)
        collector.collectEvent(c.record);
    ASSERT_TRUE(server.waitForRequests(cases.size()));
    session->finishTasksAndInvalidate();
    // Replacement is silent, unlike the dropped records in the test above, which log a line each.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    std::vector<std::string> bodies;
    for (const auto& r : server.requests())
        bodies.push_back(r.body);
    // Arrival order is not fixed for requests sent back to back, so both lists are sorted before
    // comparing. Unlike a set, a sorted list still shows a body that arrived twice.
    std::sort(bodies.begin(), bodies.end());
    std::vector<std::string> expected;
    for (const auto& c : cases)
        expected.push_back(c.body);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bodies, expected);
}

TEST_F(TealiumRESTCollectorTest, FailuresAreNotReportedAndLaterRecordsStillGo) {
    server.route("POST", "/failing/event", ::testing::ScriptedResponse::text(500, "down"));
    std::string closedURL;
    {
        ::testing::LoopbackServer closed;
        // The URL is stored outside the block because the server is destroyed when the block ends,
        // leaving an address where nothing is meant to answer.
        closedURL = closed.url("/event");
    }
    // All three collectors share one session, so a failure that spoiled it would keep the third
    // record from going out.
    TealiumRESTCollector failing(endpoint("/failing/event"), session);
    TealiumRESTCollector unreachable(*platform::Url::parse(closedURL), session);
    TealiumRESTCollector working(endpoint(), session);
    failing.collectEvent({{"n", "1"}});
    unreachable.collectEvent({{"n", "2"}});
    working.collectEvent({{"n", "3"}});
    // Two, not three: the record for the closed server never reaches this one, while the request
    // answered with 500 still counts as received.
    ASSERT_TRUE(server.waitForRequests(2));
    std::set<std::string> bodies;
    for (const auto& r : server.requests())
        bodies.insert(r.path + " " + r.body);
    EXPECT_EQ(bodies, (std::set<std::string>{R"(/failing/event {"n":"1"})", R"(/event {"n":"3"})"}));
}

TEST_F(TealiumRESTCollectorTest, ApplicationReporterFollowsTheSettings) {
    TealiumSettings settings;
    // There is no trailing slash here, and the base path is kept in front of event:
    // /collect/tealium/event.
    settings.collectBaseURL = server.url("/collect/tealium");
    settings.dataSource = TealiumDataSource::news;
    server.route("POST", "/collect/tealium/event", ::testing::ScriptedResponse::text(200, ""));
    auto reporter = TealiumReporter::applicationReporter(settings);
    // This factory turns sendUserID on, whereas the plain constructor checked in the next test
    // leaves it off.
    EXPECT_TRUE(reporter->mapper().sendUserID);
    EXPECT_EQ(reporter->mapper().dataSource, TealiumDataSource::news);
    reporter->report("Screen.Viewed", {{"EventFamilyNameKey", "Screen"}});
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.path, "/collect/tealium/event");
    EXPECT_EQ(nlohmann::json::parse(request.body)["a_brand"], "News");
}

TEST_F(TealiumRESTCollectorTest, ConvenienceInitialisersMakeRESTCollectors) {
    TealiumReporter byDefault(TealiumDataSource::tovix);
    // The cast both checks the concrete class and gives access to its URL and session; a collector
    // of another class would give null, hence the ASSERT before use. The raw pointer is borrowed
    // and does not keep the collector alive.
    const auto* rest = dynamic_cast<const TealiumRESTCollector*>(byDefault.collector().get());
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->collectionEndpointURL(), TealiumRESTCollector::defaultCollectionEndpointURL());
    EXPECT_EQ(rest->urlSession(), platform::net::URLSession::shared());
    EXPECT_FALSE(byDefault.mapper().sendUserID);

    TealiumReporter given(TealiumDataSource::tovix, true, std::nullopt, endpoint(), session);
    rest = dynamic_cast<const TealiumRESTCollector*>(given.collector().get());
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->collectionEndpointURL(), endpoint());
    EXPECT_EQ(rest->urlSession(), session);
    // A null session stands for the shared one.
    EXPECT_EQ(TealiumRESTCollector(endpoint(), nullptr).urlSession(), platform::net::URLSession::shared());
}
