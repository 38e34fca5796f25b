// The show page's table in the headless tree: set-up, sections and rows, heights and their
// cache at phone and tablet widths, what each section's cell is given, the identifiers, and
// which sections and rows each redraw asks for again.
#include "src/ios/Screens/Show/tests/ShowScreenTestSupport.hpp"

#include <gmock/gmock.h>

#include "platform/notifications/NotificationCenter.hpp"
#include "platform/ui/Application.hpp"
#include "platform/ui/Diagnostics.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowBuyButtonCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowHeroCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowLoadMoreButtonCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowMainVideoCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowMoreContainerCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSeriesCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSeriesTitleCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowStatusTagCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSummaryCell.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"
#include "src/shared/Components/CardView/VelkCardCollectionCell.hpp"

namespace {

using namespace tovix;
using namespace tovix::showscreentest;

using ShowScreenTable = ShowScreenTest;

// Checks the show page's table from set-up to partial reloads. Tests show the screen, set a view
// model, let the main queue settle and then query the controller, the table or its visible cells.
// Section numbers come from the shared enum and must match the order of the view model's list.
// Cells can be fetched only while their rows are displayed, so tests that read many of them
// enlarge the window first. The recording rows collect every cell request until cleared, so the
// redraw tests empty that record before the action they measure.
TEST_F(ShowScreenTable, SetUpStartsEmptyWithTheSpinnerStoppedAndTheBarOpaque) {
    show();
    EXPECT_EQ(vc->viewModel(), VelkShowViewModel::empty());
    ASSERT_TRUE(vc->tableView);
    EXPECT_EQ(vc->tableView->numberOfSections(), 0u);
    EXPECT_EQ(vc->tableView->separatorStyle, ui::TableViewSeparatorStyle::none);
    // Both sides are cast to the same pointer type so that identity is compared, whatever class
    // the rows have.
    EXPECT_EQ(vc->tableView->dataSource(), std::static_pointer_cast<ui::TableViewDataSource>(vc->rows()))
        << "the rows are the shared list data source's, not the controller's";
    ASSERT_TRUE(vc->tableView->tableFooterView());
    EXPECT_TRUE(vc->spinnerView()->isHidden());
    vc->showSpinner();
    EXPECT_TRUE(vc->spinnerView()->isAnimating());
    EXPECT_FALSE(vc->spinnerView()->isHidden());
    vc->showSpinner(false);
    EXPECT_FALSE(vc->spinnerView()->isAnimating());
    EXPECT_TRUE(vc->spinnerView()->isHidden());
    EXPECT_EQ(vc->preferredStatusBarStyle(), ui::StatusBarStyle::lightContent);
    EXPECT_TRUE(vc->shouldDisplaySearchNavItem());
    // The fixture's SetUp installs the maker and its TearDown replaces it with an empty one, so
    // this holds only while a test runs.
    EXPECT_EQ(VelkShowViewControlling::make() != nullptr, true)
        << "installed as the coordinator's screen maker";
}

TEST_F(ShowScreenTable, TheHeaderBarDropsTheSearchItemWhenAsked) {
    show();
    auto rightItems = [&] { return vc->navigationItem().rightBarButtonItems.size(); };
    // The starting count is the baseline, so the check does not depend on how many other items the
    // bar holds.
    const auto withSearch = rightItems();
    vc->setShouldDisplaySearchNavItem(false);
    EXPECT_FALSE(vc->shouldDisplaySearchNavItem());
    EXPECT_EQ(rightItems(), withSearch - 2) << "the search item and its spacer go";
    vc->setShouldDisplaySearchNavItem(true);
    EXPECT_EQ(rightItems(), withSearch);
}

// ---- sections and heights

struct HeightCase {
    std::string name;
    bool regularLandscape;
    // Nine sixteenths of the width, with a further factor of 0.66 in the tablet case: 390 gives
    // 219.375, while 1024 gives 576 and then 380.16.
    double heroHeight;
    // Applies only while the summary is collapsed; once expanded, the row sizes itself and this
    // number no longer matters.
    double collapsedSummaryHeight;
};
void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowScreenHeights : public ShowScreenTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ShowScreenHeights, FixedRowsComeFromTheViewModelAndTheOthersSizeThemselves) {
    const auto& c = GetParam();
    // The environment has to change before showPage(), because show() takes the window's frame
    // from it when it creates the window.
    if (c.regularLandscape)
        useRegularLandscape();
    showPage();
    auto& table = *vc->tableView;
    ASSERT_EQ(table.numberOfSections(), 17u) << "a loaded show always has its 17 sections";
    EXPECT_EQ(vc->viewModel()->isRegularWidth(), c.regularLandscape)
        << "the width class reaches the view model";
    EXPECT_DOUBLE_EQ(*vc->heightForRow(table, IndexPath::forRow(0, kHero)), c.heroHeight);
    EXPECT_DOUBLE_EQ(*vc->heightForRow(table, IndexPath::forRow(0, kStatus)), 1);
    EXPECT_DOUBLE_EQ(*vc->heightForRow(table, IndexPath::forRow(0, kSummary)), c.collapsedSummaryHeight);
    // Asks the table's own layout as well, to show that the delegate's height is the one really
    // used for the row.
    EXPECT_DOUBLE_EQ(table.rectForRow(IndexPath::forRow(0, kHero)).size.height, c.heroHeight);
    for (auto s : {kMainVideo, kEpisodes, kMoreLikeThis})
        EXPECT_EQ(*vc->heightForRow(table, IndexPath::forRow(0, s)), ui::TableView::automaticDimension) << s;
    // Sections run from 0 to 16, so 17 is the first index past the end. It gets a height of 0
    // instead of a failed lookup.
    EXPECT_EQ(*vc->heightForRow(table, IndexPath::forRow(0, 17)), 0) << "a section beyond the list";
    // No redraw is needed before the next check: the height is worked out from the view model's
    // current state whenever it is asked for.
    vc->viewModel()->toggleSummaryCollapsedState();
    EXPECT_EQ(*vc->heightForRow(table, IndexPath::forRow(0, kSummary)), ui::TableView::automaticDimension)
        << "an expanded summary sizes itself";
}

