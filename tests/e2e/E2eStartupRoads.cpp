// End-to-end roads of the start-up and the header bar on the local services: the screen views
// of home and the show page read back from the tag collector, the profiles button's Logout and
// Switch profile, the newcomer's reconsent page, and the catalogue's service message on home.
// A suite that reads the collectors back runs the app in-process (one app per process); the
// roads across a relaunch run each launch as a child process.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace e2e_startup {
namespace {

const std::string kFamilyAccount = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";

// The family adult signed in and at home.
using e2e::kFamilyAdultAtHome;
// The newcomer signed in, its only profile chosen.
const std::vector<std::string> kNewcomerAtHome =
    e2e::then(e2e::signIn("newcomer@example.org", "sample-newcomer"), {"tap nia-newcomer-avatar-1-image", "wait 5"});

using e2e::then;

using StateReadBack = std::function<void(const std::filesystem::path& state, std::vector<std::string>& faults)>;

void expectRun(const e2e::Scenario& scenario, const StateReadBack& stateReadBack = {}) {
    e2e::appLaunchedInThisProcess = true;
    e2e::StateFolder state(scenario.name);
    std::vector<std::string> readBack;
    auto run = e2e::playInThisProcess(scenario, state.path(), readBack);
    if (stateReadBack)
        stateReadBack(state.path(), readBack);
    auto faults = e2e::check(scenario, run, readBack);
    EXPECT_TRUE(faults.empty()) << e2e::report(faults, run);
}

// The tag collector's screen views, as "<d_uri> <e_screentype>" lines.
std::vector<std::string> tagScreenViews(const std::string& base, std::vector<std::string>& faults) {
    std::vector<std::string> views;
    auto answer = e2e::get(base, "/_hits/tealium");
    if (!answer || answer->status != 200) {
        faults.push_back("no hits of the tag collector could be read");
        return views;
    }
    for (const auto& hit : nlohmann::json::parse(answer->body, nullptr, false)) {
        auto body = nlohmann::json::parse(hit.value("body", ""), nullptr, false);
        if (body.is_object() && body.value("tealium_event", "") == "screenview")
            views.push_back(body.value("d_uri", "") + " " + body.value("e_screentype", ""));
    }
    return views;
}

// The event pipeline's view events, by their content id.
std::vector<std::string> pipelineViews(const std::string& base, std::vector<std::string>& faults) {
    std::vector<std::string> views;
    auto answer = e2e::get(base, "/_hits/snowplow");
    if (!answer || answer->status != 200) {
        faults.push_back("no hits of the event pipeline could be read");
        return views;
    }
    for (const auto& hit : nlohmann::json::parse(answer->body, nullptr, false)) {
        auto body = nlohmann::json::parse(hit.value("body", ""), nullptr, false);
        if (body.is_object() && body.value("operation", "").rfind("trackViewEvent:", 0) == 0)
            views.push_back(body.value("arguments", nlohmann::json::object()).value("contentID", ""));
    }
    return views;
}

// The screen text with its wrapped lines joined again (long addresses wrap with a hanging indent).
std::string unwrapped(std::string text) {
    for (auto at = text.find("\n  "); at != std::string::npos; at = text.find("\n  ", at))
        text.erase(at, 3);
    return text;
}

std::string lines(const std::vector<std::string>& list) {
    std::string out;
    for (const auto& l : list)
        out += "  " + l + "\n";
    return out;
}

// Exactly one screen view of a screen whose line starts with prefix.
void expectOneView(const std::vector<std::string>& views, const std::string& prefix, std::vector<std::string>& faults) {
    int count = 0;
    for (const auto& v : views)
        count += v.rfind(prefix, 0) == 0 ? 1 : 0;
    if (count != 1)
        faults.push_back(std::to_string(count) + " screen views of " + prefix + " reached the tag collector:\n" +
                         lines(views));
}

// ---------------------------------------------------------------- screen views

TEST(E2eScreenViewHome, TheAdultsHomePostsOneScreenView) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"screenview-home", kFamilyAdultAtHome, {"> wait 5\n", "Harbour Lights returns"}, 0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   expectOneView(tagScreenViews(base, faults), "tovix://category/home ", faults);
                   auto views = pipelineViews(base, faults);
                   if (std::find(views.begin(), views.end(), "Home") == views.end())
                       faults.push_back("the event pipeline got no view of home:\n" + lines(views));
               }});
}

TEST(E2eScreenViewShowPage, TheShowPagePostsOneScreenView) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"screenview-show", then(kFamilyAdultAtHome, {"select harbour-lights", "wait 1"}),
               {"> select harbour-lights\n", "] < Back", "Harbour Lights", "Add to Watchlist"}, 0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   auto views = tagScreenViews(base, faults);
                   expectOneView(views, "tovix://category/home ", faults);
                   expectOneView(views, "tovix://show/harbour-lights ", faults);
               }});
}

// ---------------------------------------------------------------- the header bar

