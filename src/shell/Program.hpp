#pragma once
// The Velk_tovix program around the shell: its arguments, the per-user state folder, the
// local services started in-process (or services given by URL), the deployment settings
// pointed at them, and the app launched through the delegate the app registers.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/ui/ApplicationDelegate.hpp"
#include "platform/ui/Environment.hpp"

namespace services {
struct Options;
}

namespace shell {

// The app registers how its application delegate is made (as its main entry names the
// delegate class on the device). The shell launches through it.
using DelegateMaker = std::function<std::shared_ptr<platform::ui::ApplicationDelegate>()>;
void registerDelegateMaker(DelegateMaker maker);
const DelegateMaker& registeredDelegateMaker();

struct ProgramOptions {
    // Commands from this file instead of standard input (and so scripted).
    std::optional<std::filesystem::path> script;
    bool virtualTime = false;
    // Services already running ("http://127.0.0.1:8080"); none starts them in-process.
    std::optional<std::string> services;
    // The state folder; none is <$XDG_STATE_HOME or ~/.local/state>/velk-tovix.
    std::optional<std::filesystem::path> state;
    platform::ui::EnvironmentPreset width = platform::ui::EnvironmentPreset::phonePortrait;
    // A launch address (a deep link the app is opened with).
    std::optional<std::string> launchURL;
    // Set by the caller: whether commands come from a terminal (interactive mode).
    bool interactive = false;
    // Set by the caller: standard output is a terminal too, so the screen is drawn in place
    // (on the program's standard input and output descriptors, not the streams).
    bool inPlace = false;
    // Where the app's standard error goes while the screen is drawn in place (and, given,
    // in other runs): a file, or "-" for standard error as it is. None is <state>/logs/app.log.
    std::optional<std::string> log;
    // The local services offer the catalogue's service messages (false: none).
    bool serviceMessages = true;
    // False: the local services answer a child's requests with every channel's entries, as a
    // back end that answers more than it was asked for (tests of the app's own narrowing).
    bool channelFilter = true;
    // Every write of the app's state fails once the start checks passed, as on a full disk
    // (tests of the app's storage failures; not in the usage).
    bool failStateWrites = false;
    // The shell's answer bound (ShellOptions::answerBound): tests of a held answer shorten it
    // (not in the usage).
    double answerBound = 10;
};

// The options, or the one-line reason the arguments are wrong (usage() tells the rest).
std::variant<ProgramOptions, std::string> parseArguments(int argc, const char* const* argv);
std::string usage(const std::string& program);

// The per-user state folder of the app when none is given.
std::filesystem::path defaultStateFolder();

// Points the app's deployment settings at services on that base URL ("http://host:port").
void pointSettingsAt(const std::string& baseURL);

// Runs the program: 0 at the end of a script (or a quit), 1 after a failed command or when
// the services cannot start, 2 for bad arguments. `configureServices` (tests, benchmarks)
// adjusts the in-process services' options before they start; `onServices` (tests) is told
// the services' base URL once they serve; `beforeStop` (tests) runs after the script, before
// the services stop, so a test can read back what the app sent; `afterCommand` (tests) runs on
// the main thread after each command of a scripted run has run, with the command's line, so a
// test can look into the app's objects between commands.
struct ProgramHooks {
    std::function<void(services::Options&)> configureServices;
    std::function<void(const std::string& baseURL)> onServices;
    std::function<void(const std::string& baseURL)> beforeStop;
    std::function<void(const std::string& line)> afterCommand;
    // ShellOptions::heldAnswers: the answers the caller's services hold until it releases them.
    std::function<std::size_t()> heldAnswers;
};
int runProgram(const ProgramOptions& options, std::istream& in, std::ostream& out, std::ostream& err,
               const ProgramHooks& hooks = {});

} // namespace shell
