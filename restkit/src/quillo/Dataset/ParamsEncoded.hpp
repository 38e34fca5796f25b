#pragma once
// Form-value percent-encoding: every byte but ASCII letters, digits and "-._~" becomes
// %XX with upper-case hex digits (a space is %20, never "+").
#include <optional>
#include <string>
#include <string_view>

namespace restkit {

// Absent when the text is not valid UTF-8.
std::optional<std::string> paramsEncoded(std::string_view text);

} // namespace restkit