// Profiles → Logout: the hosted log-out page, its "Continue" logs out; the login prompt shows
// and the identity service holds no session of the account any more.
TEST(E2eHeaderLogout, LogoutFromTheProfilesMenuBringsBackTheLoginPrompt) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"header-logout", then(kFamilyAdultAtHome, {"tap loginButton", "tap alert.logout", "tap page.log-out", "wait 2"}),
               {"> tap loginButton\n", "Action sheet", "] Switch profile", "] Manage Velk Account", "] Logout",
                "> tap alert.logout\n", "(browser)", "#screen=logout", "(Log out)", "> tap page.log-out\n",
                "] LOG IN TO WATCH", "(toast) You have logged out"},
               0,
               {}},
              [](const std::filesystem::path& state, std::vector<std::string>& faults) {
                  std::ifstream in(state / "services" / "identity-sessions.json");
                  std::stringstream text;
                  text << in.rdbuf();
                  if (text.str().find(kFamilyAccount) != std::string::npos)
                      faults.push_back("the identity service still holds the adult's session: " + text.str());
                  if (!std::filesystem::exists(state / "services" / "identity-sessions.json"))
                      faults.push_back("the identity service keeps no sessions");
              });
}

TEST(E2eHeaderSwitchProfile, SwitchProfileOpensWhosWatching) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"header-switch",
               then(kFamilyAdultAtHome,
                    {"tap loginButton", "tap alert.switch-profile", "wait 1", "tap kit-avatar-5-image", "wait 5"}),
               {"> tap alert.switch-profile\n", "Who’s watching?", "] Fran", "] Kit", "> tap kit-avatar-5-image\n",
                "> wait 5\n", "logged in as Kit"},
               0,
               {}});
}

// ---------------------------------------------------------------- links

// An episode's web address on the product host plays the episode, as its app link does.
TEST(E2eProductWebEpisode, TheEpisodesWebAddressPlaysIt) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"web-episode",
               then(kFamilyAdultAtHome,
                    {"open https://tovix.velk.example/show/harbour-lights/video/ZW1001B001S00", "tap fran-avatar-2-image",
                     "wait 3"}),
               {"> open https://tovix.velk.example/show/harbour-lights/video/ZW1001B001S00\n", "Who’s watching?",
                "> tap fran-avatar-2-image\n", "> wait 3\n", "(player) 00:03 / 29:00  playing", "Harbour Lights, Series 2 Episode 1"},
               0,
               {}});
}

// A deep link whose action word is in mixed case plays the episode whose house number it
// carries in the catalogue's capitals (the token is signed for it), and its web address in
// mixed case resumes it where the first left off.
TEST(E2eMixedCaseLink, AMixedCaseLinkPlaysTheStreamAndResumesIt) {
    e2e::StateFolder state("mixed-case-link");
    auto run = e2e::launch(
        state.path(),
        then(kFamilyAdultAtHome,
             {"open tovix://Video/ZW1001B002S00", "tap fran-avatar-2-image", "wait 20", "tap show-player-controls",
              "tap closeButton", "wait 2", "open https://tovix.velk.example/Show/harbour-lights/VIDEO/ZW1001B002S00",
              "tap fran-avatar-2-image", "wait 1"}));
    ASSERT_EQ(run.status, 0) << run.errors;
    const auto first = run.output.substr(run.output.find("> open tovix://Video/ZW1001B002S00\n"));
    EXPECT_NE(first.find("(player) 00:20 / 29:00  playing"), std::string::npos) << run.output;
    EXPECT_NE(first.find("Harbour Lights, Series 2 Episode 2"), std::string::npos);
    const auto second = run.output.substr(run.output.rfind("> open https://tovix.velk.example/Show/"));
    const auto resumed = second.find("(player) 00:2");
    EXPECT_NE(resumed, std::string::npos) << "resumes at its point, not from the start\n" << second;
    EXPECT_EQ(second.find("(player) 00:00"), std::string::npos) << second;
    EXPECT_EQ(run.output.find("Alert"), std::string::npos) << run.output;

    // The history holds the episode under its own house number.
    auto history = e2e::query(state.path() / "services" / "user-data.sqlite",
                              "SELECT key, progress FROM history WHERE key = 'ZW1001B002S00'");
    ASSERT_TRUE(history.error.empty()) << history.error;
    ASSERT_EQ(history.rows.size(), 1u);
    EXPECT_GE(std::stoi(history.rows[0][1]), 20);
}

// ---------------------------------------------------------------- quick actions

