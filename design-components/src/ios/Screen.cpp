/*
 * Derives whole-point widths from a view's frame or the main screen and builds breakpoints,
 * screens and grids from them. The free functions form a chain: grid calls screen, which calls
 * breakPoint, which calls deviceDependentWidth. On a phone that last step reads the main screen,
 * so a narrow view there still gets the breakpoint of the whole device.
 */
#include "design-components/src/ios/Screen.hpp"

#include <cmath>

#include "design-components/src/ios/PlumeGrid.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/View.hpp"

namespace plume {

namespace {
// Truncation toward zero; a negative value counts as 0.
std::int64_t wholePoints(double value) {
    return value < 0 ? 0 : static_cast<std::int64_t>(value);
}

// Native bounds are in pixels, so dividing by the native scale gives points: 1170 pixels at scale
// 3 are 390 points.
double uprightDeviceWidth() {
    const auto& main = platform::ui::Environment::shared()->mainScreen();
    return main->nativeBounds().size.width / main->nativeScale();
}

bool isiPhone() {
    return platform::ui::Environment::shared()->userInterfaceIdiom() ==
           platform::ui::UserInterfaceIdiom::phone;
}
} // namespace

std::int64_t Screen::deviceDependentWidth() const {
    return static_cast<std::int64_t>(uprightDeviceWidth());
}

PlumeGrid Screen::grid() const {
    return PlumeGrid(*this, PlumeGridMetrics());
}

std::int64_t width(const platform::ui::View& view) {
    return wholePoints(view.frame().size.width);
}

std::int64_t deviceDependentWidth(const platform::ui::View& view) {
    return wholePoints(isiPhone() ? uprightDeviceWidth() : view.frame().size.width);
}

PlumeBreakPoint breakPoint(const platform::ui::View& view) {
    // The width is never negative, so there is always a breakpoint.
    return *PlumeBreakPoint::forWidth(deviceDependentWidth(view));
}

Screen screen(const platform::ui::View& view) {
    return Screen(width(view), static_cast<std::int64_t>(view.frame().size.height), breakPoint(view));
}

PlumeGrid grid(const platform::ui::View& view) {
    return PlumeGrid(screen(view), PlumeGridMetrics());
}

PlumeGrid ResponsiveView::grid() const {
    return plume::grid(view_);
}

} // namespace plume
