// End-to-end road of the search screen played by the device shell in virtual time on the
// in-process services: typing, the debounce, results, paging, a result's page, the no-result
// view, the captions filter and a child's parental filter. One launch of the app per suite.
#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/AnyValue.hpp"
#include "platform/json/Decoder.hpp"
#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

const std::vector<std::string> kFamilyAtWhosWatching = e2e::signIn("family@example.org", "sample-family");

using e2e::then;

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

using OutputCheck = std::function<void(const std::string& output, std::vector<std::string>& faults)>;

void expectRun(const e2e::Scenario& scenario, const OutputCheck& outputCheck = {}) {
    e2e::appLaunchedInThisProcess = true;
    std::vector<std::string> readBack;
    e2e::StateFolder state(scenario.name);
    auto run = e2e::playInThisProcess(scenario, state.path(), readBack);
    auto faults = e2e::check(scenario, run, readBack);
    if (outputCheck)
        outputCheck(run.output, faults);
    EXPECT_TRUE(faults.empty()) << e2e::report(faults, run);
}

// The screen the shell drew after a command: the output from "> command" to the next command.
std::string screenAfter(const std::string& output, const std::string& command) {
    const std::string mark = "> " + command + "\n";
    auto at = output.find(mark);
    if (at == std::string::npos)
        return {};
    at += mark.size();
    auto next = output.find("\n> ", at);
    return output.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// The family adult opens search from the home header's item: the browse page's "Drama" opens
// its category page without the search item; "h", "ha", "har" typed as three commands send
// nothing until the pause, then one set of three queries for "har"; a card opens its show
// without the search item; "episode" pages as the list scrolls; "zzqx" finds nothing; the
// captions filter narrows the programme and episode queries and drops the uncaptioned episodes.
TEST(E2eSearch, TheAdultBrowsesTypesPagesOpensAResultAndFilters) {
    E2E_SKIP_IF_THE_APP_RAN();
    const auto script = then(
        kFamilyAtWhosWatching,
        {"tap fran-avatar-2-image", "wait 5", "tap searchButton", "wait 1", "tap drama", "wait 5", "back", "wait 1",
         "type search_textfield h", "type search_textfield a", "type search_textfield r", "wait 1",
         "select harbour-lights", "wait 5", "back", "wait 1",
         "clear search_textfield", "type search_textfield episode", "wait 1", "scroll down", "scroll down",
         "scroll down", "scroll down", "scroll down", "scroll down", "scroll down", "scroll down", "wait 1",
         "clear search_textfield", "type search_textfield zzqx", "wait 1", "clear search_textfield",
         "type search_textfield fault", "wait 1", "tap programs-episodes.episodes", "wait 1", "tap filter", "wait 1",
         "tap closed-captions", "tap apply-filters", "wait 1"});
    const e2e::Scenario scenario{
        "search-adult",
        script,
        {"] search", "> tap searchButton\n", "Browse", "] Tovix One\n", "Drama", "> tap drama\n",
         "Drama shows", "> back\n", "> type search_textfield r\n", "> wait 1\n", "Harbour Lights", "> select harbour-lights\n",
         "Add to Watchlist", "> back\n", "[har]", "> type search_textfield episode\n", "> wait 1\n", "Episode 1",
         "> type search_textfield zzqx\n", "> wait 1\n", "No results found for 'zzqx'",
         "Can\u2019t find what you are looking for?", "Try Velk Search", "> tap programs-episodes.episodes\n",
         "Fault Lines, Series 2 Episode 1", "> tap filter\n", "Filter by", "Not Selected, Closed Captions, 2 of 2",
         "> tap closed-captions\n", "Selected, Closed Captions, 2 of 2", "> tap apply-filters\n",
         "Fault Lines, Episode 1",
         "Filter, 1 filters applied"},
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
            // The last full search, filtered: the programme and episode queries carry the
            // captions facet, the category and channel query does not.
            std::size_t captioned = 0, plain = 0;
            for (std::size_t i = asked.size() - std::min<std::size_t>(asked.size(), 3); i < asked.size(); ++i) {
                if (asked[i].query != "fault")
                    faults.push_back("a last query for \"" + asked[i].query + "\", not \"fault\"");
                if (asked[i].filters.find(R"(captions:"true")") != std::string::npos)
                    ++captioned;
                else
                    ++plain;
            }
            if (captioned != 2 || plain != 1)
                faults.push_back("the filtered search carries captions:\"true\" in " + std::to_string(captioned) +
                                 " queries, not the programme and episode ones");
            // "Search.Queried" reaches the event collector as the tracker's search event,
            // labelled with the query: one for "har".
            auto hits = e2e::get(base, "/_hits/snowplow");
            const std::string har = R"(\"category\":\"search\",\"action\":\"search\",\"label\":\"har\")";
            if (!hits || count(hits->body, har) != 1)
                faults.push_back("the event collector holds " + std::to_string(hits ? count(hits->body, har) : 0) +
                                 " search events for \"har\", not one");
        }};
    expectRun(scenario, [](const std::string& output, std::vector<std::string>& faults) {
        // Pages opened from search show no search item (the header's "[N] search").
        const auto searchItem = [](const std::string& screen) {
            return screen.find("] search\n") != std::string::npos || screen.find("] search  ") != std::string::npos;
        };
        const auto category = screenAfter(output, "tap drama");
        if (category.find("Drama shows") == std::string::npos || searchItem(category))
            faults.push_back("the category page opened from browse is missing or shows the search item:\n" + category);
        const auto show = screenAfter(output, "select harbour-lights");
        if (show.find("Add to Watchlist") == std::string::npos || searchItem(show))
            faults.push_back("the show page opened from search is missing or shows the search item:\n" + show);
        // Fault Lines' second series has no captions: its episodes go with the filter.
        const auto unfiltered = count(screenAfter(output, "tap programs-episodes.episodes"), "Fault Lines, Series 2");
        const auto filtered = screenAfter(output, "tap apply-filters");
        if (unfiltered == 0 || count(filtered, "Fault Lines, Series 2") != 0 ||
            count(filtered, "Fault Lines, Episode") == 0)
            faults.push_back("the captions filter leaves " + std::to_string(count(filtered, "Fault Lines, Series 2")) +
                             " uncaptioned episodes of " + std::to_string(unfiltered) + ":\n" + filtered);
    });
}

