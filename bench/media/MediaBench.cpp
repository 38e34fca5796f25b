// One simulated hour of VOD playback (600 segments of 6 s) with a periodic observer at 1 s,
// under the manual clock, against fetching the same playlist and segments with the bare
// session in the same iteration. "engine_ms_per_min" is the engine's own cost per played
// minute: the playback's time less the bare fetches', over 60 minutes.
#include <condition_variable>
#include <mutex>

#include <benchmark/benchmark.h>

#include "bench/AlternatingTimer.hpp"
#include "platform/core/Clock.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/net/URLSession.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform;
using namespace platform::media;

namespace {

constexpr int kSegments = 600;
constexpr int kSegmentSeconds = 6;
// 600 segments of 6 s make 3600 s. The playlist text in server() spells out its durations as
// literals, so they must change together with kSegmentSeconds.
constexpr int kPlayedSeconds = kSegments * kSegmentSeconds;

// Built on the first call and never deleted, so it can answer until the process ends.
testing::LoopbackServer& server() {
    static auto* s = [] {
        auto* srv = new testing::LoopbackServer();
        std::string playlist = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:0\n";
        for (int i = 0; i < kSegments; ++i)
            playlist += "#EXTINF:6.0,\ns" + std::to_string(i) + ".ts\n";
        playlist += "#EXT-X-ENDLIST\n";
        srv->route("GET", "/vod/media.m3u8", testing::ScriptedResponse::text(200, playlist));
        // The segments s0.ts to s599.ts have no routes of their own: whatever is not the playlist
        // gets this same small body, so a mistyped path would succeed as well.
        srv->handleUnmatched([](const testing::RecordedRequest&) {
            return testing::ScriptedResponse::text(200, std::string(188, 'G'));
        });
        return srv;
    }();
    return *s;
}

std::shared_ptr<net::URLSession> session() {
    static auto s = net::URLSession::create(net::URLSessionConfiguration::ephemeral());
    return s;
}

// Blocks until the answer is in, so the completion must run on another thread. It captures these
// locals by reference, which holds because the wait ends only once done is set, and the notify
// happens under the lock.
void fetch(const Url& url) {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    session()
        ->dataTask(url,
                   [&](auto data, auto, auto error) {
                       if (error || !data)
                           std::abort();
                       std::lock_guard l(m);
                       done = true;
                       cv.notify_all();
                   })
        ->resume();
    std::unique_lock l(m);
    cv.wait(l, [&] { return done; });
}

void bareFetches() {
    fetch(*Url::parse(server().url("/vod/media.m3u8")));
    for (int i = 0; i < kSegments; ++i)
        fetch(*Url::parse(server().url("/vod/s" + std::to_string(i) + ".ts")));
}

void waitForLoads() {
    // The count is checked again after each runUntil, so loads still pending start another wait.
    while (PlayerItem::pendingLoads() > 0)
        testing::MainQueuePump::runUntil([] { return PlayerItem::pendingLoads() == 0; });
    testing::MainQueuePump::runUntilIdle();
}

void playAnHour() {
    auto player = QueuePlayer::create();
    long ticks = 0;
    auto observer = player->addPeriodicTimeObserver(MediaTime(1, 1), nullptr, [&](MediaTime) { ++ticks; });
    auto item = PlayerItem::create(*Url::parse(server().url("/vod/media.m3u8")));
    player->insert(item, nullptr);
    player->play();
    waitForLoads();
    // Each pass moves the clock one second and then lets the loads finish, so simulated time never
    // runs ahead of the real fetches. It ends early once the player has no current item.
    for (int s = 0; s < kPlayedSeconds && player->currentItem(); ++s) {
        testing::MainQueuePump::advance(1);
        waitForLoads();
    }
    if (player->currentItem() || ticks < kPlayedSeconds)
        std::abort(); // the hour did not play through
    // The observer's callback holds a reference to ticks, so it is removed before that local goes
    // away.
    player->removeTimeObserver(observer);
}

void BM_AnHourOfPlayback(benchmark::State& state) {
    auto clock = std::make_shared<ManualClock>();
    // The manual clock and the loading session are shared settings, put in place before any player
    // exists. Playback and the bare fetches then use the same session.
    Clock::setShared(clock);
    PlayerItem::setLoadingSession(session());
    bareFetches(); // warm: connection open
    const auto t = bench::timeAlternately(state, 1, bareFetches, playAnHour);
    state.counters["bare_ms"] = t.baselineSeconds * 1e3;
    state.counters["engine_ms"] = t.measuredSeconds * 1e3;
    state.counters["ratio"] = t.ratio();
    // The divisor is 60 minutes: 900 ms of playback against 300 ms of bare fetches gives 10 ms per
    // minute.
    state.counters["engine_ms_per_min"] =
        (t.measuredSeconds - t.baselineSeconds) * 1e3 / (kPlayedSeconds / 60.0);
    // These settings outlive the function, so they are cleared for whatever runs next.
    PlayerItem::setLoadingSession(nullptr);
    dispatch::RunLoop::main().reset();
    Clock::setShared(nullptr);
}
BENCHMARK(BM_AnHourOfPlayback)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
