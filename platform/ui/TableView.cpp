/*
 * Shows sectioned rows inside a scroll view, holding cells for the part that reaches into the
 * window. Changes set flags rather than doing work at once: needsReload_ makes the next
 * ensureCounts ask the data source again, geometryValid_ makes the next computeGeometry add up the
 * heights, and the next layout runs placeVisible, which recycles, requests and places views.
 * Counts must be current before geometry, and geometry before frames. Row and section edits pass
 * through recordUpdate, alone or gathered between beginUpdates and endUpdates, and applyUpdate
 * then moves cells, selection and measured heights to their new index paths.
 */
#include "platform/ui/TableView.hpp"

#include <algorithm>
#include <sstream>

#include "platform/core/Fatal.hpp"
#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/MainThread.hpp"

namespace platform::ui {

namespace {
// The height of a plain header or footer that shows only a title.
constexpr double titleHeaderHeight = 28;
// The last resort of rowHeightFor, for a row with no given, measured or estimated height.
constexpr double defaultRowHeight = 44;
// Bounds the passes placeVisible makes in one layout, since each pass can measure new cells and so
// bring yet more rows into the window.
constexpr int maxMeasureRounds = 8;
} // namespace

TableViewCell::TableViewCell(CellStyle style, std::string reuseIdentifier)
    : style_(style), reuseIdentifier_(std::move(reuseIdentifier)), contentView_(std::make_shared<View>()) {}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
}
void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
}
void TableViewCell::setEditing(bool editing, bool) {
    editing_ = editing;
}

// The content view joins the cell at its first layout, not in the constructor. Index 0 puts it
// ahead of subviews added straight to the cell, and the superview check also takes it back if it
// was moved to another parent.
void TableViewCell::layoutSubviews() {
    View::layoutSubviews();
    if (contentView_->superview().get() != this)
        insertSubview(contentView_, 0);
    contentView_->setFrame(bounds());
}

TableViewHeaderFooterView::TableViewHeaderFooterView(std::string reuseIdentifier)
    : reuseIdentifier_(std::move(reuseIdentifier)), contentView_(std::make_shared<View>()) {}

void TableViewHeaderFooterView::layoutSubviews() {
    View::layoutSubviews();
    if (contentView_->superview().get() != this)
        insertSubview(contentView_, 0);
    contentView_->setFrame(bounds());
}

// The table must be owned by a shared_ptr, because placeVisible, tapRow and tapSectionIndexTitle
// call shared_from_this, which fails on an object that no shared_ptr owns.
std::shared_ptr<TableView> TableView::create(Rect frame, TableViewStyle style) {
    return std::make_shared<TableView>(frame, style);
}

TableView::TableView(Rect frame, TableViewStyle style) : ScrollView(frame), style_(style) {
    setAlwaysBounceVertical(true);
    // In styles other than plain, a section header takes its height from its view or title unless
    // the delegate gives a number. See sectionExtra in computeGeometry.
    if (style != TableViewStyle::plain) {
        sectionHeaderHeight = automaticDimension;
        estimatedSectionHeaderHeight = 0;
    }
}

// Counts, cells, selection and measured heights belong to the old source's rows, so a change of
// source is treated as a full reload.
void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    requireMainThread("TableView", "dataSource");
    dataSource_ = std::move(dataSource);
    reloadData();
}

// The delegate supplies heights and header and footer views, so the geometry is out of date once
// it changes. The counts come from the data source and stay as they are.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    requireMainThread("TableView", "delegate");
    delegate_ = std::move(delegate);
    ScrollView::setDelegate(delegate_.lock());
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::registerCell(CellFactory factory, const std::string& reuseIdentifier) {
    requireMainThread("TableView", "register");
    cellPool_.registerFactory(reuseIdentifier, std::move(factory));
}

// The nib is loaded when the factory runs, not at registration, so a nib whose first view is not a
// TableViewCell ends in the fatal error at that point.
void TableView::registerNib(const std::string& nibName, const std::string& reuseIdentifier) {
    registerCell(
        [nibName] {
            auto cell =
                std::dynamic_pointer_cast<TableViewCell>(LayoutFactories::firstView(nibName, nullptr));
            if (!cell)
                fatal("Could not load view with type " + nibName);
            return cell;
        },
        reuseIdentifier);
}

void TableView::registerHeaderFooter(HeaderFooterFactory factory, const std::string& reuseIdentifier) {
    requireMainThread("TableView", "register");
    headerFooterPool_.registerFactory(reuseIdentifier, std::move(factory));
}

