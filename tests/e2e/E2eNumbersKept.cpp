// An element keeps its number for the whole run while the page changes around it: a rail whose
// heading is above the window when home gains a row (the Watchlist's), at phone and tablet
// widths; an episode's button on its show page opened again, from home and from a link, before
// and after playing. The runner fails a road whose number log noted a clash.
#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/E2eRunner.hpp"

namespace e2enumbers {
namespace {

using e2e::kFamilyAdultAtHome;
using e2e::screenAfter;
using e2e::then;

// The numbers and keys of a `tree`'s elements: "… [12] key" beside a view, "  [12] key  title"
// below them.
std::map<std::string, int> keysOf(const std::string& tree) {
    std::map<std::string, int> keys;
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);) {
        // A line below the views starts with its bracket; one beside a view has it last.
        const bool rest = line.rfind("  [", 0) == 0;
        const auto at = rest ? 0 : line.rfind("  [");
        if (at == std::string::npos)
            continue;
        const auto close = line.find("] ", at);
        if (close == std::string::npos)
            continue;
        const std::string number = line.substr(at + 3, close - at - 3);
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        auto key = line.substr(close + 2);
        key = key.substr(0, key.find(' '));
        keys[key] = std::stoi(number);
    }
    return keys;
}

// A tree's elements, beside their views and below them, are read with their whole numbers,
// short and long.
TEST(ATreesElements, AreReadWithTheirNumbers) {
    const std::string tree = "> tree\n"
                             "Window {0,0,390,844}\n"
                             "  Button {16,40,44,44}  [3] searchButton\n"
                             "    VelkCardCollectionCell {0,0,160,120}  [1042] drama.river-town\n"
                             "Elements drawn without a view in the tree:\n"
                             "  [7] bar.close  Close\n"
                             "  [42] menu.home  Home\n"
                             "  [104] back  Back\n"
                             "  [2718] alert.ok  OK  (guess)\n";
    const std::map<std::string, int> expected{{"searchButton", 3}, {"drama.river-town", 1042}, {"bar.close", 7},
                                              {"menu.home", 42},   {"back", 104},              {"alert.ok", 2718}};
    EXPECT_EQ(keysOf(tree), expected);
}

// The numbers on a screen's rail lines ("rail: [82] … | [83] …", wrapped lines included).
std::vector<int> railNumbers(const std::string& screen) {
    std::vector<int> numbers;
    std::istringstream lines(screen);
    bool inRail = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("rail: ", 0) == 0)
            inRail = true;
        else if (line.rfind("  ", 0) != 0)
            inRail = false;
        if (!inRail)
            continue;
        for (auto open = line.find('['); open != std::string::npos; open = line.find('[', open + 1)) {
            const auto close = line.find(']', open);
            const auto number = line.substr(open + 1, close - open - 1);
            if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
                numbers.push_back(std::stoi(number));
        }
    }
    return numbers;
}

struct WidthCase {
    const char* name;
    const char* width;
    // Scrolls that leave a rail at the top with its heading above the window, and River
    // Town's card there.
    int scrolls;
    const char* riverTown;
};

void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }

class TheRailAtTheTop : public ::testing::TestWithParam<WidthCase> {};

