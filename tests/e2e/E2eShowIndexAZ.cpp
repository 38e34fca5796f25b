// The programme A–Z index end to end: the menu's "A–Z" on the in-process services, its tabs,
// banner and lettered table, the section index, a row to its show page, the other two lists,
// and a child's index narrowed to the children's channels; the tag collector holds one screen
// view of each list.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace e2e_show_index_az {
namespace {

// Sign-in on the login prompt, then the profile at who's watching; the menu is "tap mainMenuButton".
std::vector<std::string> familyProfile(const std::string& pick, const std::vector<std::string>& more) {
    return e2e::then(e2e::then(e2e::signIn("family@example.org", "sample-family"), {pick, "wait 5"}), more);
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

// The output with the section index on one line: which title sits next to which is the index's,
// where the width breaks the index line is the shell's.
std::string indexJoined(std::string text) {
    static const std::regex broken("(\nindex: [^\n]*)\n  \\[");
    for (auto joined = std::regex_replace(text, broken, "$1 ["); joined != text;
         joined = std::regex_replace(text, broken, "$1 ["))
        text = joined;
    return text;
}

void expectRun(const e2e::Scenario& scenario) {
    std::vector<std::string> readBack;
    e2e::StateFolder state(scenario.name);
    auto run = e2e::playInThisProcess(scenario, state.path(), readBack);
    auto shown = run;
    shown.output = indexJoined(run.output);
    auto faults = e2e::check(scenario, shown, readBack);
    EXPECT_TRUE(faults.empty()) << e2e::report(faults, run);
}

// The family adult: "A–Z" opens "Programs A-Z" with its three tabs, the banner and the index;
// "S" of the section index jumps to "Second Helpings" and "Small Wonders", whose row opens its
// page. "Closed Captions" lists the same programmes from the top; "Audio Descriptions" starts
// with the information row, then its four programmes.
TEST(E2eShowIndexAZAdult, TheMenusIndexListsJumpsOpensAndSwitchesLists) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"az-adult",
               familyProfile("tap fran-avatar-2-image",
                             {"tap mainMenuButton", "tap menu.a\u2013z", "wait 5", "tap index.s", "tap small-wonders", "wait 5",
                              "back", "wait 2", "tap closed-captions", "wait 2", "tap audio-descriptions", "wait 2"}),
               {"> tap menu.a\u2013z\n", "Harbour Lights returns", "Programs A-Z", "[#] All Programs",
                "[#] Audio Descriptions", "[#] Closed Captions",
                "index: [#] B [#] F [#] G [#] H [#] L [#] M [#] N [#] P [#] Q [#] R [#] S [#] Z\n",
                "B\n[#] Big Night\nF\n[#] Fault Lines", "> tap index.s\n", "S\n[#] Second Helpings\n[#] Small Wonders",
                "> tap small-wonders\n", "Small Wonders", "Add to Watchlist", "> back\n", "Programs A-Z",
                "> tap closed-captions\n", "Programs A-Z",
                "B\n[#] Big Night\nF\n[#] Fault Lines\nG\n[#] The Gallery Hour\nH\n[#] Harbour Lights",
                "> tap audio-descriptions\n", "index: [#] [#] F [#] H [#] M [#] S\n",
                "[#] <ADLogo> \u00b7 Audio Descriptions \u00b7 Audio Description is", "Support & FAQ -",
                "F\n[#] Fault Lines\nH\n[#] Harbour Lights\nM\n[#] Midnight Kitchen\nS\n[#] Small Wonders"},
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
               familyProfile("tap kit-avatar-5-image", {"tap mainMenuButton", "tap menu.a\u2013z", "wait 5"}),
               {"> tap menu.a\u2013z\n", "Programs A-Z", "[#] All Programs", "index: [#] P [#] Q [#] S\n",
                "P\n[#] Paper Boats\nQ\n[#] Quiz O'Clock\nS\n[#] Small Wonders\n> wait 5"},
               0,
               {}});
}

} // namespace
} // namespace e2e_show_index_az

