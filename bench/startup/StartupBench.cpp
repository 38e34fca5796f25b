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
//           (the app's own work before it asks for anything), and of that the shell's set-up
//           before it made the app (pointing the app's settings at the services),
//   answer to drawn: from the last answer the services sent before the screen was drawn until
//           it was drawn (the app's own work after its last answer),
//   main job: the whole program, stop included,
//   server: the sum of the services' handling times (timed inside their request handling)
//           for the requests that reached them before the first screen was shown.
//   server busy: the wall time during which at least one of those requests was being handled
//           (requests in parallel count once).
// The ratios are first screen / server (the goal), main job / server, and first screen / server
// busy (what the app adds to the services' own time); each is the median of the launches' own.
// Signed out the first screen is the login prompt; signed in (the family account's adult, signed
// in by an untimed launch before on the same state folder) it is what that viewer comes back to.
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
};

struct Launch {
    double servicesMs = 0, firstScreenMs = 0, drawnMs = 0, mainJobMs = 0, serverMs = 0, busyMs = 0;
    double firstRequestMs = 0, answerToDrawnMs = 0, shellSetUpMs = 0;
    int requests = 0;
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
    shell::ProgramHooks hooks;
    hooks.configureServices = [&](services::Options& o) {
        o.timing = [&](const services::RequestTiming& t) {
            std::lock_guard lock(mutex);
            requests.push_back({Clock::now(), t.method + " " + t.path + " " + std::to_string(t.status),
                                std::chrono::duration<double, std::milli>(t.handling).count()});
        };
    };
    hooks.onServices = [&](const std::string&) { serving = Clock::now(); };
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
    for (const auto& r : requests)
        if (r.done <= screen.first) {
            l.serverMs += r.handlingMs;
            ++l.requests;
            spans.emplace_back(r.done - std::chrono::duration_cast<Clock::duration>(
                                            std::chrono::duration<double, std::milli>(r.handlingMs)),
                               r.done);
        }
    l.busyMs = busyTime(spans);
    l.shellSetUpMs = ms(appMade - serving);
    if (!spans.empty()) {
        l.firstRequestMs = ms(std::min_element(spans.begin(), spans.end())->first - serving);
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
                          << l.answerToDrawnMs << " " << l.shellSetUpMs << "\n";
    return 0;
}

bool runChild(const std::string& self, const std::filesystem::path& state, const std::filesystem::path& report,
              bool verbose, Launch& l, const char* mode = "--once") {
    std::vector<std::string> args = {self, mode, state.string(), report.string()};
    if (verbose)
        args.push_back("--verbose");
    const auto child = testing::runChild(args, std::nullopt,
                                         verbose ? std::nullopt : std::optional<std::filesystem::path>(""));
    std::ifstream in(report);
    return child.status == 0 && static_cast<bool>(in >> l.servicesMs >> l.firstScreenMs >> l.drawnMs >>
                                                  l.mainJobMs >> l.serverMs >> l.busyMs >> l.requests >>
                                                  l.firstRequestMs >> l.answerToDrawnMs >> l.shellSetUpMs);
}

// Signs the family account's adult in on the hosted account page and picks the profile, so that
// the next launch on the same state folder starts signed in.
const char* const kSignIn = "tap 1\ntype 5 family@example.org\ntype 6 sample-family\ntap 7\ntap 1\n";

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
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
            busyRatio, firstRequest, answerToDrawn, shellSetUp;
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
        std::printf("%-34s %10s\n", signedIn ? "signed in (median of launches)" : "signed out (median of launches)",
                    "value");
        std::printf("%-34s %10d\n", "launches", launches);
        std::printf("%-34s %10d\n", "requests before the first screen", requests);
        std::printf("%-34s %10.2f\n", "services start, ms", median(services));
        std::printf("%-34s %10.2f\n", "launch to first request, ms", median(firstRequest));
        std::printf("%-34s %10.2f\n", "  of which the shell's set-up, ms", median(shellSetUp));
        std::printf("%-34s %10.2f\n", "last answer to screen drawn, ms", median(answerToDrawn));
        std::printf("%-34s %10.2f\n", "launch to first screen drawn, ms", median(drawn));
        std::printf("%-34s %10.2f\n", "launch to first screen, ms", median(firstScreen));
        std::printf("%-34s %10.2f\n", "main job, ms", median(mainJob));
        std::printf("%-34s %10.2f\n", "server handling (sum), ms", median(server));
        std::printf("%-34s %10.2f\n", "server busy (wall), ms", median(busy));
        std::printf("%-34s %10.2f\n", "ratio first screen / server", median(firstRatio));
        std::printf("%-34s %10.2f\n", "ratio drawn / server", median(drawnRatio));
        std::printf("%-34s %10.2f\n", "ratio first screen / server busy", median(busyRatio));
        std::printf("%-34s %10.2f\n\n", "ratio main job / server", median(jobRatio));
    }
    std::filesystem::remove_all(root);
    return status;
}
