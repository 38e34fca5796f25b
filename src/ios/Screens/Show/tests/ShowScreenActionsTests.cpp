// The show page's user intents in the headless tree: each entry point's answer and report by
// sender kind, the share anchors, the product alert's dismissal seen by two screens, load more,
// row and card selection, the series picker, and the delayed scroll and focus on the clock.
#include "src/ios/Screens/Show/tests/ShowScreenTestSupport.hpp"

#include "platform/ui/Button.hpp"
#include "src/ios/Components/BannerView/VelkBannerTableCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowBuyButtonCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowLoadMoreButtonCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowMainVideoCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowMoreContainerCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSeriesCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSeriesTitleCell.hpp"
#include "src/ios/Screens/Show/Cells/VelkShowSummaryCell.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"
#include "src/shared/Core/VelkLocalStorage.hpp"
#include "src/shared/Routing/VelkLinkButton.hpp"

namespace {

using namespace tovix;
using namespace tovix::showscreentest;

// A sender is either a button carrying a link, a button without one, a boxed link with no view
// behind it, or a default Sender. The kind settles two separate questions for an entry point:
// whether a link can be read from the sender, and whether there is a view that a share sheet can
// be anchored on.
enum class SenderKind { linkButton, plainButton, linkValue, nothing };
enum class Entry { link, watchlist, buy, share };

// The return value and the delegate's log are expected separately because they can differ: with no
// delegate set, a usable link still answers true while reports stays empty. The reports are
// compared as a whole list, so an extra or repeated call fails the case too.
struct EntryCase {
    std::string name;
    Entry entry;
    SenderKind sender;
    bool withDelegate;
    bool answer;
    std::vector<std::string> reports;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of EntryCase. With it, a failure prints the case name instead of a dump of the struct's bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowScreenEntryPoints : public ShowScreenTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ShowScreenEntryPoints, AnswerAndReport) {
    const auto& c = GetParam();
    showPage();
    // Only the controller's own reference is cleared. The fixture still holds the recorder, so its
    // call list can be compared with the empty one after the entry point has run.
    if (!c.withDelegate)
        vc->delegate.reset();
    const auto link = VelkLink::withTitle("/video/ZW1", "Play");
    Sender sender;
    // Owns the button beyond its switch branch, and doubles as the view the share anchor is
    // compared with. It stays null for a link value and for no sender, since neither has a view.
    std::shared_ptr<ui::View> keep;
    switch (c.sender) {
    case SenderKind::linkButton: {
        auto button = VelkLinkButton::create();
        button->setLink(link);
        keep = button;
        sender = Sender(std::static_pointer_cast<ui::AccessibilityElement>(button));
        break;
    }
    case SenderKind::plainButton: {
        auto button = ui::Button::create();
        keep = button;
        sender = Sender(std::static_pointer_cast<ui::AccessibilityElement>(button));
        break;
    }
    case SenderKind::linkValue:
        sender = Sender(platform::AnyValue::box(link));
        break;
    case SenderKind::nothing:
        break;
    }
    bool answered = false;
    switch (c.entry) {
    case Entry::link:
        answered = vc->handleVelkLink(sender);
        break;
    case Entry::watchlist:
        answered = vc->handleWatchListTapped(sender);
        break;
    case Entry::buy:
        answered = vc->handleBuyButtonTapped(sender);
        break;
    case Entry::share:
        answered = vc->handleShareTapped(sender);
        break;
    }
    EXPECT_EQ(answered, c.answer);
    EXPECT_EQ(delegate->calls, c.reports);
    // The size check has to be an ASSERT because the next line indexes the list. Among the share
    // cases only the link button expects a report, so keep is set whenever this block runs.
    if (c.entry == Entry::share && !c.reports.empty()) {
        ASSERT_EQ(delegate->shareSources.size(), 1u);
        EXPECT_EQ(delegate->shareSources[0], keep) << "a button anchors the sheet on itself";
    }
}

// The answer tells whether the sender was usable, not whether anybody was told. Sharing asks for
// more than the other entries: a boxed link is enough to navigate to /video/ZW1, but the same
// value answers false for a share because it offers no view to anchor on. GoogleTest builds test
// names from the lambda's result, so each case name must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ShowScreenEntryPoints,
    ::testing::Values(
        EntryCase{
            "LinkFromALinkButton", Entry::link, SenderKind::linkButton, true, true, {"navigate /video/ZW1"}},
        EntryCase{
            "LinkFromALinkValue", Entry::link, SenderKind::linkValue, true, true, {"navigate /video/ZW1"}},
        EntryCase{"LinkFromAButtonWithoutLink", Entry::link, SenderKind::plainButton, true, false, {}},
        EntryCase{"LinkWithoutSender", Entry::link, SenderKind::nothing, true, false, {}},
        EntryCase{
            "LinkWithoutDelegateStillAnswersTrue", Entry::link, SenderKind::linkButton, false, true, {}},
        EntryCase{
            "Watchlist", Entry::watchlist, SenderKind::linkButton, true, true, {"watchlist /video/ZW1"}},
        EntryCase{"WatchlistWithoutLink", Entry::watchlist, SenderKind::plainButton, true, false, {}},
        EntryCase{"Buy", Entry::buy, SenderKind::linkButton, true, true, {"buy /video/ZW1"}},
        EntryCase{"BuyWithoutDelegate", Entry::buy, SenderKind::linkButton, false, true, {}},
        EntryCase{
            "ShareFromALinkButton", Entry::share, SenderKind::linkButton, true, true, {"share /video/ZW1"}},
        EntryCase{"ShareFromAButtonWithoutLink", Entry::share, SenderKind::plainButton, true, false, {}},
        EntryCase{"ShareFromAValueHasNoAnchor", Entry::share, SenderKind::linkValue, true, false, {}},
        EntryCase{"ShareWithoutSender", Entry::share, SenderKind::nothing, true, false, {}}),
    [](const auto& info) { return info.param.name; });

