/*
 * Tests layout constraints through both ways of making them, the ConstraintMaker builder and the
 * anchors. A fixture builds a window holding a parent holding a child; a test adds constraints,
 * lets runUntilIdle carry out the pending layout, then reads frames, or it reads the constraint
 * records directly. Frames are set by a layout pass, so a frame check needs runUntilIdle before
 * it, while activity, constants and conflict reports are checked without one. Several tests count
 * the entries of diagnostics::all(), a list shared by the whole test, so an extra conflict in
 * their setup would break the counts.
 */
#include "platform/ui/ConstraintMaker.hpp"

#include <gtest/gtest.h>

#include "platform/ui/Diagnostics.hpp"
#include "platform/ui/LayoutGuide.hpp"
#include "platform/ui/View.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"

namespace {

using namespace platform::ui;

// Shared tree for the tests. The members own the window and both views, so all three stay alive
// until the test ends.
class UiConstraintTest : public platform::ui::tests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        window = Window::create(); // phone portrait: safe area 47 top, 34 bottom
        parent = View::create(Rect{0, 0, 390, 844});
        // An odd frame that no pinning case produces, so a child that layout left alone can be
        // told from one that it moved.
        child = View::create(Rect{1, 2, 3, 4});
        window->addSubview(parent);
        parent->addSubview(child);
        // The order is top, left, bottom, right, as the margins case in the table shows: x is 20
        // and y is 10.
        parent->setLayoutMargins({10, 20, 30, 40});
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<View> parent, child;
};

struct PinCase {
    std::string name;
    // Runs inside the test body, after SetUp has built the tree, so it can use the parent and the
    // superview of the child.
    std::function<void(View& parent, View& child)> pin;
    Rect frame; // the child's frame after layout
};
// Googletest finds this function by argument type and prints the case name with it when a case
// fails.
void PrintTo(const PinCase& c, std::ostream* os) {
    *os << c.name;
}

class PinTest : public UiConstraintTest, public ::testing::WithParamInterface<PinCase> {};

TEST_P(PinTest, GivesTheFrameAtLayout) {
    GetParam().pin(*parent, *child);
    runUntilIdle();
    EXPECT_EQ(child->frame(), GetParam().frame);
}

// Must stay equal to the frame that SetUp gives the child; the cases that expect no pinning
// compare against it.
const Rect untouched{1, 2, 3, 4};

