// What the carousel does with the viewer's taps, selections and swipes: the intents for the
// rails screen, the custom events (flag on and off, with and without an active sub-profile)
// and the watchlist exchange with its completion, also from another thread.
#include <thread>

#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/tests/FeaturedTestSupport.hpp"
#include "src/ios/Screens/ContinueWatching/VelkWatchlistAction.hpp"

namespace {

using namespace tovix;
using namespace tovix::featuredtest;
using platform::ui::Point;

struct RecordingRailDelegate : VelkFeaturedRailViewDelegate {
    std::vector<std::string> intents;
    std::vector<VelkWatchListInfo> watchlist;
    void didUserInteraction(const VelkFeaturedRailUserInteraction& type) override {
        if (auto play = type.asPlay())
            intents.push_back("play " + play->link.path);
        else if (auto info = type.asInfo())
            intents.push_back("info " + info->link.path);
        else if (auto w = type.asWatchlist()) {
            intents.push_back(std::string("watchlist ") + (w->info.isAdded ? "remove " : "add ") + w->info.showDeeplink.path);
            watchlist.push_back(w->info);
        }
    }
};

// A rails view model whose referrers and card links the test chooses.
class ChosenAnswers : public aggtest::ScreenViewModel {
public:
    std::optional<analytics::LinkReferrer> referrer;
    bool cardLinks = true;
    using aggtest::ScreenViewModel::linkReferrer;
    std::optional<analytics::LinkReferrer> linkReferrer(const IndexPath&) const override { return referrer; }
    std::optional<VelkLink> cardLink(const IndexPath& indexPath) const override {
        if (!cardLinks)
            return std::nullopt;
        return VelkLink("/card/" + std::to_string(indexPath.section) + "/" + std::to_string(indexPath.item));
    }
};

analytics::LinkReferrer referrer(std::optional<std::string> moduleId, std::int64_t position) {
    return analytics::LinkReferrer(analytics::MediaType::Show, "c", analytics::ContentSource::tovix, position, "Featured",
                                   std::move(moduleId), std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt);
}

class FeaturedTaps : public FeaturedTest {
protected:
    std::shared_ptr<ChosenAnswers> answers(std::vector<restkit::MixedItem> entries,
                                           std::optional<MixedCollection> watchlist = std::nullopt) {
        auto base = railsModel(std::move(entries), false, std::move(watchlist));
        auto vm = std::make_shared<ChosenAnswers>();
        vm->model = base->model;
        vm->sectionList = base->sectionList;
        vm->watchlist = base->watchlist;
        vm->featuredRail = true;
        return vm;
    }
    void showWithDelegate(std::shared_ptr<ChosenAnswers> vm) {
        model = vm;
        showRail(vm);
        rail->setDelegate(delegate);
    }
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const auto& e : customEvents())
            out.push_back(text(e, "label").value_or("?"));
        return out;
    }

    std::shared_ptr<ChosenAnswers> model;
    std::shared_ptr<RecordingRailDelegate> delegate = std::make_shared<RecordingRailDelegate>();
};

TEST_F(FeaturedTaps, PlaySendsItsLinkAndNoEvent) {
    enableEvents();
    auto s = show("s0");
    s->playable = restkit::DirectPlayableVideo{"v", "/video/HN", std::nullopt};
    showWithDelegate(answers({s}));
    card(0)->playButton->tap();
    EXPECT_EQ(delegate->intents, (std::vector<std::string>{"play /video/HN"}));
    EXPECT_TRUE(customEvents().empty());
}

TEST_F(FeaturedTaps, InfoOnTheThirdCardReportsTheCurrentCardThenTheIntent) {
    enableEvents();
    auto entries = shows(4);
    std::static_pointer_cast<FeaturedItem>(std::const_pointer_cast<restkit::CollectionItem>(entries[2]))->slugText = "s2";
    auto vm = answers(entries);
    vm->referrer = referrer("mod-1", 4);
    showWithDelegate(vm);
    rail->pageControl()->setCurrentPage(2);
    rail->scrollToCurrentPage();
    rail->layoutIfNeeded();
    auto third = card(2);
    ASSERT_TRUE(third);
    third->infoButton->tap();
    EXPECT_EQ(delegate->intents, (std::vector<std::string>{"info /card/0/2"}));
    auto events = customEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(text(events[0], "label"), "ue_card_tapped");
    EXPECT_EQ(text(events[0], "ue_card_type"), "featured");
    EXPECT_TRUE(text(events[0], "ue_homescreen"));
    EXPECT_EQ(text(events[0], "ue_show_slug"), "s2") << "the item of the current card";
    EXPECT_EQ(text(events[0], "ue_module_id"), "mod-1");
    EXPECT_EQ(text(events[0], "ue_card_position"), "4");
}

struct ReferrerCase {
    const char* name;
    std::optional<analytics::LinkReferrer> referrer;
    std::optional<std::string> moduleId, position;
};
void PrintTo(const ReferrerCase& c, std::ostream* os) { *os << c.name; }

