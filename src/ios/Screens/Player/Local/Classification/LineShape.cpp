/*
 * Gives the accent line as a two-point path and as a named shape node; the path starts at the top,
 * so a trim from 0 grows downwards.
 */
#include "src/ios/Screens/Player/Local/Classification/LineShape.hpp"

namespace tovix {

std::ostream& operator<<(std::ostream& os, const PathElement& element) {
    return os << (element.kind == PathElement::Kind::move ? "move " : "line ") << element.point.x << ","
              << element.point.y;
}

ShapePath LineShape::path(const platform::ui::Rect& rect) const {
    return {{PathElement::Kind::move, {0, 0}}, {PathElement::Kind::line, {0, rect.size.height}}};
}

platform::declarative::Node LineShape::node() const {
    return platform::declarative::Shape("LineShape");
}

} // namespace tovix
