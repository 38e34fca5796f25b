/*
 * Judges sub-profile input at two moments. The input filters look at one proposed change to a text
 * field and test only its length and digits, so text they let through can still fail later; the
 * validate() methods judge the finished value and, for name and year, answer the value to store or
 * a typed error. The helpers at the end read integers and channel filters for these rules and for
 * the edited sub-profile alike, so both read the same text the same way. Nothing is kept between
 * calls, and the year rule also depends on the clock.
 */
#include "src/shared/Subprofiles/SubprofileValidator.hpp"

#include <algorithm>

#include "platform/core/Clock.hpp"
#include "platform/core/Locale.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/core/Text.hpp"
#include "src/shared/Core/ChannelIDs.hpp"

namespace tovix {

namespace {
constexpr std::string_view kObjectReplacement = "\xEF\xBF\xBC"; // U+FFFC

// The length the text would have after the change: with 50 characters, replacing 3 by 2 gives 50 +
// 2 - 3 = 49.
std::size_t proposedLength(const std::optional<std::string>& current, TextRange range,
                           const std::string& replacement) {
    const auto now = static_cast<std::int64_t>(subprofileCharacterCount(current.value_or("")));
    const auto added = static_cast<std::int64_t>(subprofileCharacterCount(replacement));
    const auto length = now + added - static_cast<std::int64_t>(range.length);
    // The range counts UTF-16 units but the texts count perceived characters, so deleting a lone
    // emoji of two units gives 1 + 0 - 2 = -1. Without the clamp the unsigned conversion would
    // wrap to a huge length and refuse the deletion.
    return length < 0 ? 0 : static_cast<std::size_t>(length);
}
} // namespace

std::size_t subprofileCharacterCount(const std::string& text) {
    return platform::graphemeCount(text);
}

platform::Result<std::string, SubprofileValidateError>
SubprofileNameValidatorProtocol::validate(const std::optional<std::string>& name) const {
    std::string cleaned = platform::trimmingWhitespaceAndNewlines(name.value_or(""));
    // After an erase the following bytes move down to the same position, so the search resumes
    // there and finds a second mark directly behind the first.
    for (auto at = cleaned.find(kObjectReplacement); at != std::string::npos;
         at = cleaned.find(kObjectReplacement, at))
        cleaned.erase(at, kObjectReplacement.size());
    // Counted after cleaning, so a missing name, or one of white space alone, gives 0 and fails.
    const auto count = subprofileCharacterCount(cleaned);
    if (count >= 1 && count <= kSubprofileNameMaxLength)
        return platform::Result<std::string, SubprofileValidateError>::success(std::move(cleaned));
    return platform::Result<std::string, SubprofileValidateError>::failure(SubprofileValidateError::generic);
}

bool SubprofileNameValidatorProtocol::validateCharacterLimit(const std::optional<std::string>& text,
                                                             TextRange shouldChangeCharactersIn,
                                                             const std::string& replacementString) const {
    // Counts the raw text: 50 letters and a trailing space are refused here, although validate()
    // would trim the space.
    return proposedLength(text, shouldChangeCharactersIn, replacementString) <= kSubprofileNameMaxLength;
}

platform::Result<std::int64_t, SubprofileValidateError>
SubprofileYOBValidatorProtocol::validate(const std::optional<std::string>& yob) const {
    using R = platform::Result<std::int64_t, SubprofileValidateError>;
    // Length is tested apart from the number, since "02016" would parse as 2016. "+201" passes
    // both tests as the year 201 and then fails on its age.
    if (!yob || subprofileCharacterCount(*yob) != 4)
        return R::failure(SubprofileValidateError::invalidYOBString);
    const auto year = subprofiles::parseInteger(*yob);
    if (!year)
        return R::failure(SubprofileValidateError::invalidYOBString);
    const auto age = subprofiles::currentYear() - *year;
    // In 2024, 1905 gives 119 and passes, 1904 gives 120 and fails, and 2025 gives -1 and fails.
    if (age < 0 || age > 119)
        return R::failure(SubprofileValidateError::invalidYOBRange);
    return R::success(*year);
}

bool SubprofileYOBValidatorProtocol::validateInput(const std::optional<std::string>& currentText,
                                                   TextRange shouldChangeCharactersIn,
                                                   const std::string& replacementString) const {
    // Deleting is accepted whatever the length, so a text that is already too long can be
    // shortened.
    if (replacementString.empty())
        return true;
    // One other character refuses the whole paste; the bytes of non-ASCII digits fall outside this
    // range too.
    if (!std::all_of(replacementString.begin(), replacementString.end(),
                     [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return proposedLength(currentText, shouldChangeCharactersIn, replacementString) <= 4;
}

bool SubprofileChannelValidatorProtocol::validate(
    const std::optional<std::string>& channelFilterString) const {
    // A missing filter is read as an empty one, which has no entries and therefore fails.
    const std::string filter = channelFilterString.value_or("");
    return subprofiles::channelFilterContains(filter, std::string(platform::rawValue(ChannelIDs::tumbo))) ||
           subprofiles::channelFilterContains(filter, std::string(platform::rawValue(ChannelIDs::zinnet)));
}

namespace subprofiles {

std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Refuses an empty text and a sign with nothing behind it.
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        // The limit is tested before multiplying, as signed overflow is undefined. The division
        // truncates toward zero, so after 922337203685477580 a digit 8 still fits and a 9 is
        // refused.
        const int digit = c - '0';
        // Accumulate negatively so that the smallest value reads too.
        if (value < (INT64_MIN + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The smallest value has no positive counterpart, so 9223372036854775808 is accepted only
        // with a minus sign.
        if (value == INT64_MIN)
            return std::nullopt;
        value = -value;
    }
    return value;
}

// Uses the current time zone, so the year turns at local midnight.
std::int64_t currentYear() {
    return platform::dateComponents(platform::Clock::shared()->now(), platform::TimeZone::current()).year;
}

std::vector<std::string> splitChannelFilter(const std::string& filter) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    // The bound includes the size itself, so an empty filter or a trailing comma yields one last
    // empty entry, dropped below; " a,,b," gives "a" and "b".
    while (start <= filter.size()) {
        auto comma = filter.find(',', start);
        if (comma == std::string::npos)
            comma = filter.size();
        auto entry =
            platform::trimmingWhitespaceAndNewlines(std::string_view(filter).substr(start, comma - start));
        if (!entry.empty())
            entries.push_back(std::move(entry));
        start = comma + 1;
    }
    return entries;
}

bool channelFilterContains(const std::string& filter, const std::string& channelId) {
    if (channelId.empty())
        return false;
    const auto entries = splitChannelFilter(filter);
    // Whole entries are compared, so "ab" is not found in "abc,d".
    return std::find(entries.begin(), entries.end(), channelId) != entries.end();
}

} // namespace subprofiles

} // namespace tovix
