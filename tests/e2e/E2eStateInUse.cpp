// End-to-end road of two programs on one state folder: while one runs, a second launch on the
// same folder says the folder is in use (which one, by whom, how to choose another) and exits
// non-zero before any screen; the first goes on, and every account it made logs in after a
// restart.
#include <spawn.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Url.hpp"
#include "services/src/Services.hpp"
#include "tests/e2e/E2eRunner.hpp"

extern "C" char** environ;

namespace {

// The program as a child that takes its commands as they are sent, the way a viewer types
// them, and runs until its input ends. What it prints is read as it comes.
class RunningProgram {
public:
    explicit RunningProgram(const std::filesystem::path& state) {
        int input[2], output[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0 ||
            ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, output) != 0)
            return;
        // A safety net only: every wait below ends at the excerpt it waits for.
        timeval bound{120, 0};
        ::setsockopt(output[0], SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        const std::string program = e2e::programPath().string();
        std::vector<std::string> args = {program, "--virtual-time", "--no-service-messages", "--state", state.string()};
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[1], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_adddup2(&actions, output[1], 2);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[1]);
        ::close(output[1]);
        input_ = input[0];
        output_ = output[0];
    }
    ~RunningProgram() { finish(); }

    pid_t pid() const { return pid_; }
    const std::string& printed() const { return printed_; }

    void send(const std::vector<std::string>& commands) {
        for (const auto& command : commands) {
            const auto line = command + "\n";
            if (::send(input_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
                ADD_FAILURE() << "the program took no more commands";
        }
    }
    // Reads what the program prints until the excerpt's count-th appearance; false when it
    // ended (or the bound passed) before.
    bool waitFor(const std::string& excerpt, int count = 1) {
        for (;;) {
            int seen = 0;
            for (auto at = printed_.find(excerpt); at != std::string::npos; at = printed_.find(excerpt, at + 1))
                ++seen;
            if (seen >= count)
                return true;
            if (!readSome())
                return false;
        }
    }
    // Ends its input, reads the rest of what it prints, and gives its exit status.
    int finish() {
        if (pid_ <= 0)
            return -1;
        ::close(input_);
        while (readSome()) {
        }
        ::close(output_);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    bool readSome() {
        char buffer[4096];
        ssize_t n;
        do {
            n = ::recv(output_, buffer, sizeof buffer, 0);
        } while (n < 0 && errno == EINTR);
        if (n <= 0)
            return false;
        printed_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int input_ = -1, output_ = -1;
    std::string printed_;
};

// The account page's sign-up, from the page that offers "Create a Velk Account".
std::vector<std::string> signUp(const std::string& email, const std::string& password) {
    return {"tap page.create-a-velk-account", "type page.e-mail " + email, "type page.password " + password,
            "tap page.continue"};
}

constexpr const char* kMade = "Your Velk Account is made.";

TEST(E2eStateFolderInUse, ASecondProgramSaysSoAndTheFirstKeepsEveryAccount) {
    e2e::StateFolder state("state-in-use");
    const std::string password = "road-password-1";
    RunningProgram first(state.path());
    ASSERT_GT(first.pid(), 0);
    first.send(e2e::then({"tap log-in-to-watch"}, signUp("before@example.org", password)));
    ASSERT_TRUE(first.waitFor(kMade)) << first.printed();

    // The same sign-up a second program would make: it never gets as far as a screen.
    const auto second = e2e::launch(state.path(), e2e::then({"tap log-in-to-watch"}, signUp("second@example.org", password)));
    EXPECT_NE(second.status, 0);
    for (const auto& part : {"the state folder \"" + state.path().string() + "\" is in use by process " +
                                 std::to_string(first.pid()),
                             std::string("choose another folder with --state DIR")})
        EXPECT_NE(second.errors.find(part), std::string::npos) << part << " not in:\n" << second.errors;
    EXPECT_EQ(second.output.find("LOG IN TO WATCH"), std::string::npos) << second.output;

    // The first goes on as if nothing happened.
    first.send(e2e::then({"tap page.log-in"}, signUp("after@example.org", password)));
    ASSERT_TRUE(first.waitFor(kMade, 2)) << first.printed();
    EXPECT_EQ(first.finish(), 0) << first.printed();

    // After a restart each of the first's accounts logs in: in the app, and at the services.
    const e2e::Scenario relaunch{"state-in-use-relaunch",
                                 {"tap log-in-to-watch", "type page.e-mail before@example.org",
                                  "type page.password " + password, "tap page.continue", "wait 5"},
                                 {"> tap page.continue\n", "Who\u2019s watching?"},
                                 0,
                                 {}};
    const auto third = e2e::launch(state.path(), relaunch.script);
    EXPECT_TRUE(e2e::faultsOf(relaunch, third).empty()) << e2e::faultsOf(relaunch, third);
    services::Options options;
    options.stateDir = state.path() / "services";
    services::Services services(options);
    ASSERT_TRUE(services.start());
    httplib::Client client("127.0.0.1", services.port());
    for (const auto& [email, logsIn] : {std::pair<std::string, bool>{"before@example.org", true},
                                        {"after@example.org", true}, {"second@example.org", false}}) {
        auto res = client.Post("/account/submit",
                               "screen=login&next=app-tovix&email=" +
                                   platform::percentEncode(email, platform::UrlCharacterSet::unreserved) +
                                   "&password=" + password,
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << email;
        EXPECT_EQ(res->status == 302, logsIn) << email << ": " << res->status;
    }
}

} // namespace
