// The transport against a real HTTP server on 127.0.0.1.
#include "restkit/src/Core/NetworkServiceble.hpp"

#include <gtest/gtest.h>

#include <future>

#include "platform/net/URLError.hpp"
#include "platform/reactive/Publisher.hpp"
#include "restkit/src/Core/NetworkActivityCounter.hpp"
#include "restkit/src/Core/NetworkURLSession.hpp"
#include "restkit/src/Core/PlatformNetworkSession.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/Quiet.hpp"

namespace {

using platform::Data;
using platform::Error;
using platform::Result;
using platform::net::URLError;
using platform::net::URLRequest;
using restkit::NetworkError;
using restkit::NetworkServiceble;
using restkittest::Collector;
using testing::ScriptedResponse;

using FetchResult = Result<Data, Error>;

// Gives each test its own loopback server and a log of the errors its transports report. Requests
// go out through the helpers below, and the inherited baseline lets the end of each test prove
// that the activity count came back down.
class TransportTest : public restkittest::NetworkActivityTest {
protected:
    // Takes the place of the parent's version instead of calling it, so that held answers can be
    // let go between the count check and the main queue's teardown. The count is checked while the
    // server still holds those answers, so a test has to finish or cancel its own delayed requests
    // first.
    void TearDown() override {
        expectActivityEnded();
        server.releaseDelayed();
        MainQueueTest::TearDown();
    }

    URLRequest request(const std::string& path, platform::TimeInterval timeout = 30) {
        URLRequest r(restkittest::url(server.url(path)));
        r.timeoutInterval = timeout;
        return r;
    }

    // Passes no session, which makes the transport use the shared one; the delivery queue test
    // depends on this. The logger captures the fixture, so `logged` gathers errors from every
    // transport a test makes here.
    std::shared_ptr<NetworkServiceble> transport(URLRequest r) {
        return NetworkServiceble::create(std::move(r), nullptr, [this](const Error& e) { logged.add(e); });
    }

    // The caller's pointer keeps the transport alive through the wait. Even a temporary passed as
    // the argument lasts until the call returns, so the answer is not turned into the lost
    // reference failure.
    FetchResult fetchOnce(const std::shared_ptr<NetworkServiceble>& t) {
        Collector<FetchResult> results;
        t->fetch(results.adder());
        EXPECT_TRUE(results.waitFor(1));
        // A wait that ran out leaves the collector empty, so a placeholder failure is returned
        // instead of reading a first element that is not there.
        return results.count() ? results.first() : FetchResult::failure(Error::make("test", 0));
    }

    testing::LoopbackServer server;
    Collector<Error> logged;
};

struct StatusCase {
    const char* name;
    int status;
    std::string body;
    bool success;
    std::string description; // of the failure
    // Whether the transport's logger is expected to receive the failure, exactly once.
    bool logged;
};
// Googletest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the bytes of the struct.
void PrintTo(const StatusCase& c, std::ostream* os) {
    *os << c.name;
}

class TransportStatus : public TransportTest, public testing::WithParamInterface<StatusCase> {};

// Runs one status and body through the closure form of fetch. A failure must carry the status as
// its error code and keep the body the server sent, even an empty one as with 503.
TEST_P(TransportStatus, ValidatesTheAnswer) {
    const auto& c = GetParam();
    server.route("GET", "/s", ScriptedResponse::text(c.status, c.body));
    FetchResult r = fetchOnce(transport(request("/s")));
    ASSERT_EQ(r.isSuccess(), c.success);
    if (c.success) {
        EXPECT_EQ(r.value().toString(), c.body);
    } else {
        const NetworkError* e = r.error().as<NetworkError>();
        // The cast yields null for an error of another type, so this stops the test before the
        // pointer is used.
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->isHttpError());
        EXPECT_EQ(e->localizedDescription(), c.description);
        EXPECT_EQ(e->errorCode(), c.status);
        EXPECT_EQ(e->asHttpError()->data, Data::fromString(c.body));
    }
    EXPECT_EQ(logged.count(), c.logged ? 1u : 0u);
}

