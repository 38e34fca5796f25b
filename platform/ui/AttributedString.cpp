/*
 * Keeps UTF-16 text beside a list of spans that store only a length and attributes, so positions
 * are found by summing lengths from the start. Between calls the lengths add up to the text's
 * size, no span is empty and neighbours differ. Ranged edits check the range, split spans at both
 * ends, change what lies between and then normalise. Equality compares the spans directly, so it
 * depends on that normal form.
 */
#include "platform/ui/AttributedString.hpp"

#include <string>

#include "platform/core/Fatal.hpp"
#include "platform/core/Text.hpp"

namespace platform::ui {

// An absent field cannot clear one that is set, but UnderlineStyle::none is a set value and does
// replace an earlier underline.
void TextAttributes::merge(const TextAttributes& o) {
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs)
            mine = theirs;
    };
    take(font, o.font);
    take(foregroundColor, o.foregroundColor);
    take(backgroundColor, o.backgroundColor);
    take(kern, o.kern);
    take(paragraphStyle, o.paragraphStyle);
    take(underlineStyle, o.underlineStyle);
    take(underlineColor, o.underlineColor);
    take(baselineOffset, o.baselineOffset);
}

// Unset fields are left out, so empty attributes print as "[ ]". A paragraph style shows only its
// two line heights, and two differing styles can print alike.
std::ostream& operator<<(std::ostream& os, const TextAttributes& a) {
    os << "[";
    if (a.font)
        os << " font " << *a.font;
    if (a.foregroundColor)
        os << " colour " << *a.foregroundColor;
    if (a.backgroundColor)
        os << " background " << *a.backgroundColor;
    if (a.kern)
        os << " kern " << *a.kern;
    if (a.paragraphStyle)
        os << " paragraph(min " << a.paragraphStyle->minimumLineHeight << ", max "
           << a.paragraphStyle->maximumLineHeight << ")";
    if (a.underlineStyle)
        os << " underline " << int(*a.underlineStyle);
    if (a.underlineColor)
        os << " underline colour " << *a.underlineColor;
    if (a.baselineOffset)
        os << " baseline " << *a.baselineOffset;
    return os << " ]";
}

AttributedString::AttributedString(std::u16string text, const TextAttributes& attributes)
    : text_(std::move(text)) {
    // Empty text gets no span, since zero-length spans are not kept; the attributes given with it
    // are dropped.
    if (!text_.empty())
        spans_.push_back({text_.size(), attributes});
}

AttributedString AttributedString::fromUtf8(std::string_view text, const TextAttributes& attributes) {
    return AttributedString(toUtf16(text), attributes);
}

std::string AttributedString::utf8() const {
    return fromUtf16(text_);
}

// Turns lengths into positions: spans of 3 and 2 units give {0, 3} and {3, 2}.
std::vector<AttributeRun> AttributedString::runs() const {
    std::vector<AttributeRun> out;
    std::size_t at = 0;
    for (const auto& s : spans_) {
        out.push_back({{at, s.length}, s.attributes});
        at += s.length;
    }
    return out;
}

void AttributedString::check(TextRange range, const char* operation) const {
    // Written as a subtraction because location + length could wrap around; the first test keeps
    // the subtraction from going below zero. With 5 units, {5, 0} passes as the empty range at the
    // end, while {5, 1} fails.
    if (range.location > text_.size() || range.length > text_.size() - range.location)
        fatal(std::string(operation) + ": range {" + std::to_string(range.location) + ", " +
              std::to_string(range.length) + "} out of bounds; string length " +
              std::to_string(text_.size()));
}

TextAttributes AttributedString::attributes(std::size_t index, TextRange* effectiveRange) const {
    // A one-unit range at such an index always fails the check, so the end of the text is refused
    // here although an empty range there is valid elsewhere.
    if (index >= text_.size())
        check({index, 1}, "attributes(at:)");
    std::size_t at = 0;
    for (const auto& s : spans_) {
        if (index < at + s.length) {
            if (effectiveRange)
                *effectiveRange = {at, s.length};
            return s.attributes;
        }
        at += s.length;
    }
    return {};
}

