// Pages, collections and the small answers loaded through the endpoint factory from a
// real HTTP server on 127.0.0.1.
#include <gtest/gtest.h>

#include "platform/json/JsonError.hpp"
#include "restkit/src/Core/LoaderError.hpp"
#include "restkit/src/Core/NetworkActivityCounter.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"
#include "restkit/src/tovix/Endpoints/Endpoint.hpp"
#include "restkit/src/tovix/tests/pages/PagesSummary.hpp"
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"
#include "restkit/src/tovix/tests/support/LoadOnce.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace restkit;
using platform::Result;
using restkittest::Collector;
using testing::ScriptedResponse;

// Each test gets its own loopback server and a context pointing at it. The fixture also checks
// that every load has given back its share of the network activity count by the end of the test.
class PageLoadTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // Work still queued on the main queue could change the activity count, so it is drained
        // before the baseline is taken.
        runUntilIdle();
        // The counter is reached through a static call and shared by the tests in the process, so
        // the starting value is recorded instead of assumed to be zero.
        baseline_ = NetworkActivityCounter::currentCount();
    }
    void TearDown() override {
        // The count may drop only after the answer has arrived, hence a wait and not a plain
        // comparison. It has to run before the base class tears down, while the queue can still be
        // pumped.
        EXPECT_TRUE(runUntil([&] { return NetworkActivityCounter::currentCount() == baseline_; }));
        MainQueueTest::TearDown();
    }

    // What one load ended with: a value or the loader's error.
    template <typename T> using Outcome = restkittest::LoadOutcome<T>;
    // Text for assertion messages: a load that ended without an error and without a value shows up
    // as "no answer".
    template <typename T> static std::string why(const Outcome<T>& o) {
        return o.error ? o.error->localizedDescription() : std::string("no answer");
    }

    // T is deduced from the argument, so the argument must already be an optional resource; a bare
    // Resource<T> would not match this template.
    template <typename T> Outcome<T> loadOnce(const std::optional<Resource<T>>& resource) {
        return restkittest::loadOnce(resource);
    }

    // Scripts the JSON reply for a GET on one path. Tests may call it again for the same path, and
    // the later reply is then the one they expect.
    void answer(const std::string& path, int status, std::string body) {
        server.route(
            "GET", path,
            ScriptedResponse::text(status, std::move(body)).header("Content-Type", "application/json"));
    }

    // The server must stay declared before the context: members are initialised in declaration
    // order, and the context takes its base URL from the running server.
    testing::LoopbackServer server;
    restkittest::TestContext context{server.baseURL()};
    long baseline_ = 0;
};

TEST_F(PageLoadTest, HomePageWithItsRails) {
    answer("/v3/home", 200, pagestest::fixture("pages-home.json"));
    const auto result = loadOnce(Endpoint::Home(APIVersion::v3, true, true, context));
    ASSERT_TRUE(result) << why(result);
    const Category& page = *result.value;
    EXPECT_EQ(page.title, "Home");
    EXPECT_EQ(page.alertId, "alert-7");
    // Stops the test before collections[1] is read out of range.
    ASSERT_EQ(page.collections.size(), 2u);
    // The summary names only fields that are not at their bare values, so this exact text also
    // states that the rail has no href, alert or highlight.
    EXPECT_EQ(pagestest::summary(page.collections[1]),
              "id=live title=Live now type=livestream items=video,video");
    EXPECT_EQ(page.featuredCollection.highlightItem->houseNumber(), "ZW3002A001S00");

    const auto requests = server.requests();
    // Exactly one request: the load neither repeats itself nor fetches the rails separately.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/v3/home");
    // The whole query is compared as text, so the order of the items counts and the commas must
    // stay unescaped.
    EXPECT_EQ(requests[0].query, "livestreams=all&include=description,captions,classification");
}

// The route is registered under the encoded path, so the load succeeds only if the slashes in the
// id travel as %2F. Sent raw, they would make several segments, with a ".." among them.
TEST_F(PageLoadTest, ChannelIdStaysOneSegmentOnTheWire) {
    answer("/v2/channel/a%2F..%2Fhome", 200, pagestest::fixture("pages-home.json"));
    const auto result = loadOnce(Endpoint::Channel("a/../home", context));
    ASSERT_TRUE(result) << why(result);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/v2/channel/a%2F..%2Fhome");
    // The query is absent, not empty: no query was sent with the path.
    EXPECT_EQ(server.requests()[0].query, std::nullopt);
}

TEST_F(PageLoadTest, CollectionWithItsHighlight) {
    answer("/v2/collection/101", 200, pagestest::fixture("pages-collection.json"));
    const auto result = loadOnce(Endpoint::Collection("101", true, context));
    ASSERT_TRUE(result) << why(result);
    // There is no type= in the text because the collection has the standard type, which the
    // summary leaves out.
    EXPECT_EQ(pagestest::summary(*result.value),
              "id=101 title=Watch next items=video,show href=/collection/101 highlight=show");
    EXPECT_EQ(server.requests().at(0).query, "embed=highlightItem");
}

