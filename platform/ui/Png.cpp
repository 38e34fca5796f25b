/*
 * Converts between RGBA bitmaps and PNG bytes through libpng's simplified API. Reading goes
 * through beginRead, which parses the header; the caller then has to finish the read or free the
 * image. Bad input or a libpng failure gives nullopt.
 */
#include "platform/ui/Png.hpp"

#include <cstring>

#include <png.h>

namespace platform::ui {

namespace {
// 67,108,864 pixels, or 256 MiB at four bytes each; 8192 by 8192 just passes.
constexpr std::uint64_t kMaxDecodedPixels = 64ull * 1024 * 1024;

// Reads the header; false (with nothing to free) when the bytes are no PNG.
bool beginRead(const Data& data, png_image& image) {
    if (data.empty())
        return false;
    // libpng expects a zeroed struct with its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    return png_image_begin_read_from_memory(&image, data.data(), data.size()) != 0;
}
} // namespace

std::optional<Data> encodePng(const Bitmap& bitmap) {
    // The buffer must match the dimensions exactly, since libpng reads it by width and height.
    if (bitmap.empty() || bitmap.rgba.size() != bitmap.width * bitmap.height * 4)
        return std::nullopt;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // The first pass only measures; the second writes into a buffer of that size.
    if (!png_image_write_get_memory_size(image, size, 0, bitmap.rgba.data(), 0, nullptr))
        return std::nullopt;
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, bitmap.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    // size now holds the bytes written.
    out.resize(size);
    return Data(std::move(out));
}

std::optional<PngDimensions> pngDimensions(const Data& data) {
    png_image image;
    if (!beginRead(data, image))
        return std::nullopt;
    const PngDimensions dimensions{image.width, image.height};
    // Only the header was wanted, so the unfinished read is released here.
    png_image_free(&image);
    if (std::uint64_t(dimensions.width) * dimensions.height > kMaxDecodedPixels || dimensions.width == 0 ||
        dimensions.height == 0)
        return std::nullopt;
    return dimensions;
}

std::optional<Bitmap> decodePng(const Data& data) {
    png_image image;
    if (!beginRead(data, image))
        return std::nullopt;
    // Outside bytes: refuse sizes whose pixels would not reasonably fit in memory.
    if (std::uint64_t(image.width) * image.height > kMaxDecodedPixels) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Set before PNG_IMAGE_SIZE, which depends on the format.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap;
    bitmap.width = image.width;
    bitmap.height = image.height;
    bitmap.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bitmap.rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    if (bitmap.empty())
        return std::nullopt;
    return bitmap;
}

} // namespace platform::ui
