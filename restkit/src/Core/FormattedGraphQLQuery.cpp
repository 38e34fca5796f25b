/*
 * Compacts a query by folding its indented lines with an ICU regular expression and then running
 * plain text replacements in a fixed order. Each replacement works on the result of the one
 * before.
 */
#include "restkit/src/Core/FormattedGraphQLQuery.hpp"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>
#include <optional>

namespace restkit {
namespace {

// One left-to-right pass, occurrences not overlapping.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (true) {
        // from must not be empty, or the search would hit the same place forever. Text already
        // replaced is not searched again, so three spaces become two.
        std::size_t hit = text.find(from, pos);
        if (hit == std::string::npos)
            break;
        out.append(text, pos, hit - pos);
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text, pos, std::string::npos);
    return out;
}

// A line feed followed by one or more spaces, as the pattern text "\n\ +".
std::optional<std::string> foldIndentedLines(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    static const icu::UnicodeString pattern = icu::UnicodeString::fromUTF8("\n\\ +");
    // The matcher keeps a reference to its input, so the input must outlive it.
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    std::unique_ptr<icu::RegexMatcher> matcher(new icu::RegexMatcher(pattern, input, 0, status));
    if (U_FAILURE(status))
        return std::nullopt;
    icu::UnicodeString replaced = matcher->replaceAll(icu::UnicodeString::fromUTF8(" "), status);
    if (U_FAILURE(status))
        return std::nullopt;
    std::string out;
    replaced.toUTF8String(out);
    return out;
}

} // namespace

std::string formattedGraphQLQuery(std::string_view query) {
    std::string text(query);
    auto folded = foldIndentedLines(text);
    // When ICU reports a failure, the query is returned unchanged.
    if (!folded)
        return text;
    // Folding comes first so that indentation shrinks to one space. "a {\n  b {\n    id\n  }\n}"
    // folds to "a { b { id }\n}", loses the line feed here, and the brace steps leave "a{b{id}}".
    std::string s = replaceAll(std::move(*folded), "\n", "");
    s = replaceAll(std::move(s), " {", "{");
    s = replaceAll(std::move(s), "{ ", "{");
    s = replaceAll(std::move(s), "} ", "}");
    s = replaceAll(std::move(s), " }", "}");
    s = replaceAll(std::move(s), "  ", " ");
    s = replaceAll(std::move(s), ": ", ":");
    s = replaceAll(std::move(s), " :", ":");
    s = replaceAll(std::move(s), " ...", "...");
    return s;
}

} // namespace restkit
