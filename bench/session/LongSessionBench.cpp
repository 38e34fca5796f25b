// A long session in the device shell, in virtual time on the in-process services: the family
// adult opens the featured show and goes back, 500 times; then opens it, plays its first
// episode for a minute, closes the player and goes back, 200 times; then visits every screen of
// the main menu and comes home, 200 times; then plays the episode for
// ten hours on end, in rounds of ten minutes, each starting it again from the top (so that one
// player runs the whole time rather than handing over to the next episode). Before each sampled round
// it reads the process's resident memory (/proc/self/status), the heap in use (mallinfo2) and
// the wall time, and prints per phase:
//   heap and resident memory at rounds 50, half-way and the last, and their growth after 50,
//   time per round over the first 50 rounds and over the last 50 (and their ratio),
// so that anything a visited page keeps, or any per-round slow-down, shows as growth. The
// services run in the program's process as the program runs them, so what they keep for
// read-back (the analytics hits, the search log) counts too; --collector-hits=N,
// --collector-bytes=N (0: no bound) and --search-log=N set those windows to compare (the
// windows before they were bounded: --collector-hits=10000 --collector-bytes=0
// --search-log=100000000).
// Aims: growth after round 50 at most 2 MB (after the first hour of the long play, at most
// 1 MB); the last rounds' time (wall and processor) at most 1.1× the first's. The wall time is mostly the shell waiting for answers and quiet spells; the
// processor time is what the app itself spends.
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/ScreenTail.hpp"
#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "services/src/Services.hpp"
#include "src/shell/Program.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    int round = 0;
    double residentMB = 0;
    double heapMB = 0;
    Clock::time_point at;
    double cpuMs = 0;  // user and system time of every thread so far
};

double residentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0;
}

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

Sample sample(int round) {
    return {round, residentMB(), static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0), Clock::now(),
            cpuMs()};
}

struct Phase {
    const char* name;
    int rounds;
    std::string round;  // the commands of one round
    int warm = 50;  // growth and time are compared from this round on (at most the rounds)
    double aimMB = 2;  // the growth allowed after round warm
    std::string start = {};  // run once before the first sample
    std::string finish = {};  // run once after the last sample
    std::vector<Sample> samples = {};  // before round 1 .. after the last round
};

