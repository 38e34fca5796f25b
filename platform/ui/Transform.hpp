/*
 * Holds transforms as plain numbers in the row-vector convention, where a point is multiplied from
 * the left and the translation sits in the last row. Default values form the identity, so the
 * builders change just the entries they need.
 */
#pragma once
// Affine (view) and 3-D (layer) transforms, kept as values; nothing is drawn, so a
// transform does not change the frame a view reports.
#include <array>
#include <cmath>

namespace platform::ui {

struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static AffineTransform translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static AffineTransform rotation(double angle) {
        return {std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), 0, 0};
    }
    // Compares exactly: a rotation by a computed full turn is not the identity, since its sine is
    // not quite zero.
    bool isIdentity() const { return *this == AffineTransform{}; }
    // this, then t.
    AffineTransform concatenating(const AffineTransform& t) const {
        // Order matters. Scaling by 2 and then moving by 10 takes x = 1 to 12; moving first takes
        // it to 22.
        return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
                c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
    bool operator==(const AffineTransform&) const = default;
};

struct Transform3D {
    // Row-major, the platform's m11 … m44.
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Transform3D identity() { return {}; }
    static Transform3D scale(double sx, double sy, double sz) {
        Transform3D t;
        t.m[0] = sx, t.m[5] = sy, t.m[10] = sz;
        return t;
    }
    static Transform3D translation(double tx, double ty, double tz) {
        Transform3D t;
        t.m[12] = tx, t.m[13] = ty, t.m[14] = tz;
        return t;
    }
    static Transform3D fromAffine(const AffineTransform& a) {
        Transform3D t;
        // The third row and column stay as in the identity, so z is unchanged.
        t.m[0] = a.a, t.m[1] = a.b, t.m[4] = a.c, t.m[5] = a.d, t.m[12] = a.tx, t.m[13] = a.ty;
        return t;
    }
    bool isIdentity() const { return *this == Transform3D{}; }
    bool operator==(const Transform3D&) const = default;
};

} // namespace platform::ui
