// Rail impressions and card referrers.
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"

#include "analytics/src/Core/AnalyticsEmitter.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;
using S = AggregationViewSection;

// Records the collection events it is asked to send.
class RecordingScreenViewModel : public ScreenViewModel {
public:
    // Mutable because the emit hook is const. The override only records, so tests can count and
    // inspect events without sending them.
    mutable std::vector<analytics::CollectionEventContext> shown;
    void emitCollectionShown(const analytics::CollectionEventContext& context) const override { shown.push_back(context); }
};

class RailAnalytics : public AggregationTest {
protected:
    // Three recommendations for a rail of five items, so rows 3 and 4 have no recommendation to
    // pair with.
    restkit::RecommendationModuleV3 module() {
        return restkit::RecommendationModuleV3("mod-1", "var-2", "For You",
                                               {restkit::RecommendationV3("r0", "rec0"), restkit::RecommendationV3("r1", "rec1"),
                                                restkit::RecommendationV3("r2", "rec2")});
    }
    // Section indices used below: 0 alert, 1 heading, 2 continue watching, 3 watchlist, 4
    // recommendations, 5 mixed, 6 a rail without an id, 7 the prompt. Moving one changes both the
    // indices and the expected list positions.
    std::shared_ptr<RecordingScreenViewModel> page() {
        auto undescribed = item("u");
        // Without a content id the item cannot be described in an impression, yet it still
        // occupies row 1 of the mixed rail.
        undescribed->contentIdText.reset();
        return viewModel<RecordingScreenViewModel>(
            {S::productAlert(alert("a")), S::heading(VelkLink::withTitle("/h", "H")),
             rail(collection("Continue Watching", items(2), "continue_watching")),
             rail(collection("Watchlist", items(1), "watchlist")),
             S::railCollection(collection("For You", items(5, "rec")), CollectionAnalyticsContext::recsContext(module())),
             rail(collection("Mixed", {item("a"), undescribed, item("b")}, "77")),
             rail(collection("NoId", items(1))), S::subprofilePrompt()});
    }
};

TEST_F(RailAnalytics, CollectionRailImpression) {
    auto vm = page();
    auto c = vm->collectionViewEventContext(5);
    // Stops the test here, since the lines below dereference the optional.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->contentSource, analytics::ContentSource::tovix);
    EXPECT_EQ(c->collectionId, "77");
    EXPECT_EQ(c->moduleId, "collection-77");
    EXPECT_EQ(c->moduleLabel, "Mixed");
    EXPECT_EQ(c->variantId, "");
    EXPECT_EQ(c->moduleContext, "app://screen/home");
    // Sections 2, 3 and 4 are the rails before this one, which makes it number 3 counted from
    // zero; the alert and the heading do not add to it.
    EXPECT_EQ(c->listPosition, 3) << "rails only are counted";
    ASSERT_EQ(c->items.size(), 2u) << "the undescribed item is left out";
    // Leaving an item out closes the gap: "b" is at index 1 here although its card is in row 2.
    EXPECT_EQ(c->items[1].contentId, "b");
    // A plain collection reports an empty recipe id, not an absent one.
    EXPECT_EQ(c->items[1].recipeId, std::optional<std::string>(""));
    EXPECT_FALSE(c->launchContext);
    EXPECT_FALSE(c->contentType);
}

TEST_F(RailAnalytics, ContinueWatchingAndWatchlistIds) {
    auto vm = page();
    EXPECT_EQ(vm->collectionViewEventContext(2)->collectionId, "continue_watching");
    EXPECT_EQ(vm->collectionViewEventContext(2)->moduleId, "collection-continue_watching");
    // The first rail has position 0 although it is section 2.
    EXPECT_EQ(vm->collectionViewEventContext(2)->listPosition, 0);
    EXPECT_EQ(vm->linkReferrer(IndexPath::forItem(0, 3))->moduleId(), "collection-watchlist");
}

