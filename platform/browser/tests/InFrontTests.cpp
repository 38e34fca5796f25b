// A viewer's event lands where the finger does: at the element's activation point, and only the
// front-most view there (or a recogniser of one of its ancestors) takes it. Every kind of element
// on a screen, with each thing that can stand in front of it: an alert, an action sheet, a
// presented page, the in-app browser, a consent page presented from deep in the app, and an open
// side menu whose panel and dimmed layer cover the element's activation point (the panel, the
// dimmed layer, or the two across the element). Refused while it stands there; reached once it is
// gone.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/RoutePickerView.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TabBarController.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace platform::ui {
namespace {

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    // Holds a reference to the stage's counter, so a Rows must not be used after its Stage is
    // gone.
    explicit Rows(int& hits) : hits_(hits) {}
    std::size_t numberOfRows(TableView&, std::size_t) override { return 1; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& ip) override {
        // The identifier has to match the one the stage registers on the table before it sets the
        // data source.
        return table.dequeueReusableCell("row", ip);
    }
    void didSelectRow(TableView&, const IndexPath&) override { ++hits_; }

private:
    int& hits_;
};

// One card, as a featured rail shows it: its WATCH button lies in parts no layout gave a size.
class Cards : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    explicit Cards(int& hits) : hits_(hits) {}
    std::size_t numberOfItems(CollectionView&, std::size_t) override { return 1; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& c, const IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        // A reused cell already holds the button. The parts are built only for an empty cell,
        // because there is a single watch button and building again would move it into another new
        // container.
        if (cell->contentView()->subviews().empty()) {
            auto actions = View::create();
            cell->contentView()->addSubview(actions);
            actions->addSubview(watch);
        }
        return cell;
    }
    void didSelectItem(CollectionView&, const IndexPath&) override { ++hits_; }
    // Public so that the stage can attach its action and a test can tap it without going through
    // the card.
    std::shared_ptr<Button> watch = Button::create(ButtonType::custom);

private:
    int& hits_;
};

class Activated : public View {
public:
    explicit Activated(int& hits) : View(Rect{135, 490, 120, 40}), hits_(hits) {}
    // The increment is the point; the comparison only turns it into the true that reports the
    // activation as handled.
    bool accessibilityActivate() override { return ++hits_ > 0; }

private:
    int& hits_;
};

// A side-menu container over tabs over a navigation stack whose top screen holds one element of
// each kind, one under another, with bar items, a title view and a back button.
struct Stage {
    // Rows, Cards and Activated hold a reference to this counter and the closures below capture
    // this, so a Stage has to stay where it was built: a copy would go on counting into the
    // original.
    int hits = 0;
    std::shared_ptr<Window> window = Window::create();
    std::shared_ptr<ViewController> container = ViewController::create();
    std::shared_ptr<ViewController> first = ViewController::create();
    std::shared_ptr<ViewController> screen = ViewController::create();
    // Members are initialised in declaration order, so first has to stay declared above nav, which
    // is built from it.
    std::shared_ptr<NavigationController> nav = NavigationController::create(first);
    std::shared_ptr<TabBarController> tabs = TabBarController::create();
    std::shared_ptr<Button> button = Button::create(ButtonType::system);
    // The elements are stacked down the screen with ten points between them, for example 150 to
    // 190 here and 200 to 250 for the table. None covers another, so with nothing in front each is
    // the front-most view at its own middle.
    std::shared_ptr<View> tappable = View::create(Rect{135, 150, 120, 40});
    std::shared_ptr<TableView> table = TableView::create({135, 200, 120, 50});
    std::shared_ptr<CollectionView> rail =
        CollectionView::create({0, 260, 390, 100}, std::make_shared<CollectionViewFlowLayout>());
    std::shared_ptr<TextField> field = TextField::create({135, 370, 120, 40});
    std::shared_ptr<ScrollView> scroll = ScrollView::create({135, 420, 120, 60});
    std::shared_ptr<Activated> activated = std::make_shared<Activated>(hits);
    std::shared_ptr<RoutePickerView> routePicker = RoutePickerView::create({135, 540, 120, 40});
    std::shared_ptr<BarButtonItem> item = BarButtonItem::withTitle("Edit");
    std::shared_ptr<Button> barButton = Button::create(ButtonType::custom);
    std::shared_ptr<Button> titleView = Button::create(ButtonType::custom);
    std::shared_ptr<Rows> rows = std::make_shared<Rows>(hits);
    std::shared_ptr<Cards> cards = std::make_shared<Cards>(hits);
    // The open side menu: its panel from the left edge, the dimmed layer over the rest.
    std::shared_ptr<TableView> panel = TableView::create({});
    std::shared_ptr<View> dimmed = View::create();
    // Counted apart from hits, so a tap the dimmed layer takes is never mistaken for one that
    // reached an element.
    int dimmedTaps = 0;

