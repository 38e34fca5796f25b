#pragma once
// Texts of the application bundle's strings tables, plain or as a format filled with
// arguments. Any thread (the bundle reads its files on each call).
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tovix {

// The text of key in table (the bundle's default table when absent), with no fallback
// value of its own: a missing key reads as the key, as the platform answers.
std::string localizedString(const std::string& key, const std::optional<std::string>& table);

// One argument of a format: a text (for "%@" and "%s"), a signed or unsigned integer or a
// floating-point number.
using FormatArgument = std::variant<std::string, long long, unsigned long long, double>;

// printf-style formatting with typed arguments, so a format from a strings file can never
// read an argument of another kind: "%@", "%s", "%d", "%i", "%u", "%x", "%X", "%o", "%f",
// "%e", "%g" with flags, width and precision and the length modifiers "l", "ll", "h", "q",
// "z"; "%%"; positions ("%2$@"). An integer fills a floating-point placeholder and a number
// fills a text one by its description; a placeholder without a fitting argument stays as written.
// Numbers are written with "." as the decimal separator (the app's language is English).
std::string formatWithArguments(const std::string& format, const std::vector<FormatArgument>& arguments);

// localizedString(key, table) as a format, filled with the arguments.
std::string localizedFormattedString(const std::string& key, const std::vector<FormatArgument>& arguments,
                                     const std::optional<std::string>& table);

} // namespace tovix
