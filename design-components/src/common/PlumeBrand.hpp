#pragma once
// The brands and the five colour roles branded components paint with. The values are the
// brands' own constants, not looked up through the token sets. Stateless: any thread.
#include <cstdint>

#include "platform/ui/Color.hpp"

namespace plume {

enum class PlumeBrand { news, tovix, zinnet, merrow, brelo, tumbo };

platform::ui::Color primaryColor(PlumeBrand brand);
platform::ui::Color secondaryColor(PlumeBrand brand);
platform::ui::Color assistantDefaultColor(PlumeBrand brand);
platform::ui::Color assistantLightColor(PlumeBrand brand);
// The platform's black or white.
platform::ui::Color videoAlternateColor(PlumeBrand brand);

} // namespace plume
