#pragma once
// Outside identifiers (house numbers) enter an authorised path as exactly one segment:
// everything but letters, digits and "-._~" is percent-encoded, so "/", "?", "#" and "%"
// can never reach another endpoint. Empty text, "." and ".." are refused before any request.
#include <string>
#include <string_view>

#include "platform/core/Url.hpp"

namespace restkit::quillo {

inline std::string encodedPathSegment(std::string_view identifier) {
    return platform::percentEncode(identifier, platform::UrlCharacterSet::unreserved);
}

inline bool isUsablePathSegment(std::string_view identifier) {
    return !identifier.empty() && identifier != "." && identifier != "..";
}

} // namespace restkit::quillo
