// The programme A–Z index end to end: the menu's "A–Z" on the in-process services, its tabs,
// banner and lettered table, the section index, a row to its show page, the other two lists,
// and a child's index narrowed to the children's channels; the tag collector holds one screen
// view of each list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace e2e_show_index_az {
namespace {

// Sign-in on the login prompt, then the profile at who's watching; the menu is "tap 1".
std::vector<std::string> familyProfile(const std::string& pick, const std::vector<std::string>& more) {
    std::vector<std::string> script{"tap 1", "type page.e-mail family@example.org", "type page.password sample-family", "tap 7", pick,
                                    "wait 5"};
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

void expectScreenViews(const std::string& base, const std::vector<std::string>& uris, std::vector<std::string>& faults) {
    auto hits = e2e::get(base, "/_hits/tealium");
    for (const auto& uri : uris) {
        const std::string field = "\\\"d_uri\\\":\\\"" + uri + "\\\"";
        if (!hits || hits->body.find(field) == std::string::npos)
            faults.push_back("the tag collector holds no screen view with d_uri " + uri + ": " +
                             (hits ? hits->body.substr(0, 3000) : std::string("no answer")));
    }
}

void expectRun(const e2e::Scenario& scenario) {
    std::vector<std::string> readBack;
    e2e::StateFolder state(scenario.name);
    auto run = e2e::playInThisProcess(scenario, state.path(), readBack);
    auto faults = e2e::check(scenario, run, readBack);
    EXPECT_TRUE(faults.empty()) << e2e::report(faults, run);
}

// The family adult: "A–Z" opens "Programs A-Z" with its three tabs, the banner and the index;
// "S" of the section index jumps to "Second Helpings" and "Small Wonders", whose row opens its
// page. "Closed Captions" lists the same programmes from the top; "Audio Descriptions" starts
// with the information row, then its four programmes.
TEST(E2eShowIndexAZAdult, TheMenusIndexListsJumpsOpensAndSwitchesLists) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"az-adult",
               familyProfile("tap 1", {"tap 1", "tap a\u2013z", "wait 5", "tap 17", "tap small-wonders", "wait 5", "back", "wait 2",
                                       "tap closed-captions", "wait 2", "tap audio-descriptions", "wait 2"}),
               {"> tap a\u2013z\n", "Harbour Lights returns", "Programs A-Z", "[4] All Programs", "[5] Audio Descriptions",
                "[6] Closed Captions",
                "index: [7] B [8] F [9] G [10] H [11] L [12] M [13] N [14] P [15] Q [16] R [17] S\n  [18] Z",
                "B\n[19] Big Night\nF\n[20] Fault Lines", "> tap 17\n", "S\n[31] Second Helpings\n[32] Small Wonders",
                "> tap small-wonders\n", "Small Wonders", "Add to Watchlist", "> back\n", "Programs A-Z", "> tap closed-captions\n",
                "Programs A-Z", "B\n[19] Big Night\nF\n[20] Fault Lines\nG\n[21] The Gallery Hour\nH\n[22] Harbour Lights",
                "> tap audio-descriptions\n", "index: [55] [8] F [10] H [12] M [17] S",
                "[56] <ADLogo> \u00b7 Audio Descriptions \u00b7 Audio Description is an audio track that", "Support & FAQ -",
                "F\n[20] Fault Lines\nH\n[22] Harbour Lights\nM\n[24] Midnight Kitchen\nS\n[32] Small Wonders"},
               0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   expectScreenViews(base, {"app://screen/shows", "app://screen/shows-cc", "app://screen/shows-ad"},
                                     faults);
               }});
}

// Kit, the family's child: the index holds only the children's channels' programmes, and no
// banner: the index's alert leads to Harbour Lights, outside the children's channels.
TEST(E2eShowIndexAZChild, AChildsIndexListsOnlyTheChildrensProgrammes) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"az-child",
               familyProfile("tap 2", {"tap 1", "tap a\u2013z", "wait 5"}),
               {"> tap a\u2013z\n", "Programs A-Z", "[2] All Programs", "index: [5] P [6] Q [7] S",
                "P\n[8] Paper Boats\nQ\n[9] Quiz O'Clock\nS\n[10] Small Wonders\n> wait 5"},
               0,
               {}});
}

} // namespace
} // namespace e2e_show_index_az

