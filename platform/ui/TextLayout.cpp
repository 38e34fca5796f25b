/*
 * Breaks attributed text into lines and places them in a chain of containers, then measures or
 * draws the result. Storage holds the text, a layout manager reads it through a weak link, and
 * lineFragments does the work that glyphRange, usedRect and drawGlyphs build on. Nothing is
 * cached: each of these calls lays the text out afresh, so a changed text, size or padding shows
 * at the next call. boundingRect and suggestFrameSize run the same path on temporary objects.
 */
#include "platform/ui/TextLayout.hpp"

#include <algorithm>

#include "platform/ui/GraphicsContext.hpp"
#include "platform/ui/MainThread.hpp"
#include "platform/ui/TextMeasurer.hpp"

namespace platform::ui {

namespace {
bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t';
}
bool isBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

// The end of the line starting at `start` in `available` points; always past `start`.
// `visibleEnd` is where the text drawn on the line ends (trailing spaces and the break left
// out).
std::size_t lineEnd(const AttributedString& text, std::size_t start, double available,
                    std::size_t& visibleEnd) {
    const std::u16string& s = text.string();
    const std::size_t n = s.size();
    // At the top of each pass i stands at the start of a word and equals fitted; used holds the
    // width so far, trailing spaces included.
    std::size_t i = start;
    std::size_t fitted = start; // end of the last word that fits, with its trailing spaces
    std::size_t fittedVisible = start;
    double used = 0;
    while (i < n && !isBreak(s[i])) {
        std::size_t wordEnd = i;
        double wordWidth = 0;
        while (wordEnd < n && !isSpace(s[wordEnd]) && !isBreak(s[wordEnd]))
            wordWidth += textmeasurer::advance(text, wordEnd++);
        // Spaces may hang past the edge, but the next word may not. With units 10 wide and 50
        // available, "hello world" takes "hello" at 50, the space makes 60, and "world" breaks:
        // the line ends at 6 and its visible part at 5. The 1e-9 absorbs rounding in the summed
        // widths.
        if (used + wordWidth > available + 1e-9) {
            if (fitted > start)
                break; // the word goes to the next line
            // A word wider than the line: as many of its units as fit, at least one.
            std::size_t j = i;
            double w = used;
            // The j == i case takes the first unit even when it is too wide, so the caller's loop
            // moves on. With units 10 wide and 30 available, "hello" is cut after 3 units.
            while (j < wordEnd && (j == i || w + textmeasurer::advance(text, j) <= available + 1e-9))
                w += textmeasurer::advance(text, j++);
            visibleEnd = j;
            return j;
        }
        used += wordWidth;
        fittedVisible = wordEnd;
        std::size_t spacesEnd = wordEnd;
        while (spacesEnd < n && isSpace(s[spacesEnd]))
            used += textmeasurer::advance(text, spacesEnd++);
        fitted = spacesEnd;
        i = spacesEnd;
    }
    if (i < n && isBreak(s[i]) && (fitted == i || fitted == start)) {
        // The whole paragraph fitted: the break ends the line and belongs to it.
        visibleEnd = fitted == start ? start : fittedVisible;
        std::size_t end = i + 1;
        // A carriage return followed by a line feed is one break; taken apart, they would give an
        // extra empty line.
        if (s[i] == u'\r' && end < n && s[end] == u'\n')
            ++end;
        return end;
    }
    visibleEnd = fittedVisible;
    return fitted;
}
} // namespace

std::shared_ptr<TextContainer> TextContainer::create(Size size) {
    return std::make_shared<TextContainer>(size);
}

void TextContainer::setSize(Size size) {
    requireMainThread("TextContainer", "setSize");
    size_ = size;
}

void TextContainer::setLineFragmentPadding(double padding) {
    requireMainThread("TextContainer", "setLineFragmentPadding");
    padding_ = padding;
}

std::shared_ptr<LayoutManager> LayoutManager::create() {
    return std::make_shared<LayoutManager>();
}

void LayoutManager::addTextContainer(const std::shared_ptr<TextContainer>& container) {
    requireMainThread("LayoutManager", "addTextContainer");
    if (!container)
        return;
    // The container points back weakly while the manager holds it in containers_, so the two do
    // not keep each other alive.
    container->layoutManager_ = weak_from_this();
    containers_.push_back(container);
}

std::vector<LineFragment> LayoutManager::lineFragments() const {
    std::vector<LineFragment> lines;
    auto storage = storage_.lock();
    if (!storage)
        return lines;
    const AttributedString& text = storage->attributedString();
    // The position carries over from container to container. Text left after the last one gets no
    // fragment, and a final break adds no empty line after it.
    std::size_t at = 0;
    for (std::size_t c = 0; c < containers_.size() && at < text.length(); ++c) {
        const TextContainer& container = *containers_[c];
        const double width = container.size().width;
        const double padding = container.lineFragmentPadding();
        const double available = width - 2 * padding;
        double y = 0;
        while (at < text.length()) {
            std::size_t visibleEnd = at;
            const std::size_t end = lineEnd(text, at, available, visibleEnd);
            const double height = textmeasurer::lineHeight(text, {at, end - at});
            // The position has not moved yet, so the next container breaks this line again for its
            // own width.
            if (y + height > container.size().height + 1e-9)
                break; // the rest goes to the next container
            const double used = textmeasurer::width(text, {at, visibleEnd - at});
            // The line rect spans the container, while the used rect covers the visible text and
            // both paddings: at width 100 and padding 5, text 60 wide gives 100 and 70.
            lines.push_back({c, {at, end - at}, {0, y, width, height}, {0, y, used + 2 * padding, height}});
            y += height;
            at = end;
        }
    }
    return lines;
}

