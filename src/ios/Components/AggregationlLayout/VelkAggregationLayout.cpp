/*
 * Shows each table section as a rail: a table cell holding a collection view that scrolls on its
 * own. The section number is kept in the collection view's tag, and the data source reads it back
 * to find the rail's items. Because table cells are reused, scroll positions are kept per section
 * outside the cells, saved when a rail leaves the screen and put back when one is shown. Around a
 * reload, offsets are first taken from the visible rails, and a pending flag then blocks further
 * saving until the first cell of the new page is displayed.
 */
#include "src/ios/Components/AggregationlLayout/VelkAggregationLayout.hpp"

#include <algorithm>

#include "platform/ui/LayoutFactories.hpp"
#include "src/ios/Components/PosterView/PosterView.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"

namespace tovix {

using platform::ui::CollectionViewFlowLayout;

// The collection view starts with an empty frame, since the constraints added by the common setup
// give it its size.
VelkAggregationTableCell::VelkAggregationTableCell(CellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)),
      collectionView(platform::ui::CollectionView::create(platform::ui::Rect{},
                                                          std::make_shared<CollectionViewFlowLayout>())) {
    configureCommonInit();
}

const std::string& VelkAggregationTableCell::reuseIdentifier() {
    static const std::string identifier = platform::ui::simpleTypeName<VelkAggregationTableCell>() + "_Id";
    return identifier;
}

void VelkAggregationTableCell::configureCommonInit() {
    setBackgroundColor(platform::ui::Color::clear());
    selectionStyle = platform::ui::TableViewCellSelectionStyle::none;
    collectionView->setBackgroundColor(platform::ui::Color::clear());
    contentView()->addSubview(collectionView);
    // The height of 100 is a placeholder until setDimensions supplies the real one. Priority 999
    // sits just below required, so a height imposed by the table can win without an
    // unsatisfiable-constraints conflict.
    collectionView->makeConstraints([this](platform::ui::ConstraintMaker& m) {
        m.edges().equalToSuperview();
        collectionViewHeightConstraint_ = m.height().equalTo(100).priority(999).constraint();
    });
    setShouldGroupAccessibilityChildren(false);
    // Makes the collection view the cell's one accessibility element, so the reader goes to the
    // cards and does not stop on the row.
    setAccessibilityElements(std::vector<std::shared_ptr<platform::ui::AccessibilityElement>>{collectionView});
}

// The tag has to be set before reloadData, because the data source uses it to choose the rail; in
// the other order a reused cell could load the previous section's items.
void VelkAggregationTableCell::finishDataSourceChange(std::size_t section) {
    collectionView->setTag(static_cast<long>(section));
    // Looks like a no-op, but as in UIKit, setting the current offset without animation stops a
    // scroll that is still running, so it does not carry over into the new content.
    collectionView->setContentOffset(collectionView->contentOffset(), false);
    collectionView->reloadData();
}

double VelkAggregationTableCell::collectionViewOffset() const { return collectionView->contentOffset().x; }

void VelkAggregationTableCell::setCollectionViewOffset(double offset) {
    // Only x changes; y is passed through, as the stored offsets are horizontal.
    collectionView->setContentOffset({offset, collectionView->contentOffset().y}, false);
}

double VelkAggregationTableCell::collectionViewHeight() const {
    // Gives zero while the constraint has not been created or has no layout constraint behind it
    // yet, which also keeps front() off an empty list.
    if (!collectionViewHeightConstraint_ || collectionViewHeightConstraint_->layoutConstraints().empty())
        return 0;
    return collectionViewHeightConstraint_->layoutConstraints().front()->constant();
}

void VelkAggregationTableCell::setCollectionViewHeight(double height) {
    if (collectionViewHeightConstraint_)
        collectionViewHeightConstraint_->updateOffset(height);
}

std::size_t
VelkAggregationCollectionDataSourceDelegate::railSection(const platform::ui::CollectionView& collectionView) {
    auto tag = collectionView.tag();
    // A negative tag would become a huge index when converted to unsigned, so it is read as
    // section 0.
    return tag < 0 ? 0 : static_cast<std::size_t>(tag);
}

std::size_t
VelkAggregationCollectionDataSourceDelegate::numberOfItems(platform::ui::CollectionView& collectionView,
                                                           std::size_t) {
    // The section argument is ignored because it counts inside the collection view, while the rail
    // is identified by the tag.
    return railItems(railSection(collectionView)).count();
}

std::shared_ptr<platform::ui::CollectionViewCell>
VelkAggregationCollectionDataSourceDelegate::cellForItem(platform::ui::CollectionView& collectionView,
                                                         const platform::ui::IndexPath& indexPath) {
    const auto section = railSection(collectionView);
    // Two positions are in play: indexPath locates the card within the rail, and section tells
    // which rail of the table it belongs to.
    return railItems(section).dequeueItem(collectionView, indexPath, section);
}

void VelkAggregationLayout::configureAggregationCell(VelkAggregationTableCell& cell,
                                                     const VelkAggregationDimensions& dimensions,
                                                     std::optional<double> collectionViewHeight) {
    cell.setDimensions(dimensions, collectionViewHeight);
}

