// The show record: the entity check, and how every other key falls back on its own.
#include <gtest/gtest.h>

#include "restkit/src/tovix/Show/Show.hpp"
#include "restkit/src/tovix/Time/CatalogueDate.hpp"
#include "restkit/src/tovix/tests/shows/ShowsTestSupport.hpp"

namespace {

using namespace restkit;
using showstest::ReadCase;
using Case = ReadCase<Show>;

// Stateless fixture that binds the suite to the rows of Show; each row runs as its own test.
class ShowRead : public testing::TestWithParam<Case> {};

// Decodes the row and then runs its check. Rows with an empty lambda still test something:
// runReadCase asserts that the JSON reads, which is the whole point of the entity rows.
TEST_P(ShowRead, FallsBackFieldByField) {
    showstest::runReadCase(GetParam());
}

// Show has no required key, so even "{}" reads. "_entity" is compared only when it is text, and
// without regard to case: "show", "Show" and "SHOW" pass, and null, 3 or an object are not
// compared at all. Every other key that is absent or malformed falls back without failing the
// read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowRead,
    testing::Values(
        Case{"EmptyObject", "{}",
             [](const Show& s) {
                 // The fallback depends on the kind of field: the theme has a default value, the
                 // two flags become false, lists become empty, and the remaining fields become
                 // absent.
                 EXPECT_EQ(s.theme(), Theme::default_);
                 EXPECT_FALSE(s.captionsAvailable());
                 EXPECT_FALSE(s.audioDescriptionAvailable());
                 EXPECT_TRUE(s.socialLinks().empty());
                 EXPECT_TRUE(s.relatedLinks().empty());
                 EXPECT_TRUE(s.participants().empty());
                 EXPECT_TRUE(s.tags().empty());
                 EXPECT_TRUE(s.categoryLinks().empty());
                 EXPECT_TRUE(s.seriesList().empty());
                 EXPECT_TRUE(s.videoExtras().empty());
                 // As in Series, an absent image list is nullopt, which keeps it apart from an
                 // empty list that was sent.
                 EXPECT_EQ(s.images(), std::nullopt);
                 EXPECT_EQ(s.showId(), std::nullopt);
                 EXPECT_EQ(s.slug(), std::nullopt);
                 EXPECT_EQ(s.subtype(), std::nullopt);
                 EXPECT_EQ(s.updated(), std::nullopt);
                 EXPECT_FALSE(s.status());
                 EXPECT_FALSE(s.banner());
                 EXPECT_FALSE(s.phrases());
                 EXPECT_FALSE(s.selectedSeries());
                 EXPECT_FALSE(s.highlightVideo());
                 EXPECT_FALSE(s.playableVideo());
                 // This value and the next sit below nested objects ("_links" then "alert", "data"
                 // then "blockout"). A missing parent counts the same as a missing key.
                 EXPECT_EQ(s.alertId(), std::nullopt);
                 EXPECT_EQ(s.blockedTitle(), std::nullopt);
                 EXPECT_EQ(s.audioDescriptionsInfo(), std::nullopt);
             }},
        Case{"EntityShowLowerCase", R"({"_entity":"show","id":1})",
             [](const Show& s) { EXPECT_EQ(s.showId(), 1u); }},
        Case{"EntityShowCapitalised", R"({"_entity":"Show"})", [](const Show&) {}},
        Case{"EntityShowUpperCase", R"({"_entity":"SHOW"})", [](const Show&) {}},
        Case{"EntityNullNotCompared", R"({"_entity":null,"title":"T"})",
             [](const Show& s) { EXPECT_EQ(s.title(), "T"); }},
        Case{"EntityNumberNotCompared", R"({"_entity":3})", [](const Show&) {}},
        Case{"EntityObjectNotCompared", R"({"_entity":{"a":1}})", [](const Show&) {}},
        Case{
            "VideoWithoutEntityReadsAsShow",
            R"({"id":5,"title":"Ep 1","houseNumber":"HN1","_links":{"self":{"href":"/video/HN1"}},"type":"episode"})",
            [](const Show& s) {
                // Without "_entity" nothing marks this JSON as a video, so it reads as a show.
                // Keys that both records share are filled in, such as the title, the self link and
                // the type.
                EXPECT_EQ(s.title(), "Ep 1");
                EXPECT_EQ(s.selfHref(), "/video/HN1");
                EXPECT_EQ(s.subtype(), TovixSubtype::episode);
                // A top-level "houseNumber" is not picked up by the show, even though the JSON has
                // one.
                EXPECT_EQ(s.houseNumber(), std::nullopt);
            }},
        Case{"TypeWrongCase", R"({"type":"Episode"})",
             [](const Show& s) { EXPECT_EQ(s.subtype(), std::nullopt); }},
        Case{"TypeUnknown", R"({"type":"movie"})",
             [](const Show& s) { EXPECT_EQ(s.subtype(), std::nullopt); }},
        Case{"ThemeLight", R"({"theme":"light"})", [](const Show& s) { EXPECT_EQ(s.theme(), Theme::light); }},
        Case{"ThemeUnknown", R"({"theme":"dark"})",
             [](const Show& s) { EXPECT_EQ(s.theme(), Theme::default_); }},
        Case{"ThemeWrongCase", R"({"theme":"Light"})",
             [](const Show& s) { EXPECT_EQ(s.theme(), Theme::default_); }},
        Case{"ThemeNull", R"({"theme":null})", [](const Show& s) { EXPECT_EQ(s.theme(), Theme::default_); }},
        Case{"AudioDescriptionPartial",
             R"({"audioDescriptionsInfo":"partial","audioDescriptionsEnabled":true})",
             [](const Show& s) {
                 // The info and the flag come from two separate keys: "partial" is matched as text
                 // against the known values, and the flag must be a JSON boolean.
                 EXPECT_EQ(s.audioDescriptionsInfo(), AudioDescriptionInfo::partial);
                 EXPECT_TRUE(s.audioDescriptionAvailable());
             }},
        Case{"AudioDescriptionWrongCase",
             R"({"audioDescriptionsInfo":"Partial","audioDescriptionsEnabled":"true"})",
             [](const Show& s) {
                 // Both keys are present but unusable: "Partial" has the wrong case, and "true" in
                 // quotes is text, not a boolean. Neither is converted. The flag falls to false,
                 // the info to nullopt.
                 EXPECT_EQ(s.audioDescriptionsInfo(), std::nullopt);
                 EXPECT_FALSE(s.audioDescriptionAvailable());
             }},
        Case{"AudioDescriptionNone", R"({"audioDescriptionsInfo":"none"})",
             [](const Show& s) { EXPECT_EQ(s.audioDescriptionsInfo(), std::nullopt); }},
        Case{"CaptionsTrue", R"({"captions":true})",
             [](const Show& s) { EXPECT_TRUE(s.captionsAvailable()); }},
        Case{"CaptionsAsText", R"({"captions":"true"})",
             [](const Show& s) { EXPECT_FALSE(s.captionsAvailable()); }},
        Case{"CaptionsAsOne", R"({"captions":1})",
             [](const Show& s) { EXPECT_FALSE(s.captionsAvailable()); }},
        Case{"CaptionsNull", R"({"captions":null})",
             [](const Show& s) { EXPECT_FALSE(s.captionsAvailable()); }},
        Case{"UpdatedWallClock", R"({"updated":"2021-03-04 05:06:07"})",
             [](const Show& s) {
                 // Needed before the comparison: if parseCatalogueDate failed on this text, both
                 // sides would be nullopt and would compare equal. The accepted form has a space
                 // between date and time. The rows below show that the ISO form with T and Z, a
                 // bare date, empty text and a number all give nullopt.
                 ASSERT_TRUE(s.updated());
                 EXPECT_EQ(s.updated(), parseCatalogueDate("2021-03-04 05:06:07"));
             }},
        Case{"UpdatedIsoForm", R"({"updated":"2021-03-04T05:06:07Z"})",
             [](const Show& s) { EXPECT_EQ(s.updated(), std::nullopt); }},
        Case{"UpdatedDateOnly", R"({"updated":"2021-03-04"})",
             [](const Show& s) { EXPECT_EQ(s.updated(), std::nullopt); }},
        Case{"UpdatedEmpty", R"({"updated":""})",
             [](const Show& s) { EXPECT_EQ(s.updated(), std::nullopt); }},
        Case{"UpdatedNumber", R"({"updated":1614834367})",
             [](const Show& s) { EXPECT_EQ(s.updated(), std::nullopt); }},
        Case{"IdNumber", R"({"id":123})", [](const Show& s) { EXPECT_EQ(s.showId(), 123u); }},
        Case{"IdAsText", R"({"id":"123"})", [](const Show& s) { EXPECT_EQ(s.showId(), std::nullopt); }},
        Case{"IdNegative", R"({"id":-1})", [](const Show& s) { EXPECT_EQ(s.showId(), std::nullopt); }},
        Case{"IdFraction", R"({"id":1.5})", [](const Show& s) { EXPECT_EQ(s.showId(), std::nullopt); }},
        Case{"IdLargestUnsigned", R"({"id":18446744073709551615})",
             [](const Show& s) { EXPECT_EQ(s.showId(), 18446744073709551615u); }},
        Case{"DurationAndCount", R"({"duration":3600,"episodeCount":"4","displayDuration":"1h"})",
             [](const Show& s) {
                 // Numbers sent as text are not converted, so "4" gives no episode count, while
                 // the duration of 3600 and the display text beside it are unaffected.
                 EXPECT_EQ(s.duration(), 3600u);
                 EXPECT_EQ(s.episodeCount(), std::nullopt);
                 EXPECT_EQ(s.displayDuration(), "1h");
             }},
        Case{"OneRelatedLinkWithoutHref",
             R"({"relatedLinks":[{"href":"/a"},{"title":"no href"},{"href":"/c"}],
                 "_links":{"categories":[{"href":"/cat/1"}]},"socialLinks":{"title":"Follow","items":[{"href":"/s"}]}})",
             [](const Show& s) {
                 // Three links were sent and only the middle one lacks an href, yet the list ends
                 // up empty and does not keep the two good ones. The category and social links in
                 // the same JSON are read separately and stay.
                 EXPECT_TRUE(s.relatedLinks().empty());
                 ASSERT_EQ(s.categoryLinks().size(), 1u);
                 EXPECT_EQ(s.categoryLinks()[0].href, "/cat/1");
                 // The social links arrive as an object: "title" gives the heading and "items"
                 // gives the list.
                 EXPECT_EQ(s.socialLinksTitle(), "Follow");
                 ASSERT_EQ(s.socialLinks().size(), 1u);
             }},
        Case{"SocialLinksAsArray", R"({"socialLinks":[{"href":"/s"}]})",
             [](const Show& s) {
                 // A bare array has neither "title" nor "items", so even its valid link is not
                 // used.
                 EXPECT_EQ(s.socialLinksTitle(), std::nullopt);
                 EXPECT_TRUE(s.socialLinks().empty());
             }},
        Case{"SeriesListWithASeriesLackingLinks",
             R"({"_embedded":{"seriesList":[{"id":"1","_links":{}},{"id":"2"}],
                 "selectedSeries":{"id":"1","_links":{}},"videoExtras":[{"_links":{}}],"highlightVideo":{"_links":{}}}})",
             [](const Show& s) {
                 // A Series needs "_links" and the second one has none, so that series fails and
                 // takes the whole list with it, including the good first one. The failure stops
                 // there: the other embedded records, and the show itself, still read.
                 EXPECT_TRUE(s.seriesList().empty());
                 ASSERT_TRUE(s.selectedSeries());
                 EXPECT_EQ(s.selectedSeries()->seriesId(), "1");
                 EXPECT_EQ(s.videoExtras().size(), 1u);
                 EXPECT_TRUE(s.highlightVideo());
             }},
        Case{"SeriesListRead",
             R"({"_embedded":{"seriesList":[{"id":"1","_links":{}},{"id":"2","_links":{}}]}})",
             [](const Show& s) {
                 // The size is asserted first because index 1 is read next. Looking at the second
                 // entry also checks that the order of the JSON is kept.
                 ASSERT_EQ(s.seriesList().size(), 2u);
                 EXPECT_EQ(s.seriesList()[1].seriesId(), "2");
             }},
        Case{"SelectedSeriesRejected", R"({"_embedded":{"selectedSeries":{"id":2,"_links":{}}}})",
             [](const Show& s) { EXPECT_FALSE(s.selectedSeries()); }},
        Case{"HighlightVideoOfShowEntity",
             R"({"title":"T","_embedded":{"highlightVideo":{"_entity":"show","_links":{}}}})",
             [](const Show& s) {
                 // An embedded video that calls itself a "show" is rejected. That empties this one
                 // field and does not spread to the show around it.
                 EXPECT_FALSE(s.highlightVideo());
                 EXPECT_EQ(s.title(), "T");
             }},
        Case{"PlayableFromLinksOnly", R"({"_links":{"highlightVideo":{"id":"v1"}}})",
             [](const Show& s) {
                 // "highlightVideo" under "_links" is the playable video; the record under
                 // "_embedded" is the highlight video. Neither fills in for the other, as this row
                 // and the next one show.
                 ASSERT_TRUE(s.playableVideo());
                 EXPECT_EQ(s.playableVideo()->id, "v1");
                 EXPECT_FALSE(s.highlightVideo());
             }},
        Case{"HighlightFromEmbeddedOnly", R"({"_embedded":{"highlightVideo":{"_links":{}}}})",
             [](const Show& s) {
                 // The same split seen from the other side: an embedded record gives no playable
                 // video.
                 EXPECT_FALSE(s.playableVideo());
                 EXPECT_TRUE(s.highlightVideo());
             }},
        Case{"AlertIdNumber", R"({"_links":{"alert":{"id":42}}})",
             [](const Show& s) { EXPECT_EQ(s.alertId(), std::nullopt); }},
        Case{"AlertIdText", R"({"_links":{"alert":{"id":"42"}}})",
             [](const Show& s) { EXPECT_EQ(s.alertId(), "42"); }},
        Case{
            "Links",
            R"({"_links":{"self":{"href":"/show/a"},"deeplink":{"href":"tovix://show/a"},"trailer":{"href":"/t"},
                 "categories":[{"href":"/c","title":"Drama","tags":["x"]}]}})",
            [](const Show& s) {
                // These values all come from under "_links". Hrefs are kept as sent, whether they
                // are a path or carry their own scheme as the deeplink does.
                EXPECT_EQ(s.selfHref(), "/show/a");
                EXPECT_EQ(s.deeplinkHref(), "tovix://show/a");
                ASSERT_TRUE(s.trailerInfo());
                EXPECT_EQ(s.trailerInfo()->href, "/t");
                // Categories are read from "_links" and not from the top level. The assert guards
                // the index on the next line.
                ASSERT_EQ(s.categoryLinks().size(), 1u);
                EXPECT_EQ(s.categoryLinks()[0].title, "Drama");
            }},
        Case{"LinksNotAnObject", R"({"_links":"x","title":"T"})",
             [](const Show& s) {
                 // Show tolerates a "_links" that is not an object: the links are absent and the
                 // title is still read. The same value makes a Series fail.
                 EXPECT_EQ(s.selfHref(), std::nullopt);
                 EXPECT_EQ(s.title(), "T");
             }},
        Case{"TrailerRejected", R"({"_links":{"trailer":{"id":1}}})",
             [](const Show& s) { EXPECT_FALSE(s.trailerInfo()); }},
        Case{"ThumbnailWithoutShapes", R"({"thumbnail":"t.jpg"})",
             [](const Show& s) {
                 // The plain "thumbnail" does not stand in for the shaped ones, so a caller that
                 // wants a portrait image has to choose its own fallback.
                 EXPECT_EQ(s.thumbnail(), "t.jpg");
                 EXPECT_EQ(s.portraitThumbnail(), std::nullopt);
                 EXPECT_EQ(s.squareTwoThumbnail(), std::nullopt);
             }},
        Case{"ShapedThumbnails",
             R"({"thumbnails":{"portrait":"p","portraitTitled":"pt","character1":"c1","character2":"c2",
                 "squareOneThumbnail":"s1","squareTwoThumbnail":7}})",
             [](const Show& s) {
                 // The reverse: shapes are read from the "thumbnails" object and none of them
                 // becomes the plain thumbnail.
                 EXPECT_EQ(s.thumbnail(), std::nullopt);
                 EXPECT_EQ(s.portraitThumbnail(), "p");
                 EXPECT_EQ(s.portraitTitledThumbnail(), "pt");
                 EXPECT_EQ(s.character1Thumbnail(), "c1");
                 EXPECT_EQ(s.character2Thumbnail(), "c2");
                 EXPECT_EQ(s.squareOneThumbnail(), "s1");
                 // The value 7 is not text, so this one shape is dropped while its five neighbours
                 // are kept.
                 EXPECT_EQ(s.squareTwoThumbnail(), std::nullopt);
             }},
        Case{"BlockoutMessageOnly", R"({"data":{"blockout":{"message":"Not here"}}})",
             [](const Show& s) {
                 // Title and message of the blockout are independent, so a message can be present
                 // without a title.
                 EXPECT_EQ(s.blockedMessage(), "Not here");
                 EXPECT_EQ(s.blockedTitle(), std::nullopt);
             }},
        Case{"BlockoutNotAnObject", R"({"data":{"blockout":"x"}})",
             [](const Show& s) { EXPECT_EQ(s.blockedMessage(), std::nullopt); }},
        Case{"BuyLink", R"({"buy":{"appleITMS":"itms://x"}})",
             [](const Show& s) { EXPECT_EQ(s.buyAppleItmsUrl(), "itms://x"); }},
        Case{"StatusWithoutTitle", R"({"status":{"theme":"live"}})",
             [](const Show& s) { EXPECT_FALSE(s.status()); }},
        Case{"StatusRead", R"({"status":{"title":"New","theme":"live"}})",
             [](const Show& s) {
                 // A status needs its title: in the row above the same theme without a title gives
                 // no status at all. The assert must come before the arrow below.
                 ASSERT_TRUE(s.status());
                 EXPECT_EQ(s.status()->theme, StatusTheme::live);
             }},
        Case{"BannerWithoutLink", R"({"banner":{"large":"l","small":"s"}})",
             [](const Show& s) { EXPECT_FALSE(s.banner()); }},
        Case{"PhrasesRejected", R"({"phrases":{"genre":"Drama"}})",
             [](const Show& s) { EXPECT_FALSE(s.phrases()); }},
        Case{"PhrasesRead", R"({"phrases":{"genre":["Drama"]}})",
             [](const Show& s) {
                 // "genre" has to be a list of texts. In the row above it is the plain text
                 // "Drama", and the whole phrases record is dropped, not just the genre.
                 ASSERT_TRUE(s.phrases());
                 EXPECT_EQ(s.phrases()->genre, (std::vector<std::string>{"Drama"}));
             }},
        Case{"ImagesEmpty", R"({"images":[]})",
             [](const Show& s) {
                 // A sent but empty array stays a present, empty list. By contrast, the next row
                 // loses the entire list because one of its two images has no type.
                 ASSERT_TRUE(s.images());
                 EXPECT_TRUE(s.images()->empty());
             }},
        Case{"ImageWithoutType", R"({"images":[{"type":"hero"},{"url":"u"}]})",
             [](const Show& s) { EXPECT_EQ(s.images(), std::nullopt); }},
        Case{"TagsWithANumber", R"({"tags":["a",2]})", [](const Show& s) { EXPECT_TRUE(s.tags().empty()); }},
        Case{"ParticipantsRead", R"({"participants":[{"title":"Cast","list":"A"},{}]})",
             [](const Show& s) { EXPECT_EQ(s.participants().size(), 2u); }},
        Case{"PlainTexts",
             R"({"slug":"a-show","title":"T","kickerTitle":"K","shortSynopsis":"S","displayTitle":"D",
                 "description":"De","broadcastInfo":"B","shareUrl":"U","classification":"M","unavailableMessage":"N",
                 "displayDurationAccessible":"one hour","channel":"c","channelTitle":"C"})",
             [](const Show& s) {
                 // The texts checked here all differ, even if only by case as with "c" and "C", so
                 // two swapped keys would show up.
                 EXPECT_EQ(s.slug(), "a-show");
                 EXPECT_EQ(s.kickerTitle(), "K");
                 EXPECT_EQ(s.shortSynopsis(), "S");
                 EXPECT_EQ(s.displayTitle(), "D");
                 EXPECT_EQ(s.description(), "De");
                 EXPECT_EQ(s.broadcastInfo(), "B");
                 EXPECT_EQ(s.shareUrl(), "U");
                 EXPECT_EQ(s.classification(), "M");
                 EXPECT_EQ(s.unavailableMessage(), "N");
                 EXPECT_EQ(s.displayDurationAccessible(), "one hour");
                 EXPECT_EQ(s.channel(), "c");
                 EXPECT_EQ(s.channelTitle(), "C");
             }}),
    showstest::CaseName{});

