// End-to-end roads of the browse pages (channel, category) played by the device shell in
// virtual time on the in-process services, each suite one launch of the app.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

bool appLaunchedInThisProcess = false;

// The event collector holds a screen view with this document address.
void expectTagHit(const std::string& base, const std::string& uri, std::vector<std::string>& faults) {
    auto hits = e2e::get(base, "/_hits/snowplow");
    if (!hits || hits->body.find(uri) == std::string::npos)
        faults.push_back("the event collector holds no screen view of " + uri + ": " +
                         (hits ? hits->body.substr(0, 3000) : std::string("no answer")));
}

#define SKIP_IF_THE_APP_RAN()                                                                       \
    if (appLaunchedInThisProcess)                                                                  \
    GTEST_SKIP() << "the app launches once per process: run this suite alone (ctest does)"

// The family adult at home; "tap 1" opens the main menu.
const std::vector<std::string> kFamilyAdultAtHome = {"tap 1", "type 5 family@example.org", "type 6 sample-family",
                                                     "tap 7", "tap 1", "wait 5"};

std::vector<std::string> then(std::vector<std::string> script, const std::vector<std::string>& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

void expectRun(const e2e::Scenario& scenario) {
    appLaunchedInThisProcess = true;
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    std::vector<std::string> readBack;
    e2e::StateFolder state(scenario.name);
    auto run = e2e::play(state.path(), scenario.script, [&](const std::string& base) {
        if (scenario.readBack)
            scenario.readBack(base, readBack);
    });
    shell::registerDelegateMaker(nullptr);
    auto faults = e2e::check(scenario, run, readBack);
    std::string text;
    for (const auto& f : faults)
        text += f + "\n";
    EXPECT_TRUE(faults.empty()) << text << "--- output\n" << run.output << "--- errors\n" << run.errors;
}

// The menu's "Tovix One" opens the channel page with the channel's rails; its "Harbour Lights"
// card opens the show's page; the event collector holds the channel page's screen view.
TEST(E2eChannelPage, TheMenusChannelOpensItsRailsAndACardItsShow) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"channel-page",
               then(kFamilyAdultAtHome, {"tap 1", "tap 11", "wait 5", "scroll down", "select 8", "wait 5"}),
               {"> tap 11\n", "Shows on Tovix One", "[8] <harbour-lights>", "> scroll down\n", "Latest episodes",
                "> select 8\n", "Harbour Lights", "Add to Watchlist"},
               0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   expectTagHit(base, "tovix://channel/tovix1", faults);
               }});
}

// The menu's "Drama" opens the category page: its title, then its rails.
TEST(E2eCategoryPage, TheMenusCategoryOpensItsTitleAndRails) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"category-page",
               then(kFamilyAdultAtHome, {"tap 1", "tap 15", "tap 22", "wait 5", "scroll down"}),
               {"> tap 22\n", "Drama", "Drama shows", "> scroll down\n", "Latest in Drama", "Series 1 Episode 2"},
               0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   expectTagHit(base, "tovix://category/drama", faults);
               }});
}

} // namespace
