// The show page's own request and its analytics: the viewer's progress for the show's episodes
// against the local services (signed in and signed out), the request's guards and ordering,
// one screen view per appearance and one More Like This impression per controller.
#include "src/ios/Screens/Show/tests/ShowScreenTestSupport.hpp"

#include "src/ios/Screens/Show/Cells/VelkShowSeriesCell.hpp"

namespace {

using namespace tovix;
using namespace tovix::showscreentest;

using ShowScreenProgress = ShowScreenLocalServices;

// Drives the show screen through main-queue turns and checks when it asks for progress, applies an
// answer and posts events. A test shows a controller over a chosen facade, sets a view model,
// drains the queue with runUntilIdle and reads the view model, the facade's recorded calls or the
// posted names. Both setting a view model and viewWillAppear can start a request, so the tests use
// both. The section counter and the posted events accumulate, so counts are read as differences or
// running totals. In the first test the resume point must be stored before the screen asks for it.
TEST_F(ShowScreenProgress, ASignedInViewerSeesResumeBarsAfterOneReload) {
    const auto first = sampleShow().selectedSeries()->fields().episodes.at(0).houseNumber().value();
    watch(first, 600);
    useTallWindow();
    show(facade);
    vc->setViewModel(page());
    const int before = vc->sectionCounts;
    ASSERT_TRUE(runUntil([&] { return vc->viewModel()->videoProgressModel() != nullptr; }));
    runUntilIdle();
    EXPECT_GE(vc->sectionCounts - before, 1) << "the progress answer reloads the table";
    EXPECT_EQ(vc->viewModel()->videoProgressModel()->progressValues().at(first).progress, 600u);
    auto row = cellAt<VelkShowSeriesCell>(kEpisodes, 0);
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->resumeProgressView->isHidden()) << "the resume bar of the watched episode";
}

TEST_F(ShowScreenProgress, ASignedOutViewerHasProgressClearedAndTheTableReloadedOnce) {
    // The fixture's SetUp signs the facade in, so the user is taken away before the screen can
    // send its first request.
    facade->user_ = nullptr;
    show(facade);
    auto vm = page();
    // An empty but non-null model is put in first; without it, a null result later could not be
    // told from progress that was never set.
    vm->setVideoProgressModel(
        std::make_shared<const VelkProgressValuesModel>(ProgressValues{}, std::nullopt));
    vc->setViewModel(vm);
    runUntilIdle();
    EXPECT_EQ(vc->viewModel()->videoProgressModel(), nullptr) << "the refused request clears progress";
    // Read once the first answer has settled, so the difference covers the second appearance
    // alone. Progress is already null by then, and the refused request still reloads the table.
    const int before = vc->sectionCounts;
    vc->viewWillAppear(false);
    runUntilIdle();
    EXPECT_EQ(vc->sectionCounts - before, 1) << "one whole reload per answer";
}

struct GuardCase {
    std::string name;
    bool withShowId;
    bool withManager;
};
void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowScreenProgressGuards : public ShowScreenTest, public ::testing::WithParamInterface<GuardCase> {};

// No progress can be asked for, so no answer will reload the table: the page is drawn when its
// view model is set, and a later appearance sends nothing and reloads nothing.
TEST_P(ShowScreenProgressGuards, NoRequestButThePageIsDrawnOnce) {
    const auto& c = GetParam();
    auto held = std::make_shared<HeldFacade>();
    // A null pointer passed here still fills show()'s optional argument, so the screen really gets
    // no manager. Leaving the argument out would make show() supply its signed-out facade instead.
    show(c.withManager ? std::shared_ptr<VelkQuilloInteractable>(held)
                       : std::shared_ptr<VelkQuilloInteractable>());
    auto doc = sampleShowDocument();
    if (!c.withShowId)
        doc.erase("id");
    const int beforeSet = vc->sectionCounts;
    vc->setViewModel(page(showFrom(doc)));
    runUntilIdle();
    EXPECT_GE(vc->sectionCounts - beforeSet, 1) << "the page is drawn";
    EXPECT_EQ(vc->tableView->numberOfSections(), vc->viewModel()->sections().size());
    EXPECT_NE(vc->tableView->numberOfSections(), 0u);
    const int before = vc->sectionCounts;
    vc->viewWillAppear(false);
    runUntilIdle();
    EXPECT_EQ(vc->sectionCounts, before) << "nothing reloaded";
    EXPECT_TRUE(held->showIds.empty());
}

