// Resources and loaders against a real HTTP server on 127.0.0.1.
#include "restkit/src/Core/Resource.hpp"

#include <gtest/gtest.h>

#include <future>
#include <latch>
#include <thread>

#include "platform/json/JsonError.hpp"
#include "platform/net/URLError.hpp"
#include "restkit/src/Core/NetworkActivityCounter.hpp"
#include "restkit/src/Core/NetworkURLSession.hpp"
#include "restkit/src/Core/PlatformNetworkSession.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/Quiet.hpp"

namespace loader_tests {
namespace {

using platform::Data;
using platform::Error;
using platform::Result;
using platform::net::URLError;
using restkit::HrefURI;
using restkit::Loader;
using restkit::LoaderError;
using restkit::NetworkError;
using restkit::Resource;
using restkit::URLQueryItem;
using restkittest::Collector;
using restkittest::runToEnd;
using testing::ScriptedResponse;

struct Item {
    int id = 0;
    std::string name;
    static Item decode(const platform::json::Decoder& d) {
        return Item{d.required<int>("id"), d.required<std::string>("name")};
    }
    bool operator==(const Item&) const = default;
};

using LoadResult = Result<Item, LoaderError>;

const std::string kItemBody = R"({"id":7,"name":"seven"})";
const std::string kDomain = "com.velk.VelkRestKit.networkService";

class Endpoint : public restkit::ResourceURI {
public:
    explicit Endpoint(std::string path, std::vector<URLQueryItem> items = {},
                      std::optional<std::string> method = std::nullopt,
                      std::optional<Data> body = std::nullopt)
        : path_(std::move(path)), items_(std::move(items)), method_(std::move(method)),
          body_(std::move(body)) {}
    std::string path() const override { return path_; }
    std::vector<URLQueryItem> queryItems() const override { return items_; }
    std::optional<Data> postData() const override { return body_; }
    std::optional<std::string> httpMethod() const override { return method_; }
    bool unwritable = false;
    bool postDataUnwritable() const override { return unwritable; }

private:
    std::string path_;
    std::vector<URLQueryItem> items_;
    std::optional<std::string> method_;
    std::optional<Data> body_;
};

ScriptedResponse delayed(int status, std::string body) {
    auto s = ScriptedResponse::text(status, std::move(body));
    s.delay = 30;
    return s;
}

class LoaderTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        runUntilIdle();
        baseline_ = restkit::NetworkActivityCounter::currentCount();
        context.logger = [this](const Error& e) { logged.add(e); };
    }
    void TearDown() override {
        server.releaseDelayed();
        EXPECT_TRUE(runUntil([&] { return restkit::NetworkActivityCounter::currentCount() == baseline_; }));
        MainQueueTest::TearDown();
    }

    Resource<Item> resource(const std::string& path) {
        auto r = Resource<Item>::create(Endpoint(path), context);
        EXPECT_TRUE(r);
        return *r;
    }

    LoadResult loadOnce(const Resource<Item>& r) {
        Collector<LoadResult> results;
        r.load(results.adder());
        EXPECT_TRUE(results.waitFor(1));
        return results.count() ? results.first() : LoadResult::failure(LoaderError::unknowError());
    }

    // Waits until every request started so far has ended, its completion included.
    bool allEnded() {
        return runUntil([&] { return restkit::NetworkActivityCounter::currentCount() == baseline_; });
    }

    static bool onDeliveryQueue() {
        auto platformSession = std::dynamic_pointer_cast<restkit::PlatformNetworkSession>(
            restkit::NetworkURLSession::sharedInstance().urlSesion);
        return platformSession && platformSession->urlSession()->delegateQueue()->isCurrent();
    }

    testing::LoopbackServer server;
    restkittest::TestContext context{server.baseURL()};
    Collector<Error> logged;
    long baseline_ = 0;
};

// ---- completion loads: what the caller sees for each answer

enum class Outcome { value, serverError, failedToDecode };

