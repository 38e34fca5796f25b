#pragma once
// The four choices of a parental channel filter. No stored key or wire format carries it.
#include <cstddef>
#include <functional>

namespace tovix {

enum class VelkParentalFilterType { allChannels, zinnetOnly, tumboOnly, zinnetAndTumboOnly };

// Hashes by the case's position (0 to 3).
constexpr std::size_t hashValue(VelkParentalFilterType type) {
    return static_cast<std::size_t>(type);
}

} // namespace tovix

template <> struct std::hash<tovix::VelkParentalFilterType> {
    std::size_t operator()(tovix::VelkParentalFilterType type) const { return tovix::hashValue(type); }
};
