/*
 * Checks the table cells: their reuse ids, and how the banner, basic and separator cells build
 * constraints, colours and accessibility values. The banner cell does its work in setLink, which
 * reads the window, margins and theme in force at that moment, so tests set those first. The basic
 * cell has separate refresh calls and keeps whatever was last written, which the table test shows
 * by scrolling a written row out and reusing its cell. Constraint values are read through
 * constraintOf, which reports a failure if none is found.
 */
#include <gtest/gtest.h>

#include "platform/ui/TableView.hpp"
#include "platform/ui/tests/ActiveConstraint.hpp"
#include "src/ios/Components/AggregationViewHorizontalSeparatorCell/AggregationViewHorizontalSeparatorCell.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Components/BasicTableCell/VelkBasicTableCell.hpp"
#include "src/ios/Components/HeadingView/VelkHeadingTableCell.hpp"
#include "src/ios/Components/tests/ListComponentsTestSupport.hpp"
#include "src/ios/Extensions/CollectionItemV3Image.hpp"

namespace tovix::tests {
namespace {

using platform::ui::AccessibilityTraits;
using platform::ui::Color;
using platform::ui::LayoutAttribute;

struct IdCase {
    std::string name;
    std::string id;
    std::string expected;
};
void PrintTo(const IdCase& c, std::ostream* os) {
    *os << c.name;
}

class ReuseIds : public ::testing::TestWithParam<IdCase> {};

TEST_P(ReuseIds, AreTheTypeNameWithId) {
    EXPECT_EQ(GetParam().id, GetParam().expected);
}

// The expected ids are spelled out in full and not assembled from a type name, so a change in how
// an id is composed fails here.
INSTANTIATE_TEST_SUITE_P(
    Cells, ReuseIds,
    ::testing::Values(IdCase{"Heading", VelkHeadingTableCell::reuseIdentifier(), "VelkHeadingTableCell_Id"},
                      IdCase{"Banner", VelkBannerTableCell::reuseIdentifier(), "VelkBannerTableCell_Id"},
                      IdCase{"Basic", VelkBasicTableCell::reuseIdentifier(), "VelkBasicTableCell_Id"},
                      IdCase{"Separator", AggregationViewHorizontalSeparatorCell::reuseIdentifier(),
                             "AggregationViewHorizontalSeparatorCell_Id"},
                      IdCase{"Poster", PosterCollectionCell::reuseIdentifier(), "PosterCollectionCell_Id"},
                      IdCase{"ViewAll", ViewAllCollectionCell::reuseIdentifier(),
                             "ViewAllCollectionCell_Id"}),
    [](const auto& info) { return info.param.name; });

// The one active builder constraint of view on attribute.
std::shared_ptr<platform::ui::LayoutConstraint> constraintOf(const platform::ui::View& view,
                                                             LayoutAttribute attribute) {
    auto found = platform::ui::tests::activeConstraintOf(view, attribute);
    // ADD_FAILURE records the failure and carries on, which suits a function that returns a value;
    // the ASSERT macros need a void one. The caller still gets a constraint it can dereference,
    // and its -999 matches none of the constants expected in these tests.
    if (!found)
        ADD_FAILURE() << "no constraint";
    return found ? found
                 : platform::ui::LayoutConstraint::create({}, attribute, platform::ui::LayoutRelation::equal,
                                                          {}, attribute, 1, -999);
}

struct BannerCase {
    std::string name;
    platform::ui::EnvironmentPreset preset;
    // Kept as a positive distance and negated in the test: 32 here means a bottom constant of -32.
    double bottom;
    // Height as a share of the image's width: an image 300 points wide is 60 high at 0.2 and 37.5
    // at 0.125.
    double heightFraction;
    int requestedWidth;
};
void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << c.name;
}

class Banner : public ListComponentsFixture {
protected:
    // Created as a member, so it exists before SetUp runs; this cell can be built without the
    // fixture's preparation.
    std::shared_ptr<VelkBannerTableCell> cell = std::make_shared<VelkBannerTableCell>();
    // The title is always "Summer", so a test that passes no spoken text can see whether the title
    // is used in its place.
    static VelkLink bannerLink(std::optional<std::string> image, std::optional<std::string> spoken) {
        return VelkLink("/collections/summer", std::move(image), std::string("Summer"), std::move(spoken));
    }
};

class BannerWidths : public Banner, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerWidths, PlaceAndRequestTheImageForTheWidth) {
    const auto& c = GetParam();
    // The window has to be set before the link, because setLink picks the margins, the height
    // share and the requested image width.
    useWindow(c.preset);
    cell->setLink(bannerLink("https://img.test/banner.jpg", "Summer films"));
    const auto& image = *cell->bannerImageView();
    EXPECT_EQ(constraintOf(image, LayoutAttribute::top)->constant(), 16);
    EXPECT_EQ(constraintOf(image, LayoutAttribute::bottom)->constant(), -c.bottom);
    EXPECT_EQ(constraintOf(image, LayoutAttribute::leading)->constant(), 24);
    EXPECT_EQ(constraintOf(image, LayoutAttribute::trailing)->constant(), -24);
    // The height is tied to the view's own width through the multiplier. Its priority of 999 is
    // one below a required constraint in Auto Layout, so it gives way instead of conflicting when
    // something required sets the height.
    const auto height = constraintOf(image, LayoutAttribute::height);
    EXPECT_EQ(height->multiplier(), c.heightFraction);
    EXPECT_EQ(height->secondAttribute(), LayoutAttribute::width);
    EXPECT_EQ(height->priority(), 999);
    ASSERT_EQ(images->requestCount(), 1u);
    EXPECT_EQ(images->requests()[0].token->url().absoluteString(),
              resizedImagePath("https://img.test/banner.jpg", c.requestedWidth));
    EXPECT_EQ(cell->contentView()->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::defaultTheme).backgroundColor());
}

