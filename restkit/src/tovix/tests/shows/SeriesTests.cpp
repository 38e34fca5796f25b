// The series record: what fails its read, and how every other key falls back on its own.
#include <gtest/gtest.h>

#include "restkit/src/tovix/Series/Series.hpp"
#include "restkit/src/tovix/tests/shows/ShowsTestSupport.hpp"

namespace show_series_tests {
namespace {

using namespace restkit;
using showstest::faultAt;
using showstest::FaultCase;
using showstest::ReadCase;
using Case = ReadCase<Series>;

// Holds no state of its own: it only ties the suite to Case, so gtest runs each row as a separate
// test and one failing row does not hide the others.
class SeriesRead : public testing::TestWithParam<Case> {};

// One body serves all rows. runReadCase decodes the JSON, stops with the decoder's message if that
// fails, and otherwise hands the record to the row's lambda. A row therefore also claims that its
// JSON still reads as a Series, however odd its optional keys are.
TEST_P(SeriesRead, FallsBackFieldByField) {
    showstest::runReadCase(GetParam());
}

// Every row carries a text "id" and an object "_links", because the read fails without them;
// SeriesFault covers that side. CaseName turns the row names into test names, so they must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesRead,
    testing::Values(
        Case{"IdAndEmptyLinksOnly", R"({"id":"s1","_links":{}})",
             [](const Series& s) {
                 // The smallest JSON that reads. Absent texts and numbers come back as nullopt,
                 // while absent lists come back empty, so callers can loop over them without a
                 // check.
                 EXPECT_EQ(s.seriesId(), "s1");
                 EXPECT_EQ(s.title(), std::nullopt);
                 EXPECT_EQ(s.episodeCount(), std::nullopt);
                 EXPECT_TRUE(s.participants().empty());
                 EXPECT_TRUE(s.tags().empty());
                 EXPECT_TRUE(s.episodes().empty());
                 EXPECT_TRUE(s.extras().empty());
                 EXPECT_FALSE(s.highlightVideo());
                 EXPECT_FALSE(s.playableVideo());
                 EXPECT_FALSE(s.trailerInfo());
                 // Unlike tags or participants, an absent image list is nullopt and not an empty
                 // list. The ImagesEmpty row holds the other half of that distinction.
                 EXPECT_EQ(s.images(), std::nullopt);
                 EXPECT_EQ(s.selfHref(), std::nullopt);
                 EXPECT_EQ(s.showHref(), std::nullopt);
             }},
        Case{"EmptyIdIsKept", R"({"id":"","_links":{}})",
             [](const Series& s) { EXPECT_EQ(s.seriesId(), ""); }},
        Case{
            "PlainKeys",
            R"({"id":"s","title":"T","kickerTitle":"K","shortSynopsis":"S","showTitle":"ST","displayTitle":"D",
                 "displaySubtitle":"DS","description":"De","thumbnail":"th","episodeCount":12,"classification":"PG",
                 "tags":["a","b"],"channel":"c","channelTitle":"C","extrasTitle":"E","_links":{},
                 "participants":[{"title":"Cast","list":"A, B"}],"shareUrl":"http://share"})",
            [](const Series& s) {
                // The keys have different values, so a getter wired to the wrong key fails here:
                // "displayTitle" gives D, "displaySubtitle" gives DS and "description" gives De.
                EXPECT_EQ(s.title(), "T");
                EXPECT_EQ(s.kickerTitle(), "K");
                EXPECT_EQ(s.shortSynopsis(), "S");
                EXPECT_EQ(s.showTitle(), "ST");
                EXPECT_EQ(s.displayTitle(), "D");
                EXPECT_EQ(s.displaySubtitle(), "DS");
                EXPECT_EQ(s.description(), "De");
                EXPECT_EQ(s.thumbnail(), "th");
                EXPECT_EQ(s.episodeCount(), 12u);
                EXPECT_EQ(s.classification(), "PG");
                EXPECT_EQ(s.tags(), (std::vector<std::string>{"a", "b"}));
                EXPECT_EQ(s.channel(), "c");
                EXPECT_EQ(s.channelTitle(), "C");
                EXPECT_EQ(s.extrasTitle(), "E");
                // Has to be an ASSERT: indexing [0] on an empty vector is undefined behaviour. A
                // failed ASSERT returns from the lambda, which works because the lambda returns
                // void.
                ASSERT_EQ(s.participants().size(), 1u);
                EXPECT_EQ(s.participants()[0].title, "Cast");
                EXPECT_EQ(s.participants()[0].list, "A, B");
            }},
        Case{"TitleNull", R"({"id":"s","title":null,"_links":{}})",
             [](const Series& s) { EXPECT_EQ(s.title(), std::nullopt); }},
        Case{"EmbeddedMissing", R"({"id":"s","_links":{}})",
             [](const Series& s) {
                 // "_embedded" may be left out altogether, unlike "_links"; its lists are then
                 // empty and its single records absent.
                 EXPECT_TRUE(s.episodes().empty());
                 EXPECT_FALSE(s.highlightVideo());
             }},
        Case{
            "EmbeddedRead",
            R"({"id":"s","_links":{},"_embedded":{"videoEpisodes":[{"_links":{}},{"_entity":"Video","_links":{}}],
                 "videoExtras":[{"_links":{}}],"highlightVideo":{"_links":{}}}})",
            [](const Series& s) {
                // The first episode has no "_entity" and the second says "Video" with a capital;
                // both are accepted, so the list holds 2.
                EXPECT_EQ(s.episodes().size(), 2u);
                EXPECT_EQ(s.extras().size(), 1u);
                EXPECT_TRUE(s.highlightVideo());
            }},
        Case{
            "OneEpisodeOfAnotherEntityEmptiesEpisodesOnly",
            R"({"id":"s","_links":{},"_embedded":{"videoEpisodes":[{"_links":{}},{"_entity":"show","_links":{}},
                 {"_links":{}}],"videoExtras":[{"_links":{}}],"highlightVideo":{"_links":{}}}})",
            [](const Series& s) {
                // A list is taken whole or not at all. Of three episodes only the second says
                // "show", yet the result is 0 episodes and not 2. The extras and the highlight
                // video are read separately and survive.
                EXPECT_TRUE(s.episodes().empty());
                EXPECT_EQ(s.extras().size(), 1u);
                EXPECT_TRUE(s.highlightVideo());
            }},
        Case{"EmbeddedNotAnObject", R"({"id":"s","_links":{},"_embedded":[]})",
             [](const Series& s) { EXPECT_TRUE(s.extras().empty()); }},
        Case{"HighlightVideoRejected",
             R"({"id":"s","_links":{},"_embedded":{"highlightVideo":{"_entity":"x"}}})",
             [](const Series& s) { EXPECT_FALSE(s.highlightVideo()); }},
        Case{"ParticipantWithNumericTitle",
             R"({"id":"s","_links":{},"participants":[{"title":1},{"title":"ok"}]})",
             [](const Series& s) { EXPECT_TRUE(s.participants().empty()); }},
        Case{"TagsWithANumber", R"({"id":"s","_links":{},"tags":["a",1]})",
             [](const Series& s) { EXPECT_TRUE(s.tags().empty()); }},
        Case{"ImagesEmpty", R"({"id":"s","_links":{},"images":[]})",
             [](const Series& s) {
                 // An empty array that was sent is kept as a present, empty list. The ASSERT comes
                 // first because the arrow below must not be used on an empty optional.
                 ASSERT_TRUE(s.images());
                 EXPECT_TRUE(s.images()->empty());
             }},
        Case{"ImageWithoutType", R"({"id":"s","_links":{},"images":[{"type":"a"},{"url":"u"}]})",
             [](const Series& s) { EXPECT_EQ(s.images(), std::nullopt); }},
        Case{"EpisodeCountAsText", R"({"id":"s","_links":{},"episodeCount":"12"})",
             [](const Series& s) { EXPECT_EQ(s.episodeCount(), std::nullopt); }},
        Case{"EpisodeCountNegative", R"({"id":"s","_links":{},"episodeCount":-3})",
             [](const Series& s) { EXPECT_EQ(s.episodeCount(), std::nullopt); }},
        Case{"EpisodeCountNull", R"({"id":"s","_links":{},"episodeCount":null})",
             [](const Series& s) { EXPECT_EQ(s.episodeCount(), std::nullopt); }},
        Case{"Links",
             R"({"id":"s","_links":{"self":{"href":"/series/1"},"deeplink":{"href":"/show/my-show/series/1"},
                 "show":{"href":"/show/my-show","id":77},"highlightVideo":{"id":"v","href":"/video/v","playTitle":"P"},
                 "trailer":{"id":"t","href":"/video/t"}}})",
             [](const Series& s) {
                 // The "highlightVideo" key occurs in two places: the one under "_links" feeds
                 // playableVideo(), the one under "_embedded" feeds highlightVideo(). The two rows
                 // PlayableFromLinksOnly and HighlightFromEmbeddedOnly keep them apart.
                 EXPECT_EQ(s.selfHref(), "/series/1");
                 EXPECT_EQ(s.deeplinkHref(), "/show/my-show/series/1");
                 EXPECT_EQ(s.showHref(), "/show/my-show");
                 EXPECT_EQ(s.showId(), 77u);
                 ASSERT_TRUE(s.playableVideo());
                 EXPECT_EQ(s.playableVideo()->playTitle, "P");
                 ASSERT_TRUE(s.trailerInfo());
                 EXPECT_EQ(s.trailerInfo()->href, "/video/t");
             }},
        Case{"ShowLinkIdAsText", R"({"id":"s","_links":{"show":{"href":"/show/x","id":"77"}}})",
             [](const Series& s) {
                 // The id and the href of the show link fall back separately. The text "77" is not
                 // converted to a number, but the href beside it is still read.
                 EXPECT_EQ(s.showId(), std::nullopt);
                 EXPECT_EQ(s.showHref(), "/show/x");
             }},
        Case{"ShowLinkWithoutHref", R"({"id":"s","_links":{"show":{"id":77}}})",
             [](const Series& s) {
                 // The reverse of the row above: the number 77 is kept though the link has no
                 // href.
                 EXPECT_EQ(s.showId(), 77u);
                 EXPECT_EQ(s.showHref(), std::nullopt);
             }},
        Case{"SelfAsString", R"({"id":"s","_links":{"self":"/series/1","deeplink":{"href":5}}})",
             [](const Series& s) {
                 // A link has to be an object with a text "href". A bare string and an href of 5
                 // both give nullopt, and the record still reads because "_links" itself is an
                 // object.
                 EXPECT_EQ(s.selfHref(), std::nullopt);
                 EXPECT_EQ(s.deeplinkHref(), std::nullopt);
             }},
        Case{"PlayableFromLinksOnly", R"({"id":"s","_links":{"highlightVideo":{"id":"v"}}})",
             [](const Series& s) {
                 // The link alone gives a playable video; it does not stand in for the embedded
                 // record.
                 EXPECT_TRUE(s.playableVideo());
                 EXPECT_FALSE(s.highlightVideo());
             }},
        Case{"HighlightFromEmbeddedOnly",
             R"({"id":"s","_links":{},"_embedded":{"highlightVideo":{"_links":{}}}})",
             [](const Series& s) {
                 // The embedded record alone does not produce a playable video either, so neither
                 // getter falls back on the other.
                 EXPECT_FALSE(s.playableVideo());
                 EXPECT_TRUE(s.highlightVideo());
             }},
        Case{"TrailerWithNumericId", R"({"id":"s","_links":{"trailer":{"id":3}}})",
             [](const Series& s) { EXPECT_FALSE(s.trailerInfo()); }},
        Case{"TrailerEmpty", R"({"id":"s","_links":{"trailer":{}}})",
             [](const Series& s) {
                 // An empty object still counts as a trailer, with its fields unset. Compare the
                 // row above, where an "id" of the wrong type (3) drops the whole trailer: a
                 // missing field is tolerated, a mistyped id is not.
                 ASSERT_TRUE(s.trailerInfo());
                 EXPECT_EQ(s.trailerInfo()->id, std::nullopt);
                 EXPECT_EQ(s.trailerInfo()->href, std::nullopt);
             }},
        Case{"PlayableVideoEmpty", R"({"id":"s","_links":{"highlightVideo":{}}})",
             [](const Series& s) {
                 // The same rule for the playable video: "{}" gives a present record whose three
                 // fields are nullopt, so callers must check the fields as well as the record.
                 ASSERT_TRUE(s.playableVideo());
                 EXPECT_EQ(s.playableVideo()->id, std::nullopt);
                 EXPECT_EQ(s.playableVideo()->href, std::nullopt);
                 EXPECT_EQ(s.playableVideo()->playTitle, std::nullopt);
             }},
        Case{"AnyEntityIsIgnored", R"({"id":"s","_entity":"video","_links":{}})",
             [](const Series& s) { EXPECT_EQ(s.seriesId(), "s"); }},
        Case{"KeysMatchExactly", R"({"id":"s","Title":"x","_links":{"Self":{"href":"/a"}}})",
             [](const Series& s) {
                 // Key lookup is case-sensitive, at the top and inside "_links": "Title" and
                 // "Self" count as absent keys.
                 EXPECT_EQ(s.title(), std::nullopt);
                 EXPECT_EQ(s.selfHref(), std::nullopt);
             }}),
    showstest::CaseName{});

