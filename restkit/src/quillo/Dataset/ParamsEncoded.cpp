#include "restkit/src/quillo/Dataset/ParamsEncoded.hpp"

#include <unicode/utf8.h>

#include "platform/core/Url.hpp"

namespace restkit {
namespace {

bool isValidUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> paramsEncoded(std::string_view text) {
    if (!isValidUtf8(text))
        return std::nullopt;
    return platform::percentEncode(text, platform::UrlCharacterSet::unreserved);
}

} // namespace restkit
