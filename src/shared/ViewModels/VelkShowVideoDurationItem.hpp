#pragma once
// The duration badge of an episode or extra row: the length in seconds, an optional text shown
// instead of the formatted length, and the design-system image beside it.
#include <optional>
#include <string>

namespace tovix {

struct VelkShowVideoDurationItem {
    double duration = 0;
    std::optional<std::string> displayTime;
    std::string iconName;
    bool operator==(const VelkShowVideoDurationItem&) const = default;
};

} // namespace tovix
