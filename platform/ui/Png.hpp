#pragma once
// PNG encoding and decoding (libpng). Encoding is deterministic: the same bitmap always gives
// the same bytes (8-bit RGBA, no time or text chunks), so equal encodings mean equal pixels.
// Any thread.
#include <optional>

#include "platform/core/Data.hpp"
#include "platform/ui/Bitmap.hpp"

namespace platform::ui {

// None for an empty bitmap or a bitmap whose byte count does not match its size.
std::optional<Data> encodePng(const Bitmap& bitmap);
// Any PNG colour type and depth, converted to 8-bit RGBA; none when the bytes are not a PNG
// or would decode to more than 64 Mi pixels.
std::optional<Bitmap> decodePng(const Data& data);
// The pixel width and height a PNG's header gives, read without decoding its pixels; none when
// decodePng would refuse the header (not a PNG, more than 64 Mi pixels).
struct PngDimensions {
    std::size_t width = 0, height = 0;
};
std::optional<PngDimensions> pngDimensions(const Data& data);

} // namespace platform::ui
