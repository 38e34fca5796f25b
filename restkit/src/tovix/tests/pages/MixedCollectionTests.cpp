// Mixed collections: which record each element of "items" becomes, the fallbacks of every
// other key, the three ways a collection fails, rails built by the app, and the two
// collection endpoint descriptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "restkit/src/tovix/MixedCollection/MixedCollection.hpp"
#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "restkit/src/tovix/tests/pages/PagesSummary.hpp"
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"
#include "restkit/src/tovix/tests/support/BlankCollectionItem.hpp"

namespace {

using namespace restkit;
using pagestest::faultAt;
using pagestest::read;
using pagestest::summary;

// The json is an owned string because most cases assemble it at run time with titled().
struct CollectionCase {
    const char* name;
    std::string json;
    // The collection's fields that differ from a bare {"title":"T"}; see PagesSummary.hpp.
    std::string fields;
};
// GoogleTest finds this overload by argument-dependent lookup and shows the case name in its
// output in place of a dump of the struct.
void PrintTo(const CollectionCase& c, std::ostream* os) {
    *os << c.name;
}

// Two suites are instantiated from this one fixture: Keys for the collection's own members and
// Items for the contents of the "items" array.
class CollectionRead : public testing::TestWithParam<CollectionCase> {};

// The whole summary is compared, so a case also fails when a field shows up that its expected text
// does not list.
TEST_P(CollectionRead, ReadsEachKeyByItsRule) {
    const auto& c = GetParam();
    const auto collection = read<MixedCollection>(c.json);
    ASSERT_TRUE(collection) << c.json;
    EXPECT_EQ(summary(*collection), c.fields);
}

// Adds the required title, so that a case can vary one other key without failing on the title. The
// members must not be empty, because a comma always precedes them: passing "id":42 gives
// {"title":"T","id":42}.
std::string titled(const std::string& members) {
    return R"({"title":"T",)" + members + "}";
}

// The common rule is that an unusable value loses its own field and leaves the title and the other
// fields alone. For the id, 42 and 42.0 both become the text 42, the string "0042" keeps its
// zeros, and -3 or 1.5 leave no id. An empty image list is shown as images=0, whereas a broken one
// leaves no images entry at all, so the two stay distinct. HighlightShow has no "_entity" and is
// therefore read as a show.
INSTANTIATE_TEST_SUITE_P(
    Keys, CollectionRead,
    testing::Values(
        CollectionCase{"TitleOnly", R"({"title":"T"})", "title=T"},
        CollectionCase{"UnknownKeysIgnored", titled(R"("x":{"y":[1]},"Title":5)"), "title=T"},
        // The id: an unsigned number as decimal text, else a string, else absent.
        CollectionCase{"IdNumber", titled(R"("id":42)"), "id=42 title=T"},
        CollectionCase{"IdWholeFloat", titled(R"("id":42.0)"), "id=42 title=T"},
        CollectionCase{"IdString", titled(R"("id":"0042")"), "id=0042 title=T"},
        CollectionCase{"IdNegative", titled(R"("id":-3)"), "title=T"},
        CollectionCase{"IdBool", titled(R"("id":true)"), "title=T"},
        CollectionCase{"IdFraction", titled(R"("id":1.5)"), "title=T"},
        CollectionCase{"TypeMovie", titled(R"("type":"movie")"), "title=T type=movie"},
        CollectionCase{"TypePlaylist", titled(R"("type":"playlist")"), "title=T type=playlist"},
        CollectionCase{"TypeCapitalised", titled(R"("type":"Movie")"), "title=T"},
        CollectionCase{"TypeUnknown", titled(R"("type":"rail")"), "title=T"},
        CollectionCase{"TypeNumber", titled(R"("type":3)"), "title=T"},
        CollectionCase{"Texts",
                       titled(R"("description":"D","thumbnail":"th","collectionDisplayDuration":"1h",)"
                              R"("collectionDisplayDurationAccessible":"one hour")"),
                       "title=T description=D thumbnail=th displayDuration=1h accessibleDuration=one hour"},
        CollectionCase{"TextsMistyped",
                       titled(R"("description":1,"thumbnail":[],"collectionDisplayDuration":{})"), "title=T"},
        CollectionCase{"Banner", titled(R"("banner":{"large":"L","small":"S","link":"/b"})"),
                       "title=T banner=/b"},
        CollectionCase{"BannerBroken", titled(R"("banner":{"large":"L","small":"S"})"), "title=T"},
        CollectionCase{"CollectionLink", titled(R"("collectionLink":{"href":"/all","title":"All"})"),
                       "title=T link=/all"},
        // Kept for its title: the heading button's address is the empty text.
        CollectionCase{"CollectionLinkNoHref", titled(R"("collectionLink":{"title":"All"})"),
                       "title=T link="},
        CollectionCase{"CollectionLinkHrefNumber", titled(R"("collectionLink":{"href":3,"title":"All"})"),
                       "title=T link="},
        CollectionCase{"CollectionLinkNotObject", titled(R"("collectionLink":"/all")"), "title=T"},
        CollectionCase{"Images", titled(R"("images":[{"type":"a"},{"type":"b","width":3}])"),
                       "title=T images=2"},
        CollectionCase{"ImagesEmpty", titled(R"("images":[])"), "title=T images=0"},
        // One bad image loses the whole list, and nothing else.
        CollectionCase{"ImagesOneBad", titled(R"("images":[{"type":"a"},{"url":"u"}],"description":"D")"),
                       "title=T description=D"},
        CollectionCase{"ImagesNotArray", titled(R"("images":{"type":"a"})"), "title=T"},
        CollectionCase{"Duration", titled(R"("collectionDuration":3600)"), "title=T duration=3600"},
        CollectionCase{"DurationText", titled(R"("collectionDuration":"3600")"), "title=T"},
        CollectionCase{"DurationNegative", titled(R"("collectionDuration":-1)"), "title=T"},
        CollectionCase{"DurationFraction", titled(R"("collectionDuration":1.5)"), "title=T"},
        CollectionCase{"HighlightImage", titled(R"("highlightImage":"portrait-titled")"),
                       "title=T highlightImage=portrait-titled"},
        CollectionCase{"HighlightImageThumb", titled(R"("highlightImage":"thumb")"),
                       "title=T highlightImage=thumb"},
        CollectionCase{"HighlightImageUnknown", titled(R"("highlightImage":"portrait")"), "title=T"},
        // Links: a self href, an alert id beside it, or nothing when "_links" is no object.
        CollectionCase{"SelfHref", titled(R"("_links":{"self":{"href":"/c"}})"), "title=T href=/c"},
        CollectionCase{"SelfAndAlert", titled(R"("_links":{"self":{"href":"/c"},"alert":{"id":"a1"}})"),
                       "title=T href=/c alert=a1"},
        CollectionCase{"AlertIdNumber", titled(R"("_links":{"self":{"href":"/c"},"alert":{"id":9}})"),
                       "title=T href=/c"},
        CollectionCase{"AlertNotObject", titled(R"("_links":{"self":{"href":"/c"},"alert":"a1"})"),
                       "title=T href=/c"},
        CollectionCase{"LinksString", titled(R"("_links":"x")"), "title=T"},
        CollectionCase{"LinksNull", titled(R"("_links":null)"), "title=T"},
        // The highlight: a show, else a video, never a series.
        CollectionCase{"HighlightVideo",
                       titled(R"("_embedded":{"highlightItem":{"_entity":"video","_links":{}}})"),
                       "title=T highlight=video"},
        CollectionCase{"HighlightShow", titled(R"("_embedded":{"highlightItem":{"title":"S"}})"),
                       "title=T highlight=show"},
        CollectionCase{"HighlightSeriesIgnored",
                       titled(R"("_embedded":{"highlightItem":{"_entity":"series","id":"s","_links":{}}})"),
                       "title=T"},
        CollectionCase{"HighlightVideoWithoutLinks",
                       titled(R"("_embedded":{"highlightItem":{"_entity":"video"}})"), "title=T"},
        CollectionCase{"HighlightNotObject", titled(R"("_embedded":{"highlightItem":[1]})"), "title=T"},
        CollectionCase{"EmbeddedNotObject", titled(R"("_embedded":[{"highlightItem":{}}])"), "title=T"}),
    [](const auto& info) { return std::string(info.param.name); });

// Missing, null, mistyped and empty "items" all give the same summary, without an items entry.
// Unlike images, a bad element here costs only itself. In EveryKind the first element has no
// "_entity" and becomes a show, "VIDEO" matches in spite of its case, and the series has both a
// text id and a links object. The number, the null and the video without "_links" are dropped,
// which leaves show,video,series.
INSTANTIATE_TEST_SUITE_P(
    Items, CollectionRead,
    testing::Values(
        CollectionCase{"Missing", R"({"title":"T"})", "title=T"},
        CollectionCase{"Null", titled(R"("items":null)"), "title=T"},
        CollectionCase{"Object", titled(R"("items":{})"), "title=T"},
        CollectionCase{"Empty", titled(R"("items":[])"), "title=T"},
        // The walk of the Part's example: three entries kept in order, three dropped.
        CollectionCase{"EveryKind",
                       titled(R"("items":[{"title":"a show"},)"
                              R"({"_entity":"VIDEO","_links":{}},)"
                              R"({"_entity":"series","id":"s1","_links":{}},)"
                              R"(5,null,{"_entity":"video"}])"),
                       "title=T items=show,video,series"},
        // Without "_entity" everything is a show, even a perfect video or series.
        CollectionCase{"NoEntityIsShow", titled(R"("items":[{"id":"s","_links":{"self":{"href":"/v"}}}])"),
                       "title=T items=show"},
        CollectionCase{"EntityNotStringIsShow", titled(R"("items":[{"_entity":7},{"_entity":null}])"),
                       "title=T items=show,show"},
        CollectionCase{"ShowEntityAnyCase", titled(R"("items":[{"_entity":"Show"},{"_entity":"SHOW"}])"),
                       "title=T items=show,show"},
        CollectionCase{"VideoLinksNotObject", titled(R"("items":[{"_entity":"video","_links":[]}])"),
                       "title=T"},
        CollectionCase{"SeriesNumericIdDropped",
                       titled(R"("items":[{"_entity":"series","id":5,"_links":{}}])"), "title=T"},
        CollectionCase{"SeriesWithoutLinksDropped", titled(R"("items":[{"_entity":"series","id":"s"}])"),
                       "title=T"},
        // Any entity other than show or video is read as a series when it can be one.
        CollectionCase{"OtherEntityIsSeries",
                       titled(R"("items":[{"_entity":"episode","id":"e","_links":{}}])"),
                       "title=T items=series"},
        CollectionCase{"ScalarsAndArraysDropped",
                       titled(R"("items":["a",true,false,1.5,[],[{}],{"title":"x"}])"), "title=T items=show"},
        // Duplicates stay, in order.
        CollectionCase{"DuplicatesKept",
                       titled(R"("items":[{"_entity":"video","_links":{}},{"_entity":"video","_links":{}}])"),
                       "title=T items=video,video"}),
    [](const auto& info) { return std::string(info.param.name); });

// A collection that must not be read at all. The last member is the dotted path of the key where
// reading stops, and an empty path stands for the root value itself.
struct CollectionFault {
    const char* name;
    std::string json;
    const char* at;
};
void PrintTo(const CollectionFault& c, std::ostream* os) {
    *os << c.name;
}

class CollectionFails : public testing::TestWithParam<CollectionFault> {};

// The path is checked as well as the failure, so a case cannot pass by failing on some other key.
TEST_P(CollectionFails, OnlyOnTitleOrSelfLink) {
    EXPECT_FALSE(read<MixedCollection>(GetParam().json));
    EXPECT_EQ(faultAt<MixedCollection>(GetParam().json), GetParam().at);
}

// Once "_links" is an object it has to lead to a text at self.href: {} stops at "_links.self" and
// {"self":{}} stops at "_links.self.href". This is stricter than the Keys cases LinksString and
// LinksNull, where a value that is no object counts as having no links and the collection is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionFails,
    testing::Values(CollectionFault{"Empty", "{}", "title"},
                    CollectionFault{"TitleNull", R"({"title":null})", "title"},
                    CollectionFault{"TitleNumber", R"({"title":7})", "title"},
                    CollectionFault{"NotObject", R"(["title"])", ""}, CollectionFault{"String", R"("T")", ""},
                    CollectionFault{"LinksEmpty", titled(R"("_links":{})"), "_links.self"},
                    CollectionFault{"SelfEmpty", titled(R"("_links":{"self":{}})"), "_links.self.href"},
                    CollectionFault{"SelfNotObject", titled(R"("_links":{"self":"/c"})"), "_links.self"},
                    CollectionFault{"HrefNumber", titled(R"("_links":{"self":{"href":1}})"),
                                    "_links.self.href"},
                    // The title is checked before the links.
                    CollectionFault{"TitleBeforeLinks", R"({"_links":{}})", "title"}),
    [](const auto& info) { return std::string(info.param.name); });

