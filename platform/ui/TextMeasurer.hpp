#pragma once
// The toolkit's text metrics, headless and deterministic: every UTF-16 unit advances by half
// its font's point size, then by its kern; a line is as high as its tallest unit, where a
// unit's height is its font's line height held to its paragraph style's minimum and maximum
// line heights (zero: no limit). Text without a font is in the system face at 12 points, the
// platform's default. Plain functions: any thread.
#include <cstddef>

#include "platform/ui/AttributedString.hpp"

namespace platform::ui::textmeasurer {

// The advance of one unit.
double advance(const AttributedString& text, std::size_t index);
// The width of a range: the sum of its advances.
double width(const AttributedString& text, TextRange range);
// The height of a line holding the range; an empty range takes the unit at its location (or
// the last unit; the default font for an empty text).
double lineHeight(const AttributedString& text, TextRange range);

} // namespace platform::ui::textmeasurer
