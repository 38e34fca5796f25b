// The watch page's two tab view models and the continue-watching cards' answers: sections,
// cell identifiers, texts, margins, placeholders and the screen descriptions.
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"

#include "src/ios/Screens/Your_tovix/ViewModels/VelkViewingHistoryViewModel.hpp"
#include "src/ios/Screens/Your_tovix/ViewModels/VelkWatchlistViewModel.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;

// A model of count entries titled i0, i1 and so on; the row tests below rely on those titles.
std::shared_ptr<const VelkWatchModel> model(int count) { return std::make_shared<VelkWatchModel>(items(count)); }

class WatchViewModels : public AggregationTest {};

// The text size the screen passes; the view models ask nobody else.
constexpr auto kText = platform::ui::ContentSizeCategory::large;

// An empty answer still produces one section with no items. That sets it apart from the
// placeholder, which has no sections and does not ask for the panel.
TEST_F(WatchViewModels, AnEmptyWatchlistAsksForThePanelAndKeepsOneEmptySection) {
    auto vm = VelkWatchlistViewModel::create(model(0));
    EXPECT_TRUE(vm->displayEmptyMessage());
    ASSERT_EQ(vm->sections().size(), 1u);
    ASSERT_TRUE(vm->sections()[0].asItemsOnlyCollection());
    EXPECT_TRUE(vm->sections()[0].asItemsOnlyCollection()->items.empty());
}

TEST_F(WatchViewModels, AWatchlistItemIsFoundOnlyAtItsRow) {
    auto vm = VelkWatchlistViewModel::create(model(1));
    EXPECT_FALSE(vm->displayEmptyMessage());
    ASSERT_TRUE(vm->aggregationItem(IndexPath::forRow(0, 0)));
    EXPECT_EQ(vm->aggregationItem(IndexPath::forRow(0, 0))->title(), "i0");
    // The model has one entry, so row 1 and section 1 are both out of range and must give null,
    // not read past the end.
    EXPECT_FALSE(vm->aggregationItem(IndexPath::forRow(1, 0)));
    EXPECT_FALSE(vm->aggregationItem(IndexPath::forRow(0, 1)));
    // Only section 0 exists; 1 and 2 check that a section out of range gets the same plain
    // answers.
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_FALSE(vm->isBasicTitleCell(s));
        EXPECT_FALSE(vm->isHorizontalScroll(s));
        EXPECT_FALSE(vm->attribString(s, kText));
        EXPECT_FALSE(vm->attribStringMargin(s));
    }
}

TEST_F(WatchViewModels, TheWatchlistPlaceholderHasNoSectionsAndNoPanel) {
    auto& empty = VelkWatchlistViewModel::empty();
    EXPECT_TRUE(empty->sections().empty());
    EXPECT_FALSE(empty->displayEmptyMessage());
    // A second call gives the same instance. The page tests recognise the placeholder by comparing
    // pointers, so this must hold.
    EXPECT_EQ(empty, VelkWatchlistViewModel::empty());
}

TEST_F(WatchViewModels, ConfigureSectionsNeedsAWatchModelAndPutsTheHeadingFirst) {
    auto vm = VelkWatchlistViewModel::create(model(2));
    restkit::MixedCollection other("Other", std::nullopt, items(2));
    // A model of another kind yields no sections at all, although it has two items.
    EXPECT_TRUE(vm->configureSections(*aggregationModel(other), std::nullopt).empty());
    // The link has an empty path but a title, and that is enough for a heading, which goes before
    // the items.
    auto sections = vm->configureSections(*model(2), VelkLink("", std::nullopt, std::string("Head")));
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_TRUE(sections[0].asHeading());
    EXPECT_TRUE(sections[1].asItemsOnlyCollection());
}

TEST_F(WatchViewModels, TheWatchlistRegistersTheBasicCellFirst) {
    auto cells = VelkWatchlistViewModel::create(model(1))->registeredCells();
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells[0].id, VelkBasicTableCell::reuseIdentifier());
    // One more than the shared aggregation cells: the basic cell is added in front of them and
    // replaces none.
    EXPECT_EQ(cells.size(), VelkWatchlistViewModel::create(model(1))->aggregationTableRegisteredCells().size() + 1);
}

