// Concurrent delivery: several posters at once, straight to the reporter, through the
// dispatcher and over HTTP. No record is lost, and each poster's records keep its order.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/EventListener.hpp"
#include "analytics/src/Tealium/TealiumReporter.hpp"
#include "analytics/src/Tealium/tests/TealiumTestSupport.hpp"
#include "testing/LoopbackServer.hpp"

using namespace analytics;
using namespace analytics::tealium_test;

namespace {

// Four posters with 60 events each give 240 records in the two in-process tests; the HTTP test
// uses its own smaller count per poster.
constexpr int kPosters = 4;
constexpr int kPerPoster = 60;

std::string markOf(int poster, int n) {
    return "p" + std::to_string(poster) + "-" + std::to_string(n);
}

// The n of each poster's records, in the order they arrived.
std::map<int, std::vector<int>> byPoster(const std::vector<std::string>& marks) {
    // For "p2-17" the dash is at index 2, so substr(1, 1) reads poster 2 and the rest after the
    // dash reads n = 17. Marks must have the form markOf writes, as stoi throws on other text.
    std::map<int, std::vector<int>> out;
    for (const auto& mark : marks) {
        const auto dash = mark.find('-');
        out[std::stoi(mark.substr(1, dash - 1))].push_back(std::stoi(mark.substr(dash + 1)));
    }
    return out;
}

void expectEveryPosterInOrder(const std::vector<std::string>& marks, int perPoster) {
    const auto posters = byPoster(marks);
    // A fatal assertion only leaves this helper, not the calling test. It comes first because a
    // poster with no records has no map entry and the loop below would pass over it.
    ASSERT_EQ(posters.size(), static_cast<std::size_t>(kPosters));
    std::vector<int> expected(perPoster);
    for (int n = 0; n < perPoster; ++n)
        expected[n] = n;
    // Comparing with the full run 0, 1, 2 and so on catches a lost, a repeated and a swapped
    // record alike.
    for (const auto& [poster, ns] : posters)
        EXPECT_EQ(ns, expected) << "poster " << poster;
}

// One poster's event: mostly screen views and plays carrying its mark, with
// advertising-identifier changes in between that race with the others' records.
void post(const std::function<void(const std::string&, const ContextDictionary&)>& send, int poster, int n) {
    // The remainder of n picks the kind, so a run of 60 sends 15 events of each kind and a run of
    // 12 sends three. The mark goes in "Id" for screen and media events and in "UserEventElement"
    // for identifier events.
    const auto mark = markOf(poster, n);
    switch (n % 4) {
    case 0:
        send("Screen.Viewed", {{"EventFamilyNameKey", "Screen"}, {"Id", mark}, {"ScreenNameKey", "home"}});
        break;
    case 1:
        send("Media.Played",
             {{"EventFamilyNameKey", "Media"}, {"Id", mark}, {"MediaElapsedSeconds", 1.0 * n}});
        break;
    case 2:
        send("user.addIDFA", {{"EventFamilyNameKey", "User"},
                              {"deviceIDFA", "AD-" + std::to_string(poster)},
                              {"UserEventElement", mark}});
        break;
    default:
        send("user.removeIDFA", {{"EventFamilyNameKey", "User"}, {"UserEventElement", mark}});
        break;
    }
}

// The mark a record carries: the content id, or the element of an identifier record.
std::string markIn(const TealiumEventRecord& record) {
    // "e_target" is tried first because identifier records carry their mark there. A record
    // without it must have a text "d_id", since the pointer is dereferenced unchecked.
    if (const auto* target = record["e_target"].stringPtr())
        return *target;
    return *record["d_id"].stringPtr();
}

void runPosters(const std::function<void(int)>& poster) {
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while threads run. The callable
    // is captured by reference, which holds because the threads are joined before this function
    // returns.
    for (int p = 0; p < kPosters; ++p)
        threads.emplace_back([&poster, p] { poster(p); });
    for (auto& t : threads)
        t.join();
}

class TealiumConcurrencyTest : public TealiumEnvironment {};

} // namespace

