// The legacy caption service against files served on 127.0.0.1: fetching WebVTT and legacy XML
// captions, the report to the delegate, the show and hide timing under the manual clock (both
// modes), stopping, and the failures with their console lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Clock.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionService.hpp"
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionSettings.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace tovix;

// Records what the service tells it, with the clock's time; shows cues unless told not to.
class RecordingDelegate : public TXCaptionServiceDelegate,
                          public TXCaptionServiceDelegateDisplay,
                          public TXCaptionServiceDelegateHide {
public:
    // The required callback. The report keeps a strong reference to the service, which makes no
    // ownership cycle because the service holds its delegate weakly.
    void captionService(const std::shared_ptr<TXCaptionService>& service, bool exist,
                        const std::optional<platform::Url>& url) override {
        reports.push_back({service, exist, url});
    }
    // Each event copies the text and the time at the moment of the call, so a test can later check
    // when it came and not only that it came.
    void display(const TXCaptionPtr& caption) override { events.push_back({"show", caption->text, now()}); }
    void hide(const TXCaptionPtr& caption) override { events.push_back({"hide", caption->text, now()}); }

    struct Report {
        std::shared_ptr<TXCaptionService> service;
        bool exist;
        std::optional<platform::Url> url;
    };
    // One call to display or hide. The kind is "show" or "hide", and the text stays optional as in
    // the caption, so a cue with no text differs from one with an empty text.
    struct Event {
        std::string kind;
        std::optional<std::string> text;
        double at;
    };
    // Reads the shared clock, the one the tests move with advance(), so event times can be
    // subtracted from each other exactly.
    static double now() { return platform::Clock::shared()->monotonicNow(); }
    std::vector<Report> reports;
    std::vector<Event> events;
};

// Only the required part: nothing is shown, so no hide timer ever runs.
class ReportOnlyDelegate : public TXCaptionServiceDelegate {
public:
    // Implements neither the display nor the hide interface, so the service has to cope with a
    // delegate that offers only the report.
    void captionService(const std::shared_ptr<TXCaptionService>&, bool exist, const std::optional<platform::Url>&) override {
        reports.push_back(exist);
    }
    std::vector<bool> reports;
};

// Neither text contains the other, so the file is not live. The gap between the cues, 12 to 15,
// lets a test start at 11.0, inside the first cue, and still wait for the second.
const std::string kTwoCues = "WEBVTT\n\n00:00:10.000 --> 00:00:12.000\nFirst\n\n00:00:15.000 --> 00:00:16.000\nSecond\n\n";
// The same two cues at the end of a roll-up: each cue repeats the one before it.
const std::string kRollUp = "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\na\n\n00:00:03.000 --> 00:00:04.000\na b\n\n"
                            "00:00:05.000 --> 00:00:06.000\na b c\n\n00:00:07.000 --> 00:00:08.000\na b c d\n\n"
                            "00:00:10.000 --> 00:00:12.000\na b c d e\n\n00:00:15.000 --> 00:00:16.000\na b c d e f\n\n";
// Three cues contain the one before them ("a b", "a b c", "a b c d"). "new" breaks the chain,
// which leaves the count one short of the four that make captions live.
const std::string kThreeRollUps = "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\na\n\n00:00:03.000 --> 00:00:04.000\na b\n\n"
                                  "00:00:05.000 --> 00:00:06.000\na b c\n\n00:00:07.000 --> 00:00:08.000\na b c d\n\n"
                                  "00:00:10.000 --> 00:00:12.000\nnew\n\n";

// Gives every test its own loopback server and recording delegate, and points the legacy caption
// address at that server.
class CaptionServiceTest : public testing::MainQueueTest {
protected:
    // The base class sets up first. The settings are process-wide, so they are set for each test
    // with the address of that test's server.
    void SetUp() override {
        MainQueueTest::SetUp();
        TXCaptionSettings settings;
        settings.legacyCaptionsBaseUrl = server.url("/tovix/captions/");
        TXCaptionSettings::setCurrent(settings);
    }
    // Puts the default settings back, so no later test reads the address of a server that is gone.
    void TearDown() override {
        TXCaptionSettings::setCurrent({});
        MainQueueTest::TearDown();
    }
    // The text must be a valid URL, because the parse result is dereferenced unchecked.
    static platform::Url url(const std::string& text) { return *platform::Url::parse(text); }
    // Loads and waits for the report (a fetch blocks its queue in a wait, so the report is what
    // tells that loading ended); without one expected, until the loading queue is done.
    void load(const std::shared_ptr<TXCaptionService>& service, const std::optional<platform::Url>& at,
              bool reported = true) {
        // Counts the reports already there, so that a second load through the same delegate waits
        // for a new report and is not satisfied by an old one.
        const auto before = delegate ? delegate->reports.size() : 0;
        service->loadCaptionsForUrl(at);
        // A failed ASSERT returns from this helper only. The calling test goes on, so its own
        // checks must still hold up without a report.
        if (reported)
            ASSERT_TRUE(runUntil([&] { return delegate && delegate->reports.size() > before; }));
        else
            ASSERT_TRUE(runUntil([] { return platform::dispatch::diagnostics::busyBlocks() == 0; }));
        runUntilIdle();
    }
    // Serves the file, then loads it and returns the service once the report has arrived. The
    // route and the delegate are in place before the load starts, since the fetch needs the one
    // and the report the other.
    std::shared_ptr<TXCaptionService> loaded(const std::string& file, const std::string& path = "/subs/ep.vtt") {
        server.route("GET", path, testing::ScriptedResponse::text(200, file));
        auto service = TXCaptionService::create();
        service->setDelegate(delegate);
        load(service, url(server.url(path)));
        return service;
    }

