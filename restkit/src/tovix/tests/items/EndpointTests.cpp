// The video, video-list, live-stream and time endpoints, and the answers they decode to.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "restkit/src/tovix/Time/TimeURI.hpp"
#include "restkit/src/tovix/Video/LivestreamsURI.hpp"
#include "restkit/src/tovix/Video/VideoList.hpp"
#include "restkit/src/tovix/Video/VideoURI.hpp"
#include "restkit/src/tovix/Video/VideosURI.hpp"
#include "restkit/src/tovix/tests/items/ItemsTestSupport.hpp"

namespace {

using namespace restkit;
using itemstest::fault;
using itemstest::fixture;
using itemstest::read;
using R = LivestreamRegion;

// The URI is held through a pointer to its base class so that one table can mix the endpoint
// types, and the pointer is shared because GoogleTest copies the cases.
struct PathCase {
    const char* name;
    std::shared_ptr<const ResourceURI> uri;
    std::string path;
};
// GoogleTest finds this by argument-dependent lookup and prints the name when a case fails, in
// place of the struct's raw bytes.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << c.name;
}

class EndpointPath : public testing::TestWithParam<PathCase> {};

// The checks are EXPECTs, so a wrong path does not hide a stray query item, body or method in the
// same case.
TEST_P(EndpointPath, IsAPlainGetWithItsPath) {
    const auto& uri = *GetParam().uri;
    EXPECT_EQ(uri.path(), GetParam().path);
    EXPECT_TRUE(uri.queryItems().empty());
    EXPECT_FALSE(uri.postData());
    EXPECT_FALSE(uri.httpMethod());
}

// T has to be named by the caller, since it cannot be deduced from the arguments; those are
// forwarded to T's constructor.
template <typename T, typename... A> std::shared_ptr<const ResourceURI> make(A&&... a) {
    return std::make_shared<const T>(std::forward<A>(a)...);
}
using Houses = std::vector<std::string>;

// A "%" already in a house number is encoded again: "A%2F1" becomes "A%252F1", so decoding once
// gives back the original text and not "A/1". A bare ".." has its dots encoded, while in "../time"
// encoding the slash is enough to keep it one segment. The closing lambda turns each name into
// part of a test name, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndpointPath,
    testing::Values(
        PathCase{"Video", make<VideoURI>("AB1234C"), "v2/video/AB1234C"},
        PathCase{"VideoEmpty", make<VideoURI>(""), "v2/video/"},
        // House numbers can come from outside: each is one segment, whatever it holds.
        PathCase{"VideoSlash", make<VideoURI>("../time"), "v2/video/..%2Ftime"},
        PathCase{"VideoDotDot", make<VideoURI>(".."), "v2/video/%2E%2E"},
        PathCase{"VideoQuery", make<VideoURI>("A1?x=1#f"), "v2/video/A1%3Fx%3D1%23f"},
        PathCase{"VideoPercent", make<VideoURI>("A%2F1"), "v2/video/A%252F1"},
        PathCase{"Videos", make<VideosURI>(Houses{"A1", "B2", "C3"}), "v2/videos/A1,B2,C3"},
        PathCase{"VideosOne", make<VideosURI>(Houses{"A1"}), "v2/videos/A1"},
        PathCase{"VideosEmpty", make<VideosURI>(Houses{}), "v2/videos/"},
        PathCase{"VideosDuplicatesKept", make<VideosURI>(Houses{"A1", "A1", "B2"}), "v2/videos/A1,A1,B2"},
        PathCase{"VideosCommaInsideOne", make<VideosURI>(Houses{"A1,B2", "C3"}), "v2/videos/A1%2CB2,C3"},
        PathCase{"VideosSlashInsideOne", make<VideosURI>(Houses{"../x", "C3"}), "v2/videos/..%2Fx,C3"},
        PathCase{"LivestreamsNoRegion", make<LivestreamsURI>(), "v2/livestreams"},
        PathCase{"LivestreamsNone", make<LivestreamsURI>(std::nullopt), "v2/livestreams"},
        PathCase{"LivestreamsTas", make<LivestreamsURI>(R::TAS), "v2/livestreams/tas"},
        PathCase{"LivestreamsNsw", make<LivestreamsURI>(R::NSW), "v2/livestreams/nsw"},
        PathCase{"Time", make<TimeURI>(), "v2/time"}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

// The table is in the order allCases returns, as the two are compared index by index. Each row is
// also taken from case to raw value, back again, and into a live-stream path. Reading a raw value
// is case-sensitive: "vic" is known, "VIC" and "Vic" are not.
TEST(LivestreamRegionVocabulary, RawValuesAndCases) {
    const std::vector<std::pair<R, std::string_view>> table{{R::ACT, "act"}, {R::SA, "sa"},  {R::NSW, "nsw"},
                                                            {R::VIC, "vic"}, {R::WA, "wa"},  {R::NT, "nt"},
                                                            {R::QLD, "qld"}, {R::TAS, "tas"}};
    const auto all = platform::allCases<R>();
    // Ends the test on a size mismatch, so all[i] stays in range in the loop.
    ASSERT_EQ(all.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(all[i], table[i].first);
        EXPECT_EQ(platform::rawValue(table[i].first), table[i].second);
        EXPECT_EQ(platform::fromRawValue<R>(table[i].second), table[i].first);
        EXPECT_EQ(LivestreamsURI(table[i].first).path(), "v2/livestreams/" + std::string(table[i].second));
    }
    for (const char* text : {"VIC", "Vic", "", "victoria"})
        EXPECT_EQ(platform::fromRawValue<R>(text), std::nullopt) << text;
}

// std::sort uses the region's operator<. Sorted by position in the table above, the result would
// begin ACT, SA, NSW; by raw value it begins "act", "nsw", "nt".
TEST(LivestreamRegionVocabulary, OrderedByRawValue) {
    auto all = platform::allCases<R>();
    std::vector<R> sorted(all.begin(), all.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<R>{R::ACT, R::NSW, R::NT, R::QLD, R::SA, R::TAS, R::VIC, R::WA}));
    // Declaration order would say SA < NSW; the raw values say otherwise.
    EXPECT_TRUE(R::NSW < R::SA);
    // The other operators must agree with the same order, equal operands included: NT <= NT holds
    // and SA < SA does not. TAS <= QLD is false because "tas" comes after "qld".
    EXPECT_TRUE(R::SA > R::NSW);
    EXPECT_TRUE(R::NT <= R::NT);
    EXPECT_TRUE(R::WA >= R::VIC);
    EXPECT_FALSE(R::SA < R::SA);
    EXPECT_FALSE(R::TAS <= R::QLD);
}

