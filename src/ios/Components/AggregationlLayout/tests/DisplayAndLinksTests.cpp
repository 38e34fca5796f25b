// Card links, banner and heading links, product-alert state, identifiers and card display.
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"

#include "src/ios/Extensions/UIColorExtensions.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;
using S = AggregationViewSection;

class Display : public AggregationTest {};

// Pins how the play parameter joins a card's link: "?from=home" becomes "?from=home&play=1", and a
// link without a query gets "?play=1". Both the rail's index and a progress model are needed.
TEST_F(Display, ContinueWatchingCardsPlayAtOnceWhileProgressIsLoaded) {
    auto withQuery = item("q");
    withQuery->deeplink = "tovix://show/q?from=home";
    auto vm = viewModel<ScreenViewModel>({rail(collection("CW", {withQuery, item("plain")}, "continue_watching")),
                                          rail(collection("Other", {item("o")}, "o"))});
    vm->continueWatching = 0;
    // Holds no values, which shows that the presence of the model counts and not progress for the
    // card in question.
    vm->progress = std::make_shared<VelkProgressValuesModel>(ProgressValues{}, std::nullopt);
    EXPECT_EQ(vm->cardLink(IndexPath::forItem(0, 0))->path, "tovix://show/q?from=home&play=1");
    EXPECT_EQ(vm->cardLink(IndexPath::forItem(1, 0))->path, "tovix://show/plain?play=1");
    EXPECT_EQ(vm->cardLink(IndexPath::forItem(0, 1))->path, "tovix://show/o?")
        << "the (empty) query list is set even when empty";
    // Without the model the link comes back as the item has it, although the rail is still marked
    // as continue watching.
    vm->progress = nullptr;
    EXPECT_EQ(vm->cardLink(IndexPath::forItem(0, 0))->path, "tovix://show/q?from=home");
}

// The screen description is what adds the referrer, so the same rail is asked through a view model
// with one and a view model without.
TEST_F(Display, CardLinksCarryTheReferrer) {
    auto vm = viewModel<ScreenViewModel>({rail(collection("Rail", items(2), "r"))});
    auto link = vm->cardLink(IndexPath::forItem(1, 0));
    ASSERT_TRUE(link);
    auto referrer = link->referrer();
    ASSERT_TRUE(referrer);
    // The position counts from zero within the rail, and the module id is the collection id "r"
    // behind the prefix "collection-".
    EXPECT_EQ(referrer->itemPosition(), 1);
    EXPECT_EQ(referrer->moduleId(), "collection-r");
    EXPECT_FALSE(link->title);
    auto plain = viewModel({rail(collection("Rail", items(2), "r"))});
    EXPECT_FALSE(plain->cardLink(IndexPath::forItem(1, 0))->userInfo) << "no referrer without a screen description";
}

TEST_F(Display, ViewAllLinkIsUnchangedAndMissingCardsGiveNoLink) {
    auto noLink = item("n");
    // The item() builder derives a deeplink from the name, so it has to be taken away to get a
    // card that leads nowhere.
    noLink->deeplink.reset();
    auto vm = viewModel<ScreenViewModel>(
        {rail(collection("Rail", items(8), "r", restkit::MixedCollectionType::standard, "/collection/r")),
         S::item(noLink), S::heading(VelkLink::withTitle("/h", "H"))});
    // Marks the rail as continue watching with progress loaded, the state in which an ordinary
    // card would get the play parameter. The view-all link must stay as it is even then.
    vm->continueWatching = 0;
    vm->progress = std::make_shared<VelkProgressValuesModel>(ProgressValues{}, std::nullopt);
    auto viewAll = vm->cardLink(IndexPath::forItem(8, 0));
    ASSERT_TRUE(viewAll);
    EXPECT_EQ(*viewAll, VelkLink::withTitle("/collection/r", "View All"));
    EXPECT_FALSE(viewAll->userInfo);
    // The four absent cases in turn: an item past the view-all card, an item without a deeplink, a
    // heading section, and a section that doesn't exist.
    EXPECT_FALSE(vm->cardLink(IndexPath::forItem(9, 0)));
    EXPECT_FALSE(vm->cardLink(IndexPath::forItem(0, 1)));
    EXPECT_FALSE(vm->cardLink(IndexPath::forItem(0, 2)));
    EXPECT_FALSE(vm->cardLink(IndexPath::forItem(0, 7)));
}

