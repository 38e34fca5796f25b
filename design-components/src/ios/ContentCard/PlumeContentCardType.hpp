#pragma once
// The eight kinds of content card and the heights a card of each kind may take. Plain value:
// any thread.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

namespace plume {

enum class PlumeContentCardType {
    light,
    medium,
    mediumSmallApplied,
    large,
    cover,
    hero,
    utilitySmallApplied,
    utilityLargeApplied
};

inline constexpr std::array<PlumeContentCardType, 8> allContentCardTypes = {
    PlumeContentCardType::light,
    PlumeContentCardType::medium,
    PlumeContentCardType::mediumSmallApplied,
    PlumeContentCardType::large,
    PlumeContentCardType::cover,
    PlumeContentCardType::hero,
    PlumeContentCardType::utilitySmallApplied,
    PlumeContentCardType::utilityLargeApplied};

struct HeightMinMax {
    std::int64_t min = 0;
    std::int64_t max = 0;
    bool operator==(const HeightMinMax&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const HeightMinMax& h) {
    return os << "(" << h.min << ", " << h.max << ")";
}

// Cover and hero have no bounded height: both limits are the largest 64-bit integer.
HeightMinMax heightMinMax(PlumeContentCardType type);
// "Light", "Medium", "Medium for small breakpoint", "Large", "Cover", "Hero",
// "Utility (Small applied)", "Utility (Large applied)".
std::string debugDescription(PlumeContentCardType type);

inline std::ostream& operator<<(std::ostream& os, PlumeContentCardType type) {
    return os << debugDescription(type);
}

} // namespace plume

// Hashes the case's position in declaration order.
template <> struct std::hash<plume::PlumeContentCardType> {
    std::size_t operator()(plume::PlumeContentCardType type) const {
        return std::hash<std::int64_t>{}(static_cast<std::int64_t>(type));
    }
};
