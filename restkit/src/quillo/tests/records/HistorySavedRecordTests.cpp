// History and saved-item records, their envelopes, the time-stamp reader and the endpoints.
#include <gtest/gtest.h>

#include <thread>

#include "restkit/src/quillo/History/AddArticleHistoryURI.hpp"
#include "restkit/src/quillo/History/ApiDateFormatter.hpp"
#include "restkit/src/quillo/History/DeleteHistoryURI.hpp"
#include "restkit/src/quillo/History/HistoryResponse.hpp"
#include "restkit/src/quillo/History/ListArticleHistoryURI.hpp"
#include "restkit/src/quillo/History/RecentVideoHistoryURI.hpp"
#include "restkit/src/quillo/History/UpdateVideoProgressURI.hpp"
#include "restkit/src/quillo/History/VideoHistoryForShowURI.hpp"
#include "restkit/src/quillo/History/VideoHistoryURI.hpp"
#include "restkit/src/quillo/History/VideoProgressURI.hpp"
#include "restkit/src/quillo/Saved/AddLivestreamURI.hpp"
#include "restkit/src/quillo/Saved/AddShowURI.hpp"
#include "restkit/src/quillo/Saved/DeleteSavedURI.hpp"
#include "restkit/src/quillo/Saved/DeleteShowURI.hpp"
#include "restkit/src/quillo/Saved/ListAllLivestreamsURI.hpp"
#include "restkit/src/quillo/Saved/ListAllShowsURI.hpp"
#include "restkit/src/quillo/Saved/SavedResponse.hpp"
#include "restkit/src/quillo/tests/QuilloTestSupport.hpp"

