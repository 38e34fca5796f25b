// End-to-end runs of the program where its surroundings fail it: a state folder it cannot
// write or open, a state folder of another mode, numbers a script gets wrong, user data the services
// cannot keep, an answer the services hold, a full disk, a log-out the identity service fails.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "services/src/Services.hpp"
#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"

#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace e2e_faults {
namespace {

namespace fs = std::filesystem;

std::size_t lines(const std::string& text) {
    std::size_t n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

// State that cannot be written or opened: the program says so in one line before any screen,
// status 1, instead of aborting or crashing at the first setting read.
struct UnwritableCase {
    const char* name;
    // Spoils the state folder; gives the folder to pass as --state.
    std::function<fs::path(const fs::path& folder)> spoil;
    const char* reason;
};

class E2eUnwritableState : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(E2eUnwritableState, EndsTheStartWithOneLine) {
    const auto& c = GetParam();
    e2e::StateFolder folder(std::string("unwritable-") + c.name);
    const auto run = e2e::launch(c.spoil(folder.path()), {"screen"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
    EXPECT_EQ(lines(run.errors), 1u) << run.errors;
    EXPECT_EQ(run.output, "");
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, E2eUnwritableState,
    ::testing::Values(UnwritableCase{"AppFolderIsAFile",
                                     [](const fs::path& folder) {
                                         std::ofstream(folder / "app") << "not a folder";
                                         return folder;
                                     },
                                     "cannot be written"},
                      UnwritableCase{"StateIsAFile",
                                     [](const fs::path& folder) {
                                         std::ofstream(folder / "state") << "not a folder";
                                         return folder / "state";
                                     },
                                     "cannot be made"},
                      UnwritableCase{"SettingsStoreIsAFolder",
                                     [](const fs::path& folder) {
                                         fs::create_directories(folder / "app" / "defaults.sqlite");
                                         return folder;
                                     },
                                     "the settings store defaults.sqlite cannot be opened"},
                      UnwritableCase{
                          "SettingsStoreIsDamaged",
                          [](const fs::path& folder) {
                              fs::create_directories(folder / "app");
                              std::ofstream(folder / "app" / "suite-group.com.velk.tovix.sqlite")
                                  << std::string(8192, 'x');
                              return folder;
                          },
                          "the settings store suite-group.com.velk.tovix.sqlite cannot be opened"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder the viewer gave keeps its mode; the folders the program makes are the owner's only.
TEST(E2eFaults, AGivenStateFolderKeepsItsMode) {
    e2e::StateFolder folder("shared-mode");
    const auto shared = fs::perms::all | fs::perms::sticky_bit;
    fs::permissions(folder.path(), shared, fs::perm_options::replace);
    const auto run = e2e::launch(folder.path(), {"wait 1"});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(fs::status(folder.path()).permissions(), shared);
    EXPECT_EQ(fs::status(folder.path() / "app").permissions(), fs::perms::owner_all);
}

TEST(E2eFaults, AWaitBeyondADayIsRefusedWithItsUsage) {
    e2e::StateFolder folder("long-wait");
    const auto run = e2e::launch(folder.path(), {"wait 1e300"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("wait needs a number of seconds (0 to 86400): wait SECONDS"), std::string::npos)
        << run.output;
}

// Runs `sql` on one of the services' stores; the error, or empty.
std::string runOnStore(const fs::path& database, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string error;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
    } else {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
            error = message ? message : "cannot add the triggers";
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return error;
}

// Makes every write of the viewer's progress fail in the services' store (an answer of 500).
std::string refuseProgress(const fs::path& database) {
    return runOnStore(database, "CREATE TRIGGER refuse_insert BEFORE INSERT ON history BEGIN SELECT RAISE(ABORT, "
                                "'full'); END;"
                                "CREATE TRIGGER refuse_update BEFORE UPDATE ON history BEGIN SELECT RAISE(ABORT, "
                                "'full'); END;");
}

// The app's diagnostics belong to its log (standard error here), never to the device's screen:
// a run whose progress writes fail, with the account page opened and an episode whose captions
// are the legacy XML file played with captions on, keeps standard output free of them.
TEST(E2eFaults, DiagnosticsOfAFaultyRunStayOffTheScreen) {
    e2e::StateFolder folder("diagnostics");
    const auto first = e2e::launch(folder.path(), {"tap log-in-to-watch", "type page.e-mail family@example.org",
                                                   "type page.password sample-family", "tap page.continue",
                                                   "tap fran-avatar-2-image", "wait 5"});
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(refuseProgress(folder.path() / "services" / "user-data.sqlite"), "");
    const auto second = e2e::launch(
        folder.path(), {"wait 5", "tap fran-avatar-2-image", "wait 5", "select harbour-lights",
                        "tap highlightVideoPlayButton.button1", "wait 40", "screen"});
    // Still playing: a failed progress write does not stop the player.
    ASSERT_EQ(second.status, 0) << second.errors;
    ASSERT_NE(second.output.find("(player) 00:4"), std::string::npos) << second.output;
    // Captions on in the settings, then River Town's first episode, whose captions the caption
    // server gives as its legacy XML file.
    const auto third = e2e::launch(folder.path(), {"wait 5", "tap fran-avatar-2-image", "wait 5", "tap mainMenuButton",
                                                   "tap menu.settings", "wait 1", "tap closed-captions", "wait 1",
                                                   "tap bar.close", "wait 1", "open tovix://video/ZW1002A001S00",
                                                   "tap fran-avatar-2-image", "wait 3", "screen"});
    ASSERT_EQ(third.status, 0) << third.errors;
    EXPECT_NE(third.output.find("Closed Captions (on)"), std::string::npos) << third.output;
    const auto playing = third.output.substr(third.output.rfind("> screen\n"));
    EXPECT_NE(playing.find("(player) 00:03 / 29:00  playing"), std::string::npos) << playing;
    EXPECT_NE(playing.find("[ZW1002A001S00] Legacy captions for this sample video."), std::string::npos) << playing;
    EXPECT_NE(third.errors.find("Loaded 2 XML captions"), std::string::npos) << third.errors;
    EXPECT_NE(first.errors.find("** URL:"), std::string::npos) << first.errors;
    EXPECT_NE(second.errors.find("UserManager error"), std::string::npos) << second.errors;
    for (const auto* run : {&first, &second, &third})
        for (const char* diagnostic : {"UserManager error", "XML captions", "** URL:", "dispatch:"})
            EXPECT_EQ(run->output.find(diagnostic), std::string::npos) << diagnostic << " on the screen";
}

// The state on a full disk: the log-in's session cannot be kept. The account page closes on a
// message, the app stays signed out (also after a relaunch with room again), and the device's
// secure store holds no session.
TEST(E2eFaults, ALogInOnAFullDiskSaysSoAndStaysSignedOut) {
    e2e::StateFolder folder("full-disk-login");
    const auto full = e2e::launch(folder.path(),
                                  {"tap log-in-to-watch", "type page.e-mail family@example.org",
                                   "type page.password sample-family", "tap page.continue", "wait 5", "screen"},
                                  false, {"--fail-state-writes"});
    ASSERT_EQ(full.status, 0) << full.errors;
    const auto afterTap = full.output.substr(full.output.find("> tap page.continue\n"));
    EXPECT_NE(afterTap.find("Alert: Storage full"), std::string::npos) << afterTap;
    EXPECT_NE(afterTap.find("Your log-in could not be saved on this device. Free up some space and log in"),
              std::string::npos)
        << afterTap;
    EXPECT_NE(afterTap.find("] LOG IN TO WATCH"), std::string::npos) << afterTap;
    EXPECT_EQ(afterTap.find("Who\u2019s watching?"), std::string::npos) << afterTap;
    EXPECT_EQ(full.output.find("shell: the app did not become idle"), std::string::npos) << full.output;
    std::ifstream secrets(folder.path() / "app" / "secure" / "secrets", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(secrets)), {});
    EXPECT_EQ(kept.find("identity.sessionToken"), std::string::npos) << "a session was kept";
    EXPECT_EQ(kept.find("profileUserToken"), std::string::npos) << "a session was kept";

    const auto relaunch = e2e::launch(folder.path(), {"wait 5", "screen"});
    ASSERT_EQ(relaunch.status, 0) << relaunch.errors;
    EXPECT_NE(relaunch.output.find("] LOG IN TO WATCH"), std::string::npos) << relaunch.output;
    EXPECT_EQ(relaunch.output.find("Who\u2019s watching?"), std::string::npos) << relaunch.output;
}

// Makes the services' own writes of the given tables fail as on a full disk (an answer of 500).
std::string refuseWrites(const fs::path& database, const std::vector<std::string>& tables) {
    std::string sql;
    for (const auto& table : tables)
        for (const char* change : {"INSERT", "UPDATE", "DELETE"})
            sql += std::string("CREATE TRIGGER full_") + change + "_" + table + " BEFORE " + change + " ON " + table +
                   " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;";
    return runOnStore(database, sql);
}

// The whole state on a full disk once signed in: the app's settings and the services' store
// refuse writes. The app starts as on any used state; adding to the watchlist and creating a
// profile each end in the screen's message, the watchlist button still offers to add, and the
// services hold neither change.
TEST(E2eFaults, WatchlistAndProfileChangesOnAFullDiskSaySoAndSaveNothing) {
    e2e::StateFolder folder("full-disk-changes");
    const auto signIn = e2e::launch(folder.path(), {"tap log-in-to-watch", "type page.e-mail family@example.org",
                                                    "type page.password sample-family", "tap page.continue",
                                                    "tap fran-avatar-2-image", "wait 5"});
    ASSERT_EQ(signIn.status, 0) << signIn.errors;
    const auto userData = folder.path() / "services" / "user-data.sqlite";
    ASSERT_EQ(refuseWrites(userData, {"saved", "datasets"}), "");

    const auto watchlist = e2e::launch(folder.path(),
                                       {"wait 5", "tap fran-avatar-2-image", "wait 5", "select harbour-lights",
                                        "tap watchlistButton", "wait 1", "screen"},
                                       false, {"--fail-state-writes"});
    ASSERT_EQ(watchlist.status, 0) << watchlist.errors;
    // Settings the app cannot write are no server failure: it starts as on any used state.
    EXPECT_NE(watchlist.output.find("Who\u2019s watching?"), std::string::npos) << watchlist.output;
    for (const char* stuck : {"Contacting tovix server", "shell: the app did not become idle"})
        EXPECT_EQ(watchlist.output.find(stuck), std::string::npos) << stuck << "\n" << watchlist.output;
    const auto afterTap = watchlist.output.substr(watchlist.output.rfind("> screen\n"));
    EXPECT_NE(afterTap.find("Sorry there was a problem performing your request. Please try again later."),
              std::string::npos)
        << afterTap;
    EXPECT_NE(afterTap.find("] Add to Watchlist"), std::string::npos) << afterTap;
    EXPECT_EQ(afterTap.find("Remove from Watchlist"), std::string::npos) << afterTap;
    EXPECT_EQ(e2e::query(userData, "SELECT key FROM saved WHERE namespace = 'show'").rows.size(), 0u);

    const auto profile = e2e::launch(folder.path(), {"wait 5", "tap create-a-new-profile", "type your-name Sam",
                                                     "tap next", "tap avatar-3", "wait 2", "screen"},
                                     false, {"--fail-state-writes"});
    ASSERT_EQ(profile.status, 0) << profile.errors;
    const auto afterDone = profile.output.substr(profile.output.rfind("> screen\n"));
    EXPECT_NE(afterDone.find("Alert: Something went wrong"), std::string::npos) << afterDone;
    EXPECT_NE(afterDone.find("Please try again later"), std::string::npos) << afterDone;
    const auto datasets = e2e::query(userData, "SELECT * FROM datasets");
    ASSERT_EQ(datasets.error, "");
    for (const auto& row : datasets.rows)
        for (const auto& column : row)
            EXPECT_EQ(column.find("\"displayName\":\"Sam\""), std::string::npos) << column;
}

// A log-out whose identity answer fails, by the services' fault options on "accounts.logout":
// a 500, a body that is not its JSON, a reset connection. Each ends as a log-out does: the
// account page closes on the logged-out notice and the log-in prompt, nothing of the account
// is asked for again, and the device's secure store holds no session, while the services,
// which never heard the log-out, still hold it.
struct LogoutFaultCase {
    const char* name;
    services::Fault fault;
    // The services' log line of the log-out.
    const char* logged;
};

void PrintTo(const LogoutFaultCase& c, std::ostream* os) { *os << c.name; }

class E2eLogoutAnswerFails : public ::testing::TestWithParam<LogoutFaultCase> {};

TEST_P(E2eLogoutAnswerFails, TheLogOutCompletesOnTheDevice) {
    const auto& c = GetParam();
    e2e::StateFolder folder(std::string("logout-") + c.name);
    services::Options serviceOptions;
    serviceOptions.stateDir = folder.path() / "services";
    serviceOptions.serviceMessages = false;
    serviceOptions.faulty = {{"/identity/accounts.logout", c.fault}};
    std::mutex mutex;
    std::vector<std::string> requests;
    serviceOptions.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        requests.push_back(line);
    };
    services::Services given(serviceOptions);
    std::string error;
    ASSERT_TRUE(given.start(&error)) << error;
    const e2e::Scenario scenario{
        c.name,
        {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
         "tap page.continue", "tap fran-avatar-2-image", "wait 5", "tap loginButton", "tap alert.logout",
         "tap page.log-out", "wait 5", "screen"},
        {"logged in as Fran", "> tap alert.logout\n", "#screen=logout", "(Log out)", "> tap page.log-out\n",
         "] LOG IN TO WATCH", "(toast) You have logged out", "> screen\n", "] LOG IN TO WATCH"},
        0,
        {}};
    const auto run = e2e::launch(folder.path() / "program", scenario.script, false, {"--services", given.baseURL()});
    given.stop();
    std::vector<std::string> faults;
    const auto loggedOut = run.output.find("> tap page.log-out\n");
    if (loggedOut != std::string::npos && run.output.find("logged in as Fran", loggedOut) != std::string::npos)
        faults.push_back("home still shows Fran after the log-out");

    std::ifstream secrets(folder.path() / "program" / "app" / "secure" / "secrets", std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(secrets)), {});
    for (const char* key : {"identity.session", "profileUser"})
        if (kept.find(key) != std::string::npos)
            faults.push_back(std::string("the secure store still holds ") + key);

    std::ifstream sessions(folder.path() / "services" / "identity-sessions.json");
    const std::string held((std::istreambuf_iterator<char>(sessions)), {});
    if (held.find("0a1b2c3d4e5f60718293a4b5c6d7e8f9") == std::string::npos)
        faults.push_back("the services lost Fran's session, though they never heard the log-out: " + held);
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> logouts;
        bool after = false;
        for (const auto& line : requests) {
            if (line.rfind("POST /identity/accounts.logout ", 0) == 0) {
                logouts.push_back(line);
                after = true;
            } else if (after && (line.find("/userdata/") != std::string::npos ||
                                 line.rfind("POST /identity/", 0) == 0)) {
                faults.push_back("asked for the account after the log-out: " + line);
            }
        }
        if (logouts.empty() || logouts.front() != std::string("POST /identity/accounts.logout ") + c.logged)
            faults.push_back("the services' log-out lines: " + ::testing::PrintToString(logouts));
    }
    const auto report = e2e::faultsOf(scenario, run, faults);
    EXPECT_TRUE(report.empty()) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, E2eLogoutAnswerFails,
    ::testing::Values(LogoutFaultCase{"ServerError", services::Fault::serverError, "500"},
                      LogoutFaultCase{"AnswerNotJSON", services::Fault::notJSON, "200"},
                      LogoutFaultCase{"ConnectionReset", services::Fault::reset, "reset"}),
    [](const auto& info) { return std::string(info.param.name); });

// Services of another process check signed calls against the wall clock: in virtual time the
// program's clock starts there, so a viewer logs in and plays as on the services of its own.
TEST(E2eFaults, VirtualTimeOnGivenServicesStartsAtTheWallClock) {
    e2e::StateFolder folder("given-services");
    services::Options serviceOptions;
    serviceOptions.stateDir = folder.path() / "services";
    serviceOptions.serviceMessages = false;
    services::Services given(serviceOptions);
    std::string error;
    ASSERT_TRUE(given.start(&error)) << error;
    const auto run =
        e2e::launch(folder.path() / "program",
                    {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
                     "tap page.continue", "tap fran-avatar-2-image", "wait 5", "select harbour-lights",
                     "tap highlightVideoPlayButton.button1", "wait 10", "screen"},
                    false, {"--services", given.baseURL()});
    given.stop();
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("(player) 00:1"), std::string::npos) << run.output;
}

// A link that needs the catalogue's remap answer, with that answer held by the services until the
// case releases it: the shell goes on without it after its bound and answers the next commands
// (the menu opens and closes, the clock moves on, far less than the app's 10 s wait), the link's
// screen opens once the answer comes, and one remap request reached the services. A file link
// before it is refused without any request. The shell's bound is real time (it waits on the
// network): the case tells it which answers the services hold, so it goes on without them at once.
TEST(E2eHeldRemap, TheShellAnswersWhileTheRemapIsHeldAndTheLinkOpensOnItsAnswer) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::appLaunchedInThisProcess = true;
    e2e::StateFolder folder("held-remap");
    services::Options serviceOptions;
    serviceOptions.stateDir = folder.path() / "services";
    serviceOptions.serviceMessages = false;
    serviceOptions.held = {{"/v2/remap/", std::chrono::minutes(10)}};
    std::mutex mutex;
    std::vector<std::string> requests;
    serviceOptions.log = [&](const std::string& line) {
        std::lock_guard lock(mutex);
        requests.push_back(line);
    };
    services::Services given(serviceOptions);
    std::string error;
    ASSERT_TRUE(given.start(&error)) << error;
    shell::ProgramOptions options;
    options.virtualTime = true;
    options.state = folder.path() / "program";
    options.serviceMessages = false;
    options.services = given.baseURL();
    options.answerBound = 1;
    // Released once the menu closed again: the shell waits for the answer only at `wait answers`.
    std::size_t heldAtRelease = 0;
    shell::ProgramHooks hooks;
    hooks.heldAnswers = [&given] { return given.heldNow(); };
    hooks.afterCommand = [&](const std::string& line) {
        if (line == "wait 1" && heldAtRelease == 0) {
            heldAtRelease = given.heldNow();
            given.releaseHeld();
        }
    };
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    const auto run = e2e::play(options,
                               {"tap log-in-to-watch", "type page.e-mail family@example.org", "type page.password sample-family",
                                "tap page.continue", "tap fran-avatar-2-image", "wait 5", "open file:///etc/passwd",
                                "open tovix://programs/harbour-lights", "tap mainMenuButton", "wait 3",
                                "tap close-menu", "wait 1", "wait answers", "tap fran-avatar-2-image", "wait 2"},
                               hooks);
    shell::registerDelegateMaker(nullptr);
    given.stop();
    ASSERT_EQ(run.status, 0) << run.errors << run.output;
    EXPECT_EQ(heldAtRelease, 1u) << "the remap answer was not held until the release";
    EXPECT_NE(run.output.find("> open file:///etc/passwd\n(the app did not handle file:///etc/passwd)\n"),
              std::string::npos)
        << run.output;
    const auto opened = run.output.find("> open tovix://programs/harbour-lights\n");
    const auto answered = run.output.find("> wait answers\n");
    ASSERT_NE(opened, std::string::npos) << run.output;
    ASSERT_NE(answered, std::string::npos) << run.output;
    const auto held = run.output.substr(opened, answered - opened);
    for (const char* excerpt : {"shell: 1 answer still on the way after 1 s: going on without it",
                                "> tap mainMenuButton\n",
                                "Close menu", "> wait 3\n", "> tap close-menu\n", "> wait 1\n"})
        EXPECT_NE(held.find(excerpt), std::string::npos) << excerpt << "\n" << held;
    EXPECT_EQ(held.find("Who\u2019s watching?"), std::string::npos) << "answered before it came\n" << held;
    const auto after = run.output.substr(answered);
    const auto asked = after.find("Who\u2019s watching?");
    EXPECT_NE(asked, std::string::npos) << after;
    EXPECT_NE(after.find("Harbour Lights \u00b7 Add to Watchlist", asked), std::string::npos) << after;
    std::lock_guard lock(mutex);
    std::vector<std::string> remaps;
    for (const auto& line : requests) {
        if (line.rfind("GET /v2/remap/", 0) == 0)
            remaps.push_back(line);
        EXPECT_EQ(line.find("passwd"), std::string::npos) << line;
    }
    EXPECT_EQ(remaps, std::vector<std::string>{"GET /v2/remap/programs/harbour-lights 200"});
}

} // namespace
} // namespace e2e_faults
