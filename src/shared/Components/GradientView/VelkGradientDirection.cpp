/*
 * Turns the variant held by a direction into a layer type and a text. The text is more than a
 * label: operator== compares two directions by it, so a change of wording here can also change
 * which directions count as equal.
 */
#include "src/shared/Components/GradientView/VelkGradientDirection.hpp"

#include "platform/core/Format.hpp"

namespace tovix {

namespace {
std::string printed(platform::ui::Point p) {
    return "(" + platform::doubleDescription(p.x) + ", " + platform::doubleDescription(p.y) + ")";
}

// Joins the lambdas into one callable for std::visit, which picks among them by the alternative
// held; an alternative without a matching lambda fails to compile.
template <class... F> struct Overloaded : F... {
    using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;
} // namespace

platform::ui::GradientLayer::Type VelkGradientDirection::gradientType() const {
    return isRadial() ? platform::ui::GradientLayer::Type::radial : platform::ui::GradientLayer::Type::axial;
}

std::string VelkGradientDirection::description() const {
    return std::visit(Overloaded{
                          [](const Custom& c) { return "Custom(" + printed(c.start) + ", " + printed(c.end) + ")"; },
                          [](const Radial&) { return std::string("Radial"); },
                          [](const Top&) { return std::string("Top"); },
                          [](const Bottom&) { return std::string("Bottom"); },
                          [](const Left&) { return std::string("Left"); },
                          [](const Right&) { return std::string("Right"); },
                          [](const BottomRightToLeft&) { return std::string("Bottom Right to Left"); },
                      },
                      value_);
}

} // namespace tovix
