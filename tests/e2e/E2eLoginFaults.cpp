// End-to-end roads of a log-in the identity service fails after the account page, by the
// services' fault options: "accounts.notifyLogin" or "accounts.getAccountInfo" answering 500, a
// body that is not their JSON, or a reset connection. Each ends the same way: the page closes on
// the log-in failure alert and the log-in prompt, the app's secure store holds nothing of the
// session, the services hold no session of the account (one they opened is logged out), and a
// relaunch on services that work again is signed out; its log-in then leaves one session at the
// services, not two. The same holds where the services' state folder is on a full disk (a small
// tmpfs of the road's own) and the app's folder elsewhere: the session they cannot keep is not
// handed out.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/src/Services.hpp"
#include "testing/PrivateTmpfs.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

namespace fs = std::filesystem;

// Fran's family account in the sample accounts.
constexpr const char* kFamilyUID = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";

std::string fileText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The services over the road's state folder, with the given faults, keeping their log lines.
class GivenServices {
public:
    GivenServices(const fs::path& stateDir, std::vector<services::FaultyRoute> faulty) {
        services::Options options;
        options.stateDir = stateDir;
        options.serviceMessages = false;
        options.faulty = std::move(faulty);
        options.log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        };
        services_.emplace(options);
        started_ = services_->start(&error_);
    }
    ~GivenServices() { stop(); }
    void stop() {
        if (services_)
            services_->stop();
    }
    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    std::string baseURL() const { return services_->baseURL(); }
    // The identity service's request lines, in their order.
    std::vector<std::string> identityLines() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& line : lines_)
            if (line.rfind("POST /identity/", 0) == 0)
                out.push_back(line);
        return out;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::optional<services::Services> services_;
    std::string error_;
    bool started_ = false;
};

// The log-in road of the family account, ending on the log-in failure alert and the prompt.
e2e::Scenario failingLogIn(const std::string& name) {
    return {name,
            e2e::then(e2e::signIn("family@example.org", "sample-family"), {"wait 5", "tap alert.ok", "screen"}),
            {"> tap page.continue\n", "Alert: Log-in failed",
             "Your log-in could not be finished. Please try again later.", "> tap alert.ok\n", "] LOG IN TO WATCH",
             "> screen\n", "] LOG IN TO WATCH"},
            0,
            {}};
}

// What is wrong after a failed log-in: the app went on, the identity service's requests from
// `method` on are not the expected ones, or the app's secure store or the services' sessions
// file holds something of the session.
std::vector<std::string> failedLogInFaults(const e2e::Run& run, const std::vector<std::string>& lines,
                                           const std::string& method, const std::vector<std::string>& expected,
                                           const fs::path& program, const fs::path& sessionsFile) {
    std::vector<std::string> faults;
    if (run.output.find("Who\u2019s watching?") != std::string::npos)
        faults.push_back("the app went on to who's watching");
    const std::string faultyLine = "POST /identity/" + method;
    auto from = lines.begin();
    while (from != lines.end() && from->rfind(faultyLine, 0) != 0)
        ++from;
    // A request reset on a kept-alive connection is sent once more on a new one by the
    // transfer library: one line for the two.
    std::vector<std::string> seen;
    for (auto line = from; line != lines.end(); ++line)
        if (seen.empty() || *line != seen.back() || !line->ends_with(" reset"))
            seen.push_back(*line);
    if (seen != expected)
        faults.push_back("the identity service's requests from the faulty one on: " + ::testing::PrintToString(seen));

    const auto kept = fileText(program / "app" / "secure" / "secrets");
    for (const char* key : {"identity.session", "profileUser"})
        if (kept.find(key) != std::string::npos)
            faults.push_back(std::string("the app's secure store still holds ") + key);
    const auto held = fileText(sessionsFile);
    if (held.find(kFamilyUID) != std::string::npos)
        faults.push_back("the services still hold a session of the account: " + held);
    return faults;
}

// The services work again on the state folder: the relaunch is signed out, and its log-in is
// the account's only session at the services. The faults of the failing run are reported with it.
void relaunchIsSignedOut(const std::string& name, const fs::path& program, const fs::path& servicesState,
                         std::vector<std::string> faults) {
    GivenServices working(servicesState, {});
    ASSERT_TRUE(working.started()) << working.error();
    const e2e::Scenario relaunch{
        name + "-relaunch",
        e2e::then({"wait 5", "screen"}, e2e::then(e2e::signIn("family@example.org", "sample-family"), {"wait 5"})),
        {"> screen\n", "] LOG IN TO WATCH", "> tap page.continue\n", "Who\u2019s watching?"},
        0,
        {}};
    const auto again = e2e::launch(program, relaunch.script, false, {"--services", working.baseURL()});
    working.stop();
    const auto beforeLogIn = again.output.substr(0, again.output.find("> tap log-in-to-watch\n"));
    if (beforeLogIn.find("Who\u2019s watching?") != std::string::npos)
        faults.push_back("the relaunch went on to who's watching before a log-in");
    if (beforeLogIn.find("Alert:") != std::string::npos)
        faults.push_back("the relaunch opened on an alert");
    const auto held = fileText(servicesState / "identity-sessions.json");
    if (occurrences(held, kFamilyUID) != 1)
        faults.push_back("the services do not hold the account's one session after the next log-in: " + held);
    const auto report = e2e::faultsOf(relaunch, again, faults);
    EXPECT_TRUE(report.empty()) << report;
}

