/*
 * Places items in lines that wrap across the scroll direction, one section after another.
 * prepare() gathers counts, sizes and spacings from the collection view and its delegate, advances
 * a running position along the scroll direction and stores finished frames in sections_. The query
 * methods only read that result, so prepare() has to run first, and again after anything it read
 * has changed. The same code serves both scroll directions, because Axes translates between main
 * and cross lengths and real rectangles.
 */
#include "platform/ui/FlowLayout.hpp"

#include <algorithm>

namespace platform::ui {

namespace {
// Along the scroll direction ("main") and across it ("cross").
struct Axes {
    bool vertical;
    double main(Size s) const { return vertical ? s.height : s.width; }
    double cross(Size s) const { return vertical ? s.width : s.height; }
    // Turns main and cross values back into x and y. With main 100, cross 8 and lengths 50 and 80,
    // vertical gives {8, 100, 80, 50} and horizontal gives {100, 8, 50, 80}.
    Rect rect(double mainPos, double crossPos, double mainLen, double crossLen) const {
        return vertical ? Rect{crossPos, mainPos, crossLen, mainLen}
                        : Rect{mainPos, crossPos, mainLen, crossLen};
    }
    double mainStart(const EdgeInsets& e) const { return vertical ? e.top : e.left; }
    double mainEnd(const EdgeInsets& e) const { return vertical ? e.bottom : e.right; }
    double crossStart(const EdgeInsets& e) const { return vertical ? e.left : e.top; }
    double crossEnd(const EdgeInsets& e) const { return vertical ? e.right : e.bottom; }
};
} // namespace

void CollectionViewFlowLayout::prepare() {
    // Cleared before the view is checked, so a layout without a view is empty instead of showing
    // old frames.
    sections_.clear();
    contentSize_ = {};
    auto view = collectionView();
    if (!view)
        return;
    // Null when the delegate doesn't implement the flow interface. Each query below then uses the
    // layout's own property, as it also does when the delegate returns nullopt.
    auto flowDelegate = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view->delegate());
    const Axes axes{scrollDirection == ScrollDirection::vertical};
    const Size bounds = view->bounds().size;
    preparedFor_ = bounds;
    preparedVertical_ = axes.vertical;
    const double crossExtent =
        axes.cross(bounds) - axes.crossStart(view->contentInset()) - axes.crossEnd(view->contentInset());

    double position = 0;
    const std::size_t sectionCount = view->numberOfSections();
    for (std::size_t s = 0; s < sectionCount; ++s) {
        Section section;
        const EdgeInsets insets =
            (flowDelegate ? flowDelegate->insetForSection(*view, *this, s) : std::nullopt)
                .value_or(sectionInset);
        const double lineSpacing =
            (flowDelegate ? flowDelegate->minimumLineSpacingForSection(*view, *this, s) : std::nullopt)
                .value_or(minimumLineSpacing);
        // With negative spacing a line can start before the previous one ends, so starts and ends
        // need not ascend. The flag keeps layoutAttributesForElements() from searching such lines
        // by bisection.
        section.linesInOrder = lineSpacing >= 0;
        const double itemSpacing =
            (flowDelegate ? flowDelegate->minimumInteritemSpacingForSection(*view, *this, s) : std::nullopt)
                .value_or(minimumInteritemSpacing);
        const Size header =
            (flowDelegate ? flowDelegate->referenceSizeForHeader(*view, *this, s) : std::nullopt)
                .value_or(headerReferenceSize);
        const Size footer =
            (flowDelegate ? flowDelegate->referenceSizeForFooter(*view, *this, s) : std::nullopt)
                .value_or(footerReferenceSize);

        // A header without length along the scroll direction is left out and takes no space.
        // Otherwise it spans the full cross extent, because the section insets apply only to the
        // items.
        if (axes.main(header) > 0) {
            section.header = CollectionViewLayoutAttributes::forSupplementaryView(
                CollectionView::elementKindSectionHeader, IndexPath{s, 0},
                axes.rect(position, 0, axes.main(header), crossExtent));
            position += axes.main(header);
        }
        position += axes.mainStart(insets);

        const std::size_t count = view->numberOfItems(s);
        // Sizes are gathered up front because wrapping must look at the next item before it places
        // the current line. The delegate is thus asked once per item in each pass.
        std::vector<Size> sizes;
        for (std::size_t i = 0; i < count; ++i)
            sizes.push_back(
                (flowDelegate ? flowDelegate->sizeForItem(*view, *this, IndexPath{s, i}) : std::nullopt)
                    .value_or(itemSize));
        const double available = crossExtent - axes.crossStart(insets) - axes.crossEnd(insets);

        std::size_t first = 0;
        bool firstLine = true;
        while (first < count) {
            // Take items while they fit across.
            std::size_t end = first + 1;
            // The first item is taken without a fit test, so an item wider than the available
            // space gets its own line and the outer loop moves on each time.
            double used = axes.cross(sizes[first]);
            // With 300 available, items 90 across and a spacing of 10, the used length goes 90,
            // 190, 290; a fourth item would need 390, so the line holds three.
            while (end < count && used + itemSpacing + axes.cross(sizes[end]) <= available) {
                used += itemSpacing + axes.cross(sizes[end]);
                ++end;
            }
            const std::size_t n = end - first;
            const bool lastLine = end == count;
            double thickness = 0, sum = 0;
            for (std::size_t i = first; i < end; ++i) {
                thickness = std::max(thickness, axes.main(sizes[i]));
                sum += axes.cross(sizes[i]);
            }
            // Full lines share out the leftover space: three items of 90 in 300 leave 30, so the
            // gaps become 15 rather than 10. The last line keeps the plain spacing so that a few
            // items aren't pulled apart, and n > 1 prevents a division by zero.
            const double spacing = (!lastLine && n > 1) ? (available - sum) / double(n - 1) : itemSpacing;
            // Spacing is added before each line except the first, so none is left between the last
            // line and the bottom inset.
            if (!firstLine)
                position += lineSpacing;
            // A line alone with one item centres it across.
            double across = axes.crossStart(insets) + (n == 1 ? std::max(0.0, (available - sum) / 2) : 0.0);
            // Records the line's extent along the scroll direction and the index of its first
            // item, which is what the search in layoutAttributesForElements() needs.
            section.lines.push_back({position, position + thickness, first});
            for (std::size_t i = first; i < end; ++i) {
                // Centres a shorter item within the line's thickness: an item of 30 in a line of
                // 50 is shifted by 10.
                const double offset = (thickness - axes.main(sizes[i])) / 2;
                section.items.push_back(CollectionViewLayoutAttributes::forCell(
                    IndexPath{s, i},
                    axes.rect(position + offset, across, axes.main(sizes[i]), axes.cross(sizes[i]))));
                across += axes.cross(sizes[i]) + spacing;
            }
            position += thickness;
            firstLine = false;
            first = end;
        }
        // Added even when there are no items, so an empty section still takes up its insets
        // besides any header and footer.
        position += axes.mainEnd(insets);

        if (axes.main(footer) > 0) {
            section.footer = CollectionViewLayoutAttributes::forSupplementaryView(
                CollectionView::elementKindSectionFooter, IndexPath{s, 0},
                axes.rect(position, 0, axes.main(footer), crossExtent));
            position += axes.main(footer);
        }
        sections_.push_back(std::move(section));
    }
    contentSize_ = axes.vertical ? Size{crossExtent, position} : Size{position, crossExtent};
}

