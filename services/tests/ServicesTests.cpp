#include "services/src/Services.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/core/Environment.hpp"
#include "platform/core/Uuid.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/net/URLSession.hpp"
#include "services/src/SafePath.hpp"
#include "services/tests/LoopbackSocket.hpp"
#include "services/tests/TimingLog.hpp"
#include "testing/MainQueuePump.hpp"
#include "testing/ProcessWide.hpp"
#include "testing/TempFolder.hpp"
#include "testing/Quiet.hpp"

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() / ("services-" + platform::makeUuidString());
        std::filesystem::create_directories(root_ / "data/catalogue/v2/navigation");
        std::ofstream(root_ / "data/catalogue/v2/navigation/main-menu.json") << R"({"items":[]})";
        std::ofstream(root_ / "secret.json") << R"({"secret":true})";
        std::ofstream(root_ / "data/remote-config.json") << R"({"values":{}})";
        services::Options options;
        options.dataDir = root_ / "data";
        options.stateDir = root_ / "state";
        options.log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
            logged_.notify_all();
        };
        services_ = std::make_unique<services::Services>(options);
        ASSERT_TRUE(services_->start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", services_->port());
    }
    void TearDown() override {
        services_->stop();
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path root_;
    std::unique_ptr<services::Services> services_;
    std::unique_ptr<httplib::Client> client_;
    std::mutex mutex_;
    std::condition_variable logged_;
    std::vector<std::string> log_;
};

TEST_F(ServicesTest, ServesCatalogueFilesAndLogsEachRequestWithoutItsQuery) {
    auto res = client_->Get("/catalogue/v2/navigation/main-menu?token=abc");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, R"({"items":[]})");
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    EXPECT_EQ(services_->baseURL(), "http://127.0.0.1:" + std::to_string(services_->port()));
    // The same entry at the root of the host, where the app's catalogue context points.
    EXPECT_EQ(client_->Get("/v2/navigation/main-menu")->body, R"({"items":[]})");
    EXPECT_EQ(client_->Get("/v2/%2E%2E/secret")->status, 400);
    // Each line is written before its answer goes out, so the lines are in the order of the requests.
    std::lock_guard lock(mutex_);
    ASSERT_EQ(log_.size(), 3u);
    EXPECT_EQ(log_[0], "GET /catalogue/v2/navigation/main-menu 200");
    EXPECT_EQ(log_[1], "GET /v2/navigation/main-menu 200");
    EXPECT_THAT(log_[2], ::testing::EndsWith(" 400"));
    for (const auto& line : log_)
        EXPECT_EQ(line.find('?'), std::string::npos) << line;
}

// A client that asks again once answered, on a fresh connection each time (so each request meets
// another worker), finds every request logged with its final status by the time its answer came.
TEST_F(ServicesTest, EachRequestIsLoggedWithItsStatusBeforeItsAnswerArrives) {
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        int status;
    };
    const Case cases[] = {
        {"served", "GET", "/catalogue/v2/navigation/main-menu", 200},
        {"no such endpoint", "GET", "/no/such/service", 404},
        {"unsafe path", "GET", "/catalogue/..%2F..%2Fsecret", 400},
        {"bodiless transfer", "GET", "/catalogue/v2/navigation/main-menu", 413},
    };
    for (const auto& c : cases) {
        httplib::Client fresh("127.0.0.1", services_->port());
        httplib::Headers headers;
        if (c.status == 413)
            headers.emplace("Transfer-Encoding", "chunked");
        auto res = fresh.Get(c.path, headers);
        ASSERT_TRUE(res) << c.name;
        EXPECT_EQ(res->status, c.status) << c.name;
        std::lock_guard lock(mutex_);
        ASSERT_FALSE(log_.empty()) << c.name << ": not logged before its answer";
        EXPECT_THAT(log_.back(), ::testing::StartsWith(std::string(c.method) + " ")) << c.name;
        EXPECT_THAT(log_.back(), ::testing::EndsWith(" " + std::to_string(c.status))) << c.name;
        log_.clear();
    }
}

