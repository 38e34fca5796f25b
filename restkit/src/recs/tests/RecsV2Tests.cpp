// The shared context and vocabularies, and the version 2 request and answer.
#include "restkit/src/recs/V2/RecommendationModule.hpp"
#include "restkit/src/recs/V2/RecsModuleURI.hpp"

#include <gtest/gtest.h>

#include "platform/json/JsonError.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/recs/RecsVocabulary.hpp"
#include "restkit/src/recs/tests/RecsTestSupport.hpp"

namespace {

using recstest::AnswerCase;
using recstest::expectBody;
using recstest::RidCase;
using recstest::TestRecsContext;
using restkit::Recommendation;
using restkit::RecommendationModule;
using restkit::RecsContentSource;
using restkit::RecsContentType;
using restkit::RecsModuleContext;
using restkit::RecsModuleURI;
using restkit::URLQueryItem;

// ---- vocabularies

TEST(RecsVocabulary, RawValuesInOrderAndExactMatchOnly) {
    // Collected through `allCases`, so adding, removing or moving an enumerator makes the
    // comparisons below fail.
    std::vector<std::string> sources, types;
    for (auto s : platform::allCases<RecsContentSource>())
        sources.emplace_back(platform::rawValue(s));
    for (auto t : platform::allCases<RecsContentType>())
        types.emplace_back(platform::rawValue(t));
    EXPECT_EQ(sources, (std::vector<std::string>{"tovix", "coremedia"}));
    EXPECT_EQ(types, (std::vector<std::string>{"audio", "audioepisode", "audiosegment", "program", "recipe",
                                               "video", "videoepisode", "videosegment", "article", "channel",
                                               "show", "category"}));
    // Goes from text to enumerator and back; two enumerators sharing one text, or a text that no
    // longer reads, would break the round trip.
    for (const auto& text : sources)
        EXPECT_EQ(platform::rawValue(*platform::fromRawValue<RecsContentSource>(text)), text);
    for (const auto& text : types)
        EXPECT_EQ(platform::rawValue(*platform::fromRawValue<RecsContentType>(text)), text);
    // Reading neither folds case nor trims spaces, so a near match gives nothing and not the
    // closest value.
    EXPECT_FALSE(platform::fromRawValue<RecsContentSource>("Tovix"));
    EXPECT_FALSE(platform::fromRawValue<RecsContentSource>(" tovix"));
    EXPECT_FALSE(platform::fromRawValue<RecsContentType>("VIDEO"));
    EXPECT_FALSE(platform::fromRawValue<RecsContentType>(""));
}

// ---- module contexts

struct ContextCase {
    const char* name;
    // Built when the suite is instantiated, through the same named creators that callers use.
    RecsModuleContext context;
    std::string uri;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing row would be printed as raw bytes.
void PrintTo(const ContextCase& c, std::ostream* os) {
    *os << c.name;
}

// Adds nothing of its own: it gives the suite its name and fixes the type of its parameter.
class RecContextURI : public testing::TestWithParam<ContextCase> {};

TEST_P(RecContextURI, JoinsSourceTypeAndId) {
    EXPECT_EQ(GetParam().context.recContextURI(), GetParam().uri);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecContextURI,
    testing::Values(
        ContextCase{"Show", RecsModuleContext::withShowId("12345"), "tovix://program/12345"},
        ContextCase{"ArticleIsAudio", RecsModuleContext::withArticleId("77"), "coremedia://audio/77"},
        ContextCase{"CoreMediaProgram", RecsModuleContext::withCoreMediaProgramId("12345"),
                    "coremedia://program/12345"},
        ContextCase{"AudioEpisode", RecsModuleContext::withAudioEpisodeId("e1"),
                    "coremedia://audioepisode/e1"},
        ContextCase{"AudioSegment", RecsModuleContext::withAudioSegmentId("s1"),
                    "coremedia://audiosegment/s1"},
        ContextCase{"Explicit",
                    RecsModuleContext(RecsContentSource::tovix, RecsContentType::category, "news"),
                    "tovix://category/news"},
        ContextCase{"EmptyIdEndsInSlash", RecsModuleContext::withShowId(""), "tovix://program/"},
        ContextCase{"IdUnescaped", RecsModuleContext::withShowId("a b/c?d"), "tovix://program/a b/c?d"}),
    recstest::CaseName{});

// ---- the version 2 endpoint

struct BodyCase {
    // Apart from the name and the expected body, the fields follow the order of the endpoint's
    // constructor arguments, without the module id and the method, which the test supplies itself.
    const char* name;
    // Absent and empty differ: no value leaves `userid` out, while an empty text is written as
    // `"userid":""`.
    std::optional<std::string> userId;
    std::optional<std::string> accountId;
    std::optional<std::string> subprofileId;
    std::int64_t limit;
    // An empty list is treated as absent, unlike an empty user id; with both lists empty the whole
    // `contentfilter` member is left out.
    std::vector<RecsModuleContext> exclude;
    std::vector<RecsModuleContext> include;
    std::optional<RecsModuleContext> moduleContext;
    std::string body;
};
void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

class RecsModuleURIBody : public testing::TestWithParam<BodyCase> {};

// Runs each row through the endpoint and compares the text it writes, which fixes member order as
// well as content.
TEST_P(RecsModuleURIBody, WritesTheMembersThatArePresent) {
    const auto& c = GetParam();
    RecsModuleURI uri("m1", c.userId, c.accountId, c.subprofileId, c.limit, "POST", c.exclude, c.include,
                      c.moduleContext);
    expectBody(uri.postData(), c.body);
    // Tells a body that was written from one that failed, a difference that an empty `postData()`
    // alone would not explain.
    EXPECT_FALSE(uri.postDataUnwritable());
    // Built anew on every read.
    EXPECT_EQ(uri.postData(), uri.postData());
}

// Limits pass through unchanged, zero and negative ones too, and a context listed twice is written
// twice. When both filters are present, `excludes` comes before `includes`. In the last row the
// quote and the backslash are escaped while the accented letter goes out as it is, so the user id
// `q"\é` becomes `q\"\\é` between its quotes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecsModuleURIBody,
    testing::Values(
        BodyCase{"LimitAndUser", "u1", {}, {}, 10, {}, {}, {}, R"({"limit":10,"userid":"u1"})"},
        BodyCase{"OnlyLimit", {}, {}, {}, 3, {}, {}, {}, R"({"limit":3})"},
        BodyCase{"ZeroLimitUnchanged", {}, {}, {}, 0, {}, {}, {}, R"({"limit":0})"},
        BodyCase{"NegativeLimitUnchanged", {}, {}, {}, -4, {}, {}, {}, R"({"limit":-4})"},
        BodyCase{"EmptyUserIdWritten", "", {}, {}, 1, {}, {}, {}, R"({"limit":1,"userid":""})"},
        BodyCase{"ExcludesOnly",
                 {},
                 {},
                 {},
                 5,
                 {RecsModuleContext::withShowId("9")},
                 {},
                 {},
                 R"({"limit":5,"contentfilter":{"excludes":["tovix://program/9"]}})"},
        BodyCase{"IncludesOnly",
                 {},
                 {},
                 {},
                 5,
                 {},
                 {RecsModuleContext::withArticleId("1"), RecsModuleContext::withArticleId("1")},
                 {},
                 R"({"limit":5,"contentfilter":{"includes":["coremedia://audio/1","coremedia://audio/1"]}})"},
        BodyCase{
            "Everything",
            "u",
            "a",
            "s",
            2,
            {RecsModuleContext::withShowId("x"), RecsModuleContext::withShowId("y")},
            {RecsModuleContext::withAudioEpisodeId("z")},
            RecsModuleContext::withCoreMediaProgramId("12345"),
            R"({"limit":2,"userid":"u","accountid":"a","subprofileid":"s","context":"coremedia://program/12345",)"
            R"("contentfilter":{"excludes":["tovix://program/x","tovix://program/y"],)"
            R"("includes":["coremedia://audioepisode/z"]}})"},
        BodyCase{"TextsEscaped",
                 "q\"\\\u00e9",
                 {},
                 {},
                 1,
                 {},
                 {},
                 {},
                 "{\"limit\":1,\"userid\":\"q\\\"\\\\\u00e9\"}"}),
    recstest::CaseName{});

TEST(RecsModuleURI, PathMethodAndNoQueryOfItsOwn) {
    // Uses `PUT` so that a method fixed inside the endpoint would be noticed.
    RecsModuleURI uri("m1", {}, {}, {}, 10, "PUT", {}, {}, {});
    EXPECT_EQ(uri.path(), "api/v2/recommendations/m1");
    EXPECT_EQ(uri.httpMethod(), "PUT");
    // The key is not the endpoint's business: the context adds it when the request is built.
    EXPECT_TRUE(uri.queryItems().empty());
    EXPECT_EQ(uri.moduleId, "m1");
    // The module id goes into the path unchanged; the builder encodes it.
    EXPECT_EQ(RecsModuleURI("a/b c", {}, {}, {}, 1, "POST", {}, {}, {}).path(),
              "api/v2/recommendations/a/b c");
}

TEST(RecsModuleURI, TextThatCannotBeWrittenGivesNoBody) {
    // The bytes FF and FE never occur in UTF-8, so this user id cannot be written as JSON text.
    RecsModuleURI uri("m1", std::string("\xff\xfe"), {}, {}, 1, "POST", {}, {}, {});
    EXPECT_FALSE(uri.postData());
    // This flag lets the resource tell a failed body from an endpoint that has none to send.
    EXPECT_TRUE(uri.postDataUnwritable());
    TestRecsContext context("http://h.test");
    // Creation gives nothing, so a request without its body is never sent.
    EXPECT_FALSE(restkit::Resource<RecommendationModule>::create(uri, context));
}

// ---- the context's request building

TEST(RecsContext, AddsTheKeyAsTheLastQueryItem) {
    // The base URL has a path of its own, which must stay in front of the endpoint's path.
    TestRecsContext context("http://h.test/recs");
    context.headers = {{"X-Own", "ctx"}};
    auto plain = context.generateURLRequest("api/v2/recommendations/m1", {}, {}, std::string("POST"),
                                            std::nullopt, std::nullopt);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->urlString(), "http://h.test/recs/api/v2/recommendations/m1?apikey=" + context.key);
    // 30 is what the request gets when neither the call nor the context names a timeout.
    EXPECT_EQ(plain->timeoutInterval, 30);
    EXPECT_EQ(plain->httpMethod, "POST");
    // The context's own headers are not merged in here: only those handed over are used.
    EXPECT_TRUE(plain->allHTTPHeaderFields.empty());

    // The caller passes an item that is itself named `apikey`, plus a timeout and a header of its
    // own.
    auto given = context.generateURLRequest("p", {{"a", "1"}, {"apikey", "other"}}, {{"H", "v"}},
                                            std::nullopt, 4.0, std::nullopt);
    ASSERT_TRUE(given);
    // The caller's item is neither replaced nor merged; the context's key is appended after it, so
    // the name occurs twice and the real key is last.
    EXPECT_EQ(given->url->query(), "a=1&apikey=other&apikey=" + context.key);
    // Stored as `H` and read as `h`: header names are looked up without regard to case.
    EXPECT_EQ(given->value("h"), "v");
    EXPECT_EQ(given->timeoutInterval, 4);
}

TEST(RecsContext, KeepsTheBaseQueryAndEncodesTheKey) {
    // The key holds characters that mean something in a query, to show how they are encoded.
    TestRecsContext context("http://h.test/recs?region=nsw", "k&y =1");
    auto request = context.generateURLRequest("m", {}, {}, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(request);
    // The base's own query comes first. In the key, `&` becomes `%26`, as it would otherwise end
    // the item early, and the space becomes `%20`, while `=` may stand as it is inside a value.
    EXPECT_EQ(request->url->query(), "region=nsw&apikey=k%26y%20=1");
}

// Unlike the direct calls above, going through a resource does bring in the context's headers and
// timeout.
TEST(RecsContext, ThroughAResourceEveryRequestCarriesHeadersTimeoutAndKey) {
    TestRecsContext context("http://h.test");
    context.headers = {{"user-agent", "velk"}};
    context.timeout = 2;
    RecsModuleURI uri("m1", "u1", {}, {}, 10, "POST", {}, {}, {});
    auto resource = restkit::Resource<RecommendationModule>::create(uri, context);
    ASSERT_TRUE(resource);
    // The cast reaches the transport that holds the finished request, so it can be examined
    // without sending anything; it gives null for another kind of service, hence the assertion.
    auto transport = std::dynamic_pointer_cast<restkit::NetworkServiceble>(resource->loader()->service());
    ASSERT_TRUE(transport);
    const auto& request = transport->urlRequest;
    EXPECT_EQ(request.urlString(), "http://h.test/api/v2/recommendations/m1?apikey=" + context.key);
    EXPECT_EQ(request.value("User-Agent"), "velk");
    EXPECT_EQ(request.timeoutInterval, 2);
    EXPECT_EQ(request.httpMethod, "POST");
    // The body is already written when the resource is created, before any load starts.
    EXPECT_EQ(request.httpBody->toString(), R"({"limit":10,"userid":"u1"})");

    // The key is read afresh for every request built.
    context.key = "a-new-key";
    // The same endpoint serves again because it holds no key; the new one is picked up from the
    // context.
    auto next = restkit::Resource<RecommendationModule>::create(uri, context);
    auto nextTransport = std::dynamic_pointer_cast<restkit::NetworkServiceble>(next->loader()->service());
    EXPECT_EQ(nextTransport->urlRequest.url->query(), "apikey=a-new-key");
}

// ---- rids

class RecommendationRid : public testing::TestWithParam<RidCase> {};

// The rid is read by URI rules: the scheme names the source, the host the type, and the first path
// segment that is not empty the id.
TEST_P(RecommendationRid, IsTakenApartAsAURI) {
    recstest::expectRidParts<Recommendation>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecommendationRid,
    testing::Values(
        RidCase{"Full", "coremedia://audioepisode/555", RecsContentSource::coremedia,
                RecsContentType::audioepisode, "555"},
        RidCase{"EmptySegmentsSkipped", "tovix://video//9/x", RecsContentSource::tovix,
                RecsContentType::video, "9"},
        RidCase{"NoPath", "tovix://video", RecsContentSource::tovix, RecsContentType::video, std::nullopt},
        RidCase{"OnlySlash", "tovix://video/", RecsContentSource::tovix, RecsContentType::video,
                std::nullopt},
        RidCase{"VersionThreeForm", "tovix:video:1", RecsContentSource::tovix, std::nullopt, "video:1"},
        RidCase{"UnknownSource", "other://show/4", std::nullopt, RecsContentType::show, "4"},
        RidCase{"UnknownType", "tovix://clip/4", RecsContentSource::tovix, std::nullopt, "4"},
        RidCase{"CaseMatters", "Tovix://Video/4", std::nullopt, std::nullopt, "4"},
        RidCase{"NoScheme", "//video/4", std::nullopt, RecsContentType::video, "4"},
        RidCase{"PlainText", "abc", std::nullopt, std::nullopt, "abc"},
        RidCase{"DoesNotParse", "tovix://video/a b", std::nullopt, std::nullopt, std::nullopt},
        RidCase{"Empty", "", std::nullopt, std::nullopt, std::nullopt}),
    recstest::CaseName{});

// ---- answers

class RecommendationModuleAnswer : public testing::TestWithParam<AnswerCase> {};

// Holds the same recommendation twice on purpose, for the test on duplicates at the end.
const std::string kGood =
    R"({"moduleid":"m1","variantid":"v","label":"For you","recommendations":[)"
    R"({"rid":"tovix://program/1","recipeid":"r1"},{"rid":"tovix://program/1","recipeid":"r1"}]})";

// One unreadable member anywhere fails the whole answer; no shortened module is returned.
TEST_P(RecommendationModuleAnswer, ReadsWholeOrNotAtAll) {
    auto read = platform::json::decode<RecommendationModule>(std::string_view(GetParam().json));
    EXPECT_EQ(read.isSuccess(), GetParam().reads) << GetParam().json;
    if (read.isFailure()) {
        // The kind of error matters too: a failure for a reason other than decoding would not
        // pass.
        EXPECT_NE(read.error().as<platform::json::DecodingError>(), nullptr);
    }
}

// Unknown members are ignored, both in the module and inside a recommendation. The four module
// members are required, and null or a value of another type counts as a failure. An empty list is
// a valid answer, but a single bad element, even after a good one, makes the read fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecommendationModuleAnswer,
    testing::Values(
        AnswerCase{"Good", kGood, true},
        AnswerCase{
            "ExtraMembersIgnored",
            R"({"foo":1,"moduleid":"m","variantid":"v","label":"l","recommendations":[{"rid":"r","recipeid":"p","x":[]}]})",
            true},
        AnswerCase{"EmptyList", R"({"moduleid":"m","variantid":"v","label":"l","recommendations":[]})", true},
        AnswerCase{
            "SecondLacksRecipe",
            R"({"moduleid":"m","variantid":"v","label":"l","recommendations":[{"rid":"a","recipeid":"p"},{"rid":"b"}]})",
            false},
        AnswerCase{
            "RidNotAString",
            R"({"moduleid":"m","variantid":"v","label":"l","recommendations":[{"rid":1,"recipeid":"p"}]})",
            false},
        AnswerCase{"ElementNull", R"({"moduleid":"m","variantid":"v","label":"l","recommendations":[null]})",
                   false},
        AnswerCase{"NoLabel", R"({"moduleid":"m","variantid":"v","recommendations":[]})", false},
        AnswerCase{"LabelNull", R"({"moduleid":"m","variantid":"v","label":null,"recommendations":[]})",
                   false},
        AnswerCase{"VariantNumber", R"({"moduleid":"m","variantid":2,"label":"l","recommendations":[]})",
                   false},
        AnswerCase{"RecommendationsNotAnArray",
                   R"({"moduleid":"m","variantid":"v","label":"l","recommendations":{}})", false},
        AnswerCase{"NoRecommendations", R"({"moduleid":"m","variantid":"v","label":"l"})", false},
        AnswerCase{"TopLevelArray", "[]", false}),
    recstest::CaseName{});

TEST(RecommendationModule, KeepsOrderAndDuplicates) {
    auto read = platform::json::decode<RecommendationModule>(std::string_view(kGood));
    ASSERT_TRUE(read.isSuccess());
    // Equality covers the whole module, so a reader that dropped the repeated entry would give a
    // list of one and fail here.
    const RecommendationModule expected(
        "m1", "v", "For you",
        {Recommendation("tovix://program/1", "r1"), Recommendation("tovix://program/1", "r1")});
    EXPECT_EQ(read.value(), expected);
}

} // namespace
