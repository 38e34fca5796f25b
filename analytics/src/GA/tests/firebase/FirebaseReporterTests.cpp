/*
 * Drives the reporter with pairs of event name and context and compares what a recording client
 * logged with the exact names and parameters expected. Small builders make the contexts.
 * Single-event checks clear the recorder, report once and read back, while tests of accumulated
 * state report directly and read the log at the end. Expected parameters are mostly computed with
 * the fixture's mapper, so the tests pin which mapping is chosen and what overrides it. Progress
 * marks survive from one report to the next within a test, so the order of reports matters there.
 * The last context and last sent event are read from a shared holder.
 */
#include <cmath>
#include <limits>
#include <set>

#include "analytics/src/Core/AnalyticsLastContextHolder.hpp"
#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/SystemLog.hpp"
#include "analytics/src/Core/tests/support/Recorders.hpp"
#include "analytics/src/GA/FirebaseReporter.hpp"
#include "analytics/src/GA/tests/firebase/FirebaseTestSupport.hpp"
#include "platform/vendor/appanalytics/AppAnalyticsRecorder.hpp"
#include "platform/vendor/appanalytics/tests/ScopedAppAnalytics.hpp"

namespace analytics::firebase_test {
namespace {

using platform::appanalytics::AppAnalyticsRecorder;
using Logged = AppAnalyticsRecorder::LoggedEvent;
using Holder = AnalyticsLastContextHolder;

std::shared_ptr<Holder> holder() {
    return Holder::sharedInstance();
}

// Takes the context by value, so the caller's dictionary stays as it was and one body can be
// reused under many families. With no context the result holds the family key alone.
ContextDictionary family(const char* name, ContextDictionary context = {}) {
    context.set("EventFamilyNameKey", name);
    return context;
}

ContextDictionary media(ContextDictionary context) {
    return family("Media", std::move(context));
}

// Builds a progress report that satisfies each condition for a feature; tests then spoil one part
// at a time. Leaving out the duration leaves the TotalTime key out altogether, which is a
// different case from a duration of zero.
ContextDictionary feature(double position, StreamType stream, std::optional<double> duration = std::nullopt) {
    ContextDictionary context{{"MediaElapsedSeconds", position},
                              {"PlaybackItemKey", enumValue(Event::playbackTypeItem::feature)},
                              {"StreamType", enumValue(stream)},
                              {"MediaId", "ep-1"}};
    // Tests whether a duration was given, not its value: 0 and NaN are still stored, and the
    // negative cases below depend on that.
    if (duration)
        context.set("TotalTime", *duration);
    return media(context);
}

// GoogleTest builds a new fixture for each test, so the recorder starts empty and the reporter
// starts with no progress marks. The last-report holder is shared between tests and has to be
// dealt with in SetUp.
class FirebaseReporterTest : public AppFactsTest {
protected:
    // The holder is a single shared instance that outlives the fixture, so reports left by an
    // earlier test must not be taken for this one's.
    void SetUp() override {
        AppFactsTest::SetUp();
        test_support::forgetLastReports();
    }
    std::vector<Logged> sent() const { return recorder->loggedEvents(); }
    // The common entries alone, mapped onto an empty base. Table rows layer their event-specific
    // parameters over this with with().
    Parameters common(const ContextDictionary& context) const { return mapper.add(context, {}); }
    Parameters mediaParameters(const ContextDictionary& context) const {
        return mapper.mediaEventParameters(context);
    }
    // Returns only what this one report caused. Clearing the recorder does not touch the
    // reporter's progress marks, so delivering the same mark twice gives an empty result the
    // second time.
    std::vector<Logged> deliver(const std::string& event, const ContextDictionary& context) {
        recorder->clear();
        reporter->report(event, context);
        return sent();
    }