// A set latency delays every answer by at least that much, and changes nothing else.
TEST_F(ServicesTest, ALatencyDelaysEveryAnswer) {
    services::Options options;
    options.dataDir = root_ / "data";
    options.stateDir = root_ / "slow-state";
    options.latency = std::chrono::milliseconds(150);
    services::Services slow(options);
    ASSERT_TRUE(slow.start());
    httplib::Client client("127.0.0.1", slow.port());
    for (const char* path : {"/v2/navigation/main-menu", "/v2/no-such-page", "/images/x?width=4&height=4"}) {
        SCOPED_TRACE(path);
        const auto started = std::chrono::steady_clock::now();
        auto res = client.Get(path);
        const auto waited = std::chrono::steady_clock::now() - started;
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, client_->Get(path)->status);
        EXPECT_EQ(res->body, client_->Get(path)->body);
        EXPECT_GE(waited, options.latency);
    }
    slow.stop();
}

// A held route's answers wait out the hold while every other request is answered at once (the
// log shows the held one only once it is answered); stop() ends the hold at once.
TEST_F(ServicesTest, AHeldRouteWaitsWhileTheOthersAreAnswered) {
    services::Options options;
    options.dataDir = root_ / "data";
    options.stateDir = root_ / "held-state";
    options.held = {{"/v2/navigation/", std::chrono::minutes(5)}};
    std::mutex mutex;
    std::vector<std::string> log;
    options.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        log.push_back(line);
    };
    services::Services held(options);
    ASSERT_TRUE(held.start());
    std::atomic<bool> answered{false};
    std::thread asking([&] {
        httplib::Client client("127.0.0.1", held.port());
        client.set_read_timeout(std::chrono::minutes(6));
        client.Get("/v2/navigation/main-menu");
        answered = true;
    });
    httplib::Client client("127.0.0.1", held.port());
    // The same file below another path, and another route, are not held.
    for (const char* path : {"/catalogue/v2/navigation/main-menu", "/remote-config"}) {
        auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
    }
    EXPECT_FALSE(answered.load());
    {
        std::lock_guard lock(mutex);
        EXPECT_EQ(log, (std::vector<std::string>{"GET /catalogue/v2/navigation/main-menu 200",
                                                 "GET /remote-config 200"}));
    }
    const auto before = std::chrono::steady_clock::now();
    held.stop();
    asking.join();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20));
}

// A held answer goes out once the test releases it, not when its hold runs out; the services
// count it as held meanwhile, and the next request of the route is held again.
TEST_F(ServicesTest, AReleasedHoldAnswersAtOnceAndTheNextRequestIsHeldAgain) {
    services::Options options;
    options.dataDir = root_ / "data";
    options.stateDir = root_ / "released-state";
    options.held = {{"/v2/navigation/", std::chrono::minutes(5)}};
    services::Services held(options);
    ASSERT_TRUE(held.start());
    std::atomic<int> answered{0};
    const auto ask = [&] {
        httplib::Client client("127.0.0.1", held.port());
        client.set_read_timeout(std::chrono::minutes(6));
        auto res = client.Get("/v2/navigation/main-menu");
        if (res && res->status == 200)
            ++answered;
    };
    std::thread first(ask);
    while (held.heldNow() != 1)
        std::this_thread::yield();
    EXPECT_EQ(answered.load(), 0);
    held.releaseHeld();
    EXPECT_EQ(held.heldNow(), 0u) << "a released answer stops counting at once";
    first.join();
    EXPECT_EQ(answered.load(), 1);
    EXPECT_EQ(held.heldNow(), 0u);

    std::thread second(ask);
    while (held.heldNow() != 1)
        std::this_thread::yield();
    EXPECT_EQ(answered.load(), 1);
    held.releaseHeld();
    second.join();
    EXPECT_EQ(answered.load(), 2);
    held.stop();
}

// What one request on a fresh connection got: the bytes before the connection ended, and the
// error that ended it (0 for an orderly close).
struct Exchange {
    std::string received;
    int error = 0;
};

