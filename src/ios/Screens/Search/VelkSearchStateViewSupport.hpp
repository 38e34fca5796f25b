#pragma once
// What the search screen's three message views share: the styled button title at the viewer's
// text size, and the vertical centring of a scroll view's content. Main thread only.
#include <optional>
#include <string>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/StackView.hpp"

namespace tovix::searchviews {

// The text in the style at the application's text size; none when the style has no entry.
std::optional<platform::ui::AttributedString> styledTitle(const std::string& text, const plume::PlumeTextStyleName& style,
                                                          const platform::ui::Color& color);

// Top inset = max((bounds height − content height) × 0.5, 0); left, bottom and right 0.
void centreVertically(platform::ui::ScrollView& scrollView);

// Lays a stack (pinned to the scroll view's content, as wide as it) out at its fitting height
// and makes that the content size.
void fitStack(platform::ui::ScrollView& scrollView, platform::ui::StackView& stack);

} // namespace tovix::searchviews