// One row for a show that must be refused because of its entity.
struct EntityCase {
    const char* name;
    const char* json;
    // The entity text the error must report, character for character as it stands in the JSON.
    const char* entity;
};
// Gtest finds this by argument-dependent lookup, so it has to stay in the namespace of EntityCase.
// Without it gtest would print the raw bytes of the struct, which here are pointers, in place of
// the row's name.
void PrintTo(const EntityCase& c, std::ostream* os) {
    *os << c.name;
}

// Kept apart from ShowRead because these rows must fail, whereas runReadCase asserts success.
class ShowEntityMismatch : public testing::TestWithParam<EntityCase> {};

// Decodes directly in order to inspect the error: first its concrete type, then the text it
// carries, and last the general view of it through message, domain and code.
TEST_P(ShowEntityMismatch, CarriesTheTextAsSent) {
    auto r = platform::json::decode<Show>(std::string_view(GetParam().json));
    ASSERT_FALSE(r);
    // Gives a pointer to the concrete error, or null if the read failed for some other reason. The
    // assert below then prints what the error was and stops before the pointer is used.
    const auto* e = r.error().as<Show::DecodingError>();
    ASSERT_NE(e, nullptr) << r.error().localizedDescription();
    EXPECT_EQ(e->entity(), GetParam().entity);
    // The expected message is built from the row's own text, so nothing may be trimmed or
    // lower-cased on the way: for " show" it must end in found " show", with the space inside the
    // quotes.
    EXPECT_EQ(r.error().localizedDescription(),
              std::string("Show expects a \"show\" entity type, but found \"") + GetParam().entity + "\"");
    // Domain and code are the same for each row; only the entity text varies.
    EXPECT_EQ(r.error().domain(), "VelkRestKitTovix.Show.DecodingError");
    EXPECT_EQ(r.error().code(), 0);
}

