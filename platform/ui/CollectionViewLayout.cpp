/*
 * Supplies the do-nothing defaults of a layout and the stale flag that decides when prepare()
 * runs. Invalidation clears the flag and asks the attached view for a layout pass;
 * prepareIfNeeded() then runs prepare() once until the next invalidation. A subclass that
 * overrides none of the queries places no elements and leaves proposed offsets unchanged.
 */
#include "platform/ui/CollectionViewLayout.hpp"

#include "platform/ui/CollectionView.hpp"

namespace platform::ui {

CollectionViewLayoutAttributes CollectionViewLayoutAttributes::forCell(IndexPath indexPath, Rect frame) {
    CollectionViewLayoutAttributes a;
    a.indexPath = indexPath;
    a.frame = frame;
    return a;
}

CollectionViewLayoutAttributes
CollectionViewLayoutAttributes::forSupplementaryView(std::string kind, IndexPath indexPath, Rect frame) {
    CollectionViewLayoutAttributes a;
    a.representedElementCategory = CollectionElementCategory::supplementaryView;
    a.representedElementKind = std::move(kind);
    a.indexPath = indexPath;
    a.frame = frame;
    return a;
}

// Only cells print a fixed word; every other category prints its kind string.
std::ostream& operator<<(std::ostream& os, const CollectionViewLayoutAttributes& a) {
    os << (a.representedElementCategory == CollectionElementCategory::cell ? "cell"
                                                                           : a.representedElementKind)
       << " " << a.indexPath << " " << a.frame;
    return os;
}

std::vector<CollectionViewLayoutAttributes>
CollectionViewLayout::layoutAttributesForElements(const Rect&) const {
    return {};
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewLayout::layoutAttributesForItem(const IndexPath&) const {
    return std::nullopt;
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewLayout::layoutAttributesForSupplementaryView(const std::string&, const IndexPath&) const {
    return std::nullopt;
}

bool CollectionViewLayout::shouldInvalidateLayout(const Rect&) const {
    return false;
}

Point CollectionViewLayout::targetContentOffset(Point proposed, Point) const {
    return proposed;
}

Point CollectionViewLayout::targetContentOffset(Point proposed) const {
    return proposed;
}

// With no view attached only the flag changes, and the next prepareIfNeeded() picks it up. An
// override must call this base version, since prepared_ is private.
void CollectionViewLayout::invalidateLayout() {
    prepared_ = false;
    if (auto view = collectionView())
        view->setNeedsLayout();
}

void CollectionViewLayout::prepareIfNeeded() {
    if (prepared_)
        return;
    // Set before the call, so a nested prepareIfNeeded() returns instead of recursing, and an
    // invalidation made inside prepare() still holds afterwards.
    prepared_ = true;
    prepare();
}

} // namespace platform::ui
