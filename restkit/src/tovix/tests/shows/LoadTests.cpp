// Loading shows, the A–Z index and remaps from a real HTTP server on 127.0.0.1.
#include <memory>

#include <gtest/gtest.h>

#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"
#include "restkit/src/tovix/Remap/Remap.hpp"
#include "restkit/src/tovix/Search/SearchResults.hpp"
#include "restkit/src/tovix/Show/ShowURI.hpp"
#include "restkit/src/tovix/Show/ShowsIndex.hpp"
#include "restkit/src/tovix/Show/ShowsURI.hpp"
#include "restkit/src/tovix/tests/shows/ShowsTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace restkit;
using restkittest::Collector;
using restkittest::TestContext;
using showstest::fixture;
using testing::ScriptedResponse;

// What one load gave. Kept apart from the loader's result type, whose move the optimiser
// misreads as a read of an uninitialised error.
template <typename T> struct Loaded {
    // The completion sets exactly one of these two: the record on success, the failure otherwise.
    std::optional<T> record;
    std::optional<LoaderError> failure;

    bool isSuccess() const { return record.has_value(); }
    // Dereferences without a check, so call it only after isSuccess() has returned true; error()
    // likewise needs a failed load. Reading an empty optional is undefined behaviour.
    const T& value() const { return *record; }
    const LoaderError& error() const { return *failure; }
};

class ShowsLoad : public testing::MainQueueTest {
protected:
    // Creates the resource, starts the load and waits for one result, so that tests can read as if
    // loading were synchronous. The completion copies the record or error out of the result it is
    // lent, and the copy is handed over through the collector.
    template <typename T> Loaded<T> load(const ResourceURI& uri) {
        auto resource = Resource<T>::create(uri, context);
        EXPECT_TRUE(resource);
        // What the caller gets if the resource can't be created or no result arrives in time. It
        // already counts as a failure, so a test's isSuccess() check stops it before value() is
        // read.
        Loaded<T> out{std::nullopt, LoaderError::unknowError()};
        if (!resource)
            return out;
        // Shared with the completion, so the collector outlives its last notify on the delivery queue.
        auto results = std::make_shared<Collector<std::shared_ptr<const Loaded<T>>>>();
        resource->load([results](const platform::Result<T, LoaderError>& r) {
            auto loaded = std::make_shared<Loaded<T>>();
            if (r.isSuccess())
                loaded->record = r.value();
            else
                loaded->failure = r.error();
            results->add(std::move(loaded));
        });
        // EXPECT rather than ASSERT, because GoogleTest's fatal checks can only be used in
        // functions returning void. The test therefore runs on, and the count must be looked at
        // before first().
        EXPECT_TRUE(results->waitFor(1));
        if (results->count() == 0)
            return out;
        return *results->first();
    }

    // Reports a wrong number of requests but still returns something: with none recorded, an empty
    // request makes the caller's comparison fail instead of reading the front of an empty vector.
    testing::RecordedRequest onlyRequest() {
        const auto requests = server.requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? testing::RecordedRequest{} : requests.front();
    }

    // Must stay declared before the context: members are built in order, and the context's base
    // address is taken from the running server. Destruction goes the other way, so the context
    // goes first.
    testing::LoopbackServer server;
    TestContext context{server.baseURL() + "/api/"};
};

TEST_F(ShowsLoad, ShowWithItsEmbeddedSeries) {
    server.route("GET", "/api/v2/show/harbour-lights/series/1",
                 ScriptedResponse::text(200, fixture("shows-show.json")));
    const auto r = load<Show>(ShowURI("harbour-lights", 1u, std::nullopt, true, "abc"));
    ASSERT_TRUE(r.isSuccess()) << r.error().localizedDescription();
    const Show& show = r.value();
    EXPECT_EQ(show.title(), "Harbour Lights");
    ASSERT_TRUE(show.selectedSeries());
    // Fatal on purpose, since the next line indexes the second episode.
    ASSERT_EQ(show.selectedSeries()->episodes().size(), 2u);
    EXPECT_EQ(show.selectedSeries()->episodes()[1].houseNumber(), "HL102");
    EXPECT_EQ(show.seriesList().size(), 2u);
    const auto request = onlyRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/api/v2/show/harbour-lights/series/1");
    ASSERT_TRUE(request.query);
    // rfind with position 0 can only match at the very start, so this is a "starts with" check;
    // what follows in the query is left open.
    EXPECT_EQ(request.query->rfind("channel=abc&embed=highlightVideo", 0), 0u) << *request.query;
}

TEST_F(ShowsLoad, UnknownShowIsAServerError) {
    // No route is registered for this path, so the server answers 404, which has to arrive as a
    // server error and not as a decoding one.
    const auto r = load<Show>(ShowURI("nothing-here", std::nullopt, std::nullopt, false, std::nullopt));
    ASSERT_FALSE(r.isSuccess());
    EXPECT_TRUE(r.error().isServerError());
    EXPECT_TRUE(r.error().is404Error());
    EXPECT_EQ(onlyRequest().path, "/api/v2/show/nothing-here");
}

