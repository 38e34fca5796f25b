/*
 * Pins down how context dictionaries store, compare and serialise their values, and which entries
 * the common event parameters and the consent contribute. A recurring theme is that an enumeration
 * value and its raw text are different things: they read back through different functions, compare
 * unequal, and only the text has a JSON form. The later tests cover the content descriptors, whose
 * equality partly rests on combined hashes. The tests share no state; ScreenContext and referrer
 * are small local helpers that supply defaults, so that each test sets only the fields it is
 * about.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analytics/src/Core/AnalyticEventContext.hpp"
#include "analytics/src/Core/ContentSource.hpp"
#include "analytics/src/Core/ContentType.hpp"
#include "analytics/src/Core/HashCombining.hpp"
#include "analytics/src/Core/LinkReferrer.hpp"
#include "analytics/src/Core/UserConsent.hpp"
#include "analytics/src/Core/ValueHelpers.hpp"

using namespace analytics;
using platform::AnyValue;

TEST(ContextReads, ValuesReadByTheirOwnType) {
    // One entry for each kind of stored value, so that every reader below meets both its own type
    // and a foreign one.
    const ContextDictionary ctx{{"source", enumValue(ContentSource::tovix)},
                                {"sourceText", "tovix"},
                                {"flag", true},
                                {"count", 3},
                                {"ratio", 0.5},
                                {"EventFamilyNameKey", "Media"}};
    // An enumeration stored as itself reads back; its raw text does not.
    EXPECT_EQ(contextValue<ContentSource>(ctx, "source"), ContentSource::tovix);
    EXPECT_EQ(contextValue<ContentSource>(ctx, "sourceText"), std::nullopt);
    EXPECT_EQ(contextString(ctx, "source"), std::nullopt);
    EXPECT_EQ(contextString(ctx, "sourceText"), "tovix");
    // Another enumeration type with the same underlying value reads as absent.
    EXPECT_EQ(contextValue<MediaType>(ctx, "source"), std::nullopt);
    EXPECT_EQ(contextBool(ctx, "flag"), true);
    // A number does not pass for a flag, not even a non-zero one.
    EXPECT_EQ(contextBool(ctx, "count"), std::nullopt);
    EXPECT_EQ(contextInt(ctx, "count"), 3);
    // Integers and fractions convert one way only: 0.5 is not cut to an integer, while the integer
    // 3 is readable as the number 3.0.
    EXPECT_EQ(contextInt(ctx, "ratio"), std::nullopt);
    EXPECT_EQ(contextNumber(ctx, "count"), 3.0);
    EXPECT_EQ(contextString(ctx, "missing"), std::nullopt);
    EXPECT_EQ(contextFamily(ctx), Event::family::media);
    // The family must be stored as its exact raw text. The wrong case gives nothing, and so does
    // the enumeration value itself, unlike "source" above, which is read as an enumeration.
    EXPECT_EQ(contextFamily(ContextDictionary{{"EventFamilyNameKey", "media"}}), std::nullopt);
    EXPECT_EQ(contextFamily(ContextDictionary{{"EventFamilyNameKey", enumValue(Event::family::media)}}),
              std::nullopt);
}

TEST(ContextReads, EqualityIsSameKeysEqualValuesOrderAside) {
    const ContextDictionary a{{"a", 1}, {"b", enumValue(ContentSource::app)}};
    const ContextDictionary b{{"b", enumValue(ContentSource::app)}, {"a", 1}};
    EXPECT_EQ(a, b);
    // The entry "b" holds the raw text here and the enumeration value in `a`, which is enough to
    // make the two differ.
    EXPECT_NE(a, (ContextDictionary{{"a", 1}, {"b", "app"}}));
    // An extra key counts even though its value is zero.
    EXPECT_NE(a, (ContextDictionary{{"a", 1}, {"b", enumValue(ContentSource::app)}, {"c", 0}}));
}

TEST(ContextHelpers, JsonStringAndTraceID) {
    // An empty dictionary has a JSON form, so an absent result is kept for values that cannot be
    // written.
    EXPECT_EQ(jsonString({}), "{}");
    EXPECT_EQ(jsonString(
                  ContextDictionary{{"a", 1}, {"b", "x"}, {"c", AnyValue(platform::AnyList{true, nullptr})}}),
              R"({"a":1,"b":"x","c":[true,null]})");
    EXPECT_EQ(jsonString(ContextDictionary{{"nested", ContextDictionary{{"k", 2.5}}}}),
              R"({"nested":{"k":2.5}})");
    // No JSON form: an enumeration value, a non-finite number, bytes that are not UTF-8.
    EXPECT_EQ(jsonString(ContextDictionary{{"e", enumValue(ContentSource::app)}}), std::nullopt);
    EXPECT_EQ(jsonString(ContextDictionary{{"n", std::nan("")}}), std::nullopt);
    EXPECT_EQ(jsonString(ContextDictionary{{"t", std::string("\xff\xfe")}}), std::nullopt);

    // The three cases of the trace ID: an absent one leaves the existing entry alone, a given one
    // replaces it, and into an empty context it is simply added.
    const ContextDictionary ctx{{"TraceID", "old"}, {"x", 1}};
    EXPECT_EQ(withTraceID(ctx, std::nullopt), ctx);
    EXPECT_EQ(withTraceID(ctx, "new"), (ContextDictionary{{"TraceID", "new"}, {"x", 1}}));
    EXPECT_EQ(withTraceID({}, "t"), (ContextDictionary{{"TraceID", "t"}}));
}

namespace {
// A configurable context whose fields are returned unchanged by the overrides. Only the URI has a
// value from the start; the optional fields begin absent, so a test sees just the entries of the
// fields it fills. eventContext returns the common parameters alone, which keeps entries of a
// concrete event out of the comparisons.
struct ScreenContext : EventContextCommonParametersProtocol {
    std::string uriValue = "app://screen/home";
    std::optional<std::string> content, program, series, episode, environment;
    std::optional<ContentSourceType> source;
    std::optional<ContentType> type;
    std::optional<UserConsent> consent;

    Event::family eventFamily() const override { return Event::family::screen; }
    ContextDictionary eventContext() const override { return commonEventContextParameters(); }
    std::string uri() const override { return uriValue; }
    std::optional<std::string> contentID() const override { return content; }
    std::optional<std::string> programId() const override { return program; }
    std::optional<std::string> seriesName() const override { return series; }
    std::optional<std::string> episodeId() const override { return episode; }
    std::optional<std::string> appEnvironment() const override { return environment; }
    std::optional<ContentSourceType> contentSource() const override { return source; }
    std::optional<ContentType> contentType() const override { return type; }
    std::optional<UserConsent> userConsent() const override { return consent; }
};
} // namespace

TEST(CommonParameters, OnlyUriGivesUriAndGuestConsent) {
    ScreenContext c;
    // The whole dictionary is compared, so this also proves that absent fields leave no entries
    // behind. The consent status is the exception: without a consent it is still written, as
    // guest.
    EXPECT_EQ(c.contextInfo(), (ContextDictionary{{"URI", "app://screen/home"},
                                                  {"consented", enumValue(ConsentStatus::guest)}}));
}

TEST(CommonParameters, EntriesAndTheirFallbacks) {
    ScreenContext c;
    c.program = "P1";
    c.series = "Series";
    c.episode = "E1";
    c.environment = "prod";
    auto ctx = c.commonEventContextParameters();
    // No content ID is set yet, so "Id" falls back to the program's ID, and "P1" appears under
    // both keys.
    EXPECT_EQ(ctx["Id"], AnyValue("P1"));
    EXPECT_EQ(ctx["ProgramID"], AnyValue("P1"));
    EXPECT_EQ(ctx["showName"], AnyValue("Series"));
    EXPECT_EQ(ctx["MediaId"], AnyValue("E1"));
    EXPECT_EQ(ctx["Environment"], AnyValue("prod"));
    EXPECT_FALSE(ctx.contains("SeriesID"));
    EXPECT_FALSE(ctx.contains("CanonicalUrl"));

    // Once a content ID exists it takes over "Id", while "ProgramID" keeps the program's own
    // value.
    c.content = "C1";
    EXPECT_EQ(c.commonEventContextParameters()["Id"], AnyValue("C1"));
    EXPECT_EQ(c.commonEventContextParameters()["ProgramID"], AnyValue("P1"));
}

TEST(CommonParameters, SourceAndType) {
    ScreenContext c;
    c.source = ContentSourceType::custom("mine");
    c.type = ContentType::custom("thing");
    auto ctx = c.commonEventContextParameters();
    // A custom source has no enumeration value to store, so "MediaSource" is left out, whereas a
    // custom type still travels as its text.
    EXPECT_FALSE(ctx.contains("MediaSource"));
    EXPECT_EQ(ctx["ContentType"], AnyValue("thing"));

    c.source = ContentSourceType::predefined(ContentSource::zinnet);
    c.type = ContentType::predefined(PredefinedContentType::videoEpisode);
    ctx = c.commonEventContextParameters();
    // The two descriptors are stored differently: the predefined source as an enumeration value,
    // which a text read does not find, and the predefined type as its raw text.
    EXPECT_EQ(contextValue<ContentSource>(ctx, "MediaSource"), ContentSource::zinnet);
    EXPECT_EQ(contextString(ctx, "MediaSource"), std::nullopt);
    EXPECT_EQ(ctx["ContentType"], AnyValue("videoepisode"));
}

TEST(CommonParameters, ConsentEntriesWinOverContextEntries) {
    // The operator is neither the main user nor an adult, so its type must come out as "kid". The
    // main profile has no year and no name, but only the current operator's details are sent; the
    // list contributes just its size.
    const SubProfileUser kid("sp2", false, true, SubProfileUser::YearOfBirth::available(2015), "Kiddo");
    const SubProfileUser main("sp1", true, false, SubProfileUser::YearOfBirth::unavailable(), std::nullopt);
    const UserDetails details("uid-1", UserDetails::AccountType::standard, kid, {main, kid}, "A@B.c");
    EXPECT_EQ(details.hashedEmail, SHA256hash("A@B.c"));

    ScreenContext c;
    c.consent = UserConsent::allowTracking(details);
    auto ctx = c.commonEventContextParameters();
    EXPECT_EQ(contextValue<ConsentStatus>(ctx, "consented"), ConsentStatus::authenticated);
    EXPECT_EQ(ctx["accountId"], AnyValue("uid-1"));
    EXPECT_EQ(contextValue<UserDetails::AccountType>(ctx, "accountType"), UserDetails::AccountType::standard);
    EXPECT_EQ(ctx["hasSubprofile"], AnyValue(true));
    // The count covers the complete list, the current operator and the main profile included.
    EXPECT_EQ(ctx["subProfileTotalCount"], AnyValue(2));
    EXPECT_EQ(ctx["subProfileType"], AnyValue("kid"));
    EXPECT_EQ(ctx["subProfileId"], AnyValue("sp2"));
    EXPECT_EQ(ctx["subProfileDisplayName"], AnyValue("Kiddo"));
    EXPECT_EQ(ctx["subProfileYOB"], AnyValue(2015));

    // A context entry under a consent key loses to the consent's.
    EXPECT_EQ(UserConsent::addUserContext(UserConsent::disableTracking(), {{"consented", "x"}, {"k", 1}}),
              (ContextDictionary{{"consented", enumValue(ConsentStatus::authenticatedNoConsent)}, {"k", 1}}));

    // An empty profile list is legitimate as long as there is no current operator. "hasSubprofile"
    // is then false and the other profile entries are missing.
    const UserDetails noOperator("uid-2", UserDetails::AccountType::kid, std::nullopt, {}, std::nullopt);
    EXPECT_EQ(noOperator.hashedEmail, std::nullopt);
    auto bare = UserConsent::allowTracking(noOperator).addUserContext({});
    EXPECT_EQ(bare["hasSubprofile"], AnyValue(false));
    EXPECT_FALSE(bare.contains("subProfileId"));
    const SubProfileUser unknownYear("sp3", true, false, SubProfileUser::YearOfBirth::unavailable(),
                                     std::nullopt);
    // Here an operator meets an empty list. The constructor reports this as a breach of contract
    // but still builds the details, so the entries can be checked: a count of 0, the year as -1
    // and no display name.
    auto mainCtx = UserConsent::allowTracking(
                       UserDetails("u", UserDetails::AccountType::standard, unknownYear, {}, std::nullopt))
                       .addUserContext({});
    EXPECT_EQ(mainCtx["subProfileType"], AnyValue("main profile"));
    EXPECT_EQ(mainCtx["subProfileYOB"], AnyValue(-1));
    EXPECT_EQ(mainCtx["subProfileTotalCount"], AnyValue(0));
    EXPECT_FALSE(mainCtx.contains("subProfileDisplayName"));
}

TEST(ContentDescriptors, SourceTypeTextsAndEquality) {
    const auto custom = ContentSourceType::custom("tovix");
    const auto predefined = ContentSourceType::predefined(ContentSource::tovix);
    EXPECT_EQ(custom.asString(), "tovix");
    EXPECT_EQ(predefined.asString(), "tovix");
    // Equal texts do not make equal sources: how the source was made is part of its identity.
    EXPECT_NE(custom, predefined);
    EXPECT_EQ(ContentSourceType::custom("").asString(), "");
    // The hash key uses the case's own name behind a prefix, "predefined_onAir", while the text
    // sent is the raw value "onair". The prefix keeps a custom source of the same name apart.
    EXPECT_EQ(ContentSourceType::predefined(ContentSource::onAir).hashKey(), "predefined_onAir");
    EXPECT_EQ(ContentSourceType::predefined(ContentSource::onAir).asString(), "onair");
    EXPECT_EQ(ContentSourceType::custom("onAir").hashKey(), "custom_onAir");
    EXPECT_EQ(ContentSourceType::predefined(ContentSource::mobAPI),
              ContentSourceType::predefined(ContentSource::mobAPI));
    EXPECT_EQ(ContentType::predefined(PredefinedContentType::pushNotification).value(), "pushnotification");
    EXPECT_EQ(ContentType::custom("x y").value(), "x y");
}

TEST(ContentDescriptors, CombineHashes) {
    // The constant exceeds the largest signed 64-bit value, so it is written unsigned and then
    // cast, which wraps it to a negative number.
    constexpr std::int64_t golden = static_cast<std::int64_t>(0x9E3779B97F4A7C15ULL);
    EXPECT_EQ(combineHashes({}), 0);
    // The accumulator starts at 0, so its shifts add nothing and the first step gives 0 ^ (value +
    // golden). That is golden for 0 and golden + 1 for 1, while an empty list never leaves 0.
    EXPECT_EQ(combineHashes({0}), golden);
    EXPECT_EQ(combineHashes({1}), golden + 1);
    EXPECT_NE(combineHashes({1, 2}), combineHashes({2, 1}));
    // The right shift is logical: a negative accumulator brings no sign bits.
    const std::int64_t lhs = -1;
    // With all bits set, the shift right by 2 must give 0x3FFFFFFFFFFFFFFF; an arithmetic shift
    // would leave all bits set and change the sum. The expected value is therefore worked out in
    // unsigned arithmetic.
    const auto expected = static_cast<std::int64_t>(
        0xFFFFFFFFFFFFFFFFULL ^
        (5 + 0x9E3779B97F4A7C15ULL + (0xFFFFFFFFFFFFFFFFULL << 6) + (0xFFFFFFFFFFFFFFFFULL >> 2)));
    EXPECT_EQ(combineHashValues(lhs, 5), expected);
}

namespace {
LinkReferrer referrer(std::optional<std::string> moduleId, std::optional<std::string> modulecontext,
                      std::optional<std::string> recipe = std::nullopt,
                      std::optional<std::string> path = std::nullopt,
                      std::optional<std::string> variant = std::nullopt) {
    // Mind the order: the constructor takes the variant before the list position and the path
    // last, while this helper takes the path before the variant. All are optional texts, so a swap
    // would still compile.
    return LinkReferrer(MediaType::Video, "c1", ContentSource::tovix, 3, "Rail", moduleId, modulecontext,
                        recipe, variant, 1, path);
}
} // namespace

TEST(ContentDescriptors, LinkReferrerEqualityFollowsHashes) {
    EXPECT_EQ(referrer("m", std::nullopt), referrer("m", std::nullopt));
    // Absent fields add nothing: the text's field is not recorded.
    EXPECT_EQ(referrer("t", std::nullopt), referrer(std::nullopt, "t"));
    // Recipe, path and variant each take part in equality, checked by changing one at a time.
    EXPECT_NE(referrer("m", std::nullopt, "r1"), referrer("m", std::nullopt, "r2"));
    EXPECT_NE(referrer("m", std::nullopt, std::nullopt, "p1"),
              referrer("m", std::nullopt, std::nullopt, "p2"));
    EXPECT_NE(referrer("m", std::nullopt, std::nullopt, std::nullopt, "v"), referrer("m", std::nullopt));
    // The same constructor accepts a module type or a media type, and the kind stays readable
    // through contentType().
    const LinkReferrer module(ModuleType::Screen, "c1", ContentSource::tovix, 3, "Rail", std::nullopt,
                              std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt);
    const LinkReferrer media(MediaType::Article, "c1", ContentSource::tovix, 3, "Rail", std::nullopt,
                             std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt);
    EXPECT_NE(module, media);
    EXPECT_EQ(module.contentType().asModuleType(), ModuleType::Screen);
    // Every optional field gets a distinct text, so a mix-up of path and recipe would show in the
    // accessors.
    const auto r = referrer("m", "ctx", "rec", "path", "var");
    EXPECT_EQ(r.modulePath(), "path");
    EXPECT_EQ(r.recipeid(), "rec");
    EXPECT_EQ(r.listPosition(), 1);

    // As context values they compare by the same rule.
    EXPECT_EQ(AnyValue::box(referrer("t", std::nullopt)), AnyValue::box(referrer(std::nullopt, "t")));
}

TEST(ContentDescriptors, RenderContextEquality) {
    const RenderContext a(ContentSource::tovix, MediaType::Video, "id", "gen");
    EXPECT_EQ(a, RenderContext(ContentSource::tovix, MediaType::Video, "id", "gen"));
    // Each inequality changes a single argument, so a field dropped from the comparison would fail
    // its own line.
    EXPECT_NE(a, RenderContext(ContentSource::tovix, MediaType::Video, "id", "other"));
    EXPECT_NE(a, RenderContext(ContentSource::app, MediaType::Video, "id", "gen"));
    EXPECT_NE(a, RenderContext(ContentSource::tovix, MediaType::Audio, "id", "gen"));
}
