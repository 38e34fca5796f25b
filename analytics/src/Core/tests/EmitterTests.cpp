/*
 * Checks how launch, system log and unstructured events turn their arguments into an event name
 * and a context dictionary, and how app facts are read from an installed source. Recording
 * emitters take the place of real delivery: a test calls an emit method, the override hands name
 * and context to the recorder, and the expectations read them back through emitted(). Many rules
 * are held in tables whose rows pair an input with its exact result. Emitters and contexts are
 * local to the test that uses them, so no recorded event carries over into another test.
 */
#include <gtest/gtest.h>

#include "analytics/src/Core/AnalyticsEmitter.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/SystemLog.hpp"
#include "analytics/src/Core/UnstructuredEvent.hpp"
#include "analytics/src/Core/tests/support/Recorders.hpp"
#include "analytics/src/Core/tests/support/ScopedAppInfo.hpp"
#include "platform/core/Date.hpp"

using namespace analytics;
using analytics::test_support::RecordingEmitter;
using platform::AnyMap;
using platform::AnyValue;

namespace {

// Joins the recorder with the system log and unstructured emitters, so one object both offers the
// emit methods and keeps what they send. The using declaration is there because declaring emit in
// this struct would otherwise hide any further overloads in the recorder.
struct Emitter : RecordingEmitter, SystemLogEventEmitter, UnstructuredEventEmitter {
    using RecordingEmitter::emit;
    void emit(const std::string& name, const ContextDictionary& context) const override {
        RecordingEmitter::emit(name, context);
    }
};

// Emits one launch event on a fresh emitter and returns its context, so table rows cannot
// influence each other. The count is only an EXPECT, so at(0) matters: with nothing recorded it
// throws and fails the test instead of reading past the end.
ContextDictionary launch(std::optional<AnyMap> options, std::optional<std::string> url = std::nullopt) {
    Emitter e;
    e.emitLaunchEvent(options, url ? platform::Url::parse(*url) : std::nullopt);
    const auto emitted = e.emitted();
    EXPECT_EQ(emitted.size(), 1u);
    EXPECT_EQ(emitted.at(0).name, "App.Launched");
    return emitted.at(0).context;
}

// The option keys are converted to std::string once, so that they can serve directly as keys in
// the AnyMap rows below.
const std::string kUrl(LaunchOptionsKey::url);
const std::string kSource(LaunchOptionsKey::sourceApplication);
const std::string kPush(LaunchOptionsKey::remoteNotification);

} // namespace

