/*
 * Checks link values and the watch links built from videos. Links are compared pairwise, the
 * factory functions are read back field by field, and a table of cases runs a video's fields
 * through toPlayLink and compares path, title and spoken text with the row. The small builders
 * episode, without and live vary one base set of fields, so a row shows just what differs from a
 * plain episode. A referrer is passed in a test of its own, since the table's call leaves that
 * argument out.
 */
#include <gtest/gtest.h>

#include "src/shared/Routing/tests/RoutingTestSupport.hpp"

using tovix::VelkLink;
using Text = std::optional<std::string>;

// The payload takes no part in equality: a flag, a boxed referrer and no payload at all compare
// equal, while a change to the path, image or spoken text alone makes two links differ.
TEST(VelkLinkEquality, IgnoresUserInfoOnly) {
    const VelkLink a("/show/x", "img", "Title", "Spoken", platform::AnyValue(true));
    EXPECT_EQ(
        a, VelkLink("/show/x", "img", "Title", "Spoken", platform::AnyValue::box(routingtest::referrer())));
    EXPECT_EQ(a, VelkLink("/show/x", "img", "Title", "Spoken"));
    EXPECT_NE(a, VelkLink("/show/x", "other", "Title", "Spoken"));
    EXPECT_NE(a, VelkLink("/show/x", "img", "Title", "Other"));
    EXPECT_NE(a, VelkLink("/show/y", "img", "Title", "Spoken"));
    // Empty and absent differ.
    EXPECT_NE(VelkLink("/x", std::nullopt, std::string()), VelkLink("/x"));
}

// withTitle puts one text into both title and accessibilityText, so an absent title leaves both
// absent rather than empty.
TEST(VelkLinkInitialisers, TitleIsAlsoTheSpokenText) {
    auto titled = VelkLink::withTitle("/x", "Caption");
    EXPECT_EQ(titled.accessibilityText, Text("Caption"));
    EXPECT_EQ(titled.imageResource, std::nullopt);
    auto absent = VelkLink::withTitle("/x", std::nullopt);
    EXPECT_EQ(absent.title, std::nullopt);
    EXPECT_EQ(absent.accessibilityText, std::nullopt);
    auto withImage = VelkLink::withTitle("/x", "C", "img");
    EXPECT_EQ(withImage.imageResource, Text("img"));
    auto info = VelkLink::withTitleAndUserInfo("/x", "C", platform::AnyValue(true));
    EXPECT_EQ(info.accessibilityText, Text("C"));
    ASSERT_TRUE(info.userInfo);
    EXPECT_EQ(info.userInfo->asBool(), true);
    // An absent payload stays absent and is not wrapped into an engaged optional with nothing
    // inside.
    EXPECT_FALSE(VelkLink::withUserInfo("/x", std::nullopt).userInfo);
}

