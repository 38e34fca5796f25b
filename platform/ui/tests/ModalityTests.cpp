// A presentation is modal: while an alert, an action sheet or a presented screen is up, or a
// view that takes taps is drawn over the screen (an open side menu's dimmed layer), the viewer's
// events reach nothing under it, the bar's items and their custom views included, also what lies
// wholly past the window's edge (nowhere a finger lands); once it is gone they reach it again.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/TextField.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace platform::ui {
namespace {

class OneRow : public TableViewDataSource {
public:
    std::size_t numberOfRows(TableView&, std::size_t) override { return 1; }
    std::shared_ptr<TableViewCell> cellForRow(TableView& table, const IndexPath& ip) override {
        return table.dequeueReusableCell("row", ip);
    }
    std::optional<std::vector<std::string>> sectionIndexTitles(TableView&) override {
        return std::vector<std::string>{"A"};
    }
};

class OneItem : public CollectionViewDataSource {
public:
    std::size_t numberOfItems(CollectionView&, std::size_t) override { return 1; }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& c, const IndexPath& ip) override {
        return c.dequeueReusableCell("item", ip);
    }
};

class Listener : public TableViewDelegate, public CollectionViewDelegate {
public:
    explicit Listener(int& hits) : hits_(hits) {}
    void didSelectRow(TableView&, const IndexPath&) override { ++hits_; }
    void didSelectItem(CollectionView&, const IndexPath&) override { ++hits_; }

private:
    int& hits_;
};

// A view the assistive double tap activates.
class Activated : public View {
public:
    explicit Activated(int& hits) : View(Rect{200, 100, 100, 44}), hits_(hits) {}
    bool accessibilityActivate() override { return ++hits_ > 0; }

private:
    int& hits_;
};

// Where the board's elements lie: where it lays them out, or each wholly past the window's right
// edge (a rail's cards scrolled past it) on a screen that shows.
enum class Place { onTheScreen, pastTheEdge };

// A screen holding one of every element the viewer reaches, side by side below the bar (a touch
// lands on what is front-most where it lands), counting what reached them,
// second on a navigation stack (so it has a back button) with a bar item.
struct Board {
    int hits = 0;
    std::shared_ptr<ViewController> first = ViewController::create();
    std::shared_ptr<ViewController> screen = ViewController::create();
    std::shared_ptr<NavigationController> nav = NavigationController::create(first);
    std::shared_ptr<Button> button = Button::create(ButtonType::system);
    std::shared_ptr<View> tappable = View::create(Rect{100, 100, 100, 44});
    std::shared_ptr<TableView> table = TableView::create({0, 150, 390, 100});
    std::shared_ptr<CollectionView> collection =
        CollectionView::create({0, 250, 390, 100}, std::make_shared<CollectionViewFlowLayout>());
    std::shared_ptr<TextField> field = TextField::create({0, 350, 390, 44});
    std::shared_ptr<ScrollView> scroll = ScrollView::create({0, 400, 390, 100});
    std::shared_ptr<Activated> activated = std::make_shared<Activated>(hits);
    std::shared_ptr<BarButtonItem> item = BarButtonItem::withTitle("Edit");
    // A bar button item made of a button of the app's own (the header's search button).
    std::shared_ptr<Button> barButton = Button::create(ButtonType::custom);
    std::shared_ptr<OneRow> rows = std::make_shared<OneRow>();
    std::shared_ptr<OneItem> items = std::make_shared<OneItem>();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>(hits);

    explicit Board(Place place) {
        auto& view = *screen->view();
        button->setFrame({0, 100, 100, 44});
        button->addAction("hit", ControlEvents::touchUpInside(), [this](Control&) { ++hits; });
        tappable->addGestureRecognizer(TapGestureRecognizer::create([this](GestureRecognizer&) { ++hits; }));
        table->registerClass<TableViewCell>("row");
        table->rowHeight = 50;
        table->setDataSource(rows);
        table->setDelegate(listener);
        collection->registerClass<CollectionViewCell>("item");
        collection->setDataSource(items);
        collection->setDelegate(listener);
        field->addAction("hit", ControlEvents::editingChanged(), [this](Control&) { ++hits; });
        scroll->setContentSize({390, 1000});
        activated->setAccessibilityCustomActions(
            {AccessibilityCustomAction::create("Remove", [this](AccessibilityCustomAction&) { return ++hits > 0; })});
        item->setAction(nullptr, "edit", [this](BarButtonItem&) { ++hits; });
        barButton->setFrame({0, 0, 44, 44});
        barButton->addAction("hit", ControlEvents::touchUpInside(), [this](Control&) { ++hits; });
        screen->navigationItem().setRightBarButtonItems({item, BarButtonItem::withCustomView(barButton)});
        for (const auto& v : std::vector<std::shared_ptr<View>>{button, tappable, table, collection, field,
                                                                scroll, activated}) {
            view.addSubview(v);
            if (place == Place::pastTheEdge)
                v->setFrame({v->frame().origin.x + 400, v->frame().origin.y, v->frame().size.width,
                             v->frame().size.height});
        }
        nav->pushViewController(screen, false);
    }
};

