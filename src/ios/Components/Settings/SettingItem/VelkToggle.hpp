#pragma once
// The row of a switch item: a rounded box with the item's title and a switch bound to the
// item's key, and under it the item's description when it has one. A flip stores the new
// flag under the key once (through the change handler of the box); a change of the key by
// other code moves the switch, which then writes the same flag back once.
//
// The row's view model is made with the row and read from the store at that moment; the row
// shown keeps the model it first rendered with for as long as it stays in the tree, as a
// state object is kept. Main thread only.
#include <memory>
#include <string>

#include "platform/declarative/View.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkSettingColorPallet.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkSettingItemViewModel.hpp"

namespace tovix {

struct VelkToggle {
    std::shared_ptr<VelkSettingItemViewModel> viewModel;
    platform::ui::Color descriptionColor;
    platform::ui::Color backgroundColor;

    VelkToggle(const SettingItem& settingItem, std::shared_ptr<VelkUserDefaultsProtocol> userDefaults,
               platform::ui::Color descriptionColor = color(VelkSettingColorPallet::description),
               platform::ui::Color backgroundColor = color(VelkSettingColorPallet::background));

    std::string name() const { return "VelkToggle"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;
};

// A rectangle with corners of that radius filled with the colour: the box behind the rows.
platform::declarative::Node settingsRoundedFill(platform::ui::Color fill, std::string token, double radius = 10);

} // namespace tovix
