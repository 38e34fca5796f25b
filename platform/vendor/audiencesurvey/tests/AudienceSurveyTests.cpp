// The survey stand-in: the shared session, the recorder, and the working session's
// configuration fetch and start hit against a loopback server.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Environment.hpp"
#include "platform/vendor/audiencesurvey/AudienceSurvey.hpp"
#include "platform/vendor/audiencesurvey/HttpSurveySession.hpp"
#include "platform/vendor/audiencesurvey/SurveyRecorder.hpp"
#include "platform/vendor/audiencesurvey/tests/ScopedSurveySession.hpp"
#include "testing/Collector.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ProcessWide.hpp"

namespace survey = platform::audiencesurvey;
using platform::Error;
using platform::Url;

namespace {

// Puts each case on the working session, whatever was installed before it, and clears the
// collector setting afterwards. HttpSurveyTest builds on it and inherits both.
class SurveySessionTest : public ::testing::Test {
protected:
    void TearDown() override { survey::setCollectorBaseURL(std::nullopt); }
    // The working session unless a case installs another.
    survey::tests::ScopedSurveySession session_ = survey::tests::scopedSurveySession(std::nullopt);
};

TEST_F(SurveySessionTest, TheSharedSessionIsTheWorkingOneUnlessATestInstallsAnother) {
    auto working = survey::SurveySession::shared();
    EXPECT_NE(std::dynamic_pointer_cast<survey::HttpSurveySession>(working), nullptr);
    // The second request must give the same object, so the working session is made once and then
    // kept.
    EXPECT_EQ(survey::SurveySession::shared(), working);

    auto recorder = survey::SurveyRecorder::install();
    EXPECT_EQ(survey::SurveySession::shared(), recorder);
    survey::SurveySession::setShared(nullptr);
    // An installed null is handed out as it is and must not fall back to the working session.
    EXPECT_EQ(survey::SurveySession::shared(), nullptr);
    survey::SurveySession::resetShared();
    // Only the type is checked: resetShared() dropped the kept session, so this is a new object
    // and not `working`.
    EXPECT_NE(std::dynamic_pointer_cast<survey::HttpSurveySession>(survey::SurveySession::shared()), nullptr);
}

// What a test installed reads back, null included, so a scope puts it back, also over a
// session installed inside it.
TEST_F(SurveySessionTest, AScopedSessionGivesBackTheOneFromBefore) {
    // The fixture's scope was given nullopt, which means nothing is installed, as opposed to an
    // installed null.
    EXPECT_FALSE(survey::SurveySession::installedSession());
    auto app = std::make_shared<survey::SurveyRecorder>();
    session_.set(app);
    EXPECT_EQ(survey::SurveySession::installedSession(), app);
    {
        // Starts with an installed null, the case that is easiest to mistake for "nothing
        // installed".
        auto inner = survey::tests::scopedSurveySession(nullptr);
        EXPECT_EQ(survey::SurveySession::shared(), nullptr);
        // The returned pointer is dropped on purpose, since the shared slot keeps the recorder.
        // The inner scope must then give back `app` even though another session took the place of
        // its own.
        survey::SurveyRecorder::install();
        EXPECT_NE(survey::SurveySession::shared(), app);
    }
    EXPECT_EQ(survey::SurveySession::shared(), app);
}

// Follows one start from its call to its completion, with the switches logged before it.
TEST_F(SurveySessionTest, TheRecorderKeepsCallsAndHoldsEachCompletionUntilCompleted) {
    auto recorder = survey::SurveyRecorder::install();
    recorder->useAdvertisingIdentifier(false);
    recorder->applyTCFCompliance(true);
    recorder->disableCookieFlow(true);
    recorder->enableLogging(false);
    // Filled without a lock, because completeStart runs the completion on the calling thread.
    std::vector<std::optional<std::int64_t>> results;
    recorder->configureAndStart(*Url::parse("https://c/MobileSdk.plist?apiKey=k"),
                                [&](std::optional<Error> e) { results.push_back(e ? e->code() : 0); });
    EXPECT_EQ(recorder->calls(),
              (std::vector<std::string>{"useAdvertisingIdentifier(false)", "applyTCFCompliance(true)",
                                        "disableCookieFlow(true)", "enableLogging(false)",
                                        "configureAndStart(https://c/MobileSdk.plist?apiKey=k)"}));
    EXPECT_EQ(recorder->startCount(), 1u);
    // The start is logged and counted but its completion has not run, so the recorder never
    // completes a start by itself.
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(recorder->completeStart(0, Error(survey::SurveyError(survey::kStartRefused, "x"))));
    EXPECT_FALSE(recorder->completeStart(0, std::nullopt)) << "a start completes once";
    // Only one start was made, so index 1 lies past the end and is turned down without running
    // anything.
    EXPECT_FALSE(recorder->completeStart(1, std::nullopt));
    // A single entry shows that the two calls that returned false ran no completion.
    EXPECT_EQ(results, (std::vector<std::optional<std::int64_t>>{survey::kStartRefused}));
}

TEST_F(SurveySessionTest, TheRecorderKeepsEveryCallFromSeveralThreadsInEachThreadsOrder) {
    auto recorder = survey::SurveyRecorder::install();
    std::vector<std::thread> threads;
    // The threads pass a null completion, so this also covers a start that nobody waits for; its
    // text is logged all the same.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int n = 0; n < 25; ++n)
                recorder->configureAndStart(
                    *Url::parse("https://c/" + std::to_string(t) + "/" + std::to_string(n)), nullptr);
        });
    for (auto& t : threads)
        t.join();
    auto calls = recorder->calls();
    // 4 threads with 25 starts each. The size is asserted first because the loop below indexes
    // into each text.
    ASSERT_EQ(calls.size(), 100u);
    std::map<char, int> next;
    for (const auto& call : calls) {
        // "configureAndStart(https://c/<t>/<n>)"
        char t = call[28];
        EXPECT_EQ(call.substr(30, call.size() - 31), std::to_string(next[t]++)) << call;
    }
}

