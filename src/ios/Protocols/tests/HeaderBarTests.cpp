/*
 * Runs the header mix-in against real navigation items and checks which bar buttons come out, in
 * what order, and what a press on them does. The table suite sets an active subprofile and a place
 * in the navigation stack, configures the header, then reduces the resulting items to short
 * strings for comparison. The later tests go straight to items by index, so they depend on the
 * order that the table pins down. Presses are followed into the recording coordinator and user
 * manager, which have to be installed before the header is configured again. The last tests cover
 * the close button, the bar's two looks and the app-wide appearance records.
 */
#include <gtest/gtest.h>

#include "platform/ui/Application.hpp"
#include "platform/ui/NavigationController.hpp"
#include "src/ios/Protocols/ScreenTargets.hpp"
#include "src/ios/Protocols/tests/ProtocolsTestSupport.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"

namespace tovix {
namespace {

namespace ui = platform::ui;
using protocolstest::ProtocolsTest;
using protocolstest::ThemedScreen;

// What an item is, as a viewer reads it.
std::string kindOf(const std::shared_ptr<ui::BarButtonItem>& item) {
    // The checks run from most to least specific, and the first match wins. An identifier on the
    // item or its view beats the type tests, so a label that carries an identifier reports that
    // identifier and not "title".
    if (auto id = item->accessibilityIdentifier())
        return *id;
    auto view = item->customView();
    if (!view)
        return "item";
    if (auto id = view->accessibilityIdentifier())
        return *id;
    if (std::dynamic_pointer_cast<ui::CastButton>(view))
        return "cast";
    if (std::dynamic_pointer_cast<ui::Label>(view))
        return "title";
    // A container without an identifier of its own is named after its first subview, which lets an
    // image wrapped for layout still be recognised. A custom view that matches none of these tests
    // counts as "spacer".
    if (!view->subviews().empty() && view->subviews()[0]->accessibilityIdentifier())
        return *view->subviews()[0]->accessibilityIdentifier();
    return "spacer";
}
std::vector<std::string> kinds(const std::vector<std::shared_ptr<ui::BarButtonItem>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items)
        out.push_back(kindOf(item));
    return out;
}

// One row of the table: where the screen sits, who is watching, the arguments passed to the header
// call, and the expected kinds on both sides. An empty left list means that the earlier items must
// survive, so a row cannot use it to ask for a cleared left side.
struct HeaderCase {
    const char* name;
    enum Place { root, pushedOnTop, notOnTop, noNavigation } place;
    bool child;
    bool logo, search;
    std::optional<std::string> title;
    std::vector<std::string> left;  // empty: left untouched
    std::vector<std::string> right;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

// Buttons sit at the even indexes 0, 2 and 4 with spacers between them. The tests below use
// right.at(0), right.at(2) and right.at(4) on that basis, so a change of order here means changing
// those indexes too.
const std::vector<std::string> kAllRight{"loginButton", "spacer", "searchButton", "spacer", "cast"};

// WithParamInterface adds the parameter without a second testing::Test base, which TestWithParam
// would bring in beside the one from ProtocolsTest.
class HeaderBar : public ProtocolsTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderBar, ItemsInOrder) {
    const auto& c = GetParam();
    // The active subprofile has to be set before the header is configured, because the expected
    // items depend on it: with the same title "Home", the rootAdult row gets a title item and the
    // rootChild row does not.
    if (c.child)
        SubprofilesManager::shared()->setActiveSubprofile(subprofiletest::child("k", std::nullopt));
    else
        SubprofilesManager::shared()->setActiveSubprofile(subprofiletest::profile("a", {.isChild = false}));
    auto screen = ThemedScreen::create();
    std::shared_ptr<ui::NavigationController> nav;
    // The stack is built before the header call, since the outcome depends on the screen's
    // position. In notOnTop the screen is the root with another controller above it, while in
    // pushedOnTop it is the visible second controller.
    switch (c.place) {
    case HeaderCase::root: nav = ui::NavigationController::create(screen); break;
    case HeaderCase::pushedOnTop:
        nav = ui::NavigationController::create(ui::ViewController::create());
        nav->pushViewController(screen, false);
        break;
    case HeaderCase::notOnTop:
        nav = ui::NavigationController::create(screen);
        nav->pushViewController(ui::ViewController::create(), false);
        break;
    case HeaderCase::noNavigation: break;
    }
    // Any transition still under way is completed first, so the header is configured against a
    // settled stack.
    if (nav)
        nav->finishTransition();
    // A known item is placed on the left beforehand. Without it, a header call that leaves the
    // left side alone would look the same as one that clears it.
    auto sentinel = ui::BarButtonItem::withTitle(std::string("back"));
    screen->navigationItem().setLeftBarButtonItems({sentinel});

    screen->configureHeaderNavigationItem(navigationItemTargetEvents(screen), c.logo, c.search, c.title);
    // The second, identical call shows that configuring replaces items and does not append them.
    // If it appended, rootAdult would end with six left items instead of three and ten right items
    // instead of five.
    screen->configureHeaderNavigationItem(navigationItemTargetEvents(screen), c.logo, c.search, c.title); // twice