INSTANTIATE_TEST_SUITE_P(
    Cases, PinTest,
    ::testing::Values(
        PinCase{"builderEdgesToSuperview",
                [](View&, View& c) {
                    c.makeConstraints([](ConstraintMaker& m) { m.edges().equalToSuperview(); });
                },
                {0, 0, 390, 844}},
        PinCase{"builderEdgesWithInsets",
                [](View&, View& c) {
                    // An inset moves every edge inwards: 390 - 2 * 16 = 358 wide and 844 - 2 * 16
                    // = 812 high.
                    c.makeConstraints([](ConstraintMaker& m) { m.edges().equalToSuperview().inset(16); });
                },
                {16, 16, 358, 812}},
        PinCase{"builderEdgesToSafeArea",
                [](View& p, View& c) {
                    auto guide = p.safeAreaLayoutGuide();
                    c.makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(guide); });
                },
                {0, 47, 390, 844 - 47 - 34}},
        PinCase{"builderEdgesToMargins",
                [](View& p, View& c) {
                    // Keeps the safe area out of the margins, so the result follows from the four
                    // margins alone: 390 - 20 - 40 = 330 wide and 844 - 10 - 30 = 804 high.
                    p.setInsetsLayoutMarginsFromSafeArea(false);
                    auto guide = p.layoutMarginsGuide();
                    c.makeConstraints([&](ConstraintMaker& m) { m.edges().equalTo(guide); });
                },
                {20, 10, 390 - 60, 844 - 40}},
        PinCase{"anchorsEitherWayRound",
                [](View& p, View& c) {
                    // The bottom constraint names the parent first, so its constant has the
                    // opposite sign: parent bottom = child bottom + 5, which puts the child's
                    // bottom at 844 - 5 = 839. With the top at 5 the height is 834. The width is
                    // 390 - 8 - 8 = 374.
                    LayoutConstraint::activate({
                        c.topAnchor().constraintEqualTo(p.topAnchor(), 5),
                        p.bottomAnchor().constraintEqualTo(c.bottomAnchor(), 5), // the child 5 above
                        c.leadingAnchor().constraintEqualTo(p.leadingAnchor(), 8),
                        c.trailingAnchor().constraintEqualTo(p.trailingAnchor(), -8),
                    });
                },
                {8, 5, 374, 834}},
        PinCase{"mixedTargetsTopToSafeAreaRestToSuperview",
                [](View& p, View& c) {
                    auto guide = p.safeAreaLayoutGuide();
                    c.makeConstraints([&](ConstraintMaker& m) {
                        // Only the top follows the safe area, so the height is 844 - 47 = 797,
                        // with nothing taken off at the bottom.
                        m.top().equalTo(guide->topAnchor());
                        m.left().right().bottom().equalToSuperview();
                    });
                },
                {0, 47, 390, 797}},
        PinCase{"threeEdgesOnlyLeavesTheFrame",
                [](View&, View& c) {
                    // Without a bottom edge the height is open. The whole frame is then expected
                    // to stay as it was, not just its height.
                    c.makeConstraints([](ConstraintMaker& m) { m.top().left().right().equalToSuperview(); });
                },
                untouched},
        PinCase{"inactiveConstraintsLeaveTheFrame",
                [](View& p, View& c) {
                    // An anchor call only creates a constraint. These four would pin every edge,
                    // but none is activated, so layout must ignore them.
                    c.topAnchor().constraintEqualTo(p.topAnchor());
                    c.bottomAnchor().constraintEqualTo(p.bottomAnchor());
                    c.leftAnchor().constraintEqualTo(p.leftAnchor());
                    c.rightAnchor().constraintEqualTo(p.rightAnchor());
                },
                untouched},
        PinCase{"inequalitiesAndMultipliersDoNotPin",
                [](View&, View& c) {
                    c.makeConstraints([](ConstraintMaker& m) {
                        m.top().left().right().equalToSuperview();
                        // The fourth edge is bounded but not fixed. An inequality must not count
                        // as a pin, so this behaves like the case with three edges.
                        m.bottom().lessThanOrEqualToSuperview();
                    });
                },
                untouched}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiConstraintTest, AConstantChangedAtRunTimeMovesThePinnedViewAtTheNextPass) {
    // Kept outside the builder closure, because the constraint is changed after the closure has
    // returned.
    std::shared_ptr<BuilderConstraint> top;
    child->makeConstraints([&](ConstraintMaker& m) {
        top = m.top().equalToSuperview().offset(10).constraint();
        m.left().right().bottom().equalToSuperview();
    });
    runUntilIdle();
    EXPECT_EQ(child->frame().minY(), 10);
    // Changes the constant of the existing constraint instead of adding another. The checks below
    // expect one layout constraint that now holds 30, and a child that has moved from 10 to 30
    // after one more layout run.
    top->updateOffset(30);
    runUntilIdle();
    EXPECT_EQ(child->frame().minY(), 30);
    ASSERT_EQ(top->layoutConstraints().size(), 1u);
    EXPECT_EQ(top->layoutConstraints()[0]->constant(), 30);
}

