// History and progress operations against the loopback server.
#include <gtest/gtest.h>

#include "restkit/src/quillo/Common/InvalidPathSegmentError.hpp"
#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/quillo/tests/QuilloTestSupport.hpp"

namespace {

using namespace quillotest;
using restkit::HistoryData;
using restkit::HistoryType;
using restkit::Quillo;
using restkit::QuilloContextPtr;
using restkit::QuilloError;
using restkit::QuilloSlug;
using restkit::SourceSystem;
using testing::ScriptedResponse;
using Kind = QuilloError::Kind;
using Entries = std::vector<HistoryData>;

// Adapts the completion-style operations to a Call: start receives the client, the context and the
// completion that callAndWait supplies. Its parameters can be auto because their types follow from
// that call, which keeps the wrappers below to plain forwarding.
template <typename F> Call entriesCall(F start) {
    return [start](Quillo& q, const QuilloContextPtr& c) {
        return outcomeOf(callAndWait<Entries>([&](auto done) { start(q, c, done); }));
    };
}

// Stays outside entriesCall because its completion delivers Unit and not entries.
Call deleteHistory(QuilloSlug slug) {
    return [slug](Quillo& q, const QuilloContextPtr& c) {
        return outcomeOf(callAndWait<Quillo::Unit>([&](auto done) { q.deleteHistory(c, slug, done); }));
    };
}
Call viewingHistory(std::uint64_t limit) {
    return entriesCall([limit](Quillo& q, auto c, auto done) { q.viewingHistory(limit, c, done); });
}
// The trailing underscore keeps the flag apart from the lambda's own done, which is the
// completion.
Call recentVideos(std::uint64_t limit, bool done_) {
    return entriesCall([=](Quillo& q, auto c, auto done) { q.listRecentVideos(limit, done_, c, done); });
}
// Three states reach the query: nullopt leaves done out, true gives done=1 and false gives done=0.
// So false is a value of its own and not the same as no restriction.
Call videosForShow(std::int64_t show, std::optional<bool> markedAsDone) {
    return entriesCall(
        [=](Quillo& q, auto c, auto done) { q.listVideosForShow(c, show, markedAsDone, done); });
}
Call videoProgress(std::int64_t show, std::string houseNumber) {
    return entriesCall([=](Quillo& q, auto c, auto done) { q.getVideoProgress(c, show, houseNumber, done); });
}
// The progress becomes the last path segment and isDone a query value: 754 and false give a path
// ending in /progress/754 with done=0.
Call updateProgress(std::int64_t show, std::string houseNumber, std::int64_t progress, bool isDone) {
    return entriesCall([=](Quillo& q, auto c, auto done) {
        q.updateVideoProgress(c, show, houseNumber, progress, isDone, done);
    });
}
// Source and type are optional path segments behind the slug: with both absent the path is
// /v2/history/feed, and "bbc" with audio gives /v2/history/feed/bbc/audio.
Call articleHistory(std::optional<std::string> contentSource, std::optional<HistoryType> type,
                    QuilloSlug slug, std::uint64_t limit) {
    return entriesCall([=](Quillo& q, auto c, auto done) {
        q.listArticleHistory(c, contentSource, type, slug, limit, done);
    });
}
// Takes its own source, which goes into the query in place of the context's: news is sent although
// the other rows, with the same context, send tovix.
Call articleRead(std::string contentSource, std::int64_t id, SourceSystem source, QuilloSlug slug) {
    return entriesCall(
        [=](Quillo& q, auto c, auto done) { q.addArticleRead(c, contentSource, id, source, slug, done); });
}

const std::string kEntry =
    R"({"uid":"u42","oid":"o","slug":"watchlist","namespace":"video","key":"AB1234C",)"
    R"("progress":754,"done":false,"source":"tovix","lastAccessed":"2024-03-01T10:15:30.123+0000"})";

class HistoryService : public SignedInServiceTest {};

// ---- requests

class HistoryRequest : public HistoryService, public testing::WithParamInterface<RequestCase> {};

TEST_P(HistoryRequest, IsSentAsDescribed) {
    const auto& c = GetParam();
    server.handleUnmatched([](const testing::RecordedRequest&) { return json(R"({"data":[]})"); });
    EXPECT_TRUE(c.call(*client(), context).ok());
    auto rs = server.requests();
    // One request and no more: a token fetch in between would show up here as a second.
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].method, c.method);
    EXPECT_EQ(rs[0].path, c.path);
    // The whole string is compared, and the parameter order differs between operations:
    // viewingHistory puts slug before source, deleteHistory after it.
    EXPECT_EQ(rs[0].query, c.query);
    EXPECT_EQ(rs[0].body, "");
    EXPECT_EQ(rs[0].header("Authorization"), "Bearer acc");
    EXPECT_EQ(rs[0].header("Content-Type"), "application/x-www-form-urlencoded");
}

