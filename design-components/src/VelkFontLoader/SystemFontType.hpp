#pragma once
// The weight of the system font that stands in when no brand face applies.
#include <cstdint>

#include "platform/core/RawValue.hpp"
#include "platform/ui/Font.hpp"

namespace plume {

enum class SystemFontType : std::uint8_t { bold, regular };

VELK_RAW_VALUES(SystemFontType, {SystemFontType::bold, "bold"}, {SystemFontType::regular, "regular"});

// The bold or the regular system font of pointSize.
inline platform::ui::Font font(SystemFontType type, double pointSize) {
    return type == SystemFontType::bold ? platform::ui::Font::boldSystemFont(pointSize)
                                        : platform::ui::Font::systemFont(pointSize);
}

} // namespace plume