    // Must stay declared above the reporter: default member initializers run in declaration order,
    // and the reporter's reads this pointer.
    std::shared_ptr<AppAnalyticsRecorder> recorder = std::make_shared<AppAnalyticsRecorder>();
    // The first flag asks for the client to be configured on creation, the second turns campaign
    // events on. Both are off here, so the tests that need them create their own reporter.
    std::shared_ptr<FirebaseReporter> reporter = FirebaseReporter::create(false, false, recorder);
};

// From (event, context) to the exact calls made to the client.
TEST_F(FirebaseReporterTest, EventTable) {
    const auto screen = family("Screen", {{"ScreenNameKey", "Home"}, {"Id", "page-1"}});
    // Metadata wins over the context: the screen name goes out as "Kids Home", not "Home", and
    // d_id is added. The numeric rank does not appear in the expected parameters.
    const auto screenWithMeta =
        family("Screen", {{"ScreenNameKey", "Home"},
                          {"metaData", R"({"screenname":"Kids Home","rank":3,"d_id":"m"})"}});
    // Without a name the screen is still sent, with screenname present and empty. The cast type
    // yields u_p_castenabled, while a route of none adds nothing beyond alwaysEntries().
    const auto noName =
        family("Screen", {{"CastEnabled", enumValue(CastType::airplay)},
                          {"MediaRoute", AnyValue::box(MediaEventContext::MediaPlaybackRoute::known(
                                             MediaEventContext::PlayBackRoute::none))}});
    const auto search = family("Search", {{"ScreenNameKey", "Search"}, {"Query", "news"}});
    const auto paused = media({{"MediaId", "ep-1"}, {"Language", "en"}});
    // A data layer replaces the media parameters instead of adding to them: neither the MediaId
    // nor the numeric n is expected, which leaves only d_id "x".
    const auto pausedWithDataLayer = media({{"MediaId", "ep-1"}, {"dataLayerData", R"({"d_id":"x","n":1})"}});
    const auto article = family("Article", {{"ArticleId", "a-1"}, {"ArticleTitle", "Rain"}});
    // Only the string entries come through: e_action and e_id are expected, while e_value, the
    // number 5, is not. Liked, disliked, enabled and disabled all yield this same "interact".
    const auto liked = family("User", {{"DataLayer", R"({"e_action":"like","e_value":5,"e_id":"show-1"})"}});
    // Text that is not JSON does not suppress the event; "interact" goes out with no parameters. A
    // JSON array and a missing data layer give the same result in the table.
    const auto badLayer = family("User", {{"DataLayer", "{not json"}});
    // Shared by several user events. Login and logout send the common entries unchanged, while the
    // two reconsent events put their own e_action, "accept" or "reject", over whatever the context
    // supplies.
    const auto userCommon = family("User", {{"URI", "tovix://settings"}, {"UserEventAction", "sync"}});
    // A modify event carries just two parameters, e_action from the action and e_id from the
    // element; the common entries are not added.
    const auto modify = family("User", {{"UserEventAction", "rename"}, {"UserEventElement", "profile"}});
    const auto status =
        SystemLogContext(Event::systemLog::InAppMessagingAcknowledged, "banner-7").eventContext();
    // An Info record posted under the acknowledgement's name. The posted name decides whether
    // anything is sent: an Error record posted as StatusLogError sends nothing.
    const auto statusOfOtherEvent = SystemLogContext(Event::systemLog::Info, "banner-8").eventContext();
    // Used for both module events. The URI becomes e_uri in each, the view also expects it as
    // d_uri, and the element action overrides e_action only in the interaction.
    const auto module = family("Module", {{"URI", "tovix://home"},
                                          {"Language", "en"},
                                          {"UserEventValue", "on"},
                                          {"ModuleElementActionNameKey", "switch"}});
    // Subject parameters win over the common ones on a shared name.
    const auto subject = family("subjectPreferences", {{"eventContentTypeKey", "subject"},
                                                       {"ContentType", "episode"},
                                                       {"eventTargetKey", "sport"},
                                                       {"UserEventValue", "other"}});
    // The label becomes the event name and is not sent as a parameter: in "Tapped Hero!" the space
    // is dropped and the exclamation mark becomes an underscore, giving "TappedHero_". The
    // ue_label parameter keeps its raw text.
    const auto unstructured = family("App", {{"label", "Tapped Hero!"}, {"ue_label", "Tapped Hero!"}});
    // The same link produces a campaign event in CampaignEventsWhenEnabled, so the empty
    // expectation here tests the flag and not the link.
    const auto launch =
        family("App", {{"LaunchMethod", "deepLink"}, {"LaunchInfo", "tovix://x?utm_source=push"}});

    struct Case {
        const char* event;
        ContextDictionary context;
        // The full list of calls, in order. An empty list means the event must send nothing.
        std::vector<Logged> expected;
    };
    // In the unstructured rows the label "search" is refused while "Search" is sent, so that check
    // depends on case. The numeric parameter n of 1 goes out as "_" instead of being dropped.
    const Case cases[] = {
        {"Screen.Viewed", screen, {{"screenview", mapper.add(screen, {{"screenname", "Home"}}, true)}}},
        {"Screen.Viewed",
         screenWithMeta,
         {{"screenview",
           with(mapper.add(screenWithMeta, {}, true), {{"screenname", "Kids Home"}, {"d_id", "m"}})}}},
        {"Screen.Viewed",
         noName,
         {{"screenview", with(alwaysEntries(), {{"screenname", ""}, {"u_p_castenabled", "airplay"}})}}},
        {"Screen.ItemTapped", screen, {}},
        {"Search.Queried", search, {{"search", mapper.add(search, {{"screenname", "Search"}})}}},
        {"Media.Paused", paused, {{"pause", mediaParameters(paused)}}},
        {"Media.Complete", paused, {{"complete", mediaParameters(paused)}}},
        {"Media.Paused", pausedWithDataLayer, {{"pause", {{"d_id", "x"}}}}},
        {"Media.Stopped", paused, {}},
        {"Media.Seeked", paused, {}},
        {"Media.Watch", paused, {}},
        {"Article.View", article, {{"screenview", mapper.articleEventParameters(article)}}},
        {"Article.Read", article, {{"read", mapper.articleEventParameters(article)}}},
        {"Article.Share", article, {{"share", mapper.articleEventParameters(article)}}},
        {"Article.Scroll", article, {}},
        {"Article.InlineLink", article, {}},
        {"User.Liked", liked, {{"interact", {{"e_action", "like"}, {"e_id", "show-1"}}}}},
        {"User.Disliked", liked, {{"interact", {{"e_action", "like"}, {"e_id", "show-1"}}}}},
        {"User.Enabled", liked, {{"interact", {{"e_action", "like"}, {"e_id", "show-1"}}}}},
        {"User.Disabled", liked, {{"interact", {{"e_action", "like"}, {"e_id", "show-1"}}}}},
        {"User.Clicked", badLayer, {{"interact", {}}}},
        {"User.Clicked", family("User", {{"DataLayer", R"(["a"])"}}), {{"interact", {}}}},
        {"User.Clicked", family("User"), {{"interact", {}}}},
        {"User.LinkedDevice", userCommon, {{"login", common(userCommon)}}},
        {"User.UnlinkedDevice", userCommon, {{"logout", common(userCommon)}}},
        {"User.AcceptedReconsent",
         userCommon,
         {{"interact", with(common(userCommon), {{"e_action", "accept"}})}}},
        {"User.RejectedReconsent",
         userCommon,
         {{"interact", with(common(userCommon), {{"e_action", "reject"}})}}},
        {"user.modify", modify, {{"modify", {{"e_action", "rename"}, {"e_id", "profile"}}}}},
        {"User.Created", userCommon, {}},
        {"user.addIDFA", userCommon, {}},
        {"inAppMessaingAcknowledged", status, {{"inAppMessaingAcknowledged", {{"INFO", "banner-7"}}}}},
        // The name sent is the record's own event.
        {"inAppMessaingAcknowledged", statusOfOtherEvent, {{"StatusLogInfo", {{"INFO", "banner-8"}}}}},
        {"inAppMessaingAcknowledged", family("SystemLog", {{"InfoKey", "x"}}), {}},
        {"StatusLogError", SystemLogContext(Event::systemLog::Error, "e").eventContext(), {}},
        {"Module.View",
         module,
         {{"moduleView", with(common(module), {{"e_uri", "tovix://home"}, {"d_uri", "tovix://home"}})}}},
        {"Module.Interact",
         module,
         {{"interact", with(common(module), {{"e_uri", "tovix://home"}, {"e_action", "switch"}})}}},
        {"SubjectPreferences.Interact",
         subject,
         {{"interact",
           with(common(subject),
                {{"e_contenttype", "subject"}, {"d_contenttype", "subject"}, {"e_target", "sport"}})}}},
        {"SubjectPreferences.Nudge",
         subject,
         {{"nudge",
           with(common(subject),
                {{"e_contenttype", "subject"}, {"d_contenttype", "subject"}, {"e_target", "sport"}})}}},
        {"App.unstructured", unstructured, {{"TappedHero_", {{"ue_label", "Tapped Hero!"}}}}},
        {"App.unstructured", family("App", {{"label", "search"}}), {}},
        {"App.unstructured", family("App", {{"label", "Search"}, {"n", 1}}), {{"Search", {{"n", "_"}}}}},
        {"App.unstructured", family("App"), {}},
        {"App.Launched", launch, {}}, // campaign events are off
        {"App.Linkout", launch, {}},
        {"App.Gonebackground", launch, {}},
        {"Experiment.View", family("Experiment", {{"ExperimentId", "e"}}), {}},
        {"Collection.View", family("Collection"), {}},
        {"LiveBlog.View", family("LiveBlog"), {}},
        {"PushNotification.Received", family("pushNotificaion"), {}},
        {"LocalNotification.Received", family("localNotification"), {}},
        {"SDK.Media.Progress.Cache", family("sdkCacheControl"), {}},
    };
    // One reporter serves the whole table and only the recorder is cleared between rows. Several
    // rows share an event name, so the failure message adds the context's size to help tell them
    // apart.
    for (const auto& c : cases)
        EXPECT_EQ(deliver(c.event, c.context), c.expected) << c.event << " " << c.context.size();
}

// The start window includes 0 and excludes 1: 0.999 sends, 1.0 and -0.5 do not. Inside it the item
// picks the name, "play" for a feature or trailer and "preroll" for a preroll, while a
// classification sends nothing.
TEST_F(FirebaseReporterTest, PlaybackStartIsSentOnlyFromTheFirstSecond) {
    auto played = [](double position, Event::playbackTypeItem item) {
        return media({{"MediaElapsedSeconds", position}, {"PlaybackItemKey", enumValue(item)}});
    };
    using Item = Event::playbackTypeItem;
    // A missing name means that nothing may be sent for that position and item.
    const std::tuple<double, Item, std::optional<std::string>> cases[] = {
        {0.4, Item::feature, "play"},       {0.0, Item::trailer, "play"},
        {0.999, Item::preroll, "preroll"},  {0.4, Item::classification, std::nullopt},
        {1.0, Item::feature, std::nullopt}, {-0.5, Item::feature, std::nullopt},
        {600, Item::feature, std::nullopt},
    };
    for (const auto& [position, item, name] : cases) {
        const auto context = played(position, item);
        const auto out = deliver("Media.Played", context);
        if (name)
            EXPECT_EQ(out, (std::vector<Logged>{{*name, mediaParameters(context)}})) << position;
        else
            EXPECT_TRUE(out.empty()) << position;
    }
    // Position and item are both required. A start at 0.0 without an item and a feature without a
    // position are each ignored.
    EXPECT_TRUE(deliver("Media.Played", media({{"MediaElapsedSeconds", 0.0}})).empty());
    EXPECT_TRUE(deliver("Media.Played", media({{"PlaybackItemKey", enumValue(Item::feature)}})).empty());
    // Data-layer entries replace the media parameters.
    auto withLayer = with(played(0, Item::feature), {{"dataLayerData", R"({"a":"b"})"}});
    EXPECT_EQ(deliver("Media.Played", withLayer), (std::vector<Logged>{{"play", {{"a", "b"}}}}));
}

// Reduces events to comparable strings: a mark of 25 percent becomes "progressPercentage:25", and
// an event without a percentage keeps its plain name. The count() check comes first because at()
// throws on an absent key.
std::vector<std::string> names(const std::vector<Logged>& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        out.push_back(e.name + (e.parameters.count("e_elapsedpercentage")
                                    ? ":" + e.parameters.at("e_elapsedpercentage")
                                    : ""));
    return out;
}

// Twelve positions yield seven events. 29.6 counts as the 30-second mark, so 30.2 repeats it;
// likewise 59.5 repeats 60 and 2400.4 repeats 2400. 45 and 4000 lie near no mark. That leaves 30,
// 60, 300, 600, 1200, 2400 and 3600.
TEST_F(FirebaseReporterTest, LiveProgressSendsEachMarkOncePerPlayback) {
    for (double position :
         {29.6, 30.2, 45.0, 60.0, 59.5, 300.0, 600.0, 1200.0, 2400.0, 2400.4, 3600.0, 4000.0})
        reporter->report("Media.Progress", feature(position, StreamType::live));
    // names() would append a percentage if one were present, so this also checks that live
    // progress carries none.
    EXPECT_EQ(names(sent()), (std::vector<std::string>(7, "progress")));
    // The parameters are mapped from the context as reported, with its position of 29.6, not from
    // the mark it was matched to.
    EXPECT_EQ(sent().front().parameters, mediaParameters(feature(29.6, StreamType::live)));
    // Either progress name takes the same road.
    reporter->report("Media.ProgressPercentage", feature(4800, StreamType::live));
    // 4800 is a further mark, so the count goes from seven to eight.
    EXPECT_EQ(sent().size(), 8u);
}

// With a duration of 1000 the positions read as tenths of a percent: 250 is 25 percent, and 499.6,
// or 49.96 percent, counts as 50. 300 and 1000, at 30 and 100 percent, are not marks. The
// 30-second mark is sent as plain "progress".
TEST_F(FirebaseReporterTest, VodProgressSendsThirtySecondsThenPercentages) {
    const std::pair<double, std::vector<std::string>> steps[] = {
        {30, {"progress"}},
        {250, {"progressPercentage:25"}},
        {251, {}},
        {300, {}},
        {499.6, {"progressPercentage:50"}},
        {750, {"progressPercentage:75"}},
        {950, {"progressPercentage:95"}},
        {1000, {}},
    };
    // The steps form one playback and must stay in order: the recorder is cleared each time, but
    // the marks already sent are remembered.
    for (const auto& [position, expected] : steps)
        EXPECT_EQ(names(deliver("Media.ProgressPercentage", feature(position, StreamType::vod, 1000))),
                  expected)
            << position;
    const auto context = feature(250, StreamType::vod, 1000);
    // Has neither position nor item, so it sends no "play", yet it still forgets the marks.
    // Without it the 25 percent below would be a repeat and nothing would go out.
    reporter->report("Media.Played", media({}));
    EXPECT_EQ(deliver("Media.Progress", context),
              (std::vector<Logged>{
                  {"progressPercentage", with(mediaParameters(context), {{"e_elapsedpercentage", "25"}})}}));
}

// Each context would reach a mark but for one defect: 30 seconds of a live feature, or 250 of 1000
// for video on demand. An empty result can therefore be put down to that defect.
TEST_F(FirebaseReporterTest, ProgressNeedsAFeatureAStreamAPositionAndForPercentagesADuration) {
    auto trailer = with(feature(30, StreamType::live),
                        {{"PlaybackItemKey", enumValue(Event::playbackTypeItem::trailer)}});
    auto preroll = with(feature(30, StreamType::live),
                        {{"PlaybackItemKey", enumValue(Event::playbackTypeItem::preroll)}});
    // Erasing the key tests an absent value, as opposed to one of the wrong kind.
    auto noStream = feature(30, StreamType::live);
    noStream.erase("StreamType");
    auto noPosition = feature(30, StreamType::live);
    noPosition.erase("MediaElapsedSeconds");
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    // The zero duration guards the division: 250 / 0 is infinite in floating point and must not be
    // turned into a percentage. NaN and infinity are refused both as position and as duration.
    for (const auto& context : {trailer, preroll, noStream, noPosition, feature(250, StreamType::vod),
                                feature(nan, StreamType::live), feature(inf, StreamType::live),
                                feature(nan, StreamType::vod, 1000), feature(250, StreamType::vod, nan),
                                feature(250, StreamType::vod, inf), feature(250, StreamType::vod, 0)})
        EXPECT_TRUE(deliver("Media.Progress", context).empty());
    // NaN compares false with both ends of the start window, so it must not slip through as a
    // position in the first second.
    EXPECT_TRUE(deliver("Media.Played", feature(nan, StreamType::vod)).empty());
    // The percentage road needs no duration below 31 seconds.
    EXPECT_EQ(names(deliver("Media.Progress", feature(30.4, StreamType::vod))),
              std::vector<std::string>{"progress"});
}

// Five progress reports give four events. The 25 percent mark goes out again after the cache event
// and again after a playback start, but not after the unrelated cache-control name.
TEST_F(FirebaseReporterTest, PlaybackStartAndCacheControlForgetTheMarks) {
    reporter->report("Media.Progress", feature(250, StreamType::vod, 1000));
    reporter->report("Media.Progress", feature(30, StreamType::live));
    // Percentages and second marks are kept apart: the live 30-second report is not counted here,
    // only the 25 percent one.
    EXPECT_EQ(reporter->progressCache().processedProgressPercents.size(), 1u);
    // Empties both records in one go, so the next 250 of 1000 counts as new.
    reporter->report("SDK.Media.Progress.Cache", family("sdkCacheControl"));
    EXPECT_TRUE(reporter->progressCache().processedProgresses.empty());
    EXPECT_TRUE(reporter->progressCache().processedProgressPercents.empty());
    reporter->report("Media.Progress", feature(250, StreamType::vod, 1000));
    // A resumed playback sends no "play" but still starts a new record of marks.
    reporter->report("Media.Played", feature(120, StreamType::vod));
    reporter->report("Media.Progress", feature(250, StreamType::vod, 1000));
    // Another name of the cache-control family changes nothing.
    reporter->report("SDK.Other", family("sdkCacheControl"));
    reporter->report("Media.Progress", feature(250, StreamType::vod, 1000));
    EXPECT_EQ(names(sent()), (std::vector<std::string>{"progressPercentage:25", "progress",
                                                       "progressPercentage:25", "progressPercentage:25"}));
}

TEST_F(FirebaseReporterTest, CampaignEventsWhenEnabled) {
    // Writes to the same recorder as the fixture's reporter, so sent() shows its events too.
    auto withCampaigns = FirebaseReporter::create(false, true, recorder);
    EXPECT_TRUE(withCampaigns->appCampaignEventsEnabled());
    EXPECT_FALSE(reporter->appCampaignEventsEnabled());
    withCampaigns->report("App.Launched", family("App", {{"LaunchMethod", "deepLink"},
                                                         {"LaunchInfo", "tovix://x?utm_source=push"}}));
    // The link names only utm_source=push; the medium and campaign it lacks are sent as "none",
    // not left out.
    const Parameters campaign{{"source", "push"}, {"medium", "none"}, {"campaign", "none"}};
    EXPECT_EQ(sent(), (std::vector<Logged>{{"campaign_details", campaign}}));
    // For a campaign the history keeps the posted name, App.Launched, although the client receives
    // "campaign_details". A screen view is instead recorded under its sent name.
    const auto recorded = holder()->lastReportedValues().at(Holder::Reporter::firebase);
    EXPECT_EQ(recorded.event, "App.Launched");
    EXPECT_EQ(recorded.context,
              (platform::AnyMap{{"source", "push"}, {"medium", "none"}, {"campaign", "none"}}));

    recorder->clear();
    // Campaigns are still on here; it is the launch from the icon that yields no campaign.
    withCampaigns->report("App.Launched",
                          family("App", {{"LaunchMethod", "appIcon"}, {"LaunchInfo", "icon"}}));
    EXPECT_TRUE(sent().empty());
}

// The holder keeps two things for the reporter: the context of the last event it took in, and the
// last event recorded as sent. They part ways as soon as an event is accepted but not sent.
TEST_F(FirebaseReporterTest, DebugHistoryKeepsTheLastContextAndTheLastSentEvent) {
    const auto screen = family("Screen", {{"ScreenNameKey", "Home"}});
    reporter->report("Screen.Viewed", screen);
    EXPECT_EQ(holder()->reportedContexts().at(Holder::Reporter::firebase), screen);
    auto last = holder()->lastReportedValues().at(Holder::Reporter::firebase);
    EXPECT_EQ(last.event, "screenview");
    EXPECT_EQ(last.context.find("screenname")->asString(), "Home");
    // As many entries as the client received, which shows that the history stores the mapped
    // parameters and not the incoming context.
    EXPECT_EQ(last.context.size(), sent().back().parameters.size());

    // Recorded and not sent: the last sent event stays.
    const auto collection = family("Collection", {{"id", "c"}});
    reporter->report("Collection.View", collection);
    EXPECT_EQ(holder()->reportedContexts().at(Holder::Reporter::firebase), collection);
    EXPECT_EQ(holder()->lastReportedValues().at(Holder::Reporter::firebase).event, "screenview");

    // An unstructured event is sent but not recorded as sent.
    reporter->report("App.unstructured", family("App", {{"label", "Tapped"}}));
    EXPECT_EQ(sent().back().name, "Tapped");
    EXPECT_EQ(holder()->lastReportedValues().at(Holder::Reporter::firebase).event, "screenview");
}

// Runs the action and returns what it wrote to stderr. GoogleTest permits one stderr capture at a
// time, so the action must not start another, and calls to this helper cannot be nested.
std::string printed(const std::function<void()>& action) {
    ::testing::internal::CaptureStderr();
    action();
    return ::testing::internal::GetCapturedStderr();
}

TEST_F(FirebaseReporterTest, UndecodableFamiliesArePrintedAndNotRecorded) {
    // Gives the holder a known context first; the loop can then show that a report with an
    // undecodable family leaves it in place.
    const auto before = family("Screen", {{"ScreenNameKey", "Before"}});
    reporter->report("Screen.Viewed", before);
    recorder->clear();
    // A missing family, a number, an unknown word and a wrongly cased "screen" all fail alike. The
    // event name is valid throughout, so only the family can be the cause.
    for (const auto& context : {ContextDictionary{}, ContextDictionary{{"EventFamilyNameKey", 3}},
                                ContextDictionary{{"EventFamilyNameKey", "Weather"}},
                                ContextDictionary{{"EventFamilyNameKey", "screen"}}}) {
        EXPECT_EQ(printed([&] { reporter->report("Screen.Viewed", context); }),
                  "Failed to decode event family, Unsupported event family\n");
        EXPECT_EQ(holder()->reportedContexts().at(Holder::Reporter::firebase), before);
    }
    EXPECT_TRUE(sent().empty());
}

TEST_F(FirebaseReporterTest, UnknownNamesPrintTheirFamilysLine) {
    // Each line is compared to the letter, newline included. An empty string means that the family
    // ignores an unknown name in silence.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"App", "App.Unknown", "unknow event App.Unknown\n"},
        {"Screen", "Screen.Gone", "Unknown screen event Screen.Gone\n"},
        {"Search", "Search.Typed", "Unknown search event Search.Typed\n"},
        {"Media", "Media.Zoomed", "Unknown MediaEvent Media.Zoomed\n"},
        {"Article", "Article.Printed", "Unknown article event Article.Printed\n"},
        {"User", "User.Waved", "Unknown user event User.Waved\n"},
        {"SystemLog", "StatusLogFatal", ""},
        {"sdkCacheControl", "SDK.Unknown", ""},
        {"Experiment", "Experiment.Unknown", ""},
    };
    for (const auto& [familyName, event, line] : cases) {
        // The init-captures are there because C++17 does not let a lambda capture structured
        // bindings directly.
        EXPECT_EQ(printed([&, &event = event, &familyName = familyName] {
                      reporter->report(event, family(familyName));
                  }),
                  line)
            << event;
        // The context is recorded once the family decodes, even though the event name does not.
        EXPECT_EQ(holder()->reportedContexts().at(Holder::Reporter::firebase), family(familyName));
    }
    // Known names that send nothing print nothing either.
    const std::pair<const char*, ContextDictionary> quiet[] = {
        {"StatusLogError", SystemLogContext(Event::systemLog::Error, "e").eventContext()},
        {"Screen.ItemTapped", family("Screen")},
        {"Media.Stopped", family("Media")},
        {"App.Launched", family("App", {{"LaunchMethod", "deepLink"}, {"LaunchInfo", "tovix://x"}})},
        {"user.addIDFA", family("User")}};
    for (const auto& [event, context] : quiet)
        EXPECT_EQ(printed([&, &event = event, &context = context] { reporter->report(event, context); }), "")
            << event;
    // The recorder is not cleared in this test, so this covers both loops.
    EXPECT_TRUE(sent().empty());
}

TEST_F(FirebaseReporterTest, UnknownModuleAndSubjectEventsAreContractBreaches) {
    std::vector<std::string> breaches;
    // The observer refers to a local vector, so the previous one has to be restored before the
    // test returns; otherwise a later breach would write to a dead object.
    auto previous =
        setContractDiagnosticObserver([&](const ContractDiagnostic& d) { breaches.push_back(d.message); });
    reporter->report("Module.Hover", family("Module"));
    reporter->report("SubjectPreferences.Hover", family("subjectPreferences"));
    setContractDiagnosticObserver(previous);
    EXPECT_TRUE(sent().empty());
    // The messages are compared only where development diagnostics are on. That nothing is sent is
    // required either way.
    if (developmentDiagnostics) {
        EXPECT_EQ(breaches, (std::vector<std::string>{"Unable to construct the module event",
                                                      "Unable to construct the subject preferences event"}));
    }
}

TEST_F(FirebaseReporterTest, DefaultConfigurationAndTheSharedClient) {
    auto configured = FirebaseReporter::create(true, false, recorder);
    // One and not two: the fixture's own reporter, created with false on the same recorder, did
    // not configure it.
    EXPECT_EQ(recorder->configureCount(), 1u);
    EXPECT_TRUE(configured->valid("anything"));
    EXPECT_EQ(configured->eventFamily("Media"), Event::family::media);
    // Family names are matched with case: "Media" decodes, "media" does not.
    EXPECT_FALSE(configured->eventFamily("media"));
    EXPECT_EQ(FirebaseReporter::AnalyticsParameterSource, "AnalyticsParameterSource");
    EXPECT_EQ(FirebaseReporter::AnalyticsParameterMedium, "AnalyticsParameterMedium");
    EXPECT_EQ(FirebaseReporter::AnalyticsParameterCampaign, "AnalyticsParameterCampaign");

    auto shared = std::make_shared<AppAnalyticsRecorder>();
    // decltype does not evaluate its operand, so this names the pointer type without creating a
    // reporter. Declaring it outside the block keeps the reporter alive after the scoped client
    // ends.
    decltype(FirebaseReporter::create(false)) onShared;
    {
        // Has to be a named variable: a discarded temporary would end the replacement before the
        // reporter is created. Inside the block, a reporter created without a client uses this
        // one.
        auto client = platform::appanalytics::tests::scopedAppAnalytics(shared);
        onShared = FirebaseReporter::create(false);
        onShared->report("Search.Queried", family("Search"));
    }
    EXPECT_EQ(shared->configureCount(), 0u);
    ASSERT_EQ(shared->loggedEvents().size(), 1u);
    EXPECT_EQ(shared->loggedEvents()[0].name, "search");
    // The fixture's recorder stays empty, so the event went to the shared client alone.
    EXPECT_EQ(recorder->loggedEvents().size(), 0u);
}

// Every event name of every family, with every key the reporter reads holding a value of
// the wrong kind, not finite, or empty: nothing stops, and only the names of the event
// table (or an unstructured label) are ever sent.
TEST_F(FirebaseReporterTest, OddValuesUnderEveryKeyNeverStopTheReporter) {
    // All keys receive the same odd value in one context, so each pass spoils every input together
    // and not one at a time.
    const char* keys[] = {"ScreenNameKey",
                          "metaData",
                          "dataLayerData",
                          "DataLayer",
                          "MediaElapsedSeconds",
                          "ElapsedSeconds",
                          "TotalTime",
                          "PlaybackItemKey",
                          "StreamType",
                          "MediaRoute",
                          "CastEnabled",
                          "MediaSource",
                          "screenContentSource",
                          "consented",
                          "accountType",
                          "hasSubprofile",
                          "subProfileYOB",
                          "subProfileTotalCount",
                          "subProfileType",
                          "UserPreferredLocation",
                          "UserPreferredWeatherLocation",
                          "label",
                          "experimentsInfo",
                          "ue_experiment_id",
                          "LaunchMethod",
                          "LaunchInfo",
                          "EventKey",
                          "InfoKey",
                          "eventValueKey",
                          "ModuleElementActionNameKey",
                          "Id",
                          "URI",
                          "TitleTitle",
                          "CaptionsAvailable"};
    const double inf = std::numeric_limits<double>::infinity();
    const AnyValue odd[] = {std::nan(""),
                            inf,
                            -inf,
                            1e308,
                            -1e308,
                            std::numeric_limits<std::int64_t>::min(),
                            "",
                            true,
                            AnyValue(platform::AnyList{}),
                            AnyValue(platform::AnyMap{})};
    // Names come from the enums, so a newly added event is covered without touching this list. The
    // two notification families have theirs written out.
    std::vector<std::pair<std::string, std::vector<std::string>>> families{
        {"App", allRawValues<Event::app>()},
        {"Screen", allRawValues<Event::screen>()},
        {"User", allRawValues<Event::user>()},
        {"Media", allRawValues<Event::media>()},
        {"Article", allRawValues<Event::Article>()},
        {"LiveBlog", allRawValues<Event::LiveBlog>()},
        {"SystemLog", allRawValues<Event::systemLog>()},
        {"Search", allRawValues<Event::search>()},
        {"Collection", allRawValues<Event::collection>()},
        {"Module", allRawValues<Event::module>()},
        {"Experiment", allRawValues<Event::experiment>()},
        {"sdkCacheControl", allRawValues<Event::sdkCacheControl>()},
        {"subjectPreferences", allRawValues<Event::subjectPreferences>()},
        {"pushNotificaion", {"PushNotification.Received"}},
        {"localNotification", {"LocalNotification.Received"}}};
    // System log names and "campaign_details" are left out on purpose of the check: with these
    // values such events must not be sent at all.
    const std::set<std::string> tableNames{
        "screenview", "search",   "preroll",    "play",  "progress", "progressPercentage",
        "pause",      "complete", "read",       "share", "interact", "login",
        "logout",     "modify",   "moduleView", "nudge"};
    // Adds one undecodable name per family, so the unknown-event branches meet the odd values too.
    for (auto& [familyName, events] : families)
        events.push_back("Not.An.Event");
    // Unknown module and subject events report contract breaches; this observer swallows them for
    // the length of the loop.
    auto previous = setContractDiagnosticObserver([](const ContractDiagnostic&) {});
    ::testing::internal::CaptureStderr();
    for (const auto& value : odd) {
        ContextDictionary context;
        for (const char* key : keys)
            context.set(key, value);
        for (const auto& [familyName, events] : families)
            for (const auto& event : events)
                reporter->report(event, family(familyName.c_str(), context));
    }
    ::testing::internal::GetCapturedStderr();
    setContractDiagnosticObserver(previous);
    for (const auto& e : sent())
        EXPECT_TRUE(tableNames.count(e.name) || e.name.empty()) << e.name; // "" is the empty label
    // Keeps the loop above from passing on an empty log: some events must get through in spite of
    // the odd values.
    EXPECT_FALSE(sent().empty());
}

} // namespace
} // namespace analytics::firebase_test
