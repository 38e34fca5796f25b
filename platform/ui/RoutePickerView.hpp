#pragma once
// The audio and video route picker button (where the viewer picks a wireless display): a
// record of its tints and options and of each time the viewer opened the route list.
// Main thread only.
#include <memory>
#include <optional>

#include "platform/ui/RecordProperty.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

class RoutePickerView : public View {
public:
    static std::shared_ptr<RoutePickerView> create(Rect frame = {});
    explicit RoutePickerView(Rect frame = {});
    const char* kindName() const override { return "RoutePickerView"; }

    VELK_UI_PROPERTY(std::optional<Color>, activeTintColor, setActiveTintColor)
    VELK_UI_PROPERTY(bool, prioritizesVideoDevices, setPrioritizesVideoDevices, false)

    // The viewer taps it: the route list opens (counted). False when it takes no touches now
    // (hidden, something presented over it or in front of it).
    bool tap();
    int routeListPresentations() const { return presentations_; }

protected:
    bool defaultIsAccessibilityElement() const override { return true; }

private:
    int presentations_ = 0;
};

} // namespace platform::ui
