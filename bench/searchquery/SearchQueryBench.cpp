// One query of the services' hosted search, asked over HTTP on 127.0.0.1 as the app asks it, over
// generated data folders of 5,000 and 50,000 programmes (testing/GeneratedCatalogue.hpp), once the
// index is built (bench/searchindex times the build):
// - query_us: from the request sent to the whole answer read (20 hits a page at most);
//   hits: the query's nbHits. Rows: a word a single programme holds, a word a tenth hold with
//   another every record holds, a word every record holds under the app's programme facet, the
//   empty query under a facet (every record is a candidate), and a word no record holds.
// - cpu_us: the processor time of the process (client and server) per query.
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "platform/json/Decoder.hpp"
#include "services/src/SearchService.hpp"
#include "testing/GeneratedCatalogue.hpp"

namespace {

namespace fs = std::filesystem;

double processCpuUs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

struct Query {
    const char* name;
    std::string body;
};

const Query kQueries[] = {
    {"one programme's word", R"~({"query": "harbour-1234"})~"},
    {"a tenth's word and everyone's", R"~({"query": "lantern3 harbour"})~"},
    {"everyone's word, programmes", R"~({"query": "harbour", "filters": "(docType:\"Program\")"})~"},
    {"no words, a facet", R"~({"query": "", "filters": "(docType:\"Program\") AND (captions:\"true\")"})~"},
    {"nobody's word", R"~({"query": "zzqx"})~"},
};

// A generated folder with the search service's server over it, kept for the run.
class Served {
public:
    explicit Served(int programmes)
        : dir_(fs::temp_directory_path() / fmt::format("velk-search-query-{}-{}", programmes, ::getpid())) {
        fs::remove_all(dir_);
        testing::GeneratedCatalogue::writeTo(dir_, programmes);
        search_ = std::make_unique<services::SearchService>(dir_ / "catalogue");
        // Each request's head and body go out at once, as the app's client sends them.
        server_.set_tcp_nodelay(true);
        search_->mount(server_, [this] { return fmt::format("http://127.0.0.1:{}", port_); });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        benchmark::DoNotOptimize(search_->recordCount());
    }
    ~Served() {
        server_.stop();
        thread_.join();
        search_.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    int port() const { return port_; }

    static Served& of(int programmes) {
        static std::map<int, std::unique_ptr<Served>> all;
        auto& served = all[programmes];
        if (!served)
            served = std::make_unique<Served>(programmes);
        return *served;
    }

private:
    fs::path dir_;
    httplib::Server server_;
    std::unique_ptr<services::SearchService> search_;
    int port_ = 0;
    std::thread thread_;
};

void BM_SearchQuery(benchmark::State& state) {
    const int programmes = static_cast<int>(state.range(0));
    const auto& query = kQueries[state.range(1)];
    state.SetLabel(query.name);
    auto& served = Served::of(programmes);
    httplib::Client client("127.0.0.1", served.port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    const httplib::Headers keys{{"X-Search-Application-Id", "APPID00001"}, {"X-Search-API-Key", "key"}};
    const auto path = std::string("/1/indexes/") + services::SearchService::kIndexName + "/query";
    double hits = 0;
    auto ask = [&] {
        auto res = client.Post(path, keys, query.body, "application/json");
        if (!res || res->status != 200) {
            state.SkipWithError("the query was not answered");
            return false;
        }
        auto parsed = platform::json::parseAnyValue(res->body);
        if (parsed && parsed.value().mapPtr())
            hits = static_cast<double>((*parsed.value().mapPtr())["nbHits"].asInt().value_or(-1));
        return true;
    };
    if (!ask())
        return;
    double took = 0;
    const double cpu0 = processCpuUs();
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!ask())
            return;
        took += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["query_us"] = took / n;
    state.counters["cpu_us"] = (processCpuUs() - cpu0) / n;
    state.counters["hits"] = hits;
}
BENCHMARK(BM_SearchQuery)
    ->ArgsProduct({{5000, 50000}, {0, 1, 2, 3, 4}})
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