struct AnswerCase {
    const char* name;
    ScriptedResponse answer;
    Outcome outcome;
    std::optional<int> httpStatus; // of a carried httpError
    bool is404;
    bool is401;
    std::string description;
};
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class LoaderAnswers : public LoaderTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(LoaderAnswers, CompletesOnceOnTheDeliveryQueueAfterGoingIdle) {
    const auto& c = GetParam();
    server.route("GET", "/item", c.answer);
    Resource<Item> r = resource("item");
    Collector<LoadResult> results;
    Collector<bool> idleInCompletion;
    Collector<bool> onQueue;
    r.load([&](LoadResult result) {
        idleInCompletion.add(!r.isBusy());
        onQueue.add(onDeliveryQueue());
        results.add(std::move(result));
    });
    ASSERT_TRUE(results.waitFor(1));
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(results.count(), 1u);
    EXPECT_TRUE(idleInCompletion.first());
    EXPECT_TRUE(onQueue.first());
    EXPECT_FALSE(r.isBusy());

    LoadResult result = results.first();
    switch (c.outcome) {
    case Outcome::value:
        ASSERT_TRUE(result.isSuccess());
        EXPECT_EQ(result.value(), (Item{7, "seven"}));
        return;
    case Outcome::serverError:
        ASSERT_TRUE(result.isFailure());
        EXPECT_TRUE(result.error().isServerError());
        ASSERT_TRUE(result.error().carriedError());
        break;
    case Outcome::failedToDecode:
        ASSERT_TRUE(result.isFailure());
        EXPECT_TRUE(result.error().isFailedToDecode());
        ASSERT_TRUE(result.error().carriedError());
        EXPECT_TRUE(result.error().carriedError()->as<platform::json::DecodingError>());
        break;
    }
    const LoaderError& e = result.error();
    EXPECT_EQ(e.localizedDescription(), c.description);
    EXPECT_NE(e.localizedDescription(), "Unknown server error");
    EXPECT_EQ(e.is404Error(), c.is404);
    EXPECT_EQ(e.is401Error(), c.is401);
    if (c.httpStatus) {
        const NetworkError* network = e.carriedError()->as<NetworkError>();
        ASSERT_NE(network, nullptr);
        ASSERT_TRUE(network->isHttpError());
        EXPECT_EQ(network->asHttpError()->response->statusCode(), *c.httpStatus);
    }
}

ScriptedResponse dropped(ScriptedResponse::Drop how) {
    auto s = ScriptedResponse::text(200, kItemBody);
    s.drop = how;
    return s;
}

std::string generic(int code) {
    return "The operation couldn\u2019t be completed. (" + kDomain + " error " + std::to_string(code) + ".)";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderAnswers,
    testing::Values(
        AnswerCase{"Status200", ScriptedResponse::text(200, kItemBody), Outcome::value, {}, false, false, ""},
        AnswerCase{"Status399", ScriptedResponse::text(399, kItemBody), Outcome::value, {}, false, false, ""},
        AnswerCase{"Status400", ScriptedResponse::text(400, kItemBody), Outcome::serverError, 400, false,
                   false, generic(400)},
        AnswerCase{"Status401", ScriptedResponse::text(401, "{}"), Outcome::serverError, 401, false, true,
                   generic(401)},
        AnswerCase{"Status404", ScriptedResponse::text(404, "nf"), Outcome::serverError, 404, true, false,
                   generic(404)},
        AnswerCase{"Status500", ScriptedResponse::text(500, ""), Outcome::serverError, 500, false, false,
                   generic(500)},
        AnswerCase{"EmptyBodyFailsToDecode",
                   ScriptedResponse::text(200, ""),
                   Outcome::failedToDecode,
                   {},
                   false,
                   false,
                   "Unable to decode the server response"},
        AnswerCase{"BodyNotTheModel",
                   ScriptedResponse::text(200, R"({"id":"7","name":"seven"})"),
                   Outcome::failedToDecode,
                   {},
                   false,
                   false,
                   "Unable to decode the server response"},
        AnswerCase{"JSONNullIsNotTheModel",
                   ScriptedResponse::text(200, "null"),
                   Outcome::failedToDecode,
                   {},
                   false,
                   false,
                   "Unable to decode the server response"},
        AnswerCase{"NoResponse",
                   dropped(ScriptedResponse::Drop::beforeResponse),
                   Outcome::serverError,
                   {},
                   false,
                   false,
                   URLError(URLError::networkConnectionLost).localizedDescription()},
        AnswerCase{"BodyCutShort",
                   dropped(ScriptedResponse::Drop::midBody),
                   Outcome::serverError,
                   {},
                   false,
                   false,
                   URLError(URLError::networkConnectionLost).localizedDescription()}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, TransportFailuresAreLoggedByTheTransportOnly) {
    server.route("GET", "/item", ScriptedResponse::text(404, ""));
    server.route("GET", "/bad", ScriptedResponse::text(200, "{"));
    EXPECT_TRUE(loadOnce(resource("item")).error().is404Error());
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(logged.count(), 1u);
    EXPECT_TRUE(loadOnce(resource("bad")).error().isFailedToDecode());
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(logged.count(), 1u); // decoding failures are not logged
}

TEST_F(LoaderTest, NoResponseCarriesRequestFailed) {
    server.route("GET", "/item", dropped(ScriptedResponse::Drop::beforeResponse));
    LoadResult r = loadOnce(resource("item"));
    ASSERT_TRUE(r.isFailure());
    const NetworkError* e = r.error().carriedError()->as<NetworkError>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isRequestFailed());
    EXPECT_FALSE(r.error().is404Error());
}