// The caller supplies the commas between elements; an empty string gives {"items":[]}.
std::string items(const std::string& elements) {
    return R"({"items":[)" + elements + "]}";
}
// These three elements are all accepted as videos: "_entity" may be "video", "Video" or left out.
constexpr const char* kA = R"({"_entity":"video","id":"a","_links":{}})";
constexpr const char* kB = R"({"id":"b","_links":{}})";
constexpr const char* kC = R"({"_entity":"Video","id":"c","_links":{}})";

// Empty ids mean that the read succeeds with no videos, not that it fails.
struct ListCase {
    const char* name;
    std::string json;
    std::vector<std::string> ids;
};
void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoListRead : public testing::TestWithParam<ListCase> {};

TEST_P(VideoListRead, HoldsEveryVideoOrNone) {
    const auto list = read<VideoList>(GetParam().json);
    // On failure the text is decoded a second time through fault, to put the kind and place of the
    // error in the message.
    ASSERT_TRUE(list) << fault<VideoList>(GetParam().json).value_or("");
    std::vector<std::string> ids;
    // A video without an id adds "?", so it still takes its place in the comparison and is not
    // silently skipped.
    for (const auto& v : list->videos)
        ids.push_back(v.videoId().value_or("?"));
    EXPECT_EQ(ids, GetParam().ids);
}

// One bad element empties the whole list: in OneWithoutLinks the valid "a" and "c" are dropped
// along with "x", which has no "_links".
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoListRead,
    testing::Values(
        ListCase{"ThreeInOrder", items(std::string(kA) + "," + kB + "," + kC), {"a", "b", "c"}},
        ListCase{"OneWithoutLinks", items(std::string(kA) + R"(,{"id":"x"},)" + kC), {}},
        ListCase{
            "OneOfAnotherEntity", items(std::string(kA) + R"(,{"_entity":"show","_links":{}},)" + kC), {}},
        ListCase{"OneNotAnObject", items(std::string(kA) + ",5"), {}}, ListCase{"Empty", items(""), {}},
        ListCase{"NoItems", R"({"total":3})", {}}, ListCase{"NullItems", R"({"items":null})", {}},
        ListCase{"ItemsObject", R"({"items":{"a":1}})", {}},
        ListCase{"Fixture", fixture("items-videos.json"), {"ZX0101A001S00", "ZX0101A002S00", "LIVE-NSW"}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

// Nothing follows "at " because the mismatch is at the root, where the coding path is empty.
TEST(VideoListRead, FailsOnlyWhenTheBodyIsNotAnObject) {
    EXPECT_EQ(fault<VideoList>(std::string("[") + kA + "]"), "typeMismatch at ");
    EXPECT_EQ(fault<VideoList>(R"("items")"), "typeMismatch at ");
    const VideoList built({});
    EXPECT_TRUE(built.videos.empty());
}

// Absent seconds mean that the read of this body must fail.
struct TimeCase {
    const char* body;
    std::optional<double> seconds;
};
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.body;
}

class ServerTimeRead : public testing::TestWithParam<TimeCase> {};

// Two optionals are equal when both are absent or both hold equal values, so one comparison covers
// good and bad bodies. Exact equality works for 1700000000.25 because a quarter has an exact
// binary form.
TEST_P(ServerTimeRead, IsOneBareNumber) {
    EXPECT_EQ(read<double>(GetParam().body), GetParam().seconds) << GetParam().body;
}

// Spaces around the number and an exponent are accepted; a quoted number is not, even though its
// digits are the same. With no name generator, GoogleTest numbers these cases by position, so
// inserting one renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, ServerTimeRead,
                         testing::Values(TimeCase{"1700000000.25", 1700000000.25},
                                         TimeCase{"1700000000", 1700000000.0}, TimeCase{" 1.5e9 ", 1.5e9},
                                         TimeCase{R"("1700000000.25")", {}},
                                         TimeCase{R"({"time":1700000000})", {}}, TimeCase{"[1]", {}},
                                         TimeCase{"null", {}}, TimeCase{"", {}}));

} // namespace
