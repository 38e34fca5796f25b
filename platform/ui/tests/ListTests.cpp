/*
 * Checks table and collection views from reload to reuse, together with the update bookkeeping and
 * the flow layout beneath them. The data sources here keep their counts in a public vector and log
 * what they are asked and told, so a case changes the model, calls the view and compares the log.
 * Layout is put off: new cells and completions appear once the main queue has run or a layout is
 * forced, so most cases call runUntilIdle between a change and its check. When a batch of updates
 * does not agree with the counts the data source then gives, the process stops, which the death
 * tests pin down by message. Expected positions are worked out by hand or by a plain loop over all
 * elements.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/ListUpdate.hpp"
#include "platform/ui/TableView.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A cell that keeps what the data source wrote into it, and counts its reuses.
class TextCell : public TableViewCell {
public:
    std::string text;
    int reuses = 0;
    void prepareForReuse() override { ++reuses; }
};

// One object plays both roles, so its log shows data source and delegate effects in a single
// order.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // One entry for each section; a case must change it in step with the inserts and deletes it
    // announces.
    std::vector<std::size_t> counts{100};
    // Counts requests for cells, which is how the cases tell a cell that was kept from one that
    // was fetched again.
    int asked = 0;
    std::vector<std::string> events;
    // The app's fault on purpose: it only writes the text of even rows.
    bool writeOddRows = true;

    std::size_t numberOfSections(TableView&) override { return counts.size(); }
    std::size_t numberOfRows(TableView&, std::size_t section) override { return counts[section]; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& path) override {
        ++asked;
        auto cell = table.dequeueReusableCell<TextCell>("text", path);
        // Skipping the write leaves whatever text the reused cell had from its former row.
        if (writeOddRows || path.row() % 2 == 0)
            cell->text = "row " + std::to_string(path.row());
        return cell;
    }
    // Logs the row and not the section, so the log is only clear for a table with one section.
    void willDisplay(TableView&, TableViewCell&, const IndexPath& p) override {
        events.push_back("show " + std::to_string(p.row()));
    }
    void didEndDisplaying(TableView&, TableViewCell&, const IndexPath& p) override {
        events.push_back("hide " + std::to_string(p.row()));
    }
    void didSelectRow(TableView&, const IndexPath& p) override {
        events.push_back("select " + std::to_string(p.row()));
    }
    void didDeselectRow(TableView&, const IndexPath& p) override {
        events.push_back("deselect " + std::to_string(p.row()));
    }
};

class TableViewTest : public testing::MainQueueTest {
protected:
    // The window is 200 points high and rows are 50, so four rows are visible at rest; the numbers
    // in the cases below build on this.
    void SetUp() override {
        MainQueueTest::SetUp();
        table_ = TableView::create({0, 0, 320, 200});
        table_->rowHeight = 50;
        table_->registerClass<TextCell>("text");
        table_->setDataSource(rows_);
        table_->setDelegate(rows_);
    }
    // Null while the row has no cell, which the cases use to tell whether a row is in the laid-out
    // window.
    std::shared_ptr<TextCell> cell(std::size_t row, std::size_t section = 0) {
        return std::dynamic_pointer_cast<TextCell>(table_->cellForRow(IndexPath::forRow(row, section)));
    }
    std::shared_ptr<Rows> rows_ = std::make_shared<Rows>();
    std::shared_ptr<TableView> table_;
};

TEST_F(TableViewTest, ReloadIsLazyAndOnlyTheVisibleWindowGetsCells) {
    table_->reloadData();
    // reloadData only marks the table: no cell is asked for until the queue runs.
    EXPECT_EQ(rows_->asked, 0);
    EXPECT_FALSE(cell(0));
    runUntilIdle();
    EXPECT_EQ(rows_->asked, 4);
    EXPECT_THAT(table_->indexPathsForVisibleRows(),
                ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}, IndexPath{0, 2}, IndexPath{0, 3}));
    EXPECT_EQ(cell(2)->frame(), Rect(0, 100, 320, 50));
    EXPECT_FALSE(cell(10));
    // 100 rows of 50 points, though only four have cells: the height comes from the counts and not
    // from the cells.
    EXPECT_EQ(table_->contentSize().height, 5000);

    table_->setContentOffset({0, 500});
    // Moving the offset does not lay anything out by itself; row 10 gets its cell on the next
    // pass.
    EXPECT_FALSE(cell(10));
    runUntilIdle();
    ASSERT_TRUE(cell(10));
    EXPECT_EQ(cell(10)->text, "row 10");
    EXPECT_EQ(cell(10)->frame(), Rect(0, 500, 320, 50));
    EXPECT_FALSE(cell(0));
    EXPECT_EQ(table_->indexPath(*cell(11)), (IndexPath{0, 11}));
    // Any view inside the cell will do: the path is found from the content view too.
    EXPECT_EQ(table_->indexPath(*cell(11)->contentView()), (IndexPath{0, 11}));
}

TEST_F(TableViewTest, AReusedCellIsTheSameObjectWithItsStaleContent) {
    runUntilIdle();
    rows_->writeOddRows = false;
    auto first = cell(0);
    ASSERT_TRUE(first);
    // Window 50 to 250: row 0 leaves and row 4 enters, so the one pooled cell has to serve row 4.
    table_->setContentOffset({0, 50});
    runUntilIdle();
    EXPECT_FALSE(cell(0));
    ASSERT_TRUE(cell(4));
    EXPECT_EQ(cell(4), first);
    EXPECT_EQ(first->reuses, 1);
    // Row 4 is even, so its text was written and hides the reuse; the odd row below shows it.
    EXPECT_EQ(first->text, "row 4");

    table_->setContentOffset({0, 100});
    runUntilIdle();
    // Row 5 is odd: the app did not write it, and the cell of row 1 still says so.
    ASSERT_TRUE(cell(5));
    EXPECT_EQ(cell(5)->text, "row 1");
    // The log has "hide 0" before "show 4": the leaving cell is returned first and is therefore
    // free for the row that enters in the same pass.
    EXPECT_THAT(rows_->events,
                ElementsAre("show 0", "show 1", "show 2", "show 3", "hide 0", "show 4", "hide 1", "show 5"));
}

TEST_F(TableViewTest, AValidBatchKeepsTheCellsOfRowsThatStay) {
    runUntilIdle();
    auto oldFirst = cell(0);
    // Four at this point. After the insert the window holds the new row and the old rows 0 to 2,
    // so only one more request is due, which makes five.
    const int asked = rows_->asked;
    table_->performBatchUpdates(
        [&] {
            // The model changes inside the block, between the reading of the old count (100) and
            // the new one (101), so that one insert accounts for the difference.
            rows_->counts[0] = 101;
            table_->insertRows({IndexPath::forRow(0, 0)}, TableViewRowAnimation::automatic);
        },
        nullptr);
    runUntilIdle();
    // The same object under a new path: the old row 0 has moved to row 1 without passing through
    // the pool.
    EXPECT_EQ(cell(1), oldFirst);
    EXPECT_EQ(rows_->asked, asked + 1) << "only the new row is asked for";
    EXPECT_EQ(table_->numberOfRows(0), 101u);
}

TEST_F(TableViewTest, TappingSelectsWithTheDelegatesCallbacks) {
    runUntilIdle();
    table_->tapRow(IndexPath::forRow(1, 0));
    table_->tapRow(IndexPath::forRow(2, 0));
    EXPECT_EQ(table_->indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(cell(2)->isSelected());
    EXPECT_FALSE(cell(1)->isSelected());
    // Deselecting from code clears the selection but tells the delegate nothing, which is why the
    // log below ends at "select 2".
    table_->deselectRow(IndexPath::forRow(2, 0), true);
    EXPECT_EQ(table_->indexPathForSelectedRow(), std::nullopt);
    // The first four events are the "show" lines of the first layout. Tapping row 2 reports the
    // loss of row 1 before the new selection.
    EXPECT_THAT(std::vector<std::string>(rows_->events.begin() + 4, rows_->events.end()),
                ElementsAre("select 1", "deselect 1", "select 2"));
}

TEST_F(TableViewTest, ScrollToRowShowsTheRow) {
    runUntilIdle();
    table_->scrollToRow(IndexPath::forRow(20, 0), TableViewScrollPosition::top, false);
    // Row 20 starts at 20 × 50 = 1000.
    EXPECT_EQ(table_->contentOffset().y, 1000);
    table_->scrollToRow(IndexPath::forRow(99, 0), TableViewScrollPosition::top, false);
    // Row 99 starts at 4950, but the window can go no lower than 5000 − 200 = 4800.
    EXPECT_EQ(table_->contentOffset().y, 4800) << "kept within the content";
    runUntilIdle();
    EXPECT_TRUE(cell(99));
}

// Lettered sections with a header each; the index names them by title, and "#" (at index 0)
// stands for the last section, so the data source's answer is what counts, not the position.
class Lettered : public Rows {
public:
    // Set in the constructor because counts is a member of the base class. Four sections go with
    // four titles, though in another order.
    Lettered() { counts = {3, 3, 3, 3}; }
    std::vector<std::string> titles{"#", "A", "B", "C"};
    std::vector<std::pair<std::string, std::size_t>> asks;
    std::optional<std::vector<std::string>> sectionIndexTitles(TableView&) override { return titles; }
    // "#" at 0 answers section 3, and the titles after it answer the section one below their
    // index: "A" 0, "B" 1, "C" 2. The question is logged so that a case can see what the table
    // passed on.
    std::size_t sectionForSectionIndexTitle(TableView&, const std::string& title, std::size_t index) override {
        asks.push_back({title, index});
        return index == 0 ? 3 : index - 1;
    }
    std::optional<double> heightForHeader(TableView&, std::size_t) override { return 30; }
};

TEST_F(TableViewTest, TappingAnIndexTitleScrollsItsSectionsHeaderToTheTop) {
    auto lettered = std::make_shared<Lettered>();
    table_->setDataSource(lettered);
    table_->setDelegate(lettered);
    runUntilIdle();
    // Each section: a 30-point header and three 50-point rows, 180 points; content 720.
    ASSERT_TRUE(table_->tapSectionIndexTitle(2));
    EXPECT_EQ(table_->contentOffset().y, 180) << "\"B\" names section 1";
    // The table asked once and passed both the title and its position, since a data source may
    // decide by either.
    EXPECT_EQ(lettered->asks, (std::vector<std::pair<std::string, std::size_t>>{{"B", 2}}));
    ASSERT_TRUE(table_->tapSectionIndexTitle(0));
    // Section 3 starts at 3 × 180 = 540, which lies past the last possible offset, 720 − 200 =
    // 520.
    EXPECT_EQ(table_->contentOffset().y, 520) << "the last section stops where the content ends";
    runUntilIdle();
    EXPECT_TRUE(cell(0, 3)) << "the section is laid out after the jump";
    // The four titles have the indexes 0 to 3, so 4 is refused and the offset stays where the last
    // tap left it.
    EXPECT_FALSE(table_->tapSectionIndexTitle(4)) << "no fifth title";
    EXPECT_EQ(table_->contentOffset().y, 520);
}

TEST_F(TableViewTest, AnIndexTitleTapWithoutTitlesOrWithABadSectionMovesNothing) {
    runUntilIdle();
    EXPECT_FALSE(table_->tapSectionIndexTitle(0)) << "a table without index titles";
    auto lettered = std::make_shared<Lettered>();
    // One section is left, but the answer for "#" is still 3: the table has to check what the data
    // source answers before it scrolls.
    lettered->counts = {3};
    table_->setDataSource(lettered);
    runUntilIdle();
    EXPECT_FALSE(table_->tapSectionIndexTitle(0)) << "\"#\" names section 3 of a one-section table";
    EXPECT_EQ(table_->contentOffset().y, 0);
}

TEST_F(TableViewTest, AReloadWithFewerRowsBringsTheWindowBackWithinTheContent) {
    runUntilIdle();
    table_->scrollToRow(IndexPath::forRow(99, 0), TableViewScrollPosition::bottom, false);
    // The bottom edge of row 99 is at 5000, so the window starts at 4800.
    ASSERT_EQ(table_->contentOffset().y, 4800);
    rows_->counts = {10};
    table_->reloadData();
    runUntilIdle();
    // Ten rows make 500 points, and 500 − 200 = 300. Without the correction the window would stay
    // at 4800, far below the last row.
    EXPECT_EQ(table_->contentOffset().y, 300) << "the last of ten rows at the bottom edge";
    EXPECT_TRUE(cell(9));
    rows_->counts = {2};
    table_->reloadData();
    runUntilIdle();
    // Two rows make 100 points; 100 − 200 would be negative, so the offset stops at 0.
    EXPECT_EQ(table_->contentOffset().y, 0) << "content shorter than the window starts at the top";
    EXPECT_TRUE(cell(0));
}

TEST_F(TableViewTest, ReloadingRowsAndSectionsAsksOnlyForThem) {
    runUntilIdle();
    auto kept = cell(0);
    auto replaced = cell(1);
    const int asked = rows_->asked;
    // The row's cell is returned to the pool and fetched again, so the count of requests rises by
    // one while the cells of the other rows stay.
    table_->reloadRows({IndexPath::forRow(1, 0)}, TableViewRowAnimation::none);
    runUntilIdle();
    EXPECT_EQ(cell(0), kept);
    EXPECT_EQ(rows_->asked, asked + 1);
    // The reloaded row's old cell went back to the pool and came out again for it.
    EXPECT_EQ(cell(1), replaced);
    EXPECT_EQ(std::static_pointer_cast<TextCell>(replaced)->reuses, 1);

    // A reloaded section may change its row count freely, here from 100 to 2, with no inserts or
    // deletes to explain it.
    rows_->counts[0] = 2;
    table_->reloadSections({0}, TableViewRowAnimation::automatic);
    runUntilIdle();
    EXPECT_THAT(table_->indexPathsForVisibleRows(), ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}));
    EXPECT_EQ(table_->numberOfRows(0), 2u);
}

using TableViewDeathTest = TableViewTest;

TEST_F(TableViewDeathTest, AnUpdateThatDoesNotMatchTheCountsIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    runUntilIdle();
    // The model grows by two with no insert announced, so 100 is the only count that fits. The
    // change happens in the child process, so the parent's model still says 100 for the next
    // check.
    EXPECT_DEATH(
        table_->performBatchUpdates([&] { rows_->counts[0] = 102; }),
        HasSubstr("invalid number of rows in section 0. The number of rows in an existing section after "
                  "the update (102) must be equal to the number before the update (100)"));
    // Valid rows are 0 to 99. The path is checked against the counts from before the update, so it
    // is named as missing even though the new count of 99 would fit one delete.
    EXPECT_DEATH(
        {
            rows_->counts[0] = 99;
            table_->deleteRows({IndexPath::forRow(100, 0)}, TableViewRowAnimation::fade);
        },
        HasSubstr("attempt to delete rows [0, 100], which does not exist before the update"));
}

// With no class registered there is nothing to make a cell from, so the table stops and does not
// answer null.
TEST_F(TableViewDeathTest, DequeueOfAnUnregisteredIdentifierIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(table_->dequeueReusableCell("missing", IndexPath{}), HasSubstr("identifier missing"));
}

TEST_F(TableViewTest, AutomaticHeightsComeFromTheCellsMetric) {
    class TallCell : public TableViewCell {
    public:
        // Keeps the width it is offered and fixes the height, as a cell does whose content decides
        // how tall it is.
        Size systemLayoutSizeFitting(Size target) const override { return {target.width, 80}; }
    };
    struct Source : TableViewDataSource {
        std::size_t numberOfRows(TableView&, std::size_t) override { return 10; }
        std::shared_ptr<TableViewCell> cellForRow(TableView& t, const IndexPath& p) override {
            return t.dequeueReusableCell("tall", p);
        }
    };
    auto source = std::make_shared<Source>();
    auto table = TableView::create({0, 0, 320, 200});
    table->registerClass<TallCell>("tall");
    // No rowHeight is set, so rows count as 40 points until they are shown and measured.
    table->estimatedRowHeight = 40;
    table->setDataSource(source);
    runUntilIdle();
    // Shown rows are measured (the first pass showed five at the estimate); rows never
    // shown keep the estimate.
    EXPECT_EQ(table->rectForRow(IndexPath::forRow(1, 0)), Rect(0, 80, 320, 80));
    // With the measured height of 80, three rows reach into 200 points, the third from 160 to 240;
    // the first pass placed five at 40.
    EXPECT_THAT(table->indexPathsForVisibleRows(),
                ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}, IndexPath{0, 2}));
    // Five measured rows and five estimates make 400 + 200 = 600, so the content height changes as
    // more rows are shown.
    EXPECT_EQ(table->contentSize().height, 5 * 80 + 5 * 40);
}

TEST_F(TableViewTest, AnAutomaticEstimateIsTheTablesOwnEstimate) {
    struct Source : TableViewDataSource, TableViewDelegate {
        std::size_t numberOfRows(TableView&, std::size_t) override { return 10; }
        std::shared_ptr<TableViewCell> cellForRow(TableView& t, const IndexPath& p) override {
            return t.dequeueReusableCell("plain", p);
        }
        // Answers the automatic value for all rows but the last. The table must not use that value
        // as a height but fall back on its own 40.
        std::optional<double> estimatedHeightForRow(TableView&, const IndexPath& p) override {
            return p.row() == 9 ? std::optional<double>(30) : TableView::automaticDimension;
        }
    };
    auto source = std::make_shared<Source>();
    auto table = TableView::create({0, 0, 320, 100});
    table->registerClass<TableViewCell>("plain");
    table->estimatedRowHeight = 40;
    table->setDataSource(source);
    table->setDelegate(source);
    runUntilIdle();
    // Rows 8 and 9 lie well below the 100-point window (at 40 points a row, row 8 starts at 320),
    // so their heights are still estimates.
    EXPECT_EQ(table->rectForRow(IndexPath::forRow(8, 0)).size.height, 40);
    EXPECT_EQ(table->rectForRow(IndexPath::forRow(9, 0)).size.height, 30) << "a given estimate stays";
}

// ---- list updates

// Rows of three fitted heights in sections of 40, scrolled a little and then far: the window's
// rows are exactly those that reach into it, each at the sum of the heights above it (the
// measured height of every row shown so far, the estimate of the others).
TEST_F(TableViewTest, ALongTableShowsTheWindowsRowsAtTheSumOfTheHeightsAbove) {
    class FittedCell : public TableViewCell {
    public:
        // Must be written before the table measures the cell, which is why cellForRow sets it; a
        // reused cell would otherwise keep its former row's height.
        double height = 0;
        Size systemLayoutSizeFitting(Size target) const override { return {target.width, height}; }
    };
    // Gives 30, 50 or 70 points in turn. It is static because the local struct below may not use
    // automatic variables of the function around it.
    static const auto heightOf = [](const IndexPath& p) { return 30.0 + 20.0 * static_cast<double>(p.item % 3); };
    struct Source : TableViewDataSource, TableViewDelegate {
        // Which rows have been asked for so far; the check below needs it to tell measured rows
        // from estimated ones.
        std::set<IndexPath> shown;
        std::size_t numberOfSections(TableView&) override { return 50; }
        std::size_t numberOfRows(TableView&, std::size_t) override { return 40; }
        std::shared_ptr<TableViewCell> cellForRow(TableView& t, const IndexPath& p) override {
            auto cell = t.dequeueReusableCell<FittedCell>("fitted", p);
            cell->height = heightOf(p);
            shown.insert(p);
            return cell;
        }
        std::optional<double> heightForHeader(TableView&, std::size_t) override { return 20.0; }
    };
    auto source = std::make_shared<Source>();
    auto table = TableView::create({0, 0, 320, 300});
    table->registerClass<FittedCell>("fitted");
    table->estimatedRowHeight = 44;
    table->setDataSource(source);
    table->setDelegate(source);
    runUntilIdle();
    // Two short scrolls, three long jumps, then back near the top, where rows measured earlier
    // must have kept their heights. At the estimate, a section is 20 + 40 × 44 = 1780 points and
    // the table 89000, so the offsets all lie within the content.
    for (double offset : {10.0, 95.0, 40000.0, 52000.0, 75000.0, 300.0}) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        table->setContentOffset({0, offset});
        runUntilIdle();
        // Read after the layout and not computed from the offset, so the comparison uses the
        // window the table really ended up with.
        const Rect window = table->bounds();
        std::vector<IndexPath> expected;
        double y = 0;
        for (std::size_t s = 0; s < 50; ++s) {
            // The section's header comes before its rows.
            y += 20;
            for (std::size_t r = 0; r < 40; ++r) {
                const IndexPath p{s, r};
                // The estimate of 44 equals none of the fitted heights, so using the wrong one of
                // the two would shift the rows that follow and be noticed.
                const double h = source->shown.count(p) ? heightOf(p) : 44.0;
                if (Rect(0, y, 320, h).intersects(window)) {
                    expected.push_back(p);
                    ASSERT_TRUE(table->cellForRow(p));
                    EXPECT_EQ(table->cellForRow(p)->frame(), Rect(0, y, 320, h));
                }
                y += h;
            }
        }
        // Guards the comparison below, which two empty lists would also pass.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(table->indexPathsForVisibleRows(), expected);
        // After the loops, y has run through every header and row, so it is the height of the
        // whole content.
        EXPECT_EQ(table->contentSize().height, y);
    }
}

struct UpdateCase {
    std::string name;
    ListUpdate update;
    // Row counts by section, as the data source gives them before and after the update.
    std::vector<std::size_t> before, after;
    std::optional<std::string> problem; // a part of the message, or valid
};
void PrintTo(const UpdateCase& c, std::ostream* os) {
    *os << c.name;
}

class ListUpdateCheck : public ::testing::TestWithParam<UpdateCase> {};

TEST_P(ListUpdateCheck, CountsAreCheckedAgainstTheDataSource) {
    const auto& c = GetParam();
    // The last argument is the noun used in the messages, so tables and collections can share the
    // check and still speak of rows or items.
    auto problem = c.update.problem(c.before, c.after, "items");
    if (!c.problem)
        EXPECT_EQ(problem, std::nullopt);
    else
        EXPECT_THAT(problem.value_or(""), HasSubstr(*c.problem));
}

// Inserted paths refer to the state after the update, whereas deleted paths refer to the state
// before it.
ListUpdate inserting(std::set<IndexPath> items) {
    ListUpdate u;
    u.insertedItems = std::move(items);
    return u;
}
ListUpdate deleting(std::set<IndexPath> items) {
    ListUpdate u;
    u.deletedItems = std::move(items);
    return u;
}
ListUpdate sections(std::set<std::size_t> inserted, std::set<std::size_t> deleted) {
    ListUpdate u;
    u.insertedSections = std::move(inserted);
    u.deletedSections = std::move(deleted);
    return u;
}
// A single move takes one item from its old section's count and adds one to the new section's.
ListUpdate moving(IndexPath from, IndexPath to) {
    ListUpdate u;
    u.movedItems = {{from, to}};
    return u;
}

// In "section insert and delete", the old section of 4 goes, a new one of 7 comes first, and the
// old section of 3 moves to index 1: {3, 4} becomes {7, 3}. "insert past the end" fails because
// index 5 does not exist among the 4 items afterwards. The reload case fills ListUpdate by
// position, so it depends on the order of that struct's members.
INSTANTIATE_TEST_SUITE_P(
    Updates, ListUpdateCheck,
    ::testing::Values(
        UpdateCase{"insert matches", inserting({{0, 0}, {0, 3}}), {3}, {5}, std::nullopt},
        UpdateCase{"insert without the model",
                   inserting({{0, 0}}),
                   {3},
                   {3},
                   "invalid number of items in section 0"},
        UpdateCase{"delete past the end", deleting({{0, 3}}), {3}, {2}, "attempt to delete items [0, 3]"},
        UpdateCase{"insert past the end", inserting({{0, 5}}), {3}, {4}, "attempt to insert items [0, 5]"},
        UpdateCase{"section insert and delete", sections({0}, {1}), {3, 4}, {7, 3}, std::nullopt},
        UpdateCase{"section count off", sections({}, {0}), {3, 4}, {3, 4}, "invalid number of sections"},
        UpdateCase{"move across sections", moving({0, 0}, {1, 0}), {2, 2}, {1, 3}, std::nullopt},
        UpdateCase{
            "reload keeps counts", ListUpdate{{}, {}, {}, {}, {}, {{0, 1}}, {}}, {3}, {3}, std::nullopt}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) {
        // Turns the row's description into a valid test name; two descriptions that differ only in
        // punctuation would collide.
        std::string name;
        for (char ch : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Old item {0, 2} becomes 1 when item 1 is deleted, goes to section 1 because a section is
// inserted at 0, and is pushed to 2 by the item inserted at {1, 0}. Item {1, 0} only changes its
// section, to 2. The deleted item has no new path.
TEST(ListUpdateMapping, ElementsMoveAsDeletesAndInsertsSay) {
    ListUpdate u;
    u.deletedItems = {{0, 1}};
    u.insertedItems = {{1, 0}};
    u.insertedSections = {0};
    EXPECT_EQ(u.newIndexPath({0, 0}), (IndexPath{1, 1}));
    EXPECT_EQ(u.newIndexPath({0, 1}), std::nullopt);
    EXPECT_EQ(u.newIndexPath({0, 2}), (IndexPath{1, 2}));
    EXPECT_EQ(u.newIndexPath({1, 0}), (IndexPath{2, 0}));
}

// ---- collection view and flow layout

class Items : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    std::vector<std::size_t> counts{3};
    std::vector<std::string> events;
    // Left empty, it makes the layout use its own itemSize.
    std::optional<Size> sizeAnswer;
    std::size_t numberOfSections(CollectionView&) override { return counts.size(); }
    std::size_t numberOfItems(CollectionView&, std::size_t s) override { return counts[s]; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& p) override {
        // Logs each request for a cell, so a case can see that an item still in the window is not
        // asked for again.
        events.push_back("cell " + std::to_string(p.item));
        return view.dequeueReusableCell("card", p);
    }
    std::shared_ptr<CollectionReusableView>
    viewForSupplementaryElement(CollectionView& view, const std::string& kind, const IndexPath& p) override {
        // Works only for a kind that has the "heading" identifier registered, which makeCollection
        // does for section headers.
        return view.dequeueReusableSupplementaryView(kind, "heading", p);
    }
    void didSelectItem(CollectionView&, const IndexPath& p) override {
        events.push_back("select " + std::to_string(p.item));
    }
    std::optional<Size> sizeForItem(CollectionView&, CollectionViewLayout&, const IndexPath&) override {
        return sizeAnswer;
    }
};

class CountingCell : public CollectionViewCell {
public:
    // Separates a cell that came from the pool from a new one, as in the table cases.
    int reuses = 0;
    void prepareForReuse() override { ++reuses; }
};

// Registers the cell and header identifiers that Items dequeues; a collection built without this
// helper has to register its own.
std::shared_ptr<CollectionView> makeCollection(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout,
                                               const std::shared_ptr<Items>& items) {
    auto view = CollectionView::create(frame, layout);
    view->registerClass<CountingCell>("card");
    view->registerClass<CollectionReusableView>(CollectionView::elementKindSectionHeader, "heading");
    view->setDataSource(items);
    view->setDelegate(items);
    return view;
}

struct FlowCase {
    std::string name;
    Size bounds;
    // Sets only what the row is about; the other metrics keep the layout's defaults, whose spacing
    // of 10 shows in the expected frames.
    std::function<void(CollectionViewFlowLayout&)> configure;
    std::size_t items;
    std::vector<Rect> frames;
    Size contentSize;
    // Empty when the layout has no header size: then there must be no header attributes at all,
    // and not a header of zero height.
    std::optional<Rect> header;
};
void PrintTo(const FlowCase& c, std::ostream* os) {
    *os << c.name;
}

class FlowLayoutFrames : public testing::MainQueueTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(FlowLayoutFrames, ItemsAreLaidOutLineByLine) {
    const auto& c = GetParam();
    auto items = std::make_shared<Items>();
    items->counts = {c.items};
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    c.configure(*layout);
    auto view = makeCollection({0, 0, c.bounds.width, c.bounds.height}, layout, items);
    std::vector<Rect> frames;
    // Asked straight after creation, with no queue run, so the question itself has to bring the
    // layout up to date.
    for (std::size_t i = 0; i < c.items; ++i)
        frames.push_back(view->layoutAttributesForItem({0, i}).value().frame);
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(view->contentSize(), c.contentSize);
    auto header =
        layout->layoutAttributesForSupplementaryView(CollectionView::elementKindSectionHeader, {0, 0});
    EXPECT_EQ(header ? std::optional<Rect>(header->frame) : std::nullopt, c.header);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FlowLayoutFrames,
    ::testing::Values(
        FlowCase{"three to a row, one left over centred",
                 {320, 480},
                 [](CollectionViewFlowLayout& l) {
                     // Three items and two gaps of 10 fill 320 exactly. The seventh item stands
                     // alone in its line, at (320 − 100) / 2 = 110. Three lines of 50 with two
                     // gaps give the height 170.
                     l.itemSize = {100, 50};
                 },
                 7,
                 {{0, 0, 100, 50},
                  {110, 0, 100, 50},
                  {220, 0, 100, 50},
                  {0, 60, 100, 50},
                  {110, 60, 100, 50},
                  {220, 60, 100, 50},
                  {110, 120, 100, 50}},
                 {320, 170},
                 std::nullopt},
        FlowCase{"spare room shared out in full rows",
                 {300, 480},
                 [](CollectionViewFlowLayout& l) {
                     // Three items and two gaps take 290 of 300 points; the spare 10 goes to the
                     // two gaps, so items start at 0, 105 and 210. The last line is not full and
                     // keeps the gap of 10.
                     l.itemSize = {90, 40};
                 },
                 5,
                 {{0, 0, 90, 40}, {105, 0, 90, 40}, {210, 0, 90, 40}, {0, 50, 90, 40}, {100, 50, 90, 40}},
                 {300, 90},
                 std::nullopt},
        FlowCase{"section insets and a header",
                 {320, 480},
                 [](CollectionViewFlowLayout& l) {
                     l.itemSize = {100, 50};
                     // The insets leave 280 of the 320 points, so only two items fit in a line.
                     // The first item sits at 30 for the header plus 10 for the top inset, which
                     // is 40, and the content ends at 40 + 50 + 10 = 100.
                     l.sectionInset = {10, 20, 10, 20};
                     // Only the height counts when scrolling vertically: the width of 0 is
                     // replaced by the full 320.
                     l.headerReferenceSize = {0, 30};
                 },
                 2,
                 {{20, 40, 100, 50}, {130, 40, 100, 50}},
                 {320, 100},
                 Rect(0, 0, 320, 30)},
        FlowCase{"a horizontal rail",
                 {320, 200},
                 [](CollectionViewFlowLayout& l) {
                     // When scrolling sideways a line is a column, and 200 points of height hold
                     // one item in each.
                     l.scrollDirection = ScrollDirection::horizontal;
                     l.itemSize = {150, 200};
                     l.minimumLineSpacing = 16;
                     // Items start at 16, then every 150 + 16 points: 182 and 348. The content
                     // ends at 348 + 150 + 16 = 514, with the right inset included.
                     l.sectionInset = {0, 16, 0, 16};
                 },
                 3,
                 {{16, 0, 150, 200}, {182, 0, 150, 200}, {348, 0, 150, 200}},
                 {514, 200},
                 std::nullopt}),
    [](const ::testing::TestParamInfo<FlowCase>& info) {
        std::string name;
        for (char ch : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Asked for a rect, the flow layout gives exactly the items whose frames meet it, in order,
// whatever the lines look like.
struct RectQueryCase {
    std::string name;
    ScrollDirection direction;
    // May be negative, in which case neighbouring lines overlap.
    double lineSpacing;
    Size bounds;
};
void PrintTo(const RectQueryCase& c, std::ostream* os) {
    *os << c.name;
}

class FlowLayoutRectQuery : public testing::MainQueueTest, public ::testing::WithParamInterface<RectQueryCase> {};

TEST_P(FlowLayoutRectQuery, GivesTheItemsThatMeetTheRect) {
    const auto& c = GetParam();
    class Sized : public Items {
    public:
        std::optional<Size> sizeForItem(CollectionView&, CollectionViewLayout&, const IndexPath& p) override {
            // Widths run from 40 to 85 and heights from 30 to 80, in cycles of four and three, so
            // lines differ in length and thickness and a search cannot rely on even steps.
            return Size{40.0 + 15.0 * static_cast<double>(p.item % 4), 30.0 + 25.0 * static_cast<double>(p.item % 3)};
        }
    };
    auto items = std::make_shared<Sized>();
    // The empty section in the middle must neither end the search nor shift the paths of the
    // section after it.
    items->counts = {120, 7, 0, 300};
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = c.direction;
    layout->minimumLineSpacing = c.lineSpacing;
    layout->headerReferenceSize = {24, 24};
    auto view = makeCollection(Rect{{0, 0}, c.bounds}, layout, items);
    view->layoutIfNeeded();
    // The reference answer: every item in path order, to be filtered by a plain intersection test
    // and compared with the layout's own lookup.
    std::vector<CollectionViewLayoutAttributes> all;
    for (std::size_t s = 0; s < items->counts.size(); ++s)
        for (std::size_t i = 0; i < items->counts[s]; ++i)
            all.push_back(*layout->layoutAttributesForItem({s, i}));
    const bool vertical = c.direction == ScrollDirection::vertical;
    const double extent = vertical ? layout->collectionViewContentSize().height : layout->collectionViewContentSize().width;
    // Starts before the content and runs past its end, so rects that only partly meet the content
    // are covered. Steps of 37 with a depth of 90 make successive rects overlap and put their
    // edges at varying places within a line.
    for (double at = -50; at < extent + 50; at += 37) {
        const Rect rect = vertical ? Rect{0, at, c.bounds.width, 90} : Rect{at, 0, 90, c.bounds.height};
        std::vector<IndexPath> expected, got;
        for (const auto& a : all)
            if (a.frame.intersects(rect))
                expected.push_back(a.indexPath);
        // The layout also answers section headers, which are left out here because the reference
        // holds items only.
        for (const auto& a : layout->layoutAttributesForElements(rect))
            if (a.representedElementCategory == CollectionElementCategory::cell)
                got.push_back(a.indexPath);
        ASSERT_EQ(got, expected) << "rect at " << at;
    }
}

// With a spacing of −20 a line can reach below the start of the next one, so a lookup that looked
// only at where lines begin would miss items. The names are already valid test names and are used
// as they are.
INSTANTIATE_TEST_SUITE_P(
    Table, FlowLayoutRectQuery,
    ::testing::Values(RectQueryCase{"VerticalGrid", ScrollDirection::vertical, 10, {320, 480}},
                      RectQueryCase{"HorizontalRail", ScrollDirection::horizontal, 8, {375, 90}},
                      RectQueryCase{"HorizontalColumns", ScrollDirection::horizontal, 4, {375, 200}},
                      RectQueryCase{"OverlappingLines", ScrollDirection::vertical, -20, {320, 480}}),
    [](const ::testing::TestParamInfo<RectQueryCase>& info) { return info.param.name; });

class CollectionViewTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // Same metrics as the horizontal rail above: three items at 16, 182 and 348, and a content
        // width of 514 in a window of 320.
        layout_->scrollDirection = ScrollDirection::horizontal;
        layout_->itemSize = {150, 200};
        layout_->minimumLineSpacing = 16;
        layout_->sectionInset = {0, 16, 0, 16};
        view_ = makeCollection({0, 0, 320, 200}, layout_, items_);
    }
    std::shared_ptr<Items> items_ = std::make_shared<Items>();
    std::shared_ptr<CollectionViewFlowLayout> layout_ = std::make_shared<CollectionViewFlowLayout>();
    std::shared_ptr<CollectionView> view_;
};

TEST_F(CollectionViewTest, OnlyItemsInTheWindowHaveCellsAndScrolledOutCellsComeBack) {
    runUntilIdle();
    EXPECT_THAT(view_->indexPathsForVisibleItems(), ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}));
    EXPECT_FALSE(view_->cellForItem({0, 2}));
    auto first = view_->cellForItem({0, 0});
    // Item 0 ends at 166, so it is out of the window whether the offset stays at 300 or is held to
    // 514 − 320 = 194. Item 1 ends at 332 and stays in both cases, and item 2 comes in.
    view_->setContentOffset({300, 0});
    runUntilIdle();
    EXPECT_FALSE(view_->cellForItem({0, 0}));
    ASSERT_TRUE(view_->cellForItem({0, 2}));
    EXPECT_EQ(view_->cellForItem({0, 2}), first);
    EXPECT_EQ(std::static_pointer_cast<CountingCell>(first)->reuses, 1);
    EXPECT_EQ(view_->indexPath(*first), (IndexPath{0, 2}));
    EXPECT_EQ(first->frame(), Rect(348, 0, 150, 200));
    // "cell 1" appears once: the item that stayed in the window kept its cell.
    EXPECT_THAT(items_->events, ElementsAre("cell 0", "cell 1", "cell 2"));
}

TEST_F(CollectionViewTest, TheDelegatesSizesAndHeadersArePlaced) {
    // The delegate's answer takes precedence over the fixture's itemSize of 150 × 200.
    items_->sizeAnswer = Size{100, 100};
    layout_->headerReferenceSize = {40, 0};
    view_->reloadData();
    runUntilIdle();
    // Header 40 plus left inset 16 gives x = 56. A 100-point item in a 200-point column is
    // centred, at y = 50.
    EXPECT_EQ(view_->cellForItem({0, 0})->frame(), Rect(56, 50, 100, 100));
    auto header = view_->supplementaryView(CollectionView::elementKindSectionHeader, {0, 0});
    ASSERT_TRUE(header);
    // Only the width of 40 was set: the header's height is stretched to the full 200.
    EXPECT_EQ(header->frame(), Rect(0, 0, 40, 200));
}

TEST_F(CollectionViewTest, ADragStopsWhereTheLayoutSays) {
    class Snapping : public CollectionViewFlowLayout {
    public:
        platform::ui::Point targetContentOffset(platform::ui::Point proposed,
                                                platform::ui::Point velocity) const override {
            // Looks at the window as it would be at the proposed offset and not where it is now.
            auto attributes = layoutAttributesForElements(Rect{proposed, collectionView()->bounds().size});
            for (auto& a : attributes)
                if (velocity.x > 0 && a.frame.minX() > proposed.x)
                    return {a.frame.minX() - 16, proposed.y};
            // Reached when the drag ends at rest or no item starts beyond the offset; the base
            // class then leaves the proposal as it is.
            return CollectionViewFlowLayout::targetContentOffset(proposed, velocity);
        }
    };
    auto snapping = std::make_shared<Snapping>();
    snapping->scrollDirection = ScrollDirection::horizontal;
    snapping->itemSize = {150, 200};
    snapping->minimumLineSpacing = 16;
    snapping->sectionInset = {0, 16, 0, 16};
    // The replacement repeats the fixture's metrics, so the item positions are unchanged and only
    // the stopping point differs.
    view_->setCollectionViewLayout(snapping, false);
    runUntilIdle();
    view_->drag({platform::ui::Point{100, 0}}, platform::ui::Point{1, 0});
    // Item 1 is the first to start beyond 100, at 182, and less the margin of 16 that gives 166.
    EXPECT_EQ(view_->contentOffset(), (platform::ui::Point{166, 0}));
    view_->drag({platform::ui::Point{100, 0}}, platform::ui::Point{0, 0});
    // The second drag starts from 166 and ends at 100, so the points given to drag are offsets and
    // not distances.
    EXPECT_EQ(view_->contentOffset(), (platform::ui::Point{100, 0}));
}

TEST_F(CollectionViewTest, TapSelectsAndBatchUpdatesComplete) {
    runUntilIdle();
    view_->tapItem({0, 1});
    EXPECT_THAT(view_->indexPathsForSelectedItems(), ElementsAre(IndexPath{0, 1}));
    EXPECT_TRUE(view_->cellForItem({0, 1})->isSelected());
    bool done = false;
    view_->performBatchUpdates(
        [&] {
            items_->counts[0] = 2;
            // The announced delete has to match the count change from 3 to 2 made in the same
            // block.
            view_->deleteItems({{0, 0}});
        },
        [&](bool) { done = true; });
    // The completion does not run within the call; it waits for the main queue.
    EXPECT_FALSE(done);
    runUntilIdle();
    EXPECT_TRUE(done);
    // The selection follows its item: what was item 1 is item 0 after the delete.
    EXPECT_THAT(view_->indexPathsForSelectedItems(), ElementsAre(IndexPath{0, 0}));
}

// A tap recogniser above the list sees a tapped item's touch first; only one that cancels
// touches keeps the item from being selected.
struct AncestorTapCase {
    const char* name;
    bool cancelsTouches;
    bool enabled;
    // The whole expected log of the tap, in order, so an extra or a missing call also fails the
    // case.
    std::vector<std::string> events;
};

class CollectionViewAncestorTap : public testing::MainQueueTest,
                                  public ::testing::WithParamInterface<AncestorTapCase> {};

TEST_P(CollectionViewAncestorTap, TheRecogniserFiresAndTheItemIsSelectedUnlessCancelled) {
    const auto& row = GetParam();
    auto items = std::make_shared<Items>();
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->itemSize = {100, 40};
    auto screen = View::create({0, 0, 320, 400});
    // Puts the list 100 points down within the screen, so a location given in the wrong view's
    // coordinates would show.
    auto inner = View::create({0, 100, 320, 300});
    screen->addSubview(inner);
    auto list = makeCollection({0, 0, 320, 300}, layout, items);
    inner->addSubview(list);
    auto recogniser = TapGestureRecognizer::create([&](GestureRecognizer& r) {
        // Item 1 covers 110 to 210 across and 0 to 40 down in the list, so its centre is (160,
        // 20), which is (160, 120) on the screen.
        const auto at = r.location(screen);
        items->events.push_back("recogniser at " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)));
    });
    recogniser->setCancelsTouchesInView(row.cancelsTouches);
    recogniser->setEnabled(row.enabled);
    screen->addGestureRecognizer(recogniser);
    runUntilIdle();
    // Drops the "cell" lines of the first layout, so that only what the tap causes is compared.
    items->events.clear();
    list->tapItem({0, 1});
    EXPECT_EQ(items->events, row.events);
}

// The disabled recogniser is set to cancel touches as well: being disabled must switch off the
// cancelling too, so the item is still selected.
INSTANTIATE_TEST_SUITE_P(
    Rows, CollectionViewAncestorTap,
    ::testing::Values(AncestorTapCase{"KeepsTouches", false, true, {"recogniser at 160,120", "select 1"}},
                      AncestorTapCase{"CancelsTouches", true, true, {"recogniser at 160,120"}},
                      AncestorTapCase{"Disabled", true, false, {"select 1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CollectionViewTest, ScrollToItemBringsItIntoTheWindow) {
    runUntilIdle();
    view_->scrollToItem({0, 2}, CollectionViewScrollPosition::left, false);
    EXPECT_EQ(view_->contentOffset(), (platform::ui::Point{194, 0})) << "kept within the content (514 - 320)";
    runUntilIdle();
    EXPECT_TRUE(view_->cellForItem({0, 2}));
    // Item 0 ends at 166, left of the window's new start at 194.
    EXPECT_FALSE(view_->cellForItem({0, 0}));
}

// A custom layout: a column of 100-point rows, prepared after every invalidation.
class ColumnLayout : public CollectionViewLayout {
public:
    int prepared = 0;
    std::vector<CollectionViewLayoutAttributes> cache;
    // Refills the cache from nothing, since it runs again after an invalidation and would
    // otherwise append a second set of rows. Only section 0 is laid out.
    void prepare() override {
        ++prepared;
        cache.clear();
        auto view = collectionView();
        for (std::size_t i = 0; i < view->numberOfItems(0); ++i)
            cache.push_back(CollectionViewLayoutAttributes::forCell(
                {0, i}, {0, 100.0 * i, view->bounds().size.width, 100}));
    }
    // Depends on the cache, so it is right only after prepare() has run.
    Size collectionViewContentSize() const override {
        return {collectionView()->bounds().size.width, 100.0 * cache.size()};
    }
    // A plain scan in row order, so the result is sorted by item as well.
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const Rect& rect) const override {
        std::vector<CollectionViewLayoutAttributes> result;
        for (const auto& a : cache)
            if (a.frame.intersects(rect))
                result.push_back(a);
        return result;
    }
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& p) const override {
        // An item past the end has no attributes; the path's section is not looked at.
        return p.item < cache.size() ? std::optional(cache[p.item]) : std::nullopt;
    }
    bool shouldInvalidateLayout(const Rect& newBounds) const override {
        // Scrolling moves the bounds without changing their width, so the cache is kept; only a
        // new width makes the rows wrong. The check for an empty cache guards front().
        return !cache.empty() && newBounds.size.width != cache.front().frame.size.width;
    }
};

// A subclass that fades its items edits copies: the base layout's cache stays as it was.
class FadingColumnLayout : public ColumnLayout {
public:
    std::vector<CollectionViewLayoutAttributes> layoutAttributesForElements(const Rect& rect) const override {
        // The base class answers by value, so the loop changes this copy and leaves the cached
        // attributes alone.
        auto attributes = ColumnLayout::layoutAttributesForElements(rect);
        for (auto& a : attributes)
            a.alpha = 0.5;
        return attributes;
    }
};

class CustomLayoutTest : public testing::MainQueueTest {};

TEST_F(CustomLayoutTest, PreparesAfterInvalidationAndRelaysOutOnABoundsChange) {
    auto items = std::make_shared<Items>();
    items->counts = {10};
    auto layout = std::make_shared<FadingColumnLayout>();
    auto view = CollectionView::create({0, 0, 320, 250}, layout);
    view->registerClass<CountingCell>("card");
    view->setDataSource(items);
    runUntilIdle();
    EXPECT_EQ(layout->prepared, 1);
    // Ten rows of 100 points at the full width of 320.
    EXPECT_EQ(view->contentSize(), (Size{320, 1000}));
    EXPECT_THAT(view->indexPathsForVisibleItems(),
                ElementsAre(IndexPath{0, 0}, IndexPath{0, 1}, IndexPath{0, 2}));
    // The fading was applied to copies, so the cached row keeps its alpha of 1.
    EXPECT_EQ(layout->cache.front().alpha, 1);

    view->setContentOffset({0, 300});
    runUntilIdle();
    EXPECT_EQ(layout->prepared, 1) << "scrolling along keeps the layout";
    EXPECT_THAT(view->indexPathsForVisibleItems(),
                ElementsAre(IndexPath{0, 3}, IndexPath{0, 4}, IndexPath{0, 5}));

    // The width goes from 320 to 400, which asks for a second prepare(); the rows then take the
    // new width and keep their height.
    view->setFrame({0, 0, 400, 250});
    runUntilIdle();
    EXPECT_EQ(layout->prepared, 2);
    // The offset of 300 outlasts the resize, so row 3 is still the first visible one.
    EXPECT_EQ(view->cellForItem({0, 3})->frame(), Rect(0, 300, 400, 100));
}

using CollectionViewDeathTest = CollectionViewTest;

TEST_F(CollectionViewDeathTest, AnUpdateAgainstChangedCountsIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    runUntilIdle();
    // Three items and one insert make four, but the model says five.
    EXPECT_DEATH(view_->performBatchUpdates([&] {
        items_->counts[0] = 5;
        view_->insertItems({{0, 3}});
    }),
                 HasSubstr("invalid number of items in section 0"));
}

} // namespace

namespace {

// The data source sees each dequeued cell at its item's frame already.
class FrameRecordingItems : public Items {
public:
    std::vector<Rect> framesSeen;
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& p) override {
        // The frame is read as soon as the cell has been dequeued, before the collection gets it
        // back, so it shows what a data source could rely on while filling the cell.
        auto cell = Items::cellForItem(view, p);
        framesSeen.push_back(cell->frame());
        return cell;
    }
};

class CollectionViewDequeue : public testing::MainQueueTest {};

TEST_F(CollectionViewDequeue, ACellHasItsItemsFrameBeforeTheDataSourceFillsIt) {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    layout->scrollDirection = ScrollDirection::horizontal;
    layout->itemSize = {100, 50};
    layout->minimumLineSpacing = 0;
    auto items = std::make_shared<FrameRecordingItems>();
    // The window is 150 points wide and items are 100 with no gap, so the second is only half
    // visible but still needs a cell. The third starts at 200 and gets none, hence two frames.
    auto view = makeCollection(Rect{0, 0, 150, 50}, layout, items);
    // Lays out at once, so the case needs no queue run.
    view->layoutIfNeeded();
    ASSERT_EQ(items->framesSeen.size(), 2u);
    EXPECT_EQ(items->framesSeen[0], (Rect{0, 0, 100, 50}));
    EXPECT_EQ(items->framesSeen[1], (Rect{100, 0, 100, 50})) << "the second card, not the origin";
}

} // namespace