namespace {

// Rows are brace-initialised by position, inputs first and expectations last, so adding or moving
// a field shifts the meaning of the rows below. title and spoken are read only when path is set.
struct PlayLinkCase {
    std::string name;
    restkit::Video::Fields fields;
    // Counted in seconds: 3725 is 3600 + 2 * 60 + 5 and is spoken as "1 hours, 2 minutes", with
    // the 5 seconds dropped. Zero counts as progress and gives RESUME; none gives WATCH.
    std::optional<std::uint64_t> progress;
    // Sets play=1 or play=0 in the query. With false the link still carries resumeTime and the
    // RESUME title.
    bool shouldResume = true;
    Text audioDescription;
    // Expected; no path means no link.
    Text path;
    std::string title;
    std::string spoken;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type.
void PrintTo(const PlayLinkCase& c, std::ostream* os) {
    *os << c.name;
}

// Passing std::nullopt is not the same as leaving the argument out: episode() has the subtitle "Ep
// 1", while episode(std::nullopt) has none and the spoken text falls back to "Garden".
restkit::Video::Fields episode(Text subtitle = "Ep 1", Text title = "Garden", Text duration = "30 minutes") {
    restkit::Video::Fields f;
    f.selfHref = "/video/zw1";
    f.houseNumber = "ZW1";
    f.subtype = restkit::TovixSubtype::episode;
    f.displaySubtitle = subtitle;
    f.displayTitle = title;
    f.displayDurationAccessible = duration;
    return f;
}

// Works on its own copy of the fields. true clears selfHref, false clears houseNumber, and with
// either one missing toPlayLink is expected to give no link.
restkit::Video::Fields without(restkit::Video::Fields f, bool selfHref) {
    if (selfHref)
        f.selfHref = std::nullopt;
    else
        f.houseNumber = std::nullopt;
    return f;
}

// Differs from an episode in its subtype alone. The duration is still set, so the expected "WATCH
// Ep 1" shows that a livestream leaves out the duration as well as the progress of 95.
restkit::Video::Fields live() {
    auto f = episode();
    f.subtype = restkit::TovixSubtype::livestream;
    return f;
}

class ToPlayLink : public testing::TestWithParam<PlayLinkCase> {};

} // namespace

TEST_P(ToPlayLink, BuildsCaptionPathAndSpokenText) {
    const auto& c = GetParam();
    auto link =
        tovix::toPlayLink(restkit::Video(c.fields), "img", c.shouldResume, c.progress, c.audioDescription);
    // Rows without a path end here, because the checks below dereference it.
    if (!c.path) {
        EXPECT_FALSE(link);
        return;
    }
    ASSERT_TRUE(link);
    EXPECT_EQ(link->path, *c.path);
    EXPECT_EQ(link->title, Text(c.title));
    EXPECT_EQ(link->accessibilityText, Text(c.spoken));
    EXPECT_EQ(link->imageResource, Text("img"));
    EXPECT_FALSE(link->userInfo);
}

// Spoken texts are compared exactly, including the ", " left after the duration when no progress
// follows it. The audio description goes between the title and the duration.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToPlayLink,
    testing::Values(PlayLinkCase{"noSelfHref", without(episode(), true), 10, true, {}, {}, "", ""},
                    PlayLinkCase{"noHouseNumber", without(episode(), false), 10, true, {}, {}, "", ""},
                    PlayLinkCase{"noProgress",
                                 episode(),
                                 {},
                                 true,
                                 {},
                                 "/video/zw1",
                                 "WATCH",
                                 "WATCH Ep 1, video duration 30 minutes, "},
                    PlayLinkCase{"progressZero",
                                 episode(),
                                 0,
                                 true,
                                 {},
                                 "/video/zw1?play=1&resumeTime=0",
                                 "RESUME",
                                 "RESUME Ep 1, video duration 30 minutes, progress, 0 minutes"},
                    PlayLinkCase{"progressNoAutoplay",
                                 episode(),
                                 3725,
                                 false,
                                 {},
                                 "/video/zw1?play=0&resumeTime=3725",
                                 "RESUME",
                                 "RESUME Ep 1, video duration 30 minutes, progress, 1 hours, 2 minutes"},
                    PlayLinkCase{
                        "liveIgnoresProgress", live(), 95, false, {}, "/video/zw1", "WATCH", "WATCH Ep 1"},
                    PlayLinkCase{"titleWhenNoSubtitle",
                                 episode(std::nullopt),
                                 {},
                                 true,
                                 "AD",
                                 "/video/zw1",
                                 "WATCH",
                                 "WATCH Garden, AD, video duration 30 minutes, "},
                    PlayLinkCase{"noTitles",
                                 episode(std::nullopt, std::nullopt, std::nullopt),
                                 {},
                                 true,
                                 {},
                                 "/video/zw1",
                                 "WATCH",
                                 "WATCH "}),
    [](const auto& info) { return info.param.name; });

// Both optionals are tested before the payload is read. The referrer is made anew for the
// comparison, so it is matched by value and not by identity.
TEST(ToPlayLinkPayload, CarriesTheReferrer) {
    auto link = tovix::toPlayLink(restkit::Video(episode()), std::nullopt, true, std::nullopt, std::nullopt,
                                  routingtest::referrer());
    ASSERT_TRUE(link && link->userInfo);
    EXPECT_EQ(link->referrer(), routingtest::referrer());
}