INSTANTIATE_TEST_SUITE_P(
    Widths, BannerWidths,
    ::testing::Values(BannerCase{"Compact", platform::ui::EnvironmentPreset::phonePortrait, 16, 0.2, 256},
                      BannerCase{"Regular", platform::ui::EnvironmentPreset::tablet, 32, 0.125, 512}),
    [](const auto& info) { return info.param.name; });

TEST_F(Banner, TheImageRequestedAtTheSmallWidthIsScaledByTheScreen) {
    useWindow(platform::ui::EnvironmentPreset::phonePortrait);
    cell->setLink(bannerLink("https://img.test/banner.jpg", std::nullopt));
    const double scale = platform::ui::Environment::shared()->mainScreen()->scale();
    ASSERT_EQ(images->requestCount(), 1u);
    // The same URL as in the Compact case, reached another way: the width is multiplied by hand
    // and false is passed, where that case passes a plain 256 and leaves the default. At a scale
    // of 3 the width here would be 768.
    EXPECT_EQ(images->requests()[0].token->url().absoluteString(),
              resizedImagePath("https://img.test/banner.jpg", static_cast<int>(256 * scale), false));
}

TEST_F(Banner, PreferredMarginsWaitForTheNextLink) {
    cell->setLink(bannerLink(std::nullopt, "Summer"));
    // The margins are plain fields, so writing them rebuilds nothing: the top constant is still 16
    // until the next setLink, which then gives 0 and a leading constant of 8.
    cell->preferredTopMargin = 0;
    cell->preferredHorizontalMargin = 8;
    EXPECT_EQ(constraintOf(*cell->bannerImageView(), LayoutAttribute::top)->constant(), 16);
    cell->setLink(bannerLink(std::nullopt, "Summer"));
    EXPECT_EQ(constraintOf(*cell->bannerImageView(), LayoutAttribute::top)->constant(), 0);
    EXPECT_EQ(constraintOf(*cell->bannerImageView(), LayoutAttribute::leading)->constant(), 8);
    // The five are top, bottom, leading, trailing and height. Had the second setLink added its set
    // to the first, there would be ten, with the old top of 16 competing with the new 0.
    EXPECT_EQ(cell->bannerImageView()->builderConstraints().size(), 5u); // replaced, not added
}

