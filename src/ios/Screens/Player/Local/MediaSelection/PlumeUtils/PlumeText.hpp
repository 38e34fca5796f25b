#pragma once
// Text in a design-system text style for declarative views. At every render the style is
// looked up in the style table for the viewer's text size (the environment's content-size
// category), and the text gets the style's font (the brand face, else its system font; the
// 18-point system font when the table, the size's entry or the style is missing), its letter
// spacing as kerning (only when the style has one), and its line height as line spacing plus
// half the extra above and below. Sets no colour: give it a foreground colour (declarativeColor).
// Main thread only, as every view body.
#include <optional>
#include <string>

#include "design-components/src/VelkFontLoader/FontTableGenerator.hpp"
#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "platform/declarative/View.hpp"
#include "platform/ui/ContentSizeCategory.hpp"
#include "platform/ui/Font.hpp"

namespace tovix {

// What a style resolves to for one text size.
struct PlumeTextLook {
    platform::ui::Font font;
    std::optional<double> kerning; // absent: no kerning at all (not 0)
    double lineHeight = 0;         // the style's; 0 without a style

    // The style's line height less the font's natural one (negative without a style).
    double lineSpacing() const { return lineHeight - font.lineHeight(); }
    // Above the first line and below the last: half of lineSpacing().
    double verticalInset() const { return lineSpacing() / 2; }
};

struct PlumeText {
    std::string text;
    plume::PlumeTextStyleName styleName;
    bool drawUnderline = false;

    PlumeText(std::string text, plume::PlumeTextStyleName styleName, bool drawUnderline = false)
        : text(std::move(text)), styleName(styleName), drawUnderline(drawUnderline) {}

    std::string name() const { return "PlumeText"; }
    platform::declarative::Node body(platform::declarative::Context& context) const;

    // The look of a style name at a text size, from a table (absent: no table).
    static PlumeTextLook look(const std::optional<plume::PlumeFontTable>& table,
                              platform::ui::ContentSizeCategory sizeCategory,
                              const plume::PlumeTextStyleName& styleName);
};

} // namespace tovix
