// The answers of the alert, related, search and remap endpoints: what fails a read and
// what only leaves a field at its fallback.
#include <gtest/gtest.h>

#include "restkit/src/tovix/ProductAlert/ProductAlert.hpp"
#include "restkit/src/tovix/Remap/Remap.hpp"
#include "restkit/src/tovix/Search/SearchResults.hpp"
#include "restkit/src/tovix/Show/RelatedShowList.hpp"
#include "restkit/src/tovix/tests/shows/ShowsTestSupport.hpp"

namespace {

using namespace restkit;
using showstest::faultAt;
using showstest::FaultCase;
using showstest::ReadCase;
using OptText = std::optional<std::string>;

// ---- product alerts ----

using AlertCase = ReadCase<ProductAlert>;
// Each case pairs a body that must read with checks on the alert it gives.
class ProductAlertRead : public testing::TestWithParam<AlertCase> {};
TEST_P(ProductAlertRead, StatusAndLinkNeverFail) {
    showstest::runReadCase(GetParam());
}

// "status" and "link" fall back to absent on a wrong type, where a required text would fail the
// read. An unusable link is dropped in each of its forms here: empty object, null, string and
// array.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductAlertRead,
    testing::Values(
        AlertCase{"ThreeTexts", R"({"id":"7","title":"Heads up","message":"We are moving"})",
                  [](const ProductAlert& a) {
                      EXPECT_EQ(a.id, "7");
                      EXPECT_EQ(a.title, "Heads up");
                      EXPECT_EQ(a.message, "We are moving");
                      EXPECT_EQ(a.status, std::nullopt);
                      EXPECT_FALSE(a.link);
                  }},
        AlertCase{"EmptyTitleAndStatus", R"({"id":"","title":"","message":"m","status":""})",
                  [](const ProductAlert& a) {
                      // Required means present and a string, not filled in: empty texts are
                      // accepted. An empty status likewise stays "" and is not turned into an
                      // absent one.
                      EXPECT_EQ(a.title, "");
                      EXPECT_EQ(a.status, "");
                  }},
        AlertCase{"StatusNull", R"({"id":"1","title":"t","message":"m","status":null})",
                  [](const ProductAlert& a) { EXPECT_EQ(a.status, std::nullopt); }},
        AlertCase{"StatusNumber", R"({"id":"1","title":"t","message":"m","status":3})",
                  [](const ProductAlert& a) { EXPECT_EQ(a.status, std::nullopt); }},
        AlertCase{"Link", R"({"id":"1","title":"t","message":"m","link":{"href":"/show/x","title":"Go"}})",
                  [](const ProductAlert& a) {
                      // The assertion guards the dereferences below. It leaves only this lambda
                      // when it fails, and the lambda must return void for it to compile.
                      ASSERT_TRUE(a.link);
                      EXPECT_EQ(a.link->href, "/show/x");
                      EXPECT_EQ(a.link->title, "Go");
                  }},
        AlertCase{"LinkEmpty", R"({"id":"1","title":"t","message":"m","link":{}})",
                  [](const ProductAlert& a) { EXPECT_FALSE(a.link); }},
        AlertCase{"LinkNull", R"({"id":"1","title":"t","message":"m","link":null})",
                  [](const ProductAlert& a) { EXPECT_FALSE(a.link); }},
        AlertCase{"LinkString", R"({"id":"1","title":"t","message":"m","link":"/x"})",
                  [](const ProductAlert& a) { EXPECT_FALSE(a.link); }},
        AlertCase{"LinkArray", R"({"id":"1","title":"t","message":"m","link":[{"href":"/x"}],"extra":1})",
                  [](const ProductAlert& a) { EXPECT_FALSE(a.link); }}),
    showstest::CaseName{});

