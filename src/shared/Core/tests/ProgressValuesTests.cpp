// Progress lookups by house number, the collection of the items and the expired-content test.
#include <gtest/gtest.h>

#include "platform/json/Decoder.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/shared/Core/VelkProgressValuesModel.hpp"

namespace {

using namespace tovix;

// Builds an item by decoding a small JSON text. The house number is inserted without escaping, so
// it must not contain quotes or backslashes.
restkit::MixedItem video(const std::string& houseNumber) {
    const std::string text =
        R"({"_links":{"self":{"href":"/v2/video/x"}},"houseNumber":")" + houseNumber + R"(","title":"T"})";
    auto v = platform::json::decode<restkit::Video>(std::string_view(text));
    EXPECT_TRUE(v) << v.error().localizedDescription();
    return std::make_shared<restkit::Video>(v.value());
}

// Numbers the items from zero: 3 gives ZW0, ZW1 and ZW2, and 0 gives an empty list, which is not
// the same as having no list.
std::vector<restkit::MixedItem> videos(std::size_t n) {
    std::vector<restkit::MixedItem> items;
    for (std::size_t i = 0; i < n; ++i)
        items.push_back(video("ZW" + std::to_string(i)));
    return items;
}

// Uses the same numbering as videos(), so values(10) with videos(8) leaves ZW8 and ZW9 as history
// without an item.
ProgressValues values(std::size_t n) {
    ProgressValues v;
    for (std::size_t i = 0; i < n; ++i)
        v["ZW" + std::to_string(i)] = {60, false};
    return v;
}

// None in both progress and done means that no key matched.
struct LookupCase {
    const char* name;
    std::optional<std::string> houseNumber;
    std::optional<std::uint64_t> progress;
    std::optional<bool> done;
};
// GoogleTest finds this through the argument's namespace, so it must stay beside the type;
// failures then show the case name instead of raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class ProgressLookup : public ::testing::TestWithParam<LookupCase> {
protected:
    // Two keys differ only in letter case: the first in key order ("ZW2..." before "zw2...") answers.
    const VelkProgressValuesModel model{{{"ZW1234A001S00", {120, false}},
                                         {"ZW2000A001S00", {30, true}},
                                         {"zw2000a001s00", {45, false}}},
                                        std::nullopt};
};

// Both getters must settle on the same entry. "zw2000a001s00" gives 30 and true from the
// upper-case key, although a key spelled exactly that way holds 45 and false, because upper-case
// letters sort first.
TEST_P(ProgressLookup, IgnoresLetterCaseAndTakesTheFirstKeyInOrder) {
    EXPECT_EQ(model.progressTime(GetParam().houseNumber), GetParam().progress);
    EXPECT_EQ(model.progressIsDone(GetParam().houseNumber), GetParam().done);
}

