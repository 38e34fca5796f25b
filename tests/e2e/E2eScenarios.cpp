// End-to-end runs of the Velk_tovix program in virtual time on the in-process services.
// Only scenarios whose screens are in the tree run here; tests/e2e/WAITING.md lists the
// others with what they wait for.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace e2e {
// Cases print by their name.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}
} // namespace e2e

namespace {

void noFaults(const std::string&, std::vector<std::string>&) {}

const e2e::Scenario kScenarios[] = {
    {"AScriptRunsToItsEndAndExitsZero", {"screen", "wait 60", "help"}, {"> screen\n", "> wait 60\n", "tap ID"}, 0,
     noFaults},
    {"AFailedCommandEndsTheRunWithOne",
     {"tap 7", "screen"},
     {"> tap 7\nerror: no element [7] on the screen\n"},
     1,
     [](const std::string& base, std::vector<std::string>& faults) {
         // The services still answer until the program stops them.
         if (!e2e::get(base, "/remote-config"))
             faults.push_back("the services did not answer before the stop");
     }},
    {"AnUnknownCommandEndsTheRunWithOne", {"jump"}, {"error: unknown command \"jump\""}, 1, noFaults},
    {"QuitEndsTheScriptEarly", {"quit", "tap 99"}, {"> quit\n"}, 0, noFaults},
};

class Scenarios : public ::testing::TestWithParam<e2e::Scenario> {};

TEST_P(Scenarios, Play) {
    const auto& scenario = GetParam();
    e2e::StateFolder state(scenario.name);
    std::vector<std::string> readBack;
    auto run = e2e::play(state.path(), scenario.script,
                         [&](const std::string& base) { scenario.readBack(base, readBack); });
    auto faults = e2e::check(scenario, run, readBack);
    std::string text;
    for (const auto& f : faults)
        text += f + "\n";
    EXPECT_TRUE(faults.empty()) << text << "--- output\n" << run.output << "--- errors\n" << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Runs, Scenarios, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) { return info.param.name; });

TEST(E2eRuns, TheSameScriptGivesTheSameOutput) {
    const std::vector<std::string> script = {"screen", "wait 30", "width tablet", "screen", "tree"};
    e2e::StateFolder first("same-1");
    e2e::StateFolder second("same-2");
    auto a = e2e::play(first.path(), script);
    auto b = e2e::play(second.path(), script);
    EXPECT_EQ(a.status, 0);
    EXPECT_EQ(a.output, b.output);
}

