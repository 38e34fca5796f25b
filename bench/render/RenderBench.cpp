// The shell's renderer: the time of one render of the home screen and of the show page against
// the number of views in the window's tree, with the sample catalogue (1×) and with a copy of it
// whose home has ten times the rails and whose shows have ten times the episodes and related
// shows (10×). Each catalogue runs a scripted shell session in virtual time on the in-process
// services (the family adult signs in; home; the featured show); at each screen a renderer of its
// own renders the key window `--renders` times (after one render to warm it up). A list makes
// only the cells it shows: the views drawn grow with what is on screen, not with the rails.
// Aims: per screen, 10× at most 11× the time of 1× (linear in the views); under a millisecond a
// render at 1×. Prints the load average beside the figures: wall time on a shared machine.
#include <algorithm>
#include <cstdio>
#include <chrono>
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

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bench/ScreenTail.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"
#include "services/src/Services.hpp"
#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "src/shell/ScreenRenderer.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

struct Figure {
    std::size_t views = 0;
    std::size_t lines = 0;
    double usPerRender = 0;
};

std::size_t countViews(const platform::ui::View& view) {
    std::size_t n = 1;
    for (const auto& sub : view.subviews())
        n += countViews(*sub);
    return n;
}

Figure measureRenders(int renders) {
    Figure f;
    const auto window = platform::ui::Application::shared()->keyWindow();
    if (!window)
        return f;
    f.views = countViews(*window);
    shell::ScreenRenderer renderer;
    const auto first = renderer.render(window);
    f.lines = static_cast<std::size_t>(std::count(first.begin(), first.end(), '\n'));
    const auto start = Clock::now();
    std::size_t sink = 0;
    for (int i = 0; i < renders; ++i)
        sink += renderer.render(window).size();
    f.usPerRender = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / renders;
    if (sink == 0)
        f.lines = 0;
    return f;
}

