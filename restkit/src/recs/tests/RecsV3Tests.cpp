// The version 3 request and answer.
#include "restkit/src/recs/V3/RecommendationModuleV3.hpp"
#include "restkit/src/recs/V3/RecsModuleURIV3.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "restkit/src/Core/Resource.hpp"
#include "restkit/src/recs/tests/RecsTestSupport.hpp"

namespace recs_v3_tests {
namespace {

using recstest::AnswerCase;
using recstest::expectBody;
using recstest::RidCase;
using restkit::RecommendationModuleV3;
using restkit::RecommendationV3;
using restkit::RecsContentSource;
using restkit::RecsContentType;
using restkit::RecsLocation;
using restkit::RecsModuleURIV3;
using restkit::RecsRequest;
using restkit::RecsUserType;
using Texts = RecsRequest::Texts;

TEST(RecsUserType, RawValues) {
    std::vector<std::string> texts;
    for (auto t : platform::allCases<RecsUserType>())
        texts.emplace_back(platform::rawValue(t));
    // These texts are part of the request format, and the order is that of the enumerators.
    EXPECT_EQ(texts, (std::vector<std::string>{"account_id", "sub_profile_id", "user_id"}));
    EXPECT_EQ(platform::fromRawValue<RecsUserType>("sub_profile_id"), RecsUserType::subprofileID);
    // The enumerator's own name is not its raw value, and case counts, so neither of these reads.
    EXPECT_FALSE(platform::fromRawValue<RecsUserType>("userID"));
    EXPECT_FALSE(platform::fromRawValue<RecsUserType>("User_Id"));
}

TEST(RecsModuleURIV3, PathMethodAndLegacyFlag) {
    // One request serves all the endpoints below, since each takes it by value.
    RecsRequest request(8, "u", RecsUserType::userID, {}, {}, {}, {}, {}, {});
    RecsModuleURIV3 plain("m1", request);
    EXPECT_EQ(plain.path(), "api/v3/recommendation/m1");
    EXPECT_FALSE(plain.isLegacyModuleID);
    EXPECT_EQ(plain.httpMethod(), "POST");
    EXPECT_TRUE(plain.queryItems().empty());

    // A bool in second place selects the constructor with the legacy flag; a request there selects
    // the shorter one, which leaves the flag false.
    RecsModuleURIV3 legacy("m1", true, request);
    EXPECT_EQ(legacy.path(), "api/v3/recommendation/legacy/m1");
    EXPECT_EQ(legacy.httpMethod(), "POST");

    RecsModuleURIV3 put("m1", false, request, "PUT");
    EXPECT_EQ(put.httpMethod(), "PUT");
    // The short constructor accepts a method too, and passing one must not affect the flag or the
    // path.
    RecsModuleURIV3 get("m2", request, "GET");
    EXPECT_EQ(get.httpMethod(), "GET");
    EXPECT_FALSE(get.isLegacyModuleID);
    EXPECT_EQ(get.path(), "api/v3/recommendation/m2");
}

struct BodyCase {
    const char* name;
    // A request has no default constructor, so each row has to supply a complete one.
    RecsRequest request;
    std::string body;
};
// Keeps failure messages to the row's name; GoogleTest would otherwise dump the bytes of the
// request.
void PrintTo(const BodyCase& c, std::ostream* os) {
    *os << c.name;
}

// Empty on purpose: the parameter type is all the suite needs.
class RecsModuleURIV3Body : public testing::TestWithParam<BodyCase> {};

TEST_P(RecsModuleURIV3Body, WritesTheMembersThatArePresent) {
    // The method is left at its default and the module id is fixed, as neither has a part in the
    // body.
    RecsModuleURIV3 uri("m1", GetParam().request);
    expectBody(uri.postData(), GetParam().body);
    EXPECT_FALSE(uri.postDataUnwritable());
}

// Absent optionals are left out, but an empty list is written as `[]` and a false flag as `false`.
// The order of writing is not that of the arguments: the constructor takes `metadata` before
// `ignorePersonalData`, yet the body has `ignore_personal_data` first, so `true, false` comes out
// as false and then true. Repeated ids are kept, and a whole number such as the longitude -2 is
// written without a fraction.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecsModuleURIV3Body,
    testing::Values(
        BodyCase{"Minimal", RecsRequest(8, "u", RecsUserType::userID, {}, Texts{{"a"}}, {}, {}, {}, {}),
                 R"({"limit":8,"user_id":"u","user_type":"user_id","content_ids":["a"]})"},
        BodyCase{"EmptyUserAndNegativeLimit",
                 RecsRequest(-1, "", RecsUserType::accountID, {}, {}, {}, {}, {}, {}),
                 R"({"limit":-1,"user_id":"","user_type":"account_id"})"},
        BodyCase{"EmptyListAndFalseFlagArePresent",
                 RecsRequest(1, "p", RecsUserType::subprofileID, Texts{std::vector<std::string>{}}, {}, false,
                             {}, {}, {}),
                 R"({"limit":1,"user_id":"p","user_type":"sub_profile_id","show_ids":[],"metadata":false})"},
        BodyCase{
            "FlagsInWritingOrder", RecsRequest(1, "u", RecsUserType::userID, {}, {}, true, false, {}, {}),
            R"({"limit":1,"user_id":"u","user_type":"user_id","ignore_personal_data":false,"metadata":true})"},
        BodyCase{
            "Collections",
            RecsRequest(3, "u", RecsUserType::userID, Texts{{"s1", "s1"}}, Texts{{"c"}}, {}, {},
                        Texts{{"in"}}, Texts{{"out1", "out2"}}),
            R"({"limit":3,"user_id":"u","user_type":"user_id","show_ids":["s1","s1"],"content_ids":["c"],)"
            R"("include_collections":["in"],"exclude_collections":["out1","out2"]})"},
        BodyCase{"Locations",
                 RecsRequest::withLocations(2, "u", RecsUserType::userID, {}, {}, {}, true,
                                            {RecsLocation(1.5, -2), RecsLocation(-33.86, 151.2)}),
                 R"({"limit":2,"user_id":"u","user_type":"user_id","ignore_personal_data":true,)"
                 R"("locations":[{"lat":1.5,"lon":-2},{"lat":-33.86,"lon":151.2}]})"},
        BodyCase{"EmptyLocations",
                 RecsRequest::withLocations(2, "u", RecsUserType::userID, {}, {}, {}, {}, {}),
                 R"({"limit":2,"user_id":"u","user_type":"user_id","locations":[]})"},
        BodyCase{"Postcodes",
                 RecsRequest::withPostcodes(2, "u", RecsUserType::userID, {}, {}, {}, {}, {"2000", "3000"}),
                 R"({"limit":2,"user_id":"u","user_type":"user_id","postcodes":["2000","3000"]})"},
        BodyCase{"EmptyPostcodes",
                 RecsRequest::withPostcodes(2, "u", RecsUserType::userID, {}, {}, {}, {}, {}),
                 R"({"limit":2,"user_id":"u","user_type":"user_id","postcodes":[]})"}),
    recstest::CaseName{});

TEST(RecsRequest, EachCreatorSetsOneGroup) {
    // The last `{}` makes an empty vector and not an absent optional, because the creator takes a
    // plain vector; the group is therefore set though it holds nothing.
    auto locations = RecsRequest::withLocations(1, "u", RecsUserType::userID, {}, {}, {}, {}, {});
    EXPECT_TRUE(locations.locations);
    // Optionals in a condition tell whether they are present, so this would also catch a group set
    // to an empty list.
    EXPECT_FALSE(locations.postcodes || locations.includeCollections || locations.excludeCollections);

    auto postcodes = RecsRequest::withPostcodes(1, "u", RecsUserType::userID, {}, {}, {}, {}, {});
    EXPECT_TRUE(postcodes.postcodes);
    EXPECT_FALSE(postcodes.locations || postcodes.includeCollections || postcodes.excludeCollections);

    // The public constructor is the creator for collections; here it gets an include list and no
    // exclude list, as either may be given alone.
    RecsRequest collections(1, "u", RecsUserType::userID, Texts{{"s"}}, {}, true, {}, Texts{{"i"}}, {});
    EXPECT_FALSE(collections.locations || collections.postcodes);
    EXPECT_EQ(collections.includeCollections, Texts{{"i"}});
    EXPECT_FALSE(collections.excludeCollections);
    EXPECT_EQ(collections.showIds, Texts{{"s"}});
    // Comparing an optional with `true` fails for an absent flag as well as for a false one.
    EXPECT_EQ(collections.metadata, true);
    // Asks whether the flag is absent: an optional that held `false` would count as true here and
    // fail the test.
    EXPECT_FALSE(collections.ignorePersonalData);
}

struct UnwritableCase {
    const char* name;
    // The one location in the body that JSON cannot express; the test puts a good one before it.
    RecsLocation location;
};
void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes its rows from the instantiation below, one for each kind of number that is not finite.
class UnwritableLocation : public testing::TestWithParam<UnwritableCase> {};

// A body that cannot be written gives no body, and then no resource: never a POST without it.
TEST_P(UnwritableLocation, GivesNoBodyAndNoResource) {
    // The first location can be written and the second cannot, so one bad entry must spoil the
    // whole body and not merely be left out.
    RecsModuleURIV3 uri("m1", RecsRequest::withLocations(1, "u", RecsUserType::userID, {}, {}, {}, {},
                                                         {RecsLocation(1, 2), GetParam().location}));
    EXPECT_FALSE(uri.postData());
    // Marks the missing body as a failure, which is what makes the creation below give nothing.
    EXPECT_TRUE(uri.postDataUnwritable());
    recstest::TestRecsContext context("http://h.test");
    EXPECT_FALSE(restkit::Resource<RecommendationModuleV3>::create(uri, context));
}

// JSON has no form for NaN or infinity. The rows cover both signs of infinity and put the bad
// number in the latitude as well as in the longitude.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableLocation,
    testing::Values(
        UnwritableCase{"NaNLatitude", RecsLocation(std::nan(""), 0)},
        UnwritableCase{"InfiniteLongitude", RecsLocation(0, std::numeric_limits<double>::infinity())},
        UnwritableCase{"NegativeInfinity", RecsLocation(-std::numeric_limits<double>::infinity(), 1)}),
    recstest::CaseName{});