TextRange LayoutManager::glyphRange(const TextContainer& container) const {
    std::size_t index = containers_.size();
    for (std::size_t i = 0; i < containers_.size(); ++i)
        if (containers_[i].get() == &container)
            index = i;
    // A container this manager does not hold gets an empty range.
    if (index == containers_.size())
        return {};
    std::size_t next = 0; // the first glyph not placed in an earlier container
    std::optional<TextRange> range;
    for (const auto& line : lineFragments()) {
        if (line.container < index)
            next = line.glyphRange.end();
        else if (line.container == index)
            range =
                range ? TextRange{range->location, line.glyphRange.end() - range->location} : line.glyphRange;
    }
    // A container without lines answers an empty range at the point where the earlier ones
    // stopped: if they took 12 units, {12, 0}.
    return range ? *range : TextRange{next, 0};
}

Rect LayoutManager::usedRect(const TextContainer& container) const {
    std::optional<Rect> used;
    for (const auto& line : lineFragments()) {
        if (containers_[line.container].get() != &container)
            continue;
        if (!used) {
            used = line.usedRect;
            continue;
        }
        // Both far edges are taken before the origin moves, because maxX() and maxY() depend on
        // it.
        const double maxX = std::max(used->maxX(), line.usedRect.maxX());
        const double maxY = std::max(used->maxY(), line.usedRect.maxY());
        used->origin.x = std::min(used->origin.x, line.usedRect.origin.x);
        used->origin.y = std::min(used->origin.y, line.usedRect.origin.y);
        used->size = {maxX - used->origin.x, maxY - used->origin.y};
    }
    return used ? *used : Rect{};
}

void LayoutManager::drawGlyphs(TextRange glyphRange, Point origin) const {
    auto context = GraphicsContext::current();
    auto storage = storage_.lock();
    if (!context || !storage)
        return;
    const AttributedString& text = storage->attributedString();
    for (const auto& line : lineFragments()) {
        const std::size_t from = std::max(line.glyphRange.location, glyphRange.location);
        std::size_t to = std::min(line.glyphRange.end(), glyphRange.end());
        // Breaks end a line but are not drawn; trailing spaces stay in the drawn text.
        while (to > from && isBreak(text.string()[to - 1]))
            --to;
        if (to <= from)
            continue;
        const double padding = containers_[line.container]->lineFragmentPadding();
        context->drawText(text.substring({from, to - from}),
                          {origin.x + line.rect.origin.x + padding, origin.y + line.rect.origin.y});
    }
}

std::shared_ptr<TextStorage> TextStorage::create(AttributedString text) {
    return std::make_shared<TextStorage>(std::move(text));
}

void TextStorage::setAttributedString(AttributedString text) {
    requireMainThread("TextStorage", "setAttributedString");
    text_ = std::move(text);
}

void TextStorage::addLayoutManager(const std::shared_ptr<LayoutManager>& manager) {
    requireMainThread("TextStorage", "addLayoutManager");
    if (!manager)
        return;
    manager->storage_ = weak_from_this();
    managers_.push_back(manager);
}

namespace {

Size laidOutSize(const AttributedString& text, Size size) {
    if (text.length() == 0)
        return {0, 0};
    // The manager sees the storage through a weak link, so this local must live until usedRect has
    // run.
    auto storage = TextStorage::create(text);
    auto manager = LayoutManager::create();
    auto container = TextContainer::create(size);
    // Without padding the lines get the full width and the used width is that of the text alone.
    container->setLineFragmentPadding(0);
    manager->addTextContainer(container);
    storage->addLayoutManager(manager);
    // Lines that do not fit the height are not counted: five lines of 20 in a height of 50 measure
    // 40.
    auto used = manager->usedRect(*container);
    return {used.size.width, used.size.height};
}

} // namespace

Rect boundingRect(const AttributedString& text, Size size, StringDrawingOptions options) {
    // Only this exact option wraps the text to the size; otherwise the size is ignored and the
    // whole text is measured as one line.
    if (options == StringDrawingOptions::usesLineFragmentOrigin)
        return {{0, 0}, laidOutSize(text, size)};
    if (text.length() == 0)
        return {};
    return {{0, 0}, {textmeasurer::width(text, {0, text.length()}), textmeasurer::lineHeight(text, {0, text.length()})}};
}

Size suggestFrameSize(const AttributedString& text, Size constraints) {
    return laidOutSize(text, constraints);
}

} // namespace platform::ui
