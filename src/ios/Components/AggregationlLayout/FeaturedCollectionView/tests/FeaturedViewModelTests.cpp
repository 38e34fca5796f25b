// The carousel's model: what a hero card shows for each kind of item and layout, its reading,
// images, play and info links, and the watchlist state by deep link.
#include "platform/vendor/imagecache/WebImage.hpp"
#include "src/ios/Components/AggregationlLayout/FeaturedCollectionView/tests/FeaturedTestSupport.hpp"
#include "src/ios/Screens/ContinueWatching/VelkWatchlistAction.hpp"

namespace {

using namespace tovix;
using namespace tovix::featuredtest;
using Layout = VelkFeaturedRailViewLayout;

// Runs the model against a bare cell and collection view, without a carousel or window. The
// members hold what the latest fill built, so checks on model or vm after a second fill concern
// that one.
class FeaturedModel : public FeaturedTest {
protected:
    // Fills a new card for the item at `item` of the entries and returns it.
    std::shared_ptr<VelkFeaturedRailViewCell> fill(std::vector<restkit::MixedItem> entries, std::size_t item,
                                                   const Layout& layout, bool withAlert = false) {
        // The watchlist is handed over here, so a test has to set it before calling fill.
        vm = railsModel(std::move(entries), withAlert, watchlist);
        model.emplace(vm);
        auto cell = VelkFeaturedRailViewCell::create();
        collection = platform::ui::CollectionView::create(platform::ui::Rect{0, 0, 300, 400},
                                                          std::make_shared<platform::ui::CollectionViewFlowLayout>());
        // The featured section is 1 below an alert and 0 otherwise. The item index is passed on
        // unchecked, which lets a test ask for one past the end.
        model->configureCell(cell, IndexPath::forItem(item, withAlert ? 1 : 0), *collection, layout, {});
        return cell;
    }
    // Gives the URL of the latest download request, or nothing when none was made, so a case can
    // also expect that no image was asked for.
    std::optional<std::string> lastImageRequest() const {
        if (images->requestCount() == 0)
            return std::nullopt;
        return images->requests().back().token->url().absoluteString();
    }

