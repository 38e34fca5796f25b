// The more-like-this rail: card and rail sizes grown with the text size and capped by the key
// window, the heading's inset, colours and accessibility.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/ui/FlowLayout.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowMoreContainerCell.hpp"
#include "src/ios/Screens/Show/Cells/tests/ShowCellsTestSupport.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"

namespace tovix::tests {
namespace {

namespace ui = platform::ui;
using Category = ui::ContentSizeCategory;

// An empty rail: the sizes under test are read from the layout object and the height constraint,
// so no cards are needed. One object plays both roles, which is why the tests pass it twice.
class RelatedShows final : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 0; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& view,
                                                        const ui::IndexPath& path) override {
        return view.dequeueReusableCell(VelkCardCollectionCell::reuseIdentifier(), path);
    }
};

// One combination of window width, text size and width class with the card and rail sizes it must
// give. The rail height is a double because it may keep a fraction.
struct RailCase {
    const char* name;
    double windowWidth;
    Category category;
    bool regular;
    ui::Size card;
    double railHeight;
};
void PrintTo(const RailCase& c, std::ostream* os) {
    *os << c.name;
}

class RailSizes : public ShowCellsTest, public ::testing::WithParamInterface<RailCase> {};

TEST_P(RailSizes, FollowTheTextSizeUpToTheWindowCap) {
    const auto& c = GetParam();
    // The preset stays the phone one in each case and just the width changes. Whether the card is
    // compact or regular comes from the cell's own flag below, so a regular card can be tried in a
    // 390-point window.
    useWindow(ui::EnvironmentPreset::phonePortrait, c.windowWidth);
    // Window and text size are set before the collection view is refreshed, since the refresh
    // works out the sizes from them.
    useTextSize(c.category);
    auto cell = makeCell<VelkShowMoreContainerCell>(registerVelkShowMoreContainerCellLayout,
                                                    "VelkShowMoreContainerCell");
    auto shows = std::make_shared<RelatedShows>();
    cell->setPreferredTheme(VelkBrandTheme::defaultTheme);
    cell->isRegularWidth = c.regular;
    cell->refreshTitle(std::string("More Like This"));
    cell->refreshCollectionView(shows, shows);
    cell->refreshAccessibility();

    auto flow =
        std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(cell->collectionView->collectionViewLayout());
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->itemSize, c.card);
    EXPECT_EQ(flow->minimumLineSpacing, 16);
    // 0.8 × 303 has no exact binary form, so the height is compared with a float's tolerance and
    // not bit by bit.
    EXPECT_FLOAT_EQ(cell->collectionViewHeightConstraint->constant(), c.railHeight);
}

