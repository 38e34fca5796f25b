#pragma once
// A text style: its name and what it resolves to at one size bucket.
#include <optional>
#include <ostream>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "design-components/src/VelkFontLoader/SystemFontType.hpp"
#include "design-components/src/VelkFontLoader/VelkFontName.hpp"
#include "platform/json/Decoder.hpp"
#include "platform/ui/Font.hpp"

namespace plume {

struct PlumeTextStyleAttributes {
    VelkFontName fontName;
    double pointSize = 0;
    double lineHeight = 0; // the paragraph's maximum line height
    SystemFontType systemFontType = SystemFontType::regular;
    std::optional<double> letterSpacing; // applied as kern

    PlumeTextStyleAttributes(VelkFontName font, double size, double height, SystemFontType systemFontType,
                             std::optional<double> spacing = std::nullopt)
        : fontName(font), pointSize(size), lineHeight(height), systemFontType(systemFontType),
          letterSpacing(spacing) {}
    bool operator==(const PlumeTextStyleAttributes&) const = default;
};

struct PlumeTextStyle {
    PlumeTextStyleName name;
    PlumeTextStyleAttributes attributes;

    // One style object of a table file; none when a required key is missing, of the wrong
    // kind, or names an unknown style, face or system weight.
    static std::optional<PlumeTextStyle> fromJSONDictionary(const platform::json::Json& object);

    // The brand face at the point size, else the system font.
    platform::ui::Font VelkFont() const;
    platform::ui::Font systemFont() const;

    bool operator==(const PlumeTextStyle&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PlumeTextStyle& style);

} // namespace plume
