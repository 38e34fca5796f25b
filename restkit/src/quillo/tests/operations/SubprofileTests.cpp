// Sub-profiles and the dataset calls under them, against the loopback server.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Url.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/quillo/tests/QuilloTestSupport.hpp"

namespace {

using namespace quillotest;
using restkit::DatasetMap;
using restkit::DatasetValue;
using restkit::Quillo;
using restkit::QuilloError;
using restkit::Subprofile;
using testing::ScriptedResponse;
using Kind = QuilloError::Kind;
using Subprofiles = std::vector<Subprofile>;

// Used both to script the answer and to look up what was recorded. It has the leading slash,
// unlike the prefix given to refusePathPrefix further down.
const char* const kDatasetPath = "/v2/dataset/profile";
// Compared whole with errorDescription(), prefix included, so any change of wording in the service
// has to be repeated here. Both creation forms give this text, although they report it under
// different kinds.
const char* const kNoCreatedDataset =
    "Unknown error: In Quillo.createDataset(), POST call to dataset endpoint was successful but response "
    "contained no datasets, where we would expect to receive the dataset just created.";
// Differs from the creation text in the method name, the HTTP verb and the last word, so an update
// that reported the creation text would be caught.
const char* const kNoUpdatedDataset =
    "Unknown error: In Quillo.updateDataset(), PATCH call to dataset endpoint was successful but response "
    "contained no datasets, where we would expect to receive the dataset just updated.";

// Builds one record as JSON text. Nothing is escaped: uid and ns must be free of quotes and
// backslashes, and dataset must itself be valid JSON, as it is pasted in raw. record("a") gives
// uid "a", namespace "profile" and an empty dataset object.
std::string record(const std::string& uid, const std::string& ns = "profile",
                   const std::string& dataset = "{}") {
    return R"({"uid":")" + uid + R"(","namespace":")" + ns + R"(","dataset":)" + dataset +
           R"(,"created":"2024-02-29T23:59:59Z"})";
}

// Wraps records in the envelope the dataset endpoint answers with. extra lands after the data
// array but inside the outer object, so it has to begin with a comma. answer({}) gives
// {"meta":{"count":0},"data":[]}.
std::string answer(const std::vector<std::string>& records, const std::string& extra = "") {
    std::string body = R"({"meta":{"count":)" + std::to_string(records.size()) + R"(},"data":[)";
    // The comma goes before each record but the first, so one record or none still gives valid
    // JSON.
    for (std::size_t i = 0; i < records.size(); ++i)
        body += (i ? "," : "") + records[i];
    return body + "]" + extra + "}";
}

// Fixture for dataset calls that start with a token in place. Tests about fetching a token, or
// about sending nothing at all, use QuilloServiceTest directly.
class SubprofileService : public QuilloServiceTest {
protected:
    void SetUp() override {
        QuilloServiceTest::SetUp();
        // Goes after the base SetUp, which prepares the fixture. With this token the dataset
        // requests go out as "Bearer acc" and need no scripted answer for /v2/token.
        giveFreshToken("acc");
    }