// With one span of 5, offset 2 leaves spans of 2 and 3 and returns 1. An offset already on a
// boundary splits nothing, and the end of the text returns the span count. A split leaves equal
// neighbours, so callers normalise afterwards.
std::size_t AttributedString::splitAt(std::size_t offset) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        if (offset == at)
            return i;
        if (offset < at + spans_[i].length) {
            // The tail takes its length from the span before the next line shortens it.
            Span tail{at + spans_[i].length - offset, spans_[i].attributes};
            spans_[i].length = offset - at;
            spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            return i + 1;
        }
        at += spans_[i].length;
    }
    return spans_.size();
}

// Drops empty spans and joins equal neighbours: lengths 2 and 3 with the same attributes become 5.
// The total length does not change.
void AttributedString::normalise() {
    std::vector<Span> out;
    for (auto& s : spans_) {
        if (s.length == 0)
            continue;
        if (!out.empty() && out.back().attributes == s.attributes)
            out.back().length += s.length;
        else
            out.push_back(std::move(s));
    }
    spans_ = std::move(out);
}

// Replaces the attributes outright, so fields absent from the new ones become unset in the range;
// addAttributes keeps them.
void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
    check(range, "setAttributes");
    if (range.length == 0)
        return;
    // The start is split first: splitting at the later end inserts only behind it, so first stays
    // valid. For 5 units and range {1, 3} the spans become 1, 3, 1 with first 1 and last 2.
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    for (std::size_t i = first; i < last; ++i)
        spans_[i].attributes = attributes;
    normalise();
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
    check(range, "addAttributes");
    if (range.length == 0)
        return;
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    for (std::size_t i = first; i < last; ++i)
        spans_[i].attributes.merge(attributes);
    normalise();
}

void AttributedString::append(const AttributedString& other) {
    text_ += other.text_;
    // Spans hold lengths and not positions, so the other text's spans need no shifting. The two
    // that meet at the join may merge.
    spans_.insert(spans_.end(), other.spans_.begin(), other.spans_.end());
    normalise();
}

void AttributedString::replaceCharacters(TextRange range, std::u16string_view text) {
    check(range, "replaceCharacters");
    // Read before the spans are cut, since the unit they come from may be erased. An insertion at
    // the very start has no unit before it and takes the first unit's attributes; empty text gives
    // none.
    TextAttributes inherited;
    if (range.length > 0)
        inherited = attributes(range.location);
    else if (range.location > 0)
        inherited = attributes(range.location - 1);
    else if (!text_.empty())
        inherited = attributes(0);
    // Spans of 2 and 2 with {1, 2} replaced by 3 units split to 1, 1, 1, 1; the middle two go and
    // a 3 enters, giving 1, 3, 1. The new text inherits from unit 1, so normalising leaves 4 and
    // 1. For an insertion first equals last and nothing is erased.
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    spans_.erase(spans_.begin() + static_cast<std::ptrdiff_t>(first),
                 spans_.begin() + static_cast<std::ptrdiff_t>(last));
    // A pure deletion adds no span.
    if (!text.empty())
        spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(first), Span{text.size(), inherited});
    text_.replace(range.location, range.length, text);
    normalise();
}

AttributedString AttributedString::substring(TextRange range) const {
    check(range, "attributedSubstring");
    AttributedString out;
    out.text_ = text_.substr(range.location, range.length);
    std::size_t at = 0;
    for (const auto& s : spans_) {
        // Clips each span to the range: spans of 3 and 4 with range {2, 3} give pieces of 1 and 2.
        // Spans outside the range end up with from not below to and are skipped.
        std::size_t from = std::max(at, range.location), to = std::min(at + s.length, range.end());
        if (from < to)
            out.spans_.push_back({to - from, s.attributes});
        at += s.length;
    }
    out.normalise();
    return out;
}

} // namespace platform::ui
