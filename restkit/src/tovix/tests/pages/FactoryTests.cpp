// The endpoint factory: every endpoint's path, ordered query items and method as they
// reach the request builder, the defaults, the models read, and no resource when the
// context builds no request.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "restkit/src/Core/tests/RestKitTestSupport.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "restkit/src/tovix/Endpoints/tovixSDKError.hpp"

namespace pages_factory_tests {
namespace {

using namespace restkit;
using Items = std::vector<URLQueryItem>;

// Records what each factory hands to the request builder; can refuse to build.
class RecordingContext : public restkittest::TestContext {
public:
    // The tests look only at what was recorded and whether a resource came back, so nothing has to
    // answer at this loopback address.
    RecordingContext() : TestContext("http://127.0.0.1:9") {}

    // Overrides the one step where a factory turns its description into a request. Headers and
    // timeout are passed on but not recorded, so no case here checks them.
    std::optional<URLRequest>
    generateURLRequest(const std::string& path, const std::vector<URLQueryItem>& queryItems,
                       const HTTPHeaders& headers, const std::optional<std::string>& httpMethod,
                       std::optional<platform::TimeInterval> timeout,
                       const std::optional<platform::Data>& postData) const override {
        // Counted before the refusal check, so a refused attempt is recorded like a successful
        // one.
        ++calls;
        // The parameters hide the fields of the same name; this-> is what makes these assignments
        // reach the recorder.
        this->path = path;
        this->queryItems = queryItems;
        this->httpMethod = httpMethod;
        this->postData = postData;
        // An empty result stands for a context that cannot build a request; the factory has to
        // pass that on as no resource.
        if (refuse)
            return std::nullopt;
        // The qualified call runs the base version instead of recursing, so an accepted
        // description still becomes a request and the factory can finish.
        return TestContext::generateURLRequest(path, queryItems, headers, httpMethod, timeout, postData);
    }