INSTANTIATE_TEST_SUITE_P(Widths, ShowScreenHeights,
                         ::testing::Values(HeightCase{"Phone390Portrait", false, 390.0 * 9 / 16, 290},
                                           HeightCase{"Tablet1024RegularLandscape", true,
                                                      1024.0 * 9 / 16 * 0.66, 255}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShowScreenTable, EstimatesComeFromDisplayedHeightsAndSurviveReloadsAndNewViewModels) {
    showPage();
    auto& table = *vc->tableView;
    // The page's last row lies below the normal window, so at first it has no recorded height and
    // its estimate falls back to automatic.
    const auto buy = IndexPath::forRow(0, kMoreLikeThis);
    EXPECT_EQ(*vc->estimatedHeightForRow(table, buy), ui::TableView::automaticDimension) << "never shown";
    ASSERT_TRUE(vc->cellHeightCache().count(IndexPath::forRow(0, kHero)));
    EXPECT_DOUBLE_EQ(vc->cellHeightCache().at(IndexPath::forRow(0, kHero)), 390.0 * 9 / 16);
    EXPECT_DOUBLE_EQ(*vc->estimatedHeightForRow(table, IndexPath::forRow(0, kHero)), 390.0 * 9 / 16);
    table.scrollToRow(buy, ui::TableViewScrollPosition::bottom, false);
    runUntilIdle();
    ASSERT_TRUE(vc->cellHeightCache().count(buy));
    // This row sizes itself, so its height is not known in advance. The test takes the recorded
    // value and checks that the estimate repeats it.
    const auto shown = vc->cellHeightCache().at(buy);
    EXPECT_DOUBLE_EQ(*vc->estimatedHeightForRow(table, buy), shown);
    // The cache is keyed by index path and not by show. Heights recorded for the first show
    // therefore go on serving as estimates for the second, including the rail's, which was
    // scrolled to earlier.
    vc->setViewModel(page("river-town", false));
    runUntilIdle();
    EXPECT_DOUBLE_EQ(vc->cellHeightCache().at(IndexPath::forRow(0, kHero)), 390.0 * 9 / 16)
        << "a new view model keeps the cache";
    EXPECT_TRUE(vc->cellHeightCache().count(buy));
}

TEST_F(ShowScreenTable, RowCountsComeFromTheViewModelAndTheEmptyPageHasNoSections) {
    useTallWindow();
    showPage();
    auto& table = *vc->tableView;
    // The list's positions double as the table's section indices, so sections[s] must describe
    // table section s.
    const auto sections = vc->viewModel()->sections();
    for (std::size_t s = 0; s < sections.size(); ++s)
        EXPECT_EQ(table.numberOfRows(s), static_cast<std::size_t>(vc->viewModel()->rowCount(sections[s])))
            << describe(sections[s]);
    // The loop only proves that table and view model agree; this literal ties them to the sample
    // data, whose selected series has three episodes.
    EXPECT_EQ(table.numberOfRows(kEpisodes), 3u) << "the selected series' episodes";
    // A null view model is replaced by the shared empty one, so later code can read the view model
    // without a null check.
    vc->setViewModel(nullptr);
    runUntilIdle();
    EXPECT_EQ(vc->viewModel(), VelkShowViewModel::empty());
    EXPECT_EQ(vc->rows()->numberOfSections(table), 0u) << "the empty page lists no sections";
}

// ---- what each cell is given

TEST_F(ShowScreenTable, EachSectionGetsItsCellConfiguredAndIdentified) {
    useTallWindow();
    show();
    // richShow supplies the banner and the store link read below. Asking for four episodes adds
    // one copy to the sample's three, so row 2 is still an original.
    vc->setViewModel(page(richShow(4)));
    runUntilIdle();
    auto hero = cellAt<VelkShowHeroCell>(kHero);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->preferredTheme(), vc->viewModel()->theme());
    // A higher z position is drawn on top: hero 0, summary 1, status tag 2. The status row is just
    // 1 point high, so its tag relies on being drawn over its neighbours.
    EXPECT_EQ(hero->layer()->zPosition(), 0);
    auto status = cellAt<VelkShowStatusTagCell>(kStatus);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->layer()->zPosition(), 2);
    EXPECT_EQ(status->tagTitleLabel->text(), "New series");
    auto summary = cellAt<VelkShowSummaryCell>(kSummary);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->layer()->zPosition(), 1);
    EXPECT_TRUE(summary->isSummaryCollapsed);
    EXPECT_EQ(summary->showTitleLabel->text(), "Harbour Lights");
    auto main = cellAt<VelkShowMainVideoCell>(kMainVideo);
    ASSERT_TRUE(main);
    // A missing title counts as empty text, so the label is expected to be blank and not to keep
    // other text.
    EXPECT_EQ(main->videoPrimaryTitleLabel->text(), vc->viewModel()->videoPrimaryTitle().value_or(""));
    auto banner = cellAt<VelkBannerTableCell>(kBanner);
    ASSERT_TRUE(banner);
    ASSERT_TRUE(banner->link());
    EXPECT_EQ(banner->link()->path, vc->viewModel()->bannerLink()->path);
    auto episodesTitle = cellAt<VelkShowSeriesTitleCell>(kEpisodesTitle);
    ASSERT_TRUE(episodesTitle);
    EXPECT_EQ(episodesTitle->popoverView->accessibilityIdentifier(), "seriesHeader_episodes");
    auto row = cellAt<VelkShowSeriesCell>(kEpisodes, 2);
    ASSERT_TRUE(row);
    // The identifier is built from section and row: kEpisodes is section 8 and this is its row 2.
    EXPECT_EQ(row->accessibilityIdentifier(), "videoCell_8_2");
    EXPECT_EQ(row->primaryTitleLabel->text(),
              vc->viewModel()
                  ->videoItemViewModel(VelkShowSectionType::series(VelkShowSeriesType::episodes),
                                       VelkShowSeriesType::episodes, 2)
                  ->title());
    EXPECT_TRUE(row->isCollapsed);
    auto buy = cellAt<VelkShowBuyButtonCell>(kBuy);
    ASSERT_TRUE(buy);
    ASSERT_TRUE(buy->buyButton->link());
    EXPECT_EQ(buy->buyButton->link()->path, "https://store.example/harbour-lights");
    auto rail = cellAt<VelkShowMoreContainerCell>(kMoreLikeThis);
    ASSERT_TRUE(rail);
    EXPECT_EQ(rail->primaryTitleLabel->text(), "More Like This");
    // The rail's cards belong to a nested collection view with a layout of its own, which must
    // have run before cellForItem can return a card.
    rail->collectionView->layoutIfNeeded();
    auto card = std::dynamic_pointer_cast<VelkCardCollectionCell>(
        rail->collectionView->cellForItem(IndexPath::forItem(1, 0)));
    ASSERT_TRUE(card);
    // Section first, then item: item 1 of the rail's section 0.
    EXPECT_EQ(card->accessibilityIdentifier(), "relatedShow_0_1");
    EXPECT_EQ(rail->collectionView->numberOfItems(0),
              static_cast<std::size_t>(vc->viewModel()->relatedViewModel()->visibleCards(0)));
}

