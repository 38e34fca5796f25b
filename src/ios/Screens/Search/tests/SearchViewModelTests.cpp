/*
 * Feeds batches of categories, programmes and episodes into the search view model and reads back
 * its state, tab, sections, next page, links and published values. The hits are decoded from small
 * JSON texts built here, so they take the decoder's path rather than being filled in by hand. The
 * tests share no state, but the steps inside one are ordered: later checks count on the pages and
 * the tab that earlier calls left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/Decoder.hpp"
#include "src/ios/Screens/Search/VelkAlgoliaSearchViewModel.hpp"

namespace {

using platform::ui::IndexPath;
using tovix::SearchResult;
using tovix::SearchType;
using tovix::VelkAlgoliaCategorySearchResult;
using tovix::VelkAlgoliaSearchResult;
using tovix::VelkAlgoliaSearchState;
using tovix::VelkAlgoliaSearchViewModel;
using Page = coresearch::CoreSearchPage;

VelkAlgoliaSearchResult card(const std::string& slug, const std::string& url = "") {
    auto json = R"({"title":")" + slug + R"(","docType":"Program","media":{},"canonicalURL":")" +
                (url.empty() ? "http://s/show/" + slug : url) + R"("})";
    return *VelkAlgoliaSearchResult::make(*platform::json::parseAnyValue(json).value().mapPtr(), std::string("q"));
}

// Numbers the slugs from zero, so cards(2, "p") gives p0 and p1; another prefix keeps a later
// page's hits distinct from these.
std::vector<VelkAlgoliaSearchResult> cards(int n, const std::string& prefix) {
    std::vector<VelkAlgoliaSearchResult> out;
    for (int i = 0; i < n; ++i)
        out.push_back(card(prefix + std::to_string(i)));
    return out;
}

// The entries are identical because the tests look at how many there are, not at what they hold.
std::vector<VelkAlgoliaCategorySearchResult> categories(int n) {
    std::vector<VelkAlgoliaCategorySearchResult> out;
    for (int i = 0; i < n; ++i)
        out.push_back({"Drama", "http://s/category/drama", std::nullopt, {}});
    return out;
}

// One case: the tab and the hit counts going in, then the state, tab and section sizes expected
// after a single first batch.
struct BatchRow {
    const char* name;
    SearchType tabBefore;
    int categories, programmes, episodes;
    VelkAlgoliaSearchState state;
    SearchType tabAfter;
    std::size_t sections, section0, section1;
};

class Batches : public ::testing::TestWithParam<BatchRow> {};

TEST_P(Batches, SetTheStateAndTab) {
    const auto& row = GetParam();
    VelkAlgoliaSearchViewModel model;
    model.searchType = row.tabBefore;
    // The page values stay the same in every row, even in rows without hits, so the expected state
    // and tab have to follow from the lists themselves.
    model.updateSearchResult({SearchResult::category(categories(row.categories)),
                              SearchResult::program(cards(row.programmes, "p"), Page{3, 50, 2, 0}),
                              SearchResult::episode(cards(row.episodes, "e"), Page{3, 50, 1, 0})},
                             true);
    EXPECT_EQ(model.searchState, row.state);
    EXPECT_EQ(model.searchType, row.tabAfter);
    EXPECT_EQ(model.numberOfSection(), row.sections);
    EXPECT_EQ(model.numberOfItems(0), row.section0);
    EXPECT_EQ(model.numberOfItems(1), row.section1);
}

// The rule behind the rows: a tab without hits gives way to the other one, even if that is empty
// too, and categories alone do not count as a result. On the program tab section 0 is one item for
// all categories (2 categories give 1) and section 1 holds the programmes. The episode tab has one
// section, and asking for section 1 gives the same count as section 0, hence 4 and 4. The row
// names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, Batches,
    ::testing::Values(
        BatchRow{"ProgrammesAndCategories", SearchType::program, 2, 3, 0, VelkAlgoliaSearchState::result,
                 SearchType::program, 2, 1, 3},
        BatchRow{"EpisodeTabWithoutEpisodes", SearchType::episode, 2, 3, 0, VelkAlgoliaSearchState::result,
                 SearchType::program, 2, 1, 3},
        BatchRow{"OnlyEpisodes", SearchType::program, 0, 0, 4, VelkAlgoliaSearchState::result, SearchType::episode,
                 1, 4, 4},
        BatchRow{"CategoriesOnlyIsEmpty", SearchType::program, 2, 0, 0, VelkAlgoliaSearchState::empty,
                 SearchType::episode, 1, 0, 0},
        BatchRow{"NothingFlipsBack", SearchType::episode, 0, 0, 0, VelkAlgoliaSearchState::empty, SearchType::program,
                 2, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SearchViewModel, PagesAppendWithoutChoosingTheTabAgain) {
    VelkAlgoliaSearchViewModel model;
    // The third page value acts as the number of pages and the fourth as the zero-based index of
    // this one: index 0 of 3 makes page 1 the next.
    model.updateSearchResult({SearchResult::category({}), SearchResult::program(cards(2, "p"), Page{150, 50, 3, 0}),
                              SearchResult::episode(cards(1, "e"), Page{1, 50, 1, 0})},
                             true);
    EXPECT_EQ(model.nextPage(), 1u);
    // False marks a further page: its hits join the earlier ones, 2 + 2 = 4.
    model.updateSearchResult({SearchResult::program(cards(2, "q"), Page{150, 50, 3, 1})}, false);
    EXPECT_EQ(model.numberOfItems(1), 4u);
    EXPECT_EQ(model.nextPage(), 2u);
    // Index 2 is the last of 3 pages, as 2 + 1 is no longer below 3.
    model.updateSearchResult({SearchResult::program(cards(1, "r"), Page{150, 50, 3, 2})}, false);
    EXPECT_EQ(model.nextPage(), std::nullopt) << "the last page";
    model.searchType = SearchType::episode;
    EXPECT_EQ(model.nextPage(), std::nullopt) << "one page of episodes";
    // A batch without page values still appends its hits, 1 + 1 = 2, and leaves the tab alone.
    model.updateSearchResult({SearchResult::episode(cards(1, "f"), std::nullopt)}, false);
    EXPECT_EQ(model.numberOfItems(0), 2u);
    EXPECT_EQ(model.searchType, SearchType::episode);
    // Adding one to UINT64_MAX wraps to 0, which is below 9 and would pass for a valid next page.
    model.updateSearchResult({SearchResult::episode({}, Page{1, 50, 9, UINT64_MAX})}, false);
    EXPECT_EQ(model.nextPage(), std::nullopt) << "no wrap at the top of the range";
}

TEST(SearchViewModel, LinksCarryThePathAndTheModule) {
    VelkAlgoliaSearchViewModel model;
    // The first URL has a port and a query, which the link's path must drop; the second yields no
    // path at all.
    model.updateSearchResult({SearchResult::program({card("a", "http://s:1/show/a?x=1"), card("b", "not a url")}, {}),
                              SearchResult::episode({card("e")}, {})},
                             true);
    auto link = model.link(IndexPath::forItem(0, 1));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->path, "/show/a");
    // The link also carries the tapped index path and a label for the tab, spelled "Programs" here
    // and not in capitals as the tab title is.
    EXPECT_EQ(link->userInfo->as<VelkAlgoliaSearchViewModel::SearchUserInfo>(),
              (VelkAlgoliaSearchViewModel::SearchUserInfo{IndexPath::forItem(0, 1), "Programs"}));
    EXPECT_FALSE(model.link(IndexPath::forItem(1, 1))) << "no URL";
    // Just items 0 and 1 exist, so an index past the end gives no link.
    EXPECT_FALSE(model.link(IndexPath::forItem(5, 1)));
    model.searchType = SearchType::episode;
    EXPECT_EQ(model.link(IndexPath::forItem(0, 0))->userInfo->as<VelkAlgoliaSearchViewModel::SearchUserInfo>()->moduleLabel,
              "Episodes");
    // The same index path means a hit on the episode tab but the categories on the program tab, so
    // the cell depends on both tab and section.
    EXPECT_EQ(model.cellIdentifier(IndexPath::forItem(0, 0)), "VelkCardCollectionCell_Id");
    model.searchType = SearchType::program;
    EXPECT_EQ(model.cellIdentifier(IndexPath::forItem(0, 0)), "VelkAlgoliaSearchCategoryCell_Id");
}

TEST(SearchViewModel, AnUpdatePublishesItsSectionsOnceItsWholeWriteIsDone) {
    VelkAlgoliaSearchViewModel model;
    // Declared before the subscription, whose closure refers to both, so they are destroyed after
    // it.
    std::vector<VelkAlgoliaSearchViewModel::Sections> shown;
    std::vector<VelkAlgoliaSearchState> stateWhenShown;
    auto subscription = model.sections().sink([&](const VelkAlgoliaSearchViewModel::Sections& sections) {
        shown.push_back(sections);
        stateWhenShown.push_back(model.searchState);
    });
    EXPECT_TRUE(shown.empty()) << "nothing at subscription";
    model.update(true, [&](VelkAlgoliaSearchViewModel& m) {
        m.updateSearchResult({SearchResult::program({}, {}), SearchResult::episode(cards(1, "e"), {})}, true);
        EXPECT_TRUE(shown.empty()) << "not before the write is done";
        // The nested write replaces the state set by the batch, so the single value published
        // later must show error, with the outer call's true and not the inner false.
        m.update(false, [](VelkAlgoliaSearchViewModel& inner) {
            inner.searchState = VelkAlgoliaSearchState::error;
        });
        EXPECT_TRUE(shown.empty()) << "an inner update publishes with the outer one";
    });
    // A write that changes nothing still publishes, this time with its own flag, false.
    model.update(false, [](VelkAlgoliaSearchViewModel&) {});
    using Sections = VelkAlgoliaSearchViewModel::Sections;
    EXPECT_EQ(shown, (std::vector<Sections>{{VelkAlgoliaSearchState::error, SearchType::episode, true},
                                            {VelkAlgoliaSearchState::error, SearchType::episode, false}}));
    EXPECT_EQ(stateWhenShown, (std::vector<VelkAlgoliaSearchState>{VelkAlgoliaSearchState::error,
                                                                   VelkAlgoliaSearchState::error}))
        << "the model is written when its sections arrive";
}

// Raw values follow the order of allSearchTypes; numbers on either side of the range give no type.
TEST(SearchTypes, RawValuesAndTitles) {
    EXPECT_EQ(tovix::searchTypeFromRawValue(0), SearchType::program);
    EXPECT_EQ(tovix::searchTypeFromRawValue(1), SearchType::episode);
    EXPECT_EQ(tovix::searchTypeFromRawValue(2), std::nullopt);
    EXPECT_EQ(tovix::searchTypeFromRawValue(-1), std::nullopt);
    EXPECT_EQ(tovix::asTitle(tovix::allSearchTypes[0]), "PROGRAMS");
    EXPECT_EQ(tovix::asTitle(tovix::allSearchTypes[1]), "EPISODES");
    EXPECT_EQ(VelkAlgoliaSearchViewModel::uri(), "tovix://screen/search");
}

} // namespace