// Search hides the header bar; leaving it by the back gesture gives the bar back to the page it
// came from: home, a channel page and a category page each have their menu, profiles and
// search buttons again.
TEST(E2eSearchHeaderBar, EachPageHasItsBarBackAfterSearch) {
    E2E_SKIP_IF_THE_APP_RAN();
    const std::vector<std::string> roundTrip = {"tap searchButton", "wait 1", "back", "wait 1"};
    auto script = then(kFamilyAtWhosWatching, {"tap fran-avatar-2-image", "wait 5"});
    script = then(script, roundTrip);
    script = then(script, {"tap mainMenuButton", "tap menu.tovix-one", "wait 5"});
    script = then(script, roundTrip);
    script = then(script, {"tap mainMenuButton", "tap menu.categories", "tap menu.drama", "wait 5"});
    script = then(script, roundTrip);
    expectRun({"search-header-bar",
               script,
               {"> tap menu.tovix-one\n", "Shows on Tovix One", "> tap menu.drama\n", "Drama shows"},
               0,
               {}},
              [](const std::string& output, std::vector<std::string>& faults) {
                  std::size_t backs = 0;
                  for (auto at = output.find("> back\n"); at != std::string::npos;
                       at = output.find("> back\n", at + 1)) {
                      ++backs;
                      const auto screen = output.substr(at, output.find("\n> ", at + 1) - at);
                      for (const char* part : {"show menu", "] my account", "] search"})
                          if (screen.find(part) == std::string::npos)
                              faults.push_back("back from search " + std::to_string(backs) +
                                               " lands without " + part + ":\n" + screen);
                  }
                  if (backs != 3)
                      faults.push_back("expected three returns from search, saw " + std::to_string(backs));
              });
}