TEST_F(ShowsLoad, AVideoAmongSeveralShowsFailsTheWholeList) {
    server.route("GET", "/api/v3/shows/1,2",
                 ScriptedResponse::text(200, R"([{"_entity":"show","id":1},{"_entity":"video","id":2}])"));
    // The ids are joined by a comma into one path segment, "1,2". The first show is valid, yet no
    // partial list is returned.
    const auto r = load<std::vector<Show>>(ShowsURI({"1", "2"}, APIVersion::v3, true));
    ASSERT_FALSE(r.isSuccess());
    ASSERT_TRUE(r.error().isFailedToDecode());
    ASSERT_TRUE(r.error().carriedError());
    // The loader's error wraps the one thrown while decoding. as<> gives a null pointer for
    // another type, hence the check before entity() is read.
    const auto* mismatch = r.error().carriedError()->as<Show::DecodingError>();
    ASSERT_NE(mismatch, nullptr);
    EXPECT_EQ(mismatch->entity(), "video");
    EXPECT_EQ(onlyRequest().query, "include=description,captions,classification");
}

TEST_F(ShowsLoad, AnOutsideSlugCannotReachAnotherEndpoint) {
    // Unescaped, "../home" would climb out of the show endpoint to the home page.
    server.route("GET", "/api/v2/home", ScriptedResponse::text(200, "{}"));
    const auto r = load<Show>(ShowURI("../home", std::nullopt, std::nullopt, true, std::nullopt));
    EXPECT_FALSE(r.isSuccess());
    // The slash is sent as "%2F", so the whole slug stays a single segment below show/.
    EXPECT_EQ(onlyRequest().path, "/api/v2/show/..%2Fhome");
}

TEST_F(ShowsLoad, IndexOfClosedCaptionedShows) {
    server.route("GET", "/api/v2/shows/cc", ScriptedResponse::text(200, fixture("shows-index.json")));
    // The closed-caption filter is part of the path, as "cc", while the channel goes into the
    // query.
    const auto r = load<ShowsIndex>(ShowsIndexURI(ShowsFilterType::closedCaptions, "abc"));
    ASSERT_TRUE(r.isSuccess()) << r.error().localizedDescription();
    const ShowsIndex& index = r.value();
    EXPECT_EQ(index.alertId, "az-1");
    ASSERT_EQ(index.groups.size(), 2u);
    EXPECT_EQ(index.groups[0].shows.size(), 2u);
    // One of the group's two shows gets no summary, so the lists differ in length here as well.
    ASSERT_EQ(index.groups[0].showSummaries.size(), 1u);
    EXPECT_EQ(index.groups[0].showSummaries[0].derivedShowSlug, "harbour-lights");
    ASSERT_EQ(index.groups[1].showSummaries.size(), 1u);
    // A show's display title does reach its summary; "_" is only the fallback.
    EXPECT_EQ(index.groups[1].showSummaries[0].displayTitle, "Moonwalkers!");
    EXPECT_EQ(index.groups[1].showSummaries[0].derivedShowSlug, "moonwalkers");
    EXPECT_EQ(onlyRequest().query, "channel=abc");
}

TEST_F(ShowsLoad, SearchSendsItsKeywordAsAQueryItem) {
    server.route("GET", "/api/v2/search",
                 ScriptedResponse::text(200, R"({"results":{"items":[{"title":"Harbour Lights"}]},
                                                 "_meta":{"keyword":"harbour & co"}})"));
    const auto r = load<SearchResults>(SearchURI("harbour & co", std::nullopt));
    ASSERT_TRUE(r.isSuccess()) << r.error().localizedDescription();
    // Read from "_meta" in the answer, not copied from the request.
    EXPECT_EQ(r.value().keyword, "harbour & co");
    EXPECT_EQ(r.value().items.size(), 1u);
    // The "&" is the query encoder's to escape: it cannot start another item.
    EXPECT_EQ(onlyRequest().query, "keyword=harbour%20%26%20co");
}

TEST_F(ShowsLoad, RemapKeepsItsPathSegments) {
    server.route("GET", "/api/v2/remap/news/2024/story",
                 ScriptedResponse::text(200, R"({"status":"ok","_links":{"api":{"href":"/v2/show/x"},
                                                 "deeplink":{"href":"tovix://show/x"}}})"));
    // Here the slashes remain separators, unlike in a show's slug, and the leading one doesn't
    // lead to a double slash after "remap".
    const auto r = load<Remap>(RemapURI("/news/2024/story", {{"ref", "app"}}));
    ASSERT_TRUE(r.isSuccess()) << r.error().localizedDescription();
    EXPECT_EQ(r.value().status, "ok");
    EXPECT_EQ(r.value().deeplinkHref, "tovix://show/x");
    EXPECT_EQ(onlyRequest().query, "ref=app");
}

TEST_F(ShowsLoad, RemapThatWouldLeaveItsEndpointMakesNoRequest) {
    // The first two paths climb upwards, once plainly and once with the dots percent-encoded as
    // "%2e%2e". In the others, "?" or "#" would end the path and begin a query or fragment.
    // Creating the resource already fails, so nothing is ever loaded.
    for (const char* path : {"/../home", "/a/%2e%2e/home", "/a?b=1", "/a#b"})
        EXPECT_FALSE(Resource<Remap>::create(RemapURI(path, {}), context)) << path;
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
