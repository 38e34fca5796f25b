// Links, item subtypes, image records and the avatar list description.
#include <gtest/gtest.h>

#include "restkit/src/tovix/Image/AvatarURI.hpp"
#include "restkit/src/tovix/Image/Image.hpp"
#include "restkit/src/tovix/Link/Link.hpp"
#include "restkit/src/tovix/Link/TovixSubtype.hpp"
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"

namespace {

using namespace restkit;
using pagestest::read;
using Strings = std::vector<std::string>;
using OptText = std::optional<std::string>;

// When reads is false the expected id, title and tags are not looked at.
struct LinkCase {
    const char* name;
    const char* json;
    bool reads;
    OptText id;
    OptText title;
    Strings tags;
};
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkRead : public testing::TestWithParam<LinkCase> {};

// Href is the only required field. Other fields that are missing or mistyped fall back to no
// value, or to an empty list for tags, and the link still reads.
TEST_P(LinkRead, OnlyHrefCanFail) {
    const auto& c = GetParam();
    const auto link = read<Link>(c.json);
    ASSERT_EQ(link.has_value(), c.reads);
    // Reached without a link only in the cases that expect a failure; there is nothing more to
    // compare then.
    if (!link)
        return;
    // Fixed here and not held in the case, so each case that is meant to read must use "/h" as its
    // href.
    EXPECT_EQ(link->href, "/h");
    EXPECT_EQ(link->id, c.id);
    EXPECT_EQ(link->title, c.title);
    EXPECT_EQ(link->tags, c.tags);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LinkRead,
    testing::Values(
        LinkCase{"HrefOnly", R"({"href":"/h"})", true, {}, {}, {}},
        LinkCase{
            "Full", R"({"href":"/h","id":"i","title":"T","tags":["a","b"]})", true, "i", "T", {"a", "b"}},
        // One element that is no string empties the whole list.
        LinkCase{"MixedTags", R"({"href":"/h","tags":["a",1]})", true, {}, {}, {}},
        LinkCase{"TagsNotArray", R"({"href":"/h","tags":"a"})", true, {}, {}, {}},
        // A link's id is never converted from a number.
        LinkCase{"NumericId", R"({"href":"/h","id":12,"title":false})", true, {}, {}, {}},
        LinkCase{"HrefNull", R"({"href":null})", false, {}, {}, {}},
        LinkCase{"HrefNumber", R"({"href":3,"id":"i"})", false, {}, {}, {}},
        LinkCase{"HrefMissing", R"({"id":"i"})", false, {}, {}, {}},
        LinkCase{"NotAnObject", R"("/h")", false, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ImageCase {
    const char* name;
    const char* json;
    OptText id;
    // Unsigned, so a negative width cannot be held and reads as absent.
    std::optional<std::uint64_t> width;
    Strings tags;
};
void PrintTo(const ImageCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageRead : public testing::TestWithParam<ImageCase> {};

// Every case must read, whatever its fields hold; a bad field shows only as a missing value or an
// empty tag list.
TEST_P(ImageRead, IsLenientAndConvertsNumericIds) {
    const auto& c = GetParam();
    const auto image = read<Image>(c.json);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->id, c.id);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->tags, c.tags);
}

// A whole, non-negative number becomes its decimal text: 12.0 gives "12", not "12.0". The largest
// id is 2^64 - 1 and must keep all its digits, which a detour through a double would round. Text
// ids stay as sent, leading zeros included. The conversion goes one way only: a width sent as the
// text "640" is not read as a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRead,
    testing::Values(ImageCase{"NoKeys", "{}", {}, {}, {}},
                    ImageCase{"NumericId", R"({"id":12})", "12", {}, {}},
                    ImageCase{"WholeDoubleId", R"({"id":12.0})", "12", {}, {}},
                    ImageCase{"LargestId", R"({"id":18446744073709551615})", "18446744073709551615", {}, {}},
                    ImageCase{"TextId", R"({"id":"007"})", "007", {}, {}},
                    ImageCase{"NegativeId", R"({"id":-1})", {}, {}, {}},
                    ImageCase{"FractionId", R"({"id":1.5})", {}, {}, {}},
                    ImageCase{"BoolId", R"({"id":true})", {}, {}, {}},
                    ImageCase{"NullId", R"({"id":null})", {}, {}, {}},
                    ImageCase{"ObjectId", R"({"id":{}})", {}, {}, {}},
                    ImageCase{"WidthNumber", R"({"width":640})", {}, 640, {}},
                    ImageCase{"WidthDigitsText", R"({"width":"640"})", {}, {}, {}},
                    ImageCase{"WidthNegative", R"({"width":-640})", {}, {}, {}},
                    ImageCase{"Tags", R"({"tags":["a"]})", {}, {}, {"a"}},
                    ImageCase{"TagsWithNumber", R"({"tags":["a",2]})", {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageTest, KeepsEveryTextAsSent) {
    const auto image = read<Image>(R"({"id":"i","url":"u","accessibilityText":"a","type":"t","tags":["x"],)"
                                   R"("aspectRatio":"16:9","width":1,"height":2,"altText":"alt"})");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->url, "u");
    EXPECT_EQ(image->accessibilityText, "a");
    EXPECT_EQ(image->type, "t");
    EXPECT_EQ(image->aspectRatio, "16:9");
    EXPECT_EQ(image->width, 1u);
    EXPECT_EQ(image->height, 2u);
    EXPECT_EQ(image->altText, "alt");
    // Each field here has the wrong type, and together they still must not fail the image.
    const auto mistyped =
        read<Image>(R"({"url":1,"accessibilityText":[],"type":{},"aspectRatio":2,"altText":3})");
    ASSERT_TRUE(mistyped);
    EXPECT_EQ(mistyped->url, std::nullopt);
    EXPECT_EQ(mistyped->type, std::nullopt);
    EXPECT_EQ(mistyped->altText, std::nullopt);
}

TEST(ImageTest, OnlyANonObjectFailsAndFailsTheAvatarList) {
    EXPECT_FALSE(read<Image>(R"("x")"));
    EXPECT_FALSE(read<Image>("null"));
    // The list is all or nothing: {} alone is a valid image, but the text beside it fails the
    // whole read instead of being skipped.
    EXPECT_FALSE(read<std::vector<Image>>(R"([{}, "x"])"));
    const auto avatars = read<std::vector<Image>>(R"([{"id":1},{"id":"b"}])");
    ASSERT_TRUE(avatars);
    ASSERT_EQ(avatars->size(), 2u);
    EXPECT_EQ((*avatars)[1].id, "b");
}

TEST(TovixSubtypeTest, MatchesRawTextsExactly) {
    EXPECT_EQ(platform::fromRawValue<TovixSubtype>("episode"), TovixSubtype::episode);
    for (const char* text : {"Episode", "episode ", "", "EPISODE"})
        EXPECT_EQ(platform::fromRawValue<TovixSubtype>(text), std::nullopt) << text;
    // Listed in the order in which allCases returns the subtypes, since the loop pairs the two by
    // index. A new subtype needs its text added at the same position.
    const std::vector<std::string> raw = {"livestream", "episode", "series", "feature", "trailer", "promo"};
    const auto cases = platform::allCases<TovixSubtype>();
    // Has to stop the test on a mismatch, because the loop indexes cases up to the size of raw.
    ASSERT_EQ(cases.size(), raw.size());
    // Checks both directions, so a text that is written correctly but not recognised when read
    // back is caught too.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        EXPECT_EQ(platform::rawValue(cases[i]), raw[i]);
        EXPECT_EQ(platform::fromRawValue<TovixSubtype>(raw[i]), cases[i]);
    }
}

// The same path, trailing slash included, is what the Avatars endpoint is expected to hand to the
// request builder. The method is left unset here as well, which stands for a plain GET.
TEST(AvatarURITest, IsAPlainGetOfTheAvatarList) {
    const AvatarURI uri;
    EXPECT_EQ(uri.path(), "v3/image/avatar/");
    EXPECT_TRUE(uri.queryItems().empty());
    EXPECT_EQ(uri.postData(), std::nullopt);
    EXPECT_EQ(uri.httpMethod(), std::nullopt);
}

} // namespace
