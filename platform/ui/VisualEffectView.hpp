#pragma once
// A visual-effect view: a view that shows an optional effect (a blur of some style) over what
// lies behind it. Nothing is drawn: the effect is a record that tests and the shell read.
// Main thread only.
#include <memory>
#include <optional>
#include <ostream>

#include "platform/ui/View.hpp"

namespace platform::ui {

enum class BlurEffectStyle { extraLight, light, dark, regular, prominent };

// The effect a visual-effect view shows; only blurs exist here.
struct VisualEffect {
    BlurEffectStyle blurStyle = BlurEffectStyle::regular;

    static VisualEffect blur(BlurEffectStyle style) { return VisualEffect{style}; }
    bool operator==(const VisualEffect&) const = default;
};

std::ostream& operator<<(std::ostream& os, const VisualEffect& effect);

class VisualEffectView : public View {
public:
    explicit VisualEffectView(std::optional<VisualEffect> effect = std::nullopt, Rect frame = {});
    static std::shared_ptr<VisualEffectView> create(std::optional<VisualEffect> effect = std::nullopt);

    const char* kindName() const override { return "VisualEffectView"; }
    std::string describe() const override;

    const std::optional<VisualEffect>& effect() const { return effect_; }
    // Absent clears the effect.
    void setEffect(std::optional<VisualEffect> effect);

private:
    std::optional<VisualEffect> effect_;
};

} // namespace platform::ui
