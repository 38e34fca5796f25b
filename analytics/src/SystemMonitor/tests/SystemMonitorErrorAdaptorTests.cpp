#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <thread>

#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorReporter.hpp"
#include "analytics/src/SystemMonitor/tests/support/SystemMonitorScopes.hpp"
#include "analytics/src/SystemMonitorErrorAdaptor/SystemMonitorErrorAdaptor.hpp"
#include "platform/net/URLError.hpp"
#include "platform/vendor/crashreporter/CrashReporter.hpp"
#include "platform/vendor/crashreporter/tests/ScopedCrashReporter.hpp"
#include "platform/vendor/remotelog/RemoteLogRecorder.hpp"

namespace analytics {
namespace {

using platform::AnyMap;
using platform::remotelog::LogLevel;
using platform::remotelog::RemoteLogRecorder;

// One ordered trail of what the crash reporter and the reporters saw.
struct Trail {
    mutable std::mutex mutex;
    std::vector<std::string> steps;
    std::vector<std::pair<std::string, ContextDictionary>> events;
    void add(std::string step) {
        std::lock_guard lock(mutex);
        steps.push_back(std::move(step));
    }
    std::vector<std::string> all() const {
        std::lock_guard lock(mutex);
        return steps;
    }
};

class TrailCrashReporter final : public platform::crashreporter::CrashReporter {
public:
    explicit TrailCrashReporter(std::shared_ptr<Trail> trail) : trail_(std::move(trail)) {}
    void record(const platform::Error& error) override {
        trail_->add("non-fatal " + error.domain() + " " + std::to_string(error.code()));
        recorder.record(error);
    }
    platform::crashreporter::CrashReporterRecorder recorder;

private:
    std::shared_ptr<Trail> trail_;
};

class TrailReporter final : public Reporter {
public:
    explicit TrailReporter(std::shared_ptr<Trail> trail) : trail_(std::move(trail)) {}
    std::function<void(const std::string&)> onReport;
    void report(const std::string& event, const ContextDictionary& context) override {
        {
            std::lock_guard lock(trail_->mutex);
            trail_->steps.push_back("event " + event);
            trail_->events.emplace_back(event, context);
        }
        if (onReport)
            onReport(event);
    }
    bool valid(const std::string&) const override { return true; }

private:
    std::shared_ptr<Trail> trail_;
};

class AdaptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        reporter_.emplace(platform::crashreporter::tests::scopedCrashReporter(crash));
        listener = EventListener::create({events}, nullptr);
    }
    void TearDown() override {
        listener.reset();
        reporter_.reset();
    }
    std::optional<platform::crashreporter::tests::ScopedCrashReporter> reporter_;
    std::pair<std::string, ContextDictionary> onlyEvent() const {
        std::lock_guard lock(trail->mutex);
        EXPECT_EQ(trail->events.size(), 1u);
        return trail->events.empty() ? std::pair<std::string, ContextDictionary>{} : trail->events[0];
    }

    std::shared_ptr<Trail> trail = std::make_shared<Trail>();
    std::shared_ptr<TrailCrashReporter> crash = std::make_shared<TrailCrashReporter>(trail);
    std::shared_ptr<TrailReporter> events = std::make_shared<TrailReporter>(trail);
    std::shared_ptr<EventListener> listener;
    const SystemLogErrorType profile{SystemLogErrorType::PreDefined::profile};
    const SystemLogErrorType generic{SystemLogErrorType::PreDefined::generic};
};

const SystemLogReportableError failure(platform::Error::make("com.velk.tovix.UserManager", -1,
                                                             {{"reason", "expired"}, {"attempts", 3}}));