    Stage() {
        auto count = [this](Control&) { ++hits; };
        button->setFrame({135, 100, 120, 40});
        button->addAction("hit", ControlEvents::touchUpInside(), count);
        tappable->addGestureRecognizer(TapGestureRecognizer::create([this](GestureRecognizer&) { ++hits; }));
        table->registerClass<TableViewCell>("row");
        // Equal to the table's height, so the single row fills the table and the table's frame can
        // stand for the row's area.
        table->rowHeight = 50;
        table->setDataSource(rows);
        table->setDelegate(rows);
        std::static_pointer_cast<CollectionViewFlowLayout>(rail->collectionViewLayout())->itemSize = {200, 100};
        rail->registerClass<CollectionViewCell>("card");
        rail->setDataSource(cards);
        rail->setDelegate(cards);
        cards->watch->addAction("hit", ControlEvents::touchUpInside(), count);
        field->addAction("hit", ControlEvents::editingDidBegin(), count);
        // Far taller than the 60 points of the scroll view, so a drag has somewhere to go.
        scroll->setContentSize({120, 1000});
        activated->setAccessibilityCustomActions(
            {AccessibilityCustomAction::create("Remove", [this](AccessibilityCustomAction&) { return ++hits > 0; })});
        item->setAction(nullptr, "edit", [this](BarButtonItem&) { ++hits; });
        barButton->setFrame({338, 0, 44, 44});
        barButton->addAction("hit", ControlEvents::touchUpInside(), count);
        titleView->setFrame({145, 7, 100, 30});
        titleView->addAction("hit", ControlEvents::touchUpInside(), count);
        screen->navigationItem().setLeftBarButtonItems({item});
        // Left items would otherwise take the back button's place, and the kinds below need both
        // on the same screen.
        screen->navigationItem().leftItemsSupplementBackButton = true;
        screen->navigationItem().setRightBarButtonItems({BarButtonItem::withCustomView(barButton)});
        screen->navigationItem().titleView = titleView;
        for (const auto& v : std::vector<std::shared_ptr<View>>{button, tappable, table, rail, field, scroll,
                                                               activated, routePicker})
            screen->view()->addSubview(v);
        // Pushed on top of first, so the back button has a screen to return to. Without animation
        // the stage is ready sooner.
        nav->pushViewController(screen, false);
        // The second, empty tab exists so that the tab kind has something to switch to.
        tabs->setViewControllers({nav, ViewController::create()}, false);
        window->setRootViewController(container);
        // The usual order for a child controller: adopt it, add and size its view, then tell it
        // that the move is complete.
        container->addChild(tabs);
        container->view()->addSubview(tabs->view());
        tabs->view()->setFrame(container->view()->bounds());
        tabs->didMove(container);
        panel->registerClass<TableViewCell>("row");
        dimmed->addGestureRecognizer(TapGestureRecognizer::create([this](GestureRecognizer&) { ++dimmedTaps; }));
        // Added after the tabs' view, so both menu layers lie in front of it whenever they are not
        // hidden.
        container->view()->addSubview(dimmed);
        container->view()->addSubview(panel);
        // The stage starts with nothing in front; a test opens the menu or presents something
        // itself.
        closeMenu();
        window->makeKeyAndVisible();
    }

    // The menu open with its panel's edge at x.
    void openMenu(double edge) {
        // The two layers meet at the edge without gap or overlap and together cover the window:
        // with an edge of 265 the panel spans 0 to 265 and the dimmed layer the rest.
        const Size size = window->bounds().size;
        panel->setFrame({0, 0, edge, size.height});
        dimmed->setFrame({edge, 0, size.width - edge, size.height});
        panel->setHidden(false);
        dimmed->setHidden(false);
    }
    void closeMenu() {
        // Hiding is enough to take the layers out of the way; their frames stay until the next
        // openMenu().
        panel->setHidden(true);
        dimmed->setHidden(true);
    }
};

