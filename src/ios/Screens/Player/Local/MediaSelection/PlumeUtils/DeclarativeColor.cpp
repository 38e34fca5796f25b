/*
 * Hands back a copy of the colour it is given.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeColor.hpp"

namespace tovix {

platform::ui::Color declarativeColor(const platform::ui::Color& color) {
    return color;
}

} // namespace tovix
