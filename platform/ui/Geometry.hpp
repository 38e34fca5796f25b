#pragma once
// Plain geometry values of the toolkit, in points. A rect with a negative size is
// read through its standardised form by the min/max accessors, as the platform does.
#include <algorithm>
#include <cmath>
#include <ostream>

namespace platform::ui {

struct Point {
    double x = 0, y = 0;
    static constexpr Point zero() { return {}; }
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    static constexpr Size zero() { return {}; }
    bool operator==(const Size&) const = default;
};

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}
    static constexpr Rect zero() { return {}; }

    double minX() const { return std::min(origin.x, origin.x + size.width); }
    double maxX() const { return std::max(origin.x, origin.x + size.width); }
    double midX() const { return origin.x + size.width / 2; }
    double minY() const { return std::min(origin.y, origin.y + size.height); }
    double maxY() const { return std::max(origin.y, origin.y + size.height); }
    double midY() const { return origin.y + size.height / 2; }
    double width() const { return std::abs(size.width); }
    double height() const { return std::abs(size.height); }
    bool isEmpty() const { return size.width == 0 || size.height == 0; }

    // Edges are half-open: a point on the max edge is outside.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool contains(const Rect& r) const {
        return !r.isEmpty() && !isEmpty() && r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() &&
               r.maxY() <= maxY();
    }
    // Rects that only touch along an edge do not intersect.
    bool intersects(const Rect& r) const {
        return !isEmpty() && !r.isEmpty() && minX() < r.maxX() && r.minX() < maxX() && minY() < r.maxY() &&
               r.minY() < maxY();
    }
    // The zero rect when they do not intersect.
    Rect intersection(const Rect& r) const {
        if (!intersects(r))
            return {};
        const double x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
        return {x0, y0, std::min(maxX(), r.maxX()) - x0, std::min(maxY(), r.maxY()) - y0};
    }
    Rect offsetBy(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width, size.height};
    }
    Rect insetBy(double dx, double dy) const {
        return {minX() + dx, minY() + dy, width() - 2 * dx, height() - 2 * dy};
    }

    bool operator==(const Rect&) const = default;
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    static constexpr EdgeInsets zero() { return {}; }
    bool operator==(const EdgeInsets&) const = default;
};

// The rect less the insets on each edge.
inline Rect inset(const Rect& r, const EdgeInsets& e) {
    return {r.origin.x + e.left, r.origin.y + e.top, r.size.width - e.left - e.right,
            r.size.height - e.top - e.bottom};
}

inline std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Size& s) {
    return os << "(" << s.width << " x " << s.height << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "{" << r.origin << ", " << r.size << "}";
}
inline std::ostream& operator<<(std::ostream& os, const EdgeInsets& e) {
    return os << "{" << e.top << ", " << e.left << ", " << e.bottom << ", " << e.right << "}";
}

} // namespace platform::ui
