/*
 * Checks the base view: the tree and its hooks, sibling order, inherited and own properties,
 * coordinates and safe areas, fitting sizes, the layout pass, and what a view may do before a
 * shared pointer owns it. Logging views write their hooks and layouts into one shared list, and
 * the tests compare that list to prove order and count. Marking a view for layout only schedules
 * work, so tests run the main queue until idle before they look at results, and often clear the
 * log after the set-up to leave its entries out.
 */
#include "platform/ui/View.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dispatch/Dispatch.hpp"
#include "platform/ui/AccessibilityCustomAction.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/ScopedSizeMeasurer.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace {

using namespace platform::ui;
using Strings = std::vector<std::string>;
using platform::dispatch::DispatchQueue;

class UiViewTest : public platform::ui::tests::UiTest {};

// Records its tree hooks and layout calls.
class LoggingView : public View {
public:
    // The log is a plain pointer that the view doesn't own. It must outlive the view, so tests
    // declare the list before the views that write to it.
    LoggingView(std::string name, Strings* log) : name_(std::move(name)), log_(log) {}
    void willMoveToSuperview(const std::shared_ptr<View>& s) override {
        log_->push_back(name_ + ".willMoveToSuperview(" + (s ? "view" : "null") + ")");
    }
    void didMoveToSuperview() override { log_->push_back(name_ + ".didMoveToSuperview"); }
    void willMoveToWindow(const std::shared_ptr<Window>& w) override {
        log_->push_back(name_ + ".willMoveToWindow(" + (w ? "window" : "null") + ")");
    }
    void didMoveToWindow() override { log_->push_back(name_ + ".didMoveToWindow"); }
    void didAddSubview(const std::shared_ptr<View>&) override { log_->push_back(name_ + ".didAddSubview"); }
    void willRemoveSubview(const std::shared_ptr<View>&) override {
        log_->push_back(name_ + ".willRemoveSubview");
    }
    // After logging, the view can make more work from inside the pass: it marks itself again while
    // relayouts lasts, and marks dirtyChild each time. Both are off by default, so a plain logging
    // view does one layout per mark.
    void layoutSubviews() override {
        View::layoutSubviews();
        log_->push_back(name_ + ".layoutSubviews");
        if (relayouts > 0) {
            --relayouts;
            setNeedsLayout();
        }
        if (dirtyChild)
            dirtyChild->setNeedsLayout();
    }
    int relayouts = 0;
    std::shared_ptr<View> dirtyChild;

private:
    std::string name_;
    Strings* log_;
};

// ---------------------------------------------------------------- tree

TEST_F(UiViewTest, TreeHooksComeInPlatformOrder) {
    Strings log;
    auto window = Window::create();
    auto parent = std::make_shared<LoggingView>("parent", &log);
    auto child = std::make_shared<LoggingView>("child", &log);
    // The parent is in no window yet, so this gives three superview hooks and no window hooks. The
    // window hooks for both views follow when the parent joins the window.
    parent->addSubview(child);
    window->addSubview(parent);
    EXPECT_EQ(child->window(), window);
    parent->removeFromSuperview();
    // Window hooks go from parent to child, all the "will" calls before the "did" calls, and they
    // fall between the parent's own two superview hooks. The window is a plain one, so nothing is
    // logged for its own add and remove hooks.
    EXPECT_EQ(log,
              (Strings{"child.willMoveToSuperview(view)", "child.didMoveToSuperview", "parent.didAddSubview",
                       "parent.willMoveToSuperview(view)", "parent.willMoveToWindow(window)",
                       "child.willMoveToWindow(window)", "parent.didMoveToWindow", "child.didMoveToWindow",
                       "parent.didMoveToSuperview", "parent.willMoveToSuperview(null)",
                       "parent.willMoveToWindow(null)", "child.willMoveToWindow(null)",
                       "parent.didMoveToWindow", "child.didMoveToWindow", "parent.didMoveToSuperview"}));
    EXPECT_EQ(child->window(), nullptr);
    EXPECT_EQ(child->superview(), parent);

    log.clear();
    auto other = std::make_shared<LoggingView>("other", &log);
    // A move isn't reported to the child as a removal: there is no willMoveToSuperview(null) in
    // between. Neither tree is in a window, so no window hooks come either.
    other->addSubview(child); // a move: the old superview hears of it first
    EXPECT_EQ(log, (Strings{"parent.willRemoveSubview", "child.willMoveToSuperview(view)",
                            "child.didMoveToSuperview", "other.didAddSubview"}));
    log.clear();
    child->removeFromSuperview();
    EXPECT_EQ(log, (Strings{"other.willRemoveSubview", "child.willMoveToSuperview(null)",
                            "child.didMoveToSuperview"}));
    EXPECT_TRUE(parent->subviews().empty());
}