// The whole text must match apart from case: a plural or a leading space is enough to fail. Empty
// text is still text, so it is compared and refused, unlike the null in EntityNullNotCompared. The
// last row puts "_entity" after valid show keys, so the check cannot depend on key order.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowEntityMismatch,
    testing::Values(
        EntityCase{"Video", R"({"_entity":"video"})", "video"},
        EntityCase{"VideoCapitalised", R"({"_entity":"Video"})", "Video"},
        EntityCase{"Plural", R"({"_entity":"shows"})", "shows"},
        EntityCase{"LeadingSpace", R"({"_entity":" show"})", " show"},
        EntityCase{"Empty", R"({"_entity":""})", ""},
        // Nothing else of a perfect show saves it.
        EntityCase{
            "VideoWithShowKeys",
            R"({"id":1,"slug":"s","title":"T","_links":{"self":{"href":"/show/s"}},"_entity":"video"})",
            "video"}),
    [](const testing::TestParamInfo<EntityCase>& info) { return std::string(info.param.name); });

// Builds the error straight from its factory, without a decode, so the wording is tested on its
// own.
TEST(ShowEntityMismatchText, FixedPartIsFortySixCharacters) {
    const std::string text = Show::DecodingError::entityMismatch("video").localizedDescription();
    EXPECT_EQ(text, "Show expects a \"show\" entity type, but found \"video\"");
    // 46 characters up to and including the opening quote, 5 for "video" and 1 for the closing
    // quote, 52 in all. A change in the fixed wording that alters its length fails here.
    EXPECT_EQ(text.size(), 46u + 5u + 1u);
}

