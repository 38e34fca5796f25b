#pragma once
// What the rails pages share of their table sections on the list data source: one section per
// view-model section, and the heading rows every page draws alike. A page's own sections (its
// rails, cards, banners) stay in its controller. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/ListDataSource.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Protocols/TargetEvent.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"

namespace tovix {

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
