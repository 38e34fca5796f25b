#include "restkit/src/Core/FormattedGraphQLQuery.hpp"

#include <gtest/gtest.h>

namespace {

struct FoldCase {
    const char* name;
    std::string input;
    std::string expected;
};
void PrintTo(const FoldCase& c, std::ostream* os) {
    *os << c.name;
}

class FormattedGraphQLQueryTest : public testing::TestWithParam<FoldCase> {};

TEST_P(FormattedGraphQLQueryTest, Folds) {
    EXPECT_EQ(restkit::formattedGraphQLQuery(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormattedGraphQLQueryTest,
    testing::Values(
        FoldCase{"FiveLines", "query {\n  show(id: 1) {\n    title\n  }\n}", "query{show(id:1){title}}"},
        // The two-space step runs once: three spaces become two.
        FoldCase{"ThreeSpacesBecomeTwo", "a   b", "a  b"},
        FoldCase{"FragmentSpreadGluedToBrace", "query {\n  ...ShowFields\n}", "query{...ShowFields}"},
        FoldCase{"FragmentSpreadGluedToToken", "query {\n  id\n  ...F\n}", "query{id...F}"},
        FoldCase{"LoneLineFeedsRemoved", "a\nb\n", "ab"}, FoldCase{"TabsStay", "a\n\tb", "a\tb"},
        FoldCase{"SpaceBeforeColon", "a : b", "a:b"}, FoldCase{"Empty", "", ""},
        FoldCase{"NonAsciiKept", "t\u00edtulo {\n  x\n}", "t\u00edtulo{x}"}),
    [](const testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

} // namespace