    // Runs the listing through the publisher form and then the completion form, checks that they
    // agree and returns the second result. It makes two calls, so a test that counts requests
    // should call one form itself.
    QResult<Subprofiles> listBoth(bool privateData, bool familyData) {
        auto published = firstOf(client()->getSubprofiles(context, privateData, familyData));
        auto completed = callAndWait<Subprofiles>(
            [&](auto done) { client()->getSubprofiles(context, privateData, familyData, done); });
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions can be used only in
        // functions that return void.
        EXPECT_EQ(published.isSuccess(), completed.isSuccess());
        // Values are read only if both forms succeeded and errors only if both failed. A mixed
        // outcome has already been recorded as a failure above.
        if (published.isSuccess() && completed.isSuccess()) {
            EXPECT_EQ(published.value(), completed.value());
        } else if (published.isFailure() && completed.isFailure()) {
            EXPECT_EQ(published.error().kind(), completed.error().kind());
        }
        return completed;
    }
    QResult<Subprofile> createPublished(DatasetMap dataset) {
        return firstOf(client()->createSubprofile(context, std::move(dataset)));
    }
    QResult<Subprofile> createCompleted(DatasetMap dataset) {
        // The lambda captures the dataset by reference, which holds because the parameter outlives
        // the callAndWait call.
        return callAndWait<Subprofile>(
            [&](auto done) { client()->createSubprofile(context, dataset, done); });
    }
    QResult<Subprofile> update(DatasetMap dataset) {
        return callAndWait<Subprofile>(
            [&](auto done) { client()->updateSubprofile(context, dataset, done); });
    }
};

// ---- listing

struct IncludeCase {
    const char* name;
    bool privateData;
    bool familyData;
    // Compared as one raw string, so the order of the items and the unescaped comma are part of
    // the expectation.
    std::string query;
};
void PrintTo(const IncludeCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingRequest : public SubprofileService, public testing::WithParamInterface<IncludeCase> {};

TEST_P(ListingRequest, SendsTheIncludeItemOnlyForSetFlags) {
    const auto& c = GetParam();
    // An empty list is enough of an answer, since this test looks only at the request.
    server.route("GET", kDatasetPath, json(answer({})));
    ASSERT_TRUE(firstOf(client()->getSubprofiles(context, c.privateData, c.familyData)).isSuccess());
    auto rs = requestsTo(kDatasetPath);
    // Stops the test before rs[0] is read if nothing was sent, and also catches a repeated
    // request.
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].method, "GET");
    EXPECT_EQ(rs[0].query, c.query);
    EXPECT_EQ(rs[0].header("Authorization"), "Bearer acc");
    // The form content type is expected on the listing too, although it is a GET.
    EXPECT_EQ(rs[0].header("Content-Type"), "application/x-www-form-urlencoded");
}

// With no flag set the include item is absent rather than empty. With both set, the values share
// one item joined by a comma, private first, instead of the item appearing twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListingRequest,
    testing::Values(IncludeCase{"NoFlags", false, false, "UID=u42&source=tovix"},
                    IncludeCase{"Private", true, false, "UID=u42&source=tovix&include=private"},
                    IncludeCase{"Family", false, true, "UID=u42&source=tovix&include=family"},
                    IncludeCase{"Both", true, true, "UID=u42&source=tovix&include=private,family"}),
    [](const testing::TestParamInfo<IncludeCase>& info) { return std::string(info.param.name); });

struct ListingAnswerCase {
    const char* name;
    ScriptedResponse response;
    std::optional<std::vector<std::string>> uids; // absent: fails
    // Read only when uids is absent, so the rows that expect success leave it at its default.
    Kind failure = Kind::general;
};
void PrintTo(const ListingAnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class ListingAnswer : public SubprofileService, public testing::WithParamInterface<ListingAnswerCase> {};

// Compares whole vectors, so a changed order fails just as a missing or extra profile does.
TEST_P(ListingAnswer, GivesTheProfilesInTheServicesOrder) {
    const auto& c = GetParam();
    server.route("GET", kDatasetPath, c.response);
    auto r = listBoth(true, true);
    if (c.uids) {
        // The streamed text is evaluated only if the assertion fails, so error() is not called on
        // a successful result.
        ASSERT_TRUE(r.isSuccess()) << r.error().errorDescription().value_or("");
        std::vector<std::string> uids;
        for (const auto& s : r.value())
            uids.push_back(s.uid());
        EXPECT_EQ(uids, *c.uids);
    } else {
        ASSERT_TRUE(r.isFailure());
        EXPECT_EQ(r.error().kind(), c.failure);
    }
}

// Namespaces must match exactly, case included: of a, b, c and d only a and c stay, as "Profile"
// is not "profile". A record without dataset and created empties the whole list and still counts
// as success, as does a body without data. A body that is an array is a failure, and 404 has a
// kind of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListingAnswer,
    testing::Values(ListingAnswerCase{"OtherNamespacesDropped",
                                      json(answer({record("a"), record("b", "other"), record("c"),
                                                   record("d", "Profile")})),
                                      std::vector<std::string>{"a", "c"}},
                    ListingAnswerCase{"EmptyList", json(answer({})), std::vector<std::string>{}},
                    ListingAnswerCase{"NoData", json("{}"), std::vector<std::string>{}},
                    ListingAnswerCase{"OneMalformedRecordEmptiesTheList",
                                      json(answer({record("a"), R"({"uid":"b","namespace":"profile"})"})),
                                      std::vector<std::string>{}},
                    ListingAnswerCase{"NotFoundMeansNoProfilesYet", ScriptedResponse::text(404, "none"),
                                      std::nullopt, Kind::datasetDoesNotExist},
                    ListingAnswerCase{"ServerError", ScriptedResponse::text(500, "oops"), std::nullopt,
                                      Kind::general},
                    ListingAnswerCase{"ArrayBody", json("[]"), std::nullopt, Kind::general}),
    [](const testing::TestParamInfo<ListingAnswerCase>& info) { return std::string(info.param.name); });

