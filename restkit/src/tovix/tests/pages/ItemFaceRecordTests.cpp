// The small records of the item face and the show-slug rule.
#include <gtest/gtest.h>

#include "restkit/src/tovix/MixedCollection/CollectionItem.hpp"
#include "restkit/src/tovix/MixedCollection/DirectPlayableVideo.hpp"
#include "restkit/src/tovix/MixedCollection/HighlightImageType.hpp"
#include "restkit/src/tovix/MixedCollection/ImageInfo.hpp"
#include "restkit/src/tovix/tests/pages/PagesTestSupport.hpp"

namespace {

using namespace restkit;
using pagestest::faultAt;
using pagestest::read;
using OptText = std::optional<std::string>;

// The slug has two kinds of nothing: no value when the path is too short, and an empty text when
// the third piece exists but is empty.
struct SlugCase {
    OptText href;
    OptText slug;
};
// Quotes the href so that an empty one prints differently from an absent one.
void PrintTo(const SlugCase& c, std::ostream* os) {
    *os << (c.href ? "\"" + *c.href + "\"" : std::string("no href"));
}

class ShowSlug : public testing::TestWithParam<SlugCase> {};

// The path is cut at every slash and empty pieces count. "/show/my-show" gives "", "show" and
// "my-show", so the third piece is the slug; "show/my-show" gives only two pieces and therefore no
// slug.
TEST_P(ShowSlug, IsTheThirdPieceOfThePath) {
    EXPECT_EQ(CollectionItem::showSlugFrom(GetParam().href), GetParam().slug);
}

// The piece before the slug is not compared with "show": "a/b/c/d" yields "c", and "//x" yields
// "x" after two empty pieces. "/show//more" has an empty third piece, so its slug is "" and not
// "more".
INSTANTIATE_TEST_SUITE_P(Cases, ShowSlug,
                         testing::Values(SlugCase{"/show/my-show", "my-show"},
                                         SlugCase{"/show/my-show/series/2", "my-show"},
                                         SlugCase{"show/my-show", {}}, SlugCase{"/show", {}},
                                         SlugCase{"", {}}, SlugCase{{}, {}}, SlugCase{"//x", "x"},
                                         SlugCase{"/show//more", ""}, SlugCase{"/show/", ""},
                                         SlugCase{"a/b/c/d", "c"},
                                         // Nothing is decoded or lower-cased.
                                         SlugCase{"/show/My%20Show", "My%20Show"}));

// A missing, null or mistyped field reads as absent; only JSON that is not an object makes the
// whole read fail.
TEST(DirectPlayableVideoTest, NeverFailsOnItsFields) {
    const auto empty = read<DirectPlayableVideo>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->id, std::nullopt);
    EXPECT_EQ(empty->href, std::nullopt);
    EXPECT_EQ(empty->playTitle, std::nullopt);

    // The number 5 is not turned into the text "5", and the bad id does not stop the href beside
    // it from being read.
    const auto numericId = read<DirectPlayableVideo>(R"({"id":5,"href":"/v/1","playTitle":null})");
    ASSERT_TRUE(numericId);
    EXPECT_EQ(numericId->id, std::nullopt);
    EXPECT_EQ(numericId->href, "/v/1");
    EXPECT_EQ(numericId->playTitle, std::nullopt);

    const auto full = read<DirectPlayableVideo>(R"({"id":"a","href":"/v/a","playTitle":"Play"})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->id, "a");
    EXPECT_EQ(full->playTitle, "Play");

    EXPECT_FALSE(read<DirectPlayableVideo>(R"("a")"));
    EXPECT_FALSE(read<DirectPlayableVideo>("[]"));
}

struct ImageInfoCase {
    const char* name;
    const char* json;
    // The key at which reading must fail, empty when the fault is the outermost value itself. No
    // value means the JSON must read.
    std::optional<const char*> fault;
};
void PrintTo(const ImageInfoCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageInfoRead : public testing::TestWithParam<ImageInfoCase> {};

// Checks where the read failed as well as that it failed, so a case cannot pass because of a fault
// in some other field.
TEST_P(ImageInfoRead, RequiresTypeAndRejectsWrongTypes) {
    const auto& c = GetParam();
    if (c.fault)
        EXPECT_EQ(faultAt<ImageInfo>(c.json), *c.fault);
    else
        EXPECT_TRUE(read<ImageInfo>(c.json));
}

// Null counts as absent for the optional fields but is a fault for type, the one required key.
// Nothing is converted: the text "100" is no width and 1.5 is no height. Apart from the cases
// about type itself and NotAnObject, each JSON carries a valid type so that the field under test
// is the one that fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageInfoRead,
    testing::Values(ImageInfoCase{"TypeOnly", R"({"type":"x"})", {}},
                    ImageInfoCase{
                        "NullsAreAbsent", R"({"type":"x","url":null,"width":null,"_entity":null})", {}},
                    ImageInfoCase{"NoType", R"({"url":"u"})", "type"},
                    ImageInfoCase{"TypeNull", R"({"type":null})", "type"},
                    ImageInfoCase{"WidthText", R"({"type":"x","width":"100"})", "width"},
                    ImageInfoCase{"WidthFraction", R"({"type":"x","height":1.5})", "height"},
                    ImageInfoCase{"UrlNumber", R"({"url":1,"type":"x"})", "url"},
                    ImageInfoCase{"EntityNumber", R"({"type":"x","_entity":1})", "_entity"},
                    ImageInfoCase{"NotAnObject", R"(["x"])", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageInfoTest, ReadsEveryField) {
    // Two adjacent raw literals that the compiler joins into one JSON text.
    const auto i = read<ImageInfo>(R"({"url":"u","name":"n","type":"t","aspectRatio":"1:1","width":-2,)"
                                   R"("height":300,"_entity":"image"})");
    ASSERT_TRUE(i);
    EXPECT_EQ(i->url, "u");
    EXPECT_EQ(i->name, "n");
    EXPECT_EQ(i->type, "t");
    EXPECT_EQ(i->aspectRatio, "1:1");
    EXPECT_EQ(i->width, -2); // signed, as the service sends it
    EXPECT_EQ(i->height, 300);
    EXPECT_EQ(i->entity, "image");
}

// Matching is exact: a capital letter, or an underscore in place of the hyphen, is enough to fail.
TEST(HighlightImageTypeTest, ReadsOnlyItsTwoExactTexts) {
    EXPECT_EQ(read<HighlightImageType>(R"("portrait-titled")"), HighlightImageType::portraitTitled);
    EXPECT_EQ(read<HighlightImageType>(R"("thumb")"), HighlightImageType::thumb);
    for (const char* json : {R"("Thumb")", R"("portrait_titled")", R"("")", "1", "null"}) {
        auto e = pagestest::failure<HighlightImageType>(json);
        ASSERT_TRUE(e) << json;
    }
    // A text outside the known set is reported as corrupted data, which tells it apart from a
    // value of the wrong JSON type.
    EXPECT_EQ(pagestest::failure<HighlightImageType>(R"("Thumb")")->kind(),
              platform::json::DecodingError::Kind::dataCorrupted);
    EXPECT_EQ(platform::rawValue(HighlightImageType::portraitTitled), "portrait-titled");
}

} // namespace
