// The show page's view model as the screen reads it: the section list, every section's row
// count, the fixed heights, the collapse states, the three paged lists and their load-more
// taps, and the single blocks (hero, status, product alert, banner, buy, More Like This).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Application.hpp"
#include "platform/ui/Environment.hpp"
#include "platform/ui/Window.hpp"
#include "platform/ui/tests/UiTest.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkRelatedViewModel.hpp"
#include "src/ios/Screens/Show/ViewModel/VelkShowViewModel.hpp"
#include "src/ios/Screens/Show/tests/ShowPageTestSupport.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace {

using namespace tovix;
using namespace showtest;
using Section = VelkShowSectionType;
using List = VelkShowSeriesType;

// Fixture shared by the plain and parameterized tests in this file. Each test starts in phone
// portrait with a visible key window; tests that depend on another device or orientation call
// use() again.
class ShowViewModelTest : public platform::ui::tests::UiTest {
protected:
    // The base fixture is set up first, then the preset replaces the shared environment, so no
    // test inherits the preset an earlier one chose.
    void SetUp() override {
        UiTest::SetUp();
        use(platform::ui::EnvironmentPreset::phonePortrait);
    }
    // The preset's environment with a key window (orientation is the key window's).
    void use(platform::ui::EnvironmentPreset preset) {
        // The environment is swapped before the window is created, so the new window comes up
        // under the new preset. Calling use() twice in one test drops this fixture's hold on the
        // earlier window.
        platform::ui::Environment::setShared(platform::ui::Environment::create(preset));
        window = platform::ui::Window::create();
        window->makeKeyAndVisible();
    }
    // Holds the key window for as long as the test runs, because the height tests depend on its
    // orientation.
    std::shared_ptr<platform::ui::Window> window;
    static std::shared_ptr<VelkShowViewModel> make(restkit::Show show) {
        return VelkShowViewModel::create(std::move(show), std::nullopt);
    }
    // Takes the fields by value. Tests that pass a named set of fields keep their own copy and can
    // edit it and build a second view model from it; tests that move the fields in must not read
    // them again.
    static std::shared_ptr<VelkShowViewModel> make(restkit::Show::Fields fields) {
        return make(restkit::Show(std::move(fields)));
    }
    // Row counts in section order, one entry per listed section. The result lines up with the
    // fixed seventeen columns only for a show that has a title; without one the section list, and
    // so this vector, is empty.
    static std::vector<int> counts(const VelkShowViewModel& vm) {
        std::vector<int> out;
        for (const auto& section : vm.sections())
            out.push_back(vm.rowCount(section));
        return out;
    }
};

// ---- the section list

TEST_F(ShowViewModelTest, ATitledShowListsTheSeventeenSectionsInTheirFixedOrder) {
    auto vm = make(seriesShow(3));
    std::vector<std::string> names;
    for (const auto& section : vm->sections())
        names.push_back(describe(section));
    // This show has three episodes and neither an alert, a banner nor extras, yet those sections
    // are listed. A block that has nothing to show keeps its place and reports zero rows, which is
    // what keeps section indexes stable.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "productAlert", "heroImage", "statusTag", "summary", "mainVideo", "showUnavailable",
                         "banner", "seriesTitle(episodes)", "series(episodes)", "loadMoreButton(episodes)",
                         "seriesTitle(extras)", "series(extras)", "featureExtrasTitle", "featureExtras",
                         "loadMoreButton(extras)", "buyButton", "moreLikeThis"}));
}

TEST_F(ShowViewModelTest, NoTitleNoShowOrAnEmptyTitleListsNoSections) {
    // A missing title and an empty one are separate inputs and must both lead to an empty page.
    auto untitled = showFields();
    untitled.title.reset();
    auto empty = showFields();
    empty.title = "";
    EXPECT_TRUE(make(untitled)->sections().empty());
    EXPECT_TRUE(make(empty)->sections().empty());
    // The view model without a show must answer its optional getters with nothing, so the screen
    // can ask it before a show has arrived.
    EXPECT_TRUE(VelkShowViewModel::empty()->sections().empty());
    EXPECT_FALSE(VelkShowViewModel::empty()->heroPlay());
    EXPECT_FALSE(VelkShowViewModel::empty()->heroImageUrl());
    EXPECT_FALSE(VelkShowViewModel::empty()->statusTheme());
    EXPECT_FALSE(VelkShowViewModel::empty()->bannerLink());
}

