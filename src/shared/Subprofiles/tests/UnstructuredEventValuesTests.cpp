// The custom events' two decision tables, and the manager's "homescreen" and
// "nav_button" values over a recording link resolver.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "src/shared/Core/tests/FixedConfigProvider.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"
#include "src/shared/Subprofiles/UnstructuredEventParametersValues.hpp"
#include "src/shared/Subprofiles/tests/SubprofileFixtures.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using namespace tovix;
using A = restkit::DRAVOActiveAudiences;
using F = VelkParentalFilterType;
using V = UEParametersValues;
using Kind = SubprofileLinkDestination::Kind;
using subprofiletest::child;
using subprofiletest::profile;

// An absent audience list and an empty one stay different here: nullopt leaves the user with no
// segments model at all, while an empty vector gives a model whose activeAudiences is empty. The
// home table has rows for both.
SubprofileUserWithSegment withSegments(restkit::Subprofile s, std::optional<std::vector<A>> audiences) {
    std::optional<restkit::DRAVOSegmentsModel> segments;
    if (audiences) {
        // The model has to exist before its audiences are assigned, since writing through an empty
        // optional is undefined.
        segments.emplace();
        segments->activeAudiences = *audiences;
    }
    return SubprofileUserWithSegment(std::move(segments), std::move(s));
}

