/*
 * Drives SystemMonitorReporter against a recorder that notes its remote-log calls, then compares
 * those calls, their order and the reporter's own state with what is expected. The fixture
 * installs device facts, a main bundle and settings before a test body runs, and its factory hands
 * the shared recorder to the reporter. Tests enable an error type or start sending, report events,
 * then read log entries from the recorder and breadcrumbs from the reporter. One test swaps the
 * recorder for a loopback HTTP server to check the posted JSON, and a separate suite covers
 * reading settings from an environment.
 */
#include <gtest/gtest.h>

#include <thread>

#include "analytics/src/SystemMonitor/SystemMonitorReporter.hpp"
#include "analytics/src/SystemMonitor/tests/support/SystemMonitorScopes.hpp"
#include "platform/vendor/remotelog/HTTPRemoteLogClient.hpp"
#include "platform/vendor/remotelog/RemoteLogRecorder.hpp"
#include "testing/LoopbackServer.hpp"

namespace analytics {
namespace {

using platform::AnyMap;
using platform::AnyValue;
using platform::json::OrderedJson;
using platform::remotelog::LogLevel;
using platform::remotelog::RecordedCall;
using platform::remotelog::RemoteLogRecorder;
using Kind = RecordedCall::Kind;
using Reporter_ = SystemMonitorReporter;

// Passed in by the tests and looked for again in the client configuration, the HTTP header and the
// settings read back, so one constant ties input to expectation.
constexpr const char* kToken = "pub0123456789abcdef0123456789abcdef";

// Members are built in declaration order before the test body and torn down after it, so a
// reporter local to the body is created and released while the device, bundle and settings are
// still installed.
class SystemMonitorReporterTest : public ::testing::Test {
protected:
    // Passing the recorder as the last argument is what makes the reporter's remote-log calls
    // readable by the test. The reporter comes back with sending off and no error type enabled, so
    // a test must switch these on before it expects an entry.
    std::shared_ptr<SystemMonitorReporter> make(std::vector<std::string> traceHosts = {},
                                                bool printToConsole = false) {
        return SystemMonitorReporter::create(kToken, Reporter_::App::tovix, Reporter_::Environment::debug,
                                             printToConsole, "Logwell log: [iOS App]", true,
                                             std::move(traceHosts), recorder);
    }
    // The type argument decides whether an entry gets through, as it is matched against the
    // enabled types. The message given here is the text the tests expect in the logged entry, and
    // the code is expected again under error_info.
    static ContextDictionary systemLog(std::string type) {
        return ContextDictionary{{"EventFamilyNameKey", "SystemLog"},
                                 {"ErrorMessage", "Logout: validate user call returned error"},
                                 {"ErrorCode", "-1"},
                                 {"Domain", "Velk"},
                                 {"ErrorType", std::move(type)}};
    }
    // Carries the family alone, which is enough for a breadcrumb; the crumb's second field then
    // reads "__".
    static ContextDictionary screen() { return ContextDictionary{{"EventFamilyNameKey", "Screen"}}; }

