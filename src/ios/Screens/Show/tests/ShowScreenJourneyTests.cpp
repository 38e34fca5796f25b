// The viewer's road through one show page, in the headless tree against the local services,
// signed in as the sample viewer: the show's coordinator drives this screen; the viewer picks
// the other series, adds the show to the watchlist, and a new page for the same show opens
// with the watchlist state kept by the user-data service.
#include "src/ios/Screens/Show/tests/ShowScreenTestSupport.hpp"

#include "src/ios/Screens/Show/Cells/VelkShowSeriesCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSeriesTitleCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSummaryCell.hpp"
#include "src/ios/Screens/Show/VelkShowCoordinator.hpp"
#include "src/shared/Routing/VelkNavigationController.hpp"
#include "src/shared/Routing/tests/RecordingCoordinators.hpp"

namespace {

using namespace tovix;
using namespace tovix::showscreentest;

// Drives a real show coordinator and a recording screen against the local services and reads the
// results from the cells the viewer would see. Opening a page points vc, the window and the
// navigation controller at the new screen, so the helpers work on the page opened last. The
// watchlist is checked from two sides: by the title of the summary's button, and by asking the
// user-data facade directly, without going through the page.
class ShowScreenJourney : public ShowScreenLocalServices {
protected:
    // A page for the show routed as a tapped card would route it; the coordinator drives the screen.
    std::shared_ptr<VelkShowCoordinator> open(const std::string& slug) {
        auto screen = std::make_shared<RecordingShowViewController>();
        // The screen and the coordinator are both given the fixture's facade, before start(), so
        // that the page and the checks work on the same signed-in viewer's data.
        screen->userManagerOverride = std::shared_ptr<VelkQuilloInteractable>(facade);
        auto coordinator = VelkShowCoordinator::create(VelkScreenType::show({slug}), screen);
        EXPECT_TRUE(coordinator);
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value, so the null case is left by hand.
        if (!coordinator)
            return nullptr;
        coordinator->userManagerOverride = std::shared_ptr<VelkQuilloInteractable>(facade);
        auto nav = ui::NavigationController::create(coordinator->rootViewController());
        window_ = ui::Window::create(ui::Environment::shared()->metrics().windowFrame);
        window_->setRootViewController(nav);
        window_->makeKeyAndVisible();
        nav_ = nav;
        // Must come before the wait below, which looks for the summary cell through vc and would
        // otherwise search the previous page.
        vc = screen;
        coordinator->start();
        EXPECT_TRUE(runUntil([&] { return cellAt<VelkShowSummaryCell>(kSummary) != nullptr; }))
            << "the page drawn once the viewer's progress is in";
        runUntilIdle();
        return coordinator;
    }
    // Meant to be polled: a button that has no link yet gives an empty string and the wait goes
    // on. A missing summary cell, however, is recorded as a failure even in the middle of a wait.
    std::string watchlistTitle() {
        auto summary = cellAt<VelkShowSummaryCell>(kSummary);
        EXPECT_TRUE(summary);
        if (!summary || !summary->watchListButton->link())
            return "";
        return summary->watchListButton->link()->title.value_or("");
    }
    std::vector<std::string> savedShowIds() {
        std::optional<std::vector<std::string>> ids;
        // The answer is passed on to the main queue, so ids is written on the queue that runUntil
        // drives while polling it. A failed request becomes an empty list, so a filled optional
        // means that the service answered, not that it succeeded.
        facade->listWatchlistShowIds([&](auto result) {
            auto value = result ? result.value() : std::vector<std::string>{};
            platform::dispatch::DispatchQueue::main()->async([&ids, value] { ids = value; });
        });
        EXPECT_TRUE(runUntil([&] { return ids.has_value(); }));
        return ids.value_or(std::vector<std::string>{});
    }

