/*
 * Checks screen types as values: how two of them compare, how a show's path components and a
 * player's query are read into ids and parameters, and which payload each gives back. The two
 * readers are driven by tables: a row holds a name, an input and the expected result, and one test
 * body runs for each row. Plain tests beside them cover other cases and the writing side. The last
 * test maps the index's own type onto the catalogue's filter.
 */
#include <gtest/gtest.h>

#include "src/shared/Routing/tests/RoutingTestSupport.hpp"

using tovix::PlayerParams;
using tovix::ShowSeriesVideoIds;
using tovix::VelkScreenType;
using S = VelkScreenType;
using Strings = std::vector<std::string>;

namespace {
using routingtest::subprofile;
// Varies only what the avatar tests compare (id, address, alt text); the remaining arguments stay
// empty, so they can't be what makes two images differ.
restkit::Image image(std::string id, std::string url, std::string alt = "") {
    return restkit::Image(id, url, alt, std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt,
                          std::nullopt);
}
} // namespace

// Equality needs both the same case and the same payload: a channel and a category of "a" differ,
// and so do two shows of "garden" when one carries a referrer.
TEST(ScreenTypeEquality, ComparesCaseAndPayload) {
    EXPECT_EQ(S::home(), S::home());
    EXPECT_NE(S::home(), S::home("drama"));
    EXPECT_EQ(S::search(), S::search());
    EXPECT_NE(S::splash(), S::search());
    EXPECT_NE(S::channel("a"), S::category("a"));
    EXPECT_NE(S::show({"garden"}), S::show({"garden"}, std::nullopt, routingtest::referrer()));
    EXPECT_EQ(S::show({"garden"}, "q", routingtest::referrer()),
              S::show({"garden"}, "q", routingtest::referrer()));
    EXPECT_NE(S::player("zw1", "play=1"), S::player("zw1", "play=0"));
    // The records differ in oid alone, so the edit screens are equal; the next line gives one
    // record to two cases, which keeps them apart.
    EXPECT_EQ(S::subprofileEdit(subprofile("u1", "A")), S::subprofileEdit(subprofile("u1", "B")));
    EXPECT_NE(S::subprofileEdit(subprofile("u1", "A")), S::subprofileViewingHistory(subprofile("u1", "A")));
}

// Alt text takes no part: "x" and "other alt" compare equal, while another flag, another address
// ("u" to "v") or an empty list makes a different screen.
TEST(ScreenTypeEquality, AvatarListComparesContextFlagAndImagesByIdAndUrl) {
    auto edited = routingtest::editedSubprofile();
    auto ctx = tovix::SubprofileScreenContext::creating(edited);
    auto a = S::subprofileAvatarList(ctx, true, {image("1", "u", "x")});
    EXPECT_EQ(a, S::subprofileAvatarList(ctx, true, {image("1", "u", "other alt")}));
    EXPECT_NE(a, S::subprofileAvatarList(ctx, false, {image("1", "u")}));
    EXPECT_NE(a, S::subprofileAvatarList(ctx, true, {image("1", "v")}));
    EXPECT_NE(a, S::subprofileAvatarList(ctx, true, {}));
    // Both sides hold the same edited sub-profile object; nothing here tells how two separate ones
    // would compare.
    EXPECT_EQ(S::subprofileNameInput(edited), S::subprofileNameInput(edited));
}