// The last programme's quick action is the device's: after a relaunch it is still offered,
// and choosing it plays that programme again once the viewer is picked, as in the session
// that played it.
TEST(E2eQuickAction, TheLastProgrammesQuickActionPlaysItAfterARelaunch) {
    e2e::StateFolder state("quick-action");
    auto first = e2e::launch(
        state.path(), then(kFamilyAdultAtHome,
                           {"tap harbour-lights", "wait 2", "tap highlightVideoPlayButton.button1",
                            "wait 20", "tap show-player-controls", "tap closeButton", "wait 2", "shortcut vod",
                            "tap fran-avatar-2-image", "wait 3"}));
    ASSERT_EQ(first.status, 0) << first.errors;
    auto sameSession = first.output.substr(first.output.rfind("> shortcut vod\n"));
    EXPECT_NE(sameSession.find("Who’s watching?"), std::string::npos) << first.output;
    EXPECT_NE(sameSession.find("Harbour Lights, Series 2 Episode 1"), std::string::npos) << sameSession;
    EXPECT_NE(sameSession.find("playing"), std::string::npos) << sameSession;

    // What the device keeps for the app: the one vod entry and the path it opens.
    std::ifstream kept(state.path() / "app" / "quick-actions.json");
    auto items = nlohmann::json::parse(kept, nullptr, false);
    ASSERT_TRUE(items.is_array() && items.size() == 1) << items.dump();
    EXPECT_EQ(items[0].value("type", ""), "com.velk.tovix.shortcutItem.player.vod");
    EXPECT_EQ(items[0]["userInfo"].value("path", ""),
              "tovix://show/harbour-lights/video/ZW1001B001S00?play=1");

    auto second = e2e::launch(state.path(), {"help", "shortcut vod", "tap fran-avatar-2-image", "wait 3"});
    ASSERT_EQ(second.status, 0) << second.errors << second.output;
    EXPECT_NE(second.output.find("com.velk.tovix.shortcutItem.player.vod"), std::string::npos)
        << "help lists the kept quick action\n"
        << second.output;
    auto relaunched = second.output.substr(second.output.rfind("> shortcut vod\n"));
    EXPECT_NE(relaunched.find("Who’s watching?"), std::string::npos) << second.output;
    EXPECT_NE(relaunched.find("Harbour Lights, Series 2 Episode 1"), std::string::npos) << relaunched;
    EXPECT_NE(relaunched.find("playing"), std::string::npos) << relaunched;
}

// ---------------------------------------------------------------- start-up

// The newcomer must consent again: the reconsent page opens over home after the sign-in, and
// again on the next launch while it has not consented; that launch's who's watching offers a
// new profile as the first did.
TEST(E2eNewcomerReconsent, TheReconsentPageOpensAfterTheSignInAndOnARelaunch) {
    e2e::StateFolder state("newcomer-reconsent");
    auto first = e2e::launch(state.path(), kNewcomerAtHome);
    ASSERT_EQ(first.status, 0) << first.errors;
    auto home = unwrapped(first.output.substr(first.output.rfind("> wait 5\n")));
    EXPECT_NE(home.find("logged in as Nia Newcomer"), std::string::npos) << first.output;
    EXPECT_NE(home.find("#screen=incomplete-profile"), std::string::npos) << first.output;

    auto second = e2e::launch(state.path(), {"wait 5", "tap nia-newcomer-avatar-1-image", "wait 5"});
    ASSERT_EQ(second.status, 0) << second.errors;
    // Fewer than five profiles: a new one is offered on this launch too.
    auto picker = second.output.substr(0, second.output.find("> tap nia-newcomer-avatar-1-image\n"));
    EXPECT_NE(picker.find("Who’s watching?"), std::string::npos) << second.output;
    EXPECT_NE(picker.find("Create a new profile"), std::string::npos) << picker;
    auto relaunched = unwrapped(second.output.substr(second.output.rfind("> wait 5\n")));
    EXPECT_NE(relaunched.find("#screen=incomplete-profile"), std::string::npos) << second.output;
}

// The catalogue's message shows on home as an alert; once answered it does not come back on
// the next launch (it allows one showing a day).
TEST(E2eServiceMessage, HomeShowsTheServiceMessageOnceAcrossARelaunch) {
    e2e::StateFolder state("service-message");
    auto first = e2e::launch(state.path(), then(kFamilyAdultAtHome, {"tap alert.find-out-more", "wait 2"}), /*serviceMessages=*/true);
    ASSERT_EQ(first.status, 0) << first.errors;
    auto home = first.output.substr(first.output.rfind("> wait 5\n"));
    home = home.substr(0, home.find("> tap alert.find-out-more\n"));
    EXPECT_NE(home.find("+-- Alert: Planned maintenance --+"), std::string::npos) << first.output;
    EXPECT_NE(home.find("Some programmes may be briefly unavailable on Tuesday night."), std::string::npos);
    EXPECT_NE(home.find("] Find out more"), std::string::npos) << home;
    auto after = first.output.substr(first.output.rfind("> tap alert.find-out-more\n"));
    EXPECT_EQ(after.find("Planned maintenance"), std::string::npos) << after;

    auto second = e2e::launch(state.path(), {"wait 5", "tap fran-avatar-2-image", "wait 5"}, /*serviceMessages=*/true);
    ASSERT_EQ(second.status, 0) << second.errors;
    EXPECT_NE(second.output.find("Harbour Lights returns"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Planned maintenance"), std::string::npos) << second.output;
}

} // namespace
} // namespace e2e_startup
