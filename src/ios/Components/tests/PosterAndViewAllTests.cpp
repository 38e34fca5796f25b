/*
 * Checks how a poster cell and a view-all cell are filled from a data source, with one plain
 * contract struct serving both. Each fixture builds a fresh cell in SetUp, and most tests call the
 * configure step of the view inside it, passing the cell as well so that its accessibility values
 * can be read back. Image requests are recorded in the fixture's images, where a test can inspect
 * them or complete them late. Several tests configure the same cell twice, because what a second
 * pass overwrites and what it leaves alone is the behaviour under test.
 */
#include <gtest/gtest.h>

#include "src/ios/Components/PosterView/PosterView.hpp"
#include "src/ios/Components/ViewAll/ViewAllCardView.hpp"
#include "src/ios/Components/tests/ListComponentsTestSupport.hpp"
#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilityTraits;
using platform::ui::Color;
using platform::ui::ContentSizeCategory;

// A poster or view-all contract of plain fields.
struct Contract : VelkCardViewDataSource {
    using VelkCardViewDataSource::imagePath;
    using VelkCardViewDataSource::preferredHeight;
    using VelkCardViewDataSource::preferredWidth;
    VelkBrandTheme themeValue = VelkBrandTheme::defaultTheme;
    // The first poster test relies on this default: it expects a width constraint of 140 without
    // setting a width.
    float width = 140;
    // Empty means no fixed height, and the view-all card must then switch its height constraint
    // off.
    std::optional<float> height;
    std::optional<TovixTextValues> title;
    std::int64_t lines = 2;
    // Two separate fields back the two imagePath overloads, so a test can tell from the requested
    // URL which overload the view asked.
    std::optional<std::string> traitPath;
    std::optional<std::string> plainPath;
    Color background = Color::rgb(0.1, 0.1, 0.1);
    float horizontal = 0, vertical = 0;
    std::string key;

    VelkBrandTheme theme() const override { return themeValue; }
    // The using line for this name keeps the base's other overloads callable on a Contract, since
    // an override declared here would otherwise hide them.
    float preferredWidth(const platform::ui::TraitCollection&) const override { return width; }
    std::optional<float> preferredHeight(const platform::ui::TraitCollection&) const override {
        return height;
    }
    std::optional<TovixTextValues> primaryTextStyleItem() const override { return title; }
    std::int64_t primaryTextNumberOfLines() const override { return lines; }
    std::optional<std::string> imagePath() const override { return plainPath; }
    std::optional<std::string> imagePath(const platform::ui::TraitCollection&) const override {
        return traitPath;
    }
    Color backgroundColor() const override { return background; }
    float horizontalMargin() const override { return horizontal; }
    float verticalMargin() const override { return vertical; }
    std::string elementKey() const override { return key; }
};

class Poster : public ListComponentsFixture {
protected:
    // The cell is built here and not in a member initialiser, so that the base SetUp has already
    // run when it is created.
    void SetUp() override {
        ListComponentsFixture::SetUp();
        cell = std::make_shared<PosterCollectionCell>();
    }
    std::shared_ptr<PosterCollectionCell> cell;
    PosterView& poster() { return *cell->poster(); }
};

TEST_F(Poster, TheStepsFillThePosterAndMakeTheCellOneButton) {
    Contract model;
    model.themeValue = VelkBrandTheme::light;
    model.title = styled("The Film");
    model.lines = 3;
    // Both paths are set on purpose. One request in total, carrying the trait path, shows that the
    // plain path is neither preferred nor loaded as well.
    model.traitPath = "https://img.test/poster.jpg";
    model.plainPath = "https://img.test/not-this.jpg";
    poster().configurePoster(model, *cell);

    EXPECT_EQ(poster().widthConstraint->constant(), 140);
    EXPECT_EQ(poster().primaryLabel->text(), "The Film");
    EXPECT_EQ(poster().primaryLabel->plumeTextStyleName(), plume::PlumeTextStyleName::headlineSmall);
    EXPECT_EQ(poster().primaryLabel->numberOfLines(), 3);
    EXPECT_EQ(poster().imageView->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::light).imageBackgroundColor());
    EXPECT_TRUE(poster().imageView->accessibilityIgnoresInvertColors());
    ASSERT_EQ(images->requestCount(), 1u);
    EXPECT_EQ(images->requests()[0].token->url().absoluteString(), "https://img.test/poster.jpg");
    EXPECT_EQ(poster().backgroundColor(), model.background);
    EXPECT_TRUE(cell->isAccessibilityElement());
    EXPECT_EQ(cell->accessibilityLabel(), "The Film");
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::button());
    // No accessibility text size is set in this test, so the title keeps its font size; the test
    // with accessibilityMedium covers the other case.
    EXPECT_FALSE(poster().primaryLabel->adjustsFontSizeToFitWidth());
}

