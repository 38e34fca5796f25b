#pragma once
// A colour value. The grey form (one white component) and the RGB form stay distinct:
// grey 1 is not equal to RGB 1, 1, 1, as on the platform.
namespace platform::ui {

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
    static constexpr Color clear() { return grey(0, 0); }
    static constexpr Color black() { return grey(0); }
    static constexpr Color white() { return grey(1); }

    bool isGrey() const { return space == Space::grey; }
    double whiteComponent() const { return red; }

    bool operator==(const Color&) const = default;
};

} // namespace platform::ui
