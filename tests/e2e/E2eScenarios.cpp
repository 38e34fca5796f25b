// End-to-end runs of the Velk_tovix program in virtual time on the in-process services.
// Only scenarios whose screens are in the tree run here; tests/e2e/WAITING.md lists the
// others with what they wait for.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eInProcess.hpp"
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
    {"QuitEndsTheScriptEarly", {"quit", "tap no-such-element"}, {"> quit\n"}, 0, noFaults},
};

class Scenarios : public ::testing::TestWithParam<e2e::Scenario> {};

TEST_P(Scenarios, Play) {
    const auto& scenario = GetParam();
    e2e::StateFolder state(scenario.name);
    std::vector<std::string> readBack;
    auto run = e2e::play(state.path(), scenario.script,
                         [&](const std::string& base) { scenario.readBack(base, readBack); });
    auto faults = e2e::check(scenario, run, readBack);
    EXPECT_TRUE(faults.empty()) << e2e::report(faults, run);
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
    // The folder the program made is the owner's only (the given one keeps its mode).
    auto perms = std::filesystem::status(state.path() / "app").permissions();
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

// A read-back of the run's state folder while the services still hold it.
using StateReadBack = std::function<void(const std::filesystem::path& state, std::vector<std::string>& faults)>;

e2e::Run playTheApp(const std::string& name, const std::vector<std::string>& script,
                    std::vector<std::string>& readBack, const StateReadBack& stateReadBack = {}) {
    e2e::appLaunchedInThisProcess = true;
    e2e::StateFolder state(name);
    auto run = e2e::playInThisProcess(state.path(), script, [&](const std::string& base) {
        if (!e2e::get(base, "/remote-config"))
            readBack.push_back("the services did not answer");
        if (stateReadBack)
            stateReadBack(state.path(), readBack);
    });
    return run;
}

void expectRun(const e2e::Scenario& scenario, const StateReadBack& stateReadBack = {}) {
    std::vector<std::string> readBack;
    auto run = playTheApp(scenario.name, scenario.script, readBack, stateReadBack);
    auto faults = e2e::check(scenario, run, readBack);
    EXPECT_TRUE(faults.empty()) << e2e::report(faults, run);
    EXPECT_EQ(run.output.find("sample-"), std::string::npos) << "a password is never echoed";
}

// Signed out it shows the login prompt, whose "LOG IN TO WATCH" opens the hosted account page;
// signing in as the sample viewer there brings the who's-watching picker.
TEST(E2eApp, TheLoginPromptSignsTheSampleViewerInAndAsksWhosWatching) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"sign-in",
               {"screen", "tap log-in-to-watch", "type page.e-mail viewer@example.org", "type page.password sample-viewer",
                "tap page.continue", "screen"},
               {"] LOG IN TO WATCH", "> tap log-in-to-watch\n", "/account/index.html", "] E-mail: []", "] Password: []",
                "> tap page.continue\n", "Who\u2019s watching?", "You have logged in"},
               0,
               noFaults});
}

// The family account's picker lists both profiles; the adult's menu offers every channel.
TEST(E2eAppFamilyAdult, WhosWatchingListsBothProfilesAndTheAdultsMenuEveryChannel) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"family-adult",
               {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
                "tap page.continue", "screen", "tap fran-avatar-2-image", "wait 5", "tap mainMenuButton"},
               {"> tap page.continue\n", "Who\u2019s watching?", "] Fran,Avatar 2 image", "] Kit,Avatar 5 image",
                "> tap fran-avatar-2-image\n", "> wait 5\n", "] show menu", "> tap mainMenuButton\n", "Channels",
                "Tovix One", "Tovix Two", "Tovix Kids", "Tovix News", "Zinnet", "Categories", "] show menu"},
               0,
               noFaults});
}

