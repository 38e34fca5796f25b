#pragma once
// Regular expressions over ICU (the platform's syntax; no std::regex). A compiled
// Regex is immutable and may be used from several threads at once.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.hpp"

#include <unicode/uversion.h>
U_NAMESPACE_BEGIN
class RegexPattern;
U_NAMESPACE_END

namespace platform {

class Regex {
public:
    struct Options {
        bool caseInsensitive = false;
        bool allowCommentsAndWhitespace = false;
        bool dotMatchesLineSeparators = false;
        bool anchorsMatchLines = false;
        // Treat the pattern as literal text.
        bool ignoreMetacharacters = false;
    };

    // A range in UTF-16 code units, as platform text ranges count.
    struct Range {
        std::size_t location = 0;
        std::size_t length = 0;
        bool operator==(const Range&) const = default;
    };

    struct Match {
        // Index 0 is the whole match; a group that took no part is absent.
        std::vector<std::optional<std::string>> groups;
        std::vector<std::optional<Range>> ranges;
        const std::string& text() const { return *groups[0]; }
    };

    // An invalid pattern fails with a platform error (domain "NSCocoaErrorDomain", code 2048).
    static Result<Regex> make(std::string_view pattern, Options options);
    static Result<Regex> make(std::string_view pattern) { return make(pattern, Options{}); }

    const std::string& pattern() const { return pattern_; }

    std::optional<Match> firstMatch(std::string_view text) const;
    std::vector<Match> matches(std::string_view text) const;
    std::size_t numberOfMatches(std::string_view text) const;
    bool containsMatch(std::string_view text) const { return firstMatch(text).has_value(); }
    // The whole text matches the pattern.
    bool matchesEntirely(std::string_view text) const;
    // Replaces every match; "$1" in the template names a group, "\\$" is a dollar sign.
    std::string replacingMatches(std::string_view text, std::string_view replacement) const;

    // Escapes the text so that it matches literally.
    static std::string escapedPattern(std::string_view text);

private:
    Regex() = default;
    std::string pattern_;
    std::shared_ptr<const icu::RegexPattern> compiled_;
};

} // namespace platform
