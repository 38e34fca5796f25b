#pragma once
// Table, grid and search-bar operations that never run past what exists. Main thread only.
#include <memory>
#include <optional>
#include <set>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/IndexPath.hpp"
#include "platform/ui/SearchBar.hpp"
#include "platform/ui/TableView.hpp"

namespace tovix {

// Reloads, with the animation, the sections of the set that the table has (the count asked of
// the table for each index); an empty remainder is still passed on.
void safeReloadSections(platform::ui::TableView& tableView, const std::set<std::size_t>& sections,
                        platform::ui::TableViewRowAnimation with);
// The row under the view's top-left corner; none for an absent view (the table is not asked).
std::optional<platform::ui::IndexPath> indexPath(const std::shared_ptr<platform::ui::TableView>& tableView,
                                                 const std::shared_ptr<const platform::ui::View>& forView);
// The item under the point of the view; none for an absent view.
std::optional<platform::ui::IndexPath>
indexPath(const std::shared_ptr<platform::ui::CollectionView>& collectionView,
          const std::shared_ptr<const platform::ui::View>& forView, platform::ui::Point fromPoint = {0, 0});
// The search bar's own text field.
std::shared_ptr<platform::ui::TextField> safeSearchTextField(const platform::ui::SearchBar& searchBar);

} // namespace tovix
