// A child's profile fails closed on every road, end to end: the local services answer Kit's
// requests with every channel's entries (--answer-every-channel), and the app alone keeps the
// grown-ups' programmes off Kit's screens and out of Kit's player, while Fran, the family's adult,
// sees and plays them. Each road runs the program as a child process, once as Kit and once as
// Fran, and reads back that the services stored no progress under Kit's id.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eRunner.hpp"

namespace {

const std::string kKit = "9e8d7c6b-5a4f-4e3d-9c2b-1a0f9e8d7c61";
const std::string kFran = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";
const std::string kPlayer = "(player) ";
// The profiles' avatars at who's watching.
const std::string kPickFran = "tap fran-avatar-2-image";
const std::string kPickKit = "tap kit-avatar-5-image";

// Signs in and picks the profile at who's watching (kPickFran or kPickKit); its landing page shows.
std::vector<std::string> as(const std::string& pick, const std::vector<std::string>& rest) {
    return e2e::then(e2e::then(e2e::signIn("family@example.org", "sample-family"), {pick, "wait 5"}), rest);
}

e2e::Run run(const std::string& name, const std::vector<std::string>& script, std::filesystem::path* kept = nullptr) {
    e2e::StateFolder state(name);
    auto ran = e2e::launch(state.path(), script, false, {"--answer-every-channel"});
    if (kept) {
        // The history rows are read before the folder goes.
        auto rows = e2e::query(state.path() / "services" / "user-data.sqlite",
                               "SELECT uid, key FROM history WHERE namespace = 'video'");
        std::string text;
        for (const auto& row : rows.rows)
            text += row[0] + " " + row[1] + "\n";
        ran.errors += "\n--- video history\n" + text + rows.error;
        *kept = state.path();
    }
    return ran;
}

// The video rows the services hold for a uid, "uid key" a line (read from the run's errors).
std::string historyOf(const e2e::Run& ran, const std::string& uid) {
    std::string out;
    const auto at = ran.errors.rfind("\n--- video history\n");
    if (at == std::string::npos)
        return "no history read";
    std::size_t line = at + 19;
    while (line < ran.errors.size()) {
        auto end = ran.errors.find('\n', line);
        if (end == std::string::npos)
            end = ran.errors.size();
        const auto text = ran.errors.substr(line, end - line);
        if (text.rfind(uid + " ", 0) == 0)
            out += text.substr(uid.size() + 1) + " ";
        line = end + 1;
    }
    return out;
}

// The output from a road's first command on (its last run of it).
std::string from(const std::string& output, const std::vector<std::string>& road) {
    const auto at = output.rfind("> " + road.front() + "\n");
    return at == std::string::npos ? std::string() : output.substr(at);
}

// The output between the runs of a command, one piece after each run.
std::vector<std::string> afterEach(const std::string& output, const std::string& command) {
    std::vector<std::string> pieces;
    const std::string mark = "> " + command + "\n";
    for (auto at = output.find(mark); at != std::string::npos;) {
        const auto next = output.find(mark, at + mark.size());
        pieces.push_back(output.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return pieces;
}

struct Road {
    const char* name;
    // After the sign-in and the profile's landing page.
    std::vector<std::string> kit;
    std::vector<std::string> fran;
    // Kit's screens hold all of kitSees and none of the grown-ups' entries; Fran's hold franSees.
    std::vector<std::string> kitSees;
    std::vector<std::string> franSees;
    // Besides the grown-ups' entries, never on Kit's screens (a view of the tree, a blank strip).
    std::vector<std::string> kitNever = {};
};
void PrintTo(const Road& road, std::ostream* os) { *os << road.name; }

// What may never reach Kit: the grown-ups' programmes and the roads to them.
const std::vector<std::string> kGrownUps = {"Harbour Lights", "Big Night", "Night Desk", "Midnight Kitchen",
                                            "Fault Lines", "More details", kPlayer, "rail: (empty)",
                                            "Something went wrong"};

class ChildRoads : public ::testing::TestWithParam<Road> {};

TEST_P(ChildRoads, KitIsShownAndPlaysNothingOfTheGrownUpsWhileFranIs) {
    const auto& road = GetParam();
    std::filesystem::path kept;
    auto kit = run(std::string("kit-") + road.name, as(kPickKit, road.kit), &kept);
    const auto kitDoor = from(kit.output, road.kit);
    ASSERT_FALSE(kitDoor.empty()) << "Kit never reached the door\n" << kit.output << kit.errors;
    for (const auto& seen : road.kitSees)
        EXPECT_NE(kitDoor.find(seen), std::string::npos) << "Kit misses " << seen << "\n" << kitDoor;
    for (const auto& hidden : kGrownUps)
        EXPECT_EQ(kitDoor.find(hidden), std::string::npos) << "Kit is shown " << hidden << "\n" << kitDoor;
    for (const auto& never : road.kitNever)
        EXPECT_EQ(kitDoor.find(never), std::string::npos) << "Kit is shown " << never << "\n" << kitDoor;
    EXPECT_EQ(historyOf(kit, kKit), "") << "progress stored under Kit's id";

    auto fran = run(std::string("fran-") + road.name, as(kPickFran, road.fran));
    const auto franDoor = from(fran.output, road.fran);
    ASSERT_FALSE(franDoor.empty()) << "Fran never reached the door\n" << fran.output << fran.errors;
    for (const auto& seen : road.franSees)
        EXPECT_NE(franDoor.find(seen), std::string::npos) << "Fran misses " << seen << "\n" << franDoor;
}

INSTANTIATE_TEST_SUITE_P(
    E2eChildChannels, ChildRoads,
    ::testing::Values(
        // The menu's A–Z: Kit's index holds the children's programmes, and the alert that leads
        // to Harbour Lights is not shown to Kit.
        Road{"AZAlert", {"tap mainMenuButton", "tap menu.a\u2013z", "wait 5"}, {"tap mainMenuButton", "tap menu.a\u2013z", "wait 5"},
             {"Programs A-Z", "Paper Boats", "Small Wonders"}, {"Harbour Lights returns", "] More details", "Big Night"}},
        // The episode's app link: Kit stays on the children's channel page, no player, no error.
        Road{"VideoLink", {"open tovix://video/ZW1001B001S00", kPickKit, "wait 5"},
             {"open tovix://video/ZW1001B001S00", kPickFran, "wait 5"},
             {"Shows on Tovix Kids"}, {kPlayer, "Harbour Lights, Series 2 Episode 1"}},
        // The same episode's web address.
        Road{"VideoWebAddress",
             {"open https://tovix.velk.example/show/harbour-lights/video/ZW1001B001S00", kPickKit, "wait 5"},
             {"open https://tovix.velk.example/show/harbour-lights/video/ZW1001B001S00", kPickFran, "wait 5"},
             {"Shows on Tovix Kids"},
             {kPlayer, "Harbour Lights, Series 2 Episode 1"}},
        // Search for "night": every channel's hits come back; Kit is shown none of the grown-ups'.
        Road{"SearchNight", {"open tovix://search", "wait 1", "type search_textfield night", "wait 2"},
             {"open tovix://search", "wait 1", "type search_textfield night", "wait 2"},
             {"[night] (editing)"}, {"Big Night", "Night Desk"}},
        // The Drama page: the featured rail of grown-ups' programmes is not drawn as a blank strip.
        Road{"DramaPage", {"tap mainMenuButton", "tap menu.categories", "tap menu.drama", "wait 5"},
             {"tap mainMenuButton", "tap menu.categories", "tap menu.drama", "wait 5"},
             {"Drama", "Recommended for you"}, {"Drama", "Harbour Lights"}},
        // Home from the menu: its featured strip holds only the grown-ups' channels, so Kit's home
        // draws no featured header at all (read in the tree), while Fran's draws it.
        Road{"HomeFromTheMenu", {"tap mainMenuButton", "tap menu.home", "wait 5", "tree"},
             {"tap mainMenuButton", "tap menu.home", "wait 5", "tree"},
             {"VelkAggregationTableCell"}, {"VelkFeaturedRailView", "Harbour Lights"},
             {"VelkFeaturedRailView", "page 1 of 0"}},
        // A grown-ups' channel by its app link: routing's gate keeps Kit on the children's channel.
        Road{"ChannelLink", {"open tovix://channel/tovix1", kPickKit, "wait 5"},
             {"open tovix://channel/tovix1", kPickFran, "wait 5"}, {"logged in as Kit", "Tovix", "Kids"},
             {"LIVETOVIX1"}, {"LIVETOVIX1", "Tovix\n  One"}},
        // A grown-ups' show by its app link: the catalogue tells its channel before the page opens.
        Road{"ShowLink", {"open tovix://show/harbour-lights", kPickKit, "wait 5"},
             {"open tovix://show/harbour-lights", kPickFran, "wait 5"}, {"logged in as Kit", "LIVEKIDS"},
             {"Harbour Lights returns", "New series"}, {"New series"}},
        // A collection of the grown-ups' drama by its app link: Kit stays on the children's channel.
        Road{"CollectionLink", {"open tovix://collection/400", kPickKit, "wait 5"},
             {"open tovix://collection/400", kPickFran, "wait 5"}, {"logged in as Kit", "Shows on Tovix Kids"},
             {"Featured Drama", "<harbour-lights>", "<river-town>"},
             {"Featured Drama", "<harbour-lights>", "<river-town>"}}),
    [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

// One launch, switching at who's watching: the episode's link picked as Kit plays nothing, as
// Fran it plays, as Kit again nothing: each profile's rule holds at once.
TEST(E2eChildChannelsSwitch, KitThenFranThenKitEachGetTheirOwnRule) {
    std::filesystem::path kept;
    const std::string link = "open tovix://video/ZW1001B001S00";
    auto ran = run("switch", as(kPickFran, {link, kPickKit, "wait 5", link, kPickFran, "wait 5", "tap closeButton",
                                           "wait 2", link, kPickKit, "wait 5"}),
                   &kept);
    const auto turns = afterEach(ran.output, link);
    ASSERT_EQ(turns.size(), 3u) << ran.output;
    EXPECT_EQ(turns[0].find(kPlayer), std::string::npos) << "Kit's first turn plays\n" << turns[0];
    EXPECT_NE(turns[0].find("logged in as Kit"), std::string::npos) << turns[0];
    EXPECT_NE(turns[1].find(kPlayer), std::string::npos) << "Fran's turn does not play\n" << turns[1];
    EXPECT_EQ(turns[2].find(kPlayer), std::string::npos) << "Kit's second turn plays\n" << turns[2];
    EXPECT_NE(turns[2].find("logged in as Kit"), std::string::npos) << turns[2];
    EXPECT_EQ(historyOf(ran, kKit), "") << "progress stored under Kit's id";
    EXPECT_NE(historyOf(ran, kFran).find("ZW1001B001S00"), std::string::npos) << ran.errors;
}

// Signed in as Fran, a grown-ups' show by its app link, then a switch to Kit from that page: the
// link kept for the next menu load is refused for Kit, who lands on the children's home instead of
// a splash with nothing to show.
TEST(E2eChildChannelsSwitch, ASwitchToKitFromALinkedGrownUpsShowLandsOnKitsHome) {
    const std::vector<std::string> linked = {"open tovix://show/harbour-lights", kPickFran, "wait 5"};
    const std::vector<std::string> kits = {kPickKit, "wait 5", "wait answers"};
    auto ran = run("switch-from-link",
                   as(kPickFran, e2e::then(e2e::then(linked, {"tap loginButton", "alert Switch profile"}), kits)));
    const auto fran = from(ran.output, linked);
    EXPECT_NE(fran.find("Harbour Lights"), std::string::npos) << "Fran never saw the show\n" << ran.output;
    const auto kit = from(ran.output, kits);
    ASSERT_FALSE(kit.empty()) << "Kit was never picked\n" << ran.output << ran.errors;
    // The screen once every answer came.
    const auto last = from(ran.output, {"wait answers"});
    for (const auto& seen : {"logged in as Kit", "LIVEKIDS"})
        EXPECT_NE(last.find(seen), std::string::npos) << "Kit misses " << seen << "\n" << last;
    EXPECT_EQ(last.find("(loading)"), std::string::npos) << "Kit is left on the splash\n" << last;
    for (const auto& hidden : kGrownUps)
        EXPECT_EQ(kit.find(hidden), std::string::npos) << "Kit is shown " << hidden << "\n" << kit;
}

} // namespace