// The summary shows just the kind of each entry, so this test looks into the records and checks
// that the members of each element reached the record at the same position.
TEST(MixedCollectionTest, EntriesAreTheRecordsTheirReadersMake) {
    const auto c = read<MixedCollection>(titled(
        R"("items":[{"_entity":"show","title":"Show A","slug":"show-a","_links":{"self":{"href":"/show/show-a"}}},)"
        R"({"_entity":"video","id":"v1","title":"Ep 1","houseNumber":"ZW1","_links":{"self":{"href":"/video/ZW1"}}},)"
        R"({"_entity":"series","id":"s1","title":"Series 1","_links":{"self":{"href":"/series/s1"}}}])"));
    ASSERT_TRUE(c);
    const auto items = c->items();
    // Asserted, not expected, because the lines below index up to items[2] and would run past a
    // shorter list.
    ASSERT_EQ(items.size(), 3u);
    // The entries are handed out through a common base type, so a dynamic_cast is what tells a
    // Show from a Video or a Series.
    ASSERT_NE(dynamic_cast<const Show*>(items[0].get()), nullptr);
    EXPECT_EQ(items[0]->title(), "Show A");
    EXPECT_EQ(items[0]->slug(), "show-a");
    const auto* video = dynamic_cast<const Video*>(items[1].get());
    // Stops the test before video is dereferenced, since a failed cast gives a null pointer.
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->houseNumber(), "ZW1");
    EXPECT_EQ(items[1]->selfHref(), "/video/ZW1");
    ASSERT_NE(dynamic_cast<const Series*>(items[2].get()), nullptr);
    EXPECT_EQ(items[2]->title(), "Series 1");
    // items() hands out the stored entries themselves.
    EXPECT_EQ(items[1], c->mixedItems[1]);
}

