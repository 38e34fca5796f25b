// The shared client's token rules, against the loopback server playing the user-data service.
#include <gtest/gtest.h>

#include <thread>

#include "platform/notifications/NotificationCenter.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/quillo/tests/QuilloTestSupport.hpp"

namespace {

using namespace quillotest;
using restkit::Quillo;
using restkit::QuilloError;
using restkit::SavedData;
using restkit::Subprofile;
using testing::ScriptedResponse;
using Kind = QuilloError::Kind;
using Saved = std::vector<SavedData>;

const char* const kWatchlistPath = "/v2/saved/watchlist/show";

// Tests here script /v2/token themselves, while the two data endpoints answer with empty lists
// unless a test reroutes them; an outcome then depends on the token rules alone. The watchlist
// calls stand for the completion form of an operation and getSubprofiles for the publisher form,
// as the two react differently to a failed refresh.
class TokenRefresh : public QuilloServiceTest {
protected:
    void SetUp() override {
        QuilloServiceTest::SetUp();
        server.route("GET", kWatchlistPath, json(R"({"data":[]})"));
        server.route("GET", "/v2/dataset/profile", json(R"({"data":[]})"));
    }

    QResult<Saved> listWatchlist(std::shared_ptr<TestQuilloContext> c = nullptr) {
        Collector<QResult<Saved>> results;
        client()->listWatchlistShowIds(c ? c : context, results.adder());
        return awaitOne(results);
    }

