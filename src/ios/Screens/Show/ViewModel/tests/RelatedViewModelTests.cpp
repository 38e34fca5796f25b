// The More Like This rail of the show page: one rail of the related shows in their order, each
// card with its status badge, its title style and a link whose referrer names the rail.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowSummaryViewModel.hpp"
#include "src/ios/Screens/Show/ViewModel/tests/ShowPageTestSupport.hpp"
#include "testing/DebugChecks.hpp"

namespace tovix::showvmtest {
namespace {

using platform::ui::IndexPath;

// The fixture adds a maker of numbered shows to ShowModelsTest, so a card's title tells which
// entry of the input list it came from. The tests hand such a list to create() together with the
// show that owns the page, then ask the rail by index path, where the item number is the position
// in that list.
class RelatedRail : public ShowModelsTest {
protected:
    static std::vector<Show> related(int count) {
        std::vector<Show> shows;
        for (int i = 0; i < count; ++i)
            shows.push_back(show([i](Show::Fields& f) {
                // Ids start at 100 while titles and links count from 0: related(3) gives ids 100
                // to 102 and the titles "Related 0" to "Related 2".
                f.showId = 100 + i;
                f.title = "Related " + std::to_string(i);
                f.selfHref = "/show/related-" + std::to_string(i);
                f.deeplinkHref = "tovix://show/related-" + std::to_string(i);
            }));
        return shows;
    }
};

TEST_F(RelatedRail, NoListOrAnEmptyOneHasNoSectionsAndNoCards) {
    // An absent list and an empty one go through the same checks, so a caller cannot tell them
    // apart by sections or visible cards.
    for (auto list :
         {std::optional<std::vector<Show>>(), std::optional<std::vector<Show>>(std::vector<Show>{})}) {
        auto rail = VelkRelatedViewModel::create(show(), list);
        EXPECT_TRUE(rail->isEmpty());
        EXPECT_TRUE(rail->sections().empty());
        EXPECT_EQ(rail->visibleCards(0), 0);
    }
    EXPECT_TRUE(VelkRelatedViewModel::empty()->isEmpty());
    EXPECT_EQ(VelkRelatedViewModel::empty(), VelkRelatedViewModel::empty()) << "one shared instance";
    EXPECT_FALSE(VelkRelatedViewModel::empty()->show());
}

TEST_F(RelatedRail, OneRailHoldsTheShowsInTheirOrder) {
    auto rail = VelkRelatedViewModel::create(show(), related(3));
    EXPECT_FALSE(rail->isEmpty());
    ASSERT_EQ(rail->sections().size(), 1u);
    EXPECT_EQ(rail->visibleCards(0), 3);
    for (std::size_t i = 0; i < 3; ++i) {
        auto item = rail->aggregationItem(IndexPath::forItem(i, 0));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->title(), "Related " + std::to_string(i));
    }
    // With three cards the valid items are 0 to 2, so 3 is the first position past the end and
    // must give no item.
    EXPECT_FALSE(rail->aggregationItem(IndexPath::forItem(3, 0)));
    EXPECT_FALSE(rail->aggModel());
    EXPECT_TRUE(rail->sortedLiveStreamSavedData().empty());
    EXPECT_EQ(rail->velkConfig(), VelkConfig::shared());
}

TEST_F(RelatedRail, EverySectionNumberCountsAsARail) {
    auto rail = VelkRelatedViewModel::create(show(), related(1));
    // A list was given, so the rail has one section, yet 1 and 99 are answered like 0: the number
    // is not compared with sections().
    for (std::size_t section : {0u, 1u, 99u})
        EXPECT_TRUE(rail->isAggregationCell(section)) << section;
}

TEST_F(RelatedRail, AStatusTagBecomesASmallBadgeAndNoTagNoBadge) {
    auto shows = related(2);
    // Only entry 1 is replaced by a tagged show. Entry 0 stays as the helper made it, which shows
    // that the badge is looked up for each card.
    shows[1] =
        show([](Show::Fields& f) { f.status = restkit::Status("Live now", restkit::StatusTheme::live); });
    auto rail = VelkRelatedViewModel::create(show(), shows);
    EXPECT_FALSE(rail->cardViewStatusTheme(IndexPath::forItem(0, 0)));
    auto badge = rail->cardViewStatusTheme(IndexPath::forItem(1, 0));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->kind(), VelkStatusTheme::Case::live);
    EXPECT_EQ(badge->title(), "Live now");
    EXPECT_EQ(badge->styleName(), plume::PlumeTextStyleName::statusLabelSmall);
    // Position 5 is past the two cards and gives the same absent badge as a card without a tag.
    EXPECT_FALSE(rail->cardViewStatusTheme(IndexPath::forItem(5, 0)));
    // The card model reads the badge and the bold title style back from the rail.
    auto card = rail->cardViewDataSource(IndexPath::forItem(1, 0));
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->statusItem());
    EXPECT_EQ(card->statusItem()->title(), "Live now");
    EXPECT_EQ(rail->cardViewPrimaryTextStyleName(), plume::PlumeTextStyleName::bodyCardBold);
}

TEST_F(RelatedRail, TheReferrerNamesTheRailAndTheCardsPosition) {
    auto rail = VelkRelatedViewModel::create(show(), related(5));
    // The 4 is the zero-based item asked for below, the last of five cards. The "Rivers" in the
    // module context comes from the owning show's title, not from the related show on the card.
    auto expected = analytics::LinkReferrer(analytics::MediaType::Collection, "more-like-this",
                                            analytics::ContentSource::tovix, 4, "More Like This",
                                            std::string("more-like-this"), std::string("tovix://show/Rivers"),
                                            std::nullopt, std::nullopt, 2, std::nullopt);
    EXPECT_EQ(rail->linkReferrer(IndexPath::forItem(4, 0)), expected);
    auto link = rail->cardLink(IndexPath::forItem(4, 0));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->referrer(), expected) << "a tapped card carries it";
    // No owning show and an owning show without a title end alike: the referrer is still made, and
    // its module context is the bare prefix.
    auto orphan = VelkRelatedViewModel::create(std::nullopt, related(1));
    EXPECT_EQ(orphan->linkReferrer(IndexPath::forItem(0, 0))->modulecontext(), "tovix://show/");
    auto untitled = VelkRelatedViewModel::create(show([](Show::Fields& f) { f.title.reset(); }), related(1));
    EXPECT_EQ(untitled->linkReferrer(IndexPath::forItem(0, 0))->modulecontext(), "tovix://show/");
}

TEST_F(RelatedRail, MakingTheRailOrASummaryOffTheMainThreadStops) {
    VELK_SKIP_WITHOUT_DEBUG_CHECKS();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // join() lets the new thread reach the check. Without it, destroying the running thread object
    // would end the process too, but without the expected message, and the match would fail.
    EXPECT_DEATH(std::thread([] { VelkRelatedViewModel::create(show(), related(1)); }).join(),
                 "VelkRelatedViewModel.init called off the main thread");
    // The page is made here on the main thread, so the summary's constructor is the one call that
    // runs off it. Capturing the page by reference works because join() returns before the page
    // goes away.
    auto page = Page::with(show());
    EXPECT_DEATH(std::thread([&] { VelkShowSummaryViewModel(page, 320); }).join(),
                 "VelkShowSummaryViewModel.init called off the main thread");
}

} // namespace
} // namespace tovix::showvmtest