// An element of the screen: the part of the window the finger aims at, and the viewer's event,
// true when it reached the element.
struct Kind {
    // Becomes part of the test's name, so letters, digits and underscores only.
    std::string name;
    // A function rather than a rectangle, because the table of kinds is built before any stage
    // exists and the area is known only after layout.
    std::function<Rect(Stage&)> area;
    std::function<bool(Stage&)> fire;
};
// Prints the name for failure messages; the two functions have no readable form.
void PrintTo(const Kind& k, std::ostream* os) {
    *os << k.name;
}

// A 44-point square centred on p: (30, 22) gives x from 8 to 52 and y from 0 to 44.
Rect around(Point p) {
    return {p.x - 22, p.y - 22, 44, 44};
}

// The event reached it when it counted a hit.
std::function<bool(Stage&)> counted(std::function<void(Stage&)> event) {
    // The event is captured by value because the returned function lives on in the table, long
    // after this call's parameter is gone.
    return [event](Stage& s) {
        // Compared with the count before, not with zero, so a kind can be fired more than once on
        // the same stage.
        const int before = s.hits;
        event(s);
        return s.hits > before;
    };
}

const Kind kKinds[] = {
    {"AButton", [](Stage& s) { return s.button->frameInWindow(); }, counted([](Stage& s) { s.button->tap(); })},
    {"AViewWithATapRecogniser", [](Stage& s) { return s.tappable->frameInWindow(); },
     counted([](Stage& s) { std::static_pointer_cast<TapGestureRecognizer>(s.tappable->gestureRecognizers()[0])->tap(); })},
    {"ATableRow", [](Stage& s) { return s.table->frameInWindow(); }, counted([](Stage& s) { s.table->tapRow({0, 0}); })},
    {"TheFeaturedCard", [](Stage& s) { return s.rail->cellForItem({0, 0})->frameInWindow(); },
     counted([](Stage& s) { s.rail->tapItem({0, 0}); })},
    {"TheCardsWatchButton", [](Stage& s) { return s.rail->cellForItem({0, 0})->frameInWindow(); },
     counted([](Stage& s) { s.cards->watch->tap(); })},
    {"ATextField", [](Stage& s) { return s.field->frameInWindow(); }, counted([](Stage& s) { s.field->tap(); })},
    {"AScrollingList", [](Stage& s) { return s.scroll->frameInWindow(); },
     [](Stage& s) { return s.scroll->drag({{0, 50}, {0, 100}}); }},
    {"ACustomAction", [](Stage& s) { return s.activated->frameInWindow(); },
     counted([](Stage& s) { s.activated->performCustomAction("Remove"); })},
    {"AnAssistiveDoubleTap", [](Stage& s) { return s.activated->frameInWindow(); },
     counted([](Stage& s) { s.activated->doubleTapForAccessibility(); })},
    {"TheRoutePicker", [](Stage& s) { return s.routePicker->frameInWindow(); },
     [](Stage& s) {
         // The picker's own count is used, since a tap on it does not touch the stage's hits.
         const int before = s.routePicker->routeListPresentations();
         s.routePicker->tap();
         return s.routePicker->routeListPresentations() > before;
     }},
    {"ABarItem",
     [](Stage& s) {
         const auto& bar = s.nav->navigationBar();
         // Converting to nullptr gives window coordinates, the same space as the frames the other
         // kinds return.
         return around(bar->convert(Point{30, 22}, nullptr));
     },
     counted([](Stage& s) { s.nav->navigationBar()->pressItem(*s.item); })},
    {"ABarItemPressedAlone",
     [](Stage& s) { return around(s.nav->navigationBar()->convert(Point{30, 22}, nullptr)); },
     counted([](Stage& s) { s.item->press(); })},
    {"ABarItemsOwnButton", [](Stage& s) { return s.barButton->frameInWindow(); },
     counted([](Stage& s) { s.barButton->tap(); })},
    {"TheTitleView", [](Stage& s) { return s.titleView->frameInWindow(); },
     counted([](Stage& s) { s.titleView->tap(); })},
    {"TheBackButton", [](Stage& s) { return around(s.nav->navigationBar()->convert(Point{30, 22}, nullptr)); },
     [](Stage& s) {
         // A pop that started is finished at once so the stack can be read on the next line: one
         // controller left means the tap went back, two mean it was refused.
         s.nav->tapBackButton();
         s.nav->finishTransition();
         return s.nav->viewControllers().size() == 1;
     }},
    {"ATab",
     [](Stage& s) {
         // The second of two tabs takes the right half of the bar, so its area starts at the
         // middle and is half as wide.
         const auto bar = s.tabs->tabBar()->frameInWindow();
         return Rect{bar.midX(), bar.minY(), bar.size.width / 2, bar.size.height};
     },
     [](Stage& s) {
         s.tabs->tapTab(1);
         return s.tabs->selectedIndex() == 1u;
     }},
};

