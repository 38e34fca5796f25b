// Start-up of the main job (the device shell's program in real time, its services in-process)
// against the services' own handling times for the requests it makes, in one run. Each launch
// is a process of its own, as on the device (the app's stores are made once per process): this
// program runs itself once per launch with a fresh state folder, and each launch reports
//   services: from the program's start until the services serve (their own start-up),
//   first screen: from the app's launch (services serving) until the shell shows the screen,
//   drawn: from the same start until the end of the last main-queue turn before that (the
//           screen shown has looked so since then; the shell prints it once the app has been
//           idle for its quiet spell),
//   first request: from the same start until the services began handling the app's first request
//           (the app's own work before it asks for anything), the main thread's processor
//           time in it (what the launch costs whatever else the machine runs) and, of the time,
//           the shell's set-up before it made the app (pointing the app's settings at the services),
//   answer to drawn: from the last answer the services sent before the screen was drawn until
//           it was drawn (the app's own work after its last answer),
//   process start to first request: from the moment the bench asked for the launch's process
//           until the services began handling the app's first request, as seen from outside
//           (the process made, the dynamic loader, the static constructors and the launch),
//           less the in-process services' own start, which a device does not run; of that the
//           time before `main` and, within it, the time before the program's own first
//           constructor (the loader and the shared libraries),
//   main job: the whole program, stop included,
//   server: the sum of the services' handling times (timed inside their request handling)
//           for the requests that reached them before the first screen was shown.
//   server busy: the wall time during which at least one of those requests was being handled
//           (requests in parallel count once).
// The ratios are first screen / server (the goal), main job / server, and first screen / server
// busy (what the app adds to the services' own time); each is the median of the launches' own.
// The launch to the first request and the process start to the first request are also printed
// against their aims (5 ms and 15 ms).
// Signed out the first screen is the login prompt; signed in (the family account's adult, signed
// in by an untimed launch before on the same state folder) it is what that viewer comes back to.
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/dispatch/RunLoop.hpp"
#include "platform/ui/Application.hpp"
#include "services/src/Services.hpp"
#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "testing/ChildProcess.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The end of the latest main-queue turn: the screen changes only in those turns, so at the first
// print the screen has looked as printed since then.
Clock::time_point lastTurnEnd{};
// When the shell asked for the app's delegate: what came before since the services served is
// the shell's own set-up (pointing the app's settings at the services).
Clock::time_point appMade{};
// When this process's own first constructor ran (the loader and the shared libraries done) and
// when `main` began: the parent, which knows when it asked for the process, times both.
Clock::time_point firstConstructor{};
Clock::time_point mainBegan{};
__attribute__((constructor(101))) void noteFirstConstructor() {
    firstConstructor = Clock::now();
}

// A steady-clock moment as a number another process on this machine reads the same.
long long ticks(Clock::time_point t) {
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count());
}