Size CollectionViewFlowLayout::collectionViewContentSize() const {
    return contentSize_;
}

std::vector<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForElements(const Rect& rect) const {
    std::vector<CollectionViewLayoutAttributes> result;
    // Uses the direction that prepare() worked with, since scrollDirection may have changed while
    // the stored frames have not.
    const double low = preparedVertical_ ? rect.minY() : rect.minX();
    const double high = preparedVertical_ ? rect.maxY() : rect.maxX();
    for (const auto& section : sections_) {
        if (section.header && section.header->frame.intersects(rect))
            result.push_back(*section.header);
        // Only the lines that reach into the rect, so a long list costs what it shows.
        std::size_t from = 0, to = section.items.size();
        if (section.linesInOrder) {
            const auto& lines = section.lines;
            auto first = std::partition_point(lines.begin(), lines.end(), [&](const Line& l) { return l.end < low; });
            auto last = std::partition_point(first, lines.end(), [&](const Line& l) { return l.start <= high; });
            // If no line reaches the rect's start, both bounds become the item count and the loop
            // below runs zero times.
            from = first == lines.end() ? section.items.size() : first->first;
            to = last == lines.end() ? section.items.size() : last->first;
        }
        for (std::size_t i = from; i < to; ++i)
            if (section.items[i].frame.intersects(rect))
                result.push_back(section.items[i]);
        if (section.footer && section.footer->frame.intersects(rect))
            result.push_back(*section.footer);
    }
    return result;
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForItem(const IndexPath& indexPath) const {
    // The item index serves directly as the position in the vector, because prepare() appends
    // items in ascending order. An index out of range gives nullopt.
    if (indexPath.section >= sections_.size() || indexPath.item >= sections_[indexPath.section].items.size())
        return std::nullopt;
    return sections_[indexPath.section].items[indexPath.item];
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewFlowLayout::layoutAttributesForSupplementaryView(const std::string& kind,
                                                               const IndexPath& indexPath) const {
    if (indexPath.section >= sections_.size())
        return std::nullopt;
    const auto& section = sections_[indexPath.section];
    // Only the section and the kind matter here; the item part of the path is ignored. A header or
    // footer that prepare() left out comes back as nullopt.
    if (kind == CollectionView::elementKindSectionHeader)
        return section.header;
    if (kind == CollectionView::elementKindSectionFooter)
        return section.footer;
    return std::nullopt;
}

bool CollectionViewFlowLayout::shouldInvalidateLayout(const Rect& newBounds) const {
    // Only the length across the scroll direction decides where lines wrap, so scrolling or a
    // change along that direction keeps the layout. A vertical layout prepared at width 390 is
    // invalidated at 320, but not by a new height.
    return scrollDirection == ScrollDirection::vertical ? newBounds.size.width != preparedFor_.width
                                                        : newBounds.size.height != preparedFor_.height;
}

} // namespace platform::ui
