// What is in front takes the viewer's commands: while an alert, an action sheet, a presented
// page, the in-app browser or the open side menu is up, every kind of control under it (a view's
// control, a bar button item's own button, a list row, a card) refuses the command with what is
// in front, and what is in front still takes its own.
#include <memory>
#include <sstream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "platform/browser/InAppBrowser.hpp"
#include "platform/core/Url.hpp"
#include "platform/ui/AlertController.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CollectionView.hpp"
#include "platform/ui/FlowLayout.hpp"
#include "platform/ui/GestureRecognizer.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TableView.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/shell/Shell.hpp"
#include "src/shell/tests/ShellTestSupport.hpp"
#include "testing/LoopbackServer.hpp"

namespace {

namespace ui = platform::ui;

std::shared_ptr<ui::Label> labelled(const std::string& text) {
    auto label = ui::Label::create({0, 0, 200, 20});
    label->setText(text);
    return label;
}

class OneRow : public ui::TableViewDataSource {
public:
    std::size_t numberOfRows(ui::TableView&, std::size_t) override { return 1; }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& ip) override {
        auto cell = table.dequeueReusableCell("row", ip);
        if (cell->contentView()->subviews().empty())
            cell->contentView()->addSubview(labelled("Row one"));
        cell->setElementKey("row-one");
        return cell;
    }
};

class OneCard : public ui::CollectionViewDataSource {
public:
    std::size_t numberOfItems(ui::CollectionView&, std::size_t) override { return 1; }
    std::shared_ptr<ui::CollectionViewCell> cellForItem(ui::CollectionView& c, const ui::IndexPath& ip) override {
        auto cell = c.dequeueReusableCell("card", ip);
        if (cell->contentView()->subviews().empty())
            cell->contentView()->addSubview(labelled("Card one"));
        cell->setElementKey("card-one");
        return cell;
    }
};

// Counts what reached the rows and the cards.
class Hits : public ui::TableViewDelegate, public ui::CollectionViewDelegate {
public:
    void didSelectRow(ui::TableView&, const ui::IndexPath&) override { ++count; }
    void didSelectItem(ui::CollectionView&, const ui::IndexPath&) override { ++count; }
    int count = 0;
};

// The window's root is a side-menu container as the app's: the menu (keyed "menu", its entry by
// what it opens) under a front layer that holds the navigation controller and, over it, a dimmed
// layer that takes taps while the menu is open. Home shows a button, a row, a card and buttons
// that bring each thing up, each keyed by its role; its bar has a titled item and an item made of
// a named button (the header's search button).
class FrontApp : public ui::ApplicationDelegate {
public:
    explicit FrontApp(std::string page) : page_(std::move(page)) {}
    std::shared_ptr<ui::Window> window() const override { return window_; }

