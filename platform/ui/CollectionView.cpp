/*
 * Shows a data source's items as cells placed by a layout object, holding views just for what
 * meets the visible rectangle. Reloads and layout changes mark state as stale and ask for layout;
 * updateVisibleElements() then reads the counts, prepares the layout, recycles what left the
 * rectangle and fetches what entered it. Questions about counts and positions call ensureCounts()
 * first, so a pending reload is settled before they are answered. Inserts, deletes and moves go
 * through applyUpdate(), which carries shown cells and the selection over to their new index
 * paths.
 */
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/GestureRecognizer.hpp"

#include <algorithm>
#include <sstream>

#include "platform/core/Fatal.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

const std::string CollectionView::elementKindSectionHeader = "CollectionElementKindSectionHeader";
const std::string CollectionView::elementKindSectionFooter = "CollectionElementKindSectionFooter";

CollectionViewCell::CollectionViewCell() : contentView_(std::make_shared<View>()) {}

void CollectionViewCell::layoutSubviews() {
    CollectionReusableView::layoutSubviews();
    // The content view joins the cell at its first layout. The same check takes it back if it has
    // since been moved to another parent.
    if (contentView_->superview().get() != this)
        addSubview(contentView_);
    contentView_->setFrame(bounds());
}

std::shared_ptr<CollectionView> CollectionView::create(Rect frame,
                                                       std::shared_ptr<CollectionViewLayout> layout) {
    // The layout is set after construction because setCollectionViewLayout() calls
    // shared_from_this(), which throws while no shared_ptr owns the view yet.
    auto view = std::make_shared<CollectionView>(frame);
    view->setCollectionViewLayout(std::move(layout), false);
    return view;
}

CollectionView::CollectionView(Rect frame) : ScrollView(frame) {}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
    requireMainThread("CollectionView", "dataSource");
    // reloadData() just marks the view, so the new data source is not asked for anything inside
    // this call.
    dataSource_ = std::move(dataSource);
    reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    requireMainThread("CollectionView", "delegate");
    delegate_ = std::move(delegate);
    // The scroll view part gets the same delegate, so scrolling is reported to it too. The layout
    // is then invalidated, and whatever it worked out under the former delegate is not kept.
    ScrollView::setDelegate(delegate_.lock());
    if (layout_)
        layout_->invalidateLayout();
    setNeedsLayout();
}

void CollectionView::setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool /*animated*/,
                                             std::function<void(bool)> completion) {
    requireMainThread("CollectionView", "setCollectionViewLayout");
    if (!layout)
        fatal("CollectionView: the layout must not be empty");
    // The former layout lets go of this view before the new one is linked. Setting the same layout
    // again skips this step but still invalidates it, which forces a fresh prepare.
    if (layout_ && layout_ != layout)
        layout_->collectionView_.reset();
    layout_ = std::move(layout);
    layout_->collectionView_ = std::static_pointer_cast<CollectionView>(shared_from_this());
    layout_->invalidateLayout();
    setNeedsLayout();
    completeInLaterTurn(std::move(completion));
}

void CollectionView::registerCell(CellFactory factory, const std::string& reuseIdentifier) {
    requireMainThread("CollectionView", "register");
    cellPool_.registerFactory(reuseIdentifier, std::move(factory));
}

void CollectionView::registerNib(const std::string& nibName, const std::string& reuseIdentifier) {
    // Registration just captures the name. The nib is loaded when the factory runs, so one whose
    // first view is not a collection cell fails at dequeue time.
    registerCell(
        [nibName] {
            auto cell =
                std::dynamic_pointer_cast<CollectionViewCell>(LayoutFactories::firstView(nibName, nullptr));
            if (!cell)
                fatal("Could not load view with type " + nibName);
            return cell;
        },
        reuseIdentifier);
}

void CollectionView::registerSupplementary(SupplementaryFactory factory, const std::string& kind,
                                           const std::string& reuseIdentifier) {
    requireMainThread("CollectionView", "register");
    // Kind and identifier form the key together, so a header and a footer may use the same
    // identifier with different factories.
    supplementaryPool_.registerFactory({kind, reuseIdentifier}, std::move(factory));
}