TEST_F(Banner, ReuseKeepsNoLabelAndNoPictureOfTheEarlierLink) {
    cell->setLink(bannerLink("https://img.test/a.jpg", "Summer films"));
    EXPECT_TRUE(cell->isAccessibilityElement());
    EXPECT_EQ(cell->accessibilityLabel(), "Summer films");
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::button());

    // This link still has the title "Summer", yet the label must be missing: the title is no
    // fallback for the spoken text. Without a label the cell also stops being an accessibility
    // element, though its button trait stays.
    cell->setLink(bannerLink(std::nullopt, std::nullopt));
    EXPECT_FALSE(cell->isAccessibilityElement());
    EXPECT_EQ(cell->accessibilityLabel(), std::nullopt);
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::button());
    EXPECT_TRUE(images->requests()[0].token->isCancelled());
    // Completing the cancelled request and draining the queue gives a late picture its chance to
    // appear on the wrong banner before the image is checked.
    images->completeWithImage(0, picture());
    runUntilIdle();
    EXPECT_EQ(cell->bannerImageView()->image(), nullptr);

    // No link at all must leave the same state as a link with neither image nor spoken text.
    cell->setLink(std::nullopt);
    EXPECT_FALSE(cell->isAccessibilityElement());
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::button());
    EXPECT_EQ(cell->bannerImageView()->image(), nullptr);
}

TEST_F(Banner, AFreshCellHasNoConstraintsAndKeepsItsColoursWhenInverted) {
    // The constraints are first built by setLink, so a new cell has its image view in place but
    // nothing to position it.
    EXPECT_TRUE(cell->bannerImageView()->builderConstraints().empty());
    EXPECT_EQ(cell->bannerImageView()->superview(), cell->contentView());
    EXPECT_EQ(cell->bannerImageView()->contentMode(), platform::ui::ContentMode::scaleAspectFill);
    EXPECT_TRUE(cell->bannerImageView()->accessibilityIgnoresInvertColors());
    EXPECT_EQ(cell->selectionStyle, platform::ui::TableViewCellSelectionStyle::none);
    cell->setPreferredTheme(VelkBrandTheme::light);
    // An empty link still completes a pass, so the light background must be there even with no
    // banner to show.
    cell->setLink(std::nullopt);
    EXPECT_EQ(cell->contentView()->backgroundColor(),
              VelkBrandTheme(VelkBrandTheme::light).backgroundColor());
}

class BasicCell : public ListComponentsFixture {
protected:
    std::shared_ptr<VelkBasicTableCell> cell = std::make_shared<VelkBasicTableCell>();
    // Returns the signed constant: trailing and bottom insets come back negative, so a margin of
    // 24 on the right reads as -24.
    double edge(LayoutAttribute attribute) {
        return constraintOf(*cell->titleLabel(), attribute)->constant();
    }
};

TEST_F(BasicCell, DefaultMarginsAreSixteenAppMarginFourAppMargin) {
    EXPECT_EQ(cell->backgroundColor(), Color::clear());
    EXPECT_EQ(cell->contentView()->backgroundColor(), Color::clear());
    // Read before any refresh, which shows that this cell has its constraints from construction,
    // unlike the banner cell.
    EXPECT_EQ(constraintOf(*cell->titleLabel(), LayoutAttribute::top)->priority(), 999);
    // With no margins argument the defaults apply: 16 above, 24 at each side and 4 below.
    cell->refreshAttribString(platform::ui::AttributedString::fromUtf8("Terms"));
    EXPECT_EQ(cell->titleLabel()->numberOfLines(), 0);
    EXPECT_EQ(cell->titleLabel()->attributedText()->utf8(), "Terms");
    EXPECT_EQ(edge(LayoutAttribute::top), 16);
    EXPECT_EQ(edge(LayoutAttribute::leading), 24);
    EXPECT_EQ(edge(LayoutAttribute::trailing), -24);
    EXPECT_EQ(edge(LayoutAttribute::bottom), -4);

    // A missing string removes the earlier text instead of keeping it, and the explicit zeros must
    // replace all four default margins, not only the vertical ones.
    cell->refreshAttribString(std::nullopt, BasicCellMargins{0, 0, 0, 0});
    EXPECT_FALSE(cell->titleLabel()->attributedText());
    for (auto attribute :
         {LayoutAttribute::top, LayoutAttribute::leading, LayoutAttribute::trailing, LayoutAttribute::bottom})
        EXPECT_EQ(edge(attribute), 0);
}

