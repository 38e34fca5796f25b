/*
 * Tests loading views and view controllers from layout files, which are stood in for by factories
 * registered under a name. A view is looked up by its owner's class name or by a given nib name, a
 * controller by a storyboard name derived from its class. The result must have the requested type,
 * and a container can be searched for it. A wrong name, a missing start or a wrong type stops the
 * process with a message. Registrations are shared by the whole process, so the fixture clears
 * them around each test.
 */
#include <gtest/gtest.h>

#include "platform/ui/LayoutFactories.hpp"
#include "platform/ui/NavigationController.hpp"
#include "platform/ui/TabBarController.hpp"
#include "src/ios/Extensions/LayoutFileLoading.hpp"
#include "src/ios/Extensions/tests/AppAccessTestSupport.hpp"

using platform::ui::LayoutFactories;
using platform::ui::View;
using platform::ui::ViewController;

namespace tovixtest {

// These classes live in a namespace, yet the lookups and messages use the bare class name, so
// renaming one also means changing the strings below.
class VelkPopoverView : public View {
public:
    std::shared_ptr<View> contentOutlet;
};
class VelkCardView : public View {};
class VelkSettingsViewController : public ViewController {};
class VelkOtherViewController : public ViewController {};
// Has no "Controller" in its name, which is what makes the storyboard lookup reject it.
class VelkSettingsScreen : public ViewController {};
class VelkTabsController : public ViewController {};

} // namespace tovixtest

using namespace tovixtest;

namespace {

class LayoutFiles : public apptest::AppAccessTest {
protected:
    void SetUp() override {
        AppAccessTest::SetUp();
        LayoutFactories::reset();
    }
    void TearDown() override {
        // Also releases the views and controllers that the registered lambdas have captured.
        LayoutFactories::reset();
        AppAccessTest::TearDown();
    }
    // The identifier and the map key must be the same, as the initial controller is looked up
    // through it.
    static LayoutFactories::StoryboardDefinition startingWith(LayoutFactories::ControllerFactory factory) {
        LayoutFactories::StoryboardDefinition d;
        d.initialIdentifier = "initial";
        d.controllers["initial"] = std::move(factory);
        return d;
    }
};

using LayoutFilesDeathTest = LayoutFiles;

} // namespace

TEST_F(LayoutFiles, AnOwnersNibIsFoundByItsClassNameAndConnectsItsOutlets) {
    LayoutFactories::registerNib("VelkPopoverView", [](void* owner) {
        auto content = View::create();
        // The owner arrives without its type, so the cast is valid only while this nib is loaded
        // with a VelkPopoverView as its owner.
        static_cast<VelkPopoverView*>(owner)->contentOutlet = content;
        return std::vector<std::shared_ptr<View>>{content};
    });
    VelkPopoverView popover;
    auto view = tovix::loadView(popover);
    ASSERT_TRUE(view);
    EXPECT_EQ(view, popover.contentOutlet);
}

TEST_F(LayoutFiles, ANamedNibGivesItsFirstObjectOfTheType) {
    auto card = std::make_shared<VelkCardView>();
    LayoutFactories::registerNib("CardView",
                                 [card](void*) { return std::vector<std::shared_ptr<View>>{card}; });
    EXPECT_EQ(tovix::loadView<VelkCardView>("CardView", nullptr), card);
}

// The storyboard name is the class name cut before "Controller": VelkSettingsViewController gives
// "VelkSettingsView".
TEST_F(LayoutFiles, AStoryboardIsNamedAfterTheClassUpToController) {
    auto settings = std::make_shared<VelkSettingsViewController>();
    LayoutFactories::registerStoryboard("VelkSettingsView", startingWith([settings] { return settings; }));
    EXPECT_EQ(tovix::forViewController<VelkSettingsViewController>(), settings);
}

TEST_F(LayoutFiles, AContainerGivesItsNavigationRootOrItsFirstTabOfTheType) {
    auto root = std::make_shared<VelkSettingsViewController>();
    LayoutFactories::registerStoryboard("VelkSettingsView", startingWith([root] {
                                            return platform::ui::NavigationController::create(root);
                                        }));
    // Passing true allows the start to be a container: the result is the root inside the
    // navigation controller, not the navigation controller itself.
    EXPECT_EQ(tovix::forViewController<VelkSettingsViewController>(true), root);

    auto first = std::make_shared<VelkSettingsViewController>();
    auto second = std::make_shared<VelkSettingsViewController>();
    auto tabs = platform::ui::TabBarController::create();
    // The first tab has another type and is skipped, and two later ones fit, so the check shows
    // that the earlier of these is chosen.
    tabs->setViewControllers({std::make_shared<VelkOtherViewController>(), first, second}, false);
    EXPECT_EQ(tovix::retriveRootViewController<VelkSettingsViewController>(tabs, "Tabs"), first);
}

// Each EXPECT_DEATH runs its statement in a child process, so the test goes on afterwards and
// earlier registrations remain in place. The messages are regular expressions, hence the escaped
// dots and brackets.
TEST_F(LayoutFilesDeathTest, EveryMalformedLayoutFileStopsWithItsMessage) {
    LayoutFactories::registerNib("VelkPopoverView",
                                 [](void*) { return std::vector<std::shared_ptr<View>>{nullptr}; });
    VelkPopoverView popover;
    EXPECT_DEATH(tovix::loadView(popover), "Could not load view with type VelkPopoverView");

    // The nib does hold a view here, but a plain one, so it is the type check that fails and not
    // the lookup.
    LayoutFactories::registerNib("CardView",
                                 [](void*) { return std::vector<std::shared_ptr<View>>{View::create()}; });
    EXPECT_DEATH(tovix::loadView<VelkCardView>("CardView", nullptr),
                 "Could not load view with type VelkCardView");

    // The name is checked before any storyboard is opened (none is registered here).
    EXPECT_DEATH(tovix::forViewController<VelkSettingsScreen>(),
                 "Cannot retrieve storyboard instance for VelkSettingsScreen\\. Class name is not of the "
                 "expected format");

    // Names no initial controller and holds none, so the storyboard is found but has nothing to
    // start with.
    LayoutFactories::StoryboardDefinition noInitial;
    LayoutFactories::registerStoryboard("VelkSettingsView", noInitial);
    EXPECT_DEATH(tovix::forViewController<VelkSettingsViewController>(),
                 "Initial viewcontroller was not defined in storyboard \\(VelkSettingsView");

    // The storyboard opens normally, but its initial controller is of another class than the one
    // asked for.
    LayoutFactories::registerStoryboard(
        "VelkOtherView", startingWith([] { return std::make_shared<VelkSettingsViewController>(); }));
    EXPECT_DEATH(tovix::forViewController<VelkOtherViewController>(),
                 "Was not able to initialise view controller VelkOtherViewController with a storyboard\\.");

    // A navigation root of another type falls through the tab rule to the stop.
    LayoutFactories::registerStoryboard("VelkTabs", startingWith([] {
                                            return platform::ui::NavigationController::create(
                                                std::make_shared<VelkOtherViewController>());
                                        }));
    EXPECT_DEATH(
        tovix::forViewController<VelkTabsController>(true),
        "Was not able to find a view controller in storyboard VelkTabs for type VelkTabsController\\.");
}