    // Set it before calling the factory; it is read at the moment the request is built.
    bool refuse = false;
    // The recorded fields are mutable because the override is const and the factories receive the
    // context as a const reference. Nothing resets them: each call overwrites the last path and
    // items, while this count keeps growing.
    mutable int calls = 0;
    mutable std::string path;
    mutable std::vector<URLQueryItem> queryItems;
    mutable std::optional<std::string> httpMethod;
    mutable std::optional<platform::Data> postData;
};

// One factory call with what it must hand to the builder. The name becomes part of the test's
// name, so it has to be unique within its suite and hold only characters GoogleTest accepts there,
// which rules out spaces and hyphens.
struct FactoryCase {
    const char* name;
    // Calls one factory; true when it gave a resource.
    std::function<bool(const Context&)> make;
    std::string path;
    // Compared as a vector, so the order of the items and any repeated item count, not just which
    // names are present.
    Items query;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name on failure; without
// it the struct would be shown as raw bytes.
void PrintTo(const FactoryCase& c, std::ostream* os) {
    *os << c.name;
}

// All the suites below share this fixture, so each case added to any of them runs through both
// tests: once with a willing context and once with a refusing one.
class Factory : public testing::TestWithParam<FactoryCase> {};

// Runs the case's factory against a fresh recorder and compares the description that arrived. For
// ChannelAll that is path "v3/channel/abc" with the single metadata item.
TEST_P(Factory, BuildsItsDescriptionUnchangedAsAGet) {
    RecordingContext context;
    EXPECT_TRUE(GetParam().make(context));
    // A factory must ask for its request exactly once; a second call would also overwrite the
    // recorded values compared below.
    EXPECT_EQ(context.calls, 1);
    EXPECT_EQ(context.path, GetParam().path);
    EXPECT_EQ(context.queryItems, GetParam().query);
    // The factory leaves the method unset instead of naming GET, so a factory that passed the text
    // "GET" would fail here.
    EXPECT_EQ(context.httpMethod, std::nullopt);
    EXPECT_EQ(context.postData, std::nullopt);
}

// The same factory call must come back empty, not throw or return a resource without a request,
// when the builder gives nothing.
TEST_P(Factory, GivesNothingWhenTheContextBuildsNoRequest) {
    RecordingContext context;
    context.refuse = true;
    EXPECT_FALSE(GetParam().make(context));
}

// The factories return optionals of different resource types. This wraps each call so that only
// success or failure remains and all cases fit one function type. The call passes a const Context,
// so the auto& in each lambda deduces a const reference, and the resource itself is dropped after
// the check.
template <typename F> std::function<bool(const Context&)> made(F f) {
    return [f](const Context& c) { return f(c).has_value(); };
}

// One item whose value is a comma-separated list, not three items. CategoryV3 and CollectionV3
// expect other lists and therefore spell theirs out.
const URLQueryItem kMetadata("include", "description,captions,classification");

// Flags add items in a fixed order: Home with both flags puts livestreams before include, and
// CollectionV3 puts embed before include. CategoryV3 folds both flags into a single include item
// with images first. With the flags off or left out, the item list is empty.
INSTANTIATE_TEST_SUITE_P(
    Pages, Factory,
    testing::Values(FactoryCase{"HomeDefaultMetadata",
                                made([](auto& c) { return Endpoint::Home(APIVersion::v2, false, c); }),
                                "v2/home",
                                {}},
                    FactoryCase{"HomeAll",
                                made([](auto& c) { return Endpoint::Home(APIVersion::v3, true, true, c); }),
                                "v3/home",
                                {{"livestreams", "all"}, kMetadata}},
                    FactoryCase{"ChannelDefaults",
                                made([](auto& c) { return Endpoint::Channel("abc", c); }),
                                "v2/channel/abc",
                                {}},
                    FactoryCase{
                        "ChannelAll",
                        made([](auto& c) { return Endpoint::Channel(APIVersion::v3, "abc", c, true); }),
                        "v3/channel/abc",
                        {kMetadata}},
                    FactoryCase{"Category",
                                made([](auto& c) { return Endpoint::Category("drama", c); }),
                                "v2/category/drama",
                                {}},
                    FactoryCase{"CategoryV3",
                                made([](auto& c) { return Endpoint::CategoryV3("drama", true, true, c); }),
                                "v3/category/drama",
                                {{"include", "images,description,captions,classification"}}},
                    FactoryCase{"CollectionDefault",
                                made([](auto& c) { return Endpoint::Collection("123", c); }),
                                "v2/collection/123",
                                {}},
                    FactoryCase{"CollectionEmbed",
                                made([](auto& c) { return Endpoint::Collection("123", true, c); }),
                                "v2/collection/123",
                                {{"embed", "highlightItem"}}},
                    FactoryCase{"CollectionV3",
                                made([](auto& c) { return Endpoint::CollectionV3("123", true, true, c); }),
                                "v3/collection/123",
                                {{"embed", "highlightItem"},
                                 {"include", "description,captions,classification,availability"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty channel is not treated alike everywhere: Search still sends it as an empty item, while
// ShowsList drops it. In Show a video id takes precedence over a series number, so series 2 with
// "ZW1" gives "video/ZW1" and no series part. Passing false for embedSeries shortens the embed
// list to highlightVideo.
INSTANTIATE_TEST_SUITE_P(
    Shows, Factory,
    testing::Values(
        FactoryCase{
            "ProductAlert", made([](auto& c) { return Endpoint::ProductAlert("a1", c); }), "v2/alert/a1", {}},
        FactoryCase{"SearchNoChannel",
                    made([](auto& c) { return Endpoint::Search("", std::nullopt, c); }),
                    "v2/search",
                    {{"keyword", ""}}},
        FactoryCase{"SearchEmptyChannel",
                    made([](auto& c) { return Endpoint::Search("news", "", c); }),
                    "v2/search",
                    {{"keyword", "news"}, {"channel", ""}}},
        // Without embedSeries the series are embedded.
        FactoryCase{
            "ShowDefaultEmbed",
            made([](auto& c) { return Endpoint::Show("big", std::nullopt, std::nullopt, std::nullopt, c); }),
            "v2/show/big",
            {{"embed", "highlightVideo,selectedSeries,seriesList"}}},
        FactoryCase{"ShowSeriesAndChannel",
                    made([](auto& c) { return Endpoint::Show("big", 2, std::nullopt, false, "main", c); }),
                    "v2/show/big/series/2",
                    {{"channel", "main"}, {"embed", "highlightVideo"}}},
        FactoryCase{"ShowVideoWins",
                    made([](auto& c) { return Endpoint::Show("big", 2, "ZW1", std::nullopt, c); }),
                    "v2/show/big/video/ZW1",
                    {{"embed", "highlightVideo,selectedSeries,seriesList"}}},
        FactoryCase{"ShowUsingHref",
                    made([](auto& c) { return Endpoint::ShowUsingHref("show/big", c); }),
                    "v2/show/big",
                    {}},
        FactoryCase{"Shows",
                    made([](auto& c) {
                        // The repeated "a" is deliberate input: ids are joined by commas in the
                        // order given and duplicates are kept, so the path ends in "a,b,a".
                        return Endpoint::Shows({"a", "b", "a"}, c, APIVersion::v3, true);
                    }),
                    "v3/shows/a,b,a",
                    {kMetadata}},
        FactoryCase{
            "ShowsListDefault",
            made([](auto& c) { return Endpoint::ShowsList(std::nullopt, ShowsFilterType::default_, c); }),
            "v2/shows",
            {}},
        FactoryCase{
            "ShowsListCaptions",
            made([](auto& c) { return Endpoint::ShowsList("main", ShowsFilterType::closedCaptions, c); }),
            "v2/shows/cc",
            {{"channel", "main"}}},
        FactoryCase{
            "ShowsListAudioEmptyChannel",
            made([](auto& c) { return Endpoint::ShowsList("", ShowsFilterType::audioDescriptions, c); }),
            "v2/shows/ad",
            {}},
        FactoryCase{"Series",
                    made([](auto& c) { return Endpoint::Series("series/big-2", c); }),
                    "v2/series/big-2",
                    {}},
        FactoryCase{"RelatedShows",
                    made([](auto& c) { return Endpoint::RelatedShows("big", "main", c); }),
                    "v2/related/show/big",
                    {{"channel", "main"}}},
        FactoryCase{"RemapAbsolute",
                    made([](auto& c) {
                        // Item b has no value at all, which is different from an empty text, and
                        // must reach the builder that way. The leading slash of the path is
                        // absorbed by the join, so this and RemapRelative end at the same path.
                        return Endpoint::Remap("/show/big", {{"a", "1"}, {"b", std::nullopt}}, c);
                    }),
                    "v2/remap/show/big",
                    {{"a", "1"}, {"b", std::nullopt}}},
        FactoryCase{"RemapRelative",
                    made([](auto& c) { return Endpoint::Remap("show/big", {}, c); }),
                    "v2/remap/show/big",
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The region enters the path in lower case, so NSW becomes "nsw", and no region means no extra
// segment. The seek time is written as a signed number: -5 arrives as the text "-5", neither
// clamped nor dropped.
INSTANTIATE_TEST_SUITE_P(
    Videos, Factory,
    testing::Values(
        FactoryCase{"Video", made([](auto& c) { return Endpoint::Video("ZW1", c); }), "v2/video/ZW1", {}},
        FactoryCase{"VideoUsingHref",
                    made([](auto& c) { return Endpoint::VideoUsingHref("video/ZW1", c); }),
                    "v2/video/ZW1",
                    {}},
        FactoryCase{"Videos",
                    made([](auto& c) {
                        // The comma between the ids stays a plain comma in the path; it is not
                        // percent-encoded.
                        return Endpoint::Videos({"ZW1", "ZW2"}, c);
                    }),
                    "v2/videos/ZW1,ZW2",
                    {}},
        FactoryCase{"LivestreamsAll",
                    made([](auto& c) { return Endpoint::Livestreams(std::nullopt, c); }),
                    "v2/livestreams",
                    {}},
        FactoryCase{"LivestreamsRegion",
                    made([](auto& c) { return Endpoint::Livestreams(LivestreamRegion::NSW, c); }),
                    "v2/livestreams/nsw",
                    {}},
        FactoryCase{"NowNext",
                    made([](auto& c) { return Endpoint::NowNext("ZW1", -5, c); }),
                    "v2/nownext/ZW1",
                    {{"seekTime", "-5"}}},
        FactoryCase{"Time", made([](auto& c) { return Endpoint::Time(c); }), "v2/time", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// MainMenu takes the channels first and the include value second, yet its items come out as
// include, then channel. The avatar path keeps its trailing slash. An empty href and one made only
// of slashes both leave just "v2/", and still give a resource.
INSTANTIATE_TEST_SUITE_P(
    Navigation, Factory,
    testing::Values(
        FactoryCase{"Navigation",
                    made([](auto& c) { return Endpoint::Navigation(NavigationType::categories, c); }),
                    "v2/navigation/categories",
                    {}},
        FactoryCase{"MainMenu",
                    made([](auto& c) { return Endpoint::NavigationMainMenuList("1,2", "a-z", c); }),
                    "v3/navigation/mobile",
                    {{"include", "a-z"}, {"channel", "1,2"}}},
        FactoryCase{"Browse", made([](auto& c) { return Endpoint::Browse(c); }), "v2/browse", {}},
        FactoryCase{"Avatars", made([](auto& c) { return Endpoint::Avatars(c); }), "v3/image/avatar/", {}},
        FactoryCase{
            "ResourceEndpoint",
            made([](auto& c) { return Endpoint::ResourceEndpoint<MixedCollection>("collection/9", c); }),
            "v2/collection/9",
            {}},
        // Hrefs the service hands out are paths already: nothing is escaped; only the join
        // keeps one slash after the version.
        FactoryCase{"HrefUnchanged",
                    made([](auto& c) { return Endpoint::ResourceEndpoint<NowNext>("/a b/../c?x", c); }),
                    "v2/a b/../c?x",
                    {}},
        FactoryCase{"HrefEmpty", made([](auto& c) { return Endpoint::ShowUsingHref("", c); }), "v2/", {}},
        FactoryCase{"HrefOnlySlashes", made([](auto& c) { return Endpoint::ShowUsingHref("//", c); }), "v2/", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every endpoint that joins an href to the version path, with the href as the service hands it
// out (a leading slash) and without: one slash between "v2" and the rest.
INSTANTIATE_TEST_SUITE_P(
    HrefJoins, Factory,
    testing::Values(
        FactoryCase{"SeriesHref",
                    made([](auto& c) { return Endpoint::Series("/series/harbour-lights/2", c); }),
                    "v2/series/harbour-lights/2",
                    {}},
        FactoryCase{"SeriesHrefTwoSlashes",
                    made([](auto& c) { return Endpoint::Series("//series/harbour-lights/2", c); }),
                    "v2/series/harbour-lights/2",
                    {}},
        FactoryCase{"ShowHref",
                    made([](auto& c) { return Endpoint::ShowUsingHref("/show/harbour-lights", c); }),
                    "v2/show/harbour-lights",
                    {}},
        FactoryCase{"VideoHref",
                    made([](auto& c) { return Endpoint::VideoUsingHref("/video/ZW1001A001S00", c); }),
                    "v2/video/ZW1001A001S00",
                    {}},
        FactoryCase{"ResourceHref",
                    made([](auto& c) { return Endpoint::ResourceEndpoint<MixedCollection>("/collection/9", c); }),
                    "v2/collection/9",
                    {}},
        FactoryCase{"ResourceHrefInnerSlashesKept",
                    made([](auto& c) { return Endpoint::ResourceEndpoint<MixedCollection>("/a//b/", c); }),
                    "v2/a//b/",
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike hrefs, identifiers are escaped before they enter the path. A slash becomes %2F, so
// "../v2/home" stays a single segment after "category/" instead of leading to another endpoint.
// One recorder serves all the calls because each overwrites the path before it is compared.
TEST(FactoryTest, OutsideIdentifiersStayOneSegment) {
    RecordingContext c;
    ASSERT_TRUE(Endpoint::Category("../v2/home", c));
    EXPECT_EQ(c.path, "v2/category/..%2Fv2%2Fhome");
    // The show id and the video id are escaped separately; only the slashes the factory itself
    // writes remain as separators.
    ASSERT_TRUE(Endpoint::Show("big/../../video", std::nullopt, "ZW1/..", std::nullopt, c));
    EXPECT_EQ(c.path, "v2/show/big%2F..%2F..%2Fvideo/video/ZW1%2F..");
    // An identifier that is nothing but dots has no slash to escape, so the dots themselves are
    // encoded. In the first case the dots stay, because "..%2Fv2%2Fhome" as a whole is not a dot
    // segment.
    ASSERT_TRUE(Endpoint::Collection("..", c));
    EXPECT_EQ(c.path, "v2/collection/%2E%2E");
    // Left as they are, ? would start the query and # the fragment, cutting the id short at "a".
    ASSERT_TRUE(Endpoint::Video("a?b#c", c));
    EXPECT_EQ(c.path, "v2/video/a%3Fb%23c");
}

// Remap takes a whole path, so its slashes must stay and escaping it like an identifier is no
// option. Instead it gives no resource for dot segments, plain or percent-encoded, and for a path
// holding ? or #.
TEST(FactoryTest, RemapPathThatCouldClimbIsRefused) {
    for (const char* path : {"/show/../home", "/./x", "/a?b=1", "/a#frag", "/show/%2E%2E/x"}) {
        // The recorder's refuse flag stays false, so an empty result does not come from the
        // recorder's own refusal.
        RecordingContext c;
        EXPECT_FALSE(Endpoint::Remap(path, {}, c)) << path;
    }
}

TEST(FactoryTest, HrefDescriptionFromALinkKeepsOnlyItsHref) {
    // Id, title and tags are filled in so that any of them leaking into the path or the query
    // items would show.
    const Link link("id1", "Title", "show/big", {"tag"});
    EXPECT_EQ(tovixHrefURI::withLink(link).path(), tovixHrefURI("show/big").path());
    EXPECT_EQ(tovixHrefURI::withLink(link).href(), "show/big");
    EXPECT_TRUE(tovixHrefURI::withLink(link).queryItems().empty());
    EXPECT_EQ(tovixHrefURI("x").httpMethod(), std::nullopt);
    EXPECT_EQ(tovixHrefURI("x").postData(), std::nullopt);
}

// Both resources come from the same arguments and context and are alive together, so equal
// decoders would mean that one is shared between them.
TEST(FactoryTest, EachResourceHasItsOwnDecoder) {
    RecordingContext c;
    const auto a = Endpoint::Home(APIVersion::v2, false, c);
    const auto b = Endpoint::Home(APIVersion::v2, false, c);
    // Stops the test before either optional is dereferenced.
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->decoder(), b->decoder());
}

// The href forms differ only by the model that reads the answer.
static_assert(std::is_same_v<decltype(Endpoint::VideoUsingHref("", std::declval<Context&>())),
                             std::optional<Resource<Video>>>);
// The calls sit inside decltype and are never run; declval supplies a context for overload
// resolution only. A changed model type therefore breaks the build, not a test run.
static_assert(std::is_same_v<decltype(Endpoint::ShowUsingHref("", std::declval<Context&>())),
                             std::optional<Resource<Show>>>);
static_assert(std::is_same_v<decltype(Endpoint::Series("", std::declval<Context&>())),
                             std::optional<Resource<Series>>>);
// Several shows are read as a plain list of the same model that a single show uses.
static_assert(std::is_same_v<decltype(Endpoint::Shows({}, std::declval<Context&>(), APIVersion::v2, false)),
                             std::optional<Resource<std::vector<Show>>>>);
// The time answer is read as a bare number, without a model type around it.
static_assert(
    std::is_same_v<decltype(Endpoint::Time(std::declval<Context&>())), std::optional<Resource<double>>>);

// Wraps the SDK error in the platform's general error and checks that the concrete type can be
// recovered from it along with its text.
TEST(TovixSDKErrorTest, CarriesWhatWasMissingAndTheGenericText) {
    const platform::Error e(
        tovixSDKError::initializationError("Missing itemID, href, updated or thumbnailHref"));
    // as gives a null pointer when the wrapped error is of another type, so this has to stop the
    // test before the dereference below.
    ASSERT_NE(e.as<tovixSDKError>(), nullptr);
    EXPECT_EQ(e.as<tovixSDKError>()->text(), "Missing itemID, href, updated or thumbnailHref");
    EXPECT_EQ(e.domain(), "VelkRestKitTovix.tovixSDKError");
    EXPECT_EQ(e.code(), 0);
    // The description is built from domain and code only; what was missing can be read through
    // text() alone. The apostrophe is the typographic one, so a plain ' would not match.
    EXPECT_EQ(e.localizedDescription(),
              "The operation couldn’t be completed. (VelkRestKitTovix.tovixSDKError error 0.)");
}

} // namespace
} // namespace pages_factory_tests
