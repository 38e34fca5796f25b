// The player view model's analytics answers: the quality-of-service context, the media
// analytics pair (its entries, their types, the adding operations), the kinds items report
// as, and the audio-description preference event.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analytics/src/Core/ConnectionType.hpp"
#include "analytics/src/Core/StreamType.hpp"
#include "src/ios/Application/Core/VelkReachability.hpp"
#include "src/ios/Screens/Player/VelkPlayerViewModel.hpp"
#include "src/ios/Screens/Player/tests/PlayerTestSupport.hpp"
#include "src/shared/Core/AnalyticsEventContext/MediaEventInfo.hpp"
#include "src/shared/Subprofiles/SubprofilesManager.hpp"

namespace player_analytics_tests {
namespace {

using namespace tovix;
using namespace playertest;
using analytics::Event;
using ItemType = restkit::PlaylistItem::ItemType;
using Route = analytics::MediaEventContext::MediaPlaybackRoute;
using PlayBackRoute = analytics::MediaEventContext::PlayBackRoute;

const std::string kCdn = "https://cdn.test/hls";

// Two groups in the nested form the catalogue sends. A braced list whose members are all pairs
// starting with a string becomes a JSON object, so each inner list here reads as keys and values.
// The two groups hold different names for the series: "Bluey" under oztam reaches the showName
// entry, while "Bluey Series 3" under dataLayer is the season of an on-demand video.
Json analyticsBlock() {
    return Json{{"oztam",
                 {{"url", "https://www.tovix.test/video/ZW1"},
                  {"episodeId", "ZW1001A001S00"},
                  {"seriesName", "Bluey"},
                  {"channel", "Velk Kids"},
                  {"seriesId", "ZW1001A"},
                  {"classification", "G"}}},
                {"dataLayer", {{"d_series_name", "Bluey Series 3"}, {"d_videoType", "episode"}}}};
}

// A plain on-demand video: the spec's defaults plus one programme at every level. makeVideo()
// writes the extra keys after houseNumber, duration and type, so a key repeated in extra replaces
// the default value.
VideoSpec episode(Json extra = Json::object()) {
    VideoSpec spec;
    spec.extra = std::move(extra);
    spec.playlist = std::vector<Json>{item("program", ladder(kCdn + "/main"))};
    return spec;
}
// Without a value, makeVideo() leaves the duration key out of the JSON altogether, so the video
// has no duration rather than a duration of zero.
VideoSpec live(Json extra = Json::object()) {
    VideoSpec spec;
    spec.subtype = "livestream";
    spec.duration = std::nullopt;
    spec.extra = std::move(extra);
    spec.playlist = std::vector<Json>{item("livestream", ladder(kCdn + "/live"))};
    return spec;
}

// Base of the suites that need a view model. A test sets the store, reachability or remote values,
// builds a video through make(), asks for a context through context() and looks into its two
// halves: the dictionary default_ directly, and the typed half through info().
class PlayerAnalyticsTest : public playertest::RemoteValuesFixture {
protected:
    // The base must run first, because it creates the velkConfig that make() hands to the view
    // model. Reachability is one object shared by the whole process, so it is put back to "no
    // WiFi" before each test; otherwise the test that turns WiFi on would change the connection
    // type seen by whichever test runs next.
    void SetUp() override {
        RemoteValuesFixture::SetUp();
        VelkReachability::shared()->setIsUsingWiFi(false);
    }
    // The view model gets the fixture's own store, so a test can change a setting after creation
    // and see the new answer. The user manager is cleared, which keeps these tests away from any
    // user-data service.
    std::shared_ptr<VelkPlayerViewModel> make(VideoSpec spec, std::int64_t start = 0) {
        auto vm = VelkPlayerViewModel::create(makeVideo(spec), start, "tok", velkConfig);
        vm->localStorage = store;
        vm->userManager = nullptr;
        return vm;
    }
    // The typed half of a pair, as a reference into the object the pair owns, so the pair must
    // outlive the result. If the pointer is null or holds another type, the cast gives null, the
    // test is marked as failed, and a static empty record is returned so that the caller's
    // remaining checks can run without reading through null.
    static const MediaEventInfo& info(const VelkMediaAnalyticsContext& pair) {
        auto* typed = dynamic_cast<const MediaEventInfo*>(pair.velkAnalyticsContext.get());
        EXPECT_NE(typed, nullptr);
        static const MediaEventInfo empty(MediaEventInfo::Fields{});
        return typed ? *typed : empty;
    }
    // Shorthand for the common request: a feature, a total time of 1800.5 and no referrer. Tests
    // about the kind, the total or the referrer call analyticsContext() themselves.
    VelkMediaAnalyticsContext context(VelkPlayerViewModel& vm, std::optional<double> time = std::nullopt,
                                      analytics::CastType cast = analytics::CastType::false_) {
        return vm.analyticsContext(Event::playbackTypeItem::feature, time, 1800.5, cast, std::nullopt);
    }
    // Initialised when the fixture is constructed, which is before SetUp() runs. gtest builds a
    // new fixture for each test, so storage() is asked again each time.
    std::shared_ptr<VelkLocalStorage> store = storage();
};

// ---- quality-of-service context

struct QosCase {
    // Becomes the last part of the test's name through the generator passed to
    // INSTANTIATE_TEST_SUITE_P, so it has to be unique within its table and consist of characters
    // that are valid in an identifier.
    const char* name;
    VideoSpec spec;
    bool captions;
    std::string title;
    std::optional<std::string> season;
    std::string subtitle;
    std::optional<std::string> contentType;
};
// gtest finds this by argument-dependent lookup when it prints a parameter, so it must stay in the
// namespace of QosCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const QosCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam() to a fixture that already is a gtest test. TestWithParam
// would bring in a second Test base and make the class ambiguous.
class QualityOfServiceContext : public PlayerAnalyticsTest, public ::testing::WithParamInterface<QosCase> {};

// gtest calls this while registering the suite, before a fixture exists, so the cases hold plain
// specs and the test body builds the video and its view model.
std::vector<QosCase> qosCases() {
    VideoSpec titled = episode(
        Json{{"displayTitle", "Bluey"}, {"displaySubtitle", "Flat Pack"}, {"analytics", analyticsBlock()}});
    VideoSpec titleOnly = episode(Json{{"displayTitle", "Bluey"}});
    VideoSpec noTitles = episode();
    // With d_series_name missing, the season falls back to d_videoType, here "episode". The titled
    // case has both keys and answers "Bluey Series 3", which shows the order of the two.
    VideoSpec noSeriesName = episode(
        Json{{"analytics", Json{{"dataLayer", {{"d_videoType", "episode"}}}}}});
    // The analytics block still names "Bluey Series 3", so the expected "Velk News" proves that a
    // live stream takes its season from seriesTitle even when the block offers one.
    VideoSpec liveStream = live(Json{{"seriesTitle", "Velk News"}, {"analytics", analyticsBlock()}});
    VideoSpec withPreroll = episode();
    // Playback starts at 0, so the preroll is among the items that play and comes first; the
    // initial content type is therefore "preroll" and not the programme's.
    withPreroll.playlist = std::vector<Json>{item("preroll", ladder(kCdn + "/pre")), item("program", ladder(kCdn + "/main"))};
    return {
        {"BothTitlesJoinedWithOneSpace", titled, true, "Bluey Flat Pack", "Bluey Series 3", "English", "program"},
        {"TitleAloneHasNoTrailingSpace", titleOnly, false, "Bluey", std::nullopt, "Off", "program"},
        {"NoTitlesGiveEmptyText", noTitles, false, "", std::nullopt, "Off", "program"},
        {"WithoutASeriesNameTheVideoTypeIsTheSeason", noSeriesName, false, "", "episode", "Off", "program"},
        {"LiveSeasonIsTheSeriesTitle", liveStream, false, "", "Velk News", "Off", "livestream"},
        {"APrerollReportsPrerollFirst", withPreroll, false, "", std::nullopt, "Off", "preroll"},
    };
}

TEST_P(QualityOfServiceContext, AnswersFromTheVideoAndTheSettings) {
    const auto& c = GetParam();
    store->setClosedCaptions(c.captions);
    auto vm = make(c.spec);
    EXPECT_EQ(vm->title(), c.title);
    EXPECT_EQ(vm->season(), c.season);
    EXPECT_EQ(vm->subtitle(), c.subtitle);
    EXPECT_EQ(vm->initialContentType(), c.contentType);
    // The context's isLive() and program() are checked against the view model's own answers
    // instead of literals, so the two sources cannot drift apart in any of the cases.
    EXPECT_EQ(vm->isLive(), vm->isLiveStream());
    EXPECT_EQ(vm->program(), vm->model().displayTitle());
    EXPECT_EQ(vm->appName(), "tovix");
}

INSTANTIATE_TEST_SUITE_P(Cases, QualityOfServiceContext, ::testing::ValuesIn(qosCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The video says it has captions, yet the first answer is "Off". The second answer changes without
// a new view model, so the setting is read at each call and not kept from creation.
TEST_F(PlayerAnalyticsTest, SubtitleFollowsTheSettingNotTheVideosCaptions) {
    store->setClosedCaptions(false);
    auto vm = make(episode(Json{{"captions", true}}));
    EXPECT_EQ(vm->subtitle(), "Off");
    store->setClosedCaptions(true);
    EXPECT_EQ(vm->subtitle(), "English");
}

// The pieces are joined as version, space, build in brackets: version 1.2 with build 34 would read
// "1.2 (34)". The expectation is put together from VelkConfig so that it holds for whatever build
// runs the tests.
TEST_F(PlayerAnalyticsTest, AppVersionCarriesTheBuildInBrackets) {
    auto vm = make(episode());
    EXPECT_EQ(vm->appVersion(), VelkConfig::appVersion() + " (" + VelkConfig::appBuildNumber() + ")");
}

// ---- media analytics context: the entries and their types

TEST_F(PlayerAnalyticsTest, TheTwentyTwoEntriesEachInItsOwnType) {
    store->setClosedCaptions(true);
    auto vm = make(episode(Json{{"analytics", analyticsBlock()}, {"seriesTitle", "Bluey"}, {"title", "Flat Pack"},
                                {"captions", true}}));
    // The fractions in 12.75 and 1800.5 matter: a conversion to whole seconds on the way into the
    // dictionary would lose them and fail the checks below.
    const auto pair = vm->analyticsContext(Event::playbackTypeItem::feature, 12.75, 1800.5,
                                           analytics::CastType::chromecast, std::nullopt);
    const auto& d = pair.default_;
    EXPECT_EQ(d["href"].asString(), "https://www.tovix.test/video/ZW1");
    EXPECT_EQ(d["episodeHouseNumber"].asString(), "ZW1001A001S00");
    EXPECT_EQ(d["showName"].asString(), "Bluey");
    // as<T>() gives an optional, so the comparison holds only if the entry is boxed as this very
    // enumeration. An entry stored as its name in text would fail.
    EXPECT_EQ(d["PlaybackItemKey"].as<Event::playbackTypeItem>(), Event::playbackTypeItem::feature);
    EXPECT_EQ(d["episodeName"].asString(), vm->mediaTitle());
    EXPECT_EQ(d["TotalTime"].asDouble(), 1800.5);
    EXPECT_EQ(d["ChannelName"].asString(), "Velk Kids");
    EXPECT_EQ(d["showHouseNumber"].asString(), "ZW1001A");
    EXPECT_EQ(d["Classification"].asString(), "G");
    EXPECT_EQ(d["ProgramName"].asString(), "Bluey");
    // This video has no show link, so there is no id to report, and the entry is present with
    // empty text instead of being left out.
    EXPECT_TRUE(d["ProgramID"].asString() == std::optional<std::string>(""));
    EXPECT_EQ(d["SeriesID"].asString(), "ZW1001A");
    EXPECT_EQ(d["MediaSource"].as<analytics::ContentSource>(), analytics::ContentSource::tovix);
    EXPECT_EQ(d["URI"].asString(), "tovix://video/ZW1001A001S00");
    EXPECT_EQ(d["Language"].asString(), "en-AU");
    EXPECT_EQ(d["CanonicalUrl"].asString(), "https://www.tovix.test/player");
    EXPECT_EQ(d["StreamType"].as<analytics::StreamType>(), analytics::StreamType::vod);
    EXPECT_EQ(d["CaptionsAvailable"].asBool(), true);
    // True because both conditions are met: the viewer's setting is on and the video offers
    // captions. Either one alone is not enough, as CaptionsOnButNoneInTheVideoAreBothFalse shows
    // for the setting.
    EXPECT_EQ(d["CaptionsEnabled"].asBool(), true);
    EXPECT_EQ(d["MediaRoute"].as<Route>(), Route::known(PlayBackRoute::chromeCast));
    // CELL follows from SetUp(), which turns WiFi off.
    EXPECT_EQ(d["ConnectionType"].as<analytics::ConnectionType>(), analytics::ConnectionType::CELL);
    EXPECT_EQ(d["ContentType"].asString(), "video");
    EXPECT_EQ(d["MediaElapsedSeconds"].asDouble(), 12.75);
    // Entries that have nothing to say are absent, not empty: no referrer was passed, and the seek
    // action is put in by add() on a later copy.
    EXPECT_FALSE(d.contains("LinkReferrer"));
    EXPECT_FALSE(d.contains("PrerollTitle"));
    EXPECT_FALSE(d.contains("ContentSeekActionType"));
    // Consent comes from the sub-profile manager, always.
    EXPECT_TRUE(d.contains("consented"));
    // The manager is asked with an empty map, so the test holds for whatever consent state it
    // reports. The loop would pass trivially on an empty answer, which is why the presence of
    // "consented" is checked on its own.
    const auto expected = SubprofilesManager::shared()->addUserAnalyticContext({});
    for (const auto& [key, value] : expected)
        EXPECT_EQ(d[key], value) << key;
    EXPECT_EQ(info(pair).elapsedSeconds(), 12.75);
}

// The house number is still set on this video, yet episodeHouseNumber is empty: that entry is
// taken from the analytics block, not from the video. Each key must be present with empty text. A
// missing playback time likewise becomes 0.0 instead of dropping the entry.
TEST_F(PlayerAnalyticsTest, WithoutAnAnalyticsBlockEveryMeasurementFieldIsEmptyText) {
    auto vm = make(episode());
    const auto d = context(*vm).default_;
    for (const char* key : {"href", "episodeHouseNumber", "showName", "ChannelName", "showHouseNumber",
                            "Classification", "SeriesID", "ProgramName"})
        EXPECT_TRUE(d[key].asString() == std::optional<std::string>("")) << key;
    EXPECT_EQ(d["MediaElapsedSeconds"].asDouble(), 0.0);
    EXPECT_EQ(d["CaptionsAvailable"].asBool(), false);
}

// The show's id comes from the "show" link that makeVideo() adds beside "self". With it the entry
// changes type, from empty text to the unsigned number 42, so a reader of ProgramID has to handle
// both.
TEST_F(PlayerAnalyticsTest, ProgramIdIsAnUnsignedNumberWhenTheShowIsKnown) {
    auto spec = episode();
    spec.links = Json{{"show", {{"id", 42}, {"href", "/show/42"}}}};
    const auto d = context(*make(spec)).default_;
    EXPECT_EQ(d["ProgramID"].asUInt(), 42u);
    EXPECT_FALSE(d["ProgramID"].isString());
}

// Covers the other side of three choices: live instead of vod, WIFI instead of CELL, and a
// referrer that must appear in both the dictionary and the typed context.
TEST_F(PlayerAnalyticsTest, LiveWifiAndAReferrer) {
    VelkReachability::shared()->setIsUsingWiFi(true);
    auto vm = make(live());
    analytics::LinkReferrer referrer(analytics::MediaType::Video, "ZW1", analytics::ContentSource::tovix, 2, "Rail",
                                     std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt);
    const auto pair = vm->analyticsContext(Event::playbackTypeItem::feature, std::nullopt, 0,
                                           analytics::CastType::false_, referrer);
    EXPECT_EQ(pair.default_["StreamType"].as<analytics::StreamType>(), analytics::StreamType::live);
    EXPECT_EQ(pair.default_["ConnectionType"].as<analytics::ConnectionType>(), analytics::ConnectionType::WIFI);
    EXPECT_EQ(pair.default_["LinkReferrer"].as<analytics::LinkReferrer>(), referrer);
    EXPECT_EQ(info(pair).linkReferrer(), referrer);
}

// An empty house number makes makeVideo() leave the key out, so the video has none. The URI still
// keeps its prefix up to the last slash.
TEST_F(PlayerAnalyticsTest, WithoutAHouseNumberTheUriIsTheBareScheme) {
    auto spec = episode();
    spec.houseNumber = "";
    EXPECT_EQ(context(*make(spec)).default_["URI"].asString(), "tovix://video/");
}

// Unlike subtitle(), which follows the setting alone, CaptionsEnabled also needs captions in the
// video. Setting on and no captions gives false, and the typed context has to agree with the
// dictionary.
TEST_F(PlayerAnalyticsTest, CaptionsOnButNoneInTheVideoAreBothFalse) {
    store->setClosedCaptions(true);
    const auto pair = context(*make(episode()));
    EXPECT_EQ(pair.default_["CaptionsAvailable"].asBool(), false);
    EXPECT_EQ(pair.default_["CaptionsEnabled"].asBool(), false);
    EXPECT_EQ(info(pair).captionsEnabled(), false);
}

struct RouteCase {
    analytics::CastType cast;
    PlayBackRoute route;
    // Serves both as the test's name and as the text expected from route->name(), so it cannot be
    // reworded or recased for readability: "ChromeCast" and "Airplay" are the exact names
    // reported.
    const char* name;
};
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }
class PlaybackRoutes : public PlayerAnalyticsTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(PlaybackRoutes, EveryCastTypeIsAKnownRoute) {
    const auto pair = context(*make(episode()), 1.0, GetParam().cast);
    const auto route = pair.default_["MediaRoute"].as<Route>();
    // Stops the test here when the entry is missing or of another type, so the lines below never
    // read an empty optional.
    ASSERT_TRUE(route);
    EXPECT_EQ(*route, Route::known(GetParam().route));
    EXPECT_EQ(route->name(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackRoutes,
                         ::testing::Values(RouteCase{analytics::CastType::false_, PlayBackRoute::none, "Mainscreen"},
                                           RouteCase{analytics::CastType::airplay, PlayBackRoute::airplay, "Airplay"},
                                           RouteCase{analytics::CastType::chromecast, PlayBackRoute::chromeCast,
                                                     "ChromeCast"},
                                           RouteCase{analytics::CastType::carplay, PlayBackRoute::carPlay, "Carplay"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each value has its own source: the stored setting, the video's flag, the arguments, and
// triggeredByAutoplay, which is set after creation and so has to be read when the context is
// built.
TEST_F(PlayerAnalyticsTest, TheTypedContextTakesTheSettingsAndTheAutoplayFlag) {
    store->setAudioDescriptionTrack(true);
    auto vm = make(episode(Json{{"audioDescriptionsEnabled", true}}));
    vm->triggeredByAutoplay = true;
    const auto pair =
        vm->analyticsContext(Event::playbackTypeItem::preroll, 3.0, 30, analytics::CastType::airplay, std::nullopt);
    const auto& typed = info(pair);
    EXPECT_EQ(typed.audioDescriptionTrackEnabled(), true);
    EXPECT_EQ(typed.audioDescriptionEnabled(), true);
    EXPECT_EQ(typed.playlistType(), Event::playbackTypeItem::preroll);
    EXPECT_EQ(typed.mediaPlaybackRoute(), Route::known(PlayBackRoute::airplay));
    EXPECT_EQ(typed.trigger(), "autoplay");
}

// ---- the adding operations return changed copies

TEST_F(PlayerAnalyticsTest, ProgressReplacesBothTimesAndLeavesTheOriginalAlone) {
    // The pair holds its typed half by pointer, so copying the pair alone would leave both copies
    // sharing one record. addProgress() has to make a new record; otherwise the first pair's
    // elapsed time would turn from 12.75 into 30 as well.
    auto vm = make(episode());
    const auto first = context(*vm, 12.75);
    const auto later = vm->addProgress(30.0, first);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->default_["MediaElapsedSeconds"].asDouble(), 30.0);
    EXPECT_EQ(info(*later).elapsedSeconds(), 30.0);
    EXPECT_EQ(first.default_["MediaElapsedSeconds"].asDouble(), 12.75);
    EXPECT_EQ(info(first).elapsedSeconds(), 12.75);
    // A missing time is written as 0.0 and does not keep the earlier 12.75. A missing pair, on the
    // next line, gives no pair back.
    EXPECT_EQ(vm->addProgress(std::nullopt, first)->default_["MediaElapsedSeconds"].asDouble(), 0.0);
    EXPECT_FALSE(vm->addProgress(4.0, std::nullopt));
}

TEST_F(PlayerAnalyticsTest, SeekActionGoesOnlyIntoTheDictionary) {
    auto vm = make(episode());
    const auto pair = context(*vm, 5.0);
    const auto sought = vm->add(Event::seekActionAttribute::end, pair);
    ASSERT_TRUE(sought);
    EXPECT_EQ(sought->default_["ContentSeekActionType"].as<Event::seekActionAttribute>(),
              Event::seekActionAttribute::end);
    // Compares the pointers: nothing typed changes here, so the copy may share the same record
    // with the original.
    EXPECT_EQ(sought->velkAnalyticsContext, pair.velkAnalyticsContext);
    EXPECT_FALSE(pair.default_.contains("ContentSeekActionType"));
    EXPECT_FALSE(vm->add(Event::seekActionAttribute::begin, std::nullopt));
}

TEST_F(PlayerAnalyticsTest, PrerollTitleGoesOnlyIntoTheTypedContext) {
    auto spec = episode();
    // item() has no parameter for a title, so the key is added to the finished JSON before it goes
    // into the playlist.
    auto preroll = item("preroll", ladder(kCdn + "/pre"));
    preroll["title"] = "Spring Season";
    spec.playlist = std::vector<Json>{preroll, item("program", ladder(kCdn + "/main"))};
    auto vm = make(spec);
    const auto pair = context(*vm);
    const auto titled = vm->addPrerollTitle(pair);
    ASSERT_TRUE(titled);
    EXPECT_EQ(info(*titled).prerollTitle(), "Spring Season");
    EXPECT_EQ(info(pair).prerollTitle(), std::nullopt);
    EXPECT_FALSE(titled->default_.contains("PrerollTitle"));
    EXPECT_EQ(titled->default_, pair.default_);
    EXPECT_FALSE(vm->addPrerollTitle(std::nullopt));
}

// Two ways of having no title: a playlist without a preroll, and a preroll that carries no title
// key. In both, the same typed record comes back and a pair is still returned.
TEST_F(PlayerAnalyticsTest, WithoutATitledPrerollThePairIsUnchanged) {
    auto untitled = episode();
    untitled.playlist = std::vector<Json>{item("preroll", ladder(kCdn + "/pre")), item("program", ladder(kCdn + "/main"))};
    for (const auto& spec : {episode(), untitled}) {
        auto vm = make(spec);
        const auto pair = context(*vm);
        const auto same = vm->addPrerollTitle(pair);
        ASSERT_TRUE(same);
        EXPECT_EQ(same->velkAnalyticsContext, pair.velkAnalyticsContext);
    }
}

TEST_F(PlayerAnalyticsTest, AnotherTypedContextIsReturnedUnchanged) {
    auto vm = make(episode());
    VelkMediaAnalyticsContext foreign{{{"x", platform::AnyValue(1)}}, nullptr};
    // In a debug build the statement must end the process with the quoted message. With NDEBUG
    // defined gtest simply runs the statement, and the inner check then applies: a pair whose
    // typed half is not a MediaEventInfo, here null, gets no elapsed time in its dictionary.
    EXPECT_DEBUG_DEATH(
        {
            const auto out = vm->addProgress(3.0, foreign);
            EXPECT_FALSE(out->default_.contains("MediaElapsedSeconds"));
        },
        "Velk Analytics data should MediaEventInfo");
}

// ---- kinds, main programme and progress

struct KindCase {
    const char* name;
    std::optional<ItemType> type;
    std::optional<Event::playbackTypeItem> kind;
    bool main;
    bool progress;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }
// The three functions under test are static and take just the item type, so no view model or
// fixture is needed.
class ItemKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(ItemKinds, KindMainProgrammeAndProgress) {
    const auto& c = GetParam();
    EXPECT_EQ(VelkPlayerViewModel::mediaPlaybackEventType(c.type), c.kind);
    EXPECT_EQ(VelkPlayerViewModel::isMainPlaylist(c.type), c.main);
    EXPECT_EQ(VelkPlayerViewModel::isProgressAllowed(c.type), c.progress);
}

// The columns are not derivable from one another. A preroll is not the main programme but does
// allow progress, and viewerAdvice has no kind at all, the same answer as for no item.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemKinds,
    ::testing::Values(KindCase{"program", ItemType::program, Event::playbackTypeItem::feature, true, true},
                      KindCase{"livestream", ItemType::livestream, Event::playbackTypeItem::feature, true, true},
                      KindCase{"preroll", ItemType::preroll, Event::playbackTypeItem::preroll, false, true},
                      KindCase{"rating", ItemType::rating, Event::playbackTypeItem::classification, false, false},
                      KindCase{"trailer", ItemType::trailer, Event::playbackTypeItem::trailer, false, false},
                      KindCase{"viewerAdvice", ItemType::viewerAdvice, std::nullopt, false, false},
                      KindCase{"absent", std::nullopt, std::nullopt, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// This overload takes the URL as it is queued, with its token, and has to trace it back to its
// playlist item. A URL that belongs to no item counts as not main.
TEST_F(PlayerAnalyticsTest, MainProgrammeOfAQueuedURL) {
    auto spec = episode();
    spec.playlist = std::vector<Json>{item("preroll", ladder(kCdn + "/pre")), item("program", ladder(kCdn + "/main"))};
    auto vm = make(spec);
    const auto urls = vm->authVideoUrls();
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_FALSE(vm->isMainPlaylist(*platform::Url::parse(urls[0])));
    EXPECT_TRUE(vm->isMainPlaylist(*platform::Url::parse(urls[1])));
    EXPECT_FALSE(vm->isMainPlaylist(*platform::Url::parse("https://elsewhere.test/x.m3u8")));
}

// ---- the audio-description preference event

TEST_F(PlayerAnalyticsTest, PreferenceEventCarriesTheStoredValue) {
    // One view model serves both rounds, so the stored value must be read when the event is built.
    // It travels as the text "1" or "0".
    auto vm = make(episode());
    for (bool on : {true, false}) {
        store->setAudioDescriptionTrack(on);
        const auto event = vm->modifyEventAnalyticsContext();
        EXPECT_EQ(event.event, Event::user::modify);
        EXPECT_EQ(event.eventElement, "audio-description");
        EXPECT_EQ(event.eventElementContext, "preferences");
        EXPECT_EQ(event.eventValue, on ? "1" : "0");
        const auto dict = event.eventContext();
        EXPECT_EQ(dict["UserEventAction"].asString(), "click");
        EXPECT_EQ(dict["UserEventTrigger"].asString(), "user initiated");
        EXPECT_EQ(dict["UserEventTarget"].asString(), "app://player/audio-track");
        EXPECT_EQ(dict["URI"].asString(), "tovix://preferences/audio-description");
        EXPECT_EQ(dict["UserEventSource"].asString(), "user-preference");
        EXPECT_FALSE(dict.contains("deviceIDFA"));
        EXPECT_FALSE(dict.contains("DataLayer"));
    }
}

} // namespace
} // namespace player_analytics_tests
