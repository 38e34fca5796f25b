/*
 * Checks the grid overlay by drawing it into a recording context and reading back the fill
 * operations. The device preset is chosen before each view whose columns are counted, since the
 * column count follows the device and not just the view's width. The last test covers redraw
 * requests and a direct draw without a context.
 */
#include <gtest/gtest.h>

#include "design-components/src/ios/PlumeGridDebugView.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/GraphicsContext.hpp"
#include "testing/MainQueuePump.hpp"
#include "platform/ui/tests/ScopedEnvironment.hpp"
#include "platform/ui/tests/EnvironmentTest.hpp"

namespace plume::tests {
namespace {

using platform::ui::Color;
using platform::ui::DrawOperation;
using platform::ui::Environment;
using platform::ui::EnvironmentPreset;
using platform::ui::Rect;

class GridDebugView : public platform::ui::tests::EnvironmentTest {};

TEST_F(GridDebugView, PaintsColumnsThenRowsInTranslucentGrey) {
    use(EnvironmentPreset::phonePortrait);
    auto view = PlumeGridDebugView::create(Rect{0, 0, 390, 40});
    EXPECT_EQ(view->coloumColor, Color::grey(0.7, 0.5));
    EXPECT_EQ(view->rowColor, Color::grey(0.7, 0.5));
    EXPECT_EQ(view->gutterAndPaddingColor, Color::grey(0.7, 0.5));

    auto context = platform::ui::display(*view);
    const auto& ops = context->operations();
    // 6 columns, then rows at 4, 20 and 36 of a 40-point height.
    ASSERT_EQ(ops.size(), 9u);
    for (const auto& op : ops) {
        EXPECT_EQ(op.kind, DrawOperation::Kind::fillRect);
        EXPECT_EQ(op.color, Color::grey(0.7, 0.5));
    }
    // Six columns of 33 with gaps of 32 fill 358 points, leaving 16 at each side: the last starts
    // at 16 + 5 * 65 = 341 and ends at 374.
    EXPECT_EQ(ops[0].rect, (Rect{16, 0, 33, 40}));
    EXPECT_EQ(ops[5].rect, (Rect{341, 0, 33, 40}));
    EXPECT_EQ(ops[6].rect, (Rect{0, 4, 390, 8}));
    // Rows repeat every 16 points and are 8 high, so the last is recorded as reaching 44, past the
    // view's height of 40.
    EXPECT_EQ(ops[8].rect, (Rect{0, 36, 390, 8}));
    EXPECT_EQ(context->lineWidth(), 0);
}

TEST_F(GridDebugView, OnAPhoneTheBreakpointFollowsTheDevice) {
    use(EnvironmentPreset::phoneLandscape);
    auto view = PlumeGridDebugView::create(Rect{0, 0, 844, 10});
    auto columns = 0;
    const auto drawn = platform::ui::display(*view); // the operations live in the context
    // Counts only full-height fills that start at the top; rows start at 4 and are 8 high, so they
    // add 0.
    for (const auto& op : drawn->operations())
        columns += op.rect.origin.y == 0 && op.rect.size.height == 10;
    EXPECT_EQ(columns, 6); // extra small from the upright 390, though the view is 844 wide

    use(EnvironmentPreset::tablet);
    auto wide = PlumeGridDebugView::create(Rect{0, 0, 834, 10});
    columns = 0;
    const auto drawnWide = platform::ui::display(*wide);
    for (const auto& op : drawnWide->operations())
        columns += op.rect.origin.y == 0 && op.rect.size.height == 10;
    EXPECT_EQ(columns, 12);
}

TEST_F(GridDebugView, ATraitChangeAsksForRedrawAndNoContextDrawsNothing) {
    auto view = PlumeGridDebugView::create(Rect{0, 0, 390, 40});
    const int before = view->displayRequests();
    // Passes the view's own current traits, so a redraw is expected even when nothing differs.
    view->traitCollectionDidChange(view->traitCollection());
    EXPECT_EQ(view->displayRequests(), before + 1);
    view->draw(view->bounds()); // no current context: nothing happens
}

} // namespace
} // namespace plume::tests