// The pair 399 and 400 pins the boundary: 399 still succeeds, 400 is the first to fail. The empty
// 200 shows that a body of zero bytes counts as present, unlike the absent body tested further
// down.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransportStatus,
    testing::Values(StatusCase{"Status399Succeeds", 399, "x", true, "", false},
                    StatusCase{"Status200EmptyBodyIsPresent", 200, "", true, "", false},
                    StatusCase{"Status400Fails", 400, "bad", false, "Got response 400", true},
                    StatusCase{"Status404Fails", 404, "nf", false, "Got response 404", true},
                    StatusCase{"Status503Fails", 503, "", false, "Got response 503", true},
                    StatusCase{"Status999Fails", 599, "", false, "Got response 599", true}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(TransportTest, CompletesOnTheSessionDeliveryQueue) {
    server.route("GET", "/q", ScriptedResponse::text(200, "ok"));
    // The shared instance exposes only the session interface, so the cast is needed to reach the
    // underlying URL session and its delegate queue.
    auto platformSession = std::dynamic_pointer_cast<restkit::PlatformNetworkSession>(
        restkit::NetworkURLSession::sharedInstance().urlSesion);
    ASSERT_TRUE(platformSession);
    Collector<bool> onQueue;
    auto queue = platformSession->urlSession()->delegateQueue();
    // The queue has to be asked inside the callback, as only there is the delivering thread the
    // current one. The transport is a temporary that ends with this statement, so the result may
    // be the lost reference failure; it is ignored because only the queue matters.
    transport(request("/q"))->fetch([&](FetchResult) { onQueue.add(queue->isCurrent()); });
    ASSERT_TRUE(onQueue.waitFor(1));
    EXPECT_TRUE(onQueue.first());
    EXPECT_FALSE(restkit::NetworkURLSession::sharedInstance().sessionQueue->isCurrent());
}

TEST_F(TransportTest, SharedSessionIsMadeOnceWithItsConfiguration) {
    // Bound by reference so that the addresses can be compared; copies would differ even for a
    // single shared instance.
    const auto& a = restkit::NetworkURLSession::sharedInstance();
    const auto& b = restkit::NetworkURLSession::sharedInstance();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(a.urlSesion, b.urlSesion);
    EXPECT_EQ(a.sessionURLConfig.timeoutIntervalForRequest, 30);
    EXPECT_EQ(a.sessionURLConfig.requestCachePolicy, platform::net::CachePolicy::useProtocolCachePolicy);
    EXPECT_EQ(a.sessionQueue->label(), "com.velk.NetworkSesionQueue");
}

TEST_F(TransportTest, TransportErrorIsRequestFailedWithTheUnderlyingUserInfo) {
    URLRequest r = request("/gone?apikey=secret");
    // Stopped only after the request was built from the server's address, so the connection goes
    // to a port where nothing listens any more.
    server.stop();
    FetchResult result = fetchOnce(transport(r));
    ASSERT_TRUE(result.isFailure());
    const NetworkError* e = result.error().as<NetworkError>();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isRequestFailed());
    EXPECT_EQ(e->errorCode(), URLError::cannotConnectToHost);
    EXPECT_EQ(e->localizedDescription(), "Could not connect to the server.");
    auto info = e->errorUserInfo();
    EXPECT_EQ(info["error_code"].asString(), std::to_string(URLError::cannotConnectToHost));
    EXPECT_EQ(info[platform::kLocalizedDescriptionKey].asString(), "Could not connect to the server.");
    EXPECT_TRUE(info.contains(platform::net::kErrorFailingURLStringKey));
    // The query reaches the user info with its parameter name kept and its value masked:
    // `apikey=secret` becomes `apikey=REDACTED`.
    EXPECT_EQ(info["url_query"].asString(), "apikey=REDACTED");
    EXPECT_EQ(logged.count(), 1u);
}