Exchange exchange(int port, const std::string& request) {
    Exchange out;
    const int sock = servicestest::connectLoopback(port, 20);
    if (sock < 0) {
        out.error = errno;
        return out;
    }
    if (::send(sock, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
        out.error = errno;
        ::close(sock);
        return out;
    }
    char buffer[4096];
    for (;;) {
        const auto n = ::recv(sock, buffer, sizeof buffer, 0);
        if (n > 0) {
            out.received.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        out.error = n < 0 ? errno : 0;
        break;
    }
    ::close(sock);
    return out;
}

struct FaultCase {
    const char* name;
    // The program's name of the fault.
    const char* kind;
    // The answer's start, and what its body holds; a reset answers nothing.
    const char* statusLine;
    const char* body;
    // Its log line's end.
    const char* logged;
};

class FaultyRouteTest : public ::testing::TestWithParam<FaultCase> {};

// A faulty route fails every request (its body unread, so the connection ends with the answer)
// while the same path's neighbours and other routes answer as before.
TEST_P(FaultyRouteTest, EveryRequestOfTheRouteGetsTheFault) {
    const auto& c = GetParam();
    ::testing::TempFolder root("faulty-route");
    std::filesystem::create_directories(root.path() / "data/catalogue/v2/navigation");
    std::ofstream(root.path() / "data/catalogue/v2/navigation/main-menu.json") << R"({"items":[]})";
    services::Options options;
    options.dataDir = root.path() / "data";
    options.stateDir = root.path() / "state";
    const auto fault = services::faultNamed(c.kind);
    ASSERT_TRUE(fault);
    options.faulty = {{"/identity/accounts.logout", *fault}};
    // Longer than the exchange waits: a connection left open for the unread body as if it were
    // the next request's header fails the case instead of ending at the header deadline.
    options.headerDeadline = 120;
    std::mutex mutex;
    std::vector<std::string> log;
    options.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        log.push_back(line);
    };
    services::Services faulty(options);
    ASSERT_TRUE(faulty.start());
    const std::string form = "apiKey=k&oauth_token=t";
    const std::string logout = "POST /identity/accounts.logout HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                               std::to_string(form.size()) + "\r\n\r\n" + form;
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        const auto got = exchange(faulty.port(), logout);
        if (c.statusLine) {
            EXPECT_EQ(got.error, 0);
            EXPECT_THAT(got.received, ::testing::StartsWith(c.statusLine));
            EXPECT_THAT(got.received, ::testing::HasSubstr("Connection: close"));
            EXPECT_THAT(got.received, ::testing::HasSubstr(c.body));
        } else {
            EXPECT_EQ(got.error, ECONNRESET) << got.received;
            EXPECT_EQ(got.received, "");
        }
    }
    httplib::Client client("127.0.0.1", faulty.port());
    auto neighbour = client.Post("/identity/accounts.getAccountInfo", form, "application/x-www-form-urlencoded");
    ASSERT_TRUE(neighbour);
    EXPECT_EQ(neighbour->status, 403) << neighbour->body;
    auto menu = client.Get("/v2/navigation/main-menu");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->status, 200);
    faulty.stop();
    std::lock_guard lock(mutex);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], std::string("POST /identity/accounts.logout ") + c.logged);
    EXPECT_EQ(log[1], log[0]);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyRouteTest,
    ::testing::Values(FaultCase{"ServerError", "500", "HTTP/1.1 500", R"({"error":)", "500"},
                      FaultCase{"NotJSON", "garbage", "HTTP/1.1 200", "<html>", "200"},
                      FaultCase{"Reset", "reset", nullptr, nullptr, "reset"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FaultNamed, KnowsTheProgramsThreeNamesOnly) {
    EXPECT_EQ(services::faultNamed("500"), services::Fault::serverError);
    EXPECT_EQ(services::faultNamed("garbage"), services::Fault::notJSON);
    EXPECT_EQ(services::faultNamed("reset"), services::Fault::reset);
    for (const char* other : {"", "501", "Reset", "garbage "})
        EXPECT_FALSE(services::faultNamed(other)) << other;
}

// The services' held route asked through the app's sessions, the pump counting the services'
// held answers as the player suites do.
class HeldRouteThroughSessions : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        root_ = std::filesystem::temp_directory_path() / ("services-held-" + platform::makeUuidString());
        services::Options options;
        options.stateDir = root_ / "state";
        options.held = {{"/v2/navigation/", std::chrono::minutes(10)}};
        services_ = std::make_unique<services::Services>(options);
        ASSERT_TRUE(services_->start());
        held_ = std::make_unique<testing::HeldAnswers>([this] { return services_->heldNow(); });
        session_ = platform::net::URLSession::create(platform::net::URLSessionConfiguration::ephemeral());
    }
    void TearDown() override {
        session_->invalidateAndCancel();
        testing::runUntilQuiet();
        held_.reset();
        services_.reset();
        std::filesystem::remove_all(root_);
        MainQueueTest::TearDown();
    }
    // Asks for the held main menu; `answered` is set on main once the answer was handled.
    std::shared_ptr<platform::net::URLSessionDataTask> ask(bool& answered) {
        auto task = session_->dataTask(
            *platform::net::URLRequest::fromString(services_->baseURL() + "/v2/navigation/main-menu"),
            [&answered](auto, auto, auto) { platform::dispatch::DispatchQueue::main()->async([&] { answered = true; }); });
        task->resume();
        return task;
    }

    std::filesystem::path root_;
    std::unique_ptr<services::Services> services_;
    std::unique_ptr<testing::HeldAnswers> held_;
    std::shared_ptr<platform::net::URLSession> session_;
};