// The rail is 5 points taller than the card and at most 0.8 of the window's width. At 390 the cap
// is 312: one step up needs 289 + 5 = 294 and fits, two steps up are held at 312, which leaves a
// card of 307. At 300 the cap is 240, so even the default card shrinks from 240 to 235, and at the
// largest text size the card's width also ends at 240. At 1024 the cap is 819.2 and 637 stays
// below it.
INSTANTIATE_TEST_SUITE_P(
    ShowCells, RailSizes,
    ::testing::Values(
        RailCase{"compactDefaultSize", 390, Category::large, false, {140, 240}, 245},
        RailCase{"regularDefaultSize", 1024, Category::large, true, {164, 240}, 245},
        RailCase{"regularLargestSizeWideWindow",
                 1024,
                 Category::accessibilityExtraExtraExtraLarge,
                 true,
                 {426, 632},
                 637},
        RailCase{"regularTwoStepsUpNarrowWindow", 390, Category::extraExtraLarge, true, {229, 307}, 312},
        RailCase{"compactOneStepUp", 390, Category::extraLarge, false, {168, 289}, 294},
        RailCase{"compactDefaultSizeNarrowWindow", 300, Category::large, false, {140, 235}, 240},
        RailCase{"compactLargestSizeNarrowWindow",
                 300,
                 Category::accessibilityExtraExtraExtraLarge,
                 false,
                 {240, 235},
                 240},
        // The cap 0.8 × 303 = 242.4: the rail keeps the fraction, the cards drop it.
        RailCase{"heightKeptUnrounded", 303, Category::large, false, {140, 237}, 242.4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowCellsTest, RailLinesUpWithTheHeadingAndColoursTheRow) {
    auto cell = makeCell<VelkShowMoreContainerCell>(registerVelkShowMoreContainerCellLayout,
                                                    "VelkShowMoreContainerCell");
    // The registration of the card class came with the layout file.
    auto shows = std::make_shared<RelatedShows>();
    // Set before the collection view is refreshed, which takes the heading's leading distance as
    // the rail's left inset: 24 here gives an inset of 24, so the first card starts under the
    // heading.
    cell->primaryTitleLabelLeadingConstraint->setConstant(24);
    cell->setPreferredTheme(VelkBrandTheme::light);
    cell->refreshTitle(std::string("More Like This"));
    cell->refreshCollectionView(shows, shows);
    const VelkBrandTheme light = VelkBrandTheme::light;
    EXPECT_EQ(cell->collectionView->contentInset(), (ui::EdgeInsets{0, 24, 0, 0}));
    EXPECT_EQ(cell->collectionView->backgroundColor(), light.cellOpenBackgroundColor());
    EXPECT_EQ(cell->contentView()->backgroundColor(), light.cellOpenBackgroundColor());
    EXPECT_EQ(cell->backgroundColor(), light.backgroundColor());
    EXPECT_EQ(cell->collectionView->dataSource(), shows);
    EXPECT_EQ(cell->primaryTitleLabel->text(), "More Like This");
    EXPECT_EQ(cell->primaryTitleLabel->plumeTextStyleName(), plume::PlumeTextStyleName::headlineMedium);
    EXPECT_EQ(cell->primaryTitleLabel->textColor(), light.primaryTextColor());

    // An absent title hides the heading and leaves its old text in place, so the text alone does
    // not tell whether a heading is shown.
    cell->refreshTitle(std::nullopt);
    EXPECT_TRUE(cell->primaryTitleLabel->isHidden());
    EXPECT_EQ(cell->primaryTitleLabel->text(), "More Like This");
}

TEST_F(ShowCellsTest, RailHeadingIsAHeaderOnceAndTheElementsAreHeadingThenRail) {
    auto cell = makeCell<VelkShowMoreContainerCell>(registerVelkShowMoreContainerCellLayout,
                                                    "VelkShowMoreContainerCell");
    cell->refreshTitle(std::nullopt);
    // Read after the title refresh and before the first accessibility refresh, so the comparison
    // shows just what the latter adds.
    const auto before = cell->primaryTitleLabel->accessibilityTraits();
    cell->refreshAccessibility();
    const auto once = cell->primaryTitleLabel->accessibilityTraits();
    // Rows are configured again on reuse. Running the refresh twice must leave the same traits,
    // with the header trait added to the existing ones and not put in their place.
    cell->refreshAccessibility();
    EXPECT_EQ(once, before | ui::AccessibilityTraits::header());
    EXPECT_EQ(cell->primaryTitleLabel->accessibilityTraits(), once);
    // The children stay separate stops for the screen reader, and the list checked below fixes
    // their order. The heading is in it even though this test gave no title and it is hidden.
    EXPECT_FALSE(cell->shouldGroupAccessibilityChildren());
    ASSERT_TRUE(cell->accessibilityElements());
    ASSERT_EQ(cell->accessibilityElements()->size(), 2u);
    EXPECT_EQ((*cell->accessibilityElements())[0], cell->primaryTitleLabel);
    EXPECT_EQ((*cell->accessibilityElements())[1], cell->collectionView);
    EXPECT_EQ(VelkShowMoreContainerCell::reuseIdentifier(), "VelkShowMoreContainerCell_Id");
}

} // namespace
} // namespace tovix::tests