    test_support::DeviceScope device;
    test_support::MainBundleScope bundle{test_support::sampleInfo()};
    test_support::SettingsScope settings;
    std::shared_ptr<RemoteLogRecorder> recorder = std::make_shared<RemoteLogRecorder>();
};

// The calls are picked by position: 0 initializes the client, 1 builds the logger, 2 and 3 add
// attributes, 4 to 8 add tags, 9 and 10 set up the tracer. A new call during creation shifts these
// positions, so the list of kinds and the indexes have to change together.
TEST_F(SystemMonitorReporterTest, CreationConfiguresTheClientLoggerAndTracerInOrder) {
    auto reporter = make({"cdn.velk.example", "velk.example"});
    const auto calls = recorder->calls();
    const std::vector<Kind> kinds{Kind::initialize,       Kind::buildLogger,    Kind::addAttribute,
                                  Kind::addAttribute,     Kind::addTag,         Kind::addTag,
                                  Kind::addTag,           Kind::addTag,         Kind::addTag,
                                  Kind::initializeTracer, Kind::setGlobalTracer};
    // When several checks fail, start with this one: a shifted call makes the indexed checks below
    // compare the wrong entries.
    EXPECT_EQ(recorder->kinds(), kinds);

    const auto& init = calls[0];
    EXPECT_EQ(init.trackingConsent, platform::remotelog::TrackingConsent::granted);
    // The configuration is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(init.configuration);
    EXPECT_EQ(init.configuration->clientToken, kToken);
    EXPECT_EQ(init.configuration->environment, "debug");
    EXPECT_EQ(init.configuration->serviceName, "tovix");
    // A repeated built-in host collapses.
    EXPECT_EQ(init.configuration->firstPartyHosts,
              (std::set<std::string>{"eu1.identity.velk.example", "login.velk.example", "velk.example",
                                     "tovix.velk.example", "cdn.velk.example"}));
    EXPECT_EQ(init.appContext.bundleIdentifier, "com.velk.tovix");

    ASSERT_TRUE(calls[1].loggerConfiguration);
    EXPECT_TRUE(calls[1].loggerConfiguration->sendNetworkInfo);
    EXPECT_FALSE(calls[1].loggerConfiguration->printLogsToConsole);
    EXPECT_EQ(calls[1].loggerConfiguration->consolePrefix, "Logwell log: [iOS App]");
    EXPECT_EQ(calls[2].key, "device_info");
    EXPECT_EQ(calls[3].key, "application_info");
    // The version, build and appId come from the sample Info.plist of the fixture's bundle; the
    // build tag further down joins the first two as 1.2.3(456).
    EXPECT_EQ(calls[3].value, (OrderedJson{{"version", "1.2.3"},
                                           {"build", "456"},
                                           {"dependencies", {{"VelkAnalyticsSDK", "9.3.00"}}},
                                           {"appId", "com.velk.tovix"}}));
    std::map<std::string, std::string> tags;
    // Collecting into a map leaves the order of the five tags unchecked. A repeated key would
    // leave fewer than five entries and fail the comparison below.
    for (std::size_t i = 4; i < 9; ++i) {
        EXPECT_EQ(calls[i].logger, 1u);
        tags[calls[i].key] = calls[i].value.get<std::string>();
    }
    const std::map<std::string, std::string> mandatory{{"product", "mobile-apps"},
                                                       {"application", "tovix"},
                                                       {"owner", "mobile-apps"},
                                                       {"environment", "debug"},
                                                       {"build", "1.2.3(456)"}};
    EXPECT_EQ(tags, mandatory);

    ASSERT_TRUE(calls[9].tracerConfiguration);
    const auto& tracer = *calls[9].tracerConfiguration;
    EXPECT_EQ(tracer.serviceName, "tovix");
    EXPECT_TRUE(tracer.sendNetworkInfo);
    EXPECT_FALSE(tracer.bundleWithRUM);
    EXPECT_EQ(tracer.samplingRate, 100);
    // The same map is compared with the logger's tags and with the tracer's, so a tag added to one
    // side alone fails.
    EXPECT_EQ(tracer.globalTags, mandatory);
    ASSERT_TRUE(recorder->globalTracer());
    EXPECT_EQ(recorder->globalTracer()->configuration(), tracer);

    EXPECT_FALSE(reporter->shouldSendEvent());
    EXPECT_TRUE(reporter->breadCrumbs().empty());
    EXPECT_TRUE(reporter->errorsAllowedToReport().empty());
}

// With console printing on, a setVerbosityLevel call comes between initialize and buildLogger, so
// the logger sits at index 2 here and at index 1 in the creation test.
TEST_F(SystemMonitorReporterTest, PrintingToConsoleSetsVerbosityAndEcho) {
    auto reporter =
        SystemMonitorReporter::create(kToken, Reporter_::App::brelo, Reporter_::Environment::production, true,
                                      "[Brelo]", false, {}, recorder);
    const auto calls = recorder->calls();
    // Guards the indexes up to 2 used below; the calls after the logger are left unchecked.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].configuration->environment, "production");
    EXPECT_EQ(calls[0].configuration->serviceName, "brelo");
    EXPECT_EQ(calls[1].kind, Kind::setVerbosityLevel);
    EXPECT_EQ(calls[1].level, LogLevel::debug);
    ASSERT_EQ(calls[2].kind, Kind::buildLogger);
    EXPECT_TRUE(calls[2].loggerConfiguration->printLogsToConsole);
    EXPECT_EQ(calls[2].loggerConfiguration->consolePrefix, "[Brelo]");
}

// One row of the table: an event and its context, with the log level and the number of breadcrumbs
// expected. A row that expects no breadcrumb may leave the count to its default of 0.
struct EventCase {
    const char* name;
    std::string event;
    ContextDictionary context;
    std::optional<LogLevel> level; // the one entry logged, if any
    std::size_t breadCrumbs = 0;
};

TEST_F(SystemMonitorReporterTest, EventsToCalls) {
    // An entry needs the SystemLog family, a name that maps to a level, and an ErrorType held as
    // text that is among the enabled ones. The family "systemlog", or a boxed enum in place of the
    // string, logs nothing. A breadcrumb needs the Screen family and a viewed or tapped event;
    // "Screen.Scrolled" leaves none. The name inAppMessaingAcknowledged is matched with exactly
    // this spelling.
    const EventCase cases[] = {
        {"incorrect item count", "StatusLogIncorrectItemCount", systemLog("generic"), LogLevel::warn},
        {"headline truncation", "StatusLogHeadlineTruncation", systemLog("generic"), LogLevel::warn},
        {"no location", "StatusLogNoLocationAvailable", systemLog("generic"), LogLevel::warn},
        {"error", "StatusLogError", systemLog("generic"), LogLevel::error},
        {"info", "StatusLogInfo", systemLog("generic"), LogLevel::info},
        {"warning", "StatusLogWarning", systemLog("generic"), LogLevel::warn},
        {"in-app messaging", "inAppMessaingAcknowledged", systemLog("generic"), LogLevel::info},
        {"type not enabled", "StatusLogError", systemLog("network"), std::nullopt},
        {"custom type enabled", "StatusLogError", systemLog("player-stall"), LogLevel::error},
        {"no error type", "StatusLogError", ContextDictionary{{"EventFamilyNameKey", "SystemLog"}},
         std::nullopt},
        {"error type not text", "StatusLogError",
         ContextDictionary{{"EventFamilyNameKey", "SystemLog"},
                           {"ErrorType", AnyValue::box(SystemLogErrorType::PreDefined::generic)}},
         std::nullopt},
        {"not a severity", "StatusLogDebug", systemLog("generic"), std::nullopt},
        {"screen name in the system-log family", "Screen.Viewed", systemLog("generic"), std::nullopt},
        {"no family", "StatusLogError", ContextDictionary{{"ErrorType", "generic"}}, std::nullopt},
        {"family not text", "StatusLogError",
         ContextDictionary{{"EventFamilyNameKey", AnyValue::box(Event::family::systemLog)},
                           {"ErrorType", "generic"}},
         std::nullopt},
        {"family mis-cased", "StatusLogError",
         ContextDictionary{{"EventFamilyNameKey", "systemlog"}, {"ErrorType", "generic"}}, std::nullopt},
        {"other family", "StatusLogError",
         ContextDictionary{{"EventFamilyNameKey", "Media"}, {"ErrorType", "generic"}}, std::nullopt},
        {"screen viewed", "Screen.Viewed", screen(), std::nullopt, 1},
        {"item tapped", "Screen.ItemTapped", screen(), std::nullopt, 1},
        {"other screen name", "Screen.Scrolled", screen(), std::nullopt, 0},
        {"system-log name in the screen family", "StatusLogError", screen(), std::nullopt, 0},
    };
    for (const auto& c : cases) {
        // Adds the row's name to failures in this pass. A failing ASSERT in the loop ends the
        // whole test, so the rows after it are not run.
        SCOPED_TRACE(c.name);
        // Each row gets its own recorder and reporter, so enabled types, entries and breadcrumbs
        // do not carry over to the next row.
        auto log = std::make_shared<RemoteLogRecorder>();
        auto reporter = SystemMonitorReporter::create(
            kToken, Reporter_::App::tovix, Reporter_::Environment::debug, false, "p", true, {}, log);
        // The network type is not enabled here, which the "type not enabled" row relies on. The
        // result of customName is dereferenced unchecked, so the name has to be one it accepts.
        reporter->enableReporting(
            std::vector<SystemLogErrorType>{SystemLogErrorType(SystemLogErrorType::PreDefined::generic),
                                            SystemLogErrorType(SystemLogErrorType::PreDefined::profile),
                                            *SystemLogErrorType::customName("player-stall")});
        // Drops the calls recorded during creation, so the size checks below count only what
        // report() caused.
        log->clear();
        reporter->report(c.event, c.context);
        const auto calls = log->calls();
        if (c.level) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].kind, Kind::log);
            EXPECT_EQ(calls[0].logger, 1u);
            EXPECT_EQ(calls[0].level, c.level);
            EXPECT_FALSE(calls[0].error);
            EXPECT_EQ(calls[0].message, "Logout: validate user call returned error");
            // The expected attributes are generated after the report, so this holds only while the
            // device facts stay unchanged between the two: battery and accessibility values are
            // read anew each time.
            EXPECT_EQ(calls[0].attributes, reporter->mapper().generateLogwellAttributes(c.context));
        } else {
            EXPECT_TRUE(calls.empty());
        }
        const auto crumbs = reporter->breadCrumbs();
        // Ends the test on a wrong count, before crumbs[0] is read.
        ASSERT_EQ(crumbs.size(), c.breadCrumbs);
        if (c.breadCrumbs) {
            EXPECT_EQ(crumbs[0], (SystemMonitorReporter::BreadCrumb{c.event, "__"}));
        }
    }
}

