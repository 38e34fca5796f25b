// The simulated player against the local services (real playlists, segments and tokens) and
// against a loopback server serving fixed playlists, under the manual clock.
#include "platform/media/QueuePlayer.hpp"

#include <cmath>
#include <fstream>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Url.hpp"
#include "platform/media/ExternalPlayback.hpp"
#include "platform/media/tests/ScopedExternalPlayback.hpp"
#include "platform/net/URLError.hpp"
#include "platform/notifications/NotificationCenter.hpp"
#include "services/src/Services.hpp"
#include "testing/TempFolder.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace platform;
using namespace platform::media;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Pointwise;

constexpr const char* kVideo = "ZW1003A001S00"; // 1,740 s in the sample catalogue
constexpr const char* kLive = "LIVETOVIX1";

// A VOD media playlist of `count` segments of `seconds` each, named <prefix><n>.ts.
std::string vodPlaylist(int count, double seconds, const std::string& prefix = "s") {
    // The tag takes a whole number, rounded up so that no segment is longer than the target
    // announced: segments of 1.5 s announce 2.
    std::string out =
        "#EXTM3U\n#EXT-X-TARGETDURATION:" + std::to_string(static_cast<int>(std::ceil(seconds))) +
        "\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (int i = 0; i < count; ++i)
        out += "#EXTINF:" + std::to_string(seconds) + ",\n" + prefix + std::to_string(i) + ".ts\n";
    return out + "#EXT-X-ENDLIST\n";
}

// Gives a test both kinds of server and a player that exists before the test body runs. state_ is
// declared ahead of services_ because the services' options are built from it. The loopback server
// isn't started here; tests add routes and build their URLs with local().
class PlayerTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        externalPlayback_.emplace();
        ASSERT_TRUE(services_.start());
    }
    void TearDown() override {
        // The player goes first, while both servers are still up, so that nothing is left to ask
        // them for playlists or segments. The rest follows in roughly the reverse of SetUp, with
        // the base class last.
        player_.reset();
        services_.stop();
        loopback_.stop();
        externalPlayback_.reset();
        MainQueueTest::TearDown();
    }
    // Held in an optional so that it begins and ends in SetUp and TearDown, inside the base
    // fixture's own set-up, and not with the fixture object.
    std::optional<platform::media::tests::ScopedExternalPlayback> externalPlayback_;

    Url stream(const std::string& hn, const std::string& name = "master") {
        auto token = services_.playback().tokenFor(hn);
        return *Url::parse(services_.baseURL() + "/hls/" + hn + "/" + name +
                           ".m3u8?hdnea=" + percentEncode(token, UrlCharacterSet::unreserved));
    }
    Url local(const std::string& path) { return *Url::parse(loopback_.url(path)); }

    // Lets every load in flight answer and the main queue settle.
    void settle() {
        // One pass may not be enough: work run from the main queue can start further loads, as
        // when a playlist's answer leads to its segments. The count is therefore read again after
        // the queue is idle, for at most 100 rounds. A failed ASSERT leaves this function alone,
        // and the calling test goes on.
        for (int i = 0; i < 100; ++i) {
            ASSERT_TRUE(runUntil([] { return PlayerItem::pendingLoads() == 0; })) << "loads did not finish";
            runUntilIdle();
            if (PlayerItem::pendingLoads() == 0)
                return;
        }
    }
    // Moves the clock on in steps of at most a second, letting loads answer in between.
    void playFor(double seconds) {
        // 2.5 runs as steps of 1, 1 and 0.5, with loads settled after each. One big step would let
        // the play head outrun the segments fetched so far. The small threshold keeps a rounding
        // remainder from becoming a step of its own.
        while (seconds > 1e-9) {
            double d = std::min(1.0, seconds);
            advance(d);
            settle();
            seconds -= d;
        }
    }
    void recordTicks() {
        // 1,000,000,000 units at a timescale of 1,000,000,000 make an interval of one second. The
        // token is kept in the fixture, so it lasts as long as the ticks are being recorded.
        observer_ = player_->addPeriodicTimeObserver(MediaTime(1'000'000'000, 1'000'000'000), nullptr,
                                                     [this](MediaTime t) { ticks_.push_back(t.seconds()); });
    }

    ::testing::TempFolder state_{"velk-services"};
    services::Services services_{::testing::withStateIn(services::Options{}, state_)};
    testing::LoopbackServer loopback_;
    QueuePlayerPtr player_ = QueuePlayer::create();
    TimeObserverToken observer_;
    std::vector<double> ticks_;
};

