// The shell's play, pause and seek on a player screen of the test's own, in virtual time: a
// command the player cannot carry out now is a one-line error that leaves the player as it was.
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Url.hpp"
#include "platform/media/PlayerItem.hpp"
#include "platform/media/PlayerLayer.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/shell/Shell.hpp"
#include "src/shell/tests/ShellTestSupport.hpp"
#include "testing/TempFolder.hpp"

namespace {

namespace ui = platform::ui;
namespace media = platform::media;

// How the player screen is set up: its slider and what the player holds.
struct Screen {
    bool loaded = true;         // a three-second item (a file, as the chime is), else nothing
    bool sliderEnabled = true;  // off, as for a rating card or a preroll
    bool sliderHidden = false;  // as for a live stream
    bool controlsFaded = false; // the controls' group faded out, slider and all
};

// One screen: the player's picture and, in a group of controls, a progress slider.
class PlayerApp : public ui::ApplicationDelegate {
public:
    PlayerApp(Screen screen, std::string file) : screen_(screen), file_(std::move(file)) {}
    std::shared_ptr<ui::Window> window() const override { return window_; }

    bool didFinishLaunching(ui::Application&, const ui::LaunchOptions&) override {
        window_ = ui::Window::create();
        auto screen = ui::ViewController::create();
        window_->setRootViewController(screen);
        player = media::QueuePlayer::create();
        if (screen_.loaded)
            player->replaceCurrentItem(media::PlayerItem::create(platform::Url::fileUrl(file_)));
        auto picture = ui::View::create({0, 0, 390, 844});
        picture->addSubview(media::PlayerLayer::create(player, {0, 0, 390, 844}));
        screen->view()->addSubview(picture);
        auto controls = ui::View::create({0, 0, 390, 844});
        controls->setAlpha(screen_.controlsFaded ? 0 : 1);
        auto slider = ui::Slider::create({16, 800, 358, 30});
        slider->setEnabled(screen_.sliderEnabled);
        slider->setHidden(screen_.sliderHidden);
        controls->addSubview(slider);
        screen->view()->addSubview(controls);
        window_->makeKeyAndVisible();
        return true;
    }

    std::shared_ptr<media::QueuePlayer> player;

private:
    Screen screen_;
    std::string file_;
    std::shared_ptr<ui::Window> window_;
};

struct CommandCase {
    const char* name;
    Screen screen;
    std::string command;
    // The error printed, empty when the command is carried out.
    std::string error;
    // Where the play head is afterwards, and whether it plays.
    double position;
    bool playing;
};
void PrintTo(const CommandCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellPlayer : public platform::ui::tests::UiTest, public ::testing::WithParamInterface<CommandCase> {
protected:
    void SetUp() override {
        UiTest::SetUp();
        const auto file = folder_.path() / "chime.mp4";
        std::ofstream(file) << "sound";
        app_ = std::make_shared<PlayerApp>(GetParam().screen, file.string());
        shell_ = shelltest::launched(app_, out_);
    }
    void TearDown() override {
        shell_.reset();
        app_.reset();
        UiTest::TearDown();
    }
    // The "error: …" line the last command printed, empty when it printed none.
    std::string error() const {
        const auto text = out_.str();
        const auto at = text.find("error: ");
        return at == std::string::npos ? std::string() : text.substr(at + 7, text.find('\n', at) - at - 7);
    }

    testing::TempFolder folder_{"velk-shell-player"};
    std::ostringstream out_;
    std::shared_ptr<PlayerApp> app_;
    std::unique_ptr<shell::Shell> shell_;
};

TEST_P(ShellPlayer, CarriesOutTheCommandOrSaysWhyNot) {
    const auto& c = GetParam();
    const bool done = shell_->run(c.command);
    EXPECT_EQ(error(), c.error) << out_.str();
    EXPECT_EQ(done, c.error.empty());
    EXPECT_DOUBLE_EQ(app_->player->currentTime().seconds(), c.position);
    EXPECT_EQ(app_->player->rate() > 0, c.playing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellPlayer,
    ::testing::Values(
        CommandCase{"SeekWithinWhatPlays", {}, "seek 2", "", 2, false},
        CommandCase{"SeekToItsEnd", {}, "seek 3", "", 3, false},
        CommandCase{
            "SeekPastWhatPlays",
            {},
            "seek 300",
            "the player cannot seek to 05:00 now: what plays runs from 00:00 to 00:03 (00:00 / 00:03)",
            0,
            false},
        CommandCase{"SeekWithTheSliderOff",
                    {.sliderEnabled = false},
                    "seek 1",
                    "the player does not seek now: its slider is off for what plays (00:00 / 00:03)",
                    0,
                    false},
        CommandCase{"SeekWithTheControlsFadedOut", {.controlsFaded = true}, "seek 1", "", 1, false},
        CommandCase{"SeekWithOnlyAHiddenSlider",
                    {.sliderEnabled = false, .sliderHidden = true},
                    "seek 1",
                    "",
                    1,
                    false},
        CommandCase{"PlayWithTheSliderOff", {.sliderEnabled = false}, "play", "", 0, true},
        CommandCase{"PlayWithNothingLoaded",
                    {.loaded = false},
                    "play",
                    "the player has nothing to play now",
                    0,
                    false},
        CommandCase{"PauseWithNothingLoaded",
                    {.loaded = false},
                    "pause",
                    "the player has nothing to play now",
                    0,
                    false},
        CommandCase{"SeekWithNothingLoaded",
                    {.loaded = false},
                    "seek 1",
                    "the player has nothing to play now",
                    0,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
