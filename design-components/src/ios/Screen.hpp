#pragma once
// The layout width, height and breakpoint a grid is built over, the Responsive interface, and
// the responsive members of every platform view (free functions over a view). Screen is a
// plain value; the view members read view geometry and the main screen: main thread only.
#include <cstdint>
#include <ostream>

#include "design-components/src/ios/PlumeBreakPoint.hpp"

namespace platform::ui {
class View;
}

namespace plume {

struct PlumeGrid;

class Responsive {
public:
    virtual ~Responsive() = default;
    virtual std::int64_t deviceDependentWidth() const = 0;
    virtual PlumeBreakPoint breakPoint() const = 0;
    virtual PlumeGrid grid() const = 0;
};

class Screen : public Responsive {
public:
    // No check that the breakpoint matches the width.
    Screen(std::int64_t width, std::int64_t height, PlumeBreakPoint breakPoint)
        : width(width), height(height), breakPoint_(breakPoint) {}
    Screen(const Screen&) = default;
    Screen& operator=(const Screen&) = default;

    std::int64_t width;
    std::int64_t height;

    // The main screen's upright native width over its native scale, fraction dropped; the
    // stored width plays no part.
    std::int64_t deviceDependentWidth() const override;
    PlumeBreakPoint breakPoint() const override { return breakPoint_; }
    // Over this screen with the default metrics (32, 8).
    PlumeGrid grid() const override;

    bool operator==(const Screen& o) const {
        return width == o.width && height == o.height && breakPoint_ == o.breakPoint_;
    }

private:
    PlumeBreakPoint breakPoint_;
};

inline std::ostream& operator<<(std::ostream& os, const Screen& s) {
    return os << s.width << " x " << s.height << " " << s.breakPoint();
}

// ---- the members the library adds to every view

// The frame's width, fraction dropped; 0 when negative.
std::int64_t width(const platform::ui::View& view);
// On a phone (the device's idiom) the main screen's upright native width over its native scale;
// elsewhere the frame's width; 0 when negative, fraction dropped.
std::int64_t deviceDependentWidth(const platform::ui::View& view);
// Of deviceDependentWidth: never absent.
PlumeBreakPoint breakPoint(const platform::ui::View& view);
// The view's own width (even on a phone), its height and its breakpoint.
Screen screen(const platform::ui::View& view);
PlumeGrid grid(const platform::ui::View& view);

// A view seen through the Responsive interface.
class ResponsiveView : public Responsive {
public:
    explicit ResponsiveView(const platform::ui::View& view) : view_(view) {}
    std::int64_t deviceDependentWidth() const override { return plume::deviceDependentWidth(view_); }
    PlumeBreakPoint breakPoint() const override { return plume::breakPoint(view_); }
    PlumeGrid grid() const override;

private:
    const platform::ui::View& view_;
};

} // namespace plume