// The request allows 2 seconds and the answer is delayed by 30. Moving the clock by 3 passes the
// first limit but not the second, so the time-out has to be what ends the request.
TEST_F(TransportTest, TimeOutIsMeasuredOnTheClock) {
    server.route("GET", "/slow", [] {
        auto s = ScriptedResponse::text(200, "late");
        s.delay = 30;
        return s;
    }());
    Collector<FetchResult> results;
    auto t = transport(request("/slow", 2));
    t->fetch(results.adder());
    // The request must be under way before the clock moves, or the advance could come before there
    // is anything to time out.
    ASSERT_TRUE(server.waitForRequests(1));
    // The answer is held and the clock stands: nothing may end the request yet.
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_EQ(results.count(), 0u);
    clock_->advance(3);
    ASSERT_TRUE(results.waitFor(1));
    const NetworkError* e = results.first().error().as<NetworkError>();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isRequestFailed());
    EXPECT_EQ(e->errorCode(), URLError::timedOut);
}

TEST_F(TransportTest, LosingTheTransportGivesTheLostReferenceFailure) {
    server.route("GET", "/slow", [] {
        auto s = ScriptedResponse::text(200, "late");
        s.delay = 30;
        return s;
    }());
    Collector<FetchResult> results;
    {
        // The test holds the only pointer it has to the transport in this scope, so the closing
        // brace drops it while the answer is still delayed. The handler must nevertheless be
        // called, with a failure in place of the 200.
        auto t = transport(request("/slow"));
        t->fetch(results.adder());
    }
    ASSERT_TRUE(server.waitForRequests(1));
    // Comes after the wait for the request, because a release has no effect on a request that has
    // not arrived yet.
    server.releaseDelayed();
    ASSERT_TRUE(results.waitFor(1));
    const NetworkError* e = results.first().error().as<NetworkError>();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isInternalSDKError());
    EXPECT_EQ(e->localizedDescription(), "Lost reference to self when escaping closure for fetch returned");
    // The caller is told of the lost transport through the handler, but the logger is not called.
    EXPECT_EQ(logged.count(), 0u);
}

// Keeps two requests open and ends them one at a time, so the count goes from baseline + 2 to
// baseline + 1 to baseline. The indicator must still show after the first end and be off after the
// last.
TEST_F(TransportTest, ActivityCountFollowsRequestsInFlight) {
    std::vector<bool> shown;
    restkit::NetworkActivityCounter::setIndicator([&](bool visible) { shown.push_back(visible); });
    auto delayed = [] {
        auto s = ScriptedResponse::text(200, "x");
        s.delay = 30;
        return s;
    }();
    server.route("GET", "/a", delayed);
    // "/b" answers once both were counted: a quick answer would otherwise race the count.
    std::promise<void> answerB;
    // A shared future can be copied along with the handler, which a plain future would not allow.
    server.handle("GET", "/b", [counted = answerB.get_future().share()](const testing::RecordedRequest&) {
        counted.wait();
        return ScriptedResponse::text(200, "y");
    });
    Collector<FetchResult> results;
    auto a = transport(request("/a"));
    auto b = transport(request("/b"));
    a->fetch(results.adder());
    b->fetch(results.adder());
    runUntilIdle();
    EXPECT_EQ(restkit::NetworkActivityCounter::currentCount(), baseline_ + 2);
    answerB.set_value();
    // The first result can only come from "/b", since "/a" is still held by its delay.
    ASSERT_TRUE(results.waitFor(1));
    // The count is polled because the result can reach the collector before the lowering has taken
    // effect.
    ASSERT_TRUE(runUntil([&] { return restkit::NetworkActivityCounter::currentCount() == baseline_ + 1; }));
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back()); // one still in flight
    // A release ends only the delays of requests that have arrived.
    ASSERT_TRUE(server.waitForRequests(2));
    server.releaseDelayed();
    ASSERT_TRUE(results.waitFor(2));
    ASSERT_TRUE(runUntil([&] { return restkit::NetworkActivityCounter::currentCount() == baseline_; }));
    runUntilIdle();
    EXPECT_FALSE(shown.back());
    // The indicator's lambda refers to the local `shown`, so it is removed before that vector goes
    // out of scope.
    restkit::NetworkActivityCounter::setIndicator(nullptr);
}