    // Gives nullopt both when no request reached the path and when the last one had no such
    // header, so a comparison with a bearer value fails in either case.
    std::optional<std::string> lastAuthorization(const std::string& path) const {
        auto rs = requestsTo(path);
        return rs.empty() ? std::nullopt : rs.back().header("Authorization");
    }
};

struct ExpiryCase {
    const char* name;
    double secondsLeft;
    bool refreshes;
};
void PrintTo(const ExpiryCase& c, std::ostream* os) {
    *os << c.name;
}

class TokenExpiry : public TokenRefresh, public testing::WithParamInterface<ExpiryCase> {};

// A token is reused while more than five seconds remain: 5.5 sends "Bearer old" with no token
// request, and exactly 5.0 fetches a new one first.
TEST_P(TokenExpiry, RefreshesOnlyWithinFiveSecondsOfExpiry) {
    const auto& c = GetParam();
    // Routed for the reuse rows too, so an unwanted refresh succeeds and is caught by the request
    // count, not by a confusing failure.
    server.route("GET", "/v2/token", tokenAnswer("new"));
    client()->setAuth(token("old", c.secondsLeft, "r-old"));

    ASSERT_TRUE(listWatchlist().isSuccess());

    auto tokenRequests = requestsTo("/v2/token");
    ASSERT_EQ(tokenRequests.size(), c.refreshes ? 1u : 0u);
    if (c.refreshes) {
        EXPECT_EQ(tokenRequests[0].method, "GET");
        EXPECT_EQ(tokenRequests[0].query, "UID=u42&source=tovix");
        // The refresh is authorised with the refresh token r-old, not with the expiring access
        // token old.
        EXPECT_EQ(tokenRequests[0].header("Authorization"), "Bearer r-old");
        EXPECT_EQ(tokenRequests[0].header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(lastAuthorization(kWatchlistPath), "Bearer new");
        ASSERT_TRUE(client()->auth());
        EXPECT_EQ(client()->auth()->accessToken, "new");
        // The stored auth is replaced as a whole, so r-old does not linger beside the new access
        // token.
        EXPECT_EQ(client()->auth()->refreshToken, "refresh2");
    } else {
        EXPECT_EQ(lastAuthorization(kWatchlistPath), "Bearer old");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TokenExpiry,
                         testing::Values(ExpiryCase{"FiveAndAHalfSecondsLeftIsReused", 5.5, false},
                                         ExpiryCase{"AnHourLeftIsReused", 3600, false},
                                         ExpiryCase{"ExactlyFiveSecondsLeftRefreshes", 5.0, true},
                                         ExpiryCase{"ExpiredASecondAgoRefreshes", -1, true}),
                         [](const testing::TestParamInfo<ExpiryCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TokenRefresh, WithNoTokenTheTokenRequestCarriesNoAuthorisation) {
    server.route("GET", "/v2/token", tokenAnswer("new"));
    context->headers = {{"user-agent", "tovix/1"}};

    ASSERT_TRUE(listWatchlist().isSuccess());

    auto tokenRequests = requestsTo("/v2/token");
    ASSERT_EQ(tokenRequests.size(), 1u);
    EXPECT_EQ(tokenRequests[0].query, "UID=u42&source=tovix");
    // With nothing to offer, the header is left out and not sent empty. Content-Type goes with it,
    // whereas a refresh carrying a token has both.
    EXPECT_EQ(tokenRequests[0].headerCount("Authorization"), 0u);
    EXPECT_EQ(tokenRequests[0].headerCount("Content-Type"), 0u);
    EXPECT_EQ(tokenRequests[0].header("user-agent"), "tovix/1");
    auto listed = requestsTo(kWatchlistPath);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].header("Authorization"), "Bearer new");
    EXPECT_EQ(listed[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(listed[0].header("user-agent"), "tovix/1");
    EXPECT_FALSE(client()->authError());
}

TEST_F(TokenRefresh, ClearAuthMakesTheNextCallFetchAFreshToken) {
    server.route("GET", "/v2/token", tokenAnswer("new"));
    giveFreshToken("acc");
    // Set alongside a token that still has time left, so clearAuth has two things to drop and a
    // surviving token would be reused without the request counted below.
    client()->setAuthError(QuilloError::accountReconsentRequired());
    client()->clearAuth();
    EXPECT_FALSE(client()->auth());
    EXPECT_FALSE(client()->authError());

    ASSERT_TRUE(listWatchlist().isSuccess());
    EXPECT_EQ(requestsTo("/v2/token").size(), 1u);
    EXPECT_EQ(requestsTo("/v2/token")[0].headerCount("Authorization"), 0u);
    EXPECT_EQ(lastAuthorization(kWatchlistPath), "Bearer new");
}

TEST_F(TokenRefresh, RefusedTokenWithAnOlderOneStored) {
    server.route("GET", "/v2/token", ScriptedResponse::text(401, "no"));
    client()->setAuth(token("old", -60));

    // The completion form goes on with the older token.
    ASSERT_TRUE(listWatchlist().isSuccess());
    EXPECT_EQ(lastAuthorization(kWatchlistPath), "Bearer old");
    // The refusal is remembered although the call itself succeeded, and the old token is kept
    // beside it.
    ASSERT_TRUE(client()->authError());
    EXPECT_EQ(client()->authError()->kind(), Kind::accountReconsentRequired);
    ASSERT_TRUE(client()->auth());
    EXPECT_EQ(client()->auth()->accessToken, "old");

    // The publisher form fails with the refusal and sends nothing of its own.
    auto listed = awaitPublisher(client()->getSubprofiles(context, false, false));
    ASSERT_TRUE(listed.isFailure());
    EXPECT_EQ(listed.error().kind(), Kind::accountReconsentRequired);
    EXPECT_TRUE(requestsTo("/v2/dataset/profile").empty());
    // One request per call: a remembered refusal does not stop the next call from trying the token
    // endpoint again.
    EXPECT_EQ(requestsTo("/v2/token").size(), 2u);
}

// With no older token to fall back on, the completion form reports the refusal directly and the
// POST is not sent.
TEST_F(TokenRefresh, RefusedTokenWithNoneStoredFailsWithReconsent) {
    server.route("GET", "/v2/token", ScriptedResponse::text(401, "no"));
    Collector<QResult<Saved>> results;
    client()->addWatchlistShow(7, context, results.adder());
    auto r = awaitOne(results);
    ASSERT_TRUE(r.isFailure());
    EXPECT_EQ(r.error().kind(), Kind::accountReconsentRequired);
    EXPECT_EQ(r.error().errorDescription(),
              "Token request denied because account is unauthorized, likely because reconsent is required.");
    EXPECT_TRUE(requestsTo("/v2/saved/watchlist/show/7").empty());
}

TEST_F(TokenRefresh, OtherTokenFailuresAreKeptAsNoAuthToken) {
    server.route("GET", "/v2/token", ScriptedResponse::text(503, "down"));
    auto r = listWatchlist();
    ASSERT_TRUE(r.isFailure());
    ASSERT_EQ(r.error().kind(), Kind::noAuthToken);
    // Failures other than the 401 keep their cause: the 503 is wrapped as a LoaderError inside
    // noAuthToken, so a caller can tell a server fault from a refusal.
    const auto* inner = r.error().asNoAuthToken()->authError.as<restkit::LoaderError>();
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->isServerError());
    EXPECT_EQ(
        r.error().errorDescription()->rfind(
            "No valid auth token was found.  The last call to the token endpoint produced this error: ", 0),
        0u);
    ASSERT_TRUE(client()->authError());
    EXPECT_EQ(client()->authError()->kind(), Kind::noAuthToken);

    // A later good answer clears the stored error.
    server.route("GET", "/v2/token", tokenAnswer("new"));
    ASSERT_TRUE(listWatchlist().isSuccess());
    EXPECT_FALSE(client()->authError());
}

// An array is valid JSON but not the expected object, so this counts as a decoding failure and
// takes the same noAuthToken path as a 503.
TEST_F(TokenRefresh, AnUndecodableTokenBodyIsANoAuthTokenFailure) {
    server.route("GET", "/v2/token", json("[1,2]"));
    auto r = listWatchlist();
    ASSERT_TRUE(r.isFailure());
    ASSERT_EQ(r.error().kind(), Kind::noAuthToken);
    EXPECT_TRUE(r.error().asNoAuthToken()->authError.as<restkit::LoaderError>()->isFailedToDecode());
}

TEST_F(TokenRefresh, ATokenAnswerWithoutAuthStoresNothing) {
    server.route("GET", "/v2/token", json(R"({"meta":{"count":0}})"));

    auto r = listWatchlist();
    ASSERT_TRUE(r.isFailure());
    // The kind is unknown and not noAuthToken because the answer decoded: nothing failed, yet no
    // token came.
    EXPECT_EQ(r.error().kind(), Kind::unknown);
    EXPECT_EQ(r.error().errorDescription(),
              "Unknown error: In Quillo.listWatchlistShowIds(), no saved auth data and no authError found");
    EXPECT_FALSE(client()->auth());

    // The publisher form uses what the refresh gave, not an older stored token.
    client()->setAuth(token("old", -60));
    auto listed = awaitPublisher(client()->getSubprofiles(context, false, false));
    ASSERT_TRUE(listed.isFailure());
    // The text names getDataset although the test called getSubprofiles. The old token set above
    // was due, and it did not serve as a fallback.
    EXPECT_EQ(listed.error().errorDescription(),
              "Unknown error: In Quillo.getDataset(), no saved auth data and no authError found");
    // ... and fails with a stored error when there is one.
    client()->setAuthError(QuilloError::accountReconsentRequired());
    auto again = awaitPublisher(client()->getSubprofiles(context, false, false));
    ASSERT_TRUE(again.isFailure());
    // The answer without auth leaves the stored error alone, in contrast to one that brings a
    // token and clears it.
    EXPECT_EQ(again.error().kind(), Kind::accountReconsentRequired);
    EXPECT_TRUE(requestsTo("/v2/dataset/profile").empty());
}

// Failing to build the token request is handled like a failed refresh: the call falls back to the
// stored token, and with none stored it ends in unknown.
TEST_F(TokenRefresh, ATokenRequestThatCannotBeBuiltGoesOnWithTheStoredToken) {
    context->refusePathPrefix = "v2/token";
    client()->setAuth(token("old", -60));
    ASSERT_TRUE(listWatchlist().isSuccess());
    EXPECT_EQ(lastAuthorization(kWatchlistPath), "Bearer old");

    client()->clearAuth();
    auto r = listWatchlist();
    ASSERT_TRUE(r.isFailure());
    EXPECT_EQ(r.error().kind(), Kind::unknown);
    EXPECT_EQ(server.requestCount(), 1u);
}

// A 401 leads to reconsent when the token endpoint sends it. From an operation it is a general
// failure, and the token stays in use: the second listing succeeds with no token request in
// between.
TEST_F(TokenRefresh, AnOperationAnswered401KeepsTheToken) {
    giveFreshToken("acc");
    server.route("GET", kWatchlistPath, ScriptedResponse::text(401, "expired"));
    auto r = listWatchlist();
    ASSERT_TRUE(r.isFailure());
    EXPECT_EQ(r.error().kind(), Kind::general);
    EXPECT_EQ(wrappedStatus(r.error()), 401);
    ASSERT_TRUE(client()->auth());
    EXPECT_EQ(client()->auth()->accessToken, "acc");

    server.route("GET", kWatchlistPath, json(R"({"data":[]})"));
    ASSERT_TRUE(listWatchlist().isSuccess());
    EXPECT_TRUE(requestsTo("/v2/token").empty());
}

TEST_F(TokenRefresh, AnExpiredTokenLeftAfterAFailedRefreshIsSentAndItsRefusalIsGeneral) {
    server.route("GET", "/v2/token", ScriptedResponse::text(500, "down"));
    server.route("GET", kWatchlistPath, ScriptedResponse::text(401, "expired"));
    // Two failures meet: the refresh gets a 500, so the expired token is sent anyway, and the 401
    // it earns is reported as the operation's own general failure, not as the refresh error or as
    // reconsent.
    client()->setAuth(token("old", -60));
    auto r = listWatchlist();
    ASSERT_TRUE(r.isFailure());
    EXPECT_EQ(r.error().kind(), Kind::general);
    EXPECT_EQ(lastAuthorization(kWatchlistPath), "Bearer old");
}

TEST_F(TokenRefresh, AnAnswersAuthReplacesTheStoredTokenEvenWithoutData) {
    giveFreshToken("acc");
    server.route("POST", "/v2/saved/watchlist/show/9",
                 json(R"({"auth":)" + authJson("fromAnswer", kNow + 600) + "}"));
    Collector<QResult<Saved>> results;
    client()->addWatchlistShow(9, context, results.adder());
    auto r = awaitOne(results);
    ASSERT_TRUE(r.isFailure());
    // The missing data fails the call, yet the token from the same answer is stored and serves the
    // next listing.
    EXPECT_EQ(r.error().kind(), Kind::unableToRetrieveSavedData);
    ASSERT_TRUE(client()->auth());
    EXPECT_EQ(client()->auth()->accessToken, "fromAnswer");

    ASSERT_TRUE(listWatchlist().isSuccess());
    EXPECT_EQ(lastAuthorization(kWatchlistPath), "Bearer fromAnswer");
    EXPECT_TRUE(requestsTo("/v2/token").empty());
}

// ---- one token request at a time, and nobody waits on a thread

TEST_F(TokenRefresh, ConcurrentCallersShareOneTokenRequest) {
    auto held = tokenAnswer("new");
    held.delay = 60; // until released
    server.route("GET", "/v2/token", held);
    // One second left is inside the five-second margin, so the callers find the token due.
    client()->setAuth(token("old", 1, "r-old"));

    Collector<QResult<Saved>> completions;
    Collector<QResult<std::vector<Subprofile>>> published;
    std::vector<platform::reactive::AnyCancellable> subscriptions;
    // Four threads append to subscriptions, and a vector does not allow that unguarded. The
    // handles are kept until the end of the test so that no subscription depends on one that went
    // out of scope in its thread.
    std::mutex subscriptionsMutex;
    std::vector<std::thread> callers;
    // Four threads make two completion calls and one publisher call each, 12 in total: hence 8
    // completions and 4 published results below.
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([&] {
            client()->listWatchlistShowIds(context, completions.adder());
            client()->listWatchlistShowIds(context, completions.adder());
            auto c = client()
                         ->getSubprofiles(context, false, false)
                         .sink(
                             [&](const platform::reactive::Completion<QuilloError>& c) {
                                 // A normal finish adds nothing, because the value callback has
                                 // already recorded the success; counting both would give two
                                 // entries per subscription.
                                 if (c.isFailure())
                                     published.add(QResult<std::vector<Subprofile>>::failure(c.error()));
                             },
                             [&](const std::vector<Subprofile>& v) {
                                 published.add(QResult<std::vector<Subprofile>>::success(v));
                             });
            std::lock_guard lock(subscriptionsMutex);
            subscriptions.push_back(c);
        });
    }
    for (auto& t : callers)
        t.join();
    // Every call has returned while the one token request is still held.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(completions.count(), 0u);
    server.releaseDelayed();

    ASSERT_TRUE(completions.waitFor(8));
    ASSERT_TRUE(published.waitFor(4));
    // Twelve calls, one token request: a caller that finds a refresh running must join it instead
    // of starting its own.
    EXPECT_EQ(requestsTo("/v2/token").size(), 1u);
    for (const auto& r : completions.values())
        EXPECT_TRUE(r.isSuccess());
    for (const auto& r : published.values())
        EXPECT_TRUE(r.isSuccess());
    auto listed = requestsTo(kWatchlistPath);
    auto datasets = requestsTo("/v2/dataset/profile");
    ASSERT_EQ(listed.size(), 8u);
    ASSERT_EQ(datasets.size(), 4u);
    for (const auto& r : listed)
        EXPECT_EQ(r.header("Authorization"), "Bearer new");
    for (const auto& r : datasets)
        EXPECT_EQ(r.header("Authorization"), "Bearer new");
}

TEST_F(TokenRefresh, ACallReturnsAtOnceWhileItsTokenIsFetched) {
    auto held = tokenAnswer("new");
    held.delay = 60;
    server.route("GET", "/v2/token", held);

    Collector<QResult<Saved>> results;
    client()->listWatchlistShowIds(context, results.adder());
    // Waiting for the token request to arrive proves that the call has returned mid-fetch; a zero
    // count before that would say nothing.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(results.count(), 0u);
    server.releaseDelayed();
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_TRUE(results.first().isSuccess());
    // The answer came on another thread than the caller's.
    EXPECT_NE(results.threads()[0], std::this_thread::get_id());
}

// A call that blocked its thread during a token fetch could stall the very queue that delivers
// answers. The second call is therefore made from inside the first one's completion, where such a
// wait would show as a missing inner result.
TEST_F(TokenRefresh, ACallMadeFromACompletionWithItsTokenDueDoesNotDeadlock) {
    server.route("GET", "/v2/token", tokenAnswer("new"));
    client()->setAuth(token("old", -1));

    Collector<QResult<Saved>> inner;
    Collector<QResult<Saved>> outer;
    client()->listWatchlistShowIds(context, [&](QResult<Saved> r) {
        outer.add(r);
        // On the REST core's delivery queue, with the token due again.
        client()->setAuth(token("stale", -1));
        client()->listWatchlistShowIds(context, inner.adder());
    });
    ASSERT_TRUE(outer.waitFor(1));
    ASSERT_TRUE(inner.waitFor(1));
    EXPECT_TRUE(inner.first().isSuccess());
    EXPECT_EQ(requestsTo("/v2/token").size(), 2u);
}

// ---- the token belongs to one account

TEST_F(TokenRefresh, ACallForAnotherAccountDropsTheToken) {
    server.route("GET", "/v2/token", tokenAnswer("forB"));
    // The argument of make is the UID sent to the service, while account decides whether a token
    // may be kept: a-main and a-child differ in the first and share the second.
    auto a = TestQuilloContext::make(server.baseURL(), "a-main");
    a->account = "acctA";
    auto aChild = TestQuilloContext::make(server.baseURL(), "a-child");
    aChild->account = "acctA";
    auto b = TestQuilloContext::make(server.baseURL(), "b-main");
    b->account = "acctB";

    giveFreshToken("forA");
    ASSERT_TRUE(listWatchlist(a).isSuccess());
    // A sub-profile of the same account keeps the token.
    ASSERT_TRUE(listWatchlist(aChild).isSuccess());
    EXPECT_TRUE(requestsTo("/v2/token").empty());
    EXPECT_EQ(lastAuthorization(kWatchlistPath), "Bearer forA");

    // The token was still in use one call earlier, so it is the change from acctA to acctB that
    // forces this fetch, not its expiry.
    ASSERT_TRUE(listWatchlist(b).isSuccess());
    auto tokenRequests = requestsTo("/v2/token");
    ASSERT_EQ(tokenRequests.size(), 1u);
    EXPECT_EQ(tokenRequests[0].headerCount("Authorization"), 0u); // A's refresh token is not offered
    EXPECT_EQ(tokenRequests[0].query, "UID=b-main&source=tovix");
    EXPECT_EQ(lastAuthorization(kWatchlistPath), "Bearer forB");

    // Back to A: B's token is not used for A either.
    server.route("GET", "/v2/token", tokenAnswer("forA2"));
    ASSERT_TRUE(listWatchlist(a).isSuccess());
    EXPECT_EQ(requestsTo("/v2/token").size(), 2u);
    EXPECT_EQ(lastAuthorization(kWatchlistPath), "Bearer forA2");
}

TEST_F(TokenRefresh, ATokenAnswerArrivingAfterTheAccountChangedIsNotStored) {
    auto held = tokenAnswer("forA");
    held.delay = 60;
    server.route("GET", "/v2/token", held);
    auto a = TestQuilloContext::make(server.baseURL(), "a-main");
    a->account = "acctA";

    Collector<QResult<Saved>> results;
    client()->listWatchlistShowIds(a, results.adder());
    ASSERT_TRUE(server.waitForRequests(1));
    client()->clearAuth(); // the account signed out meanwhile
    server.releaseDelayed();
    ASSERT_TRUE(results.waitFor(1));
    // The waiting call still completes, but the client must not keep the late answer's token, or
    // the next account to sign in could inherit one that is not its own.
    EXPECT_TRUE(results.first().isSuccess());
    EXPECT_FALSE(client()->auth());
}

TEST_F(TokenRefresh, ALogoutDropsTheToken) {
    giveFreshToken("acc");
    client()->setAuthError(QuilloError::accountReconsentRequired());
    // The state is checked right after the post with no wait, so the client has to drop it before
    // post returns.
    platform::notifications::NotificationCenter::defaultCenter()->post(Quillo::kAccountLoggedOutNotification);
    EXPECT_FALSE(client()->auth());
    EXPECT_FALSE(client()->authError());
}

// ---- nothing secret reaches the context's logger

TEST_F(TokenRefresh, LoggedErrorsCarryNeitherTheUidNorTheToken) {
    Collector<platform::Error> logged;
    context->logger = [&](const platform::Error& e) { logged.add(e); };
    server.route("GET", "/v2/token", tokenAnswer("secret-access"));
    server.route("GET", kWatchlistPath, ScriptedResponse::text(500, "oops"));

    auto r = listWatchlist();
    ASSERT_TRUE(r.isFailure());
    // Without an entry the loop below would pass without checking anything.
    ASSERT_TRUE(logged.waitFor(1));
    for (const auto& e : logged.values()) {
        // Both the description and the userInfo pairs are searched, as a request URL with its UID
        // query could end up in either; values that are not strings contribute just their key.
        std::string text = e.localizedDescription();
        for (const auto& [key, value] : e.userInfo())
            text += key + "=" + value.asString().value_or("") + ";";
        EXPECT_EQ(text.find("u42"), std::string::npos) << text;
        EXPECT_EQ(text.find("secret-access"), std::string::npos) << text;
    }
    EXPECT_EQ(r.error().errorDescription()->find("secret-access"), std::string::npos);
}

} // namespace