namespace {
// One row of the ids table; no ids means that the components fit none of the patterns.
struct IdsCase {
    std::string name;
    Strings components;
    std::optional<ShowSeriesVideoIds> ids;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; without it a failing row prints as raw bytes.
void PrintTo(const IdsCase& c, std::ostream* os) {
    *os << c.name;
}
class ShowIds : public testing::TestWithParam<IdsCase> {};
} // namespace

// A query is passed along to show that it leaves the ids alone.
TEST_P(ShowIds, ReadsPatternsInOrder) {
    EXPECT_EQ(S::show(GetParam().components, "play=1").toShowSeriesVideoIds(), GetParam().ids);
}

// Order decides: "series", "2", "video", "zw1" gives both ids, but with the video first the
// reading ends there and the series is left out. A trailing "video" without a value still keeps
// series "2", while a lone "series" voids the whole result. Row names become test names, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowIds,
    testing::Values(
        IdsCase{"slugOnly", {"some-show"}, ShowSeriesVideoIds{"some-show", {}, {}}},
        IdsCase{"series", {"some-show", "series", "2"}, ShowSeriesVideoIds{"some-show", "2", {}}},
        IdsCase{"videoAnyCase", {"some-show", "Video", "zw1"}, ShowSeriesVideoIds{"some-show", {}, "zw1"}},
        IdsCase{"seriesThenVideo",
                {"some-show", "series", "2", "video", "zw1"},
                ShowSeriesVideoIds{"some-show", "2", "zw1"}},
        IdsCase{"videoThenSeries",
                {"some-show", "video", "zw1", "series", "2"},
                ShowSeriesVideoIds{"some-show", {}, "zw1"}},
        IdsCase{"seriesAndVideoKeyOnly",
                {"some-show", "series", "2", "video"},
                ShowSeriesVideoIds{"some-show", "2", {}}},
        IdsCase{"keyWithoutValue", {"some-show", "series"}, std::nullopt},
        IdsCase{"unknownKey", {"some-show", "extra"}, std::nullopt}, IdsCase{"empty", {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// A support screen carries a list of components too, yet only a show turns its list into ids.
TEST(ShowIds, OnlyForShow) {
    EXPECT_FALSE(S::player("zw1").toShowSeriesVideoIds());
    EXPECT_FALSE(S::support({"a", "b"}).toShowSeriesVideoIds());
}

namespace {
// One row of the query table; a missing query and a query without a readable pair both expect no
// parameters at all.
struct ParamsCase {
    std::string name;
    std::optional<std::string> query;
    std::optional<PlayerParams> params;
};
void PrintTo(const ParamsCase& c, std::ostream* os) {
    *os << c.name;
}
class PlayerQuery : public testing::TestWithParam<ParamsCase> {};
} // namespace

TEST_P(PlayerQuery, ReadsPlayAndLowerCaseResumeTime) {
    EXPECT_EQ(S::player("zw1", GetParam().query).toPlayerParams(), GetParam().params);
}

// Only "1" means play: "0" and "yes" both read as false. A bad time costs just the time, so
// "resumetime=soon&play=1" still plays, and a signed -5 is kept as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerQuery,
    testing::Values(ParamsCase{"playResume", "play=1&resumetime=95", PlayerParams{true, 95}},
                    ParamsCase{"noPlay", "play=0", PlayerParams{false, {}}},
                    ParamsCase{"badNumber", "resumetime=soon&play=1", PlayerParams{true, {}}},
                    ParamsCase{"signedNumber", "play=1&resumetime=-5", PlayerParams{true, -5}},
                    ParamsCase{"playYes", "play=yes", PlayerParams{false, {}}},
                    // The writer's spelling is not read: only lower-cased links meet it.
                    ParamsCase{"mixedCaseKey", "play=1&resumeTime=30", PlayerParams{true, {}}},
                    ParamsCase{"empty", "", std::nullopt}, ParamsCase{"noEquals", "play", std::nullopt},
                    ParamsCase{"absent", std::nullopt, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// A time of 0 is still a given time and is written out; only a missing one is left off. The last
// check shows that a show's query is not read as a player's.
TEST(PlayerQuery, WritesResumeTimeOnlyWhenGiven) {
    EXPECT_EQ(S::playerQueryString(), "?play=1");
    EXPECT_EQ(S::playerQueryString(false, 95), "?play=0&resumeTime=95");
    EXPECT_EQ(S::playerQueryString(true, 0), "?play=1&resumeTime=0");
    EXPECT_FALSE(S::show({"x"}, "play=1").toPlayerParams());
}

// The key matches in either letter case and at a later position, but its value must be 0 or 1.
TEST(PlayerQuery, TvAppParams) {
    EXPECT_TRUE(S::containsAppleTvAppParams("PLAY=1"));
    EXPECT_TRUE(S::containsAppleTvAppParams("x=y&play=0"));
    EXPECT_FALSE(S::containsAppleTvAppParams("play=2"));
    EXPECT_FALSE(S::containsAppleTvAppParams("play="));
    EXPECT_FALSE(S::containsAppleTvAppParams("x=1"));
    EXPECT_FALSE(S::containsAppleTvAppParams(std::nullopt));
}

TEST(ScreenTypeComponents, GivesThePayloadParts) {
    auto show = S::show({"a", "b"}, "q", routingtest::referrer()).components();
    // An assertion that ends the test here, because the next line dereferences the list. Its size
    // of 2 shows that the query and the referrer are not counted among the parts.
    ASSERT_TRUE(show && show->listPtr());
    EXPECT_EQ(show->listPtr()->size(), 2u);
    EXPECT_EQ(S::channel("c1").components()->asString(), "c1");
    EXPECT_EQ(S::subprofileWhosWatching(true).components()->asBool(), true);
    EXPECT_EQ(S::showIndexAZ(tovix::VelkShowIndexAZType::closedCaptions)
                  .components()
                  ->as<tovix::VelkShowIndexAZType>(),
              tovix::VelkShowIndexAZType::closedCaptions);
    EXPECT_TRUE(S::player("zw1").components()->asPtr<tovix::ScreenPlayer>());
    EXPECT_FALSE(S::search().components());
    // The edit screen does hold a sub-profile but hands out no part for it, just like a screen
    // without a payload.
    EXPECT_FALSE(S::subprofileEdit(subprofile("u", "n")).components());
}

TEST(ShowIndexAZType, MapsByNameOntoTheCatalogueFilter) {
    using tovix::VelkShowIndexAZType;
    EXPECT_EQ(tovix::showType(VelkShowIndexAZType::allPrograms), restkit::ShowsFilterType::default_);
    EXPECT_EQ(platform::rawValue(tovix::showType(VelkShowIndexAZType::allPrograms)), "");
    EXPECT_EQ(platform::rawValue(tovix::showType(VelkShowIndexAZType::closedCaptions)), "/cc");
    EXPECT_EQ(platform::rawValue(tovix::showType(VelkShowIndexAZType::audioDescriptions)), "/ad");
    // The hash is that of the enumerator's number, which ties audioDescriptions to 2; reordering
    // the enumerators would fail here.
    std::hash<VelkShowIndexAZType> h;
    EXPECT_EQ(h(VelkShowIndexAZType::audioDescriptions), std::hash<int>{}(2));
}