// Section 0 is the clear row, built as a heading, and section 1 holds the cards. Every question
// about a section has to keep that split, so the test asks both sections in turn.
TEST_F(WatchViewModels, HistoryWithItemsHasTheClearRowThenTheCards) {
    auto vm = VelkViewingHistoryViewModel::create(model(3));
    ASSERT_EQ(vm->sections().size(), 2u);
    EXPECT_TRUE(vm->isClearHistory(0));
    EXPECT_FALSE(vm->isClearHistory(1));
    // A section that does not exist is simply not the clear row.
    EXPECT_FALSE(vm->isClearHistory(7));
    EXPECT_TRUE(vm->isBasicTitleCell(0));
    EXPECT_EQ(vm->cellIdentifier(0), VelkBasicTableCell::reuseIdentifier());
    // The cards use the shared aggregation identifier; only the title row has its own.
    EXPECT_EQ(vm->cellIdentifier(1), vm->aggregationTableCellIdentifier(1));
    EXPECT_EQ(vm->visibleCards(0), 1);
    EXPECT_EQ(vm->visibleCards(1), 3);
    ASSERT_TRUE(vm->aggregationItem(IndexPath::forRow(2, 1)));
    EXPECT_EQ(vm->aggregationItem(IndexPath::forRow(2, 1))->title(), "i2");
    // The clear row has no entry behind it, so looking up an item there gives null.
    EXPECT_FALSE(vm->aggregationItem(IndexPath::forRow(0, 0)));
    auto text = vm->attribString(0, kText);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->utf8(), "CLEAR VIEWING ACTIVITY");
    auto margins = vm->attribStringMargin(0);
    ASSERT_TRUE(margins);
    // Top and bottom are fixed at 24 and 12, while left and right follow the configured app
    // margin.
    EXPECT_EQ(margins->top, 24);
    EXPECT_EQ(margins->left, VelkConfig::shared()->appMargin());
    EXPECT_EQ(margins->bottom, 12);
    EXPECT_EQ(margins->right, VelkConfig::shared()->appMargin());
    EXPECT_FALSE(vm->attribStringMargin(1));
}

// The message row is a basic title cell like the clear row, but it is not a clear row and has no
// margins of its own.
TEST_F(WatchViewModels, NoHistoryIsOneCentredMessageRowAndANewInstanceEachTime) {
    auto vm = VelkViewingHistoryViewModel::noViewingHistoryItems();
    ASSERT_EQ(vm->sections().size(), 1u);
    EXPECT_FALSE(vm->isClearHistory(0));
    EXPECT_TRUE(vm->isBasicTitleCell(0));
    EXPECT_EQ(vm->visibleCards(0), 1);
    ASSERT_TRUE(vm->attribString(0, kText));
    EXPECT_EQ(vm->attribString(0, kText)->utf8(), "Your Viewing History is empty");
    EXPECT_FALSE(vm->attribStringMargin(0));
    // Unlike empty(), each call builds a new object, so an answered empty history never compares
    // equal to the placeholder.
    EXPECT_NE(vm, VelkViewingHistoryViewModel::noViewingHistoryItems());
}

TEST_F(WatchViewModels, TheHistoryPlaceholderHasNothing) {
    auto& empty = VelkViewingHistoryViewModel::empty();
    EXPECT_TRUE(empty->sections().empty());
    // With no sections, section 0 is itself out of range and must answer 0 cards and no text.
    EXPECT_EQ(empty->visibleCards(0), 0);
    EXPECT_FALSE(empty->attribString(0, kText));
}

TEST_F(WatchViewModels, AHeadingWithTheClearTitleButAnotherPathIsNoClearRow) {
    auto vm = VelkViewingHistoryViewModel::create(model(1));
    // The title matches the clear row exactly and only the path differs, so the path must take
    // part in recognising the row.
    vm->setSections({AggregationViewSection::heading(VelkLink("/other", std::nullopt, std::string("CLEAR VIEWING ACTIVITY")))});
    EXPECT_FALSE(vm->isClearHistory(0));
}

