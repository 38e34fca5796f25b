/*
 * Checks how the fields of a search hit become a card: its text lines, line limit, overlay and
 * element key, along with the wording of durations. Each hit is written as JSON, parsed into a map
 * and passed to make, which gives no result when a required field is missing or has another type.
 * Durations and cards are driven by tables whose row names become test names. The remaining tests
 * cover keys, spoken overlay texts and category results.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/json/Decoder.hpp"
#include "src/shared/AlgoliaSearch/VelkAlgoliaSearchResult.hpp"

namespace {

using tovix::VelkAlgoliaCategorySearchResult;
using tovix::VelkAlgoliaSearchResult;

// The text has to be a JSON object, since the return dereferences the parsed map. The check is an
// EXPECT because ASSERT cannot be used in a function that returns a value.
platform::AnyMap hit(const std::string& json) {
    auto parsed = platform::json::parseAnyValue(json);
    EXPECT_TRUE(parsed && parsed.value().mapPtr()) << json;
    return *parsed.value().mapPtr();
}

struct DurationRow {
    // Becomes part of the test's name, so it must be unique among the rows and made of letters and
    // digits.
    const char* name;
    std::int64_t seconds;
    const char* shortText;
    const char* spoken;
};

class Durations : public ::testing::TestWithParam<DurationRow> {};

TEST_P(Durations, ReadAsWritten) {
    auto d = tovix::displayDuration(GetParam().seconds);
    EXPECT_EQ(d.shortText, GetParam().shortText);
    EXPECT_EQ(d.spoken, GetParam().spoken);
}

// The rows fix where precision drops: 299 seconds still read 4m 59s, while 300 read 5m and 1830
// lose their odd 30 seconds. From an hour on, minutes appear only when there are some: 3600 is 1h,
// 3661 is 1h 1m. Zero still reads as a number of minutes, spoken in the singular.
INSTANTIATE_TEST_SUITE_P(Rows, Durations,
                         ::testing::Values(DurationRow{"Zero", 0, "0m", "duration, 0 minute"},
                                           DurationRow{"S45", 45, "0m 45s", "duration, 0 minute 45 seconds"},
                                           DurationRow{"S61", 61, "1m 1s", "duration, 1 minute 1 second"},
                                           DurationRow{"S299", 299, "4m 59s", "duration, 4 minutes 59 seconds"},
                                           DurationRow{"S300", 300, "5m", "duration, 5 minutes"},
                                           DurationRow{"S1830", 1830, "30m", "duration, 30 minutes"},
                                           DurationRow{"S3600", 3600, "1h", "duration, 1 hour"},
                                           DurationRow{"S3661", 3661, "1h 1m", "duration, 1 hour 1 minute"},
                                           DurationRow{"S7322", 7322, "2h 2m", "duration, 2 hours 2 minutes"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A member without braces or a trailing comma, to be spliced into an object. Its images map is
// empty, and that is enough for a hit to be accepted.
const std::string kMedia = R"("media":{"image":{"thumbnail":{"images":{}}}})";

struct HitRow {
    const char* name;
    std::string json;
    // When false, the test ends after checking that no result was made, so the fields after it are
    // not read.
    bool made;
    std::string primary;
    std::string secondary; // "" for none
    std::int64_t primaryLines;
    std::string overlayText;   // "" for none
    std::string overlaySpoken; // "" for none
};

class Hits : public ::testing::TestWithParam<HitRow> {};

TEST_P(Hits, BecomeCardsByTheirKeys) {
    const auto& row = GetParam();
    auto result = VelkAlgoliaSearchResult::make(hit(row.json), std::string("q1"));
    // Has to be an ASSERT: the lines below dereference the result and may only run when there is
    // one.
    ASSERT_EQ(result.has_value(), row.made);
    if (!row.made)
        return;
    EXPECT_EQ(result->primaryTextStyleItem()->text, row.primary);
    EXPECT_EQ(result->secondaryTextStyleItem() ? result->secondaryTextStyleItem()->text : "", row.secondary);
    EXPECT_EQ(result->primaryTextNumberOfLines(), row.primaryLines);
    auto overlay = result->richMediaOverlayType();
    // The overlay's kind must agree with its text: a row without overlay text expects no overlay
    // at all, not one with empty text.
    EXPECT_EQ(overlay.isNone(), row.overlayText.empty());
    EXPECT_EQ(overlay.text().value_or(""), row.overlayText);
    EXPECT_EQ(overlay.accessibilityText(), row.overlaySpoken);
    EXPECT_EQ(result->queryId, "q1");
    // The query id and address are the same for each accepted row, so a new row has to use this
    // address too.
    EXPECT_EQ(result->canonicalURL, "http://s/show/x");
    EXPECT_TRUE(result->isVerticalLayout());
}

// The extra text follows the media member directly, so it must begin with a comma or be empty. The
// title has three parts to show which of them a card picks when there is no episode title.
std::string episode(const std::string& extra) {
    return R"({"title":"Show - Middle - Last","docType":"VideoEpisode","canonicalURL":"http://s/show/x",)" + kMedia +
           extra + "}";
}

// A programme shows its own title on up to three lines and ignores the show and episode titles. An
// episode shows the show title on one line, then the episode title or else the last part of its
// title: "Show - Middle - Last" gives Last. Duration wins over the episode count. Numbers too
// large for a signed 64-bit integer count as missing, and the card is still made without an
// overlay.
INSTANTIATE_TEST_SUITE_P(
    Rows, Hits,
    ::testing::Values(
        HitRow{"Programme",
               R"({"title":"Harbour Lights","docType":"Program","canonicalURL":"http://s/show/x","showTitle":"S","episodeTitle":"E",)" +
                   kMedia + "}",
               true, "Harbour Lights", "", 3, "", ""},
        HitRow{"EpisodeWithBothTitles", episode(R"(,"showTitle":"Show","episodeTitle":"Ep 1")"), true, "Show", "Ep 1", 1,
               "", ""},
        HitRow{"EpisodeSplitsTheTitle", episode(R"(,"showTitle":"Show")"), true, "Show", "Last", 1, "", ""},
        HitRow{"DurationBeforeSeries", episode(R"(,"duration":3661,"series":{"episodeCount":12})"), true, "Show", "Last",
               1, "1h 1m", "duration, 1 hour 1 minute"},
        HitRow{"EpisodeCount", episode(R"(,"series":{"episodeCount":12})"), true, "Show", "Last", 1, "12", "12episodes"},
        HitRow{"DurationBeyondTheRangeIsMissing", episode(R"(,"duration":1e30)"), true, "Show", "Last", 1, "", ""},
        HitRow{"HugeEpisodeCountIsMissing", episode(R"(,"series":{"episodeCount":18446744073709551615})"), true, "Show",
               "Last", 1, "", ""},
        HitRow{"WithoutMedia", R"({"title":"T","docType":"Program","canonicalURL":"http://s/show/x"})", false, "", "", 0,
               "", ""},
        HitRow{"TitleOfAnotherType", R"({"title":3,"docType":"Program","canonicalURL":"http://s/show/x",)" + kMedia + "}",
               false, "", "", 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A hit's element key: its house number as a key word, else its slug, else none.
TEST(SearchResults, AreKeyedByHouseNumberElseSlug) {
    struct Case {
        const char* name;
        std::string fields;
        std::string key;
    };
    // Keys come out in lower case, so ZW1001A002S00 becomes zw1001a002s00. A house number that is
    // empty or not text does not block the slug. With neither, the result is still made and its
    // key is empty.
    const Case cases[] = {
        {"house number", R"(,"houseNumber":"ZW1001A002S00","slug":"harbour-lights")", "zw1001a002s00"},
        {"slug only", R"(,"slug":"Harbour-Lights")", "harbour-lights"},
        {"empty house number", R"(,"houseNumber":"","slug":"harbour-lights")", "harbour-lights"},
        {"house number of another type", R"(,"houseNumber":7,"slug":"harbour-lights")", "harbour-lights"},
        {"neither", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto result = VelkAlgoliaSearchResult::make(hit(episode(c.fields)), std::nullopt);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->elementKey(), c.key);
    }
}

TEST(SearchResults, OverlayTextsAreWrittenAsSpoken) {
    auto one = VelkAlgoliaSearchResult::make(hit(episode(R"(,"series":{"episodeCount":1})")), std::nullopt);
    ASSERT_TRUE(one);
    // Number and word are joined without a space, and only the word changes between one and
    // twelve.
    EXPECT_EQ(one->richMediaOverlayType().accessibilityText(), "1episode");
    auto twelve = VelkAlgoliaSearchResult::make(hit(episode(R"(,"series":{"episodeCount":12})")), std::nullopt);
    EXPECT_EQ(twelve->richMediaOverlayType().accessibilityText(), "12episodes");
    // A duration of zero is a value, not a missing one, so it still produces an overlay.
    auto zero = VelkAlgoliaSearchResult::make(hit(episode(R"(,"duration":0)")), std::nullopt);
    EXPECT_EQ(zero->richMediaOverlayType().accessibilityText(), "duration, 0 minute");
}

// Unlike a card, a category needs neither media nor a document type. Without an address there is
// no result.
TEST(SearchResults, CategoriesNeedATitleAndAURL) {
    auto category = VelkAlgoliaCategorySearchResult::make(
        hit(R"({"title":"Drama","canonicalURL":"http://s/category/drama"})"), std::string("q9"));
    ASSERT_TRUE(category);
    EXPECT_EQ(category->title, "Drama");
    EXPECT_EQ(category->queryId, "q9");
    EXPECT_FALSE(VelkAlgoliaCategorySearchResult::make(hit(R"({"title":"Drama"})"), std::nullopt));
}

} // namespace
