#pragma once
// Whether a block of the show page lists episodes or extras.
#include <string_view>

namespace tovix {

enum class VelkShowSeriesType { episodes, extras };

// The case name: "episodes" or "extras".
constexpr std::string_view name(VelkShowSeriesType type) {
    return type == VelkShowSeriesType::episodes ? "episodes" : "extras";
}

} // namespace tovix
