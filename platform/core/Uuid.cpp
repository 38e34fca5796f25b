/*
 * Draws random version 4 identifiers, reads the 36-character dashed form and writes it back in
 * upper case. Parsing and writing use the same byte order, so written text parses back to an equal
 * value.
 */
#include "platform/core/Uuid.hpp"
#include "platform/core/HexDigit.hpp"

#include <mutex>
#include <random>

namespace platform {

Uuid Uuid::random() {
    static std::mutex mutex;
    static std::random_device device;
    std::array<std::uint8_t, 16> b{};
    {
        // One random device serves every caller, so the lock is held for all four 32-bit draws.
        std::lock_guard lock(mutex);
        for (std::size_t i = 0; i < b.size(); i += 4) {
            std::uint32_t r = device();
            for (std::size_t k = 0; k < 4; ++k)
                b[i + k] = static_cast<std::uint8_t>(r >> (8 * k));
        }
    }
    // The high half of byte 6 becomes 4 and the top two bits of byte 8 become 10, so 0xFF turns
    // into 0x4F and 0xBF.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    return Uuid(b);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36)
        return std::nullopt;
    std::array<std::uint8_t, 16> b{};
    std::size_t n = 0;
    auto hex = [](char c) { return hexDigitValue(c); };
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        // The length check keeps i + 1 in range: the last pair starts at 34.
        int hi = hex(text[i]), lo = hex(text[i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        b[n++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return Uuid(b);
}

std::string Uuid::uuidString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += '-';
        out += digits[bytes_[i] >> 4];
        out += digits[bytes_[i] & 15];
    }
    return out;
}

std::string makeUuidString() {
    return Uuid::random().uuidString();
}

} // namespace platform
