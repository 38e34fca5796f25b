// Saved shows and saved live streams against the loopback server.
#include <gtest/gtest.h>

#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/quillo/tests/QuilloTestSupport.hpp"

namespace {

using namespace quillotest;
using restkit::Quillo;
using restkit::QuilloContextPtr;
using restkit::QuilloError;
using restkit::SavedData;
using testing::ScriptedResponse;
using Kind = QuilloError::Kind;
using Saved = std::vector<SavedData>;

// Returns a closure instead of making the call, so the case tables can be built before a client,
// context or server exists. The closure waits for the completion, and outcomeOf reduces the typed
// result to an Outcome, which lets operations with different value types run through the same
// assertions.
Call listShows() {
    return [](Quillo& q, const QuilloContextPtr& c) {
        return outcomeOf(callAndWait<Saved>([&](auto done) { q.listWatchlistShowIds(c, done); }));
    };
}
Call addShow(std::int64_t id) {
    return [id](Quillo& q, const QuilloContextPtr& c) {
        return outcomeOf(callAndWait<Saved>([&](auto done) { q.addWatchlistShow(id, c, done); }));
    };
}
Call deleteShow(std::int64_t id) {
    return [id](Quillo& q, const QuilloContextPtr& c) {
        return outcomeOf(callAndWait<Quillo::Unit>([&](auto done) { q.deleteShow(id, c, done); }));
    };
}
// The live stream operations return a publisher, so firstOf takes the place that callAndWait has
// for the completion forms; nothing is sent until it subscribes. The house number is captured by
// value because the closure runs after this function has returned.
Call addLivestream(std::string houseNumber) {
    return [houseNumber](Quillo& q, const QuilloContextPtr& c) {
        return outcomeOf(firstOf(q.addLivestream(houseNumber, c)));
    };
}
Call listLivestreams() {
    return [](Quillo& q, const QuilloContextPtr& c) { return outcomeOf(firstOf(q.listLivestreams(c))); };
}

const std::string kItem = R"({"oid":"o1","slug":"watchlist","namespace":"show","key":"123","order":2,)"
                          R"("source":"tovix","created":"2021-03-04T05:06:07.890+0000"})";
const std::string kOtherItem = R"({"oid":"o2","slug":"watchlist","namespace":"show","key":"456","order":1})";

class SavedService : public SignedInServiceTest {};

// ---- the requests

class SavedRequest : public SavedService, public testing::WithParamInterface<RequestCase> {};

TEST_P(SavedRequest, IsSentAsDescribed) {
    const auto& c = GetParam();
    context->source_ = c.source;
    context->headers = {{"user-agent", "tovix/1"}};
    // Any path is answered, so a wrong path shows up as a readable mismatch below and not as a
    // failed call.
    server.handleUnmatched([](const testing::RecordedRequest&) { return json(R"({"data":[]})"); });

    EXPECT_TRUE(c.call(*client(), context).ok());

    auto requests = server.requests();
    // Exactly one request also proves that the stored token was used without a refresh. It has to
    // be an ASSERT, as the next line indexes the list.
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, c.method);
    EXPECT_EQ(r.path, c.path);
    // Compared as one string, so the order of the parameters is fixed as well as their values.
    EXPECT_EQ(r.query, c.query);
    EXPECT_EQ(r.body, "");
    EXPECT_EQ(r.header("Authorization"), "Bearer acc");
    EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.header("user-agent"), "tovix/1");
}

