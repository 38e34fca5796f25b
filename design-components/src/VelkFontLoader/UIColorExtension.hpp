#pragma once
// The two colour constructors every design token goes through. Plain values: any thread.
#include <cstdint>

#include "platform/ui/Color.hpp"

namespace plume {

// 0xRRGGBB, opaque; bits 24-31 are ignored.
platform::ui::Color colorWithNetHex(std::uint32_t netHex);
// Components over 255, opaque. A component above 255 is a programming fault: builds with
// assertions stop with "Invalid red component" (green, blue), the first out of range.
platform::ui::Color colorWithRed(std::uint32_t red, std::uint32_t green, std::uint32_t blue);

} // namespace plume