// The made flag tells a view fresh from the factory from one that was not. A fresh cell is stamped
// with the identifier, because recycleCell uses that identifier as the pool key and does not pool
// a cell whose identifier is empty. A null result that no factory made is passed on to the caller.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& reuseIdentifier) {
    requireMainThread("TableView", "dequeueReusableCell");
    auto dequeued = cellPool_.dequeue(reuseIdentifier);
    if (dequeued.made) {
        if (!dequeued.view)
            fatal("The factory registered for " + reuseIdentifier + " made no cell");
        dequeued.view->reuseIdentifier_ = reuseIdentifier;
    }
    return dequeued.view;
}

// The index path plays no part in the lookup. This form differs in that it never returns null: a
// missing cell is fatal.
std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& reuseIdentifier,
                                                              const IndexPath&) {
    auto cell = dequeueReusableCell(reuseIdentifier);
    if (!cell)
        fatal("Unable to dequeue a cell with identifier " + reuseIdentifier +
              ": register a class or a factory for the identifier first");
    return cell;
}

std::shared_ptr<TableViewHeaderFooterView>
TableView::dequeueReusableHeaderFooterView(const std::string& reuseIdentifier) {
    requireMainThread("TableView", "dequeueReusableHeaderFooterView");
    // Unlike a cell, a factory that makes no view gives null rather than a fatal error.
    auto dequeued = headerFooterPool_.dequeue(reuseIdentifier);
    if (dequeued.made && dequeued.view)
        dequeued.view->reuseIdentifier_ = reuseIdentifier;
    return dequeued.view;
}

// The old view leaves before the new one is added, so setting the same view again works, and null
// just removes the header. The view's frame height at the next computeGeometry is the space it
// gets, so a later change of that height alone does not move the rows.
void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    requireMainThread("TableView", "tableHeaderView");
    if (tableHeaderView_)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_)
        addSubview(tableHeaderView_);
    geometryValid_ = false;
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    requireMainThread("TableView", "tableFooterView");
    if (tableFooterView_)
        tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_)
        addSubview(tableFooterView_);
    geometryValid_ = false;
    setNeedsLayout();
}

// ---- data

void TableView::reloadData() {
    requireMainThread("TableView", "reloadData");
    // Nothing is read yet. Several reloads before the next layout or count query cost one read,
    // done by ensureCounts.
    needsReload_ = true;
    setNeedsLayout();
}

// Replaces the counts whether or not a reload is pending; ensureCounts and applyUpdate both rely
// on this. Without a data source the table has no sections and no index titles. The geometry goes
// stale along with the counts, since its vectors are sized by them.
void TableView::readCounts() {
    counts_.clear();
    indexTitles_.reset();
    if (auto source = dataSource()) {
        const std::size_t sections = source->numberOfSections(*this);
        for (std::size_t s = 0; s < sections; ++s)
            counts_.push_back(source->numberOfRows(*this, s));
        indexTitles_ = source->sectionIndexTitles(*this);
    }
    geometryValid_ = false;
}

void TableView::ensureCounts() {
    if (!needsReload_)
        return;
    // Cleared before the calls below, because recycleCell tells the delegate, which may ask for
    // the counts again and would otherwise start the reload a second time.
    needsReload_ = false;
    for (const auto& path : cells_.keys())
        recycleCell(path, true);
    // Selection and measured heights are keyed by index path, and after a reload the same path may
    // stand for another row, so both are dropped together with the views.
    recycleAllHeadersFooters();
    selected_.clear();
    measured_.clear();
    readCounts();
}

std::size_t TableView::numberOfSections() {
    ensureCounts();
    return counts_.size();
}

std::size_t TableView::numberOfRows(std::size_t section) {
    ensureCounts();
    // A section that does not exist counts as empty rather than as an error.
    return section < counts_.size() ? counts_[section] : 0;
}

// An edit made while a batch is open just joins it. Otherwise it is applied at once as an update
// of one change, so the data source must already hold the new rows when the edit method is called:
// applyUpdate asks it for the new counts straight away.
void TableView::recordUpdate(const ListUpdate::Edit& change) {
    requireMainThread("TableView", "update");
    if (ListUpdate::joinBatch(batch_, change))
        return;
    ensureCounts();
    applyUpdate(ListUpdate::of(change), {});
}

void TableView::reloadSections(const std::set<std::size_t>& sections, TableViewRowAnimation) {
    recordUpdate(ListUpdate::reloading(sections));
}
void TableView::reloadRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
    recordUpdate(ListUpdate::reloading(indexPaths));
}
void TableView::insertRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
    recordUpdate(ListUpdate::inserting(indexPaths));
}
void TableView::deleteRows(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
    recordUpdate(ListUpdate::deleting(indexPaths));
}
void TableView::moveRow(const IndexPath& from, const IndexPath& to) {
    recordUpdate(ListUpdate::moving(from, to));
}
void TableView::insertSections(const std::set<std::size_t>& sections, TableViewRowAnimation) {
    recordUpdate(ListUpdate::inserting(sections));
}
void TableView::deleteSections(const std::set<std::size_t>& sections, TableViewRowAnimation) {
    recordUpdate(ListUpdate::deleting(sections));
}