// The child's menu offers only the children's channel, read from the whole tree; the child's
// front view is the children's channel page.
TEST(E2eAppFamilyChild, TheChildsMenuOffersOnlyTheChildrensChannel) {
    E2E_SKIP_IF_THE_APP_RAN();
    const e2e::Scenario scenario{"family-child",
                                 {"tap log-in-to-watch", "type page.e-mail family@example.org",
                                  "type page.password sample-family", "tap page.continue", "tap kit-avatar-5-image",
                                  "wait 5", "tree"},
                                 {"] Kit,Avatar 5 image", "> tap kit-avatar-5-image\n", "> tree\n", "Channels", "Tovix Kids",
                                  "Categories"},
                                 0,
                                 noFaults};
    std::vector<std::string> readBack;
    auto run = playTheApp(scenario.name, scenario.script, readBack);
    EXPECT_TRUE(e2e::check(scenario, run, readBack).empty()) << run.output;
    auto menu = run.output.substr(run.output.rfind("> tree\n"));
    EXPECT_EQ(menu.find("Tovix One"), std::string::npos) << menu;
    EXPECT_EQ(menu.find("Tovix News"), std::string::npos) << menu;
    // Closed, the menu behind the front view (the children's channel page) is not drawn.
    auto screen = run.output.substr(run.output.rfind("> wait 5\n"));
    screen = screen.substr(0, screen.find("> tree\n"));
    EXPECT_EQ(screen.find("Channels"), std::string::npos) << screen;
}

// The family account's adult lands on home behind the main menu: the featured carousel, then
// (scrolled) its rails with their titles.
TEST(E2eAppFamilyHome, TheAdultLandsOnHomeWithItsRails) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun(
        {"family-home",
         {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
          "tap page.continue", "tap fran-avatar-2-image", "wait 5", "scroll down", "scroll down"},
         {"> tap fran-avatar-2-image\n", "> wait 5\n", "] show menu", "Harbour Lights returns",
          "rail: [#] <harbour-lights-portrait>", "] WATCH\n", "] More info\n", "> scroll down\n",
          "New this week", "rail: [#] <harbour-lights>", "For the kids", "rail: ", "Recommended for you",
          "rail: ", "> scroll down\n", "Popular", "rail: "},
         0,
         noFaults});
}

// The adult opens the featured show from home, plays its first episode for 65 s of the clock:
// the page and the player on screen, and the user-data service's history holds the episode
// with a position past the first minute.
TEST(E2eAppFamilyShowAndPlay, AnEpisodePlayedPastAMinuteIsInTheHistory) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"family-play",
               {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
                "tap page.continue", "tap fran-avatar-2-image", "wait 5", "select harbour-lights", "tap highlightVideoPlayButton.button1", "wait 65", "screen"},
               {"> select harbour-lights\n", "Harbour Lights", "Add to Watchlist", "Series 2 Episode 1", "Extras", "> tap highlightVideoPlayButton.button1\n",
                "(player) 00:00 / 29:00  playing", "Harbour Lights, Series 2 Episode 1", "> wait 65\n",
                "(player) 01:05 / 29:00  playing"},
               0,
               noFaults},
              [](const std::filesystem::path& state, std::vector<std::string>& faults) {
                  auto history = e2e::query(state / "services" / "user-data.sqlite", "SELECT * FROM history");
                  if (!history.error.empty()) {
                      faults.push_back("no user-data store: " + history.error);
                      return;
                  }
                  std::string rows;
                  bool written = false;
                  for (const auto& row : history.rows) {
                      for (const auto& column : row)
                          rows += column + "|";
                      rows += "\n";
                      // The house number, then the position four columns on.
                      for (std::size_t c = 0; c + 4 < row.size(); ++c)
                          if (row[c] == "ZW1001B001S00") {
                              auto position = std::atof(row[c + 4].c_str());
                              written = written || (position >= 60 && position <= 66);
                          }
                  }
                  if (!written)
                      faults.push_back("the history holds no write of the episode past 60 s:\n" + rows);
              });
}

// ---------------------------------------------------------------- links and the sample viewer

// The family adult at home, as the scenarios above reach it.
using e2e::kFamilyAdultAtHome;

using e2e::then;

// A link to a show, opened at home, asks who's watching again and then opens the show's page:
// its title, its series with their episodes, its extras.
TEST(E2eAppDeepLink, ALinkToAShowOpensItsPageAfterWhosWatching) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"deep-link",
               then(kFamilyAdultAtHome, {"open tovix://show/harbour-lights", "tap fran-avatar-2-image", "wait 2"}),
               {"> open tovix://show/harbour-lights\n", "Who\u2019s watching?", "] Fran,Avatar 2 image",
                "> tap fran-avatar-2-image\n", "] Harbour Lights \u00b7 Add to Watchlist", "Series 2 Episode 1",
                "Series", "Series 2 Episode 2", "Series 2 Episode 3", "Extras", "> wait 2\n", "] Harbour Lights"},
               0,
               noFaults});
}

