/*
 * Feeds playlist texts to HlsPlaylist::parse and checks the result from three sides. Two tests
 * read well-formed master and media playlists and compare the fields, a parameterised suite lists
 * texts that have to be refused, and the last test damages a good playlist at random. The texts
 * are built in memory, so no server or clock takes part and the tests don't depend on one another.
 */
#include "platform/media/HlsPlaylist.hpp"

#include <random>

#include <gtest/gtest.h>

#include "testing/CaseNames.hpp"

using platform::media::HlsPlaylist;

namespace {

// The input mixes awkward but legal forms: a comma inside a quoted name must not split the
// attribute list, the first variant's tag line ends in "\r\n", and its URI has a query whose
// percent escape must come through undecoded. The quoted characteristics are split at their comma
// into two strings.
TEST(HlsPlaylist, ReadsAMasterWithItsRenditions) {
    auto r =
        HlsPlaylist::parse("#EXTM3U\n#EXT-X-VERSION:3\n"
                           "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"English, main\",LANGUAGE=\"en\","
                           "DEFAULT=YES\n"
                           "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"Described\",LANGUAGE=\"en\","
                           "CHARACTERISTICS=\"public.accessibility.describes-video,x.other\"\n"
                           "#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=640x360,AUDIO=\"aud\"\r\n"
                           "low.m3u8?hdnea=a%3Db\n"
                           "#EXT-X-STREAM-INF:BANDWIDTH=2400000,AUDIO=\"aud\"\nhigh.m3u8\n");
    ASSERT_TRUE(r) << r.error();
    const auto& p = r.value();
    EXPECT_EQ(p.kind, HlsPlaylist::Kind::master);
    ASSERT_EQ(p.variants.size(), 2u);
    EXPECT_EQ(p.variants[0].uri, "low.m3u8?hdnea=a%3Db");
    EXPECT_EQ(p.variants[0].bandwidth, 800000);
    EXPECT_EQ(p.variants[0].resolution, "640x360");
    EXPECT_EQ(p.variants[1].audioGroup, "aud");
    ASSERT_EQ(p.renditions.size(), 2u);
    EXPECT_EQ(p.renditions[0].name, "English, main");
    EXPECT_TRUE(p.renditions[0].isDefault);
    EXPECT_EQ(p.renditions[1].characteristics,
              (std::vector<std::string>{"public.accessibility.describes-video", "x.other"}));
}

// The unknown tag between the two segments must be skipped without losing the second one, so the
// sum is 6.0 + 4.5 = 10.5. The live text has no end tag and no final newline, yet its last URI
// counts. Sequence numbers run on from the header's value, which makes the second segment
// 294537590 + 1.
TEST(HlsPlaylist, ReadsAFinishedAndALiveMediaPlaylist) {
    auto vod = HlsPlaylist::parse("#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:0\n"
                                  "#EXTINF:6.0,\na0.ts\n#EXT-X-UNKNOWN-TAG:1\n#EXTINF:4.5,title\na1.ts\n"
                                  "#EXT-X-ENDLIST\n");
    ASSERT_TRUE(vod) << vod.error();
    EXPECT_EQ(vod.value().kind, HlsPlaylist::Kind::media);
    EXPECT_TRUE(vod.value().endList);
    EXPECT_DOUBLE_EQ(vod.value().totalDuration(), 10.5);
    EXPECT_EQ(vod.value().segments[1].uri, "a1.ts");

    auto live = HlsPlaylist::parse("#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:294537590\n"
                                   "#EXTINF:6,\nlow294537590.ts\n#EXTINF:6,\nlow294537591.ts");
    ASSERT_TRUE(live) << live.error();
    EXPECT_FALSE(live.value().endList);
    EXPECT_EQ(live.value().segments[1].sequence, 294537591);
    EXPECT_DOUBLE_EQ(live.value().targetDuration, 6);
}

struct BadInput {
    const char* name;
    std::string text;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the name for a failing
// row. Without it the report would dump the struct's raw bytes.
void PrintTo(const BadInput& b, std::ostream* os) {
    *os << b.name;
}

class HlsPlaylistRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(HlsPlaylistRefuses, BadInput) {
    auto r = HlsPlaylist::parse(GetParam().text);
    EXPECT_FALSE(r) << "read as a playlist";
}

// Some rows depend on number limits. Both 1e308 durations are finite, but their sum is beyond the
// largest double and becomes infinite; 1e999 is out of range by itself; the twenty-digit sequence
// number doesn't fit 64 bits. The NUL row passes a length because a std::string built from a bare
// literal would stop at the NUL. The last row is kMaxTextSize characters plus the 8 of the header
// line, so it is over the limit by 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, HlsPlaylistRefuses,
    ::testing::Values(
        BadInput{"empty", ""}, BadInput{"no header", "#EXTINF:6,\na.ts\n#EXT-X-ENDLIST\n"},
        BadInput{"html error page", "<html><body>401</body></html>"},
        BadInput{"segment without EXTINF", "#EXTM3U\na.ts\n"},
        BadInput{"EXTINF without a URI", "#EXTM3U\n#EXTINF:6,\n"},
        BadInput{"negative duration", "#EXTM3U\n#EXTINF:-6,\na.ts\n#EXT-X-ENDLIST\n"},
        BadInput{"durations without a finite sum",
                 "#EXTM3U\n#EXTINF:1e308,\na.ts\n#EXTINF:1e308,\nb.ts\n#EXT-X-ENDLIST\n"},
        BadInput{"duration not a number", "#EXTM3U\n#EXTINF:six,\na.ts\n"},
        BadInput{"infinite duration", "#EXTM3U\n#EXTINF:1e999,\na.ts\n"},
        BadInput{"nan duration", "#EXTM3U\n#EXTINF:nan,\na.ts\n"},
        BadInput{"variant without bandwidth", "#EXTM3U\n#EXT-X-STREAM-INF:RESOLUTION=1x1\nv.m3u8\n"},
        BadInput{"variant without URI", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\n"},
        BadInput{"unterminated quote",
                 "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a,NAME=x\n#EXT-X-STREAM-INF:BANDWIDTH=1\nv\n"},
        BadInput{"media without a name",
                 "#EXTM3U\n#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\"\n#EXT-X-STREAM-INF:BANDWIDTH=1\nv\n"},
        BadInput{"finished without segments", "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-ENDLIST\n"},
        BadInput{"variants and segments", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nv\n#EXTINF:1,\na\n"},
        BadInput{"NUL byte", std::string("#EXTM3U\n#EXTINF:6,\na\0.ts\n", 22)},
        BadInput{"huge sequence", "#EXTM3U\n#EXT-X-MEDIA-SEQUENCE:99999999999999999999\n"},
        BadInput{"too large", "#EXTM3U\n" + std::string(HlsPlaylist::kMaxTextSize, '#')}),
    testing::RowName{});

// Random damage to a good playlist never crashes the reader, and whatever it accepts is sane.
TEST(HlsPlaylist, SurvivesDamagedInput) {
    const std::string good = "#EXTM3U\n#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:3\n"
                             "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"s\",NAME=\"English\",URI=\"s.m3u8\"\n"
                             "#EXTINF:6.000,\nlow3.ts?hdnea=x\n#EXTINF:6.000,\nlow4.ts\n#EXT-X-ENDLIST\n";
    // The fixed seed makes a failure repeatable: the standard defines the numbers mt19937 yields,
    // so the same 5000 texts come up on every run.
    std::mt19937 rng(27);
    const char alphabet[] = "#:,=\"\n\r -.0123456789EXTINFaz\xff";
    for (int round = 0; round < 5000; ++round) {
        std::string text = good;
        int edits = 1 + static_cast<int>(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            // The + 1 lets an insertion land at the very end, and keeps the modulus above zero
            // once an earlier edit has cut the text down to nothing.
            auto at = rng() % (text.size() + 1);
            switch (rng() % 3) {
            case 0:
                // sizeof counts the literal's closing NUL, and the - 1 keeps it out of the draw.
                text.insert(text.begin() + static_cast<long>(at), alphabet[rng() % (sizeof alphabet - 1)]);
                break;
            case 1:
                if (at < text.size())
                    text.erase(at, 1 + rng() % 8);
                break;
            default:
                text.resize(at);
            }
        }
        auto r = HlsPlaylist::parse(text);
        // Refusing a damaged text is a good outcome. Just the accepted ones have to meet the
        // conditions below, and the text is printed if they don't.
        if (!r)
            continue;
        for (const auto& s : r.value().segments) {
            EXPECT_TRUE(std::isfinite(s.duration) && s.duration >= 0) << text;
            EXPECT_FALSE(s.uri.empty()) << text;
        }
    }
}

} // namespace
