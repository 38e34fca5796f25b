/*
 * Checks that the colour constructors divide each component by 255 and that a component above 255
 * stops a build with debug checks.
 */
#include <gtest/gtest.h>

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "testing/DebugChecks.hpp"

namespace plume::tests {
namespace {

using platform::ui::Color;

TEST(ColorConstructors, NetHexSplitsComponentsAndIgnoresTheTopByte) {
    EXPECT_EQ(colorWithNetHex(0x2EBDBA), Color::rgb(0x2E / 255.0, 0xBD / 255.0, 0xBA / 255.0, 1));
    // The literals differ only in the top byte, FF against 00, so equality shows that it does not
    // become an alpha.
    EXPECT_EQ(colorWithNetHex(0xFF2EBDBA), colorWithNetHex(0x2EBDBA));
    EXPECT_EQ(colorWithNetHex(0x000000), Color::rgb(0, 0, 0, 1));
    EXPECT_EQ(colorWithRed(255, 0, 128), Color::rgb(1, 0, 128 / 255.0, 1));
}

TEST(ColorConstructorsDeathTest, ComponentsAboveTheScaleStopInAssertionBuilds) {
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    EXPECT_DEATH(colorWithRed(256, 0, 0), "Invalid red component");
    // Green and blue are both out of range here; the message shows that green is checked first.
    EXPECT_DEATH(colorWithRed(0, 300, 999), "Invalid green component");
    EXPECT_DEATH(colorWithRed(0, 0, 256), "Invalid blue component");
}

} // namespace
} // namespace plume::tests