TEST_F(Poster, NoTitleAndNoImageGiveAnEmptyTitleAndTheImageBackground) {
    Contract model;
    model.title = styled("First");
    model.lines = 3;
    model.traitPath = "https://img.test/first.jpg";
    poster().configurePoster(model, *cell);

    // This contract still offers its default of 2 lines, so finding 3 below shows that a pass with
    // no title and no image does not write the line count.
    Contract bare;
    poster().configurePoster(bare, *cell);
    EXPECT_EQ(poster().primaryLabel->text(), "");
    EXPECT_EQ(poster().primaryLabel->numberOfLines(), 3); // left as it was
    EXPECT_EQ(cell->accessibilityLabel(), "");
    EXPECT_EQ(poster().imageView->image(), nullptr);
    EXPECT_EQ(poster().imageView->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::defaultTheme).imageBackgroundColor());
    // The first poster's picture arriving late does not land on this one.
    EXPECT_TRUE(images->requests()[0].token->isCancelled());
    // The cancelled request is completed anyway and the queue drained, so that a delivery that
    // ignored the cancellation would have happened before the image is checked.
    images->completeWithImage(0, picture());
    runUntilIdle();
    EXPECT_EQ(poster().imageView->image(), nullptr);
}

TEST_F(Poster, AccessibilitySizesGiveTwoShrinkingLinesThatSurviveReuse) {
    Contract model;
    model.title = styled("A rather long film title");
    // The model asks for 1 line, but the accessibility size must win and give 2, so the result
    // cannot be mistaken for the model's value.
    model.lines = 1;
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(
        ContentSizeCategory::accessibilityMedium);
    poster().configurePoster(model, *cell);
    EXPECT_EQ(poster().primaryLabel->numberOfLines(), 2);
    EXPECT_TRUE(poster().primaryLabel->adjustsFontSizeToFitWidth());

    cell->prepareForReuse(); // nothing of its own
    // Back at an ordinary size the line count follows the model again, here 4, while the shrinking
    // flag stays on: neither prepareForReuse nor a later configure turns it off.
    platform::ui::Environment::shared()->setPreferredContentSizeCategory(ContentSizeCategory::medium);
    model.lines = 4;
    poster().configurePoster(model, *cell);
    EXPECT_EQ(poster().primaryLabel->numberOfLines(), 4);
    EXPECT_TRUE(poster().primaryLabel->adjustsFontSizeToFitWidth());
}

TEST_F(Poster, ConfiguringWithNoSourceClearsTheLastItemsKey) {
    auto model = std::make_shared<Contract>();
    model->title = styled("The Film");
    model->key = "films.the-film";
    cell->configure(model, std::nullopt);
    EXPECT_EQ(cell->elementKey(), "films.the-film");
    // A null source is a valid call. It must empty the key, or a recycled cell would go on
    // reporting the item it showed before.
    cell->configure(nullptr, std::nullopt);
    EXPECT_EQ(cell->elementKey(), "");
}

TEST_F(Poster, TheCellListsItsPosterAsAButton) {
    // The list is checked for presence and then for size before front() is read, since front() on
    // an empty list is undefined.
    ASSERT_TRUE(cell->accessibilityElements());
    ASSERT_EQ(cell->accessibilityElements()->size(), 1u);
    EXPECT_EQ(cell->accessibilityElements()->front(), cell->poster());
    EXPECT_EQ(cell->poster()->accessibilityTraits(), AccessibilityTraits::button());
    EXPECT_EQ(cell->poster()->superview(), cell->contentView());
}

