#pragma once
// Scales fonts and values with the viewer's text size, as the body text style does: by the
// body point size of the content-size category over the body size at large (17 points).
// Unspecified counts as large. Plain values: any thread, but for the current-traits form.
#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/Font.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace platform::ui {

class FontMetrics {
public:
    // The body text style's point size: 14, 15, 16, 17, 19, 21, 23 from extra small to extra
    // extra extra large, then 28, 33, 40, 47, 53 for the accessibility sizes.
    static double bodyPointSize(ContentSizeCategory category);
    static double scaleFactor(ContentSizeCategory category) { return bodyPointSize(category) / 17.0; }

    // The font at its size times the factor; a positive maximumPointSize caps the result (0: none).
    Font scaledFont(const Font& font, ContentSizeCategory category, double maximumPointSize = 0) const;
    double scaledValue(double value, ContentSizeCategory category) const {
        return value * scaleFactor(category);
    }
    Font scaledFont(const Font& font, const TraitCollection& traits, double maximumPointSize = 0) const {
        return scaledFont(font, traits.preferredContentSizeCategory, maximumPointSize);
    }
    // At the current traits: the shared environment's (main thread).
    Font scaledFont(const Font& font) const;
};

} // namespace platform::ui
