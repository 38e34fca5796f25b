// One request must not stop or wedge the services: bounded times and filters, capped bodies,
// bounded collectors, slow clients beside fast ones, and a port that is already taken.
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Uuid.hpp"
#include <nlohmann/json.hpp>

#include "services/src/Collectors.hpp"
#include "services/src/RequestBody.hpp"
#include "services/src/Services.hpp"
#include "services/tests/FreshServices.hpp"
#include "services/tests/LoopbackSocket.hpp"

namespace {

namespace fs = std::filesystem;

// Each case calls start() itself, so it can set limits such as the worker count before the
// services exist. The state folder is set last there, over whatever folder the options held.
class Load : public servicestest::FreshServices {
protected:
    Load() : FreshServices("services-load-") {}
    void TearDown() override {
        // The services must be gone before their folder is removed, or something still running
        // could use files that are disappearing.
        services_.reset();
        fs::remove_all(state_);
    }
    // Always on this suite's state folder.
    void start(services::Options o = {}) {
        o.stateDir = state_;
        startWith(std::move(o));
    }
};

// The time is kept as text because one case does not fit in any 64-bit integer and must reach the
// server exactly as written.
struct SeekCase {
    const char* name;
    std::string seekTime;
    int status;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the struct's raw bytes.
void PrintTo(const SeekCase& c, std::ostream* os) {
    *os << c.name;
}

class NowNextTimes : public Load, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(NowNextTimes, AreBoundedAndAnsweredAtOnce) {
    start();
    auto res = client_->Get("/v2/nownext/LIVETOVIX1?seekTime=" + GetParam().seekTime);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, GetParam().status) << res->body;
    // Serving goes on.
    EXPECT_EQ(client_->Get("/v2/nownext/LIVETOVIX1?seekTime=0")->status, 200);
}

// 253402300799 is 9999-12-31T23:59:59Z, so the second and third cases sit either side of the
// bound. The fourth still parses as a signed 64-bit integer and must be refused by range; the
// fifth overflows, so the parse itself has to fail cleanly into a 400.
INSTANTIATE_TEST_SUITE_P(SeekTimes, NowNextTimes,
                         ::testing::Values(SeekCase{"theEpoch", "0", 200},
                                           SeekCase{"lastSecondOf9999", "253402300799", 200},
                                           SeekCase{"year10000", "253402300800", 400},
                                           SeekCase{"largestInteger", "9223372036854775807", 400},
                                           SeekCase{"beyondIntegers", "99999999999999999999", 400},
                                           SeekCase{"negative", "-1", 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// The slot holding the last accepted second must satisfy start <= t < end, so its end lies beyond
// the largest time a client may ask for. The bound applies to the request, not to the times in the
// answer.
TEST_F(Load, TheLastSlotOf9999EndsWhereItShould) {
    start();
    auto res = client_->Get("/v2/nownext/LIVETOVIX1?seekTime=253402300799");
    ASSERT_EQ(res->status, 200);
    auto parsed = nlohmann::json::parse(res->body);
    EXPECT_LE(parsed["now"]["start"].get<std::int64_t>(), 253402300799);
    EXPECT_GT(parsed["now"]["end"].get<std::int64_t>(), 253402300799);
}

// An OR chain of n facet terms, of which only the last matches the record.
std::string chain(std::size_t n, const char* op = " OR ") {
    std::string out;
    // The separator goes before every term but the first: chain(3) gives channel:"c0" OR
    // channel:"c1" OR channel:"c2".
    for (std::size_t i = 0; i < n; ++i)
        out += (i ? op : "") + std::string("channel:\"c") + std::to_string(i) + "\"";
    return out;
}

TEST(SearchFilterChains, LongChainsReadAndMatchAsOneOperation) {
    // size_t(-1) is the largest size_t, which switches off both the length cap and the term cap,
    // so the chains below test reading and matching alone.
    const services::SearchFilter::Limits unlimited{std::size_t(-1), std::size_t(-1)};
    // Terms count from 0, so c19999 is the last of 20,000 and a match has to get through the whole
    // chain.
    platform::AnyMap record{{"channel", "c19999"}};
    auto any = services::SearchFilter::parse(chain(20000), nullptr, unlimited);
    ASSERT_TRUE(any);
    EXPECT_TRUE(any->matches(record));
    EXPECT_FALSE(any->matches(platform::AnyMap{{"channel", "elsewhere"}}));
    // With AND the same record satisfies only the last term, so the chain as a whole is false.
    auto all = services::SearchFilter::parse(chain(20000, " AND "), nullptr, unlimited);
    ASSERT_TRUE(all);
    EXPECT_FALSE(all->matches(record));
    // For a record on c1 this reads true AND NOT false AND (false OR true). It also mixes quoted
    // and bare values, which must compare alike.
    auto same = services::SearchFilter::parse(
        "channel:\"c1\" AND NOT channel:\"c2\" AND (tags:x OR channel:c1)", nullptr, unlimited);
    ASSERT_TRUE(same);
    EXPECT_TRUE(same->matches(platform::AnyMap{{"channel", "c1"}}));
}

TEST(SearchFilterChains, LongerOrLargerFiltersAreRefused) {
    const services::SearchFilter::Limits limits;
    std::string error;
    // A chain of the full term count has to fit the length cap, otherwise the acceptance below
    // would fail for the wrong reason.
    ASSERT_LE(chain(limits.maxTerms).size(), limits.maxLength);
    EXPECT_TRUE(services::SearchFilter::parse(chain(limits.maxTerms), &error)) << error;
    // Length is unlimited here, so only the one extra term can cause the refusal and the error
    // must speak of terms.
    EXPECT_FALSE(services::SearchFilter::parse(chain(limits.maxTerms + 1, " OR "), &error,
                                               {std::size_t(-1), limits.maxTerms}));
    EXPECT_NE(error.find("terms"), std::string::npos) << error;
    // Spaces hold no terms, which leaves length as the only possible reason.
    EXPECT_FALSE(services::SearchFilter::parse(std::string(limits.maxLength + 1, ' '), &error));
    EXPECT_NE(error.find("longer"), std::string::npos) << error;
}

TEST_F(Load, AFilterBeyondTheCapsIsAnswered400) {
    start();
    const httplib::Headers keys{{"X-Search-Application-Id", "APPID00001"}, {"X-Search-API-Key", "key"}};
    const std::string path = std::string("/1/indexes/") + services::SearchService::kIndexName + "/query";
    auto query = [&](const std::string& filters) {
        nlohmann::json body{{"query", ""}, {"filters", filters}};
        return client_->Post(path, keys, body.dump(), "application/json");
    };
    auto fine = query(chain(500));
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->status, 200) << fine->body;
    // The first filter is heavy in terms, 1,001 of them in about 17,900 characters; the second is
    // 40,000 characters without a single term. Both must come back as a client error that names
    // the filters parameter.
    for (const auto& filters : {chain(1001, " OR "), std::string(40000, ' ')}) {
        auto res = query(filters);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << res->body.substr(0, 200);
        EXPECT_NE(res->body.find("filters: "), std::string::npos) << res->body.substr(0, 200);
    }
}

TEST_F(Load, BodiesBeyondTheCapAreRefused413HoweverTheyAreSent) {
    start();
    // One byte over the cap is the smallest body that must be refused, and every oversized request
    // below sends this same text.
    const std::string large(services::kMaxRequestBody + 1, 'x');
    // Declared by its length.
    auto declared = client_->Post("/collect/big", large, "text/plain");
    ASSERT_TRUE(declared);
    EXPECT_EQ(declared->status, 413);
    // Chunked, with no length given.
    httplib::Client chunked("127.0.0.1", services_->port());
    auto streamed = chunked.Post(
        "/collect/big",
        [&](size_t offset, httplib::DataSink& sink) {
            // httplib calls this again and again with the number of bytes sent so far; done()
            // writes the closing chunk once the text is used up.
            if (offset >= large.size()) {
                sink.done();
                return true;
            }
            // Pieces are 64 KiB, the last one whatever remains. A failed write returns false,
            // which ends the request instead of looping on a closed connection.
            auto n = std::min<size_t>(64 * 1024, large.size() - offset);
            return sink.write(large.data() + offset, n);
        },
        "text/plain");
    // The server may close before the client has sent it all.
    if (streamed) {
        EXPECT_EQ(streamed->status, 413);
    }
    // Small on the wire, large once decompressed.
    httplib::Client compressed("127.0.0.1", services_->port());
    // A run of one letter shrinks to a tiny fraction of its size, so the declared length is well
    // under the cap and only a count of the decompressed bytes can refuse it.
    compressed.set_compress(true);
    auto bomb = compressed.Post("/userdata/v2/dataset/profile?UID=a&source=tovix", large, "text/plain");
    ASSERT_TRUE(bomb);
    EXPECT_EQ(bomb->status, 413);
    // To a path no route takes, too.
    auto nowhere = compressed.Post("/nowhere", large, "text/plain");
    ASSERT_TRUE(nowhere);
    EXPECT_EQ(nowhere->status, 413);

    // A refused body must not leave a hit behind, not even a partial one.
    EXPECT_TRUE(services_->collectors().hits("big").empty());
    // A body within the cap is read whole, compressed or not.
    const std::string fits(1024 * 1024, 'y');
    auto kept = compressed.Post("/collect/fits", fits, "text/plain");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->status, 200);
    ASSERT_EQ(services_->collectors().hits("fits").size(), 1u);
    // This client compresses what it sends, so equality shows that the collector was handed the
    // decompressed text.
    EXPECT_EQ(services_->collectors().hits("fits")[0].body, fits);
}

// With room for three, hits n=0 and n=1 are dropped and n=2 to n=4 stay, oldest first. The cap
// counts per collector name: a shared one would have lost n=2 to the hit on "other".
TEST(Collectors, KeepTheLatestHitsOnly) {
    services::Collectors collectors(3);
    for (int i = 0; i < 5; ++i)
        collectors.record("c", {"GET", "/collect/c?n=" + std::to_string(i), "", ""});
    collectors.record("other", {"GET", "/collect/other", "", ""});
    auto hits = collectors.hits("c");
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits.front().target, "/collect/c?n=2");
    EXPECT_EQ(hits.back().target, "/collect/c?n=4");
    EXPECT_EQ(collectors.hits("other").size(), 1u);
}

// A client that sends its header a byte at a time, never finishing it.
class Trickler {
public:
    // The connection is made on the caller's thread, so connected() is settled once the
    // constructor returns. If it failed, the first send on -1 fails and the thread ends at once.
    // No receive time-out is set because nothing is ever read.
    explicit Trickler(int port) {
        sock_ = servicestest::connectLoopback(port, 0);
        connected_ = sock_ >= 0;
        thread_ = std::thread([this] {
            const std::string start = "GET /remote-config HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
            // Without MSG_NOSIGNAL, a send after the server has closed the connection would raise
            // SIGPIPE and kill the whole test program.
            if (::send(sock_, start.data(), start.size(), MSG_NOSIGNAL) < 0)
                return;
            // Well inside the read time-out each time: only a deadline for the whole header ends it.
            while (!stop_ && ::send(sock_, "a", 1, MSG_NOSIGNAL) == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
    }
    ~Trickler() {
        // The order matters: the flag ends the loop after about one sleep, the join waits for
        // that, and only then is the socket closed. Closed earlier, its number could be reused
        // while the thread still sends on it.
        stop_ = true;
        thread_.join();
        if (sock_ >= 0)
            ::close(sock_);
    }
    bool connected() const { return connected_; }

private:
    int sock_ = -1;
    bool connected_ = false;
    std::atomic<bool> stop_ = false;
    // Declared last, so the socket and the flag are initialised before a thread can use them.
    std::thread thread_;
};

TEST_F(Load, SlowClientsDoNotStarveAFastOne) {
    services::Options o;
    // Four slow clients are twice the workers. If each holds a worker until its 0.5 s deadline,
    // they clear in two rounds, about 1 s, far inside the fast client's 20 s read time-out.
    o.workerThreads = 2;
    o.headerDeadline = 0.5;
    start(o);
    // The slow clients live until the end of the case, so they are still trickling while the fast
    // one asks.
    std::vector<std::unique_ptr<Trickler>> slow;
    for (int i = 0; i < 4; ++i) {
        slow.push_back(std::make_unique<Trickler>(services_->port()));
        ASSERT_TRUE(slow.back()->connected());
    }
    httplib::Client fast("127.0.0.1", services_->port());
    fast.set_read_timeout(std::chrono::seconds(20));
    auto res = fast.Get("/remote-config");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
}

TEST_F(Load, ASecondServerOnAPortInUseFailsToStart) {
    start();
    services::Options o;
    o.port = services_->port();
    // A state folder of its own leaves the port as the only thing the two servers contend for.
    o.stateDir = state_ / "second";
    services::Services second(o);
    std::string error;
    EXPECT_FALSE(second.start(&error));
    EXPECT_NE(error.find("in use"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(services_->port())), std::string::npos) << error;
    // The first one serves on.
    EXPECT_EQ(client_->Get("/remote-config")->status, 200);
}

} // namespace
