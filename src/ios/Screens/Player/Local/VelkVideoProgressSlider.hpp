#pragma once
// The player's progress slider (value and maximum in seconds). For screen readers it speaks
// "<position> of <duration>" in words, in whole seconds (no value while the maximum is not
// above 0; a value written from outside is never read back), and tells its delegate after
// each screen-reader increment or decrement, which move it by the platform's step.
// Main thread only.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Slider.hpp"

namespace tovix {

class VelkVideoProgressSlider;

class VelkVideoProgressSliderAccessibilityDelegate {
public:
    virtual ~VelkVideoProgressSliderAccessibilityDelegate() = default;
    virtual void didChangeValueByAccessibility(VelkVideoProgressSlider& sender) = 0;
};

class VelkVideoProgressSlider : public platform::ui::Slider {
public:
    static std::shared_ptr<VelkVideoProgressSlider> create(platform::ui::Rect frame = {});
    explicit VelkVideoProgressSlider(platform::ui::Rect frame = {}) : Slider(frame) {}
    const char* kindName() const override { return "VelkVideoProgressSlider"; }

    // Held weakly.
    std::weak_ptr<VelkVideoProgressSliderAccessibilityDelegate> delegate;

    std::optional<std::string> accessibilityValue() const override;
    void accessibilityIncrement() override;
    void accessibilityDecrement() override;
};

} // namespace tovix
