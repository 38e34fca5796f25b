// The A–Z index with its groups and the show summaries derived from them.
#include <unordered_set>

#include <gtest/gtest.h>

#include "restkit/src/tovix/Show/ShowSummary.hpp"
#include "restkit/src/tovix/Show/ShowsIndex.hpp"
#include "restkit/src/tovix/tests/shows/ShowsTestSupport.hpp"

namespace show_index_tests {
namespace {

using namespace restkit;
using showstest::faultAt;
using showstest::FaultCase;
using showstest::ReadCase;

// A show that has everything a summary needs.
std::string fullShow(int id, const std::string& extra = "") {
    // The caller's extra text lands after the _links object and just before the closing brace, so
    // it must begin with its own comma. fullShow(1) yields id 1, thumbnail "t1" and own link
    // "/show/s1".
    return R"({"id":)" + std::to_string(id) + R"(,"updated":"2024-05-06 07:08:09","thumbnail":"t)" +
           std::to_string(id) + R"(","_links":{"self":{"href":"/show/s)" + std::to_string(id) + R"("}})" +
           extra + "}";
}

// Sets just the four fields a summary cannot do without. Tests start from this and remove or
// override fields, so taking one away here would make fromShow fail in the tests that expect a
// summary.
Show::Fields summarisable() {
    Show::Fields f;
    f.showId = 42;
    f.updated = platform::Date(1000);
    f.thumbnail = "thumb";
    f.selfHref = "/show/the-show";
    return f;
}

struct MissingCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it below must capture nothing.
    void (*drop)(Show::Fields&);
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// MissingCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowSummaryMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(ShowSummaryMissing, FailsWithOneMessage) {
    Show::Fields f = summarisable();
    // Works on a local copy, so exactly one required field is absent in each case and the cases
    // don't affect one another.
    GetParam().drop(f);
    auto r = ShowSummary::fromShow(Show(f));
    ASSERT_FALSE(r);
    // The text is the same whichever of the four fields is absent; it lists them together and
    // doesn't tell which one was dropped.
    EXPECT_EQ(r.error().text(), "Missing itemID, href, updated or thumbnailHref");
    // Once wrapped in platform::Error, the description is the generic form with domain and code,
    // not the message above. The match is exact, down to the typographic apostrophe in "couldn’t".
    EXPECT_EQ(platform::Error(r.error()).localizedDescription(),
              "The operation couldn’t be completed. (VelkRestKitTovix.tovixSDKError error 0.)");
}

