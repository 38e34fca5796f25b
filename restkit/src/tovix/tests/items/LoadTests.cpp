// Loading videos, video lists and the server time from a real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"
#include "restkit/src/tovix/Time/TimeURI.hpp"
#include "restkit/src/tovix/Video/LivestreamsURI.hpp"
#include "restkit/src/tovix/Video/VideoList.hpp"
#include "restkit/src/tovix/Video/VideoURI.hpp"
#include "restkit/src/tovix/Video/VideosURI.hpp"
#include "restkit/src/tovix/tests/items/ItemsTestSupport.hpp"
#include "restkit/src/tovix/tests/support/LoadOnce.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace restkit;
using itemstest::fixture;
using restkittest::Collector;
using restkittest::TestContext;
using testing::ScriptedResponse;

// Each test scripts the loopback server, loads through a real Resource and checks the outcome.
// GoogleTest builds a new fixture object for each test, so routes and recorded requests do not
// carry over.
class ItemsLoad : public testing::MainQueueTest {
protected:
    // What one load ended with: a value or the loader's error.
    template <typename T> using Outcome = restkittest::LoadOutcome<T>;

    // T is named by the caller and selects what the body is decoded to; the URI only selects the
    // address.
    template <typename T> Outcome<T> load(const ResourceURI& uri) {
        return restkittest::loadOnce(Resource<T>::create(uri, context));
    }

    // Expects exactly one request so far, so it does not suit a test that loads twice. EXPECT lets
    // the function go on after a failure, hence the guard before front().
    std::string requestedTarget() {
        const auto requests = server.requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? "" : requests.front().target;
    }

    // Must stay declared before context: members are initialized in declaration order, and
    // context's initializer asks the server for its base URL.
    testing::LoopbackServer server;
    TestContext context{server.baseURL() + "/api/"};
};

TEST_F(ItemsLoad, VideoListWithOneBadElementIsEmptyAndNoError) {
    // The commas are plain in the routed target, so the load finds this route only if the joining
    // commas are sent unencoded.
    server.route("GET", "/api/v2/videos/ZX0101A001S00,5678,ZX0101A002S00",
                 ScriptedResponse::text(200, fixture("items-videos-one-bad.json")));
    const auto r = load<VideoList>(VideosURI({"ZX0101A001S00", "5678", "ZX0101A002S00"}));
    ASSERT_TRUE(r.value) << (r.error ? r.error->localizedDescription() : "no answer");
    EXPECT_TRUE(r.value->videos.empty());
    EXPECT_EQ(requestedTarget(), "/api/v2/videos/ZX0101A001S00,5678,ZX0101A002S00");
}

TEST_F(ItemsLoad, LivestreamsOfARegion) {
    server.route("GET", "/api/v2/livestreams/nsw", ScriptedResponse::text(200, fixture("items-videos.json")));
    const auto r = load<VideoList>(LivestreamsURI(LivestreamRegion::NSW));
    ASSERT_TRUE(r.value) << (r.error ? r.error->localizedDescription() : "no answer");
    // Has to be an ASSERT, because videos[2] below would be out of range in a shorter list.
    ASSERT_EQ(r.value->videos.size(), 3u);
    const Video& live = r.value->videos[2];
    EXPECT_EQ(live.subtype(), TovixSubtype::livestream);
    // Ends the test when there is no playlist, before the next line dereferences it.
    ASSERT_TRUE(live.playlist());
    EXPECT_EQ(live.playlist()->front().streams.hls.url(false), "https://cdn.test/live.m3u8");
}

TEST_F(ItemsLoad, VideoByHouseNumber) {
    server.route("GET", "/api/v2/video/ZX0101A001S00",
                 ScriptedResponse::text(200, fixture("items-video.json")));
    const auto r = load<Video>(VideoURI("ZX0101A001S00"));
    ASSERT_TRUE(r.value) << (r.error ? r.error->localizedDescription() : "no answer");
    EXPECT_EQ(r.value->houseNumber(), "ZX0101A001S00");
    EXPECT_EQ(r.value->playlist()->size(), 3u);
}

// The clock is given a route so that climbing out would be noticed: the request would then get a
// 200, not the 404 expected here. The recorded target shows that the slash went out as "%2F".
TEST_F(ItemsLoad, AnOutsideHouseNumberCannotReachAnotherEndpoint) {
    // Unescaped, "../time" would climb out of the video endpoint to the clock.
    server.route("GET", "/api/v2/time", ScriptedResponse::text(200, "1700000000"));
    const auto r = load<Video>(VideoURI("../time"));
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.error->is404Error());
    EXPECT_EQ(requestedTarget(), "/api/v2/video/..%2Ftime");
}

// No route is scripted, so the server's answer for an unknown target is what gets tested. A 404
// satisfies both isServerError and is404Error.
TEST_F(ItemsLoad, MissingVideoIsA404) {
    const auto r = load<Video>(VideoURI("NOPE"));
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.error->isServerError());
    EXPECT_TRUE(r.error->is404Error());
}

// The answer arrives with status 200, so the error comes from reading the body and must be
// reported as a decoding failure.
TEST_F(ItemsLoad, VideoOfAnotherEntityFailsToDecode) {
    server.route("GET", "/api/v2/video/S1", ScriptedResponse::text(200, R"({"_entity":"show","_links":{}})"));
    const auto r = load<Video>(VideoURI("S1"));
    ASSERT_TRUE(r.error);
    ASSERT_TRUE(r.error->isFailedToDecode());
}

TEST_F(ItemsLoad, ServerTime) {
    server.route("GET", "/api/v2/time", ScriptedResponse::text(200, "1700000000.25"));
    const auto r = load<double>(TimeURI());
    ASSERT_TRUE(r.value);
    EXPECT_EQ(*r.value, 1700000000.25);

    // The same method and path are routed again, and the second load must get this newer answer.
    // Its number is in quotes, so it is a JSON string and does not decode as a double.
    server.route("GET", "/api/v2/time", ScriptedResponse::text(200, R"("1700000000.25")"));
    const auto quoted = load<double>(TimeURI());
    ASSERT_TRUE(quoted.error);
    EXPECT_TRUE(quoted.error->isFailedToDecode());
}

// An object with unusable "items" gives an empty list, but a bare list as the whole body is an
// error, even when it is empty.
TEST_F(ItemsLoad, VideoListBodyThatIsAListFailsToDecode) {
    server.route("GET", "/api/v2/livestreams", ScriptedResponse::text(200, "[]"));
    const auto r = load<VideoList>(LivestreamsURI());
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.error->isFailedToDecode());
}

} // namespace
