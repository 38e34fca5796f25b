/*
 * Checks the accessibility layer through its public calls: trait sets and their text form, the bus
 * that logs posted notifications, elements with container-relative frames, and custom actions. The
 * trait cases form a table run by one parameterized body, while the bus and element tests share a
 * fixture built on UiTest, where advance moves a manual clock. The bus is reached through
 * shared(), and the size check on its posts holds only if it is empty when that test starts.
 */
#include "platform/ui/AccessibilityBus.hpp"

#include <gtest/gtest.h>

#include "platform/ui/AccessibilityElement.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace {

using namespace platform::ui;
using T = AccessibilityTraits;

class UiAccessibilityTest : public platform::ui::tests::UiTest {};

struct TraitsCase {
    std::string name;
    T start;
    // Edits the set in place. The test hands it a copy of start, so the row in the table stays as
    // written.
    std::function<void(T&)> change;
    T expected;
    std::string described;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TraitsCase; failures then show the case name instead of raw bytes.
void PrintTo(const TraitsCase& c, std::ostream* os) {
    *os << c.name;
}

class TraitsTest : public ::testing::TestWithParam<TraitsCase> {};

TEST_P(TraitsTest, AddAndRemove) {
    const auto& c = GetParam();
    T traits = c.start;
    c.change(traits);
    EXPECT_EQ(traits, c.expected);
    // The text form is checked beside the bits: names are joined with a bar, and an empty set
    // reads "none".
    EXPECT_EQ(describe(traits), c.described);
}

// The last row removes two traits in one call: button, notEnabled and image, less button and
// image, leaves notEnabled. The closing lambda turns each name into a test name, so names must be
// unique and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TraitsTest,
    ::testing::Values(
        TraitsCase{"addToNone", T::none(), [](T& t) { t.insert(T::button()); }, T::button(), "button"},
        TraitsCase{"addKeepsOthers", T::button(), [](T& t) { t.insert(T::selected()); },
                   T::button() | T::selected(), "button|selected"},
        TraitsCase{"addTwiceIsOnce", T::header(), [](T& t) { t.insert(T::header()); }, T::header(), "header"},
        TraitsCase{"removeOne", T::button() | T::selected(), [](T& t) { t.remove(T::selected()); },
                   T::button(), "button"},
        TraitsCase{"removeAbsentChangesNothing", T::staticText(), [](T& t) { t.remove(T::button()); },
                   T::staticText(), "staticText"},
        TraitsCase{"removeLastGivesNone", T::link(), [](T& t) { t.remove(T::link()); }, T::none(), "none"},
        TraitsCase{"removeASetRemovesEach", T::button() | T::notEnabled() | T::image(),
                   [](T& t) { t.remove(T::button() | T::image()); }, T::notEnabled(), "notEnabled"}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiAccessibilityTest, TheBusRecordsPostsWithTheirArgumentsAndClockTimes) {
    auto& bus = AccessibilityBus::shared();
    auto heading = View::create();
    // Times are compared as offsets from this reading, so the test does not depend on where the
    // manual clock starts.
    const double t0 = ::testing::MainQueuePump::manualClock()->monotonicNow();
    bus.announce("Added to My List");
    advance(1.5);
    // The second argument comes back as queuesBehindSpeech; the first call leaves it out and reads
    // back false.
    bus.announce("Loading", true);
    bus.post(AccessibilityNotification::screenChanged, heading);
    advance(0.5);
    bus.post(AccessibilityNotification::layoutChanged);
    bus.post(AccessibilityNotification::layoutChanged, std::string("Two results"));
    const auto& p = bus.posts();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].text, "Added to My List");
    EXPECT_FALSE(p[0].queuesBehindSpeech);
    EXPECT_EQ(p[0].time, t0);
    EXPECT_TRUE(p[1].queuesBehindSpeech);
    EXPECT_EQ(p[1].time, t0 + 1.5);
    EXPECT_EQ(p[2].notification, AccessibilityNotification::screenChanged);
    // The post refers to its element weakly, so lock() gives the view here because heading is
    // still held by the test.
    EXPECT_EQ(p[2].element.lock(), heading);
    // 1.5 and then 0.5 seconds have passed, hence t0 + 2.
    EXPECT_EQ(p[3].time, t0 + 2);
    EXPECT_FALSE(p[3].hadElement);
    EXPECT_EQ(p[4].text, "Two results");
    // "Two results" is missing here although it is a post with text: it went out with
    // layoutChanged, not through announce.
    EXPECT_EQ(bus.announcements(), (std::vector<std::string>{"Added to My List", "Loading"}));
    EXPECT_EQ(bus.posts(AccessibilityNotification::layoutChanged).size(), 2u);
    // The two later layoutChanged posts named no element, and they leave the focus where
    // screenChanged put it.
    EXPECT_EQ(bus.focusedElement(), heading);
    // A fresh environment starts empty.
    useEnvironment();
    // shared() is asked again because bus and p were obtained before the environment was replaced.
    EXPECT_TRUE(AccessibilityBus::shared().posts().empty());
}