// ---- taps on the page's own controls

TEST_F(ShowScreenTest, TheCellsControlsReachTheirEntryPoints) {
    useTallWindow();
    show();
    vc->setViewModel(page(richShow(4)));
    runUntilIdle();
    auto row = cellAt<VelkShowSeriesCell>(kEpisodes, 0);
    ASSERT_TRUE(row);
    // The event is sent through the control rather than by calling the controller, so the wiring
    // from cell to entry point is under test as well. The four taps run in the order in which the
    // log is read below.
    row->playButton->sendActions(ui::ControlEvents::touchUpInside());
    auto buy = cellAt<VelkShowBuyButtonCell>(kBuy);
    ASSERT_TRUE(buy);
    buy->buyButton->sendActions(ui::ControlEvents::touchUpInside());
    auto summary = cellAt<VelkShowSummaryCell>(kSummary);
    ASSERT_TRUE(summary);
    summary->watchListButton->sendActions(ui::ControlEvents::touchUpInside());
    summary->shareButton->sendActions(ui::ControlEvents::touchUpInside());
    // Stops the test here when a tap went unreported, because the indexes 0 to 3 below would
    // otherwise read past the end of the list.
    ASSERT_EQ(delegate->calls.size(), 4u);
    EXPECT_EQ(delegate->calls[0], "navigate " + row->playButton->link()->path);
    EXPECT_EQ(delegate->calls[1], "buy https://store.example/harbour-lights");
    // rfind with start position 0 can match only at the beginning, so a result of 0 means "starts
    // with". The link after the verb is left open for the watchlist and share reports.
    EXPECT_EQ(delegate->calls[2].rfind("watchlist ", 0), 0u);
    EXPECT_EQ(delegate->calls[3].rfind("share ", 0), 0u);
    EXPECT_EQ(delegate->shareSources.back(), std::static_pointer_cast<ui::View>(summary->shareButton));
}

