// The player screen as a viewer uses it: opening and closing, the queue and its items, the
// countdown, the controls and seeking, the inaction check, the app going away and coming back,
// a cast session and a phone call, the system's now-playing entry and remote commands, and the
// media events of a playback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/media/AudioSession.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "src/ios/Screens/Player/Local/tests/LocalPlayerTestSupport.hpp"

namespace {

using namespace localplayertest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Adds the posted analytics events to the screen fixture. The member posted is built with the
// fixture object, so it exists before SetUp presents the screen and the tests can check events
// from the opening onwards.
class PlayerScreen : public LocalPlayerTest {
public:
    // Puts the play head at t and keeps it there.
    void at(double t) {
        // Drives the player directly and not through the screen's handlers, so this is neither a
        // viewer's seek nor a viewer's pause. SeekTargets depends on it: it counts exactly two
        // Media.Seeked events although at() ran first.
        screen->player()->seek(platform::media::MediaTime::fromSeconds(t));
        screen->player()->pause();
        settle();
    }
    std::size_t count(const std::string& name) const {
        const auto names = posted.names();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
    // The media events in posting order, with a run of Media.Progress collapsed to one, so
    // expectations need not know how many ticks a playback had. Played, Progress, Progress, Paused
    // gives Played, Progress, Paused; repeats of other names stay.
    std::vector<std::string> mediaEvents() const {
        std::vector<std::string> out;
        // The comparison is with the last name kept, not the last one posted, so an event without
        // the "Media." prefix between two progress events does not split their run.
        for (const auto& name : posted.names())
            if (name.rfind("Media.", 0) == 0 && (out.empty() || out.back() != name || name != "Media.Progress"))
                out.push_back(name);
        return out;
    }
    // Shorthand for the player view's controls. The reference belongs to the view, so it must not
    // be used after the screen has gone.
    const tovix::VelkPlayerView::Elements& e() const { return screen->playerView()->elementsForTesting(); }

    analytics::events_test::PostedEvents posted;
};

// ---- life cycle

TEST_F(PlayerScreen, AppearingWiresTheOverlayAndAsksTheDelegate) {
    // SetUp has already presented the screen and run the main queue dry, so the appearance is
    // complete when the test body starts.
    EXPECT_THAT(delegate->calls, ElementsAre("viewWillAppear"));
    EXPECT_EQ(screen->playerView()->superview(), screen->view());
    EXPECT_EQ(platform::media::AudioSession::sharedInstance()->category(),
              platform::media::AudioSessionCategoryPlayback);
    auto& commands = *platform::media::RemoteCommandCenter::shared();
    // SetUp resets the shared command center before it creates the screen, so a count of one means
    // this screen registered exactly one target per command.
    for (auto* c : {&commands.playCommand(), &commands.pauseCommand(), &commands.togglePlayPauseCommand(),
                    &commands.previousTrackCommand(), &commands.nextTrackCommand()})
        EXPECT_EQ(c->targetCount(), 1u) << c->name();
    EXPECT_TRUE(screen->prefersStatusBarHidden());
    EXPECT_TRUE(screen->prefersHomeIndicatorAutoHidden());
}

TEST_F(PlayerScreen, PlayingAVideoShowsItsTitlesAndStartsItsReporters) {
    auto vm = play(Stream().withClassification("M"), 0);
    EXPECT_EQ(screen->playerView()->titleText(), vm->mediaTitle());
    EXPECT_EQ(screen->playerView()->subTitleText(), vm->mediaSubTitle());
    ASSERT_TRUE(screen->playerView()->classificationInfoViewModel());
    EXPECT_EQ(screen->playerView()->classificationInfoViewModel()->classification, "M");
    EXPECT_EQ(screen->currentPlaylistType(), ItemType::program);
    EXPECT_TRUE(screen->oztam());
    EXPECT_TRUE(screen->qualityOfServiceController());
    ASSERT_TRUE(platform::media::UserActivity::current());
    EXPECT_EQ(platform::media::UserActivity::current()->externalMediaContentIdentifier(), kEpisode);
    EXPECT_TRUE(screen->avPictureInPictureController());
    EXPECT_THAT(mediaEvents(), ElementsAre("Media.PlayerLoaded", "Media.Played", "Media.Progress"));

    // A second video replaces the activity, the reporters and the queue; no classification keeps the old one.
    auto firstActivity = platform::media::UserActivity::current();
    // The first activity and reporter are kept in locals because the screen and
    // UserActivity::current() move on to new ones; without them there would be nothing to compare
    // after the second play.
    auto firstService = screen->qualityOfServiceController();
    play(Stream().withHouseNumber("ZW1001A002S00"), 0);
    EXPECT_FALSE(firstActivity->isValid());
    EXPECT_NE(screen->qualityOfServiceController(), firstService);
    EXPECT_EQ(screen->playerView()->classificationInfoViewModel()->classification, "M");
    // One item, not two: the second video's queue takes the place of the first and is not appended
    // to it.
    EXPECT_EQ(screen->player()->items().size(), 1u);
}

TEST_F(PlayerScreen, AVideoWithoutStreamsShowsItsHouseNumberAndOkCloses) {
    playertest::VideoSpec spec;
    // A playlist that is present but empty: the video itself is valid and has a house number to
    // show, but nothing to stream.
    spec.playlist = std::vector<playertest::Json>{};
    screen->play(tovix::VelkPlayerViewModel::create(playertest::makeVideo(spec), 0, "t"), false, std::nullopt);
    runUntilIdle();
    // The alert text has the form "title / message [buttons]". There is no title here, so it
    // begins with the separator.
    EXPECT_EQ(shownAlert(), " / Unable to load video with id:\nZW1001A001S00 [OK;]");
    EXPECT_FALSE(screen->oztam());
    EXPECT_FALSE(screen->universalSearchActivity());
    ASSERT_TRUE(alert()->tapAction("OK"));
    // The dismissal finishes on the clock, so the delegate hears of it only after time has moved
    // on; finishTransitions() advances a second between two settles.
    finishTransitions();
    EXPECT_THAT(delegate->calls, ElementsAre("viewWillAppear", "dismissed"));
    EXPECT_EQ(delegate->dismissed, screen);
    EXPECT_FALSE(screen->playerView()->superview());
}

TEST_F(PlayerScreen, ClosingTearsThePlayerDownOnceAndTellsTheDelegate) {
    play({});
    playFor(30);
    // Drops the writes made during the 30 s of playback, so the check below sees what closing
    // itself writes: one resume point at 30, not marked done.
    journal->take();
    screen->handleCloseTap({});
    finishTransitions();
    EXPECT_THAT(journal->take(), ElementsAre(Write{30, false}));
    EXPECT_TRUE(screen->player()->items().empty());
    EXPECT_EQ(screen->player()->rate(), 0);
    EXPECT_FALSE(screen->avPictureInPictureController());
    EXPECT_FALSE(screen->universalSearchActivity());
    EXPECT_FALSE(screen->inactionTimer());
    EXPECT_EQ(mediaEvents().back(), "Media.Complete");
    // The now-playing entry outlives the player: closing leaves it in place with a rate of zero
    // and does not remove it.
    auto info = platform::media::NowPlayingInfoCenter::defaultCenter()->nowPlayingInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->find(platform::media::MPNowPlayingInfoPropertyPlaybackRate)->asDouble(), 0.0);
    EXPECT_THAT(delegate->calls, ElementsAre("viewWillAppear", "dismissed"));
    // The phone returns to portrait.
    auto requests = platform::ui::OrientationRequests::all();
    // Stops the test here when no orientation was requested, since back() on an empty vector is
    // undefined.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().orientations, platform::ui::InterfaceOrientationMask::portrait());
}

// ---- the queue and its items

TEST_F(PlayerScreen, APrerollThenTheProgrammeEachStartAndReport) {
    // The preroll streams the same video's master playlist as the programme, so it too runs 90 s,
    // and 91 s of playback ends one second into the programme.
    play(Stream().withHouseNumber("ZW1001X001S00").withDuration(90).withBefore("preroll"));
    EXPECT_EQ(screen->currentPlaylistType(), ItemType::preroll);
    EXPECT_EQ(screen->nextPlaylistType(), ItemType::program);
    EXPECT_TRUE(screen->playerView()->isRewindButtonHidden());
    playFor(91);
    EXPECT_EQ(screen->currentPlaylistType(), ItemType::program);
    EXPECT_FALSE(screen->playerView()->isRewindButtonHidden());
    // The player is loaded once for the whole queue, while Media.Played comes once per item. The
    // second Media.Progress survives the collapsing in mediaEvents() because a Media.Played stands
    // between the two.
    EXPECT_THAT(mediaEvents(), ElementsAre("Media.PlayerLoaded", "Media.Played", "Media.Progress", "Media.Played",
                                           "Media.Progress"));
}

TEST_F(PlayerScreen, TheLastItemEndingClosesTheScreen) {
    play(Stream().withHouseNumber("ZW1001X001S00").withDuration(90));
    // The item ends at 90 s; the 5 s beyond that give the dismissal time to complete.
    playFor(95);
    EXPECT_THAT(delegate->calls, ElementsAre("viewWillAppear", "dismissed"));
    EXPECT_EQ(count("Media.Complete"), 2u)
        << "at the programme's end and at the tear-down";
}

TEST_F(PlayerScreen, ATrailerEmitsNoPlayedEvent) {
    play(Stream().withHouseNumber("ZW1001X001S00").withType("trailer").withDuration(90));
    EXPECT_EQ(screen->currentPlaylistType(), ItemType::trailer);
    EXPECT_THAT(mediaEvents(), ElementsAre("Media.PlayerLoaded"));
}

// ---- the countdown

struct CountdownCase {
    const char* name;
    double position;
    bool shows;
    std::int64_t remaining;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct. It has to stay in the namespace of the type.
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

// PlayerScreen already derives from the GoogleTest fixture, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class Countdown : public PlayerScreen, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, ShowsFromItsCuePoint) {
    play(Stream().withNextCue(600));
    at(GetParam().position);
    // at() has paused the player, so the tick is delivered by hand with the same position the
    // player now holds.
    screen->handlePeriodicTick(GetParam().position);
    auto countdown = screen->playerView()->autoPlayView();
    EXPECT_EQ(countdown->isOnScreen, GetParam().shows);
    if (GetParam().shows) {
        EXPECT_TRUE(screen->playerView()->isControlsHidden());
        // The text is the title of the nextEpisode link that model() puts into each video it
        // builds. The label's text is optional, and a missing one counts as empty and fails the
        // check.
        EXPECT_NE(countdown->detailsLabel()->text().value_or("").find("Episode 2"), std::string::npos);
    }
    // Going back before the cue hides it again.
    at(100);
    screen->handlePeriodicTick(100);
    EXPECT_FALSE(countdown->isOnScreen);
}

// The cue itself belongs to the countdown: with a cue at 600, a tick at 599.5 shows nothing and a
// tick at 600 shows it. The generated names become part of the test names, so they must be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, Countdown,
                         ::testing::Values(CountdownCase{"JustBeforeTheCue", 599.5, false, 0},
                                           CountdownCase{"AtTheCue", 600, true, 1140},
                                           CountdownCase{"PastTheCue", 1000, true, 740}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the countdown check logs over an opening and a tick past the cue: a programme whose
// duration is not known until its playlist is read, and a live stream whose duration is none.
struct CheckLogCase {
    const char* name;
    Stream stream;
    const char* logged; // nullptr: nothing
};
void PrintTo(const CheckLogCase& c, std::ostream* os) { *os << c.name; }

class CountdownCheckLog : public PlayerScreen, public ::testing::WithParamInterface<CheckLogCase> {};

TEST_P(CountdownCheckLog, NamesOnlyTimesThatAreNoNumber) {
    // The diagnostics are shared by the whole process, so entries left by earlier tests are
    // cleared before the opening is judged.
    platform::ui::diagnostics::clear();
    // Capturing starts before play() because the opening, when the programme's duration is still
    // unknown, is part of what is checked. GoogleTest allows one stderr capture at a time, so it
    // has to be ended before another begins.
    testing::internal::CaptureStderr();
    play(GetParam().stream);
    // Two ticks are covered: one where the opening left the play head, and one at 700, past the
    // cue at 600.
    screen->handlePeriodicTick(position());
    at(700);
    screen->handlePeriodicTick(700);
    const std::string log = testing::internal::GetCapturedStderr();
    if (GetParam().logged)
        EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
    else
        EXPECT_EQ(log.find("invalid time value"), std::string::npos) << log;
    EXPECT_THAT(platform::ui::diagnostics::all(), IsEmpty()) << "the opening contradicts no constraint";
}

// The live stream has no duration, so its time value is logged as nan, followed by the cue:
// ",nan,600". The programme must log no invalid time at all, not even before its playlist has been
// read.
INSTANTIATE_TEST_SUITE_P(
    Cases, CountdownCheckLog,
    ::testing::Values(CheckLogCase{"AProgrammeReadingItsPlaylist", Stream().withNextCue(600), nullptr},
                      CheckLogCase{"ALiveStream", liveStream().withNextCue(600), ",nan,600"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerScreen, TheNextEpisodeIsAskedForWithThePositionKept) {
    play(Stream().withNextCue(600));
    at(700);
    journal->take();
    screen->requestAutoPlayback(true);
    // The position is written before the next episode takes over: 700 of 1,740 s, not marked done.
    EXPECT_THAT(journal->take(), ElementsAre(Write{700, false}));
    EXPECT_EQ(delegate->calls.back(), "next /video/ZW1001A002S00 by viewer");
    // The play head moves on because a point that has already been sent is not written again; at
    // 700 the second request would have nothing new to journal.
    at(710);
    screen->requestAutoPlayback(false);
    EXPECT_THAT(journal->take(), ElementsAre(Write{710, false})) << "the countdown running out keeps it too";
    EXPECT_EQ(delegate->calls.back(), "next /video/ZW1001A002S00 by countdown");
}

TEST_F(PlayerScreen, AProgrammeEndingUnderTheCountdownKeepsItsEndAndTheScreen) {
    // The cue at 80 leaves a 10 s countdown before the 90 s end. At 85 it is on screen, and the
    // next 5 s reach the end while it is still showing.
    play(Stream().withHouseNumber("ZW1001X001S00").withDuration(90).withNextCue(80));
    playFor(85);
    EXPECT_TRUE(screen->playerView()->autoPlayView()->isOnScreen);
    journal->take();
    playFor(5);
    auto w = journal->take();
    ASSERT_FALSE(w.empty());
    // Just the progress of the first write is compared; later writes and the done mark are left
    // open.
    EXPECT_EQ(w.front().progress, 90u);
    EXPECT_EQ(std::count(delegate->calls.begin(), delegate->calls.end(), "dismissed"), 0);
}

// "Stop play next" only remembers the cancellation: the programme plays on to its end and then
// ends as one without a next episode does, closing the screen; no next episode is asked for.
TEST_F(PlayerScreen, StopPlayNextLetsTheProgrammePlayToItsEndThenCloses) {
    play(Stream().withHouseNumber("ZW1001X001S00").withDuration(90).withNextCue(80));
    playFor(84);
    auto countdown = screen->playerView()->autoPlayView();
    ASSERT_TRUE(countdown->isOnScreen);
    ASSERT_TRUE(countdown->closeButton()->tap());
    settle();
    EXPECT_FALSE(countdown->isOnScreen);
    // Two seconds after the tap at 84 the play head is near 86 and the player is still running,
    // which shows that cancelling neither pauses nor closes.
    playFor(2);
    EXPECT_GT(screen->player()->rate(), 0.0f) << "still playing";
    EXPECT_NEAR(screen->player()->currentTime().seconds(), 86, 1);
    EXPECT_EQ(std::count(delegate->calls.begin(), delegate->calls.end(), "dismissed"), 0);
    // Six more seconds make 92, past the 90 s end, so the programme finishes by itself and the
    // screen closes.
    playFor(6);
    finishTransitions();
    EXPECT_EQ(delegate->calls.back(), "dismissed");
    // Searches the whole record, not just its end, so a next-episode request made before the
    // dismissal would be found as well.
    for (const auto& call : delegate->calls)
        EXPECT_EQ(call.rfind("next ", 0), std::string::npos) << call;
    EXPECT_FALSE(countdown->isEligbleToShowOnScreen()) << "the countdown does not come back";
}

TEST_F(PlayerScreen, WithoutANextEpisodeTheCountdownShowsAnErrorThatCloses) {
    // The video is built by hand because model() always adds a nextEpisode link. This one has a
    // show link and a playable programme, but nothing to go on to.
    playertest::VideoSpec spec;
    spec.playlist = std::vector<playertest::Json>{playertest::item("program", renditions(kEpisode))};
    spec.links["show"] = playertest::Json{{"id", kShow}};
    auto vm = tovix::VelkPlayerViewModel::create(playertest::makeVideo(spec), 0,
                                                 local->playback().tokenFor(kEpisode));
    screen->play(vm, false, std::nullopt);
    settle();
    screen->requestAutoPlayback(false);
    EXPECT_EQ(shownAlert(), "Error / There was an error loading the next video [OK;]");
    ASSERT_TRUE(alert()->tapAction("OK"));
    finishTransitions();
    EXPECT_EQ(delegate->calls.back(), "dismissed");
}

TEST_F(PlayerScreen, ACountdownEndingWhileTheAppIsAwayClosesTheScreen) {
    play(Stream().withNextCue(600));
    // The request is made while the app is in the background. The last delegate call is then the
    // dismissal and not a "next" entry, and the queue is emptied.
    platform::ui::Application::shared()->enterBackground();
    screen->requestAutoPlayback(false);
    finishTransitions();
    // The application object is shared between tests, so it is brought back to the foreground and
    // made active again.
    platform::ui::Application::shared()->enterForeground();
    platform::ui::Application::shared()->activate();
    EXPECT_EQ(delegate->calls.back(), "dismissed");
    EXPECT_TRUE(screen->player()->items().empty());
}

// ---- controls and seeking

struct SeekCase {
    const char* name;
    double from;
    // The action receives the fixture as an argument because the table is built outside a test
    // body, where there is no screen yet. This is why the fixture's members are public.
    std::function<void(PlayerScreen&)> act;
    double to;
    // The write at the landing point: none when that point was already sent (the start is
    // written by the first tick), marked done past the programme's done cue.
    enum { plain, none, done } write = plain;
};
void PrintTo(const SeekCase& c, std::ostream* os) { *os << c.name; }

class SeekTargets : public PlayerScreen, public ::testing::WithParamInterface<SeekCase> {};

// Plays a whole drag of the slider: the value is set, reported as scrubbing, then as selected on
// release. The handlers are given the slider and not a number, so the value must be set before
// either call.
void slideTo(PlayerScreen& t, float value) {
    auto slider = t.screen->playerView()->elementsForTesting().progressSlider;
    slider->setValue(value);
    t.screen->handleProgressValueScrubbing(tovix::Sender(std::static_pointer_cast<platform::ui::AccessibilityElement>(
        std::static_pointer_cast<platform::ui::View>(slider))));
    t.screen->handleProgressValueSelected(tovix::Sender(std::static_pointer_cast<platform::ui::AccessibilityElement>(
        std::static_pointer_cast<platform::ui::View>(slider))));
}

TEST_P(SeekTargets, LandsWithinTheProgramme) {
    play({});
    at(GetParam().from);
    // Discards what play() and at() wrote, so the list checked below holds only the write of the
    // seek under test.
    journal->take();
    GetParam().act(*this);
    settle();
    EXPECT_NEAR(position(), GetParam().to, 1e-6);
    EXPECT_FALSE(screen->playerView()->isSeeking);
    const auto writes = journal->take();
    if (GetParam().write == SeekCase::none)
        EXPECT_THAT(writes, IsEmpty());
    else
        EXPECT_THAT(writes, ElementsAre(Write{static_cast<std::uint64_t>(GetParam().to),
                                              GetParam().write == SeekCase::done}));
    // Counted over the whole test, so neither the opening nor at() may post a seek event of its
    // own.
    EXPECT_EQ(count("Media.Seeked"), 2u) << "begin and end";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeekTargets,
    ::testing::Values(
        SeekCase{"RewindNearTheStart", 10.4, [](PlayerScreen& t) { t.screen->handleRewindTap({}); }, 0,
                 SeekCase::none},
        SeekCase{"RewindTruncates", 40.9, [](PlayerScreen& t) { t.screen->handleRewindTap({}); }, 25},
        SeekCase{"Forward", 50, [](PlayerScreen& t) { t.screen->handleForwardTap({}); }, 65},
        SeekCase{"ForwardNearTheEnd", 1730, [](PlayerScreen& t) { t.screen->handleForwardTap({}); }, 1735,
                 SeekCase::done},
        SeekCase{"NextTrackCommand", 30,
                 [](PlayerScreen&) { platform::media::RemoteCommandCenter::shared()->nextTrackCommand().invoke(); },
                 45},
        SeekCase{"PreviousTrackCommand", 10,
                 [](PlayerScreen&) {
                     platform::media::RemoteCommandCenter::shared()->previousTrackCommand().invoke();
                 },
                 0, SeekCase::none},
        SeekCase{"SliderInside", 100, [](PlayerScreen& t) { slideTo(t, 300); }, 300},
        SeekCase{"SliderNearTheEnd", 100, [](PlayerScreen& t) { slideTo(t, 1735); }, 1730,
                 SeekCase::done}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerScreen, NoSkipWhileTheDurationIsUnknown) {
    // Calls the screen's play directly, without the settle() that the fixture's play() adds, so
    // the loads are still unanswered when the controls are used.
    auto vm = model({});
    screen->play(vm, false, std::nullopt);
    // Nothing has loaded yet: no duration.
    ASSERT_EQ(screen->playerView()->videoDuration(), 0);
    screen->handleForwardTap({});
    slideTo(*this, 500);
    EXPECT_FALSE(screen->playerView()->isSeeking);
    // Lets the loads finish before counting, so a skip that had been put off until the duration
    // was known would show up here.
    settle();
    EXPECT_EQ(count("Media.Seeked"), 0u);
}

TEST_F(PlayerScreen, PlayPauseTogglesWithItsEventsAndTheNowPlayingRate) {
    play({});
    playFor(12);
    journal->take();
    // The checks on rate, flag and event come before settle(), so the command has to take effect
    // at once and not in a later turn of the main queue.
    platform::media::RemoteCommandCenter::shared()->playCommand().invoke();
    EXPECT_EQ(screen->player()->rate(), 0) << "a play command while playing pauses";
    EXPECT_TRUE(screen->userInitiatedPauseAction());
    EXPECT_EQ(mediaEvents().back(), "Media.Paused");
    settle();
    auto info = platform::media::NowPlayingInfoCenter::defaultCenter()->nowPlayingInfo();
    EXPECT_EQ(info->find(platform::media::MPNowPlayingInfoPropertyPlaybackRate)->asDouble(), 0.0);
    EXPECT_EQ(info->find(platform::media::MPNowPlayingInfoPropertyElapsedPlaybackTime)->asDouble(), 12.0);
    // The default rate stays 1 while the current rate is 0, so the entry describes a paused item
    // and not one whose normal speed is zero.
    EXPECT_EQ(info->find(platform::media::MPNowPlayingInfoPropertyDefaultPlaybackRate)->asDouble(), 1.0);
    EXPECT_EQ(info->find(platform::media::MPNowPlayingInfoPropertyExternalContentIdentifier)->asString(), kEpisode);
    EXPECT_EQ(info->find(platform::media::MPMediaItemPropertyPlaybackDuration)->asDouble(), 1740.0);
    EXPECT_EQ(info->find(platform::media::MPNowPlayingInfoPropertyIsLiveStream)->asBool(), false);
    EXPECT_TRUE(info->find(platform::media::MPMediaItemPropertyArtwork));
    platform::media::RemoteCommandCenter::shared()->pauseCommand().invoke();
    EXPECT_EQ(screen->player()->rate(), 1) << "a pause command while paused plays";
    EXPECT_FALSE(screen->userInitiatedPauseAction());
    EXPECT_EQ(mediaEvents().back(), "Media.PlaybackResumed");
    // Pausing and resuming at the same 12 s leave a single write between them.
    EXPECT_THAT(journal->take(), ElementsAre(Write{12, false}));
    // The button shows for a programme.
    EXPECT_FALSE(e().playButton->isHidden());
}

TEST_F(PlayerScreen, FullScreenTapAsksForTheOtherOrientation) {
    play({});
    // Drops requests made while opening, so the list below holds exactly the three taps.
    platform::ui::OrientationRequests::reset();
    screen->view()->setFrame({0, 0, 844, 390});
    screen->handleFullScreenTap({});
    screen->view()->setFrame({0, 0, 390, 844});
    screen->handleFullScreenTap({});
    // A square view counts as upright: portrait is asked for when the width exceeds the height, as
    // with 844 by 390, and landscape right otherwise.
    screen->view()->setFrame({0, 0, 500, 500});
    screen->handleFullScreenTap({});
    const platform::ui::InterfaceOrientationMask right{platform::ui::InterfaceOrientationMask::landscapeRightBit};
    std::vector<platform::ui::InterfaceOrientationMask> asked;
    for (const auto& r : platform::ui::OrientationRequests::all())
        asked.push_back(r.orientations);
    EXPECT_THAT(asked, ElementsAre(platform::ui::InterfaceOrientationMask::portrait(), right, right));
}

// The controls hide by themselves seven seconds into a classified programme and the notice
// comes over the picture; a tap on the picture brings the controls back over it (the notice
// goes) and their close button closes the player where it was.
TEST_F(PlayerScreen, OverTheClassificationNoticeATapBringsTheControlsBackAndTheyClose) {
    play(Stream().withClassification("M"));
    auto& view = *screen->playerView();
    playFor(7);
    ASSERT_TRUE(view.isControlsHidden());
    // Ends the test if the notice was not created, since its controller is dereferenced on the
    // next line.
    ASSERT_TRUE(view.classificationInfoViewViewController);
    const auto notice = view.classificationInfoViewViewController->view();
    EXPECT_FALSE(notice->isHidden());
    playFor(2);
    journal->take();
    EXPECT_TRUE(e().showControlsButton->tap());
    EXPECT_FALSE(view.isControlsHidden());
    EXPECT_TRUE(notice->isHidden());
    // Taps the real button instead of calling handleCloseTap(), so the button must be reachable
    // over the picture. The resume point is 7 + 2 = 9 s.
    EXPECT_TRUE(e().closeButton->tap());
    finishTransitions();
    EXPECT_THAT(delegate->calls, ElementsAre("viewWillAppear", "dismissed"));
    EXPECT_THAT(journal->take(), ElementsAre(Write{9, false}));
}

// ---- the inaction check

TEST_F(PlayerScreen, AnIdleViewerOfAShortProgrammeIsAskedWhetherTheyAreStillWatching) {
    screen->localStorage->setPlayerInactionDuration(std::string("1800"));
    // SetUp built the config in place from a duration of 60, so it is rebuilt after the stored
    // value changes, and before play() decides whether to start the timer.
    screen->velkConfig = tovix::VelkConfig::create(screen->localStorage);
    play({});
    ASSERT_TRUE(screen->inactionTimer()) << "1,740 s is no longer than the period";
    // Held at one position (not by the viewer), so the programme does not end meanwhile.
    screen->player()->pause();
    // One second short of the 1,800 s period. A single jump is enough, as the paused player needs
    // no step-by-step loading.
    advance(1799);
    settle();
    EXPECT_EQ(shownAlert(), "");
    screen->touchesBegan({});
    advance(1799);
    settle();
    EXPECT_EQ(shownAlert(), "") << "a touch starts a fresh period";
    // In all 3,599 s have passed since the start, but 1,800 s since the touch, and it is the
    // latter that brings up the question.
    advance(1);
    settle();
    EXPECT_EQ(shownAlert(), " / Are you still watching? [Continue Watching;]");
    EXPECT_EQ(screen->player()->rate(), 0);
    ASSERT_TRUE(alert());
    ASSERT_TRUE(alert()->tapAction("Continue Watching"));
    finishTransitions();
    EXPECT_EQ(screen->player()->rate(), 1);
    // Continuing starts a new period, so the viewer can be asked again later.
    ASSERT_TRUE(screen->inactionTimer());
    EXPECT_TRUE(screen->inactionTimer()->isValid());
}

TEST_F(PlayerScreen, ALongProgrammeHasNoInactionCheck) {
    // The reverse of the previous test: 1,740 s is longer than the period of 1,000 s, so the
    // programme gets no timer, and a touch must not create one.
    screen->localStorage->setPlayerInactionDuration(std::string("1000"));
    screen->velkConfig = tovix::VelkConfig::create(screen->localStorage);
    play({});
    EXPECT_FALSE(screen->inactionTimer());
    screen->touchesBegan({});
    EXPECT_FALSE(screen->inactionTimer()) << "activity starts none";
}

// ---- background, foreground, cast, calls

TEST_F(PlayerScreen, TheBackgroundPausesUnlessBackgroundPlayIsOn) {
    play({});
    playFor(20);
    platform::ui::Application::shared()->enterBackground();
    settle();
    EXPECT_EQ(screen->player()->rate(), 0);
    EXPECT_EQ(count("Media.Paused"), 1u);
    platform::ui::Application::shared()->enterForeground();
    // Resuming is not immediate on return; the clock has to move before the rate is checked.
    advance(0.5);
    settle();
    EXPECT_EQ(screen->player()->rate(), 1) << "the viewer had not paused";

    // The setting is switched during playback, without another play(), so the screen has to pick
    // it up when the app next goes away.
    screen->localStorage->setPlayInBackground(true);
    platform::ui::Application::shared()->enterBackground();
    settle();
    EXPECT_EQ(screen->player()->rate(), 1);
    // With background play on, the layer lets go of the player while the app is away and playback
    // goes on; the layer has the player again on return, before the clock moves.
    EXPECT_FALSE(screen->playerView()->playerLayer()->player());
    platform::ui::Application::shared()->enterForeground();
    EXPECT_EQ(screen->playerView()->playerLayer()->player(), screen->player());

    // Background play is still on here, so the pause that lasts is the viewer's own and not one
    // caused by leaving the app.
    screen->handlePlayPauseTap({});
    platform::ui::Application::shared()->enterBackground();
    platform::ui::Application::shared()->enterForeground();
    advance(0.5);
    settle();
    EXPECT_EQ(screen->player()->rate(), 0) << "a viewer who paused comes back paused";
    platform::ui::Application::shared()->activate();
}

struct CastCase {
    const char* name;
    Stream stream;
    double position;
    // The entry as RecordingDelegate writes it, "cast " followed by the start time.
    std::string handedOver;
};
void PrintTo(const CastCase& c, std::ostream* os) { *os << c.name; }

class CastConnect : public PlayerScreen, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CastConnect, HandsThePositionOver) {
    play(GetParam().stream);
    // A position of 0 leaves the play head where the opening put it, and the player running, so
    // the check below that the rate is 0 shows that connecting pauses it.
    if (GetParam().position > 0)
        at(GetParam().position);
    platform::notifications::NotificationCenter::defaultCenter()->post("VelkCastDidConnect", platform::AnyValue(), {});
    EXPECT_EQ(screen->player()->rate(), 0);
    EXPECT_EQ(delegate->calls.back(), GetParam().handedOver);
}

// The hand-over is in whole seconds with the fraction dropped, not rounded: 754.6 becomes 754.
INSTANTIATE_TEST_SUITE_P(
    Cases, CastConnect,
    ::testing::Values(CastCase{"AProgramme", {}, 754.6, "cast 754"},
                      CastCase{"ALiveStream", liveStream(), 0,
                               "cast 0"},
                      CastCase{"APreroll", Stream().withBefore("preroll"), 0, "cast 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// Posted on main, the notification is handled as it is posted (above); posted elsewhere, it
// reaches the screen on main, in a later turn.
TEST_F(PlayerScreen, ACastConnectPostedOffMainIsHandledOnMain) {
    play({});
    at(120);
    // The join guarantees that the post has returned before the check, so there is no race; main
    // has not run its queue in the meantime, and the hand-over must still be outstanding.
    std::thread([] {
        platform::notifications::NotificationCenter::defaultCenter()->post("VelkCastDidConnect", platform::AnyValue(), {});
    }).join();
    EXPECT_NE(delegate->calls.back(), "cast 120") << "not before main's turn";
    EXPECT_TRUE(runUntil([&] { return delegate->calls.back() == "cast 120"; }));
}

TEST_F(PlayerScreen, AnEndedCallRejoinsTheLiveEdgeOnly) {
    play(liveStream());
    auto item = screen->player()->currentItem();
    // The edge is the end of the seekable range as it stands now. Going 20 s behind it is well
    // outside the tolerance of 7 used below, so staying put cannot pass for rejoining.
    const double edge = item->seekableTimeRanges().front().end().seconds();
    at(edge - 20);
    platform::media::CallObserver::raiseEndedCall();
    settle();
    EXPECT_NEAR(position(), edge, 7) << "back at the live edge";
    // at() had paused the player, so the ended call also starts playback again. The programme
    // below must keep both its position and its pause.
    EXPECT_EQ(screen->player()->rate(), 1);

    play({});
    at(300);
    platform::media::CallObserver::raiseEndedCall();
    settle();
    EXPECT_NEAR(position(), 300, 1e-6);
    EXPECT_EQ(screen->player()->rate(), 0);
}

TEST_F(PlayerScreen, ALiveStreamHidesTheSliderAndTheButtonAndReportsLive) {
    play(liveStream());
    EXPECT_TRUE(e().progressSlider->isHidden());
    EXPECT_TRUE(e().playButton->isHidden());
    // Lets a second of playback go by before the now-playing entry is read.
    playFor(1);
    auto info = platform::media::NowPlayingInfoCenter::defaultCenter()->nowPlayingInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->find(platform::media::MPNowPlayingInfoPropertyIsLiveStream)->asBool(), true);
    // SetUp's period of 60 s rules the check out for the longer sample programmes, but a live
    // stream has no duration to compare with it and still gets a timer.
    EXPECT_TRUE(screen->inactionTimer()) << "a live stream is always checked";
}

} // namespace