// The body is well-formed JSON, yet the outcome is a server error and not a decoding one: the
// status decides. A 404 answers true to both the general and the specific question.
TEST_F(PageLoadTest, MissingPageIsA404ServerError) {
    answer("/v2/category/gone", 404, R"({"error":"not found"})");
    const auto result = loadOnce(Endpoint::Category("gone", context));
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->isServerError());
    EXPECT_TRUE(result.error->is404Error());
}

TEST_F(PageLoadTest, PageThatFailsItsRulesIsADecodingFailure) {
    // The second rail has no title: the whole page fails, nothing partial arrives.
    answer(
        "/v2/category/drama", 200,
        R"({"title":"Drama","_embedded":{"featuredCollection":{"title":"F"},"collections":[{"title":"A"},{}]},)"
        R"("_links":{"self":{"href":"/category/drama"}}})");
    const auto result = loadOnce(Endpoint::Category("drama", context));
    ASSERT_TRUE(result.error);
    EXPECT_TRUE(result.error->isFailedToDecode());
    EXPECT_EQ(result.error->localizedDescription(), "Unable to decode the server response");
    // The loader's own message is general; the decoder's error travels inside it and tells where
    // the read broke.
    ASSERT_TRUE(result.error->carriedError());
    const auto* decoding = result.error->carriedError()->as<platform::json::DecodingError>();
    ASSERT_NE(decoding, nullptr);
    // Indexes count from zero, so the second rail is "Index 1". This is the bare coding path; the
    // missing "title" is held apart from it, which is why faultAt adds the key itself.
    EXPECT_EQ(platform::json::describe(decoding->codingPath()), "_embedded.collections.Index 1");
}

// The body is a top-level JSON number with no object around it. The same digits in quotes are a
// string and are not converted.
TEST_F(PageLoadTest, ServerTimeIsABareNumber) {
    answer("/v2/time", 200, "12.5");
    const auto time = loadOnce(Endpoint::Time(context));
    ASSERT_TRUE(time);
    EXPECT_EQ(*time.value, 12.5);

    answer("/v2/time", 200, R"("12.5")");
    const auto quoted = loadOnce(Endpoint::Time(context));
    ASSERT_TRUE(quoted.error);
    EXPECT_TRUE(quoted.error->isFailedToDecode());
}

// An empty list is a valid answer with no entries, whereas an empty object has the wrong shape and
// fails decoding. Both list endpoints follow the same rule.
TEST_F(PageLoadTest, ArrayAnswersTakeTheEmptyArrayButNotAnObject) {
    answer("/v3/image/avatar/", 200, "[]");
    const auto avatars = loadOnce(Endpoint::Avatars(context));
    ASSERT_TRUE(avatars);
    EXPECT_TRUE(avatars.value->empty());

    answer("/v2/messages", 200, "[]");
    const auto messages = loadOnce(Endpoint::Messages(MessagesAppId::tovix, true, context));
    ASSERT_TRUE(messages);
    EXPECT_TRUE(messages.value->empty());

    // Both paths are scripted again, so the loads below get an object where the earlier ones got
    // an array.
    answer("/v3/image/avatar/", 200, "{}");
    answer("/v2/messages", 200, "{}");
    const auto badAvatars = loadOnce(Endpoint::Avatars(context));
    ASSERT_TRUE(badAvatars.error);
    EXPECT_TRUE(badAvatars.error->isFailedToDecode());
    const auto badMessages = loadOnce(Endpoint::Messages(MessagesAppId::tovix, false, context));
    ASSERT_TRUE(badMessages.error);
    EXPECT_TRUE(badMessages.error->isFailedToDecode());
}

// The caller's choice of endpoint fixes the model type, not the body: one path and one body are
// read as three types, and two of them accept it.
TEST_F(PageLoadTest, HrefResourcesReadTheirOwnModelFromOnePath) {
    answer(
        "/v2/series/big-night-2", 200,
        R"({"_entity":"series","id":"big-night-2","title":"Series 2","_links":{"self":{"href":"/series/big-night-2"}}})");
    const auto series = loadOnce(Endpoint::Series("series/big-night-2", context));
    ASSERT_TRUE(series) << why(series);
    EXPECT_EQ(series.value->title(), "Series 2");
    // The same body is no video: its entity says otherwise.
    const auto video = loadOnce(Endpoint::VideoUsingHref("series/big-night-2", context));
    ASSERT_TRUE(video.error);
    EXPECT_TRUE(video.error->isFailedToDecode());
    // The collection model takes the same body, so it does not insist on a collection's entity the
    // way the video model insists on its own.
    const auto anyModel =
        loadOnce(Endpoint::ResourceEndpoint<MixedCollection>("series/big-night-2", context));
    ASSERT_TRUE(anyModel);
    EXPECT_EQ(anyModel.value->title, "Series 2");
    // The hrefs were given without a leading slash or version; all three loads must add "/v2/" and
    // send no query.
    for (const auto& r : server.requests())
        EXPECT_EQ(r.target, "/v2/series/big-night-2");
}

} // namespace