// A session that answers with fixed values, for answers a real server cannot give.
class FixedSession : public restkit::NetworkSession {
public:
    FixedSession(std::optional<Data> d, restkit::URLResponsePtr r)
        : data(std::move(d)), response(std::move(r)) {}
    // Calls the handler before returning, on the caller's thread, and never reports an error.
    // Whatever failure follows therefore comes from the transport's own checks of the body and
    // response.
    void loadData(const URLRequest&, CompletionHandler handler) override {
        handler(data, response, std::nullopt);
    }
    platform::reactive::AnyPublisher<restkit::DataAndResponse, Error>
    loadDataPublisher(const URLRequest&) override {
        // Body and response are captured by value, so the publisher does not need the session to
        // stay alive. An absent body becomes empty data here, so only the closure form can show
        // the transport a missing body.
        return platform::reactive::AnyPublisher<restkit::DataAndResponse, Error>::create(
            [d = data.value_or(Data()), r = response](auto emitter) -> std::function<void()> {
                emitter.send(restkit::DataAndResponse(d, r));
                emitter.finish();
                // Nothing is left to cancel, as the value and the end were both sent before this
                // return.
                return {};
            });
    }
    std::optional<Data> data;
    restkit::URLResponsePtr response;
};

// Covers three answers in turn: no response at all, a response that is not HTTP, and an HTTP 200
// without a body. The first two give the same kind of failure.
TEST_F(TransportTest, AnswersWithoutBodyOrWithoutHTTPResponse) {
    URLRequest r(restkittest::url("http://h.test/a/b"));
    auto none = NetworkServiceble::create(r, std::make_shared<FixedSession>(std::nullopt, nullptr),
                                          [this](const Error& e) { logged.add(e); });
    FetchResult nothing = fetchOnce(none);
    const NetworkError* e = nothing.error().as<NetworkError>();
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isNotAHTTPResponse());
    EXPECT_EQ(e->asNotAHTTPResponse()->response, nullptr);
    EXPECT_EQ(e->errorCode(), 3);
    EXPECT_EQ(logged.count(), 0u);

    auto plain = std::make_shared<platform::net::URLResponse>(restkittest::url("http://h.test/a/b"),
                                                              std::nullopt, -1, std::nullopt);
    // This transport gets an empty logger, so the case adds nothing to `logged`.
    FetchResult notHTTP = fetchOnce(
        NetworkServiceble::create(r, std::make_shared<FixedSession>(Data::fromString("x"), plain), {}));
    ASSERT_TRUE(notHTTP.error().as<NetworkError>()->isNotAHTTPResponse());

    // A 200 passes the status check, which leaves the absent body as the only reason to fail.
    auto ok = platform::net::HTTPURLResponse::create(restkittest::url("http://h.test/a/b"), 200);
    FetchResult noBody = fetchOnce(NetworkServiceble::create(
        r, std::make_shared<FixedSession>(std::nullopt, ok), [this](const Error& e) { logged.add(e); }));
    const NetworkError* d = noBody.error().as<NetworkError>();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->isDataNotFoundInResponse());
    EXPECT_EQ(d->asDataNotFoundInResponse()->message, "");
    // The count runs over the whole test: it was 0 after the missing response, so the one entry
    // comes from the missing body.
    EXPECT_EQ(logged.count(), 1u);
}

// ---- publishers

struct PublisherOutcome {
    std::vector<Data> values;
    std::optional<Error> failure;
    bool finished = false;
};

