#pragma once
// The kind of cast of a playback; `false_` is no cast at all. Lower-case texts, unlike
// the playback routes.
#include <string>

#include "analytics/src/Core/RawValue.hpp"

namespace analytics {

enum class CastType { false_, airplay, chromecast, carplay };

VELK_RAW_VALUES(CastType, {CastType::false_, "false"}, {CastType::airplay, "airplay"},
                {CastType::chromecast, "chromecast"}, {CastType::carplay, "carplay"});

// The raw text of the case.
inline std::string name(CastType type) {
    return rawString(type);
}

} // namespace analytics
