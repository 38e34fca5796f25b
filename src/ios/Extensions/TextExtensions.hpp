#pragma once
// Small text readings shared by links and screens.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tovix {

// A text read as query parameters: split at every "&", each part at every "="; a part with
// at least two pieces sets its first piece as key and its second as value (a later key
// replaces an earlier one). No decoding, no case change, a leading "?" stays part of the
// first key. None when no parameter results.
std::optional<std::map<std::string, std::string>> toParams(const std::string& text);

// The spoken progress of a number of seconds: "progress, ", the hours and " hours, " when
// there is at least one whole hour, then the minutes within the hour and " minutes".
std::string formatVideoProgressAccessible(std::uint64_t seconds);

} // namespace tovix