// Follows an item from before it is loaded, when its duration isn't valid yet, to ready, when item
// and asset agree on 1740 s and the whole length can be sought although just 18 s are loaded.
TEST_F(PlayerTest, AVideoLastsItsCatalogueDurationAndSeeksWithinIt) {
    auto item = PlayerItem::create(stream(kVideo));
    EXPECT_FALSE(item->duration().valid);
    player_->insert(item, nullptr);
    settle();
    ASSERT_EQ(item->status(), PlayerItemStatus::readyToPlay)
        << (item->error() ? item->error()->localizedDescription() : "");
    EXPECT_DOUBLE_EQ(item->duration().seconds(), 1740);
    EXPECT_DOUBLE_EQ(item->asset()->duration().seconds(), 1740);
    ASSERT_EQ(item->seekableTimeRanges().size(), 1u);
    EXPECT_EQ(item->seekableTimeRanges()[0], TimeRange::fromSeconds(0, 1740));
    // Fetched ahead of the play head, not the whole programme.
    ASSERT_EQ(item->loadedTimeRanges().size(), 1u);
    EXPECT_DOUBLE_EQ(item->loadedTimeRanges()[0].end().seconds(), 18);

    // Targets are clamped to the seekable range; a newer seek interrupts the older one.
    std::vector<std::pair<int, bool>> done;
    // 5000 is beyond the end and -5 before the start. Neither has finished when the second call is
    // made, so the first handler hears false and the second true, and the head stands at 0. The
    // third seek has no rival and ends at 1740.
    player_->seek(MediaTime::fromSeconds(5000), [&](bool f) { done.emplace_back(1, f); });
    player_->seek(MediaTime::fromSeconds(-5), [&](bool f) { done.emplace_back(2, f); });
    settle();
    EXPECT_THAT(done, ElementsAre(std::pair(1, false), std::pair(2, true)));
    EXPECT_DOUBLE_EQ(player_->currentTime().seconds(), 0);
    player_->seek(MediaTime::fromSeconds(5000), [&](bool f) { done.emplace_back(3, f); });
    settle();
    EXPECT_DOUBLE_EQ(player_->currentTime().seconds(), 1740);
    EXPECT_EQ(done.back(), std::pair(3, true));
}

TEST_F(PlayerTest, ALiveStreamHasNoEndAndAWindowThatSlides) {
    auto item = PlayerItem::create(stream(kLive));
    player_->insert(item, nullptr);
    settle();
    ASSERT_EQ(item->status(), PlayerItemStatus::readyToPlay);
    // Callers that divide by the timescale have to test for an indefinite duration first, because
    // its timescale is zero or less.
    EXPECT_TRUE(item->duration().indefinite);
    EXPECT_LE(item->duration().timescale, 0);
    // Ten 6 s segments; playable up to three target durations before the live edge.
    ASSERT_EQ(item->seekableTimeRanges().size(), 1u);
    // Ten segments of 6 s are 60 s, less three target durations of 6 s: 60 - 18 = 42. Playback
    // starts at that limit and not at 0.
    EXPECT_EQ(item->seekableTimeRanges()[0], TimeRange::fromSeconds(0, 42));
    EXPECT_DOUBLE_EQ(player_->currentTime().seconds(), 42);

    player_->play();
    playFor(12);
    EXPECT_DOUBLE_EQ(player_->currentTime().seconds(), 54);
    // The second argument is a length, so the window now runs from 12 to 54. Both ends moved by
    // the 12 s played, and the head is still at the newest playable point.
    EXPECT_EQ(item->seekableTimeRanges()[0], TimeRange::fromSeconds(12, 42));
    EXPECT_EQ(player_->currentItem(), item);
    EXPECT_EQ(item->status(), PlayerItemStatus::readyToPlay);
}

