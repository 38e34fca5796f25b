/*
 * Runs the adaptive card layout against a recording data source and compares the frames, call
 * order and chosen variants that come out. A fixture test fills the source's variants and spans,
 * then calls prepare, which pulls from the source and leaves card and supplementary attributes
 * behind for checking. The layout does not own its source, so the fixture's pointer has to live
 * through the pass. The tests at the end need no fixture, because they build attributes objects
 * directly.
 */
#include <gtest/gtest.h>

#include "design-components/src/ios/PlumeAdaptiveCollectionViewLayout.hpp"
#include "design-components/src/ios/PlumeCardLayoutAttiributes.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/Environment.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

namespace plume::tests {
namespace {

using platform::ui::CollectionView;
using platform::ui::IndexPath;
using platform::ui::Rect;
using Type = PlumeContentCardType;
using Layout = PlumeAdaptiveCollectionViewLayout;
using Span = PlumeCardSpan<PlumeContentCardType>;

// Height and headline are the two parts that vary. The headline serves as the identity by which a
// test tells variants of equal height apart.
PlumeReadContent variant(double height, std::string headline = "v") {
    return PlumeReadContent(std::move(headline), height, {}, std::nullopt, std::nullopt, std::nullopt,
                            std::nullopt);
}

// Headlines number the variants by position, so the heights {100, 180, 180, 260} become v0 to v3
// and a tie between the two 180s can be told as v1 or v2.
std::vector<PlumeReadContent> variants(std::initializer_list<double> heights) {
    std::vector<PlumeReadContent> out;
    int i = 0;
    for (double h : heights)
        out.push_back(variant(h, "v" + std::to_string(i++)));
    return out;
}

// Records every call in order; variants per card type.
class RecordingSource : public PlumeAdaptiveLayoutDataSource {
public:
    // The outer index is the section and the inner one the span. An empty inner vector is a
    // section with a header and a footer but no cards.
    std::vector<std::vector<Span>> sections;
    std::map<Type, std::vector<PlumeReadContent>> byType;
    // The two differ so that a swapped header and footer shows in the y positions. One band of 200
    // makes a section of 10 + 200 + 5 = 215.
    double header = 10, footer = 5;
    std::vector<std::string> calls;

    double headerHeight(std::int64_t s) override {
        calls.push_back("header " + std::to_string(s));
        return header;
    }
    double footerHeight(std::int64_t s) override {
        calls.push_back("footer " + std::to_string(s));
        return footer;
    }
    PlumeGridMetrics cardGridMetrics() const override {
        // The interface declares this call const, so logging it needs the cast. Writing through it
        // is defined because the fixture creates its source as a non-const object.
        const_cast<RecordingSource*>(this)->calls.push_back("metrics");
        return PlumeGridMetrics();
    }
    std::vector<std::vector<Span>> cardSpans() override {
        calls.push_back("spans");
        return sections;
    }
    ContentProvider contentProvider() override {
        calls.push_back("provider");
        // The closure holds a plain this, so it must not run after the source is destroyed. The
        // width is logged as an int: a tile of 2 columns out of 6 logs 130 for a 390-point view.
        return [this](Type type, const IndexPath& path, double width) {
            calls.push_back("content " + debugDescription(type) + " [" + std::to_string(path.section) + ", " +
                            std::to_string(path.row()) + "] " + std::to_string(static_cast<int>(width)));
            // A type without an entry gets an empty list inserted and returned, which is how a
            // test produces a card that has no variant to choose from.
            return byType[type];
        };
    }
};

class AdaptiveLayout : public ::testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // On a phone the breakpoint comes from the main screen and not from the view's frame, so
        // the simulated screen has to be in place before a pass runs.
        uiEnvironment_.emplace(platform::ui::tests::scopedEnvironment()); // phone portrait: 390 wide, 6 columns
        layout = Layout::create();
        view = CollectionView::create(Rect{0, 0, 390, 844}, layout);
        source = std::make_shared<RecordingSource>();
        layout->configure(source);
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the view goes while its environment still stands, and the base
        // class's tear-down comes last.
        view.reset();
        uiEnvironment_.reset();
        MainQueueTest::TearDown();
    }
    // Optional so that SetUp and TearDown decide when the environment begins and ends, instead of
    // the fixture's construction and destruction.
    std::optional<platform::ui::tests::ScopedEnvironment> uiEnvironment_;
    std::shared_ptr<Layout> layout;
    std::shared_ptr<CollectionView> view;
    std::shared_ptr<RecordingSource> source;
};