class ProductAlertFault : public testing::TestWithParam<FaultCase> {};
// Compares the path of the first fault with the one the row expects, so the table fixes the
// reading order as well as the rules.
TEST_P(ProductAlertFault, FailsOnTheFirstBadRequiredText) {
    EXPECT_EQ(faultAt<ProductAlert>(GetParam().json), GetParam().faultAt);
}
// The texts are read as id, title, message. With a numeric id and no title, "id" is reported; with
// only an id, "title" is reported although the message is missing too. A valid status and link do
// not make up for a missing message, and an array body fails at the root, which has an empty path.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProductAlertFault,
    testing::Values(FaultCase{"MessageMissing", R"({"id":"1","title":"t","status":"s","link":{"href":"/x"}})",
                              "message"},
                    FaultCase{"MessageNull", R"({"id":"1","title":"t","message":null})", "message"},
                    FaultCase{"MessageNumber", R"({"id":"1","title":"t","message":2})", "message"},
                    FaultCase{"IdNumberBeforeTitleMissing", R"({"id":1,"message":"m"})", "id"},
                    FaultCase{"TitleBeforeMessage", R"({"id":"1"})", "title"},
                    FaultCase{"NotAnObject", R"(["id"])", ""}),
    showstest::CaseName{});

// ---- related shows ----

using RelatedCase = ReadCase<RelatedShowList>;
// Each case pairs a body that must read with checks on the list it gives.
class RelatedShowsRead : public testing::TestWithParam<RelatedCase> {};
TEST_P(RelatedShowsRead, ListIsWholeOrEmpty) {
    showstest::runReadCase(GetParam());
}

// A problem in "items" never fails the read; it empties the list. This covers a null, object or
// string in its place as well as one unacceptable element: of three entries, the middle one says
// it is a video, and the two good ones are lost with it. "_links" plays no part in the outcome,
// whatever its type.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelatedShowsRead,
    testing::Values(
        RelatedCase{"TwoShowsInOrder", R"({"items":[{"id":2},{"id":1}],"_links":{"self":{"href":"/x"}}})",
                    [](const RelatedShowList& l) {
                        // Guards the indexing below. The ids come as 2 and then 1, so the checks
                        // would notice if the list were sorted.
                        ASSERT_EQ(l.items.size(), 2u);
                        EXPECT_EQ(l.items[0].showId(), 2u);
                        EXPECT_EQ(l.items[1].showId(), 1u);
                    }},
        RelatedCase{"EmptyObject", "{}", [](const RelatedShowList& l) { EXPECT_TRUE(l.items.empty()); }},
        RelatedCase{"OneRejectedShow", R"({"items":[{"id":1},{"_entity":"video"},{"id":3}]})",
                    [](const RelatedShowList& l) { EXPECT_TRUE(l.items.empty()); }},
        RelatedCase{"ItemsNull", R"({"items":null})",
                    [](const RelatedShowList& l) { EXPECT_TRUE(l.items.empty()); }},
        RelatedCase{"ItemsObject", R"({"items":{"id":1}})",
                    [](const RelatedShowList& l) { EXPECT_TRUE(l.items.empty()); }},
        RelatedCase{"ItemsString", R"({"items":"x"})",
                    [](const RelatedShowList& l) { EXPECT_TRUE(l.items.empty()); }},
        RelatedCase{"LinksString", R"({"items":[{}],"_links":"x"})",
                    [](const RelatedShowList& l) { EXPECT_EQ(l.items.size(), 1u); }},
        RelatedCase{"LinksNull", R"({"items":[{}],"_links":null})",
                    [](const RelatedShowList& l) { EXPECT_EQ(l.items.size(), 1u); }}),
    showstest::CaseName{});

// With everything inside the object tolerated, the body itself is the one thing left to reject.
// Both an array and a null break at the root, hence the empty path.
TEST(RelatedShowsFault, OnlyANonObjectBodyFails) {
    EXPECT_EQ(faultAt<RelatedShowList>(R"([{"id":1}])"), "");
    EXPECT_EQ(faultAt<RelatedShowList>("null"), "");
    EXPECT_EQ(RelatedShowList({}).items.size(), 0u);
}