// The escaping row shows that a house number stays one path segment: in "a/b c?d#e%f" the slash
// becomes %2F, the space %20, the question mark %3F, the hash %23 and the percent sign %25. Three
// dots go out unchanged, unlike the values refused in UnusableHouseNumber. The delete row has no
// raw parameter, in contrast to the other operations.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedRequest,
    testing::Values(RequestCase{"ListWatchlist", listShows(), "GET", "/v2/saved/watchlist/show",
                                "UID=u42&raw=1&source=tovix"},
                    RequestCase{"ListWatchlistForNews", listShows(), "GET", "/v2/saved/watchlist/show",
                                "UID=u42&raw=1&source=news", restkit::SourceSystem::news},
                    RequestCase{"AddShow", addShow(123), "POST", "/v2/saved/watchlist/show/123",
                                "UID=u42&raw=1&source=tovix"},
                    RequestCase{"AddNegativeShow", addShow(-5), "POST", "/v2/saved/watchlist/show/-5",
                                "UID=u42&raw=1&source=tovix"},
                    RequestCase{"DeleteShow", deleteShow(123), "DELETE", "/v2/saved/watchlist/show/123",
                                "UID=u42&source=tovix"},
                    RequestCase{"AddLivestream", addLivestream("AB1234C"), "PATCH",
                                "/v2/saved/livestreams/video/AB1234C", "UID=u42&raw=1&order=1&source=tovix"},
                    RequestCase{"AddLivestreamEscapesTheHouseNumber", addLivestream("a/b c?d#e%f"), "PATCH",
                                "/v2/saved/livestreams/video/a%2Fb%20c%3Fd%23e%25f",
                                "UID=u42&raw=1&order=1&source=tovix"},
                    RequestCase{"AddLivestreamEncodesADotSegment", addLivestream("..."), "PATCH",
                                "/v2/saved/livestreams/video/...", "UID=u42&raw=1&order=1&source=tovix"},
                    RequestCase{"ListLivestreams", listLivestreams(), "GET", "/v2/saved/livestreams/video",
                                "UID=u42&raw=1&orderBy=updated&source=tovix"}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// ---- the answers

struct AnswerCase {
    // Becomes the suffix of the test name, so it must be unique in the table and made of letters
    // and digits.
    const char* name;
    ScriptedResponse answer;
    // Expected per family: the listing and the add, the delete, the live streams.
    std::optional<std::size_t> listed; // absent: fails as below
    // Read when listed is absent; in rows with a count the value has no effect. It is the kind the
    // watchlist calls report, while the live stream calls report general and may carry this kind
    // inside.
    Kind listFailure;
    // Kept apart from listed because the delete does not need the items: a null data field fails a
    // listing but completes a delete.
    bool deleteSucceeds;
    int status = 0; // of a wrapped HTTP failure
};
// GoogleTest finds this by the argument's type and prints the case name; without it a failure
// would dump the raw bytes of the struct.
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class SavedAnswer : public SavedService, public testing::WithParamInterface<AnswerCase> {};

TEST_P(SavedAnswer, MapsToTheValueOrTheError) {
    const auto& c = GetParam();
    server.handleUnmatched([&](const testing::RecordedRequest&) { return c.answer; });

    for (const auto& [family, call] :
         std::vector<std::pair<std::string, Call>>{{"list", listShows()}, {"add", addShow(1)}}) {
        SCOPED_TRACE(family);
        Outcome o = call(*client(), context);
        if (c.listed) {
            ASSERT_TRUE(o.ok()) << o.error->errorDescription().value_or("");
            EXPECT_EQ(o.count, *c.listed);
        } else {
            ASSERT_FALSE(o.ok());
            EXPECT_EQ(o.error->kind(), c.listFailure);
            if (c.status) {
                EXPECT_EQ(wrappedStatus(*o.error), c.status);
            }
        }
    }

    Outcome deleted = deleteShow(1)(*client(), context);
    EXPECT_EQ(deleted.ok(), c.deleteSucceeds);
    // A delete fails here for a 404 as it does for a 500, whereas deleteHistory treats a 404 as
    // success.
    if (!c.deleteSucceeds) {
        EXPECT_EQ(deleted.error->kind(), Kind::general);
    }

    // Live streams wrap every failure after the request was built in general(error:).
    for (const auto& [family, call] : std::vector<std::pair<std::string, Call>>{
             {"listLivestreams", listLivestreams()}, {"addLivestream", addLivestream("AB1")}}) {
        SCOPED_TRACE(family);
        Outcome o = call(*client(), context);
        if (c.listed) {
            ASSERT_TRUE(o.ok());
            EXPECT_EQ(o.count, *c.listed);
        } else {
            ASSERT_FALSE(o.ok());
            EXPECT_EQ(o.error->kind(), Kind::general);
            // For NoData the watchlist listing reports unableToRetrieveSavedData directly, while
            // the live stream calls put that same error inside general. The text stays that of the
            // inner error, without a prefix, so a caller that looks at the kind must unwrap it
            // first.
            if (c.listFailure == Kind::unableToRetrieveSavedData) {
                const auto* inner = o.error->asGeneral()->error.as<QuilloError>();
                ASSERT_TRUE(inner);
                EXPECT_EQ(inner->kind(), Kind::unableToRetrieveSavedData);
                EXPECT_EQ(o.error->errorDescription(), "Unable to retrieve saved data");
            }
        }
    }
}

// One bad item fails the whole list: AnItemWithoutOrder starts with the valid kItem and still
// yields an error, not a count of 1. An order of "3" as text is not converted. An object with
// missing or unusable data gives unableToRetrieveSavedData, while a body that is not a JSON object
// gives general and fails the delete too.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedAnswer,
    testing::Values(
        AnswerCase{"TwoItems", json(R"({"data":[)" + kItem + "," + kOtherItem + "]}"), 2, Kind::general,
                   true},
        AnswerCase{"EmptyList", json(R"({"data":[]})"), 0, Kind::general, true},
        AnswerCase{"NoData", json("{}"), std::nullopt, Kind::unableToRetrieveSavedData, true},
        AnswerCase{"NullData", json(R"({"data":null,"meta":{"count":0}})"), std::nullopt,
                   Kind::unableToRetrieveSavedData, true},
        AnswerCase{"AnItemWithoutOrder",
                   json(R"({"data":[)" + kItem + R"(,{"oid":"o","slug":"s","namespace":"n","key":"k"}]})"),
                   std::nullopt, Kind::unableToRetrieveSavedData, true},
        AnswerCase{"AnItemWithTextOrder",
                   json(R"({"data":[{"oid":"o","slug":"s","namespace":"n","key":"k","order":"3"}]})"),
                   std::nullopt, Kind::unableToRetrieveSavedData, true},
        AnswerCase{"AnArrayBody", json("[1]"), std::nullopt, Kind::general, false},
        AnswerCase{"NotJSON", json("<html>"), std::nullopt, Kind::general, false},
        AnswerCase{"ServerError", ScriptedResponse::text(500, "oops"), std::nullopt, Kind::general, false,
                   500},
        AnswerCase{"NotFound", ScriptedResponse::text(404, "gone"), std::nullopt, Kind::general, false, 404}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(SavedService, ItemsArePassedOnAsTheServiceSentThem) {
    server.route("GET", "/v2/saved/watchlist/show", json(R"({"data":[)" + kItem + "," + kOtherItem + "]}"));
    auto r = callAndWait<Saved>([&](auto done) { client()->listWatchlistShowIds(context, done); });
    ASSERT_TRUE(r.isSuccess());
    ASSERT_EQ(r.value().size(), 2u);
    // The item with order 2 stays ahead of the one with order 1, so the client does not sort the
    // list by that field.
    EXPECT_EQ(r.value()[0].key(), "123");
    EXPECT_EQ(r.value()[0].order(), 2);
    EXPECT_EQ(r.value()[0].source(), restkit::SourceSystem::tovix);
    // The .890 of the sent time is dropped: 18690 days of 86400 seconds plus 18367 seconds make
    // 1614834367.
    EXPECT_EQ(r.value()[0].created(), platform::Date(1614834367)); // 2021-03-04T05:06:07Z
    EXPECT_EQ(r.value()[1].key(), "456");
    EXPECT_EQ(r.value()[1].source(), std::nullopt);
}

// The answer holds auth but no data, so the call fails while its token is stored all the same.
// Storing the token must therefore not depend on the data being present.
TEST_F(SavedService, ALivestreamAnswersAuthReplacesTheStoredToken) {
    server.route("GET", "/v2/saved/livestreams/video",
                 json(R"({"auth":)" + authJson("next", kNow + 900) + "}"));
    auto r = firstOf(client()->listLivestreams(context));
    ASSERT_TRUE(r.isFailure());
    EXPECT_EQ(r.error().kind(), Kind::general);
    ASSERT_TRUE(client()->auth());
    EXPECT_EQ(client()->auth()->accessToken, "next");
}

// ---- failures before the request

TEST_F(QuilloServiceTest, LivestreamsWithoutAnyTokenReportTheListingText) {
    // An empty object is a successful answer without a token, which leaves neither a token nor an
    // error to report. Both live stream calls then use the text that names listWatchlistShowIds,
    // so that name does not identify the failing operation.
    server.route("GET", "/v2/token", json("{}"));
    for (auto call : {addLivestream("AB1"), listLivestreams()}) {
        Outcome o = call(*client(), context);
        ASSERT_FALSE(o.ok());
        EXPECT_EQ(
            o.error->errorDescription(),
            "Unknown error: In Quillo.listWatchlistShowIds(), no saved auth data and no authError found");
    }
    server.route("GET", "/v2/token", ScriptedResponse::text(401, "refused"));
    Outcome refused = listLivestreams()(*client(), context);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error->kind(), Kind::accountReconsentRequired);
    EXPECT_TRUE(requestsTo("/v2/saved/livestreams/video").empty());
}

TEST_F(QuilloServiceTest, LivestreamsGoOnWithAnOlderTokenAfterAFailedRefresh) {
    server.route("GET", "/v2/token", ScriptedResponse::text(500, "down"));
    server.route("GET", "/v2/saved/livestreams/video", json(R"({"data":[]})"));
    // Expired for 30 seconds, so a refresh is tried first; its 500 does not stop the call, which
    // goes out with the old token. getSubprofiles behaves differently and fails when its refresh
    // is refused.
    client()->setAuth(token("old", -30));
    EXPECT_TRUE(listLivestreams()(*client(), context).ok());
    ASSERT_EQ(requestsTo("/v2/saved/livestreams/video").size(), 1u);
    EXPECT_EQ(requestsTo("/v2/saved/livestreams/video")[0].header("Authorization"), "Bearer old");
}

TEST_F(SavedService, ALivestreamRequestGoesOutOnlyWhenSubscribed) {
    server.route("GET", "/v2/saved/livestreams/video", json(R"({"data":[]})"));
    auto publisher = client()->listLivestreams(context);
    // Had the request been sent on creation but arrived after this check, the final count would be
    // 3 instead of 2.
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_TRUE(firstOf(publisher).isSuccess());
    // Each subscription sends the request anew.
    EXPECT_TRUE(firstOf(publisher).isSuccess());
    EXPECT_EQ(requestsTo("/v2/saved/livestreams/video").size(), 2u);
}

struct RefusedHouseNumber {
    const char* name;
    std::string houseNumber;
};
void PrintTo(const RefusedHouseNumber& c, std::ostream* os) {
    *os << c.name;
}

class UnusableHouseNumber : public SavedService, public testing::WithParamInterface<RefusedHouseNumber> {};

TEST_P(UnusableHouseNumber, IsRefusedBeforeAnyRequest) {
    client()->clearAuth(); // not even a token request goes out
    Outcome o = addLivestream(GetParam().houseNumber)(*client(), context);
    ASSERT_FALSE(o.ok());
    EXPECT_EQ(o.error->kind(), Kind::general);
    EXPECT_EQ(o.error->errorDescription(), "The house number is not usable in a request path.");
    EXPECT_EQ(server.requestCount(), 0u);
}

// Percent-encoding cannot help with these three: an empty segment holds nothing to encode, and
// dots are unreserved characters, so "." and ".." would still read as path navigation and could
// address another resource.
INSTANTIATE_TEST_SUITE_P(Cases, UnusableHouseNumber,
                         testing::Values(RefusedHouseNumber{"Empty", ""}, RefusedHouseNumber{"Dot", "."},
                                         RefusedHouseNumber{"DotDot", ".."}),
                         [](const testing::TestParamInfo<RefusedHouseNumber>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SavedService, RequestsThatCannotBeBuiltStillComplete) {
    context->refusePathPrefix = "v2/saved";
    for (auto call : {listShows(), addShow(1), deleteShow(1)}) {
        Outcome o = call(*client(), context);
        ASSERT_FALSE(o.ok());
        EXPECT_EQ(o.error->errorDescription(), "Unknown error: Unable to allocate dataLoader");
    }
    for (auto call : {listLivestreams(), addLivestream("AB1")}) {
        Outcome o = call(*client(), context);
        ASSERT_FALSE(o.ok());
        // The trailing space belongs to the text. The publisher calls word this failure
        // differently from the completion calls above, so the two loops cannot be merged.
        EXPECT_EQ(o.error->errorDescription(), "Unknown error: Unable to initialize resource ");
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