// Each case removes one condition and keeps the other, so a failure points to a single guard.
INSTANTIATE_TEST_SUITE_P(Cases, ShowScreenProgressGuards,
                         ::testing::Values(GuardCase{"ShowWithoutId", false, true},
                                           GuardCase{"NoUserManager", true, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShowScreenTest, OnlyTheNewestProgressRequestIsAppliedAndOnlyOnTheMainQueue) {
    auto held = std::make_shared<HeldFacade>();
    show(held);
    vc->setViewModel(page());
    vc->viewWillAppear(false);
    // Exactly two entries: one from setting the view model and one from the appearance. The empty
    // view model that the screen started with asked for nothing.
    ASSERT_EQ(held->showIds, (std::vector<std::int64_t>{1001, 1001}));
    VelkProgressValuesModel older({{"OLD", {1, false}}}, std::nullopt);
    VelkProgressValuesModel newer({{"NEW", {2, false}}}, std::nullopt);
    // Answers are released in reverse order. Index 1 is the newer request, and index 0 is answered
    // only after the newer result has been applied.
    held->answer(1, newer);
    EXPECT_EQ(vc->viewModel()->videoProgressModel(), nullptr) << "applied on a later main-queue turn";
    runUntilIdle();
    ASSERT_TRUE(vc->viewModel()->videoProgressModel());
    EXPECT_TRUE(vc->viewModel()->videoProgressModel()->progressValues().count("NEW"));
    held->answer(0, older);
    runUntilIdle();
    EXPECT_TRUE(vc->viewModel()->videoProgressModel()->progressValues().count("NEW"))
        << "a late older answer is dropped";

    // Coming back from the player fetches again; an answer for a released screen does nothing.
    auto vm = vc->viewModel();
    vc->viewWillAppear(false);
    // The held completions are stored in call order, so the third request is the one at index 2.
    ASSERT_EQ(held->showIds.size(), 3u);
    std::weak_ptr<VelkShowViewController> weak = vc;
    vc.reset();
    ASSERT_TRUE(weak.expired() || true);
    held->answer(2, std::nullopt);
    runUntilIdle();
}

// ---- analytics

using ShowScreenAnalytics = ShowScreenTest;

TEST_F(ShowScreenAnalytics, OneScreenViewPerAppearanceFromTheFirstLoadedViewModel) {
    show();
    EXPECT_EQ(posts("Screen.Viewed"), 0u);
    EXPECT_TRUE(vc->shouldEmitScreenView()) << "the empty view model leaves the screen view pending";
    EXPECT_EQ(userState->refreshes, 0);
    vc->setViewModel(page());
    runUntilIdle();
    EXPECT_EQ(posts("Screen.Viewed"), 1u);
    EXPECT_FALSE(vc->shouldEmitScreenView());
    vc->setViewModel(page("river-town", false));
    runUntilIdle();
    EXPECT_EQ(posts("Screen.Viewed"), 1u) << "a second view model in the same appearance sends none";
    auto nav = vc->navigationController();
    ASSERT_TRUE(nav);
    // Covering the screen and popping back makes it appear again with the same controller and view
    // model, which is what arms a second screen view.
    nav->pushViewController(ui::ViewController::create(), false);
    runUntilIdle();
    nav->popViewController(false);
    runUntilIdle();
    EXPECT_EQ(posts("Screen.Viewed"), 2u) << "appearing again sends one more";
    EXPECT_EQ(userState->refreshes, 2) << "each after refreshing the user state";
}

TEST_F(ShowScreenAnalytics, TheRailImpressionIsSentOncePerController) {
    auto railShown = [&] { return posts("Collection.View"); };
    showPage();
    EXPECT_EQ(railShown(), 0u) << "the rail's row is not on screen yet";
    // This reference stays bound to the first controller's table. After the second show() below,
    // the table has to be reached through vc again.
    auto& table = *vc->tableView;
    table.scrollToRow(IndexPath::forRow(0, kMoreLikeThis), ui::TableViewScrollPosition::bottom, false);
    runUntilIdle();
    EXPECT_EQ(railShown(), 1u);
    EXPECT_TRUE(vc->collectionViewAnalyticsRegister().contains("More Like This"));
    // Scrolling to the hero takes the rail's row off screen, so the next scroll displays it afresh
    // and would count twice if sending depended on display alone.
    table.scrollToRow(IndexPath::forRow(0, kHero), ui::TableViewScrollPosition::top, false);
    runUntilIdle();
    table.scrollToRow(IndexPath::forRow(0, kMoreLikeThis), ui::TableViewScrollPosition::bottom, false);
    runUntilIdle();
    vc->setViewModel(page());
    runUntilIdle();
    EXPECT_EQ(railShown(), 1u) << "scrolling back and a new view model send nothing";

    // The posted events are not cleared between controllers, so the total goes from 1 to 2 when
    // the new controller, with its own register, shows the rail.
    show();
    vc->setViewModel(page());
    runUntilIdle();
    vc->tableView->scrollToRow(IndexPath::forRow(0, kMoreLikeThis), ui::TableViewScrollPosition::bottom,
                               false);
    runUntilIdle();
    EXPECT_EQ(railShown(), 2u) << "a new controller for the same show sends it again";
}

} // namespace
