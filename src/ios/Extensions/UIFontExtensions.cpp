/*
 * Looks up the app's typeface and builds attributed text from it or from the design library's
 * brand faces. The three style functions pick a weight and pass through one shared builder, which
 * sets font and colour only. attributedString takes its own path, since it also sets kerning and a
 * paragraph style. A face that cannot be found never fails a call: the system font of the same
 * size stands in.
 */
#include "src/ios/Extensions/UIFontExtensions.hpp"

#include "design-components/src/VelkFontLoader/VelkFontLoader.hpp"

namespace tovix {

using platform::ui::AttributedString;
using platform::ui::Color;
using platform::ui::Font;
using platform::ui::TextAttributes;

namespace {

Font typeface(UIFontTypeface face, double size) {
    // The lookup goes by the enum's raw value, so that string must match the name the face is
    // registered under.
    if (auto font = Font::named(platform::rawValue(face), size))
        return *font;
    // The fallback keeps the size but not the weight: light, regular and bold text then all get
    // the same font.
    return Font::systemFont(size);
}

AttributedString styled(const std::string& text, Font font, const std::optional<Color>& color) {
    TextAttributes attributes;
    attributes.font = std::move(font);
    attributes.foregroundColor = color.value_or(Color::black());
    return AttributedString::fromUtf8(text, attributes);
}

} // namespace

namespace UIFont {
Font fontIntervalSansProLight(double fontSize) {
    return typeface(UIFontTypeface::IntervalSansProLight, fontSize);
}
Font fontIntervalSansProRegular(double fontSize) {
    return typeface(UIFontTypeface::IntervalSansProRegular, fontSize);
}
Font fontIntervalSansProBold(double fontSize) {
    return typeface(UIFontTypeface::IntervalSansProBold, fontSize);
}
} // namespace UIFont

AttributedString styleLight(const std::string& text, const std::optional<Color>& color, double size) {
    return styled(text, UIFont::fontIntervalSansProLight(size), color);
}
AttributedString styleRegular(const std::string& text, const std::optional<Color>& color, double size) {
    return styled(text, UIFont::fontIntervalSansProRegular(size), color);
}
AttributedString styleBold(const std::string& text, const std::optional<Color>& color, double size) {
    return styled(text, UIFont::fontIntervalSansProBold(size), color);
}

AttributedString attributedString(const std::string& text, plume::VelkFontName velkFontName,
                                  const Color& colour, double size, std::optional<double> lineHeight,
                                  double letterSpacing, platform::ui::TextAlignment textAlignment,
                                  platform::ui::LineBreakMode linebreakMode) {
    platform::ui::ParagraphStyle paragraph;
    paragraph.lineBreakMode = linebreakMode;
    paragraph.alignment = textAlignment;
    // This is a floor, not a fixed height: size 20 without a lineHeight gives lines of at least
    // 20.
    paragraph.minimumLineHeight = lineHeight.value_or(size);
    TextAttributes attributes;
    attributes.font = plume::VelkFontLoader::font(velkFontName, size).value_or(Font::systemFont(size));
    attributes.foregroundColor = colour;
    attributes.kern = letterSpacing;
    attributes.paragraphStyle = paragraph;
    auto out = AttributedString::fromUtf8(text);
    // The length is asked of the built string because text.size() counts UTF-8 bytes, which need
    // not match the string's own units for non-ASCII text.
    out.addAttributes(attributes, {0, out.length()});
    return out;
}

void tovixText(plume::PlumeTextStyledLabel& label, const TovixTextValues& values) {
    label.setText(values.text);
    label.setPlumeTextStyleName(values.style);
    label.setTextColor(values.color);
}

} // namespace tovix
