// End to end: the app's search services against a small search engine on the loopback
// server, which evaluates the filter expressions it receives.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>

#include "platform/json/Decoder.hpp"
#include "platform/json/Encoder.hpp"
#include "platform/vendor/hostedsearch/ClickInsights.hpp"
#include "services/src/SearchService.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchService.hpp"
#include "src/shared/AlgoliaSearch/VelkSearchSettings.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"
#include "src/shared/AlgoliaSearch/tests/ScopedSearch.hpp"

using namespace tovix;
using platform::AnyList;
using platform::AnyMap;
using platform::AnyValue;
using Facet = VelkAlgoliaSearchFacet;
namespace hs = platform::hostedsearch;

namespace algolia_service_tests {
namespace {

// Each record made here is playable and has no captions field, so a query for captions finds none
// of them. The default subtype passes the filters that exclude features and livestreams.
AnyMap hitOf(std::string id, std::string docType, std::vector<std::string> tags,
             std::string subType = "episode") {
    AnyList tagList;
    for (auto& t : tags)
        tagList.emplace_back(t);
    return AnyMap{{"objectID", id},     {"title", std::string("Title ").append(id)},
                  {"docType", docType}, {"playable", true},
                  {"subType", subType}, {"tags", tagList}};
}

// The engine: a fixed index, the search-only key, query ids and recorded click events.
class SearchEngine {
public:
    // The query handler keeps a pointer to this engine, so the server must not serve queries once
    // the engine is gone.
    explicit SearchEngine(testing::LoopbackServer& server) {
        // Answers keep the order of this list, and so do the id lists the tests expect.
        index_ = {hitOf("p1", "Program", {"velk1"}),
                  hitOf("p2", "Program", {"velk3"}),
                  hitOf("p3", "Program", {"velk4kids"}),
                  hitOf("p4", "Program", {"velk1", "velk3"}),
                  hitOf("p5", "Program", {"velk4kids"}),
                  hitOf("e1", "VideoEpisode", {"velk1"}),
                  hitOf("e2", "VideoEpisode", {"velk1"}, "feature"),
                  hitOf("c1", "channel", {"velk1"})};
        // This record also has no tags, so it counts among the matches of an unrestricted
        // programme query but drops out once channels are asked for.
        index_.push_back(AnyMap{{"objectID", "p6"}, {"docType", "Program"}, {"playable", true}}); // no title
        server.handle("POST", "/1/indexes/Velk_production_tovix_mobile/query",
                      [this](const testing::RecordedRequest& r) { return query(r); });
        // The update is refused, yet the server still records the request, and that record is what
        // settled() waits for.
        server.handle("PUT", "/1/indexes/Velk_production_tovix_mobile/settings",
                      [](const testing::RecordedRequest&) {
                          return testing::ScriptedResponse::text(
                              403, R"({"message":"Method not allowed with this API key"})");
                      });
        server.handle("POST", "/1/events", [](const testing::RecordedRequest&) {
            return testing::ScriptedResponse::text(200, R"({"status":200})");
        });
    }
    // The filter of the latest query received.
    std::string lastFilter() const {
        // The lock lets a test read the list while a handler may be appending to it.
        std::lock_guard lock(mutex_);
        return filters_.empty() ? std::string() : filters_.back();
    }

private:
    testing::ScriptedResponse query(const testing::RecordedRequest& r) {
        auto parsed = platform::json::parseAnyValue(r.body);
        // A body that is not a JSON object is treated as an empty one, so the filter reads as
        // empty text and the paging defaults below apply.
        AnyMap body = parsed && parsed.value().mapPtr() ? *parsed.value().mapPtr() : AnyMap{};
        auto filterText = body["filters"].asString().value_or("");
        {
            // Recorded before parsing, so lastFilter() also shows an expression that was refused.
            // The inner scope releases the lock before the matching starts.
            std::lock_guard lock(mutex_);
            filters_.push_back(filterText);
        }
        // The local services' filter reader: the expressions the app builds are read as the
        // engine reads them.
        auto predicate = services::SearchFilter::parse(filterText);
        // Answering with an error makes a badly built expression fail its test instead of passing
        // for a search without hits.
        if (!predicate)
            return testing::ScriptedResponse::text(400, R"({"message":"filters: syntax error"})");
        AnyList matching;
        for (const auto& hit : index_)
            if (predicate->matches(hit))
                matching.emplace_back(hit);
        auto perPage = body["hitsPerPage"].asUInt().value_or(20);
        auto page = body["page"].asUInt().value_or(0);
        // Rounds up so that a partly filled last page counts: 5 matches at 2 a page give (5 + 2 -
        // 1) / 2 = 3. The page size must not be zero.
        std::uint64_t pages = (matching.size() + perPage - 1) / perPage;
        AnyList slice;
        // Pages count from zero: page 2 with 2 a page covers positions 4 and 5. A page past the
        // end gives no hits, while the totals in the answer stay the same.
        for (std::uint64_t i = page * perPage; i < matching.size() && i < (page + 1) * perPage; ++i)
            slice.push_back(matching[i]);
        // The total counts the matches before paging. Query ids are numbered per answered query,
        // so a refused expression uses none up.
        AnyMap answer{
            {"hits", slice},          {"nbHits", static_cast<std::uint64_t>(matching.size())},
            {"page", page},           {"nbPages", pages},
            {"hitsPerPage", perPage}, {"queryID", std::string("q").append(std::to_string(++queries_))}};
        return testing::ScriptedResponse::text(200, *platform::json::jsonString(answer));
    }
    // Filled in the constructor before the handlers are registered and not changed after, so
    // queries read it without the lock.
    std::vector<AnyMap> index_;
    mutable std::mutex mutex_;
    std::vector<std::string> filters_;
    std::atomic<int> queries_ = 0;
};

struct Result {
    std::string id;
};

// The factory the tests hand to their services. It keeps the order of the hits and drops those
// whose title is missing or not text; a hit that has a title must also have a text id, as that is
// dereferenced.
std::vector<Result> titledHits(const coresearch::CoreSearchResult& r) {
    std::vector<Result> out;
    for (const auto& hit : r.results)
        if (hit["title"].stringPtr())
            out.push_back({*hit["objectID"].stringPtr()});
    return out;
}


// Runs each test against its own server and engine, with the search address, settings and channels
// installed for the duration of the test. Services are built through settled(), and searches
// mostly go through searchAndWait(), which makes them read as plain calls.
class SearchServiceTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // Has to happen before a service is built, because construction already sends a request.
        // The reader holds the shared pointer and looks through it on each call, so writing to
        // *channels takes effect at the next read.
        search_.emplace(server.baseURL(), VelkSearchSettings{"APPID00001", "5e8a2d4c07b9f13e6a0d58c2b7f4e91a"},
                        [channels = channels] { return *channels; });
    }
    void TearDown() override {
        search_.reset();
        // Before the engine goes: a request still on its way (a superseded search's) is served
        // by then, and none after.
        server.stop();
        // This state is reached through a static call and does not belong to the fixture, so it is
        // cleared here rather than left for the next test.
        hs::ClickInsights::reset();
        MainQueueTest::TearDown();
    }
    std::optional<tovix::tests::ScopedSearch> search_;