TEST_F(Display, BannerLinkReadsTheModelBanner) {
    // The section's own banner carries other pictures and another path, so the checks below would
    // fail if the link were built from it instead of the model's banner.
    auto vm = viewModel({S::banner(restkit::Banner("other", "other", "x", "/section")),
                         S::heading(VelkLink::withTitle("/h", "H"))});
    EXPECT_FALSE(vm->bannerLink(0, std::nullopt)) << "no model";
    restkit::MixedCollection page("Page", std::nullopt, {});
    // The third argument, the spoken text, is left out so that the fallback passed to bannerLink
    // is used.
    page.banner = restkit::Banner("/large.png", "/small.png", std::nullopt, "/promo");
    vm->model = aggregationModel(page);
    auto link = vm->bannerLink(0, "Fallback");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->path, "/promo");
    EXPECT_EQ(link->imageResource, "/small.png");
    EXPECT_EQ(link->accessibilityText, "Fallback");
    EXPECT_FALSE(link->title);
    // The regular width switches from the small picture to the large one.
    vm->changeInputs([](auto& in) { in.isRegularWidth = true; });
    EXPECT_EQ(vm->bannerLink(0, std::nullopt)->imageResource, "/large.png");
    // The model still has its banner, but section 1 is a heading, so it gets no banner link.
    EXPECT_FALSE(vm->bannerLink(1, "Fallback"));
    EXPECT_EQ(vm->headingLink(1)->path, "/h");
    EXPECT_FALSE(vm->headingLink(0));
}

TEST_F(Display, ProductAlertIsInsertedReplacedAndRemoved) {
    auto vm = viewModel({rail(collection("Rail", items(1), "r"))});
    // No alert is present and none is given, so the list must stay as it is.
    vm->updateProductAlert(std::nullopt);
    EXPECT_EQ(vm->sectionsCount(), 1u);
    vm->updateProductAlert(alert("one"));
    ASSERT_EQ(vm->sectionsCount(), 2u);
    EXPECT_EQ(vm->productAlertId(), "one");
    EXPECT_EQ(vm->indexOfProductAlertSection(), 0u);
    // The second alert takes the place of the first: the count stays at 2 and only the id changes.
    vm->updateProductAlert(alert("two"));
    EXPECT_EQ(vm->sectionsCount(), 2u);
    EXPECT_EQ(vm->productAlertId(), "two");
    auto source = vm->productAlertDataSource(0);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->productAlertId(), "two");
    // The inserted alert has pushed the rail to index 1, and a rail has no alert source.
    EXPECT_FALSE(vm->productAlertDataSource(1));
    vm->updateProductAlert(alert("three"));
    // Written past the view model's own update, which would have replaced the alert. With two
    // alerts in the list, the removal has to take out both and leave the rail.
    vm->sectionList.push_back(S::productAlert(alert("four")));
    vm->removeProductAlertFromSection();
    ASSERT_EQ(vm->sectionsCount(), 1u);
    EXPECT_TRUE(vm->sections()[0].asRailCollection());
    auto empty = viewModel({rail(collection("Rail", items(1), "r"))});
    // An explicit index of 1 puts the alert behind the rail instead of at the front.
    empty->updateProductAlert(alert("at1"), 1);
    EXPECT_EQ(empty->indexOfProductAlertSection(), 1u);
}

TEST_F(Display, ToggleGoesThroughTheInterface) {
    auto vm = viewModel();
    vm->toggleProductAlertCollapsedState();
    EXPECT_TRUE(vm->collapsed);
    vm->toggleProductAlertCollapsedState();
    EXPECT_FALSE(vm->collapsed);
    // The empty view model doesn't keep the value it is given, so the toggle runs through and the
    // state stays false.
    auto empty = EmptyAggregationViewModel::create();
    empty->toggleProductAlertCollapsedState();
    EXPECT_FALSE(empty->isProductAlertCollapsed());
}

