// The media description of small videos read by the catalogue reader: fallbacks, exact
// texts, the environment and the playback routes, checked on the fields and on the
// dictionary the core posts.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "analytics/src/Core/MediaAnalyticEmitter.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "platform/json/Decoder.hpp"
#include "src/shared/Core/AnalyticsEventContext/MediaEventInfo.hpp"
#include "src/shared/Protocols/tests/ScreenAnalyticsSupport.hpp"

namespace {

using namespace tovix;
using analytics::CastType;
using analytics::StreamType;
using Item = analytics::Event::playbackTypeItem;
using PlayBackRoute = analytics::MediaEventContext::PlayBackRoute;
using Route = analytics::MediaEventContextProtocol::MediaPlaybackRoute;

// Both arguments are JSON member text without a trailing comma; the comma after members is added
// only when there are some, so video("", "") decodes {"_entity":"video","id":"ZX1","_links":{}}.
// The default link supplies the show id 1234 that the program id check below relies on.
restkit::Video video(const std::string& members, const std::string& links = R"("show":{"id":1234})") {
    const std::string json = R"({"_entity":"video","id":"ZX1",)" + members + (members.empty() ? "" : ",") +
                             R"("_links":{)" + links + "}}";
    auto r = platform::json::decode<restkit::Video>(std::string_view(json));
    // An ASSERT macro needs a function that returns void, so this records the failure together
    // with the JSON text that caused it.
    EXPECT_TRUE(r) << json;
    return std::move(r.value());
}

// A video with a data-layer block holding the given members.
restkit::Video withDataLayer(const std::string& dataLayer, const std::string& oztam = "",
                             const std::string& more = "") {
    // Both analytics blocks are written even when empty, unlike a plain video() with no analytics
    // at all. The text in more lands beside seriesTitle on the video itself, not inside analytics.
    // Captions are true here, which gives the caption rows a value to override or fall back to.
    return video(R"("seriesTitle":"Series 1","captions":true,)" + more + (more.empty() ? "" : ",") +
                 R"("analytics":{"oztam":{)" + oztam + R"(},"dataLayer":{)" + dataLayer + "}}");
}

// The player's arguments.
struct Player {
    // Rows set these members with designated initialisers, which C++ accepts only in declaration
    // order: currentTime has to come before triggeredByAutoplay, and adTrack before adEnabled.
    std::optional<double> currentTime = std::nullopt;
    CastType castType = CastType::false_;
    bool isLiveStream = false;
    bool captionsEnabled = true;
    bool triggeredByAutoplay = false;
    std::optional<bool> adTrack = false;
    std::optional<bool> adEnabled = false;
};

class MediaEventInfoTest : public ::testing::Test {
protected:
    // The account outlives a single test and the consent test changes it, so it is put back to its
    // fixed state before each one. Production is the starting config, which a test may swap before
    // it calls build.
    void SetUp() override {
        *screentest::sharedAccount() = subprofiletest::FixedAccount{};
        config = production;
    }
    // The title, the feature item type and the duration of 1800 are the same for each video built
    // here; what varies comes from Player. The config pointer is read at the call, so another
    // environment must be assigned beforehand.
    MediaEventInfo build(const restkit::Video& v, const Player& p = {}) {
        return MediaEventInfo(v, *config, "The Lighthouse", Item::feature, p.currentTime, 1800, p.castType,
                              std::nullopt, p.isLiveStream, p.captionsEnabled, p.triggeredByAutoplay,
                              p.adTrack, p.adEnabled);
    }
    // Static, so the two configurations are made once and shared by the tests, which choose
    // between them through the config pointer.
    static inline std::shared_ptr<VelkConfig> production = screentest::config(std::nullopt);
    static inline std::shared_ptr<VelkConfig> development = screentest::config("test");
    std::shared_ptr<VelkConfig> config;
};

// Shows which fields fall back to the video, its show link, the arguments or the config when there
// is no analytics block, and which stay without a value.
TEST_F(MediaEventInfoTest, VideoWithoutAnalyticsBlock) {
    const auto info = build(video(R"("seriesTitle":"Series 1","captions":true)"));
    const auto& f = info.fields;
    // A missing current time is reported as 0, not left out.
    EXPECT_EQ(f.elapsedSeconds, 0);
    EXPECT_EQ(f.streamType, StreamType::vod);
    EXPECT_EQ(f.contentType->asPredefined(), analytics::PredefinedContentType::video);
    EXPECT_EQ(f.programName, "Series 1");
    // The show's numeric id from the default link, turned into text.
    EXPECT_EQ(f.programId, "1234");
    EXPECT_EQ(f.episodeName, "The Lighthouse");
    EXPECT_EQ(f.languauge, "en-AU");
    EXPECT_EQ(f.documentURL, production->analyticsBaseUri + "/player");
    EXPECT_EQ(f.captionAvailable, true);
    // Displayed captions need both conditions: the video has captions and the player has them
    // enabled.
    EXPECT_EQ(f.captionDisplayed, true);
    EXPECT_EQ(f.audioDescriptionAvailable, "false");
    // These fields find no source in this video. They must hold no value at all; an empty text
    // would fail here, because the test is whether a value is set.
    for (const auto* absent :
         {&f.contentId, &f.largeContentTitle, &f.documentURI, &f.seriesName, &f.seriesId, &f.episodeId,
          &f.classification, &f.category, &f.contentHref, &f.channel, &f.prerollTitle})
        EXPECT_FALSE(*absent);
    EXPECT_FALSE(f.connectionType);
    EXPECT_EQ(f.mediaType, analytics::MediaType::Video);
    EXPECT_EQ(f.contentSource, analytics::ContentSource::tovix);
    EXPECT_EQ(f.screenType, "Show");
    EXPECT_EQ(f.trigger, "manual");
    EXPECT_EQ(f.mediaPlaybackRoute, Route::known(PlayBackRoute::none));
    EXPECT_EQ(f.appEnvironment, "production");
}

// One edge case: the video and player arguments to build from, and a check that asserts only the
// fields the case is about.
struct Row {
    const char* name;
    restkit::Video video;
    Player player;
    std::function<void(const MediaEventInfo::Fields&)> check;
};
// GoogleTest finds this function through Row's namespace, so the two must stay together; a failure
// then prints the case name instead of the object's bytes.
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.name;
}

