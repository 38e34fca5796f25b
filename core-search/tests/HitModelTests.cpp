/*
 * Pins how a search hit, given as JSON text, turns into the models the search code hands on. Each
 * test parses a literal through one shared helper, passes the resulting map to the transformer or
 * to a model factory, and compares the outcome with a table row. A hit that lacks a required field
 * must give no model, while a bad optional field must only leave its own value empty. The tests
 * share no mutable state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "core-search/SearchHitModelDataTransformer.hpp"
#include "core-search/SearchResultNEWSModel.hpp"
#include "core-search/SearchTovixModel.hpp"
#include "platform/json/Decoder.hpp"

using namespace coresearch;
using platform::AnyMap;
using DocType = SearchHitModelDataTransformer::ResultDocType;

namespace {

// Callers must pass text whose root is a JSON object, because the map is dereferenced even after
// the expectation has failed. EXPECT is used since gtest's ASSERT macros need a function returning
// void. The map is returned by value, as the parsed result it sits in dies here.
AnyMap hit(const std::string& json) {
    auto parsed = platform::json::parseAnyValue(json);
    EXPECT_TRUE(parsed && parsed.value().mapPtr()) << json;
    return *parsed.value().mapPtr();
}

// In the rows that give a slug, it is the second path segment, percent-decoded: "/video/show-me/1"
// gives "show-me" and "/show/a%20b" gives "a b". "/show" has no second segment. The word "show" in
// the host does not count, nor does "Show" with a capital, and a non-string or missing URL gives
// nothing.
TEST(SearchHitModelDataTransformerTest, SeriesSlug) {
    struct Case {
        const char* json;
        std::optional<std::string> slug;
    };
    std::vector<Case> cases{
        {R"({"canonicalURL":"https://x.example/show/my-show/series/2"})", "my-show"},
        {R"({"canonicalURL":"/show/my-show"})", "my-show"},
        {R"({"canonicalURL":"/video/show-me/1"})", "show-me"},
        {R"({"canonicalURL":"/show"})", std::nullopt},
        {R"({"canonicalURL":"https://show.example/video/123"})", std::nullopt},
        {R"({"canonicalURL":"/Show/x"})", std::nullopt},
        {R"({"canonicalURL":"/show/a%20b"})", "a b"},
        {R"({"canonicalURL":12})", std::nullopt},
        {R"({"canonicalURL":"not a url"})", std::nullopt},
        {R"({})", std::nullopt},
    };
    SearchHitModelDataTransformer transformer;
    for (const auto& c : cases)
        EXPECT_EQ(transformer.seriesSlug(hit(c.json)), c.slug) << c.json;
}

// Neither field is coerced: a numeric id is absent, not "1". The document type must match exactly,
// so lower case or one trailing space makes it absent.
TEST(SearchHitModelDataTransformerTest, IdAndDocType) {
    SearchHitModelDataTransformer transformer;
    EXPECT_EQ(transformer.episodeId(hit(R"({"id":"e1"})")), "e1");
    EXPECT_EQ(transformer.episodeId(hit(R"({"id":1})")), std::nullopt);
    struct Case {
        const char* json;
        std::optional<DocType> type;
    };
    for (const auto& c : std::vector<Case>{{R"({"docType":"Program"})", DocType::program},
                                           {R"({"docType":"VideoEpisode"})", DocType::videoEpisode},
                                           {R"({"docType":"program"})", std::nullopt},
                                           {R"({"docType":"Program "})", std::nullopt},
                                           {R"({"docType":1})", std::nullopt},
                                           {R"({})", std::nullopt}})
        EXPECT_EQ(SearchHitModelDataTransformer::docType(hit(c.json)), c.type) << c.json;
}

// A bare member without its outer braces, so that rows can splice it in after a title or on its
// own and close the object themselves.
const char* kThumb = R"("media":{"image":{"thumbnail":{"images":{"16x9":"t.jpg"}}}})";

// Both a string title and a string at media.image.thumbnail.images.16x9 are needed. Each failing
// row breaks one step of that: no title, a numeric title, a thumbnail that is not an object, a
// numeric URL, no media at all.
TEST(SearchTovixModelTest, RequiredFields) {
    struct Case {
        std::string json;
        bool built;
    };
    std::vector<Case> cases{
        {std::string(R"({"title":"A",)") + kThumb + "}", true},
        {std::string("{") + kThumb + "}", false},
        {R"({"title":1,"media":{"image":{"thumbnail":{"images":{"16x9":"t"}}}}})", false},
        {R"({"title":"A","media":{"image":{"thumbnail":"t"}}})", false},
        {R"({"title":"A","media":{"image":{"thumbnail":{"images":{"16x9":5}}}}})", false},
        {R"({"title":"A"})", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchTovixModel::fromHit(hit(c.json)).has_value(), c.built) << c.json;
}

TEST(SearchTovixModelTest, OptionalFieldsAndImages) {
    auto bare = SearchTovixModel::fromHit(hit(std::string(R"({"title":"A - B",)") + kThumb + "}"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->imageUrlString, "t.jpg");
    // A missing synopsis becomes an empty string here, whereas the news model leaves it absent.
    EXPECT_EQ(bare->synopsis, "");
    EXPECT_FALSE(bare->docType);
    EXPECT_TRUE(bare->r3x4ImagesUrlString.empty());
    EXPECT_TRUE(bare->r1x1ImagesUrlString.empty());
    EXPECT_EQ(bare->rawHitValue["title"], platform::AnyValue("A - B"));

    // The portrait image feeds the 3x4 list and the two character images feed the 1x1 list, in the
    // order character1, character2.
    auto full = SearchTovixModel::fromHit(hit(
        R"({"title":"T","synopsis":"S","docType":"Program","media":{"image":{"thumbnail":{"images":{"16x9":"t"}},
            "portraits":{"images":{"portrait":"p","character1":"c1","character2":"c2"}}}}})"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->synopsis, "S");
    EXPECT_EQ(full->docType, DocType::program);
    EXPECT_EQ(full->r3x4ImagesUrlString, (std::vector<std::string>{"p"}));
    EXPECT_EQ(full->r1x1ImagesUrlString, (std::vector<std::string>{"c1", "c2"}));

    auto noInner = SearchTovixModel::fromHit(
        hit(R"({"title":"T","media":{"image":{"thumbnail":{"images":{"16x9":"t"}},"portraits":{}}}})"));
    ASSERT_TRUE(noInner);
    EXPECT_TRUE(noInner->r3x4ImagesUrlString.empty());
    EXPECT_TRUE(noInner->r1x1ImagesUrlString.empty());

    // Each image slot is read independently: the numeric portrait is dropped without failing the
    // model, and character2 is kept although character1 is missing.
    auto onlySecond = SearchTovixModel::fromHit(hit(
        R"({"title":"T","media":{"image":{"thumbnail":{"images":{"16x9":"t"}},"portraits":{"images":{"character2":"c2","portrait":3}}}}})"));
    ASSERT_TRUE(onlySecond);
    EXPECT_TRUE(onlySecond->r3x4ImagesUrlString.empty());
    EXPECT_EQ(onlySecond->r1x1ImagesUrlString, (std::vector<std::string>{"c2"}));
}

// For an episode with a program title, the show is that title and the episode is what remains
// after dropping its length plus three characters for " - ". The prefix is not compared: with
// "Foo", six characters go and "Bar Baz Qux" leaves "z Qux". Characters are counted as a reader
// sees them, so six flags count as six. Without a program title, the text is split at hyphens and
// the first two pieces are used, so "Part-Time - Pilot" gives "Part" and "Time". A program keeps
// its whole title as the show.
TEST(SearchTovixModelTest, ShowAndEpisodeNames) {
    struct Case {
        const char* title;
        std::optional<DocType> type;
        const char* media;
        std::string show, episode;
    };
    const char* foo = R"({"video":{"program":{"title":"Foo"}}})";
    std::vector<Case> cases{
        {"A - B", DocType::program, "{}", "A - B", ""},
        {"Foo - Bar", DocType::videoEpisode, foo, "Foo", "Bar"},
        {"Bar Baz Qux", DocType::videoEpisode, foo, "Foo", "z Qux"},
        {"Foo", DocType::videoEpisode, foo, "Foo", ""},
        {"Foo - Bar", DocType::videoEpisode, R"({"video":{"program":{"title":"Föo"}}})", "Föo", "Bar"},
        {"🇦🇺🇦🇺🇦🇺🇦🇺🇦🇺🇦🇺X", DocType::videoEpisode, foo, "Foo", "X"},
        {"A - B - C", std::nullopt, "{}", "A", "B"},
        {"Part-Time - Pilot", std::nullopt, "{}", "Part", "Time"},
        {"-X", std::nullopt, "{}", "", "X"},
        {"No hyphen", std::nullopt, "{}", "", "No hyphen"},
        {"Foo - Bar", DocType::videoEpisode, "{}", "Foo", "Bar"},
        {"\t A\u00a0 -\u2003B \n", std::nullopt, "{}", "A", "B \n"},
    };
    for (const auto& c : cases) {
        // The map passed is the content of "media" itself, so "video" sits at its top level.
        auto names = SearchTovixModel::showAndEpisodeName(c.title, c.type, hit(c.media));
        ASSERT_TRUE(names) << c.title;
        EXPECT_EQ(names->showName, c.show) << c.title;
        EXPECT_EQ(names->episodeName, c.episode) << c.title;
    }
}

// Title and id must both be strings. Everything else may be missing, and stays absent or empty.
TEST(SearchResultNEWSModelTest, RequiredAndOptionalFields) {
    EXPECT_FALSE(SearchResultNEWSModel::fromHit(hit(R"({"title":"T"})")));
    EXPECT_FALSE(SearchResultNEWSModel::fromHit(hit(R"({"title":"T","id":4})")));
    EXPECT_FALSE(SearchResultNEWSModel::fromHit(hit(R"({"id":"i"})")));

    auto bare = SearchResultNEWSModel::fromHit(hit(R"({"title":"T","id":"i"})"));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->imageUrlString);
    EXPECT_FALSE(bare->synopsis);
    EXPECT_FALSE(bare->publishedDate);
    EXPECT_FALSE(bare->updatedDate);
    EXPECT_TRUE(bare->featuredMediaTypeList.empty());

    // The second featured item has only string values but no docType, so it is skipped and "video"
    // survives. The updated date has no UTC offset, so it is absent while the model still builds.
    auto full = SearchResultNEWSModel::fromHit(hit(R"({"title":"T","id":"i","synopsis":"S",
        "_embedded":{"mediaThumbnail":{"images":{"1x1":"sq"}}},
        "dates":{"displayPublished":"2021-03-04T05:06:07+1100","displayUpdated":"2021-03-04T05:06:07"},
        "featuredMedia":[{"docType":"video"},{"id":"x"}]})"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->imageUrlString, "sq");
    EXPECT_EQ(full->synopsis, "S");
    ASSERT_TRUE(full->publishedDate);
    // 2021-03-03T18:06:07Z
    EXPECT_EQ(full->publishedDate->timeIntervalSince1970(), 1614794767.0);
    EXPECT_FALSE(full->updatedDate);
    EXPECT_EQ(full->featuredMediaTypeList, (std::vector<std::string>{"video"}));

    struct Case {
        const char* featured;
        std::vector<std::string> types;
    };
    // Unlike an item merely lacking docType, an item with a non-string value, such as {"n":1}, or
    // one that is no object empties the whole list, even after a good "video". An object in place
    // of the array does the same.
    for (const auto& c :
         std::vector<Case>{{R"([{"docType":"video"},{"docType":"audio"}])", {"video", "audio"}},
                           {R"([{"docType":"video"},{"n":1}])", {}},
                           {R"([{"docType":"video"},"x"])", {}},
                           {R"({"docType":"video"})", {}}}) {
        auto model = SearchResultNEWSModel::fromHit(
            hit(std::string(R"({"title":"T","id":"i","featuredMedia":)") + c.featured + "}"));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->featuredMediaTypeList, c.types) << c.featured;
    }
}

// The offset is required, and fractional seconds or a bare date are refused. The first two rows
// name the same instant, since 05:06:07 at +1100 is 18:06:07 UTC on the day before.
TEST(SearchResultNEWSModelTest, DatePattern) {
    struct Case {
        std::optional<std::string> text;
        std::optional<double> seconds;
    };
    std::vector<Case> cases{
        {"2021-03-04T05:06:07+1100", 1614794767.0},
        {"2021-03-03T18:06:07+0000", 1614794767.0},
        {"2021-03-04T05:06:07", std::nullopt},
        {"2021-03-04T05:06:07.123+1100", std::nullopt},
        {"2021-03-04", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        auto date = SearchResultNEWSModel::date(c.text);
        EXPECT_EQ(date ? std::optional<double>(date->timeIntervalSince1970()) : std::nullopt, c.seconds)
            << c.text.value_or("(absent)");
    }
}

} // namespace