namespace {

using quillotest::decodeText;
using restkit::HistoryData;
using restkit::HistoryResponse;
using restkit::HistoryType;
using restkit::QuilloSlug;
using restkit::SavedData;
using restkit::SavedResponse;
using restkit::SourceSystem;
using Items = std::vector<restkit::URLQueryItem>;

// Holds the seven members a history entry must have and leaves out source and lastAccessed. The
// tests below splice it into arrays as the good entry, so it has to stay decodable or they would
// fail for the wrong reason.
const std::string kEntry =
    R"({"uid":"u","oid":"o","slug":"watchlist","namespace":"video","key":"AB1","progress":5,"done":true})";

// ---- the time-stamp reader

struct StampCase {
    // Becomes the last part of the test's name, so within one suite it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    std::string text;
    // Seconds since 1970 in UTC; nullopt means the text must be refused.
    std::optional<double> seconds;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StampCase. Failures then show the case name instead of a dump of the object.
void PrintTo(const StampCase& c, std::ostream* os) {
    *os << c.name;
}

class ApiDate : public testing::TestWithParam<StampCase> {};

TEST_P(ApiDate, DropsFractionsAndReadsTheRest) {
    auto d = restkit::formattedDateWithoutMilliseconds(restkit::apiDateFormatter(), GetParam().text);
    // Both branches become an optional Date, so a refused text and a wrong time are caught by the
    // same comparison.
    EXPECT_EQ(d, GetParam().seconds ? std::optional(platform::Date(*GetParam().seconds)) : std::nullopt);
}

// 1709288130 is 2024-03-01 10:15:30 UTC. The Offset case names the same instant, as 12:15:30 at
// +0200 is 10:15:30 UTC. With .999 the result stays at 1614834367, where rounding would give
// 1614834368. A bare date fails because the pattern also wants a time and a zone.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApiDate,
    testing::Values(StampCase{"WithFraction", "2024-03-01T10:15:30.123+0000", 1709288130},
                    StampCase{"WithoutFraction", "2024-03-01T10:15:30+0000", 1709288130},
                    StampCase{"FractionNotRounded", "2021-03-04T05:06:07.999+0000", 1614834367},
                    StampCase{"Offset", "2024-03-01T12:15:30+0200", 1709288130},
                    StampCase{"Word", "yesterday", std::nullopt},
                    StampCase{"BareDate", "2021-03-05", std::nullopt}),
    [](const testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

// Checks sharing first, by address, and then has four threads parse through that one formatter at
// the same time.
TEST(ApiDateFormatter, IsOneSharedFormatterSafeOnSeveralThreads) {
    EXPECT_EQ(&restkit::apiDateFormatter(), &restkit::apiDateFormatter());
    // The pattern has no place for fractions of a second, which is why the reader has to drop them
    // before parsing.
    EXPECT_EQ(restkit::apiDateFormatter().settings().pattern, "yyyy-MM-dd'T'HH:mm:ssZ");
    std::vector<std::thread> readers;
    // Atomic because all four threads add to it.
    std::atomic<int> good{0};
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            // Each text carries a fraction, so every round goes through the dropping step as well
            // as the parse.
            for (int i = 0; i < 200; ++i)
                if (restkit::formattedDateWithoutMilliseconds(restkit::apiDateFormatter(),
                                                              "2024-03-01T10:15:30.5+0000") ==
                    platform::Date(1709288130))
                    ++good;
        });
    // Joining comes before the count is read and before good goes out of scope, since the threads
    // hold it by reference. Destroying a thread that is still joinable would end the program.
    for (auto& t : readers)
        t.join();
    // 4 threads times 200 rounds; a single failed or wrong parse leaves the count below 800.
    EXPECT_EQ(good.load(), 800);
}

// ---- history records

TEST(HistoryRecord, ReadsTheFixture) {
    // The first entry has usable values throughout, while the second has an unknown source and an
    // unreadable time. Together they show that such optional members turn absent without costing
    // the entry or the list.
    auto r = decodeText<HistoryResponse>(quillotest::readFixture("quillo-history-video.json"));
    // The ASSERT lines stop the test here, because the lines after them dereference the result,
    // the list and its elements.
    ASSERT_TRUE(r);
    ASSERT_TRUE(r.value().data);
    const auto& entries = *r.value().data;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key(), "AB1234C");
    EXPECT_EQ(entries[0].progress(), 754);
    EXPECT_FALSE(entries[0].done());
    EXPECT_EQ(entries[0].uid(), "sp-1");
    EXPECT_EQ(entries[0].slug(), "watchlist");
    EXPECT_EQ(entries[0].namespace_(), "video");
    EXPECT_EQ(entries[0].source(), SourceSystem::tovix);
    // The same instant as in the WithFraction case above, 2024-03-01 10:15:30 UTC.
    EXPECT_EQ(entries[0].lastAccessed(), platform::Date(1709288130));
    EXPECT_EQ(entries[1].source(), std::nullopt);       // "radio" is no source
    EXPECT_EQ(entries[1].lastAccessed(), std::nullopt); // "yesterday" is no time stamp
    EXPECT_TRUE(entries[1].done());
    // A missing auth block is reported as absent and does not fail the envelope.
    EXPECT_FALSE(r.value().auth);
}

struct EntryCase {
    const char* name;
    std::string json;
    // Whether decoding the entry is expected to succeed; the values read are not compared here.
    bool reads;
};
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

class HistoryEntry : public testing::TestWithParam<EntryCase> {};

// Looks only at success or failure, so each failing case differs from a good entry in a single
// member and that member alone explains the result.
TEST_P(HistoryEntry, IsStrictOnRequiredMembers) {
    EXPECT_EQ(decodeText<HistoryData>(GetParam().json).isSuccess(), GetParam().reads);
}