// What stands in front of the screen.
enum class Front { alert, actionSheet, presentedPage, inAppBrowser, consentPage, menuPanel, menuDimmedLayer, menuAcrossBoth };
// Indexed by the enum's value when tests are named, so the order must match Front and a new front
// needs its name at the same place.
const char* const kFronts[] = {"Alert", "ActionSheet", "PresentedPage", "InAppBrowser", "ConsentPage",
                               "MenusPanel", "MenusDimmedLayer", "MenusPanelAndDimmedLayer"};

// The parameter is a pair drawn from every front and every kind, so each element is tried under
// each thing that can cover it.
class InFront : public tests::UiTest, public ::testing::WithParamInterface<std::tuple<Front, Kind>> {};

TEST_P(InFront, TheEventIsRefusedWhileItStandsThereAndReachesTheElementOnceItIsGone) {
    const auto [front, kind] = GetParam();
    Stage stage;
    // Lets layout and queued work settle, because the area below is read from the laid-out frames.
    runUntilIdle();
    ASSERT_EQ(stage.nav->topViewController(), stage.screen);
    // Measured while nothing is in front yet, since the menu cases place their edge by it.
    const Rect area = kind.area(stage);
    ASSERT_FALSE(area.isEmpty()) << "the element is laid out";

    std::shared_ptr<ViewController> presented;
    switch (front) {
    case Front::alert:
    case Front::actionSheet: {
        auto alert = AlertController::create("Storage full", std::nullopt,
                                             front == Front::alert ? AlertControllerStyle::alert
                                                                   : AlertControllerStyle::actionSheet);
        alert->addAction(AlertAction::create("OK", AlertActionStyle::default_, nullptr));
        presented = alert;
        break;
    }
    case Front::presentedPage:
        presented = ViewController::create();
        // Full screen is set by hand for a plain page; the in-app browser sets it in its own
        // constructor.
        presented->modalPresentationStyle = ModalPresentationStyle::fullScreen;
        break;
    case Front::inAppBrowser:
    case Front::consentPage:
        // Both cases show the same kind of browser and differ in who presents it, which is decided
        // below.
        presented = browser::InAppBrowser::create(*Url::parse("https://example.org/consent"));
        break;
    case Front::menuPanel:
        // The panel reaches past the element.
        stage.openMenu(std::min(area.maxX() + 10, stage.window->bounds().size.width - 1));
        break;
    case Front::menuDimmedLayer:
        // The panel ends ten points before the element: at 125 for the button. For an element at
        // the left side the edge is held at 1, so the panel keeps a sliver of width.
        stage.openMenu(std::max(area.minX() - 10, 1.0));
        break;
    case Front::menuAcrossBoth:
        // The panel's edge crosses the element: neither covers it whole.
        stage.openMenu(area.minX() + area.size.width / 4);
        break;
    }
    if (presented) {
        // The consent page comes from deep inside the app, the others from its root.
        (front == Front::consentPage ? stage.screen : stage.container)->present(presented, false);
        runUntilIdle();
    }

    EXPECT_FALSE(kind.fire(stage)) << "reached under what is in front";
    // Drained before the checks, so an effect that arrives in a later turn is caught as well.
    runUntilIdle();
    // Looks at the counters and the navigation state directly, so a kind that reports a refusal
    // but still took effect fails here.
    EXPECT_EQ(stage.hits, 0);
    EXPECT_EQ(stage.nav->topViewController(), stage.screen) << "nothing behind goes back";
    EXPECT_EQ(stage.tabs->selectedIndex(), 0u) << "nothing behind switches tabs";
    EXPECT_EQ(stage.routePicker->routeListPresentations(), 0);

    if (presented) {
        // Closed from the program, not by a viewer's tap, so the step does not depend on the
        // events under test.
        presented->dismiss(false);
        runUntilIdle();
    } else {
        stage.closeMenu();
    }
    // Same stage, same event: success now shows that the refusal came from what stood in front and
    // not from an element that could not be reached at all.
    EXPECT_TRUE(kind.fire(stage)) << "not reached once nothing is in front";
}

