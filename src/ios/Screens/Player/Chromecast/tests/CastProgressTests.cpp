// The viewer's resume point while a programme plays on the receiver, and the hand-over's first
// turn: the manager hears the receiver from the load on, so a receiver that answers at once
// still gets its track choice.
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "src/ios/Screens/Player/Chromecast/tests/CastManagerTestSupport.hpp"
#include "src/shared/Routing/VelkLink.hpp"
#include "src/shared/Routing/VelkRootCoordinator.hpp"

namespace castprogresstest {
namespace {

namespace cast = platform::cast;
using ItemType = restkit::PlaylistItem::ItemType;
using Ids = std::vector<std::int64_t>;

// One history entry as the manager asked for it, with progress in seconds. The defaulted equality
// lets the tests compare whole lists, so an extra or missing write fails as well as a wrong one.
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
    // A null user stands for a viewer who is logged out.
    std::shared_ptr<const tovix::VelkQuilloUser> user() const override { return user_; }
    void updateVideoProgress(const std::string& houseNumber, std::int64_t show, std::uint64_t progress, bool isDone,
                             Completion<bool> completion) override {
        // The entry is recorded first and the completion then runs inside the call, so no test has
        // to wait for an answer.
        writes.push_back({houseNumber, show, progress, isDone});
        completion(platform::Result<bool, tovix::VelkQuilloInteractError>::success(true));
    }
    // Empties the journal while returning it, so each check sees only the writes since the last
    // one.
    std::vector<Write> take() { return std::exchange(writes, {}); }
    std::shared_ptr<const tovix::VelkQuilloUser> user_ = std::make_shared<Viewer>();
    std::vector<Write> writes;
};

// The receiver application reads the reference's resume time and knows the programme's length.
void receiverReads(cast::MediaQueueItem& item) {
    // The text after the 11 characters of "resumeTime=" goes to stod, which stops at the first
    // character that is not part of a number: "14&autoplay=true" gives 14. A reference without the
    // parameter keeps the item's start time as it was.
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
        // The reader has to be set before any load, and the journal before the connection, so both
        // are there when the first programme starts. No response delay is set, unlike in the
        // playback tests.
        device->setItemReader(receiverReads);
        make();
        manager->setUserManager(journal);
        connect();
    }
    // An episode of show 1001 handed over at the given second.
    void castAt(std::int64_t seconds) {
        // The show link supplies the id 1001 expected in each history entry. Because the receiver
        // answers without delay, the programme is already playing when this returns, and later
        // clock steps add straight to the given second.
        auto spec = episode();
        spec.links = playertest::Json{{"show", playertest::Json{{"id", 1001}, {"href", "/show/x"}}}};
        manager->play(viewModel(spec, seconds), ItemType::program, static_cast<std::uint64_t>(seconds));
        runUntilIdle();
    }
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
};

// Starting at 14, the 20 seconds lead to 34 without crossing 60, so the only entry comes from the
// end of the session.
TEST_F(CastProgress, TheReceiverStartsAtTheHandOverAndItsPositionGoesIntoTheHistoryWhenTheSessionEnds) {
    castAt(14);
    EXPECT_DOUBLE_EQ(device->streamPosition(), 14);
    advance(20);
    EXPECT_TRUE(journal->take().empty()) << "no whole minute passed yet";
    context->sessionManager()->endSession();
    runUntilIdle();
    EXPECT_EQ(journal->take(), (std::vector<Write>{{"ZW1001A001S00", 1001, 34, false}}));
}

// From 50 the position reaches 60 and is written once. Another 125 seconds lead to 185, which
// crosses 120 and 180; the 185 itself is not written while the session goes on.
TEST_F(CastProgress, EveryWholeMinuteOfTheReceiversPositionIsWritten) {
    castAt(50);
    advance(10);
    EXPECT_EQ(journal->take(), (std::vector<Write>{{"ZW1001A001S00", 1001, 60, false}}));
    advance(125);
    EXPECT_EQ(journal->take(), (std::vector<Write>{{"ZW1001A001S00", 1001, 120, false},
                                                   {"ZW1001A001S00", 1001, 180, false}}));
}

// Had the position kept moving from 50, the 300 seconds would have crossed several whole minutes.
TEST_F(CastProgress, APausedReceiverWritesNothingMore) {
    castAt(50);
    mediaClient()->pause();
    runUntilIdle();
    advance(300);
    EXPECT_TRUE(journal->take().empty());
}

