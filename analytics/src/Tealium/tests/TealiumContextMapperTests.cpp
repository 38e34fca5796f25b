// The record builders: base and common records, event names, media, screen, article,
// user, advertising-identifier and module records.
#include <gtest/gtest.h>

#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/Diagnostics.hpp"
#include "analytics/src/Core/ShareEventContext.hpp"
#include "analytics/src/Core/StreamType.hpp"
#include "analytics/src/Tealium/TealiumContextMapper.hpp"
#include "analytics/src/Tealium/tests/TealiumTestSupport.hpp"

using namespace analytics;
using namespace analytics::tealium_test;
using nlohmann::json;
using platform::AnyList;
using platform::AnyValue;

namespace {

// Fixture that collects contract diagnostics next to the environment set up by the base class.
// Tests can then check both the record a builder returns and whether it complained while building
// it.
class TealiumMapperTest : public TealiumEnvironment {
protected:
    void SetUp() override {
        TealiumEnvironment::SetUp();
        // The observer captures this fixture, so the previous one is kept and must be put back in
        // TearDown before the fixture is destroyed. Otherwise a later diagnostic would write into
        // a dead object.
        previous_ = setContractDiagnosticObserver(
            [this](const ContractDiagnostic& d) { diagnostics.push_back(d.message); });
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the observer first, then the base environment.
        setContractDiagnosticObserver(previous_);
        TealiumEnvironment::TearDown();
    }

    // Built with the fixture object, before SetUp runs, so it cannot have read the test
    // environment at construction. It may send user ids and starts without an advertising
    // identifier.
    TealiumContextMapper mapper{TealiumDataSource::tovixSandbox, true, std::nullopt};
    std::vector<std::string> diagnostics;

private:
    ContractDiagnosticObserver previous_;
};

// A signed-in viewer with consent and an adult sub-profile.
ContextDictionary signedIn(ConsentStatus status = ConsentStatus::authenticated) {
    // Only the consent status varies between callers. The account and sub-profile keys stay in
    // place for every status, so a test with a refusing status shows that the builders hold back
    // data that is present.
    return {{"consented", consent(status)},
            {"accountId", "acc-42"},
            {"accountType", AnyValue::box(UserDetails::AccountType::standard)},
            {"hasSubprofile", true},
            {"subProfileId", "sp-7"},
            {"subProfileType", "adult"}};
}

// Turns a family known only at run time into the matching enum type, which the allEventNames
// template needs at compile time. A new family needs its own case here, or its names drop out of
// the table test.
std::vector<std::string> allEventNamesOf(Event::family family) {
    switch (family) {
    case Event::family::app:
        return allEventNames<Event::app>();
    case Event::family::screen:
        return allEventNames<Event::screen>();
    case Event::family::user:
        return allEventNames<Event::user>();
    case Event::family::media:
        return allEventNames<Event::media>();
    case Event::family::article:
        return allEventNames<Event::Article>();
    case Event::family::liveBlog:
        return allEventNames<Event::LiveBlog>();
    case Event::family::systemLog:
        return allEventNames<Event::systemLog>();
    case Event::family::search:
        return allEventNames<Event::search>();
    case Event::family::collection:
        return allEventNames<Event::collection>();
    case Event::family::module:
        return allEventNames<Event::module>();
    case Event::family::experiment:
        return allEventNames<Event::experiment>();
    case Event::family::sdkCacheControl:
        return allEventNames<Event::sdkCacheControl>();
    case Event::family::pushNotification:
        return allEventNames<Event::pushNotification>();
    case Event::family::localNotification:
        return allEventNames<Event::localNotification>();
    case Event::family::subjectPreferences:
        return allEventNames<Event::subjectPreferences>();
    }
    // Reached only for a value outside the listed families, which then contributes no names.
    return {};
}

} // namespace

// Base record: consent, user id, sub-profile and visitor id -----------------------------

