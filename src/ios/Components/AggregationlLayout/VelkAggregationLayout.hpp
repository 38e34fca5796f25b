#pragma once
// The face of every screen whose table holds rail rows: one data source and delegate for all
// its rails, the set-up of a rail row from its dimensions, and the screen's memory of each
// rail's horizontal offset by table section (rows are reused while the page scrolls).
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationDimensions.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationTableCell.hpp"
#include "src/ios/Screens/Aggregation/AggregationViewSection.hpp"

namespace tovix {

// Both a collection data source and its (flow-layout) delegate. As a data source it answers
// every rail from the rail's one section on the list data source (the collection's tag is the
// rail's table section): counts, dequeue and a loud stop on a cell of the wrong type.
class VelkAggregationCollectionDataSourceDelegate : public platform::ui::CollectionViewDataSource,
                                                    public platform::ui::CollectionViewDelegateFlowLayout {
public:
    // The items of the rail in table section `section`.
    virtual platform::ui::ListSection railItems(std::size_t section) const = 0;

    std::size_t numberOfSections(platform::ui::CollectionView&) override { return 1; }
    std::size_t numberOfItems(platform::ui::CollectionView& collectionView, std::size_t) override;
    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItem(platform::ui::CollectionView& collectionView,
                const platform::ui::IndexPath& indexPath) override;

    // The rail's table section: the collection's tag (0 for a negative one).
    static std::size_t railSection(const platform::ui::CollectionView& collectionView);
};

class VelkAggregationLayout {
public:
    virtual ~VelkAggregationLayout() = default;

    virtual std::shared_ptr<VelkAggregationCollectionDataSourceDelegate> collectionViewDataSourceDelegate() const = 0;
    virtual void setCollectionViewDataSourceDelegate(std::weak_ptr<VelkAggregationCollectionDataSourceDelegate>) = 0;

    // Offsets by table section; empty until a rail leaves the screen; lives with the adopter.
    const std::map<std::int64_t, double>& storedOffsets() const { return storedOffsets_; }
    void setStoredOffsets(std::map<std::int64_t, double> offsets) { storedOffsets_ = std::move(offsets); }

    // Layout values, the three card cells, and the requested height (the card height when
    // none is given).
    void configureAggregationCell(VelkAggregationTableCell& cell, const VelkAggregationDimensions& dimensions,
                                  std::optional<double> collectionViewHeight = std::nullopt);
    // From the table delegate's callbacks: a rail row shown gets the data source and its
    // stored offset (0 when none; kept within the rail's content); a rail row gone stores it.
    void aggregationTableView(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                              const platform::ui::IndexPath& willDisplayAt);
    void aggregationTableViewDidEndDisplaying(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                                              const platform::ui::IndexPath& indexPath);

    // After the page is rebuilt: an offset stays only where the section at its number is the
    // same section as before, so a different rail at that number starts at 0.
    void retainStoredOffsets(const std::vector<AggregationViewSection>& before,
                             const std::vector<AggregationViewSection>& after);
    // Before the table reloads for a rebuilt page: the rails on screen give their offsets now,
    // and the reload's own "ended displaying" reports (the old rails going, in the layout pass
    // that shows the new ones) are not stored: they would bring back, after the prune, the
    // offset of a rail that is no longer at that place. The next row shown ends this.
    void takeOffsetsBeforeReload(const platform::ui::TableView& tableView);

private:
    std::map<std::int64_t, double> storedOffsets_;
    bool reloadPending_ = false;
};

} // namespace tovix