// Calls nest by depth. With begin, begin, end, end the depth runs 1, 2, 1, 0, and the edits are
// applied once, at the last end.
void TableView::beginUpdates() {
    requireMainThread("TableView", "beginUpdates");
    if (updateDepth_++ == 0) {
        // The counts before the batch: asked now if a reload is pending.
        ensureCounts();
        batch_.emplace();
    }
}

void TableView::endUpdates() {
    requireMainThread("TableView", "endUpdates");
    if (updateDepth_ == 0)
        fatal("TableView.endUpdates without a matching beginUpdates");
    if (--updateDepth_ > 0)
        return;
    // The batch and its completions are moved out and the members emptied before applyUpdate runs,
    // so an edit or batch started from a callback in there begins afresh instead of joining the
    // finished one.
    ListUpdate update = std::move(*batch_);
    batch_.reset();
    auto completions = std::move(batchCompletions_);
    batchCompletions_.clear();
    applyUpdate(update, [completions = std::move(completions)](bool finished) {
        for (const auto& c : completions)
            if (c)
                c(finished);
    });
}

// A nested call adds its completion to the shared list, so completions from inner and outer calls
// run together after the outermost endUpdates. The updates function runs at once and is not kept.
void TableView::performBatchUpdates(const std::function<void()>& updates,
                                    std::function<void(bool)> completion) {
    beginUpdates();
    if (updates)
        updates();
    if (completion)
        batchCompletions_.push_back(std::move(completion));
    endUpdates();
}

// Needs counts_ to still hold the numbers from before the edits, while the data source already
// answers with the new ones. For instance, with 3 rows in a section and one inserted, the source
// must now report 4. The old and new counts are checked against the edits before the cells are
// touched.
void TableView::applyUpdate(const ListUpdate& update, std::function<void(bool)> completion) {
    const std::vector<std::size_t> before = counts_;
    readCounts();
    update.validate(before, counts_, "rows");

    // Cells whose rows survive keep their views under the new path, and the others are recycled,
    // with the delegate told.
    cells_.remap([&](const IndexPath& path) { return update.newIndexPath(path); },
                 [&](const IndexPath& path) { recycleCell(path, true); });
    selected_ = update.newIndexPaths(selected_);
    // Built as a separate map, because old and new paths overlap while rows shift. After an
    // insertion at row 0, the height measured for row 2 is stored under row 3. A row with no new
    // path loses its height.
    std::map<IndexPath, double> measured;
    for (const auto& [p, h] : measured_)
        if (auto now = update.newIndexPath(p))
            measured[*now] = h;
    measured_ = std::move(measured);
    // These views are keyed by section number, which the edits may have shifted, so they are given
    // back and requested again at the next layout.
    recycleAllHeadersFooters();
    geometryValid_ = false;
    setNeedsLayout();
    if (completion)
        completeInLaterTurn(std::move(completion));
}

// ---- geometry

double TableView::rowHeightFor(const IndexPath& indexPath) {
    auto d = delegate();
    if (d)
        if (auto h = d->heightForRow(*this, indexPath); h && *h != automaticDimension)
            return *h;
    if (rowHeight != automaticDimension && !(d && d->heightForRow(*this, indexPath)))
        return rowHeight;
    if (auto found = measured_.find(indexPath); found != measured_.end())
        return found->second;
    // An estimate of automaticDimension asks for the table's own estimate.
    if (d)
        if (auto e = d->estimatedHeightForRow(*this, indexPath); e && *e != automaticDimension)
            return *e;
    return estimatedRowHeight > 0 ? estimatedRowHeight : defaultRowHeight;
}