struct LoginFaultCase {
    const char* name;
    const char* method;
    services::Fault fault;
    // The identity service's request lines of the failing run, from the faulty one on.
    std::vector<std::string> identityLines;
};

void PrintTo(const LoginFaultCase& c, std::ostream* os) { *os << c.name; }

class E2eLoginAnswerFails : public ::testing::TestWithParam<LoginFaultCase> {};

TEST_P(E2eLoginAnswerFails, TheViewerIsToldAndNothingOfTheSessionStays) {
    const auto& c = GetParam();
    e2e::StateFolder folder(std::string("login-") + c.name);
    const auto program = folder.path() / "program";
    const auto servicesState = folder.path() / "services";
    const auto failing = failingLogIn(c.name);
    std::vector<std::string> faults;
    {
        GivenServices faulty(servicesState, {{std::string("/identity/") + c.method, c.fault}});
        ASSERT_TRUE(faulty.started()) << faulty.error();
        const auto run = e2e::launch(program, failing.script, false, {"--services", faulty.baseURL()});
        faulty.stop();
        faults = failedLogInFaults(run, faulty.identityLines(), c.method, c.identityLines, program,
                                   servicesState / "identity-sessions.json");
        const auto report = e2e::faultsOf(failing, run, faults);
        ASSERT_TRUE(report.empty()) << report;
    }
    relaunchIsSignedOut(c.name, program, servicesState, faults);
}

// The failed account read, then the log-out of the session the log-in had opened.
std::vector<std::string> accountRead(const std::string& logged) {
    return {"POST /identity/accounts.getAccountInfo " + logged, "POST /identity/accounts.logout 200"};
}

INSTANTIATE_TEST_SUITE_P(
    Faults, E2eLoginAnswerFails,
    ::testing::Values(
        LoginFaultCase{"NotifyServerError", "accounts.notifyLogin", services::Fault::serverError,
                       {"POST /identity/accounts.notifyLogin 500"}},
        LoginFaultCase{"NotifyNotJSON", "accounts.notifyLogin", services::Fault::notJSON,
                       {"POST /identity/accounts.notifyLogin 200"}},
        LoginFaultCase{"NotifyConnectionReset", "accounts.notifyLogin", services::Fault::reset,
                       {"POST /identity/accounts.notifyLogin reset"}},
        LoginFaultCase{"AccountServerError", "accounts.getAccountInfo", services::Fault::serverError,
                       accountRead("500")},
        LoginFaultCase{"AccountNotJSON", "accounts.getAccountInfo", services::Fault::notJSON, accountRead("200")},
        LoginFaultCase{"AccountConnectionReset", "accounts.getAccountInfo", services::Fault::reset,
                       accountRead("reset")}),
    [](const auto& info) { return std::string(info.param.name); });

// The services' state folder on a full disk (a tmpfs of the road's own, filled once they have
// started), the app's own folder on the machine's: the session the services cannot keep is not
// handed out, so the log-in ends on its failure with nothing of the session on the device.
TEST(E2eLoginOnAFullDisk, TheViewerIsToldAndNothingOfTheSessionStays) {
    const auto tmpfs = ::testing::privateTmpfs();
    if (!tmpfs) {
        const auto run = ::testing::runOnPrivateTmpfs("400k");
        if (!run.ran)
            GTEST_SKIP() << run.why;
        EXPECT_TRUE(run.passed) << run.output;
        return;
    }
    e2e::StateFolder folder("login-full-disk");
    const auto program = folder.path() / "program";
    const auto servicesState = *tmpfs / "services";
    const auto failing = failingLogIn("FullDisk");
    std::vector<std::string> faults;
    {
        GivenServices full(servicesState, {});
        ASSERT_TRUE(full.started()) << full.error();
        ::testing::DiskFiller disk(*tmpfs);
        ASSERT_TRUE(disk.fill()) << "the disk never filled";
        const auto run = e2e::launch(program, failing.script, false, {"--services", full.baseURL()});
        full.stop();
        faults = failedLogInFaults(run, full.identityLines(), "accounts.notifyLogin",
                                   {"POST /identity/accounts.notifyLogin 500"}, program,
                                   servicesState / "identity-sessions.json");
        const auto report = e2e::faultsOf(failing, run, faults);
        ASSERT_TRUE(report.empty()) << report;
    }
    relaunchIsSignedOut("FullDisk", program, servicesState, faults);
}

} // namespace