TEST_F(ShowScreenTest, ShareFromACustomActionAnchorsOnTheRowThatOwnsIt) {
    useTallWindow();
    show();
    vc->setViewModel(page(richShow(4)));
    runUntilIdle();
    // A row further down is used on purpose: with row 0 of the first section on screen, a wrong
    // fallback to the table's first visible cell could not be told from the right anchor.
    auto row = cellAt<VelkShowSeriesCell>(kEpisodes, 2);
    ASSERT_TRUE(row);
    // Expanded, the row shares its video.
    row->collapseExpandButton->sendActions(ui::ControlEvents::touchUpInside());
    runUntilIdle();
    // The cell is looked up again because expanding redraws the row, and the table may then show a
    // different cell object at the same index path.
    row = cellAt<VelkShowSeriesCell>(kEpisodes, 2);
    ASSERT_TRUE(row);
    std::shared_ptr<ui::AccessibilityCustomAction> share;
    for (const auto& action : row->accessibilityCustomActions())
        if (action->name() == "share this video")
            share = action;
    ASSERT_TRUE(share) << "the row offers its share button as a custom action";
    // Here the sender is the custom action and not a view, so the controller has to find the
    // anchor by way of the visible row that offers the action.
    EXPECT_TRUE(share->perform());
    ASSERT_EQ(delegate->shareSources.size(), 1u);
    auto anchor = delegate->shareSources[0];
    ASSERT_TRUE(anchor);
    EXPECT_TRUE(anchor->isVisible());
    // Either the row itself or a view inside it will do, so the cell's inner layout can change
    // without breaking the test. The next check rules out the table's first visible cell.
    EXPECT_TRUE(anchor == row || anchor->isDescendant(*row)) << "not the first visible cell of the table";
    EXPECT_NE(anchor, vc->tableView->visibleCells().front());

    // A custom action that belongs to no visible cell has no anchor.
    auto stray = makeCustomAction(
        "share", TargetEvent::make(std::static_pointer_cast<void>(vc), "handleShareTapped(sender:)",
                                   [this](const std::shared_ptr<void>&, const Sender& sender) {
                                       EXPECT_FALSE(vc->handleShareTapped(sender));
                                   }));
    // The action is built by hand and given to no cell, so the search over the rows finds no
    // owner. The list keeps the single entry from the share above.
    stray->perform();
    EXPECT_EQ(delegate->shareSources.size(), 1u);
}

TEST_F(ShowScreenTest, RowCollapseWithTheScreenReaderScrollsThenFocusesLater) {
    useTallWindow();
    showPage();
    ui::Environment::shared()->set(ui::AccessibilitySetting::voiceOverRunning, true);
    auto& bus = ui::AccessibilityBus::shared();
    // Posts made while the page was first drawn are dropped, so that the counts below start from
    // the tap.
    bus.clear();
    auto row = cellAt<VelkShowSeriesCell>(kFeature, 0);
    ASSERT_TRUE(row) << "an extras row";
    EXPECT_TRUE(vc->handleVideoItemCollapseExpandTapped(
        Sender(std::static_pointer_cast<ui::AccessibilityElement>(row->collapseExpandButton))));
    // The row started collapsed, so this tap opens it. The flag is already changed when the entry
    // point returns, before the run loop has had a turn.
    EXPECT_FALSE(vc->viewModel()->featureExtraViewModel(0)->isCollapsed);
    runUntilIdle();
    // The redraw may post layout changes of its own. Counting them once the loop is idle gives a
    // base from which the delayed focus shows up as exactly one more.
    const auto early = bus.posts(ui::AccessibilityNotification::layoutChanged).size();
    // The two steps lie on either side of the 0.3 s delay: at 0.29 s the count must still equal
    // early, and at 0.29 + 0.02 = 0.31 s it must be early + 1. A change to the delay in the
    // controller needs both steps changed with it.
    advance(0.29);
    EXPECT_EQ(bus.posts(ui::AccessibilityNotification::layoutChanged).size(), early);
    advance(0.02);
    auto posts = bus.posts(ui::AccessibilityNotification::layoutChanged);
    ASSERT_EQ(posts.size(), early + 1) << "the focus moves 0.3 s after the tap";
    // The post refers to its element weakly, hence the lock. It is compared with the cell now at
    // row 0 and not with the row fetched before the tap, which the redraw may have replaced.
    EXPECT_EQ(posts.back().element.lock(), std::static_pointer_cast<ui::AccessibilityElement>(
                                               vc->tableView->cellForRow(IndexPath::forRow(0, kFeature))));
}

