// End-to-end roads of sub-profiles: creating a child (name, picture, year of birth, channels)
// and a grown-up (name, picture) on the family account; editing the child and leaving the
// account's own profile unchanged; one child's viewing history cleared and the child deleted on
// the lists account. Each is read back from the picker and from the user-data service's tables.
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/src/Services.hpp"
#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "tests/e2e/E2eInProcess.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

using e2e::faultsOf;

using StateReadBack = std::function<void(const std::filesystem::path& state, std::vector<std::string>& faults)>;

// What the output must not hold, as faults.
using OutputCheck = std::function<void(const std::string& output, std::vector<std::string>& faults)>;

void expectRun(const e2e::Scenario& scenario, const StateReadBack& stateReadBack, const OutputCheck& outputCheck = {}) {
    e2e::appLaunchedInThisProcess = true;
    e2e::StateFolder state(scenario.name);
    std::vector<std::string> readBack;
    auto run = e2e::playInThisProcess(state.path(), scenario.script,
                                      [&](const std::string&) { stateReadBack(state.path(), readBack); });
    if (outputCheck)
        outputCheck(run.output, readBack);
    auto faults = e2e::check(scenario, run, readBack);
    EXPECT_TRUE(faults.empty()) << e2e::report(faults, run);
}

// The dataset of the profile named `name`, as the service stored it; empty when none.
std::string datasetOf(const std::filesystem::path& state, const std::string& name,
                      std::vector<std::string>& faults) {
    auto rows = e2e::query(state / "services" / "user-data.sqlite", "SELECT * FROM datasets");
    if (!rows.error.empty()) {
        faults.push_back("no user-data store: " + rows.error);
        return {};
    }
    for (const auto& row : rows.rows)
        for (const auto& column : row)
            if (column.find("\"displayName\":\"" + name + "\"") != std::string::npos)
                return column;
    faults.push_back("no dataset for " + name);
    return {};
}

void expectIn(const std::string& dataset, const std::vector<std::string>& parts, bool present,
              std::vector<std::string>& faults) {
    for (const auto& part : parts)
        if ((dataset.find(part) != std::string::npos) != present)
            faults.push_back((present ? "missing " : "unexpected ") + part + " in " + dataset);
}

const std::vector<std::string> kSignIn = e2e::signIn("family@example.org", "sample-family");

using e2e::then;

// "Create a new profile", Pip, a child, Avatar 7, born 2020, Tumbo only: the picker lists Pip,
// whose menu offers only the children's channel.
TEST(E2eSubprofileCreateChild, ThePickerListsTheNewChildWithItsPicture) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"create-child",
               then(kSignIn, {"tap create-a-new-profile", "type your-name Pip", "tap is-this-a-child-profile", "tap next", "tap avatar-7",
                              "type child-s-year-of-birth 2020", "tap next", "tap next", "tap pip-avatar-7-image",
                              "wait 5", "tree"}),
               {"> tap create-a-new-profile\n", "Create a new profile", "Your name: []", "Is this a child profile?",
                "> tap next\n", "Choose a picture", "] Avatar 1 image\n", "] Avatar 5 image\n", "] Avatar 8 image\n",
                "> tap avatar-7\n", "Child\u2019s year of birth", "Child's year of birth: []", "> tap next\n",
                "Shows we recommend", "Tumbo", "switch (on)", "Zinnet", "switch (off)", "> tap next\n",
                "Who\u2019s watching?", "] Pip,Avatar 7 image", "Fran,Avatar 2 image", "> tap pip-avatar-7-image\n",
                "> tree\n", "Channels", "Tovix Kids",
                "Categories"},
               0,
               {}},
              [](const std::filesystem::path& state, std::vector<std::string>& faults) {
                  auto dataset = datasetOf(state, "Pip", faults);
                  expectIn(dataset,
                           {"\"isChild\":true", "\"birthYear\":2020", "\"channelFilter\":\"velk4kids\"",
                            "\"avatarId\":7", "\"avatarAccessibilityText\":\"Avatar 7\""},
                           true, faults);
              },
              [](const std::string& output, std::vector<std::string>& faults) {
                  // Pip's menu offers the children's channel only.
                  auto menu = output.substr(output.rfind("> tree\n"));
                  for (const char* other : {"Tovix One", "Tovix News"})
                      if (menu.find(other) != std::string::npos)
                          faults.push_back(std::string("Pip's menu offers ") + other);
              });
}

