#pragma once
// The app played inside the suite's own process, as the program runs it: its screens
// installed and its delegate made at launch (the suite links the app).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace e2e {

// play() through the app in this process; the delegate maker is gone again after the run.
inline Run playInThisProcess(const std::filesystem::path& state, const std::vector<std::string>& script,
                             const std::function<void(const std::string& baseURL)>& beforeStop = {}) {
    shell::registerDelegateMaker([] {
        tovix::installAppScreens();
        return tovix::AppDelegate::install();
    });
    auto run = play(state, script, beforeStop);
    shell::registerDelegateMaker(nullptr);
    return run;
}

// A scenario played so: its read-back (then `alsoBeforeStop`, when given) runs while the
// services still answer, the faults it finds going to `readBack`.
inline Run playInThisProcess(const Scenario& scenario, const std::filesystem::path& state,
                             std::vector<std::string>& readBack,
                             const std::function<void()>& alsoBeforeStop = {}) {
    return playInThisProcess(state, scenario.script, [&](const std::string& base) {
        if (scenario.readBack)
            scenario.readBack(base, readBack);
        if (alsoBeforeStop)
            alsoBeforeStop();
    });
}

} // namespace e2e
