// Rail metrics: the worked table, text sizes, the view-all card, margins, grid heights and the
// answers without a key window. The screen's width class and window widths are passed as the
// view model's layout inputs.
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;
using platform::ui::ContentSizeCategory;
using S = AggregationViewSection;

// Tests address the sections by index, 0 to 3 in the order listed above, so a section added in
// front would shift the expectations.
class Metrics : public AggregationTest {
protected:
    // A standard rail with a view-all card, a movie rail with one, a featured rail, a heading.
    std::shared_ptr<ViewModel> page(double width, bool regular) {
        auto posters = items(8, "p");
        // The static cast is unchecked, so this relies on items() making Item objects that were
        // not created const. Only the movie rail's items get the portrait picture.
        for (auto& p : posters)
            std::const_pointer_cast<Item>(std::static_pointer_cast<const Item>(p))->portraitTitled = "/poster";
        // The last argument is the view-all link. With eight items in rows 0 to 7 the extra card
        // takes row 8; the featured rail has no link and so no such card.
        auto vm = viewModel({rail(collection("Std", items(8), "s", MixedCollectionType::standard, "/c/s")),
                             rail(collection("Mov", posters, "m", MixedCollectionType::movie, "/c/m")),
                             rail(collection("Feat", items(3), "f", MixedCollectionType::featured)),
                             S::heading(VelkLink::withTitle("/c", "Heading"))});
        // Both widths start out equal, and tests then change one at a time: keyWindowWidth selects
        // the card size, while windowWidth decides how many cards fit across.
        vm->setLayoutInputs({.isRegularWidth = regular, .windowWidth = width, .keyWindowWidth = width});
        return vm;
    }
};

// The table below fills these fields by position, so a field that is added or moved must be
// matched in each row. Neighbouring floats would swap without a compile error.
struct WorkedCase {
    const char* name;
    double window;
    bool regular;
    float standardW, standardH, movieW, movieH, featuredW, featuredH, viewAll, viewAllInset, railRow;
    std::int64_t across;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name on failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.name; }
class WorkedValues : public Metrics, public ::testing::WithParamInterface<WorkedCase> {};

