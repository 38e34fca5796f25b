#pragma once
// The rules by which the sub-profile screens accept a display name, a year of birth and a
// child's channel filter, the two text-field input filters, the typed error and the
// messages the screens show. Character counts are user-perceived characters everywhere.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.hpp"

namespace tovix {

enum class SubprofileValidateError { generic, invalidYOBString, invalidYOBRange };

struct SubprofileValidateErrorMessage {
    static constexpr const char* invalidName = "Please enter a profile name with at least ONE character";
    static constexpr const char* invalidYOB = "Please enter a 4 digit year of birth Eg. 2016";
    static constexpr const char* invalidChannelFilterForCreating =
        "Please select at least one option to create a child\u2019s profile.";
    static constexpr const char* invalidChannelFilterForEditing =
        "At least one selection is required for a child\u2019s profile";
};

// A text field's proposed change: the replaced range, in the field's (UTF-16) units.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
};

// The largest number of characters of a display name (the configuration's constant).
inline constexpr std::size_t kSubprofileNameMaxLength = 50;

// The number of characters of a text, as every sub-profile rule counts them.
std::size_t subprofileCharacterCount(const std::string& text);

class SubprofileNameValidatorProtocol {
public:
    virtual ~SubprofileNameValidatorProtocol() = default;
    // Trims white space and new lines at both ends, then drops every U+FFFC; success when
    // 1 to 50 characters remain.
    virtual platform::Result<std::string, SubprofileValidateError>
    validate(const std::optional<std::string>& name) const;
    virtual bool validateCharacterLimit(const std::optional<std::string>& text,
                                        TextRange shouldChangeCharactersIn,
                                        const std::string& replacementString) const;
};

class SubprofileYOBValidatorProtocol {
public:
    virtual ~SubprofileYOBValidatorProtocol() = default;
    // Four characters reading as a decimal integer, giving an age of 0 to 119 this year
    // (the clock port's year in the current calendar).
    virtual platform::Result<std::int64_t, SubprofileValidateError>
    validate(const std::optional<std::string>& yob) const;
    virtual bool validateInput(const std::optional<std::string>& currentText,
                               TextRange shouldChangeCharactersIn,
                               const std::string& replacementString) const;
};

class SubprofileChannelValidatorProtocol {
public:
    virtual ~SubprofileChannelValidatorProtocol() = default;
    // Acceptable when one of the comma-separated, trimmed entries is a children's channel id.
    virtual bool validate(const std::optional<std::string>& channelFilterString) const;
};

struct SubprofileNameValidator : SubprofileNameValidatorProtocol {};
struct SubprofileYOBValidator : SubprofileYOBValidatorProtocol {};
struct SubprofileChannelValidator : SubprofileChannelValidatorProtocol {};

class SubprofileValidatorProtocol {
public:
    virtual ~SubprofileValidatorProtocol() = default;
    virtual const SubprofileNameValidatorProtocol& name() const = 0;
    virtual const SubprofileYOBValidatorProtocol& yob() const = 0;
    virtual const SubprofileChannelValidatorProtocol& channel() const = 0;
};

class SubprofileValidator final : public SubprofileValidatorProtocol {
public:
    const SubprofileNameValidatorProtocol& name() const override { return name_; }
    const SubprofileYOBValidatorProtocol& yob() const override { return yob_; }
    const SubprofileChannelValidatorProtocol& channel() const override { return channel_; }

private:
    SubprofileNameValidator name_;
    SubprofileYOBValidator yob_;
    SubprofileChannelValidator channel_;
};

// Shared helpers of the sub-profile code.
namespace subprofiles {
// A decimal integer with an optional leading "+" or "-", digits only; none otherwise.
std::optional<std::int64_t> parseInteger(const std::string& text);
// The year of the clock port's present date in the current calendar.
std::int64_t currentYear();
// The filter split at ",", each entry trimmed, empty entries dropped.
std::vector<std::string> splitChannelFilter(const std::string& filter);
// Whether `channelId` is one of the filter's entries (exactly, after trimming).
bool channelFilterContains(const std::string& filter, const std::string& channelId);
} // namespace subprofiles

} // namespace tovix
