#pragma once
// The app's colours beside the design library's palette: colours from hexadecimal text, the
// component, alpha, hexadecimal and offset operations, a random colour and the app's named
// colours. Every call returns a new value; nothing is cached. Plain values: any thread.
#include <ostream>
#include <string>
#include <string_view>

#include "platform/ui/Color.hpp"

namespace tovix {

// Red, green, blue and alpha as getComponents reads them.
struct ColorComponents {
    double red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const ColorComponents&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const ColorComponents& c) {
    return os << "(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

// Red, green, blue and alpha of a red-green-blue colour; any other colour (every grey-scale
// one) reads as four zeros.
ColorComponents getComponents(const platform::ui::Color& color);
// The red, green and blue of getComponents with another alpha: a grey-scale colour becomes
// black at that alpha.
platform::ui::Color alpha(const platform::ui::Color& color, double alpha);
// Six upper-case hexadecimal digits of red, green and blue, without "#": each component in
// single precision times 255, rounded half away from zero. A grey-scale colour gives "000000".
std::string hexString(const platform::ui::Color& color);
// Red, green and blue each moved by offset (up when increase), alpha kept; not clamped.
platform::ui::Color offsetColor(const platform::ui::Color& color, double offset, bool increase);

// The class-level members of the platform colour type.
namespace UIColor {

// Red-green-blue from hexadecimal text: one leading "#" skipped, then the platform's
// hexadecimal scanner (leading white space, an optional "0x"); only the low 24 bits count.
// Empty text and text without digits give black.
platform::ui::Color fromHexString(std::string_view hexString, double alpha = 1);
// A new opaque colour, red, green and blue each uniform over 0 to 1.
platform::ui::Color random();

// Grey-scale.
platform::ui::Color tovixWhite();
platform::ui::Color tovixWhite70();
platform::ui::Color tovixWhite15();
platform::ui::Color tovixWhite20();
platform::ui::Color tovixWhite10();
platform::ui::Color tovixGrey();
platform::ui::Color tovixLightGrey();
platform::ui::Color tovixAaAccessibleGrey();
platform::ui::Color tovixTovixLegacyGrey();
platform::ui::Color tovixDarkCharcoal();
platform::ui::Color tovixDarkGrey();
platform::ui::Color tovixBlack();
// Red-green-blue.
platform::ui::Color tovixTovixAccent();
platform::ui::Color tovixTovixPrimary();
platform::ui::Color tovixTovixPrimaryDark();
platform::ui::Color tovixTVGrey();
platform::ui::Color tovixTumboLightGrey();
platform::ui::Color tovixTumboDarkGrey();
platform::ui::Color channelHeaderText();
platform::ui::Color tovixStatusRed();
platform::ui::Color tovixStatusYellow();
platform::ui::Color tovixStatusLive();
platform::ui::Color heroDurationText();

} // namespace UIColor

} // namespace tovix