// A drop by the device has to save the position just as an ended session does: 100 and 7 give 107,
// with no whole minute in between.
TEST_F(CastProgress, ADeviceThatDropsTheSessionKeepsWhereItWas) {
    castAt(100);
    advance(7);
    device->disconnect();
    runUntilIdle();
    EXPECT_EQ(journal->take(), (std::vector<Write>{{"ZW1001A001S00", 1001, 107, false}}));
}

// The clock would reach 1801, but the entry holds the length of 1800 and is marked done. Although
// 1800 is also a whole minute, there is one entry and not two.
TEST_F(CastProgress, TheProgrammesEndIsWrittenDone) {
    castAt(1790);
    advance(11);
    EXPECT_EQ(journal->take(), (std::vector<Write>{{"ZW1001A001S00", 1001, 1800, true}}));
    context->sessionManager()->endSession();
    runUntilIdle();
    EXPECT_TRUE(journal->take().empty()) << "nothing plays any more";
}

TEST_F(CastProgress, LoggedOutNothingIsWritten) {
    // The user is removed after the journal was handed to the manager, so the login has to be
    // looked up when a write is due. Both occasions pass here, the minute at 60 and the end of the
    // session.
    journal->user_ = nullptr;
    castAt(14);
    advance(60);
    context->sessionManager()->endSession();
    runUntilIdle();
    EXPECT_TRUE(journal->take().empty());
}

// Neither two whole minutes nor the end of the session leads to an entry.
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
    // A precondition of the test: with a delay the answer would come in a later turn, and the
    // early listening would not be put to the proof.
    ASSERT_EQ(device->responseDelay(), 0);
    castAt(0);
    EXPECT_EQ(device->activeTrackRequests(), (std::vector<Ids>{Ids{2}}));
}

// ---- a lost device: the offer of the local player from the receiver's last position

// The application's root coordinator as the offer reaches it: it keeps the links it is asked to play.
class RecordingRoot final : public tovix::VelkRootCoordinator {
public:
    // The prefix keeps this road apart from the one over the current screen, so an offer that
    // opened the page first would fail the comparison of links.
    void presentPlayer(const tovix::VelkLink& link) override { played.push_back("page then " + link.path); }
    void presentPlayerOverCurrentScreen(const tovix::VelkLink& link) override { played.push_back(link.path); }
    void presentSubprofileInitialScreen() override {}
    void requestShowMenu() override {}
    void requestShowSearch() override {}
    std::vector<std::string> played;
};

// The application's delegate doubles as the provider of the root coordinator, which is how the
// tapped offer ends up in the recording root.
class RootDelegate final : public platform::ui::ApplicationDelegate, public tovix::VelkRootCoordinatorProvider {
public:
    std::shared_ptr<platform::ui::Window> window() const override { return window_; }
    std::shared_ptr<tovix::VelkRootCoordinator> coordinator() const override { return root; }
    std::shared_ptr<platform::ui::Window> window_;
    std::shared_ptr<RecordingRoot> root = std::make_shared<RecordingRoot>();
};

// What plays on the receiver, and how the session ends.
enum class Road { episodeDroppedAt107, episodePausedAt120ThenDropped, liveDropped, finishedThenDropped,
                  withoutItsAddressDropped, nothingLoadedDropped, endedByTheViewer };

struct LostCase {
    std::string name;
    Road road;
    // The alert once the controls have gone ("" for none).
    std::string alert;
    // The link the offer plays ("" when there is no offer).
    std::string played;
};
void PrintTo(const LostCase& c, std::ostream* os) {
    *os << c.name;
}

class LostDevice : public CastProgress, public ::testing::WithParamInterface<LostCase> {
protected:
    void SetUp() override {
        CastProgress::SetUp();
        rootDelegate->window_ = window;
        platform::ui::Application::shared()->setDelegate(rootDelegate);
    }
    // Each road leads to the state before the loss, and all but the last then leave the switch for
    // the shared disconnect at the end.
    void play(Road road) {
        switch (road) {
        case Road::episodeDroppedAt107:
            castAt(100);
            // The position is 107.6 at the drop while the link is expected to say 107, so the
            // fraction is cut and not rounded up.
            advance(7.6);
            break;
        case Road::episodePausedAt120ThenDropped:
            castAt(100);
            advance(20);
            mediaClient()->pause();
            runUntilIdle();
            // The pause holds the position at 120, so the long wait must not show up in the link.
            advance(300);
            break;
        case Road::liveDropped:
            manager->play(viewModel(liveStream()), ItemType::livestream, 0u);
            runUntilIdle();
            advance(90);
            break;
        case Road::finishedThenDropped:
            castAt(1790);
            // Fifteen seconds from 1790 go past the length of 1800, so the programme has finished
            // before the device is lost.
            advance(15);
            break;
        case Road::withoutItsAddressDropped: {
            auto spec = episode();
            // The self link is present but its address is empty, while the show link stays, so
            // only the missing address can hold back the offer.
            spec.links = playertest::Json{{"self", playertest::Json{{"href", ""}}},
                                          {"show", playertest::Json{{"id", 1001}, {"href", "/show/x"}}}};
            manager->play(viewModel(spec, 100), ItemType::program, 100u);
            runUntilIdle();
            advance(7);
            break;
        }
        case Road::nothingLoadedDropped:
            break;
        case Road::endedByTheViewer:
            castAt(100);
            advance(7);
            context->sessionManager()->endSession();
            // Returns before the shared disconnect, so the session ends by the viewer's wish alone
            // and no alert is due.
            return;
        }
        device->disconnect();
    }
    std::shared_ptr<RootDelegate> rootDelegate = std::make_shared<RootDelegate>();
};

