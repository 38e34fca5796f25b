/*
 * Exercises the bounds-checked helpers for lists, ranges, tables, grids and search bars, mostly at
 * the edges where a plain access would go wrong. The list and range tests call the helpers on
 * plain values. The table and grid tests build real views over small data sources, run the main
 * queue until layout has settled, and only then ask for cells or index paths. The data sources
 * record what the table asks of them, which shows both what was reloaded and what was never
 * queried.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/Environment.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "src/ios/Extensions/SafeAccess.hpp"
#include "src/ios/Extensions/ViewSafeAccess.hpp"
#include "testing/MainQueuePump.hpp"

namespace safe_access_tests {
namespace {

TEST(SafeAccess, SafeReadsByIndex) {
    const std::vector<std::string> list{"a", "b", "c"};
    // The index is signed and 64 bits wide, so negative and extreme values reach the bounds check
    // unchanged. For three elements 2 is the last valid index and 3 the first invalid one.
    const std::pair<std::int64_t, std::optional<std::string>> cases[] = {
        {0, "a"},
        {2, "c"},
        {3, std::nullopt},
        {-1, std::nullopt},
        {INT64_MIN, std::nullopt},
        {INT64_MAX, std::nullopt},
    };
    for (const auto& [index, expected] : cases)
        EXPECT_EQ(tovix::safe(list, index), expected) << index;
    // In an empty list even index 0 is out of range.
    EXPECT_EQ(tovix::safe(std::vector<int>{}, 0), std::nullopt);
}

TEST(SafeAccess, AppendAndRemoveFirst) {
    std::vector<int> list;
    // An absent value leaves the list as it was; no default element is added.
    tovix::appendSafely(list, std::optional<int>{});
    EXPECT_TRUE(list.empty());
    tovix::appendSafely(list, std::optional<int>{4});
    EXPECT_EQ(list, std::vector<int>{4});
    EXPECT_EQ(tovix::safeRemoveFirst(list), 4);
    EXPECT_TRUE(list.empty());
    // Removing from an empty list reports nothing and leaves it empty, where a plain erase of the
    // first element would be undefined.
    EXPECT_EQ(tovix::safeRemoveFirst(list), std::nullopt);
    EXPECT_TRUE(list.empty());
    list = {1, 2, 3};
    EXPECT_EQ(tovix::safeRemoveFirst(list), 1);
    EXPECT_EQ(list, (std::vector<int>{2, 3}));
}

TEST(SafeAccess, ContainsSameElements) {
    struct Case {
        const char* name;
        std::vector<int> a, b;
        // The expected results for a third argument of true and of false. With true the order is
        // ignored but multiplicity counts, so {1, 2, 2} equals {2, 1, 2}; with false the order
        // must match as well.
        bool sorted, unsorted;
    };
    const Case cases[] = {
        {"multisetEqual", {1, 2, 2}, {2, 1, 2}, true, false},
        {"countsDiffer", {1, 2}, {1, 2, 2}, false, false},
        {"sameMultiplicityMatters", {1, 1, 2}, {1, 2, 2}, false, false},
        {"bothEmpty", {}, {}, true, true},
        {"identical", {3, 1}, {3, 1}, true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tovix::containsSameElements(c.a, c.b, true), c.sorted) << c.name;
        EXPECT_EQ(tovix::containsSameElements(c.a, c.b, false), c.unsorted) << c.name;
    }
}

TEST(SafeAccess, ClampedTable) {
    const tovix::ClosedRange<double> unit{0, 1};
    const std::pair<double, double> cases[] = {{-0.5, 0}, {1.5, 1}, {0.25, 0.25}, {0, 0}, {1, 1}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(tovix::clamped(value, unit), expected) << value;
    // NaN comes back as NaN and not as one of the bounds. It needs isnan, because NaN never
    // compares equal to itself.
    EXPECT_TRUE(std::isnan(tovix::clamped(std::numeric_limits<double>::quiet_NaN(), unit)));
    EXPECT_EQ(tovix::clamped(-std::numeric_limits<double>::infinity(), unit), 0);
    EXPECT_EQ(tovix::clamped(7, tovix::ClosedRange<int>{1, 5}), 5);
    // Any ordered type works: "m" sorts after "k", so the upper bound is returned.
    EXPECT_EQ(tovix::clamped(std::string("m"), tovix::ClosedRange<std::string>{"a", "k"}), "k");
}

// Three sections of two rows; records the section of every cell asked for.
struct Sections : platform::ui::TableViewDataSource {
    std::size_t numberOfSections(platform::ui::TableView&) override {
        // Lets a test prove that a call never consulted the table, by comparing the count before
        // and after.
        ++sectionQuestions;
        return 3;
    }
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell>
    cellForRow(platform::ui::TableView& table, const platform::ui::IndexPath& indexPath) override {
        asked.push_back(indexPath.section);
        return table.dequeueReusableCell("cell", indexPath);
    }
    int sectionQuestions = 0;
    std::vector<std::size_t> asked;
};

// Holds a table whose first layout is complete before each test body starts. The six rows take 3 *
// 2 * 50 = 300 points, which fits into the height of 400, so every cell is requested without
// scrolling.
class Lists : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        table_ = platform::ui::TableView::create({0, 0, 320, 400});
        table_->rowHeight = 50;
        // Headers and footers take no space, so row positions follow from the row height alone.
        table_->sectionHeaderHeight = 0;
        table_->sectionFooterHeight = 0;
        // The class must be registered before cells are requested, since cellForRow dequeues by
        // this identifier.
        table_->registerClass<platform::ui::TableViewCell>("cell");
        table_->setDataSource(sections_);
        runUntilIdle();
    }
    std::shared_ptr<Sections> sections_ = std::make_shared<Sections>();
    std::shared_ptr<platform::ui::TableView> table_;
};

TEST_F(Lists, SafeReloadSectionsReloadsOnlyExistingSections) {
    ASSERT_EQ(sections_->asked.size(), 6u);
    // Forgets the six requests of the first layout, so that only those caused by the reload are
    // counted.
    sections_->asked.clear();
    // Valid sections are 0 to 2, so 5 is left out and 1 is reloaded; its two rows give {1, 1}.
    tovix::safeReloadSections(*table_, {1, 5}, platform::ui::TableViewRowAnimation::fade);
    runUntilIdle();
    EXPECT_EQ(sections_->asked, (std::vector<std::size_t>{1, 1}));
    sections_->asked.clear();
    // 3 is the first section past the end. With no valid section left, no cell is requested at
    // all.
    tovix::safeReloadSections(*table_, {3, 4}, platform::ui::TableViewRowAnimation::none);
    runUntilIdle();
    EXPECT_TRUE(sections_->asked.empty());
}

TEST_F(Lists, IndexPathOfTheRowUnderAView) {
    const auto cell = table_->cellForRow(platform::ui::IndexPath::forRow(1, 1));
    ASSERT_TRUE(cell);
    // The button sits inside the cell's content view, so its position has to be converted to the
    // table's coordinates before a row can be found.
    auto button = platform::ui::View::create({200, 10, 40, 20});
    cell->contentView()->addSubview(button);
    EXPECT_EQ(tovix::indexPath(table_, button), platform::ui::IndexPath::forRow(1, 1));
    const int before = sections_->sectionQuestions;
    EXPECT_EQ(tovix::indexPath(table_, nullptr), std::nullopt);
    EXPECT_EQ(sections_->sectionQuestions, before) << "an absent view asks the table nothing";
    // A view outside every row.
    auto below = platform::ui::View::create({0, 350, 10, 10});
    // The rows end at 300 points, so a view at y 350 is inside the table but over no row.
    table_->addSubview(below);
    EXPECT_EQ(tovix::indexPath(table_, below), std::nullopt);
}

struct Items : platform::ui::CollectionViewDataSource {
    std::size_t numberOfItems(platform::ui::CollectionView&, std::size_t) override { return 6; }
    std::shared_ptr<platform::ui::CollectionViewCell>
    cellForItem(platform::ui::CollectionView& grid, const platform::ui::IndexPath& indexPath) override {
        return grid.dequeueReusableCell("cell", indexPath);
    }
};

TEST_F(Lists, IndexPathOfTheItemUnderAPointOfAView) {
    auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
    auto grid = platform::ui::CollectionView::create({0, 0, 320, 400}, layout);
    grid->registerClass<platform::ui::CollectionViewCell>("cell");
    auto items = std::make_shared<Items>();
    grid->setDataSource(items);
    runUntilIdle();
    const auto cell = grid->cellForItem(platform::ui::IndexPath::forItem(2, 0));
    ASSERT_TRUE(cell);
    auto badge = platform::ui::View::create({5, 5, 10, 10});
    cell->contentView()->addSubview(badge);
    EXPECT_EQ(tovix::indexPath(grid, badge), platform::ui::IndexPath::forItem(2, 0));
    // The point is in the badge's own coordinates: (2, 2) is (7, 7) in the content view, still
    // inside the item.
    EXPECT_EQ(tovix::indexPath(grid, badge, {2, 2}), platform::ui::IndexPath::forItem(2, 0));
    // A point of the badge that lies in the gap after the item.
    EXPECT_EQ(tovix::indexPath(grid, badge, {50, 0}), std::nullopt);
    EXPECT_EQ(tovix::indexPath(grid, nullptr, {2, 2}), std::nullopt);
}

TEST(SearchBarField, IsTheBarsOwnTextField) {
    auto bar = platform::ui::SearchBar::create();
    EXPECT_EQ(tovix::safeSearchTextField(*bar), bar->searchTextField());
    // Checked separately, because two null pointers would also pass the comparison above.
    EXPECT_TRUE(tovix::safeSearchTextField(*bar));
}

} // namespace
} // namespace safe_access_tests