    testing::LoopbackServer server;
    // The fixture is the owner that keeps the delegate alive, as the service does not. Resetting
    // this pointer is how a test makes the delegate vanish.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(CaptionServiceTest, AWebVttFileIsReportedOnceWithItsUrl) {
    auto service = loaded(kTwoCues);
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_EQ(delegate->reports[0].service, service);
    EXPECT_TRUE(delegate->reports[0].exist);
    EXPECT_EQ(delegate->reports[0].url->absoluteString(), server.url("/subs/ep.vtt"));
    EXPECT_EQ(service->captions().size(), 2u);
    EXPECT_FALSE(service->isLive());
    // unused
    EXPECT_TRUE(delegate->events.empty());
}

TEST_F(CaptionServiceTest, UpperCaseExtensionsCount) {
    auto service = loaded(kTwoCues, "/subs/EP.VTT");
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_TRUE(delegate->reports[0].exist);
}

// The line breaks between the titles are character data too and would end up in the next cue. The
// parser removes line breaks first and only then turns "|" into one, so "Hi|there" becomes two
// lines and the stray breaks vanish.
TEST_F(CaptionServiceTest, LegacyXmlIsFetchedFromTheCaptionServerByItsName) {
    server.route("GET", "/tovix/captions/ZW1001A001S00.xml",
                 testing::ScriptedResponse::text(
                     200, "<tt>\n<title start=\"00:00:01.00\" end=\"00:00:02.50\">Hi|there</title>\n"
                          "<title start=\"00:00:03.00\" end=\"00:00:04.00\">\xC2\xA3</title>\n</tt>"));
    auto service = TXCaptionService::create();
    service->setDelegate(delegate);
    testing::internal::CaptureStderr();
    load(service, url("https://media.test/vod/_definst_/ZW1001A001S00.xml"));
    const auto console = testing::internal::GetCapturedStderr();
    // Compared whole, so nothing else may be written to the console during a successful load.
    EXPECT_EQ(console, "Loaded 2 XML captions\n");
    ASSERT_EQ(service->captions().size(), 2u);
    EXPECT_EQ(service->captions()[0]->text, "Hi\nthere");
    EXPECT_EQ(service->captions()[1]->text, "\xE2\x99\xAB");
    EXPECT_FALSE(service->isLive());
    ASSERT_EQ(delegate->reports.size(), 1u);
    EXPECT_TRUE(delegate->reports[0].exist);
    // The report carries the URL the caller asked for, not the caption server address the file was
    // fetched from.
    EXPECT_EQ(delegate->reports[0].url->absoluteString(), "https://media.test/vod/_definst_/ZW1001A001S00.xml");
}

// What follows the last "_definst_/" is the name: with two markers "X1.mp4.xml" remains, not
// "b/_definst_/X1.mp4.xml". Slashes in the name are written as "%2F", so "../../secret.xml" stays
// one segment below the base address.
TEST_F(CaptionServiceTest, TheLegacyNameIsOnePathSegment) {
    const std::string base = server.url("/tovix/captions/");
    EXPECT_EQ(TXCaptionService::legacyCaptionsUrlText("https://m.test/vod/_definst_/ZW1001A001S00.xml"),
              base + "ZW1001A001S00.xml");
    EXPECT_EQ(TXCaptionService::legacyCaptionsUrlText("https://m.test/a/_definst_/b/_definst_/X1.mp4.xml"),
              base + "X1.mp4.xml");
    EXPECT_EQ(TXCaptionService::legacyCaptionsUrlText("https://m.test/vod/_definst_/../../secret.xml"),
              base + "..%2F..%2Fsecret.xml");
}

// The file is held by pointer to one of the constants above, which live as long as the program.
struct LiveCase {
    const char* name;
    const std::string* file;
    bool live;
};
// gtest finds this by argument lookup and prints the case name in place of the raw bytes of the
// struct.
void PrintTo(const LiveCase& c, std::ostream* os) { *os << c.name; }
class LiveDetection : public CaptionServiceTest, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(LiveDetection, NeedsFourRollUps) {
    EXPECT_EQ(loaded(*GetParam().file)->isLive(), GetParam().live);
}