TEST(E2eRuns, TheStateFolderHoldsTheServicesAndTheAppsStores) {
    e2e::StateFolder state("folder");
    auto run = e2e::play(state.path(), {"screen"});
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_TRUE(std::filesystem::exists(state.path() / "services" / "user-data.sqlite"));
    EXPECT_TRUE(std::filesystem::is_directory(state.path() / "app"));
    auto perms = std::filesystem::status(state.path()).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST(E2eRuns, ARelaunchOnTheSameFolderKeepsTheUserData) {
    e2e::StateFolder state("relaunch");
    // The first run's services hand the sample viewer a refresh token; the services of a
    // second run on the same folder still know it.
    const std::string path = "/userdata/v2/token?UID=a1b2c3d4e5f60718293a4b5c6d7e8f90&source=tovix";
    std::string refresh;
    auto first = e2e::play(state.path(), {"screen"}, [&](const std::string& base) {
        auto answer = e2e::get(base, path);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << answer->body;
        auto at = answer->body.find("\"refresh_token\":\"");
        ASSERT_NE(at, std::string::npos) << answer->body;
        at += 17;
        refresh = answer->body.substr(at, answer->body.find('"', at) - at);
    });
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_FALSE(refresh.empty());
    int status = 0;
    auto second = e2e::play(state.path(), {"screen"}, [&](const std::string& base) {
        auto answer = e2e::get(base, path, refresh);
        status = answer ? answer->status : -1;
    });
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(status, 200);
    // Another folder is another device: the token is unknown there.
    e2e::StateFolder other("relaunch-other");
    e2e::play(other.path(), {"screen"}, [&](const std::string& base) {
        auto answer = e2e::get(base, path, refresh);
        status = answer ? answer->status : -1;
    });
    EXPECT_EQ(status, 401);
}

// The app itself, launched as the program launches it. Each suite runs in a process of its own
// (the app's stores are made once per process).
bool appLaunchedInThisProcess = false;

// A read-back of the run's state folder while the services still hold it.
using StateReadBack = std::function<void(const std::filesystem::path& state, std::vector<std::string>& faults)>;

e2e::Run playTheApp(const std::string& name, const std::vector<std::string>& script,
                    std::vector<std::string>& readBack, const StateReadBack& stateReadBack = {}) {
    appLaunchedInThisProcess = true;
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    e2e::StateFolder state(name);
    auto run = e2e::play(state.path(), script, [&](const std::string& base) {
        if (!e2e::get(base, "/remote-config"))
            readBack.push_back("the services did not answer");
        if (stateReadBack)
            stateReadBack(state.path(), readBack);
    });
    shell::registerDelegateMaker(nullptr);
    return run;
}

// CTest starts each suite in a process of its own; a run of the whole binary launches the app
// in the first of these suites only.
#define SKIP_IF_THE_APP_RAN()                                                                       \
    if (appLaunchedInThisProcess)                                                                  \
    GTEST_SKIP() << "the app launches once per process: run this suite alone (ctest does)"

void expectRun(const e2e::Scenario& scenario, const StateReadBack& stateReadBack = {}) {
    std::vector<std::string> readBack;
    auto run = playTheApp(scenario.name, scenario.script, readBack, stateReadBack);
    auto faults = e2e::check(scenario, run, readBack);
    std::string text;
    for (const auto& f : faults)
        text += f + "\n";
    EXPECT_TRUE(faults.empty()) << text << "--- output\n" << run.output << "--- errors\n" << run.errors;
    EXPECT_EQ(run.output.find("sample-"), std::string::npos) << "a password is never echoed";
}

// Signed out it shows the login prompt, whose "LOG IN TO WATCH" opens the hosted account page;
// signing in as the sample viewer there brings the who's-watching picker.
TEST(E2eApp, TheLoginPromptSignsTheSampleViewerInAndAsksWhosWatching) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"sign-in",
               {"screen", "tap 1", "type 5 viewer@example.org", "type 6 sample-viewer", "tap 7", "screen"},
               {"[1] LOG IN TO WATCH", "> tap 1\n", "/account/index.html", "[5] E-mail: []", "[6] Password: []",
                "> tap 7\n", "Who\u2019s watching?", "You have logged in"},
               0,
               noFaults});
}

// The family account's picker lists both profiles; the adult's menu offers every channel.
TEST(E2eAppFamilyAdult, WhosWatchingListsBothProfilesAndTheAdultsMenuEveryChannel) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"family-adult",
               {"tap 1", "type 5 family@example.org", "type 6 sample-family", "tap 7", "screen", "tap 1", "screen"},
               {"> tap 7\n", "Who\u2019s watching?", "[1] Fran,Avatar 2 image", "[2] Kit,Avatar 5 image",
                "> tap 1\n", "Channels", "Tovix One", "Tovix Two", "Tovix Kids", "Tovix News", "Categories"},
               0,
               noFaults});
}