TEST_F(LoaderTest, TimeOutIsAServerErrorMeasuredOnTheClock) {
    context.timeout = 2;
    server.route("GET", "/slow", delayed(200, kItemBody));
    Resource<Item> r = resource("slow");
    Collector<LoadResult> results;
    r.load(results.adder());
    ASSERT_TRUE(server.waitForRequests(1));
    // The answer is held and the clock stands: nothing may end the request yet.
    ASSERT_TRUE(testing::runUntilQuiet());
    EXPECT_EQ(results.count(), 0u);
    EXPECT_TRUE(r.isBusy());
    clock_->advance(3);
    ASSERT_TRUE(results.waitFor(1));
    const LoadResult result = results.first();
    const LoaderError& e = result.error();
    ASSERT_TRUE(e.isServerError());
    EXPECT_TRUE(platform::net::isURLError(e.carriedError()->as<NetworkError>()->asRequestFailed()->error,
                                          URLError::timedOut));
    EXPECT_EQ(e.localizedDescription(), "The request timed out.");
    ASSERT_TRUE(allEnded());
    EXPECT_FALSE(r.isBusy());
}

// ---- one completion load at a time

TEST_F(LoaderTest, ALoadWhileBusyIsDroppedWithoutACallback) {
    server.route("GET", "/item", delayed(200, kItemBody));
    Resource<Item> r = resource("item");
    Resource<Item> copy = r; // copies share the loader and its busy state
    Collector<LoadResult> first, second, third;
    r.load(first.adder());
    EXPECT_TRUE(r.isBusy());
    EXPECT_TRUE(copy.isBusy());
    r.load(second.adder());
    copy.load(second.adder());
    ASSERT_TRUE(server.waitForRequests(1));
    server.releaseDelayed();
    ASSERT_TRUE(first.waitFor(1));
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(server.requestCount(), 1u);

    // Once idle, the next load sends the request anew.
    server.route("GET", "/item", ScriptedResponse::text(200, kItemBody));
    copy.load(third.adder());
    ASSERT_TRUE(third.waitFor(1));
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(server.requestCount(), 2u);
    EXPECT_EQ(first.count(), 1u);
    EXPECT_EQ(second.count(), 0u);
    EXPECT_TRUE(third.first().isSuccess());
}

