// The viewer's own lists end to end: the watch page's watchlist and viewing-history tabs and
// the continue-watching page, each run as the program on the in-process services, with what the
// user-data service stored read back afterwards.
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eRunner.hpp"

namespace {

using e2e::faultsOf;

const std::string kFran = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";

std::vector<std::string> script(std::vector<std::string> signIn, const std::vector<std::string>& rest) {
    signIn.insert(signIn.end(), rest.begin(), rest.end());
    return signIn;
}
// Signs in on the login prompt and picks the profile (its avatar's key) at who's watching; home shows.
std::vector<std::string> signedIn(const std::string& email, const std::string& password, const std::string& profile,
                                  const std::vector<std::string>& rest) {
    return script({"tap log-in-to-watch", "type page.e-mail " + email, "type page.password " + password,
                   "tap page.continue", "tap " + profile, "wait 5"},
                  rest);
}

// The episodes a part of the output shows, by house number: a list's cards counted however the
// shell numbers them.
std::set<std::string> episodesIn(const std::string& text) {
    static const std::regex episode("<(ZW\\d{4}[A-Z]\\d{3}S\\d\\d)>");
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), episode); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

std::size_t rowsOf(const std::filesystem::path& state, const std::string& sql) {
    auto rows = e2e::query(state / "services" / "user-data.sqlite", sql);
    EXPECT_TRUE(rows.error.empty()) << rows.error;
    return rows.rows.size();
}

