/*
 * Does text work on UTF-8 strings with ICU. Operations that need whole-text rules convert to a
 * UTF-16 UnicodeString, let ICU work on it and convert back, while trimming, digit checks and
 * offset mapping walk the bytes through nextCodePoint(). The grapheme functions share one break
 * iterator per thread, which holds the text last set on it, so each sets its own text before
 * stepping. Case mapping uses the root locale, so results do not change with the user's language.
 */
#include "platform/core/Text.hpp"
#include "platform/core/IcuText.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <cctype>
#include <memory>

namespace platform {

namespace {

using icutext::toUnicode;
using icutext::toUtf8;

// Break iterators are costly to make and not thread-safe: one per thread.
icu::BreakIterator* characterIterator() {
    // The lambda runs once per thread, on first use. A failed creation stays null for that thread,
    // and callers then work by code points instead of clusters.
    thread_local std::unique_ptr<icu::BreakIterator> it = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> b(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(b) : nullptr;
    }();
    return it.get();
}

// Decodes one code point at i (advancing i); malformed bytes read as U+FFFD.
UChar32 nextCodePoint(std::string_view text, std::size_t& i) {
    UChar32 c;
    // U8_NEXT works with int32_t indices, so the text must be shorter than 2^31 bytes, and i must
    // be below its size. It moves on by at least one byte even on malformed input, which is what
    // ends the callers' loops.
    int32_t idx = static_cast<int32_t>(i);
    U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), idx, static_cast<int32_t>(text.size()), c);
    i = static_cast<std::size_t>(idx);
    return c < 0 ? 0xFFFD : c;
}

} // namespace

bool isWhitespaceOrNewline(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

std::string trimmingWhitespaceAndNewlines(std::string_view text) {
    std::size_t start = 0;
    std::size_t i = 0;
    // Keep the byte range of the first and last non-space code point.
    std::size_t firstKept = std::string_view::npos, endKept = 0;
    while (i < text.size()) {
        start = i;
        UChar32 c = nextCodePoint(text, i);
        if (!isWhitespaceOrNewline(static_cast<char32_t>(c))) {
            if (firstKept == std::string_view::npos)
                firstKept = start;
            // Moves forward with every kept code point, so inner spaces survive: " a b " gives
            // firstKept 1 and endKept 4, hence "a b".
            endKept = i;
        }
    }
    if (firstKept == std::string_view::npos)
        return {};
    return std::string(text.substr(firstKept, endKept - firstKept));
}

std::size_t graphemeCount(std::string_view text) {
    icu::UnicodeString u = toUnicode(text);
    icu::BreakIterator* it = characterIterator();
    if (!it)
        return static_cast<std::size_t>(u.countChar32());
    it->setText(u);
    std::size_t n = 0;
    // Each step returns the end of one cluster, so the number of steps is the count; empty text
    // gives DONE at once and counts 0.
    for (int32_t p = it->next(); p != icu::BreakIterator::DONE; p = it->next())
        ++n;
    return n;
}

std::string prefixGraphemes(std::string_view text, std::size_t count) {
    icu::UnicodeString u = toUnicode(text);
    icu::BreakIterator* it = characterIterator();
    if (!it)
        return toUtf8(u.tempSubString(0, u.moveIndex32(0, static_cast<int32_t>(count))));
    it->setText(u);
    int32_t end = 0;
    for (std::size_t n = 0; n < count; ++n) {
        int32_t p = it->next();
        if (p == icu::BreakIterator::DONE)
            break;
        end = p;
    }
    return toUtf8(u.tempSubString(0, end));
}

std::string truncatedGraphemes(std::string_view text, std::size_t maxGraphemes, std::string_view suffix) {
    if (graphemeCount(text) <= maxGraphemes)
        return std::string(text);
    std::size_t suffixCount = graphemeCount(suffix);
    // With a limit of 5 and a suffix of one cluster, 4 clusters are kept. A suffix as long as the
    // limit or longer leaves keep at 0, and the result is then the whole suffix, even beyond the
    // limit.
    std::size_t keep = suffixCount < maxGraphemes ? maxGraphemes - suffixCount : 0;
    return prefixGraphemes(text, keep) + std::string(suffix);
}

std::size_t utf16Length(std::string_view text) {
    return static_cast<std::size_t>(toUnicode(text).length());
}

std::u16string toUtf16(std::string_view text) {
    icu::UnicodeString u = toUnicode(text);
    return std::u16string(u.getBuffer(), u.getBuffer() + u.length());
}

std::string fromUtf16(std::u16string_view text) {
    return toUtf8(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())));
}

