/*
 * Builds opaque colours, with the packed form unpacked into the component form.
 */
#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"

#include "platform/core/Fatal.hpp"

namespace plume {

platform::ui::Color colorWithNetHex(std::uint32_t netHex) {
    // 0x336699 gives 51, 102 and 153, which become 0.2, 0.4 and 0.6.
    return colorWithRed((netHex >> 16) & 0xFF, (netHex >> 8) & 0xFF, netHex & 0xFF);
}

platform::ui::Color colorWithRed(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
#ifndef NDEBUG
    if (red > 255)
        platform::fatal("Invalid red component");
    if (green > 255)
        platform::fatal("Invalid green component");
    if (blue > 255)
        platform::fatal("Invalid blue component");
#endif
    // Dividing by 255.0 keeps the fraction that integer division would drop.
    return platform::ui::Color::rgb(red / 255.0, green / 255.0, blue / 255.0, 1.0);
}

} // namespace plume
