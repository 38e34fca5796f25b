/*
 * Runs a script through the program and turns what it printed into a list of faults. The
 * in-process overloads narrow down to the one that calls shell::runProgram on string streams,
 * while the child road goes through files beside the state folder; both yield a Run that the
 * excerpt matcher then walks in order. Both also hold a number log while they run, named through a
 * process-wide environment variable, so two runs must not overlap in one process. The sqlite
 * readers look at the stores directly on disk, whether or not a run is still going.
 */
#include "tests/e2e/E2eRunner.hpp"

#include <httplib.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>

#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/core/Url.hpp"
#include "src/shell/Program.hpp"
#include "testing/ChildProcess.hpp"

namespace e2e {

// Speaks plain HTTP, on port 80 when the URL names none. None means the URL gave no host or no
// response came back; a 401 or 404 still comes back as an Answer.
std::optional<Answer> get(const std::string& baseURL, const std::string& path, const std::string& bearer) {
    auto url = platform::Url::parse(baseURL);
    if (!url || !url->host())
        return std::nullopt;
    httplib::Client client(*url->host(), url->port().value_or(80));
    httplib::Headers headers;
    if (!bearer.empty())
        headers.emplace("Authorization", "Bearer " + bearer);
    auto answer = client.Get(path, headers);
    if (!answer)
        return std::nullopt;
    return Answer{answer->status, answer->body};
}

Run play(const std::filesystem::path& state, const std::vector<std::string>& script,
         const std::function<void(const std::string& baseURL)>& beforeStop, bool serviceMessages) {
    shell::ProgramHooks hooks;
    hooks.beforeStop = beforeStop;
    return play(state, script, hooks, serviceMessages);
}

Run play(const std::filesystem::path& state, const std::vector<std::string>& script, const shell::ProgramHooks& hooks,
         bool serviceMessages) {
    shell::ProgramOptions options;
    options.virtualTime = true;
    options.state = state;
    options.serviceMessages = serviceMessages;
    return play(options, script, hooks);
}

namespace {

// A file that cannot be opened reads as empty text, so a number log that was never written counts
// as one without clashes.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every road is held to the shell's numbers: a run's number log (VELK_SHELL_NUMBER_LOG, set for
// the run) notes a number drawn beside a second key, or a key beside a second number, and the
// road fails with those lines and its output.
class NumberLog {
public:
    explicit NumberLog(std::filesystem::path file) : file_(std::move(file)) {
        // A log left at this path would be counted against the new run. The error_code form keeps
        // a missing file, the usual case, from throwing.
        std::error_code ec;
        std::filesystem::remove(file_, ec);
        ::setenv("VELK_SHELL_NUMBER_LOG", file_.c_str(), 1);
    }
    ~NumberLog() {
        ::unsetenv("VELK_SHELL_NUMBER_LOG");
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    // A copy's destructor would unset the variable and delete the log while the first holder still
    // needs both.
    NumberLog(const NumberLog&) = delete;
    NumberLog& operator=(const NumberLog&) = delete;
    // Fails the current test directly instead of returning a fault, so a clash shows even when the
    // caller looks only at the output. The prefix "clash\t" is six characters, hence the
    // substr(6).
    void check(const Run& run) const {
        std::istringstream lines(readFile(file_));
        std::string clashes;
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("clash\t", 0) == 0)
                clashes += line.substr(6) + "\n";
        if (!clashes.empty())
            ADD_FAILURE() << "the shell's numbers clashed in this run:\n" << clashes << "--- output\n" << run.output;
    }

private:
    std::filesystem::path file_;
};

// Appends to the folder's name, so the log lies beside the state folder: /tmp/x gives
// /tmp/x.numbers-1, then /tmp/x.numbers-2 for the next run. Without a state folder the process id
// keeps parallel test processes apart.
std::filesystem::path numberLogFor(const shell::ProgramOptions& options) {
    static int runs = 0;
    const auto base = options.state ? *options.state
                                    : std::filesystem::temp_directory_path() / ("e2e-" + std::to_string(getpid()));
    return base.string() + ".numbers-" + std::to_string(++runs);
}

} // namespace

Run play(const shell::ProgramOptions& options, const std::vector<std::string>& script,
         const shell::ProgramHooks& hooks) {
    std::string text;
    for (const auto& line : script)
        text += line + "\n";
    std::istringstream in(text);
    std::ostringstream out, err;
    // Must exist before the program starts, since it sets the variable, and be checked before it
    // goes out of scope, since its destructor deletes the log.
    NumberLog numbers(numberLogFor(options));
    Run run;
    run.status = shell::runProgram(options, in, out, err, hooks);
    run.output = out.str();
    run.errors = err.str();
    numbers.check(run);
    return run;
}

std::string report(const std::vector<std::string>& faults, const Run& run) {
    std::string text;
    for (const auto& f : faults)
        text += f + "\n";
    return text + "--- output\n" + run.output + "--- errors\n" + run.errors;
}

std::string faultsOf(const Scenario& scenario, const Run& run,
                     const std::vector<std::string>& readBackFaults) {
    const auto faults = check(scenario, run, readBackFaults);
    return faults.empty() ? std::string() : report(faults, run);
}

namespace {

// Where the excerpt ends in text, first found from `from` on, "[#]" matching any "[digits]".
std::optional<std::size_t> findExcerpt(const std::string& text, const std::string& excerpt, std::size_t from) {
    static const std::string anyNumber = "[#]";
    std::vector<std::string> pieces;
    // Cuts the excerpt at each mark: "rail: [#] <x>" gives "rail: " and " <x>", and "[#] Dismiss"
    // gives an empty first piece and " Dismiss".
    for (std::size_t start = 0;;) {
        auto mark = excerpt.find(anyNumber, start);
        pieces.push_back(excerpt.substr(start, mark == std::string::npos ? std::string::npos : mark - start));
        if (mark == std::string::npos)
            break;
        start = mark + anyNumber.size();
    }
    // A start that fails further on is given up for the next one. For "[#] F" in "[1] B [27] F"
    // the empty first piece fits everywhere; "[1]" fails on the " B" after it, and the search goes
    // on to "[27]".
    for (auto begin = text.find(pieces[0], from); begin != std::string::npos; begin = text.find(pieces[0], begin + 1)) {
        auto at = begin + pieces[0].size();
        bool whole = true;
        for (std::size_t i = 1; whole && i < pieces.size(); ++i) {
            auto digits = at + 1;
            while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
                ++digits;
            // Tests the bracket only after the digits were skipped. Requiring digits > at + 1
            // turns down "[]", and the bounds come first so that neither index runs past the text.
            whole = at < text.size() && text[at] == '[' && digits > at + 1 && digits < text.size() &&
                    text[digits] == ']' && text.compare(digits + 1, pieces[i].size(), pieces[i]) == 0;
            at = digits + 1 + pieces[i].size();
        }
        if (whole)
            return at;
    }
    return std::nullopt;
}

} // namespace

// Does not call scenario.readBack: the caller runs it while the services are up and passes in the
// faults it gathered.
std::vector<std::string> check(const Scenario& scenario, const Run& run, const std::vector<std::string>& readBackFaults) {
    std::vector<std::string> faults = readBackFaults;
    if (run.status != scenario.status)
        faults.push_back("exit status " + std::to_string(run.status) + ", not " + std::to_string(scenario.status));
    std::size_t at = 0;
    for (const auto& excerpt : scenario.excerpts) {
        auto found = findExcerpt(run.output, excerpt, at);
        if (!found) {
            // The offset stays at the last match, so one missing excerpt does not make the later
            // ones fail with it.
            faults.push_back("missing (after offset " + std::to_string(at) + "): " + excerpt);
            continue;
        }
        at = *found;
    }
    return faults;
}

// A null value comes back as empty text, not as "absent".
std::string storedSetting(const std::filesystem::path& state, const std::string& key) {
    auto rows = query(state / "app" / "defaults.sqlite", "SELECT key, value FROM defaults");
    for (const auto& row : rows.rows)
        if (row.size() == 2 && row[0] == key)
            return row[1];
    return rows.error.empty() ? "absent" : rows.error;
}

// Takes the script by value, so shared constants such as kFamilyAdultAtHome stay as they are.
std::vector<std::string> then(std::vector<std::string> script, const std::vector<std::string>& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

std::vector<std::string> signIn(const std::string& email, const std::string& password) {
    return {"tap log-in-to-watch", "type page.e-mail " + email, "type page.password " + password, "tap page.continue"};
}

// The newline before the next echo is left out: "> a\nx\n> b\n" gives "> a\nx" for "a". A `from`
// of npos, as a failed rfind returns, gives an empty string.
std::string screenAfter(const std::string& output, const std::string& command, std::size_t from) {
    const auto at = output.find("> " + command + "\n", from);
    if (at == std::string::npos)
        return {};
    const auto end = output.find("\n> ", at + 1);
    return output.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

std::vector<std::string> screensAfter(const std::string& output, const std::string& command) {
    std::vector<std::string> found;
    const std::string echo = "> " + command + "\n";
    for (auto at = output.find(echo); at != std::string::npos; at = output.find(echo, at + 1))
        found.push_back(screenAfter(output, command, at));
    return found;
}

std::filesystem::path programPath() {
    return VELK_TOVIX_PROGRAM;
}

Run launch(const std::filesystem::path& state, const std::vector<std::string>& script, bool serviceMessages,
           const std::vector<std::string>& more) {
    // The script and what the child prints sit beside the state folder, not in it.
    static int launches = 0;
    // The counter keeps the files of several launches on one state folder apart.
    const auto stem = state.string() + ".launch-" + std::to_string(++launches);
    const std::filesystem::path scriptFile = stem + ".script", outFile = stem + ".out", errFile = stem + ".err";
    {
        // The inner block closes the stream, so the whole script is on disk before the child reads
        // it.
        std::ofstream file(scriptFile);
        for (const auto& line : script)
            file << line << "\n";
    }
    const std::string program = programPath().string();
    std::vector<std::string> arguments = {program, "--virtual-time", "--state", state.string(), "--script",
                                          scriptFile.string()};
    if (!serviceMessages)
        arguments.push_back("--no-service-messages");
    arguments.insert(arguments.end(), more.begin(), more.end());
    NumberLog numbers(stem + ".numbers");
    const auto child = testing::runChild(arguments, outFile, errFile);
    Run run;
    run.status = child.status;
    if (!child.error.empty()) {
        run.errors = child.error;
    } else {
        run.output = readFile(outFile);
        run.errors = readFile(errFile);
    }
    numbers.check(run);
    std::error_code ec;
    for (const auto& file : {scriptFile, outFile, errFile})
        std::filesystem::remove(file, ec);
    return run;
}

Rows query(const std::filesystem::path& file, const std::string& sql) {
    Rows result;
    sqlite3* db = nullptr;
    // Opened read-only, a missing store is an error rather than a new empty file.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        result.error = "cannot open " + file.string();
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close.
        result.error = sqlite3_errmsg(db);
        sqlite3_close(db);
        return result;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            auto text = sqlite3_column_text(st, c);
            row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        result.rows.push_back(std::move(row));
    }
    // sqlite3_close refuses a connection that still has an open statement, so the statement goes
    // first.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

// Looks for the house number, case included, in each column; the last match wins. `rows` is added
// to, so a caller that reuses it clears it first. -1 also stands for a store that could not be
// read, with the reason in `rows`.
double historyPosition(const std::filesystem::path& state, const std::string& houseNumber, std::string& rows) {
    auto history = query(state / "services" / "user-data.sqlite", "SELECT * FROM history");
    double found = -1;
    for (const auto& row : history.rows) {
        for (const auto& column : row)
            rows += column + "|";
        rows += "\n";
        // The house number, then the position four columns on.
        for (std::size_t c = 0; c + 4 < row.size(); ++c)
            if (row[c] == houseNumber)
                found = std::atof(row[c + 4].c_str());
    }
    if (!history.error.empty())
        rows += history.error;
    return found;
}

StateFolder::StateFolder(const std::string& name) {
    // The random suffix keeps runs with the same name from sharing a folder.
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() / ("velk-e2e-" + name + "-" + std::to_string(device()));
    std::filesystem::create_directories(path_);
}

StateFolder::~StateFolder() {
    // With the error_code form a failed removal cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace e2e
