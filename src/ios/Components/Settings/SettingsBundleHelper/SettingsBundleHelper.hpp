#pragma once
// The settings bundle of the app's package: its root list read into titled groups of rows,
// the defaults it declares registered in the standard defaults, and the description each
// settings-store key has.
//
// The bundle's path is looked up once per process, on first use ("Settings.bundle" among the
// main bundle's resources; none when the package has none). The root list is read anew on
// every call, and every read makes new group and item identifiers. Nothing here fails, logs
// or shows a message: whatever is missing gives no groups and registers nothing.
// Main thread (start-up and the settings coordinator).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/UserDefaults.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingDescription.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingsGroup.hpp"

namespace tovix {

struct SettingsBundleHelper {
    static constexpr const char* settingsRootFile = "/Root.plist";
    static constexpr const char* preferencesKey = "PreferenceSpecifiers";

    // The settings bundle's path, found once per process.
    static std::optional<std::string> settingsBundle();
    // Points the reader at another bundle folder (tests); none goes back to the package's.
    static void setSettingsBundleOverride(std::optional<std::filesystem::path> folder);
    // The folder set by setSettingsBundleOverride; none while the package's is read.
    static std::optional<std::filesystem::path> settingsBundleOverride();

    // The groups of the root list, in file order. Rows before the first titled group are
    // dropped; a group specifier without a title opens no group (its rows join the open one);
    // the last group is always emitted, empty or not.
    static std::vector<SettingsGroup> readSettingsBundle();

    // Every specifier with a text "Key" (of any type) sets that key's default to its
    // "DefaultValue"; one without "DefaultValue" removes an earlier one's; the last decides.
    // A single element of the list that is not a dictionary registers nothing at all.
    static void registerDefaults();
    static void registerDefaults(platform::store::UserDefaults& defaults);

    // The description of a settings-store key: the closed-captions and audio-description keys
    // have one; every other key none.
    static std::optional<SettingDescription> settingDescriptionByKey(const std::string& key);
};

} // namespace tovix
