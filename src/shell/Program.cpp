#include "src/shell/Program.hpp"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/vendor/hostedsearch/ClickInsights.hpp"
#include "platform/vendor/hostedsearch/HostedSearch.hpp"
#include "platform/core/Locale.hpp"
#include "platform/core/Memory.hpp"
#include "platform/core/Url.hpp"
#include "platform/dispatch/RunLoop.hpp"
#include "platform/net/CurlLibrary.hpp"
#include "platform/net/URLSession.hpp"
#include "platform/store/UserDefaults.hpp"
#include "platform/store/WriteFaults.hpp"
#include "platform/ui/Application.hpp"
#include "platform/vendor/identity/Identity.hpp"
#include "profile-component/ProfileEndPoint.hpp"
#include "profile-component/ProfilesSettings.hpp"
#include "services/src/Services.hpp"
#include "services/src/StateFolder.hpp"
#include "services/src/StaticContentService.hpp"
#include "analytics/src/SnowPlow/SnowPlowSettings.hpp"
#include "analytics/src/SystemMonitor/SystemMonitorSettings.hpp"
#include "analytics/src/Tealium/TealiumSettings.hpp"
#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionSettings.hpp"
#include "src/shared/Core/VelkDeploymentSettings.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shell/AppLog.hpp"
#include "src/shell/InPlace.hpp"
#include "src/shell/LocalCollectors.hpp"
#include "src/shell/Shell.hpp"
#include "src/shell/Terminal.hpp"

namespace shell {

namespace {

// Real seconds the answers still on their way at the end get before they are cancelled, and
// the longest wait for the cancelled ones to be handed back.
constexpr double kAnswersGrace = 2;
constexpr double kDrainBound = 5;

DelegateMaker& makerSlot() {
    static DelegateMaker maker;
    return maker;
}

std::atomic<bool> interrupted{false};

extern "C" void onInterrupt(int) {
    interrupted.store(true);
}

// Lines typed at the terminal, read on a thread of their own so the main queue keeps running.
struct LineReader {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool ended = false;