// act receives the parent holding views tagged 1 to 3, and v with a fourth view, tagged 4, that
// has no parent yet.
struct OrderCase {
    std::string name;
    std::function<void(View& parent, std::vector<std::shared_ptr<View>>& v)> act;
    std::vector<long> tags; // the subviews' tags afterwards, back to front
};
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class SubviewOrderTest : public platform::ui::tests::UiTest,
                         public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SubviewOrderTest, GivesTheOrder) {
    auto parent = View::create();
    std::vector<std::shared_ptr<View>> v;
    for (long tag = 1; tag <= 4; ++tag) {
        v.push_back(View::create());
        v.back()->setTag(tag);
    }
    // Only the first three are added; v[3] stays out so that the insert cases have a new view to
    // place.
    for (int i = 0; i < 3; ++i)
        parent->addSubview(v[i]);
    GetParam().act(*parent, v);
    std::vector<long> tags;
    for (auto& s : parent->subviews())
        tags.push_back(s->tag());
    EXPECT_EQ(tags, GetParam().tags);
    for (auto& s : parent->subviews())
        EXPECT_EQ(s->superview(), parent->shared_from_this());
}

// An index past the end appends here, so 99 gives 1, 2, 3, 4. When a view moves within its parent,
// its place is worked out with the view itself taken out: putting 1 below 3 leaves 2, 3 first and
// then gives 2, 1, 3. Adding a view that is already there moves it to the front without a
// duplicate.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubviewOrderTest,
    ::testing::Values(
        OrderCase{"insertAtIndex", [](View& p, auto& v) { p.insertSubview(v[3], 1); }, {1, 4, 2, 3}},
        OrderCase{
            "insertPastTheEndAppends", [](View& p, auto& v) { p.insertSubview(v[3], 99); }, {1, 2, 3, 4}},
        OrderCase{"insertBelow", [](View& p, auto& v) { p.insertSubviewBelow(v[3], v[0]); }, {4, 1, 2, 3}},
        OrderCase{"insertAbove", [](View& p, auto& v) { p.insertSubviewAbove(v[3], v[1]); }, {1, 2, 4, 3}},
        OrderCase{
            "moveBelowALaterSibling", [](View& p, auto& v) { p.insertSubviewBelow(v[0], v[2]); }, {2, 1, 3}},
        OrderCase{
            "moveAboveALaterSibling", [](View& p, auto& v) { p.insertSubviewAbove(v[0], v[1]); }, {2, 1, 3}},
        OrderCase{
            "reinsertMovesWithinTheParent", [](View& p, auto& v) { p.insertSubview(v[2], 0); }, {3, 1, 2}},
        OrderCase{"addExistingMovesToTheTop", [](View& p, auto& v) { p.addSubview(v[0]); }, {2, 3, 1}},
        OrderCase{"bringToFront", [](View& p, auto& v) { p.bringSubviewToFront(v[0]); }, {2, 3, 1}},
        OrderCase{"sendToBack", [](View& p, auto& v) { p.sendSubviewToBack(v[2]); }, {3, 1, 2}},
        OrderCase{"removeFromSuperview", [](View&, auto& v) { v[1]->removeFromSuperview(); }, {1, 3}},
        OrderCase{"addToAnotherParentMovesIt",
                  [](View&, auto& v) {
                      // Static so that the second parent outlives this call and still holds the
                      // view when the order is checked.
                      static auto other = View::create();
                      other->addSubview(v[1]);
                  },
                  {1, 3}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiViewTest, ColourInversionIsFollowedUntilTheViewOptsOut) {
    auto view = View::create();
    EXPECT_FALSE(view->accessibilityIgnoresInvertColors());
    view->setAccessibilityIgnoresInvertColors(true);
    EXPECT_TRUE(view->accessibilityIgnoresInvertColors());
    view->setAccessibilityIgnoresInvertColors(false);
    EXPECT_FALSE(view->accessibilityIgnoresInvertColors());
}

TEST_F(UiViewTest, ViewWithTagSearchesDepthFirstFromItself) {
    auto root = View::create();
    auto a = View::create(), b = View::create(), c = View::create();
    a->setTag(7);
    c->setTag(7);
    b->setTag(9);
    root->addSubview(b);
    b->addSubview(c);
    root->addSubview(a);
    // Both a and c have tag 7. b was added before a, and its child c is searched before the next
    // sibling, so c is found first; a search level by level would give a.
    EXPECT_EQ(root->viewWithTag(7), c);
    EXPECT_EQ(root->viewWithTag(9), b);
    // A new view's tag is 0, so the root matches itself at once.
    EXPECT_EQ(root->viewWithTag(0), root);
    EXPECT_EQ(root->viewWithTag(42), nullptr);
}

TEST_F(UiViewTest, AddingAViewInsideItselfIsFatal) {
    // The threadsafe style runs the test again from its start in a new process, instead of
    // carrying on in a fork of one that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto root = View::create();
    auto child = View::create();
    root->addSubview(child);
    EXPECT_DEATH(child->addSubview(root), "cannot be added inside itself");
    EXPECT_DEATH(root->addSubview(root), "cannot be added inside itself");
}

TEST_F(UiViewTest, VisibleNeedsAWindowAndNoHiddenOrTransparentAncestor) {
    auto window = Window::create();
    auto parent = View::create();
    auto child = View::create();
    parent->addSubview(child);
    EXPECT_FALSE(child->isVisible()); // no window
    window->addSubview(parent);
    EXPECT_TRUE(child->isVisible());
    // An alpha of 0.01 already counts as transparent, and the parent's value is enough to hide the
    // child.
    parent->setAlpha(0.01);
    EXPECT_FALSE(child->isVisible());
    // Alpha goes back up first, so that the hidden flag alone explains the next result.
    parent->setAlpha(0.5);
    parent->setHidden(true);
    EXPECT_FALSE(child->isVisible());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(UiViewTest, TintIsInheritedUntilSetAndTellsTheViewsThatInherit) {
    struct TintView : View {
        int changes = 0;
        void tintColorDidChange() override { ++changes; }
    };
    auto parent = std::make_shared<TintView>();
    auto child = std::make_shared<TintView>();
    auto own = std::make_shared<TintView>();
    own->setTintColor(Color::rgb(1, 0, 0));
    parent->addSubview(child);
    parent->addSubview(own);
    // Joining a parent may already have told the views about a tint, so the counts restart here
    // and cover just the parent's change.
    child->changes = own->changes = 0;
    EXPECT_EQ(child->tintColor(), View::systemTintColor());
    parent->setTintColor(Color::grey(0.5));
    EXPECT_EQ(child->tintColor(), Color::grey(0.5));
    EXPECT_EQ(own->tintColor(), Color::rgb(1, 0, 0));
    EXPECT_EQ(child->changes, 1);
    EXPECT_EQ(own->changes, 0);
}

// ---------------------------------------------------------------- geometry

TEST_F(UiViewTest, BoundsKeepTheCentreAndConvertFollowsBoundsOrigins) {
    auto window = Window::create(Rect{0, 0, 400, 800});
    auto scroll = View::create(Rect{10, 20, 200, 300});
    auto content = View::create(Rect{5, 100, 50, 50});
    window->addSubview(scroll);
    scroll->addSubview(content);
    scroll->setBounds(Rect{0, 60, 200, 300}); // scrolled down by 60
    EXPECT_EQ(scroll->frame(), (Rect{10, 20, 200, 300}));
    // Each step adds the view's origin and takes off the superview's bounds origin: x is 10 + 5 =
    // 15, y is 20 + 100 - 60 = 60.
    EXPECT_EQ(content->frameInWindow(), (Rect{15, 60, 50, 50}));
    // The result is in the scroll view's own coordinates, where its bounds origin plays no part: 5
    // + 1 = 6 and 100 + 2 = 102.
    EXPECT_EQ(content->convert(Point{1, 2}, scroll), (Point{6, 102}));
    scroll->setBounds(Rect{0, 60, 100, 100});
    // The centre stays at (110, 170) while the size shrinks to 100 by 100, so the frame's origin
    // becomes 110 - 50 = 60 and 170 - 50 = 120.
    EXPECT_EQ(scroll->frame(), (Rect{60, 120, 100, 100}));
}

TEST_F(UiViewTest, SafeAreaIsTheWindowsWhereItOverlapsPlusAdditionalInsets) {
    auto window = Window::create(); // phone portrait: 47 top, 34 bottom
    auto full = View::create(window->bounds());
    auto middle = View::create(Rect{0, 100, 390, 500});
    auto top = View::create(Rect{0, 20, 390, 100});
    window->addSubview(full);
    window->addSubview(middle);
    window->addSubview(top);
    // The window is 390 by 844, so its safe area runs from y = 47 to 810. The full view gets both
    // insets. The middle one, from 100 to 600, lies inside and gets none. The top one starts at 20
    // and is covered for 47 - 20 = 27.
    EXPECT_EQ(full->safeAreaInsets(), (EdgeInsets{47, 0, 34, 0}));
    EXPECT_EQ(middle->safeAreaInsets(), EdgeInsets{});
    EXPECT_EQ(top->safeAreaInsets(), (EdgeInsets{27, 0, 0, 0}));
    middle->setAdditionalSafeAreaInsets({0, 0, 44, 0});
    EXPECT_EQ(middle->safeAreaInsets(), (EdgeInsets{0, 0, 44, 0}));
    EXPECT_EQ(full->safeAreaFrame(), (Rect{0, 47, 390, 844 - 47 - 34}));
}

// ---------------------------------------------------------------- sizes

// The process-wide measurer reads back, so a scope puts back the one from before, also over
// one set inside it.
TEST_F(UiViewTest, AScopedDefaultMeasurerGivesBackTheOneFromBefore) {
    auto view = View::create(Rect{0, 0, 30, 40});
    auto outer = platform::ui::tests::scopedDefaultSizeMeasurer(
        [](const View&, Size) -> std::optional<Size> { return Size{1, 2}; });
    ASSERT_TRUE(View::defaultSizeMeasurer());
    {
        auto inner = platform::ui::tests::scopedDefaultSizeMeasurer(
            [](const View&, Size) -> std::optional<Size> { return Size{3, 4}; });
        EXPECT_EQ(view->sizeThatFits({100, 100}), (Size{3, 4}));
        // Emptying the default inside the scope makes the view fall back to its bounds size. When
        // the scope ends, the outer measurer returns, not this empty one.
        inner.set({});
        EXPECT_FALSE(View::defaultSizeMeasurer());
        EXPECT_EQ(view->sizeThatFits({100, 100}), (Size{30, 40}));
    }
    EXPECT_EQ(view->sizeThatFits({100, 100}), (Size{1, 2}));
}

TEST_F(UiViewTest, FittingSizesComeFromTheOverrideTheMeasurerOrTheBounds) {
    auto view = View::create(Rect{0, 0, 30, 40});
    EXPECT_EQ(view->intrinsicContentSize(), (Size{noIntrinsicMetric, noIntrinsicMetric}));
    EXPECT_EQ(view->sizeThatFits({100, 100}), (Size{30, 40}));
    auto measurer = platform::ui::tests::scopedDefaultSizeMeasurer([](const View&, Size fitting) -> std::optional<Size> {
        return Size{std::min(fitting.width, 80.0), 20};
    });
    EXPECT_EQ(view->sizeThatFits({50, 100}), (Size{50, 20}));
    // A view's own measurer replaces the default even when it gives no answer: the result falls
    // back to the bounds, 30 by 40, and not to the default's 50 by 20.
    view->setSizeMeasurer([](const View&, Size) -> std::optional<Size> { return std::nullopt; });
    EXPECT_EQ(view->sizeThatFits({50, 100}), (Size{30, 40})); // its own measurer has no answer
    view->setIntrinsicContentSizeOverride(Size{12, 13});
    EXPECT_EQ(view->intrinsicContentSize(), (Size{12, 13}));
    EXPECT_EQ(view->systemLayoutSizeFitting({0, 0}), (Size{12, 13}));
    // A required fitting priority keeps that dimension at the target.
    EXPECT_EQ(view->systemLayoutSizeFitting({300, 10}, layoutPriorityRequired, layoutPriorityFittingSize),
              (Size{300, 13}));
    measurer.set({});

    struct Metric : View {
        Size sizeThatFits(Size s) const override { return {s.width, 44}; }
    };
    auto metric = std::make_shared<Metric>();
    metric->setFrame({0, 0, 10, 10});
    // sizeToFit offers the current size, so the width of 10 comes back unchanged and the height
    // becomes 44.
    metric->sizeToFit();
    EXPECT_EQ(metric->frame(), (Rect{0, 0, 10, 44}));
}

// ---------------------------------------------------------------- layout pass

TEST_F(UiViewTest, LayoutPassRunsOnceAtTheEndOfTheTurn) {
    Strings log;
    auto view = std::make_shared<LoggingView>("v", &log);
    DispatchQueue::main()->async([&] {
        // Two marks in one turn give one layout, and it comes after the block has finished, as the
        // order of the log shows.
        view->setNeedsLayout();
        view->setNeedsLayout();
        log.push_back("turn ends");
    });
    runUntilIdle();
    EXPECT_EQ(log, (Strings{"turn ends", "v.layoutSubviews"}));
    EXPECT_FALSE(view->needsLayout());
}

TEST_F(UiViewTest, MarkingOutsideATurnRunsThePassInTheNextTurn) {
    Strings log;
    auto view = std::make_shared<LoggingView>("v", &log);
    // No turn is running here, so the mark must schedule one itself; the layout doesn't happen
    // inside the call.
    view->setNeedsLayout();
    EXPECT_TRUE(log.empty());
    runUntilIdle();
    EXPECT_EQ(log, (Strings{"v.layoutSubviews"}));
}

TEST_F(UiViewTest, ParentsAreLaidOutBeforeChildrenAndWorkTheyMarkRunsInTheSamePass) {
    Strings log;
    auto parent = std::make_shared<LoggingView>("parent", &log);
    auto child = std::make_shared<LoggingView>("child", &log);
    auto other = std::make_shared<LoggingView>("other", &log);
    parent->addSubview(child);
    runUntilIdle();
    log.clear();
    parent->dirtyChild = other; // an unrelated tree marked during the pass
    // The child is marked first on purpose: the pass goes by depth in the tree and not by the
    // order of marking. The unrelated view is marked while the parent lays out, and still gets its
    // turn in this pass, after the child.
    DispatchQueue::main()->async([&] {
        child->setNeedsLayout();
        parent->setNeedsLayout();
    });
    runUntilIdle();
    EXPECT_EQ(log, (Strings{"parent.layoutSubviews", "child.layoutSubviews", "other.layoutSubviews"}));
}

TEST_F(UiViewTest, ALayoutLoopIsCutOffAndReported) {
    Strings log;
    auto view = std::make_shared<LoggingView>("v", &log);
    // Far more repeats than the pass allows, so the view is still marking itself when the pass
    // gives up after 16 layouts. The set-up cleared the diagnostics, so the one entry found below
    // comes from this loop.
    view->relayouts = 1000;
    DispatchQueue::main()->async([&] { view->setNeedsLayout(); });
    runUntilIdle();
    EXPECT_EQ(log.size(), 16u);
    ASSERT_EQ(platform::ui::diagnostics::all().size(), 1u);
    EXPECT_NE(platform::ui::diagnostics::all()[0].find("layout loop"), std::string::npos);
}

TEST_F(UiViewTest, LayoutIfNeededLaysOutNowFromTheHighestMarkedAncestor) {
    Strings log;
    auto parent = std::make_shared<LoggingView>("parent", &log);
    auto child = std::make_shared<LoggingView>("child", &log);
    parent->addSubview(child);
    log.clear();
    // Adding the child marked the parent too, so the call on the child starts from the parent.
    // Laying out the child alone would use a size that the parent might still change.
    child->layoutIfNeeded();
    EXPECT_EQ(log, (Strings{"parent.layoutSubviews", "child.layoutSubviews"}));
    child->layoutIfNeeded();
    EXPECT_EQ(log.size(), 2u); // nothing marked any more
    // The pass scheduled by the earlier marks still runs, but must find nothing left to do.
    runUntilIdle();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(UiViewTest, ASizeChangeMarksTheViewAndItsSuperview) {
    Strings log;
    auto parent = std::make_shared<LoggingView>("parent", &log);
    auto child = std::make_shared<LoggingView>("child", &log);
    parent->addSubview(child);
    runUntilIdle();
    log.clear();
    // The size goes from empty to 10 by 10. The superview is marked as well because its
    // arrangement may depend on the child's size; the later move keeps the size and marks neither.
    child->setFrame({5, 5, 10, 10});
    runUntilIdle();
    EXPECT_EQ(log, (Strings{"parent.layoutSubviews", "child.layoutSubviews"}));
    log.clear();
    child->setFrame({50, 50, 10, 10}); // a move alone
    runUntilIdle();
    EXPECT_TRUE(log.empty());
}

} // namespace

namespace {

using namespace platform::ui;

// Builds in its constructor what needs no owner, and its tree once it has one.
class Prebuilt : public View {
public:
    // No shared pointer owns the view while its constructor runs, so a mark made here can't hand
    // out a shared reference to it and has to be kept until there is an owner.
    Prebuilt() {
        setFrame({0, 0, 100, 50}); // marks for layout before there is an owner
        layer()->setCornerRadius(8);
    }
    int layouts = 0;
    void layoutSubviews() override {
        View::layoutSubviews();
        ++layouts;
    }
};

class UiViewOwnershipTest : public platform::ui::tests::UiTest {};

TEST_F(UiViewOwnershipTest, ConstructorWorkIsKeptAndLaidOutOnceOwned) {
    auto view = std::make_shared<Prebuilt>();
    EXPECT_EQ(view->layer()->delegateView(), view);
    EXPECT_EQ(view->layer()->cornerRadius(), 8);
    auto parent = View::create();
    parent->addSubview(view);
    runUntilIdle();
    // The mark from the constructor and the one from joining a parent still add up to a single
    // layout.
    EXPECT_EQ(view->layouts, 1);
}

TEST_F(UiViewOwnershipTest, TreeCallsFromAConstructorStopWithAClearMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Early : View {
        // Joining a tree needs a shared reference to this view, which can't exist during
        // construction, so the call has to stop with a message that says so.
        Early() { addSubview(View::create()); }
    };
    EXPECT_DEATH(std::make_shared<Early>(), "View.addSubview: the view has no owner yet");
}

} // namespace

TEST_F(UiViewTest, AttachedValuesLiveAsLongAsTheViewAndACustomActionKeepsItsOwn) {
    static const char key[] = "key";
    auto payload = std::make_shared<int>(1);
    std::weak_ptr<int> watch = payload;
    auto view = View::create();
    EXPECT_FALSE(view->attachedValues().value(key));
    // Moving the payload in leaves the view with the one strong reference, so the weak pointer
    // shows exactly when the view lets it go.
    view->attachedValues().set(key, platform::AnyValue::box(std::move(payload)));
    EXPECT_FALSE(watch.expired());
    view.reset();
    EXPECT_TRUE(watch.expired());

    auto action = AccessibilityCustomAction::create("Open", [](AccessibilityCustomAction&) { return true; });
    action->attachedValues().set(key, platform::AnyValue(std::string("link")));
    EXPECT_TRUE(action->userInfo().empty()); // the action's own dictionary is another slot
    EXPECT_EQ(action->attachedValues().value(key), platform::AnyValue(std::string("link")));
}

namespace {

TEST_F(UiViewTest, IgnoringInvertedColoursIsOffUntilSet) {
    // The setting is the view's own: a subview neither takes its parent's nor gives it its own.
    auto parent = View::create();
    auto child = View::create();
    parent->addSubview(child);
    parent->setAccessibilityIgnoresInvertColors(true);
    EXPECT_FALSE(child->accessibilityIgnoresInvertColors());
    // The two values are now swapped, so independence is checked in both directions.
    child->setAccessibilityIgnoresInvertColors(true);
    parent->setAccessibilityIgnoresInvertColors(false);
    EXPECT_TRUE(child->accessibilityIgnoresInvertColors());
    EXPECT_FALSE(parent->accessibilityIgnoresInvertColors());
}

} // namespace