// WithParamInterface is added to the existing fixture because TestWithParam would bring in a
// second Test base.
class MediaEventInfoRows : public MediaEventInfoTest, public ::testing::WithParamInterface<Row> {};

TEST_P(MediaEventInfoRows, Fields) {
    // The built value is a temporary that lasts until the whole statement ends, so the check may
    // use the reference it receives but must not keep it.
    GetParam().check(build(GetParam().video, GetParam().player).fields);
}

// Runs while the tests are being registered, before SetUp, so a row must not depend on the account
// or config that SetUp puts in place.
std::vector<Row> rows() {
    using F = MediaEventInfo::Fields;
    // The first four rows fix the stream type rule: the exact text "live" gives live even when the
    // player says not live, "Live" and "" give vod even when isLiveStream is true, and a missing
    // text lets the flag decide.
    return {
        {"LiveWordWinsOverNotLive",
         withDataLayer(R"("d_streamType":"live")"),
         {.isLiveStream = false},
         [](const F& f) { EXPECT_EQ(f.streamType, StreamType::live); }},
        {"CapitalLiveWordIsVod",
         withDataLayer(R"("d_streamType":"Live")"),
         {.isLiveStream = true},
         [](const F& f) { EXPECT_EQ(f.streamType, StreamType::vod); }},
        {"EmptyStreamTypeIsVod",
         withDataLayer(R"("d_streamType":"")"),
         {.isLiveStream = true},
         [](const F& f) { EXPECT_EQ(f.streamType, StreamType::vod); }},
        {"NoStreamTypeFollowsLiveFlag",
         withDataLayer(""),
         {.isLiveStream = true},
         [](const F& f) { EXPECT_EQ(f.streamType, StreamType::live); }},
        {"CaptionFalseOverridesVideo",
         withDataLayer(R"("d_captionsAvailable":"false")"),
         {},
         [](const F& f) {
             // The data layer's "false" beats the video's own captions of true. The next row shows
             // that "FALSE" is not recognised, so the video's value stands.
             EXPECT_EQ(f.captionAvailable, false);
             EXPECT_EQ(f.captionDisplayed, false);
         }},
        {"CaptionOtherCaseFallsBackToVideo",
         withDataLayer(R"("d_captionsAvailable":"FALSE")"),
         {},
         [](const F& f) { EXPECT_EQ(f.captionAvailable, true); }},
        {"CaptionTrueOverVideoWithout",
         video(R"("analytics":{"dataLayer":{"d_captionsAvailable":"true"}})"),
         {},
         [](const F& f) { EXPECT_EQ(f.captionAvailable, true); }},
        {"CaptionsEnabledNotAvailable",
         video(""),
         {.captionsEnabled = true},
         [](const F& f) {
             // This video has no captions member and no data layer, which counts as not available,
             // so enabling captions in the player displays nothing.
             EXPECT_EQ(f.captionAvailable, false);
             EXPECT_EQ(f.captionDisplayed, false);
         }},
        {"CaptionsAvailableNotEnabled",
         withDataLayer(""),
         {.captionsEnabled = false},
         [](const F& f) {
             // The opposite half of the rule: the video has captions, but the player has them off.
             EXPECT_EQ(f.captionsEnabled, false);
             EXPECT_EQ(f.captionDisplayed, false);
         }},
        {"ExactContentType",
         withDataLayer(R"("d_contentType":"videoepisode")"),
         {},
         [](const F& f) {
             // The all-lower-case text matches a predefined type exactly; the next row changes
             // only the capitals.
             EXPECT_EQ(f.contentType->asPredefined(), analytics::PredefinedContentType::videoEpisode);
         }},
        {"CapitalContentTypeIsCustom",
         withDataLayer(R"("d_contentType":"VideoEpisode")"),
         {},
         [](const F& f) {
             // Matching is case-sensitive, and a text that matches nothing is kept letter for
             // letter as a custom type instead of becoming the default video type.
             EXPECT_FALSE(f.contentType->isPredefined());
             EXPECT_EQ(f.contentType->value(), "VideoEpisode");
         }},
        {"EmptyProgramIdStaysEmpty",
         withDataLayer(R"("d_program_id":"")"),
         {},
         [](const F& f) { EXPECT_EQ(f.programId, ""); }},
        {"NoProgramIdShowIdInDecimal",
         video(R"("seriesTitle":"S")", R"("show":{"id":7})"),
         {},
         [](const F& f) { EXPECT_EQ(f.programId, "7"); }},
        {"NoProgramIdNoShowId",
         video(R"("seriesTitle":"S")", ""),
         {},
         [](const F& f) { EXPECT_FALSE(f.programId); }},
        {"NoSeriesTitleNoProgramName", video("", ""), {}, [](const F& f) { EXPECT_FALSE(f.programName); }},
        {"ClassificationAndSeriesIdFromAudienceBlock",
         withDataLayer("", R"("classification":"PG","seriesId":"oz-s1")"),
         {},
         [](const F& f) {
             // The data layer is present but empty, so both values come from the oztam block.
             EXPECT_EQ(f.classification, "PG");
             EXPECT_EQ(f.seriesId, "oz-s1");
         }},
        {"DataLayerWinsOverAudienceBlock",
         withDataLayer(R"("d_classification":"M","d_series_id":"dl-s1")",
                       R"("classification":"PG","seriesId":"oz-s1","url":"https://x.test/v")"),
         {},
         [](const F& f) {
             // Precedence is decided field by field: "M" and "dl-s1" replace "PG" and "oz-s1",
             // while the address still comes from the oztam block because the data layer gives
             // none.
             EXPECT_EQ(f.classification, "M");
             EXPECT_EQ(f.seriesId, "dl-s1");
             EXPECT_EQ(f.contentHref, "https://x.test/v");
         }},
        {"EmptyTextsStopTheirFallbacks",
         withDataLayer(R"("d_program_name":"","d_episode_name":"","d_canonicalUrl":"","d_language":"")"),
         {},
         [](const F& f) {
             // An empty text counts as present, so only a missing member starts a fallback. Here
             // "Series 1", "The Lighthouse", the player address and "en-AU" would otherwise have
             // filled these four fields.
             EXPECT_EQ(f.programName, "");
             EXPECT_EQ(f.episodeName, "");
             EXPECT_EQ(f.documentURL, "");
             EXPECT_EQ(f.languauge, "");
         }},
        {"PassThroughUnchanged",
         withDataLayer(R"("d_id":" id ","d_uri":"show/x","d_title_title":"T","d_series_name":"SN",)"
                       R"("d_episode_id":"E","d_categories":"drama,kids","d_language":"en-GB",)"
                       R"("d_contentSource":"zinnet")"),
         {},
         [](const F& f) {
             // The surrounding spaces must survive, so ids are not trimmed.
             EXPECT_EQ(f.contentId, " id ");
             EXPECT_EQ(f.documentURI, "show/x");
             EXPECT_EQ(f.largeContentTitle, "T");
             EXPECT_EQ(f.seriesName, "SN");
             EXPECT_EQ(f.episodeId, "E");
             // The list stays one text with its comma; it is not split.
             EXPECT_EQ(f.category, "drama,kids");
             EXPECT_EQ(f.languauge, "en-GB");
             // The data layer says "zinnet" here, yet the source is still tovix: d_contentSource
             // does not change this field.
             EXPECT_EQ(f.contentSource, analytics::ContentSource::tovix);
         }},
        {"AudioDescriptionTagIsEnAD",
         withDataLayer("", "", R"("audioDescriptionsEnabled":true)"),
         {.adTrack = true, .adEnabled = true},
         [](const F& f) {
             // Availability comes from the video's audioDescriptionsEnabled, while the two flags
             // below come from the player's adTrack and adEnabled.
             EXPECT_EQ(f.audioDescriptionAvailable, "true, en-AD");
             EXPECT_EQ(f.audioDescriptionTrackEnabled, true);
             EXPECT_EQ(f.audioDescriptionEnabled, true);
         }},
        {"AutoplayTriggerAndPosition",
         withDataLayer(""),
         {.currentTime = 61.5, .triggeredByAutoplay = true},
         [](const F& f) {
             EXPECT_EQ(f.trigger, "autoplay");
             // The half second is kept; the position is not rounded to whole seconds.
             EXPECT_EQ(f.elapsedSeconds, 61.5);
             EXPECT_EQ(f.mediaDuration, 1800);
         }},
        {"LiveChannelStillShow",
         video(R"("analytics":{"dataLayer":{"d_streamType":"live"}})"),
         {.isLiveStream = true},
         [](const F& f) {
             // A live stream does not change the screen type or source, and channel, connection
             // type and preroll title remain unset.
             EXPECT_EQ(f.screenType, "Show");
             EXPECT_EQ(f.contentSource, analytics::ContentSource::tovix);
             EXPECT_FALSE(f.channel);
             EXPECT_FALSE(f.connectionType);
             EXPECT_FALSE(f.prerollTitle);
         }},
    };
}

// The generated test names come from Row::name, so each name must be unique in the list and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EdgeCases, MediaEventInfoRows, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return std::string(info.param.name); });

// One cast type with the route it must map to and the exact text that route reports.
struct RouteCase {
    const char* name;
    CastType cast;
    PlayBackRoute route;
    const char* routeName;
};
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}
class MediaEventInfoRoutes : public MediaEventInfoTest, public ::testing::WithParamInterface<RouteCase> {};

