// The screen description's context, read through the posted "Screen.Viewed" dictionary,
// the URI prefixes, and the sub-profile screens' adopter.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "src/shared/Protocols/SubprofilesScreenAnalyticsGTM.hpp"
#include "src/shared/Protocols/tests/ScreenAnalyticsSupport.hpp"

namespace {

using namespace tovix;
using analytics::ContentSource;
using analytics::ContentSourceType;
using analytics::ContextDictionary;
using analytics::contextString;
using analytics::MediaType;
using Key = analytics::MediaEventContext::InfoKey;
using screentest::Description;

// Checks what a screen description turns into once its context is posted as an event. The fixture
// resets a shared account and gives a Description the production config; a test then changes
// fields of that description, and posted() sends the context through an emitter and returns the
// dictionary a listener heard. The table rows compare that dictionary with the context object
// itself, and the later tests cover environments, consent, URI prefixes, defaults and the
// sub-profile screens. Tests that alter the account rely on the next SetUp to restore it.
struct Emitter : analytics::ScreenAnalyticsEmitter {};

class ScreenDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The next line assigns into the existing account instead of replacing the pointer, so
        // every holder of it sees the fresh values. Without that, a logged-out or no-consent state
        // set by one test would carry over into the next.
        account = screentest::sharedAccount();
        *account = subprofiletest::FixedAccount{};
        // The environment rows and the rows that set no config depend on this starting value.
        d.config_ = production;
    }
    // Reads a new context from the description on every call, so the result reflects the fields,
    // config and account as they are at that moment. The listener has to exist before the emit, or
    // the event would go out unheard.
    ContextDictionary posted(const AnalyticsGTM& gtm) {
        analytics::events_test::PostedEvents heard;
        Emitter().emitScreenViewEvent(*gtm.screenAnalyticsContext(), std::nullopt);
        auto p = heard.single();
        // EXPECT is required here, since the ASSERT macros only compile in functions that return
        // void.
        EXPECT_EQ(p.name, "Screen.Viewed");
        return p.context;
    }
    // Static, so that the local Minimal struct in DefaultsOfTheDescription can return it without a
    // fixture instance.
    static inline std::shared_ptr<VelkConfig> production = screentest::config(std::nullopt);
    static inline std::shared_ptr<VelkConfig> staging = screentest::config("staging");
    std::shared_ptr<subprofiletest::FixedAccount> account;
    Description d;
};

// One row: describe alters a fresh description, then check receives both the posted dictionary and
// a context object built from the same description.
struct ContextCase {
    const char* name;
    std::function<void(Description&)> describe;
    std::function<void(const ContextDictionary&, const analytics::ScreenEventContextProtocol&)> check;
};
// GoogleTest finds this overload through the namespace of the argument, so it must stay beside
// ContextCase. A failing row then shows its name rather than the raw bytes of the struct.
void PrintTo(const ContextCase& c, std::ostream* os) {
    *os << c.name;
}

class ScreenEventInfoRows : public ScreenDescriptionTest,
                            public ::testing::WithParamInterface<ContextCase> {};

TEST_P(ScreenEventInfoRows, Context) {
    // Has to run before either context is read, because a context already made does not follow
    // later changes to the description.
    GetParam().describe(d);
    const auto context = d.screenAnalyticsContext();
    GetParam().check(posted(d), *context);
}

// Gives the dictionary text of a typed key; entries without such a key are looked up by their
// literal names in the rows.
std::string key(Key k) {
    return analytics::rawString(k);
}

