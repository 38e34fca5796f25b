/*
 * Turns the text size category into a step and grows a layout value by a fifth of its base per
 * step, up to a cap.
 */
#include "src/ios/Protocols/TextSizeScaling.hpp"

#include <algorithm>

#include "platform/ui/Window.hpp"
#include "src/ios/Extensions/UIApplicationExtensions.hpp"

namespace tovix {

double scaleStep(platform::ui::ContentSizeCategory category) {
    using C = platform::ui::ContentSizeCategory;
    switch (category) {
    case C::extraLarge: return 1;
    case C::extraExtraLarge: return 2;
    case C::extraExtraExtraLarge: return 3;
    case C::accessibilityMedium: return 4;
    case C::accessibilityLarge: return 5;
    case C::accessibilityExtraLarge: return 6;
    case C::accessibilityExtraExtraLarge: return 7;
    case C::accessibilityExtraExtraExtraLarge: return 8;
    default: return 0;
    }
}

float scale(const platform::ui::TraitCollection& traits, double baseValue, std::optional<double> maxValue) {
    double cap = 0;
    // An explicit cap wins and the key window is then not read.
    if (maxValue) {
        cap = *maxValue;
    } else if (auto window = keyWindow()) {
        cap = 0.8 * window->frame().size.width;
    }
    // For example, base 10 at accessibilityMedium is step 4, giving 10 × 1.8 = 18. With base 200
    // the result is 360, which a 375-point-wide window without an explicit cap limits to 300. The
    // cap applies at step 0 too.
    double scaled = baseValue * (1 + 0.2 * scaleStep(traits.preferredContentSizeCategory));
    return static_cast<float>(std::min(scaled, cap));
}

void forceRefresh(plume::PlumeTextStyledLabel& label) {
    label.invalidateIntrinsicContentSize();
    label.setText(label.text());
}

} // namespace tovix