TEST_F(TealiumConcurrencyTest, DirectCallsFromSeveralThreads) {
    auto collector = std::make_shared<RecordingCollector>();
    auto reporter =
        std::make_shared<TealiumReporter>(TealiumDataSource::tovixSandbox, true, std::nullopt, collector);
    // All threads share one reporter and so one mapper state, which the identifier events change
    // while other threads build records. The records are read only after runPosters has joined the
    // threads.
    runPosters([&](int p) {
        for (int n = 0; n < kPerPoster; ++n)
            post([&](const std::string& e, const ContextDictionary& c) { reporter->report(e, c); }, p, n);
    });
    std::vector<std::string> marks;
    for (const auto& record : collector->records()) {
        marks.push_back(markIn(record));
        // Any identifier a record carries is one a poster set.
        if (const auto* idfa = record["u_advertisingid"].stringPtr()) {
            // With start position 0, rfind can match only at the beginning, so this is a prefix
            // test. The poster number is left open because another thread's identifier may be the
            // current one.
            EXPECT_EQ(idfa->rfind("AD-", 0), 0u);
        }
    }
    EXPECT_EQ(marks.size(), static_cast<std::size_t>(kPosters * kPerPoster));
    expectEveryPosterInOrder(marks, kPerPoster);
}

TEST_F(TealiumConcurrencyTest, PostsThroughTheDispatcherFromSeveralThreads) {
    auto collector = std::make_shared<RecordingCollector>();
    auto reporter =
        std::make_shared<TealiumReporter>(TealiumDataSource::tovixSandbox, true, std::nullopt, collector);
    // The posting lambda captures nothing and uses the static emitter, so the listener must exist
    // before the first event and stay alive through the flush.
    auto listener = EventListener::create({reporter}, nullptr);
    runPosters([&](int p) {
        for (int n = 0; n < kPerPoster; ++n)
            post([](const std::string& e,
                    const ContextDictionary& c) { AnalyticsEmitter::emitAnalyticsEvent(e, c); },
                 p, n);
    });
    // Joining the posters only proves that the events were emitted. The flush has to come before
    // the records are read, or events still queued would be missing from the count.
    listener->flush();
    std::vector<std::string> marks;
    for (const auto& record : collector->records())
        marks.push_back(markIn(record));
    EXPECT_EQ(marks.size(), static_cast<std::size_t>(kPosters * kPerPoster));
    expectEveryPosterInOrder(marks, kPerPoster);
}

// The session runs requests side by side, so arrival order at the server is the
// network's; every record arrives exactly once.
TEST_F(TealiumConcurrencyTest, ConcurrentRecordsAllReachTheCollectEndpoint) {
    ::testing::LoopbackServer server;
    server.route("POST", "/event", ::testing::ScriptedResponse::text(200, ""));
    auto session = platform::net::URLSession::create(platform::net::URLSessionConfiguration::ephemeral());
    auto reporter = std::make_shared<TealiumReporter>(TealiumDataSource::tovixSandbox, true, std::nullopt,
                                                      *platform::Url::parse(server.url("/event")), session);
    constexpr int perPoster = 12;
    runPosters([&](int p) {
        for (int n = 0; n < perPoster; ++n)
            post([&](const std::string& e, const ContextDictionary& c) { reporter->report(e, c); }, p, n);
    });
    // Waits for 4 * 12 = 48 requests before reading them; a timeout ends the test here rather than
    // comparing a partial set.
    ASSERT_TRUE(server.waitForRequests(kPosters * perPoster));
    session->finishTasksAndInvalidate();
    // A multiset ignores arrival order but keeps duplicates, so a record sent twice fails the
    // comparison just as a missing one does.
    std::multiset<std::string> marks;
    for (const auto& request : server.requests()) {
        EXPECT_EQ(request.path, "/event");
        auto body = nlohmann::json::parse(request.body);
        marks.insert(body.contains("e_target") ? body["e_target"].get<std::string>()
                                               : body["d_id"].get<std::string>());
    }
    std::multiset<std::string> expected;
    for (int p = 0; p < kPosters; ++p)
        for (int n = 0; n < perPoster; ++n)
            expected.insert(markOf(p, n));
    EXPECT_EQ(marks, expected);
}