// Answers a clear inside the call itself, so the tests need no run loop and can check the result
// on the next line.
struct ClearingFacade : VelkQuilloInteractable {
    std::vector<std::optional<restkit::Subprofile>> asked;
    std::shared_ptr<const VelkQuilloUser> user() const override { return nullptr; }
    void clearAllVideoProgress(const std::optional<restkit::Subprofile>& subprofile, Completion<bool> completion) override {
        asked.push_back(subprofile);
        completion(platform::Result<bool, VelkQuilloInteractError>::success(true));
    }
};
// Always signed in and answering at once. It hands out the same facade on every call, so the
// requests collect in one asked vector.
struct ClearingManager : VelkAggregationUserManaging {
    std::shared_ptr<ClearingFacade> facade = std::make_shared<ClearingFacade>();
    void isUserLoggedIn(std::function<void(bool)> completion) override { completion(true); }
    std::optional<std::string> gigyaIdentifier() const override { return std::nullopt; }
    std::shared_ptr<VelkQuilloInteractable> quillo() override { return facade; }
};

TEST_F(WatchViewModels, ClearingNamesNoSubprofile) {
    auto manager = std::make_shared<ClearingManager>();
    auto vm = VelkViewingHistoryViewModel::create(model(1), VelkConfig::shared(), [manager] { return manager; });
    // Starts unset, so a callback that never runs is told apart from one that answers false.
    std::optional<bool> answer;
    vm->removeViewingHistory([&](auto result) { answer = result.isSuccess() && result.value(); });
    ASSERT_EQ(manager->facade->asked.size(), 1u);
    // No subprofile is named in the request, which the page tests describe as the current profile.
    EXPECT_FALSE(manager->facade->asked[0]);
    EXPECT_EQ(answer, true);
}

TEST_F(WatchViewModels, ClearingWithoutAUserManagerAnswersNotLoggedIn) {
    // The provider exists but returns null. The caller must still get its callback, with the error
    // a signed-out viewer would get.
    auto vm = VelkViewingHistoryViewModel::create(model(1), VelkConfig::shared(), [] { return nullptr; });
    std::optional<VelkQuilloInteractError> error;
    vm->removeViewingHistory([&](auto result) {
        if (!result.isSuccess())
            error = result.error();
    });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), VelkQuilloInteractError::Kind::userNotLoggedIn);
}

TEST_F(WatchViewModels, TheTabsDescribeThemselves) {
    auto watchlist = VelkWatchlistViewModel::create(model(1));
    auto base = VelkConfig::shared()->analyticsBaseUri;
    // The view model is its own analytics description, so both pointers must name one object. The
    // cast to the base makes the two addresses comparable.
    EXPECT_EQ(watchlist->analyticsGTM().get(), static_cast<const AnalyticsGTM*>(watchlist.get()));
    EXPECT_EQ(watchlist->gTitle(), "Watchlist");
    EXPECT_EQ(watchlist->screenType(), "Watchlist");
    EXPECT_EQ(watchlist->canonicalUrl(), base + "/your/watchlist");
    EXPECT_EQ(watchlist->uri(), "app://screen/watchlist");
    // Built from the screen type's own link, so the reported address and the navigation link
    // cannot drift apart.
    EXPECT_EQ(watchlist->href(), VelkScreenType::watchlist(VelkWatchListType::watchlist).toLink().path);
    auto history = VelkViewingHistoryViewModel::create(model(1));
    EXPECT_EQ(history->gTitle(), "Viewing History");
    EXPECT_EQ(history->screenType(), "Viewing_History");
    // The history tab uses recent in its addresses, although its title and screen type say viewing
    // history.
    EXPECT_EQ(history->canonicalUrl(), base + "/your/recent");
    EXPECT_EQ(history->uri(), "app://screen/recent");
    EXPECT_EQ(history->href(), VelkScreenType::watchlist(VelkWatchListType::viewingHistory).toLink().path);
}

} // namespace