// Subscribes and blocks until the stream ends. Callbacks may arrive on another thread, so the
// mutex guards the outcome both while it is filled and while it is copied out.
PublisherOutcome run(const platform::reactive::AnyPublisher<Data, Error>& publisher) {
    Collector<int> done;
    auto outcome = std::make_shared<PublisherOutcome>();
    std::mutex m;
    auto c = publisher.sink(
        [&](const platform::reactive::Completion<Error>& completion) {
            {
                // The lock is confined to this block so that it is released before `done` wakes
                // the waiting thread, which takes the same mutex next.
                std::lock_guard lock(m);
                if (completion.isFailure())
                    outcome->failure = completion.error();
                else
                    outcome->finished = true;
            }
            done.add(1);
        },
        [&](const Data& d) {
            std::lock_guard lock(m);
            outcome->values.push_back(d);
        });
    EXPECT_TRUE(done.waitFor(1));
    std::lock_guard lock(m);
    return *outcome;
}

TEST_F(TransportTest, PublisherPassesTheBodyAndValidates) {
    server.route("GET", "/ok", ScriptedResponse::text(200, "body"));
    server.route("GET", "/err", ScriptedResponse::text(500, "no"));
    // The temporary transport lives until the full expression ends, which includes the wait inside
    // `run`.
    auto ok = run(transport(request("/ok"))->fetch());
    ASSERT_EQ(ok.values.size(), 1u);
    EXPECT_EQ(ok.values[0].toString(), "body");
    EXPECT_TRUE(ok.finished);

    auto bad = run(transport(request("/err"))->fetch());
    // The status is checked before anything is passed on, so the body "no" never appears as a
    // value.
    EXPECT_TRUE(bad.values.empty());
    ASSERT_TRUE(bad.failure);
    const NetworkError* e = bad.failure->as<NetworkError>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isHttpError());
    EXPECT_EQ(logged.count(), 1u);
    // The 500 lowered the count once: TearDown checks it is back at the baseline.
}

// Differs from the closure form, which wraps the same connection error in a NetworkError and logs
// it once. Here the subscriber gets the platform's error as it is, and the logger stays silent.
TEST_F(TransportTest, PublisherOfflinePassesThePlatformErrorUnlogged) {
    URLRequest r = request("/x");
    server.stop();
    auto outcome = run(transport(r)->fetch());
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->as<NetworkError>(), nullptr);
    EXPECT_TRUE(platform::net::isURLError(*outcome.failure, URLError::cannotConnectToHost));
    EXPECT_EQ(logged.count(), 0u);
}

// The count goes up when the publisher is made, not when it is subscribed to. A publisher dropped
// without a subscriber must therefore lower it again, which the inner scope checks.
TEST_F(TransportTest, PublisherCountsFromCreationAndLowersOnce) {
    server.route("GET", "/ok", ScriptedResponse::text(200, "body"));
    auto t = transport(request("/ok"));
    {
        auto unused = t->fetch(); // made and never subscribed: gives its raise back
        runUntilIdle();
        EXPECT_EQ(restkit::NetworkActivityCounter::currentCount(), baseline_ + 1);
    }
    runUntilIdle();
    EXPECT_EQ(restkit::NetworkActivityCounter::currentCount(), baseline_);
    auto publisher = t->fetchWithURLResponse();
    Collector<int> done;
    auto c1 = publisher.sink([&](const auto&) { done.add(1); }, [](const auto&) {});
    auto c2 = publisher.sink([&](const auto&) { done.add(1); }, [](const auto&) {});
    ASSERT_TRUE(done.waitFor(2));
    // The total also shows that the unused publisher above sent nothing: both requests belong to
    // the two subscriptions.
    EXPECT_EQ(server.requestCount(), 2u); // each subscription sends anew
}

TEST_F(TransportTest, PublisherCancelledBeforeItsAnswerLowersTheCount) {
    server.route("GET", "/slow", [] {
        auto s = ScriptedResponse::text(200, "late");
        s.delay = 30;
        return s;
    }());
    auto publisher = transport(request("/slow"))->fetch();
    auto c = publisher.sink([](const auto&) {}, [](const auto&) {});
    // Makes sure the cancel hits a request already in flight and not one that has yet to be sent.
    ASSERT_TRUE(server.waitForRequests(1));
    // The answer is still held and TearDown releases it only after checking the count, so the
    // count cannot have come down through a normal end.
    c.cancel();
    // TearDown checks the count is back.
}

} // namespace
