#pragma once
// Helpers shared by the user-data client's tests: a context with plain members over a
// loopback server, a bounded collector for answers that arrive on other threads, and the
// bodies the loopback service answers with.
#include "testing/Collector.hpp"
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Url.hpp"
#include "platform/json/Decoder.hpp"
#include "restkit/src/Core/LoaderError.hpp"
#include "restkit/src/Core/NetworkError.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/quillo/QuilloContext.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

namespace quillotest {

inline platform::Url url(const std::string& text) {
    auto u = platform::Url::parse(text);
    EXPECT_TRUE(u) << text;
    return u ? *u : *platform::Url::parse("http://invalid.test");
}

class TestQuilloContext : public restkit::QuilloContext {
public:
    explicit TestQuilloContext(std::string base, std::optional<std::string> uid = "u42")
        : base_(url(base)), uid_(std::move(uid)) {}

    static std::shared_ptr<TestQuilloContext> make(std::string base, std::optional<std::string> uid = "u42") {
        return std::make_shared<TestQuilloContext>(std::move(base), std::move(uid));
    }

    restkit::URL baseURL() const override { return base_; }
    restkit::HTTPHeaders HTTPHeaderFields() const override { return headers; }
    platform::TimeInterval requestTimeout() const override {
        return timeout.value_or(Context::requestTimeout());
    }
    restkit::ErrorLogger logError() const override { return logger; }
    std::optional<std::string> uid() const override { return uid_; }
    restkit::SourceSystem source() const override { return source_; }
    std::optional<std::string> accountId() const override { return account ? account : uid_; }

    // A context whose requests cannot be built.
    std::optional<restkit::URLRequest>
    generateURLRequest(const std::string& path, const std::vector<restkit::URLQueryItem>& queryItems,
                       const restkit::HTTPHeaders& additional, const std::optional<std::string>& method,
                       std::optional<platform::TimeInterval> t,
                       const std::optional<platform::Data>& body) const override {
        if (refuseRequests || (refusePathPrefix && path.rfind(*refusePathPrefix, 0) == 0))
            return std::nullopt;
        return Context::generateURLRequest(path, queryItems, additional, method, t, body);
    }

    restkit::HTTPHeaders headers;
    std::optional<platform::TimeInterval> timeout;
    restkit::ErrorLogger logger;
    std::optional<std::string> account;
    restkit::SourceSystem source_ = restkit::SourceSystem::tovix;
    bool refuseRequests = false;
    std::optional<std::string> refusePathPrefix;

private:
    restkit::URL base_;
    std::optional<std::string> uid_;
};

using ::testing::Collector;

template <typename T> platform::Result<T, platform::Error> decodeText(const std::string& text) {
    return platform::json::decode<T>(std::string_view(text));
}

// A body kept beside the suites in restkit/tests/fixtures.
inline std::string readFixture(const std::string& name) {
#ifdef VELK_FIXTURES_DIR
    std::ifstream in(std::string(VELK_FIXTURES_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
#else
    ADD_FAILURE() << "no fixtures folder";
    return {};
#endif
}

// An "auth" member expiring `expiry` seconds after 1970.
inline std::string authJson(const std::string& access, double expiry,
                            const std::string& refresh = "refresh") {
    return fmt::format(R"({{"access_token":"{}","expiry":{},"refresh_token":"{}","token_type":"Bearer"}})",
                       access, expiry, refresh);
}

// The ManualClock's start, 2026-01-01T00:00:00Z: token expiries are set relative to it.
inline constexpr double kNow = 1'767'225'600.0;

inline restkit::Auth token(const std::string& access, double secondsLeft,
                           const std::string& refresh = "refresh") {
    return restkit::Auth(access, platform::Date(kNow + secondsLeft), refresh, "Bearer");
}

// A token answer whose access token stays fresh for an hour.
inline testing::ScriptedResponse tokenAnswer(const std::string& access,
                                             const std::string& refresh = "refresh2") {
    return testing::ScriptedResponse::text(200, R"({"meta":{"status_code":200},"auth":)" +
                                                    authJson(access, kNow + 3600, refresh) + "}");
}

inline testing::ScriptedResponse json(const std::string& body, int status = 200) {
    return testing::ScriptedResponse::text(status, body, {{"Content-Type", "application/json"}});
}

template <typename T> using QResult = platform::Result<T, restkit::QuilloError>;

// The publisher's value, or its failure, goes to `results`; the token keeps the subscription.
template <typename T>
auto sinkInto(const restkit::Quillo::QuilloPublisher<T>& publisher, Collector<QResult<T>>& results) {
    return publisher.sink(
        [&results](const platform::reactive::Completion<restkit::QuilloError>& c) {
            if (c.isFailure())
                results.add(QResult<T>::failure(c.error()));
        },
        [&results](const T& v) { results.add(QResult<T>::success(v)); });
}

// The loopback server plays the user-data service; the shared client starts each test with
// no token, and the manual clock stands still unless a test moves it.
class QuilloServiceTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        client()->clearAuth();
        context = TestQuilloContext::make(server.baseURL(), "u42");
    }
    void TearDown() override {
        server.releaseDelayed();
        client()->clearAuth();
        MainQueueTest::TearDown();
    }

    static restkit::Quillo* client() { return restkit::Quillo::shared().get(); }

    // A fresh token already stored, so that no token request is made.
    void giveFreshToken(const std::string& access = "acc") { client()->setAuth(token(access, 3600)); }

    std::vector<testing::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<testing::RecordedRequest> out;
        for (auto& r : server.requests())
            if (r.path == path)
                out.push_back(r);
        return out;
    }

