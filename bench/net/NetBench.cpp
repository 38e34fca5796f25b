// 1,000 GETs against the loopback server through the session, sequentially and 16
// at a time, each against plain libcurl in the same iteration: easy-handle loops, and for
// the parallel case also one multi handle driven by one thread, as the session drives its own.
// Every side keeps its connections open between runs: the loopback server's listen backlog is
// short, so sixteen connects at once can lose a SYN and wait out its one-second retry.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <curl/curl.h>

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

// One easy handle, reused, so its connection is kept: the plain libcurl loop. The handle lives
// as long as the benchmark, as the session's connections do, so neither side pays a connect per run.
class CurlLoop {
public:
    explicit CurlLoop(const std::string& url) : easy_(easyHandle(url)) {}
    ~CurlLoop() { curl_easy_cleanup(easy_); }
    CurlLoop(const CurlLoop&) = delete;
    CurlLoop& operator=(const CurlLoop&) = delete;
    void run(int count) {
        for (int i = 0; i < count; ++i)
            if (curl_easy_perform(easy_) != CURLE_OK)
                std::abort();
    }

private:
    CURL* easy_;
};

// kParallel threads, each with its own kept handle.
class CurlThreads {
public:
    explicit CurlThreads(const std::string& url) {
        for (int t = 0; t < kParallel; ++t)
            loops_.push_back(std::make_unique<CurlLoop>(url));
    }
    void run() {
        std::vector<std::thread> threads;
        for (int t = 0; t < kParallel; ++t)
            threads.emplace_back(
                [this, t] { loops_[t]->run(kRequests / kParallel + (t < kRequests % kParallel ? 1 : 0)); });
        for (auto& th : threads)
            th.join();
    }

private:
    std::vector<std::unique_ptr<CurlLoop>> loops_;
};

// kParallel easy handles in flight on one multi handle, each reissued as it completes. The multi
// handle and its connections are kept between runs.
class CurlMulti {
public:
    explicit CurlMulti(const std::string& url) : multi_(curl_multi_init()) {
        for (int i = 0; i < kParallel; ++i)
            handles_.push_back(easyHandle(url));
    }
    ~CurlMulti() {
        for (CURL* e : handles_)
            curl_easy_cleanup(e);
        curl_multi_cleanup(multi_);
    }
    CurlMulti(const CurlMulti&) = delete;
    CurlMulti& operator=(const CurlMulti&) = delete;

    void run() {
        int started = 0, finished = 0;
        auto start = [&](CURL* e) {
            if (started++ < kRequests)
                curl_multi_add_handle(multi_, e);
        };
        for (CURL* e : handles_)
            start(e);
        while (finished < kRequests) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            bool readded = false;
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg != CURLMSG_DONE)
                    continue;
                if (msg->data.result != CURLE_OK)
                    std::abort();
                ++finished;
                CURL* e = msg->easy_handle;
                curl_multi_remove_handle(multi_, e);
                start(e);
                readded = true;
            }
            // A handle added again starts at the next perform, not at a socket event.
            if (!readded && finished < kRequests) {
                long timeout = 0;
                curl_multi_timeout(multi_, &timeout);
                curl_multi_poll(multi_, nullptr, 0, timeout < 0 || timeout > 1 ? 1 : static_cast<int>(timeout),
                                nullptr);
            }
        }
    }

private:
    CURLM* multi_;
    std::vector<CURL*> handles_;
};

// The floor of any session that runs transfers on a thread of its own: one kept easy handle on a
// multi handle driven by another thread, each request handed over with a wake-up and its end
// waited for, with nothing else done. Two thread hand-offs per request, as the session makes.
class CurlOnAThread {
public:
    explicit CurlOnAThread(const std::string& url) : multi_(curl_multi_init()), easy_(easyHandle(url)) {
        thread_ = std::thread([this] { drive(); });
    }
    ~CurlOnAThread() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
    }
    CurlOnAThread(const CurlOnAThread&) = delete;
    CurlOnAThread& operator=(const CurlOnAThread&) = delete;

    void run(int count) {
        for (int i = 0; i < count; ++i) {
            {
                std::lock_guard lock(mutex_);
                asked_ = true;
                done_ = false;
            }
            curl_multi_wakeup(multi_);
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [&] { return done_; });
        }
    }

