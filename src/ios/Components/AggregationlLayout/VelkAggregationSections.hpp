#pragma once
// What the rails pages share of their table sections on the list data source: one section per
// view-model section, the table's set-up, and the heading rows every page draws alike. A page's own sections (its
// rails, cards, banners) stay in its controller. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Core/ElementKeys.hpp"

namespace tovix {

// A rails page's table: rows as tall as their cells, no separators nor footer lines, the page's
// background, its rows from `rows` built by `build`, `delegate` its delegate, and the view
// model's cells registered.
template <class ViewModel>
void configureAggregationTable(platform::ui::TableView& table, platform::ui::TableListDataSource& rows,
                               platform::ui::ListSections::Builder build,
                               std::weak_ptr<platform::ui::TableViewDelegate> delegate, const ViewModel& viewModel,
                               platform::ui::Color background) {
    table.estimatedRowHeight = 100;
    table.rowHeight = platform::ui::TableView::automaticDimension;
    table.setTableFooterView(platform::ui::View::create());
    table.setBackgroundColor(background);
    table.separatorStyle = platform::ui::TableViewSeparatorStyle::none;
    rows.setBuilder(std::move(build));
    rows.attach(table);
    table.setDelegate(std::move(delegate));
    for (auto& cell : viewModel.aggregationTableRegisteredCells())
        table.registerCell(cell.cellType, cell.id);
}

// A tapped banner row or card row: its link goes to the delegate's navigation. False when the
// row is neither.
template <class ViewModel, class Delegate>
bool followBannerOrCardLink(const std::shared_ptr<platform::ui::TableViewCell>& cell,
                            const platform::ui::IndexPath& indexPath, const ViewModel& viewModel,
                            const std::shared_ptr<Delegate>& delegate) {
    if (auto banner = std::dynamic_pointer_cast<VelkBannerTableCell>(cell); banner && banner->link()) {
        if (delegate)
            delegate->didSelectNavigationLink(*banner->link());
        return true;
    }
    if (auto link = viewModel.cardLink(indexPath)) {
        if (delegate)
            delegate->didSelectNavigationLink(*link);
        return true;
    }
    return false;
}

// One section per section of the view model, made by `section(index, rows)` with the
// section's table row count.
template <class ViewModel, class MakeSection>
std::vector<platform::ui::ListSection> aggregationSections(const ViewModel& viewModel, MakeSection section) {
    std::vector<platform::ui::ListSection> out;
    for (std::size_t s = 0, n = viewModel.sectionsCount(); s < n; ++s)
        out.push_back(section(s, viewModel.tableRowCount(s)));
    return out;
}

// The heading rows of section `s`: read as each row is drawn from the controller's current
// view model (`viewModel` is the controller's member, which outlives its data source); the
// heading's button sends `linkEvent`.
template <class ViewModel>
platform::ui::ListSection aggregationHeadingSection(const std::shared_ptr<ViewModel>& viewModel,
                                                    std::size_t s, std::size_t rows, TargetEvent linkEvent) {
    return platform::ui::ListSection::computed<VelkHeadingTableCell>(
        VelkHeadingTableCell::reuseIdentifier(), rows,
        [&viewModel, s](std::size_t row) {
            return VelkHeadingTableCell::Value{
                viewModel->headingViewDataSource(s),
                viewModel->rowIdentifier(platform::ui::IndexPath::forRow(row, s))};
        },
        std::move(linkEvent));
}

// The key of the rail in table section `s`: the name of the collection it shows, so its cards
// keep their keys wherever its heading is. Read in place: it runs on every rail row's configure.
template <class ViewModel> std::string aggregationRailKey(const ViewModel& viewModel, std::size_t s) {
    const auto* collection = viewModel.railCollection(s);
    return collection ? keys::word(collection->title) : std::string();
}

// How many items the rail in table section `s` shows: the view model's visible cards, none
// for a negative count.
template <class ViewModel> std::size_t aggregationRailCount(const ViewModel& viewModel, std::size_t s) {
    auto count = viewModel.visibleCards(s);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

// The card item of the rail in table section `s` at `item`: its data source and identifier
// from the view model.
template <class ViewModel>
platform::ui::ListRow aggregationRailCard(const ViewModel& viewModel, std::size_t s, std::size_t item) {
    const auto r = platform::ui::IndexPath::forItem(item, s);
    return platform::ui::ListRow::of<VelkCardCollectionCell>(
        VelkCardCollectionCell::reuseIdentifier(), viewModel.cardViewDataSource(r),
        std::optional(platform::ui::RowAccessibility{viewModel.allyIdentifier(r, false), std::nullopt}));
}

// A rail of cards only: the rail in table section `s`, each card read from the view model as
// it is drawn (`viewModel` outlives the section, which is used at once).
template <class ViewModel>
platform::ui::ListSection aggregationRailCards(const ViewModel& viewModel, std::size_t s) {
    return platform::ui::ListSection::mixed(
        aggregationRailCount(viewModel, s),
        [&viewModel, s](std::size_t item) { return aggregationRailCard(viewModel, s, item); });
}

} // namespace tovix
