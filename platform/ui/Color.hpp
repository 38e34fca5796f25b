#pragma once
// A colour value: grey-scale (a white level and alpha) or red-green-blue with alpha. The two
// kinds stay distinct, as on the device: equality compares the colour space and the
// components, so grey 1 differs from red, green and blue all 1. Components are kept as given,
// unclamped. Plain values: any thread.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// Hue, saturation, brightness and alpha, each 0 to 1.
struct HSBA {
    double hue = 0, saturation = 0, brightness = 0, alpha = 0;
    bool operator==(const HSBA&) const = default;
};

struct Color {
    enum class Space { rgb, grey };

    // For the grey form, red, green and blue all hold the white component.
    double red = 0, green = 0, blue = 0, alpha = 1;
    Space space = Space::rgb;

    static constexpr Color rgb(double red, double green, double blue, double alpha = 1) {
        return {red, green, blue, alpha, Space::rgb};
    }
    static constexpr Color grey(double white, double alpha = 1) {
        return {white, white, white, alpha, Space::grey};
    }
    static Color hsb(double hue, double saturation, double brightness, double alpha = 1);
    // Opaque red-green-blue from 0xRRGGBB.
    static constexpr Color fromHex(std::uint32_t rrggbb, double a = 1) {
        return rgb(((rrggbb >> 16) & 0xFF) / 255.0, ((rrggbb >> 8) & 0xFF) / 255.0, (rrggbb & 0xFF) / 255.0,
                   a);
    }
    // Red-green-blue from hexadecimal text, read with the platform's hexadecimal scanner (see
    // scanHexUInt64); only the low 24 bits count. One leading "#" is skipped.
    static Color fromHexString(std::string_view text, double a = 1);

    // The device's stock colours: black, white, clear and the greys are grey-scale.
    static constexpr Color black() { return grey(0); }
    static constexpr Color white() { return grey(1); }
    static constexpr Color clear() { return grey(0, 0); }
    static constexpr Color darkGray() { return grey(1.0 / 3); }
    static constexpr Color lightGray() { return grey(2.0 / 3); }
    static constexpr Color gray() { return grey(0.5); }

    bool isGrey() const { return space == Space::grey; }
    double whiteComponent() const { return red; }
    // The colour space's own components: {white, alpha} or {red, green, blue, alpha}.
    std::vector<double> components() const;
    std::size_t numberOfComponents() const { return isGrey() ? 2 : 4; }

    // Same colour space and components, another alpha.
    Color withAlphaComponent(double a) const {
        Color c = *this;
        c.alpha = a;
        return c;
    }
    // Hue, saturation, brightness and alpha; grey converts with hue and saturation 0.
    std::optional<HSBA> hsba() const;
    // Six upper-case hexadecimal digits of red, green and blue (a grey's level in all three),
    // each rounded from 255 times the component, clamped to 0…255.
    std::string hexString() const;

    bool operator==(const Color&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    if (c.isGrey())
        return os << "grey(" << c.red << ", " << c.alpha << ")";
    return os << "rgb(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

// The platform scanner's unsigned 64-bit hexadecimal read: skips leading white space and line
// breaks, an optional "0x"/"0X", then hexadecimal digits up to the first other character. No
// digit gives 0; an overflow gives the largest value.
std::uint64_t scanHexUInt64(std::string_view text);

} // namespace platform::ui
