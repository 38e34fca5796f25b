// The audience-survey reporter: the address rule, the four settings and the start in
// their order, the error callback, the start-up flag, and a start against a loopback
// configuration host and collector.
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/src/IPSOS/IPSOSReporter.hpp"
#include "analytics/src/IPSOS/IPSOSSettings.hpp"
#include "platform/vendor/audiencesurvey/AudienceSurvey.hpp"
#include "platform/vendor/audiencesurvey/SurveyRecorder.hpp"
#include "platform/vendor/audiencesurvey/tests/ScopedSurveySession.hpp"
#include "testing/Collector.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/ScopedValue.hpp"

namespace analytics {
namespace {

namespace survey = platform::audiencesurvey;
using Texts = std::vector<std::string>;

const std::string kKey = "0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0";

// The recorder's text for one complete creation: four settings, then the start, five entries in
// all. Tests that create several reporters count in steps of five.
Texts settingsThenStart(bool tcf, const std::string& url) {
    return {"useAdvertisingIdentifier(false)",
            std::string("applyTCFCompliance(") + (tcf ? "true" : "false") + ")", "disableCookieFlow(true)",
            "enableLogging(true)", "configureAndStart(" + url + ")"};
}

// Replaces the library's shared session with a SurveyRecorder, which notes each call as text and
// lets a test finish a chosen start through completeStart. Installed settings are scoped as well,
// so the default address is built on config.example.
class IPSOSReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        IPSOSSettings settings;
        settings.apiKey = kKey;
        settings.configurationBaseURL = "https://config.example";
        settings_.emplace(testing::scopedCurrent(settings));
        recorder_ = std::make_shared<survey::SurveyRecorder>();
        session_.emplace(survey::tests::scopedSurveySession(recorder_));
    }
    void TearDown() override {
        session_.reset();
        // Cleared for every test, though only the loopback test sets it. TearDown also runs after
        // a fatal assertion, so an early exit there cannot leave the address behind for the next
        // test.
        survey::setCollectorBaseURL(std::nullopt);
        settings_.reset();
    }

    std::shared_ptr<survey::SurveyRecorder> recorder_;
    std::optional<testing::ScopedValue<IPSOSSettings>> settings_;
    std::optional<survey::tests::ScopedSurveySession> session_;
};