    bool didFinishLaunching(ui::Application&, const ui::LaunchOptions&) override {
        window_ = ui::Window::create();
        root_ = ui::ViewController::create();
        window_->setRootViewController(root_);
        const auto bounds = root_->view()->bounds();
        auto menu = ui::View::create(bounds);
        menu->setElementKey("menu");
        auto entry = ui::Button::create(ui::ButtonType::system);
        entry->setFrame({0, 100, 200, 44});
        entry->setTitle("Menu entry", ui::ControlState::normal());
        entry->setElementKey("menu-entry");
        entry->addAction("entry", ui::ControlEvents::touchUpInside(), [this](ui::Control&) { ++menuTaps; });
        menu->addSubview(entry);
        root_->view()->addSubview(menu);
        front_ = ui::View::create(bounds);
        front_->setOpaque(true);
        front_->setBackgroundColor(ui::Color::white());
        root_->view()->addSubview(front_);

        auto home = ui::ViewController::create();
        home->setTitle("Home");
        nav_ = ui::NavigationController::create(home);
        root_->addChild(nav_);
        front_->addSubview(nav_->view());
        nav_->view()->setFrame(bounds);
        nav_->didMove(root_);
        dimmer_ = ui::View::create(bounds);
        dimmer_->setBackgroundColor(ui::Color::black());
        dimmer_->setAccessibilityIdentifier("Dimmer View");
        dimmer_->setAlpha(0);
        dimmer_->addGestureRecognizer(ui::TapGestureRecognizer::create([this](ui::GestureRecognizer&) { openMenu(false); }));
        front_->addSubview(dimmer_);

        auto edit = ui::BarButtonItem::withTitle("Edit");
        edit->setAction(nullptr, "edit", [this](ui::BarButtonItem&) { ++hits->count; });
        auto search = ui::Button::create(ui::ButtonType::custom);
        search->setAccessibilityIdentifier("searchButton");
        search->setAccessibilityLabel("search");
        search->addAction("search", ui::ControlEvents::primaryActionTriggered(), [this](ui::Control&) { ++hits->count; });
        home->navigationItem().setRightBarButtonItems({edit, ui::BarButtonItem::withCustomView(search)});

        auto view = home->view();
        double y = 100;
        auto place = [&](const std::shared_ptr<ui::View>& v, double height = 44) {
            v->setFrame({0, y, bounds.size.width, height});
            y += height;
            view->addSubview(v);
        };
        auto add = button("Add", "add", [this] { ++hits->count; });
        place(add);
        auto table = ui::TableView::create({});
        table->registerClass<ui::TableViewCell>("row");
        table->rowHeight = 44;
        table->setDataSource(rows_);
        table->setDelegate(hits);
        place(table);
        auto flow = std::make_shared<ui::CollectionViewFlowLayout>();
        flow->scrollDirection = ui::ScrollDirection::horizontal;
        flow->itemSize = {120, 80};
        auto rail = ui::CollectionView::create({}, flow);
        rail->registerClass<ui::CollectionViewCell>("card");
        rail->setDataSource(cards_);
        rail->setDelegate(hits);
        place(rail, 100);
        place(button("Warn", "warn", [this] { nav_->present(alert(ui::AlertControllerStyle::alert), true); }));
        place(button("Choose", "choose", [this] { nav_->present(alert(ui::AlertControllerStyle::actionSheet), true); }));
        place(button("Page", "page", [this] {
            auto page = ui::ViewController::create();
            // Clear: the page under it is still drawn, its ids with it.
            page->modalPresentationStyle = ui::ModalPresentationStyle::overFullScreen;
            std::weak_ptr<ui::ViewController> weak = page;
            auto close = button("Close", "close", [weak] {
                if (auto p = weak.lock())
                    p->dismiss(true);
            });
            close->setFrame({0, 100, 100, 44});
            page->view()->addSubview(close);
            nav_->present(page, true);
        }));
        place(button("Browse", "browse", [this] { nav_->present(platform::browser::InAppBrowser::create(*platform::Url::parse(page_)), true); }));
        place(button("Open menu", "open-menu", [this] { openMenu(true); }));
        window_->makeKeyAndVisible();
        return true;
    }

    std::shared_ptr<Hits> hits = std::make_shared<Hits>();
    int menuTaps = 0;

private:
    static std::shared_ptr<ui::Button> button(const std::string& title, const std::string& key,
                                              std::function<void()> action) {
        auto b = ui::Button::create(ui::ButtonType::system);
        b->setFrame({0, 0, 100, 44});
        b->setTitle(title, ui::ControlState::normal());
        b->setElementKey(key);
        b->addAction("hit", ui::ControlEvents::touchUpInside(), [action](ui::Control&) { action(); });
        return b;
    }

    static std::shared_ptr<ui::AlertController> alert(ui::AlertControllerStyle style) {
        auto alert = ui::AlertController::create("Storage full", std::nullopt, style);
        alert->addAction(ui::AlertAction::create("OK", ui::AlertActionStyle::default_, nullptr));
        return alert;
    }

    // Open, the front layer moves right of the menu and its dimmed layer takes the taps.
    void openMenu(bool open) {
        auto frame = front_->frame();
        frame.origin.x = open ? 200 : 0;
        front_->setFrame(frame);
        dimmer_->setAlpha(open ? 0.8 : 0);
    }

    std::string page_;
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::ViewController> root_;
    std::shared_ptr<ui::NavigationController> nav_;
    std::shared_ptr<ui::View> front_;
    std::shared_ptr<ui::View> dimmer_;
    std::shared_ptr<OneRow> rows_ = std::make_shared<OneRow>();
    std::shared_ptr<OneCard> cards_ = std::make_shared<OneCard>();
};

