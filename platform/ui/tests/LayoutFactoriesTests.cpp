/*
 * Checks loading views and view controllers from factories registered by name, in place of nib and
 * storyboard files. A case registers a factory, asks a loader for a name or a C++ type, and
 * compares the objects that come back with the ones the factory built. The registries are static
 * and outlive a case, so the fixture empties them before and after each one. Loads that must stop
 * the process are rows of a table, and each row runs its registration and its load inside a death
 * test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui/LayoutFactories.hpp"
#include "testing/MainQueuePump.hpp"

using namespace platform::ui;
using ::testing::HasSubstr;

namespace factories {

class CardView : public View {};
// loadView(owner) is given no name: it must find the nib "PopoverView" from this type, so the
// namespace qualifier cannot be part of the lookup.
class PopoverView : public View {
public:
    // Strong, which is harmless here: the owner holds the title, but no view points back at the
    // owner.
    std::shared_ptr<View> titleOutlet;
};
// Notes when it wakes and whether its file had connected the outlet by then.
class WakingView : public View {
public:
    explicit WakingView(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void awakeFromNib() override { log_->push_back(name_ + (outlet.lock() ? " with outlet" : " without outlet")); }
    // Weak, as a file's outlets are: the views point at each other, and strong outlets would
    // keep the file's views alive after the case.
    std::weak_ptr<View> outlet;

private:
    // Borrowed: the vector must be declared before the views that write to it and outlive them.
    std::vector<std::string>* log_;
    std::string name_;
};
class SettingsViewController : public ViewController {};
// The name lacks the "Controller" ending, so no storyboard name can be derived from it; one of the
// fatal cases depends on that.
class SettingsScreen : public ViewController {};
class OtherViewController : public ViewController {};

} // namespace factories

namespace {

using namespace factories;

class LayoutFactoriesTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        LayoutFactories::reset();
    }
    void TearDown() override {
        // Factories may capture a case's locals by reference, as the "Waking" one does with its
        // log, so none may stay registered once the case has returned.
        LayoutFactories::reset();
        MainQueueTest::TearDown();
    }
    // The initial value is a key into the controllers, or nullopt for a storyboard without one.
    // Registering a name again replaces the earlier storyboard, which lets one case use
    // "SettingsView" three times.
    static void storyboard(const std::string& name, std::optional<std::string> initial,
                           std::map<std::string, LayoutFactories::ControllerFactory> controllers) {
        LayoutFactories::registerStoryboard(name, {std::move(initial), std::move(controllers)});
    }
};

TEST_F(LayoutFactoriesTest, NibsBuildTheirViewsAndConnectTheOwnersOutlets) {
    LayoutFactories::registerNib("PopoverView", [](void* owner) -> std::vector<std::shared_ptr<View>> {
        auto content = View::create({0, 0, 200, 100});
        auto title = View::create();
        content->addSubview(title);
        // The owner arrives as an untyped pointer, so the factory has to cast it to the type that
        // the load was called with.
        static_cast<PopoverView*>(owner)->titleOutlet = title;
        return {content};
    });
    PopoverView owner;
    auto view = LayoutFactories::loadView(owner);
    EXPECT_EQ(view->frame(), Rect(0, 0, 200, 100));
    ASSERT_TRUE(owner.titleOutlet);
    // The title's parent is the view that was answered, which shows that the loader hands out the
    // factory's first object and not a copy.
    EXPECT_EQ(owner.titleOutlet->superview(), view);

    LayoutFactories::registerNib("CardView", [](void*) -> std::vector<std::shared_ptr<View>> {
        return {std::make_shared<CardView>()};
    });
    EXPECT_TRUE(LayoutFactories::loadView<CardView>("CardView", nullptr));
    EXPECT_EQ(simpleTypeName<SettingsViewController>(), "SettingsViewController");
}

// The log proves the order: "built" is written while the outlets are still empty, so a view that
// woke during the factory would come before it, or say "without outlet".
TEST_F(LayoutFactoriesTest, EveryViewOfAFileWakesOnceAfterItsFactoryParentsFirst) {
    std::vector<std::string> log;
    LayoutFactories::registerNib("Waking", [&](void*) {
        auto root = std::make_shared<WakingView>(&log, "root");
        auto child = std::make_shared<WakingView>(&log, "child");
        auto second = std::make_shared<WakingView>(&log, "second");
        // The child is not in the returned list; it can only be woken by walking down from the
        // root.
        root->addSubview(child);
        log.push_back("built");
        root->outlet = child; // connected after the tree: still before any view wakes
        child->outlet = root;
        second->outlet = root;
        // The null entry must be skipped without ending the walk, or the second root would not
        // wake.
        return std::vector<std::shared_ptr<View>>{root, nullptr, second};
    });
    auto objects = LayoutFactories::loadNib("Waking", nullptr);
    ASSERT_TRUE(objects);
    EXPECT_EQ(log, (std::vector<std::string>{"built", "root with outlet", "child with outlet", "second with outlet"}));
    // A view made in code never wakes.
    log.clear();
    auto plain = std::make_shared<WakingView>(&log, "plain");
    EXPECT_TRUE(log.empty());
}

// "SettingsViewController" leads to the storyboard "SettingsView": the ending "Controller" is
// dropped.
TEST_F(LayoutFactoriesTest, StoryboardsAreFoundFromTheClassName) {
    storyboard("SettingsView", "initial",
               {{"initial", [] { return std::make_shared<SettingsViewController>(); }}});
    EXPECT_TRUE(LayoutFactories::forViewController<SettingsViewController>());

    auto root = std::make_shared<SettingsViewController>();
    storyboard("SettingsView", "nav", {{"nav", [root] { return NavigationController::create(root); }}});
    // With true, the initial controller may be a container, and the controller of the wanted type
    // inside it is the answer.
    EXPECT_EQ(LayoutFactories::forViewController<SettingsViewController>(true), root);

    auto second = std::make_shared<SettingsViewController>();
    auto third = std::make_shared<SettingsViewController>();
    storyboard(
        "SettingsView", "tabs",
        {{"tabs", [second, third] {
              auto tabs = TabBarController::create();
              // The first tab has another type and is passed over; of the two that fit, the
              // earlier one wins.
              tabs->setViewControllers({std::make_shared<OtherViewController>(), second, third}, false);
              return tabs;
          }}});
    EXPECT_EQ(LayoutFactories::forViewController<SettingsViewController>(true), second);
}

struct FatalCase {
    std::string name;
    // May be empty, for a load that fails with nothing registered.
    std::function<void()> setUp;
    std::function<void()> load;
    std::string message;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FatalCase; without it a failure would print the raw bytes.
void PrintTo(const FatalCase& c, std::ostream* os) {
    *os << c.name;
}

class LayoutFactoriesFatal : public LayoutFactoriesTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(LayoutFactoriesFatal, StopsWithTheFixedMessage) {
    // The child process runs the test binary anew instead of going on from a fork, which matters
    // when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto& c = GetParam();
    // Registration is part of the dying statement, so it happens in the child and leaves the
    // parent's registries empty.
    EXPECT_DEATH(
        {
            if (c.setUp)
                c.setUp();
            c.load();
        },
        HasSubstr(c.message));
}

// The list has one entry and that entry is null, so a check for an empty list alone would not
// catch it.
void nibWithoutViews(const std::string& name) {
    LayoutFactories::registerNib(name, [](void*) -> std::vector<std::shared_ptr<View>> { return {nullptr}; });
}
// The factory is filed under "initial" even when no initial controller is named; an empty function
// is fine then, as the load stops before calling it.
void board(const std::string& name, std::optional<std::string> initial,
           LayoutFactories::ControllerFactory make) {
    LayoutFactories::registerStoryboard(name, {initial, {{"initial", std::move(make)}}});
}

INSTANTIATE_TEST_SUITE_P(
    Messages, LayoutFactoriesFatal,
    ::testing::Values(
        FatalCase{"missing nib for a type",
                  {},
                  [] { LayoutFactories::loadView<CardView>("CardView", nullptr); },
                  "Could not load view with type CardView"},
        FatalCase{"nib of another type",
                  [] {
                      LayoutFactories::registerNib(
                          "CardView",
                          [](void*) -> std::vector<std::shared_ptr<View>> { return {View::create()}; });
                  },
                  [] { LayoutFactories::loadView<CardView>("CardView", nullptr); },
                  "Could not load view with type CardView"},
        FatalCase{"owner nib whose first object is not a view", [] { nibWithoutViews("PopoverView"); },
                  [] {
                      PopoverView owner;
                      LayoutFactories::loadView(owner);
                  },
                  "Could not load view with type PopoverView"},
        FatalCase{"content view missing",
                  {},
                  [] { LayoutFactories::loadContentView("HeroPlayView", nullptr); },
                  "Unable to load content view for 'HeroPlayView' from nib file."},
        FatalCase{"class name without Controller",
                  {},
                  [] { LayoutFactories::forViewController<SettingsScreen>(); },
                  "Cannot retrieve storyboard instance for SettingsScreen. Class name is not of the expected "
                  "format"},
        FatalCase{"no initial controller", [] { board("SettingsView", std::nullopt, {}); },
                  [] { LayoutFactories::forViewController<SettingsViewController>(); },
                  "Initial viewcontroller was not defined in storyboard (SettingsView"},
        FatalCase{
            "initial controller of another type",
            [] { board("SettingsView", "initial", [] { return std::make_shared<OtherViewController>(); }); },
            [] { LayoutFactories::forViewController<SettingsViewController>(); },
            "Was not able to initialise view controller SettingsViewController with a storyboard."},
        FatalCase{"container without the type",
                  [] {
                      board("SettingsView", "initial", [] {
                          return NavigationController::create(std::make_shared<OtherViewController>());
                      });
                  },
                  [] { LayoutFactories::forViewController<SettingsViewController>(true); },
                  "Was not able to find a view controller in storyboard SettingsView for type "
                  "SettingsViewController."}),
    [](const ::testing::TestParamInfo<FatalCase>& info) {
        // Test names may hold only letters, digits and underscores: "missing nib for a type"
        // becomes "missing_nib_for_a_type". The cast is needed because isalnum is undefined for
        // negative char values.
        std::string name;
        for (char ch : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
