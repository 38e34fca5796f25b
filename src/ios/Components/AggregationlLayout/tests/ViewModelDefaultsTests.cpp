// The empty view model, section building, rail items, row counts, cells and look-ups.
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"

#include "platform/json/Decoder.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchModel.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationTableCell.hpp"
#include "src/ios/Components/AggregationlLayout/VelkSubprofilePromptCellFactory.hpp"
#include "src/ios/Components/AggregationViewHorizontalSeparatorCell/AggregationViewHorizontalSeparatorCell.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/PosterView/PosterView.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;
using S = AggregationViewSection;

// Adds nothing to AggregationTest. Its own name groups the tests that need neither the helpers of
// SectionBuilding nor parameters, and each of them builds the view model it checks.
class Defaults : public AggregationTest {};

// Goes through the JSON decoder, so a saved record here is made as a decoded one would be. Only
// the key varies; oid, slug, namespace and order are fixed. The key is spliced in without
// escaping, so pass plain text with no quote or backslash.
restkit::SavedData savedStream(const std::string& key) {
    std::string text = R"({"oid":"o","slug":"s","namespace":"n","key":")" + key + R"(","order":0})";
    return platform::json::decode<restkit::SavedData>(std::string_view(text)).value();
}

// Pins the answers of a view model with no sections: section 0 is already out of range, so it must
// give zero rows just like section 12, and the optional look-ups must come back absent.
TEST_F(Defaults, EmptyViewModelHasNothing) {
    auto vm = EmptyAggregationViewModel::create();
    EXPECT_TRUE(vm->sections().empty());
    EXPECT_EQ(vm->sectionsCount(), 0u);
    EXPECT_EQ(vm->visibleCards(0), 0);
    EXPECT_EQ(vm->visibleCards(12), 0);
    EXPECT_FALSE(vm->aggModel());
    EXPECT_EQ(vm->velkConfig(), VelkConfig::shared());
    EXPECT_FALSE(vm->linkReferrer(IndexPath::forItem(0, 0)));
    EXPECT_FALSE(vm->collectionViewEventContext(0));
    EXPECT_FALSE(vm->isProductAlertCollapsed());
    vm->setIsProductAlertCollapsed(true);
    EXPECT_FALSE(vm->isProductAlertCollapsed()) << "the default ignores writes";
    EXPECT_EQ(vm->railLimit(), 8);
}

// ---- section building ----

class SectionBuilding : public AggregationTest {
protected:
    // GoogleTest makes a new fixture for each test, so a test may change this view model's config
    // or section list without touching the next one.
    std::shared_ptr<ViewModel> vm = viewModel();
    // A page whose featured collection holds two items, so a featured rail leads the expected
    // lists below. The given collections and the optional banner are the parts that vary between
    // tests.
    restkit::Category page(std::vector<MixedCollection> collections, std::optional<restkit::Banner> banner = {}) {
        return restkit::Category(std::nullopt, "Home", std::nullopt, std::nullopt, std::move(banner),
                                 restkit::Theme::default_, "/home", std::nullopt,
                                 collection("Featured", items(2), "feat", MixedCollectionType::featured),
                                 std::move(collections));
    }
    // Turns sections into short words so that a whole order can be compared in one expectation. A
    // rail also carries its collection's title, as in "rail:First", because several rails would
    // otherwise look the same.
    static std::vector<std::string> kinds(const std::vector<AggregationViewSection>& list) {
        static const char* names[] = {"alert", "rail", "items", "heading", "banner", "item", "colour", "prompt"};
        std::vector<std::string> out;
        for (auto& s : list) {
            // The tag is used directly as the index, so the names must stand in the same order as
            // the section tags. A new kind of section needs its name at the matching place.
            std::string k = names[s.tag()];
            if (auto r = s.asRailCollection())
                k += ":" + r->collection.title;
            out.push_back(k);
        }
        return out;
    }
    // The number of progress entries and the number of items are set apart on purpose: the
    // continue-watching rail depends on both, and tests need them to differ. Entries get the keys
    // H0, H1 and so on, each with ten seconds watched.
    std::shared_ptr<VelkProgressValuesModel> progress(int entries, int itemCount) {
        ProgressValues values;
        for (int i = 0; i < entries; ++i)
            values["H" + std::to_string(i)] = ProgressValue{10, false};
        return std::make_shared<VelkProgressValuesModel>(values, items(itemCount, "cw"));
    }
};