TEST_F(TealiumMapperTest, BaseRecordUserRules) {
    // One row of the user rules: whether the mapper may send user ids, the context it gets, and
    // what the record must then hold.
    struct Case {
        const char* name;
        bool sendUserID;
        ContextDictionary context;
        json expected; // keys beyond the base, and the visitor id
    };
    // The visitor id used when no account id may be sent. It is built from the vendor identifier,
    // and a sub-profile id is appended to it where one applies.
    const std::string platformVisitor = std::string("velk:sandbox:platformid:") + kVendorID;
    const Case cases[] = {
        {"no consent key",
         true,
         {{"accountId", "acc-42"}, {"subProfileId", "sp-7"}, {"subProfileType", "adult"}},
         {{"tealium_visitor_id", platformVisitor}}},
        {"consented with sub-profile",
         true,
         signedIn(),
         {{"tealium_visitor_id", "velk:sandbox:userid:acc-42:sp-7"},
          {"u_sp_id", "sp-7"},
          {"u_sp_type", "adult"}}},
        {"user id not allowed",
         false,
         signedIn(),
         {{"tealium_visitor_id", platformVisitor + ":sp-7"}, {"u_sp_id", "sp-7"}, {"u_sp_type", "adult"}}},
        {"consent as text",
         true,
         [] {
             // The same word as text instead of the ConsentStatus value does not count as consent,
             // so the account and sub-profile keys are ignored as if nobody had agreed.
             auto c = signedIn();
             c.set("consented", "authenticated");
             return c;
         }(),
         {{"tealium_visitor_id", platformVisitor}}},
        {"no consent",
         true,
         signedIn(ConsentStatus::authenticatedNoConsent),
         {{"tealium_visitor_id", platformVisitor}}},
        {"guest", true, signedIn(ConsentStatus::guest), {{"tealium_visitor_id", platformVisitor}}},
        {"main profile",
         true,
         [] {
             // The main profile is no sub-profile: although "subProfileId" is still set, the
             // visitor id ends at the account and both "u_sp_" keys are left out.
             auto c = signedIn();
             c.set("subProfileType", "main profile");
             return c;
         }(),
         {{"tealium_visitor_id", "velk:sandbox:userid:acc-42"}}},
        {"kid profile",
         true,
         [] {
             // A kid profile follows the same path as the adult one; only the reported type
             // differs.
             auto c = signedIn();
             c.set("subProfileType", "kid");
             return c;
         }(),
         {{"tealium_visitor_id", "velk:sandbox:userid:acc-42:sp-7"},
          {"u_sp_id", "sp-7"},
          {"u_sp_type", "kid"}}},
        {"account id not text",
         true,
         [] {
             // A numeric account id is not converted to text. Consent still holds, so the
             // sub-profile is reported, but the visitor id falls back to the platform form with
             // ":sp-7" at its end.
             auto c = signedIn();
             c.set("accountId", 42);
             return c;
         }(),
         {{"tealium_visitor_id", platformVisitor + ":sp-7"}, {"u_sp_id", "sp-7"}, {"u_sp_type", "adult"}}},
        {"trace id",
         true,
         {{"TraceID", "trace-1"}},
         {{"tealium_visitor_id", platformVisitor}, {"tealium_trace_id", "trace-1"}}},
        {"trace id not text", true, {{"TraceID", 5}}, {{"tealium_visitor_id", platformVisitor}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A mapper of its own per row, because permission to send the user id is fixed at
        // construction.
        TealiumContextMapper m(TealiumDataSource::tovixSandbox, c.sendUserID, std::nullopt);
        // Compares whole records, so a key that should have been held back fails the row just as a
        // wrong value does.
        EXPECT_EQ(asJSON(m.baseEventParameters(c.context)), with(base(), c.expected));
    }
    // None of these contexts breaks the contract, not even the ones with values of the wrong type,
    // so no row may raise a diagnostic.
    EXPECT_TRUE(diagnostics.empty());
}

TEST_F(TealiumMapperTest, SubProfileWithoutIdSetsNeitherKeyAndReports) {
    auto context = signedIn();
    // The type still says "adult" while the id is gone. The record must not carry half a
    // sub-profile, so the type is dropped too and the visitor id ends at "acc-42".
    context.erase("subProfileId");
    EXPECT_EQ(asJSON(mapper.baseEventParameters(context)), base("velk:sandbox:userid:acc-42"));
    // The message is expected only where development diagnostics are on; the shape of the record
    // above holds either way.
    if (developmentDiagnostics) {
        EXPECT_EQ(diagnostics,
                  std::vector<std::string>{
                      "We should have a valid subprofileID if we are not operating as Main user"});
    }
}

TEST_F(TealiumMapperTest, BaseRecordDeviceAndDataSource) {
    // No vendor identifier, or one that is no UUID: the all-zero identifier, also in the visitor id.
    const std::string zero = "00000000-0000-0000-0000-000000000000";
    for (std::optional<std::string> vendor :
         {std::optional<std::string>(), std::optional<std::string>("garbage")}) {
        // Set after the mapper was built, so this also shows that the identifier is not cached at
        // construction.
        setVendorIdentifier(vendor);
        auto record = asJSON(mapper.baseEventParameters({}));
        // Subscripting a non-const json object adds a null for an absent key, so a missing field
        // shows up as a failed comparison and not as an exception.
        EXPECT_EQ(record["u_platformid"], zero);
        EXPECT_EQ(record["tealium_visitor_id"], "velk:sandbox:platformid:" + zero);
    }
    // Read afresh on every record.
    setVendorIdentifier(kVendorID);
    EXPECT_EQ(asJSON(mapper.baseEventParameters({}))["u_platformid"], kVendorID);

    // With an empty source the app name and version have nothing to show, and the generator fields
    // take the placeholders "-" and "-_-" instead of being left out.
    AppInfo::setSource({});
    // An identifier passed to the constructor appears in base records without any identifier event
    // having been reported.
    TealiumContextMapper tv(TealiumDataSource::tovixTvSandbox, false, std::string("IDFA-1"));
    EXPECT_EQ(asJSON(tv.baseEventParameters({})),
              with(base(), {{"tealium_datasource", "ttv9s3"},
                            {"a_brand", "Tovix TV (Sandbox Environment)"},
                            {"a_platform", "tvos"},
                            {"a_product", "Tovix TV (Sandbox Environment) tvOS"},
                            {"a_generatorname", "-"},
                            {"a_generatorversion", "-_-"},
                            {"u_advertisingid", "IDFA-1"}}));
    // A data source that is not a sandbox one changes the profile to "main", and the same word
    // replaces "sandbox" inside the visitor id.
    TealiumContextMapper live(TealiumDataSource::brelo, false, std::nullopt);
    auto record = asJSON(live.baseEventParameters({}));
    EXPECT_EQ(record["tealium_profile"], "main");
    EXPECT_EQ(record["tealium_visitor_id"], std::string("velk:main:platformid:") + kVendorID);
}

// Common record ---------------------------------------------------------------------------

TEST_F(TealiumMapperTest, CommonRecordFromMediaKeys) {
    // Several fields have two possible source keys, and both are filled here. The losing ones
    // mostly hold "ignored", so a wrong order of preference shows up in the record; "art-1" plays
    // that part for "d_id".
    ContextDictionary context{{"Id", "ep-1"},
                              {"ArticleId", "art-1"},
                              {"URI", "velk://episode/ep-1"},
                              {"ProgramID", "prog-1"},
                              {"ProgramName", "Harbour Lights"},
                              {"SeriesID", "ser-1"},
                              {"showName", "Harbour Lights"},
                              {"MediaId", "HL0101"},
                              {"episodeName", "Pilot"},
                              {"StreamType", AnyValue::box(StreamType::vod)},
                              {"MediaSource", AnyValue::box(ContentSource::onAir)},
                              {"screenContentSource", AnyValue::box(ContentSourceType::custom("ignored"))},
                              {"ContentType", "episode"},
                              {"DocumentContentType", "ignored"},
                              {"Categories", " drama, ,crime ,\n, mystery,\n"},
                              {"ArticleCategory", "ignored"},
                              {"TitleTitle", "Pilot"},
                              {"ArticleTitle", "ignored"},
                              {"CanonicalUrl", "https://tovix.velk.example/ep-1"},
                              {"ArticleURL", "ignored"}};
    // One "URI" fills both "e_uri" and "d_uri", and the boxed vod stream type is written as
    // "ondemand". The category text is split at commas, each piece is stripped of spaces and
    // newlines, and blank pieces are dropped, which leaves three.
    auto expected = with(base(), {{"tealium_event", "play"},
                                  {"d_id", "ep-1"},
                                  {"e_uri", "velk://episode/ep-1"},
                                  {"d_uri", "velk://episode/ep-1"},
                                  {"d_program_id", "prog-1"},
                                  {"d_program_name", "Harbour Lights"},
                                  {"d_series_id", "ser-1"},
                                  {"d_series_name", "Harbour Lights"},
                                  {"d_episode_id", "HL0101"},
                                  {"d_episode_name", "Pilot"},
                                  {"d_streamtype", "ondemand"},
                                  {"d_contentsource", "onair"},
                                  {"d_contenttype", "episode"},
                                  {"d_categories", {"drama", "crime", "mystery"}},
                                  {"d_title_title", "Pilot"},
                                  {"d_canonicalurl", "https://tovix.velk.example/ep-1"}});
    // The play builder off the preroll branch is the common record alone.
    EXPECT_EQ(asJSON(mapper.mediaPlayEventParameters(context, "play")), expected);
}

TEST_F(TealiumMapperTest, CommonRecordFallbacksAndAbsentKeys) {
    // Nothing known: "d_id" falls back to "unknown" and every other key is left out.
    EXPECT_EQ(asJSON(mapper.mediaPlayEventParameters({}, "play")),
              with(base(), {{"tealium_event", "play"}, {"d_id", "unknown"}}));

    // Here the preferred keys are present but have the wrong type: a number as "Id" and as
    // "TitleTitle", plain text as "MediaSource". Each must fall through to its second key and not
    // block it.
    ContextDictionary article{
        {"Id", 7},
        {"ArticleId", "art-1"},
        {"StreamType", AnyValue::box(StreamType::live)},
        {"MediaSource", "coremedia"},
        {"screenContentSource", AnyValue::box(ContentSourceType::predefined(ContentSource::mpegMedia))},
        {"DocumentContentType", "news"},
        {"ArticleCategory", "world,politics"},
        {"ArticleTitle", "Rates rise"},
        {"ArticleURL", "https://news.velk.example/a/1"},
        {"TitleTitle", 3}};
    auto record = asJSON(mapper.mediaPlayEventParameters(article, "play"));
    // "d_id" comes from "ArticleId", "d_title_title" from "ArticleTitle" and the content source
    // from the screen's value. No trace of 7, 3 or "coremedia" may remain.
    EXPECT_EQ(record, with(base(), {{"tealium_event", "play"},
                                    {"d_id", "art-1"},
                                    {"d_streamtype", "live"},
                                    {"d_contentsource", "mpegmedia"},
                                    {"d_contenttype", "news"},
                                    {"d_categories", {"world", "politics"}},
                                    {"d_title_title", "Rates rise"},
                                    {"d_canonicalurl", "https://news.velk.example/a/1"}}));

    // A custom screen source, categories made only of separators, a stream type given as text.
    auto other = asJSON(mapper.mediaPlayEventParameters(
        {{"screenContentSource", AnyValue::box(ContentSourceType::custom("shelf"))},
         {"Categories", " , ,,\n"},
         {"StreamType", "live"}},
        "play"));
    // A custom source is reported by its own text, while a predefined one goes out under its
    // collector name, as "mpegmedia" does above.
    EXPECT_EQ(other["d_contentsource"], "shelf");
    // When every piece is blank the key is left out; an empty list is not sent.
    EXPECT_FALSE(other.contains("d_categories"));
    // The stream type must be the boxed enum value. The text "live" is ignored even though it
    // equals the name that would be sent.
    EXPECT_FALSE(other.contains("d_streamtype"));
}

TEST_F(TealiumMapperTest, UserIdOnlyWhenAllowedAndConsented) {
    // Needs both the constructor's permission and a consenting status; the checks below take away
    // one of the two at a time.
    EXPECT_EQ(mapper.userID(signedIn()), "acc-42");
    EXPECT_EQ(asJSON(mapper.mediaPlayEventParameters(signedIn(), "play"))["u_userid"], "acc-42");
    TealiumContextMapper noUser(TealiumDataSource::tovixSandbox, false, std::nullopt);
    // Without permission the id is withheld from the direct query and from the finished record,
    // even though the viewer has consented.
    EXPECT_EQ(noUser.userID(signedIn()), std::nullopt);
    EXPECT_FALSE(asJSON(noUser.mediaPlayEventParameters(signedIn(), "play")).contains("u_userid"));
    EXPECT_EQ(mapper.userID(signedIn(ConsentStatus::guest)), std::nullopt);
}

// Event names -----------------------------------------------------------------------------

TEST(TealiumEventNameTest, CompleteTableOfCollectorNames) {
    // The complete set of app event names that have a collector name. A new mapping has to be
    // added here, because the loop below expects every other name in every family to give nothing.
    const std::map<std::string, std::string> named{
        {"Screen.Viewed", "screenview"},
        {"Module.View", "moduleView"},
        {"Article.View", "view"},
        {"Article.Read", "read"},
        {"Article.Share", "share"},
        {"Media.Played", "play"},
        {"Media.Progress", "progress"},
        {"Media.ProgressPercentage", "progressPercentage"},
        {"Media.Add", "add"},
        {"Media.Remove", "remove"},
        {"User.LinkedDevice", "linkedDevice"},
        {"User.UnlinkedDevice", "unlinkedDevice"},
        {"User.AcceptedReconsent", "acceptedReconsent"},
        {"User.RejectedReconsent", "rejectedReconsent"},
        {"user.addIDFA", "interact"},
        {"user.removeIDFA", "interact"},
    };
    std::size_t found = 0;
    // Walks all families and their names, not just the table, so an event that gains a collector
    // name by accident is caught as well.
    for (auto family : allCases<Event::family>()) {
        for (const auto& name : allEventNamesOf(family)) {
            SCOPED_TRACE(name);
            auto collectorName = TealiumContextMapper::tealiumEventName(name, family);
            if (auto it = named.find(name); it != named.end()) {
                EXPECT_EQ(collectorName, it->second);
                ++found;
            } else {
                EXPECT_EQ(collectorName, std::nullopt);
            }
        }
    }
    // Guards the table itself: a misspelt entry would never be met in the loop and would otherwise
    // go unnoticed.
    EXPECT_EQ(found, named.size());
    // The name must belong to the family given, exactly.
    EXPECT_EQ(TealiumContextMapper::tealiumEventName("Screen.Viewed", Event::family::media), std::nullopt);
    // Lower-case "screen" is enough to miss. The match is by exact spelling, which matters because
    // "user.addIDFA" and "User.LinkedDevice" differ in case within one family.
    EXPECT_EQ(TealiumContextMapper::tealiumEventName("screen.viewed", Event::family::screen), std::nullopt);
    EXPECT_EQ(TealiumContextMapper::tealiumEventName("Search.Queried", Event::family::search), std::nullopt);
}

TEST(TealiumEventNameTest, MediaReverseLookupAndReportableUserEvents) {
    // The way back from collector name to media event, which covers media names alone.
    EXPECT_EQ(fromTealiumName("play"), Event::media::played);
    EXPECT_EQ(fromTealiumName("remove"), Event::media::remove);
    EXPECT_EQ(fromTealiumName("progressPercentage"), Event::media::progressPercentage);
    // Wrong case, a screen event's collector name, empty text and the app's own event name must
    // all give nothing.
    for (const char* text : {"Play", "REMOVE", "screenview", "", "Media.Played"})
        EXPECT_EQ(fromTealiumName(text), std::nullopt) << text;
    // Compared as a vector, so the order of the list is checked along with its members.
    EXPECT_EQ(tealiumReportableEvents(),
              (std::vector<Event::user>{Event::user::acceptedReconsent, Event::user::rejectedReconsent,
                                        Event::user::linkedDevice, Event::user::unlinkedDevice,
                                        Event::user::addIDFA, Event::user::removeIDFA}));
}

// Media records ---------------------------------------------------------------------------

TEST_F(TealiumMapperTest, ElapsedSecondsAndPercentage) {
    // For the two expected values, nullopt means that the key must be absent. An empty "seconds"
    // text means that the key must be there but its value is not compared.
    struct Case {
        AnyValue elapsed;
        AnyValue total;
        std::optional<std::string> seconds;
        std::optional<std::string> percent;
    };
    // A null value marks an input to leave out of the context altogether, which is how the rows
    // without a duration are made.
    const AnyValue none;
    const Case cases[] = {
        {12.5, none, "12", std::nullopt}, // halves to even
        {13.5, none, "14", std::nullopt},
        {0.4, none, "0", std::nullopt},
        {30.0, 120.0, "30", "25"},
        {119.9, 120.0, "120", "99"},     // truncated, not rounded
        {30.0, 0.0, "30", std::nullopt}, // no share of a zero duration
        {none, 120.0, std::nullopt, std::nullopt},
        {"30", 120.0, std::nullopt, std::nullopt},
        {30.0, "120", "30", std::nullopt},
        {true, 120.0, std::nullopt, std::nullopt},
        {60, 240, "60", "25"}, // whole numbers count as numbers
        {-30.0, 120.0, "-30", "-25"},
        {1e300, 1e-300, "", std::nullopt}, // share out of range: none
        {std::numeric_limits<double>::infinity(), 120.0, std::nullopt, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), 120.0, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ContextDictionary context;
        // Nulls are skipped here so that the builder sees a missing key and not a key holding
        // null.
        if (!c.elapsed.isNull())
            context.set("MediaElapsedSeconds", c.elapsed);
        if (!c.total.isNull())
            context.set("TotalTime", c.total);
        SCOPED_TRACE(c.elapsed.debugDescription() + " / " + c.total.debugDescription());
        auto record = asJSON(mapper.mediaEventParameters(context, "add"));
        if (c.seconds && c.seconds->empty()) {
            // Used by the 1e300 row, whose seconds text would be a very long run of digits. Its
            // share, 1e300 / 1e-300, overflows a double, so no percentage is expected.
            EXPECT_TRUE(record.contains("e_elapsedseconds"));
        } else if (c.seconds) {
            // Seconds are rounded while the share is cut off: 119.9 of 120 gives "120" seconds but
            // 99.9 percent becomes "99".
            EXPECT_EQ(record["e_elapsedseconds"], *c.seconds);
        } else {
            EXPECT_FALSE(record.contains("e_elapsedseconds"));
        }
        if (c.percent) {
            EXPECT_EQ(record["e_elapsedpercentage"], *c.percent);
        } else
            EXPECT_FALSE(record.contains("e_elapsedpercentage"));
        // Bad numbers cost only the fields derived from them; the record itself is still built.
        EXPECT_EQ(record["tealium_event"], "add");
    }
}

TEST_F(TealiumMapperTest, MediaBuildersOffTheReporterRoad) {
    // The numbers give 30 of 120 seconds, which is 25 percent. This context and its preroll copy
    // differ in the playback item alone, so any difference between their play records comes from
    // that.
    const ContextDictionary feature{{"MediaElapsedSeconds", 30.0},
                                    {"TotalTime", 120.0},
                                    {"PlaybackItemKey", AnyValue::box(Event::playbackTypeItem::feature)},
                                    {"PrerollTitle", "Ad"},
                                    {"CanonicalUrl", "https://tovix.velk.example/ep-1"},
                                    {"InfoSource", "catalogue"}};
    auto preroll = feature;
    preroll.set("PlaybackItemKey", AnyValue::box(Event::playbackTypeItem::preroll));
    const json elapsed{{"e_elapsedseconds", "30"}, {"e_elapsedpercentage", "25"}};
    const json common = with(base(), {{"tealium_event", "play"},
                                      {"d_id", "unknown"},
                                      {"d_canonicalurl", "https://tovix.velk.example/ep-1"}});

    EXPECT_FALSE(mapper.isPlaybackItemPreroll(feature));
    EXPECT_TRUE(mapper.isPlaybackItemPreroll(preroll));
    auto textItem = feature;
    // The item has to be the boxed enum value; text that looks like its name does not make a
    // preroll.
    textItem.set("PlaybackItemKey", "Media.playbackItemType.preroll");
    EXPECT_FALSE(mapper.isPlaybackItemPreroll(textItem));

    // The feature holds elapsed time and a preroll title, yet its play record shows neither,
    // because those are added for prerolls only.
    EXPECT_EQ(asJSON(mapper.mediaPlayEventParameters(feature, "play")), common);
    EXPECT_EQ(asJSON(mapper.mediaPlayEventParameters(preroll, "play")),
              with(with(common, elapsed), {{"e_prerolltitle", "Ad"}}));
    // Adding reports the canonical address a second time as "e_target". The outer merge replaces
    // the "play" held in the common part with "add".
    EXPECT_EQ(asJSON(mapper.mediaAddOrRemoveEventparameters(feature, "add")),
              with(with(common, elapsed), {{"tealium_event", "add"},
                                           {"e_target", "https://tovix.velk.example/ep-1"},
                                           {"d_infosource", "catalogue"}}));
    // With an empty context both optional keys are left out and not sent as empty text.
    auto bare = asJSON(mapper.mediaAddOrRemoveEventparameters({}, "remove"));
    EXPECT_FALSE(bare.contains("e_target"));
    EXPECT_FALSE(bare.contains("d_infosource"));

    // The position passed in wins over the context's 30 seconds and is rounded, so 59.5 becomes
    // "60". The percentage is still worked out from the context, 30 of 120, and stays at "25".
    auto progress = asJSON(mapper.mediaProgressEventParameters(feature, 59.5, "progress"));
    EXPECT_EQ(progress["e_elapsedseconds"], "60");
    EXPECT_EQ(progress["e_elapsedpercentage"], "25");
    EXPECT_EQ(progress["tealium_event"], "progress");
    // The mirror case of the progress builder: the argument 33.3 replaces the context's 25 percent
    // and loses its fraction.
    EXPECT_EQ(asJSON(mapper.mediaProgressPercentEventParameters(feature, 33.3,
                                                                "progressPercentage"))["e_elapsedpercentage"],
              "33");
    // A share of 66.5 gives "66", not "67", and the seconds still come from the context.
    auto percent = asJSON(mapper.mediaProgressPercentEventParameters(feature, 66.5, "progressPercentage"));
    EXPECT_EQ(percent["e_elapsedpercentage"], "66");
    EXPECT_EQ(percent["e_elapsedseconds"], "30");
}

// Screen records --------------------------------------------------------------------------

TEST_F(TealiumMapperTest, ScreenRecordKeysAndMetadata) {
    // A numeric "ScreenType" is unusable, so "ScreenNameKey" supplies the screen type. The
    // metadata text is shaped to test key renaming and clashes with keys the record fills itself.
    ContextDictionary context{
        {"ScreenType", 4},
        {"ScreenNameKey", "home"},
        {"TitleTitle", "Morning Show"},
        {"Id", "x"},
        {"metaData", R"({"e_Title":"A","Genre":"B","d_id":"meta","E_kind":"k1","xe_kind":"k2",
                                              "e_e_kind":"k3","d_langugage":"meta-lang","n":1.5,"flag":true,
                                              "nested":{"a":[1,null]}})"},
        {"Language", "en"},
        {"InfoSource", "curated"},
        {"ArticleLocations", AnyList{"Sydney", "Perth"}},
        {"ArticleSubjects", AnyList{}},
        {"consented", consent(ConsentStatus::authenticatedNoConsent)}};
    auto record = asJSON(mapper.screenEventParameters(context, "screenview"));
    // A leading "e_" in a metadata key becomes "d_", once and only at the start, so "e_e_kind"
    // gives "d_e_kind" and "xe_kind" stays. Keys are then lower-cased; "E_kind" ends as "e_kind"
    // because its capital did not match the prefix. The context's id and language win over the
    // metadata's "meta" and "meta-lang".
    EXPECT_EQ(record, with(base(), {{"tealium_event", "screenview"},
                                    {"d_id", "x"},
                                    {"d_title_title", "Morning Show"},
                                    {"e_screentype", "home"},
                                    {"d_title", "A"},
                                    {"genre", "B"},
                                    {"e_kind", "k1"},
                                    {"xe_kind", "k2"},
                                    {"d_e_kind", "k3"},
                                    {"n", 1.5},
                                    {"flag", true},
                                    {"nested", {{"a", {1, nullptr}}}},
                                    {"d_langugage", "en"},
                                    {"d_infosource", "curated"},
                                    {"d_locations", {"Sydney", "Perth"}},
                                    {"d_subjects", json::array()},
                                    {"u_consentstatus", "false"}}));

    // Without a language the metadata's own value stays.
    context.erase("Language");
    // Shows that the context's language replaces the metadata's only when there is one; erasing it
    // must not remove the key.
    EXPECT_EQ(asJSON(mapper.screenEventParameters(context, "screenview"))["d_langugage"], "meta-lang");
}

TEST_F(TealiumMapperTest, ScreenRecordRulesByContext) {
    // Metadata that is no JSON object adds nothing and reports nothing.
    // Also a number out of range, and members nested deeper than any reader should follow.
    const std::string deep = R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Uses c_str() for the nested text so that all elements are const char* and the list has a
    // single type. The text 1e400 is valid JSON grammar but lies beyond the range of a double.
    for (const std::string text :
         {R"(["a","b"])", R"("bare")", "{broken", "", "42", R"({"x":1e400})", deep.c_str()}) {
        auto record = asJSON(mapper.screenEventParameters({{"metaData", text}}, "screenview"));
        // The rest of the record must come out as if there were no metadata at all. The failure
        // message is cut to 40 characters because the nested text is over 200,000 long.
        EXPECT_EQ(record, with(base(), {{"tealium_event", "screenview"}, {"d_id", "unknown"}}))
            << text.substr(0, 40);
    }
    EXPECT_TRUE(diagnostics.empty());

    // The service name only for the audio rows.
    const ContextDictionary titled{
        {"TitleTitle", "Drive"}, {"ScreenType", "player"}, {"ScreenNameKey", "ignored"}};
    // The same titled context goes through two data sources, so the service name can depend only
    // on the source.
    TealiumContextMapper radio(TealiumDataSource::brelo, false, std::nullopt);
    auto radioRecord = asJSON(radio.screenEventParameters(titled, "screenview"));
    // The title is reported twice, as service name and as title, and a text "ScreenType" takes
    // precedence over "ScreenNameKey".
    EXPECT_EQ(radioRecord["d_service_name"], "Drive");
    EXPECT_EQ(radioRecord["d_title_title"], "Drive");
    EXPECT_EQ(radioRecord["e_screentype"], "player");
    TealiumContextMapper tumbo(TealiumDataSource::tumbo, false, std::nullopt);
    // Not one of the audio rows, so the title must not be repeated as a service name.
    EXPECT_FALSE(asJSON(tumbo.screenEventParameters(titled, "screenview")).contains("d_service_name"));
    // An article title is no service name.
    EXPECT_FALSE(asJSON(radio.screenEventParameters({{"ArticleTitle", "A"}}, "screenview"))
                     .contains("d_service_name"));

    // Consent: true, false, or nothing for a guest and for text.
    const std::pair<AnyValue, std::optional<std::string>> consents[] = {
        {consent(ConsentStatus::authenticated), "true"},
        {consent(ConsentStatus::authenticatedNoConsent), "false"},
        {consent(ConsentStatus::guest), std::nullopt},
        {AnyValue("authenticated"), std::nullopt},
    };
    // Three outcomes have to be told apart, so nullopt stands for an absent key, which is not the
    // same as "false".
    for (const auto& [value, expected] : consents) {
        auto record = asJSON(mapper.screenEventParameters({{"consented", value}}, "screenview"));
        if (expected) {
            EXPECT_EQ(record["u_consentstatus"], *expected);
        } else
            EXPECT_FALSE(record.contains("u_consentstatus"));
    }

    // Lists must be lists of strings.
    auto lists = asJSON(mapper.screenEventParameters(
        {{"ArticleLocations", "Sydney"}, {"ArticleSubjects", AnyList{"a", 1}}}, "screenview"));
    // Single text is not wrapped into a list, and one number among the elements drops the whole
    // list, so "a" is not sent on its own.
    EXPECT_FALSE(lists.contains("d_locations"));
    EXPECT_FALSE(lists.contains("d_subjects"));
}

TEST(TealiumKeepCurrentKeyTest, KeepsTheCurrentValue) {
    // The two values differ, so returning the second argument would fail.
    EXPECT_EQ(keepCurrentKey(AnyValue("current"), AnyValue("new")), AnyValue("current"));
}

// Article records -------------------------------------------------------------------------

TEST_F(TealiumMapperTest, ArticleRecordsShareReadAndOther) {
    // Holds keys for both the share and the read record, so each builder path has to pick its own
    // and leave the other's out.
    ContextDictionary context{{"ArticleId", "a-1"},
                              {"ShareContext", AnyValue::box(ShareEventContext("messages"))},
                              {"CanonicalUrl", "https://news.velk.example/c"},
                              {"ArticleURL", "https://news.velk.example/a"},
                              {"ArticleSubjects", AnyList{"economy"}},
                              {"Language", "en"},
                              {"InfoSource", "wire"}};
    // The part that both article records share; the event name is missing because each comparison
    // adds its own.
    const json common = with(
        base(),
        {{"d_id", "a-1"}, {"d_canonicalurl", "https://news.velk.example/c"}, {"d_subjects", {"economy"}}});
    // A share names the network and the shared address but leaves out language and info source,
    // although the context has both.
    EXPECT_EQ(asJSON(mapper.articleEventParameters(context, "share")),
              with(common, {{"tealium_event", "share"},
                            {"e_socialnetwork", "messages"},
                            {"e_target", "https://news.velk.example/c"}}));
    EXPECT_EQ(asJSON(mapper.articleEventParameters(context, "read")),
              with(common, {{"tealium_event", "read"}, {"d_langugage", "en"}, {"d_infosource", "wire"}}));
    // Checked before the unsupported name is tried below, so the single message expected there can
    // come only from that call.
    EXPECT_TRUE(diagnostics.empty());

    context.erase("CanonicalUrl");
    // The share target prefers the canonical address and falls back to the article's own address
    // once that is erased.
    EXPECT_EQ(asJSON(mapper.articleEventParameters(context, "share"))["e_target"],
              "https://news.velk.example/a");
    context.erase("ArticleURL");
    // The network is read from a boxed ShareEventContext, so the bare text "messages" adds
    // nothing. With both addresses gone the target is left out too.
    context.set("ShareContext", "messages");
    auto bare = asJSON(mapper.articleEventParameters(context, "share"));
    EXPECT_FALSE(bare.contains("e_target"));
    EXPECT_FALSE(bare.contains("e_socialnetwork"));

    // Any other name: the record as built so far, and a development diagnostic.
    auto other = asJSON(mapper.articleEventParameters(context, "view"));
    EXPECT_EQ(other["tealium_event"], "view");
    // The language is still in the context; its absence shows that an unsupported name does not
    // run through the read path.
    EXPECT_FALSE(other.contains("d_langugage"));
    if (developmentDiagnostics) {
        EXPECT_EQ(diagnostics, std::vector<std::string>{"No other article event should be reported"});
    }
}

// User, advertising-identifier and module records -----------------------------------------

TEST_F(TealiumMapperTest, UserRecordsByCollectorName) {
    // The account type is kid while the sub-profile type stays "adult", so a mix-up between the
    // two sources would show in the record.
    auto context = signedIn();
    context.set("UserEventElement", "reconsent-banner");
    context.set("accountType", AnyValue::box(UserDetails::AccountType::kid));
    // What each non-empty user record starts from: the account and sub-profile in the visitor id
    // and the two sub-profile keys.
    const json userBase =
        with(base("velk:sandbox:userid:acc-42:sp-7"), {{"u_sp_id", "sp-7"}, {"u_sp_type", "adult"}});
    struct Case {
        const char* name;
        bool sendUserID;
        json expected;
    };
    // The rows are looked up by collector name, and some go out under another: "linkedDevice" as
    // "login", "unlinkedDevice" as "logout", both reconsent answers as "interact". Unlinking and
    // rejecting report "false" and omit the user id although the context has consent. "logout" is
    // an outgoing name only, so asking for it gives an empty record, as "screenview" does.
    const Case cases[] = {
        {"linkedDevice", true,
         with(userBase, {{"tealium_event", "login"},
                         {"u_userid", "acc-42"},
                         {"u_consentstatus", "true"},
                         {"u_accounttype", "Velk_Kid"}})},
        {"unlinkedDevice", true, with(userBase, {{"tealium_event", "logout"}, {"u_consentstatus", "false"}})},
        {"acceptedReconsent", true,
         with(userBase, {{"tealium_event", "interact"},
                         {"e_uri", "reconsent-banner"},
                         {"e_action", "accept"},
                         {"u_userid", "acc-42"},
                         {"u_consentstatus", "true"},
                         {"u_accounttype", "Velk_Kid"}})},
        {"rejectedReconsent", true,
         with(userBase, {{"tealium_event", "interact"},
                         {"e_uri", "reconsent-banner"},
                         {"e_action", "reject"},
                         {"u_consentstatus", "false"},
                         {"u_accounttype", "Velk_Kid"}})},
        {"acceptedReconsent", false,
         with(with(userBase,
                   {{"tealium_visitor_id", std::string("velk:sandbox:platformid:") + kVendorID + ":sp-7"}}),
              {{"tealium_event", "interact"},
               {"e_uri", "reconsent-banner"},
               {"e_action", "accept"},
               {"u_consentstatus", "true"},
               {"u_accounttype", "Velk_Kid"}})},
        {"interact", true, with(userBase, {{"tealium_event", "interact"}})},
        {"screenview", true, json::object()},
        {"logout", true, json::object()},
    };
    for (const auto& c : cases) {
        // Two rows share the name "acceptedReconsent", so the trace adds the missing permission to
        // tell them apart.
        SCOPED_TRACE(std::string(c.name) + (c.sendUserID ? "" : " without user id"));
        TealiumContextMapper m(TealiumDataSource::tovixSandbox, c.sendUserID, std::nullopt);
        EXPECT_EQ(asJSON(m.userEventParameters(context, c.name)), c.expected);
    }

    // Reconsent ignores the context's consent; a guest's linked device is "false".
    auto guest = signedIn(ConsentStatus::guest);
    // The answer just given decides, so accepting reports "true" even while the context still says
    // guest. Linking a device has no such answer and reads the context instead.
    EXPECT_EQ(asJSON(mapper.userEventParameters(guest, "acceptedReconsent"))["u_consentstatus"], "true");
    EXPECT_EQ(asJSON(mapper.userEventParameters(guest, "linkedDevice"))["u_consentstatus"], "false");
    EXPECT_EQ(asJSON(mapper.userEventParameters({}, "linkedDevice")),
              with(base(), {{"tealium_event", "login"}, {"u_consentstatus", "false"}}));
    // This helper has no third outcome: a missing consent key reads as "false", while the screen
    // record leaves the key out when consent is neither given nor refused.
    EXPECT_EQ(mapper.consentStatus({}), "false");
}

TEST_F(TealiumMapperTest, AdvertisingIdentifierAndModuleRecords) {
    // Carries both "URI" and "UserEventElementContext", because the two kinds of record below fill
    // "e_uri" from different keys.
    const ContextDictionary context{{"UserEventElement", "settings-switch"},
                                    {"UserEventElementContext", "privacy"},
                                    {"deviceIDFA", "AD-1"},
                                    {"URI", "velk://settings"},
                                    {"consented", consent(ConsentStatus::authenticated)}};
    EXPECT_EQ(mapper.idfa(context), "AD-1");
    // A number in place of the identifier text gives nothing and is not converted.
    EXPECT_EQ(mapper.idfa({{"deviceIDFA", 1}}), std::nullopt);

    // "e_uri" is the element's context, "privacy", and not the "URI" value. The "AD-1" in the
    // context is absent too, since records show only the identifier the mapper holds.
    const json idfaRecord =
        with(base(), {{"tealium_event", "interact"}, {"e_target", "settings-switch"}, {"e_uri", "privacy"}});
    EXPECT_EQ(asJSON(mapper.updateADDorRemoveIDFAEventParameter(context, Event::user::removeIDFA)),
              idfaRecord);
    // A copy is changed so that the shared mapper stays without an identifier for the checks that
    // follow.
    auto holding = mapper;
    holding.updateIDFA(std::string("AD-1"));
    // Building the record does not store the identifier; the update has to come first for the add
    // record to carry it.
    EXPECT_EQ(asJSON(holding.updateADDorRemoveIDFAEventParameter(context, Event::user::addIDFA)),
              with(idfaRecord, {{"u_advertisingid", "AD-1"}}));
    // Clearing with nullopt removes the key from later records and does not leave it empty.
    holding.updateIDFA(std::nullopt);
    EXPECT_FALSE(asJSON(holding.baseEventParameters({})).contains("u_advertisingid"));
    EXPECT_TRUE(diagnostics.empty());

    // An event other than the two identifier changes gives an empty record without even the base
    // keys, so a caller can recognise it by empty().
    EXPECT_TRUE(mapper.updateADDorRemoveIDFAEventParameter(context, Event::user::linkedDevice).empty());
    if (developmentDiagnostics) {
        EXPECT_EQ(diagnostics, std::vector<std::string>{"unsupported event for this method"});
    }

    // Here "e_uri" does come from "URI", and consent is reported as true although the context
    // holds no account id.
    EXPECT_EQ(
        asJSON(mapper.moduleEventParameters(context, "moduleView")),
        with(base(),
             {{"tealium_event", "moduleView"}, {"e_uri", "velk://settings"}, {"u_consentstatus", "true"}}));
    // Without a consent key the module record says "false", unlike the screen record, which would
    // leave the field out.
    EXPECT_EQ(asJSON(mapper.moduleEventParameters({}, "moduleView")),
              with(base(), {{"tealium_event", "moduleView"}, {"u_consentstatus", "false"}}));
}