std::shared_ptr<CollectionViewCell> CollectionView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                                        const IndexPath& indexPath) {
    requireMainThread("CollectionView", "dequeueReusableCell");
    auto dequeued = cellPool_.dequeue(reuseIdentifier);
    if (!dequeued.registered)
        fatal("Could not dequeue a cell with identifier " + reuseIdentifier +
              ": register a class or a factory for the identifier first");
    // A view fresh from the factory may be null and has no identifier yet; a reused one got its
    // identifier here the first time. recycleCell() needs it to return the cell to the right pool.
    if (dequeued.made) {
        if (!dequeued.view)
            fatal("The factory registered for " + reuseIdentifier + " made no cell");
        dequeued.view->reuseIdentifier_ = reuseIdentifier;
    }
    // As on the platform, the cell has its item's frame before the data source fills it.
    if (layout_ && layout_->isPrepared())
        if (auto attributes = layout_->layoutAttributesForItem(indexPath))
            dequeued.view->setFrame(attributes->frame);
    return dequeued.view;
}

std::shared_ptr<CollectionReusableView>
CollectionView::dequeueReusableSupplementaryView(const std::string& kind, const std::string& reuseIdentifier,
                                                 const IndexPath&) {
    requireMainThread("CollectionView", "dequeueReusableSupplementaryView");
    auto dequeued = supplementaryPool_.dequeue({kind, reuseIdentifier});
    if (!dequeued.registered)
        fatal("Could not dequeue a supplementary view of kind " + kind + " with identifier " +
              reuseIdentifier + ": register a class or a factory for the identifier first");
    // The identifier is stamped on new views for the same reason as in dequeueReusableCell(). The
    // index path plays no part in the choice.
    if (dequeued.made) {
        if (!dequeued.view)
            fatal("The factory registered for " + reuseIdentifier + " made no view");
        dequeued.view->reuseIdentifier_ = reuseIdentifier;
    }
    return dequeued.view;
}

void CollectionView::recycleCell(const IndexPath& indexPath, bool tell) {
    // The cell leaves the table before the delegate hears of it, so cellForItem() no longer finds
    // it under this path during the callback. The local pointer keeps it alive until then.
    auto cell = cells_.take(indexPath);
    if (!cell)
        return;
    // A cell without an identifier did not get one from dequeueReusableCell(), and there is no
    // pool to put it in.
    if (!cell->reuseIdentifier().empty())
        cellPool_.enqueue(cell->reuseIdentifier(), cell);
    if (tell)
        if (auto d = delegate())
            d->didEndDisplaying(*this, *cell, indexPath);
}

void CollectionView::recycleSupplementary(const SupplementaryKey& key, bool tell) {
    auto view = supplementaries_.take(key);
    if (!view)
        return;
    // The table is keyed by kind and index path but the pool by kind and identifier, so the view
    // may come back at a different index path.
    if (!view->reuseIdentifier().empty())
        supplementaryPool_.enqueue({key.kind, view->reuseIdentifier()}, view);
    if (tell)
        if (auto d = delegate())
            d->didEndDisplayingSupplementaryView(*this, *view, key.kind, key.indexPath);
}

void CollectionView::reloadData() {
    requireMainThread("CollectionView", "reloadData");
    // Several reloads before the next layout or count query cost one read of the data source,
    // which happens in ensureCounts().
    needsReload_ = true;
    setNeedsLayout();
}

void CollectionView::readCounts() {
    // One entry per section: {3, 5} means two sections of three and five items. Without a data
    // source the list stays empty, which reads as no sections.
    counts_.clear();
    if (auto source = dataSource()) {
        const std::size_t sections = source->numberOfSections(*this);
        for (std::size_t s = 0; s < sections; ++s)
            counts_.push_back(source->numberOfItems(*this, s));
    }
}

void CollectionView::ensureCounts() {
    if (!needsReload_)
        return;
    // The flag is cleared before the work because the delegate and data source calls below may ask
    // this view for its counts. With the flag still set, that question would start the reload
    // again from inside itself.
    needsReload_ = false;
    for (const auto& path : cells_.keys())
        recycleCell(path, true);
    for (const auto& key : supplementaries_.keys())
        recycleSupplementary(key, true);
    // A reload forgets the selection, unlike applyUpdate(), since nothing says where the old items
    // went.
    selected_.clear();
    readCounts();
    if (layout_)
        layout_->invalidateLayout();
}

