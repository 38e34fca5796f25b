#pragma once
// A titled group of settings rows, in the bundle's order; a new identifier per group built.
// A plain value.
#include <string>
#include <vector>

#include "platform/core/Uuid.hpp"
#include "src/ios/Components/Settings/SettingsBundleHelper/SettingItem.hpp"

namespace tovix {

struct SettingsGroup {
    platform::Uuid id;
    std::string title;
    std::vector<SettingItem> items;

    SettingsGroup(std::string title, std::vector<SettingItem> items)
        : id(platform::Uuid::random()), title(std::move(title)), items(std::move(items)) {}
};

} // namespace tovix
