// End-to-end roads of creating sub-profiles on the family account: a child (name, picture,
// year of birth, channels) and a grown-up (name, picture), each read back from the picker and
// from the user-data service's datasets.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace {

bool appLaunchedInThisProcess = false;

#define SKIP_IF_THE_APP_RAN()                                                                       \
    if (appLaunchedInThisProcess)                                                                  \
    GTEST_SKIP() << "the app launches once per process: run this suite alone (ctest does)"

using StateReadBack = std::function<void(const std::filesystem::path& state, std::vector<std::string>& faults)>;

void expectRun(const e2e::Scenario& scenario, const StateReadBack& stateReadBack) {
    appLaunchedInThisProcess = true;
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    e2e::StateFolder state(scenario.name);
    std::vector<std::string> readBack;
    auto run = e2e::play(state.path(), scenario.script,
                         [&](const std::string&) { stateReadBack(state.path(), readBack); });
    shell::registerDelegateMaker(nullptr);
    auto faults = e2e::check(scenario, run, readBack);
    std::string text;
    for (const auto& f : faults)
        text += f + "\n";
    EXPECT_TRUE(faults.empty()) << text << "--- output\n" << run.output << "--- errors\n" << run.errors;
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

const std::vector<std::string> kSignIn = {"tap 1", "type 5 family@example.org", "type 6 sample-family", "tap 7"};

std::vector<std::string> with(std::vector<std::string> script, const std::vector<std::string>& more) {
    script.insert(script.end(), more.begin(), more.end());
    return script;
}

// "Create a new profile", Pip, a child, Avatar 7, born 2020, Tumbo only: the picker lists Pip,
// whose menu offers only the children's channel.
TEST(E2eSubprofileCreateChild, ThePickerListsTheNewChildWithItsPicture) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"create-child",
               with(kSignIn, {"tap 3", "type 3 Pip", "tap 4", "tap 6", "tap 9", "type 3 2020", "tap 5", "tap 6",
                              "tap 1", "wait 5", "tree"}),
               {"> tap 3\n", "Create a new profile", "Your name: []", "Is this a child profile?", "> tap 6\n",
                "Choose a picture", "<avatar-1>", "<avatar-5>", "<avatar-8>", "> tap 9\n",
                "Child\u2019s year of birth", "Child's year of birth: []", "> tap 5\n", "Shows we recommend",
                "Tumbo", "switch (on)", "Zinnet", "switch (off)", "> tap 6\n", "Who\u2019s watching?",
                "[1] Pip,Avatar 7 image", "Fran,Avatar 2 image", "> tap 1\n", "> tree\n", "Channels", "Tovix Kids",
                "Categories"},
               0,
               {}},
              [](const std::filesystem::path& state, std::vector<std::string>& faults) {
                  auto dataset = datasetOf(state, "Pip", faults);
                  expectIn(dataset,
                           {"\"isChild\":true", "\"birthYear\":2020", "\"channelFilter\":\"velk4kids\"",
                            "\"avatarId\":7", "\"avatarAccessibilityText\":\"Avatar 7\""},
                           true, faults);
              });
}

// A grown-up, Sam, with Avatar 3: created from the picture step, not a child, no year or channels.
TEST(E2eSubprofileCreateAdult, ThePickerListsTheNewGrownUp) {
    SKIP_IF_THE_APP_RAN();
    expectRun({"create-adult",
               with(kSignIn, {"tap 3", "type 3 Sam", "tap 6", "tap 5", "screen"}),
               {"> tap 6\n", "Choose a picture", "> tap 5\n", "Who\u2019s watching?", "Sam,Avatar 3 image",
                "Fran,Avatar 2 image", "Kit,Avatar 5 image"},
               0,
               {}},
              [](const std::filesystem::path& state, std::vector<std::string>& faults) {
                  auto dataset = datasetOf(state, "Sam", faults);
                  expectIn(dataset, {"\"isChild\":false", "\"avatarId\":3"}, true, faults);
                  expectIn(dataset, {"birthYear", "channelFilter"}, false, faults);
              });
}

} // namespace
