/*
 * Derives text metrics from attributes alone: fontOf fills in a missing font, unitHeight applies
 * the paragraph's limits, and the range functions sum or compare single units.
 */
#include "platform/ui/TextMeasurer.hpp"

#include <algorithm>

namespace platform::ui::textmeasurer {

namespace {
Font fontOf(const TextAttributes& a) {
    return a.font ? *a.font : Font::systemFont(12);
}

double unitHeight(const TextAttributes& a) {
    double h = fontOf(a).lineHeight();
    if (a.paragraphStyle) {
        if (a.paragraphStyle->minimumLineHeight > 0)
            h = std::max(h, a.paragraphStyle->minimumLineHeight);
        // Applied after the minimum, so the maximum wins a conflict: a line height of 14 with
        // minimum 20 and maximum 18 becomes 20, then 18.
        if (a.paragraphStyle->maximumLineHeight > 0)
            h = std::min(h, a.paragraphStyle->maximumLineHeight);
    }
    return h;
}
} // namespace

double advance(const AttributedString& text, std::size_t index) {
    const TextAttributes a = text.attributes(index);
    return fontOf(a).pointSize() * 0.5 + a.kern.value_or(0);
}

double width(const AttributedString& text, TextRange range) {
    double w = 0;
    for (std::size_t i = range.location; i < range.end(); ++i)
        w += advance(text, i);
    return w;
}

double lineHeight(const AttributedString& text, TextRange range) {
    // Tested first, because length() - 1 below would wrap round for an empty text.
    if (text.length() == 0)
        return unitHeight({});
    if (range.length == 0)
        return unitHeight(text.attributes(std::min(range.location, text.length() - 1)));
    double h = 0;
    for (std::size_t i = range.location; i < range.end(); ++i)
        h = std::max(h, unitHeight(text.attributes(i)));
    return h;
}

} // namespace platform::ui::textmeasurer