// 390 points over 6 columns are 65 a column, so a 3-column tile is 195 wide. The light tile must
// reach the large card's 400: its first card stops at 188, the type's maximum, and the last takes
// 400 - 188 = 212, beyond that maximum. Each light card then ends up with the variant of exactly
// its height.
TEST_F(AdaptiveLayout, TheWorkedSpanStretchesTheLightTileToTheLargeCard) {
    source->byType[Type::large] = variants({400});
    source->byType[Type::light] = variants({150, 188, 200, 212});
    source->sections = {
        {Span({makeTile(3, Type::large), makeTile(3, Type::light, Type::light)}, Type::large)}};
    layout->prepare();

    const auto& cards = layout->cardAttributes();
    ASSERT_EQ(cards.size(), 3u);
    const double y = 10;                               // below the header
    EXPECT_EQ(cards[0].frame, (Rect{0, y, 195, 400})); // tile A untouched
    EXPECT_EQ(cards[0].chosenContent(), variants({400})[0]);
    EXPECT_EQ(cards[1].frame, (Rect{195, y, 195, 188}));
    EXPECT_EQ(cards[2].frame, (Rect{195, y + 188, 195, 212})); // the last card takes the rest
    EXPECT_EQ(cards[1].chosenContent()->height(), 188);
    EXPECT_EQ(cards[2].chosenContent()->height(), 212);
    EXPECT_EQ(layout->contentHeight(), 10 + 400 + 5);
    EXPECT_EQ(layout->contentWidth(), 390);
    EXPECT_EQ(layout->collectionViewContentSize(), (platform::ui::Size{390, 415}));
}

// Spans and metrics are asked for once, before any section. A section then asks for its header
// height, a provider and the content card by card, and its footer height. Section 1 has no spans
// and still asks for both heights. Item numbers run on across tiles, as [2, 0] and [2, 1] show.
TEST_F(AdaptiveLayout, OnePassCallsTheDataSourceInOrder) {
    source->byType[Type::medium] = variants({200});
    source->sections = {{Span({makeTile(6, Type::medium, Type::medium)}, Type::medium)},
                        {},
                        {Span({makeTile(2, Type::medium), makeTile(4, Type::medium)}, Type::medium)}};
    layout->prepare();
    const std::vector<std::string> expected = {"spans",
                                               "metrics",
                                               "header 0",
                                               "provider",
                                               "content Medium [0, 0] 390",
                                               "provider",
                                               "content Medium [0, 1] 390",
                                               "footer 0",
                                               "header 1",
                                               "footer 1",
                                               "header 2",
                                               "provider",
                                               "content Medium [2, 0] 130",
                                               "provider",
                                               "content Medium [2, 1] 260",
                                               "footer 2"};
    EXPECT_EQ(source->calls, expected);
}