// The child's menu offers only the children's channel.
TEST(E2eAppFamilyChild, TheChildsMenuOffersOnlyTheChildrensChannel) {
    SKIP_IF_THE_APP_RAN();
    const e2e::Scenario scenario{"family-child",
                                 {"tap 1", "type 5 family@example.org", "type 6 sample-family", "tap 7", "tap 2"},
                                 {"[2] Kit,Avatar 5 image", "> tap 2\n", "Channels", "Tovix Kids", "Categories"},
                                 0,
                                 noFaults};
    std::vector<std::string> readBack;
    auto run = playTheApp(scenario.name, scenario.script, readBack);
    EXPECT_TRUE(e2e::check(scenario, run, readBack).empty()) << run.output;
    auto menu = run.output.substr(run.output.rfind("> tap 2\n"));
    EXPECT_EQ(menu.find("Tovix One"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("Tovix News"), std::string::npos) << menu;
}

// The family account's adult lands on home behind the main menu: the featured carousel, then
// (scrolled) its rails with their titles.
TEST(E2eAppFamilyHome, TheAdultLandsOnHomeWithItsRails) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"family-home",
               {"tap 1", "type 5 family@example.org", "type 6 sample-family", "tap 7", "tap 1", "wait 5",
                "scroll down"},
               {"> tap 1\n", "> wait 5\n", "Home", "Harbour Lights returns", "rail: [13] <harbour-lights-portrait>",
                "> scroll down\n", "New this week", "rail: [16] <harbour-lights>", "Recommended for you", "rail: ",
                "Popular", "rail: "},
               0,
               noFaults});
}

// The adult opens the featured show from home, plays its first episode for 65 s of the clock:
// the page and the player on screen, and the user-data service's history holds the episode
// with a position past the first minute.
TEST(E2eAppFamilyShowAndPlay, AnEpisodePlayedPastAMinuteIsInTheHistory) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"family-play",
               {"tap 1", "type 5 family@example.org", "type 6 sample-family", "tap 7", "tap 1", "wait 5",
                "select 13", "tap 20", "wait 65", "screen"},
               {"> select 13\n", "Harbour Lights", "Add to Watchlist", "Series 2 Episode 1", "Extras", "> tap 20\n",
                "(player) 00:00 / 29:00  playing", "Harbour Lights, Series 2 Episode 1", "> wait 65\n",
                "(player) 01:05 / 29:00  playing"},
               0,
               noFaults},
              [](const std::filesystem::path& state, std::vector<std::string>& faults) {
                  sqlite3* db = nullptr;
                  auto file = (state / "services" / "user-data.sqlite").string();
                  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
                      faults.push_back("no user-data store at " + file);
                      sqlite3_close(db);
                      return;
                  }
                  sqlite3_stmt* st = nullptr;
                  sqlite3_prepare_v2(db, "SELECT * FROM history", -1, &st, nullptr);
                  std::string rows;
                  bool written = false;
                  while (st && sqlite3_step(st) == SQLITE_ROW) {
                      std::vector<std::string> row;
                      for (int c = 0; c < sqlite3_column_count(st); ++c) {
                          auto text = sqlite3_column_text(st, c);
                          row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
                          rows += row.back() + "|";
                      }
                      rows += "\n";
                      // The house number, then the position four columns on.
                      for (std::size_t c = 0; c + 4 < row.size(); ++c)
                          if (row[c] == "ZW1001B001S00") {
                              auto position = std::atof(row[c + 4].c_str());
                              written = written || (position >= 60 && position <= 66);
                          }
                  }
                  sqlite3_finalize(st);
                  sqlite3_close(db);
                  if (!written)
                      faults.push_back("the history holds no write of the episode past 60 s:\n" + rows);
              });
}

// ---------------------------------------------------------------- links and the sample viewer

// The family adult at home, as the scenarios above reach it.
const std::vector<std::string> kFamilyAdultAtHome = {"tap 1", "type 5 family@example.org", "type 6 sample-family",
                                                     "tap 7", "tap 1", "wait 5"};

std::vector<std::string> then(std::vector<std::string> script, const std::vector<std::string>& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

// A link to a show, opened at home, asks who's watching again and then opens the show's page:
// its title, its series with their episodes, its extras.
TEST(E2eAppDeepLink, ALinkToAShowOpensItsPageAfterWhosWatching) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"deep-link",
               then(kFamilyAdultAtHome, {"open tovix://show/harbour-lights", "tap 16", "wait 2"}),
               {"> open tovix://show/harbour-lights\n", "Who\u2019s watching?", "[16] Fran,Avatar 2 image",
                "> tap 16\n", "[16] Harbour Lights \u00b7 Add to Watchlist", "Series 2 Episode 1", "Series",
                "Series 2 Episode 2", "Series 2 Episode 3", "Extras", "> wait 2\n", "[16] Harbour Lights"},
               0,
               noFaults});
}

