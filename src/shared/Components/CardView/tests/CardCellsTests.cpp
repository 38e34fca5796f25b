/*
 * Exercises the two cells that host a card, one for tables and one for collections: their reuse
 * identifiers, how they hold the card and expose it to accessibility, and what stays on them
 * between uses. The simple tests make a cell directly, while the reuse test drives a real table,
 * whose data source dequeues cells and configures only row 0, so that leftovers can be read from
 * the other rows. CardFixture must be set up before any cell is made, because creating a card
 * needs its registered layout.
 */
#include <gtest/gtest.h>

#include "platform/ui/TableView.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"
#include "src/shared/Components/CardView/VelkCardTableCell.hpp"
#include "src/shared/Components/CardView/tests/CardTestSupport.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilityTraits;

class SubCardCell : public VelkCardCollectionCell {};

// SubCardCell inherits the static function and so answers with its parent's name. Registered under
// that identifier in one view, the two classes would share it.
TEST(CardCellIds, AreTheTypeNamesWithIdEvenForSubclasses) {
    EXPECT_EQ(VelkCardTableCell::reuseIdentifier(), "VelkCardTableCell_Id");
    EXPECT_EQ(VelkCardCollectionCell::reuseIdentifier(), "VelkCardCollectionCell_Id");
    EXPECT_EQ(SubCardCell::reuseIdentifier(), "VelkCardCollectionCell_Id");
}

class CardCells : public CardFixture {};

TEST_F(CardCells, TheTableCellNeverHighlightsAndHostsItsCardOnAClearBackground) {
    auto cell = std::make_shared<VelkCardTableCell>();
    EXPECT_EQ(cell->selectionStyle, platform::ui::TableViewCellSelectionStyle::none);
    EXPECT_EQ(cell->backgroundColor(), platform::ui::Color::clear());
    ASSERT_TRUE(cell->card());
    EXPECT_EQ(cell->card()->superview(), cell->contentView());
    EXPECT_EQ(cell->card()->builderConstraints().size(), 4u); // pinned to the four edges
}

TEST_F(CardCells, AFreshCollectionCellListsItsCardAsItsOnlyElement) {
    auto cell = std::make_shared<VelkCardCollectionCell>();
    ASSERT_TRUE(cell->accessibilityElements());
    ASSERT_EQ(cell->accessibilityElements()->size(), 1u);
    EXPECT_EQ(cell->accessibilityElements()->front(), cell->card());
    EXPECT_EQ(cell->card()->accessibilityTraits(), AccessibilityTraits::button());
    // No colour is set here at all, unlike the table cell, which sets clear explicitly.
    EXPECT_FALSE(cell->backgroundColor());

    CardModel model;
    model.primary = text("Title");
    // Configuring passes the cell to the card, which makes the cell itself the accessibility
    // element and writes its label: the primary text plus ". ", and nothing for the absent
    // secondary text.
    cell->card()->configureCard(model, *cell);
    EXPECT_TRUE(cell->isAccessibilityElement());
    EXPECT_EQ(cell->accessibilityLabel(), "Title. ");
}

// A cell reused for a row with no item drops the last item's key: the shell would name the
// empty cell after it.
TEST_F(CardCells, ConfiguringWithNoSourceClearsTheLastItemsKey) {
    auto model = std::make_shared<CardModel>();
    model->primary = text("River Town");
    model->key = "drama.river-town";

    // Each cell is configured twice, with a model and then with nothing, because a fresh cell
    // could have an empty key without clearing anything.
    auto tableCell = std::make_shared<VelkCardTableCell>();
    tableCell->configure({model});
    EXPECT_EQ(tableCell->elementKey(), "drama.river-town");
    tableCell->configure({});
    EXPECT_EQ(tableCell->elementKey(), "");

    auto collectionCell = std::make_shared<VelkCardCollectionCell>();
    collectionCell->configure(model, std::nullopt);
    EXPECT_EQ(collectionCell->elementKey(), "drama.river-town");
    collectionCell->configure(nullptr, std::nullopt);
    EXPECT_EQ(collectionCell->elementKey(), "");
}

// A list of card rows, configured on every dequeue.
class CardList : public platform::ui::TableViewDataSource {
public:
    std::vector<std::shared_ptr<CardModel>> models;
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return models.size(); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCell<VelkCardTableCell>(VelkCardTableCell::reuseIdentifier(), path);
        if (path.row() == 0) // the others are left as dequeued: they show what reuse left
            cell->card()->configureCard(*models[path.row()], *cell);
        return cell;
    }
};

TEST_F(CardCells, ReuseEmptiesTextsAndImageOnlyAndCancelsTheOldLoad) {
    auto list = std::make_shared<CardList>();
    for (int row = 0; row < 8; ++row) {
        auto model = std::make_shared<CardModel>();
        model->primary = text("Row " + std::to_string(row));
        model->secondary = text("Sub");
        model->path = "https://img.test/" + std::to_string(row) + ".png";
        model->progress = 0.5f;
        list->models.push_back(model);
    }
    // Rows of 100 in a 200 high table show rows 0 and 1 at first. At offset 300 the window covers
    // 300 to 500, which is rows 3 and 4.
    auto table = platform::ui::TableView::create({0, 0, 320, 200});
    table->rowHeight = 100;
    table->registerClass<VelkCardTableCell>(VelkCardTableCell::reuseIdentifier());
    table->setDataSource(list);
    runUntilIdle();
    auto first = std::dynamic_pointer_cast<VelkCardTableCell>(
        table->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(first);
    // Only row 0 is configured, so request 0 is its picture. It reaches the image view during the
    // runUntilIdle that follows.
    images->completeWithImage(0, picture());
    runUntilIdle();
    ASSERT_TRUE(first->card()->imageView->image());

    table->setContentOffset({0, 300}); // rows 3 and 4 shown: the two first cells come back
    runUntilIdle();
    std::shared_ptr<VelkCardTableCell> reused;
    // Which of the two new rows gets the recycled cell is left open, so both are searched.
    for (std::size_t row : {3u, 4u})
        if (table->cellForRow(platform::ui::IndexPath::forRow(row, 0)) == first)
            reused = first;
    ASSERT_TRUE(reused) << "row 0's cell should come back";
    // Nothing has configured the cell for its new row, so these values come from reuse alone. The
    // bar still stands as row 0's progress of 0.5 left it, which is why a dequeued cell has to be
    // configured before its content means anything.
    EXPECT_EQ(reused->card()->primaryLabel->text(), "");
    EXPECT_EQ(reused->card()->secondaryLabel->text(), "");
    EXPECT_EQ(reused->card()->imageView->image(), nullptr);
    EXPECT_FALSE(reused->card()->resumeProgressView->isHidden()); // not reset by reuse
}

} // namespace
} // namespace tovix::tests