TEST_F(AdaptorTest, TheOperationsRecordNonFatalsAsAskedAndAlwaysBeforeTheEvent) {
    struct Case {
        const char* name;
        std::function<void()> call;
        bool nonFatal;
        std::string event;
        // What the event carries: the given message (else the localized description), type and tags.
        std::optional<std::string> message;
        std::string type;
        bool tagged;
    };
    const TextDictionary tags{
        {"event", "Player"}, {"sdk_call_context", "playNextQualityVideo"}, {"user_logged_out", "false"}};
    const Case cases[] = {
        {"with message, no non-fatal",
         [&] { failure.reportToSystemMonitor(Event::systemLog::Error, false, "m", generic, tags); }, false,
         "StatusLogError", "m", "generic", true},
        {"with message and non-fatal",
         [&] { failure.reportToSystemMonitor(Event::systemLog::Error, true, "m", generic, tags); }, true,
         "StatusLogError", "m", "generic", true},
        {"type only, no non-fatal",
         [&] { failure.reportToSystemMonitor(Event::systemLog::Info, profile, false); }, false,
         "StatusLogInfo", std::nullopt, "profile", false},
        {"type only, non-fatal",
         [&] { failure.reportToSystemMonitor(Event::systemLog::Warning, profile, true); }, true,
         "StatusLogWarning", std::nullopt, "profile", false},
        {"and crashbox",
         [&] { failure.reportToSystemMonitorAndCrashbox(Event::systemLog::Warning, profile); }, true,
         "StatusLogWarning", std::nullopt, "profile", false},
        {"and crashbox with message",
         [&] {
             failure.reportToSystemMonitorAndCrashbox(Event::systemLog::InAppMessagingAcknowledged, "m",
                                                      profile, tags);
         },
         true, "inAppMessaingAcknowledged", "m", "profile", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(trail->mutex);
            trail->steps.clear();
            trail->events.clear();
        }
        crash->recorder.clear();
        c.call();
        std::vector<std::string> expected;
        if (c.nonFatal)
            expected.push_back("non-fatal com.velk.tovix.UserManager -1");
        expected.push_back("event " + c.event);
        EXPECT_EQ(trail->all(), expected);
        if (c.nonFatal) {
            const auto records = crash->recorder.records();
            ASSERT_EQ(records.size(), 1u);
            // The error object as it is: its user info unchanged.
            EXPECT_EQ(records[0].userInfo, (AnyMap{{"reason", "expired"}, {"attempts", 3}}));
        }
        const auto [name, context] = onlyEvent();
        EXPECT_EQ(contextString(context, "ErrorMessage"),
                  c.message.value_or(failure.systemLogError().localizedDescription()));
        EXPECT_EQ(contextString(context, "ErrorType"), c.type);
        AnyMap expectedTags;
        if (c.tagged)
            for (const auto& [k, v] : tags)
                expectedTags.set(k, v);
        EXPECT_EQ(contextMap(context, "AdditionalTags"), expectedTags);
    }
}

TEST_F(AdaptorTest, NonFatalAloneEmitsNothing) {
    failure.reportNonFatalToCrashbox();
    EXPECT_EQ(trail->all(), (std::vector<std::string>{"non-fatal com.velk.tovix.UserManager -1"}));
}

TEST_F(AdaptorTest, TheEventCarriesTheErrorsContext) {
    failure.reportToSystemMonitorAndCrashbox(Event::systemLog::Error, profile);
    const auto [name, context] = onlyEvent();
    EXPECT_EQ(name, "StatusLogError");
    EXPECT_EQ(contextString(context, "EventFamilyNameKey"), "SystemLog");
    EXPECT_EQ(contextString(context, "ErrorMessage"), failure.systemLogError().localizedDescription());
    EXPECT_EQ(contextString(context, "ErrorCode"), "-1");
    EXPECT_EQ(contextString(context, "Domain"), "com.velk.tovix.UserManager");
    EXPECT_EQ(contextString(context, "ErrorType"), "profile");
    EXPECT_EQ(contextMap(context, "AdditionalTags"), AnyMap{});
    EXPECT_EQ(contextMap(context, "Info"), (AnyMap{{"attempts", "_"}, {"reason", "expired"}}));
    EXPECT_EQ(contextString(context, "Description"), errorObjectDescription(failure.systemLogError()));
}