class RecommendationV3Rid : public testing::TestWithParam<RidCase> {};

// The rid is split at its colons into source, type and id, and any other number of parts gives
// none of the three.
TEST_P(RecommendationV3Rid, SplitsIntoExactlyThreeParts) {
    recstest::expectRidParts<RecommendationV3>(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecommendationV3Rid,
    testing::Values(
        RidCase{"Full", "tovix:video:ZX123", RecsContentSource::tovix, RecsContentType::video, "ZX123"},
        RidCase{"UnknownType", "coremedia:unknownkind:42", RecsContentSource::coremedia, std::nullopt, "42"},
        RidCase{"UnknownSource", "other:show:7", std::nullopt, RecsContentType::show, "7"},
        RidCase{"TwoParts", "tovix:video", std::nullopt, std::nullopt, std::nullopt},
        RidCase{"FourParts", "tovix:video:ZX123:extra", std::nullopt, std::nullopt, std::nullopt},
        RidCase{"EmptyId", "x::", std::nullopt, std::nullopt, ""},
        RidCase{"AllEmpty", "::", std::nullopt, std::nullopt, ""},
        RidCase{"VersionTwoForm", "tovix://video/1", std::nullopt, std::nullopt, std::nullopt},
        RidCase{"NoColon", "ZX123", std::nullopt, std::nullopt, std::nullopt},
        RidCase{"Empty", "", std::nullopt, std::nullopt, std::nullopt}),
    recstest::CaseName{});

class RecommendationModuleV3Answer : public testing::TestWithParam<AnswerCase> {};

// Unlike its version 2 counterpart, this checks just whether the read succeeds, not the type of
// the error.
TEST_P(RecommendationModuleV3Answer, ReadsWholeOrNotAtAll) {
    auto read = platform::json::decode<RecommendationModuleV3>(std::string_view(GetParam().json));
    EXPECT_EQ(read.isSuccess(), GetParam().reads) << GetParam().json;
}

// The same strictness as in version 2: extra members pass at both levels, while a missing label, a
// number for the module id or one recommendation without a rid fails the whole answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecommendationModuleV3Answer,
    testing::Values(
        AnswerCase{"EmptyList", R"({"moduleid":"m","variantid":"v","label":"l","recommendations":[]})", true},
        AnswerCase{
            "ExtraMembers",
            R"({"moduleid":"m","variantid":"v","label":"l","more":{},"recommendations":[{"rid":"a:b:c","recipeid":"r","score":1}]})",
            true},
        AnswerCase{"NoLabel", R"({"moduleid":"m","variantid":"v","recommendations":[]})", false},
        AnswerCase{
            "OneBadRecommendation",
            R"({"moduleid":"m","variantid":"v","label":"l","recommendations":[{"rid":"a:b:c","recipeid":"r"},{"recipeid":"r"}]})",
            false},
        AnswerCase{"ModuleIdNumber", R"({"moduleid":1,"variantid":"v","label":"l","recommendations":[]})",
                   false},
        AnswerCase{"NotAnObject", R"("module")", false}),
    recstest::CaseName{});

