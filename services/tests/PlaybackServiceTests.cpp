/*
 * Runs the services on a loopback port under a manual clock and plays the app's part against them:
 * it signs a request, takes the returned token and asks for playlists, segments and captions. The
 * token travels in the "hdnea" query item of the stream requests. Cases about signing go through
 * the HTTP signer, while the playlist cases take a token straight from the playback service.
 * Signed time stamps, token lifetimes and the live window all follow the one shared clock, so a
 * case moves time with advance() and never sleeps. That clock has to be in place before the
 * services start and stay until they stop.
 */
#include "services/src/PlaybackService.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "platform/core/Clock.hpp"
#include "platform/core/Url.hpp"
#include "platform/crypto/Crypto.hpp"
#include "services/src/Services.hpp"
#include "testing/ScopedClock.hpp"
#include "testing/TempFolder.hpp"

namespace {

// The signer runs on the manual clock: time stamps and token lifetimes are checked on it.
class PlaybackSigner : public ::testing::Test {
protected:
    // The clock is installed first so that the services never see real time, and the client comes
    // last because the port is known only after start(). A failed start skips the test body, so no
    // case runs with a null client.
    void SetUp() override {
        sharedClock_.emplace(::testing::scopedClock(clock_));
        ASSERT_TRUE(services_.start());
        client_ = std::make_unique<httplib::Client>("127.0.0.1", services_.port());
    }
    // The reverse of SetUp: the services stop while the manual clock is still installed, so none
    // of their work sees time jump to the real clock.
    void TearDown() override {
        services_.stop();
        sharedClock_.reset();
    }