// The family adult puts Harbour Lights on the watchlist from its page; the menu's "Watchlist"
// lists it. Opened from there and taken off again, the watchlist is empty and the service holds
// no saved show for the adult.
TEST(E2eUserListsWatchlist, AShowAddedThenRemovedLeavesTheWatchlistEmpty) {
    e2e::StateFolder state("lists-watchlist");
    const e2e::Scenario scenario{
        "lists-watchlist",
        signedIn("family@example.org", "sample-family", "fran-avatar-2-image",
                 {"select harbour-lights", "tap watchlistButton", "wait 1", "tap back", "tap mainMenuButton",
                  "tap menu.watchlist", "wait 1", "select harbour-lights", "tap watchlistButton", "wait 1", "tap back",
                  "tap mainMenuButton", "tap menu.watchlist", "wait 1"}),
        {"> select harbour-lights\n", "] Add to Watchlist", "> tap watchlistButton\n",
         "] Remove from Watchlist", "> tap back\n", "] Watchlist\n", "> tap mainMenuButton\n", "] Watchlist\n",
         "> tap menu.watchlist\n", "Your tovix", "] Watchlist\n", "] Viewing History\n",
         "<harbour-lights> \u00b7 <series/16> \u00b7 8 \u00b7 Harbour Lights", "> select harbour-lights\n",
         "] Remove from Watchlist", "> tap watchlistButton\n", "] Add to Watchlist", "> tap menu.watchlist\n", "Your tovix",
         "Your Watchlist is empty", "You can add shows to your Watchlist by tapping the \u2018Add to Watchlist\u2019 icon"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    EXPECT_EQ(rowsOf(state.path(), "SELECT key FROM saved WHERE uid = '" + kFran + "' AND namespace = 'show'"), 0u);
}

// The adult plays an episode for 65 s and closes the player; the history tab lists it, and
// "CLEAR VIEWING ACTIVITY", "Continue" empties it: no history entry is left for the adult and
// home shows no Continue Watching rail.
TEST(E2eUserListsHistory, APlayedEpisodeIsListedThenClearedEverywhere) {
    e2e::StateFolder state("lists-history");
    const e2e::Scenario scenario{
        "lists-history",
        signedIn("family@example.org", "sample-family", "fran-avatar-2-image",
                 {"select harbour-lights", "tap highlightVideoPlayButton.button1", "wait 65",
                  "tap show-player-controls", "tap closeButton", "tap back", "tap mainMenuButton", "tap menu.watchlist",
                  "wait 1", "tap viewing-history", "wait 1", "select clear-viewing-activity", "alert Continue", "wait 1",
                  "tap mainMenuButton", "tap menu.home", "wait 5", "scroll down"}),
        {"(player) 01:05 / 29:00  playing", "close player", "> tap menu.watchlist\n", "Your tovix",
         "> tap viewing-history\n", "] CLEAR VIEWING ACTIVITY",
         "<ZW1001B001S00> \u00b7 29m \u00b7 Harbour Lights \u00b7 Series 2 Episode 1",
         "> select clear-viewing-activity\n", "Clear all viewing activity?", "] Continue", "> alert Continue\n",
         "Your Viewing History is empty", "> tap menu.home\n", "> scroll down\n", "New this week"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    EXPECT_EQ(rowsOf(state.path(), "SELECT key FROM history WHERE uid = '" + kFran + "'"), 0u);
    auto home = run.output.substr(run.output.rfind("> tap menu.home\n"));
    EXPECT_EQ(home.find("Continue Watching"), std::string::npos) << home;
}

const std::vector<std::string> kListsSignIn = e2e::signIn("lists@example.org", "sample-lists");
const std::string kLee = "1f2e3d4c5b6a79880796a5b4c3d2e1f0";
const std::string kBo = "5b0c1d2e-3f40-4a51-8b62-7c83d94ea5f6";

// The lists account's adult has nine episodes in progress and one finished: home's Continue
// Watching rail ends with "View All", which opens the continue-watching page with the nine cards
// and their resume bars (the finished one absent); a card plays its episode from where it stopped.
TEST(E2eUserListsContinueWatching, ThePageListsTheUnfinishedEpisodesAndACardResumes) {
    e2e::StateFolder state("lists-continue");
    const e2e::Scenario scenario{
        "lists-continue",
        script(kListsSignIn,
               {"tap lee-avatar-3-image", "wait 5", "scroll down",
                "scroll continue-watching.zw1001a001s00 right",
                "scroll continue-watching.zw1002a001s00 right",
                "scroll continue-watching.zw1004a001s00 right",
                "scroll continue-watching.zw1006a001s00 right",
                "scroll continue-watching.zw1010a001s00 right",
                "select continue-watching.view-all", "wait 2", "scroll down",
                "select zw1002a001s00", "wait 2"}),
        {"Lee,Avatar 3 image", "Bo,Avatar 6 image", "> tap lee-avatar-3-image\n", "] Continue Watching",
         "] View All", "> select continue-watching.view-all\n", "] Continue Watching",
         "] <ZW1001A001S00> \u00b7 [=---------] 7% \u00b7 29m \u00b7 Harbour Lights",
         "] <ZW1002A001S00> \u00b7 [=---------] 12% \u00b7 29m \u00b7 River Town", "] <ZW1003A001S00>",
         "] <ZW1004A001S00>", "] <ZW1005A001S00>", "] <ZW1006A001S00>", "] <ZW1008A001S00>", "> scroll down\n",
         "] <ZW1010A001S00>", "] <ZW1011A001S00>", "> select zw1002a001s00\n",
         "(player) 03:30 / 29:00  playing", "River Town, Episode 1"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    const std::string opened = "> select continue-watching.view-all\n";
    auto page = run.output.substr(run.output.find(opened));
    page = page.substr(0, page.find("> select zw1002a001s00\n"));
    // The page covers the side menu behind it: its first line is its own bar.
    EXPECT_TRUE(std::regex_search(page, std::regex("^" + opened + "\\[\\d+\\] < Back "))) << page;
    EXPECT_EQ(page.find("ZW1012A001S00"), std::string::npos) << "the finished episode is not offered\n" << page;
    EXPECT_EQ(episodesIn(page).size(), 9u) << "nine cards\n" << page;
    EXPECT_EQ(page.find("Home"), std::string::npos) << "the side menu shows through the page\n" << page;
}

// Fran plays two episodes of one show, each opened by its deep link: Series 2 Episode 1 for
// 130 s, then Series 1 Episode 3 for 70 s. Home's Continue Watching card of S1E3 plays S1E3 from
// 01:10, not the show's own highlight; 20 s later the service holds S1E3 at 90 s and S2E1 still
// at 130 s, and the show page under the player has S1E3 as its main video, to RESUME.
TEST(E2eUserListsContinueWatching, ACardOfAShowWithTwoEpisodesInProgressPlaysItsOwnEpisode) {
    e2e::StateFolder state("lists-two-in-progress");
    const auto played = [](const std::string& houseNumber, const std::string& seconds) {
        return std::vector<std::string>{"open tovix://show/harbour-lights/video/" + houseNumber + "?play=1",
                                        "tap fran-avatar-2-image", "wait " + seconds, "tap show-player-controls",
                                        "tap closeButton"};
    };
    auto steps = signedIn("family@example.org", "sample-family", "fran-avatar-2-image", played("ZW1001B001S00", "130"));
    steps = script(steps, played("ZW1001A003S00", "70"));
    const std::string card = "continue-watching.zw1001a003s00";
    steps = script(steps, {"tap mainMenuButton", "tap menu.home", "scroll down", "select " + card, "wait 20",
                           "tap show-player-controls", "tap closeButton"});
    const e2e::Scenario scenario{
        "lists-two-in-progress",
        steps,
        {"(player) 02:10 / 29:00  playing", "Harbour Lights, Episode 3", "(player) 01:10 / 29:00  playing",
         "> tap menu.home\n", "> scroll down\n", "] Continue Watching",
         "] <ZW1001A003S00> \u00b7 [----------] 4% \u00b7 29m \u00b7 Harbour Lights \u00b7 Series 1",
         "] <ZW1001B001S00> \u00b7 [=---------] 7%", "> select " + card + "\n(player) 01:10 / 29:00  playing",
         "Series 1\nHarbour Lights, Episode 3", "> wait 20\n(player) 01:30 / 29:00  playing", "> tap closeButton\n",
         "] <ZW1001A003S00> \u00b7 Series 1 Episode 3", "RESUME \u00b7 29m \u00b7\n  [=---------] 5%",
         "(actions: RESUME Series 1 Episode 3"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    auto home = run.output.substr(run.output.rfind("> scroll down\n"));
    home = home.substr(0, home.find("> select "));
    // S1E3's card, the latest watched, comes first in the rail.
    EXPECT_TRUE(std::regex_search(home, std::regex("\\] Continue Watching\nrail: \\[\\d+\\] <ZW1001A003S00> ")))
        << home;
    const auto resumed = run.output.substr(run.output.rfind("> select " + card + "\n"));
    EXPECT_EQ(resumed.find("Series 2 Episode 1"), std::string::npos) << "the card plays another episode\n" << resumed;
    std::string rows;
    EXPECT_EQ(e2e::historyPosition(state.path(), "ZW1001A003S00", rows), 90) << rows;
    EXPECT_EQ(e2e::historyPosition(state.path(), "ZW1001B001S00", rows), 130) << rows;
}

// The child Bo's history tab lists Bo's two episodes only; clearing it leaves the account
// holder's ten entries on the service.
TEST(E2eUserListsHistory, AChildsHistoryIsTheChildsOwnAndItsClearLeavesTheHolders) {
    e2e::StateFolder state("lists-child-history");
    const e2e::Scenario scenario{
        "lists-child-history",
        script(kListsSignIn, {"tap bo-avatar-6-image", "wait 5", "tap mainMenuButton", "tap menu.watchlist", "wait 1",
                              "tap viewing-history", "wait 1", "select clear-viewing-activity", "alert Continue",
                              "wait 1"}),
        {"logged in as Bo", "> tap menu.watchlist\n", "Your tovix", "> tap viewing-history\n",
         "] CLEAR VIEWING ACTIVITY\n", "] <ZW1007A001S00> \u00b7 29m \u00b7 Quiz O'Clock",
         "] <ZW1009A001S00> \u00b7 29m \u00b7 Paper Boats", "> select clear-viewing-activity\n",
         "Clear all viewing activity?", "> alert Continue\n", "Your Viewing History is empty"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    auto tab = run.output.substr(run.output.find("> tap viewing-history\n"));
    tab = tab.substr(0, tab.find("> select clear-viewing-activity\n"));
    EXPECT_EQ(tab.find("ZW1001A001S00"), std::string::npos) << "none of the holder's entries\n" << tab;
    EXPECT_EQ(episodesIn(tab).size(), 2u) << "two cards only\n" << tab;
    EXPECT_EQ(rowsOf(state.path(), "SELECT key FROM history WHERE uid = '" + kBo + "'"), 0u);
    EXPECT_EQ(rowsOf(state.path(), "SELECT key FROM history WHERE uid = '" + kLee + "'"), 10u);
}

} // namespace
