/*
 * Holds an optional blur effect on a view and writes it as text, for streams and for describe(),
 * both taking the style's word from one switch. Setting an effect only replaces the record: it
 * asks for no layout.
 */
#include "platform/ui/VisualEffectView.hpp"

#include "platform/ui/MainThread.hpp"

namespace platform::ui {

namespace {
const char* styleName(BlurEffectStyle style) {
    switch (style) {
    case BlurEffectStyle::extraLight:
        return "extraLight";
    case BlurEffectStyle::light:
        return "light";
    case BlurEffectStyle::dark:
        return "dark";
    case BlurEffectStyle::regular:
        return "regular";
    case BlurEffectStyle::prominent:
        return "prominent";
    }
    // Reached only by a value that is none of the enumerators, as from a cast.
    return "?";
}
} // namespace

std::ostream& operator<<(std::ostream& os, const VisualEffect& effect) {
    return os << "blur " << styleName(effect.blurStyle);
}

VisualEffectView::VisualEffectView(std::optional<VisualEffect> effect, Rect frame)
    : View(frame), effect_(effect) {}

std::shared_ptr<VisualEffectView> VisualEffectView::create(std::optional<VisualEffect> effect) {
    requireMainThread("VisualEffectView", "init");
    return std::make_shared<VisualEffectView>(effect);
}

std::string VisualEffectView::describe() const {
    auto text = View::describe();
    // A dark blur adds " effect blur dark" to the base text; the leading space parts the two.
    text +=
        effect_ ? std::string(" effect blur ") + styleName(effect_->blurStyle) : std::string(" no effect");
    return text;
}

void VisualEffectView::setEffect(std::optional<VisualEffect> effect) {
    requireMainThread("VisualEffectView", "effect");
    effect_ = effect;
}

} // namespace platform::ui
