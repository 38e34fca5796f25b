#pragma once
// The app's own typeface in three weights, the attributed-text builders over it and over the
// design library's brand faces, and the setter of the design library's styled label. Every call
// builds new values; nothing is cached. Main thread (the styled label; fonts and texts are
// plain values).
#include <optional>
#include <string>

#include "design-components/src/VelkFontLoader/PlumeTextStyleName.hpp"
#include "design-components/src/VelkFontLoader/VelkFontName.hpp"
#include "design-components/src/common/PlumeTextStyledLabel.hpp"
#include "platform/core/RawValue.hpp"
#include "platform/ui/AttributedString.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Font.hpp"

namespace tovix {

// The faces' PostScript names.
enum class UIFontTypeface { IntervalSansProLight, IntervalSansProRegular, IntervalSansProBold };
VELK_RAW_VALUES(UIFontTypeface, {UIFontTypeface::IntervalSansProLight, "IntervalSansPro-Light"},
                {UIFontTypeface::IntervalSansProRegular, "IntervalSansPro-Regular"},
                {UIFontTypeface::IntervalSansProBold, "IntervalSansPro-Bold"});

// The class-level members of the platform font type: the registered face of that name at the
// size, else the system font of the size.
namespace UIFont {
platform::ui::Font fontIntervalSansProLight(double fontSize = 16);
platform::ui::Font fontIntervalSansProRegular(double fontSize = 16);
platform::ui::Font fontIntervalSansProBold(double fontSize = 16);
} // namespace UIFont

// The whole text in the weight's font at size and in color (black when none).
platform::ui::AttributedString styleLight(const std::string& text,
                                          const std::optional<platform::ui::Color>& color = std::nullopt,
                                          double size = 16);
platform::ui::AttributedString styleRegular(const std::string& text,
                                            const std::optional<platform::ui::Color>& color = std::nullopt,
                                            double size = 16);
platform::ui::AttributedString styleBold(const std::string& text,
                                         const std::optional<platform::ui::Color>& color = std::nullopt,
                                         double size = 16);

// The whole text in the brand face (the system font of size when the face cannot be had), the
// colour, the kerning and a paragraph style with the line-break mode, the alignment and a minimum
// line height of lineHeight (size when none).
platform::ui::AttributedString
attributedString(const std::string& text, plume::VelkFontName velkFontName, const platform::ui::Color& colour,
                 double size, std::optional<double> lineHeight = std::nullopt, double letterSpacing = 0,
                 platform::ui::TextAlignment textAlignment = platform::ui::TextAlignment::natural,
                 platform::ui::LineBreakMode linebreakMode = platform::ui::LineBreakMode::byWordWrapping);

// What tovixText puts on a styled label.
struct TovixTextValues {
    std::string text;
    plume::PlumeTextStyleName style;
    platform::ui::Color color;
};
// Sets the label's text, then its style, then its text colour; the label rebuilds its styled
// text from them.
void tovixText(plume::PlumeTextStyledLabel& label, const TovixTextValues& values);

} // namespace tovix
