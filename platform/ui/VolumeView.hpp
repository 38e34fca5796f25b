#pragma once
// The media player's volume view: a volume slider and the route button (where the viewer
// picks a wireless receiver), each shown or not. Records only; the route button counts the
// times the viewer opened the route list. Main thread only.
#include <memory>

#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

class VolumeView : public View {
public:
    static std::shared_ptr<VolumeView> create(Rect frame = {});
    explicit VolumeView(Rect frame = {}) : View(frame) {}
    const char* kindName() const override { return "VolumeView"; }
    std::string describe() const override;

    VELK_UI_PROPERTY(bool, showsVolumeSlider, setShowsVolumeSlider, true)
    VELK_UI_PROPERTY(bool, showsRouteButton, setShowsRouteButton, true)

    // The viewer taps the route button: the route list opens, only while the button shows.
    bool tapRouteButton();
    int routeListPresentations() const { return presentations_; }

protected:
    bool defaultIsAccessibilityElement() const override { return showsRouteButton(); }

private:
    int presentations_ = 0;
};

} // namespace platform::ui
