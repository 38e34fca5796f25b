/*
 * Splits creation from configuration: makeUIView() sets no effect, and updateUIView() hands over
 * the current value, present or absent.
 */
#include "src/ios/Screens/Player/Local/MediaSelection/VisualEffectView.hpp"

namespace tovix {

std::shared_ptr<platform::ui::VisualEffectView> VisualEffectView::makeUIView() const {
    return platform::ui::VisualEffectView::create();
}

void VisualEffectView::updateUIView(platform::ui::VisualEffectView& view) const {
    view.setEffect(effect);
}

} // namespace tovix
