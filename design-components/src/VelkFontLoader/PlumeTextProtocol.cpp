/*
 * Builds fonts and attributed strings from a named style. A text size becomes a bucket, bucket and
 * name pick a style from the shared table, and the language then decides between the brand face
 * and the system font. The free attributedString goes through an adopter of the protocol class, so
 * it takes the same path as the method.
 */
#include "design-components/src/VelkFontLoader/PlumeTextProtocol.hpp"

#include "design-components/src/VelkFontLoader/FontTableGenerator.hpp"

namespace plume {

// Looks up the bucket first and the name second; an absent table, bucket or name ends in the same
// empty result.
std::optional<PlumeTextStyle> plumeStyle(platform::ui::ContentSizeCategory category,
                                         const PlumeTextStyleName& name) {
    const auto& table = FontTableGenerator::table();
    if (!table)
        return std::nullopt;
    auto bucket = table->find(plumeContentSize(category));
    if (bucket == table->end())
        return std::nullopt;
    auto style = bucket->second.find(name);
    if (style == bucket->second.end())
        return std::nullopt;
    return style->second;
}

// font and attributedStringIOS both ask this virtual method, so an override changes face, kern and
// line height together. A code such as "en-US" counts as non-English and returns false.
bool PlumeFontUtilProtocol::isSupportedVelkFont(const std::optional<Language>& language) const {
    return language && language->isEnglish();
}

std::optional<platform::ui::Font> PlumeFontUtilProtocol::font(platform::ui::ContentSizeCategory category,
                                                              const PlumeTextStyleName& name,
                                                              const std::optional<Language>& language) const {
    auto style = plumeStyle(category, name);
    if (!style)
        return std::nullopt;
    return isSupportedVelkFont(language) ? style->VelkFont() : style->systemFont();
}

std::optional<platform::ui::AttributedString> PlumeTextProtocol::attributedString(
    std::string_view text, platform::ui::ContentSizeCategory contentSizeCategory,
    const PlumeTextStyleName& styleName, const platform::ui::Color& color,
    const std::optional<Language>& language, platform::ui::TextAlignment textAlignment,
    platform::ui::LineBreakMode linebreakMode) const {
    // An override of attributedString can still reach this shared implementation, which is
    // protected and not virtual.
    return attributedStringIOS(text, contentSizeCategory, styleName, color, language, textAlignment,
                               linebreakMode);
}

std::optional<platform::ui::AttributedString> PlumeTextProtocol::attributedStringIOS(
    std::string_view text, platform::ui::ContentSizeCategory contentSizeCategory,
    const PlumeTextStyleName& styleName, const platform::ui::Color& color,
    const std::optional<Language>& language, platform::ui::TextAlignment textAlignment,
    platform::ui::LineBreakMode linebreakMode) const {
    auto style = plumeStyle(contentSizeCategory, styleName);
    if (!style)
        return std::nullopt;
    auto out = platform::ui::AttributedString::fromUtf8(text);
    // Measured on the converted string, because text.size() counts UTF-8 bytes and need not match
    // its length.
    const platform::ui::TextRange whole{0, out.length()};
    platform::ui::TextAttributes attributes;
    attributes.font = isSupportedVelkFont(language) ? style->VelkFont() : style->systemFont();
    attributes.foregroundColor = color;
    // Without the language check the system font would be drawn with the spacing listed for the
    // brand face.
    if (style->attributes.letterSpacing && isSupportedVelkFont(language))
        attributes.kern = *style->attributes.letterSpacing;
    platform::ui::ParagraphStyle paragraph;
    paragraph.lineBreakMode = linebreakMode;
    paragraph.alignment = textAlignment;
    // Left unset for the system font, which then keeps the paragraph default.
    if (isSupportedVelkFont(language))
        paragraph.maximumLineHeight = style->attributes.lineHeight;
    attributes.paragraphStyle = paragraph;
    out.addAttributes(attributes, whole);
    return out;
}

namespace {
struct PlatformString final : PlumeTextProtocol {};
} // namespace

std::optional<platform::ui::AttributedString>
attributedString(std::string_view text, platform::ui::ContentSizeCategory for_,
                 const PlumeTextStyleName& styleName, const platform::ui::Color& color,
                 const std::optional<Language>& language, platform::ui::TextAlignment textAlignment,
                 platform::ui::LineBreakMode linebreakMode) {
    // Built once on first use, which C++ makes thread-safe, and shared by later calls; it holds no
    // data.
    static const PlatformString adopter;
    return adopter.attributedString(text, for_, styleName, color, language, textAlignment, linebreakMode);
}

} // namespace plume