TEST_F(AdaptiveLayout, HeadersFootersAndItemNumbersAcrossSpans) {
    source->byType[Type::medium] = variants({200});
    // Section 1: a first span of five cards, then a span whose third card is item 7.
    const auto five = Span({makeTile(2, Type::medium, Type::medium), makeTile(2, Type::medium, Type::medium),
                            makeTile(2, Type::medium)},
                           Type::medium);
    // Items are numbered down a tile, then tile by tile, and on into the next span: the five cards
    // above are items 0 to 4, these are 5 to 7.
    const auto three =
        Span({makeTile(2, Type::medium), makeTile(2, Type::medium), makeTile(2, Type::medium)}, Type::medium);
    source->sections = {{}, {five, three}};
    layout->prepare();

    // Supplementary attributes come section by section, header before footer, so section s has its
    // header at index 2s and its footer at 2s + 1.
    const auto& sup = layout->supplementaryAttributes();
    ASSERT_EQ(sup.size(), 4u);
    // A section without spans: header directly followed by footer.
    EXPECT_EQ(sup[0].indexPath, IndexPath::forItem(Layout::sectionHeaderRow, 0));
    EXPECT_EQ(sup[0].representedElementKind, CollectionView::elementKindSectionHeader);
    EXPECT_EQ(sup[0].frame, (Rect{0, 0, 390, 10}));
    EXPECT_EQ(sup[1].indexPath, IndexPath::forItem(Layout::sectionFooterRow, 0));
    EXPECT_EQ(sup[1].representedElementKind, CollectionView::elementKindSectionFooter);
    EXPECT_EQ(sup[1].frame, (Rect{0, 10, 390, 5}));
    EXPECT_EQ(sup[2].frame.origin.y, 15); // section 1's header starts where section 0's footer ends
    // The five-card span is 200 high and not 400. Its third tile holds a single 200-point card and
    // is the shortest, so the two-card tiles are squeezed to it. With the second span's 200 the
    // footer lands at 425.
    EXPECT_EQ(sup[3].frame.origin.y, 15 + 10 + 200 + 200);

    auto seventh = layout->attribute(IndexPath::forItem(7, 1));
    ASSERT_TRUE(seventh);
    // The third tile of the second span starts after two tiles of 130. Its y is 15 for section 0,
    // 10 for the header and 200 for the first span.
    EXPECT_EQ(seventh->frame, (Rect{260, 25 + 200, 130, 200}));
    EXPECT_EQ(layout->cardAttributes().size(), 8u);
    EXPECT_EQ(layout->cardAttributes().back().indexPath, IndexPath::forItem(7, 1));

    // Header attributes come back from the per-item query, not from attribute(at:).
    const auto header = IndexPath::forItem(Layout::sectionHeaderRow, 1);
    EXPECT_EQ(layout->attribute(header), std::nullopt);
    ASSERT_TRUE(layout->layoutAttributesForItem(header));
    EXPECT_EQ(layout->layoutAttributesForItem(header)->frame.origin.y, 15);
    EXPECT_EQ(layout->plumeCardTypeForItem(IndexPath::forItem(0, 1)), Type::medium);
    EXPECT_EQ(layout->plumeCardTypeForItem(IndexPath::forItem(9, 1)), std::nullopt);

    // By rectangle: stored order, cards first, then headers and footers.
    auto inTop = layout->layoutAttributesForElements(Rect{0, 0, 390, 30});
    // The first band starts at y = 25 and the rectangle ends at 30, so just the top card of the
    // band's three tiles is touched. Section 1's footer, at 425, is far below.
    ASSERT_EQ(inTop.size(), 6u); // three cards of the first band, and three headers/footers
    EXPECT_EQ(inTop[0].indexPath, IndexPath::forItem(0, 1));
    EXPECT_EQ(inTop[3].indexPath, IndexPath::forItem(Layout::sectionHeaderRow, 0));
    EXPECT_TRUE(layout->layoutAttributesForElements(Rect{0, 5000, 390, 10}).empty());
}

// Large is the span's height limiter, so tiles holding a large card compete for the height: 300
// for the first and 420 + 300 = 720 for the second. The light tile's 100 is lower than both but
// does not count, as it holds no large card.
TEST_F(AdaptiveLayout, ShortestDriverTileSetsTheSpanAndTheRestAreSqueezed) {
    source->byType[Type::large] = variants({300});
    source->byType[Type::medium] = variants({420});
    source->sections = {{Span({makeTile(2, Type::large), makeTile(2, Type::medium, Type::large),
                               makeTile(2, Type::medium), makeTile(9, Type::light) /* no such spread */},
                              Type::large)}};
    source->byType[Type::light] = variants({100});
    layout->prepare();
    auto driverB = layout->attribute(IndexPath::forItem(1, 0)); // medium over large: 720 high, squeezed
    ASSERT_TRUE(driverB);
    const auto& cards = layout->cardAttributes();
    EXPECT_EQ(cards[0].frame.size.height, 300); // the shortest driver tile, untouched
    double tileB = cards[1].frame.size.height + cards[2].frame.size.height;
    EXPECT_DOUBLE_EQ(tileB, 300);
    EXPECT_EQ(cards[3].frame.size.height, 300); // medium alone, squeezed (min 168)
    // The three 2-column tiles already fill 390 points, so the fourth starts at the right edge. It
    // stays in the card list with its own item number.
    EXPECT_EQ(cards[4].frame.size.width, 0);    // a spread of 9 columns: no width
    EXPECT_EQ(cards[4].frame.origin.x, 390);
}

