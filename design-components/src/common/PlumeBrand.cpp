/*
 * Maps a brand to its colour for each role. Most roles list one value per brand and let pick
 * choose among them; the light assistant colour builds on the default one, and the video colour is
 * a plain choice of black or white.
 */
#include "design-components/src/common/PlumeBrand.hpp"

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"

namespace plume {

namespace {
// The values are told apart by position alone, in the order of the enum: for brelo, the fifth
// brand, primaryColor gets 0xEF4135.
std::uint32_t pick(PlumeBrand brand, std::uint32_t news, std::uint32_t tovix, std::uint32_t zinnet,
                   std::uint32_t merrow, std::uint32_t brelo, std::uint32_t tumbo) {
    switch (brand) {
    case PlumeBrand::news:
        return news;
    case PlumeBrand::tovix:
        return tovix;
    case PlumeBrand::zinnet:
        return zinnet;
    case PlumeBrand::merrow:
        return merrow;
    case PlumeBrand::brelo:
        return brelo;
    case PlumeBrand::tumbo:
        return tumbo;
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return news;
}
} // namespace

platform::ui::Color primaryColor(PlumeBrand brand) {
    return colorWithNetHex(pick(brand, 0x0F1010, 0x23DDD9, 0xE6F300, 0x5C0FE9, 0xEF4135, 0x007BC1));
}

platform::ui::Color secondaryColor(PlumeBrand brand) {
    return colorWithNetHex(pick(brand, 0x00CFFF, 0x23DDD9, 0x25C4FF, 0x00CB99, 0xEF4135, 0xFFD503));
}

platform::ui::Color assistantDefaultColor(PlumeBrand brand) {
    return colorWithNetHex(pick(brand, 0x002AFF, 0x23DDD9, 0x3455DB, 0x5C0FE9, 0xE03125, 0x007BC1));
}

// Only tovix differs: 0x008481 in place of its default 0x23DDD9.
platform::ui::Color assistantLightColor(PlumeBrand brand) {
    if (brand == PlumeBrand::tovix)
        return colorWithNetHex(0x008481);
    return assistantDefaultColor(brand);
}

platform::ui::Color videoAlternateColor(PlumeBrand brand) {
    return brand == PlumeBrand::merrow || brand == PlumeBrand::brelo ? platform::ui::Color::white()
                                                                     : platform::ui::Color::black();
}

} // namespace plume