// Walks one reporter through its changes of state with running totals, ending at 2 log entries and
// 3 breadcrumbs. A report added in the middle shifts the totals asserted after it.
TEST_F(SystemMonitorReporterTest, NothingIsKeptWhileSendingIsOff) {
    auto reporter = make();
    recorder->clear();
    reporter->report("Screen.Viewed", screen());
    reporter->report("StatusLogError", systemLog("generic"));
    EXPECT_TRUE(reporter->breadCrumbs().empty());

    // Opens sending without enabling a type. Breadcrumbs need only this, while log entries also
    // need their error type enabled, which is why the error reported below still leaves no entry.
    reporter->startSendingLogs();
    reporter->report("Screen.Viewed", screen());
    reporter->report("Screen.ItemTapped", screen());
    EXPECT_EQ(reporter->breadCrumbs(), (std::vector<SystemMonitorReporter::BreadCrumb>{
                                           {"Screen.Viewed", "__"}, {"Screen.ItemTapped", "__"}}));
    reporter->report("StatusLogError", systemLog("generic"));
    EXPECT_TRUE(recorder->logs().empty()) << "no type enabled";

    reporter->suspendSendingLogs();
    reporter->report("Screen.Viewed", screen());
    // The view reported while suspended is not added, and the two breadcrumbs gathered earlier
    // survive the suspension.
    EXPECT_EQ(reporter->breadCrumbs().size(), 2u);

    // Enabling a type turns sending on; what was dropped before never comes.
    reporter->enableReporting(SystemLogErrorType(SystemLogErrorType::PreDefined::generic));
    EXPECT_TRUE(reporter->shouldSendEvent());
    EXPECT_TRUE(recorder->logs().empty());
    reporter->report("StatusLogError", systemLog("generic"));
    EXPECT_EQ(recorder->logs().size(), 1u);

    // Suspended with the type still enabled: the entry is dropped at the door, not kept.
    reporter->suspendSendingLogs();
    reporter->report("StatusLogError", systemLog("generic"));
    EXPECT_EQ(recorder->logs().size(), 1u);
    reporter->startSendingLogs();
    EXPECT_EQ(recorder->logs().size(), 1u);
    reporter->report("StatusLogError", systemLog("generic"));
    EXPECT_EQ(recorder->logs().size(), 2u);

    // Disabling the last type leaves sending on, and the type's events out.
    reporter->disableReporting(SystemLogErrorType(SystemLogErrorType::PreDefined::generic));
    EXPECT_TRUE(reporter->shouldSendEvent());
    EXPECT_TRUE(reporter->errorsAllowedToReport().empty());
    reporter->report("StatusLogError", systemLog("generic"));
    EXPECT_EQ(recorder->logs().size(), 2u);
    reporter->report("Screen.Viewed", screen());
    // The two earlier breadcrumbs plus this one: they do not depend on an enabled error type.
    EXPECT_EQ(reporter->breadCrumbs().size(), 3u);
}

