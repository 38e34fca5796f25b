// The roads a new viewer takes first, each run as the program on the in-process services: the
// README's first run as written there, the service message answered with its dismiss button,
// and a home rail's "View All" card to the rail's collection page.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eRunner.hpp"

namespace {

using e2e::then;

// The numbers that stood for more than one programme's picture ("[14] <harbour-lights>" and
// "[14] <big-night>"), across every screen of the run; lines wrapped at spaces are read as one.
// A programme's portrait ("<harbour-lights-portrait>", the featured card at phone width) is a
// picture of the same programme.
std::string numbersNamingTwoPictures(const std::string& output) {
    const std::string flat = std::regex_replace(output, std::regex("\\s+"), " ");
    std::map<std::string, std::set<std::string>> named;
    const std::regex card("\\[([0-9]+)\\] <([^>\\s]+?)(-portrait)?>");
    for (auto it = std::sregex_iterator(flat.begin(), flat.end(), card); it != std::sregex_iterator(); ++it)
        named[(*it)[1]].insert((*it)[2]);
    std::string out;
    for (const auto& [number, pictures] : named)
        if (pictures.size() > 1) {
            out += "[" + number + "]";
            for (const auto& p : pictures)
                out += " <" + p + ">";
            out += "\n";
        }
    return out;
}

// The family adult signed in and at home, by keys.
using e2e::kFamilyAdultAtHome;

// The commands of the README's first run: the indented block after its "**First run.**" line.
std::vector<std::string> readmeFirstRun() {
    std::ifstream file(VELK_README);
    std::vector<std::string> commands;
    bool inRun = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("**First run.**", 0) == 0)
            inRun = true;
        else if (inRun && line.rfind("    ", 0) == 0)
            commands.push_back(line.substr(line.find_first_not_of(' ')));
        else if (inRun && !commands.empty())
            break;
    }
    return commands;
}

// The README's first run, word by word: the account page, who's watching, home under the
// service message and its page, the featured show, its first episode played, paused, moved on
// and played again, the controls shown again and the player closed back to the show's page.
TEST(E2eFirstRun, TheReadmesFirstRunGoesAsItSays) {
    auto script = readmeFirstRun();
    ASSERT_GE(script.size(), 10u) << "no first run found in " << VELK_README;
    e2e::StateFolder state("first-run");
    const e2e::Scenario scenario{
        "first-run",
        script,
        {"[1] LOG IN TO WATCH", "> tap log-in-to-watch\n", "(browser)", "E-mail: []", "> tap page.continue\n",
         "Who\u2019s watching?", "> tap fran-avatar-2-image\n", "+-- Alert: Planned maintenance --+", "Find out more",
         "Not now", "> tap alert.find-out-more\n", "Last chance", "> back\n", "New this week",
         "> select harbour-lights\n", "Harbour Lights", "WATCH \u00b7 29m", "(player) 00:00 / 29:00  playing",
         "> pause\n", "paused", "> seek 60\n", "(player) 01:00 / 29:00  paused", "> play\n",
         "(player) 01:00 / 29:00  playing", "> tap show-player-controls\n", "close player", "> tap closeButton\n",
         "Harbour Lights"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script, /*serviceMessages=*/true);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    auto closed = run.output.substr(run.output.rfind("> tap closeButton\n"));
    EXPECT_EQ(closed.find("(player)"), std::string::npos) << "the player is closed\n" << closed;
}

// "Not now", the service message's link without an address, only closes it: home stays, no page
// opens, and the answered message does not come back on the next launch.
TEST(E2eServiceMessageDismissed, NotNowClosesTheMessageAndItStaysAway) {
    e2e::StateFolder state("service-message-dismissed");
    const e2e::Scenario scenario{"service-message-dismissed",
                                 then(kFamilyAdultAtHome, {"tap alert.not-now", "wait 2"}),
                                 {"+-- Alert: Planned maintenance --+", "Find out more", "Not now",
                                  "> tap alert.not-now\n", "New this week"},
                                 0,
                                 {}};
    auto first = e2e::launch(state.path(), scenario.script, /*serviceMessages=*/true);
    EXPECT_TRUE(faultsOf(scenario, first).empty()) << faultsOf(scenario, first);
    auto after = first.output.substr(first.output.rfind("> tap alert.not-now\n"));
    EXPECT_EQ(after.find("Planned maintenance"), std::string::npos) << after;
    EXPECT_EQ(after.find("Last chance"), std::string::npos) << "the dismiss opens nothing\n" << after;
    EXPECT_NE(after.find("] show menu"), std::string::npos) << "home stays\n" << after;

    auto second = e2e::launch(state.path(), {"wait 5", "tap fran-avatar-2-image", "wait 5"}, /*serviceMessages=*/true);
    ASSERT_EQ(second.status, 0) << second.errors << second.output;
    EXPECT_NE(second.output.find("New this week"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Planned maintenance"), std::string::npos) << second.output;
}

// "New this week" holds eight programmes, so it may be cut short: scrolled to its end it shows
// a "View All" card, which opens the rail's collection page with all eight.
TEST(E2eHomeViewAll, ARailsViewAllCardOpensItsCollectionPage) {
    e2e::StateFolder state("home-view-all");
    const e2e::Scenario scenario{
        "home-view-all",
        then(kFamilyAdultAtHome,
             {"scroll down", "scroll new-this-week.harbour-lights right", "scroll new-this-week.big-night right",
              "scroll new-this-week.the-long-field right", "scroll new-this-week.zw1008a003s00 right",
              "select new-this-week.view-all", "scroll down"}),
        {"New this week", "> scroll new-this-week.zw1008a003s00 right\n", "<ZW1008A003S00>",
         "] View All", "> select new-this-week.view-all\n", "] < Back", "New this week \u00b7 See all",
         "<harbour-lights>", "<river-town>", "<ZW1003A002S00>", "<big-night>", "<the-long-field>", "<ZW1006A005S00>",
         "<fault-lines>", "> scroll down\n", "<ZW1008A003S00>"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    EXPECT_EQ(numbersNamingTwoPictures(run.output), "") << "the rail's cells are reused as it scrolls";
}

} // namespace
