// End-to-end roads of the browse pages (channel, category, collection, the watchlist page) played
// by the device shell in virtual time on the in-process services. The first two suites launch the
// app inside the suite (one launch per process); the others run the program as a child process,
// each launch with stores of its own.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

// The event collector holds a screen view with this document address.
void expectTagHit(const std::string& base, const std::string& uri, std::vector<std::string>& faults) {
    auto hits = e2e::get(base, "/_hits/snowplow");
    if (!hits || hits->body.find(uri) == std::string::npos)
        faults.push_back("the event collector holds no screen view of " + uri + ": " +
                         (hits ? hits->body.substr(0, 3000) : std::string("no answer")));
}

// The tag collector holds a screen view whose "d_uri" is this address.
void expectTealiumUri(const std::string& base, const std::string& uri, std::vector<std::string>& faults) {
    auto hits = e2e::get(base, "/_hits/tealium");
    const std::string field = "\\\"d_uri\\\":\\\"" + uri + "\\\"";
    if (!hits || hits->body.find(field) == std::string::npos)
        faults.push_back("the tag collector holds no screen view with d_uri " + uri + ": " +
                         (hits ? hits->body.substr(0, 3000) : std::string("no answer")));
}

// The family adult at home; "tap mainMenuButton" opens the main menu.
using e2e::kFamilyAdultAtHome;

using e2e::then;

void expectRun(const e2e::Scenario& scenario) {
    e2e::appLaunchedInThisProcess = true;
    std::vector<std::string> readBack;
    e2e::StateFolder state(scenario.name);
    auto run = e2e::playInThisProcess(scenario, state.path(), readBack);
    auto faults = e2e::check(scenario, run, readBack);
    EXPECT_TRUE(faults.empty()) << e2e::report(faults, run);
}

// The menu's "Tovix One" opens the channel page with the channel's rails (its featured rail is
// the carousel, drawn without the rail's title); its "Harbour Lights" card opens the show's page;
// the event and tag collectors hold the channel page's screen view.
TEST(E2eChannelPage, TheMenusChannelOpensItsRailsAndACardItsShow) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"channel-page",
               // A poster card whose only words are its episode count is keyed by its programme's
               // picture.
               then(kFamilyAdultAtHome, {"tap mainMenuButton", "tap menu.tovix-one", "wait 5", "scroll down",
                                         "select shows-on-tovix-one.harbour-lights", "wait 5"}),
               {"> tap menu.tovix-one\n", "<Plus> \u00b7 Live \u00b7", "Shows on Tovix One",
                "\nrail: [", "] <harbour-lights> \u00b7 <series/16> \u00b7 8 | [", "] <big-night>", "> scroll down\n",
                "Latest episodes", "Live now", "> select shows-on-tovix-one.harbour-lights\n", "Harbour Lights", "Add to Watchlist"},
               0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   expectTagHit(base, "tovix://channel/tovix1", faults);
                   expectTealiumUri(base, "tovix://channel/tovix1", faults);
               }});
}

// The menu's "Drama" opens the category page: its title, then its rails.
TEST(E2eCategoryPage, TheMenusCategoryOpensItsTitleAndRails) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"category-page",
               then(kFamilyAdultAtHome, {"tap mainMenuButton", "tap menu.categories", "tap menu.drama", "wait 5", "scroll down"}),
               {"> tap menu.drama\n", "Drama", "Drama shows", "> scroll down\n", "Latest in Drama", "Series 1 Episode 2"},
               0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   expectTagHit(base, "tovix://category/drama", faults);
                   expectTealiumUri(base, "tovix://category/drama", faults);
               }});
}