TEST_F(ShowViewModelTest, SectionIndexSetGivesTheFixedPositions) {
    auto vm = make(seriesShow(3));
    // Indexes count from zero in the order of the list above: the episodes title is 7 and its rows
    // 8. The extras jump from 11 to 14 because the two feature-extras sections, 12 and 13, sit
    // between the series extras and the load-more button.
    EXPECT_EQ(
        vm->sectionIndexSet({Section::seriesTitle(List::episodes), Section::series(List::episodes),
                             Section::loadMoreButton(List::episodes), Section::seriesTitle(List::extras),
                             Section::series(List::extras), Section::loadMoreButton(List::extras)}),
        (std::set<int>{7, 8, 9, 10, 11, 14}));
    // Naming a section twice yields one index, since the result is a set.
    EXPECT_EQ(vm->sectionIndexSet({Section::summary(), Section::featureExtras(), Section::summary()}),
              (std::set<int>{3, 13}));
    EXPECT_TRUE(vm->sectionIndexSet({}).empty());
}

TEST_F(ShowViewModelTest, SectionTypesCompareByCaseAndListAndNameTheirCells) {
    // Equality needs both the case and the list to match: the same case with another list differs,
    // and so does another case with the same list.
    EXPECT_EQ(Section::series(List::episodes), Section::series(List::episodes));
    EXPECT_NE(Section::series(List::episodes), Section::series(List::extras));
    EXPECT_NE(Section::series(List::episodes), Section::seriesTitle(List::episodes));
    EXPECT_EQ(Section::loadMoreButton(List::extras).seriesType(), List::extras);
    // Feature extras belong to no series list, even though the extras load-more button also pages
    // them.
    EXPECT_FALSE(Section::featureExtras().seriesType());
    EXPECT_EQ(Section::heroImage().cellId(), "VelkShowHeroCell_Id");
    // Feature extras reuse the cells of the series rows and titles, so those identifiers stand for
    // more than one section.
    EXPECT_EQ(Section::featureExtras().cellId(), "VelkShowSeriesCell_Id");
    EXPECT_EQ(Section::featureExtrasTitle().cellId(), "VelkShowSeriesTitleCell_Id");
    EXPECT_EQ(Section::banner().cellId(), "VelkBannerTableCell_Id");
    EXPECT_EQ(Section::productAlert().cellId(), "VelkProductAlertTableCell_Id");
}

// ---- row counts of the single blocks

