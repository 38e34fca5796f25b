// The audience-meter reporter: from (event, context) to the exact meter calls, the position
// it answers, its console lines, the once-per-item completion and the deferred completion
// on the main queue (driven by the pump and the manual clock).
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "audience-meter-reporter/OZTamReporter.hpp"
#include "platform/core/Environment.hpp"
#include "platform/vendor/audiencemeter/MeterRecorder.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/ProcessWide.hpp"

namespace analytics {
namespace {

namespace meter = platform::audiencemeter;
using platform::AnyValue;
using Item = Event::playbackTypeItem;
using Texts = std::vector<std::string>;

// Everything a play needs, as the player sends it for a feature.
ContextDictionary full(Item item = Item::feature) {
    // The elapsed 12.5 does two jobs: it shows rounding, since a play stores it as 13 and a seek
    // as 12.5, and at 12.5 of 100 it stays far below the completion limit.
    return ContextDictionary{{"EventFamilyNameKey", "Media"},
                             {"MediaId", "HN1"},
                             {"PlaybackItemKey", enumValue(item)},
                             {"StreamType", enumValue(StreamType::vod)},
                             {"episodeName", "Pilot"},
                             {"ChannelName", "ABC"},
                             {"TotalTime", 100.0},
                             {"href", "https://v/HN1"},
                             {"MediaElapsedSeconds", 12.5}};
}
// The context is taken by value, so the caller's dictionary stays as it was and helpers can be
// nested freely. A key that is already there gets the new value.
ContextDictionary with(ContextDictionary context, const std::string& key, AnyValue value) {
    context.set(key, std::move(value));
    return context;
}
// Also works on a copy, so one base context can serve several rows that each lack a different key.
ContextDictionary without(ContextDictionary context, const std::string& key) {
    context.erase(key);
    return context;
}
// The total in full() is 100, so the elapsed seconds can be read as a percentage: at(98) sits
// exactly on the completion limit and at(98.1) is past it.
ContextDictionary at(double elapsed, Item item = Item::feature) {
    return with(full(item), "MediaElapsedSeconds", elapsed);
}
// Leaves the elapsed time at the 12.5 of full(); tests that need another position wrap the result
// in with().
ContextDictionary seek(Event::seekActionAttribute action) {
    return with(full(), "ContentSeekActionType", enumValue(action));
}

// The text the recorder gives for a play of full() by a reporter from make() with its defaults:
// usr1 is empty because no app user id was passed, and the device id is the unused one because
// enableIDFA is false. Optional properties such as the series name are left out entirely when the
// context lacks them.
const std::string kBegin =
    R"(beginPlayback("pub", "HN1", "https://v/HN1", 100, callback, {episodeId: "HN1", )"
    R"(channel: "ABC", episodeName: "Pilot", usr1: "", deviceId: "0000-0000-0000-0000"}, "vod"))";

// Joins the hand-driven main queue with a recording meter. Calls made directly in report() can be
// read at once, while a feature's completion shows up only after runUntilIdle() or advance().
class OZTamReporterTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // Has to happen before a test calls make(), because create() builds the meter's service
        // object at once and that creation must reach the recorder.
        recorder_ = meter::MeterRecorder::install();
    }
    void TearDown() override {
        // Torn down in the reverse order of SetUp: the recorder is let go first, then the queue
        // beneath it.
        recorder_.reset();
        MainQueueTest::TearDown();
    }

    // The publisher id "pub" reappears at the start of kBegin, so changing one means changing the
    // other.
    std::shared_ptr<OZTamReporter> make(std::string appUserID = "", bool enableIDFA = false) {
        return OZTamReporter::create("pub", "1.2.3", true, false, std::move(appUserID), enableIDFA);
    }
    Texts calls() const { return recorder_->callTexts(); }

    std::shared_ptr<meter::MeterRecorder> recorder_;
};

