// The series title rows (the picker's links, its pre-selected entry, the row's title and hint)
// and the look-up of the episode and extra rows the page holds.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "src/ios/Screens/Show/ViewModel/tests/ShowPageTestSupport.hpp"

namespace tovix::showvmtest {
namespace {

using Section = VelkShowSectionType;
using VelkShowSeriesType::episodes;
using VelkShowSeriesType::extras;

class ShowSeriesRows : public ShowModelsTest {
protected:
    // Three series A, B, C; A has no link of its own.
    static Show threeSeries(std::optional<Series> selected = std::nullopt) {
        return show([&](Show::Fields& f) {
            // A has no self link, so the picker can offer only B and C, while A still takes
            // position 0 in the list.
            f.seriesList = {series("A", [](Series::Fields& s) { s.selfHref.reset(); }), series("B"),
                            series("C")};
            // This is the show's own selected series. It is separate from the page's displayed
            // series, and the extras title depends on that difference.
            f.selectedSeries = selected;
        });
    }
    // Kept in the fixture so a test can set it on the page and then compare the links against the
    // same value.
    analytics::LinkReferrer referrer{analytics::MediaType::Show,
                                     "42",
                                     analytics::ContentSource::tovix,
                                     3,
                                     "Rail",
                                     std::string("mod"),
                                     std::nullopt,
                                     std::nullopt,
                                     std::nullopt,
                                     1,
                                     std::nullopt};
};

TEST_F(ShowSeriesRows, TheFeatureExtrasTitleIsExtrasWhateverTheStateEvenBeforeAShowLoads) {
    auto expected = VelkShowPopoverItem{"Extras", std::nullopt, std::nullopt, std::nullopt};
    // The three values cover no type, episodes and extras. The page has no show in any round, so
    // neither input can be what the title depends on.
    for (auto type : {std::optional<VelkShowSeriesType>(), std::optional(episodes), std::optional(extras)}) {
        auto row = Page::with(std::nullopt)->videoItemsPopoverLinks(Section::featureExtrasTitle(), type);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->title, expected.title);
        EXPECT_FALSE(row->links);
        EXPECT_FALSE(row->selectedIndex);
        EXPECT_FALSE(row->accessibilityHint);
    }
}

// Each expectation takes away one requirement: first the show, then the series type, then the
// series list, which the default show lacks.
TEST_F(ShowSeriesRows, NoRowModelWithoutAShowASeriesTypeOrAnySeries) {
    EXPECT_FALSE(Page::with(std::nullopt)->videoItemsPopoverLinks(Section::seriesTitle(episodes), episodes));
    EXPECT_FALSE(
        Page::with(threeSeries())->videoItemsPopoverLinks(Section::seriesTitle(episodes), std::nullopt));
    EXPECT_FALSE(Page::with(show())->videoItemsPopoverLinks(Section::seriesTitle(episodes), episodes));
}

TEST_F(ShowSeriesRows, TheEpisodesPickerListsLinkedSeriesAndOpensOnTheDisplayedOne) {
    auto page = Page::with(threeSeries());
    // This is a new object, not the B held in the list, so the page has to match the two by value
    // and not by identity.
    page->displayed = series("B");
    page->referrer = referrer;
    auto row = page->videoItemsPopoverLinks(Section::seriesTitle(episodes), episodes);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->title, "Season B");
    ASSERT_TRUE(row->links);
    ASSERT_EQ(row->links->size(), 2u);
    EXPECT_EQ((*row->links)[0], VelkLink::withTitle("/series/B", "Series B"));
    // The expected links are built without a referrer and still compare equal, so link equality
    // leaves the referrer out. That is why the next line checks it separately.
    EXPECT_EQ((*row->links)[1], VelkLink::withTitle("/series/C", "Series C"));
    EXPECT_EQ((*row->links)[1].referrer(), referrer);
    // Counted over the whole list, the unlinked series A included.
    EXPECT_EQ(row->selectedIndex, 1);
    EXPECT_EQ(row->accessibilityHint, "double tap to list available series");
}

TEST_F(ShowSeriesRows, ADisplayedSeriesOutsideTheListSelectsTheFirstEntryUnderTheTitleSeries) {
    // Z is not among A, B and C, and the second round displays nothing. Both find no match and so
    // get index 0 and the generic title.
    for (auto displayed : {std::optional<Series>(series("Z")), std::optional<Series>()}) {
        auto page = Page::with(threeSeries());
        page->displayed = displayed;
        auto row = page->videoItemsPopoverLinks(Section::seriesTitle(episodes), episodes);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->title, "Series");
        EXPECT_EQ(row->selectedIndex, 0);
        EXPECT_EQ(row->links->size(), 2u);
        EXPECT_FALSE((*row->links)[0].userInfo) << "no referrer, no user info";
    }
}

TEST_F(ShowSeriesRows, ASelectedSeriesWithoutDisplaySubtitleIsTitledSeries) {
    auto page = Page::with(threeSeries());
    page->displayed = series("C");
    // The list's C loses its subtitle, but the displayed C set above keeps its default one. The
    // title still falls back to "Series", so it is read from the matching list entry and not from
    // the displayed object.
    page->show = show([](Show::Fields& f) {
        f.seriesList = {series("C", [](Series::Fields& s) { s.displaySubtitle.reset(); })};
    });
    EXPECT_EQ(page->videoItemsPopoverLinks(Section::seriesTitle(episodes), episodes)->title, "Series");
}

// One case of the extras title: the series the show itself has selected, and the title the row
// should then carry.
struct ExtrasCase {
    const char* name;
    std::optional<Series> selected;
    std::string title;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const ExtrasCase& c, std::ostream* os) {
    *os << c.name;
}