// Being an object is the one demand Show makes on the JSON apart from the entity. Arrays, text,
// numbers and null fail at the top, so the coding path is empty.
TEST(ShowNotAnObject, FailsWithTheDecoderError) {
    for (const char* json : {"[]", R"("show")", "3", "null"}) {
        auto e = showstest::failure<Show>(json);
        // Guards the arrow below. The JSON is streamed into the message because all four inputs
        // share one test, and it names the one that failed.
        ASSERT_TRUE(e) << json;
        EXPECT_TRUE(e->codingPath().empty()) << json;
    }
}

// An A–Z index holds thousands of shows: a copy shares the embedded records instead of copying them.
TEST(ShowCopy, SharesItsEmbeddedVideoAndSeries) {
    auto r = platform::json::decode<Show>(std::string_view(
        R"({"_embedded":{"selectedSeries":{"id":"1","_links":{}},"highlightVideo":{"id":"H1","_links":{}}}})"));
    ASSERT_TRUE(r);
    // Has to be a copy and not a reference: with a reference the address checks below would hold
    // trivially. The result r stays alive, so both shows exist at the same time and equal
    // addresses can only mean a shared record.
    const Show copy = r.value();
    ASSERT_TRUE(copy.highlightVideo() && copy.selectedSeries());
    // Compares addresses, not contents, because a deep copy would have equal contents too and
    // would pass a comparison by value.
    EXPECT_EQ(&*copy.highlightVideo(), &*r.value().highlightVideo());
    EXPECT_EQ(&*copy.selectedSeries(), &*r.value().selectedSeries());
    // The shared record is also usable through the copy, not merely at the same address.
    EXPECT_EQ(copy.selectedSeries()->seriesId(), "1");

    // A show can also be built from Fields without any JSON. Here one record is set to nullopt and
    // the other left at its default; both must come out as absent and not as a present but empty
    // record.
    Show::Fields without;
    without.highlightVideo = std::nullopt;
    EXPECT_FALSE(Show(without).highlightVideo());
    EXPECT_FALSE(Show(without).selectedSeries());
}