TEST_F(UiAccessibilityTest, ElementsDefaultByKindAndGettersCanBeOverridden) {
    auto view = View::create();
    EXPECT_FALSE(view->isAccessibilityElement());
    view->setIsAccessibilityElement(true);
    EXPECT_TRUE(view->isAccessibilityElement());
    auto element = AccessibilityElement::create(view);
    EXPECT_TRUE(element->isAccessibilityElement());
    EXPECT_EQ(element->accessibilityContainer(), view);

    // Overriding the getter wins over the stored value: the label set to "ignored" below is not
    // returned, and tag 3 gives "Episode 3".
    struct Computed : View {
        std::optional<std::string> accessibilityLabel() const override {
            return "Episode " + std::to_string(tag());
        }
        // The comma expression counts the call first and then yields true as the answer.
        bool accessibilityActivate() override { return ++activations, true; }
        int activations = 0;
    };
    auto computed = std::make_shared<Computed>();
    computed->setTag(3);
    computed->setAccessibilityLabel("ignored");
    EXPECT_EQ(computed->accessibilityLabel(), "Episode 3");
    // Calling through a base pointer proves that activation is dispatched virtually to the
    // override.
    std::shared_ptr<AccessibilityElement> asElement = computed;
    EXPECT_TRUE(asElement->accessibilityActivate());
    EXPECT_EQ(computed->activations, 1);

    view->setAccessibilityElements(std::vector<std::shared_ptr<AccessibilityElement>>{computed, element});
    // ASSERT rather than EXPECT, since the next line dereferences the list and must not run when
    // it is absent.
    ASSERT_TRUE(view->accessibilityElements());
    EXPECT_EQ(view->accessibilityElements()->at(0), computed);
}

// The element key is the app's name for what an element is: kept as given, beside the
// identifier, which it leaves alone (and which leaves it alone), on views and stand-alone
// elements alike; an empty key is none.
TEST_F(UiAccessibilityTest, TheElementKeyIsKeptBesideTheIdentifier) {
    auto view = View::create();
    EXPECT_EQ(view->elementKey(), "");
    view->setAccessibilityIdentifier("searchButton");
    view->setElementKey("watch");
    EXPECT_EQ(view->elementKey(), "watch");
    EXPECT_EQ(view->accessibilityIdentifier(), "searchButton");
    view->setAccessibilityIdentifier(std::nullopt);
    EXPECT_EQ(view->elementKey(), "watch");
    view->setElementKey("");
    EXPECT_EQ(view->elementKey(), "");
    // The two are cleared differently: the identifier goes back to absent, the key to an empty
    // string.
    EXPECT_EQ(view->accessibilityIdentifier(), std::nullopt);
    auto element = AccessibilityElement::create(view);
    EXPECT_EQ(element->elementKey(), "");
    element->setElementKey("more-info");
    EXPECT_EQ(element->elementKey(), "more-info");
    // The element was created with this view as its container, yet setting its key does not reach
    // the view.
    EXPECT_EQ(view->elementKey(), "");
}

