// One viewer's tour through the screens in a single launch: the log-in prompt, the menu, the A–Z
// index, a show page (its watchlist button and an episode played for a minute), search from the
// index's header, the menu again to a category's collection, and the watchlist page. The
// user-data service holds the saved show and the episode's position afterwards.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eRunner.hpp"

namespace e2e_viewer_tour {
namespace {

// The family account's id at the services.
const std::string kFamilyUid = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";

TEST(E2eViewerTour, EveryScreenOpensFromWhereTheViewerMeetsItAndTheServicesKeepWhatWasDone) {
    e2e::StateFolder state("viewer-tour");
    const e2e::Scenario scenario{
        "viewer-tour",
        {// The log-in prompt at launch, then who's watching.
         "tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
         "tap page.continue", "tap fran-avatar-2-image", "wait 5",
         // The menu's "A–Z", its "Harbour Lights" row.
         "tap mainMenuButton", "tap menu.a\u2013z", "wait 5", "tap harbour-lights", "wait 5",
         // The show page: onto the watchlist, then its first episode for a minute.
         "tap watchlistButton", "wait 2", "tap highlightVideoPlayButton.button1", "wait 60",
         "tap show-player-controls", "tap closeButton", "wait 2", "back", "wait 2",
         // Search from the index's header, and back to it.
         "tap searchButton", "wait 1", "type search_textfield fault", "wait 1", "tap back", "wait 1",
         // The menu's "Drama", the "View All" card at the end of "Latest in Drama".
         "tap mainMenuButton", "tap menu.categories", "tap menu.drama", "wait 5", "scroll down",
         "scroll latest-in-drama.zw1001a002s00 right",
         "scroll latest-in-drama.zw1001a003s00 right",
         "scroll latest-in-drama.zw1001a005s00 right",
         "scroll latest-in-drama.zw1002a003s00 right", "select latest-in-drama.view-all", "wait 5",
         // The watchlist page lists the show added on its page.
         "open tovix://collection/watchlist", "tap fran-avatar-2-image", "wait 5"},
        {"] LOG IN TO WATCH", "> tap page.continue\n", "Who\u2019s watching?", "> tap fran-avatar-2-image\n",
         "> wait 5\n", "] show menu", "> tap mainMenuButton\n", "> tap menu.a\u2013z\n", "Programs A-Z",
         "] Harbour Lights\n", "> tap harbour-lights\n", "] Add to Watchlist", "> tap watchlistButton\n",
         "Remove from Watchlist", "> tap highlightVideoPlayButton.button1\n",
         "(player) 00:00 / 29:00  playing", "> wait 60\n", "(player) 01:00 / 29:00  playing", "> tap closeButton\n",
         "[----------] 3%", "> back\n", "Programs A-Z", "> tap searchButton\n", "Browse", "> wait 1\n",
         "] <fault-lines> \u00b7 <series/vector> \u00b7 8 \u00b7 Fault Lines", "> tap back\n", "] search\n",
         "Programs A-Z", "> tap menu.drama\n", "] Latest in Drama", "> select latest-in-drama.view-all\n",
         "] New Drama every week", "Latest in Drama \u00b7 See all",
         "] <ZW1001A002S00> \u00b7 29m \u00b7 Harbour Lights \u00b7 Series 1 Episode 2",
         "> open tovix://collection/watchlist\n", "] Watchlist\n",
         "] <harbour-lights> \u00b7 <series/16> \u00b7 8 \u00b7 Harbour Lights"},
        0,
        {}};
    const auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(e2e::faultsOf(scenario, run).empty()) << e2e::faultsOf(scenario, run);

    const auto userData = state.path() / "services" / "user-data.sqlite";
    const auto saved = e2e::query(userData, "SELECT key FROM saved WHERE uid = '" + kFamilyUid + "' AND namespace = 'show'");
    ASSERT_TRUE(saved.error.empty()) << saved.error;
    ASSERT_EQ(saved.rows.size(), 1u) << "the service holds one saved show";
    EXPECT_EQ(saved.rows[0][0], "1001") << "Harbour Lights, by its id";

    std::string rows;
    EXPECT_GE(e2e::historyPosition(state.path(), "ZW1001B001S00", rows), 60)
        << "the history holds the episode past the minute played\n" << rows;
}

} // namespace
} // namespace e2e_viewer_tour
