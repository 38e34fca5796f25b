// The carousel view: card geometry and paging, the product-alert sections, the fade and the
// impression under the clock, model and layout changes, the foreground reload, VoiceOver.
#include "platform/ui/Application.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/TimingFunction/TimingFunction.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/tests/FeaturedTestSupport.hpp"

namespace {

using namespace tovix;
using namespace tovix::featuredtest;
using platform::ui::Point;

// Gives the expected alpha of a fade step from the ease-in curve itself instead of a typed-in
// number. The argument is the share of the fade already run, from 0 to 1, so easeIn(0.5) is the
// curve's value halfway along.
double easeIn(double x) {
    return TimingFunction::withTimingParameters(platform::ui::CubicTimingParameters(platform::ui::AnimationCurve::easeIn))
        .progress(x);
}

class FeaturedRail : public FeaturedTest {
protected:
    // Matches recorded events by name and adds each comparison as 0 or 1. The recorder is a member
    // of the fixture, so this is a running total for the whole test: later checks expect the sum
    // so far, not the increase since the last check.
    std::size_t impressions() const {
        std::size_t n = 0;
        for (const auto& p : posted.all())
            n += p.name == "Collection.View";
        return n;
    }
};

TEST_F(FeaturedRail, IsBuiltAroundItsCollectionAndPageControl) {
    showRail(railsModel(shows(3)));
    EXPECT_EQ(rail->collectionView()->superview(), rail);
    EXPECT_EQ(rail->collectionView()->frame(), (platform::ui::Rect{0, 0, 300, 400})) << "pinned to the view's edges";
    auto flow = rail->flowLayout();
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->scrollDirection, platform::ui::ScrollDirection::horizontal);
    // With no spacing, neighbouring cards lie exactly one card width apart. The resting offsets in
    // the tests below, page * 332 + 16, rely on that.
    EXPECT_EQ(flow->minimumLineSpacing, 0);
    EXPECT_EQ(flow->minimumInteritemSpacing, 0);
    EXPECT_FALSE(rail->collectionView()->showsHorizontalScrollIndicator());
    EXPECT_TRUE(rail->collectionView()->alwaysBounceHorizontal());
    EXPECT_EQ(rail->pageControl()->numberOfPages(), 3);
    EXPECT_EQ(rail->pageControl()->accessibilityIdentifier(), "featureCardPageControl");
    EXPECT_TRUE(card(0));
    // The rail is cast to the delegate interface so that both sides of the comparison have the
    // same pointer type.
    EXPECT_EQ(card(0)->delegate().get(), static_cast<VelkFeaturedRailViewCellDelegate*>(rail.get()));
}

