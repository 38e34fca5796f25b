#pragma once
// The flow layout: items in lines (rows when scrolling vertically, columns when scrolling
// horizontally), line by line from the item sizes, spacings, section insets and header and
// footer sizes, or from the collection view delegate's answers where it gives them.
//
// Placement rules (the platform's, as far as the app can see them):
// - a line takes items while they fit in the width (height) less the section insets and
//   the collection view's content insets; an item wider than that still gets a line alone;
// - in every line but the section's last one the spare room is shared out between the items
//   (first at the leading inset, last at the trailing one); the last line packs its items at
//   the minimum inter-item spacing from the leading inset; a line with one item centres it
//   across the room between the insets;
// - items of a line are centred across the line, whose thickness is its largest item;
// - headers and footers span the full width (height) with the reference size's height (width);
//   a zero reference size gives no header (footer) attributes; section insets apply to every
//   section, also an empty one.
// Main thread only.
#include <map>
#include <optional>
#include <vector>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/CollectionViewLayout.hpp"

namespace platform::ui {

class CollectionViewFlowLayout;

enum class ScrollDirection { vertical, horizontal };

// The flow layout's questions to the collection view's delegate: an empty answer keeps the
// layout's own value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual std::optional<Size> sizeForItem(CollectionView&, CollectionViewLayout&, const IndexPath&) {
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSection(CollectionView&, CollectionViewLayout&, std::size_t) {
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSection(CollectionView&, CollectionViewLayout&,
                                                               std::size_t) {
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSection(CollectionView&, CollectionViewLayout&,
                                                                    std::size_t) {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForHeader(CollectionView&, CollectionViewLayout&, std::size_t) {
        return std::nullopt;
    }
    virtual std::optional<Size> referenceSizeForFooter(CollectionView&, CollectionViewLayout&, std::size_t) {
        return std::nullopt;
    }
};

class CollectionViewFlowLayout : public CollectionViewLayout {
public:
    static constexpr Size automaticSize{-1, -1};

    Size itemSize{50, 50};
    // Non-zero: cells are measured (their fitting size) instead of taking itemSize.
    Size estimatedItemSize{};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset{};
    Size headerReferenceSize{};
    Size footerReferenceSize{};
    ScrollDirection scrollDirection = ScrollDirection::vertical;
    bool sectionHeadersPinToVisibleBounds = false;
    bool sectionFootersPinToVisibleBounds = false;

    void prepare() override;
    Size collectionViewContentSize() const override;
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const Rect& rect) const override;
    std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItem(const IndexPath& indexPath) const override;
    std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForSupplementaryView(const std::string& kind, const IndexPath& indexPath) const override;
    // A bounds change across the scrolling direction (a new width when scrolling vertically)
    // changes the lines.
    bool shouldInvalidateLayout(const Rect& newBounds) const override;

private:
    // A line's extent along the scroll direction and its first item.
    struct Line {
        double start = 0, end = 0;
        std::size_t first = 0;
    };
    struct Section {
        std::optional<CollectionViewLayoutAttributes> header, footer;
        std::vector<CollectionViewLayoutAttributes> items;
        // In order along the scroll direction, unless the line spacing is negative.
        std::vector<Line> lines;
        bool linesInOrder = true;
    };
    std::vector<Section> sections_;
    bool preparedVertical_ = true;
    Size contentSize_{};
    Size preparedFor_{};
};

} // namespace platform::ui
