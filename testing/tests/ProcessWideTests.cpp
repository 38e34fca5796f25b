// A fixed process environment a fixture installs keeps the suite's own data and state folders.
#include "testing/ProcessWide.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace process_wide_tests {
namespace {

TEST(SuiteEnvironment, AFixedEnvironmentKeepsTheSuitesFoldersAndTheGivenValuesWin) {
    auto environment = testing::suiteEnvironment({{"VELK_RUNNING", "1"}, {"XDG_STATE_HOME", "/given/state"}});
    EXPECT_EQ(environment->value("VELK_RUNNING"), "1");
    EXPECT_EQ(environment->value("XDG_STATE_HOME"), "/given/state") << "a case's own value is kept";
    const auto& folders = testing::suiteFolderVariables();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(environment->value("VELK_DATA_DIR"), folders.at("VELK_DATA_DIR"));
    EXPECT_FALSE(environment->value("HOME")) << "nothing else of the real environment";
    for (const char* collector : {"VELK_AUDIENCE_METER_URL", "VELK_AUDIENCE_SURVEY_URL"}) {
        auto url = environment->value(collector);
        // The ASSERT ends the case on a missing value, before url is dereferenced in the next
        // check.
        ASSERT_TRUE(url) << collector;
        // With position 0, rfind can match at the very start only, so this is a prefix test: the
        // loopback address followed by a port gives 0, any other start gives npos. The closing
        // colon rules out a longer host name that begins the same way.
        EXPECT_EQ(url->rfind("http://127.0.0.1:", 0), 0u) << collector << " stays on this machine: " << *url;
    }
    for (const auto& [name, folder] : folders) {
        EXPECT_TRUE(std::filesystem::path(folder).is_absolute()) << name;
        // Under CTest the suite's own folders, as the process got them; else the process's own.
        if (const char* given = std::getenv(name.c_str()); given && *given) {
            // getenv reads the real environment, not the one built above; for an unset or empty
            // variable only the absolute-path check applies.
            EXPECT_EQ(folder, given) << name;
        }
    }
}

TEST(SuiteEnvironment, TheScopeGivesBackTheEnvironmentThatWasThere) {
    const auto before = platform::ProcessEnvironment::shared();
    {
        // The scope needs a name: a discarded temporary would be destroyed at the end of this
        // statement, before the checks run.
        auto scope = testing::scopedSuiteEnvironment({{"VELK_RUNNING", "1"}});
        EXPECT_EQ(platform::ProcessEnvironment::shared()->value("VELK_RUNNING"), "1");
        EXPECT_EQ(platform::ProcessEnvironment::shared()->value("VELK_DATA_DIR"),
                  testing::suiteFolderVariables().at("VELK_DATA_DIR"));
    }
    EXPECT_EQ(platform::ProcessEnvironment::shared(), before);
}

} // namespace
} // namespace process_wide_tests
