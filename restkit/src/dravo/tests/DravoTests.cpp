// The audience-segment request, context and answer; the load against a real HTTP server on 127.0.0.1.
#include "restkit/src/dravo/DRAVOSegmentsModel.hpp"
#include "restkit/src/dravo/DRAVOSegmentsURI.hpp"

#include <gtest/gtest.h>

#include "platform/json/Encoder.hpp"
#include "restkit/src/Core/NetworkActivityCounter.hpp"
#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/Core/tests/RestKitTestSupport.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

namespace {

using restkit::DRAVOActiveAudiences;
using restkit::DRAVOActiveBadges;
using restkit::DRAVOSegmentsModel;
using restkit::DRAVOSegmentsURI;
using restkit::Resource;
using testing::ScriptedResponse;

class TestSegmentsContext : public restkit::DRAVOSegmentsContext {
public:
    explicit TestSegmentsContext(std::string base) : base_(restkittest::url(base)) {}
    restkit::URL baseURL() const override { return base_; }
    std::string gigyaAPIKey() const override { return apiKey; }
    std::string gigyaJWTToken() const override { return token; }

    std::string apiKey = "3_test-identity-key";
    std::string token = "eyJhbGciOiJSUzI1NiJ9.eyJzdWIiOiJ0In0.c2ln";

private:
    restkit::URL base_;
};

// ---- vocabularies

TEST(DRAVOVocabulary, KnownIdsAndTheirRawTexts) {
    std::vector<std::string> audiences;
    for (auto a : platform::allCases<DRAVOActiveAudiences>())
        audiences.emplace_back(platform::rawValue(a));
    EXPECT_EQ(audiences, (std::vector<std::string>{"velk_main_127", "velk_main_264", "velk_main_265",
                                                   "velk_main_266", "velk_main_267"}));
    EXPECT_EQ(platform::fromRawValue<DRAVOActiveAudiences>("velk_main_127"),
              DRAVOActiveAudiences::tovixGenreFavourite180DTumbo);
    EXPECT_EQ(platform::fromRawValue<DRAVOActiveAudiences>("velk_main_267"),
              DRAVOActiveAudiences::trendingUpperPrimary);
    EXPECT_FALSE(platform::fromRawValue<DRAVOActiveAudiences>("VELK_MAIN_127"));
    EXPECT_EQ(platform::rawValue(DRAVOActiveBadges::iOSUser), "7832");
    EXPECT_FALSE(platform::fromRawValue<DRAVOActiveBadges>("7833"));
}

// ---- answers

struct AnswerCase {
    const char* name;
    std::string json;
    std::optional<DRAVOSegmentsModel> expected; // absent: the read fails
};
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

DRAVOSegmentsModel model(std::vector<DRAVOActiveAudiences> audiences, std::vector<DRAVOActiveBadges> badges,
                         std::string userId = "user-1") {
    DRAVOSegmentsModel m;
    m.activeAudiences = std::move(audiences);
    m.activeBadges = std::move(badges);
    m.userId = std::move(userId);
    return m;
}

class SegmentsAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(SegmentsAnswer, KeepsTheKnownIdsOnly) {
    auto read = platform::json::decode<DRAVOSegmentsModel>(std::string_view(GetParam().json));
    ASSERT_EQ(read.isSuccess(), GetParam().expected.has_value()) << GetParam().json;
    if (GetParam().expected) {
        EXPECT_EQ(read.value(), *GetParam().expected);
    }
}

using A = DRAVOActiveAudiences;
using B = DRAVOActiveBadges;

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentsAnswer,
    testing::Values(
        AnswerCase{"UnknownAndMalformedIdsDropped",
                   R"({"active_audiences":["velk_main_264","velk_main_999",7,"velk_main_127"],)"
                   R"("active_badges":["7832"],"user_id":"user-1"})",
                   model({A::trendingWimbit, A::tovixGenreFavourite180DTumbo}, {B::iOSUser})},
        AnswerCase{"OnlyUserId", R"({"user_id":"user-1"})", model({}, {})},
        AnswerCase{"BadgeAsANumber", R"({"active_badges":[7832],"user_id":"user-1"})", model({}, {})},
        AnswerCase{"AudiencesNull", R"({"active_audiences":null,"user_id":"user-1"})", model({}, {})},
        AnswerCase{"AudiencesNotAnArray",
                   R"({"active_audiences":"velk_main_264","active_badges":{},"user_id":"user-1"})",
                   model({}, {})},
        AnswerCase{
            "NullAndNestedElementsDropped",
            R"({"active_audiences":[null,["velk_main_265"],{"id":"velk_main_265"},"velk_main_265"],"user_id":"user-1"})",
            model({A::trendingPreSchool}, {})},
        AnswerCase{
            "DuplicatesKept",
            R"({"active_audiences":["velk_main_266","velk_main_266"],"active_badges":["7832","7832"],"user_id":"user-1"})",
            model({A::trendingLowerPrimary, A::trendingLowerPrimary}, {B::iOSUser, B::iOSUser})},
        AnswerCase{"OtherMembersIgnored", R"({"user_id":"user-1","segments":[1,2],"active_badges":[]})",
                   model({}, {})},
        AnswerCase{"EmptyUserId", R"({"user_id":""})", model({}, {}, "")},
        AnswerCase{"UserIdNull", R"({"active_audiences":["velk_main_264"],"user_id":null})", std::nullopt},
        AnswerCase{"UserIdMissing", R"({"active_audiences":["velk_main_264"]})", std::nullopt},
        AnswerCase{"UserIdNumber", R"({"user_id":42})", std::nullopt},
        AnswerCase{"TopLevelArray", R"([{"user_id":"user-1"}])", std::nullopt},
        AnswerCase{"TopLevelNull", "null", std::nullopt}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// ---- the endpoint

struct BodyCase {
    const char* name;
    std::string subprofileId;
    std::string body;
};
void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

class SegmentsBody : public testing::TestWithParam<BodyCase> {};

TEST_P(SegmentsBody, IsTheSubProfileIdAlone) {
    DRAVOSegmentsURI uri(GetParam().subprofileId);
    auto body = uri.postData();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->toString(), GetParam().body);
    EXPECT_FALSE(uri.postDataUnwritable());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentsBody,
    testing::Values(BodyCase{"Plain", "p-1", R"({"sub_profile_id":"p-1"})"},
                    BodyCase{"Empty", "", R"({"sub_profile_id":""})"},
                    BodyCase{"Escaped", "a\"b\\c\n", R"({"sub_profile_id":"a\"b\\c\n"})"},
                    BodyCase{"NonAscii", "\u00e9l\u00e8ve", "{\"sub_profile_id\":\"\u00e9l\u00e8ve\"}"}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST(DRAVOSegmentsURI, PathMethodAndOwnJSONForm) {
    DRAVOSegmentsURI uri("p-1");
    EXPECT_EQ(uri.path(), "api/v1/gigya/segments");
    EXPECT_EQ(uri.httpMethod(), "POST");
    EXPECT_TRUE(uri.queryItems().empty());
    EXPECT_EQ(uri.subprofileid, "p-1");
    EXPECT_EQ(platform::json::encodeString(uri).value(), R"({"httpMethod":"POST","subprofileid":"p-1"})");
}

TEST(DRAVOSegmentsURI, AnIdThatCannotBeWrittenGivesNoResource) {
    DRAVOSegmentsURI uri("\xc3\x28");
    EXPECT_FALSE(uri.postData());
    EXPECT_TRUE(uri.postDataUnwritable());
    TestSegmentsContext context("http://h.test");
    EXPECT_FALSE(Resource<DRAVOSegmentsModel>::create(uri, context));
}

// ---- the context

struct HeaderCase {
    const char* name;
    std::string apiKey;
    std::string token;
    std::string authorization;
};
void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class SegmentsHeaders : public testing::TestWithParam<HeaderCase> {};

TEST_P(SegmentsHeaders, AreExactlyTheThree) {
    TestSegmentsContext context("http://h.test");
    context.apiKey = GetParam().apiKey;
    context.token = GetParam().token;
    const restkit::HTTPHeaders expected{{"content-type", "application/json"},
                                        {"x-api-key", GetParam().apiKey},
                                        {"Authorization", GetParam().authorization}};
    EXPECT_EQ(context.HTTPHeaderFields(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentsHeaders,
                         testing::Values(HeaderCase{"Token", "3_k", "T.T.T", "Bearer T.T.T"},
                                         HeaderCase{"EmptyToken", "3_k", "", "Bearer "},
                                         HeaderCase{"Unchanged", " k ", " t", "Bearer  t"}),
                         [](const testing::TestParamInfo<HeaderCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DRAVOSegmentsContext, KeepsTheOtherDefaults) {
    TestSegmentsContext context("http://h.test/seg");
    EXPECT_EQ(context.requestTimeout(), 30);
    EXPECT_FALSE(context.logError());
    auto request = context.generateURLRequest("api/v1/gigya/segments", {}, {}, std::string("POST"),
                                              std::nullopt, std::nullopt);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->urlString(), "http://h.test/seg/api/v1/gigya/segments");
    EXPECT_EQ(request->value("authorization"), "Bearer " + context.token);
}

// ---- the load

class SegmentsLoadTest : public restkittest::NetworkActivityTest {
protected:
    testing::LoopbackServer server;
    TestSegmentsContext context{server.url("/seg")};
};

TEST_F(SegmentsLoadTest, PostsTheSubProfileWithTheCredentials) {
    server.route(
        "POST", "/seg/api/v1/gigya/segments",
        ScriptedResponse::text(200, R"({"active_audiences":["velk_main_264","x"],"active_badges":["7832"],)"
                                    R"("user_id":"acc-1"})"));
    auto resource = Resource<DRAVOSegmentsModel>::create(DRAVOSegmentsURI("p-1"), context);
    ASSERT_TRUE(resource);
    auto outcome = restkittest::runToEnd(resource->resourceLoader());
    ASSERT_EQ(outcome.values.size(), 1u);
    EXPECT_EQ(outcome.values[0], model({A::trendingWimbit}, {B::iOSUser}, "acc-1"));

    auto q = server.requests().at(0);
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.target, "/seg/api/v1/gigya/segments");
    EXPECT_FALSE(q.query);
    EXPECT_EQ(q.body, R"({"sub_profile_id":"p-1"})");
    EXPECT_EQ(q.headerCount("content-type"), 1u);
    EXPECT_EQ(q.header("content-type"), "application/json");
    EXPECT_EQ(q.header("x-api-key"), context.apiKey);
    EXPECT_EQ(q.header("authorization"), "Bearer " + context.token);
}

TEST_F(SegmentsLoadTest, ANewTokenReachesTheNextResourceOnly) {
    server.route("POST", "/seg/api/v1/gigya/segments", ScriptedResponse::text(200, R"({"user_id":"acc-1"})"));
    auto first = Resource<DRAVOSegmentsModel>::create(DRAVOSegmentsURI("p-1"), context);
    context.token = "renewed";
    auto second = Resource<DRAVOSegmentsModel>::create(DRAVOSegmentsURI("p-1"), context);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(restkittest::runToEnd(first->resourceLoader()).values.size(), 1u);
    EXPECT_EQ(restkittest::runToEnd(second->resourceLoader()).values.size(), 1u);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].header("authorization"), "Bearer renewed");
    EXPECT_EQ(requests[1].header("authorization"), "Bearer renewed");
}

TEST_F(SegmentsLoadTest, ARefusedTokenAndAnAnswerWithoutUserIdFail) {
    server.route("POST", "/seg/api/v1/gigya/segments",
                 ScriptedResponse::text(401, R"({"message":"expired"})"));
    auto resource = Resource<DRAVOSegmentsModel>::create(DRAVOSegmentsURI("p-1"), context);
    auto refused = restkittest::runToEnd(resource->resourceLoader());
    ASSERT_TRUE(refused.failure);
    ASSERT_NE(refused.failure->as<restkit::NetworkError>(), nullptr);
    EXPECT_EQ(refused.failure->as<restkit::NetworkError>()->errorCode(), 401);

    server.route("POST", "/seg/api/v1/gigya/segments",
                 ScriptedResponse::text(200, R"({"active_badges":["7832"]})"));
    restkittest::Collector<platform::Result<DRAVOSegmentsModel, restkit::LoaderError>> results;
    resource->load(results.adder());
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_TRUE(results.first().error().isFailedToDecode());
}

} // namespace