// The same show's address on the web reaches the app as a universal link: the same page.
TEST(E2eAppUniversalLink, TheShowsWebAddressOpensItsPage) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"universal-link",
               then(kFamilyAdultAtHome,
                    {"open https://tovix.velk.example/show/harbour-lights", "tap fran-avatar-2-image", "wait 2"}),
               {"> open https://tovix.velk.example/show/harbour-lights\n", "Who\u2019s watching?",
                "] Fran,Avatar 2 image", "> tap fran-avatar-2-image\n", "] Harbour Lights \u00b7 Add to Watchlist",
                "Series 2 Episode 1", "Extras"},
               0,
               noFaults});
}

// A link opened before signing in waits: the login prompt stays, and the page opens once a
// profile is chosen after the sign-in.
TEST(E2eAppDeepLinkBeforeSignIn, ALinkWaitsForTheSignInAndTheProfile) {
    E2E_SKIP_IF_THE_APP_RAN();
    const e2e::Scenario scenario{
        "deep-link-first",
        {"open tovix://show/harbour-lights", "tap log-in-to-watch", "type page.e-mail family@example.org",
         "type page.password sample-family", "tap page.continue", "tap fran-avatar-2-image", "wait 5"},
        {"> open tovix://show/harbour-lights\n", "] LOG IN TO WATCH", "> tap log-in-to-watch\n", "/account/index.html",
         "> tap page.continue\n", "Who\u2019s watching?", "] Fran,Avatar 2 image", "> tap fran-avatar-2-image\n",
         "> wait 5\n", "] Harbour Lights \u00b7 Add to Watchlist", "Series 2 Episode 1", "Extras"},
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
    auto signedOut = run.output.substr(0, run.output.find("> tap log-in-to-watch\n"));
    EXPECT_EQ(signedOut.find("Series 2 Episode 1"), std::string::npos) << signedOut;
}

// The sample viewer has no sub-profile yet: who's watching makes the first one from the
// account's name and shows it; picking it leads home, to the featured carousel and its rails.
TEST(E2eAppSampleViewerHome, TheViewersFirstProfileIsMadeAndLeadsHome) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"viewer-home",
               {"tap log-in-to-watch", "type page.e-mail viewer@example.org",
                "type page.password sample-viewer", "tap page.continue", "screen",
                "tap sam-viewer-avatar-1-image", "wait 5", "scroll down", "scroll down"},
               {"> tap page.continue\n", "Who\u2019s watching?", "] Sam Viewer", "> screen\n", "] Sam Viewer",
                "> tap sam-viewer-avatar-1-image\n", "> wait 5\n", "] show menu", "Harbour Lights returns",
                "rail: [#] <harbour-lights-portrait>", "> scroll down\n", "New this week",
                "rail: [#] <harbour-lights>", "For the kids", "rail: ", "> scroll down\n", "Popular",
                "rail: "},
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

// ---- Relaunches: each launch is the program itself, a child process on the same state folder
// (the app's stores are made once per process, as on the device). No app runs in this process.
namespace {

const std::vector<std::string> kFamilySignIn = e2e::signIn("family@example.org", "sample-family");

std::vector<std::string> withFamilySignIn(std::vector<std::string> rest) {
    auto script = kFamilySignIn;
    script.insert(script.end(), rest.begin(), rest.end());
    return script;
}

std::filesystem::path userData(const std::filesystem::path& state) {
    return state / "services" / "user-data.sqlite";
}

// The episode's entry in the viewer's history: its progress and done flag.
struct HistoryEntry {
    long long progress = -1;
    bool done = false;
    std::size_t entries = 0; // entries of the episode, in any case
};

HistoryEntry episodeEntry(const std::filesystem::path& state, const std::string& houseNumber) {
    auto rows = e2e::query(userData(state), "SELECT progress, done FROM history WHERE kind = 'video' AND "
                                            "upper(key) = upper('" + houseNumber + "')");
    HistoryEntry entry;
    entry.entries = rows.rows.size();
    if (!rows.rows.empty()) {
        entry.progress = std::atoll(rows.rows[0][0].c_str());
        entry.done = rows.rows[0][1] == "1";
    }
    return entry;
}

// A copy of a folder's state, so each relaunch starts from the same first run.
void copyState(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The family adult plays the featured show's first episode for 20 s of the clock, sends the
// app to the background (its resume point written) and quits. Each case relaunches on a copy.
class E2eRelaunchAfterPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        first_ = std::make_unique<e2e::StateFolder>("relaunch-play");
        const e2e::Scenario scenario{
            "relaunch-play",
            withFamilySignIn({"tap fran-avatar-2-image", "wait 5", "select harbour-lights",
                              "tap highlightVideoPlayButton.button1", "wait 20", "background", "quit"}),
            {"Who\u2019s watching?", "> select harbour-lights\n", "Series 2 Episode 1", "> tap highlightVideoPlayButton.button1\n",
             "(player) 00:00 / 29:00  playing", "> wait 20\n", "(player) 00:20 / 29:00  playing", "> background\n",
             "(player) 00:20 / 29:00  paused", "> quit\n"},
            0,
            noFaults};
        auto run = e2e::launch(first_->path(), scenario.script);
        firstFaults_ = faultsOf(scenario, run);
    }
    static void TearDownTestSuite() { first_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(firstFaults_.empty()) << "the first run:\n" << firstFaults_;
        state_ = std::make_unique<e2e::StateFolder>("relaunch-again");
        copyState(first_->path(), state_->path());
    }

    static std::unique_ptr<e2e::StateFolder> first_;
    static std::string firstFaults_;
    std::unique_ptr<e2e::StateFolder> state_;
};

std::unique_ptr<e2e::StateFolder> E2eRelaunchAfterPlay::first_;
std::string E2eRelaunchAfterPlay::firstFaults_;

constexpr const char* kEpisode = "ZW1001B001S00";

TEST_F(E2eRelaunchAfterPlay, TheFirstRunLeavesTheResumePointInTheHistory) {
    auto entry = episodeEntry(state_->path(), kEpisode);
    EXPECT_EQ(entry.entries, 1u);
    EXPECT_EQ(entry.progress, 20) << "written when the app went to the background";
    EXPECT_FALSE(entry.done);
}

// The relaunched app asks who's watching (still signed in); the show page offers to resume the
// episode and its player starts at the resume point.
TEST_F(E2eRelaunchAfterPlay, ThePlayerStartsAtTheResumePoint) {
    const e2e::Scenario scenario{"relaunch-resume",
                                 {"screen", "tap fran-avatar-2-image", "wait 5", "select harbour-lights",
                                  "tap highlightVideoPlayButton.button1", "quit"},
                                 {"Who\u2019s watching?", "] Fran,Avatar 2 image", "> select harbour-lights\n",
                                  "Series 2 Episode 1", "RESUME", "> tap highlightVideoPlayButton.button1\n", "(player) 00:20 / 29:00  playing",
                                  "Harbour Lights, Series 2 Episode 1", "> quit\n"},
                                 0,
                                 noFaults};
    auto run = e2e::launch(state_->path(), scenario.script);
    EXPECT_EQ(faultsOf(scenario, run), "");
    EXPECT_EQ(run.output.find("LOG IN TO WATCH"), std::string::npos) << "no second sign-in";
    auto entry = episodeEntry(state_->path(), kEpisode);
    EXPECT_EQ(entry.entries, 1u);
    EXPECT_EQ(entry.progress, 20) << "quitting at once keeps the resume point";
}

// Home's "Continue Watching" rail offers the episode with its resume bar (20 s of 29 min);
// its card opens the show page, which plays the episode from the resume point at once.
TEST_F(E2eRelaunchAfterPlay, ContinueWatchingOffersTheEpisodeAtItsResumePoint) {
    const e2e::Scenario scenario{
        "relaunch-continue",
        {"tap fran-avatar-2-image", "wait 5", "scroll down",
         "select continue-watching.zw1001b001s00", "quit"},
        {"> scroll down\n", "] Continue Watching",
         "rail: [#] <ZW1001B001S00> · [----------] 1% · 29m · Harbour Lights · Series 2\n  Episode 1\n",
         "New this week", "> select continue-watching.zw1001b001s00\n",
         "(player) 00:20 / 29:00  playing", "Harbour Lights, Series 2 Episode 1", "> quit\n"},
        0,
        noFaults};
    auto run = e2e::launch(state_->path(), scenario.script);
    EXPECT_EQ(faultsOf(scenario, run), "");
    auto entry = episodeEntry(state_->path(), kEpisode);
    EXPECT_EQ(entry.entries, 1u) << "one entry for the episode, whatever the case of its link";
    EXPECT_EQ(entry.progress, 20) << "the card's play neither started over nor overwrote the resume point";
}

// The family account after a relaunch: signed in once, the next launch asks who's watching
// again (both profiles, no login prompt), and the adult lands on home.
TEST(E2eRelaunchFamily, WhosWatchingComesAgainThenHome) {
    e2e::StateFolder state("relaunch-family");
    const e2e::Scenario first{"relaunch-family-1",
                              withFamilySignIn({"tap fran-avatar-2-image", "wait 5", "tap mainMenuButton", "quit"}),
                              {"Who\u2019s watching?", "] Fran,Avatar 2 image", "] Kit,Avatar 5 image",
                               "> tap fran-avatar-2-image\n", "> tap mainMenuButton\n", "Tovix Kids", "> quit\n"},
                              0,
                              noFaults};
    auto one = e2e::launch(state.path(), first.script);
    ASSERT_EQ(faultsOf(first, one), "");
    const std::string tokens = "SELECT count(*) FROM tokens WHERE uid = '0a1b2c3d4e5f60718293a4b5c6d7e8f9' AND "
                               "kind = 'refresh'";
    auto before = e2e::query(userData(state.path()), tokens);
    ASSERT_EQ(before.error, "");
    ASSERT_EQ(before.rows.size(), 1u);

    const e2e::Scenario second{"relaunch-family-2",
                               {"screen", "tap fran-avatar-2-image", "wait 5", "scroll down", "quit"},
                               {"Who\u2019s watching?", "] Fran,Avatar 2 image", "] Kit,Avatar 5 image",
                                "> tap fran-avatar-2-image\n", "> wait 5\n", "] show menu", "Harbour Lights returns", "> scroll down\n",
                                "New this week", "rail: ", "Recommended for you", "rail: ", "> quit\n"},
                               0,
                               noFaults};
    auto two = e2e::launch(state.path(), second.script);
    EXPECT_EQ(faultsOf(second, two), "");
    EXPECT_EQ(two.output.find("LOG IN TO WATCH"), std::string::npos) << "the account is kept";
    EXPECT_EQ(two.output.find("Continue Watching"), std::string::npos) << "nothing watched yet";
    // The relaunched app renewed the family account's session with what it kept, no sign-in.
    auto after = e2e::query(userData(state.path()), tokens);
    ASSERT_EQ(after.rows.size(), 1u);
    EXPECT_GT(std::atoi(after.rows[0][0].c_str()), std::atoi(before.rows[0][0].c_str()));
    auto profiles = e2e::query(userData(state.path()),
                               "SELECT count(*) FROM datasets WHERE parent_uid = '0a1b2c3d4e5f60718293a4b5c6d7e8f9' "
                               "AND namespace = 'profile'");
    ASSERT_EQ(profiles.rows.size(), 1u);
    EXPECT_EQ(profiles.rows[0][0], "2") << "the account's two profiles, as the picker shows";
}


// "[#]" in an excerpt stands for any element's number and nothing else; the rest matches as written.
struct ExcerptRow {
    const char* name;
    std::vector<std::string> excerpts;
    bool found;
};
void PrintTo(const ExcerptRow& row, std::ostream* os) {
    *os << row.name;
}
class Excerpts : public ::testing::TestWithParam<ExcerptRow> {};
TEST_P(Excerpts, MatchTheOutput) {
    const e2e::Run run{0, "rail: [12] <harbour-lights>\n[3] Dismiss\nindex: [1] B [27] F\ntags: [] none\n", ""};
    const e2e::Scenario scenario{"excerpts", {}, GetParam().excerpts, 0, {}};
    EXPECT_EQ(e2e::check(scenario, run, {}).empty(), GetParam().found);
}
INSTANTIATE_TEST_SUITE_P(
    Rows, Excerpts,
    ::testing::Values(ExcerptRow{"plain", {"<harbour-lights>", "Dismiss"}, true},
                      ExcerptRow{"a_number", {"rail: [#] <harbour-lights>\n[#] Dismiss"}, true},
                      ExcerptRow{"numbers_in_a_row", {"index: [#] B [#] F\n"}, true},
                      ExcerptRow{"at_the_start", {"[#] Dismiss"}, true},
                      ExcerptRow{"written_number_still_matches", {"[3] Dismiss"}, true},
                      ExcerptRow{"not_a_number", {"index: [#]B"}, false},
                      ExcerptRow{"empty_brackets_are_no_number", {"tags: [#] none"}, false},
                      ExcerptRow{"order_kept", {"[#] Dismiss", "rail: [#]"}, false},
                      ExcerptRow{"later_match_after_a_near_one", {"[#] F\n"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