TEST_F(UiAccessibilityTest, AnElementsFrameInContainerSpaceFollowsItsContainer) {
    auto root = View::create(Rect{0, 0, 400, 800});
    auto container = View::create(Rect{10, 100, 300, 200});
    root->addSubview(container);
    struct Adjustable : AccessibilityElement {
        using AccessibilityElement::AccessibilityElement;
        void accessibilityIncrement() override { ++steps; }
        void accessibilityDecrement() override { --steps; }
        int steps = 0;
    };
    // make_shared can pass the container because the using-declaration above inherits the base
    // constructors.
    auto element = std::make_shared<Adjustable>(container);
    EXPECT_EQ(element->accessibilityContainer(), container);
    EXPECT_FALSE(element->accessibilityFrameInContainerSpace());
    element->setAccessibilityFrame(Rect{1, 2, 3, 4});
    EXPECT_EQ(element->accessibilityFrame(), (Rect{1, 2, 3, 4})) << "without a container-space frame: as set";
    element->setAccessibilityFrameInContainerSpace(Rect{5, 20, 50, 40});
    // The container's origin is added and the size kept: 5 + 10 = 15 and 20 + 100 = 120.
    EXPECT_EQ(element->accessibilityFrame(), (Rect{15, 120, 50, 40}));
    // Moving the container without touching the element changes the answer to 5 + 30 = 35 and 20 +
    // 300 = 320, so the frame is worked out when read and not stored when set.
    container->setFrame(Rect{30, 300, 300, 200});
    EXPECT_EQ(element->accessibilityFrame(), (Rect{35, 320, 50, 40})) << "as the container is laid out now";
    element->accessibilityIncrement();
    element->accessibilityIncrement();
    element->accessibilityDecrement();
    EXPECT_EQ(element->steps, 1);
    auto loose = AccessibilityElement::create();
    loose->setAccessibilityFrameInContainerSpace(Rect{5, 6, 7, 8});
    EXPECT_EQ(loose->accessibilityFrame(), (Rect{5, 6, 7, 8})) << "no container view: the rectangle itself";
}

TEST_F(UiAccessibilityTest, CustomActionsAnswerTheirHandlerAndAReleasedTargetAnswersNo) {
    struct Target {
        int calls = 0;
        bool handle(AccessibilityCustomAction& a) {
            ++calls;
            // A missing or non-boolean "ok" counts as false, so a true answer also shows that the
            // user info reached the handler.
            return a.userInfo()["ok"].asBool().value_or(false);
        }
    };
    auto target = std::make_shared<Target>();
    auto byTarget = AccessibilityCustomAction::create("Remove", target, &Target::handle);
    byTarget->setUserInfo(platform::AnyMap{{"ok", true}});
    EXPECT_TRUE(byTarget->hasTarget());
    EXPECT_TRUE(byTarget->perform());
    // Drops the test's own reference. The action must not keep its target alive, or the next
    // perform would still answer true.
    target.reset();
    EXPECT_FALSE(byTarget->perform());

    auto byBlock =
        AccessibilityCustomAction::create("Play", [](AccessibilityCustomAction&) { return false; });
    EXPECT_FALSE(byBlock->hasTarget());
    // The handler's own false is passed through, so false alone does not tell a refusal from a
    // released target.
    EXPECT_FALSE(byBlock->perform());
    EXPECT_EQ(byBlock->name(), "Play");
}

} // namespace

TEST(AccessibilityTraitsDescription, BitsWithoutANameShowInHex) {
    // The literal has to be 1ull: shifting a 32-bit int by 40 is undefined. Bit 40 is 16 to the
    // tenth, a 1 followed by ten hex zeros.
    EXPECT_EQ(describe(platform::ui::AccessibilityTraits{1ull << 40}), "0x10000000000");
    // Bit 0 has the name button and comes first; the bit left over follows in hex.
    EXPECT_EQ(describe(platform::ui::AccessibilityTraits{(1ull << 40) | 1u}), "button|0x10000000000");
}
