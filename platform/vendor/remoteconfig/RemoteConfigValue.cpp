/*
 * Turns a value's raw bytes into text, a number, a truth value or JSON. Each form starts from
 * stringValue, which checks the bytes as UTF-8, so bytes that are not text give 0, false or
 * nothing further on.
 */
#include "platform/vendor/remoteconfig/RemoteConfigValue.hpp"

#include "platform/json/Json.hpp"
#include "platform/store/UserDefaults.hpp"

namespace platform::remoteconfig {
namespace {

bool isValidUtf8(const std::string& s) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only begin overlong
            // forms, and 0xF5 upwards would pass U+10FFFF.
            return false;
        }
        // For the bytes E2 82, i is 0, extra is 2 and n is 2, so the cut-short character is
        // refused before s[i + k] is read.
        if (i + extra >= n)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03, and (0x03 << 6) | 0x29
            // gives 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

} // namespace

std::optional<std::string> RemoteConfigValue::stringValue() const {
    std::string text(reinterpret_cast<const char*>(data_.bytes().data()), data_.size());
    if (!isValidUtf8(text))
        return std::nullopt;
    return text;
}

double RemoteConfigValue::numberValue() const {
    auto text = stringValue();
    return text ? store::conversions::doubleFromText(*text) : 0.0;
}

bool RemoteConfigValue::boolValue() const {
    auto text = stringValue();
    return text && store::conversions::boolFromText(*text);
}

std::optional<AnyValue> RemoteConfigValue::jsonValue() const {
    auto text = stringValue();
    if (!text)
        return std::nullopt;
    auto parsed = json::parseAnyValue(*text);
    if (!parsed)
        return std::nullopt;
    return parsed.value();
}

} // namespace platform::remoteconfig