TEST_F(ShowScreenTable, TheFeatureExtrasTitleIsNamedAfterTheExtras) {
    useTallWindow();
    show();
    vc->setViewModel(page("the-gallery-hour", false));
    runUntilIdle();
    auto& table = *vc->tableView;
    // Without a title row there would be no cell to inspect, so the test is skipped and not failed
    // when the sample data has no extras.
    if (table.numberOfRows(kFeatureTitle) == 0)
        GTEST_SKIP() << "the sample show lists no feature extras";
    auto title = cellAt<VelkShowSeriesTitleCell>(kFeatureTitle);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->popoverView->accessibilityIdentifier(), "seriesHeader_extras");
}

// Another class registered under the hero's identifier: a fault of the app, never a blank row
// in silence.
#ifndef NDEBUG
TEST_F(ShowScreenTable, ACellOfAnotherClassStopsNamingTheSectionAndTheCellType) {
    // The threadsafe style runs the test again in a fresh child process, so the child does not
    // start from a fork of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    useTallWindow();
    show();
    // Registering again under the same identifier replaces the hero's factory. It must come after
    // show(), which creates the table, and before the view model, which makes the table ask for
    // the hero cell.
    vc->tableView->registerCell([] { return std::make_shared<ui::TableViewCell>(); }, "VelkShowHeroCell_Id");
    // The block runs in the child process alone, so this process's screen keeps its empty view
    // model. The expected text names section 1, the hero's position.
    EXPECT_DEATH(
        {
            vc->setViewModel(page());
            runUntilIdle();
        },
        "section 1 wants a tovix::VelkShowHeroCell but \"VelkShowHeroCell_Id\" gave a "
        "platform::ui::TableViewCell");
}
#else
// The counterpart for builds with NDEBUG: the mismatch goes to the diagnostics, the plain cell
// stays in the hero's place and drawing goes on.
TEST_F(ShowScreenTable, ACellOfAnotherClassIsReportedAndTheOtherRowsDrawn) {
    useTallWindow();
    show();
    vc->tableView->registerCell([] { return std::make_shared<ui::TableViewCell>(); }, "VelkShowHeroCell_Id");
    vc->setViewModel(page());
    runUntilIdle();
    auto cell = vc->tableView->cellForRow(IndexPath::forRow(0, kHero));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(std::dynamic_pointer_cast<VelkShowHeroCell>(cell));
    EXPECT_THAT(ui::diagnostics::all(),
                ::testing::Contains(::testing::HasSubstr("wants a tovix::VelkShowHeroCell")));
    EXPECT_TRUE(cellAt<VelkShowSummaryCell>(kSummary)) << "the other rows are drawn as usual";
}
#endif

