#pragma once
// What a share link of the show page carries as its user info: the message to share and the
// address of the picture that goes with it. The link's path is the address being shared.
// Boxed as itself in the link (AnyValue::box), read back with userInfo->asPtr<VelkShowShareInfo>().
#include <optional>
#include <ostream>
#include <string>

#include "platform/core/AnyValue.hpp"

namespace tovix {

struct VelkShowShareInfo {
    std::string message;
    std::string imageUrlString;
    bool operator==(const VelkShowShareInfo&) const = default;

    // The pair a link carries, none when its user info is something else.
    static std::optional<VelkShowShareInfo> from(const std::optional<platform::AnyValue>& userInfo) {
        if (!userInfo)
            return std::nullopt;
        return userInfo->as<VelkShowShareInfo>();
    }
};

inline void PrintTo(const VelkShowShareInfo& info, std::ostream* os) {
    *os << "(" << info.message << ", " << info.imageUrlString << ")";
}

} // namespace tovix
