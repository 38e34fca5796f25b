#pragma once
// The hash-combining rule of the hashable analytics values.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace analytics {

// Works on the unsigned bit patterns; additions wrap, the right shift is logical.
constexpr std::int64_t combineHashValues(std::int64_t lhs, std::int64_t rhs) {
    const auto l = static_cast<std::uint64_t>(lhs);
    std::uint64_t a = static_cast<std::uint64_t>(rhs) + 0x9E3779B97F4A7C15ULL;
    a += l << 6;
    a += l >> 2;
    return static_cast<std::int64_t>(l ^ a);
}

inline std::int64_t combineHashes(const std::vector<std::int64_t>& hashes) {
    std::int64_t acc = 0;
    for (std::int64_t h : hashes)
        acc = combineHashValues(acc, h);
    return acc;
}

inline std::int64_t hashOfText(std::string_view text) {
    return static_cast<std::int64_t>(std::hash<std::string_view>{}(text));
}
inline std::int64_t hashOfInteger(std::int64_t v) {
    return static_cast<std::int64_t>(std::hash<std::int64_t>{}(v));
}

} // namespace analytics
