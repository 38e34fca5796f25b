/*
 * Exercises the drop-down list of the selector's customList style: opening, closing, row looks,
 * selection, and the search for a place on screen. The interaction tests build a selector through
 * make, tap its main button and then move the test clock with advance, because closing and
 * scrolling finish later than the tap that starts them. The placement tests skip the tap and call
 * frameInWindow directly, with a table frame set by hand. What they share is the fixture's
 * selector, window, delegate and list, so make has to run before list or row is used.
 */
#include <gtest/gtest.h>

#include "design-components/src/common/Assests/PlumeImageAsset.hpp"
#include "platform/ui/AccessibilityBus.hpp"
#include "src/ios/Components/PopoverView/tests/PopoverTestSupport.hpp"

namespace tovix::tests {
namespace {

namespace ui = platform::ui;

// Adds the list under test to the popover fixture. The list pointer stays null until make has run,
// and it belongs to the selector that make created, not to one a test assigns afterwards.
class SeriesList : public PopoverTest {
protected:
    // A customList selector of count links, the window shown, the selector at frame.
    void make(std::size_t count, std::optional<std::ptrdiff_t> index, ui::Rect frame = {16, 100, 200, 44}) {
        // The selector has to exist before showWindow, which adds it to the root view and lays it
        // out. The title is set after creation, so a list already made by then doesn't see it.
        selector = VelkPopoverView::create(seriesLinks(count), index, VelkPopoverStyle::customList);
        selector->setTitle("Series 1");
        selector->setDelegate(delegate);
        showWindow(frame);
        list = selector->customlistView();
    }
    // Lays the table out first so that the cells exist, then looks the row up in section 0. The
    // result is null when the table has no cell for the row or the cell has another type, so
    // callers assert it before use.
    std::shared_ptr<VelkPopoverRowTableViewCell> row(std::size_t index) {
        list->tableView()->layoutIfNeeded();
        return std::dynamic_pointer_cast<VelkPopoverRowTableViewCell>(
            list->tableView()->cellForRow(ui::IndexPath::forRow(index, 0)));
    }
    std::shared_ptr<VelkPopoverViewCustomList> list;
};

TEST_F(SeriesList, ATapOpensTheListUnderTheButtonOverAFullWindowButton) {
    make(3, 0);
    selector->mainButton()->tap();
    ASSERT_TRUE(list->isPopoverVisible());
    EXPECT_EQ(list->tableView()->superview(), window);
    EXPECT_EQ(list->tappedOutSideButton()->superview(), window);
    // The outside button lies under the table.
    auto& subs = window->subviews();
    // Later subviews lie on top: the table comes last and takes taps on its rows, while the button
    // just before it catches taps elsewhere in the window.
    EXPECT_EQ(subs[subs.size() - 2], list->tappedOutSideButton());
    EXPECT_EQ(subs.back(), list->tableView());
    EXPECT_EQ(list->tappedOutSideButton()->frame(), window->bounds());
    // Three rows of 44 make the height 132. The left edge is the button's 16, and the top is its
    // lower edge, 100 + 44 = 144.
    EXPECT_EQ(list->tableView()->frame(), (ui::Rect{16, 144, 150, 132}));
    EXPECT_FALSE(list->tableView()->isScrollEnabled()); // not cut
    EXPECT_EQ(list->tableView()->alpha(), 1);
    auto posts = ui::AccessibilityBus::shared().posts(ui::AccessibilityNotification::layoutChanged);
    ASSERT_FALSE(posts.empty());
    // The post holds its element weakly, so it has to be locked before it can be compared with the
    // table.
    EXPECT_EQ(posts.back().element.lock(), list->tableView());

    // A second tap where the button is lands on the outside button over it, and closes the list.
    EXPECT_EQ(selector->mainButton()->coveredBy(), list->tappedOutSideButton());
    EXPECT_FALSE(selector->mainButton()->tap());
    list->tappedOutSideButton()->tap();
    advance(0.3);
    EXPECT_FALSE(list->isPopoverVisible());
}

TEST_F(SeriesList, TheHintNamesTheTitleTheListWasMadeWith) {
    // Made at creation (the customList style refreshes it): the title was still empty.
    make(2, 0);
    // The two spaces in a row mark the place where the title would stand.
    EXPECT_EQ(list->tappedOutSideButton()->accessibilityHint(), "double tap to leave  dropdown list.");

    selector = VelkPopoverView::create(seriesLinks(2), 0);
    selector->setTitle("Series 1");
    selector->setStyle(VelkPopoverStyle::customList);
    // By now the title is "Series 1", and the hint keeps it: the later setTitle doesn't reach a
    // list that has already been made.
    auto later = selector->customlistView(); // first use
    selector->setTitle("Later");
    EXPECT_EQ(later->tappedOutSideButton()->accessibilityHint(), "double tap to leave Series 1 dropdown list.");
}

TEST_F(SeriesList, TheSelectedRowIsWhiteWithTheTickAndTheOthersInTheAccent) {
    make(3, 1);
    selector->mainButton()->tap();
    const VelkBrandTheme theme = VelkBrandTheme::defaultTheme;
    for (std::size_t i = 0; i < 3; ++i) {
        auto cell = row(i);
        ASSERT_TRUE(cell) << i;
        bool selected = i == 1;
        EXPECT_EQ(cell->titleLabel()->text(), "Series " + std::to_string(i + 1));
        EXPECT_EQ(cell->titleLabel()->plumeTextStyleName(), plume::PlumeTextStyleName::button);
        EXPECT_EQ(cell->titleLabel()->textColor(), selected ? ui::Color::white() : theme.accentColor()) << i;
        // The tick is shown by giving the image view an image or none. Its white tint is the same
        // on every row, so the image alone tells the selected row apart.
        EXPECT_EQ(cell->tickImageView()->image() != nullptr, selected) << i;
        EXPECT_EQ(cell->tickImageView()->tintColor(), ui::Color::white());
        EXPECT_EQ(cell->contentView()->backgroundColor(), theme.popoverViewBackgroundColor());
        EXPECT_EQ(cell->accessibilityLabel(), "Series " + std::to_string(i + 1));
    }
    EXPECT_EQ(list->tableView()->backgroundColor(), theme.backgroundColor());
}

TEST_F(SeriesList, WithoutASelectionNoRowHasTheTick) {
    make(2, std::nullopt);
    selector->mainButton()->tap();
    for (std::size_t i = 0; i < 2; ++i) {
        auto cell = row(i);
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->tickImageView()->image());
        EXPECT_EQ(cell->titleLabel()->textColor(), VelkBrandTheme(VelkBrandTheme::defaultTheme).accentColor());
    }
}

TEST_F(SeriesList, ANewRowTellsTheDelegateOnceAndTheListFadesOutOnTheClock) {
    make(3, 0);
    selector->mainButton()->tap();
    list->tableView()->layoutIfNeeded();
    // The row tap takes the selector from index 0 to 2 at once, and the delegate hears of it
    // before the clock moves. Only the closing waits.
    list->tableView()->tapRow(ui::IndexPath::forRow(2, 0));
    ASSERT_EQ(delegate->choices.size(), 1u);
    EXPECT_EQ(delegate->choices[0].index, 2);
    EXPECT_EQ(delegate->choices[0].link, seriesLinks(3)[2]);
    EXPECT_EQ(selector->selectedIndex(), 2);

    advance(0.09);
    EXPECT_EQ(list->tableView()->alpha(), 1); // not yet
    advance(0.02);
    // At 0.11 s alpha already reads 0, since the view takes its final value when the fade starts.
    // The list still counts as visible until the 0.3 s fade is over, so at 0.39 s it is there and
    // at 0.41 s it is gone.
    EXPECT_EQ(list->tableView()->alpha(), 0); // the fade began at 0.1 s
    EXPECT_TRUE(list->isPopoverVisible());
    advance(0.28);
    EXPECT_TRUE(list->isPopoverVisible());
    advance(0.02); // 0.41 s
    EXPECT_FALSE(list->isPopoverVisible());
    EXPECT_FALSE(list->tappedOutSideButton()->superview());
    EXPECT_EQ(delegate->choices.size(), 1u);
}

TEST_F(SeriesList, TheSelectedRowAgainChangesNothingButStillCloses) {
    make(3, 1);
    selector->mainButton()->tap();
    list->tableView()->layoutIfNeeded();
    list->tableView()->tapRow(ui::IndexPath::forRow(1, 0));
    // Row 1 is already selected, so no choice reaches the delegate. The list closes all the same,
    // after the 0.1 s wait and the 0.3 s fade.
    EXPECT_TRUE(delegate->choices.empty());
    EXPECT_EQ(selector->selectedIndex(), 1);
    advance(0.4);
    EXPECT_FALSE(list->isPopoverVisible());
}

TEST_F(SeriesList, AnOutsideTapClosesAndAReopenedListFadesBackIn) {
    make(2, 0);
    selector->mainButton()->tap();
    list->tappedOutSideButton()->tap();
    // Unlike a row tap, an outside tap starts the fade without the 0.1 s wait, so 0.3 s is enough.
    advance(0.3);
    EXPECT_FALSE(list->isPopoverVisible());
    // Drops the records of the first opening and the closing, so that the last record read below
    // comes from the reopening.
    ui::ViewAnimation::clearRecords();
    selector->mainButton()->tap();
    EXPECT_TRUE(list->isPopoverVisible());
    EXPECT_EQ(list->tableView()->alpha(), 1);
    ASSERT_FALSE(ui::ViewAnimation::records().empty());
    EXPECT_EQ(ui::ViewAnimation::records().back().duration, 0.3);
}

TEST_F(SeriesList, TheSelectedRowIsScrolledToTheMiddleATenthOfASecondLater) {
    // Forty rows of 44 would need 1760 points, more than the window offers, so the table is
    // shortened and has to scroll to bring row 30 into view.
    make(40, 30);
    selector->mainButton()->tap();
    EXPECT_TRUE(list->tableView()->isScrollEnabled()); // cut to fit
    // Read before the clock moves: the scroll happens 0.1 s after opening, and the offset must
    // grow from this value.
    const double before = list->tableView()->contentOffset().y;
    advance(0.1);
    EXPECT_GT(list->tableView()->contentOffset().y, before);
}

TEST_F(SeriesList, DisablingTheSelectorHidesAnOpenList) {
    make(2, 0);
    selector->mainButton()->tap();
    selector->setDisablePopover(true);
    advance(0.3);
    EXPECT_FALSE(list->isPopoverVisible());
}

TEST_F(SeriesList, NoFittingPlaceWritesTheConsoleLineAndShowsNothing) {
    make(2, 0);
    // The button sticks out on the right: neither edge alignment keeps the list inside.
    selector->setFrame(ui::Rect{window->bounds().width() - 50, 100, 100, 44});
    // Brings the main button to the selector's new frame before the tap. With a window of width W
    // the button spans W - 50 to W + 50, so a list of 150 would end at W + 100 when aligned left
    // and at W + 50 when aligned right. Scaling changes the height alone and can't help.
    window->layoutIfNeeded();
    ::testing::internal::CaptureStderr();
    selector->mainButton()->tap();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Unable to create popover with a suitable frame position!\n");
    EXPECT_FALSE(list->isPopoverVisible());
}

// ---- placing the list

struct PlaceCase {
    const char* name;
    ui::Rect window;
    ui::Rect source;
    // The unscaled height; the expected frame carries the height after scaling.
    double tableHeight;
    // Empty when no place fits at any scale.
    std::optional<ui::Rect> expected;
};
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class SeriesListPlaces : public SeriesList, public ::testing::WithParamInterface<PlaceCase> {};

// Places are tried below the source before above it, and aligned left before right. For
// belowRight, 300 + 150 = 450 passes the window's 400, so the right edges are aligned instead: 390
// - 150 = 240. For aboveLeft, 740 + 200 = 940 passes 800, so the list goes above, at 700 - 200 =
// 500. In scaledToNineTenths the full 800 fits on neither side, but 720 below 80 ends exactly at
// 800, which still counts as inside.
TEST_P(SeriesListPlaces, TheFirstPlaceInsideTheWindowAtTheLargestScaleWins) {
    const auto& c = GetParam();
    make(1, 0);
    list->tableView()->setFrame(ui::Rect{0, 0, 150, c.tableHeight});
    // With a null view the source rectangle is taken as window coordinates already; 1.0 is the
    // scale the search starts from.
    auto frame = list->frameInWindow(c.window, c.source, nullptr, 1.0);
    ASSERT_EQ(frame.has_value(), c.expected.has_value());
    if (!frame)
        return;
    EXPECT_DOUBLE_EQ(frame->origin.x, c.expected->origin.x);
    EXPECT_DOUBLE_EQ(frame->origin.y, c.expected->origin.y);
    EXPECT_EQ(frame->width(), 150);
    EXPECT_DOUBLE_EQ(frame->height(), c.expected->height());
}

// The scales tried: 1.0 less 0.1 at a time in double precision.
constexpr double kScale09 = 1.0 - 0.1;
// Ten subtractions don't reach zero in double precision: about 1.4e-16 is left, so one more scale
// is tried after 0.1. In theLastTinyScale about 1e-12 points are free below the source; a table of
// 1000 is still 100 high at 0.1, but about 1.4e-13 at this scale, and fits.
constexpr double kLastScale = ((((((((1.0 - 0.1) - 0.1) - 0.1) - 0.1) - 0.1) - 0.1) - 0.1) - 0.1) - 0.1 - 0.1;
constexpr ui::Rect kWindow{0, 0, 400, 800};

INSTANTIATE_TEST_SUITE_P(
    Table, SeriesListPlaces,
    ::testing::Values(
        PlaceCase{"belowLeft", kWindow, {10, 10, 200, 40}, 200, ui::Rect{10, 50, 150, 200}},
        PlaceCase{"belowRight", kWindow, {300, 10, 90, 40}, 200, ui::Rect{240, 50, 150, 200}},
        PlaceCase{"aboveLeft", kWindow, {10, 700, 200, 40}, 200, ui::Rect{10, 500, 150, 200}},
        PlaceCase{"aboveRight", kWindow, {300, 700, 90, 40}, 200, ui::Rect{240, 500, 150, 200}},
        PlaceCase{"scaledToNineTenths", kWindow, {10, 0, 200, 80}, 800, ui::Rect{10, 80, 150, 800 * kScale09}},
        PlaceCase{"theLastTinyScale", kWindow, {10, 0, 200, 800 - 1e-12}, 1000,
                  ui::Rect{10, 800 - 1e-12, 150, 1000 * kLastScale}},
        PlaceCase{"narrowerThanTheList", {0, 0, 120, 800}, {10, 100, 100, 40}, 100, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SeriesList, AScaleNotAboveZeroGivesNothing) {
    make(1, 0);
    list->tableView()->setFrame(ui::Rect{0, 0, 150, 44});
    // A table of 44 would fit easily below this source at scale 1.0, so the empty result comes
    // from the scale alone.
    EXPECT_FALSE(list->frameInWindow(kWindow, {0, 0, 10, 10}, nullptr, 0));
    EXPECT_FALSE(list->frameInWindow(kWindow, {0, 0, 10, 10}, nullptr, -0.5));
    EXPECT_GT(kLastScale, 0);
    EXPECT_LT(kLastScale, 1e-15);
}

TEST_F(SeriesList, TheSourceFrameIsReadInWindowCoordinates) {
    make(1, 0, ui::Rect{30, 200, 200, 44});
    list->tableView()->setFrame(ui::Rect{0, 0, 150, 44});
    auto inner = selector->mainButton();
    // The button's frame is relative to its superview, which is passed along for the conversion.
    // The button fills the selector at 30, 200, so the list must start at 30, 244; unconverted, it
    // would land near the window's corner.
    auto frame = list->frameInWindow(window->bounds(), inner->frame(), inner->superview(), 1.0);
    ASSERT_TRUE(frame);
    auto source = inner->frameInWindow();
    EXPECT_EQ(frame->origin, (ui::Point{source.minX(), source.maxY()}));
}

} // namespace
} // namespace tovix::tests