// What goes to a log carries no secret: URLs in the copied user info are redacted.
TEST_F(AdaptorTest, URLsInTheUserInfoAreRedactedInEveryCopy) {
    const auto url = *platform::Url::parse("https://user:pass@h.test/p?apikey=k&page=2");
    const SystemLogReportableError timedOut(platform::net::URLError(platform::net::URLError::timedOut, url));
    timedOut.reportToSystemMonitorAndCrashbox(Event::systemLog::Error, generic);
    const std::string redacted = "https://REDACTED@h.test/p?apikey=REDACTED&page=2";

    const auto [name, context] = onlyEvent();
    const AnyMap info = contextMap(context, "Info").value_or(AnyMap{});
    EXPECT_EQ(info[platform::net::kErrorFailingURLStringKey].asString(), redacted);
    EXPECT_EQ(contextString(context, "ErrorMessage"), "The request timed out.");
    EXPECT_EQ(contextString(context, "Domain"), "NSURLErrorDomain");
    EXPECT_EQ(contextString(context, "ErrorCode"), "-1001");

    const auto records = crash->recorder.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].domain, "NSURLErrorDomain");
    EXPECT_EQ(records[0].userInfo[platform::net::kErrorFailingURLStringKey].asString(), redacted);
    const auto* boxed = records[0].userInfo[platform::net::kErrorFailingURLKey].asPtr<platform::Url>();
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->absoluteString(), redacted);
    const auto built = systemLogContext(timedOut.systemLogError(), generic).info();
    EXPECT_EQ(built.at(platform::net::kErrorFailingURLStringKey), redacted);
}

TEST_F(AdaptorTest, ContextBuilders) {
    const auto plain = systemLogContext(failure.systemLogError(), generic);
    EXPECT_EQ(plain.errorMessage(), failure.systemLogError().localizedDescription());
    EXPECT_TRUE(plain.additionalTags().empty());
    EXPECT_EQ(plain.errorType(), generic);
    const auto made =
        makeSystemLogContext(failure.systemLogError(), "Profile Deeplink: Deeplinking returned error",
                             profile, {{"event", "Deeplinking"}});
    EXPECT_EQ(made.errorMessage(), "Profile Deeplink: Deeplinking returned error");
    EXPECT_EQ(made.additionalTags(), (TextDictionary{{"event", "Deeplinking"}}));
    EXPECT_EQ(made.info(), (TextDictionary{{"attempts", "_"}, {"reason", "expired"}}));
    EXPECT_EQ(made.errorCode(), "-1");
}

// The road of the application: an error reported from inside a reporter reaches the
// system monitor inline, on the delivering thread, and the post returns.
TEST_F(AdaptorTest, AnErrorReportedFromInsideAReporterReachesTheSystemMonitorInline) {
    test_support::DeviceScope device;
    test_support::MainBundleScope bundle(test_support::sampleInfo());
    test_support::SettingsScope settings;
    auto log = std::make_shared<RemoteLogRecorder>();
    auto monitor =
        SystemMonitorReporter::create("pub0123456789abcdef0123456789abcdef", SystemMonitorApp::tovix,
                                      SystemMonitorEnvironment::debug, false, "p", true, {}, log);
    monitor->enableReporting(profile);
    std::thread::id deliveredOn;
    events->onReport = [&](const std::string& event) {
        if (event == "Screen.Viewed") {
            deliveredOn = std::this_thread::get_id();
            const SystemLogReportableError nested(platform::Error::make("com.velk.tovix.Deeplink", 7));
            nested.reportToSystemMonitor(Event::systemLog::Error, true,
                                         "Profile Deeplink: Deeplinking returned error", profile,
                                         {{"event", "Deeplinking"}});
        }
    };
    listener->addReporter(monitor);

    AnalyticsEmitter::emitAnalyticsEvent("Screen.Viewed",
                                         ContextDictionary{{"EventFamilyNameKey", "Screen"}});
    // The post has waited for its delivery, the nested one included.
    EXPECT_EQ(trail->all(),
              (std::vector<std::string>{"event Screen.Viewed", "non-fatal com.velk.tovix.Deeplink 7",
                                        "event StatusLogError"}));
    const auto logs = log->logs();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].level, LogLevel::error);
    EXPECT_EQ(logs[0].message, "Profile Deeplink: Deeplinking returned error");
    EXPECT_EQ(logs[0].attributes.at("additional_tags"),
              (platform::json::OrderedJson{{"event", "Deeplinking"}}));
    EXPECT_EQ(monitor->breadCrumbs(),
              (std::vector<SystemMonitorReporter::BreadCrumb>{{"Screen.Viewed", "__"}}));
    EXPECT_NE(deliveredOn, std::this_thread::get_id());
}

