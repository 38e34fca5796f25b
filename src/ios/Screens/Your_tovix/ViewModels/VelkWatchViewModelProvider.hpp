#pragma once
// What the watch page's controller asks of a tab's view model beyond the rails engine: plain
// title rows (basic cells), the empty-watchlist flag, a cell identifier per section and the
// tab's screen description. Both tabs show only heading and items-only sections; a card is
// an item of the items section, and nothing scrolls sideways. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AttributedString.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "src/ios/Components/AggregationlLayout/VelkAggregationViewModelProvider.hpp"
#include "src/ios/Components/BasicTableCell/VelkBasicTableCell.hpp"
#include "src/shared/Protocols/AnalyticsGTM.hpp"

namespace tovix {

class VelkWatchViewModelProvider : public VelkAggregationViewModelProvider {
public:
    virtual std::shared_ptr<const AnalyticsGTM> analyticsGTM() const = 0;
    virtual bool displayEmptyMessage() const { return false; }
    virtual bool isBasicTitleCell(std::size_t section) const = 0;
    virtual std::string cellIdentifier(std::size_t section) const = 0;
    // None: the basic cell's own margins.
    virtual std::optional<BasicCellMargins> attribStringMargin(std::size_t section) const {
        return (void)section, std::nullopt;
    }
    // What a basic row is on its screen, as its element key.
    virtual std::string basicCellKey(std::size_t section) const { return (void)section, "title"; }
    // The title of a basic row, at the screen's text size.
    virtual std::optional<platform::ui::AttributedString>
    attribString(std::size_t section, platform::ui::ContentSizeCategory size) const {
        return (void)section, (void)size, std::nullopt;
    }

    // The basic cell first, then the engine's cells in the engine's order.
    std::vector<AggregationRegisteredCell> registeredCells() const;
    // None for a model that is no VelkWatchModel; else the heading of headerItems (when
    // given) and one items section (also for no items).
    using VelkAggregationViewModelProvider::configureSections;
    std::vector<AggregationViewSection> configureSections(const VelkAggregationModelProvider& model,
                                                          const std::optional<VelkLink>& headerItems) const;

    // An item of an items section; none for any other row.
    restkit::MixedItem aggregationItem(const IndexPath& indexPath) const override;
    bool isHorizontalScroll(std::size_t section) const override { return (void)section, false; }
};

} // namespace tovix
