/*
 * Plays taps, pans, swipes and presses on views in a window, and checks what the keyboard posts as
 * focus moves between views. A recognizer is attached to a view, a call such as tap() performs the
 * gesture, and the outcome is read from the return value, the action's calls, the delegate's
 * record and the state afterwards. The keyboard tests reuse the same window, give the shared
 * Environment a notification center of their own and compare the posted names in order.
 */
#include "platform/ui/GestureRecognizer.hpp"

#include <gtest/gtest.h>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Keyboard.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/ViewRecords.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace {

using namespace platform::ui;
using platform::notifications::Notification;
using platform::notifications::NotificationCenter;
using State = GestureRecognizerState;
using Strings = std::vector<std::string>;

// The view sits at (10, 100) in the window, so a point in it lies 10 further right and 100 further
// down in window coordinates. Its size puts its centre at (100, 25). The expected points below are
// built on these numbers.
class UiGestureTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = Window::create();
        view = View::create(Rect{10, 100, 200, 50});
        window->addSubview(view);
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<View> view;
};

// A delegate with one switch for accepting the touch and one for letting the gesture begin. The
// touch is recorded before the answer is given, so a refused touch is recorded as well.
class Gate : public GestureRecognizerDelegate {
public:
    bool receive = true, begin = true;
    std::vector<Point> touches;
    bool shouldReceive(GestureRecognizer&, const Touch& touch) override {
        touches.push_back(touch.locationInWindow);
        return receive;
    }
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
};

// The setup runs once the delegate is set and the recognizer is attached, so a case can spoil one
// condition of a tap that would otherwise succeed.
struct ReachCase {
    std::string name;
    std::function<void(View&, Gate&, GestureRecognizer&)> setup;
    bool recognised;
};
// GoogleTest prints a failing parameter through this function, which keeps the output to the
// case's name.
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes in through WithParamInterface because UiGestureTest already is a test
// fixture; TestWithParam would add a second Test base.
class TapReachTest : public UiGestureTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(TapReachTest, RecognisesOnlyWhenTheTouchReachesIt) {
    int taps = 0;
    auto tap = TapGestureRecognizer::create([&](GestureRecognizer& r) {
        ++taps;
        EXPECT_EQ(r.state(), gestureRecognized);
    });
    auto gate = std::make_shared<Gate>();
    tap->setDelegate(gate);
    view->addGestureRecognizer(tap);
    GetParam().setup(*view, *gate, *tap);
    EXPECT_EQ(tap->tap(), GetParam().recognised);
    EXPECT_EQ(taps, GetParam().recognised ? 1 : 0);
    // The recognised state is seen only from inside the action. Once tap() has returned, the
    // recognizer is ready again, whether or not it fired.
    EXPECT_EQ(tap->state(), State::possible);
}