// Hands the shell its commands one round at a time and samples before each round: a round's
// first command is read once the previous round's commands have all run.
class RoundScript final : public std::streambuf {
public:
    RoundScript(std::string prologue, std::vector<Phase>& phases) : phases_(phases) { load(std::move(prologue)); }

protected:
    int_type underflow() override {
        while (gptr() == egptr()) {
            if (phase_ >= phases_.size())
                return traits_type::eof();
            auto& p = phases_[phase_];
            if (!started_) {
                started_ = true;
                if (!p.start.empty()) {
                    load(p.start);
                    continue;
                }
            }
            p.samples.push_back(sample(round_));
            if (round_ == p.rounds) {
                ++phase_;
                round_ = 0;
                started_ = false;
                if (!p.finish.empty())
                    load(p.finish);
                continue;
            }
            ++round_;
            load(p.round);
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    void load(std::string text) {
        buffer_ = std::move(text);
        setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    }

    std::vector<Phase>& phases_;
    std::size_t phase_ = 0;
    int round_ = 0;
    bool started_ = false;
    std::string buffer_;
};

double msPerRound(const Sample& from, const Sample& to) {
    const int rounds = to.round - from.round;
    return rounds > 0 ? std::chrono::duration<double, std::milli>(to.at - from.at).count() / rounds : 0;
}

double cpuMsPerRound(const Sample& from, const Sample& to) {
    const int rounds = to.round - from.round;
    return rounds > 0 ? (to.cpuMs - from.cpuMs) / rounds : 0;
}

void report(const Phase& p) {
    const auto& s = p.samples;
    const int early = std::min(p.warm, p.rounds);
    const auto& atEarly = s[static_cast<std::size_t>(early)];
    const auto& half = s[static_cast<std::size_t>(p.rounds / 2)];
    const auto& last = s.back();
    const auto& lateStart = s[static_cast<std::size_t>(std::max(0, p.rounds - early))];
    const double first = msPerRound(s.front(), atEarly);
    const double late = msPerRound(lateStart, last);
    const double firstCpu = cpuMsPerRound(s.front(), atEarly);
    const double lateCpu = cpuMsPerRound(lateStart, last);
    auto at = [](const char* what, const Sample& x) {
        return std::string(what) + " at round " + std::to_string(x.round) + ", MB";
    };
    const auto window = std::to_string(early);
    std::printf("%-48s %10s\n", p.name, "value");
    std::printf("%-48s %10d\n", "rounds", p.rounds);
    std::printf("%-48s %10.2f\n", at("heap in use", atEarly).c_str(), atEarly.heapMB);
    std::printf("%-48s %10.2f\n", at("heap in use", half).c_str(), half.heapMB);
    std::printf("%-48s %10.2f\n", at("heap in use", last).c_str(), last.heapMB);
    char aim[32];
    std::snprintf(aim, sizeof aim, "%g", p.aimMB);
    std::printf("%-48s %10.2f\n", ("heap growth after round " + window + ", MB (aim <= " + aim + ")").c_str(),
                last.heapMB - atEarly.heapMB);
    std::printf("%-48s %10.2f\n", at("resident", atEarly).c_str(), atEarly.residentMB);
    std::printf("%-48s %10.2f\n", at("resident", last).c_str(), last.residentMB);
    std::printf("%-48s %10.2f\n", ("resident growth after round " + window + ", MB (aim <= " + aim + ")").c_str(),
                last.residentMB - atEarly.residentMB);
    std::printf("%-48s %10.2f\n", ("wall ms per round, first " + window).c_str(), first);
    std::printf("%-48s %10.2f\n", ("wall ms per round, last " + window).c_str(), late);
    std::printf("%-48s %10.2f\n", ("cpu ms per round, first " + window).c_str(), firstCpu);
    std::printf("%-48s %10.2f\n", ("cpu ms per round, last " + window).c_str(), lateCpu);
    std::printf("%-48s %10.2f\n", "ratio wall, last / first (aim <= 1.1)", first > 0 ? late / first : 0);
    std::printf("%-48s %10.2f\n\n", "ratio cpu, last / first (aim <= 1.1)", firstCpu > 0 ? lateCpu / firstCpu : 0);
}

} // namespace

int main(int argc, char** argv) {
    int pages = 500, plays = 200, menus = 200;
    double hours = 10;
    bool unfreed = false;
    const services::Options defaults;
    std::size_t collectorHits = defaults.collectorHitLimit, collectorBytes = defaults.collectorByteLimit,
                searchLog = defaults.searchLogLimit;
    const auto count = [](const char* text) { return static_cast<std::size_t>(std::strtoull(text, nullptr, 10)); };
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--pages=", 8) == 0)
            pages = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--plays=", 8) == 0)
            plays = std::max(0, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--menus=", 8) == 0)
            menus = std::max(0, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--hours=", 8) == 0)
            hours = std::max(0.0, std::strtod(argv[i] + 8, nullptr));
        else if (std::strcmp(argv[i], "--unfreed") == 0)
            unfreed = true;
        else if (std::strncmp(argv[i], "--collector-hits=", 17) == 0)
            collectorHits = count(argv[i] + 17);
        else if (std::strncmp(argv[i], "--collector-bytes=", 18) == 0)
            collectorBytes = count(argv[i] + 18) == 0 ? SIZE_MAX : count(argv[i] + 18);
        else if (std::strncmp(argv[i], "--search-log=", 13) == 0)
            searchLog = count(argv[i] + 13);
    }
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    const auto state = std::filesystem::temp_directory_path() / ("bench-session-" + std::to_string(getpid()));
    std::vector<Phase> phases = {
        {"show page, open and back", pages, "select harbour-lights\nwait 3\nback\nwait 1\n"},
        // The player's controls hide while it plays: the first tap shows them, the second closes it.
        // Each round starts the episode from the top: the resume point it left would otherwise
        // reach the end after 29 rounds and hand over to the next episode.
        {"play a minute, close and back", plays,
         "select harbour-lights\nwait 3\ntap highlightVideoPlayButton.button1\nseek 0\nwait 60\ntap show-player-controls\ntap closeButton\nwait 1\nback\nwait 1\n"},
        // Every screen of the main menu from home and home again: the A–Z index, a channel, the
        // watchlist, a category (its list opened in the menu and closed again) and the settings.
        // Elements by their keys: a number stays with the first element that took it.
        {"every menu screen and home", menus,
         "tap mainMenuButton\ntap menu.a\u2013z\nwait 3\ntap mainMenuButton\ntap menu.tovix-one\nwait 3\n"
         "tap mainMenuButton\ntap menu.watchlist\nwait 3\ntap mainMenuButton\ntap menu.categories\ntap menu.drama\nwait 3\n"
         "tap mainMenuButton\ntap menu.categories\ntap menu.home\nwait 3\ntap mainMenuButton\ntap menu.settings\nwait 2\n"
         "tap bar.close\nwait 1\n"},
    };
    // Ten-minute rounds; growth counts from the end of the first hour.
    const int tenMinutes = static_cast<int>(hours * 6 + 0.5);
    if (tenMinutes > 0)
        // A control touched each round, as a viewer does now and then: without one the player
        // pauses and asks "Are you still watching?" after its inaction period (ten hours on the
        // local services), and the last round's close is refused behind that alert.
        phases.push_back({"long play, ten minutes a round", tenMinutes,
                          "tap show-player-controls\ntap forward15Button\nseek 0\nwait 600\n", 6, 1,
                          "select harbour-lights\nwait 3\ntap highlightVideoPlayButton.button1\nwait 3\n", "tap show-player-controls\ntap closeButton\nwait 1\nback\nwait 1\n"});
    std::erase_if(phases, [](const Phase& p) { return p.rounds == 0; });
    RoundScript commands("tap log-in-to-watch\ntype page.e-mail family@example.org\ntype page.password sample-family\n"
                         "tap page.continue\nwait 3\ntap fran-avatar-2-image\nwait 5\n",
                         phases);
    std::istream in(&commands);
    bench::ScreenTail screens(4096);
    std::ostream out(&screens);
    std::ostringstream err;
    // The app's diagnostics go to a file beside the state; the report stays readable.
    const auto log = std::filesystem::temp_directory_path() / ("bench-session-" + std::to_string(getpid()) + ".log");
    if (!std::freopen(log.c_str(), "w", stderr))
        std::perror("bench_session: the app's log");
    shell::ProgramOptions options;
    options.virtualTime = true;
    options.state = state;
    // The rounds' scripts do not answer home's service message.
    options.serviceMessages = false;
    // The in-process services keep a window of analytics hits and search queries for tests to
    // read back: the program's, unless asked otherwise.
    shell::ProgramHooks hooks;
    hooks.configureServices = [=](services::Options& services) {
        services.collectorHitLimit = collectorHits;
        services.collectorByteLimit = collectorBytes;
        services.searchLogLimit = searchLog;
    };
    std::printf("services keep %zu hits and %s a collector, %zu search queries\n\n", collectorHits,
                collectorBytes == SIZE_MAX ? "any bytes" : (std::to_string(collectorBytes) + " bytes").c_str(), searchLog);
    // Every phase that ran to its end is reported, also when a later one stopped.
    const auto reportPhases = [&] {
        for (const auto& p : phases)
            if (p.samples.size() == static_cast<std::size_t>(p.rounds) + 1)
                report(p);
    };
    // --unfreed: the process ends once the script has run, before the app and the services
    // free anything, so that what a heap profiler reports as never freed is what the session
    // holds (what the app lets go of when it stops would hide there otherwise).
    if (unfreed)
        hooks.beforeStop = [&](const std::string&) {
            reportPhases();
            std::filesystem::remove_all(state);
            std::filesystem::remove(log);
            std::fflush(nullptr);
            _exit(0);
        };
    const int status = shell::runProgram(options, in, out, err, hooks);
    std::filesystem::remove_all(state);
    reportPhases();
    const bool complete = phases.back().samples.size() == static_cast<std::size_t>(phases.back().rounds) + 1;
    if (status != 0 || !complete) {
        std::printf("bench_session: the session stopped (%d); the app's log: %s\n--- last screens\n%s\n--- errors\n%s\n",
                    status, log.c_str(), screens.text.c_str(), err.str().substr(0, 4000).c_str());
        return 1;
    }
    std::filesystem::remove(log);
    return 0;
}