    // Waits for the one result of a completion-form call.
    template <typename T> QResult<T> awaitOne(Collector<QResult<T>>& results) {
        EXPECT_TRUE(results.waitFor(1));
        if (results.count() == 0)
            return QResult<T>::failure(restkit::QuilloError::unknown("no result"));
        return results.first();
    }

    // The one outcome of a publisher: its value, or its failure.
    template <typename T> QResult<T> awaitPublisher(const restkit::Quillo::QuilloPublisher<T>& publisher) {
        Collector<QResult<T>> results;
        auto cancellable = sinkInto(publisher, results);
        return awaitOne(results);
    }

    testing::LoopbackServer server;
    std::shared_ptr<TestQuilloContext> context;
};

// What a call ended with, whatever its value type: for tables of cases.
struct Outcome {
    std::optional<restkit::QuilloError> error;
    std::size_t count = 0; // elements of a list value; 1 for any other value
    bool ok() const { return !error; }
};

// A service test whose client holds a fresh token from the start.
class SignedInServiceTest : public QuilloServiceTest {
protected:
    void SetUp() override {
        QuilloServiceTest::SetUp();
        giveFreshToken("acc");
    }
};

// A call of the client, for tables of cases, and the request it sends.
using Call = std::function<Outcome(restkit::Quillo&, const restkit::QuilloContextPtr&)>;
struct RequestCase {
    const char* name;
    Call call;
    std::string method;
    std::string path;
    std::string query;
    restkit::SourceSystem source = restkit::SourceSystem::tovix;
};
inline void PrintTo(const RequestCase& c, std::ostream* os) {
    *os << c.name;
}

template <typename T> struct IsList : std::false_type {};
template <typename T> struct IsList<std::vector<T>> : std::true_type {};

template <typename T> Outcome outcomeOf(const QResult<T>& r) {
    if (r.isFailure())
        return Outcome{r.error(), 0};
    if constexpr (IsList<T>::value)
        return Outcome{std::nullopt, r.value().size()};
    else
        return Outcome{std::nullopt, 1};
}

template <typename T>
QResult<T> callAndWait(const std::function<void(restkit::Quillo::Completion<T>)>& start) {
    Collector<QResult<T>> results;
    start(results.adder());
    if (!results.waitFor(1))
        return QResult<T>::failure(restkit::QuilloError::unknown("no result"));
    return results.first();
}

template <typename T> QResult<T> firstOf(const restkit::Quillo::QuilloPublisher<T>& publisher) {
    Collector<QResult<T>> results;
    auto cancellable = sinkInto(publisher, results);
    if (!results.waitFor(1))
        return QResult<T>::failure(restkit::QuilloError::unknown("no result"));
    return results.first();
}

inline restkit::QuilloError::Kind kindOf(const restkit::QuilloError& e) {
    return e.kind();
}

// The HTTP status inside general(error: LoaderError.serverError(httpError)); 0 otherwise.
inline int wrappedStatus(const restkit::QuilloError& e) {
    const auto* g = e.asGeneral();
    const auto* loader = g ? g->error.as<restkit::LoaderError>() : nullptr;
    if (!loader || !loader->carriedError())
        return 0;
    const auto* network = loader->carriedError()->as<restkit::NetworkError>();
    if (!network)
        return 0;
    auto response = network->response();
    return response ? response->statusCode() : 0;
}

} // namespace quillotest