class ViewAll : public ListComponentsFixture {
protected:
    void SetUp() override {
        ListComponentsFixture::SetUp();
        cell = std::make_shared<ViewAllCollectionCell>();
    }
    std::shared_ptr<ViewAllCollectionCell> cell;
    ViewAllCardView& card() { return *cell->card(); }
};

TEST_F(ViewAll, TheRingJoinsItsContainerWhenTheLayoutFileWakesTheCard) {
    EXPECT_EQ(card().ringView()->superview(), card().ringContainer);
    EXPECT_EQ(card().ringView()->builderConstraints().size(), 4u);
    // These are the ring's values before any configuring; configureCard later replaces the stroke
    // colour with one from the theme.
    EXPECT_EQ(card().ringView()->strokeColor(), UIColor::tovixTovixPrimary());
    EXPECT_EQ(card().ringView()->strokeWidth(), 2);
    EXPECT_EQ(card().ringView()->fillColor(), Color::clear());

    // A card made directly through its constructor skips the layout file, so its ring exists but
    // has not been put in a container.
    auto coded = std::make_shared<ViewAllCardView>();
    EXPECT_FALSE(coded->ringView()->superview());
}

TEST_F(ViewAll, TheStepsFillTheCardAndMakeTheCellOneButton) {
    Contract model;
    model.themeValue = VelkBrandTheme::light;
    model.width = 120;
    model.height = 180;
    model.horizontal = 12;
    model.vertical = 6;
    model.title = styled("View All");
    card().configureCard(model, *cell);
    EXPECT_EQ(card().widthConstraint->constant(), 120);
    EXPECT_TRUE(card().heightConstraint->isActive());
    EXPECT_EQ(card().heightConstraint->constant(), 180);
    EXPECT_EQ(card().leadingConstraint->constant(), 12);
    // The trailing constant is positive like the leading one, 12 and not -12, unlike the banner
    // cell's trailing constraint, which holds a negative value.
    EXPECT_EQ(card().trailingConstraint->constant(), 12);
    EXPECT_EQ(card().topConstraint->constant(), 6);
    EXPECT_EQ(card().label->text(), "View All");
    EXPECT_EQ(card().ringView()->strokeColor(), VelkBrandTheme(VelkBrandTheme::light).accentAlternateColor());
    // The cast gives all three pointers the same type, which a braced list in a range-for needs.
    // The card and both inner views must share one background, so that no differently coloured
    // area shows.
    for (const auto& view : {std::static_pointer_cast<platform::ui::View>(cell->card()),
                             card().backgroundView, card().ringContainer})
        EXPECT_EQ(view->backgroundColor(), model.background);
    EXPECT_TRUE(cell->isAccessibilityElement());
    EXPECT_EQ(cell->accessibilityLabel(), "View All");
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::button());

    // A second pass without height or title must undo the first: the constraint is switched off
    // instead of holding 180, and both the visible and the spoken title become empty.
    model.height.reset();
    model.title.reset();
    card().configureCard(model, *cell);
    EXPECT_FALSE(card().heightConstraint->isActive());
    EXPECT_EQ(card().label->text(), "");
    EXPECT_EQ(cell->accessibilityLabel(), "");
}

TEST_F(ViewAll, TheCellListsItsCardAsAButton) {
    ASSERT_TRUE(cell->accessibilityElements());
    EXPECT_EQ(cell->accessibilityElements()->front(), cell->card());
    EXPECT_EQ(cell->card()->accessibilityTraits(), AccessibilityTraits::button());
}

// GoogleTest runs suites whose names end in DeathTest before the others, so this suffix affects
// the order.
class PosterAndViewAllDeathTest : public ListComponentsFixture {};

TEST_F(PosterAndViewAllDeathTest, MissingLayoutFilesStop) {
    // Dropping the registered layouts leaves create() nothing to load. It is done before both
    // checks, so each child process of EXPECT_DEATH sees the empty registry.
    platform::ui::LayoutFactories::reset();
    EXPECT_DEATH(PosterView::create(), "Could not load view with type PosterView");
    EXPECT_DEATH(ViewAllCardView::create(), "Could not load view with type ViewAllCardView");
}

} // namespace
} // namespace tovix::tests
