/*
 * Checks that a session with a response cache asks the server again only when the stored answer
 * may not be reused. The fixture joins a loopback server, a cache and a session built on that
 * cache, and puts a manual clock in place of the shared one, so entries age when a test advances
 * it. A typical test fetches a path, advances the clock, fetches again and reads the server's
 * request count to tell a cached answer from a fresh one. The last tests need no server: they
 * check the parsing of dates and Cache-Control directly.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Clock.hpp"
#include "platform/net/HTTPCacheRules.hpp"
#include "platform/net/tests/NetTestSupport.hpp"
#include "testing/ScopedClock.hpp"

using namespace nettest;
using testing::LoopbackServer;
using testing::ScriptedResponse;

namespace {

// Cache ages read the clock port: the manual clock ages entries.
class URLCacheTest : public ::testing::Test {
protected:
    // The scope object keeps the manual clock in place as the shared one until TearDown drops it,
    // so later tests do not run on a clock that stands still.
    void SetUp() override { sharedClock_.emplace(testing::scopedClock(clock)); }
    void TearDown() override { sharedClock_.reset(); }

    // Fetches a path through the caching session with the given policy and extra request fields.
    // The outcome looks alike whether it was cached or sent, so callers tell the two apart by the
    // server's request count.
    Outcome get(const std::string& path, CachePolicy policy = CachePolicy::useProtocolCachePolicy,
                HTTPHeaderFields extra = {}) {
        URLRequest req = requestFor(server.url(path));
        req.cachePolicy = policy;
        // setValue takes the value first and the name second, the reverse of the pair.
        for (const auto& [n, v] : extra)
            req.setValue(v, n);
        return fetch(session, req);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::optional<testing::ScopedClock> sharedClock_;
    LoopbackServer server;
    std::shared_ptr<URLCache> cache = std::make_shared<URLCache>();
    // The lambda reads cache while the fixture is being constructed, and members are initialised
    // in order of declaration, so cache has to stay above session.
    std::shared_ptr<URLSession> session = [this] {
        auto c = URLSessionConfiguration::default_();
        c.urlCache = cache;
        return URLSession::create(c);
    }();
};

TEST_F(URLCacheTest, FreshAnswerIsServedFromTheCacheThenRevalidatedWhenStale) {
    // Answers 304 to a request that carries the tag it gave out and the full payload otherwise, so
    // a body seen after a 304 can only come from the cache.
    server.handle("GET", "/r", [](const testing::RecordedRequest& r) {
        if (r.header("If-None-Match") == "\"v1\"")
            return ScriptedResponse::text(304, "")
                .header("Cache-Control", "max-age=60")
                .header("X-Revalidated", "yes");
        return ScriptedResponse::text(200, "payload")
            .header("Cache-Control", "max-age=60")
            .header("ETag", "\"v1\"");
    });
    EXPECT_EQ(get("/r").body(), "payload");
    // 59 s lies inside the max-age of 60, so the next get is answered without a request.
    clock->advance(59);
    Outcome hit = get("/r");
    EXPECT_EQ(hit.body(), "payload");
    EXPECT_EQ(hit.status(), 200);
    EXPECT_EQ(server.requestCount(), 1u);

    // 59 + 2 = 61 s, past the max-age of 60, so the entry is revalidated with its ETag. The caller
    // still sees 200 and the stored body, with the fields of the 304 merged in.
    clock->advance(2);
    Outcome revalidated = get("/r");
    EXPECT_EQ(revalidated.status(), 200);
    EXPECT_EQ(revalidated.body(), "payload");
    EXPECT_EQ(revalidated.http()->value("X-Revalidated"), "yes");
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].header("If-None-Match"), "\"v1\"");

    // The 304 renewed the entry's freshness.
    clock->advance(30);
    // The entry is 91 s old counted from the first answer but 30 s from the 304, and it is the
    // latter that counts.
    EXPECT_EQ(get("/r").body(), "payload");
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(URLCacheTest, ChangedResourceReplacesTheEntry) {
    server.routeSequence(
        "GET", "/c",
        {ScriptedResponse::text(200, "old").header("ETag", "\"1\"").header("Cache-Control", "max-age=10"),
         ScriptedResponse::text(200, "new").header("ETag", "\"2\"").header("Cache-Control", "max-age=10")});
    EXPECT_EQ(get("/c").body(), "old");
    // 11 s is past the max-age of 10, so the next get goes out and brings a full 200 with another
    // tag. The get after it is served from the new entry, which leaves the count at 2.
    clock->advance(11);
    EXPECT_EQ(get("/c").body(), "new");
    EXPECT_EQ(get("/c").body(), "new");
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(URLCacheTest, LastModifiedValidatesWithIfModifiedSince) {
    // Formatted once and captured by value, so the handler compares the very text it gave out with
    // what the client sends back.
    const std::string lm = cache::formatHTTPDate(clock->now().addingTimeInterval(-3600));
    server.handle("GET", "/lm", [lm](const testing::RecordedRequest& r) {
        if (r.header("If-Modified-Since") == lm)
            return ScriptedResponse::text(304, "");
        return ScriptedResponse::text(200, "dated")
            .header("Last-Modified", lm)
            .header("Cache-Control", "no-cache");
    });
    EXPECT_EQ(get("/lm").body(), "dated");
    // no-cache lets an answer be stored but not reused unasked, so this get goes out at age 0 and
    // carries the stored date.
    Outcome again = get("/lm");
    EXPECT_EQ(again.body(), "dated");
    EXPECT_EQ(again.status(), 200);
    ASSERT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(server.requests()[1].header("If-Modified-Since"), lm);
}

// One row of the table below: an answer, how long it ages, and the requests seen after two gets.
// One request means that the second get was served from the cache, two that it went out.
struct FreshnessCase {
    const char* name;
    // Takes the clock because Expires and Last-Modified have to be dated from the time at which
    // the row runs, not from when the table is built.
    std::function<ScriptedResponse(ManualClock&)> answer;
    double ageBeforeSecondRequest;
    std::size_t expectedRequests; // after the second request
};

TEST_F(URLCacheTest, ResponseHeadersDecideWhatIsReused) {
    const std::vector<FreshnessCase> cases = {
        {"max-age fresh",
         [](auto&) { return ScriptedResponse::text(200, "x").header("Cache-Control", "max-age=100"); }, 50,
         1},
        {"max-age stale, no validator",
         [](auto&) { return ScriptedResponse::text(200, "x").header("Cache-Control", "max-age=100"); }, 101,
         2},
        {"no-store",
         [](auto&) {
             // no-store wins over the max-age beside it, so nothing can be reused even at age 0.
             return ScriptedResponse::text(200, "x").header("Cache-Control", "no-store, max-age=100");
         },
         0, 2},
        {"no-cache revalidates",
         [](auto&) {
             return ScriptedResponse::text(200, "x")
                 .header("Cache-Control", "no-cache")
                 .header("ETag", "\"e\"");
         },
         0, 2},
        {"Expires in the future",
         [](ManualClock& c) {
             // Good for 600 s and asked for again at 300.
             return ScriptedResponse::text(200, "x").header(
                 "Expires", cache::formatHTTPDate(c.now().addingTimeInterval(600)));
         },
         300, 1},
        {"Expires passed",
         [](ManualClock& c) {
             return ScriptedResponse::text(200, "x").header(
                 "Expires", cache::formatHTTPDate(c.now().addingTimeInterval(600)));
         },
         601, 2},
        {"invalid Expires is stale",
         [](auto&) { return ScriptedResponse::text(200, "x").header("Expires", "0"); }, 0, 2},
        {"max-age wins over Expires",
         [](ManualClock& c) {
             // Expires alone would keep this fresh for 600 s; at 20 s it is the max-age of 10 that
             // makes it stale.
             return ScriptedResponse::text(200, "x")
                 .header("Cache-Control", "max-age=10")
                 .header("Expires", cache::formatHTTPDate(c.now().addingTimeInterval(600)));
         },
         20, 2},
        {"Age header counts",
         [](auto&) {
             // The answer arrives already 90 s old: 90 + 20 = 110 s, more than the 100 allowed.
             return ScriptedResponse::text(200, "x")
                 .header("Cache-Control", "max-age=100")
                 .header("Age", "90");
         },
         20, 2},
        {"heuristic from Last-Modified",
         [](ManualClock& c) {
             // No lifetime is given, so one is estimated from the 1000 s since the last change,
             // and it has to cover an age of 50 s.
             return ScriptedResponse::text(200, "x").header(
                 "Last-Modified", cache::formatHTTPDate(c.now().addingTimeInterval(-1000)));
         },
         50, 1},
        {"no freshness information", [](auto&) { return ScriptedResponse::text(200, "x"); }, 0, 2},
        {"server error is not stored",
         [](auto&) { return ScriptedResponse::text(500, "x").header("Cache-Control", "max-age=100"); }, 0, 2},
        {"not found is stored",
         [](auto&) { return ScriptedResponse::text(404, "x").header("Cache-Control", "max-age=100"); }, 0, 1},
        {"Vary star is not stored",
         [](auto&) {
             // A star in Vary matches no later request, so the max-age cannot help.
             return ScriptedResponse::text(200, "x")
                 .header("Cache-Control", "max-age=100")
                 .header("Vary", "*");
         },
         0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one cache and one server, so both are emptied to let the count start from
        // zero.
        cache->removeAllCachedResponses();
        server.clearRequests();
        // The row's index, taken from its address in the vector, gives it a path of its own. This
        // needs c to be a reference, as the address of a copy would give no index.
        const std::string path = "/f" + std::to_string(&c - cases.data());
        server.route("GET", path, c.answer(*clock));
        get(path);
        clock->advance(c.ageBeforeSecondRequest);
        Outcome second = get(path);
        EXPECT_EQ(second.body(), "x");
        EXPECT_EQ(server.requestCount(), c.expectedRequests);
    }
}

TEST_F(URLCacheTest, RequestPoliciesAndDirectives) {
    // The entry stays fresh until the long advance further down, so each extra request before that
    // is caused by the policy or by the request's own fields.
    server.route("GET", "/p", ScriptedResponse::text(200, "p").header("Cache-Control", "max-age=100"));
    get("/p");
    ASSERT_EQ(server.requestCount(), 1u);

    get("/p", CachePolicy::reloadIgnoringLocalCacheData);
    EXPECT_EQ(server.requestCount(), 2u);
    get("/p", CachePolicy::useProtocolCachePolicy, {{"Cache-Control", "no-cache"}});
    EXPECT_EQ(server.requestCount(), 3u);
    // At 50 s the entry is fresh by its own max-age of 100 but too old for a request that accepts
    // at most 10.
    clock->advance(50);
    get("/p", CachePolicy::useProtocolCachePolicy, {{"Cache-Control", "max-age=10"}});
    EXPECT_EQ(server.requestCount(), 4u);
    get("/p", CachePolicy::useProtocolCachePolicy, {{"Pragma", "no-cache"}});
    EXPECT_EQ(server.requestCount(), 5u);

    // Stale entries still serve the cache-first policies.
    clock->advance(1000);
    EXPECT_EQ(get("/p", CachePolicy::returnCacheDataElseLoad).body(), "p");
    EXPECT_EQ(get("/p", CachePolicy::returnCacheDataDontLoad).body(), "p");
    EXPECT_EQ(server.requestCount(), 5u);

    // With nothing stored for the path this policy fails without asking the server, so the count
    // stays at 5.
    Outcome none = get("/absent", CachePolicy::returnCacheDataDontLoad);
    ASSERT_TRUE(none.error);
    EXPECT_EQ(none.error->code(), URLError::resourceUnavailable);
    EXPECT_EQ(server.requestCount(), 5u);
}

TEST_F(URLCacheTest, CallerConditionalRequestsPassThrough) {
    server.route(
        "GET", "/cond",
        ScriptedResponse::text(200, "c").header("ETag", "\"e\"").header("Cache-Control", "max-age=100"));
    get("/cond");
    server.route("GET", "/cond", ScriptedResponse::text(304, ""));
    // The caller brings its own validator, so the request goes out although the entry is fresh,
    // and the 304 is handed over as it is and not turned into the stored 200.
    Outcome o = get("/cond", CachePolicy::useProtocolCachePolicy, {{"If-None-Match", "\"e\""}});
    EXPECT_EQ(o.status(), 304);
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(URLCacheTest, UnsafeMethodInvalidatesTheEntry) {
    server.route("GET", "/doc", ScriptedResponse::text(200, "doc").header("Cache-Control", "max-age=100"));
    server.route("POST", "/doc", ScriptedResponse::text(200, "posted"));
    get("/doc");
    get("/doc");
    ASSERT_EQ(server.requestCount(), 1u);
    // The POST goes to the same URL and drops the stored answer while it is still fresh. The first
    // GET, the POST and the GET after it make 3 requests.
    URLRequest post = requestFor(server.url("/doc"));
    post.httpMethod = "POST";
    post.httpBody = Data::fromString("x");
    EXPECT_EQ(fetch(session, post).body(), "posted");
    get("/doc");
    EXPECT_EQ(server.requestCount(), 3u);
    // POST answers themselves are never served from the cache.
    EXPECT_EQ(fetch(session, post).body(), "posted");
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST_F(URLCacheTest, VaryKeepsVariantsApart) {
    // Echoes the language it was asked for, so the body shows which variant was served.
    server.handle("GET", "/v", [](const testing::RecordedRequest& r) {
        return ScriptedResponse::text(200, r.header("Accept-Language").value_or("none"))
            .header("Cache-Control", "max-age=100")
            .header("Vary", "Accept-Language");
    });
    EXPECT_EQ(get("/v", CachePolicy::useProtocolCachePolicy, {{"Accept-Language", "fi"}}).body(), "fi");
    EXPECT_EQ(get("/v", CachePolicy::useProtocolCachePolicy, {{"Accept-Language", "fi"}}).body(), "fi");
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(get("/v", CachePolicy::useProtocolCachePolicy, {{"Accept-Language", "sv"}}).body(), "sv");
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(URLCacheTest, EphemeralSessionKeepsNothing) {
    // This session does not use the fixture's cache. The answer could be reused for 100 s, yet
    // both fetches reach the server.
    auto s = URLSession::create(URLSessionConfiguration::ephemeral());
    server.route("GET", "/e", ScriptedResponse::text(200, "e").header("Cache-Control", "max-age=100"));
    fetch(s, requestFor(server.url("/e")));
    fetch(s, requestFor(server.url("/e")));
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(URLCacheTest, CapacityIsBoundedOldestGoFirst) {
    // The capacity is 20480 bytes. Forty bodies of 500 come to 20000, so entry 0 goes only because
    // an entry is charged for more than its body. A twentieth is 1024 bytes: a body of 500 fits
    // and one of 5000 does not.
    URLCache small(20 * 1024);
    auto make = [&](int i) {
        HTTPHeaderFields h{{"Cache-Control", "max-age=100"}};
        return HTTPURLResponse::create(Url::parse("http://h/" + std::to_string(i)), 200, h);
    };
    auto req = [](int i) { return *URLRequest::fromString("http://h/" + std::to_string(i)); };
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(small.storeCachedResponse(req(i), make(i), Data(std::vector<std::uint8_t>(500, 'a'))));
    EXPECT_LE(small.currentMemoryUsage(), small.memoryCapacity());
    EXPECT_FALSE(small.cachedResponse(req(0)));
    EXPECT_TRUE(small.cachedResponse(req(39)));
    // Too big for a twentieth of the capacity: not kept.
    EXPECT_FALSE(small.storeCachedResponse(req(99), make(99), Data(std::vector<std::uint8_t>(5000, 'b'))));
}

// --- the rules themselves ---------------------------------------------------

TEST(HTTPCacheRules, DatesInTheThreeForms) {
    const double expected = 784111777; // 1994-11-06T08:49:37Z
    // The accepted rows are the three date forms of HTTP and one with blanks around it. nullopt
    // marks text that has to be refused, down to a one-digit day or a zone other than GMT.
    const std::vector<std::pair<std::string, std::optional<double>>> cases = {
        {"Sun, 06 Nov 1994 08:49:37 GMT", expected},
        {"Sunday, 06-Nov-94 08:49:37 GMT", expected},
        {"Sun Nov  6 08:49:37 1994", expected},
        {"  Sun, 06 Nov 1994 08:49:37 GMT  ", expected},
        {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
        {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
        {"Sun, 06 Foo 1994 08:49:37 GMT", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        auto got = cache::parseHTTPDate(text);
        // An assert, because got is dereferenced below whenever the row wants a date.
        ASSERT_EQ(got.has_value(), want.has_value());
        if (want) {
            EXPECT_EQ(got->timeIntervalSince1970(), *want);
        }
    }
    EXPECT_EQ(cache::formatHTTPDate(Date(expected)), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(cache::formatHTTPDate(Date(1'767'225'600.0)), "Thu, 01 Jan 2026 00:00:00 GMT");
}

TEST(HTTPCacheRules, CacheControlDirectives) {
    // Names match in any case and a number may be quoted. The comma inside the quoted no-cache
    // list must not split that directive, and must-revalidate after it is still recognised.
    auto cc =
        cache::CacheControl::parse("Public, MAX-AGE=\"30\", no-cache=\"Set-Cookie, X\", must-revalidate");
    EXPECT_TRUE(cc.isPublic);
    EXPECT_EQ(cc.maxAge, 30);
    EXPECT_TRUE(cc.noCache);
    EXPECT_TRUE(cc.mustRevalidate);
    EXPECT_FALSE(cc.noStore);
    EXPECT_EQ(cache::CacheControl::parse("max-age=abc").maxAge, 0); // malformed: stale
    // An unusable value gives 0, which is stale at once, while a missing max-age gives no value at
    // all; the two must stay distinct.
    EXPECT_EQ(cache::CacheControl::parse("max-age=-5").maxAge, 0);
    EXPECT_FALSE(cache::CacheControl::parse("").maxAge);
    EXPECT_TRUE(cache::CacheControl::parse("max-stale").maxStaleAny);
    EXPECT_TRUE(cache::CacheControl::of(HTTPHeaderFields{{"Pragma", "no-cache"}}).noCache);
}

} // namespace
