#pragma once
// UTF-8 text to and from ICU's strings, for the core's own ICU-based sources.
#include <string>
#include <string_view>

#include <unicode/unistr.h>

namespace platform::icutext {

inline icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

inline std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

} // namespace platform::icutext
