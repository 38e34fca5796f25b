/*
 * Scope types that install device facts, a main bundle or settings for as long as they live, with
 * sample values to fill them. The state is process-wide, so the code under test finds it without
 * being handed anything, and tests running at once in one process would disturb each other.
 */
#pragma once
// Process-wide facts the system monitor reads, installed for one test and put back after.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "analytics/src/SystemMonitor/SystemMonitorSettings.hpp"
#include "platform/bundle/Bundle.hpp"
#include "platform/core/Environment.hpp"
#include "testing/ProcessWide.hpp"

namespace analytics::test_support {

// Tests assert on these values, such as 0.85 read back as "85.0", so a change here breaks them.
inline platform::DeviceFacts sampleDevice() {
    platform::DeviceFacts facts;
    facts.model = "iPhone";
    facts.name = "Kim's phone";
    facts.systemName = "iOS";
    facts.systemVersion = "17.4.1";
    facts.localeIdentifier = "en_CA";
    facts.batteryLevel = 0.85f;
    facts.batteryState = platform::BatteryState::charging;
    return facts;
}

class DeviceScope {
public:
    explicit DeviceScope(platform::DeviceFacts facts = sampleDevice()) : installed_(testing::scopedDeviceFacts(std::move(facts))) {}
    void set(platform::DeviceFacts facts) { installed_.set(std::move(facts)); }

private:
    testing::ScopedDeviceFacts installed_;
};

// A main bundle in a fresh folder, with an Info.plist of the given body (none when absent).
class MainBundleScope {
public:
    explicit MainBundleScope(std::optional<std::string> infoDictBody) {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test processes apart, and the counter keeps scopes within
        // one process apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("velk-systemmonitor-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(folder_ / "Resources");
        if (infoDictBody) {
            // The stream closes at the end of this block, so the file is written out before the
            // bundle is installed below.
            std::ofstream out(folder_ / "Resources" / "Info.plist");
            out << "<plist><dict>" << *infoDictBody << "</dict></plist>";
        }
        bundle_.emplace(::testing::scopedMainBundle(folder_));
    }
    ~MainBundleScope() {
        // Ends the bundle's installation before its folder is deleted.
        bundle_.reset();
        // With an error_code, a failed delete is reported here instead of thrown out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy's destructor would delete the folder the other object still uses.
    MainBundleScope(const MainBundleScope&) = delete;
    MainBundleScope& operator=(const MainBundleScope&) = delete;

private:
    std::filesystem::path folder_;
    std::optional<::testing::ScopedMainBundle> bundle_;
};

inline std::string sampleInfo() {
    return "<key>CFBundleIdentifier</key><string>com.velk.tovix</string>"
           "<key>CFBundleShortVersionString</key><string>1.2.3</string>"
           "<key>CFBundleVersion</key><string>456</string>";
}

// Ends by installing default settings, not those found on entry, so the defaults are current after
// a nested scope closes.
class SettingsScope {
public:
    explicit SettingsScope(SystemMonitorSettings settings = {}) {
        SystemMonitorSettings::setCurrent(settings);
    }
    ~SettingsScope() { SystemMonitorSettings::setCurrent(SystemMonitorSettings{}); }
};

} // namespace analytics::test_support
