#pragma once
// The collection view: cells and supplementary views placed by a layout, asked of the data
// source lazily and really reused.
//
// Guarantees (main thread only):
// - reloadData() only marks the view; the data source is asked for its counts at the next
//   layout pass, and for cells only for the items whose layout frame meets the visible
//   window (the bounds at the content offset). Off screen an item has no cell.
// - A cell that leaves the window goes to the reuse pool of its identifier; dequeue hands
//   the same object back after prepareForReuse(). Content the app does not reset stays.
// - Batch updates are checked against the data source's counts before and after; an
//   invalid one is a fatal error. Cells of items that survive an update keep their cell.
// - Update completions run in a later main-queue turn.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CollectionViewLayout.hpp"
#include "platform/ui/IndexPath.hpp"
#include "platform/ui/ListUpdate.hpp"
#include "platform/ui/ReusePool.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

class CollectionView;

// A cell or supplementary view a collection view reuses.
class CollectionReusableView : public View {
public:
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Runs when the view comes out of the reuse pool, before the data source sees it.
    virtual void prepareForReuse() {}
    virtual void apply(const CollectionViewLayoutAttributes&) {}

private:
    friend class CollectionView;
    std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
public:
    CollectionViewCell();
    // Where the app puts the cell's content; fills the cell.
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    std::shared_ptr<View> backgroundView;
    std::shared_ptr<View> selectedBackgroundView;

    void layoutSubviews() override;

private:
    std::shared_ptr<View> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual std::size_t numberOfSections(CollectionView&) { return 1; }
    virtual std::size_t numberOfItems(CollectionView&, std::size_t section) = 0;
    virtual std::shared_ptr<CollectionViewCell> cellForItem(CollectionView&, const IndexPath&) = 0;
    // Asked for each supplementary element the layout places on screen.
    virtual std::shared_ptr<CollectionReusableView>
    viewForSupplementaryElement(CollectionView&, const std::string& /*kind*/, const IndexPath&) {
        return nullptr;
    }
};

// The collection's delegate is its scroll view's delegate too.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual void willDisplay(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    virtual void didEndDisplaying(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    virtual void willDisplaySupplementaryView(CollectionView&, CollectionReusableView&,
                                              const std::string& /*kind*/, const IndexPath&) {}
    virtual void didEndDisplayingSupplementaryView(CollectionView&, CollectionReusableView&,
                                                   const std::string& /*kind*/, const IndexPath&) {}
    virtual bool shouldHighlightItem(CollectionView&, const IndexPath&) { return true; }
    virtual void didHighlightItem(CollectionView&, const IndexPath&) {}
    virtual void didUnhighlightItem(CollectionView&, const IndexPath&) {}
    virtual bool shouldSelectItem(CollectionView&, const IndexPath&) { return true; }
    virtual void didSelectItem(CollectionView&, const IndexPath&) {}
    virtual void didDeselectItem(CollectionView&, const IndexPath&) {}
};

enum class CollectionViewScrollPosition {
    none,
    top,
    centeredVertically,
    bottom,
    left,
    centeredHorizontally,
    right,
};

class CollectionView : public ScrollView {
public:
    static const std::string elementKindSectionHeader;
    static const std::string elementKindSectionFooter;

    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    using SupplementaryFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

    static std::shared_ptr<CollectionView> create(Rect frame, std::shared_ptr<CollectionViewLayout> layout);
    // Use create(): the layout needs the shared view.
    explicit CollectionView(Rect frame);

