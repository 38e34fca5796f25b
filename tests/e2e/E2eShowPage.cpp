// End-to-end runs of the show page: its sections after each series choice, an episode's details
// and the sample a viewer reads there (series names, extras' titles, More Like This without the
// show itself).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eRunner.hpp"

namespace e2eshowpage {
namespace {

// Signed in on the family account, the adult's home, then the first rail's show.
const std::vector<std::string> kFamilyAdultOnTheShow = {"tap page.continue", "tap fran-avatar-2-image", "wait 5",
                                                        "select harbour-lights"};

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// The screen printed by the last "screen" command.
std::string lastScreen(const std::string& output) {
    auto at = output.rfind("> screen\n");
    return at == std::string::npos ? std::string() : output.substr(at);
}

std::vector<std::string> signedIn(std::vector<std::string> more) {
    std::vector<std::string> script = {"tap log-in-to-watch", "type page.e-mail family@example.org",
                                       "type page.password sample-family"};
    script.insert(script.end(), kFamilyAdultOnTheShow.begin(), kFamilyAdultOnTheShow.end());
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines)
        text += l + "\n";
    return text;
}

// Each series choice lists its own episodes under its name and the show's extras once, with
// their titles; More Like This never offers the show itself.
TEST(E2eShowPage, EachSeriesChoiceShowsItsEpisodesAndTheExtrasOnce) {
    e2e::StateFolder state("show-page-series");
    const auto run = e2e::launch(state.path(),
                                 signedIn({"tap seriesHeader_episodes.button1", "tap alert.series-1", "wait 1", "scroll down", "scroll down", "screen"}));
    ASSERT_EQ(run.status, 0) << run.errors;
    e2e::Scenario scenario{"show-page-series",
                           {},
                           {"] Series 2 · <dropdown/32>", "Select a series", "] Series 1", "> tap alert.series-1\n",
                            "Series 1 · <dropdown/32>", "Series 1 Episode 5", "Extras", "Trailer",
                            "Behind the scenes", "More Like This", "River Town"},
                           0,
                           {}};
    auto faults = e2e::check(scenario, run, {});
    EXPECT_TRUE(faults.empty()) << joined(faults) << "--- output\n" << run.output;
    const auto screen = lastScreen(run.output);
    EXPECT_EQ(count(screen, "<ZW1001X001S00>"), 1u) << screen;
    EXPECT_EQ(count(screen, "<ZW1001X002S00>"), 1u) << screen;
    EXPECT_EQ(screen.find("<harbour-lights> · <series/16>"), std::string::npos) << "the show recommends itself";
}

// The lines of the episode row shown as the row with that house number, its wrapped lines
// joined again.
std::string rowOf(const std::string& screen, const std::string& houseNumber) {
    const auto at = screen.find("] <" + houseNumber + "> · <play_filled/vector>");
    if (at == std::string::npos)
        return {};
    const auto end = screen.find("\n[", at);
    std::string row = screen.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (auto wrap = row.find("\n  "); wrap != std::string::npos; wrap = row.find("\n  ", wrap))
        row.replace(wrap, 3, " ");
    return row;
}

// "more details" on an episode row opens its synopsis; the same button, now "hide details" (its
// key stays), closes it again.
TEST(E2eShowPageDetails, MoreDetailsShowsTheEpisodesSynopsis) {
    e2e::StateFolder state("show-page-details");
    const auto run = e2e::launch(state.path(), signedIn({"tap zw1001b001s00.more-details", "screen", "tap zw1001b001s00.more-details", "screen"}));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string synopsis = "A fishing town keeps its secrets. In episode 1 of series 2, nothing is quite as it seems.";
    const auto opened = run.output.substr(0, run.output.rfind("> screen\n"));
    const auto openedRow = rowOf(opened.substr(opened.rfind("> screen\n")), "ZW1001B001S00");
    EXPECT_NE(openedRow.find(synopsis), std::string::npos) << openedRow;
    EXPECT_NE(openedRow.find("hide details"), std::string::npos) << openedRow;
    const auto closedRow = rowOf(lastScreen(run.output), "ZW1001B001S00");
    EXPECT_EQ(closedRow.find(synopsis), std::string::npos) << closedRow;
    EXPECT_NE(closedRow.find("more details"), std::string::npos) << closedRow;
}

// The product alert starts collapsed on home; its "Dismiss" is there all the same: one tap
// removes it, from the show page too, and the settings store keeps its id across a relaunch.
TEST(E2ePageAlert, ACollapsedAlertIsDismissedAndStaysDismissed) {
    e2e::StateFolder state("collapsed-alert");
    const auto run = e2e::launch(state.path(), {"tap log-in-to-watch", "type page.e-mail family@example.org",
                                                "type page.password sample-family", "tap page.continue",
                                                "tap fran-avatar-2-image", "wait 5", "screen", "tap dismiss", "wait 1",
                                                "select harbour-lights", "wait 2", "screen"});
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    e2e::Scenario scenario{"collapsed-alert",
                           {},
                           {"> screen\n", "Harbour Lights returns\n<chevron_down/24>\n[", "] More details\n[", "] Dismiss",
                            "> tap dismiss\n", "> select harbour-lights\n", "Add to Watchlist"},
                           0,
                           {}};
    auto faults = e2e::check(scenario, run, {});
    EXPECT_TRUE(faults.empty()) << joined(faults) << "--- output\n" << run.output;
    const auto afterTap = run.output.substr(run.output.find("> tap dismiss\n"));
    EXPECT_EQ(afterTap.find("Harbour Lights returns"), std::string::npos) << afterTap;
    auto stored = e2e::query(state.path() / "app" / "defaults.sqlite",
                             "SELECT value FROM defaults WHERE key = 'dismissedProductAlertIds'");
    ASSERT_EQ(stored.rows.size(), 1u) << stored.error;
    EXPECT_NE(stored.rows[0][0].find('7'), std::string::npos) << stored.rows[0][0];

    // The alert's row gone, the featured rail is the first section. After a relaunch neither
    // home nor the show page offers the alert again.
    const auto again = e2e::launch(state.path(), {"tap fran-avatar-2-image", "wait 5", "screen",
                                                  "select harbour-lights", "wait 2", "screen"});
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_NE(again.output.find("Add to Watchlist"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("Harbour Lights returns"), std::string::npos) << again.output;
}

} // namespace
} // namespace e2eshowpage
