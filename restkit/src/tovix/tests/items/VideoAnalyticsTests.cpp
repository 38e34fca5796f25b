// The analytics values of a video: thirty pass-through fields that never fail their record.
#include <gtest/gtest.h>

#include "restkit/src/tovix/Video/VideoAnalytics.hpp"
#include "restkit/src/tovix/tests/items/ItemsTestSupport.hpp"

namespace {

using namespace restkit;
using itemstest::fault;
using itemstest::read;
using Text = std::optional<std::string>;

// Every text key with the field it fills, in field order.
struct TextField {
    // Name of the enclosing object, "oztam" or "dataLayer". The tests compare it as text to decide
    // which block a key belongs to.
    const char* block;
    const char* key;
    // A pointer to member, so one loop can check every text field as record.*field without naming
    // it.
    Text VideoAnalytics::*field;
};

// The list is built on the first call and shared by reference afterwards. It holds 10 "oztam" and
// 19 "dataLayer" texts; the thirtieth field, the numeric oztam media duration, has another type
// and is checked separately in each test that needs it.
const std::vector<TextField>& textFields() {
    static const std::vector<TextField> fields{
        {"oztam", "publisherId", &VideoAnalytics::oztamPublisherId},
        {"oztam", "mediaId", &VideoAnalytics::oztamMediaId},
        {"oztam", "classification", &VideoAnalytics::oztamClassification},
        {"oztam", "seriesName", &VideoAnalytics::oztamSeriesName},
        {"oztam", "seriesId", &VideoAnalytics::oztamSeriesId},
        {"oztam", "episodeName", &VideoAnalytics::oztamEpisodeName},
        {"oztam", "episodeId", &VideoAnalytics::oztamEpisodeId},
        {"oztam", "channel", &VideoAnalytics::oztamChannel},
        {"oztam", "url", &VideoAnalytics::oztamUrl},
        {"oztam", "mediaType", &VideoAnalytics::oztamMediaType},
        {"dataLayer", "d_id", &VideoAnalytics::dataLayerId},
        {"dataLayer", "d_contentType", &VideoAnalytics::dataLayerContentType},
        {"dataLayer", "d_contentSource", &VideoAnalytics::dataLayerContentSource},
        {"dataLayer", "d_uri", &VideoAnalytics::dataLayerUri},
        {"dataLayer", "d_program_name", &VideoAnalytics::dataLayerProgramName},
        {"dataLayer", "d_program_id", &VideoAnalytics::dataLayerProgramId},
        {"dataLayer", "d_series_name", &VideoAnalytics::dataLayerdSeriesName},
        {"dataLayer", "d_series_id", &VideoAnalytics::dataLayerSeriesId},
        {"dataLayer", "d_episode_name", &VideoAnalytics::dataLayerEpisodeName},
        {"dataLayer", "d_episode_id", &VideoAnalytics::dataLayerEpisodeId},
        {"dataLayer", "d_language", &VideoAnalytics::dataLayerLanguage},
        {"dataLayer", "d_canonicalUrl", &VideoAnalytics::dataLayerCanonicalUrl},
        {"dataLayer", "d_categories", &VideoAnalytics::dataLayerCategories},
        {"dataLayer", "d_classification", &VideoAnalytics::dataLayerClassification},
        {"dataLayer", "d_mediaDuration", &VideoAnalytics::dataLayerMediaDuration},
        {"dataLayer", "d_captionsAvailable", &VideoAnalytics::dataLayerCaptionAvailable},
        {"dataLayer", "d_streamType", &VideoAnalytics::dataLayerStreamType},
        {"dataLayer", "d_videoType", &VideoAnalytics::dataLayerVideoType},
        {"dataLayer", "d_title_title", &VideoAnalytics::dataLayerTitleTitle},
    };
    return fields;
}

// Both blocks filled, each text with the value "<key>-v", and a media duration of 1500.
std::string fullBlocks() {
    // Starts with the one numeric member, so this text is not empty when the loop begins and its
    // first key gets a leading comma. The other block starts empty and gets none.
    std::string oz = R"("mediaDuration":1500)";
    std::string dl;
    for (const auto& f : textFields()) {
        // Wrapped in a string_view so that the characters are compared; comparing two plain
        // character pointers would compare addresses.
        std::string& out = std::string_view(f.block) == "oztam" ? oz : dl;
        if (!out.empty())
            out.append(",");
        // Writes one member. For "d_id" it appends "d_id":"d_id-v", so every value names the key
        // it came from.
        out.append("\"").append(f.key).append("\":\"").append(f.key).append("-v\"");
    }
    // Joins the two member lists into one object, "oztam" first. Both lists are non-empty by now,
    // so neither block is left blank.
    std::string json = R"({"oztam":{)";
    json.append(oz).append(R"(},"dataLayer":{)").append(dl).append("}}");
    return json;
}

// Because each value carries its own key, two fields read from each other's keys would fail, which
// a shared dummy value would not reveal.
TEST(VideoAnalyticsRead, EveryKeyFillsItsOwnField) {
    const auto a = read<VideoAnalytics>(fullBlocks());
    ASSERT_TRUE(a);
    for (const auto& f : textFields())
        EXPECT_EQ((*a).*(f.field), std::string(f.key) + "-v") << f.key;
    EXPECT_EQ(a->oztamMediaDuration, 1500u);
}

// An absent block is not a fault: the record exists and all thirty fields are empty. A caller can
// therefore not take the presence of the record as a sign that it holds any value.
TEST(VideoAnalyticsRead, EmptyObjectIsARecordWithNothingInIt) {
    const auto a = read<VideoAnalytics>("{}");
    ASSERT_TRUE(a);
    for (const auto& f : textFields())
        EXPECT_EQ((*a).*(f.field), std::nullopt) << f.key;
    EXPECT_EQ(a->oztamMediaDuration, std::nullopt);
}

TEST(VideoAnalyticsRead, FailsOnlyWhenNotAnObject) {
    for (const char* json : {R"("x")", "[]", "3"})
        EXPECT_EQ(fault<VideoAnalytics>(json), "typeMismatch at ") << json;
}

// The two flags tell whether the texts of a block are expected to be present. One flag stands for
// the whole block, so a row that expects true must supply every key of that block.
struct BlockCase {
    const char* name;
    std::string json;
    bool oztamRead;
    bool dataLayerRead;
};
void PrintTo(const BlockCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoAnalyticsBlocks : public testing::TestWithParam<BlockCase> {};

// Looks only at whether a field has a value, not at which one; the pairing of keys and fields is
// covered by the test with full blocks.
TEST_P(VideoAnalyticsBlocks, AnUnusableBlockEmptiesOnlyItself) {
    const auto& c = GetParam();
    const auto a = read<VideoAnalytics>(c.json);
    ASSERT_TRUE(a);
    for (const auto& f : textFields()) {
        // Picks the flag of the block this key belongs to, so a damaged block must come out empty
        // while its neighbour comes out complete.
        const bool expected = std::string_view(f.block) == "oztam" ? c.oztamRead : c.dataLayerRead;
        EXPECT_EQ(((*a).*(f.field)).has_value(), expected) << f.key;
    }
}

// OztamList sends a list where an object belongs, together with all 19 "dataLayer" keys;
// DataLayerText does the reverse with all 10 "oztam" texts. A key added to textFields() must be
// added to these two rows too, or the block expected to read will appear incomplete.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoAnalyticsBlocks,
    testing::Values(
        BlockCase{
            "OztamList",
            R"({"oztam":[],"dataLayer":{"d_id":"1","d_contentType":"a","d_contentSource":"a","d_uri":"a","d_program_name":"a","d_program_id":"a","d_series_name":"a","d_series_id":"a","d_episode_name":"a","d_episode_id":"a","d_language":"a","d_canonicalUrl":"a","d_categories":"a","d_classification":"a","d_mediaDuration":"a","d_captionsAvailable":"a","d_streamType":"a","d_videoType":"a","d_title_title":"a"}})",
            false, true},
        BlockCase{
            "DataLayerText",
            R"({"dataLayer":"x","oztam":{"publisherId":"a","mediaId":"a","classification":"a","seriesName":"a","seriesId":"a","episodeName":"a","episodeId":"a","channel":"a","url":"a","mediaType":"a"}})",
            true, false},
        BlockCase{"BothNull", R"({"oztam":null,"dataLayer":null})", false, false}),
    [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// Expected values for four fields, all absent by default. A row names those that should be read,
// and the test also asserts that the rest stayed empty.
struct ValueCase {
    const char* name;
    std::string json;
    std::optional<std::uint64_t> mediaDuration{};
    Text publisherId{};
    Text dataLayerMediaDuration{};
    Text captionAvailable{};
};
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

class VideoAnalyticsValues : public testing::TestWithParam<ValueCase> {};

// Compares all four fields in every row, so a value that leaks into the wrong field fails as well.
// The two durations differ in kind: the "oztam" one is a whole number, the "dataLayer" one a text.
TEST_P(VideoAnalyticsValues, AMistypedValueIsAbsentAndTheRestStillReads) {
    const auto& c = GetParam();
    const auto a = read<VideoAnalytics>(c.json);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->oztamMediaDuration, c.mediaDuration);
    EXPECT_EQ(a->oztamPublisherId, c.publisherId);
    EXPECT_EQ(a->dataLayerMediaDuration, c.dataLayerMediaDuration);
    EXPECT_EQ(a->dataLayerCaptionAvailable, c.captionAvailable);
}

// The rejected durations fail for different reasons: -1 does not fit an unsigned type, "1500" is a
// text, 1.5 is not whole, and 1e30 is above the 64-bit limit of about 1.8e19. In each of them
// "publisherId" still reads as "p", so the loss stays with the one member. The rule runs the other
// way for "d_mediaDuration", where the text "1500" is kept and the number 1500 is dropped.
// KeyInOtherBlock swaps two valid keys between the blocks and gets neither.
INSTANTIATE_TEST_SUITE_P(
    Cases, VideoAnalyticsValues,
    testing::Values(
        ValueCase{"Duration", R"({"oztam":{"mediaDuration":1500,"publisherId":"p"}})", 1500u, "p"},
        ValueCase{"NegativeDuration", R"({"oztam":{"mediaDuration":-1,"publisherId":"p"}})", {}, "p"},
        ValueCase{"TextDuration", R"({"oztam":{"mediaDuration":"1500","publisherId":"p"}})", {}, "p"},
        ValueCase{"NullDuration", R"({"oztam":{"mediaDuration":null,"publisherId":"p"}})", {}, "p"},
        ValueCase{"FractionDuration", R"({"oztam":{"mediaDuration":1.5,"publisherId":"p"}})", {}, "p"},
        ValueCase{"HugeDuration", R"({"oztam":{"mediaDuration":1e30,"publisherId":"p"}})", {}, "p"},
        ValueCase{"EmptyPublisherKept", R"({"oztam":{"publisherId":""}})", {}, ""},
        ValueCase{"NumberPublisher", R"({"oztam":{"publisherId":7}})", {}, {}},
        ValueCase{"DataLayerDurationNumber", R"({"dataLayer":{"d_mediaDuration":1500}})", {}, {}, {}},
        ValueCase{"DataLayerDurationText", R"({"dataLayer":{"d_mediaDuration":"1500"}})", {}, {}, "1500"},
        ValueCase{"CaptionsBool", R"({"dataLayer":{"d_captionsAvailable":true}})", {}, {}, {}, {}},
        ValueCase{"CaptionsText", R"({"dataLayer":{"d_captionsAvailable":"true"}})", {}, {}, {}, "true"},
        // Keys belong to their own block and match exactly.
        ValueCase{"KeyInOtherBlock", R"({"dataLayer":{"publisherId":"p"},"oztam":{"d_mediaDuration":"9"}})"},
        ValueCase{"CapitalisedKey", R"({"oztam":{"PublisherId":"p"}})"},
        ValueCase{"TopLevelKeyIgnored", R"({"publisherId":"p"})"}),
    [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

} // namespace
