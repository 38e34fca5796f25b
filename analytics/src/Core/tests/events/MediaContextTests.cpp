/*
 * Checks how a played item's answers become a media dictionary, and how MediaAnalyticEmitter posts
 * it. There are two routes: an implementer of MediaEventContextProtocol builds its dictionary from
 * its virtual answers, while MediaEventContext builds one from constructor arguments and merges in
 * free entries. PlayedItem gives the smallest set of answers and FullItem layers the optional ones
 * on top, so the two expected dictionaries show what is left out, what is defaulted and what is
 * stored under which key. The emitter tests send both routes through Player and read the result
 * from PostedEvents or RecordingEmitter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analytics/src/Core/MediaAnalyticEmitter.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"

using namespace analytics;
using namespace analytics::events_test;
using platform::AnyValue;
using K = MediaEventContext::InfoKey;
using Route = MediaEventContext::MediaPlaybackRoute;

namespace media_context_tests {

namespace {
// Kept apart from the literal keys because nearly all expected dictionaries here need it, and one
// case overrides it through the free entries.
const std::string family = "EventFamilyNameKey";

// Answers only what has no default; the rest can be set per test.
struct PlayedItem : MediaEventContextProtocol {
    // Has a fractional part, so a conversion to whole seconds on the way would change the posted
    // 12.5.
    double elapsed = 12.5;
    // Zero means no TotalTime entry, which is why the smallest expected dictionary has none.
    double duration = 0;
    // Left empty, this adds no ContentType entry.
    std::optional<ContentType> type;
    // Unlike the other optional answers, these two are posted even when empty: an absent channel
    // or href becomes "-".
    std::optional<std::string> channelName, href;
    std::optional<ConnectionType> connection;
    // Settable so that a test can show the posted family does not follow it.
    Event::family familyAnswer = Event::family::media;

    double elapsedSeconds() const override { return elapsed; }
    analytics::StreamType streamType() const override { return analytics::StreamType::vod; }
    Event::playbackTypeItem playlistType() const override { return Event::playbackTypeItem::feature; }
    double mediaDuration() const override { return duration; }
    MediaType mediaType() const override { return MediaType::VideoEpisode; }
    std::string appEnvironment() const override { return "prod"; }
    std::optional<ContentType> contentType() const override { return type; }
    std::optional<std::string> channel() const override { return channelName; }
    std::optional<std::string> contentHref() const override { return href; }
    std::optional<ConnectionType> connectionType() const override { return connection; }
    Event::family eventFamily() const override { return familyAnswer; }
};

// Answers every requirement.
struct FullItem : PlayedItem {
    // Sets the inherited fields instead of overriding again, since PlayedItem's getters already
    // return them. The duration of 1800 is above zero and therefore brings in TotalTime.
    FullItem() {
        duration = 1800;
        type = ContentType::predefined(PredefinedContentType::videoEpisode);
        channelName = "ABC";
        href = "https://example.org/v/1";
        connection = ConnectionType::WIFI;
    }
    std::optional<ContentSource> contentSource() const override { return ContentSource::tovix; }
    std::optional<std::string> largeContentTitle() const override { return "Big Title"; }
    std::optional<std::string> contentId() const override { return "c1"; }
    // Posted under "URI", whereas documentURL below goes under "CanonicalUrl"; the two texts
    // differ so that a swap would fail.
    std::optional<std::string> documentURI() const override { return "tovix://video/c1"; }
    std::optional<std::string> programName() const override { return "Programme"; }
    // Posted under "showName", although the matching id goes under "SeriesID".
    std::optional<std::string> seriesName() const override { return "Series"; }
    std::optional<std::string> episodeName() const override { return "Episode"; }
    std::optional<std::string> classification() const override { return "PG"; }
    std::optional<std::string> documentURL() const override { return "https://example.org/c1"; }
    std::optional<std::string> programId() const override { return "p1"; }
    std::optional<std::string> seriesId() const override { return "s1"; }
    // This is the answer that fills "MediaId"; contentId fills "Id" instead.
    std::optional<std::string> episodeId() const override { return "e1"; }
    std::optional<std::string> videoType() const override { return "episode"; }
    // The three caption answers are true, false, true, so exchanging the enabled entry with either
    // neighbour would break the comparison.
    std::optional<bool> captionAvailable() const override { return true; }
    std::optional<bool> captionsEnabled() const override { return false; }
    std::optional<bool> captionDisplayed() const override { return true; }
    // The spelling must stay as it is: `override` compiles only if it matches the virtual function
    // in the base.
    std::optional<std::string> languauge() const override { return "en"; }
    std::optional<std::string> category() const override { return "Drama"; }
    std::optional<std::string> trigger() const override { return "user"; }
    std::optional<std::string> screenType() const override { return "player"; }
    std::optional<std::string> prerollTitle() const override { return "Pre"; }
    // Has no key in the dictionary. The text is unusual enough to recognise if it ever turned up
    // in a failed comparison.
    std::optional<std::string> userid() const override { return "never-posted"; }
    std::optional<UserConsent> userConsent() const override { return UserConsent::disableTracking(); }
    std::optional<RenderContext> renderContext() const override {
        return RenderContext(ContentSource::tovix, MediaType::Video, "r1", "gen");
    }
    // One answer feeds two entries, "RouteType" and "MediaRoute", both holding the same boxed
    // route.
    std::optional<Route> mediaPlaybackRoute() const override { return Route::unknown("Sonos"); }
    std::optional<Event::seekActionAttribute> seekActionAttribute() const override {
        return Event::seekActionAttribute::end;
    }
    std::optional<LinkReferrer> linkReferrer() const override { return referrer(); }
    // Goes into the dictionary as a nested dictionary, not as JSON text; MediaEventContext treats
    // its own data layer differently.
    std::optional<ContextDictionary> dataLayerContext() const override {
        return ContextDictionary{{"d_id", "c1"}, {"nested", ContextDictionary{{"k", 1}}}};
    }
    std::optional<Location> preferredLocation() const override { return home(); }
    // Gives just the first and last parts, so a location with gaps is stored next to the complete
    // one from home().
    std::optional<Location> preferredWeatherLocation() const override {
        return Location("w1", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "AU");
    }
    std::optional<std::string> contentIDForGFK() const override { return "gc"; }
    std::optional<std::string> mediaIdForGFK() const override { return "gm"; }
    // This answer is text while the two after it are booleans, so it is posted as "true" in quotes
    // and cannot be read back as a boolean.
    std::optional<std::string> audioDescriptionAvailable() const override { return "true"; }
    std::optional<bool> audioDescriptionTrackEnabled() const override { return false; }
    std::optional<bool> audioDescriptionEnabled() const override { return true; }

    // Static so that the expected dictionary can build an equal referrer without an item; the
    // comparison is by value, not by identity.
    static LinkReferrer referrer() {
        return LinkReferrer(MediaType::Show, "show-1", ContentSource::tovix, 2, "Trending", std::nullopt,
                            std::nullopt, std::nullopt, std::nullopt, 0, std::nullopt);
    }
    static Location home() { return Location("l1", "Ultimo", "Sydney", "NSW", "2007", "AU"); }
};

// A concrete emitter with no behaviour of its own, usable directly or as the parameter of
// RecordingEmitter.
struct Player : MediaAnalyticEmitter {};
} // namespace

TEST(MediaContextProtocol, OnlyRequiredAnswers) {
    PlayedItem item;
    // Nine entries for an item with no optional answers. Channel and href appear as "-" and
    // consent falls back to guest, while other unanswered optionals, such as the title or the
    // route, leave no key behind.
    EXPECT_EQ(item.eventContext(),
              (ContextDictionary{{family, "Media"},
                                 {"MediaElapsedSeconds", 12.5},
                                 {"StreamType", enumValue(StreamType::vod)},
                                 {"PlaybackItemKey", enumValue(Event::playbackTypeItem::feature)},
                                 {"MediaType", enumValue(MediaType::VideoEpisode)},
                                 {"ChannelName", "-"},
                                 {"href", "-"},
                                 {"Environment", "prod"},
                                 {"consented", enumValue(ConsentStatus::guest)}}));
    EXPECT_EQ(item.contextInfo(), item.eventContext());
    EXPECT_EQ(item.eventFamily(), Event::family::media);
}

TEST(MediaContextProtocol, DurationChannelAndFamilyRules) {
    struct Case {
        double duration;
        bool posted;
    };
    // The rule is "greater than zero". 0.5 and infinity pass; 0 and -1 do not. NaN is left out as
    // well because comparing it with zero is false, so rewriting the condition as "not less than
    // or equal to zero" would let it through.
    const Case durations[] = {
        {1, true},   {0.5, true},           {0, false},
        {-1, false}, {std::nan(""), false}, {std::numeric_limits<double>::infinity(), true}};
    // A new item in each round keeps one row's duration from reaching the next.
    for (const auto& c : durations) {
        PlayedItem item;
        item.duration = c.duration;
        const auto ctx = item.eventContext();
        // The streamed duration tells which row failed.
        EXPECT_EQ(ctx.contains("TotalTime"), c.posted) << c.duration;
        if (c.posted) {
            // Infinity equals itself, so the plain comparison works for that row too; NaN never
            // gets here.
            EXPECT_EQ(contextNumber(ctx, "TotalTime"), c.duration);
        }
    }
    PlayedItem item;
    item.channelName = "";
    item.href = "";
    // A present empty text is kept, not replaced by "-".
    EXPECT_EQ(item.eventContext()["ChannelName"], AnyValue(""));
    EXPECT_EQ(item.eventContext()["href"], AnyValue(""));
    // Whatever the adopter says its family is.
    item.familyAnswer = Event::family::article;
    // The family entry is a fixed text: eventFamily() now answers article and "Media" is still
    // posted.
    EXPECT_EQ(item.eventContext()[family], AnyValue("Media"));
}

TEST(MediaContextProtocol, EveryAnswerUnderItsKeyAndKind) {
    FullItem item;
    const auto ctx = item.eventContext();
    // Keys do not always resemble the answers that fill them: episodeId lands in "MediaId",
    // contentId in "Id", seriesName in "showName" and category in "Categories". Enumerations and
    // records are stored boxed, whereas the content type is stored as its text, "videoepisode". A
    // new answer in FullItem that gets posted needs a row here.
    const ContextDictionary expected{
        {family, "Media"},
        {"MediaElapsedSeconds", 12.5},
        {"StreamType", enumValue(StreamType::vod)},
        {"PlaybackItemKey", enumValue(Event::playbackTypeItem::feature)},
        {"TotalTime", 1800.0},
        {"MediaType", enumValue(MediaType::VideoEpisode)},
        {"MediaSource", enumValue(ContentSource::tovix)},
        {"TitleTitle", "Big Title"},
        {"PrerollTitle", "Pre"},
        {"Id", "c1"},
        {"URI", "tovix://video/c1"},
        {"ProgramName", "Programme"},
        {"showName", "Series"},
        {"episodeName", "Episode"},
        {"Classification", "PG"},
        {"CanonicalUrl", "https://example.org/c1"},
        {"ProgramID", "p1"},
        {"SeriesID", "s1"},
        {"MediaId", "e1"},
        {"VideoType", "episode"},
        {"CaptionsAvailable", true},
        {"CaptionsEnabled", false},
        {"CaptionsDisplayed", true},
        {"RouteType", AnyValue::box(Route::unknown("Sonos"))},
        {"Categories", "Drama"},
        {"Language", "en"},
        {"ConnectionType", enumValue(ConnectionType::WIFI)},
        {"ChannelName", "ABC"},
        {"href", "https://example.org/v/1"},
        {"RenderContext", AnyValue::box(RenderContext(ContentSource::tovix, MediaType::Video, "r1", "gen"))},
        {"dataLayerData", ContextDictionary{{"d_id", "c1"}, {"nested", ContextDictionary{{"k", 1}}}}},
        {"Trigger", "user"},
        {"ScreenType", "player"},
        {"ContentSeekActionType", enumValue(Event::seekActionAttribute::end)},
        {"MediaRoute", AnyValue::box(Route::unknown("Sonos"))},
        {"ContentType", "videoepisode"},
        {"LinkReferrer", AnyValue::box(FullItem::referrer())},
        {"UserPreferredLocation", AnyValue::box(FullItem::home())},
        {"UserPreferredWeatherLocation",
         AnyValue::box(Location("w1", std::nullopt, std::nullopt, std::nullopt, std::nullopt, "AU"))},
        {"Environment", "prod"},
        {"GFKContentID", "gc"},
        {"GFKMediaID", "gm"},
        {"AudioDescAvailable", "true"},
        {"AudioDescTrackEnabled", false},
        {"AudioDescriptionEnabled", true},
        {"consented", enumValue(ConsentStatus::authenticatedNoConsent)},
    };
    // Compares whole dictionaries, so an unexpected extra key fails just as a missing one does.
    EXPECT_EQ(ctx, expected);
    // Typed reads: enumerations and records as themselves, text only where text was put.
    EXPECT_EQ(contextString(ctx, "MediaType"), std::nullopt);
    // The source was stored as an enumeration, and a text read does not convert it to its raw
    // text.
    EXPECT_EQ(contextString(ctx, "MediaSource"), std::nullopt);
    EXPECT_EQ(contextValue<MediaType>(ctx, "MediaType"), MediaType::VideoEpisode);
    EXPECT_EQ(contextValue<Location>(ctx, "UserPreferredLocation"), FullItem::home());
    EXPECT_EQ(contextString(ctx, "UserPreferredLocation"), std::nullopt);
    EXPECT_EQ(contextString(ctx, "AudioDescAvailable"), "true");
    // The text "true" is not parsed into a boolean; the reader has to ask for the kind that was
    // stored.
    EXPECT_EQ(contextBool(ctx, "AudioDescAvailable"), std::nullopt);
    // Counts the outer level: "d_id" and "nested" make two, whatever the nested dictionary holds.
    EXPECT_EQ(contextMap(ctx, "dataLayerData")->size(), 2u);
    EXPECT_FALSE(ctx.contains("userid"));
}

TEST(MediaEventContext, OwnDictionary) {
    // None of the three absent arguments leaves a key, but the value left out at the end is still
    // posted, as 0.0.
    const MediaEventContext bare("m1", MediaType::Video, ContentSource::tovix, std::nullopt, std::nullopt,
                                 std::nullopt);
    EXPECT_EQ(bare.eventContext(), (ContextDictionary{{family, "Media"},
                                                      {"MediaSource", enumValue(ContentSource::tovix)},
                                                      {"MediaId", "m1"},
                                                      {"MediaType", enumValue(MediaType::Video)},
                                                      {"value", 0.0}}));
    // Boxed here as well, so consumers of either route need the typed read to get the media type.
    EXPECT_EQ(contextString(bare.eventContext(), "MediaType"), std::nullopt);

    // The free entries replace the fixed ones; the data layer goes as JSON text; the
    // share context is stored whole over an entry of the same name.
    const MediaEventContext full("m1", MediaType::Audio, ContentSource::app,
                                 ContextDictionary{{"MediaId", "other"},
                                                   {family, "Mine"},
                                                   {"ShareContext", "text"},
                                                   {"dataLayerData", "kept?"},
                                                   {"extra", 3}},
                                 ShareEventContext("facebook"), ContextDictionary{}, 2.5);
    // Shows the order of writing. Fixed entries come first, so the free ones win: "m1" becomes
    // "other" and "Media" becomes "Mine". The data layer and share context come after that, so
    // "kept?" gives way to "{}" and "text" to the boxed share context. Moving the merge to the end
    // would reverse those last two. An empty data layer is still a data layer and yields "{}".
    EXPECT_EQ(full.eventContext(),
              (ContextDictionary{{family, "Mine"},
                                 {"MediaSource", enumValue(ContentSource::app)},
                                 {"MediaId", "other"},
                                 {"MediaType", enumValue(MediaType::Audio)},
                                 {"value", 2.5},
                                 {"ShareContext", AnyValue::box(ShareEventContext("facebook"))},
                                 {"dataLayerData", "{}"},
                                 {"extra", 3}}));

    // A data layer with no JSON form adds nothing; an entry copied from the context stays.
    const MediaEventContext unwritable("m1", MediaType::Audio, ContentSource::app,
                                       ContextDictionary{{"dataLayerData", "from context"}}, std::nullopt,
                                       ContextDictionary{{"e", enumValue(MediaType::Audio)}});
    // The boxed enumeration cannot be written as JSON, so the step that would have replaced the
    // free entry is skipped.
    EXPECT_EQ(unwritable.eventContext()["dataLayerData"], AnyValue("from context"));
    // NaN has no JSON number either. With no free entry of that name to fall back on, the key is
    // missing altogether rather than present and empty.
    const MediaEventContext unwritableOnly("m1", MediaType::Audio, ContentSource::app, std::nullopt,
                                           std::nullopt, ContextDictionary{{"n", std::nan("")}});
    EXPECT_FALSE(unwritableOnly.eventContext().contains("dataLayerData"));
}

TEST(MediaAnalyticEmitter, LoosePiecesPostValueZeroAndNoShareContext) {
    PostedEvents posted;
    Player player;
    // This overload has no parameter for a share context or a value. The free "ShareContext"
    // therefore survives as the text "copied", and the value is 0.0.
    player.emitMediaEvent(Event::media::played, MediaType::Video, "m1",
                          ContextDictionary{{"ShareContext", "copied"}}, ContextDictionary{{"a", 1}},
                          ContentSource::tovix);
    // The data layer {a: 1} arrives as the text {"a":1}, the same treatment MediaEventContext
    // gives it.
    EXPECT_EQ(posted.single(), (Posted{"Media.Played",
                                       {{family, "Media"},
                                        {"MediaSource", enumValue(ContentSource::tovix)},
                                        {"MediaId", "m1"},
                                        {"MediaType", enumValue(MediaType::Video)},
                                        {"value", 0.0},
                                        {"ShareContext", "copied"},
                                        {"dataLayerData", R"({"a":1})"}}}));
}

TEST(MediaAnalyticEmitter, DescriptionWithAndWithoutTraceId) {
    PostedEvents posted;
    Player player;
    PlayedItem item;
    // Without a trace id the item's dictionary is posted unchanged, with no TraceID key.
    player.emitMediaEvent(Event::media::played, item, std::nullopt);
    player.emitMediaEvent(Event::media::airplayTurnedOn, item, "trace-7");
    // A separate copy is extended here, so the item's own dictionary can still serve as the
    // expectation for the first event.
    auto traced = item.eventContext();
    traced.set("TraceID", "trace-7");
    EXPECT_EQ(posted.all(),
              (std::vector<Posted>{{"Media.Played", item.eventContext()}, {"Media.Airplay.On", traced}}));
}

TEST(MediaAnalyticEmitter, EventNamesFollowTheCase) {
    PostedEvents posted;
    Player player;
    // Runs over the enumeration itself, so a newly added event is covered without touching the
    // loop.
    for (auto e : allCases<Event::media>())
        player.emitMediaEvent(e, MediaType::Video, "m", {}, std::nullopt, ContentSource::app);
    // Compared as an ordered list, which ties each posted name to the case that was emitted in
    // that position.
    EXPECT_EQ(posted.names(), allEventNames<Event::media>());
    // Pins one name as a literal, because the line above takes both sides from the library. Index
    // 11 is the twelfth case, so inserting an event before it means changing this index.
    EXPECT_EQ(posted.names().at(11), "Media.Airplay.On");
}

TEST(MediaAnalyticEmitter, AnAdopterWithItsOwnEmitReceivesBoth) {
    PostedEvents posted;
    // Replaces the final emit step. Both overloads used below, the item form and the loose pieces,
    // must go through that step to be recorded.
    RecordingEmitter<Player> player;
    PlayedItem item;
    player.emitMediaEvent(Event::media::paused, item, std::nullopt);
    player.emitMediaEvent(Event::media::stopped, MediaType::Audio, "m", {}, std::nullopt, ContentSource::app);
    // Nothing may reach the normal posting once an adopter supplies its own emit.
    EXPECT_TRUE(posted.all().empty());
    // Stops the test on a wrong count, since the lines below index into the vector.
    ASSERT_EQ(player.emitted.size(), 2u);
    EXPECT_EQ(player.emitted[0].name, "Media.Paused");
    EXPECT_EQ(player.emitted[1].name, "Media.Stopped");
}

TEST(MediaContextProtocol, WholeSecondsStayDoubles) {
    PlayedItem item;
    // Whole numbers are the risky input: 30 could easily end up stored as an integer, which would
    // change the kind that readers see.
    item.elapsed = 30;
    item.duration = 1800;
    const auto ctx = item.eventContext();
    EXPECT_TRUE(ctx["MediaElapsedSeconds"].isDouble());
    EXPECT_TRUE(ctx["TotalTime"].isDouble());
    // An integer read does not accept a double, even one with no fraction such as 30.0.
    EXPECT_EQ(contextInt(ctx, "MediaElapsedSeconds"), std::nullopt);
}

} // namespace media_context_tests