TEST_F(LoaderTest, LoadsStartedTogetherOnSeveralThreadsLetExactlyOneThrough) {
    server.route("GET", "/item", delayed(200, kItemBody));
    Resource<Item> r = resource("item");
    Collector<LoadResult> results;
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&] {
            start.arrive_and_wait();
            r.load(results.adder());
        });
    for (auto& t : threads)
        t.join();
    EXPECT_TRUE(r.isBusy());
    ASSERT_TRUE(server.waitForRequests(1));
    server.releaseDelayed();
    ASSERT_TRUE(results.waitFor(1));
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(results.count(), 1u);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(LoaderTest, ALoadFromInsideItsCompletionIsAccepted) {
    server.route("GET", "/item", ScriptedResponse::text(200, kItemBody));
    Resource<Item> r = resource("item");
    Collector<LoadResult> inner;
    Collector<bool> outer;
    r.load([&](LoadResult result) {
        outer.add(result.isSuccess());
        r.load(inner.adder());
    });
    ASSERT_TRUE(inner.waitFor(1));
    EXPECT_TRUE(outer.first());
    EXPECT_TRUE(inner.first().isSuccess());
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(LoaderTest, TwoResourcesForOneEndpointLoadSideBySide) {
    server.route("GET", "/item", delayed(200, kItemBody));
    Resource<Item> a = resource("item");
    Resource<Item> b = resource("item");
    Collector<LoadResult> results;
    a.load(results.adder());
    b.load(results.adder());
    ASSERT_TRUE(server.waitForRequests(2));
    server.releaseDelayed();
    ASSERT_TRUE(results.waitFor(2));
}

TEST_F(LoaderTest, AResourceReleasedRightAfterLoadStillCompletes) {
    server.route("GET", "/item", delayed(200, kItemBody));
    Collector<LoadResult> results;
    std::weak_ptr<Loader<Item>> loader;
    {
        Resource<Item> r = resource("item");
        loader = r.loader();
        r.load(results.adder());
    }
    EXPECT_FALSE(loader.expired()); // the load keeps it
    ASSERT_TRUE(server.waitForRequests(1));
    server.releaseDelayed();
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_TRUE(results.first().isSuccess());
    // Once the load has ended nothing holds the loader any more.
    EXPECT_TRUE(runUntil([&] { return loader.expired(); }));
}

// ---- a loader driven without a resource

TEST_F(LoaderTest, ALoaderGoneBeforeTheAnswerReportsFailuresButNotValues) {
    server.route("GET", "/ok", delayed(200, kItemBody));
    server.route("GET", "/fail", delayed(500, ""));
    auto decode = [](const Data& d) { return platform::json::decode<Item>(d); };
    Collector<LoadResult> ok, fail;
    auto okTransport = context.service(*context.generateURLRequest("ok", {}, {}, {}, {}, {}));
    auto failTransport = context.service(*context.generateURLRequest("fail", {}, {}, {}, {}, {}));
    {
        auto a = Loader<Item>::create(okTransport);
        auto b = Loader<Item>::create(failTransport);
        a->load(decode, ok.adder());
        b->load(decode, fail.adder());
        ASSERT_TRUE(server.waitForRequests(2));
    }
    server.releaseDelayed();
    ASSERT_TRUE(fail.waitFor(1));
    ASSERT_TRUE(allEnded());
    EXPECT_EQ(ok.count(), 0u);
    ASSERT_TRUE(fail.first().error().isServerError());
    EXPECT_TRUE(fail.first().error().carriedError()->as<NetworkError>()->isHttpError());
}

TEST_F(LoaderTest, ALoaderAndTransportBothGoneReportTheLostReference) {
    server.route("GET", "/ok", delayed(200, kItemBody));
    Collector<LoadResult> results;
    {
        auto loader =
            Loader<Item>::create(context.service(*context.generateURLRequest("ok", {}, {}, {}, {}, {})));
        loader->load([](const Data& d) { return platform::json::decode<Item>(d); }, results.adder());
        ASSERT_TRUE(server.waitForRequests(1));
    }
    server.releaseDelayed();
    ASSERT_TRUE(results.waitFor(1));
    const NetworkError* e = results.first().error().carriedError()->as<NetworkError>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isInternalSDKError());
    EXPECT_EQ(e->localizedDescription(), "Lost reference to self when escaping closure for fetch returned");
}

// ---- cancel

