#pragma once
// Which way a gradient runs: two free points (custom, radial) or one of five fixed runs. The
// text form is the direction's description and its equality: two directions are equal exactly
// when their descriptions are, so every radial direction equals every other one and no custom
// direction equals a named one, whatever its points. Plain value: any thread.
#include <ostream>
#include <string>
#include <variant>

#include "platform/ui/Geometry.hpp"
#include "platform/ui/Layer.hpp"

namespace tovix {

class VelkGradientDirection {
public:
    using Point = platform::ui::Point;
    struct Custom {
        Point start, end;
    };
    struct Radial {
        Point start, end;
    };
    struct Top {};
    struct Bottom {};
    struct Left {};
    struct Right {};
    struct BottomRightToLeft {};
    using Value = std::variant<Custom, Radial, Top, Bottom, Left, Right, BottomRightToLeft>;

    static VelkGradientDirection custom(Point start, Point end) { return {Custom{start, end}}; }
    static VelkGradientDirection radial(Point start, Point end) { return {Radial{start, end}}; }
    static VelkGradientDirection top() { return {Top{}}; }
    static VelkGradientDirection bottom() { return {Bottom{}}; }
    static VelkGradientDirection left() { return {Left{}}; }
    static VelkGradientDirection right() { return {Right{}}; }
    static VelkGradientDirection bottomRightToLeft() { return {BottomRightToLeft{}}; }

    bool isCustom() const { return std::holds_alternative<Custom>(value_); }
    bool isRadial() const { return std::holds_alternative<Radial>(value_); }
    bool isTop() const { return std::holds_alternative<Top>(value_); }
    bool isBottom() const { return std::holds_alternative<Bottom>(value_); }
    bool isLeft() const { return std::holds_alternative<Left>(value_); }
    bool isRight() const { return std::holds_alternative<Right>(value_); }
    bool isBottomRightToLeft() const { return std::holds_alternative<BottomRightToLeft>(value_); }
    const Custom* asCustom() const { return std::get_if<Custom>(&value_); }
    const Radial* asRadial() const { return std::get_if<Radial>(&value_); }
    const Value& value() const { return value_; }

    // Radial for radial, axial for every other case.
    platform::ui::GradientLayer::Type gradientType() const;
    // "Custom((0.5, 1.0), (0.5, 0.0))", "Radial", "Top", "Bottom", "Left", "Right",
    // "Bottom Right to Left".
    std::string description() const;

    bool operator==(const VelkGradientDirection& other) const { return description() == other.description(); }

private:
    VelkGradientDirection(Value value) : value_(value) {}
    Value value_;
};

inline std::ostream& operator<<(std::ostream& os, const VelkGradientDirection& d) {
    return os << d.description();
}

} // namespace tovix
