#pragma once
// The table view: one column of rows in sections, with section headers and footers and a
// table header and footer view, its rows asked of the data source lazily and really reused.
//
// Guarantees (main thread only):
// - reloadData() only marks the table; the data source is asked for its counts at the next
//   layout pass, and for cells only for rows whose frame meets the visible window (the
//   bounds at the content offset). Off screen a row has no cell (cellForRow gives null).
// - Row heights come from the delegate, else rowHeight; with automaticDimension a row that
//   has been shown takes its cell's fitting height and one never shown the estimate.
// - A cell that leaves the window goes to the reuse pool of its identifier; dequeue hands
//   the same object back after prepareForReuse(). Content the app does not reset stays.
// - Updates (single or batched) are checked against the data source's counts; an invalid
//   one is a fatal error. Rows that survive an update keep their cell.
// - The delegate hears will-display / did-end-displaying as rows enter and leave the window.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.hpp"
#include "platform/ui/ListUpdate.hpp"
#include "platform/ui/ReusePool.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/View.hpp"

namespace platform::ui {

class TableView;

enum class TableViewCellAccessoryType {
    none,
    disclosureIndicator,
    detailDisclosureButton,
    checkmark,
    detailButton
};
enum class TableViewCellSelectionStyle { none, blue, gray, default_ };
enum class TableViewCellEditingStyle { none, delete_, insert };
enum class TableViewStyle { plain, grouped, insetGrouped };
enum class TableViewSeparatorStyle { none, singleLine };
enum class TableViewScrollPosition { none, top, middle, bottom };
enum class TableViewRowAnimation { fade, right, left, top, bottom, none, middle, automatic };

class TableViewCell : public View {
public:
    enum class CellStyle { default_, value1, value2, subtitle };
    explicit TableViewCell(CellStyle style = CellStyle::default_, std::string reuseIdentifier = {});

    CellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Where the app puts the cell's content; fills the cell.
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // Runs when the cell comes out of the reuse pool, before the data source sees it.
    virtual void prepareForReuse() {}

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);

    TableViewCellAccessoryType accessoryType = TableViewCellAccessoryType::none;
    std::shared_ptr<View> accessoryView;
    TableViewCellSelectionStyle selectionStyle = TableViewCellSelectionStyle::default_;
    std::shared_ptr<View> backgroundView;
    std::shared_ptr<View> selectedBackgroundView;
    EdgeInsets separatorInset{0, 16, 0, 0};

    void layoutSubviews() override;

private:
    friend class TableView;
    CellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    bool selected_ = false;
    bool highlighted_ = false;
    bool editing_ = false;
};

// A reusable section header or footer.
class TableViewHeaderFooterView : public View {
public:
    explicit TableViewHeaderFooterView(std::string reuseIdentifier = {});
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    virtual void prepareForReuse() {}
    void layoutSubviews() override;

private:
    friend class TableView;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual std::size_t numberOfSections(TableView&) { return 1; }
    virtual std::size_t numberOfRows(TableView&, std::size_t section) = 0;
    virtual std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) = 0;
    virtual std::optional<std::string> titleForHeader(TableView&, std::size_t) { return std::nullopt; }
    virtual std::optional<std::string> titleForFooter(TableView&, std::size_t) { return std::nullopt; }
    // The index titles shown along the edge; absent shows no index.
    virtual std::optional<std::vector<std::string>> sectionIndexTitles(TableView&) { return std::nullopt; }
    virtual std::size_t sectionForSectionIndexTitle(TableView&, const std::string&, std::size_t index) {
        return index;
    }
    virtual bool canEditRow(TableView&, const IndexPath&) { return true; }
    virtual void commitEditing(TableView&, TableViewCellEditingStyle, const IndexPath&) {}
};