// The enabled types behave as a set of names: enabling profile twice leaves it there once, and
// disabling generic, which was not enabled, removes nothing. Enabling and disabling take either
// one type or a vector of them.
TEST_F(SystemMonitorReporterTest, EnablingAndDisablingSets) {
    auto reporter = make();
    const std::vector<SystemLogErrorType> both{SystemLogErrorType(SystemLogErrorType::PreDefined::profile),
                                               SystemLogErrorType(SystemLogErrorType::PreDefined::network)};
    reporter->enableReporting(both);
    reporter->enableReporting(both[0]);
    EXPECT_EQ(reporter->errorsAllowedToReport(), (std::set<std::string>{"profile", "network"}));
    reporter->disableReporting(SystemLogErrorType(SystemLogErrorType::PreDefined::generic));
    EXPECT_EQ(reporter->errorsAllowedToReport().size(), 2u);
    reporter->disableReporting(both);
    EXPECT_TRUE(reporter->errorsAllowedToReport().empty());
    EXPECT_TRUE(reporter->valid("anything at all"));
    // The lookup goes by the exact raw text, here spelled "pushNotificaion". The usual spelling
    // finds no family, so correcting the literal changes the result.
    EXPECT_EQ(reporter->eventFamily("pushNotificaion"), Event::family::pushNotification);
    EXPECT_FALSE(reporter->eventFamily("pushNotification"));
}

