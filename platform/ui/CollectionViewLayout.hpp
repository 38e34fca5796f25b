#pragma once
// The base of collection-view layouts: the collection view asks it for the frames of its
// cells and supplementary views. Attributes are values, so a subclass that changes what
// the base returns changes its own copy. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.hpp"
#include "platform/ui/IndexPath.hpp"

namespace platform::ui {

class CollectionView;

enum class CollectionElementCategory { cell, supplementaryView, decorationView };

struct CollectionViewLayoutAttributes {
    CollectionElementCategory representedElementCategory = CollectionElementCategory::cell;
    // The supplementary kind; empty for cells.
    std::string representedElementKind;
    IndexPath indexPath;
    Rect frame;
    double alpha = 1;
    bool isHidden = false;
    int zIndex = 0;

    static CollectionViewLayoutAttributes forCell(IndexPath indexPath, Rect frame = {});
    static CollectionViewLayoutAttributes forSupplementaryView(std::string kind, IndexPath indexPath,
                                                               Rect frame = {});
    Size size() const { return frame.size; }
    Point center() const { return {frame.midX(), frame.midY()}; }
    bool operator==(const CollectionViewLayoutAttributes&) const = default;
};

std::ostream& operator<<(std::ostream& os, const CollectionViewLayoutAttributes& a);

class CollectionViewLayout : public std::enable_shared_from_this<CollectionViewLayout> {
public:
    virtual ~CollectionViewLayout() = default;

    // The collection view using this layout, if any (held weakly).
    std::shared_ptr<CollectionView> collectionView() const { return collectionView_.lock(); }

    // Called before the first query after an invalidation.
    virtual void prepare() {}
    virtual Size collectionViewContentSize() const { return {}; }
    virtual std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const Rect& rect) const;
    virtual std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItem(const IndexPath& indexPath) const;
    virtual std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForSupplementaryView(const std::string& kind, const IndexPath& indexPath) const;
    // Asked whenever the collection view's bounds change; true makes it lay out anew.
    virtual bool shouldInvalidateLayout(const Rect& newBounds) const;
    // The resting point of a scroll released at `proposed` with `velocity`.
    virtual Point targetContentOffset(Point proposed, Point velocity) const;
    // The offset to keep after a layout change or an update.
    virtual Point targetContentOffset(Point proposed) const;

    // Marks the layout stale: prepare() runs again before the next query of the collection view.
    virtual void invalidateLayout();
    bool isPrepared() const { return prepared_; }
    // Runs prepare() when the layout is stale. The collection view calls this before asking.
    void prepareIfNeeded();

private:
    friend class CollectionView;
    std::weak_ptr<CollectionView> collectionView_;
    bool prepared_ = false;
};

} // namespace platform::ui