// Hands the shell its commands in steps; a step is asked for its commands once the previous
// step's commands have all run.
class Steps final : public std::streambuf {
public:
    // Runs its measurement, if any, and gives the step's commands.
    using Step = std::function<std::string()>;
    explicit Steps(std::vector<Step> steps) : steps_(std::move(steps)) {}

protected:
    int_type underflow() override {
        while (gptr() == egptr()) {
            if (next_ >= steps_.size())
                return traits_type::eof();
            buffer_ = steps_[next_++]();
            setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::string buffer_;
};

// Each element of `list` `times` over; the copies' ids made unique.
void multiply(json& list, int times) {
    if (!list.is_array())
        return;
    const json original = list;
    for (int k = 1; k < times; ++k)
        for (auto copy : original) {
            if (copy.contains("id")) {
                if (copy["id"].is_number_integer())
                    copy["id"] = copy["id"].get<long long>() + 100000LL * k;
                else if (copy["id"].is_string())
                    copy["id"] = copy["id"].get<std::string>() + "-" + std::to_string(k);
            }
            list.push_back(copy);
        }
}

void rewrite(const fs::path& file, const std::function<void(json&)>& change) {
    json doc;
    {
        std::ifstream in(file);
        doc = json::parse(in);
    }
    change(doc);
    std::ofstream(file) << doc.dump();
}

// A copy of the sample data whose home has `times` the rails, and whose shows `times` the
// episodes of their selected series and `times` the related shows.
fs::path scaledData(const fs::path& folder, int times) {
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    fs::copy(VELK_SERVICES_DATA_DIR, folder, fs::copy_options::recursive);
    const auto v2 = folder / "catalogue" / "v2";
    rewrite(v2 / "home.json", [&](json& d) { multiply(d["_embedded"]["collections"], times); });
    for (const auto& entry : fs::directory_iterator(v2 / "show"))
        rewrite(entry.path(), [&](json& d) {
            if (d.contains("_embedded") && d["_embedded"].contains("selectedSeries"))
                multiply(d["_embedded"]["selectedSeries"]["_embedded"]["videoEpisodes"], times);
        });
    for (const auto& series : fs::directory_iterator(v2 / "series"))
        for (const auto& entry : fs::directory_iterator(series.path()))
            rewrite(entry.path(), [&](json& d) {
                if (d.contains("_embedded") && d["_embedded"].contains("videoEpisodes"))
                    multiply(d["_embedded"]["videoEpisodes"], times);
            });
    for (const auto& entry : fs::directory_iterator(v2 / "related" / "show"))
        rewrite(entry.path(), [&](json& d) { multiply(d["items"], times); });
    return folder;
}

struct Run {
    Figure home, show;
    bool complete = false;
};

Run runSession(const fs::path& data, const fs::path& state, int renders, std::string& failure) {
    Run run;
    bool reached = false;
    bench::ScreenTail screens(4096, std::getenv("BENCH_RENDER_SCREENS") != nullptr);
    std::vector<Steps::Step> steps = {
        [] { return std::string("wait 1\n"); },
        // The family adult signs in (unless a kept session already asks who is watching) and
        // picks the profile: home.
        [&] {
            const bool asked = screens.text.find("Who\u2019s watching?") != std::string::npos;
            return std::string(asked ? "tap fran-avatar-2-image\nwait 5\n"
                                     : "tap log-in-to-watch\ntype page.e-mail family@example.org\ntype page.password sample-family\ntap page.continue\nwait 3\n"
                                       "tap fran-avatar-2-image\nwait 5\n");
        },
        // The featured show's card.
        [&] {
            run.home = measureRenders(renders);
            return std::string("select harbour-lights\nwait 3\n");
        },
        [&] {
            run.show = measureRenders(renders);
            reached = true;
            return std::string();
        },
    };
    Steps commands(std::move(steps));
    std::istream in(&commands);
    std::ostream out(&screens);
    std::ostringstream err;
    shell::ProgramOptions options;
    options.virtualTime = true;
    options.state = state;
    options.serviceMessages = false;
    shell::ProgramHooks hooks;
    hooks.configureServices = [&](services::Options& services) {
        services.dataDir = data;
        services.collectorHitLimit = 50;
    };
    const int status = shell::runProgram(options, in, out, err, hooks);
    fs::remove_all(state);
    run.complete = status == 0 && reached;
    if (!run.complete)
        failure = "status " + std::to_string(status) + "\n--- last screens\n" + screens.text + "\n--- errors\n" +
                  err.str().substr(0, 4000);
    return run;
}

// Each catalogue's session in a process of its own: the app keeps process-wide state (its
// settings, the kept session) that a second launch in the same process would find.
Run runApart(const fs::path& data, const fs::path& state, int renders, std::string& failure) {
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string why;
        const Run run = runSession(data, state, renders, why);
        std::ostringstream os;
        os << run.complete << ' ' << run.home.views << ' ' << run.home.lines << ' ' << run.home.usPerRender << ' ' << run.show.views << ' ' << run.show.lines << ' ' << run.show.usPerRender << '\n'
           << why;
        const std::string text = os.str();
        std::size_t sent = 0;
        while (sent < text.size()) {
            const auto n = ::write(channel[1], text.data() + sent, text.size() - sent);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(channel[1]);
        ::_exit(run.complete ? 0 : 1);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const auto n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Run run;
    std::istringstream in(text);
    in >> run.complete >> run.home.views >> run.home.lines >> run.home.usPerRender >> run.show.views >>
        run.show.lines >> run.show.usPerRender;
    if (!in || !run.complete) {
        run.complete = false;
        failure = text;
    }
    return run;
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

} // namespace

int main(int argc, char** argv) {
    int renders = 200;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--renders=", 10) == 0)
            renders = std::max(1, std::atoi(argv[i] + 10));
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    const auto base = fs::temp_directory_path() / ("bench-render-" + std::to_string(getpid()));
    const auto log = base.string() + ".log";
    if (!std::freopen(log.c_str(), "w", stderr))
        std::perror("bench_render: the app's log");

    std::string failure;
    fs::path scaled;
    try {
        scaled = scaledData(base / "data-10", 10);
    } catch (const std::exception& e) {
        std::printf("bench_render: the scaled catalogue cannot be made: %s\n", e.what());
        return 1;
    }
    const Run one = runApart(VELK_SERVICES_DATA_DIR, base / "state-1", renders, failure);
    Run ten;
    if (one.complete)
        ten = runApart(scaled, base / "state-10", renders, failure);
    if (!one.complete || !ten.complete) {
        std::printf("bench_render: a session stopped; the app's log: %s\n%s\n", log.c_str(), failure.c_str());
        return 1;
    }

    std::printf("load average %s, %d renders a screen\n", loadAverage().c_str(), renders);
    std::printf("%-12s %10s %10s %10s %12s %12s\n", "screen", "catalogue", "views", "lines", "us/render",
                "ns/view");
    auto row = [](const char* screen, const char* scale, const Figure& f) {
        std::printf("%-12s %10s %10zu %10zu %12.1f %12.1f\n", screen, scale, f.views, f.lines, f.usPerRender,
                    f.views ? f.usPerRender * 1000.0 / static_cast<double>(f.views) : 0.0);
    };
    row("home", "1x", one.home);
    row("home", "10x", ten.home);
    row("show page", "1x", one.show);
    row("show page", "10x", ten.show);
    auto ratio = [](const Figure& a, const Figure& b) { return a.usPerRender > 0 ? b.usPerRender / a.usPerRender : 0; };
    auto views = [](const Figure& a, const Figure& b) {
        return a.views ? static_cast<double>(b.views) / static_cast<double>(a.views) : 0;
    };
    std::printf("home:      views 10x/1x %.2f, time 10x/1x %.2f (aim <= 11)\n", views(one.home, ten.home),
                ratio(one.home, ten.home));
    std::printf("show page: views 10x/1x %.2f, time 10x/1x %.2f (aim <= 11)\n", views(one.show, ten.show),
                ratio(one.show, ten.show));
    fs::remove_all(base);
    fs::remove(log);
    return 0;
}
