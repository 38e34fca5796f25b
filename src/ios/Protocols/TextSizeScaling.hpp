#pragma once
// Layout values that grow with the viewer's text size, and the refresh of a design-system
// label after the text size changed. Main thread only (the default cap reads the key window).
#include <optional>

#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/TraitCollection.hpp"

namespace tovix {

// 1 to 8 from extra large up to the largest accessibility size; 0 for the rest.
double scaleStep(platform::ui::ContentSizeCategory category);

// baseValue × (1 + 0.2 × step of the traits' text size), capped at maxValue. Without a cap:
// 0.8 × the key window's width, 0 without a key window.
float scale(const platform::ui::TraitCollection& traits, double baseValue,
            std::optional<double> maxValue = std::nullopt);

// Invalidates the label's intrinsic size and assigns its text again, so that it rebuilds its
// styled text at the current text size (no text stays no text).
void forceRefresh(plume::PlumeTextStyledLabel& label);

} // namespace tovix
