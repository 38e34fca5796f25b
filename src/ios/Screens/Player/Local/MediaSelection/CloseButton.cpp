/*
 * Builds a cross in a larger tappable area and wraps it in a button that runs the view's action,
 * or nothing if there is none.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/CloseButton.hpp"

#include "design-components/src/VelkFontLoader/UIColorExtension.hpp"
#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeColor.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/PlumeUtils/DeclarativeImage.hpp"

namespace tovix {

using namespace platform::declarative;

Node CloseButton::body(Context&) const {
    auto cross = declarativeImage(plume::PlumeImageAsset::Close::_24());
    cross.foregroundColor(declarativeColor(plume::colorWithNetHex(0xFAFAFA)))
        .frame(24, 24)
        .accessibilityRemoveTraits(platform::ui::AccessibilityTraits::image());
    auto area = ZStack({std::move(cross)});
    // The content shape makes the clear margin tappable too, 10 points on each side of the 24
    // point cross.
    area.frame(44, 44).contentShape("rectangle");
    // Copied so that the tap closure does not depend on this view's lifetime.
    auto tapped = action;
    return Button(std::move(area),
                  [tapped] {
                      if (tapped) {
                          tapped();
                      }
                  })
        .keyed("close")
        .accessibilityLabelText(LocalizedText{"Close", {}});
}

} // namespace tovix
