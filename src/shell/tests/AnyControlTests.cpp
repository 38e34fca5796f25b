// Every view that takes an action gets a number, whatever its class and wherever it is: a bar
// item's own view of any control kind, and a declarative node of any kind with an action, keyed
// by the element key the app gave it (else as the screen keys a control), and `tap` reaches it.
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/declarative/HostingController.hpp"
#include "platform/declarative/Node.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/BarButtonItem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Control.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/Switch.hpp"
#include "platform/ui/ViewController.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/shell/Shell.hpp"
#include "src/shell/tests/ShellTestSupport.hpp"

namespace any_control_tests {
namespace {

namespace ui = platform::ui;
namespace d = platform::declarative;

// A control of the app's own kind: the toolkit knows it only as a control.
class Stars : public ui::Control {
public:
    const char* kindName() const override { return "Stars"; }
};

// A rating sheet of nodes of the app's own kind: one the app keyed, one it did not, a heading
// that takes nothing and a button given no action (a tap would do nothing).
struct RatingSheet {
    std::shared_ptr<int> picked;
    std::string name() const { return "RatingSheet"; }
    d::Node body(d::Context&) const {
        auto star = [p = picked](int stars) {
            d::Node node;
            node.kind = "RatingStar";
            node.children.push_back(d::Verbatim(std::to_string(stars) + " stars"));
            node.action = [p, stars] { *p = stars; };
            return node;
        };
        auto four = star(4);
        four.keyed("stars.4");
        return d::VStack({d::Verbatim("How was it?"), std::move(four), star(5), d::Button(d::Verbatim("Later"), nullptr)});
    }
};

// Home: a switch the app keyed and a control of its own kind as the bar's items, a plain
// button without an action beside them, and a button that pushes the rating sheet.
class ControlsApp : public ui::ApplicationDelegate {
public:
    std::shared_ptr<ui::Window> window() const override { return window_; }
    bool didFinishLaunching(ui::Application&, const ui::LaunchOptions&) override {
        window_ = ui::Window::create();
        auto home = ui::ViewController::create();
        home->setTitle("Home");
        nav_ = ui::NavigationController::create(home);
        window_->setRootViewController(nav_);
        auto autoplay = ui::Switch::create();
        autoplay->setAccessibilityLabel("Autoplay");
        autoplay->setElementKey("autoplay");
        autoplay->addAction("autoplay", ui::ControlEvents::valueChanged(), [this](ui::Control&) { ++switched; });
        auto stars = std::make_shared<Stars>();
        stars->setAccessibilityLabel("Rate");
        stars->addAction("rate", ui::ControlEvents::primaryActionTriggered(), [this](ui::Control&) { ++rated; });
        home->navigationItem().rightBarButtonItems = {ui::BarButtonItem::withCustomView(autoplay),
                                                      ui::BarButtonItem::withCustomView(stars),
                                                      ui::BarButtonItem::withCustomView(ui::Button::create())};
        auto rate = ui::Button::create(ui::ButtonType::system);
        rate->setFrame({0, 100, 100, 44});
        rate->setTitle("Rate it", ui::ControlState::normal());
        rate->addAction("sheet", ui::ControlEvents::touchUpInside(), [this](ui::Control&) {
            nav_->pushViewController(d::HostingController::of(RatingSheet{picked}), false);
        });
        home->view()->addSubview(rate);
        window_->makeKeyAndVisible();
        return true;
    }
    int switched = 0;
    int rated = 0;
    std::shared_ptr<int> picked = std::make_shared<int>(0);

private:
    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::NavigationController> nav_;
};

class AnyControl : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        shell_ = shelltest::launched(app_, out_);
    }
    void TearDown() override {
        shell_.reset();
        UiTest::TearDown();
    }
    std::string run(const std::string& line) {
        EXPECT_TRUE(shell_->run(line)) << line << "\n" << out_.str();
        return shelltest::taken(out_);
    }
    std::shared_ptr<ControlsApp> app_ = std::make_shared<ControlsApp>();
    std::ostringstream out_;
    std::unique_ptr<shell::Shell> shell_;
};

struct TapCase {
    const char* name;
    // Where the element is, how the command names it, and the line it draws after the tap.
    std::vector<std::string> before;
    std::string command;
    std::string after;
    std::function<int(const ControlsApp&)> taken;
    int expected;
};

class AnyControlTaps : public AnyControl, public ::testing::WithParamInterface<TapCase> {};

TEST_P(AnyControlTaps, TheElementHasANumberAndTakesATap) {
    const auto& c = GetParam();
    for (const auto& line : c.before)
        run(line);
    const auto screen = run(c.command);
    EXPECT_NE(screen.find(c.after), std::string::npos) << screen;
    EXPECT_EQ(c.taken(*app_), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AnyControlTaps,
    ::testing::Values(
        // The bar's items come after the screen's own elements: "Rate it" is [1].
        TapCase{"BarSwitchByItsElementKey", {}, "tap autoplay", "== Home ==  [2] Autoplay (on)  [3] Rate",
                [](const ControlsApp& a) { return a.switched; }, 1},
        TapCase{"BarSwitchByItsNumber", {}, "tap 2", "[2] Autoplay (on)", [](const ControlsApp& a) { return a.switched; },
                1},
        // The app gave the rating control no key: the shell's guess is its kind and place.
        TapCase{"BarControlOfItsOwnKindByItsPlaceKey", {}, "tap bar.control1", "[3] Rate",
                [](const ControlsApp& a) { return a.rated; }, 1},
        // The sheet's back button is [4].
        TapCase{"NodeOfItsOwnKindByItsElementKey", {"tap 1"}, "tap stars.4", "[5] 4 stars",
                [](const ControlsApp& a) { return *a.picked; }, 4},
        TapCase{"NodeOfItsOwnKindWithoutAKeyByItsNumber", {"tap 1"}, "tap 6", "[6] 5 stars",
                [](const ControlsApp& a) { return *a.picked; }, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// What takes no action gets no number: a bar item's button without one, a sheet's heading.
TEST_F(AnyControl, WhatTakesNoActionHasNoNumber) {
    auto home = run("screen");
    EXPECT_EQ(home, "== Home ==  [2] Autoplay (off)  [3] Rate\n[1] Rate it\n");
    auto sheet = run("tap 1");
    EXPECT_NE(sheet.find("\nHow was it?\n"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("\nLater\n"), std::string::npos) << "a button without an action is drawn, unnumbered\n"
                                                           << sheet;
}

// A node the app gave no key is known by its kind and place, never by what it says, and the
// tree says the key is the shell's guess; the keyed one is not.
TEST_F(AnyControl, AnUnkeyedNodeIsItsKindAndPlaceMarkedAsAGuess) {
    run("tap 1");
    const auto tree = run("tree");
    EXPECT_NE(tree.find("[5] stars.4  4 stars\n"), std::string::npos) << tree;
    EXPECT_NE(tree.find("[6] ratingstar1  5 stars  (guess)\n"), std::string::npos) << tree;
}

} // namespace
} // namespace any_control_tests