class FeaturedCardEvent : public FeaturedTaps, public ::testing::WithParamInterface<ReferrerCase> {};

TEST_P(FeaturedCardEvent, SelectingACardCarriesTheReferrersModuleAndPosition) {
    const auto& c = GetParam();
    enableEvents();
    auto entries = shows(2);
    auto episode = video(restkit::TovixSubtype::episode, "ep");
    entries.push_back(episode);
    auto vm = answers(entries);
    vm->referrer = c.referrer;
    showWithDelegate(vm);
    rail->collectionView()->tapItem(IndexPath::forItem(0, 0));
    ASSERT_EQ(customEvents().size(), 1u);
    auto e = customEvents()[0];
    EXPECT_EQ(text(e, "label"), "ue_card_tapped");
    EXPECT_EQ(text(e, "ue_module_id"), c.moduleId);
    EXPECT_EQ(text(e, "ue_card_position"), c.position);
    EXPECT_EQ(delegate->intents, (std::vector<std::string>{"info /card/0/0"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, FeaturedCardEvent,
                         ::testing::Values(ReferrerCase{"ModuleAndPosition", referrer("m", 4), "m", "4"},
                                           ReferrerCase{"PositionOnly", referrer(std::nullopt, 4), std::nullopt, "4"},
                                           ReferrerCase{"NoReferrer", std::nullopt, std::nullopt, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturedTaps, SelectingACardWithoutLinkDoesNothing) {
    enableEvents();
    auto vm = answers(shows(2));
    vm->cardLinks = false;
    showWithDelegate(vm);
    rail->collectionView()->tapItem(IndexPath::forItem(1, 0));
    EXPECT_TRUE(delegate->intents.empty());
    EXPECT_TRUE(customEvents().empty());
}

TEST_F(FeaturedTaps, ASwipeThatGlidesReportsTheCardViewedOnce) {
    enableEvents();
    auto episode = video(restkit::TovixSubtype::episode, "ep");
    showWithDelegate(answers({show("a"), episode, show("c")}));
    rail->collectionView()->drag({Point{100, 0}, Point{200, 0}}, Point{1, 0});
    runUntilIdle();
    auto events = customEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(text(events[0], "label"), "ue_card_viewed");
    EXPECT_EQ(text(events[0], "ue_episode_id"), "HNep") << "the card the page control shows after the swipe";
    rail->collectionView()->drag({Point{348, 0}}, Point{0, 0}, Point{348, 0});
    runUntilIdle();
    EXPECT_EQ(customEvents().size(), 1u) << "a drag that ends without gliding reports nothing";
}

struct GateCase {
    const char* name;
    bool flag, activeSubprofile;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class FeaturedEventGate : public FeaturedTaps, public ::testing::WithParamInterface<GateCase> {};

TEST_P(FeaturedEventGate, EveryHandlerStillSendsItsIntent) {
    const auto& c = GetParam();
    enableEvents(c.flag, c.activeSubprofile);
    auto s = show("s0");
    s->playable = restkit::DirectPlayableVideo{"v", "/video/HN", std::nullopt};
    showWithDelegate(answers({s, show("s1")}));
    card(0)->playButton->tap();
    card(0)->infoButton->tap();
    rail->collectionView()->tapItem(IndexPath::forItem(1, 0));
    card(0)->addToWatchlistButton->tap();
    rail->scrollViewDidEndDecelerating(*rail->collectionView());
    EXPECT_EQ(delegate->intents, (std::vector<std::string>{"play /video/HN", "info /card/0/0", "info /card/0/1",
                                                           "watchlist add /show/s0"}));
    std::vector<std::string> expected;
    if (c.flag && c.activeSubprofile)
        expected = {"ue_card_tapped", "ue_card_tapped", "ue_add_to_watchlist_tapped", "ue_card_viewed"};
    EXPECT_EQ(labels(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeaturedEventGate,
                         ::testing::Values(GateCase{"FlagOnWithSubprofile", true, true},
                                           GateCase{"FlagOff", false, true},
                                           GateCase{"NoActiveSubprofile", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturedTaps, WatchlistTapOnAShowNotAddedReportsAndAsksToAdd) {
    enableEvents();
    auto s = show("s0");
    s->id = 42;
    s->showName = "Show Zero";
    auto vm = answers({s});
    vm->referrer = referrer("mod-w", 1);
    showWithDelegate(vm);
    card(0)->addToWatchlistButton->tap();
    EXPECT_FALSE(card(0)->addToWatchlistButton->isUserInteractionEnabled());
    ASSERT_EQ(delegate->watchlist.size(), 1u);
    const auto& info = delegate->watchlist[0];
    EXPECT_EQ(info.showDeeplink.path, "/show/s0");
    EXPECT_EQ(info.showID, 42u);
    EXPECT_EQ(info.showTitle, "Show Zero");
    EXPECT_FALSE(info.isAdded);
    auto events = customEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(text(events[0], "label"), "ue_add_to_watchlist_tapped");
    EXPECT_EQ(text(events[0], "ue_origin_screen"), "home_screen");
    EXPECT_EQ(text(events[0], "ue_experiment_id"), "watchlist_experiment_one");
    EXPECT_EQ(text(events[0], "ue_module_id"), "mod-w");
    EXPECT_FALSE(text(events[0], "ue_card_type"));
}

TEST_F(FeaturedTaps, WatchlistTapOnAnAddedShowAsksToRemoveSilently) {
    enableEvents();
    showWithDelegate(answers({show("s0")}, aggtest::collection("Watchlist", {show("s0")}, "watchlist")));
    card(0)->addToWatchlistButton->tap();
    ASSERT_EQ(delegate->watchlist.size(), 1u);
    EXPECT_TRUE(delegate->watchlist[0].isAdded);
    EXPECT_TRUE(customEvents().empty());
}

struct CompletionCase {
    const char* name;
    bool success;
    bool flips;
};
void PrintTo(const CompletionCase& c, std::ostream* os) { *os << c.name; }

class FeaturedWatchlistCompletion : public FeaturedTaps, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(FeaturedWatchlistCompletion, ComesBackOnTheMainQueueAndAlwaysReEnables) {
    const auto& c = GetParam();
    showWithDelegate(answers(shows(2)));
    auto first = card(0);
    first->addToWatchlistButton->tap();
    ASSERT_EQ(delegate->watchlist.size(), 1u);
    std::thread other([&] { delegate->watchlist[0].completion(c.success); });
    other.join();
    EXPECT_FALSE(first->addToWatchlistButton->isUserInteractionEnabled()) << "nothing before the main queue runs";
    runUntilIdle();
    EXPECT_TRUE(first->addToWatchlistButton->isUserInteractionEnabled());
    EXPECT_EQ(rail->viewModel().isAddedWatchlist(IndexPath::forItem(0, 0)), c.flips);
    auto action = first->addToWatchlistButton->link()->userInfo->asPtr<VelkWatchlistAction>();
    ASSERT_TRUE(action);
    EXPECT_EQ(*action, c.flips ? VelkWatchlistAction::remove : VelkWatchlistAction::add);
    // The state lasts through a reconfiguration (a rotation).
    rail->setLayout(VelkFeaturedRailViewLayout::small(300));
    EXPECT_EQ(*first->addToWatchlistButton->link()->userInfo->asPtr<VelkWatchlistAction>(),
              c.flips ? VelkWatchlistAction::remove : VelkWatchlistAction::add);
    first->addToWatchlistButton->tap();
    ASSERT_EQ(delegate->watchlist.size(), 2u);
    EXPECT_EQ(delegate->watchlist[1].isAdded, c.flips) << "the next tap asks for the other action";
}

INSTANTIATE_TEST_SUITE_P(Cases, FeaturedWatchlistCompletion,
                         ::testing::Values(CompletionCase{"Success", true, true}, CompletionCase{"Failure", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturedTaps, ACompletionAfterReuseOrAfterTheViewHasGoneOnlyReEnables) {
    showWithDelegate(answers(shows(6)));
    auto first = card(0);
    first->addToWatchlistButton->tap();
    // The card scrolls away and its cell comes back for another item.
    rail->collectionView()->setContentOffset(Point{16 + 4 * 332, 0});
    rail->layoutIfNeeded();
    first->addToWatchlistButton->setUserInteractionEnabled(false);
    delegate->watchlist[0].completion(true);
    runUntilIdle();
    EXPECT_TRUE(first->addToWatchlistButton->isUserInteractionEnabled());
    EXPECT_FALSE(rail->viewModel().isAddedWatchlist(IndexPath::forItem(0, 0))) << "the other card is not overwritten";

    showWithDelegate(answers(shows(2)));
    auto cell = card(0);
    cell->addToWatchlistButton->tap();
    auto completion = delegate->watchlist.back().completion;
    rail->removeFromSuperview();
    rail.reset();
    advance(0.2); // nothing deferred holds it any more
    completion(true);
    runUntilIdle();
    EXPECT_TRUE(cell->addToWatchlistButton->isUserInteractionEnabled());
}

TEST_F(FeaturedTaps, ATappedCellWithoutLinkOrPositionIsIgnored) {
    showWithDelegate(answers(shows(2)));
    auto stray = VelkFeaturedRailViewCell::create();
    stray->addToWatchlistButton->setLink(VelkLink("/show/s0"));
    rail->didTapAddToWatchlistButton(stray);
    EXPECT_TRUE(stray->addToWatchlistButton->isUserInteractionEnabled()) << "not a card of this carousel";
    auto first = card(0);
    first->addToWatchlistButton->setLink(std::nullopt);
    rail->didTapAddToWatchlistButton(first);
    EXPECT_TRUE(first->addToWatchlistButton->isUserInteractionEnabled());
    EXPECT_TRUE(delegate->watchlist.empty());
}

} // namespace
