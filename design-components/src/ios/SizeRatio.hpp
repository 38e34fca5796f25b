#pragma once
// A width-to-height proportion. Plain value: any thread.
#include <ostream>

namespace plume {

struct SizeRatio {
    double w = 0;
    double h = 0;
    SizeRatio(double W, double H) : w(W), h(H) {}

    // Infinite for an h of 0, by floating-point division.
    double ratio() const { return w / h; }
    double height(double forGivenWidth) const { return forGivenWidth / ratio(); }
    double width(double forGivenHeight) const { return forGivenHeight * ratio(); }
    bool operator==(const SizeRatio&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SizeRatio& r) {
    return os << r.w << ":" << r.h;
}

} // namespace plume
