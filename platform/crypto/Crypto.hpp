#pragma once
// Digests, message authentication and text encodings of bytes, over OpenSSL.
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Data.hpp"

namespace platform::crypto {

// 32-byte digests.
Data sha256(const Data& message);
Data sha256(std::string_view message);
Data hmacSha256(const Data& key, const Data& message);
Data hmacSha256(std::string_view key, std::string_view message);

// Compares in time that does not depend on where the bytes differ (signatures).
bool constantTimeEquals(const Data& a, const Data& b);

// Lower-case unless asked otherwise.
std::string hexEncode(const Data& data, bool upperCase = false);
// Either case; an odd length or a non-hex character gives no value.
std::optional<Data> hexDecode(std::string_view text);

// Standard alphabet with "=" padding.
std::string base64Encode(const Data& data);
// Standard alphabet; padding required unless `requirePadding` is false. White space,
// other characters or a bad length give no value.
std::optional<Data> base64Decode(std::string_view text, bool requirePadding = true);
// URL-safe alphabet ("-" and "_"), without padding.
std::string base64UrlEncode(const Data& data);
std::optional<Data> base64UrlDecode(std::string_view text);

} // namespace platform::crypto
