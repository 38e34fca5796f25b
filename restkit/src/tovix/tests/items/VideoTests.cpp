// The video record: its three failures, its lenient members, its dates and its item face.
#include <functional>

#include <gtest/gtest.h>

#include "restkit/src/tovix/Status/Status.hpp"
#include "restkit/src/tovix/Trailer/Trailer.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "restkit/src/tovix/tests/items/ItemsTestSupport.hpp"

namespace {

using namespace restkit;
using itemstest::error;
using itemstest::fault;
using itemstest::fixture;
using itemstest::read;
using Text = std::optional<std::string>;
using U64 = std::optional<std::uint64_t>;

// A video object with the given top-level members and "_links" members.
std::string video(const std::string& members, const std::string& links = "") {
    // Adds the comma after the members only when there are some, so both forms are valid JSON:
    // video("") gives {"_entity":"video","_links":{}}. The links object is written even when
    // empty, because a video without it does not decode.
    return R"({"_entity":"video",)" + members + (members.empty() ? "" : ",") + R"("_links":{)" + links + "}}";
}

// For tests that expect success and want a plain value. GoogleTest's ASSERT macros need a function
// returning void, so a decoding error is recorded with ADD_FAILURE and an empty video is returned;
// the test is marked as failed but carries on, and its later checks may fail too.
Video readVideo(const std::string& json) {
    auto r = platform::json::decode<Video>(std::string_view(json));
    if (!r) {
        ADD_FAILURE() << json << ": " << r.error().localizedDescription();
        return Video(Video::Fields{});
    }
    // The local result is not used again, so the video is moved out of it instead of copied.
    return std::move(r.value());
}

// Every row must fail, so the expected text is a plain string and not an optional.
struct FailCase {
    const char* name;
    std::string json;
    std::string fault;
};
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoFailure : public testing::TestWithParam<FailCase> {};

// The three ways are a root that is not an object, an "_entity" text that is not "video", and a
// "_links" that is missing, null or not an object. Everything else in the record falls back to a
// default.
TEST_P(VideoFailure, FailsInExactlyThreeWays) {
    EXPECT_EQ(fault<Video>(GetParam().json), GetParam().fault);
}

// Faults with the prefix "other: " come from the record's own error type, the rest from the JSON
// decoder. The message repeats the entity as it was sent, so "SHOW" is not lowered and " video"
// keeps its space. TextLinks has no "_entity" at all and still gets as far as the links check.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoFailure,
    testing::Values(FailCase{"NotAnObject", "[]", "typeMismatch at "},
                    FailCase{"Text", R"("video")", "typeMismatch at "},
                    FailCase{"NoLinks", R"({"_entity":"video","id":"a"})", "keyNotFound at _links"},
                    FailCase{"NullLinks", R"({"_entity":"video","_links":null})", "valueNotFound at _links"},
                    FailCase{"ListLinks", R"({"_entity":"video","_links":[]})", "typeMismatch at _links"},
                    FailCase{"TextLinks", R"({"_links":"x"})", "typeMismatch at _links"},
                    FailCase{"ShowEntity", R"({"_entity":"show","_links":{}})",
                             R"(other: Video expects a "video" entity type, but found "show")"},
                    FailCase{"UpperShowEntity", R"({"_entity":"SHOW","_links":{}})",
                             R"(other: Video expects a "video" entity type, but found "SHOW")"},
                    FailCase{"EmptyEntity", R"({"_entity":"","_links":{}})",
                             R"(other: Video expects a "video" entity type, but found "")"},
                    FailCase{"PaddedEntity", R"({"_entity":" video","_links":{}})",
                             R"(other: Video expects a "video" entity type, but found " video")"},
                    // The entity is checked first.
                    FailCase{"EntityBeforeLinks", R"({"_entity":"series"})",
                             R"(other: Video expects a "video" entity type, but found "series")"}),
    [](const testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST(VideoEntity, PassesInAnyLetterCaseAndWithoutAText) {
    // Only a text can be a mismatch: a number, null or a list under "_entity" passes just as a
    // missing key does. Letter case is ignored, but the padded text in the table above shows that
    // spaces are not.
    for (const char* entity : {R"("video")", R"("Video")", R"("VIDEO")", R"("vIdEo")", "5", "null", "[]"})
        EXPECT_TRUE(read<Video>(std::string(R"({"_entity":)") + entity + R"(,"_links":{}})")) << entity;
    EXPECT_TRUE(read<Video>(R"({"_links":{}})"));
}

TEST(VideoEntity, MismatchIsTheRecordsOwnError) {
    // Uses error() in place of fault() because the test needs the error object and not just its
    // text.
    const auto e = error<Video>(R"({"_entity":"Show","_links":{}})");
    ASSERT_TRUE(e);
    // Recovers the concrete error type from the general one; the result is null if the error is of
    // another type, hence the ASSERT before it is used.
    const auto* mismatch = e->as<Video::DecodingError>();
    ASSERT_NE(mismatch, nullptr);
    EXPECT_EQ(mismatch->entity(), "Show");
    EXPECT_EQ(mismatch->code(), 0);
    EXPECT_EQ(mismatch->domain(), "VelkRestKitTovix.Video.DecodingError");
    const std::string description = mismatch->localizedDescription();
    // The fixed part of the message, including the opening quote before the entity, is 48
    // characters long. What follows must be the entity as sent and the closing quote.
    EXPECT_EQ(description.substr(0, 48), R"(Video expects a "video" entity type, but found ")");
    EXPECT_EQ(description.substr(48), "Show\"");
}

// The smallest video that decodes. It pins the default of every kind of member, which matters
// because a caller sees the same values when the service sends something unusable.
TEST(VideoRead, MinimalObjectTakesEveryDefault) {
    const Video v = readVideo(R"({"_entity":"video","_links":{}})");
    const auto& f = v.fields();
    // Holds addresses of the fields, so the loop looks at the record itself without copying the
    // texts. A new optional text in Fields has to be added by hand; nothing here detects that it
    // is missing.
    for (const Text* t : {&f.videoId,
                          &f.thumbnail,
                          &f.portraitThumbnail,
                          &f.portraitTitledThumbnail,
                          &f.character1Thumbnail,
                          &f.character2Thumbnail,
                          &f.episodePortraitThumbnail,
                          &f.squareOneThumbnail,
                          &f.squareTwoThumbnail,
                          &f.channel,
                          &f.channelTitle,
                          &f.title,
                          &f.kickerTitle,
                          &f.shortSynopsis,
                          &f.showTitle,
                          &f.seriesTitle,
                          &f.highlightTitle,
                          &f.displayTitle,
                          &f.displaySubtitle,
                          &f.format,
                          &f.displayDuration,
                          &f.displayDurationAccessible,
                          &f.classification,
                          &f.classificationAdvice,
                          &f.videoDescription,
                          &f.availability,
                          &f.houseNumber,
                          &f.playableMessage,
                          &f.shareUrl,
                          &f.unavailableMessage,
                          &f.selfHref,
                          &f.deeplinkHref,
                          &f.showHref,
                          &f.seriesId,
                          &f.seriesHref,
                          &f.nextEpisodeHref,
                          &f.nextEpisodeTitle,
                          &f.nextEpisodeSeriesTitle})
        EXPECT_EQ(*t, std::nullopt);
    EXPECT_FALSE(f.pubDate);
    EXPECT_FALSE(f.expireDate);
    EXPECT_FALSE(f.subtype);
    EXPECT_FALSE(f.duration);
    EXPECT_FALSE(f.nextVideoCuePoint);
    EXPECT_FALSE(f.doneCuePoint);
    EXPECT_FALSE(f.showId);
    // From here on the flags are plain booleans, so the record cannot tell "not sent" from "sent
    // as false".
    EXPECT_FALSE(f.captionsAvailable);
    EXPECT_FALSE(f.captionsOnAkamai);
    EXPECT_FALSE(f.playable);
    EXPECT_FALSE(f.audioDescriptionAvailable);
    // These lists are not optional either: an absent list and an empty one look alike to the
    // caller.
    EXPECT_TRUE(f.relatedLinks.empty());
    EXPECT_TRUE(f.participants.empty());
    EXPECT_TRUE(f.tags.empty());
    EXPECT_TRUE(f.categoryLinks.empty());
    EXPECT_TRUE(f.variationLinks.empty());
    // Images and playlist, in contrast, are optional lists, so an absent one stays distinct from
    // one that was sent empty.
    EXPECT_FALSE(f.images);
    EXPECT_FALSE(f.playlist);
    EXPECT_FALSE(f.status);
    EXPECT_FALSE(f.analytics);
    EXPECT_FALSE(f.trailerInfo);
    // The one nested record that exists even when nothing was sent. Its members are assembled from
    // other parts of the video, and here all of them are absent.
    ASSERT_TRUE(f.playableVideo);
    EXPECT_FALSE(f.playableVideo->id);
    EXPECT_FALSE(f.playableVideo->href);
    EXPECT_FALSE(f.playableVideo->playTitle);
}

// Reads a full record from the fixture and checks it through the accessors, where the previous
// test looked at the fields directly. The expected texts must be kept in step with
// items-video.json.
TEST(VideoRead, FixtureFillsEveryField) {
    const Video v = readVideo(fixture("items-video.json"));
    EXPECT_EQ(v.videoId(), "ZX0101A001S00");
    EXPECT_EQ(v.thumbnail(), "https://img.test/zx0101.jpg");
    EXPECT_EQ(v.portraitThumbnail(), "https://img.test/p.jpg");
    EXPECT_EQ(v.portraitTitledThumbnail(), "https://img.test/pt.jpg");
    EXPECT_EQ(v.character1Thumbnail(), "https://img.test/c1.jpg");
    EXPECT_EQ(v.character2Thumbnail(), "https://img.test/c2.jpg");
    EXPECT_EQ(v.episodePortraitThumbnail(), "https://img.test/ep.jpg");
    EXPECT_EQ(v.squareOneThumbnail(), "https://img.test/s1.jpg");
    EXPECT_EQ(v.squareTwoThumbnail(), "https://img.test/s2.jpg");
    // Checks presence alone: the instant depends on the time zone of the device, which this test
    // does not set. Exact values are covered by the VideoDates tests.
    EXPECT_TRUE(v.pubDate());
    EXPECT_TRUE(v.expireDate());
    EXPECT_EQ(v.channel(), "kids");
    EXPECT_EQ(v.channelTitle(), "Kids Channel");
    EXPECT_EQ(v.subtype(), TovixSubtype::episode);
    EXPECT_EQ(v.title(), "The Lighthouse");
    EXPECT_EQ(v.kickerTitle(), "Series 1 Episode 1");
    EXPECT_EQ(v.shortSynopsis(), "A storm comes in.");
    EXPECT_EQ(v.showTitle(), "Harbour Days");
    EXPECT_EQ(v.seriesTitle(), "Series 1");
    EXPECT_EQ(v.highlightTitle(), "Watch the first episode");
    EXPECT_EQ(v.displayTitle(), "Harbour Days");
    EXPECT_EQ(v.displaySubtitle(), "Series 1 Episode 1 The Lighthouse");
    EXPECT_EQ(v.format(), "Drama");
    EXPECT_EQ(v.duration(), 1800u);
    EXPECT_EQ(v.displayDuration(), "30m");
    EXPECT_EQ(v.displayDurationAccessible(), "30 minutes");
    ASSERT_TRUE(v.status());
    EXPECT_EQ(v.status()->title, "New");
    EXPECT_EQ(v.classification(), "PG");
    EXPECT_EQ(v.classificationAdvice(), "Mild themes");
    EXPECT_EQ(v.videoDescription(), "The keeper's daughter finds a message in a bottle.");
    EXPECT_TRUE(v.captionsAvailable());
    EXPECT_TRUE(v.captionsOnAkamai());
    EXPECT_EQ(v.availability(), "Available for 365 days");
    EXPECT_EQ(v.houseNumber(), "ZX0101A001S00");
    EXPECT_TRUE(v.playable());
    EXPECT_EQ(v.playableMessage(), "Play now");
    // The size is asserted before the first element is touched, since indexing past the end of a
    // vector is undefined. The other lists below follow the same pattern.
    ASSERT_EQ(v.relatedLinks().size(), 1u);
    EXPECT_EQ(v.relatedLinks()[0].href, "/video/ZX0101R001S00");
    EXPECT_EQ(v.relatedLinks()[0].tags, std::vector<std::string>{"extra"});
    ASSERT_EQ(v.participants().size(), 2u);
    EXPECT_EQ(v.participants()[0].list, "A. Actor, B. Actor");
    EXPECT_EQ(v.participants()[1].title, "Director");
    // The second participant has a title but no list, and it is kept: both members of a
    // participant are optional.
    EXPECT_EQ(v.participants()[1].list, std::nullopt);
    ASSERT_TRUE(v.analytics());
    EXPECT_EQ(v.analytics()->oztamPublisherId, "pub-1");
    EXPECT_EQ(v.analytics()->oztamMediaDuration, 1800u);
    EXPECT_EQ(v.analytics()->dataLayerdSeriesName, "Harbour Days");
    EXPECT_EQ(v.nextVideoCuePoint(), 1750u);
    EXPECT_EQ(v.doneCuePoint(), 1790u);
    EXPECT_EQ(v.shareUrl(), "https://tovix.test/video/ZX0101A001S00");
    EXPECT_EQ(v.unavailableMessage(), "Not available in your region");
    EXPECT_EQ(v.selfHref(), "/video/ZX0101A001S00");
    EXPECT_EQ(v.deeplinkHref(), "/show/harbour-days/series/1/video/ZX0101A001S00");
    ASSERT_TRUE(v.trailerInfo());
    EXPECT_EQ(v.trailerInfo()->id, "T1");
    EXPECT_EQ(v.trailerInfo()->href, "/video/ZX0101T001S00");
    // The show id is a number while the series id below is a text, so the two are not
    // interchangeable even though both name a catalogue entry.
    EXPECT_EQ(v.showId(), 1234u);
    EXPECT_EQ(v.showHref(), "/show/harbour-days");
    EXPECT_EQ(v.seriesId(), "5678");
    EXPECT_EQ(v.seriesHref(), "/series/5678");
    EXPECT_EQ(v.nextEpisodeHref(), "/video/ZX0101A002S00");
    EXPECT_EQ(v.nextEpisodeTitle(), "The Gale");
    EXPECT_EQ(v.nextEpisodeSeriesTitle(), "Series 1");
    ASSERT_EQ(v.categoryLinks().size(), 1u);
    EXPECT_EQ(v.categoryLinks()[0].title, "Drama");
    ASSERT_EQ(v.variationLinks().size(), 1u);
    EXPECT_EQ(v.variationLinks()[0].id, "ad");
    EXPECT_EQ(v.tags(), (std::vector<std::string>{"drama", "family"}));
    ASSERT_TRUE(v.playableVideo());
    // Id and href repeat the video's own id and its self link; the play title is the part that
    // comes from elsewhere, the "highlightVideo" link.
    EXPECT_EQ(v.playableVideo()->id, "ZX0101A001S00");
    EXPECT_EQ(v.playableVideo()->href, "/video/ZX0101A001S00");
    EXPECT_EQ(v.playableVideo()->playTitle, "Play episode 1");
    ASSERT_TRUE(v.images());
    ASSERT_EQ(v.images()->size(), 1u);
    EXPECT_EQ((*v.images())[0].width, 1920);
    EXPECT_TRUE(v.audioDescriptionAvailable());
    ASSERT_TRUE(v.playlist());
    // Three items are expected in the order sent, and the indexes below rely on that: a rating, an
    // item titled "Coming soon", then the one with captions.
    ASSERT_EQ(v.playlist()->size(), 3u);
    const auto& items = *v.playlist();
    EXPECT_EQ(items[0].type, PlaylistItem::ItemType::rating);
    EXPECT_EQ(items[0].warning, "PG: mild themes");
    EXPECT_EQ(items[1].title, "Coming soon");
    EXPECT_EQ(items[2].captionsSrcVtt, "https://cdn.test/zx0101.vtt");
    EXPECT_TRUE(items[2].streams.hls.protected_);
    // Asks "hls" for its best address and "hls-latest", on the next line, for its lowest, so both
    // directions of the walk run on a decoded record.
    EXPECT_EQ(items[2].streams.hls.url(true), "https://cdn.test/720.m3u8");
    EXPECT_EQ(items[2].streams.hlsV4->url(false), "https://cdn.test/1080.m3u8");
    // Taken from the deep link checked above: cut at each slash, "/show/harbour-days/series/..."
    // gives "", "show" and "harbour-days", and the third piece is the slug.
    EXPECT_EQ(v.derivedShowSlug(), "harbour-days");
}

// Carries its own check as a function, because the rows look at different fields and have no
// common set of expected values.
struct FieldCase {
    const char* name;
    std::string json;
    std::function<void(const Video&)> check;
};
void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoFields : public testing::TestWithParam<FieldCase> {};

// readVideo already records a failure if the JSON does not decode, so every row also asserts that
// the damaged member did not fail the video. An ASSERT inside a check leaves only that function,
// which is enough as nothing follows it here.
TEST_P(VideoFields, UnusableMembersTakeTheirDefaults) {
    const Video v = readVideo(GetParam().json);
    GetParam().check(v);
}

// Rows are grouped by kind of member. A row passes its members as the first argument of video()
// and its links as the second; the two end up at different levels, so a link entry placed in the
// first argument would not be found.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoFields,
    testing::Values(
        // The kind of item: exact, case-sensitive.
        FieldCase{"TypeEpisode", video(R"("type":"episode")"),
                  [](const Video& v) { EXPECT_EQ(v.subtype(), TovixSubtype::episode); }},
        FieldCase{"TypeCapitalised", video(R"("type":"Episode")"),
                  [](const Video& v) { EXPECT_FALSE(v.subtype()); }},
        FieldCase{"TypeUnknown", video(R"("type":"clip")"),
                  [](const Video& v) { EXPECT_FALSE(v.subtype()); }},
        FieldCase{"TypeNumber", video(R"("type":3)"), [](const Video& v) { EXPECT_FALSE(v.subtype()); }},
        // Whole seconds only.
        FieldCase{"Duration", video(R"("duration":1800)"),
                  [](const Video& v) { EXPECT_EQ(v.duration(), 1800u); }},
        FieldCase{"DurationText", video(R"("duration":"1800")"),
                  [](const Video& v) { EXPECT_FALSE(v.duration()); }},
        FieldCase{"DurationNegative", video(R"("duration":-5)"),
                  [](const Video& v) { EXPECT_FALSE(v.duration()); }},
        FieldCase{"DurationFraction", video(R"("duration":12.5)"),
                  [](const Video& v) { EXPECT_FALSE(v.duration()); }},
        // Flags are JSON true only.
        FieldCase{"CaptionsTrue", video(R"("captions":true)"),
                  [](const Video& v) { EXPECT_TRUE(v.captionsAvailable()); }},
        FieldCase{"CaptionsText", video(R"("captions":"true")"),
                  [](const Video& v) { EXPECT_FALSE(v.captionsAvailable()); }},
        FieldCase{"PlayableOne", video(R"("playable":1,"captionsOnAkamai":"yes")"),
                  [](const Video& v) {
                      // Covers two near-misses in one row: neither the number 1 nor the text "yes"
                      // counts as true.
                      EXPECT_FALSE(v.playable());
                      EXPECT_FALSE(v.captionsOnAkamai());
                  }},
        // Keys spelled as the service spells them, not as the fields are named.
        FieldCase{"NextCuepointLowerP", video(R"("nextVideoCuepoint":1750)"),
                  [](const Video& v) { EXPECT_EQ(v.nextVideoCuePoint(), 1750u); }},
        FieldCase{"NextCuePointUpperPIgnored", video(R"("nextVideoCuePoint":1750,"donecuepoint":5)"),
                  [](const Video& v) {
                      // Keys are matched with their letter case. The next-video key has a small p
                      // in "Cuepoint" and the done key a capital P in "CuePoint", so the sent
                      // "nextVideoCuePoint" and "donecuepoint" both miss.
                      EXPECT_FALSE(v.nextVideoCuePoint());
                      EXPECT_FALSE(v.doneCuePoint());
                  }},
        FieldCase{"DoneCuePoint", video(R"("doneCuePoint":1790)"),
                  [](const Video& v) { EXPECT_EQ(v.doneCuePoint(), 1790u); }},
        FieldCase{"AudioDescriptionsKey", video(R"("audioDescriptionsEnabled":true)"),
                  [](const Video& v) { EXPECT_TRUE(v.audioDescriptionAvailable()); }},
        FieldCase{"AudioDescriptionFieldNameIgnored", video(R"("audioDescriptionAvailable":true)"),
                  [](const Video& v) { EXPECT_FALSE(v.audioDescriptionAvailable()); }},
        FieldCase{"DescriptionKey", video(R"("description":"d","videoDescription":"x")"),
                  [](const Video& v) { EXPECT_EQ(v.videoDescription(), "d"); }},
        // Texts are kept exactly.
        FieldCase{"EmptyAndPaddedTexts", video(R"("title":"","houseNumber":" AB1 ")"),
                  [](const Video& v) {
                      // An empty text is a value and stays distinct from an absent one; spaces
                      // around a text are kept.
                      EXPECT_EQ(v.title(), "");
                      EXPECT_EQ(v.houseNumber(), " AB1 ");
                  }},
        FieldCase{"MistypedTexts", video(R"("title":5,"id":{},"shareUrl":[],"houseNumber":null)"),
                  [](const Video& v) {
                      // Tries a number, an object, a list and null, one on each key. All four
                      // fields are absent and the video still reads.
                      EXPECT_FALSE(v.title());
                      EXPECT_FALSE(v.videoId());
                      EXPECT_FALSE(v.shareUrl());
                      EXPECT_FALSE(v.houseNumber());
                  }},
        // Nested records that fail are absent.
        FieldCase{"StatusWithoutTheme", video(R"("status":{"title":"Live"})"),
                  [](const Video& v) { EXPECT_FALSE(v.status()); }},
        FieldCase{"StatusNull", video(R"("status":null)"), [](const Video& v) { EXPECT_FALSE(v.status()); }},
        FieldCase{"StatusLive", video(R"("status":{"title":"Live","theme":"live"})"),
                  [](const Video& v) {
                      ASSERT_TRUE(v.status());
                      EXPECT_EQ(v.status()->theme, StatusTheme::live);
                  }},
        FieldCase{"AnalyticsEmpty", video(R"("analytics":{})"),
                  [](const Video& v) {
                      // An empty object is a readable analytics record, so the member is present
                      // with no values in it, unlike a text or null, which leave it absent.
                      ASSERT_TRUE(v.analytics());
                      EXPECT_FALSE(v.analytics()->oztamPublisherId);
                  }},
        FieldCase{"AnalyticsText", video(R"("analytics":"x","title":"t")"),
                  [](const Video& v) {
                      // The title is sent next to the unusable analytics to show that the damage
                      // does not spread to other members.
                      EXPECT_FALSE(v.analytics());
                      EXPECT_EQ(v.title(), "t");
                  }},
        FieldCase{"AnalyticsNull", video(R"("analytics":null)"),
                  [](const Video& v) { EXPECT_FALSE(v.analytics()); }},
        // Thumbnails.
        FieldCase{"PortraitOnly", video(R"("thumbnails":{"portrait":"p"})"),
                  [](const Video& v) {
                      // One key of the block is filled. The others are absent on their own, and
                      // the plain thumbnail is not filled from the portrait one.
                      EXPECT_EQ(v.portraitThumbnail(), "p");
                      EXPECT_FALSE(v.portraitTitledThumbnail());
                      EXPECT_FALSE(v.squareTwoThumbnail());
                      EXPECT_FALSE(v.thumbnail());
                  }},
        FieldCase{"ThumbnailsText", video(R"("thumbnails":"p","thumbnail":"t")"),
                  [](const Video& v) {
                      // The plain thumbnail has its own top-level key, "thumbnail", so it survives
                      // when the "thumbnails" block is unusable.
                      EXPECT_FALSE(v.portraitThumbnail());
                      EXPECT_FALSE(v.character1Thumbnail());
                      EXPECT_EQ(v.thumbnail(), "t");
                  }},
        // Lists are read whole.
        FieldCase{"RelatedLinkWithoutHref", video(R"("relatedLinks":[{"href":"/a"},{"title":"b"}])"),
                  [](const Video& v) { EXPECT_TRUE(v.relatedLinks().empty()); }},
        FieldCase{"ParticipantsGood", video(R"("participants":[{"title":"Cast","list":"A, B"}])"),
                  [](const Video& v) {
                      ASSERT_EQ(v.participants().size(), 1u);
                      EXPECT_EQ(v.participants()[0].title, "Cast");
                      EXPECT_EQ(v.participants()[0].list, "A, B");
                  }},
        FieldCase{"ParticipantsNumberTitle", video(R"("participants":[{"title":"Cast"},{"title":3}])"),
                  [](const Video& v) { EXPECT_TRUE(v.participants().empty()); }},
        FieldCase{"ParticipantsEmptyObject", video(R"("participants":[{}])"),
                  [](const Video& v) {
                      // An empty object is still a participant, as neither member is required. The
                      // row before it differs because a title of the wrong kind fails its element
                      // and with it the whole list.
                      ASSERT_EQ(v.participants().size(), 1u);
                      EXPECT_FALSE(v.participants()[0].title);
                      EXPECT_FALSE(v.participants()[0].list);
                  }},
        FieldCase{"ParticipantsNotObjects", video(R"("participants":["Cast"])"),
                  [](const Video& v) { EXPECT_TRUE(v.participants().empty()); }},
        FieldCase{"TagsWithNumber", video(R"("tags":["a",1])"),
                  [](const Video& v) { EXPECT_TRUE(v.tags().empty()); }},
        FieldCase{"ImageWithoutType", video(R"("images":[{"type":"wide"},{"url":"u"}])"),
                  [](const Video& v) { EXPECT_FALSE(v.images()); }},
        FieldCase{"ImagesEmptyList", video(R"("images":[])"),
                  [](const Video& v) {
                      // Being sent as an empty list is different from being dropped:
                      // ImageWithoutType above loses the whole list because one element fails, and
                      // the member is absent.
                      ASSERT_TRUE(v.images());
                      EXPECT_TRUE(v.images()->empty());
                  }},
        // The playlist.
        FieldCase{"EmbeddedWithoutPlaylist", video(R"("_embedded":{})"),
                  [](const Video& v) { EXPECT_FALSE(v.playlist()); }},
        FieldCase{"EmbeddedText", video(R"("_embedded":"x")"),
                  [](const Video& v) { EXPECT_FALSE(v.playlist()); }},
        FieldCase{
            "PlaylistMiddleItemBad",
            video(R"("_embedded":{"playlist":[{"type":"program","streams":{"hls":{}}},)"
                  R"({"type":"advert","streams":{"hls":{}}},{"type":"trailer","streams":{"hls":{}}}]})"),
            [](const Video& v) { EXPECT_FALSE(v.playlist()); }},
        FieldCase{"PlaylistEmpty", video(R"("_embedded":{"playlist":[]})"),
                  [](const Video& v) {
                      // As with images, an empty playlist is present. PlaylistMiddleItemBad shows
                      // the other outcome: the unknown type "advert" in the second item discards
                      // the two good ones around it.
                      ASSERT_TRUE(v.playlist());
                      EXPECT_TRUE(v.playlist()->empty());
                  }},
        // The links block: each entry on its own.
        FieldCase{"ShowIdNumber", video("", R"("show":{"id":123,"href":"/show/x"})"),
                  [](const Video& v) {
                      // The number is read and the href beside it is taken from the same entry.
                      EXPECT_EQ(v.showId(), 123u);
                      EXPECT_EQ(v.showHref(), "/show/x");
                  }},
        FieldCase{"ShowIdText", video("", R"("show":{"id":"123","href":"/show/x"})"),
                  [](const Video& v) {
                      // A text is not converted to a number, so "123" gives no id; the href in the
                      // same entry is still read.
                      EXPECT_FALSE(v.showId());
                      EXPECT_EQ(v.showHref(), "/show/x");
                  }},
        FieldCase{"SeriesIdText", video("", R"("series":{"id":"456","href":"/series/456"})"),
                  [](const Video& v) {
                      // The series id is the mirror image of the show id: here the text is kept,
                      // and SeriesIdNumber loses the number 456.
                      EXPECT_EQ(v.seriesId(), "456");
                      EXPECT_EQ(v.seriesHref(), "/series/456");
                  }},
        FieldCase{"SeriesIdNumber", video("", R"("series":{"id":456})"),
                  [](const Video& v) { EXPECT_FALSE(v.seriesId()); }},
        FieldCase{"LinkEntriesNotObjects",
                  video("", R"("self":"x","deeplink":[],"show":1,"nextEpisode":"n")"),
                  [](const Video& v) {
                      // Each entry is sent as something other than an object, in several wrong
                      // kinds. None of them fails the links block, which itself only has to be an
                      // object.
                      EXPECT_FALSE(v.selfHref());
                      EXPECT_FALSE(v.deeplinkHref());
                      EXPECT_FALSE(v.showHref());
                      EXPECT_FALSE(v.nextEpisodeHref());
                  }},
        FieldCase{"NextEpisode", video("", R"("nextEpisode":{"href":"/v/2","title":"Two","seriesTitle":5})"),
                  [](const Video& v) {
                      // The bad series title is dropped alone; the other two texts of the entry
                      // are still read.
                      EXPECT_EQ(v.nextEpisodeHref(), "/v/2");
                      EXPECT_EQ(v.nextEpisodeTitle(), "Two");
                      EXPECT_FALSE(v.nextEpisodeSeriesTitle());
                  }},
        FieldCase{"TrailerNumberId", video("", R"("trailer":{"id":5,"href":"/v/t"})"),
                  [](const Video& v) { EXPECT_FALSE(v.trailerInfo()); }},
        FieldCase{"TrailerEmpty", video("", R"("trailer":{})"),
                  [](const Video& v) {
                      // An empty trailer object reads because both of its members are optional.
                      // TrailerNumberId differs: a mistyped id fails the trailer, and the video is
                      // left without one.
                      ASSERT_TRUE(v.trailerInfo());
                      EXPECT_FALSE(v.trailerInfo()->id);
                      EXPECT_FALSE(v.trailerInfo()->href);
                  }},
        FieldCase{"CategoryWithoutHref",
                  video("", R"("categories":[{"title":"Drama"}],"variations":[{"href":"/v"}])"),
                  [](const Video& v) {
                      // A category needs an href, so its list is dropped as a whole, while the
                      // variations in the same block are read independently.
                      EXPECT_TRUE(v.categoryLinks().empty());
                      EXPECT_EQ(v.variationLinks().size(), 1u);
                  }},
        FieldCase{"PlayableVideoTakesOnlyThePlayTitle",
                  video(R"("id":"A")",
                        R"("self":{"href":"B"},"highlightVideo":{"id":"X","href":"Y","playTitle":"C"})"),
                  [](const Video& v) {
                      // The id comes from the video's "id" and the href from its "self" link. The
                      // "X" and "Y" sent inside "highlightVideo" must not appear; just its play
                      // title is used.
                      ASSERT_TRUE(v.playableVideo());
                      EXPECT_EQ(v.playableVideo()->id, "A");
                      EXPECT_EQ(v.playableVideo()->href, "B");
                      EXPECT_EQ(v.playableVideo()->playTitle, "C");
                  }},
        FieldCase{"HighlightVideoText", video(R"("id":"A")", R"("highlightVideo":"x")"),
                  [](const Video& v) {
                      // With an unusable "highlightVideo" the record is still built from the
                      // video's own id, without a play title.
                      ASSERT_TRUE(v.playableVideo());
                      EXPECT_EQ(v.playableVideo()->id, "A");
                      EXPECT_FALSE(v.playableVideo()->playTitle);
                  }}),
    [](const testing::TestParamInfo<FieldCase>& info) { return std::string(info.param.name); });

// Catalogue time stamps are wall-clock times of the device's zone, read the same way
// whatever the device's language and calendar.
struct DateCase {
    const char* name;
    // Locale identifier put in force for the read; after the "@" it may name a calendar, as in
    // "ja_JP@calendar=japanese".
    const char* locale;
    const char* zone;
    const char* text;
    // Expected instant in seconds since 1970 UTC, or empty when the text must not be accepted as a
    // date.
    std::optional<double> secondsSince1970;
};
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoDates : public testing::TestWithParam<DateCase> {};

// Sends one text as both dates, so the publication and expiry dates are held to the same rules.
TEST_P(VideoDates, ReadInTheDevicesZoneWithTheGregorianCalendar) {
    const auto& c = GetParam();
    // Declared before the video is read, so that the locale and zone are already in force during
    // decoding, and kept until the end of the test.
    itemstest::DeviceFactsScope device(c.locale, c.zone);
    const Video v =
        readVideo(video(std::string(R"("pubDate":")") + c.text + R"(","expireDate":")" + c.text + "\""));
    // Compares presence first. Once both dates agree with the row, the dereferences inside the
    // condition below are valid.
    ASSERT_EQ(v.pubDate().has_value(), c.secondsSince1970.has_value());
    ASSERT_EQ(v.expireDate().has_value(), c.secondsSince1970.has_value());
    if (c.secondsSince1970) {
        // Exact equality is fine for these doubles: the values are whole seconds, far below the
        // size at which a double stops holding every integer.
        EXPECT_EQ(v.pubDate()->timeIntervalSince1970(), *c.secondsSince1970);
        EXPECT_EQ(v.expireDate()->timeIntervalSince1970(), *c.secondsSince1970);
    }
}

// The same wall-clock text in Sydney and London gives instants 32400 seconds, or nine hours,
// apart, which shows that the zone is applied. BuddhistCalendar must equal the Sydney row: taken
// as a Buddhist year, 2023 would fall in 1480 of the common era. TwelveHourLocale makes sure that
// hour 13 is still read where clocks usually show twelve hours. The rejected texts include one
// with a single trailing space and one with month 13, so neither leftover characters nor
// out-of-range parts are tolerated.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoDates,
    testing::Values(
        // 2023-05-01 19:30 in Sydney (UTC+10) is 09:30 UTC, in London (UTC+1 in May) 18:30 UTC.
        DateCase{"Sydney", "en_AU", "Australia/Sydney", "2023-05-01 19:30:00", 1682933400},
        DateCase{"London", "en_GB", "Europe/London", "2023-05-01 19:30:00", 1682965800},
        DateCase{"Utc", "en_US", "UTC", "2024-05-01 23:59:59", 1714607999},
        // A device on another calendar or with other digits still reads the service's dates.
        DateCase{"BuddhistCalendar", "th_TH@calendar=buddhist", "Australia/Sydney", "2023-05-01 19:30:00",
                 1682933400},
        DateCase{"JapaneseCalendar", "ja_JP@calendar=japanese", "UTC", "2024-05-01 23:59:59", 1714607999},
        DateCase{"ArabicDigits", "ar_EG", "UTC", "2024-05-01 23:59:59", 1714607999},
        DateCase{"TwelveHourLocale", "en_US", "UTC", "2024-05-01 13:00:00", 1714568400},
        // Anything but the exact pattern is no date.
        DateCase{"Iso8601", "en_AU", "UTC", "2023-05-01T19:30:00Z", {}},
        DateCase{"Empty", "en_AU", "UTC", "", {}}, DateCase{"DateOnly", "en_AU", "UTC", "2023-05-01", {}},
        DateCase{"Month13", "en_AU", "UTC", "2023-13-01 10:00:00", {}},
        DateCase{"TrailingSpace", "en_AU", "UTC", "2023-05-01 19:30:00 ", {}}),
    [](const testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

// The number is the right instant for the Sydney row above, but a date has to be sent as text. The
// result does not depend on the device, so no locale or zone is set.
TEST(VideoDates, MistypedDateIsAbsent) {
    const Video v = readVideo(video(R"("pubDate":1682933400,"expireDate":null)"));
    EXPECT_FALSE(v.pubDate());
    EXPECT_FALSE(v.expireDate());
}

// The item face, read through a reference to it.
struct SlugCase {
    const char* name;
    // Members of the "_links" object, without its braces; an empty text gives an empty block.
    std::string links;
    Text slug;
};
void PrintTo(const SlugCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoShowSlug : public testing::TestWithParam<SlugCase> {};

// Asks for the slug through the base reference and through the video itself, and both must agree.
// The separate slug() stays empty even when a show slug can be derived.
TEST_P(VideoShowSlug, ComesFromTheDeepLinkOnly) {
    const Video v = readVideo(video("", GetParam().links));
    const CollectionItem& item = v;
    EXPECT_EQ(item.derivedShowSlug(), GetParam().slug);
    EXPECT_EQ(v.derivedShowSlug(), GetParam().slug);
    EXPECT_EQ(item.slug(), std::nullopt);
}

// The slug is the third piece of the deep link when cut at each slash. "/show/some-name/series/1"
// starts with a slash, so its pieces are "", "show", "some-name". Without that slash everything
// moves up by one: "show/some-name/video/ZX0101" gives "video", and "show/some-name" has two
// pieces and gives nothing. In "/show//x" the third piece exists but is empty, so the result is an
// empty text and not an absent one.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoShowSlug,
    testing::Values(
        SlugCase{"Deeplink", R"("deeplink":{"href":"/show/some-name/series/1/video/ZX0101"})", "some-name"},
        SlugCase{"TwoPieces", R"("deeplink":{"href":"show/some-name"})", {}},
        SlugCase{"RelativeThirdPiece", R"("deeplink":{"href":"show/some-name/video/ZX0101"})", "video"},
        SlugCase{"EmptyPiece", R"("deeplink":{"href":"/show//x"})", ""}, SlugCase{"NoDeeplink", "", {}},
        SlugCase{"ShowLinkNotConsulted",
                 R"("show":{"href":"/show/other-name"},"self":{"href":"/show/self-name/x"})",
                 {}}),
    [](const testing::TestParamInfo<SlugCase>& info) { return std::string(info.param.name); });

// Every call goes through a reference to CollectionItem, the way generic code sees a video. An
// accessor that merely hid the face's version instead of overriding it would answer correctly on
// Video but give the default here.
TEST(VideoFace, AnswersFromTheRecordAndKeepsTheFaceDefaultsElsewhere) {
    const Video v = readVideo(fixture("items-video.json"));
    const CollectionItem& item = v;
    // Fields the face leaves at its own defaults, even with "description" in the JSON.
    EXPECT_EQ(item.description(), std::nullopt);
    // These members have no counterpart in the video record, so the answer must be the face's own
    // empty one and not a value borrowed from a similar field.
    EXPECT_EQ(item.updated(), std::nullopt);
    EXPECT_EQ(item.episodeCount(), std::nullopt);
    EXPECT_EQ(item.slug(), std::nullopt);
    EXPECT_EQ(item.broadcastInfo(), std::nullopt);
    // Fields the video answers itself, where the face has a default too.
    EXPECT_EQ(item.subtype(), TovixSubtype::episode);
    // The optional is asserted before its title is read on the next line.
    ASSERT_TRUE(item.status());
    EXPECT_EQ(item.status()->title, "New");
    EXPECT_TRUE(item.captionsAvailable());
    EXPECT_EQ(item.classification(), "PG");
    EXPECT_EQ(item.images()->size(), 1u);
    EXPECT_EQ(item.displaySubtitle(), "Series 1 Episode 1 The Lighthouse");
    EXPECT_EQ(item.seriesTitle(), "Series 1");
    EXPECT_EQ(item.houseNumber(), "ZX0101A001S00");
    EXPECT_EQ(item.duration(), 1800u);
    EXPECT_EQ(item.displayDuration(), "30m");
    EXPECT_EQ(item.displayDurationAccessible(), "30 minutes");
    EXPECT_EQ(item.availability(), "Available for 365 days");
    EXPECT_EQ(item.portraitThumbnail(), "https://img.test/p.jpg");
    EXPECT_EQ(item.portraitTitledThumbnail(), "https://img.test/pt.jpg");
    EXPECT_EQ(item.episodePortraitThumbnail(), "https://img.test/ep.jpg");
    EXPECT_EQ(item.character1Thumbnail(), "https://img.test/c1.jpg");
    EXPECT_EQ(item.character2Thumbnail(), "https://img.test/c2.jpg");
    EXPECT_EQ(item.squareOneThumbnail(), "https://img.test/s1.jpg");
    EXPECT_EQ(item.squareTwoThumbnail(), "https://img.test/s2.jpg");
    EXPECT_EQ(item.categoryLinks().size(), 1u);
    // And those without a default.
    EXPECT_EQ(item.selfHref(), "/video/ZX0101A001S00");
    EXPECT_EQ(item.deeplinkHref(), "/show/harbour-days/series/1/video/ZX0101A001S00");
    EXPECT_EQ(item.trailerInfo()->id, "T1");
    EXPECT_EQ(item.title(), "The Lighthouse");
    EXPECT_EQ(item.displayTitle(), "Harbour Days");
    EXPECT_EQ(item.thumbnail(), "https://img.test/zx0101.jpg");
    EXPECT_EQ(item.showTitle(), "Harbour Days");
    // Read as a number through the face too, matching the type of the show link's id.
    EXPECT_EQ(item.showId(), 1234u);
    EXPECT_EQ(item.playableVideo()->playTitle, "Play episode 1");
    EXPECT_EQ(item.kickerTitle(), "Series 1 Episode 1");
    EXPECT_EQ(item.shortSynopsis(), "A storm comes in.");
    EXPECT_EQ(item.tags().size(), 2u);
    EXPECT_EQ(item.showHref(), "/show/harbour-days");
    EXPECT_EQ(item.channel(), "kids");
    EXPECT_EQ(item.channelTitle(), "Kids Channel");
    EXPECT_EQ(item.derivedShowSlug(), "harbour-days");
    // Applies the slug rule to an address given by the caller instead of the stored deep link:
    // "/show/x/y" is cut into "", "show", "x" and "y", and the third piece is returned.
    EXPECT_EQ(item.showSlug(std::string("/show/x/y")), "x");
}

// The counterpart of the full fixture: with nothing sent, the answers through the face must match
// the defaults of the record, including the playable video that exists without an id.
TEST(VideoFace, DefaultsOfAMinimalVideo) {
    const Video v = readVideo(video(""));
    const CollectionItem& item = v;
    EXPECT_FALSE(item.captionsAvailable());
    EXPECT_TRUE(item.categoryLinks().empty());
    EXPECT_FALSE(item.images());
    EXPECT_FALSE(item.status());
    ASSERT_TRUE(item.playableVideo());
    EXPECT_FALSE(item.playableVideo()->id);
}

TEST(VideoFace, HeldByTheFaceAndRecognisedAsAVideo) {
    // Stores the video behind a pointer to its base, as a mixed list of items would. The object
    // made is a whole Video, so nothing is cut off by the conversion to the base.
    std::shared_ptr<const CollectionItem> item = std::make_shared<Video>(readVideo(video(R"("id":"v1")")));
    // The cast yields null when the item is of another class, which is how a holder of mixed items
    // can recognise a video. The raw pointer does not own the object and is valid only while the
    // shared pointer lives.
    const auto* asVideo = dynamic_cast<const Video*>(item.get());
    ASSERT_NE(asVideo, nullptr);
    EXPECT_EQ(asVideo->videoId(), "v1");
}

// Builds a video without JSON, so none of the decoder's rules apply: no defaults are worked out
// and no member is derived from another.
TEST(VideoRecord, BuiltFromItsFieldsStoresThemUnchanged) {
    Video::Fields f;
    f.videoId = "x";
    // Set to an empty text on purpose, to show that the constructor does not turn it into an
    // absent value.
    f.houseNumber = "";
    f.playable = true;
    // Builds the nested record in place from its id, href and play title, all absent. When a video
    // is built this way the caller has to supply it, as nothing else here fills it in.
    f.playableVideo.emplace(std::nullopt, std::nullopt, std::nullopt);
    const Video v(f);
    EXPECT_EQ(v.videoId(), "x");
    EXPECT_EQ(v.houseNumber(), "");
    EXPECT_TRUE(v.playable());
    EXPECT_FALSE(v.playlist());
}

} // namespace
