// Dataset records, the sub-profile over them, the dataset endpoints and the form encoding.
#include <gtest/gtest.h>

#include <cmath>

#include "restkit/src/quillo/Dataset/CreateDatasetURI.hpp"
#include "restkit/src/quillo/Dataset/DatasetResponse.hpp"
#include "restkit/src/quillo/Dataset/DeleteDatasetURI.hpp"
#include "restkit/src/quillo/Dataset/GetDatasetURI.hpp"
#include "restkit/src/quillo/Dataset/ParamsEncoded.hpp"
#include "restkit/src/quillo/Dataset/Subprofile.hpp"
#include "restkit/src/quillo/Dataset/UpdateDatasetURI.hpp"
#include "restkit/src/quillo/tests/QuilloTestSupport.hpp"

namespace {

using quillotest::decodeText;
using restkit::DatasetContainer;
using restkit::DatasetMap;
using restkit::DatasetResponse;
using restkit::DatasetValue;
using restkit::SourceSystem;
using restkit::Subprofile;
using Items = std::vector<restkit::URLQueryItem>;

// Splices extra members into the smallest record that reads. The comma is already in place, so
// members must hold at least one complete pair without outer braces; an empty string would leave a
// trailing comma and invalid JSON.
std::string recordWith(const std::string& members) {
    return R"({"uid":"x","dataset":{}, )" + members + "}";
}

// ---- records

TEST(DatasetRecord, ReadsTheFixtureOfThreeRecords) {
    auto r = decodeText<DatasetResponse>(quillotest::readFixture("quillo-dataset-profiles.json"));
    ASSERT_TRUE(r);
    const auto& response = r.value();
    ASSERT_TRUE(response.meta);
    EXPECT_EQ(response.meta->count, 3u);
    ASSERT_TRUE(response.auth);
    EXPECT_EQ(response.auth->accessToken, "a1");
    // The list is indexed at 0 and 2 below, so a wrong size has to stop the test here.
    ASSERT_EQ(response.data.size(), 3u);

    const auto& first = response.data[0];
    EXPECT_EQ(first.uid, "sp-1");
    EXPECT_EQ(first.parentUid, "acct-9");
    EXPECT_EQ(first.oid, "o-1");
    EXPECT_EQ(first.source, "tovix");
    EXPECT_EQ(first.namespace_, "profile");
    // The two instants lie 3,599 seconds apart with updated the earlier one. The record still
    // reads, so the reader keeps them as given and does not demand that they be in order.
    EXPECT_EQ(first.created, platform::Date(1709251199)); // 2024-02-29T23:59:59Z
    EXPECT_EQ(first.updated, platform::Date(1709247600)); // 2024-02-29T23:00:00Z, ten hours before
    EXPECT_EQ(first.dataset.size(), 7u);                  // null, list and object left out
    EXPECT_FALSE(first.dataset.contains("theme"));
    EXPECT_EQ(response.data[2].parentUid, std::nullopt);
    // A date that does not parse costs the record that one field. The record itself stays in the
    // list, which is why the size above is still three.
    EXPECT_EQ(response.data[2].created, std::nullopt); // fractions are not accepted
}

// The json goes into the document unchanged as the value of one dataset member, so a text value
// must bring its own quotes.
struct MemberCase {
    const char* name;
    std::string json;
    std::optional<DatasetValue> value; // absent: left out of the map
};
void PrintTo(const MemberCase& c, std::ostream* os) {
    *os << c.name;
}

class DatasetMember : public testing::TestWithParam<MemberCase> {};

TEST_P(DatasetMember, KeepsItsKindWithoutConversion) {
    const auto& c = GetParam();
    // For the row Fraction this builds {"uid":"x","dataset":{"m":1.5}}. The record must read in
    // every row, even where the member is then left out of the map.
    auto r = decodeText<DatasetContainer>(R"({"uid":"x","dataset":{"m":)" + c.json + "}}");
    ASSERT_TRUE(r);
    auto it = r.value().dataset.find("m");
    if (!c.value) {
        EXPECT_EQ(it, r.value().dataset.end());
        // Leaves before the dereference below, since the iterator is the end of the map in this
        // branch.
        return;
    }
    ASSERT_NE(it, r.value().dataset.end());
    EXPECT_EQ(it->second, *c.value);
}

// A number's kind follows its value, not its spelling: 2.0 becomes the integer 2 and 1e3 becomes
// 1000, while 1.5 stays a double. The signed 64-bit limit is 9223372036854775807, which must
// remain an exact integer; passing it through a double would round it up by one.
// 18446744073709551615 lies beyond the limit and becomes a double instead of wrapping to -1. Text
// "1" and true are not turned into numbers either.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatasetMember,
    testing::Values(MemberCase{"DigitText", R"("1")", DatasetValue::text("1")},
                    MemberCase{"One", "1", DatasetValue::integer(1)},
                    MemberCase{"Negative", "-7", DatasetValue::integer(-7)},
                    MemberCase{"IntegralDouble", "2.0", DatasetValue::integer(2)},
                    MemberCase{"Exponent", "1e3", DatasetValue::integer(1000)},
                    MemberCase{"Fraction", "1.5", DatasetValue::double_(1.5)},
                    MemberCase{"True", "true", DatasetValue::boolean(true)},
                    MemberCase{"BeyondSigned64", "18446744073709551615",
                               DatasetValue::double_(18446744073709551615.0)},
                    MemberCase{"Largest", "9223372036854775807", DatasetValue::integer(9223372036854775807)},
                    MemberCase{"Null", "null", std::nullopt}, MemberCase{"List", "[1]", std::nullopt},
                    MemberCase{"Object", R"({"a":1})", std::nullopt}),
    [](const testing::TestParamInfo<MemberCase>& info) { return std::string(info.param.name); });