// With an empty watch model and each optional source absent, not even a heading may appear, and
// the continue-watching index stays absent instead of pointing at section 0.
TEST_F(SectionBuilding, NothingGivesNothing) {
    VelkWatchModel nothing({});
    auto result = vm->configureSections(nothing, std::nullopt, nullptr, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_TRUE(result.sections.empty());
    EXPECT_FALSE(result.continueWatchingSectionIndex);
}

// The featured collection has no items here, yet its rail is still expected. It is also the one
// rail that comes without a heading section before it.
TEST_F(SectionBuilding, AlertThenFeaturedRailWithoutHeading) {
    restkit::Category empty(std::nullopt, "Home", std::nullopt, std::nullopt, std::nullopt, restkit::Theme::default_,
                            "/home", std::nullopt, collection("Featured", {}, "feat", MixedCollectionType::featured), {});
    auto result = vm->configureSections(*aggregationModel(empty), alert("a1"), nullptr, std::nullopt, std::nullopt,
                                        std::nullopt);
    EXPECT_EQ(kinds(result.sections), (std::vector<std::string>{"alert", "rail:Featured"}));
    EXPECT_EQ(result.sections[1].asRailCollection()->context->asModuleId(), "collection-feat");
    EXPECT_FALSE(result.sections[1].asRailCollection()->forceViewAll);
}

// Gives each source at once to fix their relative order. The first page collection stands before
// the banner, the recommendations follow the banner, and the remaining page collections come last.
// Each rail but the featured one has its heading directly before it.
TEST_F(SectionBuilding, FullOrderAndContinueWatchingIndex) {
    auto model = aggregationModel(page({collection("First", items(1), "c1"), collection("Second", items(1), "c2")},
                                       restkit::Banner("l", "s", std::nullopt, "/banner")));
    auto watch = collection("Watchlist", items(2, "w"), std::nullopt, MixedCollectionType::standard, "/collection/watchlist");
    // Left without items on purpose: the recommended rail must still get its place and its
    // heading.
    auto recs = collection("Recommended", {}, std::nullopt);
    auto result = vm->configureSections(*model, alert("a1"), progress(2, 2), watch, recs,
                                        restkit::RecommendationModuleV3("m", "v", "L", {}));
    EXPECT_EQ(kinds(result.sections),
              (std::vector<std::string>{"alert", "rail:Featured", "heading", "rail:Continue Watching", "heading",
                                        "rail:Watchlist", "heading", "rail:First", "banner", "heading",
                                        "rail:Recommended", "heading", "rail:Second"}));
    // Counted over sections, headings included: alert 0, featured rail 1, heading 2, rail 3. The
    // index names the rail itself and not the heading above it.
    EXPECT_EQ(result.continueWatchingSectionIndex, 3u);
    auto cw = result.sections[3].asRailCollection();
    EXPECT_EQ(cw->context->asModuleId(), "collection-continue_watching");
    // The progress model supplies items but no link, so the rail's href is expected to be the path
    // of the continue-watching screen.
    EXPECT_EQ(cw->collection.href, VelkScreenType::continueWatching().toLink().path);
    EXPECT_EQ(result.sections[2].asHeading()->link.title, "Continue Watching");
    EXPECT_EQ(result.sections[5].asRailCollection()->context->asModuleId(), "collection-watchlist");
    // Section 4 heads the watchlist rail in section 5, and its link takes the path from that
    // collection's href.
    EXPECT_EQ(result.sections[4].asHeading()->link.path, "/collection/watchlist");
    EXPECT_TRUE(result.sections[10].asRailCollection()->context->isRecsContext());
    EXPECT_EQ(result.sections[6].asHeading()->link.path, "") << "a collection without href heads with the empty path";
}

// Empty sources are not treated alike. Three progress entries with no items give no
// continue-watching rail, and an empty watchlist is dropped with its heading, but empty
// recommendations keep both heading and rail.
TEST_F(SectionBuilding, EmptyListsAreLeftOutOrKept) {
    auto model = aggregationModel(page({}));
    auto emptyWatch = collection("Watchlist", {});
    auto result = vm->configureSections(*model, std::nullopt, progress(3, 0), emptyWatch,
                                        collection("Recommended", {}), std::nullopt);
    EXPECT_EQ(kinds(result.sections), (std::vector<std::string>{"rail:Featured", "heading", "rail:Recommended"}));
    EXPECT_FALSE(result.continueWatchingSectionIndex);
}

// One continue-watching setup with its outcome: flag is the expected forceViewAll, and railItems
// is the expected length of the rail with any view-all card counted in.
struct ViewAllFlagCase {
    const char* name;
    int entries, itemCount;
    bool flag;
    std::size_t railItems;
};
// GoogleTest finds this overload by argument type and uses it to print the parameter, so a failure
// shows the case name instead of the raw bytes of the struct.
void PrintTo(const ViewAllFlagCase& c, std::ostream* os) { *os << c.name; }
class ContinueWatchingFlag : public SectionBuilding, public ::testing::WithParamInterface<ViewAllFlagCase> {};

// Follows the flag from section building to its effect on the rail. The model is empty and only
// progress is given, so the heading is section 0 and the rail is section 1 in each case.
TEST_P(ContinueWatchingFlag, EndsWithViewAllWhenManyAreInProgress) {
    auto& c = GetParam();
    VelkWatchModel nothing({});
    auto result = vm->configureSections(nothing, std::nullopt, progress(c.entries, c.itemCount), std::nullopt,
                                        std::nullopt, std::nullopt);
    // A fatal check, because the next lines index section 1 and would read past the list if the
    // rail were absent.
    ASSERT_EQ(result.continueWatchingSectionIndex, 1u);
    EXPECT_EQ(result.sections[1].asRailCollection()->forceViewAll, c.flag);
    // railItems works on the view model's own sections, so the built result has to be stored
    // before the rail can be measured.
    vm->sectionList = result.sections;
    EXPECT_EQ(vm->railItems(1).size(), c.railItems);
}

// Nine entries with five items set the flag, and the rail has 5 + 1 = 6 entries. Nine items leave
// the flag off but still end with the card, giving 10. Seven of each give 7 and no card. The case
// names become test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ContinueWatchingFlag,
                         ::testing::Values(ViewAllFlagCase{"NineEntriesFiveItems", 9, 5, true, 6},
                                           ViewAllFlagCase{"NineEntriesNineItems", 9, 9, false, 10},
                                           ViewAllFlagCase{"SevenEntriesSevenItems", 7, 7, false, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// ids are the page's collections in their given order; expected is the resulting section list with
// the headings removed.
struct FavouriteCase {
    const char* name;
    bool promptEnabled;
    std::vector<std::string> ids;
    std::vector<std::string> expected;
};
void PrintTo(const FavouriteCase& c, std::ostream* os) { *os << c.name; }
class ChildrensFavourite : public SectionBuilding, public ::testing::WithParamInterface<FavouriteCase> {};

// The collection whose id matches the configured favourite moves up into the part before the
// banner. The prompt depends on that move as well as on its remote switch.
TEST_P(ChildrensFavourite, IsPulledUpNextToThePrompt) {
    auto& c = GetParam();
    // Remote values are strings, so the switch is written as "true" or "false". The id 419 has to
    // match the one used in the cases below.
    vm->config = configWithRemoteValues(
        {{"tumboFavouriteCollectionID", "419"}, {"childSubprofilePromptEnabled", c.promptEnabled ? "true" : "false"}});
    // The id serves as title too, which lets kinds() show which collection landed where, as in
    // "rail:419".
    std::vector<MixedCollection> list;
    for (auto& id : c.ids)
        list.push_back(collection(id, items(1), id));
    auto result = vm->configureSections(*aggregationModel(page(list, restkit::Banner("l", "s", std::nullopt, "/b"))),
                                        std::nullopt, nullptr, std::nullopt, collection("Recs", {}), std::nullopt,
                                        RecsRailType::tumboSegment);
    // Headings are dropped since their placing is covered by the full-order test, and the expected
    // lists stay readable without them.
    std::vector<std::string> got;
    for (auto& k : kinds(result.sections))
        if (k != "heading")
            got.push_back(k);
    EXPECT_EQ(got, c.expected);
}

// From a, b, 419, c the result keeps a first, then puts the prompt and 419 before the banner; b
// and c follow the recommendations in their old order. With 419 already first nothing moves and no
// prompt appears, even with the switch on. With the switch off the move still happens, without the
// prompt.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChildrensFavourite,
    ::testing::Values(
        FavouriteCase{"FavouriteFirstNoPrompt", true, {"419", "a", "b"},
                      {"rail:Featured", "rail:419", "banner", "rail:Recs", "rail:a", "rail:b"}},
        FavouriteCase{"FavouriteThirdWithPrompt", true, {"a", "b", "419", "c"},
                      {"rail:Featured", "rail:a", "prompt", "rail:419", "banner", "rail:Recs", "rail:b", "rail:c"}},
        FavouriteCase{"FavouriteThirdPromptOff", false, {"a", "b", "419"},
                      {"rail:Featured", "rail:a", "rail:419", "banner", "rail:Recs", "rail:b"}},
        FavouriteCase{"NoFavouriteNoPrompt", true, {"a", "b"},
                      {"rail:Featured", "rail:a", "banner", "rail:Recs", "rail:b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- rail items ----

TEST_F(Defaults, MovieRailKeepsOnlyPosters) {
    auto list = items(8);
    // Indexes 0, 3 and 6 stay without a portrait, so 1, 2, 4, 5 and 7 are the five posters. The
    // collection gives its items as const, hence the cast before the picture can be set.
    for (int i = 0; i < 8; ++i)
        if (i % 3 != 0)
            std::static_pointer_cast<Item>(std::const_pointer_cast<restkit::CollectionItem>(list[i]))->portraitTitled =
                "/p/" + std::to_string(i);
    auto vm = viewModel({rail(collection("Movies", list, "m", MixedCollectionType::movie, "/collection/m")),
                         rail(collection("Bare", items(3), "b", MixedCollectionType::movie, "/collection/b"))});
    // Eight items with a link would earn a view-all card in a standard collection. Here the limit
    // is held against the posters left after filtering, so five stay five.
    EXPECT_EQ(vm->railItems(0).size(), 5u) << "5 posters, fewer than 8: no view-all card";
    EXPECT_TRUE(vm->railItems(1).empty());
    // The row count follows the filtered list and not the three items in the collection.
    EXPECT_EQ(vm->visibleCards(1), 0);
}

// Saved streams come first in the order they were saved, and the others keep the collection's
// order behind them. Ten items with a link are enough for a view-all card elsewhere, so ten plain
// items prove that livestreams are exempt.
TEST_F(Defaults, LiveStreamsFollowTheSavedOrderAndNeverEndWithViewAll) {
    std::vector<restkit::MixedItem> streams;
    for (int i = 1; i <= 10; ++i) {
        auto s = item("s" + std::to_string(i));
        // The house value is what a saved record's key is matched against, so item s7 belongs to
        // the key H7.
        s->house = "H" + std::to_string(i);
        streams.push_back(s);
    }
    auto vm = viewModel({rail(collection("Live", streams, "l", MixedCollectionType::livestream, "/collection/l"))});
    // Both records carry the same order value, so s7 before s3 comes from their places in this
    // list.
    vm->saved = {savedStream("H7"), savedStream("H3")};
    std::vector<std::string> order;
    for (auto& r : vm->railItems(0)) {
        // Checked before the dereference below. A view-all card in the list would end the test
        // here with a clear failure.
        ASSERT_TRUE(r.asCollectionItem());
        order.push_back(*(*r.asCollectionItem())->title());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"s7", "s3", "s1", "s2", "s4", "s5", "s6", "s8", "s9", "s10"}));
}

// Two conditions must hold for the card: the collection reaches the limit of 8, and it has an href
// to open. The same eight items without a link stay at eight.
TEST_F(Defaults, TruncatedCollectionWithLinkEndsWithViewAll) {
    auto vm = viewModel({rail(collection("Eight", items(8), "e", MixedCollectionType::standard, "/collection/e")),
                         rail(collection("NoLink", items(8), "n"))});
    auto list = vm->railItems(0);
    ASSERT_EQ(list.size(), 9u);
    ASSERT_TRUE(list.back().asViewAllLink());
    EXPECT_EQ(list.back().asViewAllLink()->title, "View All");
    EXPECT_EQ(list.back().asViewAllLink()->path, "/collection/e");
    EXPECT_EQ(vm->railItems(1).size(), 8u);
    // The card takes up a place of its own, so the count is 8 + 1 = 9.
    EXPECT_EQ(vm->visibleCards(0), 9);
}

struct RowsCase {
    const char* name;
    std::size_t section;
    bool headings;
    std::int64_t rows;
};
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }
class Rows : public AggregationTest, public ::testing::WithParamInterface<RowsCase> {};

// The view model holds one section of each kind, at positions 0 to 7, and each case asks for one
// of them. The section numbers in the cases depend on this order.
TEST_P(Rows, PerSectionKind) {
    auto vm = viewModel({S::productAlert(alert("a")), S::heading(VelkLink::withTitle("/c", "Rail")),
                         rail(collection("Rail", items(3), "r")), S::itemsOnlyCollection(items(4)),
                         S::banner(restkit::Banner("l", "s", std::nullopt, "/b")), S::item(item("one")),
                         S::colour(platform::ui::Color::white()), S::subprofilePrompt()});
    // Set for each case, although only the heading section's row count changes with it.
    vm->headings = GetParam().headings;
    EXPECT_EQ(vm->visibleCards(GetParam().section), GetParam().rows);
}

// A heading has no row until the view model shows headings. Rails and items-only sections count
// their items, 3 and 4 here, and the other kinds have a single row. Section 8 is the first past
// the end and gives 0 instead of failing.
INSTANTIATE_TEST_SUITE_P(Cases, Rows,
                         ::testing::Values(RowsCase{"Alert", 0, false, 1}, RowsCase{"HeadingWithoutSource", 1, false, 0},
                                           RowsCase{"HeadingWithSource", 1, true, 1}, RowsCase{"Rail", 2, false, 3},
                                           RowsCase{"ItemsOnly", 3, false, 4}, RowsCase{"Banner", 4, false, 1},
                                           RowsCase{"Item", 5, false, 1}, RowsCase{"Colour", 6, false, 1},
                                           RowsCase{"Prompt", 7, false, 1}, RowsCase{"OutOfRange", 8, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// regular is the width class to apply. tableCell and aggregationCell are expected separately
// because they do not follow from one another.
struct CellCase {
    const char* name;
    std::size_t section;
    bool regular;
    std::string tableCell;
    bool aggregationCell;
};
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }
class TableCells : public AggregationTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(TableCells, IdentifierAndKind) {
    auto vm = viewModel({S::productAlert(alert("a")), S::heading(VelkLink::withTitle("/c", "Rail")),
                         rail(collection("Rail", items(3), "r")), S::itemsOnlyCollection(items(4)),
                         S::banner(restkit::Banner("l", "s", std::nullopt, "/b")), S::item(item("one")),
                         S::colour(platform::ui::Color::white()), S::subprofilePrompt()});
    // Width is an input of the view model, so it has to be set before the two questions are asked.
    vm->changeInputs([&](auto& in) { in.isRegularWidth = GetParam().regular; });
    EXPECT_EQ(vm->aggregationTableCellIdentifier(GetParam().section), GetParam().tableCell);
    EXPECT_EQ(vm->isAggregationCell(GetParam().section), GetParam().aggregationCell);
}

// Width matters for two kinds. An items-only section changes from the card cell to the aggregation
// cell at regular width, and both answers change together. A single item keeps the card identifier
// at either width, yet counts as an aggregation cell at regular width. A section out of range
// falls back to the card identifier and is no aggregation cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableCells,
    ::testing::Values(CellCase{"Alert", 0, false, "VelkProductAlertTableCell_Id", false},
                      CellCase{"Heading", 1, false, "VelkHeadingTableCell_Id", false},
                      CellCase{"Rail", 2, false, "VelkAggregationTableCell_Id", true},
                      CellCase{"ItemsOnlyCompact", 3, false, "VelkCardTableCell_Id", false},
                      CellCase{"ItemsOnlyRegular", 3, true, "VelkAggregationTableCell_Id", true},
                      CellCase{"Banner", 4, false, "VelkBannerTableCell_Id", false},
                      CellCase{"ItemCompact", 5, false, "VelkCardTableCell_Id", false},
                      CellCase{"ItemRegular", 5, true, "VelkCardTableCell_Id", true},
                      CellCase{"Colour", 6, false, "AggregationViewHorizontalSeparatorCell_Id", false},
                      CellCase{"Prompt", 7, false, "VelkSubprofilePromptCell_Id", false},
                      CellCase{"OutOfRange", 9, true, "VelkCardTableCell_Id", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight items with a link make nine entries, so row 8 is the view-all card. The movie rail is
// empty, so its poster cell can only come from the collection type. Items-only sections and
// missing sections both give the card cell.
TEST_F(Defaults, RailItemCellsByKindAndType) {
    auto vm = viewModel({rail(collection("Std", items(8), "s", MixedCollectionType::standard, "/c/s")),
                         rail(collection("Mov", items(0), "m", MixedCollectionType::movie)),
                         S::itemsOnlyCollection(items(2))});
    EXPECT_EQ(vm->railCellIdentifier(IndexPath::forItem(0, 0)), "VelkCardCollectionCell_Id");
    EXPECT_EQ(vm->railCellIdentifier(IndexPath::forItem(8, 0)), "ViewAllCollectionCell_Id");
    EXPECT_EQ(vm->railCellIdentifier(IndexPath::forItem(3, 1)), "PosterCollectionCell_Id")
        << "a row out of range takes the collection type's cell";
    EXPECT_EQ(vm->railCellIdentifier(IndexPath::forItem(0, 2)), "VelkCardCollectionCell_Id");
    EXPECT_EQ(vm->railCellIdentifier(IndexPath::forItem(0, 7)), "VelkCardCollectionCell_Id");
}

// The order is pinned because the checks below pick cells by position. Each entry pairs an
// identifier with a maker, and calling the maker must give the class that the identifier stands
// for.
TEST_F(Defaults, RegisteredCellsInOrderAndMakeTheirClass) {
    auto vm = viewModel();
    auto cells = vm->aggregationTableRegisteredCells();
    std::vector<std::string> ids;
    for (auto& c : cells)
        ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"VelkHeadingTableCell_Id", "VelkCardTableCell_Id", "VelkBannerTableCell_Id",
                                             "VelkAggregationTableCell_Id", "VelkProductAlertTableCell_Id",
                                             "AggregationViewHorizontalSeparatorCell_Id",
                                             "VelkSubprofilePromptCell_Id"}));
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkAggregationTableCell>(cells[3].cellType()));
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkProductAlertTableCell>(cells[4].cellType()));
    EXPECT_TRUE(isSubprofilePromptTableCell(*cells[6].cellType()));
}

// A collection's index is its place among the rails, not among the sections. The rails in sections
// 3 and 4 are therefore 0 and 1, while the alert, heading and banner before them have no index.
// The alert and banner look-ups do return section numbers.
TEST_F(Defaults, LookUpsCountRailsOnly) {
    auto vm = viewModel({S::productAlert(alert("a")), S::heading(VelkLink::withTitle("/c", "R")),
                         S::banner(restkit::Banner("l", "s", std::nullopt, "/b")), rail(collection("R", items(1), "r")),
                         rail(collection("F", items(1), "f", MixedCollectionType::featured)), S::item(item("x"))});
    EXPECT_FALSE(vm->indexOfCollection(0));
    EXPECT_FALSE(vm->indexOfCollection(1));
    EXPECT_FALSE(vm->indexOfCollection(2));
    EXPECT_EQ(vm->indexOfCollection(3), 0u);
    EXPECT_EQ(vm->indexOfCollection(4), 1u);
    EXPECT_EQ(vm->indexOfProductAlertSection(), 0u);
    EXPECT_EQ(vm->indexOfBannerSection(), 2u);
    EXPECT_EQ(vm->productAlertId(), "a");
    EXPECT_TRUE(vm->isFeaturedCollection(4));
    EXPECT_FALSE(vm->collectionType(5)) << "an item section has no collection type";
    EXPECT_EQ(vm->aggregationItem(IndexPath::forItem(40, 5))->title(), "x") << "an item section ignores the row";
    // The rail holds one item, so row 1 is past its end. The next check asks for a section that
    // does not exist. Both give nothing.
    EXPECT_FALSE(vm->aggregationItem(IndexPath::forItem(1, 3)));
    EXPECT_FALSE(vm->aggregationItem(IndexPath::forItem(0, 9)));
}

// The featured flag hides the alert as well as the featured rail, while an ordinary rail stays
// visible.
TEST_F(Defaults, FeaturedRowsAreHiddenOnlyWithTheFeaturedRail) {
    auto vm = viewModel({S::productAlert(alert("a")), rail(collection("F", items(1), "f", MixedCollectionType::featured)),
                         rail(collection("R", items(1), "r"))});
    // Runs one past the last section, so the number 3 checks that an unknown section is not
    // hidden.
    for (std::size_t s = 0; s < 4; ++s)
        EXPECT_FALSE(vm->forceHideRowForFeaturedRail(s)) << s;
    vm->featuredRail = true;
    EXPECT_TRUE(vm->forceHideRowForFeaturedRail(0));
    EXPECT_TRUE(vm->forceHideRowForFeaturedRail(1));
    EXPECT_FALSE(vm->forceHideRowForFeaturedRail(2));
    EXPECT_FALSE(vm->forceHideRowForFeaturedRail(3));
}

// Progress needs three things: the section is the continue-watching one, the item's house has an
// entry, and that entry is above zero. A percentage also needs the item's duration.
TEST_F(Defaults, ProgressOnlyInTheContinueWatchingRail) {
    auto watched = item("w");
    // Lower case on purpose, while the progress key is AB12: the look-up must match them
    // regardless of case.
    watched->house = "ab12";
    watched->seconds = 120;
    auto unwatched = item("u");
    unwatched->house = "zero";
    unwatched->seconds = 100;
    auto noDuration = item("n");
    noDuration->house = "nd";
    auto vm = viewModel({rail(collection("CW", {watched, unwatched, noDuration}, "cw")),
                         rail(collection("Other", {watched}, "o"))});
    vm->continueWatching = 0;
    vm->progress = std::make_shared<VelkProgressValuesModel>(
        ProgressValues{{"AB12", {30, false}}, {"ZERO", {0, false}}, {"ND", {40, false}}}, std::nullopt);
    // 30 of 120 seconds is 0.25, which a float holds exactly, so plain equality works here.
    EXPECT_EQ(vm->progressPercentage(IndexPath::forItem(0, 0)), 0.25f);
    EXPECT_EQ(vm->progressSeconds(IndexPath::forItem(0, 0)), 30u);
    // An entry with zero seconds counts as no progress: both answers are absent, not 0.
    EXPECT_FALSE(vm->progressPercentage(IndexPath::forItem(1, 0)));
    EXPECT_FALSE(vm->progressSeconds(IndexPath::forItem(1, 0)));
    EXPECT_FALSE(vm->progressPercentage(IndexPath::forItem(2, 0))) << "no duration";
    EXPECT_EQ(vm->progressSeconds(IndexPath::forItem(2, 0)), 40u);
    // The same watched item in another rail shows no progress, so the section decides and not only
    // the item.
    EXPECT_FALSE(vm->progressPercentage(IndexPath::forItem(0, 1)));
    vm->progress = nullptr;
    EXPECT_FALSE(vm->progressSeconds(IndexPath::forItem(0, 0)));
}

// The channel header is absent both without a category and with an unknown one; only a known
// category maps to a title.
TEST_F(Defaults, ChannelHeaderAndWatchlistRail) {
    auto vm = viewModel();
    EXPECT_FALSE(vm->channelHeader());
    vm->category = "velk4kids";
    EXPECT_EQ(vm->channelHeader(), "Tumbo");
    vm->category = "not-a-channel";
    EXPECT_FALSE(vm->channelHeader());
    EXPECT_FALSE(vm->watchlistRailCollection());
    // Eleven items are more than the rail limit of 8, and the type is movie, so that both the cut
    // and the change of type show in the result.
    vm->watchlist = collection("Watchlist", items(11), "w", MixedCollectionType::movie, "/collection/watchlist");
    auto railOf = vm->watchlistRailCollection();
    ASSERT_TRUE(railOf);
    EXPECT_EQ(railOf->items().size(), 8u);
    EXPECT_EQ(railOf->title, "Watchlist");
    EXPECT_EQ(railOf->href, "/collection/watchlist");
    // The rail keeps title, href and the first eight items' worth of length, but drops the id and
    // becomes a standard collection. As a movie collection it would be subject to the poster
    // filter.
    EXPECT_FALSE(railOf->collectionId);
    EXPECT_EQ(railOf->type, MixedCollectionType::standard);
}

// A view model's own answer wins over the defaults that call it.
class OwnRowCount : public ViewModel {
public:
    std::int64_t visibleCards(std::size_t) const override { return 42; }
    bool isRegularWidth() const override { return true; }
};

// An items-only section takes the aggregation cell only at regular width. No width input is set
// here, so both answers show that the defaults ask the overridden isRegularWidth.
TEST_F(Defaults, DefaultsReachOverridesThroughTheInterface) {
    auto vm = viewModel<OwnRowCount>({S::itemsOnlyCollection(items(1))});
    EXPECT_EQ(vm->aggregationTableCellIdentifier(0), "VelkAggregationTableCell_Id");
    EXPECT_TRUE(vm->isAggregationCell(0));
}

} // namespace
