// The custom-event vocabulary (letter for letter, exact round trips) and the flag gate
// over what the default notification centre hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/src/Core/tests/events/support/PostedEvents.hpp"
#include "src/ios/Extensions/DefaultUnstructuredEventEmitter.hpp"
#include "src/ios/Extensions/UnstructuredEventContextConstants.hpp"
#include "src/shared/Core/tests/FixedConfigProvider.hpp"

namespace {

using namespace tovix;
using analytics::events_test::PostedEvents;

// Collects the text of each enumerator in the order allCases yields them. Comparing the whole list
// therefore catches a changed spelling, a new or missing enumerator and a changed order in one
// step.
template <typename E> std::vector<std::string> rawValues() {
    std::vector<std::string> out;
    for (auto e : platform::allCases<E>())
        out.emplace_back(platform::rawValue(e));
    return out;
}

TEST(UnstructuredEventVocabulary, EventNamesInDeclarationOrder) {
    EXPECT_EQ(rawValues<UEEventName>(),
              (std::vector<std::string>{"ue_screen_viewed", "ue_vid_played", "ue_watchlist_tapped",
                                        "ue_card_tapped", "ue_card_viewed", "ue_nav_tapped",
                                        "ue_child_subprofile_tapped", "ue_subprof_prompt_tapped",
                                        "ue_add_to_watchlist_tapped"}));
    // The enumerator's name and its text differ by a letter, so the text cannot be derived from
    // the name.
    EXPECT_EQ(platform::rawValue(UEEventName::napTap), "ue_nav_tapped");
}

TEST(UnstructuredEventVocabulary, ParameterKeysInDeclarationOrder) {
    EXPECT_EQ(rawValues<UEParametersKeys>(),
              (std::vector<std::string>{"show_slug", "episode_id", "card_position", "module_id", "homescreen",
                                        "card_type", "nav_button", "subprof_prompt_tapped", "origin_screen",
                                        "experiment_id"}));
}

TEST(UnstructuredEventVocabulary, ParameterValuesInDeclarationOrder) {
    EXPECT_EQ(rawValues<UEParametersValues>(),
              (std::vector<std::string>{
                  "featured", "contentRail", "watchlist", "viewing_history", "wimbits_home", "preschool_home",
                  "lowerprimary_home", "upperprimary_home", "tumbo_channel_page", "zinnet_channel_page",
                  "adult_subprofile", "home_screen", "show_screen", "collection_screen", "your_tovix"}));
}

// Turns every enumerator into text and back, then tries near misses of the same text. The
// upper-case form and the form with a trailing space must both be refused, so parsing neither
// folds case nor trims.
template <typename E> void expectExactRoundTrips() {
    for (auto e : platform::allCases<E>()) {
        // An owned string, because the variants below are built from it.
        const std::string text(platform::rawValue(e));
        EXPECT_EQ(platform::fromRawValue<E>(text), e) << text;
        std::string upper = text;
        // The conversion to unsigned char matters: toupper is undefined for negative values other
        // than EOF, which a plain char may hold.
        for (auto& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // This works as a near miss because each raw value contains lower-case letters, so its
        // upper-case form always differs from it.
        EXPECT_EQ(platform::fromRawValue<E>(upper), std::nullopt) << upper;
        EXPECT_EQ(platform::fromRawValue<E>(text + " "), std::nullopt) << text;
    }
    // Empty text matches no enumerator.
    EXPECT_EQ(platform::fromRawValue<E>(""), std::nullopt);
}

TEST(UnstructuredEventVocabulary, RoundTripsAreExactAndCaseSensitive) {
    expectExactRoundTrips<UEEventName>();
    expectExactRoundTrips<UEParametersKeys>();
    expectExactRoundTrips<UEParametersValues>();
    // The one camel-case value refuses its lower-case spelling.
    EXPECT_EQ(platform::fromRawValue<UEParametersValues>("contentrail"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<UEParametersValues>("contentRail"), UEParametersValues::contentRail);
    // The spelling suggested by the enumerator napTap is not accepted; only the text
    // "ue_nav_tapped" is.
    EXPECT_EQ(platform::fromRawValue<UEEventName>("ue_nap_tapped"), std::nullopt);
}

// Gives each test its own config, emitter and recorder of posted events, so counts start at zero.
// The flag starts switched off, which FlagOffSendsNothing relies on; the other tests switch it on
// themselves.
class FlagGateTest : public ::testing::Test {
protected:
    // The flag counts its reads.
    coretest::FixedConfigProvider config;
    DefaultUnstructuredEventEmitter emitter;
    PostedEvents posted;
};

TEST_F(FlagGateTest, FlagOffSendsNothing) {
    // One call carries parameters and the next asks for the prefix; neither gets an event past the
    // flag.
    emitter.emitUnstructuredEventIfEnabled(config, "ue_screen_viewed", {{{"homescreen", "wimbits_home"}}});
    emitter.emitUnstructuredEventIfEnabled(config, "ue_nav_tapped", std::nullopt, true);
    EXPECT_TRUE(posted.all().empty());
    // One read for each call, even though nothing was sent.
    EXPECT_EQ(config.unstructuredEventReads, 2);
}

TEST_F(FlagGateTest, FlagIsReadAtEveryCall) {
    // The flag goes on, off and on again on one emitter. Three calls give two events and three
    // reads; a value remembered from the first call would have let all three through.
    config.unstructuredEvents = true;
    emitter.emitUnstructuredEventIfEnabled(config, "ue_screen_viewed", std::nullopt);
    config.unstructuredEvents = false;
    emitter.emitUnstructuredEventIfEnabled(config, "ue_screen_viewed", std::nullopt);
    config.unstructuredEvents = true;
    emitter.emitUnstructuredEventIfEnabled(config, "ue_screen_viewed", std::nullopt);
    EXPECT_EQ(posted.names(), (std::vector<std::string>{"App.unstructured", "App.unstructured"}));
    EXPECT_EQ(config.unstructuredEventReads, 3);
}

TEST_F(FlagGateTest, FlagOnForwardsLabelAndParametersWithoutPrefix) {
    config.unstructuredEvents = true;
    // The label is passed on as it stands, while the parameter keys gain "ue_": "nav_button"
    // arrives as "ue_nav_button". The last argument, left out here, concerns the label.
    emitter.emitUnstructuredEventIfEnabled(config, "ue_nav_tapped",
                                           {{{"nav_button", "watchlist"}, {"homescreen", "preschool_home"}}});
    const auto p = posted.single();
    EXPECT_EQ(p.name, "App.unstructured");
    platform::AnyMap expected;
    expected.set("EventFamilyNameKey", "App");
    expected.set("label", "ue_nav_tapped");
    expected.set("ue_nav_button", "watchlist");
    expected.set("ue_homescreen", "preschool_home");
    // Comparing the keys first makes a missing or extra key show up by name before the full maps
    // are compared.
    EXPECT_EQ(analytics::events_test::keysOf(p.context), analytics::events_test::keysOf(expected));
    EXPECT_EQ(p.context, expected);
}

TEST_F(FlagGateTest, NoDictionaryGivesOnlyFamilyAndLabel) {
    config.unstructuredEvents = true;
    // Without a dictionary the context holds no parameter keys, not even empty ones.
    emitter.emitUnstructuredEventIfEnabled(config, "ue_child_subprofile_tapped", std::nullopt);
    platform::AnyMap expected;
    expected.set("EventFamilyNameKey", "App");
    expected.set("label", "ue_child_subprofile_tapped");
    EXPECT_EQ(posted.single().context, expected);
}

TEST_F(FlagGateTest, PrefixOnRequest) {
    config.unstructuredEvents = true;
    // The other tests pass labels that already begin with "ue_"; this one starts from a bare
    // "custom", so the added prefix is visible.
    emitter.emitUnstructuredEventIfEnabled(config, "custom", std::nullopt, true);
    EXPECT_EQ(analytics::contextString(posted.single().context, "label"), "ue_custom");
}

} // namespace
