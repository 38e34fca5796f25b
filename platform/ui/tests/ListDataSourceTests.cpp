/*
 * Checks data sources that fill a table or a collection from a list of sections, where a section
 * joins a cell type, a reuse identifier and the values of its rows. A case hands over its sections
 * or a builder for them, lets the main queue run so that the list lays itself out, and then reads
 * the cells back. For a visible row the section dequeues a cell, checks its type and passes it the
 * row's value. A cell of the wrong type stops the process in a debug build but is only reported
 * when NDEBUG is defined, so those cases exist in two forms, of which one is compiled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/Layer.hpp"
#include "platform/ui/ListDataSource.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/tests/UiTest.hpp"

using namespace platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

struct Episode {
    std::string title;
    int minutes = 0;
};

// What a row's buttons would aim at; the cells only keep it.
struct RowEvents {
    std::string target;
};

class TitleCell : public TableViewCell {
public:
    std::string text;
    // Tells a cell that came back from the pool (1 or more) from one that was newly made (0).
    int reuses = 0;
    void prepareForReuse() override { ++reuses; }
    void configure(const std::string& title) { text = title; }
};

class EpisodeCell : public TableViewCell {
public:
    std::string text;
    std::string target;
    // The section calls this with the row's value first and then the extras it was created with,
    // so the parameters must keep that order.
    void configure(const Episode& episode, const RowEvents& events) {
        text = episode.title + " (" + std::to_string(episode.minutes) + " min)";
        target = events.target;
    }
};

class CardCell : public CollectionViewCell {
public:
    std::string text;
    void configure(const std::string& title) { text = title; }
};

class MoreCell : public CollectionViewCell {
public:
    int remaining = 0;
    // Takes a plain int, where the cards of the same rail take a string: in a mixed section the
    // value's type goes with the row's cell type.
    void configure(int more) { remaining = more; }
};

// A rail that a page answers from one mixed section, told apart by its tag: cards, then a
// "more" card.
class RailItems : public CollectionViewDataSource {
public:
    std::vector<std::string> titles;
    int more = 0;
    // Built anew on each call, so it reflects the titles and the count of that moment. The closure
    // holds this, so a section must not outlive its rail. With two titles there are three rows: 0
    // and 1 are cards and 2 is the "more" card.
    ListSection items() const {
        return ListSection::mixed(titles.size() + 1, [this](std::size_t row) {
            if (row < titles.size())
                return ListRow::of<CardCell>("card", titles[row]);
            return ListRow::of<MoreCell>("more", more);
        });
    }
    // Counting through items() keeps the extra "more" row in one place; a separate titles.size()
    // here would drift from what cellForItem can answer.
    std::size_t numberOfItems(CollectionView&, std::size_t) override { return items().count(); }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& collection,
                                                    const IndexPath& indexPath) override {
        // The tag only supplies the section number that a type error names. A negative tag counts
        // as 0, since converting -1 to size_t would give a huge number.
        auto tag = collection.tag();
        return items().dequeueItem(collection, indexPath, tag < 0 ? 0 : static_cast<std::size_t>(tag));
    }
};

class ListDataSourceTest : public tests::UiTest {
protected:
    // The source is attached while it still has no sections; the cases set them later. At 50
    // points a row, the 200-point window holds four rows.
    void SetUp() override {
        UiTest::SetUp();
        table_ = TableView::create({0, 0, 320, 200});
        table_->rowHeight = 50;
        table_->registerClass<TitleCell>("title");
        table_->registerClass<EpisodeCell>("episode");
        source_->attach(*table_);
    }
    // Section 0 is a single title row and section 1 holds the episodes, each of which gets the
    // same extra, "page".
    std::vector<ListSection> page(std::vector<Episode> episodes) {
        std::vector<ListSection> sections;
        sections.push_back(ListSection::of<TitleCell>("title", std::vector<std::string>{"Episodes"}));
        sections.push_back(ListSection::of<EpisodeCell>("episode", std::move(episodes), RowEvents{"page"}));
        return sections;
    }
    // Null both when the row has no cell at the moment and when its cell has another type, so
    // cases assert the pointer before they use it.
    template <class Cell> std::shared_ptr<Cell> cell(std::size_t row, std::size_t section) {
        return std::dynamic_pointer_cast<Cell>(table_->cellForRow(IndexPath::forRow(row, section)));
    }
    std::shared_ptr<TableListDataSource> source_ = TableListDataSource::create();
    std::shared_ptr<TableView> table_;
};

TEST_F(ListDataSourceTest, CountsAreTheSectionsAndTheirValues) {
    source_->setSections(page({{"Pilot", 50}, {"Two", 48}, {"Three", 51}}));
    table_->reloadData();
    runUntilIdle();
    EXPECT_EQ(table_->numberOfSections(), 2u);
    EXPECT_EQ(table_->numberOfRows(0), 1u);
    EXPECT_EQ(table_->numberOfRows(1), 3u);
}

// Row 1 of section 1 is checked, not row 0, so that a source which passed on the first value for
// all rows, or mixed up row and section, would be caught.
TEST_F(ListDataSourceTest, EachCellIsConfiguredWithItsRowsValueAndTheSectionsExtras) {
    source_->setSections(page({{"Pilot", 50}, {"Two", 48}}));
    runUntilIdle();
    ASSERT_TRUE(cell<TitleCell>(0, 0));
    EXPECT_EQ(cell<TitleCell>(0, 0)->text, "Episodes");
    ASSERT_TRUE(cell<EpisodeCell>(1, 1));
    EXPECT_EQ(cell<EpisodeCell>(1, 1)->text, "Two (48 min)");
    EXPECT_EQ(cell<EpisodeCell>(1, 1)->target, "page");
}

TEST_F(ListDataSourceTest, DequeueReusesTheCellAndConfiguresItAnew) {
    table_->registerClass<TitleCell>("title");
    std::vector<std::string> titles;
    for (int i = 0; i < 20; ++i)
        titles.push_back("Row " + std::to_string(i));
    source_->setSections({ListSection::of<TitleCell>("title", titles)});
    runUntilIdle();
    auto first = cell<TitleCell>(0, 0);
    ASSERT_TRUE(first);
    // Offset 250 puts rows 5 to 8 in the window (250 to 450) and sends the cells of rows 0 to 3 to
    // the pool. Row 8 is expected to get the cell of row 0, so the case depends on the order in
    // which the pool gives cells out.
    table_->setContentOffset({0, 250});
    runUntilIdle();
    EXPECT_FALSE(cell<TitleCell>(0, 0));
    auto reused = cell<TitleCell>(8, 0);
    ASSERT_EQ(reused, first);
    EXPECT_EQ(reused->text, "Row 8");
    // One reuse, although the text is new: the cell was prepared once and then configured with its
    // new row's value.
    EXPECT_EQ(reused->reuses, 1);
}

TEST_F(ListDataSourceTest, TheBuilderIsAskedAtEveryCountRead) {
    std::vector<Episode> episodes{{"Pilot", 50}};
    int built = 0;
    // Both captures are references, so the change to the episodes below is seen by the next build
    // without setting the builder again.
    source_->setBuilder([&] {
        ++built;
        return page(episodes);
    });
    runUntilIdle();
    EXPECT_EQ(table_->numberOfRows(1), 1u);
    episodes.push_back({"Two", 48});
    // The section has grown from one row to two. The source must build again to answer the new
    // count, or the table would go on showing one row.
    table_->reloadSections({1}, TableViewRowAnimation::none);
    runUntilIdle();
    EXPECT_EQ(table_->numberOfRows(1), 2u);
    ASSERT_TRUE(cell<EpisodeCell>(1, 1));
    EXPECT_EQ(cell<EpisodeCell>(1, 1)->text, "Two (48 min)");
    // A lower bound only: how often the table reads the counts is its own affair, but one build
    // before the change and one after it are needed.
    EXPECT_GE(built, 2);
}

TEST_F(ListDataSourceTest, AComputedSectionReadsItsValueWhenTheRowIsConfigured) {
    std::string heading = "Episodes";
    // The section keeps the function and not its result, so it needs to be told the row count,
    // here 1.
    source_->setSections(
        {ListSection::computed<TitleCell>("title", 1, [&](std::size_t) { return heading; })});
    runUntilIdle();
    ASSERT_TRUE(cell<TitleCell>(0, 0));
    EXPECT_EQ(cell<TitleCell>(0, 0)->text, "Episodes");
    heading = "Extras";
    // Configuring the shown cell directly picks up the new heading with no reload and no dequeue.
    source_->section(0).configure(*cell<TitleCell>(0, 0), 0, 0);
    EXPECT_EQ(cell<TitleCell>(0, 0)->text, "Extras");
}

// Height and z-position are optional settings of a section; section 1 leaves both alone and shows
// the defaults.
TEST_F(ListDataSourceTest, ASectionFixesItsHeightAndZPosition) {
    auto sections = page({{"Pilot", 50}});
    sections[0].rowHeight = 120;
    sections[0].zPosition = 2;
    source_->setSections(std::move(sections));
    runUntilIdle();
    EXPECT_EQ(source_->heightForRow(IndexPath::forRow(0, 0)), 120);
    EXPECT_EQ(source_->heightForRow(IndexPath::forRow(0, 1)), TableView::automaticDimension);
    // There is no section 7: the answer is the automatic height and not an access past the end.
    EXPECT_EQ(source_->heightForRow(IndexPath::forRow(0, 7)), TableView::automaticDimension);
    ASSERT_TRUE(cell<TitleCell>(0, 0));
    EXPECT_EQ(cell<TitleCell>(0, 0)->layer()->zPosition(), 2);
}

#ifndef NDEBUG
TEST_F(ListDataSourceTest, ACellOfTheWrongTypeStopsNamingSectionAndTypes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The episode rows registered under the title cell's identifier: the app's fault.
    source_->setSections(
        {ListSection::of<TitleCell>("title", std::vector<std::string>{"Episodes"}),
         ListSection::of<EpisodeCell>("title", std::vector<Episode>{{"Pilot", 50}}, RowEvents{"page"})});
    // The layout is forced inside the statement, since reloadData alone makes no cells and the
    // child would live on. Section 0 passes because its type fits, so the message must name
    // section 1. The patterns before the type names leave room for a namespace.
    EXPECT_DEATH(
        {
            table_->reloadData();
            table_->layoutIfNeeded();
        },
        "List data source: section 1 wants a .*EpisodeCell but \"title\" gave a .*TitleCell");
}
#else
TEST_F(ListDataSourceTest, ACellOfTheWrongTypeIsReportedNamingSectionAndTypes) {
    source_->setSections(
        {ListSection::of<EpisodeCell>("title", std::vector<Episode>{{"Pilot", 50}}, RowEvents{"page"})});
    runUntilIdle();
    // Asserted and not merely expected, because back() on an empty list is undefined.
    ASSERT_FALSE(diagnostics::all().empty());
    EXPECT_THAT(diagnostics::all().back(), HasSubstr("List data source: section 0 wants a "));
    EXPECT_THAT(diagnostics::all().back(), HasSubstr("EpisodeCell but \"title\" gave a "));
}
#endif

// The same kind of section serves a collection; what differs is the list it is attached to and a
// fixed item size in place of a row height.
TEST_F(ListDataSourceTest, TheCollectionFormCountsConfiguresAndSizes) {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    auto collection = CollectionView::create({0, 0, 320, 200}, layout);
    collection->registerClass<CardCell>("card");
    auto cards = CollectionListDataSource::create();
    cards->attach(*collection);
    auto section = ListSection::of<CardCell>("card", std::vector<std::string>{"One", "Two"});
    section.itemSize = Size{100, 60};
    cards->setSections({std::move(section)});
    runUntilIdle();
    EXPECT_EQ(collection->numberOfSections(), 1u);
    EXPECT_EQ(collection->numberOfItems(0), 2u);
    auto second = std::dynamic_pointer_cast<CardCell>(collection->cellForItem(IndexPath::forItem(1, 0)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, "Two");
    EXPECT_EQ(cards->sizeForItem(IndexPath::forItem(1, 0)), (Size{100, 60}));
    // Section 3 does not exist, so no size is given and nothing is read past the end.
    EXPECT_EQ(cards->sizeForItem(IndexPath::forItem(0, 3)), std::nullopt);
}

TEST_F(ListDataSourceTest, AMixedSectionPicksEachRowsCellType) {
    auto collection = CollectionView::create({0, 0, 600, 100}, std::make_shared<CollectionViewFlowLayout>());
    collection->registerClass<CardCell>("card");
    collection->registerClass<MoreCell>("more");
    auto rail = std::make_shared<RailItems>();
    rail->titles = {"One", "Two"};
    rail->more = 7;
    // The collection is handed a weak pointer, so the local rail must stay alive for as long as
    // cells are asked for.
    collection->setDataSource(std::weak_ptr<CollectionViewDataSource>(rail));
    runUntilIdle();
    ASSERT_EQ(collection->numberOfItems(0), 3u);
    auto second = std::dynamic_pointer_cast<CardCell>(collection->cellForItem(IndexPath::forItem(1, 0)));
    auto last = std::dynamic_pointer_cast<MoreCell>(collection->cellForItem(IndexPath::forItem(2, 0)));
    ASSERT_TRUE(second && last);
    EXPECT_EQ(second->text, "Two");
    EXPECT_EQ(last->remaining, 7);
    // A row can describe itself, with identifier and cell type, without a list and without making
    // a cell.
    const auto section = rail->items();
    EXPECT_EQ(section.row(0).reuseIdentifier(), "card");
    EXPECT_EQ(section.row(2).reuseIdentifier(), "more");
    EXPECT_THAT(section.row(2).cellType(), HasSubstr("MoreCell"));
}

#ifndef NDEBUG
// Row 0 is a proper card and passes; row 1 is the "more" row, whose identifier yields a CardCell.
// The message says section 4, the rail's tag, although the path's own section is 0.
TEST_F(ListDataSourceTest, AMixedRowOfTheWrongTypeStopsNamingTheRailsSection) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto collection = CollectionView::create({0, 0, 600, 100}, std::make_shared<CollectionViewFlowLayout>());
    collection->registerClass<CardCell>("card");
    collection->registerClass<CardCell>("more"); // the app's fault: the "more" card made as a card
    collection->setTag(4);
    auto rail = std::make_shared<RailItems>();
    rail->titles = {"One"};
    collection->setDataSource(std::weak_ptr<CollectionViewDataSource>(rail));
    EXPECT_DEATH(
        {
            collection->reloadData();
            collection->layoutIfNeeded();
        },
        "List data source: section 4 wants a .*MoreCell but \"more\" gave a .*CardCell");
}

// cellAs is the same check for data sources written by hand. The number in the message is the one
// passed to it, here 2.
TEST_F(ListDataSourceTest, ACellAnsweredByHandOfTheWrongTypeStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        (void)cellAs<EpisodeCell>(table_->dequeueReusableCell("title", IndexPath::forRow(0, 2)), 2, "title"),
        "List data source: section 2 wants a .*EpisodeCell but \"title\" gave a .*TitleCell");
}
#else
// Here the caller goes on with a null pointer, so code that answers cells by hand has to be ready
// for one.
TEST_F(ListDataSourceTest, ACellAnsweredByHandOfTheWrongTypeIsReportedAndAnsweredNull) {
    auto cell = table_->dequeueReusableCell("title", IndexPath::forRow(0, 2));
    EXPECT_FALSE(cellAs<EpisodeCell>(cell, 2, "title"));
    ASSERT_FALSE(diagnostics::all().empty());
    EXPECT_THAT(diagnostics::all().back(), HasSubstr("section 2 wants a "));
}
#endif

TEST_F(ListDataSourceTest, ACellAnsweredByHandOfItsTypeIsAnsweredTyped) {
    auto cell = table_->dequeueReusableCell("title", IndexPath::forRow(0, 0));
    // Compares pointers: the typed answer is the very cell that was dequeued.
    EXPECT_EQ(cellAs<TitleCell>(cell, 0, "title"), cell);
}

// A new list page as the docs show it: the controller builds its sections from its values and
// hands them to the data source; it is not a data source itself.
class GenresViewController : public ViewController {
public:
    // The table is created here, so show() may only be called once the view has loaded; before
    // that its pointer is null.
    void viewDidLoad() override {
        ViewController::viewDidLoad();
        table = TableView::create(view()->bounds());
        view()->addSubview(table);
        table->registerClass<TitleCell>("title");
        source_->attach(*table);
    }
    // The sections go in before the reload, so that the counts read by the reload are the new
    // ones.
    void show(const std::vector<std::string>& genres) {
        source_->setSections({ListSection::of<TitleCell>("title", genres)});
        table->reloadData();
    }
    std::shared_ptr<TableView> table;

private:
    // Held by the controller, so the source lives as long as the page and need not be kept alive
    // by the table.
    std::shared_ptr<TableListDataSource> source_ = TableListDataSource::create();
};

TEST_F(ListDataSourceTest, ANewListPageNeedsOnlyItsSections) {
    auto page = std::make_shared<GenresViewController>();
    page->view()->setFrame({0, 0, 320, 480});
    // Must come before show(), which uses the table that viewDidLoad makes.
    page->loadViewIfNeeded();
    page->show({"Drama", "Comedy", "News"});
    page->table->rowHeight = 44;
    runUntilIdle();
    std::vector<std::string> shown;
    // Visible cells are expected from top to bottom, so the comparison checks the order of the
    // genres as well as their texts.
    for (const auto& c : page->table->visibleCells())
        shown.push_back(std::dynamic_pointer_cast<TitleCell>(c)->text);
    EXPECT_THAT(shown, ElementsAre("Drama", "Comedy", "News"));
}

} // namespace
