#pragma once
// Plays a script through the Velk_tovix program in virtual time, on the local services
// started in-process with a state folder of the run's own, and keeps what it printed.
// A scenario names its script, the excerpts the output must contain (in order) and a
// read-back of the services once the script has run (user data, analytics collectors).
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/shell/Program.hpp"

namespace e2e {

struct Run {
    int status = 0;
    std::string output;
    std::string errors;
};

// The services' answer to a GET of path (with its query), or none when they did not answer.
// A bearer token, when given, goes in the Authorization field. Any status counts as an answer
// (status and body kept).
struct Answer {
    int status = 0;
    std::string body;
};
std::optional<Answer> get(const std::string& baseURL, const std::string& path, const std::string& bearer = {});

struct Scenario {
    std::string name;
    std::vector<std::string> script;
    // Each must appear in the output, after the previous one. "[#]" in an excerpt stands for
    // any element's number ("[12]"): numbers are the shell's, what they sit beside is the road's.
    std::vector<std::string> excerpts;
    int status = 0;
    // Reads the services back before they stop; adds a line per fault found.
    std::function<void(const std::string& baseURL, std::vector<std::string>& faults)> readBack;
};

// Runs the script with the state folder (kept: a later run continues from it).
// The services offer no service message unless serviceMessages is set: the roads written before
// home showed one do not answer its alert.
Run play(const std::filesystem::path& state, const std::vector<std::string>& script,
         const std::function<void(const std::string& baseURL)>& beforeStop = {}, bool serviceMessages = false);

// The same with the program's hooks given whole (a test that looks into the app between commands).
Run play(const std::filesystem::path& state, const std::vector<std::string>& script, const shell::ProgramHooks& hooks,
         bool serviceMessages = false);

// The same with the program's options given whole (services given by URL, a shorter answer bound);
// the script is read from it as from standard input.
Run play(const shell::ProgramOptions& options, const std::vector<std::string>& script,
         const shell::ProgramHooks& hooks = {});

// The value the app's settings store (`<state>/app/defaults.sqlite`) holds for key, "absent"
// when it holds none, or the reason the store cannot be read.
std::string storedSetting(const std::filesystem::path& state, const std::string& key);

// The script with more commands after it.
std::vector<std::string> then(std::vector<std::string> script, const std::vector<std::string>& more);
// The log-in page's commands for an account (its e-mail and password typed, Continue): who's
// watching comes next.
std::vector<std::string> signIn(const std::string& email, const std::string& password);
// The family account's adult signed in, its profile chosen, home shown. Inline: the suites'
// own scripts built from it at namespace scope come after it in each file.
inline const std::vector<std::string> kFamilyAdultAtHome =
    then(signIn("family@example.org", "sample-family"), {"tap fran-avatar-2-image", "wait 5"});

// What a command printed: from the first echo of `command` at or after `from` to the next echo,
// its own echo included; empty when it was not given there.
std::string screenAfter(const std::string& output, const std::string& command, std::size_t from = 0);
// The same for each time the command was given, in order.
std::vector<std::string> screensAfter(const std::string& output, const std::string& command);

// The faults of a scenario's run: missing excerpts, another status, read-back faults.
std::vector<std::string> check(const Scenario& scenario, const Run& run, const std::vector<std::string>& readBackFaults);

// A failed run's report: its faults one a line, then what it printed and its errors.
std::string report(const std::vector<std::string>& faults, const Run& run);
// The report of a run with faults (check()); empty for a run without.
std::string faultsOf(const Scenario& scenario, const Run& run,
                     const std::vector<std::string>& readBackFaults = {});

// Runs the script through the Velk_tovix program as a child process (`--virtual-time --state
// DIR --script FILE`), so that each launch has the app's stores afresh, as after a relaunch on
// the device. The services start in the child and stop at its end; what they keep stays in the
// folder for a later launch or a read-back.
// More arguments (`--services URL`) follow the others.
Run launch(const std::filesystem::path& state, const std::vector<std::string>& script,
           bool serviceMessages = false, const std::vector<std::string>& more = {});

// The Velk_tovix program beside the suites of this build.
std::filesystem::path programPath();

// The rows of a query on a sqlite file (each column as text, null as empty), or the reason
// it cannot be read.
struct Rows {
    std::vector<std::vector<std::string>> rows;
    std::string error;
};
Rows query(const std::filesystem::path& file, const std::string& sql);

// The position the user-data service's history holds for a house number in the state folder, or
// -1; every row it read is added to `rows` (a failed check prints them).
double historyPosition(const std::filesystem::path& state, const std::string& houseNumber, std::string& rows);

// A fresh folder below the system's temporary folder, removed when the holder goes.
class StateFolder {
public:
    explicit StateFolder(const std::string& name);
    ~StateFolder();
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace e2e