// A grown-up, Sam, with Avatar 3: created from the picture step, not a child, no year or channels.
TEST(E2eSubprofileCreateAdult, ThePickerListsTheNewGrownUp) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"create-adult",
               then(kSignIn, {"tap create-a-new-profile", "type your-name Sam", "tap next", "tap avatar-3", "screen"}),
               {"> tap next\n", "Choose a picture", "> tap avatar-3\n", "Who\u2019s watching?", "Sam,Avatar 3 image",
                "Fran,Avatar 2 image", "Kit,Avatar 5 image"},
               0,
               {}},
              [](const std::filesystem::path& state, std::vector<std::string>& faults) {
                  auto dataset = datasetOf(state, "Sam", faults);
                  expectIn(dataset, {"\"isChild\":false", "\"avatarId\":3"}, true, faults);
                  expectIn(dataset, {"birthYear", "channelFilter"}, false, faults);
              });
}

// Fran signed in on an earlier launch; on this one the services are stopped. A link that needs a
// profile shows the picker with no profile under its "Uh Oh!" alert. Once the services are back
// the same link takes the alert away and the picker loads again at once (not only when the app
// comes back to the foreground), and Fran's choice opens the link's page.
TEST(E2eSubprofilePickerOffline, ALinkUnderTheAlertLoadsThePickerAgain) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::StateFolder state("picker-offline");
    services::Options options;
    options.stateDir = state.path() / "services";
    options.serviceMessages = false;
    auto given = std::make_unique<services::Services>(options);
    std::string error;
    ASSERT_TRUE(given->start(&error)) << error;
    const auto base = given->baseURL();
    options.port = given->port();
    const auto first = e2e::launch(state.path() / "program", then(kSignIn, {"tap fran-avatar-2-image", "wait 5"}), false,
                                   {"--services", base});
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_NE(first.output.find("logged in as Fran"), std::string::npos) << first.output;
    given.reset();

    const e2e::Scenario scenario{"picker-offline",
                                 {"open tovix://category/drama", "open tovix://category/drama", "wait 2",
                                  "tap fran-avatar-2-image", "wait 5"},
                                 {"> open tovix://category/drama\n", "Who\u2019s watching?", "Alert: Uh Oh!",
                                  "We are having trouble fetching your Velk tovix account and profiles.",
                                  "> open tovix://category/drama\n", "Who\u2019s watching?",
                                  "] Fran,Avatar 2 image", "Kit,Avatar 5 image", "> wait 2\n", "> wait 5\n",
                                  "logged in as Fran", "Drama shows"},
                                 0,
                                 {}};
    std::size_t done = 0;
    shell::ProgramHooks hooks;
    hooks.afterCommand = [&](const std::string&) {
        // The services come back on their port after the first link.
        if (++done == 1) {
            given = std::make_unique<services::Services>(options);
            EXPECT_TRUE(given->start(&error)) << error;
        }
    };
    e2e::appLaunchedInThisProcess = true;
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    std::string text;
    for (const auto& line : scenario.script)
        text += line + "\n";
    std::istringstream in(text);
    std::ostringstream out, err;
    shell::ProgramOptions program;
    program.virtualTime = true;
    program.state = state.path() / "program";
    program.services = base;
    e2e::Run run;
    run.status = shell::runProgram(program, in, out, err, hooks);
    run.output = out.str();
    run.errors = err.str();
    shell::registerDelegateMaker(nullptr);
    given.reset();
    std::vector<std::string> faults = e2e::check(scenario, run, {});
    // The second link's own screen shows the filled picker, with no alert left over it.
    const auto back = run.output.rfind("> open tovix://category/drama\n");
    const auto waited = run.output.find("> wait 2\n");
    if (back != std::string::npos && waited != std::string::npos) {
        const auto second = run.output.substr(back, waited - back);
        if (second.find("Fran,") == std::string::npos)
            faults.push_back("the picker was not filled after the link");
        if (second.find("Uh Oh!") != std::string::npos)
            faults.push_back("the alert stayed after the link");
    }
    std::string report;
    for (const auto& f : faults)
        report += f + "\n";
    EXPECT_TRUE(faults.empty()) << report << "--- output\n" << run.output << "--- errors\n" << run.errors;
}

