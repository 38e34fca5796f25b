#pragma once
// Keys, tokens, passwords and account ids must not reach the logs: errors hand loggers a
// URL whose user info and sensitive query values are replaced. The request itself is never changed.
#include <string>
#include <string_view>

#include "platform/core/AnyValue.hpp"

namespace restkit {

inline constexpr std::string_view kRedactedValue = "REDACTED";

// True for "UID" and any name containing "key" or "token", compared without case.
bool isSensitiveQueryName(std::string_view decodedName);

// A percent-encoded query ("a=1&apikey=x") with the values of sensitive items replaced.
std::string redactedQuery(std::string_view encodedQuery);

// URL text whose user info ("user:pass@") and query part (between "?" and "#") are
// redacted as above.
std::string redactedURLString(std::string_view url);

// Error user info with every URL in it redacted: texts that are absolute URLs, and URL
// objects. Other values stay as they are.
platform::AnyMap redactedURLsIn(const platform::AnyMap& userInfo);

} // namespace restkit
