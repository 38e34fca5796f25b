// The mapper's typed reads: each operation with the value it expects, a value of another
// kind and a missing key.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/src/Core/MediaEventContext.hpp"
#include "audience-meter-reporter/OZTamContextMapper.hpp"

namespace analytics {
namespace {

using platform::AnyValue;

// Const and shared by the tests below, so every read here goes through a const method, and the
// rows differ only in the dictionary they pass.
const OZTamContextMapper mapper;

TEST(OZTamContextMapperTest, TextReadsTakeOnlyTexts) {
    using Read = std::optional<std::string> (OZTamContextMapper::*)(const ContextDictionary&) const;
    // A row pairs a context key with the member function that reads it. The rows share one loop,
    // which works because the six reads have the same signature; url() returns a plain string and
    // is checked separately after the loop.
    struct Case {
        const char* key;
        Read read;
    };
    const std::vector<Case> cases{{"MediaId", &OZTamContextMapper::mediaId},
                                  {"episodeName", &OZTamContextMapper::episodeName},
                                  {"showName", &OZTamContextMapper::showName},
                                  {"showHouseNumber", &OZTamContextMapper::showHouseNumber},
                                  {"Classification", &OZTamContextMapper::classification},
                                  {"ChannelName", &OZTamContextMapper::channel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The parentheses around mapper.*c.read are required, since a call binds tighter than the
        // .* operator.
        EXPECT_EQ((mapper.*c.read)(ContextDictionary{{c.key, "v"}}), "v");
        // An empty text counts as present: it comes back as "" and not as nullopt, so a caller can
        // tell it from a missing key.
        EXPECT_EQ((mapper.*c.read)(ContextDictionary{{c.key, ""}}), "");
        // A number is not turned into text: 5 gives nullopt, not "5".
        EXPECT_EQ((mapper.*c.read)(ContextDictionary{{c.key, 5}}), std::nullopt);
        EXPECT_EQ((mapper.*c.read)(ContextDictionary{}), std::nullopt);
    }
    // Unlike the reads above, url() falls back to "" for a missing key and for a value of another
    // kind, so its caller cannot tell those two from an empty address.
    EXPECT_EQ(mapper.url(ContextDictionary{{"href", "https://v/1"}}), "https://v/1");
    EXPECT_EQ(mapper.url(ContextDictionary{{"href", true}}), "");
    EXPECT_EQ(mapper.url(ContextDictionary{}), "");
}

TEST(OZTamContextMapperTest, TheTotalDurationIsNarrowedToSinglePrecision) {
    // The expected value needs the f suffix: 0.1f widened back to double is about 0.1000000015,
    // which is not equal to the double 0.1.
    EXPECT_EQ(mapper.totalDuration(ContextDictionary{{"TotalTime", 0.1}}), 0.1f);
    // 1e300 lies far beyond the largest float, about 3.4e38, so the narrowed total becomes
    // infinity and is still reported as present.
    EXPECT_EQ(mapper.totalDuration(ContextDictionary{{"TotalTime", 1e300}}),
              std::numeric_limits<float>::infinity());
    EXPECT_EQ(mapper.totalDuration(ContextDictionary{{"TotalTime", "100"}}), std::nullopt);
    EXPECT_EQ(mapper.totalDuration(ContextDictionary{}), std::nullopt);
}

TEST(OZTamContextMapperTest, ElapsedComesFromTheSecondsElseFromTheMediaTimeText) {
    struct Case {
        ContextDictionary context;
        std::optional<double> elapsed;
    };
    // A number under MediaElapsedSeconds wins, so 12.5 beats the text "3". A text under that key
    // is passed over and MediaTime is tried, which gives 4. MediaTime must be a text that is a
    // number from end to end: one leading sign and an exponent are accepted, while a blank in
    // front, a trailing unit, a clock format, a double sign, "nan" and the empty text give
    // nullopt.
    const std::vector<Case> cases{
        {{{"MediaElapsedSeconds", 12.5}}, 12.5},
        {{{"MediaElapsedSeconds", 12.5}, {"MediaTime", "3"}}, 12.5},
        {{{"MediaTime", "42.5"}}, 42.5},
        {{{"MediaTime", "-3"}}, -3},
        {{{"MediaTime", "+7"}}, 7},
        {{{"MediaTime", "1e2"}}, 100},
        {{{"MediaElapsedSeconds", "12.5"}, {"MediaTime", "4"}}, 4},
        {{{"MediaTime", "00:42"}}, std::nullopt},
        {{{"MediaTime", " 42"}}, std::nullopt},
        {{{"MediaTime", "42s"}}, std::nullopt},
        {{{"MediaTime", ""}}, std::nullopt},
        {{{"MediaTime", "+-1"}}, std::nullopt},
        {{{"MediaTime", "nan"}}, std::nullopt},
        {{{"MediaTime", 42.5}}, std::nullopt},
        {{}, std::nullopt},
    };
    // The rows carry no name, so the index in the message is what identifies a failing one.
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(mapper.elapsed(cases[i].context), cases[i].elapsed) << "case " << i;
}

TEST(OZTamContextMapperTest, TheEndOfMediaLiesStrictlyPast98Percent) {
    struct Case {
        std::optional<double> elapsed;
        std::optional<double> total;
        std::optional<bool> end;
    };
    // With a total of 100 the limit is 98: exactly 98 is not yet the end, 98.1 is. A total of 0 is
    // still answered: elapsed 5 counts as the end, 0 and -1 do not. If either value is absent the
    // answer is nullopt, which is different from false.
    const std::vector<Case> cases{
        {97.9, 100, false},
        {98, 100, false},
        {98.1, 100, true},
        {100, 100, true},
        {5, 0, true},
        {0, 0, false},
        {-1, 0, false},
        {std::nullopt, 100, std::nullopt},
        {50, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        ContextDictionary context;
        // The key is set only when the row has a value, so nullopt in the table means a missing
        // key and not a stored empty value.
        if (c.elapsed)
            context.set("MediaElapsedSeconds", *c.elapsed);
        if (c.total)
            context.set("TotalTime", *c.total);
        EXPECT_EQ(mapper.endOfMedia(context), c.end)
            << c.elapsed.value_or(-99) << " of " << c.total.value_or(-99);
    }
    // The elapsed side uses the same fallback as elapsed(): the text "99" under MediaTime is
    // enough, although the total has to be a number.
    EXPECT_EQ(mapper.endOfMedia(ContextDictionary{{"MediaTime", "99"}, {"TotalTime", 100.0}}), true);
}

TEST(OZTamContextMapperTest, EnumerationReadsTakeTheValuesThemselvesNeverTheirTexts) {
    EXPECT_EQ(mapper.streamType(ContextDictionary{{"StreamType", enumValue(StreamType::live)}}), "live");
    EXPECT_EQ(mapper.streamType(ContextDictionary{{"StreamType", enumValue(StreamType::vod)}}), "vod");
    // The raw text "vod" is refused even though it equals the text the read would return for the
    // enumeration value.
    EXPECT_EQ(mapper.streamType(ContextDictionary{{"StreamType", "vod"}}), "");
    EXPECT_EQ(mapper.streamType(ContextDictionary{}), "");
    // mediaStreamType() reads the same key as streamType() but hands back the enumeration value,
    // and signals a mismatch with nullopt where streamType() gives "".
    EXPECT_EQ(mapper.mediaStreamType(ContextDictionary{{"StreamType", enumValue(StreamType::live)}}),
              StreamType::live);
    EXPECT_EQ(mapper.mediaStreamType(ContextDictionary{{"StreamType", "live"}}), std::nullopt);

    // Looping over allCases means a case added to the enumeration is checked here without editing
    // the test. Each case is tried as a value, which is read back, and as its raw string, which is
    // refused.
    for (auto item : allCases<Event::playbackTypeItem>()) {
        EXPECT_EQ(mapper.playItem(ContextDictionary{{"PlaybackItemKey", enumValue(item)}}), item);
        EXPECT_EQ(mapper.playItem(ContextDictionary{{"PlaybackItemKey", rawString(item)}}), std::nullopt);
    }
    for (auto type : allCases<ConnectionType>()) {
        EXPECT_EQ(mapper.connectionType(ContextDictionary{{"ConnectionType", enumValue(type)}}), type);
        EXPECT_EQ(mapper.connectionType(ContextDictionary{{"ConnectionType", rawString(type)}}),
                  std::nullopt);
    }
    for (auto action : allCases<Event::seekActionAttribute>()) {
        EXPECT_EQ(mapper.seekActionType(ContextDictionary{{"ContentSeekActionType", enumValue(action)}}),
                  action);
        EXPECT_EQ(mapper.seekActionType(ContextDictionary{{"ContentSeekActionType", rawString(action)}}),
                  std::nullopt);
    }
    // Another enumeration under the key is no value of the expected kind either.
    EXPECT_EQ(mapper.playItem(ContextDictionary{{"PlaybackItemKey", enumValue(StreamType::vod)}}),
              std::nullopt);
}

TEST(OZTamContextMapperTest, AMediaEventContextReadsAsThePlayerBuildsIt) {
    MediaEventContext event("HN1", MediaType::VideoEpisode, ContentSource::tovix,
                            ContextDictionary{{"episodeName", "Pilot"},
                                              {"TotalTime", 1800.0},
                                              {"MediaElapsedSeconds", 0.0},
                                              {"StreamType", enumValue(StreamType::vod)}},
                            std::nullopt, std::nullopt);
    // The dictionary passed in has no MediaId; the "HN1" read below comes from the first
    // constructor argument, which eventContext() merges in under that key.
    auto context = event.eventContext();
    EXPECT_EQ(mapper.mediaId(context), "HN1");
    EXPECT_EQ(mapper.episodeName(context), "Pilot");
    EXPECT_EQ(mapper.totalDuration(context), 1800.0f);
    EXPECT_EQ(mapper.streamType(context), "vod");
    // Elapsed 0 of 1800 is a definite false; nullopt here would mean that one of the two times was
    // lost on the way.
    EXPECT_EQ(mapper.endOfMedia(context), false);
}

} // namespace
} // namespace analytics
