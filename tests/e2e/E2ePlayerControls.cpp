// The player's controls as a viewer meets them, each road run as the program on the in-process
// services: after the audio and caption picker, over the classification notice, and a seek
// typed while the audio-description chime plays before the programme.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eRunner.hpp"

namespace {

using e2e::then;

using e2e::kFamilyAdultAtHome;
const std::string kFirstEpisode = "tap highlightVideoPlayButton.button1";
const std::string kSecondEpisode =
    "tap zw1001b002s00.watch";

// What the output holds from the last echo of `command` to the next echo after it.
std::string after(const std::string& output, const std::string& command) {
    return e2e::screenAfter(output, command, output.rfind("> " + command + "\n"));
}

using e2e::storedSetting;

// The picker closes with the controls up and no timer, as it opened: they stay while the episode
// plays on, go when the viewer taps the picture, and once brought back hide by themselves after
// seven seconds. The position the player wrote when it closed is the one the history holds.
TEST(E2ePlayerControls, AfterThePickerTheControlsStayUntilHiddenThenHideAgainAfterSevenSeconds) {
    e2e::StateFolder state("controls-after-picker");
    const e2e::Scenario scenario{
        "controls-after-picker",
        then(kFamilyAdultAtHome,
             {"select harbour-lights", kFirstEpisode, "wait 3", "tap captionsButton", "tap close",
              "wait 20", "screen", "tap hide-player-controls", "tap show-player-controls", "wait 6", "screen",
              "wait 2", "screen", "tap show-player-controls", "tap closeButton"}),
        {"> tap captionsButton\n", "Captions", "> tap close\n", "(player) 00:03 / 29:00  playing",
         "close player", "> wait 20\n", "(player) 00:23 / 29:00  playing", "close player",
         "> tap hide-player-controls\n", "> tap show-player-controls\n", "close player", "> wait 6\n",
         "close player", "> wait 2\n", "(player) 00:31 / 29:00  playing", "> tap show-player-controls\n",
         "close player", "> tap closeButton\n", "Harbour Lights"},
        0,
        {}};
    const auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(e2e::faultsOf(scenario, run).empty()) << e2e::faultsOf(scenario, run);
    EXPECT_NE(after(run.output, "wait 20").find("close player"), std::string::npos)
        << "still up after the picker";
    EXPECT_EQ(after(run.output, "tap hide-player-controls").find("close player"), std::string::npos)
        << after(run.output, "tap hide-player-controls");
    EXPECT_EQ(after(run.output, "wait 2").find("close player"), std::string::npos)
        << "hidden again seven seconds after the show\n"
        << after(run.output, "wait 2");
    EXPECT_EQ(after(run.output, "tap closeButton").find("(player)"), std::string::npos)
        << "the player is closed";
    std::string rows;
    const double position = e2e::historyPosition(state.path(), "ZW1001B001S00", rows);
    EXPECT_GE(position, 31) << rows;
    EXPECT_LE(position, 32) << rows;
}

// The controls hide by themselves seven seconds into the programme and the classification notice
// comes ("MATURE THEMES"); a tap on the picture brings the controls back over it, the notice goes,
// and their close button closes the player at the position the history then holds.
TEST(E2ePlayerControls, OverTheClassificationNoticeTheControlsComeBackAndClose) {
    e2e::StateFolder state("controls-over-classification");
    const e2e::Scenario scenario{
        "controls-over-classification",
        then(kFamilyAdultAtHome, {"select harbour-lights", kFirstEpisode, "wait 9",
                                  "tap show-player-controls", "tap closeButton"}),
        {"> wait 9\n", "(player) 00:09 / 29:00  playing", "MATURE THEMES", "] Show player controls",
         "> tap show-player-controls\n", "close player", "> tap closeButton\n", "Harbour Lights"},
        0,
        {}};
    const auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(e2e::faultsOf(scenario, run).empty()) << e2e::faultsOf(scenario, run);
    EXPECT_EQ(after(run.output, "wait 9").find("close player"), std::string::npos)
        << "the controls were hidden";
    EXPECT_EQ(after(run.output, "tap show-player-controls").find("MATURE THEMES"), std::string::npos)
        << "the notice gives way to the controls";
    EXPECT_EQ(after(run.output, "tap closeButton").find("(player)"), std::string::npos)
        << "the player is closed";
    std::string rows;
    EXPECT_EQ(e2e::historyPosition(state.path(), "ZW1001B001S00", rows), 9) << rows;
}

// With described audio chosen, an episode opens with the three-second chime: a seek typed then
// cannot land in the programme and says so (the scripted run stops at the refusal), and nothing is
// written at 5:00. On the next launch, once the programme plays, the same seek lands and the
// history keeps it.
TEST(E2ePlayerControls, ASeekDuringTheOpeningChimeIsRefusedAndLandsOnceTheProgrammePlays) {
    e2e::StateFolder state("seek-during-chime");
    const e2e::Scenario refused{
        "seek-during-chime",
        then(kFamilyAdultAtHome,
             {"select harbour-lights", kFirstEpisode, "wait 3", "tap captionsButton",
              "tap audio.option-2", "tap close", "tap closeButton", "wait 1",
              kSecondEpisode, "wait 1", "seek 300", "screen"}),
        {"> " + kSecondEpisode + "\n", "(player) 00:00 / 00:03  playing", "> wait 1\n",
         "(player) 00:01 / 00:03  playing", "> seek 300\n",
         "error: the player cannot seek to 05:00 now: what plays runs from 00:00 to 00:03 (00:01 / 00:03)"},
        1,
        {}};
    const auto first = e2e::launch(state.path(), refused.script);
    EXPECT_TRUE(e2e::faultsOf(refused, first).empty()) << e2e::faultsOf(refused, first);
    EXPECT_EQ(first.output.find("> screen\n", first.output.find("> seek 300\n")), std::string::npos)
        << "the run stops at the refusal";
    EXPECT_EQ(storedSetting(state.path(), "kAudioDescriptionKey"), "1");
    std::string rows;
    EXPECT_LT(e2e::historyPosition(state.path(), "ZW1001B002S00", rows), 300) << rows;

    const e2e::Scenario landed{
        "seek-after-chime",
        {"tap fran-avatar-2-image", "wait 5", "select harbour-lights", kSecondEpisode, "wait 4",
         "seek 300", "wait 2", "tap show-player-controls", "tap closeButton"},
        {"> " + kSecondEpisode + "\n", "(player) 00:00 / 00:03  playing", "> wait 4\n", " / 29:00  playing",
         "> seek 300\n", "(player) 05:00 / 29:00  playing", "> wait 2\n", "(player) 05:02 / 29:00  playing",
         "> tap closeButton\n", "Harbour Lights"},
        0,
        {}};
    const auto second = e2e::launch(state.path(), landed.script);
    EXPECT_TRUE(e2e::faultsOf(landed, second).empty()) << e2e::faultsOf(landed, second);
    rows.clear();
    EXPECT_EQ(e2e::historyPosition(state.path(), "ZW1001B002S00", rows), 302) << rows;
}

} // namespace