    std::optional<std::string> take() {
        std::lock_guard lock(mutex);
        if (lines.empty())
            return std::nullopt;
        auto line = std::move(lines.front());
        lines.pop_front();
        return line;
    }
    bool atEnd() {
        std::lock_guard lock(mutex);
        return ended && lines.empty();
    }
};

int scripted(Shell& shell, std::istream& in, const std::function<void(const std::string&)>& afterCommand) {
    std::string line;
    while (!shell.finished() && !interrupted.load() && std::getline(in, line)) {
        if (!shell.run(line))
            return 1;
        if (afterCommand)
            afterCommand(line);
    }
    return 0;
}

int interactive(Shell& shell, std::istream& in, std::ostream& out) {
    auto reader = std::make_shared<LineReader>();
    std::thread([reader, &in] {
        std::string line;
        while (std::getline(in, line)) {
            std::lock_guard lock(reader->mutex);
            reader->lines.push_back(line);
        }
        std::lock_guard lock(reader->mutex);
        reader->ended = true;
    }).detach();
    out << "Type help for the commands.\n> " << std::flush;
    std::string shown = shell.screen();
    auto lastCheck = std::chrono::steady_clock::now();
    using platform::dispatch::RunLoop;
    while (!shell.finished() && !interrupted.load() && !reader->atEnd()) {
        RunLoop::main().fireDue();
        RunLoop::main().runUntilIdle();
        if (auto line = reader->take()) {
            shell.run(*line);
            shown = shell.screen();
            out << "> " << std::flush;
            continue;
        }
        // Redraw when the screen changed by itself (an answer arrived, a timer fired),
        // at most every 300 ms.
        auto now = std::chrono::steady_clock::now();
        if (now - lastCheck >= std::chrono::milliseconds(300)) {
            lastCheck = now;
            auto current = shell.screen();
            if (current != shown) {
                shown = current;
                out << "\n" << current << "> " << std::flush;
            }
        }
        RunLoop::main().waitForWork(std::chrono::milliseconds(20));
    }
    return 0;
}

// Whether a file can be made and written in `folder` (a read-only or full file system
// refuses), tried with a probe that is removed again.
bool canWriteIn(const std::filesystem::path& folder) {
    const auto probe = folder / (".write-check-" + std::to_string(::getpid()));
    bool written = false;
    {
        std::ofstream file(probe, std::ios::binary | std::ios::trunc);
        written = file.is_open() && (file << std::string(4096, '\0')).flush().good();
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return written;
}

} // namespace

void registerDelegateMaker(DelegateMaker maker) {
    makerSlot() = std::move(maker);
}

const DelegateMaker& registeredDelegateMaker() {
    return makerSlot();
}

std::filesystem::path defaultStateFolder() {
    return services::defaultStateFolder("velk-tovix");
}

void pointSettingsAt(const std::string& baseURL) {
    auto url = platform::Url::parse(baseURL);
    std::string host = url && url->host() ? *url->host() : "127.0.0.1";
    if (url && url->port())
        host += ":" + std::to_string(*url->port());
    auto s = tovix::VelkDeploymentSettings::current();
    s.serviceScheme = url && url->scheme() ? *url->scheme() : "http";
    s.catalogueHost = host;
    s.imageDeliveryHost = host;
    // The user-data service answers below its own path.
    s.quilloStagingHost = host + "/userdata";
    s.quilloTestHost = host + "/userdata";
    s.quilloProductionHost = host + "/userdata";
    s.recommendationsBaseUrl = baseURL + "/recs/";
    s.segmentationBaseUrl = baseURL + "/segments";
    // The login screens' static content and its resized pictures, for every environment.
    for (auto* origin : {&s.staticContentProductionBaseUrl, &s.staticContentStagingBaseUrl, &s.staticContentUatBaseUrl,
                         &s.staticContentTestBaseUrl})
        *origin = baseURL + services::StaticContentService::staticPrefix;
    for (auto* origin : {&s.imageResizingProductionBaseUrl, &s.imageResizingStagingBaseUrl, &s.imageResizingUatBaseUrl,
                         &s.imageResizingTestBaseUrl})
        *origin = baseURL + services::StaticContentService::resizePrefix;
    // The local services sign playback tokens with their own key.
    s.playbackSigningKey = services::Options{}.signingKey;
    s.remoteConfigFetchURL = baseURL + "/remote-config";
    // The hosted account pages and the identity methods the account component calls.
    for (auto environment : {profiles::PredefinedProfileEndPoint::local, profiles::PredefinedProfileEndPoint::dev,
                             profiles::PredefinedProfileEndPoint::test, profiles::PredefinedProfileEndPoint::staging,
                             profiles::PredefinedProfileEndPoint::prod})
        profiles::ProfilesSettings::setBaseAddress(environment, baseURL);
    platform::identity::Identity::setServiceBaseURL(baseURL + "/identity");
    // The hosted search and its click insights answer at the services' root.
    platform::hostedsearch::Client::setServiceBaseURL(baseURL);
    platform::hostedsearch::ClickInsights::setServiceBaseURL(baseURL);
    tovix::VelkDeploymentSettings::setCurrent(s);
    // The app reads the catalogue's host (server time, videos) from its app-group store. Written
    // anew at every start (the port changes), so the launch does not wait for the disk on it.
    tovix::VelkLocalStorage::shared()->appGroup()->setWithoutSync(platform::AnyValue(host), "tovix-api-base-url");
    // The analytics reporters deliver to the services' collectors, read back at /_hits/<name>.
    auto tealium = analytics::TealiumSettings::current();
    tealium.collectBaseURL = baseURL + "/collect/tealium";
    analytics::TealiumSettings::setCurrent(tealium);
    auto snowplow = analytics::SnowPlowSettings::current();
    snowplow.collectorEndpoint = baseURL + "/collect/snowplow";
    analytics::SnowPlowSettings::setCurrent(snowplow);
    auto monitor = analytics::SystemMonitorSettings::current();
    monitor.collectorBaseURL = baseURL + "/collect/systemmonitor";
    monitor.crashReporterBaseURL = baseURL + "/collect/crashreporter";
    analytics::SystemMonitorSettings::setCurrent(monitor);
    // The legacy XML captions come from the services' caption server.
    auto captions = tovix::TXCaptionSettings::current();
    captions.legacyCaptionsBaseUrl = baseURL + "/tovix/captions/";
    tovix::TXCaptionSettings::setCurrent(captions);
    pointCollectorsAt(baseURL);
}

std::string usage(const std::string& program) {
    return "usage: " + program +
           " [--script FILE] [--virtual-time] [--services URL] [--state DIR]\n"
           "       [--width phone|landscape|tablet|split] [--open URL] [--log FILE|-]\n"
           "       [--no-service-messages]\n"
           "Runs the app in a device shell on the terminal. Without --services it starts the local\n"
           "services on 127.0.0.1. Commands come from the terminal, or from a script (a file, or\n"
           "standard input when it is not a terminal). Type help in the shell for its commands.\n"
           "On a terminal the screen is drawn in place and the app's messages go to\n"
           "<state>/logs/app.log (--log FILE for another file, --log - for standard error).\n"
           "--no-service-messages: the local services offer no service message (scripts that do\n"
           "not answer the one home shows).\n"
           "--answer-every-channel: the local services answer a child's requests with every\n"
           "channel's entries (tests of the app's own narrowing).\n";
}

std::variant<ProgramOptions, std::string> parseArguments(int argc, const char* const* argv) {
    ProgramOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc)
                return std::nullopt;
            (void)what;
            return std::string(argv[++i]);
        };
        if (arg == "--virtual-time") {
            options.virtualTime = true;
        } else if (arg == "--no-service-messages") {
            options.serviceMessages = false;
        } else if (arg == "--answer-every-channel") {
            options.channelFilter = false;
        } else if (arg == "--fail-state-writes") {
            options.failStateWrites = true;
        } else if (arg == "--script" || arg == "--services" || arg == "--state" || arg == "--width" ||
                   arg == "--open" || arg == "--log") {
            auto v = value(arg.c_str());
            if (!v || v->empty())
                return arg + " needs a value";
            if (arg == "--script")
                options.script = *v;
            else if (arg == "--services") {
                auto url = platform::Url::parse(*v);
                if (!url || (url->scheme() != "http" && url->scheme() != "https") || !url->host())
                    return "--services needs an http address such as http://127.0.0.1:8080";
                while (!v->empty() && v->back() == '/')
                    v->pop_back();
                options.services = *v;
            } else if (arg == "--state")
                options.state = *v;
            else if (arg == "--open")
                options.launchURL = *v;
            else if (arg == "--log")
                options.log = *v;
            else {
                static const std::pair<const char*, platform::ui::EnvironmentPreset> presets[] = {
                    {"phone", platform::ui::EnvironmentPreset::phonePortrait},
                    {"landscape", platform::ui::EnvironmentPreset::phoneLandscape},
                    {"tablet", platform::ui::EnvironmentPreset::tablet},
                    {"split", platform::ui::EnvironmentPreset::tabletSplitView},
                };
                bool found = false;
                for (const auto& [name, preset] : presets)
                    if (*v == name) {
                        options.width = preset;
                        found = true;
                    }
                if (!found)
                    return "--width needs one of phone, landscape, tablet, split";
            }
        } else if (arg == "--help" || arg == "-h") {
            return std::string("help");
        } else {
            return "unknown argument \"" + arg + "\"";
        }
    }
    return options;
}