// ---- redraws

TEST_F(ShowScreenTable, RedrawsAskForTheirOwnExtentOnly) {
    useTallWindow();
    show();
    // Twenty episodes exceed the 15 rows listed at first, so a load-more button exists for the
    // later step.
    vc->setViewModel(page(richShow(20)));
    runUntilIdle();
    // Throws away the record of the first full draw; otherwise its sections would be mistaken for
    // those of refreshSeries.
    vc->takeDrawnSections();

    vc->refreshSeries();
    runUntilIdle();
    const std::set<std::size_t> series{kEpisodesTitle, kEpisodes, kEpisodesMore,
                                       kExtrasTitle,   kExtras,   kExtrasMore};
    auto drawn = vc->takeDrawnSections();
    EXPECT_FALSE(drawn.empty());
    for (auto s : drawn)
        EXPECT_TRUE(series.count(s)) << "refreshSeries drew section " << s;

    auto alertCell = vc->tableView->cellForRow(IndexPath::forRow(0, kAlert));
    ASSERT_TRUE(alertCell) << "the sample show's alert is shown";
    EXPECT_TRUE(vc->handleExpandCollapseProductAlertButtonTapped(Sender()));
    runUntilIdle();
    drawn = vc->takeDrawnSections();
    // Sections 0, 1 and 16 stand for the whole table: the first two and the last, well outside the
    // series sections drawn a moment ago.
    EXPECT_TRUE(drawn.count(kAlert) && drawn.count(kHero) && drawn.count(kMoreLikeThis)) << "the whole table";
    EXPECT_FALSE(vc->viewModel()->isProductAlertCollapsed());

    platform::notifications::NotificationCenter::defaultCenter()->post(
        std::string(ui::Application::willEnterForegroundNotification));
    runUntilIdle();
    drawn = vc->takeDrawnSections();
    EXPECT_TRUE(drawn.count(kHero) && drawn.count(kMoreLikeThis))
        << "entering the foreground reloads everything";

    auto summary = cellAt<VelkShowSummaryCell>(kSummary);
    ASSERT_TRUE(summary);
    summary->showMoreLessButton->sendActions(ui::ControlEvents::touchUpInside());
    runUntilIdle();
    // The set must match exactly, so a redraw of any neighbouring section fails the test too.
    EXPECT_EQ(vc->takeDrawnSections(), (std::set<std::size_t>{kSummary}));
    EXPECT_FALSE(vc->viewModel()->isSummaryCollapsed());

    auto more = cellAt<VelkShowLoadMoreButtonCell>(kEpisodesMore);
    ASSERT_TRUE(more);
    // The first 15 of 20 episodes are listed. The tap brings in the remaining 5, and the button's
    // own section then drops to no rows.
    ASSERT_EQ(vc->tableView->numberOfRows(kEpisodes), 15u);
    more->loadMoreButton->sendActions(ui::ControlEvents::touchUpInside());
    runUntilIdle();
    drawn = vc->takeDrawnSections();
    EXPECT_TRUE(drawn.count(kEpisodes));
    for (auto s : drawn)
        EXPECT_TRUE(s == kEpisodes || s == kEpisodesMore) << "load more drew section " << s;
    EXPECT_EQ(vc->tableView->numberOfRows(kEpisodes), 20u);
    EXPECT_EQ(vc->tableView->numberOfRows(kEpisodesMore), 0u) << "every episode shows: no more button";

    auto row = cellAt<VelkShowSeriesCell>(kEpisodes, 1);
    ASSERT_TRUE(row);
    auto neighbour = cellAt<VelkShowSeriesCell>(kEpisodes, 2);
    const auto neighbourHeight = vc->cellHeightCache().at(IndexPath::forRow(2, kEpisodes));
    // The raw list is used here and not the set of sections, because it also shows which row was
    // drawn and whether it was drawn more than once.
    vc->drawn.clear();
    row->collapseExpandButton->sendActions(ui::ControlEvents::touchUpInside());
    runUntilIdle();
    EXPECT_EQ(vc->drawn, (std::vector<IndexPath>{IndexPath::forRow(1, kEpisodes)})) << "that row only";
    auto item = vc->viewModel()->videoItemViewModel(VelkShowSectionType::series(VelkShowSeriesType::episodes),
                                                    VelkShowSeriesType::episodes, 1);
    EXPECT_FALSE(item->isCollapsed);
    // Compares cell pointers: had the whole section been reloaded, row 2 would have been asked for
    // again and could have come back as a different cell.
    EXPECT_EQ(cellAt<VelkShowSeriesCell>(kEpisodes, 2), neighbour) << "the other rows keep their cells";
    EXPECT_DOUBLE_EQ(vc->cellHeightCache().at(IndexPath::forRow(2, kEpisodes)), neighbourHeight);
    vc->drawn.clear();

    ui::Environment::shared()->applyPreset(ui::EnvironmentPreset::phoneLandscape);
    runUntilIdle();
    drawn = vc->takeDrawnSections();
    EXPECT_TRUE(drawn.count(kHero)) << "a size transition reloads everything";
}

