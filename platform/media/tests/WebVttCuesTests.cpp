/*
 * Tests the reading of WebVTT subtitles at three levels. Single timestamps go through a table of
 * cases, and whole texts through parse, which either refuses the text or returns the cues it could
 * read. Last, a player loads an HLS stream from a loopback server and is asked which caption it
 * shows at a given time. Those player tests share a fixture that scripts the server's answers
 * before anything is loaded, and they wait for pending loads to finish before reading the caption.
 */
#include "platform/media/WebVttCues.hpp"

#include <random>

#include <gtest/gtest.h>

#include "platform/core/Url.hpp"
#include "platform/media/QueuePlayer.hpp"
#include "testing/LoopbackServer.hpp"
#include "testing/MainQueuePump.hpp"

namespace webvtt_cues_tests {
namespace {

using namespace platform;
using namespace platform::media;

// An empty expected value means that the text must be refused. That differs from 0.0, which is a
// valid time.
struct TimeCase {
    const char* name;
    const char* text;
    std::optional<double> expected;
};
// GoogleTest finds this through the namespace of TimeCase, so it has to stay beside the type.
// Failures then show the case's name instead of its raw bytes.
void PrintTo(const TimeCase& c, std::ostream* os) {
    *os << c.name;
}

class WebVttTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(WebVttTime, ReadsBothFormsAndRefusesTheRest) {
    // Compares the doubles exactly, without a tolerance, so the parser has to arrive at the same
    // value as the expression in the table.
    EXPECT_EQ(WebVttCues::parseTime(GetParam().text), GetParam().expected);
}

// In the accepted cases hours have one to three digits, minutes and seconds two each, and the
// fraction three after a dot: "1:00:00.250" is 3600 + 0.25 = 3600.25. Each refused case breaks one
// such rule or adds something around the time, though blanks at the ends are allowed. The names
// become test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebVttTime,
    ::testing::Values(TimeCase{"minutes_form", "01:02.500", 62.5}, TimeCase{"minutes_form_zero", "00:00.000", 0.0},
                      TimeCase{"hours_form", "00:01:02.500", 62.5}, TimeCase{"one_digit_hour", "1:00:00.250", 3600.25},
                      TimeCase{"two_digit_hours", "12:34:56.789", 12 * 3600 + 34 * 60 + 56.789},
                      TimeCase{"three_digit_hours", "100:00:00.000", 360000.0},
                      TimeCase{"spaces_around", " 00:05.000\t", 5.0}, TimeCase{"two_digit_fraction", "00:01.50", {}},
                      TimeCase{"no_fraction", "00:01", {}}, TimeCase{"comma_fraction", "00:00:01,000", {}},
                      TimeCase{"seconds_over_59", "00:60.000", {}}, TimeCase{"minutes_over_59", "00:60:00.000", {}},
                      TimeCase{"one_digit_seconds", "00:1.000", {}}, TimeCase{"letters", "aa:bb.ccc", {}},
                      TimeCase{"trailing_text", "00:01.000x", {}}, TimeCase{"empty", "", {}},
                      TimeCase{"negative", "-00:01.000", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The text starts with a byte order mark and mixes both kinds of line ending. The note and style
// blocks yield no cue, and neither the identifier "first" nor the setting "align:start" may leak
// into the text. A cue's lines are joined by a newline, with none at the end.
TEST(WebVttCues, ReadsCuesWithIdentifiersSettingsAndSeveralLines) {
    auto cues = WebVttCues::parse("\xEF\xBB\xBFWEBVTT - a title\r\n\r\nNOTE a note\nover two lines\n\n"
                                  "STYLE\n::cue { color: white }\n\n"
                                  "first\n00:01.000 --> 00:04.000 align:start\nOne\nTwo\n\n"
                                  "00:00:05.000 --> 00:00:09.500\nThree\n");
    ASSERT_TRUE(cues);
    ASSERT_EQ(cues->size(), 2u);
    EXPECT_EQ((*cues)[0].start, 1.0);
    EXPECT_EQ((*cues)[0].end, 4.0);
    EXPECT_EQ((*cues)[0].text, "One\nTwo");
    EXPECT_EQ((*cues)[1].start, 5.0);
    EXPECT_EQ((*cues)[1].end, 9.5);
    EXPECT_EQ((*cues)[1].text, "Three");
}

// Three faults in turn: a fraction of two digits, an end at 2 s before a start at 3 s, and a
// missing end time. Each loses its own text up to the blank line, and reading goes on with the
// next block.
TEST(WebVttCues, AMalformedCueGoesWithItsTextAndTheOthersStay) {
    auto cues = WebVttCues::parse("WEBVTT\n\n00:01.00 --> 00:02.000\nbad start\n\n"
                                  "00:03.000 --> 00:02.000\nends before it starts\n\n"
                                  "00:04.000 -->\nno end\n\n00:05.000 --> 00:06.000\nkept\n");
    ASSERT_TRUE(cues);
    ASSERT_EQ(cues->size(), 1u);
    EXPECT_EQ((*cues)[0].text, "kept");
}

TEST(WebVttCues, RefusesWhatIsNoWebVttFile) {
    EXPECT_FALSE(WebVttCues::parse(""));
    EXPECT_FALSE(WebVttCues::parse("WEBVTTX\n"));
    EXPECT_FALSE(WebVttCues::parse("00:01.000 --> 00:02.000\ntext\n"));
    // The seven header bytes put this text over the size limit, though its beginning is valid.
    EXPECT_FALSE(WebVttCues::parse("WEBVTT\n" + std::string(WebVttCues::kMaxTextSize, 'a')));
    // A bare signature is a valid file without cues, so the result is present, which is not the
    // same as refused.
    EXPECT_TRUE(WebVttCues::parse("WEBVTT"));
}

TEST(WebVttCues, RandomBytesNeverCrash) {
    // The fixed seed, and the use of the generator's raw numbers, give the same texts on every
    // run, so a failing round can be repeated.
    std::mt19937 random(7);
    const std::string alphabet = "WEBVT0123456789:.-> \n\r\tabc";
    for (int round = 0; round < 2000; ++round) {
        // Odd rounds begin with a valid header so that the random part reaches the cue reader;
        // even rounds mostly exercise the refusal.
        std::string text = round % 2 ? "WEBVTT\n" : "";
        auto length = random() % 200;
        for (unsigned i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        auto cues = WebVttCues::parse(text);
        if (!cues)
            continue;
        for (const auto& cue : *cues)
            EXPECT_LE(cue.start, cue.end);
    }
}

// The simulated player draws the selected subtitles at the play head.
class DrawnSubtitles : public testing::MainQueueTest {
protected:
    void SetUp() override {
        MainQueueTest::SetUp();
        // The master playlist offers two subtitle options: English, whose playlist is served
        // below, and "Missing", whose playlist has no route. Their order here is the order in
        // which the tests index the options.
        server_.route("GET", "/master.m3u8",
                      testing::ScriptedResponse::text(
                          200, "#EXTM3U\n#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"subs\",NAME=\"English\","
                               "LANGUAGE=\"en\",URI=\"subs.m3u8\"\n"
                               "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"subs\",NAME=\"Missing\","
                               "LANGUAGE=\"fr\",URI=\"missing.m3u8\"\n"
                               "#EXT-X-STREAM-INF:BANDWIDTH=800000,SUBTITLES=\"subs\"\nmedia.m3u8\n"));
        server_.route("GET", "/media.m3u8",
                      testing::ScriptedResponse::text(200, "#EXTM3U\n#EXT-X-TARGETDURATION:10\n"
                                                           "#EXTINF:10.0,\na.ts\n#EXTINF:10.0,\nb.ts\n#EXT-X-ENDLIST\n"));
        server_.route("GET", "/a.ts", testing::ScriptedResponse::text(200, std::string(188, 'G')));
        server_.route("GET", "/b.ts", testing::ScriptedResponse::text(200, std::string(188, 'G')));
        server_.route("GET", "/subs.m3u8",
                      testing::ScriptedResponse::text(200, "#EXTM3U\n#EXT-X-TARGETDURATION:10\n"
                                                           "#EXTINF:10.0,\none.vtt\n#EXTINF:10.0,\ntwo.vtt\n"
                                                           "#EXT-X-ENDLIST\n"));
        server_.route("GET", "/one.vtt",
                      testing::ScriptedResponse::text(200, "WEBVTT\n\n00:01.000 --> 00:04.000\nFirst cue\n"));
        // These times count from the start of the stream and not from the second segment, which
        // begins at 10 s. The two cues overlap from 13 to 14 s, so at 13.5 s both must be drawn.
        server_.route("GET", "/two.vtt",
                      testing::ScriptedResponse::text(200, "WEBVTT\n\n00:12.000 --> 00:14.000\nSecond\ncue\n"
                                                           "\n00:13.000 --> 00:15.000\nOverlap\n"));
    }
    // The player is let go before the base fixture is torn down, while the server is still there.
    void TearDown() override {
        player_.reset();
        MainQueueTest::TearDown();
    }
    // Returns once the status is known, whether the item is ready or has failed, so a caller that
    // needs a playable item checks the status itself. EXPECT is used because ASSERT cannot return
    // from a function that has a result.
    PlayerItemPtr load() {
        auto item = PlayerItem::create(*Url::parse(server_.url("/master.m3u8")));
        player_->insert(item, nullptr);
        EXPECT_TRUE(runUntil([&] { return item->status() != PlayerItemStatus::unknown; }));
        return item;
    }
    // Seeking can start loads, so this waits until none are pending and then runs what they left
    // on the main queue. Only after that is the displayed caption settled.
    void at(const PlayerItemPtr& item, double seconds) {
        item->seek(MediaTime::fromSeconds(seconds));
        EXPECT_TRUE(runUntil([] { return PlayerItem::pendingLoads() == 0; }));
        runUntilIdle();
    }
    ::testing::LoopbackServer server_;
    QueuePlayerPtr player_ = QueuePlayer::create();
};

TEST_F(DrawnSubtitles, TheSelectedOptionsCuesShowAtThePlayHeadAndGoWhenCaptionsAreOff) {
    auto item = load();
    ASSERT_EQ(item->status(), PlayerItemStatus::readyToPlay);
    auto legible = item->asset()->mediaSelectionGroup(MediaCharacteristicLegible);
    ASSERT_TRUE(legible);
    at(item, 2);
    EXPECT_EQ(item->displayedCaptionText(), std::nullopt) << "nothing is drawn before captions are chosen";

    // No seek follows the choice: the play head is still at 2 s, inside the cue from 1 to 4 s, so
    // the cue has to appear as soon as its file is loaded. At 5 s no cue is active and the text is
    // absent, not empty.
    item->select(legible->options()[0], legible);
    EXPECT_TRUE(runUntil([] { return PlayerItem::pendingLoads() == 0; }));
    EXPECT_EQ(item->displayedCaptionText(), "First cue");
    at(item, 5);
    EXPECT_EQ(item->displayedCaptionText(), std::nullopt);
    at(item, 13.5);
    EXPECT_EQ(item->displayedCaptionText(), "Second\ncue\nOverlap");

    // Choosing no option takes the text away at once, without waiting for a load.
    item->select(nullptr, legible);
    EXPECT_EQ(item->displayedCaptionText(), std::nullopt);
    item->select(legible->options()[0], legible);
    EXPECT_TRUE(runUntil([] { return PlayerItem::pendingLoads() == 0; }));
    EXPECT_EQ(item->displayedCaptionText(), "Second\ncue\nOverlap") << "chosen again, the cues load again";
}

TEST_F(DrawnSubtitles, SubtitlesThatCannotLoadLeaveTheItemPlayingWithoutCaptions) {
    auto item = load();
    auto legible = item->asset()->mediaSelectionGroup(MediaCharacteristicLegible);
    ASSERT_TRUE(legible);
    item->select(legible->options()[1], legible); // its playlist answers 404
    // The failed load must also leave the pending count, or this wait would not end in success.
    EXPECT_TRUE(runUntil([] { return PlayerItem::pendingLoads() == 0; }));
    at(item, 2);
    EXPECT_EQ(item->status(), PlayerItemStatus::readyToPlay);
    EXPECT_EQ(item->displayedCaptionText(), std::nullopt);
}

} // namespace
} // namespace webvtt_cues_tests
