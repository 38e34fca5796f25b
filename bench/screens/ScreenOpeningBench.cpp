// Screen opening in the device shell, in real time on the in-process services with 50 ms added
// to every answer, signed in as the family adult: from the command that opens a screen (a rail
// card selected on home, the show page's WATCH, a menu entry) to the end of the first main-queue
// turn after which the screen shows its content (the show page's sections, the player playing,
// the channel's rail of shows, the A-Z page's rows), found by laying out and rendering the window
// as the shell does at each turn end once the command is read (the moment is taken after the
// layout, before that render; the renders' own time is printed as probe_ms).
//
// The baseline, measured in the same run: the app's own dependent chain for that opening, as the
// services saw it. Every request answered before the screen showed its content is placed in a
// wave: a request that began before any request of the current wave was answered joins it,
// otherwise it starts the next wave; the chain is the sum of each wave's slowest request (the
// 50 ms included). The ratio opening / chain is what the app adds of its own (the goal: at most
// 1.2); "waves" is how many round trips the app waits for one after another, and "one round" the
// slowest single request, the floor were every request independent of the others. Analytics hits
// and images count in neither. The first round warms up and is not counted. With --verbose the
// requests of the second round are listed with their times (until the next command), those
// answered after the content showed marked so.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/ScreenTail.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/ui/Application.hpp"
#include "services/src/Services.hpp"
#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "src/shell/ScreenRenderer.hpp"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

constexpr auto kLatency = std::chrono::milliseconds(50);

struct Request {
    Clock::time_point begun, done;
    std::string line;
};

// One kind of opening: its command and the texts its screen shows once drawn.
struct Opening {
    Opening(const char* n, std::vector<std::string> m) : name(n), markers(std::move(m)) {}
    const char* name;
    std::vector<std::string> markers;
    std::vector<double> openMs, chainMs, roundMs, probeMs;
    double probing = 0;  // the probe's renders of the opening under way
    std::vector<int> waves;
};

std::mutex requestsMutex;
std::vector<Request> requests;

// The opening under way: set when its command is read, cleared once its screen shows.
Opening* pending = nullptr;
Clock::time_point issued{};
std::vector<std::pair<Opening*, std::pair<Clock::time_point, Clock::time_point>>> opened;
shell::ScreenRenderer probe;
// When each command was read (the shell reads the next one once the last has settled).
std::vector<Clock::time_point> reads;

void onTurnEnd() {
    if (!pending)
        return;
    auto window = platform::ui::Application::shared()->keyWindow();
    if (!window)
        return;
    // This observer can run before the toolkit's layout pass of the same turn end: lay the
    // window out first, so that a turn whose changes only show after layout (a reloaded table's
    // rows) counts as drawn at its own end, not at the next turn's (which may be a command's,
    // once the shell has settled).
    window->layoutIfNeeded();
    const auto end = Clock::now();
    const auto text = probe.render(window);
    pending->probing += ms(Clock::now() - end);
    for (const auto& marker : pending->markers)
        if (text.find(marker) == std::string::npos)
            return;
    opened.push_back({pending, {issued, end}});
    pending->probeMs.push_back(pending->probing);
    pending->probing = 0;
    pending = nullptr;
}

// Hands the shell one line at a time; a line "@<name> <command>" times that opening.
class Script final : public std::streambuf {
public:
    Script(std::vector<std::string> lines, std::map<std::string, Opening*> openings)
        : lines_(std::move(lines)), openings_(std::move(openings)) {}

protected:
    int_type underflow() override {
        if (gptr() != egptr())
            return traits_type::to_int_type(*gptr());
        if (next_ >= lines_.size())
            return traits_type::eof();
        auto line = lines_[next_++];
        reads.push_back(Clock::now());
        if (!line.empty() && line[0] == '@') {
            const auto space = line.find(' ');
            auto* o = openings_.at(line.substr(1, space - 1));
            line = line.substr(space + 1);
            pending = o;
            o->probing = 0;
            issued = Clock::now();
        }
        buffer_ = line + "\n";
        setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<std::string> lines_;
    std::map<std::string, Opening*> openings_;
    std::size_t next_ = 0;
    std::string buffer_;
};

// What a screen's content can wait for: neither the analytics hits nor the images (the screen
// names an image by its address before it has arrived).
bool isContent(const Request& r) {
    return r.line.find(" /collect/") == std::string::npos && r.line.find(" /images/") == std::string::npos;
}

// Answered before the content showed. The services note a request once its answer is written,
// which can be a little after the app has read it and drawn the screen.
bool waitedFor(const Request& r, Clock::time_point shown) {
    return r.begun < shown && r.done <= shown + std::chrono::milliseconds(10);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 10;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(2, std::atoi(argv[i] + 9));
        else if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
    }
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    Opening show{"rail card -> show page", {"Series 2 Episode 3", "Extras"}};
    Opening channel{"menu -> channel page", {"Shows on Tovix One", "<the-long-field>"}};
    Opening az{"menu -> A-Z page", {"Programs A-Z", "Night Desk"}};
    Opening play{"WATCH -> playing", {"(player)", "playing"}};
    // Sign in, pick the adult; then per round: the featured card's show page and back; the menu's
    // first channel; the menu's A-Z entry; the menu's home. Elements are named by their keys, as
    // a script does.
    std::vector<std::string> lines = {"tap log-in-to-watch", "type page.e-mail family@example.org",
                                      "type page.password sample-family", "tap page.continue",
                                      "tap fran-avatar-2-image", "wait 2"};
    for (int r = 0; r < rounds; ++r)
        for (const char* l : {"@show select harbour-lights", "@play tap highlightVideoPlayButton.button1",
                              "tap show-player-controls", "tap closeButton", "back", "tap mainMenuButton",
                              "@channel tap menu.tovix-one", "tap mainMenuButton", "@az tap menu.a\u2013z", "tap mainMenuButton",
                              "tap menu.home", "wait 1"})
            lines.emplace_back(l);
    Script commands(lines, {{"show", &show}, {"channel", &channel}, {"az", &az}, {"play", &play}});
    std::istream in(&commands);
    bench::ScreenTail screens(8192);
    std::ostream out(&screens);
    std::ostringstream err;
    const auto state = std::filesystem::temp_directory_path() / ("bench-screens-" + std::to_string(getpid()));
    const auto log = state.string() + ".log";
    if (!std::freopen(log.c_str(), "w", stderr))
        std::perror("bench_screens: the app's log");
    shell::ProgramHooks hooks;
    hooks.configureServices = [](services::Options& o) {
        o.latency = kLatency;
        o.collectorHitLimit = 50;
        o.timing = [](const services::RequestTiming& t) {
            const auto now = Clock::now();
            std::lock_guard lock(requestsMutex);
            requests.push_back({now - std::chrono::duration_cast<Clock::duration>(t.handling) - kLatency, now,
                                t.method + " " + t.path + " " + std::to_string(t.status)});
        };
    };
    shell::ProgramOptions options;
    options.state = state;
    options.serviceMessages = false;
    platform::dispatch::RunLoop::main().addTurnEndObserver(onTurnEnd);
    const int status = shell::runProgram(options, in, out, err, hooks);
    std::filesystem::remove_all(state);

