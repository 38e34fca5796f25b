#pragma once
// A slider: a value between a minimum and a maximum (clamped). Setting the value in code
// sends nothing; the viewer's slide sends value changed (once, at the end, when not
// continuous; at each step given, when continuous); so does a screen-reader adjustment.
// Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Control.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RecordProperty.hpp"

namespace platform::ui {

class Slider : public Control {
public:
    static std::shared_ptr<Slider> create(Rect frame = {});
    explicit Slider(Rect frame = {});
    const char* kindName() const override { return "Slider"; }
    std::string describe() const override;

    float value() const { return value_; }
    void setValue(float value, bool animated = false);
    float minimumValue() const { return minimum_; }
    // Moving a bound past the other moves that one too; the value is clamped again.
    void setMinimumValue(float value);
    float maximumValue() const { return maximum_; }
    void setMaximumValue(float value);

    VELK_UI_PROPERTY(bool, isContinuous, setContinuous, true)
    VELK_UI_PROPERTY(std::optional<Color>, minimumTrackTintColor, setMinimumTrackTintColor)
    VELK_UI_PROPERTY(std::optional<Color>, maximumTrackTintColor, setMaximumTrackTintColor)
    VELK_UI_PROPERTY(std::optional<Color>, thumbTintColor, setThumbTintColor)
    VELK_UI_PROPERTY(std::shared_ptr<Image>, thumbImage, setThumbImage)

    // The viewer drags the thumb through the values: touch down, the moves, touch up inside.
    bool slide(const std::vector<float>& values);
    bool isTracking() const { return tracking_; }

    // The screen reader's swipe up and down: the value moves by a tenth of the range
    // (clamped) and value changed is sent, as the platform's slider does.
    static constexpr float accessibilityStepFraction = 0.1f;
    void accessibilityIncrement() override;
    void accessibilityDecrement() override;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }

private:
    float clamp(float v) const;
    float value_ = 0, minimum_ = 0, maximum_ = 1;
    bool tracking_ = false;
};

} // namespace platform::ui
