// The endpoint descriptions of shows, series, related shows, search, the A–Z index, remap
// and product alerts: paths and ordered query items. Outside identifiers enter paths as one
// segment each.
#include <memory>

#include <gtest/gtest.h>

#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "restkit/src/tovix/Remap/Remap.hpp"
#include "restkit/src/tovix/Search/SearchResults.hpp"
#include "restkit/src/tovix/Show/RelatedShowList.hpp"
#include "restkit/src/tovix/Show/ShowURI.hpp"
#include "restkit/src/tovix/Show/ShowsIndex.hpp"
#include "restkit/src/tovix/Show/ShowsURI.hpp"

namespace {

using namespace restkit;
using Items = std::vector<URLQueryItem>;

// One row of the table: an endpoint description already built, and what it must answer. The
// pointer is to the base class, so rows for shows, search, alerts and remap can share one type and
// one test body, and it is shared because googletest copies its parameters.
struct EndpointCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its instantiation.
    const char* name;
    std::shared_ptr<ResourceURI> uri;
    // Expected with its percent-encoding in place and without a leading slash, for instance
    // "v2/show/s%3Fx%3D1%23f" for the slug "s?x=1#f".
    std::string path;
    // Compared as a vector, so order and repeats count: a channel expected before the embed item
    // fails if the two are swapped.
    Items queryItems;
};
// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndpointCase. Without it a failure would print the row as raw bytes.
void PrintTo(const EndpointCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds no state; it only ties the parameter type to the three instantiations below, which all run
// the same body.
class EndpointPaths : public testing::TestWithParam<EndpointCase> {};

// Reads go through the ResourceURI pointer, so it is each class's own answers that are compared.
TEST_P(EndpointPaths, GiveTheirPathAndQueryAndNothingElse) {
    const auto& c = GetParam();
    EXPECT_EQ(c.uri->path(), c.path);
    EXPECT_EQ(c.uri->queryItems(), c.queryItems);
    // An empty optional means that the description asks for neither a body nor a method of its
    // own. An endpoint that sets either one needs a different test body.
    EXPECT_EQ(c.uri->postData(), std::nullopt);
    EXPECT_EQ(c.uri->httpMethod(), std::nullopt);
    // Computed anew on each read, with the same result.
    EXPECT_EQ(c.uri->path(), c.path);
}

// Builds the concrete description and gives it back as a pointer to the base. Arguments are
// forwarded with their own types, so a literal such as "HN123" is converted only at T's
// constructor. A bare braced list has no type to deduce, which is why the rows spell out Items{}
// and std::vector<std::string>{...}.
template <typename T, typename... A> std::shared_ptr<ResourceURI> make(A&&... a) {
    return std::make_shared<T>(std::forward<A>(a)...);
}

// A single item whose value contains commas, not three items. ShowURI sends it when its fourth
// argument is true.
const URLQueryItem kEmbedAll{"embed", "highlightVideo,selectedSeries,seriesList"};
// What is left of the embed list when ShowURI's fourth argument is false.
const URLQueryItem kEmbedHighlight{"embed", "highlightVideo"};
// Sent by ShowsURI when its third argument is true; with false the rows expect no query items at
// all.
const URLQueryItem kInclude{"include", "description,captions,classification"};
// Absent is not the same as zero: a series of 0 gives "v2/show/s/series/0", while this one leaves
// the series part out.
constexpr std::optional<std::uint64_t> kNoSeries;
constexpr std::optional<std::string> kNone;

// The house number is looked at before the series, and the series before the bare slug: 3 with
// "HN123" gives video/HN123. Presence decides, not content, so an empty house number still gives
// "video/", whereas an empty channel is dropped. A slash becomes %2F, after which the dots beside
// it are harmless text, as in "..%2FHN1". A segment that is nothing but "." or ".." has its dots
// encoded too, since it would otherwise be resolved as a step in the path.
INSTANTIATE_TEST_SUITE_P(
    Show, EndpointPaths,
    testing::Values(
        EndpointCase{
            "Plain", make<ShowURI>("my-show", kNoSeries, kNone, true, kNone), "v2/show/my-show", {kEmbedAll}},
        EndpointCase{"Series",
                     make<ShowURI>("my-show", 3u, kNone, true, kNone),
                     "v2/show/my-show/series/3",
                     {kEmbedAll}},
        EndpointCase{
            "SeriesZero", make<ShowURI>("s", 0u, kNone, true, kNone), "v2/show/s/series/0", {kEmbedAll}},
        EndpointCase{"LargeSeries",
                     make<ShowURI>("s", 18446744073709551615u, kNone, true, kNone),
                     "v2/show/s/series/18446744073709551615",
                     {kEmbedAll}},
        EndpointCase{"VideoWinsOverSeries",
                     make<ShowURI>("my-show", 3u, "HN123", true, kNone),
                     "v2/show/my-show/video/HN123",
                     {kEmbedAll}},
        EndpointCase{"EmptyHouseNumberCountsAsPresent",
                     make<ShowURI>("s", 3u, "", true, kNone),
                     "v2/show/s/video/",
                     {kEmbedAll}},
        EndpointCase{"EmptySlug", make<ShowURI>("", kNoSeries, kNone, true, kNone), "v2/show/", {kEmbedAll}},
        EndpointCase{
            "NumericId", make<ShowURI>("1234", kNoSeries, kNone, true, kNone), "v2/show/1234", {kEmbedAll}},
        EndpointCase{
            "EmptyChannelLeftOut", make<ShowURI>("s", kNoSeries, kNone, true, ""), "v2/show/s", {kEmbedAll}},
        EndpointCase{"ChannelFirst",
                     make<ShowURI>("s", kNoSeries, kNone, true, "abc1"),
                     "v2/show/s",
                     {{"channel", "abc1"}, kEmbedAll}},
        EndpointCase{"WithoutSeriesEmbedded",
                     make<ShowURI>("s", 2u, kNone, false, "abc1"),
                     "v2/show/s/series/2",
                     {{"channel", "abc1"}, kEmbedHighlight}},
        // Identifiers from outside stay one segment each.
        EndpointCase{"SlugWithSlash",
                     make<ShowURI>("a/../../v2/home", kNoSeries, kNone, true, kNone),
                     "v2/show/a%2F..%2F..%2Fv2%2Fhome",
                     {kEmbedAll}},
        EndpointCase{
            "SlugDotDot", make<ShowURI>("..", kNoSeries, kNone, true, kNone), "v2/show/%2E%2E", {kEmbedAll}},
        EndpointCase{"SlugWithQuery",
                     make<ShowURI>("s?x=1#f", kNoSeries, kNone, true, kNone),
                     "v2/show/s%3Fx%3D1%23f",
                     {kEmbedAll}},
        EndpointCase{"HouseNumberWithSlash",
                     make<ShowURI>("s", kNoSeries, "../HN1", true, kNone),
                     "v2/show/s/video/..%2FHN1",
                     {kEmbedAll}},
        EndpointCase{"HouseNumberDot",
                     make<ShowURI>("s", kNoSeries, ".", true, kNone),
                     "v2/show/s/video/%2E",
                     {kEmbedAll}}),
    [](const testing::TestParamInfo<EndpointCase>& info) { return std::string(info.param.name); });

// Each id is encoded first and the results are then joined with plain commas, so {"a,b", "../c",
// ".."} gives "a%2Cb,..%2Fc,%2E%2E" and still reads as three ids. Encoding after the join would
// blur the separators with commas inside an id. Order and repeats are kept, and an empty list
// leaves the trailing slash of "v2/shows/".
INSTANTIATE_TEST_SUITE_P(
    Shows, EndpointPaths,
    testing::Values(
        EndpointCase{"RepeatsKept",
                     make<ShowsURI>(std::vector<std::string>{"a", "b", "a"}, APIVersion::v2, false),
                     "v2/shows/a,b,a",
                     {}},
        EndpointCase{"OneId",
                     make<ShowsURI>(std::vector<std::string>{"12"}, APIVersion::v2, true),
                     "v2/shows/12",
                     {kInclude}},
        EndpointCase{
            "NoIds", make<ShowsURI>(std::vector<std::string>{}, APIVersion::v2, false), "v2/shows/", {}},
        EndpointCase{"Version3",
                     make<ShowsURI>(std::vector<std::string>{"a", "b"}, APIVersion::v3, true),
                     "v3/shows/a,b",
                     {kInclude}},
        // A comma or a slash inside one id cannot split it or climb out.
        EndpointCase{"IdsEncodedOneByOne",
                     make<ShowsURI>(std::vector<std::string>{"a,b", "../c", ".."}, APIVersion::v2, false),
                     "v2/shows/a%2Cb,..%2Fc,%2E%2E",
                     {}}),
    [](const testing::TestParamInfo<EndpointCase>& info) { return std::string(info.param.name); });

// An empty channel is treated differently here: related shows and the index leave it out, search
// sends it. Query values appear unencoded, as " My Channel" shows. Remap is the one endpoint that
// takes a whole path, so its slashes survive. At most one leading slash is taken off before
// "v2/remap/" is put in front: "//a/b/" becomes "/a/b/" and then "v2/remap//a/b/".
INSTANTIATE_TEST_SUITE_P(
    Others, EndpointPaths,
    testing::Values(
        EndpointCase{"RelatedNoChannel", make<RelatedShowsURI>("s", kNone), "v2/related/show/s", {}},
        EndpointCase{"RelatedEmptyChannel", make<RelatedShowsURI>("s", ""), "v2/related/show/s", {}},
        EndpointCase{
            "RelatedChannel", make<RelatedShowsURI>("s", "Ch 1"), "v2/related/show/s", {{"channel", "Ch 1"}}},
        EndpointCase{"RelatedEmptySlug", make<RelatedShowsURI>("", kNone), "v2/related/show/", {}},
        EndpointCase{"RelatedSlugWithSlash",
                     make<RelatedShowsURI>("../../v2/home", kNone),
                     "v2/related/show/..%2F..%2Fv2%2Fhome",
                     {}},
        EndpointCase{"SearchKeyword", make<SearchURI>("bluey", kNone), "v2/search", {{"keyword", "bluey"}}},
        EndpointCase{"SearchEmptyKeyword", make<SearchURI>("", kNone), "v2/search", {{"keyword", ""}}},
        EndpointCase{"SearchEmptyChannelSent",
                     make<SearchURI>("k", ""),
                     "v2/search",
                     {{"keyword", "k"}, {"channel", ""}}},
        EndpointCase{"SearchChannelSecond",
                     make<SearchURI>("a b", "C"),
                     "v2/search",
                     {{"keyword", "a b"}, {"channel", "C"}}},
        EndpointCase{"IndexDefault", make<ShowsIndexURI>(ShowsFilterType::default_, kNone), "v2/shows", {}},
        EndpointCase{"IndexClosedCaptions",
                     make<ShowsIndexURI>(ShowsFilterType::closedCaptions, "abc"),
                     "v2/shows/cc",
                     {{"channel", "abc"}}},
        EndpointCase{"IndexAudioDescriptions",
                     make<ShowsIndexURI>(ShowsFilterType::audioDescriptions, ""),
                     "v2/shows/ad",
                     {}},
        EndpointCase{"IndexChannelKeptAsGiven",
                     make<ShowsIndexURI>(ShowsFilterType::default_, " My Channel"),
                     "v2/shows",
                     {{"channel", " My Channel"}}},
        EndpointCase{"AlertDigits", make<ProductAlertURI>("123"), "v2/alert/123", {}},
        EndpointCase{"AlertEmpty", make<ProductAlertURI>(""), "v2/alert/", {}},
        EndpointCase{"AlertWithSlashAndSpace", make<ProductAlertURI>("a/b c"), "v2/alert/a%2Fb%20c", {}},
        EndpointCase{"RemapLeadingSlash", make<RemapURI>("/news/story", Items{}), "v2/remap/news/story", {}},
        EndpointCase{
            "RemapWithoutLeadingSlash", make<RemapURI>("news/story", Items{}), "v2/remap/news/story", {}},
        EndpointCase{"RemapSlashOnly", make<RemapURI>("/", Items{}), "v2/remap/", {}},
        EndpointCase{"RemapEmpty", make<RemapURI>("", Items{}), "v2/remap/", {}},
        EndpointCase{"RemapDoubleSlashKept", make<RemapURI>("//a/b/", Items{}), "v2/remap//a/b/", {}},
        EndpointCase{"RemapQueryItemsKept",
                     make<RemapURI>("/a", Items{{"x", "1"}, {"x", "2"}, {"y", std::nullopt}}), "v2/remap/a",
                     Items{{"x", "1"}, {"x", "2"}, {"y", std::nullopt}}}),
    [](const testing::TestParamInfo<EndpointCase>& info) { return std::string(info.param.name); });

// The raw values are the endings put after "v2/shows", slash included, and the default's is the
// empty text.
TEST(ShowsFilterTypeTest, ReadsOnlyItsExactSuffixes) {
    EXPECT_EQ(platform::fromRawValue<ShowsFilterType>("/cc"), ShowsFilterType::closedCaptions);
    EXPECT_EQ(platform::fromRawValue<ShowsFilterType>("/ad"), ShowsFilterType::audioDescriptions);
    EXPECT_EQ(platform::fromRawValue<ShowsFilterType>(""), ShowsFilterType::default_);
    // Near misses: no slash, capitals, a slash too many, and the word "default", which is no raw
    // value. None may fall back to default_.
    for (const char* text : {"cc", "ad", "/CC", "/AD", "/cc/", "default"})
        EXPECT_EQ(platform::fromRawValue<ShowsFilterType>(text), std::nullopt) << text;
    // Positions matter here: a change in the order that allCases gives fails the test even if
    // every raw value still reads correctly.
    const auto cases = platform::allCases<ShowsFilterType>();
    EXPECT_EQ(cases[0], ShowsFilterType::closedCaptions);
    EXPECT_EQ(cases[2], ShowsFilterType::default_);
}

// A path as a caller hands it to RemapURI, and whether it must be refused. There is no name field,
// so googletest numbers these tests and PrintTo supplies the path.
struct RemapRefusalCase {
    const char* path;
    bool refused;
};
void PrintTo(const RemapRefusalCase& c, std::ostream* os) {
    *os << c.path;
}

class RemapRefusal : public testing::TestWithParam<RemapRefusalCase> {};

// Both flags must agree for every row. A failure prints the stored path, prefix included.
TEST_P(RemapRefusal, RefusesPathsThatCouldLeaveTheEndpoint) {
    const RemapURI uri(GetParam().path, {});
    EXPECT_EQ(uri.isRefused(), GetParam().refused) << uri.path();
    EXPECT_EQ(uri.postDataUnwritable(), GetParam().refused);
}

// Refusal goes by whole segments: "." and ".." are refused, also when written with %2e in either
// case, so ".%2e" counts as "..". Dots that are only part of a segment pass, as in "c..d", "..."
// and ".hidden". A "?" or "#" anywhere is refused, because it would end the path early. An encoded
// slash passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemapRefusal,
    testing::Values(RemapRefusalCase{"/news/story", false}, RemapRefusalCase{"/", false},
                    RemapRefusalCase{"", false}, RemapRefusalCase{"/a.b/c..d/...", false},
                    RemapRefusalCase{"/show/.hidden", false}, RemapRefusalCase{"/a%2Fb", false},
                    RemapRefusalCase{"/../v2/home", true}, RemapRefusalCase{"/a/./b", true},
                    RemapRefusalCase{"/a/..", true}, RemapRefusalCase{"..", true},
                    RemapRefusalCase{".", true}, RemapRefusalCase{"/a/%2e%2E/b", true},
                    RemapRefusalCase{"/a/.%2e", true}, RemapRefusalCase{"/a/%2E", true},
                    RemapRefusalCase{"/a?b=1", true}, RemapRefusalCase{"/a#frag", true},
                    RemapRefusalCase{"?", true}));

// setPath adds no "v2/remap/" prefix, unlike the constructor, and leaves the query items alone.
// The refusal has to follow the current path and not the one given at construction.
TEST(RemapURITest, AReplacedPathIsStoredAsGivenAndStillChecked) {
    RemapURI uri("/a", {{"q", "1"}});
    uri.setPath("elsewhere/x");
    EXPECT_EQ(uri.path(), "elsewhere/x");
    EXPECT_FALSE(uri.isRefused());
    // Starting with the endpoint's own prefix does not help: the ".." after it would lead out to
    // "v2/home".
    uri.setPath("v2/remap/../home");
    EXPECT_TRUE(uri.isRefused());
    EXPECT_EQ(uri.queryItems(), (Items{{"q", "1"}}));
}

} // namespace
