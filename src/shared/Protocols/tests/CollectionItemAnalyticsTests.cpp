// The analytics identity of catalogue items read from JSON, and a rail's pairs.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/json/Decoder.hpp"
#include "restkit/src/tovix/Trailer/Trailer.hpp"
#include "restkit/src/tovix/tests/support/BlankCollectionItem.hpp"
#include "src/shared/Protocols/CollectionItemAnalytics.hpp"

namespace {

using namespace tovix;
using analytics::MediaType;
using Pairs = std::vector<std::pair<std::string, MediaType>>;

// Checks which content id and media type catalogue items report to analytics, and how a rail of
// items becomes a list of id and type pairs. Records are decoded from small JSON texts, so the
// tests run on real decoded types instead of hand-built ones. The last test mixes in items made
// here, to show how types outside the catalogue are treated.
template <typename T> T read(const std::string& json) {
    auto r = platform::json::decode<T>(std::string_view(json));
    EXPECT_TRUE(r) << json;
    return std::move(r.value());
}

// Takes the items as comma-separated JSON objects without the surrounding brackets; an empty text
// gives an empty rail.
restkit::MixedCollection rail(const std::string& items) {
    return read<restkit::MixedCollection>(R"({"id":"c9","title":"Rail","items":[)" + items + "]}");
}

TEST(CollectionItemAnalytics, RecordsAnswerByConcreteType) {
    const auto show = read<restkit::Show>(R"({"_entity":"show","id":42,"_links":{}})");
    EXPECT_EQ(contentId(show), "42");
    EXPECT_EQ(mediaType(show), MediaType::Show);
    const auto series = read<restkit::Series>(R"({"id":"s1","_links":{}})");
    EXPECT_EQ(contentId(series), "s1");
    // A series has no media type of its own in analytics and is reported as a Show.
    EXPECT_EQ(mediaType(series), MediaType::Show);
    const auto video = read<restkit::Video>(R"({"_entity":"video","id":"123","_links":{}})");
    EXPECT_EQ(contentId(video), "123");
    EXPECT_EQ(mediaType(video), MediaType::Video);
    const auto collection = rail("");
    EXPECT_EQ(contentId(collection), "c9");
    EXPECT_EQ(mediaType(collection), MediaType::Collection);
    // A record without an id still decodes, and its content id is absent rather than empty or
    // zero.
    EXPECT_FALSE(contentId(read<restkit::Show>(R"({"_entity":"show","_links":{}})")));
    EXPECT_FALSE(contentId(read<restkit::MixedCollection>(R"({"title":"No id"})")));
}

TEST(CollectionItemAnalytics, LargeShowIdInDecimal) {
    // The largest unsigned 64-bit value: passing through a signed integer or a double on the way
    // would change its digits.
    const auto show = read<restkit::Show>(R"({"_entity":"show","id":18446744073709551615,"_links":{}})");
    EXPECT_EQ(contentId(show), "18446744073709551615");
}

struct RailCase {
    const char* name;
    std::string items;
    Pairs expected;
};
void PrintTo(const RailCase& c, std::ostream* os) {
    *os << c.name;
}
class AsContentIdMediaType : public ::testing::TestWithParam<RailCase> {};

// The pairs are compared as a whole list, so a wrong order fails as well as a missing or extra
// item.
TEST_P(AsContentIdMediaType, KeepsOrderAndDropsItemsWithoutId) {
    EXPECT_EQ(asContentIdMediaType(rail(GetParam().items).items()), GetParam().expected);
}

// In the second case the show has no id and is dropped, leaving the video "123" and the series
// "s1" in their order. An id that is present but empty is kept, as the last case shows.
INSTANTIATE_TEST_SUITE_P(
    Rails, AsContentIdMediaType,
    ::testing::Values(
        RailCase{"Empty", "", {}},
        RailCase{"ShowWithoutIdVideoSeries",
                 R"({"_entity":"show","_links":{}},{"_entity":"video","id":"123","_links":{}},)"
                 R"({"_entity":"series","id":"s1","_links":{}})",
                 {{"123", MediaType::Video}, {"s1", MediaType::Show}}},
        RailCase{"OrderKept",
                 R"({"_entity":"series","id":"s2","_links":{}},{"_entity":"show","id":7,"_links":{}},)"
                 R"({"_entity":"video","id":"v","_links":{}})",
                 {{"s2", MediaType::Show}, {"7", MediaType::Show}, {"v", MediaType::Video}}},
        RailCase{"VideoWithoutIdDropped",
                 R"({"_entity":"video","_links":{}},{"_entity":"show","id":1,"_links":{}})",
                 {{"1", MediaType::Show}}},
        RailCase{"EmptyIdKept", R"({"_entity":"video","id":"","_links":{}})", {{"", MediaType::Video}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An item of the app's own that is not one of the catalogue's records.
struct PlainItem : restkittest::BlankCollectionItem {
    // It has a show id and is still left out of the pairs, so a show id alone does not qualify an
    // item.
    std::optional<std::uint64_t> showId() const override { return 5; }
};

// Adopting the analytics interface is what gets this item in; its own answers, "own" and Audio,
// are used as they are.
struct AnalysedItem : PlainItem, CollectionItemAnalytics {
    std::optional<std::string> contentId() const override { return "own"; }
    MediaType mediaType() const override { return MediaType::Audio; }
};

TEST(CollectionItemAnalytics, OtherTypesLeftOutAdoptersKept) {
    auto items = rail(R"({"_entity":"video","id":"v1","_links":{}})").items();
    // The unknown item goes first and a null pointer sits before the adopter, so the list must
    // skip both and carry on to the end.
    items.insert(items.begin(), std::make_shared<PlainItem>());
    items.push_back(nullptr);
    items.push_back(std::make_shared<AnalysedItem>());
    EXPECT_FALSE(collectionItemAnalytics(PlainItem()));
    // Of four entries two remain: the catalogue video and the adopter.
    EXPECT_EQ(asContentIdMediaType(items), (Pairs{{"v1", MediaType::Video}, {"own", MediaType::Audio}}));
}

} // namespace