// Reads a complete page, where the rows above try one key or a few at a time. It shows that the
// parts also read together.
TEST(ShowFixture, ReadsAWholeProgrammePage) {
    const std::string text = showstest::fixture("shows-show.json");
    // The text is held in a named variable because the string_view does not own the characters;
    // they have to stay alive while decode reads them.
    auto r = platform::json::decode<Show>(std::string_view(text));
    ASSERT_TRUE(r) << r.error().localizedDescription();
    // A reference into r, so r must outlive it; no copy is made.
    const Show& s = r.value();
    EXPECT_EQ(s.showId(), 1001u);
    EXPECT_EQ(s.slug(), "harbour-lights");
    EXPECT_EQ(s.theme(), Theme::light);
    // Asserted because the next line goes through it to reach the episodes, two levels down: show,
    // selected series, episode list.
    ASSERT_TRUE(s.selectedSeries());
    EXPECT_EQ(s.selectedSeries()->episodes().size(), 2u);
    ASSERT_EQ(s.seriesList().size(), 2u);
    EXPECT_EQ(s.seriesList()[1].seriesId(), "2");
    EXPECT_EQ(s.videoExtras().size(), 1u);
    ASSERT_TRUE(s.highlightVideo());
    EXPECT_EQ(s.highlightVideo()->houseNumber(), "HL101");
    // The alert id is text even when it looks like a number; a JSON number would give nullopt, as
    // AlertIdNumber shows.
    EXPECT_EQ(s.alertId(), "7");
    // Only checks that the date was understood; the exact value is the business of
    // UpdatedWallClock.
    EXPECT_TRUE(s.updated());
}

} // namespace
