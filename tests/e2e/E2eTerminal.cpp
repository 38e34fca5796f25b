// The program on a terminal of its own (a pseudo-terminal as its controlling terminal): the
// screen is drawn in place, the app's messages go to the state folder's log, the cast bar
// cast connect brings up comes into view, and whichever way the program ends (quit, Ctrl-C, a
// crash signal) the terminal is given back as it was.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/e2e/E2eRunner.hpp"

namespace e2e_terminal {
namespace {

constexpr const char* kEnterScreen = "\x1b[?1049h";
constexpr const char* kLeaveScreen = "\x1b[?1049l";

// The program run with the pseudo-terminal's slave as its controlling terminal and its
// standard input, output and error; the test types at the master.
class TerminalRun {
public:
    explicit TerminalRun(const std::filesystem::path& state, unsigned short rows = 40,
                         unsigned short columns = 100) {
        struct winsize size {};
        size.ws_row = rows;
        size.ws_col = columns;
        if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
            ADD_FAILURE() << "openpty failed";
            return;
        }
        ::tcgetattr(slave_, &original_);
        const std::string program = e2e::programPath().string();
        const std::string folder = state.string();
        std::vector<const char*> argv = {program.c_str(), "--virtual-time", "--state", folder.c_str(),
                                         "--no-service-messages", nullptr};
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();
            ::ioctl(slave_, TIOCSCTTY, 0);
            ::dup2(slave_, 0);
            ::dup2(slave_, 1);
            ::dup2(slave_, 2);
            ::close(master_);
            ::execv(argv[0], const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
    }
    ~TerminalRun() {
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
        ::close(slave_);
    }
    pid_t pid() const { return pid_; }
    void type(const std::string& keys) {
        ASSERT_EQ(::write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }
    // Reads what the program writes until `text` has appeared after `from` (or the bound passed).
    bool waitFor(const std::string& text, std::size_t from = 0, std::chrono::seconds bound = std::chrono::seconds(90)) {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (output_.find(text, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() >= end || readSome(200) == Read::closed)
                return output_.find(text, from) != std::string::npos;
        }
        return true;
    }
    // Waits for the program to end, reading what it writes meanwhile; its wait status.
    int end(std::chrono::seconds bound = std::chrono::seconds(90)) {
        const auto until = std::chrono::steady_clock::now() + bound;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= until) {
                ADD_FAILURE() << "the program did not end";
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            readSome(100);
        }
        ended_ = true;
        while (readSome(50) == Read::some) {
        }
        return status;
    }
    const std::string& output() const { return output_; }
    bool restored() const {
        struct termios now {};
        ::tcgetattr(slave_, &now);
        return now.c_lflag == original_.c_lflag && now.c_iflag == original_.c_iflag;
    }

private:
    enum class Read { some, nothing, closed };
    Read readSome(int milliseconds) {
        pollfd p{master_, POLLIN, 0};
        int ready = ::poll(&p, 1, milliseconds);
        if (ready == 0)
            return Read::nothing;
        if (ready < 0)
            return Read::closed;
        char buffer[8192];
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        // The slave stays open here, so the end of the program is no end of the master.
        if (n <= 0)
            return Read::closed;
        output_.append(buffer, static_cast<std::size_t>(n));
        return Read::some;
    }
    int master_ = -1;
    int slave_ = -1;
    pid_t pid_ = -1;
    bool ended_ = false;
    struct termios original_ {};
    std::string output_;
};

std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct EndCase {
    const char* name;
    // How the viewer (or the system) ends the run once the first screen is shown.
    std::function<void(TerminalRun&)> stop;
    // A clean end exits 0; a crash ends on the signal (or a sanitizer's exit status).
    bool clean;
    // A line the program writes after it gave the terminal back.
    const char* after;
};

class E2eTerminal : public ::testing::TestWithParam<EndCase> {};

TEST_P(E2eTerminal, TheTerminalIsGivenBackAsItWas) {
    const auto& c = GetParam();
    e2e::StateFolder state(std::string("terminal-") + c.name);
    TerminalRun run(state.path());
    ASSERT_TRUE(run.waitFor("LOG IN TO WATCH")) << run.output();
    ASSERT_NE(run.output().find(kEnterScreen), std::string::npos);
    c.stop(run);
    int status = run.end();
    if (c.clean) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0)) << status;
    }
    EXPECT_TRUE(run.restored()) << "the terminal's modes";
    const auto& out = run.output();
    auto left = out.rfind(kLeaveScreen);
    ASSERT_NE(left, std::string::npos) << "the main screen again";
    EXPECT_LT(out.rfind(kEnterScreen), left);
    EXPECT_NE(out.find(c.after, left), std::string::npos) << out.substr(left);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, E2eTerminal,
    ::testing::Values(EndCase{"Quit", [](TerminalRun& run) { run.type("quit\r"); }, true, "the app's log is"},
                      EndCase{"CtrlC", [](TerminalRun& run) { run.type("\x03"); }, true, "the app's log is"},
                      EndCase{"EndOfInput", [](TerminalRun& run) { run.type("\x04"); }, true, "the app's log is"},
                      EndCase{"CrashSignal", [](TerminalRun& run) { ::kill(run.pid(), SIGSEGV); }, false,
                              "Velk tovix stopped on a crash"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(E2eTerminalLog, TheAppsMessagesGoToTheStateFoldersLogNotOverTheScreen) {
    e2e::StateFolder state("terminal-log");
    TerminalRun run(state.path());
    ASSERT_TRUE(run.waitFor("LOG IN TO WATCH")) << run.output();
    // The account page's address is one of the app's console lines.
    const auto mark = run.output().size();
    run.type("tap log-in-to-watch\r");
    ASSERT_TRUE(run.waitFor("> tap log-in-to-watch", mark)) << run.output().substr(mark);
    run.type("quit\r");
    int status = run.end();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const auto log = state.path() / "logs" / "app.log";
    ASSERT_TRUE(std::filesystem::exists(log));
    struct stat info {};
    ASSERT_EQ(::stat(log.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_NE(readAll(log).find("** URL:"), std::string::npos) << readAll(log);
    EXPECT_EQ(run.output().find("** URL:"), std::string::npos) << "nothing of the log on the terminal";
}

// Types a command at the terminal and waits for its echo (a password's echo stops at its field).
::testing::AssertionResult typed(TerminalRun& run, const std::string& command) {
    const auto mark = run.output().size();
    run.type(command + "\r");
    const auto echoed = command.rfind("type page.password", 0) == 0 ? std::string("> type page.password") : "> " + command;
    if (run.waitFor(echoed, mark))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << command << "\n" << run.output().substr(mark);
}

// Fran signed in, then Harbour Lights opened by its link and Fran picked again.
const std::vector<std::string> onTheLinkedShowPage = {
    "tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
    "tap page.continue", "tap fran-avatar-2-image", "wait 5", "open tovix://show/harbour-lights",
    "tap fran-avatar-2-image", "wait 5"};

// On a show page longer than the terminal, the cast bar a connection brings up below the page
// comes into view: its rows are written.
TEST(E2eTerminalInView, TheCastBarComesIntoViewOnALongShowPage) {
    e2e::StateFolder state("terminal-cast-bar");
    TerminalRun run(state.path());
    ASSERT_TRUE(run.waitFor("LOG IN TO WATCH")) << run.output();
    for (const auto& command : onTheLinkedShowPage)
        ASSERT_TRUE(typed(run, command));
    ASSERT_TRUE(run.waitFor("-- lines 1-", 0)) << "the page is longer than the terminal";
    const auto mark = run.output().size();
    run.type("cast connect\r");
    ASSERT_TRUE(run.waitFor("> cast connect", mark));
    run.type("wait 3\r");
    EXPECT_TRUE(run.waitFor("Living Room TV", mark)) << run.output().substr(mark);
    run.type("quit\r");
    run.end();
}

// With the player up, a connection closes it and the show page comes back with the cast bar below
// all it showed before: the bar, the only sign that casting began, comes into view.
TEST(E2eTerminalInView, TheCastBarComesIntoViewWhenTheConnectionClosesThePlayer) {
    e2e::StateFolder state("terminal-cast-bar-player");
    TerminalRun run(state.path());
    ASSERT_TRUE(run.waitFor("LOG IN TO WATCH")) << run.output();
    for (const auto& command : onTheLinkedShowPage)
        ASSERT_TRUE(typed(run, command));
    for (const std::string command : {"tap highlightVideoPlayButton.button1", "wait 2"})
        ASSERT_TRUE(typed(run, command));
    ASSERT_TRUE(run.waitFor("(player)", 0)) << "the player is up";
    const auto mark = run.output().size();
    run.type("cast connect\r");
    ASSERT_TRUE(run.waitFor("> cast connect", mark));
    run.type("wait 3\r");
    ASSERT_TRUE(run.waitFor("> wait 3", mark)) << run.output().substr(mark);
    EXPECT_TRUE(run.waitFor("Casting to Living Room TV", mark)) << run.output().substr(mark);
    run.type("quit\r");
    run.end();
}

// The rows in view on the terminal now ("18-34"): the last "-- lines" row written.
std::string inView(const TerminalRun& run) {
    const auto& out = run.output();
    const auto at = out.rfind("-- lines ");
    if (at == std::string::npos)
        return "(all)";
    const auto from = at + 9;
    return out.substr(from, out.find(' ', from) - from);
}

// Presses a key until the rows in view are `expected` (or a bound of presses).
::testing::AssertionResult pressedTo(TerminalRun& run, const std::string& key, const std::string& expected) {
    for (int i = 0; i < 6 && inView(run) != expected; ++i) {
        const auto mark = run.output().size();
        run.type(key);
        run.waitFor("-- lines ", mark, std::chrono::seconds(5));
    }
    if (inView(run) == expected)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "in view: " << inView(run) << ", not " << expected;
}

constexpr const char* kPageDown = "\x1b[6~";
constexpr const char* kPageUp = "\x1b[5~";

// Harbour Lights' page, then River Town's opened from its More Like This: two show pages that
// both begin "< Back" are two screens, each back where the viewer left it, back and forward.
TEST(E2eTerminalInView, TwoShowPagesOpenedOneFromTheOtherKeepTheirOwnPlace) {
    e2e::StateFolder state("terminal-two-show-pages");
    TerminalRun run(state.path(), 20, 100);
    ASSERT_TRUE(run.waitFor("LOG IN TO WATCH")) << run.output();
    for (const auto& command : e2e::then(e2e::signIn("family@example.org", "sample-family"),
                                         {"tap fran-avatar-2-image", "wait 5", "select harbour-lights", "scroll down"}))
        ASSERT_TRUE(typed(run, command));
    // The list scrolled down to More Like This; the page is longer than the terminal.
    ASSERT_TRUE(pressedTo(run, kPageUp, "1-17"));
    ASSERT_TRUE(pressedTo(run, kPageDown, "18-34"));
    ASSERT_TRUE(pressedTo(run, kPageDown, "35-51"));

    ASSERT_TRUE(typed(run, "select more-like-this.river-town"));
    EXPECT_EQ(inView(run), "1-17") << "a page not seen before starts at its top";
    ASSERT_TRUE(pressedTo(run, kPageDown, "18-34"));

    ASSERT_TRUE(typed(run, "back"));
    EXPECT_EQ(inView(run), "35-51") << "Harbour Lights where it was left";
    ASSERT_TRUE(typed(run, "select more-like-this.river-town"));
    EXPECT_EQ(inView(run), "18-34") << "River Town, opened again, where it was left";
    ASSERT_TRUE(typed(run, "back"));
    EXPECT_EQ(inView(run), "35-51");
    run.type("quit\r");
    EXPECT_EQ(run.end(), 0);
}

} // namespace
} // namespace e2e_terminal

namespace e2e_terminal {
namespace {

// Line mode: the commands typed at a terminal, the screens printed to a pipe. Text typed with
// control characters reaches the page as typed, and what is printed of it shows them as spaces,
// as the in-place screen does: nothing typed drives the reader's terminal.
TEST(E2eTerminalLineMode, TypedControlCharactersArePrintedAsSpaces) {
    e2e::StateFolder state("terminal-line-mode");
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const std::string program = e2e::programPath().string();
    const std::string folder = state.path().string();
    std::vector<const char*> argv = {program.c_str(), "--virtual-time", "--state", folder.c_str(),
                                     "--no-service-messages", "--log", "-", nullptr};
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        ::dup2(slave, 0);
        ::dup2(out[1], 1);
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        ::close(master);
        ::close(out[0]);
        ::execv(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(out[1]);
    // Typed in the terminal's own line editing (canonical mode passes Esc and Bel as they are).
    const std::string typed = "tap log-in-to-watch\ntype page.e-mail a\x1b[2Jb\x1b]0;owned\x07" "c\nquit\n";
    ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    std::string printed;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        if (std::chrono::steady_clock::now() >= until || ::poll(&p, 1, 200) < 0)
            break;
        char buffer[8192];
        ssize_t n = p.revents ? ::read(out[0], buffer, sizeof buffer) : 0;
        if (p.revents && n <= 0)
            break;
        printed.append(buffer, static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out[0]);
    ::close(master);
    ::close(slave);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << printed;
    EXPECT_NE(printed.find("E-mail: [a [2Jb ]0;owned c]"), std::string::npos) << printed;
    EXPECT_EQ(printed.find_first_of("\x1b\x07"), std::string::npos) << printed;
}

// Cast connect while a programme reached from home has played a while (the player's position
// changing what it shows every second): the player closes, its show page comes back with the
// cast bar below all it showed, and the bar is in view on a terminal of 50 rows.
TEST(E2eTerminalCast, CastConnectWhileAProgrammeReachedFromHomePlaysBringsTheBarIntoView) {
    e2e::StateFolder state("terminal-cast");
    TerminalRun run(state.path(), 50, 120);
    ASSERT_TRUE(run.waitFor("LOG IN TO WATCH")) << run.output();
    auto commands = e2e::then(e2e::signIn("family@example.org", "sample-family"),
                              {"tap fran-avatar-2-image", "wait 5", "select harbour-lights",
                               "tap highlightVideoPlayButton.button1"});
    // Each a wait of its own length: the result line changes with every command.
    for (int seconds = 1; seconds <= 20; ++seconds)
        commands.push_back("wait " + std::to_string(seconds));
    // The result row (the 49th) as a command's draw writes it; a secret is masked there.
    const auto resultOf = [](const std::string& command) {
        const auto words = command.find(' ', command.find(' ') + 1);
        return "\x1b[49;1H> " + command.substr(0, words);
    };
    for (const auto& command : commands) {
        const auto mark = run.output().size();
        run.type(command + "\r");
        ASSERT_TRUE(run.waitFor(resultOf(command), mark)) << command << "\n" << run.output().substr(mark);
    }
    ASSERT_NE(run.output().rfind("(player)"), std::string::npos) << "playing";
    // The device takes the session as the clock moves on.
    const auto mark = run.output().size();
    for (const std::string command : {"cast connect", "wait 2"}) {
        run.type(command + "\r");
        ASSERT_TRUE(run.waitFor(resultOf(command), mark)) << run.output().substr(mark);
    }
    EXPECT_TRUE(run.waitFor("Casting to Living Room TV", mark, std::chrono::seconds(20)))
        << run.output().substr(mark);
    EXPECT_TRUE(run.waitFor(", PgUp/PgDn --", mark)) << "a page longer than the terminal\n"
                                                     << run.output().substr(mark);
    EXPECT_EQ(run.output().find("-- lines 1-", mark), std::string::npos) << run.output().substr(mark);
    run.type("quit\r");
    EXPECT_EQ(run.end(), 0);
}

} // namespace
} // namespace e2e_terminal