INSTANTIATE_TEST_SUITE_P(Kinds, InFront,
                         ::testing::Combine(::testing::Values(Front::alert, Front::actionSheet, Front::presentedPage,
                                                              Front::inAppBrowser, Front::consentPage, Front::menuPanel,
                                                              Front::menuDimmedLayer, Front::menuAcrossBoth),
                                            ::testing::ValuesIn(kKinds)),
                         [](const auto& info) {
                             // Joins both names, as in Alert_AButton, which keeps each combination
                             // unique and lets a single one be picked by filter.
                             return std::string(kFronts[static_cast<int>(std::get<0>(info.param))]) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The dimmed layer fades in with the menu and takes touches only once its animation has ended:
// until then the animation holds the touches of what it moves, and nothing under it is reached.
class InFrontLayers : public tests::UiTest {};

TEST_F(InFrontLayers, ALayerFadingInHoldsTheTouchesUnderItUntilItsAnimationEnds) {
    Stage stage;
    runUntilIdle();
    stage.dimmed->setAlpha(0);
    stage.dimmed->setUserInteractionEnabled(false);
    // An edge of 1 puts nearly the whole window, the button included, under the dimmed layer.
    stage.openMenu(1);
    EXPECT_TRUE(stage.button->tap()) << "a layer faded out takes nothing";
    // The tap above counted a hit; it is cleared so that the final check covers only the taps that
    // must be refused.
    stage.hits = 0;
    // The layer turns on its own interaction only in the completion, so during the fade the
    // refusal can come only from the running animation.
    ViewAnimation::animate(
        0.3, [&] { stage.dimmed->setAlpha(0.8); },
        [&](bool) { stage.dimmed->setUserInteractionEnabled(true); });
    EXPECT_FALSE(stage.button->tap()) << "reached through a layer fading in";
    // Names the layer itself, which shows that the refusal came from it and not from the panel or
    // a disabled button.
    EXPECT_EQ(stage.button->coveredBy(), stage.dimmed);
    // Moves time on by the full duration, which ends the animation and runs its completion.
    advance(0.3);
    EXPECT_FALSE(stage.button->tap()) << "reached through the layer faded in";
    // The layer now takes touches of its own: its recogniser fires once, and the button's counter
    // stays at zero.
    EXPECT_TRUE(std::static_pointer_cast<TapGestureRecognizer>(stage.dimmed->gestureRecognizers()[0])->tap());
    EXPECT_EQ(stage.dimmedTaps, 1);
    EXPECT_EQ(stage.hits, 0);
}

// An item a bar showed is on no screen once that bar is gone.
TEST_F(InFrontLayers, ABarItemWhoseBarIsGoneTakesNoPress) {
    int presses = 0;
    auto item = BarButtonItem::withTitle("Edit");
    item->setAction(nullptr, "edit", [&presses](BarButtonItem&) { ++presses; });
    auto screen = ViewController::create();
    screen->navigationItem().setRightBarButtonItems({item});
    {
        // Created in an inner scope so that the controller and its bar go away at the brace, while
        // the item and its screen live on.
        auto nav = NavigationController::create(screen);
        nav->loadViewIfNeeded();
        runUntilIdle();
        // Shows that the bar took the item up; without it the refusal at the end could come from
        // an item that was never on a bar.
        ASSERT_EQ(item->bar(), nav->navigationBar());
        EXPECT_TRUE(item->press());
    }
    // Runs whatever is still queued, so that nothing waiting there can keep the bar alive during
    // the next check.
    runUntilIdle();
    ASSERT_EQ(item->bar(), nullptr);
    EXPECT_FALSE(item->press());
    // Only the press made while the bar existed was counted, so the refused one did not run the
    // action either.
    EXPECT_EQ(presses, 1);
}

} // namespace
} // namespace platform::ui
