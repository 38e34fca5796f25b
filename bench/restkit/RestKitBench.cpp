// Load-and-decode of a 200 KB recommendations answer from the loopback server through
// Resource::load, against fetching the same bytes with the bare session and parsing them
// with nlohmann, in the same iteration.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "platform/dispatch/RunLoop.hpp"
#include "restkit/src/Core/NetworkURLSession.hpp"
#include "restkit/src/Core/PlatformNetworkSession.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/recs/RecsContext.hpp"
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/recs/V3/RecsModuleURIV3.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

// Times one POST over three routes: a plain curl handle, the bare session and the resource. The
// resource is built first, since the request that the other two routes send is taken from its
// transport. Each route makes its loads strictly one after another, and both session routes are
// warmed before timing starts. Clock readings between the routes feed three running sums, which
// end up as per-load microseconds in the counters. A failed load aborts the process, so no figures
// come from a broken run.
constexpr int kLoads = 50;
constexpr std::size_t kAnswerBytes = 200 * 1024;

// The size is checked before each entry, so the body ends slightly above 204,800 bytes. The text
// is the same on every call, which lets the byte counter call this again for the size.
std::string answer() {
    std::string body = R"({"moduleid":"m1","variantid":"v1","label":"More like this","recommendations":[)";
    for (int i = 0; body.size() < kAnswerBytes; ++i) {
        if (i)
            body += ",";
        // For i = 18 the rid ends in ZW100018 and the recipeid is recipe-1, since 18 % 17 = 1.
        body += R"({"rid":"tovix:program:ZW)" + std::to_string(100000 + i) + R"(","recipeid":"recipe-)" +
                std::to_string(i % 17) + R"("})";
    }
    body += "]}";
    return body;
}

// Built on the first call and never deleted, so it keeps answering until the process ends. The
// route is in place before a caller gets the reference.
testing::LoopbackServer& server() {
    static auto* s = [] {
        auto* srv = new testing::LoopbackServer();
        auto r = testing::ScriptedResponse::text(200, answer());
        // Not a JSON type: the test server would compress it for every request (the session asks
        // for gzip and br), and its compression would then be what both paths measure.
        r.header("Content-Type", "application/octet-stream");
        srv->route("POST", "/api/v3/recommendation/m1", r);
        return srv;
    }();
    return *s;
}

class BenchContext : public restkit::RecsContext {
public:
    restkit::URL baseURL() const override { return *platform::Url::parse(server().baseURL()); }
    std::string apiKey() const override { return "bench-key"; }
};

struct Latch {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    // Notifies with the lock held because the latch lives on the waiter's stack: wait() cannot
    // return, and cv cannot be destroyed, until notify_all has finished.
    void open() {
        std::lock_guard l(m);
        done = true;
        cv.notify_all();
    }
    void wait() {
        std::unique_lock l(m);
        // The predicate covers spurious wake-ups and a handler that finished before the wait
        // began.
        cv.wait(l, [&] { return done; });
    }
};

// The module id "m1" has to match the last part of the path routed in server().
restkit::Resource<restkit::RecommendationModuleV3> makeResource() {
    restkit::RecsModuleURIV3 uri(
        "m1", restkit::RecsRequest(50, "u", restkit::RecsUserType::userID, {}, {}, {}, {}, {}, {}));
    return *restkit::Resource<restkit::RecommendationModuleV3>::create(uri, BenchContext());
}

void throughResource(const restkit::Resource<restkit::RecommendationModuleV3>& resource) {
    for (int i = 0; i < kLoads; ++i) {
        Latch latch;
        std::size_t count = 0;
        resource.load([&](platform::Result<restkit::RecommendationModuleV3, restkit::LoaderError> r) {
            if (r.isFailure())
                std::abort();
            // Written before the latch opens, so the waiting thread sees the count once wait()
            // returns.
            count = r.value().recommendations.size();
            latch.open();
        });
        latch.wait();
        benchmark::DoNotOptimize(count);
    }
}