class ExtrasTitle : public ShowSeriesRows, public ::testing::WithParamInterface<ExtrasCase> {};

TEST_P(ExtrasTitle, TheExtrasRowFollowsTheShowsSelectedSeriesNotTheDisplayedOne) {
    auto page = Page::with(threeSeries(GetParam().selected));
    // The displayed series gets an extras title of its own, so a row that read the wrong series
    // would show "C extras" and fail the test.
    page->displayed = series("C", [](Series::Fields& s) { s.extrasTitle = "C extras"; });
    auto row = page->videoItemsPopoverLinks(Section::seriesTitle(extras), extras);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->title, GetParam().title);
    EXPECT_FALSE(row->links);
    EXPECT_FALSE(row->accessibilityHint);
    // The displayed C sits at position 2 of the list, yet the index stays 0, so the extras row
    // does not follow the displayed series here either.
    EXPECT_EQ(row->selectedIndex, 0);
}

// A selected series without an extras title and no selected series at all both end at "Extras".
// The names become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Selected, ExtrasTitle,
    ::testing::Values(ExtrasCase{"WithExtrasTitle",
                                 series("B", [](Series::Fields& s) { s.extrasTitle = "Bonus"; }), "Bonus"},
                      ExtrasCase{"WithoutExtrasTitle", series("B"), "Extras"},
                      ExtrasCase{"NoSelectedSeries", std::nullopt, "Extras"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowSeriesRows, TheSeriesTypeArgumentNotTheSectionsPayloadPicksTheList) {
    auto page = Page::with(threeSeries());
    page->displayed = series("B");
    // The section says extras and the argument says episodes. Having links proves that the
    // argument won, because the extras row carries none.
    auto row = page->videoItemsPopoverLinks(Section::seriesTitle(extras), episodes);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->links);
}

TEST_F(ShowSeriesRows, NoSeriesTitleHasAnInfoText) {
    auto page = Page::with(threeSeries());
    for (auto type : {std::optional<VelkShowSeriesType>(), std::optional(episodes), std::optional(extras)})
        EXPECT_FALSE(page->seriesInfoText(type));
}

// ---- row look-ups

class RowLookUp : public ShowSeriesRows {
protected:
    // The lists differ in length on purpose of the look-ups: three episode rows, one extra and one
    // feature extra. Index 2 therefore exists only among the episodes.
    void SetUp() override {
        ShowSeriesRows::SetUp();
        page = Page::with(threeSeries());
        for (int i = 0; i < 3; ++i)
            page->rows[episodes].push_back(
                VelkShowVideoItemViewModel::create(video(), nullptr, std::nullopt));
        page->rows[extras].push_back(VelkShowVideoItemViewModel::create(video(), nullptr, std::nullopt));
        page->featureExtras.push_back(VelkShowVideoItemViewModel::create(video(), nullptr, std::nullopt));
    }
    std::shared_ptr<Page> page;
};

TEST_F(RowLookUp, ASeriesSectionAnswersTheHeldObjectOfTheArgumentsList) {
    // Shared pointers compare by address, so these expectations require the very object the page
    // holds, and an equal copy would fail.
    EXPECT_EQ(page->videoItemViewModel(Section::series(episodes), episodes, 2), page->rows[episodes][2]);
    EXPECT_EQ(page->videoItemViewModel(Section::series(extras), episodes, 0), page->rows[episodes][0]);
    EXPECT_EQ(page->videoItemViewModel(Section::series(episodes), extras, 0), page->rows[extras][0]);
    // The same object: a collapse toggled on it holds at the next look-up.
    page->videoItemViewModel(Section::series(episodes), episodes, 1)->isCollapsed = false;
    EXPECT_FALSE(page->videoItemViewModel(Section::series(episodes), episodes, 1)->isCollapsed);
}

TEST_F(RowLookUp, OutsideTheListWithoutATypeOrForOtherSectionsThereIsNoRow) {
    // With three episode rows the valid indexes are 0 to 2, so 3 is the first one past the end.
    EXPECT_FALSE(page->videoItemViewModel(Section::series(episodes), episodes, 3));
    EXPECT_FALSE(page->videoItemViewModel(Section::series(episodes), episodes, -1));
    EXPECT_FALSE(page->videoItemViewModel(Section::series(episodes), std::nullopt, 0));
    // Index 0 and the episodes type are valid in this and the next two calls, so the section kind
    // alone is the reason for the missing row.
    EXPECT_FALSE(page->videoItemViewModel(Section::loadMoreButton(episodes), episodes, 0));
    EXPECT_FALSE(page->videoItemViewModel(Section::seriesTitle(episodes), episodes, 0));
    EXPECT_FALSE(page->videoItemViewModel(Section::featureExtrasTitle(), episodes, 0));
    // Removes the key itself, so the look-up has to cope with a map that has no entry for the
    // type, not just with an empty list.
    page->rows.erase(extras);
    EXPECT_FALSE(page->videoItemViewModel(Section::series(extras), extras, 0));
}

TEST_F(RowLookUp, TheFeatureExtrasSectionAsksThePagesFeatureExtras) {
    // No series type is needed here, unlike for a series section. The bounds check in Page turns 1
    // and -1 into null, since only one feature extra is held.
    EXPECT_EQ(page->videoItemViewModel(Section::featureExtras(), std::nullopt, 0), page->featureExtras[0]);
    EXPECT_FALSE(page->videoItemViewModel(Section::featureExtras(), std::nullopt, 1));
    EXPECT_FALSE(page->videoItemViewModel(Section::featureExtras(), std::nullopt, -1));
}

} // namespace
} // namespace tovix::showvmtest