// The last argument turns the case name into part of the test name, so names must be unique within
// the list and hold only characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowSummaryMissing,
    testing::Values(MissingCase{"Thumbnail", [](Show::Fields& f) { f.thumbnail.reset(); }},
                    MissingCase{"SelfHref", [](Show::Fields& f) { f.selfHref.reset(); }},
                    MissingCase{"Updated", [](Show::Fields& f) { f.updated.reset(); }},
                    MissingCase{"ShowId", [](Show::Fields& f) { f.showId.reset(); }}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST(ShowSummaryTest, CarriesItsFewFields) {
    Show::Fields f = summarisable();
    f.title = "Title";
    f.portraitThumbnail = "portrait";
    f.character1Thumbnail = "char1";
    // Given a different text from character1Thumbnail, so the check on the character thumbnail
    // below shows which of the two is carried over.
    f.character2Thumbnail = "char2";
    f.slug = "slug";
    auto r = ShowSummary::fromShow(Show(f));
    ASSERT_TRUE(r);
    const ShowSummary& s = r.value();
    EXPECT_EQ(s.id, "42");
    EXPECT_EQ(s.title, "Title");
    // No displayTitle was set on the fields, so the summary falls back to "_" even though a title
    // is there.
    EXPECT_EQ(s.displayTitle, "_"); // never the title
    EXPECT_EQ(s.updated, platform::Date(1000));
    EXPECT_EQ(s.href, "/show/the-show");
    EXPECT_EQ(s.thumbnail, "thumb");
    EXPECT_EQ(s.portraitThumbnailHref, "portrait");
    EXPECT_EQ(s.characterThumbnaiHref, "char1");
    // The show's slug wins over its link: "/show/the-show" alone would have given "the-show".
    EXPECT_EQ(s.derivedShowSlug, "slug");
}

TEST(ShowSummaryTest, FallbacksAndEmptyTexts) {
    Show::Fields f = summarisable();
    // Zero is a present id, not a missing one. What counts is whether the optional holds a value,
    // so the summary is made and its id is the text "0".
    f.showId = 0;
    f.thumbnail = ""; // present, so accepted
    auto r = ShowSummary::fromShow(Show(f));
    ASSERT_TRUE(r);
    EXPECT_EQ(r.value().id, "0");
    EXPECT_EQ(r.value().title, "_");
    EXPECT_EQ(r.value().displayTitle, "_");
    EXPECT_EQ(r.value().thumbnail, "");
    EXPECT_EQ(r.value().portraitThumbnailHref, std::nullopt);
    EXPECT_EQ(r.value().characterThumbnaiHref, std::nullopt);
    EXPECT_EQ(r.value().derivedShowSlug, "the-show"); // from the own link
}

// Unwraps the result without checking it. That holds because summarisable() supplies thumbnail and
// updated, and this function sets the other two required fields itself.
ShowSummary summary(const std::string& href, std::uint64_t id, const char* title) {
    Show::Fields f = summarisable();
    f.selfHref = href;
    f.showId = id;
    f.title = title;
    return ShowSummary::fromShow(Show(f)).value();
}

TEST(ShowSummaryTest, EqualAndHashedByHrefIgnoringCase) {
    const ShowSummary a = summary("/show/Abc", 1, "One");
    const ShowSummary sameHref = summary("/show/Abc", 2, "Two");
    const ShowSummary otherCase = summary("/SHOW/abc", 3, "Three");
    // Shares id and title with the first summary and differs only in the last letter of the href,
    // so the inequality below must come from the href.
    const ShowSummary other = summary("/show/abd", 1, "One");
    EXPECT_EQ(a, sameHref);
    EXPECT_EQ(a, otherCase);
    EXPECT_NE(a, other);
    // Equal keys must hash equal, or an unordered_set could keep two equal summaries in different
    // buckets. The hash therefore has to fold case in the same way as the comparison does.
    EXPECT_EQ(std::hash<ShowSummary>{}(a), std::hash<ShowSummary>{}(otherCase));
    // Full case folding turns "ß" into "ss", so both hrefs become "/show/strasse". Lowercasing
    // letter by letter would not do, since the folded text has one letter more.
    EXPECT_EQ(summary("/show/Straße", 1, "x"), summary("/show/STRASSE", 1, "y"));
    EXPECT_EQ(std::hash<ShowSummary>{}(summary("/show/Straße", 1, "x")),
              std::hash<ShowSummary>{}(summary("/show/STRASSE", 1, "y")));
    // The first three are equal to each other and collapse into one element; "/show/abd" is the
    // second.
    std::unordered_set<ShowSummary> set{a, sameHref, otherCase, other};
    EXPECT_EQ(set.size(), 2u);
}

struct EqualHrefs {
    const char* name;
    // Hrefs that must be equal to one another once folded. Adding one that folds differently
    // breaks the whole group, not just its own entry.
    std::vector<std::string> hrefs;
};
void PrintTo(const EqualHrefs& c, std::ostream* os) {
    *os << c.name;
}
class ShowSummaryFolding : public testing::TestWithParam<EqualHrefs> {};

// Every href of a group compares equal to every other, so each pair must hash equal too.
TEST_P(ShowSummaryFolding, EqualSummariesHashEqual) {
    const auto& hrefs = GetParam().hrefs;
    std::unordered_set<ShowSummary> set;
    for (const auto& a : hrefs) {
        set.insert(summary(a, 1, "x"));
        // Runs over the full list again, so each pair is compared in both orders and each href
        // with itself. The ids and titles differ on purpose, to show they have no part in equality
        // or hash.
        for (const auto& b : hrefs) {
            EXPECT_EQ(summary(a, 1, "x"), summary(b, 2, "y")) << a << " vs " << b;
            EXPECT_EQ(std::hash<ShowSummary>{}(summary(a, 1, "x")),
                      std::hash<ShowSummary>{}(summary(b, 2, "y")))
                << a << " vs " << b;
        }
    }
    // After the first insert the later ones must be recognised as duplicates, which needs hash and
    // equality to agree.
    EXPECT_EQ(set.size(), 1u);
}
// Each group needs more than ASCII lowercasing. "ẞ" and "ß" both fold to "ss", a word-final "ς"
// folds to the same letter as "σ", and the single character "ﬁ" unfolds to "f" and "i".
INSTANTIATE_TEST_SUITE_P(
    Groups, ShowSummaryFolding,
    testing::Values(EqualHrefs{"sharpS", {"/straße", "/STRAẞE", "/strasse", "/STRASSE", "/Straẞe"}},
                    EqualHrefs{"finalSigma", {"/όσος", "/ΌΣΟΣ"}},
                    EqualHrefs{"kelvinSign", {"/K", "/k", "/K"}},
                    EqualHrefs{"ligature", {"/ﬁle", "/FILE", "/file"}}),
    [](const auto& info) { return std::string(info.param.name); });

using IndexCase = ReadCase<ShowsIndex>;
class ShowsIndexRead : public testing::TestWithParam<IndexCase> {};
TEST_P(ShowsIndexRead, KeepsTheAnswersOrder) {
    showstest::runReadCase(GetParam());
}

// The alert id is read leniently: a missing, null or wrongly typed value on the way to it leaves
// alertId absent and the index still decodes. A string is taken as it is, so "" stays apart from
// absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowsIndexRead,
    testing::Values(IndexCase{"NoGroups", R"({"items":[]})",
                              [](const ShowsIndex& i) {
                                  EXPECT_TRUE(i.groups.empty());
                                  EXPECT_EQ(i.alertId, std::nullopt);
                              }},
                    IndexCase{"AlertId", R"({"items":[],"_links":{"alert":{"id":"a1"}}})",
                              [](const ShowsIndex& i) { EXPECT_EQ(i.alertId, "a1"); }},
                    IndexCase{"AlertIdEmpty", R"({"items":[],"_links":{"alert":{"id":""}}})",
                              [](const ShowsIndex& i) { EXPECT_EQ(i.alertId, ""); }},
                    IndexCase{"AlertIdNumber", R"({"items":[],"_links":{"alert":{"id":1}}})",
                              [](const ShowsIndex& i) { EXPECT_EQ(i.alertId, std::nullopt); }},
                    IndexCase{"AlertWithoutId", R"({"items":[],"_links":{"alert":{}}})",
                              [](const ShowsIndex& i) { EXPECT_EQ(i.alertId, std::nullopt); }},
                    IndexCase{"LinksWithoutAlert", R"({"items":[],"_links":{}})",
                              [](const ShowsIndex& i) { EXPECT_EQ(i.alertId, std::nullopt); }},
                    IndexCase{"AlertNull", R"({"items":[],"_links":{"alert":null}})",
                              [](const ShowsIndex& i) { EXPECT_EQ(i.alertId, std::nullopt); }},
                    IndexCase{"LinksNull", R"({"items":[],"_links":null})",
                              [](const ShowsIndex& i) { EXPECT_EQ(i.alertId, std::nullopt); }},
                    IndexCase{"LinksArray", R"({"items":[],"_links":[{"alert":{"id":"x"}}]})",
                              [](const ShowsIndex& i) { EXPECT_EQ(i.alertId, std::nullopt); }},
                    IndexCase{"RepeatedNamesAndEmptyGroups",
                              R"({"items":[{"name":"A","items":[]},{"name":"A","items":[]},
                      {"name":"","items":[]}]})",
                              [](const ShowsIndex& i) {
                                  // Groups are neither merged by name nor dropped when empty, so a
                                  // group's name can't serve as a unique key.
                                  ASSERT_EQ(i.groups.size(), 3u);
                                  EXPECT_EQ(i.groups[0].groupingName, "A");
                                  EXPECT_EQ(i.groups[1].groupingName, "A");
                                  EXPECT_EQ(i.groups[2].groupingName, "");
                              }}),
    showstest::CaseName{});

