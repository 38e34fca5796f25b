/*
 * Scales a font by the ratio of two body sizes, the category's and the one at large, optionally
 * capped; the short form takes its category from the shared environment and ends in the same
 * calculation.
 */
#include "platform/ui/FontMetrics.hpp"

#include <algorithm>

#include "platform/ui/Environment.hpp"

namespace platform::ui {

double FontMetrics::bodyPointSize(ContentSizeCategory category) {
    switch (category) {
    case ContentSizeCategory::extraSmall:
        return 14;
    case ContentSizeCategory::small:
        return 15;
    case ContentSizeCategory::medium:
        return 16;
    case ContentSizeCategory::unspecified:
    case ContentSizeCategory::large:
        return 17;
    case ContentSizeCategory::extraLarge:
        return 19;
    case ContentSizeCategory::extraExtraLarge:
        return 21;
    case ContentSizeCategory::extraExtraExtraLarge:
        return 23;
    case ContentSizeCategory::accessibilityMedium:
        return 28;
    case ContentSizeCategory::accessibilityLarge:
        return 33;
    case ContentSizeCategory::accessibilityExtraLarge:
        return 40;
    case ContentSizeCategory::accessibilityExtraExtraLarge:
        return 47;
    case ContentSizeCategory::accessibilityExtraExtraExtraLarge:
        return 53;
    }
    return 17;
}

Font FontMetrics::scaledFont(const Font& font, ContentSizeCategory category, double maximumPointSize) const {
    // A 34 point font at extra large becomes 34 * 19 / 17 = 38 points; a maximum of 36 would then
    // cut it to 36, while zero or a negative maximum leaves 38.
    double size = font.pointSize() * scaleFactor(category);
    if (maximumPointSize > 0)
        size = std::min(size, maximumPointSize);
    return font.withSize(size);
}

} // namespace platform::ui

namespace platform::ui {

Font FontMetrics::scaledFont(const Font& font) const {
    // Goes through the traits overload, whose default maximum of 0 means no cap.
    return scaledFont(font, Environment::shared()->traitCollection());
}

} // namespace platform::ui
