/*
 * Renders small sample views through a HostingController and checks the node tree, state, timing
 * and taps that result. The views are plain structs with a name and a body; HostTest loads them,
 * and a test then writes to a shared Filters model or taps a node by its path. Such a write leaves
 * the controller needing a render, which comes when the test pumps the main queue with
 * runUntilIdle, so checks of the new tree follow the pump. Views that depend on time are driven
 * with advance instead of real waiting. The last tests build nodes and localized texts directly,
 * without a controller.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/declarative/HostingController.hpp"
#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"

using namespace platform;
using namespace platform::declarative;

namespace {

class Filters : public ObservableObject {
public:
    // Each Published takes its owner as first argument, so a write to it is announced through the
    // owner's objectWillChange.
    Published<int> count{*this, 0};
    Published<bool> captions{*this, false};
};

// Shows the model's count; keeps a local tap counter.
struct CounterView {
    std::shared_ptr<Filters> model;
    // Shared with the test: the view is moved into the controller, so this vector is how the test
    // learns which counts the renders saw.
    std::shared_ptr<std::vector<int>> seenCounts;
    std::string name() const { return "CounterView"; }
    Node body(Context& context) const {
        // Ties later writes to the model to a new render of this view.
        context.observe(model);
        // The handle finds its value by the name "taps" in storage kept outside this struct; the 0
        // counts only while nothing is stored, so a later render still sees earlier taps.
        auto taps = context.state<int>("taps", 0);
        seenCounts->push_back(model->count.get());
        return VStack({
            Verbatim("count " + std::to_string(model->count.get())),
            Verbatim("taps " + std::to_string(taps.get())),
            Button(LocalizedText::verbatim("Tap"), [taps] { taps.set(taps.get() + 1); }),
            Toggle(LocalizedText::verbatim("Captions"), bind(model, &Filters::captions)),
        });
    }
};

class HostTest : public testing::MainQueueTest {
protected:
    // Loading the view makes the first render happen before this returns, so callers can read the
    // tree without pumping the queue.
    template <DeclarativeView V> std::shared_ptr<HostingController> host(V root) {
        auto controller = HostingController::of(std::move(root));
        controller->loadViewIfNeeded();
        return controller;
    }
    // The reference points into the controller's current tree. A render can replace that tree, so
    // fetch it again after a pump instead of keeping nodes across one.
    const Node& tree(const std::shared_ptr<HostingController>& controller) {
        return *controller->renderedTree();
    }
};

TEST_F(HostTest, PublishedAssignmentRendersAgainWithTheNewValueEqualValuesToo) {
    auto model = std::make_shared<Filters>();
    auto seen = std::make_shared<std::vector<int>>();
    auto controller = host(CounterView{model, seen});
    ASSERT_TRUE(tree(controller).findText("count 0"));

    int willChange = 0;
    std::vector<int> storedAtWillChange;
    // The sink runs inside the assignment, before the new value is stored, so it reads 0 while
    // count is being set to 3.
    auto subscription = model->objectWillChange().sink([&](const Unit&) {
        ++willChange;
        storedAtWillChange.push_back(model->count.get());
    });
    model->count = 3;
    EXPECT_EQ(willChange, 1);
    EXPECT_EQ(storedAtWillChange, std::vector<int>{0}) << "announced before the change";
    runUntilIdle();
    EXPECT_TRUE(tree(controller).findText("count 3"));
    // The first render records 0 and the one after the pump records 3. A render run straight from
    // the announcement would have recorded 0 a second time.
    EXPECT_EQ(*seen, (std::vector<int>{0, 3})) << "no render saw a stale value";

    model->count = 3;
    runUntilIdle();
    // The three renders are the first load, the change to 3 and the second assignment of 3.
    EXPECT_EQ(controller->renderCount(), 3u) << "an equal assignment renders again";
}

TEST_F(HostTest, ViewLocalStateSurvivesRerendersOfTheNode) {
    auto model = std::make_shared<Filters>();
    // The recorded counts are not checked here, but body writes through the pointer, so it must
    // not be null.
    auto controller = host(CounterView{model, std::make_shared<std::vector<int>>()});
    const auto* button = tree(controller).findKind("Button");
    ASSERT_TRUE(controller->tap(button->path));
    // The same node serves both taps because no pump comes between them. The action reads the
    // stored value when it runs, so this tap goes from 1 to 2 although the button was built while
    // the value was 0.
    ASSERT_TRUE(controller->tap(button->path));
    runUntilIdle();
    EXPECT_TRUE(tree(controller).findText("taps 2"));
    model->count = 1;
    runUntilIdle();
    EXPECT_TRUE(tree(controller).findText("taps 2")) << "state kept across a re-render";
    EXPECT_TRUE(tree(controller).findText("count 1"));
}

// Its toggle keyed by its role, its list by what it is; the other modifiers after `keyed`.
struct KeyedFiltersView {
    std::shared_ptr<Filters> model;
    bool keyed = true;
    std::string name() const { return "KeyedFiltersView"; }
    Node body(Context& context) const {
        context.observe(model);
        auto toggle = Toggle(LocalizedText::verbatim("Captions"), bind(model, &Filters::captions));
        if (keyed)
            toggle.keyed("captions");
        toggle.padding(8, Edge::leading);
        auto list = VStack({Verbatim("count " + std::to_string(model->count.get())), std::move(toggle)});
        if (keyed)
            list.keyed("filters");
        return list;
    }
};

// A node's key is the app's name for it, kept on the rendered node through every render; it is
// no identity of the node's (its place is its path, as without a key).
TEST_F(HostTest, AKeyedNodeKeepsItsKeyAndItsPlace) {
    auto model = std::make_shared<Filters>();
    // Both controllers observe one model but have their own trees, so the keyed and the plain tree
    // can be compared node by node.
    auto keyed = host(KeyedFiltersView{model, true});
    auto plain = host(KeyedFiltersView{model, false});
    const auto* toggle = tree(keyed).findKind("Toggle");
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->key, "captions");
    EXPECT_EQ(tree(keyed).findKind("VStack") ? tree(keyed).findKind("VStack")->key : "", "filters");
    EXPECT_EQ(tree(plain).findKind("Toggle")->key, "");
    // Equal paths show that the key takes no part in working out a node's place.
    EXPECT_EQ(toggle->path, tree(plain).findKind("Toggle")->path);
    model->count = 2;
    runUntilIdle();
    ASSERT_TRUE(tree(keyed).findText("count 2"));
    EXPECT_EQ(tree(keyed).findKind("Toggle")->key, "captions") << "kept by the next render";
    // The toggle is looked up anew since a render came in between; the tap flips captions from
    // false to true.
    ASSERT_TRUE(keyed->tap(tree(keyed).findKind("Toggle")->path));
    EXPECT_TRUE(model->captions.get());
}

TEST_F(HostTest, ToggleWritesThePublishedBool) {
    auto model = std::make_shared<Filters>();
    auto controller = host(CounterView{model, std::make_shared<std::vector<int>>()});
    const auto* toggle = tree(controller).findKind("Toggle");
    EXPECT_TRUE(toggle->traits().contains(ui::AccessibilityTraits::button()));
    ASSERT_TRUE(controller->tap(toggle->path));
    EXPECT_TRUE(model->captions.get());
    // The write took effect at once, but the render is still pending because the queue has not
    // been pumped since the tap.
    EXPECT_TRUE(controller->needsRender());
}

// Shows a child while the flag is on; the child keeps state, counts appearances and reports
// its changes.
struct Child {
    int value;
    std::shared_ptr<int> appeared;
    std::shared_ptr<std::vector<int>> changes;
    std::string name() const { return "Child"; }
    // The closures copy the shared pointers instead of reaching through this struct, which the
    // parent builds anew in each render that shows it.
    Node body(Context&) const {
        return Verbatim(std::to_string(value))
            .onAppear([a = appeared] { ++*a; })
            .onChange<int>(value, [c = changes](const int& v) { c->push_back(v); });
    }
};

struct Parent {
    std::shared_ptr<Filters> model;
    std::shared_ptr<int> appeared;
    std::shared_ptr<std::vector<int>> changes;
    std::string name() const { return "Parent"; }
    Node body(Context& context) const {
        context.observe(model);
        std::vector<Node> children;
        // captions serves as a hide switch here: true drops the child and leaves an empty stack.
        if (!model->captions.get()) {
            // Integer division lets several counts share one child value: 5 gives 0, while 25 and
            // 29 both give 2.
            children.push_back(embed(Child{model->count.get() / 10, appeared, changes}));
        }
        return VStack(std::move(children));
    }
};

TEST_F(HostTest, OnAppearRunsOnceWhileShownAndAgainAfterReturning) {
    auto model = std::make_shared<Filters>();
    auto appeared = std::make_shared<int>(0);
    auto controller = host(Parent{model, appeared, std::make_shared<std::vector<int>>()});
    EXPECT_EQ(*appeared, 1);
    // The next two renders keep the child in place, so neither counts as an appearance.
    model->count = 5;
    runUntilIdle();
    model->count = 6;
    runUntilIdle();
    EXPECT_EQ(*appeared, 1);
    model->captions = true;
    // The hidden state has to be rendered before the child returns. Without this pump the next
    // render would find the child still shown and no second appearance would be counted.
    runUntilIdle();
    model->captions = false;
    runUntilIdle();
    EXPECT_EQ(*appeared, 2);
}

TEST_F(HostTest, OnChangeFiresOnlyWhenTheValueDiffersBetweenRenders) {
    auto model = std::make_shared<Filters>();
    auto changes = std::make_shared<std::vector<int>>();
    auto controller = host(Parent{model, std::make_shared<int>(0), changes});
    model->count = 5; // still 0 after dividing
    runUntilIdle();
    EXPECT_TRUE(changes->empty());
    model->count = 25;
    runUntilIdle();
    model->count = 29;
    runUntilIdle();
    // The child's values run 0, 0, 2, 2 for the counts 0, 5, 25 and 29, so the one difference is
    // the step to 2, and the callback receives the new value.
    EXPECT_EQ(*changes, std::vector<int>{2});
}

TEST_F(HostTest, EnvironmentFollowsTheTraitsAndRendersAgain) {
    struct SizeView {
        std::string name() const { return "SizeView"; }
        Node body(Context& context) const {
            // The size class can be unset; that case has its own text, so it cannot pass for
            // compact or regular.
            const auto& size = context.environment().horizontalSizeClass;
            return Verbatim(!size                                          ? "none"
                            : *size == ui::UserInterfaceSizeClass::compact ? "compact"
                                                                           : "regular");
        }
    };
    // The preset must be in force before hosting, because the first render already reads the size
    // class.
    auto environment = ui::tests::scopedEnvironment(ui::EnvironmentPreset::phonePortrait);
    auto controller = host(SizeView{});
    EXPECT_TRUE(tree(controller).findText("compact")) << tree(controller).outline();
    auto renders = controller->renderCount();
    controller->traitCollectionDidChange(std::nullopt);
    runUntilIdle();
    EXPECT_EQ(controller->renderCount(), renders) << "unchanged traits render nothing";

    // This changes the shared environment; the controller takes it up at the trait callback below,
    // and the render comes with the pump.
    ui::Environment::shared()->applyPreset(ui::EnvironmentPreset::tablet);
    controller->traitCollectionDidChange(std::nullopt);
    runUntilIdle();
    EXPECT_TRUE(tree(controller).findText("regular")) << tree(controller).outline();
}

// The classification notice's sequence: line, badge and advice under the clock.
struct Notice {
    bool reduceMotion = false;
    std::string name() const { return "Notice"; }
    Node body(Context& context) const {
        // Each part has its own flag because each has its own times. They start false, so the
        // first render shows none of the parts.
        auto drawLine = context.state("drawLine", false);
        auto showImage = context.state("showImage", false);
        auto showText = context.state("showText", false);
        // The flags drive trim and opacity rather than presence: the nodes stay in the tree while
        // invisible, so a test can find them at any time.
        auto row = HStack({Shape("LineShape").trim(0, drawLine.get() ? 1 : 0).animation("easeInOut", 0.6),
                           VStack({Image("badge").withOpacity(showImage.get() ? 1 : 0).transition("opacity"),
                                   Verbatim("ADVICE").withOpacity(showText.get() ? 1 : 0)},
                                  "leading", 12)},
                          "lastTextBaseline", 12);
        // Copied to a local so that the closure captures a bool. Naming the member inside it would
        // capture this, and the struct need not outlive the render.
        bool reduce = reduceMotion;
        row.onAppear([=] {
            auto main = dispatch::DispatchQueue::main();
            if (reduce) {
                drawLine.set(true);
                showImage.set(true);
                showText.set(true);
                main->asyncAfter(10, [=] {
                    showText.set(false);
                    showImage.set(false);
                    drawLine.set(false);
                });
                return;
            }
            // The line starts at once, the badge follows at 0.6 and the advice at 0.9; they leave
            // in reverse order at 10, 10.3 and 10.6. The delays count from the appearance, not
            // from one another.
            drawLine.set(true);
            main->asyncAfter(0.6, [=] { showImage.set(true); });
            main->asyncAfter(0.9, [=] { showText.set(true); });
            main->asyncAfter(10, [=] { showText.set(false); });
            main->asyncAfter(10.3, [=] { showImage.set(false); });
            main->asyncAfter(10.6, [=] { drawLine.set(false); });
        });
        return VStack({row, Spacer()});
    }
};

struct TimelineCase {
    std::string name;
    bool reduceMotion;
    double time;
    bool line, image, text;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

// HostTest already derives from the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second such base.
class NoticeTimelineTest : public HostTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(NoticeTimelineTest, ShowsWhatIsDueAtTheTime) {
    const auto& c = GetParam();
    auto controller = host(Notice{c.reduceMotion});
    // Lets the writes made on appearance render at time 0, before the clock moves.
    runUntilIdle();
    advance(c.time);
    const auto& root = tree(controller);
    // trim is the first modifier set on the shape, so it sits at the front; its "to" value is 1
    // while the line is drawn and 0 otherwise.
    auto trim = root.findKind("Shape")->modifiers.front().values["to"].asDouble();
    EXPECT_EQ(*trim == 1, c.line);
    EXPECT_EQ(root.findKind("Image")->opacity == 1, c.image);
    EXPECT_EQ(root.findText("ADVICE")->opacity == 1, c.text);
}

// The times sit on the edges: 0.59 is just before the badge and 0.6 exactly on it, which shows
// that a delayed block is due at its time and not after it. 9.99 and 10 do the same for the
// reduced form.
INSTANTIATE_TEST_SUITE_P(Sequence, NoticeTimelineTest,
                         ::testing::Values(TimelineCase{"Start", false, 0, true, false, false},
                                           TimelineCase{"JustBeforeBadge", false, 0.59, true, false, false},
                                           TimelineCase{"Badge", false, 0.6, true, true, false},
                                           TimelineCase{"Advice", false, 0.9, true, true, true},
                                           TimelineCase{"AdviceGoes", false, 10, true, true, false},
                                           TimelineCase{"BadgeGoes", false, 10.3, true, false, false},
                                           TimelineCase{"LineGoes", false, 10.6, false, false, false},
                                           TimelineCase{"ReducedAllAtOnce", true, 0, true, true, true},
                                           TimelineCase{"ReducedStill", true, 9.99, true, true, true},
                                           TimelineCase{"ReducedAllGo", true, 10, false, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(HostTest, DelayedWriteAfterTheNodeLeftChangesNothing) {
    auto model = std::make_shared<Filters>();
    struct Holder {
        std::shared_ptr<Filters> model;
        std::string name() const { return "Holder"; }
        Node body(Context& context) const {
            context.observe(model);
            // Switching to the empty view takes the notice out of the tree while its delayed
            // blocks are still queued.
            if (model->captions.get()) {
                return EmptyView();
            }
            return embed(Notice{});
        }
    };
    auto controller = host(Holder{model});
    runUntilIdle();
    model->captions = true;
    runUntilIdle();
    auto renders = controller->renderCount();
    // Eleven seconds go past the last delay of 10.6, so the five delayed writes have come due; the
    // unchanged render count shows that state of a departed node causes no render.
    advance(11);
    EXPECT_EQ(controller->renderCount(), renders);
    EXPECT_FALSE(tree(controller).findKind("Notice"));
}

// A button style that dims its label while pressed.
struct DimmingStyle : ButtonStyle {
    std::string name() const { return "DimmingStyle"; }
    Node makeBody(Node label, bool isPressed) const { return label.withOpacity(isPressed ? 0.5 : 1); }
};

TEST_F(HostTest, CustomButtonStyleShowsThePressedStateAndTheActionRunsOnRelease) {
    struct Pressable {
        std::shared_ptr<int> actions;
        std::string name() const { return "Pressable"; }
        Node body(Context&) const {
            return Button(LocalizedText::verbatim("Apply"), [a = actions] { ++*a; })
                .buttonStyled(std::make_shared<DimmingStyle>());
        }
    };
    auto actions = std::make_shared<int>(0);
    auto controller = host(Pressable{actions});
    // A copy of the path, not a reference, so it stays usable through the renders that the presses
    // cause.
    auto path = tree(controller).findKind("Button")->path;
    controller->pressDown(path);
    // Checked without pumping the queue: a press renders the new look at once.
    EXPECT_EQ(tree(controller).findText("Apply")->opacity, 0.5);
    EXPECT_TRUE(tree(controller).findKind("Button")->isPressed);
    EXPECT_EQ(*actions, 0);
    controller->release(path);
    EXPECT_EQ(tree(controller).findText("Apply")->opacity, 1);
    EXPECT_EQ(*actions, 1);
    controller->pressDown(path);
    // Passing false ends the press without running the action.
    controller->release(path, false);
    EXPECT_EQ(*actions, 1) << "released outside";
}

// The path handed in is the rendered node's own text, which the press's render replaces.
TEST_F(HostTest, ATapByTheShownNodesOwnPathRunsTheStyledButtonOnce) {
    struct Plain final : ButtonStyle {
        std::string name() const override { return "Plain"; }
        Node makeBody(Node label, bool isPressed) const override { return label.withOpacity(isPressed ? 0.5 : 1); }
    };
    struct Styled {
        std::shared_ptr<int> taps;
        std::string name() const { return "Styled"; }
        Node body(Context&) const {
            auto button = Button(LocalizedText::verbatim("Go"), [t = taps] { ++*t; });
            button.buttonStyled(std::make_shared<Plain>());
            return VStack({std::move(button)});
        }
    };
    auto taps = std::make_shared<int>(0);
    auto controller = host(Styled{taps});
    ASSERT_TRUE(controller->tap(tree(controller).findKind("Button")->path));
    EXPECT_EQ(*taps, 1);
}

TEST_F(HostTest, LinkTapIsRecordedAsAnOpenURL) {
    // The list belongs to the shared application and may hold entries of earlier tests, so the
    // test compares with the size before.
    auto before = ui::Application::shared()->openedExternalURLs().size();
    auto link = Link(LocalizedText::verbatim("Privacy"), *Url::parse("https://example.test/privacy"));
    EXPECT_TRUE(link.traits().contains(ui::AccessibilityTraits::link()));
    EXPECT_TRUE(link.tap());
    ASSERT_EQ(ui::Application::shared()->openedExternalURLs().size(), before + 1);
    EXPECT_EQ(ui::Application::shared()->openedExternalURLs().back().url.absoluteString(),
              "https://example.test/privacy");
}

// A control of the app's own kind (a rating's star) takes a tap through its action; a node
// with none takes none.
TEST_F(HostTest, ANodeOfAnotherKindWithAnActionTakesATap) {
    struct Stars {
        std::shared_ptr<int> picked;
        std::string name() const { return "Stars"; }
        Node body(Context&) const {
            // Built by hand rather than by a factory function: a kind, a text child and an action
            // are enough to take a tap.
            Node star;
            star.kind = "RatingStar";
            star.children.push_back(Verbatim("4 stars"));
            star.action = [p = picked] { *p = 4; };
            return VStack({Verbatim("Rate it"), std::move(star)});
        }
    };
    auto picked = std::make_shared<int>(0);
    auto controller = host(Stars{picked});
    // The text node has no action, so the tap finds nothing to run and reports false.
    EXPECT_FALSE(controller->tap(tree(controller).findText("Rate it")->path));
    ASSERT_TRUE(controller->tap(tree(controller).findKind("RatingStar")->path));
    EXPECT_EQ(*picked, 4);
}

// A styled label view inside a control: what the control reads and what a tap does come
// through the label node.
struct StyledLabel {
    std::string text;
    std::string name() const { return "StyledLabel"; }
    Node body(Context&) const { return Verbatim(text).font("bodyLarge"); }
};

struct LabelledControls {
    std::shared_ptr<Filters> model;
    std::string name() const { return "LabelledControls"; }
    Node body(Context& context) const {
        context.observe(model);
        return VStack({Toggle(embed(StyledLabel{"Captions"}), bind(model, &Filters::captions)), Divider(),
                       Link(embed(StyledLabel{"Help"}), *Url::parse("https://example.test/help"))},
                      "center", 0);
    }
};

TEST_F(HostTest, ToggleAndLinkTakeALabelViewAndADividerSitsBetween) {
    auto model = std::make_shared<Filters>();
    auto controller = host(LabelledControls{model});
    // The root stands for the hosted view; its first child is the stack that body returned.
    const auto& stack = tree(controller).children.at(0);
    ASSERT_EQ(stack.children.size(), 3u);
    const auto& toggle = stack.children[0];
    EXPECT_EQ(toggle.kind, "Toggle");
    EXPECT_EQ(toggle.texts(), std::vector<std::string>{"Captions"});
    ASSERT_TRUE(toggle.findText("Captions"));
    EXPECT_EQ(toggle.findText("Captions")->styleName, std::optional<std::string>("bodyLarge"));
    EXPECT_EQ(stack.children[1].kind, "Divider");
    EXPECT_TRUE(stack.children[1].children.empty());
    const auto& link = stack.children[2];
    EXPECT_EQ(link.kind, "Link");
    EXPECT_EQ(link.texts(), std::vector<std::string>{"Help"});

    ASSERT_TRUE(controller->tap(toggle.path));
    EXPECT_TRUE(model->captions.get());
    runUntilIdle();
    // Looked up through the controller again, since a render has run since stack and toggle were
    // taken from the tree. isOn is the binding, so it reads the model.
    EXPECT_TRUE(tree(controller).children.at(0).children[0].isOn.get());

    auto before = ui::Application::shared()->openedExternalURLs().size();
    ASSERT_TRUE(controller->tap(tree(controller).children.at(0).children[2].path));
    ASSERT_EQ(ui::Application::shared()->openedExternalURLs().size(), before + 1);
    EXPECT_EQ(ui::Application::shared()->openedExternalURLs().back().url.absoluteString(),
              "https://example.test/help");
    // A divider takes no tap.
    EXPECT_FALSE(controller->tap(tree(controller).children.at(0).children[1].path));
}

TEST(NodeTest, AccessibilityAndLookModifiersAreReadable) {
    auto node = Verbatim("Closed Captions")
                    .font("bodyBold")
                    .foregroundColor(ui::Color::fromHex(0x2EBDBA), "primary")
                    .withOpacity(0.6)
                    .accessibilityLabelText({"%@, %lld of %lld", {std::string("Closed Captions"), 1LL, 2LL}})
                    .accessibilityHintText(LocalizedText::verbatim("Double tap"))
                    .accessibilityAddTraits(ui::AccessibilityTraits::header())
                    .accessibilityRemoveTraits(ui::AccessibilityTraits::staticText())
                    .accessibilitySortPriority(2);
    EXPECT_EQ(node.kind, "Text");
    EXPECT_EQ(node.styleName, "bodyBold");
    EXPECT_EQ(node.colorToken, "primary");
    EXPECT_EQ(node.opacity, 0.6);
    // The arguments fill the placeholders in order: the string first, then 1 and 2.
    EXPECT_EQ(node.accessibilityLabel, "Closed Captions, 1 of 2");
    EXPECT_EQ(node.accessibilityHint, "Double tap");
    EXPECT_EQ(node.traits(), ui::AccessibilityTraits::header());
    EXPECT_EQ(node.sortPriority, 2);
    // Font, colour and opacity are recorded as modifiers; the five accessibility calls set other
    // fields of the node and add no entry.
    ASSERT_EQ(node.modifiers.size(), 3u);
    EXPECT_EQ(node.modifiers[0].name, "font");
    EXPECT_EQ(node.modifiers[2].name, "opacity");

    auto group =
        HStack({Image("tick").accessibilityRemoveTraits(ui::AccessibilityTraits::image()), Verbatim("On")})
            .accessibilityElement(AccessibilityChildBehavior::combine);
    EXPECT_EQ(group.childBehavior, AccessibilityChildBehavior::combine);
    EXPECT_EQ(group.texts(), std::vector<std::string>{"On"});
    // Nothing is left after removing the image trait, so an image starts with no other trait.
    EXPECT_TRUE(group.findKind("Image")->traits().isEmpty());
    EXPECT_TRUE(Verbatim("x").accessibilityHiddenFlag().accessibilityHidden);
}

struct LocalizedCase {
    std::string name;
    LocalizedText text;
    std::string expected;
};
void PrintTo(const LocalizedCase& c, std::ostream* os) {
    *os << c.name;
}

class LocalizedTextTest : public ::testing::TestWithParam<LocalizedCase> {};

TEST_P(LocalizedTextTest, Resolves) {
    EXPECT_EQ(GetParam().text.resolved(), GetParam().expected);
}

// A placeholder without an argument, or with one of another kind, stays as written: "%@ and %@"
// with one argument gives "one and %@", and "%lld" with a string stays "%lld". A doubled percent
// sign becomes a single one, while verbatim text skips formatting altogether.
INSTANTIATE_TEST_SUITE_P(
    Keys, LocalizedTextTest,
    ::testing::Values(
        LocalizedCase{"UnknownKeyFallsBackToTheKey", {"media.option.title", {}}, "media.option.title"},
        LocalizedCase{"TextAndIntegers", {"%@ %lld of %lld", {std::string("Off"), 2LL, 3LL}}, "Off 2 of 3"},
        LocalizedCase{"MissingArgumentStays", {"%@ and %@", {std::string("one")}}, "one and %@"},
        LocalizedCase{"WrongKindStays", {"%lld", {std::string("one")}}, "%lld"},
        LocalizedCase{"Percent", {"100%%", {}}, "100%"},
        LocalizedCase{"VerbatimIsNotFormatted", LocalizedText::verbatim("%@"), "%@"}),
    [](const auto& info) { return info.param.name; });

} // namespace