// Edge values are sent as given: a limit of 0 goes out as limit=0 and show -4 as /show/-4. House
// numbers are escaped into one segment, so "../x?y" becomes ..%2Fx%3Fy; the encoded slash keeps it
// from climbing the path, and it is not refused the way a bare ".." is.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryRequest,
    testing::Values(
        RequestCase{"DeleteHistory", deleteHistory(QuilloSlug::watchlist), "DELETE", "/v2/history",
                    "UID=u42&source=tovix&slug=watchlist"},
        RequestCase{"DeleteFeedHistory", deleteHistory(QuilloSlug::feed), "DELETE", "/v2/history",
                    "UID=u42&source=tovix&slug=feed"},
        RequestCase{"ViewingHistory", viewingHistory(60), "GET", "/v2/history/video",
                    "UID=u42&slug=watchlist&source=tovix&raw=1&limit=60"},
        RequestCase{"RecentVideosNotDone", recentVideos(10, false), "GET", "/v2/history/video/recent",
                    "UID=u42&slug=watchlist&source=tovix&done=0&raw=1&limit=10"},
        RequestCase{"RecentVideosDone", recentVideos(0, true), "GET", "/v2/history/video/recent",
                    "UID=u42&slug=watchlist&source=tovix&done=1&raw=1&limit=0"},
        RequestCase{"VideosForShowUnrestricted", videosForShow(123, std::nullopt), "GET",
                    "/v2/history/show/123", "UID=u42&slug=watchlist&source=tovix&raw=1"},
        RequestCase{"VideosForShowDone", videosForShow(123, true), "GET", "/v2/history/show/123",
                    "UID=u42&slug=watchlist&source=tovix&raw=1&done=1"},
        RequestCase{"VideosForShowNotDone", videosForShow(-4, false), "GET", "/v2/history/show/-4",
                    "UID=u42&slug=watchlist&source=tovix&raw=1&done=0"},
        RequestCase{"VideoProgress", videoProgress(123, "AB1234C"), "GET",
                    "/v2/history/show/123/video/AB1234C", "UID=u42&source=tovix&slug=watchlist&raw=1"},
        RequestCase{"UpdateProgress", updateProgress(123, "AB1234C", 754, false), "PATCH",
                    "/v2/history/show/123/video/AB1234C/progress/754",
                    "UID=u42&source=tovix&slug=watchlist&raw=1&done=0"},
        RequestCase{"UpdateProgressDone", updateProgress(123, "AB1234C", 754, true), "PATCH",
                    "/v2/history/show/123/video/AB1234C/progress/754",
                    "UID=u42&source=tovix&slug=watchlist&raw=1&done=1"},
        RequestCase{"UpdateProgressEscapesTheHouseNumber", updateProgress(1, "../x?y", 5, true), "PATCH",
                    "/v2/history/show/1/video/..%2Fx%3Fy/progress/5",
                    "UID=u42&source=tovix&slug=watchlist&raw=1&done=1"},
        RequestCase{"VideoProgressEscapesTheHouseNumber", videoProgress(1, "a b/c"), "GET",
                    "/v2/history/show/1/video/a%20b%2Fc", "UID=u42&source=tovix&slug=watchlist&raw=1"},
        RequestCase{"ArticleHistoryBare", articleHistory(std::nullopt, std::nullopt, QuilloSlug::feed, 5),
                    "GET", "/v2/history/feed", "UID=u42&slug=feed&source=tovix&raw=1&limit=5"},
        RequestCase{"ArticleHistoryTypeOnly",
                    articleHistory(std::nullopt, HistoryType::article, QuilloSlug::feed, 5), "GET",
                    "/v2/history/feed/article", "UID=u42&slug=feed&source=tovix&raw=1&limit=5"},
        RequestCase{"ArticleHistorySourceThenType",
                    articleHistory("bbc", HistoryType::audio, QuilloSlug::feed, 5), "GET",
                    "/v2/history/feed/bbc/audio", "UID=u42&slug=feed&source=tovix&raw=1&limit=5"},
        RequestCase{"ArticleReadSendsItsOwnSource",
                    articleRead("bbc", 77, SourceSystem::news, QuilloSlug::feed), "POST",
                    "/v2/history/feed/bbc/article/77", "UID=u42&raw=1&source=news&slug=feed&done=1"}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// ---- answers

struct AnswerCase {
    const char* name;
    ScriptedResponse response;
    std::optional<std::size_t> entries; // absent: fails
    // Read when entries is absent. The seven entry operations share one expectation, as none of
    // them wraps the missing-data error in general the way the live stream calls do.
    Kind failure = Kind::general;
    // Zero skips the check; EmptyBody, for one, fails although its status is 200.
    int status = 0;
    // Cannot be derived from entries: NotFound fails the entry operations but counts as success
    // for the delete.
    bool deleteSucceeds = true;
};
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.name;
}