// One layout case: the view's size and the collection's content inset go in, and the item size the
// flow layout must end up with comes out.
struct GeometryCase {
    const char* name;
    platform::ui::Size view;
    platform::ui::EdgeInsets contentInset;
    platform::ui::Size item;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GeometryCase. Without it a failure would print the struct's raw bytes instead of the case name.
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class FeaturedRailGeometry : public FeaturedRail, public ::testing::WithParamInterface<GeometryCase> {};

// The width is the view's width plus 32. The height is the view's height less the top and bottom
// insets. Neither side goes below 50.
TEST_P(FeaturedRailGeometry, CardsOverflowTheViewByThirtyTwoPoints) {
    const auto& c = GetParam();
    auto view = VelkFeaturedRailView::create(VelkFeaturedRailViewModel(railsModel(shows(3))));
    // The inset is set before the frame, so the single layout pass below already sees both when it
    // works out the item size.
    view->collectionView()->setContentInset(c.contentInset);
    view->setFrame(platform::ui::Rect{0, 0, c.view.width, c.view.height});
    view->layoutIfNeeded();
    EXPECT_EQ(view->flowLayout()->itemSize, c.item);
}

// Worked through: 300 + 32 = 332 wide for the first two cases, and 400 - 10 - 30 = 360 high for
// the second. The zero-sized view would give 32 by 0, and both sides are raised to 50.
INSTANTIATE_TEST_SUITE_P(Cases, FeaturedRailGeometry,
                         ::testing::Values(GeometryCase{"Plain", {300, 400}, {}, {332, 400}},
                                           GeometryCase{"InsetsTakeTheHeight", {300, 400}, {10, 0, 30, 0}, {332, 360}},
                                           GeometryCase{"ZeroSizedAtLeastFifty", {0, 0}, {}, {50, 50}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A page rests at page * 332 + 16: the card is 32 points wider than the view, so 16 points hang
// over on either side. In the other direction, the page is the offset less 16, divided by 332 and
// rounded.
TEST_F(FeaturedRail, PagesRestAtTheirOffsetAndOnlyDragsMoveThePageControl) {
    showRail(railsModel(shows(5)));
    rail->pageControl()->setCurrentPage(2);
    rail->scrollToCurrentPage();
    // Page 2 is 2 * 332 + 16 = 680.
    EXPECT_EQ(rail->collectionView()->contentOffset(), (Point{680, 0}));
    rail->pageControl()->setCurrentPage(0);
    rail->collectionView()->setContentOffset(Point{16 + 1.5 * 332, 0});
    EXPECT_EQ(rail->pageControl()->currentPage(), 0) << "a programmatic scroll leaves the page control";
    // From here until the scroll has come to rest, offset changes count as the user's and update
    // the page control.
    rail->scrollViewWillBeginDragging(*rail->collectionView());
    // The offset is already at 16 + 1.5 * 332 from the programmatic scroll above, so a tiny step
    // away makes the next assignment a real change. That value is page 1.5 exactly, which must
    // round up to 2.
    rail->collectionView()->setContentOffset(Point{16 + 1.5 * 332 + 0.001, 0});
    rail->collectionView()->setContentOffset(Point{16 + 1.5 * 332, 0});
    EXPECT_EQ(rail->pageControl()->currentPage(), 2) << "halves away from zero";
    // The flag says the scroll view will go on decelerating, so lifting the finger does not yet
    // end the user's scroll.
    rail->scrollViewDidEndDragging(*rail->collectionView(), true);
    rail->collectionView()->setContentOffset(Point{16 + 3 * 332, 0});
    EXPECT_EQ(rail->pageControl()->currentPage(), 3) << "the glide after a drag still counts";
    // Once the glide has ended, offset changes are programmatic again: moving back to page 0's
    // offset leaves the control at 3.
    rail->scrollViewDidEndDecelerating(*rail->collectionView());
    rail->collectionView()->setContentOffset(Point{16, 0});
    EXPECT_EQ(rail->pageControl()->currentPage(), 3);
}

TEST_F(FeaturedRail, TappingThePageControlScrollsToThatCard) {
    showRail(railsModel(shows(5)));
    // Acts as a tap on the control. The scroll it starts has to finish before the offset can be
    // compared, hence the run until idle.
    rail->pageControl()->selectPage(3);
    runUntilIdle();
    EXPECT_DOUBLE_EQ(rail->collectionView()->contentOffset().x, 3 * 332 + 16) << "the card centred";
}

// The alert takes section 0, but this collection shows no items for it. The section number
// therefore has to follow the alert everywhere a card is addressed: in the current index path, in
// cell look-ups and in the accessibility identifier, which is built from section and item.
TEST_F(FeaturedRail, WithAProductAlertTheCardsAreSectionOne) {
    showRail(railsModel(shows(2), true));
    auto& cv = *rail->collectionView();
    EXPECT_EQ(cv.numberOfSections(), 2u);
    EXPECT_EQ(cv.numberOfItems(0), 0u);
    EXPECT_EQ(cv.numberOfItems(1), 2u);
    EXPECT_EQ(rail->currentIndexPath(), IndexPath::forItem(0, 1));
    ASSERT_TRUE(card(0));
    EXPECT_EQ(card(0)->accessibilityIdentifier(), "AggregationRailCard_1_0");
}

TEST_F(FeaturedRail, ScrollingMovesEveryVisibleCardsParallax) {
    showRail(railsModel(shows(3)));
    // Half a card past the resting offset of page 0, so the view covers 182 to 482 and shows parts
    // of card 0 (0 to 332) and card 1 (332 to 664).
    rail->collectionView()->setContentOffset(Point{16 + 166, 0});
    // Card 1 comes into view only with this scroll, so a layout pass is needed before its cell can
    // be looked up.
    rail->layoutIfNeeded();
    auto first = card(0);
    ASSERT_TRUE(first);
    // Both expected shifts are a tenth of the distance from the card's left edge to the offset:
    // (182 - 0) / 10 = 18.2 here and (182 - 332) / 10 = -15 for card 1. The sign flips for a card
    // whose left edge lies beyond the offset.
    EXPECT_NEAR(first->imageContainerCenterX()->constant(), 18.2, 1e-9);
    auto second = card(1);
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->imageContainerCenterX()->constant(), -15, 1e-9);
}

// The first 0.15 of visibility shows nothing, and the remaining 0.85 is mapped to 0..1 and eased.
// For example, 0.575 gives (0.575 - 0.15) / 0.85 = 0.5. Cards and page control must share the same
// alpha.
TEST_F(FeaturedRail, FadeFollowsTheVisibleShareOfTheHeader) {
    showRail(railsModel(shows(2)), {300, 400}, false);
    struct Step {
        double visibility, alpha;
    };
    // The steps end by going down from 1 to 0.3, so the fade is checked in both directions. Each
    // value differs from the one before it, because a repeated visibility is ignored.
    for (auto step : {Step{0.1, 0}, Step{0.15, 0}, Step{0.575, easeIn(0.5)}, Step{1, 1}, Step{0.3, easeIn(0.15 / 0.85)}}) {
        rail->setViewVisibility(step.visibility);
        EXPECT_NEAR(card(0)->contentAlpha(), step.alpha, 1e-9) << step.visibility;
        EXPECT_NEAR(rail->pageControl()->alpha(), step.alpha, 1e-9) << step.visibility;
    }
    // An alpha the fade would not produce itself: if it survives, the fade did not run.
    rail->pageControl()->setAlpha(0.42);
    rail->setViewVisibility(0.3);
    EXPECT_DOUBLE_EQ(rail->pageControl()->alpha(), 0.42) << "the same visibility again runs no fade";
}

// Two separate mechanisms are checked together: the impression, sent once until the container
// disappears and comes back, and the re-centre on the current page, which follows a visibility
// change after about 0.1 seconds.
TEST_F(FeaturedRail, OneImpressionPerAppearanceAndARecentreAfterEachVisibilityChange) {
    showRail(railsModel(shows(3)), {300, 400}, false);
    // Page 1 rests at 332 + 16 = 348. Setting the page alone does not scroll, so reaching 348
    // later proves that the re-centre ran.
    rail->pageControl()->setCurrentPage(1);
    EXPECT_EQ(impressions(), 0u) << "not visible yet";
    rail->setViewVisibility(0.5);
    EXPECT_EQ(impressions(), 1u);
    EXPECT_NE(rail->collectionView()->contentOffset().x, 348) << "the re-centre waits";
    // The clock stops at 0.09 and then at 0.11 seconds, on either side of the delay.
    advance(0.09);
    EXPECT_NE(rail->collectionView()->contentOffset().x, 348);
    advance(0.02);
    EXPECT_EQ(rail->collectionView()->contentOffset().x, 348);
    rail->setViewVisibility(0.8);
    rail->setViewVisibility(0);
    // An offset between two resting positions. It is set without a drag, so the page control stays
    // at 1 and the pending re-centre has to return to 348.
    rail->collectionView()->setContentOffset(Point{500, 0});
    advance(0.11);
    EXPECT_EQ(rail->collectionView()->contentOffset().x, 348) << "hiding re-centres too";
    rail->setViewVisibility(1);
    EXPECT_EQ(impressions(), 1u) << "scrolling the header away and back sends nothing";
    // Leaving and re-entering the container is what allows a second impression. The header is
    // still fully visible here, so the event goes out without another visibility change.
    rail->setIsContainerViewVisible(false);
    rail->setIsContainerViewVisible(true);
    EXPECT_EQ(impressions(), 2u) << "a new appearance sends it again";
}

TEST_F(FeaturedRail, TheImpressionBelowAnAlertIsTheFeaturedRails) {
    showRail(railsModel(shows(3), true), {300, 400}, false);
    rail->setViewVisibility(1);
    ASSERT_EQ(impressions(), 1u) << "section 1 is the featured rail; section 0 the alert, which has no impression";
}

TEST_F(FeaturedRail, ANewModelOrLayoutReconfiguresTheVisibleCardsInPlace) {
    showRail(railsModel(shows(3)));
    auto first = card(0);
    auto renamed = shows(3);
    // The entries are held as pointers to const base items. Casting down is valid because shows()
    // creates FeaturedItem objects, and the edit is made before the model is built from them.
    std::static_pointer_cast<FeaturedItem>(std::const_pointer_cast<restkit::CollectionItem>(renamed[0]))->kicker = "Fresh";
    rail->setViewModel(railsModel(renamed));
    // The same cell object after the change means that it was configured again in place, not
    // replaced by a reload.
    EXPECT_EQ(card(0), first) << "no reload";
    EXPECT_EQ(first->kickerTitleLabel->text(), "Fresh");
    rail->setLayout(VelkFeaturedRailViewLayout::large(820));
    EXPECT_EQ(first->layout(), VelkFeaturedRailViewLayout::large(820));
}

TEST_F(FeaturedRail, ANewModelWithAnotherCountSetsThePagesAndKeepsThePageInRange) {
    showRail(railsModel(shows(5)));
    // The last of five pages. With two cards left the highest valid page is 1, so the control has
    // to be pulled back from 4 to 1.
    rail->pageControl()->setCurrentPage(4);
    rail->setViewModel(railsModel(shows(2)));
    rail->layoutIfNeeded();
    EXPECT_EQ(rail->pageControl()->numberOfPages(), 2);
    EXPECT_EQ(rail->pageControl()->currentPage(), 1);
    EXPECT_EQ(rail->collectionView()->numberOfItems(0), 2u);
}

TEST_F(FeaturedRail, ReturningToTheForegroundReloadsExactlyTheVisibleCards) {
    showRail(railsModel(shows(5)));
    auto visible = rail->collectionView()->indexPathsForVisibleItems();
    // At rest on page 0 the view covers 16 to 316, which lies inside card 0, so no neighbour is on
    // screen.
    ASSERT_EQ(visible.size(), 1u);
    card(0)->kickerTitleLabel->setText(std::string("stale")); // a mark the reload rewrites
    platform::notifications::NotificationCenter::defaultCenter()->post(
        std::string(platform::ui::Application::willEnterForegroundNotification), platform::AnyValue(), {});
    rail->layoutIfNeeded();
    // These shows have no kicker, so configuring the card again clears the label.
    EXPECT_FALSE(card(0)->kickerTitleLabel->text()) << "configured anew";
    EXPECT_EQ(rail->collectionView()->indexPathsForVisibleItems(), visible);
}

// While VoiceOver runs, a move to x = 0 is refused and the old offset stays. Page 0's own resting
// offset of 16 still goes through, so paging back to the first card keeps working.
TEST_F(FeaturedRail, WithVoiceOverAScrollToTheFirstCardsEdgeIsDropped) {
    showRail(railsModel(shows(3)));
    auto& cv = *rail->collectionView();
    cv.setContentOffset(Point{348, 0}, false);
    platform::ui::Environment::shared()->set(platform::ui::AccessibilitySetting::voiceOverRunning, true);
    cv.setContentOffset(Point{0, 0}, false);
    EXPECT_EQ(cv.contentOffset().x, 348);
    cv.setContentOffset(Point{16, 0}, false);
    EXPECT_EQ(cv.contentOffset().x, 16);
    platform::ui::Environment::shared()->set(platform::ui::AccessibilitySetting::voiceOverRunning, false);
    cv.setContentOffset(Point{0, 0}, false);
    EXPECT_EQ(cv.contentOffset().x, 0);
    // Only x decides: a y of 9 changes nothing in either answer.
    EXPECT_TRUE(VelkA11YCollectionView::preventAccessibilityFocusScrollback(Point{0, 9}, true));
    EXPECT_FALSE(VelkA11YCollectionView::preventAccessibilityFocusScrollback(Point{0, 9}, false));
}

TEST_F(FeaturedRail, VoiceOverSeesOneAdjustableCarouselThenTheButtons) {
    std::vector<restkit::MixedItem> entries = shows(5);
    showRail(railsModel(entries));
    auto elements = rail->accessibilityElements();
    ASSERT_TRUE(elements);
    // One element for the whole carousel, then the current card's three buttons, then the page
    // control.
    ASSERT_EQ(elements->size(), 5u);
    auto carousel = std::dynamic_pointer_cast<VelkFeaturedRailAccessibilityElement>((*elements)[0]);
    ASSERT_TRUE(carousel);
    auto first = card(0);
    EXPECT_EQ((*elements)[1], first->infoButton);
    EXPECT_EQ((*elements)[2], first->playButton);
    EXPECT_EQ((*elements)[3], first->addToWatchlistButton);
    EXPECT_EQ((*elements)[4], rail->pageControl());
    EXPECT_EQ(carousel->accessibilityContainer(), rail);
    EXPECT_EQ(carousel->accessibilityLabel(), "Featured");
    EXPECT_EQ(carousel->accessibilityTraits(), platform::ui::AccessibilityTraits::adjustable());
    EXPECT_EQ(carousel->accessibilityValue(), "s0, 1 of 5");
    auto frame = first->frame();
    // The element has the card's left edge and width but starts at its vertical middle, with the
    // height of the content container.
    EXPECT_EQ(carousel->accessibilityFrameInContainerSpace(),
              (platform::ui::Rect{frame.minX(), frame.midY(), frame.size.width,
                                  first->contentContainerView->frame().size.height}));
    // Asking again must return the same object, not a new one made for each request.
    EXPECT_EQ(rail->accessibilityElements()->front(), carousel) << "kept";
}

TEST_F(FeaturedRail, TheCarouselElementPagesWithoutWrappingAround) {
    showRail(railsModel(shows(5)));
    auto carousel = std::dynamic_pointer_cast<VelkFeaturedRailAccessibilityElement>(rail->accessibilityElements()->front());
    ASSERT_TRUE(carousel);
    carousel->accessibilityDecrement();
    EXPECT_EQ(rail->pageControl()->currentPage(), 0) << "no wrap at the first card";
    carousel->accessibilityIncrement();
    EXPECT_EQ(rail->pageControl()->currentPage(), 1);
    EXPECT_EQ(rail->collectionView()->contentOffset().x, 348);
    // The value is read from the current card's cell, so page 1's cell must be laid out before it
    // is checked.
    rail->layoutIfNeeded();
    EXPECT_EQ(carousel->accessibilityValue(), "s1, 2 of 5");
    rail->pageControl()->setCurrentPage(4);
    // True pages forward and false pages back. The result tells whether there was a page to move
    // to: at page 4 of 0 to 4, forward is refused and the page stays.
    EXPECT_FALSE(carousel->accessibilityScrollCollectionView(true));
    EXPECT_EQ(rail->pageControl()->currentPage(), 4);
    EXPECT_TRUE(carousel->accessibilityScrollCollectionView(false));
    EXPECT_EQ(rail->pageControl()->currentPage(), 3);
    // Label and traits are fixed by the element, so assigning others has no visible effect.
    carousel->setAccessibilityLabel(std::string("Other"));
    carousel->setAccessibilityTraits(platform::ui::AccessibilityTraits::button());
    EXPECT_EQ(carousel->accessibilityLabel(), "Featured");
    EXPECT_EQ(carousel->accessibilityTraits(), platform::ui::AccessibilityTraits::adjustable());
}

// The cases with nowhere to page: a single card, a container that is not the rail, and a rail
// without items.
TEST_F(FeaturedRail, OneCardOrNoCardsOrAStrangerContainer) {
    showRail(railsModel(shows(1)));
    auto carousel = std::dynamic_pointer_cast<VelkFeaturedRailAccessibilityElement>(rail->accessibilityElements()->front());
    ASSERT_TRUE(carousel);
    EXPECT_FALSE(carousel->accessibilityScrollCollectionView(true));
    EXPECT_FALSE(carousel->accessibilityScrollCollectionView(false));
    // The current card scrolled off: the stored value, the label still "Featured".
    rail->collectionView()->setContentOffset(Point{2000, 0});
    rail->layoutIfNeeded();
    carousel->setAccessibilityValue(std::string("stored"));
    EXPECT_EQ(carousel->accessibilityValue(), "stored");

    // A plain view as container gives the element no rail to ask, so it refuses to scroll and has
    // no value.
    auto stranger = VelkFeaturedRailAccessibilityElement::create(platform::ui::View::create());
    EXPECT_FALSE(stranger->accessibilityScrollCollectionView(true));
    EXPECT_FALSE(stranger->accessibilityValue());

    showRail(railsModel({}));
    EXPECT_EQ(rail->pageControl()->numberOfPages(), 0);
    // Without items the list is present but empty, which differs from having no list at all.
    ASSERT_TRUE(rail->accessibilityElements());
    EXPECT_TRUE(rail->accessibilityElements()->empty());
}

// The statement runs in a child process, which must die with this message on its error output. The
// pattern is a regular expression, hence the escaped parentheses.
TEST(FeaturedRailDeathTest, CreationFromAnArchiveStops) {
    EXPECT_DEATH(VelkFeaturedRailView::decode(platform::ui::Coder{}), "init\\(coder:\\) has not been implemented");
}

} // namespace