    // Data source and delegate, held weakly (the delegate is the scroll view's delegate too).
    // Setting the data source schedules a reload.
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    // The new layout places every element at the next layout pass; completion in a later turn.
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout, bool animated,
                                 std::function<void(bool)> completion = {});

    // Registration by class or factory under a reuse identifier (the last one wins).
    template <class Cell> void registerClass(const std::string& reuseIdentifier) {
        registerCell([] { return std::make_shared<Cell>(); }, reuseIdentifier);
    }
    void registerCell(CellFactory factory, const std::string& reuseIdentifier);
    // A cell from the layout-file factory registered under `nibName`.
    void registerNib(const std::string& nibName, const std::string& reuseIdentifier);
    template <class Supplementary>
    void registerClass(const std::string& kind, const std::string& reuseIdentifier) {
        registerSupplementary([] { return std::make_shared<Supplementary>(); }, kind, reuseIdentifier);
    }
    void registerSupplementary(SupplementaryFactory factory, const std::string& /*kind*/,
                               const std::string& reuseIdentifier);

    // A cell out of the reuse pool (after prepareForReuse) or a new one; an unregistered
    // identifier is a fatal error.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                            const IndexPath& indexPath);
    std::shared_ptr<CollectionReusableView>
    dequeueReusableSupplementaryView(const std::string& /*kind*/, const std::string& reuseIdentifier,
                                     const IndexPath& indexPath);
    template <class Cell>
    std::shared_ptr<Cell> dequeueReusableCell(const std::string& reuseIdentifier,
                                              const IndexPath& indexPath) {
        return std::dynamic_pointer_cast<Cell>(dequeueReusableCell(reuseIdentifier, indexPath));
    }

    void reloadData();
    void reloadSections(const std::set<std::size_t>& sections);
    void reloadItems(const std::vector<IndexPath>& indexPaths);
    void insertItems(const std::vector<IndexPath>& indexPaths);
    void deleteItems(const std::vector<IndexPath>& indexPaths);
    void moveItem(const IndexPath& from, const IndexPath& to);
    void insertSections(const std::set<std::size_t>& sections);
    void deleteSections(const std::set<std::size_t>& sections);
    // The updates made inside `updates` are checked together at its end.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

    // The counts as the view knows them (asked at the last reload or update).
    std::size_t numberOfSections();
    std::size_t numberOfItems(std::size_t section);

    // Displayed elements, as of the last layout pass.
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::shared_ptr<CollectionViewCell> cellForItem(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPath(const CollectionViewCell& cell) const;
    // The item whose frame holds the point (content coordinates).
    std::optional<IndexPath> indexPathForItem(Point point);
    std::shared_ptr<CollectionReusableView> supplementaryView(const std::string& /*kind*/,
                                                              const IndexPath& indexPath) const;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath);

    // Selection. The programmatic forms tell the delegate nothing.
    bool allowsSelection = true;
    bool allowsMultipleSelection = false;
    void selectItem(const std::optional<IndexPath>& indexPath, bool animated,
                    CollectionViewScrollPosition position);
    void deselectItem(const IndexPath& indexPath, bool animated);
    std::vector<IndexPath> indexPathsForSelectedItems() const;

    // Scrolling: the content size follows the layout whenever it is prepared.
    // A moved window (a new offset) lays the cells out again at the next pass.
    void setBounds(Rect bounds) override;
    // The window the cells are laid out for: the bounds at the content offset.
    Rect visibleRect() const { return bounds(); }
    void scrollToItem(const IndexPath& indexPath, CollectionViewScrollPosition position, bool animated);

    // Viewer actions, for the shell and the tests.
    // A tap on an item: first the tap recognisers of this view and its ancestors (one that
    // recognises it and cancels touches ends the tap there), then highlight, selection and the
    // delegate's callbacks in the platform's order. False when the tap does not reach the list
    // (something is presented over it).
    bool tapItem(const IndexPath& indexPath);

    void layoutSubviews() override;

protected:
    // After a drag the layout chooses where the content rests (targetContentOffset), then the
    // scroll view keeps it in range; the delegate may still change it.
    Point restingOffset(Point proposed, Point velocity) const override;
    // Places the cells for the current offset now (the layout pass does it otherwise).
    void updateVisibleElements();

private:
    struct SupplementaryKey {
        std::string kind;
        IndexPath indexPath;
        auto operator<=>(const SupplementaryKey&) const = default;
    };
    void readCounts();
    void prepareLayout();
    void ensureCounts();
    void recycleCell(const IndexPath& indexPath, bool tell);
    void recycleSupplementary(const SupplementaryKey& key, bool tell);
    void applyUpdate(const ListUpdate& update, std::function<void(bool)> completion);
    void recordUpdate(const ListUpdate::Edit& change);

    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    std::shared_ptr<CollectionViewLayout> layout_;
    ReusePool<std::string, CollectionViewCell> cellPool_;
    ReusePool<std::pair<std::string, std::string>, CollectionReusableView> supplementaryPool_;
    ShownViews<IndexPath, CollectionViewCell> cells_;
    ShownViews<SupplementaryKey, CollectionReusableView> supplementaries_;
    std::set<IndexPath> selected_;
    std::vector<std::size_t> counts_;
    bool needsReload_ = true;
    std::optional<ListUpdate> batch_;
    Rect lastBounds_{};
};

} // namespace platform::ui
