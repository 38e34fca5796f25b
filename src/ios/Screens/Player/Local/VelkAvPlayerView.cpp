/*
 * Builds the view through make_shared, since playerLayerPtr() relies on shared ownership, and
 * applies the one-time setup from the constructor.
 */
#include "src/ios/Screens/Player/Local/VelkAvPlayerView.hpp"

namespace tovix {

std::shared_ptr<VelkAvPlayerView> VelkAvPlayerView::create(platform::ui::Rect frame) {
    return std::make_shared<VelkAvPlayerView>(frame);
}

VelkAvPlayerView::VelkAvPlayerView(platform::ui::Rect frame) : PlayerLayer(frame) {
    commonInit();
}

void VelkAvPlayerView::commonInit() {
    setAccessibilityIgnoresInvertColors(true);
}

std::shared_ptr<platform::media::PlayerLayer> VelkAvPlayerView::playerLayerPtr() {
    // The returned pointer shares ownership with the view's other owners.
    return std::static_pointer_cast<platform::media::PlayerLayer>(shared_from_this());
}

} // namespace tovix
