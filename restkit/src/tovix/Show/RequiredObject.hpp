#pragma once
// Opening a member that must be an object: missing, null or another kind fails with the
// decoder's own error at that key.
#include <string_view>

#include "platform/json/Decoder.hpp"

namespace restkit::detail {

inline platform::json::Decoder requiredObject(const platform::json::Decoder& d, std::string_view key) {
    platform::json::Decoder o = d.at(key);
    (void)o.contains(key); // a keyed look-up opens it as an object, or throws
    return o;
}

} // namespace restkit::detail
