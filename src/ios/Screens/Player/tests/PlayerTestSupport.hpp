#pragma once
// Catalogue videos for the player suites, built from JSON as the catalogue sends them, and a
// configuration whose remote values the test sets.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/json/Decoder.hpp"
#include "platform/vendor/remoteconfig/RemoteConfig.hpp"
#include "restkit/src/tovix/Video/Video.hpp"
#include "src/shared/Core/VelkFirebaseRemoteConfig.hpp"
#include "src/shared/Core/tests/CoreTestSupport.hpp"

namespace playertest {

using Json = nlohmann::ordered_json;

// One playlist item: its type and HLS renditions by level ("1080", "720", "sd", "sd-low").
inline Json item(const std::string& type, std::map<std::string, std::string> hls,
                 std::optional<std::string> captions = std::nullopt, std::optional<std::string> warning = std::nullopt,
                 std::optional<std::map<std::string, std::string>> hlsLatest = std::nullopt) {
    Json streams;
    streams["hls"] = Json::object();
    for (const auto& [level, url] : hls)
        streams["hls"][level] = url;
    if (hlsLatest) {
        streams["hls-latest"] = Json::object();
        for (const auto& [level, url] : *hlsLatest)
            streams["hls-latest"][level] = url;
    }
    Json out{{"type", type}, {"streams", streams}};
    if (captions)
        out["captions"] = Json{{"src-vtt", *captions}};
    if (warning)
        out["warning"] = *warning;
    return out;
}

// The renditions of one stream at every level, under the given base.
inline std::map<std::string, std::string> ladder(const std::string& base) {
    return {{"1080", base + "/1080.m3u8"}, {"720", base + "/720.m3u8"}, {"sd", base + "/sd.m3u8"},
            {"sd-low", base + "/sdlow.m3u8"}};
}

struct VideoSpec {
    std::string houseNumber = "ZW1001A001S00";
    std::optional<std::uint64_t> duration = 1800;
    std::optional<std::string> subtype = "episode";
    std::optional<std::vector<Json>> playlist;
    Json extra = Json::object();
    Json links = Json::object();
};

inline restkit::Video makeVideo(const VideoSpec& spec) {
    Json video{{"_entity", "video"}};
    if (!spec.houseNumber.empty())
        video["houseNumber"] = spec.houseNumber;
    if (spec.duration)
        video["duration"] = *spec.duration;
    if (spec.subtype)
        video["type"] = *spec.subtype;
    for (const auto& [key, value] : spec.extra.items())
        video[key] = value;
    Json links = Json{{"self", Json{{"href", "/video/" + spec.houseNumber}}}};
    for (const auto& [key, value] : spec.links.items())
        links[key] = value;
    video["_links"] = links;
    if (spec.playlist)
        video["_embedded"] = Json{{"playlist", *spec.playlist}};
    auto decoded = platform::json::decode<restkit::Video>(std::string_view(video.dump()));
    EXPECT_TRUE(decoded) << video.dump();
    return decoded.value();
}

// A configuration over the test's stores whose remote values are exactly what the test sets,
// read as the app reads them outside the test runner.
class RemoteValuesFixture : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        coretest::setRunningTests(false);
        platform::remoteconfig::RemoteConfigOptions options;
        options.appId = "player";
        client = platform::remoteconfig::RemoteConfig::create(
            options, nullptr, platform::store::UserDefaults::openFile(folder_.path() / "rc.sqlite"));
        velkConfig = config();
        velkConfig->setVelkRemoteConfigurable(tovix::VelkFirebaseRemoteConfig::create(velkConfig, client));
        remote({});
    }
    void TearDown() override {
        velkConfig->setVelkRemoteConfigurable(nullptr);
        CoreTest::TearDown();
    }
    void remote(const std::map<std::string, std::string>& entries) {
        platform::AnyMap map;
        for (const auto& [k, v] : entries)
            map.set(k, platform::AnyValue::box(platform::Data::fromString(v)));
        client->setDefaults(map);
    }

    std::shared_ptr<platform::remoteconfig::RemoteConfig> client;
    std::shared_ptr<tovix::VelkConfig> velkConfig;
};

} // namespace playertest