// The rows fix an order of precedence: a push entry, then the url option, then the source
// application, then the url argument, and finally the app icon. Campaign values are read from the
// url option only, and they are kept even when a push decides the method.
TEST(LaunchEvent, LaunchOptionsChooseMethodAndInfo) {
    // utm_src occurs twice on purpose: the rows expect "a" and not "c", so the first occurrence
    // counts.
    const std::string link = "tovix://show/x?utm_src=a&utm_campaign=b&utm_src=c";
    struct Case {
        const char* what;
        std::optional<AnyMap> options;
        std::optional<std::string> url;
        ContextDictionary expected;
    };
    // The result when no option and no url says how the app was started. The row with the number
    // 42 as url option ends here too, because a value that is not text is treated as absent.
    const ContextDictionary plain{
        {"EventFamilyNameKey", "App"}, {"LaunchMethod", "appIcon"}, {"LaunchInfo", "user"}};
    // Exact dictionaries are compared, so an unexpected extra key fails a row as well. In the
    // capitalised row, UTM_SRC does not match utm_src, and the first utm_campaign has no value,
    // which also stops the later one from being used. A link that cannot be parsed still becomes
    // LaunchInfo unchanged. For a push the presence of the key is enough, even with a
    // default-constructed value.
    const Case cases[] = {
        {"nothing", std::nullopt, std::nullopt, plain},
        {"url option with campaign",
         AnyMap{{kUrl, link}},
         std::nullopt,
         {{"EventFamilyNameKey", "App"},
          {"LaunchMethod", "deepLink"},
          {"LaunchInfo", link},
          {"utm_src", "a"},
          {"utm_campaign", "b"}}},
        {"push outranks the link, campaign stays",
         AnyMap{{kUrl, link}, {kPush, AnyMap{{"aps", 1}}}},
         std::nullopt,
         {{"EventFamilyNameKey", "App"},
          {"LaunchMethod", "pushNotification"},
          {"LaunchInfo", ""},
          {"utm_src", "a"},
          {"utm_campaign", "b"}}},
        {"source application only",
         AnyMap{{kSource, "com.other.app"}},
         std::nullopt,
         {{"EventFamilyNameKey", "App"}, {"LaunchMethod", "deepLink"}, {"LaunchInfo", "com.other.app"}}},
        {"url option that is not text", AnyMap{{kUrl, 42}}, std::nullopt, plain},
        {"url argument: no campaign read",
         std::nullopt,
         "tovix://show/x?utm_src=a",
         {{"EventFamilyNameKey", "App"},
          {"LaunchMethod", "deepLink"},
          {"LaunchInfo", "tovix://show/x?utm_src=a"}}},
        {"url option before source application before url argument",
         AnyMap{{kUrl, "tovix://a"}, {kSource, "com.other"}},
         "tovix://b",
         {{"EventFamilyNameKey", "App"}, {"LaunchMethod", "deepLink"}, {"LaunchInfo", "tovix://a"}}},
        {"source application before url argument",
         AnyMap{{kSource, "com.other"}},
         "tovix://b",
         {{"EventFamilyNameKey", "App"}, {"LaunchMethod", "deepLink"}, {"LaunchInfo", "com.other"}}},
        {"capitalised name and a name without value add nothing",
         AnyMap{{kUrl, "tovix://a?UTM_SRC=a&utm_campaign&utm_campaign=later"}},
         std::nullopt,
         {{"EventFamilyNameKey", "App"},
          {"LaunchMethod", "deepLink"},
          {"LaunchInfo", "tovix://a?UTM_SRC=a&utm_campaign&utm_campaign=later"}}},
        {"link that is no URL",
         AnyMap{{kUrl, "not a url %%"}},
         std::nullopt,
         {{"EventFamilyNameKey", "App"}, {"LaunchMethod", "deepLink"}, {"LaunchInfo", "not a url %%"}}},
        {"push alone",
         AnyMap{{kPush, AnyValue()}},
         std::nullopt,
         {{"EventFamilyNameKey", "App"}, {"LaunchMethod", "pushNotification"}, {"LaunchInfo", ""}}},
    };
    // The row's description is appended to a failure, since the loop reports the same source line
    // for each row.
    for (const auto& c : cases)
        EXPECT_EQ(launch(c.options, c.url), c.expected) << c.what;
}

// Covers building the launch context directly: which entry wins when caller and class supply the
// same key, and how the data layer is stored.
TEST(LaunchEvent, FixedKeysWinAndDataLayerIsJsonText) {
    AppLaunchEventContext ctx(AppLaunchMethod::handOff, "info", ContextDictionary{{"a", 1}},
                              {{"LaunchMethod", "forged"}, {"EventFamilyNameKey", "User"}, {"extra", true}});
    // The caller's "forged" method and "User" family lose to the values the class sets itself,
    // while the unrelated "extra" entry passes through. The data layer dictionary arrives as the
    // text {"a":1}, not as a nested map.
    EXPECT_EQ(ctx.contextInfo(), (ContextDictionary{{"LaunchMethod", "handoff"},
                                                    {"EventFamilyNameKey", "App"},
                                                    {"extra", true},
                                                    {"LaunchInfo", "info"},
                                                    {"dataLayerData", R"({"a":1})"}}));
    EXPECT_EQ(ctx.eventFamily(), Event::family::app);
    // A boxed enum value cannot be written as JSON. The key is then left out altogether, so a
    // reader must be ready for it to be absent.
    AppLaunchEventContext unserialisable(AppLaunchMethod::widget, "i",
                                         ContextDictionary{{"e", enumValue(ContentSource::app)}}, {});
    EXPECT_FALSE(unserialisable.eventContext().contains("dataLayerData"));
    EXPECT_EQ(fromRawValue<AppLaunchEventContext::InfoKey>("dataLayerData"),
              AppLaunchEventContext::InfoKey::DataLayerContext);
    // The lists are compared in order, so moving an enumerator fails here just as renaming its
    // text does. Note that handOff has the all lower-case text "handoff".
    EXPECT_EQ(allRawValues<AppLaunchMethod>(),
              (std::vector<std::string>{"appIcon", "pushNotification", "widget", "handoff", "deepLink",
                                        "localNotification"}));
    EXPECT_EQ(allRawValues<AppLaunchKeys>(), (std::vector<std::string>{"utm_src", "utm_campaign"}));
}