const std::string kLost = "Connection to Lounge TV lost / " + std::string(tovix::VelkCastManager::castLostMessage);
const std::string kOffer = std::string(tovix::VelkCastManager::resumeHereTitle);

// Without an expected link the offer's button must be absent from whatever alert shows, and
// nothing may be played. With one, tapping the button has to close the alert and play exactly that
// link, once.
TEST_P(LostDevice, TheAlertOffersTheLocalPlayerFromTheReceiversPosition) {
    const auto& c = GetParam();
    play(c.road);
    runUntilIdle();
    EXPECT_EQ(shownAlert(), c.alert);
    if (c.played.empty()) {
        if (auto shown = alert()) {
            EXPECT_FALSE(shown->tapAction(kOffer)) << "no offer";
        }
        EXPECT_TRUE(rootDelegate->root->played.empty());
        return;
    }
    ASSERT_TRUE(alert() && alert()->tapAction(kOffer));
    runUntilIdle();
    EXPECT_EQ(shownAlert(), "");
    EXPECT_EQ(rootDelegate->root->played, (std::vector<std::string>{c.played}));
}

// A programme's link carries the last position as resumeTime, while the live stream's has none and
// simply plays. The plain alert with OK alone is left for a lost device with nothing to resume,
// and the viewer's own ending gives no alert at all.
INSTANTIATE_TEST_SUITE_P(
    Sessions, LostDevice,
    ::testing::Values(
        LostCase{"AnEpisodeDroppedAt107ResumesThere", Road::episodeDroppedAt107, kLost + " [" + kOffer + ";OK;]",
                 "/video/ZW1001A001S00?play=1&resumeTime=107"},
        LostCase{"APausedEpisodeResumesWhereItWasPaused", Road::episodePausedAt120ThenDropped,
                 kLost + " [" + kOffer + ";OK;]", "/video/ZW1001A001S00?play=1&resumeTime=120"},
        LostCase{"ALiveStreamPlaysLiveHere", Road::liveDropped, kLost + " [" + kOffer + ";OK;]",
                 "/video/LIVE-CH1?play=1"},
        LostCase{"AFinishedProgrammeHasNothingToResume", Road::finishedThenDropped, kLost + " [OK;]", ""},
        LostCase{"AVideoWithoutItsAddressHasNoOffer", Road::withoutItsAddressDropped, kLost + " [OK;]", ""},
        LostCase{"NothingLoadedHasNothingToResume", Road::nothingLoadedDropped, kLost + " [OK;]", ""},
        LostCase{"TheViewerEndingItIsToldNothing", Road::endedByTheViewer, "", ""}),
    [](const auto& info) { return info.param.name; });

// A drop ends that session's offer: after a new session that plays nothing, a second drop
// offers nothing of the first programme.
class LostDeviceAgain : public LostDevice {};

// Runs once and not per case, so the body must not ask for the parameter that its parent fixture
// can carry.
TEST_F(LostDeviceAgain, AnOfferBelongsToTheSessionThatPlayedIt) {
    castAt(100);
    device->disconnect();
    runUntilIdle();
    // Closing the first alert with OK leaves its offer unused, which is when a stale one could
    // surface again after the next drop.
    ASSERT_TRUE(alert() && alert()->tapAction("OK"));
    runUntilIdle();
    connect();
    device->disconnect();
    runUntilIdle();
    EXPECT_EQ(shownAlert(), kLost + " [OK;]");
    EXPECT_TRUE(rootDelegate->root->played.empty());
}

} // namespace
} // namespace castprogresstest