int runProgram(const ProgramOptions& options, std::istream& in, std::ostream& out, std::ostream& err,
               const ProgramHooks& hooks) {
    platform::configureAllocator();
    // libcurl and its dependencies are opened beside the start: the first request waits for
    // them on its transfer thread, nothing else does. A start refused at once waits for the
    // opening before it returns, so that the process never exits in the middle of it.
    const auto curlOpening = platform::net::CurlLibrary::openInBackground();
    // The device has its locale data at hand when the app starts: read while the services start
    // and the app is made, the app's first locale question does not wait for it.
    const auto localeData = platform::Locale::current().loadInBackground();
    const std::filesystem::path state = options.state ? *options.state : defaultStateFolder();
    std::error_code ec;
    // Owner-only are the folders made here; an existing folder keeps its mode.
    const auto makeOwnerOnly = [&](const std::filesystem::path& folder) {
        if (std::filesystem::create_directories(folder, ec) && !ec)
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, ec);
        return !ec;
    };
    if (!makeOwnerOnly(state)) {
        err << "Velk tovix: the state folder " << state << " cannot be made: " << ec.message() << "\n";
        return 1;
    }
    // One program at a time on a state folder: a second would keep its own copy of the accounts,
    // sessions and settings and write it over the first's. Held until the program returns, and
    // taken before anything is made or written in the folder: a refused start leaves it as it was.
    services::FolderLock stateLock;
    std::string holder;
    switch (stateLock.take(state, &holder)) {
    case services::FolderLock::Taken::inUse:
        err << "Velk tovix: the state folder " << state << " is in use by "
            << (holder.empty() ? std::string("another process") : "process " + holder)
            << ": quit it first, or choose another folder with --state DIR\n";
        return 1;
    case services::FolderLock::Taken::refused:
        // Without the lock a second program could come in too.
        err << "Velk tovix: " << stateLock.refusal() << " (choose another folder with --state DIR)\n";
        return 1;
    case services::FolderLock::Taken::taken:
    case services::FolderLock::Taken::unlockable:
        // A folder that cannot be written is refused just below.
        break;
    }
    if (!makeOwnerOnly(state / "app") || !canWriteIn(state) || !canWriteIn(state / "app")) {
        err << "Velk tovix: the state folder " << state << " cannot be written"
            << (ec ? ": " + ec.message() : std::string()) << "\n";
        return 1;
    }
    // The app takes its stores as given: better refused here in one line than a crash at the
    // first setting read. The stores opened for the check stay open for the app, as a device's
    // settings are at hand when an app starts.
    if (const auto store = platform::store::UserDefaults::openStoresIn(state / "app")) {
        err << "Velk tovix: the state folder " << state << " cannot be written: the settings store " << *store
            << " cannot be opened\n";
        return 1;
    }

    std::unique_ptr<services::Services> local;
    std::string baseURL;
    if (options.services) {
        baseURL = *options.services;
    } else {
        services::Options serviceOptions;
        serviceOptions.stateDir = state / "services";
        serviceOptions.serviceMessages = options.serviceMessages;
        serviceOptions.channelFilter = options.channelFilter;
        if (hooks.configureServices)
            hooks.configureServices(serviceOptions);
        local = std::make_unique<services::Services>(serviceOptions);
        std::string error;
        if (!local->start(&error)) {
            err << "Velk tovix: the local services did not start: " << error << "\n";
            return 1;
        }
        baseURL = local->baseURL();
    }
    if (hooks.onServices)
        hooks.onServices(baseURL);
    // The app's settings and its secure store live beside the services' state (made above);
    // set before anything opens a store.
    platform::store::UserDefaults::setDataFolder(state / "app");
    pointSettingsAt(baseURL);
    std::optional<platform::store::ScopedWritesFail> fullDisk;
    if (options.failStateWrites)
        fullDisk.emplace();

    // In place, the screen is drawn on a copy of standard output: standard output itself goes
    // with the app's standard error, to its log.
    bool inPlace = options.inPlace;
    int terminal = -1;
    if (inPlace) {
        terminal = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        inPlace = terminal >= 0;
    }
    const bool logToStandardError = options.log && *options.log == "-";
    std::optional<AppLog> log;
    int savedOutput = -1;
    if (inPlace && logToStandardError) {
        std::cout.flush();
        savedOutput = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
        if (savedOutput >= 0)
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
    } else if ((inPlace || options.log) && !logToStandardError) {
        log.emplace(options.log ? std::filesystem::path(*options.log) : state / "logs" / "app.log");
        if (auto error = log->capture(inPlace ? std::vector<int>{STDOUT_FILENO, STDERR_FILENO}
                                              : std::vector<int>{STDERR_FILENO})) {
            err << "Velk tovix: " << *error << "\n";
            log.reset();
        }
    }

    auto previous = std::signal(SIGINT, onInterrupt);
    // A closed terminal or a polite kill stops the app as a quit does (the terminal given back).
    auto previousTerm = inPlace ? std::signal(SIGTERM, onInterrupt) : SIG_DFL;
    auto previousHangUp = inPlace ? std::signal(SIGHUP, onInterrupt) : SIG_DFL;
    interrupted.store(false);
    int status = 0;
    {
        ShellOptions shellOptions;
        shellOptions.virtualTime = options.virtualTime;
        // Other services check signed calls against the wall clock: virtual time starts there.
        if (options.virtualTime && options.services)
            shellOptions.virtualStart = std::chrono::duration<double>(
                std::chrono::system_clock::now().time_since_epoch()).count();
        shellOptions.width = options.width;
        shellOptions.echo = !options.interactive;
        shellOptions.servicesURL = baseURL;
        shellOptions.answerBound = options.answerBound;
        shellOptions.heldAnswers = hooks.heldAnswers;
        // In place the shell's own lines (a diagnostic) end on the result line.
        std::ostringstream captured;
        Shell shell(shellOptions, inPlace ? static_cast<std::ostream&>(captured) : out);
        const std::string greeting = "Velk tovix on the services at " + baseURL;
        if (inPlace) {
            const std::string starting = greeting + ": starting the app\n";
            if (::write(terminal, starting.data(), starting.size()) < 0)
                inPlace = false;
        } else if (options.interactive) {
            out << greeting << "\n";
        }
        std::shared_ptr<platform::ui::ApplicationDelegate> delegate;
        if (const auto& maker = registeredDelegateMaker())
            delegate = maker();
        if (!delegate) {
            err << "Velk tovix: the app registered no application delegate; the device shows nothing\n";
            delegate = std::make_shared<platform::ui::ApplicationDelegate>();
        }
        // The device keeps the app's quick actions across launches, in the app's own folder.
        platform::ui::Application::shared()->keepShortcutItemsIn(state / "app" / "quick-actions.json");
        platform::ui::LaunchOptions launch;
        if (options.launchURL)
            launch.url = platform::Url::parse(*options.launchURL);
        shell.launch(delegate, launch);
        std::optional<InPlace> session;
        if (inPlace && !options.script) {
            session.emplace(shell, captured, STDIN_FILENO, terminal);
            TerminalMode::setCrashNote(log ? "Velk tovix stopped on a crash; the app's log is " + log->path().string() + "\n"
                                           : std::string("Velk tovix stopped on a crash\n"));
            const std::string help = "help lists the commands, PgUp/PgDn scroll, quit or Ctrl-C stops";
            if (!session->begin(greeting + " · " + help)) {
                // No terminal after all: the lines of the line mode, the app's output as it was.
                session.reset();
                if (log)
                    log->release();
                log.reset();
                shell.setOutput(out);
                out << captured.str();
                captured.str("");
            }
        }
        if (!session)
            shell.show();
        if (options.script) {
            std::ifstream file(*options.script);
            if (!file) {
                err << "Velk tovix: cannot read the script " << *options.script << "\n";
                status = 1;
            } else {
                status = scripted(shell, file, hooks.afterCommand);
            }
        } else if (session) {
            runInPlace(*session, interrupted, [&] {
                if (log)
                    log->rotateIfFull();
            });
            session->end();
        } else if (options.interactive) {
            status = interactive(shell, in, out);
        } else {
            status = scripted(shell, in, hooks.afterCommand);
        }
        if (interrupted.load() && !session)
            out << "\n(interrupted)\n";
        shell.stop();
        if (hooks.beforeStop)
            hooks.beforeStop(baseURL);
        platform::ui::Application::resetShared();
    }
    std::signal(SIGINT, previous);
    // The app is gone: answers still on their way get a moment to arrive (a write made as its
    // screens went), the rest are cancelled, and nothing is decoded once the program returns and
    // the process-wide objects go.
    if (!platform::net::URLSession::drainEverywhere(kAnswersGrace, kDrainBound))
        err << "Velk tovix: requests were still in flight at the end\n";
    if (inPlace) {
        std::signal(SIGTERM, previousTerm);
        std::signal(SIGHUP, previousHangUp);
    }
    if (local)
        local->stop();
    if (log) {
        const std::string where = "Velk tovix: the app's log is " + log->path().string() + "\n";
        log->release();
        if (inPlace) {
            [[maybe_unused]] auto written = ::write(terminal, where.data(), where.size());
        }
    }
    if (savedOutput >= 0) {
        std::cout.flush();
        ::dup2(savedOutput, STDOUT_FILENO);
        ::close(savedOutput);
    }
    if (terminal >= 0)
        ::close(terminal);
    return status;
}

} // namespace shell