// The counterpart of SeriesRead, for JSON that must not give a Series at all.
class SeriesFault : public testing::TestWithParam<FaultCase> {};

// Compares the coding path of the failure and not just the fact of it, so a read that fails at the
// wrong key is caught too.
TEST_P(SeriesFault, FailsOnlyOnIdLinksOrANonObject) {
    EXPECT_EQ(faultAt<Series>(GetParam().json), GetParam().faultAt);
}

// Covers wrong type and null for both required keys. LinksMissing shows that a good id, a title
// and "_embedded" do not make up for absent links. For a top-level array or string the path is
// empty, since the read fails before it enters any key.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeriesFault,
    testing::Values(FaultCase{"IdAsNumber", R"({"id":1,"_links":{}})", "id"},
                    FaultCase{"IdNull", R"({"id":null,"_links":{}})", "id"},
                    FaultCase{"LinksMissing", R"({"id":"s","title":"T","_embedded":{}})", "_links"},
                    FaultCase{"LinksNull", R"({"id":"s","_links":null})", "_links"},
                    FaultCase{"LinksArray", R"({"id":"s","_links":[]})", "_links"},
                    // "id" is read first, so its error is the one reported.
                    FaultCase{"BothMissing", R"({"title":"T"})", "id"}, FaultCase{"AnArray", "[]", ""},
                    FaultCase{"AString", R"("s")", ""}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The path does not tell a missing key from a null or a mistyped one; the kind does.
TEST(SeriesFaultKinds, NamesWhatWasWrong) {
    using Kind = platform::json::DecodingError::Kind;
    // An absent "id" is keyNotFound, a null "_links" is valueNotFound, and text in place of the
    // object is typeMismatch.
    EXPECT_EQ(showstest::failure<Series>(R"({"_links":{}})")->kind(), Kind::keyNotFound);
    EXPECT_EQ(showstest::failure<Series>(R"({"id":"s","_links":null})")->kind(), Kind::valueNotFound);
    EXPECT_EQ(showstest::failure<Series>(R"({"id":"s","_links":"x"})")->kind(), Kind::typeMismatch);
}

} // namespace
} // namespace show_series_tests
