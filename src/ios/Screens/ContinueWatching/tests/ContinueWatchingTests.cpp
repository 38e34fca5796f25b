// The continue-watching view model: sections, the cards' progress and links, the heading and
// the page's description.
#include "src/ios/Components/AggregationlLayout/tests/AggregationTestSupport.hpp"

#include "src/ios/Screens/ContinueWatching/VelkContinueWatchingViewModel.hpp"
#include "src/shared/Routing/VelkScreenType.hpp"

namespace {

using namespace tovix;
using namespace tovix::aggtest;

// Adds nothing to the base fixture; it gives these tests their own suite name and a base for the
// parameterised one.
class ContinueWatchingViewModel : public AggregationTest {};

// The list is optional so that a test can tell an absent list from an empty one, a difference that
// decides how many sections the page gets.
std::shared_ptr<const VelkContinueWatchingModel> modelOf(ProgressValues values,
                                                         std::optional<std::vector<restkit::MixedItem>> list) {
    return std::make_shared<VelkContinueWatchingModel>(VelkProgressValuesModel(std::move(values), std::move(list)));
}

TEST_F(ContinueWatchingViewModel, TheSharedEmptyPageIsTheHeadingAlone) {
    auto& empty = VelkContinueWatchingViewModel::empty();
    ASSERT_EQ(empty->sections().size(), 1u);
    EXPECT_EQ(empty->headingViewTitle(0), "Continue Watching");
    EXPECT_FALSE(empty->model());
    // Index paths into section 1 point past the end of this page, which has section 0 alone. The
    // getters must answer with nothing instead of failing.
    EXPECT_FALSE(empty->progressPercentage(IndexPath::forRow(0, 1)));
    EXPECT_FALSE(empty->cardLink(IndexPath::forRow(0, 1)));
}

TEST_F(ContinueWatchingViewModel, AnAbsentListAddsNoSectionAnEmptyOneAddsAnEmptySection) {
    // No values and no list: the heading is the one section left.
    EXPECT_EQ(VelkContinueWatchingViewModel::create(modelOf({}, std::nullopt))->sections().size(), 1u);
    auto vm = VelkContinueWatchingViewModel::create(modelOf({}, std::vector<restkit::MixedItem>{}));
    ASSERT_EQ(vm->sections().size(), 2u);
    EXPECT_EQ(vm->visibleCards(1), 0);
}

TEST_F(ContinueWatchingViewModel, ThreeItemsGiveTheHeadingThenThreeCards) {
    auto vm = VelkContinueWatchingViewModel::create(modelOf({}, items(3)));
    ASSERT_EQ(vm->sections().size(), 2u);
    EXPECT_EQ(vm->visibleCards(1), 3);
    // Rows count from 0, so row 1 is the second item, i1.
    EXPECT_EQ(vm->aggregationItem(IndexPath::forRow(1, 1))->title(), "i1");
    // Section 1 holds cards, so its title is absent, not an empty string. The margins that follow
    // ignore the section and are the same for both.
    EXPECT_EQ(vm->headingViewTitle(1), std::nullopt);
    EXPECT_EQ(vm->headingViewTopMargin(1), 16);
    EXPECT_EQ(vm->headingViewBottomMargin(0), 4);
    EXPECT_FALSE(vm->headingViewButtonLink(0));
}

// One case of the progress table. An absent `stored` means no entry in the map, while 0 means an
// entry whose position is zero; both must end without a fraction and without seconds.
struct ProgressRow {
    std::string name;
    std::optional<std::string> house;
    std::optional<std::uint64_t> stored;
    std::optional<std::uint64_t> duration;
    std::optional<float> fraction;
    std::optional<std::uint64_t> seconds;
};
// Lets a failing case print its name, where the framework would otherwise dump the bytes of the
// struct.
void PrintTo(const ProgressRow& row, std::ostream* os) { *os << row.name; }

class ContinueWatchingProgress : public ContinueWatchingViewModel,
                                 public ::testing::WithParamInterface<ProgressRow> {};

TEST_P(ContinueWatchingProgress, FractionAndSeconds) {
    const auto& row = GetParam();
    auto card = item("card");
    card->house = row.house;
    card->seconds = row.duration;
    // The entry is filed under HN1 whatever the card's house number is, so the row without a house
    // number has a stored value that the card cannot find.
    ProgressValues values;
    if (row.stored)
        values["HN1"] = ProgressValue{*row.stored, false};
    auto vm = VelkContinueWatchingViewModel::create(modelOf(values, std::vector<restkit::MixedItem>{card}));
    // The comparison is exact. It holds because the table computes its expected fractions with the
    // same single-precision division as the view model, such as 2000.0f / 1800.0f.
    EXPECT_EQ(vm->progressPercentage(IndexPath::forRow(0, 1)), row.fraction);
    EXPECT_EQ(vm->progressSeconds(IndexPath::forRow(0, 1)), row.seconds);
}

// Two rows have a usable position and duration; the other five each spoil one input, so a failure
// names the check that broke.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContinueWatchingProgress,
    ::testing::Values(ProgressRow{"AThirdOfTheWay", "HN1", 600, 1800, 600.0f / 1800.0f, 600},
                      ProgressRow{"BeyondTheDurationIsNotClamped", "HN1", 2000, 1800, 2000.0f / 1800.0f, 2000},
                      ProgressRow{"NoProgressStored", "HN1", 0, 1800, std::nullopt, std::nullopt},
                      ProgressRow{"NoEntry", "HN1", std::nullopt, 1800, std::nullopt, std::nullopt},
                      ProgressRow{"NoHouseNumber", std::nullopt, 600, 1800, std::nullopt, std::nullopt},
                      ProgressRow{"ZeroDuration", "HN1", 600, 0, std::nullopt, std::nullopt},
                      ProgressRow{"NoDuration", "HN1", 600, std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST_F(ContinueWatchingViewModel, TheOneThirdFractionIsSinglePrecision) {
    auto card = item("card");
    card->house = "HN1";
    card->seconds = 1800;
    auto vm = VelkContinueWatchingViewModel::create(modelOf({{"HN1", {600, false}}}, std::vector<restkit::MixedItem>{card}));
    // The literal is the float nearest to one third, and no tolerance is allowed. Integer division
    // of 600 by 1,800 would show up here as 0.
    EXPECT_EQ(vm->progressPercentage(IndexPath::forRow(0, 1)), 0.33333334f);
}

TEST_F(ContinueWatchingViewModel, ACardLinkPlaysItsVideo) {
    auto card = item("card");
    card->deeplink = "/video/zw1001a001s00";
    auto none = item("none");
    // Clears the link so that this card has nothing to open; the card before it shows that the
    // play query is appended to the path.
    none->deeplink.reset();
    auto vm = VelkContinueWatchingViewModel::create(modelOf({}, std::vector<restkit::MixedItem>{card, none}));
    auto link = vm->cardLink(IndexPath::forRow(0, 1));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->path, "/video/zw1001a001s00?play=1");
    EXPECT_FALSE(link->title);
    EXPECT_FALSE(vm->cardLink(IndexPath::forRow(1, 1)));
    // Section 0 is the heading, which has no item and therefore no link.
    EXPECT_FALSE(vm->cardLink(IndexPath::forRow(0, 0))) << "the heading opens nothing";
}

TEST_F(ContinueWatchingViewModel, ThePageDescribesItself) {
    // One item is enough: none of the values checked here depends on the list.
    auto vm = VelkContinueWatchingViewModel::create(modelOf({}, items(1)));
    EXPECT_EQ(vm->gTitle(), "Continue Watching");
    EXPECT_EQ(vm->screenType(), "Continue_Watching");
    EXPECT_EQ(vm->canonicalUrl(), VelkConfig::shared()->analyticsBaseUri + "/continue");
    // The analytics address and the routing path below come from different sources, so each is
    // checked in its full form.
    EXPECT_EQ(vm->uri(), "app://screen/continue-watching");
    EXPECT_EQ(vm->href(), "/continue-watching");
}

} // namespace