TEST_F(LoaderTest, CancelBeforeTheWorkStartsSendsNothingAndLeavesTheLoaderIdle) {
    server.route("GET", "/item", ScriptedResponse::text(200, kItemBody));
    auto queue = platform::dispatch::DispatchQueue::create("test.loader");
    std::promise<void> gate;
    queue->async([held = gate.get_future().share()] { held.wait(); }); // holds the loader's queue
    auto request = context.generateURLRequest("item", {}, {}, {}, {}, {});
    auto r = Resource<Item>::withLoader(Loader<Item>::create(context.service(*request), queue));
    Collector<LoadResult> cancelled, next;
    r.load(cancelled.adder());
    EXPECT_TRUE(r.isBusy());
    r.cancel();
    EXPECT_FALSE(r.isBusy());
    r.load(next.adder()); // accepted at once
    EXPECT_TRUE(r.isBusy());
    gate.set_value();
    ASSERT_TRUE(next.waitFor(1));
    ASSERT_TRUE(allEnded());
    EXPECT_TRUE(next.first().isSuccess());
    EXPECT_EQ(cancelled.count(), 0u);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(LoaderTest, CancelAfterTheRequestWentOutLetsTheLoadEndAsAnyOther) {
    server.route("GET", "/item", delayed(200, kItemBody));
    Resource<Item> r = resource("item");
    Collector<LoadResult> results;
    r.load(results.adder());
    ASSERT_TRUE(server.waitForRequests(1));
    r.cancel();
    EXPECT_TRUE(r.isBusy());
    server.releaseDelayed();
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_TRUE(results.first().isSuccess());
    r.cancel(); // idle: nothing to do
    EXPECT_FALSE(r.isBusy());
}

// ---- publishers

TEST_F(LoaderTest, ResourceLoaderPassesFailuresUnwrapped) {
    server.route("GET", "/item", ScriptedResponse::text(200, kItemBody));
    server.route("GET", "/missing", ScriptedResponse::text(404, ""));
    server.route("GET", "/bad", ScriptedResponse::text(200, "[]"));

    auto ok = runToEnd(resource("item").resourceLoader());
    ASSERT_EQ(ok.values.size(), 1u);
    EXPECT_EQ(ok.values[0], (Item{7, "seven"}));
    EXPECT_TRUE(ok.finished);

    auto missing = runToEnd(resource("missing").resourceLoader());
    ASSERT_TRUE(missing.failure);
    EXPECT_EQ(missing.failure->as<LoaderError>(), nullptr);
    ASSERT_NE(missing.failure->as<NetworkError>(), nullptr);
    EXPECT_EQ(missing.failure->as<NetworkError>()->errorCode(), 404);

    auto bad = runToEnd(resource("bad").resourceLoader());
    ASSERT_TRUE(bad.failure);
    EXPECT_EQ(bad.failure->as<LoaderError>(), nullptr);
    EXPECT_NE(bad.failure->as<platform::json::DecodingError>(), nullptr);
}

TEST_F(LoaderTest, ResourceLoaderWithoutANetworkFailsWithThePlatformError) {
    Resource<Item> r = resource("item");
    server.stop();
    auto outcome = runToEnd(r.resourceLoader());
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->as<LoaderError>(), nullptr);
    EXPECT_EQ(outcome.failure->as<NetworkError>(), nullptr);
    EXPECT_TRUE(platform::net::isURLError(*outcome.failure, URLError::cannotConnectToHost));
    EXPECT_EQ(logged.count(), 0u);
}

struct OptionalCase {
    const char* name;
    ScriptedResponse answer;
    std::optional<Item> expected;
};
void PrintTo(const OptionalCase& c, std::ostream* os) {
    *os << c.name;
}

class OptionalResourceLoader : public LoaderTest, public testing::WithParamInterface<OptionalCase> {};