TEST_F(AdaptiveLayout, TileCorrection) {
    // Fills a card in field order: index path, type, x, y, width, height, chosen variant, variant
    // list. The choice starts as the first variant, or absent when the list is empty.
    auto card = [](Type t, double y, double h, std::vector<PlumeReadContent> v) {
        auto first = v.empty() ? std::nullopt : std::optional(v.front());
        return CardValue{IndexPath::forItem(0, 0), t, 0, y, 100, h, first, v};
    };
    // Exactly at the target: untouched, first variants kept.
    const std::vector<CardValue> exact = {card(Type::light, 0, 150, variants({150, 120}))};
    EXPECT_EQ(layout->correctTile(exact, 150), exact);
    // Empty, and a tile of no height, pass unchanged.
    EXPECT_TRUE(layout->correctTile({}, 100).empty());
    const std::vector<CardValue> flat = {card(Type::light, 7, 0, {})};
    EXPECT_EQ(layout->correctTile(flat, 100), flat);
    // Clamped to the type's range, then the last card takes the rest unclamped.
    const std::vector<CardValue> tall = {card(Type::utilityLargeApplied, 50, 136, variants({136})),
                                         card(Type::utilityLargeApplied, 186, 136, variants({136}))};
    // The two cards are 272 high together and must shrink to 200. The first is held at 136 by its
    // type's range, so the second still starts at 50 + 136 = 186 and is left with 200 - 136 = 64.
    auto squeezed = layout->correctTile(tall, 200);
    EXPECT_EQ(squeezed[0].height, 136);
    EXPECT_EQ(squeezed[1].yPos, 186);
    EXPECT_EQ(squeezed[1].height, 64); // below its type's minimum
    EXPECT_EQ(Layout::heightOf(squeezed), 200);
}

// Three rules over one list. bestFitted takes the tallest variant no taller than the height,
// content the one nearest to the height, and maxFittedContent the one nearest to the type's
// maximum. Ties go to the earlier variant. For content(190) the distances are 90, 10, 10 and 70,
// so v1 wins.
TEST_F(AdaptiveLayout, VariantChoice) {
    const auto v = variants({100, 180, 180, 260});
    EXPECT_EQ(layout->bestFitted(v, 200)->headline(), "v1"); // the first 180
    EXPECT_EQ(layout->bestFitted(v, 90)->headline(), "v0");  // none fits: the shortest
    EXPECT_EQ(layout->bestFitted(v, 260)->headline(), "v3");
    EXPECT_EQ(layout->content(190, v)->headline(), "v1");
    EXPECT_EQ(layout->content(140, v)->headline(), "v0"); // 40 from both 100 and 180: the earlier
    EXPECT_EQ(layout->maxFittedContent(v, Type::light)->headline(), "v1"); // light max 188
    // At the largest 64-bit height every distance rounds to the same double: the earliest wins.
    EXPECT_EQ(layout->maxFittedContent(v, Type::cover)->headline(), "v0");
    EXPECT_EQ(layout->bestFitted({}, 100), std::nullopt);
    EXPECT_EQ(layout->content(100, {}), std::nullopt);
    EXPECT_EQ(layout->maxFittedContent({}, Type::large), std::nullopt);
}

TEST_F(AdaptiveLayout, AnEmptyVariantListPlacesACardOfNoHeight) {
    source->byType[Type::large] = variants({300});
    // Light has no entry in byType. Its tile has no height to begin with, and correctTile passes
    // such a tile unchanged, so it is not stretched to the large card's 300. The card keeps its
    // item number all the same.
    source->sections = {{Span({makeTile(3, Type::large), makeTile(3, Type::light)}, Type::large)}};
    layout->prepare();
    auto empty = layout->attribute(IndexPath::forItem(1, 0));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->frame.size.height, 0);
    EXPECT_EQ(empty->chosenContent(), std::nullopt);
    EXPECT_EQ(layout->plumeCardContentForItem(IndexPath::forItem(1, 0)), std::nullopt);
}