const ContextCase kRows[] = {
    {"NoScreenTypeGivesEmptyIdAndType", [](Description&) {},
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol& s) {
         EXPECT_EQ(contextString(c, "ScreenNameKey"), "");
         EXPECT_EQ(contextString(c, "ScreenType"), "");
         EXPECT_EQ(contextString(c, key(Key::TitleTitle)), "");
         EXPECT_EQ(contextString(c, "URI"), "");
         EXPECT_EQ(s.screenID(), "");
         EXPECT_EQ(s.type(), "");
     }},
    {"ScreenTypeIsIdAndType", [](Description& d) { d.screenType_ = "Category"; },
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol& s) {
         // The one screen type feeds four places: both dictionary entries and both accessors of
         // the context.
         EXPECT_EQ(contextString(c, "ScreenNameKey"), "Category");
         EXPECT_EQ(contextString(c, "ScreenType"), "Category");
         EXPECT_EQ(s.screenID(), "Category");
         EXPECT_EQ(s.type(), "Category");
     }},
    {"NoContentTypeIsScreen", [](Description&) {},
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol& s) {
         // A description without a content type falls back to the predefined screen type instead
         // of leaving the entry out.
         EXPECT_EQ(contextString(c, "ContentType"), "screen");
         EXPECT_EQ(s.contentType()->asPredefined(), analytics::PredefinedContentType::screen);
     }},
    {"ExactPredefinedContentType", [](Description& d) { d.contentType_ = "category"; },
     [](const ContextDictionary&, const analytics::ScreenEventContextProtocol& s) {
         EXPECT_EQ(s.contentType()->asPredefined(), analytics::PredefinedContentType::category);
     }},
    {"OtherCaseContentTypeIsCustom", [](Description& d) { d.contentType_ = "Category"; },
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol& s) {
         // Matching is case-sensitive: "category" is predefined, while "Category" becomes a custom
         // type whose text travels as written.
         EXPECT_FALSE(s.contentType()->isPredefined());
         EXPECT_EQ(contextString(c, "ContentType"), "Category");
     }},
    {"ContentSourceAlwaysTovix", [](Description& d) { d.contentSource_ = "zinnet"; },
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol&) {
         // The description's own "zinnet" is ignored. The two entries hold different C++ types, so
         // each is read back with its own.
         EXPECT_EQ(analytics::contextValue<ContentSourceType>(c, "screenContentSource"),
                   ContentSourceType::predefined(ContentSource::tovix));
         EXPECT_EQ(analytics::contextValue<ContentSource>(c, "MediaSource"), ContentSource::tovix);
     }},
    {"CanonicalUrlTextKeptUrlAbsent",
     [](Description& d) { d.canonicalUrl_ = "https://www.tovix.test/show/harbour days"; },
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol& s) {
         // The space in "harbour days" keeps the text from becoming a URL, so the typed accessor
         // is empty while the text is still sent unchanged.
         EXPECT_EQ(contextString(c, "CanonicalUrl"), "https://www.tovix.test/show/harbour days");
         EXPECT_EQ(s.canonicalURLString(), "https://www.tovix.test/show/harbour days");
         EXPECT_FALSE(s.canonicalURL());
     }},
    {"NoCanonicalUrlNoEntry", [](Description&) {},
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol&) {
         // An unset canonical URL leaves the key out altogether, which differs from an entry with
         // empty text.
         EXPECT_FALSE(c.find("CanonicalUrl"));
     }},
    {"RenderTypeWithoutIdGivesNone", [](Description& d) { d.renderContextType_ = MediaType::Show; },
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol& s) {
         // A render context needs both type and id; this row and the next each supply just one
         // half.
         EXPECT_FALSE(s.renderContext());
         EXPECT_FALSE(c.find(key(Key::RenderContext)));
     }},
    {"RenderIdWithoutTypeGivesNone", [](Description& d) { d.renderContextId_ = "42"; },
     [](const ContextDictionary&, const analytics::ScreenEventContextProtocol& s) {
         EXPECT_FALSE(s.renderContext());
     }},
    {"RenderTypeAndIdGiveTovixRenderContext",
     [](Description& d) {
         d.renderContextType_ = MediaType::Show;
         d.renderContextId_ = "42";
     },
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol&) {
         const auto r = analytics::contextValue<analytics::RenderContext>(c, key(Key::RenderContext));
         // ASSERT leaves the lambda here, so the dereferences below never touch an empty optional.
         ASSERT_TRUE(r);
         EXPECT_EQ(r->source(), ContentSource::tovix);
         EXPECT_EQ(r->type(), MediaType::Show);
         EXPECT_EQ(r->id(), "42");
         EXPECT_EQ(r->generator(), "tovix");
     }},
    {"HrefNeverTravels", [](Description& d) { d.href_ = "/show/harbour-days"; },
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol&) {
         // Searches the values of all entries rather than one key, so an href sent under any name
         // fails the row.
         for (const auto& [k, v] : c)
             EXPECT_NE(v.asString(), std::optional<std::string>("/show/harbour-days")) << k;
     }},
    {"SeriesEpisodeCategoryAbsentListsEmpty",
     [](Description& d) {
         d.id_ = "1";
         d.programId_ = "7";
         d.programName_ = "Harbour Days";
     },
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol& s) {
         // The id "1" and program id "7" set above must not be reused as series or episode
         // identity.
         EXPECT_FALSE(s.seriesId());
         EXPECT_FALSE(s.seriesName());
         EXPECT_FALSE(s.episodeId());
         EXPECT_FALSE(s.episodeName());
         EXPECT_FALSE(s.category());
         EXPECT_TRUE(s.locations().empty());
         EXPECT_TRUE(s.subjects().empty());
         for (const char* k : {"SeriesID", "showName", "MediaId", "episodeName", "Categories"})
             EXPECT_FALSE(c.find(k)) << k;
         EXPECT_EQ(contextString(c, "Id"), "1");
         EXPECT_EQ(contextString(c, "ProgramID"), "7");
         EXPECT_EQ(contextString(c, "ProgramName"), "Harbour Days");
     }},
    {"TitleUriAndAudioDescription",
     [](Description& d) {
         d.gTitle_ = "Home";
         d.uri_ = "tovix://category/home";
         d.audioDescriptionAvailable_ = "true, en-AD";
         d.audioDescriptionEnabled_ = false;
     },
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol&) {
         EXPECT_EQ(contextString(c, key(Key::TitleTitle)), "Home");
         EXPECT_EQ(contextString(c, "URI"), "tovix://category/home");
         EXPECT_EQ(contextString(c, key(Key::AudioDescAvailable)), "true, en-AD");
         // Availability is free text, but enabled is a bool, and false must arrive as false rather
         // than as a missing entry.
         EXPECT_EQ(analytics::contextBool(c, key(Key::AudioDescriptionEnabled)), false);
     }},
    {"ProductionEnvironment", [](Description&) {},
     [](const ContextDictionary& c, const analytics::ScreenEventContextProtocol&) {
         EXPECT_EQ(contextString(c, "Environment"), "production");
     }},
};