// One row of the identifier table. The same path can appear twice, since topLevel chooses between
// the identifier of the whole row and that of the cell inside it.
struct IdCase {
    const char* name;
    IndexPath path;
    bool topLevel;
    std::string expected;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IdCase.
// Failures then print the case's name instead of its raw bytes.
void PrintTo(const IdCase& c, std::ostream* os) { *os << c.name; }
class Identifiers : public AggregationTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(Identifiers, InTheirOrder) {
    // The order gives the indexes the table refers to: alert 0, banner 1, heading 2, rail 3,
    // prompt 4. Moving a section means changing the table.
    auto vm = viewModel({S::productAlert(alert("a")), S::banner(restkit::Banner("l", "s", std::nullopt, "/b")),
                         S::heading(VelkLink::withTitle("/h", "H")), rail(collection("R", items(2), "r")),
                         S::subprofilePrompt()});
    EXPECT_EQ(vm->allyIdentifier(GetParam().path, GetParam().topLevel), GetParam().expected);
}

// A card's identifier names the section and then the item, so item 0 of section 3 is
// "AggregationRailCard_3_0". The banner and the inner prompt have fixed names without an index,
// and the alert falls under the general card form.
INSTANTIATE_TEST_SUITE_P(
    Cases, Identifiers,
    ::testing::Values(IdCase{"Heading", IndexPath::forItem(0, 2), true, "AggregationRailHeader_2"},
                      IdCase{"Banner", IndexPath::forItem(0, 1), true, "AggregationBannerCell"},
                      IdCase{"RailTopLevel", IndexPath::forItem(0, 3), true, "AggregationRailView_3"},
                      IdCase{"Card", IndexPath::forItem(0, 3), false, "AggregationRailCard_3_0"},
                      IdCase{"PromptTopLevel", IndexPath::forItem(0, 4), true, "AggregationRailView_4"},
                      IdCase{"Prompt", IndexPath::forItem(0, 4), false, "AggregationSubprofilePromptCell"},
                      IdCase{"Alert", IndexPath::forItem(0, 0), false, "AggregationRailCard_0_0"}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the badge table. The subtype picks what the badge tells, and featured picks its size.
struct BadgeCase {
    const char* name;
    std::optional<restkit::TovixSubtype> subtype;
    std::optional<std::uint64_t> episodes;
    std::optional<std::string> duration;
    bool featured;
    VelkRichMediaType expected;
};
// The same printing hook as for IdCase, needed separately because lookup goes by type.
void PrintTo(const BadgeCase& c, std::ostream* os) { *os << c.name; }
class Badges : public AggregationTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(Badges, BySubtypeAndRail) {
    auto& c = GetParam();
    auto card = item("c");
    // The spoken duration is left unset, which is why the expected accessible text in the table is
    // "duration. " with nothing after it.
    card->kind = c.subtype;
    card->episodes = c.episodes;
    card->durationText = c.duration;
    auto vm = viewModel({rail(collection("R", {card}, "r",
                                         c.featured ? restkit::MixedCollectionType::featured
                                                    : restkit::MixedCollectionType::standard))});
    EXPECT_EQ(vm->cardViewRichMediaType(IndexPath::forItem(0, 0)), c.expected);
}

using T = restkit::TovixSubtype;
// A series shows its episode count, with "episode" or "episodes" in the spoken text, and no badge
// for zero. Episodes and features show the duration: the feature row also has 3 episodes, which
// must be ignored. An episode without a duration still gets a badge with the spoken text alone,
// and a live stream gets none although both values are set. The row names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, Badges,
    ::testing::Values(
        BadgeCase{"SeriesOneEpisode", T::series, 1, std::nullopt, false,
                  VelkRichMediaType::small(VelkRichMediaIcon::collections().small(), "1", "1 episode.")},
        BadgeCase{"SeriesManyFeatured", T::series, 12, std::nullopt, true,
                  VelkRichMediaType::large(VelkRichMediaIcon::collections().large(), "12", "12 episodes.")},
        BadgeCase{"SeriesNoEpisodes", T::series, 0, std::nullopt, false, VelkRichMediaType::none()},
        BadgeCase{"NoSubtypeNoCount", std::nullopt, std::nullopt, std::nullopt, false, VelkRichMediaType::none()},
        BadgeCase{"EpisodeWithoutDurationFeatured", T::episode, std::nullopt, std::nullopt, true,
                  VelkRichMediaType::large(std::nullopt, std::nullopt, "duration. ")},
        BadgeCase{"Feature", T::feature, 3, "1h", false, VelkRichMediaType::small(std::nullopt, "1h", "duration. ")},
        BadgeCase{"LiveStream", T::livestream, 3, "1h", false, VelkRichMediaType::none()}),
    [](const auto& info) { return std::string(info.param.name); });

// One fully described card stands in three rails of different type, so differences in lines and
// pictures come from the rail and not from the item.
TEST_F(Display, TextsLinesImagesAndStatus) {
    auto card = item("Title");
    card->subtitle = "Sub";
    card->thumb = "/thumb";
    card->portraitTitled = "/portrait";
    card->statusTag = restkit::Status("LIVE", restkit::StatusTheme::live);
    // Made without the item() builder, so that even the title is missing.
    auto bare = std::make_shared<Item>();
    auto vm = viewModel({rail(collection("R", {card, bare}, "r")),
                         rail(collection("F", {card}, "f", restkit::MixedCollectionType::featured)),
                         rail(collection("M", {card}, "m", restkit::MixedCollectionType::movie))});
    EXPECT_EQ(vm->cardViewPrimaryTitle(IndexPath::forItem(0, 0)), "Title");
    EXPECT_EQ(vm->cardViewSecondaryTitle(IndexPath::forItem(0, 0)), "Sub");
    EXPECT_EQ(vm->cardViewPrimaryTitle(IndexPath::forItem(1, 0)), "");
    // Section 9 doesn't exist, and the answer is the same empty text as for a card without a
    // title.
    EXPECT_EQ(vm->cardViewPrimaryTitle(IndexPath::forItem(5, 9)), "");
    EXPECT_EQ(vm->cardViewPrimaryTextNumberOfLines(IndexPath::forItem(0, 0)), 2);
    // A featured rail allows one line for the title where the standard rail allows two.
    EXPECT_EQ(vm->cardViewPrimaryTextNumberOfLines(IndexPath::forItem(0, 1)), 1);
    EXPECT_EQ(vm->cardViewSecondaryTextNumberOfLines(IndexPath::forItem(0, 0)), 2);
    vm->changeInputs([](auto& in) { in.isRegularWidth = true; });
    // At regular width the subtitle drops from two lines to one.
    EXPECT_EQ(vm->cardViewSecondaryTextNumberOfLines(IndexPath::forItem(0, 0)), 1);
    EXPECT_EQ(vm->cardViewImagePath(IndexPath::forItem(0, 0)), "/thumb");
    // The movie rail takes the portrait picture of the very card that shows its thumbnail in the
    // standard rail.
    EXPECT_EQ(vm->cardViewImagePath(IndexPath::forItem(0, 2)), "/portrait");
    EXPECT_FALSE(vm->cardViewImagePath(IndexPath::forItem(1, 0)));
    auto status = vm->cardViewStatusTheme(IndexPath::forItem(0, 0));
    ASSERT_TRUE(status);
    // Kind and title are compared separately, so a failure tells which of the two is wrong.
    EXPECT_EQ(status->kind(), VelkStatusTheme::live("LIVE").kind());
    EXPECT_EQ(status->title(), "LIVE");
    EXPECT_FALSE(vm->cardViewStatusTheme(IndexPath::forItem(1, 0)));
    EXPECT_EQ(vm->cardViewPrimaryTextStyleName(), plume::PlumeTextStyleName::bodyBold);
    EXPECT_EQ(vm->cardViewSecondaryTextStyleName(), plume::PlumeTextStyleName::bodyCard);
}

// A featured rail has the open-cell colour behind it and an ordinary one the theme's background.
// The light theme is set at the end to show that the colour follows the current theme.
TEST_F(Display, ColoursAndRailBackgrounds) {
    auto vm = viewModel({S::colour(platform::ui::Color::white()),
                         rail(collection("F", items(1), "f", restkit::MixedCollectionType::featured)),
                         rail(collection("R", items(1), "r"))});
    EXPECT_EQ(vm->colour(0), platform::ui::Color::white());
    // A rail has no colour of its own to report, so the answer is absent and not a default.
    EXPECT_FALSE(vm->colour(1));
    EXPECT_TRUE(vm->isColourCell(0));
    EXPECT_EQ(vm->backgroundColorForCollectionView(1), VelkBrandTheme(VelkBrandTheme::defaultTheme).cellOpenBackgroundColor());
    EXPECT_EQ(vm->backgroundColorForCollectionView(2), VelkBrandTheme(VelkBrandTheme::defaultTheme).backgroundColor());
    vm->setPreferredTheme(VelkBrandTheme::light);
    EXPECT_EQ(vm->backgroundColorForCollectionView(2), VelkBrandTheme(VelkBrandTheme::light).backgroundColor());
}

} // namespace
