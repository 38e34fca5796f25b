#include "services/src/PlaybackService.hpp"
#include "services/src/Responses.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>

#include <httplib.h>

#include "platform/core/Clock.hpp"
#include "platform/crypto/Crypto.hpp"

namespace services {

namespace {

// How far the app's time stamp may be from ours.
constexpr double kSignWindow = 300;
constexpr std::int64_t kTokenLife = 3600;
constexpr int kSegments = 10;

double now() {
    return platform::Clock::shared()->now().timeIntervalSince1970();
}

bool equalTexts(const std::string& a, const std::string& b) {
    return platform::crypto::constantTimeEquals(platform::Data::fromString(a), platform::Data::fromString(b));
}

// House numbers are letters and digits; anything else never names a stream here.
bool plainHouseNumber(const std::string& hn) {
    if (hn.empty() || hn.size() > 64)
        return false;
    for (char c : hn)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

std::string PlaybackService::tokenFor(const std::string& houseNumber) const {
    auto start = static_cast<std::int64_t>(std::floor(now()));
    auto body = "st=" + std::to_string(start) + "~exp=" + std::to_string(start + kTokenLife) + "~acl=/hls/" +
                houseNumber + "/*";
    return body + "~hmac=" + platform::crypto::hexEncode(platform::crypto::hmacSha256(key_, body));
}

bool PlaybackService::accepts(const std::string& token, const std::string& houseNumber) const {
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
    if (std::sscanf(body.c_str(), "st=%lld~exp=%lld~acl=%159s", &start, &expiry, acl) != 3)
        return false;
    return std::string(acl) == "/hls/" + houseNumber + "/*" && now() < static_cast<double>(expiry);
}

void PlaybackService::mount(httplib::Server& server) {
    // The signed text runs from "/auth/hls/sign?" up to "&sig=", exactly as sent.
    server.Get(R"(/+auth/hls/sign)", [this](const httplib::Request& req, httplib::Response& res) {
        const auto& target = req.target;
        auto from = target.find("/auth/hls/sign?");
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
        if (!end || *end || !std::isfinite(stamp) || std::fabs(stamp - now()) > kSignWindow)
            return fail(res, 403, "time stamp out of window");
        auto hn = req.get_param_value("hn");
        if (!plainHouseNumber(hn))
            return fail(res, 400, "bad house number");
        res.set_content(tokenFor(hn), "text/plain");
    });

    server.Get(R"(/hls/([A-Za-z0-9]+)/([a-z0-9]+)\.(m3u8|ts))",
               [this](const httplib::Request& req, httplib::Response& res) {
                   auto hn = req.matches[1].str();
                   auto token = req.get_param_value("hdnea");
                   if (token.empty() || !accepts(token, hn))
                       return fail(res, 401, token.empty() ? "missing token" : "expired or foreign token");
                   auto name = req.matches[2].str();
                   auto kind = req.matches[3].str();
                   if (kind == "ts") {
                       res.set_content(std::string(188, '\x47'), "video/mp2t");
                       return;
                   }
                   std::string out = "#EXTM3U\n#EXT-X-VERSION:3\n";
                   if (name == "master") {
                       out += "#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=640x360\nlow.m3u8\n";
                       out += "#EXT-X-STREAM-INF:BANDWIDTH=2400000,RESOLUTION=1280x720\nhigh.m3u8\n";
                   } else if (name == "low" || name == "high") {
                       out += "#EXT-X-TARGETDURATION:6\n#EXT-X-MEDIA-SEQUENCE:0\n#EXT-X-PLAYLIST-TYPE:VOD\n";
                       for (int i = 0; i < kSegments; ++i)
                           out += "#EXTINF:6.0,\n" + name + std::to_string(i) + ".ts\n";
                       out += "#EXT-X-ENDLIST\n";
                   } else {
                       return fail(res, 404, "no such playlist");
                   }
                   res.set_content(out, "application/vnd.apple.mpegurl");
               });

    server.Get(R"(/captions/([A-Za-z0-9]+)\.vtt)", [](const httplib::Request& req, httplib::Response& res) {
        auto hn = req.matches[1].str();
        res.set_content("WEBVTT\n\n00:00:01.000 --> 00:00:04.000\n[" + hn +
                            "] Captions for this sample video.\n\n"
                            "00:00:05.000 --> 00:00:09.000\nA second line of captions.\n",
                        "text/vtt");
    });
}

} // namespace services