    std::shared_ptr<ui::Window> window_;
    std::shared_ptr<ui::NavigationController> nav_;
};

TEST_F(ShowScreenJourney, OpenPickTheOtherSeriesAddToTheWatchlistAndOpenAgain) {
    useTallWindow();
    auto coordinator = open("harbour-lights");
    ASSERT_TRUE(coordinator);
    auto summary = cellAt<VelkShowSummaryCell>(kSummary);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->showTitleLabel->text(), "Harbour Lights");
    auto title = cellAt<VelkShowSeriesTitleCell>(kEpisodesTitle);
    ASSERT_TRUE(title);
    EXPECT_FALSE(title->popoverView->isHidden()) << "two series: the picker shows";
    EXPECT_EQ(vc->tableView->numberOfRows(kEpisodes), 3u) << "the selected series 2";
    auto firstRow = cellAt<VelkShowSeriesCell>(kEpisodes, 0);
    ASSERT_TRUE(firstRow);
    // The text is copied now because the table may reuse this cell for series 1, after which the
    // label would read differently.
    const auto series2First = firstRow->primaryTitleLabel->text();

    auto picker = vc->viewModel()->videoItemsPopoverLinks(
        VelkShowSectionType::seriesTitle(VelkShowSeriesType::episodes), VelkShowSeriesType::episodes);
    ASSERT_TRUE(picker && picker->links && picker->links->size() == 2);
    // Link 0 belongs to series 1. The page opened on series 2, so the row count going from 3 to 5
    // shows that the new series has arrived.
    vc->popoverDidSelect(*title->popoverView, 0, picker->links->at(0));
    ASSERT_TRUE(runUntil([&] { return vc->tableView->numberOfRows(kEpisodes) == 5u; }))
        << "series 1's five episodes";
    runUntilIdle();
    auto row = cellAt<VelkShowSeriesCell>(kEpisodes, 0);
    ASSERT_TRUE(row);
    EXPECT_NE(row->primaryTitleLabel->text(), series2First);

    EXPECT_EQ(watchlistTitle(), "Add to Watchlist");
    // Fetched again because the series change has redrawn the page since the first lookup.
    summary = cellAt<VelkShowSummaryCell>(kSummary);
    summary->watchListButton->sendActions(ui::ControlEvents::touchUpInside());
    ASSERT_TRUE(runUntil([&] { return watchlistTitle() == "Remove from Watchlist"; }));
    auto ids = savedShowIds();
    EXPECT_NE(std::find(ids.begin(), ids.end(), "1001"), ids.end()) << "the user-data service lists the show";

    // The same state, a new page: the watchlist button reads as saved.
    coordinator.reset();
    auto again = open("harbour-lights");
    ASSERT_TRUE(again);
    // The summary can be drawn before the saved state has been applied, so the title is waited for
    // and not read once.
    ASSERT_TRUE(runUntil([&] { return watchlistTitle() == "Remove from Watchlist"; }));
}

TEST_F(ShowScreenJourney, BackFromThePageToTheRailsScreenReleasesThePagesCoordinator) {
    // Routing can build a show page only after its maker is registered. The registration outlives
    // the test, which is why it is reset on the last line.
    VelkShowCoordinator::installCoordinatorMaker();
    auto railsScreen = ui::ViewController::create();
    auto nav = VelkNavigationController::create(railsScreen);
    window_ = ui::Window::create(ui::Environment::shared()->metrics().windowFrame);
    window_->setRootViewController(nav);
    window_->makeKeyAndVisible();
    runUntilIdle();
    // The rails screen's coordinator routes to the page as a tapped card does.
    auto rails = std::make_shared<routingtest::HostCoordinator>(railsScreen);
    // Held weakly so that the test does not keep the coordinator alive itself. The lock right
    // after routing shows that somebody else owns it, and the wait after the back tap shows that
    // this owner has let go.
    std::weak_ptr<VelkCoordinator> page;
    rails->performStandardNavigationRouting(VelkLink("/show/harbour-lights"), false,
                                            VelkRoutingPresentType::navPush(),
                                            [&](std::shared_ptr<VelkCoordinator> c) { page = c; });
    ASSERT_TRUE(page.lock());
    ASSERT_NE(nav->topViewController(), railsScreen);
    runUntilIdle();
    nav->tapBackButton();
    EXPECT_TRUE(runUntil([&] { return !page.lock(); })) << "nothing else holds the page's coordinator";
    EXPECT_EQ(nav->topViewController(), railsScreen);
    // The parent must also drop its child entry; an entry left behind would pile up with every
    // page opened and closed.
    EXPECT_TRUE(rails->childCoordinators().empty());
    VelkCoordinatorMakers::reset();
}

} // namespace