    // The app's signed request, as the signer builds it.
    std::string signedPath(double ts, const std::string& hn,
                           const std::string& key = "VelkLocalPlaybackSigningKey") {
        char stamp[64];
        // "%lf" prints six decimals, so 12.5 becomes 12.500000. The HMAC covers this text, not the
        // number, so the very same characters must be hashed and sent.
        std::snprintf(stamp, sizeof stamp, "%lf", ts);
        auto text = "/auth/hls/sign?ts=" + std::string(stamp) + "&hn=" + hn + "&d=ios-mobile";
        // The signature covers the path and the query up to "d" and is then appended, so it is not
        // part of its own input. Changing the order or spelling of the items changes the
        // signature.
        return text + "&sig=" + platform::crypto::hexEncode(platform::crypto::hmacSha256(key, text));
    }
    double now() const { return clock_->now().timeIntervalSince1970(); }

    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
    std::optional<::testing::ScopedClock> sharedClock_;
    ::testing::TempFolder state_{"velk-services"};
    // Built from state_, so it has to be declared after it; members are destroyed in reverse,
    // which also ends the services before the folder object.
    services::Services services_{::testing::withStateIn(services::Options{}, state_)};
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(PlaybackSigner, AGoodSignatureGetsATokenThatOpensTheStreams) {
    // A stamp 12.5 s ahead of the services' clock still passes: the phone's clock need not agree
    // exactly.
    auto res = client_->Get(signedPath(now() + 12.5, "ZW1003A001S00"));
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    auto token = res->body;
    EXPECT_NE(token.find("~hmac="), std::string::npos);

    // The token holds "=", "/" and "*"; escaping everything outside the unreserved set keeps them
    // from being read as query syntax.
    auto encoded = platform::percentEncode(token, platform::UrlCharacterSet::unreserved);
    auto master = client_->Get("/hls/ZW1003A001S00/master.m3u8?hdnea=" + encoded);
    ASSERT_TRUE(master);
    EXPECT_EQ(master->status, 200);
    // rfind with position 0 can match only at the start, so this is a "starts with" test.
    EXPECT_EQ(master->body.rfind("#EXTM3U", 0), 0u);
    auto media = client_->Get("/hls/ZW1003A001S00/lowmedia.m3u8?hdnea=" + encoded);
    EXPECT_NE(media->body.find("#EXT-X-ENDLIST"), std::string::npos);
    // The token as the app appends it, its "=" unescaped, among other query items.
    EXPECT_EQ(client_->Get("/hls/ZW1003A001S00/low.m3u8?hdnea=" + token + "&b=1")->status, 200);
    // Here the token comes last. Both orders require an item to be split at its first "=" only,
    // with the later ones kept in the value, and to end at the next "&" or the end of the query.
    EXPECT_EQ(client_->Get("/hls/ZW1003A001S00/low.m3u8?a=1&hdnea=" + token)->status, 200);

    // Another video's streams, no token, and a token after its hour has passed.
    EXPECT_EQ(client_->Get("/hls/OTHER1/master.m3u8?hdnea=" + encoded)->status, 401);
    EXPECT_EQ(client_->Get("/hls/ZW1003A001S00/master.m3u8")->status, 401);
    // The lifetime runs from the services' clock, not from the signed stamp: counted from the
    // stamp, 12.5 s ahead, this token would still have 11.5 s left after 3,601 s.
    clock_->advance(3601);
    EXPECT_EQ(client_->Get("/hls/ZW1003A001S00/master.m3u8?hdnea=" + encoded)->status, 401);
}

// A token opens the streams of the house number as it was signed, letter case included, as on
// the CDN: one signed in lower case opens none of the capitalised streams.
TEST_F(PlaybackSigner, ATokenOpensTheStreamsOfTheHouseNumberAsSigned) {
    struct Row {
        const char* name;
        const char* signedFor;
        int capitalised;
    };
    for (const auto& row :
         {Row{"capitals as the catalogue", "ZW1003A001S00", 200}, Row{"lower case", "zw1003a001s00", 401},
          Row{"mixed case", "Zw1003a001S00", 401}}) {
        SCOPED_TRACE(row.name);
        // Signing succeeds for all three spellings, since the signer does not match the house
        // number against the catalogue. The difference shows only when the token is used on a
        // stream.
        auto res = client_->Get(signedPath(now(), row.signedFor));
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
        EXPECT_NE(res->body.find(std::string("~acl=/hls/") + row.signedFor + "/*"), std::string::npos)
            << res->body;
        auto encoded = platform::percentEncode(res->body, platform::UrlCharacterSet::unreserved);
        EXPECT_EQ(client_->Get("/hls/ZW1003A001S00/master.m3u8?hdnea=" + encoded)->status, row.capitalised);
        EXPECT_EQ(client_->Get("/hls/OTHER1/master.m3u8?hdnea=" + encoded)->status, 401);
    }
}

TEST_F(PlaybackSigner, RefusesWhatTheAppDidNotSign) {
    // The time window is closed on both sides, so stamps 1,000 s behind and ahead both fail. A
    // wrong or altered signature is 403, but a request with no signature is malformed and gets
    // 400. So does the last one although its signature is good: "%2F" decodes to "/", and a house
    // number must not bring path separators into the access list.
    const std::pair<std::string, int> cases[] = {
        {signedPath(now(), "ZW1", "WrongKeyWrongKeyWrongKeyABC"), 403},
        {signedPath(now() - 1000, "ZW1"), 403},
        {signedPath(now() + 1000, "ZW1"), 403},
        {signedPath(now(), "ZW1") + "0", 403},
        {"/auth/hls/sign?ts=1&hn=ZW1&d=ios-mobile", 400},
        {signedPath(now(), "ZW1%2F..%2Fx"), 400},
    };
    for (const auto& [path, status] : cases) {
        auto res = client_->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, status) << path;
    }
    // The signer lives on the catalogue's host: a base URL with a trailing "/" still reaches it.
    EXPECT_EQ(client_->Get("/" + signedPath(now(), "ZW1"))->status, 200);
}

// The streams as the player reads them: every URI carries the token; a video's media
// playlists last its catalogue duration in 6 s segments; a live stream's slide with the clock.
class PlaybackStreams : public PlaybackSigner {
protected:
    // A missing response is recorded as a failure and gives empty text, so later checks fail
    // visibly instead of dereferencing a null result. ASSERT is no option here, as it cannot be
    // used in a function that returns a value.
    std::string get(const std::string& path, int expected = 200) {
        auto res = client_->Get(path);
        EXPECT_TRUE(res) << path;
        if (!res)
            return {};
        EXPECT_EQ(res->status, expected) << path << "\n" << res->body;
        return res->body;
    }
    // Taking the token from the service skips the signing request. The escaped form matters twice:
    // it authorises the request, and the playlists must write the same escaped token after each
    // URI, which is what the searches for a name followed by the query rely on.
    std::string query(const std::string& hn) {
        return "?hdnea=" + platform::percentEncode(services_.playback().tokenFor(hn),
                                                   platform::UrlCharacterSet::unreserved);
    }
    static int count(const std::string& text, const std::string& what) {
        int n = 0;
        // The search resumes one character further on, and find returns npos at the end of the
        // text, which stops the loop.
        for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }
};

TEST_F(PlaybackStreams, AVideosMediaPlaylistLastsItsCatalogueDuration) {
    const std::string hn = "ZW1003A001S00"; // 1,740 s in the catalogue, audio described, captioned
    auto q = query(hn);
    auto master = get("/hls/" + hn + "/master.m3u8" + q);
    EXPECT_NE(master.find("lowmedia.m3u8" + q), std::string::npos) << master;
    EXPECT_NE(master.find("highmedia.m3u8" + q), std::string::npos) << master;
    // This HLS characteristic marks an audio rendition as described video; players use it to offer
    // the track.
    EXPECT_NE(master.find("public.accessibility.describes-video"), std::string::npos);
    EXPECT_NE(master.find("TYPE=SUBTITLES"), std::string::npos);

    auto media = get("/hls/" + hn + "/lowmedia.m3u8" + q);
    // 1,740 s in 6 s segments makes 290, numbered 0 to 289. That is why low289.ts is served below
    // and low290.ts is not found.
    EXPECT_EQ(count(media, "#EXTINF:6.000,"), 290);
    EXPECT_NE(media.find("low289.ts" + q), std::string::npos);
    EXPECT_NE(media.find("#EXT-X-ENDLIST"), std::string::npos);
    EXPECT_NE(media.find("#EXT-X-TARGETDURATION:6"), std::string::npos);

    get("/hls/" + hn + "/low289.ts" + q);
    get("/hls/" + hn + "/high0.ts" + q);
    get("/hls/" + hn + "/low290.ts" + q, 404);
    get("/hls/" + hn + "/subs.m3u8" + q);
    // A segment asked for without its token, or a video the catalogue does not have.
    get("/hls/" + hn + "/low0.ts", 401);
    get("/hls/NOSUCHVIDEO/master.m3u8" + query("NOSUCHVIDEO"), 404);
    get("/hls/" + hn + "/other.m3u8" + q, 404);
    get("/hls/" + hn + "/master7.m3u8" + q, 404);
}

// The catalogue's other renditions ("sd-low", "720") are masters too, each naming its one
// variant with the video's groups: the player offers the tracks whichever rendition plays.
TEST_F(PlaybackStreams, EveryRenditionCarriesTheAudioAndSubtitleGroups) {
    const std::string hn = "ZW1003A001S00";
    auto q = query(hn);
    // Follows each rendition all the way down, for example low.m3u8 to lowmedia.m3u8 to low0.ts,
    // with the token carried at each step.
    for (const std::string rendition : {"low", "high"}) {
        auto master = get("/hls/" + hn + "/" + rendition + ".m3u8" + q);
        EXPECT_EQ(count(master, "#EXT-X-STREAM-INF:"), 1) << master;
        EXPECT_NE(master.find(rendition + "media.m3u8" + q), std::string::npos) << master;
        EXPECT_NE(master.find("public.accessibility.describes-video"), std::string::npos) << master;
        EXPECT_NE(master.find("TYPE=SUBTITLES"), std::string::npos) << master;
        auto media = get("/hls/" + hn + "/" + rendition + "media.m3u8" + q);
        EXPECT_NE(media.find(rendition + "0.ts" + q), std::string::npos) << media;
    }
}

TEST_F(PlaybackStreams, ALiveStreamsWindowSlidesWithTheClock) {
    const std::string hn = "LIVETOVIX1";
    auto q = query(hn);
    // The tag is 22 characters long, so the number starts there and stoll stops at the line's end.
    // A missing tag gives -1, which the check for a positive sequence catches.
    auto firstSequence = [&](const std::string& playlist) {
        auto at = playlist.find("#EXT-X-MEDIA-SEQUENCE:");
        return at == std::string::npos ? -1LL : std::stoll(playlist.substr(at + 22));
    };
    auto before = get("/hls/" + hn + "/lowmedia.m3u8" + q);
    EXPECT_EQ(before.find("#EXT-X-ENDLIST"), std::string::npos);
    // Ten segments are listed, seq to seq+9. The newest of them can be fetched, and the one after
    // it does not exist until the clock reaches it.
    EXPECT_EQ(count(before, "#EXTINF:"), 10);
    auto seq = firstSequence(before);
    ASSERT_GT(seq, 0);
    get("/hls/" + hn + "/low" + std::to_string(seq + 9) + ".ts" + q);
    get("/hls/" + hn + "/low" + std::to_string(seq + 10) + ".ts" + q, 404); // not yet published

    // Six seconds is one segment, so the window moves to seq+1 through seq+10 and the segment
    // refused a moment ago is now listed.
    clock_->advance(6);
    auto after = get("/hls/" + hn + "/lowmedia.m3u8" + q);
    EXPECT_EQ(firstSequence(after), seq + 1);
    EXPECT_NE(after.find("low" + std::to_string(seq + 10) + ".ts"), std::string::npos);
    // With the first 6 s this makes 66 s, or 11 segments, and the window is now seq+11 to seq+20.
    // Ten older segments, seq+1 to seq+10, remain available behind it; seq has just dropped out.
    clock_->advance(60);
    EXPECT_EQ(firstSequence(get("/hls/" + hn + "/lowmedia.m3u8" + q)), seq + 11);
    // A viewer who paused a minute still gets the segments just behind the window.
    get("/hls/" + hn + "/low" + std::to_string(seq + 1) + ".ts" + q);
    get("/hls/" + hn + "/low" + std::to_string(seq) + ".ts" + q, 404);
}

TEST_F(PlaybackSigner, CaptionsAreWebVTT) {
    // No token is sent: caption files are open, unlike the streams.
    auto res = client_->Get("/captions/ZW1003A001S00.vtt");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body.rfind("WEBVTT", 0), 0u);
}

} // namespace

