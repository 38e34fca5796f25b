#pragma once
// An on/off switch. Setting isOn in code sends nothing; the viewer's toggle flips it and sends
// value changed. Main thread only.
#include <memory>
#include <optional>

#include "platform/ui/Control.hpp"
#include "platform/ui/RecordProperty.hpp"

namespace platform::ui {

class Switch : public Control {
public:
    static std::shared_ptr<Switch> create(Rect frame = {});
    explicit Switch(Rect frame = {});
    const char* kindName() const override { return "Switch"; }
    std::string describe() const override;

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);

    VELK_UI_PROPERTY(std::optional<Color>, onTintColor, setOnTintColor)
    VELK_UI_PROPERTY(std::optional<Color>, thumbTintColor, setThumbTintColor)

    // The viewer flips the switch (a tap): value changed. Nothing when it cannot be touched.
    bool tap() override;

    // "1" or "0", as the platform reads a switch.
    std::optional<std::string> accessibilityValue() const override;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }

private:
    bool on_ = false;
};

} // namespace platform::ui