// A held answer counts while its client waits for it: one whose request was cancelled stops
// counting without a release (counted on, it would hide a request in flight from the pump), one
// still waiting counts on, and a release still answers the next.
TEST_F(HeldRouteThroughSessions, AHeldAnswerStopsCountingOnceItsRequestIsCancelled) {
    bool waitingAnswered = false, cancelledAnswered = false;
    auto waiting = ask(waitingAnswered);
    ASSERT_TRUE(runUntil([&] { return services_->heldNow() == 1; }));
    auto cancelled = ask(cancelledAnswered);
    ASSERT_TRUE(runUntil([&] { return services_->heldNow() == 2; }));
    cancelled->cancel();
    EXPECT_TRUE(testing::runUntilQuiet());
    EXPECT_TRUE(cancelledAnswered) << "the cancelled error was not handled";
    EXPECT_EQ(services_->heldNow(), 1u) << "the cancelled request's answer still counts";
    EXPECT_FALSE(waitingAnswered);

    waiting->cancel();
    EXPECT_TRUE(testing::runUntilQuiet());
    EXPECT_EQ(services_->heldNow(), 0u) << "no client waits, and nothing was released";

    bool nextAnswered = false;
    ask(nextAnswered);
    ASSERT_TRUE(runUntil([&] { return services_->heldNow() == 1; }));
    services_->releaseHeld();
    EXPECT_EQ(services_->heldNow(), 0u);
    EXPECT_TRUE(runUntil([&] { return nextAnswered; }));
}

// The sample catalogue's service message is offered unless the services are told not to.
TEST_F(ServicesTest, TheServiceMessageIsOfferedUnlessSwitchedOff) {
    for (bool offered : {true, false}) {
        SCOPED_TRACE(offered);
        services::Options options;
        options.stateDir = root_ / (offered ? "with-messages" : "without-messages");
        options.serviceMessages = offered;
        services::Services services(options);
        ASSERT_TRUE(services.start());
        httplib::Client client("127.0.0.1", services.port());
        auto res = client.Get("/v2/messages?appId=tovix");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        if (offered)
            EXPECT_NE(res->body.find("Planned maintenance"), std::string::npos) << res->body;
        else
            EXPECT_EQ(res->body, "[]");
        services.stop();
    }
}