// Builds the heights and positions of all sections from the top down in a local value and swaps it
// in at the end. Rows are asked for their heights here, but cells are not created: an unmeasured
// automatic row goes in with its estimate and is corrected by setMeasuredHeight after placeVisible
// has shown it.
void TableView::computeGeometry() {
    ensureCounts();
    if (geometryValid_)
        return;
    // Set before the delegate is asked for heights, so a nested call returns instead of recursing.
    // It is not set again at the end, so an invalidation made by a callback during the computation
    // still counts.
    geometryValid_ = true;
    auto d = delegate();
    auto source = dataSource();
    const double width = bounds().size.width;
    Geometry g;
    g.tableHeader = tableHeaderView_ ? tableHeaderView_->frame().size.height : 0;
    double y = g.tableHeader;
    // Height of one section header or footer. A number from the delegate wins, and the table's
    // fixed height applies if the delegate gives none. An automaticDimension from the delegate
    // goes on to measuring even when the table's own height is fixed.
    auto sectionExtra = [&](std::size_t s, bool header) -> double {
        std::optional<double> h =
            d ? (header ? d->heightForHeader(*this, s) : d->heightForFooter(*this, s)) : std::nullopt;
        if (h && *h != automaticDimension)
            return *h;
        const double fixed = header ? sectionHeaderHeight : sectionFooterHeight;
        if (!h && fixed != automaticDimension)
            return fixed;
        // Automatic: the section's own view, measured; else a title's height; else none.
        auto& shown = header ? headers_ : footers_;
        std::shared_ptr<View> view;
        if (auto found = shown.find(s); found != shown.end())
            view = found->second;
        else if (d)
            view = header ? d->viewForHeader(*this, s) : d->viewForFooter(*this, s);
        if (view) {
            // Kept so that placeVisible places this same view instead of asking the delegate for a
            // second one. Until then it is in the map without a superview.
            shown[s] = view;
            const double fitted = view->systemLayoutSizeFitting(Size{width, 0}).height;
            return fitted > 0 ? fitted : 0;
        }
        if (source && (header ? source->titleForHeader(*this, s) : source->titleForFooter(*this, s)))
            return titleHeaderHeight;
        return 0;
    };
    for (std::size_t s = 0; s < counts_.size(); ++s) {
        g.sectionStarts.push_back(y);
        const double header = sectionExtra(s, true);
        g.headerHeights.push_back(header);
        y += header;
        // Row offsets count from the end of the section header, not from the top of the table. A
        // change in one section then leaves the offsets of the others valid, and just their starts
        // have to move.
        std::vector<double> rows, offsets;
        rows.reserve(counts_[s]);
        offsets.reserve(counts_[s]);
        double within = 0;
        for (std::size_t r = 0; r < counts_[s]; ++r) {
            const double h = rowHeightFor(IndexPath{s, r});
            rows.push_back(h);
            offsets.push_back(within);
            within += h;
        }
        y += within;
        g.rowHeights.push_back(std::move(rows));
        g.rowOffsets.push_back(std::move(offsets));
        g.rowsTotal.push_back(within);
        const double footer = sectionExtra(s, false);
        g.footerHeights.push_back(footer);
        y += footer;
    }
    if (tableFooterView_)
        y += tableFooterView_->frame().size.height;
    g.total = y;
    geometry_ = std::move(g);
    applyContentSize();
}

// The section must exist and the geometry must be computed, as the indexes are not checked here.
double TableView::sectionEnd(std::size_t section) const {
    return geometry_.sectionStarts[section] + geometry_.headerHeights[section] + geometry_.rowsTotal[section] +
           geometry_.footerHeights[section];
}

// The same sums, in the same order, as computeGeometry makes them.
void TableView::setMeasuredHeight(const IndexPath& indexPath, double height) {
    auto& g = geometry_;
    const std::size_t s = indexPath.section;
    auto& rows = g.rowHeights[s];
    auto& offsets = g.rowOffsets[s];
    rows[indexPath.item] = height;
    // Replaces one row's height without asking the delegate again. With rows of 44, 44 and 44,
    // setting row 1 to 60 gives offsets 0, 44 and 104 and a rows total of 148.
    for (std::size_t r = indexPath.item + 1; r < rows.size(); ++r)
        offsets[r] = offsets[r - 1] + rows[r - 1];
    g.rowsTotal[s] = offsets.back() + rows.back();
    // Must go upwards, since each start is taken from the end of the section before it, which has
    // to be corrected first.
    for (std::size_t t = s + 1; t < g.sectionStarts.size(); ++t)
        g.sectionStarts[t] = sectionEnd(t - 1);
    g.total = sectionEnd(g.sectionStarts.size() - 1);
    if (tableFooterView_)
        g.total += tableFooterView_->frame().size.height;
    applyContentSize();
}

// Example with no insets and a window 500 high: when the content shrinks to 800, maxY is 300, so
// an offset of 450 is pulled back to 300. When it shrinks to 200, the max keeps maxY at 0, not
// -300.
void TableView::applyContentSize() {
    const double width = bounds().size.width;
    setContentSize({width, geometry_.total});
    // Content that now ends above a scrolled window brings the window back, as the platform's
    // table does after a reload with fewer rows. A table at rest at the top is left where it is.
    const EdgeInsets inset = adjustedContentInset();
    const double maxY = std::max(-inset.top, geometry_.total + inset.bottom - bounds().size.height);
    if (contentOffset().y > 0 && contentOffset().y > maxY)
        setContentOffset(Point{contentOffset().x, maxY});
}

Rect TableView::rectForHeader(std::size_t section) {
    computeGeometry();
    if (section >= counts_.size())
        return {};
    return {0, geometry_.sectionStarts[section], bounds().size.width, geometry_.headerHeights[section]};
}

