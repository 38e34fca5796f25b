/*
 * Keeps table, grid and search-bar requests within what exists before handing them to the toolkit.
 * Section reloads are filtered against the table's own count, and a lookup by view converts a
 * point of that view into the list's coordinates before asking which path lies there.
 */
#include "src/ios/Extensions/ViewSafeAccess.hpp"

namespace tovix {

void safeReloadSections(platform::ui::TableView& tableView, const std::set<std::size_t>& sections,
                        platform::ui::TableViewRowAnimation with) {
    std::set<std::size_t> kept;
    // Indices start at zero, so for a table of 3 sections the set {1, 3} is cut to {1}.
    for (auto section : sections)
        if (section < tableView.numberOfSections())
            kept.insert(section);
    tableView.reloadSections(kept, with);
}

std::optional<platform::ui::IndexPath> indexPath(const std::shared_ptr<platform::ui::TableView>& tableView,
                                                 const std::shared_ptr<const platform::ui::View>& forView) {
    if (!forView)
        return std::nullopt;
    // Only forView may be null; tableView is dereferenced here.
    return tableView->indexPathForRow(forView->convert(platform::ui::Point{0, 0}, tableView));
}

std::optional<platform::ui::IndexPath>
indexPath(const std::shared_ptr<platform::ui::CollectionView>& collectionView,
          const std::shared_ptr<const platform::ui::View>& forView, platform::ui::Point fromPoint) {
    if (!forView)
        return std::nullopt;
    return collectionView->indexPathForItem(forView->convert(fromPoint, collectionView));
}

std::shared_ptr<platform::ui::TextField> safeSearchTextField(const platform::ui::SearchBar& searchBar) {
    return searchBar.searchTextField();
}

} // namespace tovix