// The table's delegate is its scroll view's delegate too.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // Empty answers keep the table's own heights.
    virtual std::optional<double> heightForRow(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<double> estimatedHeightForRow(TableView&, const IndexPath&) { return std::nullopt; }
    virtual std::optional<double> heightForHeader(TableView&, std::size_t) { return std::nullopt; }
    virtual std::optional<double> heightForFooter(TableView&, std::size_t) { return std::nullopt; }
    virtual std::shared_ptr<View> viewForHeader(TableView&, std::size_t) { return nullptr; }
    virtual std::shared_ptr<View> viewForFooter(TableView&, std::size_t) { return nullptr; }
    virtual void willDisplay(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void didEndDisplaying(TableView&, TableViewCell&, const IndexPath&) {}
    virtual void willDisplayHeaderView(TableView&, View&, std::size_t) {}
    virtual void willDisplayFooterView(TableView&, View&, std::size_t) {}
    virtual bool shouldHighlightRow(TableView&, const IndexPath&) { return true; }
    virtual void didHighlightRow(TableView&, const IndexPath&) {}
    virtual void didUnhighlightRow(TableView&, const IndexPath&) {}
    // An empty answer refuses the selection; another index path selects that row instead.
    virtual std::optional<IndexPath> willSelectRow(TableView&, const IndexPath& indexPath) {
        return indexPath;
    }
    virtual void didSelectRow(TableView&, const IndexPath&) {}
    virtual std::optional<IndexPath> willDeselectRow(TableView&, const IndexPath& indexPath) {
        return indexPath;
    }
    virtual void didDeselectRow(TableView&, const IndexPath&) {}
    virtual TableViewCellEditingStyle editingStyleForRow(TableView&, const IndexPath&) {
        return TableViewCellEditingStyle::delete_;
    }
};

class TableView : public ScrollView {
public:
    static constexpr double automaticDimension = -1;
    using CellFactory = std::function<std::shared_ptr<TableViewCell>()>;
    using HeaderFooterFactory = std::function<std::shared_ptr<TableViewHeaderFooterView>()>;

    static std::shared_ptr<TableView> create(Rect frame = {}, TableViewStyle style = TableViewStyle::plain);
    explicit TableView(Rect frame = {}, TableViewStyle style = TableViewStyle::plain);

    const char* kindName() const override { return "TableView"; }
    TableViewStyle style() const { return style_; }

    // Held weakly (the delegate is the scroll view's delegate too). Setting the data source
    // schedules a reload.
    std::shared_ptr<TableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    template <class Cell> void registerClass(const std::string& reuseIdentifier) {
        registerCell([reuseIdentifier] { return std::make_shared<Cell>(); }, reuseIdentifier);
    }
    void registerCell(CellFactory factory, const std::string& reuseIdentifier);
    // A cell from the layout-file factory registered under `nibName`.
    void registerNib(const std::string& nibName, const std::string& reuseIdentifier);
    template <class HeaderFooter> void registerHeaderFooterClass(const std::string& reuseIdentifier) {
        registerHeaderFooter([] { return std::make_shared<HeaderFooter>(); }, reuseIdentifier);
    }
    void registerHeaderFooter(HeaderFooterFactory factory, const std::string& reuseIdentifier);

    // Out of the reuse pool (after prepareForReuse) or new from the registration; an
    // unregistered identifier is a fatal error.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier,
                                                       const IndexPath& indexPath);
    template <class Cell>
    std::shared_ptr<Cell> dequeueReusableCell(const std::string& reuseIdentifier,
                                              const IndexPath& indexPath) {
        return std::dynamic_pointer_cast<Cell>(dequeueReusableCell(reuseIdentifier, indexPath));
    }
    // Without an index path: null when nothing is registered or pooled under the identifier.
    std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& reuseIdentifier);
    std::shared_ptr<TableViewHeaderFooterView>
    dequeueReusableHeaderFooterView(const std::string& reuseIdentifier);

    // ---- heights
    double rowHeight = automaticDimension;
    double estimatedRowHeight = 44;
    double sectionHeaderHeight = automaticDimension;
    double sectionFooterHeight = automaticDimension;
    double estimatedSectionHeaderHeight = 0;
    double estimatedSectionFooterHeight = 0;
    // The table header and footer views keep the height of their frame.
    const std::shared_ptr<View>& tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<View> view);

    // ---- appearance records
    TableViewSeparatorStyle separatorStyle = TableViewSeparatorStyle::singleLine;
    EdgeInsets separatorInset{0, 16, 0, 0};
    std::optional<Color> separatorColor;
    std::shared_ptr<View> backgroundView;
    std::optional<Color> sectionIndexColor;
    std::optional<Color> sectionIndexBackgroundColor;
    double sectionHeaderTopPadding = 0;
    bool cellLayoutMarginsFollowReadableWidth = false;
    // The index titles the data source gave at the last reload.
    const std::optional<std::vector<std::string>>& sectionIndexTitles() const { return indexTitles_; }

    // ---- data
    void reloadData();
    void reloadSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation);
    void reloadRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void moveRow(const IndexPath& from, const IndexPath& to);
    void insertSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation);
    void deleteSections(const std::set<std::size_t>& sections, TableViewRowAnimation animation);
    // The updates made inside `updates` are checked together at its end; the completion
    // runs in a later main-queue turn.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});
    void beginUpdates();
    void endUpdates();

    std::size_t numberOfSections();
    std::size_t numberOfRows(std::size_t section);

    // ---- geometry (content coordinates)
    Rect rectForRow(const IndexPath& indexPath);
    Rect rectForHeader(std::size_t section);
    Rect rectForFooter(std::size_t section);
    Rect rectForSection(std::size_t section);
    std::optional<IndexPath> indexPathForRow(Point point);

    // ---- displayed rows, as of the last layout pass
    std::shared_ptr<TableViewCell> cellForRow(const IndexPath& indexPath) const;
    std::vector<std::shared_ptr<TableViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPath(const TableViewCell& cell) const;
    // The row of the cell that holds the view (the view itself may be the cell).
    std::optional<IndexPath> indexPath(const View& viewInsideCell) const;
    std::shared_ptr<View> headerView(std::size_t section) const;
    std::shared_ptr<View> footerView(std::size_t section) const;

    // ---- selection; the programmatic forms tell the delegate nothing.
    bool allowsSelection = true;
    bool allowsMultipleSelection = false;
    bool allowsSelectionDuringEditing = false;
    void selectRow(const std::optional<IndexPath>& indexPath, bool animated,
                   TableViewScrollPosition position);
    void deselectRow(const IndexPath& indexPath, bool animated);
    std::optional<IndexPath> indexPathForSelectedRow() const;
    std::vector<IndexPath> indexPathsForSelectedRows() const;

    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated);

    // ---- scrolling (the content size follows the rows at every layout)
    // A moved window (a new offset) lays the rows out again at the next pass.
    void setBounds(Rect bounds) override;
    // The window the rows are laid out for: the bounds at the content offset.
    Rect visibleRect() const { return bounds(); }
    void scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);

    // ---- viewer actions, for the shell and the tests
    // A tap on a row: highlight and selection with the delegate's callbacks in the platform's
    // order. False when the tap does not reach the list (something is presented over it).
    bool tapRow(const IndexPath& indexPath);
    // A tap on the index title at `index` of the last reload's titles: the data source names
    // the section (sectionForSectionIndexTitle) and its header is scrolled to the top, as far
    // as the content allows, without animation. False (nothing moves) when there is no such
    // title, the section named is out of range or something is presented over the list.
    bool tapSectionIndexTitle(std::size_t index);

    void layoutSubviews() override;