// The call takes the controller as an argument because the cases are built when the suite is
// registered, long before a fixture has made a controller.
struct FalseCase {
    std::string name;
    std::function<bool(VelkShowViewController&)> call;
};
void PrintTo(const FalseCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowScreenUnusableSenders : public ShowScreenTest, public ::testing::WithParamInterface<FalseCase> {};

// Proves that nothing happened in three places: the summary's collapsed flag, the sections drawn
// and the delegate's log. The drawn list is cleared first so the page's own first draw does not
// count, and the loop runs before the checks so that a redraw queued by the call would be caught.
TEST_P(ShowScreenUnusableSenders, AnswerFalseAndChangeNothing) {
    showPage();
    const bool summaryCollapsed = vc->viewModel()->isSummaryCollapsed();
    vc->drawn.clear();
    EXPECT_FALSE(GetParam().call(*vc));
    runUntilIdle();
    EXPECT_EQ(vc->viewModel()->isSummaryCollapsed(), summaryCollapsed);
    EXPECT_TRUE(vc->drawn.empty());
    EXPECT_TRUE(delegate->calls.empty());
}

// The button is never added to a view, so walking up from it reaches no cell and no index path can
// be worked out.
auto outsideButton() {
    return Sender(std::static_pointer_cast<ui::AccessibilityElement>(ui::Button::create()));
}

// The senders fail at different stages: a default Sender holds nothing, the boxed number 1 holds
// something that is not a view, and the outside button is a view that lies in no row.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowScreenUnusableSenders,
    ::testing::Values(
        FalseCase{"CollapseWithoutSender",
                  [](VelkShowViewController& c) { return c.handleVideoItemCollapseExpandTapped({}); }},
        FalseCase{
            "CollapseFromAButtonOutsideTheTable",
            [](VelkShowViewController& c) { return c.handleVideoItemCollapseExpandTapped(outsideButton()); }},
        FalseCase{
            "ShowMoreFromAButtonOutsideTheTable",
            [](VelkShowViewController& c) { return c.handleShowMoreLessButtonTapped(outsideButton()); }},
        FalseCase{"LoadMoreFromAValue",
                  [](VelkShowViewController& c) {
                      return c.handleMoreButtonTapped(Sender(platform::AnyValue(1)));
                  }},
        FalseCase{"LoadMoreFromAButtonOutsideTheTable",
                  [](VelkShowViewController& c) { return c.handleMoreButtonTapped(outsideButton()); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShowScreenTest, CollapseOnARowWithoutItemAndShowMoreWithoutSummaryAnswerFalse) {
    useTallWindow();
    showPage();
    // The hero's play button lives in a row that has no item view model.
    auto main = cellAt<VelkShowMainVideoCell>(kMainVideo);
    ASSERT_TRUE(main);
    EXPECT_FALSE(vc->handleVideoItemCollapseExpandTapped(
        Sender(std::static_pointer_cast<ui::AccessibilityElement>(main->heroPlayButton->button()))));
    // A summary button of this page while the page has no sections any more.
    auto summary = cellAt<VelkShowSummaryCell>(kSummary);
    ASSERT_TRUE(summary);
    // The sender is made while the page still has its summary. The local cell pointer keeps the
    // button alive after the table lets go of the row.
    auto button = Sender(std::static_pointer_cast<ui::AccessibilityElement>(summary->showMoreLessButton));
    vc->setViewModel(nullptr);
    // The flag of the empty model is read before and after the tap, so a tap that toggled the
    // empty model in place of a real page would be noticed.
    const bool collapsed = VelkShowViewModel::empty()->isSummaryCollapsed();
    EXPECT_FALSE(vc->handleShowMoreLessButtonTapped(button));
    EXPECT_EQ(VelkShowViewModel::empty()->isSummaryCollapsed(), collapsed);
}

// The load-more row of a series longer than a page, tapped once its list already shows whole
// (the row not yet drawn again): the model grows no section, so nothing is drawn.
TEST_F(ShowScreenTest, LoadMoreAnsweredWithNoSectionAnswersFalse) {
    useTallWindow();
    show();
    vc->setViewModel(page(richShow(20)));
    runUntilIdle();
    auto more = cellAt<VelkShowLoadMoreButtonCell>(kEpisodesMore);
    ASSERT_TRUE(more) << "twenty episodes: a load-more row";
    const auto episodesMore = VelkShowSectionType::loadMoreButton(VelkShowSeriesType::episodes);
    // The model is changed directly, behind the table's back, so the button stays on screen. The
    // first call reveals the remaining episodes and answers true; the second has none left and
    // answers false, which is the state the tap below must meet.
    ASSERT_TRUE(vc->viewModel()->updateShowMoreVideoItems(episodesMore));
    ASSERT_FALSE(vc->viewModel()->updateShowMoreVideoItems(episodesMore)) << "every episode shows";
    vc->drawn.clear();
    EXPECT_FALSE(vc->handleMoreButtonTapped(
        Sender(std::static_pointer_cast<ui::AccessibilityElement>(more->loadMoreButton))));
    EXPECT_TRUE(vc->drawn.empty());
}

// ---- the product alert

TEST_F(ShowScreenTest, ADismissalIsRecordedAndPostedOnceAndSeenByAnotherScreenOfTheSameAlert) {
    useTallWindow();
    // Three screens are alive at once: this one and the later vc show alert 7, while the one
    // between them is given alert 8. The last show() leaves vc pointing at the screen that does
    // the dismissing, so the order of the three blocks matters.
    auto other = show();
    other->setViewModel(page());
    runUntilIdle();
    auto unrelated = show();
    auto unrelatedPage = page();
    unrelatedPage->updateProductAlert(
        restkit::ProductAlert("8", "Other", "Another alert", std::nullopt, std::nullopt));
    unrelated->setViewModel(unrelatedPage);
    runUntilIdle();
    show();
    vc->setViewModel(page());
    runUntilIdle();
    ASSERT_EQ(other->currentProductAlertId(), std::optional<std::string>("7"));
    auto alert = cellAt<VelkProductAlertTableCell>(kAlert);
    ASSERT_TRUE(alert);
    ASSERT_TRUE(alert->alertView()->dismissButton());
    // The check below is on the difference, because earlier posts may already be counted. If the
    // other screen answered the notice by posting its own, the difference would be 2.
    const auto before = posts("DidDismissProductAlert");
    // Emptied just before the dismissal, so anything found in it afterwards was drawn because of
    // the notice.
    other->drawn.clear();
    vc->handleProductAlertDismiss(
        Sender(std::static_pointer_cast<ui::AccessibilityElement>(alert->alertView()->dismissButton())));
    runUntilIdle();
    EXPECT_EQ(posts("DidDismissProductAlert"), before + 1) << "posted once, not again by the other screen";
    EXPECT_FALSE(vc->currentProductAlertId());
    EXPECT_EQ(vc->tableView->numberOfRows(kAlert), 0u);
    EXPECT_TRUE(VelkLocalStorage::shared()->hasDismissedAlertId("7"));
    EXPECT_FALSE(other->currentProductAlertId()) << "the other screen of the same alert removes it";
    EXPECT_FALSE(other->drawn.empty()) << "and reloads";
    EXPECT_EQ(unrelated->currentProductAlertId(), std::optional<std::string>("8")) << "another alert stays";
}

TEST_F(ShowScreenTest, TheAlertsExpandButtonTogglesAndReloads) {
    useTallWindow();
    showPage();
    EXPECT_TRUE(vc->viewModel()->isProductAlertCollapsed());
    // An empty sender is enough here, unlike for the row and summary buttons: the page has one
    // product alert, so there is no row to look up.
    EXPECT_TRUE(vc->handleExpandCollapseProductAlertButtonTapped(Sender()));
    EXPECT_FALSE(vc->viewModel()->isProductAlertCollapsed());
    runUntilIdle();
    auto alert = cellAt<VelkProductAlertTableCell>(kAlert);
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->alertView()->isCollapsed()) << "the redraw hands the state to the alert";
}

// ---- selection

TEST_F(ShowScreenTest, RowSelectionNavigatesFromABannerPlaysARowAndTheMainVideoOnlyUnderTheScreenReader) {
    useTallWindow();
    show();
    vc->setViewModel(page(richShow(4)));
    runUntilIdle();
    auto& table = *vc->tableView;
    // The size of the log is followed from tap to tap: 1 after the banner, still 1 after summary
    // and hero, 2 after the episode, still 2 after the main video, and 3 once the screen reader is
    // on. A stray report therefore fails at the tap that caused it.
    table.tapRow(IndexPath::forRow(0, kBanner));
    ASSERT_EQ(delegate->calls.size(), 1u);
    EXPECT_EQ(delegate->calls[0], "navigate /collection/promo");
    table.tapRow(IndexPath::forRow(0, kSummary));
    table.tapRow(IndexPath::forRow(0, kHero));
    EXPECT_EQ(delegate->calls.size(), 1u) << "summary and hero rows report nothing";
    auto row = cellAt<VelkShowSeriesCell>(kEpisodes, 1);
    ASSERT_TRUE(row);
    table.tapRow(IndexPath::forRow(1, kEpisodes));
    ASSERT_EQ(delegate->calls.size(), 2u);
    EXPECT_EQ(delegate->calls[1], "navigate " + row->playButton->link()->path) << "the row plays";
    table.tapRow(IndexPath::forRow(0, kMainVideo));
    EXPECT_EQ(delegate->calls.size(), 2u) << "the main video plays on selection only under the screen reader";
    // The setting is switched on with the page already drawn, so selection has to consult it at
    // the time of the tap.
    ui::Environment::shared()->set(ui::AccessibilitySetting::voiceOverRunning, true);
    table.tapRow(IndexPath::forRow(0, kMainVideo));
    ASSERT_EQ(delegate->calls.size(), 3u);
    EXPECT_EQ(delegate->calls[2].rfind("navigate ", 0), 0u);
}

TEST_F(ShowScreenTest, ARailCardNavigatesToItsLinkAndThePickerReportsEveryChoice) {
    useTallWindow();
    showPage();
    auto rail = cellAt<VelkShowMoreContainerCell>(kMoreLikeThis);
    ASSERT_TRUE(rail);
    // The cards sit in a collection view nested in the table cell. It is laid out explicitly so
    // that its items are in place before one is tapped.
    rail->collectionView->layoutIfNeeded();
    rail->collectionView->tapItem(IndexPath::forItem(0, 0));
    auto expected = vc->viewModel()->relatedViewModel()->cardLink(IndexPath::forItem(0, 0));
    ASSERT_TRUE(expected);
    ASSERT_EQ(delegate->calls.size(), 1u);
    EXPECT_EQ(delegate->calls[0], "navigate " + expected->path);

    auto title = cellAt<VelkShowSeriesTitleCell>(kEpisodesTitle);
    ASSERT_TRUE(title);
    // The same series is chosen twice on purpose. The controller does not filter out a repeated
    // choice, so each one is reported.
    vc->popoverDidSelect(*title->popoverView, 0, VelkLink::withTitle("/series/harbour-lights/2", "Series 2"));
    vc->popoverDidSelect(*title->popoverView, 0, VelkLink::withTitle("/series/harbour-lights/2", "Series 2"));
    vc->didDismissViewController(vc);
    // The first entry was checked above and is reused as it stands. Comparing the whole list fixes
    // the order of the rest: two series reports, then the dismissal.
    EXPECT_EQ(delegate->calls,
              (std::vector<std::string>{delegate->calls[0], "series /series/harbour-lights/2",
                                        "series /series/harbour-lights/2", "dismissed"}));
}

} // namespace