// A child's request ("channel=velk4kids", or the search's tag filter) is narrowed by default;
// with the channel filter off every channel's entries come back, as from a back end that
// answers more than it was asked for.
TEST_F(ServicesTest, TheChannelFilterCanBeSwitchedOff) {
    struct Row {
        const char* name;
        std::string path;
        std::string searchFilter; // a search query's "filters" when not empty
    };
    const Row rows[] = {
        {"the index", "/v2/shows?channel=velk4kids", ""},
        {"home", "/v2/home?channel=velk4kids", ""},
        {"a collection", "/v2/collection/100?channel=velk4kids", ""},
        {"a search", "", R"(docType:\"Program\" AND (tags:\"velk4kids\"))"},
    };
    for (bool filtered : {true, false}) {
        services::Options options;
        options.stateDir = root_ / (filtered ? "filtered" : "unfiltered");
        options.channelFilter = filtered;
        services::Services services(options);
        ASSERT_TRUE(services.start());
        httplib::Client client("127.0.0.1", services.port());
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (filtered ? ", filtered" : ", unfiltered"));
            auto res = row.searchFilter.empty()
                           ? client.Get(row.path)
                           : client.Post("/1/indexes/Velk_production_tovix_mobile/query",
                                         httplib::Headers{{"X-Search-Application-Id", "APPID00001"},
                                                          {"X-Search-API-Key", "key"}},
                                         R"({"query": "", "hitsPerPage": 1000, "filters": ")" + row.searchFilter + R"("})",
                                         "application/json");
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 200) << res->body;
            // An entry of Tovix One names its channel as the bare text "tovix1".
            EXPECT_EQ(res->body.find("\"tovix1\"") == std::string::npos, filtered) << res->body.substr(0, 400);
        }
        services.stop();
    }
}

// The timing hook hears of every request once its answer is out, refused ones too, by path
// without the query; the set latency plays the network and is not the services' own time.
TEST_F(ServicesTest, TheTimingHookTimesEachRequestWithoutTheSetLatency) {
    services::Options options;
    options.dataDir = root_ / "data";
    options.stateDir = root_ / "timed-state";
    options.latency = std::chrono::milliseconds(250);
    servicestest::TimingLog log;
    options.timing = log.hook();
    services::Services timed(options);
    ASSERT_TRUE(timed.start());
    httplib::Client client("127.0.0.1", timed.port());
    ASSERT_EQ(client.Get("/v2/navigation/main-menu?token=abc")->status, 200);
    ASSERT_EQ(client.Get("/v2/no-such-page")->status, 404);
    // A body announced on a GET is refused before routing, and still timed.
    ASSERT_EQ(client.Get("/remote-config", {{"Transfer-Encoding", "chunked"}})->status, 413);
    const auto timings = log.waitFor(3, std::chrono::seconds(10));
    ASSERT_EQ(timings.size(), 3u);
    std::map<std::string, int> statusOf;
    for (const auto& t : timings) {
        statusOf[t.method + " " + t.path] = t.status;
        EXPECT_GT(t.handling.count(), 0) << t.path;
        EXPECT_LT(t.handling, options.latency) << t.path;
    }
    EXPECT_EQ(statusOf, (std::map<std::string, int>{{"GET /v2/navigation/main-menu", 200},
                                                    {"GET /v2/no-such-page", 404},
                                                    {"GET /remote-config", 413}}));
    timed.stop();
}

TEST_F(ServicesTest, AnswersGoUncompressedWhateverTheClientAccepts) {
    const std::string big = "{\"items\":[" + std::string(4000, ' ') + "]}";
    std::ofstream(root_ / "data/catalogue/v2/navigation/big.json") << big;
    for (const char* accepted : {"br", "gzip, deflate", "deflate, gzip, br, zstd"}) {
        auto res = client_->Get("/catalogue/v2/navigation/big", {{"Accept-Encoding", accepted}});
        ASSERT_TRUE(res) << accepted;
        EXPECT_FALSE(res->has_header("Content-Encoding")) << accepted;
        EXPECT_EQ(res->body, big) << accepted;
    }
}

// A client that keeps its connection open (as the app's session does) must not hold up a
// stop: the keep-alive here is far longer than any stop may take.
TEST_F(ServicesTest, StopDoesNotWaitForAKeptAliveConnection) {
    services::Options options;
    options.dataDir = root_ / "data";
    options.stateDir = root_ / "state-kept";
    options.keepAlive = 60;
    services::Services server(options);
    ASSERT_TRUE(server.start());
    httplib::Client kept("127.0.0.1", server.port());
    kept.set_keep_alive(true);
    ASSERT_EQ(kept.Get("/catalogue/v2/navigation/main-menu")->status, 200);
    ASSERT_EQ(kept.Get("/catalogue/v2/navigation/main-menu")->status, 200);

    const auto before = std::chrono::steady_clock::now();
    server.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(20));
    EXPECT_FALSE(kept.Get("/catalogue/v2/navigation/main-menu"));
}

