/*
 * Holds an image as plain bytes, read and written one pixel at a time through at() and set(),
 * which share one offset formula.
 */
#pragma once
// A pixel bitmap: 8-bit red, green, blue and alpha per pixel, not premultiplied, rows top to
// bottom without padding.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace platform::ui {

struct Pixel {
    std::uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    // The casts make the channels print as numbers, since a stream writes an 8-bit value as a
    // character.
    return os << "rgba(" << int(p.red) << ", " << int(p.green) << ", " << int(p.blue) << ", " << int(p.alpha)
              << ")";
}

struct Bitmap {
    std::size_t width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes

    Bitmap() = default;
    // The bytes are allocated first because set() writes in place. With w = 3, i = 4 is x = 1, y =
    // 1.
    Bitmap(std::size_t w, std::size_t h, Pixel fill = {}) : width(w), height(h), rgba(w * h * 4) {
        for (std::size_t i = 0; i < w * h; ++i)
            set(i % w, i / w, fill);
    }
    bool empty() const { return width == 0 || height == 0; }
    Pixel at(std::size_t x, std::size_t y) const {
        // The caller keeps x below width and y below height. In a bitmap 10 wide, pixel (2, 1)
        // starts at byte 48.
        const auto* p = &rgba[(y * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void set(std::size_t x, std::size_t y, Pixel px) {
        auto* p = &rgba[(y * width + x) * 4];
        p[0] = px.red;
        p[1] = px.green;
        p[2] = px.blue;
        p[3] = px.alpha;
    }
    bool operator==(const Bitmap&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Bitmap& b) {
    return os << "bitmap " << b.width << " x " << b.height;
}

} // namespace platform::ui