TEST_F(ShowScreenTable, AWatchlistUpdateReconfiguresTheVisibleSummaryInPlace) {
    showPage();
    auto summary = cellAt<VelkShowSummaryCell>(kSummary);
    ASSERT_TRUE(summary);
    const auto before = summary->watchListButton->link();
    vc->drawn.clear();
    // Flips whichever state the sample show starts with, so the link has to change in either case.
    vc->viewModel()->updateWatchlistStatus(!vc->viewModel()->isOnWatchlist());
    runUntilIdle();
    EXPECT_TRUE(vc->drawn.empty()) << "no reload";
    EXPECT_EQ(cellAt<VelkShowSummaryCell>(kSummary), summary);
    ASSERT_TRUE(summary->watchListButton->link());
    EXPECT_NE(summary->watchListButton->link(), before) << "the watchlist state shows at once";
}

TEST_F(ShowScreenTable, RefreshSeriesWithoutSectionsReloadsNothing) {
    show();
    ASSERT_EQ(vc->tableView->numberOfSections(), 0u);
    // With the empty view model there are no sections, so the series sections' indices, which
    // start at 7, are out of the table's range and must not be reloaded.
    vc->refreshSeries();
    runUntilIdle();
    EXPECT_EQ(vc->tableView->numberOfSections(), 0u);
    EXPECT_TRUE(vc->drawn.empty());
}

TEST_F(ShowScreenTable, RefreshSeriesFocusesTheFirstVisibleSeriesTitleWhileTheScreenReaderRuns) {
    useTallWindow();
    showPage();
    auto& bus = ui::AccessibilityBus::shared();
    // The bus is shared, so posts made while the page was being shown are cleared before counting.
    bus.clear();
    vc->refreshSeries();
    runUntilIdle();
    EXPECT_TRUE(bus.posts(ui::AccessibilityNotification::layoutChanged).empty()) << "screen reader off";
    // SetUp turns this setting off for every test, which is why the first refresh posted nothing
    // and why the change made here does not reach the next test.
    ui::Environment::shared()->set(ui::AccessibilitySetting::voiceOverRunning, true);
    vc->refreshSeries();
    runUntilIdle();
    // Focus goes to the episodes title, the first of the series sections, so the reader resumes at
    // the top of what was redrawn.
    auto focused = bus.focusedElement();
    EXPECT_EQ(focused, std::static_pointer_cast<ui::AccessibilityElement>(
                           cellAt<VelkShowSeriesTitleCell>(kEpisodesTitle)));
}

} // namespace
