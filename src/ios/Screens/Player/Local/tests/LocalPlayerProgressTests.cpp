// The viewer's resume point as the player screen writes it: what reaches the user-data service
// while a programme or a live stream plays, and when nothing may be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "src/ios/Screens/Player/Local/tests/LocalPlayerTestSupport.hpp"

namespace {

using namespace localplayertest;
using ::testing::ElementsAreArray;

Write at(std::uint64_t p) { return {p, false}; }
Write done(std::uint64_t p) { return {p, true}; }

class ProgressWrites : public LocalPlayerTest {
public:
    void tap(void (VelkLocalPlayerViewController::*action)(const tovix::Sender&)) {
        ((*screen).*action)(tovix::Sender());
        settle();
    }
    // The resume point the service holds, read once it has handled the writes to the given
    // positions (their answers come back off the main queue, so a read sent at once could pass them).
    std::uint64_t storedAfterWritesTo(const std::vector<int>& positions) {
        for (int p : positions)
            EXPECT_TRUE(logged("/video/" + std::string(kEpisode) + "/progress/" + std::to_string(p) + " "))
                << "write to " << p << " not handled";
        std::optional<std::uint64_t> stored;
        facade->getVideoStartTime(kEpisode, kShow, [&](auto r) {
            std::lock_guard lock(logMutex);
            stored = r ? r.value() : 0;
        });
        EXPECT_TRUE(runUntil([&] {
            std::lock_guard lock(logMutex);
            return stored.has_value();
        }));
        std::lock_guard lock(logMutex);
        return stored.value_or(0);
    }
};

struct JournalCase {
    const char* name;
    Stream stream;
    std::int64_t start;
    std::function<void(ProgressWrites&, tovix::VelkPlayerViewModel&)> run;
    std::vector<Write> expected;
    // Read once the writes in flight have landed; else at once, before the queue runs again.
    bool settles = true;
};
void PrintTo(const JournalCase& c, std::ostream* os) { *os << c.name; }

class ProgressJournal : public ProgressWrites, public ::testing::WithParamInterface<JournalCase> {};

TEST_P(ProgressJournal, WritesWhatTheViewerWatched) {
    const auto& c = GetParam();
    auto vm = model(c.stream, c.start);
    c.run(*this, *vm);
    EXPECT_THAT(c.settles ? writes() : journal->take(), ElementsAreArray(c.expected));
}

const JournalCase kJournal[] = {
    {"FromTheStart", {}, 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         t.playFor(125);
     },
     {at(0), at(60), at(120)}, true},
    {"ResumedAt1234", {}, 1234,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         EXPECT_NEAR(t.position(), 1234, 1e-6);
         t.playFor(30);
     },
     {at(1260)}, true},
    {"TwoTicksOfTheSameMinuteAfterASeek", {}, 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         t.journal->take();
         t.screen->handlePeriodicTick(60.2);
         t.screen->handlePeriodicTick(60.9);
         t.screen->handlePeriodicTick(60.9);
     },
     {at(60), at(60)}, true},
    {"PauseSeekAndTearDown", {}, 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         t.playFor(75);
         t.tap(&VelkLocalPlayerViewController::handlePlayPauseTap);
         t.tap(&VelkLocalPlayerViewController::handleForwardTap);
         t.tap(&VelkLocalPlayerViewController::handlePlayPauseTap);
         t.playFor(5);
         t.tap(&VelkLocalPlayerViewController::handleCloseTap);
     },
     {at(0), at(60), at(75), at(90), at(95)}, true},
    {"LoggedOut", {}, 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.journal->user_ = nullptr;
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         t.playFor(65);
         t.tap(&VelkLocalPlayerViewController::handleCloseTap);
     },
     {}, true},
    {"DuringAPreroll", Stream().withBefore("preroll"), 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         EXPECT_EQ(t.screen->currentPlaylistType(), ItemType::preroll);
         t.playFor(65);
     },
     {}, true},
    {"ATrailer", Stream().withHouseNumber("ZW1001X001S00").withType("trailer").withDuration(90), 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         EXPECT_EQ(t.screen->currentPlaylistType(), ItemType::trailer);
         t.playFor(65);
     },
     {}, true},
    {"DoneFromTheCuePoint", Stream().withDoneCue(100), 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         t.playFor(125);
     },
     {at(0), at(60), done(120)}, true},
    // Live: the first positive time rebases the later ones to count from one second; every write
    // sends 0, done.
    {"ALiveStreamRebasedFromItsFirstTime", liveStream(), 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         for (double tick : {3645.4, 3646.4, 3704.4, 3705.4, 3764.4})
             t.screen->handlePeriodicTick(tick);
         EXPECT_NEAR(*t.screen->liveStreamTimeDisparity(), 3644.4, 1e-9);
         EXPECT_NEAR(t.screen->lastProgressSent(), 120.0, 1e-9);
     },
     {done(0), done(0)},
     false},
    {"ALiveStreamWhoseFirstTimeIsAWholeMinute", liveStream(),
     0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.screen->handlePeriodicTick(3600.4);
     },
     {done(0)},
     false},
    // ---- what used to be lost or written wrong
    {"AnUnreadResumePointIsNotOverwrittenInTheFirstMinute", {}, 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         vm.resumePointUnknown = true;
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         t.playFor(30);
         t.tap(&VelkLocalPlayerViewController::handlePlayPauseTap);
         t.tap(&VelkLocalPlayerViewController::handlePlayPauseTap);
         t.playFor(95);
     },
     {at(60), at(120)}, true},
    // The 90-second stream ends off the minute: only the end handler can keep its last position.
    {"AProgrammeEndingBeforeATrailerKeepsItsEnd",
     Stream().withHouseNumber("ZW1001X001S00").withDuration(90).withAfter("trailer"), 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         t.playFor(95);
         EXPECT_EQ(t.screen->currentPlaylistType(), ItemType::trailer);
     },
     {at(0), at(60), done(90)}, true},
    {"ABackgroundWithBackgroundPlayKeepsThePosition", {}, 0,
     [](ProgressWrites& t, tovix::VelkPlayerViewModel& vm) {
         t.screen->localStorage->setPlayInBackground(true);
         t.screen->play(vm.shared_from_this(), false, std::nullopt);
         t.settle();
         t.playFor(75);
         platform::ui::Application::shared()->enterBackground();
         t.settle();
         platform::ui::Application::shared()->enterForeground();
         platform::ui::Application::shared()->activate();
         t.screen->localStorage->setPlayInBackground(false);
     },
     {at(0), at(60), at(75)}, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, ProgressJournal, ::testing::ValuesIn(kJournal),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed write forgets the value, so the same position is written again.
TEST_F(ProgressWrites, AFailedWriteLeavesThePositionToBeWrittenAgain) {
    play({});
    playFor(10);
    screen->handlePlayPauseTap({});
    settle();
    EXPECT_THAT(writes(), ElementsAreArray({at(0), at(10)}));
    journal->failNext = true;
    screen->handlePeriodicTick(60.0);
    settle();
    EXPECT_EQ(screen->lastProgressSent(), 0) << "forgotten once the failure came back";
    screen->handlePeriodicTick(60.0);
    EXPECT_THAT(writes(), ElementsAreArray({at(60), at(60)}));
}

// The same position is written afresh for the next video.
TEST_F(ProgressWrites, EachPlayForgetsTheLastValueSent) {
    play({});
    playFor(5);
    EXPECT_THAT(writes(), ElementsAreArray({at(0)}));
    play({});
    EXPECT_THAT(writes(), ElementsAreArray({at(0)}));
}

// Times that are no position are never written.
TEST_F(ProgressWrites, NonFiniteOrNegativeTimesAreSkipped) {
    play({});
    journal->take();
    screen->handlePeriodicTick(std::nan(""));
    screen->handlePeriodicTick(-0.5);
    screen->updateUsersVideoProgress(INFINITY);
    screen->updateUsersVideoProgress(-3);
    EXPECT_TRUE(writes().empty());
}

// The service stores what the screen wrote.
TEST_F(ProgressWrites, TheServiceHoldsTheLastPosition) {
    play({});
    playFor(65);
    screen->handlePlayPauseTap({});
    EXPECT_THAT(writes(), ElementsAreArray({at(0), at(60), at(65)}));
    EXPECT_EQ(storedAfterWritesTo({60, 65}), 65u);
}

// The write at the minute is answered late, after the pause has written a later position: that
// later position waits for the answer and is the one the service keeps. The services hold the
// answer until the case releases it.
class ProgressWritesAnsweredLate : public ProgressWrites {
public:
    ProgressWritesAnsweredLate() {
        heldRoutes = {{"/userdata/v2/history/show/1001/video/" + std::string(kEpisode) + "/progress/60",
                       std::chrono::minutes(10)}};
    }
};

TEST_F(ProgressWritesAnsweredLate, AnEarlierPositionNeverOvertakesTheLast) {
    play({});
    playFor(65);
    screen->handlePlayPauseTap({});
    EXPECT_THAT(writes(), ElementsAreArray({at(0), at(60), at(65)}));
    ASSERT_TRUE(runUntil([&] { return local->heldNow() == 1; })) << "the write at the minute is held";
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_FALSE(inLog("/progress/65 ")) << "the later write went out before the earlier one's answer";
    local->releaseHeld();
    EXPECT_EQ(storedAfterWritesTo({60, 65}), 65u);
}

} // namespace
