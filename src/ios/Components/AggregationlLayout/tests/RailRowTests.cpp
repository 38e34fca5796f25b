// The rail row cell and the rail layout's offsets.
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"

#include "platform/ui/FlowLayout.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationLayout.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationTableCell.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;
using platform::ui::CollectionView;
using platform::ui::CollectionViewCell;

// Twenty 100-wide cells in every rail.
class Rails : public VelkAggregationCollectionDataSourceDelegate {
public:
    // The section is ignored, so a test may pick any row or section number and still get a full,
    // scrollable rail.
    platform::ui::ListSection railItems(std::size_t) const override {
        return platform::ui::ListSection::configuredBy(VelkCardCollectionCell::reuseIdentifier(), "card", 20,
                                                       [](platform::ui::View&, std::size_t) { return true; });
    }
};

class Screen : public VelkAggregationLayout {
public:
    // The layout does not keep its data source alive. The fixture's rails member does; once that
    // owner is gone, lock() gives null, the same as when none was set.
    std::weak_ptr<VelkAggregationCollectionDataSourceDelegate> rails;
    std::shared_ptr<VelkAggregationCollectionDataSourceDelegate> collectionViewDataSourceDelegate() const override {
        return rails.lock();
    }
    void setCollectionViewDataSourceDelegate(std::weak_ptr<VelkAggregationCollectionDataSourceDelegate> r) override {
        rails = std::move(r);
    }
};

class RailRow : public AggregationTest {
protected:
    // A new cell object on each call, so two calls stand for two table cells. The frame supplies
    // the 375 width that scrolling is measured against, and the dimensions are applied before a
    // test shows the row.
    std::shared_ptr<VelkAggregationTableCell> row() {
        auto cell = std::make_shared<VelkAggregationTableCell>();
        cell->setFrame({0, 0, 375, 200});
        screen.configureAggregationCell(*cell, VelkAggregationDimensions{{100, 150}, 24, 0, 24, 8, true});
        return cell;
    }
    platform::ui::TableView& table() { return *table_; }
    std::shared_ptr<platform::ui::TableView> table_ = platform::ui::TableView::create(platform::ui::Rect{0, 0, 375, 600});
    std::shared_ptr<Rails> rails = std::make_shared<Rails>();
    // Its data source stays unset until a test sets one; one test below relies on that.
    Screen screen;
};

TEST_F(RailRow, NewCellIsSetUpOnce) {
    VelkAggregationTableCell cell;
    EXPECT_EQ(VelkAggregationTableCell::reuseIdentifier(), "VelkAggregationTableCell_Id");
    // The height before any dimensions are applied; configuring replaces it.
    EXPECT_EQ(cell.collectionViewHeight(), 100);
    EXPECT_EQ(cell.selectionStyle, platform::ui::TableViewCellSelectionStyle::none);
    EXPECT_EQ(cell.backgroundColor(), platform::ui::Color::clear());
    EXPECT_EQ(cell.collectionView->superview(), cell.contentView());
    ASSERT_TRUE(cell.collectionViewHeightConstraint());
    // One below the required priority of 1000, so a required constraint that disagrees with this
    // height wins without a conflict.
    EXPECT_EQ(cell.collectionViewHeightConstraint()->layoutConstraints().front()->priority(), 999);
    EXPECT_FALSE(cell.shouldGroupAccessibilityChildren());
    ASSERT_TRUE(cell.accessibilityElements());
    EXPECT_EQ(cell.accessibilityElements()->size(), 1u);
}

TEST_F(RailRow, ConfigureAppliesTheDimensions) {
    auto cell = row();
    auto flow = std::dynamic_pointer_cast<platform::ui::CollectionViewFlowLayout>(cell->collectionView->collectionViewLayout());
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->itemSize, (platform::ui::Size{100, 150}));
    EXPECT_EQ(flow->scrollDirection, platform::ui::ScrollDirection::horizontal);
    EXPECT_EQ(flow->minimumLineSpacing, 8);
    // Insets run top, left, bottom, right: the side margin of 24 is used twice, with top 0 and
    // bottom 24 around it.
    EXPECT_EQ(flow->sectionInset, (platform::ui::EdgeInsets{0, 24, 24, 24}));
    EXPECT_EQ(cell->collectionViewHeight(), 150) << "the card height when no height is given";
    // The second call reuses the cell, and the checks go through the flow pointer taken earlier,
    // so reconfiguring has to change the existing layout object and not swap in a new one.
    screen.configureAggregationCell(*cell, VelkAggregationDimensions{{100, 150}, 24, 0, 24, 8, false}, 480);
    EXPECT_EQ(flow->scrollDirection, platform::ui::ScrollDirection::vertical);
    EXPECT_EQ(cell->collectionViewHeight(), 480);
}

