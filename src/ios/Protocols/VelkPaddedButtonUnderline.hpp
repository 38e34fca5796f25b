#pragma once
// The padded text button with a line under it that the search screens use. Main thread only.
#include <memory>
#include <string>

#include "src/ios/Components/VelkPaddedButton/VelkPaddedButton.hpp"

namespace tovix {

// VelkPaddedButton.underline: the title in the primary brand colour, style button, no padding,
// a 1-point line of the same colour along the button's bottom, edge to edge.
std::shared_ptr<VelkPaddedButton> underline(const std::string& title);

} // namespace tovix
