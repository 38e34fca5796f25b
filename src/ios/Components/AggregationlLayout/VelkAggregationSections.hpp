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

// A rail's card item at `indexPath` of the rail whose table row is `row`'s section: its data
// source and identifier from the view model; a cell of another type stops loudly.
template <class ViewModel>
std::shared_ptr<platform::ui::CollectionViewCell>
aggregationRailCard(const ViewModel& viewModel, platform::ui::CollectionView& collectionView,
                    const platform::ui::IndexPath& indexPath, const platform::ui::IndexPath& row) {
    const auto& id = VelkCardCollectionCell::reuseIdentifier();
    auto cell = collectionView.dequeueReusableCell(id, indexPath);
    platform::ui::configureCell<VelkCardCollectionCell>(
        *cell, row.section, id, viewModel.cardViewDataSource(row),
        std::optional(platform::ui::RowAccessibility{viewModel.allyIdentifier(row, false), std::nullopt}));
    return cell;
}

} // namespace tovix
