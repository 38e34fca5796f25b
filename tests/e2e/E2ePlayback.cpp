// End-to-end runs of playback on the device and on the simulated cast device: the hand-over
// keeps the place, the receiver's position goes into the history, nothing identifying shows.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Image.hpp"
#include "src/ios/Extensions/UIImageDrawing.hpp"
#include "src/ios/Resources/VelkIconAsset.hpp"
#include "src/ios/Resources/VelkImageAsset.hpp"
#include "src/ios/Screens/Player/AudioDescriptionChime.hpp"
#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace e2eplayback {
namespace {

// The family account's uid (the services' sample identity).
constexpr const char* kFamilyUid = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";

using e2e::kFamilyAdultAtHome;

using e2e::then;

// The position and done flag the history holds for a house number ("" when absent).
std::string historyEntry(const std::filesystem::path& state, const std::string& houseNumber) {
    auto history = e2e::query(state / "services" / "user-data.sqlite", "SELECT * FROM history");
    for (const auto& row : history.rows)
        for (std::size_t c = 0; c + 5 < row.size(); ++c)
            if (row[c] == houseNumber)
                return row[c + 4] + " done " + row[c + 5];
    return history.error;
}

struct Played {
    e2e::Run run;
    std::vector<std::string> faults;
};

// Plays the script with the app and checks the excerpts; `readBack` reads the state folder
// while the services still hold it.
Played
playTheApp(const e2e::Scenario& scenario,
           const std::function<void(const std::filesystem::path&, std::vector<std::string>&)>& readBack) {
    e2e::StateFolder state(scenario.name);
    std::vector<std::string> faults;
    auto run = e2e::playInThisProcess(state.path(), scenario.script,
                                      [&](const std::string&) { readBack(state.path(), faults); });
    auto all = e2e::check(scenario, run, faults);
    return {run, all};
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    return text;
}

// An episode playing at 00:14 is cast: the receiver starts there under the programme's title,
// its position moves on, and after the disconnect the history holds where the receiver was
// (about 34 s); the page offers to resume. The account's uid, which the programme reference
// carries to the receiver, is never printed.
TEST(E2ePlaybackCast, TheHandOverKeepsThePlaceAndTheHistoryFollowsTheReceiver) {
    E2E_SKIP_IF_THE_APP_RAN();
    double position = -1;
    std::string rows;
    auto played = playTheApp(
        {"cast-hand-over",
         then(kFamilyAdultAtHome,
              {"select harbour-lights", "tap highlightVideoPlayButton.button1", "wait 14", "cast connect", "wait 1", "screen", "wait 20", "screen",
               "cast disconnect", "wait 2", "screen"}),
         {"> tap highlightVideoPlayButton.button1\n", "(player) 00:00 / 29:00  playing", "> wait 14\n", "(player) 00:14 / 29:00  playing",
          "> cast connect\n", "> wait 1\n", "Harbour Lights, Series 2 Episode 1", "Casting to Living Room TV",
          "0:00:1", " / 0:29:00", "> wait 20\n", "Harbour Lights, Series 2 Episode 1", "0:00:3",
          "> cast disconnect\n", "> wait 2\n", "RESUME"},
         0,
         {}},
        [&](const std::filesystem::path& state, std::vector<std::string>&) {
            position = e2e::historyPosition(state, "ZW1001B001S00", rows);
        });
    EXPECT_TRUE(played.faults.empty()) << joined(played.faults) << "--- output\n" << played.run.output;
    EXPECT_GE(position, 33) << rows;
    EXPECT_LE(position, 37) << rows;
    EXPECT_EQ(played.run.output.find(kFamilyUid), std::string::npos) << "the account's uid is on screen";
    EXPECT_EQ(played.run.errors.find(kFamilyUid), std::string::npos) << "the account's uid is in a log line";
    EXPECT_EQ(played.run.output.find("tovix://video/"), std::string::npos) << "the programme reference is shown";
}


// Seconds of a shown time ("1:15", "0:01:15"), or -1.
double shownSeconds(const std::string& text) {
    double total = 0;
    std::size_t start = 0;
    int fields = 0;
    while (start <= text.size()) {
        const auto end = text.find(':', start);
        const auto field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos)
            return -1;
        total = total * 60 + std::atof(field.c_str());
        ++fields;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return fields >= 2 ? total : -1;
}

// The time shown right after `marker`'s last appearance before `before` (or after its first
// appearance after `after`), up to the next space or line end; -1 when absent.
double timeAfter(const std::string& output, const std::string& marker, std::size_t from, std::size_t to,
                 bool last) {
    const auto at = last ? output.rfind(marker, to) : output.find(marker, from);
    if (at == std::string::npos || at < from || at > to)
        return -1;
    const auto begin = at + marker.size();
    const auto end = output.find_first_of(" \n", begin);
    return shownSeconds(output.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
}

// The TV loses the session a minute into an episode handed over at 00:14: the viewer is told
// which device was lost, the page already reads the receiver's position from the history, and
// the offer plays the episode here, over the page, from the TV's last second. After a pause and
// the player's close the page's RESUME starts where the history says, and back leads home: the
// viewer stayed where they were.
TEST(E2ePlaybackCastLost, ALostDeviceIsToldAndTheOfferResumesHereAtTheTVsPosition) {
    E2E_SKIP_IF_THE_APP_RAN();
    const std::string play = "tap highlightVideoPlayButton.button1";
    double stored = -1;
    std::string rows;
    auto played = playTheApp(
        {"cast-device-lost",
         then(kFamilyAdultAtHome,
              {"select harbour-lights", play, "wait 14", "cast connect", "wait 1", "wait 60", "screen",
               "cast drop", "wait 1", "alert Resume on this device", "wait 3", "pause", "tap closeButton", "wait 2", play,
               "pause", "tap closeButton", "back"}),
         {"> wait 14\n", "(player) 00:14 / 29:00  playing", "> cast connect\n", "Casting to Living Room TV",
          "> cast drop\n", "RESUME", "4%", "+-- Alert: Connection to Living Room TV lost --+",
          "Playback on the TV has stopped. You can resume on this device from where it", "Resume on this device",
          "> alert Resume on this device\n", "(player) 01:", " / 29:00  playing", "> pause\n", "> tap closeButton\n",
          "] < Back", "RESUME", "4%", "> " + play + "\n", "(player) 01:", "> back\n", "] show menu"},
         0,
         {}},
        [&](const std::filesystem::path& state, std::vector<std::string>&) {
            stored = e2e::historyPosition(state, "ZW1001B001S00", rows);
        });
    EXPECT_TRUE(played.faults.empty()) << joined(played.faults) << "--- output\n" << played.run.output;
    const auto& out = played.run.output;
    const auto drop = out.find("> cast drop\n");
    const auto offer = out.find("> alert Resume on this device\n");
    const auto resume = out.rfind("> " + play + "\n");
    ASSERT_NE(drop, std::string::npos);
    ASSERT_NE(offer, std::string::npos);
    ASSERT_NE(resume, std::string::npos);
    // The receiver's last position on the expanded controls, the local player's first, and
    // where the page's RESUME starts.
    const double tv = timeAfter(out, "Casting to Living Room TV\n", 0, drop, true);
    const double here = timeAfter(out, "(player) ", offer, out.size(), false);
    const double again = timeAfter(out, "(player) ", resume, out.size(), false);
    EXPECT_GE(tv, 74) << out.substr(0, drop);
    EXPECT_EQ(here, tv) << "the local player starts where the TV was";
    EXPECT_GE(stored, tv) << rows;
    EXPECT_LE(stored, tv + 5) << rows;
    EXPECT_EQ(again, stored) << "the page's RESUME reads the stored position\n" << rows;
    EXPECT_EQ(out.find(kFamilyUid), std::string::npos) << "the account's uid is on screen";
}

using e2e::storedSetting;

// Captions and the described audio chosen in the picker: the player draws the cues, the
// choices are kept in the settings store, and the next episode starts with both (after the
// audio-description chime).
TEST(E2ePlaybackTracks, CaptionsChosenInThePickerAreDrawnAndTheNextEpisodeStartsWithThem) {
    E2E_SKIP_IF_THE_APP_RAN();
    std::string captions, described;
    auto played = playTheApp(
        {"captions-and-audio",
         then(kFamilyAdultAtHome,
              {"select harbour-lights", "tap highlightVideoPlayButton.button1", "wait 3",
               "tap captionsButton", "tap captions.option-2", "tap audio.option-2",
               "tap close", "wait 2", "screen", "tap closeButton", "wait 1",
               "tap zw1001b002s00.watch", "wait 2", "screen",
               "wait 3", "tap captionsButton"}),
         {"> tap captionsButton\n", "Captions", "] Selected, Off, 1 of 2", "] Not Selected, English, 2 of 2",
          "> tap captions.option-2\n", "(toast) Closed Captions On", "> screen\n",
          "(player) 00:05 / 29:00  playing  caption: A second line of captions.", "> tap zw1001b002s00.watch\n", "Harbour Lights, Series 2 Episode 2",
          "> wait 2\n", "(player) 00:02 / 00:03  playing", "> wait 3\n",
          "caption: [ZW1001B002S00] Captions for this", "> tap captionsButton\n",
          "] Selected, English (audio description), 2 of 2", "] Selected, English, 2 of 2"},
         0,
         {}},
        [&](const std::filesystem::path& state, std::vector<std::string>&) {
            captions = storedSetting(state, "captions");
            described = storedSetting(state, "kAudioDescriptionKey");
        });
    EXPECT_TRUE(played.faults.empty()) << joined(played.faults) << "--- output\n" << played.run.output;
    EXPECT_EQ(captions, "1");
    EXPECT_EQ(described, "1");
}


// Near the end of an episode the countdown offers the next one and plays it at zero; the
// finished episode is written as done. The last episode of a series closes the player.
TEST(E2ePlaybackAutoplay, TheCountdownPlaysTheNextEpisodeAndTheFinishedOneIsDone) {
    E2E_SKIP_IF_THE_APP_RAN();
    std::string first, second;
    auto played = playTheApp(
        {"autoplay",
         then(kFamilyAdultAtHome, {"select harbour-lights", "tap highlightVideoPlayButton.button1", "wait 2", "seek 1710", "wait 6", "screen", "wait 30",
                                   "screen"}),
         {"> seek 1710\n", "(player) 28:30 / 29:00  playing", "> wait 6\n", "Next episode starts in 26 secs",
          "Episode 2", "> wait 30\n", "(player) 00:0", "Harbour Lights, Series 2 Episode 2"},
         0,
         {}},
        [&](const std::filesystem::path& state, std::vector<std::string>&) {
            first = historyEntry(state, "ZW1001B001S00");
            second = historyEntry(state, "ZW1001B002S00");
        });
    EXPECT_TRUE(played.faults.empty()) << joined(played.faults) << "--- output\n" << played.run.output;
    EXPECT_EQ(first, "1740 done 1");
    EXPECT_NE(second.find(" done 0"), std::string::npos) << second;
}

// Captions switched on, then the countdown's next episode: it starts with captions and draws
// its own cues (the second sample cue runs from 00:05 to 00:09).
TEST(E2ePlaybackAutoplayCaptions, TheNextEpisodeOfTheCountdownStartsWithCaptionsOn) {
    E2E_SKIP_IF_THE_APP_RAN();
    std::string captions;
    auto played = playTheApp(
        {"autoplay-with-captions",
         then(kFamilyAdultAtHome,
              {"select harbour-lights", "tap highlightVideoPlayButton.button1", "wait 3",
               "tap captionsButton", "tap captions.option-2", "tap close", "wait 1", "seek 1710", "wait 38"}),
         {"> tap captions.option-2\n", "(toast) Closed Captions On", "> seek 1710\n",
          "(player) 28:30 / 29:00  playing  caption: [ZW1001B001S00] Caption at 28:30.", "> wait 38\n",
          "(player) 00:06 / 29:00  playing  caption: A second line of captions.", "Harbour Lights, Series 2 Episode 2"},
         0,
         {}},
        [&](const std::filesystem::path& state, std::vector<std::string>&) {
            captions = storedSetting(state, "captions");
        });
    EXPECT_TRUE(played.faults.empty()) << joined(played.faults) << "--- output\n" << played.run.output;
    EXPECT_EQ(captions, "1");
}

// "Stop play next" in the countdown: the episode plays on to its end (its position keeps moving)
// and then ends as one without a next episode, back on the show page; the next one never starts.
TEST(E2ePlaybackStopPlayNext, TheEpisodePlaysToItsEndThenThePlayerCloses) {
    E2E_SKIP_IF_THE_APP_RAN();
    std::string first, second;
    auto played =
        playTheApp({"stop-play-next",
                    then(kFamilyAdultAtHome,
                         {"select harbour-lights",
                          "tap highlightVideoPlayButton.button1", "wait 2", "seek 1720",
                          "wait 6", "tap autoPlayCloseButton", "wait 3", "screen", "wait 20", "screen"}),
                    {"> seek 1720\n", "Next episode starts in", "> tap autoPlayCloseButton\n", "> wait 3\n",
                     "(player) 28:49 / 29:00  playing", "> wait 20\n", "] < Back", "Series 2 Episode 1"},
                    0,
                    {}},
                   [&](const std::filesystem::path& state, std::vector<std::string>&) {
                       first = historyEntry(state, "ZW1001B001S00");
                       second = historyEntry(state, "ZW1001B002S00");
                   });
    EXPECT_TRUE(played.faults.empty()) << joined(played.faults) << "--- output\n" << played.run.output;
    const auto afterStop = played.run.output.substr(played.run.output.find("> wait 3\n"));
    EXPECT_EQ(afterStop.find("Next episode starts in"), std::string::npos) << "the countdown stays away";
    EXPECT_EQ(afterStop.find("stopped"), std::string::npos) << "no dead player";
    EXPECT_EQ(played.run.output.find("(player)", played.run.output.find("> wait 20")), std::string::npos)
        << "the player is gone";
    EXPECT_EQ(first, "1740 done 1");
    EXPECT_EQ(second, "") << "the next episode never played";
}

TEST(E2ePlaybackLastEpisode, EndsThePlayerWithoutACountdown) {
    E2E_SKIP_IF_THE_APP_RAN();
    std::string last;
    auto played = playTheApp(
        {"autoplay-last-episode",
         then(kFamilyAdultAtHome,
              {"select harbour-lights", "tap highlightVideoPlayButton.button1",
               "tap closeButton", "wait 1",
               "tap zw1001b003s00.watch", "wait 2",
               "seek 1700", "wait 45", "screen"}),
         {"> tap zw1001b003s00.watch\n",
          "Harbour Lights, Series 2 Episode 3", "> seek 1700\n", "> wait 45\n", "] < Back",
          "Series 2 Episode 3"},
         0,
         {}},
        [&](const std::filesystem::path& state, std::vector<std::string>&) {
            last = historyEntry(state, "ZW1001B003S00");
        });
    EXPECT_TRUE(played.faults.empty()) << joined(played.faults) << "--- output\n" << played.run.output;
    EXPECT_EQ(played.run.output.find("Next episode starts in"), std::string::npos);
    EXPECT_EQ(played.run.output.find("(player)", played.run.output.find("> wait 45")), std::string::npos)
        << "the player is gone";
    EXPECT_EQ(last, "1740 done 1");
}


// Quitting right after a live stream starts, while its answers (the stream's record in the
// user data, its playlists) are still on their way: the program ends cleanly every time.
TEST(E2ePlaybackQuit, QuittingRightAfterALiveStreamStartsEndsCleanlyEveryTime) {
    const auto script = then(kFamilyAdultAtHome, {"open tovix://video/LIVETOVIX1", "tap fran-avatar-2-image", "quit"});
    for (int round = 1; round <= 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        e2e::StateFolder state("quit-live-" + std::to_string(round));
        const auto run = e2e::launch(state.path(), script);
        ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 2000 ? run.errors.size() - 2000 : 0);
        EXPECT_NE(run.output.find("Tovix One live"), std::string::npos) << run.output;
        EXPECT_EQ(run.errors.find("still in flight"), std::string::npos);
    }
}


// The chime the player queues before an audio-described programme is in the app's package, as
// the player looks it up: an MPEG-4 sound of 3 seconds.
TEST(E2ePackage, TheAudioDescriptionChimeIsInThePackage) {
    tovix::AudioDescriptionChime chime;
    ASSERT_TRUE(chime.path) << "no Velk_tovix_Chime.mp4 in the package";
    std::ifstream in(*chime.path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 32u);
    EXPECT_EQ(bytes.substr(4, 4), "ftyp");
    const auto mvhd = bytes.find("mvhd");
    ASSERT_NE(mvhd, std::string::npos);
    ASSERT_GT(bytes.size(), mvhd + 24);
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = (v << 8) | static_cast<unsigned char>(bytes[at + k]);
        return v;
    };
    const double seconds = static_cast<double>(word(mvhd + 20)) / word(mvhd + 16);
    EXPECT_EQ(seconds, 3.0);
    EXPECT_NE(bytes.find("soun"), std::string::npos) << "a sound track";
}

// Every image and icon the app names is in its package (committed or a stand-in made at build
// time), found under its name with a size, and keeps the name the shell prints.
TEST(E2ePackage, EveryAppImageAndIconIsInThePackageUnderItsName) {
    for (auto asset : platform::allCases<tovix::VelkImageAsset>()) {
        const std::string name(platform::rawValue(asset));
        auto image = tovix::UIImage::withAsset(asset);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->name(), name);
        EXPECT_GT(image->size().width, 0) << name;
        EXPECT_GT(image->size().height, 0) << name;
    }
    for (auto icon : platform::allCases<tovix::VelkIconAsset>()) {
        const std::string name(platform::rawValue(icon));
        auto image = tovix::UIImage::icon(icon);
        EXPECT_EQ(image->name(), name);
        EXPECT_GT(image->size().width, 0) << name;
    }
}

} // namespace
} // namespace e2eplayback