// In the superview case the view itself stays enabled and the window above it is switched off, so
// an ancestor is enough to block the touch.
INSTANTIATE_TEST_SUITE_P(
    Cases, TapReachTest,
    ::testing::Values(
        ReachCase{"plain", [](View&, Gate&, GestureRecognizer&) {}, true},
        ReachCase{"delegateRefusesTheTouch", [](View&, Gate& g, GestureRecognizer&) { g.receive = false; },
                  false},
        ReachCase{"delegateRefusesToBegin", [](View&, Gate& g, GestureRecognizer&) { g.begin = false; },
                  false},
        ReachCase{"disabled", [](View&, Gate&, GestureRecognizer& r) { r.setEnabled(false); }, false},
        ReachCase{"viewHidden", [](View& v, Gate&, GestureRecognizer&) { v.setHidden(true); }, false},
        ReachCase{"superviewWithoutInteraction",
                  [](View& v, Gate&, GestureRecognizer&) { v.superview()->setUserInteractionEnabled(false); },
                  false},
        ReachCase{
            "removedFromItsView",
            [](View& v, Gate&, GestureRecognizer& r) { v.removeGestureRecognizer(r.shared_from_this()); },
            false}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiGestureTest, TouchAndLocationAreInWindowAndViewCoordinates) {
    auto gate = std::make_shared<Gate>();
    auto tap = TapGestureRecognizer::create();
    tap->setDelegate(gate);
    view->addGestureRecognizer(tap);
    ASSERT_TRUE(tap->tap(Point{5, 6}));
    // The point is given in the view's coordinates and reaches the delegate in the window's: 5 +
    // 10 and 6 + 100.
    EXPECT_EQ(gate->touches, (std::vector<Point>{{15, 106}}));
    EXPECT_EQ(tap->location(view), (Point{5, 6}));
    // A null view asks for window coordinates.
    EXPECT_EQ(tap->location(nullptr), (Point{15, 106}));
    ASSERT_TRUE(tap->tap()); // the centre
    EXPECT_EQ(tap->location(view), (Point{100, 25}));
}

// Which view a touch lands on, as the delegate hears it.
class ViewGate : public GestureRecognizerDelegate {
public:
    std::vector<std::shared_ptr<View>> views;
    bool shouldReceive(GestureRecognizer&, const Touch& touch) override {
        // The touch refers to its view weakly; the locked pointer is kept so that the test can
        // compare the views by identity.
        views.push_back(touch.view.lock());
        return true;
    }
};

// In the outer view's coordinates the card starts at (50, 10), so the label covers x 60 to 80, the
// hidden view 110 to 130 and the inert one 130 to 140, with y from 15 to 25 for these three. The
// tapped points are chosen from these ranges.
TEST_F(UiGestureTest, TheTouchBelongsToTheDeepestTouchableViewUnderIt) {
    auto card = View::create(Rect{50, 10, 100, 30});
    auto label = View::create(Rect{10, 5, 20, 10});
    auto hidden = View::create(Rect{60, 5, 20, 10});
    hidden->setHidden(true);
    auto inert = View::create(Rect{80, 5, 10, 10});
    inert->setUserInteractionEnabled(false);
    view->addSubview(card);
    card->addSubview(label);
    card->addSubview(hidden);
    card->addSubview(inert);
    auto gate = std::make_shared<ViewGate>();
    auto tap = TapGestureRecognizer::create();
    tap->setDelegate(gate);
    // The recognizer is on the outer view alone, yet it also receives touches that land on the
    // views nested inside it.
    view->addGestureRecognizer(tap);

    EXPECT_TRUE(tap->tap(Point{5, 5}));   // the view itself
    EXPECT_TRUE(tap->tap(Point{55, 15})); // the card
    EXPECT_TRUE(tap->tap(Point{65, 20})); // the card's label
    EXPECT_TRUE(tap->tap(Point{115, 20})); // under a hidden subview: the card
    EXPECT_TRUE(tap->tap(Point{132, 20})); // under one that takes no touches: the card
    EXPECT_EQ(gate->views, (std::vector<std::shared_ptr<View>>{view, card, label, card, card}));
    // A point outside the root view hits nothing, not even the root.
    EXPECT_EQ(hitTest(view, Point{-1, 0}), nullptr);
    EXPECT_EQ(hitTest(view, Point{65, 20}), label);
}

TEST_F(UiGestureTest, PanGoesThroughBeganChangedEndedWithTranslation) {
    std::vector<std::pair<State, Point>> seen;
    auto pan = PanGestureRecognizer::create([&](GestureRecognizer& r) {
        seen.push_back({r.state(), static_cast<PanGestureRecognizer&>(r).translation()});
    });
    view->addGestureRecognizer(pan);
    // A translation of 100 in two steps gives changes at 50 and 100, and 100 over 0.5 seconds
    // gives the velocity of 200. The end repeats the last translation.
    ASSERT_TRUE(pan->pan({10, 10}, {0, 100}, 2, 0.5));
    EXPECT_EQ(seen, (std::vector<std::pair<State, Point>>{{State::began, {0, 0}},
                                                          {State::changed, {0, 50}},
                                                          {State::changed, {0, 100}},
                                                          {State::ended, {0, 100}}}));
    EXPECT_EQ(pan->velocity(), (Point{0, 200}));
    seen.clear();
    ASSERT_TRUE(pan->beginPan({0, 0}));
    pan->setTranslation({});
    pan->movePan({3, 0});
    // The action hears the cancellation first; the state then falls back to possible, as after a
    // normal end.
    pan->setEnabled(false); // cancels a pan in progress
    EXPECT_EQ(seen.back().first, State::cancelled);
    EXPECT_EQ(pan->state(), State::possible);
}

TEST_F(UiGestureTest, PanLocationFollowsTheFinger) {
    std::vector<std::pair<State, Point>> seen;
    auto pan = PanGestureRecognizer::create(
        [&](GestureRecognizer& r) { seen.push_back({r.state(), r.location(nullptr)}); });
    view->addGestureRecognizer(pan);
    // The start is (20, 110) in the window, the system in which the action records its locations.
    const Point start = view->convert(Point{10, 10}, nullptr);
    ASSERT_TRUE(pan->beginPan({10, 10}));
    pan->movePan({30, 5});
    // Moves are steps from the last position, not from the start: 30 and then -50 leave the finger
    // at -20.
    pan->movePan({-50, 0});
    pan->endPan();
    EXPECT_EQ(seen, (std::vector<std::pair<State, Point>>{{State::began, start},
                                                          {State::changed, {start.x + 30, start.y + 5}},
                                                          {State::changed, {start.x - 20, start.y + 5}},
                                                          {State::ended, {start.x - 20, start.y + 5}}}));
    // 10 + 30 - 50 is -10, to the left of the view: a pan that has begun is followed beyond the
    // view's bounds.
    EXPECT_EQ(pan->location(view), (Point{-10, 15}));
}

TEST_F(UiGestureTest, SwipesOnlyInTheirDirectionsAndLongPressNeedsItsDuration) {
    int swipes = 0, presses = 0;
    auto swipe = SwipeGestureRecognizer::create([&](GestureRecognizer&) { ++swipes; });
    // The direction is a set of bits, so one recognizer can accept several directions; right is
    // left out and must be refused.
    swipe->direction =
        static_cast<unsigned>(SwipeDirection::left) | static_cast<unsigned>(SwipeDirection::up);
    auto press = LongPressGestureRecognizer::create([&](GestureRecognizer&) { ++presses; });
    view->addGestureRecognizer(swipe);
    view->addGestureRecognizer(press);
    EXPECT_FALSE(swipe->swipe(SwipeDirection::right));
    EXPECT_TRUE(swipe->swipe(SwipeDirection::left));
    EXPECT_TRUE(swipe->swipe(SwipeDirection::up));
    // No duration is set on the recognizer, so its default decides: 0.2 seconds is too short and
    // 0.5 is enough.
    EXPECT_FALSE(press->press(0.2));
    EXPECT_TRUE(press->press(0.5));
    EXPECT_EQ(swipes, 2);
    EXPECT_EQ(presses, 2); // began and ended
    EXPECT_EQ(view->gestureRecognizers().size(), 2u);
}

// ---------------------------------------------------------------- keyboard

class TextInput : public View {
public:
    bool canBecomeFirstResponder() const override { return true; }
    bool isTextInput() const override { return true; }
};
// Takes focus without being a text input, which separates the effect of focus from that of the
// keyboard.
class Focusable : public View {
public:
    bool canBecomeFirstResponder() const override { return true; }
};

// Records each notification as its name, followed by the top edge of the keyboard's end frame if
// it carries one. Comparing whole lists also catches notifications that should not have been
// posted.
class UiKeyboardTest : public UiGestureTest {
protected:
    void SetUp() override {
        UiGestureTest::SetUp();
        center = NotificationCenter::create();
        // The center has to be in place before a view takes focus, or the keyboard's posts would
        // not reach this observer.
        Environment::shared()->setNotificationCenter(center);
        token = center->addObserver(std::nullopt, [this](const Notification& n) {
            // Null for notifications without an end frame, such as those about a hardware
            // keyboard, which are then recorded by name alone.
            auto end = n.userInfo[std::string(Keyboard::frameEndUserInfoKey)].asPtr<Rect>();
            posted.push_back(n.name + (end ? " " + std::to_string(static_cast<int>(end->minY())) : ""));
        });
    }
    std::shared_ptr<NotificationCenter> center;
    platform::notifications::NotificationToken token;
    Strings posted;
};

TEST_F(UiKeyboardTest, ATextInputBringsUpTheKeyboardAndResigningHidesIt) {
    auto field = std::make_shared<TextInput>();
    auto other = std::make_shared<TextInput>();
    window->addSubview(field);
    window->addSubview(other);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(posted, (Strings{"KeyboardWillShow 508"})); // 844 - 336
    // The DidShow notification waits for the animation to finish, so it appears only after the
    // test's clock has moved on by that duration.
    advance(Keyboard::animationDuration);
    EXPECT_EQ(posted.back(), "KeyboardDidShow 508");
    posted.clear();
    ASSERT_TRUE(other->becomeFirstResponder()); // the keyboard stays up
    EXPECT_FALSE(field->isFirstResponder());
    // Passing focus between two text inputs announces the keyboard again with the same frame, and
    // no hide comes in between.
    EXPECT_EQ(posted, (Strings{"KeyboardWillShow 508"}));
    posted.clear();
    ASSERT_TRUE(other->resignFirstResponder());
    // A top edge at 844, the height from which 508 was derived, places the keyboard just below the
    // screen. It counts as not visible at once, without the clock being advanced.
    EXPECT_EQ(posted, (Strings{"KeyboardWillHide 844"}));
    EXPECT_FALSE(Environment::shared()->keyboard().isVisible());
}

TEST_F(UiKeyboardTest, OtherRespondersAndViewsOutsideAWindowBringNoKeyboard) {
    auto focusable = std::make_shared<Focusable>();
    window->addSubview(focusable);
    auto field = std::make_shared<TextInput>();
    EXPECT_FALSE(field->becomeFirstResponder()); // in no window
    EXPECT_FALSE(View::create()->becomeFirstResponder());
    EXPECT_TRUE(focusable->becomeFirstResponder());
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    ASSERT_TRUE(focusable->becomeFirstResponder()); // the text input resigns: the keyboard hides
    EXPECT_EQ(posted, (Strings{"KeyboardWillShow 508", "KeyboardWillHide 844"}));
    posted.clear();
    ASSERT_TRUE(field->becomeFirstResponder());
    field->removeFromSuperview(); // leaving the window resigns
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(posted, (Strings{"KeyboardWillShow 508", "KeyboardWillHide 844"}));
    posted.clear();
    // The field is moved along with its holder, so a change of window has to be noticed by nested
    // views and not just by the view that is moved.
    auto holder = View::create();
    window->addSubview(holder);
    holder->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    auto elsewhere = Window::create();
    elsewhere->addSubview(holder); // moving to another window resigns too
    EXPECT_EQ(window->firstResponder(), nullptr);
    EXPECT_EQ(elsewhere->firstResponder(), nullptr);
    EXPECT_EQ(posted, (Strings{"KeyboardWillShow 508", "KeyboardWillHide 844"}));
}

TEST_F(UiKeyboardTest, WithAHardwareKeyboardTheSoftwareKeyboardStaysHidden) {
    auto& keyboard = Environment::shared()->keyboard();
    auto field = std::make_shared<TextInput>();
    window->addSubview(field);
    keyboard.setHardwareKeyboardConnected(true);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(keyboard.isVisible());
    keyboard.setHardwareKeyboardConnected(false);
    // No keyboard frame is announced, neither when the field takes focus nor when the hardware
    // keyboard is disconnected afterwards.
    EXPECT_EQ(posted, (Strings{"HardwareKeyboardDidConnect", "HardwareKeyboardDidDisconnect"}));
    EXPECT_TRUE(keyboard.isHardwareKeyboardConnected() == false);
}

} // namespace
