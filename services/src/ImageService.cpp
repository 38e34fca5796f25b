#include "services/src/ImageService.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <zlib.h>

namespace services {

namespace {

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xff));
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    put32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

} // namespace

std::optional<std::string> solidPNG(int width, int height, const std::string& name, int limit) {
    if (width < 1 || height < 1 || width > limit || height > limit)
        return std::nullopt;
    auto h = std::hash<std::string>{}(name);
    std::array<unsigned char, 3> rgb{static_cast<unsigned char>(h & 0xff),
                                     static_cast<unsigned char>((h >> 8) & 0xff),
                                     static_cast<unsigned char>((h >> 16) & 0xff)};
    // One filter byte and the pixels of a row, then that row again for every line.
    std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(width));
    for (std::size_t x = 1; x < row.size(); x += 3)
        std::copy(rgb.begin(), rgb.end(), row.begin() + static_cast<std::ptrdiff_t>(x));
    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>(height) * row.size());
    for (int y = 0; y < height; ++y)
        raw.insert(raw.end(), row.begin(), row.end());
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    // A solid colour packs well at the fastest level too.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, raw.data(), static_cast<uLong>(raw.size()),
                  Z_BEST_SPEED) != Z_OK)
        return std::nullopt;
    packed.resize(size);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

} // namespace services
