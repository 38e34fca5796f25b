/*
 * Runs ICU regular expressions over UTF-8 text. make compiles a pattern once and is the one place
 * that reports an error; the matching methods convert the text to UTF-16 and create a matcher of
 * their own per call, so no search position is kept in the Regex. ICU failures during a search
 * show up as no match, fewer matches or unchanged text.
 */
#include "platform/core/Regex.hpp"
#include "platform/core/IcuText.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace platform {

namespace {

using icutext::toUnicode;
using icutext::toUtf8;

Regex::Match matchFrom(const icu::RegexMatcher& m, const icu::UnicodeString& text) {
    Regex::Match match;
    int32_t groups = m.groupCount();
    // groupCount leaves out group 0, the whole match, hence <=.
    for (int32_t g = 0; g <= groups; ++g) {
        UErrorCode status = U_ZERO_ERROR;
        int32_t start = m.start(g, status);
        int32_t end = m.end(g, status);
        // A group that took no part has start -1. Its empty entry keeps the indexes aligned:
        // "(a)|(b)" on "b" leaves group 1 empty and puts "b" in group 2.
        if (U_FAILURE(status) || start < 0) {
            match.groups.emplace_back();
            match.ranges.emplace_back();
            continue;
        }
        match.groups.emplace_back(toUtf8(text.tempSubStringBetween(start, end)));
        // Offset and length count UTF-16 units, not bytes of the caller's UTF-8: in "é1" the digit
        // is at 1, though its byte offset is 2.
        match.ranges.emplace_back(
            Regex::Range{static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)});
    }
    return match;
}

} // namespace

Result<Regex> Regex::make(std::string_view pattern, Options options) {
    uint32_t flags = 0;
    if (options.caseInsensitive)
        flags |= UREGEX_CASE_INSENSITIVE;
    if (options.allowCommentsAndWhitespace)
        flags |= UREGEX_COMMENTS;
    if (options.dotMatchesLineSeparators)
        flags |= UREGEX_DOTALL;
    if (options.anchorsMatchLines)
        flags |= UREGEX_MULTILINE;
    if (options.ignoreMetacharacters)
        flags |= UREGEX_LITERAL;
    UParseError parseError;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(toUnicode(pattern), flags, parseError, status));
    if (U_FAILURE(status) || !compiled) {
        return Result<Regex>::failure(
            Error::make("NSCocoaErrorDomain", 2048,
                        AnyMap{{"NSInvalidValue", std::string(pattern)},
                               {"NSDebugDescription", std::string(u_errorName(status))}}));
    }
    Regex r;
    r.pattern_ = std::string(pattern);
    r.compiled_ = std::move(compiled);
    return Result<Regex>::success(std::move(r));
}

std::optional<Regex::Match> Regex::firstMatch(std::string_view text) const {
    icu::UnicodeString u = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to u without copying it, so u must be a named variable that outlives it.
    std::unique_ptr<icu::RegexMatcher> m(compiled_->matcher(u, status));
    // find also returns false on an error, and the last test catches a status that failed during
    // the search.
    if (U_FAILURE(status) || !m->find(status) || U_FAILURE(status))
        return std::nullopt;
    return matchFrom(*m, u);
}

std::vector<Regex::Match> Regex::matches(std::string_view text) const {
    std::vector<Match> out;
    icu::UnicodeString u = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(compiled_->matcher(u, status));
    if (U_FAILURE(status))
        return out;
    // find resumes after the previous match and steps past empty ones, so the loop ends. On an
    // error the matches found so far are returned.
    while (m->find(status) && U_SUCCESS(status))
        out.push_back(matchFrom(*m, u));
    return out;
}

std::size_t Regex::numberOfMatches(std::string_view text) const {
    return matches(text).size();
}

bool Regex::matchesEntirely(std::string_view text) const {
    icu::UnicodeString u = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(compiled_->matcher(u, status));
    if (U_FAILURE(status))
        return false;
    // matches tries further alternatives until the whole text is covered: "a|ab" accepts "ab",
    // although find would stop at "a".
    bool ok = m->matches(status);
    return U_SUCCESS(status) && ok;
}

std::string Regex::replacingMatches(std::string_view text, std::string_view replacement) const {
    icu::UnicodeString u = toUnicode(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> m(compiled_->matcher(u, status));
    if (U_FAILURE(status))
        return std::string(text);
    // The replacement is an ICU template in which $1 means group 1 and a backslash escapes. A
    // reference to a group the pattern lacks fails, and the text comes back unchanged.
    icu::UnicodeString result = m->replaceAll(toUnicode(replacement), status);
    if (U_FAILURE(status))
        return std::string(text);
    return toUtf8(result);
}

std::string Regex::escapedPattern(std::string_view text) {
    std::string out;
    // Going byte by byte is enough for UTF-8, since bytes of multi-byte characters never equal
    // these ASCII signs. "a.b" becomes "a\.b".
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace platform
