// The video surface, playback queries and the external-playback display.
#include <gtest/gtest.h>

#include "platform/core/Error.hpp"
#include "platform/media/URLAsset.hpp"
#include "platform/ui/Environment.hpp"
#include "src/ios/Screens/Player/Local/tests/OverlayTestSupport.hpp"

namespace tovix::tests {
namespace {

using platform::media::PlayerItem;

// Every call creates a new item, so a test keeps the pointer it queued in order to compare it
// later.
platform::media::PlayerItemPtr item(const std::string& name) {
    return PlayerItem::create(platform::Url::parse("http://127.0.0.1:9/" + name + ".m3u8").value());
}

class SurfaceTest : public OverlayTest {
protected:
    // The base set-up must come first, because it creates the view and the owner that configure()
    // connects.
    void SetUp() override {
        OverlayTest::SetUp();
        configure();
    }
};

// Screen count and AirPlay state go in; the other three flags are the answers expected from the
// view.
struct RouteCase {
    const char* name;
    std::size_t screens;
    bool airplay;
    bool present, cableOnly, nonLocal;
};
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}
class Routes : public SurfaceTest, public ::testing::WithParamInterface<RouteCase> {};

// A second screen counts as present however it is connected, and as cable only while AirPlay is
// off. Non-local playback follows AirPlay alone, so twoScreensCable has an external screen and is
// still local.
TEST_P(Routes, NonLocalPlaybackIsExactlyAirPlay) {
    const auto& c = GetParam();
    platform::ui::Environment::shared()->setScreenCount(c.screens);
    externalPlayback_->setAirPlayActive(c.airplay);
    EXPECT_EQ(view->isAirPlayActive(), c.airplay);
    EXPECT_EQ(view->isExternalScreenPresent(), c.present);
    EXPECT_EQ(view->isExternalScreenPresentCableOnly(), c.cableOnly);
    EXPECT_EQ(view->isNonLocalPlaybackActive(), c.nonLocal);
}

INSTANTIATE_TEST_SUITE_P(Screens, Routes,
                         ::testing::Values(RouteCase{"oneScreenLocal", 1, false, false, false, false},
                                           RouteCase{"oneScreenAirPlay", 1, true, false, false, true},
                                           RouteCase{"twoScreensCable", 2, false, true, true, false},
                                           RouteCase{"twoScreensAirPlay", 2, true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SurfaceTest, PlayReplacesTheQueueOnlyWhenGivenItems) {
    auto a = item("a"), b = item("b");
    // Given items become the whole queue in their order, and playback starts at rate 1.
    view->play(std::vector<platform::media::PlayerItemPtr>{a, b}, std::nullopt);
    EXPECT_EQ(view->player()->items(), (std::vector<platform::media::PlayerItemPtr>{a, b}));
    EXPECT_EQ(view->player()->rate(), 1);
    view->player()->pause();
    // None keeps the queue and only starts the paused player again, whereas the empty vector
    // further down is a given value and clears the queue.
    view->play(std::nullopt, 30);
    EXPECT_EQ(view->player()->items(), (std::vector<platform::media::PlayerItemPtr>{a, b}));
    EXPECT_EQ(view->player()->rate(), 1);
    view->play(std::vector<platform::media::PlayerItemPtr>{}, std::nullopt);
    EXPECT_TRUE(view->player()->items().empty());
    EXPECT_EQ(view->videoDuration(), 0) << "no current item";
}

TEST_F(SurfaceTest, IsPlayingNeedsARateAboveZeroAndNoError) {
    view->player()->setRate(1);
    EXPECT_TRUE(view->isPlaying());
    view->player()->setErrorForTesting(platform::Error::make("AVFoundationErrorDomain", -11800));
    // The rate is still 1 here, so the error alone turns the answer to false; clearing it is
    // enough to make playback count again.
    EXPECT_FALSE(view->isPlaying());
    view->player()->setErrorForTesting(std::nullopt);
    // Slow playback counts as playing: the rate has to be above zero, not equal to one.
    view->player()->setRate(0.5f);
    EXPECT_TRUE(view->isPlaying());
    view->player()->setRate(0);
    EXPECT_FALSE(view->isPlaying());
}

TEST_F(SurfaceTest, TheSurfaceShowsThePlayerAndIgnoresInversion) {
    EXPECT_EQ(view->playerLayer()->player(), view->player());
    EXPECT_TRUE(view->playerLayer()->accessibilityIgnoresInvertColors());
    EXPECT_EQ(view->currentPlaybackTime(), 0.0);
}

TEST_F(SurfaceTest, MediaInformationAndBack) {
    externalPlayback_->setAirPlayActive(true);
    view->setLowerOverlayText("Warning");
    view->showSpinner(true);
    view->showMediaInfo();
    // A repeated call must end in the same state as a single one.
    view->showMediaInfo();
    EXPECT_FALSE(e().infoContainer->isHidden());
    EXPECT_TRUE(view->isPlayerHidden());
    EXPECT_FALSE(e().activityIndicator->isAnimating());
    // The warning set above is hidden along with the picture, and the spinner is stopped although
    // nobody called showSpinner(false).
    EXPECT_TRUE(e().lowerTextOverlayLabel->isHidden());
    EXPECT_EQ(e().airplayTitleLabel->text(), "Playing on Airplay");
    EXPECT_EQ(e().airplayTitleLabel->alpha(), 1);
    // These controls go by opacity, not by the hidden flag, so the way back is checked through
    // alpha too.
    EXPECT_EQ(e().fullScreenButton->alpha(), 0);
    EXPECT_EQ(e().hideControlsButton->alpha(), 0);

    externalPlayback_->setAirPlayActive(false);
    // Undoes the swap of containers and the opacities, but not everything: the AirPlay title keeps
    // its text and the warning stays hidden until it is set again.
    view->showPlayer();
    EXPECT_TRUE(e().infoContainer->isHidden());
    EXPECT_FALSE(view->isPlayerHidden());
    EXPECT_EQ(e().airplayTitleLabel->alpha(), 0);
    EXPECT_EQ(e().airplayTitleLabel->text(), "Playing on Airplay") << "only its opacity changes";
    EXPECT_EQ(e().fullScreenButton->alpha(), 1);
    EXPECT_TRUE(e().lowerTextOverlayLabel->isHidden()) << "until the owner sets it again";
}

} // namespace
} // namespace tovix::tests