class HistoryAnswer : public HistoryService, public testing::WithParamInterface<AnswerCase> {};

TEST_P(HistoryAnswer, MapsToTheEntriesOrTheError) {
    const auto& c = GetParam();
    server.handleUnmatched([&](const testing::RecordedRequest&) { return c.response; });
    for (const auto& [name, call] : std::vector<std::pair<std::string, Call>>{
             {"viewingHistory", viewingHistory(60)},
             {"recentVideos", recentVideos(5, false)},
             {"videosForShow", videosForShow(1, std::nullopt)},
             {"videoProgress", videoProgress(1, "AB1")},
             {"updateProgress", updateProgress(1, "AB1", 10, false)},
             {"articleHistory", articleHistory("bbc", std::nullopt, QuilloSlug::feed, 3)},
             {"articleRead", articleRead("bbc", 1, SourceSystem::news, QuilloSlug::feed)}}) {
        // A failed ASSERT ends the whole test, so this trace is what tells which of the seven
        // operations it was.
        SCOPED_TRACE(name);
        Outcome o = call(*client(), context);
        if (c.entries) {
            ASSERT_TRUE(o.ok()) << o.error->errorDescription().value_or("");
            EXPECT_EQ(o.count, *c.entries);
        } else {
            ASSERT_FALSE(o.ok());
            EXPECT_EQ(o.error->kind(), c.failure);
            if (c.status) {
                EXPECT_EQ(wrappedStatus(*o.error), c.status);
            }
        }
    }
    // The delete needs a JSON object but no usable entries, so {} is enough, while an empty body
    // or an array fails it. A 404 is accepted too, although deleteShow reports the same status as
    // an error.
    Outcome deleted = deleteHistory(QuilloSlug::watchlist)(*client(), context);
    EXPECT_EQ(deleted.ok(), c.deleteSucceeds);
}

