// A stream that fails while the screen plays: a token that runs out mid-play is refreshed once
// against the real signer and playback goes on where it failed; a stream that keeps failing
// walks the renditions and ends in the error alert and its report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/media/PlayerItem.hpp"
#include "src/ios/Application/Core/VelkReachability.hpp"
#include "src/ios/Screens/Player/Local/tests/LocalPlayerTestSupport.hpp"
#include "src/ios/Screens/Player/VelkPlayerCoordinator.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

using namespace localplayertest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class StreamRecovery : public LocalPlayerTest {
protected:
    // The screen as routing opens it for a house number: the coordinator its delegate.
    void openWithCoordinator(const std::string& houseNumber) {
        root->dismiss(false);
        runUntilIdle();
        screen = VelkLocalPlayerViewController::create();
        screen->userManager = journal;
        screen->localStorage = storage();
        screen->localStorage->setPlayerInactionDuration(std::string("60"));
        screen->velkConfig = tovix::VelkConfig::create(screen->localStorage);
        coordinator = tovix::VelkPlayerCoordinator::create(tovix::VelkScreenType::player(houseNumber), screen);
        ASSERT_TRUE(coordinator);
        network->setIsUsingWiFi(true);
        coordinator->reachability = network;
        coordinator->localStorage = storage();
        coordinator->userManager = journal;
        coordinator->subprofilesManager = nullptr;
        root->present(screen, false);
        ASSERT_TRUE(runUntil([&] { return screen->viewModel() != nullptr; }));
        settle();
    }
    void pauseWhileTheTokenRunsOut() {
        screen->handlePlayPauseTap({});
        advance(3700);
        settle();
    }
    // Played a second at a time until an alert is shown.
    bool playUntilAnAlert() {
        return runUntil([&] {
            playFor(1);
            return !shownAlert().empty();
        });
    }
    // The loading alert is shown and the refresh's failure reported with the message.
    void expectTheLoadingError(const std::string& message) const {
        EXPECT_EQ(shownAlert(), "Error / There was an error loading the video [OK;]");
        EXPECT_THAT(reports(), ElementsAre(std::pair<std::string, std::string>(message, "refreshTokenThenRetry")));
    }
    std::size_t signings() {
        std::size_t n = 0;
        for (const auto& line : takeLog())
            if (line.find("/auth/hls/sign") != std::string::npos)
                ++n;
        return n;
    }
    // The reports to the system monitor: (message, operation).
    std::vector<std::pair<std::string, std::string>> reports() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& p : posted.all()) {
            if (p.name != "StatusLogError")
                continue;
            auto message = p.context.find("ErrorMessage");
            auto tags = p.context.find("AdditionalTags");
            std::string operation;
            if (auto map = tags ? tags->asMap() : std::nullopt)
                if (auto c = map->find("sdk_call_context"))
                    operation = c->asString().value_or("");
            out.emplace_back(message ? message->asString().value_or("") : "", operation);
        }
        return out;
    }

    std::shared_ptr<tovix::VelkReachability> network = std::make_shared<tovix::VelkReachability>();
    std::shared_ptr<tovix::VelkPlayerCoordinator> coordinator;
    analytics::events_test::PostedEvents posted;
};

TEST_F(StreamRecovery, ATokenRunningOutMidPlayIsRefreshedOnceAndPlayGoesOnWhereItFailed) {
    openWithCoordinator(kEpisode);
    ASSERT_EQ(screen->currentPlaylistType(), ItemType::program);
    EXPECT_EQ(signings(), 1u);
    playFor(70);
    // The hour of the token passes while paused; the next segment is refused.
    pauseWhileTheTokenRunsOut();
    screen->handlePlayPauseTap({});
    settle();
    ASSERT_TRUE(runUntil([&] {
        playFor(1);
        return screen->needResumeAfterFailedRequest() || position() > 90;
    }));
    const auto failedAt = screen->pendingResumePosition();
    ASSERT_TRUE(failedAt);
    EXPECT_GT(*failedAt, 70);
    // One refresh against the signer; the stream is queued again with the new token.
    ASSERT_TRUE(runUntil([&] {
        settle();
        return !screen->needResumeAfterFailedRequest();
    }));
    settle();
    EXPECT_EQ(signings(), 1u);
    EXPECT_EQ(screen->player()->items().size(), 1u);
    EXPECT_NEAR(position(), std::trunc(*failedAt), 1e-6) << "not back at the stored 70 nor at the start";
    EXPECT_EQ(screen->viewModel()->retriedUnauthorisedStreams().size(), 1u);
    EXPECT_EQ(shownAlert(), "");
    journal->take();
    playFor(5);
    EXPECT_GT(position(), std::trunc(*failedAt) + 4);
    screen->handlePlayPauseTap({});
    settle();
    auto last = journal->take();
    ASSERT_FALSE(last.empty());
    EXPECT_GE(last.back().progress, static_cast<std::uint64_t>(std::trunc(*failedAt)));
    EXPECT_TRUE(reports().empty());
}

