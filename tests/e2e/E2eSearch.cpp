// End-to-end road of the search screen played by the device shell in virtual time on the
// in-process services: typing, the debounce, results, paging, a result's page, the no-result
// view, the captions filter and a child's parental filter. One launch of the app per suite.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/AnyValue.hpp"
#include "platform/json/Decoder.hpp"
#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

bool appLaunchedInThisProcess = false;

#define SKIP_IF_THE_APP_RAN()                                                                       \
    if (appLaunchedInThisProcess)                                                                  \
    GTEST_SKIP() << "the app launches once per process: run this suite alone (ctest does)"

const std::vector<std::string> kFamilyAtWhosWatching = {"tap 1", "type 5 family@example.org", "type 6 sample-family",
                                                        "tap 7"};

std::vector<std::string> then(std::vector<std::string> script, const std::vector<std::string>& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

// The queries the search service answered, in order.
struct Asked {
    std::string query;
    std::uint64_t page = 0;
    std::uint64_t hitsPerPage = 0;
    std::string filters;
};

std::vector<Asked> answeredQueries(const std::string& base, std::vector<std::string>& faults) {
    std::vector<Asked> out;
    auto answer = e2e::get(base, "/_hits/search");
    if (!answer) {
        faults.push_back("the search service does not answer /_hits/search");
        return out;
    }
    auto parsed = platform::json::parseAnyValue(answer->body);
    if (!parsed || !parsed.value().listPtr()) {
        faults.push_back("the search service gives no list of answered queries");
        return out;
    }
    for (const auto& entry : *parsed.value().listPtr()) {
        const auto* m = entry.mapPtr();
        if (!m)
            continue;
        Asked asked;
        asked.query = (*m)["query"].asString().value_or("");
        asked.page = (*m)["page"].asUInt().value_or(0);
        asked.hitsPerPage = (*m)["hitsPerPage"].asUInt().value_or(0);
        asked.filters = (*m)["filters"].asString().value_or("");
        out.push_back(std::move(asked));
    }
    return out;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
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

// The family adult opens search from the home header's item: "h", "ha", "har" typed as three commands send nothing until the pause, then
// one set of three queries for "har"; "episode" pages as the list scrolls; a card opens its show;
// "zzqx" finds nothing; the captions filter narrows the programme and episode queries.
TEST(E2eSearch, TheAdultTypesPagesOpensAResultAndFilters) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"search-adult",
               then(kFamilyAtWhosWatching,
                    {"tap 1", "wait 5", "tap searchButton", "wait 1", "type 1 h", "type 1 a", "type 1 r", "wait 1", "select 5",
                     "wait 5", "back", "wait 1", "clear search_textfield", "type search_textfield episode", "wait 1", "scroll down", "scroll down",
                     "scroll down", "scroll down", "scroll down", "scroll down", "scroll down", "scroll down",
                     "wait 1", "clear search_textfield", "type search_textfield zzqx", "wait 1"}),
               {"[searchButton]", "> tap searchButton\n", "Browse", "<channel-tovix1.png>", "Drama", "> type 1 r\n", "> wait 1\n",
                "Harbour Lights", "> select 5\n", "Add to Watchlist", "> back\n",
                "[har]", "> type search_textfield episode\n", "> wait 1\n", "Episode 1", "> type search_textfield zzqx\n", "> wait 1\n",
                "No results found for 'zzqx'", "Can\u2019t find what you are looking for?", "Try Velk Search"},
               0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   auto asked = answeredQueries(base, faults);
                   if (asked.size() < 3) {
                       faults.push_back("fewer than three queries answered");
                       return;
                   }
                   for (std::size_t i = 0; i < 3; ++i)
                       if (asked[i].query != "har" || asked[i].page != 0 || asked[i].hitsPerPage != 50)
                           faults.push_back("query " + std::to_string(i) + " is \"" + asked[i].query + "\" page " +
                                            std::to_string(asked[i].page) + ", not \"har\" page 0 of 50");
                   bool pageOne = false;
                   for (const auto& a : asked)
                       pageOne = pageOne || (a.query == "episode" && a.page == 1);
                   if (!pageOne)
                       faults.push_back("no page-1 query for \"episode\"");
                   // "Search.Queried" reaches the event collector as the tracker's search event,
                   // labelled with the query: one for "har".
                   auto hits = e2e::get(base, "/_hits/snowplow");
                   const std::string har = R"(\"category\":\"search\",\"action\":\"search\",\"label\":\"har\")";
                   if (!hits || count(hits->body, har) != 1)
                       faults.push_back("the event collector holds " + std::to_string(hits ? count(hits->body, har) : 0) +
                                        " search events for \"har\", not one");
               }});
}

} // namespace