// ---- search results ----

using SearchCase = ReadCase<SearchResults>;
// Each case pairs a body that must read with checks on the items, the keyword or both.
class SearchResultsRead : public testing::TestWithParam<SearchCase> {};
TEST_P(SearchResultsRead, ItemsAndKeywordFallBack) {
    showstest::runReadCase(GetParam());
}

// The rows that read all have "results" and "_meta" as objects; what is inside them may be missing
// or of the wrong type. Items then fall back to an empty list and the keyword to absent. The last
// row also puts "_meta" first, so the order of keys in the body does not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchResultsRead,
    testing::Values(
        SearchCase{"EmptyItemsWithKeyword", R"({"results":{"items":[]},"_meta":{"keyword":"bluey"}})",
                   [](const SearchResults& s) {
                       EXPECT_EQ(s.keyword, "bluey");
                       EXPECT_TRUE(s.items.empty());
                   }},
        SearchCase{"EmptyObjects", R"({"results":{},"_meta":{}})",
                   [](const SearchResults& s) {
                       EXPECT_EQ(s.keyword, std::nullopt);
                       EXPECT_TRUE(s.items.empty());
                   }},
        SearchCase{"TwoShowsInOrder",
                   R"({"results":{"items":[{"title":"A"},{"title":"B"}]},"_meta":{"keyword":""}})",
                   [](const SearchResults& s) {
                       // An empty keyword is a value of its own and stays apart from an absent
                       // one.
                       EXPECT_EQ(s.keyword, "");
                       ASSERT_EQ(s.items.size(), 2u);
                       EXPECT_EQ(s.items[0].title(), "A");
                       EXPECT_EQ(s.items[1].title(), "B");
                   }},
        SearchCase{
            "OneRejectedShow",
            R"({"results":{"items":[{"title":"A"},{"_entity":"video"},{"title":"C"}]},"_meta":{"keyword":"k"}})",
            [](const SearchResults& s) {
                // One entry that is not a show empties the whole list, as with related shows, but
                // the keyword is read on its own and survives.
                EXPECT_TRUE(s.items.empty());
                EXPECT_EQ(s.keyword, "k");
            }},
        SearchCase{"ItemsNull", R"({"results":{"items":null},"_meta":{}})",
                   [](const SearchResults& s) { EXPECT_TRUE(s.items.empty()); }},
        SearchCase{"ItemsObject", R"({"results":{"items":{}},"_meta":{}})",
                   [](const SearchResults& s) { EXPECT_TRUE(s.items.empty()); }},
        SearchCase{"ItemsString", R"({"results":{"items":"x"},"_meta":{}})",
                   [](const SearchResults& s) { EXPECT_TRUE(s.items.empty()); }},
        SearchCase{"KeywordNumber", R"({"results":{},"_meta":{"keyword":5}})",
                   [](const SearchResults& s) { EXPECT_EQ(s.keyword, std::nullopt); }},
        SearchCase{"KeywordNull", R"({"_meta":{"keyword":null},"results":{}})",
                   [](const SearchResults& s) { EXPECT_EQ(s.keyword, std::nullopt); }}),
    showstest::CaseName{});

class SearchResultsFault : public testing::TestWithParam<FaultCase> {};
// The rows give the path of the first fault, which shows which of the two containers is looked at
// first.
TEST_P(SearchResultsFault, FailsOnResultsThenMeta) {
    EXPECT_EQ(faultAt<SearchResults>(GetParam().json), GetParam().faultAt);
}
// Both containers are required even though their contents are not. An empty body lacks both and
// reports "results", so that one is read first. Valid items do not save an answer without "_meta",
// and an array in place of the "results" object is a fault instead of an empty result.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchResultsFault,
    testing::Values(FaultCase{"MetaMissing", R"({"results":{"items":[{"title":"A"}]}})", "_meta"},
                    FaultCase{"MetaNull", R"({"results":{},"_meta":null})", "_meta"},
                    FaultCase{"ResultsArray", R"({"results":[],"_meta":{}})", "results"},
                    FaultCase{"BothMissing", "{}", "results"}, FaultCase{"NotAnObject", "[]", ""}),
    showstest::CaseName{});

