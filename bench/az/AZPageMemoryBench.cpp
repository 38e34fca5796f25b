// The A–Z page's resident memory over a generated index of 5,000 programmes (testing/
// GeneratedIndex.hpp, as bench_az reads it), read from /proc/self/statm: before the page opens,
// once it shows its rows, and once it has closed again. The page opens as the app opens it: its
// coordinator asks a real HTTP server (in a child process of its own, so that the server's
// buffers are not counted), the answer is decoded on the transport's thread and handed to the
// screen on the main queue, the page shows in a window and closes by leaving it. The allocator is
// set up as the program sets it up (platform::configureAllocator).
// - open_mb: what the open page holds; left_mb: what stays resident once it has closed (the worst
//   round). Aim: left_mb within 2 MB (left_x_aim at most 1).
// - heap_left_kb: the live heap left once it has closed (the records themselves all go back).
// A round that warms up the same code on a small index (the captioned list: code, the
// transport's thread) comes first and is not counted.
// Not a timed test: nothing here is measured in time.
#include <malloc.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "bench/az/AZPage.hpp"
#include "platform/core/Memory.hpp"
#include "src/ios/Screens/ShowIndexAZ/VelkShowIndexAZCoordinator.hpp"
#include "testing/GeneratedIndex.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

constexpr int kProgrammes = 5000;
// The captioned list, which warms up the same code on a small index.
constexpr int kWarmUpProgrammes = 54;
constexpr int kRounds = 5;
constexpr double kAimMB = 2.0;
const char* kAlert = R"({"id":"az-alert","title":"Programmes A-Z","message":"Every show.","status":"info"})";

int serverPort = 0;
pid_t serverProcess = 0;
std::size_t fileBytes = 0;

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double liveHeapKB() {
    const auto m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1024.0;
}

// The index and its alert from a child process, started before this one has any thread.
void startServer() {
    int ports[2];
    if (::pipe(ports) != 0)
        std::abort();
    serverProcess = ::fork();
    if (serverProcess == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        testing::LoopbackServer server;
        const auto index = testing::generatedIndex(kProgrammes);
        server.route("GET", "/v2/shows",
                     testing::ScriptedResponse::text(200, index).header("Content-Type", "application/json"));
        server.route("GET", "/v2/shows/cc",
                     testing::ScriptedResponse::text(200, testing::generatedIndex(kWarmUpProgrammes))
                         .header("Content-Type", "application/json"));
        server.route("GET", "/v2/alert/az-alert",
                     testing::ScriptedResponse::text(200, kAlert).header("Content-Type", "application/json"));
        const int port = server.port();
        if (::write(ports[1], &port, sizeof port) != sizeof port)
            std::_Exit(1);
        for (;;)
            ::pause();
    }
    ::close(ports[1]);
    if (::read(ports[0], &serverPort, sizeof serverPort) != sizeof serverPort)
        std::abort();
    ::close(ports[0]);
    fileBytes = testing::generatedIndex(kProgrammes).size();
}

void BM_AZPageMemory(benchmark::State& state) {
    azbench::AZPageApp app("velk-az-memory-bench", serverPort);
    std::shared_ptr<tovix::VelkShowIndexAZCoordinator> page;
    if (app.open(page, tovix::VelkShowIndexAZType::closedCaptions) != azbench::PageOutcome::rows) {
        state.SkipWithError("the page showed no rows");
        return;
    }
    app.close(page);
    double open = 0, worstLeft = 0, meanLeft = 0, heapLeft = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const double before = residentMB();
            const double heapBefore = liveHeapKB();
            if (app.open(page) != azbench::PageOutcome::rows) {
                state.SkipWithError("the page showed no rows");
                return;
            }
            const double shown = residentMB() - before;
            open = std::max(open, shown);
            app.close(page);
            const double left = residentMB() - before;
            std::fprintf(stderr, "round %d: %.2f MB before, %+.2f MB open, %+.2f MB closed\n", round, before,
                         shown, left);
            worstLeft = std::max(worstLeft, left);
            meanLeft += left / kRounds;
            heapLeft = std::max(heapLeft, liveHeapKB() - heapBefore);
        }
    }
    state.counters["file_kb"] = static_cast<double>(fileBytes) / 1024;
    state.counters["open_mb"] = open;
    state.counters["left_mb"] = worstLeft;
    state.counters["mean_left_mb"] = meanLeft;
    state.counters["left_x_aim"] = worstLeft / kAimMB;
    state.counters["heap_left_kb"] = heapLeft;
}
BENCHMARK(BM_AZPageMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // As the program starts (src/shell/Program.cpp).
    platform::configureAllocator();
    startServer();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ::kill(serverProcess, SIGKILL);
    ::waitpid(serverProcess, nullptr, 0);
    return 0;
}
