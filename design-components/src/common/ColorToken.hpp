#pragma once
// The shared shape of the colour token sets: a case whose raw value is 0xRRGGBB, found back
// from a value by exact match only (no masking), compared and hashed by value. Plain values:
// any thread; each colour read makes a new opaque colour.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "platform/ui/Color.hpp"

namespace plume {

template <typename Self, typename CaseType> class ColorToken {
public:
    using Case = CaseType;
    constexpr ColorToken(Case c) : case_(c) {}

    constexpr std::uint32_t rawValue() const { return static_cast<std::uint32_t>(case_); }
    constexpr Case value() const { return case_; }
    platform::ui::Color makeColor() const { return colorWithNetHex(rawValue()); }

    // The token whose value is rawValue exactly; none otherwise.
    static std::optional<Self> fromRawValue(std::uint32_t rawValue) {
        for (auto c : Self::allCases)
            if (static_cast<std::uint32_t>(c) == rawValue)
                return Self(c);
        return std::nullopt;
    }

    friend constexpr bool operator==(const Self& a, const Self& b) { return a.rawValue() == b.rawValue(); }

private:
    Case case_;
};

} // namespace plume

#define PLUME_COLOR_TOKEN_HASH(Type)                                                                         \
    template <> struct std::hash<Type> {                                                                     \
        std::size_t operator()(const Type& t) const noexcept {                                               \
            return std::hash<std::uint32_t>{}(t.rawValue());                                                 \
        }                                                                                                    \
    };
