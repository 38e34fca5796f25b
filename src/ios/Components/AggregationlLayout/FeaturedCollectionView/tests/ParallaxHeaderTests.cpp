// The parallax header over a rails table: set-up, pinning by scroll distance against the
// alert's fitting height, the hero's visibility, layout updates, the shades, and the rails
// screen building the real carousel and header through the installed maker.
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Components/AggregationlLayout/AggregationViewController.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/VelkParallaxHeaderController.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/tests/FeaturedTestSupport.hpp"
#include "src/ios/Components/ProductAlertView/VelkProductAlertView.hpp"

namespace {

using namespace tovix;
using namespace tovix::featuredtest;
using platform::ui::Point;

class ParallaxHeader : public FeaturedTest {
protected:
    // Each test calls this itself, since some need no alert; the controller is then created with a
    // null one.
    void make(bool withAlert = true, double alertHeight = 60) {
        table = platform::ui::TableView::create(platform::ui::Rect{0, 0, 390, 800}, platform::ui::TableViewStyle::plain);
        hero = VelkFeaturedRailView::create(VelkFeaturedRailViewModel(railsModel(shows(3))));
        if (withAlert) {
            alert = platform::ui::View::create();
            alert->setIntrinsicContentSizeOverride(platform::ui::Size{390, alertHeight});
        }
        controller = VelkParallaxHeaderController::create(table, hero, alert, topPadding);
    }
    // Puts the table d points from its rest position, an offset of −(inset + topPadding): with no
    // inset, d = 0 gives −100 and d = 30 gives −70. The distance is absolute, so repeated calls do
    // not add up.
    void scrollBy(double d) { table->setContentOffset(Point{0, d - table->contentInset().top - topPadding}); }

    double topPadding = 100;
    std::shared_ptr<platform::ui::TableView> table;
    std::shared_ptr<VelkFeaturedRailView> hero;
    std::shared_ptr<platform::ui::View> alert;
    std::shared_ptr<VelkParallaxHeaderController> controller;
};

TEST_F(ParallaxHeader, SetsUpTheHeaderWithTheAlertAboveTheHeroAndTwoShades) {
    make();
    auto header = table->tableHeaderView();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->subviews(), (std::vector<std::shared_ptr<platform::ui::View>>{alert, hero}));
    // The hero gets its height from updateLayout; before that the header is just the alert's 60
    // points high.
    EXPECT_EQ(controller->parallaxViewHeight(), 0) << "until the first layout";
    EXPECT_EQ(header->frame(), (platform::ui::Rect{0, 0, 390, 60}));
    auto top = controller->gradientView();
    EXPECT_EQ(top->superview(), hero);
    EXPECT_FALSE(top->isUserInteractionEnabled());
    EXPECT_EQ(top->colors(), (VelkGradientView::Colors{platform::ui::Color::black(),
                                                        platform::ui::Color::black().withAlphaComponent(0)}));
    bool quarter = false;
    // The constraints are searched rather than indexed, so the controller may build them in a
    // different order.
    for (const auto& c : top->builderConstraints())
        quarter |= c->firstAttribute() == platform::ui::LayoutAttribute::height && c->multiplier() == 0.25 &&
                   c->secondItem().view() == hero;
    EXPECT_TRUE(quarter) << "a quarter of the hero at any height";
    auto under = controller->bottomGradientView();
    EXPECT_EQ(under->superview(), hero);
    EXPECT_TRUE(under->isUserInteractionEnabled());
    auto preset = VelkGradientView::tovixDarkCharcoalGradientColors();
    EXPECT_EQ(under->colors(), (VelkGradientView::Colors{preset[1], preset[0]}));
    bool eighty = false, belowAlert = false;
    for (const auto& c : under->builderConstraints()) {
        eighty |= c->firstAttribute() == platform::ui::LayoutAttribute::height && c->constant() == 80;
        // The shade sits inside the hero and the alert beside it, so this constraint needs both
        // under the header, their common ancestor.
        belowAlert |= c->firstAttribute() == platform::ui::LayoutAttribute::top && c->secondItem().view() == alert &&
                      c->secondAttribute() == platform::ui::LayoutAttribute::bottom;
    }
    EXPECT_TRUE(eighty && belowAlert);
}