TEST_P(OptionalResourceLoader, GivesOneValueAndNeverFails) {
    server.route("GET", "/item", GetParam().answer);
    auto outcome = runToEnd(resource("item").optionalResourceLoader());
    EXPECT_FALSE(outcome.failure);
    EXPECT_TRUE(outcome.finished);
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionalResourceLoader,
    testing::Values(OptionalCase{"Value", ScriptedResponse::text(200, kItemBody), Item{7, "seven"}},
                    OptionalCase{"Status500", ScriptedResponse::text(500, kItemBody), std::nullopt},
                    OptionalCase{"JSONNull", ScriptedResponse::text(200, "null"), std::nullopt},
                    OptionalCase{"NotTheModel", ScriptedResponse::text(200, "{}"), std::nullopt},
                    OptionalCase{"NoResponse", dropped(ScriptedResponse::Drop::beforeResponse),
                                 std::nullopt}),
    [](const testing::TestParamInfo<OptionalCase>& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, OptionalResourceLoaderWithoutANetworkGivesOneAbsentValue) {
    Resource<Item> r = resource("item");
    server.stop();
    auto outcome = runToEnd(r.optionalResourceLoader());
    EXPECT_TRUE(outcome.finished);
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_FALSE(outcome.values[0]);
}

TEST_F(LoaderTest, ResourceWithURLResponseLoaderPairsTheModelWithTheResponse) {
    server.route("GET", "/item", ScriptedResponse::text(203, kItemBody).header("X-Mark", "m"));
    auto outcome = runToEnd(resource("item").resourceWithURLResponseLoader());
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0].first, (Item{7, "seven"}));
    auto http = std::dynamic_pointer_cast<const platform::net::HTTPURLResponse>(outcome.values[0].second);
    ASSERT_TRUE(http);
    EXPECT_EQ(http->statusCode(), 203);
    EXPECT_EQ(http->value("x-mark"), "m");

    server.route("GET", "/bad", ScriptedResponse::text(200, "{}"));
    auto bad = runToEnd(resource("bad").resourceWithURLResponseLoader());
    ASSERT_TRUE(bad.failure);
    EXPECT_NE(bad.failure->as<platform::json::DecodingError>(), nullptr);
}

TEST_F(LoaderTest, PublishersLeaveTheLoaderAlone) {
    server.route("GET", "/item", delayed(200, kItemBody));
    Resource<Item> r = resource("item");
    auto outcome = std::async(std::launch::async, [&] { return runToEnd(r.resourceLoader()); });
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(r.isBusy());
    Collector<LoadResult> results;
    r.load(results.adder()); // accepted beside the running subscription
    EXPECT_TRUE(r.isBusy());
    ASSERT_TRUE(server.waitForRequests(2));
    r.cancel(); // does not reach the publisher
    server.releaseDelayed();
    ASSERT_TRUE(results.waitFor(1));
    auto published = outcome.get();
    ASSERT_EQ(published.values.size(), 1u);
    EXPECT_TRUE(results.first().isSuccess());
}

TEST_F(LoaderTest, EachSubscriptionSendsTheRequestAnew) {
    server.route("GET", "/item", ScriptedResponse::text(200, kItemBody));
    auto publisher = resource("item").resourceLoader();
    EXPECT_EQ(runToEnd(publisher).values.size(), 1u);
    EXPECT_EQ(runToEnd(publisher).values.size(), 1u);
    EXPECT_EQ(server.requestCount(), 2u);
}

// ---- making resources

TEST_F(LoaderTest, TheRequestIsBuiltOnceFromTheEndpointAndTheContext) {
    server.route("POST", "/api/items/7", ScriptedResponse::text(200, kItemBody));
    restkittest::TestContext api(server.url("/api"));
    api.headers = {{"Authorization", "Bearer one"}, {"content-type", "application/json"}};
    api.timeout = 12;
    Endpoint endpoint("items/7", {{"a", "1"}, {"b", std::nullopt}, {"a", "2"}}, "POST",
                      Data::fromString("{}"));
    auto r = Resource<Item>::create(endpoint, api);
    ASSERT_TRUE(r);
    api.headers = {{"Authorization", "Bearer two"}}; // later changes do not reach the built request
    auto service = std::dynamic_pointer_cast<restkit::NetworkServiceble>(r->loader()->service());
    ASSERT_TRUE(service);
    EXPECT_EQ(service->urlRequest.timeoutInterval, 12);

    EXPECT_TRUE(loadOnce(*r).isSuccess());
    EXPECT_TRUE(loadOnce(*r).isSuccess());
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& q : requests) {
        EXPECT_EQ(q.method, "POST");
        EXPECT_EQ(q.path, "/api/items/7");
        EXPECT_EQ(q.query, "a=1&b&a=2");
        EXPECT_EQ(q.header("Authorization"), "Bearer one");
        EXPECT_EQ(q.header("Content-Type"), "application/json");
        EXPECT_EQ(q.body, "{}");
    }
}