// The name is checked as well as the route because its spelling is what is reported: chromecast
// gives "ChromeCast" with a capital C, and playing on the device gives "Mainscreen", not "none".
TEST_P(MediaEventInfoRoutes, EveryCastTypeIsAKnownRoute) {
    const auto info = build(video(""), {.castType = GetParam().cast});
    // Stops the test when there is no route, because the last check dereferences it.
    ASSERT_TRUE(info.fields.mediaPlaybackRoute);
    EXPECT_EQ(info.fields.mediaPlaybackRoute, Route::known(GetParam().route));
    EXPECT_EQ(info.fields.mediaPlaybackRoute->name(), GetParam().routeName);
}

INSTANTIATE_TEST_SUITE_P(
    Casts, MediaEventInfoRoutes,
    ::testing::Values(RouteCase{"OnDevice", CastType::false_, PlayBackRoute::none, "Mainscreen"},
                      RouteCase{"Airplay", CastType::airplay, PlayBackRoute::airplay, "Airplay"},
                      RouteCase{"Chromecast", CastType::chromecast, PlayBackRoute::chromeCast, "ChromeCast"},
                      RouteCase{"Carplay", CastType::carplay, PlayBackRoute::carPlay, "Carplay"}),
    [](const auto& info) { return std::string(info.param.name); });

