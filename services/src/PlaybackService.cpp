/*
 * Serves what a player asks for to play a video: a signed token, the HLS playlists and segments it
 * opens, and captions. The sign route trades a request signed with key_ for a token made with the
 * same key; the HLS route checks that token first, then reads the video's catalogue file, and
 * copies the token into the playlist and segment links it writes. Live playlists are worked out
 * from the clock, so no request leaves state for the next. The caption routes ask for no token.
 * The handlers capture this object's address, so it must outlive their use by the server.
 */
#include "services/src/PlaybackService.hpp"
#include "services/src/HouseNumber.hpp"
#include "services/src/Responses.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "platform/core/Clock.hpp"
#include "platform/core/Url.hpp"
#include "platform/crypto/Crypto.hpp"

namespace services {

namespace {

// How far the app's time stamp may be from ours.
constexpr double kSignWindow = 300;
// Seconds; a token's "exp" is its "st" plus this.
constexpr std::int64_t kTokenLife = 3600;

// Unix time in seconds, with its fraction. Signing, expiry and the live window all read this one
// clock, so they move together when the shared clock is replaced.
double now() {
    return platform::Clock::shared()->now().timeIntervalSince1970();
}

bool equalTexts(const std::string& a, const std::string& b) {
    return platform::crypto::constantTimeEquals(platform::Data::fromString(a), platform::Data::fromString(b));
}

// House numbers are letters and digits; anything else never names a stream here.
bool plainHouseNumber(const std::string& hn) {
    // The name becomes part of a file path and of the token's "acl", so separators, dots and
    // spaces must not get in. At 64 characters the acl is at most 5 + 64 + 2 = 71 long, well
    // inside the buffer accepts() reads it into.
    if (hn.empty() || hn.size() > 64)
        return false;
    for (char c : hn)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// The token as the CDN reads it: everything after "hdnea=" up to the next "&", so a token
// sent as it was signed ("st=…~exp=…~acl=…~hmac=…", its "=" unescaped) reads as one value,
// and a percent-encoded one reads the same once decoded.
std::string tokenOf(const std::string& target) {
    auto query = target.find('?');
    if (query == std::string::npos)
        return {};
    std::string_view rest(target);
    rest.remove_prefix(query + 1);
    while (!rest.empty()) {
        auto amp = rest.find('&');
        auto item = rest.substr(0, amp);
        // The first "hdnea" item wins. One that does not decode gives an empty text, which the HLS
        // route treats as a missing token.
        if (item.rfind("hdnea=", 0) == 0)
            return platform::percentDecode(item.substr(6)).value_or("");
        if (amp == std::string_view::npos)
            break;
        rest.remove_prefix(amp + 1);
    }
    return {};
}

} // namespace

// The number of the oldest segment in the live playlist. Segments are counted from the Unix epoch,
// so requests within the same segment's time agree without any stored state. The edge is the
// segment now in progress and is not listed: with the edge at 1000, the window's last segment is
// 999.
std::int64_t PlaybackService::liveFirstSequence() {
    auto edge = static_cast<std::int64_t>(std::floor(now() / kSegmentSeconds));
    return edge - kLiveWindowSegments;
}

// Read from the catalogue file anew at each call, so an edited file shows at the next request.
// None when the name is not plain, the file cannot be opened or holds no JSON object, or an
// on-demand video has no usable duration.
std::optional<PlaybackService::Stream> PlaybackService::stream(const std::string& houseNumber) const {
    if (!plainHouseNumber(houseNumber))
        return std::nullopt;
    std::ifstream in(catalogue_ / "v2" / "video" / (canonicalHouseNumber(houseNumber) + ".json"));
    if (!in)
        return std::nullopt;
    // With exceptions off, broken JSON gives a discarded value, which the object test below turns
    // away as well.
    auto video = nlohmann::json::parse(in, nullptr, false);
    if (!video.is_object())
        return std::nullopt;
    Stream s;
    s.live = video.value("type", "") == "livestream";
    if (auto d = video.find("duration"); d != video.end() && d->is_number())
        s.duration = d->get<double>();
    // Segment counts and lengths are worked out from an on-demand duration, so it must be positive
    // and finite; a live stream takes its segments from the clock and may lack one.
    if (!s.live && !(s.duration > 0 && std::isfinite(s.duration)))
        return std::nullopt;
    // A flag that is missing or is not a boolean counts as off.
    auto flag = [&](const char* key) {
        auto it = video.find(key);
        return it != video.end() && it->is_boolean() && it->get<bool>();
    };
    s.captions = flag("captions");
    s.audioDescription = flag("audioDescriptionsEnabled");
    if (auto playlist = video.find("_embedded"); playlist != video.end() && playlist->is_object())
        if (auto items = playlist->find("playlist"); items != playlist->end() && items->is_array())
            for (const auto& item : *items) {
                if (!item.is_object() || !item.contains("captions") || !item["captions"].is_object())
                    continue;
                const auto vtt = item["captions"].value("src-vtt", "");
                // One playlist item with an ".xml" source is enough to mark the whole video, which
                // then gets no subtitles group in its master playlist.
                if (vtt.size() >= 4 && vtt.compare(vtt.size() - 4, 4, ".xml") == 0)
                    s.legacyCaptions = true;
            }
    return s;
}

std::string PlaybackService::tokenFor(const std::string& houseNumber) const {
    auto start = static_cast<std::int64_t>(std::floor(now()));
    auto body = "st=" + std::to_string(start) + "~exp=" + std::to_string(start + kTokenLife) + "~acl=/hls/" +
                houseNumber + "/*";
    return body + "~hmac=" + platform::crypto::hexEncode(platform::crypto::hmacSha256(key_, body));
}

bool PlaybackService::accepts(const std::string& token, const std::string& houseNumber) const {
    // The last "~hmac=" splits the token, and the 6 below is that mark's length. The MAC is
    // compared before a field is parsed, so the numbers and path are read from text signed with
    // key_.
    auto at = token.rfind("~hmac=");
    if (at == std::string::npos)
        return false;
    auto body = token.substr(0, at);
    auto mac = token.substr(at + 6);
    if (!equalTexts(mac, platform::crypto::hexEncode(platform::crypto::hmacSha256(key_, body))))
        return false;
    long long start = 0;
    long long expiry = 0;
    char acl[160] = {};
    // All three fields must be read. The width of 159 leaves room in acl for the closing zero.
    if (std::sscanf(body.c_str(), "st=%lld~exp=%lld~acl=%159s", &start, &expiry, acl) != 3)
        return false;
    // The CDN reads its paths as written: a token is for the house number in the case it was signed.
    return std::string(acl) == "/hls/" + houseNumber + "/*" && now() < static_cast<double>(expiry);
}

void PlaybackService::mount(httplib::Server& server) {
    // The signed text runs from "/auth/hls/sign?" up to "&sig=", exactly as sent.
    server.Get(R"(/+auth/hls/sign)", [this](const httplib::Request& req, httplib::Response& res) {
        const auto& target = req.target;
        // The search begins at the last of any repeated leading slashes, so "//auth/hls/sign?" is
        // signed as "/auth/hls/sign?". The raw target is used because decoded parameters could
        // differ from the bytes that were signed.
        auto from = target.find("/auth/hls/sign?");
        // Everything after the last "&sig=" is taken as the signature, so sig has to be the final
        // parameter: one added behind it would spoil the comparison.
        auto sigAt = target.rfind("&sig=");
        if (from == std::string::npos || sigAt == std::string::npos || sigAt < from)
            return fail(res, 400, "ts, hn, d and sig are required");
        auto signedText = target.substr(from, sigAt - from);
        auto signature = target.substr(sigAt + 5);
        auto expected = platform::crypto::hexEncode(platform::crypto::hmacSha256(key_, signedText));
        if (!equalTexts(signature, expected))
            return fail(res, 403, "bad signature");
        if (!req.has_param("ts") || !req.has_param("hn") || !req.has_param("d"))
            return fail(res, 400, "ts, hn, d and sig are required");
        char* end = nullptr;
        auto ts = req.get_param_value("ts");
        double stamp = std::strtod(ts.c_str(), &end);
        // The whole text must be a number, so "1000x" is refused. The finite test is needed for
        // "nan", which strtod accepts: its distance compares false with the window and would pass.
        if (!end || *end || !std::isfinite(stamp) || std::fabs(stamp - now()) > kSignWindow)
            return fail(res, 403, "time stamp out of window");
        auto hn = req.get_param_value("hn");
        if (!plainHouseNumber(hn))
            return fail(res, 400, "bad house number");
        res.set_content(tokenFor(hn), "text/plain");
    });

    // The pattern splits a file name into letters, digits and kind: "high12.ts" gives "high", "12"
    // and "ts", while "master.m3u8" gives an empty number. Pairings that make no sense are turned
    // away below.
    server.Get(R"(/hls/([A-Za-z0-9]+)/([a-z]+)([0-9]*)\.(m3u8|ts))", [this](const httplib::Request& req,
                                                                            httplib::Response& res) {
        auto hn = req.matches[1].str();
        auto token = tokenOf(req.target);
        // The token comes before the catalogue, so a caller without a good one gets 401 whether or
        // not the video exists.
        if (token.empty() || !accepts(token, hn))
            return fail(res, 401, token.empty() ? "missing token" : "expired or foreign token");
        auto stream = this->stream(hn);
        if (!stream)
            return fail(res, 404, "no such video");
        auto name = req.matches[2].str();
        auto number = req.matches[3].str();
        auto kind = req.matches[4].str();
        // Every URI below carries the token, so relative references keep it.
        auto query = "?hdnea=" + platform::percentEncode(token, platform::UrlCharacterSet::unreserved);
        // Rounding up counts a shorter last segment: a quotient of 3.5 gives 4. The small amount
        // taken off stops a rounding error from adding an empty one: 3.0000000001 gives 3.
        const auto segmentCount =
            static_cast<std::int64_t>(std::ceil(stream->duration / kSegmentSeconds - 1e-9));

        if (kind == "ts") {
            // Fifteen digits fit a long long, so std::stoll cannot overflow and throw.
            if ((name != "low" && name != "high") || number.empty() || number.size() > 15)
                return fail(res, 404, "no such segment");
            auto seq = std::stoll(number);
            bool known = false;
            if (stream->live) {
                // A player may still ask for segments from a playlist fetched a little earlier,
                // which the range behind covers. The upper bound is the edge, so a segment still
                // in progress is not found.
                auto first = liveFirstSequence();
                // The window, and as much again behind it for a viewer who paused.
                known = seq >= first - kLiveWindowSegments && seq < first + kLiveWindowSegments;
            } else {
                known = seq < segmentCount;
            }
            if (!known)
                return fail(res, 404, "no such segment");
            // The body is a filler of one MPEG transport stream packet's length, the same for each
            // segment and both variants.
            res.set_content(std::string(188, '\x47'), "video/mp2t");
            return;
        }
        if (!number.empty())
            return fail(res, 404, "no such playlist");

        std::string out = "#EXTM3U\n#EXT-X-VERSION:3\n";
        // Every rendition the catalogue names is a master with the video's audio and subtitles
        // groups, as on the broadcaster's CDN: "master" names both variants, "low" and "high"
        // (the catalogue's "sd-low" and "720") one each; the variants' media playlists are
        // "lowmedia" and "highmedia".
        if (name == "master" || name == "low" || name == "high") {
            out += "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"English\",LANGUAGE=\"en\","
                   "DEFAULT=YES,AUTOSELECT=YES\n";
            if (stream->audioDescription)
                out += "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"aud\",NAME=\"English (audio description)\","
                       "LANGUAGE=\"en\",DEFAULT=NO,AUTOSELECT=YES,"
                       "CHARACTERISTICS=\"public.accessibility.describes-video\"\n";
            std::string subs;
            // The stream lines below may name the "subs" group only when it is declared here, so
            // subs stays empty otherwise. The "subs" playlist further down tests the same two
            // flags; keep them alike.
            if (stream->captions && !stream->legacyCaptions) {
                out += "#EXT-X-MEDIA:TYPE=SUBTITLES,GROUP-ID=\"subs\",NAME=\"English\",LANGUAGE=\"en\","
                       "DEFAULT=NO,AUTOSELECT=YES,CHARACTERISTICS=\"public.accessibility.transcribes-"
                       "spoken-dialog,public.accessibility.describes-music-and-sound\",URI=\"subs.m3u8" +
                       query + "\"\n";
                subs = ",SUBTITLES=\"subs\"";
            }
            // "master" passes both tests and lists two variants; "low" passes this one alone,
            // "high" the next alone.
            if (name != "high")
                out += "#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=640x360,AUDIO=\"aud\"" + subs +
                       "\nlowmedia.m3u8" + query + "\n";
            if (name != "low")
                out += "#EXT-X-STREAM-INF:BANDWIDTH=2400000,RESOLUTION=1280x720,AUDIO=\"aud\"" + subs +
                       "\nhighmedia.m3u8" + query + "\n";
        } else if (name == "subs") {
            if (!stream->captions || stream->legacyCaptions)
                return fail(res, 404, "no captions");
            // The whole WebVTT file is listed as one segment as long as the video, or as the live
            // window. The target duration is rounded up to stay no shorter than that segment: 90.5
            // s gives 91.
            auto seconds = stream->live ? kSegmentSeconds * kLiveWindowSegments : stream->duration;
            out += "#EXT-X-TARGETDURATION:" + std::to_string(static_cast<long long>(std::ceil(seconds))) +
                   "\n#EXT-X-MEDIA-SEQUENCE:0\n#EXTINF:" + std::to_string(seconds) + ",\n/captions/" + hn +
                   ".vtt\n";
            if (!stream->live)
                out += "#EXT-X-ENDLIST\n";
        } else if (name == "lowmedia" || name == "highmedia") {
            name = name == "lowmedia" ? "low" : "high"; // its segments
            out += "#EXT-X-TARGETDURATION:" + std::to_string(kSegmentSeconds) + "\n";
            if (stream->live) {
                // Taken once, so the sequence number and the segment names agree even if the clock
                // passes a segment's end meanwhile. Without an end tag, the player keeps reloading
                // the list and matches segments by that number.
                auto first = liveFirstSequence();
                out += "#EXT-X-MEDIA-SEQUENCE:" + std::to_string(first) + "\n";
                for (std::int64_t i = 0; i < kLiveWindowSegments; ++i)
                    out += "#EXTINF:" + std::to_string(kSegmentSeconds) + ".0,\n" + name +
                           std::to_string(first + i) + ".ts" + query + "\n";
            } else {
                out += "#EXT-X-MEDIA-SEQUENCE:0\n#EXT-X-PLAYLIST-TYPE:VOD\n";
                for (std::int64_t i = 0; i < segmentCount; ++i) {
                    // The last segment gets what is left. If segments were 10 s long, a 25 s video
                    // would list 10, 10 and 5.
                    double length = std::min<double>(kSegmentSeconds, stream->duration - i * kSegmentSeconds);
                    char extinf[48];
                    std::snprintf(extinf, sizeof extinf, "#EXTINF:%.3f,\n", length);
                    out += extinf + name + std::to_string(i) + ".ts" + query + "\n";
                }
                out += "#EXT-X-ENDLIST\n";
            }
        } else {
            return fail(res, 404, "no such playlist");
        }
        res.set_content(out, "application/vnd.apple.mpegurl");
    });

    // Captions come back even for a video the catalogue lacks: it counts as on-demand with
    // duration 0, which leaves just the two opening cues.
    server.Get(R"(/captions/([A-Za-z0-9]+)\.vtt)", [this](const httplib::Request& req, httplib::Response& res) {
        auto hn = req.matches[1].str();
        auto stream = this->stream(hn);
        res.set_content(webVtt(hn, stream && stream->live, stream ? stream->duration : 0), "text/vtt");
    });

    // Shared by the two XML paths. It asks for captions but not for the legacy flag, so a video
    // with WebVTT captions answers here too.
    auto xml = [this](const httplib::Request& req, httplib::Response& res) {
        auto hn = req.matches[1].str();
        auto stream = this->stream(hn);
        if (!stream || !stream->captions)
            return fail(res, 404, "no captions");
        res.set_content(legacyXml(hn), "application/xml");
    };
    server.Get(R"(/tovix/captions/([A-Za-z0-9]+)\.xml)", xml);
    server.Get(R"(/vod/_definst_/([A-Za-z0-9]+)\.xml)", xml);
}

namespace {
// 3725 gives "01:02:05.000".
std::string vttTime(int seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.000", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}
} // namespace

std::string PlaybackService::webVtt(const std::string& houseNumber, bool live, double duration) {
    // A repeating cue is written only if its 8 s end within the duration: a 30 s video gets cues
    // at 10 and 20, as one at 30 would run to 38.
    if (!live) {
        std::string out = "WEBVTT\n\n00:00:01.000 --> 00:00:04.000\n[" + houseNumber +
                          "] Captions for this sample video.\n\n"
                          "00:00:05.000 --> 00:00:09.000\nA second line of captions.\n";
        // Then a cue every 10 s to the end, so captions chosen later in a programme show too.
        for (int start = 10; start + 8 <= duration; start += 10)
            out += "\n" + vttTime(start) + " --> " + vttTime(start + 8) + "\n[" + houseNumber + "] Caption at " +
                   std::to_string(start / 60) + (start % 60 < 10 ? ":0" : ":") + std::to_string(start % 60) + ".\n";
        return out;
    }
    // An hour of roll-up captions, a cue every 4 s: each cue repeats the one before it and
    // adds a line, five lines at a time.
    std::string out = "WEBVTT\n";
    std::string text;
    for (int k = 0; k < 900; ++k) {
        const std::string line = "[" + houseNumber + "] Live caption line " + std::to_string(k + 1) + ".";
        text = k % 5 == 0 ? line : text + "\n" + line;
        out += "\n" + vttTime(4 * k + 1) + " --> " + vttTime(4 * k + 5) + "\n" + text + "\n";
    }
    return out;
}

// The house number goes into the XML unescaped, which relies on the routes' patterns letting
// through letters and digits alone.
std::string PlaybackService::legacyXml(const std::string& houseNumber) {
    // "|" breaks a line and "£" stands for a musical note, as the caption server writes them.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<captions>\n"
           "<title start=\"00:00:01.00\" end=\"00:00:04.00\">[" +
           houseNumber +
           "] Legacy captions|for this sample video.</title>\n"
           "<title start=\"00:00:05.00\" end=\"00:00:09.00\">\xC2\xA3 Theme music \xC2\xA3</title>\n"
           "</captions>\n";
}

} // namespace services