// What lies under what is presented, or over what a view drawn in front lies: a layer over the
// whole window, or the open side menu, which pushes the page aside by its panel's width and dims
// it.
enum class Over { alert, actionSheet, screen, alertOverAScreen, viewInFront, menuPushingThePage };

// One viewer event: true when it reached its element.
struct EventCase {
    std::string name;
    std::function<bool(Board&)> fire;
    // The element is the bar's, which stays where the bar is, wherever the board puts its own.
    bool onTheBar = false;
};
void PrintTo(const EventCase& c, std::ostream* os) {
    *os << c.name;
}

const EventCase kEvents[] = {
    {"TapAControl", [](Board& b) { return b.button->tap(); }},
    {"TapAViewWithARecogniser",
     [](Board& b) { return std::static_pointer_cast<TapGestureRecognizer>(b.tappable->gestureRecognizers()[0])->tap(); }},
    {"SelectARow", [](Board& b) { return b.table->tapRow({0, 0}); }},
    {"TapAnIndexTitle", [](Board& b) { return b.table->tapSectionIndexTitle(0) && ++b.hits > 0; }},
    {"SelectAnItem", [](Board& b) { return b.collection->tapItem({0, 0}); }},
    {"TypeIntoAField", [](Board& b) { return (b.field->isEditing() || b.field->tap()) && b.field->typeText("x"); }},
    {"ClearAField",
     [](Board& b) {
         // Something to clear: typed while nothing was presented.
         return b.field->text() == "typed" && b.field->clear();
     }},
    {"ReturnInAField", [](Board& b) { return b.field->isEditing() && b.field->pressReturn() && ++b.hits > 0; }},
    {"ScrollAList", [](Board& b) { return b.scroll->drag({{0, 100}, {0, 200}}) && ++b.hits > 0; }},
    {"RunACustomAction", [](Board& b) { return b.activated->performCustomAction("Remove"); }},
    {"DoubleTapForAccessibility", [](Board& b) { return b.activated->doubleTapForAccessibility(); }},
    {"PressABarItem", [](Board& b) { return b.nav->navigationBar()->pressItem(*b.item); }, true},
    {"TapABarItemsOwnButton", [](Board& b) { return b.barButton->tap(); }, true},
    {"TapTheBackButton", [](Board& b) { return b.nav->tapBackButton() && ++b.hits > 0; }, true},
};

using ModalityCase = std::tuple<Over, Place, EventCase>;

class Modality : public tests::UiTest, public ::testing::WithParamInterface<ModalityCase> {};

