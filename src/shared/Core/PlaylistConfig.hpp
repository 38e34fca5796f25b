#pragma once
// One playlist placement read from the remote value "playlistConfigs".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Data.hpp"

namespace tovix {

struct PlaylistConfig {
    PlaylistConfig(std::string channelID, std::string playlistID, std::int64_t position)
        : channelID(std::move(channelID)), playlistID(std::move(playlistID)), position(position) {}

    std::string channelID;
    std::string playlistID;
    std::int64_t position;

    bool operator==(const PlaylistConfig&) const = default;

    // A JSON array of objects with the text members "channelID" and "playlistID" and the
    // integer member "position" (other members ignored); none when any element misses one.
    static std::optional<std::vector<PlaylistConfig>> decodeList(const platform::Data& json);
};

} // namespace tovix