TEST_F(SubprofileService, ListedProfilesCarryTheirValues) {
    // The dataset mixes text, integer and boolean values, so each accessor is checked against the
    // JSON type it has to read.
    server.route("GET", kDatasetPath,
                 json(answer({record("p1", "profile",
                                     R"({"displayName":"Ana","avatarId":3,"isChild":true,"birthYear":2016,)"
                                     R"("channelFilter":"kids","avatar":"https://img/a.png"})")})));
    auto r = listBoth(false, false);
    ASSERT_TRUE(r.isSuccess());
    // Guards the index below, which would be out of range on an empty list.
    ASSERT_EQ(r.value().size(), 1u);
    const auto& p = r.value()[0];
    EXPECT_EQ(p.displayName(), "Ana");
    EXPECT_EQ(p.avatarId(), 3);
    EXPECT_TRUE(p.isChild());
    EXPECT_EQ(p.birthYear(), 2016);
    EXPECT_EQ(p.channelFilter(), "kids");
    EXPECT_EQ(p.avatar(), "https://img/a.png");
    // The fixed created time of record(), 2024-02-29T23:59:59Z, is one second before 1 March 2024,
    // which starts at 1709251200. This checks both the leap day and the reading as UTC.
    EXPECT_EQ(p.created(), platform::Date(1709251199));
}

// ---- creation and update

TEST_F(SubprofileService, CreationPostsTheFormBodyByteForByte) {
    server.route("POST", kDatasetPath, json(answer({record("new")})));
    // A single key gives the body just one possible spelling, so it can be compared byte for byte
    // without depending on key order.
    auto r = createCompleted({{"isChild", DatasetValue::boolean(false)}});
    ASSERT_TRUE(r.isSuccess());
    EXPECT_EQ(r.value().uid(), "new");
    auto rs = requestsTo(kDatasetPath);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].method, "POST");
    // Creation asks for include=private by itself, though the caller passes no flag for it.
    EXPECT_EQ(rs[0].query, "UID=u42&source=tovix&include=private");
    // Percent-encoded {"isChild":false}: %7B and %7D are the braces, %22 the quotes and %3A the
    // colon. The JSON has no spaces.
    EXPECT_EQ(rs[0].body, "dataset=%7B%22isChild%22%3Afalse%7D");
    EXPECT_EQ(rs[0].header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(rs[0].header("Authorization"), "Bearer acc");
}

TEST_F(SubprofileService, UpdatePatchesTheWholeEditedContentAndTheServiceReadsItBack) {
    server.route("PATCH", kDatasetPath, json(answer({record("u42")})));
    // The text holds what could break on the way: plus, ampersand and equals sign have a meaning
    // in form bodies, quote and backslash need JSON escapes, and é takes two bytes in UTF-8. The
    // numbers include both a fractional and an integral double.
    DatasetMap edited{{"displayName", DatasetValue::text("A+B & C=D \"q\" \\ é/*:")},
                      {"birthYear", DatasetValue::integer(2016)},
                      {"ratio", DatasetValue::double_(1.5)},
                      {"whole", DatasetValue::double_(2.0)},
                      {"isChild", DatasetValue::boolean(true)}};
    auto r = update(edited);
    ASSERT_TRUE(r.isSuccess());
    auto rs = requestsTo(kDatasetPath);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].method, "PATCH");
    EXPECT_EQ(rs[0].query, "UID=u42&source=tovix&include=private");
    const std::string& body = rs[0].body;
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
    // prefix is 8 characters long, which is where the next line cuts.
    ASSERT_EQ(body.rfind("dataset=", 0), 0u);
    const std::string encoded = body.substr(8);
    // Only unreserved characters stay as they are.
    EXPECT_EQ(
        encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%"),
        std::string::npos);
    // A space has to become %20 and a literal plus %2B. Were the space written as a plus, a
    // decoder that handles only percent escapes would give back a plus.
    EXPECT_NE(encoded.find("A%2BB%20%26%20C%3DD"), std::string::npos);
    // é is encoded as its two UTF-8 bytes, C3 and A9. The slash follows directly as %2F, so the
    // JSON writer must not put a backslash before it, which would add %5C.
    EXPECT_NE(encoded.find("%C3%A9%2F%2A%3A"), std::string::npos);
    // A form decoder on the service side gets the content back unchanged.
    auto decoded = platform::percentDecode(encoded);
    ASSERT_TRUE(decoded);
    // The decoded text is only the dataset object, so it is wrapped in a minimal record with a uid
    // for the container decoder to read.
    auto map = decodeText<restkit::DatasetContainer>(R"({"uid":"x","dataset":)" + *decoded + "}");
    ASSERT_TRUE(map.isSuccess());
    const auto& content = map.value().dataset;
    EXPECT_EQ(content.at("displayName"), DatasetValue::text("A+B & C=D \"q\" \\ é/*:"));
    EXPECT_EQ(content.at("birthYear"), DatasetValue::integer(2016));
    EXPECT_EQ(content.at("ratio"), DatasetValue::double_(1.5));
    EXPECT_EQ(content.at("whole"), DatasetValue::integer(2)); // an integral double comes back as an integer
    EXPECT_EQ(content.at("isChild"), DatasetValue::boolean(true));
}

TEST_F(SubprofileService, AnEmptyContentIsAnEmptyObject) {
    server.route("POST", kDatasetPath, json(answer({record("new")})));
    ASSERT_TRUE(createPublished({}).isSuccess());
    ASSERT_EQ(requestsTo(kDatasetPath).size(), 1u);
    // This is {} percent-encoded: an empty map still sends the item, with an object as its value.
    EXPECT_EQ(requestsTo(kDatasetPath)[0].body, "dataset=%7B%7D");
}

// One scripted answer with the outcome expected from each creation form. The failures are listed
// separately because the two forms do not give the same kind for some answers.
struct CreateAnswerCase {
    const char* name;
    ScriptedResponse response;
    // Publisher form, then completion form: the uid made, or the failure and its text.
    std::optional<std::string> uid;
    // Must be filled in for a success row too, where they are not read.
    Kind publishedFailure, completedFailure;
    // An empty text means the description is not checked, not that it should be empty.
    std::string publishedText, completedText;
};
void PrintTo(const CreateAnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class CreationAnswer : public SubprofileService, public testing::WithParamInterface<CreateAnswerCase> {};

TEST_P(CreationAnswer, MapsAsEachFormDoes) {
    const auto& c = GetParam();
    server.route("POST", kDatasetPath, c.response);
    DatasetMap content{{"displayName", DatasetValue::text("Kid")}};
    // Both forms are sent the same content and get the same scripted answer, so a difference in
    // outcome comes from the form alone.
    auto published = createPublished(content);
    auto completed = createCompleted(content);
    if (c.uid) {
        ASSERT_TRUE(published.isSuccess());
        ASSERT_TRUE(completed.isSuccess());
        EXPECT_EQ(published.value().uid(), *c.uid);
        EXPECT_EQ(completed.value().uid(), *c.uid);
        // For a row that expects success the failure columns hold fillers, so the test ends before
        // comparing them.
        return;
    }
    ASSERT_TRUE(published.isFailure());
    ASSERT_TRUE(completed.isFailure());
    EXPECT_EQ(published.error().kind(), c.publishedFailure);
    EXPECT_EQ(completed.error().kind(), c.completedFailure);
    if (!c.publishedText.empty()) {
        EXPECT_EQ(published.error().errorDescription(), c.publishedText);
    }
    if (!c.completedText.empty()) {
        EXPECT_EQ(completed.error().errorDescription(), c.completedText);
    }
}

// The forms part in two rows. Without records the publisher form gives general and the completion
// form unknown, with the same text; on 404 the publisher form gives datasetDoesNotExist and the
// completion form general. Of several records the first is used, and a missing namespace is a
// mismatch whose text shows "nil".
INSTANTIATE_TEST_SUITE_P(
    Cases, CreationAnswer,
    testing::Values(CreateAnswerCase{"TwoRecordsGiveTheFirst",
                                     json(answer({record("first"), record("second")})), "first",
                                     Kind::general, Kind::general, "", ""},
                    CreateAnswerCase{"NoRecords", json(answer({})), std::nullopt, Kind::general,
                                     Kind::unknown, kNoCreatedDataset, kNoCreatedDataset},
                    CreateAnswerCase{"AnotherNamespace", json(answer({record("x", "other")})), std::nullopt,
                                     Kind::datasetNamespaceMismatch, Kind::datasetNamespaceMismatch,
                                     "Dataset namespace mismatch. Expected: \"profile\". Actual: \"other\"",
                                     "Dataset namespace mismatch. Expected: \"profile\". Actual: \"other\""},
                    CreateAnswerCase{"NoNamespace", json(R"({"data":[{"uid":"x","dataset":{}}]})"),
                                     std::nullopt, Kind::datasetNamespaceMismatch,
                                     Kind::datasetNamespaceMismatch,
                                     "Dataset namespace mismatch. Expected: \"profile\". Actual: \"nil\"",
                                     "Dataset namespace mismatch. Expected: \"profile\". Actual: \"nil\""},
                    CreateAnswerCase{"NotFound", ScriptedResponse::text(404, "none"), std::nullopt,
                                     Kind::datasetDoesNotExist, Kind::general, "", ""},
                    CreateAnswerCase{"ServerError", ScriptedResponse::text(500, "oops"), std::nullopt,
                                     Kind::general, Kind::general, "", ""}),
    [](const testing::TestParamInfo<CreateAnswerCase>& info) { return std::string(info.param.name); });

TEST_F(SubprofileService, UpdateAnswers) {
    server.route("PATCH", kDatasetPath, ScriptedResponse::text(404, "none"));
    auto notFound = update({});
    ASSERT_TRUE(notFound.isFailure());
    EXPECT_EQ(notFound.error().kind(), Kind::general); // not datasetDoesNotExist
    // The status stays reachable inside the general error, so a caller can still tell a 404 from
    // other failures.
    EXPECT_EQ(wrappedStatus(notFound.error()), 404);

    // Scripting the same method and path again replaces the earlier answer. The three steps of
    // this test rely on that, each setting its answer before its call.
    server.route("PATCH", kDatasetPath, json(answer({})));
    auto empty = update({});
    ASSERT_TRUE(empty.isFailure());
    EXPECT_EQ(empty.error().errorDescription(), kNoUpdatedDataset);

    // "profiles" begins with the expected name, so a mere prefix comparison would wrongly accept
    // it.
    server.route("PATCH", kDatasetPath, json(answer({record("x", "profiles")})));
    auto other = update({});
    ASSERT_TRUE(other.isFailure());
    EXPECT_EQ(other.error().kind(), Kind::datasetNamespaceMismatch);
}

TEST_F(SubprofileService, ARecordlessAnswersAuthIsStillStored) {
    // The auth object goes in through extra, next to an empty data array, so the answer carries
    // new auth but no record.
    server.route("POST", kDatasetPath, json(answer({}, R"(,"auth":)" + authJson("fromDataset", kNow + 600))));
    // The creation has to fail for lack of a record. The auth must be taken from the answer
    // regardless of that failure.
    ASSERT_TRUE(createCompleted({}).isFailure());
    ASSERT_TRUE(client()->auth());
    EXPECT_EQ(client()->auth()->accessToken, "fromDataset");
    server.route("GET", kDatasetPath, json(answer({})));
    ASSERT_TRUE(firstOf(client()->getSubprofiles(context, false, false)).isSuccess());
    // Shows that the stored token is put to use: the listing goes out without asking for another.
    EXPECT_TRUE(requestsTo("/v2/token").empty());
    // The last dataset request is the listing. The creation before it was recorded on the same
    // path, so back() is needed rather than the first entry.
    EXPECT_EQ(requestsTo(kDatasetPath).back().header("Authorization"), "Bearer fromDataset");
}

// Uses the plain fixture, which starts without a token, so each call first has to ask for one and
// is refused.
TEST_F(QuilloServiceTest, ARefusedTokenSurfacesDifferentlyInTheTwoCreationForms) {
    server.route("GET", "/v2/token", ScriptedResponse::text(401, "refused"));
    auto published = firstOf(client()->createSubprofile(context, {}));
    ASSERT_TRUE(published.isFailure());
    ASSERT_EQ(published.error().kind(), Kind::general);
    // The publisher form wraps the refusal in a general error, so its kind has to be read from the
    // inner error. The completion form below reports the same refusal directly. Code that handles
    // reconsent must look in both places.
    EXPECT_EQ(published.error().asGeneral()->error.as<QuilloError>()->kind(), Kind::accountReconsentRequired);

    auto completed =
        callAndWait<Subprofile>([&](auto done) { client()->createSubprofile(context, {}, done); });
    ASSERT_TRUE(completed.isFailure());
    EXPECT_EQ(completed.error().kind(), Kind::accountReconsentRequired);

    // The listing hands the refusal on unchanged.
    auto listed = firstOf(client()->getSubprofiles(context, false, false));
    ASSERT_TRUE(listed.isFailure());
    EXPECT_EQ(listed.error().kind(), Kind::accountReconsentRequired);
    // With no token granted, none of the three calls may go on to the dataset endpoint.
    EXPECT_TRUE(requestsTo(kDatasetPath).empty());
}

TEST_F(QuilloServiceTest, APublishedCreationWithoutAnyTokenReportsItsText) {
    // The token request succeeds but its answer holds no auth data. That leaves neither a token
    // nor an error to pass on, which is the case the text below describes.
    server.route("GET", "/v2/token", json("{}"));
    auto r = firstOf(client()->createSubprofile(context, {}));
    ASSERT_TRUE(r.isFailure());
    EXPECT_EQ(r.error().errorDescription(),
              "Unknown error: In Quillo.createDataset(), no saved auth data and no authError found");
    auto u = callAndWait<Subprofile>([&](auto done) { client()->updateSubprofile(context, {}, done); });
    ASSERT_TRUE(u.isFailure());
    EXPECT_EQ(u.error().errorDescription(),
              "Unknown error: In Quillo.updateDataset(), no saved auth data and no authError found");
}

// ---- contents that cannot be written are refused, and nothing is sent

struct UnwritableCase {
    const char* name;
    DatasetValue value;
};
void PrintTo(const UnwritableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnwritableContent : public QuilloServiceTest, public testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableContent, FailsWithAnEncodingErrorAndSendsNothing) {
    // A valid entry goes beside the bad one, so the test shows that one unwritable value refuses
    // the whole map rather than being dropped from it.
    DatasetMap content{{"displayName", DatasetValue::text("ok")}, {"bad", GetParam().value}};
    // Both creation forms and the update get the same content, and all have to fail in the same
    // way.
    std::vector<QResult<Subprofile>> results{
        firstOf(client()->createSubprofile(context, content)),
        callAndWait<Subprofile>([&](auto done) { client()->createSubprofile(context, content, done); }),
        callAndWait<Subprofile>([&](auto done) { client()->updateSubprofile(context, content, done); })};
    for (const auto& r : results) {
        ASSERT_TRUE(r.isFailure());
        // The kind is asserted first because asGeneral() is dereferenced on the next line.
        ASSERT_EQ(r.error().kind(), Kind::general);
        EXPECT_TRUE(r.error().asGeneral()->error.is<platform::json::EncodingError>());
    }
    // This fixture has no token, so a count of zero also proves that the content is encoded before
    // a token is asked for. With a token already in place that order would go unseen.
    EXPECT_EQ(server.requestCount(), 0u); // not even a token request
}

// JSON has no notation for NaN or the infinities. In the text, byte C3 opens a two-byte UTF-8
// sequence, but 28 is not a continuation byte, which would lie between 80 and BF.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableContent,
    testing::Values(
        UnwritableCase{"NaN", DatasetValue::double_(std::nan(""))},
        UnwritableCase{"Infinity", DatasetValue::double_(std::numeric_limits<double>::infinity())},
        UnwritableCase{"NegativeInfinity", DatasetValue::double_(-std::numeric_limits<double>::infinity())},
        UnwritableCase{"TextThatIsNotUTF8", DatasetValue::text("bad \xC3\x28 bytes")}),
    [](const testing::TestParamInfo<UnwritableCase>& info) { return std::string(info.param.name); });

// ---- deletion clears history and watchlist first

struct DeletionCase {
    const char* name;
    // The three statuses are what the server answers to each DELETE. datasetStatus has no effect
    // in rows where datasetDeleted is false, because that request is not sent.
    int historyStatus;
    int watchlistStatus;
    int datasetStatus;
    bool datasetDeleted; // the dataset request is sent
    bool succeeds;
    std::string failingPath; // whose failure is reported
};
void PrintTo(const DeletionCase& c, std::ostream* os) {
    *os << c.name;
}

class Deletion : public SubprofileService, public testing::WithParamInterface<DeletionCase> {};

// Checks the order by its effect: the dataset is deleted only after both other steps went through,
// so a failed deletion leaves the profile there for another attempt.
TEST_P(Deletion, ReportsAFailedStepAndKeepsTheProfileToRetry) {
    const auto& c = GetParam();
    // A 200 gets a JSON object as its body, because a dataset deletion answered without one counts
    // as a failure. Other statuses get plain text.
    auto reply = [](int status) {
        return status == 200 ? json(R"({"data":[]})") : ScriptedResponse::text(status, "x");
    };
    server.route("DELETE", "/v2/history", reply(c.historyStatus));
    server.route("DELETE", "/v2/saved/watchlist", reply(c.watchlistStatus));
    server.route("DELETE", kDatasetPath, reply(c.datasetStatus));

    auto r = callAndWait<Quillo::Unit>([&](auto done) { client()->deleteSubprofile(context, done); });

    auto history = requestsTo("/v2/history");
    auto watchlist = requestsTo("/v2/saved/watchlist");
    auto dataset = requestsTo(kDatasetPath);
    // History and watchlist are each requested once in every row, so a failure of one does not
    // keep the other from being sent.
    ASSERT_EQ(history.size(), 1u);
    ASSERT_EQ(watchlist.size(), 1u);
    EXPECT_EQ(history[0].query, "UID=u42&source=tovix&slug=watchlist");
    EXPECT_EQ(watchlist[0].query, "UID=u42&source=tovix");
    // Also guards dataset[0] below, which is read only in rows that expect the request.
    ASSERT_EQ(dataset.size(), c.datasetDeleted ? 1u : 0u);
    if (c.datasetDeleted) {
        EXPECT_EQ(dataset[0].method, "DELETE");
        EXPECT_EQ(dataset[0].query, "UID=u42&source=tovix");
        EXPECT_EQ(dataset[0].body, "");
    }
    ASSERT_EQ(r.isSuccess(), c.succeeds);
    if (!c.succeeds) {
        ASSERT_EQ(r.error().kind(), Kind::general);
        // The failed step is identified by unwrapping: the general error holds a loader error,
        // which carries a network error, which knows its request path. Each layer is checked
        // before the next is read.
        const auto* loader = r.error().asGeneral()->error.as<restkit::LoaderError>();
        ASSERT_TRUE(loader && loader->carriedError());
        const auto* network = loader->carriedError()->as<restkit::NetworkError>();
        ASSERT_TRUE(network && network->requestPath());
        EXPECT_EQ(*network->requestPath(), c.failingPath);
    }
}

// A 404 counts as done for history and watchlist, since there is nothing left to clear, but as a
// failure for the dataset itself. If both first steps fail, the history error is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, Deletion,
    testing::Values(DeletionCase{"AllSucceed", 200, 200, 200, true, true, ""},
                    DeletionCase{"MissingHistoryAndWatchlistCountAsGone", 404, 404, 200, true, true, ""},
                    DeletionCase{"HistoryFails", 500, 200, 200, false, false, "/v2/history"},
                    DeletionCase{"WatchlistFails", 200, 503, 200, false, false, "/v2/saved/watchlist"},
                    DeletionCase{"BothFailTheHistoryIsReported", 500, 500, 200, false, false, "/v2/history"},
                    DeletionCase{"DatasetFails", 200, 200, 500, true, false, "/v2/dataset/profile"},
                    DeletionCase{"MissingDatasetIsAFailure", 200, 200, 404, true, false,
                                 "/v2/dataset/profile"}),
    [](const testing::TestParamInfo<DeletionCase>& info) { return std::string(info.param.name); });

TEST_F(SubprofileService, ADatasetDeletionAnsweredWithoutAJSONObjectFails) {
    server.route("DELETE", "/v2/history", json("{}"));
    server.route("DELETE", "/v2/saved/watchlist", json("{}"));
    // A success status is not enough: the empty body is no JSON object, so the deletion is
    // reported as failed. The first two steps are given objects so that they cannot be the cause.
    server.route("DELETE", kDatasetPath, ScriptedResponse::text(200, ""));
    auto r = callAndWait<Quillo::Unit>([&](auto done) { client()->deleteSubprofile(context, done); });
    ASSERT_TRUE(r.isFailure());
    EXPECT_EQ(r.error().kind(), Kind::general);
}

TEST_F(QuilloServiceTest, ADeletionSharesOneTokenRequestBetweenItsSteps) {
    server.route("GET", "/v2/token", tokenAnswer("new"));
    // Answers whatever has no route of its own with an empty object, which lets all three deletion
    // steps succeed.
    server.handleUnmatched([](const testing::RecordedRequest&) { return json("{}"); });
    auto r = callAndWait<Quillo::Unit>([&](auto done) { client()->deleteSubprofile(context, done); });
    ASSERT_TRUE(r.isSuccess());
    EXPECT_EQ(requestsTo("/v2/token").size(), 1u);
    // One token request plus history, watchlist and dataset. A token request for each step would
    // raise this to six.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST_F(SubprofileService, DatasetRequestsThatCannotBeBuiltStillComplete) {
    // Only paths under this prefix are refused, so the history and watchlist steps of a deletion
    // can still be built and reach the server. The prefix is written without a leading slash.
    context->refusePathPrefix = "v2/dataset";
    server.handleUnmatched([](const testing::RecordedRequest&) { return json("{}"); });
    const std::string text = "Unknown error: Unable to allocate dataLoader";
    std::vector<std::optional<QuilloError>> failures;
    // A generic lambda, because the results hold different value types. It reduces them to
    // optional errors that fit in one vector.
    auto failureOf = [](const auto& r) { return r.isFailure() ? std::optional(r.error()) : std::nullopt; };
    failures.push_back(failureOf(firstOf(client()->getSubprofiles(context, false, false))));
    failures.push_back(failureOf(
        callAndWait<Subprofiles>([&](auto done) { client()->getSubprofiles(context, false, false, done); })));
    failures.push_back(failureOf(createPublished({})));
    failures.push_back(failureOf(createCompleted({})));
    failures.push_back(failureOf(update({})));
    // Deletion gets to the refused request only after its first two steps have been answered, so
    // this also covers a failure to build a later step.
    failures.push_back(
        failureOf(callAndWait<Quillo::Unit>([&](auto done) { client()->deleteSubprofile(context, done); })));
    for (const auto& f : failures) {
        // An empty entry means that call succeeded. The assertion stops the test before it is
        // dereferenced.
        ASSERT_TRUE(f);
        EXPECT_EQ(f->errorDescription(), text);
    }
    EXPECT_TRUE(requestsTo(kDatasetPath).empty());
}

} // namespace