// The part of the output from the line of the command (its last run when asked) up to the next
// occurrence of `until`, or to the end.
std::string segment(const std::string& output, const std::string& from, const std::string& until = {},
                    bool last = false) {
    const auto start = last ? output.rfind(from) : output.find(from);
    if (start == std::string::npos)
        return {};
    const auto end = until.empty() ? std::string::npos : output.find(until, start + from.size());
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The "Latest in Drama" rail scrolled to its end, where its "View All" card is.
const std::vector<std::string> kDramaRailToViewAll = {
    "tap mainMenuButton", "tap menu.categories", "tap menu.drama", "wait 5", "scroll down",
    "scroll latest-in-drama.zw1001a002s00 right",
    "scroll latest-in-drama.zw1001a003s00 right",
    "scroll latest-in-drama.zw1001a005s00 right",
    "scroll latest-in-drama.zw1002a003s00 right"};
const std::string kViewAll = "latest-in-drama.view-all";

// "Drama" -> "View All" of "Latest in Drama": the collection page with the alert, the banner,
// the heading's "See all" and the eight episodes. The alert dismissed, back and "View All"
// again: the page comes back without it.
TEST(E2eCollectionPage, ViewAllOpensTheCollectionAndADismissedAlertStaysAway) {
    e2e::StateFolder state("collection-page");
    const e2e::Scenario scenario{
        "collection-page",
        then(then(kFamilyAdultAtHome, kDramaRailToViewAll),
             {"select " + kViewAll, "wait 5", "scroll down", "scroll up", "tap harbour-lights-returns.more-details",
              "tap harbour-lights-returns.dismiss", "back", "select " + kViewAll, "wait 5"}),
        {"] View All", "> select " + kViewAll + "\n", "] < Back", "] Harbour Lights returns", "] More details",
         "] New Drama every week", "Latest in Drama \u00b7 See all", "] See all",
         "] <ZW1001A002S00> \u00b7 29m \u00b7 Harbour Lights \u00b7 Series 1 Episode 2", "> scroll down\n",
         "] <ZW1002A005S00> \u00b7 29m \u00b7 River Town \u00b7 Series 1 Episode 5",
         "> tap harbour-lights-returns.more-details\n", "Series 2 of Harbour", "] Dismiss",
         "> tap harbour-lights-returns.dismiss\n", "] search\n[", "] New Drama every week", "> back\n",
         "] Latest in Drama", "] View All", "> select " + kViewAll + "\n", "] search\n[", "] New Drama every week",
         "] Latest in Drama \u00b7 See all", "] <ZW1001A002S00>"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    const auto page = segment(run.output, "> scroll down\n", "> scroll up\n", true);
    std::size_t episodes = 0;
    for (auto at = page.find("<ZW100"); at != std::string::npos; at = page.find("<ZW100", at + 1))
        ++episodes;
    EXPECT_EQ(episodes, 8u) << "the collection's rows, scrolled to its end\n" << page;
    const auto dismissed = segment(run.output, "> tap harbour-lights-returns.dismiss\n", "> back\n");
    EXPECT_EQ(dismissed.find("Harbour Lights returns"), std::string::npos) << dismissed;
    const auto again = segment(run.output, "> select " + kViewAll + "\n", "", true);
    EXPECT_EQ(again.find("Harbour Lights returns"), std::string::npos) << "a dismissed alert stays away\n" << again;
}

// "From the archive" (a collection on no page) has a link with a title and no address: its
// heading keeps the "Coming soon" button, whose tap goes nowhere and says so; the page stays.
TEST(E2eCollectionPage, ATitledLinkWithoutAnAddressKeepsItsHeadingButton) {
    e2e::StateFolder state("collection-link-without-address");
    const e2e::Scenario scenario{
        "collection-link-without-address",
        then(kFamilyAdultAtHome,
             {"open tovix://collection/900", "tap fran-avatar-2-image", "wait 5", "tap from-the-archive.see-all",
              "alert OK", "screen"}),
        {"> open tovix://collection/900\n", "> wait 5\n", "] From the archive \u00b7 Coming soon\n",
         "] Coming soon\n", "] <fault-lines>", "> tap from-the-archive.see-all\n", "Alert: Loading Error",
         "> alert OK\n", "] From the archive", "] Coming soon\n"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
}

// A show put on the watchlist is listed by `open tovix://collection/watchlist`; taken off on its
// page (opened from the list), the list reloads on the way back and no longer holds it, nor does
// the service.
TEST(E2eWatchlistPage, TheDeepLinkedWatchlistListsAnAddedShowAndDropsItOnceRemoved) {
    e2e::StateFolder state("watchlist-page");
    const e2e::Scenario scenario{
        "watchlist-page",
        then(kFamilyAdultAtHome,
             {"open tovix://show/harbour-lights", "tap fran-avatar-2-image", "wait 5", "tap watchlistButton", "wait 5",
              "open tovix://collection/watchlist", "tap fran-avatar-2-image", "wait 5", "select harbour-lights",
              "wait 5", "tap watchlistButton", "wait 5", "back", "wait 5"}),
        {"> open tovix://show/harbour-lights\n", "] Add to Watchlist", "> tap watchlistButton\n",
         "] Remove from Watchlist", "> open tovix://collection/watchlist\n", "> wait 5\n", "] show menu",
         "] Watchlist\n", "] <harbour-lights> \u00b7 <series/16> \u00b7 8 \u00b7 Harbour Lights",
         "> select harbour-lights\n", "] < Back", "] Remove from Watchlist", "> tap watchlistButton\n",
         "] Add to Watchlist", "> back\n", "] Watchlist\n"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    const auto back = segment(run.output, "> back\n");
    EXPECT_EQ(back.find("harbour-lights"), std::string::npos) << "the removed show is gone\n" << back;
    auto rows = e2e::query(state.path() / "services" / "user-data.sqlite",
                           "SELECT key FROM saved WHERE uid = '0a1b2c3d4e5f60718293a4b5c6d7e8f9' AND namespace = 'show'");
    EXPECT_TRUE(rows.error.empty()) << rows.error;
    EXPECT_TRUE(rows.rows.empty()) << "the service still holds a saved show";
}

// The child Kit lands on "Tovix Kids": only the children's shows. An episode played for a minute
// and the player closed, back on the channel page its "Continue Watching" rail holds it; a deep
// link to the adults' channel changes nothing.
TEST(E2eChildChannelPage, TheChildsChannelHoldsOnlyChildrensShowsAndWhatTheChildWatched) {
    e2e::StateFolder state("child-channel");
    const e2e::Scenario scenario{
        "child-channel",
        {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
         "tap page.continue", "tap kit-avatar-5-image", "wait 5", "scroll down", "scroll down",
         "select latest-episodes.zw1006a001s00", "wait 2",
         "tap zw1006a001s00.watch", "wait 62", "tap show-player-controls",
         "tap closeButton", "wait 2", "back", "wait 5", "scroll up", "open tovix://channel/tovix1",
         "tap kit-avatar-5-image", "wait 5"},
        {"] Kit,Avatar 5 image", "> tap kit-avatar-5-image\n", "<Plus> \u00b7 Live \u00b7",
         "Shows on Tovix Kids", "\nrail: [", "] <small-wonders> \u00b7 <series/16> \u00b7 8 | [", "] <quiz-o-clock>",
         "] <paper-boats>", "Recommended for you", "Small Wonders", "Quiz O'Clock", "Paper Boats", "Latest episodes",
         "Live now", "> select latest-episodes.zw1006a001s00\n",
         "Small Wonders \u00b7 Add to Watchlist",
         "> tap zw1006a001s00.watch\n",
         "(player) 01:02 / 29:00  playing", "> tap closeButton\n", "> back\n", "Shows on Tovix Kids",
         "> scroll up\n", "] Continue Watching",
         "<ZW1006A001S00> \u00b7 [----------] 4% \u00b7 29m \u00b7 Small Wonders", "> open tovix://channel/tovix1\n",
         "> tap kit-avatar-5-image\n", "<Plus> \u00b7 Live \u00b7", "Continue Watching", "Shows on Tovix Kids"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    const auto landing = segment(run.output, "> tap kit-avatar-5-image\n",
                                 "> select latest-episodes.zw1006a001s00\n");
    const auto linked = segment(run.output, "> open tovix://channel/tovix1\n");
    for (const char* adult : {"harbour-lights", "river-town", "midnight-kitchen", "Tovix One"}) {
        EXPECT_EQ(landing.find(adult), std::string::npos) << adult << " on the child's channel\n" << landing;
        EXPECT_EQ(linked.find(adult), std::string::npos) << adult << " after the deep link\n" << linked;
    }
}

} // namespace