    auto left = screen->navigationItem().leftBarButtonItems;
    if (c.left.empty()) {
        // The size is asserted before indexing, and the item is then compared by pointer, so a
        // newly made item with the same title would fail.
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0], sentinel);
    } else {
        EXPECT_EQ(kinds(left), c.left);
    }
    EXPECT_EQ(kinds(screen->navigationItem().rightBarButtonItems), c.right);
    // Without a navigation controller there is no bar to ask about, so the noNavigation row skips
    // this check.
    if (nav) {
        EXPECT_FALSE(nav->isNavigationBarHidden());
    }
    // The manager is shared beyond this test, so the active subprofile is cleared to keep one
    // row's viewer out of the next test.
    SubprofilesManager::shared()->setActiveSubprofile(std::nullopt);
}

// The rows vary one condition at a time around rootAdult. Switching search off removes the button
// together with one spacer, which leaves three right items. The pushed screen keeps its left side
// but still gets the full right side. The case names become test names, so they must be unique and
// contain only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, HeaderBar,
    ::testing::Values(
        HeaderCase{"rootAdult", HeaderCase::root, false, true, true, "Home", {"mainMenuButton", "tovixLogoImage", "title"}, kAllRight},
        HeaderCase{"rootChild", HeaderCase::root, true, true, true, "Home", {"mainMenuButton", "tovixLogoImage"}, kAllRight},
        HeaderCase{"searchOff", HeaderCase::root, false, true, false, "Home", {"mainMenuButton", "tovixLogoImage", "title"},
                   {"loginButton", "spacer", "cast"}},
        HeaderCase{"logoOffNoTitle", HeaderCase::root, false, false, true, std::nullopt, {"mainMenuButton"}, kAllRight},
        HeaderCase{"pushedOnTop", HeaderCase::pushedOnTop, false, true, true, "Show", {}, kAllRight},
        HeaderCase{"notOnTop", HeaderCase::notOnTop, false, true, true, std::nullopt, {"mainMenuButton", "tovixLogoImage"}, kAllRight},
        HeaderCase{"noNavigationController", HeaderCase::noNavigation, false, true, true, std::nullopt,
                   {"mainMenuButton", "tovixLogoImage"}, kAllRight}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProtocolsTest, HeaderItemsSpeakAsTabled) {
    auto screen = ThemedScreen::create();
    // The optional arguments are left out here. The logo at left index 1 and the search button at
    // right index 2 show that both are on by default.
    screen->configureHeaderNavigationItem(navigationItemTargetEvents(screen));
    auto menu = screen->navigationItem().leftBarButtonItems.at(0);
    EXPECT_EQ(menu->accessibilityLabel(), std::optional<std::string>("show menu"));
    EXPECT_EQ(menu->accessibilityHint(), std::optional<std::string>("double tap to display menu options"));
    auto logo = screen->navigationItem().leftBarButtonItems.at(1)->customView();
    // The container is 34 high and the image inside it 24, placed at the top, so 10 units stay
    // free below the logo.
    EXPECT_EQ(logo->frame(), (ui::Rect{0, 0, 98, 34}));
    EXPECT_EQ(logo->subviews().at(0)->frame(), (ui::Rect{0, 0, 98, 24}));
    EXPECT_FALSE(logo->subviews().at(0)->isAccessibilityElement());
    const auto& right = screen->navigationItem().rightBarButtonItems;
    auto search = right.at(2)->customView();
    EXPECT_EQ(search->accessibilityLabel(), std::optional<std::string>("search"));
    EXPECT_EQ(search->accessibilityHint(), std::optional<std::string>("double tap to display search screen"));
    auto cast = std::dynamic_pointer_cast<ui::CastButton>(right.at(4)->customView());
    // The cast result is asserted because the lines below dereference it.
    ASSERT_TRUE(cast);
    // The label is read again after each state change without configuring the header again, so the
    // button itself must derive its label from its state.
    cast->setCastState(ui::CastButtonState::connected);
    EXPECT_EQ(cast->accessibilityLabel(), std::optional<std::string>("connected to tovix on chromecast"));
    cast->setCastState(ui::CastButtonState::connecting);
    EXPECT_EQ(cast->accessibilityLabel(), std::optional<std::string>("connecting to chromecast"));
    cast->setCastState(ui::CastButtonState::noDevicesAvailable);
    EXPECT_EQ(cast->accessibilityLabel(), std::optional<std::string>("chromecast not available"));
    EXPECT_EQ(cast->tintColor(), ui::Color::white());
    // No user manager: the profiles button has no image and is not registered.
    auto profiles = std::dynamic_pointer_cast<ui::Button>(right.at(0)->customView());
    EXPECT_EQ(profiles->image(ui::ControlState::normal()), nullptr);
}

