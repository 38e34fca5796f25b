// The caption text rules: time texts, entity decoding, the WebVTT reader (as tables of files
// to cues), the roll-up check, and bad input that must never crash or throw.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "src/ios/Screens/Player/LegacyCaptions/TXCaptionText.hpp"

namespace {

using namespace tovix;
using namespace tovix::captiontext;

// The defaulted comparison is exact for the times too, so the tables expect the very doubles their
// literals give.
struct Cue {
    double start;
    double end;
    std::string text;
    bool operator==(const Cue&) const = default;
};
void PrintTo(const Cue& c, std::ostream* os) { *os << c.start << "-" << c.end << " \"" << c.text << "\""; }

std::vector<Cue> cues(const std::vector<TXCaptionPtr>& captions) {
    std::vector<Cue> out;
    for (const auto& c : captions)
        out.push_back({c->startTime, c->endTime, c->text.value_or("<none>")});
    return out;
}

// ---- time texts

struct TimeCase {
    const char* name;
    std::optional<std::string> text;
    double seconds;
};
// Makes gtest print the case name on failure instead of the bytes of the struct.
void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }
class TimeTexts : public ::testing::TestWithParam<TimeCase> {};

// Compares within a few units in the last place, since adding the hundredths to whole seconds may
// round: "00:00:01.5" is 1 + 5/100.
TEST_P(TimeTexts, ReadFourFieldsWithHundredths) {
    EXPECT_DOUBLE_EQ(timeInterval(GetParam().text), GetParam().seconds);
}

