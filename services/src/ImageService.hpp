#pragma once
// Small generated PNGs: one solid colour per image name, at the size asked for.
#include <optional>
#include <string>

namespace services {

// Width and height from 1 to the limit (2048 unless given); none outside.
std::optional<std::string> solidPNG(int width, int height, const std::string& name, int limit = 2048);

} // namespace services