// The periodic observer at 1 s: whole seconds while playing, once after every completed
// seek and rate change, at the time then current.
struct Step {
    enum Op { play, pause, seek, wait } op;
    double value = 0;
};
struct TickCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<double> ticks;
};
void PrintTo(const TickCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes in through WithParamInterface because PlayerTest is already a test fixture,
// and TestWithParam would add a second Test base.
class PeriodicObserver : public PlayerTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(PeriodicObserver, Ticks) {
    player_->insert(PlayerItem::create(stream(kVideo)), nullptr);
    recordTicks();
    for (const auto& s : GetParam().steps) {
        switch (s.op) {
        case Step::play:
            player_->play();
            break;
        case Step::pause:
            player_->pause();
            break;
        case Step::seek:
            player_->seek(MediaTime::fromSeconds(s.value));
            break;
        case Step::wait:
            playFor(s.value);
            break;
        }
        // Settles before a wait, so that a play or seek has taken effect when the clock starts to
        // move. Commands in a row are left unsettled on purpose, which lets a second seek
        // interrupt the first. The steps are contiguous in a vector, and the test against the last
        // one keeps &s + 1 inside it.
        if (s.op != Step::wait && &s != &GetParam().steps.back() && (&s + 1)->op == Step::wait)
            settle();
    }
    settle();
    // The tolerance absorbs rounding from adding up steps such as 0.3 and 0.1. Pointwise also
    // demands equal lengths, so an extra or missing tick fails the case.
    EXPECT_THAT(ticks_, Pointwise(DoubleNear(1e-6), GetParam().ticks));
}

// In resume_at_1234 the play and the seek give a tick each, and both read 1234 because the head
// has moved by the time they are delivered. With 60.2 and 60.9 back to back the first seek never
// completes and leaves no tick; 1.1 s later the head has passed 61 and reached 62. With 0.3 s
// between them both seeks report, and no whole second lies in between. A pause at 2.5 reports 2.5,
// the resume reports it again, and the 3 s paused add nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodicObserver,
    ::testing::Values(
        TickCase{"start", {{Step::play}, {Step::wait, 3}}, {0, 1, 2, 3}},
        TickCase{
            "resume_at_1234", {{Step::play}, {Step::seek, 1234}, {Step::wait, 2}}, {1234, 1234, 1235, 1236}},
        TickCase{"seeks_to_60_2_and_60_9",
                 {{Step::play}, {Step::wait, 2}, {Step::seek, 60.2}, {Step::seek, 60.9}, {Step::wait, 1.1}},
                 {0, 1, 2, 60.9, 61, 62}},
        TickCase{"seek_then_another",
                 {{Step::play},
                  {Step::wait, 1},
                  {Step::seek, 60.2},
                  {Step::wait, 0.3},
                  {Step::seek, 60.9},
                  {Step::wait, 0.1}},
                 {0, 1, 60.2, 60.9, 61}},
        TickCase{
            "pause_and_resume",
            {{Step::play}, {Step::wait, 2.5}, {Step::pause}, {Step::wait, 3}, {Step::play}, {Step::wait, 1}},
            {0, 1, 2, 2.5, 2.5, 3}},
        TickCase{"paused_seek", {{Step::seek, 30}, {Step::wait, 2}}, {30}}),
    [](const auto& info) { return std::string(info.param.name); });

