#pragma once
// The roles the receiver application gives its tracks in their custom data
// ({"roles": ["alternate"]} marks an audio-description track).
#include <string>
#include <vector>

#include "platform/cast/MediaTrack.hpp"
#include "platform/core/RawValue.hpp"

namespace tovix {

enum class CustomDataRole { alternate };

VELK_RAW_VALUES(CustomDataRole, {CustomDataRole::alternate, "alternate"});

// The list under "roles" when the custom data is a dictionary whose every value is a list of
// text (empty when "roles" is absent); an empty list for any other custom data.
std::vector<std::string> customDataRole(const platform::cast::MediaTrack& track);
bool isAudioDescriptionTrack(const platform::cast::MediaTrack& track);

} // namespace tovix
