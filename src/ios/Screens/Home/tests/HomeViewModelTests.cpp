// The home view model: its sections as the section builder gives them (the watchlist cut to the
// rail limit, the recommendations placed for the children's segment or not), the heading
// answers and the screen's analytics description.
#include "src/ios/Screens/Home/tests/HomeTestSupport.hpp"

namespace {

using namespace tovix;
using namespace hometest;
using tovix::aggtest::collection;
using tovix::aggtest::items;

// Builds on the rails fixture rather than HomeTest, since these view models are created straight
// from decoded pages and need neither services nor a coordinator.
class HomeViewModel : public tovix::aggtest::AggregationTest {
protected:
    // The kinds of the sections, headings by their titles.
    static std::vector<std::string> layout(const VelkHomeViewModel& vm) {
        // The first matching kind wins. A rail is written with its title and item count, as in
        // "rail First 2", so one comparison covers order and cutting. "heading ?" marks a heading
        // that has no title at all, as opposed to an empty one.
        std::vector<std::string> out;
        for (std::size_t s = 0; s < vm.sectionsCount(); ++s) {
            const auto& section = vm.sections()[s];
            if (section.asProductAlert())
                out.push_back("alert");
            else if (vm.isHeadingCell(s))
                out.push_back("heading " + vm.headingViewTitle(s).value_or("?"));
            else if (vm.isSubprofilePromptCell(s))
                out.push_back("prompt");
            else if (auto c = vm.collection(s))
                out.push_back("rail " + c->title + " " + std::to_string(c->items().size()));
            else
                out.push_back("other");
        }
        return out;
    }
};

TEST_F(HomeViewModel, SectionsCutTheWatchlistButKeepItWhole) {
    auto watchlist = collection("Watchlist", items(30, "w"), std::nullopt, restkit::MixedCollectionType::standard, "/collection/watchlist");
    auto vm = VelkHomeViewModel::create(page("Home", std::nullopt, {collectionJson("c1", "First"), collectionJson("c2", "Second")}),
                                        tovix::aggtest::alert("a-1"), nullptr, watchlist,
                                        collection("Recommended", items(2, "r")), std::nullopt);
    const auto limit = vm->railLimit();
    // Guards the test itself: with a limit of 30 or more nothing would be cut and the comparison
    // below would prove nothing.
    ASSERT_LT(limit, 30);
    // The watchlist comes ahead of the page's own collections, and the recommendations go between
    // the first and the second of them. The featured rail has no heading.
    EXPECT_EQ(layout(*vm), (std::vector<std::string>{
                               "alert", "rail Featured 3", "heading Watchlist", "rail Watchlist " + std::to_string(limit),
                               "heading First", "rail First 2", "heading Recommended", "rail Recommended 2",
                               "heading Second", "rail Second 2"}));
    ASSERT_TRUE(vm->watchlistCollection());
    EXPECT_EQ(vm->watchlistCollection()->items().size(), 30u) << "the whole watchlist is kept";
    EXPECT_TRUE(vm->isProductAlertCollapsed());
    EXPECT_TRUE(vm->isFeaturedRailEnabled());
    // No progress values were passed, so there is no such rail to point at.
    EXPECT_FALSE(vm->continueWatchingSectionIndex());
    ASSERT_TRUE(vm->aggModel());
    EXPECT_TRUE(vm->model());
}

TEST_F(HomeViewModel, WithoutWatchlistThereIsNoWatchlistRail) {
    // An absent watchlist must drop its heading along with its rail.
    auto vm = VelkHomeViewModel::create(page("Home"), std::nullopt, nullptr, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(layout(*vm), (std::vector<std::string>{"rail Featured 3", "heading First", "rail First 2"}));
    EXPECT_FALSE(vm->watchlistCollection());
}

TEST_F(HomeViewModel, ContinueWatchingIsPlacedAndIndexed) {
    auto progress = std::make_shared<VelkProgressValuesModel>(ProgressValues{{"H1", {10, false}}}, items(1, "cw"));
    auto vm = VelkHomeViewModel::create(page("Home"), std::nullopt, progress, std::nullopt, std::nullopt, std::nullopt);
    // The index names the rail, not its heading: the featured rail is 0, the heading takes 1 and
    // the rail lands at 2.
    ASSERT_EQ(vm->continueWatchingSectionIndex(), std::optional<std::size_t>(2));
    EXPECT_EQ(vm->collection(2)->title, "Continue Watching");
    // Compares pointers, so the view model has to keep the very object it was given.
    EXPECT_EQ(vm->progressValuesModel(), progress);
}

// The children's segment moves the favourite rail up behind the prompt, before the banner and
// the recommendations; without the segment it stays in page order.
TEST_F(HomeViewModel, TheChildrensSegmentPlacesTheFavouriteRail) {
    // Both view models get this config, and only the last argument differs. The prompt showing up
    // for one of them alone proves that the setting is not enough without the segment.
    auto config = configWithRemoteValues({{"childSubprofilePromptEnabled", "true"}});
    // Taken from the config so that the third collection is the one the config names, whatever its
    // id is.
    const auto favourite = config->tumboFavouriteCollectionID();
    auto home = page("Home", std::nullopt,
                     {collectionJson("c1", "First"), collectionJson("c2", "Second"), collectionJson(favourite, "Favourites")});
    auto recs = collection("Recommended", items(2, "r"));
    auto kids = VelkHomeViewModel::create(home, std::nullopt, nullptr, std::nullopt, recs, std::nullopt, config, {}, true);
    auto others = VelkHomeViewModel::create(home, std::nullopt, nullptr, std::nullopt, recs, std::nullopt, config, {}, false);
    EXPECT_TRUE(kids->isUserInKidSegment());
    // Favourites jumps from last place to right after First and the prompt, which pushes Second to
    // the end.
    EXPECT_EQ(layout(*kids), (std::vector<std::string>{"rail Featured 3", "heading First", "rail First 2", "prompt",
                                                       "heading Favourites", "rail Favourites 2", "heading Recommended",
                                                       "rail Recommended 2", "heading Second", "rail Second 2"}));
    EXPECT_EQ(layout(*others), (std::vector<std::string>{"rail Featured 3", "heading First", "rail First 2",
                                                         "heading Recommended", "rail Recommended 2", "heading Second",
                                                         "rail Second 2", "heading Favourites", "rail Favourites 2"}));
}

TEST_F(HomeViewModel, HeadingAnswers) {
    // An empty title together with a link still yields a heading section, which makes five
    // sections with the page's three.
    auto untitled = collection("", items(2, "u"), std::string("u"));
    auto vm = VelkHomeViewModel::create(page("Home"), std::nullopt, nullptr, std::nullopt, untitled, std::nullopt);
    // featured rail, heading First, rail First, heading "", rail ""
    ASSERT_EQ(vm->sectionsCount(), 5u);
    // No value means the section isn't a heading or, as with 9 of 5 sections, doesn't exist; an
    // empty string means a heading without text.
    EXPECT_EQ(vm->headingViewTitle(0), std::nullopt) << "a rail is no heading";
    EXPECT_EQ(vm->headingViewTitle(1), "First");
    EXPECT_EQ(vm->headingViewTitle(3), "") << "a heading link without title";
    EXPECT_EQ(vm->headingViewTitle(9), std::nullopt);
    // The top margin is non-zero only for a section directly behind the featured rail, here
    // section 1.
    EXPECT_EQ(vm->headingViewTopMargin(0), 0.0f);
    EXPECT_EQ(vm->headingViewTopMargin(1), 16.0f) << "right after the featured rail";
    EXPECT_EQ(vm->headingViewTopMargin(3), 0.0f) << "after an ordinary rail";
    EXPECT_EQ(vm->headingViewTopMargin(2), 0.0f) << "after a heading";
    // Runs one past the last section, so the bottom margin has to be answered for an index out of
    // range too.
    for (std::size_t s = 0; s < 6; ++s)
        EXPECT_EQ(vm->headingViewBottomMargin(s), 11.0f);
    EXPECT_FALSE(vm->headingViewDataSource(0));
    auto source = vm->headingViewDataSource(1);
    ASSERT_TRUE(source);
    // The cast gives access to the highlight flag and the section number, which the general data
    // source type is not used for here.
    auto standard = std::dynamic_pointer_cast<VelkStandardHeadingViewDataSource>(source);
    ASSERT_TRUE(standard);
    EXPECT_FALSE(standard->isHighlighted);
    EXPECT_EQ(standard->section, 1u);
    // Matches the view model's own answer for section 1, so the two can't drift apart unnoticed.
    EXPECT_EQ(source->topMargin(), 16.0f) << "the data source reads this view model";
    EXPECT_EQ(source->bottomMargin(), 11.0f);
}

TEST_F(HomeViewModel, DescribesTheHomeScreen) {
    auto vm = VelkHomeViewModel::create(page("Home"), std::nullopt, nullptr, std::nullopt, std::nullopt, std::nullopt);
    // Read through the analytics interface, so the test covers what a caller knowing only that
    // type gets.
    const AnalyticsGTM& gtm = *vm;
    EXPECT_EQ(gtm.screenType(), "Home");
    EXPECT_EQ(gtm.gTitle(), "Home");
    EXPECT_EQ(gtm.contentType(), "category");
    // This is the self link pageJson writes, and the uri below ends in the same "home".
    EXPECT_EQ(gtm.href(), "/home");
    EXPECT_EQ(gtm.uri(), "tovix://category/home");
    EXPECT_EQ(gtm.canonicalUrl(), VelkConfig::shared()->analyticsBaseUri);
    EXPECT_EQ(gtm.id(), std::nullopt);
    EXPECT_EQ(gtm.programName(), std::nullopt);
    // No config was passed to create, so the shared one has to be in use.
    EXPECT_EQ(gtm.velkConfig(), VelkConfig::shared());
}

TEST_F(HomeViewModel, EmptyIsOneSharedInstance) {
    const auto& a = VelkHomeViewModel::empty();
    const auto& b = VelkHomeViewModel::empty();
    // Compares addresses, as equal contents wouldn't show that the instance is shared.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(a->sectionsCount(), 0u);
    // Both models are null here, so code handed the empty view model has to check before using
    // them.
    EXPECT_FALSE(a->aggModel());
    EXPECT_FALSE(a->model());
    EXPECT_FALSE(a->isUserInKidSegment());
    EXPECT_TRUE(a->isProductAlertCollapsed());
    EXPECT_TRUE(a->sortedLiveStreamSavedData().empty());
}

} // namespace
