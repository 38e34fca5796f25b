#pragma once
// The series picker of a list's title row: its title, the series to choose from, the current
// one and the spoken hint.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "src/shared/Routing/VelkLink.hpp"

namespace tovix {

struct VelkShowPopoverItem {
    std::string title;
    std::optional<std::vector<VelkLink>> links;
    std::optional<std::ptrdiff_t> selectedIndex;
    std::optional<std::string> accessibilityHint;
};

} // namespace tovix