struct RowCase {
    // Also used as the test name suffix, so it has to be unique within the suite and made of
    // characters googletest accepts in names.
    std::string name;
    // Edits the default fields before the view model is built, so a case states just what differs
    // from a plain show.
    std::function<void(restkit::Show::Fields&)> build;
    // Rows of every section in the fixed order.
    std::vector<int> rows;
};
// googletest finds this by argument-dependent lookup and prints the case name in failures; without
// it the parameter would be dumped as raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowRowCounts : public ShowViewModelTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(ShowRowCounts, EverySectionHasItsRows) {
    auto fields = showFields();
    GetParam().build(fields);
    // Comparing the whole vector also catches a row that turns up in a section the case did not
    // mean to touch.
    EXPECT_EQ(counts(*make(std::move(fields))), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowRowCounts,
    ::testing::Values(
        //                                           al he st su mv un ba et ep le xt xs ft fe lx bu ml
        RowCase{"seriesWithHighlight",
                [](auto& f) {
                    // Three episodes and two extras fit on their first pages, so both titles show
                    // one row, the lists show 3 and 2, and neither load-more button appears.
                    f.selectedSeries = series("1", 3, 2);
                    f.highlightVideo = video("H1");
                },
                {0, 1, 1, 1, 1, 0, 0, 1, 3, 0, 1, 2, 0, 0, 0, 0, 0}},
        RowCase{"noEpisodesButAnotherSeries",
                [](auto& f) {
                    // With no episodes the series title still has its row, because the second
                    // series in the list leaves the viewer something to switch to.
                    f.selectedSeries = series("1", 0);
                    f.seriesList = {series("1", 0), series("2", 0)};
                },
                {0, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RowCase{"noEpisodesAndOneSeries",
                [](auto& f) {
                    // Same empty series, but with nothing to switch to, so the title row goes away
                    // as well.
                    f.selectedSeries = series("1", 0);
                    f.seriesList = {series("1", 0)};
                },
                {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RowCase{"featureHighlightHasNoMainVideoRow",
                [](auto& f) {
                    // A highlight that is itself a feature gets no main video row, unlike the
                    // highlight in the first case. The two extras bring a title row and two rows,
                    // with no button because two is below the first page of five.
                    f.subtype = TovixSubtype::feature;
                    f.highlightVideo = video("F1", TovixSubtype::feature);
                    f.videoExtras = videos("FX", 2);
                },
                {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 0}},
        RowCase{"livestreamHasNoMainVideoRow",
                [](auto& f) {
                    f.subtype = TovixSubtype::livestream;
                    f.highlightVideo = video("L1", TovixSubtype::livestream);
                },
                {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RowCase{"unavailableShowsItsRowAndNoMainVideo",
                [](auto& f) {
                    // The first case shows that this same highlight earns a main video row; here
                    // the unavailable message takes that row away and fills the unavailable
                    // section instead.
                    f.highlightVideo = video("H1");
                    f.unavailableMessage = "Not available in your region";
                },
                {0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RowCase{"bannerAndBuy",
                [](auto& f) {
                    f.banner =
                        restkit::Banner("large.png", "small.png", std::string("Alt"), "/collection/promo");
                    // The store address alone is what turns the buy row on, independently of the
                    // banner set beside it.
                    f.buyAppleItmsUrl = "https://store.example/show/123";
                },
                {0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShowViewModelTest, TheProductAlertRowFollowsTheAlertUntilItIsRemoved) {
    auto vm = make(seriesShow(1));
    EXPECT_EQ(vm->rowCount(Section::productAlert()), 0);
    vm->updateProductAlert(restkit::ProductAlert("7", "Maintenance", "Tonight", std::nullopt, std::nullopt));
    EXPECT_EQ(vm->rowCount(Section::productAlert()), 1);
    // An update without an alert leaves the stored one in place, as the three reads below confirm.
    // Clearing takes the explicit removal call, after which the row and the id are both gone.
    vm->updateProductAlert(std::nullopt);
    EXPECT_EQ(vm->productAlertId(), "7");
    EXPECT_EQ(vm->productAlertTitle(), "Maintenance");
    EXPECT_EQ(vm->productAlertMessage(), "Tonight");
    vm->removeProductAlert();
    EXPECT_EQ(vm->rowCount(Section::productAlert()), 0);
    EXPECT_FALSE(vm->productAlertId());
}

TEST_F(ShowViewModelTest, AnAlertLinkNeedsATitle) {
    auto vm = make(seriesShow(1));
    // The link has a path but no title, so no link is offered at all. The second alert replaces
    // the first and differs in its link by the added title, which is enough to make the link
    // appear.
    vm->updateProductAlert(restkit::ProductAlert(
        "7", "T", "M", std::nullopt, restkit::Link(std::nullopt, std::nullopt, "/collection/help", {})));
    EXPECT_FALSE(vm->productAlertLink());
    vm->updateProductAlert(
        restkit::ProductAlert("8", "T", "M", std::nullopt,
                              restkit::Link(std::nullopt, std::string("Help"), "/collection/help", {})));
    // Stops here on failure, because the next lines dereference the link.
    ASSERT_TRUE(vm->productAlertLink());
    EXPECT_EQ(vm->productAlertLink()->path, "/collection/help");
    EXPECT_EQ(vm->productAlertLink()->title, "Help");
    EXPECT_EQ(vm->productAlertTheme(), VelkProductAlertTheme::default_);
}

TEST_F(ShowViewModelTest, TheRailRowFollowsTheRelatedShowsAndANoneKeepsTheEarlierRail) {
    auto vm = make(seriesShow(1));
    EXPECT_EQ(vm->rowCount(Section::moreLikeThis()), 0);
    // Before any related shows arrive the view model hands out the shared empty rail instead of
    // nothing, so callers can use the result without a check.
    EXPECT_EQ(vm->relatedViewModel(), VelkRelatedViewModel::empty());
    vm->updateMoreLikeThis(
        std::vector<restkit::Show>{restkit::Show(showFields()), restkit::Show(showFields())});
    // Two related shows still make one row: the row holds the whole rail, not a single show.
    EXPECT_EQ(vm->rowCount(Section::moreLikeThis()), 1);
    auto rail = vm->relatedViewModel();
    // No value and an empty list mean different things. No value keeps the current rail untouched,
    // while the empty list below replaces it and takes the row away.
    vm->updateMoreLikeThis(std::nullopt);
    EXPECT_EQ(vm->relatedViewModel(), rail);
    vm->updateMoreLikeThis(std::vector<restkit::Show>{});
    EXPECT_NE(vm->relatedViewModel(), rail);
    EXPECT_EQ(vm->rowCount(Section::moreLikeThis()), 0);
    EXPECT_EQ(vm->moreLikeThisTitle(), "More Like This");
}

TEST_F(ShowViewModelTest, TheRailTakesThePageTheme) {
    auto fields = showFields();
    fields.theme = restkit::Theme::light;
    auto vm = make(std::move(fields));
    // The light theme is set on the page's fields and not on the related show's, so the theme the
    // rail reports has to come from the page.
    vm->updateMoreLikeThis(std::vector<restkit::Show>{restkit::Show(showFields())});
    EXPECT_EQ(vm->theme(), VelkBrandTheme(VelkBrandThemeCase::light));
    EXPECT_EQ(vm->relatedViewModel()->preferredTheme(), VelkBrandTheme(VelkBrandThemeCase::light));
}

// ---- heights and collapse

TEST_F(ShowViewModelTest, HeroHeightIsSixteenByNineAndShorterInRegularLandscape) {
    auto vm = make(seriesShow(1));
    // The compact inputs are the type's defaults; the two sets differ in the width class alone.
    const VelkShowLayoutInputs compact, regular{.isRegularWidth = true};
    // 375 times 9 divided by 16 is 210.9375; at a width of 1024 the same ratio gives 576.
    EXPECT_DOUBLE_EQ(*vm->rowHeight(Section::heroImage(), 375, compact), 210.9375);
    // The view model built in portrait is kept across the switch, so orientation must be read when
    // a height is asked for and not stored at construction.
    use(platform::ui::EnvironmentPreset::phoneLandscape);
    EXPECT_DOUBLE_EQ(*vm->rowHeight(Section::heroImage(), 1024, compact), 576.0);
    // Landscape alone does not shorten the hero, as the compact check above shows. With regular
    // width as well, the height drops to 66 percent of 576, about 380.
    EXPECT_DOUBLE_EQ(*vm->rowHeight(Section::heroImage(), 1024, regular), 576.0 * 0.66);
    EXPECT_EQ(vm->rowHeight(Section::statusTag(), 1024, regular), 1.0);
    // Series rows have no fixed height, and the empty result says so; callers must handle it and
    // not treat it as zero.
    EXPECT_FALSE(vm->rowHeight(Section::series(List::episodes), 1024, regular));
}

struct SummaryHeightCase {
    std::string name;
    platform::ui::EnvironmentPreset preset;
    platform::ui::ContentSizeCategory text;
    // Expected height while the summary is collapsed; the expanded summary has none.
    double height;
};
void PrintTo(const SummaryHeightCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowSummaryHeight : public ShowViewModelTest,
                          public ::testing::WithParamInterface<SummaryHeightCase> {};

// The width passed in stays 375 for phone and tablet alike, so the differing heights come from the
// device preset and the text size, not from the width.
TEST_P(ShowSummaryHeight, ACollapsedSummaryHasItsFixedHeight) {
    use(GetParam().preset);
    // The text size comes with the screen's traits; the view model asks nobody else.
    const VelkShowLayoutInputs inputs{.contentSize = GetParam().text};
    auto vm = make(seriesShow(1));
    // The fixed height applies to the collapsed state only, so there is no point in going on if
    // the summary starts expanded.
    ASSERT_TRUE(vm->isSummaryCollapsed());
    EXPECT_EQ(vm->rowHeight(Section::summary(), 375, inputs), GetParam().height);
    vm->toggleSummaryCollapsedState();
    EXPECT_FALSE(vm->rowHeight(Section::summary(), 375, inputs));
}

using CSC = platform::ui::ContentSizeCategory;
using Preset = platform::ui::EnvironmentPreset;
// The larger height starts at the accessibility text sizes. The biggest ordinary size still gives
// 290 on a phone, and the first accessibility size gives 440, which pins the boundary from both
// sides. On a tablet the pair is 255 and 705.
INSTANTIATE_TEST_SUITE_P(Cases, ShowSummaryHeight,
                         ::testing::Values(SummaryHeightCase{"phone", Preset::phonePortrait, CSC::large, 290},
                                           SummaryHeightCase{"phoneLargeText", Preset::phonePortrait,
                                                             CSC::accessibilityMedium, 440},
                                           SummaryHeightCase{"phoneBelowLargeText", Preset::phonePortrait,
                                                             CSC::extraExtraExtraLarge, 290},
                                           SummaryHeightCase{"tablet", Preset::tablet, CSC::large, 255},
                                           SummaryHeightCase{"tabletLargeText", Preset::tablet,
                                                             CSC::accessibilityExtraLarge, 705}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShowViewModelTest, AFeatureStartsExpandedAndStaysExpanded) {
    auto vm = make(showFields(TovixSubtype::feature));
    EXPECT_FALSE(vm->isSummaryCollapsed());
    EXPECT_FALSE(vm->isSummarySectionCollapsible());
    // The toggle must have no effect on a feature, since its summary is not collapsible; callers
    // need not check before calling it.
    vm->toggleSummaryCollapsedState();
    EXPECT_FALSE(vm->isSummaryCollapsed());
    auto series = make(seriesShow(1));
    series->toggleSummaryCollapsedState();
    EXPECT_FALSE(series->isSummaryCollapsed());
    series->toggleSummaryCollapsedState();
    EXPECT_TRUE(series->isSummaryCollapsed());
    // The alert keeps its own collapse state: it starts collapsed and the summary toggles above
    // have not moved it.
    EXPECT_TRUE(series->isProductAlertCollapsed());
    series->toggleProductAlertCollapsedState();
    EXPECT_FALSE(series->isProductAlertCollapsed());
}

// ---- paging

// One load-more tap and what the page shows afterwards.
struct Tap {
    // The section handed to the view model, which need not be a load-more button: two cases tap
    // the summary to see how that is treated.
    Section tapped;
    // Index of the section whose rows grew: 8 for episodes, 11 for series extras, 13 for feature
    // extras. Empty when the tap changed nothing.
    std::optional<int> grown;
    int episodes;
    int extras;
    int featureExtras;
    int episodesButton;
    // One button serves both extras lists, so it stays at 1 while either of them has hidden rows.
    int extrasButton;
};
struct PagingCase {
    std::string name;
    // A function, so the show is built when its test runs and not while the cases are being
    // listed.
    std::function<restkit::Show()> show;
    // What shows before any tap (same shape; tapped and grown unused).
    Tap first;
    // Applied in order to the same view model, so each expected state builds on the one before. An
    // empty list checks the first page alone.
    std::vector<Tap> taps;
};
void PrintTo(const PagingCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowPaging : public ShowViewModelTest, public ::testing::WithParamInterface<PagingCase> {
protected:
    // Checks all three lists and both buttons each time, so a tap that disturbs another list is
    // caught too. The text names the moment in failure output.
    static void expectShows(const VelkShowViewModel& vm, const Tap& t, const std::string& when) {
        EXPECT_EQ(vm.rowCount(Section::series(List::episodes)), t.episodes) << when;
        EXPECT_EQ(vm.rowCount(Section::series(List::extras)), t.extras) << when;
        EXPECT_EQ(vm.rowCount(Section::featureExtras()), t.featureExtras) << when;
        EXPECT_EQ(vm.rowCount(Section::loadMoreButton(List::episodes)), t.episodesButton) << when;
        EXPECT_EQ(vm.rowCount(Section::loadMoreButton(List::extras)), t.extrasButton) << when;
    }
};

TEST_P(ShowPaging, EachTapGrowsTheTappedList) {
    auto vm = make(GetParam().show());
    expectShows(*vm, GetParam().first, "before any tap");
    int n = 0;
    for (const auto& tap : GetParam().taps) {
        auto when = "after tap " + std::to_string(++n) + " on " + describe(tap.tapped);
        // The call does the growing as well as reporting the index, so it has to run before the
        // rows are checked.
        EXPECT_EQ(vm->updateShowMoreVideoItems(tap.tapped), tap.grown) << when;
        expectShows(*vm, tap, when);
    }
}

// Shared by the paging cases below and by the series switch test.
const Section moreEpisodes = Section::loadMoreButton(List::episodes);
const Section moreExtras = Section::loadMoreButton(List::extras);

// Episodes come in pages of 15 and extras in pages of 5, and a button has a row only while rows
// are hidden. Forty episodes show 15, 30, then 40; a further tap returns nothing. Exactly fifteen
// need no button, and seven extras go from 5 to 7.
INSTANTIATE_TEST_SUITE_P(Cases, ShowPaging,
                         ::testing::Values(PagingCase{"fortyEpisodes",
                                                      [] { return seriesShow(40); },
                                                      {moreEpisodes, {}, 15, 0, 0, 1, 0},
                                                      {{moreEpisodes, 8, 30, 0, 0, 1, 0},
                                                       {moreEpisodes, 8, 40, 0, 0, 0, 0},
                                                       {moreEpisodes, std::nullopt, 40, 0, 0, 0, 0}}},
                                           PagingCase{"exactlyFifteenEpisodes",
                                                      [] { return seriesShow(15); },
                                                      {moreEpisodes, {}, 15, 0, 0, 0, 0},
                                                      {}},
                                           PagingCase{"sevenSeriesExtras",
                                                      [] { return seriesShow(3, 7); },
                                                      {moreExtras, {}, 3, 5, 0, 0, 1},
                                                      {{moreExtras, 11, 3, 7, 0, 0, 0}}},
                                           PagingCase{"featureWithTwelveExtras",
                                                      [] {
                                                          // Twelve extras show 5, 10, then 12. On a feature
                                                          // the tapped section does not decide the list: the
                                                          // summary tap grows the feature extras just as the
                                                          // button does. The last case makes the same tap on a
                                                          // series show, where it does nothing.
                                                          auto f = showFields(TovixSubtype::feature);
                                                          f.videoExtras = videos("FX", 12);
                                                          return restkit::Show(std::move(f));
                                                      },
                                                      {moreExtras, {}, 0, 0, 5, 0, 1},
                                                      {{moreExtras, 13, 0, 0, 10, 0, 1},
                                                       {Section::summary(), 13, 0, 0, 12, 0, 0},
                                                       {moreExtras, std::nullopt, 0, 0, 12, 0, 0}}},
                                           PagingCase{"episodeSubtypeShowPagesItsEpisodes",
                                                      [] {
                                                          // The episode subtype pages the selected series,
                                                          // like a series show and unlike a feature: twenty
                                                          // episodes go from 15 to 20.
                                                          auto f = showFields(TovixSubtype::episode);
                                                          f.selectedSeries = series("1", 20);
                                                          return restkit::Show(std::move(f));
                                                      },
                                                      {moreEpisodes, {}, 15, 0, 0, 1, 0},
                                                      {{moreEpisodes, 8, 20, 0, 0, 0, 0}}},
                                           PagingCase{"seriesShowsOwnExtrasBeyondFive",
                                                      [] {
                                                          // The selected series has no extras, so the extras
                                                          // button goes straight to the show's own: eight of
                                                          // them show 5, then 8, reported as section 13.
                                                          auto f = showFields(TovixSubtype::series);
                                                          f.selectedSeries = series("1", 3);
                                                          f.videoExtras = videos("FX", 8);
                                                          return restkit::Show(std::move(f));
                                                      },
                                                      {moreExtras, {}, 3, 0, 5, 0, 1},
                                                      {{moreExtras, 13, 3, 0, 8, 0, 0}}},
                                           PagingCase{"seriesExtrasFirstThenTheShowsOwn",
                                                      [] {
                                                          // With both kinds of extras, one button works
                                                          // through them in turn. The first tap takes the
                                                          // series extras from 5 to 7 and leaves the show's
                                                          // own at 5, so the button stays. The second takes
                                                          // those from 5 to 8 and the button goes.
                                                          auto f = showFields(TovixSubtype::series);
                                                          f.selectedSeries = series("1", 3, 7);
                                                          f.videoExtras = videos("FX", 8);
                                                          return restkit::Show(std::move(f));
                                                      },
                                                      {moreExtras, {}, 3, 5, 5, 0, 1},
                                                      {{moreExtras, 11, 3, 7, 5, 0, 1},
                                                       {moreExtras, 13, 3, 7, 8, 0, 0},
                                                       {moreExtras, std::nullopt, 3, 7, 8, 0, 0}}},
                                           PagingCase{"aSectionWithoutAListOnASeriesShowDoesNothing",
                                                      [] { return seriesShow(20); },
                                                      {moreEpisodes, {}, 15, 0, 0, 1, 0},
                                                      {{Section::summary(), std::nullopt, 15, 0, 0, 1, 0}}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShowViewModelTest, ASeriesSwitchShowsTheFirstPageAgain) {
    auto vm = make(seriesShow(40));
    vm->updateShowMoreVideoItems(moreEpisodes);
    EXPECT_EQ(vm->rowCount(Section::series(List::episodes)), 30);
    // The new series has 18 episodes, so 15 rather than 18 proves that the two pages opened before
    // were forgotten. Its three extras fit on one page.
    vm->updateDisplayedSeries(series("2", 18, 3));
    EXPECT_EQ(vm->rowCount(Section::series(List::episodes)), 15);
    EXPECT_EQ(vm->rowCount(Section::series(List::extras)), 3);
    // Going back to the first series does not bring back its 30 open rows; paging is not
    // remembered per series.
    vm->updateDisplayedSeries(series("1", 40));
    EXPECT_EQ(vm->rowCount(Section::series(List::episodes)), 15);
    // The row view models exist for all forty episodes; paging limits the row count only.
    EXPECT_EQ(vm->seriesViewModels().at(List::episodes).size(), 40u);
    EXPECT_EQ(vm->displayedSeries()->fields().seriesId, "1");
}

TEST_F(ShowViewModelTest, WritesAfterTheRenderPublishWhatTheyChangedOnceStored) {
    auto vm = make(seriesShow(40));
    using Update = VelkShowViewModel::Update;
    std::vector<Update> updates;
    std::vector<std::string> seenWhenPublished;
    // Declared after the two vectors its closure captures by reference, so it is destroyed before
    // them and cannot outlive what it writes to.
    auto subscription = vm->updates().sink([&](Update update) {
        updates.push_back(update);
        // Reads the view model from inside the callback. A value published before it was stored
        // would show the old series or flag here.
        seenWhenPublished.push_back(update == Update::series ? vm->displayedSeries()->fields().seriesId
                                                             : (vm->isOnWatchlist() ? "on" : "off"));
    });
    // Subscribing does not replay the current state, so a subscriber has to read the view model
    // once itself.
    EXPECT_TRUE(updates.empty()) << "nothing at subscription";
    vm->updateDisplayedSeries(series("2", 18, 3));
    vm->updateWatchlistStatus(true);
    // One update per write, in the order of the writes. The watchlist flag is announced as a
    // summary change, so a listener refreshes that block and not the series.
    EXPECT_EQ(updates, (std::vector<Update>{Update::series, Update::summary}));
    EXPECT_EQ(seenWhenPublished, (std::vector<std::string>{"2", "on"}));
}

TEST_F(ShowViewModelTest, FeatureExtraRowsByIndex) {
    auto f = showFields(TovixSubtype::feature);
    f.videoExtras = videos("FX", 3);
    auto vm = make(std::move(f));
    EXPECT_TRUE(vm->featureExtraViewModel(0));
    EXPECT_TRUE(vm->featureExtraViewModel(2));
    // Three extras have indexes 0 to 2. One past the end and a negative index both give nothing
    // instead of reading out of bounds.
    EXPECT_FALSE(vm->featureExtraViewModel(3));
    EXPECT_FALSE(vm->featureExtraViewModel(-1));
    // Asking twice for the same row must give equal view models, so reloading a row does not swap
    // its model.
    EXPECT_EQ(vm->featureExtraViewModel(1), vm->featureExtraViewModel(1));
}

TEST_F(ShowViewModelTest, LoadMoreButtonsSayWhatTheyShow) {
    // A single episode leaves both button rows at zero, yet the button items are still available:
    // the row count decides whether they show.
    auto vm = make(seriesShow(1));
    EXPECT_EQ(vm->moreEpisodesButton(), ButtonItem("SHOW MORE EPISODES", std::nullopt, "SHOW MORE EPISODES"));
    EXPECT_EQ(vm->moreExtrasButton(), ButtonItem("SHOW MORE EXTRAS", std::nullopt, "SHOW MORE EXTRAS"));
}

// ---- hero, status, banner, buy, blocked

struct HeroCase {
    std::string name;
    restkit::Video highlight;
    // Empty means no progress model is set at all, which differs from a model that holds an
    // unfinished value.
    std::optional<ProgressValue> progress;
    // Empty means no play button. The link is left out of these values, because the test builds
    // the expected one from the highlight and the resume point.
    std::optional<PlayDescription> expected;
    // The resume point the play link carries.
    std::optional<std::uint64_t> resume;
};
void PrintTo(const HeroCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowHeroPlay : public ShowViewModelTest, public ::testing::WithParamInterface<HeroCase> {};

TEST_P(ShowHeroPlay, ThePlayButtonPlaysTheHighlightVideo) {
    auto f = showFields(TovixSubtype::feature);
    f.highlightVideo = GetParam().highlight;
    auto vm = make(std::move(f));
    // Progress is keyed by the video's house number, so a case that gives progress also needs a
    // highlight that has one.
    if (GetParam().progress)
        vm->setVideoProgressModel(std::make_shared<VelkProgressValuesModel>(
            ProgressValues{{*GetParam().highlight.houseNumber(), *GetParam().progress}}, std::nullopt));
    auto play = vm->heroPlay();
    // Stops on a mismatch, so past the early return below both the result and the expectation hold
    // a value and can be dereferenced.
    ASSERT_EQ(play.has_value(), GetParam().expected.has_value());
    if (!play)
        return;
    EXPECT_EQ(play->secondaryText, GetParam().expected->secondaryText);
    EXPECT_EQ(play->progressPercent, GetParam().expected->progressPercent);
    // Builds the expected link from the case's own highlight and resume point, so the cases need
    // not spell out paths.
    auto link = toPlayLink(GetParam().highlight, std::nullopt, true, GetParam().resume);
    ASSERT_TRUE(play->link);
    EXPECT_EQ(play->link->path, link->path);
}

// Same video as in the case without progress, which does get a play button, so the message alone
// must take the button away. The fields are copied, edited and made into a new video.
restkit::Video unavailable() {
    auto v = video("F1", TovixSubtype::feature, 6000);
    auto f = v.fields();
    f.unavailableMessage = "Expired";
    return restkit::Video(std::move(f));
}

// 1500 of 6000 gives a bar of 0.25 and resumes at 1500. A finished video loses both. Without a
// duration there is neither bar nor resume point; a duration of zero drops the bar, avoiding a
// division by zero, but keeps the resume point. The text is 30m whatever duration is passed, so it
// does not come from that value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowHeroPlay,
    ::testing::Values(HeroCase{"liveStream", video("L1", TovixSubtype::livestream), ProgressValue{100, false},
                               PlayDescription{std::nullopt, "LIVE", std::nullopt}, std::nullopt},
                      HeroCase{"featureResumes", video("F1", TovixSubtype::feature, 6000),
                               ProgressValue{1500, false}, PlayDescription{std::nullopt, "30m", 0.25f}, 1500},
                      HeroCase{"featureDone", video("F1", TovixSubtype::feature, 6000),
                               ProgressValue{1500, true}, PlayDescription{std::nullopt, "30m", std::nullopt},
                               std::nullopt},
                      HeroCase{"featureNoProgress", video("F1", TovixSubtype::feature, 6000), std::nullopt,
                               PlayDescription{std::nullopt, "30m", std::nullopt}, std::nullopt},
                      HeroCase{"featureWithoutDuration", video("F1", TovixSubtype::feature, std::nullopt),
                               ProgressValue{1500, false}, PlayDescription{std::nullopt, "30m", std::nullopt},
                               std::nullopt},
                      HeroCase{"featureOfZeroLengthHasNoBar", video("F1", TovixSubtype::feature, 0),
                               ProgressValue{1500, false}, PlayDescription{std::nullopt, "30m", std::nullopt},
                               1500},
                      HeroCase{"episodeHasNone", video("E1", TovixSubtype::episode), std::nullopt,
                               std::nullopt, std::nullopt},
                      HeroCase{"notPlayable", video("F1", TovixSubtype::feature, 6000, false), std::nullopt,
                               std::nullopt, std::nullopt},
                      HeroCase{"unavailable", unavailable(), std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShowViewModelTest, RowsReadProgressThroughTheViewModelAndNotAfterIt) {
    auto vm = make(seriesShow(2));
    // Taken before any progress exists and used throughout the test: it looks values up through
    // the view model on each call, so a model set later is seen without asking for a new provider.
    auto proxy = vm->progressProvider();
    EXPECT_FALSE(proxy->progressTime(std::string("E1-1")));
    vm->setVideoProgressModel(
        std::make_shared<VelkProgressValuesModel>(ProgressValues{{"E1-1", {42, true}}}, std::nullopt));
    EXPECT_EQ(proxy->progressTime(std::string("E1-1")), 42u);
    EXPECT_EQ(proxy->progressIsDone(std::string("E1-1")), true);
    // Drops the test's reference while the provider lives on. The empty answers that follow show
    // that the provider does not keep the view model alive and copes with its absence, as a row
    // that outlasts its page must.
    vm.reset();
    EXPECT_FALSE(proxy->progressTime(std::string("E1-1")));
    EXPECT_FALSE(proxy->progressIsDone(std::string("E1-1")));
}

TEST_F(ShowViewModelTest, HeroImageIsTheResizedThumbnail) {
    auto f = showFields();
    f.thumbnail = "https://images.example/i/show.jpg";
    // The image size is part of the path: the segment i is replaced by 1170 and the rest of the
    // address is kept.
    EXPECT_EQ(make(f)->heroImageUrl()->absoluteString(), "https://images.example/1170/show.jpg");
    // An empty address counts as no image, just like the empty title counts as no title.
    f.thumbnail = "";
    EXPECT_FALSE(make(f)->heroImageUrl());
}

TEST_F(ShowViewModelTest, StatusBadgeFromTheShowsStatus) {
    auto f = showFields();
    f.status = restkit::Status("Live now", restkit::StatusTheme::live);
    auto status = make(f)->statusTheme();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->kind(), VelkStatusTheme::Case::live);
    EXPECT_EQ(status->title(), "Live now");
    // Without a status there is no badge at all, not one with a blank title.
    f.status.reset();
    EXPECT_FALSE(make(f)->statusTheme());
}

TEST_F(ShowViewModelTest, BannerImageFollowsTheWidthAndTheLinkDoesNot) {
    auto f = showFields();
    f.banner = restkit::Banner("large.png", "small.png", std::string("Summer"), "/collection/summer");
    auto vm = make(f);
    EXPECT_EQ(vm->bannerLink()->imageResource, "small.png");
    // The link is worked out from the current layout inputs on each call: the default compact
    // inputs pick the small image, and regular width picks the large one on the same view model.
    vm->setLayoutInputs({.isRegularWidth = true});
    EXPECT_EQ(vm->bannerLink()->imageResource, "large.png");
    EXPECT_EQ(vm->bannerLink()->path, "/collection/summer");
    EXPECT_EQ(vm->bannerLink()->accessibilityText, "Summer");
}

TEST_F(ShowViewModelTest, BuyLinkOpensTheStorePage) {
    auto f = showFields();
    // No store address means no link, which matches the buy section having no row in that case.
    EXPECT_FALSE(make(f)->buyLink());
    f.buyAppleItmsUrl = "https://store.example/show/123";
    auto link = make(f)->buyLink();
    ASSERT_TRUE(link);
    // The store address is passed on unchanged as the path; the icon, title and spoken text are
    // not set by the fields here.
    EXPECT_EQ(link->path, "https://store.example/show/123");
    EXPECT_EQ(link->imageResource, "tag/24");
    EXPECT_EQ(link->title, "Buy");
    EXPECT_EQ(link->accessibilityText, "Buy this show");
}

TEST_F(ShowViewModelTest, ABlockedShowGivesItsAlertWithOrWithoutATitle) {
    auto f = showFields();
    EXPECT_FALSE(make(f)->showBlockedAlertItem());
    // The message is what makes a show blocked. The title is optional and stays empty in the item
    // when it is missing.
    f.blockedMessage = "Not available here";
    EXPECT_EQ(make(f)->showBlockedAlertItem(),
              (VelkShowBlockedAlertItem{std::nullopt, "Not available here"}));
    f.blockedTitle = "Blocked";
    EXPECT_EQ(make(f)->showBlockedAlertItem(), (VelkShowBlockedAlertItem{"Blocked", "Not available here"}));
}

TEST_F(ShowViewModelTest, WatchlistFlagStartsFalse) {
    auto vm = make(seriesShow(1));
    // A new view model reports the show as not on the watchlist until a status is written to it,
    // so the screen has to supply the real one.
    EXPECT_FALSE(vm->isOnWatchlist());
    vm->updateWatchlistStatus(true);
    EXPECT_TRUE(vm->isOnWatchlist());
}

} // namespace
