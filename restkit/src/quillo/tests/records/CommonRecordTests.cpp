// The token set, the answer metadata and the two small vocabularies.
#include <gtest/gtest.h>

#include "platform/json/Encoder.hpp"
#include "restkit/src/quillo/Common/Auth.hpp"
#include "restkit/src/quillo/Common/HistoryType.hpp"
#include "restkit/src/quillo/Common/ResponseMeta.hpp"
#include "restkit/src/quillo/Common/SourceSystem.hpp"
#include "restkit/src/quillo/History/QuilloSlug.hpp"
#include "restkit/src/quillo/tests/QuilloTestSupport.hpp"

namespace {

using quillotest::decodeText;
using restkit::Auth;
using restkit::HistoryType;
using restkit::QuilloSlug;
using restkit::ResponseMeta;
using restkit::SourceSystem;

// The helper is given the access token, the expiry and the refresh token, while Bearer comes from
// the helper itself. The expiry is a count of seconds since 1970 began, so 86400, one full day,
// lands on the second of January.
TEST(AuthRecord, ReadsItsFourMembersAndTheExpiryAsAnInstant) {
    auto whole = decodeText<Auth>(quillotest::authJson("a", 86400, "r"));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole.value().accessToken, "a");
    EXPECT_EQ(whole.value().refreshToken, "r");
    EXPECT_EQ(whole.value().tokenType, "Bearer");
    EXPECT_EQ(whole.value().expiry, platform::Date(86400)); // 1970-01-02T00:00:00Z
    // Half a second has to survive the read. Going through a whole number would give 86400 and
    // fail the comparison below.
    auto half = decodeText<Auth>(quillotest::authJson("a", 86400.5));
    ASSERT_TRUE(half);
    EXPECT_EQ(half.value().expiry, platform::Date(86400.5));
}

// The name becomes the suffix of the generated test, so it must be unique in its table and hold
// only letters, digits or underscores. The json is a whole document, not a fragment.
struct BadAuth {
    const char* name;
    std::string json;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadAuth& c, std::ostream* os) {
    *os << c.name;
}

class AuthThatDoesNotRead : public testing::TestWithParam<BadAuth> {};

// Just the failure is checked, not its cause. A new row should therefore break a single thing, or
// it may pass for the wrong reason.
TEST_P(AuthThatDoesNotRead, Fails) {
    EXPECT_TRUE(decodeText<Auth>(GetParam().json).isFailure());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AuthThatDoesNotRead,
    testing::Values(BadAuth{"WithoutTokenType", R"({"access_token":"a","expiry":1,"refresh_token":"r"})"},
                    BadAuth{
                        "ExpiryAsText",
                        R"({"access_token":"a","expiry":"86400","refresh_token":"r","token_type":"Bearer"})"},
                    BadAuth{"NullAccessToken",
                            R"({"access_token":null,"expiry":1,"refresh_token":"r","token_type":"Bearer"})"},
                    BadAuth{"NumericRefreshToken",
                            R"({"access_token":"a","expiry":1,"refresh_token":5,"token_type":"Bearer"})"},
                    BadAuth{"NotAnObject", R"(["a"])"}),
    [](const testing::TestParamInfo<BadAuth>& info) { return std::string(info.param.name); });

// An absent meta and an empty ResponseMeta mean different things here: the first expects the read
// to fail, the second expects success with nothing filled in.
struct MetaCase {
    const char* name;
    std::string json;
    std::optional<ResponseMeta> meta; // absent: fails
};
void PrintTo(const MetaCase& c, std::ostream* os) {
    *os << c.name;
}

class ResponseMetaRead : public testing::TestWithParam<MetaCase> {};

TEST_P(ResponseMetaRead, ReadsOptionalMembersStrictly) {
    const auto& c = GetParam();
    auto r = decodeText<ResponseMeta>(c.json);
    // One comparison covers both directions, and being an ASSERT it stops the test before value()
    // is asked of a failed result.
    ASSERT_EQ(r.isSuccess(), c.meta.has_value());
    if (c.meta) {
        EXPECT_EQ(r.value(), *c.meta);
    }
}

// A null member reads like a missing one, so both give the empty record. A member of the wrong
// kind fails the whole read instead of being dropped: count takes neither -1 nor 1.5, and the
// quoted 200 is not turned into a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResponseMetaRead,
    testing::Values(MetaCase{"Empty", "{}", ResponseMeta{}},
                    MetaCase{"Full", R"({"count":3,"data":"x","status_code":200})",
                             ResponseMeta{3, "x", 200}},
                    MetaCase{"Nulls", R"({"count":null,"data":null,"status_code":null})", ResponseMeta{}},
                    MetaCase{"NegativeCount", R"({"count":-1})", std::nullopt},
                    MetaCase{"FractionalCount", R"({"count":1.5})", std::nullopt},
                    MetaCase{"StatusAsText", R"({"status_code":"200"})", std::nullopt},
                    MetaCase{"DataAsNumber", R"({"data":1})", std::nullopt}),
    [](const testing::TestParamInfo<MetaCase>& info) { return std::string(info.param.name); });

TEST(Vocabularies, RawValuesAreExactAndCaseSensitive) {
    EXPECT_EQ(platform::fromRawValue<SourceSystem>("tovix"), SourceSystem::tovix);
    EXPECT_EQ(platform::fromRawValue<SourceSystem>("news"), SourceSystem::news);
    EXPECT_EQ(platform::fromRawValue<SourceSystem>("Tovix"), std::nullopt);
    EXPECT_EQ(platform::fromRawValue<SourceSystem>(""), std::nullopt);
    EXPECT_EQ(platform::rawValue(SourceSystem::tovix), "tovix");
    EXPECT_EQ(platform::fromRawValue<HistoryType>("audio"), HistoryType::audio);
    EXPECT_EQ(platform::fromRawValue<HistoryType>("podcast"), std::nullopt);
    // The comparison pins the number of cases and their order, so adding or moving a HistoryType
    // has to be matched here.
    EXPECT_EQ(platform::allCases<HistoryType>(),
              (std::array{HistoryType::article, HistoryType::video, HistoryType::audio}));
    EXPECT_EQ(platform::fromRawValue<QuilloSlug>("feed"), QuilloSlug::feed);
    EXPECT_EQ(platform::rawValue(QuilloSlug::watchlist), "watchlist");
}

// The quotes inside the raw strings belong to the JSON. A bare 1 fails because a number is not
// taken as the position of a case, and text outside the vocabulary fails instead of falling back
// to a default.
TEST(Vocabularies, ReadAndWriteTheirRawTextAsJSON) {
    EXPECT_EQ(decodeText<SourceSystem>(R"("news")").value(), SourceSystem::news);
    EXPECT_TRUE(decodeText<SourceSystem>(R"("radio")").isFailure());
    EXPECT_TRUE(decodeText<SourceSystem>("1").isFailure());
    EXPECT_EQ(decodeText<QuilloSlug>(R"("watchlist")").value(), QuilloSlug::watchlist);
    EXPECT_TRUE(decodeText<QuilloSlug>(R"("Watchlist")").isFailure());
    EXPECT_EQ(platform::json::encodeString(HistoryType::video).value(), R"("video")");
    EXPECT_EQ(platform::json::encodeString(SourceSystem::tovix).value(), R"("tovix")");
}

} // namespace