TEST_F(ParallaxHeader, BeforeTheFirstLayoutTheHeroCountsAsFullyVisible) {
    make();
    // With a height of 0 the usual (h − d) / h would be −30 / 0, minus infinity, which a clamp
    // turns into 0: a hidden hero.
    scrollBy(30);
    EXPECT_EQ(hero->viewVisibility(), 1) << "no hero height yet: nothing to divide by";
}

struct PinCase {
    const char* name;
    double d;
    // Expected constants: min(d, 0) for the alert, so it moves only when pulled down, and max(d −
    // 60, 0) for the hero, so it is pinned once the alert's 60 points have gone by. At d = 100 the
    // hero gets 40, at 700 it gets 640.
    double alertTop, heroTop;
};
void PrintTo(const PinCase& c, std::ostream* os) { *os << c.name; }

class ParallaxPinning : public ParallaxHeader, public ::testing::WithParamInterface<PinCase> {};

TEST_P(ParallaxPinning, ByScrollDistanceAgainstTheAlertsHeight) {
    const auto& c = GetParam();
    make();
    controller->updateLayout(390, true);
    double h = controller->parallaxViewHeight();
    // An ASSERT, since the expected visibility divides by h. 585 is 390 × 1.5, the small layout's
    // height.
    ASSERT_EQ(h, 585);
    auto constraintsBefore = alert->builderConstraints().size() + hero->builderConstraints().size();
    scrollBy(c.d);
    EXPECT_DOUBLE_EQ(controller->alertTopConstraint()->constant(), c.alertTop);
    EXPECT_DOUBLE_EQ(controller->heroTopConstraint()->constant(), c.heroTop);
    // At d = 100 this is 485 / 585, about 0.83; −50 and 700 leave the range and are clamped to 1
    // and 0.
    EXPECT_DOUBLE_EQ(hero->viewVisibility(), std::clamp((h - c.d) / h, 0.0, 1.0));
    EXPECT_EQ(alert->builderConstraints().size() + hero->builderConstraints().size(), constraintsBefore)
        << "scrolling only changes constants";
    // A pinned hero gives up height at its top while its bottom stays at 60 + 585 = 645: the
    // constant 40 leaves it 545 high. At d = 700 its top would be at 60 + 640 = 700, below that
    // bottom, so the check does not apply.
    if (c.d < h) {
        EXPECT_DOUBLE_EQ(hero->frame().maxY(), table->tableHeaderView()->frame().size.height)
            << "the hero ends at the header's bottom";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ParallaxPinning,
                         ::testing::Values(PinCase{"AtRest", 0, 0, 0}, PinCase{"PulledDown", -50, -50, 0},
                                           PinCase{"AlertScrollingAway", 30, 0, 0}, PinCase{"ExactlyTheAlert", 60, 0, 0},
                                           PinCase{"PastTheAlert", 100, 0, 40}, PinCase{"PastTheHero", 700, 0, 640}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParallaxHeader, TheAlertsHeightIsReadAfreshAndVisibilityStaysWithinRange) {
    make();
    controller->updateLayout(390, true);
    // Only the intrinsic size changes, with no new updateLayout. A remembered 60 would give the
    // hero's constant 70 − 60 = 10; the current 80 leaves it at 0.
    alert->setIntrinsicContentSizeOverride(platform::ui::Size{390, 80});
    scrollBy(70);
    EXPECT_DOUBLE_EQ(controller->heroTopConstraint()->constant(), 0) << "70 is still within the taller alert";
    scrollBy(-300);
    EXPECT_DOUBLE_EQ(hero->viewVisibility(), 1);
    scrollBy(585);
    EXPECT_DOUBLE_EQ(hero->viewVisibility(), 0);
    scrollBy(5000);
    EXPECT_DOUBLE_EQ(hero->viewVisibility(), 0);
    // Scrolling alone picks up the new height for pinning; the header's frame and the alert's
    // height constraint are checked after this call.
    controller->refreshView();
    EXPECT_EQ(table->tableHeaderView()->frame().size.height, 585 + 80) << "the header follows the alert's new height";
    bool height80 = false;
    for (const auto& c : alert->builderConstraints())
        height80 |= c->firstAttribute() == platform::ui::LayoutAttribute::height && c->constant() == 80;
    EXPECT_TRUE(height80);
}

TEST_F(ParallaxHeader, UpdateLayoutSizesTheHeroScrollsToRestWhenAskedAndKeepsTheCard) {
    make(false);
    controller->updateLayout(390, true);
    EXPECT_EQ(hero->layout(), VelkFeaturedRailViewLayout::small(390));
    EXPECT_EQ(table->tableHeaderView()->frame(), (platform::ui::Rect{0, 0, 390, 585})) << "no alert: the hero alone";
    EXPECT_EQ(table->contentOffset().y, -100);
    EXPECT_EQ(hero->frame(), (platform::ui::Rect{0, 0, 390, 585}));
    // Page 2 is the last of the three cards, at 2 × 422 + 16 = 860. A second layout at the same
    // width must not send the carousel back to its start.
    hero->pageControl()->setCurrentPage(2);
    table->setContentOffset(Point{0, 40});
    controller->updateLayout(390, false);
    EXPECT_EQ(table->contentOffset().y, 40) << "left alone";
    EXPECT_EQ(hero->collectionView()->contentOffset().x, (390 + 32) * 2 + 16) << "still on its card";
    table->setContentOffset(Point{0, 41});
    // The distance is 41 + topPadding = 141, and there is no alert height to subtract from it.
    EXPECT_DOUBLE_EQ(controller->heroTopConstraint()->constant(), 141) << "no alert: every positive distance pins the hero";
}

TEST_F(ParallaxHeader, AReleasedControllerEndsItsObservation) {
    make();
    controller->updateLayout(390, true);
    // The fixture holds the last owning pointer, so expiry right after the reset shows that
    // neither the table nor the hero keeps the controller alive.
    std::weak_ptr<VelkParallaxHeaderController> weak = controller;
    controller.reset();
    EXPECT_TRUE(weak.expired());
    // At distance 0 the controller would compute 585 / 585 = 1, so a surviving 0.5 shows that
    // nothing recomputed the visibility.
    hero->setViewVisibility(0.5);
    scrollBy(0);
    EXPECT_EQ(hero->viewVisibility(), 0.5);
}

// ---------------------------------------------------------------- the rails screen

struct NoopScreenDelegate : AggregationViewControllerDelegate {
    // Paths in the order reported; comparing the whole list also catches a link reported twice.
    std::vector<std::string> links;
    void didSelectNavigationLink(const VelkLink& link) override { links.push_back(link.path); }
    void didSelectSwitchSubprofile() override {}
};

TEST_F(ParallaxHeader, TheRailsScreenBuildsTheRealCarouselAndHeader) {
    // The maker has to be installed before the screen receives a model with featured cards, or it
    // has no means of building this carousel and header.
    VelkFeaturedRailView::installHeaderMaker();
    useEnvironment(platform::ui::EnvironmentPreset::phonePortrait);
    auto vc = AggregationViewController::create(true);
    auto screenDelegate = std::make_shared<NoopScreenDelegate>();
    vc->setDelegate(screenDelegate);
    auto nav = platform::ui::NavigationController::create(vc);
    auto appWindow = platform::ui::Window::create(platform::ui::Environment::shared()->metrics().windowFrame);
    appWindow->setRootViewController(nav);
    appWindow->makeKeyAndVisible();
    runUntilIdle();
    vc->setViewModel(railsModel(shows(3)));
    runUntilIdle();
    auto carousel = std::dynamic_pointer_cast<VelkFeaturedRailView>(vc->featuredRailView());
    ASSERT_TRUE(carousel);
    EXPECT_TRUE(std::dynamic_pointer_cast<VelkParallaxHeaderController>(vc->parallaxController()));
    EXPECT_EQ(carousel->superview(), vc->tableView()->tableHeaderView());
    EXPECT_EQ(carousel->viewModel().numberOfItems(), 3u);
    EXPECT_EQ(carousel->layout().width(), vc->view()->bounds().size.width);
    // No runUntilIdle follows, so the page count has to be up to date as soon as the model is set.
    vc->setViewModel(railsModel(shows(4)));
    EXPECT_EQ(vc->featuredRailView(), carousel) << "the same carousel takes the new model";
    EXPECT_EQ(carousel->pageControl()->numberOfPages(), 4);
    // The tap is made on the carousel but read from the screen's delegate, so it covers the path
    // through the screen that the test did not wire itself.
    carousel->didTapInfoButton(VelkLink("/show/s1"));
    EXPECT_EQ(screenDelegate->links, (std::vector<std::string>{"/show/s1"}));
    // Clears the installed maker so that screens in later tests do not pick it up.
    setFeaturedRailHeaderMaker(std::nullopt);
}

} // namespace