// An item the app builds itself: a title and a self link of its own.
class AppItem : public restkittest::BlankCollectionItem {
public:
    // The title also forms the self link, so an item made with "b" answers "/mine/b" and the two
    // checks on it cannot be mixed up with the item named "a".
    explicit AppItem(std::string title) : title_(std::move(title)) {}
    std::optional<std::string> selfHref() const override { return "/mine/" + title_; }
    std::optional<std::string> title() const override { return title_; }

private:
    std::string title_;
};

// Mixes two items of the app's own type with a parsed Show. The order b, show, a is neither sorted
// nor grouped by type, so any reordering would be seen.
TEST(MixedCollectionTest, AppBuiltRailKeepsItsItemsInOrder) {
    const auto show = read<Show>(R"({"title":"From the service"})");
    ASSERT_TRUE(show);
    // The show is copied into a new shared object, so the rail does not depend on the local
    // optional. All three entries are passed as shared pointers to const.
    const MixedCollection rail("Watchlist", "/watchlist",
                               {std::make_shared<const AppItem>("b"), std::make_shared<const Show>(*show),
                                std::make_shared<const AppItem>("a")});
    // The summary writes "other" for an entry that is not one of the record types it names, which
    // is how an AppItem appears.
    EXPECT_EQ(summary(rail), "title=Watchlist items=other,show,other href=/watchlist");
    const auto items = rail.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->title(), "b");
    EXPECT_EQ(items[0]->selfHref(), "/mine/b");
    // AppItem does not override categoryLinks, so this empty answer comes from its base class.
    EXPECT_EQ(items[0]->categoryLinks().size(), 0u);
    EXPECT_EQ(items[2]->title(), "a");

    // A null entry is left out instead of being stored, so callers of items() get an empty list
    // here and not a null pointer. Without a self link the summary has no href part.
    const MixedCollection bare("Continue", std::nullopt, {nullptr});
    EXPECT_EQ(summary(bare), "title=Continue");
    EXPECT_TRUE(bare.items().empty());
}

