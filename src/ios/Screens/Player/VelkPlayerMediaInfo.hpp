#pragma once
// The playing-information block of the playing video: its title and description, the key
// art's address and its classification (none for a code outside the six). A plain value.
#include <optional>
#include <string>

#include "src/shared/EnumsOptionsSets/VelkClassificationType.hpp"

namespace tovix {

struct VelkPlayerMediaInfo {
    std::optional<std::string> mediaTitle;
    std::optional<std::string> mediaDescription;
    std::optional<std::string> keyartImagePath;
    std::optional<VelkClassificationType> classification;

    bool operator==(const VelkPlayerMediaInfo&) const = default;
};

} // namespace tovix
