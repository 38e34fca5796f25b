#pragma once
// One row of the settings bundle: its type, title, the defaults key of its value and the
// description its key has. Every item built gets a new identifier. A plain value.
#include <optional>
#include <string>

#include "platform/core/AnyValue.hpp"
#include "platform/core/Uuid.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingDescription.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingsType.hpp"

namespace tovix {

struct SettingItem {
    platform::Uuid id;
    SettingsType type;
    std::string title;
    std::string key;
    std::optional<SettingDescription> description;

    // Memberwise, with a new id.
    SettingItem(SettingsType type, std::string title, std::string key, std::optional<SettingDescription> description);

    // From a specifier dictionary: none unless "Type" is a known type (the group type included),
    // and "Title" and "Key" are texts. The description is looked up from the key.
    static std::optional<SettingItem> from(const platform::AnyMap& specifier);
};

} // namespace tovix
