// velk-services as its own program (a child process) over a generated catalogue of 50,000
// programmes (bench/az/GeneratedCatalogue.hpp: the sample data with its A–Z index replaced,
// 29.9 MB once filled in), its resident memory read from /proc/<pid>/status (VmRSS; MiB here):
// - once it serves (start_mb);
// - after five A–Z answers (v2/shows, one connection), then after 50 more asked from ten
//   connections at once, so that many of the program's workers answer;
// - the same for the index narrowed to one channel (v2/shows?channel=tovix1, as a child's profile
//   asks; every generated programme is of that channel, so it is the largest narrowed answer).
// Aim: after the 50, resident memory within two answers' size of what it was after the first five
// (plain_x_aim, narrowed_x_aim at most 1). And the narrowed index answered within twice the plain
// one's time (the median of rounds asked in turn on one connection; narrowed_x_plain at most 2);
// narrowed_first_ms is the first narrowed answer, which reads the index for all later ones.
// A verdict line says which held. A phase whose program grows past kMemoryCapMB is stopped there
// (the machine is shared): its figure is then that of the answers it got.
// Not a timed test: it runs by hand (bench/run), in Release.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "bench/az/GeneratedCatalogue.hpp"

extern "C" char** environ;

namespace {

constexpr int kProgrammes = 50000;
constexpr int kFirst = 5;
constexpr int kAnswers = 50;
constexpr int kConnections = 10;
constexpr int kTimedRounds = 7;
constexpr double kMemoryCapMB = 3000;
const char* const kPlain = "/v2/shows";
const char* const kNarrowed = "/v2/shows?channel=tovix1";

// The program on a port of its own, until destroyed.
class Program {
public:
    Program(const std::filesystem::path& data, const std::filesystem::path& state) {
        int out[2];
        if (::pipe(out) != 0)
            return;
        std::vector<std::string> args = {VELK_SERVICES_PROGRAM, "--port", "0", "--data", data.string(),
                                         "--state", state.string()};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        // Its log of every request.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // It prints its base URL once it serves: "http://127.0.0.1:<port>".
        std::string line;
        char c = 0;
        while (pid_ > 0 && ::read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        ::close(out[0]);
        const auto colon = line.rfind(':');
        if (colon != std::string::npos && line.rfind("http://", 0) == 0)
            port_ = std::atoi(line.c_str() + colon + 1);
    }
    ~Program() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    int port() const { return port_; }

    double residentMB() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("VmRSS:", 0) == 0)
                return std::atof(line.c_str() + 6) / 1024.0;
        return -1;
    }

