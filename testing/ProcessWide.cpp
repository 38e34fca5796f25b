/*
 * Reads the suite's folder variables and the collector addresses from the process environment,
 * fills in what is missing and merges both under the variables a caller passes. Each of the two
 * maps is built on first use and kept for the process, so a variable set after that does not reach
 * them.
 */
#include "testing/ProcessWide.hpp"

#include <cstdlib>

#include "testing/TempFolder.hpp"

namespace testing {

const std::map<std::string, std::string>& suiteFolderVariables() {
    static const std::map<std::string, std::string> variables = [] {
        std::map<std::string, std::string> found;
        for (const char* name : {"VELK_DATA_DIR", "XDG_STATE_HOME"})
            if (const char* value = std::getenv(name); value && *value)
                found[name] = value;
        // If only VELK_DATA_DIR is set, one name is found: emplace then leaves it as it is and
        // adds just XDG_STATE_HOME.
        if (found.size() < 2) {
            // Run outside CTest: folders of the process's own, never the user's.
            static const TempFolder folder("velk-suite");
            found.emplace("VELK_DATA_DIR", (folder.path() / "data").string());
            found.emplace("XDG_STATE_HOME", (folder.path() / "state").string());
        }
        return found;
    }();
    return variables;
}

const std::map<std::string, std::string>& suiteCollectorVariables() {
    static const std::map<std::string, std::string> variables = [] {
        std::map<std::string, std::string> found;
        for (const char* name : {"VELK_AUDIENCE_METER_URL", "VELK_AUDIENCE_SURVEY_URL"}) {
            const char* value = std::getenv(name);
            found[name] = value && *value ? value : "http://127.0.0.1:9";
        }
        return found;
    }();
    return variables;
}

std::map<std::string, std::string> withSuiteFolders(std::map<std::string, std::string> variables) {
    // emplace skips a name that is already there, which is what lets the caller's value win.
    for (const auto* given : {&suiteFolderVariables(), &suiteCollectorVariables()})
        for (const auto& [name, value] : *given)
            variables.emplace(name, value);
    return variables;
}

} // namespace testing