// A client whose logger posts an analytics event while it logs: the event comes back into the
// system monitor inline, while its own report is still on the stack.
class EchoingClient final : public platform::remotelog::RemoteLogClient {
public:
    RemoteLogRecorder recorder;
    void initialize(const platform::remotelog::AppContext& a, platform::remotelog::TrackingConsent c,
                    const platform::remotelog::Configuration& k) override {
        recorder.initialize(a, c, k);
    }
    void setVerbosityLevel(std::optional<LogLevel> level) override { recorder.setVerbosityLevel(level); }
    std::shared_ptr<platform::remotelog::Logger>
    buildLogger(const platform::remotelog::LoggerConfiguration& configuration) override {
        return std::make_shared<EchoingLogger>(recorder.buildLogger(configuration));
    }
    std::shared_ptr<platform::remotelog::Tracer>
    initializeTracer(const platform::remotelog::TracerConfiguration& configuration) override {
        return recorder.initializeTracer(configuration);
    }
    void setGlobalTracer(std::shared_ptr<platform::remotelog::Tracer> tracer) override {
        recorder.setGlobalTracer(std::move(tracer));
    }
    std::shared_ptr<platform::remotelog::Tracer> globalTracer() const override {
        return recorder.globalTracer();
    }

private:
    class EchoingLogger final : public platform::remotelog::Logger {
    public:
        explicit EchoingLogger(std::shared_ptr<platform::remotelog::Logger> inner)
            : inner_(std::move(inner)) {}
        void addAttribute(const std::string& key, platform::remotelog::Encodable value) override {
            inner_->addAttribute(key, std::move(value));
        }
        void addTag(const std::string& key, const std::string& value) override { inner_->addTag(key, value); }
        void log(LogLevel level, const std::string& message, const std::optional<platform::Error>& error,
                 const platform::remotelog::Attributes& attributes) override {
            AnalyticsEmitter::emitAnalyticsEvent("Screen.ItemTapped",
                                                 ContextDictionary{{"EventFamilyNameKey", "Screen"}});
            inner_->log(level, message, error, attributes);
        }

    private:
        std::shared_ptr<platform::remotelog::Logger> inner_;
    };
};

TEST_F(AdaptorTest, AnEventPostedWhileTheMonitorLogsComesBackIntoItWithoutWaiting) {
    test_support::DeviceScope device;
    test_support::SettingsScope settings;
    auto client = std::make_shared<EchoingClient>();
    auto monitor =
        SystemMonitorReporter::create("pub0123456789abcdef0123456789abcdef", SystemMonitorApp::tovix,
                                      SystemMonitorEnvironment::debug, false, "p", true, {}, client);
    monitor->enableReporting(generic);
    listener->addReporter(monitor);
    const SystemLogReportableError e(platform::Error::make("D", 1));
    e.reportToSystemMonitor(Event::systemLog::Error, generic, false);
    EXPECT_EQ(monitor->breadCrumbs(),
              (std::vector<SystemMonitorReporter::BreadCrumb>{{"Screen.ItemTapped", "__"}}));
    EXPECT_EQ(client->recorder.logs().size(), 1u);
    EXPECT_EQ(trail->all(), (std::vector<std::string>{"event StatusLogError", "event Screen.ItemTapped"}));
}

TEST_F(AdaptorTest, ReportsFromSeveralThreadsAllArriveInOrderPerPoster) {
    test_support::DeviceScope device;
    test_support::SettingsScope settings;
    auto log = std::make_shared<RemoteLogRecorder>();
    auto monitor =
        SystemMonitorReporter::create("pub0123456789abcdef0123456789abcdef", SystemMonitorApp::tovix,
                                      SystemMonitorEnvironment::debug, false, "p", true, {}, log);
    monitor->enableReporting(generic);
    listener->addReporter(monitor);
    constexpr int kThreads = 4;
    constexpr int kEach = 60;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                const SystemLogReportableError e(platform::Error::make("poster", t));
                e.reportToSystemMonitor(Event::systemLog::Warning, false,
                                        std::to_string(t) + ":" + std::to_string(i), generic, {});
            }
        });
    for (auto& thread : threads)
        thread.join();
    const auto logs = log->logs();
    ASSERT_EQ(logs.size(), static_cast<std::size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const auto& entry : logs) {
        const auto colon = entry.message.find(':');
        const int t = std::stoi(entry.message.substr(0, colon));
        EXPECT_EQ(std::stoi(entry.message.substr(colon + 1)), next[t]);
        ++next[t];
    }
}

} // namespace
} // namespace analytics
