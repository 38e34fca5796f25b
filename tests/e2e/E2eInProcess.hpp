#pragma once
// The app played inside the suite's own process, as the program runs it: its screens
// installed and its delegate made at launch (the suite links the app).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "src/ios/Application/Core/AppDelegate.hpp"
#include "src/ios/Application/Screens/VelkAppScreens.hpp"
#include "src/shell/Program.hpp"
#include "tests/e2e/E2eRunner.hpp"

namespace e2e {

// The app keeps what it makes for the life of the process (its shared managers, stores and
// caches), as on a device, so it launches once per process. CTest runs each suite in a process of
// its own; a run of a whole binary (or a repeated one) plays the app in its first road only, and
// every later road skips itself (E2E_SKIP_IF_THE_APP_RAN at its start).
inline bool appLaunchedInThisProcess = false;

#define E2E_SKIP_IF_THE_APP_RAN()                                                                   \
    if (::e2e::appLaunchedInThisProcess)                                                           \
    GTEST_SKIP() << "the app launches once per process: run this suite alone (ctest does)"

// play() through the app in this process; the delegate maker is gone again after the run.
inline Run playInThisProcess(const std::filesystem::path& state, const std::vector<std::string>& script,
                             const std::function<void(const std::string& baseURL)>& beforeStop = {}) {
    appLaunchedInThisProcess = true;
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
