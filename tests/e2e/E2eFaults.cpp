// End-to-end runs of the program where its surroundings fail it: a state folder it cannot
// write, a state folder of another mode, numbers a script gets wrong.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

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

// The app's own folder taken by a file: nothing can be written there, and the program says so
// in one line before any screen, instead of aborting.
TEST(E2eFaults, AStateFolderThatCannotBeWrittenEndsTheStartWithOneLine) {
    e2e::StateFolder folder("unwritable");
    std::ofstream(folder.path() / "app") << "not a folder";
    const auto run = e2e::launch(folder.path(), {"screen"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("cannot be written"), std::string::npos) << run.errors;
    EXPECT_EQ(lines(run.errors), 1u) << run.errors;
    EXPECT_EQ(run.output, "");
}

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

} // namespace
} // namespace e2e_faults