    std::optional<MixedCollection> watchlist;
    std::shared_ptr<aggtest::ScreenViewModel> vm;
    std::optional<VelkFeaturedRailViewModel> model;
    std::shared_ptr<platform::ui::CollectionView> collection;
};

// ---------------------------------------------------------------- content by kind and layout

struct ContentCase {
    const char* name;
    // A factory instead of a finished item, so the item is created when the test runs and not when
    // the cases are registered.
    std::function<restkit::MixedItem()> make;
    Layout layout;
    // No value means that the label must have no text and must also be hidden.
    std::optional<std::string> secondary, tertiary;
    // The width in the URL is the layout width plus 32, times the screen scale of 3: (390 + 32) *
    // 3 = 1266, (600 + 32) * 3 = 1896 and (820 + 32) * 3 = 2556. A small card with only a
    // landscape image asks for a height as well, 1.5 times the width: 1266 * 1.5 = 1899.
    std::optional<std::string> image; // the requested URL
};
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

class FeaturedModelContent : public FeaturedModel, public ::testing::WithParamInterface<ContentCase> {};

// In these cases the second line is the title of an episode and stays empty for shows and
// features; the third is the description, on large cards only. Small cards prefer a portrait
// image, an episode's own before the general one, and fall back to the landscape image, which
// medium and large cards use directly.
TEST_P(FeaturedModelContent, LinesAndImageByKindAndLayout) {
    const auto& c = GetParam();
    auto cell = fill({c.make()}, 0, c.layout);
    EXPECT_EQ(cell->secondaryLabel->text(), c.secondary);
    // A label is hidden exactly when it has no text, so an absent line does not stay behind as a
    // visible empty label.
    EXPECT_EQ(cell->secondaryLabel->isHidden(), !c.secondary);
    EXPECT_EQ(cell->tertiaryLabel->text(), c.tertiary);
    EXPECT_EQ(cell->tertiaryLabel->isHidden(), !c.tertiary);
    EXPECT_EQ(lastImageRequest(), c.image);
    EXPECT_EQ(cell->layout(), c.layout);
}

// The landscape image is always set and the portrait one only on request, so the same show serves
// both the preferred image and the fallback.
restkit::MixedItem showWithImages(bool portrait) {
    auto s = show("sunrise");
    s->about = "About sunrise";
    s->thumb = "https://img.test/i/land.jpg";
    if (portrait)
        s->portrait = "https://img.test/i/tall.jpg";
    return s;
}

// The main screen's scale is 3 in the tests' environment.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeaturedModelContent,
    ::testing::Values(
        ContentCase{"ShowSmallPortrait", [] { return showWithImages(true); }, Layout::small(390), std::nullopt,
                    std::nullopt, "https://img.test/1266/tall.jpg"},
        ContentCase{"ShowSmallOnlyLandscapeUsesBothSides", [] { return showWithImages(false); }, Layout::small(390),
                    std::nullopt, std::nullopt, "https://img.test/1266x1899/land.jpg"},
        ContentCase{"ShowMediumHasNoThirdLine", [] { return showWithImages(true); }, Layout::medium(600), std::nullopt,
                    std::nullopt, "https://img.test/1896/land.jpg"},
        ContentCase{"ShowLargeDescription", [] { return showWithImages(true); }, Layout::large(820), std::nullopt,
                    "About sunrise", "https://img.test/2556/land.jpg"},
        ContentCase{"EpisodeSmallEpisodePortrait",
                    [] { return video(restkit::TovixSubtype::episode, "ep", "https://img.test/i/ep.jpg", "https://img.test/i/p.jpg"); },
                    Layout::small(390), "ep", std::nullopt, "https://img.test/1266/ep.jpg"},
        ContentCase{"EpisodeSmallFallsBackToPortrait",
                    [] { return video(restkit::TovixSubtype::episode, "ep", std::nullopt, "https://img.test/i/p.jpg"); },
                    Layout::small(390), "ep", std::nullopt, "https://img.test/1266/p.jpg"},
        ContentCase{"EpisodeLarge", [] { return video(restkit::TovixSubtype::episode, "ep"); }, Layout::large(820), "ep",
                    "About ep", "https://img.test/2556/ep.jpg"},
        ContentCase{"FeatureLargeHasNoSecondLine", [] { return video(restkit::TovixSubtype::feature, "film"); },
                    Layout::large(820), std::nullopt, "About film", "https://img.test/2556/film.jpg"},
        ContentCase{"FeatureSmallIgnoresTheEpisodePortrait",
                    [] { return video(restkit::TovixSubtype::feature, "film", "https://img.test/i/no.jpg"); },
                    Layout::small(390), std::nullopt, std::nullopt, "https://img.test/1266x1899/film.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FeaturedModel, AnItemWithoutImagesClearsTheImage) {
    auto cell = VelkFeaturedRailViewCell::create();
    // Stands for the picture of a card shown earlier in the same cell. It has to be in place
    // before the cell is configured, so this test builds its own cell instead of using fill.
    cell->imageView->setImage(platform::ui::Image::solid(platform::ui::Color::white(), platform::ui::Size{1, 1}));
    vm = railsModel({show("bare")});
    VelkFeaturedRailViewModel m(vm);
    auto cv = platform::ui::CollectionView::create({}, std::make_shared<platform::ui::CollectionViewFlowLayout>());
    m.configureCell(cell, IndexPath::forItem(0, 0), *cv, Layout::small(390), {});
    EXPECT_FALSE(cell->imageView->image());
    // The picture is removed directly, without a request that would have nothing to load.
    EXPECT_EQ(images->requestCount(), 0u);
}

// The parts are joined in the order kicker, title, second line, position, and absent ones are
// skipped without leaving a gap. The position counts from 1, so item 1 of five reads "2 of 5".
TEST_F(FeaturedModel, ReadingJoinsTheVisibleTextsAndThePosition) {
    auto s = show("summer");
    s->kicker = "New";
    auto second = video(restkit::TovixSubtype::episode, "Part 2");
    std::vector<restkit::MixedItem> entries{show("a"), s, show("c"), show("d"), show("e")};
    auto cell = fill(entries, 1, Layout::small(390));
    EXPECT_EQ(cell->contentA11YLabel, "New, summer, 2 of 5");
    auto episode = fill({show("x"), second}, 1, Layout::small(390));
    // An episode reads its display title first and then its plain title, which is the card's
    // second line.
    EXPECT_EQ(episode->contentA11YLabel, "Shown Part 2, Part 2, 2 of 2");
    EXPECT_EQ(episode->accessibilityIdentifier(), "AggregationRailCard_0_1");
    auto belowAlert = fill({show("x"), second}, 0, Layout::small(390), true);
    EXPECT_EQ(belowAlert->accessibilityIdentifier(), "AggregationRailCard_1_0") << "the cards' section is 1";
}

// The position is appended to the joined texts with a comma even when there are none, so the
// reading starts with that comma.
TEST_F(FeaturedModel, CardsWithoutTextsReadOnlyThePosition) {
    auto blank = show("blank");
    // show() uses the name as the title, so the title has to be removed again to leave the card
    // without any text.
    blank->titleText.reset();
    auto cell = fill({blank, show("b")}, 0, Layout::small(390));
    EXPECT_EQ(cell->contentA11YLabel, ", 1 of 2");
}

// Badge, label text and spacer go together: with a status tag the badge and spacer are shown, and
// without one both are hidden and the label has no text.
TEST_F(FeaturedModel, StatusBadgeFromTheCardData) {
    auto tagged = show("live");
    tagged->statusTag = restkit::Status("LIVE NOW", restkit::StatusTheme::live);
    auto cell = fill({tagged}, 0, Layout::small(390));
    EXPECT_FALSE(cell->statusView->isHidden());
    EXPECT_EQ(cell->statusLabel->text(), "LIVE NOW");
    EXPECT_FALSE(cell->statusSpacer->isHidden());
    auto plain = fill({show("plain")}, 0, Layout::small(390));
    EXPECT_TRUE(plain->statusView->isHidden());
    EXPECT_FALSE(plain->statusLabel->text());
    EXPECT_TRUE(plain->statusSpacer->isHidden());
}

TEST_F(FeaturedModel, PlayAndInfoButtons) {
    auto titled = show("titled");
    titled->playable = restkit::DirectPlayableVideo{"v1", "/video/HN1", "Watch episode 3"};
    auto cell = fill({titled}, 0, Layout::small(390));
    ASSERT_TRUE(cell->playButton->attributedTitle(platform::ui::ControlState::normal()));
    // The visible title is upper-cased, while the accessibility label on the next line keeps the
    // original spelling for speech.
    EXPECT_EQ(cell->playButton->attributedTitle(platform::ui::ControlState::normal())->utf8(), "WATCH EPISODE 3");
    EXPECT_EQ(cell->playButton->accessibilityLabel(), "Watch episode 3");
    ASSERT_TRUE(cell->playButton->link());
    EXPECT_EQ(cell->playButton->link()->path, "/video/HN1");
    EXPECT_TRUE(cell->playButton->link()->referrer()) << "the card's referrer travels with the play link";
    ASSERT_TRUE(cell->infoButton->link());
    // The info button uses the rails view model's own card link for the same index path, so both
    // lead to the same place.
    EXPECT_EQ(cell->infoButton->link(), vm->cardLink(IndexPath::forItem(0, 0)));
    EXPECT_EQ(cell->infoButton->accessibilityLabel(), "More info");

    // Without a playable video the button falls back to a default title, again upper-cased for
    // display only.
    auto untitled = fill({show("untitled")}, 0, Layout::large(820));
    EXPECT_EQ(untitled->playButton->attributedTitle(platform::ui::ControlState::normal())->utf8(), "WATCH");
    EXPECT_EQ(untitled->playButton->accessibilityLabel(), "Watch");
    ASSERT_TRUE(untitled->playButton->link());
    EXPECT_EQ(untitled->playButton->link()->path, untitled->infoButton->link()->path) << "no playable video: the card link";
}

// Item 1 of a one-item list. Configuring must return before touching the cell, and the two
// look-ups must answer with "not added" and an empty result instead of reading past the end.
TEST_F(FeaturedModel, AnIndexPastTheLastItemLeavesTheCellAsItWas) {
    auto cell = fill({show("only")}, 1, Layout::large(820));
    // The layout a new cell starts with; large(820) would show that configuring had begun.
    EXPECT_EQ(cell->layout(), Layout::small(0));
    EXPECT_FALSE(cell->contentA11YLabel);
    EXPECT_FALSE(model->isAddedWatchlist(IndexPath::forItem(1, 0)));
    EXPECT_EQ(model->showSlugAndEpisodeID(IndexPath::forItem(1, 0)), VelkFeaturedRailSlugAndEpisode{});
}

// Two ways to have nothing to show: a view model without a page, and a page whose featured
// collection is not set. Both count as zero items.
TEST_F(FeaturedModel, NoPageOrNoFeaturedCollectionHasNoItems) {
    auto empty = std::make_shared<aggtest::ScreenViewModel>();
    EXPECT_EQ(VelkFeaturedRailViewModel(empty).numberOfItems(), 0u);
    empty->model = std::make_shared<FeaturedPage>();
    EXPECT_EQ(VelkFeaturedRailViewModel(empty).numberOfItems(), 0u);
    EXPECT_EQ(VelkFeaturedRailViewModel(railsModel(shows(7))).numberOfItems(), 7u) << "no limit";
}

// ---------------------------------------------------------------- watchlist matching

struct MatchCase {
    const char* name;
    // An entry may have no link at all, which is why the elements are optional.
    std::vector<std::optional<std::string>> entries; // deep links of the watchlist
    std::optional<std::string> item;
    bool added;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class FeaturedWatchlistMatch : public FeaturedModel, public ::testing::WithParamInterface<MatchCase> {};

// An item counts as added when its link equals an entry's link or continues it at a path boundary.
// The match goes one way: an entry for a show covers its episodes, but an entry for an episode
// does not cover the show.
TEST_P(FeaturedWatchlistMatch, ByEqualLinkOrWholeLeadingPart) {
    const auto& c = GetParam();
    std::vector<restkit::MixedItem> saved;
    for (const auto& link : c.entries) {
        auto s = show("saved");
        // Replaces the link that show() derived from the name, also with no link when the case
        // asks for that.
        s->deeplink = link;
        saved.push_back(s);
    }
    // This has to come before fill, which passes the watchlist to the rails view model.
    watchlist = aggtest::collection("Watchlist", saved, "watchlist");
    auto featured = show("f");
    featured->deeplink = c.item;
    auto cell = fill({featured}, 0, Layout::small(390));
    EXPECT_EQ(model->isAddedWatchlist(IndexPath::forItem(0, 0)), c.added);
    // The button has a link even when the item has none, because the link also carries the action
    // checked below.
    ASSERT_TRUE(cell->addToWatchlistButton->link());
    EXPECT_EQ(cell->addToWatchlistButton->link()->path, c.item.value_or(""));
    auto action = cell->addToWatchlistButton->link()->userInfo->asPtr<VelkWatchlistAction>();
    ASSERT_TRUE(action);
    // The action is the opposite of the current state: a saved item offers removal and an unsaved
    // one offers adding. The accessibility label has to agree with it.
    EXPECT_EQ(*action, c.added ? VelkWatchlistAction::remove : VelkWatchlistAction::add);
    EXPECT_EQ(cell->addToWatchlistButton->accessibilityLabel(),
              c.added ? std::string("Remove from watch list") : std::string("Add to watch list"));
    EXPECT_TRUE(cell->addToWatchlistButton->isUserInteractionEnabled());
}

// The boundary rule in numbers: "/show/sunrise" is the first 13 characters of the episode link and
// a slash follows, so it matches. "/show/sun" is the first 9 characters of "/show/sunrise" but
// "rise" follows, so it does not. Case is significant, and one matching entry among several is
// enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeaturedWatchlistMatch,
    ::testing::Values(MatchCase{"Equal", {"/show/sunrise"}, "/show/sunrise", true},
                      MatchCase{"AnEpisodeOfTheShow", {"/show/sunrise"}, "/show/sunrise/video/ep1", true},
                      MatchCase{"APrefixOfTheNameIsNotTheShow", {"/show/sun"}, "/show/sunrise", false},
                      MatchCase{"ALongerEntryDoesNotMatch", {"/show/sunrise/video/ep1"}, "/show/sunrise", false},
                      MatchCase{"CaseCounts", {"/show/Sunrise"}, "/show/sunrise", false},
                      MatchCase{"AnEntryWithoutLinkMatchesNothing", {std::nullopt}, "/show/sunrise", false},
                      MatchCase{"AnEmptyEntryMatchesNothing", {""}, "/show/sunrise", false},
                      MatchCase{"AnItemWithoutLinkIsNeverAdded", {"/show/sunrise"}, std::nullopt, false},
                      MatchCase{"AnyEntryOfMany", {"/show/a", std::nullopt, "/show/sunrise"}, "/show/sunrise", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A change made on the card is kept beside the watchlist snapshot and takes precedence over it. It
// can be carried to another carousel model only while both are built on the same rails view model.
TEST_F(FeaturedModel, RememberedChangesWinOverTheSnapshotForTheSameRailsModel) {
    watchlist = aggtest::collection("Watchlist", {show("sunrise")}, "watchlist");
    fill({show("sunrise"), show("other")}, 0, Layout::small(390));
    EXPECT_TRUE(model->isAddedWatchlist(IndexPath::forItem(0, 0)));
    model->rememberWatchlistState(IndexPath::forItem(0, 0), false);
    EXPECT_FALSE(model->isAddedWatchlist(IndexPath::forItem(0, 0)));
    // Built on the same vm as the model that holds the change, so the snapshot is as old as before
    // and the change must still win.
    VelkFeaturedRailViewModel again(vm);
    again.keepWatchlistChanges(*model);
    EXPECT_FALSE(again.isAddedWatchlist(IndexPath::forItem(0, 0))) << "the same snapshot: the change still holds";
    // The watchlist has the same content, but the rails view model is a new object. That alone
    // makes the remembered removal lapse, and the item counts as added again.
    VelkFeaturedRailViewModel fresh(railsModel({show("sunrise")}, false, watchlist));
    fresh.keepWatchlistChanges(*model);
    EXPECT_TRUE(fresh.isAddedWatchlist(IndexPath::forItem(0, 0))) << "a new rails model brings a new snapshot";
}

// One look-up goes by deep link and the other by position. The slug comes from the item's own slug
// before its show title, and the show title serves when there is no slug. The episode part is the
// house number, where one is set.
TEST_F(FeaturedModel, ShowLookUpsByLinkAndPosition) {
    auto first = show("dup");
    first->id = 11;
    first->showName = "First";
    first->slugText = "first-slug";
    // Same name and therefore the same deep link as the first, but a different id, so the result
    // tells which of the two was found.
    auto second = show("dup");
    second->id = 22;
    auto derived = show("derived");
    // FeaturedItem's slug() function hides the base class field of the same name, so the cast is
    // needed to reach that field.
    static_cast<aggtest::Item&>(*derived).slug = "derived-slug"; // the derived show slug
    derived->house = "HN9";
    auto named = show("named");
    named->showName = "Named Show";
    VelkFeaturedRailViewModel m(railsModel({first, second, derived, named}));
    EXPECT_EQ(m.showIdAndTitle(VelkLink("/show/dup")), (VelkFeaturedRailShowIdAndTitle{11, "First"})) << "the first match";
    // An unknown link gives a result with neither id nor title.
    EXPECT_EQ(m.showIdAndTitle(VelkLink("/show/none")), VelkFeaturedRailShowIdAndTitle{});
    EXPECT_EQ(m.showSlugAndEpisodeID(IndexPath::forItem(0, 0)), (VelkFeaturedRailSlugAndEpisode{"first-slug", std::nullopt}));
    EXPECT_EQ(m.showSlugAndEpisodeID(IndexPath::forItem(2, 0)), (VelkFeaturedRailSlugAndEpisode{"derived-slug", "HN9"}));
    EXPECT_EQ(m.showSlugAndEpisodeID(IndexPath::forItem(3, 0)), (VelkFeaturedRailSlugAndEpisode{"Named Show", std::nullopt}));
}

} // namespace
