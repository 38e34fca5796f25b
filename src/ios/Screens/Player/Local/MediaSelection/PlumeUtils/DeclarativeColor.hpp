#pragma once
// A toolkit colour as a declarative colour. The declarative stand-in draws with toolkit colours,
// so the colour is the same value; declarative views still take every design colour through
// here. Plain values: any thread.
#include "platform/ui/Color.hpp"

namespace tovix {

platform::ui::Color declarativeColor(const platform::ui::Color& color);

} // namespace tovix
