/*
 * Checks how GAMapper turns event parameters into measurement fields. The first group plants a
 * mapping file for each event and checks map, which renames input keys by the file's GA target and
 * adds the application id. The second group calls the builders directly, without any file, and
 * compares complete maps, so an extra field fails a test just as a missing one does. Some builders
 * return a new map or an empty optional, while the search and progress builders also change the
 * map passed to them.
 */
#include "analytics/src/GA/GAMapper.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analytics/src/Core/ModuleEventContext.hpp"
#include "analytics/src/GA/tests/measurement/MeasurementTestSupport.hpp"

namespace analytics {
namespace {

using gatest::gaMapping;
using gatest::param;
using P = GAMapper::Parameters;

class GAMapperMapping : public gatest::MappingBundleTest {
protected:
    // The application chosen here decides which files are found, so the planted names end in
    // "_tovix".
    GAMapper mapper{GADirectSupportedApps::tovix};
};

TEST_F(GAMapperMapping, RenamesByTheGATargetAndAddsTheApplicationId) {
    plant("Play_tovix", gaMapping(param("cd5", "d_program_name")));
    // The key d_program_name is the friendly name of cd5, so its value moves to cd5 and the old
    // key disappears. The key x matches no parameter and passes through under its own name.
    EXPECT_EQ(mapper.map({{"d_program_name", "A"}, {"x", "1"}}, Event::media::played),
              (P{{"cd5", "A"}, {"x", "1"}, {"aid", "com.velk.tovix"}}));
    // The watch event shares the file.
    EXPECT_EQ(mapper.map({{"d_program_name", "A"}}, Event::media::watch),
              (P{{"cd5", "A"}, {"aid", "com.velk.tovix"}}));
}

TEST_F(GAMapperMapping, OneKeyFillsEveryParameterNamedAfterIt) {
    // Both parameters carry the same friendly name, so the single input value is written twice and
    // the input key is dropped.
    plant("ScreenView_tovix", gaMapping(param("cd1", "e_screenname") + "," + param("cd", "e_screenname")));
    EXPECT_EQ(mapper.map({{"e_screenname", "home"}}, Event::screen::viewed),
              (P{{"cd1", "home"}, {"cd", "home"}, {"aid", "com.velk.tovix"}}));
}

TEST_F(GAMapperMapping, TheApplicationIdReplacesAGivenAidOnlyWhenAMappingFileApplies) {
    plant("ScreenView_tovix", gaMapping(param("cd1", "e_screenname")));
    EXPECT_EQ(mapper.map({{"aid", "mine"}}, Event::screen::viewed)["aid"], "com.velk.tovix");
    // No file is planted for itemTapped, so the map comes back as given and the caller's own aid
    // survives.
    EXPECT_EQ(mapper.map({{"aid", "mine"}}, Event::screen::itemTapped), (P{{"aid", "mine"}}));
}

TEST_F(GAMapperMapping, WithoutAUsableGATargetTheParametersPassUnchanged) {
    // Both keys would be renamed or joined by an aid if a mapping applied, so comparing with the
    // untouched input shows that neither happened.
    const P input{{"d_program_name", "A"}, {"e_screenname", "home"}};
    struct Case {
        const char* why;
        std::string file;
    };
    const Case cases[] = {
        {"no targets", R"({"event_name":"e","Definition":"d","targets":[]})"},
        {"only another tool", gaMapping(param("cd1", "d_program_name"), "Other")},
        {"tool names are case-sensitive", gaMapping(param("cd1", "d_program_name"), "ga")},
        {"an empty GA parameter list", gaMapping("")},
        {"an undecodable file", "{"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, which works because the mapping is read again on
        // every call.
        plant("ScreenView_tovix", c.file);
        EXPECT_EQ(mapper.map(input, Event::screen::viewed), input) << c.why;
    }
    // No file at all, and an event whose family has no prefix of its own.
    EXPECT_EQ(mapper.map(input, Event::screen::itemTapped), input);
    // The empty prefix leads to the name "_tovix", for which nothing is planted.
    EXPECT_EQ(mapper.map(input, Event::app::linkOut), input);
}

TEST_F(GAMapperMapping, TheFirstGATargetIsUsed) {
    // The target of another tool comes first and has to be skipped, and the second GA target must
    // add nothing: e_query goes to cd50, while o1 and cd51 stay out of the result.
    plant("Search_tovix",
          R"({"event_name":"e","Definition":"d","targets":[
               {"toolName":"Other","parameters":[)" +
              param("o1", "e_query") + R"(]},
               {"toolName":"GA","parameters":[)" +
              param("cd50", "e_query") + R"(]},
               {"toolName":"GA","parameters":[)" +
              param("cd51", "e_query") + R"(]}]})");
    EXPECT_EQ(mapper.map({{"e_query", "q"}}, Event::search::queried),
              (P{{"cd50", "q"}, {"aid", "com.velk.tovix"}}));
}

TEST_F(GAMapperMapping, CanonicallyEquivalentNamesMatch) {
    // The file writes "é" precomposed, the key decomposed (e + combining acute).
    plant("Link_tovix", gaMapping(param("cd60", "e_caf\xC3\xA9")));
    // The two spellings differ in bytes but are the same text under Unicode canonical equivalence,
    // so the key is renamed to cd60.
    EXPECT_EQ(mapper.map({{"e_cafe\xCC\x81", "v"}}, Event::user::linkedDevice),
              (P{{"cd60", "v"}, {"aid", "com.velk.tovix"}}));
    // Equivalence does not mean ignoring accents: a plain "e" is different text, so the key keeps
    // its name. The aid is still added, because the file itself applies.
    EXPECT_EQ(mapper.map({{"e_cafe", "v"}}, Event::user::linkedDevice),
              (P{{"e_cafe", "v"}, {"aid", "com.velk.tovix"}}));
}

TEST_F(GAMapperMapping, BrokenUTF8KeysMatchOnlyTheirOwnBytes) {
    // The file names the replacement character U+FFFD; keys with invalid bytes are not it.
    plant("Unlink_tovix", gaMapping(param("cd61", "e_\xEF\xBF\xBD")));
    // The three keys are invalid UTF-8 in different ways: a byte that never occurs in it, a lead
    // byte without its continuation, and an encoded surrogate. A decoder that replaced bad bytes
    // with U+FFFD before comparing would wrongly match all of them to cd61.
    for (const char* key : {"e_\xFF", "e_\xC3", "e_\xED\xA0\x80"})
        EXPECT_EQ(mapper.map({{key, "v"}}, Event::user::unlinkedDevice),
                  (P{{key, "v"}, {"aid", "com.velk.tovix"}}))
            << key;
    EXPECT_EQ(mapper.map({{"e_\xEF\xBF\xBD", "v"}}, Event::user::unlinkedDevice),
              (P{{"cd61", "v"}, {"aid", "com.velk.tovix"}}));
}

TEST_F(GAMapperMapping, MandatoryParametersAbsentFromTheInputStayAbsent) {
    // The mandatory flag does not make the mapper invent a value or reject the input: cd1 is
    // simply left out, and the rest is mapped as usual.
    plant("Pause_tovix", R"({"event_name":"e","Definition":"d","targets":[{"toolName":"GA","parameters":[
        {"name":"cd1","friendlyName":"d_program_name","type":"string","mandatory":true}]}]})");
    EXPECT_EQ(mapper.map({{"x", "1"}}, Event::media::paused), (P{{"x", "1"}, {"aid", "com.velk.tovix"}}));
}

// The builders are pure functions of their input.
TEST(GAMapperBuilders, MediaEventFields) {
    const GAMapper mapper(GADirectSupportedApps::tovix);
    const P video{{"d_contenttype", "video"},
                  {"e_prerolltitle", "Ad"},
                  {"d_contentsource", "papi"},
                  {"d_program_name", "Show"}};
    EXPECT_EQ(
        mapper.mandatoryMediaPrerollEventParameters(video),
        (P{{"ec", "video pre-roll"}, {"ea", "video pre-roll start"}, {"el", "preroll: Ad"}, {"ev", "0"}}));
    // The expected texts are exact, including the space after "video" in this category and after
    // "complete" in the action below. Play is also the one builder in this test whose ev is "1".
    EXPECT_EQ(mapper.mandatoryMediaPlayEventParameters(video),
              (P{{"ec", "video "}, {"ea", "video start"}, {"el", "Show"}, {"ev", "1"}}));
    EXPECT_EQ(mapper.mandatoryMediaPauseEventParameters(video),
              (P{{"ec", "video"}, {"ea", "video paused"}, {"ev", "0"}}));
    EXPECT_EQ(mapper.mandatoryMediaCompleteParameters(video),
              (P{{"ec", "video"}, {"ea", "video complete "}, {"el", "Show"}, {"ev", "0"}}));

    // Without a content type or preroll title every category is " - ".
    EXPECT_EQ(mapper.mandatoryMediaPauseEventParameters({}),
              (P{{"ec", " - "}, {"ea", " -  paused"}, {"ev", "0"}}));
    // The placeholder has a space on either side, so it joins the fixed texts with doubled spaces,
    // as in "preroll:  - ".
    EXPECT_EQ(mapper.mandatoryMediaPrerollEventParameters({}),
              (P{{"ec", " -  pre-roll"}, {"ea", " -  pre-roll start"}, {"el", "preroll:  - "}, {"ev", "0"}}));
    // A present empty value is used as it is.
    EXPECT_EQ(mapper.mandatoryMediaPauseEventParameters({{"d_contenttype", ""}}),
              (P{{"ec", ""}, {"ea", " paused"}, {"ev", "0"}}));
}

TEST(GAMapperBuilders, PercentSuffix) {
    const GAMapper mapper(GADirectSupportedApps::tovix);
    struct Case {
        double percentage;
        const char* action;
    };
    // The marks 100, 98 and 95 read as complete and 75, 50 and 25 as progress, each with a percent
    // sign. The other values here, even the whole number 99, take the seconds form with one
    // decimal, so 99 becomes "99.0 seconds". Values that are not finite must still give text
    // instead of failing.
    const Case cases[] = {
        {100, "video complete 100%"},
        {98, "video complete 98%"},
        {95, "video complete 95%"},
        {75, "video progress 75%"},
        {50, "video progress 50%"},
        {25, "video progress 25%"},
        {99, "video progress 99.0 seconds"},
        {33, "video progress 33.0 seconds"},
        {24.9, "video progress 24.9 seconds"},
        {0.1, "video progress 0.1 seconds"},
        {std::nan(""), "video progress nan seconds"},
        {-std::numeric_limits<double>::infinity(), "video progress -inf seconds"},
    };
    for (const auto& c : cases) {
        auto r =
            mapper.mandatoryMediaProgressPercentEventParameters({{"d_contenttype", "video"}}, c.percentage);
        // The input has no program name, so the label is present but empty.
        EXPECT_EQ(r, (P{{"ec", "video"}, {"ea", c.action}, {"el", ""}, {"ev", "0"}})) << c.percentage;
    }
}

TEST(GAMapperBuilders, MediaTitle) {
    struct Case {
        const char* why;
        P parameters;
        GADirectSupportedApps app;
        const char* title;
    };
    // The sources coremedia and tovix join program and episode, and the other sources here use the
    // program alone. A missing part and an empty part differ: a missing episode gives "Prog
    // unknown", an empty one just "Prog", and with coremedia an empty program gives an empty
    // title. Source names are case-sensitive, so "Tovix" counts as no source.
    const Case cases[] = {
        {"no content source", {{"d_program_name", "Prog"}}, GADirectSupportedApps::tovix, "Prog"},
        {"no content source, no program", {}, GADirectSupportedApps::tovix, ""},
        {"a text that is no source",
         {{"d_contentsource", "Tovix"}, {"d_program_name", "Prog"}},
         GADirectSupportedApps::tovix,
         "Prog"},
        {"coremedia",
         {{"d_contentsource", "coremedia"}, {"d_program_name", "Prog"}, {"e_episode_name", "Ep"}},
         GADirectSupportedApps::tovix,
         "Prog Ep"},
        {"coremedia, episode defaults to unknown",
         {{"d_contentsource", "coremedia"}, {"d_program_name", "Prog"}},
         GADirectSupportedApps::tovix,
         "Prog unknown"},
        {"coremedia, empty program",
         {{"d_contentsource", "coremedia"}, {"d_program_name", ""}, {"e_episode_name", "Ep"}},
         GADirectSupportedApps::tovix,
         ""},
        {"coremedia, empty episode falls back to the program",
         {{"d_contentsource", "coremedia"}, {"d_program_name", "Prog"}, {"d_episode_name", ""}},
         GADirectSupportedApps::tovix,
         "Prog"},
        {"tovix: program and episode",
         {{"d_contentsource", "tovix"},
          {"d_program_name", "Prog"},
          {"e_series_name", "Ser"},
          {"d_episode_name", "Ep"}},
         GADirectSupportedApps::tovix,
         "Prog Ep"},
        {"tovix without program",
         {{"d_contentsource", "tovix"}, {"e_episode_name", "Ep"}},
         GADirectSupportedApps::tovix,
         "unknown Ep"},
        {"e_ before d_ episode",
         {{"d_contentsource", "tovix"},
          {"d_program_name", "P"},
          {"e_episode_name", "E1"},
          {"d_episode_name", "E2"}},
         GADirectSupportedApps::tovix,
         "P E1"},
        {"the capital-S fallback key",
         {{"e_contentSource", "tovix"}, {"d_program_name", "P"}},
         GADirectSupportedApps::tovix,
         "P unknown"},
        {"d_contentsource before e_contentSource",
         {{"d_contentsource", "papi"}, {"e_contentSource", "tovix"}, {"d_program_name", "P"}},
         GADirectSupportedApps::tovix,
         "P"},
        {"another source",
         {{"d_contentsource", "youtube"}, {"d_program_name", "P"}, {"e_episode_name", "E"}},
         GADirectSupportedApps::tovix,
         "P"},
    };
    for (const auto& c : cases) {
        const GAMapper mapper(c.app);
        // The title is observed through the label of the play event, which carries it unchanged.
        EXPECT_EQ(mapper.mandatoryMediaPlayEventParameters(c.parameters).at("el"), c.title) << c.why;
    }
}

TEST(GAMapperBuilders, FormattedScreenName) {
    const GAMapper plain(GADirectSupportedApps::tovix);
    // The second argument lists screen types to leave out of the name.
    const GAMapper ignoring(GADirectSupportedApps::tovix, {"player"});
    // The name is the screen type, a space, the title, " : " and the source. With no input the
    // type reads "undefined" and the other two are empty, which leaves two spaces before the
    // colon.
    EXPECT_EQ(plain.getFormattedScreenName({}), "undefined  : ");
    const P p{{"e_screentype", "player"},
              {"d_contentsource", "tovix"},
              {"e_series_name", "S"},
              {"d_program_name", "P"}};
    EXPECT_EQ(plain.getFormattedScreenName(p), "player P : tovix");
    // Only the type's text is dropped, so the separating space stays in front. The match is
    // case-sensitive, which is why "Player" is kept in the next check.
    EXPECT_EQ(ignoring.getFormattedScreenName(p), " P : tovix");
    EXPECT_EQ(ignoring.getFormattedScreenName({{"e_screentype", "Player"}}), "Player  : ");
    // The label comes from the series here although e_title_title is present, while d_title_title
    // in the next check is used ahead of e_program_name.
    EXPECT_EQ(plain.getFormattedScreenName({{"e_title_title", "T"}, {"d_series_name", "S"}}),
              "undefined S : ");
    EXPECT_EQ(plain.getFormattedScreenName({{"d_title_title", "T"}, {"e_program_name", "E"}}),
              "undefined T : ");
}

TEST(GAMapperBuilders, ProgressRules) {
    const GAMapper mapper(GADirectSupportedApps::tovix);
    struct Case {
        const char* why;
        const char* stream;
        double progress;
        std::optional<double> last;
        P extra; // beyond the fixed entries
        const char* action;
        // Tells whether e_elapsedseconds is still in the input after the call, since the builder
        // removes it when progress is below a minute.
        bool keepsElapsed;
    };
    // Below 60 seconds, vod and live alike report the seconds and set cm7. From 60 on, live
    // switches to the interval text and puts the time since the last mark in cm3: 150 with a last
    // mark of 90 gives 60. A last mark of 30 is below a minute and counts as 0, so cm3 is 150. A
    // progress of NaN satisfies neither comparison with 60, so it gets neither cm7 nor cm3 and
    // keeps the elapsed entry.
    const Case cases[] = {
        {"vod below a minute", "vod", 30, std::nullopt, {{"cm7", "1"}}, "video 30 seconds", false},
        {"vod at a minute", "vod", 60, std::nullopt, {}, "video 60 seconds", true},
        {"live at a minute",
         "live",
         60,
         std::nullopt,
         {{"cm3", "60"}},
         "video livestream progress interval",
         true},
        {"live, since the last mark",
         "live",
         150,
         90.0,
         {{"cm3", "60"}},
         "video livestream progress interval",
         true},
        {"live, a last mark below a minute counts from 0",
         "live",
         150,
         30.0,
         {{"cm3", "150"}},
         "video livestream progress interval",
         true},
        {"live below a minute", "live", 59, std::nullopt, {{"cm7", "1"}}, "video 59 seconds", false},
        {"%.0f rounding", "vod", 90.4, std::nullopt, {}, "video 90 seconds", true},
        {"%.0f rounds a half to even", "vod", 2.5, std::nullopt, {{"cm7", "1"}}, "video 2 seconds", false},
        {"a progress that is no number", "live", std::nan(""), std::nullopt, {}, "video nan seconds", true},
        {"a last mark that is no number",
         "live",
         150,
         std::nan(""),
         {{"cm3", "150"}},
         "video livestream progress interval",
         true},
    };
    for (const auto& c : cases) {
        // Built anew for each case, because the builder may erase an entry from it.
        P input{{"d_contenttype", "video"},
                {"d_streamtype", c.stream},
                {"e_elapsedseconds", "x"},
                {"d_program_name", "P"}};
        // The entries common to all cases. The screen name is "undefined P : " because the input
        // has neither a screen type nor a content source.
        P expected{{"ni", "0"}, {"cd", "undefined P : "},  {"ec", "video"}, {"ea", c.action}, {"el", "P"},
                   {"ev", "0"}, {"d_streamtype", c.stream}};
        expected.insert(c.extra.begin(), c.extra.end());
        EXPECT_EQ(mapper.mandatoryMediaProgressEventParameters(input, c.progress, c.last), expected) << c.why;
        EXPECT_EQ(input.count("e_elapsedseconds") == 1, c.keepsElapsed) << c.why;
        // The size check shows that nothing but the elapsed entry was removed or added: four
        // entries go in, and three remain below a minute.
        EXPECT_EQ(input.size(), c.keepsElapsed ? 4u : 3u) << c.why;
    }
    // A named map is needed because the builder takes its parameters by non-const reference, to
    // which a temporary cannot bind.
    P none;
    EXPECT_EQ(mapper.mandatoryMediaProgressEventParameters(none, 10, std::nullopt).at("d_streamtype"), " - ");
}

TEST(GAMapperBuilders, DeeplinkAndUnstructured) {
    const GAMapper mapper(GADirectSupportedApps::tovix);
    const P campaign{{"AnalyticsParameterSource", "news"},
                     {"AnalyticsParameterMedium", "email"},
                     {"AnalyticsParameterCampaign", "spring"}};
    // The label joins source and campaign, and the two slots after them stay empty, hence the
    // trailing slashes in "news / spring /  /".
    EXPECT_EQ(mapper.mandatoryDeeplinkingEventParameters(campaign), (P{{"cn", "spring"},
                                                                       {"cm", "email"},
                                                                       {"cs", "news"},
                                                                       {"el", "news / spring /  /"},
                                                                       {"ea", "dynamic_link_app_open"},
                                                                       {"ec", "campaign passthru"},
                                                                       {"ni", "0"},
                                                                       {"ev", "0"}}));
    for (const char* missing :
         {"AnalyticsParameterSource", "AnalyticsParameterMedium", "AnalyticsParameterCampaign"}) {
        // Starts from the full campaign each time and removes one key, so every one of the three
        // is shown to be required by itself.
        P two = campaign;
        two.erase(missing);
        EXPECT_EQ(mapper.mandatoryDeeplinkingEventParameters(two), std::nullopt) << missing;
    }
    // The unrelated key x is not carried over: the result is built from the two ue_ entries and
    // fixed fields only.
    EXPECT_EQ(
        mapper.mandatoryUnstructuredEventParameters({{"ue_label", "L"}, {"ue_action", "A"}, {"x", "y"}}),
        (P{{"ec", "unstructured event"}, {"ea", "A"}, {"el", "L"}, {"ev", "0"}}));
    EXPECT_EQ(mapper.mandatoryUnstructuredEventParameters({{"ue_label", "L"}}), std::nullopt);
    EXPECT_EQ(mapper.mandatoryUnstructuredEventParameters({{"ue_action", "A"}}), std::nullopt);
}

TEST(GAMapperBuilders, UserEvents) {
    const GAMapper mapper(GADirectSupportedApps::tovix);
    const P p{{"e_source", "menu"}, {"e_action", "accept"}};
    struct Case {
        Event::user event;
        P parameters;
        P expected;
    };
    // The device events take their label from e_source and use an empty one when it is missing.
    // The reconsent events ignore e_source and always say "screen", and rejectedReconsent gives
    // "reject" without any input, so that action does not depend on e_action. For created and
    // modify the result is an empty map.
    const Case cases[] = {
        {Event::user::linkedDevice, p, {{"ec", "profile"}, {"ea", "login"}, {"el", "menu"}, {"ev", "0"}}},
        {Event::user::unlinkedDevice, p, {{"ec", "profile"}, {"ea", "logout"}, {"el", "menu"}, {"ev", "0"}}},
        {Event::user::linkedDevice, {}, {{"ec", "profile"}, {"ea", "login"}, {"el", ""}, {"ev", "0"}}},
        {Event::user::acceptedReconsent,
         p,
         {{"ec", "reconsent"}, {"ea", "accept"}, {"el", "screen"}, {"ev", "0"}}},
        {Event::user::rejectedReconsent,
         {},
         {{"ec", "reconsent"}, {"ea", "reject"}, {"el", "screen"}, {"ev", "0"}}},
        {Event::user::created, p, {}},
        {Event::user::modify, p, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapper.mandatoryUserEventParameters(c.event, c.parameters), c.expected)
            << rawValue(c.event);
}

TEST(GAMapperBuilders, SearchRewrite) {
    const GAMapper mapper(GADirectSupportedApps::tovix);
    P empty;
    // The map is rewritten in place. With no search data only the three fixed fields appear, and
    // el, ea and ev are left out instead of being filled with placeholders.
    mapper.addMandatorySearchEventParameter(empty);
    EXPECT_EQ(empty, (P{{"ec", "internal search"}, {"ni", "0"}, {"cd161", "none - REST API"}}));

    P full{{"e_query", "news"}, {"e_searchindex", "shows"}, {"e_searchpage", "2"}, {"ec", "old"}, {"x", "1"}};
    mapper.addMandatorySearchEventParameter(full);
    // The three e_ keys are consumed and turned into el, ea and ev, so "shows" becomes "index:
    // shows". The old ec is overwritten, while the unrelated x survives.
    EXPECT_EQ(full, (P{{"el", "news"},
                       {"ea", "index: shows"},
                       {"ev", "2"},
                       {"ec", "internal search"},
                       {"ni", "0"},
                       {"cd161", "none - REST API"},
                       {"x", "1"}}));
}

TEST(GAMapperBuilders, ModuleFieldsNeedTextEntries) {
    const GAMapper mapper(GADirectSupportedApps::tovix);
    const std::string sub(ModuleEventContext::eventSubCategoryKey);
    const std::string action(ModuleEventContext::eventActionKey);
    const std::string label(ModuleEventContext::eventRichLabelKey);
    ContextDictionary context{{sub, "rail"}, {action, "tap"}, {label, "Top picks"}};
    EXPECT_EQ(mapper.mandatoryModuleEventparameters(Event::module::interact, context),
              (P{{"ec", "rail"}, {"ea", "tap"}, {"el", "Top picks"}, {"ev", "0"}, {"ni", "0"}}));

    // The three inputs are an action that is a number, a missing action and an empty context. One
    // unusable field is enough to give an empty map, never a partly filled one.
    for (const auto& broken : {ContextDictionary{{sub, "rail"}, {action, 3}, {label, "Top picks"}},
                               ContextDictionary{{sub, "rail"}, {label, "Top picks"}}, ContextDictionary{}}) {
        ::testing::internal::CaptureStderr();
        // The error stream is captured anew for each input, so the comparison below requires
        // exactly one message per call.
        EXPECT_EQ(mapper.mandatoryModuleEventparameters(Event::module::view, broken), P{});
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "Mandatory parameter Module Category or Action or label is missing\n");
    }
}

} // namespace
} // namespace analytics