TEST_F(UiConstraintTest, RemakeLeavesNoneOfTheOldBuilderConstraints) {
    auto other = View::create();
    parent->addSubview(other);
    auto first = child->makeConstraints([&](ConstraintMaker& m) {
        m.edges().equalTo(other);
        m.height().equalTo(44);
    });
    // Made by hand, not through the builder: remake keeps it.
    auto manual = child->widthAnchor().constraintEqualToConstant(10);
    // Its width of 10 contradicts the width of 20 asked for in the loop below. This test checks
    // only which constraints stay active and doesn't read the diagnostics.
    manual->setActive(true);
    // Four edges and one height.
    ASSERT_EQ(first.size(), 5u);
    // The first round replaces constraints from makeConstraints, the later ones replace those of
    // an earlier remake, so both kinds of predecessor are covered.
    for (int round = 0; round < 3; ++round) {
        auto second = child->remakeConstraints([&](ConstraintMaker& m) {
            m.center().equalToSuperview();
            m.size().equalTo(Size{20, 30});
        });
        // The center gives two constraints and the size two more.
        EXPECT_EQ(second.size(), 4u);
        EXPECT_EQ(child->builderConstraints(), second);
        for (auto& c : first)
            EXPECT_FALSE(c->isActive());
        first = second;
    }
    EXPECT_TRUE(manual->isActive());
    // The four of the last round plus the one made by hand. Anything left over from an earlier
    // round would raise the count.
    EXPECT_EQ(LayoutConstraint::activeConstraintsOf(*child).size(), 5u);
    EXPECT_FALSE(child->translatesAutoresizingMaskIntoConstraints());
}

// A view that remakes its constraints at every layout pass, as views with content-dependent
// constraints do.
class RemakingView : public View {
public:
    // Stays the same between passes, so each remake describes equal constraints. The test that
    // remakes from outside repeats the value 8 and has to change along with it.
    double inset = 8;
    int passes = 0;
    void layoutSubviews() override {
        View::layoutSubviews();
        ++passes;
        remakeConstraints([&](ConstraintMaker& m) {
            // A priority of 500 makes this one optional, so it can't conflict with the required
            // centering.
            m.top().greaterThanOrEqualToSuperview().offset(inset).priority(500);
            m.center().equalToSuperview();
        });
    }
};

// Guards against an endless loop: if every remake marked the view for layout, each pass would ask
// for the next one. The remake therefore has to compare the new constraints with the old ones and
// mark the view only when they differ.
TEST_F(UiConstraintTest, RemakingTheSameConstraintsInLayoutAsksForNoFurtherPass) {
    auto remaking = std::make_shared<RemakingView>();
    parent->addSubview(remaking);
    runUntilIdle();
    // The first remake installs new constraints (one more pass), the second the same ones.
    EXPECT_EQ(remaking->passes, 2);
    EXPECT_FALSE(remaking->needsLayout());
    EXPECT_TRUE(diagnostics::all().empty());
    auto before = remaking->builderConstraints();
    // Exactly one pass is asked for by hand, so the count may rise only from 2 to 3.
    remaking->setNeedsLayout();
    runUntilIdle();
    EXPECT_EQ(remaking->passes, 3);
    // Remade all the same: new records, the old ones inactive.
    ASSERT_EQ(remaking->builderConstraints().size(), 3u);
    EXPECT_NE(remaking->builderConstraints()[0], before[0]);
    EXPECT_FALSE(before[0]->isActive());
    EXPECT_TRUE(remaking->builderConstraints()[0]->isActive());
    EXPECT_EQ(LayoutConstraint::activeConstraintsOf(*remaking).size(), 3u);
}

TEST_F(UiConstraintTest, ARemakeThatChangesAConstraintMarksForLayout) {
    auto remaking = std::make_shared<RemakingView>();
    parent->addSubview(remaking);
    runUntilIdle();
    // Repeats what layoutSubviews installs, with 8 as the inset, so it counts as no change.
    remaking->remakeConstraints([&](ConstraintMaker& m) {
        m.top().greaterThanOrEqualToSuperview().offset(8).priority(500);
        m.center().equalToSuperview();
    });
    EXPECT_FALSE(remaking->needsLayout());
    remaking->remakeConstraints([&](ConstraintMaker& m) {
        m.top().greaterThanOrEqualToSuperview().offset(8).priority(750); // another priority
        m.center().equalToSuperview();
    });
    EXPECT_TRUE(remaking->needsLayout());
    // This run clears the mark, and its layoutSubviews puts back the three constraints with
    // priority 500. The remake after it therefore goes from three constraints to two, and the
    // smaller number alone has to set the mark.
    runUntilIdle();
    remaking->remakeConstraints([&](ConstraintMaker& m) { m.center().equalToSuperview(); }); // fewer
    EXPECT_TRUE(remaking->needsLayout());
}

