// The viewer's resume point while a programme plays on the receiver, and the hand-over's first
// turn: the manager hears the receiver from the load on, so a receiver that answers at once
// still gets its track choice.
#include <gtest/gtest.h>

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "src/ios/Screens/Player/Chromecast/tests/CastManagerTestSupport.hpp"

namespace castprogresstest {
namespace {

namespace cast = platform::cast;
using ItemType = restkit::PlaylistItem::ItemType;
using Ids = std::vector<std::int64_t>;

struct Write {
    std::string houseNumber;
    std::int64_t show = 0;
    std::uint64_t progress = 0;
    bool done = false;
    bool operator==(const Write&) const = default;
};
void PrintTo(const Write& w, std::ostream* os) {
    *os << w.houseNumber << "/" << w.show << " at " << w.progress << (w.done ? " done" : "");
}

struct Viewer final : tovix::VelkQuilloUser {
    std::string userId() const override { return "viewer"; }
};

// A signed-in user-data facade that keeps every write and answers it at once.
class Journal final : public tovix::VelkQuilloInteractable {
public:
    std::shared_ptr<const tovix::VelkQuilloUser> user() const override { return user_; }
    void updateVideoProgress(const std::string& houseNumber, std::int64_t show, std::uint64_t progress, bool isDone,
                             Completion<bool> completion) override {
        writes.push_back({houseNumber, show, progress, isDone});
        completion(platform::Result<bool, tovix::VelkQuilloInteractError>::success(true));
    }
    std::vector<Write> take() { return std::exchange(writes, {}); }
    std::shared_ptr<const tovix::VelkQuilloUser> user_ = std::make_shared<Viewer>();
    std::vector<Write> writes;
};

// The receiver application reads the reference's resume time and knows the programme's length.
void receiverReads(cast::MediaQueueItem& item) {
    const auto& id = item.mediaInformation.contentID;
    const auto at = id.find("resumeTime=");
    if (at != std::string::npos)
        item.startTime = std::stod(id.substr(at + 11));
    item.mediaInformation.streamDuration = 1800;
}

class CastProgress : public casttest::CastManagerTest {
protected:
    void SetUp() override {
        CastManagerTest::SetUp();
        device->setItemReader(receiverReads);
        make();
        manager->setUserManager(journal);
        connect();
    }
    // An episode of show 1001 handed over at the given second.
    void castAt(std::int64_t seconds) {
        auto spec = episode();
        spec.links = playertest::Json{{"show", playertest::Json{{"id", 1001}, {"href", "/show/x"}}}};
        manager->play(viewModel(spec, seconds), ItemType::program, static_cast<std::uint64_t>(seconds));
        runUntilIdle();
    }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

TEST_F(CastProgress, TheReceiverStartsAtTheHandOverAndItsPositionGoesIntoTheHistoryWhenTheSessionEnds) {
    castAt(14);
    EXPECT_DOUBLE_EQ(device->streamPosition(), 14);
    advance(20);
    EXPECT_TRUE(journal->take().empty()) << "no whole minute passed yet";
    context->sessionManager()->endSession();
    runUntilIdle();
    EXPECT_EQ(journal->take(), (std::vector<Write>{{"ZW1001A001S00", 1001, 34, false}}));
}

TEST_F(CastProgress, EveryWholeMinuteOfTheReceiversPositionIsWritten) {
    castAt(50);
    advance(10);
    EXPECT_EQ(journal->take(), (std::vector<Write>{{"ZW1001A001S00", 1001, 60, false}}));
    advance(125);
    EXPECT_EQ(journal->take(), (std::vector<Write>{{"ZW1001A001S00", 1001, 120, false},
                                                   {"ZW1001A001S00", 1001, 180, false}}));
}

TEST_F(CastProgress, APausedReceiverWritesNothingMore) {
    castAt(50);
    mediaClient()->pause();
    runUntilIdle();
    advance(300);
    EXPECT_TRUE(journal->take().empty());
}

TEST_F(CastProgress, ADeviceThatDropsTheSessionKeepsWhereItWas) {
    castAt(100);
    advance(7);
    device->disconnect();
    runUntilIdle();
    EXPECT_EQ(journal->take(), (std::vector<Write>{{"ZW1001A001S00", 1001, 107, false}}));
}

TEST_F(CastProgress, TheProgrammesEndIsWrittenDone) {
    castAt(1790);
    advance(11);
    EXPECT_EQ(journal->take(), (std::vector<Write>{{"ZW1001A001S00", 1001, 1800, true}}));
    context->sessionManager()->endSession();
    runUntilIdle();
    EXPECT_TRUE(journal->take().empty()) << "nothing plays any more";
}

TEST_F(CastProgress, LoggedOutNothingIsWritten) {
    journal->user_ = nullptr;
    castAt(14);
    advance(60);
    context->sessionManager()->endSession();
    runUntilIdle();
    EXPECT_TRUE(journal->take().empty());
}

TEST_F(CastProgress, ALiveStreamHasNoResumePoint) {
    manager->play(viewModel(liveStream()), ItemType::livestream, 0u);
    runUntilIdle();
    advance(120);
    context->sessionManager()->endSession();
    runUntilIdle();
    EXPECT_TRUE(journal->take().empty());
}

// The receiver answers in the very next turn (no network delay): the manager already listens,
// so the media session start brings the track choice.
TEST_F(CastProgress, AReceiverThatAnswersAtOnceStillGetsTheTrackChoice) {
    cast::MediaTrack text, audio;
    text.identifier = 1;
    text.type = cast::MediaTrackType::text;
    audio.identifier = 2;
    audio.type = cast::MediaTrackType::audio;
    device->setMediaTracks(std::vector<cast::MediaTrack>{text, audio});
    ASSERT_EQ(device->responseDelay(), 0);
    castAt(0);
    EXPECT_EQ(device->activeTrackRequests(), (std::vector<Ids>{Ids{2}}));
}

} // namespace
} // namespace castprogresstest
