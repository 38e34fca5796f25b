/*
 * Reads a style from JSON, resolves it to a font and prints it. Reading checks the kinds of the
 * required fields first, then maps the style, face and weight strings onto known values. Fonts are
 * resolved on request from the attributes and not stored in the style.
 */
#include "design-components/src/VelkFontLoader/PlumeTextStyle.hpp"

#include <string>

#include "design-components/src/VelkFontLoader/VelkFontLoader.hpp"

namespace plume {

std::optional<PlumeTextStyle> PlumeTextStyle::fromJSONDictionary(const platform::json::Json& object) {
    if (!object.is_object())
        return std::nullopt;
    // Gives a pointer into object, or null when the key is absent; the pointers hold only while
    // object lives unchanged.
    auto field = [&](const char* key) -> const platform::json::Json* {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    };
    const auto* name = field("PlumeTextStyleName");
    const auto* fontText = field("font");
    const auto* pointSize = field("pointSize");
    const auto* lineHeight = field("lineHeight");
    const auto* systemType = field("systemFontType");
    // Each null test comes before the type test on the same pointer, and the get_ref calls further
    // down rely on the string checks made here.
    if (!name || !name->is_string() || !fontText || !fontText->is_string() || !pointSize ||
        !pointSize->is_number() || !lineHeight || !lineHeight->is_number() || !systemType ||
        !systemType->is_string())
        return std::nullopt;
    auto systemFontType = platform::fromRawValue<SystemFontType>(systemType->get_ref<const std::string&>());
    if (!systemFontType)
        return std::nullopt;
    auto styleName = PlumeTextStyleName::style(name->get_ref<const std::string&>());
    if (!styleName)
        return std::nullopt;
    auto fontName = platform::fromRawValue<VelkFontName>(fontText->get_ref<const std::string&>());
    if (!fontName)
        return std::nullopt;
    // Spacing is optional: a missing or non-numeric value leaves it empty and does not reject the
    // style.
    std::optional<double> spacing;
    if (const auto* letterSpacing = field("letterSpacing"); letterSpacing && letterSpacing->is_number())
        spacing = letterSpacing->get<double>();
    return PlumeTextStyle{*styleName,
                          PlumeTextStyleAttributes(*fontName, pointSize->get<double>(),
                                                   lineHeight->get<double>(), *systemFontType, spacing)};
}

platform::ui::Font PlumeTextStyle::VelkFont() const {
    if (auto font = VelkFontLoader::font(attributes.fontName, attributes.pointSize))
        return *font;
    // Falls back at the same point size, so the caller gets a font even when the face cannot be
    // loaded.
    return systemFont();
}

platform::ui::Font PlumeTextStyle::systemFont() const {
    return font(attributes.systemFontType, attributes.pointSize);
}

// Prints, for example, "body VelkSansNova-Regular 17/22 regular kern 0.5"; the kern part is left
// out when there is no spacing.
std::ostream& operator<<(std::ostream& os, const PlumeTextStyle& style) {
    os << style.name << " " << platform::rawValue(style.attributes.fontName) << " "
       << style.attributes.pointSize << "/" << style.attributes.lineHeight << " "
       << platform::rawValue(style.attributes.systemFontType);
    if (style.attributes.letterSpacing)
        os << " kern " << *style.attributes.letterSpacing;
    return os;
}

} // namespace plume
