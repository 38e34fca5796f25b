/*
 * Reads the role names out of a cast track's custom data and answers from them whether the track
 * is an audio description.
 */
#include "src/ios/Screens/Player/Chromecast/CustomDataRole.hpp"

#include <algorithm>

namespace tovix {

std::vector<std::string> customDataRole(const platform::cast::MediaTrack& track) {
    const platform::AnyMap* map = track.customData.mapPtr();
    if (!map)
        return {};
    std::vector<std::string> roles;
    for (const auto& [key, value] : *map) {
        const platform::AnyList* list = value.listPtr();
        // One value of the wrong kind empties the whole result, whatever its key: {"roles":
        // ["alternate"], "x": 1} gives no roles, so the track does not count as audio description.
        if (!list)
            return {};
        std::vector<std::string> texts;
        for (const auto& element : *list) {
            const std::string* text = element.stringPtr();
            if (!text)
                return {};
            texts.push_back(*text);
        }
        if (key == "roles")
            roles = std::move(texts);
    }
    return roles;
}

bool isAudioDescriptionTrack(const platform::cast::MediaTrack& track) {
    const auto roles = customDataRole(track);
    return std::find(roles.begin(), roles.end(), platform::rawValue(CustomDataRole::alternate)) !=
           roles.end();
}

} // namespace tovix
