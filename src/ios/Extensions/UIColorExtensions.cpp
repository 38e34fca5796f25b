/*
 * Makes the app's named colours and converts colours to components, hexadecimal text and shifted
 * variants. The operations all read their input through getComponents, which answers zeros for
 * grey-scale colours. Whether a named colour is built with grey or rgb therefore decides what they
 * return for it, even where both would look the same on screen.
 */
#include "src/ios/Extensions/UIColorExtensions.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

namespace tovix {

using platform::ui::Color;

namespace {

// Levels run from 0 to 255. The divisor is a double because integer division would turn every
// level below 255 into 0.
Color grey(int level, double alpha = 1) {
    return Color::grey(level / 255.0, alpha);
}
Color rgb(int red, int green, int blue, double alpha = 1) {
    return Color::rgb(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

// The integer that "%02X" formats: the product rounded half away from zero. A non-finite or
// out-of-range product (only an unclamped offset colour gives one) reads as 0 instead of
// converting out of range.
std::uint32_t hexByte(double component) {
    const float scaled = static_cast<float>(component) * 255.0f;
    // As a float the limit rounds up to 2 to the power 31, so whatever passes fits a signed 32-bit
    // integer.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 2147483647.0f)
        return 0;
    // Going through the signed type keeps negatives defined: a component of -1 becomes -255 and
    // prints as FFFFFF01.
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lroundf(scaled)));
}

} // namespace

ColorComponents getComponents(const Color& color) {
    if (color.numberOfComponents() != 4)
        return {};
    return {color.red, color.green, color.blue, color.alpha};
}

Color alpha(const Color& color, double alpha) {
    // White from tovixWhite() reads as zeros here and would come out black, so a translucent white
    // has to be made with grey(255, alpha).
    const auto c = getComponents(color);
    return Color::rgb(c.red, c.green, c.blue, alpha);
}

std::string hexString(const Color& color) {
    const auto c = getComponents(color);
    // An unclamped component can print eight digits instead of two; three of those and the
    // terminator take 25 characters.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", hexByte(c.red), hexByte(c.green), hexByte(c.blue));
    return buf;
}

Color offsetColor(const Color& color, double offset, bool increase) {
    // The step is on the 0 to 1 scale of the components: an offset of 0.2 takes 0.5 to about 0.7,
    // and 0.9 to about 1.1.
    const double step = 255 * offset / 255;
    const auto c = getComponents(color);
    const double sign = increase ? 1 : -1;
    return Color::rgb(c.red + sign * step, c.green + sign * step, c.blue + sign * step, c.alpha);
}

namespace UIColor {

Color fromHexString(std::string_view hexString, double alpha) {
    return Color::fromHexString(hexString, alpha);
}

Color random() {
    // One generator per thread, seeded on that thread's first call, so concurrent callers share no
    // state and need no lock.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    // The closed range: the upper bound one step past 1.
    std::uniform_real_distribution<double> unit(0.0, std::nextafter(1.0, 2.0));
    const double red = unit(generator), green = unit(generator), blue = unit(generator);
    return Color::rgb(red, green, blue, 1);
}

Color tovixWhite() {
    return grey(255);
}
Color tovixWhite70() {
    return grey(255, 0.7);
}
Color tovixWhite15() {
    return grey(255, 0.15);
}
Color tovixWhite20() {
    return grey(255, 0.2);
}
Color tovixWhite10() {
    return grey(255, 0.1);
}
Color tovixGrey() {
    return grey(51);
}
Color tovixLightGrey() {
    return grey(245);
}
Color tovixAaAccessibleGrey() {
    return grey(100);
}
Color tovixTovixLegacyGrey() {
    return grey(51);
}
Color tovixDarkCharcoal() {
    return grey(32);
}
Color tovixDarkGrey() {
    return grey(22);
}
Color tovixBlack() {
    return grey(0);
}

Color tovixTovixAccent() {
    return rgb(35, 221, 217);
}
Color tovixTovixPrimary() {
    return rgb(46, 189, 186);
}
Color tovixTovixPrimaryDark() {
    return rgb(0, 132, 129);
}
Color tovixTVGrey() {
    return rgb(201, 201, 201);
}
Color tovixTumboLightGrey() {
    return rgb(230, 230, 230);
}
Color tovixTumboDarkGrey() {
    return rgb(77, 77, 77);
}
Color channelHeaderText() {
    return fromHexString("FAFAFA");
}
Color tovixStatusRed() {
    return rgb(238, 0, 20);
}
Color tovixStatusYellow() {
    return rgb(255, 179, 0);
}
Color tovixStatusLive() {
    // Built with rgb although it is a white, so hexString gives "FFFFFF" for it but "000000" for
    // tovixWhite().
    return rgb(255, 255, 255, 0.9);
}
Color heroDurationText() {
    return fromHexString("CCCCCC");
}

} // namespace UIColor

} // namespace tovix
