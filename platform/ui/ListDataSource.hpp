#pragma once
// The one data source a list screen hands its sections to: each section names the cell type
// its rows take (and the reuse identifier that makes it) and the values of its rows. The data
// source owns the section and row counts, dequeues, gives the sizes a section fixes, and calls
// the cell's `configure(value, extra...)` with the row's value.
//
// Guarantees (main thread only):
// - The sections are the last ones given (setSections), or, with a builder, the ones it built
//   when the list last read its counts; cells and sizes are always asked of those.
// - A dequeued cell that is not of the section's type stops the program in a debug build,
//   naming the section, the type it wants and the type it got; a release build reports the
//   same line to the diagnostics and hands the cell back unconfigured. It is never silent.
// - The data source holds no view: a list keeps it weakly, its owner keeps it alive.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/IndexPath.hpp"
#include "platform/ui/TableView.hpp"

namespace platform::ui {

// A readable name for a type (the demangled one where the compiler gives it).
std::string typeName(const std::type_info& type);

// What a data source meets when a dequeued cell is not of its section's type: a fatal error
// in a debug build, a diagnostic in a release one.
void wrongCellType(std::size_t section, const std::string& reuseIdentifier, const std::string& wanted,
                   const std::string& got);

// Configures one dequeued cell, `cell.configure(value, extra...)`, for a list whose cells a
// screen still answers one by one; a cell that is not a `Cell` stops loudly as in a section
// of the list data source.
template <class Cell, class Value, class... Extra>
void configureCell(View& cell, std::size_t section, const std::string& reuseIdentifier, const Value& value,
                   const Extra&... extra) {
    if (auto* typed = dynamic_cast<Cell*>(&cell))
        typed->configure(value, extra...);
    else
        wrongCellType(section, reuseIdentifier, typeName(typeid(Cell)), typeName(typeid(cell)));
}

// The dequeued cell as a `Cell`, for a list whose cells a screen still answers itself; a cell
// of another type (or none) stops loudly as in a section of the list data source and answers
// null.
template <class Cell, class Dequeued>
std::shared_ptr<Cell> cellAs(const std::shared_ptr<Dequeued>& cell, std::size_t section,
                             const std::string& reuseIdentifier) {
    if (auto typed = std::dynamic_pointer_cast<Cell>(cell))
        return typed;
    wrongCellType(section, reuseIdentifier, typeName(typeid(Cell)),
                  cell ? typeName(typeid(*cell)) : std::string("nothing"));
    return nullptr;
}

// One row of a section whose rows take cells of several types (a rail of cards ending in a
// "view all" card): its cell type, the reuse identifier that makes it and its value.
class ListRow {
public:
    // A row of `Cell`, made under `reuseIdentifier`, configured with
    // `cell.configure(value, extra...)`.
    template <class Cell, class Value, class... Extra>
    static ListRow of(std::string reuseIdentifier, Value value, Extra... extra) {
        return ListRow(std::move(reuseIdentifier), typeName(typeid(Cell)),
                       [value = std::move(value), ... extra = std::move(extra)](View& view) {
                           auto* cell = dynamic_cast<Cell*>(&view);
                           if (!cell)
                               return false;
                           cell->configure(value, extra...);
                           return true;
                       });
    }
    ListRow(std::string reuseIdentifier, std::string cellType, std::function<bool(View& cell)> configure)
        : reuseIdentifier_(std::move(reuseIdentifier)), cellType_(std::move(cellType)),
          configure_(std::move(configure)) {}

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::string& cellType() const { return cellType_; }
    // Fills `cell`; stops loudly (naming `section`) when the cell is of another type.
    void configure(View& cell, std::size_t section) const;

private:
    std::string reuseIdentifier_;
    std::string cellType_;
    std::function<bool(View&)> configure_;
};

// A row's accessibility as a page gives it with the row's value: the identifier (none clears
// it) and, where given, whether the row is one element.
struct RowAccessibility {
    std::optional<std::string> identifier;
    std::optional<bool> isElement;
    void applyTo(View& row) const;
};

// One section: its cell type, its rows' values and the sizes it fixes.
class ListSection {
public:
    // Rows of `Cell`, made under `reuseIdentifier`; row i is configured with
    // `cell.configure(values[i], extra...)`.
    template <class Cell, class Value, class... Extra>
    static ListSection of(std::string reuseIdentifier, std::vector<Value> values, Extra... extra) {
        ListSection section;
        section.reuseIdentifier_ = std::move(reuseIdentifier);
        section.cellType_ = typeName(typeid(Cell));
        section.count_ = values.size();
        section.configure_ = [values = std::move(values), ... extra = std::move(extra)](View& view,
                                                                                        std::size_t row) {
            auto* cell = dynamic_cast<Cell*>(&view);
            if (!cell)
                return false;
            cell->configure(values[row], extra...);
            return true;
        };
        return section;
    }