// Scrolling moves the origin of the bounds and leaves the size alone. Invalidating on an origin
// change would repeat the whole pass at each scroll step.
TEST_F(AdaptiveLayout, OnlyASizeChangeInvalidates) {
    EXPECT_FALSE(layout->shouldInvalidateLayout(Rect{0, 300, 390, 844})); // scrolling
    EXPECT_TRUE(layout->shouldInvalidateLayout(Rect{0, 0, 391, 844}));
    EXPECT_TRUE(layout->shouldInvalidateLayout(Rect{0, 0, 390, 843}));
    EXPECT_FALSE(Layout::create()->shouldInvalidateLayout(Rect{0, 0, 1, 1})); // no collection view
}

TEST_F(AdaptiveLayout, EveryPassRebuildsAndNoSectionKeepsTheContentSize) {
    source->byType[Type::medium] = variants({200});
    source->sections = {{Span({makeTile(6, Type::medium)}, Type::medium)}};
    layout->prepare();
    EXPECT_EQ(layout->cardAttributes().size(), 1u);
    source->sections.push_back({Span({makeTile(6, Type::medium)}, Type::medium)});
    layout->prepare();
    EXPECT_EQ(layout->cardAttributes().size(), 2u);
    EXPECT_EQ(layout->contentHeight(), 2 * (10 + 200 + 5));
    // With no section left, the pass still clears both attribute lists, but the content height
    // stays at the 430 of the two-section pass.
    source->sections.clear();
    layout->prepare();
    EXPECT_TRUE(layout->cardAttributes().empty());
    EXPECT_TRUE(layout->supplementaryAttributes().empty());
    EXPECT_EQ(layout->contentHeight(), 2 * (10 + 200 + 5)); // kept from the previous pass
}

