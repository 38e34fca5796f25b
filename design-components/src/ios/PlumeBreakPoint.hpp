#pragma once
// The five layout breakpoints, the grid column counts they dictate and a few card
// proportions. Plain values: any thread.
#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "design-components/src/ios/SizeRatio.hpp"

namespace plume {

enum class PlumeColumnCount : std::int64_t { six = 6, twelve = 12 };
inline constexpr std::int64_t rawValue(PlumeColumnCount c) {
    return static_cast<std::int64_t>(c);
}
// Exactly 6 and 12.
std::optional<PlumeColumnCount> columnCountFromRawValue(std::int64_t raw);

class PlumeBreakPoint {
public:
    enum Case { extraSmall, small, medium, large, extraLarge };
    constexpr PlumeBreakPoint(Case c) : case_(c) {}
    static constexpr std::array<Case, 5> allCases = {extraSmall, small, medium, large, extraLarge};

    // Closed ranges 0-543, 544-767, 768-991, 992-1199, 1200 up; none for a negative width.
    static std::optional<PlumeBreakPoint> forWidth(std::int64_t width);

    constexpr Case value() const { return case_; }
    // six for the two narrowest, twelve from medium up.
    PlumeColumnCount maximumColumnCount() const;
    // 6, 6, 12, 8, 8.
    std::int64_t featureCardColumnRange() const;
    SizeRatio coverCardRatio(std::int64_t inSection) const;
    // "Extra Small", "Small", "Medium", "Large", "Extra Large".
    std::string displayName() const;

    constexpr auto operator<=>(const PlumeBreakPoint&) const = default;

private:
    Case case_;
};

inline std::ostream& operator<<(std::ostream& os, PlumeBreakPoint b) {
    return os << b.displayName();
}

} // namespace plume

template <> struct std::hash<plume::PlumeBreakPoint> {
    std::size_t operator()(plume::PlumeBreakPoint b) const { return std::hash<int>{}(b.value()); }
};