TEST(RecommendationModuleV3, ContentIdsInArrayOrderWithBadRidsKept) {
    // The middle rid is a valid string, so decoding accepts it; that it does not split into three
    // parts matters first when its content id is asked for.
    auto read = platform::json::decode<RecommendationModuleV3>(std::string_view(
        R"({"moduleid":"m1","variantid":"v2","label":"Because you watched","recommendations":[)"
        R"({"rid":"tovix:program:A1","recipeid":"r"},{"rid":"broken","recipeid":"r"},)"
        R"({"rid":"tovix:program:A1","recipeid":"r"}]})"));
    ASSERT_TRUE(read.isSuccess());
    const auto& module = read.value();
    EXPECT_EQ(module.moduleid, "m1");
    EXPECT_EQ(module.variantid, "v2");
    EXPECT_EQ(module.label, "Because you watched");
    // Optionals keep a place for the rid that gives no id, so positions here match positions in
    // the answer.
    std::vector<std::optional<std::string>> ids;
    for (const auto& r : module.recommendations)
        ids.push_back(r.contentId());
    // `broken` has no colon and yields nothing, while `A1` appears twice: neither bad nor repeated
    // entries are dropped.
    EXPECT_EQ(ids, (std::vector<std::optional<std::string>>{"A1", std::nullopt, "A1"}));
    // Compares the rids and recipe ids as well, which the list of content ids does not show.
    EXPECT_EQ(module, RecommendationModuleV3("m1", "v2", "Because you watched",
                                             {RecommendationV3("tovix:program:A1", "r"),
                                              RecommendationV3("broken", "r"),
                                              RecommendationV3("tovix:program:A1", "r")}));
}

} // namespace
} // namespace recs_v3_tests
