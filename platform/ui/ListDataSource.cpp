/*
 * Turns stored sections into the counts, sizes and configured cells that table and collection
 * views ask for. With a builder set, the section count has to be read first, because that read
 * runs the builder and stores what row counts, sizes and cells then index. For a cell, the section
 * makes a ListRow, the view dequeues under that row's reuse identifier, the z position is applied
 * if set, and the row configures the cell. A failed type check ends in wrongCellType. Replacing
 * the sections invalidates references and rows taken from the old ones.
 */
#include "platform/ui/ListDataSource.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/Fatal.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

std::string typeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangled buffer comes from malloc, so it is freed here, after name has copied it; on
    // failure it is null and free does nothing.
    std::free(demangled);
    return name;
}

void wrongCellType(std::size_t section, const std::string& reuseIdentifier, const std::string& wanted,
                   const std::string& got) {
    const std::string message = "List data source: section " + std::to_string(section) + " wants a " +
                                wanted + " but \"" + reuseIdentifier + "\" gave a " + got;
#ifndef NDEBUG
    platform::fatal(message);
#else
    diagnostics::report(message);
#endif
}

void RowAccessibility::applyTo(View& row) const {
    row.setAccessibilityIdentifier(identifier);
    // An unset isElement leaves the row's flag as it was, whereas the identifier is written even
    // when unset.
    if (isElement)
        row.setIsAccessibilityElement(*isElement);
}

void ListRow::configure(View& cell, std::size_t section) const {
    if (!configure_(cell))
        wrongCellType(section, reuseIdentifier_, cellType_, typeName(typeid(cell)));
}

ListRow ListSection::row(std::size_t row) const {
    if (rowAt_)
        return rowAt_(row);
    // The lambda holds this section's address and the row index, not the value, which is looked up
    // when the cell is configured.
    return ListRow(reuseIdentifier_, cellType_, [this, row](View& cell) { return configure_(cell, row); });
}

void ListSection::configure(View& cell, std::size_t section, std::size_t row) const {
    if (zPosition)
        cell.layer()->setZPosition(*zPosition);
    this->row(row).configure(cell, section);
}

std::shared_ptr<CollectionViewCell>
ListSection::dequeueItem(CollectionView& collection, const IndexPath& indexPath, std::size_t section) const {
    // The row is made once, so in a mixed section rowAt_ runs once and the identifier and the
    // configuration come from the same answer.
    const auto r = row(indexPath.item);
    auto cell = collection.dequeueReusableCell(r.reuseIdentifier(), indexPath);
    if (zPosition)
        cell->layer()->setZPosition(*zPosition);
    r.configure(*cell, section);
    return cell;
}

// ---------------------------------------------------------------- sections

void ListSections::setSections(std::vector<ListSection> sections) {
    requireMainThread("ListDataSource", "setSections");
    // With a builder left in place, the next section count read would overwrite the sections given
    // here.
    builder_ = nullptr;
    sections_ = std::move(sections);
}

void ListSections::setBuilder(Builder builder) {
    requireMainThread("ListDataSource", "setBuilder");
    builder_ = std::move(builder);
    // Until the next section count read there are no sections: sizes fall back to their defaults
    // and section() is fatal.
    sections_.clear();
}

const ListSection& ListSections::section(std::size_t index) const {
    if (index >= sections_.size())
        platform::fatal("List data source: section " + std::to_string(index) + " asked of " +
                        std::to_string(sections_.size()) + " sections");
    return sections_[index];
}

std::size_t ListSections::readSectionCount() {
    if (builder_)
        sections_ = builder_();
    return sections_.size();
}

std::size_t ListSections::rowCount(std::size_t index) const {
    return index < sections_.size() ? sections_[index].count() : 0;
}

// ---------------------------------------------------------------- table

void TableListDataSource::attach(TableView& table) {
    // weak_from_this needs an object already owned by a shared_ptr, as create() makes it;
    // otherwise the pointer handed over is empty.
    table.setDataSource(std::weak_ptr<TableViewDataSource>(weak_from_this()));
}

double TableListDataSource::heightForRow(const IndexPath& indexPath) const {
    if (indexPath.section >= sections().size())
        return TableView::automaticDimension;
    const auto& height = sections()[indexPath.section].rowHeight;
    return height ? *height : TableView::automaticDimension;
}

std::shared_ptr<TableViewCell> TableListDataSource::cellForRow(TableView& table, const IndexPath& indexPath) {
    const auto& s = section(indexPath.section);
    // The row may refer to s, so the stored sections must stay in place until configure returns.
    const auto row = s.row(indexPath.row());
    auto cell = table.dequeueReusableCell(row.reuseIdentifier(), indexPath);
    if (s.zPosition)
        cell->layer()->setZPosition(*s.zPosition);
    row.configure(*cell, indexPath.section);
    return cell;
}

// ---------------------------------------------------------------- collection

void CollectionListDataSource::attach(CollectionView& collection) {
    collection.setDataSource(std::weak_ptr<CollectionViewDataSource>(weak_from_this()));
}

std::optional<Size> CollectionListDataSource::sizeForItem(const IndexPath& indexPath) const {
    if (indexPath.section >= sections().size())
        return std::nullopt;
    return sections()[indexPath.section].itemSize;
}

std::shared_ptr<CollectionViewCell> CollectionListDataSource::cellForItem(CollectionView& collection,
                                                                          const IndexPath& indexPath) {
    return section(indexPath.section).dequeueItem(collection, indexPath, indexPath.section);
}

} // namespace platform::ui