// Keeps what the shell prints and the moment it first printed: the first screen, and when the
// app last changed it before.
class FirstWrite final : public std::streambuf {
public:
    std::string text;
    Clock::time_point first{};
    Clock::time_point drawn{};

protected:
    int overflow(int c) override {
        note();
        if (c != traits_type::eof())
            text.push_back(static_cast<char>(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        note();
        text.append(s, static_cast<std::size_t>(n));
        return n;
    }

private:
    void note() {
        if (first == Clock::time_point{}) {
            first = Clock::now();
            drawn = lastTurnEnd;
        }
    }
};

struct Request {
    Clock::time_point done;
    std::string line;
    double handlingMs = 0;
    // The main thread's processor time when the services had handled it.
    double mainCpuMs = 0;
};

// A thread's processor time so far, read from any thread.
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Launch {
    double servicesMs = 0, firstScreenMs = 0, drawnMs = 0, mainJobMs = 0, serverMs = 0, busyMs = 0;
    double firstRequestMs = 0, answerToDrawnMs = 0, shellSetUpMs = 0;
    // The main thread's processor time from the launch to the first request: what the launch
    // itself costs, whatever else the machine runs.
    double firstRequestCpuMs = 0;
    int requests = 0;
    // Steady-clock moments of the launch's process (nanoseconds); the parent subtracts its own
    // moment of asking for the process.
    long long constructedAt = 0, mainAt = 0, firstRequestAt = 0;
    double processToFirstRequestMs = 0, beforeMainMs = 0, loaderMs = 0;
};

// The wall time during which at least one of the requests was being handled.
double busyTime(std::vector<std::pair<Clock::time_point, Clock::time_point>> spans) {
    std::sort(spans.begin(), spans.end());
    double total = 0;
    Clock::time_point reached{};
    for (const auto& [from, to] : spans) {
        const auto start = std::max(from, reached);
        if (to > start)
            total += ms(to - start);
        reached = std::max(reached, to);
    }
    return total;
}

// One launch in this process; writes its figures to `report` and, with `verbose`, the
// requests and the first screen to standard error.
int launchOnce(const std::filesystem::path& state, const std::filesystem::path& report, bool verbose,
               const std::string& commands) {
    shell::registerDelegateMaker([] {
        appMade = Clock::now();
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    std::mutex mutex;
    std::vector<Request> requests;
    Clock::time_point serving{};
    clockid_t mainCpu{};
    pthread_getcpuclockid(pthread_self(), &mainCpu);
    double cpuAtServing = 0;
    shell::ProgramHooks hooks;
    hooks.configureServices = [&](services::Options& o) {
        o.timing = [&](const services::RequestTiming& t) {
            std::lock_guard lock(mutex);
            requests.push_back({Clock::now(), t.method + " " + t.path + " " + std::to_string(t.status),
                                std::chrono::duration<double, std::milli>(t.handling).count(), cpuMs(mainCpu)});
        };
    };
    hooks.onServices = [&](const std::string&) {
        serving = Clock::now();
        cpuAtServing = cpuMs(mainCpu);
    };
    shell::ProgramOptions options;
    options.state = state;
    // Without commands: the launch, its first screen, then the stop.
    std::istringstream script(commands);
    FirstWrite screen;
    platform::dispatch::RunLoop::main().addTurnEndObserver([] {
        // This observer can run before the toolkit's layout pass of the same turn end: the
        // window is laid out first, so that the last turn's layout counts in the screen drawn.
        if (auto window = platform::ui::Application::shared()->keyWindow())
            window->layoutIfNeeded();
        lastTurnEnd = Clock::now();
    });
    std::ostream out(&screen);
    std::ostringstream err;
    const auto began = Clock::now();
    const int status = shell::runProgram(options, script, out, err, hooks);
    const auto ended = Clock::now();
    if (status != 0 || screen.first == Clock::time_point{}) {
        std::cerr << "launch failed (" << status << "): " << err.str() << "\n";
        return 1;
    }
    Launch l;
    l.servicesMs = ms(serving - began);
    l.firstScreenMs = ms(screen.first - serving);
    l.drawnMs = ms(screen.drawn - serving);
    l.mainJobMs = ms(ended - began);
    std::lock_guard lock(mutex);
    std::vector<std::pair<Clock::time_point, Clock::time_point>> spans;
    std::optional<Clock::time_point> firstBegan;
    for (const auto& r : requests)
        if (r.done <= screen.first) {
            l.serverMs += r.handlingMs;
            ++l.requests;
            const auto began = r.done - std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double, std::milli>(r.handlingMs));
            spans.emplace_back(began, r.done);
            if (!firstBegan || began < *firstBegan) {
                firstBegan = began;
                l.firstRequestCpuMs = r.mainCpuMs - cpuAtServing;
            }
        }
    l.busyMs = busyTime(spans);
    l.shellSetUpMs = ms(appMade - serving);
    if (!spans.empty()) {
        const auto firstRequest = std::min_element(spans.begin(), spans.end())->first;
        l.firstRequestMs = ms(firstRequest - serving);
        l.firstRequestAt = ticks(firstRequest);
        Clock::time_point lastAnswer = spans.front().second;
        for (const auto& span : spans)
            if (span.second <= screen.drawn)
                lastAnswer = std::max(lastAnswer, span.second);
        l.answerToDrawnMs = ms(screen.drawn - lastAnswer);
    }
    if (verbose) {
        std::fprintf(stderr, "  services serving at %.1f ms; first screen drawn at +%.1f ms, printed at +%.1f ms\n",
                     l.servicesMs, l.drawnMs, l.firstScreenMs);
        for (const auto& r : requests)
            std::fprintf(stderr, "  %s+%7.1f .. +%7.1f ms  %s\n", r.done <= screen.first ? "" : "(later) ",
                         ms(r.done - serving) - r.handlingMs, ms(r.done - serving), r.line.c_str());
        std::cerr << screen.text.substr(0, screen.text.find("\n\n")) << "\n";
    }
    std::ofstream(report) << l.servicesMs << " " << l.firstScreenMs << " " << l.drawnMs << " " << l.mainJobMs << " " << l.serverMs
                          << " " << l.busyMs << " " << l.requests << " " << l.firstRequestMs << " "
                          << l.answerToDrawnMs << " " << l.shellSetUpMs << " " << ticks(firstConstructor) << " "
                          << ticks(mainBegan) << " " << l.firstRequestAt << " " << l.firstRequestCpuMs << "\n";
    return 0;
}

bool runChild(const std::string& self, const std::filesystem::path& state, const std::filesystem::path& report,
              bool verbose, Launch& l, const char* mode = "--once") {
    std::vector<std::string> args = {self, mode, state.string(), report.string()};
    if (verbose)
        args.push_back("--verbose");
    const auto asked = ticks(Clock::now());
    const auto child = testing::runChild(args, std::nullopt,
                                         verbose ? std::nullopt : std::optional<std::filesystem::path>(""));
    std::ifstream in(report);
    if (child.status != 0 ||
        !(in >> l.servicesMs >> l.firstScreenMs >> l.drawnMs >> l.mainJobMs >> l.serverMs >> l.busyMs >> l.requests >>
          l.firstRequestMs >> l.answerToDrawnMs >> l.shellSetUpMs >> l.constructedAt >> l.mainAt >> l.firstRequestAt >>
          l.firstRequestCpuMs))
        return false;
    const auto since = [asked](long long at) { return static_cast<double>(at - asked) / 1e6; };
    l.processToFirstRequestMs = since(l.firstRequestAt) - l.servicesMs;
    l.beforeMainMs = since(l.mainAt);
    l.loaderMs = since(l.constructedAt);
    return true;
}

// Signs the family account's adult in on the hosted account page and picks the profile, so that
// the next launch on the same state folder starts signed in.
const char* const kSignIn = "tap log-in-to-watch\ntype page.e-mail family@example.org\ntype page.password sample-family\ntap page.continue\ntap fran-avatar-2-image\n";

// The aims for the app's own start: from the launch, and from the process's start, to the
// app's first request.
constexpr double kLaunchAimMs = 5;
constexpr double kProcessAimMs = 15;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    mainBegan = Clock::now();
    const bool verboseChild = argc >= 5 && std::strcmp(argv[4], "--verbose") == 0;
    if (argc >= 4 && std::strcmp(argv[1], "--once") == 0)
        return launchOnce(argv[2], argv[3], verboseChild, "");
    if (argc >= 4 && std::strcmp(argv[1], "--sign-in") == 0)
        return launchOnce(argv[2], argv[3], verboseChild, kSignIn);
    int launches = 9;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else if (std::strncmp(argv[i], "--launches=", 11) == 0)
            launches = std::max(1, std::atoi(argv[i] + 11));
    }
    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    const auto root = std::filesystem::temp_directory_path() / ("bench-startup-" + std::to_string(getpid()));
    int status = 0;
    for (const bool signedIn : {false, true}) {
        std::vector<double> services, firstScreen, drawn, mainJob, server, busy, firstRatio, drawnRatio, jobRatio,
            busyRatio, firstRequest, answerToDrawn, shellSetUp, processToFirstRequest, beforeMain, loader,
            firstRequestCpu;
        int requests = 0;
        // The first launch warms the disk cache and is not counted.
        for (int i = 0; i <= launches; ++i) {
            const auto state = root / std::to_string(i);
            std::filesystem::create_directories(state);
            Launch l;
            // Signed in: a launch before, untimed, signs in on the same state folder.
            const bool ok = (!signedIn || runChild(self, state / "state", root / "report", false, l, "--sign-in")) &&
                            runChild(self, state / "state", root / "report", verbose && i == 0, l);
            std::filesystem::remove_all(state);
            if (!ok) {
                std::cerr << "bench_startup: launch " << i << (signedIn ? " (signed in)" : "") << " failed\n";
                status = 1;
                break;
            }
            if (i == 0)
                continue;
            services.push_back(l.servicesMs);
            firstScreen.push_back(l.firstScreenMs);
            drawn.push_back(l.drawnMs);
            firstRequest.push_back(l.firstRequestMs);
            answerToDrawn.push_back(l.answerToDrawnMs);
            shellSetUp.push_back(l.shellSetUpMs);
            processToFirstRequest.push_back(l.processToFirstRequestMs);
            beforeMain.push_back(l.beforeMainMs);
            loader.push_back(l.loaderMs);
            firstRequestCpu.push_back(l.firstRequestCpuMs);
            drawnRatio.push_back(l.serverMs > 0 ? l.drawnMs / l.serverMs : 0);
            mainJob.push_back(l.mainJobMs);
            server.push_back(l.serverMs);
            busy.push_back(l.busyMs);
            busyRatio.push_back(l.busyMs > 0 ? l.firstScreenMs / l.busyMs : 0);
            firstRatio.push_back(l.serverMs > 0 ? l.firstScreenMs / l.serverMs : 0);
            jobRatio.push_back(l.serverMs > 0 ? l.mainJobMs / l.serverMs : 0);
            requests = l.requests;
        }
        if (status != 0)
            break;
        std::printf("%-38s %10s\n", signedIn ? "signed in (median of launches)" : "signed out (median of launches)",
                    "value");
        std::printf("%-38s %10d\n", "launches", launches);
        std::printf("%-38s %10d\n", "requests before the first screen", requests);
        std::printf("%-38s %10.2f\n", "services start, ms", median(services));
        std::printf("%-38s %10.2f\n", "process start to first request, ms", median(processToFirstRequest));
        std::printf("%-38s %10.2f\n", "  ratio to the aim (15 ms)", median(processToFirstRequest) / kProcessAimMs);
        std::printf("%-38s %10.2f\n", "  of which before main, ms", median(beforeMain));
        std::printf("%-38s %10.2f\n", "    of which loader and libraries, ms", median(loader));
        std::printf("%-38s %10.2f\n", "launch to first request, ms", median(firstRequest));
        std::printf("%-38s %10.2f\n", "  ratio to the aim (5 ms)", median(firstRequest) / kLaunchAimMs);
        std::printf("%-38s %10.2f\n", "  main thread's processor time, ms", median(firstRequestCpu));
        std::printf("%-38s %10.2f\n", "  of which the shell's set-up, ms", median(shellSetUp));
        std::printf("%-38s %10.2f\n", "last answer to screen drawn, ms", median(answerToDrawn));
        std::printf("%-38s %10.2f\n", "launch to first screen drawn, ms", median(drawn));
        std::printf("%-38s %10.2f\n", "launch to first screen, ms", median(firstScreen));
        std::printf("%-38s %10.2f\n", "main job, ms", median(mainJob));
        std::printf("%-38s %10.2f\n", "server handling (sum), ms", median(server));
        std::printf("%-38s %10.2f\n", "server busy (wall), ms", median(busy));
        std::printf("%-38s %10.2f\n", "ratio first screen / server", median(firstRatio));
        std::printf("%-38s %10.2f\n", "ratio drawn / server", median(drawnRatio));
        std::printf("%-38s %10.2f\n", "ratio first screen / server busy", median(busyRatio));
        std::printf("%-38s %10.2f\n\n", "ratio main job / server", median(jobRatio));
    }
    std::filesystem::remove_all(root);
    return status;
}