// A null source and a numeric lastAccessed are tolerated, but required members are neither
// converted nor defaulted: 12.5 is no whole progress, 1 is no boolean, and a missing key or a null
// uid fails the entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, HistoryEntry,
    testing::Values(
        EntryCase{"Minimal", kEntry, true},
        EntryCase{"LenientExtras",
                  R"({"uid":"u","oid":"o","slug":"s","namespace":"n","key":"k","progress":0,"done":false,)"
                  R"("source":null,"lastAccessed":42})",
                  true},
        EntryCase{"FractionalProgress",
                  R"({"uid":"u","oid":"o","slug":"s","namespace":"n","key":"k","progress":12.5,"done":true})",
                  false},
        EntryCase{"DoneAsOne",
                  R"({"uid":"u","oid":"o","slug":"s","namespace":"n","key":"k","progress":1,"done":1})",
                  false},
        EntryCase{"NoKey", R"({"uid":"u","oid":"o","slug":"s","namespace":"n","progress":1,"done":true})",
                  false},
        EntryCase{"NullUid",
                  R"({"uid":null,"oid":"o","slug":"s","namespace":"n","key":"k","progress":1,"done":true})",
                  false}),
    [](const testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// Separates three outcomes: a failed envelope, a good envelope without a list, and a good envelope
// with an empty list.
TEST(HistoryEnvelope, ReadsTheListWholeOrNotAtAll) {
    // Three good entries come before one that has only a uid, so a reader that kept the good ones
    // would return a list of three and be caught.
    auto oneBad = decodeText<HistoryResponse>(R"({"data":[)" + kEntry + "," + kEntry + "," + kEntry +
                                              R"(,{"uid":"u"}]})");
    ASSERT_TRUE(oneBad);
    // The bad entry costs the whole list but not the envelope, which still decodes. Callers
    // therefore have to test data separately from success.
    EXPECT_FALSE(oneBad.value().data);
    auto empty = decodeText<HistoryResponse>(R"({"data":[]})");
    // The success test comes first so that value() is not called on a failure.
    ASSERT_TRUE(empty && empty.value().data);
    // An empty array is a present list with no entries, unlike the absent list above.
    EXPECT_TRUE(empty.value().data->empty());
    auto onlyData = decodeText<HistoryResponse>(R"({"data":[)" + kEntry + "]}");
    ASSERT_TRUE(onlyData);
    EXPECT_FALSE(onlyData.value().meta);
    EXPECT_FALSE(onlyData.value().auth);
    // The envelope has to be an object; an array at the top level is a failure, not an absent
    // list.
    EXPECT_TRUE(decodeText<HistoryResponse>("[]").isFailure());
}

// ---- saved records

TEST(SavedRecord, ReadsTheFixture) {
    // Follows the pattern of the history fixture: the first item is fully readable, the second has
    // bad optional members and still counts as an item.
    auto r = decodeText<SavedResponse>(quillotest::readFixture("quillo-saved-livestreams.json"));
    ASSERT_TRUE(r && r.value().data);
    const auto& items = *r.value().data;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].key(), "LS0002");
    EXPECT_EQ(items[0].order(), 2);
    EXPECT_EQ(items[0].oid(), "o-1");
    EXPECT_EQ(items[0].slug(), "livestreams");
    EXPECT_EQ(items[0].namespace_(), "video");
    EXPECT_EQ(items[0].source(), SourceSystem::tovix);
    EXPECT_EQ(items[0].created(), platform::Date(1614834367)); // the fraction dropped
    // Exactly 86400 seconds after created, so 2021-03-05 05:06:07 UTC; mixing up the two members
    // would show.
    EXPECT_EQ(items[0].updated(), platform::Date(1614920767));
    EXPECT_EQ(items[1].source(), std::nullopt);
    EXPECT_EQ(items[1].created(), std::nullopt); // a number
    EXPECT_EQ(items[1].updated(), std::nullopt); // another shape
    ASSERT_TRUE(r.value().meta);
    // The suffix keeps the comparison with the status code unsigned on both sides.
    EXPECT_EQ(r.value().meta->statusCode, 200u);
}

TEST(SavedEnvelope, ReadsTheListWholeOrNotAtAll) {
    // Has the five required members only; source, created and updated may be missing.
    const std::string item = R"({"oid":"o","slug":"s","namespace":"n","key":"k","order":1})";
    EXPECT_TRUE(decodeText<SavedResponse>(R"({"data":[)" + item + "]}").value().data);
    // The second item has only an oid, and that drops the good first item too.
    EXPECT_FALSE(decodeText<SavedResponse>(R"({"data":[)" + item + R"(,{"oid":"o"}]})").value().data);
    // An object in place of the array, like a missing data member on the next line, gives an
    // absent list while the envelope still succeeds.
    EXPECT_FALSE(decodeText<SavedResponse>(R"({"data":{"a":1}})").value().data);
    EXPECT_FALSE(decodeText<SavedResponse>("{}").value().data);
    EXPECT_TRUE(decodeText<SavedResponse>("[]").isFailure());
    // The number 3 written as text is not converted, so order has to be a JSON number.
    EXPECT_TRUE(
        decodeText<SavedData>(R"({"oid":"o","slug":"s","namespace":"n","key":"k","order":"3"})").isFailure());
}