TEST_F(UiConstraintTest, UpdateChangesTheConstantOfTheMatchingConstraintOnly) {
    auto made = child->makeConstraints([&](ConstraintMaker& m) {
        m.height().equalTo(44);
        m.top().equalToSuperview().offset(8);
    });
    auto updated = child->updateConstraints([&](ConstraintMaker& m) { m.height().equalTo(60); });
    ASSERT_EQ(updated.size(), 1u);
    // The same object as before, not a replacement, so pointers held by callers stay valid after
    // an update.
    EXPECT_EQ(updated[0], made[0]);
    EXPECT_EQ(made[0]->constant(), 60);
    EXPECT_EQ(made[1]->constant(), 8);
    EXPECT_TRUE(diagnostics::all().empty());
    // Nothing to update: added, and reported.
    child->updateConstraints([&](ConstraintMaker& m) { m.width().equalTo(10); });
    // The height, the top and the newly added width.
    EXPECT_EQ(child->builderConstraints().size(), 3u);
    EXPECT_EQ(diagnostics::all().size(), 1u);
}

TEST_F(UiConstraintTest, BuilderTargetsGiveTheRecordedItemsAndAttributes) {
    auto other = View::create();
    parent->addSubview(other);
    auto made = child->makeConstraints([&](ConstraintMaker& m) {
        // An anchor as the target brings its own attribute, so bottom is tied to top here. In the
        // next line the target is a whole view, and the attribute on the left, width, is used for
        // both sides.
        m.bottom().equalTo(other->topAnchor()).offset(-24);
        m.width().equalTo(other).multipliedBy(0.5);
        m.height().equalTo(88).priority(layoutPriorityDefaultHigh);
        m.left().equalTo(16);
        m.right().equalToSuperview().inset(EdgeInsets{0, 0, 0, 12});
    });
    ASSERT_EQ(made.size(), 5u);
    EXPECT_EQ(made[0]->secondItem().view(), other);
    EXPECT_EQ(made[0]->secondAttribute(), LayoutAttribute::top);
    EXPECT_EQ(made[0]->constant(), -24);
    EXPECT_EQ(made[1]->secondAttribute(), LayoutAttribute::width);
    EXPECT_EQ(made[1]->multiplier(), 0.5);
    // A plain number for a height needs no second item and is stored as the constant, unlike the
    // number for a position below.
    EXPECT_TRUE(made[2]->secondItem().isEmpty());
    EXPECT_EQ(made[2]->constant(), 88);
    EXPECT_EQ(made[2]->priority(), layoutPriorityDefaultHigh);
    EXPECT_EQ(made[3]->secondItem().view(), parent); // a number for a position: the superview plus it
    EXPECT_EQ(made[3]->constant(), 16);
    // An inset on the right edge points inwards, so 12 is stored as -12.
    EXPECT_EQ(made[4]->constant(), -12);
    for (auto& c : made) {
        EXPECT_EQ(c->firstItem().view(), child);
        EXPECT_TRUE(c->isActive());
    }
}

// The conflicts are reported as soon as the constraints are made; no layout pass runs in this
// test.
TEST_F(UiConstraintTest, ContradictoryRequiredConstraintsAreReported) {
    child->makeConstraints([&](ConstraintMaker& m) { m.width().equalTo(100); });
    child->makeConstraints([&](ConstraintMaker& m) { m.width().equalTo(100); }); // the same: fine
    EXPECT_TRUE(diagnostics::all().empty());
    child->makeConstraints([&](ConstraintMaker& m) { m.width().equalTo(200); });
    ASSERT_EQ(diagnostics::all().size(), 2u); // against each of the two
    EXPECT_NE(diagnostics::all()[0].find("Unable to simultaneously satisfy constraints"), std::string::npos);
    child->makeConstraints(
        [&](ConstraintMaker& m) { m.width().equalTo(300).priority(999); }); // optional: fine
    EXPECT_EQ(diagnostics::all().size(), 2u);
}