void VelkAggregationTableCell::setDimensions(const VelkAggregationDimensions& dimensions,
                                             std::optional<double> height) {
    auto& collection = *collectionView;
    // With any other kind of layout the geometry is skipped, but the cell classes and the height
    // below are still set.
    if (auto flow = std::dynamic_pointer_cast<CollectionViewFlowLayout>(collection.collectionViewLayout())) {
        flow->itemSize = dimensions.itemCGSize();
        flow->scrollDirection = dimensions.isHorizontalScroll ? platform::ui::ScrollDirection::horizontal
                                                              : platform::ui::ScrollDirection::vertical;
        flow->minimumLineSpacing = dimensions.lineSpacing;
        // The insets run top, left, bottom, right, so the one horizontal margin serves both sides.
        flow->sectionInset = platform::ui::EdgeInsets{dimensions.topMargin, dimensions.horzontalMargin,
                                                      dimensions.bottomMargin, dimensions.horzontalMargin};
    }
    // All three card classes are registered here because a rail may mix them, and a class must be
    // registered before the data source dequeues it.
    collection.registerClass<VelkCardCollectionCell>(VelkCardCollectionCell::reuseIdentifier());
    collection.registerClass<ViewAllCollectionCell>(ViewAllCollectionCell::reuseIdentifier());
    collection.registerClass<PosterCollectionCell>(PosterCollectionCell::reuseIdentifier());
    // An explicit height wins; without one, a 120 by 180 card gives a rail height of 180.
    setCollectionViewHeight(height.value_or(dimensions.itemSize.h));
}

void VelkAggregationTableCell::configure(const Value& value) {
    setDimensions(value.dimensions, value.height);
    setElementKey(value.key);
    if (value.background)
        collectionView->setBackgroundColor(*value.background);
    if (value.accessibility)
        value.accessibility->applyTo(*this);
}

void VelkAggregationLayout::aggregationTableView(platform::ui::TableView&, platform::ui::TableViewCell& cell,
                                                 const platform::ui::IndexPath& indexPath) {
    // Cleared before the rail check, so any displayed cell ends the pending state, including one
    // that is not a rail.
    reloadPending_ = false;
    auto rail = dynamic_cast<VelkAggregationTableCell*>(&cell);
    auto object = collectionViewDataSourceDelegate();
    if (!rail || !object)
        return;
    // Must come before the offset is restored, because the content width used for clamping has to
    // be that of this section's items.
    rail->setCollectionViewDataSourceDelegate(object, indexPath.section);
    auto found = storedOffsets_.find(static_cast<std::int64_t>(indexPath.section));
    double offset = found == storedOffsets_.end() ? 0 : found->second;
    if (offset != 0) {
        // Keep the offset within this rail's content (another rail may have left it there).
        rail->collectionView->layoutIfNeeded();
        // With 1200 of content in a 400 wide view the limit is 800, so a stored 1000 becomes 800.
        // Content narrower than the view gives a negative limit, which is raised to zero because
        // std::clamp needs its lower bound not to exceed the upper.
        double widest = rail->collectionView->contentSize().width - rail->collectionView->bounds().size.width;
        offset = std::clamp(offset, 0.0, std::max(0.0, widest));
    }
    // Zero is written as well, since a reused cell may still stand where its previous rail was
    // scrolled to.
    rail->setCollectionViewOffset(offset);
}

void VelkAggregationLayout::aggregationTableViewDidEndDisplaying(platform::ui::TableView&,
                                                                 platform::ui::TableViewCell& cell,
                                                                 const platform::ui::IndexPath& indexPath) {
    // While a reload is pending, the cells leaving the screen belong to the old page, and saving
    // them would put back offsets that retainStoredOffsets has dropped.
    if (reloadPending_)
        return;
    if (auto rail = dynamic_cast<VelkAggregationTableCell*>(&cell))
        storedOffsets_[static_cast<std::int64_t>(indexPath.section)] = rail->collectionViewOffset();
}

// Call this before the table reloads. Visible rails have not ended displaying, so their current
// positions are not in the map yet; rails scrolled away earlier were saved when they left.
void VelkAggregationLayout::takeOffsetsBeforeReload(const platform::ui::TableView& tableView) {
    if (reloadPending_)
        return; // the rails on screen are still those of the page before the last rebuild
    for (const auto& cell : tableView.visibleCells())
        if (auto rail = std::dynamic_pointer_cast<VelkAggregationTableCell>(cell))
            if (auto path = tableView.indexPath(*cell))
                storedOffsets_[static_cast<std::int64_t>(path->section)] = rail->collectionViewOffset();
    reloadPending_ = true;
}

void VelkAggregationLayout::retainStoredOffsets(const std::vector<AggregationViewSection>& before,
                                                const std::vector<AggregationViewSection>& after) {
    // An offset survives only if its index exists in both pages and the section there is equal.
    // Going from three sections to two drops the entry for index 2, and a rail that moves to
    // another index loses its position, because sections are compared by index.
    std::erase_if(storedOffsets_, [&](const auto& entry) {
        auto s = entry.first;
        if (s < 0 || static_cast<std::size_t>(s) >= before.size() || static_cast<std::size_t>(s) >= after.size())
            return true;
        return !(before[static_cast<std::size_t>(s)] == after[static_cast<std::size_t>(s)]);
    });
}

} // namespace tovix