private:
    void drive() {
        for (;;) {
            {
                std::lock_guard lock(mutex_);
                if (stop_)
                    return;
                if (asked_) {
                    asked_ = false;
                    curl_multi_add_handle(multi_, easy_);
                }
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg != CURLMSG_DONE)
                    continue;
                if (msg->data.result != CURLE_OK)
                    std::abort();
                curl_multi_remove_handle(multi_, msg->easy_handle);
                std::lock_guard lock(mutex_);
                done_ = true;
                cv_.notify_one();
            }
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    CURLM* multi_;
    CURL* easy_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool asked_ = false, done_ = false, stop_ = false;
    std::thread thread_;
};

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

// Times both sides in turns within each iteration, as bench::timeAlternately does, and reports
// the median of the iterations' ratios: on a shared machine one disturbed run would otherwise
// move the ratio of the sums.
template <typename Plain, typename Session>
void ratio(benchmark::State& state, Plain&& plain, Session&& viaSession) {
    using clock = std::chrono::steady_clock;
    std::vector<double> ratios;
    double plainSum = 0, sessionSum = 0;
    for (auto _ : state) {
        const auto t0 = clock::now();
        plain();
        const auto t1 = clock::now();
        viaSession();
        const auto t2 = clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        const double b = std::chrono::duration<double>(t2 - t1).count();
        plainSum += a;
        sessionSum += b;
        ratios.push_back(b / a);
    }
    std::sort(ratios.begin(), ratios.end());
    const double units = static_cast<double>(state.iterations()) * kRequests;
    state.counters["curl_us"] = plainSum / units * 1e6;
    state.counters["session_us"] = sessionSum / units * 1e6;
    state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters["worst"] = ratios.empty() ? 0 : ratios.back();
    // Every connection the server has seen so far, both sides and all benchmarks: kept ones stay few.
    state.counters["connections"] = static_cast<double>(server().connectionCount());
}

// Sequential session GETs against a curl baseline, both warm (their connections open).
template <typename Baseline> void sequentialAgainst(benchmark::State& state) {
    const std::string url = server().url("/item");
    auto session = benchSession(6);
    const URLRequest req = *URLRequest::fromString(url);
    Baseline baseline(url);
    baseline.run(1);
    sessionSequential(session, req);
    ratio(
        state, [&] { baseline.run(kRequests); }, [&] { sessionSequential(session, req); });
}

void BM_SequentialGets(benchmark::State& state) {
    sequentialAgainst<CurlLoop>(state);
}
BENCHMARK(BM_SequentialGets)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

// The session against the floor above, and the floor against the plain loop: what is left of
// the session's cost beyond its two hand-offs.
void BM_SequentialGetsAgainstTheHandOffFloor(benchmark::State& state) {
    sequentialAgainst<CurlOnAThread>(state);
}
BENCHMARK(BM_SequentialGetsAgainstTheHandOffFloor)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

void BM_HandOffFloorAgainstThePlainLoop(benchmark::State& state) {
    const std::string url = server().url("/item");
    CurlLoop curl(url);
    curl.run(1);
    CurlOnAThread floor(url);
    floor.run(1);
    ratio(
        state, [&] { curl.run(kRequests); }, [&] { floor.run(kRequests); });
}
BENCHMARK(BM_HandOffFloorAgainstThePlainLoop)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

// Arg: the session's connections per host (6 is the default configuration's).
void BM_ParallelGets(benchmark::State& state) {
    const std::string url = server().url("/item");
    auto session = benchSession(state.range(0));
    const URLRequest req = *URLRequest::fromString(url);
    CurlThreads curl(url);
    curl.run();
    sessionParallel(session, req);
    ratio(
        state, [&] { curl.run(); }, [&] { sessionParallel(session, req); });
}
BENCHMARK(BM_ParallelGets)->Arg(6)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

// 16 in flight through a session allowed 16 connections, against one curl multi handle.
void BM_ParallelGetsAgainstOneMultiHandle(benchmark::State& state) {
    const std::string url = server().url("/item");
    auto session = benchSession(kParallel);
    const URLRequest req = *URLRequest::fromString(url);
    CurlMulti curl(url);
    curl.run();
    sessionParallel(session, req);
    ratio(
        state, [&] { curl.run(); }, [&] { sessionParallel(session, req); });
}
BENCHMARK(BM_ParallelGetsAgainstOneMultiHandle)->Unit(benchmark::kMillisecond)->Iterations(9)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
