// Home, channel and category pages: the page object's required and tolerant keys, and
// the four page endpoint descriptions.
#include <gtest/gtest.h>

#include <string>

#include "restkit/src/tovix/Categories/Category.hpp"
#include "restkit/src/tovix/tests/pages/PagesSummary.hpp"
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"

namespace {

using namespace restkit;
using pagestest::faultAt;
using pagestest::read;
using pagestest::summary;

// A bare member without outer braces, so it can be joined with commas into a larger object. It
// holds the least that "_embedded" may contain: a featured collection with only a title, and a
// collections array that is present but empty.
constexpr const char* kEmbedded = R"("_embedded":{"featuredCollection":{"title":"F"},"collections":[]})";
constexpr const char* kLinks = R"("_links":{"self":{"href":"/home"}})";

// A minimal page with the given members in front of the required ones.
std::string page(const std::string& members) {
    // The comma after "Home" is already in the opening literal, so members must come without a
    // leading or trailing comma. With `"id":12` the text runs
    // `{"title":"Home","id":12,"_embedded":...`; with an empty string the conditional drops the
    // second comma, since two in a row would be invalid JSON.
    return R"({"title":"Home",)" + members + (members.empty() ? "" : ",") + kEmbedded + "," + kLinks + "}";
}
// A page with its own "_embedded" or "_links" object.
std::string pageWith(const std::string& embedded, const std::string& links) {
    // Unlike page(), both arguments are complete JSON values, braces included, because the keys
    // are written here. Both keys are therefore present in the result, and cases that lack one
    // build their text by hand.
    return R"({"title":"Home","_embedded":)" + embedded + R"(,"_links":)" + links + "}";
}

// The summary of a page with nothing optional on it: absent fields are left out, while an empty
// collections array still prints as []. A tolerant-key case that expects this string asserts that
// the odd value left no trace and did not fail the page.
constexpr const char* kBare = "title=Home self=/home featured=F collections=[]";

struct PageCase {
    const char* name;
    std::string json;
    // The complete expected summary, not a fragment, so a field that turns up unexpectedly fails
    // the case just as a missing one does.
    std::string fields;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PageCase. It makes parameter output show the case name instead of a dump of the struct.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class PageRead : public testing::TestWithParam<PageCase> {};

TEST_P(PageRead, TolerantKeysFallBack) {
    const auto p = read<Category>(GetParam().json);
    // Must be an ASSERT: it ends the test before the dereference below when the read gave no page.
    // The JSON is streamed so that a failure shows the input.
    ASSERT_TRUE(p) << GetParam().json;
    EXPECT_EQ(summary(*p), GetParam().fields);
}

// The trailing lambda turns the name of each case into the test name suffix, as in
// Cases/PageRead.TolerantKeysFallBack/ThemeLight. GoogleTest needs these names to be unique and
// free of spaces and punctuation. Theme matching is case-sensitive: "light" shows up in the
// summary, "Light" does not. The banner stands or falls as a whole: an altText of 2 also removes
// the valid link "/b" from the summary.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageRead,
    testing::Values(
        PageCase{"Minimal", page(""), kBare},
        PageCase{"Texts", page(R"("id":"home","featuredImage":"f.jpg","logoUrl":"l.png")"),
                 "id=home title=Home featuredImage=f.jpg logo=l.png self=/home featured=F collections=[]"},
        PageCase{"IdNumber", page(R"("id":12)"), kBare},
        PageCase{"TextsMistyped", page(R"("featuredImage":1,"logoUrl":{},"id":null)"), kBare},
        // The two keys whose names differ from their fields are read by the key.
        PageCase{"FieldNamesAreNotKeys", page(R"("featuredImageHref":"f","logoHref":"l")"), kBare},
        PageCase{"ThemeLight", page(R"("theme":"light")"),
                 "title=Home theme=light self=/home featured=F collections=[]"},
        PageCase{"ThemeDefault", page(R"("theme":"default")"), kBare},
        PageCase{"ThemeCapitalised", page(R"("theme":"Light")"), kBare},
        PageCase{"ThemeOtherWord", page(R"("theme":"dark")"), kBare},
        PageCase{"ThemeNumber", page(R"("theme":1)"), kBare},
        PageCase{"ThemeNull", page(R"("theme":null)"), kBare},
        PageCase{"Banner", page(R"("banner":{"large":"L","small":"S","link":"/b","altText":"A"})"),
                 "title=Home banner=/b self=/home featured=F collections=[]"},
        PageCase{"BannerWithoutLink", page(R"("banner":{"large":"L","small":"S"})"), kBare},
        PageCase{"BannerLargeNumber", page(R"("banner":{"large":1,"small":"S","link":"/b"})"), kBare},
        PageCase{"BannerString", page(R"("banner":"b")"), kBare},
        PageCase{"BannerAltTextNumber", page(R"("banner":{"large":"L","small":"S","link":"/b","altText":2})"),
                 kBare},
        PageCase{"Alert",
                 pageWith(R"({"featuredCollection":{"title":"F"},"collections":[]})",
                          R"({"self":{"href":"/home"},"alert":{"id":"al"}})"),
                 "title=Home self=/home alert=al featured=F collections=[]"},
        PageCase{"AlertEmpty",
                 pageWith(R"({"featuredCollection":{"title":"F"},"collections":[]})",
                          R"({"self":{"href":"/home"},"alert":{}})"),
                 kBare},
        PageCase{"AlertIdNumber",
                 pageWith(R"({"featuredCollection":{"title":"F"},"collections":[]})",
                          R"({"self":{"href":"/home"},"alert":{"id":3}})"),
                 kBare},
        PageCase{"AlertString",
                 pageWith(R"({"featuredCollection":{"title":"F"},"collections":[]})",
                          R"({"self":{"href":"/home"},"alert":"al"})"),
                 kBare},
        // Rails keep the order and the duplicates of the array.
        PageCase{"Collections",
                 pageWith(R"({"featuredCollection":{"title":"F"},"collections":[{"title":"B"},{"title":"A"},)"
                          R"({"title":"B"}]})",
                          R"({"self":{"href":"/home"}})"),
                 "title=Home self=/home featured=F collections=B|A|B"},
        // What breaks inside a rail but not the rail itself leaves the page whole.
        PageCase{"RailWithBadParts",
                 pageWith(R"({"featuredCollection":{"title":"F","items":[5],"images":[{}]},)"
                          R"("collections":[{"title":"A","_links":"x","type":9}]})",
                          R"({"self":{"href":"/home"}})"),
                 "title=Home self=/home featured=F collections=A"},
        PageCase{
            "UnknownKeysEverywhere",
            R"({"title":"Home","x":1,"_embedded":{"featuredCollection":{"title":"F"},"collections":[],"y":[]},)"
            R"("_links":{"self":{"href":"/home","z":0},"next":{"href":"/n"}}})",
            kBare}),
    [](const auto& info) { return std::string(info.param.name); });

struct PageFault {
    const char* name;
    std::string json;
    // Where reading stopped: keys joined by dots from the root of the page, with array elements
    // written as "Index N" counted from zero. An empty string means the root value itself was
    // wrong.
    const char* at;
};
void PrintTo(const PageFault& c, std::ostream* os) {
    *os << c.name;
}

class PageFails : public testing::TestWithParam<PageFault> {};

TEST_P(PageFails, OnRequiredParts) {
    // The same JSON is read twice, once to show that no page comes back and once to get the
    // position of the fault. The second check catches a page that is refused for a reason other
    // than the one the case is about.
    EXPECT_FALSE(read<Category>(GetParam().json));
    EXPECT_EQ(faultAt<Category>(GetParam().json), GetParam().at);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageFails,
    testing::Values(
        PageFault{"NotObject", "[]", ""},
        PageFault{"TitleMissing", std::string("{") + kEmbedded + "," + kLinks + "}", "title"},
        PageFault{"TitleNull", std::string(R"({"title":null,)") + kEmbedded + "," + kLinks + "}", "title"},
        PageFault{"TitleNumber", std::string(R"({"title":3,)") + kEmbedded + "," + kLinks + "}", "title"},
        PageFault{"NoEmbedded", std::string(R"({"title":"Home",)") + kLinks + "}", "_embedded"},
        PageFault{"NoFeatured", pageWith(R"({"collections":[]})", R"({"self":{"href":"/home"}})"),
                  "_embedded.featuredCollection"},
        PageFault{"FeaturedWithoutTitle",
                  pageWith(R"({"featuredCollection":{},"collections":[]})", R"({"self":{"href":"/home"}})"),
                  "_embedded.featuredCollection.title"},
        PageFault{"NoCollections",
                  pageWith(R"({"featuredCollection":{"title":"F"}})", R"({"self":{"href":"/home"}})"),
                  "_embedded.collections"},
        PageFault{"CollectionsNotArray",
                  pageWith(R"({"featuredCollection":{"title":"F"},"collections":{}})",
                           R"({"self":{"href":"/home"}})"),
                  "_embedded.collections"},
        // One bad rail fails the whole page; it is not skipped alone.
        PageFault{
            "OneBadRail",
            pageWith(R"({"featuredCollection":{"title":"F"},"collections":[{"title":"A"},{"title":1}]})",
                     R"({"self":{"href":"/home"}})"),
            "_embedded.collections.Index 1.title"},
        PageFault{
            "RailWithEmptyLinks",
            pageWith(R"({"featuredCollection":{"title":"F"},"collections":[{"title":"A","_links":{}}]})",
                     R"({"self":{"href":"/home"}})"),
            "_embedded.collections.Index 0._links.self"},
        PageFault{"NoLinks", std::string(R"({"title":"Home",)") + kEmbedded + "}", "_links"},
        PageFault{"NoSelf",
                  pageWith(R"({"featuredCollection":{"title":"F"},"collections":[]})", R"({"alert":{}})"),
                  "_links.self"},
        PageFault{"SelfWithoutHref",
                  pageWith(R"({"featuredCollection":{"title":"F"},"collections":[]})", R"({"self":{}})"),
                  "_links.self.href"},
        PageFault{
            "HrefNumber",
            pageWith(R"({"featuredCollection":{"title":"F"},"collections":[]})", R"({"self":{"href":2}})"),
            "_links.self.href"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CategoryTest, ReadsTheFixturePage) {
    const auto p = read<Category>(pagestest::fixture("pages-home.json"));
    ASSERT_TRUE(p);
    EXPECT_EQ(summary(*p), "id=home title=Home featuredImage=https://img.test/home/featured.jpg "
                           "logo=https://img.test/logo.png banner=/show/big-night self=/home alert=alert-7 "
                           "featured=Featured collections=New this week|Live now");
    EXPECT_EQ(summary(p->featuredCollection),
              "id=100 title=Featured type=featured items=show,video href=/collection/100 highlight=video");
    // Stops the test on a wrong count, because the lines below index elements 0 and 1.
    ASSERT_EQ(p->collections.size(), 2u);
    EXPECT_EQ(summary(p->collections[0]),
              "id=101 title=New this week items=show,video,series href=/collection/101 alert=alert-9 "
              "link=/collection/101/all images=1 duration=5400 highlightImage=portrait-titled");
    EXPECT_EQ(summary(p->collections[1]), "id=live title=Live now type=livestream items=video,video");
    // The indexes follow the item order in the summary above, show,video,series: 1 is the video
    // and 2 is the series.
    EXPECT_EQ(p->collections[0].items()[1]->houseNumber(), "ZW3001A001S00");
    EXPECT_EQ(p->collections[0].items()[2]->title(), "Series 2");
}

// Holds the path and query already taken from a URI next to the expected ones, so a single
// parameter type serves every endpoint class in the table.
struct PageURICase {
    const char* name;
    std::string path;
    std::vector<URLQueryItem> query;
    std::string expectedPath;
    std::vector<URLQueryItem> expectedQuery;
};
void PrintTo(const PageURICase& c, std::ostream* os) {
    *os << c.name;
}

class PageURIs : public testing::TestWithParam<PageURICase> {};

TEST_P(PageURIs, PathAndOrderedQuery) {
    EXPECT_EQ(GetParam().path, GetParam().expectedPath);
    // Vector equality compares position by position, so the right query items in another order
    // fail.
    EXPECT_EQ(GetParam().query, GetParam().expectedQuery);
}

// Reads everything needed from the URI at once, since the table passes temporaries that end with
// the expression. The two checks here run while the parameters are built, outside a test body, so
// the streamed name is what tells which row failed. They hold each endpoint to leaving the HTTP
// method and the post data unset.
PageURICase of(const char* name, const ResourceURI& uri, std::string path, std::vector<URLQueryItem> query) {
    EXPECT_EQ(uri.httpMethod(), std::nullopt) << name;
    EXPECT_EQ(uri.postData(), std::nullopt) << name;
    return {name, uri.path(), uri.queryItems(), std::move(path), std::move(query)};
}

// One query item whose value is a comma-joined list, not three items. The order of the words is
// part of the expectation.
const URLQueryItem kMetadata("include", "description,captions,classification");
const URLQueryItem kLive("livestreams", "all");

// When both flags are set, livestreams comes before include. CategoryV3URI merges its flags into
// one include item with images first. Dots are escaped only where they make up the whole segment:
// ".." becomes "%2E%2E", while "../../v2/home" keeps its dots because each slash turns into "%2F"
// and the text stays one segment. A "?" is escaped too, so "drama?x=1" leaves the query empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageURIs,
    testing::Values(
        of("HomeV3Both", HomeURI(APIVersion::v3, true, true), "v3/home", {kLive, kMetadata}),
        of("HomeV2Neither", HomeURI(APIVersion::v2, false, false), "v2/home", {}),
        of("HomeLiveOnly", HomeURI(APIVersion::v2, true, false), "v2/home", {kLive}),
        of("HomeMetadataOnly", HomeURI(APIVersion::v2, false, true), "v2/home", {kMetadata}),
        of("ChannelPlain", ChannelURI(APIVersion::v2, "abc1", false), "v2/channel/abc1", {}),
        of("ChannelMetadata", ChannelURI(APIVersion::v3, "abc1", true), "v3/channel/abc1", {kMetadata}),
        // Outside ids are one segment each: a space, a "/" or ".." cannot reach another path.
        of("ChannelSpaceAndSlash", ChannelURI(APIVersion::v2, "a b/c", false), "v2/channel/a%20b%2Fc", {}),
        of("ChannelDotDot", ChannelURI(APIVersion::v2, "..", false), "v2/channel/%2E%2E", {}),
        of("Category", CategoryURI("drama"), "v2/category/drama", {}),
        of("CategoryEmpty", CategoryURI(""), "v2/category/", {}),
        of("CategorySlash", CategoryURI("../../v2/home"), "v2/category/..%2F..%2Fv2%2Fhome", {}),
        of("CategoryQuery", CategoryURI("drama?x=1"), "v2/category/drama%3Fx%3D1", {}),
        of("CategoryV3Neither", CategoryV3URI("drama", false, false), "v3/category/drama", {}),
        of("CategoryV3Images", CategoryV3URI("drama", true, false), "v3/category/drama",
           {URLQueryItem("include", "images")}),
        of("CategoryV3Metadata", CategoryV3URI("drama", false, true), "v3/category/drama",
           {URLQueryItem("include", "description,captions,classification")}),
        of("CategoryV3Both", CategoryV3URI("drama", true, true), "v3/category/drama",
           {URLQueryItem("include", "images,description,captions,classification")})),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