// One row of the home table. The filter is handed to the function directly and need not agree with
// the child's own channels; an expected nullopt means that the table has no value to report.
struct HomeCase {
    const char* name;
    bool isChild;
    std::optional<std::vector<A>> audiences;
    F filter;
    std::optional<V> expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in a
// failure instead of the struct's raw bytes.
void PrintTo(const HomeCase& c, std::ostream* os) {
    *os << c.name;
}

class HomeScreenTable : public ::testing::TestWithParam<HomeCase> {};

// Each row is one call of the free function, with no manager involved, so a failure here points at
// the table itself and not at how the manager derives the filter.
TEST_P(HomeScreenTable, FirstMatchingRow) {
    const auto& c = GetParam();
    // The child is made with "velk4kids" in each child row, yet NoSegmentsZinnetOnly expects
    // zinnetChannel: the table goes by the filter argument, not by the channels stored in the
    // subprofile.
    const auto s = withSegments(c.isChild ? child("k", "velk4kids") : profile("a"), c.audiences);
    EXPECT_EQ(ueHomeScreenParametersValues(s, c.filter), c.expected);
}

// The rows fix the order of precedence: adult first, then Wimbit, pre-school, upper primary and
// lower primary, and the filter last. Rows with two audiences list the losing one first, as in
// {trendingPreSchool, trendingWimbit} giving trendingWimbit, so picking the first list entry would
// fail. An audience outside the four, such as the genre favourite, counts as no match and leaves
// the decision to the filter, where both channels give tumboChannel and allChannels gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, HomeScreenTable,
    ::testing::Values(
        HomeCase{"AdultWhateverSegmentsAndFilter", false, std::vector<A>{A::trendingWimbit}, F::zinnetOnly,
                 V::adultSubprofile},
        HomeCase{"AdultWithoutSegments", false, std::nullopt, F::allChannels, V::adultSubprofile},
        HomeCase{"WimbitBeforePreSchool", true, std::vector<A>{A::trendingPreSchool, A::trendingWimbit},
                 F::tumboOnly, V::trendingWimbit},
        HomeCase{"PreSchoolBeforeUpperPrimary", true,
                 std::vector<A>{A::trendingUpperPrimary, A::trendingPreSchool}, F::allChannels,
                 V::trendingPreSchool},
        HomeCase{"UpperPrimaryBeforeLowerPrimary", true,
                 std::vector<A>{A::trendingLowerPrimary, A::trendingUpperPrimary}, F::zinnetOnly,
                 V::trendingUpperPrimary},
        HomeCase{"LowerPrimaryAlone", true, std::vector<A>{A::trendingLowerPrimary}, F::allChannels,
                 V::trendingLowerPrimary},
        HomeCase{"NoSegmentsZinnetOnly", true, std::nullopt, F::zinnetOnly, V::zinnetChannel},
        HomeCase{"NoSegmentsTumboOnly", true, std::nullopt, F::tumboOnly, V::tumboChannel},
        HomeCase{"NoSegmentsBothChannels", true, std::nullopt, F::zinnetAndTumboOnly, V::tumboChannel},
        HomeCase{"NoSegmentsAllChannels", true, std::nullopt, F::allChannels, std::nullopt},
        HomeCase{"EmptySegmentsFallToFilter", true, std::vector<A>{}, F::zinnetOnly, V::zinnetChannel},
        HomeCase{"GenreFavouriteAloneDecidedByFilter", true, std::vector<A>{A::tovixGenreFavourite180DTumbo},
                 F::zinnetOnly, V::zinnetChannel},
        HomeCase{"GenreFavouriteAloneAllChannels", true, std::vector<A>{A::tovixGenreFavourite180DTumbo},
                 F::allChannels, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the navigation table: the destination that a button leads to, together with the child
// or adult and the filter it is judged under.
struct NavCase {
    const char* name;
    bool isChild;
    SubprofileLinkDestination destination;
    F filter;
    std::optional<V> expected;
};
void PrintTo(const NavCase& c, std::ostream* os) {
    *os << c.name;
}

// The id matters for channel destinations; the other kinds can leave it empty. ChildPlayer passes
// "velk3" with the player kind to show that an id alone does not make a channel.
SubprofileLinkDestination dest(Kind kind, std::string id = {}) {
    SubprofileLinkDestination d;
    d.kind = kind;
    d.id = std::move(id);
    return d;
}

class NavButtonTable : public ::testing::TestWithParam<NavCase> {};

// All rows carry the pre-school audience. It affects the child's home row alone, so the remaining
// rows also show that segments have no say in the other destinations.
TEST_P(NavButtonTable, FirstMatchingRow) {
    const auto& c = GetParam();
    const auto s =
        withSegments(c.isChild ? child("k", "velk3") : profile("a"), std::vector<A>{A::trendingPreSchool});
    EXPECT_EQ(navButtonUEForActiveSubprofile(c.destination, s, c.filter), c.expected);
}

// ChildHomeUsesHomeTable expects trendingPreSchool under zinnetOnly, which is the home table's
// answer with a matching audience before the filter. The two channel rows use the opposite filter,
// for example "velk3" under tumboOnly still giving zinnetChannel, so the destination decides and
// not the filter. Channel ids match by exact case: "VELK3" gives nothing. Adults get nothing for
// any of the destinations tried, home included.
INSTANTIATE_TEST_SUITE_P(
    Rows, NavButtonTable,
    ::testing::Values(
        NavCase{"AdultHome", false, dest(Kind::home), F::allChannels, std::nullopt},
        NavCase{"AdultWatchlist", false, dest(Kind::watchlist), F::allChannels, std::nullopt},
        NavCase{"AdultZinnet", false, dest(Kind::channel, "velk3"), F::zinnetOnly, std::nullopt},
        NavCase{"ChildHomeUsesHomeTable", true, dest(Kind::home), F::zinnetOnly, V::trendingPreSchool},
        NavCase{"ChildZinnetChannel", true, dest(Kind::channel, "velk3"), F::tumboOnly, V::zinnetChannel},
        NavCase{"ChildTumboChannel", true, dest(Kind::channel, "velk4kids"), F::zinnetOnly, V::tumboChannel},
        NavCase{"ChildOtherChannel", true, dest(Kind::channel, "velk1"), F::zinnetOnly, std::nullopt},
        NavCase{"ChildChannelOtherCase", true, dest(Kind::channel, "VELK3"), F::zinnetOnly, std::nullopt},
        NavCase{"ChildViewingHistory", true, dest(Kind::viewingHistory), F::allChannels, V::viewingHistory},
        NavCase{"ChildWatchlist", true, dest(Kind::watchlist), F::allChannels, V::watchlist},
        NavCase{"ChildShow", true, dest(Kind::show), F::zinnetOnly, std::nullopt},
        NavCase{"ChildPlayer", true, dest(Kind::player, "velk3"), F::zinnetOnly, std::nullopt},
        NavCase{"ChildSearch", true, dest(Kind::search), F::zinnetOnly, std::nullopt},
        NavCase{"ChildOther", true, dest(Kind::other), F::zinnetOnly, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Drives the same two tables through the manager, which has to supply the active subprofile, its
// filter and the resolved destination itself, and which answers with strings instead of enum
// values.
class ManagerEventValuesTest : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // The resolver holds a plain pointer to the fixture, so the manager must not call it once
        // the fixture is gone. It is installed here because the manager already exists by then,
        // built by its member initialiser.
        manager->setLinkResolver([this](const std::string& path) -> std::optional<SubprofileLinkDestination> {
            // The path is noted before any match is tried, so that paths which resolve to nothing
            // are logged as well.
            asked.push_back(path);
            if (path == "/saved/watchlist")
                return dest(Kind::watchlist);
            if (path == "/history/video")
                return dest(Kind::viewingHistory);
            if (path == "/channel/velk4kids")
                return dest(Kind::channel, "velk4kids");
            if (path == "/")
                return dest(Kind::home);
            return std::nullopt;
        });
    }
    // GoogleTest builds a new fixture for each test, so every test starts with its own manager and
    // no active subprofile is carried over.
    std::shared_ptr<SubprofilesManager> manager = SubprofilesManager::create(
        std::make_shared<subprofiletest::FixedAccount>(), std::make_shared<coretest::FixedConfigProvider>());
    // Paths in the order in which the manager asked for them, repeats included.
    std::vector<std::string> asked;
};

// A subprofile set without its segment wrapper is not enough for either value, even for a child
// whose channel would otherwise decide the answer.
TEST_F(ManagerEventValuesTest, NothingWithoutSegmentedActiveSubprofile) {
    manager->setActiveSubprofile(child("k", "velk3"));
    EXPECT_EQ(manager->homeScreenUEtModuleIDForActiveSubprofile(), std::nullopt);
    EXPECT_EQ(manager->navButtonUEForActiveSubprofile("/saved/watchlist"), std::nullopt);
    // The manager gives up before it consults the resolver, so a missing segmented subprofile
    // costs no link resolution.
    EXPECT_TRUE(asked.empty());
}

// No segments are given, so the home value comes from the filter that the manager derives from
// "velk3". The "/" path resolves to home and must therefore give the same "zinnet_channel_page",
// whereas the path of the other channel gives "tumbo_channel_page" although this child is limited
// to "velk3".
TEST_F(ManagerEventValuesTest, ChildValuesFromItsFilterAndTheResolvedDestination) {
    manager->setActiveSubprofileWithSegment(withSegments(child("k", "velk3"), std::nullopt));
    EXPECT_EQ(manager->homeScreenUEtModuleIDForActiveSubprofile(), "zinnet_channel_page");
    EXPECT_EQ(manager->navButtonUEForActiveSubprofile("/saved/watchlist"), "watchlist");
    EXPECT_EQ(manager->navButtonUEForActiveSubprofile("/history/video"), "viewing_history");
    EXPECT_EQ(manager->navButtonUEForActiveSubprofile("/channel/velk4kids"), "tumbo_channel_page");
    EXPECT_EQ(manager->navButtonUEForActiveSubprofile("/"), "zinnet_channel_page");
    EXPECT_EQ(manager->navButtonUEForActiveSubprofile("/unresolvable"), std::nullopt);
    // One entry for each navigation query, in call order, the unresolvable one included. The home
    // query made first leaves no entry, because it needs no destination.
    EXPECT_EQ(asked, (std::vector<std::string>{"/saved/watchlist", "/history/video", "/channel/velk4kids",
                                               "/", "/unresolvable"}));
}

// With both channels the home value is the Tumbo one. The second subprofile has an empty audience
// list and no children's channel, which shows that the fallback filter, and not allChannels,
// reaches the table: allChannels would have given no value.
TEST_F(ManagerEventValuesTest, ChildOnBothChannelsAndAllChannels) {
    manager->setActiveSubprofileWithSegment(withSegments(child("k", "velk3,velk4kids"), std::nullopt));
    EXPECT_EQ(manager->homeScreenUEtModuleIDForActiveSubprofile(), "tumbo_channel_page");
    manager->setActiveSubprofileWithSegment(withSegments(child("k", "velk1"), std::vector<A>{}));
    // A filter without children's channels falls back to both of them.
    EXPECT_EQ(manager->parentalFilterType(), F::zinnetAndTumboOnly);
    EXPECT_EQ(manager->homeScreenUEtModuleIDForActiveSubprofile(), "tumbo_channel_page");
}

// The Wimbit audience would win for a child but is ignored for an adult. "/" resolves to home and
// still gives no navigation value, so the adult check comes before the home table is used for
// buttons.
TEST_F(ManagerEventValuesTest, AdultGetsHomeValueButNoNavValue) {
    manager->setActiveSubprofileWithSegment(withSegments(profile("a"), std::vector<A>{A::trendingWimbit}));
    EXPECT_EQ(manager->homeScreenUEtModuleIDForActiveSubprofile(), "adult_subprofile");
    EXPECT_EQ(manager->navButtonUEForActiveSubprofile("/saved/watchlist"), std::nullopt);
    EXPECT_EQ(manager->navButtonUEForActiveSubprofile("/"), std::nullopt);
}

TEST_F(ManagerEventValuesTest, NoResolverNoNavValue) {
    // Removes the resolver that SetUp installed. Without this line the same child and path would
    // give "watchlist", as the earlier test shows; with no resolver the manager has to answer
    // nothing instead of calling an empty function.
    manager->setLinkResolver(nullptr);
    manager->setActiveSubprofileWithSegment(withSegments(child("k", "velk3"), std::nullopt));
    EXPECT_EQ(manager->navButtonUEForActiveSubprofile("/saved/watchlist"), std::nullopt);
}

} // namespace
