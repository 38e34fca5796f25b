// Navigation lists (lenient), the main menu (strict) and the browse list.
#include <gtest/gtest.h>

#include "restkit/src/tovix/Navigation/BrowseList.hpp"
#include "restkit/src/tovix/Navigation/NavigationList.hpp"
#include "restkit/src/tovix/Navigation/NavigationMainMenuList.hpp"
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"

namespace {

using namespace restkit;
using pagestest::faultAt;
using pagestest::read;

// The type's raw text is the last path segment, and reading it back is case-sensitive, so
// "Channels" is refused.
TEST(NavigationURITest, PathsAndType) {
    EXPECT_EQ(NavigationURI(NavigationType::channels).path(), "v2/navigation/channels");
    EXPECT_EQ(NavigationURI(NavigationType::categories).path(), "v2/navigation/categories");
    EXPECT_TRUE(NavigationURI(NavigationType::channels).queryItems().empty());
    EXPECT_EQ(NavigationURI(NavigationType::channels).httpMethod(), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<NavigationType>("Channels"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<NavigationType>("categories"), NavigationType::categories);
}

// The include item is sent first although the channel is the first constructor argument. The
// commas in "12,34" are left as they are at this level, and empty arguments still produce both
// items, with empty values.
TEST(NavigationURITest, MainMenuSendsBothItemsUnchangedInOrder) {
    const NavigationMainMenuItemURI uri("12,34", "personalize,a-z");
    EXPECT_EQ(uri.path(), "v3/navigation/mobile");
    EXPECT_EQ(uri.queryItems(),
              (std::vector<URLQueryItem>{{"include", "personalize,a-z"}, {"channel", "12,34"}}));
    const NavigationMainMenuItemURI empty("", "");
    EXPECT_EQ(empty.queryItems(), (std::vector<URLQueryItem>{{"include", ""}, {"channel", ""}}));
    // The three-argument form takes the path first and uses it in place of the default one.
    EXPECT_EQ(NavigationMainMenuItemURI("v9/menu", "0", "f").path(), "v9/menu");
}

// A bare member without outer braces, so it can be placed inside an entry as well as inside the
// enclosing list, both of which need a self link.
constexpr const char* kSelf = R"("_links":{"self":{"href":"/n"}})";

// Adds the self link that every navigation item must have. The comma is written only after a
// non-empty body, so entry("") is still valid JSON holding just "_links".
std::string entry(const std::string& body) {
    return "{" + body + (body.empty() ? "" : ",") + kSelf + "}";
}

// When fault is set the read must fail at that path, and the images member is not looked at.
struct NavigationItemCase {
    const char* name;
    std::string json;
    std::optional<const char*> fault;
    std::size_t images;
};
void PrintTo(const NavigationItemCase& c, std::ostream* os) {
    *os << c.name;
}

class NavigationItemRead : public testing::TestWithParam<NavigationItemCase> {};

TEST_P(NavigationItemRead, FailsOnlyWithoutSelfHref) {
    const auto& c = GetParam();
    const auto item = read<NavigationItem>(c.json);
    if (c.fault) {
        EXPECT_FALSE(item);
        EXPECT_EQ(faultAt<NavigationItem>(c.json), *c.fault);
        // There is no item to inspect after a failed read, so the checks below must be skipped.
        return;
    }
    ASSERT_TRUE(item);
    EXPECT_EQ(item->selfHref, "/n");
    EXPECT_EQ(item->images.size(), c.images);
}

// Texts are lenient: a numeric id, a null title and an array as path are all treated as absent and
// the item is kept. An image needs only to be an object, so {"id":1} and {"url":"u"} both count.
// Each step on the way to self.href is required, and the fault names the first step that is absent
// or mistyped.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationItemRead,
    testing::Values(
        NavigationItemCase{"Minimal", entry(""), {}, 0},
        NavigationItemCase{"MistypedTextsAbsent", entry(R"("id":3,"title":null,"path":[])"), {}, 0},
        NavigationItemCase{"TwoImages", entry(R"("images":[{"id":1},{"url":"u"}])"), {}, 2},
        // One image that is no object empties the list.
        NavigationItemCase{"OneBadImage", entry(R"("images":[{"id":1},"x"])"), {}, 0},
        NavigationItemCase{"ImagesNotArray", entry(R"("images":{})"), {}, 0},
        NavigationItemCase{"NoLinks", R"({"id":"a"})", "_links", 0},
        NavigationItemCase{"NoSelf", R"({"_links":{}})", "_links.self", 0},
        NavigationItemCase{"SelfNotObject", R"({"_links":{"self":"x"}})", "_links.self", 0},
        NavigationItemCase{"HrefNumber", R"({"_links":{"self":{"href":1}}})", "_links.self.href", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives every text a different value, so two members read from each other's key would be noticed.
// The extra "x" must be ignored.
TEST(NavigationItemTest, ReadsEveryText) {
    const auto item = read<NavigationItem>(entry(
        R"("id":"i","title":"T","accessibilityText":"A","logoUrl":"l","logoUrlWide":"w","path":"/p","x":1)"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->id, "i");
    EXPECT_EQ(item->title, "T");
    EXPECT_EQ(item->accessibilityText, "A");
    EXPECT_EQ(item->logoUrl, "l");
    EXPECT_EQ(item->logoUrlWide, "w");
    EXPECT_EQ(item->path, "/p");
}

TEST(NavigationListTest, OneBadEntryEmptiesTheListNotTheAnswer) {
    const auto good = read<NavigationList>(std::string(R"({"items":[)") + entry(R"("id":"a")") + "," +
                                           entry(R"("id":"b")") + "]," + kSelf + "}");
    ASSERT_TRUE(good);
    ASSERT_EQ(good->items.size(), 2u);
    EXPECT_EQ(good->items[1].id, "b");

    // The second entry has no "_links". The good entry "a" is lost with it, but the list's own
    // self link is still read.
    const auto oneBad = read<NavigationList>(std::string(R"({"items":[)") + entry(R"("id":"a")") +
                                             R"(,{"id":"b"}],)" + kSelf + "}");
    ASSERT_TRUE(oneBad);
    EXPECT_TRUE(oneBad->items.empty());
    EXPECT_EQ(oneBad->selfHref, "/n");

    // A list without "items" looks the same to the caller as one emptied by a bad entry: no items
    // and no failure.
    const auto noItems = read<NavigationList>(std::string("{") + kSelf + "}");
    ASSERT_TRUE(noItems);
    EXPECT_TRUE(noItems->items.empty());
    // The list's own "_links" is still required, even when "items" is present and valid.
    EXPECT_EQ(faultAt<NavigationList>(R"({"items":[]})"), "_links");
}

// An empty fault means that the menu must be readable.
struct MenuCase {
    const char* name;
    const char* json;
    std::optional<const char*> fault;
};
void PrintTo(const MenuCase& c, std::ostream* os) {
    *os << c.name;
}

class MainMenuRead : public testing::TestWithParam<MenuCase> {};

// Successful cases check only that the menu can be read; the values are covered by the tree test
// below.
TEST_P(MainMenuRead, AnyFaultLosesTheWholeMenu) {
    const auto& c = GetParam();
    if (c.fault)
        EXPECT_EQ(faultAt<NavigationMainMenuList>(c.json), *c.fault);
    else
        EXPECT_TRUE(read<NavigationMainMenuList>(c.json));
}

// A null title counts as absent, while a title of the wrong type is a fault. "items" at the top
// must be an array, so both leaving it out and null fail. Array positions appear in the path as
// "Index n": DeepEntryWithoutId goes down through a and b to an entry with no id, which gives
// three Index 0 steps before "id". One such fault deep in the tree loses the whole menu, unlike
// NavigationList, which is merely emptied.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuRead,
    testing::Values(
        MenuCase{"EmptyMenu", R"({"items":[]})", {}},
        MenuCase{"TitleNull", R"({"items":[{"id":"a","title":null}]})", {}},
        MenuCase{"ExtraKeysIgnored",
                 R"({"v":1,"items":[{"id":"a","x":{},"images":[{"name":"n","url":"u","y":2}]}]})",
                 {}},
        MenuCase{"TitleNumber", R"({"items":[{"id":"a","title":7}]})", "items.Index 0.title"},
        MenuCase{"ItemsMissing", R"({})", "items"}, MenuCase{"ItemsNull", R"({"items":null})", "items"},
        MenuCase{"DeepEntryWithoutId",
                 R"({"items":[{"id":"a","items":[{"id":"b","items":[{"title":"c"}]}]}]})",
                 "items.Index 0.items.Index 0.items.Index 0.id"},
        MenuCase{"ImageWithoutUrl", R"({"items":[{"id":"a","images":[{"name":"logo"}]}]})",
                 "items.Index 0.images.Index 0.url"},
        MenuCase{"ImageAccessibilityNumber",
                 R"({"items":[{"id":"a","images":[{"name":"n","url":"u","accessibilityText":1}]}]})",
                 "items.Index 0.images.Index 0.accessibilityText"},
        MenuCase{"ChildrenNotArray", R"({"items":[{"id":"a","items":{}}]})", "items.Index 0.items"}),
    [](const auto& info) { return std::string(info.param.name); });

// Absent and empty children must stay apart: "home" has no "items" key and gives an empty
// optional, while "ch1" has [] and gives an optional holding an empty list.
TEST(MainMenuTest, ReadsATreeThreeLevelsDeepKeepingAbsentAndEmptyApart) {
    const auto menu = read<NavigationMainMenuList>(R"({"items":[
        {"id":"browse","title":"Browse","accessibilityText":"Browse all","logoUrl":"l","path":"/browse",
         "images":[{"name":"logo","url":"u","accessibilityText":"A"}],
         "items":[{"id":"channels","items":[{"id":"ch1","items":[]}]}]},
        {"id":"home"}]})");
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    const auto& browse = menu->items[0];
    EXPECT_EQ(browse.title, "Browse");
    EXPECT_EQ(browse.path, "/browse");
    // Each optional is asserted before it is dereferenced, because reading an empty one is
    // undefined behaviour.
    ASSERT_TRUE(browse.images);
    EXPECT_EQ((*browse.images)[0].name, "logo");
    EXPECT_EQ((*browse.images)[0].accessibilityText, "A");
    ASSERT_TRUE(browse.items);
    const auto& channels = (*browse.items)[0];
    EXPECT_EQ(channels.id, "channels");
    ASSERT_TRUE(channels.items);
    const auto& leaf = (*channels.items)[0];
    EXPECT_EQ(leaf.id, "ch1");
    ASSERT_TRUE(leaf.items);
    EXPECT_TRUE(leaf.items->empty());
    EXPECT_EQ(menu->items[1].items, std::nullopt);
    EXPECT_EQ(menu->items[1].images, std::nullopt);
}

// For a case with a fault, href and sections are unused and are filled with "" and 0.
struct BrowseCase {
    const char* name;
    const char* json;
    std::optional<const char*> fault;
    const char* href;
    std::size_t sections;
};
void PrintTo(const BrowseCase& c, std::ostream* os) {
    *os << c.name;
}

class BrowseRead : public testing::TestWithParam<BrowseCase> {};

// Absence and wrong type are treated differently here, so the cases come in pairs, such as a null
// href that is accepted and a numeric href that fails.
TEST_P(BrowseRead, IsStrictAboutTypesAndLenientAboutAbsence) {
    const auto& c = GetParam();
    const auto list = read<BrowseList>(c.json);
    if (c.fault) {
        EXPECT_FALSE(list);
        EXPECT_EQ(faultAt<BrowseList>(c.json), *c.fault);
        return;
    }
    ASSERT_TRUE(list);
    EXPECT_EQ(list->href, c.href);
    EXPECT_EQ(list->items.size(), c.sections);
}

// The objects "_links", "self" and "_embedded" must exist, but the href and the items inside them
// may be absent or null, which gives "" and no sections. A value of the wrong type at any depth
// fails the whole list: in SectionTitleNumber the valid section at Index 0 does not save it. An
// entry inside a section needs its own "_links" too, and without them the fault is reported up to
// the top and not swallowed as in NavigationList.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrowseRead,
    testing::Values(
        BrowseCase{"EmptyObjects", R"({"_links":{"self":{}},"_embedded":{}})", {}, "", 0},
        BrowseCase{"HrefNull", R"({"_links":{"self":{"href":null}},"_embedded":{"items":null}})", {}, "", 0},
        BrowseCase{"DuplicateSectionsKept",
                   R"({"_links":{"self":{"href":"/b"}},"_embedded":{"items":[{"id":"a"},{"id":"a"}]}})",
                   {},
                   "/b",
                   2},
        BrowseCase{"NoEmbedded", R"({"_links":{"self":{}}})", "_embedded", "", 0},
        BrowseCase{"NoLinks", R"({"_embedded":{}})", "_links", "", 0},
        BrowseCase{"NoSelf", R"({"_links":{},"_embedded":{}})", "_links.self", "", 0},
        BrowseCase{"HrefNumber", R"({"_links":{"self":{"href":1}},"_embedded":{}})", "_links.self.href", "",
                   0},
        BrowseCase{"ItemsObject", R"({"_links":{"self":{}},"_embedded":{"items":{}}})", "_embedded.items", "",
                   0},
        BrowseCase{"SectionTitleNumber",
                   R"({"_links":{"self":{}},"_embedded":{"items":[{"id":"a"},{"title":1}]}})",
                   "_embedded.items.Index 1.title", "", 0},
        BrowseCase{"SectionWithBadEntry",
                   R"({"_links":{"self":{}},"_embedded":{"items":[{"items":[{"id":"e"}]}]}})",
                   "_embedded.items.Index 0.items.Index 0._links", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty section object is kept as a section with empty texts and no entries, so the second
// section stays at index 1.
TEST(BrowseTest, SectionDefaultsAndEntries) {
    const auto list = read<BrowseList>(
        std::string(R"({"_links":{"self":{"href":"/b"}},"_embedded":{"items":[{},)") +
        R"({"id":"s","title":"T","accessibilityText":"A","items":[)" + entry(R"("id":"e")") + "]}]}}");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items.size(), 2u);
    const auto& empty = list->items[0];
    EXPECT_EQ(empty.id, "");
    EXPECT_EQ(empty.title, "");
    EXPECT_EQ(empty.accessibilityText, "");
    EXPECT_TRUE(empty.items.empty());
    const auto& full = list->items[1];
    EXPECT_EQ(full.id, "s");
    EXPECT_EQ(full.title, "T");
    EXPECT_EQ(full.accessibilityText, "A");
    ASSERT_EQ(full.items.size(), 1u);
    EXPECT_EQ(full.items[0].id, "e");
    // The browse address needs no arguments and sends no query items.
    EXPECT_EQ(BrowseURI().path(), "v2/browse");
    EXPECT_TRUE(BrowseURI().queryItems().empty());
}

} // namespace
