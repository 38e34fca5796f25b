#pragma once
// The classification notice's accent line: a straight segment down the leading edge of its
// rectangle, from its top to its bottom (the rectangle's origin and width are ignored). Its
// drawn length is animated by trimming the path, not by the shape. Plain values: any thread.
#include <ostream>
#include <vector>

#include "platform/declarative/Node.hpp"
#include "platform/ui/Geometry.hpp"

namespace tovix {

struct PathElement {
    enum class Kind { move, line };
    Kind kind = Kind::move;
    platform::ui::Point point;
    bool operator==(const PathElement& other) const {
        return kind == other.kind && point.x == other.point.x && point.y == other.point.y;
    }
};
using ShapePath = std::vector<PathElement>;

std::ostream& operator<<(std::ostream& os, const PathElement& element);

struct LineShape {
    ShapePath path(const platform::ui::Rect& rect) const;
    // The shape's node; the caller trims and strokes it.
    platform::declarative::Node node() const;
};

} // namespace tovix
