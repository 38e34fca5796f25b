/*
 * Starts real children through testing::runChild and checks the reported status, the error text
 * and what reaches the output files. The fixture gives each case a folder and removes it with
 * everything in it afterwards.
 */
#include "testing/ChildProcess.hpp"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as an empty string, so a match with non-empty text also shows
// that the file was written.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ChildProcess : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the cases apart; the seed is the same for all cases of one pass.
        dir_ = std::filesystem::temp_directory_path() /
               ("child-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(ChildProcess, ItsStatusAndItsStreamsComeBackInTheirFiles) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the child starts. It is longer than the expected "in:\n", so a file that was overwritten but
    // not truncated would show.
    std::ofstream(dir_ / "out") << "left over from before";
    auto run = testing::runChild({"/bin/sh", "-c", "read x; echo \"in:$x\"; echo err >&2; exit 3"},
                                 dir_ / "out", dir_ / "err");
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.error.empty());
    EXPECT_EQ(contents(dir_ / "out"), "in:\n") << "standard input reads nothing; the old file is truncated";
    EXPECT_EQ(contents(dir_ / "err"), "err\n");
    // A file it creates is the owner's alone (the output can hold what the app printed).
    EXPECT_EQ(
        static_cast<unsigned>(std::filesystem::status(dir_ / "err").permissions() &
                              std::filesystem::perms::all),
        static_cast<unsigned>(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write));
}

TEST_F(ChildProcess, AnEmptyPathDropsTheStream) {
    auto run = testing::runChild({"/bin/sh", "-c", "echo dropped; echo kept >&2"}, std::filesystem::path(),
                                 dir_ / "err");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(contents(dir_ / "err"), "kept\n");
}

TEST_F(ChildProcess, ASignalAndAMissingProgramAreToldApart) {
    auto killed =
        testing::runChild({"/bin/sh", "-c", "kill -9 $$"}, std::filesystem::path(), std::filesystem::path());
    // A child ended by a signal reports 128 plus its number, here 137.
    EXPECT_EQ(killed.status, 128 + 9);
    auto missing = testing::runChild({(dir_ / "no-such-program").string()}, std::nullopt, std::nullopt);
    EXPECT_EQ(missing.status, -1);
    EXPECT_NE(missing.error.find("cannot start"), std::string::npos) << missing.error;
    // An empty command line fails like a missing program, with -1, which no exit status (0 to 255)
    // can equal.
    EXPECT_EQ(testing::runChild({}, std::nullopt, std::nullopt).status, -1);
}

} // namespace