// The fixture's pointer is the sole strong reference, so an expired weak pointer after the reset
// proves that configure took no share. Whoever configures a layout has to keep the source alive.
TEST_F(AdaptiveLayout, TheDataSourceIsHeldWeakly) {
    std::weak_ptr<RecordingSource> watch = source;
    source.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(AdaptiveLayout, CardValueDebugDescription) {
    CardValue c{IndexPath::forItem(3, 1), Type::light,        0, 12, 195, 150,
                variant(150, "A"),        {variant(150, "A")}};
    const std::string d = c.debugDescription();
    // rfind with a start position of 0 can match at index 0 alone, so this tests for a prefix. The
    // index path prints its section first: item 3 of section 1 is [1, 3].
    EXPECT_EQ(d.rfind("\r\nIndexPath = [1, 3]\r\nCardtype: Light\r\nX = 0.0\r\nY = 12.0\r\nWidth: = 195.0\r\n"
                      "Height: = 150.0\r\nChosenData: = +-------------------+",
                      0),
              0u);
    EXPECT_EQ(d.substr(d.size() - 5),
              "-\r\n\r\n"); // the last variant's time stamp, its break, the final break
}

// The collection view's own pass: cells take the layout's frames, and only visible items get one.
class Cells : public platform::ui::CollectionViewDataSource {
public:
    // These counts have to agree with the spans given to the layout's source: one section with one
    // large and two light cards.
    std::size_t numberOfSections(CollectionView&) override { return 1; }
    std::size_t numberOfItems(CollectionView&, std::size_t) override { return 3; }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItem(CollectionView& view,
                                                                  const IndexPath& path) override {
        // Relies on a class having been registered under "card" before the reload.
        return view.dequeueReusableCell("card", path);
    }
};

TEST_F(AdaptiveLayout, TheCollectionViewPlacesItsCellsByTheLayout) {
    source->byType[Type::large] = variants({400});
    source->byType[Type::light] = variants({150, 188, 200, 212});
    source->sections = {
        {Span({makeTile(3, Type::large), makeTile(3, Type::light, Type::light)}, Type::large)}};
    auto cells = std::make_shared<Cells>();
    view->registerClass<platform::ui::CollectionViewCell>("card");
    view->setDataSource(cells);
    view->reloadData();
    // Drains the main queue, so that work the reload may have put off is done before the cells are
    // looked up.
    runUntilIdle();
    ASSERT_TRUE(view->cellForItem(IndexPath::forItem(2, 0)));
    EXPECT_EQ(view->cellForItem(IndexPath::forItem(2, 0))->frame(), (Rect{195, 10 + 188, 195, 212}));
    EXPECT_EQ(view->contentSize(), (platform::ui::Size{390, 415}));
    EXPECT_EQ(layout->plumeCardContentForItem(IndexPath::forItem(2, 0))->height(), 212);
}

using AdaptiveLayoutDeath = AdaptiveLayout;

TEST_F(AdaptiveLayoutDeath, NoDataSourceStops) {
    auto bare = Layout::create();
    // Held in a local so that the layout still has a collection view when prepare runs. The second
    // check has neither view nor source and stops with the same message.
    auto other = CollectionView::create(Rect{0, 0, 390, 844}, bare);
    EXPECT_DEATH(bare->prepare(), "Datasource not set for collection view");
    EXPECT_DEATH(Layout::create()->prepare(), "Datasource not set for collection view"); // no collection view
}

TEST_F(AdaptiveLayoutDeath, ASpanWithoutItsHeightLimiterStops) {
    source->byType[Type::light] = variants({100});
    // The span names large as its limiter but holds just a light card, so no tile can set the
    // height. The expected text has to match the layout's message letter by letter, spelling
    // included.
    source->sections = {{Span({makeTile(6, Type::light)}, Type::large)}};
    EXPECT_DEATH(layout->prepare(), "Correcting Baseline func receieved an empty tail");
    // EXPECT_DEATH ran the pass above in a child process, so the parent carries on and can try a
    // span with no tiles at all.
    source->sections = {{Span({}, Type::large)}};
    EXPECT_DEATH(layout->prepare(), "Correcting Baseline func receieved an empty tail");
}

// ---- the attributes

TEST(CardLayoutAttributes, BestFitFromTheirOwnFrameElseTheStoredChoice) {
    const auto v = variants({100, 180, 180, 260});
    // The stored choice is v3, 260 high, so a result of v3 below means that no variant fitted the
    // frame and the stored one was used.
    auto a = PlumeCardLayoutAttiributes::attributes(IndexPath::forItem(2, 0), v, v[3], Type::large);
    EXPECT_EQ(a.indexPath, IndexPath::forItem(2, 0));
    EXPECT_EQ(a.cardType(), Type::large);
    struct Row {
        double frameHeight;
        const char* expected;
    };
    for (const Row& r : {Row{200, "v1"}, Row{90, "v3"} /* the stored choice, taller than the frame */,
                         Row{180, "v1"}, Row{0, "v3"}}) {
        SCOPED_TRACE(r.frameHeight);
        a.frame = Rect{0, 0, 10, r.frameHeight};
        EXPECT_EQ(a.bestFittedContentForHeight()->headline(), r.expected);
    }
    auto none =
        PlumeCardLayoutAttiributes::attributes(IndexPath::forItem(0, 0), v, std::nullopt, Type::light);
    none.frame = Rect{0, 0, 10, 90};
    EXPECT_EQ(none.bestFittedContentForHeight(), std::nullopt);
    auto zero = PlumeCardLayoutAttiributes::attributes(IndexPath::forItem(0, 0), variants({5, 0}),
                                                       std::nullopt, Type::light);
    // Fresh attributes have a frame of height 0. The 5-high variant is too tall for it and the
    // 0-high one fits, so v1 comes back without any stored choice.
    EXPECT_EQ(zero.bestFittedContentForHeight()->headline(), "v1"); // frame 0: only the 0-high variant fits
    EXPECT_EQ(PlumeCardLayoutAttiributes().bestFittedContentForHeight(), std::nullopt);
}

TEST(CardLayoutAttributes, CopiesAndEqualityLeaveTheCardFieldsOut) {
    const auto v = variants({100});
    auto a = PlumeCardLayoutAttiributes::attributes(IndexPath::forItem(1, 0), v, v[0], Type::light);
    a.frame = Rect{1, 2, 3, 4};
    // Differs from the first in variants, choice and type, and still compares equal. A change in
    // the card fields alone is therefore not visible to ==.
    auto b = PlumeCardLayoutAttiributes::attributes(IndexPath::forItem(1, 0), {}, std::nullopt, Type::hero);
    b.frame = a.frame;
    EXPECT_EQ(a, b);
    auto c = a.copy();
    EXPECT_EQ(c.frame, a.frame);
    EXPECT_EQ(c.indexPath, a.indexPath);
    EXPECT_EQ(c.cardType(), std::nullopt);
    EXPECT_EQ(c.cardContents(), std::nullopt);
    EXPECT_EQ(c.chosenContent(), std::nullopt);
}

} // namespace
} // namespace plume::tests