// Uses the constructor that takes a ready route where build passes a cast type. The unknown route
// "Speaker" has no cast type in the table above, and must come through without being mapped.
TEST_F(MediaEventInfoTest, RouteInitialiserKeepsTheRouteGiven) {
    const auto info =
        MediaEventInfo(video(""), *config, "T", Item::trailer, 3.0, 60, Route::unknown("Speaker"),
                       std::nullopt, false, false, false, std::nullopt, std::nullopt);
    EXPECT_EQ(info.fields.mediaPlaybackRoute, Route::unknown("Speaker"));
    EXPECT_EQ(info.fields.playlistType, Item::trailer);
    EXPECT_FALSE(info.fields.audioDescriptionTrackEnabled);
}

TEST_F(MediaEventInfoTest, DevelopmentEnvironmentIsNonProduction) {
    // Must come after SetUp, which selects production, and before build, which reads the pointer.
    config = development;
    EXPECT_EQ(build(video("")).fields.appEnvironment, "non production");
}

// Consent is captured when the value is built, and a copy is independent of its source. The steps
// depend on their order: build first, then withdraw consent, then copy, change and post.
TEST_F(MediaEventInfoTest, ConsentReadAtConstructionAndCopiesChangeAlone) {
    const auto info = build(withDataLayer(R"("d_id":"ZX1")"));
    // Changes the shared account after info was built, so a value read later than construction
    // would show up in the consent checks below.
    screentest::sharedAccount()->consent = false;
    auto copy = info;
    copy.fields.prerollTitle = "Preroll";
    copy.fields.elapsedSeconds = 30;
    // Setting the title on the copy must leave the original without one.
    EXPECT_FALSE(info.fields.prerollTitle);
    EXPECT_EQ(analytics::UserConsent::consentStatus(info.fields.userConsent),
              analytics::ConsentStatus::authenticated);

    // An empty subclass is enough, since emitMediaEvent is used as inherited.
    struct Emitter : analytics::MediaAnalyticEmitter {};
    // Set up before the emit, because the posted event is read back from it.
    analytics::events_test::PostedEvents posted;
    Emitter().emitMediaEvent(analytics::Event::media::progress, copy, std::nullopt);
    const auto p = posted.single();
    EXPECT_EQ(p.name, "Media.Progress");
    // This title was set only on the copy, so its presence shows that the posted dictionary is
    // made from the fields as they stand at the emit.
    EXPECT_EQ(analytics::contextString(p.context, "PrerollTitle"), "Preroll");
    EXPECT_EQ(analytics::contextString(p.context, "Id"), "ZX1");
    EXPECT_EQ(analytics::contextString(p.context, "Language"), "en-AU");
    // Consent was already off when the event was posted, so authenticated here shows that emitting
    // uses the captured consent and does not read the account again.
    EXPECT_EQ(analytics::contextValue<analytics::ConsentStatus>(p.context, "consented"),
              analytics::ConsentStatus::authenticated);
}

} // namespace
