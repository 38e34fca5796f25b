// The viewer's own lists end to end: the watch page's watchlist and viewing-history tabs and
// the continue-watching page, each run as the program on the in-process services, with what the
// user-data service stored read back afterwards.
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
// Signs in on the login prompt and picks the first profile at who's watching; home shows.
std::vector<std::string> signedIn(const std::string& email, const std::string& password,
                                  const std::vector<std::string>& rest) {
    return script({"tap 1", "type page.e-mail " + email, "type page.password " + password, "tap 7", "tap 1", "wait 5"}, rest);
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
        signedIn("family@example.org", "sample-family",
                 {"select harbour-lights-portrait", "tap watchlistButton", "wait 1", "tap 1", "tap 1", "tap watchlist", "wait 1", "select 4", "tap watchlistButton", "wait 1",
                  "tap 1", "tap 1", "tap watchlist", "wait 1"}),
        {"> select harbour-lights-portrait\n", "[8] Add to Watchlist", "> tap watchlistButton\n", "[8] Remove from Watchlist", "[51] Watchlist", "> tap watchlist\n",
         "Your tovix", "[2] Watchlist", "[3] Viewing History", "<harbour-lights> \u00b7 <series/16> \u00b7 8 \u00b7 Harbour Lights",
         "> select 4\n", "[8] Remove from Watchlist", "> tap watchlistButton\n", "[8] Add to Watchlist", "> tap watchlist\n", "Your tovix",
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
        signedIn("family@example.org", "sample-family",
                 {"select harbour-lights-portrait", "tap zw1001b001s00-series-2-episode-1-audio-d.button1", "wait 65", "tap 1", "tap 3", "tap 1", "tap 1", "tap watchlist", "wait 1", "tap 3",
                  "wait 1", "select 6", "alert Continue", "wait 1", "tap 1", "tap home", "wait 5", "scroll down"}),
        {"(player) 01:05 / 29:00  playing", "close player", "> tap watchlist\n", "Your tovix", "> tap 3\n",
         "[6] CLEAR VIEWING ACTIVITY", "<ZW1001B001S00> \u00b7 29m \u00b7 Harbour Lights \u00b7 Series 2 Episode 1",
         "> select 6\n", "Clear all viewing activity?", "] Continue", "> alert Continue\n", "Your Viewing History is empty",
         "> tap home\n", "> scroll down\n", "New this week"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    EXPECT_EQ(rowsOf(state.path(), "SELECT key FROM history WHERE uid = '" + kFran + "'"), 0u);
    auto home = run.output.substr(run.output.rfind("> tap home\n"));
    EXPECT_EQ(home.find("Continue Watching"), std::string::npos) << home;
}

const std::vector<std::string> kListsSignIn = {"tap 1", "type page.e-mail lists@example.org", "type page.password sample-lists", "tap 7"};
const std::string kLee = "1f2e3d4c5b6a79880796a5b4c3d2e1f0";
const std::string kBo = "5b0c1d2e-3f40-4a51-8b62-7c83d94ea5f6";

// The lists account's adult has nine episodes in progress and one finished: home's Continue
// Watching rail ends with "View All", which opens the continue-watching page with the nine cards
// and their resume bars (the finished one absent); a card plays its episode from where it stopped.
TEST(E2eUserListsContinueWatching, ThePageListsTheUnfinishedEpisodesAndACardResumes) {
    e2e::StateFolder state("lists-continue");
    const e2e::Scenario scenario{
        "lists-continue",
        script(kListsSignIn, {"tap 1", "wait 5", "scroll down", "scroll 12 right", "scroll 13 right", "scroll 23 right",
                              "scroll 25 right", "scroll 27 right", "select 28", "wait 2", "scroll down", "select 4",
                              "wait 2"}),
        // The page covers the side menu behind it: its first line is its own bar.
        {"Lee,Avatar 3 image", "Bo,Avatar 6 image", "> tap 1\n", "[9] Continue Watching", "[28] View All",
         "> select 28\n[1] < Back", "[2] Continue Watching",
         "[3] <ZW1001A001S00> \u00b7 [=---------] 7% \u00b7 29m \u00b7 Harbour Lights",
         "[4] <ZW1002A001S00> \u00b7 [=---------] 12% \u00b7 29m \u00b7 River Town", "[5] <ZW1003A001S00>",
         "[6] <ZW1004A001S00>", "[7] <ZW1005A001S00>", "[8] <ZW1006A001S00>", "[9] <ZW1008A001S00>",
         "> scroll down\n", "[12] <ZW1010A001S00>", "[13] <ZW1011A001S00>", "> select 4\n",
         "(player) 03:30 / 29:00  playing", "River Town, Episode 1"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    auto page = run.output.substr(run.output.find("> select 28\n"));
    page = page.substr(0, page.find("> select 4\n"));
    EXPECT_EQ(page.find("ZW1012A001S00"), std::string::npos) << "the finished episode is not offered\n" << page;
    EXPECT_EQ(page.find("[14] <"), std::string::npos) << "nine cards\n" << page;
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
    auto steps = script({"tap 1", "type page.e-mail family@example.org", "type page.password sample-family", "tap 7",
                         "tap fran-avatar-2-image", "wait 5"},
                        played("ZW1001B001S00", "130"));
    steps = script(steps, played("ZW1001A003S00", "70"));
    steps = script(steps, {"tap 1", "tap home", "scroll down", "select 12", "wait 20", "tap show-player-controls",
                           "tap closeButton"});
    const e2e::Scenario scenario{
        "lists-two-in-progress",
        steps,
        {"(player) 02:10 / 29:00  playing", "Harbour Lights, Episode 3", "(player) 01:10 / 29:00  playing",
         "> tap home\n", "> scroll down\n", "[9] Continue Watching",
         "rail: [12] <ZW1001A003S00> \u00b7 [----------] 4% \u00b7 29m \u00b7 Harbour Lights \u00b7 Series 1",
         "[13] <ZW1001B001S00> \u00b7 [=---------] 7%", "> select 12\n(player) 01:10 / 29:00  playing",
         "Series 1\nHarbour Lights, Episode 3", "> wait 20\n(player) 01:30 / 29:00  playing", "> tap closeButton\n",
         "[10] <ZW1001A003S00> \u00b7 Series 1 Episode 3", "RESUME \u00b7 29m \u00b7\n  [=---------] 5%",
         "(actions: RESUME Series 1 Episode 3"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    const auto card = run.output.substr(run.output.rfind("> select 12\n"));
    EXPECT_EQ(card.find("Series 2 Episode 1"), std::string::npos) << "the card plays another episode\n" << card;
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
        script(kListsSignIn, {"tap 2", "wait 5", "tap 1", "tap watchlist", "wait 1", "tap 3", "wait 1", "select 6",
                              "alert Continue", "wait 1"}),
        {"logged in as Bo", "> tap watchlist\n", "Your tovix", "> tap 3\n", "[6] CLEAR VIEWING ACTIVITY",
         "[7] <ZW1007A001S00> \u00b7 29m \u00b7 Quiz O'Clock", "[8] <ZW1009A001S00> \u00b7 29m \u00b7 Paper Boats",
         "> select 6\n", "Clear all viewing activity?", "> alert Continue\n", "Your Viewing History is empty"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    auto tab = run.output.substr(run.output.find("> tap 3\n"));
    tab = tab.substr(0, tab.find("> select 6\n"));
    EXPECT_EQ(tab.find("ZW1001A001S00"), std::string::npos) << "none of the holder's entries\n" << tab;
    EXPECT_EQ(tab.find("[9] <"), std::string::npos) << "two cards only\n" << tab;
    EXPECT_EQ(rowsOf(state.path(), "SELECT key FROM history WHERE uid = '" + kBo + "'"), 0u);
    EXPECT_EQ(rowsOf(state.path(), "SELECT key FROM history WHERE uid = '" + kLee + "'"), 10u);
}

} // namespace