// An object whose data is missing or holds an unusable entry gives unableToRetrieveHistoryData; a
// body that is no object gives general. One bad entry rejects the list: AnEntryWithoutKey begins
// with the valid kEntry and still yields no entries. A progress of 12.5 is not rounded but fails
// likewise, and a bare "[]" is not read as an empty list.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryAnswer,
    testing::Values(
        AnswerCase{"OneEntry", json(R"({"data":[)" + kEntry + "]}"), 1},
        AnswerCase{"EmptyList", json(R"({"data":[]})"), 0},
        AnswerCase{"NoData", json("{}"), std::nullopt, Kind::unableToRetrieveHistoryData},
        AnswerCase{"AnEntryWithoutKey",
                   json(R"({"data":[)" + kEntry +
                        R"(,{"uid":"u","oid":"o","slug":"s","namespace":"n","progress":1,"done":true}]})"),
                   std::nullopt, Kind::unableToRetrieveHistoryData},
        AnswerCase{
            "FractionalProgress",
            json(R"({"data":[{"uid":"u","oid":"o","slug":"s","namespace":"n","key":"k","progress":12.5,)"
                 R"("done":true}]})"),
            std::nullopt, Kind::unableToRetrieveHistoryData},
        AnswerCase{"NotFound", ScriptedResponse::text(404, "never watched"), std::nullopt, Kind::general, 404,
                   true},
        AnswerCase{"ServerError", ScriptedResponse::text(500, "oops"), std::nullopt, Kind::general, 500,
                   false},
        AnswerCase{"EmptyBody", ScriptedResponse::text(200, ""), std::nullopt, Kind::general, 0, false},
        AnswerCase{"ArrayBody", json("[]"), std::nullopt, Kind::general, 0, false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(HistoryService, EntriesCarryTheirValues) {
    server.route("GET", "/v2/history/show/1/video/AB1234C", json(R"({"data":[)" + kEntry + "]}"));
    auto r =
        callAndWait<Entries>([&](auto done) { client()->getVideoProgress(context, 1, "AB1234C", done); });
    ASSERT_TRUE(r.isSuccess());
    ASSERT_EQ(r.value().size(), 1u);
    const auto& e = r.value()[0];
    EXPECT_EQ(e.key(), "AB1234C");
    EXPECT_EQ(e.progress(), 754);
    EXPECT_FALSE(e.done());
    EXPECT_EQ(e.source(), SourceSystem::tovix);
    EXPECT_EQ(e.lastAccessed(), platform::Date(1709288130)); // 2024-03-01T10:15:30Z, the fraction dropped
}

TEST_F(HistoryService, OnlyTheHistoryDeletionTakesAnAnswersToken) {
    // Data and auth come together so that both calls succeed and differ solely in what happens to
    // the token.
    const std::string withAuth = R"({"data":[],"auth":)" + authJson("fromHistory", kNow + 900) + "}";
    server.route("GET", "/v2/history/video", json(withAuth));
    ASSERT_TRUE(viewingHistory(60)(*client(), context).ok());
    // The token in the listing's answer is ignored, unlike in the saved operations, where
    // addWatchlistShow and listLivestreams store it.
    EXPECT_EQ(client()->auth()->accessToken, "acc");

    server.route("DELETE", "/v2/history", json(withAuth));
    ASSERT_TRUE(deleteHistory(QuilloSlug::watchlist)(*client(), context).ok());
    EXPECT_EQ(client()->auth()->accessToken, "fromHistory");
}

struct NoTokenCase {
    const char* name;
    Call call;
    // The name as it appears in the error text, which need not be the method's name:
    // addArticleRead reports updatearticleRead, in exactly that spelling.
    std::string operation;
};
void PrintTo(const NoTokenCase& c, std::ostream* os) {
    *os << c.name;
}

// Derives from the fixture without a stored token; with the signed-in one the calls would go
// through and not reach the error.
class HistoryWithoutToken : public QuilloServiceTest, public testing::WithParamInterface<NoTokenCase> {};

TEST_P(HistoryWithoutToken, NamesTheOperation) {
    // A decodable answer without auth gives neither a token nor a stored error, which is what
    // leads to this text.
    server.route("GET", "/v2/token", json("{}"));
    Outcome o = GetParam().call(*client(), context);
    ASSERT_FALSE(o.ok());
    EXPECT_EQ(o.error->errorDescription(), "Unknown error: In Quillo." + GetParam().operation +
                                               "(), no saved auth data and no authError found");
    EXPECT_EQ(server.requestCount(), 1u); // the token request alone
}

// The table has one row for each of the eight wrappers at the top; a new wrapper belongs here with
// the name its error text uses.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryWithoutToken,
    testing::Values(NoTokenCase{"DeleteHistory", deleteHistory(QuilloSlug::watchlist), "deleteHistory"},
                    NoTokenCase{"ViewingHistory", viewingHistory(60), "viewingHistory"},
                    NoTokenCase{"RecentVideos", recentVideos(1, true), "listRecentVideos"},
                    NoTokenCase{"VideosForShow", videosForShow(1, std::nullopt), "listVideosForShow"},
                    NoTokenCase{"VideoProgress", videoProgress(1, "AB1"), "getVideoProgress"},
                    NoTokenCase{"UpdateProgress", updateProgress(1, "AB1", 1, false), "updateVideoProgress"},
                    NoTokenCase{"ArticleHistory",
                                articleHistory(std::nullopt, std::nullopt, QuilloSlug::feed, 1),
                                "listArticleHistory"},
                    NoTokenCase{"ArticleRead", articleRead("bbc", 1, SourceSystem::news, QuilloSlug::feed),
                                "updatearticleRead"}),
    [](const testing::TestParamInfo<NoTokenCase>& info) { return std::string(info.param.name); });

TEST_F(HistoryService, UnusableHouseNumbersAreRefusedBeforeAnyRequest) {
    for (const std::string houseNumber : {"", ".", ".."}) {
        // Reading and updating progress are the two operations here that put a house number into
        // the path, so both need the check.
        for (auto call : {videoProgress(1, houseNumber), updateProgress(1, houseNumber, 10, true)}) {
            Outcome o = call(*client(), context);
            ASSERT_FALSE(o.ok());
            EXPECT_EQ(o.error->kind(), Kind::general);
            // The inner type is checked and not the text, so callers can recognise this refusal
            // without comparing messages.
            EXPECT_TRUE(o.error->asGeneral()->error.is<restkit::InvalidPathSegmentError>());
        }
    }
    // The stored token would let a request out at once, so zero shows that the refusal comes
    // before sending.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(HistoryService, RequestsThatCannotBeBuiltStillComplete) {
    // With this prefix refused, no history request can be built, yet the completion still has to
    // run; if it were dropped, callAndWait would have no result to return.
    context->refusePathPrefix = "v2/history";
    for (auto call :
         {deleteHistory(QuilloSlug::watchlist), viewingHistory(1), updateProgress(1, "AB1", 1, true)}) {
        Outcome o = call(*client(), context);
        ASSERT_FALSE(o.ok());
        EXPECT_EQ(o.error->errorDescription(), "Unknown error: Unable to allocate dataLoader");
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

} // namespace