TEST_F(IPSOSReporterTest, TheAddressIsTheConfigurationAddressFollowedDirectlyByTheKey) {
    struct Case {
        std::string config, key, address;
    };
    // Plain joining: the space, "&" and "é" stay unescaped, an empty key leaves the configuration
    // address alone, and an empty address leaves just the key. Whether the result is a URL is
    // decided later, in start.
    const std::vector<Case> cases{
        {"https://c/MobileSdk.plist?apiKey=", "abc", "https://c/MobileSdk.plist?apiKey=abc"},
        {"https://c/MobileSdk.plist?apiKey=", "a b&c/é", "https://c/MobileSdk.plist?apiKey=a b&c/é"},
        {"https://c/x", "", "https://c/x"},
        {"", "k", "k"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IPSOSReporter::dotmetricsURL(c.config, c.key), c.address);
    EXPECT_EQ(IPSOSReporter::defaultDotMetricsConfigURL(), "https://config.example/MobileSdk.plist?apiKey=");
}

TEST_F(IPSOSReporterTest, CreationMakesTheFourSettingsThenStartsOnce) {
    auto reporter = IPSOSReporter::create("key-1");
    EXPECT_EQ(recorder_->calls(),
              settingsThenStart(true, "https://config.example/MobileSdk.plist?apiKey=key-1"));

    auto other = IPSOSReporter::create("key-2", "https://other/cfg?k=", false);
    auto calls = recorder_->calls();
    // Fatal, because the iterator begin() + 5 below is only valid with enough entries. The first
    // creation fills entries 0 to 4 and the second 5 to 9, since a new reporter makes the four
    // settings again on the same session.
    ASSERT_EQ(calls.size(), 10u);
    EXPECT_EQ(Texts(calls.begin() + 5, calls.end()), settingsThenStart(false, "https://other/cfg?k=key-2"));
    EXPECT_EQ(recorder_->startCount(), 2u);
}

TEST_F(IPSOSReporterTest, AnAddressThatIsNoURLStartsNothingAfterTheSettings) {
    int errors = 0;
    // Two addresses that do not parse: the first pass ends in "apiKey=not a key", with spaces in
    // it, and the second joins two empty texts into an empty address.
    for (const auto* config : {"https://c/MobileSdk.plist?apiKey=", ""}) {
        auto key = std::string(*config ? "not a key" : "");
        IPSOSReporter::create(key, config, true, [&](const platform::Error&) { ++errors; });
    }
    auto calls = recorder_->calls();
    // Four settings for each of the two passes and no configureAndStart: the address is parsed
    // only after the settings are made. A bad address is not reported to the callback either.
    EXPECT_EQ(calls,
              (Texts{"useAdvertisingIdentifier(false)", "applyTCFCompliance(true)", "disableCookieFlow(true)",
                     "enableLogging(true)", "useAdvertisingIdentifier(false)", "applyTCFCompliance(true)",
                     "disableCookieFlow(true)", "enableLogging(true)"}));
    EXPECT_EQ(recorder_->startCount(), 0u);
    EXPECT_EQ(errors, 0);
}

TEST_F(IPSOSReporterTest, OnlyAStartErrorWhileTheReporterExistsReachesTheCallback) {
    testing::Collector<std::int64_t> errors;
    auto reporter = IPSOSReporter::create(kKey, IPSOSReporter::defaultDotMetricsConfigURL(), true,
                                          [&](const platform::Error& e) { errors.add(e.code()); });
    // The offset of 100 tells the two callbacks apart: an error 7 that reached this one would be
    // collected as 107.
    auto released = IPSOSReporter::create(kKey, IPSOSReporter::defaultDotMetricsConfigURL(), true,
                                          [&](const platform::Error& e) { errors.add(100 + e.code()); });
    auto silent = IPSOSReporter::create(kKey);
    // Starts are numbered in order of creation: 0 is reporter, 1 is released and 2 is silent.
    // completeStart below takes these numbers.
    ASSERT_EQ(recorder_->startCount(), 3u);
    EXPECT_TRUE(static_cast<bool>(reporter->onIPSOSError));
    EXPECT_FALSE(static_cast<bool>(silent->onIPSOSError));

    // Completing without an error returns from the handler before it looks for the reporter, so
    // nothing is collected.
    EXPECT_TRUE(recorder_->completeStart(0, std::nullopt));
    // This was the only owner, so the handler's weak pointer no longer locks when start 1 fails
    // below.
    released.reset();
    // The library completes from a thread of its own.
    std::thread library([&] {
        recorder_->completeStart(1, platform::Error::make("survey", 7));
        // This reporter still exists but was created without a callback; the handler has to check
        // for that, as calling an empty std::function throws.
        recorder_->completeStart(2, platform::Error::make("survey", 8));
    });
    library.join();
    EXPECT_EQ(errors.count(), 0u);

    // The counterpart to the zero above: with the reporter alive and a callback given, error 9
    // from another thread does arrive, and it is the only one collected.
    auto again = IPSOSReporter::create(kKey, IPSOSReporter::defaultDotMetricsConfigURL(), true,
                                       [&](const platform::Error& e) { errors.add(e.code()); });
    std::thread([&] { recorder_->completeStart(3, platform::Error::make("survey", 9)); }).join();
    EXPECT_EQ(errors.values(), (std::vector<std::int64_t>{9}));
}

TEST_F(IPSOSReporterTest, ItForwardsNoEventAndIsNeverValid) {
    auto reporter = IPSOSReporter::create(kKey);
    // Creation has already recorded five calls, so the check compares against this snapshot and
    // not against an empty list.
    auto before = recorder_->calls();
    for (const auto* event : {"Screen.Viewed", "Media.Played", "App.Launched", "", "anything"}) {
        reporter->report(event, ContextDictionary{{"EventFamilyNameKey", "Screen"}});
        EXPECT_FALSE(reporter->valid(event));
    }
    EXPECT_EQ(recorder_->calls(), before);
    // The family lookup comes from the Reporter base and works here even though no event is valid.
    EXPECT_EQ(reporter->eventFamily("Media"), Event::family::media);
}

TEST_F(IPSOSReporterTest, StartUpMakesOneOnlyWithTheFlagOnFromTheSettings) {
    EXPECT_EQ(IPSOSReporter::enabledFlagKey, "isIPSOSEnabled");
    // The switched-off case goes first because the recorder keeps all its calls; after a real
    // start its list could no longer be empty.
    EXPECT_EQ(IPSOSReporter::forStartUp(false), nullptr);
    EXPECT_TRUE(recorder_->calls().empty()) << "the survey library is never touched";

    auto reporter = IPSOSReporter::forStartUp(true);
    ASSERT_NE(reporter, nullptr);
    EXPECT_EQ(recorder_->calls(),
              settingsThenStart(true, "https://config.example/MobileSdk.plist?apiKey=" + kKey));
    EXPECT_FALSE(static_cast<bool>(reporter->onIPSOSError));
}

TEST_F(IPSOSReporterTest, ALibraryWithoutASharedSessionIsSkipped) {
    // A null session stands for a library that has none. start fetches the session before each
    // step, skips each setting and then returns before the start, but the caller still gets a
    // reporter.
    session_->set(nullptr);
    auto reporter = IPSOSReporter::create(kKey);
    EXPECT_NE(reporter, nullptr);
    EXPECT_TRUE(recorder_->calls().empty());
}

TEST_F(IPSOSReporterTest, ReportsFromSeveralThreadsWhileTheStartCompletes) {
    testing::Collector<std::int64_t> errors;
    auto reporter = IPSOSReporter::create(kKey, IPSOSReporter::defaultDotMetricsConfigURL(), true,
                                          [&](const platform::Error& e) { errors.add(e.code()); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // 400 reports from four threads run beside the completion of start 0 on a fifth. The
            // threads hold references to locals, so they are joined before the results are read.
            for (int n = 0; n < 100; ++n)
                reporter->report("Media.Progress", ContextDictionary{{"EventFamilyNameKey", "Media"}});
        });
    threads.emplace_back([&] { recorder_->completeStart(0, platform::Error::make("survey", 3)); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(errors.values(), (std::vector<std::int64_t>{3}));
    // Still the five calls from creation: none of the reports reached the survey library.
    EXPECT_EQ(recorder_->calls().size(), 5u);
}

TEST(IPSOSSettingsTest, TheBuildGivesAKeyOfTheDocumentedFormAndTheEnvironmentMayReplaceBoth) {
    // The constructor takes the build's values and does not look at the environment, so the
    // pattern below tests the key that was built in.
    IPSOSSettings defaults;
    EXPECT_TRUE(std::regex_match(defaults.apiKey,
                                 std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
    EXPECT_EQ(defaults.configurationBaseURL.rfind("https://", 0), 0u);

    platform::FixedEnvironment environment(
        {{"VELK_IPSOS_API_KEY", kKey},
         {"VELK_IPSOS_CONFIG_URL", "http://127.0.0.1:9/collect/audiencesurvey/"}});
    auto settings = IPSOSSettings::fromEnvironment(environment);
    EXPECT_EQ(settings.apiKey, kKey);
    EXPECT_EQ(settings.configurationBaseURL, "http://127.0.0.1:9/collect/audiencesurvey");
    // The key variable is empty and the address variable is absent; the key falls back to the
    // build's value.
    auto unchanged = IPSOSSettings::fromEnvironment(
        platform::FixedEnvironment(std::map<std::string, std::string>{{"VELK_IPSOS_API_KEY", ""}}));
    EXPECT_EQ(unchanged.apiKey, defaults.apiKey);
    EXPECT_EQ(IPSOSSettings::environmentVariableNames(),
              (Texts{"VELK_IPSOS_API_KEY", "VELK_IPSOS_CONFIG_URL"}));
}

// The working survey session behind the reporter, against loopback hosts.
TEST_F(IPSOSReporterTest, AStartFetchesTheKeyedConfigurationAndAFailureReachesTheCallback) {
    // Unlike the null pointer used earlier, nullopt removes the recorder and leaves the library's
    // own working session, which makes real requests.
    session_->set(std::nullopt);
    testing::LoopbackServer server;
    // The collector and the configuration host are the same server, so both requests land in one
    // list in the order they were made. The configuration is served normally and the start is
    // answered with 500, which has to come back as kStartRefused.
    survey::setCollectorBaseURL(server.baseURL());
    server.route("GET", "/MobileSdk.plist", testing::ScriptedResponse::text(200, "<plist/>"));
    server.route("POST", "/collect/audiencesurvey/start", testing::ScriptedResponse::text(500, ""));
    IPSOSSettings settings;
    settings.apiKey = kKey;
    settings.configurationBaseURL = server.baseURL();
    // Has to happen before create: the default address is built from the installed settings at the
    // moment of the call, and those from SetUp point at config.example.
    settings_->set(settings);

    testing::Collector<std::int64_t> errors;
    // Capturing starts before the reporter exists and ends once the error has arrived, so it
    // covers what is logged during the start, with the library's logging switched on.
    testing::internal::CaptureStderr();
    auto reporter = IPSOSReporter::create(kKey, IPSOSReporter::defaultDotMetricsConfigURL(), true,
                                          [&](const platform::Error& e) { errors.add(e.code()); });
    ASSERT_TRUE(errors.waitFor(1));
    auto logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.values(), (std::vector<std::int64_t>{survey::kStartRefused}));
    EXPECT_EQ(logged.find(kKey), std::string::npos) << "the key is never logged";

    auto requests = server.requests();
    // Fatal, since the checks below index both entries: the configuration fetch first, then the
    // start.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/MobileSdk.plist?apiKey=" + kKey);
    EXPECT_EQ(requests[1].target, "/collect/audiencesurvey/start");
    // The settings made on the session travel in the body of the start; cookieFlow is false
    // because disableCookieFlow was given true.
    EXPECT_NE(requests[1].body.find(R"("tcfCompliant":true,"cookieFlow":false,"logging":true)"),
              std::string::npos)
        << requests[1].body;
}

} // namespace
} // namespace analytics