// Kit opens search by its address: "small" finds only the children's shows (River Town, whose
// synopsis says "small", is not among them), every query carrying the parental channel filter.
TEST(E2eSearchChild, KitFindsOnlyTheChildrensShows) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"search-child",
               then(kFamilyAtWhosWatching,
                    {"tap kit-avatar-5-image", "wait 5", "open tovix://search", "wait 1", "type search_textfield small",
                     "wait 1"}),
               {"logged in as Kit", "> open tovix://search\n", "Browse", "] Tovix Kids\n",
                "> type search_textfield small\n", "> wait 1\n", "Small Wonders", "Paper Boats"},
               0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   auto asked = answeredQueries(base, faults);
                   if (asked.size() != 3)
                       faults.push_back(std::to_string(asked.size()) + " queries answered, not three");
                   for (const auto& a : asked)
                       if (a.query != "small" || a.filters.find(R"(tags:"velk4kids")") == std::string::npos)
                           faults.push_back("a query \"" + a.query + "\" without the parental filter: " + a.filters);
               }},
              [](const std::string& output, std::vector<std::string>& faults) {
                  if (output.find("River Town") != std::string::npos)
                      faults.push_back("Kit's search shows a show of the grown-ups' channels");
              });
}

// A search of only spaces is sent as typed and answered as the empty query: every category and
// channel, every programme. No row leads nowhere: each category and channel row opens its page,
// a programme opens its show, an episode opens its show with that episode as the main video.
TEST(E2eSearchBlank, EveryRowOfASearchOfOnlySpacesOpensAScreen) {
    E2E_SKIP_IF_THE_APP_RAN();
    // The categories and channels row, and each of its buttons by what it opens.
    const std::string row = "categories-and-channels.";
    const std::vector<std::pair<std::string, std::string>> rows = {
        {row + "category-arts-culture", "Arts & Culture shows"},
        {row + "category-comedy", "Comedy shows"},
        {row + "category-documentary", "Documentary shows"},
        {row + "category-drama", "Drama shows"},
        {row + "category-lifestyle", "Lifestyle shows"},
        {row + "category-news", "News shows"},
        {row + "channel-tovix-kids", "Shows on Tovix Kids"},
        {row + "channel-tovix-news", "Shows on Tovix News"},
        {row + "channel-tovix-one", "Shows on Tovix One"},
        {row + "channel-tovix-two", "Shows on Tovix Two"},
        {row + "channel-zinnet", "Shows on Zinnet"}};
    auto script = then(kFamilyAtWhosWatching, {"tap fran-avatar-2-image", "wait 5", "tap searchButton", "wait 1",
                                               "type search_textfield \"   \"", "wait 1"});
    for (const auto& [key, page] : rows)
        script = then(script, {"tap " + key, "wait 5", "back", "wait 1"});
    const std::string episode = "zw1004a001s00";
    script = then(script, {"select big-night", "wait 5", "back", "wait 1", "tap programs-episodes.episodes", "wait 1",
                           "select " + episode, "wait 5"});
    expectRun({"search-blank",
               script,
               {"> wait 1\n[", "] Arts & Culture \u00b7 Comedy", "] category: Arts & Culture", "] channel: Zinnet",
                "] <big-night>", "> select big-night\n", "Big Night \u00b7 Add to Watchlist",
                "> tap programs-episodes.episodes\n", "] <ZW1004A001S00> \u00b7 29m \u00b7 Big Night",
                "> select " + episode + "\n", "] <ZW1004A001S00> \u00b7 Series 1 Episode 1"},
               0,
               [](const std::string& base, std::vector<std::string>& faults) {
                   auto asked = answeredQueries(base, faults);
                   const auto blank = std::count_if(asked.begin(), asked.end(), [](const Asked& a) { return a.query == "   "; });
                   if (blank != 3)
                       faults.push_back(std::to_string(blank) + " queries of three spaces answered, not three");
               }},
              [&rows](const std::string& output, std::vector<std::string>& faults) {
                  // The answer replaces the browse page: the categories and channels row comes first.
                  static const std::regex first("> wait 1\n\\[\\d+\\] Arts & Culture \u00b7 Comedy");
                  if (!std::regex_search(output, first))
                      faults.push_back("the blank search's first row is not the categories and channels");
                  for (const char* nowhere : {"Something went wrong", "Parental filter"})
                      if (output.find(nowhere) != std::string::npos)
                          faults.push_back(std::string("the run shows \"") + nowhere + "\"");
                  for (const auto& [key, page] : rows)
                      if (screenAfter(output, "tap " + key).find(page) == std::string::npos)
                          faults.push_back("row " + key + " does not open \"" + page + "\":\n" +
                                           screenAfter(output, "tap " + key));
              });
}

} // namespace