// Although it shares its name with the parameterised fixture, this is a plain TEST: it has no
// parameter, and GoogleTest lists it apart from the prefixed "Cases/ShowsIndexRead" tests.
TEST(ShowsIndexRead, SummariesSkipTheShowsThatHaveNone) {
    const std::string json = R"({"items":[{"name":"B","items":[)" + fullShow(1) +
                             R"(,{"id":2,"title":"no thumbnail"},)" + fullShow(3) +
                             R"(]},{"name":"C","items":[{"id":4},{"title":"x"}]}]})";
    auto r = platform::json::decode<ShowsIndex>(std::string_view(json));
    ASSERT_TRUE(r) << r.error().localizedDescription();
    const auto& groups = r.value().groups;
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].shows.size(), 3u);
    EXPECT_EQ(groups[0].shows[1].showId(), 2u);
    // Skipping a show shifts the ones after it, so shows and showSummaries can't be walked by a
    // common index: shows[1] is show 2, while showSummaries[1] belongs to show 3.
    ASSERT_EQ(groups[0].showSummaries.size(), 2u);
    EXPECT_EQ(groups[0].showSummaries[0].id, "1");
    EXPECT_EQ(groups[0].showSummaries[1].id, "3");
    EXPECT_EQ(groups[1].shows.size(), 2u);
    EXPECT_TRUE(groups[1].showSummaries.empty());
}

