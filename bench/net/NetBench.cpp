// 1,000 GETs against the loopback server through the session, sequentially and 16
// at a time, each against plain libcurl in the same iteration: easy-handle loops, and for
// the parallel case also one multi handle driven by one thread, as the session drives its own.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include "bench/AlternatingTimer.hpp"
#include "platform/net/URLSession.hpp"
#include "testing/LoopbackServer.hpp"

using namespace platform;
using namespace platform::net;

namespace {

constexpr int kRequests = 1000;
constexpr int kParallel = 16;

testing::LoopbackServer& server() {
    static auto* s = [] {
        auto* srv = new testing::LoopbackServer();
        testing::ScriptedResponse r = testing::ScriptedResponse::text(200, std::string(512, 'b'));
        r.header("Content-Type", "application/octet-stream");
        srv->route("GET", "/item", r);
        return srv;
    }();
    return *s;
}

std::size_t discard(char*, std::size_t size, std::size_t n, void*) {
    return size * n;
}

// Every libcurl baseline asks with the same options, so the loops differ only in how they drive it.
CURL* easyHandle(const std::string& url) {
    CURL* e = curl_easy_init();
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &discard);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
    return e;
}

// One easy handle, reused, so its connection is kept: the plain libcurl loop.
void curlLoop(int count, const std::string& url) {
    CURL* e = easyHandle(url);
    for (int i = 0; i < count; ++i)
        if (curl_easy_perform(e) != CURLE_OK)
            std::abort();
    curl_easy_cleanup(e);
}

void curlParallel(const std::string& url) {
    std::vector<std::thread> threads;
    for (int t = 0; t < kParallel; ++t)
        threads.emplace_back(
            [&, t] { curlLoop(kRequests / kParallel + (t < kRequests % kParallel ? 1 : 0), url); });
    for (auto& th : threads)
        th.join();
}

// kParallel easy handles in flight on one multi handle, each reissued as it completes.
void curlMulti(const std::string& url) {
    CURLM* m = curl_multi_init();
    std::vector<CURL*> handles;
    int started = 0, finished = 0;
    auto start = [&](CURL* e) {
        curl_multi_remove_handle(m, e);
        if (started++ < kRequests)
            curl_multi_add_handle(m, e);
    };
    for (int i = 0; i < kParallel; ++i) {
        CURL* e = easyHandle(url);
        handles.push_back(e);
        start(e);
    }
    while (finished < kRequests) {
        int running = 0;
        curl_multi_perform(m, &running);
        bool readded = false;
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            if (msg->data.result != CURLE_OK)
                std::abort();
            ++finished;
            start(msg->easy_handle);
            readded = true;
        }
        // A handle added again starts at the next perform, not at a socket event.
        if (!readded && finished < kRequests) {
            long timeout = 0;
            curl_multi_timeout(m, &timeout);
            curl_multi_poll(m, nullptr, 0, timeout < 0 || timeout > 1 ? 1 : static_cast<int>(timeout),
                            nullptr);
        }
    }
    for (CURL* e : handles) {
        curl_multi_remove_handle(m, e);
        curl_easy_cleanup(e);
    }
    curl_multi_cleanup(m);
}

struct Latch {
    std::mutex m;
    std::condition_variable cv;
    int left = 0;
    void countDown() {
        std::lock_guard l(m);
        if (--left == 0)
            cv.notify_all();
    }
    void wait() {
        std::unique_lock l(m);
        cv.wait(l, [&] { return left == 0; });
    }
};

void sessionSequential(const std::shared_ptr<URLSession>& session, const URLRequest& req) {
    for (int i = 0; i < kRequests; ++i) {
        Latch done;
        done.left = 1;
        session
            ->dataTask(req,
                       [&](auto data, auto, auto error) {
                           if (error || !data)
                               std::abort();
                           done.countDown();
                       })
            ->resume();
        done.wait();
    }
}

// Keeps kParallel requests in flight until kRequests have been answered.
void sessionParallel(const std::shared_ptr<URLSession>& session, const URLRequest& req) {
    Latch done;
    done.left = kRequests;
    std::atomic<int> started{0};
    std::function<void()> next = [&] {
        if (started.fetch_add(1) >= kRequests)
            return;
        session
            ->dataTask(req,
                       [&](auto data, auto, auto error) {
                           if (error || !data)
                               std::abort();
                           next();
                           done.countDown();
                       })
            ->resume();
    };
    for (int i = 0; i < kParallel; ++i)
        next();
    done.wait();
}

std::shared_ptr<URLSession> benchSession(long connectionsPerHost) {
    auto config = URLSessionConfiguration::ephemeral();
    config.httpMaximumConnectionsPerHost = connectionsPerHost;
    return URLSession::create(config);
}

template <typename Plain, typename Session>
void ratio(benchmark::State& state, Plain&& plain, Session&& viaSession) {
    const auto t = bench::timeAlternately(state, kRequests, plain, viaSession);
    state.counters["curl_us"] = t.baselineSeconds * 1e6;
    state.counters["session_us"] = t.measuredSeconds * 1e6;
    state.counters["ratio"] = t.ratio();
}

void BM_SequentialGets(benchmark::State& state) {
    const std::string url = server().url("/item");
    auto session = benchSession(6);
    const URLRequest req = *URLRequest::fromString(url);
    sessionSequential(session, req); // warm: connection open
    ratio(
        state, [&] { curlLoop(kRequests, url); }, [&] { sessionSequential(session, req); });
}
BENCHMARK(BM_SequentialGets)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Arg: the session's connections per host (6 is the default configuration's).
void BM_ParallelGets(benchmark::State& state) {
    const std::string url = server().url("/item");
    auto session = benchSession(state.range(0));
    const URLRequest req = *URLRequest::fromString(url);
    sessionParallel(session, req);
    ratio(
        state, [&] { curlParallel(url); }, [&] { sessionParallel(session, req); });
}
BENCHMARK(BM_ParallelGets)->Arg(6)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// 16 in flight through a session allowed 16 connections, against one curl multi handle.
void BM_ParallelGetsAgainstOneMultiHandle(benchmark::State& state) {
    const std::string url = server().url("/item");
    auto session = benchSession(kParallel);
    const URLRequest req = *URLRequest::fromString(url);
    sessionParallel(session, req);
    curlMulti(url);
    ratio(
        state, [&] { curlMulti(url); }, [&] { sessionParallel(session, req); });
}
BENCHMARK(BM_ParallelGetsAgainstOneMultiHandle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