// ---- remap ----

struct RemapCase {
    const char* name;
    const char* json;
    // The three expected texts are plain strings because the model has no absent state for them: a
    // missing, null or empty text all end up as "".
    const char* status;
    const char* apiHref;
    const char* deeplinkHref;
};
void PrintTo(const RemapCase& c, std::ostream* os) {
    *os << c.name;
}

class RemapRead : public testing::TestWithParam<RemapCase> {};
// Every row must read, and all three texts are compared each time, so an href that landed in the
// wrong field would be noticed.
TEST_P(RemapRead, MissingTextsAreEmpty) {
    const auto r = showstest::read<Remap>(GetParam().json);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, GetParam().status);
    EXPECT_EQ(r->apiHref, GetParam().apiHref);
    EXPECT_EQ(r->deeplinkHref, GetParam().deeplinkHref);
}
// The "api" and "deeplink" objects are present in every row, since they are required; only the
// texts inside them and the status may be missing or null. An unknown link is not looked into: the
// numeric href under "other" does no harm.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemapRead,
    testing::Values(
        RemapCase{
            "Full",
            R"({"status":"ok","_links":{"api":{"href":"/v2/show/x"},"deeplink":{"href":"tovix://show/x"}}})",
            "ok", "/v2/show/x", "tovix://show/x"},
        RemapCase{
            "KeyOrderIrrelevant",
            R"({"_links":{"deeplink":{"href":"d"},"other":{"href":5},"api":{"href":"a"}},"status":"ok"})",
            "ok", "a", "d"},
        RemapCase{"NoStatus", R"({"_links":{"api":{"href":"a"},"deeplink":{"href":"d"}}})", "", "a", "d"},
        RemapCase{"StatusNull", R"({"status":null,"_links":{"api":{},"deeplink":{}}})", "", "", ""},
        RemapCase{"HrefNull",
                  R"({"status":"missing","_links":{"api":{"href":null},"deeplink":{"href":null}}})",
                  "missing", "", ""}),
    [](const testing::TestParamInfo<RemapCase>& info) { return std::string(info.param.name); });

class RemapFault : public testing::TestWithParam<FaultCase> {};
// A wrong type is an error here, where the alert's status and the search keyword would quietly
// fall back to absent.
TEST_P(RemapFault, StrictAboutTypes) {
    EXPECT_EQ(faultAt<Remap>(GetParam().json), GetParam().faultAt);
}
// The status is not converted, so the number 200 fails instead of becoming "200". Missing link
// objects are reported by their own path, such as "_links.deeplink", while a bad href goes one
// level deeper, to "_links.deeplink.href". In each row only one thing is wrong, so these cases do
// not fix the order in which the keys are read.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemapFault,
    testing::Values(
        FaultCase{"StatusNumber", R"({"status":200,"_links":{"api":{},"deeplink":{}}})", "status"},
        FaultCase{"LinksMissing", R"({"status":"ok"})", "_links"},
        FaultCase{"DeeplinkMissing", R"({"_links":{"api":{"href":"a"}}})", "_links.deeplink"},
        FaultCase{"DeeplinkString", R"({"_links":{"api":{},"deeplink":"d"}})", "_links.deeplink"},
        FaultCase{"DeeplinkHrefNumber", R"({"_links":{"api":{},"deeplink":{"href":1}}})",
                  "_links.deeplink.href"},
        FaultCase{"ApiMissing", R"({"_links":{"deeplink":{}}})", "_links.api"},
        FaultCase{"ApiHrefBool", R"({"_links":{"api":{"href":true},"deeplink":{}}})", "_links.api.href"},
        FaultCase{"NotAnObject", R"("ok")", ""}),
    showstest::CaseName{});

} // namespace