// The last field is an integer count of hundredths, not a decimal fraction, so ".5" adds 0.05 and
// ".50" adds 0.5. In "01:02.50" the fields shift right: 1 minute, 2 seconds, 50 hundredths, so
// 62.5. In "00:00:04.25 align:start" the fourth field is "25 align", read as 25, and "start" is a
// fifth field that is ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeTexts,
    ::testing::Values(TimeCase{"DotBeforeHundredths", "00:01:02.50", 62.5},
                      TimeCase{"ColonBeforeHundredths", "00:01:02:50", 62.5},
                      TimeCase{"HoursCount", "01:00:00.00", 3600},
                      TimeCase{"ASingleDigitIsHundredths", "00:00:01.5", 1.05},
                      TimeCase{"TrailingCharactersInAFieldDoNotMatter", "00:00:04.25 align:start", 4.25},
                      TimeCase{"FieldsWithoutDigitsAreZero", "xx:00:03.00", 3},
                      TimeCase{"FewerFieldsCountFromTheRight", "01:02.50", 62.5},
                      TimeCase{"OneFieldIsHundredths", "7", 0.07},
                      TimeCase{"FieldsAfterTheFourthAreNotRead", "00:00:01.00.99", 1},
                      TimeCase{"None", std::nullopt, 0},
                      TimeCase{"Empty", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The fields are far beyond what a 32-bit integer holds. No particular value is promised, only
// that the result is neither infinite nor NaN.
TEST(TimeTexts, HugeFieldsGiveSomeFiniteNumber) {
    const double t = timeInterval(std::string("99999999999999:99999999999:9999999999.99"));
    EXPECT_TRUE(std::isfinite(t));
}

// ---- entities

TEST(EntityDecoding, FiveEntitiesDecodedOnce) {
    // All five entities in one text, among plain characters that must come through unchanged.
    EXPECT_EQ(htmlEntityDecode("&quot;Hi&quot; &apos;there&apos; Tom &amp; Jerry &lt;i&gt;"),
              "\"Hi\" 'there' Tom & Jerry <i>");
    // What an entity gives is not read again.
    EXPECT_EQ(htmlEntityDecode("a &amp;lt; b"), "a &lt; b");
    // Decoding runs once from left to right: the first "&amp;" gives "&", and the "amp;" after it
    // stays as text. Replacing one entity after another over the whole text could decode such a
    // result again.
    EXPECT_EQ(htmlEntityDecode("&amp;amp;"), "&amp;");
    // Other entities, a lone "&" and an entity cut off at the end of the text are left as they
    // are.
    EXPECT_EQ(htmlEntityDecode("&nbsp;&#39; & &am"), "&nbsp;&#39; & &am");
}

// ---- WebVTT timestamps

struct VttTimeCase {
    const char* name;
    std::string text;
    // None means the text must be refused, which differs from a valid time of 0.
    std::optional<double> seconds;
};
void PrintTo(const VttTimeCase& c, std::ostream* os) { *os << c.name; }
class WebVttTimestamps : public ::testing::TestWithParam<VttTimeCase> {};

// Exact equality, so the result must be the double nearest to the decimal value. Dividing a whole
// number of milliseconds once by 1000 gives that; adding up rounded fractions may miss it by a
// bit.
TEST_P(WebVttTimestamps, ReadToTheMillisecond) {
    EXPECT_EQ(vttTimestamp(GetParam().text), GetParam().seconds);
}

// "01:02:03.456" is 3600 + 120 + 3.456 = 3723.456. Hours may have one digit or many, but minutes
// need two digits even when they come first, so "1:00:00.001" is read and "1:02.500" refused.
// Hours too large to handle are refused rather than wrapped or clamped.
INSTANTIATE_TEST_SUITE_P(
    Table, WebVttTimestamps,
    ::testing::Values(VttTimeCase{"MinutesAndSeconds", "01:02.500", 62.5},
                      VttTimeCase{"TwoDigitHours", "01:02:03.456", 3723.456},
                      VttTimeCase{"OneDigitHour", "1:00:00.001", 3600.001},
                      VttTimeCase{"ManyHourDigits", "100:00:00.000", 360000},
                      VttTimeCase{"AllThreeMillisecondDigits", "00:01.999", 1.999},
                      VttTimeCase{"Zero", "00:00.000", 0.0},
                      VttTimeCase{"HundredthsAreRefused", "00:01.99", std::nullopt},
                      VttTimeCase{"FourFractionDigitsAreRefused", "00:01.9999", std::nullopt},
                      VttTimeCase{"OneDigitMinutesWithoutHoursAreRefused", "1:02.500", std::nullopt},
                      VttTimeCase{"SixtyMinutesAreRefused", "60:00.000", std::nullopt},
                      VttTimeCase{"SixtySecondsAreRefused", "00:60.000", std::nullopt},
                      VttTimeCase{"ColonBeforeTheFractionIsRefused", "00:00:01:500", std::nullopt},
                      VttTimeCase{"NoFractionIsRefused", "00:01", std::nullopt},
                      VttTimeCase{"TrailingTextIsRefused", "00:01.000x", std::nullopt},
                      VttTimeCase{"HugeHoursAreRefused", "99999999999:00:00.000", std::nullopt},
                      VttTimeCase{"Empty", "", std::nullopt},
                      VttTimeCase{"Signed", "-00:01.000", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- WebVTT files to cues

struct VttCase {
    const char* name;
    std::string file;
    // The cues in file order; an empty list means the file gives none.
    std::vector<Cue> expected;
};
void PrintTo(const VttCase& c, std::ostream* os) { *os << c.name; }
class WebVttFiles : public ::testing::TestWithParam<VttCase> {};

// Checks count, order, times and text together, so a cue too many fails as surely as a wrong one.
TEST_P(WebVttFiles, GiveTheirCues) {
    EXPECT_EQ(cues(parseVtt(GetParam().file)), GetParam().expected);
}

// Each case changes one rule of the reader. Times may mix both forms: "1:01:02.500" is 3600 + 60 +
// 2.5 = 3662.5. A timing line before the header yields nothing, while one directly below the
// header does start a cue. A malformed timing line drops its own text as well, and reading resumes
// with the next cue. An invalid byte is stricter: it voids the whole file, including the cue with
// good timing that holds it.
INSTANTIATE_TEST_SUITE_P(
    Table, WebVttFiles,
    ::testing::Values(
        VttCase{"CueSettingsAreIgnored", "WEBVTT\n\n00:00:01.500 --> 00:00:04.250 align:start\nHello\n\n",
                {{1.5, 4.25, "Hello"}}},
        VttCase{"TwoLinesJoinedAndEntitiesDecodedOnce",
                "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nTom &amp; Jerry\n&amp;lt;b&gt;\n\n",
                {{1, 2, "Tom & Jerry\n&lt;b>"}}},
        VttCase{"TimingFollowedByAnEmptyLineGivesAnEmptyCue", "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n\n",
                {{1, 2, ""}}},
        VttCase{"TheLastCueWithoutAFinalLineFeedIsKept",
                "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nOne\n\n00:00:03.000 --> 00:00:04.000\nTwo",
                {{1, 2, "One"}, {3, 4, "Two"}}},
        VttCase{"TheLastCueWithoutAFinalCrLfIsKept",
                "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nOne\r\n\r\n00:00:03.000 --> 00:00:04.000\r\nTwo",
                {{1, 2, "One"}, {3, 4, "Two"}}},
        VttCase{"AFinalLineFeedKeepsTheLastCue", "WEBVTT\n\n00:00:03.000 --> 00:00:04.000\nTwo\n", {{3, 4, "Two"}}},
        VttCase{"AFinalCrLfKeepsTheLastCue", "WEBVTT\r\n\r\n00:00:03.000 --> 00:00:04.000\r\nTwo\r\n",
                {{3, 4, "Two"}}},
        VttCase{"BareCarriageReturnsEndLines", "WEBVTT\r\r00:01.000 --> 00:02.000\rOne\rTwo\r\r",
                {{1, 2, "One\nTwo"}}},
        VttCase{"LinesBeforeTheHeaderIdentifiersAndNotesAreSkipped",
                "junk\n00:00:09.000 --> 00:00:10.000\nWEBVTT - title\n\nNOTE a comment\n\ncue-1\n"
                "00:00:01.000 --> 00:00:02.000\n<i>Marked</i>\n\n",
                {{1, 2, "<i>Marked</i>"}}},
        VttCase{"HeaderLinesAndStyleBlocksAreSkipped",
                "WEBVTT\nKind: captions\nLanguage: en\n\nSTYLE\n::cue { color: red }\n\n"
                "00:01.000 --> 00:02.000\nX\n",
                {{1, 2, "X"}}},
        VttCase{"ACueRightUnderTheHeaderLine", "WEBVTT\n00:01.000 --> 00:02.000\nX\n", {{1, 2, "X"}}},
        VttCase{"MillisecondsAreReadWhole", "WEBVTT\n\n00:00:01.999 --> 00:00:02.001\nX\n\n",
                {{1.999, 2.001, "X"}}},
        VttCase{"ShortTimesAreMinutesAndSeconds", "WEBVTT\n\n01:02.500 --> 1:01:02.500\nX\n",
                {{62.5, 3662.5, "X"}}},
        VttCase{"TabsAroundTheArrow", "WEBVTT\n\n00:01.000\t-->\t00:02.000\nX\n", {{1, 2, "X"}}},
        VttCase{"ANextTimingLineEndsTheCueBeforeIt",
                "WEBVTT\n\n00:01.000 --> 00:02.000\nOne\n00:03.000 --> 00:04.000\nTwo\n",
                {{1, 2, "One"}, {3, 4, "Two"}}},
        VttCase{"CarriageReturnsAreDropped", "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nOne\r\n\r\n",
                {{1, 2, "One"}}},
        VttCase{"NoHeaderNoCues", "00:00:01.000 --> 00:00:02.000\nOne\n\n", {}},
        VttCase{"WebVttGluedToMoreIsNoHeader", "WEBVTTX\n\n00:01.000 --> 00:02.000\nOne\n", {}},
        VttCase{"NoTimingNoCues", "WEBVTT\n\nOne\n\n", {}},
        VttCase{"MalformedTimingsRefuseTheirCueOnly",
                "WEBVTT\n\n01.000 --> 02\nShort\n\n00:00:01.00 --> 00:00:02.00\nHundredths\n\n"
                "00:61.000 --> 00:62.000\nSixty\n\n00:00:05.000 --> 00:00:06.000\nNext\n\n",
                {{5, 6, "Next"}}},
        VttCase{"AnArrowWithoutASpaceIsNoTimingLine", "WEBVTT\n\n00:00:01.000 -->00:00:02.000\nX\n\n", {}},
        VttCase{"ByteOrderMarkBeforeTheHeader", "\xEF\xBB\xBFWEBVTT\n\n00:00:01.000 --> 00:00:02.000\nX\n\n",
                {{1, 2, "X"}}},
        VttCase{"InvalidUtf8GivesNoCues", "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n\xFF\xFE\n\n", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- roll-up captions

std::vector<TXCaptionPtr> texts(const std::vector<std::string>& list) {
    // Builds cues from texts alone, one second long and back to back. The times only fill the
    // fields; the roll-up check goes by the texts.
    std::vector<TXCaptionPtr> out;
    double t = 0;
    for (const auto& s : list) {
        out.push_back(TXCaption::create(t, t + 1, s));
        t += 1;
    }
    return out;
}

TEST(LiveCaptions, FourRollUpsInTheFirstTwelveMakeThemLive) {
    // Five cues make four neighbouring pairs, and each pair must hit; in the next line the last
    // pair, "a b c d" and "x", does not.
    EXPECT_TRUE(checkIfLive(texts({"a", "a b", "a b c", "a b c d", "a b c d e"}))); // 4 hits
    EXPECT_FALSE(checkIfLive(texts({"a", "a b", "a b c", "a b c d", "x"})));        // 3 hits
    // Every string contains the empty string, so a plain search would count five hits here.
    EXPECT_FALSE(checkIfLive(texts({"", "", "", "", "", ""})));                  // an empty text never counts
    // Fills the twelve places that are looked at with "A" to "L", none of which contains its
    // neighbour.
    std::vector<std::string> late(12, "");
    for (std::size_t i = 0; i < late.size(); ++i)
        late[i] = std::string(1, static_cast<char>('A' + i));
    // Cues 13 to 17 hold four hits, enough to be live if they were counted.
    for (const auto& s : {"w", "w x", "w x y", "w x y z", "w x y z !"})
        late.emplace_back(s);
    EXPECT_FALSE(checkIfLive(texts(late)));  // roll-ups after the twelfth are not looked at
    EXPECT_FALSE(checkIfLive({}));
}

// ---- bad input

TEST(WebVttBadInput, RandomAndMutatedFilesNeverThrow) {
    // A valid file with an identifier, settings, an entity, a two-line text and an empty cue, so
    // that small edits land in many branches of the reader.
    const std::string seed =
        "WEBVTT\n\n1\n00:00:01.500 --> 00:00:04.250 line:0\nA &amp; B\nC\n\n00:01.000 --> 00:02.000\n\n";
    // The fixed seed makes each run produce the same files, so a failure can be repeated.
    std::mt19937 random(20261217);
    // Drawn from the characters the reader treats specially, plus the two bytes of "é", which an
    // edit can insert singly, and 0xFF, which never occurs in UTF-8. Many edited files are
    // therefore invalid text.
    const std::string alphabet = "WEBVT:.->& \n\r0123456789abc\xC3\xA9\xFF";
    for (int round = 0; round < 2000; ++round) {
        std::string file = seed;
        const int edits = 1 + static_cast<int>(random() % 8);
        // Makes one to eight edits. Erasing can empty the file, and the loop must stop then
        // because the remainder by a size of 0 is undefined.
        for (int e = 0; e < edits && !file.empty(); ++e) {
            const std::size_t at = random() % file.size();
            switch (random() % 3) {
            case 0:
                // Removes one to four bytes; near the end erase() simply takes what is left.
                file.erase(at, 1 + random() % 4);
                break;
            case 1:
                file.insert(at, 1, alphabet[random() % alphabet.size()]);
                break;
            default:
                file[at] = alphabet[random() % alphabet.size()];
            }
        }
        std::vector<TXCaptionPtr> parsed;
        // Prints the edited file on failure, since only its bytes show what went wrong.
        EXPECT_NO_THROW(parsed = parseVtt(file)) << file;
        // Whatever cues survive the edits must have a text, even if it is empty; only the lack of
        // one is an error.
        for (const auto& c : parsed)
            EXPECT_TRUE(c->text.has_value());
        EXPECT_NO_THROW(checkIfLive(parsed));
    }
    // Inputs the edits hardly reach: no bytes, a header alone, line ends without a header, an
    // arrow without times, and very long runs. A reader that recursed for each line or character
    // could exhaust the stack on the long ones.
    for (const std::string& file : {std::string(), std::string("WEBVTT"), std::string("\n\n\n"),
                                   std::string("WEBVTT\n-->  "), std::string(100000, '\n'),
                                   "WEBVTT\n" + std::string(5000, '-') + "--> \n\n"})
        EXPECT_NO_THROW(parseVtt(file));
}

} // namespace
