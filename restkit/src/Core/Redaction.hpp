#pragma once
// Keys, tokens and account ids must not reach the logs: errors hand loggers a URL
// whose sensitive query values are replaced. The request itself is never changed.
#include <string>
#include <string_view>

namespace restkit {

inline constexpr std::string_view kRedactedValue = "REDACTED";

// True for "UID" and any name containing "key" or "token", compared without case.
bool isSensitiveQueryName(std::string_view decodedName);

// A percent-encoded query ("a=1&apikey=x") with the values of sensitive items replaced.
std::string redactedQuery(std::string_view encodedQuery);

// URL text whose query part (between "?" and "#") is redacted as above.
std::string redactedURLString(std::string_view url);

} // namespace restkit
