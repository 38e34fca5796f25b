/*
 * Describes a volume view by the parts it shows and counts the taps its route button accepts.
 */
#include "platform/ui/VolumeView.hpp"

namespace platform::ui {

std::shared_ptr<VolumeView> VolumeView::create(Rect frame) {
    return std::make_shared<VolumeView>(frame);
}

std::string VolumeView::describe() const {
    std::string text = View::describe();
    if (showsVolumeSlider())
        text += " volume";
    if (showsRouteButton())
        text += " route";
    return text;
}

bool VolumeView::tapRouteButton() {
    requireMainThread(kindName(), "tapRouteButton");
    // A refused tap leaves the count as it was.
    if (!showsRouteButton() || !receivesTouches())
        return false;
    ++presentations_;
    return true;
}

} // namespace platform::ui