// Plays into a segment that doesn't come, and checks that the item reports a stall and then
// recovers. The clock is moved with advance and not playFor, because settle would wait for the
// held segment's load to finish.
TEST_F(PlayerTest, BufferStateFollowsASlowServer) {
    loopback_.route("GET", "/slow/media.m3u8", testing::ScriptedResponse::text(200, vodPlaylist(4, 6)));
    for (int i = 0; i < 4; ++i) {
        auto r = testing::ScriptedResponse::text(200, std::string(188, 'G'));
        if (i == 2)
            r.delay = 30;
        loopback_.route("GET", "/slow/s" + std::to_string(i) + ".ts", r);
    }
    auto item = PlayerItem::create(local("/slow/media.m3u8"));
    // Both sinks hear the present value on subscribing, which accounts for the leading true and
    // false in the sequences checked at the end.
    std::vector<bool> empty, keepUp;
    auto a = item->isPlaybackBufferEmptyPublisher().sink([&](bool v) { empty.push_back(v); });
    auto b = item->isPlaybackLikelyToKeepUpPublisher().sink([&](bool v) { keepUp.push_back(v); });
    player_->insert(item, nullptr);
    player_->play();
    ASSERT_TRUE(runUntil([&] { return !item->isPlaybackBufferEmpty(); }));
    // Two segments of 6 s are in, so the loaded range ends at 12. Waiting for exactly this fixes
    // the point where the head will stop.
    ASSERT_TRUE(runUntil([&] {
        return item->loadedTimeRanges().size() == 1 && item->loadedTimeRanges()[0].end().seconds() == 12;
    }));
    // Four requests are the playlist and the first three segments.
    ASSERT_TRUE(loopback_.waitForRequests(4)); // the third segment is asked for, and answers slowly

    // 16 s is more than the 12 s held, so the head would be at 16 if it didn't stop at the end of
    // the buffer.
    advance(16);
    EXPECT_DOUBLE_EQ(player_->currentTime().seconds(), 12); // the play head waits at the buffer's end
    EXPECT_TRUE(item->isPlaybackBufferEmpty());
    EXPECT_FALSE(item->isPlaybackLikelyToKeepUp());
    // The rate is what was asked for and not whether the picture moves: it stays at 1 through the
    // stall, so playback goes on without a new play call.
    EXPECT_EQ(player_->rate(), 1.0f);

    // Lets the held answer go. The head then moves on from 12, where it stopped, and one second
    // later is at 13; the time spent stalled isn't made up.
    loopback_.releaseDelayed();
    ASSERT_TRUE(runUntil([&] { return !item->isPlaybackBufferEmpty(); }));
    EXPECT_TRUE(item->isPlaybackLikelyToKeepUp());
    advance(1);
    EXPECT_DOUBLE_EQ(player_->currentTime().seconds(), 13);
    // Empty at first, filled by the first segments, empty again at 12 s, filled by the late
    // segment. The keep-up flag is its exact opposite at each change.
    EXPECT_THAT(empty, ElementsAre(true, false, true, false));
    EXPECT_THAT(keepUp, ElementsAre(false, true, false, true));
}

