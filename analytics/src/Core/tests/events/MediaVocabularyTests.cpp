/*
 * Pins the exact texts of the media vocabularies: dictionary keys, playback routes, cast types,
 * and a few media and module types. Most checks list the raw values in order or convert a text
 * back to its enumerator, because many enumerators are spelled differently from their texts. The
 * playback route gets separate checks for names, equality and hashing, since it can hold either a
 * known route or a free text. Nothing is emitted here; the cases are independent of one another
 * and share no state.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "analytics/src/Core/CastType.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/Core/ProgressCache.hpp"

using namespace analytics;
using K = MediaEventContext::InfoKey;
using Route = MediaEventContext::MediaPlaybackRoute;
using PlayBackRoute = MediaEventContext::PlayBackRoute;

TEST(MediaKeys, EveryInfoKeyText) {
    // The expected list is ordered, so a new key has to be added at the position where the
    // enumeration yields it, not simply at the end.
    EXPECT_EQ(allRawValues<MediaEventContext::InfoKey>(), (std::vector<std::string>{"MediaSource",
                                                                                    "MediaId",
                                                                                    "MediaType",
                                                                                    "href",
                                                                                    "episodeHouseNumber",
                                                                                    "episodeName",
                                                                                    "showName",
                                                                                    "showHouseNumber",
                                                                                    "value",
                                                                                    "MediaElapsedSeconds",
                                                                                    "TotalTime",
                                                                                    "MediaRoute",
                                                                                    "PlaybackItemKey",
                                                                                    "ChannelName",
                                                                                    "ContentSeekActionType",
                                                                                    "ContentSeekDirection",
                                                                                    "Categories",
                                                                                    "Classification",
                                                                                    "ConnectionType",
                                                                                    "RenderContext",
                                                                                    "dataLayerData",
                                                                                    "ShareContext",
                                                                                    "LinkReferrer",
                                                                                    "StreamType",
                                                                                    "ProgramName",
                                                                                    "ProgramID",
                                                                                    "SeriesID",
                                                                                    "Language",
                                                                                    "CanonicalUrl",
                                                                                    "CaptionsAvailable",
                                                                                    "CaptionsDisplayed",
                                                                                    "AutoPlay",
                                                                                    "Source",
                                                                                    "URI",
                                                                                    "TitleTitle",
                                                                                    "PrerollTitle",
                                                                                    "ContentType",
                                                                                    "Id",
                                                                                    "VideoType",
                                                                                    "RouteType",
                                                                                    "AudioDescAvailable",
                                                                                    "AudioDescTrackEnabled",
                                                                                    "AudioDescriptionEnabled",
                                                                                    "MediaTime",
                                                                                    "MediaProgressType",
                                                                                    "DisplayMode"}));
    // Has to move together with the list above, which holds 46 texts.
    EXPECT_EQ(caseCount<MediaEventContext::InfoKey>(), 46u);
    // These two live in an enumeration of their own, so they count neither in the list above nor
    // in the 46.
    EXPECT_EQ(allRawValues<MediaEventContext::InfoKeyGFK>(),
              (std::vector<std::string>{"GFKContentID", "GFKMediaID"}));
    // "Source" occurs here as well as among the info keys.
    EXPECT_EQ(allRawValues<MediaEventContext::EventKey>(),
              (std::vector<std::string>{"Source", "Trigger", "ScreenType", "SearchIndex", "SearchPage",
                                        "Query", "ElapsedPercentage", "ElapsedSeconds"}));
    // "CaptionsEnabled" is a user key, while "CaptionsAvailable" and "CaptionsDisplayed" are info
    // keys.
    EXPECT_EQ(allRawValues<MediaEventContext::UserKey>(),
              (std::vector<std::string>{"CaptionsEnabled", "CastEnabled"}));
    EXPECT_EQ(allRawValues<MediaEventContext::ApplicationKey>(), (std::vector<std::string>{"Environment"}));
    // The constant and the enumerator are two ways to name one entry; if their texts drifted
    // apart, writers and readers would use different keys.
    EXPECT_EQ(MediaEventContext::ShareContextKey, rawValue(K::ShareContext));
    // Here even the enumerator's name differs from the text: DataLayerContext stands for
    // "dataLayerData".
    EXPECT_EQ(MediaEventContext::dataLayerData, rawValue(K::DataLayerContext));
    // Two enumerations, one text: a dictionary cannot tell them apart.
    EXPECT_EQ(rawValue(K::Source), rawValue(MediaEventContext::EventKey::Source));
}

TEST(MediaKeys, ConversionFromTextIsExact) {
    // An empty key marks a text that must be refused.
    struct Case {
        const char* text;
        std::optional<K> key;
    };
    // Pairs the enumerator's spelling with its raw text. "MediaTotalTime" is refused and
    // "TotalTime" gives K::MediaTotalTime; "MediaDisplayMode" and "PlaybackItemTypeKey" fail the
    // same way. "MediaSource " with a trailing space shows that the input is not trimmed, and
    // "mediasource" that case is not folded.
    const Case cases[] = {
        {"href", K::Href},
        {"Href", std::nullopt},
        {"MediaTotalTime", std::nullopt},
        {"TotalTime", K::MediaTotalTime},
        {"MediaDisplayMode", std::nullopt},
        {"DisplayMode", K::MediaDisplayMode},
        {"mediasource", std::nullopt},
        {"MediaSource ", std::nullopt},
        {"PlaybackItemTypeKey", std::nullopt},
        {"PlaybackItemKey", K::PlaybackItemTypeKey},
        {"MediaRoute", K::MediaPlaybackRoute},
    };
    // Streams the text so that a failure names its row.
    for (const auto& c : cases)
        EXPECT_EQ(fromRawValue<K>(c.text), c.key) << c.text;
}

TEST(MediaKinds, RoutesCastTypesMediaAndModuleTypes) {
    EXPECT_EQ(allRawValues<PlayBackRoute>(),
              (std::vector<std::string>{"Airplay", "ChromeCast", "Carplay", "Mainscreen"}));
    // Same devices as the routes above but in lower case, plus "false" in the place where the
    // routes have "Mainscreen".
    EXPECT_EQ(allRawValues<CastType>(),
              (std::vector<std::string>{"false", "airplay", "chromecast", "carplay"}));
    // Texts of one vocabulary must not be fed to the other: "chromecast" is a cast type, while the
    // route wants "ChromeCast".
    EXPECT_EQ(fromRawValue<PlayBackRoute>("chromecast"), std::nullopt);
    EXPECT_EQ(fromRawValue<PlayBackRoute>("carplay"), std::nullopt);
    // The enumerator `none` is not an empty text or a failed conversion; it has a raw text of its
    // own.
    EXPECT_EQ(fromRawValue<PlayBackRoute>("Mainscreen"), PlayBackRoute::none);
    EXPECT_EQ(fromRawValue<CastType>("ChromeCast"), std::nullopt);
    EXPECT_EQ(fromRawValue<CastType>("Carplay"), std::nullopt);
    // The trailing underscore exists because `false` is a C++ keyword; neither the raw text nor
    // name() shows it.
    EXPECT_EQ(fromRawValue<CastType>("false"), CastType::false_);
    EXPECT_EQ(name(CastType::false_), "false");
    EXPECT_EQ(fromRawValue<ModuleType>("SearchIndex"), std::nullopt);
    // The text is all lower case although the enumerator is not, so the enumerator's spelling is
    // refused on the line before.
    EXPECT_EQ(fromRawValue<ModuleType>("searchindex"), ModuleType::SearchIndex);
    EXPECT_EQ(fromRawValue<MediaType>("VideoEpisode"), MediaType::VideoEpisode);
    // The lower-case form is not a MediaType text, so the two spellings cannot stand in for each
    // other.
    EXPECT_EQ(fromRawValue<MediaType>("videoepisode"), std::nullopt);
}

TEST(MediaKinds, PlaybackRouteNamesEqualityAndHashing) {
    EXPECT_EQ(Route::known(PlayBackRoute::airplay).name(), "Airplay");
    EXPECT_EQ(Route::known(PlayBackRoute::none).name(), "Mainscreen");
    // An unknown route may have an empty name; no placeholder is put in.
    EXPECT_EQ(Route::unknown("").name(), "");
    EXPECT_EQ(Route::unknown("Airplay").name(), "Airplay");
    // Same name, different cases.
    EXPECT_NE(Route::unknown("Airplay"), Route::known(PlayBackRoute::airplay));
    // The hash takes the kind of route into account, not just the name. A hash container would
    // tolerate a collision here, so this asks for more than correctness of the set needs.
    EXPECT_NE(Route::unknown("Airplay").hashValue(), Route::known(PlayBackRoute::airplay).hashValue());
    EXPECT_EQ(Route::unknown("Sonos"), Route::unknown("Sonos"));
    // Unknown names are compared with regard to case.
    EXPECT_NE(Route::unknown("Sonos"), Route::unknown("sonos"));
    // Two separately built equal routes must hash alike, or a lookup in an unordered set could
    // miss an entry that is there.
    EXPECT_EQ(Route::known(PlayBackRoute::carPlay).hashValue(),
              Route::known(PlayBackRoute::carPlay).hashValue());
    // Both routes have the name "Carplay". They stay two entries because equality looks at the
    // kind first, so a set of routes can hold one name twice.
    std::unordered_set<Route> set{Route::known(PlayBackRoute::carPlay), Route::unknown("Carplay")};
    EXPECT_EQ(set.size(), 2u);
}

TEST(MediaKinds, StreamType) {
    // Checked by comparison alone; this case relies on no text for the stream types.
    EXPECT_EQ(StreamType::live, StreamType::live);
    EXPECT_NE(StreamType::live, StreamType::vod);
}
