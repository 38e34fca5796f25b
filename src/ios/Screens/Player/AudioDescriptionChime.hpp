#pragma once
// The chime played before audio-described content: the path of "Velk_tovix_Chime.mp4" in the
// app package, absent when the package lacks it. Looked up anew at each creation.
#include <optional>
#include <string>

namespace tovix {

struct AudioDescriptionChime {
    static constexpr const char* resourceName = "Velk_tovix_Chime";
    static constexpr const char* resourceType = "mp4";

    AudioDescriptionChime();
    std::optional<std::string> path;
};

} // namespace tovix