TEST_P(Modality, ReachesNothingUnderAPresentationThenReachesItOnceItIsGone) {
    const auto [over, place, event] = GetParam();
    Board board(place);
    auto window = Window::create();
    std::shared_ptr<ViewController> host = board.nav;
    std::shared_ptr<ViewController> presenter = board.nav;
    // The side menu's front layer, which holds the page.
    auto front = View::create(window->bounds());
    if (over == Over::alertOverAScreen) {
        // The board is itself a presented screen; the alert comes over it.
        host = ViewController::create();
        presenter = board.nav;
        board.nav->modalPresentationStyle = ModalPresentationStyle::fullScreen;
    } else if (over == Over::menuPushingThePage) {
        // The container of the side menu: its panel at the leading edge and, over it, the front
        // layer holding the page.
        host = ViewController::create();
        host->view()->addSubview(View::create({0, 0, 300, window->bounds().size.height}));
        host->view()->addSubview(front);
        host->addChild(board.nav);
        front->addSubview(board.nav->view());
        board.nav->view()->setFrame(front->bounds());
        board.nav->didMove(host);
    }
    window->setRootViewController(host);
    window->makeKeyAndVisible();
    if (over == Over::alertOverAScreen)
        host->present(board.nav, false);
    runUntilIdle();
    ASSERT_TRUE(board.field->tap());
    ASSERT_TRUE(board.field->typeText("typed"));
    board.hits = 0;

    if (over == Over::viewInFront || over == Over::menuPushingThePage) {
        // A layer that closes what it dims when tapped: over the whole window, or over the page
        // the open menu pushed aside to the panel's right edge.
        int closes = 0;
        const bool menu = over == Over::menuPushingThePage;
        auto layer = View::create(menu ? front->bounds() : window->bounds());
        layer->addGestureRecognizer(TapGestureRecognizer::create([&closes](GestureRecognizer&) { ++closes; }));
        // A list reaching past the window's edges is covered where it can be touched.
        auto tall = View::create({0, -50, 390, 2000});
        board.screen->view()->insertSubview(tall, 0);
        if (menu) {
            front->addSubview(layer);
            front->setFrame({300, 0, front->frame().size.width, front->frame().size.height});
        } else {
            window->addSubview(layer);
        }
        ASSERT_EQ(board.button->coveredBy(), layer);
        EXPECT_EQ(tall->coveredBy(), layer);
        EXPECT_FALSE(event.fire(board)) << "reached under the view in front";
        runUntilIdle();
        EXPECT_EQ(board.hits, 0);
        EXPECT_EQ(board.nav->viewControllers().size(), 2u) << "nothing behind it goes back";
        // What is in front is reached; faded out (the menu closed) it covers nothing.
        EXPECT_TRUE(std::static_pointer_cast<TapGestureRecognizer>(layer->gestureRecognizers()[0])->tap());
        EXPECT_EQ(closes, 1);
        layer->setAlpha(0);
        if (menu)
            front->setFrame(window->bounds());
        if (!board.field->isEditing()) {
            ASSERT_TRUE(board.field->tap());
        }
        EXPECT_TRUE(event.fire(board)) << "not reached once the view in front is gone";
        runUntilIdle();
        EXPECT_GE(board.hits, 1);
        return;
    }

    std::shared_ptr<ViewController> presented;
    if (over == Over::screen) {
        presented = ViewController::create();
        presented->modalPresentationStyle = ModalPresentationStyle::fullScreen;
    } else {
        auto alert = AlertController::create("Storage full", std::nullopt,
                                             over == Over::actionSheet ? AlertControllerStyle::actionSheet
                                                                       : AlertControllerStyle::alert);
        alert->addAction(AlertAction::create("OK", AlertActionStyle::default_, nullptr));
        presented = alert;
    }
    presenter->present(presented, false);
    runUntilIdle();
    ASSERT_EQ(board.screen->view()->presentationOver(), presented);
    EXPECT_FALSE(event.fire(board)) << "reached under the presentation";
    runUntilIdle();
    EXPECT_EQ(board.hits, 0);
    EXPECT_EQ(board.nav->viewControllers().size(), 2u) << "nothing behind it goes back";

    // What is presented is reached.
    if (auto alert = std::dynamic_pointer_cast<AlertController>(presented)) {
        EXPECT_EQ(alert->view()->presentationOver(), nullptr);
        ASSERT_TRUE(alert->tapAction(0));
    } else {
        EXPECT_EQ(presented->view()->presentationOver(), nullptr);
        presented->dismiss(false);
    }
    runUntilIdle();
    ASSERT_EQ(board.screen->view()->presentationOver(), nullptr);
    if (!board.field->isEditing()) {
        ASSERT_TRUE(board.field->tap());
    }
    EXPECT_TRUE(event.fire(board)) << "not reached once the presentation is gone";
    runUntilIdle();
    EXPECT_GE(board.hits, 1);
}

// The bar holds the custom views of the top item's buttons, so that they are under whatever
// is over the bar: a push, a pop and the item's setter move them.
class BarItemViews : public tests::UiTest {};

TEST_F(BarItemViews, TheBarHoldsTheTopItemsCustomViewsOnly) {
    auto first = ViewController::create();
    auto second = ViewController::create();
    auto a = Button::create(ButtonType::custom);
    auto b = Button::create(ButtonType::custom);
    auto c = Button::create(ButtonType::custom);
    first->navigationItem().setRightBarButtonItems({BarButtonItem::withCustomView(a)});
    second->navigationItem().setRightBarButtonItems({BarButtonItem::withCustomView(b)});
    auto nav = NavigationController::create(first);
    auto window = Window::create();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    runUntilIdle();
    const auto& bar = nav->navigationBar();
    EXPECT_EQ(a->superview(), bar);

    nav->pushViewController(second, false);
    runUntilIdle();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(b->superview(), bar);

    second->navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(c));
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(c->superview(), bar);

    nav->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(c->superview(), nullptr);
    EXPECT_EQ(a->superview(), bar);
}

// Every event under every thing in front, the screen's own elements also wholly past the
// window's edge.
std::vector<ModalityCase> modalityCases() {
    std::vector<ModalityCase> cases;
    for (auto over : {Over::alert, Over::actionSheet, Over::screen, Over::alertOverAScreen, Over::viewInFront,
                      Over::menuPushingThePage})
        for (auto place : {Place::onTheScreen, Place::pastTheEdge})
            for (const auto& event : kEvents)
                if (place == Place::onTheScreen || !event.onTheBar)
                    cases.emplace_back(over, place, event);
    return cases;
}

std::string caseName(const ::testing::TestParamInfo<ModalityCase>& info) {
    static const char* const overs[] = {"Alert",       "ActionSheet",       "Screen", "AlertOverAScreen",
                                        "ViewInFront", "MenuPushingThePage"};
    const auto& [over, place, event] = info.param;
    return std::string(overs[static_cast<int>(over)]) +
           (place == Place::pastTheEdge ? "_PastTheEdge_" : "_") + event.name;
}

INSTANTIATE_TEST_SUITE_P(Events, Modality, ::testing::ValuesIn(modalityCases()), caseName);

} // namespace
} // namespace platform::ui