TEST_F(ServicesTest, BadRequestsGetAClearErrorAndServingGoesOn) {
    const std::pair<const char*, int> cases[] = {
        {"/catalogue/..%2F..%2Fsecret", 400},
        {"/catalogue/v2/%2e%2e/%2e%2e/%2e%2e/secret", 400},
        {"/catalogue/v2/navigation%2Fmain-menu", 400},
        {"/catalogue/v2/nothing-here", 404},
        {"/no/such/service", 404},
        {"/images/a?width=0", 400},
        {"/images/a?width=12px", 400},
        {"/images/a?height=99999", 400},
    };
    for (const auto& [path, status] : cases) {
        auto res = client_->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, status) << path;
        EXPECT_EQ(res->body.find("secret\":true"), std::string::npos) << path;
        auto body = platform::json::parseAnyValue(res->body);
        ASSERT_TRUE(body) << path << ": " << res->body;
        ASSERT_TRUE(body.value().mapPtr()) << path;
        EXPECT_TRUE(body.value().mapPtr()->find("error")) << path;
    }
    EXPECT_EQ(client_->Get("/catalogue/v2/navigation/main-menu")->status, 200);
}

struct KeptAliveCase {
    const char* name;
    // Sent at once on one connection, before the next request.
    const char* first;
    // The status of each answer, in order; the connection then ends in an orderly close.
    std::vector<int> statuses;
};

void PrintTo(const KeptAliveCase& c, std::ostream* out) {
    *out << c.name;
}

class KeptAliveConnection : public ServicesTest, public ::testing::WithParamInterface<KeptAliveCase> {};

// A "?" inside a query is part of it; a request the server refuses ends its connection, so
// what followed it (its own header lines included) is never answered as a request.
TEST_P(KeptAliveConnection, TheNextRequestIsAnsweredOrTheConnectionCloses) {
    const auto& c = GetParam();
    const auto got = exchange(services_->port(), std::string(c.first) +
                                                     "GET /catalogue/v2/navigation/main-menu HTTP/1.1\r\n"
                                                     "Host: 127.0.0.1\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(got.error, 0);
    std::vector<int> statuses;
    for (auto at = got.received.find("HTTP/1.1 "); at != std::string::npos;
         at = got.received.find("HTTP/1.1 ", at + 1))
        statuses.push_back(std::stoi(got.received.substr(at + 9, 3)));
    EXPECT_EQ(statuses, c.statuses) << got.received;
}

INSTANTIATE_TEST_SUITE_P(
    Requests, KeptAliveConnection,
    ::testing::Values(
        KeptAliveCase{"SecondQuestionMarkInTheQuery",
                      "GET /remote-config?a?b=c HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n", {200, 200}},
        KeptAliveCase{"RequestLineRefused", "GET /remote-config x HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n",
                      {400}},
        KeptAliveCase{"UnknownMethod", "BREW /remote-config HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\n\r\n",
                      {400}},
        KeptAliveCase{"NoSuchEndpoint", "GET /no/such/service HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", {404}}),
    [](const auto& info) { return std::string(info.param.name); });

// The target and its query items reach the route as sent.
TEST_F(ServicesTest, AQuestionMarkInTheQueryStaysInItsItem) {
    auto res = client_->Get("/collect/pipeline/i?e=se?x&se_ca=play?");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    auto hits = services_->collectors().hits("pipeline");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].target, "/collect/pipeline/i?e=se?x&se_ca=play?");
    res = client_->Get("/images/a?x=?&width=32&height=18");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    ASSERT_GT(res->body.size(), 20u);
    // The PNG's width, big-endian at byte 16.
    EXPECT_EQ(static_cast<unsigned char>(res->body[19]), 32);
}