// Steps through three states of the source: nothing set, everything set, and partly unusable. The
// source object is kept for the whole test because set() is called on it twice.
TEST(AppInfo, FactsFromTheInstalledSource) {
    auto source = analytics::tests::scopedAppInfo();
    EXPECT_EQ(AppInfo::appID(), "-");
    // Version and build are joined with an underscore and each falls back to "-" by itself, so two
    // missing parts give "-_-".
    EXPECT_EQ(AppInfo::appVersion(), "-_-");
    EXPECT_EQ(AppInfo::platform(), "ios");

    // The first function supplies the app id and the second the info dictionary; "5.1" and "512"
    // then combine to "5.1_512".
    source.set({[] { return std::optional<std::string>("org.velk.tovix"); },
                [] {
                    return std::optional<AnyMap>(
                        AnyMap{{"CFBundleShortVersionString", "5.1"}, {"CFBundleVersion", "512"}});
                }});
    EXPECT_EQ(AppInfo::appID(), "org.velk.tovix");
    EXPECT_EQ(AppInfo::appVersion(), "5.1_512");

    // Here the id is missing and the build is the number 512 instead of text. The number is not
    // converted, so only that half becomes "-" and the version stays "5.1".
    source.set({[] { return std::optional<std::string>(); },
                [] {
                    return std::optional<AnyMap>(
                        AnyMap{{"CFBundleShortVersionString", "5.1"}, {"CFBundleVersion", 512}});
                }});
    EXPECT_EQ(AppInfo::appID(), "-");
    EXPECT_EQ(AppInfo::appVersion(), "5.1_-");
    // The zone depends on the machine running the test, so no particular value can be expected.
    EXPECT_FALSE(AppInfo::timeZone().empty());
}

// Covers both directions: a context written out as a dictionary, and a dictionary read back into a
// context.
TEST(SystemLog, ContextDictionaryAndRebuilding) {
    const SystemLogContext ctx(Event::systemLog::Warning, "low disk");
    EXPECT_EQ(ctx.contextInfo(), (ContextDictionary{{"EventFamilyNameKey", "SystemLog"},
                                                    {"EventKey", "StatusLogWarning"},
                                                    {"InfoKey", "low disk"}}));
    EXPECT_EQ(ctx.eventFamily(), Event::family::systemLog);

    struct Case {
        const char* what;
        ContextDictionary dict;
        bool rebuilds;
    };
    // Reading back needs EventKey and InfoKey, both as text, and EventKey must match an event's
    // raw text including its case. Further keys are ignored. The last row holds the right event
    // but as a boxed enum, which is refused because only its text is accepted.
    const Case cases[] = {
        {"own dictionary", ctx.eventContext(), true},
        {"extra keys", {{"EventKey", "StatusLogError"}, {"InfoKey", "i"}, {"other", 1}}, true},
        {"event as a number", {{"EventKey", 3}, {"InfoKey", "i"}}, false},
        {"no info", {{"EventKey", "StatusLogError"}}, false},
        {"info not text", {{"EventKey", "StatusLogError"}, {"InfoKey", 1}}, false},
        {"event in another case", {{"EventKey", "statuslogerror"}, {"InfoKey", "i"}}, false},
        {"event stored as itself",
         {{"EventKey", enumValue(Event::systemLog::Error)}, {"InfoKey", "i"}},
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemLogContext::from(c.dict).has_value(), c.rebuilds) << c.what;
    auto rebuilt = SystemLogContext::from(ctx.eventContext());
    // Has to be an ASSERT, since the next lines dereference the optional.
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->event, Event::systemLog::Warning);
    EXPECT_EQ(rebuilt->info, "low disk");
}

