/*
 * Checks how the mapper turns a typed event context into flat text parameters. Most tests build a
 * context dictionary, pass it to add() or to one of the event-specific methods, and compare the
 * whole result, so an unexpected extra entry fails as well as a missing one. The media and article
 * methods are expected to build on the entries add() gives for an empty context, while the module,
 * subject-preference and user methods start from nothing. Values carry a kind as well as a
 * content, and several tests rest on a value of the wrong kind being treated as absent.
 */
#include <cmath>
#include <limits>

#include "analytics/src/Core/CastType.hpp"
#include "analytics/src/Core/Location.hpp"
#include "analytics/src/Core/MediaEventContext.hpp"
#include "analytics/src/GA/tests/firebase/FirebaseTestSupport.hpp"

namespace analytics::firebase_test {
namespace {

using Route = MediaEventContext::MediaPlaybackRoute;
using PlayBackRoute = MediaEventContext::PlayBackRoute;

using FirebaseMapperTest = AppFactsTest;

// The baseline for the tests below: with nothing in the context, the screen-view flag and the
// media method must add nothing to the fixed entries. Later expectations are written as
// alwaysEntries() plus what a context brings.
TEST_F(FirebaseMapperTest, EmptyContextGivesExactlyTheTenAlwaysEntries) {
    EXPECT_EQ(mapper.add({}, {}), alwaysEntries());
    EXPECT_EQ(mapper.add({}, {}, true), alwaysEntries());
    EXPECT_EQ(mapper.mediaEventParameters({}), alwaysEntries());
}

// Every row of the common table, each fed by its own context key.
TEST_F(FirebaseMapperTest, FullMediaContextFillsEveryRowOfTheCommonTable) {
    // Values have the kind the mapper expects for each key: enums are wrapped by enumValue(),
    // flags are real booleans and durations are doubles. Giving one of them as plain text would
    // make its entry disappear, as ValuesOfAnotherKindCountAsAbsent shows.
    const ContextDictionary context{
        {"Id", "ep-1"},
        {"URI", "tovix://show/1"},
        {"ScreenType", "player"},
        {"MediaSource", enumValue(ContentSource::tovix)},
        {"ContentType", "episode"},
        {"TitleTitle", "The Show"},
        {"PrerollTitle", "Promo"},
        {"episodeName", "Pilot"},
        {"MediaId", "house-1"},
        {"StreamType", enumValue(StreamType::vod)},
        {"Categories", "drama,comedy"},
        {"Classification", "PG"},
        {"ProgramName", "Programme"},
        {"VideoType", "episode"},
        {"TotalTime", 1800.6},
        {"ProgramID", "prog-1"},
        {"showName", "Series"},
        {"SeriesID", "series-1"},
        {"Language", "en"},
        {"CanonicalUrl", "https://tovix.velk.example/show/1"},
        {"CaptionsAvailable", true},
        {"CaptionsDisplayed", false},
        {"AutoPlay", true},
        {"Source", "rail"},
        {"UserEventValue", "target-1"},
        {"Trigger", "tap"},
        {"Query", "news"},
        {"SearchIndex", "3"},
        {"SearchPage", "1"},
        {"CaptionsEnabled", false},
        {"AudioDescriptionEnabled", true},
        {"CastEnabled", enumValue(CastType::chromecast)},
        {"Environment", "staging"},
        {"MediaElapsedSeconds", 12.5},
        {"AudioDescAvailable", "English, French"},
        {"AudioDescTrackEnabled", false},
    };
    // Some keys feed two entries: "TitleTitle" gives "d_title_title" and "e_service_name", and
    // "AudioDescAvailable" gives "d_ta_audio" and "e_ta_audio". Durations are rounded to whole
    // seconds: 1800.6 becomes "1801", while 12.5 is a tie and goes to the even "12".
    const Parameters expected =
        with(alwaysEntries(), {
                                  {"d_id", "ep-1"},
                                  {"d_uri", "tovix://show/1"},
                                  {"e_screentype", "player"},
                                  {"d_contentsource", "tovix"},
                                  {"d_contenttype", "episode"},
                                  {"d_title_title", "The Show"},
                                  {"e_service_name", "The Show"},
                                  {"e_prerolltitle", "Promo"},
                                  {"d_episode_name", "Pilot"},
                                  {"d_episode_id", "house-1"},
                                  {"d_streamtype", "ondemand"},
                                  {"d_categories", "drama,comedy"},
                                  {"d_classification", "PG"},
                                  {"d_program_name", "Programme"},
                                  {"d_videotype", "episode"},
                                  {"d_mediaduration", "1801"},
                                  {"d_program_id", "prog-1"},
                                  {"d_series_name", "Series"},
                                  {"d_series_id", "series-1"},
                                  {"d_language", "en"},
                                  {"d_canonicalurl", "https://tovix.velk.example/show/1"},
                                  {"d_captionsavailable", "true"},
                                  {"e_captionsdisplayed", "false"},
                                  {"d_autoPlay", "true"},
                                  {"e_source", "rail"},
                                  {"e_target", "target-1"},
                                  {"e_trigger", "tap"},
                                  {"e_query", "news"},
                                  {"e_searchindex", "3"},
                                  {"e_searchpage", "1"},
                                  {"u_p_captionsenabled", "false"},
                                  {"u_p_t_audio", "true"},
                                  {"u_p_castenabled", "chromecast"},
                                  {"a_environment", "staging"},
                                  {"e_elapsedseconds", "12"},
                                  {"d_ta_audio", "English, French"},
                                  {"e_ta_audio", "English, French"},
                                  {"e_te_audio", "false"},
                              });
    EXPECT_EQ(mapper.add(context, {}), expected);
}

// Several entries have a preferred context key and a second one. The first half supplies second
// keys alone; the second half adds the preferred ones on top.
TEST_F(FirebaseMapperTest, SecondKeysAreReadOnlyWhenTheFirstGivesNothing) {
    const ContextDictionary articleOnly{
        {"ArticleId", "a-1"},
        {"ArticleTitle", "Headline"},
        {"ArticleURL", "https://x/a-1"},
        {"DocumentContentType", "news"},
        {"UserEventElement", "button"},
        {"ElapsedSeconds", 7.0},
        {"screenContentSource", AnyValue::box(ContentSourceType::custom("feed"))}};
    // Not const, because operator[] on a map may insert. A missing entry reads as empty text here
    // and so fails the comparison.
    auto p = mapper.add(articleOnly, {});
    EXPECT_EQ(p["d_id"], "a-1");
    EXPECT_EQ(p["d_title_title"], "Headline");
    EXPECT_EQ(p["d_canonicalurl"], "https://x/a-1");
    EXPECT_EQ(p["d_contenttype"], "news");
    EXPECT_EQ(p["e_source"], "button");
    EXPECT_EQ(p["e_elapsedseconds"], "7");
    EXPECT_EQ(p["d_contentsource"], "feed");

    // The first key wins when both are there; a first key of the wrong kind counts as absent.
    auto both = with(articleOnly, {{"Id", "m-1"},
                                   {"TitleTitle", 3},
                                   {"MediaElapsedSeconds", 2.0},
                                   {"MediaSource", enumValue(ContentSource::youtube)}});
    // "TitleTitle" holds the number 3, so "Headline" from "ArticleTitle" still stands, while the
    // valid "Id" replaces "a-1". The elapsed time is now 2 from "MediaElapsedSeconds", not 7 from
    // "ElapsedSeconds".
    p = mapper.add(both, {});
    EXPECT_EQ(p["d_id"], "m-1");
    EXPECT_EQ(p["d_title_title"], "Headline");
    EXPECT_EQ(p["e_elapsedseconds"], "2");
    EXPECT_EQ(p["d_contentsource"], "youtube");
}

// The two source keys expect different kinds: "MediaSource" a ContentSource, "screenContentSource"
// a ContentSourceType that is either predefined or custom. The value "unknown" is dropped in both
// forms, and a value of the other key's kind is not accepted.
TEST_F(FirebaseMapperTest, ContentSourceUnknownIsNeverSent) {
    struct Case {
        const char* label;
        ContextDictionary context;
        std::optional<std::string> expected;
    } cases[] = {
        {"predefined unknown", {{"MediaSource", enumValue(ContentSource::unknown)}}, std::nullopt},
        {"custom unknown",
         {{"screenContentSource", AnyValue::box(ContentSourceType::custom("unknown"))}},
         std::nullopt},
        {"predefined via screen key",
         {{"screenContentSource", AnyValue::box(ContentSourceType::predefined(ContentSource::onAir))}},
         "onair"},
        {"raw text is no source", {{"MediaSource", "tovix"}}, std::nullopt},
        {"a type under the media key is no source",
         {{"MediaSource", AnyValue::box(ContentSourceType::custom("x"))}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto p = mapper.add(c.context, {});
        const auto it = p.find("d_contentsource");
        // Turns a missing entry into none, so that "not sent" and "sent with empty text" stay
        // different results.
        EXPECT_EQ(it == p.end() ? std::nullopt : std::optional(it->second), c.expected) << c.label;
    }
}

TEST_F(FirebaseMapperTest, WholeNumbersArePrintedAsTheCLibraryDoes) {
    const std::pair<double, const char*> cases[] = {{59.5, "60"}, {58.5, "58"},    {3599.4, "3599"},
                                                    {0.5, "0"},   {1.5, "2"},      {-0.4, "-0"},
                                                    {-2.5, "-2"}, {1e6, "1000000"}};
    for (const auto& [value, text] : cases) {
        // The same value goes through the total time and the elapsed time, since both entries must
        // follow one rounding rule.
        EXPECT_EQ(mapper.add({{"TotalTime", value}}, {})["d_mediaduration"], text) << value;
        EXPECT_EQ(mapper.add({{"ElapsedSeconds", value}}, {})["e_elapsedseconds"], text) << value;
    }
}

// The mapper does not convert between kinds: the text "60" is no duration, the number 1 is no flag
// and the text "live" is no stream type. Even the consent status and account type must be enum
// values, so this context gives the same result as an empty one.
TEST_F(FirebaseMapperTest, ValuesOfAnotherKindCountAsAbsent) {
    const ContextDictionary context{{"CaptionsAvailable", "true"},  {"AutoPlay", 1},
                                    {"StreamType", "live"},         {"TotalTime", "60"},
                                    {"CastEnabled", "airplay"},     {"Language", false},
                                    {"consented", "authenticated"}, {"accountType", "Velk_Standard"}};
    EXPECT_EQ(mapper.add(context, {}), alwaysEntries());
    // The single-value readers follow the same rule as the table and answer none for text that
    // merely looks like the enum's value.
    EXPECT_FALSE(mapper.mediaStreamType(context));
    EXPECT_FALSE(mapper.playItem({{"PlaybackItemKey", "Media.playbackItemType.feature"}}));
}

// Covers readers that are called directly, most of whose values do not show up in the common
// parameters.
TEST_F(FirebaseMapperTest, ReadersWithoutATableRow) {
    // "StreamType" is the exception in this context, as it does have a table entry. The last check
    // therefore overwrites it with the number 1, which counts as absent, before comparing with the
    // fixed entries.
    const ContextDictionary context{{"MediaType", enumValue(MediaType::VideoEpisode)},
                                    {"ChannelName", "Velk One"},
                                    {"PlaybackItemKey", enumValue(Event::playbackTypeItem::trailer)},
                                    {"StreamType", enumValue(StreamType::live)},
                                    {"ModuleElementActionNameKey", "switch"}};
    EXPECT_EQ(mapper.mediaType(context), "VideoEpisode");
    EXPECT_EQ(mapper.channel(context), "Velk One");
    EXPECT_EQ(mapper.playItem(context), Event::playbackTypeItem::trailer);
    EXPECT_EQ(mapper.streamType(context), "live");
    EXPECT_EQ(mapper.interactElementActionName(context), "switch");
    // The context holds no "MediaRoute", so there is no route to report.
    EXPECT_FALSE(mapper.mediaRouteMode(context));
    // Neither has a row: the common parameters stay as for an empty context.
    EXPECT_EQ(mapper.add(with(context, {{"StreamType", 1}}), {}), alwaysEntries());
}

// Two context keys compete for "u_p_castenabled". Off screen views a route of the right kind wins
// over the cast type; on a screen view the route is ignored altogether, even when there is no cast
// type to use in its place.
TEST_F(FirebaseMapperTest, CastRuleTakesTheRouteExceptOnScreenViews) {
    const auto airplay = enumValue(CastType::airplay);
    // An expected value of none means the entry must be missing. The route "none" is a different
    // case: it is a real route, and it sends the text "false" even when the cast type says
    // airplay.
    struct Case {
        const char* label;
        ContextDictionary context;
        bool screenView;
        std::optional<std::string> expected;
    } cases[] = {
        {"no route: the cast type", {{"CastEnabled", airplay}}, false, "airplay"},
        {"no route, no cast type", {}, false, std::nullopt},
        {"main screen route",
         {{"MediaRoute", AnyValue::box(Route::known(PlayBackRoute::none))}, {"CastEnabled", airplay}},
         false,
         "false"},
        {"main screen route on a screen view",
         {{"MediaRoute", AnyValue::box(Route::known(PlayBackRoute::none))}, {"CastEnabled", airplay}},
         true,
         "airplay"},
        {"screen view with a route and no cast type",
         {{"MediaRoute", AnyValue::box(Route::known(PlayBackRoute::airplay))}},
         true,
         std::nullopt},
        {"known route",
         {{"MediaRoute", AnyValue::box(Route::known(PlayBackRoute::chromeCast))}},
         false,
         "ChromeCast"},
        {"car route",
         {{"MediaRoute", AnyValue::box(Route::known(PlayBackRoute::carPlay))}},
         false,
         "Carplay"},
        {"unknown route carries its name",
         {{"MediaRoute", AnyValue::box(Route::unknown("Living room"))}, {"CastEnabled", airplay}},
         false,
         "Living room"},
        {"route as text is no route",
         {{"MediaRoute", "Airplay"}, {"CastEnabled", airplay}},
         false,
         "airplay"},
    };
    for (const auto& c : cases) {
        // The third argument marks a screen view. The two main-screen-route cases differ in
        // nothing else, so the change from "false" to "airplay" comes from this flag.
        const auto p = mapper.add(c.context, {}, c.screenView);
        const auto it = p.find("u_p_castenabled");
        EXPECT_EQ(it == p.end() ? std::nullopt : std::optional(it->second), c.expected) << c.label;
    }
}

// Gives a context with complete account and profile data whatever the arguments are. An entry that
// is missing from a result is therefore held back by the status or the profile flag, not by a gap
// in the input.
ContextDictionary consentContext(ConsentStatus status, bool hasSubprofile) {
    return {{"consented", enumValue(status)}, {"accountType", enumValue(UserDetails::AccountType::kid)},
            {"accountId", "acc-1"},           {"hashedEmail", "abc123"},
            {"hasSubprofile", hasSubprofile}, {"subProfileId", "sp-1"},
            {"subProfileDisplayName", "Kim"}, {"subProfileType", "kid"},
            {"subProfileYOB", 2015},          {"subProfileTotalCount", 3}};
}

TEST_F(FirebaseMapperTest, ConsentAndProfileEntries) {
    // Cuts the result down to the user entries, so that the expectations need not repeat the rest.
    // rfind() with position 0 can match at the start alone, which makes it a prefix test, and
    // "u_timezone" is left out because it has nothing to do with consent.
    auto consentEntries = [&](const ContextDictionary& context) {
        Parameters out;
        for (const auto& [k, v] : mapper.add(context, {}))
            if (k.rfind("u_", 0) == 0 && k != "u_timezone")
                out[k] = v;
        return out;
    };
    // Full consent together with an active profile is the one combination here that sends the
    // profile's id, name, type and year of birth.
    EXPECT_EQ(consentEntries(consentContext(ConsentStatus::authenticated, true)),
              (Parameters{{"u_accounttype", "Velk_Kid"},
                          {"u_userid", "authenticated"},
                          {"u_consentstatus", "true"},
                          {"u_sp_type", "kid"},
                          {"u_subprofilestotalcount", "3"},
                          {"u_sp_yearofbirth", "2015"},
                          {"u_sp_id", "sp-1"},
                          {"u_sp_name", "Kim"}}));
    // No profile data without consent or without an active profile; the account type is still sent.
    const Parameters noProfile{{"u_accounttype", "Velk_Kid"},
                               {"u_userid", "authenticated-no-consent"},
                               {"u_consentstatus", "false"},
                               {"u_sp_type", "unknown"},
                               {"u_subprofilestotalcount", "0"}};
    // Without consent the profile flag makes no difference: type and count go back to "unknown"
    // and "0", and the id, name and year entries are not sent at all.
    EXPECT_EQ(consentEntries(consentContext(ConsentStatus::authenticatedNoConsent, true)), noProfile);
    EXPECT_EQ(consentEntries(consentContext(ConsentStatus::authenticated, false)),
              with(noProfile, {{"u_userid", "authenticated"}, {"u_consentstatus", "true"}}));
    // A guest is reported like a user without consent, apart from "u_userid".
    EXPECT_EQ(consentEntries(consentContext(ConsentStatus::guest, true)),
              with(noProfile, {{"u_userid", "guest"}}));

    // A missing year still sends the entry, as -1; missing type and count take their defaults.
    auto partial = consentContext(ConsentStatus::authenticated, true);
    partial.erase("subProfileYOB");
    partial.erase("subProfileType");
    // The count is now a double instead of an integer, so it counts as missing and gives "0"
    // rather than "3".
    partial.set("subProfileTotalCount", 3.0);
    const auto p = mapper.add(partial, {});
    // at() throws when the entry is missing, so this also proves that the year is still sent.
    EXPECT_EQ(p.at("u_sp_yearofbirth"), "-1");
    EXPECT_EQ(p.at("u_sp_type"), "unknown");
    EXPECT_EQ(p.at("u_subprofilestotalcount"), "0");

    // The account id and the hashed e-mail never become parameters.
    for (const auto& [k, v] : mapper.add(consentContext(ConsentStatus::authenticated, true), {})) {
        // Compares values rather than names, so the identifiers are caught under whatever
        // parameter they might turn up.
        EXPECT_NE(v, "acc-1") << k;
        EXPECT_NE(v, "abc123") << k;
    }
}

TEST_F(FirebaseMapperTest, ExistingParametersSurviveUnlessTheTableWritesTheirName) {
    // The starting parameters cover three cases: "screenname" is a name the table does not write,
    // "d_id" is replaced from the context, and "u_userid" is replaced although the context says
    // nothing about a user, because that entry is written each time.
    const auto p =
        mapper.add({{"Id", "ctx-id"}}, {{"screenname", "home"}, {"d_id", "old"}, {"u_userid", "x"}});
    EXPECT_EQ(p.at("screenname"), "home");
    EXPECT_EQ(p.at("d_id"), "ctx-id");
    EXPECT_EQ(p.at("u_userid"), "guest");
    // An absent value leaves the existing entry as it was.
    EXPECT_EQ(mapper.add({}, {{"d_id", "old"}}).at("d_id"), "old");
}

// Home and weather locations use the same fields under different prefixes, "u_l_" and "u_w_".
// Between them the two objects leave different fields out, so each prefix is checked with present
// and absent parts.
TEST_F(FirebaseMapperTest, LocationParameters) {
    // The suburb is empty text and the country is none, which the mapper must keep apart:
    // "u_l_suburb" is sent as "", while no country entry appears.
    const Location home("loc-1", std::string(""), std::string("Inner West"), std::string("NSW"),
                        std::string("2000"), std::nullopt);
    const Location weather("loc-2", std::string("Bondi"), std::nullopt, std::nullopt, std::string("2026"),
                           std::string("AU"));
    // Locations are boxed because the context stores them as objects; the last check shows that
    // the plain text "Sydney" under the same key is ignored.
    const auto p = mapper.mediaEventParameters({{"UserPreferredLocation", AnyValue::box(home)},
                                                {"UserPreferredWeatherLocation", AnyValue::box(weather)}});
    EXPECT_EQ(p, with(alwaysEntries(), {{"u_l_postcode", "2000"},
                                        {"u_l_suburb", ""},
                                        {"u_l_state", "NSW"},
                                        {"u_l_region", "Inner West"},
                                        {"u_w_postcode", "2026"},
                                        {"u_w_suburb", "Bondi"},
                                        {"u_w_country", "AU"}}));
    // The common table alone has no location entries.
    EXPECT_EQ(mapper.add({{"UserPreferredLocation", AnyValue::box(home)}}, {}), alwaysEntries());
    EXPECT_EQ(mapper.mediaEventParameters({{"UserPreferredLocation", "Sydney"}}), alwaysEntries());
}

// An article event gets its own entries on top of the common table, so one context value can come
// out more than once. "ArticleId" gives "e_id" from the article part and "d_id" from the table.
TEST_F(FirebaseMapperTest, ArticleParameters) {
    const Location home("loc-1", std::string("Glebe"), std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt);
    // The content type here sits under "EventContentType", which gives "e_contenttype" alone; the
    // expected result has no "d_contenttype".
    const ContextDictionary context{{"ArticleId", "a-7"},
                                    {"ArticleURL", "https://news/a-7"},
                                    {"URI", "tovix://article/a-7"},
                                    {"Language", "en"},
                                    {"EventContentType", "story"},
                                    {"ArticleTitle", "Rain"},
                                    {"Importance", "high"},
                                    {"InfoSource", "wire"},
                                    {"ArticleTeaserTitle", "Rain soon"},
                                    {"ArticleShortTitle", "Rain!"},
                                    {"UserPreferredLocation", AnyValue::box(home)}};
    // Importance, info source, teaser and short title are each sent under both "d_" and "e_". The
    // title reaches three names: "e_title_title", "d_title_title" and "e_service_name".
    const Parameters expected = with(alwaysEntries(), {{"e_id", "a-7"},
                                                       {"e_canonicalurl", "https://news/a-7"},
                                                       {"e_uri", "tovix://article/a-7"},
                                                       {"e_language", "en"},
                                                       {"e_contenttype", "story"},
                                                       {"e_title_title", "Rain"},
                                                       {"d_importance", "high"},
                                                       {"e_importance", "high"},
                                                       {"d_infosource", "wire"},
                                                       {"e_infosource", "wire"},
                                                       {"d_title_teaser", "Rain soon"},
                                                       {"e_title_teaser", "Rain soon"},
                                                       {"d_title_short", "Rain!"},
                                                       {"e_title_short", "Rain!"},
                                                       {"u_l_suburb", "Glebe"},
                                                       // from the common table
                                                       {"d_id", "a-7"},
                                                       {"d_uri", "tovix://article/a-7"},
                                                       {"d_title_title", "Rain"},
                                                       {"e_service_name", "Rain"},
                                                       {"d_language", "en"},
                                                       {"d_canonicalurl", "https://news/a-7"}});
    // Compared as a whole, so a location field that is none, such as the postcode, must not leave
    // an empty entry behind.
    EXPECT_EQ(mapper.articleEventParameters(context), expected);
    EXPECT_EQ(mapper.articleEventParameters({}), alwaysEntries());
}

// Module events do not carry the fixed entries: the result holds what the context supplies and
// nothing more.
TEST_F(FirebaseMapperTest, ModuleParameters) {
    const ContextDictionary full{{"URI", "tovix://home"},
                                 {"Language", "en"},
                                 {"UserEventValue", "on"},
                                 {"ModuleElementActionNameKey", "switch"}};
    // The same context is used for both events. A view ignores "UserEventValue" and the action
    // name, and an interaction adds them as "e_target" and "e_action".
    EXPECT_EQ(mapper.moduleEventParameters(Event::module::view, full),
              (Parameters{{"e_uri", "tovix://home"}, {"d_uri", "tovix://home"}, {"d_language", "en"}}));
    EXPECT_EQ(mapper.moduleEventParameters(Event::module::interact, full),
              (Parameters{{"e_uri", "tovix://home"},
                          {"d_uri", "tovix://home"},
                          {"d_language", "en"},
                          {"e_target", "on"},
                          {"e_action", "switch"}}));
    // The two interaction entries do not depend on each other equally. Without a target the action
    // is still sent.
    auto noTarget = full;
    noTarget.erase("UserEventValue");
    EXPECT_EQ(mapper.moduleEventParameters(Event::module::interact, noTarget).count("e_target"), 0u);
    EXPECT_EQ(mapper.moduleEventParameters(Event::module::interact, noTarget).at("e_action"), "switch");
    // Without an action the target is dropped too, although "UserEventValue" still holds "on", so
    // the interaction comes out the same as a view.
    auto noAction = full;
    noAction.erase("ModuleElementActionNameKey");
    EXPECT_EQ(mapper.moduleEventParameters(Event::module::interact, noAction),
              mapper.moduleEventParameters(Event::module::view, full));
    // An empty context gives an empty map, which confirms that no default is filled in for a
    // missing URI or language.
    EXPECT_TRUE(mapper.moduleEventParameters(Event::module::interact, {}).empty());
}

// The keys in this context have their own spelling, such as "eventIDKey", and do not overlap with
// the user-event keys tested further down. The URI, content type and content source are each sent
// twice, once with "e_" and once with "d_".
TEST_F(FirebaseMapperTest, SubjectPreferencesParameters) {
    // The content source is plain text here, unlike "MediaSource" in the common table, which needs
    // an enum value. The numeric value 7.0 is sent as "7", without a fraction.
    const ContextDictionary context{{"URI", "tovix://subjects"},
                                    {"Language", "en"},
                                    {"eventContentTypeKey", "subject"},
                                    {"eventIDKey", "s-1"},
                                    {"eventActionKey", "follow"},
                                    {"eventSourceKey", "nudge-card"},
                                    {"eventContentSourceKey", "papi"},
                                    {"eventTargetKey", "sport"},
                                    {"eventValueKey", 7.0}};
    const Parameters expected{
        {"e_uri", "tovix://subjects"}, {"d_uri", "tovix://subjects"}, {"d_language", "en"},
        {"e_contenttype", "subject"},  {"d_contenttype", "subject"},  {"e_id", "s-1"},
        {"e_action", "follow"},        {"e_source", "nudge-card"},    {"e_contentsource", "papi"},
        {"d_contentsource", "papi"},   {"e_target", "sport"},         {"e_value", "7"}};
    EXPECT_EQ(mapper.subjectPreferencesParameters(Event::subjectPreferences::interact, context), expected);
    // Both kinds of event must give the same entries, so a change made for one of them alone fails
    // here.
    EXPECT_EQ(mapper.subjectPreferencesParameters(Event::subjectPreferences::nudge, context), expected);
    EXPECT_TRUE(mapper.subjectPreferencesParameters(Event::subjectPreferences::nudge, {}).empty());
}

TEST_F(FirebaseMapperTest, SubjectPreferenceValueIsTruncatedTowardZero) {
    const double inf = std::numeric_limits<double>::infinity();
    // The limits are chosen around the 64-bit range. The lowest value, -9223372036854775808, is
    // exactly a double and is sent; 9223372036854775808 is one above the highest and is not.
    // 9.2e18 lies inside the range, while 1e300, infinity and NaN have no integer form and give no
    // entry.
    const std::pair<AnyValue, std::optional<std::string>> cases[] = {
        {42.9, "42"},
        {-3.7, "-3"},
        {-0.5, "0"},
        {AnyValue(7), "7"},
        {9.2e18, "9200000000000000000"},
        {-9223372036854775808.0, "-9223372036854775808"},
        {9223372036854775808.0, std::nullopt},
        {1e300, std::nullopt},
        {inf, std::nullopt},
        {std::nan(""), std::nullopt},
        {"7", std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        const auto p = mapper.subjectPreferencesParameters(Event::subjectPreferences::interact,
                                                           {{"eventValueKey", value}});
        const auto it = p.find("e_value");
        EXPECT_EQ(it == p.end() ? std::nullopt : std::optional(it->second), expected)
            << value.debugDescription();
    }
}

// User events read plain text keys and rename them, again without the fixed entries.
// "UserEventElementContext" becomes "e_contenttype" and "UserEventElement" becomes "e_id", which
// the key names alone would not suggest.
TEST_F(FirebaseMapperTest, UserEventParameters) {
    // "DataLayer" is in the context but has no counterpart in the expected map: it must not reach
    // the parameters.
    const ContextDictionary context{{"UserEventAction", "add"},          {"UserEventTrigger", "tap"},
                                    {"UserEventTarget", "watchlist"},    {"URI", "tovix://show/9"},
                                    {"UserEventValue", "show-9"},        {"ContentSource", "papi"},
                                    {"UserEventElementContext", "show"}, {"UserEventElement", "heart"},
                                    {"UserEventSource", "show-page"},    {"DataLayer", "{}"}};
    const Parameters expected{{"e_action", "add"},         {"e_trigger", "tap"},  {"e_target", "watchlist"},
                              {"e_uri", "tovix://show/9"}, {"e_value", "show-9"}, {"e_contentsource", "papi"},
                              {"e_contenttype", "show"},   {"e_id", "heart"},     {"e_source", "show-page"}};
    // Two different events with one context must agree, so the event does not change the entries
    // in these cases.
    EXPECT_EQ(mapper.userEventParameters(Event::user::modify, context), expected);
    EXPECT_EQ(mapper.userEventParameters(Event::user::liked, context), expected);
    // The number 1 is not text, so the action is treated as missing and nothing remains to send.
    EXPECT_TRUE(mapper.userEventParameters(Event::user::modify, {{"UserEventAction", 1}}).empty());
}

// Both readers parse text from the context and accept an object at the top level alone. Arrays, a
// bare string, broken JSON and empty text all give none, and so does a map that was stored
// directly instead of as text.
TEST_F(FirebaseMapperTest, MetaDataIsAJSONObjectHeldAsText) {
    struct Case {
        const char* label;
        AnyValue value;
        std::optional<platform::AnyMap> expected;
    } cases[] = {
        {"object", R"({"screenname":"Home","rank":2})",
         platform::AnyMap{{"screenname", "Home"}, {"rank", 2}}},
        {"array", R"(["a"])", std::nullopt},
        {"fragment", R"("text")", std::nullopt},
        {"not JSON", "{screenname", std::nullopt},
        {"empty text", "", std::nullopt},
        {"not text", platform::AnyMap{{"a", "b"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case goes through both readers under their own key, so the two cannot drift apart
        // in what they accept.
        EXPECT_EQ(mapper.screenEventMetaData({{"metaData", c.value}}), c.expected) << c.label;
        EXPECT_EQ(mapper.dataLayerMediaEventData({{"dataLayerData", c.value}}), c.expected) << c.label;
    }
    // Each reads its own key only.
    EXPECT_FALSE(mapper.screenEventMetaData({{"dataLayerData", "{}"}}));
    // The text "{}" is valid JSON and an object, so the missing result comes from the key and not
    // from the content.
    EXPECT_FALSE(mapper.dataLayerMediaEventData({{"metaData", "{}"}}));
}

// These facts come from the fixture's application set-up rather than from a context.
TEST_F(FirebaseMapperTest, ApplicationFacts) {
    EXPECT_EQ(mapper.generatorName(), "org.velk.tovix");
    EXPECT_EQ(mapper.generatorVersion(), "5.2_481");
    EXPECT_EQ(mapper.platform(), "ios");
    // Compared with what AppInfo answers instead of a fixed text, so the expectation follows the
    // zone in use when the test runs.
    EXPECT_EQ(mapper.timeZone(), AppInfo::timeZone());
}

} // namespace
} // namespace analytics::firebase_test