TEST_F(BasicCell, TraitsAreTheGivenOnesOrNone) {
    cell->refreshAccessibility(AccessibilityTraits::header());
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::header());
    // No traits given means none, so the header trait from the first call must not survive the
    // second.
    cell->refreshAccessibility(std::nullopt);
    EXPECT_EQ(cell->accessibilityTraits(), AccessibilityTraits::none());
}

// Rows of basic cells where only the first row is written: a reused cell keeps its content.
class BasicRows : public platform::ui::TableViewDataSource {
public:
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 10; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table,
                                                            const platform::ui::IndexPath& path) override {
        auto cell =
            table.dequeueReusableCell<VelkBasicTableCell>(VelkBasicTableCell::reuseIdentifier(), path);
        // The other rows are returned untouched, so any text found on them must come from an
        // earlier use of the cell.
        if (path.row() == 0)
            cell->refreshAttribString(platform::ui::AttributedString::fromUtf8("First"));
        return cell;
    }
};

TEST_F(BasicCell, NothingIsResetOnReuse) {
    auto rows = std::make_shared<BasicRows>();
    auto table = platform::ui::TableView::create({0, 0, 320, 100});
    // A row is exactly as high as the table, so an offset of 500 brings row 5 to the top and takes
    // row 0 well out of sight, freeing its cell.
    table->rowHeight = 100;
    // The class is registered before the data source is set, because the data source dequeues by
    // this id as soon as rows are loaded.
    table->registerClass<VelkBasicTableCell>(VelkBasicTableCell::reuseIdentifier());
    table->setDataSource(rows);
    runUntilIdle();
    auto first = table->cellForRow(platform::ui::IndexPath::forRow(0, 0));
    table->setContentOffset({0, 500});
    runUntilIdle();
    auto reused = std::dynamic_pointer_cast<VelkBasicTableCell>(
        table->cellForRow(platform::ui::IndexPath::forRow(5, 0)));
    // The cell must be the very same object, or the text below would say nothing about reuse.
    // Callers therefore have to write every value they care about on each row.
    ASSERT_EQ(reused, first);
    EXPECT_EQ(reused->titleLabel()->attributedText()->utf8(), "First");
}

// Uses the shared fixture directly, as the separator needs no members of its own. The cell and its
// content view stay clear, so only the strip set by setColour can be seen, and the whole cell is
// hidden from accessibility as pure decoration.
TEST_F(ListComponentsFixture, TheSeparatorIsFourPointsHighAndInvisibleUntilColoured) {
    auto cell = std::make_shared<AggregationViewHorizontalSeparatorCell>();
    EXPECT_TRUE(cell->accessibilityElementsHidden());
    EXPECT_EQ(cell->colour(), Color::clear());
    EXPECT_EQ(cell->backgroundColor(), Color::clear());
    EXPECT_EQ(cell->contentView()->backgroundColor(), Color::clear());
    EXPECT_EQ(cell->selectionStyle, platform::ui::TableViewCellSelectionStyle::none);
    EXPECT_EQ(constraintOf(*cell->colourView(), LayoutAttribute::height)->constant(), 4);
    EXPECT_EQ(cell->colourView()->superview(), cell->contentView());
    cell->setColour(Color::rgb(1, 0, 0));
    EXPECT_EQ(cell->colour(), Color::rgb(1, 0, 0));
    EXPECT_EQ(cell->colourView()->backgroundColor(), Color::rgb(1, 0, 0));
}

} // namespace
} // namespace tovix::tests