TEST_F(ServicesTest, ImagesArePNGsOfTheAskedSize) {
    auto res = client_->Get("/images/show-1.jpg?width=32&height=18");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
    ASSERT_GT(res->body.size(), 24u);
    EXPECT_EQ(res->body.substr(1, 3), "PNG");
    auto be32 = [&](std::size_t at) {
        return (static_cast<unsigned char>(res->body[at]) << 24) |
               (static_cast<unsigned char>(res->body[at + 1]) << 16) |
               (static_cast<unsigned char>(res->body[at + 2]) << 8) |
               static_cast<unsigned char>(res->body[at + 3]);
    };
    EXPECT_EQ(be32(16), 32);
    EXPECT_EQ(be32(20), 18);
}

TEST_F(ServicesTest, CollectorsKeepEveryHitForReadBack) {
    ASSERT_EQ(client_->Post("/collect/pipeline/i", R"({"e":"pv"})", "application/json")->status, 200);
    ASSERT_EQ(client_->Get("/collect/pipeline/i?e=se&se_ca=play")->status, 200);
    ASSERT_EQ(client_->Get("/collect/tags")->status, 200);
    auto hits = services_->collectors().hits("pipeline");
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].method, "POST");
    EXPECT_EQ(hits[0].body, R"({"e":"pv"})");
    EXPECT_EQ(hits[1].target, "/collect/pipeline/i?e=se&se_ca=play");

    auto readBack = client_->Get("/_hits/pipeline");
    ASSERT_TRUE(readBack);
    auto list = platform::json::parseAnyValue(readBack->body);
    ASSERT_TRUE(list && list.value().listPtr());
    EXPECT_EQ(list.value().listPtr()->size(), 2u);
    EXPECT_EQ(services_->collectors().hits("tags").size(), 1u);
}

// What the services keep for read-back is a window of the latest entries: the oldest go first,
// and the read-back says how many went ("Dropped-Hits"), its body the list it always was.
struct WindowCase {
    const char* name;
    std::function<void(services::Options&)> limit;
    // Sent in order: each with its marker n=1, 2, … in its query.
    int requests;
    std::function<httplib::Result(httplib::Client&, int n)> send;
    const char* readBack;
    // The entry's field that holds the request's target or query text.
    const char* field;
    std::vector<std::string> kept;
    int dropped;
};

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadBackWindow : public ServicesTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ReadBackWindow, KeepsTheLatestAndCountsTheOthers) {
    const auto& c = GetParam();
    services::Options options;
    options.dataDir = root_ / "data";
    options.stateDir = root_ / "state-window";
    c.limit(options);
    services::Services server(options);
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    for (int n = 1; n <= c.requests; ++n) {
        auto sent = c.send(client, n);
        ASSERT_TRUE(sent) << n;
        ASSERT_EQ(sent->status, 200) << sent->body;
    }
    auto res = client.Get(c.readBack);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->get_header_value("Dropped-Hits"), std::to_string(c.dropped));
    auto list = platform::json::parseAnyValue(res->body);
    ASSERT_TRUE(list && list.value().listPtr()) << res->body;
    std::vector<std::string> kept;
    for (const auto& entry : *list.value().listPtr())
        kept.push_back(entry.mapPtr() ? (*entry.mapPtr())[c.field].asString().value_or("?") : "?");
    EXPECT_EQ(kept, c.kept);
}

httplib::Result searchFor(httplib::Client& client, int n) {
    return client.Post("/1/indexes/Velk_production_tovix_mobile/query",
                       {{"X-Search-Application-Id", "APP"}, {"X-Search-API-Key", "KEY"}},
                       R"({"query": "q)" + std::to_string(n) + "\"}", "application/json");
}