void throughBareSession(const std::shared_ptr<platform::net::URLSession>& session,
                        const platform::net::URLRequest& request) {
    for (int i = 0; i < kLoads; ++i) {
        Latch latch;
        std::size_t count = 0;
        session
            ->dataTask(request,
                       [&](auto data, auto, auto error) {
                           if (error || !data)
                               std::abort();
                           // Parsed inside the handler, before the latch opens, so that decoding
                           // counts towards this route's time too.
                           auto json = nlohmann::json::parse(data->view());
                           count = json["recommendations"].size();
                           latch.open();
                       })
            ->resume();
        latch.wait();
        benchmark::DoNotOptimize(count);
    }
}

// curl may deliver a body in several pieces, hence the append. Returning fewer bytes than were
// offered would make the transfer fail.
std::size_t collect(char* data, std::size_t size, std::size_t n, void* out) {
    static_cast<std::string*>(out)->append(data, size * n);
    return size * n;
}

// For reading the figures: the same POST with one reused libcurl easy handle, no session.
void throughPlainCurl(const platform::net::URLRequest& request) {
    CURL* e = curl_easy_init();
    const std::string url = request.urlString();
    const std::string body = request.httpBody->toString();
    std::string received;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // curl keeps this pointer without copying, so body must outlive the transfers. With no size
    // set, the length is taken up to the first zero byte.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    for (int i = 0; i < kLoads; ++i) {
        // collect only appends; without this, the second parse would meet two documents in a row
        // and throw.
        received.clear();
        if (curl_easy_perform(e) != CURLE_OK)
            std::abort();
        benchmark::DoNotOptimize(nlohmann::json::parse(received)["recommendations"].size());
    }
    curl_easy_cleanup(e);
}

void BM_LoadAndDecodeRecommendations(benchmark::State& state) {
    auto resource = makeResource();
    auto transport = std::dynamic_pointer_cast<restkit::NetworkServiceble>(resource.loader()->service());
    const platform::net::URLRequest request = transport->urlRequest; // the very same request
    auto session = std::dynamic_pointer_cast<restkit::PlatformNetworkSession>(
                       restkit::NetworkURLSession::sharedInstance().urlSesion)
                       ->urlSession();
    throughResource(resource); // warm: connection open
    throughBareSession(session, request);

    using clock = std::chrono::steady_clock;
    clock::duration bare{}, kit{}, plain{};
    for (auto _ : state) {
        const auto tc = clock::now();
        throughPlainCurl(request);
        // Ends the curl interval and starts the bare one, so nothing falls between the two.
        const auto t0 = clock::now();
        plain += t0 - tc;
        throughBareSession(session, request);
        const auto t1 = clock::now();
        throughResource(resource);
        const auto t2 = clock::now();
        bare += t1 - t0;
        kit += t2 - t1;
        // Runs after t2, so the drain stays out of all three sums.
        platform::dispatch::RunLoop::main().runUntilIdle(); // the activity count's posts
    }
    // Ten iterations of 50 loads give n = 500; a sum of one second would then read as 2000
    // microseconds per load.
    const double n = static_cast<double>(state.iterations()) * kLoads;
    const double bareUs = std::chrono::duration<double, std::micro>(bare).count() / n;
    const double kitUs = std::chrono::duration<double, std::micro>(kit).count() / n;
    state.counters["bytes"] = static_cast<double>(answer().size());
    state.counters["curl_us"] = std::chrono::duration<double, std::micro>(plain).count() / n;
    state.counters["bare_us"] = bareUs;
    state.counters["resource_us"] = kitUs;
    state.counters["ratio"] = bareUs > 0 ? kitUs / bareUs : 0;
}
// Real time is used because the benchmark thread spends the session loads blocked on a latch,
// which its CPU time would miss.
BENCHMARK(BM_LoadAndDecodeRecommendations)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