TEST_P(WorkedValues, AtTheDefaultTextSize) {
    auto& c = GetParam();
    auto vm = page(c.window, c.regular);
    auto t = traits();
    EXPECT_FLOAT_EQ(vm->cardWidth(IndexPath::forItem(0, 0), t), c.standardW);
    // On compact widths the height is a 16:9 picture plus 97 for the rest: 161 * 9 / 16 + 97 =
    // 187.5625. The regular height of 205 does not follow from that sum.
    EXPECT_FLOAT_EQ(vm->cardHeight(0, t), c.standardH);
    EXPECT_FLOAT_EQ(vm->cardWidth(IndexPath::forItem(0, 1), t), c.movieW);
    EXPECT_FLOAT_EQ(vm->cardHeight(1, t), c.movieH);
    EXPECT_FLOAT_EQ(vm->cardWidth(IndexPath::forItem(0, 2), t), c.featuredW);
    EXPECT_FLOAT_EQ(vm->cardHeight(2, t), c.featuredH);
    EXPECT_FLOAT_EQ(vm->cardWidth(IndexPath::forItem(8, 0), t), c.viewAll) << "the standard rail's view-all card";
    EXPECT_FLOAT_EQ(vm->cardWidth(IndexPath::forItem(8, 1), t), c.viewAll) << "the movie rail's view-all card";
    EXPECT_FLOAT_EQ(vm->viewAllVerticalMargin(1), c.viewAllInset);
    EXPECT_FLOAT_EQ(vm->viewAllVerticalMargin(0), 13);
    // The row is the card plus its vertical margins: 187.5625 + 24 = 211.5625 on a compact phone,
    // 205 + 32 = 237 at regular width.
    EXPECT_FLOAT_EQ(vm->aggregationCellHeight(0, t), c.railRow);
    // Side margins and gaps count too. At 375, two cards would need 24 + 161 + 8 + 161 + 24 = 378,
    // so only one fits although 375 / 161 is above 2.
    EXPECT_EQ(vm->fitCardsToScreenCount(0, t), c.across);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, WorkedValues,
    ::testing::Values(WorkedCase{"Compact320", 320, false, 138, 174.625f, 106, 211, 281, 237, 92, 41, 198.625f, 1},
                      WorkedCase{"Compact375", 375, false, 161, 187.5625f, 124, 238, 281, 237, 105, 48, 211.5625f, 1},
                      WorkedCase{"Regular768", 768, true, 214, 205, 214, 374, 336, 265, 150, 100, 237, 3},
                      WorkedCase{"Regular1024", 1024, true, 214, 205, 214, 374, 336, 265, 150, 100, 237, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Metrics, MovieRailOnACompactPhone) {
    auto vm = page(375, false);
    auto d = vm->aggregationCellDimensons(IndexPath::forItem(0, 1), traits());
    // In order: card size, side margin 24, top 0, bottom 24, gap 8, horizontal scroll. The row
    // height checked next is 238 + 0 + 24 = 262.
    EXPECT_EQ(d, (VelkAggregationDimensions{{124, 238}, 24, 0, 24, 8, true}));
    EXPECT_FLOAT_EQ(vm->aggregationCellHeight(1, traits()), 262);
    EXPECT_EQ(d.itemCGSize(), (platform::ui::Size{124, 238}));
}

TEST_F(Metrics, MarginsBySectionKindAndWidth) {
    auto vm = page(375, false);
    EXPECT_FLOAT_EQ(vm->aggregationTopMargin(2), 8);
    EXPECT_FLOAT_EQ(vm->aggregationBottomMargin(2), 8) << "compact featured rail";
    EXPECT_FLOAT_EQ(vm->aggregationTopMargin(3), 8) << "a heading has no collection type";
    EXPECT_FLOAT_EQ(vm->aggregationBottomMargin(3), 8);
    // A section index past the end gets the same margin as a heading instead of failing.
    EXPECT_FLOAT_EQ(vm->aggregationBottomMargin(99), 8);
    // Only the width class changes here; the window stays at 375, so the new margins come from the
    // class and not from the measured width.
    vm->changeInputs([](auto& in) { in.isRegularWidth = true; });
    EXPECT_FLOAT_EQ(vm->aggregationTopMargin(2), 20);
    EXPECT_FLOAT_EQ(vm->aggregationBottomMargin(2), 32);
    EXPECT_FLOAT_EQ(vm->aggregationTopMargin(3), 12);
    EXPECT_FLOAT_EQ(vm->aggregationBottomMargin(3), 12);
    EXPECT_FLOAT_EQ(vm->rowMargin(0), 24);
}

TEST_F(Metrics, FeaturedRailAtAnAccessibilitySize) {
    for (bool regular : {false, true}) {
        auto vm = page(regular ? 1024 : 375, regular);
        vm->changeInputs([](auto& in) { in.contentSize = ContentSizeCategory::accessibilityLarge; });
        auto t = traits(ContentSizeCategory::accessibilityLarge);
        // The height is the same 397 in both width classes, although the default heights differ
        // (237 and 265). The width and the top margin stay as they are at the default text size.
        EXPECT_FLOAT_EQ(vm->cardHeight(2, t), 397) << regular;
        EXPECT_FLOAT_EQ(vm->cardWidth(IndexPath::forItem(0, 2), t), regular ? 336 : 281) << regular;
        EXPECT_FLOAT_EQ(vm->aggregationTopMargin(2), regular ? 20 : 8);
    }
}

// Both sides grow by the same factor of 2.6: 214 * 2.6 = 556.4 and 205 * 2.6 = 533. The comparison
// allows a small tolerance because 2.6 has no exact binary form.
TEST_F(Metrics, LargestTextSizeGrowsStandardCards) {
    auto vm = page(1024, true);
    auto t = traits(ContentSizeCategory::accessibilityExtraExtraExtraLarge);
    EXPECT_NEAR(vm->cardWidth(IndexPath::forItem(0, 0), t), 556.4f, 0.001f);
    EXPECT_NEAR(vm->cardHeight(0, t), 533, 0.001f);
}

TEST_F(Metrics, NothingIsCached) {
    auto vm = page(375, false);
    EXPECT_FLOAT_EQ(vm->cardWidth(IndexPath::forItem(0, 0), traits()), 161);
    // No reload or invalidation follows the change, so the next call has to read the inputs again.
    // The text size likewise comes from the traits passed with each call.
    vm->changeInputs([](auto& in) { in.keyWindowWidth = 320; });
    EXPECT_FLOAT_EQ(vm->cardWidth(IndexPath::forItem(0, 0), traits()), 138);
    EXPECT_GT(vm->cardWidth(IndexPath::forItem(0, 0), traits(ContentSizeCategory::extraExtraLarge)), 138);
}

TEST_F(Metrics, WithoutAKeyWindowCardsKeepTheirSizeAndOneFitsAcross) {
    auto vm = viewModel({rail(collection("Std", items(5), "s")), S::itemsOnlyCollection(items(3))});
    // Zero stands for a missing key window here. keyWindowWidth is left alone, so the card size is
    // still found.
    vm->changeInputs([](auto& in) { in.windowWidth = 0; });
    auto t = traits();
    EXPECT_FLOAT_EQ(vm->cardWidth(IndexPath::forItem(0, 0), t), 161) << "W is 375 and nothing caps the size";
    EXPECT_FLOAT_EQ(vm->cardHeight(0, t), 187.5625f);
    EXPECT_EQ(vm->fitCardsToScreenCount(0, t), 1);
    float h = vm->aggregationCollectionHeight(IndexPath::forItem(0, 0), t);
    // A division by the zero width or by a zero count would show up here as infinity or NaN.
    EXPECT_TRUE(std::isfinite(h));
    // One card across makes five rows: five card heights, 24 of vertical margin and four gaps of
    // 8.
    EXPECT_FLOAT_EQ(h, 187.5625f * 5 + 24 + 4 * 8);
}

TEST_F(Metrics, AcrossCountIsAtLeastOneForANarrowWindow) {
    auto vm = page(100, false);
    // The window is now narrower than a single card, so plain rounding down would give 0 and leave
    // the grid height without a valid row count.
    vm->changeInputs([](auto& in) { in.windowWidth = 40; });
    EXPECT_EQ(vm->fitCardsToScreenCount(0, traits()), 1);
}

TEST_F(Metrics, GridHeights) {
    auto vm = viewModel({rail(collection("Std", items(5), "s")), S::itemsOnlyCollection(items(5)),
                         S::itemsOnlyCollection({}), S::heading(VelkLink::withTitle("/h", "H"))});
    vm->setLayoutInputs({.isRegularWidth = true, .windowWidth = 1024, .keyWindowWidth = 1024});
    // Four cards fit across, so five items take two rows: 205 * 2 + 32 of margins + 16 between the
    // rows = 458.
    EXPECT_FLOAT_EQ(vm->aggregationCollectionHeight(IndexPath::forItem(0, 0), traits()), 458);
    // An items-only section has no collection type: the top margin of "none" (12) applies too.
    EXPECT_FLOAT_EQ(vm->aggregationCollectionHeight(IndexPath::forItem(0, 1), traits()), 205 * 2 + (12 + 12) + 16);
    // An empty section takes no height at all, not even its margins. A heading and an index past
    // the end also give 0.
    EXPECT_FLOAT_EQ(vm->aggregationCollectionHeight(IndexPath::forItem(0, 2), traits()), 0);
    EXPECT_FLOAT_EQ(vm->aggregationCollectionHeight(IndexPath::forItem(0, 3), traits()), 0);
    EXPECT_FLOAT_EQ(vm->aggregationCollectionHeight(IndexPath::forItem(0, 30), traits()), 0);
}

// A view model's own card width and margin are what the dimensions use.
class OwnWidths : public ViewModel {
public:
    // 77 and 5 match none of the table's values, so finding them in the dimensions proves that the
    // overrides were called.
    float cardWidth(const IndexPath&, const platform::ui::TraitCollection&) const override { return 77; }
    float rowMargin(std::size_t) const override { return 5; }
    bool isHorizontalScroll(std::size_t) const override { return false; }
};

TEST_F(Metrics, DimensionsAskThroughTheInterface) {
    auto vm = viewModel<OwnWidths>({rail(collection("Std", items(2), "s"))});
    vm->changeInputs([](auto& in) { in.keyWindowWidth = 375; });
    auto d = vm->aggregationCellDimensons(IndexPath::forItem(0, 0), traits());
    EXPECT_FLOAT_EQ(d.itemSize.w, 77);
    // The height is derived from the overridden width as well: 77 * 9 / 16 + 97 = 140.3125. A
    // direct call to the base width would give the height of a 161-wide card.
    EXPECT_FLOAT_EQ(d.itemSize.h, 77.0f * 9 / 16 + 97);
    EXPECT_FLOAT_EQ(d.horzontalMargin, 5);
    EXPECT_FALSE(d.isHorizontalScroll);
}

} // namespace