    // Once the answers just written are gone: a worker frees an answer only after its last byte
    // went out, which its client may already have read. Read again every 100 ms until two readings
    // are within 0.5 MiB (at most 5 s).
    double settledMB() const {
        double last = residentMB();
        for (int i = 0; i < 50; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const double now = residentMB();
            if (std::abs(now - last) < 0.5)
                return now;
            last = now;
        }
        return last;
    }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<httplib::Client> clientOf(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_read_timeout(std::chrono::seconds(300));
    client->set_keep_alive(true);
    return client;
}

// The answer's size, or none when it did not come whole.
std::optional<std::size_t> ask(httplib::Client& client, const char* path) {
    auto res = client.Get(path);
    if (!res || res->status != 200 || res->body.empty() || res->body.find("${SERVICES}") != std::string::npos)
        return std::nullopt;
    return res->body.size();
}

struct Phase {
    double firstMB = 0;
    double afterMB = 0;
    double answerMB = 0;
    // The first answer's time (for the narrowed index: with the index made ready).
    double firstMs = 0;
    int answered = 0;
    bool failed = false;
};

// Five answers on one connection, then kAnswers from kConnections at once, stopped early when
// the program grows past the cap.
Phase measure(const Program& program, const char* path) {
    Phase phase;
    auto client = clientOf(program.port());
    for (int i = 0; i < kFirst; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto size = ask(*client, path);
        if (!size)
            return phase.failed = true, phase;
        if (i == 0)
            phase.firstMs = msSince(t0);
        phase.answerMB = static_cast<double>(*size) / (1024.0 * 1024.0);
    }
    phase.firstMB = program.settledMB();
    std::atomic<int> next{0};
    std::atomic<int> answered{0};
    std::atomic<bool> failed{false};
    std::atomic<bool> capped{false};
    std::vector<std::thread> connections;
    for (int c = 0; c < kConnections; ++c)
        connections.emplace_back([&] {
            auto own = clientOf(program.port());
            while (!failed && !capped && next++ < kAnswers) {
                if (!ask(*own, path))
                    failed = true;
                else
                    ++answered;
                if (program.residentMB() > kMemoryCapMB)
                    capped = true;
            }
        });
    for (auto& connection : connections)
        connection.join();
    phase.afterMB = program.settledMB();
    phase.answered = answered;
    phase.failed = failed;
    if (capped)
        std::fprintf(stderr, "%s: stopped past %.0f MiB after %d answers\n", path, kMemoryCapMB, phase.answered);
    return phase;
}

// The median time of an answer to each path, asked in turn on one connection.
std::pair<double, double> medianTimes(const Program& program) {
    auto client = clientOf(program.port());
    std::vector<double> plain, narrowed;
    for (int round = 0; round < kTimedRounds; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        if (!ask(*client, kPlain))
            return {-1, -1};
        plain.push_back(msSince(t0));
        t0 = std::chrono::steady_clock::now();
        if (!ask(*client, kNarrowed))
            return {-1, -1};
        narrowed.push_back(msSince(t0));
    }
    std::sort(plain.begin(), plain.end());
    std::sort(narrowed.begin(), narrowed.end());
    return {plain[plain.size() / 2], narrowed[narrowed.size() / 2]};
}

void BM_ServicesProgramMemory(benchmark::State& state) {
    azbench::GeneratedCatalogue data("velk-services-memory", kProgrammes);
    const auto stateDir = std::filesystem::path(data.path().string() + "-state");
    for (auto _ : state) {
        Program program(data.path(), stateDir);
        if (program.port() <= 0) {
            state.SkipWithError("velk-services did not start");
            break;
        }
        const double start = program.settledMB();
        const auto plain = measure(program, kPlain);
        const auto narrowed = plain.failed ? Phase{} : measure(program, kNarrowed);
        if (plain.failed || narrowed.failed) {
            state.SkipWithError("an index was not answered, or not filled in");
            break;
        }
        const auto [plainMs, narrowedMs] = medianTimes(program);
        const double plainGrowth = plain.afterMB - plain.firstMB;
        const double narrowedGrowth = narrowed.afterMB - narrowed.firstMB;
        const double plainAim = 2 * plain.answerMB;
        const double narrowedAim = 2 * narrowed.answerMB;
        state.counters["start_mb"] = start;
        state.counters["answer_mb"] = plain.answerMB;
        state.counters["plain_first5_mb"] = plain.firstMB;
        state.counters["plain_after_mb"] = plain.afterMB;
        state.counters["plain_answers"] = plain.answered;
        state.counters["plain_x_aim"] = plainGrowth / plainAim;
        state.counters["narrowed_mb"] = narrowed.answerMB;
        state.counters["narrowed_first5_mb"] = narrowed.firstMB;
        state.counters["narrowed_after_mb"] = narrowed.afterMB;
        state.counters["narrowed_answers"] = narrowed.answered;
        state.counters["narrowed_x_aim"] = narrowedGrowth / narrowedAim;
        state.counters["plain_ms"] = plainMs;
        state.counters["narrowed_ms"] = narrowedMs;
        state.counters["narrowed_x_plain"] = narrowedMs / plainMs;
        state.counters["narrowed_first_ms"] = narrowed.firstMs;
        const bool memoryHeld = plain.answered == kAnswers && narrowed.answered == kAnswers &&
                                plainGrowth <= plainAim && narrowedGrowth <= narrowedAim;
        const bool timeHeld = plainMs > 0 && narrowedMs <= 2 * plainMs;
        std::printf("velk-services over %d programmes: %.1f MiB at the start; v2/shows (%.1f MiB) %.1f MiB after %d, "
                    "%.1f MiB after %d more (%+.1f MiB, aim %.1f MiB); narrowed (%.1f MiB) %.1f MiB after %d, %.1f MiB "
                    "after %d more (%+.1f MiB, aim %.1f MiB); median %.1f ms plain, %.1f ms narrowed (%.2fx, aim 2x), "
                    "the first narrowed %.1f ms\n",
                    kProgrammes, start, plain.answerMB, plain.firstMB, kFirst, plain.afterMB, plain.answered,
                    plainGrowth, plainAim, narrowed.answerMB, narrowed.firstMB, kFirst, narrowed.afterMB,
                    narrowed.answered, narrowedGrowth, narrowedAim, plainMs, narrowedMs, narrowedMs / plainMs,
                    narrowed.firstMs);
        std::printf("verdict: memory %s, narrowed time %s\n", memoryHeld ? "PASS" : "FAIL", timeHeld ? "PASS" : "FAIL");
    }
    std::error_code ec;
    std::filesystem::remove_all(stateDir, ec);
}
BENCHMARK(BM_ServicesProgramMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
