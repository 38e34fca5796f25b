// Roads of what stands in front on the local services, each launch run as the program: the
// service message and the consent page refuse the header's buttons and the page under them,
// the open side menu refuses the page behind it (the featured card reaching from under its panel
// to under its dimmed layer too, and what it pushed wholly past the window's edge), and the menu
// cut by the window says so and scrolls to its last entries.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Application.hpp"
#include "platform/ui/Window.hpp"
#include "src/shell/ScreenRenderer.hpp"
#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace e2e_in_front {
namespace {

using e2e::then;

// Signed in by keys, the profile picked, at home.
using e2e::kFamilyAdultAtHome;
const std::vector<std::string> kNewcomerAtHome =
    e2e::then(e2e::signIn("newcomer@example.org", "sample-newcomer"), {"tap nia-newcomer-avatar-1-image", "wait 5"});

// What the run printed from the last echo of `command` on.
std::string from(const e2e::Run& run, const std::string& command) {
    auto at = run.output.rfind("> " + command + "\n");
    return at == std::string::npos ? std::string() : run.output.substr(at);
}

// A refused command ends the script (status 1) with what is in front, and opened nothing: the
// command is the last thing the run printed.
struct Refusal {
    std::string name;
    std::vector<std::string> script;
    bool serviceMessages;
    std::string error;
};
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class E2eInFront : public ::testing::TestWithParam<Refusal> {};

TEST_P(E2eInFront, WhatIsBehindRefusesAndNothingOpens) {
    const auto& road = GetParam();
    e2e::StateFolder state("in-front-" + road.name);
    auto run = e2e::launch(state.path(), road.script, road.serviceMessages);
    EXPECT_EQ(run.status, 1) << run.output << run.errors;
    const auto last = from(run, road.script.back());
    EXPECT_EQ(last, "> " + road.script.back() + "\nerror: " + road.error + "\n") << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Roads, E2eInFront,
    ::testing::Values(
        Refusal{"ServiceMessageSearch", then(kFamilyAdultAtHome, {"tap searchButton"}), true,
                "searchButton is behind the alert \"Planned maintenance\": only its actions take taps now"},
        Refusal{"ServiceMessageAccount", then(kFamilyAdultAtHome, {"tap loginButton"}), true,
                "loginButton is behind the alert \"Planned maintenance\": only its actions take taps now"},
        Refusal{"ConsentPageMenuButton", then(kNewcomerAtHome, {"tap mainMenuButton"}), false,
                "mainMenuButton is behind the browser page: close it first (back)"},
        Refusal{"ConsentPageSearch", then(kNewcomerAtHome, {"tap searchButton"}), false,
                "searchButton is behind the browser page: close it first (back)"},
        Refusal{"OpenMenuPage", then(kFamilyAdultAtHome, {"tap mainMenuButton", "tap new-this-week"}), false,
                "new-this-week is behind \"Dimmer View\", drawn over it: only what is in front takes taps now"},
        // The featured card reaches from under the menu's panel to under the dimmed layer.
        Refusal{"OpenMenuFeaturedCardWatch",
                then(kFamilyAdultAtHome, {"tap mainMenuButton", "tap harbour-lights.watch"}), false,
                "harbour-lights.watch is behind \"Dimmer View\", drawn over it: only what is in front "
                "takes taps now"},
        Refusal{"OpenMenuFeaturedCardMoreInfo",
                then(kFamilyAdultAtHome, {"tap mainMenuButton", "tap harbour-lights.more-info"}), false,
                "harbour-lights.more-info is behind \"Dimmer View\", drawn over it: only what is in "
                "front takes taps now"}),
    [](const auto& info) { return info.param.name; });

// The featured card's WATCH behind the open menu: refused, and what the screen shows afterwards is
// still home under the open menu, with no show page and no player.
TEST(E2eMenuOverTheCard, TheCardsWatchOpensNothingAndTheMenuStays) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::StateFolder state("in-front-menu-over-the-card");
    std::string after;
    auto run = e2e::playInThisProcess(
        state.path(), then(kFamilyAdultAtHome, {"tap mainMenuButton", "tap harbour-lights.watch"}),
        [&](const std::string&) {
            shell::ScreenRenderer renderer;
            after = renderer.render(platform::ui::Application::shared()->keyWindow());
        });
    EXPECT_EQ(run.status, 1) << run.output << run.errors;
    EXPECT_NE(from(run, "tap harbour-lights.watch").find("error: harbour-lights.watch is behind"),
              std::string::npos)
        << run.output;
    EXPECT_NE(after.find("] Close menu"), std::string::npos) << "the menu stays open\n" << after;
    EXPECT_NE(after.find("] Settings"), std::string::npos) << "the menu stays open\n" << after;
    EXPECT_NE(after.find("WATCH"), std::string::npos) << "home under it\n" << after;
    EXPECT_EQ(after.find("< Back"), std::string::npos) << "no show page\n" << after;
    EXPECT_EQ(after.find("(player)"), std::string::npos) << "no player\n" << after;
}

