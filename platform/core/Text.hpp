#pragma once
// Text helpers over ICU. Texts are UTF-8; malformed bytes count as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Removes Unicode white space and new lines (the White_Space property) at both ends.
std::string trimmingWhitespaceAndNewlines(std::string_view text);
bool isWhitespaceOrNewline(char32_t c);

// User-perceived characters (extended grapheme clusters): "e\u0301" and a flag emoji count 1.
std::size_t graphemeCount(std::string_view text);
// The first `count` grapheme clusters, never splitting one.
std::string prefixGraphemes(std::string_view text, std::size_t count);
// The text cut to at most `maxGraphemes` clusters; when cut, `suffix` is appended
// (the suffix counts within the limit when it fits).
std::string truncatedGraphemes(std::string_view text, std::size_t maxGraphemes, std::string_view suffix = {});

// Length in UTF-16 code units (what platform text ranges count).
std::size_t utf16Length(std::string_view text);
std::u16string toUtf16(std::string_view text);
std::string fromUtf16(std::u16string_view text);
// The UTF-8 byte offset of a UTF-16 offset (clamped to the text).
std::size_t utf8OffsetOfUtf16(std::string_view text, std::size_t utf16Offset);

// A name as one key word (what tools name an element by): ASCII letters and digits lower-cased,
// other characters kept as they are, each run of anything else one "-" between words, at most
// 40 bytes and never a cut character: "Recommended for you" is "recommended-for-you".
std::string slugged(std::string_view text);

// Canonical composition (NFC): "e\u0301" becomes "\u00e9"; canonically equivalent texts give
// the same bytes, so comparing the results byte by byte orders by code point.
std::string canonicallyComposed(std::string_view text);

// Full Unicode case mapping, locale-independent ("ß" upper-cases to "SS").
std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);
// The first letter of each word upper-cased, the rest lower-cased.
std::string capitalized(std::string_view text);

// Compares by Unicode case folding: negative, 0 or positive.
int caseInsensitiveCompare(std::string_view a, std::string_view b);
inline bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return caseInsensitiveCompare(a, b) == 0;
}
// The full Unicode case folding that caseInsensitiveCompare compares by ("STRAẞE" and
// "straße" both give "strasse"): texts equal ignoring case fold to the same text.
std::string caseFolded(std::string_view text);
// Whether `text` contains `part`, comparing case-folded.
bool containsIgnoringCase(std::string_view text, std::string_view part);

// Unicode decimal digits (general category Nd: "7", "٣", "７").
bool isDecimalDigit(char32_t c);
// True when every character is a decimal digit; the empty text gives true.
bool containsOnlyDecimalDigits(std::string_view text);

} // namespace platform