TEST(SystemLog, EmittingUsesTheArgumentsName) {
    Emitter e;
    // Argument and context disagree on purpose, Error against Info, which shows where each part
    // comes from: the name follows the argument and the context keeps its own EventKey. Nothing
    // brings the two into line.
    e.emitSystemLogEvent(Event::systemLog::Error, SystemLogContext(Event::systemLog::Info, "x"));
    ASSERT_EQ(e.emitted().size(), 1u);
    EXPECT_EQ(e.emitted()[0].name, "StatusLogError");
    EXPECT_EQ(e.emitted()[0].context["EventKey"], AnyValue("StatusLogInfo"));
}

TEST(SystemLog, ErrorTypes) {
    // The predefined names are reserved, so customName returns no value for them. The check is
    // case-sensitive: "Profile" is accepted below, and so is an empty name.
    for (const char* name : {"profile", "network", "generic"}) {
        EXPECT_EQ(SystemLogErrorType::customName(name), std::nullopt) << name;
        EXPECT_FALSE(SystemLogErrorType::isErrorNameAllowed(name));
    }
    EXPECT_EQ(SystemLogErrorType::customName("Profile")->errorTypeName(), "Profile");
    EXPECT_EQ(SystemLogErrorType::customName("")->errorTypeName(), "");
    EXPECT_EQ(SystemLogErrorType(SystemLogErrorType::PreDefined::network).errorTypeName(), "network");
    // Equal exactly when the names are.
    EXPECT_EQ(*SystemLogErrorType::customName("x"), *SystemLogErrorType::customName("x"));
    // Differs only in the capital letter, which is enough to make the two unequal.
    EXPECT_NE(*SystemLogErrorType::customName("Generic"),
              SystemLogErrorType(SystemLogErrorType::PreDefined::generic));
}

namespace {
// A failure context that records its own reports: reportToSystemMonitor goes out through emit, and
// the override leads that to the recorder. The inherited constructors let the tests build it just
// like the base.
struct ReportingContext : SystemLogEventContext, RecordingEmitter {
    using SystemLogEventContext::SystemLogEventContext;
    void emit(const std::string& name, const ContextDictionary& context) const override {
        RecordingEmitter::emit(name, context);
    }
};
} // namespace

// Follows one error through the accessors, then the dictionary, then the emitted event, so a
// failure shows at which stage a value was lost.
TEST(SystemLog, FailureDescriptionFromAnError) {
    // The user info mixes text with a number and a boxed date, to show what becomes of values that
    // are not text.
    const auto error =
        platform::Error::make("org.velk.player", -42,
                              AnyMap{{"text", "kept"},
                                     {"number", 7},
                                     {"date", AnyValue::box(platform::Date(5))},
                                     {std::string(platform::kLocalizedDescriptionKey), "The stream failed"}});
    const ReportingContext ctx(error, SystemLogErrorType(SystemLogErrorType::PreDefined::generic));
    EXPECT_EQ(ctx.errorCode(), "-42");
    EXPECT_EQ(ctx.domain(), "org.velk.player");
    // No message was passed to the constructor, so it is taken from the error's localized
    // description. The second context below passes one, and that is used instead.
    EXPECT_EQ(ctx.errorMessage(), "The stream failed");
    // Entries that are not text keep their key but have the value replaced by "_": 7 and the date
    // both end up that way, while the description stays in the dictionary.
    EXPECT_EQ(ctx.info(),
              (TextDictionary{{"text", "kept"},
                              {"number", "_"},
                              {"date", "_"},
                              {std::string(platform::kLocalizedDescriptionKey), "The stream failed"}}));
    EXPECT_TRUE(ctx.additionalTags().empty());

    const auto dict = ctx.analyticsContext();
    EXPECT_EQ(dict.size(), 8u);
    EXPECT_EQ(dict["EventFamilyNameKey"], AnyValue("SystemLog"));
    EXPECT_EQ(dict["AdditionalTags"], AnyValue(AnyMap{}));
    EXPECT_EQ(dict["ErrorType"], AnyValue("generic"));
    EXPECT_EQ(dict["Info"].mapPtr()->operator[]("number"), AnyValue("_"));
    EXPECT_EQ(dict["Description"], AnyValue(ctx.description()));

    ctx.reportToSystemMonitor(Event::systemLog::Error);
    ASSERT_EQ(ctx.emitted().size(), 1u);
    EXPECT_EQ(ctx.emitted()[0].name, "StatusLogError");
    // The report carries exactly the dictionary that analyticsContext() returns; the event passed
    // in affects only the name.
    EXPECT_EQ(ctx.emitted()[0].context, dict);

    // A bare error: empty texts and dictionaries, all eight keys still there.
    const ReportingContext bare(platform::Error::make("", 0), *SystemLogErrorType::customName(""), "message",
                                TextDictionary{{"screen", "player"}});
    const auto bareDict = bare.analyticsContext();
    EXPECT_EQ(bareDict.size(), 8u);
    EXPECT_EQ(bareDict["ErrorMessage"], AnyValue("message"));
    EXPECT_EQ(bareDict["Info"], AnyValue(AnyMap{}));
    EXPECT_EQ(bareDict["AdditionalTags"], AnyValue(AnyMap{{"screen", "player"}}));
    // A code of zero is written as "0" and not treated as missing.
    EXPECT_EQ(bareDict["ErrorCode"], AnyValue("0"));
}