// The row names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ScreenEventInfoRows, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenDescriptionTest, EveryOtherEnvironmentIsNonProduction) {
    for (const char* id : {"staging", "uat", "test", "stagingAkamai"}) {
        d.config_ = screentest::config(std::string(id));
        // The config is swapped between posts; this works because posted() builds a new context on
        // each pass.
        EXPECT_EQ(contextString(posted(d), "Environment"), "non production") << id;
    }
    d.config_ = screentest::config("Staging"); // mis-cased ids talk to production
    EXPECT_EQ(contextString(posted(d), "Environment"), "production");
}

TEST_F(ScreenDescriptionTest, EachReadIsANewSnapshotWithThatMomentsConsent) {
    d.gTitle_ = "Before";
    // Taken before consent and title change, to prove that a context keeps the values it was made
    // with.
    const auto first = d.screenAnalyticsContext();
    account->consent = false;
    d.gTitle_ = "After";
    const auto second = d.screenAnalyticsContext();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->title(), "Before");
    EXPECT_EQ(second->title(), "After");
    EXPECT_EQ(analytics::UserConsent::consentStatus(first->userConsent()),
              analytics::ConsentStatus::authenticated);
    EXPECT_EQ(analytics::UserConsent::consentStatus(second->userConsent()),
              analytics::ConsentStatus::authenticatedNoConsent);
    // Login outranks consent: with consent true again but nobody logged in, the status is guest.
    account->loggedIn = false;
    account->consent = true;
    EXPECT_EQ(analytics::contextValue<analytics::ConsentStatus>(posted(d), "consented"),
              analytics::ConsentStatus::guest);
}