TEST_F(RailAnalytics, RecommendationsRail) {
    auto vm = page();
    auto c = vm->collectionViewEventContext(4);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->contentSource, analytics::ContentSource::recommendation);
    // The ids come from the module here, so the "collection-" prefix of plain rails is not
    // applied.
    EXPECT_EQ(c->collectionId, "mod-1");
    EXPECT_EQ(c->moduleId, "mod-1");
    EXPECT_EQ(c->moduleLabel, "For You");
    EXPECT_EQ(c->variantId, "var-2");
    ASSERT_EQ(c->items.size(), 5u);
    // Items and recommendations are paired by row: row 2 takes "rec2", and row 3, past the last
    // one, gets an empty id.
    EXPECT_EQ(c->items[2].recipeId, std::optional<std::string>("rec2"));
    EXPECT_EQ(c->items[3].recipeId, std::optional<std::string>(""));
    // The source is chosen per item: past the recommendations it falls back to tovix, while the
    // rail as a whole still counts as a recommendation.
    EXPECT_EQ(c->items[4].contentSource, analytics::ContentSource::tovix);
    auto fourth = vm->linkReferrer(IndexPath::forItem(4, 4));
    ASSERT_TRUE(fourth);
    EXPECT_FALSE(fourth->recipeid()) << "beyond the recommendations the referrer has no recipe";
    EXPECT_EQ(fourth->variantid(), "var-2");
    // Unlike the impression's item, the referrer keeps the rail's source for a card past the
    // recommendations.
    EXPECT_EQ(fourth->contentSource(), analytics::ContentSource::recommendation);
    EXPECT_EQ(vm->linkReferrer(IndexPath::forItem(1, 4))->recipeid(), "rec1");
}

TEST_F(RailAnalytics, CollectionReferrer) {
    auto vm = page();
    auto r = vm->linkReferrer(IndexPath::forItem(2, 5));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->contentType(), analytics::LinkReferrerContentType::mediaType(analytics::MediaType::Collection));
    EXPECT_EQ(r->contentId(), "77");
    // Row 2 stays 2 here, while the impression lists the same card at index 1. Matching a referrer
    // to an impression by index would therefore go wrong after an undescribed item.
    EXPECT_EQ(r->itemPosition(), 2) << "the card's own row, also past an undescribed item";
    EXPECT_EQ(r->recipeid(), "");
    EXPECT_EQ(r->variantid(), "");
    EXPECT_FALSE(r->modulePath());
    EXPECT_EQ(r->listPosition(), 3);
    EXPECT_EQ(r->modulecontext(), "app://screen/home");
}

TEST_F(RailAnalytics, NothingForSectionsThatAreNoDescribedRail) {
    auto vm = page();
    // Alert, heading, rail without an id, prompt, and an index past the end.
    for (std::size_t s : {0u, 1u, 6u, 7u, 30u}) {
        EXPECT_FALSE(vm->collectionViewEventContext(s)) << s;
        EXPECT_FALSE(vm->linkReferrer(IndexPath::forItem(0, s))) << s;
        // With no context to send, the call must return quietly; the check after the loop proves
        // that nothing was recorded.
        vm->sendCollectionViewEvent(s);
    }
    EXPECT_TRUE(vm->shown.empty());
    vm->screenUri.reset();
    EXPECT_FALSE(vm->collectionViewEventContext(5)) << "no screen address, no impression";
    EXPECT_FALSE(vm->linkReferrer(IndexPath::forItem(0, 5)));
}

TEST_F(RailAnalytics, SendRemembersNothing) {
    auto vm = page();
    vm->sendCollectionViewEvent(5);
    // The same rail sent twice gives two events, so a caller that wants one event per showing has
    // to keep track itself.
    vm->sendCollectionViewEvent(5);
    ASSERT_EQ(vm->shown.size(), 2u);
    EXPECT_EQ(vm->shown[0].collectionId, "77");
}

// A view model's own context is what the impression sends.
class OwnContext : public RecordingScreenViewModel {
public:
    // Answers for whatever section it is asked about, without looking at the page.
    std::optional<analytics::CollectionEventContext> collectionViewEventContext(std::size_t) const override {
        return analytics::CollectionEventContext(analytics::ContentSource::tovix, "own", "", "m", "l", "c", 0, {},
                                                 std::nullopt, std::nullopt);
    }
};

TEST_F(RailAnalytics, SendAsksThroughTheInterface) {
    // The page holds only a prompt, which has no impression of its own, so an event can only come
    // from the override.
    auto vm = viewModel<OwnContext>({S::subprofilePrompt()});
    vm->sendCollectionViewEvent(0);
    ASSERT_EQ(vm->shown.size(), 1u);
    EXPECT_EQ(vm->shown[0].collectionId, "own");
}

TEST_F(RailAnalytics, ViewAllReferrerPosition) {
    auto vm = viewModel<RecordingScreenViewModel>(
        {rail(collection("R", items(8), "r", MixedCollectionType::standard, "/c/r"))});
    auto viewAllPosition = vm->linkReferrer(IndexPath::forItem(8, 0));
    ASSERT_TRUE(viewAllPosition);
    // The eight items hold positions 0 to 7, and the view-all card continues the count.
    EXPECT_EQ(viewAllPosition->itemPosition(), 8);
}

} // namespace
