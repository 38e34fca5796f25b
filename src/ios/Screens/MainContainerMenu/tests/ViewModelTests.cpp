// The menu model: sections from the fetched entries, the synthetic home entry, row styles,
// titles, icons, links, the social row and expand / collapse.
#include <gtest/gtest.h>

#include "src/ios/Screens/MainContainerMenu/ViewModel/VelkMainMenuViewModel.hpp"
#include "src/ios/Screens/MainContainerMenu/tests/MenuTestSupport.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace tovix;
using namespace menutest;
using platform::ui::IndexPath;
using Style = VelkMainMenuCellStyle;
using Name = plume::PlumeTextStyleName;

// Takes the section first, the reverse of IndexPath::forRow, so at(3, 1) is row 1 of section 3.
// The row defaults to 0, which suits heading sections, since they hold one row or none.
IndexPath at(std::size_t section, std::size_t row = 0) {
    return IndexPath::forRow(row, section);
}

// Each test chooses the active sub-profile first and builds the model afterwards, because the
// sub-profile and the segment settings decide whether a home entry is put in front. GoogleTest
// makes a new fixture for each test, so neither carries over to the next.
class ViewModelTest : public testing::MainQueueTest {
protected:
    void TearDown() override {
        // Work still queued on the main queue has to run while subprofiles exists and before the
        // base class takes its own state down.
        runUntilIdle();
        MainQueueTest::TearDown();
    }
    // Hands the model the same config object the manager was created with, so what segmentHome()
    // sets is seen by both.
    std::shared_ptr<VelkMainMenuViewModel> model(const std::vector<Item>& items) {
        return VelkMainMenuViewModel::create(items, subprofiles.manager, subprofiles.config);
    }
    Subprofiles subprofiles;
};

// ---- the type vocabulary