// Equal contexts are reported before and after the device facts change, so a difference between
// the entries comes from facts read at report time. The battery level is turned into a percentage
// with one decimal: 0.85 becomes "85.0" and 0.5 becomes "50.0".
TEST_F(SystemMonitorReporterTest, EntriesCarryTheBatteryAndAccessibilityOfTheirMoment) {
    auto reporter = make();
    reporter->enableReporting(SystemLogErrorType(SystemLogErrorType::PreDefined::generic));
    reporter->report("StatusLogError", systemLog("generic"));
    auto facts = test_support::sampleDevice();
    facts.batteryLevel = 0.5f;
    facts.batteryState = platform::BatteryState::unplugged;
    facts.accessibility.voiceOverRunning = true;
    facts.name = "renamed";
    device.set(facts);
    reporter->report("StatusLogError", systemLog("generic"));
    const auto logs = recorder->logs();
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0].attributes.at("battery_info")["battery_level"], "85.0");
    EXPECT_EQ(logs[1].attributes.at("battery_info")["battery_level"], "50.0");
    EXPECT_EQ(logs[0].attributes.at("accessibility_info")["voiceover_running"], "false");
    EXPECT_EQ(logs[1].attributes.at("accessibility_info")["voiceover_running"], "true");
    // The device record stays the one taken at creation.
    const auto calls = recorder->calls();
    // Index 2 is the device_info attribute added at creation, since the recorder is not cleared in
    // this test; the later rename does not reach it.
    EXPECT_EQ(calls[2].value["device_name"], "Kim's phone");
}

// Six threads share one reporter, each posting 150 warnings and 150 screen views, so 900 of each
// must arrive. Order is checked within a thread only; entries of different threads may interleave
// freely.
TEST_F(SystemMonitorReporterTest, ConcurrentReportsLoseAndReorderNothingPerPoster) {
    auto reporter = make();
    reporter->enableReporting(SystemLogErrorType(SystemLogErrorType::PreDefined::generic));
    constexpr int kThreads = 6;
    constexpr int kEach = 150;
    std::vector<std::thread> threads;
    // The lambda copies t because the loop goes on changing it while threads run. The rest is
    // captured by reference, which holds because the threads are joined before those locals go
    // away.
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                auto context = systemLog("generic");
                // The message encodes the thread and its position, so entry 42 of thread 3 reads
                // "3:42" and can be checked after the join.
                context.set("ErrorMessage", std::to_string(t) + ":" + std::to_string(i));
                reporter->report("StatusLogWarning", context);
                reporter->report("Screen.Viewed", screen());
                // True at 0, 50 and 100, so each thread makes these state changes three times
                // while others post. They add a type and keep sending on, so no report may be lost
                // because of them.
                if (i % 50 == 0) {
                    reporter->enableReporting(SystemLogErrorType(SystemLogErrorType::PreDefined::network));
                    reporter->startSendingLogs();
                }
            }
        });
    for (auto& thread : threads)
        thread.join();
    const auto logs = recorder->logs();
    ASSERT_EQ(logs.size(), static_cast<std::size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const auto& log : logs) {
        const auto colon = log.message.find(':');
        const int t = std::stoi(log.message.substr(0, colon));
        const int i = std::stoi(log.message.substr(colon + 1));
        EXPECT_EQ(i, next[t]) << "poster " << t;
        // Taking the next number from the entry just read, instead of counting up, keeps one gap
        // from failing all later entries: if 41 is missing, 42 fails and 43 passes again.
        next[t] = i + 1;
    }
    // The screen events carry no thread number, so only their total is checked.
    EXPECT_EQ(reporter->breadCrumbs().size(), static_cast<std::size_t>(kThreads * kEach));
}