// An absent path and an empty path are different inputs, hence the optional; expected is absent
// when no URI should result.
struct UriCase {
    const char* name;
    AnalyticsURISchemeType scheme;
    std::optional<std::string> path;
    std::optional<std::string> expected;
};
void PrintTo(const UriCase& c, std::ostream* os) {
    *os << c.name;
}
class UriFormat : public ::testing::TestWithParam<UriCase> {};

TEST_P(UriFormat, PrefixAndPathRunTogether) {
    EXPECT_EQ(uriFormat(GetParam().scheme, GetParam().path), GetParam().expected);
    // The member function must agree with the free function for the same scheme and path.
    EXPECT_EQ(Description().uriFormat(GetParam().scheme, GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UriFormat,
    ::testing::Values(
        UriCase{"AppNoPath", AnalyticsURISchemeType::app, std::nullopt, std::nullopt},
        UriCase{"TovixNoPath", AnalyticsURISchemeType::tovix, std::nullopt, std::nullopt},
        UriCase{"TovixEmptyPath", AnalyticsURISchemeType::tovix, "", "tovix://"},
        UriCase{"AppLoginPrompt", AnalyticsURISchemeType::app, "login-prompt", "app://screen/login-prompt"},
        UriCase{"LeadingSlashKept", AnalyticsURISchemeType::tovix, "/show/x", "tovix:///show/x"},
        UriCase{"NothingEscaped", AnalyticsURISchemeType::app, "a b?c", "app://screen/a b?c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenDescriptionTest, DefaultsOfTheDescription) {
    // Overrides just the config and the screen type, so every other value in the posted event
    // comes from the defaults.
    struct Minimal : AnalyticsGTM {
        std::shared_ptr<const VelkConfig> velkConfig() const override { return production; }
        std::optional<std::string> screenType() const override { return "Home"; }
    } m;
    EXPECT_EQ(m.contentSource(), "tovix");
    EXPECT_FALSE(m.id());
    EXPECT_FALSE(m.href());
    const auto c = posted(m);
    EXPECT_EQ(contextString(c, "ScreenNameKey"), "Home");
    EXPECT_EQ(contextString(c, "ContentType"), "screen");
}

TEST_F(ScreenDescriptionTest, SubprofileScreenAdopter) {
    // Built with the staging config, so the base address and the environment below both show that
    // the passed config is used.
    const SubprofilesScreenAnalyticsGTM gtm(
        SubprofilesScreenAnalytics::screen(SubprofilesScreenAnalytics::Case::clearViewingHistory), staging);
    const auto c = posted(gtm);
    EXPECT_EQ(contextString(c, "ScreenNameKey"), "Sub Profile");
    EXPECT_EQ(contextString(c, key(Key::TitleTitle)), "Clear Viewing History");
    EXPECT_EQ(contextString(c, "Id"), "clear-viewing-history");
    // This screen's URI takes the tovix scheme with "screen/" as part of the path, not the app
    // prefix.
    EXPECT_EQ(contextString(c, "URI"), "tovix://screen/clear-viewing-history");
    EXPECT_EQ(contextString(c, "CanonicalUrl"),
              staging->analyticsBaseUri + "/settings/subprofiles/clear-viewing-history");
    EXPECT_EQ(contextString(c, "ContentType"), "screen");
    EXPECT_EQ(contextString(c, "Environment"), "non production");
    EXPECT_EQ(gtm.href(), "/settings/subprofiles/clear-viewing-history");
}

} // namespace