private:
    struct Geometry {
        double tableHeader = 0;
        std::vector<double> headerHeights, footerHeights;
        std::vector<std::vector<double>> rowHeights;
        // Each row's top from its section's first row, and the rows' sum, per section: a row
        // measured anew moves only the rows after it in its section and the later sections.
        std::vector<std::vector<double>> rowOffsets;
        std::vector<double> rowsTotal;
        std::vector<double> sectionStarts;
        double total = 0;
    };
    void readCounts();
    void ensureCounts();
    void computeGeometry();
    void setMeasuredHeight(const IndexPath& indexPath, double height);
    void applyContentSize();
    double sectionEnd(std::size_t section) const;
    double rowHeightFor(const IndexPath& indexPath);
    void recycleCell(const IndexPath& indexPath, bool tell);
    void recycleHeaderFooter(std::size_t section, bool header);
    void recycleAllHeadersFooters();
    void recordUpdate(const ListUpdate::Edit& change);
    void applyUpdate(const ListUpdate& update, std::function<void(bool)> completion);
    void placeVisible();

    TableViewStyle style_;
    std::weak_ptr<TableViewDataSource> dataSource_;
    std::weak_ptr<TableViewDelegate> delegate_;
    ReusePool<std::string, TableViewCell> cellPool_;
    ReusePool<std::string, TableViewHeaderFooterView> headerFooterPool_;
    ShownViews<IndexPath, TableViewCell> cells_;
    std::map<std::size_t, std::shared_ptr<View>> headers_, footers_;
    std::map<IndexPath, double> measured_;
    std::set<IndexPath> selected_;
    std::vector<std::size_t> counts_;
    std::optional<std::vector<std::string>> indexTitles_;
    Geometry geometry_;
    bool needsReload_ = true;
    bool geometryValid_ = false;
    std::optional<ListUpdate> batch_;
    int updateDepth_ = 0;
    std::vector<std::function<void(bool)>> batchCompletions_;
    bool editing_ = false;
    std::shared_ptr<View> tableHeaderView_, tableFooterView_;
    double lastWidth_ = -1;
};

} // namespace platform::ui
