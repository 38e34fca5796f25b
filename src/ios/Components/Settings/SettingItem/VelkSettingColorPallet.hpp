#pragma once
// The four fixed colours of the settings screen, each a 0xRRGGBB raw value ("Pallet" and
// "devider" are spelled so). Plain values: any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/Color.hpp"

namespace tovix {

enum class VelkSettingColorPallet : std::uint32_t {
    title = 0x007AFF,
    description = 0x98989E,
    background = 0x353537,
    devider = 0xF6F6F6,
};

constexpr std::uint32_t rawValue(VelkSettingColorPallet pallet) {
    return static_cast<std::uint32_t>(pallet);
}
// The case of that raw value; none for any other number.
std::optional<VelkSettingColorPallet> velkSettingColorPallet(std::uint32_t rawValue);
// The opaque declarative colour of the raw value, made afresh at every call.
platform::ui::Color color(VelkSettingColorPallet pallet);
// "VelkSettingColorPallet.<case>": the token the settings views put beside the colour.
std::string token(VelkSettingColorPallet pallet);

} // namespace tovix