// Sums the section's start, its header's height and the row's offset within the section. With a
// section at 100, a header of 28 and rows of 44, row 2 starts at 100 + 28 + 88 = 216. A path
// outside the counts gives an empty rect.
Rect TableView::rectForRow(const IndexPath& indexPath) {
    computeGeometry();
    if (indexPath.section >= counts_.size() || indexPath.item >= counts_[indexPath.section])
        return {};
    const double y = geometry_.sectionStarts[indexPath.section] + geometry_.headerHeights[indexPath.section] +
                     geometry_.rowOffsets[indexPath.section][indexPath.item];
    return {0, y, bounds().size.width, geometry_.rowHeights[indexPath.section][indexPath.item]};
}

Rect TableView::rectForFooter(std::size_t section) {
    computeGeometry();
    if (section >= counts_.size())
        return {};
    const double y = geometry_.sectionStarts[section] + geometry_.headerHeights[section] + geometry_.rowsTotal[section];
    return {0, y, bounds().size.width, geometry_.footerHeights[section]};
}

// Both rects are empty for a section that does not exist, so the result then has no height.
Rect TableView::rectForSection(std::size_t section) {
    const Rect header = rectForHeader(section);
    const Rect footer = rectForFooter(section);
    return {0, header.origin.y, bounds().size.width, footer.maxY() - header.origin.y};
}

// Only the y coordinate counts. A row owns its top edge but not its bottom one, so a point on the
// border of two rows belongs to the lower one. Points on headers, footers and beyond the rows give
// no path.
std::optional<IndexPath> TableView::indexPathForRow(Point point) {
    computeGeometry();
    for (std::size_t s = 0; s < counts_.size(); ++s) {
        double y = geometry_.sectionStarts[s] + geometry_.headerHeights[s];
        for (std::size_t r = 0; r < counts_[s]; ++r) {
            const double h = geometry_.rowHeights[s][r];
            if (point.y >= y && point.y < y + h)
                return IndexPath{s, r};
            y += h;
        }
    }
    return std::nullopt;
}

// ---- displayed rows

std::shared_ptr<TableViewCell> TableView::cellForRow(const IndexPath& indexPath) const {
    return cells_.find(indexPath);
}

std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    return cells_.views();
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    return cells_.keys();
}

std::optional<IndexPath> TableView::indexPath(const TableViewCell& cell) const {
    return cells_.keyOf(cell);
}

std::optional<IndexPath> TableView::indexPath(const View& viewInsideCell) const {
    return cells_.keyHolding(viewInsideCell);
}

// A view that computeGeometry fetched just to measure has no superview yet and is reported as
// null, so callers see headers that are really placed.
std::shared_ptr<View> TableView::headerView(std::size_t section) const {
    auto found = headers_.find(section);
    return found == headers_.end() || !found->second->superview() ? nullptr : found->second;
}

std::shared_ptr<View> TableView::footerView(std::size_t section) const {
    auto found = footers_.find(section);
    return found == footers_.end() || !found->second->superview() ? nullptr : found->second;
}

// A path without a cell is ignored. The highlight is cleared before the cell goes to the pool, so
// that it does not show up on the next row to use it. Selection and editing need no reset here,
// because placeVisible sets both on each cell it takes from the data source.
void TableView::recycleCell(const IndexPath& indexPath, bool tell) {
    auto cell = cells_.take(indexPath);
    if (!cell)
        return;
    cell->setHighlighted(false, false);
    if (!cell->reuseIdentifier().empty())
        cellPool_.enqueue(cell->reuseIdentifier(), cell);
    if (tell)
        if (auto d = delegate())
            d->didEndDisplaying(*this, *cell, indexPath);
}

void TableView::recycleHeaderFooter(std::size_t section, bool header) {
    auto& shown = header ? headers_ : footers_;
    auto found = shown.find(section);
    if (found == shown.end())
        return;
    // Holds the view while its map entry is erased, since the map may own the last reference. A
    // plain View, or one with an empty reuse identifier, is not pooled and is simply let go.
    auto view = found->second;
    shown.erase(found);
    view->removeFromSuperview();
    if (auto reusable = std::dynamic_pointer_cast<TableViewHeaderFooterView>(view);
        reusable && !reusable->reuseIdentifier().empty())
        headerFooterPool_.enqueue(reusable->reuseIdentifier(), reusable);
}

void TableView::recycleAllHeadersFooters() {
    // The section numbers are collected first, because recycleHeaderFooter erases from the map
    // that is being walked.
    std::vector<std::size_t> sections;
    for (const auto& [s, v] : headers_)
        sections.push_back(s);
    for (std::size_t s : sections)
        recycleHeaderFooter(s, true);
    sections.clear();
    for (const auto& [s, v] : footers_)
        sections.push_back(s);
    for (std::size_t s : sections)
        recycleHeaderFooter(s, false);
}