TEST(ShowsIndexRead, ADirectlyBuiltGroupKeepsWhatItIsGiven) {
    Show::Fields f = summarisable();
    // The constructor derives nothing: it accepts a summary with no show behind it. Summaries
    // match the shows because decoding makes them so; whoever builds a group by hand has to keep
    // the two lists in step.
    const ShowsGrouped g("A", {}, {ShowSummary::fromShow(Show(f)).value()});
    EXPECT_TRUE(g.shows.empty());
    EXPECT_EQ(g.showSummaries.size(), 1u);
    const ShowsIndex index({g}, "x");
    EXPECT_EQ(index.groups.size(), 1u);
    EXPECT_EQ(index.alertId, "x");
}

class ShowsIndexFault : public testing::TestWithParam<FaultCase> {};
TEST_P(ShowsIndexFault, OneBadGroupFailsTheIndex) {
    // The fault is a path from the root: keys joined by dots, array positions written as "Index n"
    // counting from 0. In GroupWithoutName the first group is fine and the second lacks its name,
    // giving "items.Index 1.name". A fault at the root itself gives an empty path.
    EXPECT_EQ(faultAt<ShowsIndex>(GetParam().json), GetParam().faultAt);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowsIndexFault,
    testing::Values(
        FaultCase{"ItemsMissing", R"({"_links":{"alert":{"id":"1"}}})", "items"},
        FaultCase{"ItemsNull", R"({"items":null})", "items"},
        FaultCase{"GroupWithoutName", R"({"items":[{"name":"A","items":[]},{"items":[]}]})",
                  "items.Index 1.name"},
        FaultCase{"GroupNameNull", R"({"items":[{"name":null,"items":[]}]})", "items.Index 0.name"},
        FaultCase{"GroupNameNumber", R"({"items":[{"name":1,"items":[]}]})", "items.Index 0.name"},
        FaultCase{"GroupItemsMissing", R"({"items":[{"name":"A"}]})", "items.Index 0.items"},
        FaultCase{"GroupNotAnObject", R"({"items":["A"]})", "items.Index 0"},
        FaultCase{"NotAnObject", "[]", ""}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// Contrast with a show that merely lacks fields: {"id":1} only goes without a summary, but an
// entity of another kind rejects the whole index, and the error keeps the type
// Show::DecodingError.
TEST(ShowsIndexFault, ARejectedShowFailsTheIndex) {
    auto r = platform::json::decode<ShowsIndex>(
        std::string_view(R"({"items":[{"name":"A","items":[{"id":1},{"_entity":"video"}]}]})"));
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().is<Show::DecodingError>());
}

} // namespace
} // namespace show_index_tests