TEST_F(ProtocolsTest, TapHandlersReachTheCoordinatorAndTheUserManager) {
    auto screen = ThemedScreen::create();
    // Neither installed: nothing happens.
    screen->configureHeaderNavigationItem(navigationItemTargetEvents(screen));
    // Press and tap still report true with no coordinator or user manager installed, so the
    // handlers must cope with having nobody to pass the request to.
    EXPECT_TRUE(screen->navigationItem().leftBarButtonItems.at(0)->press());
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::Button>(screen->navigationItem().rightBarButtonItems.at(0)->customView())->tap());

    auto delegate = std::make_shared<protocolstest::CoordinatorDelegate>();
    auto coordinator = std::make_shared<protocolstest::RecordingCoordinator>();
    delegate->coordinator_ = coordinator;
    ui::Application::shared()->setDelegate(delegate);
    auto manager = std::make_shared<protocolstest::RecordingUserManager>();
    VelkUserManagerInterface::installShared(manager);

    // Configuring again is what picks up the new manager: the button gets its icon and is
    // registered during this call. The earlier call had no manager, so exactly one object is
    // expected.
    screen->configureHeaderNavigationItem(navigationItemTargetEvents(screen));
    const auto& right = screen->navigationItem().rightBarButtonItems;
    auto profiles = std::dynamic_pointer_cast<ui::Button>(right.at(0)->customView());
    EXPECT_EQ(profiles->image(ui::ControlState::normal()), manager->icon);
    ASSERT_EQ(manager->objects.size(), 1u);
    // The manager holds weak pointers, so lock() is needed to compare the registered object with
    // the button on the bar.
    EXPECT_EQ(manager->objects[0].lock(), profiles);

    screen->navigationItem().leftBarButtonItems.at(0)->press();
    std::dynamic_pointer_cast<ui::Button>(right.at(2)->customView())->tap();
    profiles->tap();
    // The calls are recorded in press order. The profiles tap adds nothing to this list, because
    // it goes to the user manager, which receives the screen and the coordinator as arguments.
    EXPECT_EQ(coordinator->calls, (std::vector<std::string>{"menu", "search"}));
    ASSERT_EQ(manager->presented.size(), 1u);
    EXPECT_EQ(manager->presented[0].withVC, screen);
    EXPECT_EQ(manager->presented[0].coordinator, coordinator);
    EXPECT_FALSE(manager->presented[0].skipUserMenu);
}

TEST_F(ProtocolsTest, CloseButtonAndBarLook) {
    auto screen = ThemedScreen::create();
    auto nav = ui::NavigationController::create(screen);
    int closes = 0;
    // The lambda captures the counter by reference, so the counter has to outlive the presses made
    // through this item.
    auto item = screen->configureCloseNavButton(
        TargetEvent::make(screen, "close", [&](const std::shared_ptr<void>&, const Sender&) { ++closes; }));
    EXPECT_EQ(item->accessibilityLabel(), std::optional<std::string>("close"));
    EXPECT_NE(item->image(), nullptr);
    item->press();
    EXPECT_EQ(closes, 1);

    auto& bar = *nav->navigationBar();
    // The transparent look is applied first, so the null checks after the second call prove that
    // the images were removed and not merely absent from the start.
    screen->updateNavigationAppearance(true);
    EXPECT_NE(bar.backgroundImage, nullptr);
    EXPECT_NE(bar.shadowImage, nullptr);
    EXPECT_TRUE(bar.isTranslucent);
    EXPECT_EQ(bar.standardAppearance.background, ui::NavigationBarAppearance::Background::transparent);
    screen->updateNavigationAppearance(false);
    EXPECT_EQ(bar.backgroundImage, nullptr);
    EXPECT_EQ(bar.shadowImage, nullptr);
    EXPECT_TRUE(bar.isTranslucent); // left as it was
    // Each channel is 36 / 255.0, about 0.141. The floating-point divisor matters, as 0x24 / 255
    // in integers would give 0.
    EXPECT_EQ(bar.standardAppearance.backgroundColor, ui::Color::rgb(0x24 / 255.0, 0x24 / 255.0, 0x24 / 255.0));
    EXPECT_EQ(bar.standardAppearance.titleColor, ui::Color::white());
    // The scroll-edge appearance is optional, so its presence is asserted before it is
    // dereferenced. It must equal the standard one.
    ASSERT_TRUE(bar.scrollEdgeAppearance);
    EXPECT_EQ(*bar.scrollEdgeAppearance, bar.standardAppearance);
}

TEST_F(ProtocolsTest, AppWideAppearanceRecords) {
    // A plain conformer that is not a view controller is enough here, since the settings land in
    // the shared application's records.
    protocolstest::ThemedCell cell;
    cell.configureAppWideUIAppearance();
    auto& app = *ui::Application::shared();
    // Records are looked up by the exact string "element in container", and at() throws if that
    // key was not registered.
    const auto& bars = app.appearances().at("NavigationBar in VelkNavigationController");
    EXPECT_EQ(bars["isTranslucent"].asBool(), false);
    EXPECT_EQ(bars["tintColor"].as<ui::Color>(), ui::Color::white());
    EXPECT_EQ(app.appearances().at("BarButtonItem in SearchBar")["tintColor"].as<ui::Color>(), ui::Color::white());
}

} // namespace
} // namespace tovix