// ---- endpoints

struct EndpointCase {
    const char* name;
    // Held by shared pointer to the base class, so that cases of different endpoint classes fit
    // one table and the case itself stays copyable, as GoogleTest needs.
    std::shared_ptr<restkit::ResourceURI> uri;
    std::string path;
    // Compared as a vector, so the order of the items counts as well as their names and values.
    Items query;
    // nullopt means that the endpoint names no method itself, as the listing and reading cases
    // below do.
    std::optional<std::string> method;
};
void PrintTo(const EndpointCase& c, std::ostream* os) {
    *os << c.name;
}

class Endpoint : public testing::TestWithParam<EndpointCase> {};

TEST_P(Endpoint, DescribesItsRequest) {
    const auto& c = GetParam();
    EXPECT_EQ(c.uri->path(), c.path);
    EXPECT_EQ(c.uri->queryItems(), c.query);
    EXPECT_EQ(c.uri->httpMethod(), c.method);
    // These endpoints carry their whole input in the path and the query, so none may have a body.
    EXPECT_EQ(c.uri->postData(), std::nullopt);
    // Read again, the same.
    EXPECT_EQ(c.uri->queryItems(), c.query);
}

// Returns the base pointer that EndpointCase stores. Inside this template T is the endpoint class
// and hides nothing, since the constant T is declared only afterwards.
template <typename T, typename... A> std::shared_ptr<restkit::ResourceURI> make(A&&... a) {
    return std::make_shared<T>(std::forward<A>(a)...);
}

// Short names that keep the rows of the table below readable.
const auto T = SourceSystem::tovix;
const auto W = QuilloSlug::watchlist;