TEST_F(RailRow, ShownRowGetsDataSourceTagAndStoredOffset) {
    screen.setCollectionViewDataSourceDelegate(rails);
    auto cell = row();
    screen.aggregationTableView(table(), *cell, platform::ui::IndexPath::forRow(0, 3));
    // The tag carries the section number, which is also the key under which the offset is stored.
    EXPECT_EQ(cell->collectionView->tag(), 3);
    EXPECT_EQ(cell->collectionView->dataSource(), rails);
    EXPECT_EQ(cell->collectionViewOffset(), 0) << "first showing starts at 0";
    cell->setCollectionViewOffset(340);
    // Scrolling alone stores nothing; the offset is saved when the row leaves the screen.
    screen.aggregationTableViewDidEndDisplaying(table(), *cell, platform::ui::IndexPath::forRow(0, 3));
    EXPECT_EQ(screen.storedOffsets().at(3), 340);
    auto other = row();
    screen.aggregationTableView(table(), *other, platform::ui::IndexPath::forRow(0, 3));
    // The new cell has never scrolled, so 340 can only come from the stored offsets. It lies
    // within the rail's range and is not cut down.
    EXPECT_EQ(other->collectionViewOffset(), 340) << "another cell object hosts the same rail at the same place";
}

TEST_F(RailRow, StoredOffsetIsKeptWithinTheRail) {
    screen.setCollectionViewDataSourceDelegate(rails);
    // Far past the end, as can happen when a rail has become shorter since its offset was stored.
    screen.setStoredOffsets({{2, 99999}});
    auto cell = row();
    screen.aggregationTableView(table(), *cell, platform::ui::IndexPath::forRow(0, 2));
    // Twenty cards, 19 gaps and two side insets make 2000 + 152 + 48 = 2200. With a view as wide
    // as the row, the furthest offset is 2200 - 375 = 1825.
    double widest = cell->collectionView->contentSize().width - cell->collectionView->bounds().size.width;
    // Guards the next check: if the content had not been laid out, the limit would not be positive
    // and the comparison would prove little.
    EXPECT_GT(widest, 0);
    EXPECT_EQ(cell->collectionViewOffset(), widest);
}

TEST_F(RailRow, WithoutDataSourceOnlyTheOffsetIsStored) {
    auto cell = row();
    screen.aggregationTableView(table(), *cell, platform::ui::IndexPath::forRow(0, 1));
    EXPECT_FALSE(cell->collectionView->dataSource());
    cell->setCollectionViewOffset(50);
    screen.aggregationTableViewDidEndDisplaying(table(), *cell, platform::ui::IndexPath::forRow(0, 1));
    EXPECT_EQ(screen.storedOffsets().at(1), 50);
    // A plain table cell has no rail to read an offset from, so no entry may be made for its
    // section.
    platform::ui::TableViewCell plain;
    screen.aggregationTableViewDidEndDisplaying(table(), plain, platform::ui::IndexPath::forRow(0, 4));
    EXPECT_FALSE(screen.storedOffsets().contains(4)) << "rows that are not rails are ignored";
}

TEST_F(RailRow, RebuildKeepsOffsetsOnlyOfTheSameSection) {
    using S = AggregationViewSection;
    // One offset for each of the three old sections, with distinct values so that a moved entry
    // would be noticed.
    screen.setStoredOffsets({{0, 10}, {1, 20}, {2, 30}});
    std::vector<AggregationViewSection> before{rail(collection("A", {}, "a")), rail(collection("B", {}, "b")),
                                               rail(collection("C", {}, "c"))};
    // A stays at 0, the alert takes index 1, and B moves from 1 to 2, where C was.
    std::vector<AggregationViewSection> after{rail(collection("A", {}, "a")), S::productAlert(alert("x")),
                                              rail(collection("B", {}, "b"))};
    screen.retainStoredOffsets(before, after);
    // An offset survives only if the same section is still at its index. B's 20 does not follow it
    // to index 2, and C's 30 is dropped so that B does not open at C's place.
    EXPECT_EQ(screen.storedOffsets(), (std::map<std::int64_t, double>{{0, 10}}));
}

} // namespace