// A thing brought up in front: the command that brings it up, what the refusal says is in
// front, and a command of its own it still takes.
struct Front {
    std::string name;
    std::string open;
    std::string inFront;
    std::string ownCommand;
};

void PrintTo(const Front& f, std::ostream* os) {
    *os << f.name;
}

// A kind of control behind: the command that reaches it.
struct Behind {
    std::string name;
    std::string command;
    std::string element;
};

void PrintTo(const Behind& b, std::ostream* os) {
    *os << b.name;
}

const Front kFronts[] = {
    {"Alert", "tap warn", "is behind the alert \"Storage full\": only its actions take taps now", "alert OK"},
    {"ActionSheet", "tap choose", "is behind the action sheet \"Storage full\": only its actions take taps now",
     "alert OK"},
    {"PresentedPage", "tap page", "is behind the screen presented over it: only that screen takes taps now",
     "tap close"},
    {"InAppBrowser", "tap browse", "is behind the browser page: close it first (back)", "tap page.more"},
    {"SideMenu", "tap open-menu", "is behind \"Dimmer View\", drawn over it: only what is in front takes taps now",
     "tap menu.menu-entry"},
};

const Behind kBehinds[] = {
    {"ViewControl", "tap add", "add"},
    {"BarButtonItem", "tap bar.edit", "bar.edit"},
    {"BarButtonItemsOwnButton", "tap searchButton", "searchButton"},
    {"ListRow", "select row-one", "row-one"},
    {"Card", "select card-one", "card-one"},
};

class ShellFront : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        server_.route("GET", "/page",
                      testing::ScriptedResponse::text(200, "<html><body><p>Terms</p><a href=\"/page\">More</a></body></html>")
                          .header("Content-Type", "text/html"));
        app_ = std::make_shared<FrontApp>(server_.url("/page"));
        shell_ = shelltest::launched(app_, out_);
    }
    void TearDown() override {
        shell_.reset();
        UiTest::TearDown();
    }
    std::string printed() { return shelltest::taken(out_); }

    testing::LoopbackServer server_;
    std::ostringstream out_;
    std::shared_ptr<FrontApp> app_;
    std::unique_ptr<shell::Shell> shell_;
};

class ShellModality : public ShellFront, public ::testing::WithParamInterface<std::tuple<Front, Behind>> {};

TEST_P(ShellModality, WhatIsBehindRefusesWhatIsInFrontTakesItsOwn) {
    const auto& [front, behind] = GetParam();
    // The element reaches the app while nothing is in front.
    ASSERT_TRUE(shell_->run(behind.command)) << printed();
    ASSERT_EQ(app_->hits->count, 1);
    ASSERT_TRUE(shell_->run(front.open)) << printed();
    printed();

    EXPECT_FALSE(shell_->run(behind.command));
    EXPECT_EQ(printed(), "error: " + behind.element + " " + front.inFront + "\n");
    EXPECT_EQ(app_->hits->count, 1) << "reached behind the " << front.name;

    EXPECT_TRUE(shell_->run(front.ownCommand)) << printed();
}

INSTANTIATE_TEST_SUITE_P(Fronts, ShellModality, ::testing::Combine(::testing::ValuesIn(kFronts), ::testing::ValuesIn(kBehinds)),
                         [](const auto& info) {
                             return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name;
                         });

// The side menu's own entry is taken while it is open, and the page again once it is closed.
TEST_F(ShellFront, TheOpenMenuTakesItsEntriesAndClosedThePageIsReachedAgain) {
    ASSERT_TRUE(shell_->run("tap open-menu"));
    ASSERT_TRUE(shell_->run("tap menu.menu-entry"));
    EXPECT_EQ(app_->menuTaps, 1);
    EXPECT_FALSE(shell_->run("tap add"));
    ASSERT_TRUE(shell_->run("tap Dimmer_View")) << printed();
    ASSERT_TRUE(shell_->run("tap add")) << printed();
    EXPECT_EQ(app_->hits->count, 1);
}

} // namespace