TEST_F(OZTamReporterTest, EachEventMakesExactlyItsMeterCalls) {
    struct Case {
        const char* name;
        std::string event;
        ContextDictionary context;
        Texts calls;
        // The position after the event on a fresh reporter, which starts at 0. An expected 0
        // therefore usually shows that nothing was stored. Plays and progresses store whole
        // seconds, 12.5 becoming 13, while a seek stores 12.5 unrounded.
        double position;
    };
    // A play needs item, id, episode name, channel and total; without one of them it makes no call
    // and leaves the position alone. A missing stream type or address is sent as "". A progress
    // stores its position once item and elapsed are present, even if it completes nothing. The end
    // is judged on the unrounded time: 97.9 and 98.1 are both stored as 98, but only 98.1 is past
    // the limit.
    const std::vector<Case> cases{
        {"loaded", "Media.PlayerLoaded", full(), {R"(startSession("HN1", "https://v/HN1", 100, "vod"))"}, 0},
        {"loaded live",
         "Media.PlayerLoaded",
         with(full(), "StreamType", enumValue(StreamType::live)),
         {R"(startSession("HN1", "https://v/HN1", 100, "live"))"},
         0},
        {"loaded without stream type",
         "Media.PlayerLoaded",
         without(full(), "StreamType"),
         {R"(startSession("HN1", "https://v/HN1", 100, ""))"},
         0},
        {"loaded without href",
         "Media.PlayerLoaded",
         without(full(), "href"),
         {R"(startSession("HN1", "", 100, "vod"))"},
         0},
        {"loaded without id", "Media.PlayerLoaded", without(full(), "MediaId"), {}, 0},
        {"loaded without total", "Media.PlayerLoaded", without(full(), "TotalTime"), {}, 0},
        {"loaded, stream type as text",
         "Media.PlayerLoaded",
         with(full(), "StreamType", "vod"),
         {R"(startSession("HN1", "https://v/HN1", 100, ""))"},
         0},

        {"played feature", "Media.Played", full(), {kBegin}, 13},
        {"played trailer", "Media.Played", full(Item::trailer), {kBegin}, 13},
        {"played preroll", "Media.Played", full(Item::preroll), {"adBegins()"}, 13},
        {"played classification", "Media.Played", full(Item::classification), {}, 13},
        {"played without elapsed", "Media.Played", without(full(), "MediaElapsedSeconds"), {kBegin}, 0},
        {"played from media time",
         "Media.Played",
         with(without(full(), "MediaElapsedSeconds"), "MediaTime", "42.5"),
         {kBegin},
         43},
        {"played without stream type",
         "Media.Played",
         without(full(), "StreamType"),
         {R"(beginPlayback("pub", "HN1", "https://v/HN1", 100, callback, {episodeId: "HN1", channel: "ABC", )"
          R"(episodeName: "Pilot", usr1: "", deviceId: "0000-0000-0000-0000"}, ""))"},
         13},
        {"played without channel", "Media.Played", without(full(), "ChannelName"), {}, 0},
        {"played without episode name", "Media.Played", without(full(), "episodeName"), {}, 0},
        {"played without id", "Media.Played", without(full(), "MediaId"), {}, 0},
        {"played without item", "Media.Played", without(full(), "PlaybackItemKey"), {}, 0},
        {"played without total", "Media.Played", without(full(), "TotalTime"), {}, 0},
        {"played, item as text",
         "Media.Played",
         with(full(), "PlaybackItemKey", "Media.playbackItemType.feature"),
         {},
         0},

        {"progress feature at the end", "Media.Progress", at(99), {"complete()"}, 99},
        {"progress feature at 98 %", "Media.Progress", at(98), {}, 98},
        {"progress feature at 97.9 %", "Media.Progress", at(97.9), {}, 98},
        {"progress preroll at the end", "Media.Progress", at(98.1, Item::preroll), {"adComplete()"}, 98},
        {"progress trailer at the end", "Media.Progress", at(100, Item::trailer), {"adComplete()"}, 100},
        {"progress classification at the end", "Media.Progress", at(99, Item::classification), {}, 99},
        {"progress of a live stream",
         "Media.Progress",
         with(at(99), "StreamType", enumValue(StreamType::live)),
         {},
         99},
        {"progress without stream type", "Media.Progress", without(at(99), "StreamType"), {}, 99},
        {"progress without total", "Media.Progress", without(at(99), "TotalTime"), {}, 99},
        {"progress of a zero total", "Media.Progress", with(at(5), "TotalTime", 0.0), {"complete()"}, 5},
        {"progress 0 of 0", "Media.Progress", with(at(0), "TotalTime", 0.0), {}, 0},
        {"progress without item", "Media.Progress", without(at(99), "PlaybackItemKey"), {}, 0},
        {"progress without elapsed", "Media.Progress", without(at(99), "MediaElapsedSeconds"), {}, 0},
        {"progress rounds halves up", "Media.Progress", at(12.5), {}, 13},
        {"progress rounds down", "Media.Progress", at(12.4), {}, 12},
        {"progress rounds halves away from zero", "Media.Progress", at(-0.5), {}, -1},

        {"paused", "Media.Paused", ContextDictionary{{"EventFamilyNameKey", "Media"}}, {"haltProgress()"}, 0},
        {"resumed",
         "Media.PlaybackResumed",
         ContextDictionary{{"EventFamilyNameKey", "Media"}},
         {"resumeProgress()"},
         0},
        {"stopped", "Media.Stopped", ContextDictionary{{"EventFamilyNameKey", "Media"}}, {"stop()"}, 0},
        {"complete", "Media.Complete", full(), {"stop()"}, 0},

        {"seek begins", "Media.Seeked", seek(Event::seekActionAttribute::begin), {"seekBegins()"}, 12.5},
        {"seek ends",
         "Media.Seeked",
         seek(Event::seekActionAttribute::end),
         {"seekComplete()", "resumeProgress()"},
         12.5},
        {"seek without elapsed",
         "Media.Seeked",
         without(seek(Event::seekActionAttribute::begin), "MediaElapsedSeconds"),
         {"seekBegins()"},
         0},
        {"seek without action", "Media.Seeked", full(), {}, 0},
        {"seek, action as text",
         "Media.Seeked",
         with(full(), "ContentSeekActionType", "Media.SeekAttribute.End"),
         {},
         0},

        {"unhandled media event", "Media.Muted", full(), {}, 0},
        {"unknown media event", "Media.Bogus", full(), {}, 0},
        {"another family", "Media.Played", with(full(), "EventFamilyNameKey", "Screen"), {}, 0},
        {"an unknown family", "Media.Played", with(full(), "EventFamilyNameKey", "media"), {}, 0},
        {"no family", "Media.Played", without(full(), "EventFamilyNameKey"), {}, 0},
        {"family as a value",
         "Media.Played",
         with(full(), "EventFamilyNameKey", enumValue(Event::family::media)),
         {},
         0},
        {"a screen event", "Screen.Viewed", ContextDictionary{{"EventFamilyNameKey", "Screen"}}, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One recorder serves the whole table, so calls from the previous row must be dropped
        // first.
        recorder_->clear();
        // A fresh reporter for each row, because the position, the seek state and the completed
        // mark would otherwise carry over and change what the next row does.
        auto reporter = make();
        // Some rows print a console line. It is captured and dropped here to keep the test output
        // readable; the exact texts are checked in the next test.
        testing::internal::CaptureStderr();
        reporter->report(c.event, c.context);
        testing::internal::GetCapturedStderr();
        // The completion of a feature is queued and not sent inside report(), so the queue has to
        // run before the calls are compared.
        runUntilIdle();
        EXPECT_EQ(calls(), c.calls);
        EXPECT_EQ(reporter->getMediaPosition(), c.position);
    }
}

TEST_F(OZTamReporterTest, ConsoleLinesNameUnhandledEventsByCaseAndUnknownOnesAsReceived) {
    const std::vector<std::pair<std::string, std::string>> unhandled{
        {"Media.Read", "read"},
        {"Media.Ping", "ping"},
        {"Media.Share", "share"},
        {"Media.Muted", "muted"},
        {"Media.Airplay.On", "airplayTurnedOn"},
        {"Media.Airplay.Off", "airplayTurnedOff"},
        {"Media.Captions.On", "captionsTurnedOn"},
        {"Media.Captions.Off", "captionsTurnedOff"},
        {"Media.Watch", "watch"},
        {"Media.Listen", "listen"},
        {"Media.ProgressPercentage", "progressPercentage"},
        {"Media.Add", "add"},
        {"Media.Remove", "remove"},
    };
    // One reporter is enough for the whole list, since these events neither call the meter nor
    // touch the completed mark.
    auto reporter = make();
    for (const auto& [event, caseName] : unhandled) {
        testing::internal::CaptureStderr();
        reporter->report(event, full());
        // The line shows the name of the enumeration case and not the event text:
        // "Media.Airplay.On" is printed as airplayTurnedOn. The final newline is part of the
        // expected text.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "OzTam Not handling " + caseName + "\n");
    }
    testing::internal::CaptureStderr();
    // Event names are matched by exact case, so this one is unknown even though its family is
    // right, and it is printed just as it came in.
    reporter->report("media.played", full());
    reporter->report("Screen.Viewed", ContextDictionary{{"EventFamilyNameKey", "Screen"}});
    // A play that lacks the channel is dropped silently: missing values leave no trace on the
    // console.
    reporter->report("Media.Played", without(full(), "ChannelName"));
    // Outside the media family nothing is decoded, so even an unknown name prints nothing.
    reporter->report("Media.Bogus", without(full(), "EventFamilyNameKey"));
    reporter->report("Media.Muted", with(full(), "EventFamilyNameKey", "Screen"));
    // Five reports were made since the capture began and one line came out, the one for the
    // misspelt name.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unknown MediaEvent media.played\n");
    EXPECT_TRUE(calls().empty());
}

TEST_F(OZTamReporterTest, PlaybackPropertiesCarryTheOptionalValuesInOrderAndTheDeviceId) {
    // Starts from the current facts, so the advertising identifier is the one thing that differs
    // from the other tests.
    platform::DeviceFacts facts = platform::DeviceFacts::current();
    facts.advertisingIdentifier = "e621e1f8-c36c-495a-93fc-0c247a3e6e5f";
    // Kept in a variable because the facts are replaced through it further down.
    auto installed = testing::scopedDeviceFacts(facts);
    auto context = full();
    context.set("ConnectionType", enumValue(ConnectionType::WIFI));
    context.set("showHouseNumber", "SH9");
    context.set("Classification", "PG");
    context.set("showName", "The Show");

    // The second argument turns on the use of the advertising identifier; with false the unused id
    // would be sent whatever the device reports. The reporter is a temporary, which is fine
    // because a play calls the meter before report() returns.
    make("user-7", true)->report("Media.Played", context);
    auto recorded = recorder_->calls();
    // An ASSERT and not an EXPECT, since the next check indexes the first element.
    ASSERT_EQ(recorded.size(), 1u);
    // The optional properties stand between usr1 and deviceId. Their order is the reporter's own:
    // the context received the connection type first and the show name last, yet seriesName leads
    // and connectionType comes after seriesId. The identifier was given in lower case and is sent
    // in upper case.
    EXPECT_EQ(recorded[0].properties,
              (meter::Properties{{"episodeId", "HN1"},
                                 {"channel", "ABC"},
                                 {"episodeName", "Pilot"},
                                 {"usr1", "user-7"},
                                 {"seriesName", "The Show"},
                                 {"classification", "PG"},
                                 {"seriesId", "SH9"},
                                 {"connectionType", "WIFI"},
                                 {"deviceId", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"}}));

    // A device that reports no advertising identifier has the zero one.
    facts.advertisingIdentifier.reset();
    installed.set(facts);
    recorder_->clear();
    // Use of the identifier is still allowed here but the device has none, so the result differs
    // from unusedDeviceId, which stands for use not being allowed.
    make("", true)->report("Media.Played", full());
    ASSERT_EQ(recorder_->calls().size(), 1u);
    EXPECT_EQ(*recorder_->calls()[0].properties.find("deviceId"), "00000000-0000-0000-0000-000000000000");
}

TEST_F(OZTamReporterTest, EachReporterHasItsOwnServiceObjectAndIsItsCallback) {
    auto first = make();
    auto second = OZTamReporter::create("", "9", false, true);
    // Both services exist before any event is reported, and each received exactly the options its
    // own create() was given.
    EXPECT_EQ(recorder_->creations(),
              (std::vector<meter::ServiceOptions>{{"pub", "1.2.3", true, false}, {"", "9", false, true}}));
    EXPECT_EQ(first->publisherID(), "pub");
    EXPECT_EQ(second->appUserID(), "");
    EXPECT_FALSE(second->enableIDFA());
    EXPECT_TRUE(first->valid("anything"));

    second->report("Media.Played", full());
    ASSERT_EQ(recorder_->calls().size(), 1u);
    // Services are numbered from 0 in order of creation, so 1 is the one belonging to the second
    // reporter.
    EXPECT_EQ(recorder_->calls()[0].service, 1u);
    // The meter was handed the reporter itself as a shared pointer. That works only for an object
    // already owned by one, which is why reporters are made through create().
    ASSERT_EQ(recorder_->latestCallback(), second);
    // 61.6 is rounded to 62, and the meter reads it through the callback it got at the play, with
    // no further call from the reporter.
    second->report("Media.Progress", at(61.6));
    EXPECT_EQ(recorder_->latestCallback()->getMediaPosition(), 62);

    // A position set before is left alone by a play that lacks a value.
    second->report("Media.Played", without(at(5), "ChannelName"));
    EXPECT_EQ(second->getMediaPosition(), 62);
    // A seek replaces the position as it comes, without rounding to whole seconds.
    second->report("Media.Seeked", with(seek(Event::seekActionAttribute::end), "MediaElapsedSeconds", 30.25));
    EXPECT_EQ(second->getMediaPosition(), 30.25);
}

TEST_F(OZTamReporterTest, AReporterWhoseMeterRefusedFollowsThePositionAndCallsNothing) {
    // Must come before make(): the refusal acts on the creation that takes place inside create().
    recorder_->refuseCreation();
    auto reporter = make();
    EXPECT_EQ(reporter->ozTamService(), nullptr);
    for (const auto* event :
         {"Media.PlayerLoaded", "Media.Played", "Media.Paused", "Media.PlaybackResumed", "Media.Stopped"})
        reporter->report(event, full());
    reporter->report("Media.Seeked", seek(Event::seekActionAttribute::begin));
    // Reported last so that its 99 is the final position; the play stored 13 and the seek 12.5
    // before it.
    reporter->report("Media.Progress", at(99));
    runUntilIdle();
    // The seek is still open, so a completion would be due half a second later. A full second goes
    // past that point and shows that it calls nothing either.
    advance(1);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(reporter->getMediaPosition(), 99);
}

// The mended fault: every progress past the end used to complete the item again.
TEST_F(OZTamReporterTest, AnItemIsCompletedOnceUntilTheNextItemIsPlayedOrLoaded) {
    auto reporter = make();
    reporter->report("Media.Played", full(Item::preroll));
    // All three times lie past 98 % of the total, yet one adComplete() is expected. An
    // advertisement's completion is sent directly, so the queue need not run here.
    for (double t : {98.5, 99.0, 100.0})
        reporter->report("Media.Progress", at(t, Item::preroll));
    EXPECT_TRUE(reporter->isItemCompleted());
    // A classification makes no meter call of its own, but as a valid play it still opens a new
    // item and clears the completed mark.
    reporter->report("Media.Played", full(Item::classification));
    EXPECT_FALSE(reporter->isItemCompleted());
    reporter->report("Media.Played", full(Item::feature));
    for (double t : {99.0, 99.5, 100.0}) {
        reporter->report("Media.Progress", at(t));
        // Running the queue after every progress lets each completion go out before the next one
        // is judged, so the test covers the completed mark and not merely a completion that is
        // still pending.
        runUntilIdle();
    }
    // A seek back and a second run to the end still belong to the same item.
    reporter->report("Media.Seeked",
                     with(seek(Event::seekActionAttribute::begin), "MediaElapsedSeconds", 10.0));
    // Closing the seek restores the undelayed path, so a wrong second completion would appear in
    // the next runUntilIdle().
    reporter->report("Media.Seeked",
                     with(seek(Event::seekActionAttribute::end), "MediaElapsedSeconds", 10.0));
    reporter->report("Media.Progress", at(99.9));
    runUntilIdle();
    // A new load (autoplay's next video on the same reporter) may be completed again.
    reporter->report("Media.PlayerLoaded", full());
    // No play comes in between: the load alone is enough to let this progress complete the item
    // again.
    reporter->report("Media.Progress", at(99.9));
    runUntilIdle();

    // The full sequence shows what is absent as well: nothing for the classification, and no
    // complete() between resumeProgress() and startSession().
    EXPECT_EQ(calls(), (Texts{"adBegins()", "adComplete()", kBegin, "complete()", "seekBegins()",
                              "seekComplete()", "resumeProgress()",
                              R"(startSession("HN1", "https://v/HN1", 100, "vod"))", "complete()"}));
}

// A "Media.Played" lacking a value the meter needs does nothing at all: the completed item
// stays completed and a completion still waiting keeps its time.
TEST_F(OZTamReporterTest, APlayedEventLackingValuesChangesNothing) {
    // Each pass removes a different one of the five values a play needs, so a check that overlooks
    // one of them fails under the name of that key.
    for (const char* missing : {"PlaybackItemKey", "MediaId", "episodeName", "ChannelName", "TotalTime"}) {
        SCOPED_TRACE(missing);
        recorder_->clear();
        auto reporter = make();
        reporter->report("Media.Played", full());
        reporter->report("Media.Progress", at(99.5));
        runUntilIdle();
        ASSERT_TRUE(reporter->isItemCompleted());
        // Were the completed mark cleared before the values are checked, the progress at 99.9
        // below would send a second complete().
        reporter->report("Media.Played", without(full(), missing));
        EXPECT_TRUE(reporter->isItemCompleted());
        reporter->report("Media.Progress", at(99.9));
        runUntilIdle();
        EXPECT_EQ(calls(), (Texts{kBegin, "complete()"})) << "completed once";

        // Within a seek the waiting completion is neither sent early nor dropped.
        recorder_->clear();
        // A second reporter with an open seek, so that its completion is delayed by half a second
        // and is still waiting when the incomplete play arrives.
        auto seeking = make();
        seeking->report("Media.Seeked", seek(Event::seekActionAttribute::begin));
        seeking->report("Media.Progress", at(99));
        runUntilIdle();
        advance(0.2);
        // The id differs as well, to look like a real next item; in the pass that removes MediaId
        // it is simply absent.
        seeking->report("Media.Played", without(with(full(), "MediaId", "HN2"), missing));
        EXPECT_EQ(calls(), (Texts{"seekBegins()"}));
        // Brings the time since the progress to 0.2 + 0.29 = 0.49 s, just short of the delay of
        // 0.5 s.
        advance(0.29);
        EXPECT_EQ(calls(), (Texts{"seekBegins()"}));
        // Reaches 0.5 s counted from the progress. Had the incomplete play restarted the wait, the
        // completion would not be due before 0.7 s.
        advance(0.01);
        EXPECT_EQ(calls(), (Texts{"seekBegins()", "complete()"}));
    }
}

TEST_F(OZTamReporterTest, ATrailerBeginsAsContentAndEndsAsAnAdvertisement) {
    auto reporter = make();
    reporter->report("Media.Played", full(Item::trailer));
    reporter->report("Media.Progress", at(99, Item::trailer));
    // The completed mark covers advertisements too, so a second progress past the end adds no
    // further adComplete().
    reporter->report("Media.Progress", at(99.5, Item::trailer));
    runUntilIdle();
    // The item kind is treated differently by the two events: a play of a trailer goes the way of
    // a feature, its end the way of a preroll, so beginPlayback is followed by adComplete() and
    // not by complete().
    EXPECT_EQ(calls(), (Texts{kBegin, "adComplete()"}));
}

TEST_F(OZTamReporterTest, TheFeaturesCompletionWaitsForTheNextMainQueueTurn) {
    auto reporter = make();
    reporter->report("Media.Progress", at(99));
    EXPECT_TRUE(calls().empty()) << "deferred, never inline";
    // The return value 1 shows that a single task was queued for the completion.
    EXPECT_EQ(runUntilIdle(), 1u);
    EXPECT_EQ(calls(), (Texts{"complete()"}));
}

TEST_F(OZTamReporterTest, AFeatureEndingWithinASeekIsCompletedHalfASecondLater) {
    auto reporter = make();
    reporter->report("Media.Seeked", seek(Event::seekActionAttribute::begin));
    EXPECT_TRUE(reporter->isSeeking());
    reporter->report("Media.Progress", at(99));
    runUntilIdle();
    // runUntilIdle() before this moves no time, so 0.49 s have now passed since the progress and
    // the completion has to be still waiting.
    advance(0.49);
    EXPECT_EQ(calls(), (Texts{"seekBegins()"}));
    // 0.49 + 0.01 reaches completionDelayWhileSeeking, 0.5 s.
    advance(0.01);
    EXPECT_EQ(calls(), (Texts{"seekBegins()", "complete()"}));

    // After the seek's end the delay is gone again.
    recorder_->clear();
    // The earlier reporter is still within its seek and its item is already completed, so it could
    // not show the undelayed path.
    auto next = make();
    next->report("Media.Seeked", seek(Event::seekActionAttribute::begin));
    next->report("Media.Seeked", seek(Event::seekActionAttribute::end));
    EXPECT_FALSE(next->isSeeking());
    next->report("Media.Progress", at(99));
    // No time is advanced: once the seek has ended the completion goes out in the next turn of the
    // queue.
    runUntilIdle();
    EXPECT_EQ(calls(), (Texts{"seekBegins()", "seekComplete()", "resumeProgress()", "complete()"}));
}

// A completion still waiting when the next item starts belongs to the item that ended:
// it goes out at once, before the next item's calls, and never lands on the new item.
TEST_F(OZTamReporterTest, ACompletionStillWaitingWhenTheNextItemStartsGoesOutFirst) {
    // Differs from kBegin in the two places that carry the id. The address still ends in HN1,
    // because the next item is made by changing MediaId alone.
    const std::string kBegin2 =
        R"(beginPlayback("pub", "HN2", "https://v/HN1", 100, callback, {episodeId: "HN2", )"
        R"(channel: "ABC", episodeName: "Pilot", usr1: "", deviceId: "0000-0000-0000-0000"}, "vod"))";
    struct Case {
        const char* name;
        // Chooses how the completion is left waiting: by the half-second delay of an open seek, or
        // simply queued for a main queue turn that has not come yet.
        bool seeking;
        std::string event;
        ContextDictionary context;
        Texts calls;
    };
    const auto next = with(full(), "MediaId", "HN2");
    // The row lacking a channel is the exception: that play sends nothing early, and its
    // complete() comes from the scheduled turn during the final advance(1). The other rows send it
    // from within report(), ahead of the new item's own call.
    const std::vector<Case> cases{
        {"next item within a seek", true, "Media.Played", next, {"seekBegins()", "complete()", kBegin2}},
        {"next item in the same turn", false, "Media.Played", next, {"complete()", kBegin2}},
        {"next item lacking values",
         true,
         "Media.Played",
         without(next, "ChannelName"),
         {"seekBegins()", "complete()"}},
        {"next preroll",
         true,
         "Media.Played",
         full(Item::preroll),
         {"seekBegins()", "complete()", "adBegins()"}},
        {"a new load",
         true,
         "Media.PlayerLoaded",
         next,
         {"seekBegins()", "complete()", R"(startSession("HN2", "https://v/HN1", 100, "vod"))"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder_->clear();
        auto reporter = make();
        if (c.seeking)
            reporter->report("Media.Seeked", seek(Event::seekActionAttribute::begin));
        reporter->report("Media.Progress", at(99));
        // Within a seek the queue runs and 0.2 of the 0.5 s pass, leaving the completion pending.
        // Without a seek the queue must not run, or the completion would be gone before the next
        // item starts.
        if (c.seeking) {
            runUntilIdle();
            advance(0.2);
        }
        reporter->report(c.event, c.context);
        // Goes well past the time the completion was first due. A scheduled turn that ignored
        // having been overtaken would add a second complete() here.
        advance(1);
        EXPECT_EQ(calls(), c.calls);
    }

    // The next item, ending within the still open seek, gets its own completion later.
    recorder_->clear();
    auto reporter = make();
    reporter->report("Media.Seeked", seek(Event::seekActionAttribute::begin));
    reporter->report("Media.Progress", at(99));
    advance(0.2);
    // Sent at 0.2 s, this play pushes out the first item's completion. The turn scheduled for it
    // remains in the queue, due at 0.5 s.
    reporter->report("Media.Played", next);
    // The play did not end the seek, so this completion is delayed as well: reported at 0.2 s, due
    // at 0.7 s.
    reporter->report("Media.Progress", with(at(99.5), "MediaId", "HN2"));
    // Time is now 0.69 s, and the first item's old turn has come due at 0.5 s while the second
    // completion was waiting. It must not send that one early, which is what comparing its ticket
    // with the current one prevents.
    advance(0.49);
    EXPECT_EQ(calls(), (Texts{"seekBegins()", "complete()", kBegin2}));
    advance(0.01);
    EXPECT_EQ(calls(), (Texts{"seekBegins()", "complete()", kBegin2, "complete()"}));
    // Another second shows that nothing is left over: still four calls.
    advance(1);
    EXPECT_EQ(calls().size(), 4u);
}

TEST_F(OZTamReporterTest, ACompletionDueAfterTheReporterIsGoneDoesNothing) {
    auto reporter = make();
    reporter->report("Media.Seeked", seek(Event::seekActionAttribute::begin));
    reporter->report("Media.Progress", at(99));
    // Drops the last owner while the delayed completion waits. The scheduled turn must not own the
    // reporter: a shared pointer held by it would keep the object alive and complete() would still
    // be sent.
    reporter.reset();
    advance(1);
    auto gone = make();
    // The same for the path without a seek, where the completion waits for the next turn of the
    // queue and not for the clock.
    gone->report("Media.Progress", at(99));
    gone.reset();
    runUntilIdle();
    EXPECT_EQ(calls(), (Texts{"seekBegins()"}));
}

TEST_F(OZTamReporterTest, EventsFromSeveralThreadsAreAllHandledInEachThreadsOrder) {
    auto reporter = make();
    constexpr int threads = 4, perThread = 40;
    std::vector<std::thread> posters;
    // The thread number is captured by value, since the loop variable changes while the threads
    // are running; the rest is captured by reference and outlives them because they are joined
    // below.
    for (int t = 0; t < threads; ++t)
        posters.emplace_back([&, t] {
            for (int n = 0; n < perThread; ++n) {
                // Ids such as "2-7" name the thread and its running number, which lets the check
                // below rebuild each thread's order from the mixed recording.
                auto id = std::to_string(t) + "-" + std::to_string(n);
                reporter->report("Media.PlayerLoaded", with(full(), "MediaId", id));
                // A live stream is not completed, and elapsed stays below 40 of 100 anyway. These
                // events therefore add no meter calls and just store positions in between the
                // loads.
                reporter->report("Media.Progress",
                                 with(with(at(n), "StreamType", enumValue(StreamType::live)), "MediaId", id));
            }
        });
    // The meter asks for the position from its own thread meanwhile.
    std::thread meterThread([&] {
        // The values read are not checked, as they depend on timing; the point is that reading
        // while other threads store positions works without waiting for an event to finish.
        for (int i = 0; i < 200; ++i)
            (void)reporter->getMediaPosition();
    });
    for (auto& p : posters)
        p.join();
    // All threads are joined before the recording is read, so it is complete. The queue need not
    // run, because a load calls the meter directly.
    meterThread.join();

    auto recorded = recorder_->calls();
    // One startSession for each load, 4 x 40 = 160; a lost or doubled event would change the
    // count.
    ASSERT_EQ(recorded.size(), std::size_t(threads * perThread));
    std::vector<int> next(threads, 0);
    for (const auto& call : recorded) {
        ASSERT_EQ(call.operation, "startSession");
        auto id = call.arguments[0]; // "\"<t>-<n>\""
        // The recorded argument includes its quotation marks, so the thread digit is at index 1.
        // Reading one character limits the test to ten threads.
        int t = id[1] - '0';
        // The threads may interleave in any way, but within one thread the numbers must rise
        // without a gap: next[t] holds the number expected from thread t.
        EXPECT_EQ(id, "\"" + std::to_string(t) + "-" + std::to_string(next[t]) + "\"");
        ++next[t];
    }
}

} // namespace
} // namespace analytics