// What the open menu pushed wholly past the window's edge is behind its dimmed layer too: a
// rail's second card, the View All at the end of a scrolled rail, the watch page's second tab.
// Each is refused, nothing opens and the menu stays. A row plays the app in the suite's process
// (to read the screen after the refusal), which launches once per process: each row is an
// instantiation of its own, so CTest runs it in a process of its own.
struct PastTheEdge {
    std::string name;
    std::vector<std::string> script;
    // The element past the edge, by its key: the script's last command selects or taps it.
    std::string key;
    // What the screen shows while the menu is open over the page, and what the refused element
    // would have opened.
    std::string page;
    std::string opened;
};
void PrintTo(const PastTheEdge& r, std::ostream* os) {
    *os << r.name;
}

const std::vector<std::string> kListsAdultAtHome =
    e2e::then(e2e::signIn("lists@example.org", "sample-lists"), {"tap lee-avatar-3-image", "wait 5"});

const PastTheEdge kPastTheEdge[] = {
    {"RailCard",
     then(kFamilyAdultAtHome, {"scroll down", "tap mainMenuButton", "select new-this-week.river-town"}),
     "new-this-week.river-town", "] New this week", "Add to Watchlist"},
    {"ViewAll",
     then(kListsAdultAtHome,
          {"scroll down", "scroll continue-watching.zw1001a001s00 right",
           "scroll continue-watching.zw1002a001s00 right", "scroll continue-watching.zw1004a001s00 right",
           "scroll continue-watching.zw1006a001s00 right", "scroll continue-watching.zw1010a001s00 right",
           "tap mainMenuButton", "select continue-watching.view-all"}),
     "continue-watching.view-all", "] View All", "< Back"},
    {"WatchPageTab",
     then(kFamilyAdultAtHome, {"tap mainMenuButton", "tap menu.watchlist", "wait 1", "tap mainMenuButton",
                               "tap viewing-history"}),
     "viewing-history", "Your Watchlist is empty", "Your Viewing History"},
};

class E2eMenuOverWhatIsPastTheEdge : public ::testing::TestWithParam<PastTheEdge> {};

TEST_P(E2eMenuOverWhatIsPastTheEdge, IsRefusedNothingOpensAndTheMenuStays) {
    E2E_SKIP_IF_THE_APP_RAN();
    const auto& road = GetParam();
    e2e::StateFolder state("in-front-past-the-edge-" + road.name);
    std::string after;
    auto run = e2e::playInThisProcess(state.path(), road.script, [&](const std::string&) {
        shell::ScreenRenderer renderer;
        after = renderer.render(platform::ui::Application::shared()->keyWindow());
    });
    EXPECT_EQ(run.status, 1) << run.output << run.errors;
    EXPECT_EQ(from(run, road.script.back()),
              "> " + road.script.back() + "\nerror: " + road.key +
                  " is behind \"Dimmer View\", drawn over it: only what is in front takes taps now\n")
        << run.output;
    EXPECT_NE(after.find("] Close menu"), std::string::npos) << "the menu stays open\n" << after;
    EXPECT_NE(after.find("] Settings"), std::string::npos) << "the menu stays open\n" << after;
    EXPECT_NE(after.find(road.page), std::string::npos) << "the page under it\n" << after;
    EXPECT_EQ(after.find(road.opened), std::string::npos) << "nothing opened\n" << after;
}

INSTANTIATE_TEST_SUITE_P(RailCard, E2eMenuOverWhatIsPastTheEdge, ::testing::Values(kPastTheEdge[0]),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(ViewAll, E2eMenuOverWhatIsPastTheEdge, ::testing::Values(kPastTheEdge[1]),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(WatchPageTab, E2eMenuOverWhatIsPastTheEdge, ::testing::Values(kPastTheEdge[2]),
                         [](const auto& info) { return info.param.name; });

// Categories unfolded push the menu's last entries out of its window: the menu says how many
// follow, a scroll brings them in, and Settings opens.
TEST(E2eMenuCut, TheUnfoldedMenuSaysWhatFollowsAndScrollsToSettings) {
    e2e::StateFolder state("in-front-menu-cut");
    auto run = e2e::launch(state.path(), then(kFamilyAdultAtHome, {"tap mainMenuButton", "tap menu.categories",
                                                                   "scroll menu.drama down", "tap menu.settings", "wait 1"}));
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    const auto unfolded = from(run, "tap menu.categories");
    const auto cut = unfolded.find("-- rows 1-14 of 18, scroll down for more --");
    EXPECT_NE(cut, std::string::npos) << unfolded;
    EXPECT_EQ(unfolded.substr(0, cut).find("Settings"), std::string::npos) << "cut after Lifestyle\n" << unfolded;
    const auto scrolled = from(run, "scroll menu.drama down");
    EXPECT_NE(scrolled.find("] Settings\n"), std::string::npos) << scrolled;
    EXPECT_NE(scrolled.find("scroll up for more --"), std::string::npos) << scrolled;
    EXPECT_NE(from(run, "tap menu.settings").find("== Settings =="), std::string::npos) << run.output;
}

} // namespace
} // namespace e2e_in_front