TEST_F(StreamRecovery, ClosingWhileTheReplacementLoadsKeepsTheFailedPosition) {
    play({});
    playFor(70);
    pauseWhileTheTokenRunsOut();
    journal->take();
    screen->handlePlayPauseTap({}); // no refresh answers: the recording delegate fails it
    ASSERT_TRUE(playUntilAnAlert());
    const auto failedAt = screen->pendingResumePosition();
    ASSERT_TRUE(failedAt);
    expectTheLoadingError("Error loading the token and startTime");
    journal->take();
    ASSERT_TRUE(alert()->tapAction("OK"));
    finishTransitions();
    EXPECT_THAT(journal->take(), ElementsAre(Write{static_cast<std::uint64_t>(std::trunc(*failedAt)), false}));
    EXPECT_EQ(delegate->dismissed, screen);
}

TEST_F(StreamRecovery, WithoutADelegateARefusedStreamShowsTheErrorAndReports) {
    screen->delegate.reset();
    play({});
    playFor(20);
    // Paused while the hour of the token passes (played on, the programme would end first).
    pauseWhileTheTokenRunsOut();
    screen->handlePlayPauseTap({});
    settle();
    ASSERT_TRUE(playUntilAnAlert());
    expectTheLoadingError("Error loading the token and startTime");
}

TEST_F(StreamRecovery, AnEmptyTokenCountsAsNone) {
    delegate->refresh = [] {
        return platform::reactive::Just(tovix::SessionAttributes{std::string(), 12})
            .setFailureType<platform::Error>()
            .eraseToAnyPublisher();
    };
    play({});
    playFor(20);
    // Paused while the hour of the token passes (played on, the programme would end first).
    pauseWhileTheTokenRunsOut();
    screen->handlePlayPauseTap({});
    ASSERT_TRUE(playUntilAnAlert());
    expectTheLoadingError("Error loading the token and startTime - token is empty");
    EXPECT_EQ(screen->viewModel()->mainVideoStartTime(), 0) << "nothing taken from the empty answer";
}

// ---- the rendition walk, against a loopback server that refuses every stream

struct WalkCase {
    const char* name;
    bool preferHighQuality;
    std::vector<std::string> order;
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class RenditionWalk : public StreamRecovery, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(RenditionWalk, StepsOneRenditionPerFailureThenShowsTheError) {
    testing::LoopbackServer loopback;
    loopback.handleUnmatched([](const testing::RecordedRequest&) {
        return testing::ScriptedResponse::text(500, "down");
    });
    screen->localStorage->setPlayVideoHighQuality(GetParam().preferHighQuality);
    playertest::VideoSpec spec;
    spec.houseNumber = kEpisode;
    spec.playlist = std::vector<playertest::Json>{playertest::item(
        "program", {{"1080", loopback.url("/1080.m3u8")}, {"720", loopback.url("/720.m3u8")},
                    {"sd", loopback.url("/sd.m3u8")}, {"sd-low", loopback.url("/sdlow.m3u8")}})};
    spec.links["show"] = playertest::Json{{"id", kShow}};
    auto vm = tovix::VelkPlayerViewModel::create(playertest::makeVideo(spec), 0, "t0k");
    vm->localStorage = screen->localStorage;
    screen->play(vm, false, std::nullopt);
    ASSERT_TRUE(runUntil([&] {
        settle();
        return !shownAlert().empty();
    }));
    std::vector<std::string> paths;
    for (const auto& r : loopback.requests())
        if (paths.empty() || paths.back() != r.path)
            paths.push_back(r.path);
    EXPECT_THAT(paths, ElementsAreArray(GetParam().order));
    EXPECT_EQ(shownAlert(), "Error / There was an error loading the video [OK;]");
    EXPECT_THAT(reports(), ElementsAre(std::pair<std::string, std::string>(
                               "playNextQualityVideo - no next rendition available", "playNextQualityVideo")));
    EXPECT_TRUE(delegate->calls.size() == 1) << "no token refresh for a failure that is not a refusal";
    loopback.stop();
}

INSTANTIATE_TEST_SUITE_P(Cases, RenditionWalk,
                         ::testing::Values(WalkCase{"TowardLowerQuality", true,
                                                    {"/1080.m3u8", "/720.m3u8", "/sd.m3u8", "/sdlow.m3u8"}},
                                           WalkCase{"TowardHigherQuality", false,
                                                    {"/sdlow.m3u8", "/sd.m3u8", "/720.m3u8", "/1080.m3u8"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
