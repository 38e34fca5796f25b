/*
 * Converts the settings colours between raw number, enum case, drawable colour and token text.
 */
#include "src/ios/Components/Settings/SettingItem/VelkSettingColorPallet.hpp"

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeColor.hpp"

namespace tovix {

std::optional<VelkSettingColorPallet> velkSettingColorPallet(std::uint32_t value) {
    // The cases are listed by hand, here and in token(), so a new case needs an entry in both;
    // color() works from the raw value and needs none. For example, 0x98989E matches on the second
    // turn and gives description.
    for (auto pallet : {VelkSettingColorPallet::title, VelkSettingColorPallet::description,
                        VelkSettingColorPallet::background, VelkSettingColorPallet::devider})
        if (rawValue(pallet) == value)
            return pallet;
    return std::nullopt;
}

platform::ui::Color color(VelkSettingColorPallet pallet) {
    return declarativeColor(plume::colorWithNetHex(rawValue(pallet)));
}

std::string token(VelkSettingColorPallet pallet) {
    switch (pallet) {
    case VelkSettingColorPallet::title:
        return "VelkSettingColorPallet.title";
    case VelkSettingColorPallet::description:
        return "VelkSettingColorPallet.description";
    case VelkSettingColorPallet::background:
        return "VelkSettingColorPallet.background";
    case VelkSettingColorPallet::devider:
        return "VelkSettingColorPallet.devider";
    }
    // Reached only by a value cast from a number that is no case; the token is then empty.
    return {};
}

} // namespace tovix
