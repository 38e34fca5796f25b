#pragma once
// The read-only row of a title-value item: the title at the leading side and the text stored
// under the item's key ("" when none) at the trailing side, on a rounded box, read by
// accessibility as one element labelled "<title>, <value>". On a phone at the four largest
// text sizes the value stands under the title. It shows no description. The row shown keeps
// the view model it first rendered with, as VelkToggle does. Main thread only.
#include <memory>
#include <string>

#include "platform/declarative/View.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkSettingColorPallet.hpp"
#include "src/ios/Components/Settings/SettingItem/VelkSettingItemViewModel.hpp"

namespace tovix {

// A phone (the device's idiom), at an accessibility size of at least accessibilityLarge.
bool isLargeA11yCategorySize(platform::ui::ContentSizeCategory category);

struct VelkSettingTitle {
    std::shared_ptr<VelkSettingItemViewModel> viewModel;
    platform::ui::Color backgroundColor;

    VelkSettingTitle(const SettingItem& settingItem, std::shared_ptr<VelkUserDefaultsProtocol> userDefaults,
                     platform::ui::Color backgroundColor = color(VelkSettingColorPallet::background));

    std::string name() const { return "VelkSettingTitle"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;
};

} // namespace tovix