std::size_t utf8OffsetOfUtf16(std::string_view text, std::size_t utf16Offset) {
    std::size_t units = 0, i = 0;
    while (i < text.size() && units < utf16Offset) {
        UChar32 c = nextCodePoint(text, i);
        // A character outside the BMP adds 2 units for its 4 bytes, so an offset that falls
        // between its two surrogates gives the byte after the whole character.
        units += U16_LENGTH(c);
    }
    return i;
}

std::string slugged(std::string_view text) {
    std::string out;
    bool dash = false;
    constexpr std::size_t limit = 40;
    for (unsigned char c : text) {
        if (!std::isalnum(c) && c < 0x80) {
            dash = true;
            continue;
        }
        // A dash is written only when another kept byte follows, so separators at either end leave
        // none. It needs room together with that byte, hence 2.
        const bool parted = dash && !out.empty();
        if (out.size() + (parted ? 2 : 1) > limit)
            break;
        if (parted)
            out += '-';
        dash = false;
        out += static_cast<char>(std::tolower(c));
    }
    // A character the limit cut goes whole, and so does the dash before it.
    std::size_t start = out.size();
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to find the last lead byte, whose value
    // tells how long its character should be. After 39 ASCII letters, only the first byte of "é"
    // fits; it calls for 2 bytes and has 1, so the result shrinks to 39.
    while (start > 0 && (static_cast<unsigned char>(out[start - 1]) & 0xC0) == 0x80)
        --start;
    if (start > 0) {
        const auto lead = static_cast<unsigned char>(out[start - 1]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (out.size() - (start - 1) < length)
            out.resize(start - 1);
    }
    if (!out.empty() && out.back() == '-')
        out.pop_back();
    return out;
}

std::string canonicallyComposed(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    // When ICU has no normalizer or fails, the text comes back unchanged rather than empty.
    if (U_FAILURE(status) || !nfc)
        return std::string(text);
    icu::UnicodeString out = nfc->normalize(toUnicode(text), status);
    return U_SUCCESS(status) ? toUtf8(out) : std::string(text);
}

std::string uppercased(std::string_view text) {
    return toUtf8(toUnicode(text).toUpper(icu::Locale::getRoot()));
}

std::string lowercased(std::string_view text) {
    return toUtf8(toUnicode(text).toLower(icu::Locale::getRoot()));
}

std::string capitalized(std::string_view text) {
    icu::UnicodeString u = toUnicode(text);
    // With a null iterator ICU finds the word starts itself, so the shared character iterator is
    // not touched.
    u.toTitle(nullptr, icu::Locale::getRoot());
    return toUtf8(u);
}

int caseInsensitiveCompare(std::string_view a, std::string_view b) {
    icu::UnicodeString ua = toUnicode(a), ub = toUnicode(b);
    int8_t r = ua.caseCompare(ub, U_FOLD_CASE_DEFAULT);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::string caseFolded(std::string_view text) {
    return toUtf8(toUnicode(text).foldCase(U_FOLD_CASE_DEFAULT));
}

bool containsIgnoringCase(std::string_view text, std::string_view part) {
    icu::UnicodeString t = toUnicode(text), p = toUnicode(part);
    t.foldCase(U_FOLD_CASE_DEFAULT);
    // Both sides are folded the same way before the search, so "STRASSE" is found in "straße".
    p.foldCase(U_FOLD_CASE_DEFAULT);
    return t.indexOf(p) >= 0;
}

bool isDecimalDigit(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

bool containsOnlyDecimalDigits(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size())
        if (!isDecimalDigit(static_cast<char32_t>(nextCodePoint(text, i))))
            return false;
    return true;
}

} // namespace platform
