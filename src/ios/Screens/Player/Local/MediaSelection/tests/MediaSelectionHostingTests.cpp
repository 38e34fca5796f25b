/*
 * Tests the whole picker as its hosting controller renders it, from view model to node tree and
 * back. PickerTest::open() builds a model, hosts it and records the model's user actions; the
 * tests then read the tree, tap buttons by their path, or replace the model's sections. Model and
 * trait changes show up in the tree after runUntilIdle(), so each such change is followed by it
 * before the tree is read. The environment is chosen before open() where the arrangement matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/reactive/Cancellable.hpp"
#include "platform/ui/VisualEffectView.hpp"
#include "platform/ui/Window.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelection.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/MediaSelectionUIHostingController.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/tests/DeclarativeTestSupport.hpp"
#include "src/ios/Screens/Player/Local/MediaSelection/tests/PickerFixtures.hpp"

namespace tovix::tests {
namespace {

using namespace platform::declarative;
using platform::ui::EnvironmentPreset;
using platform::ui::UserInterfaceSizeClass;
using UserAction = MediaSelectionViewModel::UserAction;

constexpr double infinity = std::numeric_limits<double>::infinity();

class PickerTest : public DeclarativeTest {
protected:
    // Call usePreset() first if the first render depends on it. The model is kept here as well as
    // in the controller, so that a test can play the owner and replace its sections.
    void open(MediaSelectionSections sections) {
        model = MediaSelectionViewModel::create(std::move(sections));
        controller = MediaSelectionUIHostingController::create(model);
        // The sink receives the stored action on subscription, so `actions` starts with normal()
        // and the first tap is at index 1.
        subscription =
            model->userAction.publisher().sink([this](const UserAction& a) { actions.push_back(a); });
    }
    // Reads the tree anew at each call, so the helpers built on it see the latest render. Needs
    // open() first, as the controller is null until then.
    const Node& root() const { return *controller->renderedTree(); }
    // The scroll view the root lays out.
    const Node& scroll() const {
        const auto* node = root().findKind("ScrollView");
        EXPECT_TRUE(node) << root().outline();
        return *node;
    }
    // The scroll view's first child is the stack that holds the close button and the sections; its
    // kind tells which arrangement was chosen.
    const Node& arrangement() const { return scroll().children.at(0); }
    std::vector<const Node*> ofKind(const std::string& kind) const {
        return root().findAll([&](const Node& node) { return node.kind == kind; });
    }

    PickerTracks tracks;
    std::shared_ptr<MediaSelectionViewModel> model;
    std::shared_ptr<MediaSelectionUIHostingController> controller;
    platform::reactive::AnyCancellable subscription;
    std::vector<UserAction> actions;
};

TEST_F(PickerTest, CompactWidthStacksCloseButtonThenSections) {
    usePreset(EnvironmentPreset::phonePortrait);
    open(tracks.sections());
    // The scroll view's own settings are its first record, so they are read by position and not by
    // name.
    EXPECT_EQ(scroll().modifiers.at(0).values["axes"].asString(), "vertical");
    EXPECT_EQ(scroll().modifiers.at(0).values["showsIndicators"].asBool(), true);
    const auto& stack = arrangement();
    EXPECT_EQ(stack.kind, "VStack");
    EXPECT_EQ(modifier(stack, "layout")->values["alignment"].asString(), "leading");
    EXPECT_EQ(number(stack, "layout", "spacing"), 20);
    // The close button and the two sections.
    ASSERT_EQ(stack.children.size(), 3u);
    EXPECT_EQ(stack.children[0].kind, "CloseButton");
    EXPECT_EQ(padding(stack.children[0], Edge::leading), 4);
    std::vector<std::string> titles;
    // Starts at 1 to pass over the close button.
    for (std::size_t i = 1; i < stack.children.size(); ++i) {
        const auto& section = stack.children[i];
        EXPECT_EQ(section.kind, "MediaSelectionSection");
        EXPECT_EQ(padding(section, Edge::bottom), 64);
        EXPECT_EQ(padding(section, Edge::leading), 20);
        EXPECT_EQ(padding(section, Edge::trailing), 20);
        EXPECT_EQ(section.sortPriority, 0) << "layout order is reading order";
        // The section's title is the first text in it, before those of its entries.
        titles.push_back(section.texts().at(0));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Audio", "Captions"}));
}

// One wide arrangement: the environment, how many sections to show and the sort priorities
// expected from left to right. The name becomes part of the test's name, so googletest wants it
// unique and free of spaces and punctuation.
struct WideCase {
    std::string name;
    std::optional<EnvironmentPreset> preset; // none: no size class
    std::size_t sections;
    std::vector<double> priorities; // close button first
};
// Makes googletest print the case's name in place of its raw bytes.
void PrintTo(const WideCase& c, std::ostream* os) {
    *os << c.name;
}

class WidePickerTest : public PickerTest, public ::testing::WithParamInterface<WideCase> {};

TEST_P(WidePickerTest, RowsSectionsAfterTheCloseButtonReadInOrder) {
    const auto& c = GetParam();
    if (c.preset) {
        usePreset(*c.preset);
    } else {
        // Takes the tablet's metrics and clears just the horizontal size class, so the case shows
        // that an unspecified class gets the row like a regular one, with nothing else changed.
        auto metrics = platform::ui::EnvironmentMetrics::of(EnvironmentPreset::tablet);
        metrics.horizontalSizeClass = UserInterfaceSizeClass::unspecified;
        platform::ui::Environment::shared()->apply(metrics);
    }
    auto all = tracks.sections();
    // Keeps the first `sections` entries of the full list, so the count must not exceed the two
    // that the fixture builds.
    open(MediaSelectionSections(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.sections)));
    const auto& row = arrangement();
    EXPECT_EQ(row.kind, "HStack");
    EXPECT_EQ(modifier(row, "layout")->values["alignment"].asString(), "top");
    EXPECT_EQ(number(row, "layout", "spacing"), 0);
    std::vector<double> priorities;
    for (const auto& child : row.children) {
        priorities.push_back(child.sortPriority);
    }
    // Priorities fall from left to right and end at 1, so the close button's equals the number of
    // children: 3, 2, 1 with two sections and 1 when it stands alone. The higher value is read
    // first.
    EXPECT_EQ(priorities, c.priorities);
    const auto& close = row.children.at(0);
    EXPECT_EQ(close.kind, "CloseButton");
    EXPECT_EQ(padding(close, Edge::trailing), 56);
    EXPECT_EQ(padding(close, Edge::leading), 40);
    EXPECT_EQ(padding(close, Edge::top), 24);
    // The sections have no leading padding and the row no spacing, so the gap after the close
    // button is its own trailing 56.
    for (std::size_t i = 1; i < row.children.size(); ++i) {
        EXPECT_EQ(padding(row.children[i], Edge::top), 40);
        EXPECT_EQ(padding(row.children[i], Edge::leading), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arrangements, WidePickerTest,
    ::testing::Values(WideCase{"RegularAudioAndCaptions", EnvironmentPreset::tablet, 2, {3, 2, 1}},
                      WideCase{"NoSizeClass", std::nullopt, 2, {3, 2, 1}},
                      WideCase{"RegularOneSection", EnvironmentPreset::tablet, 1, {2, 1}},
                      WideCase{"RegularNoSections", EnvironmentPreset::tablet, 0, {1}}),
    [](const auto& info) { return info.param.name; });

// The safe-area modifier must sit on the backdrop and its shade but not on the content, or the
// close button could end up under a system bar.
TEST_F(PickerTest, OnlyTheBackdropReachesUnderTheSafeAreas) {
    open(tracks.sections());
    const auto& content = scroll();
    EXPECT_FALSE(modifier(content, "ignoresSafeArea"));
    // Unbounded limits let the content grow to all the space offered; the topLeading alignment
    // then keeps a small picker in the corner and not in the middle.
    EXPECT_EQ(number(content, "frameLimits", "maxWidth"), infinity);
    EXPECT_EQ(number(content, "frameLimits", "maxHeight"), infinity);
    EXPECT_EQ(modifier(content, "frameLimits")->values["alignment"].asString(), "topLeading");
    ASSERT_TRUE(content.backgroundNode);
    const auto& backdrop = *content.backgroundNode;
    EXPECT_TRUE(modifier(backdrop, "ignoresSafeArea"));
    ASSERT_EQ(backdrop.children.size(), 2u);
    // Children are listed from back to front, so the black layer at index 0 lies behind the blur
    // at index 1.
    const auto& shade = backdrop.children[0];
    EXPECT_EQ(shade.kind, "Color");
    EXPECT_EQ(shade.color, platform::ui::Color::black());
    EXPECT_EQ(shade.opacity, 0.9);
    EXPECT_TRUE(modifier(shade, "ignoresSafeArea"));
    const auto& blur = backdrop.children[1];
    EXPECT_EQ(blur.kind, "VisualEffectView") << "in front of the black layer";
    // Looks at the real toolkit view behind the node, which proves that the effect was handed over
    // at the update and not merely stored in the view value.
    auto effectView = std::dynamic_pointer_cast<platform::ui::VisualEffectView>(blur.bridgedView);
    ASSERT_TRUE(effectView);
    EXPECT_EQ(effectView->effect(), platform::ui::VisualEffect::blur(platform::ui::BlurEffectStyle::dark));
}

TEST_F(PickerTest, NoSectionsShowTheCloseButtonAloneAndItStillCloses) {
    usePreset(EnvironmentPreset::phonePortrait);
    open({});
    ASSERT_EQ(arrangement().children.size(), 1u);
    ASSERT_EQ(ofKind("Button").size(), 1u);
    ASSERT_TRUE(controller->tap(ofKind("Button")[0]->path));
    // normal() comes from the subscription in open(), requestToClose() from the tap.
    EXPECT_EQ(actions, (std::vector{UserAction::normal(), UserAction::requestToClose()}));
}

TEST_F(PickerTest, TapsReachTheModelAndRebuiltSectionsMoveTheTicks) {
    usePreset(EnvironmentPreset::phonePortrait);
    // The arguments are the selected audio and caption entries, counted from 0, with -1 for Off:
    // (0, -1) ticks Main and Off, and (1, 1) further down ticks Audio described and Français.
    open(tracks.sections(0, -1));
    auto ticked = [this] {
        std::vector<std::string> out;
        for (const auto* button : ofKind("Button")) {
            // A ticked entry has both an image and a styled text. The close button has an image
            // but no text, and an unticked entry has a text but no image, so neither is counted.
            if (button->findKind("Image") && button->findKind("PlumeText")) {
                out.push_back(button->texts().at(0));
            }
        }
        return out;
    };
    EXPECT_EQ(ticked(), (std::vector<std::string>{"Main", "Off"}));
    auto buttons = ofKind("Button"); // close, Main, Audio described, Off, English, Français
    ASSERT_EQ(buttons.size(), 6u);
    // Index 5 is Français, the last caption entry, so the action expected below carries the French
    // option and its group.
    ASSERT_TRUE(controller->tap(buttons[5]->path));
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1], UserAction::didSelectAVMediaSelectionOption(
                              MediaSelectionButtonViewModel::State::normal(tracks.french, tracks.legible)));
    runUntilIdle();
    EXPECT_TRUE(controller->renderedTree()) << "a choice does not close the picker";

    model->sections = tracks.sections(1, 1); // the owner's refresh
    runUntilIdle();
    // The ticks follow the rebuilt sections; the tap on Français had not moved them by itself.
    EXPECT_EQ(ticked(), (std::vector<std::string>{"Audio described", "Français"}));
}

TEST_F(PickerTest, ASizeClassChangeSwitchesArrangementAtTheNextRender) {
    // The split view starts out with the compact arrangement, so the change to the full tablet has
    // something to switch.
    usePreset(EnvironmentPreset::tabletSplitView);
    open(tracks.sections());
    EXPECT_EQ(arrangement().kind, "VStack");
    platform::ui::Environment::shared()->applyPreset(EnvironmentPreset::tablet);
    // Reports the change by hand, since applying a preset to the environment does not go through
    // the controller here. It schedules a render that runs with the main queue.
    controller->traitCollectionDidChange(std::nullopt);
    EXPECT_EQ(arrangement().kind, "VStack") << "not before the render";
    runUntilIdle();
    EXPECT_EQ(arrangement().kind, "HStack");
}

TEST_F(PickerTest, TheRootKeepsTheModelItWasFirstRenderedWith) {
    open(tracks.sections());
    auto other = MediaSelectionViewModel::create({});
    controller->setRoot(MediaSelection{other});
    EXPECT_EQ(ofKind("MediaSelectionSection").size(), 2u) << "a new view value does not replace the model";
    // The other model gets sections before the first one is emptied. Had the root moved over to
    // it, two sections would still show at the end; an empty tree proves that it still follows the
    // first.
    other->sections = tracks.sections();
    runUntilIdle();
    model->sections = {};
    runUntilIdle();
    EXPECT_TRUE(ofKind("MediaSelectionSection").empty());
}

TEST_F(PickerTest, TheHostingControllerIsClearAndPresentsOverFullScreen) {
    open(tracks.sections());
    EXPECT_EQ(controller->viewModel(), model);
    ASSERT_TRUE(controller->isViewLoaded());
    EXPECT_EQ(controller->view()->backgroundColor(), platform::ui::Color::clear());
    EXPECT_EQ(controller->modalPresentationStyle, platform::ui::ModalPresentationStyle::overFullScreen);
    EXPECT_EQ(controller->modalTransitionStyle, platform::ui::ModalTransitionStyle::coverVertical);
    EXPECT_EQ(root().kind, "MediaSelection");

    auto window = platform::ui::Window::create();
    auto player = platform::ui::ViewController::create();
    window->setRootViewController(player);
    window->makeKeyAndVisible();
    // Presented with animation, so the queue must run and the manual clock move on before the end
    // state is checked.
    player->present(controller, true);
    runUntilIdle();
    advance(1);
    EXPECT_EQ(player->presentedViewController(), controller);
    // A full-screen style that removes the presenter would leave its view without a window; this
    // one keeps the player visible behind the clear background.
    EXPECT_TRUE(player->view()->window()) << "the player stays in place underneath";
}

using PickerDeathTest = PickerTest;

TEST_F(PickerDeathTest, ArchivesAndInheritedInitialisersStop) {
    // This style starts the test program afresh for each death check instead of just forking it,
    // which suits a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Expected messages are regular expressions, hence the escaped parentheses.
    EXPECT_DEATH(MediaSelectionUIHostingController::create(platform::ui::Coder{}),
                 "init\\(coder:\\) has not been implemented");
    EXPECT_DEATH(MediaSelectionUIHostingController::create(
                     View::box(MediaSelection{MediaSelectionViewModel::create({})})),
                 "Use of unimplemented initializer 'init\\(rootView:\\)' for class "
                 "'MediaSelectionUIHostingController'");
    EXPECT_DEATH(MediaSelectionUIHostingController::create(platform::ui::Coder{}, nullptr),
                 "unimplemented initializer 'init\\(coder:rootView:\\)'");
    // The factory taken over from the base class must stop too, or it would make a picker
    // controller without going through the model.
    EXPECT_DEATH(MediaSelectionUIHostingController::of(MediaSelection{MediaSelectionViewModel::create({})}),
                 "unimplemented initializer 'init\\(rootView:\\)'");
}

} // namespace
} // namespace tovix::tests