// A refused or failed playlist or segment fails the item with a URL-error code, and the
// player passes over it to the next queued item.
struct FailureCase {
    const char* name;
    const char* path; // which request fails
    testing::ScriptedResponse answer;
    std::int64_t code;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class ItemFailure : public PlayerTest, public ::testing::WithParamInterface<FailureCase> {};

// Queues a bad item ahead of a good one. The bad item's first segment is served in every case, so
// a segment case fails after a good start and a playlist case before one.
TEST_P(ItemFailure, FailsWithTheURLErrorCodeAndIsPassedOver) {
    const auto& c = GetParam();
    loopback_.route("GET", "/bad/media.m3u8", testing::ScriptedResponse::text(200, vodPlaylist(3, 6)));
    loopback_.route("GET", "/bad/s0.ts", testing::ScriptedResponse::text(200, "G"));
    loopback_.route("GET", "/good/media.m3u8", testing::ScriptedResponse::text(200, vodPlaylist(2, 6)));
    loopback_.route("GET", "/good/s0.ts", testing::ScriptedResponse::text(200, "G"));
    loopback_.route("GET", "/good/s1.ts", testing::ScriptedResponse::text(200, "G"));
    // Routed last, so that in the playlist cases it takes the place of the valid playlist set for
    // the same path above. In the segment cases it is the first answer given for that path.
    loopback_.route("GET", c.path, c.answer);

    auto bad = PlayerItem::create(local("/bad/media.m3u8"));
    auto good = PlayerItem::create(local("/good/media.m3u8"));
    std::vector<PlayerItemStatus> statuses;
    std::vector<PlayerItemPtr> currentWhenFailed;
    // Notes who is current at the moment the failure is published. Looking after settle would be
    // too late, since the player has moved to the good item by then.
    auto s = bad->statusPublisher().sink([&](PlayerItemStatus v) {
        statuses.push_back(v);
        if (v == PlayerItemStatus::failed)
            currentWhenFailed.push_back(player_->currentItem());
    });
    player_->insert(bad, nullptr);
    player_->insert(good, nullptr);
    player_->play();
    settle();
    playFor(1);

    ASSERT_EQ(bad->status(), PlayerItemStatus::failed);
    ASSERT_TRUE(bad->error());
    EXPECT_EQ(bad->error()->domain(), "NSURLErrorDomain");
    EXPECT_EQ(bad->error()->code(), c.code);
    EXPECT_EQ(statuses.back(), PlayerItemStatus::failed);
    EXPECT_THAT(currentWhenFailed, ElementsAre(bad)); // still current while its observers hear of it
    EXPECT_EQ(player_->currentItem(), good);
    // The failed item is gone from the queue and not just skipped, so nothing can come back to it.
    EXPECT_EQ(player_->items(), std::vector<PlayerItemPtr>{good});
    EXPECT_EQ(good->status(), PlayerItemStatus::readyToPlay);
}

// The 200 never reaches the client: the connection is closed before a response is sent, so the
// failure is one of transport and not of status.
testing::ScriptedResponse dropped() {
    auto r = testing::ScriptedResponse::text(200, "");
    r.drop = testing::ScriptedResponse::Drop::beforeResponse;
    return r;
}

// The codes are those of NSURLErrorDomain. 401 and 403 both become -1102, no permission to read,
// whether the playlist or a segment is refused. 404 becomes -1100, does not exist, and 500 becomes
// -1011, bad server response. A 200 whose body is no playlist gives -1017, cannot parse, and a
// lost connection -1005.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemFailure,
    ::testing::Values(
        FailureCase{"segment_401", "/bad/s1.ts", testing::ScriptedResponse::text(401, "no"), -1102},
        FailureCase{"segment_403", "/bad/s1.ts", testing::ScriptedResponse::text(403, "no"), -1102},
        FailureCase{"playlist_401", "/bad/media.m3u8", testing::ScriptedResponse::text(401, ""), -1102},
        FailureCase{"segment_404", "/bad/s1.ts", testing::ScriptedResponse::text(404, ""), -1100},
        FailureCase{"segment_500", "/bad/s1.ts", testing::ScriptedResponse::text(500, ""), -1011},
        FailureCase{"playlist_not_hls", "/bad/media.m3u8",
                    testing::ScriptedResponse::text(200, "<html></html>"), -1017},
        FailureCase{"segment_connection_dropped", "/bad/s1.ts", dropped(), -1005}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, ATokenThatExpiresDuringPlaybackFailsTheNextSegmentWithNoPermission) {
    auto item = PlayerItem::create(stream(kVideo));
    player_->insert(item, nullptr);
    player_->play();
    settle();
    playFor(3);
    EXPECT_EQ(item->status(), PlayerItemStatus::readyToPlay);
    // Paused while the hour passes, so the head stays at 3 and the buffer isn't used up. The item
    // learns of the expiry when it next asks for something.
    player_->pause();
    clock_->advance(3600); // the token's hour is over
    player_->play();
    // 18 s loaded less 3 played leaves 15. Two more seconds leave 13, still above the mark, and
    // the third leaves 12, which triggers the request that the server refuses.
    playFor(2); // 18 s are held; the next segment is asked for when 12 s are left
    EXPECT_EQ(item->status(), PlayerItemStatus::readyToPlay);
    playFor(1);
    ASSERT_EQ(item->status(), PlayerItemStatus::failed);
    EXPECT_EQ(item->error()->code(), net::URLError::noPermissionsToReadFile);
    auto failing = item->error()->userInfo()[net::kErrorFailingURLStringKey].asString();
    ASSERT_TRUE(failing);
    // The failing address is a segment and not the playlist, and it shows that the token of the
    // playlist's address is passed on to its segments.
    EXPECT_NE(failing->find(".ts?hdnea="), std::string::npos) << *failing;
}

// A media playlist cut short (no end tag, and it never grows): the play head runs out of
// segments, the item buffers, and after three reloads that bring nothing it fails.
TEST_F(PlayerTest, ALivePlaylistThatStopsGrowingFailsTheItem) {
    // No end tag is written, so the text reads as a live playlist, and the server gives the same
    // two segments at every reload.
    std::string cut = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:0\n";
    for (int i = 0; i < 2; ++i) {
        cut += "#EXTINF:6.0,\ns" + std::to_string(i) + ".ts\n";
        loopback_.route("GET", "/cut/s" + std::to_string(i) + ".ts", testing::ScriptedResponse::text(200, "G"));
    }
    loopback_.route("GET", "/cut/media.m3u8", testing::ScriptedResponse::text(200, cut));
    auto item = PlayerItem::create(local("/cut/media.m3u8"));
    player_->insert(item, nullptr);
    player_->play();
    settle();
    ASSERT_EQ(item->status(), PlayerItemStatus::readyToPlay);
    // 12 s is all the media there is. Reloads come one target duration apart, so two have passed
    // by now, and the 6 s below bring the third, which fails the item.
    playFor(12);
    EXPECT_EQ(item->status(), PlayerItemStatus::readyToPlay); // two reloads without news so far
    playFor(6);
    EXPECT_EQ(item->status(), PlayerItemStatus::failed);
    ASSERT_TRUE(item->error());
    EXPECT_TRUE(net::isURLError(*item->error(), net::URLError::resourceUnavailable));
}

TEST_F(PlayerTest, ALiveStreamPlayedPastItsTokensHourFailsWithNoPermission) {
    auto item = PlayerItem::create(stream(kLive));
    player_->insert(item, nullptr);
    player_->play();
    settle();
    int seconds = 0;
    // Steps of one second give the time of failure to the second. The bound of 3700 ends the loop
    // if the item never fails, and the status check below then reports it.
    while (item->status() == PlayerItemStatus::readyToPlay && seconds < 3700) {
        playFor(1);
        ++seconds;
    }
    ASSERT_EQ(item->status(), PlayerItemStatus::failed);
    EXPECT_EQ(item->error()->code(), net::URLError::noPermissionsToReadFile);
    // It played the whole hour the token was good for, and not much longer.
    EXPECT_GE(seconds, 3600);
    // 12 s over the hour is two target durations of 6 s, which leaves room for the next request to
    // come due and be refused.
    EXPECT_LE(seconds, 3612);
}

// The end of an item has to be announced before the player moves on. The handlers compare the
// current item with the notification's object and write "?" if it has already changed. Each
// observer is tied to one item, so a's handler must stay silent when b ends.
TEST_F(PlayerTest, PlayedToEndReachesOnlyThatItemsObserversWhileItIsCurrent) {
    for (const char* p : {"a", "b"}) {
        loopback_.route("GET", std::string("/") + p + "/media.m3u8",
                        testing::ScriptedResponse::text(200, vodPlaylist(1, 2)));
        loopback_.route("GET", std::string("/") + p + "/s0.ts", testing::ScriptedResponse::text(200, "G"));
    }
    auto a = PlayerItem::create(local("/a/media.m3u8"));
    auto b = PlayerItem::create(local("/b/media.m3u8"));
    auto center = notifications::NotificationCenter::defaultCenter();
    std::vector<std::string> heard;
    auto ta = center->addObserver(PlayerItemDidPlayToEndTimeNotification, a, nullptr, [&](const auto& n) {
        // The template keyword is needed because n has a deduced type in this generic lambda, and
        // the parser would otherwise take the < for a comparison.
        heard.push_back(std::string("a ended, current ") +
                        (player_->currentItem() == n.template objectAs<PlayerItem>() ? "a" : "?"));
    });
    auto tb = center->addObserver(PlayerItemDidPlayToEndTimeNotification, b, nullptr, [&](const auto& n) {
        heard.push_back(std::string("b ended, current ") +
                        (player_->currentItem() == n.template objectAs<PlayerItem>() ? "b" : "?"));
    });
    // Replaces the fixture's player with one that starts with a queue. The handlers above read
    // player_ when they run, so they see this one.
    player_ = QueuePlayer::create({a, b});
    EXPECT_EQ(player_->currentItem(), a);
    player_->play();
    settle();
    // Exactly the 2 s that a lasts. Its end makes b current, but b hasn't been played yet and the
    // second handler has nothing to report.
    playFor(2);
    EXPECT_THAT(heard, ElementsAre("a ended, current a"));
    EXPECT_EQ(player_->currentItem(), b);
    settle();
    playFor(2);
    EXPECT_THAT(heard, ElementsAre("a ended, current a", "b ended, current b"));
    // With the last item over, the player is left with no current item and an empty queue.
    EXPECT_EQ(player_->currentItem(), nullptr);
    EXPECT_TRUE(player_->items().empty());
}

// Tests the queue alone. No routes are set up for the three addresses and the test never settles,
// so the items aren't expected to load.
TEST_F(PlayerTest, QueueOperations) {
    auto a = PlayerItem::create(local("/a.m3u8"));
    auto b = PlayerItem::create(local("/b.m3u8"));
    auto c = PlayerItem::create(local("/c.m3u8"));
    std::vector<PlayerItemPtr> currents;
    auto s = player_->currentItemPublisher().sink([&](const PlayerItemPtr& i) { currents.push_back(i); });
    player_->insert(a, nullptr);
    player_->insert(c, nullptr); // after none appends
    // c is already behind a, and b goes in between: the second argument names the item to insert
    // after, and null means the end.
    player_->insert(b, a);
    EXPECT_EQ(player_->items(), (std::vector<PlayerItemPtr>{a, b, c}));
    EXPECT_FALSE(player_->canInsert(b, nullptr)); // already queued
    // An item belongs to one queue at a time, so a different player refuses it too while it is
    // queued here.
    EXPECT_FALSE(QueuePlayer::create()->canInsert(b, nullptr));

    // Replacing with null removes a but doesn't move on: b and c stay queued with nothing current,
    // until advanceToNextItem takes the first of them.
    player_->replaceCurrentItem(nullptr);
    EXPECT_EQ(player_->currentItem(), nullptr);
    EXPECT_EQ(player_->items(), (std::vector<PlayerItemPtr>{b, c}));
    player_->advanceToNextItem();
    EXPECT_EQ(player_->currentItem(), b);
    // Removing the current item, unlike replacing it with null, makes the next one current at
    // once.
    player_->remove(b);
    EXPECT_EQ(player_->currentItem(), c);
    player_->removeAllItems();
    EXPECT_TRUE(player_->items().empty());
    // Starts with the null heard on subscribing. Queuing c and b behind a adds no entry, and
    // removeAllItems gives one null for the whole queue.
    EXPECT_THAT(currents, ElementsAre(nullptr, a, nullptr, b, c, nullptr));
    // A removed item may be queued again, elsewhere too.
    EXPECT_TRUE(QueuePlayer::create()->canInsert(a, nullptr));
}

TEST_F(PlayerTest, RateAndCurrentItemAreObservedWithTheirInitialValueFirst) {
    std::vector<float> rates;
    auto s = player_->ratePublisher().sink([&](float r) { rates.push_back(r); });
    player_->play();
    // A second play at the same rate is no change and publishes nothing, so four calls give three
    // entries after the initial 0.
    player_->play();
    player_->setRate(0.5f);
    player_->pause();
    EXPECT_THAT(rates, ElementsAre(0.0f, 1.0f, 0.5f, 0.0f));
}

// Any existing file will do: the content is plain text, and the duration comes from a constant,
// not from the file. The file is queued ahead of a missing one, to show that both outcomes are
// reached without a server.
TEST_F(PlayerTest, AFileItemTakesTheFixedChimeDuration) {
    auto path = std::filesystem::temp_directory_path() / "velk-media-chime.mp4";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before the player looks for it.
    std::ofstream(path) << "chime";
    auto chime = PlayerItem::create(Url::fileUrl(path.string()));
    auto missing = PlayerItem::create(Url::fileUrl("/nonexistent/velk-chime.mp4"));
    EXPECT_EQ(chime->asset()->relativePath(), path.string());
    player_->insert(chime, nullptr);
    player_->insert(missing, nullptr);
    runUntilIdle();
    EXPECT_EQ(chime->status(), PlayerItemStatus::readyToPlay);
    EXPECT_DOUBLE_EQ(chime->duration().seconds(), PlayerItem::kFileItemDuration);
    EXPECT_FALSE(chime->isPlaybackBufferEmpty());
    player_->play();
    // One step to the end of the chime is enough. The missing file is next in line, fails and is
    // passed over, which leaves nothing current.
    advance(PlayerItem::kFileItemDuration);
    EXPECT_EQ(player_->currentItem(), nullptr); // the chime ended; the missing file failed
    EXPECT_EQ(missing->status(), PlayerItemStatus::failed);
    EXPECT_EQ(missing->error()->code(), net::URLError::fileDoesNotExist);
    // The checks before this are EXPECTs, which don't leave the test on failure, so the file is
    // removed either way.
    std::filesystem::remove(path);
}

TEST_F(PlayerTest, ExternalPlaybackFollowsTheSimulatedRouteWhileAllowed) {
    EXPECT_TRUE(player_->allowsExternalPlayback());
    EXPECT_FALSE(player_->isExternalPlaybackActive());
    // The route is set through static functions and not on the player, which has to combine it
    // with its own permission.
    ExternalPlayback::setAirPlayActive(true);
    EXPECT_TRUE(player_->isExternalPlaybackActive());
    player_->setAllowsExternalPlayback(false);
    // The route is still active here. Withdrawing the permission is enough to turn the result to
    // false.
    EXPECT_FALSE(player_->isExternalPlaybackActive());
    ExternalPlayback::setScreenCount(2);
    EXPECT_EQ(ExternalPlayback::screenCount(), 2);
    // The count has a floor of one: 0 is taken as 1, because the device's own screen is there in
    // any case.
    ExternalPlayback::setScreenCount(0);
    EXPECT_EQ(ExternalPlayback::screenCount(), 1);
}

TEST_F(PlayerTest, ThePlayersErrorStopsThePlayHead) {
    auto item = PlayerItem::create(stream(kVideo));
    player_->insert(item, nullptr);
    player_->play();
    settle();
    playFor(2);
    // The error is set on the player and not on the item, which has loaded and could go on. The
    // clock then runs 2 s more and the head stays at 2.
    player_->setErrorForTesting(Error(std::make_shared<net::URLError>(net::URLError::unknown)));
    playFor(2);
    EXPECT_DOUBLE_EQ(player_->currentTime().seconds(), 2);
}

} // namespace
