// Built into every test binary. Under CTest each suite's process has a HOME and a TMPDIR of its
// own, and VELK_TEST_HOME naming that HOME (cmake/VelkGTestSuites.cmake). The app's stores and the
// services' state belong in the suite's VELK_DATA_DIR / XDG_STATE_HOME; one that fell back to the
// home or temporary folder (a fixture's fixed environment without them) lands in these instead,
// where parallel runs of the same suite would share it, and fails the run here. Outside CTest
// (no VELK_TEST_HOME) nothing is checked.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// What the fallbacks of the store folder and the state folder name under the temporary folder.
const char* const kTemporaryFallbacks[] = {"velk-tovix", "velk-tovix-state"};

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

class SuiteFoldersCheck final : public ::testing::Environment {
public:
    SuiteFoldersCheck(fs::path home, fs::path temporary)
        : home_(std::move(home)), temporary_(std::move(temporary)) {}

    void TearDown() override {
        std::vector<std::string> found;
        std::error_code ec;
        // Nothing is expected in the suite's home at all.
        for (fs::directory_iterator it(home_, ec), end; !ec && it != end; it.increment(ec))
            found.push_back(it->path().string());
        if (!temporary_.empty())
            for (const char* name : kTemporaryFallbacks)
                if (fs::exists(temporary_ / name, ec))
                    found.push_back((temporary_ / name).string());
        if (found.empty())
            return;
        std::string list;
        for (const auto& path : found)
            list += "\n  " + path;
        ADD_FAILURE()
            << "the suite wrote to the home or temporary fallback instead of its own data and state "
               "folders (remove these after mending the fixture, they stay between runs):"
            << list;
    }

private:
    fs::path home_;
    fs::path temporary_;
};

// Only where CTest gave the suite its own home: HOME is then that folder.
const bool registered = [] {
    const std::string home = variable("VELK_TEST_HOME");
    if (home.empty() || variable("HOME") != home)
        return false;
    ::testing::AddGlobalTestEnvironment(new SuiteFoldersCheck(home, variable("TMPDIR")));
    return true;
}();

} // namespace