// The whole number must match, so the prefix "ZW1234" finds nothing. The names become part of the
// test names and must be unique, using only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lookups, ProgressLookup,
    ::testing::Values(LookupCase{"exact", "ZW1234A001S00", 120, false},
                      LookupCase{"lower_case", "zw1234a001s00", 120, false},
                      LookupCase{"mixed_case", "Zw1234A001s00", 120, false},
                      LookupCase{"two_keys_in_case_exact_lower", "zw2000a001s00", 30, true},
                      LookupCase{"two_keys_in_case_exact_upper", "ZW2000A001S00", 30, true},
                      LookupCase{"no_house_number", std::nullopt, std::nullopt, std::nullopt},
                      LookupCase{"unknown", "ZW9999A001S00", std::nullopt, std::nullopt},
                      LookupCase{"prefix_only", "ZW1234", std::nullopt, std::nullopt},
                      LookupCase{"empty", "", std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Absent items mean that no lookup took place; 0 means that a lookup returned nothing. Only the
// second can count as expired content.
struct ExpiredCase {
    const char* name;
    std::size_t progressValues;
    std::optional<std::size_t> items;
    std::int64_t size;
    bool expired;
};
void PrintTo(const ExpiredCase& c, std::ostream* os) { *os << c.name; }

class ExpiredContent : public ::testing::TestWithParam<ExpiredCase> {};

// The cases fit one rule: the items were looked up, there are at least size progress values, and
// fewer than size items. With 10 values and 8 items, size 10 is expired, but size 8 is not, since
// 8 items fill it.
TEST_P(ExpiredContent, WhenTheHistoryFilledTheCollectionButTheCatalogueReturnedFewer) {
    const auto& c = GetParam();
    VelkProgressValuesModel model(values(c.progressValues),
                                  c.items ? std::optional(videos(*c.items)) : std::nullopt);
    EXPECT_EQ(model.hasExpiredContent(c.size), c.expired);
}

// Nine values cannot fill a size of 10, so the shortfall of items proves nothing and the answer is
// false. Sizes of 0 and -1 are never expired, as no item count is below them.
INSTANTIATE_TEST_SUITE_P(Sizes, ExpiredContent,
                         ::testing::Values(ExpiredCase{"ten_values_eight_items_size_10", 10, 8, 10, true},
                                           ExpiredCase{"ten_values_eight_items_size_8", 10, 8, 8, false},
                                           ExpiredCase{"nine_values_eight_items_size_10", 9, 8, 10, false},
                                           ExpiredCase{"eleven_values_nine_items_size_10", 11, 9, 10, true},
                                           ExpiredCase{"no_items_looked_up", 10, std::nullopt, 10, false},
                                           ExpiredCase{"empty_items_size_0", 0, 0, 0, false},
                                           ExpiredCase{"empty_items_size_1", 3, 0, 1, true},
                                           ExpiredCase{"negative_size", 0, 0, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Absent items and an empty list both yield no collection, so a caller never receives one with
// nothing in it.
TEST(ProgressValuesModelTest, AnEmptyHistoryAnswersNothing) {
    VelkProgressValuesModel model({}, std::nullopt);
    EXPECT_FALSE(model.progressTime("ZW1"));
    EXPECT_FALSE(model.progressIsDone("ZW1"));
    EXPECT_FALSE(model.aggregationModel("Rail", "/x"));
    EXPECT_FALSE(model.asAggregationModel());
    EXPECT_FALSE(model.hasExpiredContent(10));
    EXPECT_FALSE(VelkProgressValuesModel({}, std::vector<restkit::MixedItem>{}).aggregationModel("Rail", "/x"))
        << "items present but empty";
}

// The items arrive as ZW2, ZW1, the reverse of key order, so the test fails if the collection is
// built from the progress map. ZW2 stays in the collection although only ZW1 has a progress value.
TEST(ProgressValuesModelTest, TheItemsBecomeACollectionInTheirOrder) {
    auto items = std::vector<restkit::MixedItem>{video("ZW2"), video("ZW1")};
    VelkProgressValuesModel model({{"ZW1", {10, false}}}, items);
    auto rail = model.aggregationModel("Rail", std::nullopt);
    ASSERT_TRUE(rail);
    EXPECT_EQ(rail->title, "Rail");
    EXPECT_FALSE(rail->href);
    EXPECT_FALSE(rail->collectionId);
    EXPECT_EQ(rail->type, restkit::MixedCollectionType::standard);
    // Fatal, because the next lines index the two items.
    ASSERT_EQ(rail->items().size(), 2u);
    EXPECT_EQ(rail->items()[0]->houseNumber(), "ZW2");
    EXPECT_EQ(rail->items()[1]->houseNumber(), "ZW1");
    EXPECT_FALSE(model.progressTime("ZW2")) << "an item whose progress was 0 has no progress value";

    // The variant without arguments supplies its own fixed title and link around the same items.
    auto continueWatching = model.asAggregationModel();
    ASSERT_TRUE(continueWatching);
    EXPECT_EQ(continueWatching->title, "Continue Watching");
    EXPECT_EQ(continueWatching->href, "/continue-watching");
    EXPECT_EQ(continueWatching->items().size(), 2u);
}

// ShowPage overrides just the two lookups and inherits asAggregationModel(), whose default is none
// even though progress is available.
TEST(ProgressValuesModelTest, OtherProvidersHaveNoCollection) {
    struct ShowPage : ProgressValuesProvider {
        std::optional<std::uint64_t> progressTime(const std::optional<std::string>&) const override { return 5; }
        std::optional<bool> progressIsDone(const std::optional<std::string>&) const override { return true; }
    } page;
    EXPECT_FALSE(page.asAggregationModel());
}

} // namespace