std::size_t CollectionView::numberOfSections() {
    ensureCounts();
    return counts_.size();
}

std::size_t CollectionView::numberOfItems(std::size_t section) {
    ensureCounts();
    // A section past the end has zero items rather than being an error.
    return section < counts_.size() ? counts_[section] : 0;
}

void CollectionView::recordUpdate(const ListUpdate::Edit& change) {
    requireMainThread("CollectionView", "update");
    // With a batch open, the change waits there for performBatchUpdates() to apply it. Otherwise
    // it is applied at once as an update of one change.
    if (ListUpdate::joinBatch(batch_, change))
        return;
    ensureCounts();
    applyUpdate(ListUpdate::of(change), {});
}

void CollectionView::reloadSections(const std::set<std::size_t>& sections) {
    recordUpdate(ListUpdate::reloading(sections));
}
void CollectionView::reloadItems(const std::vector<IndexPath>& indexPaths) {
    recordUpdate(ListUpdate::reloading(indexPaths));
}
void CollectionView::insertItems(const std::vector<IndexPath>& indexPaths) {
    recordUpdate(ListUpdate::inserting(indexPaths));
}
void CollectionView::deleteItems(const std::vector<IndexPath>& indexPaths) {
    recordUpdate(ListUpdate::deleting(indexPaths));
}
void CollectionView::moveItem(const IndexPath& from, const IndexPath& to) {
    recordUpdate(ListUpdate::moving(from, to));
}
void CollectionView::insertSections(const std::set<std::size_t>& sections) {
    recordUpdate(ListUpdate::inserting(sections));
}
void CollectionView::deleteSections(const std::set<std::size_t>& sections) {
    recordUpdate(ListUpdate::deleting(sections));
}

void CollectionView::performBatchUpdates(const std::function<void()>& updates,
                                         std::function<void(bool)> completion) {
    requireMainThread("CollectionView", "performBatchUpdates");
    if (batch_) {
        // Nested: part of the outer batch.
        if (updates)
            updates();
        // The inner changes are still waiting in the outer batch at this point; just the
        // completion is handed on.
        completeInLaterTurn(std::move(completion));
        return;
    }
    // The counts before the batch: asked now if a reload is pending, before the block changes the model.
    ensureCounts();
    batch_.emplace();
    if (updates)
        updates();
    // The batch is closed before it is applied. A change requested by a callback during
    // applyUpdate() is then handled by itself and does not join a batch that has already been
    // taken.
    ListUpdate update = std::move(*batch_);
    batch_.reset();
    applyUpdate(update, std::move(completion));
}