    std::lock_guard lock(requestsMutex);
    std::map<Opening*, int> seen;
    for (const auto& [o, span] : opened) {
        // The first round warms the connections and the screens' first makings.
        if (seen[o]++ == 0)
            continue;
        const auto [from, to] = span;
        std::vector<const Request*> mine;
        for (const auto& r : requests)
            if (r.begun >= from - std::chrono::milliseconds(1) && waitedFor(r, to) && isContent(r))
                mine.push_back(&r);
        std::sort(mine.begin(), mine.end(), [](auto* a, auto* b) { return a->begun < b->begun; });
        double chain = 0, slowest = 0, wave = 0;
        int waves = 0;
        Clock::time_point firstDone = Clock::time_point::max();
        for (const auto* r : mine) {
            const double d = ms(r->done - r->begun);
            slowest = std::max(slowest, d);
            if (waves == 0 || r->begun >= firstDone) {
                chain += wave;
                wave = 0;
                ++waves;
                firstDone = Clock::time_point::max();
            }
            wave = std::max(wave, d);
            firstDone = std::min(firstDone, r->done);
        }
        chain += wave;
        o->openMs.push_back(ms(to - from));
        o->chainMs.push_back(chain);
        o->roundMs.push_back(slowest);
        o->waves.push_back(waves);
        if (verbose && (seen[o] == 2 || std::getenv("BENCH_ALL_ROUNDS"))) {
            std::printf("%s: open %.1f ms\n", o->name, ms(to - from));
            // Everything that began from the command until the next command was read.
            auto until = std::upper_bound(reads.begin(), reads.end(), from);
            const auto end = until == reads.end() ? Clock::time_point::max() : *until;
            for (const auto& r : requests)
                if (r.begun >= from - std::chrono::milliseconds(1) && r.begun < end)
                    std::printf("  %s+%6.1f .. +%6.1f ms  %s\n", waitedFor(r, to) ? "" : "(after) ", ms(r.begun - from),
                                ms(r.done - from), r.line.c_str());
        }
    }
    std::printf("%-26s %8s %8s %8s %8s %8s %8s %8s %8s\n", "opening (median)", "rounds", "open_ms", "chain_ms",
                "waves", "ratio", "1round", "r/1round", "probe_ms");
    bool complete = true;
    for (auto* o : {&show, &play, &channel, &az}) {
        std::vector<double> ratio, oneRatio, waves;
        for (std::size_t i = 0; i < o->openMs.size(); ++i) {
            ratio.push_back(o->chainMs[i] > 0 ? o->openMs[i] / o->chainMs[i] : 0);
            oneRatio.push_back(o->roundMs[i] > 0 ? o->openMs[i] / o->roundMs[i] : 0);
            waves.push_back(o->waves[i]);
        }
        if (verbose) {
            std::printf("%s, each round (open / chain ms):", o->name);
            for (std::size_t i = 0; i < o->openMs.size(); ++i)
                std::printf(" %.0f/%.0f", o->openMs[i], o->chainMs[i]);
            std::printf("\n");
        }
        std::vector<double> probes(o->probeMs.begin() + 1, o->probeMs.end());
        std::printf("%-26s %8zu %8.1f %8.1f %8.0f %8.2f %8.1f %8.2f %8.1f\n", o->name, o->openMs.size(),
                    median(o->openMs), median(o->chainMs), median(waves), median(ratio), median(o->roundMs),
                    median(oneRatio), median(probes));
        complete = complete && o->openMs.size() + 1 == static_cast<std::size_t>(rounds);
    }
    if (status != 0 || !complete) {
        std::printf("bench_screens: the session stopped (%d) or a screen never showed; the app's log: %s\n"
                    "--- last screens\n%s\n--- errors\n%s\n",
                    status, log.c_str(), screens.text.c_str(), err.str().substr(0, 4000).c_str());
        return 1;
    }
    std::filesystem::remove(log);
    return 0;
}