INSTANTIATE_TEST_SUITE_P(
    Windows, ReadBackWindow,
    ::testing::Values(
        WindowCase{"CollectorHits", [](services::Options& o) { o.collectorHitLimit = 3; }, 5,
                   [](httplib::Client& c, int n) { return c.Get("/collect/pipeline/i?n=" + std::to_string(n)); },
                   "/_hits/pipeline", "target",
                   {"/collect/pipeline/i?n=3", "/collect/pipeline/i?n=4", "/collect/pipeline/i?n=5"}, 2},
        // Each hit is a little over 1,000 bytes: two fit in 2,500.
        WindowCase{"CollectorBytes", [](services::Options& o) { o.collectorByteLimit = 2500; }, 4,
                   [](httplib::Client& c, int n) {
                       return c.Post("/collect/pipeline/i?n=" + std::to_string(n), std::string(1000, 'x'), "text/plain");
                   },
                   "/_hits/pipeline", "target", {"/collect/pipeline/i?n=3", "/collect/pipeline/i?n=4"}, 2},
        WindowCase{"NothingDropped", [](services::Options&) {}, 2,
                   [](httplib::Client& c, int n) { return c.Get("/collect/pipeline/i?n=" + std::to_string(n)); },
                   "/_hits/pipeline", "target", {"/collect/pipeline/i?n=1", "/collect/pipeline/i?n=2"}, 0},
        WindowCase{"SearchQueries", [](services::Options& o) { o.searchLogLimit = 2; }, 3, searchFor, "/_hits/search",
                   "query", {"q2", "q3"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServicesTest, ADefaultFileAnswersForNamesWithoutTheirOwn) {
    std::filesystem::create_directories(root_ / "data/recs/api/v2/recommendations");
    std::ofstream(root_ / "data/recs/api/v2/recommendations/_default.json") << R"({"moduleid":"any"})";
    std::ofstream(root_ / "data/recs/api/v2/recommendations/home.json") << R"({"moduleid":"home"})";
    EXPECT_EQ(client_->Get("/recs/api/v2/recommendations/home")->body, R"({"moduleid":"home"})");
    EXPECT_EQ(client_->Get("/recs/api/v2/recommendations/other?x=1")->body, R"({"moduleid":"any"})");
    EXPECT_EQ(client_->Post("/recs/api/v2/recommendations/other", "{}", "application/json")->status, 200);
    EXPECT_EQ(client_->Get("/recs/api/v9/nothing")->status, 404);
    EXPECT_EQ(client_->Post("/catalogue/v2/navigation/main-menu", "{}", "application/json")->status, 404);
}

TEST(SafePath, KeepsRequestsBelowTheRoot) {
    const std::filesystem::path root = "/data";
    EXPECT_EQ(services::safeFileBelow(root, "v2/show/abc", ".json"),
              std::filesystem::path("/data/v2/show/abc.json"));
    EXPECT_EQ(services::safeFileBelow(root, "v2//show/a%20b", ".json"),
              std::filesystem::path("/data/v2/show/a b.json"));
    for (const char* bad : {"", "/", "..", "v2/../x", "v2/%2E%2E/x", "a%2Fb", "a%5Cb", "a%00b", "a%zz", "."})
        EXPECT_FALSE(services::safeFileBelow(root, bad, ".json")) << bad;
}

struct StateFolderCase {
    const char* name;
    std::map<std::string, std::string> environment;
    std::filesystem::path expected;
};

void PrintTo(const StateFolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DefaultStateFolder : public ::testing::TestWithParam<StateFolderCase> {};

TEST_P(DefaultStateFolder, LivesBelowTheUsersStateFolder) {
    auto environment = testing::scopedProcessEnvironment(GetParam().environment);
    EXPECT_EQ(services::defaultStateFolder("velk-services"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultStateFolder,
    ::testing::Values(
        StateFolderCase{
            "xdg", {{"XDG_STATE_HOME", "/x/state"}, {"HOME", "/home/v"}}, "/x/state/velk-services"},
        StateFolderCase{"relativeXdgIsIgnored",
                        {{"XDG_STATE_HOME", "state"}, {"HOME", "/home/v"}},
                        "/home/v/.local/state/velk-services"},
        StateFolderCase{"emptyXdgIsIgnored",
                        {{"XDG_STATE_HOME", ""}, {"HOME", "/home/v"}},
                        "/home/v/.local/state/velk-services"},
        StateFolderCase{"home", {{"HOME", "/home/v"}}, "/home/v/.local/state/velk-services"},
        StateFolderCase{"neither", {}, std::filesystem::temp_directory_path() / "velk-services-state"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