void CollectionView::applyUpdate(const ListUpdate& update, std::function<void(bool)> completion) {
    // Copied because readCounts() overwrites counts_, and the check needs the counts from both
    // sides of the change.
    const std::vector<std::size_t> before = counts_;
    readCounts();
    update.validate(before, counts_, "items");

    // Cells whose items survive keep their views and content under a new path. After item 1 is
    // deleted, the cell of item 2 becomes that of item 1 without a call to the data source, while
    // the deleted item's cell is recycled.
    cells_.remap([&](const IndexPath& path) { return update.newIndexPath(path); },
                 [&](const IndexPath& path) { recycleCell(path, true); });
    // The selection follows its items in the same way, so a selected item 2 becomes a selected
    // item 1 in that example.
    selected_ = update.newIndexPaths(selected_);
    // Supplementary views are placed anew.
    for (const auto& key : supplementaries_.keys())
        recycleSupplementary(key, true);
    if (layout_)
        layout_->invalidateLayout();
    setNeedsLayout();
    completeInLaterTurn(std::move(completion));
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    return cells_.views();
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    return cells_.keys();
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItem(const IndexPath& indexPath) const {
    return cells_.find(indexPath);
}

std::optional<IndexPath> CollectionView::indexPath(const CollectionViewCell& cell) const {
    return cells_.keyOf(cell);
}

std::optional<IndexPath> CollectionView::indexPathForItem(Point point) {
    ensureCounts();
    if (!layout_)
        return std::nullopt;
    prepareLayout();
    // The layout is asked for a 1 x 1 rectangle at the point and may return neighbours or
    // supplementary views as well, hence the test of category and frame. Where cells overlap, the
    // first one returned wins.
    for (const auto& attributes : layout_->layoutAttributesForElements(Rect{point, Size{1, 1}}))
        if (attributes.representedElementCategory == CollectionElementCategory::cell &&
            attributes.frame.contains(point))
            return attributes.indexPath;
    return std::nullopt;
}

std::shared_ptr<CollectionReusableView> CollectionView::supplementaryView(const std::string& kind,
                                                                          const IndexPath& indexPath) const {
    return supplementaries_.find({kind, indexPath});
}

std::optional<CollectionViewLayoutAttributes>
CollectionView::layoutAttributesForItem(const IndexPath& indexPath) {
    ensureCounts();
    if (!layout_)
        return std::nullopt;
    // The layout is prepared first, so the answer reflects the latest counts and any invalidation.
    prepareLayout();
    return layout_->layoutAttributesForItem(indexPath);
}

void CollectionView::selectItem(const std::optional<IndexPath>& indexPath, bool animated,
                                CollectionViewScrollPosition position) {
    requireMainThread("CollectionView", "selectItem");
    // A missing index path clears the selection in either mode. This runs before the test of
    // allowsSelection, so in single selection the old choice is dropped even when no new one may
    // be made. The delegate is not told here, in contrast to tapItem().
    if (!allowsMultipleSelection || !indexPath) {
        for (const auto& path : selected_)
            if (auto cell = cellForItem(path))
                cell->setSelected(false);
        selected_.clear();
    }
    if (!indexPath || !allowsSelection)
        return;
    selected_.insert(*indexPath);
    if (auto cell = cellForItem(*indexPath))
        cell->setSelected(true);
    if (position != CollectionViewScrollPosition::none)
        scrollToItem(*indexPath, position, animated);
}

void CollectionView::deselectItem(const IndexPath& indexPath, bool) {
    requireMainThread("CollectionView", "deselectItem");
    // The set is the record of what is selected and the cell merely shows it, so this also works
    // for an item scrolled out of sight.
    selected_.erase(indexPath);
    if (auto cell = cellForItem(indexPath))
        cell->setSelected(false);
}

std::vector<IndexPath> CollectionView::indexPathsForSelectedItems() const {
    return {selected_.begin(), selected_.end()};
}

void CollectionView::setBounds(Rect bounds) {
    // Compared before the base class stores the new bounds, as afterwards the two origins could no
    // longer differ. A change of size alone is left to updateVisibleElements().
    const bool moved = bounds.origin != contentOffset();
    ScrollView::setBounds(bounds);
    if (!moved)
        return;
    // View::bounds() is spelled out because the parameter hides the method; it gives the bounds as
    // stored by the call above.
    if (layout_ && layout_->isPrepared() && layout_->shouldInvalidateLayout(View::bounds()))
        layout_->invalidateLayout();
    setNeedsLayout();
}

void CollectionView::prepareLayout() {
    if (!layout_)
        return;
    // Read before prepareIfNeeded(), which clears the stale state. The content size is thus set
    // again after a real prepare and not on every layout pass.
    const bool stale = !layout_->isPrepared();
    layout_->prepareIfNeeded();
    if (stale)
        setContentSize(layout_->collectionViewContentSize());
}

void CollectionView::scrollToItem(const IndexPath& indexPath, CollectionViewScrollPosition position,
                                  bool animated) {
    requireMainThread("CollectionView", "scrollToItem");
    // This also settles a pending reload and prepares the layout, so the content size read below
    // is up to date.
    auto attributes = layoutAttributesForItem(indexPath);
    if (!attributes)
        fatal("Attempted to scroll the collection view to an out-of-bounds item");
    const Rect frame = attributes->frame;
    const Size size = bounds().size;
    const Size content = contentSize();
    const EdgeInsets contentInset = adjustedContentInset();
    Point offset = contentOffset();
    // A position moves one axis and leaves the other where it is. For bottom, an item ending at y
    // = 900 in a view 600 high with a bottom inset of 20 gives an offset of 320.
    switch (position) {
    case CollectionViewScrollPosition::none:
        break;
    case CollectionViewScrollPosition::left:
        offset.x = frame.minX() - contentInset.left;
        break;
    case CollectionViewScrollPosition::centeredHorizontally:
        offset.x = frame.midX() - size.width / 2;
        break;
    case CollectionViewScrollPosition::right:
        offset.x = frame.maxX() - size.width + contentInset.right;
        break;
    case CollectionViewScrollPosition::top:
        offset.y = frame.minY() - contentInset.top;
        break;
    case CollectionViewScrollPosition::centeredVertically:
        offset.y = frame.midY() - size.height / 2;
        break;
    case CollectionViewScrollPosition::bottom:
        offset.y = frame.maxY() - size.height + contentInset.bottom;
        break;
    }
    // The offset stays within the content, insets included.
    offset.x = std::max(
        -contentInset.left,
        std::min(offset.x, std::max(-contentInset.left, content.width + contentInset.right - size.width)));
    // With content 1000 high, a view of 600 and insets of 0 above and 20 below, y stays between 0
    // and 420. For content shorter than the view the inner maximum lifts the upper limit to the
    // lower one, so the content rests at its top edge.
    offset.y = std::max(
        -contentInset.top,
        std::min(offset.y, std::max(-contentInset.top, content.height + contentInset.bottom - size.height)));
    setContentOffset(offset, animated);
}

// Plays a whole tap: recognisers, highlight, unhighlight, then selection, with the delegate able
// to stop it before the highlight and before the selection. False means that something lies in
// front of the item. True covers taps that select nothing too, such as those a recogniser takes or
// the delegate declines.
bool CollectionView::tapItem(const IndexPath& indexPath) {
    requireMainThread("CollectionView", "tapItem");
    // The callbacks below may drop the last outside reference to this view; this one keeps it
    // alive until the method returns.
    auto keep = shared_from_this();
    // The finger lands on the item's cell where it is on the screen.
    if (auto cell = cellForItem(indexPath); cell ? cell->isBehind() : isBehind())
        return false;
    auto d = delegate();
    if (!allowsSelection)
        return true;
    // The finger lands on the item: tap recognisers above it see the touch first.
    if (auto attributes = layoutAttributesForItem(indexPath);
        attributes && deliverTapToRecognizers(keep, {attributes->frame.midX(), attributes->frame.midY()}))
        return true;
    if (d && !d->shouldHighlightItem(*this, indexPath))
        return true;
    if (auto cell = cellForItem(indexPath))
        cell->setHighlighted(true);
    if (d)
        d->didHighlightItem(*this, indexPath);
    // The cell is looked up again because the delegate may have reloaded or changed items in the
    // call between, leaving another cell or none at this path.
    if (auto cell = cellForItem(indexPath))
        cell->setHighlighted(false);
    if (d)
        d->didUnhighlightItem(*this, indexPath);
    if (d && !d->shouldSelectItem(*this, indexPath))
        return true;
    if (!allowsMultipleSelection) {
        // A copy is walked because deselectItem() erases from selected_. The tapped path is
        // skipped, so tapping the item already selected keeps it selected and reports
        // didSelectItem() again.
        auto previous = selected_;
        for (const auto& path : previous)
            if (path != indexPath) {
                deselectItem(path, false);
                if (d)
                    d->didDeselectItem(*this, path);
            }
    } else if (selected_.count(indexPath)) {
        // In multiple selection a second tap turns the item off. The delegate's shouldSelectItem()
        // has been asked by then, so it can block this as well.
        deselectItem(indexPath, false);
        if (d)
            d->didDeselectItem(*this, indexPath);
        return true;
    }
    selected_.insert(indexPath);
    if (auto cell = cellForItem(indexPath))
        cell->setSelected(true);
    if (d)
        d->didSelectItem(*this, indexPath);
    return true;
}

Point CollectionView::restingOffset(Point proposed, Point velocity) const {
    // The layout may move the resting point first, for example to line up with an item; the scroll
    // view then has the last word on the result.
    const Point target = layout_ ? layout_->targetContentOffset(proposed, velocity) : proposed;
    return ScrollView::restingOffset(target, velocity);
}

void CollectionView::layoutSubviews() {
    View::layoutSubviews();
    updateVisibleElements();
}

void CollectionView::updateVisibleElements() {
    auto keep = shared_from_this();
    ensureCounts();
    if (!layout_)
        return;
    const Rect bounds = visibleRect();
    // Changes of origin were dealt with in setBounds(), so just a new size is put to the layout
    // here. It must come before prepareLayout(), or the attributes used below would still belong
    // to the old size.
    if (bounds.size != lastBounds_.size && layout_->isPrepared() && layout_->shouldInvalidateLayout(bounds))
        layout_->invalidateLayout();
    lastBounds_ = bounds;
    prepareLayout();

    // A layout may return hidden elements or ones outside the rectangle, which are dropped. Cells
    // past the counts go too: with counts_ of {3}, attributes for item 3 are ignored, so the data
    // source is not asked for an item it did not report.
    std::vector<CollectionViewLayoutAttributes> shown;
    for (auto& a : layout_->layoutAttributesForElements(bounds))
        if (!a.isHidden && a.frame.intersects(bounds) &&
            (a.representedElementCategory != CollectionElementCategory::cell ||
             (a.indexPath.section < counts_.size() && a.indexPath.item < counts_[a.indexPath.section])))
            shown.push_back(std::move(a));

    std::set<IndexPath> cellPaths;
    std::set<SupplementaryKey> keys;
    for (const auto& a : shown) {
        if (a.representedElementCategory == CollectionElementCategory::cell)
            cellPaths.insert(a.indexPath);
        else if (a.representedElementCategory == CollectionElementCategory::supplementaryView)
            keys.insert({a.representedElementKind, a.indexPath});
    }
    // What left the rectangle is recycled before anything new is fetched, so a cell scrolled out
    // at the top can be dequeued for the row entering at the bottom in the same pass.
    for (const auto& path : cells_.keysNotIn(cellPaths))
        recycleCell(path, true);
    for (const auto& key : supplementaries_.keysNotIn(keys))
        recycleSupplementary(key, true);

    auto source = dataSource();
    for (const auto& a : shown) {
        if (a.representedElementCategory == CollectionElementCategory::cell) {
            // A cell already shown gets its new frame and attributes but keeps its content, and
            // the data source is not asked for it again.
            if (auto shownCell = cells_.find(a.indexPath)) {
                shownCell->setFrame(a.frame);
                shownCell->apply(a);
                continue;
            }
            if (!source)
                continue;
            auto cell = source->cellForItem(*this, a.indexPath);
            if (!cell) {
                std::ostringstream os;
                os << "The collection view's data source returned no cell for the item at " << a.indexPath;
                fatal(os.str());
            }
            cell->setFrame(a.frame);
            cell->apply(a);
            // Set after the data source returns the cell, since a reused one may still look
            // selected from its former item.
            cell->setSelected(selected_.count(a.indexPath) > 0);
            // The cell is entered in the table and added as a subview before willDisplay(), so the
            // delegate can already find it through cellForItem().
            cells_.insert(a.indexPath, cell);
            addSubview(cell);
            if (auto d = delegate())
                d->willDisplay(*this, *cell, a.indexPath);
        } else if (a.representedElementCategory == CollectionElementCategory::supplementaryView) {
            const SupplementaryKey key{a.representedElementKind, a.indexPath};
            if (auto shownView = supplementaries_.find(key)) {
                shownView->setFrame(a.frame);
                shownView->apply(a);
                continue;
            }
            if (!source)
                continue;
            auto view = source->viewForSupplementaryElement(*this, key.kind, key.indexPath);
            // The data source may decline a supplementary view, whereas a missing cell is fatal.
            // Nothing is recorded for it, so the question is asked again on the next pass.
            if (!view)
                continue;
            view->setFrame(a.frame);
            view->apply(a);
            supplementaries_.insert(key, view);
            addSubview(view);
            if (auto d = delegate())
                d->willDisplaySupplementaryView(*this, *view, key.kind, key.indexPath);
        }
    }
}

} // namespace platform::ui