// Uses the create overload that takes settings and no recorder, so the entry travels over HTTP.
// The server is declared before the reporter and therefore outlives the test's handle on it.
TEST_F(SystemMonitorReporterTest, SettingsMakeAnHttpReporterThatPostsEntries) {
    testing::LoopbackServer server;
    // The route is the base URL set below plus "/logs", the suffix under which entries are posted.
    server.route("POST", "/collect/remotelog/logs", testing::ScriptedResponse::text(200, "{}"));
    SystemMonitorSettings s;
    s.clientToken = kToken;
    s.environment = SystemMonitorEnvironment::staging;
    s.collectorBaseURL = server.url("/collect/remotelog");
    // Replaces the fixture's default settings, which current() on the next line would otherwise
    // return.
    test_support::SettingsScope scope(s);
    auto reporter = SystemMonitorReporter::create(Reporter_::App::tovix, SystemMonitorSettings::current());
    reporter->enableReporting(SystemLogErrorType(SystemLogErrorType::PreDefined::profile));
    auto context = systemLog("profile");
    context.set("AdditionalTags", AnyMap{{"event", "Logout"}});
    reporter->report("StatusLogError", context);
    // The first request is read right after this, so it has to have arrived.
    ASSERT_TRUE(server.waitForRequests(1));
    const auto request = server.requests()[0];
    EXPECT_EQ(request.header("Logwell-Client-Token"), kToken);
    auto body = OrderedJson::parse(request.body);
    ASSERT_TRUE(body.is_array());
    // A single report is still posted as a JSON array, here with one element.
    ASSERT_EQ(body.size(), 1u);
    const auto& entry = body[0];
    EXPECT_EQ(entry["status"], "error");
    EXPECT_EQ(entry["message"], "Logout: validate user call returned error");
    EXPECT_EQ(entry["service"], "tovix");
    EXPECT_EQ(entry["env"], "staging");
    EXPECT_EQ(entry["tags"]["build"], "1.2.3(456)");
    // The sample device's locale, en_CA, is reduced to its language.
    EXPECT_EQ(entry["attributes"]["device_info"]["device_locale"], "en");
    EXPECT_EQ(entry["attributes"]["application_info"]["appId"], "com.velk.tovix");
    EXPECT_EQ(entry["attributes"]["battery_info"]["battery_level"], "85.0");
    EXPECT_EQ(entry["attributes"]["error_info"]["error_code"], "-1");
    EXPECT_EQ(entry["attributes"]["event_info"]["event_source"], "iOS");
    EXPECT_EQ(entry["attributes"]["additional_tags"], (OrderedJson{{"event", "Logout"}}));
    // Checked for presence only; the test does not pin down the content.
    EXPECT_TRUE(entry.contains("network"));
}

TEST(SystemMonitorSettingsTest, DefaultsAndEnvironment) {
    const SystemMonitorSettings defaults;
    EXPECT_EQ(defaults.environment, SystemMonitorEnvironment::debug);
    EXPECT_EQ(defaults.clientToken.size(), 35u);
    EXPECT_EQ(defaults.clientToken.substr(0, 3), "pub");
    EXPECT_EQ(defaults.collectorBaseURL, platform::remotelog::HTTPRemoteLogClient::defaultCollectorBaseURL);

    // The variables come from this list instead of the process environment, so the result does not
    // depend on the machine. The URLs are only compared as text.
    const platform::FixedEnvironment environment(
        {{"VELK_SYSTEM_MONITOR_TOKEN", kToken},
         {"VELK_SYSTEM_MONITOR_ENVIRONMENT", "production"},
         {"VELK_SYSTEM_MONITOR_COLLECTOR_URL", "http://127.0.0.1:9/c"},
         {"VELK_CRASH_REPORTER_URL", "http://127.0.0.1:9/d"}});
    const auto read = SystemMonitorSettings::fromEnvironment(environment);
    EXPECT_EQ(read.clientToken, kToken);
    EXPECT_EQ(read.environment, SystemMonitorEnvironment::production);
    EXPECT_EQ(read.collectorBaseURL, "http://127.0.0.1:9/c");
    EXPECT_EQ(read.crashReporterBaseURL, "http://127.0.0.1:9/d");

    // Environment names are matched case-sensitively: "production" is read above, while
    // "Production" is not recognized and leaves the default, debug.
    const platform::FixedEnvironment odd(
        {{"VELK_SYSTEM_MONITOR_ENVIRONMENT", "Production"}, {"VELK_SYSTEM_MONITOR_TOKEN", ""}});
    const auto kept = SystemMonitorSettings::fromEnvironment(odd);
    EXPECT_EQ(kept.environment, SystemMonitorEnvironment::debug);
    EXPECT_EQ(kept.clientToken, defaults.clientToken);
}

} // namespace
} // namespace analytics