// Sam, a grown-up with Avatar 3, made on one launch; the services keep the picture in their own
// placeholder form, so on the next launch (its services on another port) Sam's picture comes from
// the same services as the sample profiles' pictures.
TEST(E2eSubprofileNewPicture, ANewProfilesPictureComesFromTheNextLaunchsServices) {
    e2e::StateFolder state("new-picture");
    auto made = e2e::launch(state.path(), then(kSignIn, {"tap create-a-new-profile", "type your-name Sam", "tap next", "tap avatar-3", "screen"}));
    ASSERT_EQ(made.status, 0) << made.errors;
    ASSERT_NE(made.output.find("Sam,Avatar 3 image"), std::string::npos) << made.output;
    std::vector<std::string> faults;
    const auto dataset = datasetOf(state.path(), "Sam", faults);
    expectIn(dataset, {"\"avatar\":\"${SERVICES}/images/avatar-3?"}, true, faults);
    expectIn(dataset, {"127.0.0.1"}, false, faults);

    auto again = e2e::launch(state.path(), {"tree"});
    ASSERT_EQ(again.status, 0) << again.errors;
    // The host and port each picture of the picker comes from.
    auto hostOf = [&](const std::string& avatar) -> std::string {
        const auto at = again.output.find("/images/" + avatar + "?");
        const auto from = again.output.rfind("image http://", at);
        if (at == std::string::npos || from == std::string::npos)
            return {};
        return again.output.substr(from + 6, at - from - 6);
    };
    const auto fran = hostOf("avatar-2"), sam = hostOf("avatar-3");
    if (fran.empty() || sam != fran)
        faults.push_back("Sam's picture comes from [" + sam + "], Fran's from [" + fran + "]");
    std::string text;
    for (const auto& f : faults)
        text += f + "\n";
    EXPECT_TRUE(faults.empty()) << text << "--- output\n" << again.output;
}

// The name step opens with the keyboard up, as it arrives.
TEST(E2eSubprofileNameStep, OpensWithTheKeyboardUp) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"name-step-keyboard",
               then(kSignIn, {"tap create-a-new-profile"}),
               {"> tap create-a-new-profile\n", "Create a new profile", "Your name: [] (editing)"},
               0,
               {}},
              [](const std::filesystem::path&, std::vector<std::string>&) {});
}

// The first home after the choice already has the rails in the audience segments' order: the
// children's favourites right after "New this week".
TEST(E2eSubprofileFirstHome, TheFirstHomeHasTheSegmentsRailOrder) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun({"first-home-order",
               then(kSignIn, {"tap fran-avatar-2-image", "wait 5", "scroll down"}),
               {"> scroll down\n", "New this week", "For the kids", "Recommended for you"},
               0,
               {}},
              [](const std::filesystem::path&, std::vector<std::string>&) {});
}

// "Create a new profile", Zoe, a child born 2014: both channels start on, Tumbo is switched off,
// so her filter is Zinnet alone. Picked, she lands on the Zinnet channel page with its own show;
// her menu offers Zinnet and no other channel, and her A–Z holds Zinnet's show only.
TEST(E2eSubprofileZinnetChild, AZinnetOnlyChildLandsOnTheZinnetPage) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun(
        {"zinnet-child",
         then(kSignIn, {"tap create-a-new-profile", "type your-name Zoe", "tap is-this-a-child-profile", "tap next", "select avatar-1",
                        "type child-s-year-of-birth 2014", "tap next", "tap tumbo", "tap next", "wait 3",
                        "tap zoe-avatar-1-image", "wait 5", "screen", "tree", "tap mainMenuButton", "tap menu.a\u2013z",
                        "wait 5"}),
         {"Child's year of birth: [2014]", "Shows we recommend", "Tumbo", "> tap tumbo\n", "> tap next\n",
          "Zoe,Avatar 1 image", "> tap zoe-avatar-1-image\n", "logged in as Zoe", "> screen\n", "] <LIVEZINNET> \u00b7",
          " Live", "Shows on Zinnet", "] <zigzag-studio> \u00b7", "> tree\n", "> tap mainMenuButton\n",
          "Channels", "<channel-velk3.png> \u00b7 Zinnet", "Categories", "> tap menu.a\u2013z\n", "Programs A-Z", "Zigzag Studio"},
         0,
         {}},
        [](const std::filesystem::path& state, std::vector<std::string>& faults) {
            auto dataset = datasetOf(state, "Zoe", faults);
            expectIn(dataset, {"\"isChild\":true", "\"birthYear\":2014", "\"channelFilter\":\"velk3\""}, true,
                     faults);
        },
        [](const std::string& output, std::vector<std::string>& faults) {
            const auto landed = output.rfind("> tap zoe-avatar-1-image\n");
            if (landed != std::string::npos && output.find("Something went wrong", landed) != std::string::npos)
                faults.push_back("Zoe's landing page failed");
            // The live card and Zinnet's show each open their rail on the shown page.
            const auto shown = output.rfind("> screen\n");
            const auto page = shown == std::string::npos ? std::string() : output.substr(shown);
            for (const char* card : {"LIVEZINNET", "zigzag-studio"})
                if (!std::regex_search(page, std::regex(std::string("\nrail: \\[[0-9]+\\] <") + card + "> ")))
                    faults.push_back(std::string("no rail opens with <") + card + ">");
            // The menu (the whole tree) and the A–Z hold no other channel's entries.
            const auto tree = output.rfind("> tree\n");
            const auto az = output.rfind("> tap menu.a\u2013z\n");
            if (tree == std::string::npos || az == std::string::npos || az < tree)
                return;
            const auto menu = output.substr(tree, az - tree);
            for (const char* other : {"Tovix One", "Tovix Two", "Tovix Kids", "Tovix News"})
                if (menu.find(other) != std::string::npos)
                    faults.push_back(std::string("Zoe's menu offers ") + other);
            const auto index = output.substr(az);
            for (const char* other : {"Harbour Lights", "Small Wonders", "Paper Boats", "Night Desk"})
                if (index.find(other) != std::string::npos)
                    faults.push_back(std::string("Zoe's A-Z lists ") + other);
        });
}