    // `count` rows of `Cell` whose values are computed when the row is configured,
    // `cell.configure(valueAt(row), extra...)`: for a screen whose view model is still read live.
    template <class Cell, class ValueAt, class... Extra>
    static ListSection computed(std::string reuseIdentifier, std::size_t count, ValueAt valueAt,
                                Extra... extra) {
        ListSection section;
        section.reuseIdentifier_ = std::move(reuseIdentifier);
        section.cellType_ = typeName(typeid(Cell));
        section.count_ = count;
        section.configure_ = [valueAt = std::move(valueAt), ... extra = std::move(extra)](View& view,
                                                                                          std::size_t row) {
            auto* cell = dynamic_cast<Cell*>(&view);
            if (!cell)
                return false;
            cell->configure(valueAt(row), extra...);
            return true;
        };
        return section;
    }

    // `count` rows whose cells a pluggable part configures (a slot a screen or a test may
    // fill): `configure(cell, row)` answers false for a cell not of its kind, which stops
    // loudly as a cell of the wrong type does.
    static ListSection configuredBy(std::string reuseIdentifier, std::string cellType, std::size_t count,
                                    std::function<bool(View& cell, std::size_t row)> configure) {
        ListSection section;
        section.reuseIdentifier_ = std::move(reuseIdentifier);
        section.cellType_ = std::move(cellType);
        section.count_ = count;
        section.configure_ = std::move(configure);
        return section;
    }

    // `count` rows, each of the cell type its row picks: `rowAt(row)` answers the row (made
    // with `ListRow::of<Cell>`) when the row is drawn.
    static ListSection mixed(std::size_t count, std::function<ListRow(std::size_t row)> rowAt) {
        ListSection section;
        section.count_ = count;
        section.rowAt_ = std::move(rowAt);
        return section;
    }

    // The reuse identifier and cell type of every row (empty for a mixed section: see row()).
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::string& cellType() const { return cellType_; }
    std::size_t count() const { return count_; }
    // Row `row` as the list draws it: its reuse identifier, cell type and configuration. It
    // refers to this section: use it while the section lives.
    ListRow row(std::size_t row) const;

    // A height every row of the section takes (tables); none sizes the row as the list does.
    std::optional<double> rowHeight;
    // A size every item of the section takes (collections).
    std::optional<Size> itemSize;
    // The cells' layer z position, for sections whose cells overlap their neighbours.
    std::optional<double> zPosition;

    // Fills `cell` with row `row`'s value; stops loudly when the cell is of another type.
    void configure(View& cell, std::size_t section, std::size_t row) const;
    // Dequeues row `row`'s cell from `collection` at `indexPath` and configures it: what the
    // collection form does for an item, for a collection a screen answers from one section (a
    // rail told apart by its tag; `section` names it in a report).
    std::shared_ptr<CollectionViewCell> dequeueItem(CollectionView& collection, const IndexPath& indexPath,
                                                    std::size_t section) const;

private:
    ListSection() = default;
    std::string reuseIdentifier_;
    std::string cellType_;
    std::size_t count_ = 0;
    std::function<bool(View&, std::size_t)> configure_;
    std::function<ListRow(std::size_t)> rowAt_;
};

// What both forms share: the sections, given or built.
class ListSections {
public:
    using Builder = std::function<std::vector<ListSection>()>;

    // The sections as they are now; a list reloaded afterwards shows them.
    void setSections(std::vector<ListSection> sections);
    // Sections built anew each time the list reads its counts (for a screen whose view model
    // is still read live). Replaces the given ones.
    void setBuilder(Builder builder);
    const std::vector<ListSection>& sections() const { return sections_; }
    // The section at `index`; a fatal error when the list asks past the last one.
    const ListSection& section(std::size_t index) const;

protected:
    std::size_t readSectionCount();
    std::size_t rowCount(std::size_t section) const;

private:
    std::vector<ListSection> sections_;
    Builder builder_;
};

// The table form. The table's delegate (the screen) asks heightForRow of it where it needs.
class TableListDataSource : public TableViewDataSource,
                            public ListSections,
                            public std::enable_shared_from_this<TableListDataSource> {
public:
    static std::shared_ptr<TableListDataSource> create() { return std::make_shared<TableListDataSource>(); }
    // Makes this the table's data source (the caller keeps it alive).
    void attach(TableView& table);

    // The section's fixed height, else automaticDimension.
    double heightForRow(const IndexPath& indexPath) const;

    std::size_t numberOfSections(TableView&) override { return readSectionCount(); }
    std::size_t numberOfRows(TableView&, std::size_t section) override { return rowCount(section); }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& indexPath) override;
};

// The collection form.
class CollectionListDataSource : public CollectionViewDataSource,
                                 public ListSections,
                                 public std::enable_shared_from_this<CollectionListDataSource> {
public:
    static std::shared_ptr<CollectionListDataSource> create() {
        return std::make_shared<CollectionListDataSource>();
    }
    void attach(CollectionView& collection);

    // The section's fixed item size, else none (the layout's own).
    std::optional<Size> sizeForItem(const IndexPath& indexPath) const;

    std::size_t numberOfSections(CollectionView&) override { return readSectionCount(); }
    std::size_t numberOfItems(CollectionView&, std::size_t section) override { return rowCount(section); }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& collection,
                                                    const IndexPath& indexPath) override;
};

} // namespace platform::ui