// Each row fixes path, query order and method. An empty source still takes its path segment,
// giving "feed//article", while an absent one leaves no segment. A limit of 0 is sent, not
// dropped. "A%B" becomes "A%25B", so ids are escaped in the path. An absent restriction adds no
// query item. Without a slug the saved endpoints use the bare "v2/saved" path, and AddShow then
// leaves 123 out of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Endpoint,
    testing::Values(
        EndpointCase{"AddArticleHistory",
                     make<restkit::AddArticleHistoryURI>("u", "bbc", 77, true, T, QuilloSlug::feed),
                     "v2/history/feed/bbc/article/77",
                     Items{{"UID", "u"}, {"raw", "1"}, {"source", "tovix"}, {"slug", "feed"}, {"done", "1"}},
                     "POST"},
        EndpointCase{"DeleteHistory", make<restkit::DeleteHistoryURI>("u", T, W), "v2/history",
                     Items{{"UID", "u"}, {"source", "tovix"}, {"slug", "watchlist"}}, "DELETE"},
        EndpointCase{
            "ListArticleHistoryBare",
            make<restkit::ListArticleHistoryURI>("u", std::nullopt, T, QuilloSlug::feed, std::nullopt, 0),
            "v2/history/feed",
            Items{{"UID", "u"}, {"slug", "feed"}, {"source", "tovix"}, {"raw", "1"}, {"limit", "0"}},
            std::nullopt},
        EndpointCase{
            "ListArticleHistoryEmptySource",
            make<restkit::ListArticleHistoryURI>("u", "", T, QuilloSlug::feed, HistoryType::article, 3),
            "v2/history/feed//article",
            Items{{"UID", "u"}, {"slug", "feed"}, {"source", "tovix"}, {"raw", "1"}, {"limit", "3"}},
            std::nullopt},
        EndpointCase{"RecentVideosAbsentRestriction",
                     make<restkit::RecentVideoHistoryURI>("u", T, W, std::nullopt, 9),
                     "v2/history/video/recent",
                     Items{{"UID", "u"},
                           {"slug", "watchlist"},
                           {"source", "tovix"},
                           {"done", "0"},
                           {"raw", "1"},
                           {"limit", "9"}},
                     std::nullopt},
        EndpointCase{
            "UpdateVideoProgress", make<restkit::UpdateVideoProgressURI>("u", T, 123, "AB1234C", 754, false),
            "v2/history/show/123/video/AB1234C/progress/754",
            Items{{"UID", "u"}, {"source", "tovix"}, {"slug", "watchlist"}, {"raw", "1"}, {"done", "0"}},
            "PATCH"},
        EndpointCase{"VideoHistoryForShowAbsentRestriction",
                     make<restkit::VideoHistoryForShowURI>("u", 5, T, W, std::nullopt), "v2/history/show/5",
                     Items{{"UID", "u"}, {"slug", "watchlist"}, {"source", "tovix"}, {"raw", "1"}},
                     std::nullopt},
        EndpointCase{
            "VideoHistory", make<restkit::VideoHistoryURI>("u", T, W, 60), "v2/history/video",
            Items{{"UID", "u"}, {"slug", "watchlist"}, {"source", "tovix"}, {"raw", "1"}, {"limit", "60"}},
            std::nullopt},
        EndpointCase{"VideoProgress", make<restkit::VideoProgressURI>("u", T, 1, "A%B"),
                     "v2/history/show/1/video/A%25B",
                     Items{{"UID", "u"}, {"source", "tovix"}, {"slug", "watchlist"}, {"raw", "1"}},
                     std::nullopt},
        EndpointCase{"AddLivestream", make<restkit::AddLivestreamURI>("u", "LS1", T),
                     "v2/saved/livestreams/video/LS1",
                     Items{{"UID", "u"}, {"raw", "1"}, {"order", "1"}, {"source", "tovix"}}, "PATCH"},
        EndpointCase{"AddShow", make<restkit::AddShowURI>("u", 123, T, W), "v2/saved/watchlist/show/123",
                     Items{{"UID", "u"}, {"raw", "1"}, {"source", "tovix"}}, "POST"},
        EndpointCase{"AddShowWithoutSlug", make<restkit::AddShowURI>("u", 123, T), "v2/saved",
                     Items{{"UID", "u"}, {"raw", "1"}, {"source", "tovix"}}, "POST"},
        EndpointCase{"DeleteSaved", make<restkit::DeleteSavedURI>("u", T, W), "v2/saved/watchlist",
                     Items{{"UID", "u"}, {"source", "tovix"}}, "DELETE"},
        EndpointCase{"DeleteSavedWithoutSlug", make<restkit::DeleteSavedURI>("u", T), "v2/saved",
                     Items{{"UID", "u"}, {"source", "tovix"}}, "DELETE"},
        EndpointCase{"DeleteShow", make<restkit::DeleteShowURI>("u", 123, SourceSystem::news, W),
                     "v2/saved/watchlist/show/123", Items{{"UID", "u"}, {"source", "news"}}, "DELETE"},
        EndpointCase{
            "ListAllLivestreams", make<restkit::ListAllLivestreamsURI>("u", T), "v2/saved/livestreams/video",
            Items{{"UID", "u"}, {"raw", "1"}, {"orderBy", "updated"}, {"source", "tovix"}}, std::nullopt},
        EndpointCase{"ListAllShowsFeed", make<restkit::ListAllShowsURI>("u", T, QuilloSlug::feed),
                     "v2/saved/feed/show", Items{{"UID", "u"}, {"raw", "1"}, {"source", "tovix"}},
                     std::nullopt},
        EndpointCase{"ListAllShowsWithoutSlug", make<restkit::ListAllShowsURI>("u", T), "v2/saved",
                     Items{{"UID", "u"}, {"raw", "1"}, {"source", "tovix"}}, std::nullopt}),
    [](const testing::TestParamInfo<EndpointCase>& info) { return std::string(info.param.name); });

} // namespace
