/*
 * Gives each card kind its height limits and its display name. Neither switch has a default, so a
 * compiler that warns about unhandled enum values can point out a kind added without an entry.
 */
#include "design-components/src/ios/ContentCard/PlumeContentCardType.hpp"

namespace plume {

HeightMinMax heightMinMax(PlumeContentCardType type) {
    constexpr std::int64_t unbounded = std::numeric_limits<std::int64_t>::max();
    switch (type) {
    case PlumeContentCardType::light:
        return {106, 188};
    case PlumeContentCardType::medium:
        return {168, 354};
    case PlumeContentCardType::mediumSmallApplied:
        return {128, 354};
    case PlumeContentCardType::large:
        return {264, 480};
    case PlumeContentCardType::cover:
    case PlumeContentCardType::hero:
        // Adding spacing to either limit would overflow the signed integer, so test for this value
        // before doing arithmetic.
        return {unbounded, unbounded};
    case PlumeContentCardType::utilitySmallApplied:
        // Equal limits make the height fixed.
        return {152, 152};
    case PlumeContentCardType::utilityLargeApplied:
        return {136, 136};
    }
    // Reached only by a value outside the listed kinds, which gets zero for both limits.
    return {};
}

std::string debugDescription(PlumeContentCardType type) {
    switch (type) {
    case PlumeContentCardType::light:
        return "Light";
    case PlumeContentCardType::medium:
        return "Medium";
    case PlumeContentCardType::mediumSmallApplied:
        return "Medium for small breakpoint";
    case PlumeContentCardType::large:
        return "Large";
    case PlumeContentCardType::cover:
        return "Cover";
    case PlumeContentCardType::hero:
        return "Hero";
    case PlumeContentCardType::utilitySmallApplied:
        return "Utility (Small applied)";
    case PlumeContentCardType::utilityLargeApplied:
        return "Utility (Large applied)";
    }
    return {};
}

} // namespace plume
