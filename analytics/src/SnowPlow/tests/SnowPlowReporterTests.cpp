/*
 * Checks how the reporter behaves across several events and beside the tracker: the progress marks
 * it remembers, the debug record it leaves in AnalyticsLastContextHolder, the lines it prints to
 * stderr, and its session and user ids. A reported event has its family decoded, is stored as the
 * last context and goes to the handling of its family, which may send a call and write a debug
 * record. The holder is shared by the whole process, so the fixture clears it before each of its
 * tests. Order matters within a test, because a mark already sent stays silent until something
 * clears it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/ShareEventContext.hpp"
#include "analytics/src/Core/tests/support/Recorders.hpp"
#include "analytics/src/SnowPlow/SnowPlowTestDescription.hpp"
#include "analytics/src/SnowPlow/tests/SnowPlowReporterSupport.hpp"
#include "platform/core/Clock.hpp"
#include "platform/core/Environment.hpp"
#include "platform/vendor/tracker/tests/ScopedTracker.hpp"
#include "testing/ScopedClock.hpp"

namespace analytics::snowplow_test {
namespace {

using platform::AnyValue;
using Holder = AnalyticsLastContextHolder;

std::shared_ptr<Holder> holder() {
    return Holder::sharedInstance();
}

// Empty when the reporter has left no record since the holder was cleared. There is one value per
// reporter, so a later record replaces an earlier one.
std::optional<Holder::ReportedValue> lastDebugRecord() {
    auto values = holder()->lastReportedValues();
    auto it = values.find(Holder::Reporter::snowplow);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

ContextDictionary playing(StreamType stream, double elapsed, ContextDictionary extra = {}) {
    ContextDictionary c{{"EventFamilyNameKey", "Media"},
                        {"MediaType", enumValue(MediaType::Video)},
                        {"MediaId", "ep1"},
                        {"MediaSource", enumValue(ContentSource::tovix)},
                        {"StreamType", enumValue(stream)},
                        {"MediaElapsedSeconds", elapsed}};
    c.merge(extra);
    return c;
}

// The event name and value of each media call made.
std::vector<std::string> mediaValues(const platform::tracker::VelkTrackerRecorder& recorder) {
    // The value is dumped as JSON, so 30 seconds read as 30.0. Each recorded call must have event
    // and value arguments, hence this fits tests whose calls are media events; a screen view has
    // no event argument.
    std::vector<std::string> out;
    for (const auto& call : recorder.calls())
        out.push_back(call.arguments["event"].get<std::string>() + " " + call.arguments["value"].dump());
    return out;
}

class SnowPlowReporterTest : public ReporterTest {
protected:
    void SetUp() override {
        ReporterTest::SetUp();
        test_support::forgetLastReports();
    }
    // Works because the reporter prints while report() runs. gtest allows one stderr capture at a
    // time, so this must not be called inside another capture.
    std::string reportCapturingOutput(const std::string& event, const ContextDictionary& context) {
        ::testing::internal::CaptureStderr();
        reporter->report(event, context);
        return ::testing::internal::GetCapturedStderr();
    }
};

// The endpoint and the namespace from the base SetUp come back as the first and the last field.
// valid() accepts even a name that belongs to no family; such names are sorted out in report().
TEST_F(SnowPlowReporterTest, CreatesItsTrackerFromTheSettings) {
    EXPECT_EQ(recorder->configuration(), (platform::tracker::TrackerConfiguration{
                                             "http://collector.test/snowplow", "-", false, "DEBUG"}));
    EXPECT_TRUE(reporter->valid("anything"));
}

TEST(SnowPlowSettingsTest, DefaultsAndEnvironmentOverrides) {
    SnowPlowSettings defaults;
    EXPECT_EQ(defaults.trackerNamespace, "DEBUG");
    EXPECT_FALSE(defaults.collectorEndpoint.empty());
    // The endpoint is taken from the environment, while a namespace variable that is set but empty
    // counts as absent and leaves the default DEBUG.
    auto fromEnvironment = SnowPlowSettings::fromEnvironment(
        platform::FixedEnvironment({{"VELK_SNOWPLOW_COLLECTOR", "http://127.0.0.1:1/collect/snowplow"},
                                    {"VELK_SNOWPLOW_NAMESPACE", ""}}));
    EXPECT_EQ(fromEnvironment.collectorEndpoint, "http://127.0.0.1:1/collect/snowplow");
    EXPECT_EQ(fromEnvironment.trackerNamespace, "DEBUG");
}

// The three contexts fail in different ways: no family entry, an unknown name, and a number where
// a text belongs. All give the same line on stderr, and neither a stored context nor a tracker
// call remains.
TEST_F(SnowPlowReporterTest, UndecodableFamilyIsReportedAndLeavesNoTrace) {
    for (const auto& context :
         {ContextDictionary{}, family("Nope"), ContextDictionary{{"EventFamilyNameKey", 3}}}) {
        EXPECT_EQ(reportCapturingOutput("Screen.Viewed", context),
                  "Failed to decode event family, Unsupported event family\n");
    }
    EXPECT_TRUE(holder()->reportedContexts().empty());
    EXPECT_TRUE(calls().empty());
}

// Storing the context does not depend on a tracker call: the system log is stored and sends
// nothing. The second report replaces the first under the same reporter key, and its view is the
// single call recorded.
TEST_F(SnowPlowReporterTest, StoresEveryDecodedContextSendingNothingForSystemLogs) {
    auto log = family("SystemLog", {{"EventKey", "StatusLogError"}, {"InfoKey", "x"}});
    EXPECT_EQ(reportCapturingOutput("StatusLogError", log), "");
    EXPECT_EQ(holder()->reportedContexts().at(Holder::Reporter::snowplow), log);
    auto screen = family("Screen", {{"ScreenNameKey", "home"}});
    reporter->report("Screen.Viewed", screen);
    EXPECT_EQ(holder()->reportedContexts().at(Holder::Reporter::snowplow), screen);
    EXPECT_EQ(calls().size(), 1u);
}

// Tells three outcomes apart. App.Linkout and Media.Paused are known names without a call and
// print nothing. App.Foo, Screen.Foo and Media.Foo are unknown and print a line whose wording
// differs by family. The module family stays quiet both for an unknown name and for a missing
// label.
TEST_F(SnowPlowReporterTest, UnknownNamesOfTheAppScreenMediaAndUserFamiliesArePrinted) {
    EXPECT_EQ(reportCapturingOutput("App.Linkout", family("App")), "");
    EXPECT_EQ(reportCapturingOutput("App.Foo", family("App")), "unknown event App.Foo\n");
    EXPECT_EQ(reportCapturingOutput("Screen.Foo", family("Screen")), "Unknown screen event Screen.Foo\n");
    EXPECT_EQ(reportCapturingOutput("Media.Foo", family("Media")), "Unknown MediaEvent Media.Foo\n");
    EXPECT_EQ(reportCapturingOutput("Media.Paused", family("Media")), "");
    EXPECT_EQ(reportCapturingOutput("Module.Foo", family("Module")), "");
    EXPECT_EQ(reportCapturingOutput("Module.View", family("Module")), "");
    // User.Created is a known name, but without UserEventValue it is dropped and the whole context
    // printed. The doubled blanks around the description belong to the expected line.
    auto user = family("User", {{"UserEventElement", "e"}});
    EXPECT_EQ(reportCapturingOutput("User.Created", user), "Failed to decode event context,  " +
                                                               AnyValue(user).debugDescription() +
                                                               "  for User.Created\n");
    EXPECT_TRUE(calls().empty());
}

TEST_F(SnowPlowReporterTest, LiveProgressReportsEachTimeMarkOnceUntilTheNextPlay) {
    reporter->report("Media.Progress", playing(StreamType::live, 30));
    ASSERT_EQ(mediaValues(*recorder), std::vector<std::string>{"progress 30.0"});
    auto record = lastDebugRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->event, "progress");
    // The debug record holds numbers as text and leaves out fields without a value, so a context
    // without a render context gives no renderContext key.
    EXPECT_EQ(record->context["value"], AnyValue("30.0"));
    EXPECT_FALSE(record->context.contains("renderContext"));

    reporter->report("Media.Progress", playing(StreamType::live, 30));
    reporter->report("Media.Progress", playing(StreamType::live, 45));
    EXPECT_EQ(recorder->calls().size(), 1u);

    // A play clears the marks, so 30 is sent again. SDK.Media.Progress.Cache clears them too,
    // without a call of its own, but SDK.Media.Other does not, which keeps the last progress
    // silent. The list therefore ends as 30, the play at 0, 30 and 30.
    reporter->report("Media.Played", playing(StreamType::live, 0));
    reporter->report("Media.Progress", playing(StreamType::live, 30));
    reporter->report("SDK.Media.Progress.Cache", family("sdkCacheControl"));
    reporter->report("Media.Progress", playing(StreamType::live, 30));
    reporter->report("SDK.Media.Other", family("sdkCacheControl"));
    reporter->report("Media.Progress", playing(StreamType::live, 30));
    EXPECT_EQ(mediaValues(*recorder),
              (std::vector<std::string>{"progress 30.0", "play 0.0", "progress 30.0", "progress 30.0"}));
}

TEST_F(SnowPlowReporterTest, OnDemandProgressByPercentage) {
    // Below 31 seconds the time marks count, under the name "progress".
    reporter->report("Media.ProgressPercentage", playing(StreamType::vod, 30, {{"TotalTime", 2400.0}}));
    // 600 of 2400 seconds is 25 percent, and the same report again is dropped as already sent. The
    // event after them is a plain Media.Progress, but for a vod stream it counts by percentage as
    // well, so 1200 seconds give 50.0 under the name progressPercentage.
    reporter->report("Media.ProgressPercentage", playing(StreamType::vod, 600, {{"TotalTime", 2400.0}}));
    reporter->report("Media.ProgressPercentage", playing(StreamType::vod, 600, {{"TotalTime", 2400.0}}));
    reporter->report("Media.Progress", playing(StreamType::vod, 1200, {{"TotalTime", 2400.0}}));
    EXPECT_EQ(mediaValues(*recorder), (std::vector<std::string>{"progress 30.0", "progressPercentage 25.0",
                                                                "progressPercentage 50.0"}));
    auto record = lastDebugRecord();
    EXPECT_EQ(record->event, "progressPercentage");
    EXPECT_EQ(record->context["value"], AnyValue("50.0"));

    // 1800 of 2400 seconds would be 75 percent. The first report lacks TotalTime, so no percentage
    // can be formed, and the second lacks StreamType; neither sends a call.
    recorder->clear();
    reporter->report("Media.ProgressPercentage", playing(StreamType::vod, 1800));
    auto noStream = playing(StreamType::vod, 1800, {{"TotalTime", 2400.0}});
    noStream.erase("StreamType");
    reporter->report("Media.ProgressPercentage", noStream);
    EXPECT_TRUE(recorder->calls().empty());
}

// Preroll progress at 30 sends nothing and does not use up the mark, so the main item still
// reports its own 30 afterwards. The preroll play then sends its event at 0.0 and clears the
// marks, which lets 30 through once more.
TEST_F(SnowPlowReporterTest, PrerollPlaysClearTheCacheButPrerollProgressLeavesIt) {
    const ContextDictionary preroll{{"PlaybackItemKey", enumValue(Event::playbackTypeItem::preroll)}};
    reporter->report("Media.Progress", playing(StreamType::live, 30, preroll));
    EXPECT_TRUE(recorder->calls().empty());
    reporter->report("Media.Progress", playing(StreamType::live, 30));
    reporter->report("Media.Played", playing(StreamType::live, 0, preroll));
    reporter->report("Media.Progress", playing(StreamType::live, 30));
    EXPECT_EQ(mediaValues(*recorder),
              (std::vector<std::string>{"progress 30.0", "preroll 0.0", "progress 30.0"}));
}

TEST_F(SnowPlowReporterTest, DebugRecordsOfScreenViewsAndMedia) {
    // With a referrer but no render context the plain form of the view is sent, and its record has
    // no referrer. The record also omits accountType and the null fields, and holds contentSource
    // and consentStatus as text.
    reporter->report("Screen.Viewed", family("Screen", {{"ScreenNameKey", "home"},
                                                        {"accountId", "acc"},
                                                        {"LinkReferrer", AnyValue::box(buttonReferrer())}}));
    EXPECT_EQ(lastDebugRecord(), (Holder::ReportedValue{"Screen.Viewed",
                                                        {{"contentID", "home"},
                                                         {"contentSource", "17"},
                                                         {"velkaccountid", "acc"},
                                                         {"consentStatus", "0"}}}));

    reporter->report("Screen.Viewed", family("Screen", {{"ScreenNameKey", "home"},
                                                        {"screenContentSource",
                                                         AnyValue::box(ContentSourceType::custom("news"))},
                                                        {"LinkReferrer", AnyValue::box(buttonReferrer())},
                                                        {"RenderContext", AnyValue::box(renderContext())}}));
    // Both contexts together select the form with the referrer. A custom source is recorded under
    // contentSource, although the tracker argument is customContentSource, and velkaccountid is
    // missing since no account was given. The key list is compared in order.
    auto referrerForm = lastDebugRecord()->context;
    EXPECT_EQ(referrerForm.keys(), (std::vector<std::string>{"contentID", "contentSource", "consentStatus",
                                                             "linkReferrer", "renderContext"}));
    EXPECT_EQ(referrerForm["contentSource"], AnyValue("news"));
    EXPECT_EQ(
        referrerForm["renderContext"],
        AnyValue(
            "VelkTrackerRenderContext(\ngenerator: gen,\ncontentSource: 13,\ncontentType: 14,\ncontentID: "
            "id1\n)"));

    // A share records the elapsed time with six decimals, 12.500000, whereas the stop below
    // records 12.5. Its event is the short name share and not Media.Share, while a screen view
    // keeps the full event name.
    auto share = playing(StreamType::vod, 12.5, {{"ShareContext", AnyValue::box(ShareEventContext("mail"))}});
    reporter->report("Media.Share", share);
    EXPECT_EQ(lastDebugRecord(), (Holder::ReportedValue{"share",
                                                        {{"eventName", "share"},
                                                         {"context", "ep1"},
                                                         {"value", "12.500000"},
                                                         {"sharedTo", "mail"},
                                                         {"contentSource", "1"},
                                                         {"consentStatus", "0"}}}));

    reporter->report("Media.Stopped",
                     playing(StreamType::vod, 12.5, {{"RenderContext", AnyValue::box(renderContext())}}));
    auto stop = lastDebugRecord()->context;
    EXPECT_EQ(stop.keys(), (std::vector<std::string>{"eventName", "contentType", "contentID", "contentSource",
                                                     "value", "renderContext", "consentStatus"}));
    EXPECT_EQ(stop["value"], AnyValue("12.5"));
    EXPECT_EQ(stop["contentType"], AnyValue("0"));
}

TEST(SnowPlowTestDescriptionTest, LinkReferrerLinesWithNil) {
    // Fields left unset print as nil on their own line instead of being dropped, unlike the debug
    // record, which leaves out fields without a value.
    platform::tracker::VelkTrackerLinkReferrer r;
    r.contentId = "c1";
    r.contentSource = platform::tracker::VelkContentSource{2};
    r.itemPosition = 3;
    r.moduleLabel = "Rail";
    r.listPosition = 5;
    EXPECT_EQ(testDescription(r),
              "VelkTrackerLinkReferrer(\ncontentId: c1,\ncontentSource: 2,\nitemPosition: 3,\n"
              "moduleLabel: Rail,\nmoduleId: nil,\nmoduleContext: nil,\nlistPosition: 5,\n"
              "recipeId: nil,\nvarientId: nil,\nmodulepath: nil\n)");
}

TEST_F(SnowPlowReporterTest, WithoutATrackerItStillMapsCachesAndRecords) {
    // Takes the place of the fixture's factory and yields no tracker, so it must exist before the
    // reporter below is built.
    platform::tracker::ScopedRecordingTrackerFactory none(true);
    SnowPlowReporter bare;
    EXPECT_EQ(bare.velkTracker(), nullptr);
    // The debug record is still written, as it goes to the shared holder and not through the
    // tracker. Both id queries return the same error, and the one with a timestamp adds nothing to
    // it.
    bare.report("Screen.Viewed", family("Screen", {{"ScreenNameKey", "home"}}));
    EXPECT_EQ(lastDebugRecord()->context["contentID"], AnyValue("home"));
    EXPECT_EQ(bare.sessionUserId(),
              SnowPlowIdResult::error("Was not able to retrieve an id from snowPlow VelkTracker"));
    EXPECT_EQ(bare.sessionUserIdWithTS(),
              SnowPlowIdResult::error("Was not able to retrieve an id from snowPlow VelkTracker"));
}

// Every event of every family, with the keys the reporter reads holding values of the wrong
// kind, or the right kind at its edges (empty texts, NaN and infinite numbers): dropped or
// sent, never a throw.
TEST_F(SnowPlowReporterTest, OddValuesOfEveryKeyNeverThrow) {
    // Pairs each family name, spelled as the reporter decodes it, with the raw names of the
    // matching event enum.
    const std::vector<std::pair<std::string, std::vector<std::string>>> families = {
        {"App", allRawValues<Event::app>()},
        {"Screen", allRawValues<Event::screen>()},
        {"User", allRawValues<Event::user>()},
        {"Media", allRawValues<Event::media>()},
        {"Article", allRawValues<Event::Article>()},
        {"LiveBlog", allRawValues<Event::LiveBlog>()},
        {"Search", allRawValues<Event::search>()},
        {"Collection", allRawValues<Event::collection>()},
        {"Module", allRawValues<Event::module>()},
        {"Experiment", allRawValues<Event::experiment>()},
        {"subjectPreferences", allRawValues<Event::subjectPreferences>()},
        {"sdkCacheControl", allRawValues<Event::sdkCacheControl>()},
    };
    const std::vector<std::string> texts = {"LaunchInfo",
                                            "LaunchMethod",
                                            "ue_label",
                                            "ue_action",
                                            "ScreenNameKey",
                                            "screenItemTappedNameKey",
                                            "MediaId",
                                            "UserEventValue",
                                            "UserEventElement",
                                            "UserEventElementContext",
                                            "ContentSource",
                                            "ModuleLabelKey",
                                            "ModulePropertyKey",
                                            "ModuleCategoryKey",
                                            "ModuleElementActionNameKey",
                                            "ContentType",
                                            "SearchLabelKey",
                                            "SearchPropertyKey",
                                            "ArticleId",
                                            "LiveBlogId",
                                            "LiveBlogMinute",
                                            "ExperimentId",
                                            "VariantId",
                                            "accountId",
                                            "subProfileId",
                                            "subProfileType",
                                            "subProfileDisplayName",
                                            "AudioDescAvailable"};
    const std::vector<std::string> numbers = {"MediaElapsedSeconds", "ElapsedSeconds",
                                              "TotalTime",           "ModuleValueKey",
                                              "subProfileYOB",       "subProfileTotalCount"};
    const std::vector<std::string> values = {"MediaType",
                                             "MediaSource",
                                             "StreamType",
                                             "PlaybackItemKey",
                                             "screenContentSource",
                                             "consented",
                                             "accountType",
                                             "ShareContext",
                                             "RenderContext",
                                             "LinkReferrer",
                                             "CollectionEventContext.Key.Info",
                                             "experimentsInfo",
                                             "AudioDescTrackEnabled",
                                             "AudioDescriptionEnabled"};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Four contexts, each with the keys listed above. The first has numbers for texts, text for
    // numbers and 1.5 for the rest. The second has empty texts and NaN. The third has NaN,
    // infinity and a list. The fourth has a lone byte 0xff, minus infinity and true, which is the
    // right kind for the two audio flags.
    std::vector<ContextDictionary> odd(4);
    for (const auto& key : texts) {
        odd[0].set(key, 7);
        odd[1].set(key, "");
        odd[2].set(key, nan);
        odd[3].set(key, "\xff");
    }
    for (const auto& key : numbers) {
        odd[0].set(key, "30");
        odd[1].set(key, nan);
        odd[2].set(key, inf);
        odd[3].set(key, -inf);
    }
    for (const auto& key : values) {
        odd[0].set(key, 1.5);
        odd[1].set(key, "");
        odd[2].set(key, platform::AnyList{AnyValue(), AnyValue(nan)});
        odd[3].set(key, true);
    }
    // Right kinds around the edge values, so the handlers go on as far as they can.
    odd[1].merge(playing(StreamType::vod, nan, {{"TotalTime", nan}}));
    odd[2].merge(playing(StreamType::live, inf, {{"TotalTime", inf}}));
    odd[3].merge(playing(StreamType::vod, -inf, {{"UserEventElement", "e"}, {"UserEventValue", "nan"}}));
    ::testing::internal::CaptureStderr();
    for (const auto& [familyName, events] : families)
        for (const auto& event : events)
            for (auto context : odd) {
                // The merged contexts bring Media along as their family and the first has none, so
                // the family must be set for each event. The loop copies the context, which keeps
                // the four originals unchanged for the next event.
                context.set("EventFamilyNameKey", familyName);
                EXPECT_NO_THROW(reporter->report(event, context)) << event;
            }
    ::testing::internal::GetCapturedStderr();
    // Some went as far as the tracker, bad bytes and all.
    EXPECT_FALSE(recorder->calls().empty());
    // A JSON writer can throw on text that is not valid UTF-8, such as the lone byte 0xff, so
    // turning the recorded calls into text is checked apart from sending them.
    EXPECT_NO_THROW(recorder->callTexts());
}

TEST_F(SnowPlowReporterTest, SessionAndUserIds) {
    {
        // The clock is fixed for this block only. 1700000000.123 seconds become 1700000000123
        // milliseconds, which sessionUserIdWithTS() appends to the id after a dot. Until the
        // recorder has a session id, the query returns an error and not an empty id.
        auto clock = std::make_shared<platform::ManualClock>(platform::Date(1'700'000'000.123));
        auto sharedClock = ::testing::scopedClock(clock);
        EXPECT_EQ(reporter->sessionUserId(), SnowPlowIdResult::error(std::string(SnowPlowReporter::noIdMessage)));
        recorder->setSessionUserId("s1");
        EXPECT_EQ(reporter->sessionUserId(), SnowPlowIdResult::id("s1"));
        EXPECT_EQ(reporter->sessionUserIdWithTS(), SnowPlowIdResult::id("s1.1700000000123"));
    }

    // The user id does not come from the tracker's session but from a replaceable source, and can
    // be read without a reporter. When that source yields nothing, userIdOrNil() returns no value,
    // while userId() turns the same case into an error result.
    auto userUUID = platform::tracker::tests::scopedUserUUID("vendor-1");
    EXPECT_EQ(SnowPlowReporter::userIdOrNil(), "vendor-1");
    EXPECT_EQ(SnowPlowReporter::userId(), SnowPlowIdResult::id("vendor-1"));
    userUUID.set([] { return std::optional<std::string>(); });
    EXPECT_EQ(SnowPlowReporter::userIdOrNil(), std::nullopt);
    EXPECT_EQ(SnowPlowReporter::userId(),
              SnowPlowIdResult::error(std::string(SnowPlowReporter::noIdMessage)));
}

} // namespace
} // namespace analytics::snowplow_test
