#pragma once
// A screen of the environment: bounds in points (they follow the orientation), the
// native bounds in pixels (always portrait) and the scale. Values are set by the
// environment. Main thread only.
#include <memory>

#include "platform/ui/Geometry.hpp"

namespace platform::ui {

class Screen {
public:
    static std::shared_ptr<Screen> create(Rect bounds, double scale);
    Screen(Rect bounds, double scale) : bounds_(bounds), scale_(scale) {}

    // The environment's main screen.
    static std::shared_ptr<Screen> main();

    Rect bounds() const { return bounds_; }
    double scale() const { return scale_; }
    double nativeScale() const { return scale_; }
    // Pixels, portrait: the shorter side is the width.
    Rect nativeBounds() const;

    void setBounds(Rect bounds);
    void setScale(double scale);

private:
    Rect bounds_;
    double scale_;
};

} // namespace platform::ui
