/*
 * Converts colours between hex text, hue-saturation-brightness and red, green, blue and alpha
 * components. Parsing is lenient: it stops at the first character that is not a hex digit and has
 * no failure result. Hex output goes through byteOf(), which limits each component to one byte.
 */
#include "platform/ui/Color.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/HexDigit.hpp"

namespace platform::ui {

namespace {

bool isSkipped(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Rounds, then clamps: 0.5 gives 127.5 and so 128, while 1.2 gives 255.
int byteOf(double component) {
    return static_cast<int>(std::clamp(std::round(component * 255.0), 0.0, 255.0));
}

} // namespace

// Skips leading whitespace and an optional prefix; text without digits yields 0.
std::uint64_t scanHexUInt64(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSkipped(static_cast<unsigned char>(text[i])))
        ++i;
    // "0x" counts as a prefix only when a digit follows; else the "0" is the number.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexDigitValue(text[i + 2]) >= 0)
        i += 2;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; i < text.size(); ++i) {
        int d = hexDigitValue(text[i]);
        if (d < 0)
            break;
        // A value above this limit has its top four bits in use, so the shift would lose them; the
        // result then saturates at the maximum.
        if (value > (std::numeric_limits<std::uint64_t>::max() >> 4))
            overflow = true;
        value = (value << 4) | static_cast<std::uint64_t>(d);
    }
    return overflow ? std::numeric_limits<std::uint64_t>::max() : value;
}

Color Color::fromHexString(std::string_view text, double a) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    // The mask keeps the last six digits: "#11223344" becomes 0x223344.
    return fromHex(static_cast<std::uint32_t>(scanHexUInt64(text) & 0xFFFFFF), a);
}

Color Color::hsb(double hue, double saturation, double brightness, double alpha) {
    // The standard hexcone conversion; hue wraps, so 1 is red again.
    double h = std::isfinite(hue) ? hue - std::floor(hue) : 0;
    double s = saturation, v = brightness;
    if (s <= 0)
        return rgb(v, v, v, alpha);
    double sector = h * 6;
    // The remainder guards against a tiny negative hue whose wrapped value rounds up to 1, giving
    // sector 6; it becomes 0, red.
    int i = static_cast<int>(std::floor(sector)) % 6;
    double f = sector - std::floor(sector);
    // At hue 0.5 the sector is 3 and f is 0, so q equals v and case 3 returns (p, v, v), a cyan.
    double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0:
        return rgb(v, t, p, alpha);
    case 1:
        return rgb(q, v, p, alpha);
    case 2:
        return rgb(p, v, t, alpha);
    case 3:
        return rgb(p, q, v, alpha);
    case 4:
        return rgb(t, p, v, alpha);
    default:
        return rgb(v, p, q, alpha);
    }
}

std::vector<double> Color::components() const {
    if (isGrey())
        return {red, alpha};
    return {red, green, blue, alpha};
}

std::optional<HSBA> Color::hsba() const {
    double maxC = std::max({red, green, blue});
    double minC = std::min({red, green, blue});
    double delta = maxC - minC;
    HSBA out;
    out.alpha = alpha;
    out.brightness = maxC;
    out.saturation = maxC > 0 ? delta / maxC : 0;
    // Greys skip this block, which avoids dividing by zero and leaves hue at its default.
    if (delta > 0) {
        double h;
        if (maxC == red)
            h = (green - blue) / delta;
        else if (maxC == green)
            h = 2 + (blue - red) / delta;
        else
            h = 4 + (red - green) / delta;
        h /= 6;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6, about -0.083,
        // wrapped to 0.917.
        if (h < 0)
            h += 1;
        out.hue = h;
    }
    return out;
}

std::string Color::hexString() const {
    // Six digits and the terminator fit because byteOf() never exceeds 255; alpha is not written.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", byteOf(red), byteOf(green), byteOf(blue));
    return buf;
}

} // namespace platform::ui