// Four hits are needed: kRollUp has five, as each of its cues after the first contains the one
// before, kThreeRollUps has three and kTwoCues none. The last argument turns the case names into
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Hits, LiveDetection,
                         ::testing::Values(LiveCase{"FourHits", &kRollUp, true},
                                           LiveCase{"ThreeHits", &kThreeRollUps, false},
                                           LiveCase{"NoHits", &kTwoCues, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- timing, from 11.0 s with cues 10-12 and 15-16

struct TimingCase {
    // Both times are in seconds: showAfter counts from the scheduling call, shownFor from the show
    // to its hide.
    const char* name;
    const std::string* file;
    double showAfter;
    double shownFor;
};
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
class CueTiming : public CaptionServiceTest, public ::testing::WithParamInterface<TimingCase> {};

// Stops 0.01 s short of the expected show to prove nothing comes early, then moves 10 s on, past
// both the show and the hide. Events record the clock when they fire, so the checks hold only if
// the clock stands at each timer's due time while it runs.
TEST_P(CueTiming, ShowsTheNextCueAndHidesItAfterItsDuration) {
    auto service = loaded(*GetParam().file);
    const double t0 = RecordingDelegate::now();
    service->scheduleNextCaptionFromInterval(11.0);
    advance(GetParam().showAfter - 0.01);
    EXPECT_TRUE(delegate->events.empty());
    advance(10);
    // Cue 15-16 is the last one in both files, so one show and one hide are all that can follow.
    ASSERT_EQ(delegate->events.size(), 2u);
    EXPECT_EQ(delegate->events[0].kind, "show");
    EXPECT_NEAR(delegate->events[0].at - t0, GetParam().showAfter, 1e-6);
    EXPECT_EQ(delegate->events[1].kind, "hide");
    EXPECT_EQ(delegate->events[1].text, delegate->events[0].text);
    EXPECT_NEAR(delegate->events[1].at - delegate->events[0].at, GetParam().shownFor, 1e-6);
}

// On demand, the next start after 11.0 is 15, hence 4 s of waiting, and the cue lasts 16 - 15 = 1
// s. With the live file the same cue times give a show after 2 s and a hide 4 s later.
INSTANTIATE_TEST_SUITE_P(Modes, CueTiming,
                         ::testing::Values(TimingCase{"OnDemand", &kTwoCues, 4.0, 1.0},
                                           TimingCase{"Live", &kRollUp, 2.0, 4.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The next cue must start strictly later than the given time. From 15.0 the cue starting at 15
// does not count, and none follows it.
TEST_F(CaptionServiceTest, AfterTheLastCueNothingIsScheduled) {
    auto service = loaded(kTwoCues);
    service->scheduleNextCaptionFromInterval(15.0);
    advance(60);
    EXPECT_TRUE(delegate->events.empty());
}

// The cues overlap: First runs from 10 to 14, Second from 12 to 13. First's hide would be due at
// 14, but Second's show cancels it, so only Second is hidden, at 13.
TEST_F(CaptionServiceTest, TheNextShowReplacesTheTextWithoutAHide) {
    auto service = loaded("WEBVTT\n\n00:00:10.000 --> 00:00:14.000\nFirst\n\n00:00:12.000 --> 00:00:13.000\nSecond\n\n");
    service->scheduleNextCaptionFromInterval(9.0);
    advance(1.0);
    // Scheduling from First's own start must pick Second, 2 s away; a cue starting exactly at 10.0
    // would otherwise be shown again.
    service->scheduleNextCaptionFromInterval(10.0);  // as the player does once a cue shows
    advance(10);
    std::vector<std::string> seen;
    for (const auto& e : delegate->events)
        seen.push_back(e.kind + " " + e.text.value_or(""));
    // One comparison covers kinds, texts and order, and an extra hide would make it fail.
    EXPECT_EQ(seen, (std::vector<std::string>{"show First", "show Second", "hide Second"}));
}

// Stopping cancels the pending show and also lets go of the delegate. The one report is from the
// load before it.
TEST_F(CaptionServiceTest, StopBeforeTheFirstShowEndsEverything) {
    auto service = loaded(kTwoCues);
    service->scheduleNextCaptionFromInterval(11.0);
    service->stopCaptions();
    advance(60);
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_EQ(service->delegate(), nullptr);
    EXPECT_EQ(delegate->reports.size(), 1u);
}

// At 4.0 s the cue is on show and its hide is due 1 s later. After the stop that hide no longer
// reaches the delegate, so whoever stops the service must clear the shown text itself.
TEST_F(CaptionServiceTest, StopWhileShownCancelsTheHide) {
    auto service = loaded(kTwoCues);
    service->scheduleNextCaptionFromInterval(11.0);
    advance(4.0);
    ASSERT_EQ(delegate->events.size(), 1u);
    service->stopCaptions();
    advance(60);
    EXPECT_EQ(delegate->events.size(), 1u);
}

// Loads without the load() helper, which waits for the fixture's recording delegate and would
// never see this one's report.
TEST_F(CaptionServiceTest, ADelegateThatShowsNothingGetsNoHideTimers) {
    server.route("GET", "/subs/ep.vtt", testing::ScriptedResponse::text(200, kTwoCues));
    auto reporter = std::make_shared<ReportOnlyDelegate>();
    auto service = TXCaptionService::create();
    service->setDelegate(reporter);
    service->loadCaptionsForUrl(url(server.url("/subs/ep.vtt")));
    ASSERT_TRUE(runUntil([&] { return !reporter->reports.empty(); }));
    EXPECT_EQ(reporter->reports, std::vector<bool>{true});
    // A cue would be due after 4 s; the service must pass over the show and the hide without
    // failing.
    service->scheduleNextCaptionFromInterval(11.0);
    advance(60);
    EXPECT_EQ(reporter->reports.size(), 1u);
}

// Once the fixture's pointer is reset nothing owns the delegate, which expired() confirms. The
// fetch still goes out, and its result has nobody to be reported to.
TEST_F(CaptionServiceTest, TheDelegateIsHeldWeakly) {
    server.route("GET", "/subs/ep.vtt", testing::ScriptedResponse::text(200, kTwoCues));
    auto service = TXCaptionService::create();
    std::weak_ptr<RecordingDelegate> weak = delegate;
    service->setDelegate(delegate);
    delegate.reset();
    EXPECT_TRUE(weak.expired());
    service->loadCaptionsForUrl(url(server.url("/subs/ep.vtt")));
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(service->delegate(), nullptr);
    // Lets the loading queue finish before the fixture destroys the server that the fetch talks
    // to.
    runUntil([] { return platform::dispatch::diagnostics::busyBlocks() == 0; });
}

// ---- failures

struct FailureCase {
    const char* name;
    // A case with a path is fetched from the loopback server; one without passes no URL to the
    // service.
    std::optional<std::string> path;  // on the server; none: no URL at all
    std::string console;              // "${URL}" stands for the URL fetched
    std::optional<bool> reported;     // none: the delegate hears nothing
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
class LoadFailures : public CaptionServiceTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailures, AreLoggedAndReportedAsNoCaptions) {
    const auto& c = GetParam();
    server.route("GET", "/subs/empty.vtt", testing::ScriptedResponse::text(200, "WEBVTT\n\n"));
    auto service = TXCaptionService::create();
    service->setDelegate(delegate);
    testing::internal::CaptureStderr();
    // Whether a report is expected also decides how load() waits: for the report itself, or for
    // the loading queue to run empty.
    load(service, c.path ? std::optional<platform::Url>(url(server.url(*c.path))) : std::nullopt,
         c.reported.has_value());
    const auto console = testing::internal::GetCapturedStderr();
    std::string expected = c.console;
    // The server's address is known only at run time, so the table holds placeholders. The lengths
    // 6 and 7 are those of "${URL}" and "${BASE}" and must change with them.
    if (auto at = expected.find("${URL}"); at != std::string::npos)
        expected.replace(at, 6, server.url(c.path.value_or("")));
    if (auto at = expected.find("${BASE}"); at != std::string::npos)
        expected.replace(at, 7, server.url("/tovix/captions/"));
    // Only the start is compared, because the text after the last colon describes the network
    // error and is not fixed here.
    EXPECT_EQ(console.substr(0, expected.size()), expected) << console;
    if (c.reported) {
        ASSERT_EQ(delegate->reports.size(), 1u);
        EXPECT_EQ(delegate->reports[0].exist, *c.reported);
    } else {
        // The wait in load() ended with the loading queue empty, so a late report cannot slip past
        // this check.
        EXPECT_TRUE(delegate->reports.empty());
    }
    EXPECT_TRUE(service->captions().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFailures,
    ::testing::Values(
        FailureCase{"UnknownExtension", "/subs/ep.srt", "Error: unknown captions file extension: ep.srt\n", std::nullopt},
        FailureCase{"NoUrl", std::nullopt, "Error: unknown captions file extension: (null)\n", std::nullopt},
        FailureCase{"MissingWebVtt", "/subs/gone.vtt", "Error loading captions from: ${URL}: ", false},
        FailureCase{"MissingXml", "/vod/_definst_/NOPE.xml", "Error loading captions from: ${BASE}NOPE.xml: ", false},
        FailureCase{"AFileWithoutCues", "/subs/empty.vtt", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
