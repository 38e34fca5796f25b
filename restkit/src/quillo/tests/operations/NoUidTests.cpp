// Every operation, in both forms, fails with noUid before any request when the context has no uid.
#include <gtest/gtest.h>

#include "restkit/src/quillo/Quillo.hpp"
#include "restkit/src/quillo/tests/QuilloTestSupport.hpp"

namespace {

using namespace quillotest;
using restkit::DatasetMap;
using restkit::HistoryData;
using restkit::Quillo;
using restkit::QuilloContextPtr;
using restkit::QuilloError;
using restkit::QuilloSlug;
using restkit::SavedData;
using restkit::SourceSystem;
using restkit::Subprofile;

// Completion forms report at once, on the calling thread, before the call returns.
template <typename T, typename F> std::optional<QuilloError> immediately(F start) {
    // The handler writes to this local by reference, so the helper fits only calls that report
    // before they return. The optional starts empty and stays so if start returns without having
    // called the handler.
    std::optional<QResult<T>> result;
    start([&](QResult<T> r) { result = std::move(r); });
    // A missing report becomes an error of another kind, so the test fails on its kind check
    // instead of reading an empty optional.
    if (!result)
        return QuilloError::unknown("not reported before returning");
    // Success maps to nullopt, which makes the caller's ASSERT_TRUE(error) fail: an operation that
    // succeeds without a uid is a test failure too.
    return result->isFailure() ? std::optional(result->error()) : std::nullopt;
}

// Brings a publisher's first result into the same shape as immediately gives, so one test body can
// judge both forms. How soon the result arrives is not checked here.
template <typename T> std::optional<QuilloError> published(const Quillo::QuilloPublisher<T>& p) {
    auto r = firstOf(p);
    return r.isFailure() ? std::optional(r.error()) : std::nullopt;
}

// The operations yield different result types. Wrapping each in a function that returns only the
// optional error lets them share one parameter list.
struct Case {
    const char* name;
    std::function<std::optional<QuilloError>(Quillo&, const QuilloContextPtr&)> call;
};
// GoogleTest finds this overload by argument-dependent lookup and shows the name when it prints a
// parameter, in place of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The fixture base is already a GoogleTest test class, so only the parameter interface is mixed
// in. TestWithParam would bring in a second testing::Test base.
class WithoutUid : public QuilloServiceTest, public testing::WithParamInterface<Case> {};

TEST_P(WithoutUid, FailsAtOnceAndSendsNothing) {
    // The context still points at the test server, so a request sent by mistake would show up in
    // the count below.
    auto anonymous = TestQuilloContext::make(server.baseURL(), std::nullopt);
    auto error = GetParam().call(*client(), anonymous);
    // Must be an ASSERT: the next lines dereference the optional, which is empty if the operation
    // succeeded.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind(), QuilloError::Kind::noUid);
    EXPECT_EQ(error->errorDescription(), "Got nil uid from QuilloContext.");
    // The count covers the whole server, so a token request made ahead of the uid check would fail
    // the case as well.
    EXPECT_EQ(server.requestCount(), 0u);
}

using Entries = std::vector<HistoryData>;
using Saved = std::vector<SavedData>;
using Unit = Quillo::Unit;

// A new operation needs a row here to be covered. Row names become part of the test names through
// the lambda at the end, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithoutUid,
    testing::Values(
        Case{"GetSubprofilesPublished",
             [](Quillo& q, const QuilloContextPtr& c) { return published(q.getSubprofiles(c, true, true)); }},
        Case{"GetSubprofiles",
             [](Quillo& q, const QuilloContextPtr& c) {
                 // The result type has to be spelled out, because it cannot be deduced from a
                 // lambda that takes its handler as auto.
                 return immediately<std::vector<Subprofile>>(
                     [&](auto d) { q.getSubprofiles(c, false, false, d); });
             }},
        Case{"CreateSubprofilePublished",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return published(q.createSubprofile(c, DatasetMap{}));
             }},
        Case{"CreateSubprofile",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Subprofile>([&](auto d) { q.createSubprofile(c, {}, d); });
             }},
        Case{"UpdateSubprofile",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Subprofile>([&](auto d) { q.updateSubprofile(c, {}, d); });
             }},
        Case{"DeleteSubprofile",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Unit>([&](auto d) { q.deleteSubprofile(c, d); });
             }},
        Case{"DeleteHistory",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Unit>([&](auto d) { q.deleteHistory(c, QuilloSlug::watchlist, d); });
             }},
        Case{"ListArticleHistory",
             [](Quillo& q, const QuilloContextPtr& c) {
                 // The other arguments are plain fillers: with no uid in the context, the expected
                 // result is the same whatever they hold.
                 return immediately<Entries>([&](auto d) {
                     q.listArticleHistory(c, std::nullopt, std::nullopt, QuilloSlug::feed, 1, d);
                 });
             }},
        Case{"ViewingHistory",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Entries>([&](auto d) { q.viewingHistory(60, c, d); });
             }},
        Case{"ListRecentVideos",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Entries>([&](auto d) { q.listRecentVideos(5, false, c, d); });
             }},
        Case{"ListVideosForShow",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Entries>([&](auto d) { q.listVideosForShow(c, 1, std::nullopt, d); });
             }},
        Case{"GetVideoProgress",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Entries>([&](auto d) { q.getVideoProgress(c, 1, "AB1", d); });
             }},
        Case{"UpdateVideoProgress",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Entries>(
                     [&](auto d) { q.updateVideoProgress(c, 1, "AB1", 10, true, d); });
             }},
        Case{"AddArticleRead",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Entries>(
                     [&](auto d) { q.addArticleRead(c, "bbc", 1, SourceSystem::news, QuilloSlug::feed, d); });
             }},
        Case{"ListWatchlistShowIds",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Saved>([&](auto d) { q.listWatchlistShowIds(c, d); });
             }},
        Case{"AddWatchlistShow",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Saved>([&](auto d) { q.addWatchlistShow(1, c, d); });
             }},
        Case{"DeleteShow",
             [](Quillo& q, const QuilloContextPtr& c) {
                 return immediately<Unit>([&](auto d) { q.deleteShow(1, c, d); });
             }},
        Case{"AddLivestream",
             [](Quillo& q, const QuilloContextPtr& c) { return published(q.addLivestream("AB1", c)); }},
        Case{"ListLivestreams",
             [](Quillo& q, const QuilloContextPtr& c) { return published(q.listLivestreams(c)); }}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