class HttpSurveyTest : public SurveySessionTest {
protected:
    // The base has a path of its own, so the tests also show that the collector path is added
    // after it and does not replace it.
    void SetUp() override { survey::setCollectorBaseURL(server_.baseURL() + "/collect-root"); }

    // Runs one whole start on a new session and returns its error code, or nullopt when it
    // succeeded. It leaves the start's id in `sessionId_` for comparing the body.
    std::optional<std::int64_t> start(const std::string& path, bool tcf) {
        auto session = survey::HttpSurveySession::create();
        session->useAdvertisingIdentifier(false);
        session->applyTCFCompliance(tcf);
        session->disableCookieFlow(true);
        session->enableLogging(false);
        testing::Collector<std::optional<std::int64_t>> done;
        session->configureAndStart(*Url::parse(server_.url(path)), [&](std::optional<Error> e) {
            done.add(e ? std::optional<std::int64_t>(e->code()) : std::nullopt);
        });
        // The completion comes on another thread, so the helper waits for it. The local `session`
        // must live until then, as the start holds it only weakly and would otherwise end as
        // refused.
        EXPECT_TRUE(done.waitFor(1));
        sessionId_ = session->sessionId();
        // -1 marks a completion that never came; it differs from both error codes, 1 and 2, and
        // from the nullopt of a success.
        return done.count() ? done.first() : std::optional<std::int64_t>(-1);
    }

    testing::LoopbackServer server_;
    std::string sessionId_;
};

TEST_F(HttpSurveyTest, AStartFetchesTheConfigurationThenPostsTheSwitches) {
    server_.route("GET", "/MobileSdk.plist", testing::ScriptedResponse::text(200, "<plist/>"));
    server_.route("POST", "/collect-root/collect/audiencesurvey/start",
                  testing::ScriptedResponse::text(200, "{}"));
    // The routes are registered by path alone, and the request with its query still reaches them.
    EXPECT_EQ(start("/MobileSdk.plist?apiKey=abc", true), std::nullopt);
    auto requests = server_.requests();
    // Exactly two requests, and their order matters: the hit may go out only after the
    // configuration was answered.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/MobileSdk.plist?apiKey=abc");
    EXPECT_EQ(requests[1].method, "POST");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
    // The start called disableCookieFlow(true), which the hit reports the other way round as
    // "cookieFlow":false.
    EXPECT_EQ(requests[1].body, R"({"session":")" + sessionId_ +
                                    R"(","advertisingIdentifier":false,"tcfCompliant":true,)"
                                    R"("cookieFlow":false,"logging":false})");
    EXPECT_EQ(requests[1].body.find("abc"), std::string::npos)
        << "the key stays in the configuration address";
}

TEST_F(HttpSurveyTest, FailuresReachTheCompletionAsSurveyErrors) {
    // No configuration: nothing is posted.
    EXPECT_EQ(start("/MobileSdk.plist?apiKey=abc", false), survey::kConfigurationUnavailable);
    EXPECT_EQ(server_.requestCount(), 1u);

    // Configuration served, collector refusing.
    server_.route("GET", "/MobileSdk.plist", testing::ScriptedResponse::text(200, "<plist/>"));
    server_.route("POST", "/collect-root/collect/audiencesurvey/start",
                  testing::ScriptedResponse::text(503, ""));
    // The fetch now succeeds and the 503 comes from the second step, so the code changes from 1 to
    // 2 and tells a caller which step failed.
    EXPECT_EQ(start("/MobileSdk.plist?apiKey=abc", false), survey::kStartRefused);
}

TEST(SurveySettingsTest, TheCollectorComesFromTheSettingThenTheEnvironmentThenTheDefault) {
    // The setting ranks above the variable, so it has to be cleared before the variable can show.
    survey::setCollectorBaseURL(std::nullopt);
    auto environment = testing::scopedProcessEnvironment(
        std::map<std::string, std::string>{{"VELK_AUDIENCE_SURVEY_URL", "http://127.0.0.1:9"}});
    EXPECT_EQ(survey::collectorBaseURL(), "http://127.0.0.1:9");
    // Set while the variable is still there, to show which of the two wins.
    survey::setCollectorBaseURL("http://h");
    EXPECT_EQ(survey::collectorBaseURL(), "http://h");
    survey::setCollectorBaseURL(std::nullopt);
    // With the setting cleared and an empty environment, nothing but the built-in default is left.
    environment.set(std::make_shared<platform::FixedEnvironment>(std::map<std::string, std::string>{}));
    EXPECT_EQ(survey::collectorBaseURL(), "https://survey.audience.velk.example");
}

} // namespace