struct TypeCase {
    // Doubles as the suffix of the generated test name, so it must be unique in the table and hold
    // only letters, digits and underscores; hence "trailing_space" rather than the id itself.
    const char* name;
    std::string id;
    VelkMainMenuType type;
};
// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TypeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}
class MenuTypeTable : public ::testing::TestWithParam<TypeCase> {};
TEST_P(MenuTypeTable, MatchesIdsExactly) {
    EXPECT_EQ(VelkMainMenuTypes::from(GetParam().id), GetParam().type);
}
// Matching neither folds case nor trims: "Channels" and "social " both become unknown. That
// matters beyond the type itself, since an entry of unknown type does not start expanded the way
// channels does.
INSTANTIATE_TEST_SUITE_P(Ids, MenuTypeTable,
                         ::testing::Values(TypeCase{"home", "home", VelkMainMenuType::home},
                                           TypeCase{"channels", "channels", VelkMainMenuType::channels},
                                           TypeCase{"programs_az", "programs_az",
                                                    VelkMainMenuType::programs_az},
                                           TypeCase{"your_tovix", "your_tovix", VelkMainMenuType::your_tovix},
                                           TypeCase{"more", "more", VelkMainMenuType::more},
                                           TypeCase{"social", "social", VelkMainMenuType::social},
                                           TypeCase{"capitalised", "Channels", VelkMainMenuType::unknown},
                                           TypeCase{"trailing_space", "social ", VelkMainMenuType::unknown},
                                           TypeCase{"empty", "", VelkMainMenuType::unknown}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixes the order of allKnown() as well as its contents; unknown is not part of it. The ids
// checked here also cover categories, support and settings, which the table above leaves out.
TEST(MenuTypeVocabulary, KnownCasesInOrderAndReuseIdentifiers) {
    std::vector<std::string> ids;
    for (auto t : VelkMainMenuTypes::allKnown())
        ids.emplace_back(VelkMainMenuTypes::id(t));
    EXPECT_EQ(ids, (std::vector<std::string>{"home", "channels", "categories", "programs_az", "your_tovix",
                                             "support", "settings", "more", "social"}));
    // Cells are registered and dequeued by these strings, so a change on one side only would break
    // the lookup.
    EXPECT_EQ(reuseIdentifer(Style::heading), "VelkMainMenuHeadingCell_Id");
    EXPECT_EQ(reuseIdentifer(Style::standard), "VelkMainMenuStandardCell_Id");
    EXPECT_EQ(reuseIdentifer(Style::social), "VelkMainMenuSocialCell_Id");
}

// ---- sections and the synthetic home

TEST_F(ViewModelTest, EmptyListForAnAdultHasNoSections) {
    subprofiles.adult();
    EXPECT_EQ(model({})->sectionCount(), 0u);
}

// The link is put together from the category and module configured for the child's audience: "c1"
// and "m1" give "/home/c1/m1". The entry forms a section with a single standard row, not a
// heading, and its icon is the same in both size variants, unlike the logos of child rows.
TEST_F(ViewModelTest, SegmentHomeAddsAHomeEntryFirst) {
    subprofiles.segmentHome("c1", "m1");
    auto m = model({});
    ASSERT_EQ(m->sectionCount(), 1u);
    EXPECT_EQ(m->rowCount(0), 1u);
    EXPECT_EQ(m->rowCellStyle(at(0)), Style::standard);
    EXPECT_EQ(m->standardTitle(at(0)), (VelkMainMenuRowTitle{"Home", Name::headlineMedium, "home"}));
    EXPECT_EQ(m->standardIcon(at(0), false), (VelkMainMenuRowIcon{"home_filled/24", {24, 24}}));
    EXPECT_EQ(m->standardIcon(at(0), true), (VelkMainMenuRowIcon{"home_filled/24", {24, 24}}));
    ASSERT_TRUE(m->retrieveLink(at(0)));
    EXPECT_EQ(m->retrieveLink(at(0))->path, "/home/c1/m1");
}

// The path needs both parts. With a category but no module there is no target to link to, so the
// entry is left out altogether instead of being shown without a link.
TEST_F(ViewModelTest, SegmentHomeWithoutAModuleAddsNothing) {
    subprofiles.segmentHome("c1", std::nullopt);
    EXPECT_EQ(model({})->sectionCount(), 0u);
}

// The two home entries are not merged. The synthetic one takes section 0 and moves each fetched
// entry down by one, so the fetched "Start" is found at section 1 with its own path "/".
TEST_F(ViewModelTest, FetchedHomeAndSyntheticHomeBothShowSyntheticFirst) {
    subprofiles.segmentHome("c7", "m2");
    auto m = model({titled("home", "Start", "/")});
    ASSERT_EQ(m->sectionCount(), 2u);
    EXPECT_EQ(m->retrieveLink(at(0))->path, "/home/c7/m2");
    EXPECT_EQ(m->retrieveLink(at(1))->path, "/");
    EXPECT_EQ(m->standardTitle(at(1))->title, "Start");
}

// An entry with children takes two sections, its heading and then its items, so three entries give
// six: headings at 0, 2 and 4, items at 1, 3 and 5. Collapsing empties the items section but keeps
// it, so section numbers do not shift when a heading is toggled.
TEST_F(ViewModelTest, ChannelsStartExpandedOtherHeadingsCollapsed) {
    subprofiles.adult();
    auto kids = std::vector<Item>{titled("a", "A", "/a"), titled("b", "B", "/b"), titled("c", "C", "/c")};
    auto m = model({item("channels", {.title = "Channels", .items = kids}),
                    item("categories", {.title = "Categories", .items = kids}),
                    item("Channels", {.title = "Odd", .items = kids})});
    ASSERT_EQ(m->sectionCount(), 6u);
    EXPECT_EQ(m->rowCount(0), 1u);
    EXPECT_EQ(m->headingChevron(0), (VelkMainMenuHeadingChevron{"chevron_down/24", true}));
    EXPECT_EQ(m->headingAccessibility(0), (VelkMainMenuHeadingAccessibility{true, "double tap to collapse"}));
    EXPECT_EQ(m->rowCount(1), 3u);
    EXPECT_EQ(m->rowCount(3), 0u);
    EXPECT_EQ(m->headingAccessibility(2), (VelkMainMenuHeadingAccessibility{true, "double tap to expand"}));
    EXPECT_FALSE(m->isSectionHeadingExpanded(4)); // "Channels" is unknown
    EXPECT_EQ(m->rowCount(5), 0u);

    // The result says that the heading can be toggled, not which state it is in now: expanding and
    // collapsing both return true.
    EXPECT_TRUE(m->toggleHeaderMenuIfExpandable(2));
    EXPECT_EQ(m->rowCount(3), 3u);
    // Takes the section of the heading but returns the paths of the rows below it, here the three
    // rows of section 3, ready for inserting or deleting them in a table.
    EXPECT_EQ(m->menuIndexPaths(2), (std::vector<IndexPath>{at(3, 0), at(3, 1), at(3, 2)}));
    EXPECT_TRUE(m->toggleHeaderMenuIfExpandable(2));
    EXPECT_EQ(m->rowCount(3), 0u);
}

// The heading keeps section 0 even with no row in it, so its items are still at section 1. No
// index paths are given for an untitled heading, although its child does have a row.
TEST_F(ViewModelTest, UntitledHeadingHasNoRowsButItsChannelsStillShow) {
    subprofiles.adult();
    auto m = model({item("channels", {.items = std::vector<Item>{titled("a", "A")}})});
    EXPECT_EQ(m->rowCount(0), 0u);
    EXPECT_FALSE(m->menuIndexPaths(0));
    EXPECT_FALSE(m->headingTitle(0));
    EXPECT_EQ(m->rowCount(1), 1u);
}

// A false result from the toggle tells the caller to follow the link instead, which may itself be
// absent, as for "Support" with no path. Entries without children take one section each, so
// "Support" is at 1 and not at 2.
TEST_F(ViewModelTest, ChildlessHeadingSendsItsPathAndDoesNotToggle) {
    subprofiles.adult();
    auto m = model({titled("settings", "Settings", "/settings"), titled("support", "Support")});
    ASSERT_EQ(m->sectionCount(), 2u);
    EXPECT_FALSE(m->toggleHeaderMenuIfExpandable(0));
    EXPECT_EQ(m->retrieveLink(at(0))->path, "/settings");
    EXPECT_FALSE(m->retrieveLink(at(1)));
    EXPECT_FALSE(m->headingChevron(0));
    EXPECT_EQ(m->headingAccessibility(0), (VelkMainMenuHeadingAccessibility{false, std::nullopt}));
    // With no accessibility text the second field repeats the title; a plain child row gets an
    // empty string there instead.
    EXPECT_EQ(m->headingTitle(1), (VelkMainMenuHeadingTitle{"Support", "Support"}));
}

// Queries answer with a neutral value when the position does not exist: a count of 0, the standard
// style, false or an absent optional. Both kinds of miss are tried, a section past the end (9) and
// a row past the end of an existing section (0, 3).
TEST_F(ViewModelTest, OutOfRangeQueriesNeverFail) {
    subprofiles.adult();
    auto m = model({titled("settings", "Settings")});
    EXPECT_EQ(m->rowCount(9), 0u);
    EXPECT_EQ(m->rowCellStyle(at(9, 9)), Style::standard);
    EXPECT_FALSE(m->standardTitle(at(9, 9)));
    EXPECT_FALSE(m->standardIcon(at(0, 3), true));
    EXPECT_FALSE(m->retrieveLink(at(9)));
    EXPECT_FALSE(m->toggleHeaderMenuIfExpandable(9));
    EXPECT_FALSE(m->isSectionHeadingExpanded(9));
    EXPECT_FALSE(m->headingTitle(9));
    EXPECT_FALSE(m->menuIndexPaths(9));
}

// ---- child rows: titles, spoken texts, icons, links

struct RowCase {
    const char* name;
    Item child;
    std::optional<VelkMainMenuRowTitle> title;
    // Expected from standardIcon() with false as its second argument; regularIcon is the answer to
    // true.
    std::optional<VelkMainMenuRowIcon> compactIcon;
    std::optional<VelkMainMenuRowIcon> regularIcon;
};
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}
// Joins the fixture with WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base.
class ChildRowTable : public ViewModelTest, public ::testing::WithParamInterface<RowCase> {};
TEST_P(ChildRowTable, TitleAndIcon) {
    subprofiles.adult();
    const auto& c = GetParam();
    // The child goes under channels because that heading starts expanded, which makes it row 0 of
    // section 1.
    auto m = model({item("channels", {.title = "Channels", .items = std::vector<Item>{c.child}})});
    EXPECT_EQ(m->standardTitle(at(1)), c.title);
    EXPECT_EQ(m->standardIcon(at(1), false), c.compactIcon);
    EXPECT_EQ(m->standardIcon(at(1), true), c.regularIcon);
}
// The spoken text becomes "watch list" if either the accessibility text or the title marks the
// entry as the watchlist, and it then replaces any text given, such as "mine". Only an image of
// type "logoUrl" yields an icon; its size is 52 by 39 or 60 by 45, both 4:3.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChildRowTable,
    ::testing::Values(
        RowCase{"plain", item("c", {.title = "Velk 1", .accessibilityText = "velk one"}),
                VelkMainMenuRowTitle{"Velk 1", Name::bodyCard, "velk one"}, std::nullopt, std::nullopt},
        RowCase{"no_spoken_text", titled("c", "Velk 2"), VelkMainMenuRowTitle{"Velk 2", Name::bodyCard, ""},
                std::nullopt, std::nullopt},
        RowCase{"watchlist_spoken", item("c", {.title = "Saved", .accessibilityText = "view your watchlist"}),
                VelkMainMenuRowTitle{"Saved", Name::bodyCard, "watch list"}, std::nullopt, std::nullopt},
        RowCase{"watchlist_wording", item("c", {.title = "Watchlist", .accessibilityText = "mine"}),
                VelkMainMenuRowTitle{"Watchlist", Name::bodyCard, "watch list"}, std::nullopt, std::nullopt},
        RowCase{"untitled", item("c"), std::nullopt, std::nullopt, std::nullopt},
        RowCase{"logo", item("c", {.title = "Kids", .images = std::vector<Image>{logo("http://i/logo.png")}}),
                VelkMainMenuRowTitle{"Kids", Name::bodyCard, ""},
                VelkMainMenuRowIcon{"http://i/logo.png", {52, 39}},
                VelkMainMenuRowIcon{"http://i/logo.png", {60, 45}}},
        RowCase{"images_without_logo",
                item("c", {.title = "Kids",
                           .images = std::vector<Image>{Image("hero", "http://i/h.png", std::nullopt)}}),
                VelkMainMenuRowTitle{"Kids", Name::bodyCard, ""}, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The watchlist entry shown in the favourites wording is still the watchlist: its key is its
// name in the feed, not the words it shows.
struct FavouritesWording : coretest::FixedConfigProvider {
    // Switches the wording on for the model alone; the sub-profile manager in the test below keeps
    // the ordinary config.
    tovix::VelkWatchlistExperimentOne watchListExperimentOne() const override {
        return tovix::VelkWatchlistExperimentOne(true);
    }
};
TEST_F(ViewModelTest, AnEntrysKeyIsItsNameWhateverWordingItIsShownWith) {
    subprofiles.adult();
    auto m = VelkMainMenuViewModel::create(
        {item("channels", {.title = "Channels", .items = std::vector<Item>{titled("w", "Watchlist")}})},
        subprofiles.manager, std::make_shared<FavouritesWording>());
    ASSERT_TRUE(m->standardTitle(at(1)));
    // Checks only that the wording differs, so the replacement text can change without touching
    // this test.
    EXPECT_NE(m->standardTitle(at(1))->title, "Watchlist");
    EXPECT_EQ(m->standardKey(at(1)), "watchlist");
    // The key is the title in lower case, not the id: the entry with id "home" and title "Start"
    // gives "start".
    EXPECT_EQ(model({titled("home", "Start", "/")})->standardKey(at(0)), "start");
}

// The channels entry has no path, so its rows use their own: row 1 opens "/channel/b". The
// categories entry has one, and it replaces "/x" and "/y" alike. The designated initialisers must
// follow the field order of ItemFields, with path before items.
TEST_F(ViewModelTest, ItemPathWinsForEveryChildRow) {
    subprofiles.adult();
    auto m = model(
        {item("channels",
              {.title = "Channels",
               .items = std::vector<Item>{titled("a", "A", "/channel/a"), titled("b", "B", "/channel/b")}}),
         item("categories", {.title = "Categories",
                             .path = "/categories",
                             .items = std::vector<Item>{titled("x", "X", "/x"), titled("y", "Y", "/y")}})});
    EXPECT_EQ(m->retrieveLink(at(1, 1))->path, "/channel/b");
    EXPECT_EQ(m->retrieveLink(at(3, 0))->path, "/categories");
    EXPECT_EQ(m->retrieveLink(at(3, 1))->path, "/categories");
    EXPECT_EQ(m->retrieveLink(at(2))->path, "/categories"); // the heading has the item's path too
}

// ---- the social row

TEST_F(ViewModelTest, SocialRowUsesTheFirstSocialEntryDepthFirst) {
    // The row style depends on each row's own id, but title and links come from one entry for the
    // whole menu. "more" is searched with its children before "channels", so the row at (3, 0),
    // built from "Second", shows "Follow us" and its links.
    subprofiles.adult();
    auto social =
        item("social", {.title = "Follow us",
                        .items = std::vector<Item>{item("facebook", {.title = "Facebook",
                                                                     .accessibilityText = "our page",
                                                                     .path = "https://fb.example/velk"}),
                                                   titled("instagram", "Instagram")}});
    auto later = item("social", {.title = "Second"});
    auto m = model(
        {item("more", {.title = "More",
                       .items = std::vector<Item>{titled("apps", "More Velk apps", "/more-velk"), social}}),
         item("channels", {.title = "Channels", .items = std::vector<Item>{later}})});
    // more: heading 0, items 1 (collapsed); channels: heading 2, items 3 (expanded).
    EXPECT_EQ(m->rowCellStyle(at(1, 1)), Style::social);
    EXPECT_EQ(m->rowCellStyle(at(1, 0)), Style::standard);
    EXPECT_EQ(m->rowCellStyle(at(3, 0)), Style::social);
    EXPECT_EQ(m->socialTitle(at(3, 0)), (VelkMainMenuRowTitle{"Follow us", Name::bodyCard, "Follow us"}));
    auto links = m->socialLinks(at(3, 0));
    ASSERT_TRUE(links);
    ASSERT_EQ(links->size(), 2u);
    // The icon name is the child's id followed by "/24". A child without a path still gets a link,
    // with an empty address, and a missing accessibility text stays absent.
    EXPECT_EQ((*links)[0], VelkLink("https://fb.example/velk", "facebook/24", "Facebook", "our page"));
    EXPECT_EQ((*links)[1], VelkLink("", "instagram/24", "Instagram", std::nullopt));
}

// Position outranks the id here: at the top level "social" is styled as a heading, and only as a
// child row does it get the social style. Having no children gives an absent list of links rather
// than an empty one, while the title is still found.
TEST_F(ViewModelTest, TopLevelSocialIsAHeadingAndAnEmptySocialHasNoLinks) {
    subprofiles.adult();
    auto m = model({item("social", {.title = "Social"})});
    ASSERT_EQ(m->sectionCount(), 1u);
    EXPECT_EQ(m->rowCellStyle(at(0)), Style::heading);
    EXPECT_FALSE(m->socialLinks(at(0)));
    EXPECT_EQ(m->socialTitle(at(0))->title, "Social");
}

} // namespace