// Records whether the read succeeds and nothing more; the values that come out are not compared in
// this table.
struct RecordCase {
    const char* name;
    std::string json;
    bool reads;
};
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class DatasetRecordRead : public testing::TestWithParam<RecordCase> {};

TEST_P(DatasetRecordRead, NeedsATextUidAndAnObjectDataset) {
    EXPECT_EQ(decodeText<DatasetContainer>(GetParam().json).isSuccess(), GetParam().reads);
}

// The uid and the dataset are strict: missing or of the wrong kind, they fail the record, though
// an empty object is enough for the dataset. The last row shows the other side, where a number, a
// null, a boolean and a list in the optional text members do not stop the read.
INSTANTIATE_TEST_SUITE_P(
    Cases, DatasetRecordRead,
    testing::Values(RecordCase{"Minimal", R"({"uid":"x","dataset":{}})", true},
                    RecordCase{"NumericUid", R"({"uid":1,"dataset":{}})", false},
                    RecordCase{"NoUid", R"({"dataset":{}})", false},
                    RecordCase{"NoDataset", R"({"uid":"x"})", false},
                    RecordCase{"NullDataset", R"({"uid":"x","dataset":null})", false},
                    RecordCase{"ListDataset", R"({"uid":"x","dataset":[]})", false},
                    RecordCase{
                        "OptionalTextsOfOtherTypes",
                        R"({"uid":"x","dataset":{},"parent_uid":3,"oid":null,"source":true,"namespace":[]})",
                        true}),
    [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

// The text is written without quotes because the test adds them. Absent seconds mean that the
// record reads but its date stays empty, not that the read fails.
struct DateCase {
    const char* name;
    std::string text;
    std::optional<double> seconds;
};
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class DatasetDate : public testing::TestWithParam<DateCase> {};

TEST_P(DatasetDate, IsAnInternetDateTimeWithoutFractions) {
    // The created member is added to an otherwise valid record, so an empty result can come from
    // the date text alone.
    auto r = decodeText<DatasetContainer>(recordWith(R"("created":")" + GetParam().text + R"(")"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r.value().created,
              GetParam().seconds ? std::optional(platform::Date(*GetParam().seconds)) : std::nullopt);
}

// The offset row is the same wall-clock time as the first, ten hours ahead of UTC. Ten hours are
// 36000 seconds, and 1709251199 - 36000 = 1709215199. A time without a zone is not assumed to be
// UTC, and a fraction is refused rather than cut off.
INSTANTIATE_TEST_SUITE_P(Cases, DatasetDate,
                         testing::Values(DateCase{"Zulu", "2024-02-29T23:59:59Z", 1709251199},
                                         DateCase{"Offset", "2024-02-29T23:59:59+10:00", 1709215199},
                                         DateCase{"Fraction", "2024-02-29T23:59:59.5Z", std::nullopt},
                                         DateCase{"NoZone", "2024-02-29T23:59:59", std::nullopt},
                                         DateCase{"BareDate", "2024-02-29", std::nullopt}),
                         [](const testing::TestParamInfo<DateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(DatasetEnvelope, IsReadMemberByMember) {
    // The second record lacks its dataset, and that empties the whole list, the good record "a"
    // included. The envelope still counts as read, so callers cannot tell this from an answer
    // without records by looking at data.
    auto badRecord = decodeText<DatasetResponse>(R"({"data":[{"uid":"a","dataset":{}},{"uid":"b"}]})");
    ASSERT_TRUE(badRecord);
    EXPECT_TRUE(badRecord.value().data.empty());

    // A meta of the wrong kind is treated as absent and does not touch its neighbour: the one
    // record still arrives. This is looser than reading ResponseMeta directly, where a wrong kind
    // is a failure.
    auto metaString = decodeText<DatasetResponse>(R"({"meta":"x","data":[{"uid":"a","dataset":{}}]})");
    ASSERT_TRUE(metaString);
    EXPECT_FALSE(metaString.value().meta);
    EXPECT_FALSE(metaString.value().auth);
    EXPECT_EQ(metaString.value().data.size(), 1u);

    EXPECT_TRUE(decodeText<DatasetResponse>(R"({"data":null})").value().data.empty());
    // Tolerance ends at the outermost value. Members may be unusable, but a document that is not
    // an object fails.
    EXPECT_TRUE(decodeText<DatasetResponse>("[]").isFailure());
}

// ---- the sub-profile

DatasetContainer container(std::optional<std::string> ns, DatasetMap dataset = {}, std::string uid = "sp") {
    // Builds the record by hand instead of decoding it, so a test can choose any namespace and
    // dataset. Members not set here keep their default state.
    DatasetContainer c;
    c.uid = std::move(uid);
    c.namespace_ = std::move(ns);
    c.dataset = std::move(dataset);
    return c;
}

// The namespace must match in full and in case, so neither a capital letter nor a longer word
// passes, and a record without one is refused too. Callers have to check the result before using
// it.
TEST(SubprofileRecord, IsMadeOnlyFromTheProfileNamespace) {
    EXPECT_TRUE(Subprofile::make(container("profile")));
    EXPECT_FALSE(Subprofile::make(container("Profile")));
    EXPECT_FALSE(Subprofile::make(container("profiles")));
    EXPECT_FALSE(Subprofile::make(container(std::nullopt)));
}

// The flag is a plain bool while the other three are optional. A missing or unusable isChild
// therefore reads as false, whereas a missing year, id or name stays visibly absent.
struct AccessorCase {
    const char* name;
    DatasetMap dataset;
    bool isChild;
    std::optional<std::int64_t> birthYear;
    std::optional<std::int64_t> avatarId;
    std::optional<std::string> displayName;
};
void PrintTo(const AccessorCase& c, std::ostream* os) {
    *os << c.name;
}

class SubprofileAccessor : public testing::TestWithParam<AccessorCase> {};

TEST_P(SubprofileAccessor, AcceptsOnlyItsOwnKind) {
    const auto& c = GetParam();
    // The namespace is fixed to the accepted one, so what varies between rows is the dataset
    // alone.
    auto s = Subprofile::make(container("profile", c.dataset));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->isChild(), c.isChild);
    EXPECT_EQ(s->birthYear(), c.birthYear);
    EXPECT_EQ(s->avatarId(), c.avatarId);
    EXPECT_EQ(s->displayName(), c.displayName);
}

// No accessor converts. The integer 1 and the text "true" both leave isChild false, "2016" is not
// parsed, and 2016.5 is not cut down to 2016. Each wrong-kind row sets a single key, so the
// remaining accessors must also report their empty answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubprofileAccessor,
    testing::Values(AccessorCase{"Empty", {}, false, std::nullopt, std::nullopt, std::nullopt},
                    AccessorCase{"RightKinds",
                                 {{"isChild", DatasetValue::boolean(true)},
                                  {"birthYear", DatasetValue::integer(2016)},
                                  {"avatarId", DatasetValue::integer(4)},
                                  {"displayName", DatasetValue::text("Kid")}},
                                 true,
                                 2016,
                                 4,
                                 "Kid"},
                    AccessorCase{"ChildAsOne",
                                 {{"isChild", DatasetValue::integer(1)}},
                                 false,
                                 std::nullopt,
                                 std::nullopt,
                                 std::nullopt},
                    AccessorCase{"ChildAsText",
                                 {{"isChild", DatasetValue::text("true")}},
                                 false,
                                 std::nullopt,
                                 std::nullopt,
                                 std::nullopt},
                    AccessorCase{"YearAsText",
                                 {{"birthYear", DatasetValue::text("2016")}},
                                 false,
                                 std::nullopt,
                                 std::nullopt,
                                 std::nullopt},
                    AccessorCase{"YearAsDouble",
                                 {{"birthYear", DatasetValue::double_(2016.5)}},
                                 false,
                                 std::nullopt,
                                 std::nullopt,
                                 std::nullopt},
                    AccessorCase{"AvatarIdAsText",
                                 {{"avatarId", DatasetValue::text("4")}},
                                 false,
                                 std::nullopt,
                                 std::nullopt,
                                 std::nullopt},
                    AccessorCase{"NameAsNumber",
                                 {{"displayName", DatasetValue::integer(3)}},
                                 false,
                                 std::nullopt,
                                 std::nullopt,
                                 std::nullopt}),
    [](const testing::TestParamInfo<AccessorCase>& info) { return std::string(info.param.name); });

// The favouriteColour entry stands for keys that the edit has no argument for. Losing such a key
// would wipe it when the edited map is sent back as the new content.
TEST(SubprofileRecord, ModifiedDatasetKeepsEverythingItDoesNotEdit) {
    DatasetMap original{{"displayName", DatasetValue::text("Old")},
                        {"avatar", DatasetValue::text("https://a/1.png")},
                        {"isChild", DatasetValue::boolean(true)},
                        {"favouriteColour", DatasetValue::text("green")}};
    auto s = Subprofile::make(container("profile", original));
    ASSERT_TRUE(s);
    // An absent argument means leave alone, not remove. With six of them the result must equal the
    // starting map, and no key may appear with an empty value.
    EXPECT_EQ(s->makeModifiedDataset(std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                     std::nullopt),
              original);

    // The expected map is a copy with one entry replaced, so comparing whole maps also catches an
    // edit that disturbs a neighbouring key.
    DatasetMap onlyAvatar = original;
    onlyAvatar.insert_or_assign("avatar", DatasetValue::text("https://a/2.png"));
    EXPECT_EQ(s->makeModifiedDataset(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                     std::string("https://a/2.png"), std::nullopt),
              onlyAvatar);

    // The arguments are positional: display name, birth year, channel filter, avatar id, avatar,
    // accessibility text. Several share a type, so swapped ones could compile; distinct values let
    // the lines below show which went where.
    auto all = s->makeModifiedDataset("New", 2010, "kids", 9, "https://a/9.png", "A cat");
    EXPECT_EQ(all.at("displayName"), DatasetValue::text("New"));
    EXPECT_EQ(all.at("birthYear"), DatasetValue::integer(2010));
    EXPECT_EQ(all.at("channelFilter"), DatasetValue::text("kids"));
    EXPECT_EQ(all.at("avatarId"), DatasetValue::integer(9));
    EXPECT_EQ(all.at("avatar"), DatasetValue::text("https://a/9.png"));
    EXPECT_EQ(all.at("avatarAccessibilityText"), DatasetValue::text("A cat"));
    EXPECT_EQ(all.at("isChild"), DatasetValue::boolean(true));
    EXPECT_EQ(all.at("favouriteColour"), DatasetValue::text("green"));
    // Four entries were there before. The name and the avatar are overwritten in place, and the
    // year, filter, avatar id and accessibility text are new, so 4 + 4 = 8.
    EXPECT_EQ(all.size(), 8u);

    // This overload takes a map, and its entries win over the stored ones even when the kind
    // differs: the text "Old" gives way to the integer 1. The key already existed, so the size
    // stays at four.
    auto merged = s->makeModifiedDataset(DatasetMap{{"displayName", DatasetValue::integer(1)}});
    EXPECT_EQ(merged.at("displayName"), DatasetValue::integer(1));
    EXPECT_EQ(merged.size(), original.size());
}

// Two profiles with different names are equal when their uid matches, and two with the same name
// are not when it differs. Comparing profiles therefore cannot reveal an edited dataset; for that
// the maps have to be compared.
TEST(SubprofileRecord, IsEqualByUidAlone) {
    auto a = Subprofile::make(container("profile", {{"displayName", DatasetValue::text("A")}}, "same"));
    auto b = Subprofile::make(container("profile", {{"displayName", DatasetValue::text("B")}}, "same"));
    auto c = Subprofile::make(container("profile", {{"displayName", DatasetValue::text("A")}}, "other"));
    EXPECT_EQ(*a, *b);
    EXPECT_FALSE(*a == *c);
}

// ---- endpoints

TEST(DatasetEndpoints, PathsQueriesMethodsAndBodies) {
    // The namespace forms the last part of the path, while the uid and the source travel in the
    // query. Items are compared as a vector, so their order counts as well. Without the two flags
    // there is no include item at all.
    restkit::GetDatasetURI get("u1", SourceSystem::tovix, "profile");
    EXPECT_EQ(get.path(), "v2/dataset/profile");
    EXPECT_EQ(get.queryItems(), (Items{{"UID", "u1"}, {"source", "tovix"}}));
    EXPECT_EQ(get.httpMethod(), std::nullopt);
    EXPECT_EQ(get.postData(), std::nullopt);
    // The fourth argument asks for private and the fifth for family. With both set they share a
    // single include item, joined by a comma with private first, instead of repeating the key.
    EXPECT_EQ(restkit::GetDatasetURI("u1", SourceSystem::news, "profile", false, true).queryItems(),
              (Items{{"UID", "u1"}, {"source", "news"}, {"include", "family"}}));
    EXPECT_EQ(restkit::GetDatasetURI("u1", SourceSystem::tovix, "profile", true, true).queryItems().back(),
              restkit::URLQueryItem("include", "private,family"));

    // Create and update are held to the same path, query and body, which leaves the HTTP method as
    // the difference between them. Both ask for private without being given a flag, unlike the
    // read above.
    DatasetMap content{{"isChild", DatasetValue::boolean(false)}};
    restkit::CreateDatasetURI create("u1", SourceSystem::tovix, "profile", content);
    restkit::UpdateDatasetURI update("u1", SourceSystem::tovix, "profile", content);
    EXPECT_EQ(create.httpMethod(), "POST");
    EXPECT_EQ(update.httpMethod(), "PATCH");
    EXPECT_EQ(create.path(), update.path());
    EXPECT_EQ(create.queryItems(), update.queryItems());
    EXPECT_EQ(create.queryItems(), (Items{{"UID", "u1"}, {"source", "tovix"}, {"include", "private"}}));
    // The body is one form field whose value is JSON text. In {"isChild":false} the braces become
    // %7B and %7D, the quotes %22 and the colon %3A, while the equals sign after the field name
    // stays bare because it separates name from value.
    EXPECT_EQ(create.postData(), platform::Data::fromString("dataset=%7B%22isChild%22%3Afalse%7D"));
    EXPECT_EQ(create.postData(), update.postData());
    EXPECT_EQ(platform::json::write(create.toJson()).value(), R"({"isChild":false})");
    // An empty dataset is still content: it is sent as an encoded {} and not as a missing body.
    EXPECT_EQ(restkit::CreateDatasetURI("u1", SourceSystem::tovix, "profile", {}).postData(),
              platform::Data::fromString("dataset=%7B%7D"));

    // The uid, the source and the namespace are enough to delete, so there is neither a body nor
    // an include item.
    restkit::DeleteDatasetURI remove("u1", SourceSystem::tovix, "profile");
    EXPECT_EQ(remove.httpMethod(), "DELETE");
    EXPECT_EQ(remove.postData(), std::nullopt);
    EXPECT_EQ(remove.queryItems(), (Items{{"UID", "u1"}, {"source", "tovix"}}));
}

// JSON has no way to write NaN, so the content cannot be turned into text. An absent body alone
// would look just like a request that never has one; postDataUnwritable tells the two apart, and
// formBody reports the failure.
TEST(DatasetEndpoints, AContentThatCannotBeWrittenHasNoBody) {
    restkit::CreateDatasetURI nan("u1", SourceSystem::tovix, "profile",
                                  {{"x", DatasetValue::double_(std::nan(""))}});
    EXPECT_EQ(nan.postData(), std::nullopt);
    EXPECT_TRUE(nan.postDataUnwritable());
    EXPECT_TRUE(nan.formBody().isFailure());
}

// An absent encoded value means that the text cannot be encoded, which is distinct from an empty
// result.
struct EncodeCase {
    const char* name;
    std::string text;
    std::optional<std::string> encoded;
};
void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

class FormEncoding : public testing::TestWithParam<EncodeCase> {};

TEST_P(FormEncoding, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(restkit::paramsEncoded(GetParam().text), GetParam().encoded);
}

// A space becomes %20 and a literal plus becomes %2B, since form readers take a bare plus for a
// space. Escaping works on UTF-8 bytes, so é, stored as C3 A9, gives two escapes. In the last row
// C3 opens a two-byte sequence but 28 cannot continue it, so the whole text is refused and no
// partial result comes back. Empty text is valid and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormEncoding,
    testing::Values(EncodeCase{"Unreserved", "AZaz09-._~", "AZaz09-._~"},
                    EncodeCase{"SpacePlusAmpersand", "a b+c&d", "a%20b%2Bc%26d"},
                    EncodeCase{"JSONPunctuation", R"({"k":"v"})", "%7B%22k%22%3A%22v%22%7D"},
                    EncodeCase{"EqualsBackslashAsteriskSolidusColon", "=\\*/:", "%3D%5C%2A%2F%3A"},
                    EncodeCase{"NonASCIIByteByByte", "é", "%C3%A9"}, EncodeCase{"Empty", "", ""},
                    EncodeCase{"NotUTF8", "\xC3\x28", std::nullopt}),
    [](const testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

} // namespace