// Of the three constraints one ties the child to its parent, one ties it to its own subview and
// one concerns the child alone. Only the first joins a view inside the removed subtree to one
// outside it, so only that one must become inactive.
TEST_F(UiConstraintTest, LeavingTheSuperviewDeactivatesConstraintsThatCrossTheSubtree) {
    auto inner = View::create();
    child->addSubview(inner);
    auto toParent = child->topAnchor().constraintEqualTo(parent->topAnchor());
    auto toInner = inner->topAnchor().constraintEqualTo(child->topAnchor());
    auto own = child->widthAnchor().constraintEqualToConstant(5);
    LayoutConstraint::activate({toParent, toInner, own});
    child->removeFromSuperview();
    EXPECT_FALSE(toParent->isActive());
    EXPECT_TRUE(toInner->isActive());
    EXPECT_TRUE(own->isActive());
    EXPECT_EQ(child->constraints().size(), 1u);
}

// Constraints are found through the views they join: each side sees it, an unrelated view
// does not, and deactivation takes it from both, also when its first view is already gone.
TEST_F(UiConstraintTest, AConstraintIsListedWithBothItsViewsOnly) {
    auto other = View::create();
    parent->addSubview(other);
    // The second item is a layout guide, not a view. The constraint must still be listed under the
    // parent, which owns the guide.
    auto across = child->leadingAnchor().constraintEqualTo(parent->safeAreaLayoutGuide()->leadingAnchor());
    across->setActive(true);
    EXPECT_EQ(LayoutConstraint::activeConstraintsOf(*child).size(), 1u);
    EXPECT_EQ(LayoutConstraint::activeConstraintsOf(*parent).size(), 1u);
    EXPECT_TRUE(LayoutConstraint::activeConstraintsOf(*other).empty());
    across->setActive(false);
    EXPECT_TRUE(LayoutConstraint::activeConstraintsOf(*child).empty());
    EXPECT_TRUE(LayoutConstraint::activeConstraintsOf(*parent).empty());

    auto gone = View::create(); // in no tree: it goes with its last owner
    auto kept = gone->topAnchor().constraintEqualTo(child->topAnchor());
    kept->setActive(true);
    // Destroys the first view while the constraint is active, so the constraint must not keep its
    // view alive. The child still lists it, and deactivating it must work with only one side left.
    gone.reset();
    EXPECT_EQ(LayoutConstraint::activeConstraintsOf(*child).size(), 1u);
    kept->setActive(false);
    EXPECT_TRUE(LayoutConstraint::activeConstraintsOf(*child).empty());
}

TEST_F(UiConstraintTest, NamedListsSwitchAsAWhole) {
    ConstraintSet sets;
    sets.set("small", {child->widthAnchor().constraintEqualToConstant(10),
                       child->heightAnchor().constraintEqualToConstant(10)});
    sets.set("large", {child->widthAnchor().constraintEqualToConstant(100)});
    sets.activateOnly("small");
    // The lists overlap on width, 10 against 100. The old list has to be deactivated before the
    // new one is activated, or both widths would be active for a moment and be reported as a
    // conflict.
    sets.activateOnly("large");
    for (auto& c : sets["small"])
        EXPECT_FALSE(c->isActive());
    EXPECT_TRUE(sets["large"][0]->isActive());
    EXPECT_TRUE(diagnostics::all().empty()); // the small width was gone before the large one came
    // An unknown name gives an empty list and is no error.
    EXPECT_TRUE(sets["missing"].empty());
}

TEST_F(UiConstraintTest, ToSuperviewWithoutOneIsFatal) {
    // In this style googletest starts the test program anew for the death check instead of
    // carrying on in a forked copy, which is the more reliable way when other threads may be
    // running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto lone = View::create();
    // The statement runs in a child process, so its abort doesn't end the test run. The text is
    // matched against what that process writes to its error output.
    EXPECT_DEATH(lone->makeConstraints([](ConstraintMaker& m) { m.edges().equalToSuperview(); }),
                 "superview of a view that has none");
}

} // namespace