namespace {
// Takes a string as its unit, not a single char, so that characters of several bytes can be
// repeated. A count of zero or less gives an empty string.
std::string repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += unit;
    return s;
}
} // namespace

// A label holds at most 40 characters as a reader sees them, not bytes, and the prefix counts
// towards that limit.
TEST(Unstructured, LabelsAreCutAndPrefixed) {
    const std::string fifty = repeat("abcdefghij", 5);
    // These 18 bytes have to be kept or dropped as a whole; cutting inside them would leave a
    // broken character.
    const std::string family =
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // one character
    struct Case {
        std::string label;
        bool prefix;
        std::string expected;
    };
    // With the prefix, 3 + 37 characters make 40. An existing "ue_" is not recognised, so
    // "ue_home" becomes "ue_ue_home". After 40 letters the joined character is dropped entirely;
    // after 39 it is the fortieth and stays, and only "b" goes. The last row keeps 40 accented
    // letters, 120 bytes in all.
    const Case cases[] = {
        {fifty, true, "ue_" + fifty.substr(0, 37)},
        {fifty, false, fifty.substr(0, 40)},
        {"", true, "ue_"},
        {"", false, ""},
        {"ue_home", true, "ue_ue_home"},
        {repeat("a", 40) + family, false, repeat("a", 40)},
        {repeat("a", 39) + family + "b", false, repeat("a", 39) + family},
        {repeat("e\xCC\x81", 41), false, repeat("e\xCC\x81", 40)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnstructuredEventContext(c.label, std::nullopt, c.prefix).label(), c.expected) << c.label;
}

TEST(Unstructured, ParametersAndEmitting) {
    Emitter e;
    e.emitUnstructuredEvent("Shown", std::nullopt);
    ASSERT_EQ(e.emitted().size(), 1u);
    EXPECT_EQ(e.emitted()[0].name, "App.unstructured");
    // Without parameters only family and label remain, and the label is prefixed by default.
    EXPECT_EQ(e.emitted()[0].context,
              (ContextDictionary{{"EventFamilyNameKey", "App"}, {"label", "ue_Shown"}}));

    const std::string name45 = repeat("n", 45);
    // The final false switches the prefix off for the label alone; parameter names still receive
    // it, as the next expectations show.
    const UnstructuredEventContext ctx(
        "Card", std::map<std::string, std::string>{{"label", "not the label"}, {name45, repeat("v", 150)}},
        false);
    const auto dict = ctx.contextInfo();
    // Family, label and two parameters. The prefix turns the parameter "label" into "ue_label",
    // which keeps it from overwriting the real label.
    EXPECT_EQ(dict.size(), 4u);
    EXPECT_EQ(dict["label"], AnyValue("Card"));
    EXPECT_EQ(dict["ue_label"], AnyValue("not the label"));
    // The 45-letter name is cut to 37 so that it fits 40 with its prefix, and the 150-letter value
    // is cut to 100.
    EXPECT_EQ(dict["ue_" + repeat("n", 37)], AnyValue(repeat("v", 100)));
    // Prefixing and cutting happen only when the dictionary is built; parameters() still returns
    // the names as given.
    EXPECT_EQ(ctx.parameters().at("label"), "not the label");
    EXPECT_EQ(ctx.eventFamily(), Event::family::app);
}