namespace {

// Adds nothing to the signer's set-up; it only groups the caption cases under a suite name of
// their own.
class Captions : public PlaybackSigner {};

TEST_F(Captions, LegacyXmlIsServedByHouseNumberWithBarsAndPounds) {
    // Both path styles must lead to the same document, found by the house number in the file name.
    for (const char* path : {"/tovix/captions/ZW1002A001S00.xml", "/vod/_definst_/ZW1002A001S00.xml"}) {
        auto res = client_->Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        EXPECT_NE(res->body.find("<title start=\"00:00:01.00\" end=\"00:00:04.00\">[ZW1002A001S00] Legacy captions|"),
                  std::string::npos);
        // C2 A3 is the pound sign in UTF-8, written as escapes so the comparison does not depend
        // on this source file's encoding.
        EXPECT_NE(res->body.find("\xC2\xA3 Theme music \xC2\xA3</title>"), std::string::npos);
    }
    EXPECT_EQ(client_->Get("/tovix/captions/NOSUCH1.xml")->status, 404);
    // "..%2F" decodes to "../"; such a name is answered like any unknown file rather than followed
    // out of the folder.
    EXPECT_EQ(client_->Get("/tovix/captions/..%2Fsecret.xml")->status, 404);
}

TEST_F(Captions, TheXmlSampleCarriesNoSubtitlesInItsStream) {
    auto token = client_->Get(signedPath(now(), "ZW1002A001S00"))->body;
    auto q = "?hdnea=" + platform::percentEncode(token, platform::UrlCharacterSet::unreserved);
    auto master = client_->Get("/hls/ZW1002A001S00/master.m3u8" + q);
    ASSERT_TRUE(master);
    EXPECT_EQ(master->status, 200);
    EXPECT_EQ(master->body.find("TYPE=SUBTITLES"), std::string::npos);
    EXPECT_EQ(client_->Get("/hls/ZW1002A001S00/subs.m3u8" + q)->status, 404);
    // The counter-check: a captioned video does contain the searched text, so its absence above is
    // not merely a change of wording in the playlist.
    auto other = client_->Get(signedPath(now(), "ZW1003A001S00"))->body;
    auto otherMaster = client_->Get("/hls/ZW1003A001S00/master.m3u8?hdnea=" +
                                    platform::percentEncode(other, platform::UrlCharacterSet::unreserved));
    EXPECT_NE(otherMaster->body.find("TYPE=SUBTITLES"), std::string::npos);
}

TEST_F(Captions, LiveWebVttRollsUp) {
    auto res = client_->Get("/captions/LIVETOVIX1.vtt");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    EXPECT_EQ(res->body.rfind("WEBVTT\n", 0), 0u);
    // The cue texts in order: each of the first five holds the one before it.
    std::vector<std::string> cues;
    std::size_t at = 0;
    // Each arrow marks a timing line; the cue text runs from the next line to the blank line after
    // it. If no blank line follows, the last cue takes the rest of the file and the next search,
    // starting from npos, ends the loop.
    while ((at = res->body.find(" --> ", at)) != std::string::npos && cues.size() < 12) {
        auto start = res->body.find('\n', at) + 1;
        auto end = res->body.find("\n\n", start);
        cues.push_back(res->body.substr(start, end - start));
        at = end;
    }
    ASSERT_EQ(cues.size(), 12u);
    int rollUps = 0;
    // Adds 1 for each cue that contains the whole text of the cue before it. Five cues rolling up
    // make four such pairs, hence the minimum of 4.
    for (std::size_t i = 1; i < cues.size(); ++i)
        rollUps += cues[i].find(cues[i - 1]) != std::string::npos;
    EXPECT_GE(rollUps, 4);
    EXPECT_EQ(cues[1], "[LIVETOVIX1] Live caption line 1.\n[LIVETOVIX1] Live caption line 2.");
    // An on-demand video's file does not roll up.
    auto vod = client_->Get("/captions/ZW1003A001S00.vtt")->body;
    EXPECT_EQ(vod.find("Live caption"), std::string::npos);
}

} // namespace