// The same show's address on the web reaches the app as a universal link: the same page.
TEST(E2eAppUniversalLink, TheShowsWebAddressOpensItsPage) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"universal-link",
               then(kFamilyAdultAtHome, {"open https://www.tovix.test/show/harbour-lights", "tap 16", "wait 2"}),
               {"> open https://www.tovix.test/show/harbour-lights\n", "Who\u2019s watching?",
                "[16] Fran,Avatar 2 image", "> tap 16\n", "[16] Harbour Lights \u00b7 Add to Watchlist",
                "Series 2 Episode 1", "Extras"},
               0,
               noFaults});
}

// A link opened before signing in waits: the login prompt stays, and the page opens once a
// profile is chosen after the sign-in.
TEST(E2eAppDeepLinkBeforeSignIn, ALinkWaitsForTheSignInAndTheProfile) {
    SKIP_IF_THE_APP_RAN();
    const e2e::Scenario scenario{
        "deep-link-first",
        {"open tovix://show/harbour-lights", "tap 1", "type 5 family@example.org", "type 6 sample-family", "tap 7",
         "tap 1", "wait 5"},
        {"> open tovix://show/harbour-lights\n", "[1] LOG IN TO WATCH", "> tap 1\n", "/account/index.html",
         "> tap 7\n", "Who\u2019s watching?", "[1] Fran,Avatar 2 image", "> tap 1\n", "> wait 5\n",
         "[16] Harbour Lights \u00b7 Add to Watchlist", "Series 2 Episode 1", "Extras"},
        0,
        noFaults};
    std::vector<std::string> readBack;
    auto run = playTheApp(scenario.name, scenario.script, readBack);
    auto faults = e2e::check(scenario, run, readBack);
    std::string text;
    for (const auto& f : faults)
        text += f + "\n";
    EXPECT_TRUE(faults.empty()) << text << "--- output\n" << run.output;
    // Signed out, the link shows nothing of the show.
    auto signedOut = run.output.substr(0, run.output.find("> tap 1\n"));
    EXPECT_EQ(signedOut.find("Series 2 Episode 1"), std::string::npos) << signedOut;
}

// The sample viewer has no sub-profile yet: who's watching makes the first one from the
// account's name and shows it; picking it leads home, to the featured carousel and its rails.
TEST(E2eAppSampleViewerHome, TheViewersFirstProfileIsMadeAndLeadsHome) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"viewer-home",
               {"tap 1", "type 5 viewer@example.org", "type 6 sample-viewer", "tap 7", "screen", "tap 1", "wait 5",
                "scroll down"},
               {"> tap 7\n", "Who\u2019s watching?", "[1] Sam Viewer", "> screen\n", "[1] Sam Viewer", "> tap 1\n",
                "> wait 5\n", "Home", "Harbour Lights returns", "rail: [13] <harbour-lights-portrait>",
                "> scroll down\n", "New this week", "rail: [16] <harbour-lights>", "Popular", "rail: "},
               0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   // The first sub-profile is the viewer's from now on.
                   const std::string who = "UID=a1b2c3d4e5f60718293a4b5c6d7e8f90&source=tovix";
                   auto token = e2e::get(base, "/userdata/v2/token?" + who);
                   if (!token || token->status != 200)
                       return faults.push_back("no user-data token for the viewer");
                   auto at = token->body.find("\"access_token\":\"");
                   if (at == std::string::npos)
                       return faults.push_back("no access token in " + token->body);
                   at += 16;
                   auto access = token->body.substr(at, token->body.find('"', at) - at);
                   auto profiles = e2e::get(base, "/userdata/v2/dataset/profile?" + who + "&include=family", access);
                   if (!profiles || profiles->status != 200 ||
                       profiles->body.find("\"displayName\":\"Sam Viewer\"") == std::string::npos)
                       faults.push_back("the viewer's sub-profiles: " + (profiles ? profiles->body : "no answer"));
               }});
}

} // namespace