// The records must own their texts. The inner block destroys the JSON document before anything is
// checked, so a record that kept views or pointers into it would be left dangling.
TEST(MixedCollectionTest, ParsedRecordsAreNotTiedToTheDocument) {
    std::optional<MixedCollection> c;
    {
        auto doc = platform::json::parse(titled(R"("items":[{"title":"kept"}],"description":"D")"));
        ASSERT_TRUE(doc);
        auto r = platform::json::decode<MixedCollection>(doc.value());
        ASSERT_TRUE(r);
        // Moved into the outer variable because both the document and the decode result end with
        // this block.
        c = std::move(r.value());
    }
    ASSERT_EQ(c->items().size(), 1u);
    EXPECT_EQ(c->items()[0]->title(), "kept");
    EXPECT_EQ(c->description, "D");
}

// Order matters because each case is paired with a text by its index. The size is asserted first,
// since texts has five elements and a longer list would be indexed past its end.
TEST(MixedCollectionTypeTest, RawValuesExactAndInOrder) {
    const auto all = platform::allCases<MixedCollectionType>();
    ASSERT_EQ(all.size(), 5u);
    const char* texts[] = {"standard", "movie", "featured", "livestream", "playlist"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(platform::rawValue(all[i]), texts[i]);
        EXPECT_EQ(platform::fromRawValue<MixedCollectionType>(texts[i]), all[i]);
    }
    // Matching is exact: neither a capital letter nor a leading space is forgiven.
    EXPECT_EQ(platform::fromRawValue<MixedCollectionType>("Featured"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<MixedCollectionType>(" movie"), std::nullopt);
}

// Carries the path and query a URI produced next to the expected ones. That lets the v2 and v3
// descriptions, which are separate types, share a single test body.
struct CollectionURICase {
    const char* name;
    std::string path;
    std::vector<URLQueryItem> query;
    std::string expectedPath;
    std::vector<URLQueryItem> expectedQuery;
};
void PrintTo(const CollectionURICase& c, std::ostream* os) {
    *os << c.name;
}

class CollectionURIs : public testing::TestWithParam<CollectionURICase> {};

TEST_P(CollectionURIs, PathAndOrderedQuery) {
    EXPECT_EQ(GetParam().path, GetParam().expectedPath);
    EXPECT_EQ(GetParam().query, GetParam().expectedQuery);
}

// Builds the URI while the parameter list is being made and stores its path and query in the case,
// because the local uri is gone by the time the test body runs. The method and body are checked
// here, since the case has no members for them.
CollectionURICase v2(const char* name, const std::string& id, bool embed, std::string path,
                     std::vector<URLQueryItem> query) {
    const CollectionURI uri(id, embed);
    EXPECT_EQ(uri.httpMethod(), std::nullopt);
    EXPECT_EQ(uri.postData(), std::nullopt);
    return {name, uri.path(), uri.queryItems(), std::move(path), std::move(query)};
}

// Works like v2 with one more flag. The two flags are neighbouring bools, embed first and metadata
// second, so swapping them would still compile and would show up only as a wrong query.
CollectionURICase v3(const char* name, const std::string& id, bool embed, bool metadata, std::string path,
                     std::vector<URLQueryItem> query) {
    const CollectionV3URI uri(id, embed, metadata);
    EXPECT_EQ(uri.httpMethod(), std::nullopt);
    EXPECT_EQ(uri.postData(), std::nullopt);
    return {name, uri.path(), uri.queryItems(), std::move(path), std::move(query)};
}

// Shared by the cases below so that each expected query reads as a list of switches. When both are
// present the embed item comes before the include item.
const URLQueryItem kEmbed("embed", "highlightItem");
const URLQueryItem kInclude("include", "description,captions,classification,availability");

// The id is percent-encoded as one path segment. In "../home" the slash becomes %2F while the dots
// stay, but an id that is exactly ".." has its dots encoded too, as %2E%2E. In "1?embed=x#y" the
// question mark, equals sign and hash become %3F, %3D and %23, so the query stays empty. An empty
// id leaves the path ending in a slash. With both flags off no query items are sent at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionURIs,
    testing::Values(v2("V2Plain", "123", false, "v2/collection/123", {}),
                    v2("V2Embed", "123", true, "v2/collection/123", {kEmbed}),
                    v2("V2EmptyId", "", false, "v2/collection/", {}),
                    // Outside ids stay one segment: no climbing to another endpoint.
                    v2("V2SlashEncoded", "../home", false, "v2/collection/..%2Fhome", {}),
                    v2("V2DotDot", "..", false, "v2/collection/%2E%2E", {}),
                    v2("V2QueryEncoded", "1?embed=x#y", false, "v2/collection/1%3Fembed%3Dx%23y", {}),
                    v3("V3Both", "123", true, true, "v3/collection/123", {kEmbed, kInclude}),
                    v3("V3MetadataOnly", "123", false, true, "v3/collection/123", {kInclude}),
                    v3("V3EmbedOnly", "123", true, false, "v3/collection/123", {kEmbed}),
                    v3("V3Neither", "123", false, false, "v3/collection/123", {}),
                    v3("V3Space", "a b", false, false, "v3/collection/a%20b", {})),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
