/*
 * Turns the remote JSON into playlist placements, all or nothing: one bad element rejects the
 * whole list, so callers do not get a partial one.
 */
#include "src/shared/Core/PlaylistConfig.hpp"

#include <limits>

#include "platform/json/Json.hpp"

namespace tovix {

std::optional<std::vector<PlaylistConfig>> PlaylistConfig::decodeList(const platform::Data& json) {
    auto parsed = platform::json::parse(json);
    if (!parsed || !parsed.value().is_array())
        return std::nullopt;
    // An empty array passes through the loop untouched and gives an empty list, which is different
    // from none.
    std::vector<PlaylistConfig> list;
    for (const auto& element : parsed.value()) {
        if (!element.is_object())
            return std::nullopt;
        auto channel = element.find("channelID");
        auto playlist = element.find("playlistID");
        auto position = element.find("position");
        // Presence is tested before type, as an end iterator must not be dereferenced. A position
        // of 3 or -1 passes, while 3.0 or "3" is refused.
        if (channel == element.end() || !channel->is_string() || playlist == element.end() ||
            !playlist->is_string() || position == element.end() || !position->is_number_integer())
            return std::nullopt;
        // An integer past the signed 64-bit range does not fit the field.
        if (position->is_number_unsigned() &&
            position->get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        list.emplace_back(channel->get<std::string>(), playlist->get<std::string>(),
                          position->get<std::int64_t>());
    }
    return list;
}

} // namespace tovix