    using Service = VelkAlgoliaSearchService<Result>;
    using Outcome = Service::Outcome;

    // In these tests a PUT is a settings update, so counting them tells how many service
    // constructions have reached the server.
    std::size_t settingsUpdates() {
        std::size_t n = 0;
        for (const auto& r : server.requests())
            n += r.method == "PUT";
        return n;
    }
    // Lets the construction's settings update arrive before anything else is sent, so the
    // server never serves two requests at once where a test does not mean it to.
    Service settled(std::function<Service()> make) {
        // Counted before construction, so the wait below is for this service's own update and is
        // not satisfied by that of an earlier one.
        auto before = settingsUpdates();
        auto service = make();
        EXPECT_TRUE(runUntil([&] { return settingsUpdates() > before; }));
        return service;
    }
    Service programmes(std::uint64_t perPage = 50) {
        return settled([&] {
            return Service(perPage, {Facet::docTypeProgram(), Facet::playable()}, {}, titledHits);
        });
    }
    // Reads the outcome's value, so it is meant for successful outcomes.
    std::vector<std::string> ids(const Outcome& o) {
        std::vector<std::string> out;
        for (const auto& m : o.value().models)
            out.push_back(m.id);
        return out;
    }
    // Turns the callback into a return value by running the queue until it has been called. The
    // callback writes to a local of this method, so the wait must come before the return.
    Outcome searchAndWait(const Service& service, const std::string& text, std::uint64_t page = 0) {
        std::optional<Outcome> outcome;
        service.search(text, page, [&](Outcome o) { outcome = std::move(o); });
        EXPECT_TRUE(runUntil([&] { return outcome.has_value(); }));
        return std::move(*outcome);
    }