TEST_F(LoaderTest, HeadersDifferingInCaseReachTheServerAsOneField) {
    server.route("GET", "/item", ScriptedResponse::text(200, kItemBody));
    context.headers = {{"content-type", "a"}, {"Content-Type", "b"}};
    EXPECT_TRUE(loadOnce(resource("item")).isSuccess());
    auto q = server.requests().at(0);
    EXPECT_EQ(q.headerCount("content-type"), 1u);
    EXPECT_EQ(q.header("content-type"), "b,a");
}

TEST_F(LoaderTest, NoRequestMeansNoResource) {
    class Refusing : public restkittest::TestContext {
    public:
        using TestContext::TestContext;
        std::optional<restkit::URLRequest>
        generateURLRequest(const std::string&, const std::vector<URLQueryItem>&, const restkit::HTTPHeaders&,
                           const std::optional<std::string>&, std::optional<platform::TimeInterval>,
                           const std::optional<Data>&) const override {
            return std::nullopt;
        }
    };
    Refusing refusing(server.baseURL());
    EXPECT_FALSE(Resource<Item>::create(Endpoint("item"), refusing));
    EXPECT_FALSE(Resource<Item>::withHrefURI(HrefURI("item", {}), refusing));
    EXPECT_FALSE(Resource<Item>::withContextAndService(
        Endpoint("item"), refusing,
        context.service(*context.generateURLRequest("item", {}, {}, {}, {}, {}))));

    // An endpoint whose body cannot be written gives no resource rather than a request without it.
    Endpoint unwritable("item", {}, "POST");
    unwritable.unwritable = true;
    EXPECT_FALSE(Resource<Item>::create(unwritable, context));
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(LoaderTest, OtherWaysToMakeAResource) {
    server.route("GET", "/item", ScriptedResponse::text(200, kItemBody));
    server.route("GET", "/items/7/series/2", ScriptedResponse::text(200, kItemBody));

    auto href = Resource<Item>::withHrefURI(HrefURI("items/7/series/2", {{"p", "1"}}), context);
    ASSERT_TRUE(href);
    EXPECT_TRUE(loadOnce(*href).isSuccess());
    EXPECT_EQ(server.requests().back().target, "/items/7/series/2?p=1");

    auto byURL = Resource<Item>::withURL(restkittest::url(server.url("/item")));
    auto plain = std::dynamic_pointer_cast<restkit::NetworkServiceble>(byURL.loader()->service());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->urlRequest.timeoutInterval, 60);
    EXPECT_EQ(plain->urlRequest.httpMethod, "GET");
    EXPECT_EQ(plain->session, restkit::NetworkURLSession::sharedInstance().urlSesion);
    EXPECT_FALSE(plain->logError);
    EXPECT_TRUE(loadOnce(byURL).isSuccess());

    auto request = *context.generateURLRequest("item", {}, {}, {}, {}, {});
    auto byRequest = Resource<Item>::withURLRequest(request);
    EXPECT_FALSE(
        std::dynamic_pointer_cast<restkit::NetworkServiceble>(byRequest.loader()->service())->logError);
    EXPECT_TRUE(loadOnce(byRequest).isSuccess());

    // The given transport is bound unchanged: it carries its own request.
    auto transport = context.service(request);
    auto bound = Resource<Item>::withContextAndService(Endpoint("elsewhere"), context, transport);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->loader()->service(), transport);
    EXPECT_TRUE(loadOnce(*bound).isSuccess());
    EXPECT_EQ(server.requests().back().path, "/item");
}

TEST_F(LoaderTest, ModelsOfOtherShapes) {
    server.route("GET", "/list", ScriptedResponse::text(200, "[1,2,3]"));
    server.route("GET", "/number", ScriptedResponse::text(200, "1700000000.5"));
    auto list = Resource<std::vector<int>>::create(Endpoint("list"), context);
    auto number = Resource<double>::create(Endpoint("number"), context);
    ASSERT_TRUE(list && number);
    Collector<Result<std::vector<int>, LoaderError>> lists;
    Collector<Result<double, LoaderError>> numbers;
    list->load(lists.adder());
    number->load(numbers.adder());
    ASSERT_TRUE(lists.waitFor(1) && numbers.waitFor(1));
    EXPECT_EQ(lists.first().value(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(numbers.first().value(), 1700000000.5);
}

} // namespace
} // namespace loader_tests
