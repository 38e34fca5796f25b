/*
 * Checks how a context dictionary becomes the labels, parameters and event names meant for
 * Firebase. The tests build a small context, pass it to one of the mapper's methods and compare
 * the whole result, so an extra or lost parameter fails as surely as a wrong one. An empty
 * optional means there is nothing to report, which the tests keep apart from an empty string and
 * from default values. Two helper functions build the experiment and launch contexts; the other
 * contexts are written in place.
 */
#include "analytics/src/Core/Experiment.hpp"
#include "analytics/src/GA/FirebaseReporter.hpp"
#include "analytics/src/GA/tests/firebase/FirebaseTestSupport.hpp"

namespace analytics::firebase_test {
namespace {

using Reserved = FirebaseReporter::ReservedGA360EventNames;

class FirebaseLabelTest : public AppFactsTest {};

// The comparison is between vectors, so the order of the names matters as well as their spelling.
// Adding, removing or moving a name in the enum means changing this list too.
TEST_F(FirebaseLabelTest, ReservedNamesAreTheThirtyOneOfTheService) {
    const std::vector<std::string> expected{"add",
                                            "complete",
                                            "converse",
                                            "download",
                                            "follow",
                                            "interact",
                                            "moduleView",
                                            "pageView",
                                            "naturalPageView",
                                            "pause",
                                            "play",
                                            "preroll",
                                            "progress",
                                            "progressPercentage",
                                            "react",
                                            "read",
                                            "remove",
                                            "screenview",
                                            "search",
                                            "share",
                                            "subscribe",
                                            "dataquality",
                                            "performance",
                                            "register",
                                            "login",
                                            "logout",
                                            "profilesSync",
                                            "modify",
                                            "subprofilesSync",
                                            "change",
                                            "focus"};
    EXPECT_EQ(allRawValues<Reserved>(), expected);
    // `register` is a C++ keyword and can't be an enumerator, hence the trailing underscore, which
    // must not reach the reported name.
    EXPECT_EQ(eventName(Reserved::register_), "register");
    for (const auto& name : expected)
        EXPECT_FALSE(mapper.unstructuredEventLabel({{"label", name}})) << name;
}

TEST_F(FirebaseLabelTest, LabelCleaning) {
    // Plain spaces are dropped, while a run of other characters outside ASCII letters, digits and
    // underscore becomes a single underscore. So "a \n b" loses its two spaces and the newline
    // left over gives "a_b". Existing underscores are not merged, and a tab or a no-break space
    // counts as a character to replace, not as a space. The reserved check is case-sensitive and
    // looks at the raw label: "play" is refused, "Play" passes.
    const std::pair<AnyValue, std::optional<std::string>> cases[] = {
        {"Hello World!", "HelloWorld_"},
        {"a--b", "a_b"},
        {"a b", "ab"},
        {"x éèê y", "x_y"},
        {"Zoë", "Zo_"},
        {"Play", "Play"},
        {"Search", "Search"},
        {"screen view", "screenview"}, // reserved only after cleaning: still sent
        {"__a__", "__a__"},
        {"a\tb", "a_b"},
        {"a\u00a0b", "a_b"},
        {"a \n b", "a_b"},
        {"٣٤", "_"},
        {"", ""},
        {"play", std::nullopt},
        {"search", std::nullopt},
        {AnyValue(12), std::nullopt},
    };
    for (const auto& [label, expected] : cases)
        EXPECT_EQ(mapper.unstructuredEventLabel({{"label", label}}), expected) << label.debugDescription();
    // A missing label gives no value, unlike the empty label above, which gives an empty string.
    EXPECT_FALSE(mapper.unstructuredEventLabel({}));
}

TEST_F(FirebaseLabelTest, AReservedLabelIsReportedOnOneLineInDevelopmentBuilds) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(mapper.unstructuredEventLabel({{"label", "play"}}));
    // Reading the captured text also ends the capture, so it has to come after the call under test
    // and before the comparisons. The match is exact: any other output to stderr during that call
    // would fail the test.
    const auto out = ::testing::internal::GetCapturedStderr();
    if (developmentDiagnostics)
        EXPECT_EQ(out, "use of reserved GA 360 play for eventlabel is not permitted\n");
    else
        EXPECT_EQ(out, "");
}

TEST_F(FirebaseLabelTest, UnstructuredParametersAreEveryOtherEntryAsText) {
    // "ue_label" has the same text as "label" yet stays in the result, which shows that entries
    // are left out by key and not by value. The number 3 is not text and comes out as "_".
    const ContextDictionary context{
        {"label", "Tapped"},
        {"EventFamilyNameKey", "App"},
        {"experimentsInfo", platform::AnyList{AnyValue::box(Experiment("e1", "baseline", nullptr))}},
        {"ue_label", "Tapped"},
        {"ue_count", 3}};
    EXPECT_EQ(mapper.unstructuredEventParmaters(context),
              (Parameters{{"ue_label", "Tapped"}, {"ue_count", "_"}}));
    // Keys need no "ue_" prefix to be passed on.
    EXPECT_EQ(mapper.unstructuredEventParmaters({{"flag", true}, {"list", platform::AnyList{}}}),
              (Parameters{{"flag", "_"}, {"list", "_"}}));
    // Not even an unstructured event sends the account id or the hashed e-mail.
    EXPECT_EQ(
        mapper.unstructuredEventParmaters({{"accountId", "acc-1"}, {"hashedEmail", "abc"}, {"ue_a", "b"}}),
        (Parameters{{"ue_a", "b"}}));
}

// Seeds "ue_variant_id" with the number 9, which would be reported as "_". A test can thus tell
// whether a matching experiment replaced the entry or left it alone. Without a wanted id,
// "ue_experiment_id" is absent altogether.
ContextDictionary experimentContext(std::vector<Experiment> experiments, std::optional<std::string> wanted) {
    platform::AnyList list;
    for (auto& e : experiments)
        list.push_back(AnyValue::box(e));
    ContextDictionary context{{"experimentsInfo", list}, {"ue_variant_id", 9}};
    if (wanted)
        context.set("ue_experiment_id", *wanted);
    return context;
}

TEST_F(FirebaseLabelTest, EnteredExperimentIsTheFirstOfThatId) {
    const auto context = experimentContext({Experiment("other", "variant_a", nullptr),
                                            Experiment("hero", "variant_b", nullptr),
                                            Experiment("hero", "variant_c", nullptr)},
                                           "hero");
    // "other" is skipped and the first "hero" wins, so the variant is "variant_b" and never
    // "variant_c".
    EXPECT_EQ(mapper.generateEnteredExperimentParameters(context),
              (Parameters{{"ue_experiment_id", "hero"}, {"ue_variant_id", "variant_b"}}));
    // The experiment's values take precedence over the context's own: the seeded 9 gives way to
    // "variant_b".
    EXPECT_EQ(mapper.unstructuredEventParmaters(context),
              (Parameters{{"ue_experiment_id", "hero"}, {"ue_variant_id", "variant_b"}}));

    // No match: nothing added, and the context's own entry stays (as text).
    const auto unmatched = experimentContext({Experiment("other", "variant_a", nullptr)}, "hero");
    EXPECT_FALSE(mapper.generateEnteredExperimentParameters(unmatched));
    EXPECT_EQ(mapper.unstructuredEventParmaters(unmatched),
              (Parameters{{"ue_experiment_id", "hero"}, {"ue_variant_id", "_"}}));

    // The empty braces are an empty optional, so the list holds "hero" but no id is asked for.
    EXPECT_FALSE(mapper.generateEnteredExperimentParameters(
        experimentContext({Experiment("hero", "x", nullptr)}, {})));
    EXPECT_FALSE(mapper.generateEnteredExperimentParameters({{"ue_experiment_id", "hero"}}));
    // The list holds the plain text "hero" instead of a boxed Experiment, and such an item is no
    // match.
    EXPECT_FALSE(mapper.generateEnteredExperimentParameters(
        {{"ue_experiment_id", "hero"}, {"experimentsInfo", platform::AnyList{AnyValue("hero")}}}));
    // Matching is exact.
    EXPECT_FALSE(mapper.generateEnteredExperimentParameters(
        experimentContext({Experiment("Hero", "x", nullptr)}, "hero")));
}

// Both arguments are AnyValue so that cases can also pass a number or an enum value where text is
// expected.
ContextDictionary launch(AnyValue method, AnyValue info) {
    return {{"EventFamilyNameKey", "App"}, {"LaunchMethod", method}, {"LaunchInfo", info}};
}

TEST_F(FirebaseLabelTest, CampaignOfADeepLinkLaunch) {
    struct Case {
        const char* label;
        ContextDictionary context;
        // Empty when the launch yields no parameters at all. A deep link with a readable URL
        // yields all three, with "webDirect", "none" and "none" filling the gaps. An item with an
        // empty value, as in "utm_medium=", keeps the empty string; only one without "=" gets the
        // default. In "utm_source&utm_source=late" the first item decides, so the source is
        // "webDirect" and "late" is ignored.
        std::optional<Parameters> expected;
    } cases[] = {
        {"all three",
         launch("deepLink", "tovix://show/1?utm_source=news%20letter&utm_medium=email&utm_campaign=spring"),
         Parameters{{"source", "news letter"}, {"medium", "email"}, {"campaign", "spring"}}},
        {"any letter case, empty value, no value",
         launch("deepLink", "https://tovix.velk.example/x?UTM_SOURCE=push&utm_medium=&utm_campaign"),
         Parameters{{"source", "push"}, {"medium", ""}, {"campaign", "none"}}},
        {"first item only", launch("deepLink", "tovix://x?utm_source&utm_source=late"),
         Parameters{{"source", "webDirect"}, {"medium", "none"}, {"campaign", "none"}}},
        {"no campaign items", launch("deepLink", "tovix://show/1?ref=home"),
         Parameters{{"source", "webDirect"}, {"medium", "none"}, {"campaign", "none"}}},
        {"no query", launch("deepLink", "tovix://show/1"),
         Parameters{{"source", "webDirect"}, {"medium", "none"}, {"campaign", "none"}}},
        {"another method", launch("pushNotification", "tovix://show/1?utm_source=push"), std::nullopt},
        {"unknown method", launch("deeplink", "tovix://show/1?utm_source=push"), std::nullopt},
        {"method as value", launch(enumValue(AppLaunchMethod::deeplink), "tovix://show/1"), std::nullopt},
        {"info not text", launch("deepLink", 5), std::nullopt},
        {"info not a URL", launch("deepLink", "tovix://show 1?utm_source=x"), std::nullopt},
        {"nothing", {{"EventFamilyNameKey", "App"}}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mapper.launchEventParameters(c.context), c.expected) << c.label;
}

TEST_F(FirebaseLabelTest, ExperimentReadersAndModuleEventNames) {
    EXPECT_EQ(mapper.experimentName({{"ExperimentId", "hero"}}), "hero");
    // An id that is not text is treated as absent, not converted to "1".
    EXPECT_FALSE(mapper.experimentName({{"ExperimentId", 1}}));
    EXPECT_EQ(mapper.experimentConversionEventName({{"ConversionEventName", "signup"}}), "signup");
    EXPECT_FALSE(mapper.experimentConversionEventName({}));

    // Spaces become underscores here and the hyphen survives, unlike in label cleaning, which
    // drops spaces and replaces hyphens.
    const ContextDictionary titled{{"TitleTitle", "Top Picks - Kids"}};
    EXPECT_EQ(mapper.moduleEventFirebaseObservableEventName(Event::module::view, titled),
              "Top_Picks_-_Kids_viewed");
    EXPECT_EQ(mapper.moduleEventFirebaseObservableEventName(Event::module::interact, titled),
              "Top_Picks_-_Kids_interacted");
    // A title under another key is no substitute: without "TitleTitle" there is no event name.
    EXPECT_FALSE(mapper.moduleEventFirebaseObservableEventName(Event::module::view, {{"ArticleTitle", "x"}}));
}

} // namespace
} // namespace analytics::firebase_test