// Brings the views into line with the window: finds what reaches into it, recycles the rest, then
// places headers, footers and rows. A newly shown automatic row may turn out taller or shorter
// than its estimate, which moves what follows it, so the work repeats until a round changes no
// height or the round limit is reached.
void TableView::placeVisible() {
    // Keeps the table alive through the delegate and data source calls below, in which its last
    // outside owner might let go of it.
    auto keep = shared_from_this();
    auto source = dataSource();
    const double width = bounds().size.width;
    for (int round = 0; round < maxMeasureRounds; ++round) {
        computeGeometry();
        const Rect window = visibleRect();
        bool remeasured = false;

        std::set<IndexPath> wanted;
        std::set<std::size_t> wantedHeaders, wantedFooters;
        // Only the sections and rows that reach into the window are looked at, so a long
        // table costs what it shows.
        const double low = window.minY(), high = window.maxY();
        std::size_t firstSection = 0, endSection = counts_.size();
        {
            // Binary search for the first section that ends at or below the window's top. It
            // relies on section ends that do not decrease, so heights must not be negative. With
            // ends at 300, 700 and 1200 and the window's top at 500, it tries section 1, then
            // section 0, and settles on section 1.
            std::size_t lo = 0, hi = counts_.size();
            while (lo < hi) {
                const std::size_t mid = (lo + hi) / 2;
                if (sectionEnd(mid) < low)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            firstSection = lo;
        }
        for (std::size_t s = firstSection; s < endSection; ++s) {
            double y = geometry_.sectionStarts[s];
            if (y > high)
                break;
            if (geometry_.headerHeights[s] > 0 &&
                Rect(0, y, width, geometry_.headerHeights[s]).intersects(window))
                wantedHeaders.insert(s);
            y += geometry_.headerHeights[s];
            const auto& offsets = geometry_.rowOffsets[s];
            const auto& heights = geometry_.rowHeights[s];
            std::size_t r = 0;
            {
                // The same search among the section's rows. With y at 28, ten rows of 44 and the
                // window's top at 200, row 2 ends at 160 and row 3 at 204, so the walk starts at
                // row 3.
                std::size_t lo = 0, hi = offsets.size();
                while (lo < hi) {
                    const std::size_t mid = (lo + hi) / 2;
                    if (y + offsets[mid] + heights[mid] < low)
                        lo = mid + 1;
                    else
                        hi = mid;
                }
                r = lo;
            }
            for (; r < counts_[s]; ++r) {
                const double top = y + offsets[r];
                if (top > high)
                    break;
                if (Rect(0, top, width, heights[r]).intersects(window))
                    wanted.insert(IndexPath{s, r});
            }
            const double footerTop = y + geometry_.rowsTotal[s];
            if (geometry_.footerHeights[s] > 0 &&
                Rect(0, footerTop, width, geometry_.footerHeights[s]).intersects(window))
                wantedFooters.insert(s);
        }

        // Done before new cells are requested, so that the cells leaving the window are in the
        // pool when cellForRow dequeues, and scrolling can reuse them in the same round.
        for (const auto& path : cells_.keysNotIn(wanted))
            recycleCell(path, true);
        for (bool header : {true, false}) {
            auto& shown = header ? headers_ : footers_;
            const auto& want = header ? wantedHeaders : wantedFooters;
            std::vector<std::size_t> gone;
            // Views without a superview were fetched by computeGeometry for measuring and stay in
            // the map. Recycling them here would make the delegate supply them again when their
            // section scrolls in.
            for (const auto& [s, view] : shown)
                if (!want.count(s) && view->superview())
                    gone.push_back(s);
            for (std::size_t s : gone)
                recycleHeaderFooter(s, header);
        }

        // The width follows the table, while the height stays as the geometry took it from the
        // view.
        if (tableHeaderView_)
            tableHeaderView_->setFrame({0, 0, width, geometry_.tableHeader});
        if (tableFooterView_)
            tableFooterView_->setFrame({0, geometry_.total - tableFooterView_->frame().size.height, width,
                                        tableFooterView_->frame().size.height});

        auto d = delegate();
        for (bool header : {true, false}) {
            auto& shown = header ? headers_ : footers_;
            for (std::size_t s : header ? wantedHeaders : wantedFooters) {
                const Rect frame = header ? rectForHeader(s) : rectForFooter(s);
                auto found = shown.find(s);
                std::shared_ptr<View> view = found != shown.end() ? found->second : nullptr;
                if (!view && d)
                    view = header ? d->viewForHeader(*this, s) : d->viewForFooter(*this, s);
                if (!view)
                    continue;
                shown[s] = view;
                view->setFrame(frame);
                // The delegate hears of the display when the view is added, not each time a later
                // round or layout moves it.
                if (!view->superview()) {
                    addSubview(view);
                    if (d)
                        header ? d->willDisplayHeaderView(*this, *view, s)
                               : d->willDisplayFooterView(*this, *view, s);
                }
            }
        }

        // The set runs in path order, from the top down. When row 0 grows from 44 to 60,
        // rectForRow already gives row 1 its shifted position in this same round.
        for (const auto& path : wanted) {
            const Rect frame = rectForRow(path);
            if (auto shown = cells_.find(path)) {
                shown->setFrame(frame);
                continue;
            }
            if (!source)
                continue;
            auto cell = source->cellForRow(*this, path);
            if (!cell) {
                std::ostringstream os;
                os << "The table view's data source returned no cell for the row at " << path;
                fatal(os.str());
            }
            cell->setFrame(frame);
            // A pooled cell may still carry the state of its former row, so selection and editing
            // are set from the table before it is shown.
            cell->setSelected(selected_.count(path) > 0, false);
            if (cell->isEditing() != editing_)
                cell->setEditing(editing_, false);
            cells_.insert(path, cell);
            addSubview(cell);
            if (auto dd = delegate())
                dd->willDisplay(*this, *cell, path);
            // A row of automatic height takes its cell's fitting height once shown.
            const bool automatic =
                rowHeight == automaticDimension &&
                !(d && d->heightForRow(*this, path).value_or(automaticDimension) != automaticDimension);
            if (automatic && !measured_.count(path)) {
                const double fitted = cell->systemLayoutSizeFitting(Size{width, 0}).height;
                const double h = fitted > 0 ? fitted : frame.size.height;
                // Stored even when the fitting gave nothing and the estimate stands, so the row is
                // not measured again each time it scrolls in.
                measured_[path] = h;
                if (h != frame.size.height) {
                    setMeasuredHeight(path, h);
                    remeasured = true;
                }
            }
        }
        // Another round is needed after a change, as views placed earlier have moved and more rows
        // may fit. With an estimate of 100 and real heights of 50, the rows chosen for a window
        // 500 high fill only about half of it.
        if (!remeasured)
            return;
    }
}

// ---- selection

void TableView::selectRow(const std::optional<IndexPath>& indexPath, bool animated,
                          TableViewScrollPosition position) {
    requireMainThread("TableView", "selectRow");
    // Without multiple selection the old rows are cleared even if the same row is picked again. A
    // null path clears the selection in both modes. Unlike tapRow, this tells the delegate nothing
    // about the selection.
    if (!allowsMultipleSelection || !indexPath) {
        for (const auto& path : selected_)
            if (auto cell = cellForRow(path))
                cell->setSelected(false, animated);
        selected_.clear();
    }
    if (!indexPath || !allowsSelection)
        return;
    // The set is the record, and the cell merely shows it. A row outside the window has no cell
    // now and gets its selected look from placeVisible when it appears.
    selected_.insert(*indexPath);
    if (auto cell = cellForRow(*indexPath))
        cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::none)
        scrollToRow(*indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath& indexPath, bool animated) {
    requireMainThread("TableView", "deselectRow");
    selected_.erase(indexPath);
    if (auto cell = cellForRow(indexPath))
        cell->setSelected(false, animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    // With several rows selected this is the set's first entry, which need not be the row selected
    // last.
    if (selected_.empty())
        return std::nullopt;
    return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    return {selected_.begin(), selected_.end()};
}

void TableView::setEditing(bool editing, bool animated) {
    requireMainThread("TableView", "setEditing");
    editing_ = editing;
    // Reaches the cells on display. Rows shown later pick up editing_ in placeVisible.
    cells_.forEach([&](const IndexPath&, const std::shared_ptr<TableViewCell>& cell) {
        cell->setEditing(editing, animated);
    });
}

// Plays a whole tap: highlight, unhighlight, then selection, with the delegate asked or told at
// each step. The result says whether the tap reached the row, not whether it selected something,
// so a row that refuses selection still returns true. The cell is looked up anew after delegate
// calls, because a callback may have replaced or recycled it.
bool TableView::tapRow(const IndexPath& indexPath) {
    requireMainThread("TableView", "tapRow");
    auto keep = shared_from_this();
    // The finger lands on the row's cell where it is on the screen.
    if (auto cell = cellForRow(indexPath); cell ? cell->isBehind() : isBehind())
        return false;
    if (!(editing_ ? allowsSelectionDuringEditing : allowsSelection))
        return true;
    auto d = delegate();
    if (d && !d->shouldHighlightRow(*this, indexPath))
        return true;
    if (auto cell = cellForRow(indexPath))
        cell->setHighlighted(true, false);
    if (d)
        d->didHighlightRow(*this, indexPath);
    if (auto cell = cellForRow(indexPath))
        cell->setHighlighted(false, false);
    if (d)
        d->didUnhighlightRow(*this, indexPath);
    // The delegate may send the selection to another row or cancel it with null. From here on
    // target counts, not the row that was tapped.
    std::optional<IndexPath> target = indexPath;
    if (d)
        target = d->willSelectRow(*this, indexPath);
    if (!target)
        return true;
    // With multiple selection, tapping a selected row deselects it, unless willDeselectRow answers
    // null.
    if (allowsMultipleSelection && selected_.count(*target)) {
        std::optional<IndexPath> leaving = d ? d->willDeselectRow(*this, *target) : target;
        if (leaving) {
            deselectRow(*leaving, false);
            if (d)
                d->didDeselectRow(*this, *leaving);
        }
        return true;
    }
    if (!allowsMultipleSelection) {
        // A copy, because deselectRow erases from selected_ during the walk. A row for which the
        // delegate refuses the deselection stays selected beside the new one. The target itself is
        // skipped, so tapping the selected row again just reports didSelectRow once more.
        auto previous = selected_;
        for (const auto& path : previous) {
            if (path == *target)
                continue;
            std::optional<IndexPath> leaving = d ? d->willDeselectRow(*this, path) : path;
            if (!leaving)
                continue;
            deselectRow(*leaving, false);
            if (d)
                d->didDeselectRow(*this, *leaving);
        }
    }
    selected_.insert(*target);
    if (auto cell = cellForRow(*target))
        cell->setSelected(true, false);
    if (d)
        d->didSelectRow(*this, *target);
    return true;
}

// ---- scrolling

void TableView::setBounds(Rect bounds) {
    // Compared before the base class takes the new bounds, as afterwards the old offset is gone. A
    // move needs a layout, because other rows reach into the window.
    const bool moved = bounds.origin != contentOffset();
    ScrollView::setBounds(bounds);
    if (moved)
        setNeedsLayout();
}

void TableView::scrollToRow(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    requireMainThread("TableView", "scrollToRow");
    ensureCounts();
    if (indexPath.section >= counts_.size() || indexPath.item >= counts_[indexPath.section]) {
        std::ostringstream os;
        os << "Attempted to scroll the table view to an out-of-bounds row " << indexPath;
        fatal(os.str());
    }
    // Rows above that have not been shown yet count with their estimates, so the target rests on
    // the heights known at this moment.
    const Rect row = rectForRow(indexPath);
    const double height = bounds().size.height;
    computeGeometry();
    double y = contentOffset().y;
    switch (position) {
    case TableViewScrollPosition::none:
        // Only as far as needed to show the row.
        if (row.minY() < y)
            y = row.minY();
        else if (row.maxY() > y + height)
            y = row.maxY() - height;
        break;
    case TableViewScrollPosition::top:
        y = row.minY();
        break;
    case TableViewScrollPosition::middle:
        // With a row from 1000 to 1044 and a window 500 high, y becomes 1022 - 250 = 772. If the
        // content ends at 1100 and there are no insets, the clamp below lowers it to 600.
        y = row.midY() - height / 2;
        break;
    case TableViewScrollPosition::bottom:
        y = row.maxY() - height;
        break;
    }
    const EdgeInsets inset = adjustedContentInset();
    // The outer max handles content shorter than the window: the range then shrinks to the single
    // resting offset at the top.
    const double maxY = std::max(-inset.top, contentSize().height + inset.bottom - height);
    y = std::max(-inset.top, std::min(y, maxY));
    setContentOffset(Point{contentOffset().x, y}, animated);
}

bool TableView::tapSectionIndexTitle(std::size_t index) {
    requireMainThread("TableView", "tapSectionIndexTitle");
    auto keep = shared_from_this();
    if (isBehind())
        return false;
    ensureCounts();
    auto source = dataSource();
    if (!source || !indexTitles_ || index >= indexTitles_->size())
        return false;
    // Copied, because the data source is called with it next, and a reload or update made in that
    // call would reset indexTitles_.
    const std::string title = (*indexTitles_)[index];
    const std::size_t section = source->sectionForSectionIndexTitle(*this, title, index);
    // The data source picks the section, so its answer is checked against the counts. One out of
    // range leaves the table where it is.
    if (section >= counts_.size())
        return false;
    computeGeometry();
    const double height = bounds().size.height;
    const EdgeInsets inset = adjustedContentInset();
    const double maxY = std::max(-inset.top, contentSize().height + inset.bottom - height);
    // Puts the section's header at the top, or as near as the end of the content allows.
    const double y = std::max(-inset.top, std::min(rectForHeader(section).minY(), maxY));
    setContentOffset(Point{contentOffset().x, y}, false);
    return true;
}

void TableView::layoutSubviews() {
    View::layoutSubviews();
    // Frames and the fitted heights of headers and footers depend on the width, so a new width
    // calls for new geometry. A change of height or offset alters just what is visible, which
    // placeVisible works out on each layout.
    if (bounds().size.width != lastWidth_) {
        lastWidth_ = bounds().size.width;
        geometryValid_ = false;
    }
    placeVisible();
}

} // namespace platform::ui