// Home scrolled so a rail's heading is off the top; River Town put on the watchlist from
// its page; back home has a Watchlist row more above, and the rail at the top still shows its
// cards under their own numbers.
TEST_P(TheRailAtTheTop, KeepsItsCardsNumbersWhenHomeGainsARow) {
    const auto& c = GetParam();
    std::vector<std::string> script = then(kFamilyAdultAtHome, {std::string("width ") + c.width});
    for (int i = 0; i < c.scrolls; ++i)
        script.push_back("scroll down");
    script = then(script, {"screen", "tree", std::string("select ") + c.riverTown, "wait 2", "tap watchlistButton",
                           "wait 1", "back", "wait 2", "screen", "tree"});
    e2e::StateFolder state(std::string("numbers-rail-") + c.name);
    const auto run = e2e::launch(state.path(), script);
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    const auto before = screenAfter(run.output, "screen");
    const auto back = screenAfter(run.output, "screen", run.output.find("> back\n"));
    const auto first = keysOf(screenAfter(run.output, "tree"));
    const auto second = keysOf(screenAfter(run.output, "tree", run.output.find("> back\n")));
    // Numbers grow through the run: what the first tree's greatest is, every element drawn
    // before it had at most.
    int seen = 0;
    for (const auto& [key, number] : first)
        seen = std::max(seen, number);
    const auto cards = railNumbers(back);
    ASSERT_FALSE(cards.empty()) << back;
    // Each rail (the one at the top with its heading above the window now that a row came
    // above it) shows its cards under its own key and the numbers they had before, not the
    // numbers of the same programmes elsewhere; only the new Watchlist rail's are new.
    for (int number : cards) {
        std::string key;
        for (const auto& [k, n] : second)
            if (n == number)
                key = k;
        EXPECT_NE(key.find('.'), std::string::npos) << "[" << number << "] " << key << " is not in its rail\n" << back;
        if (key.rfind("watchlist.", 0) != 0) {
            EXPECT_LE(number, seen) << "[" << number << "] " << key << " took a new number\n" << back;
        }
        if (first.count(key)) {
            EXPECT_EQ(first.at(key), number) << key;
        }
    }
    // Every element of both trees keeps its number, those drawn without a view (the header's
    // menu button) as those beside one.
    ASSERT_TRUE(first.count("mainMenuButton") && second.count("mainMenuButton")) << run.output;
    for (const auto& [key, number] : second)
        if (first.count(key)) {
            EXPECT_EQ(first.at(key), number) << key;
        }
}

INSTANTIATE_TEST_SUITE_P(Widths, TheRailAtTheTop,
                         ::testing::Values(WidthCase{"Phone", "phone", 3, "drama.river-town"},
                                           WidthCase{"Tablet", "tablet", 1, "recommended-for-you.river-town"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReopenCase {
    const char* name;
    // From home at Harbour Lights' page.
    std::vector<std::string> toThePage;
    // From the page to where it is opened again.
    std::vector<std::string> leave;
    // An element of the page drawn without a view: the back button, or the menu button of a
    // page opened from a link.
    std::string withoutAView;
};

void PrintTo(const ReopenCase& c, std::ostream* os) { *os << c.name; }

class AnEpisodesButton : public ::testing::TestWithParam<ReopenCase> {};

// Harbour Lights S2E1's button keeps its number as it turns RESUME, and on the show page opened
// again after playing.
TEST_P(AnEpisodesButton, KeepsItsNumberOnTheShowPageOpenedAgain) {
    const auto& c = GetParam();
    const std::string button = "zw1001b001s00.watch";
    auto script = then(kFamilyAdultAtHome, c.toThePage);
    script = then(script, {"tree", "tap " + button, "wait 65", "tap show-player-controls", "tap closeButton", "wait 1",
                           "tree"});
    script = then(then(script, c.leave), c.toThePage);
    script = then(script, {"tree"});
    e2e::StateFolder state(std::string("numbers-episode-") + c.name);
    const auto run = e2e::launch(state.path(), script);
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    std::vector<std::map<std::string, int>> trees;
    for (const auto& tree : e2e::screensAfter(run.output, "tree"))
        trees.push_back(keysOf(tree));
    ASSERT_EQ(trees.size(), 3u) << run.output;
    for (const std::string& key : {button, c.withoutAView}) {
        ASSERT_TRUE(trees[0].count(key)) << key << "\n" << run.output;
        for (std::size_t i = 1; i < trees.size(); ++i) {
            ASSERT_TRUE(trees[i].count(key)) << key << " in tree " << i << "\n" << run.output;
            EXPECT_EQ(trees[i].at(key), trees[0].at(key)) << key << " in tree " << i;
        }
    }
    EXPECT_NE(run.output.rfind("RESUME"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Openings, AnEpisodesButton,
    ::testing::Values(ReopenCase{"FromHome", {"select harbour-lights", "wait 2"}, {"back", "wait 1"}, "back"},
                      ReopenCase{"FromALink",
                                 {"open tovix://show/harbour-lights", "tap fran-avatar-2-image", "wait 2"},
                                 {},
                                 "mainMenuButton"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace e2enumbers