// The same child on services whose catalogue has no page for Zinnet: her landing page fails; the
// alert shows once and its OK closes it, leaving the page and its menu.
TEST(E2eSubprofileSchoolChild, AFailedLandingPageAlertsOnceAndItsOkCloses) {
    E2E_SKIP_IF_THE_APP_RAN();
    e2e::StateFolder state("school-child");
    services::Options options;
    const auto data = state.path() / "data";
    std::filesystem::copy(options.dataDir, data, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(std::filesystem::remove(data / "catalogue" / "v2" / "channel" / "velk3.json"));
    options.dataDir = data;
    options.stateDir = state.path() / "services";
    options.serviceMessages = false;
    services::Services given(options);
    std::string error;
    ASSERT_TRUE(given.start(&error)) << error;
    const e2e::Scenario scenario{
        "school-child",
        then(kSignIn, {"tap create-a-new-profile", "type your-name Ollie", "tap is-this-a-child-profile", "tap next", "select avatar-1",
                       "type child-s-year-of-birth 1990", "tap next", "tap tumbo", "tap next", "wait 3",
                       "tap ollie-avatar-1-image", "wait 5", "alert OK", "wait 1"}),
        {"Child's year of birth: [1990]", "Shows we recommend", "> tap next\n", "Ollie,Avatar 1 image", "> wait 5\n",
         "Alert: Something went wrong", "Please try again later", "> alert OK\n", "logged in as Ollie"},
        0,
        {}};
    const auto run = e2e::launch(state.path() / "program", scenario.script, false, {"--services", given.baseURL()});
    std::vector<std::string> faults;
    expectIn(datasetOf(state.path(), "Ollie", faults),
             {"\"isChild\":true", "\"birthYear\":1990", "\"channelFilter\":\"velk3\""}, true, faults);
    const auto at = run.output.find("> alert OK\n");
    if (at != std::string::npos && run.output.find("Alert:", at) != std::string::npos)
        faults.push_back("the OK brought the alert back");
    faults = e2e::check(scenario, run, faults);
    std::string text;
    for (const auto& f : faults)
        text += f + "\n";
    EXPECT_TRUE(faults.empty()) << text << "--- output\n" << run.output << "--- errors\n" << run.errors;
}

// The newcomer opens River Town's first episode by a link, plays it, closes it and logs out; the
// family signs in and picks Fran: nothing of the newcomer's link opens, Fran gets her home.
TEST(E2eSubprofileNextAccount, NothingOfTheLastAccountsLinkOpensForTheNext) {
    E2E_SKIP_IF_THE_APP_RAN();
    expectRun(
        {"next-account",
         {"tap log-in-to-watch",
          "type page.e-mail newcomer@example.org",
          "type page.password sample-newcomer",
          "tap page.continue",
          "tap nia-newcomer-avatar-1-image",
          "wait 5",
          "back",
          "wait 1",
          "open tovix://video/ZW1002A001S00",
          "tap nia-newcomer-avatar-1-image",
          "wait 9",
          "tap show-player-controls",
          "tap closeButton",
          "wait 2",
          "tap loginButton",
          "tap alert.logout",
          "tap page.log-out",
          "wait 5",
          "tap log-in-to-watch",
          "type page.e-mail family@example.org",
          "type page.password sample-family",
          "tap page.continue",
          "wait 2",
          "tap fran-avatar-2-image",
          "wait 5"},
         {"> open tovix://video/ZW1002A001S00\n", "River Town, Episode 1", "> tap page.log-out\n",
          "LOG IN TO WATCH", "> tap page.continue\n", "Fran,Avatar 2 image", "logged in as Fran", "New this week"},
         0,
         {}},
        [](const std::filesystem::path&, std::vector<std::string>&) {},
        [](const std::string& output, std::vector<std::string>& faults) {
            auto at = output.find("> type page.e-mail family@example.org\n");
            if (at != std::string::npos && output.find("(player)", at) != std::string::npos)
                faults.push_back("the newcomer's programme opened for the family");
        });
}

// ---- editing, each launch the program as a child process

const std::string kLee = "1f2e3d4c5b6a79880796a5b4c3d2e1f0";
const std::string kBo = "5b0c1d2e-3f40-4a51-8b62-7c83d94ea5f6";
const std::string kFran = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";

std::size_t rowsOf(const std::filesystem::path& state, const std::string& sql) {
    auto rows = e2e::query(state / "services" / "user-data.sqlite", sql);
    EXPECT_TRUE(rows.error.empty()) << rows.error;
    return rows.rows.size();
}

// "EDIT PROFILES", Kit: the child's form with Kit, 2017 and Tumbo on. Renamed Kitty with Avatar 6,
// DONE lists "Kitty,Avatar 6 image", also after a relaunch; the dataset keeps the year and the
// channel. Fran, DONE with nothing changed: no write, her row's updated time stays its created one.
TEST(E2eSubprofileEditChild, ARenamedChildWithANewPictureIsListedAfterARelaunch) {
    e2e::StateFolder state("edit-child");
    const e2e::Scenario edit{
        "edit-child",
        then(kSignIn, {"tap edit-profiles", "tap kit-avatar-5-image", "type your-name ty", "tap avatar",
                       "tap avatar-6", "tap done", "tap fran-avatar-2-image", "tap done", "screen"}),
        {"> tap edit-profiles\n", "Select profile to edit", "> tap kit-avatar-5-image\n", "Edit Child\u2019s Profile",
         "] Avatar 5 image\n", "] Your name: [Kit]\n", "] Year of birth: [2017]\n", "Tumbo", "] switch (on)\n",
         "Zinnet", "] switch (off)\n", "] VIEWING HISTORY\n", "] DONE\n", "] TOVIX SUPPORT\n", "For help",
         "] DELETE PROFILE\n", "> type your-name ty\n", "] Your name: [Kitty]", "> tap avatar\n",
         "Choose a picture", "] Avatar 6 image\n", "> tap avatar-6\n", "] Avatar 6 image\n", "> tap done\n",
         "Select profile to edit", "] Kitty,Avatar 6 image", "> tap fran-avatar-2-image\n", "Edit Profile",
         "] Your name: [Fran]\n", "] DONE\n", "> tap done\n", "Select profile to edit", "Fran,Avatar 2 image"},
        0,
        {}};
    auto run = e2e::launch(state.path(), edit.script);
    EXPECT_TRUE(faultsOf(edit, run).empty()) << faultsOf(edit, run);
    // The account's own profile was not written: no delete button either.
    auto fran = run.output.substr(run.output.rfind("> tap fran-avatar-2-image\n"));
    EXPECT_EQ(fran.substr(0, fran.find("> tap done\n")).find("DELETE PROFILE"), std::string::npos) << fran;

    const e2e::Scenario relaunch{"edit-child-relaunch", {"screen"}, {"Who\u2019s watching?", "Kitty,Avatar 6 image", "Fran,Avatar 2 image"}, 0, {}};
    auto again = e2e::launch(state.path(), relaunch.script);
    EXPECT_TRUE(faultsOf(relaunch, again).empty()) << faultsOf(relaunch, again);

    std::vector<std::string> faults;
    auto dataset = datasetOf(state.path(), "Kitty", faults);
    expectIn(dataset, {"\"avatarId\":6", "\"birthYear\":2017", "\"channelFilter\":\"velk4kids\"", "\"isChild\":true"}, true,
             faults);
    expectIn(dataset, {"\"displayName\":\"Kit\""}, false, faults);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(rowsOf(state.path(), "SELECT uid FROM datasets WHERE uid = '" + kFran + "' AND updated = created"), 1u);
}

// A profile's tile is keyed by the profile: Kit renamed Kitty keeps "kit-avatar-5-image" on the
// screen that renamed it (its form opens again, with the new name), and a new launch keys it
// by what it is now.
TEST(E2eSubprofileEditChild, ARenamedProfilesTileKeepsItsKeyOnTheScreen) {
    e2e::StateFolder state("edit-child-key");
    const e2e::Scenario edit{
        "edit-child-key",
        then(kSignIn, {"tap edit-profiles", "tap kit-avatar-5-image", "type your-name ty", "tap done",
                       "tap kit-avatar-5-image"}),
        {"> tap kit-avatar-5-image\n", "] Your name: [Kit]\n", "> tap done\n", "] Kitty,Avatar 5 image",
         "> tap kit-avatar-5-image\n", "Edit Child\u2019s Profile", "] Your name: [Kitty]\n"},
        0,
        {}};
    auto run = e2e::launch(state.path(), edit.script);
    EXPECT_TRUE(faultsOf(edit, run).empty()) << faultsOf(edit, run);

    const e2e::Scenario relaunch{"edit-child-key-relaunch",
                                 {"tap edit-profiles", "tap kitty-avatar-5-image"},
                                 {"> tap kitty-avatar-5-image\n", "] Your name: [Kitty]\n"},
                                 0,
                                 {}};
    auto again = e2e::launch(state.path(), relaunch.script);
    EXPECT_TRUE(faultsOf(relaunch, again).empty()) << faultsOf(relaunch, again);
}

// The lists account: Bo's history shows two cards; "CLEAR VIEWING HISTORY", "Clear" empties it;
// "BACK TO EDIT PROFILE", then "DELETE PROFILE", "Delete": the picker lists Lee alone. Bo has no
// dataset and no history left, Lee keeps his ten entries.
TEST(E2eSubprofileHistoryAndDelete, AChildsHistoryIsClearedThenTheChildDeleted) {
    e2e::StateFolder state("edit-lists");
    const e2e::Scenario scenario{
        "edit-lists",
        {"tap log-in-to-watch", "type page.e-mail lists@example.org", "type page.password sample-lists",
         "tap page.continue", "tap edit-profiles", "tap bo-avatar-6-image", "tap viewing-history",
         "tap clear-viewing-history", "alert Clear", "tap back-to-edit-profile", "tap delete-profile", "alert Delete",
         "screen"},
        {"> tap bo-avatar-6-image\n", "Edit Child\u2019s Profile", "] Your name: [Bo]\n", "> tap viewing-history\n",
         "] close\n", "Viewing history", "] CLEAR VIEWING HISTORY\n", "Quiz O'Clock \u00b7 Series 1 Episode 1", "Paper Boats \u00b7 Series 1 Episode 1",
         "> tap clear-viewing-history\n", "Alert: Clear viewing history",
         "This will remove the continue watching items and viewing history associated", "with Bo\u2019s profile",
         "Cancel", "Clear", "> alert Clear\n", "Viewing history", "Your viewing history is empty",
         "BACK TO EDIT PROFILE", "> tap back-to-edit-profile\n", "Edit Child\u2019s Profile", "> tap delete-profile\n",
         "Alert: Delete profile",
         "Are you sure you want to delete Bo profile from your account?", "Cancel", "Delete", "> alert Delete\n",
         "Select profile to edit", "] Lee,Avatar 3 image", "> screen\n"},
        0,
        {}};
    auto run = e2e::launch(state.path(), scenario.script);
    EXPECT_TRUE(faultsOf(scenario, run).empty()) << faultsOf(scenario, run);
    auto picker = run.output.substr(run.output.rfind("> alert Delete\n"));
    EXPECT_EQ(picker.find("Bo,"), std::string::npos) << picker;
    EXPECT_EQ(rowsOf(state.path(), "SELECT uid FROM datasets WHERE uid = '" + kBo + "'"), 0u);
    EXPECT_EQ(rowsOf(state.path(), "SELECT key FROM history WHERE uid = '" + kBo + "'"), 0u);
    EXPECT_EQ(rowsOf(state.path(), "SELECT key FROM history WHERE uid = '" + kLee + "'"), 10u);
}

} // namespace