    // Declared before the engine, whose constructor registers its handlers here. Members are
    // destroyed in reverse order, so the engine goes first, which is why TearDown stops the
    // server.
    testing::LoopbackServer server;
    SearchEngine engine{server};
    // The one channel source's answer, written between two searches.
    std::shared_ptr<ShownChannels> channels = std::make_shared<ShownChannels>();
};

using V = std::vector<std::string>;

TEST_F(SearchServiceTest, AQueryMapsItsHits) {
    auto outcome = searchAndWait(programmes(), "anything");
    ASSERT_TRUE(outcome.isSuccess());
    // p6 has no title: the factory drops it.
    EXPECT_EQ(ids(outcome), (V{"p1", "p2", "p3", "p4", "p5"}));
    ASSERT_TRUE(outcome.value().page);
    // The total is the engine's count of matches, not the number of models: p6 is counted here
    // although the factory left it out above.
    EXPECT_EQ(outcome.value().page->totalResult, 6u);
    EXPECT_EQ(outcome.value().page->itemsPerPage, 50u);
    // With no channel list there is no parental group, only the two facets the service was built
    // with.
    EXPECT_EQ(engine.lastFilter(), R"((docType:"Program") AND (playable:"true"))");
}

TEST_F(SearchServiceTest, FilteredQueries) {
    struct Case {
        const char* name;
        std::function<Service()> service;
        V ids;
    };
    // Each row leaves out something the index holds: c1 is the only channel or category, e2 is
    // excluded as a feature, and no record has captions. The last row is a success with an empty
    // list, not a failure.
    std::vector<Case> cases{
        {"categories", [] { return Service({Facet::docTypeCategory()}, titledHits); }, V{"c1"}},
        {"episodes",
         [] {
             return Service({Facet::docTypeEpisode(), Facet::playable()},
                            {Facet::subTypeFeature(), Facet::subTypeLivestream()}, titledHits);
         },
         V{"e1"}},
        {"captions",
         [] {
             return Service(50, {Facet::docTypeProgram(), Facet::closedCaptions()}, {}, titledHits);
         },
         V{}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The text may be empty and a query is still sent. The engine does not look at the text,
        // so the filter alone decides the hits.
        auto outcome = searchAndWait(settled(c.service), "");
        ASSERT_TRUE(outcome.isSuccess());
        EXPECT_EQ(ids(outcome), c.ids);
        // 50 a page unless the caller gives another size.
        ASSERT_TRUE(outcome.value().page);
        EXPECT_EQ(outcome.value().page->itemsPerPage, 50u);
    }
}

TEST_F(SearchServiceTest, AChildSearchesItsChannelsOnly) {
    // One service is used throughout, which shows that the channels are read at each search and
    // not kept from construction.
    auto service = programmes();
    EXPECT_EQ(ids(searchAndWait(service, "x")).size(), 5u);

    // Becoming active between two searches restricts the next one, same service.
    *channels = V{"velk4kids"};
    // The service's own facets stay in place and the parental group is joined to them with AND, so
    // a channel list can only narrow the result.
    EXPECT_EQ(ids(searchAndWait(service, "x")), (V{"p3", "p5"}));
    EXPECT_EQ(engine.lastFilter(), R"((docType:"Program") AND (playable:"true") AND (tags:"velk4kids"))");

    // The manager's fallback for a child without a valid channel: the children's channels.
    *channels = V{"velk3", "velk4kids"};
    // One shared tag is enough: p4 also carries velk1, but its velk3 lets it in.
    EXPECT_EQ(ids(searchAndWait(service, "x")), (V{"p2", "p3", "p4", "p5"}));

    // No channel at all: nothing, never the whole catalogue.
    *channels = V{};
    // The empty list turns into the group for no-channel-allowed, a tag that no record in the
    // index carries.
    EXPECT_EQ(ids(searchAndWait(service, "x")), V{});

    // An id that tries to widen the filter is dropped, and nothing is left.
    *channels = V{"velk4kids\" OR docType:\"Program"};
    EXPECT_EQ(ids(searchAndWait(service, "x")), V{});

    *channels = std::nullopt;
    // Taking the list away lifts the restriction again, so nothing of the earlier searches sticks
    // to the service.
    EXPECT_EQ(ids(searchAndWait(service, "x")).size(), 5u);
}

TEST_F(SearchServiceTest, AChildWithoutApplicationFilterGetsTheParentalGroupAlone) {
    *channels = V{"velk3"};
    // Built without any facets, so the parental group is the whole expression and must not start
    // with a dangling AND.
    auto all = settled([] { return Service(50, {}, {}, titledHits); });
    auto outcome = searchAndWait(all, "x");
    ASSERT_TRUE(outcome.isSuccess());
    EXPECT_EQ(engine.lastFilter(), R"((tags:"velk3"))");
    // Both records carry velk3. The other untagged or differently tagged records stay out,
    // whatever their document type.
    EXPECT_EQ(ids(outcome), (V{"p2", "p4"}));
}

TEST_F(SearchServiceTest, PagingToTheEnd) {
    // Six programmes match at 2 a page, which makes three pages: p1 and p2, then p3 and p4, then
    // p5 with the untitled p6.
    auto service = programmes(2);
    std::vector<std::string> seen;
    std::uint64_t page = 0;
    for (;;) {
        auto outcome = searchAndWait(service, "x", page);
        ASSERT_TRUE(outcome.isSuccess());
        for (auto& id : ids(outcome))
            seen.push_back(id);
        ASSERT_TRUE(outcome.value().page);
        EXPECT_EQ(outcome.value().page->currentPage, page);
        EXPECT_EQ(outcome.value().page->totalPage, 3u);
        // The loop relies on the page information to end, not on an empty page: the last page
        // still brings p5.
        if (!outcome.value().page->isNextPageAvailable())
            break;
        ++page;
    }
    // Pages count from zero, so the last of three is 2.
    EXPECT_EQ(page, 2u);
    EXPECT_EQ(seen, (V{"p1", "p2", "p3", "p4", "p5"}));
}

TEST_F(SearchServiceTest, OnlyTheLatestSearchOfAServiceCompletes) {
    auto service = programmes();
    // A copy shares its running search with the original, so searching through the copy supersedes
    // the search begun on the first object.
    auto copy = service;
    std::vector<std::string> done;
    service.search("first", 0, [&](Outcome) { done.push_back("first"); });
    copy.search("second", 0, [&](Outcome) { done.push_back("second"); });
    ASSERT_TRUE(runUntil([&] { return !done.empty(); }));
    // Keeps the queue running after the first completion, so that a late call for the superseded
    // search would still show up in the list.
    runUntilIdle();
    EXPECT_EQ(done, (V{"second"}));
}

TEST_F(SearchServiceTest, ACancelledSearchNeverCompletes) {
    auto service = programmes();
    bool called = false;
    service.search("x", 0, [&](Outcome) { called = true; });
    // Cancelled right after the start, before the queue has run again, so the callback cannot have
    // been called yet.
    service.cancelRequest();
    // Another service's search is not cancelled by this one's.
    auto other = programmes();
    bool otherCalled = false;
    auto third = programmes();
    other.search("y", 0, [&](Outcome) { otherCalled = true; });
    bool thirdCalled = false;
    third.search("z", 0, [&](Outcome) { thirdCalled = true; });
    // Waiting for both other searches gives the cancelled one time to complete wrongly, and shows
    // that services do not supersede each other.
    ASSERT_TRUE(runUntil([&] { return otherCalled && thirdCalled; }));
    runUntilIdle();
    EXPECT_FALSE(called);
}

TEST_F(SearchServiceTest, TheFactoryRunsOnceOnSuccessAndNeverOnFailure) {
    int calls = 0;
    auto counting = settled([&] {
        // No record has this document type, so the answer is a success without hits. The factory
        // still runs, and the count shows that it does so once.
        return Service(50, {Facet("docType", {"nothing"})}, {}, [&](const coresearch::CoreSearchResult& r) {
            ++calls;
            return titledHits(r);
        });
    });
    auto empty = searchAndWait(counting, "");
    ASSERT_TRUE(empty.isSuccess());
    EXPECT_TRUE(empty.value().models.empty());
    EXPECT_EQ(calls, 1);

    // Replaces the engine's answer on the query path, so the next search of the same service meets
    // a server error.
    server.route("POST", "/1/indexes/Velk_production_tovix_mobile/query",
                 testing::ScriptedResponse::text(503, R"({"message":"busy"})"));
    auto failed = searchAndWait(counting, "x");
    ASSERT_TRUE(failed.isFailure());
    ASSERT_TRUE(failed.error().isServerError());
    // The description shown to the caller is the message from the answer's body, not a text made
    // from the status code.
    EXPECT_EQ(failed.error().asServerError()->error.localizedDescription(), "busy");
    // Still the one call from the successful search: a failure does not reach the factory.
    EXPECT_EQ(calls, 1);
}

TEST_F(SearchServiceTest, ClickEventsAreRecorded) {
    auto service = programmes();
    auto outcome = searchAndWait(service, "x");
    ASSERT_TRUE(outcome.isSuccess());
    // Drops what the search above recorded, so that the events found later come from the two calls
    // below.
    server.clearRequests();
    // A hit without an objectID cannot be named in an event, so this call sends nothing. The
    // single request expected below is that of p2.
    service.sendClickEvent("interact", AnyMap{{"title", "no id"}}, 0, "q1");
    service.sendClickEvent("interact", AnyMap{{"objectID", "p2"}, {"title", "Title p2"}}, 1, "q1");
    // The construction's settings update may still arrive; only events count here.
    std::vector<testing::RecordedRequest> requests;
    ASSERT_TRUE(runUntil([&] {
        requests.clear();
        for (const auto& r : server.requests())
            if (r.path == "/1/events")
                requests.push_back(r);
        return !requests.empty();
    }));
    // One request and not two: its objectIDs list holds p2 alone, which also shows that the first
    // call was not merged into it.
    ASSERT_EQ(requests.size(), 1u);
    auto body = *platform::json::parseAnyValue(requests[0].body).value().mapPtr();
    const auto& event = *body["events"].listPtr()->at(0).mapPtr();
    EXPECT_EQ(event["eventName"], AnyValue("interact"));
    EXPECT_EQ(event["index"], AnyValue("Velk_production_tovix_mobile"));
    EXPECT_EQ(event["objectIDs"], AnyValue(AnyList{"p2"}));
    EXPECT_EQ(event["queryID"], AnyValue("q1"));
    // The id comes from the settings installed in SetUp, so events are sent for the same
    // application as the searches.
    EXPECT_EQ(requests[0].header("X-Search-Application-Id"), "APPID00001");
}

TEST_F(SearchServiceTest, TheSearchOnlyKeyCannotChangeSettings) {
    auto service = programmes();
    // Makes sure the update, which the engine answers with 403, has really been sent before the
    // search below is judged.
    ASSERT_TRUE(runUntil([&] {
        for (const auto& r : server.requests())
            if (r.method == "PUT")
                return true;
        return false;
    }));
    // The refusal changes nothing: searches still work.
    EXPECT_TRUE(searchAndWait(service, "x").isSuccess());
}

} // namespace
} // namespace algolia_service_tests
